// The extension dictionary: the program-wide locator of long-lived services.
//
// An extension is an object published under one or more interface GUIDs, so
// that code anywhere reaches it by asking for the interface. Each entry holds
// a counted reference; a GUID has at most one entry.
//
// Threads: the dictionary belongs to the main thread. From any other thread
// the singleton finds nothing and refuses every change, so no entry is read
// or written there; secondary threads get what they need from the main one.
#pragma once

#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

// Told of every change of a dictionary (tests record the order of the
// registrations with it).
struct TObservateurExtensions {
  virtual ~TObservateurExtensions() = default;
  // AGuid was added.
  virtual void ExtensionAjoutee(const TGUID& AGuid) = 0;
  // AGuid was removed (asked for, and present).
  virtual void ExtensionSupprimee(const TGUID& AGuid) = 0;
};

class TDictionnaireExtensions : public TObject {
  KS_CLASSE_DECLAREE(TDictionnaireExtensions, TObject)
 public:
  TDictionnaireExtensions() = default;
  TDictionnaireExtensions(const TDictionnaireExtensions&) = delete;
  TDictionnaireExtensions& operator=(const TDictionnaireExtensions&) = delete;
  ~TDictionnaireExtensions() override;

  // Adds one entry; EListError when AGuid is present (nothing is replaced).
  // The entry remembers the very reference given: the same object given
  // through two different interfaces makes two different references.
  template <class I>
  void AjouterExtension(const TGUID& AGuid, I* AExtension) {
    Ajouter(AGuid, AExtension, AExtension);
  }
  // Adds AExtension under each GUID in order; a failure leaves the earlier ones.
  template <class I>
  void AjouterExtensions(std::initializer_list<TGUID> AGuids, I* AExtension) {
    for (const TGUID& guid : AGuids) Ajouter(guid, AExtension, AExtension);
  }
  // Removes every entry holding the same reference as AGuid's; nothing when absent.
  void SupprimerExtension(const TGUID& AGuid);
  // Whether the object registered under AGuid answers the interface AGuid
  // (a query, not the stored reference); true gives the object's identity,
  // false gives nil (absent, or the object lacks the interface).
  bool TryGetNonType(const TGUID& AGuid, Ptr<IInterface>& AExtension);
  // As TryGetNonType; raises "Extension non recensée %s" when it fails.
  Ptr<IInterface> GetNonType(const TGUID& AGuid);
  // The interface AGuid as the registered object answers it: a counted
  // pointer to that interface, or nullptr.
  void* Interroger(const TGUID& AGuid);

  int Nombre() const { return int(FExtensions.size()); }

  // Installs AObservateur (not owned; nil: none) and answers the one it replaces.
  TObservateurExtensions* DefinirObservateur(TObservateurExtensions* AObservateur) {
    return std::exchange(FObservateur, AObservateur);
  }

 private:
  struct TEntree {
    Ptr<IInterface> Objet;
    const void* Reference;  // the interface pointer as it was given
  };
  void Ajouter(const TGUID& AGuid, IInterface* AObjet, const void* AReference);

  std::unordered_map<TGUID, TEntree> FExtensions;
  TObservateurExtensions* FObservateur = nullptr;
};

class TSingletonDictionnaireExtensions : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSingletonDictionnaireExtensions, TClasseFinalisable)
 public:
  // The dictionary, made at the first call; nullptr off the main thread.
  static TDictionnaireExtensions* GetDictionnaireExtensions();

  // Forwarders. Off the main thread the changes raise a programming error.
  template <class I>
  static void AjouterExtension(const TGUID& AGuid, I* AExtension) {
    DictionnairePourModifier().AjouterExtension(AGuid, AExtension);
  }
  template <class I>
  static void AjouterExtensions(std::initializer_list<TGUID> AGuids, I* AExtension) {
    DictionnairePourModifier().AjouterExtensions(AGuids, AExtension);
  }
  static void SupprimerExtension(const TGUID& AGuid);
  static bool TryGetNonType(const TGUID& AGuid, Ptr<IInterface>& AExtension);
  static Ptr<IInterface> GetNonType(const TGUID& AGuid);

  // Typed lookups: the GUID is the interface's own.
  template <class I>
  static bool TryGetParTypeInfo(Ptr<I>& AExtension) {
    AExtension = Ptr<I>::Adopter(static_cast<I*>(Interroger(I::IID)));
    return bool(AExtension);
  }
  template <class I>
  static Ptr<I> GetParTypeInfo() {
    Ptr<I> extension;
    if (!TryGetParTypeInfo(extension)) ErreurNonRecensee(I::IID);
    return extension;
  }

  [[noreturn]] static void ErreurNonRecensee(const TGUID& AGuid);
  // The dictionary, or a programming error off the main thread.
  static TDictionnaireExtensions& DictionnairePourModifier();
  static void* Interroger(const TGUID& AGuid);
  static void Finaliser();
};

}  // namespace ks
