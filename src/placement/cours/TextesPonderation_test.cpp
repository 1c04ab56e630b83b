/*
 * Checks the weighting texts, the lookup of a period by names, and two pieces from the domain list
 * header: the shared-storage list of week sets and the overlap layers. The value tests run from
 * tables of cases, while the lookup tests create their own rows in a fresh test base. Several
 * tests first put a cursor or an output in a known state, so that an unwanted move or a leftover
 * value would show.
 */
#include "placement/cours/TextesPonderation.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/objects/Exception.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ponderation.h"
#include "placement/cours/ListeDomaine.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;

TEST(TexteValeurPonderation, ChaqueFormatAvecLesDeuxSeparateurs) {
  struct Cas {
    int32_t N, D;
    uint8_t Format;
    const char16_t* Virgule;  // the decimal separator ","
    const char16_t* Point;    // "."
  };
  // Each row is checked with both separators, and only the formats that print decimals, 6 and 7,
  // expect different texts. The rows with D = 0 separate the formats that divide from format 3,
  // which just prints both numbers.
  const std::vector<Cas> cas = {
      {3, 2, 1, u"1h 30min", u"1h 30min"},
      {5, 4, 1, u"1h 15min", u"1h 15min"},
      {2, 1, 1, u"2h", u"2h"},
      {1, 7, 1, u"0h  8min 34s", u"0h  8min 34s"},  // 514.28 s: seconds shown, blank-padded
      {1, 7, 2, u"0h 8min", u"0h 8min"},
      {0, 1, 0, u"0", u"0"},  // format 0 is format 3
      {0, 1, 3, u"0", u"0"},
      {5, 1, 3, u"5", u"5"},
      {7, 3, 3, u"7/3", u"7/3"},
      {7, 3, 4, u"7", u"7"},
      {7, 3, 5, u"3", u"3"},
      {7, 3, 6, u"2,333", u"2.333"},
      {7, 3, 7, u"2,333\u0085", u"2.333\u0085"},
      {6, 3, 7, u"2,000", u"2.000"},
      {-7, 2, 6, u"-3,500", u"-3.500"},
      {7, 3, 8, u"", u""},
      // No division by 0: no text where the format divides.
      {7, 0, 1, u"", u""},
      {7, 0, 7, u"", u""},
      {7, 0, 3, u"7/0", u"7/0"},
  };
  TFormatSettings virgule, point;
  virgule.DecimalSeparator = u',';
  point.DecimalSeparator = u'.';
  for (const Cas& c : cas) {
    // The format is converted to int because a uint8_t would be streamed as a character.
    SCOPED_TRACE(testing::Message() << c.N << "/" << c.D << " format " << int(c.Format));
    TypePonderation p;
    p.Numerateur = c.N;
    p.Denominateur = c.D;
    EXPECT_EQ(TexteValeurPonderation(p, c.Format, virgule), QString::fromUtf16(c.Virgule));
    EXPECT_EQ(TexteValeurPonderation(p, c.Format, point), QString::fromUtf16(c.Point));
  }
}

TEST(LibellePonderation, DefautEtCurseur) {
  test::TBasePlacementTest b;
  TXiPonderation& table = *b->XiPonderation();
  // Creates a row with the given ratio and returns its number, which the lookups below use.
  auto ponderation = [&](int32_t N, int32_t D) {
    return test::TBasePlacementTest::CreerDepuisDefauts(&table, [&](TypePonderation& p) {
      p.Numerateur = N;
      p.Denominateur = D;
    });
  };
  const uint32_t defaut = ponderation(1, 1);
  const uint32_t autre = ponderation(3, 2);
  table.SetNumeroPonderationParDefaut(defaut);
  // The cursor is parked on a row other than the default, so the final check catches a lookup that
  // forgets to restore it, including the failed one on 9999.
  table.GestionCourant()->Acceder(autre);
  // The same row gives an empty text or "1" depending on the last argument alone; format 0 acts as
  // 3, and 1/1 shortens to its numerator.
  EXPECT_EQ(LibellePonderation(*b, defaut, 0, true), QString());
  EXPECT_EQ(LibellePonderation(*b, defaut, 0, false), QStringLiteral("1"));
  EXPECT_EQ(LibellePonderation(*b, autre, 3, true), QStringLiteral("3/2"));
  EXPECT_EQ(LibellePonderation(*b, 9999, 3, false), QString());
  EXPECT_EQ(table.GestionCourant()->NumeroArticleCourant(), autre);
}

TEST(DomaineDePeriode, ParNomsDuCalendrierEtDeLaPeriode) {
  test::TBasePlacementTest b;
  const uint32_t calendrier = test::TBasePlacementTest::CreerDepuisDefauts(
      b->XiCalendrier(), [](TypeCalendrier& c) { c.Libelle = QStringLiteral("Semestres"); });
  test::TBasePlacementTest::CreerDepuisDefauts(b->XiPeriode(), [&](TypePeriode& p) {
    p.Libelle = QStringLiteral("S1");
    p.NumeroCalendrier = calendrier;
    p.Domaine = SemainesDeA(1, 20);
    p.Ordre = 1;
  });
  // Week 40 lies outside the period, so equality with weeks 1 to 20 proves that the output is
  // replaced, not added to.
  TypeDomaine d = SemainesRequetes({40});
  EXPECT_TRUE(DomaineDePeriode(*b, QStringLiteral("S1"), QStringLiteral("Semestres"), d));
  EXPECT_EQ(d, SemainesDeA(1, 20));
  EXPECT_FALSE(DomaineDePeriode(*b, QStringLiteral("S2"), QStringLiteral("Semestres"), d));
  EXPECT_TRUE(d.EstVide());
  // Refilled because the previous failure left the set empty; without this, the check on the
  // unknown calendar would pass even if nothing were cleared.
  d = SemainesRequetes({40});
  EXPECT_FALSE(DomaineDePeriode(*b, QStringLiteral("S1"), QStringLiteral("Trimestres"), d));
  EXPECT_TRUE(d.EstVide());
}

TEST(TypeListeDomaine, PositionsCroissanceEtPartage) {
  TypeListeDomaine l;
  l.Append({SemainesRequetes({1}), SemainesRequetes({2}), SemainesRequetes({3})});
  // Negative positions count from the end: with three items, -3 to 2 are valid, and 3 and -4
  // raise.
  EXPECT_EQ(l.Get(-1), SemainesRequetes({3}));
  EXPECT_EQ(l.Get(0), SemainesRequetes({1}));
  EXPECT_THROW(l.Get(3), ERangeError);
  EXPECT_THROW(l.Get(-4), ERangeError);
  EXPECT_THROW(l.Set(3, cDomaineVide), ERangeError);
  EXPECT_EQ(l.Capacite(), 8);
  // Six more items bring the count from 3 to 9, one past the capacity of 8, which forces a single
  // growth.
  for (int32_t s = 4; s <= 9; ++s) l.Append(SemainesRequetes({s}));
  EXPECT_EQ(l.Capacite(), 12);  // 8 full, then half of it more
  // A copy shares the storage until one of them writes.
  TypeListeDomaine copie = l;
  EXPECT_TRUE(copie.PartageStockageAvec(l));
  copie.Set(0, SemainesRequetes({50}));
  EXPECT_FALSE(copie.PartageStockageAvec(l));
  EXPECT_EQ(l.Get(0), SemainesRequetes({1}));
  // Sharing is set up again, so that Append is tried as a separating write as well as Set: the
  // source stays at 9 items and the copy reaches 10.
  copie = l;
  copie.Append(SemainesRequetes({51}));
  EXPECT_EQ(l.Count(), 9);
  EXPECT_EQ(copie.Count(), 10);
  // Appending its own elements (the storage may move under the span).
  TypeListeDomaine soi;
  soi.Append({SemainesRequetes({1}), SemainesRequetes({2})});
  // Each round appends the list to itself, so the count goes 2, 4, 8, 16. The last round needs
  // more than one growth step, from 8 to 12 and then 18.
  for (int i = 0; i < 3; ++i) {
    const auto items = soi.Items();
    soi.Append(items);
  }
  EXPECT_EQ(soi.Count(), 16);
  EXPECT_EQ(soi.Get(-1), SemainesRequetes({2}));
  // Clear drops the items but keeps the storage, so the capacity remains 18.
  soi.Clear();
  EXPECT_EQ(soi.Count(), 0);
  EXPECT_EQ(soi.Capacite(), 18);
}

TEST(CouchesDeRecouvrement, SemainesCouvertesAuMoinsKFois) {
  struct Cas {
    const char* Nom;
    std::vector<TypeDomaine> Source;
    std::vector<TypeDomaine> Attendu;
  };
  // Layer k holds the weeks found in at least k of the sets. In "exemple", week 2 occurs three
  // times and weeks 1 and 3 once, hence {1, 2, 3}, {2}, {2}. In "emboîtés", only week 4 is in all
  // three sets. A lone empty set comes back as it is, whereas empty sets beside others add no
  // layer.
  const std::vector<Cas> cas = {
      {"vide", {}, {}},
      {"un seul, même vide", {cDomaineVide}, {cDomaineVide}},
      {"exemple", {SemainesRequetes({1, 2}), SemainesRequetes({2, 3}), SemainesRequetes({2})},
       {SemainesRequetes({1, 2, 3}), SemainesRequetes({2}), SemainesRequetes({2})}},
      {"disjoints", {SemainesDeA(1, 3), SemainesDeA(5, 6)}, {SemainesDeA(1, 3) + SemainesDeA(5, 6)}},
      {"emboîtés", {SemainesDeA(1, 10), SemainesDeA(3, 4), SemainesDeA(4, 8)},
       {SemainesDeA(1, 10), SemainesDeA(3, 8), SemainesRequetes({4})}},
      {"vides ignorés", {cDomaineVide, SemainesDeA(1, 2), cDomaineVide}, {SemainesDeA(1, 2)}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TypeListeDomaine source;
    source.Assign(c.Source);
    EXPECT_EQ(CouchesDeRecouvrement(source).Items(), c.Attendu);
  }
}

}  // namespace
}  // namespace ks
