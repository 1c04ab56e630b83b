/*
 * Checks the group boxes' geometry, painted pixels, passing down of the enabled state and
 * check-box clicks, then saves a sheet of pictures of the variants. Expected heights come from
 * QFontMetrics on the group's own font, so they do not depend on the size of the installed font.
 * Most tests read positions back from the group and compare them with captured pixels or computed
 * rectangles.
 */
#include "ecran/controles/BoiteGroupe.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QtTest/QTest>

#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"
#include "impression/testing/PixelsEssai.h"

namespace ks {
namespace {

const QString cSuiteGroupe = QStringLiteral("BoiteGroupe");

// Groups created on the stack with Fond as parent are destroyed at the end of the test body,
// before Fond, so Fond never deletes them itself.
class BoiteGroupeEssai : public test::TEssaiEcran {
 protected:
  BoiteGroupeEssai() {
    Fond.resize(460, 260);
    Fond.setAutoFillBackground(true);
    Fond.setPalette(QPalette(CouleurQt(clWhite)));
  }
  QWidget Fond;
};

TEST_F(BoiteGroupeEssai, BordureEtZoneCliente) {
  TQSCustomGroupBox groupe(&Fond);
  groupe.setGeometry(10, 10, 200, 120);
  EXPECT_EQ(groupe.BorderWidth(), 10);
  EXPECT_EQ(groupe.Font().Name(), QStringLiteral("Arial"));
  const int h = QFontMetrics(groupe.Font().EnQFont()).height();
  EXPECT_EQ(groupe.HauteurTexte(), h);
  // Width 200 - 2 × 10 = 180; the height loses both borders and the band, 120 - 20 - h.
  EXPECT_EQ(groupe.contentsRect(), QRect(10, 10 + h, 180, 120 - 20 - h));
  // Contour width 1 + Round(8 × 0.3).
  groupe.SetBorderWidth(2);
  EXPECT_EQ(groupe.BorderWidth(), 3);
  EXPECT_EQ(groupe.contentsRect().left(), 3);
}

TEST_F(BoiteGroupeEssai, CadreSansTrouQuandLeTitreEstVide) {
  TQSCustomGroupBox groupe;
  groupe.resize(200, 100);
  const int ligne = groupe.RectCadre().top();
  EXPECT_EQ(ligne, groupe.HauteurTexte() / 2 + 3);
  const QImage vide = test::CaptureWidget(groupe);
  // x = 0 belongs to the list because the top-left corner is square: the line starts right at the
  // edge.
  for (int x : {0, 20, 60, 100})
    EXPECT_EQ(test::CouleurPixel(vide, x, ligne), TColor(0xB3B3B3)) << x;
  // A caption hides the line behind it, and only there.
  groupe.SetCaption(QStringLiteral("Horaires"));
  const QImage titre = test::CaptureWidget(groupe);
  EXPECT_NE(test::EtenduePixelsDifferents(titre.copy(0, 0, 60, ligne + 1), groupe.Color()), QRect());
  // Well to the right of the short caption the line must still be there; x = 199 below is the last
  // column of a widget 200 wide, the frame's right side.
  EXPECT_EQ(test::CouleurPixel(titre, 150, ligne), TColor(0xB3B3B3));
  EXPECT_EQ(test::CouleurPixel(titre, 199, 60), TColor(0xB3B3B3));
}

TEST_F(BoiteGroupeEssai, GestionActivation) {
  TQSCustomGroupBox groupe(&Fond);
  auto* saisie = new QLineEdit(&groupe);
  groupe.SetEnabled(false);
  EXPECT_FALSE(saisie->isEnabled());
  // isEnabled() would be false through the parent alone. This looks at the field's own state,
  // which only the passing down changes.
  EXPECT_FALSE(EstActiveSoiMeme(saisie));
  groupe.SetEnabled(true);
  EXPECT_TRUE(EstActiveSoiMeme(saisie));
  groupe.SetGestionActivation(false);
  groupe.SetEnabled(false);
  // The field was enabled again above, so its own state stays true when the group is disabled
  // without GestionActivation.
  EXPECT_TRUE(EstActiveSoiMeme(saisie));
  groupe.SetEnabled(true);
  EXPECT_TRUE(saisie->isEnabled());
}

TEST_F(BoiteGroupeEssai, CaseACocherDuTitre) {
  TQSCustomCheckBoxGroupBox groupe(&Fond);
  groupe.setGeometry(10, 10, 220, 120);
  groupe.SetCaption(QStringLiteral("Options"));
  groupe.SetTag(7);
  EXPECT_EQ(groupe.CaseACocher()->property("Tag").toInt(), 7);
  int clics = 0;
  groupe.SetOnCBClick([&](QWidget*) { ++clics; });
  Fond.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fond));
  TQSCustomCheckBox* cb = groupe.CaseACocher();
  EXPECT_EQ(cb->geometry().top(), 0);
  EXPECT_EQ(cb->height(), groupe.HauteurBande());
  QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(groupe.CBChecked());
  EXPECT_EQ(clics, 1);
  // A double click toggles once.
  // (what the system sends: press, release, press, double click, release)
  QTest::mouseClick(cb, Qt::LeftButton, {}, QPoint(5, 5));
  // The click above already brought the box back to unchecked and the count to 2. This second
  // press, the double click and the release must add nothing.
  QTest::mousePress(cb, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseDClick(cb, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(cb, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(groupe.CBChecked());
  EXPECT_EQ(clics, 2);
  groupe.SetCBCheckedSansEvenement(true);
  EXPECT_TRUE(groupe.CBChecked());
  EXPECT_EQ(clics, 2);
  groupe.SetCBChecked(false);
  // The plain setter fires the event even without a mouse, unlike the silent one just above, which
  // left the count at 2.
  EXPECT_EQ(clics, 3);
  groupe.SetCBAllowGrayed(true);
  groupe.SetCBState(TCheckBoxState::cbGrayed);
  EXPECT_EQ(groupe.CBState(), TCheckBoxState::cbGrayed);
  // The box follows the group's state.
  groupe.SetEnabled(false);
  // The box is a child of the group, so the state passed down reaches it like any other control.
  EXPECT_FALSE(EstActiveSoiMeme(cb));
}

TEST_F(BoiteGroupeEssai, HauteurDeBandeContreLaCase) {
  TQSCustomCheckBoxGroupBox groupe;
  TFont petite = groupe.Font();
  petite.SetHeight(-6);
  groupe.SetFont(petite);
  // Makes sure the font really is lower than the box; otherwise the next check would not show the
  // minimum of 11 at work.
  ASSERT_LT(QFontMetrics(petite.EnQFont()).height(), 11);
  EXPECT_EQ(groupe.HauteurBande(), 11);
  TFont grande = groupe.Font();
  grande.SetSize(14);
  groupe.SetFont(grande);
  EXPECT_EQ(groupe.HauteurBande(), QFontMetrics(grande.EnQFont()).height());
  // The larger band must also move the client area, through the margins set by the base class.
  EXPECT_EQ(groupe.contentsRect().top(), groupe.BorderWidth() + groupe.HauteurBande());
}

TEST_F(BoiteGroupeEssai, Planche) {
  test::TPlancheContact planche(QStringLiteral("BoitesGroupe"), 2);
  // Puts a field at the client area's corner as it is at that moment, so it is called after the
  // group's size and caption are set. The group owns the field.
  const auto remplir = [](QWidget& AGroupe) {
    auto* saisie = new QLineEdit(QStringLiteral("Salle 12"), &AGroupe);
    saisie->setGeometry(AGroupe.contentsRect().left(), AGroupe.contentsRect().top(), 120, 20);
  };
  TQSCustomGroupBox simple;
  simple.resize(200, 90);
  simple.SetCaption(QStringLiteral("Horaires"));
  remplir(simple);
  planche.Ajouter(QStringLiteral("simple"), simple);
  TQSCustomCheckBoxGroupBox cases;
  cases.resize(200, 90);
  cases.SetCaption(QStringLiteral("Options"));
  cases.SetCBChecked(true);
  remplir(cases);
  planche.Ajouter(QStringLiteral("case à cocher"), cases);
  // The same group again, captured a second time after the change of state, with its field
  // disabled too.
  simple.SetEnabled(false);
  planche.Ajouter(QStringLiteral("désactivé"), simple);
  TQSCustomGroupBox inverse;
  inverse.setLayoutDirection(Qt::RightToLeft);
  inverse.resize(200, 90);
  inverse.SetCaption(QStringLiteral("Horaires"));
  planche.Ajouter(QStringLiteral("de droite à gauche"), inverse);
  // Declared before the skinned groups, so it outlives them when the test ends.
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  TQSSkinCheckBoxGroupBox skinne;
  skinne.resize(200, 90);
  skinne.SetCaption(QStringLiteral("Skinnée"));
  skinne.SetQSSkinData(&skin);
  // Read before any capture: the skin's colours must be in place without waiting for a first
  // painting.
  EXPECT_EQ(skinne.Color(), JeuCouleursCaramel().CouleurLight);
  EXPECT_EQ(skinne.Arrondi()->CouleurBordure()->CouleurActive(), JeuCouleursCaramel().CouleurMoyen1);
  planche.Ajouter(QStringLiteral("skinnée, case"), skinne);
  TQSSkinGroupBox skinneSimple;
  skinneSimple.resize(200, 90);
  skinneSimple.SetCaption(QStringLiteral("Skinnée"));
  skinneSimple.SetQSSkinData(&skin);
  planche.Ajouter(QStringLiteral("skinnée"), skinneSimple);
  EXPECT_FALSE(planche.Enregistrer(cSuiteGroupe).isEmpty());
}

}  // namespace
}  // namespace ks
