#include "database/xi/AllocateurParBloc.h"

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "core/system/Memoire.h"

namespace ks {
namespace {

TEST(AllocateurParBloc, LesElementsLibeResSontReutilisesDuDernierAuPremier) {
  TAllocateurParBloc a(24, 3);
  void* x = a.Allouer();
  void* y = a.Allouer();
  a.Liberer(x);
  a.Liberer(y);
  EXPECT_EQ(a.Allouer(), y);
  EXPECT_EQ(a.Allouer(), x);
  EXPECT_EQ(a.NbElemsAlloues(), 2);
}

TEST(AllocateurParBloc, LesBlocsGrandissentDeMoitiePlusUn) {
  struct Cas {
    int32_t premier;
    int allocations;
    std::vector<int32_t> blocs;  // oldest first
  };
  const Cas cas[] = {
      {3, 16, {3, 5, 8}},
      {10, 40, {10, 16, 25}},
      {5, 26, {5, 8, 13}},
      {1, 25, {1, 2, 4, 7, 11}},
  };
  for (const Cas& c : cas) {
    TAllocateurParBloc a(8, c.premier);
    std::set<void*> distincts;
    for (int i = 0; i < c.allocations; ++i) distincts.insert(a.Allouer());
    EXPECT_EQ(int(distincts.size()), c.allocations);
    std::vector<int32_t> blocs = a.TaillesBlocs();
    std::reverse(blocs.begin(), blocs.end());
    EXPECT_EQ(blocs, c.blocs) << "first block " << c.premier;
  }
}

// Once a block reaches 2 MiB it is a large zone that its elements fill
// whole; its elements are as distinct and as far apart as any.
TEST(AllocateurParBloc, LesGrandsBlocsRemplissentLeursGrandesPages) {
  TAllocateurParBloc a(64, 3);
  std::vector<uint8_t*> elements;
  for (int i = 0; i < 120'000; ++i) elements.push_back(static_cast<uint8_t*>(a.Allouer()));
  const std::vector<int32_t> blocs = a.TaillesBlocs();
  const std::size_t octetsDernier = std::size_t(blocs.front()) * 64;
  ASSERT_GE(octetsDernier, TailleGrandePage);
  EXPECT_LT(TailleGrandeZone(octetsDernier) - octetsDernier, 2 * 64u)
      << "the huge pages are filled but for the block's header";
  EXPECT_EQ(blocs[1], blocs[2] + blocs[2] / 2 + 1) << "below 2 MiB, the growth is unchanged";
  std::sort(elements.begin(), elements.end());
  for (std::size_t i = 1; i < elements.size(); ++i) ASSERT_GE(elements[i] - elements[i - 1], 64);
  for (uint8_t* e : elements) std::memset(e, 0x3C, 64);
  a.Clear();
  EXPECT_TRUE(a.TaillesBlocs().empty());
  EXPECT_EQ(a.Allouer() != nullptr, true);
  EXPECT_EQ(a.TaillesBlocs(), std::vector<int32_t>{3});
}

// A block sized for announced elements is mapped ahead chunk by chunk: the
// elements on either side of each chunk's end are whole and distinct, and an
// announce larger than what comes leaves the allocator as usable.
TEST(AllocateurParBloc, UnBlocAnnonceGardeSesElementsAuPassageDesMorceaux) {
  for (const int32_t annonces : {10'000, 200'000}) {
    TAllocateurParBloc a(96, 3);
    a.PrevoirElements(annonces);
    std::vector<uint8_t*> elements;
    for (int32_t i = 0; i < 10'000; ++i) {
      auto* e = static_cast<uint8_t*>(a.Allouer());
      std::memset(e, i % 251, 96);
      elements.push_back(e);
    }
    EXPECT_EQ(a.TaillesBlocs().size(), 1u) << annonces;
    for (int32_t i = 0; i < 10'000; ++i)
      for (int k = 0; k < 96; k += 19) ASSERT_EQ(elements[std::size_t(i)][k], i % 251) << annonces << " element " << i;
  }
}

TEST(AllocateurParBloc, ApresClearLePremierBlocRetrouveSaTaille) {
  TAllocateurParBloc a(8, 3);
  for (int i = 0; i < 16; ++i) a.Allouer();
  a.Clear();
  EXPECT_EQ(a.NbElemsAlloues(), 0);
  EXPECT_TRUE(a.TaillesBlocs().empty());
  a.Allouer();
  EXPECT_EQ(a.TaillesBlocs(), std::vector<int32_t>{3});
}

TEST(AllocateurParBloc, LesElementsSontAlignesEtNeSeChevauchentPas) {
  TAllocateurParBloc a(3, 4);  // never smaller than a pointer
  EXPECT_GE(a.TailleElement(), int32_t(sizeof(void*)));
  std::vector<uint8_t*> elements;
  for (int i = 0; i < 20; ++i) {
    auto* e = static_cast<uint8_t*>(a.Allouer());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(e) % alignof(std::max_align_t), 0u);
    std::memset(e, i, 3);
    elements.push_back(e);
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(elements[i][2], i);
}

// Counts its destructions by value.
struct Sonde {
  static inline std::vector<int> detruits;
  int valeur = 0;
  QString texte;  // a managed member: the elements get an owner slot
  ~Sonde() { detruits.push_back(valeur); }
};

TEST(AllocateurRawObjects, DetruireTousLesObjetsDetruitChaqueVivantUneFois) {
  Sonde::detruits.clear();
  TAllocateurObjets<Sonde> a(false, 3);
  std::vector<Sonde*> objets;
  for (int i = 1; i <= 10; ++i) {
    Sonde* s = a.AllouerObjet();
    EXPECT_EQ(s->valeur, 0) << "value-initialised";
    s->valeur = i;
    s->texte = QString::number(i);
    objets.push_back(s);
  }
  a.DetruireObjet(objets[2]);  // 3
  a.DetruireObjet(objets[6]);  // 7
  EXPECT_EQ(Sonde::detruits, (std::vector<int>{3, 7}));
  // A released element lent again is live again: its owner slot is written anew.
  Sonde* reprise = a.AllouerObjet();
  EXPECT_EQ(reprise, objets[6]) << "the last released first";
  reprise->valeur = 11;
  Sonde::detruits.clear();
  a.DetruireTousLesObjets();
  std::sort(Sonde::detruits.begin(), Sonde::detruits.end());
  EXPECT_EQ(Sonde::detruits, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10, 11}))
      << "each live object once, never a released or never-used element";
  EXPECT_EQ(a.NbElemsAlloues(), 0);
  Sonde::detruits.clear();
  a.Clear();
  EXPECT_TRUE(Sonde::detruits.empty());
}

TEST(AllocateurRawObjects, ClearDetruitLesObjetsVivants) {
  Sonde::detruits.clear();
  {
    TAllocateurObjets<Sonde> a(true, 2);
    for (int i = 1; i <= 3; ++i) a.AllouerObjet()->valeur = i;
  }
  EXPECT_EQ(Sonde::detruits.size(), 3u) << "the allocator's end destroys what is live (asan checks the strings)";
}

TEST(AllocateurRawObjects, SansDestructionNiMembreGerePasDEmplacementProprietaire) {
  struct Simple {
    int32_t a, b;
  };
  TAllocateurObjets<Simple> a(false, 4);
  EXPECT_EQ(a.TailleElement(), TAllocateurParBloc(sizeof(Simple), 4).TailleElement());
  Simple* s = a.AllouerObjet();
  s->a = 1;
  a.DetruireObjet(s);
  EXPECT_EQ(a.AllouerObjet(), s);
  a.Clear();
}

}  // namespace

// Elements announced come from one block; an announcement is only a hint:
// released elements waiting for reuse, or enough never-used ones, keep the
// growth as it was.
TEST(AllocateurParBloc, LesElementsAnnoncesViennentDUnSeulBloc) {
  TAllocateurParBloc a(8, 3);
  a.Allouer();
  a.PrevoirElements(100);  // two left in the first block: 98 more
  for (int i = 0; i < 100; ++i) a.Allouer();
  EXPECT_EQ(a.TaillesBlocs(), (std::vector<int32_t>{98, 3}));

  TAllocateurParBloc b(8, 3);
  void* e = b.Allouer();
  b.Liberer(e);
  b.PrevoirElements(100);
  b.Allouer();
  b.Allouer();
  b.Allouer();
  b.Allouer();
  EXPECT_EQ(b.TaillesBlocs(), (std::vector<int32_t>{5, 3})) << "a released element waits: no hint taken";
}

}  // namespace ks
