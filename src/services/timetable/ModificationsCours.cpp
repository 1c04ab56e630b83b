// The course service's changes of one administrative property of courses:
// the three weightings, the typology, the site, the memo, the subject, the
// duration, the headcount, the export status, the course grouping and the
// roll-call obligation.
//
// Most take treatment weeks: when they cover only part of a course, the
// course is split first (Fractionner) so that only the part inside them
// changes, and the destination array names the course that carries the
// change; a split that is refused changes the whole course instead. A
// mobile course that is not placed always changes whole.
//
// Every step checks the course modification right and that the course is
// not protected against the caller, and runs in its own nested transaction:
// a refusal leaves the course, its family and the referenced rows as they
// were.
#include <algorithm>
#include <functional>
#include <set>

#include <QString>

#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_RegroupementCours.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using EM = TypeEtatCours;
using OM = TypeOperationUtilisateur;
using FixerCours = std::function<void(TypeCours&)>;

// A course that is neither father nor child answers false to both tests, so code that tests only
// one of them treats a lone course like the other kind.
bool ModifPere(const TypeCours& C) { return C.ParenteCours == TypeParenteCours::CoursPere; }
bool ModifFils(const TypeCours& C) { return C.ParenteCours == TypeParenteCours::CoursFils; }

// AFixer on course ACours alone.
void FixerSurCours(TBaseXiKS& ABaseXi, uint32_t ACours, const FixerCours& AFixer) {
  // The whole record is read, edited as a copy and written back. AFixer must therefore touch only
  // its argument: anything it wrote itself to the same course would be overwritten by this copy.
  TypeCours c = ABaseXi.XiCours()->Lire(ACours);
  AFixer(c);
  ABaseXi.XiCours()->ModifierArticle(ACours, c);
}

// AFixer on course ACours, then, for a child, on its father the same way.
void FixerEnMontant(TBaseXiKS& ABaseXi, uint32_t ACours, const FixerCours& AFixer) {
  // The climb stops at the first course that is not a child. The father gets the value as soon as
  // one child has it, whatever its other children hold.
  FixerSurCours(ABaseXi, ACours, AFixer);
  if (ModifFils(ABaseXi.XiCours()->Lire(ACours)))
    FixerEnMontant(ABaseXi, ABaseXi.Requetes().Cours->GetCoursPere(ACours), AFixer);
}

// The locked-weeks check: a course all of whose potential weeks are locked
// is not changed.
void ExigerSemainesLibres(TBaseXiKS& ABaseXi, const TypeCours& AK) {
  // One unlocked week is enough to pass, and the change then applies to the whole course, locked
  // weeks included. With potential weeks 3 to 5, locking 1 to 5 leaves nothing and refuses, while
  // locking 1 to 4 leaves week 5 and passes. A course with no potential weeks at all is refused
  // too.
  if ((AK.DomainePotentiel - SemainesVerrouillees(ABaseXi)).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
}

// The change AFixer on course ACours (not a father) within the weeks
// AWeeks: the whole course when it is mobile and not placed, or when the
// split is refused; else the part of it inside those weeks. The course
// changed.
uint32_t ModifierDansDomaine(TServiceCours& AService, uint32_t ACours, const TypeDomaine& ASemaines,
                             const std::function<void(uint32_t)>& AFixer) {
  TBaseXiKS& base = *AService.BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  // Callers must hand over a father's children one by one; a father that reaches this point is
  // refused before anything is written.
  if (ModifPere(k)) LeverContexteOperationCours();
  // This comes before the mobile case below, so even a course that would change whole needs at
  // least one week in common with ASemaines.
  if ((base.XiCours()->DomaineDuCours(ACours) * ASemaines).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationImpossible>());
  // No split here: the course has no place to keep for the other weeks, so the value goes on all
  // of it even if ASemaines covers only some of its weeks.
  if (k.CoursMobile && k.Place == base.ParametresTemps()->GetNonPlace()) {
    AFixer(ACours);
    return ACours;
  }
  // The weeks that count are those the course occupies when it is mobile and past the APoser
  // state, and its potential weeks otherwise. A mobile course occupying only week 4, with
  // potential weeks 1 to 10, is refused for treatment weeks 5 and 6 although its potential weeks
  // contain them.
  const TypeDomaine utiles = k.Etat == EM::APoser ? k.DomainePotentiel
                             : k.CoursMobile      ? k.DomaineCours
                                                  : k.DomainePotentiel;
  if ((ASemaines * utiles).EstVide()) LeverResultatOperationCours(Nouveau<TResultatBaseModificationImpossible>());
  uint32_t dans = 0, hors = 0;
  // Only an error handed back as a result leads to the whole course being changed; an exception
  // from the split goes through to the caller. On an error dans is not used, and a null result
  // counts as a successful split.
  const Ptr<IResultat> scission = AService.Fractionner(ACours, ASemaines, ASemaines.NombreSemaines(), dans, hors);
  const uint32_t cible = scission && scission->EstErreur() ? ACours : dans;
  AFixer(cible);
  return cible;
}

// One course of the weighting, typology and site methods: when the value
// differs from course ACours's (AEgal answers whether it already has it),
// or for a father, the course (or each child of a father that is not
// NonEvaluable) takes it within ASemaines through AFixer, written up the
// family; then the family is compacted. The course that carries the change.
uint32_t ModifierValeurCours(TServiceCours& AService, uint32_t ACours, const TypeDomaine& ASemaines,
                             const std::function<bool(const TypeCours&)>& AEgal, const FixerCours& AFixer) {
  // Opened before the right is checked and closed by Terminer at the very end, so an exception
  // from any step in between skips Terminer and undoes the splits and writes already made.
  TTransactionService transaction(AService);
  AService.ExigerModificationCours(ACours);
  TBaseXiKS& base = *AService.BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(ACours);
  uint32_t sortie = ACours;
  // A father is never skipped on its own value: FixerEnMontant writes it when a single child
  // changes, so it can already hold the value while other children do not. For any other course an
  // equal value means no split, no write and no compaction.
  if (ModifPere(k) || !AEgal(k)) {
    const auto fixer = [&](uint32_t ACible) { FixerEnMontant(base, ACible, AFixer); };
    if (!ModifPere(k)) {
      ModifierDansDomaine(AService, ACours, ASemaines, fixer);
    } else if (!k.Compactabilite.Contient(TypeGenreCompactabilite::NonEvaluable)) {
      // ModifierDansDomaine throws when a child shares no week with ASemaines. That exception
      // leaves the loop, so the changes already made to the earlier children are undone with it. A
      // NonEvaluable father skips this loop without an error and is still compacted.
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
        ModifierDansDomaine(AService, fils, ASemaines, fixer);
    }
    // Compaction comes after the last child is written, because it works on the family as the
    // changes leave it, and it decides the course number that is returned.
    sortie = CompacterSiFamille(AService, ACours);
  }
  transaction.Terminer(nullptr);
  return sortie;
}

// The bulk frame of the methods with treatment weeks and a destination
// array (a failed course appended to it).
Ptr<IResultat> ModifierTableauValeur(TServiceCours& AService, TypeOperationUtilisateur AOperation,
                                     std::span<const uint32_t> ACours, const TypeDomaine& ASemaines,
                                     TCardinalDynArray& ADestination, TypeOptionOperationTableau AOption,
                                     const std::function<void()>& AControlerValeur,
                                     const std::function<bool(const TypeCours&)>& AEgal, const FixerCours& AFixer) {
  // The weeks are checked once, ahead of the bulk run, so bad weeks refuse the call before a
  // single course is touched. The value, in contrast, is checked inside the run for each course.
  ControlerSemainesAnnee(ASemaines);
  return AService.ExecuterTableauCours(AOperation, ACours, AOption, &ADestination, true, true, [&](uint32_t ACours) {
    AControlerValeur();
    return ModifierValeurCours(AService, ACours, ASemaines, AEgal, AFixer);
  });
}

}  // namespace

// --- weightings, typology, site ----------------------------------------------------------------

Ptr<IResultat> TServiceCours::ModifierPonderationAvantApportTableau(std::span<const uint32_t> ATableauCours,
                                                                    uint32_t ANumeroPonderation,
                                                                    const TypeDomaine& ADomaineTraitement,
                                                                    TCardinalDynArray& ATableauCoursDest,
                                                                    TypeOptionOperationTableau AOption) {
  // The second weighting follows the first while they are equal.
  return ModifierTableauValeur(
      *this, OM::TO_CoursPonderationAvantApport, ATableauCours, ADomaineTraitement, ATableauCoursDest, AOption,
      [&] { BaseXiKS()->XiPonderation()->ControlerArticleExiste(ANumeroPonderation); },
      [&](const TypeCours& c) { return c.NumeroPonderationAvantApport == ANumeroPonderation; },
      [&](TypeCours& c) {
        // The comparison must come before the first weighting is overwritten, or an equal pair
        // would no longer look equal. With a new value of 5, a pair 3 and 3 becomes 5 and 5, while
        // 3 and 4 becomes 5 and 4. FixerEnMontant applies this to each record on its own, so a
        // father may follow where its child does not.
        if (c.NumeroPonderationApresApport == c.NumeroPonderationAvantApport)
          c.NumeroPonderationApresApport = ANumeroPonderation;
        c.NumeroPonderationAvantApport = ANumeroPonderation;
      });
}

// Changes the second weighting alone. Giving it a value different from the first stops it
// following: 3 and 3 becomes 3 and 6, and a later change of the first to 5 gives 5 and 6. Making
// the two equal again restores the following.
Ptr<IResultat> TServiceCours::ModifierPonderationApresApportTableau(std::span<const uint32_t> ATableauCours,
                                                                    uint32_t ANumeroPonderation,
                                                                    const TypeDomaine& ADomaineTraitement,
                                                                    TCardinalDynArray& ATableauCoursDest,
                                                                    TypeOptionOperationTableau AOption) {
  return ModifierTableauValeur(
      *this, OM::TO_CoursPonderationApresApport, ATableauCours, ADomaineTraitement, ATableauCoursDest, AOption,
      [&] { BaseXiKS()->XiPonderation()->ControlerArticleExiste(ANumeroPonderation); },
      [&](const TypeCours& c) { return c.NumeroPonderationApresApport == ANumeroPonderation; },
      [&](TypeCours& c) { c.NumeroPonderationApresApport = ANumeroPonderation; });
}

// This weighting is tied to neither of the other two: it is compared and written alone, within the
// same split, family and compaction steps.
Ptr<IResultat> TServiceCours::ModifierPonderationT2Tableau(std::span<const uint32_t> ATableauCours,
                                                           uint32_t ANumeroPonderation,
                                                           const TypeDomaine& ADomaineTraitement,
                                                           TCardinalDynArray& ATableauCoursDest,
                                                           TypeOptionOperationTableau AOption) {
  return ModifierTableauValeur(
      *this, OM::TO_CoursPonderationT2, ATableauCours, ADomaineTraitement, ATableauCoursDest, AOption,
      [&] { BaseXiKS()->XiPonderation()->ControlerArticleExiste(ANumeroPonderation); },
      [&](const TypeCours& c) { return c.NumeroPonderationT2 == ANumeroPonderation; },
      [&](TypeCours& c) { c.NumeroPonderationT2 = ANumeroPonderation; });
}

// Only the table that checks the number and the field written differ from the weighting methods;
// the new value still climbs from a changed child to its father.
Ptr<IResultat> TServiceCours::ModifierTypologieTableau(std::span<const uint32_t> ATableauCours,
                                                       uint32_t ANumeroTypologie, const TypeDomaine& ADomaineTraitement,
                                                       TCardinalDynArray& ATableauCoursDest,
                                                       TypeOptionOperationTableau AOption) {
  return ModifierTableauValeur(
      *this, OM::TO_CoursTypologie, ATableauCours, ADomaineTraitement, ATableauCoursDest, AOption,
      [&] { BaseXiKS()->XiTypologieCours()->ControlerArticleExiste(ANumeroTypologie); },
      [&](const TypeCours& c) { return c.NumeroTypologie == ANumeroTypologie; },
      [&](TypeCours& c) { c.NumeroTypologie = ANumeroTypologie; });
}

Ptr<IResultat> TServiceCours::ModifierSiteTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroSite,
                                                  const TypeDomaine& ADomaineTraitement,
                                                  TCardinalDynArray& ATableauCoursDest,
                                                  TypeOptionOperationTableau AOption) {
  // Site 0 takes the course off any site.
  return ModifierTableauValeur(
      *this, OM::TO_CoursSite, ATableauCours, ADomaineTraitement, ATableauCoursDest, AOption,
      [&] { BaseXiKS()->XiSite()->ControlerArticleExiste(ANumeroSite, true); },
      [&](const TypeCours& c) { return c.NumeroSite == ANumeroSite; },
      [&](TypeCours& c) { c.NumeroSite = ANumeroSite; });
}

// --- memo -------------------------------------------------------------------------------------

Ptr<IResultat> TServiceCours::ModifierMemoTableau(std::span<const uint32_t> ATableauCours, const QString& AMemo,
                                                  const TypeDomaine& ADomaineTraitement,
                                                  TCardinalDynArray& ATableauCoursDest,
                                                  TypeOptionOperationTableau AOption) {
  // The memo does not use ModifierTableauValeur because its family rule differs: a changed child
  // does not write its father, and a father is rebuilt from its children rather than given the
  // value directly.
  ControlerSemainesAnnee(ADomaineTraitement);
  return ExecuterTableauCours(OM::TO_CoursMemo, ATableauCours, AOption, &ATableauCoursDest, true, true,
                              [&](uint32_t ACours) {
                                TTransactionService transaction(*this);
                                ExigerModificationCours(ACours);
                                TBaseXiKS& base = *BaseXiKS();
                                const TypeCours k = base.XiCours()->Lire(ACours);
                                uint32_t sortie = ACours;
                                // Writes the one course it is given and nothing above it, unlike
                                // the fixer of the weighting, typology and site methods.
                                const auto fixer = [&](uint32_t c) {
                                  FixerSurCours(base, c, [&](TypeCours& l) { l.Memo = AMemo; });
                                };
                                if (ModifPere(k)) {
                                  // Each child takes it on the weeks, then the father is made
                                  // again from its children.
                                  for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
                                    ModifierDansDomaine(*this, fils, ADomaineTraitement, fixer);
                                  // It has to follow the loop, since the rebuild takes what the
                                  // children now hold, and precede the compaction, whose answer is
                                  // the course number reported.
                                  ReconstruirePere(ACours);
                                  sortie = CompacterSiFamille(*this, ACours);
                                } else if (k.Memo != AMemo) {
                                  // The part that took the memo, not the course asked for, is
                                  // passed on to the compaction, so the number returned follows
                                  // the change even when the split put it on another course. A
                                  // course that already has this memo is returned with nothing
                                  // written.
                                  sortie = ModifierDansDomaine(*this, ACours, ADomaineTraitement, fixer);
                                  sortie = CompacterSiFamille(*this, sortie);
                                }
                                transaction.Terminer(nullptr);
                                return sortie;
                              });
}

// --- subject -------------------------------------------------------------------------------------

namespace {

// The subject of course ACours (not a father) within ASemaines: the whole
// course when it is mobile and not placed; otherwise the course split on
// the weeks the new subject leaves free at its place (none of them among
// its weeks: TResultatBaseModificationHorsDomaine), the part inside them
// taking it (the whole course when the split is refused). The course changed.
uint32_t ModifierMatiereDansDomaine(TServiceCours& AService, uint32_t ACours, uint32_t AMatiere,
                                    const TypeDomaine& ASemaines, const TypeParametresDiagnostic& AParametres) {
  TBaseXiKS& base = *AService.BaseXiKS();
  // The caller has already taken the locked weeks out of ASemaines, so a course whose weeks in the
  // treatment are all locked is refused here.
  if ((base.XiCours()->DomaineDuCours(ACours) * ASemaines).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  const TypeCours k = base.XiCours()->Lire(ACours);
  if (ModifPere(k)) LeverContexteOperationCours();
  // The whole-course case is decided by the state here, not by the place as in
  // ModifierDansDomaine. It comes before the free weeks are computed, so the subject's
  // availability is not consulted for such a course.
  if (k.CoursMobile && (k.Etat == EM::EnEchec || k.Etat == EM::APoser || k.Etat == EM::NonPlacable)) {
    FixerSurCours(base, ACours, [&](TypeCours& c) { c.NumeroMatiere = AMatiere; });
    return ACours;
  }
  const TypeDomaine libres = AService.DomaineLibertePourMatiereDansCours(AMatiere, AParametres, ASemaines, ACours);
  // A course that is not placed, or is not mobile, is measured on its potential weeks; a placed
  // mobile course on the weeks it occupies.
  const TypeDomaine utiles = !EtatPlace(k.Etat) ? k.DomainePotentiel
                             : k.CoursMobile    ? k.DomaineCours
                                                : k.DomainePotentiel;
  if ((libres * utiles).EstVide()) LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  uint32_t dans = 0, hors = 0;
  // The split follows the weeks that are free for the subject, not the treatment weeks as such.
  // For a course on weeks 1 to 10, treated on 1 to 6 with free weeks found as 1 to 4, a split on 4
  // weeks is asked for and weeks 5 and 6 keep the old subject.
  const Ptr<IResultat> scission = AService.Fractionner(ACours, libres, libres.NombreSemaines(), dans, hors);
  const uint32_t cible = scission && scission->EstErreur() ? ACours : dans;
  // Only this course is written. A father is left to the compaction and to the last step of
  // ModifierMatiereTableau, which needs the outcome of all its children first.
  FixerSurCours(base, cible, [&](TypeCours& c) { c.NumeroMatiere = AMatiere; });
  return cible;
}

}  // namespace

Ptr<IResultat> TServiceCours::ModifierMatiereTableau(std::span<const uint32_t> ATableauCours, uint32_t ANumeroMatiere,
                                                     const TypeDomaine& ADomaineTraitement,
                                                     const TypeParametresDiagnostic& AParametres,
                                                     TCardinalDynArray& ATableauCoursDest,
                                                     TypeOptionOperationTableau AOption) {
  ControlerSemainesAnnee(ADomaineTraitement);
  TBaseXiKS& base = *BaseXiKS();
  // The bulk run gets no destination array here. The lambda records failures and resulting courses
  // itself, because the step for fathers below needs to know which courses failed.
  std::set<uint32_t> echecs;
  TCardinalDynArray sorties;
  Ptr<IResultat> resultat =
      ExecuterTableauCours(OM::TO_CoursMatiere, ATableauCours, AOption, nullptr, false, true, [&](uint32_t ACours) {
        // The transaction lives inside the try, so it has been unwound before the catch notes the
        // course. The rethrow lets the bulk run see the failure as well; swallowing it would make
        // the course look changed.
        try {
          TTransactionService transaction(*this);
          ExigerModificationCours(ACours);
          base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
          const TypeCours k = base.XiCours()->Lire(ACours);
          const TypeDomaine d = ADomaineTraitement - SemainesVerrouillees(base);
          uint32_t sortie = ACours;
          if (!ModifPere(k)) {
            sortie =
                CompacterSiFamille(*this, ModifierMatiereDansDomaine(*this, ACours, ANumeroMatiere, d, AParametres));
          } else {
            for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
              ModifierMatiereDansDomaine(*this, fils, ANumeroMatiere, d, AParametres);
            sortie = CompacterSiFamille(*this, ACours);
          }
          transaction.Terminer(nullptr);
          // Noted only after Terminer, so a course whose change was undone does not reach the
          // destination array.
          sorties.push_back(sortie);
          return sortie;
        } catch (...) {
          echecs.insert(ACours);
          throw;
        }
      });
  // Two children of one family can be compacted into the same course, giving for instance 12, 7,
  // 12. unique removes only neighbouring duplicates, hence the sort first; the result is 7, 12,
  // and the order of the call is not kept.
  std::sort(sorties.begin(), sorties.end());
  sorties.erase(std::unique(sorties.begin(), sorties.end()), sorties.end());
  ATableauCoursDest.clear();
  // A course returned early in the run may have been absorbed by the compaction of a later one, so
  // each number is checked again before it is reported.
  for (const uint32_t c : sorties)
    if (base.XiCours()->ArticleExiste(c)) ATableauCoursDest.push_back(c);
  // A father whose children all took the subject takes it too.
  std::set<uint32_t> reussis;
  // Read once the run is over: a course that a compaction removed must not be read in the loop
  // that follows.
  for (const uint32_t c : ATableauCours)
    if (!echecs.count(c) && base.XiCours()->ArticleExiste(c)) reussis.insert(c);
  std::set<uint32_t> peres;
  for (const uint32_t c : reussis) {
    if (!ModifFils(base.XiCours()->Lire(c))) continue;
    const uint32_t pere = base.Requetes().Cours->GetCoursPere(c);
    const TCardinalDynArray fils = base.Requetes().Cours->ListeCoursFils(pere);
    // With children 11, 12 and 13, a call on 11 and 12 alone leaves the father as it is. A child
    // added by a split was not in the call, so it is not in this set either and holds the father
    // back too. Using a set keeps a father found through several children from being treated
    // twice.
    if (std::all_of(fils.begin(), fils.end(), [&](uint32_t f) { return reussis.count(f) != 0; })) peres.insert(pere);
  }
  if (!peres.empty()) {
    const TCardinalDynArray listePeres(peres.begin(), peres.end());
    // This second run comes after the children's transactions are closed and does not alter
    // resultat, which stays that of the first run.
    ModifierMatiereTableauPere(listePeres, ANumeroMatiere, AOption);
  }
  return resultat;
}

// Writes the subject on father records only, without weeks, split or any change to the children. A
// course that is not a father is returned unchanged and without an error, once its right and the
// subject have been checked.
Ptr<IResultat> TServiceCours::ModifierMatiereTableauPere(std::span<const uint32_t> ATableauCours,
                                                         uint32_t ANumeroMatiere, TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(OM::TO_CoursMatiere, ATableauCours, AOption, nullptr, false, true, [&](uint32_t ACours) {
    TBaseXiKS& base = *BaseXiKS();
    ExigerModificationCours(ACours);
    base.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
    const TypeCours k = base.XiCours()->Lire(ACours);
    if (ModifPere(k)) {
      ExigerSemainesLibres(base, k);
      FixerSurCours(base, ACours, [&](TypeCours& c) { c.NumeroMatiere = ANumeroMatiere; });
    }
    return ACours;
  });
}

// --- duration --------------------------------------------------------------------------------

Ptr<IResultat> TServiceCours::ModifierDureeTableau(std::span<const uint32_t> ATableauCours, int32_t ADuree,
                                                   bool AParLeHaut, bool AAutoriseSurIndisp,
                                                   const TypeDomaine& ADomaineTraitement,
                                                   TCardinalDynArray& ATableauCoursDest,
                                                   TypeOptionOperationTableau AOption) {
  ControlerSemainesAnnee(ADomaineTraitement);
  const TypeDomaine& w = ADomaineTraitement;
  return ExecuterTableauCours(
      OM::TO_CoursDuree, ATableauCours, AOption, &ATableauCoursDest, true, true, [&](uint32_t ACours) {
        TTransactionService transaction(*this);
        ExigerModificationCours(ACours);
        TBaseXiKS& base = *BaseXiKS();
        const TypeCours k = base.XiCours()->Lire(ACours);
        const bool pere = ModifPere(k);
        const bool place = EtatPlace(k.Etat);
        // Fathers and placed courses are measured on the weeks they occupy, the others on their
        // potential weeks. The same choice serves the refusal below and the test for a partial
        // change.
        const bool parCours = pere || place;
        // The order matters: a zero or negative duration, or weeks that miss the course, stop the
        // test before VerifierModificationDuree is called. Its answers are compared as ordered
        // levels: those below cDureeCoursBloque let the change go on.
        if (ADuree <= 0 || (!parCours && (k.DomainePotentiel * w).EstVide()) ||
            (parCours && (k.DomaineCours * w).EstVide()) ||
            VerifierModificationDuree(base, ACours, ADuree, w, AAutoriseSurIndisp, AParLeHaut) >= cDureeCoursBloque)
          LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
        // Changing from the top keeps the end where it is and moves the start. At place 20 with
        // duration 4, a new duration of 6 gives a shift of -2, so 18 plus 6 still ends at 24; a
        // new duration of 3 gives +1 and 21 plus 3. Otherwise the start stays and the end moves.
        const int32_t decalage = AParLeHaut ? k.Duree - ADuree : 0;
        const auto fixer = [&](uint32_t ACible) {
          TypeCours c = base.XiCours()->Lire(ACible);
          // A father is not resized through its own record; the branch for a whole father below
          // calls this on its children instead.
          if (ModifPere(c)) LeverContexteOperationCours();
          // Only a placed course has a start to move. Shifting the place of an unplaced one would
          // alter the value that marks it as not placed.
          if (EtatPlace(c.Etat)) c.Place += decalage;
          c.Duree = ADuree;
          base.XiCours()->ModifierArticle(ACible, c);
          MarquerDomaineModifieCours(base, ACible, TypeMarquageDomaine{1, cDomaineVide}, true);
        };
        // A child goes through the split even when the weeks cover it entirely. Other courses do
        // so only if some of their weeks lie outside: for weeks 1 to 10, treatment on 1 to 6
        // leaves 7 to 10 and is partial, while 1 to 12 leaves nothing and is not.
        const bool partiel = ModifFils(k) || (!parCours && !(k.DomainePotentiel - w).EstVide()) ||
                             (parCours && !(k.DomaineCours - w).EstVide());
        if (partiel) {
          if (k.CoursMobile && !place) {
            fixer(ACours);
          } else {
            uint32_t dans = 0, hors = 0;
            const Ptr<IResultat> scission = Fractionner(ACours, w, w.NombreSemaines(), dans, hors);
            fixer(scission && scission->EstErreur() ? ACours : dans);
          }
        } else if (!pere) {
          fixer(ACours);
        } else {
          for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) fixer(fils);
        }
        uint32_t sortie = ACours;
        // The compaction is optional here, unlike in the other methods: an Exception from it is
        // dropped and ACours is returned. Terminer stays outside the try so that the new duration
        // is kept in both cases; an exception of another type still undoes everything.
        try {
          sortie = CompacterSiFamille(*this, ACours);
        } catch (const Exception&) {
          // The change stands; the family stays as it is.
        }
        transaction.Terminer(nullptr);
        return sortie;
      });
}

// --- headcount, export status, grouping, roll call -----------------------------------------------

Ptr<IResultat> TServiceCours::ModifierEffectifTableau(std::span<const uint32_t> ATableauCours, uint32_t AEffectif,
                                                      TypeOptionOperationTableau AOption) {
  // There are no treatment weeks, so nothing is split and the course changes whole, provided it
  // has an unlocked week. That check is made on the course asked for, not on the relatives written
  // with it.
  return ExecuterTableauCours(OM::TO_CoursEffectif, ATableauCours, AOption, nullptr, false, true, [&](uint32_t ACours) {
    ExigerModificationCours(ACours);
    TBaseXiKS& base = *BaseXiKS();
    const TypeCours k = base.XiCours()->Lire(ACours);
    ExigerSemainesLibres(base, k);
    const FixerCours fixer = [&](TypeCours& c) { c.EffectifCours = AEffectif; };
    FixerSurCours(base, ACours, fixer);
    // The value goes down from a father to all its children, but from a child only up to its
    // father. With father 10 and children 11 and 12, setting 24 on course 11 writes 11 and 10, and
    // 12 keeps its own headcount.
    if (ModifPere(k))
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) FixerSurCours(base, fils, fixer);
    else if (ModifFils(k))
      FixerSurCours(base, base.Requetes().Cours->GetCoursPere(ACours), fixer);
    return ACours;
  });
}

Ptr<IResultat> TServiceCours::ModifierStatusExportVelmaraTableau(std::span<const uint32_t> ATableauCours,
                                                                 TypeStatusExportationVelmara AStatus,
                                                                 TypeOptionOperationTableau AOption) {
  // An enum variable can carry a number outside its named values, so the upper bound is tested
  // once for the call, before any course is opened. The test relies on this name being the highest
  // value accepted: one added after it would be refused until the bound is moved.
  if (uint8_t(AStatus) > uint8_t(TypeStatusExportationVelmara::SPN_ExporterSeulementNotation))
    LeverContexteOperationCours();
  return ExecuterTableauCours(OM::TO_CoursStatusExportVelmara, ATableauCours, AOption, nullptr, false, true,
                              [&](uint32_t ACours) {
                                ExigerModificationCours(ACours);
                                TBaseXiKS& base = *BaseXiKS();
                                const TypeCours k = base.XiCours()->Lire(ACours);
                                // A child follows its father: changed through it only.
                                if (ModifFils(k)) return ACours;
                                const FixerCours fixer = [&](TypeCours& c) { c.StatusExportationVelmara = AStatus; };
                                FixerSurCours(base, ACours, fixer);
                                // A child passed in the call has already returned above, unchanged
                                // and without an error. This loop is how children get the status,
                                // which keeps them equal to their father.
                                if (ModifPere(k))
                                  for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
                                    FixerSurCours(base, fils, fixer);
                                return ACours;
                              });
}

Ptr<IResultat> TServiceCours::ModifierRegroupementTableau(std::span<const uint32_t> ATableauCours,
                                                          uint32_t ANumeroRegroupementCours,
                                                          TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(OM::TO_CoursNoGroupe, ATableauCours, AOption, nullptr, false, true, [&](uint32_t ACours) {
    ExigerModificationCours(ACours);
    TBaseXiKS& base = *BaseXiKS();
    // The true admits 0, which means no grouping, as in the site method; this is how a course is
    // taken out of its grouping.
    base.XiRegroupementCours()->ControlerArticleExiste(ANumeroRegroupementCours, true);
    const TypeCours k = base.XiCours()->Lire(ACours);
    // Kept from the record read before the write, because the old number is needed afterwards to
    // offer that grouping for deletion.
    const uint32_t ancien = k.NumeroRegroupement;
    const FixerCours fixer = [&](TypeCours& c) { c.NumeroRegroupement = ANumeroRegroupementCours; };
    // The course, and a father's children, must take the new number before the deletion is tried;
    // otherwise they would still name the old grouping and cause its refusal themselves. When
    // courses 11, 12 and 13 alone share a grouping and all leave it in one call, the first two
    // attempts are refused and the third removes it.
    FixerSurCours(base, ACours, fixer);
    if (ModifPere(k))
      for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) FixerSurCours(base, fils, fixer);
    // The grouping the course left is offered for deletion to the groupings'
    // service, which refuses while another course still names it: a refusal
    // keeps the grouping (its nested transaction rolled back) and the course
    // keeps its new one.
    if (ancien != 0 && ancien != ANumeroRegroupementCours && base.XiRegroupementCours()->ArticleExiste(ancien) &&
        ListeProxies()->ProxyRecense(IServiceRegroupementCours::IID)) {
      const Ptr<IServiceRegroupementCours> regroupements = ListeProxies()->GetService<IServiceRegroupementCours>();
      // Only EResultat, a refusal by the service, is absorbed. Any other exception goes on and
      // fails the course change too.
      try {
        TTransactionService transaction(*this);
        regroupements->Supprimer(ancien);
        transaction.Terminer(nullptr);
      } catch (const EResultat&) {
        // Still used: kept, as the course change asks.
      }
    }
    return ACours;
  });
}

// Works on a single course and reports a refusal by throwing, since it returns nothing. Neither
// father nor children are written. The operation object is held in a variable so that it lasts
// until the method ends.
void TServiceCours::ModifierAppelOblig(uint32_t ANumeroCours, bool AAppelOblig) {
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OM::TO_CoursAppelOblig);
  ExigerModificationCours(ANumeroCours);
  TBaseXiKS& base = *BaseXiKS();
  ExigerSemainesLibres(base, base.XiCours()->Lire(ANumeroCours));
  FixerSurCours(base, ANumeroCours, [&](TypeCours& c) { c.AppelOblig = AAppelOblig; });
  // Reached only when the checks and the write have gone through, so a refused change leaves no
  // entry from here.
  Journaliser(OM::TO_CoursAppelOblig, ANumeroCours);
}

// Each course goes through the single-course method, which opens its own operation and makes its
// own journal entry, so the array gets the same checks as a lone call.
Ptr<IResultat> TServiceCours::ModifierAppelObligTableau(std::span<const uint32_t> ATableauCours, bool AAppelOblig,
                                                        TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(OM::TO_CoursAppelOblig, ATableauCours, AOption, nullptr, false, false,
                              [&](uint32_t ACours) {
                                ModifierAppelOblig(ACours, AAppelOblig);
                                return ACours;
                              });
}

}  // namespace ks
