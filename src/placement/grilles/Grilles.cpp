/*
 * Orders coordinates, sizes a rectangle of places, numbers its cells, finds the start places where
 * two courses would overlap, and walks the cells in index order. TypeGrille::Init sets the bounds
 * and both counts together, and they have to stay in step: Lineariser_ tests against the counts,
 * while EstVide, PlageTouchee and the walk read the bounds. A walk copies its two grids, so
 * changing the originals afterwards does not disturb it.
 */
#include "placement/grilles/Grilles.h"

#include <algorithm>

namespace ks {

int32_t TypeCoordGrille::Comparer(const TypeCoordGrille& ACoord) const {
  if (Jour != ACoord.Jour) return Jour < ACoord.Jour ? -1 : 1;
  if (Horaire != ACoord.Horaire) return Horaire < ACoord.Horaire ? -1 : 1;
  return 0;
}

void TypeGrille::Init(const TypeCoordGrille& ACoordDebut, const TypeCoordGrille& ACoordFin) {
  FCoordDebut = ACoordDebut;
  FCoordFin = ACoordFin;
  // An empty grid counts nothing, so that no count or product goes negative
  // (a grid reversed on both axes would otherwise count cells).
  FNbJours = std::max(0, FCoordFin.Jour - FCoordDebut.Jour + 1);
  FNbHoraires = std::max(0, FCoordFin.Horaire - FCoordDebut.Horaire + 1);
  // One empty axis zeroes both counts: (3, 3) to (3, 2) would otherwise keep 1 day of 0 slots.
  if (EstVide()) FNbJours = FNbHoraires = 0;
}

void TypeGrille::InitVide() { Init({0, 0}, {-1, -1}); }

void TypeGrille::InitMaster(int32_t ANbJours, int32_t ANbHoraires) { Init({0, 0}, {ANbJours - 1, ANbHoraires - 1}); }

bool TypeGrille::Lineariser_(const TypeCoordGrille& ACoord, int32_t& AIndice) const {
  // In 64 bits: any coordinate a caller gives is answered, none overflows.
  const int64_t jour = int64_t(ACoord.Jour) - FCoordDebut.Jour;
  const int64_t horaire = int64_t(ACoord.Horaire) - FCoordDebut.Horaire;
  if (jour < 0 || horaire < 0 || jour >= FNbJours || horaire >= FNbHoraires) return false;
  // In the grid (1, 2) to (3, 9), with 8 slots a day, (2, 2) gives 1 x 8 + 0 = 8.
  AIndice = int32_t(jour * FNbHoraires + horaire);
  return true;
}

TypeGrille TypeGrille::PlageTouchee(const TypeCoordGrille& ACoordRef, int32_t ADureeRef,
                                    int32_t ADureeEtudiee) const {
  TypeGrille resultat;
  if (!ContientJour(ACoordRef.Jour)) {
    resultat.InitVide();
    return resultat;
  }
  // A start s overlaps when its last slot s + ADureeEtudiee - 1 reaches the reference's first slot
  // and s is not after the reference's last. A reference at 5 lasting 2 and a course of 3 give 3
  // to 6, before the cut to the grid.
  const int32_t premier = std::max(FCoordDebut.Horaire, ACoordRef.Horaire - ADureeEtudiee + 1);
  const int32_t dernier = std::min(FCoordFin.Horaire, ACoordRef.Horaire + ADureeRef - 1);
  if (dernier >= FCoordDebut.Horaire && FCoordFin.Horaire >= premier)
    resultat.Init({ACoordRef.Jour, premier}, {ACoordRef.Jour, dernier});
  else
    resultat.InitVide();
  return resultat;
}

int32_t NombreCasesCommunes(const TypeCoordGrille& ADebut1, const TypeCoordGrille& AFin1,
                           const TypeCoordGrille& ADebut2, const TypeCoordGrille& AFin2) {
  // The width exceeds both last slots, so an end never spills into the next day's numbers. For (0,
  // 8)-(1, 1) and (1, 0)-(1, 9) it is 10: the ranges 8..11 and 10..19 share 11 - 10 + 1 = 2
  // places.
  const int64_t largeur = int64_t(std::max(AFin1.Horaire, AFin2.Horaire)) + 1;
  auto lineaire = [largeur](const TypeCoordGrille& c) { return int64_t(c.Jour) * largeur + c.Horaire; };
  const int64_t n = std::min(lineaire(AFin1), lineaire(AFin2)) - std::max(lineaire(ADebut1), lineaire(ADebut2)) + 1;
  return n > 0 ? int32_t(n) : 0;
}

void TypeParcoursGrille::Init(const TypeGrille& AGrille, const TypeGrille& AGrilleExclue) {
  FGrille = AGrille;
  FGrilleExclue = AGrilleExclue;
  Courant = FGrille.FCoordDebut;
  FEtat = FGrille.EstVide() ? TypeEtatParcours::Fini : TypeEtatParcours::NonDemarre;
}

bool TypeParcoursGrille::MoveNext() {
  // The step comes before the exclusion test, so one call passes over a whole run of excluded
  // cells. The loop ends because Fini returns from inside it.
  do {
    switch (FEtat) {
      case TypeEtatParcours::Fini:
        return false;
      // A state of its own lets the first cell be tested for exclusion before any advance.
      case TypeEtatParcours::NonDemarre:
        Courant = FGrille.FCoordDebut;
        FEtat = TypeEtatParcours::EnCours;
        break;
      case TypeEtatParcours::EnCours:
        if (Courant.Horaire < FGrille.FCoordFin.Horaire) {
          ++Courant.Horaire;
        } else if (Courant.Jour < FGrille.FCoordFin.Jour) {
          ++Courant.Jour;
          Courant.Horaire = FGrille.FCoordDebut.Horaire;
        } else {
          // Courant stays on the grid's last cell; later calls return false without moving it.
          FEtat = TypeEtatParcours::Fini;
          return false;
        }
        break;
    }
  } while (FGrilleExclue.Contient(Courant));
  return true;
}

}  // namespace ks
