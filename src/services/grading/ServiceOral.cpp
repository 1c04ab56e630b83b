/*
 * Makes, redraws, publishes and cleans up orals by writing to the base tables and calling the
 * course service. Creation funnels downwards: CreerSansCoursExistant builds and places a course,
 * hands it to CreerAvecCoursExistant, which writes the oral and calls Repartir for the student
 * rows; Generer enters at Repartir for an oral that exists. The oral row must be written before
 * Repartir, which finds the course through it. Refusals travel as exceptions, so a transaction
 * reaches Terminer when the steps before it went through. The random generator is the state kept
 * between calls.
 */
#include "services/grading/ServiceOral.h"

#include <algorithm>
#include <utility>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_LettreType.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/ProtectionCours.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceOral, LiaisonSansParametre, "Liaison du service des oraux sans paramètre : %s")

namespace {

void FabriquerServiceOral(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceOral>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R selects the class of refusal the caller sees. As control never comes back, callers use it as a
// plain guard statement with no return after it.
template <class R>
[[noreturn]] void LeverRefusOral() {
  Nouveau<R>()->CreerException()->Declencher();
}

// Impose and TjsPose both count as locked; any other state makes CreerAvecCoursExistant call the
// course service to lock.
bool EstVerrouille(TypeEtatCours AEtat) { return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose; }

}  // namespace

void TServiceOral::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  // Ties parameter names to the table their numbers belong to, output parameters included; the
  // ".Elements" suffix stands for the entries of an array. The keys follow the spelling used in
  // the method signatures, so keep the two in step when renaming.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceOral::IID, ServiceOral_RS_LiaisonSansParametre(),
                      {
                          {"AListeCours.Elements", b.XiCours()},
                          {"ATableauOralCree.Elements", b.XiOral()},
                          {"ANumeroMatiere", b.XiMatiere()},
                          {"AListeRessource.Elements", b.XiRessource()},
                          {"ANumeroModeleCours", b.XiModeleCours()},
                          {"ANumeroCree", b.XiOral()},
                          {"ANumeroOral", b.XiOral()},
                          {"ATableauOral.Elements", b.XiOral()},
                          {"ANumeroLettreType", b.XiLettreType()},
                          {"ANumeroOraux.Elements", b.XiOral()},
                          {"ANumeroEleve", b.XiEleve()},
                      });
  RecenserProxyPlanning(*this, description);
}

void TServiceOral::VerifierCoursNonProtege(uint32_t ACours) {
  if (CoursProtegeContreUtilisateurCourant(*BaseXiKS(), ACours)) LeverRefusOral<TResultatBaseDroitsInsuffisants>();
}

void TServiceOral::VerifierOralModifiable(uint32_t AOral) {
  // The right comes first, so a user without it is refused before the oral is looked at; the
  // course number is read from the oral after the oral has passed its own check.
  Exiger(Droit::ModifierCours);
  TXiOral& oraux = *BaseXiKS()->XiOral();
  VerifierArticleModifiable(&oraux, AOral);
  VerifierCoursNonProtege(oraux.NumeroCoursDe(AOral));
}

// Rebuilds the ranking from scratch rather than adjusting it. It opens no transaction: both
// callers hold one, which keeps the deletion of the old rows and the writing of the new ones
// together.
void TServiceOral::Repartir(uint32_t AOral, TypeRepartitionOral ARepartition) {
  TBaseXiKS& b = *BaseXiKS();
  VerifierOralModifiable(AOral);
  const uint32_t cours = b.XiOral()->NumeroCoursDe(AOral);
  TCardinalDynArray eleves =
      b.Requetes().ElevesCours->ListeElevesDeCoursDansDomaine(cours, b.XiCours()->DomaineDuCours(cours));
  // Sorting by number serves two ends: unique drops only neighbouring duplicates, so {12, 5, 12}
  // becomes {5, 12}, and the shuffle starts from a fixed order, without which one seed could give
  // different rankings.
  std::sort(eleves.begin(), eleves.end());
  eleves.erase(std::unique(eleves.begin(), eleves.end()), eleves.end());
  if (ARepartition == TypeRepartitionOral::ro_alphabetique) {
    eleves = b.RequetesVisu().Eleve->TrierEleves(eleves, TypeParamChampTri::CT_Nom);
  } else {
    // Each rank drawn among those not yet taken (a uniform permutation).
    for (std::size_t i = eleves.size(); i > 1; --i) {
      // The draw covers 0 to i - 1, and the chosen student moves to slot i - 1, which later turns
      // leave alone. With four students the bounds are 0..3, 0..2, then 0..1. Stopping at i = 1
      // means lists of zero or one student draw nothing and i - 1 cannot wrap.
      std::uniform_int_distribution<std::size_t> tirage(0, i - 1);
      std::swap(eleves[i - 1], eleves[tirage(FGenerateur)]);
    }
  }
  TXiRelationOralEleve& relations = *b.XiRelationOralEleve();
  // Old rows go before the new ones are written, so a student who has left the course loses the
  // rank and nobody is listed twice. With no students left, the oral ends up without rows.
  for (const uint32_t n : relations.IdentsParOral(AOral)) relations.SupprimerArticle(n);
  int32_t rang = 0;
  for (const uint32_t e : eleves) {
    TypeRelationOralEleve r;
    relations.InitialiserNouvelArticle(r);
    r.NumeroOral = AOral;
    r.NumeroEleve = e;
    r.NumeroOrdreOral = rang++;
    relations.CreerArticle(r);
  }
}

void TServiceOral::CreerAvecCoursExistant(std::span<const uint32_t> AListeCours, int32_t ADureOralParEleve,
                                          TypeRepartitionOral ARepartition, TCardinalDynArray& ATableauOralCree) {
  // Emptied before the first check, so a refusal never leaves the caller's earlier contents in
  // place.
  ATableauOralCree.clear();
  Exiger(Droit::ModifierCours);
  TBaseXiKS& b = *BaseXiKS();
  TXiOral& oraux = *b.XiOral();
  TXiCours& tableCours = *b.XiCours();
  for (const uint32_t c : AListeCours) {
    tableCours.ControlerArticleExiste(c);
    VerifierCoursNonProtege(c);
    // Zero means the course is fit; any other code is refused, before the transaction opens and
    // before the course is locked.
    if (b.Requetes().Oral->EtatCreationOral(c, true) != 0) LeverRefusOral<TResultatBaseContexteIncorrect>();
    // One transaction per course: when a later course in the list is refused, the earlier ones
    // have already finished theirs.
    TTransactionService transaction(*this);
    TypeOral oral;
    oraux.InitialiserNouvelArticle(oral);
    oral.NumeroCours = c;
    oral.DureeOralParEleve = ADureOralParEleve;
    oral.Repartition = ARepartition;
    const TCardinalDynArray convocations =
        b.XiLettreType()->IdentsParOrigineCreation(TypeOrigineCreationLettreType::OCLT_Pre_EtuConvocOral);
    // The lowest number is taken so that the choice does not depend on the order of the list: {14,
    // 9} gives 9. The empty case is split off because min_element would return end(), which must
    // not be dereferenced; the oral then carries 0, no template.
    oral.NumeroLettreType = convocations.empty() ? 0 : *std::min_element(convocations.begin(), convocations.end());
    const uint32_t cree = oraux.CreerArticle(oral);
    if (!EstVerrouille(tableCours.Lire(c).Etat)) {
      const uint32_t un[] = {c};
      ListeProxies()->GetService<IServiceCours>()->VerrouillerTableau(un, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    }
    Repartir(cree, ARepartition);
    transaction.Terminer(nullptr);
    // Inserts in place to keep the output ascending: 5 goes between 3 and 8. The result follows
    // oral numbers, not the order of AListeCours, so the two cannot be paired by index.
    ATableauOralCree.insert(std::upper_bound(ATableauOralCree.begin(), ATableauOralCree.end(), cree), cree);
  }
}

void TServiceOral::CreerSansCoursExistant(uint32_t ANumeroMatiere, int32_t ADuree, int32_t APlace,
                                          std::span<const uint32_t> AListeRessource, const TypeDomaine& ADomaineCours,
                                          bool AForcerSurBleu, bool AForcerSurRouge, bool APlacementSurJourFerie,
                                          int32_t ADureOralParEleve, TypeRepartitionOral ARepartition,
                                          uint32_t ANumeroModeleCours, uint32_t& ANumeroCree) {
  // Both rights are needed in the end: CreerAvecCoursExistant demands ModifierCours further down,
  // inside the transaction opened here.
  Exiger(Droit::CreerCours);
  if (ADomaineCours.NombreSemaines() != 1) LeverRefusOral<TResultatBaseContexteIncorrect>();
  TBaseXiKS& b = *BaseXiKS();
  Ptr<IServiceCours> serviceCours = ListeProxies()->GetService<IServiceCours>();
  TTransactionService transaction(*this);
  uint32_t cours = 0;
  // The course's week domain is repeated once per resource, so three resources get three equal
  // entries, in step with AListeRessource.
  serviceCours->Creer(ANumeroMatiere, ADuree, AListeRessource, TDomaineDynArray(AListeRessource.size(), ADomaineCours),
                      false, ADomaineCours, ADomaineCours, 1, false, false, TypeOptionsOrdreCours(), cours);
  // A model number of 0, or one no longer in the table, is passed over without an error and the
  // course stays as created.
  if (ANumeroModeleCours != 0 && b.XiModeleCours()->ArticleExiste(ANumeroModeleCours))
    serviceCours->AppliquerModeleCours(cours, ANumeroModeleCours, ADomaineCours, true, false, false);
  uint32_t destination = 0, horsPlacement = 0;
  serviceCours->ModifierPlace(cours, destination, horsPlacement, APlace, TypeEtatCours::Impose, ADomaineCours,
                              AForcerSurBleu, AForcerSurRouge, APlacementSurJourFerie, true, ADomaineCours,
                              TypeDomaine(), false);
  // Placement may report another course number; a nonzero one replaces ours, so that the oral is
  // attached to the course that was placed.
  if (destination != 0) cours = destination;
  const uint32_t un[] = {cours};
  TCardinalDynArray crees;
  CreerAvecCoursExistant(un, ADureOralParEleve, ARepartition, crees);
  // Written on success alone: after a refusal the caller's variable keeps its previous value.
  if (crees.size() == 1) ANumeroCree = crees.front();
  transaction.Terminer(nullptr);
}

void TServiceOral::Generer(uint32_t ANumeroOral, int32_t ADureOralParEleve, TypeRepartitionOral ARepartition) {
  TXiOral& oraux = *BaseXiKS()->XiOral();
  // Existence is tested ahead of the rights, so an unknown number is reported as missing whatever
  // the user may do.
  oraux.ControlerArticleExiste(ANumeroOral);
  TTransactionService transaction(*this);
  VerifierOralModifiable(ANumeroOral);
  // The whole record is read, two fields are changed and it is written back, so the published flag
  // and letter template survive a new draw.
  TypeOral oral = oraux.Lire(ANumeroOral);
  oral.DureeOralParEleve = ADureOralParEleve;
  oral.Repartition = ARepartition;
  oraux.ModifierArticle(ANumeroOral, oral);
  Repartir(ANumeroOral, ARepartition);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceOral::ModifierPublication(std::span<const uint32_t> ATableauOral, bool AEstPublie,
                                                 TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiOral& oraux = *b.XiOral();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification,
                                  &oraux, ATableauOral, AOption, [&](uint32_t AOral) -> Ptr<IResultat> {
                                    Exiger(Droit::ModifierCours);
                                    oraux.ControlerArticleExiste(AOral);
                                    VerifierOralModifiable(AOral);
                                    TypeOral oral = oraux.Lire(AOral);
                                    // The short-circuit matters: an oral that has stopped being
                                    // publishable can still be withdrawn.
                                    if (AEstPublie && !b.Requetes().Oral->OralPubliable(AOral))
                                      LeverRefusOral<TResultatBaseModificationElementImpossible>();
                                    oral.EstPublie = AEstPublie;
                                    oraux.ModifierArticle(AOral, oral);
                                    return {};
                                  });
}

void TServiceOral::ModifierLettreType(uint32_t ANumeroOral, uint32_t ANumeroLettreType) {
  TBaseXiKS& b = *BaseXiKS();
  // The template is checked before the oral is touched; the true argument lets 0 through, which
  // removes the template.
  b.XiLettreType()->ControlerArticleExiste(ANumeroLettreType, true);
  TXiOral& oraux = *b.XiOral();
  VerifierArticleModifiable(&oraux, ANumeroOral);
  TypeOral oral = oraux.Lire(ANumeroOral);
  oral.NumeroLettreType = ANumeroLettreType;
  oraux.ModifierArticle(ANumeroOral, oral);
}

Ptr<IResultat> TServiceOral::ModifierLettresTypesTableau(std::span<const uint32_t> ANumeroOraux,
                                                         uint32_t ANumeroLettreType,
                                                         TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiOral(), ANumeroOraux, AOption, [&](uint32_t AOral) -> Ptr<IResultat> {
                                    // Goes through the single-oral method, so the template and the
                                    // oral are checked again for every entry.
                                    ModifierLettreType(AOral, ANumeroLettreType);
                                    return {};
                                  });
}

void TServiceOral::SupprimerRelationOralEleve(uint32_t ANumeroEleve) {
  TBaseXiKS& b = *BaseXiKS();
  auto* configuration =
      dynamic_cast<IParametresConfiguration*>(b.Parametres(TypeParametresKS::pkConfiguration));
  // If the configuration is absent or of another type, this is false and emptied orals are
  // deleted.
  const bool parEleves = configuration && configuration->GetGestionParEleves();
  TXiRelationOralEleve& relations = *b.XiRelationOralEleve();
  TCardinalDynArray lignes = relations.IdentsParEleve(ANumeroEleve);
  std::sort(lignes.begin(), lignes.end());
  for (const uint32_t n : lignes) {
    // The oral's number has to be read before its row is deleted. Under management by students it
    // is forced to 0, which makes the test below keep the oral even when empty.
    const uint32_t oral = parEleves ? 0 : relations.Lire(n).NumeroOral;
    relations.SupprimerArticle(n);
    // Tested after the deletion, so the last student's row triggers it. Remaining ranks are not
    // closed up: removing rank 0 from 0, 1, 2 leaves 1, 2 until the next Generer.
    if (oral != 0 && relations.IdentsParOral(oral).empty()) b.XiOral()->SupprimerArticle(oral);
  }
}

// The name is the key of the registration; RetirerServiceOral must use the same string to take it
// out again.
void EnregistrerServiceOral() { EnregistrerFabriqueServiceKS("TServiceOral", &FabriquerServiceOral); }

void RetirerServiceOral() { RetirerFabriqueServiceKS("TServiceOral"); }

KS_CLASSE_DEFINIE(TServiceOral)

}  // namespace ks
