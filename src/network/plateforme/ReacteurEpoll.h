// The readiness of many descriptors from one main-loop watch: an epoll set
// per thread. On a thread whose dispatcher is the program's own
// (core/application/DispatcheurEpoll.h, the main loop's) the watches are
// entries of the dispatcher's set, and their handlers run straight from its
// wait; elsewhere the set is watched by a single QSocketNotifier, and a wake
// asks it which descriptors are ready. Either way a wake calls only the
// ready descriptors' handlers: it costs what is ready, never a scan of every
// socket.
//
// A TSurveillanceDescripteur registers one descriptor with what it wants
// (reading, writing; level-triggered: a descriptor stays ready while bytes
// wait or room is left) and unregisters it when it goes, before the
// descriptor is closed. Its handler receives the epoll event bits (EPOLLIN,
// EPOLLOUT, EPOLLERR, EPOLLHUP, EPOLLRDHUP). One wake handles at most
// EvenementsParReveil ready descriptors; the others stay ready and come at
// the next wake, after the main loop's other work.
//
// Any handler may free any watch, its own included: a watch gone before its
// turn in the wake is skipped. The set and its notifier exist while at least
// one watch of their thread does.
//
// Threads: a watch is made, changed and freed on one thread, and its events
// come on that thread's loop. Nothing here raises; a failed registration
// leaves the watch inactive (Active() false, errno set).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ks {

class TEnsembleEpoll;

class TSurveillanceDescripteur {
 public:
  using TSurEvenement = std::function<void(uint32_t AEvenements)>;

  // Watches ADescripteur for reading and/or writing.
  TSurveillanceDescripteur(int ADescripteur, bool ALecture, bool AEcriture, TSurEvenement ASurEvenement);
  ~TSurveillanceDescripteur();
  TSurveillanceDescripteur(const TSurveillanceDescripteur&) = delete;
  TSurveillanceDescripteur& operator=(const TSurveillanceDescripteur&) = delete;

  // Changes what is watched (no system call when nothing changes).
  void DefinirInteret(bool ALecture, bool AEcriture);
  bool Active() const { return FIdent != 0; }

  static constexpr int EvenementsParReveil = 256;

 private:
  std::shared_ptr<TEnsembleEpoll> FEnsemble;
  uint64_t FIdent = 0;
  uint32_t FInteret = 0;
};

}  // namespace ks
