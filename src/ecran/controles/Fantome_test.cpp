#include "ecran/controles/Fantome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QtTest/QTest>
#include <vector>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// A ghost of 100 x 40 pixels (q = 30) with a one-line text.
class FantomeEssai : public ::testing::Test {
 protected:
  FantomeEssai() {
    Fantome.resize(100, 40);
    Fantome.SetTexte(QStringLiteral("Sélection"));
  }
  int LargeurTexte(const QString& ATexte) const {
    TCanvas canevas;
    canevas.Font() = Fantome.Police();
    return canevas.TextWidth(ATexte);
  }

  TFantome Fantome;
  const std::vector<QRect> UnEcran{QRect(0, 0, 1000, 800)};
};

TEST_F(FantomeEssai, LargeurPlusLongueLigneMesureLaLigneLaPlusLarge) {
  TCanvas canevas;
  canevas.Font() = Fantome.Police();
  EXPECT_EQ(LargeurPlusLongueLigne(nullptr, QStringLiteral("abc")), 0);
  EXPECT_EQ(LargeurPlusLongueLigne(&canevas, QString()), 0);
  EXPECT_EQ(LargeurPlusLongueLigne(&canevas, QStringLiteral("ab\r\nabcdefgh\r\nabc")), LargeurTexte("abcdefgh"));
  // A line end at the very end adds no line; two in a row an empty one.
  EXPECT_EQ(LargeurPlusLongueLigne(&canevas, QStringLiteral("abc\r\n")), LargeurTexte("abc"));
  EXPECT_EQ(LargeurPlusLongueLigne(&canevas, QStringLiteral("\r\n\r\n")), 0);
  // A lone line feed does not end a line.
  EXPECT_EQ(LargeurPlusLongueLigne(&canevas, QStringLiteral("ab\ncd")), LargeurTexte("ab\ncd"));
}

TEST_F(FantomeEssai, PlacementSimpleSurLeBureau) {
  struct Cas {
    QPoint Point;
    bool SousLePoint;
    QPoint Attendu;
  };
  const Cas cas[] = {
      {{200, 300}, false, {203, 270}},  // beside the point, three quarters of the height above it
      {{200, 300}, true, {203, 303}},   // under the point
      {{-50, 100}, false, {3, 70}},     // left of the desktop: its left + 3
      {{950, 100}, false, {897, 70}},   // past width - width - 3: desktop width - width - 3
      {{200, -10}, false, {203, 30}},   // above the desktop: its top + q, not + 3
      {{200, -10}, true, {203, 3}},
      {{200, 790}, false, {203, 730}},  // below: bottom - height - q
      {{200, 790}, true, {203, 757}},
  };
  for (const Cas& c : cas) {
    Fantome.resize(100, 40);
    Fantome.FSousLePoint = c.SousLePoint;
    PlacerFantome(Fantome, c.Point, false, UnEcran);
    EXPECT_EQ(Fantome.pos(), c.Attendu) << c.Point.x() << "," << c.Point.y() << " " << c.SousLePoint;
    EXPECT_EQ(Fantome.width(), LargeurTexte(Fantome.Texte()) + 10);
    EXPECT_EQ(Fantome.height(), 40);
  }
}

TEST_F(FantomeEssai, PlacementSimpleBorneParLesBordsReelsDuBureau) {
  // A monitor left of the primary one: the desktop runs from -1000 to 1000,
  // and its right edge is 1000, not its width.
  const std::vector<QRect> ecrans{QRect(-1000, 0, 1000, 800), QRect(0, 0, 1000, 800)};
  PlacerFantome(Fantome, QPoint(950, 100), false, ecrans);
  EXPECT_EQ(Fantome.x(), 897);
  PlacerFantome(Fantome, QPoint(-1200, 100), false, ecrans);
  EXPECT_EQ(Fantome.x(), -997);
}

TEST_F(FantomeEssai, PlacementSimpleAvecInversionResteDansLeBureauSansInverser) {
  Fantome.SetTexte(QString(60, u'W'));
  Fantome.FPointeADroite = true;
  PlacerFantome(Fantome, QPoint(800, 100), true, UnEcran);
  EXPECT_EQ(Fantome.x() + Fantome.width(), 1000 - 3);
  EXPECT_TRUE(Fantome.FPointeADroite);  // this regime never writes it
}

TEST_F(FantomeEssai, BulleInverseeAGaucheDuPointPuisRemiseADroite) {
  Fantome.FModeBulle = true;
  Fantome.FSousLePoint = true;
  PlacerFantome(Fantome, QPoint(980, 100), true, UnEcran);
  const int largeur = LargeurTexte(Fantome.Texte()) + 26;
  EXPECT_EQ(Fantome.width(), largeur);
  EXPECT_TRUE(Fantome.FPointeADroite);
  EXPECT_EQ(Fantome.x(), 980 - largeur);
  EXPECT_EQ(Fantome.y(), 100);

  PlacerFantome(Fantome, QPoint(100, 100), true, UnEcran);
  EXPECT_FALSE(Fantome.FPointeADroite);
  EXPECT_EQ(Fantome.x(), 100);
}

TEST_F(FantomeEssai, BulleSansInversionCalculeAvecLAncienneLargeur) {
  Fantome.FModeBulle = true;
  Fantome.FSousLePoint = true;
  Fantome.FPointeADroite = true;
  Fantome.SetTexte(QString(40, u'W'));
  PlacerFantome(Fantome, QPoint(980, 100), false, UnEcran);
  EXPECT_EQ(Fantome.x(), 1000 - 100 - 3);
  EXPECT_GT(Fantome.x() + Fantome.width(), 1000 - 3);  // nothing clamps the wider ghost
  EXPECT_TRUE(Fantome.FPointeADroite);
}

TEST_F(FantomeEssai, BulleSurLEcranDuPointOuLePlusProche) {
  const std::vector<QRect> ecrans{QRect(0, 0, 1000, 800), QRect(1000, 0, 1000, 800)};
  Fantome.FModeBulle = true;
  Fantome.FSousLePoint = true;
  PlacerFantome(Fantome, QPoint(1500, 790), false, ecrans);
  EXPECT_EQ(Fantome.pos(), QPoint(1500, 800 - 40 - 3));
  PlacerFantome(Fantome, QPoint(2500, 100), false, ecrans);  // nearest: the second
  EXPECT_EQ(Fantome.x(), 2000 - Fantome.width() - 3);
  // The tail moves the point 5 pixels down; above the top it is top + q.
  Fantome.FPointe = true;
  PlacerFantome(Fantome, QPoint(200, 100), false, ecrans);
  EXPECT_EQ(Fantome.y(), 105);
  Fantome.FSousLePoint = false;
  Fantome.resize(100, 40);
  PlacerFantome(Fantome, QPoint(200, -50), false, ecrans);
  EXPECT_EQ(Fantome.y(), 30);
}

TEST_F(FantomeEssai, CouleurSelonLePointDeTest) {
  struct Cas {
    QPoint PointTest;
    TColor Fond;
    TColor Police;
  };
  const TColor jaune = 0x00FFFF, rouge = 0x0000FF, noir = 0, blanc = 0xFFFFFF;
  const Cas cas[] = {{{0, 0}, jaune, noir},       {{199, 99}, jaune, noir}, {{200, 0}, rouge, blanc},
                     {{0, 100}, rouge, blanc},    {{-1, 5}, rouge, blanc}};
  for (const Cas& c : cas) {
    PlacerEtColorerFantome(Fantome, QPoint(10, 10), c.PointTest, 200, 100, UnEcran);
    EXPECT_EQ(Fantome.CouleurFond(), c.Fond) << c.PointTest.x() << "," << c.PointTest.y();
    EXPECT_EQ(Fantome.CouleurPolice(), c.Police);
  }
  EXPECT_EQ(Fantome.pos(), QPoint(13, 10 - 30));  // placed without flip first
}

const QString cSuiteFantome = QStringLiteral("Fantome");

// A ghost shown on the offscreen screen, for the tests that paint it.
class FantomeAffiche : public ::testing::Test {
 protected:
  int L(const QString& ATexte) const {
    TCanvas canevas;
    canevas.Font() = Fantome.Police();
    return canevas.TextWidth(ATexte);
  }
  int H() const {
    TCanvas canevas;
    canevas.Font() = Fantome.Police();
    return canevas.TextHeight(QString());
  }
  void Afficher(const QRect& AGeometrie, const QString& ATexte) {
    Fantome.setGeometry(AGeometrie);
    Fantome.SetTexte(ATexte);
    Fantome.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fantome));
    Fantome.AjusterTaille();
    QCoreApplication::processEvents();
  }

  TFantome Fantome;
};

TEST(Fantome, FormeParDefaut) {
  TFantome fantome;
  EXPECT_EQ(fantome.size(), QSize(132, 23));
  EXPECT_EQ(fantome.CouleurFond(), clBtnFace);
  EXPECT_EQ(fantome.Police(), TFont(QStringLiteral("System"), -13, clWindowText));
  EXPECT_FALSE(fantome.FModeBulle);
  EXPECT_FALSE(fantome.FPointeADroite);
  EXPECT_TRUE(fantome.FRegionAJour);
  EXPECT_FALSE(fantome.MultiLigne());
  EXPECT_TRUE(fantome.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(fantome.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(FantomeAffiche, BulleAncreeEnBasADroiteGranditVersLeHautEtLaGauche) {
  Fantome.FModeBulle = true;
  Fantome.FPointe = true;
  Fantome.FPointeADroite = true;
  Fantome.FAncreEnBas = true;
  Afficher(QRect(400, 300, 80, 30), QStringLiteral("Sélection"));
  const QRect avant = Fantome.geometry();
  EXPECT_EQ(avant.size(), QSize(L(QStringLiteral("Sélection")) + 6 + 21, H() + 4 + 5));
  EXPECT_EQ(avant.bottomRight(), QPoint(479, 329));

  // A line wider than the balloon (a word is not broken) and one more line.
  const QString long_ = QStringLiteral("Sélection_de_trois_cours");
  Fantome.SetTexte(long_ + QStringLiteral("\r\nsalle B"));
  Fantome.AjusterTaille();
  const QRect apres = Fantome.geometry();
  EXPECT_EQ(apres.size(), QSize(L(long_) + 6 + 21, 2 * H() + 4 + 5));
  EXPECT_EQ(apres.bottomRight(), avant.bottomRight());
  EXPECT_LT(apres.left(), avant.left());
  EXPECT_LT(apres.top(), avant.top());
  // Without the anchors it keeps its left and top edges.
  Fantome.FPointeADroite = false;
  Fantome.FAncreEnBas = false;
  Fantome.SetTexte(QStringLiteral("Sélection"));
  Fantome.AjusterTaille();
  EXPECT_EQ(Fantome.geometry().topLeft(), apres.topLeft());
}

TEST_F(FantomeAffiche, MultiLigneSimplePrendLaTailleDeSonTexte) {
  Fantome.FRelief = true;
  Afficher(QRect(50, 60, 300, 23), QStringLiteral("Première ligne\r\nDeuxième"));
  EXPECT_EQ(Fantome.geometry(),
            QRect(50, 60, std::max(L(QStringLiteral("Première ligne")), L(QStringLiteral("Deuxième"))) + 6, 2 * H() + 4));
  // Written 3 pixels right and 1 down in the measured rectangle.
  const TCanvas::TMiseEnPage texte = Fantome.MiseEnPageTexte();
  ASSERT_EQ(texte.Lignes.size(), 2u);
  EXPECT_EQ(texte.Lignes[0].Cadre.topLeft(), QPoint(3, 1));
  EXPECT_EQ(texte.Lignes[1].Cadre.topLeft(), QPoint(3, 1 + H()));
  // A single-line ghost keeps the size it was given.
  Fantome.FRelief = false;
  Fantome.resize(40, 23);
  Fantome.AjusterTaille();
  EXPECT_EQ(Fantome.size(), QSize(40, 23));
}

TEST_F(FantomeAffiche, LaPeintureAjusteLaTaille) {
  Fantome.FModeBulle = true;
  Fantome.FPointe = true;
  Fantome.setGeometry(200, 200, 300, 23);
  Fantome.SetTexte(QStringLiteral("Cours de physique"));
  Fantome.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fantome));
  // Shown, it paints: resized first, painted again at its size with its region.
  for (int i = 0; i < 5 && Fantome.FRegionAJour; ++i) QTest::qWait(10);
  EXPECT_EQ(Fantome.size(), QSize(L(QStringLiteral("Cours de physique")) + 6 + 21, H() + 4 + 5));
  EXPECT_EQ(Fantome.pos(), QPoint(200, 200));
  EXPECT_FALSE(Fantome.FRegionAJour);
  EXPECT_EQ(Fantome.mask(), RegionFantome(Fantome.size(), true, false));
}

TEST_F(FantomeAffiche, UneLigneTropEtroiteEstAligneeAGauche) {
  const QString texte = QStringLiteral("Sélection de trois cours");
  struct Cas {
    const char* Nom;
    int Largeur;
    int X;
  };
  const int l = L(texte);
  for (const Cas& c : {Cas{"étroit", l / 2, 3}, Cas{"large", l + 40, (l + 40 - l) / 2}}) {
    Afficher(QRect(10, 10, c.Largeur, 23), texte);
    const TCanvas::TMiseEnPage mise = Fantome.MiseEnPageTexte();
    ASSERT_EQ(mise.Lignes.size(), 1u) << c.Nom;
    EXPECT_EQ(mise.Lignes[0].Texte, texte);
    EXPECT_EQ(mise.Lignes[0].Cadre.topLeft(), QPoint(c.X, (23 - H()) / 2)) << c.Nom;
  }
}

TEST(Fantome, RegionDeLaBulle) {
  struct Cas {
    const char* Nom;
    QSize Taille;
    bool Pointe;
    bool PointeADroite;
    QPoint Point;
    bool Dedans;
  };
  const Cas cas[] = {
      // Corners 16 wide: (3, 0) is cut off; under 16 pixels high, the corners
      // are as wide as the window is high, and it is kept.
      {"coin de 16", QSize(40, 40), false, false, QPoint(3, 0), false},
      {"coin du petit côté", QSize(40, 10), false, false, QPoint(3, 0), true},
      {"coin du petit côté, loin", QSize(40, 10), false, false, QPoint(1, 0), false},
      // Without pointer the region covers the window to its last pixels.
      {"sans pointe, bord droit", QSize(60, 40), false, false, QPoint(59, 20), true},
      {"sans pointe, bord bas", QSize(60, 40), false, false, QPoint(30, 39), true},
      // The pointer on the right: the body stops 5 pixels before the right
      // and bottom edges, the tip reaches the corner.
      {"pointe à droite, corps", QSize(60, 40), true, true, QPoint(55, 20), false},
      {"pointe à droite, pointe", QSize(60, 40), true, true, QPoint(57, 37), true},
      {"pointe à droite, coin opposé", QSize(60, 40), true, true, QPoint(2, 37), false},
      {"pointe à gauche, corps", QSize(60, 40), true, false, QPoint(3, 20), false},
      {"pointe à gauche, pointe", QSize(60, 40), true, false, QPoint(2, 37), true},
      {"pointe à gauche, bord droit", QSize(60, 40), true, false, QPoint(59, 20), true},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(RegionFantome(c.Taille, c.Pointe, c.PointeADroite).contains(c.Point), c.Dedans) << c.Nom;
}

TEST_F(FantomeAffiche, CadresDesDeuxAspects) {
  Afficher(QRect(10, 10, 120, 23), QStringLiteral("Cadre"));
  QImage image = test::CaptureWidget(Fantome);
  EXPECT_EQ(test::CouleurPixel(image, 0, 11), clBlack);  // the frame in the font's colour
  EXPECT_EQ(test::CouleurPixel(image, 60, 22), clBlack);
  EXPECT_EQ(test::CouleurPixel(image, 1, 11), TColor(0xF0F0F0));  // clBtnFace inside
  Fantome.FSansCadre = true;
  image = test::CaptureWidget(Fantome);
  EXPECT_EQ(test::CouleurPixel(image, 0, 11), TColor(0xF0F0F0));

  // Multi-line with FRelief: white top-left, the font's colour bottom-right.
  Fantome.FRelief = true;
  Fantome.SetCouleurs(clInfoBk, clNavy);
  Fantome.AjusterTaille();
  image = test::CaptureWidget(Fantome);
  EXPECT_EQ(test::CouleurPixel(image, 0, 5), clWhite);
  EXPECT_EQ(test::CouleurPixel(image, 5, 0), clWhite);
  EXPECT_EQ(test::CouleurPixel(image, image.width() - 1, 5), clNavy);
  EXPECT_EQ(test::CouleurPixel(image, 2, image.height() - 1), clNavy);

  // The balloon: its region made at its paint, framed in black, made again
  // at the paint after a resize.
  Fantome.FRelief = false;
  Fantome.FModeBulle = true;
  Fantome.FPointe = true;
  Fantome.AjusterTaille();
  image = test::CaptureWidget(Fantome);
  EXPECT_FALSE(Fantome.FRegionAJour);
  const QSize taille = Fantome.size();
  EXPECT_EQ(Fantome.mask(), RegionFantome(taille, true, false));
  EXPECT_EQ(test::CouleurPixel(image, Fantome.width() / 2, 0), clBlack);
  EXPECT_EQ(image.pixelColor(Fantome.width() - 1, Fantome.height() - 1).alpha(), 0);  // outside the region
  Fantome.SetTexte(QStringLiteral("Un texte plus long que le premier\r\nsur deux lignes"));
  Fantome.AjusterTaille();
  ASSERT_NE(Fantome.size(), taille);
  QCoreApplication::processEvents();
  test::CaptureWidget(Fantome);
  EXPECT_EQ(Fantome.mask(), RegionFantome(Fantome.size(), true, false));
}

TEST(Fantome, PlancheDesDeuxAspects) {
  struct Etat {
    const char* Nom;
    bool Relief, Pointe, SansCadre, ModeBulle, PointeADroite;
    int Largeur;
    const char* Texte;
    TColor Fond, Police;
  };
  const char* multi = "Trois cours\r\nsélectionnés pour la salle B12";
  const Etat etats[] = {
      {"simple", false, false, false, false, false, 132, "Sélection", clBtnFace, clWindowText},
      {"simple, sans cadre", false, false, true, false, false, 132, "Sélection", clBtnFace, clWindowText},
      {"simple, trop étroit", false, false, false, false, false, 60, "Sélection de trois cours", clBtnFace,
       clWindowText},
      {"dans la liste (jaune)", false, false, false, false, false, 132, "Sélection", clYellow, clBlack},
      {"hors de la liste (rouge)", false, false, false, false, false, 132, "Sélection", clRed, clWhite},
      {"relief, multi-ligne", true, false, false, false, false, 200, multi, clInfoBk, clInfoText},
      {"cadre, multi-ligne", false, true, false, false, false, 200, multi, clInfoBk, clInfoText},
      {"bulle, une ligne", false, false, false, true, false, 132, "Sélection", clInfoBk, clInfoText},
      {"bulle, pointe à gauche", false, true, false, true, false, 200, multi, clInfoBk, clInfoText},
      {"bulle, pointe à droite", false, true, false, true, true, 200, multi, clInfoBk, clInfoText},
      {"bulle, sans pointe", true, false, false, true, false, 200, multi, clInfoBk, clInfoText},
      {"bulle R&D", false, true, false, true, false, 200, "R&D : 2 heures", clInfoBk, clInfoText},
  };
  test::TPlancheContact planche(QStringLiteral("Fantome"), 4);
  for (const Etat& e : etats) {
    TFantome fantome;
    fantome.FRelief = e.Relief;
    fantome.FPointe = e.Pointe;
    fantome.FSansCadre = e.SansCadre;
    fantome.FModeBulle = e.ModeBulle;
    fantome.FPointeADroite = e.PointeADroite;
    fantome.SetCouleurs(e.Fond, e.Police);
    fantome.setGeometry(100, 100, e.Largeur, 23);
    fantome.SetTexte(QString::fromUtf8(e.Texte));
    fantome.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fantome));
    fantome.AjusterTaille();
    planche.Ajouter(QString::fromUtf8(e.Nom), test::CaptureWidget(fantome));
  }
  EXPECT_FALSE(planche.Enregistrer(cSuiteFantome).isEmpty());
}

TEST(Fantome, LibererFantomeLibereUneFoisEtOublieLaReference) {
  TFantome* fantome = new TFantome();
  QPointer<TFantome> temoin(fantome);
  fantome->show();
  LibererFantome(fantome);
  EXPECT_EQ(fantome, nullptr);
  EXPECT_TRUE(temoin.isNull());
  LibererFantome(fantome);  // a nil reference: nothing
  EXPECT_EQ(fantome, nullptr);
}

}  // namespace
}  // namespace ks
