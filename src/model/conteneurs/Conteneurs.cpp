/*
 * Implements the paged integer store, the program-wide current rank with its pile of saved ranks,
 * and the position-checked operations of the pair list. The store keeps its values packed at the
 * front of its table, and the pile of ranks is one such store in stack mode. The rank functions
 * all go through RangsBaseEnVigueur, which creates the shared state on first use and registers its
 * release.
 */
#include "model/conteneurs/Conteneurs.h"

#include <memory>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeIntegerCardinal, Genre, Numero)

void TStockage::Add(int32_t AValeur) {
  // Counted first, so the page test covers the new value: with one full page, Nombre becomes 11,
  // 10 < 11 adds a page, and the value lands at index 10.
  ++Nombre;
  if (NbPages * cTaillePage < Nombre) {
    ++NbPages;
    FTableStockage.resize(std::size_t(NbPages * cTaillePage));
  }
  FTableStockage[std::size_t(Nombre - 1)] = AValeur;
}

int32_t TStockage::Extraire() {
  // A stored 0 gives the same answer, so callers tell the cases apart with Encore.
  if (Nombre == 0) return 0;
  int32_t valeur;
  if (StockageFILO) {
    valeur = FTableStockage[std::size_t(Nombre - 1)];
  } else {
    valeur = FTableStockage[0];
    // Shifts the remaining values down one place to keep the oldest at index 0; a queue extraction
    // thus costs time proportional to its length.
    std::copy(FTableStockage.begin() + 1, FTableStockage.begin() + Nombre, FTableStockage.begin());
  }
  --Nombre;
  // With 2 pages, going from 11 to 10 values releases one (20 - 10 >= 10); removing the last value
  // releases the only page.
  if (NbPages * cTaillePage - cTaillePage >= Nombre) {
    --NbPages;
    FTableStockage.resize(std::size_t(NbPages * cTaillePage));
    FTableStockage.shrink_to_fit();
  }
  return valeur;
}

// --- the program-wide pile of base ranks ---------------------------------------

namespace {

struct TEtatRangsBase {
  int32_t RangCourant = 0;
  TPile Pile;
};

std::unique_ptr<TEtatRangsBase>& EtatRangsBase() {
  static std::unique_ptr<TEtatRangsBase> etat;
  return etat;
}

class TRangsBaseConteneurs : public TClasseFinalisable {
  KS_CLASSE(TRangsBaseConteneurs, TClasseFinalisable)
 public:
  // Leaves the pointer null, so a later rank call would start again from rank 0 with an empty
  // pile.
  static void Finaliser() { EtatRangsBase().reset(); }
};

TEtatRangsBase& RangsBaseEnVigueur() {
  std::unique_ptr<TEtatRangsBase>& etat = EtatRangsBase();
  if (!etat) {
    etat = std::make_unique<TEtatRangsBase>();
    TClasseFinalisable::EnregistrerFinalisation(TRangsBaseConteneurs::Class());
  }
  return *etat;
}

}  // namespace

int32_t RangBaseCourante() { return RangsBaseEnVigueur().RangCourant; }

void FixerRangBaseCourante(int32_t ARang) { RangsBaseEnVigueur().RangCourant = ARang; }

void EmpilerRangBaseCourante() {
  TEtatRangsBase& etat = RangsBaseEnVigueur();
  etat.Pile.Add(etat.RangCourant);
}

void DepilerRangBaseCourante() {
  TEtatRangsBase& etat = RangsBaseEnVigueur();
  // The test matters: Extraire on an empty pile gives 0, which would overwrite the current rank.
  if (etat.Pile.Encore()) etat.RangCourant = etat.Pile.Extraire();
}

int32_t NombreRangsEmpiles() { return RangsBaseEnVigueur().Pile.GetNombre(); }

// --- TypeListeCardinalDomaine -------------------------------------------------

void TypeListeCardinalDomaine::Append(const TypeListeCardinalDomaine& AListe) {
  // A copy first: AListe may be this list.
  const TypeCardinalDomaineDynArray autres = AListe.FItems;
  FItems.insert(FItems.end(), autres.begin(), autres.end());
}

int32_t TypeListeCardinalDomaine::PositionVerifiee(int32_t APos) const {
  // With 3 elements, -1 becomes 2 and -3 becomes 0, while -4 becomes -1 and raises. On an empty
  // list every position raises.
  const int32_t p = APos < 0 ? APos + Count() : APos;
  if (p < 0 || p >= Count()) throw ERangeError::VerificationEtendue();
  return p;
}

TypeCardinalDomaine TypeListeCardinalDomaine::Delete(int32_t APos) {
  const int32_t p = PositionVerifiee(APos);
  TypeCardinalDomaine x = FItems[std::size_t(p)];
  FItems.erase(FItems.begin() + p);
  return x;
}

TypeCardinalDomaine TypeListeCardinalDomaine::GetElement(int32_t N) const {
  return FItems[std::size_t(PositionVerifiee(N))];
}

KS_CLASSE_DEFINIE(TStockage)
KS_CLASSE_DEFINIE(TPile)

}  // namespace ks
