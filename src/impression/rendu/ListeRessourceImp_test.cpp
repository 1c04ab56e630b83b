/*
 * Checks a list of resources, each a number with a kind, and the functions that fill such lists
 * from a base. The first two tests work on list values alone; the others share the fixture's small
 * base. There a test puts the base's current resource, student or relation where it wants it,
 * calls a gathering function with options or weeks, and compares the items in order. The functions
 * start from those cursors or move them while they work, so the tests also check that each cursor
 * is back where it was, even after an exception.
 */
#include "impression/rendu/ListeRessourceImp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "database/xi/XiCourant.h"
#include "model/base/CachesBaseKS.h"
#include "model/caches/CacheLiens.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using GI = TypeGenreRessourceImp;

// Without a kind the result is a promotion, so Res(p) in the expectations below means promotion P,
// while the other kinds are spelled out.
TypeRessourceImp Res(uint32_t ANumero, GI AGenre = GI::ClasseImp) {
  TypeRessourceImp r;
  r.Init(ANumero, AGenre);
  return r;
}

TEST(ListeRessourceImp, CroissanceEtPositions) {
  TypeListeRessourceImp liste;
  std::vector<int32_t> capacites;
  // 19 is the smallest count that shows the fourth capacity: the array is enlarged at the 1st,
  // 9th, 13th and 19th items, by half each time after the first 8.
  for (uint32_t i = 1; i <= 19; ++i) {
    liste.Append(Res(i));
    if (capacites.empty() || capacites.back() != liste.Capacite()) capacites.push_back(liste.Capacite());
  }
  EXPECT_EQ(capacites, (std::vector<int32_t>{8, 12, 18, 27}));
  EXPECT_EQ(liste.Count(), 19);
  EXPECT_EQ(liste[0], Res(1));
  // A negative index counts from the end: with 19 items -1 is the last, -19 the first, and -20 is
  // already out of range.
  EXPECT_EQ(liste[-1], Res(19));
  EXPECT_EQ(liste[-19], Res(1));
  EXPECT_THROW(liste[19], std::out_of_range);
  EXPECT_THROW(liste[-20], std::out_of_range);
  // The same number of another kind is another item.
  EXPECT_EQ(liste.Chercher(Res(5)), 4);
  // Item 5 sits at position 4, so a search starting at 5 misses it. A miss gives the complement of
  // the count, ~19 = -20, which is negative whatever the count.
  EXPECT_EQ(liste.Chercher(Res(5), 5), ~19);
  EXPECT_LT(liste.Chercher(Res(5, GI::TDImp)), 0);
  EXPECT_FALSE(liste.Contains(Res(20)));
  liste.Clear();
  EXPECT_EQ(liste.Count(), 0);
  // Clearing drops the items but keeps the room already reserved.
  EXPECT_EQ(liste.Capacite(), 27);
  // In an empty list a miss is ~0 = -1. Callers have to test for a negative result, not for -1,
  // since the value changes with the count.
  EXPECT_EQ(liste.Chercher(Res(1)), -1);
  EXPECT_THROW(liste[0], std::out_of_range);
}

TEST(ListeRessourceImp, CopiesIndependantesEtSansDoublons) {
  TypeListeRessourceImp a;
  a.Append(Res(1));
  a.Append(Res(2, GI::TDImp));
  // From here on each list grows alone: the 3 added to b must not show in a, nor the 4 added to a
  // in b.
  TypeListeRessourceImp b = a;
  b.Append(Res(3));
  a.Append(Res(4));
  EXPECT_EQ(a.Items(), (std::vector<TypeRessourceImp>{Res(1), Res(2, GI::TDImp), Res(4)}));
  EXPECT_EQ(b.Items(), (std::vector<TypeRessourceImp>{Res(1), Res(2, GI::TDImp), Res(3)}));
  // Appending a list to itself doubles it.
  b.Append(b);
  EXPECT_EQ(b.Count(), 6);
  // Position 3 is the first one after the three original items, so the second half starts again
  // with the first item.
  EXPECT_EQ(b[3], Res(1));
  // Number and kind both count in the comparison, and the first occurrence keeps its place: of
  // these five the second 3 and the last 1 go, while 1 as an option stays beside 1 as a promotion.
  const std::vector<TypeRessourceImp> doublons{Res(3), Res(1), Res(3), Res(1, GI::OptionImp), Res(1)};
  EXPECT_EQ(ListeSansDoublons(doublons), (std::vector<TypeRessourceImp>{Res(3), Res(1), Res(1, GI::OptionImp)}));
  // Assign replaces what a held: its 4 is gone, and the six items of b come down to three.
  a.Assign(ListeSansDoublons(b.Items()));
  EXPECT_EQ(a.Items(), (std::vector<TypeRessourceImp>{Res(1), Res(2, GI::TDImp), Res(3)}));
  std::vector<uint32_t> numeros;
  for (const TypeRessourceImp& r : a) numeros.push_back(r.Numero);
  EXPECT_EQ(numeros, (std::vector<uint32_t>{1, 2, 3}));
}

// A promotion P with TD groups T1, T2 and an option O1 (each in a
// partition of its own), a promotion Q with its TD group U1, a group G
// whose components are P and a teacher, a room.
class RessourcesUtilesEssai : public ::testing::Test {
 protected:
  using G = TypeGenreRessource;
  using O = TypeOptionFiltreCours;

  uint32_t Courante() { return Base().XiRessource()->GestionCourant()->NumeroArticleCourant(); }
  // A failed ASSERT leaves this helper only, not the test that called it; the failure is recorded
  // and the test goes on with whatever resource is current.
  void Rendre(uint32_t ARessource) { ASSERT_TRUE(Base().XiRessource()->GestionCourant()->Acceder(ARessource)); }
  TBaseXiKS& Base() { return *F.Base; }
  // Gathers from ARessource into a fresh list, and checks on each call that ARessource is still
  // the current resource afterwards. The items are returned by value because the list ends with
  // the call.
  std::vector<TypeRessourceImp> Collecter(uint32_t ARessource, const TypeOptionsFiltreCours& AOptions) {
    Rendre(ARessource);
    TypeListeRessourceImp liste;
    CollecterRessourcesUtiles(Base(), liste, AOptions);
    EXPECT_EQ(Courante(), ARessource);
    return liste.Items();
  }
  uint32_t PartitionDe(uint32_t APartie) {
    return Base().XiRelationRessourcePartition()->NumeroPartitionDeRessource(APartie);
  }
  // The relation grids take a relation by its rank in index 0, not by its number, so the pair is
  // first turned into a number and then into a rank.
  int32_t RangRelation(uint32_t AConteneur, uint32_t AComposante) {
    TXiRelationRessources& relations = *Base().XiRelationRessources();
    return relations.Index(0)->RangDeNumero(relations.IdentParNumerosRessources(AConteneur, AComposante));
  }

  // The base file's and the application's events, made before the base
  // so that they outlive a links cache.
  TGestionnaireInvocateursMultiples Fichier, Appli;
  // Members are initialised in the order of declaration: F has to stand before the numbers below,
  // which call it, and a promotion before its parts. Each test gets a new fixture, so rows added
  // by one test don't reach another.
  test::TBaseRequetesTest F;
  uint32_t p = F.Ressource(G::Classe, QStringLiteral("P"));
  uint32_t t1 = F.PartieDeClasse(p, G::TD, QStringLiteral("T1"));
  uint32_t t2 = F.PartieDeClasse(p, G::TD, QStringLiteral("T2"));
  uint32_t o1 = F.PartieDeClasse(p, G::Option, QStringLiteral("O1"));
  uint32_t q = F.Ressource(G::Classe, QStringLiteral("Q"));
  uint32_t u1 = F.PartieDeClasse(q, G::TD, QStringLiteral("U1"));
  uint32_t prof = F.Ressource(G::Professeur, QStringLiteral("Dupont"));
  uint32_t salle = F.Salle(QStringLiteral("Labo"));
  uint32_t g = F.Ressource(G::Groupe, QStringLiteral("G"));
  // A relation's number, not a resource's: the tests use it to place the cursor of the relations
  // table.
  uint32_t gp = F.Relier(g, p);
  uint32_t gprof = F.Relier(g, prof);
};

TEST_F(RessourcesUtilesEssai, CollecteSelonLesOptions) {
  struct TCas {
    const char* Nom;
    uint32_t Ressource;
    TypeOptionsFiltreCours Options;
    std::vector<TypeRessourceImp> Attendu;
  };
  // The expected items are in order. A promotion shows itself only when asked, whereas a group, a
  // part, a teacher or a room comes without any option. For group G the direct components come
  // first and the parts of P last: G, P, Dupont, then T1 and T2. O1 is absent there because the
  // option for parts brings TD groups only.
  const TCas cas[] = {
      {"promotion, parts only", p, {O::impAvecPartiePourClasse}, {Res(t1, GI::TDImp), Res(t2, GI::TDImp)}},
      {"promotion, itself and options",
       p,
       {O::impAvecClassePourClasse, O::impAvecOptionPourClasse},
       {Res(p), Res(o1, GI::OptionImp)}},
      {"promotion, nothing asked", p, {}, {}},
      {"group alone", g, {O::impAvecPartiePourClasse}, {Res(g, GI::GroupeImp)}},
      {"group, components and their parts",
       g,
       {O::impAvecComposantePourGroupe, O::impAvecPartiePourClasse},
       {Res(g, GI::GroupeImp), Res(p), Res(prof, GI::ProfesseurImp), Res(t1, GI::TDImp), Res(t2, GI::TDImp)}},
      {"TD group and its promotion", t1, {O::impAvecClassePourPartie}, {Res(t1, GI::TDImp), Res(p)}},
      {"TD group, the option's switch", t1, {O::impAvecClassePourOption}, {Res(t1, GI::TDImp)}},
      {"option and its promotion", o1, {O::impAvecClassePourOption}, {Res(o1, GI::OptionImp), Res(p)}},
      {"teacher", prof, {O::impAvecClassePourClasse}, {Res(prof, GI::ProfesseurImp)}},
      {"room", salle, {}, {Res(salle, GI::SalleImp)}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(Collecter(c.Ressource, c.Options), c.Attendu);
  }
  // Appended to what the list holds, without duplicates.
  Rendre(t1);
  TypeListeRessourceImp liste;
  // P is held twice beforehand and is found once more as the promotion of T1. One P is left, at
  // its first place, with T1 after it: earlier duplicates go too.
  liste.Append(Res(p));
  liste.Append(Res(p));
  CollecterRessourcesUtiles(Base(), liste, {O::impAvecClassePourPartie});
  EXPECT_EQ(liste.Items(), (std::vector<TypeRessourceImp>{Res(p), Res(t1, GI::TDImp)}));
  // No current resource: nothing.
  ASSERT_FALSE(Base().XiRessource()->GestionCourant()->Acceder(0));
  // Emptied first, so that a count of zero shows that the call added nothing.
  liste.Clear();
  CollecterRessourcesUtiles(Base(), liste, {O::impAvecClassePourClasse});
  EXPECT_EQ(liste.Count(), 0);
}

TEST_F(RessourcesUtilesEssai, RessourcesLieesParLeCacheDesLiens) {
  // No links cache registered: no linked resource.
  EXPECT_EQ(Collecter(t1, {O::impAvecPartiePourPartie, O::impAvecClasseLieePourPartie}),
            (std::vector<TypeRessourceImp>{Res(t1, GI::TDImp)}));
  // The sources read the base, except for the three answers fixed here so that they don't depend
  // on the data of the base.
  TSourcesCacheLiens sources = SourcesCacheLiensKS(Base());
  sources.GestionParEleves = [] { return true; };
  sources.LienSelonElevesAutresClasses = [] { return false; };
  // The function keeps the fixture's address, so it may be called only while the fixture lives. It
  // gives a single interval, from F.Date(1, 1) to F.Date(52, 6).
  sources.IntervallesAnnee = [this] {
    return TIntervalDatetimeDynArray{CreerIntervalleDateTime(F.Date(1, 1), F.Date(52, 6))};
  };
  TCacheLiens* cache = TCacheLiens::Creer(&Fichier, sources, &Appli, nullptr);
  // The base must now hand out this very cache; the check above ran with none registered.
  ASSERT_EQ(Base().GetCacheLiens(), cache);
  // T1 gets one link inside its own promotion (T2) and one to another promotion (U1), so that the
  // two switches below can be told apart.
  for (const uint32_t autre : {t2, u1})
    test::TBaseKSTest::CreerDepuisDefauts(Base().XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = t1;
      l.NumeroRessource2 = autre;
    });
  // The link rows were added after the cache was made, so it is brought up to date before the
  // lists are gathered.
  cache->ActualiserTout();
  // This switch brings the linked group of the same promotion, T2, and leaves out U1.
  EXPECT_EQ(Collecter(t1, {O::impAvecPartiePourPartie}),
            (std::vector<TypeRessourceImp>{Res(t1, GI::TDImp), Res(t2, GI::TDImp)}));
  // This one does the reverse: U1, of the other promotion, comes and T2 does not.
  EXPECT_EQ(Collecter(t1, {O::impAvecClasseLieePourPartie}),
            (std::vector<TypeRessourceImp>{Res(t1, GI::TDImp), Res(u1, GI::TDImp)}));
  // The option's switches for a TD group change nothing.
  EXPECT_EQ(Collecter(t1, {O::impAvecPartiePourOption, O::impAvecClasseLieePourOption}),
            (std::vector<TypeRessourceImp>{Res(t1, GI::TDImp)}));
}

TEST_F(RessourcesUtilesEssai, CurseursRendusQuandUneRequeteEchoue) {
  // A TD group whose partition row is gone, as a damaged file holds it
  // (references unchecked): reading its promotion raises.
  const uint32_t orphelin = F.Ressource(G::TD, QStringLiteral("T9"));
  TypeRelationRessourcePartition lien;
  lien.Ident = 500001;
  lien.NumeroRessource = orphelin;
  lien.NumeroPartition = 7777;
  ASSERT_NE(Base().XiRelationRessourcePartition()->Ajouter(lien), 0u);
  const uint32_t groupe = F.Ressource(G::Groupe, QStringLiteral("G9"));
  F.Relier(groupe, orphelin);
  Rendre(groupe);
  TypeListeRessourceImp liste;
  // Held twice on purpose: a single one is left after the exception, which shows that duplicates
  // are removed on the failing path as well.
  liste.Append(Res(prof, GI::ProfesseurImp));
  liste.Append(Res(prof, GI::ProfesseurImp));
  // The group and its component are already in the list when the promotion of the component is
  // asked for, and that reading raises.
  EXPECT_ANY_THROW(
      CollecterRessourcesUtiles(Base(), liste, {O::impAvecComposantePourGroupe, O::impAvecClassePourPartie}));
  EXPECT_EQ(Courante(), groupe);
  // What was gathered so far, without duplicates.
  EXPECT_EQ(liste.Items(), (std::vector<TypeRessourceImp>{Res(prof, GI::ProfesseurImp), Res(groupe, GI::GroupeImp),
                                                          Res(orphelin, GI::TDImp)}));
  Rendre(salle);
  TXiRelationRessources& relations = *Base().XiRelationRessources();
  // Both cursors are put on rows that the failing calls have no reason to visit, so a cursor left
  // behind would show.
  ASSERT_TRUE(relations.GestionCourant()->Acceder(gprof));
  const TypeRessourceImp items[] = {Res(orphelin, GI::TDImp)};
  TypeRessourcesParGrille grilles;
  EXPECT_ANY_THROW(RessourcesParGrilleDeRessources(Base(), items, {O::impAvecClassePourPartie}, grilles, false));
  EXPECT_EQ(Courante(), salle);
  // The item's number is here the rank of the relation between the group and the orphan, not the
  // number of a resource.
  const TypeRessourceImp relation[] = {Res(uint32_t(RangRelation(groupe, orphelin)), GI::TDImp)};
  EXPECT_ANY_THROW(RessourcesParGrilleDeRelations(Base(), relation, {O::impAvecClassePourPartie}, grilles, false));
  EXPECT_EQ(Courante(), salle);
  EXPECT_EQ(relations.GestionCourant()->NumeroArticleCourant(), gprof);
}

// G contains H and H contains G, so a walk that did not remember the groups already seen would
// never end. G comes out once, and Q, reached only through H, shows that nested groups are
// followed.
TEST_F(RessourcesUtilesEssai, GroupesEnCycleParcourusUneFois) {
  const uint32_t h = F.Ressource(G::Groupe, QStringLiteral("H"));
  F.Relier(g, h);
  F.Relier(h, g);
  F.Relier(h, q);
  EXPECT_EQ(Collecter(g, {O::impAvecComposantePourGroupe, O::impAvecClassePourClasse}),
            (std::vector<TypeRessourceImp>{Res(g, GI::GroupeImp), Res(p), Res(prof, GI::ProfesseurImp),
                                           Res(h, GI::GroupeImp), Res(q)}));
}

TEST_F(RessourcesUtilesEssai, GrillesParRessource) {
  // The middle item names no resource, to check that it still takes its place in the result.
  const TypeRessourceImp items[] = {Res(p), Res(9999, GI::TDImp), Res(t1, GI::TDImp)};
  Rendre(salle);
  TypeRessourcesParGrille grilles;
  // Every relation of P is shown apart (the rows' default): no parts added.
  RessourcesParGrilleDeRessources(Base(), items, {O::impAvecClassePourClasse}, grilles, true);
  // One grid per item, at the same index: an unknown item gives an empty grid instead of shifting
  // the following ones.
  ASSERT_EQ(grilles.size(), 3u);
  EXPECT_EQ(grilles[0].NumGenreRessourcePrincipale, Res(p));
  EXPECT_EQ(grilles[0].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(p)}));
  EXPECT_EQ(grilles[1].NumGenreRessourcePrincipale, TypeRessourceImp{});
  EXPECT_EQ(grilles[1].RessourcesUtiles.Count(), 0);
  EXPECT_EQ(grilles[2].NumGenreRessourcePrincipale, Res(t1, GI::TDImp));
  EXPECT_EQ(grilles[2].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(t1, GI::TDImp)}));
  EXPECT_EQ(Courante(), salle);
  // None shown apart: the promotion's grid brings its parts.
  TXiRelationRessources& relations = *Base().XiRelationRessources();
  // All three relations of P have to change: the parts come below once none of them is shown
  // apart. Each row is read whole before it is written back, so its other fields stay as they
  // were.
  for (uint32_t partie : {t1, t2, o1}) {
    const uint32_t n = relations.IdentParNumerosRessources(p, partie);
    TypeRelationRessources relation = relations.Lire(n);
    relation.EstExtrait = false;
    ASSERT_TRUE(relations.ModifierArticle(n, relation));
  }
  RessourcesParGrilleDeRessources(Base(), items, {O::impAvecClassePourClasse}, grilles, true);
  EXPECT_EQ(grilles[0].RessourcesUtiles.Items(),
            (std::vector<TypeRessourceImp>{Res(p), Res(t1, GI::TDImp), Res(t2, GI::TDImp), Res(o1, GI::OptionImp)}));
  // Same data, but with the last argument False the parts stay out even though no relation is
  // shown apart.
  RessourcesParGrilleDeRessources(Base(), items, {O::impAvecClassePourClasse}, grilles, false);
  EXPECT_EQ(grilles[0].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(p)}));
  EXPECT_EQ(Courante(), salle);
}

TEST_F(RessourcesUtilesEssai, GrillesParPartitionEtParRelation) {
  const uint32_t pt1 = PartitionDe(t1), pt2 = PartitionDe(t2), pu1 = PartitionDe(u1);
  const int32_t rangT1 = RangRelation(p, t1), rangU1 = RangRelation(q, u1);
  // A partition's grid carries rank 0, as checked below, so a relation of rank 0 could not be told
  // from it.
  ASSERT_GT(rangT1, 0);
  ASSERT_GT(rangU1, 0);
  TXiRelationRessources& relations = *Base().XiRelationRessources();
  ASSERT_TRUE(relations.GestionCourant()->Acceder(gp));
  Rendre(prof);
  TypeRessourcesParGrille grilles;
  // The kind decides how the number is read: a partition's number for PartitionImp, a relation's
  // rank for a TD group. 0x80000000 is 2147483648, one more than a signed 32-bit integer can hold,
  // so it also covers a rank that would turn negative when converted.
  const TypeRessourceImp parPartition[] = {Res(pt1, GI::PartitionImp), Res(9999, GI::PartitionImp),
                                           Res(uint32_t(rangU1), GI::TDImp), Res(0x80000000u, GI::TDImp)};
  RessourcesParGrilleDeRelations(Base(), parPartition,
                                 {O::impAvecClassePourPartition, O::impAvecTDPourPartition, O::impAvecClassePourPartie},
                                 grilles, false);
  ASSERT_EQ(grilles.size(), 4u);
  EXPECT_EQ(grilles[0].RangRelationRessource, 0u);
  EXPECT_EQ(grilles[0].NumGenreRessourcePrincipale, Res(pt1, GI::PartitionImp));
  // A partition lists its promotion first and then its own TD groups: T2 is missing because it
  // belongs to another partition.
  EXPECT_EQ(grilles[0].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(p), Res(t1, GI::TDImp)}));
  EXPECT_EQ(grilles[1].RessourcesUtiles.Count(), 0);
  EXPECT_EQ(grilles[2].RangRelationRessource, uint32_t(rangU1));
  EXPECT_EQ(grilles[2].NumGenreRessourcePrincipale, Res(u1, GI::TDImp));
  // For a relation the component comes first and its promotion second, the reverse of a
  // partition's grid.
  EXPECT_EQ(grilles[2].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(u1, GI::TDImp), Res(q)}));
  // A rank beyond the relations names nothing.
  EXPECT_EQ(grilles[3].NumGenreRessourcePrincipale, TypeRessourceImp{});

  // Grouped by promotion, in the order of first appearance: A, A, B, then
  // a relation of A's promotion joins A's grid.
  const TypeRessourceImp regroupes[] = {Res(pt1, GI::PartitionImp), Res(pt2, GI::PartitionImp),
                                        Res(pu1, GI::PartitionImp), Res(uint32_t(rangT1), GI::TDImp)};
  // Traced: pt1 opens a grid with P and T1, pt2 adds T2 to it, pu1 opens a second one with Q and
  // U1, and the relation of T1 finds P and T1 already there. Grouping brings the promotion and the
  // TD groups of a partition without the two partition switches used above.
  RessourcesParGrilleDeRelations(Base(), regroupes, {O::impRegrouperRessourcesMemeClasse, O::impAvecClassePourPartie},
                                 grilles, false);
  // The container held four grids from the call before, so a call replaces its content.
  ASSERT_EQ(grilles.size(), 2u);
  // The partition that opened the grid stays its main resource; the ones that join it change only
  // the list.
  EXPECT_EQ(grilles[0].NumGenreRessourcePrincipale, Res(pt1, GI::PartitionImp));
  EXPECT_EQ(grilles[0].RessourcesUtiles.Items(),
            (std::vector<TypeRessourceImp>{Res(p), Res(t1, GI::TDImp), Res(t2, GI::TDImp)}));
  EXPECT_EQ(grilles[1].NumGenreRessourcePrincipale, Res(pu1, GI::PartitionImp));
  EXPECT_EQ(grilles[1].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(q), Res(u1, GI::TDImp)}));
  // A relation first: its promotion is the grid's main resource, with the relation's rank.
  const TypeRessourceImp relationDAbord[] = {Res(uint32_t(rangU1), GI::TDImp), Res(pu1, GI::PartitionImp)};
  RessourcesParGrilleDeRelations(Base(), relationDAbord,
                                 {O::impRegrouperRessourcesMemeClasse, O::impAvecClassePourPartie}, grilles, false);
  ASSERT_EQ(grilles.size(), 1u);
  EXPECT_EQ(grilles[0].RangRelationRessource, uint32_t(rangU1));
  EXPECT_EQ(grilles[0].NumGenreRessourcePrincipale, Res(q));
  // The partition pu1 joins and adds nothing new. The order is that of the item that came first:
  // U1 then Q here, Q then U1 when the partition opened the grid.
  EXPECT_EQ(grilles[0].RessourcesUtiles.Items(), (std::vector<TypeRessourceImp>{Res(u1, GI::TDImp), Res(q)}));
  // Neither cursor has moved after three calls in a row.
  EXPECT_EQ(Courante(), prof);
  EXPECT_EQ(relations.GestionCourant()->NumeroArticleCourant(), gp);
}

// The student is taken from the cursor of the students' table. The current resource plays no part
// in the choice: it is set to a room and must stay there.
TEST_F(RessourcesUtilesEssai, RessourcesDUnEleveAvecCoursDansLesSemaines) {
  const uint32_t eleve = F.Eleve(QStringLiteral("Alice"));
  F.Inscrire(eleve, p);
  F.Inscrire(eleve, t1);
  F.Inscrire(eleve, o1);
  const uint32_t coursT1 = F.CoursPose(F.Place(1), 4, test::SemainesDeA(1, 20));
  // The course covers weeks 1 to 20 but T1 is linked to it for week 3 only. The link's weeks are
  // the ones that count: asking for week 10 does not bring T1.
  F.Lier(coursT1, t1, test::SemainesRequetes({3}));
  const uint32_t coursP = F.CoursPose(F.Place(2), 4, test::SemainesDeA(1, 20));
  F.Lier(coursP, p, test::SemainesRequetes({10}));
  // A course of the option outside the weeks asked below, one of Q.
  const uint32_t coursO1 = F.CoursPose(F.Place(3), 4, test::SemainesDeA(1, 20));
  F.Lier(coursO1, o1, test::SemainesRequetes({15}));
  const uint32_t coursQ = F.CoursPose(F.Place(4), 4, test::SemainesDeA(1, 20));
  // Q has a course in week 3 as well, but the student is not enrolled in Q, so the first case must
  // give T1 alone.
  F.Lier(coursQ, q, test::SemainesRequetes({3}));
  ASSERT_TRUE(Base().XiEleve()->GestionCourant()->Acceder(eleve));
  Rendre(salle);
  struct TCas {
    TypeDomaine Semaines;
    std::vector<TypeRessourceImp> Attendu;
  };
  // Weeks 1 to 12 contain week 3 of T1 and week 10 of P but not week 15 of O1. P comes before T1
  // although its week is later, so the order does not follow the weeks.
  const TCas cas[] = {
      {test::SemainesRequetes({3, 4}), {Res(t1, GI::TDImp)}},
      {test::SemainesRequetes({10}), {Res(p)}},
      {test::SemainesDeA(1, 12), {Res(p), Res(t1, GI::TDImp)}},
      {test::SemainesRequetes({30}), {}},
  };
  TypeListeRessourceImp liste;
  // The teacher must vanish at the first call: RessourcesUtilesEleve replaces the list, where
  // CollecterRessourcesUtiles appends to it.
  liste.Append(Res(prof, GI::ProfesseurImp));
  for (const TCas& c : cas) {
    RessourcesUtilesEleve(Base(), c.Semaines, liste);
    EXPECT_EQ(liste.Items(), c.Attendu);
    EXPECT_EQ(Courante(), salle);
  }
  // A cancelled course of the option in week 15 brings it.
  // (Rows added as the base file's reading adds them.)
  TypeAnnulationCours a;
  // Gives the row its starting values, so it comes before the fields set below.
  Base().XiAnnulationCours()->InitialiserNouvelArticle(a);
  a.Ident = 500001;
  a.NumeroCours = coursO1;
  a.DomaineAnnulation = test::SemainesRequetes({15});
  // The number returned ties the resource's row to this cancellation; 0 would mean that the row
  // was not added.
  const uint32_t annulation = Base().XiAnnulationCours()->Ajouter(a);
  ASSERT_NE(annulation, 0u);
  const TypeRelationAnnulationCoursRessource lien{.Ident = 500002, .NumeroAnnulationCours = annulation,
                                                  .NumeroRessource = o1, .NumeroOrdre = 1,
                                                  .DomaineRelation = test::SemainesRequetes({15})};
  ASSERT_NE(Base().XiRelationAnnulationCoursRessource()->Ajouter(lien), 0u);
  // Week 10 brings P and week 15 brings O1; T1, linked in week 3 only, stays out.
  RessourcesUtilesEleve(Base(), test::SemainesRequetes({10, 15}), liste);
  EXPECT_EQ(liste.Items(), (std::vector<TypeRessourceImp>{Res(p), Res(o1, GI::OptionImp)}));
  // No current student: an empty list.
  ASSERT_FALSE(Base().XiEleve()->GestionCourant()->Acceder(0));
  // Weeks 1 to 52 take in every link made above, so the empty result comes from the missing
  // student alone.
  RessourcesUtilesEleve(Base(), test::SemainesDeA(1, 52), liste);
  EXPECT_EQ(liste.Count(), 0);
}

}  // namespace
}  // namespace ks
