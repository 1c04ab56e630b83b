// TMergeSort: the stable natural merge sort with galloping, used to re-sort
// the record pointers and keys of the in-memory tables, which are mostly in
// order already.
//
// The sort finds the runs already in order (reversing strictly descending
// ones), extends the short ones by binary insertion to a minimum length
// computed from the size, and merges them pairwise under a stack discipline
// that keeps merges balanced. A merge switches to galloping (exponential then
// binary search) when one side keeps winning, so long ordered stretches move
// in blocks. Equal elements keep their order.
//
// The elements are sorted in place in a caller-owned array, given as a
// pointer and its length (any contiguous storage: a std::vector's data(), a
// list's array...). The scratch buffer starts with room for 256 elements
// inside the sorter, without allocation; a larger one is allocated when a
// merge needs it and freed when the sort ends, however it ends.
// Threads: each call works on its own state; two threads may sort different
// arrays at once.
#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

#include "core/objects/Exception.h"

namespace ks {

// Its messages (TriFusion.cpp).
KS_CHAINE_RESSOURCE_EXTERNE(TriFusion, ContratViole)
KS_CHAINE_RESSOURCE_EXTERNE(TriFusion, DebutApresFin)
KS_CHAINE_RESSOURCE_EXTERNE(TriFusion, DebutNegatif)
KS_CHAINE_RESSOURCE_EXTERNE(TriFusion, FinApresTableau)

template <class T>
class TMergeSort {
  // Elements are moved byte-wise, into the array and the scratch buffer.
  static_assert(std::is_trivially_copyable_v<T>, "TMergeSort sorts trivially copyable elements");

 public:
  // Negative, 0 or positive as A sorts before, with, or after B.
  using TComparaison = int32_t (*)(void* AContexte, const T& A, const T& B);

  // Sorts A[ALow..AHigh[ of the array A of ALongueurTableau elements, stably,
  // by ASort called with AContexte. Raises Exception "fromIndex > toIndex",
  // "fromIndex < 0" or "toIndex > arrayLen" for bounds that do not fit (in
  // that order), and "Comparison method violates its general contract!" when
  // a merge finds ASort inconsistent. After that exception, or one raised by
  // ASort (which propagates), the range holds its elements in no particular
  // order, possibly with some repeated and others lost.
  static void SortRange(T* A, int32_t ALongueurTableau, TComparaison ASort, void* AContexte, int32_t ALow,
                        int32_t AHigh);

 private:
  // Below this size a range is sorted by binary insertion alone.
  static constexpr int32_t cMinFusion = 32;
  // Consecutive wins of one side that start galloping.
  static constexpr int32_t cMinGalop = 7;
  static constexpr int32_t cTailleTamponInitiale = 256;
  // Runs pending on the stack; far more than the lengths of 32-bit sizes need.
  static constexpr int32_t cTaillePile = 85;

  TMergeSort(T* A, TComparaison ASort, void* AContexte)
      : FA(A), FCompare(ASort), FContexte(AContexte), FTampon(reinterpret_cast<T*>(FTamponLocal)) {}
  TMergeSort(const TMergeSort&) = delete;
  TMergeSort& operator=(const TMergeSort&) = delete;
  ~TMergeSort() {
    if (FTampon != reinterpret_cast<T*>(FTamponLocal)) std::allocator<T>().deallocate(FTampon, std::size_t(FLongueurTampon));
  }

  static void Copier(const T* ASource, T* ADestination, int32_t ANombre) {
    if (ANombre > 0) std::memmove(static_cast<void*>(ADestination), ASource, std::size_t(ANombre) * sizeof(T));
  }
  [[noreturn]] static void ContratViole() {
    throw Exception(TriFusion_RS_ContratViole());
  }

  // The minimum run length for a range of AN elements.
  static int32_t LongueurMinRun(int32_t AN);
  // The length of the run starting at ALow (below AHigh), made ascending: a
  // strictly descending run is reversed; an ascending run accepts equals.
  static int32_t CompterRunEtOrdonner(T* A, int32_t ALow, int32_t AHigh, TComparaison ASort, void* AContexte);
  // Sorts A[ALow..AHigh[ by binary insertion, A[ALow..ADebut[ being sorted.
  static void TriInsertionBinaire(T* A, int32_t ALow, int32_t AHigh, int32_t ADebut, TComparaison ASort,
                                  void* AContexte);
  // The next probe offset of a gallop (1, 3, 7, 15 ...); AMax once doubling
  // would overflow.
  static int32_t OffsetSuivant(int32_t AOffset, int32_t AMax) {
    return AOffset > (std::numeric_limits<int32_t>::max() - 1) / 2 ? AMax : AOffset * 2 + 1;
  }
  // The position in the sorted A[ABase..ABase+ALongueur[ where AKey goes
  // before every equal element, searched from ABase+AIndice.
  static int32_t GalopGauche(const T& AKey, const T* A, int32_t ABase, int32_t ALongueur, int32_t AIndice,
                             TComparaison ASort, void* AContexte);
  // The same, after every equal element.
  static int32_t GalopDroite(const T& AKey, const T* A, int32_t ABase, int32_t ALongueur, int32_t AIndice,
                             TComparaison ASort, void* AContexte);

  int32_t Comparer(const T& A, const T& B) const { return FCompare(FContexte, A, B); }
  void EmpilerRun(int32_t ABase, int32_t ALongueur);
  // Merges while the run stack breaks its invariants.
  void FusionnerSelonInvariants();
  // Merges every run left on the stack.
  void FusionnerTout();
  // Merges the runs AI and AI + 1 of the stack.
  void FusionnerA(int32_t AI);
  // Merges A[ABase1..+ALongueur1[ with the run that follows it, the first
  // being the shorter (copied to the scratch buffer) ...
  void FusionnerDepuisLeBas(int32_t ABase1, int32_t ALongueur1, int32_t ABase2, int32_t ALongueur2);
  // ... or the second (merged from the high end).
  void FusionnerDepuisLeHaut(int32_t ABase1, int32_t ALongueur1, int32_t ABase2, int32_t ALongueur2);
  // The scratch buffer with room for at least ABesoin elements.
  T* Tampon(int32_t ABesoin);

  T* FA;
  TComparaison FCompare;
  void* FContexte;
  int32_t FMinGalop = cMinGalop;
  T* FTampon;
  int32_t FLongueurTampon = cTailleTamponInitiale;
  int32_t FNbRuns = 0;
  int32_t FBaseRun[cTaillePile];
  int32_t FLongueurRun[cTaillePile];
  alignas(T) std::byte FTamponLocal[cTailleTamponInitiale * sizeof(T)];
};

// ---------------------------------------------------------------------------

template <class T>
void TMergeSort<T>::SortRange(T* A, int32_t ALongueurTableau, TComparaison ASort, void* AContexte, int32_t ALow,
                              int32_t AHigh) {
  if (AHigh < ALow) throw Exception(TriFusion_RS_DebutApresFin());
  if (ALow < 0) throw Exception(TriFusion_RS_DebutNegatif());
  if (AHigh > ALongueurTableau) throw Exception(TriFusion_RS_FinApresTableau());

  int32_t restant = AHigh - ALow;
  if (restant < 2) return;
  if (restant < cMinFusion) {
    const int32_t run = CompterRunEtOrdonner(A, ALow, AHigh, ASort, AContexte);
    TriInsertionBinaire(A, ALow, AHigh, ALow + run, ASort, AContexte);
    return;
  }

  TMergeSort tri(A, ASort, AContexte);
  const int32_t minRun = LongueurMinRun(restant);
  do {
    int32_t run = CompterRunEtOrdonner(A, ALow, AHigh, ASort, AContexte);
    if (run < minRun) {
      const int32_t force = restant <= minRun ? restant : minRun;
      TriInsertionBinaire(A, ALow, ALow + force, ALow + run, ASort, AContexte);
      run = force;
    }
    tri.EmpilerRun(ALow, run);
    tri.FusionnerSelonInvariants();
    ALow += run;
    restant -= run;
  } while (restant != 0);
  tri.FusionnerTout();
}

template <class T>
int32_t TMergeSort<T>::LongueurMinRun(int32_t AN) {
  int32_t r = 0;
  while (AN >= cMinFusion) {
    r |= AN & 1;
    AN >>= 1;
  }
  return AN + r;
}

template <class T>
int32_t TMergeSort<T>::CompterRunEtOrdonner(T* A, int32_t ALow, int32_t AHigh, TComparaison ASort,
                                            void* AContexte) {
  int32_t fin = ALow + 1;
  if (fin == AHigh) return 1;
  if (ASort(AContexte, A[fin++], A[ALow]) < 0) {
    while (fin < AHigh && ASort(AContexte, A[fin], A[fin - 1]) < 0) ++fin;
    for (int32_t i = ALow, j = fin - 1; i < j; ++i, --j) {
      const T x = A[i];
      A[i] = A[j];
      A[j] = x;
    }
  } else {
    while (fin < AHigh && ASort(AContexte, A[fin], A[fin - 1]) >= 0) ++fin;
  }
  return fin - ALow;
}

template <class T>
void TMergeSort<T>::TriInsertionBinaire(T* A, int32_t ALow, int32_t AHigh, int32_t ADebut, TComparaison ASort,
                                        void* AContexte) {
  if (ADebut == ALow) ++ADebut;
  for (; ADebut < AHigh; ++ADebut) {
    const T pivot = A[ADebut];
    int32_t gauche = ALow;
    int32_t droite = ADebut;
    while (gauche < droite) {
      const int32_t milieu = int32_t((uint32_t(gauche) + uint32_t(droite)) >> 1);
      if (ASort(AContexte, pivot, A[milieu]) < 0)
        droite = milieu;
      else
        gauche = milieu + 1;
    }
    // After the equal elements: the insertion keeps the order of equals.
    Copier(A + gauche, A + gauche + 1, ADebut - gauche);
    A[gauche] = pivot;
  }
}

template <class T>
int32_t TMergeSort<T>::GalopGauche(const T& AKey, const T* A, int32_t ABase, int32_t ALongueur, int32_t AIndice,
                                   TComparaison ASort, void* AContexte) {
  int32_t dernier = 0;
  int32_t ofs = 1;
  if (ASort(AContexte, AKey, A[ABase + AIndice]) > 0) {
    // Towards the end, until A[b+i+dernier] < key <= A[b+i+ofs].
    const int32_t maxOfs = ALongueur - AIndice;
    while (ofs < maxOfs && ASort(AContexte, AKey, A[ABase + AIndice + ofs]) > 0) {
      dernier = ofs;
      ofs = OffsetSuivant(ofs, maxOfs);
    }
    if (ofs > maxOfs) ofs = maxOfs;
    dernier += AIndice;
    ofs += AIndice;
  } else {
    // Towards the start, until A[b+i-ofs] < key <= A[b+i-dernier].
    const int32_t maxOfs = AIndice + 1;
    while (ofs < maxOfs && ASort(AContexte, AKey, A[ABase + AIndice - ofs]) <= 0) {
      dernier = ofs;
      ofs = OffsetSuivant(ofs, maxOfs);
    }
    if (ofs > maxOfs) ofs = maxOfs;
    const int32_t t = dernier;
    dernier = AIndice - ofs;
    ofs = AIndice - t;
  }
  // A[b+dernier] < key <= A[b+ofs]: binary search in between.
  ++dernier;
  while (dernier < ofs) {
    const int32_t m = dernier + ((ofs - dernier) >> 1);
    if (ASort(AContexte, AKey, A[ABase + m]) > 0)
      dernier = m + 1;
    else
      ofs = m;
  }
  return ofs;
}

template <class T>
int32_t TMergeSort<T>::GalopDroite(const T& AKey, const T* A, int32_t ABase, int32_t ALongueur, int32_t AIndice,
                                   TComparaison ASort, void* AContexte) {
  int32_t dernier = 0;
  int32_t ofs = 1;
  if (ASort(AContexte, AKey, A[ABase + AIndice]) < 0) {
    // Towards the start, until A[b+i-ofs] <= key < A[b+i-dernier].
    const int32_t maxOfs = AIndice + 1;
    while (ofs < maxOfs && ASort(AContexte, AKey, A[ABase + AIndice - ofs]) < 0) {
      dernier = ofs;
      ofs = OffsetSuivant(ofs, maxOfs);
    }
    if (ofs > maxOfs) ofs = maxOfs;
    const int32_t t = dernier;
    dernier = AIndice - ofs;
    ofs = AIndice - t;
  } else {
    // Towards the end, until A[b+i+dernier] <= key < A[b+i+ofs].
    const int32_t maxOfs = ALongueur - AIndice;
    while (ofs < maxOfs && ASort(AContexte, AKey, A[ABase + AIndice + ofs]) >= 0) {
      dernier = ofs;
      ofs = OffsetSuivant(ofs, maxOfs);
    }
    if (ofs > maxOfs) ofs = maxOfs;
    dernier += AIndice;
    ofs += AIndice;
  }
  // A[b+dernier] <= key < A[b+ofs]: binary search in between.
  ++dernier;
  while (dernier < ofs) {
    const int32_t m = dernier + ((ofs - dernier) >> 1);
    if (ASort(AContexte, AKey, A[ABase + m]) < 0)
      ofs = m;
    else
      dernier = m + 1;
  }
  return ofs;
}

template <class T>
void TMergeSort<T>::EmpilerRun(int32_t ABase, int32_t ALongueur) {
  assert(FNbRuns < cTaillePile);
  FBaseRun[FNbRuns] = ABase;
  FLongueurRun[FNbRuns] = ALongueur;
  ++FNbRuns;
}

template <class T>
void TMergeSort<T>::FusionnerSelonInvariants() {
  while (FNbRuns > 1) {
    int32_t n = FNbRuns - 2;
    if (n > 0 && FLongueurRun[n - 1] <= FLongueurRun[n] + FLongueurRun[n + 1]) {
      if (FLongueurRun[n - 1] < FLongueurRun[n + 1]) --n;
      FusionnerA(n);
    } else if (FLongueurRun[n] <= FLongueurRun[n + 1]) {
      FusionnerA(n);
    } else {
      break;
    }
  }
}

template <class T>
void TMergeSort<T>::FusionnerTout() {
  while (FNbRuns > 1) {
    int32_t n = FNbRuns - 2;
    if (n > 0 && FLongueurRun[n - 1] < FLongueurRun[n + 1]) --n;
    FusionnerA(n);
  }
}

template <class T>
void TMergeSort<T>::FusionnerA(int32_t AI) {
  int32_t base1 = FBaseRun[AI];
  int32_t longueur1 = FLongueurRun[AI];
  const int32_t base2 = FBaseRun[AI + 1];
  int32_t longueur2 = FLongueurRun[AI + 1];

  // The merged run replaces both; the topmost moves down when AI is third from the top.
  FLongueurRun[AI] = longueur1 + longueur2;
  if (AI == FNbRuns - 3) {
    FBaseRun[AI + 1] = FBaseRun[AI + 2];
    FLongueurRun[AI + 1] = FLongueurRun[AI + 2];
  }
  --FNbRuns;

  // The elements of run 1 up to the place of run 2's first one are in place.
  const int32_t k = GalopDroite(FA[base2], FA, base1, longueur1, 0, FCompare, FContexte);
  base1 += k;
  longueur1 -= k;
  if (longueur1 == 0) return;
  // So are the elements of run 2 after the place of run 1's last one.
  longueur2 = GalopGauche(FA[base1 + longueur1 - 1], FA, base2, longueur2, longueur2 - 1, FCompare, FContexte);
  if (longueur2 == 0) return;

  if (longueur1 <= longueur2)
    FusionnerDepuisLeBas(base1, longueur1, base2, longueur2);
  else
    FusionnerDepuisLeHaut(base1, longueur1, base2, longueur2);
}

template <class T>
void TMergeSort<T>::FusionnerDepuisLeBas(int32_t ABase1, int32_t ALongueur1, int32_t ABase2, int32_t ALongueur2) {
  T* a = FA;
  T* tmp = Tampon(ALongueur1);
  Copier(a + ABase1, tmp, ALongueur1);
  int32_t curseur1 = 0;       // in tmp
  int32_t curseur2 = ABase2;  // in a
  int32_t dest = ABase1;
  int32_t longueur1 = ALongueur1;
  int32_t longueur2 = ALongueur2;

  // Run 2's first element comes first (FusionnerA checked it).
  a[dest++] = a[curseur2++];
  if (--longueur2 == 0) {
    Copier(tmp + curseur1, a + dest, longueur1);
    return;
  }
  if (longueur1 == 1) {
    Copier(a + curseur2, a + dest, longueur2);
    a[dest + longueur2] = tmp[curseur1];
    return;
  }

  int32_t minGalop = FMinGalop;
  for (;;) {
    int32_t victoires1 = 0;
    int32_t victoires2 = 0;
    bool fini = false;
    // One element at a time until a side keeps winning.
    do {
      if (Comparer(a[curseur2], tmp[curseur1]) < 0) {
        a[dest++] = a[curseur2++];
        ++victoires2;
        victoires1 = 0;
        if (--longueur2 == 0) {
          fini = true;
          break;
        }
      } else {
        a[dest++] = tmp[curseur1++];
        ++victoires1;
        victoires2 = 0;
        if (--longueur1 == 1) {
          fini = true;
          break;
        }
      }
    } while ((victoires1 | victoires2) < minGalop);
    if (fini) break;

    // Galloping, while it moves enough elements at a time.
    do {
      victoires1 = GalopDroite(a[curseur2], tmp, curseur1, longueur1, 0, FCompare, FContexte);
      if (victoires1 != 0) {
        Copier(tmp + curseur1, a + dest, victoires1);
        dest += victoires1;
        curseur1 += victoires1;
        longueur1 -= victoires1;
        if (longueur1 <= 1) {
          fini = true;
          break;
        }
      }
      a[dest++] = a[curseur2++];
      if (--longueur2 == 0) {
        fini = true;
        break;
      }
      victoires2 = GalopGauche(tmp[curseur1], a, curseur2, longueur2, 0, FCompare, FContexte);
      if (victoires2 != 0) {
        Copier(a + curseur2, a + dest, victoires2);
        dest += victoires2;
        curseur2 += victoires2;
        longueur2 -= victoires2;
        if (longueur2 == 0) {
          fini = true;
          break;
        }
      }
      a[dest++] = tmp[curseur1++];
      if (--longueur1 == 1) {
        fini = true;
        break;
      }
      --minGalop;
    } while (victoires1 >= cMinGalop || victoires2 >= cMinGalop);
    if (fini) break;
    if (minGalop < 0) minGalop = 0;
    minGalop += 2;  // leaving the galloping mode costs
  }
  FMinGalop = minGalop < 1 ? 1 : minGalop;

  if (longueur1 == 1) {
    Copier(a + curseur2, a + dest, longueur2);
    a[dest + longueur2] = tmp[curseur1];
  } else if (longueur1 == 0) {
    ContratViole();
  } else {
    Copier(tmp + curseur1, a + dest, longueur1);
  }
}

template <class T>
void TMergeSort<T>::FusionnerDepuisLeHaut(int32_t ABase1, int32_t ALongueur1, int32_t ABase2, int32_t ALongueur2) {
  T* a = FA;
  T* tmp = Tampon(ALongueur2);
  Copier(a + ABase2, tmp, ALongueur2);
  int32_t longueur1 = ALongueur1;
  int32_t longueur2 = ALongueur2;
  int32_t curseur1 = ABase1 + longueur1 - 1;  // in a
  int32_t curseur2 = longueur2 - 1;           // in tmp
  int32_t dest = ABase2 + longueur2 - 1;

  // Run 1's last element comes last (FusionnerA checked it).
  a[dest--] = a[curseur1--];
  if (--longueur1 == 0) {
    Copier(tmp, a + dest - (longueur2 - 1), longueur2);
    return;
  }
  if (longueur2 == 1) {
    dest -= longueur1;
    curseur1 -= longueur1;
    Copier(a + curseur1 + 1, a + dest + 1, longueur1);
    a[dest] = tmp[curseur2];
    return;
  }

  int32_t minGalop = FMinGalop;
  for (;;) {
    int32_t victoires1 = 0;
    int32_t victoires2 = 0;
    bool fini = false;
    do {
      if (Comparer(tmp[curseur2], a[curseur1]) < 0) {
        a[dest--] = a[curseur1--];
        ++victoires1;
        victoires2 = 0;
        if (--longueur1 == 0) {
          fini = true;
          break;
        }
      } else {
        a[dest--] = tmp[curseur2--];
        ++victoires2;
        victoires1 = 0;
        if (--longueur2 == 1) {
          fini = true;
          break;
        }
      }
    } while ((victoires1 | victoires2) < minGalop);
    if (fini) break;

    do {
      victoires1 = longueur1 - GalopDroite(tmp[curseur2], a, ABase1, longueur1, longueur1 - 1, FCompare, FContexte);
      if (victoires1 != 0) {
        dest -= victoires1;
        curseur1 -= victoires1;
        longueur1 -= victoires1;
        Copier(a + curseur1 + 1, a + dest + 1, victoires1);
        if (longueur1 == 0) {
          fini = true;
          break;
        }
      }
      a[dest--] = tmp[curseur2--];
      if (--longueur2 == 1) {
        fini = true;
        break;
      }
      victoires2 = longueur2 - GalopGauche(a[curseur1], tmp, 0, longueur2, longueur2 - 1, FCompare, FContexte);
      if (victoires2 != 0) {
        dest -= victoires2;
        curseur2 -= victoires2;
        longueur2 -= victoires2;
        Copier(tmp + curseur2 + 1, a + dest + 1, victoires2);
        if (longueur2 <= 1) {
          fini = true;
          break;
        }
      }
      a[dest--] = a[curseur1--];
      if (--longueur1 == 0) {
        fini = true;
        break;
      }
      --minGalop;
    } while (victoires1 >= cMinGalop || victoires2 >= cMinGalop);
    if (fini) break;
    if (minGalop < 0) minGalop = 0;
    minGalop += 2;
  }
  FMinGalop = minGalop < 1 ? 1 : minGalop;

  if (longueur2 == 1) {
    dest -= longueur1;
    curseur1 -= longueur1;
    Copier(a + curseur1 + 1, a + dest + 1, longueur1);
    a[dest] = tmp[curseur2];
  } else if (longueur2 == 0) {
    ContratViole();
  } else {
    Copier(tmp, a + dest - (longueur2 - 1), longueur2);
  }
}

template <class T>
T* TMergeSort<T>::Tampon(int32_t ABesoin) {
  if (FLongueurTampon < ABesoin) {
    const uint32_t puissance = std::bit_ceil(uint32_t(ABesoin));
    const int32_t longueur =
        puissance > uint32_t(std::numeric_limits<int32_t>::max()) ? ABesoin : int32_t(puissance);
    T* nouveau = std::allocator<T>().allocate(std::size_t(longueur));
    if (FTampon != reinterpret_cast<T*>(FTamponLocal))
      std::allocator<T>().deallocate(FTampon, std::size_t(FLongueurTampon));
    FTampon = nouveau;
    FLongueurTampon = longueur;
  }
  return FTampon;
}

}  // namespace ks
