#include "core/serialisation/ChainesCourtes.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

TEST(ChaineCourte, AffectationCoupeEtRemplitDeZeros) {
  static_assert(sizeof(TypeChaineCourte60) == 2 + 2 * 60);
  static_assert(std::is_trivially_copyable_v<TypeChaineCourte60> && std::is_standard_layout_v<TypeChaineCourte60>);
  const QString soixanteDix(70, QLatin1Char('x'));
  TypeChaineCourte60 longue = soixanteDix;
  EXPECT_EQ(longue.FLongueur, 60);
  EXPECT_EQ(QString(longue), soixanteDix.left(60));

  TypeChaineCourte5 cinq = "abcde";
  cinq = "xy";
  EXPECT_EQ(cinq.FLongueur, 2);
  EXPECT_EQ(QString(cinq), "xy");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(cinq.FCaracteres[i], u'\0') << i;
}

TEST(ChaineCourte, UneLongueurStockeeTropGrandeEstRefusee) {
  TypeChaineCourte60 abimee;
  abimee.FLongueur = 61;
  try {
    (void)QString(abimee);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Une chaîne courte de taille 61 ne peut être traitée en tant que TypeChaineCourte60");
  }
  TypeChaineCourte31Ansi ansi;
  ansi.FLongueur = 40;
  try {
    ChaineCourteAnsiEnChaine(ansi);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Une chaîne courte ANSI de taille 40 ne peut être traitée en tant que TypeChaineCourte31Ansi");
  }
}

TEST(ChaineCourte, ComparaisonSansCasseParSonAttribut) {
  const TTypeInfo* t = TypeInfo<TypeChaineCourte30>();
  EXPECT_EQ(t->Nom, "TypeChaineCourte30");
  TComparateur_ comparer = GetComparateurParDefaut(t, int32_t(t->Taille));
  ASSERT_TRUE(comparer);
  TypeChaineCourte30 a = "abc", b = "ABC", c = "abd";
  EXPECT_EQ(comparer(&a, &b), 0);
  EXPECT_EQ(comparer(&a, &c), -1);
  // A damaged length compares within the capacity, never past it.
  TypeChaineCourte30 abimee = "abc";
  abimee.FLongueur = 60000;
  EXPECT_NO_FATAL_FAILURE(comparer(&abimee, &a));

  const TStringReprDecl* repr = GetStringReprParDefaut(t, int32_t(t->Taille));
  ASSERT_TRUE(repr);
  EXPECT_EQ(repr->ToStringRepr(&a), "abc");
  EXPECT_TRUE(repr->FromStrinRepr(&c, "nouveau"));
  EXPECT_EQ(QString(c), "nouveau");
}

struct Tampon {
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> possede = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  TBinaryFormatter* f = possede.get();
};

TEST(ChaineCourte, VoyageCommeUneChaineCompteeEtSeCoupeALaRelecture) {
  const TTypeInfo* t128 = TypeInfo<TypeChaineCourte128>();
  TSerialiseur_ serialiser = GetSerialiseurParDefaut(t128, int32_t(t128->Taille));
  ASSERT_TRUE(serialiser);
  Tampon b;
  TypeChaineCourte128 abc = "abc";
  EXPECT_EQ(serialiser(TypeModeSerialisation::mSerialise, &abc, b.f), 7);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.flux->Memory()), 7).toHex(' ').toUpper(),
            "03 00 00 00 61 62 63");

  b.flux->Clear();
  const QString troisCents(300, QLatin1Char('z'));
  b.f->EcrireString(troisCents);
  b.flux->SetPosition(0);
  TypeChaineCourte200 deuxCents;
  const TTypeInfo* t200 = TypeInfo<TypeChaineCourte200>();
  EXPECT_EQ(GetSerialiseurParDefaut(t200, 0)(TypeModeSerialisation::mDeserialise, &deuxCents, b.f), 304);
  EXPECT_EQ(deuxCents.FLongueur, 200);
  EXPECT_EQ(QString(deuxCents), troisCents.left(200));
}

TEST(ChaineCourteAnsi, ConversionsEtSerialisationBorneesParLaCapacite) {
  TypeChaineCourte31Ansi s;
  ChaineEnChaineCourteAnsi(s, QStringLiteral("Élève"));
  EXPECT_EQ(s.FLongueur, 5);
  EXPECT_EQ(uint8_t(s.FCaracteres[0]), 0xC9);
  EXPECT_EQ(ChaineCourteAnsiEnChaine(s), QStringLiteral("Élève"));
  ChaineAnsiEnChaineCourteAnsi(s, QByteArray(40, 'a'));
  EXPECT_EQ(s.FLongueur, 31);

  const TTypeInfo* t = TypeInfo<TypeChaineCourte31Ansi>();
  EXPECT_EQ(t->Kind, TTypeKind::tkString);
  EXPECT_EQ(t->Taille, 32u);
  Tampon b;
  b.f->EcrireString(QString(100, QLatin1Char('q')));
  b.flux->SetPosition(0);
  TypeChaineCourte31Ansi lue;
  GetSerialiseurParDefaut(t, 32)(TypeModeSerialisation::mDeserialise, &lue, b.f);
  EXPECT_EQ(lue.FLongueur, 31) << "cut at the type's own capacity";

  TypeChaineCourte31Ansi a, c;
  ChaineEnChaineCourteAnsi(a, "abc");
  ChaineEnChaineCourteAnsi(c, "ABC");
  EXPECT_EQ(GetComparateurParDefaut(t, 32)(&a, &c), 0);
}

}  // namespace
}  // namespace ks
