/*
 * Deletes a user's settings or printing-settings file for one client product and tells the caller
 * whether the user was connected and whether the file was missing. Both public methods pass
 * through one private routine and differ only by a flag that picks the path. That routine checks
 * the product and the caller's rights first, then asks the base for the path, then looks at the
 * disk and at the connections. Deletion comes last and depends on both answers, so a connected
 * user keeps his file.
 */
#include "services/administration/ServiceFichierParametreUtilisateur.h"

#include <QFile>
#include <QFileInfo>

#include "core/application/DictionnaireExtensions.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TypesMessages.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/IdentsBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/Serveur.h"

namespace ks {

namespace {

// The kind of file the persistence names for the users' files of a base.
constexpr uint8_t cGenreFichierUtilisateur = 0;

void FabriquerServiceFichierParametreUtilisateur(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceFichierParametreUtilisateur>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServiceFichierParametreUtilisateur::TServiceFichierParametreUtilisateur(TListeProxiesServicesInvocables* AListeProxies,
                                                                         TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReglagesKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceFichierParametreUtilisateur::IID, {},
                         TousTypesDeClient) {}

// The methods are found by their names as text, and a name that the description does not hold is
// skipped silently. A renamed method must be renamed here too, or it loses its setting without an
// error.
void TServiceFichierParametreUtilisateur::CompleterDescription(IInfoServiceInvocable* ADescription) {
  // Both may run whatever connection holds the exclusive use.
  for (const char* nom : {"SupprimerFichierParametreUtilisateur", "SupprimerFichierParametreImpression"})
    if (TInfoMethodeServiceInvocable* m = ADescription->GetInfoMethodeDeNom(QString::fromLatin1(nom)))
      m->AutorisationsSpeciales = 12;
}

// A true answer blocks the deletion. Without a registered server, only the connected user of this
// base counts: when he is number 7, the answer is true for 7 and false for 8.
bool TServiceFichierParametreUtilisateur::UtilisateurConnecte(uint32_t ANumeroUtilisateur) {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  Ptr<IServeur> serveur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur))
    return gestion && gestion->NumeroUtilisateurConnecte() == ANumeroUtilisateur;
  IBaseUtilisateurs* utilisateurs = gestion ? gestion->BaseUtilisateurs() : nullptr;
  const Ptr<IIdentsBaseUtilisateurs> idents =
      utilisateurs ? Supports<IIdentsBaseUtilisateurs>(static_cast<IInterface*>(utilisateurs)) : nullptr;
  // Covers three cases at once: no connected-user holder, no users base, or a users base without
  // the interface that gives idents.
  if (!idents) return true;
  const uint32_t ident = idents->IdentUtilisateur(ANumeroUtilisateur);
  if (ident == 0) return false;  // no such user: none of his connections
  // The server is asked by kind of user and ident together, so each of the three kinds is tried;
  // one match is enough.
  for (const uint8_t genre : {GenreUtilisateurSuperUtilisateur, GenreUtilisateurInvite, GenreUtilisateurStandard})
    if (serveur->TrouverClientDUtilisateur(genre, ident)) return true;
  return false;
}

Ptr<IResultat> TServiceFichierParametreUtilisateur::SupprimerFichier(bool AImpression, uint32_t ANumeroUtilisateur,
                                                                     TypeProduitQuarnSolvane AGenreClient,
                                                                     bool& AUtilisateurConnecte,
                                                                     bool& AFichierInexistant) {
  // The value goes through the enumeration check at 64 bits before it is narrowed. Narrowed first,
  // 258 would become 2 and name another product's file.
  const auto produit = uint8_t(EnumereEnEntier(int64_t(AGenreClient), TypeInfo<TypeProduitQuarnSolvane>()));
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // Without a connected-user holder the caller cannot be shown to own the file, so administrator
  // rights are required then too. The check precedes any look at the disk, so a refused caller
  // does not learn whether the file exists.
  if (!gestion || gestion->NumeroUtilisateurConnecte() != ANumeroUtilisateur) ExigerAdministrateur();
  TNetBase* base = NetBase();
  if (!base) LeverContexteIncorrectReglages();
  const QString chemin = AImpression
                             ? base->NomFichierDesImpressions(cGenreFichierUtilisateur, ANumeroUtilisateur, produit)
                             : base->NomFichierParametresUtilisateur(cGenreFichierUtilisateur, ANumeroUtilisateur, produit);
  // A folder of that name counts as no file. Both answers are computed into locals before either
  // flag is written, so an exception in between leaves the caller's flags alone.
  const bool inexistant = !QFileInfo(chemin).isFile();
  const bool connecte = UtilisateurConnecte(ANumeroUtilisateur);
  // Describes the disk before the deletion: a call that removes the file answers false here, and
  // the next one answers true.
  AFichierInexistant = inexistant;
  AUtilisateurConnecte = connecte;
  // Not reported: a file left is deleted at the next call. A simulation
  // answers as the real call and deletes nothing.
  if (!connecte && !inexistant && !BaseXiKS()->SimulationEnCours()) QFile::remove(chemin);
  return nullptr;
}

Ptr<IResultat> TServiceFichierParametreUtilisateur::SupprimerFichierParametreUtilisateur(
    uint32_t ANumeroUtilisateur, TypeProduitQuarnSolvane AGenreClient, bool& AUtilisateurConnecte,
    bool& AFichierInexistant) {
  return SupprimerFichier(false, ANumeroUtilisateur, AGenreClient, AUtilisateurConnecte, AFichierInexistant);
}

Ptr<IResultat> TServiceFichierParametreUtilisateur::SupprimerFichierParametreImpression(
    uint32_t ANumeroUtilisateur, TypeProduitQuarnSolvane AGenreClient, bool& AUtilisateurConnecte,
    bool& AFichierInexistant) {
  return SupprimerFichier(true, ANumeroUtilisateur, AGenreClient, AUtilisateurConnecte, AFichierInexistant);
}

// The name given here must stay the same as the one used to remove the maker below.
void EnregistrerServiceFichierParametreUtilisateur() {
  EnregistrerFabriqueServiceKS("TServiceFichierParametreUtilisateur", &FabriquerServiceFichierParametreUtilisateur);
}

void RetirerServiceFichierParametreUtilisateur() { RetirerFabriqueServiceKS("TServiceFichierParametreUtilisateur"); }

KS_CLASSE_DEFINIE(TServiceFichierParametreUtilisateur)

}  // namespace ks
