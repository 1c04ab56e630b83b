// Multicast events: the comparable method pointer, the invokers that turn one
// call into a call on every subscriber (of an event type: method pointers; of
// a notification interface: objects implementing it), and the managers that
// keep one invoker per event type or interface for their owner (the
// application, a base, a party of a connection).
//
// Every invoker (IInvocateurMultiple<T>):
//  - calls its subscribers in subscription order; an object or method already
//    subscribed is not added again (it is called once per call);
//  - calls the subscribers present when the call starts: one taken out during
//    the call is still called in it, one added waits for the next call (the
//    list is shared with the call under way and copied only when it changes,
//    so a call allocates nothing);
//  - does nothing while blocked (Bloquer raises a counter, Debloquer lowers it);
//  - stops at a subscriber that raises, and the exception goes on.
// The client/server manager adds a proxy list and binds notification proxies to
// the invokers of their interfaces, one way or the other (TypeAssocProxyInvocateurMultiple).
//
// A method pointer (TMethode) is an object and a function. Two are equal when
// both parts are, so a subscriber takes itself out with a pointer built again
// the same way:
//   invocateur.Ajouter(Methode<&TFenetre::SurFermeture>(this));
//   ...
//   invocateur.Enlever(Methode<&TFenetre::SurFermeture>(this));
// An event type is a TMethode of a function answering nothing
// (TMethode<void(IResultat*)>); InfoTypeEvenement<T>() describes any type and
// tells which invoker, if any, it takes.
//
// Threads: an invoker and its manager belong to the thread of their owner.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objects/Guid.h"
#include "core/objects/Interface.h"
#include "core/objects/Objet.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

template <class Signature>
class TMethode;

// A method bound to its object. Empty (false) when made by default.
template <class R, class... A>
class TMethode<R(A...)> {
 public:
  using TFonction = R (*)(void*, A...);

  constexpr TMethode() = default;
  constexpr TMethode(void* AObjet, TFonction AFonction) : FObjet(AObjet), FFonction(AFonction) {}

  R operator()(A... AArguments) const { return FFonction(FObjet, std::forward<A>(AArguments)...); }

  void* Objet() const { return FObjet; }
  TFonction Fonction() const { return FFonction; }
  explicit operator bool() const { return FFonction != nullptr; }

  friend bool operator==(const TMethode&, const TMethode&) = default;

 private:
  void* FObjet = nullptr;
  TFonction FFonction = nullptr;
};

namespace detail {

template <class M>
struct MembreDeMethode;
template <class C, class R, class... A>
struct MembreDeMethode<R (C::*)(A...)> {
  using Classe = C;
  using Signature = R(A...);
};
template <class C, class R, class... A>
struct MembreDeMethode<R (C::*)(A...) const> {
  using Classe = const C;
  using Signature = R(A...);
};
template <class C, class R, class... A>
struct MembreDeMethode<R (C::*)(A...) noexcept> : MembreDeMethode<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct MembreDeMethode<R (C::*)(A...) const noexcept> : MembreDeMethode<R (C::*)(A...) const> {};

// One function per member: its address is the method's identity.
template <auto F, class Signature>
struct Trampoline;
template <auto F, class R, class... A>
struct Trampoline<F, R(A...)> {
  using Classe = typename MembreDeMethode<decltype(F)>::Classe;
  static R Appeler(void* AObjet, A... AArguments) {
    return (static_cast<Classe*>(AObjet)->*F)(std::forward<A>(AArguments)...);
  }
};

}  // namespace detail

// The method F of AObjet. The object is taken as F's own class, so the same
// object seen through a derived class gives an equal pointer.
template <auto F>
TMethode<typename detail::MembreDeMethode<decltype(F)>::Signature> Methode(
    typename detail::MembreDeMethode<decltype(F)>::Classe* AObjet) {
  using Membre = detail::MembreDeMethode<decltype(F)>;
  using Signature = typename Membre::Signature;
  return {const_cast<void*>(static_cast<const void*>(AObjet)), &detail::Trampoline<F, Signature>::Appeler};
}

// ---------------------------------------------------------------------------

class TInvocateurMultiple;

enum class TypeGenreEvenement : uint8_t {
  geMethode,  // a method pointer answering nothing: an invoker of method pointers
  geAutre,    // anything else: no invoker
};

// What an invoker needs to know of an event type. One per type, so its
// address identifies the type.
struct TInfoTypeEvenement {
  TypeGenreEvenement Genre;
  // Makes the invoker of the type; nullptr for a type that takes none.
  std::unique_ptr<TInvocateurMultiple> (*Fabrique)(const TInfoTypeEvenement&);
};

template <class E>
class TInvocateurMethodes;

namespace detail {

template <class T>
struct EstEvenementMethode : std::false_type {};
template <class... A>
struct EstEvenementMethode<TMethode<void(A...)>> : std::true_type {};

template <class T>
std::unique_ptr<TInvocateurMultiple> FabriquerInvocateur(const TInfoTypeEvenement& AInfoType);

template <class T>
inline const TInfoTypeEvenement InfoTypeEvenementDe{TypeGenreEvenement::geAutre, nullptr};
template <class... A>
inline const TInfoTypeEvenement InfoTypeEvenementDe<TMethode<void(A...)>>{
    TypeGenreEvenement::geMethode, &FabriquerInvocateur<TMethode<void(A...)>>};

}  // namespace detail

// The description of the event type T.
template <class T>
const TInfoTypeEvenement& InfoTypeEvenement() {
  return detail::InfoTypeEvenementDe<T>;
}

// The invoker of one event type.
class TInvocateurMultiple : public TObject {
  KS_CLASSE_DECLAREE(TInvocateurMultiple, TObject)
 public:
  explicit TInvocateurMultiple(const TInfoTypeEvenement& AInfoType) : FInfoType(&AInfoType) {}
  TInvocateurMultiple(const TInvocateurMultiple&) = delete;
  TInvocateurMultiple& operator=(const TInvocateurMultiple&) = delete;

  // The invoker fitting AInfoType (method pointers for a method-pointer
  // type), or nullptr when the type takes none.
  static void Creer(const TInfoTypeEvenement& AInfoType, std::unique_ptr<TInvocateurMultiple>& AInvocateur);

  const TInfoTypeEvenement& InfoType() const { return *FInfoType; }
  // How many subscriptions stand.
  virtual int Nombre() const = 0;

 private:
  const TInfoTypeEvenement* FInfoType;
};

// The operations of every invoker over subscribers of type T.
template <class T>
struct IInvocateurMultiple {
  // What to call: every call reaches each subscriber.
  virtual T Invocateur() = 0;
  // Adds ASubscriber unless it is there already.
  virtual void Abonner(const T& AAbonne) = 0;
  // Takes ASubscriber out; nothing when it is not there.
  virtual void Desabonner(const T& AAbonne) = 0;
  // While blocked more times than unblocked, calls do nothing.
  virtual void Bloquer() = 0;
  virtual void Debloquer() = 0;

 protected:
  ~IInvocateurMultiple() = default;
};

// The invoker of the method-pointer event type TMethode<void(A...)>
// (TObjInvocateurMultiplePtrMethode; the older units name it TInvocateurMethodes).
template <class... A>
class TInvocateurMethodes<TMethode<void(A...)>> : public TInvocateurMultiple,
                                                  public IInvocateurMultiple<TMethode<void(A...)>> {
  KS_CLASSE(TInvocateurMethodes, TInvocateurMultiple)
 public:
  using TypeEvenement = TMethode<void(A...)>;

  TInvocateurMethodes() : TInvocateurMultiple(InfoTypeEvenement<TypeEvenement>()) {}

  // A method pointer that runs Invoquer.
  TypeEvenement Invocateur() override { return Methode<&TInvocateurMethodes::Invoquer>(this); }
  void Abonner(const TypeEvenement& AMethode) override { Ajouter(AMethode); }
  void Desabonner(const TypeEvenement& AMethode) override { Enlever(AMethode); }
  void Bloquer() override { ++FBlocage; }
  void Debloquer() override {
    if (FBlocage > 0) --FBlocage;
  }

  // Subscribes AMethode unless it is there (an empty pointer is ignored).
  void Ajouter(const TypeEvenement& AMethode) {
    if (!AMethode || Contient(AMethode)) return;
    auto abonnes = FAbonnes ? std::make_shared<std::vector<TypeEvenement>>(*FAbonnes)
                            : std::make_shared<std::vector<TypeEvenement>>();
    abonnes->push_back(AMethode);
    FAbonnes = std::move(abonnes);
  }
  // Takes AMethode out; false when it was not there.
  bool Enlever(const TypeEvenement& AMethode) {
    if (!AMethode || !Contient(AMethode)) return false;
    auto abonnes = std::make_shared<std::vector<TypeEvenement>>(*FAbonnes);
    std::erase(*abonnes, AMethode);
    FAbonnes = std::move(abonnes);
    return true;
  }
  // Calls every subscriber in turn with the event's arguments (nothing while blocked).
  void Invoquer(A... AArguments) {
    if (FBlocage > 0 || !FAbonnes) return;
    // The list as it stands now: changes made by the subscribers make a new one.
    const std::shared_ptr<const std::vector<TypeEvenement>> abonnes = FAbonnes;
    for (const TypeEvenement& methode : *abonnes) methode(AArguments...);
  }
  int Nombre() const override { return FAbonnes ? int(FAbonnes->size()) : 0; }

 private:
  bool Contient(const TypeEvenement& AMethode) const {
    return FAbonnes && std::find(FAbonnes->begin(), FAbonnes->end(), AMethode) != FAbonnes->end();
  }

  std::shared_ptr<const std::vector<TypeEvenement>> FAbonnes;
  int32_t FBlocage = 0;
};

template <class E>
using TObjInvocateurMultiplePtrMethode = TInvocateurMethodes<E>;

namespace detail {
template <class T>
std::unique_ptr<TInvocateurMultiple> FabriquerInvocateur(const TInfoTypeEvenement&) {
  return std::make_unique<TInvocateurMethodes<T>>();
}
}  // namespace detail

// ---------------------------------------------------------------------------
// Notification interfaces.

struct IInfoServiceInvocable;
struct IProxyServiceInvocable;
class TConcentrateurInvocateurMultiple;
class TListeProxiesServicesInvocables;

// The invoker of one notification interface: Invocateur answers the interface
// (from its generated code); calling a method of it calls the same method
// with the same arguments on every subscriber. Subscribers are objects that
// answer the interface; an object that does not is refused (EIntfCastError).
class TObjInvocateurMultipleInterface : public TObjetInterfacable, public IInvocateurMultiple<Ptr<IInterface>> {
  KS_CLASSE_DECLAREE(TObjInvocateurMultipleInterface, TObjetInterfacable)
 public:
  // Over ADescription, whose interface must have generated code (Exception otherwise).
  explicit TObjInvocateurMultipleInterface(Ptr<IInfoServiceInvocable> ADescription);
  ~TObjInvocateurMultipleInterface() override;

  Ptr<IInfoServiceInvocable> Description() const;
  const TGUID& GuidInterface() const { return FGuid; }

  // The object to call (counted: it keeps the invoker alive).
  Ptr<IInterface> Invocateur() override;
  void Abonner(const Ptr<IInterface>& AAbonne) override;
  void Desabonner(const Ptr<IInterface>& AAbonne) override;
  void Bloquer() override { ++FBlocage; }
  void Debloquer() override {
    if (FBlocage > 0) --FBlocage;
  }
  int Nombre() const { return FAbonnes ? int(FAbonnes->size()) : 0; }

  // The same, typed for the interface I.
  template <class I>
  Ptr<I> InvocateurDe() {
    return Supports<I>(Invocateur());
  }

  void AfterConstruction() override;
  // The last reference dropped during a broadcast (by a subscriber, say) is
  // kept until the outermost broadcast ends: the invoker goes then, not under
  // the loop that reads its list. A broadcast takes no reference of its own.
  int32_t _Release() override;

 protected:
  void Destroy() override;

 private:
  friend class TConcentrateurInvocateurMultiple;
  struct TAbonne {
    Ptr<IInterface> Objet;
    void* Decrite;  // the object as the described interface (held through Objet)
  };
  using TListeAbonnes = std::vector<TAbonne>;
  // A call of method AIndice with the caller's frame, to every subscriber of
  // the list as it stood when the broadcast began.
  void Diffuser(int32_t AIndice, void* const* ATrame);
  void* Decrite(IInterface* AObjet) const;
  // Puts ANouvelle in place of the list; during a broadcast the old one is
  // kept until the last broadcast running ends (it is being read).
  void RemplacerAbonnes(std::shared_ptr<const TListeAbonnes> ANouvelle);

  Ptr<IInfoServiceInvocable> FDescription;
  TGUID FGuid;
  TConcentrateurInvocateurMultiple* FConcentrateur = nullptr;  // contained, freed in Destroy
  // Never changed in place: a change makes a new list, so that a broadcast
  // reads its list without taking a reference to it or to each subscriber.
  std::shared_ptr<const TListeAbonnes> FAbonnes;
  // Broadcasts running (nested when a subscriber broadcasts again), and the
  // lists replaced meanwhile, with the references they hold.
  int32_t FDiffusionsEnCours = 0;
  std::vector<std::shared_ptr<const TListeAbonnes>> FListesRemplacees;
  // The last reference, dropped during a broadcast and given back at its end.
  bool FLiberationDifferee = false;
  int32_t FBlocage = 0;
};

// The multicast events of one owner: one invoker per event type or interface,
// made at the first request and kept until the manager goes (with its owner).
class TGestionnaireInvocateursMultiples : public TObject {
  KS_CLASSE_DECLAREE(TGestionnaireInvocateursMultiples, TObject)
 public:
  TGestionnaireInvocateursMultiples();
  TGestionnaireInvocateursMultiples(const TGestionnaireInvocateursMultiples&) = delete;
  TGestionnaireInvocateursMultiples& operator=(const TGestionnaireInvocateursMultiples&) = delete;
  ~TGestionnaireInvocateursMultiples() override;

  // The invoker of AInfoType's event type; nullptr, and nothing kept, for a
  // type that takes no invoker.
  void GetInvocateurMultiple(const TInfoTypeEvenement& AInfoType, TInvocateurMultiple*& AInvocateur);

  // The same, typed, for a method-pointer event type E.
  template <class E>
    requires detail::EstEvenementMethode<E>::value
  TInvocateurMethodes<E>& GetInvocateurMultiple() {
    TInvocateurMultiple* invocateur = nullptr;
    GetInvocateurMultiple(InfoTypeEvenement<E>(), invocateur);
    return static_cast<TInvocateurMethodes<E>&>(*invocateur);
  }

  // The invoker of the interface AIID, made from the interface's generated
  // declaration; nil for an interface without generated code.
  Ptr<TObjInvocateurMultipleInterface> GetInvocateurMultipleInterface(const TGUID& AIID);
  // The invoker of ADescription's interface: the one already kept under its
  // GUID, else a new one over ADescription.
  Ptr<TObjInvocateurMultipleInterface> GetInvocateurMultipleDeDescription(Ptr<IInfoServiceInvocable> ADescription);
  // The same, typed, for an interface I.
  template <class I>
    requires std::is_same_v<typename I::TSelfInterface, I>
  Ptr<TObjInvocateurMultipleInterface> GetInvocateurMultiple() {
    return GetInvocateurMultipleInterface(I::IID);
  }

 protected:
  std::unordered_map<TGUID, Ptr<TObjInvocateurMultipleInterface>> FInvocateursInterfaces;

 private:
  std::unordered_map<const TInfoTypeEvenement*, std::unique_ptr<TInvocateurMultiple>> FInvocateurs;
};

// How a notification proxy is bound to the invoker of its interface.
enum class TypeAssocProxyInvocateurMultiple : uint8_t {
  // Calls reaching the proxy (from the other side) are broadcast to the local
  // subscribers: the invoker becomes the proxy's implementation.
  apiProxyDelencheInvocateur,
  // Local broadcasts also go through the proxy to the other side: the proxy
  // subscribes to the invoker.
  apiInvocateurDelencheProxy,
};

// The multicast events of a base or of a party of a connection, with the
// proxy list of its notification interfaces.
class TGestionnaireInvocateursMultiplesCS : public TGestionnaireInvocateursMultiples {
  KS_CLASSE_DECLAREE(TGestionnaireInvocateursMultiplesCS, TGestionnaireInvocateursMultiples)
 public:
  TGestionnaireInvocateursMultiplesCS();
  // Dissociates and empties its proxy list first.
  ~TGestionnaireInvocateursMultiplesCS() override;

  // The proxy list the manager made and owns (never nil): the caller neither
  // frees it nor keeps it beyond the manager's life.
  TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies.get(); }
  // The network identifier of that list.
  void IdentifiantReseauListeProxies(TGUID& AIdentifiant) const;

  // Adds AProxy (a proxy with a description) to the list, then binds it to
  // the invoker of its interface as AAssociation says.
  void AjouterProxy(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssociation);
  // Binds every proxy of AAutre's list to this manager's invokers.
  void AbonnerProxies(TGestionnaireInvocateursMultiplesCS& AAutre, TypeAssocProxyInvocateurMultiple AAssociation);
  // Unbinds every proxy of AAutre's list from this manager's invokers.
  void DesabonnerProxies(TGestionnaireInvocateursMultiplesCS& AAutre);
  // Unbinds every proxy of the list (whatever its client kinds), then empties it.
  void ViderListeProxies();
  // The list's proxies for a client kind.
  std::vector<Ptr<IProxyServiceInvocable>> TableauProxies(uint32_t ATypeDeClient) const;
  // A notification call that came as bytes: method ANumeroMethode of the
  // interface AInterface through its proxy (unknown: "Service non recensé %s");
  // AResultat is emptied first.
  void InvoquerViaProxy(const TGUID& AInterface, int32_t ANumeroMethode, std::vector<uint8_t>& AResultat,
                        const std::vector<uint8_t>& AParametres, IInterface* AContexteSerialisation = nullptr);

 private:
  void Associer(IProxyServiceInvocable* AProxy, TypeAssocProxyInvocateurMultiple AAssociation);
  void Dissocier(IProxyServiceInvocable* AProxy);

  std::unique_ptr<TListeProxiesServicesInvocables> FListeProxies;
};

}  // namespace ks
