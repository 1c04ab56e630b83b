// TObject, the root of the class tree, and TClass, the class references.
//
// A class reference names a class at run time: its name, its parent, and the
// class-level operations of its family (virtual constructors, class methods
// that subclasses redefine). Every class of the tree opens with
//   KS_CLASSE(TFoo, TParent)
// which gives it TFoo::Class() (its reference) and ClassType() (the reference
// of an object's own class); a class with a unit of its own declares it with
// KS_CLASSE_DECLAREE and defines it there with KS_CLASSE_DEFINIE (below). The reference's type is the family's metaclass,
// named after the family's root with "Class" (TObjetSerialisableClass, ...);
// a family root picks it with KS_CLASSE_META. A metaclass binds a class's
// static "class methods" in its Lier<T>(), so a class redefines a class method
// by declaring a static of the same name, as a subclass would override it.
//
// Class references are immutable, created on first use and never freed; they
// may be read from any thread.
#pragma once

#include <QString>
#include <type_traits>

#include "core/objects/Interface.h"

namespace ks {

class TObject;

// The class reference of the root family; the base of every metaclass.
class TClass {
 public:
  TClass(const char* ANom, const TClass* AParent) : FNom(ANom), FParent(AParent) {}
  TClass(const TClass&) = delete;
  TClass& operator=(const TClass&) = delete;
  virtual ~TClass() = default;

  // The class's own name, as written in its declaration ("TErreur").
  QString ClassName() const { return QString::fromLatin1(FNom); }
  const char* ClassNameAscii() const { return FNom; }
  // The parent class; nullptr above the root.
  const TClass* ClassParent() const { return FParent; }
  // True when this class is AClasse or derives from it.
  bool InheritsFrom(const TClass* AClasse) const {
    for (const TClass* c = this; c; c = c->FParent)
      if (c == AClasse) return true;
    return false;
  }

  template <class T>
  static void Lier(TClass&) {}

 private:
  const char* FNom;
  const TClass* FParent;
};

// The one class reference of T, of T's metaclass type.
template <class T>
class TClasseDe final : public T::TMeta {
 public:
  TClasseDe(const char* ANom, const TClass* AParent) : T::TMeta(ANom, AParent) {
    T::TMeta::template Lier<T>(*this);
  }
};

#define KS_CLASSE_META(Classe_, Parent_, Meta_)                                      \
 public:                                                                             \
  using TSelf [[maybe_unused]] = Classe_;                                                       \
  using TParent [[maybe_unused]] = Parent_;                                                       \
  using TMeta = Meta_;                                                               \
  static const TMeta& Class() {                                                      \
    static const ::ks::TClasseDe<Classe_> classe(#Classe_, &Parent_::Class());       \
    return classe;                                                                   \
  }                                                                                  \
  const ::ks::TClass& ClassType() const override { return Class(); }

#define KS_CLASSE(Classe_, Parent_) KS_CLASSE_META(Classe_, Parent_, typename Parent_::TMeta)

// The same class reference made once, in the class's unit: the header opens
// the class with KS_CLASSE_DECLAREE(TFoo, TParent), and the unit defines the
// reference with KS_CLASSE_DEFINIE(TFoo), in the class's namespace. The inline
// form makes the reference (its metaclass's bindings of the class methods and
// the virtual constructor) again in every unit that includes the header; a
// class of a library header whose unit is a library source takes this form.
#define KS_CLASSE_DECLAREE(Classe_, Parent_)                                        \
 public:                                                                             \
  using TSelf [[maybe_unused]] = Classe_;                                            \
  using TParent [[maybe_unused]] = Parent_;                                          \
  using TMeta = typename Parent_::TMeta;                                             \
  static const TMeta& Class();                                                       \
  const ::ks::TClass& ClassType() const override { return Class(); }

#define KS_CLASSE_DEFINIE(Classe_)                                                   \
  const Classe_::TMeta& Classe_::Class() {                                           \
    static const ::ks::TClasseDe<Classe_> classe(#Classe_, &Classe_::TParent::Class()); \
    return classe;                                                                   \
  }

// Adds interfaces to the class's interface table, looked up in this order
// before those of the parent class. Follows KS_CLASSE.
#define KS_INTERFACES(...)                                                           \
  using TParent::QueryInterface;                                                     \
  bool QueryInterface(const ::ks::TGUID& IID, void*& Obj) override {                 \
    return ::ks::ChercherInterface<TSelf, __VA_ARGS__>(this, IID, Obj) ||            \
           TParent::QueryInterface(IID, Obj);                                        \
  }

class TObject {
 public:
  using TSelf = TObject;
  using TMeta = TClass;
  static const TClass& Class();

  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;

  // The reference of the object's own class.
  virtual const TClass& ClassType() const { return Class(); }
  QString ClassName() const { return ClassType().ClassName(); }
  bool InheritsFrom(const TClass& AClasse) const { return ClassType().InheritsFrom(&AClasse); }

  // The lookup in the class's interface table (KS_INTERFACES): true and a
  // counted pointer to interface IID in Obj when the class lists it.
  virtual bool QueryInterface(const TGUID& IID, void*& Obj) {
    Obj = nullptr;
    return false;
  }
};

inline const TClass& TObject::Class() {
  static const TClasseDe<TObject> classe("TObject", nullptr);
  return classe;
}

// Asks an object of the class tree for interface I: through its IInterface
// when it has one (so containment and delegation apply), else through its
// interface table; nil when it has neither.
template <class I, class T>
  requires std::is_base_of_v<TObject, T>
Ptr<I> Supports(T* Objet) {
  static_assert(std::is_same_v<typename I::TSelfInterface, I>, "interface without KS_INTERFACE");
  if (!Objet) return {};
  TObject* objet = Objet;
  void* o = nullptr;
  // Held to the end: dropping it may free a self-freeing object.
  Ptr<IInterface> identite;
  if (objet->QueryInterface(IInterface::IID, o) && o) {
    identite = Ptr<IInterface>::Adopter(static_cast<IInterface*>(o));
    if (Ptr<I> r = Supports<I>(identite.get())) return r;
  }
  o = nullptr;
  Ptr<I> r;
  if (objet->QueryInterface(I::IID, o) && o) r = Ptr<I>::Adopter(static_cast<I*>(o));
  return r;
}

}  // namespace ks
