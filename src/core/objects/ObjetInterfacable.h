// TObjetInterfacable: the counted object that hands out interfaces, and
// TObjetInterfacableExtensible, which adds extensions found by interface.
//
// Counting:
//  - An object made with AutoLiberation = true destroys itself at the release
//    that brings its count to 0; made with false, it lives until Free() or
//    until Liberer() hands it over to counting.
//  - Nothing is destroyed before construction completes (Nouveau<T> and
//    NouveauDetenu<T> call AfterConstruction once the constructor has returned).
//  - DefinirConteneur puts an object inside a container: from then on its
//    count is the container's, and with delegation its queries go to the
//    container. There is no way back.
//  - Free() with references outstanding runs the destruction (BeforeDestruction,
//    Destroy) at once and keeps the memory; the last release gives it back.
//    So teardown that must happen at destruction goes in Destroy(); the C++
//    destructor runs when the memory goes.
// Counts are plain integers: an object belongs to one thread at a time.
//
// Counted objects are made only with Nouveau<T>(...) (self-freeing: a counted
// reference) or NouveauDetenu<T>(...) (freed explicitly: an owner whose
// deleter calls Free()), never with new.
#pragma once

#include <cassert>
#include <memory>
#include <unordered_map>

#include "core/objects/Objet.h"

namespace ks {

struct IAvecConteneur : virtual IInterface {
  KS_INTERFACE(IAvecConteneur, "{99CC72C7-EC60-4FDC-A8B8-A0A7B794B11A}")
  // A counted copy of the container; nil when the object is not contained.
  virtual Ptr<IInterface> GetConteneur() = 0;
  // Puts the object in Conteneur (not counted); false, with nothing changed,
  // when it already has a container or Conteneur is nil.
  virtual bool DefinirConteneur(IInterface* Conteneur, bool Delegation) = 0;

 protected:
  ~IAvecConteneur() = default;
};

struct IInterfaceExtensible : virtual IInterface {
  KS_INTERFACE(IInterfaceExtensible, "{75B48A2D-7132-4E2F-8639-B3D77B17DD15}")
  // Records Extension under IID and puts it in this object (with delegation).
  // False when Extension lacks IID, IID is taken, or it refuses the container.
  virtual bool DeclarerExtension(const TGUID& IID, IAvecConteneur* Extension) = 0;

 protected:
  ~IInterfaceExtensible() = default;
};

class TObjetInterfacable : public TObject, public virtual IAvecConteneur {
  KS_CLASSE_DECLAREE(TObjetInterfacable, TObject)
 public:
  explicit TObjetInterfacable(bool AutoLiberation = false) : FAutoLiberation(AutoLiberation) {}
  TObjetInterfacable(const TObjetInterfacable&) = delete;
  TObjetInterfacable& operator=(const TObjetInterfacable&) = delete;
  ~TObjetInterfacable() override;

  // IInterface. With delegation, the container answers the queries.
  HRESULT QueryInterface(const TGUID& IID, void** Obj) final;
  int32_t _AddRef() override;
  int32_t _Release() override;
  // The class's interface table (KS_INTERFACES of the subclasses come first).
  bool QueryInterface(const TGUID& IID, void*& Obj) override;

  // IAvecConteneur
  Ptr<IInterface> GetConteneur() override;
  bool DefinirConteneur(IInterface* Conteneur, bool Delegation) override;

  // Hands a non-self-freeing object over to counting: destroyed now when it is
  // constructed, not contained and unreferenced; else at its last release.
  void Liberer();
  // Explicit destruction (runs once). The memory is kept while references
  // remain, so releasing them later is safe.
  void Free();

  // Called by Nouveau<T> / NouveauDetenu<T> once construction is complete.
  virtual void AfterConstruction();
  // Called first when destruction begins; clears the self-freeing flag.
  virtual void BeforeDestruction();

  // This object's identity as an interface.
  IInterface* AsIInterface() { return static_cast<IAvecConteneur*>(this); }

  // Diagnostics and tests.
  int32_t RefCount() const { return FRefCount; }
  bool EstConstruit() const { return FConstruit; }
  bool EnDestruction() const { return FEnDestruction; }
  bool EstContenu() const { return FConteneur != nullptr; }
  bool EstAutoLibere() const { return FAutoLiberation; }

 protected:
  // The destruction proper: releases what the object holds. Overrides call
  // the inherited Destroy last.
  virtual void Destroy();

 private:
  void DetruireAuto();
  void FreeInstance();

  int32_t FRefCount = 0;
  IInterface* FConteneur = nullptr;                  // not counted
  TObjetInterfacable* FConteneurObjet = nullptr;     // the same, when it is one of ours
  bool FDelegation = false;
  bool FAutoLiberation;
  bool FConstruit = false;
  bool FEnDestruction = false;
  bool FDetruit = false;  // destruction done; the memory waits for the last release
};

// Makes a self-freeing counted object (or one that goes into a container)
// and answers the first counted reference to it: the object is never seen
// with a count of 0, so an operation it is handed to may throw without
// leaking it. The reference decides its life.
template <class T, class... A>
Ptr<T> Nouveau(A&&... Args) {
  static_assert(std::is_same_v<typename T::TSelf, T>, "class without KS_CLASSE");
  std::unique_ptr<T> objet(new T(std::forward<A>(Args)...));
  objet->AfterConstruction();
  assert(objet->EstAutoLibere() && "Nouveau<T> is for self-freeing objects; use NouveauDetenu<T>");
  return Ptr<T>(objet.release());
}

namespace detail {
// The raw creation behind the virtual constructors of the metaclasses, which
// answer an object with a count of 0 (as instantiators do): their callers take
// it into a Ptr or an owner at once. Nothing else uses it.
template <class T, class... A>
T* NouveauBrut(A&&... Args) {
  std::unique_ptr<T> objet(new T(std::forward<A>(Args)...));
  objet->AfterConstruction();
  return objet.release();
}
}  // namespace detail

// The deleter of the objects freed explicitly.
struct TLibererParFree {
  // A template, so that an owner may be declared where its class is only forward-declared.
  template <class T>
  void operator()(T* AObjet) const {
    AObjet->Free();
  }
};
// The owner of an object freed explicitly (not self-freeing): Free() runs when
// the owner goes. release() hands it on (to a container, to Liberer()).
template <class T>
using Detenu = std::unique_ptr<T, TLibererParFree>;

// Makes an object freed explicitly, held by its owner.
template <class T, class... A>
Detenu<T> NouveauDetenu(A&&... Args) {
  static_assert(std::is_same_v<typename T::TSelf, T>, "class without KS_CLASSE");
  std::unique_ptr<T> objet(new T(std::forward<A>(Args)...));
  objet->AfterConstruction();
  assert(!objet->EstAutoLibere() && "NouveauDetenu<T> is for objects freed explicitly; use Nouveau<T>");
  return Detenu<T>(objet.release());
}

// Frees an object of the class tree: Free() for a counted object, delete for
// any other. Nil does nothing.
void LibererObjet(TObject* AObjet);

// Hands an object freed explicitly over to counting (Liberer) and answers a
// counted reference to it: from now on it goes with its last reference.
template <class T>
Ptr<T> Compter(Detenu<T> AObjet) {
  Ptr<T> reference(AObjet.get());
  AObjet.release()->Liberer();
  return reference;
}

class TObjetInterfacableExtensible : public TObjetInterfacable, public virtual IInterfaceExtensible {
  KS_CLASSE_DECLAREE(TObjetInterfacableExtensible, TObjetInterfacable)
 public:
  using TObjetInterfacable::TObjetInterfacable;
  ~TObjetInterfacableExtensible() override;

  using TObjetInterfacable::QueryInterface;
  // Own interfaces first, then the extensions.
  bool QueryInterface(const TGUID& IID, void*& Obj) override;
  bool DeclarerExtension(const TGUID& IID, IAvecConteneur* Extension) override;

 protected:
  // Destroys the self-freeing extensions with the object.
  void Destroy() override;

 private:
  struct TEntreeExtension {
    void* Interface;      // the extension's interface IID, not counted
    IInterface* Objet;    // its identity, not counted
  };
  std::unique_ptr<std::unordered_map<TGUID, TEntreeExtension>> FExtensions;
};

}  // namespace ks
