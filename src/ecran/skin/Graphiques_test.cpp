/*
 * Checks the picture classes through blank pictures made from a class object, loading from bytes,
 * and two ways of being see-through: a key colour in a bitmap and alpha in a PNG. The pictures are
 * a few pixels wide and built in memory, so no picture file is needed. Where drawing matters, a
 * picture is painted over a plain background and single pixels of the result are read back.
 */
#include "impression/moteur/Graphiques.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

TEST(Graphiques, ChaqueClasseFaitSesImagesViergesSaufLaRacine) {
  struct Cas {
    const TGraphicClass* Classe;
    const char* Nom;
    bool Transparente;  // a blank picture of the class
  };
  const Cas cas[] = {{&TBitmap::Class(), "TBitmap", false},
                     {&TIcon::Class(), "TIcon", true},
                     {&TPngImage::Class(), "TPngImage", true},
                     {&TQSPngImage::Class(), "TQSPngImage", true},
                     {&TJPEGImage::Class(), "TJPEGImage", false}};
  for (const Cas& c : cas) {
    std::unique_ptr<TGraphic> image = c.Classe->Creer();
    // Stops the test here, since the next lines dereference the picture.
    ASSERT_NE(image, nullptr) << c.Nom;
    EXPECT_EQ(image->ClassName(), QString::fromLatin1(c.Nom));
    EXPECT_TRUE(image->Empty());
    image->SetSize(3, 2);
    EXPECT_EQ(image->Image().size(), QSize(3, 2));
    // (2, 1) is the last pixel of a 3 by 2 picture, so the fill must have reached the far corner.
    EXPECT_EQ(image->Image().pixelColor(2, 1), c.Transparente ? QColor(Qt::transparent) : QColor(Qt::white)) << c.Nom;
  }
  EXPECT_EQ(TGraphic::Class().Creer(), nullptr);
  EXPECT_TRUE(TQSPngImage::Class().InheritsFrom(&TPngImage::Class()));
}

TEST(Graphiques, LectureDeSonFormatSeulement) {
  QImage source(4, 3, QImage::Format_ARGB32);
  source.fill(QColor(10, 20, 30));
  QByteArray png;
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  ASSERT_TRUE(source.save(&tampon, "PNG"));
  TPngImage image;
  ASSERT_TRUE(image.ChargerDepuisDonnees(png));
  EXPECT_EQ(image.Image().pixelColor(3, 2), QColor(10, 20, 30));
  // PNG bytes are not a bitmap, nor anything else a picture: refused, the
  // picture as it was.
  TBitmap bitmap;
  // A size of its own, so that the check after the refused load can tell whether the picture was
  // kept.
  bitmap.SetSize(2, 2);
  EXPECT_FALSE(bitmap.ChargerDepuisDonnees(png));
  // The 17 bytes are the 8 of the PNG signature, 8 of text and the closing NUL: the start is right
  // but no image follows.
  EXPECT_FALSE(image.ChargerDepuisDonnees(QByteArray("\x89PNG\r\n\x1a\n tronque", 17)));
  EXPECT_EQ(bitmap.Image().size(), QSize(2, 2));
  EXPECT_EQ(image.Image().size(), QSize(4, 3));
}

TEST(Graphiques, BitmapTransparentEtCouleurTransparenteDuPng) {
  TBitmap bitmap;
  bitmap.SetSize(4, 4);
  bitmap.Image().setPixelColor(0, 3, QColor(255, 0, 255));  // bottom-left: the default transparent colour
  bitmap.Image().setPixelColor(1, 1, QColor(255, 0, 255));
  EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
  bitmap.SetTransparent(true);
  // Drawn at (1, 1), so bitmap pixel (1, 1) lands on (2, 2) and the white (2, 2) on (3, 3).
  const QImage dessin = test::DessinerSurImage(QSize(6, 6), clBlue, [&](TCanvas& c) { c.Draw(1, 1, bitmap); });
  EXPECT_EQ(test::CouleurPixel(dessin, 2, 2), clBlue);   // the fuchsia pixel is not drawn
  EXPECT_EQ(test::CouleurPixel(dessin, 3, 3), clWhite);
  bitmap.SetTransparent(false);
  const QImage opaque = test::DessinerSurImage(QSize(6, 6), clBlue, [&](TCanvas& c) { c.Draw(1, 1, bitmap); });
  EXPECT_EQ(test::CouleurPixel(opaque, 2, 2), clFuchsia);

  TQSPngImage png;
  // The bitmap is opaque again by now, so the fuchsia pixels reach the PNG as a plain colour;
  // setting the transparent colour then takes their alpha to 0.
  png.Assign(bitmap);
  png.SetTransparentColor(clFuchsia);
  EXPECT_EQ(png.Image().pixelColor(1, 1).alpha(), 0);
  EXPECT_EQ(png.Image().pixelColor(2, 2), QColor(Qt::white));
}

TEST(Graphiques, InitTransparentBitmapDuPng) {
  TQSPngImage png;
  png.SetSize(5, 4);  // transparent
  png.Image().setPixelColor(2, 1, QColor(0, 128, 0));
  TBitmap bitmap;
  // The fully transparent pixels take the key colour, while the one opaque pixel keeps its green.
  png.InitTransparentBitmap(bitmap, clFuchsia);
  EXPECT_EQ(bitmap.Image().size(), QSize(5, 4));
  EXPECT_TRUE(bitmap.Transparent());
  EXPECT_EQ(bitmap.TransparentColor(), clFuchsia);
  EXPECT_EQ(bitmap.Image().pixelColor(0, 0), QColor(255, 0, 255));
  EXPECT_EQ(bitmap.Image().pixelColor(2, 1), QColor(0, 128, 0));
  // Drawn, it shows what the PNG shows.
  const QImage dessin = test::DessinerSurImage(QSize(5, 4), clYellow, [&](TCanvas& c) { c.Draw(0, 0, bitmap); });
  EXPECT_EQ(test::CouleurPixel(dessin, 0, 0), clYellow);
  EXPECT_EQ(test::CouleurPixel(dessin, 2, 1), clGreen);
}

}  // namespace
}  // namespace ks
