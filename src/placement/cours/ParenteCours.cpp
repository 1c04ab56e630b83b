/*
 * Finds the father, children and siblings of a course through the kinship indexes, and walks over
 * them to gather week sets and counts. The starting point is the course table's current article,
 * which the variants taking a course number set for the time of the call. A walk guards the
 * cursors, notes its starting course, then moves from course to course and calls the function on
 * each. The unions and sums are walks whose function answers false, so that no course ends them
 * early.
 */
#include "placement/cours/ParenteCours.h"

#include <algorithm>

#include "model/base/BaseXiKS.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

namespace {

uint32_t CoursCourantParente(TBaseXiKS& ABaseXi) {
  TGestionCourant_* gestion = ABaseXi.XiCours()->GestionCourant();
  return gestion ? gestion->NumeroArticleCourant() : 0;
}

bool PositionnerCoursParente(TBaseXiKS& ABaseXi, uint32_t ACours) {
  return ABaseXi.XiCours()->GestionCourant()->Acceder(ACours);
}

const TypeCours* RangeeCoursParente(TBaseXiKS& ABaseXi, uint32_t ACours) {
  return RangeeOuNil(*ABaseXi.XiCours(), ACours);
}

bool EtatCoursPlace(TypeEtatCours AEtat) { return cEtatsCoursPoses.Contient(AEtat); }

TypeRelationParenteCours CleParente(uint32_t APere, uint32_t AFils) {
  TypeRelationParenteCours cle;
  cle.NumeroCoursPere = APere;
  cle.NumeroCoursFils = AFils;
  return cle;
}

// The kinship row of the child; 0 when none.
uint32_t RangeeParenteDuFils(TBaseXiKS& ABaseXi, uint32_t AFils) {
  // The index by child is searched on one key field, so the father's 0 is only a filler. The
  // search by father and child below uses both fields.
  const TypeRelationParenteCours cle = CleParente(0, AFils);
  return ABaseXi.XiRelationParenteCours()->IndexFils()->Premier(cle, 1);
}

// The kinship row (father, child) found exactly; 0 when none.
uint32_t RangeeParentePereFils(TBaseXiKS& ABaseXi, uint32_t APere, uint32_t AFils) {
  const TypeRelationParenteCours cle = CleParente(APere, AFils);
  return ABaseXi.XiRelationParenteCours()->IndexPereFils()->Premier(cle, 2);
}

// Calls AFaire(row number, row) for each kinship row of the father, in the
// order of the index by (father, child).
template <class F>
void ParcourirRangeesPere(TBaseXiKS& ABaseXi, uint32_t APere, F&& AFaire) {
  ParcourirCle(ABaseXi.XiRelationParenteCours()->IndexPereFils(), CleParente(APere, 0), 1, AFaire);
}

}  // namespace

TCardinalDynArray TRelationParenteCours::Liste(TBaseXiKS& ABaseXi, uint32_t ANumeroCours) {
  TCardinalDynArray rangees;
  ParcourirRangeesPere(ABaseXi, ANumeroCours,
                       [&](uint32_t ARangee, const TypeRelationParenteCours&) { rangees.push_back(ARangee); });
  const TypeRelationParenteCours cle = CleParente(0, ANumeroCours);
  ParcourirCle(ABaseXi.XiRelationParenteCours()->IndexFils(), cle, 1,
               [&](uint32_t ARangee, const TypeRelationParenteCours&) { rangees.push_back(ARangee); });
  return rangees;
}

// Both cursors may have moved even when the answer is false, since the kinship cursor goes to the
// row before the father's article is tried. Callers that must leave no trace hold a guard on each
// table.
bool PositionnerSurCoursPere(TBaseXiKS& ABaseXi) {
  const TypeCours* cours = RangeeCoursParente(ABaseXi, CoursCourantParente(ABaseXi));
  if (!cours || cours->ParenteCours == TypeParenteCours::CoursSimple) return false;
  if (cours->ParenteCours == TypeParenteCours::CoursPere) return true;
  // Only a child gets this far: a simple course and a father were answered from their own row,
  // without a search.
  const uint32_t rangee = RangeeParenteDuFils(ABaseXi, CoursCourantParente(ABaseXi));
  if (rangee == 0) return false;
  ABaseXi.XiRelationParenteCours()->GestionCourant()->Acceder(rangee);
  return PositionnerCoursParente(ABaseXi, ABaseXi.XiRelationParenteCours()->Lire(rangee).NumeroCoursPere);
}

bool PositionnerSurPremierFils(TBaseXiKS& ABaseXi) {
  uint32_t fils = 0;
  ParcourirRangeesPere(ABaseXi, CoursCourantParente(ABaseXi), [&](uint32_t, const TypeRelationParenteCours& ARangee) {
    fils = ARangee.NumeroCoursFils;
    return false;
  });
  if (fils == 0) return false;
  PositionnerCoursParente(ABaseXi, fils);
  return true;
}

uint32_t NumeroCoursPereOuSoiMeme(TBaseXiKS& ABaseXi) {
  const uint32_t courant = CoursCourantParente(ABaseXi);
  const TypeCours* cours = RangeeCoursParente(ABaseXi, courant);
  // Works from row numbers alone and moves no cursor here. Child 12 of father 5 gives 5, and
  // course 5 itself gives 5.
  if (!cours || cours->ParenteCours != TypeParenteCours::CoursFils) return courant;
  return ABaseXi.XiRelationParenteCours()->NumeroCoursPere(courant);
}

bool ParcourirCoursFils(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData, bool AAvecCoursCourant) {
  TGardeCurseur gardeParente(*ABaseXi.XiRelationParenteCours());
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  // Noted before the function is called: it may move the course cursor, and the children must
  // still be those of the starting course.
  const uint32_t courant = gardeCours.NumeroInitial();
  bool reponse = false;
  // In this first call the kinship cursor is still where the caller left it; it is on a matching
  // row only for the children.
  if (AAvecCoursCourant && (reponse = AFonction(ABaseXi, AData))) return true;
  for (uint32_t fils : ABaseXi.Requetes().Cours->ListeCoursFils(courant)) {
    if (!PositionnerCoursParente(ABaseXi, fils)) continue;
    const uint32_t rangee = RangeeParentePereFils(ABaseXi, courant, fils);
    if (rangee == 0) continue;
    ABaseXi.XiRelationParenteCours()->GestionCourant()->Acceder(rangee);
    if ((reponse = AFonction(ABaseXi, AData))) break;
  }
  return reponse;
}

bool ParcourirCoursFreres(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData, bool AAvecCoursCourant) {
  const uint32_t courant = CoursCourantParente(ABaseXi);
  const TypeCours* cours = RangeeCoursParente(ABaseXi, courant);
  // This test cannot be left to PositionnerSurCoursPere, which answers true on a father: the walk
  // would then run over the father's own children as if they were siblings.
  if (!cours || cours->ParenteCours != TypeParenteCours::CoursFils) return false;
  // The guards come before the move to the father, as that move already changes both cursors.
  TGardeCurseur gardeParente(*ABaseXi.XiRelationParenteCours());
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  if (!PositionnerSurCoursPere(ABaseXi)) return false;
  // The children are read first: the function may move the cursors.
  TCardinalDynArray freres;
  // The current course is now the father, hence the separate number kept for leaving the starting
  // child out. The kinship cursor stays on the starting child's row during the calls; it does not
  // follow the siblings.
  ParcourirRangeesPere(ABaseXi, CoursCourantParente(ABaseXi), [&](uint32_t, const TypeRelationParenteCours& ARangee) {
    if (AAvecCoursCourant || ARangee.NumeroCoursFils != courant) freres.push_back(ARangee.NumeroCoursFils);
  });
  bool reponse = false;
  for (uint32_t frere : freres) {
    PositionnerCoursParente(ABaseXi, frere);
    if ((reponse = AFonction(ABaseXi, AData))) break;
  }
  return reponse;
}

bool ParcourirRelationsParente(TBaseXiKS& ABaseXi, TFonctionParcoursCours AFonction, void* AData) {
  TGardeCurseur gardeParente(*ABaseXi.XiRelationParenteCours());
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  TCardinalDynArray rangees = TRelationParenteCours::Liste(ABaseXi, gardeCours.NumeroInitial());
  // Liste gives the father rows, then the child row: 9, 4, then 2 become 2, 4, 9. A row naming the
  // course as both father and child would come twice, and unique keeps one.
  std::sort(rangees.begin(), rangees.end());
  rangees.erase(std::unique(rangees.begin(), rangees.end()), rangees.end());
  bool reponse = false;
  for (uint32_t rangee : rangees) {
    ABaseXi.XiRelationParenteCours()->GestionCourant()->Acceder(rangee);
    if ((reponse = AFonction(ABaseXi, AData))) break;
  }
  return reponse;
}

namespace {

const TypeCours& CoursCourantLu(TBaseXiKS& ABaseXi) { return ABaseXi.XiCours()->Lire(CoursCourantParente(ABaseXi)); }

}  // namespace

TypeDomaine DomaineFilsPlaces(TBaseXiKS& ABaseXi) {
  TypeDomaine domaine;
  ParcourirCoursFils(
      ABaseXi,
      [&](TBaseXiKS& ABase) {
        const TypeCours& fils = CoursCourantLu(ABase);
        if (EtatCoursPlace(fils.Etat)) domaine.AjouterDomaine(fils.DomaineCours);
        return false;
      },
      false);
  return domaine;
}

TypeDomaine DomaineFilsPlaces(TBaseXiKS& ABaseXi, uint32_t ANumeroCours) {
  // Two levels of guards: the walk returns to ANumeroCours, then this one returns to the caller's
  // course. The kinship cursor is covered by the walk's own guard.
  TGardeCurseur garde(*ABaseXi.XiCours());
  PositionnerCoursParente(ABaseXi, ANumeroCours);
  return DomaineFilsPlaces(ABaseXi);
}

TypeDomaine DomaineFreresPlaces(TBaseXiKS& ABaseXi) {
  TypeDomaine domaine;
  ParcourirCoursFreres(
      ABaseXi,
      [&](TBaseXiKS& ABase) {
        const TypeCours& frere = CoursCourantLu(ABase);
        if (EtatCoursPlace(frere.Etat)) domaine.AjouterDomaine(frere.DomaineCours);
        return false;
      },
      false);
  return domaine;
}

TypeDomaine DomaineFreresPlaces(TBaseXiKS& ABaseXi, uint32_t ANumeroCours) {
  TGardeCurseur garde(*ABaseXi.XiCours());
  PositionnerCoursParente(ABaseXi, ANumeroCours);
  return DomaineFreresPlaces(ABaseXi);
}

TypeDomaine DomainePere(TBaseXiKS& ABaseXi) {
  TGardeCurseur gardeParente(*ABaseXi.XiRelationParenteCours());
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  // The week set is copied into the answer before the guards put the cursors back, so it is still
  // read from the father.
  return PositionnerSurCoursPere(ABaseXi) ? CoursCourantLu(ABaseXi).DomaineCours : cDomaineVide;
}

int32_t NombreSemainesPere(TBaseXiKS& ABaseXi) {
  TGardeCurseur gardeParente(*ABaseXi.XiRelationParenteCours());
  TGardeCurseur gardeCours(*ABaseXi.XiCours());
  // A 0 can also be the real week count of the course reached, so it does not prove that there is
  // no father.
  return PositionnerSurCoursPere(ABaseXi) ? CoursCourantLu(ABaseXi).NombreSemaines : 0;
}

// Adds up counts whatever the state of the siblings, and weeks they share count several times. For
// children of 4, 6 and 5 weeks, the one of 6 gets 9.
int32_t NombreSemainesFreres(TBaseXiKS& ABaseXi) {
  int32_t nombre = 0;
  ParcourirCoursFreres(
      ABaseXi,
      [&](TBaseXiKS& ABase) {
        nombre += CoursCourantLu(ABase).NombreSemaines;
        return false;
      },
      false);
  return nombre;
}

int32_t NombreFils(TBaseXiKS& ABaseXi) {
  return ABaseXi.Requetes().Cours->NombreCoursFils(CoursCourantParente(ABaseXi));
}

namespace {

int32_t CompterFilsSelonPlacement(TBaseXiKS& ABaseXi, bool APlaces) {
  int32_t nombre = 0;
  ParcourirCoursFils(
      ABaseXi,
      [&](TBaseXiKS& ABase) {
        // A child in any state outside cEtatsCoursPoses counts as not placed. The walk skips
        // children whose article or row is missing, so the two counts together can be less than
        // NombreFils.
        if (EtatCoursPlace(CoursCourantLu(ABase).Etat) == APlaces) ++nombre;
        return false;
      },
      false);
  return nombre;
}

}  // namespace

int32_t NombreFilsPlaces(TBaseXiKS& ABaseXi) { return CompterFilsSelonPlacement(ABaseXi, true); }

int32_t NombreFilsNonPlaces(TBaseXiKS& ABaseXi) { return CompterFilsSelonPlacement(ABaseXi, false); }

}  // namespace ks
