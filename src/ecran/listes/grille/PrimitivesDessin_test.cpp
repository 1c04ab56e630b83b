/*
 * Draws the primitives on small in-memory images and compares the boxes they return, and chosen
 * pixels, with values worked out by hand. DessinerSurImage hands a canvas over a
 * background-coloured image to a lambda and returns the image, so boxes leave the lambda through
 * captured references and pixels are read afterwards. Expected text sizes come from a separate
 * measuring canvas with the same font, so they follow whatever font the machine provides. Contact
 * sheets and single images are saved along the way for viewing; no expectation reads them back.
 */
#include "ecran/listes/grille/PrimitivesDessin.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

using test::CouleurPixel;
using test::DessinerSurImage;

const QString cSuitePrimitives = QStringLiteral("PrimitivesDessin");
// These three differ from one another and from the lime pen and aqua brush set in Symbole, so a
// pixel's colour tells whether it is background, fill or outline.
constexpr TColor cFond = clWhite;
constexpr TColor cRemplissage = clYellow;
constexpr TColor cTrait = clRed;

// Draws one symbol with its origin at (5, 5) of a 30 by 30 image, which leaves background around
// it for checks outside the box. ABoite receives the box reported by DessinerSymbole.
QImage Symbole(int ASymbole, int ATaille, QRect& ABoite) {
  return DessinerSurImage(QSize(30, 30), cFond, [&](TCanvas& c) {
    c.Pen().Color = clLime;
    c.Brush().Color = clAqua;
    DessinerSymbole(c, 5, 5, ABoite, cRemplissage, cTrait, ASymbole, ATaille);
    // The canvas's own pen and brush are given back.
    EXPECT_EQ(c.Pen().Color, clLime);
    EXPECT_EQ(c.Brush().Color, clAqua);
  });
}

TEST(PrimitivesDessin, FlecheDeTailleOnzeDepuisUneTaillePaire) {
  QRect boite;
  const QImage image = Symbole(cSymboleFleche, 10, boite);
  test::EnregistrerArtefact(image.scaled(image.size() * 8), cSuitePrimitives, QStringLiteral("fleche_10"));
  // The even size 10 is raised to the odd side 11, which gives the arrow a middle row for its
  // point.
  EXPECT_EQ(boite, QRect(5, 5, 11, 11));
  // s = 11: the polygon's corners (x, y) from the symbol's origin.
  const QPoint coins[] = {{0, 3}, {5, 3}, {5, 0}, {11, 6}, {5, 12}, {5, 9}, {0, 9}};
  for (const QPoint& p : coins) EXPECT_EQ(CouleurPixel(image, 5 + p.x(), 5 + p.y()), cTrait) << p.x() << "," << p.y();
  struct Cas {
    int X, Y;
    TColor Couleur;
  };
  // The shaft lies between rows 3 and 9. The head's upper slope runs from (5, 0) to (11, 6), so at
  // x = 7 it starts at row 2 and (7, 6) is inside, while at x = 10 it starts at row 5 and (10, 1)
  // is outside.
  const Cas cas[] = {
      {2, 6, cRemplissage},  // the shaft
      {7, 6, cRemplissage},  // the head
      {2, 1, cFond},         // above the shaft
      {2, 11, cFond},        // below it
      {10, 1, cFond},        // beside the head's slope
      {12, 6, cFond},        // past the point
  };
  for (const Cas& c : cas) EXPECT_EQ(CouleurPixel(image, 5 + c.X, 5 + c.Y), c.Couleur) << c.X << "," << c.Y;
}

TEST(PrimitivesDessin, SymbolesEtLeursBoites) {
  struct Cas {
    const char* Nom;
    int Symbole;
    QRect Boite;
    QPoint Interieur;  // a pixel inside (from the origin)
    TColor Couleur;
  };
  // The size is 8 throughout. The bar is 2 high, so both of its rows are outline and its sample
  // has the line colour, not the fill. Symbol 9 is unknown: the box must be empty and the sampled
  // pixel untouched.
  const Cas cas[] = {
      {"carré", cSymboleCarre, QRect(5, 5, 8, 8), {3, 3}, cRemplissage},
      {"rond", cSymboleRond, QRect(5, 5, 8, 8), {4, 4}, cRemplissage},
      {"barre", cSymboleBarre, QRect(5, 5, 8, 2), {3, 0}, cTrait},
      {"trait, tout à la couleur du trait", cSymboleTrait, QRect(5, 5, 8, 1), {3, 0}, cTrait},
      {"inconnu", 9, QRect(), {3, 3}, cFond},
  };
  test::TPlancheContact planche(QStringLiteral("symboles"), 5);
  for (const Cas& c : cas) {
    QRect boite;
    const QImage image = Symbole(c.Symbole, 8, boite);
    planche.Ajouter(QString::fromUtf8(c.Nom), image.scaled(image.size() * 4));
    EXPECT_EQ(boite, c.Boite) << c.Nom;
    EXPECT_EQ(CouleurPixel(image, 5 + c.Interieur.x(), 5 + c.Interieur.y()), c.Couleur) << c.Nom;
    // Nothing drawn outside the box.
    EXPECT_EQ(CouleurPixel(image, 5 + 9, 5 + 3), cFond) << c.Nom;
  }
  planche.Enregistrer(cSuitePrimitives);
}

TEST(PrimitivesDessin, RectangleDeLImageAjustee) {
  struct Cas {
    const char* Nom;
    QRect Rect;
    QSize Image;
    int H, V;
    QRect Attendu;
  };
  // First case: 200 x 100 in 50 x 50 gives a width of 50 and a height of 100 * 50 / 200 = 25;
  // centring adds (50 - 25) / 2 = 12 to the top 20, hence 32. An 11-wide picture centred in 50
  // likewise starts at 19, the half being dropped. For 80 x 40 in 40 x 10, fitting the width alone
  // would give 40 x 20, still too high, so the height decides and the result is 20 x 10.
  const Cas cas[] = {
      {"plus large, centrée", QRect(10, 20, 50, 50), QSize(200, 100), 2, 2, QRect(10, 32, 50, 25)},
      {"plus haute, en bas à droite", QRect(0, 0, 50, 50), QSize(100, 200), 1, 1, QRect(25, 0, 25, 50)},
      {"plus petite, en haut à gauche", QRect(4, 4, 50, 50), QSize(10, 6), 0, 0, QRect(4, 4, 10, 6)},
      {"plus petite, centrée", QRect(0, 0, 50, 50), QSize(11, 6), 2, 2, QRect(19, 22, 11, 6)},
      // 30 * 10 / 20 = 15; 25 * 10 / 20 = 12.5 gives 12 (halves to even).
      {"moitié arrondie au pair", QRect(0, 0, 10, 100), QSize(20, 25), 0, 0, QRect(0, 0, 10, 12)},
      {"trop large puis trop haute", QRect(0, 0, 40, 10), QSize(80, 40), 0, 0, QRect(0, 0, 20, 10)},
      {"rectangle sans largeur", QRect(0, 0, 0, 50), QSize(10, 10), 0, 0, QRect()},
      {"rectangle sans hauteur", QRect(0, 0, 50, 0), QSize(10, 10), 0, 0, QRect()},
      {"image vide", QRect(0, 0, 50, 50), QSize(0, 0), 0, 0, QRect()},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(RectangleImageAjustee(c.Rect, c.Image.width(), c.Image.height(), c.H, c.V), c.Attendu) << c.Nom;
  }
}

TEST(PrimitivesDessin, ImageAjusteeDessinee) {
  TBitmap image;
  image.SetImage([] {
    QImage i(200, 100, QImage::Format_ARGB32);
    i.fill(Qt::blue);
    return i;
  }());
  QRect dessinee;
  const QImage resultat = DessinerSurImage(QSize(70, 70), cFond, [&](TCanvas& c) {
    DessinerImageAjustee(c, QRect(10, 10, 50, 50), &image, 2, 2, dessinee);
  });
  test::EnregistrerArtefact(resultat, cSuitePrimitives, QStringLiteral("image_ajustee"));
  EXPECT_EQ(dessinee, QRect(10, 22, 50, 25));
  // The picture covers rows 22 to 46, so row 34 is its middle, while rows 20 and 48 are in the
  // bands left above and below it.
  EXPECT_EQ(CouleurPixel(resultat, 35, 34), clBlue);
  EXPECT_EQ(CouleurPixel(resultat, 35, 20), cFond);
  EXPECT_EQ(CouleurPixel(resultat, 35, 48), cFond);
  // No picture, or an empty one: nothing drawn, an empty rectangle.
  TBitmap vide;
  for (const TGraphic* rien : {static_cast<const TGraphic*>(nullptr), static_cast<const TGraphic*>(&vide)}) {
    // Starts non-empty, so the emptiness checked below can come from nothing but the call.
    QRect r(1, 1, 1, 1);
    const QImage blanc = DessinerSurImage(QSize(20, 20), cFond,
                                          [&](TCanvas& c) { DessinerImageAjustee(c, QRect(0, 0, 20, 20), rien, 0, 0, r); });
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(test::EtenduePixelsDifferents(blanc, cFond).isEmpty());
  }
}

TEST(PrimitivesDessin, FormatEtBoiteDuTexte) {
  struct Cas {
    int Alignement;
    bool UneLigne;
    uint32_t Format;
  };
  // Alignments 1 and 3 share DT_RIGHT; what sets them apart is the side of AX on which the box is
  // put, checked further down.
  const Cas cas[] = {
      {0, true, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS},
      {1, true, DT_RIGHT | DT_SINGLELINE | DT_WORD_ELLIPSIS},
      {2, false, DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK | DT_WORD_ELLIPSIS},
      {3, false, DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK | DT_WORD_ELLIPSIS},
  };
  for (const Cas& c : cas) EXPECT_EQ(FormatTexte(c.Alignement, c.UneLigne), c.Format) << c.Alignement;

  TCanvas mesure;
  mesure.Font() = TFont(QStringLiteral("Arial"), -13);
  const QString texte = QStringLiteral("Emploi du temps");
  // Measured in the regular style, before MesurerTexte changes the canvas's font; the later boxes
  // in regular style are compared with these two values.
  const int l = mesure.TextWidth(texte);
  const int h = mesure.TextHeight(QStringLiteral("M"));
  QRect r;
  MesurerTexte(mesure, 3, 4, r, true, {}, 0, texte, 0);
  EXPECT_EQ(r, QRect(3, 4, l, h));
  // An italic text is measured with one space more, so that its slant
  // does not wrap its last word.
  MesurerTexte(mesure, 0, 0, r, false, {TFontStyle::fsItalic}, 0, texte, 0);
  EXPECT_TRUE(mesure.Font().Style().Contient(TFontStyle::fsItalic));
  EXPECT_EQ(r.height(), mesure.TextHeight(QStringLiteral("M")));
  // The canvas is still italic here, since MesurerTexte leaves its style on it, so this width and
  // the one measured inside the call use the same font.
  EXPECT_LE(r.width(), mesure.TextWidth(texte + QLatin1Char(' ')));
  // Several lines when the width given is smaller than the text.
  MesurerTexte(mesure, 0, 0, r, false, {}, 0, texte, l / 2);
  EXPECT_GE(r.height(), 2 * h);

  // Alignment 3 puts the box left of AX; heights and widths limited.
  struct CasDessin {
    const char* Nom;
    int Alignement, HauteurMax, LargeurMax;
    QString Texte;
    QRect Attendu;
  };
  // The drawing point is (100, 10) in an image 220 wide, which leaves room on both sides of it. In
  // the last case the box is that of the first line alone: neither the line break nor "suite" may
  // widen or heighten it.
  const CasDessin dessins[] = {
      {"à droite de X", 0, 0, 0, texte, QRect(100, 10, l, h)},
      {"à gauche de X", 3, 0, 0, texte, QRect(100 - l, 10, l, h)},
      {"hauteur limitée", 0, 5, 0, texte, QRect(100, 10, l, 5)},
      {"coupé au premier saut de ligne", 0, 0, 0, texte + QStringLiteral("\r\nsuite"), QRect(100, 10, l, h)},
  };
  test::TPlancheContact planche(QStringLiteral("textes"), 3);
  for (const CasDessin& c : dessins) {
    QRect boite;
    const QImage image = DessinerSurImage(QSize(220, 30), cFond, [&](TCanvas& cv) {
      cv.Font() = TFont(QStringLiteral("Arial"), -13);
      DessinerTexte(cv, 100, 10, boite, true, {}, c.Alignement, c.Texte, c.HauteurMax, c.LargeurMax);
    });
    planche.Ajouter(QString::fromUtf8(c.Nom), image);
    EXPECT_EQ(boite, c.Attendu) << c.Nom;
    // Nothing drawn outside the box.
    const QRect encre = test::EtenduePixelsDifferents(image, cFond);
    // A box cut to 5 rows may hold no ink, and QRect::contains answers false for a null rectangle,
    // hence the second condition.
    EXPECT_TRUE(boite.contains(encre) || encre.isEmpty()) << c.Nom;
  }
  // A width limit cuts the text with an ellipsis inside it.
  QRect boite;
  const QImage coupe = DessinerSurImage(QSize(220, 30), cFond, [&](TCanvas& cv) {
    cv.Font() = TFont(QStringLiteral("Arial"), -13);
    DessinerTexte(cv, 100, 10, boite, true, {}, 0, texte, 0, 30);
  });
  planche.Ajouter(QStringLiteral("largeur limitée"), coupe);
  EXPECT_EQ(boite.left(), 100);
  EXPECT_GT(boite.width(), 0);
  // The limit is an upper bound: the box may be narrower than 30, so no exact width is expected.
  EXPECT_LE(boite.width(), 30);
  EXPECT_TRUE(boite.contains(test::EtenduePixelsDifferents(coupe, cFond)));
  planche.Enregistrer(cSuitePrimitives);
}

TEST(PrimitivesDessin, PasDeBouclierSurCeSysteme) {
  TBitmap bitmap;
  // A recognisable picture is put in first, so that a bitmap cleared or replaced by the failed
  // call would show in the comparison at the end.
  QImage avant(3, 3, QImage::Format_ARGB32);
  avant.fill(Qt::green);
  bitmap.SetImage(avant);
  TIcon icone;
  EXPECT_FALSE(ChargerIconeBouclierUAC(icone));
  EXPECT_TRUE(icone.Empty());
  EXPECT_FALSE(BitmapBouclierUAC(bitmap));
  EXPECT_EQ(bitmap.Image(), avant);
}

}  // namespace
}  // namespace ks
