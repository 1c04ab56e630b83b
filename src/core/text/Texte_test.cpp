#include <gtest/gtest.h>

#include <random>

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

TEST(PageCodeAnsi, Windows1252DansLesDeuxSens) {
  const QString texte = QStringLiteral("Été € œ");
  const QByteArray ansi = ChaineEnAnsi(texte);
  EXPECT_EQ(ansi.toHex(' ').toUpper(), "C9 74 E9 20 80 20 9C");
  EXPECT_EQ(AnsiEnChaine(ansi), texte);
  EXPECT_EQ(ChaineEnAnsi(QStringLiteral("日本")), "??") << "characters outside the page become '?'";
  EXPECT_TRUE(AnsiEnChaine(QByteArray()).isEmpty());
}

}  // namespace
}  // namespace ks
