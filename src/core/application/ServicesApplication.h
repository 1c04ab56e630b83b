// Application services: small objects called back regularly by the main
// thread, without a timer or a thread of their own (polled tasks, deferred
// work, job completions, state machines, ...).
//
// TServicesApplication keeps them by trigger and, within a trigger, by
// priority; the main loop invokes the dsqBouclePrincApp services whenever the
// message queue is empty and the dsqIdle services when it goes idle. Within a
// pass, services run priority by priority (psqEnPremier, psqIndifferent,
// psqEnDernier) and, within a priority, in registration order. Each call
// answers whether the service has nothing left for now; the pass answers True
// only when every service that ran did, and only then may the thread sleep.
//
// A service whose step pumps messages can cause a nested pass: its
// non-re-entrance guard makes that pass skip it, while the other services run.
//
// Threads: the main thread only; nothing here takes a lock.
#pragma once

#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IResultat;

enum class TypeDeclenchementServiceQuarn : uint8_t {
  dsqBouclePrincApp,  // main loop: called when the message queue is empty
  dsqIdle,            // called from the idle processing
};

enum class TypePrioriteServiceQuarn : uint8_t { psqEnPremier, psqIndifferent, psqEnDernier };

// The error event of the services working on a collection of items.
using TypeProcSurErreurService = TMethode<void(IResultat*)>;

struct IServiceQuarn : virtual IInterface {
  KS_INTERFACE(IServiceQuarn, "{BE47201B-DDB0-438A-90A5-8B7292BEFF65}")
  // An inactive service is skipped by the passes.
  virtual bool GetServiceActif() = 0;
  virtual void SetServiceActif(bool AServiceActif) = 0;
  // One step of the service's work: True when nothing is left for now, False
  // to be called again soon.
  virtual bool Invoquer() = 0;
  // Non-re-entrance guard: True, the service now counting as inside, when it
  // was not inside; False when it already is.
  virtual bool EntrerInvocation() = 0;
  // Leaves the guard.
  virtual void SortirInvocation() = 0;

 protected:
  ~IServiceQuarn() = default;
};

// A service with an active flag (False at creation) and a guard that lets one
// call in at a time. Descendants write Invoquer.
class TServiceQuarnNonReentrant : public TObjetInterfacable, public virtual IServiceQuarn {
  KS_CLASSE(TServiceQuarnNonReentrant, TObjetInterfacable)
  KS_INTERFACES(IServiceQuarn)
 public:
  explicit TServiceQuarnNonReentrant(bool AutoLiberation = true) : TObjetInterfacable(AutoLiberation) {}

  bool GetServiceActif() override { return FServiceActif; }
  void SetServiceActif(bool AServiceActif) override { FServiceActif = AServiceActif; }
  // Succeeds only when the inside count is 0, and sets it to 1.
  bool EntrerInvocation() override;
  // Decrements the inside count.
  void SortirInvocation() override;

 private:
  bool FServiceActif = false;
  int FDedans = 0;
};

// The registry of the services: six lists, one per (trigger, priority). The
// lists hold counted references, so a registered service lives until it is
// removed; a service stands in one list at most. The lists are made at the
// first registration, pass or stop, and freed by the finalisation pass.
class TServicesApplication : public TClasseFinalisable {
  KS_CLASSE(TServicesApplication, TClasseFinalisable)
 public:
  // Moves AServiceQuarn (from wherever it stands) to the end of the list of
  // (ADeclenchement, APriorite), then activates it when AActiver. True when
  // it was not registered before; False for a move.
  static bool Ajouter(IServiceQuarn* AServiceQuarn, TypeDeclenchementServiceQuarn ADeclenchement,
                      TypePrioriteServiceQuarn APriorite, bool AActiver);
  // Takes the service out of the registry, leaving its active flag as it is;
  // True when it was there. Before any registration: False, nothing made.
  static bool Enlever(IServiceQuarn* AServiceQuarn);
  // One pass of the trigger's services. Each priority runs over the services
  // its list holds when the priority starts: one removed meanwhile is still
  // called, one added waits for the next pass. Active services that enter
  // their guard are called, then leave it, also when they raise; an
  // exception stops the pass and goes on to the caller. True when every
  // service that ran answered True (also when none ran).
  static bool Invoquer(TypeDeclenchementServiceQuarn ADeclenchement);
  // Deactivates every registered service; they stay registered.
  static void Arreter();

  static void Finaliser();
};

}  // namespace ks
