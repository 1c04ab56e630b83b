// Test doubles of the platform layer that tests share: a clock that moves
// only when the test moves it, and registry hives in the test's own folder.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <utility>

#include "core/system/Horloge.h"
#include "core/system/Registre.h"

namespace ks::test {

// A clock standing where the test puts it (by default 15 March 2024,
// 08:30). Installed by the test with DefinirHorloge.
class THorlogeTest : public IHorloge {
 public:
  THorlogeTest() = default;
  explicit THorlogeTest(QDateTime AMaintenant) : FMaintenant(std::move(AMaintenant)) {}
  uint32_t Ticks() override { return FTicks; }
  QDateTime Maintenant() override { return FMaintenant; }

  uint32_t FTicks = 0;
  QDateTime FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(8, 30));
};

// While it lives, the registry's two hives are the files
// HKEY_CURRENT_USER.ini and HKEY_LOCAL_MACHINE.ini of ADossier; the default
// files are back after it.
class TRegistreTest {
 public:
  explicit TRegistreTest(const QString& ADossier)
      : FUtilisateur(ADossier + QStringLiteral("/HKEY_CURRENT_USER.ini")),
        FMachine(ADossier + QStringLiteral("/HKEY_LOCAL_MACHINE.ini")) {
    TFichiersRegistre::DefinirFichiers(FUtilisateur, FMachine);
  }
  ~TRegistreTest() { TFichiersRegistre::DefinirFichiers({}, {}); }
  TRegistreTest(const TRegistreTest&) = delete;
  TRegistreTest& operator=(const TRegistreTest&) = delete;

  const QString& FichierUtilisateur() const { return FUtilisateur; }
  const QString& FichierMachine() const { return FMachine; }

 private:
  QString FUtilisateur;
  QString FMachine;
};

}  // namespace ks::test
