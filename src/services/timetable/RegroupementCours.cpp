// Grouping courses under a father: a new father over simple courses (its
// compactability telling how far they differ), or simple courses attached
// to the father a set of courses shares (the smallest made a father when
// they share none), with the map of what each course became once the
// family is compacted; and the break rule of courses in bulk.
//
// Rights: each grouped course needs the course modification right and
// must not be protected against the caller.
//
// What survives a crash: each grouping runs in one nested transaction of
// the base, committed at its end and rolled back when anything raises.
#include <map>
#include <set>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/OperationsCours.h"
#include "services/timetable/ServiceCours.h"
#include "services/timetable/VerificationCours.h"

namespace ks {

namespace {

using OG = TypeOperationUtilisateur;
using PG = TypeParenteCours;
using EG = TypeEtatCours;
using FG = TypeGenreFractionnement;
using CG = TypeGenreCompactabilite;

// ACumulable counts only when AVariable is true: (false, true) gives NonFractionnable, (true,
// true) Superposable and (true, false) SansSuperposition.
FG Fractionnement(bool AVariable, bool ACumulable) {
  return !AVariable ? FG::NonFractionnable : ACumulable ? FG::Superposable : FG::SansSuperposition;
}

// Marked noreturn so the code after a refusal can count on the condition it tested. The fusion
// path raises this result, while creating a new father raises the incorrect context instead.
[[noreturn]] void LeverModificationImpossible() {
  LeverResultatOperationCours(Nouveau<TResultatBaseModificationImpossible>());
}

}  // namespace

// Works in two passes. The first reads the courses and gathers the father's record, its resources
// and the compactability flags without writing anything; the second writes the father, turns the
// courses into children and compacts the family. ANumeroCree is assigned after the commit, so it
// keeps the caller's value when a refusal raises.
void TServiceCours::RegrouperCoursSimpleDansCoursPere(std::span<const uint32_t> ATableauCours, bool AEstVariable,
                                                      bool AEstMobile, bool AEstCumulable, uint32_t& ANumeroCree) {
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OG::TO_CoursCreation);
  if (ATableauCours.empty()) LeverContexteOperationCours();
  TTransactionService transaction(*this);
  TBaseXiKS& base = *BaseXiKS();
  TypeCours n;
  // The initialised record serves only to learn the default site. It is then blanked, so that the
  // unions and sums below start from an empty record, and the site is put back before the father
  // is created.
  base.XiCours()->InitialiserNouvelArticle(n);
  const uint32_t siteParDefaut = n.NumeroSite;
  n = TypeCours();
  TypeEnsembleCompactabilite drapeaux;
  // The father's state starts at Impose and can only go down: a Pose course lowers it to Pose, and
  // a course in any state other than these two sets APoser for good. Impose, Pose, Impose gives
  // Pose; one more course in APoser gives APoser.
  n.Etat = EG::Impose;
  n.NombreSemaines = 0;
  std::map<uint32_t, TypeDomaine> ressources;
  int32_t placeReference = 0;
  EG etatReference = EG::APoser;
  TXiRelationCours& relations = *base.XiRelationCours();
  for (std::size_t i = 0; i < ATableauCours.size(); ++i) {
    const uint32_t numero = ATableauCours[i];
    const TypeCours c = base.XiCours()->Lire(numero);
    if (c.ParenteCours != PG::CoursSimple) LeverContexteOperationCours();
    ExigerModificationCours(numero);
    // The first course is the reference: the father takes its duration, subject, weightings,
    // typology and memo even when later courses differ, and the differences survive only as flags.
    if (i == 0) {
      n.Duree = c.Duree;
      n.NumeroMatiere = c.NumeroMatiere;
      n.NumeroPonderationAvantApport = c.NumeroPonderationAvantApport;
      n.NumeroPonderationApresApport = c.NumeroPonderationApresApport;
      n.NumeroPonderationT2 = c.NumeroPonderationT2;
      n.NumeroTypologie = c.NumeroTypologie;
      n.Memo = c.Memo;
      placeReference = c.Place;
      etatReference = c.Etat;
    } else {
      if (c.Duree != n.Duree || c.NumeroMatiere != n.NumeroMatiere) drapeaux.Inclure(CG::NonEvaluable);
      // Place and state are compared only for a non-variable grouping; a variable one may spread
      // its courses over different places without being flagged.
      if (!AEstVariable && (c.Place != placeReference || c.Etat != etatReference)) drapeaux.Inclure(CG::NonIdentique);
      if (c.NumeroPonderationAvantApport != n.NumeroPonderationAvantApport ||
          c.NumeroPonderationApresApport != n.NumeroPonderationApresApport ||
          c.NumeroPonderationT2 != n.NumeroPonderationT2 || c.NumeroTypologie != n.NumeroTypologie ||
          c.Memo != n.Memo)
        drapeaux.Inclure(CG::NonCompactable);
    }
    if (c.Etat == EG::Pose) {
      if (n.Etat == EG::Impose) n.Etat = EG::Pose;
    } else if (c.Etat != EG::Impose) {
      n.Etat = EG::APoser;
    }
    n.DomainePotentiel = n.DomainePotentiel + c.DomainePotentiel;
    n.DomaineCours = n.DomaineCours + c.DomaineCours;
    // Weeks are added up, not united: two courses counting 2 weeks each give 4, even if their week
    // sets overlap.
    n.NombreSemaines += c.NombreSemaines;
    const TCardinalDynArray liens = relations.IdentsParCours(numero);
    // Compares this course's resources with those gathered from the courses before it, so it must
    // run before the loop that merges its own relations into the map. If the first course holds a
    // resource in weeks 1-2 and the second holds it in 3-4, the sets differ and NonEvaluable is
    // raised.
    if (AEstMobile && i > 0) {
      bool differe = liens.size() != ressources.size();
      for (const uint32_t l : liens) {
        const TypeRelationCours r = relations.Lire(l);
        const auto trouve = ressources.find(r.NumeroRessource);
        if (trouve == ressources.end() || !(trouve->second == r.DomaineRelation)) differe = true;
      }
      if (differe) drapeaux.Inclure(CG::NonEvaluable);
    }
    for (const uint32_t l : liens) {
      const TypeRelationCours r = relations.Lire(l);
      ressources[r.NumeroRessource] = ressources[r.NumeroRessource] + r.DomaineRelation;
    }
  }
  n.ParenteCours = PG::CoursPere;
  // The father itself has no place, whatever the places of its children; placeReference served
  // only for the comparison.
  n.AnciennePlace = n.Place = base.ParametresTemps()->GetNonPlace();
  n.Protection = TypeProtectionAcces::AccesLibre;
  n.Proprietaire = base.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
  n.NumeroSite = siteParDefaut;
  n.Persistance = TypePersistance::epBase;
  n.NumeroCoursCopie = 0;
  n.CoursMobile = AEstMobile;
  // A mobile father holds no course weeks of its own, only the union of potential weeks. This must
  // be settled before the record is created, because the relations made next are clipped to the
  // weeks read from it.
  if (AEstMobile) n.DomaineCours = TypeDomaine();
  n.Compactabilite = drapeaux;
  n.Fractionnement = Fractionnement(AEstVariable, AEstCumulable);
  const uint32_t pere = base.XiCours()->CreerArticle(n);
  // One relation per resource, over the union of the weeks the courses gave it. The last argument
  // keeps the protected-room test, so a room closed to the caller makes the whole grouping fail
  // and roll back.
  for (const auto& [ressource, semaines] : ressources) CreerRelationCoursInterne(pere, ressource, semaines, true);
  for (const uint32_t numero : ATableauCours) {
    TypeCours c = base.XiCours()->Lire(numero);
    c.ParenteCours = PG::CoursFils;
    // A placed child keeps its weeks. An unplaced one may now go wherever the father may: children
    // with potential weeks 1-4 and 6-7 both end with 1-4 and 6-7.
    if (AEstMobile && !EtatPlace(c.Etat)) {
      c.DomaineCours = TypeDomaine();
      c.DomainePotentiel = n.DomainePotentiel;
    }
    c.Compactabilite = drapeaux;
    c.Fractionnement = n.Fractionnement;
    c.CoursMobile = AEstMobile;
    base.XiCours()->ModifierArticle(numero, c);
    CreerRelationParente(pere, numero);
  }
  const uint32_t un = pere;
  TCardinalDynArray compactes;
  // Compacting may fold the family into another course number: two courses alike but for their
  // weeks end as one simple course. The number to return is therefore taken from compactes, and
  // the father's own is used when that list is empty.
  CompacterTableau(std::span<const uint32_t>(&un, 1), compactes,
                   TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
  const uint32_t cree = compactes.empty() ? pere : compactes.front();
  // Checked after compaction, on the course that will be returned, and before Terminer, so an
  // incoherent result undoes the grouping.
  if (!ControlerCoherenceCours(base, cree)) LeverContexteOperationCours();
  Journaliser(OG::TO_CoursCreation, cree);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

void TServiceCours::RegrouperSimpleOuFilsDansPere(std::span<const uint32_t> ATableauCours, uint32_t& ANumeroPere) {
  RegrouperDansPereAvecCorrespondance(ATableauCours, ANumeroPere, nullptr);
}

// Finds or makes the father, attaches the simple courses to it, recomputes it, then compacts it
// and corrects the map. APere is set to 0 on any failure, and the caller's map, cleared first, is
// filled only after the commit, so it stays empty when this raises.
void TServiceCours::RegrouperDansPereAvecCorrespondance(std::span<const uint32_t> ACours, uint32_t& APere,
                                                        TCorrespondancesCours* ACorrespondances) {
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OG::TO_CoursFusion);
  if (ACorrespondances) ACorrespondances->clear();
  TCorrespondancesCours carte;
  try {
    TTransactionService transaction(*this);
    TBaseXiKS& base = *BaseXiKS();
    if (ACours.empty()) LeverModificationImpossible();
    // The set drops duplicates and sorts the numbers, which is what makes its first element the
    // smallest course below: {b, a} with a < b gives a.
    const std::set<uint32_t> ensemble(ACours.begin(), ACours.end());
    for (const uint32_t k : ensemble) ExigerModificationCours(k);
    const TCardinalDynArray tries(ensemble.begin(), ensemble.end());
    uint32_t pere = 0;
    if (base.Requetes().CoursProtectionDemande->ControlerRegroupementCours(tries, pere) != RegroupementCours::Possible)
      LeverModificationImpossible();
    // A zero father after the check means the courses share none. The smallest then becomes the
    // father and keeps its number, and a new child made from it takes over its role as a taught
    // course.
    if (pere == 0) {
      const uint32_t c0 = *ensemble.begin();
      TypeCours c = base.XiCours()->Lire(c0);
      c.ParenteCours = PG::CoursPere;
      base.XiCours()->ModifierArticle(c0, c);
      const uint32_t premier = CreerFractionCours(c0, c0, TypeDomaine(), 0);
      TXiRelationCoursCursus& cursus = *base.XiRelationCoursCursus();
      for (const uint32_t lien : cursus.IdentsParCours(c0)) cursus.SupprimerArticle(lien);
      // Recorded now because the loop below skips fathers: whoever followed c0 as a simple course
      // must look for it under the new child's number.
      carte[c0] = premier;
      pere = c0;
    }
    if (base.XiCours()->Lire(pere).ParenteCours != PG::CoursPere) LeverModificationImpossible();
    for (const uint32_t k : ensemble) {
      TypeCours c = base.XiCours()->Lire(k);
      // Courses that are already children need no change. A simple course becomes a child, gets
      // its parent link and loses its own protection records.
      if (c.ParenteCours == PG::CoursSimple) {
        c.ParenteCours = PG::CoursFils;
        base.XiCours()->ModifierArticle(k, c);
        CreerRelationParente(pere, k);
        TXiProtectionCours& protections = *base.XiProtectionCours();
        for (const uint32_t p : protections.IdentsParCours(k)) protections.SupprimerArticle(p);
      }
      if (c.ParenteCours != PG::CoursPere) carte[k] = k;
    }
    // The father must be recomputed before it is read again, since its potential weeks are copied
    // to the children just below.
    RecalculerCoursPere(pere, true);
    const TypeCours f = base.XiCours()->Lire(pere);
    if (f.CoursMobile) {
      const TCardinalDynArray fils = base.Requetes().Cours->ListeCoursFils(pere);
      for (const uint32_t x : fils) {
        TypeDomaine potentiel = f.DomainePotentiel;
        // Unless children may be superposed, a child cannot use weeks where a sibling is placed.
        // With father weeks 1-10 and a sibling placed in 3-4, the child keeps 1-2 and 5-10.
        if (f.Fractionnement != FG::Superposable)
          for (const uint32_t frere : fils) {
            if (frere == x) continue;
            const TypeCours s = base.XiCours()->Lire(frere);
            if (EtatPlace(s.Etat)) potentiel = potentiel - s.DomaineCours;
          }
        TypeCours c = base.XiCours()->Lire(x);
        c.DomainePotentiel = potentiel;
        base.XiCours()->ModifierArticle(x, c);
      }
    }
    TCorrespondancesCours fusionnes;
    pere = CompacterCours(pere, &fusionnes);
    // Compaction may have merged a course the map points to. An entry a to x becomes a to y when x
    // was merged into y; the others stand.
    for (auto& [source, cible] : carte) {
      const auto trouve = fusionnes.find(cible);
      if (trouve != fusionnes.end()) cible = trouve->second;
    }
    if (!ControlerCoherenceCours(base, pere)) LeverModificationImpossible();
    // The father may have become a simple course through compaction, in which case there are no
    // children left to check.
    if (base.XiCours()->Lire(pere).ParenteCours == PG::CoursPere)
      for (const uint32_t x : base.Requetes().Cours->ListeCoursFils(pere))
        if (!ControlerCoherenceCours(base, x)) LeverModificationImpossible();
    Journaliser(OG::TO_CoursFusion, pere);
    transaction.Terminer(nullptr);
    APere = pere;
  } catch (...) {
    APere = 0;
    throw;
  }
  if (ACorrespondances) *ACorrespondances = carte;
}

// --- the break rule ---------------------------------------------------------------------------

void TServiceCours::ModifierRespecterPausesCours(uint32_t ACours, bool ARespecterPauses) {
  const TNotifieurDebutFinOperationCours operation = OuvrirOperation(OG::TO_CoursRespecterPauses);
  TBaseXiKS& base = *BaseXiKS();
  TypeCours k = base.XiCours()->Lire(ACours);
  // Refused when no potential week is left outside the locked ones: potential weeks 2-4 with 1-5
  // locked leave nothing.
  if ((k.DomainePotentiel - SemainesVerrouillees(base)).EstVide())
    LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
  // A child cannot be given its own break rule: the rule is set on the father and copied down,
  // which keeps the family uniform.
  if (k.ParenteCours == PG::CoursFils) LeverContexteOperationCours();
  k.RespecterPauses = ARespecterPauses;
  base.XiCours()->ModifierArticle(ACours, k);
  if (k.ParenteCours == PG::CoursPere)
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) {
      TypeCours c = base.XiCours()->Lire(fils);
      c.RespecterPauses = ARespecterPauses;
      base.XiCours()->ModifierArticle(fils, c);
    }
}

// The modification right is checked per course inside the bulk run, just before its change, so a
// refusal arises as that element's failure and is handled according to AOption.
Ptr<IResultat> TServiceCours::ModifierRespecterPausesTableau(std::span<const uint32_t> ATableauCours,
                                                             bool ARespecterPauses,
                                                             TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(OG::TO_CoursRespecterPauses, ATableauCours, AOption, nullptr, false, true,
                              [&](uint32_t ACours) {
                                ExigerModificationCours(ACours);
                                ModifierRespecterPausesCours(ACours, ARespecterPauses);
                                return ACours;
                              });
}

}  // namespace ks
