// The main loop's event dispatcher on one epoll set: Qt's posted events,
// socket notifiers and timers, and the program's own descriptor watches
// (network/plateforme/ReacteurEpoll.h), all waited for in one epoll_wait.
// Qt's own dispatcher polls its notifiers, the program's epoll set among
// them, and the set is then asked what is ready: two system calls a wake
// where this one makes one, and the ready sockets' handlers run straight
// from the wait.
//
// One round (processEvents), as Qt's Unix dispatcher does it: the posted
// events are sent; then, when the round may wait (WaitForMoreEvents, no
// event posted since the last round nor while sending, no wake-up or
// interruption asked, no descriptor epoll cannot watch), aboutToBlock and
// the wait until a descriptor is ready, a wake-up comes or the next timer is
// due (a round that may not wait only looks); then the ready watches'
// handlers (at most EvenementsParReveil ready descriptors a round, the
// others stay ready for the next), the ready socket notifiers and the due
// timers. A round that leaves the socket notifiers out
// (ExcludeSocketNotifiers) leaves the watches out too, though a ready
// descriptor still ends its wait.
//
// Timers: every type fires at its interval from its start, to the
// millisecond (a coarse timer's leeway is not taken); a very coarse one (and
// a coarse one of 20 s or more) has its interval rounded to whole seconds.
// A timer is not fired again while its own handler runs (a nested loop), and
// one round fires each due timer once. A descriptor epoll refuses (a regular
// file) is always ready, as poll reports it: such a notifier keeps the
// rounds from waiting.
//
// Threads: a dispatcher belongs to the thread it runs on; wakeUp and
// interrupt may be called from any thread. A wake-up asked on the
// dispatcher's own thread costs no system call (the next round sees it
// before it could wait).
#pragma once

#include <QAbstractEventDispatcher>
#include <cstdint>
#include <functional>
#include <memory>

struct epoll_event;

namespace ks {

// An epoll set and the handlers of the descriptors it watches: a
// dispatcher's, or one a lower layer keeps behind a single notifier. Kept by
// shared pointers: a watch keeps its set alive, whatever goes first.
class TEnsembleEpoll {
 public:
  // The handler receives the epoll event bits (EPOLLIN, EPOLLOUT, EPOLLERR,
  // EPOLLHUP, EPOLLRDHUP).
  using TSurEvenement = std::function<void(uint32_t AEvenements)>;

  TEnsembleEpoll();
  ~TEnsembleEpoll();
  TEnsembleEpoll(const TEnsembleEpoll&) = delete;
  TEnsembleEpoll& operator=(const TEnsembleEpoll&) = delete;

  // The epoll descriptor, -1 when it could not be made.
  int Descripteur() const { return FEpoll; }
  // Watches ADescripteur for AInterret (epoll bits, level-triggered): the
  // watch's ident, 0 on failure (errno set). A descriptor another watch of
  // the set already has is watched through a duplicate of it.
  uint64_t Inscrire(int ADescripteur, uint32_t AInteret, TSurEvenement ASurEvenement);
  void Modifier(uint64_t AIdent, uint32_t AInteret);
  // Before the descriptor is closed.
  void Desinscrire(uint64_t AIdent);
  // Waits up to ADelaiMs (-1 without limit) for at most AMaximum events.
  int Attendre(epoll_event* AEvenements, int AMaximum, int ADelaiMs);
  // Calls the handler of AEvenement's watch; False when the event is not a
  // watch's (the dispatcher's own descriptors), True otherwise, even when
  // the watch went since the wait (it is then skipped). Any handler may free
  // any watch, its own included.
  bool Distribuer(const epoll_event& AEvenement);

  // The idents of watches stay below this bit; the dispatcher's own entries
  // are at and above it.
  static constexpr uint64_t BitReserve = uint64_t(1) << 62;

  // Adds or changes the dispatcher's own entry AData (at or above
  // BitReserve) for ADescripteur: the descriptor in the set (ADescripteur or
  // its duplicate when the set already watches it, which the caller closes
  // after removing it), -1 on failure (errno set).
  int AjouterBrut(int ADescripteur, uint32_t AInteret, uint64_t AData);
  void ModifierBrut(int ADescripteurEnsemble, uint32_t AInteret, uint64_t AData);
  void RetirerBrut(int ADescripteurEnsemble);

 private:
  struct TSurveillance;
  struct TEtat;
  int FEpoll;
  std::unique_ptr<TEtat> FEtat;
};

class TDispatcheurEpoll final : public QAbstractEventDispatcher {
 public:
  static constexpr int EvenementsParReveil = 256;

  TDispatcheurEpoll();
  ~TDispatcheurEpoll() override;

  // Installs a TDispatcheurEpoll as the main thread's dispatcher: before the
  // QCoreApplication is made (Qt owns it then). Nothing when one is
  // installed already.
  static void InstallerPrincipal();
  // The epoll set of the calling thread's dispatcher when it is a
  // TDispatcheurEpoll, else null.
  static std::shared_ptr<TEnsembleEpoll> EnsembleDuFil();
  // Sends the calling thread's posted events, as QCoreApplication's does;
  // for a TDispatcheurEpoll they are then no longer counted as waiting for
  // its next round (which would not wait: an event sent by another call of
  // QCoreApplication's only costs that round's wait).
  static void EnvoyerEvenementsPostes();

  bool processEvents(QEventLoop::ProcessEventsFlags AOptions) override;
  void registerSocketNotifier(QSocketNotifier* ANotificateur) override;
  void unregisterSocketNotifier(QSocketNotifier* ANotificateur) override;
  void registerTimer(int AIdent, qint64 AIntervalle, Qt::TimerType AType, QObject* AObjet) override;
  bool unregisterTimer(int AIdent) override;
  bool unregisterTimers(QObject* AObjet) override;
  QList<TimerInfo> registeredTimers(QObject* AObjet) const override;
  int remainingTime(int AIdent) override;
  void wakeUp() override;
  void interrupt() override;

 private:
  // Ends a wait under way or the next one (any thread).
  void Reveiller();

  struct TEtat;
  std::unique_ptr<TEtat> FEtat;
};

}  // namespace ks
