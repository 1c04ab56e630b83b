// Invocable interfaces: the root of the service interfaces and what the
// program knows of their methods at run time.
//
// A service interface is declared once, in a definition file (Foo.ksi) beside
// the unit that owns it; scripts/generer_interfaces.py writes its C++
// interface (Foo.h) and, in Foo_genere.cpp, its declaration table, its
// forwarder and its dispatcher (see ConcentrateurDInterface.h).
//
// The declaration table transcribes the signatures as declared: per method its
// name, its result type (none for a procedure) and per parameter its name, its
// declared flags and its type. Method numbers, frame sizes, offsets and
// serialisers are computed from it, never written in it. A table lists the
// interface's own methods; its parent's come from the parent's table, first.
//
// The neutral call frame: an array of void*, one slot per parameter in frame
// order: the result first when there is one, then the interface called, then
// the declared parameters in order. Every slot holds the address of a live C++
// value of the parameter's type, whatever its mode (the forwarder's own
// parameter, the caller's variable, the result variable), so a call allocates
// nothing. An interface slot points at an `I*` (input) or a `Ptr<I>` (output,
// result); a Ptr<I> is pointer-interconvertible with the `I*` it holds.
//
// Tables are constants initialised at compile time; they live as long as the
// process. Threads: any (nothing changes).
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "core/objects/Interface.h"
#include "core/types/TypeInfo.h"

namespace ks {

// The root of the interfaces that carry method declarations.
struct IInvokable : virtual IInterface {
  KS_INTERFACE(IInvokable, "{8D2D818D-BEBB-4FF9-A9B5-2AE233A49DE8}")

 protected:
  ~IInvokable() = default;
};

// The flags a parameter is declared with: var, const, open array ("array
// of"), object passed by value, by reference, out, result.
enum class TypeDrapeauParametre : uint8_t { pfVar, pfConst, pfArray, pfAddress, pfReference, pfOut, pfResult };
KS_TYPE_ENUM(TypeDrapeauParametre, pfVar, pfConst, pfArray, pfAddress, pfReference, pfOut, pfResult)
using TypeDrapeauxParametre = TSet<TypeDrapeauParametre, 0, 6>;

using TFonctionTypeInfo = const TTypeInfo* (*)();

struct TDeclarationParametre {
  const char* Nom;
  TypeDrapeauxParametre Drapeaux;
  // The parameter's type; for an open array, its element type.
  TFonctionTypeInfo Type;
};

struct TDeclarationMethode {
  const char* Nom;
  // nullptr for a procedure.
  TFonctionTypeInfo TypeResultat;
  const TDeclarationParametre* Parametres;
  int32_t NombreParametres;
  // Declared by name and place only, its parameters not fixed yet: it has no
  // parameter and its dispatcher refuses every call.
  bool SansSignature = false;
  // The fault classes it declares ("raises" in its definition file): the
  // descriptions of exception classes whose name and published properties
  // a SOAP caller receives; none for most methods.
  const TFonctionTypeInfo* Fautes = nullptr;
  int32_t NombreFautes = 0;
};

struct TDeclarationInterface {
  TGUID Guid;
  const char* Nom;
  // The parent interface's table; nullptr when the parent is IInvokable.
  const TDeclarationInterface* Parent;
  // The interface's own methods, in declaration order.
  const TDeclarationMethode* Methodes;
  int32_t NombreMethodes;

  // The declared methods with those of the parents.
  constexpr int32_t NombreMethodesTotal() const {
    return NombreMethodes + (Parent ? Parent->NombreMethodesTotal() : 0);
  }
  // Declared method k (from 0) counting the parents' first; k is valid.
  constexpr const TDeclarationMethode& Methode(int32_t k) const {
    const int32_t herites = Parent ? Parent->NombreMethodesTotal() : 0;
    return k < herites ? Parent->Methode(k) : Methodes[k - herites];
  }
};

// Type descriptions of interface references: tkInterface, named after the
// interface, with the interface's GUID as an attribute.
class TAttributGuidInterface : public TAttribut {
 public:
  explicit TAttributGuidInterface(const TGUID& AGuid) : Guid(AGuid) {}
  const TGUID Guid;
};

namespace detail {
TTypeInfo DecrireInterface(const char* ANom, const TGUID& AGuid, std::size_t ATaille);
// Makes the description of an interface type known by its GUID (to the
// serialisers read from a stream); answers AType.
const TTypeInfo* EnregistrerInterface(const TTypeInfo* AType);
}

template <class I>
  requires std::is_same_v<typename I::TSelfInterface, I>
const TTypeInfo* DescriptionType(Ptr<I>*) {
  static const TTypeInfo info = [] {
    TTypeInfo i = detail::DecrireInterface(I::NomInterface, I::IID, sizeof(Ptr<I>));
    static const TOperationsValeur operations = [] {
      TOperationsValeur o = *OperationsValeur<Ptr<I>>();
      o.InterfaceDe = [](const void* v) -> IInterface* { return static_cast<const Ptr<I>*>(v)->get(); };
      return o;
    }();
    i.Operations = &operations;
    return i;
  }();
  static const TTypeInfo* enregistre = detail::EnregistrerInterface(&info);
  return enregistre;
}

// Type descriptions of object references (a class passed by value): tkClass,
// named after the class, ClasseBase the class.
template <class T>
  requires std::is_base_of_v<TObject, T>
const TTypeInfo* DescriptionType(T**) {
  static const TTypeInfo info = [] {
    TTypeInfo i;
    i.Kind = TTypeKind::tkClass;
    i.Nom = T::Class().ClassName();
    i.Taille = sizeof(T*);
    i.ClasseBase = &T::Class();
    return i;
  }();
  return &info;
}

// The GUID of an interface type's description; the null GUID for any other type.
TGUID GuidInterfaceDeType(const TTypeInfo& AType);

// What readers of interface slots rely on: a Ptr<I> is laid out as the I* it holds.
static_assert(std::is_standard_layout_v<Ptr<IInterface>> && sizeof(Ptr<IInterface>) == sizeof(IInterface*));

// The address a frame slot holds for a value (the value itself is not changed
// through it unless its parameter is var or out).
template <class T>
void* AdresseTrame(const T& AValeur) noexcept {
  return const_cast<void*>(static_cast<const void*>(std::addressof(AValeur)));
}

}  // namespace ks
