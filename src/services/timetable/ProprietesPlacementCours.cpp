// The placement properties of courses: the tests (ProprietesPlacementCours.h)
// and the course service's operations that change them.
#include "services/timetable/ProprietesPlacementCours.h"

#include <QString>
#include <span>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/cours/ParenteCours.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

namespace {

using Mob = TypeMobiliteCours;
using Frac = TypeGenreFractionnement;

// Decides in the tests and operations below whether a course's DomaineCours holds weeks it really
// occupies; in any other state those weeks may be emptied or replaced.
bool ProprietesEtatPlace(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}

// The superposition of a superposable course may be undone: its lessons fit
// its potential weeks and, for a father, no two of its placed children
// share a week (a father's own weeks are its children's union, so it is
// not compared with them).
bool SuperpositionReversible(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeCours& ALigne) {
  // Three lessons on two potential weeks could not be laid out without overlap, so the answer is
  // no before any child is looked at.
  if (ALigne.DomainePotentiel.NombreSemaines() < ALigne.NombreSemaines) return false;
  if (ALigne.ParenteCours != TypeParenteCours::CoursPere) return true;
  // Grows with each placed child, so one pass finds a clash between any two of them. Children on
  // weeks 1-2 and 2-3 meet on week 2 and give false; on 1-2 and 3-4 they give true.
  TypeDomaine pris;
  for (const uint32_t fils : ABaseXi.Requetes().Cours->ListeCoursFils(ACours)) {
    if (!ABaseXi.XiCours()->ArticleExiste(fils)) continue;
    const TypeCours c = ABaseXi.XiCours()->Lire(fils);
    if (!ProprietesEtatPlace(c.Etat)) continue;
    if (!(pris * c.DomaineCours).EstVide()) return false;
    pris = pris + c.DomaineCours;
  }
  return true;
}

// Raises the exception the result makes for itself. The noreturn attribute is a promise to the
// compiler: Declencher must not come back, and the callers' refusals rely on nothing after them
// being run.
[[noreturn]] void LeverResultatProprietes(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

}  // namespace

TypeMobiliteCours MobiliteCours(const TypeCours& ACours) {
  // The sum relies on the enumeration running Determine 0, Mobile 1, Cumulable 2: a mobile
  // superposable course gives 1 + 1 = 2. Reordering the enumeration would break this and the range
  // tests against Cumulable.
  return Mob(int(bool(ACours.CoursMobile)) + int(ACours.Fractionnement == Frac::Superposable));
}

bool CoursFractionnable(const TypeCours& ACours) { return ACours.Fractionnement != Frac::NonFractionnable; }

// A yes here does not guarantee the change: it does not count weeks for a course to be fixed. A
// mobile course with 3 lessons on 2 potential weeks passes this test, then is refused by
// ModifierMobiliteCours through MobilitesAutorisees.
bool PeutModifierProprietesPlacement(TBaseXiKS& ABaseXi, uint32_t ACours, bool AFractionnable,
                                     TypeMobiliteCours AMobilite) {
  const TypeCours c = ABaseXi.XiCours()->Lire(ACours);
  if (CoursFractionnable(c) == AFractionnable && MobiliteCours(c) == AMobilite) return false;
  // Settled before the tests on parentage and superposition, since a course asked to be Cumulable
  // has no superposition to undo.
  if (AMobilite == Mob::Cumulable) return AFractionnable;
  // A father keeps its lessons split among its children, so it cannot be made non-fractionnable
  // while it has that parentage.
  if (CoursFractionnable(c) && !AFractionnable && c.ParenteCours != TypeParenteCours::CoursSimple) return false;
  if (c.Fractionnement != Frac::Superposable) return true;
  return SuperpositionReversible(ABaseXi, ACours, c);
}

TypeMobilitesCours MobilitesAutorisees(TBaseXiKS& ABaseXi, uint32_t ACours) {
  const TypeCours c = ABaseXi.XiCours()->Lire(ACours);
  TypeMobilitesCours permises;
  switch (c.Fractionnement) {
    case Frac::NonFractionnable:
      permises = {Mob::Determine, Mob::Mobile};
      break;
    case Frac::SansSuperposition:
      permises = {Mob::Determine, Mob::Mobile, Mob::Cumulable};
      break;
    case Frac::Superposable:
      // When the superposition cannot be undone the set stays empty, and the exclusions below
      // leave it so: the course can take no other mobility.
      if (SuperpositionReversible(ABaseXi, ACours, c)) permises = {Mob::Determine, Mob::Mobile, Mob::Cumulable};
      break;
  }
  // Asking for the mobility a course already has is therefore a refusal in ModifierMobiliteCours,
  // not a silent success; callers must compare first.
  permises.Exclure(MobiliteCours(c));
  if (c.CoursMobile) {
    // Made fixed, it takes its first NombreSemaines potential weeks: it needs as many.
    bool figer = c.DomainePotentiel.NombreSemaines() >= c.NombreSemaines;
    if (figer && c.ParenteCours == TypeParenteCours::CoursPere && !ProprietesEtatPlace(c.Etat)) {
      // AjusterDomainesMobilite gives each child not placed the same weeks, those the placed
      // children leave free. With two such children both would be fixed on the same weeks, so at
      // most one is accepted.
      int32_t nonPlaces = 0;
      for (const uint32_t fils : ABaseXi.Requetes().Cours->ListeCoursFils(ACours))
        if (ABaseXi.XiCours()->ArticleExiste(fils) && !ProprietesEtatPlace(ABaseXi.XiCours()->Lire(fils).Etat))
          ++nonPlaces;
      if (c.Fractionnement == Frac::Superposable || nonPlaces > 1) figer = false;
    }
    if (!figer) permises.Exclure(Mob::Determine);
  }
  return permises;
}

// --- the course service's operations ------------------------------------------------------

void TServiceCours::ExigerModificationCours(uint32_t ACours) {
  // The right comes first, so a user without it gets that refusal whatever course is named;
  // existence is checked before the protection of that course.
  Exiger(Droit::ModifierCours);
  BaseXiKS()->XiCours()->ControlerArticleExiste(ACours);
  ExigerCoursNonProtege(ACours);
}

Ptr<IResultat> TServiceCours::ModifierProprietesPlacementTableau(std::span<const uint32_t> ATableauCours,
                                                                 bool AFractionnable, TypeMobiliteCours AMobilite,
                                                                 TypeOptionOperationTableau AOption) {
  // Tested before the loop over the courses so that a wrong argument raises at once, even with the
  // option that continues on error, instead of being counted as a failure of each course.
  if (uint8_t(AMobilite) > uint8_t(Mob::Cumulable)) LeverResultatProprietes(Nouveau<TResultatBaseContexteIncorrect>());
  return ExecuterTableauCours(TypeOperationUtilisateur::TO_CoursStatutPlace, ATableauCours, AOption, nullptr, false,
                              true, [&](uint32_t ACours) {
                                ModifierProprietesPlacementCours(ACours, AFractionnable, AMobilite);
                                return ACours;
                              });
}

Ptr<IResultat> TServiceCours::ModifierMobiliteTableau(std::span<const uint32_t> ATableauCours, bool AMobile,
                                                      TypeOptionOperationTableau AOption) {
  return ExecuterTableauCours(TypeOperationUtilisateur::TO_CoursStatutPlace, ATableauCours, AOption, nullptr, false,
                              true, [&](uint32_t ACours) {
                                // Read for each course in its turn, so that only the mobility
                                // changes. A superposable course counts as fractionnable: asked
                                // Mobile, it goes from mobility 2 to 1 and ends without
                                // superposition. A course already at the asked mobility is refused
                                // as unchanged.
                                const bool fractionnable = CoursFractionnable(BaseXiKS()->XiCours()->Lire(ACours));
                                ModifierProprietesPlacementCours(ACours, fractionnable,
                                                                 AMobile ? Mob::Mobile : Mob::Determine);
                                return ACours;
                              });
}

void TServiceCours::ModifierProprietesPlacementCours(uint32_t ACours, bool AFractionnable,
                                                     TypeMobiliteCours AMobilite) {
  ExecuterSurCours(TypeOperationUtilisateur::TO_CoursStatutPlace, [&] {
    // Repeated here because this method is also called directly, without the bulk form's test.
    if (uint8_t(AMobilite) > uint8_t(Mob::Cumulable)) LeverResultatProprietes(Nouveau<TResultatBaseContexteIncorrect>());
    ExigerModificationCours(ACours);
    TBaseXiKS& base = *BaseXiKS();
    // A copy of the course before any change. The order of the two steps below is chosen from it,
    // while the steps themselves read the row again.
    const TypeCours k = base.XiCours()->Lire(ACours);
    ITempsGrille* temps = base.ParametresTemps();
    // Without time parameters no week counts as locked.
    const TypeDomaine verrouillees = temps ? DomaineVerrouillageGrille(*temps) : TypeDomaine();
    // At least one potential week must remain unlocked. With potential weeks 1-5, locking 1-3
    // leaves 4-5 and the change goes on; locking 1-5 refuses it. A course with no potential week
    // is refused too.
    if ((k.DomainePotentiel - verrouillees).EstVide())
      LeverResultatProprietes(Nouveau<TResultatBaseModificationHorsDomaine>());
    const bool change = CoursFractionnable(k) != AFractionnable || MobiliteCours(k) != AMobilite;
    // A child is refused because its mobility and fractionability are written from its father's by
    // the two steps below.
    if (k.ParenteCours == TypeParenteCours::CoursFils || !change ||
        !PeutModifierProprietesPlacement(base, ACours, AFractionnable, AMobilite))
      LeverResultatProprietes(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
    // A superposable course changes its mobility first (it may then lose its
    // superposition), any other its fractionability first; the second change
    // is made on the course the first one leaves, when it still differs.
    uint32_t cours = ACours;
    // The returned number replaces the current one, because a compaction may hand back the course
    // to go on with; the next step must use that number.
    const auto mobilite = [&] {
      if (MobiliteCours(base.XiCours()->Lire(cours)) != AMobilite) cours = ModifierMobiliteCours(cours, AMobilite);
    };
    const auto fractionnabilite = [&] {
      if (CoursFractionnable(base.XiCours()->Lire(cours)) != AFractionnable)
        cours = ModifierFractionnabiliteCours(cours, AFractionnable);
    };
    if (k.Fractionnement == Frac::Superposable) {
      // For a superposable course asked non-fractionnable and Mobile, this step takes mobility 2
      // to 1 and leaves it without superposition; the next one then makes it non-fractionnable and
      // the mobility stays 1.
      mobilite();
      fractionnabilite();
    } else {
      // MobilitesAutorisees offers Cumulable only to a fractionnable course. A non-fractionnable
      // one asked fractionnable and Cumulable would be refused if its mobility were changed first.
      fractionnabilite();
      mobilite();
    }
  });
}

// Changes the mobility of a simple course or of a father with its children, and returns the number
// of the course to work on afterwards. Relations are adapted first, then weeks, then the two
// property fields, then the children, and the compaction data last.
uint32_t TServiceCours::ModifierMobiliteCours(uint32_t ACours, TypeMobiliteCours AMobilite) {
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  TypeCours k = table.Lire(ACours);
  if (k.ParenteCours == TypeParenteCours::CoursFils) LeverResultatProprietes(Nouveau<TResultatBaseContexteIncorrect>());
  if (!MobilitesAutorisees(base, ACours).Contient(AMobilite))
    LeverResultatProprietes(Nouveau<TResultatBaseModificationImpossible>());
  const bool mobile = AMobilite != Mob::Determine;
  const bool devientMobile = !k.CoursMobile && mobile;
  const bool devientFixe = k.CoursMobile && !mobile;
  const bool etaitSuperposable = k.Fractionnement == Frac::Superposable;
  // Both relation steps must run before AjusterDomainesMobilite: they test the mobility the father
  // still has and do nothing once it has changed, and the restriction needs the children's weeks
  // as they were.
  if (devientMobile) HarmoniserRelationsFils(ACours);
  if (devientFixe) RestreindreRelationsFils(ACours);
  if (bool(k.CoursMobile) != mobile) AjusterDomainesMobilite(ACours, mobile);
  // AjusterDomainesMobilite wrote new weeks to the row. Without this second reading, the write
  // below would put the old ones back.
  k = table.Lire(ACours);
  k.CoursMobile = mobile;
  // Leaving Cumulable keeps the course fractionnable but without superposition; a
  // non-fractionnable course matches neither branch and keeps its value.
  if (AMobilite == Mob::Cumulable)
    k.Fractionnement = Frac::Superposable;
  else if (k.Fractionnement == Frac::Superposable)
    k.Fractionnement = Frac::SansSuperposition;
  table.ModifierArticle(ACours, k);
  if (k.ParenteCours == TypeParenteCours::CoursPere) {
    const TypeDomaine dp = k.DomainePotentiel;
    // A father that was already mobile has its taken weeks in its own row; one that has just
    // changed, or is fixed, has them gathered again from its placed children.
    const TypeDomaine dc = mobile && !devientMobile ? k.DomaineCours : DomaineFilsPlaces(base, ACours);
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours))
      AppliquerMobiliteFils(fils, AMobilite, dc, dp);
    k = table.Lire(ACours);
    if (devientMobile) {
      k.DomaineCours = DomaineFilsPlaces(base, ACours);
      table.ModifierArticle(ACours, k);
    } else if (k.Fractionnement == Frac::SansSuperposition && !k.CoursMobile) {
      k.DomaineCours = k.DomainePotentiel;
      table.ModifierArticle(ACours, k);
    }
  }
  // Once the superposition is lost the family may be merged, so the number handed back comes from
  // the compaction. Otherwise only the shared compaction reasons are computed again.
  if (etaitSuperposable) return CompacterCours(ACours);
  MettreAJourCompactabilite(ACours);
  return ACours;
}

void TServiceCours::AppliquerMobiliteFils(uint32_t AFils, TypeMobiliteCours AMobilite, const TypeDomaine& ADomaineCours,
                                          const TypeDomaine& ADomainePotentiel) {
  TXiCours& table = *BaseXiKS()->XiCours();
  TypeCours c = table.Lire(AFils);
  c.CoursMobile = AMobilite != Mob::Determine;
  // A child that is not superposable keeps its own value unless Cumulable is asked, so a plain
  // change between fixed and mobile does not touch it.
  if (AMobilite == Mob::Cumulable || c.Fractionnement == Frac::Superposable)
    c.Fractionnement = AMobilite == Mob::Cumulable ? Frac::Superposable : Frac::SansSuperposition;
  if (c.CoursMobile) {
    if (!ProprietesEtatPlace(c.Etat)) c.DomaineCours = TypeDomaine();
    // A superposable child may use all the father's potential weeks. Any other gets those its
    // siblings leave free plus its own: with potential weeks 1-10, 1-6 taken and the child on 1-3,
    // that is 7-10 plus 1-3.
    c.DomainePotentiel = c.Fractionnement == Frac::Superposable ? ADomainePotentiel
                                                                : (ADomainePotentiel - ADomaineCours) + c.DomaineCours;
  } else {
    c.DomainePotentiel = c.DomaineCours;
  }
  table.ModifierArticle(AFils, c);
}

// Moves the weeks and the mobility flag of a course, and of a father's children, to the new
// mobility. It does nothing when the flag already has the asked value, so the flag must not be
// written before the call.
void TServiceCours::AjusterDomainesMobilite(uint32_t ACours, bool AMobile) {
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  TypeCours k = table.Lire(ACours);
  if (k.ParenteCours == TypeParenteCours::CoursFils || bool(k.CoursMobile) == AMobile) return;
  const bool pere = k.ParenteCours == TypeParenteCours::CoursPere;
  const bool place = ProprietesEtatPlace(k.Etat);
  // What the children are given: the father's potential weeks and the weeks its placed children take.
  TypeDomaine dp, dc;
  if (pere) {
    // Kept before the father is changed: making it fixed narrows its potential weeks, and the
    // children's weeks are computed from the former ones.
    dp = k.DomainePotentiel;
    dc = k.CoursMobile ? k.DomaineCours : DomaineFilsPlaces(base, ACours);
  }
  if (AMobile) {
    if (pere)
      k.DomaineCours = dc;
    else if (!place)
      k.DomaineCours = TypeDomaine();
  } else if (pere) {
    // The father keeps its weeks and is completed up to its number of lessons. With 6 lessons,
    // weeks 1-3 and potential weeks 1-10, 3 are missing and the first free ones, 4-6, are added. A
    // father with enough weeks gets none.
    const int32_t manque = k.NombreSemaines - k.DomaineCours.NombreSemaines();
    const TypeDomaine ajout =
        TMethodesDomaine::PremieresSemaines(k.DomainePotentiel - k.DomaineCours, manque > 0 ? manque : 0);
    k.DomaineCours = k.DomaineCours + ajout;
    k.DomainePotentiel = k.DomaineCours;
  } else if (place) {
    // A placed course stays where it is: on weeks 2, 4 and 6 of potential weeks 1-10, it keeps
    // just those three as potential weeks.
    k.DomainePotentiel = k.DomaineCours;
  } else {
    // Not placed, it has no weeks to keep: 3 lessons on potential weeks 1-10 become weeks 1-3.
    k.DomaineCours = TMethodesDomaine::PremieresSemaines(k.DomainePotentiel, k.NombreSemaines);
    k.DomainePotentiel = k.DomaineCours;
  }
  k.CoursMobile = AMobile;
  table.ModifierArticle(ACours, k);
  if (!pere) return;
  for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) {
    TypeCours c = table.Lire(fils);
    const bool filsPlace = ProprietesEtatPlace(c.Etat);
    if (AMobile) {
      if (!filsPlace) c.DomaineCours = TypeDomaine();
      c.DomainePotentiel = (dp - dc) + c.DomaineCours;
    } else {
      if (!filsPlace) c.DomaineCours = dp - dc;
      c.DomainePotentiel = c.DomaineCours;
    }
    c.CoursMobile = AMobile;
    table.ModifierArticle(fils, c);
  }
}

uint32_t TServiceCours::ModifierFractionnabiliteCours(uint32_t ACours, bool AFractionnable) {
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  TypeCours k = table.Lire(ACours);
  // An unchanged value is refused, not ignored. A superposable course must also be one that could
  // be made fixed, which covers both its weeks and its children's overlaps.
  if (k.ParenteCours == TypeParenteCours::CoursFils || CoursFractionnable(k) == AFractionnable ||
      (k.Fractionnement == Frac::Superposable && !MobilitesAutorisees(base, ACours).Contient(Mob::Determine)))
    LeverResultatProprietes(Nouveau<TResultatBaseModificationImpossible>());
  // Must be worked out before the next line overwrites the superposable value it tests.
  const bool recompacter = k.Fractionnement == Frac::Superposable && ProprietesEtatPlace(k.Etat);
  // Superposable is never set here; only a change of mobility to Cumulable leads to it.
  k.Fractionnement = AFractionnable ? Frac::SansSuperposition : Frac::NonFractionnable;
  table.ModifierArticle(ACours, k);
  if (k.ParenteCours == TypeParenteCours::CoursPere) {
    const TypeDomaine dp = k.DomainePotentiel;
    const TypeDomaine dc = k.CoursMobile ? k.DomaineCours : DomaineFilsPlaces(base, ACours);
    for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(ACours)) {
      TypeCours c = table.Lire(fils);
      c.Fractionnement = k.Fractionnement;
      // A mobile child may move to the weeks no placed sibling takes, besides its own; a fixed one
      // has no potential week beyond those it has.
      c.DomainePotentiel = c.CoursMobile ? (dp - dc) + c.DomaineCours : c.DomaineCours;
      table.ModifierArticle(fils, c);
    }
    if (!k.CoursMobile) {
      k = table.Lire(ACours);
      k.DomaineCours = k.DomainePotentiel;
      table.ModifierArticle(ACours, k);
    }
  }
  return recompacter ? CompacterCours(ACours) : ACours;
}

void TServiceCours::HarmoniserRelationsFils(uint32_t APere) {
  const TypeCours k = BaseXiKS()->XiCours()->Lire(APere);
  // Only a father still fixed is treated, which is why the call comes before its flag changes.
  if (k.ParenteCours != TypeParenteCours::CoursPere || k.CoursMobile) return;
  const TCardinalDynArray fils = BaseXiKS()->Requetes().Cours->ListeCoursFils(APere);
  const std::size_t n = fils.size();
  // Forward, then backward: each child ends with the relations of all (by resource and rank).
  for (std::size_t i = 1; i < n; ++i) TransfererRelationsRessources(fils[i - 1], fils[i]);
  // With three children the forward pass leaves the last with everything, and this one copies
  // child 2 to 1, then 1 to 0. The start at 0 for fewer than two children keeps the unsigned index
  // from wrapping below zero.
  for (std::size_t i = n >= 2 ? n - 1 : 0; i-- > 0;) TransfererRelationsRessources(fils[i + 1], fils[i]);
}

void TServiceCours::RestreindreRelationsFils(uint32_t APere) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours k = base.XiCours()->Lire(APere);
  if (k.ParenteCours != TypeParenteCours::CoursPere || !k.CoursMobile) return;
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t fils : base.Requetes().Cours->ListeCoursFils(APere)) {
    const TypeCours c = base.XiCours()->Lire(fils);
    // A child not placed may still go to any of its potential weeks, so its relations are cut to
    // those instead.
    const TypeDomaine garde = ProprietesEtatPlace(c.Etat) ? c.DomaineCours : c.DomainePotentiel;
    for (const uint32_t numero : relations.IdentsParCours(fils)) {
      TypeRelationCours r = relations.Lire(numero);
      const TypeDomaine semaines = r.DomaineRelation * garde;
      // Relations already within the kept weeks are not written again. One that falls wholly
      // outside them stays, with no weeks.
      if (semaines == r.DomaineRelation) continue;
      r.DomaineRelation = semaines;
      relations.ModifierArticle(numero, r);
    }
  }
}

void TServiceCours::TransfererRelationsRessources(uint32_t AAbsorbe, uint32_t AGarde) {
  TransfererRelationsRessources(AAbsorbe, AGarde, BaseXiKS()->XiRelationCours()->IdentsParCours(AAbsorbe));
}

// Adds the listed relations of AAbsorbe to AGarde; those of AAbsorbe are only read. Nothing is
// done unless AAbsorbe is a fixed child.
void TServiceCours::TransfererRelationsRessources(uint32_t AAbsorbe, uint32_t AGarde,
                                                  std::span<const uint32_t> ARelations) {
  TBaseXiKS& base = *BaseXiKS();
  const TypeCours& a = base.XiCours()->Lire(AAbsorbe);
  if (a.ParenteCours != TypeParenteCours::CoursFils || a.CoursMobile) return;
  TXiRelationCours& relations = *base.XiRelationCours();
  for (const uint32_t numero : ARelations) {
    const TypeRelationCours q = relations.Lire(numero);
    // Read again at each turn, because an earlier one may have created or removed a relation of
    // AGarde for the same resource.
    const TCardinalDynArray siennes = relations.IdentsParCoursEtRessource(AGarde, q.NumeroRessource);
    // Ranks start at 1, so rank 1 is matched with index 0. The two relations are taken as the same
    // when resource and rank agree.
    if (q.NumeroOrdre >= 1 && siennes.size() >= std::size_t(q.NumeroOrdre)) {
      const uint32_t homologue = siennes[std::size_t(q.NumeroOrdre) - 1];
      TypeRelationCours r = relations.Lire(homologue);
      const TypeDomaine union_ = r.DomaineRelation + q.DomaineRelation;
      if (union_.EstVide()) {
        // Neither side has any week, so the counterpart is removed rather than kept empty.
        TServiceDonnee::SupprimerRelationCours(homologue);
      } else if (!(union_ == r.DomaineRelation)) {
        r.DomaineRelation = union_;
        relations.ModifierArticle(homologue, r);
      }
    } else if (!q.DomaineRelation.EstVide()) {
      TypeRelationCours r;
      relations.InitialiserNouvelArticle(r);
      r.NumeroCours = AGarde;
      r.NumeroRessource = q.NumeroRessource;
      // The new relation takes the next free rank for AGarde, not the one it had: rank 3 becomes 2
      // when AGarde has a single relation to that resource.
      r.NumeroOrdre = int32_t(siennes.size()) + 1;
      r.DomaineRelation = q.DomaineRelation;
      relations.CreerArticle(r);
    }
  }
}

// May be called with a father or any of its children: it goes up to the father and treats the
// whole family. A simple course, or one for which no father is found, is left as it is.
Ptr<IResultat> TServiceCours::MettreAJourCompactabilite(uint32_t ANumeroCours) {
  TBaseXiKS& base = *BaseXiKS();
  TXiCours& table = *base.XiCours();
  const TypeCours k = table.Lire(ANumeroCours);
  if (k.ParenteCours == TypeParenteCours::CoursSimple) return {};
  const uint32_t pere = base.Requetes().Cours->GetCoursPere(ANumeroCours);
  if (pere == 0) return {};
  TCardinalDynArray fils = base.Requetes().Cours->ListeCoursFils(pere);
  const TypeEnsembleCompactabilite plein = {TypeGenreCompactabilite::NonCompactable,
                                           TypeGenreCompactabilite::NonEvaluable};
  // Every property but the state, the place and the overlap of the weeks.
  constexpr uint16_t masque = 0xCDFF;
  // Stays empty when there are fewer than two children, which clears any reasons the family
  // carried before.
  TypeEnsembleCompactabilite raisons;
  for (std::size_t premier = 0; premier + 1 < fils.size(); ++premier) {
    for (std::size_t j = premier + 1; j < fils.size() && !(raisons == plein); ++j) {
      const TypeEnsembleCompactabilite r = CompactabiliteEntreCours(base, fils[premier], fils[j], masque);
      for (const TypeGenreCompactabilite g : {TypeGenreCompactabilite::NonIdentique,
                                              TypeGenreCompactabilite::NonCompactable,
                                              TypeGenreCompactabilite::NonEvaluable})
        if (r.Contient(g)) raisons.Inclure(g);
    }
  }
  // Added only after the pairs are compared: the father must receive the reasons but not take part
  // in them.
  fils.push_back(pere);
  for (const uint32_t cours : fils) {
    if (!table.ArticleExiste(cours)) continue;
    TypeCours c = table.Lire(cours);
    // Rows that already carry these reasons are not written.
    if (c.Compactabilite == raisons) continue;
    c.Compactabilite = raisons;
    table.ModifierArticle(cours, c);
  }
  return {};
}

}  // namespace ks
