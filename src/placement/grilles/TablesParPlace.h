// Per-place tables over a grid: one value per cell, in the grid's cell
// order (Grilles.h), addressed by coordinates. A coordinate outside the
// table's grid reads the empty value and writes nothing. Also the array of
// week sets indexed by number.
//
// Threads: owned by one evaluation, on the main thread.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "placement/grilles/Grilles.h"

namespace ks {

// The category of a set of symptoms: 0 free, 1 tolerated, 2 occupied or
// blocked, 3 public holiday, 4 not forcable, 255 not known yet.
using TypeCategorieSymptome = uint8_t;

// One week set per cell, all empty after Init.
struct TypeDomaineParPlace {
  TypeGrille FGrille;
  std::vector<TypeDomaine> FVals;

  void Init(const TypeGrille& AGrille);
  TypeDomaine GetDomaine(const TypeCoordGrille& ACoord) const;
  void SetDomaine(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine);
};

// One small value per cell (a category of symptoms), all 0 after Init.
template <class T>
struct TypeTrucParPlace {
  TypeGrille FGrille;
  std::vector<T> FVals;

  void Init(const TypeGrille& AGrille) {
    FGrille = AGrille;
    FVals.assign(std::size_t(AGrille.NbCases()), T{});
  }
  T GetVal(const TypeCoordGrille& ACoord) const {
    int32_t i;
    return FGrille.Lineariser_(ACoord, i) ? FVals[std::size_t(i)] : T{};
  }
  void SetVal(const TypeCoordGrille& ACoord, T AVal) {
    int32_t i;
    if (FGrille.Lineariser_(ACoord, i)) FVals[std::size_t(i)] = AVal;
  }
};

// 52 integers per cell (weeks 1 to 52), all 0 after creation.
class TIntegerParSemaineParPlace : public TObject {
  KS_CLASSE_DECLAREE(TIntegerParSemaineParPlace, TObject)
 public:
  explicit TIntegerParSemaineParPlace(const TypeGrille& AGrille);

  // Every value to 0.
  void Clear();
  // The values of the cell; all 0 outside the grid.
  const TypeIntegerParSemaine& GetVals(const TypeCoordGrille& ACoord) const;
  void SetVals(const TypeCoordGrille& ACoord, const TypeIntegerParSemaine& AModele);
  // AIncrement added to the value of each week of ADomaine at the cell.
  void Add(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AIncrement);
  const TypeGrille& Grille() const { return FGrille; }

 private:
  struct TValeursCellule {
    TypeIntegerParSemaine Valeurs = {};
  };
  TypeGrille FGrille;
  std::vector<TValeursCellule> FVals;
};

// Week sets numbered from 0. An index outside 0 to count - 1 raises
// ERangeError (nothing is read or written out of the array).
class TTableauDomaine : public TObject {
  KS_CLASSE_DECLAREE(TTableauDomaine, TObject)
 public:
  // ANombreIndices empty week sets.
  explicit TTableauDomaine(uint32_t ANombreIndices) : FTabDomaines(ANombreIndices) {}

  int32_t NombreIndices() const { return int32_t(FTabDomaines.size()); }
  const TypeDomaine& GetDomaine(int32_t AIndice) const;
  void SetDomaine(int32_t AIndice, const TypeDomaine& AValeur);
  // Every entry to AValeurInitiale.
  void Initialiser(const TypeDomaine& AValeurInitiale);

 private:
  std::size_t Indice(int32_t AIndice) const;

  std::vector<TypeDomaine> FTabDomaines;
};

}  // namespace ks
