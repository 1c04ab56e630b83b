/*
 * Checks the canvas's text layout, its shapes and its colours. Expected text sizes are computed
 * from Qt's metrics for the same font, so they hold whichever font the machine really supplies.
 * The layout tests read the lines MettreEnPage answers without painting, while the drawing tests
 * paint on a white image and compare single pixels and the rectangle of all the pixels that
 * changed. The canvas given to a drawing function is not the fixture's, so each one sets the font,
 * brush or pen it needs.
 */
#include "impression/moteur/Canevas.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>
#include <vector>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteCanevas = QStringLiteral("Canevas");

// Measures in the canvas's font, for the expected values.
class CanevasEssai : public ::testing::Test {
 protected:
  // A negative height is the height of the characters in pixels, without the cell's extra space:
  // -13 is a 13 pixel font, or 10 points at 96 pixels per inch.
  CanevasEssai() { Canevas.Font() = TFont(QStringLiteral("Arial"), -13); }
  // The advance and not the ink's bounding box: cells are laid side by side by this width, and the
  // backgrounds are painted over it.
  int L(const QString& ATexte) const { return QFontMetrics(Canevas.Font().EnQFont()).horizontalAdvance(ATexte); }
  int H() const { return QFontMetrics(Canevas.Font().EnQFont()).height(); }

  TCanvas Canevas;
};

TEST_F(CanevasEssai, MesuresDeLaPolice) {
  EXPECT_EQ(Canevas.TextWidth(QStringLiteral("Sélection")), L(QStringLiteral("Sélection")));
  // The height of a line, whatever the text.
  EXPECT_EQ(Canevas.TextHeight(QString()), H());
  EXPECT_EQ(Canevas.TextHeight(QStringLiteral("gÉ")), H());
  EXPECT_EQ(Canevas.TextExtent(QStringLiteral("ab")), QSize(L(QStringLiteral("ab")), H()));
  // Sizes in points at 96 pixels per inch, rounded as the platform did.
  TFont police;
  police.SetSize(8);
  // 8 points are 8 x 96 / 72 = 10.67 pixels, rounded to 11 and negative as a character height.
  EXPECT_EQ(police.Height(), -11);
  EXPECT_EQ(police.Size(), 8);
  police.SetHeight(-13);
  // The other way, 13 x 72 / 96 = 9.75, rounded to 10 points.
  EXPECT_EQ(police.Size(), 10);
  EXPECT_EQ(police.EnQFont().pixelSize(), 13);
  // A positive height is the cell's.
  police.SetHeight(20);
  // One pixel of slack: Qt's pixel sizes are whole numbers, so a cell of exactly 20 pixels may not
  // exist for the font.
  EXPECT_NEAR(QFontMetrics(police.EnQFont()).height(), 20, 1);
}

// One line of DrawText's layout: its text and its cell.
struct LigneAttendue {
  // The text as shown, once line ends and prefix marks are taken out.
  QString Texte;
  // As wide as the text's advance and as high as a line, whatever the size of the rectangle it is
  // placed in.
  QRect Cadre;
  // The index of the underlined character in Texte, counted after the "&" is removed: 0 for
  // "&Fichier". -1 when nothing is underlined.
  int Souligne = -1;
};

TEST_F(CanevasEssai, MiseEnPageSelonLesDrapeaux) {
  // Covers x from 10 to 209 and y from 5 to 34. Text set to the right or the bottom must therefore
  // start at 210 - l and 35 - h for its last pixel to fall on the edge.
  const QRect r(10, 5, 200, 30);
  const QString texte = QStringLiteral("Texte");
  const int l = L(texte), h = H();
  const QString mot = QStringLiteral("Anticonstitutionnellement");
  struct Cas {
    const char* Nom;
    QString Texte;
    QRect Rectangle;
    uint32_t Format;
    std::vector<LigneAttendue> Lignes;
  };
  const QString alphaBeta = QStringLiteral("alpha beta");
  // Exactly as wide as "alpha beta", to check that a line just filling the width is kept whole and
  // that "gamma" alone goes down. The space at the cut belongs to neither line.
  const QRect etroit(0, 0, L(alphaBeta), 100);
  // Centring halves the free space by integer division: with l = 31, x is 10 + 169 / 2 = 94. A
  // "\r\n" counts as one line end, DT_SINGLELINE drops line ends without putting a space, "&&"
  // gives one "&" with no underline, and an empty text gives no line at all.
  const Cas cas[] = {
      {"à gauche", texte, r, DT_SINGLELINE, {{texte, QRect(10, 5, l, h)}}},
      {"centré au milieu", texte, r, DT_SINGLELINE | DT_CENTER | DT_VCENTER,
       {{texte, QRect(10 + (200 - l) / 2, 5 + (30 - h) / 2, l, h)}}},
      {"à droite en bas", texte, r, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {{texte, QRect(210 - l, 35 - h, l, h)}}},
      // Vertical placement is for a single line only.
      {"plusieurs lignes en haut", QStringLiteral("un\r\ndeux\nfin"), r, DT_VCENTER,
       {{QStringLiteral("un"), QRect(10, 5, L(QStringLiteral("un")), h)},
        {QStringLiteral("deux"), QRect(10, 5 + h, L(QStringLiteral("deux")), h)},
        {QStringLiteral("fin"), QRect(10, 5 + 2 * h, L(QStringLiteral("fin")), h)}}},
      {"une ligne sans fins de ligne", QStringLiteral("un\r\ndeux"), r, DT_SINGLELINE,
       {{QStringLiteral("undeux"), QRect(10, 5, L(QStringLiteral("undeux")), h)}}},
      {"coupure entre les mots", QStringLiteral("alpha beta gamma"), etroit, DT_WORDBREAK,
       {{alphaBeta, QRect(0, 0, L(alphaBeta), h)}, {QStringLiteral("gamma"), QRect(0, h, L(QStringLiteral("gamma")), h)}}},
      // A word wider than the rectangle stands alone on its line and passes it.
      {"mot trop long seul", QStringLiteral("un ") + mot + QStringLiteral(" fin"), QRect(0, 0, 60, 100), DT_WORDBREAK,
       {{QStringLiteral("un"), QRect(0, 0, L(QStringLiteral("un")), h)},
        {mot, QRect(0, h, L(mot), h)},
        {QStringLiteral("fin"), QRect(0, 2 * h, L(QStringLiteral("fin")), h)}}},
      {"préfixe souligné", QStringLiteral("&Fichier"), r, DT_SINGLELINE,
       {{QStringLiteral("Fichier"), QRect(10, 5, L(QStringLiteral("Fichier")), h), 0}}},
      {"double esperluette", QStringLiteral("R&&D"), r, DT_SINGLELINE,
       {{QStringLiteral("R&D"), QRect(10, 5, L(QStringLiteral("R&D")), h)}}},
      {"sans préfixe", QStringLiteral("R&D"), r, DT_SINGLELINE | DT_NOPREFIX,
       {{QStringLiteral("R&D"), QRect(10, 5, L(QStringLiteral("R&D")), h)}}},
      {"préfixe sur la deuxième ligne", QStringLiteral("un\n&deux"), r, 0,
       {{QStringLiteral("un"), QRect(10, 5, L(QStringLiteral("un")), h)},
        {QStringLiteral("deux"), QRect(10, 5 + h, L(QStringLiteral("deux")), h), 0}}},
      {"texte vide", QString(), r, DT_SINGLELINE | DT_VCENTER, {}},
  };
  for (const Cas& c : cas) {
    const TCanvas::TMiseEnPage mise = Canevas.MettreEnPage(c.Texte, c.Rectangle, c.Format);
    // Must stop the test, since the loop below indexes the lines found by the number of lines
    // expected.
    ASSERT_EQ(mise.Lignes.size(), c.Lignes.size()) << c.Nom;
    for (std::size_t i = 0; i < c.Lignes.size(); ++i) {
      EXPECT_EQ(mise.Lignes[i].Texte, c.Lignes[i].Texte) << c.Nom << " " << i;
      EXPECT_EQ(mise.Lignes[i].Cadre, c.Lignes[i].Cadre) << c.Nom << " " << i;
      EXPECT_EQ(mise.Lignes[i].Souligne, c.Lignes[i].Souligne) << c.Nom << " " << i;
    }
  }
}

TEST_F(CanevasEssai, MotTropLongCoupeAvecPointsDeSuspension) {
  const QString mot = QStringLiteral("Anticonstitutionnellement");
  // Breaking between words cannot help with a single word, so both formats must shorten it on one
  // line.
  for (const uint32_t format : {DT_SINGLELINE | DT_WORD_ELLIPSIS, DT_WORDBREAK | DT_WORD_ELLIPSIS}) {
    const TCanvas::TMiseEnPage mise = Canevas.MettreEnPage(mot, QRect(0, 0, 80, 40), format);
    ASSERT_EQ(mise.Lignes.size(), 1u);
    const QString& ligne = mise.Lignes[0].Texte;
    ASSERT_TRUE(ligne.endsWith(QStringLiteral("..."))) << ligne.toStdString();
    // What is left of the word without the three dots.
    const QString garde = ligne.chopped(3);
    EXPECT_TRUE(mot.startsWith(garde));
    EXPECT_FALSE(garde.isEmpty());
    // The most that fits: one more letter would pass the width.
    EXPECT_LE(L(ligne), 80);
    // Together with the check above, this pins the cut to one place: the text kept fits in 80
    // pixels and the same with the word's next letter does not.
    EXPECT_GT(L(mot.left(garde.size() + 1) + QStringLiteral("...")), 80);
  }
  // A text that fits is left whole.
  EXPECT_EQ(Canevas.MettreEnPage(QStringLiteral("Court"), QRect(0, 0, 80, 40), DT_WORD_ELLIPSIS).Lignes[0].Texte,
            QStringLiteral("Court"));
}

TEST_F(CanevasEssai, CalcRectDonneLEtendueDessinee) {
  const QString texte = QStringLiteral("Première ligne d'un texte\r\nassez long pour être coupé entre ses mots");
  struct Cas {
    const char* Nom;  // also the artefact's
    uint32_t Format;
  };
  for (const Cas& c : {Cas{"Coupure", DT_WORDBREAK}, Cas{"UneLigne", DT_SINGLELINE}, Cas{"Lignes", 0}}) {
    // The height of 0 is not a limit. Measuring takes the corner and the width of 150 from this
    // rectangle, then writes the extent found back into it.
    QRect mesure(7, 9, 150, 0);
    const int hauteur = Canevas.DrawText(texte, mesure, c.Format | DT_CALCRECT);
    EXPECT_EQ(hauteur, mesure.height()) << c.Nom;
    // Drawn on an opaque yellow background, the pixels that changed are the
    // lines' cells: the measured extent.
    const QImage image = test::DessinerSurImage(QSize(600, 120), clWhite, [&](TCanvas& ACanevas) {
      ACanevas.Font() = Canevas.Font();
      ACanevas.Brush() = {clYellow, TBrushStyle::bsSolid};
      // Starts from the same width as the measure, not from its result, so that the lines break at
      // the same words.
      QRect dessin(7, 9, 150, 100);
      // DT_NOCLIP lets the whole text show; limited to the rectangle, a long line would be cut and
      // its extent could not match the measure.
      ACanevas.DrawText(texte, dessin, c.Format | DT_NOCLIP);
    });
    // Compares the position as well as the size: measuring must leave the corner at (7, 9).
    EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), mesure) << c.Nom;
    test::EnregistrerArtefact(image, cSuiteCanevas, QStringLiteral("CalcRect") + QString::fromLatin1(c.Nom));
  }
}

TEST_F(CanevasEssai, DessinLimiteAuRectangleSaufNoClip) {
  const QString texte = QStringLiteral("Un texte bien plus large que son rectangle");
  const QRect rectangle(20, 10, 60, 20);
  for (const bool sansLimite : {false, true}) {
    const QImage image = test::DessinerSurImage(QSize(400, 40), clWhite, [&](TCanvas& ACanevas) {
      ACanevas.Font() = Canevas.Font();
      ACanevas.Brush() = {clYellow, TBrushStyle::bsSolid};
      // DrawText takes its rectangle by reference and may write to it, so each pass gives it a
      // fresh copy.
      QRect r = rectangle;
      ACanevas.DrawText(texte, r, DT_SINGLELINE | (sansLimite ? DT_NOCLIP : 0));
    });
    // Without DT_NOCLIP the yellow background stops at the rectangle's 60 pixels of width. The
    // intersection also covers the height, as a line may be lower than the rectangle's 20 pixels.
    const QRect etendue = test::EtenduePixelsDifferents(image, clWhite);
    if (sansLimite)
      EXPECT_EQ(etendue, QRect(20, 10, L(texte), H()));
    else
      EXPECT_EQ(etendue, rectangle.intersected(QRect(20, 10, L(texte), H())));
  }
}

TEST_F(CanevasEssai, FondTransparentOuBrosseClaireLaissentLeFond) {
  for (const bool brosseClaire : {false, true}) {
    const QImage image = test::DessinerSurImage(QSize(200, 30), clWhite, [&](TCanvas& ACanevas) {
      ACanevas.Font() = TFont(QStringLiteral("Arial"), -13, clWhite);  // white on white: only a background shows
      ACanevas.Brush() = {clRed, brosseClaire ? TBrushStyle::bsClear : TBrushStyle::bsSolid};
      // Only the solid brush needs this. The other pass keeps the canvas's default mode, which
      // paints the background, and so shows that a clear brush is enough by itself.
      if (!brosseClaire) ACanevas.SetBkMode(TRANSPARENT);
      ACanevas.TextOut(5, 5, QStringLiteral("Invisible"));
    });
    EXPECT_TRUE(test::EtenduePixelsDifferents(image, clWhite).isEmpty()) << brosseClaire;
  }
}

TEST(Canevas, FormesAuxBordsDeLaPlateForme) {
  struct Cas {
    const char* Nom;
    std::function<void(TCanvas&)> Dessin;
    // Chosen pixels with the colour expected there, on both sides of the edges that matter.
    std::vector<std::pair<QPoint, TColor>> Pixels;
    // The rectangle of all the changed pixels; an empty one means that nothing may be painted.
    QRect Etendue;
  };
  const Cas cas[] = {
      {"FillRect",
       [](TCanvas& c) {
         c.Brush() = {clRed, TBrushStyle::bsSolid};
         // The right and bottom sides are excluded: 4 x 5 pixels from (2, 3) end at (5, 7).
         c.FillRect(QRect(2, 3, 4, 5));
       },
       {{QPoint(2, 3), clRed}, {QPoint(5, 7), clRed}},
       QRect(2, 3, 4, 5)},
      {"FillRect brosse claire",
       [](TCanvas& c) {
         c.Brush() = {clRed, TBrushStyle::bsClear};
         c.FillRect(QRect(2, 3, 4, 5));
       },
       {},
       QRect()},
      {"FrameRect",
       [](TCanvas& c) {
         c.Brush() = {clBlue, TBrushStyle::bsSolid};
         // The frame takes the brush's colour, not the pen's, is one pixel thick inside the
         // rectangle and leaves the middle as it was.
         c.FrameRect(QRect(2, 2, 6, 5));
       },
       {{QPoint(2, 2), clBlue}, {QPoint(7, 6), clBlue}, {QPoint(4, 4), clWhite}},
       QRect(2, 2, 6, 5)},
      {"Rectangle",
       [](TCanvas& c) {
         c.Pen().Color = clBlack;
         c.Brush() = {clYellow, TBrushStyle::bsSolid};
         // The pen's border lies within the rectangle, on columns 1 and 8 and rows 1 and 6; the
         // brush fills what is between.
         c.Rectangle(QRect(1, 1, 8, 6));
       },
       {{QPoint(1, 1), clBlack}, {QPoint(8, 6), clBlack}, {QPoint(4, 3), clYellow}},
       QRect(1, 1, 8, 6)},
      {"LineTo sans son dernier point",
       [](TCanvas& c) {
         c.Pen().Color = clGreen;
         c.MoveTo(2, 4);
         // Paints x from 2 to 7, that is 6 pixels: the end point stays white, so that a line drawn
         // on from there does not paint it twice.
         c.LineTo(8, 4);
       },
       {{QPoint(2, 4), clGreen}, {QPoint(7, 4), clGreen}, {QPoint(8, 4), clWhite}},
       QRect(2, 4, 6, 1)},
      {"Ellipse dans son rectangle",
       [](TCanvas& c) {
         c.Pen().Color = clBlack;
         c.Brush() = {clAqua, TBrushStyle::bsSolid};
         // The curve touches the four sides of its rectangle, hence the full extent of 12 x 12,
         // but leaves the corner white.
         c.Ellipse(QRect(0, 0, 12, 12));
       },
       {{QPoint(6, 6), clAqua}, {QPoint(0, 0), clWhite}},
       QRect(0, 0, 12, 12)},
  };
  for (const Cas& c : cas) {
    const QImage image = test::DessinerSurImage(QSize(16, 16), clWhite, c.Dessin);
    for (const auto& [point, couleur] : c.Pixels)
      EXPECT_EQ(test::CouleurPixel(image, point.x(), point.y()), couleur) << c.Nom << " " << point.x() << "," << point.y();
    // Catches a stray pixel outside the shape, which the chosen points alone would miss.
    EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), c.Etendue) << c.Nom;
  }
}

TEST(Canevas, CadreDUneRegion) {
  // A body on x 2 to 11 and y 2 to 9, with a tab below it on x 6 to 8 and y 10 to 12. The tab
  // makes the border differ from that of a plain rectangle.
  const QRegion region = QRegion(QRect(2, 2, 10, 8)).united(QRect(6, 10, 3, 3));
  const QImage image = test::DessinerSurImage(QSize(16, 16), clWhite, [&](TCanvas& c) {
    c.Brush() = {clBlack, TBrushStyle::bsSolid};
    c.FrameRgn(region, 1, 1);
  });
  // The border of the region, inside it; its inside and outside untouched.
  EXPECT_EQ(test::CouleurPixel(image, 2, 2), clBlack);
  EXPECT_EQ(test::CouleurPixel(image, 11, 9), clBlack);
  EXPECT_EQ(test::CouleurPixel(image, 6, 12), clBlack);
  EXPECT_EQ(test::CouleurPixel(image, 7, 11), clWhite);  // inside the tab: its sides are framed, not its middle
  EXPECT_EQ(test::CouleurPixel(image, 5, 5), clWhite);
  EXPECT_EQ(test::CouleurPixel(image, 1, 1), clWhite);
  // The frame reaches the region's outer limits, 10 x 11 pixels from (2, 2), and never passes
  // them.
  EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), region.boundingRect());
}

TEST(Couleurs, CouleursNommeesEtSysteme) {
  struct Cas {
    TColor Couleur;
    QColor Attendue;
  };
  // A TColor holds red in its low byte: 0x00336699 is red 0x99, green 0x66 and blue 0x33. A
  // symmetrical colour such as white would not show an inversion.
  const Cas cas[] = {
      {clRed, QColor(255, 0, 0)},          {clBlue, QColor(0, 0, 255)},
      {TColor(0x00336699), QColor(0x99, 0x66, 0x33)},
      {clBtnFace, QColor(0xF0, 0xF0, 0xF0)}, {clBtnShadow, QColor(0xA0, 0xA0, 0xA0)},
      {clBtnHighlight, QColor(255, 255, 255)}, {clWindowText, QColor(0, 0, 0)},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(CouleurQt(c.Couleur), c.Attendue) << std::hex << uint32_t(c.Couleur);
    // The way back is checked for plain colours only: a QColor does not say which system colour it
    // came from, black being both clWindowText's value and a colour of its own.
    if (!EstCouleurSysteme(c.Couleur)) {
      EXPECT_EQ(CouleurDepuisQt(c.Attendue), c.Couleur);
    }
  }
  // A system colour is resolved to its value, while a plain one comes back unchanged.
  EXPECT_EQ(ColorToRGB(clBtnFace), TColor(0xF0F0F0));
  EXPECT_EQ(ColorToRGB(clFuchsia), clFuchsia);
}

TEST_F(CanevasEssai, PlancheDesDrapeauxDeDrawText) {
  struct Cas {
    const char* Nom;
    uint32_t Format;
    QString Texte;
  };
  // Wider than the 160 pixel rectangle below, so that breaking, shortening and overflowing can all
  // be seen.
  const QString long_ = QStringLiteral("Un texte coupé entre ses mots sur trois lignes au moins");
  const Cas cas[] = {
      {"LEFT|SINGLELINE", DT_SINGLELINE, QStringLiteral("&Fichier à gauche")},
      {"CENTER|VCENTER|SINGLELINE", DT_CENTER | DT_VCENTER | DT_SINGLELINE, QStringLiteral("Centré")},
      {"RIGHT|BOTTOM|SINGLELINE", DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, QStringLiteral("En bas à droite")},
      {"NOPREFIX", DT_SINGLELINE | DT_NOPREFIX, QStringLiteral("R&D tel quel")},
      {"WORDBREAK", DT_WORDBREAK, long_},
      {"WORDBREAK|CENTER", DT_WORDBREAK | DT_CENTER, long_},
      {"WORD_ELLIPSIS", DT_SINGLELINE | DT_WORD_ELLIPSIS, long_},
      {"CENTER trop large", DT_CENTER | DT_SINGLELINE, long_},
  };
  test::TPlancheContact planche(QStringLiteral("DrawText"), 4);
  for (const Cas& c : cas) {
    planche.Ajouter(QString::fromLatin1(c.Nom), test::DessinerSurImage(QSize(170, 56), clWhite, [&](TCanvas& ACanevas) {
      const QRect rectangle(5, 5, 160, 46);
      ACanevas.Brush() = {clSilver, TBrushStyle::bsSolid};
      // Drawn one pixel outside the text's rectangle, so that text set against an edge does not
      // cover the frame.
      ACanevas.FrameRect(rectangle.adjusted(-1, -1, 1, 1));
      ACanevas.Font() = Canevas.Font();
      // The silver brush is still selected for the frame and would otherwise be painted behind the
      // text.
      ACanevas.SetBkMode(TRANSPARENT);
      QRect r = rectangle;
      ACanevas.DrawText(c.Texte, r, c.Format);
    }));
  }
  // The sheet is meant to be looked at; the layouts themselves are checked by the tests above, and
  // here only the saving is.
  EXPECT_FALSE(planche.Enregistrer(cSuiteCanevas).isEmpty());
}

}  // namespace
}  // namespace ks
