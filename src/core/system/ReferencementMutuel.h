// Mutual references between two counted objects without a cycle of counts.
//
// Each object is represented by a link (TLienInterfaces) registered under a
// GUID in a shared registry. A link holds its object's interface without
// counting it, and reaches the object of any other link by that link's GUID.
// Whoever needs the other side keeps a counted reference to its own link.
// A link unregisters itself at its last release; the registry frees itself
// when its last link goes. One thread; plain counts.
#pragma once

#include <unordered_map>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct ILienInterfaces : virtual IInterface {
  KS_INTERFACE(ILienInterfaces, "{A5FB775C-02D4-4B2E-AE66-DBD1C24A2DB0}")
  // A counted copy of this link's interface (nil until set).
  virtual Ptr<IInterface> GetInterfaceLien() = 0;
  // Sets this link's interface; not counted.
  virtual void SetInterfaceLien(IInterface* AInterface) = 0;
  // The interface of the link registered under AGuid (made when missing).
  virtual Ptr<IInterface> GetInterfaceLiee(const TGUID& AGuid) = 0;
  // Sets the interface of the link registered under AGuid (made when missing).
  virtual void SetInterfaceLiee(const TGUID& AGuid, IInterface* AInterface) = 0;

 protected:
  ~ILienInterfaces() = default;
};

class TLienInterfaces;

class TReferencementMutuelDInterfaces : public TObject {
  KS_CLASSE_DECLAREE(TReferencementMutuelDInterfaces, TObject)
 public:
  // An empty registry; it frees itself when its last link goes.
  TReferencementMutuelDInterfaces() = default;
  TReferencementMutuelDInterfaces(const TReferencementMutuelDInterfaces&) = delete;
  TReferencementMutuelDInterfaces& operator=(const TReferencementMutuelDInterfaces&) = delete;

  // The link registered under AGuid; a new one when there is none.
  Ptr<ILienInterfaces> GetLienInterfaces(const TGUID& AGuid);
  // Registers ALien under AGuid (which must be free), or removes AGuid when
  // ALien is nil.
  void SetLienInterfaces(const TGUID& AGuid, TLienInterfaces* ALien);
  int NombreLiens() const { return int(FAssociations.size()); }

 private:
  std::unordered_map<TGUID, TLienInterfaces*> FAssociations;  // not counted
};

class TLienInterfaces : public TObjetInterfacable, public virtual ILienInterfaces {
  KS_CLASSE_DECLAREE(TLienInterfaces, TObjetInterfacable)
  KS_INTERFACES(ILienInterfaces)
 public:
  // A self-freeing link, registered under AGuid.
  TLienInterfaces(TReferencementMutuelDInterfaces* ARegistre, const TGUID& AGuid);
  void AfterConstruction() override;

  Ptr<IInterface> GetInterfaceLien() override { return Ptr<IInterface>(FInterface); }
  void SetInterfaceLien(IInterface* AInterface) override { FInterface = AInterface; }
  Ptr<IInterface> GetInterfaceLiee(const TGUID& AGuid) override;
  void SetInterfaceLiee(const TGUID& AGuid, IInterface* AInterface) override;

 protected:
  // Unregisters the link, and frees the registry when it was the last.
  void Destroy() override;

 private:
  TReferencementMutuelDInterfaces* FRegistre;
  TGUID FGuid;
  IInterface* FInterface = nullptr;  // not counted
};

}  // namespace ks
