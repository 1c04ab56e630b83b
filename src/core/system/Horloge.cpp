#include "core/system/Horloge.h"

#include <atomic>
#include <chrono>
#include <ctime>

namespace ks {

namespace {

class THorlogeSysteme final : public IHorloge {
 public:
  uint32_t Ticks() override {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    return static_cast<uint32_t>(ms.count());
  }
  QDateTime Maintenant() override { return QDateTime::currentDateTime(); }

  // Local time is UTC plus an offset that changes only at whole minutes
  // (daylight saving, a new time-zone file). The offset is looked up once per
  // minute: each lookup makes the C library re-check the time-zone file, a
  // system call that costs far more than the rest of a timestamp.
  int64_t MillisecondesLocales() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    const int64_t minute = ts.tv_sec >= 0 ? ts.tv_sec / 60 : (ts.tv_sec - 59) / 60;
    uint64_t cache = FDecalageMinute.load(std::memory_order_relaxed);
    if (cache == 0 || int64_t(cache >> 20) != minute) {
      tzset();  // picks up a changed time zone, as QDateTime does
      std::tm local{};
      const time_t secondes = ts.tv_sec;
      localtime_r(&secondes, &local);
      // Minute in the high bits, offset + 2^19 seconds in the low 20 bits
      // (offsets stay within a day); 0 means not looked up yet.
      cache = (uint64_t(minute) << 20) | uint64_t(local.tm_gmtoff + (int64_t(1) << 19));
      FDecalageMinute.store(cache, std::memory_order_relaxed);
    }
    const int64_t decalage = int64_t(cache & ((uint64_t(1) << 20) - 1)) - (int64_t(1) << 19);
    return (int64_t(ts.tv_sec) + decalage) * 1000 + ts.tv_nsec / 1'000'000;
  }

  void OublierDecalage() { FDecalageMinute.store(0, std::memory_order_relaxed); }

 private:
  std::atomic<uint64_t> FDecalageMinute{0};
};

THorlogeSysteme& HorlogeSysteme() {
  static THorlogeSysteme horloge;
  return horloge;
}

std::atomic<IHorloge*> horlogeInstallee{nullptr};
std::atomic<bool> enTerminaison{false};

}  // namespace

int64_t IHorloge::MillisecondesLocales() {
  const QDateTime maintenant = Maintenant();
  constexpr int64_t JourJulien1970 = 2'440'588;
  return (maintenant.date().toJulianDay() - JourJulien1970) * 86'400'000 +
         maintenant.time().msecsSinceStartOfDay();
}

IHorloge& Horloge() {
  IHorloge* h = horlogeInstallee.load(std::memory_order_acquire);
  return h ? *h : HorlogeSysteme();
}

void DefinirHorloge(IHorloge* AHorloge) {
  if (!AHorloge) HorlogeSysteme().OublierDecalage();
  horlogeInstallee.store(AHorloge, std::memory_order_release);
}

bool ApplicationEnTerminaison() { return enTerminaison.load(std::memory_order_acquire); }

void DefinirApplicationEnTerminaison(bool AValeur) { enTerminaison.store(AValeur, std::memory_order_release); }

}  // namespace ks
