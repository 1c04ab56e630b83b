/*
 * Checks the string set against expected contents, positions and array capacities. Most tests
 * build a set one string at a time, act on it, then compare its strings with a list written in
 * locale order. Others look at what shared arrays must guarantee: a copy or a running iteration
 * keeps its own view while the set changes. One test compares the set with a plain sort over many
 * generated words.
 */
#include "database/donnees/EnsembleString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

QString U(const char* ATexte) { return QString::fromUtf8(ATexte); }

// Adds one by one, so the array grows as in ordinary use: two strings leave 8 places, which the
// sharing tests need.
TypeEnsembleString Ensemble(std::initializer_list<QString> AChaines) {
  TypeEnsembleString e;
  e.AddNotSorted(AChaines);
  return e;
}

// Reads through the iterator rather than Items(), so that range-for is itself under test.
QStringList Parcours(const TypeEnsembleString& AEnsemble) {
  QStringList l;
  for (const QString& s : AEnsemble) l.append(s);
  return l;
}

TEST(EnsembleString, AddPlaceLaChaineOuRefuseUnDoublon) {
  TypeEnsembleString e;
  EXPECT_TRUE(e.Add("b"));
  EXPECT_TRUE(e.Add("a"));
  // "b" equals the last string, so the append shortcut does not apply and the binary search finds
  // the duplicate.
  EXPECT_FALSE(e.Add("b"));
  EXPECT_EQ(e.Items(), QStringList({"a", "b"}));
  EXPECT_EQ(e.Count(), 2);
  EXPECT_TRUE(e.Contains("a"));
  EXPECT_FALSE(e.Contains("c"));
}

TEST(EnsembleString, OrdreDeLaComparaisonLocaleSensibleALaCasse) {
  // Code-unit order would put "é" and "Z" elsewhere: the collation decides.
  const TypeEnsembleString e = Ensemble({"f", U("é"), "Z", "e", "A", "a", "E", "co-op", "coop"});
  ASSERT_EQ(e.Count(), 9) << "\"a\" and \"A\", \"coop\" and \"co-op\" are distinct members";
  EXPECT_EQ(e.Items(), QStringList({"a", "A", "co-op", "coop", "e", "E", U("é"), "f", "Z"}));
  for (const char* x : {"a", "A", "E", "co-op"}) EXPECT_TRUE(e.Contains(x)) << x;
  EXPECT_FALSE(e.Contains("B"));
}

TEST(EnsembleString, AjoutsAuHasardCommeUnTriSansDoublon) {
  // Short words over letters of both cases, an accent and a hyphen: many
  // duplicates and near-equal texts, added in random order.
  const QString lettres = U("aAbBeéE-");
  // The fixed seed gives the same words on each run, so a failure can be repeated.
  std::mt19937 alea(20240611);
  std::vector<QString> ajoutes;
  TypeEnsembleString e;
  for (int i = 0; i < 600; ++i) {
    QString mot;
    // One to three letters out of 8 allow 8 + 64 + 512 = 584 words; about a third of the 600 draws
    // fall on the 8 one-letter words, hence many duplicates.
    for (int n = 1 + int(alea() % 3); n > 0; --n) mot += lettres[int(alea() % uint32_t(lettres.size()))];
    // This search uses exact QString equality while the set uses the collation, so the assertion
    // below also checks that no two different words here collate as equal.
    const bool nouveau = std::find(ajoutes.begin(), ajoutes.end(), mot) == ajoutes.end();
    ASSERT_EQ(e.Add(mot), nouveau) << mot.toStdString();
    if (nouveau) ajoutes.push_back(mot);
  }
  std::sort(ajoutes.begin(), ajoutes.end(),
            [](const QString& a, const QString& b) { return ComparerChainesLocale(a, b, 0) < 0; });
  EXPECT_EQ(e.Items(), QStringList(ajoutes.begin(), ajoutes.end()));
  for (const QString& x : ajoutes) EXPECT_TRUE(e.Contains(x)) << x.toStdString();
}

TEST(EnsembleString, CroissanceA8PuisParMoitie) {
  TypeEnsembleString e;
  EXPECT_EQ(e.Capacite(), 0);
  // The first string brings 8 places; the ninth finds them full and adds half: 8 + 8 / 2 = 12.
  const int32_t attendues[] = {8, 8, 8, 8, 8, 8, 8, 8, 12};
  for (int i = 0; i < 9; ++i) {
    e.Add(QStringLiteral("n%1").arg(i));
    EXPECT_EQ(e.Capacite(), attendues[i]) << "after " << i + 1 << " strings";
  }
  // The thirteenth string, "n12", overflows the 12 places. "n10" to "n12" sort before "n2", so
  // they are inserted in the middle rather than appended.
  for (int i = 9; i < 13; ++i) e.Add(QStringLiteral("n%1").arg(i));
  EXPECT_EQ(e.Capacite(), 18) << "12 + 12 / 2";
  e.Clear();
  EXPECT_EQ(e.Count(), 0);
  EXPECT_EQ(e.Capacite(), 18) << "Clear keeps the array";
  EXPECT_TRUE(e.Items().isEmpty());
  EXPECT_TRUE(e.Add("z"));
  EXPECT_EQ(e.Items(), QStringList({"z"}));
}

TEST(EnsembleString, GetValEtPositionsHorsLimites) {
  const TypeEnsembleString e = Ensemble({"b", "a"});
  const struct {
    int32_t N;
    const char* Attendu;
  } valides[] = {{0, "a"}, {1, "b"}, {-1, "b"}, {-2, "a"}};
  // With two strings, -1 is position 1 and -2 is position 0.
  for (const auto& c : valides) EXPECT_EQ(e.GetVal(c.N), c.Attendu) << c.N;

  const TypeEnsembleString vide;
  const struct {
    const TypeEnsembleString* Ensemble;
    // The cases are the first position past the end, the first before the start (-3 + 2 = -1), a
    // distant one, and both ends of an empty set.
    int32_t N;
  } invalides[] = {{&e, 2}, {&e, -3}, {&e, 100}, {&vide, 0}, {&vide, -1}};
  for (const auto& c : invalides) {
    try {
      c.Ensemble->GetVal(c.N);
      // Reached only when GetVal did not throw; ADD_FAILURE records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "no exception for " << c.N;
    } catch (const ERangeError& x) {
      EXPECT_EQ(x.Message(), U("Erreur de vérification d'étendue"));
    }
  }
}

TEST(EnsembleString, UneCopieNeVoitPasLesAjoutsDeLAutre) {
  // Two strings in an array of 8: the next addition finds spare room in a
  // shared array and must copy it first.
  TypeEnsembleString original = Ensemble({"a", "c"});
  const TypeEnsembleString copie = original;
  // "b" goes between the two strings and would shift "c" in a shared array, whereas "d" is a plain
  // append: both ways of writing are covered.
  EXPECT_TRUE(original.Add("b"));
  EXPECT_TRUE(original.Add("d"));
  EXPECT_EQ(copie.Items(), QStringList({"a", "c"}));
  EXPECT_EQ(original.Items(), QStringList({"a", "b", "c", "d"}));

  TypeEnsembleString autre = copie;
  autre.Add("0");
  EXPECT_EQ(copie.Items(), QStringList({"a", "c"})) << "the copy's own writes stay its own";

  TypeEnsembleString deplace = std::move(autre);
  EXPECT_EQ(deplace.Items(), QStringList({"0", "a", "c"}));
  EXPECT_EQ(autre.Count(), 0);  // NOLINT(bugprone-use-after-move): moved-from is empty
}

TEST(EnsembleString, LeParcoursVoitLesChainesDuDebut) {
  TypeEnsembleString e = Ensemble({"b", "d"});
  QStringList vues;
  // The walk sees "b" and "d" only, although "ab" is inserted before the current string and "bx"
  // after it.
  for (const QString& s : e) {
    vues.append(s);
    e.Add(s + "x");  // into the spare room of the array being walked
    e.Add("a" + s);
  }
  EXPECT_EQ(vues, QStringList({"b", "d"}));
  EXPECT_EQ(Parcours(e), QStringList({"ab", "ad", "b", "bx", "d", "dx"}));
  EXPECT_TRUE(Parcours(TypeEnsembleString()).isEmpty());
}

TEST(EnsembleString, DichotomyDonneLaPlaceOuLInsertion) {
  const TypeEnsembleString e = Ensemble({"b", "d", "f"});
  // The bounds tried include one past the string sought ("b" from 1), one equal to the count,
  // where the range is empty and the position is 3, and negative ones, which act as 0.
  const struct {
    const char* X;
    int32_t BorneInf;
    bool Trouve;
    int32_t Position;
  } cas[] = {
      {"a", 0, false, 0}, {"b", 0, true, 0},  {"c", 0, false, 1}, {"f", 0, true, 2},
      {"g", 0, false, 3}, {"b", 1, false, 1}, {"f", 2, true, 2},  {"c", 3, false, 3},
      {"d", -5, true, 1}, {"a", -1, false, 0},
  };
  for (const auto& c : cas) {
    // A start value that is no valid position shows that the search writes its result even when it
    // answers false.
    int32_t p = -99;
    EXPECT_EQ(e.Dichotomy(c.X, p, c.BorneInf), c.Trouve) << c.X << " from " << c.BorneInf;
    EXPECT_EQ(p, c.Position) << c.X << " from " << c.BorneInf;
  }
  int32_t p = -99;
  EXPECT_FALSE(TypeEnsembleString().Dichotomy("a", p));
  EXPECT_EQ(p, 0);
}

TEST(EnsembleString, UnionParFusion) {
  const TypeEnsembleString a = Ensemble({"a", "c", "e", "E"});
  const TypeEnsembleString b = Ensemble({"b", "c", "E", "z"});
  const TypeEnsembleString u = a + b;
  EXPECT_EQ(u.Items(), QStringList({"a", "b", "c", "e", "E", "z"}));
  // The merge reserves 4 + 4 places, but "c" and "E" are shared, and the resulting array has one
  // place per string kept.
  EXPECT_EQ(u.Capacite(), 6);
  EXPECT_EQ(a.Items(), QStringList({"a", "c", "e", "E"}));
  EXPECT_EQ(b.Items(), QStringList({"b", "c", "E", "z"}));
  EXPECT_EQ((a + TypeEnsembleString()).Items(), a.Items());
  EXPECT_EQ((TypeEnsembleString() + b).Items(), b.Items());
  EXPECT_EQ((TypeEnsembleString() + TypeEnsembleString()).Count(), 0);
  // Each step meets two equal strings and advances both sides, so no string is doubled.
  EXPECT_EQ((a + a).Items(), a.Items());
}

TEST(EnsembleString, OperationsSurTableauxOuverts) {
  TypeEnsembleString e = Ensemble({"b", "d"});
  // The list repeats "e" and shares "d" with the set: it becomes "a", "d", "e" before the merge.
  e.Add({"e", "a", "e", "d"});
  EXPECT_EQ(e.Items(), QStringList({"a", "b", "d", "e"}));
  e.Add(std::span<const QString>());
  EXPECT_EQ(e.Count(), 4);

  e.Assign({"y", "x", "y"});
  EXPECT_EQ(e.Items(), QStringList({"x", "y"}));
  EXPECT_EQ(e.Capacite(), 3) << "one place per element given";
  // Assign makes a new array sized by its input, so an empty list brings the capacity to 0, unlike
  // Clear.
  e.Assign({});
  EXPECT_EQ(e.Count(), 0);
  EXPECT_EQ(e.Capacite(), 0);

  const TypeEnsembleString f = Ensemble({"b", "d"});
  const struct {
    std::vector<QString> Liste;
    bool Attendu;
  } cas[] = {{{}, false}, {{"a", "c"}, false}, {{"a", "d"}, true}, {{"b"}, true}, {{"B", "D"}, false}};
  for (const auto& c : cas) EXPECT_EQ(f.Intersects(c.Liste), c.Attendu) << c.Liste.size();
}

TEST(EnsembleString, AssignDeSesPropresChaines) {
  TypeEnsembleString e = Ensemble({"c", "a", "b"});
  const QStringList items = e.Items();
  // The copy shares the array that Assign is about to replace, and must keep its strings.
  const TypeEnsembleString copie = e;
  e.Assign(std::vector<QString>(items.begin(), items.end()));
  EXPECT_EQ(e.Items(), QStringList({"a", "b", "c"}));
  EXPECT_EQ(copie.Items(), QStringList({"a", "b", "c"}));
  e.Add(e.GetVal(0) + "a");
  EXPECT_EQ(e.Items(), QStringList({"a", "aa", "b", "c"}));
}

}  // namespace
}  // namespace ks
