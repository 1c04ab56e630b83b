// The students' memberships of classes, TD groups and options over periods
// (the operations of TServiceEleve that ServiceEleve.h lists after the record's).
#include <algorithm>
#include <vector>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "services/people/ServiceEleve.h"

namespace ks {

namespace {

using O = TypeOptionOperationTableau;

// Null until DefinirCompatibiliteEmploisDuTempsEleves sets it, and shared by every TServiceEleve
// of the process. VerifierLiensSelonEleves reads it, and raises if it has two resources to compare
// while no function is set.
TCompatibiliteEmploisDuTempsEleves GCompatibilite = nullptr;

// R decides which failure the caller sees: a result of that type is made, turned into its
// exception and thrown. Callers write no return after it, so the checks that use it depend on
// Declencher never coming back.
template <class R>
[[noreturn]] void LeverAppartenance() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The year as the memberships read it: 52 weeks from the grid's first date.
constexpr int32_t cJoursAnnee = 52 * 7;

// 0 is the earliest entry and the latest exit.
bool EntreeAvant(TDateTime A, TDateTime B) { return A == 0 ? B != 0 : (B != 0 && double(A) < double(B)); }

}  // namespace

// The last call wins, and passing null brings back the state in which a needed comparison raises.
void DefinirCompatibiliteEmploisDuTempsEleves(TCompatibiliteEmploisDuTempsEleves ACompatibilite) {
  GCompatibilite = ACompatibilite;
}

// --- checks ---------------------------------------------------------------------------------------

void TServiceEleve::ExigerDroitRessource(uint32_t ARessource) {
  // The right hangs on the resource's kind alone: TD groups and options share one, classes have
  // another, and the other kinds ask for none here. A caller that has checked a resource once can
  // therefore skip the check for each of its links.
  switch (BaseXiKS()->XiRessource()->Genre(ARessource)) {
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option: Exiger(Droit::ModifierTD); break;
    case TypeGenreRessource::Classe: Exiger(Droit::ModifierDiplome); break;
    default: break;
  }
}

bool TServiceEleve::DateDansAnnee(TDateTime ADate) {
  // 0 is an open bound, not a day, so it is accepted before the grid is even looked for.
  if (ADate == 0) return true;
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  // Without a grid there is no year to compare with, so every date other than 0 is refused.
  if (!temps) return false;
  const double premiere = temps->PremiereDate();
  // Both ends are included, hence the - 1: with a first date of 1000 the accepted days run from
  // 1000 to 1363, which is 364 days.
  return double(ADate) >= premiere && double(ADate) <= premiere + cJoursAnnee - 1;
}

// Tells whether the student can be in ARessource from ADebut to AFin beside the other resources
// held over that period. It only reads, and the caller chooses which exception a false answer
// becomes. ALeurExclue is a resource to ignore, such as the origin of a transfer that the student
// is about to leave; 0 is passed when there is none.
bool TServiceEleve::VerifierLiensSelonEleves(uint32_t AEleve, uint32_t ARessource, uint32_t ALeurExclue,
                                             TDateTime ADebut, TDateTime AFin) {
  TBaseXiKS* base = BaseXiKS();
  TXiRessource* ressources = base->XiRessource();
  const TypeGenreRessource genre = ressources->Genre(ARessource);
  // Options are never compared, neither as the resource joined here nor as the other one in the
  // loop below.
  if (genre != TypeGenreRessource::Classe && genre != TypeGenreRessource::TD) return true;
  const TRequetesRessources& requetes = *base->Requetes().Ressources;
  const uint32_t rattachement = requetes.GetRessourceDeRattachement(ARessource);
  // The cast gives null when the parameters are missing or of another type; resources of other
  // classes are then not compared.
  auto* configuration = dynamic_cast<IParametresConfiguration*>(base->Parametres(TypeParametresKS::pkConfiguration));
  const bool autresClasses = configuration && configuration->GetLienSelonElevesAutresClasses();
  for (const uint32_t autre : base->XiRelationRessourceEleve()->RessourcesDeEleveSurPeriode(AEleve, ADebut, AFin)) {
    if (autre == ARessource || autre == ALeurExclue) continue;
    const TypeGenreRessource genreAutre = ressources->Genre(autre);
    if (genreAutre == TypeGenreRessource::Option) continue;
    bool lie;
    // Under the same attachment, a pair is compared only if the attachment's row exists and has
    // LiensSelonEleves set, and neither side is a class. A student's class is thus never held
    // against that class's own TD groups. Under different attachments, the configuration alone
    // decides.
    if (requetes.GetRessourceDeRattachement(autre) == rattachement)
      lie = ressources->ArticleExiste(rattachement) && bool(ressources->Lire(rattachement).LiensSelonEleves) &&
            genre != TypeGenreRessource::Classe && genreAutre != TypeGenreRessource::Classe;
    else
      lie = autresClasses;
    if (!lie) continue;
    // Tested only once a pair really has to be compared, so a student with no such pair can be
    // placed although no function is set. Answering true here would let the pair through
    // unchecked.
    if (!GCompatibilite) LeverAppartenance<TResultatBaseContexteIncorrect>();
    // The first incompatible resource settles the answer.
    if (!GCompatibilite(*base, ARessource, autre, AFin, ADebut, false)) return false;
  }
  return true;
}

// --- clean-ups ----------------------------------------------------------------------------------

void TServiceEleve::SupprimerAppreciationsInutiles(uint32_t AEleve) {
  // An appreciation is kept as long as the student is in at least one resource of its service
  // during the weeks of its period. The memberships are read as they stand, so this has to run
  // after they were changed: before the change, the old membership would still justify the
  // appreciation.
  TBaseXiKS* base = BaseXiKS();
  TXiAppreciation* appreciations = base->XiAppreciation();
  TXiRelationPeriodeNotationServiceNotation* periodesServices = base->XiRelationPeriodeNotationServiceNotation();
  TXiRelationRessourceServiceNotation* ressourcesServices = base->XiRelationRessourceServiceNotation();
  const TRequetesNotation& notation = *base->Requetes().Notation;
  const TRequetesEleves& eleves = *base->Requetes().Eleves;
  // The numbers are gathered first and the rows deleted after the loop, so no row disappears while
  // the references read from the tables are in use. The two clean-ups below work the same way.
  std::vector<uint32_t> inutiles;
  for (const uint32_t a : appreciations->IdentsParEleve(AEleve)) {
    const uint32_t relation = appreciations->Lire(a).NumeroRelationPeriodeNotationServiceNotation;
    // An appreciation whose period and service row is missing cannot be judged, so it stays.
    if (!periodesServices->ArticleExiste(relation)) continue;
    const TypeRelationPeriodeNotationServiceNotation& ps = periodesServices->Lire(relation);
    bool utile = false;
    for (const uint32_t r : ressourcesServices->NumerosRessourcesDuService(ps.NumeroServiceNotation)) {
      // The period's dates are asked for each resource, as they can differ from one to another,
      // then turned into the weeks on which presence is tested.
      const TypeDomaine semaines =
          eleves.DomaineDePresence(notation.GetDateDebutPeriodePourRessource(r, ps.NumeroPeriodeNotation),
                                   notation.GetDateFinPeriodePourRessource(r, ps.NumeroPeriodeNotation));
      // The single = is meant: it stores the answer and leaves the loop at the first resource that
      // justifies the appreciation. If no resource does, or the service has none, utile stays
      // false and the row goes.
      if ((utile = eleves.EleveDansRessourceSurDomaine(AEleve, r, semaines))) break;
    }
    if (!utile) inutiles.push_back(a);
  }
  for (const uint32_t a : inutiles) appreciations->SupprimerArticle(a);
}

void TServiceEleve::SupprimerRelationsPeriodeInutiles(uint32_t AEleve) {
  // The same presence test as for the appreciations, but simpler: each row names its own resource,
  // so there is one period and one membership to look at instead of all the resources of a
  // service.
  TBaseXiKS* base = BaseXiKS();
  TXiRelationEleveRessourcePeriodeNotation* lignes = base->XiRelationEleveRessourcePeriodeNotation();
  const TRequetesNotation& notation = *base->Requetes().Notation;
  const TRequetesEleves& eleves = *base->Requetes().Eleves;
  std::vector<uint32_t> inutiles;
  for (const uint32_t l : lignes->IdentsParEleve(AEleve)) {
    const TypeRelationEleveRessourcePeriodeNotation& ligne = lignes->Lire(l);
    const TypeDomaine semaines = eleves.DomaineDePresence(
        notation.GetDateDebutPeriodePourRessource(ligne.NumeroRessource, ligne.NumeroPeriodeNotation),
        notation.GetDateFinPeriodePourRessource(ligne.NumeroRessource, ligne.NumeroPeriodeNotation));
    if (!eleves.EleveDansRessourceSurDomaine(AEleve, ligne.NumeroRessource, semaines)) inutiles.push_back(l);
  }
  for (const uint32_t l : inutiles) lignes->SupprimerArticle(l);
}

void TServiceEleve::SupprimerNotesInutiles(uint32_t AEleve) {
  // A mark goes when the student is no longer concerned by its assignment. Unlike the two
  // clean-ups above, this one is optional in the membership changes: it runs there only when the
  // caller passed AAvecSuppressionNote.
  TBaseXiKS* base = BaseXiKS();
  TXiNoteDEleve* notes = base->XiNoteDEleve();
  const TRequetesNotation& notation = *base->Requetes().Notation;
  std::vector<uint32_t> inutiles;
  for (const uint32_t n : notes->IdentsParEleve(AEleve))
    if (!notation.EleveConcerneParDevoir(AEleve, notes->Lire(n).NumeroDevoir)) inutiles.push_back(n);
  for (const uint32_t n : inutiles) notes->SupprimerArticle(n);
}

// Removes the links between parts of different classes that no common student supports any more,
// once AEleve's membership of ARessource has changed. Like the clean-ups, it must come after the
// change it reacts to.
void TServiceEleve::VerifierLiensPartie(uint32_t AEleve, uint32_t ARessource) {
  TBaseXiKS* base = BaseXiKS();
  TXiLiensPartie* liens = base->XiLiensPartie();
  const TCardinalDynArray candidats = liens->IdentsLiensDeRessource(ARessource);
  // Most of the work is avoided for a resource without links, and the resource service is then not
  // needed at all.
  if (candidats.empty()) return;
  const TRequetesLiensPartie& requetes = *base->Requetes().LiensPartie;
  const TRequetesEleves& eleves = *base->Requetes().Eleves;
  // The resource pairs are copied out, because SupprimerLien works on the table that the lien
  // references point into.
  std::vector<std::pair<uint32_t, uint32_t>> aRetirer;
  for (const uint32_t l : candidats) {
    const TypeLiensPartie& lien = liens->Lire(l);
    if (requetes.LienEntreClassesDifferentes(l) &&
        !eleves.IlExisteUnEleveEnCommun(lien.NumeroRessource1, lien.NumeroRessource2, AEleve))
      aRetirer.emplace_back(lien.NumeroRessource1, lien.NumeroRessource2);
  }
  if (aRetirer.empty()) return;
  const Ptr<IServiceRessource> service = ListeProxies() ? ListeProxies()->GetService<IServiceRessource>() : nullptr;
  // The links are removed through the resource service, not by deleting rows here. Without a proxy
  // list or that service the whole change fails, rather than leaving links that should have gone.
  if (!service) LeverAppartenance<TResultatBaseContexteIncorrect>();
  for (const auto& [r1, r2] : aRetirer) service->SupprimerLien(r1, r2);
}

void TServiceEleve::NettoyerApresChangement(uint32_t AEleve, bool AAvecSuppressionNote) {
  // NettoyerApresChangement is for a membership that was shortened or has ended. It leaves out the
  // links between parts, so a caller that can affect them calls VerifierLiensPartie itself.
  SupprimerAppreciationsInutiles(AEleve);
  SupprimerRelationsPeriodeInutiles(AEleve);
  if (AAvecSuppressionNote) SupprimerNotesInutiles(AEleve);
}

// --- insertion ----------------------------------------------------------------------------------

void TServiceEleve::InsererDansLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource, TDateTime ADateEntree,
                                           uint32_t& ANumeroCree) {
  // Stays 0 when the call succeeds by extending an existing link: a caller must not take 0 for a
  // failure, as failures are raised.
  ANumeroCree = 0;
  TBaseXiKS* base = BaseXiKS();
  base->XiRessource()->ControlerArticleExiste(ANumeroRessource);
  FEleves->ControlerArticleExiste(ANumeroEleve);
  ExigerDroitRessource(ANumeroRessource);
  TXiRelationRessourceEleve* liens = base->XiRelationRessourceEleve();
  // Three refusals share one exception: a date outside the year, an incompatible timetable from
  // the entry date onwards, and a link that already covers that date. The last one lets the code
  // below assume that ADateEntree falls in a gap between the student's links to this resource.
  if (!DateDansAnnee(ADateEntree) || !VerifierLiensSelonEleves(ANumeroEleve, ANumeroRessource, 0, ADateEntree, 0) ||
      liens->NumeroParEleveRessourceEtDate(ANumeroEleve, ANumeroRessource, ADateEntree) != 0)
    LeverAppartenance<TResultatBaseCreationImpossible>();
  TTransactionService transaction(*this);
  // Looks for a link that covers the day before the entry, that is, one the new membership would
  // directly follow.
  const uint32_t precedent =
      liens->NumeroParEleveRessourceEtDate(ANumeroEleve, ANumeroRessource, double(ADateEntree) - 1);
  const uint32_t suivant = liens->NumeroSuivantParEleveRessourceEtDate(ANumeroEleve, ANumeroRessource, ADateEntree);
  // The new membership has no end of its own, so it is joined to its neighbours. With links 10 to
  // 49 and 80 to 120, an entry on 50 leaves one link, 10 to 120. Without the second link, the
  // first becomes 10 to 0, open-ended.
  if (precedent != 0) {
    TypeRelationRessourceEleve p = liens->Lire(precedent);
    p.DateSortie = suivant != 0 ? liens->Lire(suivant).DateSortie : TDateTime(0);
    // Deleted only after its exit date was copied into p, and before the earlier link is stretched
    // over the same days.
    if (suivant != 0) liens->SupprimerArticle(suivant);
    liens->ModifierArticle(precedent, p);
  } else if (suivant != 0) {
    TypeRelationRessourceEleve n = liens->Lire(suivant);
    // With only a later link, that link is pulled back to the new entry: 80 to 120 with an entry
    // on 50 becomes 50 to 120.
    n.DateEntree = ADateEntree;
    liens->ModifierArticle(suivant, n);
  } else {
    TypeRelationRessourceEleve lien;
    liens->InitialiserNouvelArticle(lien);
    // The kind is stored in the link as well as in the resource, so both must agree whenever a
    // link is written.
    lien.GenreRessource = base->XiRessource()->Genre(ANumeroRessource);
    lien.NumeroRessource = ANumeroRessource;
    lien.NumeroEleve = ANumeroEleve;
    lien.DateEntree = ADateEntree;
    lien.DateSortie = 0;
    ANumeroCree = liens->CreerArticle(lien);
  }
  transaction.Terminer(nullptr);
}

// No transaction surrounds the loop: each student is inserted in the one that
// InsererDansLaRessource opens, so a refused student does not by itself undo the earlier ones. The
// numbers created are dropped.
Ptr<IResultat> TServiceEleve::InsererTableauDansLaRessource(std::span<const uint32_t> ATableauEleves,
                                                            uint32_t ANumeroRessource, TDateTime ADateEntree,
                                                            TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation, FEleves,
                                  ATableauEleves, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    uint32_t cree = 0;
                                    InsererDansLaRessource(n, ANumeroRessource, ADateEntree, cree);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceEleve::InsererTableauDansTableauRessource(std::span<const uint32_t> ATableauEleves,
                                                                 std::span<const uint32_t> ATableauRessources,
                                                                 TDateTime ADateEntree,
                                                                 TypeOptionOperationTableau AOption) {
  // A resource whose insertion raised is recorded in error with its
  // exception, not dropped: a failure is never answered as nothing.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Creation,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t r) -> Ptr<IResultat> {
                                    // The inner loop handles the students of one resource under
                                    // the same option. Its result is passed up only when it holds
                                    // an error; otherwise the resource counts as done.
                                    Ptr<IResultat> resultat =
                                        InsererTableauDansLaRessource(ATableauEleves, r, ADateEntree, AOption);
                                    return resultat && resultat->EstErreur() ? resultat : nullptr;
                                  });
}

// --- dates ----------------------------------------------------------------------------------------

void TServiceEleve::ModifierDateEntreeDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate,
                                                       bool AAvecSuppressionNote) {
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  TypeRelationRessourceEleve lien;
  liens->LireArticle(ANumeroRelationRessourceEleve, lien);
  ExigerDroitRessource(lien.NumeroRessource);
  if (!DateDansAnnee(ADate)) LeverAppartenance<TResultatBaseModificationImpossible>();
  // Kept to tell at the end whether the membership became shorter.
  const TDateTime ancienne = lien.DateEntree;
  // An entry on the exit day itself is allowed and gives a membership of one day. An exit of 0 is
  // open and sets no limit.
  if (lien.DateSortie != 0 && double(ADate) > double(lien.DateSortie))
    LeverAppartenance<TResultatBaseModificationImpossible>();
  std::vector<uint32_t> fusionnes;
  for (const uint32_t o : liens->IdentsParEleveEtRessource(lien.NumeroEleve, lien.NumeroRessource)) {
    if (o == ANumeroRelationRessourceEleve) continue;
    const TypeRelationRessourceEleve& autre = liens->Lire(o);
    // If the other link ends on 100, a new entry on 101 follows it directly and the two are
    // joined, an entry on 100 or earlier overlaps and is refused if this link reaches the other's
    // start, and an entry on 102 leaves a gap, so both links stay.
    if (ADate != 0 && autre.DateSortie != 0 && double(ADate) == double(autre.DateSortie) + 1) {
      lien.DateEntree = autre.DateEntree;
      fusionnes.push_back(o);
    } else if ((autre.DateSortie == 0 || double(ADate) < double(autre.DateSortie) + 1) &&
               (lien.DateSortie == 0 || double(lien.DateSortie) >= double(autre.DateEntree))) {
      LeverAppartenance<TResultatBaseModificationImpossible>();
    }
  }
  TTransactionService transaction(*this);
  // The absorbed link goes before this one is stretched over its days. The right was checked above
  // for the same resource, hence the last argument false.
  for (const uint32_t o : fusionnes) SupprimerRelationRessourceEleve(o, AAvecSuppressionNote, false);
  // After a merge, DateEntree already holds the absorbed link's start, which ADate must not
  // overwrite.
  if (fusionnes.empty()) lien.DateEntree = ADate;
  // Checked on the final dates, after any merge, because they can cover more days than the caller
  // asked for.
  if (!VerifierLiensSelonEleves(lien.NumeroEleve, lien.NumeroRessource, 0, lien.DateEntree, lien.DateSortie))
    LeverAppartenance<TResultatBaseModificationImpossible>();
  liens->ModifierArticle(ANumeroRelationRessourceEleve, lien);
  VerifierLiensPartie(lien.NumeroEleve, lien.NumeroRessource);
  // Only a later entry takes days away. An old entry of 0 needs no special case here, since as a
  // number it is already below any real date.
  if (double(ADate) > double(ancienne)) NettoyerApresChangement(lien.NumeroEleve, AAvecSuppressionNote);
  transaction.Terminer(nullptr);
}

// The mirror of the entry date's change: here a link that starts the day after the new exit is
// absorbed, and its exit date is taken over.
void TServiceEleve::ModifierDateSortieDansLaPromoEleve(uint32_t ANumeroRelationRessourceEleve, TDateTime ADate,
                                                       bool AAvecSuppressionNote) {
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  TypeRelationRessourceEleve lien;
  liens->LireArticle(ANumeroRelationRessourceEleve, lien);
  ExigerDroitRessource(lien.NumeroRessource);
  if (!DateDansAnnee(ADate)) LeverAppartenance<TResultatBaseModificationImpossible>();
  const TDateTime ancienne = lien.DateSortie;
  // 0 means no exit and is accepted whatever the entry; as a plain number it would look earlier
  // than the entry and be refused.
  if (ADate != 0 && double(ADate) < double(lien.DateEntree)) LeverAppartenance<TResultatBaseModificationImpossible>();
  std::vector<uint32_t> fusionnes;
  for (const uint32_t o : liens->IdentsParEleveEtRessource(lien.NumeroEleve, lien.NumeroRessource)) {
    if (o == ANumeroRelationRessourceEleve) continue;
    const TypeRelationRessourceEleve& autre = liens->Lire(o);
    // With another link starting on 101, an exit on 100 joins the two, while an exit on 99 leaves
    // a gap. An open exit never joins: it is refused below if the other link ends after this one
    // starts.
    if (ADate != 0 && double(ADate) == double(autre.DateEntree) - 1) {
      lien.DateSortie = autre.DateSortie;
      fusionnes.push_back(o);
    } else if ((ADate == 0 || double(ADate) > double(autre.DateEntree) - 1) &&
               (autre.DateSortie == 0 || double(autre.DateSortie) > double(lien.DateEntree))) {
      LeverAppartenance<TResultatBaseModificationImpossible>();
    }
  }
  TTransactionService transaction(*this);
  for (const uint32_t o : fusionnes) SupprimerRelationRessourceEleve(o, AAvecSuppressionNote, false);
  if (fusionnes.empty()) lien.DateSortie = ADate;
  if (!VerifierLiensSelonEleves(lien.NumeroEleve, lien.NumeroRessource, 0, lien.DateEntree, lien.DateSortie))
    LeverAppartenance<TResultatBaseModificationImpossible>();
  liens->ModifierArticle(ANumeroRelationRessourceEleve, lien);
  VerifierLiensPartie(lien.NumeroEleve, lien.NumeroRessource);
  // An exit of 0 is the latest one, so plain comparison is not enough. Going from 0 to 150
  // shortens the membership and cleans up, as does going from 200 to 150; going from 150 to 0
  // lengthens it and does not.
  if (ADate != 0 && (ancienne == 0 || double(ancienne) > double(ADate)))
    NettoyerApresChangement(lien.NumeroEleve, AAvecSuppressionNote);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceEleve::ModifierDateEntreeDansTableauPromoEleve(
    std::span<const uint32_t> ATableauRelRessourcesEleves, TDateTime ADate, bool AAvecSuppressionNote,
    TypeOptionOperationTableau AOption) {
  // Tested before the loop, so a date outside the year refuses the whole call at once instead of
  // being recorded as the same error for each link.
  if (!DateDansAnnee(ADate)) LeverAppartenance<TResultatBaseModificationImpossible>();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRelationRessourceEleve(), ATableauRelRessourcesEleves, AOption,
                                  [&](uint32_t l) -> Ptr<IResultat> {
                                    ModifierDateEntreeDansLaPromoEleve(l, ADate, AAvecSuppressionNote);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceEleve::ModifierDateSortieDansTableauPromoEleve(
    std::span<const uint32_t> ATableauRelRessourcesEleves, TDateTime ADate, bool AAvecSuppressionNote,
    TypeOptionOperationTableau AOption) {
  // As for the entry dates, a bad date ends the call before any link is touched.
  if (!DateDansAnnee(ADate)) LeverAppartenance<TResultatBaseModificationImpossible>();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRelationRessourceEleve(), ATableauRelRessourcesEleves, AOption,
                                  [&](uint32_t l) -> Ptr<IResultat> {
                                    ModifierDateSortieDansLaPromoEleve(l, ADate, AAvecSuppressionNote);
                                    return nullptr;
                                  });
}

// Fits the memberships of the whole base to a period: links that ended before it are deleted, and
// bounds that stick out of it are opened. With a period of 100 to 200, a link of 50 to 99 goes,
// one of 90 to 250 becomes 0 to 0, and one of 120 to 180 is left alone.
void TServiceEleve::SupprimerPromotionsAffecteesHorsDate(const TDateTime& ADateDebut, const TDateTime& ADateFin) {
  // A period ending before it starts would clear every exit date: refused first.
  if (ADateDebut != 0 && ADateFin != 0 && double(ADateFin) < double(ADateDebut))
    LeverAppartenance<TResultatBaseContexteIncorrect>();
  TBaseXiKS* base = BaseXiKS();
  TXiRelationRessourceEleve* liens = base->XiRelationRessourceEleve();
  TXiRessource* ressources = base->XiRessource();
  // Every link's right first: a refusal ends the whole operation before anything changes.
  const TCardinalDynArray tous = liens->GetNumerosArticles();
  // The right depends on the kind, so a check on the first link met in each of the three slots
  // replaces one per link.
  bool vu[3] = {false, false, false};
  for (const uint32_t l : tous) {
    const TypeGenreRessource genre = ressources->Genre(liens->Lire(l).NumeroRessource);
    const int i = genre == TypeGenreRessource::Classe ? 0 : (genre == TypeGenreRessource::TD ? 1 : 2);
    if (vu[i]) continue;
    vu[i] = true;
    ExigerDroitRessource(liens->Lire(l).NumeroRessource);
  }
  TTransactionService transaction(*this);
  // The links that ended before the start go in one batch after the loop,
  // then the clean-ups once per student (and per student and resource for
  // the links between parts), over the memberships as the call leaves them.
  std::vector<uint32_t> finis;
  std::vector<std::pair<uint32_t, uint32_t>> quittes;  // student, resource
  for (const uint32_t l : tous) {
    const TypeRelationRessourceEleve& actuel = liens->Lire(l);
    // The test on 0 matters: an open exit would otherwise compare as earlier than any start, and
    // current memberships would be deleted.
    if (actuel.DateSortie != 0 && double(actuel.DateSortie) < double(ADateDebut)) {
      finis.push_back(l);
      quittes.emplace_back(actuel.NumeroEleve, actuel.NumeroRessource);
      continue;
    }
    // A bound outside the period becomes 0, an open one, and is not cut to the period's own date.
    const bool entreeAvant = actuel.DateEntree != 0 && double(actuel.DateEntree) < double(ADateDebut);
    const bool sortieApres = actuel.DateSortie != 0 && double(actuel.DateSortie) > double(ADateFin);
    // Links already within the period are not rewritten.
    if (!entreeAvant && !sortieApres) continue;
    TypeRelationRessourceEleve lien = actuel;
    if (entreeAvant) lien.DateEntree = 0;
    if (sortieApres) lien.DateSortie = 0;
    liens->ModifierArticle(l, lien);
  }
  if (!finis.empty()) {
    liens->SupprimerArticles(finis);
    // Sorting serves twice: std::unique drops only neighbouring duplicates, and the loop below
    // notices a new student by comparing with the previous pair.
    std::sort(quittes.begin(), quittes.end());
    quittes.erase(std::unique(quittes.begin(), quittes.end()), quittes.end());
    uint32_t precedent = 0;
    for (const auto& [eleve, ressource] : quittes) {
      // Marks are deleted here without the caller having a say, unlike in the operations that take
      // AAvecSuppressionNote.
      if (eleve != precedent) NettoyerApresChangement(eleve, true);
      precedent = eleve;
      VerifierLiensPartie(eleve, ressource);
    }
  }
  transaction.Terminer(nullptr);
}

// --- leaving, joining, moving -------------------------------------------------------------------

void TServiceEleve::SortirALaDate(uint32_t AEleve, uint32_t ARessource, bool AAvecSuppressionNote, TDateTime ADate) {
  ExigerDroitRessource(ARessource);
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  const uint32_t l = liens->NumeroParEleveRessourceEtDate(AEleve, ARessource, ADate);
  // No link covers the date: the caller gets an exception, not a silent success.
  // ModifierPromotionsTableau filters its resources with this in mind.
  if (l == 0) throw EExceptionArticleInexistant(liens, 0);
  TTransactionService transaction(*this);
  TypeRelationRessourceEleve lien = liens->Lire(l);
  // With an entry on 100, leaving on 101 gives an exit on 100, a one-day membership. Leaving on
  // 100 would put the exit on 99, before the entry, so the link is deleted instead.
  if (double(ADate) - 1 >= double(lien.DateEntree)) {
    lien.DateSortie = double(ADate) - 1;
    liens->ModifierArticle(l, lien);
    NettoyerApresChangement(AEleve, AAvecSuppressionNote);
  } else {
    SupprimerRelationRessourceEleve(l, AAvecSuppressionNote, false);
  }
  transaction.Terminer(nullptr);
}

// Replaces all the student's links to the resource with a single one, open at both ends.
void TServiceEleve::AffecterSurAnnee(uint32_t AEleve, uint32_t ARessource, bool AAvecSuppressionNote) {
  ExigerDroitRessource(ARessource);
  TTransactionService transaction(*this);
  // The old links must go first, since InsererDansLaRessource would refuse a date that is already
  // covered or would join the new link to a neighbour.
  if (!BaseXiKS()->XiRelationRessourceEleve()->IdentsParEleveEtRessource(AEleve, ARessource).empty()) {
    const Ptr<IResultat> r = RetirerRelationsDeLaRessource(AEleve, ARessource, O::OOT_AnnulerSiErreur, true,
                                                           AAvecSuppressionNote);
    // The bulk removal reports errors in its result instead of throwing. Raising here keeps the
    // insertion from running on top of a partial removal, and Terminer from being reached.
    if (r && r->EstErreur()) r->CreerException()->Declencher();
  }
  uint32_t cree = 0;
  InsererDansLaRessource(AEleve, ARessource, 0, cree);
  transaction.Terminer(nullptr);
}

// Applies to each student, in this order, the removals over the year, the exits at the date, the
// additions over the year and the entries at the date. Leaving comes before joining because
// InsererDansLaRessource compares timetables with the resources still held: for a move on 100, the
// old group then ends on 99 and is no longer in the period that is checked.
Ptr<IResultat> TServiceEleve::ModifierPromotionsTableau(std::span<const uint32_t> ATableauEleves,
                                                        TDateTime ADateChangement,
                                                        std::span<const uint32_t> ATabPromosAAjouterSurAnnee,
                                                        std::span<const uint32_t> ATabPromosASupprimerSurAnnee,
                                                        std::span<const uint32_t> ATabPromosEntree,
                                                        std::span<const uint32_t> ATabPromosSortie,
                                                        bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) {
  if (!DateDansAnnee(ADateChangement)) LeverAppartenance<TResultatBaseModificationImpossible>();
  TXiRessource* ressources = BaseXiKS()->XiRessource();
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  // Wraps one step into a loop over resources under the caller's option, so that the steps below
  // only supply what to do with one resource.
  const auto parRessource = [&](std::span<const uint32_t> ARessources, auto&& AEtape) {
    return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                    ressources, ARessources, AOption, [&](uint32_t r) -> Ptr<IResultat> {
                                      AEtape(r);
                                      return nullptr;
                                    });
  };
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FEleves, ATableauEleves, AOption,
      [&](uint32_t e) -> Ptr<IResultat> {
        Exiger(Droit::ModifierEleve);
        FEleves->ControlerArticleExiste(e);
        Ptr<IResultat> resultat;
        const auto garder = [&](Ptr<IResultat> r) {
          if (r) resultat = std::move(r);
        };
        if (!ATabPromosASupprimerSurAnnee.empty()) {
          // An array of one, to reuse the removal that works on several students.
          const uint32_t seul[] = {e};
          resultat = RetirerTableauDuTableauRessources(seul, ATabPromosASupprimerSurAnnee, AAvecSuppressionNote, AOption);
        }
        if (!ATabPromosSortie.empty()) {
          std::vector<uint32_t> avecLien;
          // Resources the student has no link to are left out, as SortirALaDate would raise for
          // them. One that has links but none covering the date still raises.
          for (const uint32_t r : ATabPromosSortie)
            if (!liens->IdentsParEleveEtRessource(e, r).empty()) avecLien.push_back(r);
          garder(parRessource(avecLien, [&](uint32_t r) { SortirALaDate(e, r, AAvecSuppressionNote, ADateChangement); }));
        }
        if (!ATabPromosAAjouterSurAnnee.empty())
          garder(parRessource(ATabPromosAAjouterSurAnnee,
                              [&](uint32_t r) { AffecterSurAnnee(e, r, AAvecSuppressionNote); }));
        if (!ATabPromosEntree.empty())
          garder(parRessource(ATabPromosEntree, [&](uint32_t r) {
            uint32_t cree = 0;
            InsererDansLaRessource(e, r, ADateChangement, cree);
          }));
        if (resultat && resultat->EstErreur()) LeverAppartenance<TResultatBaseModificationImpossible>();
        return nullptr;
      });
}

// Turns the student's links to the origin into links to the destination, keeping their dates, and
// merges them with the destination links already there. The first loop absorbs what each moved
// link meets, and the second joins destination links that still overlap.
void TServiceEleve::TransfererVersLaRessource(uint32_t AEleve, uint32_t AOrigine, uint32_t ADestination) {
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  const TypeGenreRessource genreDestination = BaseXiKS()->XiRessource()->Genre(ADestination);
  TTransactionService transaction(*this);
  for (const uint32_t l : liens->IdentsParEleveEtRessource(AEleve, AOrigine)) {
    TypeRelationRessourceEleve lien = liens->Lire(l);
    // The origin is excluded from the comparison: the student still holds it at this point but is
    // leaving it, so it must not block the transfer.
    if (!VerifierLiensSelonEleves(AEleve, ADestination, AOrigine, lien.DateEntree, lien.DateSortie))
      LeverAppartenance<TResultatBaseCreationImpossible>();
    for (const uint32_t d :
         liens->IdentsParEleveRessourceSurPeriode(AEleve, ADestination, lien.DateEntree, lien.DateSortie)) {
      // A copy and not a reference, because the row is deleted at the end of this turn.
      const TypeRelationRessourceEleve absorbe = liens->Lire(d);
      // The moved link widens to cover what it absorbs. A link of 20 to 60 that meets one of 0 to
      // 80 becomes 0 to 80: the entry 0 counts as the earliest, and the exit is the larger of 60
      // and 80.
      if (EntreeAvant(absorbe.DateEntree, lien.DateEntree)) lien.DateEntree = absorbe.DateEntree;
      // An exit of 0 is already the latest and stays; an absorbed link without an exit makes the
      // result open too.
      if (lien.DateSortie != 0)
        lien.DateSortie = absorbe.DateSortie == 0 ? TDateTime(0)
                                                  : TDateTime(std::max(double(lien.DateSortie), double(absorbe.DateSortie)));
      liens->SupprimerArticle(d);
    }
    lien.NumeroRessource = ADestination;
    // The link takes the destination's kind: the links of a kind are found by it.
    lien.GenreRessource = genreDestination;
    liens->ModifierArticle(l, lien);
  }
  for (const uint32_t l : liens->IdentsParEleveEtRessource(AEleve, ADestination)) {
    // The list was read before the loop, and an earlier turn may have deleted this link as the
    // next one of another.
    if (!liens->ArticleExiste(l)) continue;
    TypeRelationRessourceEleve e = liens->Lire(l);
    const uint32_t f = liens->NumeroSuivantParEleveRessourceEtDate(AEleve, ADestination, e.DateEntree);
    // Nothing follows this link, or the search gave the link itself, which must not be merged with
    // itself and then deleted.
    if (f == 0 || f == l) continue;
    const TypeRelationRessourceEleve suivant = liens->Lire(f);
    // Links of 10 to 60 and 50 to 90 overlap and become one of 10 to 90. With a first exit on 40
    // they would stay apart.
    const bool chevauche = e.DateSortie == 0 || double(e.DateSortie) >= double(suivant.DateEntree);
    const bool apres = suivant.DateSortie != 0 && double(e.DateEntree) >= double(suivant.DateSortie);
    if (!chevauche || apres) continue;
    e.DateSortie = suivant.DateSortie;
    liens->ModifierArticle(l, e);
    liens->SupprimerArticle(f);
  }
  // Only the origin has lost the student, so only its links between parts may have lost their last
  // common student.
  VerifierLiensPartie(AEleve, AOrigine);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceEleve::TransfererTableauVersLaRessource(std::span<const uint32_t> ATableauEleves,
                                                               uint32_t ANumeroRessourceOrigine,
                                                               uint32_t ANumeroRessourceDest,
                                                               TypeOptionOperationTableau AOption) {
  // Asked once for the whole call, so a refusal is raised directly and not recorded per student.
  Exiger(Droit::ModifierEleve);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FEleves,
                                  ATableauEleves, AOption, [&](uint32_t e) -> Ptr<IResultat> {
                                    TransfererVersLaRessource(e, ANumeroRessourceOrigine, ANumeroRessourceDest);
                                    return nullptr;
                                  });
}

// --- removal --------------------------------------------------------------------------------------

void TServiceEleve::SupprimerRelationRessourceEleve(uint32_t ALien, bool AAvecSuppressionNote, bool AAvecDroits) {
  // The one place where a single link is removed together with what depended on it; the other
  // removals end up here. AAvecDroits is false when the caller has already checked the resource's
  // right.
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  TypeRelationRessourceEleve lien;
  // The row is copied before its deletion, as the clean-ups below still need its student and
  // resource.
  liens->LireArticle(ALien, lien);
  if (AAvecDroits) ExigerDroitRessource(lien.NumeroRessource);
  TTransactionService transaction(*this);
  liens->SupprimerArticle(ALien);
  // The clean-ups after the deletion: what the removed membership alone held goes with it.
  SupprimerAppreciationsInutiles(lien.NumeroEleve);
  SupprimerRelationsPeriodeInutiles(lien.NumeroEleve);
  VerifierLiensPartie(lien.NumeroEleve, lien.NumeroRessource);
  if (AAvecSuppressionNote) SupprimerNotesInutiles(lien.NumeroEleve);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceEleve::RetirerRelationsDeLaRessource(uint32_t AEleve, uint32_t ARessource,
                                                            TypeOptionOperationTableau AOption, bool AAvecDroits,
                                                            bool AAvecSuppressionNote) {
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  BaseXiKS()->XiRessource()->ControlerArticleExiste(ARessource);
  // Checked once here, since all the links concern the same resource; the removals in the loop
  // then skip it.
  if (AAvecDroits) ExigerDroitRessource(ARessource);
  // The list is taken before the loop, which deletes from the same table. With no link it is empty
  // and nothing is removed.
  const TCardinalDynArray siens = liens->IdentsParEleveEtRessource(AEleve, ARessource);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, liens,
                                  siens, AOption, [&](uint32_t l) -> Ptr<IResultat> {
                                    SupprimerRelationRessourceEleve(l, AAvecSuppressionNote, false);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceEleve::RetirerDeLaRessource(uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                                   bool AAvecSuppressionNote, TypeOptionOperationTableau AOption) {
  // Always with the right checked. The two signatures order the option and the marks flag
  // differently.
  return RetirerRelationsDeLaRessource(ANumeroEleve, ANumeroRessource, AOption, true, AAvecSuppressionNote);
}

Ptr<IResultat> TServiceEleve::RetirerTableauDeLaRessource(std::span<const uint32_t> ATableauEleves,
                                                          uint32_t ANumeroRessource, bool AAvecSuppressionNote,
                                                          TypeOptionOperationTableau AOption) {
  // The student's own result is handed back as it is, so the errors of single links remain
  // reachable through the student's entry.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FEleves,
                                  ATableauEleves, AOption, [&](uint32_t e) -> Ptr<IResultat> {
                                    return RetirerDeLaRessource(e, ANumeroRessource, AAvecSuppressionNote, AOption);
                                  });
}

Ptr<IResultat> TServiceEleve::RetirerTableauDuTableauRessources(std::span<const uint32_t> ATableauEleves,
                                                                std::span<const uint32_t> ATableauRessources,
                                                                bool AAvecSuppressionNote,
                                                                TypeOptionOperationTableau AOption) {
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  // Always in a transaction of its own, ended with the bulk result: an error
  // takes back every removal of the call, whatever the option.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Toujours, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t r) -> Ptr<IResultat> {
                                    // Only the students who have a link to this resource are
                                    // passed on, and a resource that none of them has is passed
                                    // over without error.
                                    std::vector<uint32_t> membres;
                                    for (const uint32_t e : ATableauEleves)
                                      if (!liens->IdentsParEleveEtRessource(e, r).empty()) membres.push_back(e);
                                    if (membres.empty()) return nullptr;
                                    return RetirerTableauDeLaRessource(membres, r, AAvecSuppressionNote, AOption);
                                  });
}

Ptr<IResultat> TServiceEleve::SupprimerTableauRelationsRessourceEleve(
    std::span<const uint32_t> ATableauRelationsRessourceEleve, bool AAvecSuppressionNote,
    TypeOptionOperationTableau AOption) {
  // The links come from the caller and can belong to different resources, so the right is checked
  // for each one, hence the last argument true.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiRelationRessourceEleve(), ATableauRelationsRessourceEleve, AOption,
                                  [&](uint32_t l) -> Ptr<IResultat> {
                                    SupprimerRelationRessourceEleve(l, AAvecSuppressionNote, true);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceEleve::SupprimerToutesLesPromosDesEtudiantsTableau(std::span<const uint32_t> ATableauEleves,
                                                                          bool AAvecSuppressionNote,
                                                                          TypeOptionOperationTableau AOption) {
  TXiRelationRessourceEleve* liens = BaseXiKS()->XiRelationRessourceEleve();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FEleves,
                                  ATableauEleves, AOption, [&](uint32_t e) -> Ptr<IResultat> {
                                    FEleves->ControlerArticleExiste(e);
                                    // A student some of whose links stayed is in error, not a success.
                                    const Ptr<IResultat> r = SupprimerTableauRelationsRessourceEleve(
                                        liens->IdentsParEleve(e), AAvecSuppressionNote, AOption);
                                    // The removal applies the rights link by link, so a student
                                    // may keep the links of one kind and lose the others.
                                    return r && r->EstErreur() ? r : nullptr;
                                  });
}

// Takes every student out of a resource, deleting the marks that no longer apply. For a class, the
// same students also leave its TD groups and options.
void TServiceEleve::ViderRessource(uint32_t ARessource) {
  ExigerDroitRessource(ARessource);
  TBaseXiKS* base = BaseXiKS();
  TTransactionService transaction(*this);
  // Read before the removal: afterwards the class has no students left, and the loop over its
  // parts would have nobody to take out.
  const TCardinalDynArray eleves = base->XiRelationRessourceEleve()->NumerosElevesDeRessource(ARessource);
  const Ptr<IResultat> r = RetirerTableauDeLaRessource(eleves, ARessource, true, O::OOT_AnnulerSiErreur);
  // A failure on the resource itself stops everything before the parts are touched.
  if (r && r->EstErreur()) r->CreerException()->Declencher();
  if (base->XiRessource()->Genre(ARessource) == TypeGenreRessource::Classe)
    for (const uint32_t partie : base->Requetes().Classes->ListeTDEtOptionsDeClasse(ARessource))
      RetirerTableauDeLaRessource(eleves, partie, true, O::OOT_ContinuerSiErreur);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceEleve::SupprimerTousDesRessourcesTableau(std::span<const uint32_t> ATableauRessources,
                                                                TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiRessource(), ATableauRessources, AOption,
                                  [&](uint32_t r) -> Ptr<IResultat> {
                                    // Each resource is emptied in the transaction that
                                    // ViderRessource opens, with the right checked for that
                                    // resource.
                                    ViderRessource(r);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceEleve::SupprimerToutesLesNotesInutilesDesEtudiantsTableau(
    std::span<const uint32_t> ATableauEleves, TypeOptionOperationTableau AOption) {
  // Marks are deleted here: the marks' right, as every deletion of marks.
  Exiger(Droit::GererNotesNotation);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FEleves,
                                  ATableauEleves, AOption, [&](uint32_t e) -> Ptr<IResultat> {
                                    // Checked first, so that an unknown number is reported as an
                                    // error rather than passing for a student without marks to
                                    // delete.
                                    FEleves->ControlerArticleExiste(e);
                                    SupprimerNotesInutiles(e);
                                    return nullptr;
                                  });
}

}  // namespace ks
