#include "core/serialisation/ValeursChiffrees.h"

#include <gtest/gtest.h>

#include "core/serialisation/InfosChamps.h"
#include "core/testing/ChiffreurValeursEssai.h"

namespace ks {
namespace {

// A login is trimmed, enciphered through the installed cipher and read
// back; a password too, its mode exact. Without a cipher nothing enciphers
// and nothing deciphers, and the messages never carry a clear text.
TEST(ValeursChiffrees, ChiffrementParLeChiffreurInstalle) {
  {
    test::TChiffreurValeursEssai chiffreur;
    TypeLoginChiffre login;
    login.SetValeurEnClair(QStringLiteral("  Jérôme.Durand \t"));
    EXPECT_EQ(login.FValeurChiffree, test::TChiffreurValeursEssai::Bloc(QStringLiteral("Jérôme.Durand")));
    EXPECT_EQ(login.FModeComparaison, ModeComparaisonSansCasse);
    EXPECT_EQ(login.GetValeurEnClair(), QStringLiteral("Jérôme.Durand"));
    EXPECT_EQ(TypeLoginChiffre{}.GetValeurEnClair(), QString());

    TypeMotDePasseChiffre mdp;
    mdp.SetValeurEnClair(QStringLiteral(" Secret1 "));
    EXPECT_EQ(mdp.FModeComparaison, ModeComparaisonExact);
    EXPECT_TRUE(mdp.EgalAValeurEnClair(QStringLiteral("Secret1")));
    EXPECT_FALSE(mdp.EgalAValeurEnClair(QStringLiteral("secret1")));

    TypeLoginChiffre abime;
    abime.FValeurChiffree = QByteArray("\x01Secret2", 8);
    try {
      abime.GetValeurEnClair();
      ADD_FAILURE() << "a damaged block deciphered";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Erreur de déchiffrement."));
    }
  }
  if (ChiffreurValeurs()) GTEST_SKIP() << "a cipher is installed for the whole program";
  TypeLoginChiffre login;
  try {
    login.SetValeurEnClair(QStringLiteral("Secret3"));
    ADD_FAILURE() << "enciphered without a cipher";
  } catch (const Exception& e) {
    EXPECT_FALSE(e.Message().contains(QStringLiteral("Secret3")));
  }
  QString clair = QStringLiteral("reste");
  EXPECT_FALSE(TryDechiffrerValeur(test::TChiffreurValeursEssai::Bloc(QStringLiteral("x")), clair));
  EXPECT_TRUE(clair.isEmpty());
}

// The records describe their stored fields only (the comparer's key is not
// part of the value): blocks as byte arrays in blob order, the digest as 16
// bytes.
TEST(ValeursChiffrees, Descriptions) {
  const TTypeInfo* login = TypeInfo<TypeLoginChiffre>();
  ASSERT_EQ(login->Champs.size(), 2u);
  EXPECT_EQ(login->Champs[0].Nom, QStringLiteral("FValeurChiffree"));
  EXPECT_EQ(login->Champs[1].Offset, offsetof(TypeLoginChiffre, FModeComparaison));
  EXPECT_EQ(TypeInfo<TypeMotDePasseChiffre>()->Champs.size(), 2u);
  const TTypeInfo* empreinte = TypeInfo<TypeEmpreinteMD5>();
  ASSERT_EQ(empreinte->Champs.size(), 1u);
  EXPECT_EQ(empreinte->Taille, 16u);
  EXPECT_EQ(empreinte->Champs[0].Type->Taille, 16u);

  TComparateur_ comparer = GetComparateurParDefaut(TypeInfo<QByteArray>(), int32_t(sizeof(QByteArray)));
  ASSERT_NE(comparer, nullptr);
  struct TCasOctetsQt {
    QByteArray A, B;
    int32_t Attendu;
  };
  const TCasOctetsQt cas[] = {{"", "", 0},         {"ab", "ab", 0},  {"b", "ab", -1},
                              {"ab", "b", 1},      {"\x7F", "\x80", -1}, {"abc", "abd", -1}};
  for (const TCasOctetsQt& c : cas) EXPECT_EQ(comparer(&c.A, &c.B), c.Attendu) << c.A.toHex().constData();

}

}  // namespace
}  // namespace ks
