#include "impression/Impression.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

#include "core/application/DispatcheurEpoll.h"
#include "impression/moteur/Canevas.h"

namespace ks {
namespace {

// What every drawing test relies on: a QGuiApplication on the program's own
// dispatcher (as the server runs), the offscreen screen, the test fonts (the
// Liberation fonts under the names the printables ask for) and French.
TEST(BancImpression, ApplicationEcranPolicesEtLocaleDuBanc) {
  ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
  EXPECT_NE(dynamic_cast<TDispatcheurEpoll*>(QAbstractEventDispatcher::instance()), nullptr);
  EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
  const QScreen* ecran = QGuiApplication::primaryScreen();
  ASSERT_NE(ecran, nullptr);
  EXPECT_EQ(ecran->logicalDotsPerInch(), 96);
  struct Cas {
    const char* Demandee;
    const char* Obtenue;
  };
  for (const Cas& c : {Cas{"Arial", "Liberation Sans"}, Cas{"Inconnue", "Liberation Sans"},
                       Cas{"Courier New", "Liberation Mono"}, Cas{"Times New Roman", "Liberation Serif"}}) {
    const TFont police(QString::fromLatin1(c.Demandee), -100);
    EXPECT_EQ(QFontInfo(police.EnQFont()).family(), QString::fromLatin1(c.Obtenue)) << c.Demandee;
  }
  EXPECT_EQ(QLocale().name(), QStringLiteral("fr_FR"));
}

}  // namespace
}  // namespace ks
