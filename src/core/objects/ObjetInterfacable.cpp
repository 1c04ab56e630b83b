#include "core/objects/ObjetInterfacable.h"

namespace ks {

TObjetInterfacable::~TObjetInterfacable() = default;

HRESULT TObjetInterfacable::QueryInterface(const TGUID& IID, void** Obj) {
  if (FDelegation && FConteneur) return FConteneur->QueryInterface(IID, Obj);
  *Obj = nullptr;
  void* o = nullptr;
  if (QueryInterface(IID, o) && o) {
    *Obj = o;
    return S_OK;
  }
  return E_NOINTERFACE;
}

bool TObjetInterfacable::QueryInterface(const TGUID& IID, void*& Obj) {
  Obj = nullptr;
  return ChercherInterface<TObjetInterfacable, IInterface, IAvecConteneur>(this, IID, Obj);
}

int32_t TObjetInterfacable::_AddRef() {
  if (FConteneur) return FConteneur->_AddRef();
  return ++FRefCount;
}

int32_t TObjetInterfacable::_Release() {
  if (FConteneur) {
    // The temporary reference keeps the container alive while we decide.
    IInterface* conteneur = FConteneur;
    conteneur->_AddRef();
    const int32_t r = conteneur->_Release() - 1;
    // A contained object goes with its container: it destroys itself only
    // while the container is being destroyed (the container's Destroy takes
    // and drops a reference to each extension for that). Destroying it on the
    // way to the container's own end would leave the container's table
    // pointing at freed memory.
    if (r == 0 && FAutoLiberation && FConstruit &&
        (FConteneurObjet == nullptr || FConteneurObjet->FEnDestruction))
      DetruireAuto();
    // May destroy the container, and this object with it: touch nothing after.
    conteneur->_Release();
    return r;
  }
  const int32_t r = --FRefCount;
  if (r == 0) {
    if (FDetruit) {
      delete this;  // destroyed earlier while referenced: the memory goes now
    } else if (FAutoLiberation && FConstruit) {
      DetruireAuto();
    }
  }
  return r;
}

Ptr<IInterface> TObjetInterfacable::GetConteneur() { return Ptr<IInterface>(FConteneur); }

bool TObjetInterfacable::DefinirConteneur(IInterface* Conteneur, bool Delegation) {
  if (FConteneur || !Conteneur) return false;
  FConteneur = Conteneur;
  FConteneurObjet = dynamic_cast<TObjetInterfacable*>(Conteneur);
  for (int32_t i = 0; i < FRefCount; ++i) Conteneur->_AddRef();
  FRefCount = 0;
  FDelegation = Delegation;
  return true;
}

void TObjetInterfacable::Liberer() {
  if (FConstruit && !FConteneur && FRefCount == 0)
    Free();
  else
    FAutoLiberation = true;
}

void TObjetInterfacable::Free() {
  if (FEnDestruction) return;
  BeforeDestruction();
  Destroy();
  FDetruit = true;
  FreeInstance();
}

void TObjetInterfacable::AfterConstruction() { FConstruit = true; }

void TObjetInterfacable::BeforeDestruction() {
  FEnDestruction = true;
  FAutoLiberation = false;
}

void TObjetInterfacable::Destroy() {
  FConteneur = nullptr;
  FConteneurObjet = nullptr;
  FDelegation = false;
}

void TObjetInterfacable::DetruireAuto() { Free(); }

void TObjetInterfacable::FreeInstance() {
  if (FRefCount == 0) delete this;
}

void LibererObjet(TObject* AObjet) {
  if (auto* compte = dynamic_cast<TObjetInterfacable*>(AObjet))
    compte->Free();
  else
    delete AObjet;
}

// ---------------------------------------------------------------------------

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() = default;

bool TObjetInterfacableExtensible::QueryInterface(const TGUID& IID, void*& Obj) {
  if (ChercherInterface<TObjetInterfacableExtensible, IInterfaceExtensible>(this, IID, Obj) ||
      TObjetInterfacable::QueryInterface(IID, Obj))
    return true;
  if (FExtensions) {
    auto it = FExtensions->find(IID);
    if (it != FExtensions->end()) {
      it->second.Objet->_AddRef();
      Obj = it->second.Interface;
      return true;
    }
  }
  Obj = nullptr;
  return false;
}

bool TObjetInterfacableExtensible::DeclarerExtension(const TGUID& IID, IAvecConteneur* Extension) {
  if (!Extension) return false;
  if (!FExtensions) FExtensions = std::make_unique<std::unordered_map<TGUID, TEntreeExtension>>();
  if (FExtensions->contains(IID)) return false;
  IInterface* objet = Extension;
  void* interface = nullptr;
  if (objet->QueryInterface(IID, &interface) != S_OK || !interface) return false;
  const bool ok = Extension->DefinirConteneur(AsIInterface(), true);
  if (ok) FExtensions->emplace(IID, TEntreeExtension{interface, objet});
  // Drops the reference the query took; once contained, it is ours.
  objet->_Release();
  return ok;
}

void TObjetInterfacableExtensible::Destroy() {
  if (auto extensions = std::move(FExtensions)) {
    // A reference taken and dropped runs the contained release, which destroys
    // each self-freeing extension now that this object is being destroyed.
    for (auto& [iid, extension] : *extensions) {
      extension.Objet->_AddRef();
      extension.Objet->_Release();
    }
  }
  TObjetInterfacable::Destroy();
}

KS_CLASSE_DEFINIE(TObjetInterfacable)
KS_CLASSE_DEFINIE(TObjetInterfacableExtensible)

}  // namespace ks
