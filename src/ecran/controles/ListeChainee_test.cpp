#include "ecran/controles/ListeChainee.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace {

// The values from the first node to the last, after checking that the links
// back give the same order and that Premier and Dernier are the ends.
std::vector<uint32_t> ValeursListe(const TListeChainee* L) {
  std::vector<uint32_t> avant, arriere;
  for (const TNoeudListe* n = L->Premier; n; n = n->Suivant) avant.push_back(n->Valeur);
  for (const TNoeudListe* n = L->Dernier; n; n = n->Precedent) arriere.insert(arriere.begin(), n->Valeur);
  EXPECT_EQ(avant, arriere);
  EXPECT_EQ(L->Premier == nullptr, L->Dernier == nullptr);
  if (L->Premier) {
    EXPECT_EQ(L->Premier->Precedent, nullptr);
  }
  if (L->Dernier) {
    EXPECT_EQ(L->Dernier->Suivant, nullptr);
  }
  EXPECT_EQ(NombreNoeuds(L), int(avant.size()));
  return avant;
}

TNoeudListe* Noeud(uint32_t AValeur) {
  TNoeudListe* n = CreerNoeud();
  n->Valeur = AValeur;
  return n;
}

TEST(ListeChainee, InsertionsParPosition) {
  TListeChainee* L = CreerListe();
  struct Cas {
    uint32_t Valeur;
    int Position;
    bool Insere;
    std::vector<uint32_t> Apres;
  };
  const Cas cas[] = {
      {1, 3, true, {1}},               // an empty list: first, whatever the position
      {2, 1, true, {2, 1}},            // position 1: first
      {3, 9, true, {2, 1, 3}},         // past the end: last
      {4, 2, true, {2, 4, 1, 3}},      // before the node now at 2
      {5, 4, true, {2, 4, 1, 5, 3}},
      {6, 6, true, {2, 4, 1, 5, 3, 6}},  // one past the last: last
      {7, 0, false, {2, 4, 1, 5, 3, 6}},  // 0 is no position
      {8, -2, false, {2, 4, 1, 5, 3, 6}},
  };
  for (const Cas& c : cas) {
    TNoeudListe* n = Noeud(c.Valeur);
    EXPECT_EQ(InsererNoeud(n, c.Position, L), c.Insere) << c.Valeur;
    EXPECT_EQ(ValeursListe(L), c.Apres) << c.Valeur;
    if (c.Insere) {
      EXPECT_TRUE(ContientNoeud(n, L));
    } else {
      EXPECT_FALSE(ContientNoeud(n, L));
      DetruireNoeud(n, L);
    }
  }
  // A node already in the list is refused: it would tie two places together.
  EXPECT_FALSE(InsererNoeud(L->Premier, 3, L));
  EXPECT_FALSE(InsererNoeud(ElementListe(3, L), 1, L));
  EXPECT_FALSE(InsererNoeud(nullptr, 1, L));
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{2, 4, 1, 5, 3, 6}));
  DetruireListe(L);
  EXPECT_EQ(L, nullptr);
  DetruireListe(L);  // nil: nothing
}

TEST(ListeChainee, LecturesExtractionsEtDetachements) {
  TListeChainee* L = CreerListe();
  for (uint32_t v = 1; v <= 4; ++v) InsererNoeud(Noeud(v * 10), 99, L);
  EXPECT_EQ(ElementListe(1, L)->Valeur, 10u);
  EXPECT_EQ(ElementListe(4, L)->Valeur, 40u);
  for (const int position : {0, -1, 5}) {
    EXPECT_EQ(ElementListe(position, L), nullptr) << position;
    EXPECT_EQ(ExtraireNoeud(position, L), nullptr) << position;
  }
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{10, 20, 30, 40}));
  EXPECT_EQ(PositionNoeud(ElementListe(3, L), L), 3);

  TNoeudListe* milieu = ExtraireNoeud(2, L);
  ASSERT_NE(milieu, nullptr);
  EXPECT_EQ(milieu->Valeur, 20u);
  EXPECT_EQ(milieu->Suivant, nullptr);
  EXPECT_EQ(milieu->Precedent, nullptr);
  EXPECT_EQ(PositionNoeud(milieu, L), 0);
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{10, 30, 40}));
  // A node of another list, or of none, is left alone.
  TListeChainee* autre = CreerListe();
  DetacherNoeud(L->Premier, autre);
  DetruireNoeud(milieu, autre);  // freed, detached from nothing
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{10, 30, 40}));
  TNoeudListe* dernier = ExtraireNoeud(3, L);
  TNoeudListe* premier = ExtraireNoeud(1, L);
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{30}));
  EXPECT_TRUE(InsererNoeud(dernier, 1, L));
  EXPECT_TRUE(InsererNoeud(premier, 1, L));
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{10, 40, 30}));
  DetruireNoeud(L->Dernier, L);
  DetruireNoeud(nullptr, L);
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{10, 40}));
  EXPECT_EQ(NombreNoeuds(nullptr), 0);
  EXPECT_EQ(ElementListe(1, nullptr), nullptr);
  // The three nodes are freed with their list (the leak checker of the
  // sanitised build would say otherwise).
  InsererNoeud(Noeud(50), 2, L);
  EXPECT_EQ(ValeursListe(L), (std::vector<uint32_t>{10, 50, 40}));
  DetruireListe(L);
  DetruireListe(autre);
}

}  // namespace
}  // namespace ks
