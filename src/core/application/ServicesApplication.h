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
// Older services work on a collection of items kept in a storage, usually one
// container per thread (TServiceObjets, TServiceInterfaces); a TSingletonService
// holder gives process-wide access to one service of a kind.
//
// Threads: the main thread only; nothing here takes a lock. The items of a
// service on a per-thread storage may be added and removed from any thread,
// each thread in its own container.
#pragma once

#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IResultat;
class TStockageDonnees;
class TListeObjets;
class TListeInterfaces;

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
  KS_CLASSE_DECLAREE(TServiceQuarnNonReentrant, TObjetInterfacable)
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

// A service working on a collection of items kept in a storage, usually one
// per thread. Each step first hands the containers of ended threads over to
// the main thread (Nettoyer), then processes the items. A processing error is
// not raised: it goes to the subscribers of SurErreur, and is dropped when
// there are none.
class TServiceQuarnAncienneFacon : public TServiceQuarnNonReentrant {
  KS_CLASSE_DECLAREE(TServiceQuarnAncienneFacon, TServiceQuarnNonReentrant)
 public:
  // AStockage, whatever its kind (a per-thread one as well), belongs to the
  // service when its owner is the service: it then goes with it.
  explicit TServiceQuarnAncienneFacon(TStockageDonnees* AStockage, bool AutoLiberation = true)
      : TServiceQuarnNonReentrant(AutoLiberation), FStockage(AStockage) {}

  // Cleans the storage up, processes the items, and hands the error met, if
  // any, to every subscriber of SurErreur. Always True.
  bool Invoquer() override;

  TStockageDonnees* Stockage() const { return FStockage; }
  // The subscribers of the processing errors.
  TInvocateurMethodes<TypeProcSurErreurService>& SurErreur() { return FSurErreur; }

 protected:
  // One processing of the items: the error met, or nil.
  virtual Ptr<IResultat> TraiterElements() = 0;
  // Deactivates the service, then frees the storage when it is the service's.
  void Destroy() override;

  // A descendant given no storage makes its own in its constructor, with
  // itself as owner.
  TStockageDonnees* FStockage;

 private:
  TInvocateurMethodes<TypeProcSurErreurService> FSurErreur;
};

struct IServiceObjets : virtual IServiceQuarn {
  KS_INTERFACE(IServiceObjets, "{E515F7B2-8A75-41CE-A114-5FDDBA2739E9}")
  // Adds AObjet when it is not in the list yet; True when added.
  virtual bool Ajouter(TObject* AObjet) = 0;
  // Takes AObjet out of the list without freeing it; True when it was there.
  virtual bool Enlever(TObject* AObjet) = 0;
  // The position of AObjet in the list, or -1.
  virtual int Chercher(TObject* AObjet) = 0;

 protected:
  ~IServiceObjets() = default;
};

// A service on objects: the storage's container is a TListeObjets (the
// calling thread's, for a TStockageObjetsParThread).
class TServiceObjets : public TServiceQuarnAncienneFacon, public virtual IServiceObjets {
  KS_CLASSE_DECLAREE(TServiceObjets, TServiceQuarnAncienneFacon)
  KS_INTERFACES(IServiceObjets)
 public:
  using TServiceQuarnAncienneFacon::TServiceQuarnAncienneFacon;

  bool Ajouter(TObject* AObjet) override;
  bool Enlever(TObject* AObjet) override;
  int Chercher(TObject* AObjet) override;

 protected:
  // The calling thread's list.
  TListeObjets& Liste();
};

struct IServiceInterfaces : virtual IServiceQuarn {
  KS_INTERFACE(IServiceInterfaces, "{3BA2CDB5-72E2-4919-A930-017D305D2555}")
  // Adds AInterface when it is not in the list yet; True when added.
  virtual bool Ajouter(IInterface* AInterface) = 0;
  // Takes AInterface out of the list; True when it was there.
  virtual bool Enlever(IInterface* AInterface) = 0;

 protected:
  ~IServiceInterfaces() = default;
};

// A service on interfaces: the storage's container is a TListeInterfaces.
class TServiceInterfaces : public TServiceQuarnAncienneFacon, public virtual IServiceInterfaces {
  KS_CLASSE_DECLAREE(TServiceInterfaces, TServiceQuarnAncienneFacon)
  KS_INTERFACES(IServiceInterfaces)
 public:
  // Without AStockage, the service makes its own TStockageInterfaces: one
  // list for every thread.
  explicit TServiceInterfaces(TStockageDonnees* AStockage = nullptr, bool AutoLiberation = true);

  bool Ajouter(IInterface* AInterface) override;
  bool Enlever(IInterface* AInterface) override;

 protected:
  // The calling thread's list.
  TListeInterfaces& Liste();
};

// The registry of the services: six lists, one per (trigger, priority). The
// lists hold counted references, so a registered service lives until it is
// removed; a service stands in one list at most. The lists are made at the
// first registration, pass or stop, and freed by the finalisation pass.
class TServicesApplication : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TServicesApplication, TClasseFinalisable)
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

// Class reference of the service holders: GetService, the class method each
// concrete holder writes.
class TSingletonServiceClass : public TClasseFinalisableClass {
 public:
  using TClasseFinalisableClass::TClasseFinalisableClass;

  // The holder's service, made first when ACreer and there is none yet; nil
  // when there is none, and always for a holder that does not say how to
  // make its service.
  Ptr<IServiceQuarn> GetService(bool ACreer) const {
    return FGetService ? FGetService(*this, ACreer) : Ptr<IServiceQuarn>();
  }

  template <class T>
  static void Lier(TSingletonServiceClass& m) {
    TClasseFinalisableClass::Lier<T>(m);
    if constexpr (requires { &T::GetService; }) m.FGetService = &T::GetService;
  }

 private:
  Ptr<IServiceQuarn> (*FGetService)(const TSingletonServiceClass&, bool) = nullptr;
};

// Process-wide access to one service of a kind. A concrete holder declares
//   static Ptr<IServiceQuarn> GetService(const TSingletonServiceClass& Self, bool ACreer);
// which, when asked to, makes the service, registers it with
// TServicesApplication and registers the holder for finalisation; its
// Finaliser takes the service out of the registry and lets it go.
// The class methods below are called with the concrete holder as Self.
class TSingletonService : public TClasseFinalisable {
  KS_CLASSE_META(TSingletonService, TClasseFinalisable, TSingletonServiceClass)
 public:
  // Sets the service's active flag; the service is made only to activate it.
  static void SetServiceActif(const TSingletonServiceClass& Self, bool AServiceActif);
};

class TSingletonServiceObjets : public TSingletonService {
  KS_CLASSE_DECLAREE(TSingletonServiceObjets, TSingletonService)
 public:
  // Adds AObjet to the service, made when needed; the service's answer.
  static bool Ajouter(const TSingletonServiceClass& Self, TObject* AObjet);
  // Takes AObjet out of the service; False when there is no service.
  static bool Enlever(const TSingletonServiceClass& Self, TObject* AObjet);
};

class TSingletonServiceInterfaces : public TSingletonService {
  KS_CLASSE_DECLAREE(TSingletonServiceInterfaces, TSingletonService)
 public:
  // Adds AInterface to the service, made when needed; the service's answer.
  static bool Ajouter(const TSingletonServiceClass& Self, IInterface* AInterface);
  // Takes AInterface out of the service; False when there is no service.
  static bool Enlever(const TSingletonServiceClass& Self, IInterface* AInterface);
};

}  // namespace ks
