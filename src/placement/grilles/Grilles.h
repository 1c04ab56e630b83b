// Places of the week grid as the placement engine sees them: a coordinate
// (a day counted from 0, a slot of the day counted from 0), a rectangle of
// places (days times slots), the walk over its cells and the start places a
// course may take near another.
//
// A grid lays its cells out day after day, slot after slot: the cell of
// (Jour, Horaire) has the linear index (Jour - first day) x slots per day +
// (Horaire - first slot). Every per-place table of the engine stores its
// cells in that order, and is addressed by coordinates only, so tables over
// different grids (the whole week, the start places of one course) share
// coordinates. A coordinate outside a grid has no cell: the grid answers
// "out of grid" (Lineariser_ false), never an index outside its cells.
//
// Threads: plain values.
#pragma once

#include <cstdint>

namespace ks {

// A slot of the day, in places of the grid; a duration in the same unit.
using TypeHoraire = int32_t;

// One place of the grid. (-1, -1) is the out-of-grid coordinate.
struct TypeCoordGrille {
  int32_t Jour = 0;
  TypeHoraire Horaire = 0;

  void Init(int32_t AJour, TypeHoraire AHoraire) {
    Jour = AJour;
    Horaire = AHoraire;
  }
  void InitHorsGrille() { Init(-1, -1); }
  static TypeCoordGrille HorsGrille() { return {-1, -1}; }
  // -1, 0 or 1: by day first, then by slot.
  int32_t Comparer(const TypeCoordGrille& ACoord) const;
  // Both the day and the slot are negative.
  bool EstInvalide() const { return Jour < 0 && Horaire < 0; }
  friend bool operator==(const TypeCoordGrille&, const TypeCoordGrille&) = default;
};

// A rectangle of places from FCoordDebut to FCoordFin (both included). It is
// empty when its last day or last slot comes before its first; an empty grid
// counts 0 days or 0 slots and no cell.
struct TypeGrille {
  TypeCoordGrille FCoordDebut;
  TypeCoordGrille FCoordFin;
  int32_t FNbJours = 0;
  int32_t FNbHoraires = 0;

  void Init(const TypeCoordGrille& ACoordDebut, const TypeCoordGrille& ACoordFin);
  // (0, 0) to (-1, -1): no day, no slot.
  void InitVide();
  void InitClone(const TypeGrille& AGrille) { *this = AGrille; }
  // (0, 0) to (ANbJours - 1, ANbHoraires - 1).
  void InitMaster(int32_t ANbJours, int32_t ANbHoraires);
  static TypeGrille Vide() {
    TypeGrille g;
    g.InitVide();
    return g;
  }

  int32_t NbCases() const { return FNbHoraires * FNbJours; }
  bool EstVide() const { return FCoordFin.Jour < FCoordDebut.Jour || FCoordFin.Horaire < FCoordDebut.Horaire; }
  bool Contient(const TypeCoordGrille& ACoord) const {
    return ACoord.Horaire >= FCoordDebut.Horaire && ACoord.Horaire <= FCoordFin.Horaire && ContientJour(ACoord.Jour);
  }
  bool ContientJour(int32_t AJour) const { return AJour >= FCoordDebut.Jour && AJour <= FCoordFin.Jour; }
  // The linear index of ACoord in AIndice; false, AIndice untouched, when
  // ACoord lies outside the grid (an offset negative or not below the count).
  bool Lineariser_(const TypeCoordGrille& ACoord, int32_t& AIndice) const;
  // The start places of this grid, on the day of ACoordRef, from which a
  // course of ADureeEtudiee slots overlaps one placed at ACoordRef for
  // ADureeRef slots: a one-day grid, or the empty grid (a day outside this
  // grid, no such slot).
  TypeGrille PlageTouchee(const TypeCoordGrille& ACoordRef, int32_t ADureeRef, int32_t ADureeEtudiee) const;
};

// The places two ranges of places (day-then-slot order) share, each
// coordinate read as Jour x W + Horaire with W one more than the greater
// last slot: 0 when they do not meet.
int32_t NombreCasesCommunes(const TypeCoordGrille& ADebut1, const TypeCoordGrille& AFin1,
                           const TypeCoordGrille& ADebut2, const TypeCoordGrille& AFin2);

// The walk over the cells of a grid, day by day, and within a day by
// increasing slot, skipping the cells of an excluded grid (an empty one
// excludes nothing). The first MoveNext stands on the first cell.
struct TypeParcoursGrille {
  enum class TypeEtatParcours : uint8_t { NonDemarre, EnCours, Fini };

  TypeEtatParcours FEtat = TypeEtatParcours::Fini;
  TypeGrille FGrille;
  TypeGrille FGrilleExclue;
  TypeCoordGrille Courant;

  // Every cell of AGrille; an empty grid starts finished.
  void Init(const TypeGrille& AGrille) { Init(AGrille, TypeGrille::Vide()); }
  void Init(const TypeGrille& AGrille, const TypeGrille& AGrilleExclue);
  // The next cell into Courant; false once the walk has ended.
  bool MoveNext();
};

}  // namespace ks
