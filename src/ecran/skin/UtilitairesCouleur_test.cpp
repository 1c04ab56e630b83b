/*
 * These tests check the colour conversions against exact values, then the dominant colour, the
 * active/inactive pair, the lines and curves, and finally the recolouring built on them. Small
 * bitmaps are painted from lists of colours and read back in the same order, so a pixel is
 * compared with its source by index. The larger recolouring tests share a fixture that holds a
 * picture in one colour set, the pairs leading to another, and the colours expected to go through
 * the curves.
 */
#include "ecran/skin/UtilitairesCouleur.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <set>
#include <vector>

#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

using U = TUtilitairesCouleur;

struct TTeinteSatVal {
  double H, S, V;
};

TTeinteSatVal HSV(TColor ACouleur) {
  TTeinteSatVal r;
  U::RGBtoHSV(ACouleur, r.H, r.S, r.V);
  return r;
}

TTeinteSatVal HSL(TColor ACouleur) {
  TTeinteSatVal r;
  U::RGBtoHSL(ACouleur, r.H, r.S, r.V);
  return r;
}

// A bitmap of AColonnes columns whose pixels are ACouleurs, row after row.
std::unique_ptr<TBitmap> BitmapDeCouleurs(const std::vector<TColor>& ACouleurs, int AColonnes) {
  auto bitmap = std::make_unique<TBitmap>();
  // Rounded up: 3 colours in 2 columns need (3 + 2 - 1) / 2 = 2 rows. Cells past the last colour
  // are not painted here.
  const int lignes = int((ACouleurs.size() + size_t(AColonnes) - 1) / size_t(AColonnes));
  bitmap->SetSize(AColonnes, lignes);
  for (size_t i = 0; i < ACouleurs.size(); ++i)
    bitmap->Image().setPixelColor(int(i) % AColonnes, int(i) / AColonnes, CouleurQt(ACouleurs[i]));
  return bitmap;
}

// Reads row after row, as BitmapDeCouleurs paints, so index i here is index i of the list painted.
std::vector<TColor> CouleursDe(const TBitmap& ABitmap) {
  std::vector<TColor> couleurs;
  for (int y = 0; y < ABitmap.Height(); ++y)
    for (int x = 0; x < ABitmap.Width(); ++x) couleurs.push_back(test::CouleurPixel(ABitmap.Image(), x, y));
  return couleurs;
}

// The order is a contract: AjouterPaires and the checks match the tints of two sets by their index
// in this list.
std::vector<TColor> SeptTeintes(const TJeuxCouleurs& AJeu) {
  return {AJeu.CouleurSombre, AJeu.CouleurFoncee, AJeu.CouleurMoyen2, AJeu.CouleurMoyen1,
          AJeu.CouleurClaire, AJeu.CouleurLegere, AJeu.CouleurLight};
}

TEST(UtilitairesCouleur, OctetsDUneCouleur) {
  const TypeCouleurRGB c = U::GetRGB(int32_t(0xFF123456u));  // a system colour's top byte is dropped
  EXPECT_EQ(c.Bleu, 0x12);
  EXPECT_EQ(c.Vert, 0x34);
  EXPECT_EQ(c.Rouge, 0x56);
  EXPECT_EQ(c.Reserved, 0);
  EXPECT_EQ(U::SetRGB(0x56, 0x34, 0x12), 0x123456);
  EXPECT_EQ(U::SetRGB(c), 0x123456);
  EXPECT_TRUE(U::EstUnNiveauDeGris(TColor(0x7F7F7F)));
  EXPECT_FALSE(U::EstUnNiveauDeGris(TColor(0x7F7F7E)));
  // The initialisers run blue, green, red, Reserved: this pair differs only in the ignored byte,
  // the next one only in red.
  EXPECT_TRUE(U::CouleursIdentique(TypeCouleurRGB{1, 2, 3, 0}, TypeCouleurRGB{1, 2, 3, 9}));
  EXPECT_FALSE(U::CouleursIdentique(TypeCouleurRGB{1, 2, 3, 0}, TypeCouleurRGB{1, 2, 4, 0}));
}

TEST(UtilitairesCouleur, ConversionsEnSimplePrecisionArrondiesAuPair) {
  struct CasVers {
    TColor Couleur;
    TTeinteSatVal Hsv, Hsl;
  };
  const CasVers versHsv[] = {
      {0x0000FF, {0, 100, 100}, {0, 100, 50}},    // pure red
      {0xB3B3B3, {0, 0, 70}, {0, 0, 70}},         // a grey: no hue, no saturation
      {0x00FF00, {120, 100, 100}, {120, 100, 50}},
      {0xFF0000, {240, 100, 100}, {240, 100, 50}},
      {0xFF00FF, {300, 100, 100}, {300, 100, 50}},
      {0x000000, {0, 0, 0}, {0, 0, 0}},
  };
  // Doubles can be compared exactly here because the conversions return whole numbers.
  for (const CasVers& c : versHsv) {
    const TTeinteSatVal hsv = HSV(c.Couleur), hsl = HSL(c.Couleur);
    EXPECT_EQ(hsv.H, c.Hsv.H) << std::hex << c.Couleur;
    EXPECT_EQ(hsv.S, c.Hsv.S) << std::hex << c.Couleur;
    EXPECT_EQ(hsv.V, c.Hsv.V) << std::hex << c.Couleur;
    EXPECT_EQ(hsl.H, c.Hsl.H) << std::hex << c.Couleur;
    EXPECT_EQ(hsl.S, c.Hsl.S) << std::hex << c.Couleur;
    EXPECT_EQ(hsl.V, c.Hsl.V) << std::hex << c.Couleur;
  }
  struct CasDepuis {
    bool Hsl;
    TTeinteSatVal Valeurs;
    TColor Attendue;
  };
  // The round trip is not exact: 0xB3B3B3 measures 70 above, but 70 percent of 255 is 178.5, which
  // goes to the even 178, or 0xB2.
  const CasDepuis depuis[] = {
      {false, {120, 100, 100}, 0x00FF00},
      {false, {360, 100, 100}, 0xFF00FF},  // 360 is not 0: the last case of the six
      {false, {0, 0, 50}, 0x808080},
      {true, {0, 0, 50}, 0x808080},        // 127.5 to 128
      {true, {0, 0, 30}, 0x4C4C4C},        // 76.5 (in single precision) to 76, not 77
      {true, {0, 0, 70}, 0xB2B2B2},        // 178.5 to 178
      {true, {240, 100, 50}, 0xFF0000},
      {true, {0, 100, 50}, 0x0000FF},
  };
  for (const CasDepuis& c : depuis) {
    const TColor obtenue = c.Hsl ? U::HSLtoRGB(c.Valeurs.H, c.Valeurs.S, c.Valeurs.V)
                                 : U::HSVtoRGB(c.Valeurs.H, c.Valeurs.S, c.Valeurs.V);
    EXPECT_EQ(obtenue, c.Attendue) << (c.Hsl ? "HSL " : "HSV ") << c.Valeurs.H << "," << c.Valeurs.S << ","
                                   << c.Valeurs.V;
  }
}

TEST(UtilitairesCouleur, CouleurDominantePremiereAAtteindreLeCompte) {
  const TColor a = 0x102030, b = 0x405060, c = 0x708090;
  struct Cas {
    std::vector<TColor> Pixels;
    TColor Attendue;
  };
  // In the last case a is the first to reach 2, but b overtakes it with its third occurrence, so
  // the count comes before the order.
  const Cas cas[] = {
      {{a, b, b, a}, b},     // both twice: b reached 2 first
      {{a, b, c}, a},        // all once: the first
      {{a, b, c, c, b}, c},  // c and b twice, c first
      {{b, a, a, b, b}, b},
  };
  for (const Cas& c : cas) {
    const auto bitmap = BitmapDeCouleurs(c.Pixels, 2);  // two columns: the walk goes row after row
    // An odd list leaves the last cell of the second column unpainted. It gets a colour absent
    // from the list, which, walked last with a count of 1, can at best tie and so never wins.
    if (c.Pixels.size() % 2) bitmap->Image().setPixelColor(1, bitmap->Height() - 1, CouleurQt(0xABCDEF));
    EXPECT_EQ(U::CouleurDominante(*bitmap), c.Attendue);
  }
  TBitmap vide;
  EXPECT_EQ(U::CouleurDominante(vide), 0);
}

TEST(UtilitairesCouleur, CouleurActiveRepeintSonParent) {
  // A nil parent is accepted: SetCouleur stores the colour and skips the repaint.
  TQSCouleurActive couleur(nullptr);
  EXPECT_EQ(couleur.CouleurActive(), clBlack);
  EXPECT_EQ(couleur.CouleurInactive(), 0xB3B3B3);  // Souris's first medium tint
  couleur.SetCouleur(false, 0x123456);
  EXPECT_EQ(couleur.GetCouleur(false), 0x123456);
  EXPECT_EQ(couleur.GetCouleur(true), clBlack);
}

TEST(UtilitairesCouleur, DroitesEtCourbesParMorceaux) {
  double a, b, c, y = 0;
  TDroite2D nulle;
  EXPECT_FALSE(nulle.GetEquationForme(a, b, c));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(c, 0);
  // Its direction is (0, 5), so A = 5, B = 0 and C = -5: the equation x = 1 exists, but no single
  // y answers to x = 1.
  const TDroite2D verticale(TPoint2D(1, 0), TPoint2D(1, 5), false);
  EXPECT_TRUE(verticale.GetEquationForme(a, b, c));
  EXPECT_FALSE(verticale.CalcYFromX(1, y));
  const TDroite2D parVecteur(TPoint2D(2, 1), TPoint2D(0, 3), true);  // direction (2, 1) through (0, 3)
  // The slope is 1/2, so y = 3 + 4 / 2 = 5.
  ASSERT_TRUE(parVecteur.CalcYFromX(4, y));
  EXPECT_DOUBLE_EQ(y, 5);

  TDroitesParMorceaux courbe;
  // The points are added out of order on purpose: the expected values below hold only if the curve
  // sorts them into (0, 0), (50, 100), (100, 100). The refused reading in between must not prevent
  // later points from counting.
  courbe.AjoutePoint(50, 100);
  EXPECT_FALSE(courbe.CalculeYFromX(50, y));  // one point: no segment
  courbe.AjoutePoint(100, 100);
  courbe.AjoutePoint(0, 0);
  courbe.AjoutePoint(50, 7);  // an x already there: ignored
  EXPECT_EQ(courbe.NombrePoints(), 3);
  const std::pair<double, double> cas[] = {
      {25, 50}, {50, 100}, {75, 100},
      {-10, -20},  // before the first point: the first segment, extrapolated
      {150, 100},  // past the last: the last segment
  };
  for (const auto& [x, attendu] : cas) {
    ASSERT_TRUE(courbe.CalculeYFromX(x, y)) << x;
    EXPECT_DOUBLE_EQ(y, attendu) << x;
  }
}

TEST(UtilitairesCouleur, ChangementDUneImageVideRefuse) {
  TBitmapChangeColor changeur;
  // With a pair present, the refusal can only come from the bitmap's size.
  changeur.AjouterCouleursEnCorrespondance(0x112233, 0x445566);
  TBitmap vide;
  EXPECT_FALSE(changeur.ChangeImage(vide));
  EXPECT_TRUE(vide.Empty());
  TBitmap plate;
  // QImage gives a null image when one dimension is 0, so its height reads 0 as well.
  plate.Image() = QImage(0, 5, QImage::Format_ARGB32);
  EXPECT_FALSE(changeur.ChangeImage(plate));
}

TEST(UtilitairesCouleur, UneCibleNoireRetireLaPaire) {
  TBitmapChangeColor changeur;
  changeur.AjouterCouleursEnCorrespondance(0x112233, 0x445566);
  EXPECT_EQ(changeur.Correspondance(0x112233), 0x445566);
  changeur.AjouterCouleursEnCorrespondance(0x112233, 0);
  EXPECT_EQ(changeur.Correspondance(0x112233), 0);
  const auto bitmap = BitmapDeCouleurs({0x112233}, 1);
  // Needed for the pixel to stay as it is. Without a pair the curves are the identity and the hue
  // stays 0, so 0x112233, of hue 30, would otherwise be turned to hue 0 and change.
  changeur.SetChangeSeulementCouleursDuJeuDeCouleur(true);
  ASSERT_TRUE(changeur.ChangeImage(*bitmap));
  EXPECT_EQ(test::CouleurPixel(bitmap->Image(), 0, 0), 0x112233);  // no longer a source
}

// A picture drawn in "Olive": its seven tints, the colours that never change,
// a gradient between two tints (colours of no set), all repeated.
class RecolorationOliveCaramel : public ::testing::Test {
 protected:
  RecolorationOliveCaramel() {
    const TJeuxCouleurs olive = JeuCouleursReference();
    for (TColor teinte : SeptTeintes(olive)) Pixels.push_back(teinte);
    for (TColor fixe : Fixes) Pixels.push_back(fixe);
    // Step 0 gives CouleurClaire itself, and step 8, which would give CouleurFoncee, is not
    // reached. The tints are erased from Autres below because they are replaced through their
    // pairs, without a conversion.
    for (int i = 0; i < 8; ++i) {
      const QColor c1 = CouleurQt(olive.CouleurClaire), c2 = CouleurQt(olive.CouleurFoncee);
      const QColor m((c1.red() * (8 - i) + c2.red() * i) / 8, (c1.green() * (8 - i) + c2.green() * i) / 8,
                     (c1.blue() * (8 - i) + c2.blue() * i) / 8);
      Autres.insert(CouleurDepuisQt(m));
      Pixels.push_back(CouleurDepuisQt(m));
    }
    Pixels.push_back(olive.CouleurLegere2);
    Autres.insert(olive.CouleurLegere2);
    for (TColor teinte : SeptTeintes(olive)) Autres.erase(teinte);
    // The copy is needed because a vector cannot insert a range of its own elements. Three more
    // rounds make four occurrences of each entry, while Autres, being a set, keeps one: the gap
    // shows that conversions are remembered.
    const std::vector<TColor> une = Pixels;
    for (int repetition = 0; repetition < 3; ++repetition) Pixels.insert(Pixels.end(), une.begin(), une.end());
  }

  void AjouterPaires(TBitmapChangeColor& AChangeur) {
    const std::vector<TColor> sources = SeptTeintes(JeuCouleursReference());
    const std::vector<TColor> cibles = SeptTeintes(Caramel);
    for (size_t i = 0; i < sources.size(); ++i) AChangeur.AjouterCouleursEnCorrespondance(sources[i], cibles[i]);
  }

  // Taken by position among the built-in sets; the first test asserts its name, so a change of
  // order is noticed there.
  const TJeuxCouleurs Caramel = JeuxCouleursIntegres()[4];
  // Each stays for its own reason: fuchsia is the default transparent colour, white and black are
  // refused outright, and the last two are greys.
  const std::vector<TColor> Fixes{clFuchsia, clWhite, clBlack, 0x808080, 0xC7C7C7};
  std::vector<TColor> Pixels;
  std::set<TColor> Autres;
};

TEST_F(RecolorationOliveCaramel, TeintesExactesFixesIntactesAutresDansLaTeinteCible) {
  ASSERT_EQ(Caramel.Nom, "Caramel");
  // The 21 entries repeated four times make 84 pixels, so 9 columns need 10 rows; the loop below
  // stops at Pixels.size() and leaves the 6 spare cells out.
  const auto bitmap = BitmapDeCouleurs(Pixels, 9);
  // ChangeImage works in place, so the picture before needs a bitmap of its own.
  const auto avant = BitmapDeCouleurs(Pixels, 9);
  TBitmapChangeColor changeur;
  AjouterPaires(changeur);
  ASSERT_TRUE(changeur.ChangeImage(*bitmap));
  const std::vector<TColor> apres = CouleursDe(*bitmap);
  const std::vector<TColor> olive = SeptTeintes(JeuCouleursReference()), caramel = SeptTeintes(Caramel);
  // The hue of the pair of lowest source (Sombre, $0A6663, in Olive).
  double h, s, v;
  U::RGBtoHSV(Caramel.CouleurSombre, h, s, v);
  EXPECT_EQ(changeur.Teinte(), h);
  for (size_t i = 0; i < Pixels.size(); ++i) {
    const TColor source = Pixels[i];
    // The tints are tested first because the gradient also contains one of them, which must take
    // its exact target.
    const auto teinte = std::find(olive.begin(), olive.end(), source);
    if (teinte != olive.end()) {
      EXPECT_EQ(apres[i], caramel[size_t(teinte - olive.begin())]) << std::hex << source;
    } else if (std::find(Fixes.begin(), Fixes.end(), source) != Fixes.end()) {
      EXPECT_EQ(apres[i], source) << std::hex << source;
    } else {
      EXPECT_NE(apres[i], source) << std::hex << source;
      // The new colour is rounded to whole bytes, so the hue measured again may differ slightly
      // from the one asked for.
      EXPECT_NEAR(HSV(apres[i]).H, changeur.Teinte(), 1.0) << std::hex << source;
    }
    // Every pixel stays opaque.
    EXPECT_EQ(qAlpha(bitmap->Image().pixel(int(i) % 9, int(i) / 9)), 255);
  }
  // Each colour of no pair was converted once, whatever its repetitions.
  EXPECT_EQ(changeur.NombreConversions(), int(Autres.size()));

  // For a person: the picture before and after, each pixel as a square.
  test::TPlancheContact planche(QStringLiteral("Recoloration"), 2);
  planche.Ajouter(QStringLiteral("Olive"), avant->Image().scaled(avant->Width() * 16, avant->Height() * 16));
  planche.Ajouter(QStringLiteral("Caramel"), bitmap->Image().scaled(bitmap->Width() * 16, bitmap->Height() * 16));
  planche.Enregistrer(QStringLiteral("Couleurs"));
}

TEST_F(RecolorationOliveCaramel, GrisDemandesEtSeulesCouleursDuJeu) {
  // With greys admitted, 0x808080 has no pair and is read on the curves at saturation 0 and value
  // 50. White and black are still refused by their own test.
  const auto gris = BitmapDeCouleurs({0x808080, clWhite, clBlack}, 3);
  TBitmapChangeColor changeurGris;
  AjouterPaires(changeurGris);
  changeurGris.SetIgnoreGris(false);
  ASSERT_TRUE(changeurGris.ChangeImage(*gris));
  EXPECT_NE(test::CouleurPixel(gris->Image(), 0, 0), 0x808080);
  EXPECT_EQ(test::CouleurPixel(gris->Image(), 1, 0), clWhite);  // white and black stay whatever greys do
  EXPECT_EQ(test::CouleurPixel(gris->Image(), 2, 0), clBlack);

  const auto bitmap = BitmapDeCouleurs(Pixels, 9);
  TBitmapChangeColor changeur;
  AjouterPaires(changeur);
  changeur.SetChangeSeulementCouleursDuJeuDeCouleur(true);
  ASSERT_TRUE(changeur.ChangeImage(*bitmap));
  const std::vector<TColor> apres = CouleursDe(*bitmap);
  const std::vector<TColor> olive = SeptTeintes(JeuCouleursReference());
  for (size_t i = 0; i < Pixels.size(); ++i) {
    if (std::find(olive.begin(), olive.end(), Pixels[i]) == olive.end()) {
      EXPECT_EQ(apres[i], Pixels[i]);
    }
  }
  // Colours that are no source are refused before the curves are read, so nothing is counted.
  EXPECT_EQ(changeur.NombreConversions(), 0);
}

TEST(UtilitairesCouleur, CouleurTransparenteReglable) {
  TBitmapChangeColor changeur;
  EXPECT_EQ(changeur.TransparentColor(), clFuchsia);
  changeur.SetTransparentColor(0x00FF00);
  EXPECT_EQ(changeur.TransparentColor(), 0x00FF00);
  // Both colours get the same target, so only the transparent test can explain the different
  // outcomes: it comes before the pairs, and green keeps its colour although it is a source.
  changeur.AjouterCouleursEnCorrespondance(0x00FF00, 0x0000FF);
  changeur.AjouterCouleursEnCorrespondance(clFuchsia, 0x0000FF);
  const auto bitmap = BitmapDeCouleurs({0x00FF00, clFuchsia}, 2);
  ASSERT_TRUE(changeur.ChangeImage(*bitmap));
  EXPECT_EQ(test::CouleurPixel(bitmap->Image(), 0, 0), 0x00FF00);  // the transparent colour now
  EXPECT_EQ(test::CouleurPixel(bitmap->Image(), 1, 0), 0x0000FF);  // magenta is an ordinary colour
}

}  // namespace
}  // namespace ks
