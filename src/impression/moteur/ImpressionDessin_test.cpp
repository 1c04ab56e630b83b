#include "impression/moteur/ImpressionDessin.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "impression/moteur/Graphiques.h"
#include "impression/testing/BancImpression.h"

namespace ks {
namespace {

const QString cSuiteDessin = QStringLiteral("Dessin");
constexpr int cResolutionEssai = 600;

// The converter of a 600-dpi printer seen from a 96-dpi screen.
std::unique_ptr<TConvertisseurUnitesImp> Convertisseur(int R, int S = 96) {
  return std::make_unique<TConvertisseurUnitesImp>(QSize(R, R), QSize(S, S));
}

// A page at 600 dpi drawn through a canvas of printing in Arial at 1/6 inch.
class DessinEssai : public ::testing::Test {
 protected:
  DessinEssai() { Preparer(Mesure); }

  QImage Dessiner(QSize ATaille, const std::function<void(TCanvas&)>& ADessin) const {
    QImage image = test::ImageAResolution(ATaille, cResolutionEssai, clWhite);
    QPainter peintre(&image);
    TCanvas canevas(&peintre);
    Preparer(canevas);
    ADessin(canevas);
    return image;
  }
  static void Preparer(TCanvas& ACanevas) {
    ACanevas.SetImpression(true);
    ACanevas.Font() = TFont(QStringLiteral("Arial"), -100, clBlack);
    ACanevas.Font().SetPixelsPerInch(cResolutionEssai);
  }
  int L(const QString& ATexte) const { return Mesure.TextWidth(ATexte); }
  int H() const { return Mesure.TextHeight(QString()); }

  TConvertisseurCourantTemporaire FConvertisseur{Convertisseur(cResolutionEssai)};
  TCanvas Mesure;  // measures only
};

TEST(ConvertisseurUnitesImp, ConversionsDesUnites) {
  const TConvertisseurUnitesImp c(QSize(600, 600), QSize(96, 96));
  EXPECT_EQ(c.InchesEnPixelsX(1.5L), 900);
  EXPECT_EQ(c.CentimetresEnPixelsX(2.54L), 600);
  EXPECT_EQ(c.CentimetresEnPixelsY(1), 236);  // 236.22
  EXPECT_EQ(c.PicasEnPixelsY(12), 100);
  EXPECT_NEAR(double(c.PixelsEnMillimetresX(600)), 254.0, 1e-9);  // tenths of a millimetre
  EXPECT_EQ(c.MillimetresEnPixelsEcranX(210), 794);
  EXPECT_EQ(c.MillimetresEnPixelsEcranY(297), 1123);
  EXPECT_NEAR(double(c.PixelsEcranXEnMillimetres(96)), 25.4, 1e-9);
  EXPECT_EQ(c.PixelsEnPixelsEcranX(600), 96);
  // Halves to even.
  const TConvertisseurUnitesImp d(QSize(192, 192), QSize(96, 96));
  EXPECT_EQ(d.PixelsEnPixelsEcranX(5), 2);
  EXPECT_EQ(d.PixelsEnPixelsEcranY(7), 4);
  EXPECT_EQ(d.PixelsEnPixelsEcranX(3), 2);
  EXPECT_EQ(d.InchesEnPixelsX(2.5L / 192), 2);
  // The horizontal and vertical resolutions apart.
  const TConvertisseurUnitesImp e(QSize(300, 600), QSize(96, 120));
  EXPECT_EQ(e.InchesEnPixelsX(1), 300);
  EXPECT_EQ(e.InchesEnPixelsY(1), 600);
  EXPECT_EQ(e.MillimetresEnPixelsEcranY(25.4L), 120);
}

TEST(ConvertisseurUnitesImp, ReferenceSelonLeGenre) {
  // The offscreen screen: 96 per inch.
  EXPECT_EQ(TConvertisseurUnitesImp::PixelsPerInchScreen(), QSize(96, 96));
  const QImage image1200 = test::ImageAResolution(QSize(4, 4), 1200, clWhite);
  EXPECT_EQ(TConvertisseurUnitesImp::GetResolution(image1200), QSize(1200, 1200));
  using G = TypeGenreHandleConvertisseur;
  // No printer: 600 × 600.
  ASSERT_EQ(ImprimantesImpression(), nullptr);
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcImprimante).ResolutionReference(), QSize(600, 600));
  EXPECT_EQ(TConvertisseurUnitesImp::GetPrinterHandle(), nullptr);
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcImprimante, &image1200).ResolutionReference(), QSize(1200, 1200));
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcEcran).ResolutionReference(), QSize(96, 96));
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcEcran, &image1200).ResolutionReference(), QSize(1200, 1200));
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcSpecifique, &image1200).ResolutionReference(), QSize(1200, 1200));
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcSpecifique).ResolutionReference(), QSize(96, 96));
  EXPECT_EQ(TConvertisseurUnitesImp(G::ghcImprimante).ResolutionEcran(), QSize(96, 96));
  {
    test::TImprimantesEssai imprimante(300);
    EXPECT_EQ(TConvertisseurUnitesImp(G::ghcImprimante).ResolutionReference(), QSize(300, 300));
  }
  {
    // A printer layer that raises counts as no printer.
    test::TImprimantesEssai imprimante(300, QPoint(), true);
    EXPECT_EQ(TConvertisseurUnitesImp::GetPrinterHandle(), nullptr);
    EXPECT_EQ(TConvertisseurUnitesImp(G::ghcImprimante).ResolutionReference(), QSize(600, 600));
  }
  EXPECT_EQ(ImprimantesImpression(), nullptr);
}

TEST(ConvertisseurUnitesImp, ConvertisseurCourantEtSonRemplacementTemporaire) {
  const QSize avant = ConvertisseurCourant().ResolutionReference();
  {
    TConvertisseurCourantTemporaire temporaire(Convertisseur(192));
    EXPECT_EQ(ConvertisseurCourant().ResolutionReference(), QSize(192, 192));
    {
      TConvertisseurCourantTemporaire autre(Convertisseur(1200));
      EXPECT_EQ(ConvertisseurCourant().PicasEnPixelsY(12), 200);
    }
    EXPECT_EQ(ConvertisseurCourant().PicasEnPixelsY(12), 32);
  }
  EXPECT_EQ(ConvertisseurCourant().ResolutionReference(), avant);
  // Without one, the next use makes one for the printer: none here, 600.
  std::unique_ptr<TConvertisseurUnitesImp> ancien = RemplacerConvertisseurCourant(nullptr);
  EXPECT_EQ(ConvertisseurCourant().ResolutionReference(), QSize(600, 600));
  RemplacerConvertisseurCourant(std::move(ancien));
}

TEST_F(DessinEssai, RaccourcirTexte) {
  const QString mot = QStringLiteral("Mercredi");
  const QString point = QStringLiteral(".");
  // To the width of four letters and the suffix: the first four and ".".
  EXPECT_EQ(TDessinImp::RaccourcirTexte(Mesure, L(QStringLiteral("Merc.")), point, mot), QStringLiteral("Merc."));
  EXPECT_EQ(TDessinImp::RaccourcirTexte(Mesure, L(QStringLiteral("Merc.")) + L(QStringLiteral("r")) - 1, point, mot),
            QStringLiteral("Merc."));
  // A text that fits is never shortened.
  EXPECT_EQ(TDessinImp::RaccourcirTexte(Mesure, L(mot), point, mot), mot);
  // Narrower than the suffix: the suffix alone.
  EXPECT_EQ(TDessinImp::RaccourcirTexte(Mesure, 1, QStringLiteral("..."), mot), QStringLiteral("..."));
  EXPECT_EQ(TDessinImp::RaccourcirTexte(Mesure, 0, QString(), mot), QString());
  // Control characters are not drawn: the printable rest, measured as it is.
  const QString avecControles = QStringLiteral("Mer\tcr") + QChar(0) + QStringLiteral("edi\r\n");
  EXPECT_EQ(TDessinImp::TexteImprimable(avecControles), mot);
  EXPECT_EQ(TDessinImp::RaccourcirTexte(Mesure, L(mot), point, avecControles), mot);
  // A character outside the basic plane goes whole.
  const QString emoji = QStringLiteral("Ab") + QString::fromUcs4(U"\U0001F600");
  const QString court = TDessinImp::RaccourcirTexte(Mesure, L(emoji) - 1, QString(), emoji);
  EXPECT_EQ(court, QStringLiteral("Ab"));
}

TEST_F(DessinEssai, EcrireTexteAligneEnDivisantVersZero) {
  const QString texte = QStringLiteral("Lundi");
  const int l = L(texte), h = H();
  // The ink of the text written at the rectangle's top-left corner.
  const QRect encre = test::EtenduePixelsDifferents(
      Dessiner(QSize(2000, 400), [&](TCanvas& c) { c.TextOut(100, 50, texte); }), clWhite);
  ASSERT_FALSE(encre.isEmpty());
  const int dx = encre.left() - 100, dy = encre.top() - 50;
  // Odd spare room: the halves round toward zero.
  const QRect r(100, 50, l + 301, h + 101);
  struct Cas {
    int Vertical, Horizontal;
    QPoint Origine;
  };
  const Cas cas[] = {{0, 0, {100, 50}},
                     {1, 1, {100 + l + 301 - l, 50 + h + 101 - h}},
                     {2, 2, {(100 + 100 + l + 301 - l) / 2, (50 + 50 + h + 101 - h) / 2}},
                     {2, 0, {100, 100}},
                     {0, 2, {250, 50}}};
  for (const Cas& c : cas) {
    const QImage image = Dessiner(QSize(2000, 400), [&](TCanvas& canevas) {
      TDessinImp::EcrireTexte(canevas, r, QString(), false, c.Vertical, c.Horizontal, texte);
    });
    EXPECT_EQ(test::EtenduePixelsDifferents(image, clWhite).topLeft(), c.Origine + QPoint(dx, dy))
        << c.Vertical << " " << c.Horizontal;
  }
  EXPECT_EQ((100 + 100 + l + 301 - l) / 2, 250);
  // The background stays clear whatever the brush, and the brush comes back.
  const QImage fond = Dessiner(QSize(2000, 400), [&](TCanvas& c) {
    c.Brush().Color = clRed;
    c.SetBkMode(OPAQUE);
    TDessinImp::EcrireTexte(c, r, QString(), false, 0, 0, texte);
    EXPECT_EQ(c.Brush().Style, TBrushStyle::bsSolid);
  });
  EXPECT_EQ(test::EtenduePixelsDifferents(fond, clWhite), encre);
  // Shortened to the rectangle with the suffix, drawn without its controls.
  const QImage court = Dessiner(QSize(2000, 400), [&](TCanvas& c) {
    TDessinImp::EcrireTexte(c, QRect(100, 50, L(QStringLiteral("Lu.")), h), QStringLiteral("."), true, 0, 0,
                            QStringLiteral("Lu\tndi"));
  });
  const QImage attendu = Dessiner(QSize(2000, 400), [&](TCanvas& c) { c.TextOut(100, 50, QStringLiteral("Lu.")); });
  EXPECT_EQ(court, attendu);
  test::EnregistrerArtefactImpression(court, cSuiteDessin, QStringLiteral("TexteRaccourci"));
}

TEST_F(DessinEssai, TexteTourneQuiMonte) {
  const QString texte = QStringLiteral("WWW...");
  const int l = L(texte), h = H();
  const QRect r(200, 100, h + 40, l + 200);
  const QImage image = Dessiner(QSize(800, 1600), [&](TCanvas& c) {
    c.Font() = TDessinImp::CreerPoliceInclinee(c.Font(), 900);
    TDessinImp::EcrireTexte(c, r, QString(), false, 2, 0, texte);
  });
  test::EnregistrerArtefactImpression(image, cSuiteDessin, QStringLiteral("TexteTourne"));
  const QRect encre = test::EtenduePixelsDifferents(image, clWhite);
  ASSERT_FALSE(encre.isEmpty());
  EXPECT_GT(encre.height(), 3 * encre.width());
  // Its end at the middle plus half its width: it runs upward across the middle.
  const int fin = (r.top() + r.top() + r.height() + l) / 2;
  EXPECT_LE(encre.bottom(), fin);
  EXPECT_GE(encre.top(), fin - l);
  EXPECT_GE(encre.left(), r.left());
  EXPECT_LE(encre.right(), r.left() + h);
  // The capitals come first, at the bottom; the points last, at the top.
  const auto largeurEncre = [&](int ADebut, int AFin) {
    return test::EtenduePixelsDifferents(image.copy(QRect(0, ADebut, image.width(), AFin - ADebut)), clWhite).width();
  };
  const int dixieme = encre.height() / 10;
  EXPECT_GT(largeurEncre(encre.bottom() - dixieme, encre.bottom()),
            3 * largeurEncre(encre.top(), encre.top() + dixieme));
}

// What a text measures is what it draws: on the canvas, on a 600-dpi picture
// directly and through a recorded picture, and on a PDF at 600 dpi.
TEST_F(DessinEssai, LaLargeurMesureeEstCelleDeLEncre) {
  const QString texte = QStringLiteral("Emploi du temps 2024");
  const QRect direct =
      test::EtenduePixelsDifferents(Dessiner(QSize(2400, 300), [&](TCanvas& c) { c.TextOut(50, 50, texte); }), clWhite);
  QPicture picture;
  {
    QPainter peintre(&picture);
    TCanvas canevas(&peintre);
    Preparer(canevas);
    canevas.TextOut(50, 50, texte);
  }
  // A picture plays back scaled by the device's resolution over its own
  // (96): on the reference device it is played at that scale's inverse.
  QImage rejoue = test::ImageAResolution(QSize(2400, 300), cResolutionEssai, clWhite);
  {
    QPainter peintre(&rejoue);
    peintre.scale(double(picture.logicalDpiX()) / rejoue.logicalDpiX(),
                  double(picture.logicalDpiY()) / rejoue.logicalDpiY());
    peintre.drawPicture(0, 0, picture);
  }
  const QRect parPicture = test::EtenduePixelsDifferents(rejoue, clWhite);
  test::EnregistrerArtefactImpression(rejoue, cSuiteDessin, QStringLiteral("TexteParPicture"));
  ASSERT_FALSE(direct.isEmpty());
  EXPECT_NEAR(parPicture.left(), direct.left(), 1);
  EXPECT_NEAR(parPicture.width(), direct.width(), 1);
  EXPECT_NEAR(parPicture.height(), direct.height(), 1);
  // The width measured, less the bearings of the first and last letters, is the ink's.
  const QFontMetrics metriques(Mesure.PoliceQt());
  const int encre = L(texte) - metriques.leftBearing(texte.front()) - metriques.rightBearing(texte.back());
  EXPECT_NEAR(direct.width(), encre, 1);
  // A PDF device measures the text as the canvas does.
  QTemporaryDir dossier;
  QPdfWriter pdf(dossier.filePath(QStringLiteral("mesure.pdf")));
  pdf.setResolution(cResolutionEssai);
  EXPECT_NEAR(QFontMetricsF(Mesure.PoliceQt(), &pdf).horizontalAdvance(texte), L(texte), 1);
  EXPECT_NEAR(QFontMetricsF(Mesure.PoliceQt(), &rejoue).horizontalAdvance(texte), L(texte), 1);
}

TEST_F(DessinEssai, TaillePoliceQuiTientDansLeRectangle) {
  const QString texte = QStringLiteral("Salle polyvalente du bâtiment B");
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Mesure, QRect(0, 0, 0, 50), texte), 0);
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Mesure, QRect(0, 0, 50, 0), texte), 0);
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Mesure, QRect(0, 0, 1, 1), texte), 1);
  // The font is left as it was.
  EXPECT_EQ(Mesure.Font().Height(), -100);
  // A tall rectangle: the height the width allows, at which the text fits.
  for (const int largeur : {300, 900, 1500}) {
    const QRect r(0, 0, largeur, 400);
    const int hauteur = TDessinImp::CalculerTaillePolice(Mesure, r, texte);
    EXPECT_GE(hauteur, 1);
    EXPECT_LE(hauteur, 100);
    TCanvas essai;
    Preparer(essai);
    essai.Font().SetHeight(hauteur);
    EXPECT_LE(essai.TextWidth(texte), largeur) << largeur;
  }
  // A wide rectangle: the rectangle's height.
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Mesure, QRect(0, 0, 100000, 60), texte), 60);
  EXPECT_EQ(TDessinImp::CalculerTaillePolice(Mesure, QRect(0, 0, 100000, 400), texte), 100);
}

TEST_F(DessinEssai, TexteAjusteEtTextesDroiteEtGauche) {
  const QString texte = QStringLiteral("Physique-chimie");
  const QRect r(100, 100, 600, 300);
  const QImage ajuste = Dessiner(QSize(1000, 500), [&](TCanvas& c) {
    TDessinImp::EcrireTexteAjuste(c, r, texte, 5, 2, 2, true, QStringLiteral("."));
    EXPECT_EQ(c.Font().Height(), -100);  // put back
  });
  test::EnregistrerArtefactImpression(ajuste, cSuiteDessin, QStringLiteral("TexteAjuste"));
  const QRect encre = test::EtenduePixelsDifferents(ajuste, clWhite);
  EXPECT_TRUE(r.contains(encre)) << encre.x() << "," << encre.y() << " " << encre.width() << "x" << encre.height();
  // Without a minimum the font stays.
  const QImage tel = Dessiner(
      QSize(1000, 500), [&](TCanvas& c) { TDessinImp::EcrireTexteAjuste(c, r, texte, 0, 0, 0, false, QString()); });
  EXPECT_EQ(tel, Dessiner(QSize(1000, 500), [&](TCanvas& c) { c.TextOut(100, 100, texte); }));

  // Two texts that fit: the font stays, the left one on the left, the right one on the right.
  const QString gauche = QStringLiteral("Lycée Jean Moulin"), droite = QStringLiteral("Page 3/12");
  const QRect ligne(100, 100, L(gauche) + L(droite) + 400, H());
  int hauteur = 0;
  const QImage deux = Dessiner(QSize(ligne.right() + 100, 400), [&](TCanvas& c) {
    TDessinImp::EcrireTextesDroiteEtGaucheAjustes(c, ligne, droite, gauche, 20, 0);
    hauteur = c.Font().Height();
  });
  test::EnregistrerArtefactImpression(deux, cSuiteDessin, QStringLiteral("TextesDroiteEtGauche"));
  EXPECT_EQ(hauteur, -100);
  const QRect encreDeux = test::EtenduePixelsDifferents(deux, clWhite);
  EXPECT_LT(encreDeux.left(), ligne.left() + 20);
  EXPECT_GT(encreDeux.right(), ligne.left() + ligne.width() - 20);
  EXPECT_LE(encreDeux.right(), ligne.left() + ligne.width());
  // Too narrow: the font shrinks with the ratio and stays so; never below the minimum.
  const QRect etroite(100, 100, (L(gauche) + L(droite) + L(QStringLiteral(" "))) / 2, H());
  Dessiner(QSize(2000, 400), [&](TCanvas& c) {
    TDessinImp::EcrireTextesDroiteEtGaucheAjustes(c, etroite, droite, gauche, 20, 0);
    EXPECT_NEAR(c.Font().Height(), 50, 1);
    c.Font().SetHeight(-100);
    TDessinImp::EcrireTextesDroiteEtGaucheAjustes(c, etroite, droite, gauche, -70, 0);
    EXPECT_EQ(c.Font().Height(), 70);
  });
  // An empty rectangle draws nothing.
  EXPECT_TRUE(test::EtenduePixelsDifferents(Dessiner(QSize(100, 100),
                                                     [&](TCanvas& c) {
                                                       TDessinImp::EcrireTextesDroiteEtGaucheAjustes(
                                                           c, QRect(10, 10, 0, 50), droite, gauche, 5, 0);
                                                     }),
                                            clWhite)
                  .isEmpty());
}

TEST(DessinImp, PoliceResolutionEtInclinaison) {
  TConvertisseurCourantTemporaire convertisseur(Convertisseur(600));
  TFont police(QStringLiteral("Tahoma"), -11);
  TDessinImp::FixerPolice(police, QStringLiteral("Arial"), 12);
  EXPECT_EQ(police.Name(), QStringLiteral("Arial"));
  EXPECT_EQ(police.Height(), -100);
  // The point size kept across a change of resolution.
  TFont ecran(QStringLiteral("Arial"), -11);
  ASSERT_EQ(ecran.Size(), 8);
  EXPECT_TRUE(TDessinImp::AdapterResolutionFont(600, ecran));
  EXPECT_EQ(ecran.PixelsPerInch(), 600);
  EXPECT_EQ(ecran.Height(), -67);
  EXPECT_EQ(ecran.Size(), 8);
  EXPECT_FALSE(TDessinImp::AdapterResolutionFont(600, ecran));
  // A turned copy: everything else as the model.
  TFont modele(QStringLiteral("Arial"), -80, clNavy, {TFontStyle::fsBold, TFontStyle::fsItalic});
  modele.SetPixelsPerInch(600);
  const TFont tournee = TDessinImp::CreerPoliceInclinee(modele, 900);
  EXPECT_EQ(tournee.Orientation(), 900);
  TFont sansAngle = tournee;
  sansAngle.SetOrientation(0);
  EXPECT_EQ(sansAngle, modele);
  // The saver puts the font back.
  {
    TFontSauvegarde sauvegarde(modele);
    modele.SetHeight(-5);
    modele.SetName(QStringLiteral("Courier"));
  }
  EXPECT_EQ(modele.Height(), -80);
  EXPECT_EQ(modele.Name(), QStringLiteral("Arial"));
}

TEST(DessinImp, CadresEtTraits) {
  // A rectangle's right and bottom (left + width, top + height) are line ends.
  const QRect r(2, 3, 10, 6);
  struct Cas {
    const char* Nom;
    TypeTraitsCellule Traits;
    std::vector<QPoint> Noirs, Blancs;
  };
  using T = TypeTraitCellule;
  const Cas cas[] = {
      {"cadre", {T::impTraitCadre}, {{2, 3}, {12, 3}, {12, 9}, {2, 9}, {7, 3}, {12, 6}}, {{7, 6}, {13, 9}}},
      {"haut", {T::impTraitHaut}, {{2, 3}, {11, 3}}, {{12, 6}, {2, 9}, {2, 6}}},
      {"droite", {T::impTraitDroite}, {{12, 3}, {12, 8}}, {{7, 3}, {2, 6}}},
      {"bas", {T::impTraitBas}, {{12, 9}, {3, 9}}, {{7, 3}, {12, 6}}},
      {"gauche", {T::impTraitGauche}, {{2, 9}, {2, 4}}, {{7, 3}, {12, 6}, {7, 9}}},
      {"haut et bas", {T::impTraitHaut, T::impTraitBas}, {{5, 3}, {5, 9}}, {{2, 6}, {12, 6}}},
      {"rien", {}, {}, {{2, 3}, {12, 9}}},
  };
  for (const Cas& c : cas) {
    const QImage image = test::DessinerSurImage(
        QSize(16, 12), clWhite, [&](TCanvas& canevas) { TDessinImp::EncadrerRect(canevas, r, c.Traits); });
    for (const QPoint& p : c.Noirs)
      EXPECT_EQ(test::CouleurPixel(image, p.x(), p.y()), clBlack) << c.Nom << " " << p.x() << "," << p.y();
    for (const QPoint& p : c.Blancs)
      EXPECT_EQ(test::CouleurPixel(image, p.x(), p.y()), clWhite) << c.Nom << " " << p.x() << "," << p.y();
  }
  const QImage trait =
      test::DessinerSurImage(QSize(16, 12), clWhite, [](TCanvas& c) { TDessinImp::TracerTrait(c, 1, 1, 9, 1); });
  EXPECT_EQ(test::EtenduePixelsDifferents(trait, clWhite), QRect(1, 1, 8, 1));
}

TEST(DessinImp, TraceDesZones) {
  TConvertisseurCourantTemporaire convertisseur(Convertisseur(600));
  const QImage image = test::DessinerSurImage(QSize(400, 200), clWhite, [](TCanvas& c) {
    c.Pen().Color = clGreen;
    c.Pen().Width = 3;
    c.Font().SetPixelsPerInch(600);
    TTraceDebug::TraceZone(c, QRect(10, 10, 300, 150), clRed, QStringLiteral("Entête"));
    EXPECT_EQ(c.Pen().Color, clGreen);
    EXPECT_EQ(c.Pen().Style, TPenStyle::psSolid);
    EXPECT_EQ(c.Pen().Width, 3);
    EXPECT_EQ(c.Font().Color(), clWindowText);
  });
  test::EnregistrerArtefactImpression(image, cSuiteDessin, QStringLiteral("TraceZone"));
  // A dash-dot outline in the colour: red and blank along the top side.
  int rouges = 0, blancs = 0;
  for (int x = 12; x < 300; ++x) (test::CouleurPixel(image, x, 10) == clRed ? rouges : blancs) += 1;
  EXPECT_GT(rouges, 50);
  EXPECT_GT(blancs, 20);
  // The text fitted in the zone, in the colour.
  const QImage interieur = image.copy(QRect(14, 14, 292, 142));
  EXPECT_FALSE(test::EtenduePixelsDifferents(interieur, clWhite).isEmpty());
}

TEST(DessinImp, ImageEtireeEnGrisEtSurSaCouleurTransparente) {
  // Grey levels: round(0.3 R + 0.59 G + 0.11 B), halves to even.
  TBitmap bitmap;
  bitmap.SetSize(2, 1);
  bitmap.Image().setPixelColor(0, 0, QColor(255, 0, 0));
  bitmap.Image().setPixelColor(1, 0, QColor(10, 20, 30));
  const QImage gris = TDessinImp::ImageADessiner(bitmap, true, clWhite);
  EXPECT_EQ(gris.pixelColor(0, 0), QColor(76, 76, 76));
  EXPECT_EQ(gris.pixelColor(1, 0), QColor(18, 18, 18));  // 3 + 11.8 + 3.3 = 18.1
  // Stretched pixel by pixel, nothing blended.
  const QImage etiree = test::DessinerSurImage(QSize(12, 6), clWhite, [&](TCanvas& c) {
    TDessinImp::DessinerImageSurCanvas(c, QRect(2, 1, 8, 4), &bitmap, false, clNone);
  });
  EXPECT_EQ(test::CouleurPixel(etiree, 2, 1), clRed);
  EXPECT_EQ(test::CouleurPixel(etiree, 5, 4), clRed);
  EXPECT_EQ(test::CouleurPixel(etiree, 6, 1), TColor(0x1E140A));
  EXPECT_EQ(test::CouleurPixel(etiree, 9, 4), TColor(0x1E140A));
  EXPECT_EQ(test::EtenduePixelsDifferents(etiree, clWhite), QRect(2, 1, 8, 4));
  // A PNG over its transparent colour; clNone stands for the brush's.
  TPngImage png;
  png.SetSize(2, 2);  // transparent
  png.Image().setPixelColor(1, 1, QColor(0, 0, 255));
  const QImage surBrosse = test::DessinerSurImage(QSize(4, 4), clWhite, [&](TCanvas& c) {
    c.Brush().Color = clYellow;
    TDessinImp::DessinerImageSurCanvas(c, QRect(0, 0, 2, 2), &png, false, clNone);
  });
  EXPECT_EQ(test::CouleurPixel(surBrosse, 0, 0), clYellow);
  EXPECT_EQ(test::CouleurPixel(surBrosse, 1, 1), clBlue);
  const QImage surVert = test::DessinerSurImage(QSize(4, 4), clWhite, [&](TCanvas& c) {
    TDessinImp::DessinerImageSurCanvas(c, QRect(0, 0, 2, 2), &png, true, clGreen);
  });
  EXPECT_EQ(surVert.pixelColor(0, 0), QColor(76, 76, 76));  // 0.59 × 128 = 75.5
  // A transparent bitmap drops its transparent colour for the fill.
  bitmap.SetTransparent(true);
  bitmap.SetTransparentColor(clRed);
  const QImage transparent = TDessinImp::ImageADessiner(bitmap, false, clAqua);
  EXPECT_EQ(CouleurDepuisQt(transparent.pixelColor(0, 0)), clAqua);
  // No picture: nothing.
  const QImage rien = test::DessinerSurImage(QSize(4, 4), clWhite, [&](TCanvas& c) {
    TDessinImp::DessinerImageSurCanvas(c, QRect(0, 0, 4, 4), nullptr, true, clNone);
  });
  EXPECT_TRUE(test::EtenduePixelsDifferents(rien, clWhite).isEmpty());
}

TEST(DessinImp, ValeurEnTexteDesEnumerationsEtDesEnsembles) {
  EXPECT_EQ(ValeurEnTexte(TypeUniteImp::impInch), QStringLiteral("impInch"));
  EXPECT_EQ(ValeurEnTexte(TPrinterOrientation::poLandscape), QStringLiteral("poLandscape"));
  const TypeTraitsCellule traits{TypeTraitCellule::impTraitHaut, TypeTraitCellule::impTraitCadre};
  EXPECT_EQ(ValeurEnTexte(traits), QStringLiteral("[impTraitHaut, impTraitCadre]"));
  EXPECT_EQ(ValeurEnTexte(TypeTraitsCellule{}), QStringLiteral("[]"));
  EXPECT_EQ(ValeurEnTexte(int32_t(5)), QStringLiteral("Unknown type"));
  const int32_t cinq = 5;
  EXPECT_EQ(ValeurEnTexte(&cinq, nullptr), QString());
}

}  // namespace
}  // namespace ks
