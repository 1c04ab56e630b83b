#include "core/application/Minuteries.h"

#include <QObject>
#include <QTimer>
#include <algorithm>
#include <climits>

namespace ks {

namespace {

class TMinuterieQt : public TMinuterie {
 public:
  explicit TMinuterieQt(uint32_t AInterval) {
    FTimer.setTimerType(Qt::PreciseTimer);
    FTimer.setSingleShot(false);
    SetInterval(AInterval);
    QObject::connect(&FTimer, &QTimer::timeout, [this] {
      if (OnTimer) OnTimer();
    });
  }
  uint32_t Interval() const override { return FInterval; }
  void SetInterval(uint32_t AValeur) override {
    FInterval = AValeur;
    FTimer.setInterval(int(std::min<uint32_t>(AValeur, uint32_t(INT_MAX))));
    if (FTimer.isActive()) FTimer.start();
  }
  bool Enabled() const override { return FTimer.isActive(); }
  void SetEnabled(bool AValeur) override {
    if (AValeur)
      FTimer.start();
    else
      FTimer.stop();
  }

 private:
  QTimer FTimer;
  uint32_t FInterval = 0;
};

IFabriqueMinuteries* GFabriqueMinuteries = nullptr;

}  // namespace

std::unique_ptr<TMinuterie> CreerMinuterie(uint32_t AInterval) {
  if (GFabriqueMinuteries) return GFabriqueMinuteries->NouvelleMinuterie(AInterval);
  return std::make_unique<TMinuterieQt>(AInterval);
}

void DefinirFabriqueMinuteries(IFabriqueMinuteries* AFabrique) { GFabriqueMinuteries = AFabrique; }

}  // namespace ks
