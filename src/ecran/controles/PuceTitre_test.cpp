/*
 * Paints bullet titles into images and checks them in two ways: the rectangles of Disposition()
 * against figures worked out by hand, and single pixels at the edges of those rectangles. Text
 * sizes are measured at run time with the title's own font, so the figures hold for whatever font
 * the machine supplies. The first two tests cover the layout without a skin; the last attaches a
 * skin under two colour sets and gathers the pictures on a contact sheet.
 */
#include "ecran/controles/PuceTitre.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

const QString cSuitePuce = QStringLiteral("PuceTitre");

class PuceTitreEssai : public test::TEssaiEcran {
 protected:
  // The title painted in its own height (VertAutoSize adjusts it at a paint).
  static QImage Peindre(TQSCustomPuceTitre& ATitre) {
    // The first capture is thrown away: its paint sets the height, so an image taken then may
    // still have the old one. The second is taken at the settled height.
    test::CaptureWidget(ATitre);
    return test::CaptureWidget(ATitre);
  }
  // A separate canvas with the title's font gives the h of the layout without going through the
  // title's own computation.
  static int HauteurLigne(const TQSCustomPuceTitre& ATitre) {
    TCanvas mesure;
    mesure.Font() = ATitre.Font();
    return mesure.TextHeight(QStringLiteral("W"));
  }
  static int LargeurTexte(const TQSCustomPuceTitre& ATitre) {
    TCanvas mesure;
    mesure.Font() = ATitre.Font();
    return mesure.TextWidth(ATitre.Caption());
  }
};

TEST_F(PuceTitreEssai, SansSkinUnDisqueGrisLeTexteEtUnTrait) {
  TQSSkinPuceTitre titre;
  titre.SetColor(clWhite);
  titre.SetCaption(QStringLiteral("Exportation"));
  titre.resize(200, 10);
  const QImage image = Peindre(titre);
  const int h = HauteurLigne(titre);
  // The 3 added pixels are the gap under the line. With h = 13, the height is max(13, 8) + 3 = 16.
  ASSERT_EQ(titre.height(), std::max(h, 8) + 3);
  EXPECT_EQ(titre.GetLargeurPuce(), 8);
  EXPECT_EQ(titre.GetHauteurPuce(), 8);
  EXPECT_EQ(titre.PositionElement(), -1);

  const auto d = titre.Disposition();
  // Halves are integer divisions, as in the layout: h = 13 and a height of 16 give c = 16 - 6 =
  // 10, so the disc starts at row 6.
  const int c = titre.height() - h / 2;
  EXPECT_EQ(d.Puce.topLeft(), QPoint(0, c - 4));
  // The text starts after the bullet's 8 pixels and its margin of 6.
  EXPECT_EQ(d.Texte.left(), 14);
  EXPECT_EQ(d.Texte.width(), LargeurTexte(titre));
  // The disc: grey in the middle, the background at its corners.
  EXPECT_EQ(test::CouleurPixel(image, 4, c), TColor(0xB3B3B3));
  EXPECT_EQ(test::CouleurPixel(image, 0, c - 4), clWhite);
  // The line: 1 pixel, 3 above the bottom, 2 after the caption, to the edge.
  const int debut = 14 + LargeurTexte(titre) + 2;
  // Height - LargeurTrait - 3 with a 1-pixel line.
  const int y = titre.height() - 4;
  EXPECT_EQ(d.Trait, QRect(debut, y, 200 - debut, 1));
  EXPECT_EQ(test::CouleurPixel(image, debut, y), TColor(0xB3B3B3));
  EXPECT_EQ(test::CouleurPixel(image, 199, y), TColor(0xB3B3B3));
  // The neighbours left, above and below must stay background, which pins the line's start and its
  // thickness.
  EXPECT_EQ(test::CouleurPixel(image, debut - 1, y), clWhite);
  EXPECT_EQ(test::CouleurPixel(image, debut, y - 1), clWhite);
  EXPECT_EQ(test::CouleurPixel(image, debut, y + 1), clWhite);
}

TEST_F(PuceTitreEssai, HauteurLegendeVideEtEpaisseur) {
  // A 16-pixel bullet: the height becomes 19 (the font is lower).
  TQSCustomPuceTitre titre;
  titre.SetColor(clWhite);
  TBitmap puce;
  puce.SetSize(16, 16);
  titre.SetPicture(&puce);
  titre.resize(120, 5);
  // The expected 19 is max(h, 16) + 3, which needs a text line lower than the bullet; a larger
  // font stops the test here instead of failing on the height.
  ASSERT_LT(HauteurLigne(titre), 16);
  Peindre(titre);
  EXPECT_EQ(titre.height(), 19);

  // An empty caption: the line starts 2 pixels after the bullet's 8 + 6.
  TQSSkinPuceTitre vide;
  vide.SetColor(clWhite);
  vide.resize(120, 5);
  QImage image = Peindre(vide);
  EXPECT_EQ(vide.Disposition().Trait.left(), 16);
  EXPECT_EQ(test::CouleurPixel(image, 16, vide.height() - 4), TColor(0xB3B3B3));
  EXPECT_EQ(test::CouleurPixel(image, 15, vide.height() - 4), clWhite);

  // LargeurTrait 3: three rows whose bottom stays 3 pixels above the bottom.
  vide.SetLargeurTrait(3);
  vide.SetCouleurTrait(clRed);
  image = Peindre(vide);
  const int bas = vide.height();
  // The top is bas - 3 - 3 = bas - 6 and the bottom, excluded, is bas - 3.
  for (int y : {bas - 6, bas - 5, bas - 4}) EXPECT_EQ(test::CouleurPixel(image, 50, y), clRed) << y;
  EXPECT_EQ(test::CouleurPixel(image, 50, bas - 3), clWhite);
  EXPECT_EQ(test::CouleurPixel(image, 50, bas - 7), clWhite);

  // Right to left: the bullet on the right, the line from the left edge.
  vide.setLayoutDirection(Qt::RightToLeft);
  // No new paint is needed: the layout is computed at the call from the current direction and
  // size. The bullet starts at 106, the empty text too, and the line ends before column 101.
  const auto d = vide.Disposition();
  EXPECT_EQ(d.Puce.left(), 120 - 8 - 6);
  EXPECT_EQ(d.Trait.left(), 0);
  EXPECT_EQ(d.Trait.right() + 1, d.Texte.left() - 5);
}

TEST_F(PuceTitreEssai, AvecSkinLaPuceLesCouleursEtLaPolice) {
  TQSbsSkinData skin;
  skin.Charger(QStringLiteral(":/skin/ESSAI"));
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  // The font is copied, changed and put back into slot 2 before a title exists, so finding size 10
  // and navy in the title shows where its font came from.
  TFont police = *skin.GetPolice(2);
  police.SetSize(10);
  police.SetColor(clNavy);
  *skin.GetPolice(2) = police;
  test::TPlancheContact planche(QStringLiteral("PuceTitre"), 2);
  for (const TJeuxCouleurs& jeu : {JeuCouleursCaramel(), JeuCouleursSouris()}) {
    // The set is chosen before the title is created and attached, so the colours checked below are
    // those taken on attachment.
    skin.SetSkinJeuxCouleurs(jeu);
    TQSSkinPuceTitre titre;
    titre.SetCaption(QStringLiteral("Paramètres de l'export"));
    titre.resize(260, 10);
    titre.SetQSSkinData(&skin);
    const TObjetSkin* objet = skin.ChercherObjet(QStringLiteral("puce"));
    ASSERT_TRUE(objet);
    EXPECT_EQ(titre.PositionElement(), skin.IndexObjet(QStringLiteral("puce")));
    EXPECT_EQ(titre.GetLargeurPuce(), objet->Normal.width());
    EXPECT_EQ(titre.Color(), jeu.CouleurLight);
    EXPECT_EQ(titre.CouleurTrait(), jeu.CouleurMoyen1);
    EXPECT_EQ(titre.Font().Size(), 10);
    EXPECT_EQ(titre.Font().Color(), clNavy);
    const QImage image = Peindre(titre);
    const auto d = titre.Disposition();
    // The bullet is the skin's picture, at the bullet's place.
    const QImage attendue = skin.Image(objet->Image)->Image().copy(objet->Normal);
    // The middle of the bullet is compared, at the same offset in the skin's picture and from the
    // corner of Puce.
    const QPoint centre(objet->Normal.width() / 2, objet->Normal.height() / 2);
    EXPECT_EQ(test::CouleurPixel(image, d.Puce.left() + centre.x(), d.Puce.top() + centre.y()),
              test::CouleurPixel(attendue, centre.x(), centre.y()));
    EXPECT_EQ(test::CouleurPixel(image, d.Trait.left() + 5, d.Trait.top()), jeu.CouleurMoyen1);
    planche.Ajouter(jeu.Nom, image);
  }
  TQSSkinPuceTitre sansSkin;
  sansSkin.SetCaption(QStringLiteral("Sans skin"));
  sansSkin.resize(260, 10);
  planche.Ajouter(QStringLiteral("sans skin"), Peindre(sansSkin));
  // Checks that saving gave a non-empty result; the sheet's pictures are not compared with a
  // reference.
  EXPECT_FALSE(planche.Enregistrer(cSuitePuce).isEmpty());
}

}  // namespace
}  // namespace ks
