/*
 * Edits teachers' authorisation profiles through one table pointer, FTable, shared by the methods.
 * The edits read or copy a whole record, adjust it and write it back, while deletion also goes
 * through the teachers' service, because teachers refer to profiles by number. SupprimerTableau
 * runs Supprimer for the numbers it is given, so single and bulk deletion follow the same path.
 * The service is built by a factory that the two functions at the end register and withdraw by
 * name.
 */
#include "services/people/ServiceAutorisationProfesseur.h"

#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

// Binds parameters to tables by method and parameter name. The names are plain strings, so the
// compiler does not notice a parameter renamed in the interface: change both together. Entries
// without a kind are numbers of this service's own profiles, and the .Elements suffix points at
// the numbers inside the array.
constexpr TypeLiaisonParametre LiaisonsAutorisationProfesseur[] = {
    {"CreerSurModele", "AAppel", TypeTableLiaison::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"ModifierSurModele", "ANumeroAutorisationProfesseur"},
    {"ModifierSurModele", "AAutorisationProfesseur", TypeTableLiaison::Service, true},
    {"ModifierLibelle", "ANumeroAutorisationProfesseur"},
    {"Supprimer", "ANumeroAutorisationProfesseur"},
    {"SupprimerTableau", "ATableauAutorisationsProfesseur.Elements"},
};

// Nothing is kept of the new object here: it lives on through the proxy in the list passed to its
// constructor.
void FabriquerServiceAutorisationProfesseur(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceAutorisationProfesseur>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// ABaseXiKS is dereferenced in the initialiser list, so it must not be null. The base class and
// FTable receive the same table.
TServiceAutorisationProfesseur::TServiceAutorisationProfesseur(TListeProxiesServicesInvocables* AListeProxies,
                                                               TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiAutorisationProfesseur(),
                          IServiceAutorisationProfesseur::IID, LiaisonsAutorisationProfesseur),
      FTable(ABaseXiKS->XiAutorisationProfesseur()) {}

std::span<const TypeLiaisonParametre> TServiceAutorisationProfesseur::LiaisonsDeclarees() {
  return LiaisonsAutorisationProfesseur;
}

void TServiceAutorisationProfesseur::CreerSurModele(const TypeAutorisationProfesseur& AAppel, uint32_t& ANumeroCree) {
  // Cleared before the right is checked, so a refused or failed creation leaves 0 and not the
  // caller's old value.
  ANumeroCree = 0;
  Exiger(Droit::ModifierProf);
  TypeAutorisationProfesseur r = AAppel;
  ANumeroCree = FTable->CreerArticle(r);
}

void TServiceAutorisationProfesseur::ModifierSurModele(uint32_t ANumeroAutorisationProfesseur,
                                                       const TypeAutorisationProfesseur& AAutorisationProfesseur) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FTable, ANumeroAutorisationProfesseur);
  TypeAutorisationProfesseur r = AAutorisationProfesseur;
  // The other fields come from the caller, so a field left at its default is stored that way: send
  // the full record, not just the changes.
  r.Ident = FTable->Lire(ANumeroAutorisationProfesseur).Ident;
  FTable->ModifierArticle(ANumeroAutorisationProfesseur, r);
}

void TServiceAutorisationProfesseur::ModifierLibelle(uint32_t ANumeroAutorisationProfesseur, const QString& ALibelle) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FTable, ANumeroAutorisationProfesseur);
  TypeAutorisationProfesseur r;
  // ModifierArticle takes a whole record, so the stored one is loaded first to keep the fields
  // other than the label.
  FTable->LireArticle(ANumeroAutorisationProfesseur, r);
  r.Libelle = ALibelle;
  FTable->ModifierArticle(ANumeroAutorisationProfesseur, r);
}

void TServiceAutorisationProfesseur::Supprimer(uint32_t ANumeroAutorisationProfesseur) {
  Exiger(Droit::ModifierProf);
  VerifierArticleSupprimable(FTable, ANumeroAutorisationProfesseur);
  TTransactionService transaction(*this);
  const TCardinalDynArray professeurs =
      BaseXiKS()->XiRessource()->IdentsProfesseursParAutorisation(ANumeroAutorisationProfesseur);
  // A profile without teachers is deleted without needing the teachers' service at all.
  if (!professeurs.empty()) {
    const Ptr<IServiceProfesseur> service = ListeProxies()->GetService<IServiceProfesseur>();
    if (!service) Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
    const Ptr<IResultat> resultat = service->ModifierAutorisationTableau(
        professeurs, FTable->NumeroProfilPredefini(), TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    // This service reports failure as a returned result. Raising it here skips the deletion and
    // Terminer; a null result counts as success.
    if (resultat && resultat->EstErreur()) resultat->CreerException()->Declencher();
  }
  // Deleted after the move, so no teacher is left pointing to a missing profile.
  FTable->SupprimerArticle(ANumeroAutorisationProfesseur);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceAutorisationProfesseur::SupprimerTableau(std::span<const uint32_t> ATableauAutorisationsProfesseur,
                                                                TypeOptionOperationTableau AOption) {
  // Asked before the loop too, so a user without the right is refused even for an empty array.
  Exiger(Droit::ModifierProf);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  FTable, ATableauAutorisationsProfesseur, AOption,
                                  [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    // Failures leave Supprimer as exceptions, so null only ever
                                    // means that this number was deleted.
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

void EnregistrerServiceAutorisationProfesseur() {
  EnregistrerFabriqueServiceKS("TServiceAutorisationProfesseur", &FabriquerServiceAutorisationProfesseur);
}

void RetirerServiceAutorisationProfesseur() { RetirerFabriqueServiceKS("TServiceAutorisationProfesseur"); }

KS_CLASSE_DEFINIE(TServiceAutorisationProfesseur)

}  // namespace ks
