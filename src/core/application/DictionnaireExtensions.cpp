/*
 * Maps each interface GUID to a counted object and the raw pointer it was registered with, and
 * holds one lazily built instance for the main thread. Removal compares the raw pointers, whereas
 * lookups query the object again and fail when it does not answer the interface. In the singleton,
 * lookups turn a missing dictionary into "not found", while changes go through
 * DictionnairePourModifier, which throws. Finaliser frees the instance, and the next access from
 * the main thread builds another.
 */
#include "core/application/DictionnaireExtensions.h"

#include "core/objects/ChainesRessources.h"
#include "core/system/ThreadPrincipal.h"

namespace ks {

KS_CHAINE_RESSOURCE(DictionnaireExtensions, ModificationHorsThreadPrincipal,
                    "Le dictionnaire des extensions ne se modifie que depuis le thread principal")
KS_CHAINE_RESSOURCE(DictionnaireExtensions, ExtensionNonRecensee, "Extension non recensée %1")

TDictionnaireExtensions::~TDictionnaireExtensions() = default;

void TDictionnaireExtensions::Ajouter(const TGUID& AGuid, IInterface* AObjet, const void* AReference) {
  // Tested first because emplace on a present key would keep the old entry without a word, and the
  // observer would then hear of an addition that did not happen.
  if (FExtensions.contains(AGuid)) throw EListError(Exception_RS_DoublonsNonAutorises());
  FExtensions.emplace(AGuid, TEntree{Ptr<IInterface>(AObjet), AReference});
  if (FObservateur) FObservateur->ExtensionAjoutee(AGuid);
}

void TDictionnaireExtensions::SupprimerExtension(const TGUID& AGuid) {
  auto it = FExtensions.find(AGuid);
  if (it == FExtensions.end()) return;
  // Kept until the entries are gone: the last one may free the object.
  const Ptr<IInterface> objet = it->second.Objet;
  // Copied out because erase_if destroys the entry it is read from while the comparison is still
  // needed.
  const void* reference = it->second.Reference;
  // If one pointer was added under GUIDs A and B, removing B erases both entries; the observer is
  // then told of B alone.
  std::erase_if(FExtensions, [&](const auto& entree) { return entree.second.Reference == reference; });
  if (FObservateur) FObservateur->ExtensionSupprimee(AGuid);
}

void* TDictionnaireExtensions::Interroger(const TGUID& AGuid) {
  auto it = FExtensions.find(AGuid);
  if (it == FExtensions.end() || !it->second.Objet) return nullptr;
  void* interface = nullptr;
  // The reference counted by a successful query passes to the caller, which must release or adopt
  // it, as TryGetParTypeInfo does.
  if (it->second.Objet->QueryInterface(AGuid, &interface) != S_OK) return nullptr;
  return interface;
}

bool TDictionnaireExtensions::TryGetNonType(const TGUID& AGuid, Ptr<IInterface>& AExtension) {
  AExtension = nullptr;
  auto it = FExtensions.find(AGuid);
  if (it == FExtensions.end() || !it->second.Objet) return false;
  void* interface = nullptr;
  if (it->second.Objet->QueryInterface(AGuid, &interface) != S_OK || !interface) return false;
  // Our objects count every interface through their identity (contained
  // ones through their container, as the stored reference does).
  it->second.Objet->_Release();
  AExtension = it->second.Objet;
  return true;
}

Ptr<IInterface> TDictionnaireExtensions::GetNonType(const TGUID& AGuid) {
  Ptr<IInterface> extension;
  if (!TryGetNonType(AGuid, extension)) TSingletonDictionnaireExtensions::ErreurNonRecensee(AGuid);
  return extension;
}

// ---------------------------------------------------------------------------

namespace {
// Returned by reference so that GetDictionnaireExtensions can fill the slot and Finaliser can
// empty it.
TDictionnaireExtensions*& Dictionnaire() {
  static TDictionnaireExtensions* dictionnaire = nullptr;
  return dictionnaire;
}

}  // namespace

TDictionnaireExtensions* TSingletonDictionnaireExtensions::GetDictionnaireExtensions() {
  // The slot has no lock; other threads must leave here, before they reach it.
  if (!EstThreadPrincipal()) return nullptr;
  TDictionnaireExtensions*& dictionnaire = Dictionnaire();
  if (!dictionnaire) {
    dictionnaire = new TDictionnaireExtensions;
    // Runs for each dictionary made, so one rebuilt after Finaliser is registered again.
    EnregistrerFinalisation(Class());
  }
  return dictionnaire;
}

TDictionnaireExtensions& TSingletonDictionnaireExtensions::DictionnairePourModifier() {
  TDictionnaireExtensions* dictionnaire = GetDictionnaireExtensions();
  // Null can only mean the wrong thread here, since on the main thread the dictionary is created
  // on demand.
  if (!dictionnaire)
    throw Exception(DictionnaireExtensions_RS_ModificationHorsThreadPrincipal());
  return *dictionnaire;
}

void TSingletonDictionnaireExtensions::SupprimerExtension(const TGUID& AGuid) {
  DictionnairePourModifier().SupprimerExtension(AGuid);
}

bool TSingletonDictionnaireExtensions::TryGetNonType(const TGUID& AGuid, Ptr<IInterface>& AExtension) {
  if (TDictionnaireExtensions* dictionnaire = GetDictionnaireExtensions())
    return dictionnaire->TryGetNonType(AGuid, AExtension);
  // Cleared so that a failed lookup does not leave the caller with an earlier result.
  AExtension = nullptr;
  return false;
}

Ptr<IInterface> TSingletonDictionnaireExtensions::GetNonType(const TGUID& AGuid) {
  Ptr<IInterface> extension;
  if (!TryGetNonType(AGuid, extension)) ErreurNonRecensee(AGuid);
  return extension;
}

void* TSingletonDictionnaireExtensions::Interroger(const TGUID& AGuid) {
  TDictionnaireExtensions* dictionnaire = GetDictionnaireExtensions();
  return dictionnaire ? dictionnaire->Interroger(AGuid) : nullptr;
}

void TSingletonDictionnaireExtensions::ErreurNonRecensee(const TGUID& AGuid) {
  throw Exception(DictionnaireExtensions_RS_ExtensionNonRecensee().arg(AGuid.ToString()));
}

void TSingletonDictionnaireExtensions::Finaliser() {
  // The entries are released after the dictionary is unhooked, so a
  // destructor that looks something up finds a fresh dictionary, not a dying one.
  delete std::exchange(Dictionnaire(), nullptr);
}

KS_CLASSE_DEFINIE(TDictionnaireExtensions)
KS_CLASSE_DEFINIE(TSingletonDictionnaireExtensions)

}  // namespace ks
