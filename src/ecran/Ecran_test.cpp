/*
 * Checks the bench that the screen tests stand on, then the services that the start of the screen
 * layer must have put in place. The timer test runs on the bench's own clock, which moves only
 * when told to, so it does not wait in real time.
 */
#include "ecran/Ecran.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/Minuteries.h"
#include "ecran/controles/CurseursProgramme.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// What every screen test relies on: the offscreen screen, the test fonts
// (the Liberation fonts under the names the controls ask for) and French.
TEST(BancEcran, EcranPolicesEtLocaleDuBanc) {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  ASSERT_NE(ecran, nullptr);
  EXPECT_EQ(ecran->geometry().size(), QSize(800, 800));
  EXPECT_EQ(ecran->logicalDotsPerInch(), 96);
  struct Cas {
    const char* Demandee;
    const char* Obtenue;
  };
  for (const Cas& c : {Cas{"Arial", "Liberation Sans"}, Cas{"System", "Liberation Sans"},
                       Cas{"Tahoma", "Liberation Sans"}, Cas{"Courier", "Liberation Mono"}}) {
    const TFont police(QString::fromLatin1(c.Demandee), -13);
    // QFontInfo tells the family really used, whereas the font itself would only repeat the name
    // asked for.
    EXPECT_EQ(QFontInfo(police.EnQFont()).family(), QString::fromLatin1(c.Obtenue)) << c.Demandee;
  }
  EXPECT_EQ(QLocale().name(), QStringLiteral("fr_FR"));
}

class BancEcranMinuteries : public test::TEssaiEcran {};

TEST_F(BancEcranMinuteries, LesMinuteriesDesControlesSuiventLHorlogeDuBanc) {
  std::unique_ptr<TMinuterie> minuterie = CreerMinuterie(500);
  int declenchements = 0;
  minuterie->OnTimer = [&] { ++declenchements; };
  minuterie->SetEnabled(true);
  // With a period of 500, the ticks at 500 and 1000 have passed at 1499; one more millisecond
  // brings the third, at 1500.
  FMinuteries.Avancer(1499);
  EXPECT_EQ(declenchements, 2);
  FMinuteries.Avancer(1);
  EXPECT_EQ(declenchements, 3);
  EXPECT_EQ(Horloge().Ticks(), 1500u);
}

TEST(Ecran, LeDemarrageRecenseLeCacheDImagesEtChargeLesCurseurs) {
  Ptr<IGestionCacheImages> cache;
  // The test does not start the layer itself: the registration must already be there.
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(cache));
  const TReferenceGraphique image = ObtenirImageCache(QStringLiteral("CocheVerte"));
  // Compares pointers: both routes must give the same cached object, not two equal images.
  EXPECT_EQ(image.get(), cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), false).get());
  // The tests' resources hold the cursor of number 1 only.
  EXPECT_TRUE(TCurseursEcran::EstDefini(1));
  EXPECT_FALSE(TCurseursEcran::EstDefini(2));
}

}  // namespace
}  // namespace ks
