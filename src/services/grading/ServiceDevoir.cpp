/*
 * Holds two services that work together: one for assessments, with their placement of each class
 * or group in a grading period, and one for pupils' marks. Simple field changes go through
 * Modifier, which runs the chosen checks and then rewrites the row; the bulk forms repeat it for
 * each number. Changes that touch marks, a lower maximum or a deletion, call the marks' service
 * through the proxy list, so its own right and value checks apply too. Operations that write
 * several tables do so in one transaction, where a raised refusal undoes the rows already written.
 */
#include "services/grading/ServiceDevoir.h"

#include <QString>
#include <algorithm>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

// Each macro yields the function, such as ServiceDevoir_RS_LiaisonSansParametre(), that the
// matching DeclarerProxies passes on.
KS_CHAINE_RESSOURCE(ServiceDevoir, LiaisonSansParametre, "Liaison du service des devoirs sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServiceNoteDEleve, LiaisonSansParametre,
                    "Liaison du service des notes d'élèves sans paramètre : %s")

namespace {

void FabriquerServiceDevoir(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceDevoir>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceNoteDEleve(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceNoteDEleve>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Turns a result class into a raised refusal. Being noreturn, it lets callers go on as if the
// condition tested were settled, without an else or a return.
template <class R>
[[noreturn]] void LeverRefusDevoir() {
  Nouveau<R>()->CreerException()->Declencher();
}

// A maximum: a well-formed mark of 0 or more.
bool EstBaremeDevoir(uint16_t AValeur) { return EstNoteBienFormee(AValeur) && (AValeur & 0x8000) == 0; }

// A mark's value: a well-formed mark or one of the six codes (65535 is reserved).
bool EstValeurDeNote(uint16_t AValeur) {
  // The codes are tested as one closed range, so this relies on their values being consecutive
  // from NoteNonRendu to ValeurNoteAucune.
  return EstNoteBienFormee(AValeur) || (AValeur >= NoteNonRendu && AValeur <= ValeurNoteAucune);
}

// The classes, TD groups and options of a grading service, sorted.
TCardinalDynArray PublicsClassesDe(TBaseXiKS& ABase, uint32_t AService) {
  TCardinalDynArray publics;
  for (const uint32_t r : ABase.XiRelationRessourceServiceNotation()->NumerosRessourcesDuService(AService)) {
    const TypeGenreRessource g = ABase.XiRessource()->Genre(r);
    // Other kinds, teachers among them, are left out: two services with the same classes but
    // different teachers give equal lists.
    if (g == TypeGenreRessource::Classe || g == TypeGenreRessource::TD || g == TypeGenreRessource::Option)
      publics.push_back(r);
  }
  // The order matters twice: unique drops only neighbouring duplicates, and ModifierService
  // compares two such lists element by element.
  std::sort(publics.begin(), publics.end());
  publics.erase(std::unique(publics.begin(), publics.end()), publics.end());
  return publics;
}

}  // namespace

// --- assessments ------------------------------------------------------------------------------

void TServiceDevoir::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  // The kind of mark appears under two names, ANumeroGenre and ANumeroGenreNotation, because the
  // methods name that parameter differently; both lead to the same table.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceDevoir::IID, ServiceDevoir_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroService", b.XiServiceNotation()},
                          {"ANumeroGenre", b.XiGenreNotation()},
                          {"ANumeroCree", b.XiDevoir()},
                          {"ATableauDevoirs.Elements", b.XiDevoir()},
                          {"ANumeroDevoir", b.XiDevoir()},
                          {"ANumeroRessource", b.XiRessource()},
                          {"ATableauPeriodeNotation.Elements", b.XiPeriodeNotation()},
                          {"ANumeroPeriodeNotation", b.XiPeriodeNotation()},
                          {"ANumeroGenreNotation", b.XiGenreNotation()},
                      });
  RecenserProxyPlanning(*this, description);
}

void TServiceDevoir::ExigerDroitDevoirs() { Exiger(Droit::GererDevoirNotation); }

// Refuses as soon as one placement lies in a period closed for its class. A group or option has no
// closure of its own here: it is first resolved to the resource it is attached to, and the closure
// of that one counts. An assessment without placements passes.
void TServiceDevoir::VerifierNonCloture(uint32_t ADevoir) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationDevoirRessourcePeriodeNotation& placements = *b.XiRelationDevoirRessourcePeriodeNotation();
  for (const uint32_t n : placements.IdentsParDevoir(ADevoir)) {
    const TypeRelationDevoirRessourcePeriodeNotation& p = placements.Lire(n);
    const uint32_t classe = b.Requetes().Ressources->GetRessourceDeRattachement(p.NumeroRessource);
    if (b.XiRelationRessourcePeriodeNotation()->EstCloturee(p.NumeroPeriodeNotation, classe))
      LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
  }
}

void TServiceDevoir::VerifierNonVerrouille(uint32_t ADevoir) {
  if (BaseXiKS()->XiDevoir()->EstVerrouille(ADevoir)) LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
}

// The common path of the single-field changes. The checks come before the row is read and each
// raises on refusal, so nothing is written then. AChangement edits a full copy of the row, which
// keeps the fields it does not touch.
void TServiceDevoir::Modifier(uint32_t ADevoir, Controles AControles,
                              const std::function<void(TypeDevoir&)>& AChangement) {
  TXiDevoir& devoirs = *BaseXiKS()->XiDevoir();
  if (AControles.Droit) ExigerDroitDevoirs();
  devoirs.ControlerArticleExiste(ADevoir);
  if (AControles.Cloture) VerifierNonCloture(ADevoir);
  if (AControles.Verrou) VerifierNonVerrouille(ADevoir);
  VerifierArticleModifiable(&devoirs, ADevoir);
  TypeDevoir devoir = devoirs.Lire(ADevoir);
  AChangement(devoir);
  devoirs.ModifierArticle(ADevoir, devoir);
}

// The checks run anew for each assessment inside the loop, so one locked assessment is refused on
// its own account. No transaction is asked for around the loop.
Ptr<IResultat> TServiceDevoir::ModifierTableau(std::span<const uint32_t> ADevoirs, TypeOptionOperationTableau AOption,
                                               Controles AControles,
                                               const std::function<void(TypeDevoir&)>& AChangement) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiDevoir(), ADevoirs, AOption, [&](uint32_t ADevoir) -> Ptr<IResultat> {
                                    Modifier(ADevoir, AControles, AChangement);
                                    return {};
                                  });
}

// Creates the assessment, then one placement for each class or group of the service, in the first
// period that is both active for the service and open for the class. Teachers and classes without
// periods get no placement; a class that has periods but no usable one makes the whole creation
// fail.
void TServiceDevoir::CreerSimple(uint32_t ANumeroService, TDateTime ADateDevoir, uint16_t ACoefficient,
                                 bool AVerrouille, bool AFacultatif, bool ABonus, const QString& ACommentaire,
                                 uint16_t ABareme, bool ARamenerSur20, TDateTime ADatePublication,
                                 uint32_t ANumeroGenre, uint32_t& ANumeroCree) {
  // Stays 0 until the transaction has ended, so the caller cannot receive the number of an
  // assessment that was undone.
  ANumeroCree = 0;
  ExigerDroitDevoirs();
  TBaseXiKS& b = *BaseXiKS();
  b.XiServiceNotation()->ControlerArticleExiste(ANumeroService);
  b.XiGenreNotation()->ControlerArticleExiste(ANumeroGenre);
  // Checked before the transaction starts: a malformed or negative maximum is refused with no row
  // to undo.
  if (!EstBaremeDevoir(ABareme)) LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
  TXiDevoir& devoirs = *b.XiDevoir();
  TXiRelationDevoirRessourcePeriodeNotation& placements = *b.XiRelationDevoirRessourcePeriodeNotation();
  TXiRelationRessourcePeriodeNotation& periodesClasses = *b.XiRelationRessourcePeriodeNotation();
  // Needed because the assessment is written before its placements, which need its number. A
  // refusal on the third class, say, must also remove the assessment and the first two placements.
  TTransactionService transaction(*this);
  TypeDevoir devoir;
  devoirs.InitialiserNouvelArticle(devoir);
  devoir.NumeroServiceNotation = ANumeroService;
  devoir.DateDevoir = ADateDevoir;
  devoir.Coefficient = ACoefficient;
  devoir.Verrouille = AVerrouille;
  devoir.Facultatif = AFacultatif;
  devoir.Bonus = ABonus;
  devoir.Commentaire = ACommentaire;
  devoir.Bareme = ABareme;
  devoir.RamenerSur20 = ARamenerSur20;
  devoir.DatePublication = ADatePublication;
  devoir.NumeroGenreNotation = ANumeroGenre;
  const uint32_t cree = devoirs.CreerArticle(devoir);
  TCardinalDynArray publics = b.XiRelationRessourceServiceNotation()->NumerosRessourcesDuService(ANumeroService);
  // Sorted and made unique so that a resource linked to the service more than once gets a single
  // placement.
  std::sort(publics.begin(), publics.end());
  publics.erase(std::unique(publics.begin(), publics.end()), publics.end());
  for (const uint32_t r : publics) {
    if (b.XiRessource()->Genre(r) == TypeGenreRessource::Professeur) continue;
    // Periods and closures are looked up for the class a group is attached to, while the placement
    // written below names the group itself.
    const uint32_t classe = b.Requetes().Ressources->GetRessourceDeRattachement(r);
    TCardinalDynArray periodes = periodesClasses.NumerosPeriodesDeRessource(classe);
    if (periodes.empty()) continue;
    // The choice goes by period number, not by date. With periods 12, 5 and 9, where 5 is closed
    // and the others are active and open, 9 is taken.
    std::sort(periodes.begin(), periodes.end());
    uint32_t retenue = 0;
    for (const uint32_t p : periodes)
      if (b.XiRelationPeriodeNotationServiceNotation()->EstPeriodeActive(p, ANumeroService) &&
          !periodesClasses.EstCloturee(p, classe)) {
        retenue = p;
        break;
      }
    // No open period active for the service: the placement cannot be made.
    if (retenue == 0) LeverRefusDevoir<TResultatBaseCreationImpossible>();
    TypeRelationDevoirRessourcePeriodeNotation placement;
    placements.InitialiserNouvelArticle(placement);
    placement.NumeroDevoir = cree;
    placement.NumeroRessource = r;
    placement.NumeroPeriodeNotation = retenue;
    placements.CreerArticle(placement);
  }
  // Reached once all the placements are written; an exception before this point leaves the
  // transaction unfinished and its writes undone.
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

Ptr<IResultat> TServiceDevoir::ModifierService(std::span<const uint32_t> ATableauDevoirs, uint32_t ANumeroService,
                                               TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiDevoir& devoirs = *b.XiDevoir();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, &devoirs, ATableauDevoirs, AOption,
      [&](uint32_t ADevoir) -> Ptr<IResultat> {
        devoirs.ControlerArticleExiste(ADevoir);
        VerifierNonCloture(ADevoir);
        VerifierNonVerrouille(ADevoir);
        b.XiServiceNotation()->ControlerArticleExiste(ANumeroService);
        // A service that has child services cannot receive an assessment.
        if (!b.XiRelationServicesNotation()->NumerosFils(ANumeroService).empty())
          LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
        VerifierArticleModifiable(&devoirs, ADevoir);
        VerifierArticleModifiable(b.XiServiceNotation(), ANumeroService);
        // The placements are not rewritten by the move, so both services must have the same
        // classes, groups and options. Moving from C1 and C2 to a service with C2 and C1 passes,
        // thanks to the sorting; moving to one with C1 alone is refused.
        if (PublicsClassesDe(b, devoirs.NumeroServiceNotation(ADevoir)) != PublicsClassesDe(b, ANumeroService))
          LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
        TypeDevoir devoir = devoirs.Lire(ADevoir);
        devoir.NumeroServiceNotation = ANumeroService;
        devoirs.ModifierArticle(ADevoir, devoir);
        return {};
      });
}

Ptr<IResultat> TServiceDevoir::ModifierDate(std::span<const uint32_t> ATableauDevoirs, TDateTime ADate,
                                            TypeOptionOperationTableau AOption) {
  // The change captures its parameters by reference, which holds because ModifierTableau runs it
  // before returning and does not store it.
  return ModifierTableau(ATableauDevoirs, AOption, {true, true, true}, [&](TypeDevoir& d) { d.DateDevoir = ADate; });
}

Ptr<IResultat> TServiceDevoir::ModifierDatePublication(std::span<const uint32_t> ATableauDevoirs,
                                                       TDateTime ADatePublication,
                                                       TypeOptionOperationTableau AOption) {
  // Only the right is checked: the publication date can still be changed once a period is closed
  // or the assessment is locked.
  return ModifierTableau(ATableauDevoirs, AOption, {true, false, false},
                         [&](TypeDevoir& d) { d.DatePublication = ADatePublication; });
}

void TServiceDevoir::ModifierDateDevoirEtDatePublication(uint32_t ANumeroDevoir, TDateTime ADateDevoir,
                                                         TDateTime ADatePublication) {
  // Both dates go into one write. Being a single change, a refusal reaches the caller as an
  // exception and not inside a bulk result.
  Modifier(ANumeroDevoir, {true, true, true}, [&](TypeDevoir& d) {
    d.DateDevoir = ADateDevoir;
    d.DatePublication = ADatePublication;
  });
}

Ptr<IResultat> TServiceDevoir::ModifierCoefficient(std::span<const uint32_t> ATableauDevoirs, uint16_t ACoefficient,
                                                   TypeOptionOperationTableau AOption) {
  return ModifierTableau(ATableauDevoirs, AOption, {true, true, true},
                         [&](TypeDevoir& d) { d.Coefficient = ACoefficient; });
}

void TServiceDevoir::ModifierCommentaire(uint32_t ANumeroDevoir, const QString& ACommentaire) {
  Modifier(ANumeroDevoir, {true, true, true}, [&](TypeDevoir& d) { d.Commentaire = ACommentaire; });
}

// Changes the maximum and brings the marks above it down to it. With a maximum lowered from 20 to
// 10, a mark of 15 becomes 10, one of 8 stays, and codes such as a missing paper are left alone.
// Raising the maximum does not rescale marks.
void TServiceDevoir::ModifierBareme(uint32_t ANumeroDevoir, uint16_t ABareme) {
  TBaseXiKS& b = *BaseXiKS();
  TXiDevoir& devoirs = *b.XiDevoir();
  ExigerDroitDevoirs();
  devoirs.ControlerArticleExiste(ANumeroDevoir);
  VerifierNonCloture(ANumeroDevoir);
  VerifierNonVerrouille(ANumeroDevoir);
  if (!EstBaremeDevoir(ABareme)) LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
  // Covers the marks and the assessment together: if one mark cannot be changed, those already
  // lowered regain their value and the old maximum stays.
  TTransactionService transaction(*this);
  VerifierArticleModifiable(&devoirs, ANumeroDevoir);
  TXiNoteDEleve& notes = *b.XiNoteDEleve();
  Ptr<IServiceNoteDEleve> serviceNotes;
  for (const uint32_t n : notes.IdentsParDevoir(ANumeroDevoir)) {
    const uint16_t note = notes.Lire(n).Note;
    if (!EstValeurNote(int16_t(note)) || note <= ABareme) continue;
    // Fetched at the first mark to lower, so a change that lowers none does not involve the marks'
    // service. Otherwise the user also needs the right to manage marks, which ModifierValeur
    // demands.
    if (!serviceNotes) serviceNotes = ListeProxies()->GetService<IServiceNoteDEleve>();
    serviceNotes->ModifierValeur(n, ABareme);
  }
  // Read after the marks: lowering them leaves the assessment as it was.
  TypeDevoir devoir = devoirs.Lire(ANumeroDevoir);
  devoir.Bareme = ABareme;
  devoirs.ModifierArticle(ANumeroDevoir, devoir);
  transaction.Terminer(nullptr);
}

void TServiceDevoir::ModifierRamenerSur20(uint32_t ANumeroDevoir, bool ARamenerSur20) {
  Modifier(ANumeroDevoir, {true, true, true}, [&](TypeDevoir& d) { d.RamenerSur20 = ARamenerSur20; });
}

Ptr<IResultat> TServiceDevoir::ModifierFacultatif(std::span<const uint32_t> ATableauDevoirs, bool AFacultatif,
                                                  bool AEstBonus, TypeOptionOperationTableau AOption) {
  // The two flags are written together, so a caller changing one must pass the current value of
  // the other.
  return ModifierTableau(ATableauDevoirs, AOption, {true, true, true}, [&](TypeDevoir& d) {
    d.Facultatif = AFacultatif;
    d.Bonus = AEstBonus;
  });
}

Ptr<IResultat> TServiceDevoir::ModifierVerrouillage(std::span<const uint32_t> ATableauDevoirs, bool AVerrouiller,
                                                    TypeOptionOperationTableau AOption) {
  // The lock check is left out, since with it a locked assessment could not be unlocked. The
  // closure check stays: in a closed period the lock can no longer be changed either way.
  return ModifierTableau(ATableauDevoirs, AOption, {true, true, false},
                         [&](TypeDevoir& d) { d.Verrouille = AVerrouiller; });
}

// Replaces the periods of one resource for this assessment; the placements of its other resources
// are untouched. An empty list removes them all and adds none.
void TServiceDevoir::ModifierPeriode(uint32_t ANumeroDevoir, uint32_t ANumeroRessource,
                                     std::span<const uint32_t> ATableauPeriodeNotation) {
  TBaseXiKS& b = *BaseXiKS();
  ExigerDroitDevoirs();
  b.XiDevoir()->ControlerArticleExiste(ANumeroDevoir);
  VerifierNonVerrouille(ANumeroDevoir);
  VerifierArticleModifiable(b.XiDevoir(), ANumeroDevoir);
  b.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  // A teacher has no placement, as in CreerSimple: the call returns quietly and changes nothing.
  if (b.XiRessource()->Genre(ANumeroRessource) == TypeGenreRessource::Professeur) return;
  // One transaction: a refused period leaves the placements as they were.
  TTransactionService transaction(*this);
  // Taken as a separate list before the loop, because EnleverPeriode deletes the very rows it was
  // read from.
  const TCardinalDynArray actuelles =
      b.XiRelationDevoirRessourcePeriodeNotation()->NumerosPeriodesDuDevoirPourRessource(ANumeroRessource,
                                                                                         ANumeroDevoir);
  for (const uint32_t p : actuelles) EnleverPeriode(ANumeroDevoir, ANumeroRessource, p);
  // Added after the removals, so a period present both before and after is removed and made again,
  // not created beside its old row.
  for (const uint32_t p : ATableauPeriodeNotation) AjouterPeriode(ANumeroDevoir, ANumeroRessource, p);
  transaction.Terminer(nullptr);
}

void TServiceDevoir::AjouterPeriode(uint32_t ANumeroDevoir, uint32_t ANumeroRessource,
                                    uint32_t ANumeroPeriodeNotation) {
  TBaseXiKS& b = *BaseXiKS();
  ExigerDroitDevoirs();
  b.XiDevoir()->ControlerArticleExiste(ANumeroDevoir);
  VerifierNonVerrouille(ANumeroDevoir);
  b.XiRessource()->ControlerArticleExiste(ANumeroRessource);
  // The period must be one of those of the class the resource is attached to; 0 is refused
  // outright. So a group attached to a class with periods 3 and 4 can be placed in 3 but not in 7.
  const uint32_t classe = b.Requetes().Ressources->GetRessourceDeRattachement(ANumeroRessource);
  const TCardinalDynArray periodes = b.XiRelationRessourcePeriodeNotation()->NumerosPeriodesDeRessource(classe);
  if (ANumeroPeriodeNotation == 0 ||
      std::find(periodes.begin(), periodes.end(), ANumeroPeriodeNotation) == periodes.end())
    LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
  // The right to modify is asked of the assessment, although the row written belongs to the
  // placements' table.
  VerifierArticleModifiable(b.XiDevoir(), ANumeroDevoir);
  TXiRelationDevoirRessourcePeriodeNotation& placements = *b.XiRelationDevoirRessourcePeriodeNotation();
  TypeRelationDevoirRessourcePeriodeNotation placement;
  placements.InitialiserNouvelArticle(placement);
  placement.NumeroDevoir = ANumeroDevoir;
  placement.NumeroRessource = ANumeroRessource;
  placement.NumeroPeriodeNotation = ANumeroPeriodeNotation;
  placements.CreerArticle(placement);
}

void TServiceDevoir::EnleverPeriode(uint32_t ANumeroDevoir, uint32_t ANumeroRessource,
                                    uint32_t ANumeroPeriodeNotation) {
  TBaseXiKS& b = *BaseXiKS();
  ExigerDroitDevoirs();
  b.XiDevoir()->ControlerArticleExiste(ANumeroDevoir);
  VerifierNonVerrouille(ANumeroDevoir);
  VerifierArticleModifiable(b.XiDevoir(), ANumeroDevoir);
  TXiRelationDevoirRessourcePeriodeNotation& placements = *b.XiRelationDevoirRessourcePeriodeNotation();
  // The placement is found by its three keys together. Its existence is checked before the
  // deletion, so a combination that has no row does not reach SupprimerArticle.
  const uint32_t n =
      placements.NumeroParDevoirRessourceEtPeriode(ANumeroDevoir, ANumeroRessource, ANumeroPeriodeNotation);
  placements.ControlerArticleExiste(n);
  VerifierArticleSupprimable(&placements, n);
  placements.SupprimerArticle(n);
}

void TServiceDevoir::ModifierParametrage(uint32_t ANumeroDevoir, TDateTime ADateDevoir, uint16_t ACoefficient,
                                         bool AVerrouille, bool AFacultatif, bool ABonus, const QString& ACommentaire,
                                         uint16_t ABareme, bool ARamenerSur20, TDateTime ADatePublication,
                                         uint32_t ANumeroGenre) {
  TBaseXiKS& b = *BaseXiKS();
  TXiDevoir& devoirs = *b.XiDevoir();
  ExigerDroitDevoirs();
  devoirs.ControlerArticleExiste(ANumeroDevoir);
  if (AVerrouille && devoirs.EstVerrouille(ANumeroDevoir))
    LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
  VerifierArticleModifiable(&devoirs, ANumeroDevoir);
  // The kind is checked before the maximum's change: a refusal writes nothing.
  b.XiGenreNotation()->ControlerArticleExiste(ANumeroGenre);
  // Goes through the full change of maximum, which also checks the closure and lowers the marks
  // above ABareme.
  ModifierBareme(ANumeroDevoir, ABareme);
  // Read after that call on purpose: Bareme is not set again below, so a copy read earlier would
  // write the old maximum back over the new one.
  TypeDevoir devoir = devoirs.Lire(ANumeroDevoir);
  devoir.DateDevoir = ADateDevoir;
  devoir.Coefficient = ACoefficient;
  devoir.Verrouille = AVerrouille;
  devoir.Facultatif = AFacultatif;
  devoir.Bonus = ABonus;
  devoir.Commentaire = ACommentaire;
  devoir.RamenerSur20 = ARamenerSur20;
  devoir.DatePublication = ADatePublication;
  devoir.NumeroGenreNotation = ANumeroGenre;
  devoirs.ModifierArticle(ANumeroDevoir, devoir);
}

Ptr<IResultat> TServiceDevoir::ModifierGenreNotation(std::span<const uint32_t> ATableauDevoirs,
                                                     uint32_t ANumeroGenreNotation,
                                                     TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiDevoir& devoirs = *b.XiDevoir();
  // Unlike the other bulk changes of assessments here, this one asks for a transaction around the
  // loop under OOT_AnnulerSiErreur: one refused assessment gives all of them their former kind
  // back.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification,
                                  &devoirs, ATableauDevoirs, AOption, [&](uint32_t ADevoir) -> Ptr<IResultat> {
                                    devoirs.ControlerArticleExiste(ADevoir);
                                    VerifierNonCloture(ADevoir);
                                    VerifierNonVerrouille(ADevoir);
                                    VerifierArticleModifiable(&devoirs, ADevoir);
                                    VerifierArticleModifiable(b.XiGenreNotation(), ANumeroGenreNotation);
                                    TypeDevoir devoir = devoirs.Lire(ADevoir);
                                    devoir.NumeroGenreNotation = ANumeroGenreNotation;
                                    devoirs.ModifierArticle(ADevoir, devoir);
                                    return {};
                                  });
}

// Deletes the assessment with its marks and placements. AAvecVerifCloture governs two checks, the
// closure and the lock: with false, a locked assessment is deleted as well.
void TServiceDevoir::Supprimer(uint32_t ANumeroDevoir, bool AAvecVerifCloture) {
  TBaseXiKS& b = *BaseXiKS();
  TXiDevoir& devoirs = *b.XiDevoir();
  ExigerDroitDevoirs();
  devoirs.ControlerArticleExiste(ANumeroDevoir);
  if (AAvecVerifCloture) {
    VerifierNonCloture(ANumeroDevoir);
    if (devoirs.EstVerrouille(ANumeroDevoir)) LeverRefusDevoir<TResultatBaseSuppressionElementImpossible>();
  }
  VerifierArticleSupprimable(&devoirs, ANumeroDevoir);
  // The dependent rows go first and the assessment last, so no mark or placement is left pointing
  // to a deleted number; the transaction brings them back if a later step is refused.
  TTransactionService transaction(*this);
  const TCardinalDynArray notes = b.XiNoteDEleve()->IdentsParDevoir(ANumeroDevoir);
  if (!notes.empty()) {
    // Marks are deleted by their own service, which asks for the right to manage marks. An
    // assessment without marks needs the assessments' right alone.
    Ptr<IServiceNoteDEleve> serviceNotes = ListeProxies()->GetService<IServiceNoteDEleve>();
    for (const uint32_t n : notes) serviceNotes->Supprimer(n);
  }
  TXiRelationDevoirRessourcePeriodeNotation& placements = *b.XiRelationDevoirRessourcePeriodeNotation();
  // Placements have no service of their own in this code path and are deleted straight from their
  // table.
  for (const uint32_t n : placements.IdentsParDevoir(ANumeroDevoir)) placements.SupprimerArticle(n);
  devoirs.SupprimerArticle(ANumeroDevoir);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceDevoir::SupprimerTableau(std::span<const uint32_t> ATableauDevoirs,
                                                TypeOptionOperationTableau AOption) {
  // Each assessment is deleted in the transaction Supprimer opens for it, with none asked for
  // around the loop. The bulk form always passes true, so closed or locked assessments are
  // refused.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiDevoir(), ATableauDevoirs, AOption,
                                  [&](uint32_t ADevoir) -> Ptr<IResultat> {
                                    Supprimer(ADevoir, true);
                                    return {};
                                  });
}

// --- marks ------------------------------------------------------------------------------------

void TServiceNoteDEleve::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  // ANumeroCree and ANumeroNoteDEleve both number marks: the first is the number Creer gives back,
  // the second the one the other methods receive.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceNoteDEleve::IID, ServiceNoteDEleve_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroEleve", b.XiEleve()},
                          {"ANumeroDevoir", b.XiDevoir()},
                          {"ANumeroCree", b.XiNoteDEleve()},
                          {"ANumeroNoteDEleve", b.XiNoteDEleve()},
                      });
  RecenserProxyPlanning(*this, description);
}

namespace {

// The refusal of a value that is no mark's, or of a mark above AMaximum.
void VerifierValeurDeNote(uint16_t ANote, uint16_t AMaximum) {
  // The form is tested first, so a value that is neither a mark nor a code is refused without
  // being compared with the maximum.
  if (!EstValeurDeNote(ANote) || NoteAuDessusDuMaximum(ANote, AMaximum))
    LeverRefusDevoir<TResultatBaseModificationElementImpossible>();
}

}  // namespace

// Writes one mark for a pupil and an assessment. Both must exist before the value is judged,
// because the maximum it is checked against is read from the assessment's row. ANumeroCree stays 0
// on any refusal.
void TServiceNoteDEleve::Creer(uint16_t ANote, uint32_t ANumeroEleve, uint32_t ANumeroDevoir,
                               uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  Exiger(Droit::GererNotesNotation);
  TBaseXiKS& b = *BaseXiKS();
  b.XiEleve()->ControlerArticleExiste(ANumeroEleve);
  b.XiDevoir()->ControlerArticleExiste(ANumeroDevoir);
  VerifierValeurDeNote(ANote, b.XiDevoir()->Bareme(ANumeroDevoir));
  TXiNoteDEleve& notes = *b.XiNoteDEleve();
  TypeNoteDEleve note;
  notes.InitialiserNouvelArticle(note);
  note.Note = ANote;
  note.NumeroEleve = ANumeroEleve;
  note.NumeroDevoir = ANumeroDevoir;
  ANumeroCree = notes.CreerArticle(note);
}

void TServiceNoteDEleve::ModifierValeur(uint32_t ANumeroNoteDEleve, uint16_t ANote) {
  Exiger(Droit::GererNotesNotation);
  TBaseXiKS& b = *BaseXiKS();
  TXiNoteDEleve& notes = *b.XiNoteDEleve();
  VerifierArticleModifiable(&notes, ANumeroNoteDEleve);
  TypeNoteDEleve note = notes.Lire(ANumeroNoteDEleve);
  // The assessment comes from the mark's own row, so the caller cannot name a wrong one. When
  // called from ModifierBareme the old maximum is still stored: lowering 15 to 10 is checked
  // against 20 and passes.
  VerifierValeurDeNote(ANote, b.XiDevoir()->Bareme(note.NumeroDevoir));
  note.Note = ANote;
  notes.ModifierArticle(ANumeroNoteDEleve, note);
}

// Deletes the one row. TServiceDevoir::Supprimer calls this for each mark inside its transaction,
// so a refusal here stops the deletion of the assessment too.
void TServiceNoteDEleve::Supprimer(uint32_t ANumeroNoteDEleve) {
  Exiger(Droit::GererNotesNotation);
  TXiNoteDEleve& notes = *BaseXiKS()->XiNoteDEleve();
  VerifierArticleSupprimable(&notes, ANumeroNoteDEleve);
  notes.SupprimerArticle(ANumeroNoteDEleve);
}

// One call registers both services, since the assessments' service looks up the marks' service at
// run time. The names are the keys that the removal below must repeat.
void EnregistrerServicesDevoir() {
  EnregistrerFabriqueServiceKS("TServiceDevoir", &FabriquerServiceDevoir);
  EnregistrerFabriqueServiceKS("TServiceNoteDEleve", &FabriquerServiceNoteDEleve);
}

// Removes the makers in the reverse order of their registration.
void RetirerServicesDevoir() {
  RetirerFabriqueServiceKS("TServiceNoteDEleve");
  RetirerFabriqueServiceKS("TServiceDevoir");
}

KS_CLASSE_DEFINIE(TServiceDevoir)
KS_CLASSE_DEFINIE(TServiceNoteDEleve)

}  // namespace ks
