/*
 * Tests the text routines in two ways. Layout is checked without drawing: Lignes repeats the
 * preparation DessinerTexte does and asks the canvas for the resulting lines, whose positions are
 * compared with measured widths. Colours, fills and restored state are checked on images drawn by
 * DessinerSurImage, with text and background colours chosen so that only the effect under test can
 * leave a differing pixel.
 */
#include "ecran/controles/DessinTexte.h"

#include <gtest/gtest.h>

#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Canevas.h"

namespace ks {
namespace {

const QString cSuiteDessinTexte = QStringLiteral("DessinTexte");

class DessinTexteEssai : public ::testing::Test {
 protected:
  // The fixture's canvas serves only for measuring and layout, so expected positions come from the
  // same font as the lines and hold whatever widths the machine's Arial has.
  DessinTexteEssai() { Canevas.Font() = TFont(QStringLiteral("Arial"), -13); }
  int L(const QString& ATexte) const { return Canevas.TextWidth(ATexte); }
  int H() const { return Canevas.TextHeight(QString()); }
  // The lines DessinerTexte writes ATexte in, in ARect with AFormat.
  TCanvas::TMiseEnPage Lignes(const QRect& ARect, const QString& ATexte, uint32_t AFormat) const {
    // PreparerDessinTexte changes its rectangle and flags in place, hence the copies.
    QRect rectangle = ARect;
    uint32_t format = AFormat;
    PreparerDessinTexte(Canevas, rectangle, ATexte, format);
    return Canevas.MettreEnPage(ATexte, rectangle, format);
  }

  TCanvas Canevas;
};

TEST_F(DessinTexteEssai, CentreSeulementQuandLeTexteTient) {
  const QString texte = QStringLiteral("Sélection");
  const int l = L(texte);
  struct Cas {
    const char* Nom;
    int Largeur;
    uint32_t Format;
    int X;  // of the one line, from the rectangle's left
  };
  // The limit falls between l + 3 and l + 2. At l + 3 the comparison is l + 4 > l + 4, false, and
  // the text is centred at 3 / 2 = 1; at l + 2 it is l + 4 > l + 3, true, and the text starts at
  // 3. Only DT_CENTER triggers the inset: the right-aligned text simply starts left of the
  // rectangle, at a negative X.
  const Cas cas[] = {
      {"large, centré", 200, DT_CENTER, (200 - l) / 2},
      // Fits exactly while its width + 4 <= the rectangle's width + 1.
      {"juste assez large", l + 3, DT_CENTER, (l + 3 - l) / 2},
      {"trop étroit d'un pixel", l + 2, DT_CENTER, 3},
      {"bien trop étroit", l / 2, DT_CENTER, 3},
      {"à gauche sans centrage", l / 2, DT_LEFT, 0},
      {"à droite, trop étroit", l / 2, DT_RIGHT, l / 2 - l},
  };
  for (const Cas& c : cas) {
    // The rectangle starts at 10 rather than 0, so a position that ignored its left edge would
    // show.
    const TCanvas::TMiseEnPage mise = Lignes(QRect(10, 0, c.Largeur, 20), texte, c.Format);
    ASSERT_EQ(mise.Lignes.size(), 1u) << c.Nom;
    EXPECT_EQ(mise.Lignes[0].Cadre.left() - 10, c.X) << c.Nom;
    EXPECT_EQ(mise.Lignes[0].Cadre.top(), 0) << c.Nom;  // DT_VCENTER is not added
  }
}

TEST_F(DessinTexteEssai, CentreEtCoupureRestentCentres) {
  const QString texte = QStringLiteral("Un titre de colonne sur deux lignes");
  // The 6 extra pixels are the ones the preparation takes away, 3 on each side, which leaves
  // exactly the width of the first words for a line.
  const QRect rectangle(0, 0, L(QStringLiteral("Un titre de colonne")) + 6, 60);
  const TCanvas::TMiseEnPage mise = Lignes(rectangle, texte, DT_CENTER | DT_WORDBREAK);
  ASSERT_GE(mise.Lignes.size(), 2u);
  // The rectangle narrowed by 3 pixels each side, every line centred in it.
  for (const TCanvas::TLigneTexte& ligne : mise.Lignes) {
    EXPECT_EQ(ligne.Cadre.left(), 3 + (rectangle.width() - 6 - L(ligne.Texte)) / 2) << ligne.Texte.toStdString();
    EXPECT_LE(L(ligne.Texte), rectangle.width() - 6);
  }
}

TEST_F(DessinTexteEssai, EsperluetteEcriteTelleQuelleSurUneLigne) {
  // No DT_WORDBREAK is passed, so DT_SINGLELINE is added: the line break disappears from the text
  // and DT_VCENTER takes effect. DT_NOPREFIX keeps both ampersands, and Souligne stays at -1.
  const TCanvas::TMiseEnPage mise = Lignes(QRect(0, 0, 200, 40), QStringLiteral("R&D\r\n&Suite"), DT_VCENTER);
  ASSERT_EQ(mise.Lignes.size(), 1u);
  EXPECT_EQ(mise.Lignes[0].Texte, QStringLiteral("R&D&Suite"));
  EXPECT_EQ(mise.Lignes[0].Souligne, -1);
  EXPECT_EQ(mise.Lignes[0].Cadre.top(), (40 - H()) / 2);
}

TEST_F(DessinTexteEssai, FondLaisseEtModeRetabli) {
  // A red opaque background asked by the canvas is not drawn; the mode is back after.
  const QImage image = test::DessinerSurImage(QSize(120, 30), clWhite, [&](TCanvas& c) {
    // White text on a white image leaves no trace, so any differing pixel would come from the red
    // background.
    c.Font() = TFont(QStringLiteral("Arial"), -13, clWhite);
    c.Brush() = {clRed, TBrushStyle::bsSolid};
    ASSERT_EQ(c.BkMode(), OPAQUE);
    DessinerTexte(c, QRect(0, 0, 120, 30), QStringLiteral("Texte"), DT_CENTER | DT_VCENTER);
    EXPECT_EQ(c.BkMode(), OPAQUE);
  });
  EXPECT_TRUE(test::EtenduePixelsDifferents(image, clWhite).isEmpty());
}

TEST_F(DessinTexteEssai, CelluleRempliePuisTexteDansSesMarges) {
  const QRect cellule(4, 4, 80, 24);
  const QImage image = test::DessinerSurImage(QSize(90, 32), clWhite, [&](TCanvas& c) {
    c.Font() = TFont(QStringLiteral("Arial"), -13, clYellow);  // on yellow: the fill alone shows
    c.Brush() = {clYellow, TBrushStyle::bsSolid};
    DessinerTexteCellule(c, cellule, 5, 3, QStringLiteral("Cellule"), DT_LEFT);
  });
  EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite), cellule);
  // Lignes knows nothing of margins, so the cell's are applied by hand: 4 + 5 = 9 across and 4 + 3
  // = 7 down.
  const TCanvas::TMiseEnPage mise = Lignes(cellule.adjusted(5, 3, -5, 0), QStringLiteral("Cellule"), DT_LEFT);
  EXPECT_EQ(mise.Lignes[0].Cadre.topLeft(), QPoint(9, 7));
}

TEST_F(DessinTexteEssai, TitreDeColonneActifEtEnRelief) {
  const QRect titre(0, 0, 90, 44);
  // Empty: the rectangle filled, nothing more.
  const QImage vide = test::DessinerSurImage(QSize(100, 50), clWhite, [&](TCanvas& c) {
    c.Brush() = {clBtnFace, TBrushStyle::bsSolid};
    DessinerTexteCentreMultiLigne(c, titre, QString(), true);
  });
  EXPECT_EQ(test::EtenduePixelsDifferents(vide, clWhite), titre);
  // The first check gives the filled area its exact bounds, this one shows that nothing inside it
  // differs from the brush's colour.
  EXPECT_EQ(test::EtenduePixelsDifferents(vide.copy(titre), clBtnFace), QRect());

  test::TPlancheContact planche(QStringLiteral("TitreColonne"), 4);
  for (const bool actif : {true, false})
    for (const QString& texte : {QStringLiteral("Matière"), QStringLiteral("Nombre d'heures par semaine")}) {
      const QImage image = test::DessinerSurImage(titre.size(), clWhite, [&](TCanvas& c) {
        c.Font() = TFont(QStringLiteral("Arial"), -11, clWindowText);
        c.Brush() = {clBtnFace, TBrushStyle::bsSolid};
        DessinerTexteCentreMultiLigne(c, titre, texte, actif);
        // The embossed pass changes the font's colour twice, so this matters most when actif is
        // false.
        EXPECT_EQ(c.Font().Color(), clWindowText);
        EXPECT_EQ(c.BkMode(), OPAQUE);
      });
      // Filled first: its corners, where no text goes, are the brush's.
      for (const QPoint coin : {titre.topLeft(), titre.topRight(), titre.bottomLeft(), titre.bottomRight()})
        EXPECT_EQ(test::CouleurPixel(image, coin.x(), coin.y()), TColor(0xF0F0F0));
      planche.Ajouter(QStringLiteral("%1, %2").arg(actif ? QStringLiteral("actif") : QStringLiteral("en relief"),
                                                   texte.left(12)),
                      image.scaled(titre.size() * 2));
    }
  EXPECT_FALSE(planche.Enregistrer(cSuiteDessinTexte).isEmpty());
}

}  // namespace
}  // namespace ks
