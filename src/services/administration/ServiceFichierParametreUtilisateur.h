// The service that deletes a user's settings file or printing-settings file
// of one client product (TServiceFichierParametreUtilisateur:
// IServiceFichierParametreUtilisateur, common to the products, its proxy for
// every client kind), unless that user is connected.
//
// The file is the one the base's persistence names: in the companion folder
// of the base file, UTILISATEURS/00_<user:8x>_<product:2x>.util for the
// settings, .imp for the printing settings (database/base/
// FichiersAssociesBase.h); every part of the name is a number, none comes
// from the caller as text. AFichierInexistant: no such file; then, whether
// the user has a connection (AUtilisateurConnecte): asked of the server
// object when one is registered (a connection with a granted login of the
// user's Ident), else the user is connected when he is the connected user
// (the base's connected-user holder). The file of a user who is not
// connected is deleted; a failure to delete it is not reported (it is
// deleted at the next call). A call made in simulation answers the same and
// deletes nothing.
//
// Refusals, before anything (the flags as the caller gave them): a product
// outside the enumeration ERangeError "Valeur hors limites"; another user's
// file without being an administrator of this data server (or the server's
// own work) TResultatBaseDroitsInsuffisants. The caller's own file needs no
// right (he is connected: it is kept).
//
// When the users base cannot give the user's Ident, whether he is connected
// cannot be asked of the server: he is taken as connected and his file kept.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>

#include "model/interfaces/ServiceKS_FichierParametreUtilisateur.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

class TServiceFichierParametreUtilisateur : public TServiceReglagesKS,
                                            public virtual IServiceFichierParametreUtilisateur {
  KS_CLASSE_DECLAREE(TServiceFichierParametreUtilisateur, TServiceReglagesKS)
  KS_INTERFACES(IServiceFichierParametreUtilisateur, IInvokable)
 public:
  TServiceFichierParametreUtilisateur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                      TBaseXiKS* ABaseXiKS);

  Ptr<IResultat> SupprimerFichierParametreUtilisateur(uint32_t ANumeroUtilisateur, TypeProduitQuarnSolvane AGenreClient,
                                                      bool& AUtilisateurConnecte, bool& AFichierInexistant) override;
  Ptr<IResultat> SupprimerFichierParametreImpression(uint32_t ANumeroUtilisateur, TypeProduitQuarnSolvane AGenreClient,
                                                     bool& AUtilisateurConnecte, bool& AFichierInexistant) override;

 protected:
  void CompleterDescription(IInfoServiceInvocable* ADescription) override;

 private:
  Ptr<IResultat> SupprimerFichier(bool AImpression, uint32_t ANumeroUtilisateur, TypeProduitQuarnSolvane AGenreClient,
                                  bool& AUtilisateurConnecte, bool& AFichierInexistant);
  bool UtilisateurConnecte(uint32_t ANumeroUtilisateur);
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceFichierParametreUtilisateur();
void RetirerServiceFichierParametreUtilisateur();

}  // namespace ks
