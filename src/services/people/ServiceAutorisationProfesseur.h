// The teachers' authorisation profiles (TServiceAutorisationProfesseur):
// named sets of rights that teachers point to.
//
// Rights (the services' policy, README): every change needs the modification
// right of teachers, checked before anything is read.
//
// The predefined profile refuses every change through this service,
// ModifierSurModele included, and its deletion
// (TResultatBaseArticleParDefaut); a user's profile made predefined by
// ModifierSurModele is refused by the table when one already is.
// ModifierSurModele keeps the stored ident; the number 0 designates no
// profile (EExceptionArticleInexistant). Supprimer moves the profile's
// teachers to the predefined profile in one call of the teachers' service
// (stopping at the first failure), then deletes the profile, in a
// transaction of its own: a teacher that cannot be moved leaves the base
// as it was. The bulk deletion has its own transaction under
// OOT_AnnulerSiErreur.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_AutorisationProfesseur.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiAutorisationProfesseur;

class TServiceAutorisationProfesseur : public TServiceReferenceKS, public virtual IServiceAutorisationProfesseur {
  KS_CLASSE_DECLAREE(TServiceAutorisationProfesseur, TServiceReferenceKS)
  KS_INTERFACES(IServiceAutorisationProfesseur, IInvokable)
 public:
  TServiceAutorisationProfesseur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(const TypeAutorisationProfesseur& AAppel, uint32_t& ANumeroCree) override;
  void ModifierSurModele(uint32_t ANumeroAutorisationProfesseur,
                         const TypeAutorisationProfesseur& AAutorisationProfesseur) override;
  void ModifierLibelle(uint32_t ANumeroAutorisationProfesseur, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroAutorisationProfesseur) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAutorisationsProfesseur,
                                  TypeOptionOperationTableau AOption) override;

 private:
  TXiAutorisationProfesseur* FTable;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceAutorisationProfesseur();
void RetirerServiceAutorisationProfesseur();

}  // namespace ks
