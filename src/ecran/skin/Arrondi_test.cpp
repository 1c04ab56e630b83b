/*
 * Exercises the outline on its own, inside a panel and through IArrondissable. The tree tests set
 * a radius or corners at one level and read the values back at the levels below, while the drawing
 * tests render to an image and sample pixels at the edges of the frame. Staleness links the two
 * sides: a change of border or size marks the region stale, and a later application of the outline
 * computes it again. The last test saves a contact sheet for the eye.
 */
#include "ecran/skin/Arrondi.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <QtTest/QTest>

#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteArrondi = QStringLiteral("Arrondi");
constexpr TCoinsArrondis cTousLesCoins{TCoinsArrondisKind::akHautGauche, TCoinsArrondisKind::akBasGauche,
                                       TCoinsArrondisKind::akHautDroit, TCoinsArrondisKind::akBasDroit};
// Differs from both the default corners and the full set, so a child holding it can only have
// received it from its parent.
constexpr TCoinsArrondis cCoinsDuBas{TCoinsArrondisKind::akBasGauche, TCoinsArrondisKind::akBasDroit};

TEST(Arrondi, ValeursACreation) {
  // Declared before the outline, which keeps a bare pointer to it, so that it is destroyed after
  // the outline.
  QWidget controle;
  TQSCustomArrondi nu(&controle);
  TQSPanelArrondi panel;
  struct Cas {
    const char* Nom;
    IArrondissable* Interface;
    const TQSCustomArrondi& Arrondi;
    uint32_t LargeurBordure;
  };
  // The two owners start alike except for the border width: 2 on a bare outline, 1 on a panel.
  const Cas cas[] = {{"bare outline", nullptr, nu, 2}, {"panel", &panel, *panel.Arrondi(), 1}};
  for (const Cas& c : cas) {
    EXPECT_EQ(c.Arrondi.RayonCourbure(), 8) << c.Nom;
    EXPECT_EQ(c.Arrondi.CoinsArrondis(), CoinsArrondisParDefaut) << c.Nom;
    EXPECT_FALSE(c.Arrondi.CoinsArrondis().Contient(TCoinsArrondisKind::akHautGauche)) << c.Nom;
    // Top-left is bit 0 and stays clear; the three other corners give 2 + 4 + 8 = 14, that is
    // 0b1110.
    EXPECT_EQ(c.Arrondi.CoinsArrondis().Octets()[0], 0b1110) << c.Nom;
    EXPECT_FALSE(c.Arrondi.Bordure()) << c.Nom;
    EXPECT_EQ(c.Arrondi.LargeurBordure(), c.LargeurBordure) << c.Nom;
    EXPECT_EQ(c.Arrondi.CouleurBordure()->CouleurActive(), TColor(0xB3B3B3)) << c.Nom;
    EXPECT_EQ(c.Arrondi.CouleurBordure()->CouleurInactive(), TColor(0xB3B3B3)) << c.Nom;
    EXPECT_TRUE(c.Arrondi.ParentRayonCourbure()) << c.Nom;
    EXPECT_TRUE(c.Arrondi.ParentCoinsArrondis()) << c.Nom;
    EXPECT_TRUE(c.Arrondi.MAJRegion()) << c.Nom;
  }
  // The panel answers through the interface, and is what it delegates to.
  const Ptr<IArrondissable> arrondissable = ArrondissableDe(&panel);
  ASSERT_TRUE(arrondissable);
  EXPECT_EQ(arrondissable->GetLargeurBordure(), 1u);
  // Written through the interface and read on the object, to show that both reach the same
  // outline.
  arrondissable->SetBordure(true);
  EXPECT_TRUE(panel.Arrondi()->Bordure());
  EXPECT_FALSE(ArrondissableDe(&controle));
  // The panel: its parent's colour, its own font.
  QWidget fond;
  QPalette palette;
  palette.setColor(QPalette::Window, CouleurQt(0x336699));
  fond.setPalette(palette);
  // Owned by fond through Qt's parent link, so it is not deleted here.
  auto* enfant = new TQSPanelArrondi(&fond);
  EXPECT_TRUE(enfant->ParentColor());
  EXPECT_EQ(enfant->Color(), TColor(0x336699));
  EXPECT_EQ(enfant->Font(), PoliceControleParDefaut());
  EXPECT_EQ(enfant->Font().Name(), "Arial");
  EXPECT_EQ(enfant->Font().Size(), 8);
  // A colour of its own ends the following, as a new radius does for the outline.
  enfant->SetColor(clBtnFace);
  EXPECT_FALSE(enfant->ParentColor());
  EXPECT_EQ(enfant->Color(), clBtnFace);
  EXPECT_EQ(enfant->palette().color(QPalette::Window), CouleurQt(clBtnFace));  // what its Qt children inherit
  // Following again, then keeping the colour shown as its own.
  enfant->SetParentColor(true);
  EXPECT_EQ(enfant->Color(), TColor(0x336699));
  enfant->SetParentColor(false);
  // Turning the parent red tells a colour held by the panel from one still read through the
  // parent.
  palette.setColor(QPalette::Window, CouleurQt(clRed));
  fond.setPalette(palette);
  EXPECT_EQ(enfant->Color(), TColor(0x336699));
}

// A panel P, a child C that follows it, and under C, through a plain widget,
// a grandchild G that follows C.
class ArbreArrondi : public test::TEssaiEcran {
 protected:
  // The plain widget between C and G has no outline, so a change reaches G only if the search goes
  // through it. P is a member and the others hang below it, so destroying the fixture frees the
  // whole tree.
  ArbreArrondi() {
    C = new TQSPanelArrondi(&P);
    auto* simple = new QWidget(C);
    G = new TQSPanelArrondi(simple);
  }
  TQSPanelArrondi P;
  TQSPanelArrondi* C;
  TQSPanelArrondi* G;
};

TEST_F(ArbreArrondi, LeRayonAtteintUneFoisLesEnfantsQuiSuivent) {
  P.Arrondi()->SetRayonCourbure(12);
  EXPECT_EQ(C->Arrondi()->RayonCourbure(), 12);
  EXPECT_EQ(G->Arrondi()->RayonCourbure(), 12);  // through C's setter and the plain widget
  EXPECT_FALSE(P.Arrondi()->ParentRayonCourbure());
  EXPECT_FALSE(C->Arrondi()->ParentRayonCourbure());  // reached, it stops following
  EXPECT_FALSE(G->Arrondi()->ParentRayonCourbure());
  // Both descendants stopped following when 12 reached them, so 20 changes P alone.
  P.Arrondi()->SetRayonCourbure(20);
  EXPECT_EQ(C->Arrondi()->RayonCourbure(), 12);
  EXPECT_EQ(G->Arrondi()->RayonCourbure(), 12);
}

TEST_F(ArbreArrondi, LesCoinsAtteignentLesEnfantsAChaqueFois) {
  P.Arrondi()->SetCoinsArrondis(cTousLesCoins);
  EXPECT_EQ(C->Arrondi()->CoinsArrondis(), cTousLesCoins);
  EXPECT_EQ(G->Arrondi()->CoinsArrondis(), cTousLesCoins);
  EXPECT_TRUE(C->Arrondi()->ParentCoinsArrondis());  // its parent's corners: it keeps following
  EXPECT_TRUE(G->Arrondi()->ParentCoinsArrondis());
  EXPECT_TRUE(P.Arrondi()->ParentCoinsArrondis());  // no outlined ancestor
  P.Arrondi()->SetCoinsArrondis(cCoinsDuBas);
  EXPECT_EQ(C->Arrondi()->CoinsArrondis(), cCoinsDuBas);
  EXPECT_EQ(G->Arrondi()->CoinsArrondis(), cCoinsDuBas);
  // Corners of its own on a child: it stops following, and its own child follows it.
  C->Arrondi()->SetCoinsArrondis(CoinsArrondisParDefaut);
  EXPECT_FALSE(C->Arrondi()->ParentCoinsArrondis());
  EXPECT_EQ(G->Arrondi()->CoinsArrondis(), CoinsArrondisParDefaut);
  // The change halts at C, which now has its own corners. G still follows, but what it follows is
  // C, so it keeps the defaults too.
  P.Arrondi()->SetCoinsArrondis(cTousLesCoins);
  EXPECT_EQ(C->Arrondi()->CoinsArrondis(), CoinsArrondisParDefaut);
  EXPECT_EQ(G->Arrondi()->CoinsArrondis(), CoinsArrondisParDefaut);
}

TEST_F(ArbreArrondi, SuivreLeParentCopieSansTransmettre) {
  C->Arrondi()->SetParentRayonCourbure(false);
  P.Arrondi()->SetRayonCourbure(12);  // C does not follow: nobody below is reached
  EXPECT_EQ(C->Arrondi()->RayonCourbure(), 8);
  EXPECT_EQ(G->Arrondi()->RayonCourbure(), 8);
  // Following again copies P's current 12 at once, without waiting for P to change. G is left at 8
  // although it follows C: only a change made by the radius setter travels down.
  C->Arrondi()->SetParentRayonCourbure(true);
  EXPECT_EQ(C->Arrondi()->RayonCourbure(), 12);
  EXPECT_EQ(G->Arrondi()->RayonCourbure(), 8);  // not passed down
  EXPECT_TRUE(G->Arrondi()->ParentRayonCourbure());

  // The same sequence for the corners: stop following, miss a change, then catch up with it alone.
  C->Arrondi()->SetParentCoinsArrondis(false);
  P.Arrondi()->SetCoinsArrondis(cCoinsDuBas);
  EXPECT_EQ(C->Arrondi()->CoinsArrondis(), CoinsArrondisParDefaut);
  C->Arrondi()->SetParentCoinsArrondis(true);
  EXPECT_EQ(C->Arrondi()->CoinsArrondis(), cCoinsDuBas);
  EXPECT_EQ(G->Arrondi()->CoinsArrondis(), CoinsArrondisParDefaut);
  // Without an outlined ancestor, nothing is copied.
  P.Arrondi()->SetParentRayonCourbure(true);
  EXPECT_EQ(P.Arrondi()->RayonCourbure(), 12);
}

TEST(Arrondi, LaRegionEstLeRectangleEtLaBordureSuitLEtat) {
  QWidget fenetre;
  fenetre.resize(200, 100);
  auto* panel = new TQSPanelArrondi(&fenetre);
  panel->setGeometry(10, 10, 120, 50);
  fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  panel->SetColor(clWhite);
  IArrondissable& arrondi = *panel;
  arrondi.SetRayonCourbure(20);
  arrondi.SetCoinsArrondis(cTousLesCoins);
  arrondi.GetCouleurBordure()->SetCouleurActive(clRed);
  arrondi.GetCouleurBordure()->SetCouleurInactive(clBlue);
  QImage image = test::CaptureWidget(*panel);
  // The region is in the panel's own coordinates: its position at 10, 10 in the window does not
  // show, and the radius of 20 takes nothing off the corners.
  EXPECT_EQ(panel->Region(), QRegion(0, 0, 120, 50));
  EXPECT_TRUE(panel->mask().isEmpty());  // the window keeps its shape
  // The paint computes the region even with no border. A direct call without contour behaves
  // otherwise, as the next test shows.
  EXPECT_FALSE(arrondi.GetMAJRegion());
  EXPECT_EQ(test::CouleurPixel(image, 0, 0), clWhite);     // no border
  EXPECT_EQ(test::CouleurPixel(image, 119, 49), clWhite);  // the rounded corners are not cut

  arrondi.SetBordure(true);
  arrondi.SetLargeurBordure(2);
  EXPECT_TRUE(arrondi.GetMAJRegion());  // a change of border makes it stale
  struct Cas {
    bool Actif;
    TColor Bordure;
  };
  // Only the enabled state changes between the two turns, so the change from red to blue comes
  // from it alone.
  for (const Cas& c : {Cas{true, clRed}, Cas{false, clBlue}}) {
    panel->setEnabled(c.Actif);
    image = test::CaptureWidget(*panel);
    // A border of 2 on 120 x 50 covers columns 0, 1, 118 and 119 and rows 0, 1, 48 and 49. The
    // points take both corners and the inner line of the bottom and right sides; 2, 2 is the first
    // pixel inside.
    for (const QPoint& p : {QPoint(0, 0), QPoint(1, 1), QPoint(119, 49), QPoint(60, 48), QPoint(118, 20)})
      EXPECT_EQ(test::CouleurPixel(image, p.x(), p.y()), c.Bordure) << c.Actif << " " << p.x() << "," << p.y();
    EXPECT_EQ(test::CouleurPixel(image, 2, 2), clWhite) << c.Actif;
  }
  // A resize: stale, then the new client rectangle.
  panel->setEnabled(true);
  panel->resize(80, 30);
  EXPECT_TRUE(arrondi.GetMAJRegion());
  image = test::CaptureWidget(*panel);
  EXPECT_EQ(panel->Region(), QRegion(0, 0, 80, 30));
  // The last pixel of 80 x 30, red because the panel has been enabled again: the frame follows the
  // new size.
  EXPECT_EQ(test::CouleurPixel(image, 79, 29), clRed);
  // The brush of the canvas is given back.
  arrondi.SetMAJRegion(true);
  QRegion region;
  test::DessinerSurImage(QSize(10, 10), clWhite, [&](TCanvas& ACanevas) {
    // The border is still on and red, so framing needs a colour other than this yellow and has to
    // put it back.
    ACanevas.Brush().Color = clYellow;
    arrondi.AppliquerArrondis(false, ACanevas, region, QRect(0, 0, 10, 10), true);
    EXPECT_EQ(ACanevas.Brush().Color, clYellow);
  });
  EXPECT_EQ(region, QRegion(0, 0, 10, 10));  // computed as it was stale
}

TEST(Arrondi, AppliquerSansContourEncadreLaRegionDonnee) {
  QWidget controle;
  TQSCustomArrondi arrondi(&controle);
  QRegion region;
  // No border: nothing drawn, the region left alone.
  QImage image = test::DessinerSurImage(QSize(12, 12), clWhite, [&](TCanvas& ACanevas) {
    arrondi.AppliquerArrondis(false, ACanevas, region, QRect(2, 2, 6, 6), true);
  });
  EXPECT_TRUE(region.isEmpty());
  EXPECT_TRUE(arrondi.MAJRegion());
  // An empty rectangle means that no pixel differs from the white ground.
  EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), QRect());
  // With a border of 2: the rectangle's region, framed 2 pixels wide.
  arrondi.SetBordure(true);
  arrondi.CouleurBordure()->SetCouleurActive(clNavy);
  image = test::DessinerSurImage(QSize(12, 12), clWhite, [&](TCanvas& ACanevas) {
    arrondi.AppliquerArrondis(false, ACanevas, region, QRect(2, 2, 6, 6), true);
  });
  EXPECT_EQ(region, QRegion(2, 2, 6, 6));
  EXPECT_FALSE(arrondi.MAJRegion());
  // The frame spans pixels 2 to 7 each way. With a width of 2, pixel 3, 3 is its inner line and 4,
  // 4 the first one left white.
  EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), QRect(2, 2, 6, 6));
  EXPECT_EQ(test::CouleurPixel(image, 3, 3), clNavy);
  EXPECT_EQ(test::CouleurPixel(image, 4, 4), clWhite);
  // Fresh, the region held is framed as it is.
  region = QRegion(0, 0, 4, 4);
  image = test::DessinerSurImage(QSize(12, 12), clWhite, [&](TCanvas& ACanevas) {
    arrondi.AppliquerArrondis(false, ACanevas, region, QRect(2, 2, 6, 6), true);
  });
  // The extent is that of the region passed in, not of the rectangle 2, 2, 6, 6, which counts only
  // when the region is stale.
  EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), QRect(0, 0, 4, 4));
}

TEST(Arrondi, PlancheDuPanelArrondi) {
  test::TPlancheContact planche(QStringLiteral("PanelArrondi"), 3);
  struct Etat {
    const char* Libelle;
    bool Bordure;
    uint32_t Largeur;
    bool Actif;
  };
  for (const Etat& e : {Etat{"sans bordure", false, 1, true}, Etat{"bordure 1", true, 1, true},
                        Etat{"bordure 3", true, 3, true}, Etat{"bordure inactive", true, 2, false}}) {
    QWidget fond;
    QPalette palette;
    palette.setColor(QPalette::Window, CouleurQt(0xE0F0F8));
    fond.setPalette(palette);
    fond.resize(140, 60);
    auto* panel = new TQSPanelArrondi(&fond);
    panel->setGeometry(10, 10, 120, 40);
    panel->SetCaption(QStringLiteral("0:00"));
    panel->Arrondi()->SetBordure(e.Bordure);
    panel->Arrondi()->SetLargeurBordure(e.Largeur);
    // Only the active colour is changed, so the disabled case shows the initial inactive grey,
    // 0xB3B3B3.
    panel->Arrondi()->CouleurBordure()->SetCouleurActive(0x737373);
    panel->setEnabled(e.Actif);
    planche.Ajouter(QString::fromUtf8(e.Libelle), fond);
  }
  // Checks only that saving returns something; the look of the four states is not compared with
  // anything.
  EXPECT_FALSE(planche.Enregistrer(cSuiteArrondi).isEmpty());
}

}  // namespace
}  // namespace ks
