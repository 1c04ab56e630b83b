/*
 * Checks the naming of copies through tables of cases, then makes a real copy under a versioned
 * name in a temporary folder. The expected values for names without a folder are built from the
 * current folder, so the tests can run from anywhere.
 */
#include "database/base/NomsCopies.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstring>

#include "core/testing/FichiersTest.h"

namespace ks {
namespace {

// ANom made absolute in the current folder, as a name without a folder becomes.
QString DansDossierCourant(const QString& ANom) { return QDir::currentPath() + QLatin1Char('/') + ANom; }

// The edge cases are names with an empty part. ".profils" is all extension, so the suffix becomes
// its bare name, and "/bases/" has no name at all, so the suffix is the whole of it. The dot of
// "/Copies 1.2/" belongs to the folder and does not count.
TEST(NomsCopies, SuffixeInsereAvantLExtension) {
  const struct {
    const char* Suffixe;
    QString Nom;
    QString Attendu;
  } cas[] = {
      {"_1", "/bases/Planning.kal", "/bases/Planning_1.kal"},
      {" x ", "/bases/Planning.kal", "/bases/Planning x .kal"},
      {"_1", "/bases/Planning.v2.kal", "/bases/Planning.v2_1.kal"},
      {"_1", "/Copies 1.2/Planning", "/Copies 1.2/Planning_1"},
      {"_1", "relatif/Planning.kal", "relatif/Planning_1.kal"},
      {"_1", "/bases/.profils", "/bases/_1.profils"},
      {"_1", "/bases/", "/bases/_1"},
      {"_1", "Planning", DansDossierCourant("Planning_1")},
      {"_1", "Planning.kal", DansDossierCourant("Planning_1.kal")},
      // '\' and ':' are ordinary characters of a name here.
      {"_1", "D:\\Bases\\Planning.bak", DansDossierCourant("D:\\Bases\\Planning_1.bak")},
      {"_1", "", DansDossierCourant("_1")},
  };
  for (const auto& c : cas) {
    // The function changes its argument, so each case works on a copy and keeps the original for
    // the message.
    QString nom = c.Nom;
    NomFichierAvecSuffixe(c.Suffixe, nom);
    EXPECT_EQ(nom, c.Attendu) << '"' << c.Suffixe << "\" on " << c.Nom.toStdString();
  }
}

TEST(NomsCopies, SuffixeBlancNeChangeRien) {
  for (const char* suffixe : {"", " ", "   ", "\t\r\n ", "\x01"}) {
    // "Planning" and the empty name show that a blank suffix also prevents the expansion to a full
    // path.
    for (const QString& nom : {QString("/bases/Planning.kal"), QString("Planning"), QString()}) {
      QString resultat = nom;
      NomFichierAvecSuffixe(suffixe, resultat);
      EXPECT_EQ(resultat, nom) << "suffix of " << strlen(suffixe) << " blanks";
    }
  }
}

// The fourth number is dropped and missing ones count as 0: {5} gives "_V_5_0_0".
TEST(NomsCopies, SuffixeDeVersionSurTroisNumeros) {
  const struct {
    TypeVersion Version;
    QString Nom;
    QString Attendu;
  } cas[] = {
      {{13, 0, 2, 1}, "/bases/Planning.bak", "/bases/Planning_V_13_0_2.bak"},
      {{}, "/bases/Planning.bak", "/bases/Planning_V_0_0_0.bak"},
      {{5}, "/bases/Planning.kal", "/bases/Planning_V_5_0_0.kal"},
      {{255, 1, 2}, "/bases/Profils.profils", "/bases/Profils_V_255_1_2.profils"},
      {{13, 0, 2}, "Planning", DansDossierCourant("Planning_V_13_0_2")},
  };
  for (const auto& c : cas) {
    QString nom = c.Nom;
    NomFichierAvecVersion(c.Version, nom);
    EXPECT_EQ(nom, c.Attendu) << c.Version.EnChaine(".", 0).toStdString();
  }
}

TEST(NomsCopies, CopieSousLeNomVersionneSansEcraserPuisEnEcrasant) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString base = dossier.filePath("Planning.kal");
  test::EcrireFichier(base, "premier");
  // Starts as the base's own path, since the version is inserted in place.
  QString copie = base;
  NomFichierAvecVersion({13, 0, 2, 1}, copie);
  ASSERT_EQ(copie, dossier.filePath("Planning_V_13_0_2.kal"));

  EXPECT_TRUE(CopierFichier(base, copie, false));
  EXPECT_EQ(test::LireFichier(copie), "premier");

  // New content in the base tells apart a copy that was kept ("premier") from one that was
  // replaced ("second").
  test::EcrireFichier(base, "second");
  EXPECT_FALSE(CopierFichier(base, copie, false)) << "an existing copy is not replaced";
  EXPECT_EQ(test::LireFichier(copie), "premier");
  EXPECT_TRUE(CopierFichier(base, copie, true));
  EXPECT_EQ(test::LireFichier(copie), "second");
}

}  // namespace
}  // namespace ks
