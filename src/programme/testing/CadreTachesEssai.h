#pragma once

// What the automatic tasks of the program's bases run on in the tests: the
// test clock at a chosen instant, its date following the timers' ticks, the
// timers it moves, the program's version (a base it makes is written in it)
// and the archive journals that keep their events. Only tests include this
// folder.

#include <QDateTime>

#include "core/application/InformationApplication.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "model/testing/ArchivesEssai.h"
#include "network/testing/ClientServeurEssai.h"

namespace ks::test {

// The test clock, its date following the timers' ticks.
class THorlogeTachesEssai : public THorlogeTest {
 public:
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

struct TCadreTachesEssai {
  explicit TCadreTachesEssai(const QDateTime& AMaintenant) {
    horloge.FMaintenant = AMaintenant;
    DefinirHorloge(&horloge);
  }
  THorlogeTachesEssai horloge;
  // The clock given back once the timers and the journals are gone.
  struct TFinHorloge {
    ~TFinHorloge() { DefinirHorloge(nullptr); }
  } finHorloge;
  TFabriqueMinuteriesTest minuteries{horloge};
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 0, 1});
  TExtensionEssai<IInformationApplication> informationRecensee{information.get()};
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
};

}  // namespace ks::test
