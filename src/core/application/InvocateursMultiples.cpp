#include "core/application/InvocateursMultiples.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Mathematique.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(InvocateursMultiples, ServiceNonRecense, "Service non recensé %s")

TListeProxiesServicesInvocables::TListeProxiesServicesInvocables()
    : FIdentifiantReseau(TQSFactoryGUID::CreateTGUID()) {}

void TListeProxiesServicesInvocables::Vider() { FServices.clear(); }

void TListeProxiesServicesInvocables::DeclarerService(const TGUID& AIID, IInterface* AService) {
  const auto it = std::find_if(FServices.begin(), FServices.end(), [&](const auto& e) { return e.first == AIID; });
  if (it != FServices.end()) FServices.erase(it);
  if (AService) FServices.emplace_back(AIID, Ptr<IInterface>(AService));
}

IInterface* TListeProxiesServicesInvocables::ServiceParInterface(const TGUID& AIID) const {
  for (const auto& [iid, service] : FServices)
    if (iid == AIID) return service.get();
  return nullptr;
}

void TListeProxiesServicesInvocables::InvoquerViaProxy(const TGUID& AGuidService, int32_t, TByteDynArray& AReponse,
                                                       const TByteDynArray&, const TByteDynArray&, IInterface*) {
  AReponse.clear();
  throw Exception(Format(InvocateursMultiples_RS_ServiceNonRecense(), AGuidService.ToString()));
}

void TInvocateurMultiple::Creer(const TInfoTypeEvenement& AInfoType, std::unique_ptr<TInvocateurMultiple>& AInvocateur) {
  AInvocateur = AInfoType.Fabrique ? AInfoType.Fabrique(AInfoType) : nullptr;
}

TGestionnaireInvocateursMultiples::~TGestionnaireInvocateursMultiples() = default;

void TGestionnaireInvocateursMultiples::GetInvocateurMultiple(const TInfoTypeEvenement& AInfoType,
                                                              TInvocateurMultiple*& AInvocateur) {
  auto it = FInvocateurs.find(&AInfoType);
  if (it == FInvocateurs.end()) {
    std::unique_ptr<TInvocateurMultiple> invocateur;
    TInvocateurMultiple::Creer(AInfoType, invocateur);
    if (!invocateur) {
      AInvocateur = nullptr;
      return;
    }
    it = FInvocateurs.emplace(&AInfoType, std::move(invocateur)).first;
  }
  AInvocateur = it->second.get();
}

TGestionnaireInvocateursMultiplesCS::TGestionnaireInvocateursMultiplesCS()
    : FListeProxies(std::make_unique<TListeProxiesServicesInvocables>()) {}

TGestionnaireInvocateursMultiplesCS::~TGestionnaireInvocateursMultiplesCS() = default;

void TGestionnaireInvocateursMultiplesCS::InvoquerViaProxy(const TGUID& AInterface, int32_t ANumeroMethode,
                                                           std::vector<uint8_t>& AResultat,
                                                           const std::vector<uint8_t>& AParametres) {
  AResultat.clear();
  const auto it = FRecepteursViaProxy.find(AInterface);
  if (it == FRecepteursViaProxy.end()) return;
  // A copy: the receiver may replace itself while it runs.
  const TRecepteurAppelViaProxy recepteur = it->second;
  recepteur(ANumeroMethode, AParametres, AResultat);
}

void TGestionnaireInvocateursMultiplesCS::SetRecepteurViaProxy(const TGUID& AInterface,
                                                               TRecepteurAppelViaProxy ARecepteur) {
  if (ARecepteur)
    FRecepteursViaProxy[AInterface] = ARecepteur;
  else
    FRecepteursViaProxy.erase(AInterface);
}

}  // namespace ks
