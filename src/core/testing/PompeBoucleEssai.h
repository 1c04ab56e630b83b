#pragma once
// Turning the main loop in a test until a condition holds, for the tests of
// every library that runs on it (the channels' and the HTTP layer's pumps).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "core/application/BouclePrincipale.h"

namespace ks::test {

// Runs the main loop one step at a time until ACondition holds (checked after
// every idle pass, so the loop never sleeps once it does); false when ADelaiMs
// have passed first (a watch thread wakes the loop every AReveilMs, so a test
// then fails rather than hangs).
inline bool PomperBoucleEssaiJusqua(const std::function<bool()>& ACondition, int ADelaiMs, int AReveilMs) {
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
  bool fini = ACondition();
  struct TVeilleur {
    int ReveilMs;
    std::mutex Verrou;
    std::condition_variable Condition;
    bool Arret = false;
    std::thread Thread{[this] {
      std::unique_lock verrou(Verrou);
      while (!Condition.wait_for(verrou, std::chrono::milliseconds(ReveilMs), [this] { return Arret; }))
        TBouclePrincipale::Reveiller();
    }};
    explicit TVeilleur(int AReveil) : ReveilMs(AReveil) {}
    ~TVeilleur() {
      {
        std::lock_guard verrou(Verrou);
        Arret = true;
      }
      Condition.notify_one();
      Thread.join();
    }
  } veilleur(AReveilMs);
  // The idle step looks at the condition; the one before comes back however
  // the pump ends (a step may raise).
  struct TRestauration {
    TGestionnaireIdle Precedent;
    ~TRestauration() { TBouclePrincipale::DefinirGestionnaireIdle(std::move(Precedent)); }
  } restauration{TBouclePrincipale::DefinirGestionnaireIdle([&](bool& ATermine) {
    TBouclePrincipale::InvoquerServicesIdle(ATermine);
    fini = fini || ACondition();
  })};
  while (!fini && std::chrono::steady_clock::now() < limite) {
    TBouclePrincipale::TraiterMessageOuAttendre(&fini);
    fini = fini || ACondition();
  }
  return fini;
}

}  // namespace ks::test
