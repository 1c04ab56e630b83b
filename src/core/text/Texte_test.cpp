#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>

#include "core/text/Collation.h"
#include "core/text/PageCodeAnsi.h"

namespace ks {
namespace {

TEST(Collation, OrdreFrancaisSansCasse) {
  struct Cas {
    const char* a;
    const char* b;
    int sansCasse;
  };
  const Cas cas[] = {
      {"abc", "ABC", 0},       {"abc", "abd", -1},        {"e", "é", -1},  {"élève", "eleve", 1},
      {"Zoé", "zoe", 1},       {"cote", "côte", -1},      {"b", "A", 1},   {"", "a", -1},
      {"œuvre", "oeuvre", 1},  {"Dupont", "du Pont", 1},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(ComparerTextes(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.sansCasse) << c.a << " / " << c.b;
  EXPECT_NE(ComparerTextes("abc", "ABC", true), 0);
}

TEST(Collation, LeRaccourciDonneLesReponsesDuCollateur) {
  // Random texts over plain characters and a few others (accents, ignorable
  // and combining characters, punctuation): both ways agree on every pair.
  const char16_t alphabet[] = u"aAbBzZ09 éÉ-'\u00AD\u0301.";
  std::mt19937 alea(11);
  auto texte = [&] {
    QString t;
    const int n = int(alea() % 6);
    for (int i = 0; i < n; ++i) t += QChar(alphabet[alea() % (std::size(alphabet) - 1)]);
    return t;
  };
  for (int i = 0; i < 20000; ++i) {
    const QString a = texte(), b = texte();
    ASSERT_EQ(ComparerTextes(a, b), ComparerTextesParCollateur(a, b)) << a.toStdString() << " / " << b.toStdString();
  }
}

TEST(Collation, LeRaccourciPasseLesCaracteresCommuns) {
  // Texts that share a prefix of any characters (the names of a table often
  // do: "Séance 12", "Séance 13") and then differ: both ways agree.
  const char16_t alphabet[] = u"aAeEéÉœß 09-'\u00AD\u0301.";
  std::mt19937 alea(23);
  auto texte = [&](int ALongueurMax) {
    QString t;
    const int n = int(alea() % unsigned(ALongueurMax + 1));
    for (int i = 0; i < n; ++i) t += QChar(alphabet[alea() % (std::size(alphabet) - 1)]);
    return t;
  };
  for (int i = 0; i < 20000; ++i) {
    const QString prefixe = texte(6);
    const QString a = prefixe + texte(3), b = prefixe + texte(3);
    ASSERT_EQ(ComparerTextes(a, b), ComparerTextesParCollateur(a, b)) << a.toStdString() << " / " << b.toStdString();
  }
  EXPECT_EQ(ComparerTextes(QStringLiteral("Séance 12"), QStringLiteral("séance 13")), -1);
  EXPECT_EQ(ComparerTextes(QStringLiteral("Élève"), QStringLiteral("Élève ")), -1);
}

// The abbreviated keys of texts, 8 and 16 bytes: a key below another is a
// text below the other, equal keys that hold the whole sort key are equal
// texts, equal texts have equal keys, and the keys made without the
// collator are its own bytes.
TEST(Collation, LesClesAbregeesOrdonnentCommeLeCollateur) {
  const char16_t alphabet[] = u"aAbBzZ09 éÉœ-'\u00AD\u0301.";
  const char16_t* const debuts[] = {u"", u"enfant ", u"ENFANT numéro ", u"abcdefghijklmnopq", u"Élève "};
  std::mt19937 alea(31);
  auto texte = [&] {
    QString t = QString::fromUtf16(debuts[alea() % std::size(debuts)]);
    for (int n = int(alea() % 7); n > 0; --n) t += QChar(alphabet[alea() % (std::size(alphabet) - 1)]);
    return t;
  };
  // Plain characters only half of the time, so that both ways of keying meet.
  auto simple = [&] {
    QString t = QString::fromUtf16(debuts[alea() % 4 == 0 ? 3 : 1]);
    for (int n = int(alea() % 20); n > 0; --n) t += QChar(u"aAzZ09 "[alea() % 7]);
    return t;
  };
  for (const int32_t taille : {8, 16}) {
    for (int i = 0; i < 20000; ++i) {
      const QString a = i % 2 ? texte() : simple();
      const QString b = i % 3 ? texte() : simple();
      uint8_t ca[16], cb[16], parCollateur[16];
      ASSERT_TRUE(CleTriTexte(a, ca, taille));
      ASSERT_TRUE(CleTriTexte(b, cb, taille));
      ASSERT_TRUE(CleTriTexteParCollateur(a, parCollateur, taille));
      ASSERT_EQ(std::memcmp(ca, parCollateur, std::size_t(taille)), 0) << a.toStdString();
      const int32_t ordre = ComparerTextesParCollateur(a, b);
      const int cles = std::memcmp(ca, cb, std::size_t(taille));
      const std::string cas = a.toStdString() + " / " + b.toStdString();
      if (cles < 0) {
        ASSERT_EQ(ordre, -1) << cas;
      }
      if (cles > 0) {
        ASSERT_EQ(ordre, 1) << cas;
      }
      if (cles == 0 && ca[taille - 1] == 0) {
        ASSERT_EQ(ordre, 0) << cas;
      }
      if (ordre == 0) {
        ASSERT_EQ(cles, 0) << cas;
      }
    }
  }
  // Case apart, the same text: the same whole key; a long shared beginning
  // fills the key, which then says nothing.
  uint8_t a[16], b[16];
  ASSERT_TRUE(CleTriTexte(QStringLiteral("Abc"), a, 16));
  ASSERT_TRUE(CleTriTexte(QStringLiteral("aBC"), b, 16));
  EXPECT_EQ(std::memcmp(a, b, 16), 0);
  EXPECT_EQ(a[15], 0);
  ASSERT_TRUE(CleTriTexte(QStringLiteral("enfant numero 123456"), a, 16));
  ASSERT_TRUE(CleTriTexte(QStringLiteral("enfant numero 123457"), b, 16));
  EXPECT_EQ(std::memcmp(a, b, 16), 0);
  EXPECT_NE(a[15], 0);
}

// The whole keys without case nor accents (the logins' comparison): a text of
// printable US-ASCII characters is keyed without the collator, texts with
// other characters through it, and both kinds order as the collator compares
// them, equal keys for equal texts. A key longer than the room given answers
// its length and writes only that room.
TEST(Collation, LesClesSansCasseNiAccentsOrdonnentCommeLeCollateur) {
  const char16_t alphabet[] = u"aAzZ09 .-_@'~!éÉœ\u0301";
  std::mt19937 alea(57);
  auto texte = [&](bool ASimple) {
    QString t;
    const std::size_t choix = ASimple ? 14 : std::size(alphabet) - 1;
    for (int n = int(alea() % 9); n > 0; --n) t += QChar(alphabet[alea() % choix]);
    return t;
  };
  auto cle = [](const QString& A) {
    uint8_t octets[64];
    const int32_t longueur = CleTriTexteVarianteDans(A, true, true, false, octets, int32_t(sizeof octets));
    EXPECT_GT(longueur, 0);
    EXPECT_LE(longueur, 64);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(octets), longueur), CleTriTexteVariante(A, true, true, false));
    return QByteArray(reinterpret_cast<const char*>(octets), longueur);
  };
  for (int i = 0; i < 20000; ++i) {
    const QString a = texte(i % 2 == 0), b = texte(i % 3 != 0);
    const QByteArray ca = cle(a), cb = cle(b);
    const int cles = std::memcmp(ca.constData(), cb.constData(), std::size_t(std::min(ca.size(), cb.size())));
    const int ordreCles = cles != 0 ? (cles < 0 ? -1 : 1) : ca.size() == cb.size() ? 0 : ca.size() < cb.size() ? -1 : 1;
    ASSERT_EQ(ordreCles, ComparerTextesVariante(a, b, true, true, false)) << a.toStdString() << " / " << b.toStdString();
  }
  EXPECT_EQ(cle(QStringLiteral("Login.Un")), cle(QStringLiteral("lógin.ün")));
  EXPECT_EQ(cle(QString()).size(), 1);
  uint8_t court[4];
  std::memset(court, 0xEE, sizeof court);
  const QString long_ = QStringLiteral("abcdefgh");
  ASSERT_EQ(CleTriTexteVarianteDans(long_, true, true, false, court, 3), 9);
  EXPECT_EQ(court[3], 0xEE) << "nothing past the room given";
  EXPECT_EQ(std::memcmp(court, cle(long_).constData(), 3), 0);
}

TEST(PageCodeAnsi, Windows1252DansLesDeuxSens) {
  const QString texte = QStringLiteral("Été € œ");
  const QByteArray ansi = ChaineEnAnsi(texte);
  EXPECT_EQ(ansi.toHex(' ').toUpper(), "C9 74 E9 20 80 20 9C");
  EXPECT_EQ(AnsiEnChaine(ansi), texte);
  EXPECT_EQ(ChaineEnAnsi(QStringLiteral("日本")), "??") << "characters outside the page become '?'";
  EXPECT_TRUE(AnsiEnChaine(QByteArray()).isEmpty());
}

TEST(PageCodeAnsi, LesPages850EtAsciiEcriventLaFormeLaPlusProche) {
  const struct {
    const char16_t* Texte;
    TypePageCode Page;
    QByteArray Octets;
  } cas[] = {
      {u"Été", TypePageCode::pcOem850, QByteArray("\x90t\x82")},
      {u"e\u0301", TypePageCode::pcOem850, QByteArray("\x82")},
      {u"œ’…", TypePageCode::pcOem850, QByteArray("oe'...")},
      {u"€ 日", TypePageCode::pcOem850, QByteArray("? ?")},
      {u"\x1A\x1C\x7F", TypePageCode::pcOem850, QByteArray("\x1A\x1C\x7F")},
      {u"Emploi du temps: été?", TypePageCode::pcUsAscii, QByteArray("Emploi du temps: ete?")},
      {u"Œuvre ß «a»", TypePageCode::pcUsAscii, QByteArray("OEuvre ss <<a>>")},
      {u"€日本\U0001F600", TypePageCode::pcUsAscii, QByteArray("????")},
      {u"", TypePageCode::pcUsAscii, QByteArray()},
  };
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf16(c.Texte);
    EXPECT_EQ(ChaineEnPageCode(texte, c.Page).toHex(' '), c.Octets.toHex(' ')) << texte.toStdString();
  }
}

TEST(PageCodeAnsi, LaPage850SeLitExactement) {
  QByteArray tous(256, Qt::Uninitialized);
  for (int i = 0; i < 256; ++i) tous[i] = char(i);
  const QString texte = PageCodeEnChaine(tous, TypePageCode::pcOem850);
  ASSERT_EQ(texte.size(), 256);
  EXPECT_EQ(texte.mid(0x80, 3), QString::fromUtf8("Çüé"));
  EXPECT_EQ(texte[0xD5], QChar(u'ı'));
  EXPECT_EQ(texte.mid(0x1A, 1) + texte.mid(0x1C, 1) + texte.mid(0x7F, 1), QString::fromUtf16(u"\x1A\x1C\x7F"));
  EXPECT_EQ(ChaineEnPageCode(texte, TypePageCode::pcOem850), tous) << "every byte comes back";

  EXPECT_EQ(PageCodeEnChaine(QByteArray("A\xE9z"), TypePageCode::pcUsAscii), QStringLiteral("A?z"));
}

}  // namespace
}  // namespace ks
