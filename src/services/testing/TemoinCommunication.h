// Test helper of the channel thread (only tests and benchmarks include it):
// a collector of a channel thread's reports.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "services/communication/ThreadCommunication.h"

namespace ks::test {

// Collects the reports of a channel thread, as its main thread would: the
// thread's wake-up signals a condition the test waits on.
class TTemoinCommunication {
 public:
  using G = TypeGenreParamServiceCommunication;

  TThreadCommunication::TReveil Reveil() {
    return [this](TThreadCommunication*) {
      std::lock_guard verrou(FVerrou);
      ++FReveils;
      FCondition.notify_all();
    };
  }

  // Collects reports from AThread until APredicat holds for what was
  // collected (false after 30 s: the test then fails rather than hangs).
  bool Attendre(TThreadCommunication& AThread, const std::function<bool(const TListeParamServiceCommunication&)>& APredicat) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      uint64_t reveils;
      {
        std::lock_guard verrou(FVerrou);
        reveils = FReveils;
      }
      AThread.RecupererParamPourService(Rapports);
      if (APredicat(Rapports)) return true;
      std::unique_lock verrou(FVerrou);
      if (!FCondition.wait_until(verrou, limite, [&] { return FReveils != reveils; })) return false;
    }
  }
  // Waits until ANombre reports of kind AGenre were collected.
  bool AttendreGenre(TThreadCommunication& AThread, G AGenre, int ANombre = 1) {
    return Attendre(AThread, [&](const TListeParamServiceCommunication& ARapports) { return Compter(AGenre) >= ANombre; });
  }
  int Compter(G AGenre) const {
    int nombre = 0;
    for (const TypeParamServiceCommunication& rapport : Rapports) nombre += rapport.Genre == AGenre;
    return nombre;
  }
  // The reports of kind AGenre, in order.
  TListeParamServiceCommunication DuGenre(G AGenre) const {
    TListeParamServiceCommunication choisis;
    for (const TypeParamServiceCommunication& rapport : Rapports)
      if (rapport.Genre == AGenre) choisis.push_back(rapport);
    return choisis;
  }
  // The kinds collected, in order.
  std::vector<G> Genres() const {
    std::vector<G> genres;
    for (const TypeParamServiceCommunication& rapport : Rapports) genres.push_back(rapport.Genre);
    return genres;
  }

  TListeParamServiceCommunication Rapports;

 private:
  std::mutex FVerrou;
  std::condition_variable FCondition;
  uint64_t FReveils = 0;
};

}  // namespace ks::test
