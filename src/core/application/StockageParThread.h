// Per-thread storage: containers of objects or interfaces that code on
// several threads fills, each thread in its own container. Nettoyer, on the
// main thread, hands the containers of ended threads over to it.
//
// Threads are known through TRegistreThreads: a thread that uses a storage
// gets a number never given to another thread, and a guard in its
// thread-local storage marks it ended when it exits. So "this thread has
// ended" can be asked of any thread that ever used a storage.
//
// Threads: the list of a storage is guarded by its own lock, taken for every
// lookup, clean-up and destruction. A container is used by its own thread
// only, and by the main thread once its thread has ended.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

// The threads that used a per-thread storage.
class TRegistreThreads : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TRegistreThreads, TClasseNonInstanciable)
 public:
  // The calling thread's number (from 1; never reused). The first call on a
  // thread registers it.
  static uintptr_t NumeroThreadCourant();
  // True when the thread numbered ANumero was registered and has ended;
  // false for a running thread and for a number never given.
  static bool EstThreadTermine(uintptr_t ANumero);
};

// A list of objects; frees them with itself (and on removal) while it owns
// them. Objects of the interfaced family are freed with Free().
class TListeObjets : public TObject {
  KS_CLASSE_DECLAREE(TListeObjets, TObject)
 public:
  explicit TListeObjets(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  TListeObjets(const TListeObjets&) = delete;
  TListeObjets& operator=(const TListeObjets&) = delete;
  ~TListeObjets() override;

  // Appends AObjet; answers its position.
  int Ajouter(TObject* AObjet);
  // The position of AObjet, or -1.
  int IndexOf(const TObject* AObjet) const;
  // Removes the object at AIndex, freeing it when the list owns it;
  // ERangeError outside the list.
  void Supprimer(int AIndex);
  int Nombre() const { return int(FObjets.size()); }
  // ERangeError outside the list.
  TObject* Objet(int AIndex) const;

  bool OwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool AValeur) { FOwnsObjects = AValeur; }

 private:
  std::vector<TObject*> FObjets;
  bool FOwnsObjects;
};

// A list of counted interface references.
class TListeInterfaces : public TObject {
  KS_CLASSE_DECLAREE(TListeInterfaces, TObject)
 public:
  TListeInterfaces() = default;
  TListeInterfaces(const TListeInterfaces&) = delete;
  TListeInterfaces& operator=(const TListeInterfaces&) = delete;

  // Appends AInterface (counted); answers its position.
  int Ajouter(IInterface* AInterface);
  // The position of the very reference AInterface, or -1.
  int IndexOf(const IInterface* AInterface) const;
  // Removes (and releases) the reference at AIndex; ERangeError outside the list.
  void Supprimer(int AIndex);
  int Nombre() const { return int(FInterfaces.size()); }
  // ERangeError outside the list.
  Ptr<IInterface> Interface(int AIndex) const;

 private:
  std::vector<Ptr<IInterface>> FInterfaces;
};

// A storage of data for code that runs on several threads.
class TStockageDonnees : public TObject {
  KS_CLASSE_DECLAREE(TStockageDonnees, TObject)
 public:
  // AProprietaire may be nil; it is not owned.
  explicit TStockageDonnees(TObject* AProprietaire) : FProprietaire(AProprietaire) {}
  TStockageDonnees(const TStockageDonnees&) = delete;
  TStockageDonnees& operator=(const TStockageDonnees&) = delete;

  TObject* Proprietaire() const { return FProprietaire; }

  // The container the calling code fills.
  virtual TObject* GetDonnees() = 0;
  // Hands over what threads left behind; nothing here.
  virtual void Nettoyer() {}

 protected:
  TObject* FProprietaire;
};

// One interface list for every thread.
class TStockageInterfaces : public TStockageDonnees {
  KS_CLASSE_DECLAREE(TStockageInterfaces, TStockageDonnees)
 public:
  explicit TStockageInterfaces(TObject* AProprietaire) : TStockageDonnees(AProprietaire) {}

  // The same TListeInterfaces, whatever the calling thread.
  TObject* GetDonnees() override { return &FInterfaces; }

 private:
  TListeInterfaces FInterfaces;
};

// A thread and its container.
class TObjetDeThread : public TObject {
  KS_CLASSE_DECLAREE(TObjetDeThread, TObject)
 public:
  TObjetDeThread(uintptr_t AHandleThread, TObject* AObjet) : FHandleThread(AHandleThread), FObjet(AObjet) {}

  // True when the stored thread is the calling thread.
  bool EstThreadCourant() const { return FHandleThread == TRegistreThreads::NumeroThreadCourant(); }
  // True when the stored thread has ended.
  bool EstThreadTermine() const { return TRegistreThreads::EstThreadTermine(FHandleThread); }

  uintptr_t FHandleThread;  // the thread's number in TRegistreThreads
  TObject* FObjet;          // its container, not owned
};

// One container per thread. Subclasses say what a container is.
class TStockageParThread : public TStockageDonnees {
  KS_CLASSE_DECLAREE(TStockageParThread, TStockageDonnees)
 public:
  explicit TStockageParThread(TObject* AProprietaire) : TStockageDonnees(AProprietaire) {}
  // Frees what LibererConteneurs has not freed yet, with this class's
  // LibererConteneur.
  ~TStockageParThread() override;

  // The calling thread's container, made with CreerConteneur on its first call.
  TObject* GetDonnees() override;
  // Takes the containers of ended threads out of the list, then hands them to
  // LibererConteneursThreadsTermines.
  void Nettoyer() override;

  // How many threads have a container (tests).
  int NombreConteneurs();

 protected:
  // A new, empty container.
  virtual TObject* CreerConteneur() = 0;
  // Frees AConteneur. ADuThreadCourant: it belongs to the calling thread;
  // AThreadTermine: its thread has ended.
  virtual void LibererConteneur(TObject* AConteneur, bool ADuThreadCourant, bool AThreadTermine);
  // Frees each container of AConteneurs through LibererConteneur(false, true).
  virtual void LibererConteneursThreadsTermines(const std::vector<TObject*>& AConteneurs);

  // Frees every container through LibererConteneur and empties the list. A
  // subclass that overrides LibererConteneur calls it from its destructor, so
  // that its override still runs.
  void LibererConteneurs();

 private:
  std::recursive_mutex FVerrou;                 // guards FObjetsParThread
  std::vector<TObjetDeThread> FObjetsParThread;
};

// Containers are TListeObjets, owning their objects when FOwnsObjects.
class TStockageObjetsParThread : public TStockageParThread {
  KS_CLASSE_DECLAREE(TStockageObjetsParThread, TStockageParThread)
 public:
  TStockageObjetsParThread(TObject* AProprietaire, bool AOwnsObjects)
      : TStockageParThread(AProprietaire), FOwnsObjects(AOwnsObjects) {}
  // The objects of threads still running are not freed: they may be in use.
  ~TStockageObjetsParThread() override;

  bool OwnsObjects() const { return FOwnsObjects; }

 protected:
  TObject* CreerConteneur() override;
  // A list of a thread that neither is the calling one nor has ended stops
  // owning its objects before it is freed.
  void LibererConteneur(TObject* AConteneur, bool ADuThreadCourant, bool AThreadTermine) override;
  // When the storage owns its objects, moves them first into the calling
  // thread's list (those not already there).
  void LibererConteneursThreadsTermines(const std::vector<TObject*>& AConteneurs) override;

 private:
  bool FOwnsObjects;
};

// Containers are TListeInterfaces.
class TStockageInterfacesParThread : public TStockageParThread {
  KS_CLASSE_DECLAREE(TStockageInterfacesParThread, TStockageParThread)
 public:
  explicit TStockageInterfacesParThread(TObject* AProprietaire) : TStockageParThread(AProprietaire) {}

 protected:
  TObject* CreerConteneur() override;
};

}  // namespace ks
