/*
 * Checks the table of program cursors: the resource names behind given numbers, what the screen
 * serves with and without a resource, and what removing and reloading change. The second test
 * expects cursor 1 to be defined on entry and alters the shared TCurseursEcran table, so its steps
 * depend on their order; its reload puts cursor 1 back.
 */
#include "ecran/controles/CurseursProgramme.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QWidget>
#include <QtTest/QTest>

namespace ks {
namespace {

TEST(CurseursProgramme, NumerosEtNomsDesRessources) {
  // Numbers start at 1 and the array at 0, so number 37 reads entry 36. The count is asserted
  // first because a shorter array would be read past its end.
  ASSERT_EQ(cNombreCurseursProgramme, 37);
  struct Cas {
    int Numero;
    const char16_t* Nom;
  };
  for (const Cas& c : {Cas{1, u"CurseurDoubleClic"}, Cas{2, u"CurseurClicDroit"}, Cas{18, u"CurseurPinceauMagenta"},
                       Cas{20, u"CurseurPinceauBleuClair"}, Cas{33, u"CurseurCtrl+Clic"},
                       Cas{37, u"CurseurDevoirCloture"}})
    EXPECT_EQ(QString::fromUtf16(cNomsCurseursProgramme[c.Numero - 1]), QString::fromUtf16(c.Nom)) << c.Numero;
}

// The tests' resources hold one cursor, number 1's (32 x 32, hot spot 5, 7).
TEST(CurseursProgramme, LeCurseurFourniSertLesAutresSontLaFleche) {
  ASSERT_TRUE(TCurseursEcran::EstDefini(1));
  const QCursor double_clic = TCurseursEcran::Curseur(1);
  EXPECT_EQ(double_clic.shape(), Qt::BitmapCursor);
  EXPECT_EQ(double_clic.pixmap().size(), QSize(32, 32));
  EXPECT_EQ(double_clic.hotSpot(), QPoint(5, 7));
  // 2, 17 and 37 are in the table without a resource here, while 0 and 99 lie outside 1 to 37.
  for (const int numero : {2, 17, 37, 0, 99}) {
    EXPECT_FALSE(TCurseursEcran::EstDefini(numero)) << numero;
    EXPECT_EQ(TCurseursEcran::Curseur(numero).shape(), Qt::ArrowCursor) << numero;
  }
  EXPECT_FALSE(ChargerCurseurRessource(QStringLiteral("CurseurAbsent")).has_value());

  // A screen takes it by number.
  QWidget ecran;
  ecran.setCursor(TCurseursEcran::Curseur(1));
  ecran.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ecran));
  EXPECT_EQ(ecran.cursor().hotSpot(), QPoint(5, 7));

  // Loaded again, the table is the same; a number taken out comes back.
  TCurseursEcran::RetirerCurseur(1);
  EXPECT_EQ(TCurseursEcran::Curseur(1).shape(), Qt::ArrowCursor);
  ChargerCurseursProgramme();
  EXPECT_EQ(TCurseursEcran::Curseur(1).hotSpot(), QPoint(5, 7));
  EXPECT_FALSE(TCurseursEcran::EstDefini(2));
}

}  // namespace
}  // namespace ks
