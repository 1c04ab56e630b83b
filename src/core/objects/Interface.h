// Interfaces and interface references.
//
// An interface is an abstract struct deriving *virtually* from IInterface (or
// from its parent interface, again virtually), opening with
// KS_INTERFACE(Name, "{GUID}"); classes, too, inherit their interfaces
// virtually. Virtual inheritance gives every object one
// IInterface sub-object, so one implementation of QueryInterface / _AddRef /
// _Release serves all its interfaces, and a parent interface implemented by a
// base class is implemented for the derived interfaces too.
//
// Ptr<I> is the counted reference: copying it calls _AddRef, dropping it
// _Release. Interface parameters are borrowed raw pointers (the caller holds a
// reference for the duration of the call); anything kept or returned is a Ptr.
// Counts are not atomic: an object and its references belong to one thread at
// a time.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "core/objects/Guid.h"

namespace ks {

using HRESULT = int32_t;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_NOINTERFACE = HRESULT(0x80004002u);

#define KS_INTERFACE(Nom_, Guid_)                                  \
 public:                                                           \
  static constexpr ::ks::TGUID IID = ::ks::TGUID::Lire(Guid_);     \
  static constexpr const char* NomInterface = #Nom_;               \
  using TSelfInterface = Nom_;

struct IInterface {
  KS_INTERFACE(IInterface, "{00000000-0000-0000-C000-000000000046}")
  // Answers S_OK and a counted pointer to the interface IID in Obj, or
  // E_NOINTERFACE and nullptr.
  virtual HRESULT QueryInterface(const TGUID& IID, void** Obj) = 0;
  // Answer the new count (or what the object chooses to report).
  virtual int32_t _AddRef() = 0;
  virtual int32_t _Release() = 0;

 protected:
  ~IInterface() = default;
};

template <class I>
class Ptr {
 public:
  using element_type = I;

  Ptr() noexcept = default;
  Ptr(std::nullptr_t) noexcept {}
  // Takes a new counted reference to p.
  Ptr(I* p) noexcept : FP(p) {
    if (FP) FP->_AddRef();
  }
  Ptr(const Ptr& o) noexcept : Ptr(o.FP) {}
  Ptr(Ptr&& o) noexcept : FP(std::exchange(o.FP, nullptr)) {}
  template <class J>
    requires std::is_convertible_v<J*, I*>
  Ptr(const Ptr<J>& o) noexcept : Ptr(static_cast<I*>(o.get())) {}
  template <class J>
    requires std::is_convertible_v<J*, I*>
  Ptr(Ptr<J>&& o) noexcept : FP(o.Detacher()) {}
  ~Ptr() { Reset(); }

  Ptr& operator=(const Ptr& o) noexcept {
    Ptr(o).swap(*this);
    return *this;
  }
  Ptr& operator=(Ptr&& o) noexcept {
    Ptr(std::move(o)).swap(*this);
    return *this;
  }
  Ptr& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }

  // Wraps a pointer whose count was already taken (what QueryInterface answers).
  static Ptr Adopter(I* p) noexcept {
    Ptr r;
    r.FP = p;
    return r;
  }
  // Gives up the reference without releasing it.
  I* Detacher() noexcept { return std::exchange(FP, nullptr); }
  // Drops the reference; the variable is nil before the release runs.
  void Reset() noexcept {
    if (I* p = std::exchange(FP, nullptr)) p->_Release();
  }
  void swap(Ptr& o) noexcept { std::swap(FP, o.FP); }

  I* get() const noexcept { return FP; }
  I* operator->() const noexcept { return FP; }
  I& operator*() const noexcept { return *FP; }
  explicit operator bool() const noexcept { return FP != nullptr; }

  friend bool operator==(const Ptr& a, const Ptr& b) noexcept { return a.FP == b.FP; }
  friend bool operator==(const Ptr& a, std::nullptr_t) noexcept { return a.FP == nullptr; }

 private:
  I* FP = nullptr;
};

// The IInterface sub-object of an interface pointer (its identity).
template <class I>
IInterface* AsIInterface(I* p) noexcept {
  return p;
}

// Asks Src for the interface I; nil when Src is nil or lacks it.
template <class I>
Ptr<I> Supports(IInterface* Src) {
  static_assert(std::is_same_v<typename I::TSelfInterface, I>, "interface without KS_INTERFACE");
  void* o = nullptr;
  if (Src && Src->QueryInterface(I::IID, &o) == S_OK && o) return Ptr<I>::Adopter(static_cast<I*>(o));
  return {};
}
template <class I, class J>
Ptr<I> Supports(const Ptr<J>& Src) {
  return Supports<I>(static_cast<IInterface*>(Src.get()));
}
// As above, giving the interface in Dest; answers whether it was found.
template <class I, class S>
bool Supports(S&& Src, Ptr<I>& Dest) {
  Dest = Supports<I>(std::forward<S>(Src));
  return bool(Dest);
}

namespace detail {
template <class I, class Self>
bool Repondre(Self* self, const TGUID& IID, void*& Obj) {
  static_assert(std::is_same_v<typename I::TSelfInterface, I>, "interface without KS_INTERFACE");
  if (!(IID == I::IID)) return false;
  I* p = self;
  p->_AddRef();
  Obj = p;
  return true;
}
}  // namespace detail

// The lookup in a class's own interface table: Is in the listed order.
template <class Self, class... Is>
bool ChercherInterface(Self* self, const TGUID& IID, void*& Obj) {
  return (detail::Repondre<Is>(self, IID, Obj) || ...);
}

}  // namespace ks
