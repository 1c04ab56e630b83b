/*
 * Checks the value lists, the sorted set and the fraction helpers with GoogleTest, comparing
 * results with tables written by hand or with std::sort and std::gcd. Small builders turn braces
 * into lists and sets, the tests run operations on them, and the content is read back through
 * begin() and end(), so spare places do not count. Many tests chain several writes on one list, so
 * an expected value depends on the lines before it and a step cannot be moved or dropped alone. No
 * mutable state passes from one test to another, and the random data come from fixed seeds.
 */
#include "database/xi/ListesValeurs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace ks {
namespace {

const QString cErreurLimites = QStringLiteral("Erreur de vérification d'étendue");

// Copies the first Count() elements only. A list that never had an array gives two null pointers,
// hence an empty vector.
template <class L>
std::vector<typename L::value_type> Contenu(const L& AListe) {
  return std::vector<typename L::value_type>(AListe.begin(), AListe.end());
}

// Goes through Assign, which appends one value at a time, so a short list ends up with 8 places
// and not with its exact count. ItemsByRefAjusteEtPartageLeTableau relies on that.
TypeListeCardinal ListeCardinal(std::initializer_list<uint32_t> AValeurs) {
  TypeListeCardinal l;
  l.Assign(AValeurs);
  return l;
}

TypeListeInteger ListeInteger(std::initializer_list<int32_t> AValeurs) {
  TypeListeInteger l;
  l.Assign(AValeurs);
  return l;
}

// Adds the values one by one, so they may come unordered and repeated. An empty brace list gives
// an empty set.
TypeEnsembleCardinal Ensemble(std::initializer_list<uint32_t> AValeurs) {
  TypeEnsembleCardinal e;
  e.AddNotSorted(AValeurs);
  return e;
}

using VC = std::vector<uint32_t>;
using VI = std::vector<int32_t>;

// ---------------------------------------------------------------------------
// Lists

TEST(ListesValeurs, RecherchesEnAvantEtEnArriere) {
  // With 5 elements, an absent value answers -(5 + 1) = -6. Position -2 stands for 3. The bound of
  // LastIndexOf is exclusive: before 4, only positions 0 to 3 are searched, so the 7 at 4 is
  // passed over for the one at 1. A bound of 50 acts like the count.
  const TypeListeInteger l = ListeInteger({4, 7, 4, 9, 7});
  const struct {
    const char* nom;
    int32_t obtenu, attendu;
  } cas[] = {
      {"IndexOf first", l.IndexOf(4), 0},
      {"IndexOf from 1", l.IndexOf(4, 1), 2},
      {"IndexOf from the last but one", l.IndexOf(9, -2), 3},
      {"IndexOf absent", l.IndexOf(5), -6},
      {"IndexOf past the tail", l.IndexOf(7, 5), -6},
      {"LastIndexOf over all", l.LastIndexOf(7), 4},
      {"LastIndexOf before 4", l.LastIndexOf(7, 4), 1},
      {"LastIndexOf before 1", l.LastIndexOf(7, 1), -6},
      {"LastIndexOf before the last", l.LastIndexOf(7, -1), 1},
      {"LastIndexOf beyond the count", l.LastIndexOf(9, 50), 3},
      {"LastIndexOf absent", l.LastIndexOf(5), -6},
  };
  for (const auto& c : cas) EXPECT_EQ(c.obtenu, c.attendu) << c.nom;
  EXPECT_TRUE(l.Contains(9));
  EXPECT_FALSE(l.Contains(5));

  const TypeListeCardinal lc = ListeCardinal({1, 2, 3, 4, 5});
  EXPECT_EQ(lc.IndexOf(6), -6);
  EXPECT_EQ(lc.LastIndexOf(2, 2), 1);
  // On an empty list the answer for an absent value is -(0 + 1) = -1, so callers must test the
  // sign and not compare with one fixed number.
  EXPECT_EQ(TypeListeCardinal().IndexOf(1), -1);
}

TEST(ListesValeurs, PositionNegativeCompteDepuisLaFin) {
  const TypeListeCardinal l = ListeCardinal({10, 20, 30});
  EXPECT_EQ(l.GetVal(-1), 30u);
  // -3 + 3 = 0, the lowest negative position that is still valid here.
  EXPECT_EQ(l.GetVal(-3), 10u);
  EXPECT_EQ(l.GetVal(1), 20u);
}

TEST(ListesValeurs, PositionHorsLimitesLeveERangeError) {
  TypeListeCardinal c = ListeCardinal({1, 2, 3});
  TypeListeInteger i = ListeInteger({1, 2, 3});
  TObject o;
  TypeListeObjet obj;
  obj.Append(&o);
  TypeEnsembleCardinal e = Ensemble({1, 2});
  // Each call is wrapped in a lambda so that it raises inside the try below and not while the
  // table is built. Insert also accepts Count() itself, so its first bad positions for three
  // elements are 4 and -4, the latter normalised to -1.
  const std::pair<const char*, std::function<void()>> cas[] = {
      {"GetVal(Count)", [&] { c.GetVal(3); }},
      {"GetVal(-Count - 1)", [&] { c.GetVal(-4); }},
      {"GetVal of an empty list", [] { TypeListeCardinal().GetVal(0); }},
      {"Delete(Count)", [&] { c.Delete(3); }},
      {"Integer GetVal(Count)", [&] { i.GetVal(3); }},
      {"SetItem(Count)", [&] { i.SetItem(3, 0); }},
      {"Insert(Count + 1)", [&] { i.Insert(4, 0); }},
      {"Insert(-Count - 1)", [&] { i.Insert(-4, 0); }},
      {"Objet GetVal(Count)", [&] { obj.GetVal(1); }},
      {"Ensemble Delete(-3)", [&] { e.Delete(-3); }},
  };
  for (const auto& [nom, operation] : cas) {
    try {
      operation();
      // ADD_FAILURE does not leave the loop, so the remaining cases still run and the message
      // names the one that failed.
      ADD_FAILURE() << nom << " did not raise";
    } catch (const ERangeError& x) {
      EXPECT_EQ(x.Message(), cErreurLimites) << nom;
    }
  }
  // The position must be checked before anything is written: after all the refused calls the
  // contents are unchanged.
  EXPECT_EQ(Contenu(c), (VC{1, 2, 3}));
  EXPECT_EQ(Contenu(i), (VI{1, 2, 3}));
  EXPECT_EQ(Contenu(e), (VC{1, 2}));
}

// Checks that two lists sharing an array stay independent, whichever of them writes. AValeurs
// needs at least one element, because Delete(0) raises on an empty list.
template <class L, class V>
void VerifierCopieIndependante(const std::vector<V>& AValeurs, V ANouvelle) {
  L premiere;
  for (V v : AValeurs) premiere.Append(v);
  L copie;
  copie = premiere;
  copie.Append(ANouvelle);
  EXPECT_EQ(Contenu(premiere), AValeurs);
  EXPECT_EQ(copie.Count(), premiere.Count() + 1);
  // And the other way round, when the array has spare places for both.
  L seconde = premiere;
  // Delete moves the tail down in place. If the array were still shared, seconde would read 2, 3,
  // 0 where 1, 2, 3 is expected.
  premiere.Delete(0);
  EXPECT_EQ(Contenu(seconde), AValeurs);
}

TEST(ListesValeurs, UneCopieNeVoitPasLesEcrituresDeLAutre) {
  VerifierCopieIndependante<TypeListeCardinal, uint32_t>({1, 2, 3}, 4);
  VerifierCopieIndependante<TypeListeInteger, int32_t>({-1, 2, -3}, 4);
  TObject a, b, c;
  VerifierCopieIndependante<TypeListeObjet, TObject*>({&a, &b}, &c);

  TypeEnsembleCardinal e = Ensemble({3, 9});
  TypeEnsembleCardinal f = e;
  // Inserting 7 moves 9 up. In a shared array, e, whose count stays 2, would read 3, 7.
  f.Add(7);
  EXPECT_EQ(Contenu(e), (VC{3, 9}));

  // Every writing operation makes the array its own.
  const TypeListeCardinal source = ListeCardinal({5, 1, 4});
  const std::pair<const char*, std::function<void(TypeListeCardinal&)>> ecritures[] = {
      {"SortInPlace", [](TypeListeCardinal& l) { l.SortInPlace(); }},
      {"RemoveOnce", [](TypeListeCardinal& l) { l.RemoveOnce(1); }},
      {"RemoveAll", [](TypeListeCardinal& l) { l.RemoveAll(4); }},
      {"Grow", [](TypeListeCardinal& l) { l.Grow(2); }},
      {"AddNoDup", [](TypeListeCardinal& l) { l.AddNoDup({9}); }},
      {"Assign", [](TypeListeCardinal& l) { l.Assign({7}); }},
  };
  for (const auto& [nom, ecriture] : ecritures) {
    // A new copy on each round makes every operation start from a shared array. Assign({7}), for
    // example, empties the list but keeps its array, so without its own copy it would overwrite
    // the 5 of source.
    TypeListeCardinal copie = source;
    ecriture(copie);
    EXPECT_EQ(Contenu(source), (VC{5, 1, 4})) << nom;
  }
  TypeListeInteger li = ListeInteger({1, 2});
  TypeListeInteger lj = li;
  // SetItem is the first write and separates lj from li; Insert then moves 8 and 2 up, giving 9,
  // 8, 2.
  lj.SetItem(0, 8);
  lj.Insert(0, 9);
  EXPECT_EQ(Contenu(li), (VI{1, 2}));
  EXPECT_EQ(Contenu(lj), (VI{9, 8, 2}));
}

TEST(ListesValeurs, CroissanceParMoitieApresHuitPlaces) {
  TypeListeCardinal l;
  std::vector<int32_t> capacites;
  // 41 appends are just enough to fill 40 places and force the growth to 60.
  for (uint32_t i = 0; i < 41; ++i) {
    l.Append(i);
    // Records a capacity only when it changes, so the vector holds the successive array lengths.
    if (capacites.empty() || capacites.back() != l.Capacite()) capacites.push_back(l.Capacite());
  }
  // Half the count is added, rounded down: 8 + 4 = 12, 12 + 6 = 18, 18 + 9 = 27, 27 + 13 = 40, 40
  // + 20 = 60.
  EXPECT_EQ(capacites, (std::vector<int32_t>{8, 12, 18, 27, 40, 60}));

  // Clear keeps the array; the next appends reuse it.
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Capacite(), 60);
  l.Append(3);
  EXPECT_EQ(l.Capacite(), 60);
  EXPECT_EQ(Contenu(l), VC{3});
}

TEST(ListesValeurs, InsertEtDeleteAuxPositionsNegatives) {
  TypeListeInteger l = ListeInteger({1, 2, 3});
  l.Insert(-1, 9);  // before the last
  EXPECT_EQ(Contenu(l), (VI{1, 2, 9, 3}));
  l.Insert(4, 7);  // at the end
  l.Insert(0, 5);
  // The list has 6 elements by now, so -6 normalises to 0.
  l.Insert(-6, 4);  // before the first
  EXPECT_EQ(Contenu(l), (VI{4, 5, 1, 2, 9, 3, 7}));
  // With 7 elements, -2 is position 5, which holds 3. The next two calls count from the list
  // already shortened.
  EXPECT_EQ(l.Delete(-2), 3);
  EXPECT_EQ(l.Delete(0), 4);
  EXPECT_EQ(l.Delete(-1), 7);
  EXPECT_EQ(Contenu(l), (VI{5, 1, 2, 9}));
  l.SetItem(-1, 6);
  EXPECT_EQ(l.GetVal(3), 6);
}

TEST(ListesValeurs, RemoveOnceDepuisLeDebutOuLaFin) {
  TypeListeInteger l = ListeInteger({4, 7, 4, 9, 4});
  EXPECT_EQ(l.RemoveOnce(4, false), 0);
  EXPECT_EQ(Contenu(l), (VI{7, 4, 9, 4}));
  // The first removal shifted the others down, so the last 4 is now at position 3 and no longer at
  // 4.
  EXPECT_EQ(l.RemoveOnce(4, true), 3);
  EXPECT_EQ(Contenu(l), (VI{7, 4, 9}));
  // Only the sign is checked, since a negative answer is all that is promised for an absent value.
  EXPECT_LT(l.RemoveOnce(5, true), 0);
  EXPECT_EQ(l.Count(), 3);

  TypeListeCardinal c = ListeCardinal({1, 2, 1, 3, 1});
  // From the end, the steps give 1 2 1 3, then 1 2 1, then 1 2, and the absent 8 changes nothing.
  // Removing from the start would leave 2, 1 instead.
  c.RemoveEvery({1, 3, 1, 8}, true);
  EXPECT_EQ(Contenu(c), (VC{1, 2}));
  c.RemoveEvery({1});
  EXPECT_EQ(Contenu(c), VC{2});
}

TEST(ListesValeurs, RemoveAllGardeLOrdreEtCompte) {
  TypeListeCardinal c = ListeCardinal({5, 1, 5, 2, 5, 3});
  EXPECT_EQ(c.RemoveAll(5), 3);
  EXPECT_EQ(Contenu(c), (VC{1, 2, 3}));
  EXPECT_EQ(c.RemoveAll(5), 0);
  EXPECT_EQ(Contenu(c), (VC{1, 2, 3}));

  TObject a, b;
  TypeListeObjet o;
  // A null reference is an element like another: it is counted, kept and compared. The list does
  // not own a and b, so they can live on the stack.
  o.Assign({&a, &b, &a, nullptr});
  EXPECT_EQ(o.RemoveAll(&a), 2);
  EXPECT_EQ(Contenu(o), (std::vector<TObject*>{&b, nullptr}));
  EXPECT_EQ(o.Delete(0), &b);
  EXPECT_EQ(o.Items(), (std::vector<TObject*>{nullptr}));
}

TEST(ListesValeurs, AddNoDupAjouteLesAbsentsDansLOrdreCroissant) {
  TypeListeCardinal l = ListeCardinal({5, 1, 3});
  // 3 and 1 are already held. The rest is appended in unsigned order, which puts 0x80000000 last,
  // while 5, 1, 3 keep their places.
  l.AddNoDup({9, 3, 2, 9, 1, 0x80000000u});
  // 9 twice: absent from the list, so appended once per occurrence.
  EXPECT_EQ(Contenu(l), (VC{5, 1, 3, 2, 9, 9, 0x80000000u}));

  TypeListeCardinal vide;
  // Values are not compared with those added by the same call, so even an empty list receives both
  // 4s.
  vide.AddNoDup({4, 4});
  EXPECT_EQ(Contenu(vide), (VC{4, 4}));
}

TEST(ListesValeurs, SortInPlaceTrieCommeStdSort) {
  // Covers empty, single, ordered, reversed and equal values. The last row spans the signed limit:
  // a signed comparison would put 0x80000000 and 0xFFFFFFFF before 0.
  const VC cas[] = {
      {},
      {7},
      {2, 1},
      {1, 2, 3, 4, 5, 6, 7, 8, 9},
      {9, 8, 7, 6, 5, 4, 3, 2, 1},
      {3, 3, 3, 3},
      {5, 1, 5, 1, 5, 1, 2},
      {0xFFFFFFFFu, 0, 0x80000000u, 0x7FFFFFFFu, 1},
  };
  for (const VC& valeurs : cas) {
    TypeListeCardinal l;
    l.Append(std::span<const uint32_t>(valeurs));
    l.SortInPlace();
    VC attendu = valeurs;
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(Contenu(l), attendu);

    // Compares instead of subtracting, because a difference of two cardinals may not fit in
    // int32_t: 0xFFFFFFFF - 0 would convert to -1, the wrong sign.
    l.SortInPlace([](uint32_t a, uint32_t b) { return a > b ? -1 : (a < b ? 1 : 0); });
    std::reverse(attendu.begin(), attendu.end());
    EXPECT_EQ(Contenu(l), attendu);
  }

  std::mt19937 alea(12345);
  VC valeurs(2000);
  // 2000 values drawn from 300 guarantee many duplicates.
  for (uint32_t& v : valeurs) v = alea() % 300;
  TypeListeCardinal l;
  l.Append(std::span<const uint32_t>(valeurs));
  l.SortInPlace();
  std::sort(valeurs.begin(), valeurs.end());
  EXPECT_EQ(Contenu(l), valeurs);

  // A comparison on part of the value: equal keys end up together.
  l.SortInPlace([](uint32_t a, uint32_t b) { return int32_t(a % 10) - int32_t(b % 10); });
  // The sort is not stable, so only the order of the last digits is checked, not the order of
  // values sharing one.
  EXPECT_TRUE(std::is_sorted(l.begin(), l.end(), [](uint32_t a, uint32_t b) { return a % 10 < b % 10; }));
}

TEST(ListesValeurs, AssemblageEtRedimensionnement) {
  TypeListeCardinal a = ListeCardinal({1, 2});
  TypeListeCardinal b = ListeCardinal({3});
  EXPECT_EQ(Contenu(a + b), (VC{1, 2, 3}));
  // Source and destination are the same list: only the 2 elements present at the call may be
  // appended, although the count grows meanwhile.
  a.Append(a);  // onto itself
  EXPECT_EQ(Contenu(a), (VC{1, 2, 1, 2}));
  // The span points into the array being written, so its 4 values must stay readable until they
  // are copied.
  a.Append(std::span<const uint32_t>(a.begin(), a.end()));
  EXPECT_EQ(Contenu(a), (VC{1, 2, 1, 2, 1, 2, 1, 2}));

  // Assign of a list gives an array of its own; SetItems copies the vector.
  TypeListeCardinal c;
  c.Assign(b);
  EXPECT_EQ(c.Capacite(), b.Capacite());
  c.SetItems({4, 5, 6});
  EXPECT_EQ(c.Items(), (VC{4, 5, 6}));
  EXPECT_EQ(Contenu(b), VC{3});

  c.Grow(2);
  EXPECT_EQ(c.Capacite(), 2);
  EXPECT_EQ(Contenu(c), (VC{4, 5}));
  // A longer array adds only spare places. The count stays 2, and the 6 cut by Grow(2) does not
  // come back.
  c.Grow(10);
  EXPECT_EQ(c.Capacite(), 10);
  EXPECT_EQ(Contenu(c), (VC{4, 5}));
}

TEST(ListesValeurs, ItemsByRefAjusteEtPartageLeTableau) {
  TypeListeCardinal l = ListeCardinal({1, 2, 3});
  // Makes sure there are spare places, otherwise the trim to 3 checked below would prove nothing.
  ASSERT_EQ(l.Capacite(), 8);
  const auto tableau = l._ItemsByRef();
  EXPECT_EQ(*tableau, (VC{1, 2, 3}));
  EXPECT_EQ(l.Capacite(), 3);
  EXPECT_EQ(l._ItemsByRef(), tableau) << "no copy while nothing is written";
  // tableau still holds the trimmed array, so this first write must go to a copy; Append then
  // works on the list's own array.
  l.Delete(0);
  l.Append(4);
  EXPECT_EQ(*tableau, (VC{1, 2, 3})) << "the list wrote to a copy";
  EXPECT_EQ(Contenu(l), (VC{2, 3, 4}));
  // A list without an array still answers a pointer that can be dereferenced, to an empty vector.
  EXPECT_TRUE(TypeListeCardinal()._ItemsByRef()->empty());
}

TEST(ListesValeurs, TableauxOuvertsEnVecteurs) {
  EXPECT_EQ(TableauOuvertEnCardinalDynArray({1, 0xFFFFFFFFu}), (VC{1, 0xFFFFFFFFu}));
  EXPECT_EQ(TableauOuvertEnIntegerDynArray({-1, 2}), (VI{-1, 2}));
  EXPECT_EQ(TableauOuvertEnStringDynArray({"a", "é"}), (std::vector<QString>{"a", "é"}));
  const uint8_t octets[] = {0, 255};
  EXPECT_EQ(TableauOuvertEnByteDynArray(octets), (std::vector<uint8_t>{0, 255}));
  EXPECT_TRUE(TableauOuvertEnCardinalDynArray(std::span<const uint32_t>()).empty());
}

TEST(ListesValeurs, DeclNomOptionsEstUneDeclOption) {
  TTypeInfo type;
  type.Attributs.push_back(std::make_shared<DeclNomOptions>(QStringLiteral("Options des xi")));
  // The lookup asks for the base class and must find the derived mark.
  const DeclOption* option = type.Attribut<DeclOption>();
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->FDescription, "Options des xi");
}

// ---------------------------------------------------------------------------
// Set

TEST(EnsembleCardinal, AddPlaceLaValeurOuRefuseUnDoublon) {
  TypeEnsembleCardinal e = Ensemble({3, 9});
  EXPECT_TRUE(e.Add(7));
  EXPECT_EQ(Contenu(e), (VC{3, 7, 9}));
  // 9 and 3 are the two ends of the set, where a search wrong by one would miss a duplicate. 1 and
  // 10 then go in before the first and after the last.
  EXPECT_FALSE(e.Add(9));
  EXPECT_FALSE(e.Add(3));
  EXPECT_TRUE(e.Add(1));
  EXPECT_TRUE(e.Add(10));
  EXPECT_EQ(Contenu(e), (VC{1, 3, 7, 9, 10}));

  TypeEnsembleCardinal vide;
  EXPECT_TRUE(vide.Add(5));
  EXPECT_EQ(Contenu(vide), VC{5});
}

TEST(EnsembleCardinal, ValeursAuDelaDe2Puissance31RangeesEnNonSigne) {
  TypeEnsembleCardinal e;
  e.AddNotSorted({0x80000000u, 1, 0xFFFFFFFFu, 5, 0x7FFFFFFFu, 1});
  EXPECT_EQ(Contenu(e), (VC{1, 5, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}));
  EXPECT_TRUE(e.Contains(0xFFFFFFFFu));
  EXPECT_FALSE(e.Contains(0xFFFFFFFEu));
  int32_t p;
  // p is set even when the value is absent: 0x90000000 belongs between 0x80000000 at 3 and
  // 0xFFFFFFFF at 4, so its place is 4.
  EXPECT_FALSE(e.FindPos(0x90000000u, p));
  EXPECT_EQ(p, 4);
}

TEST(EnsembleCardinal, DichotomyEtFindPosDonnentLaPlace) {
  const TypeEnsembleCardinal e = Ensemble({10, 20, 30, 40});
  // Positions below the bound are not examined: 10 is at 0, yet from 2 on it is reported absent
  // with place 2. A bound equal to the count leaves nothing to search and answers 4.
  const struct {
    uint32_t x;
    int32_t borneInf;
    bool trouve;
    int32_t position;
  } cas[] = {
      {10, 0, true, 0}, {40, 0, true, 3}, {20, 0, true, 1},  {5, 0, false, 0},   {25, 0, false, 2},
      {45, 0, false, 4}, {30, 2, true, 2}, {10, 2, false, 2}, {35, 3, false, 3}, {20, 4, false, 4},
  };
  for (const auto& c : cas) {
    int32_t p = -1;
    EXPECT_EQ(e.Dichotomy(c.x, p, c.borneInf), c.trouve) << c.x << " from " << c.borneInf;
    EXPECT_EQ(p, c.position) << c.x << " from " << c.borneInf;
    // FindPos searches from 0, so it can be compared only with the rows using that bound.
    if (c.borneInf == 0) {
      int32_t q = -1;
      EXPECT_EQ(e.FindPos(c.x, q), c.trouve);
      EXPECT_EQ(q, c.position);
    }
  }
  int32_t p = -1;
  EXPECT_FALSE(TypeEnsembleCardinal().FindPos(3, p));
  EXPECT_EQ(p, 0);
}

TEST(EnsembleCardinal, UnionDifferenceIntersection) {
  const struct {
    TypeEnsembleCardinal a, b;
    VC unionAttendue, differenceAttendue, intersectionAttendue;
  } cas[] = {
      {Ensemble({1, 2, 3}), Ensemble({2}), {1, 2, 3}, {1, 3}, {2}},
      {Ensemble({1, 2, 3}), Ensemble({2, 4}), {1, 2, 3, 4}, {1, 3}, {2}},
      {Ensemble({1, 3}), Ensemble({2, 3, 5}), {1, 2, 3, 5}, {1}, {3}},
      {Ensemble({}), Ensemble({4, 5}), {4, 5}, {}, {}},
      {Ensemble({4, 5}), Ensemble({}), {4, 5}, {4, 5}, {}},
      {Ensemble({1, 0xFFFFFFFFu}), Ensemble({0x80000000u, 0xFFFFFFFFu}), {1, 0x80000000u, 0xFFFFFFFFu}, {1},
       {0xFFFFFFFFu}},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(Contenu(c.a + c.b), c.unionAttendue);
    EXPECT_EQ(Contenu(c.a - c.b), c.differenceAttendue);
    EXPECT_EQ(Contenu(c.a * c.b), c.intersectionAttendue);
    // Union and intersection must not depend on the order of the operands. The difference does, so
    // it is not checked swapped.
    EXPECT_EQ(Contenu(c.b + c.a), c.unionAttendue);
    EXPECT_EQ(Contenu(c.b * c.a), c.intersectionAttendue);
  }
}

TEST(EnsembleCardinal, OperationsSurTableauxOuverts) {
  TypeEnsembleCardinal e = Ensemble({1, 2, 3, 4});
  // The second 2 and the absent 9 have no effect.
  e.Remove({4, 2, 9, 2});
  EXPECT_EQ(Contenu(e), (VC{1, 3}));
  // Of the distinct values 0, 3 and 5, the set already holds 3, so 2 are added.
  EXPECT_EQ(e.Add({5, 3, 0, 5}), 2);
  EXPECT_EQ(Contenu(e), (VC{0, 1, 3, 5}));
  EXPECT_EQ(e.Add(Ensemble({1, 6})), 1);
  // The set is 0, 1, 3, 5, 6 here. 8 is not in it and must not be added.
  e.Intersect({6, 0, 3, 8});
  EXPECT_EQ(Contenu(e), (VC{0, 3, 6}));

  // The repeated 3 counts once. The next two checks differ from the set by the count, then by one
  // value at equal count.
  EXPECT_TRUE(e.IsEqual({6, 3, 0, 3}));
  EXPECT_FALSE(e.IsEqual({0, 3}));
  EXPECT_FALSE(e.IsEqual({0, 3, 7}));
  EXPECT_TRUE(TypeEnsembleCardinal().IsEqual({}));

  EXPECT_TRUE(e.Remove(3));
  EXPECT_FALSE(e.Remove(3));
  EXPECT_EQ(e.Delete(-1), 6u);
  EXPECT_EQ(Contenu(e), VC{0});

  // Assign sizes the array for every value, duplicates included.
  e.Assign({9, 2, 9, 4});
  EXPECT_EQ(Contenu(e), (VC{2, 4, 9}));
  // Four places for four given values, though only three are distinct: one stays spare.
  EXPECT_EQ(e.Capacite(), 4);
  EXPECT_EQ(e.GetVal(-1), 9u);
}

TEST(EnsembleCardinal, EgaliteParValeurs) {
  EXPECT_TRUE(Ensemble({1, 2}) == Ensemble({2, 1}));
  EXPECT_TRUE(Ensemble({1, 2}) != Ensemble({1}));
  EXPECT_TRUE(Ensemble({1, 2}) != Ensemble({1, 3}));
  EXPECT_TRUE(TypeEnsembleCardinal() == Ensemble({}));
}

// ---------------------------------------------------------------------------
// Fractions

TEST(PlusGrandDiviseurCommun, CasParticuliersEtMethodeBinaire) {
  // Covers both early answers, 0 and 1, then the general method. 0x80000000 and 0x40000000 share
  // 30 factors of 2, and two consecutive numbers such as the last pair have no common divisor but
  // 1.
  const struct {
    uint32_t a, b, attendu;
  } cas[] = {
      {12, 18, 6}, {0, 5, 5}, {5, 0, 5}, {7, 1, 1}, {1, 7, 1}, {0, 0, 0}, {0, 1, 1},
      {17, 17, 17}, {48, 180, 12}, {0x80000000u, 0x40000000u, 0x40000000u}, {0xFFFFFFFFu, 0xFFFFFFFEu, 1},
  };
  for (const auto& c : cas) EXPECT_EQ(PlusGrandDiviseurCommun(c.a, c.b), c.attendu) << c.a << ", " << c.b;

  std::mt19937 alea(7);
  for (int i = 0; i < 1000; ++i) {
    // Shifting by 0 to 31 bits varies the size of the numbers, so small values and pairs of very
    // unequal size occur too.
    const uint32_t a = alea() >> (alea() % 32), b = alea() >> (alea() % 32);
    ASSERT_EQ(PlusGrandDiviseurCommun(a, b), std::gcd(a, b)) << a << ", " << b;
  }
}

TEST(PlusGrandDiviseurCommun, ReduireFraction) {
  uint32_t n = 6, d = 8;
  ReduireFraction(n, d);
  EXPECT_EQ(n, 3u);
  EXPECT_EQ(d, 4u);
  // The common divisor of 0 and 0 is 0, so the division must be skipped and both stay 0.
  n = 0, d = 0;
  ReduireFraction(n, d);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(d, 0u);
  // The common divisor of 0 and 12 is 12, which reduces the fraction to 0 over 1.
  n = 0, d = 12;
  ReduireFraction(n, d);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(d, 1u);
}

}  // namespace
}  // namespace ks
