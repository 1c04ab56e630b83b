/*
 * Checks TZoLPanel, TQSLabel and ViderMenuSurgissant against what they draw, lay out and free. The
 * panel tests share a fixture whose 60 by 30 panel has three distinct colours, so a single pixel
 * tells light edge, shadow edge and face apart. Most checks follow one path: set properties,
 * capture the widget to an image, compare pixels or the extent of the ink. Contact sheets and one
 * image are also saved under the suite name, but no check depends on them.
 */
#include "ecran/controles/PanelBiseaute.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QVBoxLayout>

#include "ecran/controles/MenuContextuel.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

using test::CouleurPixel;

const QString cSuitePanel = QStringLiteral("PanelBiseaute");
constexpr TColor cLumiere = clYellow;
constexpr TColor cOmbre = clNavy;
constexpr TColor cFace = clSilver;

class PanelBiseauteEssai : public test::TEssaiEcran {
 protected:
  PanelBiseauteEssai() {
    Panel.resize(60, 30);
    Panel.SetBevelOuterLightColor(cLumiere);
    Panel.SetBevelOuterShadowColor(cOmbre);
    Panel.SetColor(cFace);
  }
  QImage Capture() { return test::CaptureWidget(Panel); }
  TZoLPanel Panel;
};

TEST_F(PanelBiseauteEssai, BiseauxEnReliefEtEnCreux) {
  struct Cas {
    const char* Nom;
    TPanelBevel Exterieur;
    TPanelBevel Interieur;
    int Largeur;
    TColor HautGauche, BasDroite;  // the outer ring
    // First pixel past the outer ring, so it equals the bevel width: a width of 2 fills columns 0
    // and 1 and the inner bevel starts at (2, 2).
    QPoint Interne;                // a pixel of the inner bevel's top-left
    TColor CouleurInterne;
  };
  const Cas cas[] = {
      {"relief", TPanelBevel::bvRaised, TPanelBevel::bvNone, 1, cLumiere, cOmbre, {1, 1}, cFace},
      {"creux", TPanelBevel::bvLowered, TPanelBevel::bvNone, 1, cOmbre, cLumiere, {1, 1}, cFace},
      {"relief de 3", TPanelBevel::bvRaised, TPanelBevel::bvNone, 3, cLumiere, cOmbre, {3, 3}, cFace},
      {"relief, creux dedans", TPanelBevel::bvRaised, TPanelBevel::bvLowered, 2, cLumiere, cOmbre, {2, 2}, clRed},
      {"sans biseau", TPanelBevel::bvNone, TPanelBevel::bvNone, 1, cFace, cFace, {0, 0}, cFace},
  };
  test::TPlancheContact planche(QStringLiteral("biseaux"), 5);
  for (const Cas& c : cas) {
    Panel.SetBevelOuter(c.Exterieur);
    Panel.SetBevelInner(c.Interieur);
    Panel.SetBevelWidth(c.Largeur);
    // Red and lime appear nowhere else in the panel, so an inner bevel drawn with the outer
    // colours would fail. Lowered, the inner top-left takes the shadow colour, red.
    Panel.SetBevelInnerShadowColor(clRed);
    Panel.SetBevelInnerLightColor(clLime);
    const QImage image = Capture();
    planche.Ajouter(QString::fromUtf8(c.Nom), image.scaled(image.size() * 3));
    EXPECT_EQ(CouleurPixel(image, 0, 0), c.HautGauche) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 0, 15), c.HautGauche) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 30, 0), c.HautGauche) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 59, 29), c.BasDroite) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 59, 15), c.BasDroite) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 30, 29), c.BasDroite) << c.Nom;
    // The top-right and bottom-left corners belong to the bottom-right side.
    EXPECT_EQ(CouleurPixel(image, 59, 0), c.BasDroite) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 0, 29), c.BasDroite) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, c.Interne.x(), c.Interne.y()), c.CouleurInterne) << c.Nom;
    // The thickest case, two bevels of 2, stops 4 pixels in, so the centre must stay
    // face-coloured.
    EXPECT_EQ(CouleurPixel(image, 30, 15), cFace) << c.Nom;
  }
  planche.Enregistrer(cSuitePanel);
}

TEST_F(PanelBiseauteEssai, CouleurDesactivee) {
  struct Cas {
    const char* Nom;
    bool Actif;
    TColor Desactivee;
    TColor Attendue;
  };
  const Cas cas[] = {
      {"actif", true, clMaroon, cFace},
      {"désactivé", false, clMaroon, clMaroon},
      {"désactivé sans couleur", false, clNone, cFace},
  };
  for (const Cas& c : cas) {
    Panel.setEnabled(c.Actif);
    Panel.SetDisabledColor(c.Desactivee);
    EXPECT_EQ(CouleurPixel(Capture(), 30, 15), c.Attendue) << c.Nom;
  }
  // A fresh panel is used because the loop has already changed the fixture's disabled colour.
  EXPECT_EQ(TZoLPanel().DisabledColor(), clBtnFace);
}

TEST_F(PanelBiseauteEssai, LegendeCoupeeA255Caracteres) {
  Panel.resize(1600, 30);
  Panel.SetAlignment(TAlignment::taLeftJustify);
  Panel.SetFont(TFont(QStringLiteral("Arial"), -11));
  // 300 characters, with the wide W starting at the 256th: one of them drawn by mistake would
  // alter the image.
  const QString longue = QString(255, QLatin1Char('.')) + QString(45, QLatin1Char('W'));
  Panel.SetCaption(longue);
  const QImage complete = Capture();
  Panel.SetCaption(longue.left(255));
  const QImage coupee = Capture();
  // Same length as the cut caption but with another 255th character, which proves the cut does not
  // come one character too early.
  Panel.SetCaption(longue.left(254) + QLatin1Char('W'));
  const QImage autreDerniere = Capture();
  test::EnregistrerArtefact(complete, cSuitePanel, QStringLiteral("legende_300"));
  EXPECT_EQ(complete, coupee);
  EXPECT_NE(complete, autreDerniere);  // the 255th character is drawn
  // Drawn in the band centred vertically.
  const QRect encre = test::EtenduePixelsDifferents(complete.copy(1, 1, 1598, 28), cFace);
  EXPECT_GT(encre.top(), 2);
  EXPECT_LT(encre.bottom(), 26);
}

TEST_F(PanelBiseauteEssai, EnfantsDansLaBordureEtRedimensionnement) {
  Panel.SetBorderWidth(2);
  Panel.SetBevelInner(TPanelBevel::bvLowered);
  Panel.SetBevelWidth(3);
  Panel.SetBorderStyle(TBorderStyle::bsSingle);
  // Border width, outer bevel, inner bevel and the single-line border add up to 9. The outer bevel
  // is not set here, so its default must count too.
  EXPECT_EQ(Panel.BordureTotale(), 2 + 3 + 3 + 1);
  auto* disposition = new QVBoxLayout(&Panel);
  disposition->setSpacing(0);
  // Without this the layout would add the style's own margins and hide the inset that comes from
  // the panel.
  disposition->setContentsMargins(0, 0, 0, 0);
  auto* bouton = new QWidget(&Panel);
  disposition->addWidget(bouton);
  Panel.resize(100, 50);
  Panel.show();
  QApplication::processEvents();
  // 9 pixels are taken from each side: 100 - 18 = 82 and 50 - 18 = 32.
  EXPECT_EQ(bouton->geometry(), QRect(9, 9, 82, 32));

  std::vector<std::string> appels;
  Panel.OnPreResize = [&](QObject* s) { appels.push_back(s == &Panel ? "avant" : "?"); };
  Panel.OnPostResize = [&](QObject* s) { appels.push_back(s == &Panel ? "après" : "?"); };
  Panel.resize(120, 50);
  QApplication::processEvents();
  EXPECT_EQ(appels, (std::vector<std::string>{"avant", "après"}));
  // While loading, a real size change must call neither handler, so the count stays at 2.
  Panel.SetChargement(true);
  Panel.resize(130, 50);
  QApplication::processEvents();
  EXPECT_EQ(appels.size(), 2u);

  // The panel gives its children its state, even one disabled by itself.
  bouton->setEnabled(false);
  // Plain Qt would leave the child disabled after this pair, because it was disabled explicitly;
  // the panel has to turn it back on.
  Panel.setEnabled(false);
  Panel.setEnabled(true);
  EXPECT_TRUE(bouton->isEnabled());
}

TEST(LabelMarges, TexteDansLesMarges) {
  TQSLabel label;
  // Automatic sizing must be off, or the 120 by 20 size and the corner pixel read below would not
  // hold.
  EXPECT_FALSE(label.AutoSize());
  label.resize(120, 20);
  label.SetFont(TFont(QStringLiteral("Arial"), -13));
  label.SetCaption(QStringLiteral("Lundi"));
  TCanvas mesure;
  mesure.Font() = label.Font();
  test::TPlancheContact planche(QStringLiteral("label"), 3);
  struct Cas {
    const char* Nom;
    int Gauche, Haut;
  };
  const Cas cas[] = {{"sans marge", 0, 0}, {"gauche 10", 10, 0}, {"gauche 30, haut 5", 30, 5}};
  for (const Cas& c : cas) {
    label.Marges().SetLeft(c.Gauche);
    label.Marges().SetTop(c.Haut);
    const QImage image = test::CaptureWidget(label);
    planche.Ajouter(QString::fromUtf8(c.Nom), image);
    // The bottom-right pixel, which the short text does not reach, serves as the background
    // colour.
    const QRect encre = test::EtenduePixelsDifferents(image, CouleurDepuisQt(image.pixelColor(119, 19)));
    // "L" has no left bearing to speak of: the text starts at the margin.
    EXPECT_GE(encre.left(), c.Gauche) << c.Nom;
    EXPECT_LE(encre.left(), c.Gauche + 2) << c.Nom;
    EXPECT_GE(encre.top(), c.Haut) << c.Nom;
    EXPECT_EQ(label.RectangleTexte().topLeft(), QPoint(c.Gauche, c.Haut)) << c.Nom;
  }
  planche.Enregistrer(cSuitePanel);
  // Right and bottom margins bound the rectangle; the automatic size ignores them all.
  label.Marges().SetRight(7);
  label.Marges().SetBottom(4);
  // The last case leaves left at 30 and top at 5, which gives a rectangle 83 wide and 11 high.
  EXPECT_EQ(label.RectangleTexte(), QRect(30, 5, 120 - 30 - 7, 20 - 5 - 4));
  label.SetAutoSize(true);
  EXPECT_EQ(label.width(), mesure.TextWidth(QStringLiteral("Lundi")));
  EXPECT_EQ(label.height(), mesure.TextHeight(QStringLiteral("Lundi")));
}

TEST(ViderMenu, RetireEtLibereChaqueElement) {
  TQSPopupMenu menu;
  // A QPointer turns null when its object is destroyed, so it tells a freed action from one merely
  // removed. No event loop runs here, so a deferred deletion would fail.
  std::vector<QPointer<QAction>> items;
  for (const char* nom : {"Ouvrir", "-", "Fermer"}) items.emplace_back(menu.Ajouter(QString::fromUtf8(nom)));
  ASSERT_EQ(menu.actions().size(), 3);
  ViderMenuSurgissant(menu);
  EXPECT_TRUE(menu.actions().isEmpty());
  for (const QPointer<QAction>& item : items) EXPECT_TRUE(item.isNull());
  ViderMenuSurgissant(menu);  // an empty menu stays empty
  EXPECT_TRUE(menu.actions().isEmpty());
}

}  // namespace
}  // namespace ks
