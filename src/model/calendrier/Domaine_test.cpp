/*
 * Checks week sets through their text form, operators, week bounds, runs, comparison, binary form
 * and type description, then the weekly integer arrays that take a week set as a filter. Expected
 * sets come from Semaines, where a negative number closes a range opened by the number before it:
 * {1, -3, 5} is weeks 1, 2, 3 and 5. Many checks compare Valeur() instead of the sets, because
 * operator== masks both sides and would hide a bit outside weeks 1 to 52. DomaineBrut goes round
 * that mask to build such values.
 */
#include "model/calendrier/Domaine.h"

#include <gtest/gtest.h>

#include <bit>
#include <array>
#include <initializer_list>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "model/testing/DomainesTest.h"

namespace ks {
namespace {

using test::Semaines;

// A week set whose 8 bytes are exactly AValeur, stray bits included.
TypeDomaine DomaineBrut(uint64_t AValeur) { return std::bit_cast<TypeDomaine>(AValeur); }

TEST(Domaine, LaFormeTexteSeRelitALIdentique) {
  const struct {
    TypeDomaine Domaine;
    const char* Texte;
  } cas[] = {
      {cDomaineVide, "[]"},
      {cDomaineComplet, "[1..52]"},
      {Semaines({52}), "[52]"},
      {Semaines({1, 52}), "[1,52]"},
      {Semaines({4, 5}), "[4..5]"},
      {Semaines({1, -3, 5, 7, -52}), "[1..3,5,7..52]"},
      {Semaines({2, 4, 6, -8, 51}), "[2,4,6..8,51]"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(c.Domaine.ToString(), c.Texte);
    // Starts with week 9 so that a FromString that added to the old content instead of emptying it
    // would fail, for example on "[]" or "[52]".
    TypeDomaine relu = Semaines({9});
    EXPECT_TRUE(relu.FromString(c.Texte)) << c.Texte;
    EXPECT_EQ(relu.Valeur(), c.Domaine.Valeur()) << c.Texte;
  }
}

TEST(Domaine, UnTexteMalFormeEstRefuseEtGardeLesSemainesLuesAvantLaFaute) {
  // A refused range adds none of its weeks: "[1..53]" leaves the set empty, not 1 to 52.
  // 4294967297 is 2^32 + 1, which would pass for week 1 if the number were cut to 32 bits.
  const struct {
    const char* Texte;
    bool Lu;
    TypeDomaine Attendu;
  } cas[] = {
      {"[1,2,x,4]", false, Semaines({1, 2})},
      {"[5..3]", true, cDomaineVide},
      {"[1,]", true, Semaines({1})},
      {"[1,,2]", false, Semaines({1})},
      {"[0]", false, cDomaineVide},
      {"[53]", false, cDomaineVide},
      {"[1..53]", false, cDomaineVide},
      {"[0..3]", false, cDomaineVide},
      {"[a]", false, cDomaineVide},
      {"[..]", false, cDomaineVide},
      {"[3..]", false, cDomaineVide},
      {"[4294967297]", false, cDomaineVide},
      {"1,2", false, cDomaineVide},
      {"[", false, cDomaineVide},
      {"]", false, cDomaineVide},
      {"", false, cDomaineVide},
      {"[2,50..52]", true, Semaines({2, 50, -52})},
  };
  for (const auto& c : cas) {
    // Starts from the whole year: even a text refused for its brackets, such as "1,2", must leave
    // the set emptied.
    TypeDomaine d = cDomaineComplet;
    EXPECT_EQ(d.FromString(QString::fromUtf8(c.Texte)), c.Lu) << c.Texte;
    EXPECT_EQ(d.Valeur(), c.Attendu.Valeur()) << c.Texte << " gives " << d.ToString().toStdString();
  }
}

TEST(Domaine, UnTexteTresLongSeLitEnUnPassage) {
  QString texte = QStringLiteral("[");
  // The loop leaves a "," before the "]", which the text form allows once, and repeats the same
  // weeks, which adds nothing to a set.
  for (int i = 0; i < 20000; ++i) texte += QStringLiteral("7,51..52,");
  texte += u']';
  TypeDomaine d;
  EXPECT_TRUE(d.FromString(texte));
  EXPECT_EQ(d, Semaines({7, 51, 52}));
}

// The operators work on weeks 1 to 52 only: stray bits (0, 53 to 63) of a
// damaged value never show in a result or a comparison.
TEST(Domaine, LesOperateursNeVoientQueLesSemainesUnACinquanteDeux) {
  // a is weeks 1 to 10 and b weeks 5 to 20, so they share 5 to 10 and each has weeks the other
  // lacks; a >= b is therefore false.
  const TypeDomaine a = Semaines({1, -10}), b = Semaines({5, -20});
  EXPECT_EQ(a + b, Semaines({1, -20}));
  EXPECT_EQ(a - b, Semaines({1, -4}));
  EXPECT_EQ(a * b, Semaines({5, -10}));
  EXPECT_TRUE(a >= Semaines({2, 9}));
  EXPECT_FALSE(a >= b);
  EXPECT_TRUE(a >= cDomaineVide);
  EXPECT_TRUE(a != b);
  EXPECT_FALSE(a.EstDisjoint(b));
  EXPECT_TRUE(a.EstDisjoint(Semaines({11, -52})));

  // The constant is the exact complement of cMasque: bit 0 and bits 53 to 63. The damaged value
  // holds the ten weeks of a plus every bit that names no week.
  const TypeDomaine abime = DomaineBrut(a.Valeur() | 0xFFE0000000000001ull);
  EXPECT_EQ(abime, a);
  EXPECT_TRUE(a >= abime);
  EXPECT_EQ(abime.NombreSemaines(), 10);
  EXPECT_EQ(abime.DerniereSemaine(), 10u);
  // Valeur() shows that the result itself lost the stray bits; comparing the sets would succeed
  // even if they were still there.
  EXPECT_EQ((abime + cDomaineVide).Valeur(), a.Valeur());
  EXPECT_EQ((abime * cDomaineComplet).Valeur(), a.Valeur());
  EXPECT_EQ((abime - b).Valeur(), (a - b).Valeur());
  EXPECT_EQ(DomaineBrut(0xFFE0000000000001ull), cDomaineVide);
  EXPECT_FALSE(DomaineBrut(0xFFE0000000000001ull).EstVide()) << "EstVide looks at all 8 bytes";
  EXPECT_EQ(DomaineBrut(0xFFE0000000000001ull).ToString(), "[]");

  // Seven bytes of 0xFF set bits 0 to 55; the constructor keeps 1 to 52.
  const auto semaines = std::bit_cast<TypeDomaineHebdomadaire>(std::array<uint8_t, 7>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(TypeDomaine(semaines).Valeur(), TypeDomaine::cMasque) << "bits 0 and 53 to 55 carry no week";
}

TEST(Domaine, LesSemainesHorsDeLAnneeNeChangentRien) {
  TypeDomaine d = Semaines({3});
  // BitSemaine gives 0 for these numbers before its shift can matter. The shift count is taken
  // modulo 64, so without the range test 65 and -63 would both fall on bit 1 and be taken for week
  // 1.
  for (const int32_t s : {0, 53, 64, 65, -1, -63, 1000000}) {
    d.AjouterSemaine(s);
    d.EnleverSemaine(s);
    EXPECT_FALSE(d.Contient(s)) << s;
  }
  EXPECT_EQ(d.Valeur(), Semaines({3}).Valeur());
  d.EnleverSemaine(3);
  EXPECT_TRUE(d.EstVide());

  // Each end is clipped on its own before the two are compared: 50..60 becomes 50..52, while
  // 53..100 becomes 53..52 and so is empty. The extreme int32_t bounds check that clipping comes
  // before any arithmetic on them.
  const struct {
    int32_t Debut, Fin;
    TypeDomaine Attendu;
  } intervalles[] = {
      {5, 4, cDomaineVide},       {50, 60, Semaines({50, -52})}, {-5, 2, Semaines({1, 2})},
      {52, 52, Semaines({52})},   {0, 0, cDomaineVide},          {53, 100, cDomaineVide},
      {-2147483647 - 1, 2147483647, cDomaineComplet},
  };
  for (const auto& i : intervalles) {
    TypeDomaine x;
    x.AjouterIntervalle(i.Debut, i.Fin);
    EXPECT_EQ(x.Valeur(), i.Attendu.Valeur()) << i.Debut << ".." << i.Fin;
  }
}

TEST(Domaine, CompteEtBornes) {
  EXPECT_EQ(cDomaineVide.NombreSemaines(), 0);
  EXPECT_EQ(cDomaineVide.PremiereSemaine(), 0u);
  EXPECT_EQ(cDomaineVide.DerniereSemaine(), 0u);
  EXPECT_EQ(cDomaineComplet.NombreSemaines(), 52);
  EXPECT_EQ(cDomaineComplet.PremiereSemaine(), 1u);
  EXPECT_EQ(cDomaineComplet.DerniereSemaine(), 52u);
  EXPECT_EQ(NombreSemainesDuDomaine(Semaines({31, 32, 33})), 3) << "weeks on both 32-bit halves";
  // Both weeks lie above bit 31, so the search for the lowest must go past an empty lower half;
  // the next line is the mirror case, with an empty upper half.
  EXPECT_EQ(PremiereSemaineDuDomaine(Semaines({33, 40})), 33u);
  EXPECT_EQ(DerniereSemaineDuDomaine(Semaines({2, 31})), 31u);
}

TEST(Domaine, PremierIntervalleEtIntervalles) {
  const struct {
    TypeDomaine Domaine;
    uint32_t Debut, Fin;
    bool EstUnIntervalle;
  } cas[] = {
      {Semaines({3, 4, 5, 9}), 3, 5, false},
      {Semaines({3, 4, 5}), 3, 5, true},
      {cDomaineVide, 0, 0, false},
      {cDomaineComplet, 1, 52, true},
      {Semaines({52}), 52, 52, true},
  };
  for (const auto& c : cas) {
    // Every output starts with a value the case does not expect, so one left unwritten is noticed,
    // also for the empty set.
    uint32_t debut = 99, fin = 99;
    bool intervalle = !c.EstUnIntervalle;
    PremierIntervalleDuDomaine(c.Domaine, debut, fin, intervalle);
    EXPECT_EQ(debut, c.Debut) << c.Domaine.ToString().toStdString();
    EXPECT_EQ(fin, c.Fin) << c.Domaine.ToString().toStdString();
    EXPECT_EQ(intervalle, c.EstUnIntervalle) << c.Domaine.ToString().toStdString();
  }

  EXPECT_EQ(IntervallesDuDomaine(Semaines({1, 2, 7, 52})),
            (TDomaineDynArray{Semaines({1, 2}), Semaines({7}), Semaines({52})}));
  EXPECT_TRUE(IntervallesDuDomaine(cDomaineVide).empty());
  TypeDomaine impaires;
  // Weeks 1, 3, up to 51 make 26 runs of one week, the largest number possible, since two runs
  // need a free week between them.
  for (int32_t s = 1; s <= 52; s += 2) impaires.AjouterSemaine(s);
  const TDomaineDynArray runs = IntervallesDuDomaine(impaires);
  ASSERT_EQ(runs.size(), 26u);
  EXPECT_EQ(runs.back(), Semaines({51}));
}

TEST(Domaine, ComparaisonDesValeurs) {
  // As integers the highest differing week decides the order: {52} is above {2} although it comes
  // later in the year.
  const TypeDomaine un = Semaines({1}), deux = Semaines({2}), tard = Semaines({52});
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(&un, &deux), -1);
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(&tard, &deux), 1);
  // Bit 0 names no week, so the comparison must ignore it and answer 0.
  const TypeDomaine abime = DomaineBrut(un.Valeur() | 1);
  EXPECT_EQ(TComparerDomaine::ComparerDomaines(&abime, &un), 0);
  EXPECT_EQ(TStringReprDomaine().ToStringRepr(&tard), "[52]");
}

// With the binary formatter a week set is 8 bytes, little-endian, bit n =
// week n; what is read keeps to weeks 1 to 52.
TEST(Domaine, FormeBinaire) {
  test::Banc<TBinaryFormatter> banc;
  TypeDomaine d = Semaines({1, 52});
  EXPECT_EQ(TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation::mSerialise, &d, banc.formateur), 8);
  // Week 1 is bit 1 of byte 0, hence 02; week 52 is bit 4 of byte 6 (52 = 6 x 8 + 4), hence 10.
  // The last byte is FEmpty.
  EXPECT_EQ(banc.Hexa(), "02 00 00 00 00 00 10 00");
  banc.Relire();
  TypeDomaine relu;
  EXPECT_EQ(TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation::mDeserialise, &relu, banc.formateur), 8);
  EXPECT_EQ(relu.Valeur(), d.Valeur());

  // All 64 bits set: the read succeeds with its 8 bytes, and the mask is applied to what is
  // stored.
  banc.ChargerHexa("FF FF FF FF FF FF FF FF");
  EXPECT_EQ(TSerializerDomaine::SerialiserDomaine(TypeModeSerialisation::mDeserialise, &relu, banc.formateur), 8);
  EXPECT_EQ(relu.Valeur(), TypeDomaine::cMasque);
  EXPECT_EQ(relu.FEmpty(), 0);
  EXPECT_TRUE(relu.FSemaines().Contient(52));
  EXPECT_FALSE(relu.FSemaines().Contient(53));
  EXPECT_EQ(TypeDomaine(Semaines({1, 52}).FSemaines()), Semaines({1, 52}));
}

// Generic code (rows, parameters, dumps) finds how a week set compares,
// writes and shows itself in its description.
TEST(Domaine, DescriptionDuType) {
  const TTypeInfo* type = TypeInfo<TypeDomaine>();
  EXPECT_EQ(type->Taille, sizeof(TypeDomaine));
  ASSERT_EQ(type->Champs.size(), 1u);
  EXPECT_EQ(type->Champs[0].Offset, 0u);
  EXPECT_EQ(type->Champs[0].Type->Taille, 8u);
  EXPECT_EQ(GetComparateurParDefaut(type, 8), &TComparerDomaine::ComparerDomaines);
  EXPECT_EQ(GetSerialiseurParDefaut(type, 8), &TSerializerDomaine::SerialiserDomaine);
  const TypeDomaine d = Semaines({2, -4});
  // Asserted, not just expected, because the next line calls through the pointer.
  ASSERT_TRUE(GetStringReprParDefaut(type, 8));
  EXPECT_EQ(GetStringReprParDefaut(type, 8)->ToStringRepr(&d), "[2..4]");

  const TTypeInfo* tableau = TypeInfo<TypeFixedArrayOfValeurHebdomadaire>();
  EXPECT_EQ(tableau->Taille, 52 * sizeof(int32_t));
  ASSERT_EQ(tableau->Champs.size(), 1u);
  EXPECT_EQ(tableau->Champs[0].Type->NombreElements, 52);
}

TEST(Domaine, ValeursHebdomadaires) {
  TypeFixedArrayOfValeurHebdomadaire t;
  // Weeks 2, 3, 4 and 52 get 7 and the others 0; week 3 then becomes -1, which gives values below,
  // at and above zero.
  t.Remplir(7, Semaines({2, -4, 52}));
  EXPECT_EQ(t.GetValeur(1), 0);
  EXPECT_EQ(t.GetValeur(3), 7);
  EXPECT_EQ(t.GetValeur(52), 7);
  t.SetValeur(3, -1);
  EXPECT_EQ(t.DomaineValeursPositives(cDomaineComplet), Semaines({2, 4, 52}));
  EXPECT_EQ(t.DomaineValeursPositives(Semaines({1, -4})), Semaines({2, 4}));
  // The threshold is strict and may be negative: weeks 1 and 5 hold 0 and week 3 holds -1, all
  // above -2.
  EXPECT_EQ(TMethodesIntegerParSemaine::DomaineDepassantSeuil(t.FValeurs, -2, Semaines({1, 3, 5})),
            Semaines({1, 3, 5}));
  EXPECT_EQ(TMethodesIntegerParSemaine::DomaineDepassantSeuil(t.FValeurs, 6, cDomaineComplet), Semaines({2, 4, 52}));
  EXPECT_THROW(t.GetValeur(0), ERangeError);
  EXPECT_THROW(t.SetValeur(53, 1), ERangeError);
  TypeFixedArrayOfValeurHebdomadaire copie;
  copie.Copier(t);
  // Emptying the source after the copy shows that the copy has its own values.
  t.Vider();
  EXPECT_EQ(copie.GetValeur(52), 7);
  EXPECT_EQ(t.DomaineValeursPositives(cDomaineComplet), cDomaineVide);
}

}  // namespace
}  // namespace ks
