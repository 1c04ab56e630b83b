/*
 * Checks the cipher at three levels: the raw scrambling, the padded blocks made from bytes or
 * strings, and the password and login records that hold such a block beside a comparison mode.
 * Values go from clear text to a block, or on to hexadecimal text, and back. Outputs are often
 * given a leftover value beforehand, so that a refusal has to be seen emptying them. The record
 * tests also read an older fixed-size form, produced by helpers of the test library.
 */
#include "network/transport/ChiffrementQuarn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/objects/Exception.h"
#include "network/testing/TransportEssai.h"

namespace ks {
namespace {

// A block takes 4 bytes plus the clear text padded to a multiple of 16, with at least one byte of
// padding: 15 bytes give 4 + 16 = 20, while 16 already need a second group, 4 + 32 = 36.
TEST(ChiffrementQuarn, TaillesDesBlocsEtAllerRetour) {
  struct Cas {
    int Longueur;
    int TailleBloc;
  } const cas[] = {{0, 20}, {1, 20}, {15, 20}, {16, 36}, {17, 36}, {31, 36}, {32, 52}, {100, 116}};
  for (const Cas& c : cas) {
    QByteArray clair(c.Longueur, 'p');
    for (int i = 0; i < c.Longueur; ++i) clair[i] = char(i * 13);
    QByteArray bloc;
    ChiffrerOctets(clair, bloc);
    ASSERT_EQ(bloc.size(), c.TailleBloc) << c.Longueur;
    // Shorter texts are left out: an empty one is contained in any block, and one byte can turn up
    // by chance.
    if (c.Longueur >= 8) {
      EXPECT_FALSE(bloc.contains(clair.left(8)));  // scrambled
    }
    // Starts non-empty so that the zero-length case proves the old content is replaced.
    QByteArray relu("x");
    ASSERT_TRUE(TryDechiffrerOctets(bloc, relu)) << c.Longueur;
    EXPECT_EQ(relu, clair);
  }
  QByteArray bloc;
  ChiffrerChaine(QStringLiteral("mot de passe été"), bloc);
  EXPECT_EQ(DechiffrerChaine(bloc), QStringLiteral("mot de passe été"));
}

TEST(ChiffrementQuarn, BlocsRefuses) {
  QByteArray bon;
  ChiffrerChaine(QStringLiteral("secret"), bon);
  QByteArray remplissageFaux = bon;
  remplissageFaux[remplissageFaux.size() - 2] = char(remplissageFaux[remplissageFaux.size() - 2] ^ 1);
  QByteArray dernierFaux = bon;
  dernierFaux[dernierFaux.size() - 1] = char(dernierFaux[dernierFaux.size() - 1] ^ 0x40);
  // In order: nothing, 4 bytes with no group after them, two blocks whose 16-byte group stops at
  // 15, one byte too many, then two blocks of the right length with one byte changed near the end.
  const QByteArray refuses[] = {QByteArray(), QByteArray(4, 'a'), QByteArray(4 + 15, 'a'), bon.left(19),
                                bon + 'x', remplissageFaux, dernierFaux};
  for (const QByteArray& bloc : refuses) {
    QByteArray octets("reste");
    EXPECT_FALSE(TryDechiffrerOctets(bloc, octets)) << bloc.toHex().constData();
    EXPECT_TRUE(octets.isEmpty());
    QString texte = "reste";
    EXPECT_FALSE(TryDechiffrerChaine(bloc, texte));
    EXPECT_TRUE(texte.isEmpty());
    try {
      // The Try forms answer false; this one must raise, with a fixed message. ADD_FAILURE is
      // reached only when nothing was raised.
      DechiffrerChaine(bloc);
      ADD_FAILURE();
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Erreur de déchiffrement.");  // the clear text never in a message
    }
  }
}

TEST(ChiffrementQuarn, BrouillerEstSonPropreInverseEtRefuseLesTaillesImpaires) {
  const QByteArray clef("\x01\x02\x03\x04", 4);
  const QByteArray source("0123456789abcdef");
  QByteArray brouille(16, '\0');
  Brouiller(source.constData(), brouille.data(), 16, 4, clef.constData());
  EXPECT_NE(brouille, source);
  // Starts as a copy of the first result, so a call that wrote nothing would fail the comparison.
  // The two keys differ in their last byte only.
  QByteArray autreClef = brouille;
  Brouiller(source.constData(), autreClef.data(), 16, 4, "\x01\x02\x03\x05");
  EXPECT_NE(autreClef, brouille);
  QByteArray retour(16, '\0');
  Brouiller(brouille.constData(), retour.data(), 16, 4, clef.constData());
  EXPECT_EQ(retour, source);
  try {
    // An odd size raises ERangeError; it is not cut down to 14.
    Brouiller(source.constData(), retour.data(), 15, 4, clef.constData());
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), "La mémoire tampon de chiffrement doit être de taille paire");
  }
}

TEST(ChiffrementQuarn, GrainesEtPermutations) {
  std::set<uint32_t> graines;
  for (int i = 0; i < 64; ++i) graines.insert(NouvelleGraine());
  // Up to three repeats among the 64 draws are tolerated, since random values may coincide.
  EXPECT_GT(graines.size(), 60u);
  std::vector<int32_t> permutation;
  PermutationAleatoire(50, permutation);
  // Once sorted, a permutation of 50 must read 0 to 49, so a repeated or missing index shows as a
  // mismatch.
  std::vector<int32_t> triee = permutation;
  std::sort(triee.begin(), triee.end());
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(triee[std::size_t(i)], i);
  // The vector still holds the 50 earlier indices: a count of zero must empty it.
  PermutationAleatoire(0, permutation);
  EXPECT_TRUE(permutation.empty());
}

TEST(MotDePasseChiffre, DeuxChiffrementsDifferentsMemeValeur) {
  TypeMotDePasseChiffre a;
  TypeMotDePasseChiffre b;
  a.SetValeurEnClair(QStringLiteral("  Secret\t"));
  b.SetValeurEnClair(QStringLiteral("Secret"));
  // Both values are "Secret" once trimmed, yet their bytes differ: equality has to be asked of
  // MemeValeurQue, not of FValeurChiffree.
  EXPECT_NE(a.FValeurChiffree, b.FValeurChiffree);
  EXPECT_EQ(a.FModeComparaison, 0u);
  EXPECT_TRUE(a.MemeValeurQue(b));
  EXPECT_EQ(a.GetValeurEnClair(), "Secret");
  EXPECT_TRUE(a.EgalAValeurEnClair(" Secret "));
  EXPECT_FALSE(a.EgalAValeurEnClair("secret"));  // exact
  TypeMotDePasseChiffre c;
  c.SetValeurEnClair("secret");
  EXPECT_FALSE(a.MemeValeurQue(c));
  c.FModeComparaison = ModeComparaisonSansCasse;  // the union of both modes decides
  EXPECT_TRUE(a.MemeValeurQue(c));
  EXPECT_TRUE(c.MemeValeurQue(a));
  TypeMotDePasseChiffre jamais;
  EXPECT_EQ(jamais.GetValeurEnClair(), "");
  EXPECT_TRUE(jamais.MemeValeurQue(TypeMotDePasseChiffre{}));
}

TEST(MotDePasseChiffre, FormeTexte) {
  TypeMotDePasseChiffre valeur;
  valeur.SetValeurEnClair("abc");
  // The mode ends the text as 8 digits, low byte first: 0x01020003 is written 03 00 02 01. The 40
  // digits before it are the 20-byte block.
  valeur.FModeComparaison = 0x01020003;
  const QString texte = valeur.EnChaineHexa();
  ASSERT_EQ(texte.size(), 2 * 20 + 8);
  EXPECT_TRUE(texte.endsWith("03000201"));
  EXPECT_EQ(texte, texte.toUpper());
  TypeMotDePasseChiffre relue;
  relue.DepuisChaineHexa(texte);
  EXPECT_EQ(relue, valeur);
  relue.DepuisChaineHexa("00000000");  // a value never set
  EXPECT_EQ(relue, TypeMotDePasseChiffre{});

  // Digits must be upper case and leave a block of valid length ahead of the 8 of the mode:
  // texte.mid(2) drops one byte, so 19 remain where 20 are needed.
  const QString refuses[] = {"", "0000000", texte.toLower(), texte.left(texte.size() - 1), texte.mid(2),
                             texte.left(10) + "G" + texte.mid(11), QString(2 * 19 + 8, '0')};
  for (const QString& t : refuses) {
    TypeMotDePasseChiffre cible = valeur;
    try {
      cible.DepuisChaineHexa(t);
      ADD_FAILURE() << t.toStdString();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Valeur héxadécimale incorrecte");
    }
    EXPECT_EQ(cible, TypeMotDePasseChiffre{}) << t.toStdString();  // a refused value leaves it empty
  }
}

TEST(MotDePasseChiffre, FormeAncienne) {
  const QByteArray v1 = test::ChiffrerChaineV1(QStringLiteral("MotDePasse"), 12);
  ASSERT_EQ(v1.size(), TailleMotDePasseV1);
  QString texte;
  ASSERT_TRUE(DechiffrerChaineV1(v1.constData(), int32_t(v1.size()), texte));
  EXPECT_EQ(texte, "MotDePasse");
  // 32 characters fill the login form completely, 4 + 2 * 32 = 68 bytes, with no room for a
  // terminator. The password form holds 12, hence 28 bytes.
  const QByteArray login = test::ChiffrerChaineV1(QStringLiteral("un.identifiant.de.trente.deux.ca"), 32);
  ASSERT_TRUE(DechiffrerChaineV1(login.constData(), int32_t(login.size()), texte));
  EXPECT_EQ(texte, "un.identifiant.de.trente.deux.ca");

  TypeMotDePasseChiffre ancien;
  // The 12 characters include the two outer spaces, which the conversion trims.
  ASSERT_TRUE(ancien.DepuisFormeV1(test::ChiffrerChaineV1(QStringLiteral(" MotDePasse "), 12)));
  EXPECT_EQ(ancien.FModeComparaison, ModeComparaisonSansCasse);
  EXPECT_EQ(ancien.GetValeurEnClair(), "MotDePasse");
  TypeMotDePasseChiffre autreCasse;
  autreCasse.SetValeurEnClair("motdepasse");
  EXPECT_TRUE(ancien.MemeValeurQue(autreCasse));
  EXPECT_TRUE(ancien.EgalAValeurEnClair("MOTDEPASSE"));

  // 68 is the size of the login form, which a password does not accept. A refusal also erases the
  // value set before.
  for (const int taille : {0, 4, 27, 29, 68}) {
    TypeMotDePasseChiffre cible;
    cible.SetValeurEnClair("avant");
    EXPECT_FALSE(cible.DepuisFormeV1(QByteArray(taille, '\x11'))) << taille;
    EXPECT_EQ(cible, TypeMotDePasseChiffre{});
  }
  for (const int taille : {0, 4, 5, 27, 29, 67, 69}) {
    QString t = "reste";
    EXPECT_FALSE(DechiffrerChaineV1(QByteArray(taille, '\x11').constData(), taille, t)) << taille;
    EXPECT_TRUE(t.isEmpty());
  }
  char destination[8];
  EXPECT_FALSE(DechiffrerTamponV1(v1.constData(), int32_t(v1.size()), destination, 8));
}

TEST(MotDePasseChiffre, ValeurNormalisee) {
  struct Cas {
    uint32_t Mode;
    const char* Attendu;
  } const cas[] = {{0, "Élève Œuvre"}, {1, "élève œuvre"}, {3, "eleve oeuvre"}, {2, "Élève Œuvre"}};
  // Bit 1 folds case. Bit 2 drops accents and splits ligatures, but only together with bit 1: mode
  // 2 alone leaves the text as it is.
  for (const Cas& c : cas) {
    TypeMotDePasseChiffre valeur;
    valeur.SetValeurEnClair(QStringLiteral("Élève Œuvre"));
    valeur.FModeComparaison = c.Mode;
    EXPECT_EQ(valeur.GetValeurNormalisee(), QString::fromUtf8(c.Attendu)) << c.Mode;
  }
}


// A login's own operations: its text form (mode 1 written 01000000), its
// comparison under the union of both modes, its normalised text, and the
// older 68-byte form converted with mode 1.
TEST(LoginChiffre, FormeTexteComparaisonEtFormeAncienne) {
  TypeLoginChiffre login;
  login.SetValeurEnClair(QStringLiteral(" Hélène.Durand "));
  const QString texte = login.EnChaineHexa();
  EXPECT_TRUE(texte.endsWith("01000000"));
  EXPECT_EQ(texte, texte.toUpper());
  TypeLoginChiffre relu;
  relu.DepuisChaineHexa(texte);
  EXPECT_EQ(relu, login);
  EXPECT_EQ(relu.GetValeurEnClair(), QStringLiteral("Hélène.Durand"));
  TypeLoginChiffre refuse = login;
  EXPECT_THROW(refuse.DepuisChaineHexa(texte.mid(2)), EConvertError);
  EXPECT_EQ(refuse, TypeLoginChiffre{});

  // The login has mode 1, so the mode applied is 1 | ModeAutre: "helene.durand" under 2 is
  // compared with 3 and matches, while "Helene.Durand" under 1 stays at 1, where accents count.
  const struct {
    const char* Autre;
    uint32_t ModeAutre;
    bool Egal;
  } cas[] = {
      {"Hélène.Durand", 0, true}, {"HÉLÈNE.DURAND", 0, true}, {"Helene.Durand", 1, false},
      {"Helene.Durand", 3, true}, {"helene.durand", 2, true}, {"Hélène.Dupond", 3, false},
  };
  for (const auto& c : cas) {
    TypeLoginChiffre autre;
    autre.SetValeurEnClair(QString::fromUtf8(c.Autre));
    autre.FModeComparaison = c.ModeAutre;
    EXPECT_EQ(login.MemeValeurQue(autre), c.Egal) << c.Autre << " " << c.ModeAutre;
    EXPECT_EQ(autre.Comparer(login) == 0, c.Egal) << c.Autre;
  }
  TypeLoginChiffre exact;
  exact.SetValeurEnClair(QStringLiteral("HÉLÈNE.DURAND"));
  // The mode passed here replaces those of both records, so the login's mode 1 no longer hides the
  // difference in case.
  EXPECT_NE(exact.ComparerSelonMode(login, ModeComparaisonExact), 0);
  login.FModeComparaison = 3;
  EXPECT_EQ(login.GetValeurNormalisee(), QStringLiteral("helene.durand"));

  TypeLoginChiffre ancien;
  ASSERT_TRUE(ancien.DepuisFormeV1(test::ChiffrerChaineV1(QStringLiteral(" JDupont "), 32)));
  EXPECT_EQ(ancien.FModeComparaison, ModeComparaisonSansCasse);
  EXPECT_EQ(ancien.GetValeurEnClair(), QStringLiteral("JDupont"));
  for (const int taille : {0, 28, 67, 69}) {
    TypeLoginChiffre cible = ancien;
    EXPECT_FALSE(cible.DepuisFormeV1(QByteArray(taille, '\x11'))) << taille;
    EXPECT_EQ(cible, TypeLoginChiffre{});
  }
}

}  // namespace
}  // namespace ks
