/*
 * Draws random texts through TCustomCodage::GetRandomString and checks what must hold whatever the
 * draw. The arguments are the length, whether repetition is forbidden, the possible classes, the
 * obligatory classes and, in some calls, a limit for each class. Since a random text can't be
 * compared with a fixed one, the helpers test membership in an alphabet or sort the characters
 * before comparing. Several tests repeat the draw hundreds of times so that an occasional bad text
 * shows up. The last one covers requests that must throw.
 */
#include "core/text/ChainesAleatoires.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <map>

#include "core/objects/Exception.h"

namespace ks {
namespace {

using enum TypePwdChar;

// The expected alphabets, 8 digits, 23 letters in each case and 10 signs. The lengths 8, 9 and 41
// used below depend on these sizes, so a change here has to be carried over to those tests.
const QString Chiffres = "23456789";
const QString Minuscules = "abcdefghjkmnpqrstuvwxyz";
const QString Majuscules = "ABCDEFGHJKMNPQRSTUVWXYZ";
const QString Speciaux = "&$*%!?#@+=";

// True for an empty text, as std::all_of is, so the callers check the length as well.
bool Dans(const QString& ATexte, const QString& AAlphabet) {
  return std::all_of(ATexte.begin(), ATexte.end(), [&](QChar c) { return AAlphabet.contains(c); });
}
bool Contient(const QString& ATexte, const QString& AAlphabet) {
  return std::any_of(ATexte.begin(), ATexte.end(), [&](QChar c) { return AAlphabet.contains(c); });
}
// Takes its argument by value and sorts that copy. Two texts come out equal when they hold the
// same characters the same number of times.
QString Trie(QString ATexte) {
  std::sort(ATexte.begin(), ATexte.end());
  return ATexte;
}

// A length of zero or less is answered before the classes matter: with no class at all, 0 gives an
// empty text while 1 is refused in the last test. Obligatory classes don't force any character in
// either.
TEST(ChainesAleatoires, UneLongueurNulleOuNegativeDonneUnTexteVide) {
  EXPECT_EQ(TCustomCodage::GetRandomString(0, true, {tcNum, tcMin, tcMaj}, {}), "");
  EXPECT_EQ(TCustomCodage::GetRandomString(0, false, {}, {}), "");
  EXPECT_EQ(TCustomCodage::GetRandomString(0, false, {tcMin}, {tcNum, tcSpe}), "");
  EXPECT_EQ(TCustomCodage::GetRandomString(-3, false, {tcMin}, {}), "");
}

// Each class alone, drawn with repetition: only its characters, and every one
// of them, each about as often as the others.
TEST(ChainesAleatoires, ChaqueClasseDonneTousSesCaracteresEtRienDAutre) {
  const struct {
    TypePwdChar Classe;
    QString Caracteres;
  } cas[] = {
      {tcNum, Chiffres}, {tcLet, Minuscules + Majuscules}, {tcMin, Minuscules}, {tcMaj, Majuscules}, {tcSpe, Speciaux},
  };
  for (const auto& c : cas) {
    // The length grows with the alphabet so that the expected count stays 100 for each character:
    // 800 characters for the 8 digits, 4600 for the 46 letters of tcLet.
    const int32_t parCaractere = 100;
    const QString texte = TCustomCodage::GetRandomString(int32_t(c.Caracteres.size()) * parCaractere, false,
                                                         {c.Classe}, {});
    ASSERT_EQ(texte.size(), c.Caracteres.size() * parCaractere);
    EXPECT_TRUE(Dans(texte, c.Caracteres)) << texte.toStdString();
    for (QChar caractere : c.Caracteres) {
      // Binomial(n, 1/k) around 100: outside [40, 180] has odds below 1e-10.
      const auto n = texte.count(caractere);
      EXPECT_GE(n, 40) << int(c.Classe) << " " << QString(caractere).toStdString();
      EXPECT_LE(n, 180) << int(c.Classe) << " " << QString(caractere).toStdString();
    }
  }
}

// The pool has 54 characters (8 + 23 + 23). A set drops duplicates, so a set of size 8 proves that
// the eight characters differ.
TEST(ChainesAleatoires, HuitCaracteresSansRepetitionSontDistinctsEtSansSosies) {
  const QString alphabet = Chiffres + Minuscules + Majuscules;
  for (int i = 0; i < 500; ++i) {
    const QString texte = TCustomCodage::GetRandomString(8, true, {tcNum, tcMin, tcMaj}, {});
    ASSERT_EQ(texte.size(), 8);
    EXPECT_TRUE(Dans(texte, alphabet)) << texte.toStdString();
    EXPECT_FALSE(Contient(texte, "01iloILO")) << texte.toStdString();
    EXPECT_EQ(QSet<QChar>(texte.begin(), texte.end()).size(), 8) << texte.toStdString();
  }
}

// Asking for as many characters as the pool holds, without repetition, leaves one possible
// content: each character once. The order stays random, hence the sort on both sides. 41 is 8
// digits + 10 signs + 23 capitals.
TEST(ChainesAleatoires, SansRepetitionUnPoolEntierEstUnePermutation) {
  EXPECT_EQ(Trie(TCustomCodage::GetRandomString(8, true, {tcNum}, {})), Trie(Chiffres));
  EXPECT_EQ(Trie(TCustomCodage::GetRandomString(41, true, {tcNum, tcSpe, tcMaj}, {})),
            Trie(Chiffres + Speciaux + Majuscules));
  // The same with the class obligatory and nothing else possible.
  EXPECT_EQ(Trie(TCustomCodage::GetRandomString(8, true, {}, {tcNum})), Trie(Chiffres));
}

// With 54 characters and 20 places, two equal uniform draws have odds of about 1 in 10^34, so
// equality would mean that the generator restarts from the same state.
TEST(ChainesAleatoires, DeuxTiragesDifferent) {
  const QString premier = TCustomCodage::GetRandomString(20, false, {tcNum, tcMin, tcMaj}, {});
  const QString second = TCustomCodage::GetRandomString(20, false, {tcNum, tcMin, tcMaj}, {});
  EXPECT_NE(premier, second);
}

// Two obligatory classes fill both places, which leaves no room for tcMin. The order is checked
// too: the digit comes first, the sign second.
TEST(ChainesAleatoires, DeuxObligatoiresPourDeuxCaracteresDonnentUnChiffrePuisUnSpecial) {
  for (int i = 0; i < 200; ++i) {
    const QString texte = TCustomCodage::GetRandomString(2, false, {tcMin}, {tcNum, tcSpe});
    ASSERT_EQ(texte.size(), 2);
    EXPECT_TRUE(Chiffres.contains(texte[0])) << texte.toStdString();
    EXPECT_TRUE(Speciaux.contains(texte[1])) << texte.toStdString();
  }
}

TEST(ChainesAleatoires, ChaqueClasseObligatoireEstPresente) {
  const QString alphabet = Chiffres + Minuscules + Majuscules + Speciaux;
  std::map<QChar, int> vus;
  for (int i = 0; i < 1000; ++i) {
    // Even turns forbid repetition and odd turns allow it. Three of the six places go to the
    // obligatory classes, so the other three can take a character of the possible class.
    const QString texte = TCustomCodage::GetRandomString(6, i % 2 == 0, {tcMin}, {tcNum, tcMaj, tcSpe});
    ASSERT_EQ(texte.size(), 6);
    EXPECT_TRUE(Dans(texte, alphabet)) << texte.toStdString();
    EXPECT_TRUE(Contient(texte, Chiffres)) << texte.toStdString();
    EXPECT_TRUE(Contient(texte, Majuscules)) << texte.toStdString();
    EXPECT_TRUE(Contient(texte, Speciaux)) << texte.toStdString();
    for (QChar c : texte) ++vus[c];
  }
  // The possible class is drawn too, not only the obligatory ones.
  EXPECT_TRUE(std::any_of(vus.begin(), vus.end(), [](const auto& v) { return Minuscules.contains(v.first); }));
}

TEST(ChainesAleatoires, LesLimitesBornentLesClassesAvecObligatoires) {
  TypeOccurences limites;
  // Just the digits are limited. The single digit is the obligatory one, and the other nine places
  // must be capitals, whose entry is left at its default value and doesn't hold them back.
  limites[tcNum] = 1;
  for (int i = 0; i < 300; ++i) {
    const QString texte = TCustomCodage::GetRandomString(10, false, {tcMaj}, {tcNum}, limites);
    ASSERT_EQ(texte.size(), 10);
    EXPECT_EQ(std::count_if(texte.begin(), texte.end(), [](QChar c) { return Chiffres.contains(c); }), 1)
        << texte.toStdString();
    EXPECT_TRUE(Dans(texte, Chiffres + Majuscules)) << texte.toStdString();
  }
}

TEST(ChainesAleatoires, SansObligatoiresLesLimitesNeComptentPas) {
  TypeOccurences limites;
  // A limit of 0 would leave no digit to draw if it counted. With no obligatory class it is
  // ignored, and five digits come out.
  limites[tcNum] = 0;
  const QString texte = TCustomCodage::GetRandomString(5, false, {tcNum}, {}, limites);
  EXPECT_EQ(texte.size(), 5);
  EXPECT_TRUE(Dans(texte, Chiffres)) << texte.toStdString();
}

TEST(ChainesAleatoires, UnTexteQuiNePeutAtteindreSaLongueurEstRefuse) {
  TypeOccurences unParClasse;
  for (int32_t& n : unParClasse.Elements) n = 1;
  // Each request falls short for its own reason: 9 distinct characters out of 8 digits, no class
  // at all, the same 8 digits as an obligatory class, then 3 characters from two classes limited
  // to one each, which give 2 at most.
  const struct {
    int32_t Nombre;
    bool SansRepetition;
    TypesPwdChar Possibles;
    TypesPwdChar Obligatoires;
    TypeOccurences Limites;
  } cas[] = {
      {9, true, {tcNum}, {}, {}},
      {1, false, {}, {}, {}},
      {9, true, {}, {tcNum}, {}},
      {3, false, {tcMin}, {tcNum}, unParClasse},
  };
  for (const auto& c : cas) {
    try {
      TCustomCodage::GetRandomString(c.Nombre, c.SansRepetition, c.Possibles, c.Obligatoires, c.Limites);
      ADD_FAILURE() << c.Nombre;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), "Pas assez de caractères possibles pour le texte aléatoire demandé");
    }
  }
}

}  // namespace
}  // namespace ks
