// The interface hub: answers a service interface that no class implements,
// and calls any real interface from a call frame.
//
// Each interface declared in a definition file has generated code, registered
// by GUID when its library starts (EnregistrerInterfaces_<File>()):
//  - the forwarder implements the interface: each method puts its arguments'
//    addresses in a neutral frame (Invocable.h) and calls the hub's
//    Executer(i, frame), i being the method number (0 to 2: QueryInterface,
//    _AddRef, _Release; then the declared methods, the parents' first, from 3;
//    but see the direct target below);
//  - the dispatcher calls method i of a real interface with the arguments a
//    frame points at, storing the result through the frame's first slot,
//    through a table of one function per method (Methode gives one).
// No code is made at run time: exceptions and debuggers see plain C++ calls.
// The sanitizers check the code on both sides of a frame (the hub, the
// implementations); the generated functions themselves are not instrumented
// (KS_CODE_INTERFACE_GENERE).
//
// TConcentrateurDInterface is a contained object of its owner (the proxy, the
// multicast invoker): the owner makes it, then puts it in itself with
// DefinirConteneur, so that counting (and, with delegation, queries) go to the
// owner and a reference to the callable interface keeps the owner alive. The
// forwarder belongs to the hub and goes with it. Subclasses give calls their
// meaning by overriding Executer for the methods from 3; one that passes every
// call on to a single object names it as the direct target instead
// (DefinirCibleDirecte), and the forwarder's methods from 3 then call the
// target's same method with their own arguments, without frame, Executer or
// dispatcher: one indirect call more than the plain call. Both paths are plain
// C++ calls: an exception of the implementation reaches the caller either way,
// and a number outside the interface is refused by the dispatcher as by
// Executer (EListError).
//
// Threads: the registry is filled by the libraries' initialisation on the
// main thread and read there; a hub belongs to its owner's thread.
#pragma once

#include <QString>
#include <cassert>
#include <cstdint>
#include <memory>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/Invocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TConcentrateurDInterface;

// The mark of the generated forwarders' methods and dispatchers. They only
// move addresses between a frame and a call; instrumented, the thousand of
// them took twice as long to build in the sanitizer build and found nothing
// the code they call does not check again.
#if defined(__GNUC__) || defined(__clang__)
#define KS_CODE_INTERFACE_GENERE __attribute__((no_sanitize("address", "undefined")))
#else
#define KS_CODE_INTERFACE_GENERE
#endif

// The forwarder of one interface over a hub (generated per interface).
class TRelaisInterface {
 public:
  virtual ~TRelaisInterface() = default;
  // The forwarder as IInterface (its identity).
  virtual IInterface* InterfaceDynamique() = 0;
  // The forwarder as the described interface (what a query for its GUID answers).
  virtual void* InterfaceDecrite() = 0;
};

// One method of an interface from a frame (generated per method): calls it on
// AInterface, a pointer to the described interface, as the dispatcher does.
using TMethodeDistribuee = void (*)(void* AInterface, void* const* ATrame);

// The generated code of one interface.
struct TCodeInterface {
  const TDeclarationInterface* Declaration;
  // Makes the forwarder of the interface over a hub (the caller owns it).
  TRelaisInterface* (*CreerRelais)(TConcentrateurDInterface& AConcentrateur);
  // Calls method AIndice of AInterface (a pointer to the described interface,
  // as a query for its GUID answers it) with the frame ATrame.
  void (*Distribuer)(void* AInterface, int32_t AIndice, void* const* ATrame);
  // The dispatcher's functions of the methods from 3 (Methodes[i - 3] is
  // method i, the parents' first), NbMethodes of them.
  const TMethodeDistribuee* Methodes = nullptr;
  int32_t NbMethodes = 0;
};

// Registers the code of an interface under its GUID. Registering the same code
// again does nothing; other code under a GUID already taken raises
// EListError ("Doublons non autorisés").
void EnregistrerCodeInterface(const TCodeInterface& ACode);
// The code registered under AGuid, or nullptr.
const TCodeInterface* TrouverCodeInterface(const TGUID& AGuid);

// Methods 0 to 2 of any interface from a frame: the status or the count goes
// through the first slot. Another number raises EListError.
void DistribuerMethodesIInterface(IInterface* AInterface, int32_t AIndice, void* const* ATrame);

// The dispatcher's answer to a method declared without signature (its name
// and number known, not its parameters): raises an Exception naming it.
[[noreturn]] void RefuserMethodeSansSignature(const char* AInterface, const char* AMethode);

KS_CHAINE_RESSOURCE_EXTERNE(ConcentrateurDInterface, InterfaceSansCode)
KS_CHAINE_RESSOURCE_EXTERNE(ConcentrateurDInterface, MethodeHorsInterface)
KS_CHAINE_RESSOURCE_EXTERNE(ConcentrateurDInterface, MethodeSansSignature)

class TConcentrateurDInterface : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TConcentrateurDInterface, TObjetInterfacable)
 public:
  // Made by its owner with NouveauDetenu, put in it with DefinirConteneur,
  // and freed by the owner's Destroy.
  explicit TConcentrateurDInterface(bool AutoLiberation = false) : TObjetInterfacable(AutoLiberation) {}

  // Finds the generated code of the interface AGuid and makes its forwarder.
  // An interface without generated code raises Exception naming ANom.
  // REQUIRES: not initialised yet.
  void Initialiser(const TGUID& AGuid, const QString& ANom);
  template <class I>
  void Initialiser() {
    Initialiser(I::IID, QString::fromLatin1(I::NomInterface));
  }
  // The same from the description of the interface, which the hub keeps:
  // its callers find method numbers, frame slots and serialisers there.
  void Initialiser(Ptr<IInfoServiceInvocable> ADescription);
  // The description given to Initialiser (nil otherwise).
  IInfoServiceInvocable* InfoService() const { return FInfoService.get(); }

  // The callable interface (not counted; nil before Initialiser). Calls
  // through it reach Executer.
  IInterface* GetInterfaceDynamique() const { return FRelais ? FRelais->InterfaceDynamique() : nullptr; }
  // The declaration of the interface the hub answers (nil before Initialiser).
  const TDeclarationInterface* Declaration() const { return FCode ? FCode->Declaration : nullptr; }

  // The usual lookup first; then, for the described interface's GUID, the
  // callable interface.
  using TObjetInterfacable::QueryInterface;
  bool QueryInterface(const TGUID& IID, void*& Obj) override;

  // Every call through the callable interface: method AIndice with the frame
  // ATrame. This class handles 0 (the hub's query, status in the first slot),
  // 1 and 2 (the hub's counting, new count in the first slot); subclasses
  // handle the methods from 3 and pass 0 to 2 here. Others raise EListError.
  virtual void Executer(int32_t AIndice, void* const* ATrame);

  // The direct target (a pointer to the hub's interface), or nil: the
  // forwarder's methods from 3 call it without a frame.
  void* CibleDirecte() const { return FCibleDirecte; }

  // Calls method AIndice of AInterface (a pointer to the hub's interface, as
  // a query for its GUID answers it) with the frame ATrame: the result is
  // stored through the first slot, var and out values through theirs; the
  // frame itself is not changed. REQUIRES: Initialiser done.
  void Appeler(void* AInterface, int32_t AIndice, void* const* ATrame) const {
    FDistribuer(AInterface, AIndice, ATrame);
  }
  // The dispatcher Appeler calls, for a caller that calls it over many
  // objects in a row. REQUIRES: Initialiser done.
  using TDistribuer = void (*)(void* AInterface, int32_t AIndice, void* const* ATrame);
  TDistribuer Distributeur() const { return FDistribuer; }
  // The dispatcher's function of method AIndice from 3 (for a caller that
  // calls one method over many objects), or nil for a number outside the
  // interface. REQUIRES: Initialiser done.
  TMethodeDistribuee Methode(int32_t AIndice) const {
    const uint32_t rang = uint32_t(AIndice) - 3u;
    return rang < uint32_t(FCode->NbMethodes) ? FCode->Methodes[rang] : nullptr;
  }
  // As above, from a pointer to the hub's interface itself.
  template <class I>
    requires std::is_same_v<typename I::TSelfInterface, I>
  void Appeler(I* AInterface, int32_t AIndice, void* const* ATrame) const {
    assert(I::IID == FCode->Declaration->Guid && "Appeler takes the hub's own interface");
    Appeler(static_cast<void*>(AInterface), AIndice, ATrame);
  }

 protected:
  // Names ACible (a pointer to the hub's interface, as a query for its GUID
  // answers it) as the object the methods from 3 go to without Executer; nil
  // goes back to Executer. The hub does not count it: the subclass keeps it
  // alive while it is named. REQUIRES: Initialiser done.
  void DefinirCibleDirecte(void* ACible) {
    assert(FCode && "the direct target needs the hub's dispatcher");
    FCibleDirecte = ACible;
  }
  // As above, from a pointer to the hub's interface itself.
  template <class I>
    requires std::is_same_v<typename I::TSelfInterface, I>
  void DefinirCibleDirecte(I* ACible) {
    assert(FCode && I::IID == FCode->Declaration->Guid && "the direct target is of the hub's own interface");
    DefinirCibleDirecte(static_cast<void*>(ACible));
  }
  // Gives the forwarder back, then as the base.
  void Destroy() override;

 private:
  const TCodeInterface* FCode = nullptr;
  TDistribuer FDistribuer = nullptr;  // FCode->Distribuer, one load less per call
  void* FCibleDirecte = nullptr;
  std::unique_ptr<TRelaisInterface> FRelais;
  Ptr<IInfoServiceInvocable> FInfoService;
};

}  // namespace ks
