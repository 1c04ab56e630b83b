/*
 * Serves the appraisals and the decisions from the tables of the TBaseXiKS base. Each service is
 * built by a maker registered under its class name, then DeclarerProxies ties the numbers in its
 * calls to their tables. An appraisal call first checks the right, then the row and the closed
 * periods as the operation needs, and writes last, so a refusal leaves the table untouched.
 * Refusals travel as exceptions raised from a result class. The bulk deletions pass each number to
 * the single deletion, which keeps the rules in one place.
 */
#include "services/grading/ServiceAppreciation.h"

#include <QString>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceAppreciation, LiaisonSansParametre,
                    "Liaison du service des appréciations sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServiceDecision, LiaisonSansParametre, "Liaison du service des décisions sans paramètre : %s")

namespace {

// Returns nothing and keeps no reference: the new service is given the proxy list in its
// constructor.
void FabriquerServiceAppreciation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceAppreciation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceDecision(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceDecision>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R is the result class the caller will see: an instance makes its own exception and raises it.
// Callers rely on this never returning, as the writes that follow a check have no other guard.
template <class R>
[[noreturn]] void LeverRefusAppreciation() {
  Nouveau<R>()->CreerException()->Declencher();
}

}  // namespace

// --- appraisals -------------------------------------------------------------------------------

void TServiceAppreciation::DeclarerProxies() {
  // The names on the left must match the parameter names of the interface's methods. ".Elements"
  // binds the numbers inside an array parameter rather than the array itself.
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceAppreciation::IID, ServiceAppreciation_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroEleve", b.XiEleve()},
                          {"ANumeroRelationPeriodeNotationServiceNotation", b.XiRelationPeriodeNotationServiceNotation()},
                          {"ANumeroCree", b.XiAppreciation()},
                          {"ANumeroAppreciation", b.XiAppreciation()},
                          {"ATableauAppels.Elements", b.XiAppreciation()},
                      });
  RecenserProxyPlanning(*this, description);
}

// Goes from the link to its service, from the service to its publics, and from each public to the
// class it counts for. One closed class is enough to refuse: with publics C1 and a TD of C2 in a
// period closed for C2 only, C1 passes, the TD leads to C2 and the call is refused. A service
// without publics passes, since the loop has nothing to test.
void TServiceAppreciation::VerifierNonCloture(uint32_t ARelation) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationPeriodeNotationServiceNotation& liens = *b.XiRelationPeriodeNotationServiceNotation();
  // Must come before Lire, as an appraisal can still carry the number of a link that is gone.
  if (!liens.ArticleExiste(ARelation)) return;
  const TypeRelationPeriodeNotationServiceNotation& lien = liens.Lire(ARelation);
  TXiRelationRessourcePeriodeNotation& periodes = *b.XiRelationRessourcePeriodeNotation();
  for (const uint32_t r : b.XiRelationRessourceServiceNotation()->NumerosRessourcesDuService(lien.NumeroServiceNotation))
    if (periodes.EstCloturee(lien.NumeroPeriodeNotation, b.Requetes().Ressources->GetRessourceDeRattachement(r)))
      LeverRefusAppreciation<TResultatBaseModificationElementImpossible>();
}

// The closed period is tested before the length, so a text that is too long on a closed link gets
// the modification refusal, not the creation one.
void TServiceAppreciation::Creer(uint32_t ANumeroEleve, uint32_t ANumeroRelationPeriodeNotationServiceNotation,
                                 const QString& AIntitule, uint32_t& ANumeroCree) {
  // Cleared before any check, so a refused call leaves 0 with the caller and not an old number.
  ANumeroCree = 0;
  Exiger(Droit::CreerAppreciation);
  VerifierNonCloture(ANumeroRelationPeriodeNotationServiceNotation);
  // size() counts UTF-16 units: 255 pass, 256 are refused, and a character outside the basic plane
  // counts for two.
  if (AIntitule.size() > cLongueurMaxAppreciation) LeverRefusAppreciation<TResultatBaseCreationImpossible>();
  TXiAppreciation& appreciations = *BaseXiKS()->XiAppreciation();
  TypeAppreciation a;
  // The defaults come first, so that they cannot overwrite the fields set below.
  appreciations.InitialiserNouvelArticle(a);
  a.NumeroEleve = ANumeroEleve;
  a.NumeroRelationPeriodeNotationServiceNotation = ANumeroRelationPeriodeNotationServiceNotation;
  a.Intitule = AIntitule;
  ANumeroCree = appreciations.CreerArticle(a);
}

// Changes a copy of the row and writes it back, so the student and the link stay as they were.
void TServiceAppreciation::ModifierIntitule(uint32_t ANumeroAppreciation, const QString& AIntitule) {
  Exiger(Droit::CreerAppreciation);
  TXiAppreciation& appreciations = *BaseXiKS()->XiAppreciation();
  // Before Lire, so that a missing number is refused here and not read.
  VerifierArticleModifiable(&appreciations, ANumeroAppreciation);
  TypeAppreciation a = appreciations.Lire(ANumeroAppreciation);
  VerifierNonCloture(a.NumeroRelationPeriodeNotationServiceNotation);
  if (AIntitule.size() > cLongueurMaxAppreciation)
    LeverRefusAppreciation<TResultatBaseModificationElementImpossible>();
  a.Intitule = AIntitule;
  appreciations.ModifierArticle(ANumeroAppreciation, a);
}

// AAvecVerifCloture drops only the closed period check; the right and the table's own checks still
// apply.
void TServiceAppreciation::Supprimer(uint32_t ANumeroAppreciation, bool AAvecVerifCloture) {
  Exiger(Droit::CreerAppreciation);
  TXiAppreciation& appreciations = *BaseXiKS()->XiAppreciation();
  // Needed ahead of VerifierArticleSupprimable because the closed period check already reads the
  // row.
  appreciations.ControlerArticleExiste(ANumeroAppreciation);
  if (AAvecVerifCloture)
    VerifierNonCloture(appreciations.Lire(ANumeroAppreciation).NumeroRelationPeriodeNotationServiceNotation);
  VerifierArticleSupprimable(&appreciations, ANumeroAppreciation);
  appreciations.SupprimerArticle(ANumeroAppreciation);
}

Ptr<IResultat> TServiceAppreciation::SupprimerTableau(std::span<const uint32_t> ATableauAppels,
                                                      TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiAppreciation(), ATableauAppels, AOption,
                                  [&](uint32_t AAppreciation) -> Ptr<IResultat> {
                                    // A refusal leaves Supprimer as an exception; the empty result
                                    // below means there is nothing to report for this row.
                                    Supprimer(AAppreciation, true);
                                    return {};
                                  });
}

// --- decisions --------------------------------------------------------------------------------

void TServiceDecision::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceDecision::IID, ServiceDecision_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroCree", b.XiDecision()},
                          {"ANumeroDecision", b.XiDecision()},
                          {"ATableauDecisions.Elements", b.XiDecision()},
                      });
  RecenserProxyPlanning(*this, description);
}

// The number is zeroed first, as for the appraisals, so it is non-zero only once the row exists.
void TServiceDecision::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TXiDecision& decisions = *BaseXiKS()->XiDecision();
  TypeDecision d;
  decisions.InitialiserNouvelArticle(d);
  d.Libelle = ALibelle;
  ANumeroCree = decisions.CreerArticle(d);
}

void TServiceDecision::ModifierLibelle(uint32_t ANumeroDecision, const QString& ALibelle) {
  TXiDecision& decisions = *BaseXiKS()->XiDecision();
  VerifierArticleModifiable(&decisions, ANumeroDecision);
  TypeDecision d = decisions.Lire(ANumeroDecision);
  d.Libelle = ALibelle;
  decisions.ModifierArticle(ANumeroDecision, d);
}

// The check comes before the deletion, so a decision that is still in use is refused with its row
// intact.
void TServiceDecision::Supprimer(uint32_t ANumeroDecision) {
  TXiDecision& decisions = *BaseXiKS()->XiDecision();
  VerifierArticleSupprimable(&decisions, ANumeroDecision);
  decisions.SupprimerArticle(ANumeroDecision);
}

Ptr<IResultat> TServiceDecision::SupprimerTableau(std::span<const uint32_t> ATableauDecisions,
                                                  TypeOptionOperationTableau AOption) {
  // The loop gets its transaction only under OOT_AnnulerSiErreur. With a free decision followed by
  // one in use, the free one is deleted, the second is refused and the first comes back; under
  // OOT_ContinuerSiErreur the first stays deleted.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiDecision(), ATableauDecisions, AOption,
                                  [&](uint32_t ADecision) -> Ptr<IResultat> {
                                    Supprimer(ADecision);
                                    return {};
                                  });
}

// The strings are the keys that RetirerServicesAppreciation uses again, so both functions must
// change together.
void EnregistrerServicesAppreciation() {
  EnregistrerFabriqueServiceKS("TServiceAppreciation", &FabriquerServiceAppreciation);
  EnregistrerFabriqueServiceKS("TServiceDecision", &FabriquerServiceDecision);
}

// Takes the makers out in the reverse order of their registration.
void RetirerServicesAppreciation() {
  RetirerFabriqueServiceKS("TServiceDecision");
  RetirerFabriqueServiceKS("TServiceAppreciation");
}

KS_CLASSE_DEFINIE(TServiceAppreciation)
KS_CLASSE_DEFINIE(TServiceDecision)

}  // namespace ks
