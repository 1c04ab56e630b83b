#include "core/invocation/ServiceInvocable.h"

#include "core/invocation/ProxyServiceInvocable.h"

namespace ks {

void TServiceInvocable::RecenserProxy(IProxyServiceInvocable* AProxy) {
  AProxy->SetImplementation(AsIInterface());
  FListeProxies->AjouterProxy(AProxy);
  FRecenses.push_back(AProxy->GetGuidService());
}

namespace {

// Takes the proxies of a service whose declaration failed out of its list again.
class TRetraitProxiesService {
 public:
  TRetraitProxiesService(TListeProxiesServicesInvocables* AListe, IInterface* AService, std::vector<TGUID>& ARecenses)
      : FListe(AListe), FService(AService), FRecenses(ARecenses) {}
  TRetraitProxiesService(const TRetraitProxiesService&) = delete;
  TRetraitProxiesService& operator=(const TRetraitProxiesService&) = delete;
  ~TRetraitProxiesService() {
    if (!FActif) return;
    for (const TGUID& guid : FRecenses)
      if (FListe->ProxyRecense(guid) && FListe->GetProxy(guid)->GetImplementation().get() == FService)
        FListe->SetProxy(guid, nullptr);
    FRecenses.clear();
  }
  void Abandonner() {
    FActif = false;
    FRecenses.clear();
  }

 private:
  TListeProxiesServicesInvocables* FListe;
  IInterface* FService;
  std::vector<TGUID>& FRecenses;
  bool FActif = true;
};

}  // namespace

void TServiceInvocable::AfterConstruction() {
  // The proxies are declared before the object counts as constructed: should
  // the declaration fail, taking them out again drops the references they
  // took without freeing the object under its maker.
  TRetraitProxiesService retrait(FListeProxies, AsIInterface(), FRecenses);
  DeclarerProxies();
  retrait.Abandonner();
  TObjetInterfacable::AfterConstruction();
}

KS_CLASSE_DEFINIE(TServiceInvocable)

}  // namespace ks
