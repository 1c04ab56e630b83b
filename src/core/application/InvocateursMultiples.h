// Multicast events: the comparable method pointer, the invoker that calls
// every subscriber of one event type, and the manager that keeps one invoker
// per event type for its owner (the application, a base, ...).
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
  KS_CLASSE(TInvocateurMultiple, TObject)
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

// The invoker of the method-pointer event type TMethode<void(A...)>.
//  - Subscriptions are called in the order they were made. The same method
//    may subscribe more than once; it is then called once per subscription.
//  - A subscription taken out while the event fires is not called from then
//    on; one made while it fires is called from the next firing on.
//  - A subscriber that raises stops the firing; the exception goes on.
template <class... A>
class TInvocateurMethodes<TMethode<void(A...)>> : public TInvocateurMultiple {
  KS_CLASSE(TInvocateurMethodes, TInvocateurMultiple)
 public:
  using TypeEvenement = TMethode<void(A...)>;

  TInvocateurMethodes() : TInvocateurMultiple(InfoTypeEvenement<TypeEvenement>()) {}

  // Appends a subscription; an empty method pointer is ignored.
  void Ajouter(const TypeEvenement& AMethode) {
    if (AMethode) FAbonnes.push_back(AMethode);
  }
  // Takes out the latest subscription of AMethode; false when there is none.
  bool Enlever(const TypeEvenement& AMethode) {
    if (!AMethode) return false;
    for (auto it = FAbonnes.rbegin(); it != FAbonnes.rend(); ++it) {
      if (*it != AMethode) continue;
      // While firing, the place is only emptied: the firing walks by position.
      if (FProfondeur > 0)
        *it = TypeEvenement();
      else
        FAbonnes.erase(std::next(it).base());
      return true;
    }
    return false;
  }
  // Calls every subscriber in turn with the event's arguments.
  void Invoquer(A... AArguments) {
    struct TPassage {
      TInvocateurMethodes& Invocateur;
      explicit TPassage(TInvocateurMethodes& I) : Invocateur(I) { ++Invocateur.FProfondeur; }
      ~TPassage() {
        if (--Invocateur.FProfondeur == 0) std::erase(Invocateur.FAbonnes, TypeEvenement());
      }
    } passage(*this);
    const size_t nombre = FAbonnes.size();
    for (size_t i = 0; i < nombre; ++i) {
      const TypeEvenement methode = FAbonnes[i];
      if (methode) methode(AArguments...);
    }
  }
  int Nombre() const override {
    return int(std::count_if(FAbonnes.begin(), FAbonnes.end(), [](const TypeEvenement& m) { return bool(m); }));
  }

 private:
  std::vector<TypeEvenement> FAbonnes;
  int FProfondeur = 0;  // nested firings under way
};

namespace detail {
template <class T>
std::unique_ptr<TInvocateurMultiple> FabriquerInvocateur(const TInfoTypeEvenement&) {
  return std::make_unique<TInvocateurMethodes<T>>();
}
}  // namespace detail

// The multicast events of one owner: one invoker per event type, made at the
// first request and kept until the manager goes (with its owner).
class TGestionnaireInvocateursMultiples : public TObject {
  KS_CLASSE(TGestionnaireInvocateursMultiples, TObject)
 public:
  TGestionnaireInvocateursMultiples() = default;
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

 private:
  std::unordered_map<const TInfoTypeEvenement*, std::unique_ptr<TInvocateurMultiple>> FInvocateurs;
};

// The proxies of the services published on a base or a party (filled by the
// service layer, which brings the proxies themselves; the base only holds the
// list it is given). Until then a list holds no proxy, so every call through
// it is refused as a service it does not hold.
class TListeProxiesServicesInvocables : public TObject {
  KS_CLASSE(TListeProxiesServicesInvocables, TObject)
 public:
  // A new random network identifier.
  TListeProxiesServicesInvocables();

  // The list's identifier on the network: the key under which a party keeps
  // it, and which the other side's calls name. Replaceable (a client gives
  // its local copy the identifier of the server's list).
  const TGUID& IdentifiantReseau() const { return FIdentifiantReseau; }
  void SetIdentifiantReseau(const TGUID& AIdentifiant) { FIdentifiantReseau = AIdentifiant; }
  // Removes every proxy.
  void Vider();
  // The service answering the interface AIID (a local implementation or its
  // proxy): AService replaces what the list held for it (nil removes it).
  void DeclarerService(const TGUID& AIID, IInterface* AService);
  // The service of the interface AIID; nil when the list holds none.
  IInterface* ServiceParInterface(const TGUID& AIID) const;
  // Runs method AIndiceMethode of the service AGuidService for a call that
  // came as bytes, its outputs into AReponse (emptied first); a service the
  // list does not hold raises Exception "Service non recensé %s" with the
  // GUID in its braced form.
  void InvoquerViaProxy(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AReponse,
                        const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                        IInterface* AContexteSerialisation);

 private:
  TGUID FIdentifiantReseau;
  std::vector<std::pair<TGUID, Ptr<IInterface>>> FServices;
};

// What receives, for one notification interface, the calls made through a
// client/server manager by method number: it unmarshals the parameter bytes
// and calls that method on the interface's listeners (the service layer's
// dispatcher of the interface).
using TRecepteurAppelViaProxy =
    TMethode<void(int32_t ANumeroMethode, const std::vector<uint8_t>& AParametres, std::vector<uint8_t>& AResultat)>;

// The multicast events of an in-memory base (made and owned by the base).
// The service layer adds to it what reaches the listeners of the base's
// published services.
class TGestionnaireInvocateursMultiplesCS : public TGestionnaireInvocateursMultiples {
  KS_CLASSE(TGestionnaireInvocateursMultiplesCS, TGestionnaireInvocateursMultiples)
 public:
  TGestionnaireInvocateursMultiplesCS();
  ~TGestionnaireInvocateursMultiplesCS() override;

  // The proxy list the manager made and owns (never nil): the caller neither
  // frees it nor keeps it beyond the manager's life.
  TListeProxiesServicesInvocables* ListeProxies() const { return FListeProxies.get(); }
  // The network identifier of that list.
  void IdentifiantReseauListeProxies(TGUID& AIdentifiant) const { AIdentifiant = FListeProxies->IdentifiantReseau(); }
  // Empties that list.
  void ViderListeProxies() { FListeProxies->Vider(); }

  // Calls method ANumeroMethode of the interface AInterface, its parameters
  // marshalled in AParametres, on the interface's listeners through the
  // receiver registered for it; AResultat is emptied first. Nothing when no
  // receiver is registered for the interface (nobody listens).
  void InvoquerViaProxy(const TGUID& AInterface, int32_t ANumeroMethode, std::vector<uint8_t>& AResultat,
                        const std::vector<uint8_t>& AParametres);
  // Registers the receiver of AInterface (replacing the previous one); an
  // empty receiver removes it.
  void SetRecepteurViaProxy(const TGUID& AInterface, TRecepteurAppelViaProxy ARecepteur);

 private:
  std::unique_ptr<TListeProxiesServicesInvocables> FListeProxies;
  std::unordered_map<TGUID, TRecepteurAppelViaProxy> FRecepteursViaProxy;
};

}  // namespace ks
