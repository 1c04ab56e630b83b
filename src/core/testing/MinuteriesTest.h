// Timers that follow the test clock: the test moves time with Avancer and
// the timers due meanwhile fire in the order of their due times, so a minute
// of heartbeats passes in one call. Installed with DefinirFabriqueMinuteries
// while the fabric lives.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/Minuteries.h"
#include "core/testing/SystemeTest.h"

namespace ks::test {

class TFabriqueMinuteriesTest : public IFabriqueMinuteries {
 public:
  explicit TFabriqueMinuteriesTest(THorlogeTest& AHorloge) : FHorloge(AHorloge) {
    DefinirFabriqueMinuteries(this);
  }
  ~TFabriqueMinuteriesTest() override { DefinirFabriqueMinuteries(nullptr); }
  TFabriqueMinuteriesTest(const TFabriqueMinuteriesTest&) = delete;
  TFabriqueMinuteriesTest& operator=(const TFabriqueMinuteriesTest&) = delete;

  std::unique_ptr<TMinuterie> NouvelleMinuterie(uint32_t AInterval) override {
    return std::make_unique<TMinuterieHorlogeTest>(*this, AInterval);
  }

  // Moves the clock AMs forward, firing every timer that falls due on the
  // way at its due time (a timer re-armed by an event counts from then).
  void Avancer(uint32_t AMs) {
    const uint64_t fin = FMaintenant + AMs;
    for (;;) {
      TMinuterieHorlogeTest* prochaine = nullptr;
      for (TMinuterieHorlogeTest* m : FMinuteries)
        if (m->FActive && m->FEcheance <= fin && (!prochaine || m->FEcheance < prochaine->FEcheance)) prochaine = m;
      if (!prochaine) break;
      Placer(std::max(FMaintenant, prochaine->FEcheance));
      prochaine->FEcheance = FMaintenant + std::max<uint32_t>(prochaine->FInterval, 1);
      if (prochaine->OnTimer) prochaine->OnTimer();
    }
    Placer(fin);
  }
  // The timers alive and enabled.
  int NombreActives() const {
    return int(std::count_if(FMinuteries.begin(), FMinuteries.end(), [](auto* m) { return m->FActive; }));
  }

 private:
  class TMinuterieHorlogeTest : public TMinuterie {
   public:
    TMinuterieHorlogeTest(TFabriqueMinuteriesTest& AFabrique, uint32_t AInterval)
        : FFabrique(AFabrique), FInterval(AInterval) {
      FFabrique.FMinuteries.push_back(this);
    }
    ~TMinuterieHorlogeTest() override {
      auto& liste = FFabrique.FMinuteries;
      liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
    }
    uint32_t Interval() const override { return FInterval; }
    void SetInterval(uint32_t AValeur) override {
      FInterval = AValeur;
      if (FActive) SetEnabled(true);
    }
    bool Enabled() const override { return FActive; }
    void SetEnabled(bool AValeur) override {
      FActive = AValeur;
      FEcheance = FFabrique.FMaintenant + std::max<uint32_t>(FInterval, 1);
    }

    TFabriqueMinuteriesTest& FFabrique;
    uint32_t FInterval;
    bool FActive = false;
    uint64_t FEcheance = 0;
  };

  void Placer(uint64_t AMaintenant) {
    FHorloge.FTicks += uint32_t(AMaintenant - FMaintenant);
    FMaintenant = AMaintenant;
  }

  THorlogeTest& FHorloge;
  uint64_t FMaintenant = 0;
  std::vector<TMinuterieHorlogeTest*> FMinuteries;
};

}  // namespace ks::test
