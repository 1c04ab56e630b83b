#include "model/services/ServiceKS.h"

#include <gtest/gtest.h>

#include "core/invocation/ProxyServiceInvocable.h"
#include "model/base/BaseXiKS.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace service_ks_test {
using test::TBaseKSTest;
using test::TGestionUtilisateurConnecteTest;

// A holder that also gives the connected user's profile.
class TGestionAvecProfilEssai : public TGestionUtilisateurConnecteTest, public virtual IDroitsProfilUtilisateurConnecte {
  KS_CLASSE(TGestionAvecProfilEssai, TGestionUtilisateurConnecteTest)
  KS_INTERFACES(IDroitsProfilUtilisateurConnecte)
 public:
  TypeEnsembleDroits Droits;
  TypeEnsembleDroits DroitsUtilisateurConnecte() override { return Droits; }
};

// A product service that declares nothing.
class TServiceKSEssai : public TServiceKS {
  KS_CLASSE(TServiceKSEssai, TServiceKS)
 public:
  using TServiceKS::TServiceKS;

 protected:
  void DeclarerProxies() override {}
};

TEST(ServiceKS, LeServiceTravailleSurLaBaseDuPlanning) {
  TBaseKSTest base;
  TListeProxiesServicesInvocables liste;
  Ptr<TServiceKSEssai> service = Nouveau<TServiceKSEssai>(&liste, nullptr, base.Base.get());
  EXPECT_EQ(service->BaseXiKS(), base.Base.get());
  EXPECT_EQ(service->BaseXi(), static_cast<TBaseXi*>(base.Base.get()));
  EXPECT_EQ(service->ListeProxies(), &liste);
  // The base's holder answers for the connected user: the administrator holds every right.
  EXPECT_FALSE(service->DroitAccorde(12)) << "nobody connected";
  base.Gestion->UtilisateurConnecte = 3;
  EXPECT_FALSE(service->DroitAccorde(12)) << "a holder without profiles gives no right";
  base.Gestion->Administrateur = true;
  EXPECT_TRUE(service->DroitAccorde(12));
}

TEST(ServiceKS, UnUtilisateurDetientLesDroitsDeSonProfil) {
  Ptr<TGestionAvecProfilEssai> gestion = Nouveau<TGestionAvecProfilEssai>();
  gestion->Droits.Ajouter(30);
  Ptr<IDroitsService> droits = Nouveau<TDroitsServiceKS>(gestion.get());
  EXPECT_FALSE(droits->DroitAccorde(30)) << "nobody connected";
  gestion->UtilisateurConnecte = 5;
  EXPECT_TRUE(droits->DroitAccorde(30));
  EXPECT_FALSE(droits->DroitAccorde(31));
  EXPECT_FALSE(Ptr<IDroitsService>(Nouveau<TDroitsServiceKS>(nullptr))->DroitAccorde(30));
}

}  // namespace service_ks_test
}  // namespace ks
