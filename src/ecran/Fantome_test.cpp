#include "ecran/Fantome.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPointer>
#include <vector>

namespace ks {
namespace {

// A ghost of 100 x 40 pixels (q = 30) with a one-line text.
class FantomeEssai : public ::testing::Test {
 protected:
  FantomeEssai() {
    Fantome.resize(100, 40);
    Fantome.SetTexte(QStringLiteral("Sélection"));
  }
  int LargeurTexte(const QString& ATexte) const { return QFontMetrics(Fantome.font()).horizontalAdvance(ATexte); }

  TFantome Fantome;
  const std::vector<QRect> UnEcran{QRect(0, 0, 1000, 800)};
};

TEST_F(FantomeEssai, LargeurPlusLongueLigneMesureLaLigneLaPlusLarge) {
  const QFontMetrics canevas(Fantome.font());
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
  Fantome.FBulle = true;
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
  Fantome.FBulle = true;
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
  Fantome.FBulle = true;
  Fantome.FSousLePoint = true;
  PlacerFantome(Fantome, QPoint(1500, 790), false, ecrans);
  EXPECT_EQ(Fantome.pos(), QPoint(1500, 800 - 40 - 3));
  PlacerFantome(Fantome, QPoint(2500, 100), false, ecrans);  // nearest: the second
  EXPECT_EQ(Fantome.x(), 2000 - Fantome.width() - 3);
  // The tail moves the point 5 pixels down; above the top it is top + q.
  Fantome.FAvecPointe = true;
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
    QColor Fond;
    QColor Police;
  };
  const QColor jaune(255, 255, 0), rouge(255, 0, 0), noir(0, 0, 0), blanc(255, 255, 255);
  const Cas cas[] = {{{0, 0}, jaune, noir},       {{199, 99}, jaune, noir}, {{200, 0}, rouge, blanc},
                     {{0, 100}, rouge, blanc},    {{-1, 5}, rouge, blanc}};
  for (const Cas& c : cas) {
    PlacerEtColorerFantome(Fantome, QPoint(10, 10), c.PointTest, 200, 100, UnEcran);
    EXPECT_EQ(Fantome.CouleurFond(), c.Fond) << c.PointTest.x() << "," << c.PointTest.y();
    EXPECT_EQ(Fantome.CouleurPolice(), c.Police);
  }
  EXPECT_EQ(Fantome.pos(), QPoint(13, 10 - 30));  // placed without flip first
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
