/*
 * Checks that two objects reach each other through their links without keeping each other alive,
 * and that a link nobody holds does not last. A TCote holds a counted link, while the link holds
 * the TCote uncounted. The tests never delete the registry themselves: dropping the last link does
 * it.
 */
#include "core/system/ReferencementMutuel.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

constexpr TGUID GuidCommande = TGUID::Lire("{3C9E1A7B-5D2F-4E8A-B16C-7D0F2E9A4B83}");
constexpr TGUID GuidAlias = TGUID::Lire("{4DAF2B8C-6E3A-4F9B-A27D-8E1A3FAB5C94}");
constexpr TGUID GuidPersonne = TGUID::Lire("{5EB03C9D-7F4B-4A0C-B38E-9F2B4ABC6DA5}");

// One side of the pair: it keeps its own link and reaches the other through it.
class TCote : public TObjetInterfacable {
  KS_CLASSE(TCote, TObjetInterfacable)
 public:
  TCote(Ptr<ILienInterfaces> ALien, int* ADetruits)
      : TObjetInterfacable(true), FLien(std::move(ALien)), FDetruits(ADetruits) {}
  Ptr<ILienInterfaces> FLien;

 protected:
  void Destroy() override {
    ++*FDetruits;
    // The link does not count this object, so its pointer is cleared first: another holder of the
    // link could otherwise reach an object already gone.
    FLien->SetInterfaceLien(nullptr);
    FLien = nullptr;
    TObjetInterfacable::Destroy();
  }

 private:
  int* FDetruits;
};

TEST(ReferencementMutuel, DeuxObjetsSeJoignentSansSeGarderEnVie) {
  auto* registre = new TReferencementMutuelDInterfaces;
  int detruits = 0;
  Ptr<TCote> commande = Nouveau<TCote>(registre->GetLienInterfaces(GuidCommande), &detruits);
  Ptr<TCote> alias = Nouveau<TCote>(registre->GetLienInterfaces(GuidAlias), &detruits);
  commande->FLien->SetInterfaceLien(commande->AsIInterface());
  alias->FLien->SetInterfaceLien(alias->AsIInterface());

  EXPECT_EQ(registre->GetLienInterfaces(GuidCommande), commande->FLien) << "one link per GUID while held";
  EXPECT_EQ(commande->FLien->GetInterfaceLiee(GuidAlias).get(), alias->AsIInterface());
  EXPECT_EQ(alias->FLien->GetInterfaceLiee(GuidCommande).get(), commande->AsIInterface());
  // The references returned by the two calls above ended with their statements, so the variable
  // alias is the only one counted.
  EXPECT_EQ(alias->RefCount(), 1) << "the links do not count the objects";
  EXPECT_EQ(registre->NombreLiens(), 2);

  commande = nullptr;
  EXPECT_EQ(detruits, 1);
  // The link of commande went with it, so this call makes a fresh, unset link and gets nil.
  EXPECT_FALSE(alias->FLien->GetInterfaceLiee(GuidCommande)) << "the other side is gone";
  alias = nullptr;
  EXPECT_EQ(detruits, 2);
  // Both links released: the registry freed itself (the asan preset checks it).
}

TEST(ReferencementMutuel, UnLienQuePersonneNeTientNeDurePas) {
  auto* registre = new TReferencementMutuelDInterfaces;
  Ptr<ILienInterfaces> tenu = registre->GetLienInterfaces(GuidCommande);
  int bidon = 0;
  Ptr<IInterface> ref = Nouveau<TCote>(Ptr<ILienInterfaces>(tenu), &bidon);

  tenu->SetInterfaceLiee(GuidPersonne, ref.get());
  EXPECT_EQ(registre->NombreLiens(), 1) << "the link made for the call went at its end";
  EXPECT_FALSE(tenu->GetInterfaceLiee(GuidPersonne)) << "its value went with it";
  // The TCote still holds the same link, so the registry lives until ref is released on the next
  // line.
  tenu = nullptr;
  ref = nullptr;
}

}  // namespace
}  // namespace ks
