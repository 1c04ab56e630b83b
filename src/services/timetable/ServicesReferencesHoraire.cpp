/*
 * Carries out the writes of three small reference services on their tables and registers the
 * functions that make these services. A public call first obtains the right, then checks its input
 * and the rows concerned, and only then writes. The deletions, and the work on subject pairs, are
 * in methods that check no right (their names end in SansDroit), so that a single call and a bulk
 * call share them and the bulk call asks for the right once. Refusals leave these methods as
 * exceptions; where several rows must change together, a transaction ended by Terminer keeps them
 * all or none. The services hold no state of their own here: what a call needs is read from the
 * base each time.
 */
#include "services/timetable/ServicesReferencesHoraire.h"

#include <cmath>
#include <set>

#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ArticleParDefaut.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "services/administration/ServiceReglagesKS.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;

// Ties a method's parameter to the rows its number stands for. Methods and parameters are named by
// strings, so the compiler does not notice when one is renamed in the interface and not here. For
// a bulk call the entry points to the elements of the list.
constexpr TypeLiaisonParametre LiaisonsMotifAnnulation[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroMotifAnnulation"},
    {"ModifierLibelleProf", "ANumeroMotifAnnulation"},
    {"ModifierLibellePublic", "ANumeroMotifAnnulation"},
    {"ModifierLibelleSalle", "ANumeroMotifAnnulation"},
    {"ModifierCodeProf", "ANumeroMotifAnnulation"},
    {"ModifierCodePublic", "ANumeroMotifAnnulation"},
    {"ModifierCodeSalle", "ANumeroMotifAnnulation"},
    {"ModifierEstDefaut", "ANumeroMotifAnnulation"},
    {"Supprimer", "ANumeroMotifAnnulation"},
    {"SupprimerTableau", "ATableauMotifsAnnulation.Elements"},
};

// Two kinds of numbers meet in this service: entries marked Matiere carry subjects, the others a
// row of the relation table. Creer has both, since it takes two subjects and gives back a
// relation.
constexpr TypeLiaisonParametre LiaisonsIncompatibiliteMatieres[] = {
    {"Creer", "ANumeroMatiere1", TTL::Matiere},
    {"Creer", "ANumeroMatiere2", TTL::Matiere},
    {"Creer", "ANumeroCree"},
    {"CreerTableau", "ATableauMatieres1.Elements", TTL::Matiere},
    {"CreerTableau", "ATableauMatieres2.Elements", TTL::Matiere},
    {"RendreCompatible", "ANumeroMatiere1", TTL::Matiere},
    {"RendreCompatible", "ANumeroMatiere2", TTL::Matiere},
    {"Supprimer", "ANumeroRelationMatieres"},
    {"SupprimerTableau", "ATableauIncompatibiliteMatieres.Elements"},
};

// Only row numbers are listed. The value of a cost is a plain number and has no entry.
constexpr TypeLiaisonParametre LiaisonsCoutHoraire[] = {
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroCoutHoraire"},
    {"Supprimer", "ANumeroCoutHoraire"},
    {"SupprimerTableau", "ATableauCoutsHoraires.Elements"},
};

// Called through the creation table filled at the end of the file. The maker returns nothing and
// keeps no pointer: the new service receives the list of proxies in its constructor. The two
// makers below work the same way.
void FabriquerServiceMotifAnnulation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceMotifAnnulation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceIncompatibiliteMatieres(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceIncompatibiliteMatieres>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceCoutHoraire(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCoutHoraire>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R is the class of result that describes the refusal; its exception is raised on the spot. As the
// function never returns, callers need no else after it.
template <class R>
[[noreturn]] void LeverReference() {
  Nouveau<R>()->CreerException()->Declencher();
}

// Refuses NaN and both infinities. Zero and negative values are finite and pass.
void VerifierValeurCout(double AValeur) {
  if (!std::isfinite(AValeur)) TServiceReglagesKS::LeverHorsLimites();
}

}  // namespace

// --- cancellation reasons ----------------------------------------------------------------

TServiceMotifAnnulation::TServiceMotifAnnulation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMotifAnnulation(),
                          IServiceMotifAnnulation::IID, LiaisonsMotifAnnulation) {}

// The same table as the constructor hands to its base class, available without an instance.
std::span<const TypeLiaisonParametre> TServiceMotifAnnulation::LiaisonsDeclarees() { return LiaisonsMotifAnnulation; }

// One of the three rights is enough. Every public method that writes a reason goes through this
// check.
void TServiceMotifAnnulation::ExigerDroitMotif() {
  ExigerUnDe({Droit::ModifierCours, Droit::CreerCours, Droit::SupprimerCours});
}

// The number is set to 0 first, so that a refused call does not leave an old value with the
// caller.
void TServiceMotifAnnulation::Creer(const QString& AMotif, bool AEstDefaut, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroitMotif();
  VerifierLibelleSaisi(AMotif);
  TXiMotifAnnulation& motifs = *BaseXiKS()->XiMotifAnnulation();
  // The reason and, when it becomes the default, the former default's flag, or nothing.
  TTransactionService transaction(*this);
  TypeMotifAnnulation motif;
  motifs.InitialiserNouvelArticle(motif);
  motif.Libelle = motif.LibelleProf = motif.LibellePublic = motif.LibelleSalle = AMotif;
  // "Maladie" gives the code "Mala"; a text of four characters or fewer, such as "RTT", is taken
  // whole.
  motif.CodeProf = motif.CodePublic = motif.CodeSalle = AMotif.left(cLongueurCodeMotifAnnulation);
  // The row is always created without the flag, even when it is to be the default.
  // DefinirArticleParDefaut then moves the flag, so the former default loses it in the same
  // transaction.
  motif.EstDefaut = false;
  const uint32_t cree = motifs.CreerArticle(motif);
  if (AEstDefaut) DefinirArticleParDefaut(motifs, cree, &TypeMotifAnnulation::EstDefaut);
  transaction.Terminer(nullptr);
  // Given to the caller only once the transaction has ended: a failure in between leaves 0, not
  // the number of a row that was undone.
  ANumeroCree = cree;
}

// Shared by the seven text setters below: the pointer to member says which field is written, and
// ALibelle which check the text goes through.
void TServiceMotifAnnulation::ModifierTexte(uint32_t ANumero, const QString& ATexte,
                                            QString TypeMotifAnnulation::*AChamp, bool ALibelle) {
  ExigerDroitMotif();
  if (ALibelle)
    VerifierLibelleSaisi(ATexte);
  else
    VerifierTexteSaisi(ATexte);
  TXiMotifAnnulation& motifs = *BaseXiKS()->XiMotifAnnulation();
  VerifierArticleModifiable(&motifs, ANumero);
  // The whole row is read and written back, so the fields other than the chosen one keep their
  // values.
  TypeMotifAnnulation motif = motifs.Lire(ANumero);
  motif.*AChamp = ATexte;
  motifs.ModifierArticle(ANumero, motif);
}

// Changes this label alone. The audience labels and the codes took their text from it at creation,
// but do not follow it afterwards.
void TServiceMotifAnnulation::ModifierLibelle(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::Libelle, true);
}
void TServiceMotifAnnulation::ModifierLibelleProf(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::LibelleProf, true);
}
void TServiceMotifAnnulation::ModifierLibellePublic(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::LibellePublic, true);
}
void TServiceMotifAnnulation::ModifierLibelleSalle(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::LibelleSalle, true);
}
// A code is stored as given once checked. The cut to four characters belongs to creation, so a
// code set here may be longer.
void TServiceMotifAnnulation::ModifierCodeProf(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::CodeProf, false);
}
void TServiceMotifAnnulation::ModifierCodePublic(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::CodePublic, false);
}
void TServiceMotifAnnulation::ModifierCodeSalle(uint32_t ANumeroMotifAnnulation, const QString& AMotif) {
  ModifierTexte(ANumeroMotifAnnulation, AMotif, &TypeMotifAnnulation::CodeSalle, false);
}

void TServiceMotifAnnulation::ModifierEstDefaut(uint32_t ANumeroMotifAnnulation) {
  ExigerDroitMotif();
  TXiMotifAnnulation& motifs = *BaseXiKS()->XiMotifAnnulation();
  // Checked before the row is read, so that an unknown number is refused as such.
  motifs.ControlerArticleExiste(ANumeroMotifAnnulation);
  // Refused before the transaction opens, so nothing has been written at that point.
  if (bool(motifs.Lire(ANumeroMotifAnnulation).EstDefaut))
    LeverReference<TResultatBaseModificationElementParDefautImpossible>();
  TTransactionService transaction(*this);
  // The others' flags cleared, this one set; a table without a default gets one.
  DefinirArticleParDefaut(motifs, ANumeroMotifAnnulation, &TypeMotifAnnulation::EstDefaut);
  transaction.Terminer(nullptr);
}

void TServiceMotifAnnulation::Supprimer(uint32_t ANumeroMotifAnnulation) {
  ExigerDroitMotif();
  SupprimerSansDroit(ANumeroMotifAnnulation);
}

// Needs the right to have been checked by the caller. The three refusals come before the deletion,
// so a refused reason is left untouched.
void TServiceMotifAnnulation::SupprimerSansDroit(uint32_t ANumeroMotifAnnulation) {
  TBaseXiKS& base = *BaseXiKS();
  TXiMotifAnnulation& motifs = *base.XiMotifAnnulation();
  VerifierArticleSupprimable(&motifs, ANumeroMotifAnnulation);
  if (bool(motifs.Lire(ANumeroMotifAnnulation).EstDefaut)) LeverReference<TResultatBaseArticleParDefaut>();
  // Looks for the cancellations that name this reason; a single one is enough to keep it.
  if (!base.XiAnnulationCours()->IdentsParMotifAnnulation(ANumeroMotifAnnulation).empty())
    LeverReference<TResultatBaseSuppressionElementImpossible>();
  motifs.SupprimerArticle(ANumeroMotifAnnulation);
}

// The right is asked for once, before the first element, hence also for an empty list. Each reason
// then goes through the same refusals as in a single deletion.
Ptr<IResultat> TServiceMotifAnnulation::SupprimerTableau(std::span<const uint32_t> ATableauMotifsAnnulation,
                                                         TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitMotif();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiMotifAnnulation(), ATableauMotifsAnnulation, AOption,
                                  [this](uint32_t AMotif) -> Ptr<IResultat> {
                                    SupprimerSansDroit(AMotif);
                                    // Null means that the element has nothing particular to
                                    // report; a refusal comes out of the call above as an
                                    // exception.
                                    return nullptr;
                                  });
}

// --- subject incompatibilities -----------------------------------------------------------

TServiceIncompatibiliteMatieres::TServiceIncompatibiliteMatieres(TListeProxiesServicesInvocables* AListeProxies,
                                                                 TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiRelationMatieres(),
                          IServiceIncompatibiliteMatieres::IID, LiaisonsIncompatibiliteMatieres) {}

std::span<const TypeLiaisonParametre> TServiceIncompatibiliteMatieres::LiaisonsDeclarees() {
  return LiaisonsIncompatibiliteMatieres;
}

// The right to modify subjects opens both creation and removal. The right to create them opens
// only the first, the right to delete them only the second.
void TServiceIncompatibiliteMatieres::ExigerDroitCreation() {
  ExigerUnDe({Droit::CreerMatiere, Droit::ModifierMatiere});
}

void TServiceIncompatibiliteMatieres::ExigerDroitSuppression() {
  ExigerUnDe({Droit::ModifierMatiere, Droit::SupprimerMatiere});
}

void TServiceIncompatibiliteMatieres::Creer(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerDroitCreation();
  ANumeroCree = CreerSansDroit(ANumeroMatiere1, ANumeroMatiere2);
}

// Returns the number of the row in the order asked for; that of the reverse row is not given back.
// For subjects 5 and 8 it stores (5, 8) and (8, 5) and returns the number of (5, 8). Both subjects
// must exist before anything is written.
uint32_t TServiceIncompatibiliteMatieres::CreerSansDroit(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere1);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere2);
  TXiRelationMatieres& relations = *base.XiRelationMatieres();
  // Both directions, or nothing.
  TTransactionService transaction(*this);
  TypeRelationMatieres relation;
  relations.InitialiserNouvelArticle(relation);
  relation.NumeroMatiere1 = ANumeroMatiere1;
  relation.NumeroMatiere2 = ANumeroMatiere2;
  const uint32_t cree = relations.CreerArticle(relation);
  // For a subject with itself the reverse is the same pair: (5, 5) written a second time would be
  // refused by the table and would undo the first.
  if (ANumeroMatiere1 != ANumeroMatiere2) {
    TypeRelationMatieres inverse;
    relations.InitialiserNouvelArticle(inverse);
    inverse.NumeroMatiere1 = ANumeroMatiere2;
    inverse.NumeroMatiere2 = ANumeroMatiere1;
    relations.CreerArticle(inverse);
  }
  transaction.Terminer(nullptr);
  return cree;
}

// The elements counted in the result are the subjects of the first list, which is why the table
// passed on is that of the subjects and not that of the relations.
Ptr<IResultat> TServiceIncompatibiliteMatieres::CreerTableau(std::span<const uint32_t> ATableauMatieres1,
                                                             std::span<const uint32_t> ATableauMatieres2,
                                                             TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitCreation();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                  BaseXiKS()->XiMatiere(), ATableauMatieres1, AOption,
                                  [&](uint32_t AMatiere1) -> Ptr<IResultat> {
                                    // Every pair of this subject, or none of them.
                                    TTransactionService transaction(*this);
                                    // With 3 and 4 in the second list, subject 1 stores (1, 3),
                                    // (3, 1), (1, 4) and (4, 1). CreerSansDroit has a transaction
                                    // for each pair; the one opened above holds them together, so
                                    // a refusal on 4 also takes back the pair made with 3. An
                                    // empty second list stores nothing.
                                    for (const uint32_t matiere2 : ATableauMatieres2) CreerSansDroit(AMatiere1, matiere2);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

void TServiceIncompatibiliteMatieres::RendreCompatible(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2) {
  ExigerDroitSuppression();
  RendreCompatibleSansDroit(ANumeroMatiere1, ANumeroMatiere2);
}

// Needs the right to have been checked by the caller. Both rows are looked up before either is
// deleted, so a refusal leaves the pair as it was.
void TServiceIncompatibiliteMatieres::RendreCompatibleSansDroit(uint32_t ANumeroMatiere1, uint32_t ANumeroMatiere2) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere1);
  base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere2);
  TXiRelationMatieres& relations = *base.XiRelationMatieres();
  const uint32_t aller = relations.IdentParMatieres(ANumeroMatiere1, ANumeroMatiere2);
  // For a subject with itself there is one row, which serves as both directions.
  const uint32_t retour =
      ANumeroMatiere1 == ANumeroMatiere2 ? aller : relations.IdentParMatieres(ANumeroMatiere2, ANumeroMatiere1);
  // A number of 0 means that no row was found for that direction.
  if (aller == 0 || retour == 0) LeverReference<TResultatBaseSuppressionImpossible>();
  TTransactionService transaction(*this);
  // Skipped when both directions are one row, which would otherwise be deleted twice.
  if (retour != aller) relations.SupprimerArticle(retour);
  relations.SupprimerArticle(aller);
  transaction.Terminer(nullptr);
}

// The number of either row will do: it serves only to find the two subjects, and the reverse row
// goes with it.
void TServiceIncompatibiliteMatieres::Supprimer(uint32_t ANumeroRelationMatieres) {
  ExigerDroitSuppression();
  const TypeRelationMatieres relation = BaseXiKS()->XiRelationMatieres()->Lire(ANumeroRelationMatieres);
  RendreCompatibleSansDroit(relation.NumeroMatiere1, relation.NumeroMatiere2);
}

// A list may well name both rows of a pair. With 10 for (5, 8) and 11 for (8, 5), element 10
// removes both, and element 11 would then look for a row that is gone.
Ptr<IResultat> TServiceIncompatibiliteMatieres::SupprimerTableau(std::span<const uint32_t> ATableauIncompatibiliteMatieres,
                                                                 TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroitSuppression();
  TXiRelationMatieres& relations = *BaseXiKS()->XiRelationMatieres();
  // The rows this call took away, each with its reverse.
  std::set<uint32_t> retirees;
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, &relations,
                                  ATableauIncompatibiliteMatieres, AOption,
                                  [&](uint32_t ARelation) -> Ptr<IResultat> {
                                    // Counts as done without reading the row, which no longer
                                    // exists. A number given twice in the list is met in the same
                                    // way.
                                    if (retirees.contains(ARelation)) return nullptr;
                                    const TypeRelationMatieres relation = relations.Lire(ARelation);
                                    // Looked up before the removal, since afterwards the reverse
                                    // row can no longer be found by its subjects.
                                    const uint32_t retour =
                                        relations.IdentParMatieres(relation.NumeroMatiere2, relation.NumeroMatiere1);
                                    RendreCompatibleSansDroit(relation.NumeroMatiere1, relation.NumeroMatiere2);
                                    // Noted only after the removal has succeeded: when it is
                                    // refused, the exception skips both lines and the pair is not
                                    // taken for removed. For a subject with itself the two numbers
                                    // are equal and the set holds one.
                                    retirees.insert(ARelation);
                                    retirees.insert(retour);
                                    return nullptr;
                                  });
}

// --- hourly costs ------------------------------------------------------------------------

TServiceCoutHoraire::TServiceCoutHoraire(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiCoutHoraire(), IServiceCoutHoraire::IID,
                          LiaisonsCoutHoraire) {}

std::span<const TypeLiaisonParametre> TServiceCoutHoraire::LiaisonsDeclarees() { return LiaisonsCoutHoraire; }

// The value is checked before the table is touched. There is one row to write, so this method
// opens no transaction of its own, unlike the creation of a reason.
void TServiceCoutHoraire::Creer(double AValeur, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::ModifierCoutHoraire);
  VerifierValeurCout(AValeur);
  TXiCoutHoraire& couts = *BaseXiKS()->XiCoutHoraire();
  TypeCoutHoraire cout;
  couts.InitialiserNouvelArticle(cout);
  cout.Valeur = AValeur;
  // Within the call's transaction: a crash before its commit keeps nothing.
  ANumeroCree = couts.CreerArticle(cout);
}

void TServiceCoutHoraire::Modifier(uint32_t ANumeroCoutHoraire, double AValeur) {
  Exiger(Droit::ModifierCoutHoraire);
  VerifierValeurCout(AValeur);
  TXiCoutHoraire& couts = *BaseXiKS()->XiCoutHoraire();
  // Comes before the read, so that a row that may not be modified is refused before its value is
  // replaced.
  VerifierArticleModifiable(&couts, ANumeroCoutHoraire);
  TypeCoutHoraire cout = couts.Lire(ANumeroCoutHoraire);
  cout.Valeur = AValeur;
  couts.ModifierArticle(ANumeroCoutHoraire, cout);
}

void TServiceCoutHoraire::Supprimer(uint32_t ANumeroCoutHoraire) {
  Exiger(Droit::ModifierCoutHoraire);
  SupprimerSansDroit(ANumeroCoutHoraire);
}

// Needs the right to have been checked by the caller. Unlike for the reasons, there is no search
// here for what uses the cost: that refusal comes from the table.
void TServiceCoutHoraire::SupprimerSansDroit(uint32_t ANumeroCoutHoraire) {
  TXiCoutHoraire& couts = *BaseXiKS()->XiCoutHoraire();
  VerifierArticleSupprimable(&couts, ANumeroCoutHoraire);
  couts.SupprimerArticle(ANumeroCoutHoraire);
}

// Same course as the bulk deletion of reasons: the option, then the right once, then each cost by
// itself.
Ptr<IResultat> TServiceCoutHoraire::SupprimerTableau(std::span<const uint32_t> ATableauCoutsHoraires,
                                                     TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::ModifierCoutHoraire);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiCoutHoraire(), ATableauCoutsHoraires, AOption,
                                  [this](uint32_t ACout) -> Ptr<IResultat> {
                                    SupprimerSansDroit(ACout);
                                    return nullptr;
                                  });
}

// Adds the three makers to the creation table under the names of their classes. These strings are
// the keys for the removal below, so a name must be changed in both functions.
void EnregistrerServicesReferencesHoraire() {
  EnregistrerFabriqueServiceKS("TServiceMotifAnnulation", &FabriquerServiceMotifAnnulation);
  EnregistrerFabriqueServiceKS("TServiceIncompatibiliteMatieres", &FabriquerServiceIncompatibiliteMatieres);
  EnregistrerFabriqueServiceKS("TServiceCoutHoraire", &FabriquerServiceCoutHoraire);
}

// Removes the same three names, in the reverse order of their registration.
void RetirerServicesReferencesHoraire() {
  RetirerFabriqueServiceKS("TServiceCoutHoraire");
  RetirerFabriqueServiceKS("TServiceIncompatibiliteMatieres");
  RetirerFabriqueServiceKS("TServiceMotifAnnulation");
}

// Each class marked KS_CLASSE_DECLAREE in the header has its counterpart here; a new service in
// this file needs both.
KS_CLASSE_DEFINIE(TServiceMotifAnnulation)
KS_CLASSE_DEFINIE(TServiceIncompatibiliteMatieres)
KS_CLASSE_DEFINIE(TServiceCoutHoraire)

}  // namespace ks
