#include "database/xi/TriFusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace ks {
namespace {

// A key and the element's original position: equal keys must keep the order
// of their positions.
struct Element {
  int32_t Cle;
  int32_t Position;
  friend bool operator==(const Element&, const Element&) = default;
};

using TTri = TMergeSort<Element>;

int32_t ComparerCles(void*, const Element& A, const Element& B) {
  return (A.Cle > B.Cle) - (A.Cle < B.Cle);
}

std::vector<Element> Reference(std::vector<Element> AElements) {
  std::stable_sort(AElements.begin(), AElements.end(),
                   [](const Element& a, const Element& b) { return a.Cle < b.Cle; });
  return AElements;
}

// Inputs with many equal keys, in shapes that exercise each part of the sort.
std::vector<Element> Entree(int32_t AN, int AForme, std::mt19937& AAlea) {
  std::vector<Element> v(std::size_t(AN), Element{0, 0});
  const auto tirer = [&](int32_t ABorne) { return int32_t(AAlea() % uint32_t(std::max(ABorne, 1))); };
  switch (AForme) {
    case 0:  // random, eight keys
      for (auto& e : v) e.Cle = tirer(8);
      break;
    case 1: {  // sorted, then 1% of the positions perturbed
      for (int32_t i = 0; i < AN; ++i) v[std::size_t(i)].Cle = i / 4;
      for (int32_t k = 0; k < AN / 100 + 1 && AN > 0; ++k) v[std::size_t(tirer(AN))].Cle = tirer(AN / 4);
      break;
    }
    case 2: {  // ascending blocks of random lengths: long gallops
      int32_t i = 0;
      while (i < AN) {
        const int32_t longueur = 1 + tirer(AN / 3 + 1);
        int32_t cle = tirer(50);
        for (int32_t j = 0; j < longueur && i < AN; ++j, ++i) {
          v[std::size_t(i)].Cle = cle;
          cle += tirer(3);
        }
      }
      break;
    }
    default:  // descending with ties, and some noise
      for (int32_t i = 0; i < AN; ++i) v[std::size_t(i)].Cle = (AN - i) / 3 + (tirer(10) == 0 ? tirer(5) : 0);
      break;
  }
  for (int32_t i = 0; i < AN; ++i) v[std::size_t(i)].Position = i;
  return v;
}

TEST(TriFusion, StableCommeStdStableSortPourToutesLesTailles) {
  std::vector<int32_t> tailles;
  for (int32_t n = 0; n <= 300; ++n) tailles.push_back(n);
  for (int32_t n = 301; n < 5000; n += 97) tailles.push_back(n);
  tailles.push_back(5000);

  std::mt19937 alea(20240611);
  for (int32_t n : tailles) {
    for (int forme = 0; forme < 4; ++forme) {
      std::vector<Element> v = Entree(n, forme, alea);
      const std::vector<Element> attendu = Reference(v);
      TTri::SortRange(v.data(), n, ComparerCles, nullptr, 0, n);
      ASSERT_EQ(v, attendu) << "size " << n << ", shape " << forme;
    }
  }
}

TEST(TriFusion, StableAutourDuSeuilDInsertion) {
  // Equal keys in descending stretches: a strictly descending run is reversed,
  // never a stretch of equals.
  for (int32_t n : {31, 32, 33, 64, 65, 300}) {
    std::vector<Element> v;
    for (int32_t i = 0; i < n; ++i) v.push_back({(n - i) / 3, i});
    const std::vector<Element> attendu = Reference(v);
    TTri::SortRange(v.data(), n, ComparerCles, nullptr, 0, n);
    EXPECT_EQ(v, attendu) << n;
  }
}

TEST(TriFusion, UnePartieSeulementDuTableau) {
  std::mt19937 alea(5);
  const struct {
    int32_t longueur, bas, haut;
  } cas[] = {{40, 3, 30}, {40, 0, 40}, {1000, 17, 901}, {1000, 500, 500}, {1000, 999, 1000}};
  for (const auto& c : cas) {
    std::vector<Element> v = Entree(c.longueur, 0, alea);
    std::vector<Element> attendu = v;
    std::stable_sort(attendu.begin() + c.bas, attendu.begin() + c.haut,
                     [](const Element& a, const Element& b) { return a.Cle < b.Cle; });
    TTri::SortRange(v.data(), c.longueur, ComparerCles, nullptr, c.bas, c.haut);
    EXPECT_EQ(v, attendu) << c.bas << ".." << c.haut << " of " << c.longueur;
  }
}

TEST(TriFusion, BornesIncorrectesRefusees) {
  const struct {
    int32_t bas, haut;
    const char* message;
  } cas[] = {
      {5, 4, "fromIndex > toIndex"},
      {-1, -2, "fromIndex > toIndex"},
      {-1, 3, "fromIndex < 0"},
      {0, 11, "toIndex > arrayLen"},
  };
  std::vector<int32_t> v{9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  const auto comparer = [](void*, const int32_t& a, const int32_t& b) -> int32_t { return a - b; };
  for (const auto& c : cas) {
    try {
      TMergeSort<int32_t>::SortRange(v.data(), 10, comparer, nullptr, c.bas, c.haut);
      ADD_FAILURE() << c.message << ": nothing raised";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  EXPECT_EQ(v, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
}

TEST(TriFusion, ComparaisonIncoherenteDetectee) {
  const QString contrat = QStringLiteral("Comparison method violates its general contract!");

  // "Before" for every pair of equal keys, in both orders: with many equal
  // keys a merge runs out of one side where that cannot happen.
  std::mt19937 alea(1);
  std::vector<Element> v = Entree(5000, 0, alea);
  const auto jamaisEgal = [](void*, const Element& a, const Element& b) -> int32_t { return a.Cle < b.Cle ? -1 : 1; };
  try {
    TTri::SortRange(v.data(), 5000, jamaisEgal, nullptr, 0, 5000);
    ADD_FAILURE() << "nothing raised";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), contrat);
  }

  // Random answers: the sort stays inside the array and either ends or
  // detects the contradiction.
  int32_t detections = 0;
  for (uint32_t graine = 0; graine < 20; ++graine) {
    std::mt19937 signes(graine);
    std::vector<Element> w = Entree(1000, 0, signes);
    const auto auHasard = [](void* AAlea, const Element&, const Element&) -> int32_t {
      return int32_t((*static_cast<std::mt19937*>(AAlea))() % 3) - 1;
    };
    try {
      TTri::SortRange(w.data(), 1000, auHasard, &signes, 0, 1000);
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), contrat);
      ++detections;
    }
  }
  EXPECT_GT(detections, 0);
}

}  // namespace
}  // namespace ks
