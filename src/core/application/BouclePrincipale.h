// The main loop: the main thread's message loop over Qt's event loop.
//
// Qt neither handles "exactly one message" nor tells whether anything is
// waiting, so the loop keeps its own queue of application messages (callables
// run on the main thread, in the order they were posted) and drives Qt's
// dispatcher without blocking. One pass of the loop:
//  - when the queue is empty and the last round of Qt's dispatcher handled
//    nothing, invoke the dsqBouclePrincApp services;
//  - handle the first message of the queue or, when there is none, run one
//    non-blocking round of Qt's dispatcher;
//  - when nothing was handled, run the idle step and, when it has nothing
//    left, block in Qt's dispatcher until something arrives (a Qt event, or a
//    posted message).
// The wait's own round handles what woke it, and a wait returns at once when
// something is ready: right after a wait, with no message handled since, the
// non-blocking round is left out (unless the application is terminating):
// the Qt events posted meanwhile are sent, then the pass goes to the idle
// step, one poll of the descriptors less a wake.
// The idle step is the installed idle handler (the application installs its
// own) or, when none is installed, one pass of the dsqIdle services. It is
// given a done flag, True on entry: True lets the thread sleep, False asks for
// another idle step at once.
// The passes go on until the application terminates (Terminer, or anything
// that sets ApplicationEnTerminaison); the test follows each pass, so one
// pass always runs.
//
// An exception derived from Exception raised inside one pass (by a message or
// a service) is shown as an error without a title through the simple
// messages, and the loop goes on; anything else raised propagates.
//
// Threads: Poster and Terminer may be called from any thread, and wake the
// main thread; everything else belongs to the main thread.
#pragma once

#include <functional>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

// A message of the application: run once, on the main thread.
using TMessageApplication = std::function<void()>;
// The idle step: may lower the done flag.
using TGestionnaireIdle = std::function<void(bool& ATermine)>;

class TBouclePrincipale : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TBouclePrincipale, TClasseFinalisable)
 public:
  // Appends AMessage to the queue and wakes the main thread. An empty
  // message only wakes it. Any thread.
  static void Poster(TMessageApplication AMessage);
  // Wakes the main thread: posts an empty message. Any thread.
  static void Reveiller();
  // True when the queue holds no message.
  static bool FileVide();

  // Takes the first message out of the queue and runs it; False, running
  // nothing, when the queue is empty. An exception of the message goes on.
  static bool TraiterUnMessage();
  // Handles one message (of the queue, else one non-blocking round of Qt's
  // dispatcher); when there was none, runs the idle step and, when it is
  // done, waits until something arrives. True when a message was handled.
  // This is the second half of a pass, used by the waits that keep handling
  // messages. AFinAttente: the flag of such a wait; once the idle step has
  // set it, the step returns without waiting.
  static bool TraiterMessageOuAttendre(const bool* AFinAttente = nullptr);
  // One pass of the loop, as described above. What it raises goes on; the
  // catching is Executer's.
  static void ExecuterPassage();
  // Installs AGestionnaire as the idle step (an empty one puts the services
  // pass back) and answers the one it replaces.
  static TGestionnaireIdle DefinirGestionnaireIdle(TGestionnaireIdle AGestionnaire);
  // The dsqIdle services, for an idle handler: lowers ATermine when one of
  // them has work left.
  static void InvoquerServicesIdle(bool& ATermine);
  // One pass of the dsqBouclePrincApp services.
  static void InvoquerServicesBoucle();
  // Runs passes until the application terminates.
  static void Executer();
  // Asks the loop to end: the application is now terminating, and the main
  // thread is woken to notice it. Any thread.
  static void Terminer();

  // Drops the messages still queued and the idle handler.
  static void Finaliser();
};

}  // namespace ks
