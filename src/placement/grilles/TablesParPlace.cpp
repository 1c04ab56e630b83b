/*
 * Turns coordinates into positions in flat vectors and reads or writes the cell found there. Each
 * grid table keeps a copy of the grid it was sized for, so a position accepted by Lineariser_ fits
 * the vector only while both come from the same grid. The table of week sets has no grid: Indice
 * checks its numbers, and raises where the grid tables fall back on an empty value.
 */
#include "placement/grilles/TablesParPlace.h"

#include <algorithm>
#include <iterator>

#include "core/objects/Exception.h"
#include "placement/moteur/Semaines.h"

namespace ks {

void TypeDomaineParPlace::Init(const TypeGrille& AGrille) {
  FGrille = AGrille;
  // Sizes and empties the table in one step, so a second Init with another grid keeps nothing of
  // the first.
  FVals.assign(std::size_t(AGrille.NbCases()), cDomaineVide);
}

TypeDomaine TypeDomaineParPlace::GetDomaine(const TypeCoordGrille& ACoord) const {
  int32_t i;
  return FGrille.Lineariser_(ACoord, i) ? FVals[std::size_t(i)] : cDomaineVide;
}

void TypeDomaineParPlace::SetDomaine(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine) {
  int32_t i;
  if (FGrille.Lineariser_(ACoord, i)) FVals[std::size_t(i)] = ADomaine;
}

TIntegerParSemaineParPlace::TIntegerParSemaineParPlace(const TypeGrille& AGrille)
    : FGrille(AGrille), FVals(std::size_t(AGrille.NbCases())) {}

void TIntegerParSemaineParPlace::Clear() { std::fill(FVals.begin(), FVals.end(), TValeursCellule{}); }

const TypeIntegerParSemaine& TIntegerParSemaineParPlace::GetVals(const TypeCoordGrille& ACoord) const {
  // Static because a reference is returned: it has to outlive the call.
  static const TValeursCellule zero;
  int32_t i;
  return FGrille.Lineariser_(ACoord, i) ? FVals[std::size_t(i)].Valeurs : zero.Valeurs;
}

void TIntegerParSemaineParPlace::SetVals(const TypeCoordGrille& ACoord, const TypeIntegerParSemaine& AModele) {
  int32_t i;
  if (FGrille.Lineariser_(ACoord, i)) std::copy(std::begin(AModele), std::end(AModele), FVals[std::size_t(i)].Valeurs);
}

void TIntegerParSemaineParPlace::Add(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AIncrement) {
  int32_t i;
  if (!FGrille.Lineariser_(ACoord, i)) return;
  TypeIntegerParSemaine& valeurs = FVals[std::size_t(i)].Valeurs;
  // Weeks count from 1 and the array from 0: week 17 changes valeurs[16]. A negative AIncrement
  // subtracts.
  ParcourirSemaines(ADomaine, [&](int32_t ASemaine) { valeurs[ASemaine - 1] += AIncrement; });
}

std::size_t TTableauDomaine::Indice(int32_t AIndice) const {
  // With 3 entries, 0 to 2 pass; -1 and 3 raise before the vector is touched.
  if (AIndice < 0 || std::size_t(AIndice) >= FTabDomaines.size()) throw ERangeError::VerificationEtendue();
  return std::size_t(AIndice);
}

const TypeDomaine& TTableauDomaine::GetDomaine(int32_t AIndice) const { return FTabDomaines[Indice(AIndice)]; }

void TTableauDomaine::SetDomaine(int32_t AIndice, const TypeDomaine& AValeur) {
  FTabDomaines[Indice(AIndice)] = AValeur;
}

void TTableauDomaine::Initialiser(const TypeDomaine& AValeurInitiale) {
  std::fill(FTabDomaines.begin(), FTabDomaines.end(), AValeurInitiale);
}

KS_CLASSE_DEFINIE(TIntegerParSemaineParPlace)
KS_CLASSE_DEFINIE(TTableauDomaine)

}  // namespace ks
