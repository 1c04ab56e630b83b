/*
 * Runs the picture button as a real widget and tells which frame it shows from pixel colours.
 * Strips are painted with one known colour per frame, given to the button as a bitmap or as a PNG
 * written and read back in memory, and the state picture or a capture is then sampled. The fixture
 * owns a shown window that is the parent of the buttons it creates, so buttons with the same
 * GroupIndex act on each other, and it records clicks in order. Enter and leave are sent as
 * events, presses go through QTest.
 */
#include "ecran/controles/BoutonImagePlat.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QtTest/QTest>
#include <vector>

#include "impression/moteur/Graphiques.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

using test::CouleurPixel;

// The colours of the six frames of the test strips.
const TColor cCouleursImages[6] = {0x00C000, 0x808080, 0x0000C0, 0xC00000, 0x00C0C0, 0xC000C0};

// A strip of six frames of ATaille, each filled with its colour, magenta in
// its top-left corner.
QImage Bande(QSize ATaille) {
  // For frames of 18 × 18 the image is 108 × 18, and frame 4 covers x = 72 to 89.
  QImage image(ATaille.width() * 6, ATaille.height(), QImage::Format_ARGB32);
  for (int i = 0; i < 6; ++i) {
    for (int y = 0; y < ATaille.height(); ++y)
      for (int x = 0; x < ATaille.width(); ++x) image.setPixelColor(i * ATaille.width() + x, y, CouleurQt(cCouleursImages[i]));
    // Set after the fill, which covers the corner too. ImageSelonLEtat uses this pixel to see the
    // transparent colour at work.
    image.setPixelColor(i * ATaille.width(), 0, CouleurQt(clFuchsia));
  }
  return image;
}

// AImage read back as a PNG written in AFormat (the colour type follows it).
std::unique_ptr<TPngImage> PngDepuis(const QImage& AImage) {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  // EXPECT and not ASSERT: the function returns a value, and an ASSERT can only stand in a
  // function returning void.
  EXPECT_TRUE(AImage.save(&tampon, "PNG"));
  auto png = std::make_unique<TPngImage>();
  EXPECT_TRUE(png->ChargerDepuisDonnees(octets));
  return png;
}

class BoutonImagePlatEssai : public test::TEssaiEcran {
 protected:
  BoutonImagePlatEssai() {
    Fenetre.resize(300, 100);
    Fenetre.show();
    // Waits until the window is really on screen, so that the mouse events and captures that
    // follow work on an exposed widget.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  }
  TQSFlatBoutonImage* Creer(QPoint APosition = {10, 10}) {
    // The window owns the button as its parent, so no test deletes it. The positions the tests use
    // are 30 pixels apart for buttons 18 wide, so they don't overlap.
    auto* bouton = new TQSFlatBoutonImage(&Fenetre);
    TBitmap bande;
    bande.SetImage(Bande({18, 18}));
    // The button copies the strip, so the local bitmap may go at the end of this function.
    bouton->SetImage(&bande);
    bouton->move(APosition);
    bouton->OnClick = [this](QWidget* ASender) { Clics.push_back(ASender); };
    bouton->show();
    return bouton;
  }
  static void Entrer(QWidget* AWidget) {
    QEnterEvent entree(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // sendEvent delivers at once, so the caller can read the new state on its next line, wherever
    // the real pointer is.
    QApplication::sendEvent(AWidget, &entree);
  }
  static void Sortir(QWidget* AWidget) {
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(AWidget, &sortie);
  }
  QWidget Fenetre;
  // The senders in click order, compared as pointers and not owned.
  std::vector<QWidget*> Clics;
};

TEST_F(BoutonImagePlatEssai, TailleDepuisLaBande) {
  TQSFlatBoutonImage bouton;
  EXPECT_EQ(bouton.size(), QSize(20, 20));
  EXPECT_TRUE(bouton.Transparent());
  EXPECT_EQ(bouton.TransparentColor(), clFuchsia);
  struct Cas {
    QSize Bande;
    QSize Attendue;
  };
  // The width is divided by six and rounded down, with 1 as the least: 108 gives 18, 5 gives 0 and
  // so 1, 20 gives 3 with two columns left over.
  const Cas cas[] = {{{108, 18}, {18, 18}}, {{5, 7}, {1, 7}}, {{6, 3}, {1, 3}}, {{20, 4}, {3, 4}}};
  for (const Cas& c : cas) {
    TBitmap bande;
    bande.SetSize(c.Bande.width(), c.Bande.height());
    bouton.SetImage(&bande);
    EXPECT_EQ(bouton.size(), c.Attendue) << c.Bande.width();
  }
  // Nil: nothing left to paint.
  bouton.SetImage(nullptr);
  EXPECT_EQ(bouton.ImageComplete(), nullptr);
  EXPECT_EQ(bouton.ImageEtat(), nullptr);
  const QImage vide = test::CaptureWidget(bouton);
  // The capture is compared with its own corner colour, so the check holds whatever background the
  // platform paints.
  EXPECT_EQ(test::EtenduePixelsDifferents(vide, CouleurDepuisQt(vide.pixelColor(0, 0))), QRect());
  // A missing resource gives the 2 × 2 picture.
  bouton.ChargerImagePng(QStringLiteral("PasUneImage"));
  ASSERT_NE(bouton.ImageComplete(), nullptr);
  // 2 / 6 is 0, raised to 1; the height stays 2.
  EXPECT_EQ(bouton.size(), QSize(1, 2));
}

TEST_F(BoutonImagePlatEssai, ImageSelonLEtat) {
  auto* bouton = Creer();
  // (9, 9) is the middle of an 18 × 18 frame, far from the magenta corner. ImageEtat is asked
  // again at each call, so a state picture dropped by a change is built anew.
  auto centre = [&]() { return CouleurPixel(bouton->ImageEtat()->Image(), 9, 9); };
  EXPECT_EQ(bouton->NumeroImage(), 0);
  EXPECT_EQ(centre(), cCouleursImages[0]);
  Entrer(bouton);
  EXPECT_EQ(bouton->NumeroImage(), 4);
  EXPECT_EQ(centre(), cCouleursImages[4]);
  QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(bouton->NumeroImage(), 2);  // pressed, no longer hot
  QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(bouton->NumeroImage(), 0);  // hot again only at the next entry
  EXPECT_EQ(Clics.size(), 1u);
  bouton->SetGroupIndex(1);
  bouton->SetDown(true);
  EXPECT_EQ(bouton->NumeroImage(), 3);
  Entrer(bouton);
  EXPECT_EQ(bouton->NumeroImage(), 5);
  EXPECT_EQ(centre(), cCouleursImages[5]);
  bouton->setEnabled(false);
  // Disabled wins over the other flags: the button was down and hot just before, yet frame 1
  // shows.
  EXPECT_EQ(bouton->NumeroImage(), 1);
  EXPECT_EQ(centre(), cCouleursImages[1]);
  // Drawn with magenta transparent: the parent shows at the corner.
  bouton->setEnabled(true);
  // Hot and down are both taken off before the capture, which must show frame 0.
  Sortir(bouton);
  bouton->SetDown(false);
  const QImage image = test::CaptureWidget(*bouton);
  EXPECT_NE(CouleurPixel(image, 0, 0), clFuchsia);
  EXPECT_EQ(CouleurPixel(image, 9, 9), cCouleursImages[0]);
}

TEST_F(BoutonImagePlatEssai, AlphaDesBandesPng) {
  QImage bande = Bande({4, 4});
  // A blue pixel of alpha 0 in frame 0, the frame of a button at rest. It stays see-through only
  // if the PNG format and the copy both keep alpha.
  bande.setPixelColor(1, 1, QColor(0, 0, 255, 0));
  struct Cas {
    const char* Nom;
    QImage Image;
    int TypeCouleur;
    bool Alpha;
  };
  // Goes through RGB32 first to drop the alpha, so that the palette gets no transparent entry and
  // the PNG is a plain colour type 3.
  QImage palette = bande.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8);
  QImage gris = bande.convertToFormat(QImage::Format_Grayscale8);
  const Cas cas[] = {
      {"RGB with alpha", bande, 6, true},
      {"RGB", bande.convertToFormat(QImage::Format_RGB32), 2, false},
      {"palette", palette, 3, false},
      {"grey", gris, 0, false},
  };
  for (const Cas& c : cas) {
    const std::unique_ptr<TPngImage> png = PngDepuis(c.Image);
    // Makes sure the writer chose the expected colour type; otherwise the alpha checks below would
    // be about another case.
    EXPECT_EQ(png->TypeCouleur(), c.TypeCouleur) << c.Nom;
    TQSFlatBoutonImage bouton;
    bouton.SetImage(png.get());
    EXPECT_EQ(bouton.size(), QSize(4, 4));
    EXPECT_NE(dynamic_cast<const TGestionPngImage*>(bouton.GestionGraphic()), nullptr);
    const QImage& etat = bouton.ImageEtat()->Image();
    EXPECT_EQ(qAlpha(etat.pixel(1, 1)) == 0, c.Alpha) << c.Nom;
    EXPECT_EQ(qAlpha(etat.pixel(2, 2)), 255) << c.Nom;
  }
  // Bitmap, then PNG, then bitmap: the strip follows the kind.
  TQSFlatBoutonImage bouton;
  // The strategy has to change with the kind of picture in both directions, not just at the first
  // SetImage.
  TBitmap bitmap;
  bitmap.SetImage(bande);
  bouton.SetImage(&bitmap);
  EXPECT_NE(dynamic_cast<const TBitmap*>(bouton.ImageComplete()), nullptr);
  const std::unique_ptr<TPngImage> png = PngDepuis(bande);
  bouton.SetImage(png.get());
  EXPECT_NE(dynamic_cast<const TPngImage*>(bouton.ImageComplete()), nullptr);
  bouton.SetImage(&bitmap);
  EXPECT_NE(dynamic_cast<const TBitmap*>(bouton.ImageComplete()), nullptr);
  EXPECT_NE(dynamic_cast<const TGestionBitmap*>(bouton.GestionGraphic()), nullptr);
}

TEST_F(BoutonImagePlatEssai, GroupeExclusifEtAllowAllUpPartage) {
  auto* a = Creer({10, 10});
  auto* b = Creer({40, 10});
  auto* seul = Creer({70, 10});
  a->SetGroupIndex(3);
  b->SetGroupIndex(3);
  QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(a->Down());
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(b->Down());
  EXPECT_FALSE(a->Down());
  // Without AllowAllUp a down button stays down when clicked.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  // The refused toggle is still a click: it is the second b in the list checked below.
  EXPECT_TRUE(b->Down());
  // AllowAllUp given to one goes to the whole group.
  a->SetAllowAllUp(true);
  EXPECT_TRUE(b->AllowAllUp());
  // Same parent, but GroupIndex 0, so the shared flag doesn't reach it.
  EXPECT_FALSE(seul->AllowAllUp());
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(b->Down());
  // A button without group is never down.
  QTest::mouseClick(seul, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(seul->Down());
  EXPECT_EQ(Clics, (std::vector<QWidget*>{a, b, b, b, seul}));
  // Enter and leave events.
  int entrees = 0, sorties = 0;
  seul->OnMouseEnter = [&](QWidget*) { ++entrees; };
  seul->OnMouseLeave = [&](QWidget*) { ++sorties; };
  Entrer(seul);
  Sortir(seul);
  EXPECT_EQ(entrees, 1);
  EXPECT_EQ(sorties, 1);
}

TEST_F(BoutonImagePlatEssai, ArtefactsDesImages) {
  test::TPlancheContact planche(QStringLiteral("TQSFlatBoutonImage"), 6);
  const char* const noms[] = {"normal", "inactif", "enfonce", "bas", "survol", "bas et survol"};
  for (bool avecTexte : {false, true}) {
    // i is also the frame number expected for the state, in the order of the names above.
    for (int i = 0; i < 6; ++i) {
      // On the stack, so it leaves the window at the end of each turn. The next button of group 1
      // then has no sibling left to put up or be put up by.
      TQSFlatBoutonImage bouton(&Fenetre);
      TBitmap bande;
      bande.SetImage(Bande({40, 24}));
      bouton.SetImage(&bande);
      if (avecTexte) bouton.SetCaption(QStringLiteral("Ok"));
      bouton.SetGroupIndex(1);
      bouton.show();
      // Takes away a hot state that the real pointer may have given when the button was shown
      // under it.
      Sortir(&bouton);
      if (i == 1) bouton.setEnabled(false);
      if (i == 2) QTest::mousePress(&bouton, Qt::LeftButton, {}, QPoint(5, 5));
      if (i == 3 || i == 5) bouton.SetDown(true);
      if (i == 4 || i == 5) Entrer(&bouton);
      planche.Ajouter(QString::fromUtf8(noms[i]) + (avecTexte ? QStringLiteral(", texte") : QString()), bouton);
    }
  }
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("BoutonImagePlat")).isEmpty());
}

}  // namespace
}  // namespace ks
