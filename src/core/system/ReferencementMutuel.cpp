/*
 * Keeps the map of links in step with their lives: a link enters it in AfterConstruction and
 * leaves it in Destroy. The map holds plain pointers, so they stay valid only through this
 * pairing. The registry must be made with new, as the last link deletes it.
 */
#include "core/system/ReferencementMutuel.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"

namespace ks {

Ptr<ILienInterfaces> TReferencementMutuelDInterfaces::GetLienInterfaces(const TGUID& AGuid) {
  auto it = FAssociations.find(AGuid);
  if (it != FAssociations.end()) return Ptr<ILienInterfaces>(it->second);
  return Nouveau<TLienInterfaces>(this, AGuid);
}

void TReferencementMutuelDInterfaces::SetLienInterfaces(const TGUID& AGuid, TLienInterfaces* ALien) {
  if (!ALien) {
    FAssociations.erase(AGuid);
    return;
  }
  if (!FAssociations.emplace(AGuid, ALien).second) throw EListError(Exception_RS_DoublonsNonAutorises());
}

TLienInterfaces::TLienInterfaces(TReferencementMutuelDInterfaces* ARegistre, const TGUID& AGuid)
    : TObjetInterfacable(true), FRegistre(ARegistre), FGuid(AGuid) {}

// Registered once whole: a refused registration leaves nothing behind.
void TLienInterfaces::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  FRegistre->SetLienInterfaces(FGuid, this);
}

// With no link under AGuid, one is made for this call alone: its interface is unset, so the result
// is nil, and it unregisters at the end of the statement.
Ptr<IInterface> TLienInterfaces::GetInterfaceLiee(const TGUID& AGuid) {
  return FRegistre->GetLienInterfaces(AGuid)->GetInterfaceLien();
}

void TLienInterfaces::SetInterfaceLiee(const TGUID& AGuid, IInterface* AInterface) {
  FRegistre->GetLienInterfaces(AGuid)->SetInterfaceLien(AInterface);
}

void TLienInterfaces::Destroy() {
  if (TReferencementMutuelDInterfaces* registre = std::exchange(FRegistre, nullptr)) {
    // Removed before the count is read, so zero means that no other link is left.
    registre->SetLienInterfaces(FGuid, nullptr);
    if (registre->NombreLiens() == 0) delete registre;
  }
  TObjetInterfacable::Destroy();
}

KS_CLASSE_DEFINIE(TReferencementMutuelDInterfaces)
KS_CLASSE_DEFINIE(TLienInterfaces)

}  // namespace ks
