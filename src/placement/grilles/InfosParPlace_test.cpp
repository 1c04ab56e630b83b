/*
 * Checks the order, count and weeks of the per-place chains, then the growth of the list and of
 * the sorted set. The chain tests share a small grid and compare what was added with what is read
 * by following nodes, by id and by count. The growth tests record the capacity each time it
 * changes, so the expected vectors are the successive storage sizes.
 */
#include "placement/grilles/InfosParPlace.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace {

TypeDomaine SemainesInfos(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

// Two days of 10 slots: day 2, slot 10 and slot -1 are the nearest coordinates outside.
TypeGrille GrilleInfos() {
  TypeGrille g;
  g.Init({0, 0}, {1, 9});
  return g;
}

TEST(InfosParPlace, ChaineDuDernierAjouteAuPremierEtRienHorsGrille) {
  TInfosParPlace infos(GrilleInfos());
  const TypeCoordGrille place{1, 3};
  infos.AjouterReferenceSurDomaine(place, 10, SemainesInfos({1}));
  infos.AjouterReferenceSurDomaine(place, 20, SemainesInfos({2}));
  infos.AjouterReferenceSurDomaine(place, 10, SemainesInfos({3}));  // the same reference again
  infos.AjouterReferenceSurDomaine({2, 3}, 30, cDomaineComplet);    // outside: nothing
  infos.AjouterReferenceSurDomaine({1, -1}, 30, cDomaineComplet);
  std::vector<intptr_t> references;
  for (const TInfoPlace* n = infos.GetInfo(place); n; n = n->FInfoSuivante) references.push_back(n->Reference);
  // The head is the last addition, and reference 10 keeps two separate nodes.
  EXPECT_EQ(references, (std::vector<intptr_t>{10, 20, 10}));
  EXPECT_EQ(infos.NombreInfos(place), 3);
  EXPECT_TRUE(infos.GetInfo(place)->Concerne(SemainesInfos({3, 40})));
  // Concerne looks at one node, not at the chain: the head holds week 3 only, although weeks 1 and
  // 2 are further down.
  EXPECT_FALSE(infos.GetInfo(place)->Concerne(SemainesInfos({1, 2})));
  EXPECT_EQ(infos.GetInfo({2, 3}), nullptr);
  EXPECT_EQ(infos.GetInfo({0, 0}), nullptr);
  EXPECT_EQ(infos.NombreInfos({2, 3}), 0);
  // The two additions outside the grid took no node from the allocator.
  EXPECT_EQ(infos.NombreNoeuds(), 3);
}

TEST(InfosParPlace, DomaineParIdUnNoeudParIdCroissant) {
  TDomaineParIdParPlace genants(GrilleInfos());
  const TypeCoordGrille place{0, 4};
  EXPECT_EQ(genants.AjouterDomaine(place, 7, SemainesInfos({1, 2})), SemainesInfos({1, 2}));
  // Id 3 goes in before the head, then id 5 between 3 and 7: the two ways of linking a node.
  EXPECT_EQ(genants.AjouterDomaine(place, 3, SemainesInfos({5})), SemainesInfos({5}));
  EXPECT_EQ(genants.AjouterDomaine(place, 5, SemainesInfos({6})), SemainesInfos({6}));
  // The same id again: one node, its weeks united, the union answered.
  EXPECT_EQ(genants.AjouterDomaine(place, 7, SemainesInfos({2, 9})), SemainesInfos({1, 2, 9}));
  // An id above 2^31 still sorts as an article number.
  genants.AjouterDomaine(place, 0x80000001u, SemainesInfos({52}));
  const TypeNumerosEtDomaines attendus{{3, SemainesInfos({5}), 1},
                                       {5, SemainesInfos({6}), 1},
                                       {7, SemainesInfos({1, 2, 9}), 1},
                                       {0x80000001u, SemainesInfos({52}), 1}};
  EXPECT_EQ(genants.GetNumerosEtDomaines(place), attendus);
  EXPECT_EQ(genants.NombreInfos(place), 4);
  EXPECT_EQ(genants.GetDomaine(place, 5), SemainesInfos({6}));
  // Absent ids end the search in two places: 4 stops at node 5, and 8 goes past 7 and stops at
  // 0x80000001.
  EXPECT_TRUE(genants.GetDomaine(place, 4).EstVide());
  EXPECT_TRUE(genants.GetDomaine(place, 8).EstVide());
  // Outside the grid: ADomaine answered, nothing stored, nothing read.
  EXPECT_EQ(genants.AjouterDomaine({0, 10}, 3, SemainesInfos({1})), SemainesInfos({1}));
  EXPECT_TRUE(genants.GetNumerosEtDomaines({0, 10}).empty());
  EXPECT_TRUE(genants.GetDomaine({0, 10}, 3).EstVide());
  // Same slot on the other day: a cell inside the grid that received nothing.
  EXPECT_TRUE(genants.GetNumerosEtDomaines({1, 4}).empty());
}

TEST(InfosParPlace, LesNoeudsSontPrisParBlocs) {
  TInfosParPlace infos(GrilleInfos());
  // i % 2 and i % 10 have the same parity, so the 45 nodes fall on 10 of the 20 cells, 4 or 5 to
  // each.
  for (int32_t i = 0; i < 45; ++i) infos.AjouterReferenceSurDomaine({i % 2, i % 10}, i, cDomaineComplet);
  EXPECT_EQ(infos.NombreNoeuds(), 45);
  // Summing over the whole walk shows that each node is counted in exactly one cell.
  int32_t total = 0;
  TypeParcoursGrille parcours;
  parcours.Init(infos.Grille());
  while (parcours.MoveNext()) total += infos.NombreInfos(parcours.Courant);
  EXPECT_EQ(total, 45);
}

TEST(ListeNumerosEtDomaines, CroissanceDe10PuisDe100) {
  TypeListeNumerosEtDomaines liste;
  std::vector<int32_t> capacites;
  // The 31st item is the first to find 30 entries full, which sets off the larger step.
  for (uint32_t i = 1; i <= 31; ++i) {
    liste.Ajouter(i, SemainesInfos({int32_t(i)}), 2);
    if (capacites.empty() || capacites.back() != liste.Capacite()) capacites.push_back(liste.Capacite());
  }
  // A full list of 30 grows to 130.
  EXPECT_EQ(capacites, (std::vector<int32_t>{10, 20, 30, 130}));
  ASSERT_EQ(liste.Items().size(), 31u);
  EXPECT_EQ(liste.Items()[30], (TypeNumeroEtDomaine{31, SemainesInfos({31}), 2}));
  liste.Clear();
  EXPECT_TRUE(liste.Items().empty());
  // Clear resets the count only, so the next fill reuses the 130 entries.
  EXPECT_EQ(liste.Capacite(), 130);
}

TEST(EnsembleObjet, TrieSansDoublonEtCroissanceParMoitie) {
  // The objects sit side by side in one vector, so their addresses rise with their index. The set
  // holds pointers into it, so it must not be resized during the test.
  std::vector<TObject> objets(20);
  TypeEnsembleObjet ensemble;
  std::vector<int32_t> capacites;
  // Thirteen additions with 1 and 9 given twice leave 11 objects. The ninth distinct one, 15,
  // finds 8 entries full and grows the storage to 8 + 4 = 12.
  for (int32_t i : {5, 1, 9, 1, 12, 0, 19, 3, 7, 15, 2, 9, 11}) {
    // Asked before Add, so that the two methods must agree on whether the object is new.
    const bool nouveau = !ensemble.Contient(&objets[std::size_t(i)]);
    EXPECT_EQ(ensemble.Add(&objets[std::size_t(i)]), nouveau) << i;
    if (capacites.empty() || capacites.back() != ensemble.Capacite()) capacites.push_back(ensemble.Capacite());
  }
  EXPECT_EQ(ensemble.Count(), 11);
  EXPECT_EQ(capacites, (std::vector<int32_t>{8, 12}));
  std::vector<TObject*> vus(ensemble.begin(), ensemble.end());
  ASSERT_EQ(vus.size(), 11u);
  // Strictly ascending, hence sorted and without duplicates.
  for (std::size_t i = 1; i < vus.size(); ++i) EXPECT_LT(vus[i - 1], vus[i]);
  EXPECT_TRUE(ensemble.Contient(&objets[19]));
  EXPECT_FALSE(ensemble.Contient(&objets[4]));
}

}  // namespace
}  // namespace ks
