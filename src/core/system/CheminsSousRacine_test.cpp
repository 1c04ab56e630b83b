/*
 * Checks the helpers that tie stored file names to a root folder: bare names are vetted, a stored
 * relative path is joined to its root, and a full path is cut back to a relative one. Resolved
 * paths are expected with slashes and relative ones with backslashes, whichever separator came in.
 * No test creates a file on disk.
 */
#include "core/system/CheminsSousRacine.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"

namespace ks {
namespace {

TEST(CheminsSousRacine, SeulUnNomDeFichierNuEstAccepte) {
  for (const char* nom : {"lettre.doc", "Relevé d'absences.COU", ".cache", "a..b", "nom avec espaces "})
    EXPECT_TRUE(EstNomFichierSimple(QString::fromUtf8(nom))) << nom;
  // Either separator, a drive prefix or a control character is enough for a refusal. Two dots are
  // refused as the whole name, not inside one: "a..b" passes above.
  for (const QString& nom : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("..\\x"),
                             QStringLiteral("a\\b"), QStringLiteral("a/b"), QStringLiteral("C:x.doc"),
                             QStringLiteral("\\\\hote\\partage\\x"), QStringLiteral("/etc/passwd"),
                             QStringLiteral("a\nb"), QStringLiteral("a") + QChar(0) + QStringLiteral("b"),
                             QStringLiteral("a\x7F")}) {
    EXPECT_FALSE(EstNomFichierSimple(nom)) << nom.toStdString();
    EXPECT_THROW(VerifierNomFichierSimple(nom), ENomFichierRefuse) << nom.toStdString();
  }
  EXPECT_EQ(VerifierNomFichierSimple("x.doc"), "x.doc");
  try {
    VerifierNomFichierSimple("..\\..\\x");
    FAIL();
  } catch (const ENomFichierRefuse& e) {
    EXPECT_TRUE(e.Message().contains("..\\..\\x")) << e.Message().toStdString();
  }
}

TEST(CheminsSousRacine, UnCheminStockeSeResoutSousLaRacineOuEstRefuse) {
  struct Cas {
    const char* racine;
    const char* relatif;
    const char* attendu;  // nullptr: refused
  };
  const Cas cas[] = {
      {"/base/LettreType", "a.doc", "/base/LettreType/a.doc"},
      {"/base/LettreType/", "12\\sous\\a.doc", "/base/LettreType/12/sous/a.doc"},
      {"/base", "12/a.doc", "/base/12/a.doc"},
      {"/", "a", "/a"},
      {"/base", "..\\..\\etc\\passwd", nullptr},
      {"/base", "12\\..\\..\\x", nullptr},
      {"/base", "\\etc\\passwd", nullptr},
      {"/base", "/etc/passwd", nullptr},
      {"/base", "C:\\Windows\\x", nullptr},
      {"/base", "\\\\hote\\partage\\x", nullptr},
      {"/base", "a\\\\b", nullptr},
      {"/base", "a\\", nullptr},
      {"/base", ".\\a", nullptr},
      {"/base", "", nullptr},
      {"", "a.doc", nullptr},
  };
  for (const Cas& c : cas) {
    // The output starts with a marker text, so the last check proves that a refusal empties it
    // instead of leaving the previous value.
    QString chemin = QStringLiteral("avant");
    EXPECT_EQ(ResoudreSousRacine(c.racine, c.relatif, chemin), c.attendu != nullptr) << c.relatif;
    EXPECT_EQ(chemin, c.attendu ? QString::fromUtf8(c.attendu) : QString()) << c.relatif;
  }
}

TEST(CheminsSousRacine, LeCheminRelatifDepuisLaRacineVerifieLePrefixe) {
  QString relatif;
  EXPECT_TRUE(CheminRelatifSousRacine("/base/Doc/12/a.doc", "/base/Doc", relatif));
  EXPECT_EQ(relatif, "12\\a.doc");
  EXPECT_TRUE(CheminRelatifSousRacine("/base/Doc/a.doc", "/base/Doc/", relatif));
  EXPECT_EQ(relatif, "a.doc");
  // "/base/Docs" begins with the characters of "/base/Doc", so comparing the texts without the
  // separator would let it through. The root itself is refused too, with or without its final
  // slash.
  for (const char* chemin : {"/base/Docs/a.doc", "/autre/a.doc", "/base/Doc/../x", "/base/Doc/", "/base/Doc"}) {
    relatif = QStringLiteral("avant");
    EXPECT_FALSE(CheminRelatifSousRacine(chemin, "/base/Doc", relatif)) << chemin;
    EXPECT_EQ(relatif, "") << chemin;
  }
}

}  // namespace
}  // namespace ks
