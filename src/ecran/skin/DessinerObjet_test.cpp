#include "ecran/skin/DessinerObjet.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <array>
#include <set>
#include <utility>
#include <vector>

#include "core/objects/Exception.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

const QString cSuiteDessinerObjet = QStringLiteral("DessinerObjet");

// The pixels of AImage that are not AFond.
std::set<std::pair<int, int>> PixelsDessines(const QImage& AImage, TColor AFond) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x)
      if (test::CouleurPixel(AImage, x, y) != AFond) pixels.insert({x, y});
  return pixels;
}

TEST(DessinerObjet, DispositionDuGlypheEtDuTexte) {
  const QRect bouton(0, 0, 100, 30);  // centre (50, 15), right 100, bottom 30
  const QSize glyphe(16, 10), texte(40, 8);
  struct Cas {
    const char* Nom;
    int Disposition, Marge;
    QPoint Glyphe, Texte;
  };
  const Cas cas[] = {
      // Centred: w2 = (40 + 16 + 4) / 2 = 30, h2 = (8 + 10 + 4) / 2 = 11.
      {"centred, glyph left", blGlyphLeft, -1, {20, 10}, {40, 11}},
      {"centred, glyph right", blGlyphRight, -1, {64, 10}, {20, 11}},
      {"centred, glyph above", blGlyphTop, -1, {42, 4}, {30, 18}},
      {"centred, glyph below", blGlyphBottom, -1, {42, 16}, {30, 4}},
      {"margin 0, glyph left", blGlyphLeft, 0, {0, 10}, {20, 11}},
      {"margin 5, glyph left", blGlyphLeft, 5, {5, 10}, {25, 11}},
      {"margin 5, glyph right", blGlyphRight, 5, {79, 10}, {35, 11}},
      {"margin 5, glyph above", blGlyphTop, 5, {42, 5}, {30, 19}},
      {"margin 5, glyph below", blGlyphBottom, 5, {42, 15}, {30, 3}},
      {"unknown layout", 4, -1, {-7, -7}, {-9, -9}},
      {"negative layout", -1, 5, {-7, -7}, {-9, -9}},
  };
  for (const Cas& c : cas) {
    QPoint positionGlyphe(-7, -7), positionTexte(-9, -9);
    CalculerDispositionGlypheTexte(c.Disposition, bouton, glyphe, texte, c.Marge, 4, positionGlyphe, positionTexte);
    EXPECT_EQ(positionGlyphe, c.Glyphe) << c.Nom;
    EXPECT_EQ(positionTexte, c.Texte) << c.Nom;
  }
  // A rectangle away from the origin: its left and top count, halves
  // rounded toward zero.
  QPoint positionGlyphe, positionTexte;
  CalculerDispositionGlypheTexte(blGlyphLeft, QRect(10, 20, 101, 31), QSize(15, 9), QSize(40, 7), -1, 4, positionGlyphe,
                                 positionTexte);
  EXPECT_EQ(positionGlyphe, QPoint(60 - 29, 35 - 4));
  EXPECT_EQ(positionTexte, QPoint(60 + 29 - 40, 35 - 3));
}

TEST(DessinerObjet, RectanglePointilleUnPointSurDeux) {
  // 2 x 2 from (0, 0) to (2, 2): the perimeter's 8 points, every other one.
  const std::set<std::pair<int, int>> coins{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
  const std::set<std::pair<int, int>> milieux{{1, 0}, {2, 1}, {1, 2}, {0, 1}};
  for (bool premier : {true, false}) {
    const QImage image = test::DessinerSurImage(QSize(6, 6), clWhite, [&](TCanvas& ACanevas) {
      DessinerRectanglePointille(ACanevas, QRect(0, 0, 2, 2), clNavy, premier);
      EXPECT_EQ(ACanevas.Pen().Color, clNavy);
    });
    EXPECT_EQ(PixelsDessines(image, clWhite), premier ? coins : milieux) << premier;
    for (const auto& [x, y] : premier ? coins : milieux) EXPECT_EQ(test::CouleurPixel(image, x, y), clNavy);
  }
  // A longer walk keeps alternating around the corners: 4 + 3 + 4 + 3 points
  // from (1, 1), half of them drawn.
  const QImage image = test::DessinerSurImage(QSize(8, 8), clWhite, [](TCanvas& ACanevas) {
    DessinerRectanglePointille(ACanevas, QRect(1, 1, 4, 3), clBlack, true);
  });
  EXPECT_EQ(PixelsDessines(image, clWhite).size(), 7u);
  EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), QRect(1, 1, 5, 4));
  // Nothing for a width or a height of 0.
  for (const QRect& vide : {QRect(1, 1, 0, 3), QRect(1, 1, 3, 0)}) {
    const QImage rien = test::DessinerSurImage(
        QSize(8, 8), clWhite, [&](TCanvas& ACanevas) { DessinerRectanglePointille(ACanevas, vide, clBlack, true); });
    EXPECT_TRUE(PixelsDessines(rien, clWhite).empty());
  }
}

TEST(DessinerObjet, HachuresPixelParPixel) {
  // Spacing 1 and thickness 1: every other pixel, shifted by one each row.
  TBitmap bitmap;
  bitmap.SetSize(10, 6);
  TQSDessinerObjet::DessinerHachures(bitmap, QRect(1, 1, 8, 4), 1, 1, clRed);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool dedans = x >= 1 && x < 9 && y >= 1 && y < 5;
      const bool rempli = dedans && (x - 1 + y - 1) % 2 == 0;
      EXPECT_EQ(test::CouleurPixel(bitmap.Image(), x, y), rempli ? clRed : clWhite) << x << "," << y;
    }
  // The box's grayed mark: spacing 3, thickness 1, rows of 7 pixels.
  const QImage image = test::DessinerSurImage(QSize(7, 4), clWhite, [](TCanvas& ACanevas) {
    ACanevas.Brush() = {clYellow, TBrushStyle::bsClear};
    TQSDessinerObjet::DessinerHachures(ACanevas, QRect(0, 0, 7, 4), 3, 1, clBlack);
    EXPECT_EQ(ACanevas.Brush().Color, clYellow);  // the brush as it was
    EXPECT_EQ(ACanevas.Brush().Style, TBrushStyle::bsClear);
  });
  const char* attendu[] = {"X.XXX.X", "XX.XXX.", "XXX.XXX", ".XXX.XX"};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(test::CouleurPixel(image, x, y), attendu[y][x] == 'X' ? clBlack : clWhite) << x << "," << y;
  // Negative coordinates: a range error, nothing drawn; no spacing, nothing.
  TBitmap intact;
  intact.SetSize(4, 4);
  EXPECT_THROW(TQSDessinerObjet::DessinerHachures(intact, QRect(-1, 0, 3, 3), 1, 1, clRed), ERangeError);
  EXPECT_THROW(TQSDessinerObjet::DessinerHachures(intact, QRect(0, -2, 3, 1), 1, 1, clRed), ERangeError);
  TQSDessinerObjet::DessinerHachures(intact, QRect(0, 0, 4, 4), 0, 0, clRed);
  EXPECT_TRUE(PixelsDessines(intact.Image(), clWhite).empty());
}

TEST(DessinerObjet, DegradeParBandes) {
  const std::array<TColor, 3> couleurs{clRed, clLime, clBlue};
  // Vertical over 100 pixels: the colours at y = 0, 50 and towards 100.
  const QImage vertical = test::DessinerSurImage(QSize(20, 100), clWhite, [&](TCanvas& ACanevas) {
    TQSDessinerObjet::DrawGradient(ACanevas, QRect(0, 0, 20, 100), false, couleurs);
  });
  EXPECT_EQ(test::CouleurPixel(vertical, 5, 0), clRed);
  EXPECT_EQ(test::CouleurPixel(vertical, 5, 50), clLime);
  EXPECT_EQ(test::CouleurPixel(vertical, 19, 50), clLime);
  EXPECT_EQ(test::CouleurPixel(vertical, 0, 25), TColor(0x007F7F));  // half-way: 255 - 127, 127
  EXPECT_EQ(test::CouleurPixel(vertical, 5, 99), TColor(0xF90500));  // 49/50 of the way, 16-bit channels cut
  // Horizontal, and placed from the painter's origin: the rectangle's left
  // and top are not added.
  const QImage horizontal = test::DessinerSurImage(QSize(40, 10), clWhite, [&](TCanvas& ACanevas) {
    TQSDessinerObjet::DrawGradient(ACanevas, QRect(10, 5, 20, 4), true, std::span(couleurs).first(2));
  });
  EXPECT_EQ(test::CouleurPixel(horizontal, 0, 0), clRed);
  EXPECT_EQ(test::CouleurPixel(horizontal, 10, 3), TColor(0x007F7F));
  EXPECT_EQ(test::EtenduePixelsDifferents(horizontal, clWhite), QRect(0, 0, 20, 4));
  // Vertices to the nearest pixel, halves to even: 4 colours over 5 pixels
  // put the second at 2 (5/3 = 1.67), the third at 3 (3.33); 3 colours put
  // the middle one at 2 over 5 pixels (2.5), at 4 over 7 (3.5).
  const std::array<TColor, 4> quatre{clBlack, clRed, clLime, clBlue};
  struct Sommet {
    std::span<const TColor> Couleurs;
    int Largeur, X;
    TColor Attendue;
  };
  for (const Sommet& s : {Sommet{quatre, 5, 2, clRed}, Sommet{quatre, 5, 3, clLime}, Sommet{couleurs, 5, 2, clLime},
                          Sommet{couleurs, 7, 4, clLime}}) {
    const QImage arrondi = test::DessinerSurImage(QSize(s.Largeur, 1), clWhite, [&](TCanvas& ACanevas) {
      TQSDessinerObjet::DrawGradient(ACanevas, QRect(0, 0, s.Largeur, 1), true, s.Couleurs);
    });
    EXPECT_EQ(test::CouleurPixel(arrondi, s.X, 0), s.Attendue) << s.Largeur << " " << s.X;
    EXPECT_NE(test::CouleurPixel(arrondi, s.X - 1, 0), s.Attendue) << s.Largeur << " " << s.X;
  }
  // Fewer than two colours or a system colour: an error, nothing drawn.
  const std::array<TColor, 2> systeme{clRed, clBtnFace};
  for (std::span<const TColor> refusees :
       {std::span<const TColor>(couleurs).first(1), std::span<const TColor>(systeme)}) {
    const QImage rien = test::DessinerSurImage(QSize(10, 10), clWhite, [&](TCanvas& ACanevas) {
      try {
        TQSDessinerObjet::DrawGradient(ACanevas, QRect(0, 0, 10, 10), false, refusees);
        ADD_FAILURE() << "accepted";
      } catch (const ERangeError& e) {
        EXPECT_FALSE(e.Message().isEmpty());
      }
    });
    EXPECT_TRUE(PixelsDessines(rien, clWhite).empty());
  }
  TCanvas sansPeintre;
  EXPECT_THROW(TQSDessinerObjet::DrawGradient(sansPeintre, QRect(0, 0, 5, 5), true, systeme), ERangeError);
  test::EnregistrerArtefact(vertical, cSuiteDessinerObjet, QStringLiteral("DegradeVertical"));
}

TEST(DessinerObjet, TexteMesureEtEcritDansUnRectangle) {
  const TFont police(QStringLiteral("Arial"), -13, clBlack);
  const QFontMetrics metriques(police.EnQFont());
  EXPECT_EQ(TQSRetaillageObjet::LargeurTexteSelonPolice(police, QString()), 0);
  EXPECT_EQ(TQSRetaillageObjet::LargeurTexteSelonPolice(police, QStringLiteral("Emploi du temps")),
            metriques.horizontalAdvance(QStringLiteral("Emploi du temps")));
  EXPECT_EQ(TQSRetaillageObjet::HauteurTexteSelonPolice(police, QString()), metriques.height());

  // A centred text wider than its rectangle is written from 3 pixels inside,
  // left-aligned; one that fits stays centred. Both drawn without prefix.
  auto dessin = [&](const QString& ATexte, const QRect& ARect, uint32_t AFormat, bool AAfficher) {
    return test::DessinerSurImage(QSize(200, 20), clWhite, [&](TCanvas& ACanevas) {
      ACanevas.Font() = police;
      ACanevas.Brush() = {clYellow, TBrushStyle::bsSolid};
      QRect r = ARect;
      if (AAfficher) {
        TQSEcrireTexte::AfficherChaineDansCanvas(ACanevas, r, ATexte, AFormat);
        EXPECT_EQ(ACanevas.BkMode(), OPAQUE);  // restored
      } else {
        ACanevas.SetBkMode(TRANSPARENT);
        ACanevas.DrawText(ATexte, r, AFormat);
      }
    });
  };
  const QString large = QStringLiteral("Salle&B du deuxième étage");
  const QRect cadre(20, 2, metriques.horizontalAdvance(large) - 10, 16);
  ASSERT_GT(metriques.horizontalAdvance(large) + 4, cadre.width() + 1);
  const QImage ecrit = dessin(large, cadre, DT_CENTER | DT_VCENTER, true);
  EXPECT_EQ(ecrit, dessin(large, cadre.adjusted(3, 0, -3, 0), DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, false));
  EXPECT_GE(test::EtenduePixelsDifferents(ecrit, clWhite).left(), cadre.left() + 3);
  const QString court = QStringLiteral("S&B");
  EXPECT_EQ(dessin(court, cadre, DT_CENTER, true),
            dessin(court, cadre, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX, false));
  // Word-wrapped: no single line added.
  const QRect haut(0, 0, 60, 20);
  EXPECT_EQ(dessin(QStringLiteral("a b c d e f g h i j"), haut, DT_WORDBREAK, true),
            dessin(QStringLiteral("a b c d e f g h i j"), haut, DT_WORDBREAK | DT_NOPREFIX, false));
  test::EnregistrerArtefact(ecrit, cSuiteDessinerObjet, QStringLiteral("AfficherChaineDansCanvas"));
}

TEST(DessinerObjet, GlypheEtTexteDUnBouton) {
  // A strip of two 8 x 6 glyphs, red then blue, magenta around a 4 x 4 square.
  TBitmap glyphes;
  glyphes.SetSize(16, 6);
  {
    QPainter peintre(&glyphes.Image());
    peintre.fillRect(0, 0, 16, 6, CouleurQt(clFuchsia));
    peintre.fillRect(2, 1, 4, 4, CouleurQt(clRed));
    peintre.fillRect(10, 1, 4, 4, CouleurQt(clBlue));
  }
  const QRect bouton(0, 0, 40, 20);
  for (bool enfonce : {false, true}) {
    const QImage image = test::DessinerSurImage(QSize(40, 20), clWhite, [&](TCanvas& ACanevas) {
      DessinerGlypheEtTexte(ACanevas, bouton, -1, 4, blGlyphLeft, QString(), &glyphes, 2, 1, enfonce);
      EXPECT_EQ(ACanevas.Brush().Style, TBrushStyle::bsClear);
    });
    // Glyph 8 x 6 and no text: w2 = 6, h = 6; the glyph at (20 - 6, 10 - 3).
    const QPoint coin = QPoint(14, 7) + (enfonce ? QPoint(1, 1) : QPoint());
    EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), QRect(coin + QPoint(2, 1), QSize(4, 4))) << enfonce;
    EXPECT_EQ(test::CouleurPixel(image, coin.x() + 3, coin.y() + 2), clBlue);
  }
  // No glyph and no text: nothing.
  const QImage rien = test::DessinerSurImage(QSize(40, 20), clWhite, [&](TCanvas& ACanevas) {
    DessinerGlypheEtTexte(ACanevas, bouton, 2, 4, blGlyphTop, QString(), nullptr, 1, 0, false);
  });
  EXPECT_TRUE(PixelsDessines(rien, clWhite).empty());
  EXPECT_TRUE(CalculerRegionControleSkinne(nullptr, 3).isEmpty());
}

// A parent that paints a black square at (10, 10) of its own.
class ParentPeint : public QWidget {
 public:
  ParentPeint() {
    QPalette palette;
    palette.setColor(QPalette::Window, CouleurQt(clYellow));
    setPalette(palette);
    resize(60, 40);
  }
  int Peintures = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++Peintures;
    QPainter(this).fillRect(10, 10, 4, 4, Qt::black);
  }
};

// A child that fills itself in red (DoTrans must not paint it).
class EnfantRouge : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
};

TEST(DessinerObjet, FondDuParentSousLeControle) {
  ParentPeint parent;
  auto* controle = new EnfantRouge(&parent);
  controle->setGeometry(8, 8, 30, 20);
  auto* voisin = new EnfantRouge(&parent);
  voisin->setGeometry(20, 8, 5, 5);
  for (bool peindre : {false, true}) {
    parent.Peintures = 0;
    QImage image = test::DessinerSurImage(
        QSize(30, 20), clWhite, [&](TCanvas& ACanevas) { TQSDessinerObjet::DoTrans(ACanevas, controle, peindre); });
    EXPECT_EQ(test::CouleurPixel(image, 0, 0), clYellow) << peindre;           // the background
    EXPECT_EQ(test::CouleurPixel(image, 13, 3), clYellow) << peindre;          // the sibling is not drawn
    EXPECT_EQ(test::CouleurPixel(image, 3, 3), peindre ? clBlack : clYellow);  // (10, 10) of the parent
    EXPECT_EQ(parent.Peintures, peindre ? 1 : 0);
    image = test::DessinerSurImage(QSize(30, 20), clWhite,
                                   [&](TCanvas& ACanevas) { DessinerFondParentControle(ACanevas, controle, peindre); });
    EXPECT_EQ(test::CouleurPixel(image, 3, 3), peindre ? clBlack : clYellow);
  }
  // Clipped to the parent: a control past its right edge.
  controle->setGeometry(50, 30, 30, 20);
  const QImage deborde = test::DessinerSurImage(
      QSize(30, 20), clWhite, [&](TCanvas& ACanevas) { TQSDessinerObjet::DoTrans(ACanevas, controle, true); });
  EXPECT_EQ(test::EtenduePixelsDifferents(deborde, clWhite), QRect(0, 0, 10, 10));
  // A control without parent: nothing.
  EnfantRouge seul;
  const QImage rien = test::DessinerSurImage(
      QSize(10, 10), clWhite, [&](TCanvas& ACanevas) { TQSDessinerObjet::DoTrans(ACanevas, &seul, true); });
  EXPECT_TRUE(PixelsDessines(rien, clWhite).empty());
}

}  // namespace
}  // namespace ks
