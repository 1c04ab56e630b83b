/*
 * Checks the registry branch, the session values and the window placements against hives kept in a
 * temporary folder. The base fixture starts without a branch and finalises after each test,
 * because the branch is static state that outlives a test; the derived fixture creates one for the
 * placement tests. Saved texts are written and read through a separate registry object, so the
 * stored format is checked apart from the routines that use it. A table of cases then drives
 * restoration through accepted texts, refused texts and the positioning modes.
 */
#include "core/application/RegistreApplication.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/InformationApplication.h"
#include "core/testing/SystemeTest.h"

namespace ks {

void PrintTo(const QRect& ARect, std::ostream* AFlux) {
  *AFlux << "QRect(" << ARect.x() << ", " << ARect.y() << ", " << ARect.width() << ", " << ARect.height() << ')';
}

namespace {

// Each test has its own two hives in a temporary folder, and no branch.
class RegistreApplication : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(FDossier.isValid()); }
  // Without this, a branch created by one test would still exist in the next, and the test of the
  // state before Creer would depend on the order of execution.
  void TearDown() override { TRegistreApplication::Finaliser(); }
  const QString& FichierUtilisateur() const { return FRuches.FichierUtilisateur(); }

  // Must stay declared before FRuches, whose initialiser takes its path; members are built in
  // declaration order and destroyed in reverse.
  QTemporaryDir FDossier;
  test::TRegistreTest FRuches{FDossier.path()};
  TRegistre FRegistre;
};

TEST_F(RegistreApplication, AvantLaBrancheRienNEstLuNiEcrit) {
  EXPECT_EQ(TRegistreApplication::Registre(), nullptr);
  EXPECT_EQ(TRegistreApplication::Branche(), "");
  EcrireValeurSession("Format Import SQL", "CSV");
  EXPECT_EQ(LireValeurSession("Format Import SQL"), "");
  TypeFenetre fenetre{"TFicheEssai", QRect(10, 20, 300, 200), false};
  EnregistrerPlacementFenetre(fenetre, {}, {});
  // Restoration returns before any positioning when there is no branch: centring would have moved
  // this window to (810, 440).
  EXPECT_FALSE(RestaurerPlacementFenetre(fenetre, TypeModePosition::mpCentreEcran, {}, {}, {QRect(0, 0, 1920, 1080)}));
  EXPECT_EQ(fenetre.Normal, QRect(10, 20, 300, 200));
  // The hive file's absence shows that neither the session value nor the placement was written.
  EXPECT_FALSE(QFile::exists(FichierUtilisateur()));
}

TEST_F(RegistreApplication, LaBrancheSuitLeProduitEtLaVersion) {
  TRegistreApplication::Creer({13, 0, 2, 7}, "KALOSTRENNIUM");
  EXPECT_EQ(TRegistreApplication::Branche(), "Software\\Quarn Solvane\\KALOSTRENNIUM\\13.0\\");
  // A second Creer without Finaliser in between must replace the branch, and the missing second
  // number must come out as 0.
  TRegistreApplication::Creer({5}, "KALOSTRENNIUM");
  EXPECT_EQ(TRegistreApplication::Branche(), "Software\\Quarn Solvane\\KALOSTRENNIUM\\5.0\\");
  ASSERT_NE(TRegistreApplication::Registre(), nullptr);

  EcrireValeurSession("Format Import SQL", "CSV");
  EXPECT_EQ(LireValeurSession("Format Import SQL"), "CSV");
  // The product name is spelled here in another case than at creation, so the lookup of keys must
  // ignore case.
  EXPECT_EQ(FRegistre.LireUserClef("Software\\Quarn Solvane\\Kalostrennium\\5.0\\Session", "Format Import SQL"),
            "CSV");
  EXPECT_EQ(LireValeurSession("Absente"), "");
  // The absent value must leave the error flag set, since restoration relies on that flag to tell
  // that nothing was saved.
  EXPECT_TRUE(TRegistreApplication::Registre()->WasError());
}

// --- window placement -----------------------------------------------------------

class PlacementFenetre : public RegistreApplication {
 protected:
  void SetUp() override {
    RegistreApplication::SetUp();
    // The hives are already in place at this point, as FRuches is a member built before SetUp
    // runs.
    TRegistreApplication::Creer({13, 0}, "KALOSTRENNIUM");
  }
  // Spelled out instead of built from Branche(), so that a change in the layout of the path makes
  // the tests fail.
  const QString cCheminFenetres = QStringLiteral("Software\\Quarn Solvane\\KALOSTRENNIUM\\13.0\\Windows");
};

TEST_F(PlacementFenetre, EnregistreEtatEtBordsPuisLesRestaure) {
  const TypeFenetre fenetre{"TFicheApercu", QRect(100, 50, 800, 600), true};
  EnregistrerPlacementFenetre(fenetre, {"Print"}, "poLandscape");
  // Bottom is 50 + 600 = 650 and right is 100 + 800 = 900; the suffix is joined to the class name
  // with no separator.
  EXPECT_EQ(FRegistre.LireUserClef(cCheminFenetres + "\\Print", "TFicheApercupoLandscape"), "1;50;100;650;900");

  // Starts with another rectangle and state, so the equalities below can only come from the saved
  // text.
  TypeFenetre autre{"TFicheApercu", QRect(0, 0, 10, 10), false};
  EXPECT_TRUE(RestaurerPlacementFenetre(autre, TypeModePosition::mpCentreEcran, {"Print"}, "poLandscape",
                                        {QRect(0, 0, 1920, 1080)}));
  EXPECT_EQ(autre.Normal, fenetre.Normal);
  EXPECT_TRUE(autre.Maximisee);
  // Another suffix names another value.
  EXPECT_FALSE(RestaurerPlacementFenetre(autre, TypeModePosition::mpConception, {"Print"}, "poPortrait",
                                         {QRect(0, 0, 1920, 1080)}));
}

TEST_F(PlacementFenetre, RestaurationDansLeBureauSinonPositionParDefaut) {
  using enum TypeModePosition;
  // Centring a 400 x 300 window here gives ((1920 - 400) / 2, (1080 - 300) / 2) = (760, 390).
  const QList<QRect> unEcran{QRect(0, 0, 1920, 1080)};
  // The desktop is 3200 x 1080, the taller screen setting its height, so its centre places a 400 x
  // 300 window at (1400, 390).
  const QList<QRect> deuxEcrans{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  // The desktop's left is -1280. Centring 400 x 300 on the 200 x 100 owner at that corner gives
  // (-1380, -100), raised to (-1280, 0).
  const QList<QRect> ecranAGauche{QRect(0, 0, 1920, 1080), QRect(-1280, 0, 1280, 1024)};
  // Also the expected rectangle of the rows where the text is refused or absent and the mode moves
  // nothing.
  const QRect depart(10, 10, 400, 300);
  const struct {
    const char* Nom;
    const char* Enregistre;  // nullptr: nothing saved
    QList<QRect> Ecrans;
    TypeModePosition Mode;
    std::optional<QRect> Reference;
    // The expected answer: false also covers the rows where the mode repositions the window.
    bool Applique;
    QRect Attendu;
    bool Maximisee;
  } cas[] = {
      {"sur le second écran", "0;100;2000;600;2500", deuxEcrans, mpConception, {}, true, QRect(2000, 100, 500, 500),
       false},
      {"écran disparu, centré sur le principal", "0;100;2000;600;2500", unEcran, mpCentreEcran, {}, false,
       QRect(760, 390, 400, 300), false},
      {"maximisée hors du bureau", "1;100;5000;600;5500", unEcran, mpCentreEcran, {}, true, QRect(5000, 100, 500, 500),
       true},
      {"débordant par le haut", "0;-10;100;500;600", unEcran, mpConception, {}, false, depart, false},
      {"maximisée, hauteur démesurée", "1;-2147483648;0;5;0", unEcran, mpConception, {}, false, depart, false},
      {"maximisée, largeur démesurée", "1;0;-2147483648;5;2147483647", unEcran, mpConception, {}, false, depart,
       false},
      {"quatre parties", "0;1;2;3", unEcran, mpCentreEcran, {}, false, QRect(760, 390, 400, 300), false},
      {"partie non entière", "0;a;2;3;4", unEcran, mpConception, {}, false, depart, false},
      {"rien d'enregistré, autre mode", nullptr, unEcran, mpDefaut, {}, false, depart, false},
      {"centre du bureau", nullptr, deuxEcrans, mpCentreBureau, {}, false, QRect(1400, 390, 400, 300), false},
      {"centre du bureau sans borne basse", nullptr, unEcran, mpCentreBureau, {}, false, QRect(-40, -60, 2000, 1200),
       false},
      {"moitié vers zéro", nullptr, unEcran, mpCentreBureau, {}, false, QRect(0, -1, 1921, 1082), false},
      {"centre de la fiche principale", nullptr, unEcran, mpCentreFichePrincipale, QRect(100, 100, 500, 400), false,
       QRect(150, 150, 400, 300), false},
      {"relevé au coin du bureau", nullptr, ecranAGauche, mpCentreFicheProprietaire, QRect(-1280, 0, 200, 100), false,
       QRect(-1280, 0, 400, 300), false},
      {"sans fiche de référence", nullptr, unEcran, mpCentreFicheProprietaire, {}, false, QRect(760, 390, 400, 300),
       false},
  };
  int numero = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A class name per case, so that nothing saved stays unsaved.
    TypeFenetre fenetre{QStringLiteral("TFiche%1").arg(++numero), depart, false};
    // Positioning keeps the size, so the window must have the expected one beforehand; this is how
    // a row tries 2000 x 1200 on a smaller screen.
    fenetre.Normal.setSize(c.Attendu.size());
    if (!c.Applique) fenetre.Normal.moveTo(depart.topLeft());
    if (c.Enregistre) FRegistre.EcrireUserClef(cCheminFenetres + "\\Liste", fenetre.NomClasse, c.Enregistre);
    EXPECT_EQ(RestaurerPlacementFenetre(fenetre, c.Mode, {"Liste"}, {}, c.Ecrans, c.Reference), c.Applique);
    EXPECT_EQ(fenetre.Normal, c.Attendu);
    // Stays false for the two oversized texts that begin with 1: a refused text must not leave its
    // state behind.
    EXPECT_EQ(fenetre.Maximisee, c.Maximisee);
  }
}

}  // namespace
}  // namespace ks
