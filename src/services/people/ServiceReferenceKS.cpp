#include "services/people/ServiceReferenceKS.h"

#include <QString>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Pays.h"

namespace ks {

TServiceReferenceKS::TServiceReferenceKS(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS, TXiClientServeur_* ATable, const TGUID& AInterface,
                                         std::span<const TypeLiaisonParametre> ALiaisons, uint32_t ATypesDeClient)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS),
      FTable(ATable),
      FInterface(AInterface),
      FLiaisons(ALiaisons),
      FTypesDeClient(ATypesDeClient) {}

TXiClientServeur_* TServiceReferenceKS::TableDe(TypeTableLiaison ATable) const {
  return ATable == TypeTableLiaison::Pays ? static_cast<TXiClientServeur_*>(BaseXiKS()->XiPays()) : FTable;
}

void TServiceReferenceKS::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(FInterface)->Declaration);
  for (const TypeLiaisonParametre& l : FLiaisons) {
    const QString methode = QString::fromLatin1(l.Methode), parametre = QString::fromLatin1(l.Parametre);
    if (l.Article)
      SetSerialisateurArticle(description.get(), methode, parametre, TableDe(l.Table));
    else
      SetSerialisateurNumeroArticle(description.get(), methode, parametre, TableDe(l.Table));
  }
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, FTypesDeClient);
  RecenserProxy(proxy.get());
}

void TServiceReferenceKS::ExigerUnDe(std::initializer_list<Droit> ADroits) {
  for (const Droit d : ADroits)
    if (Possede(d)) return;
  LeverDroitsInsuffisants();
}

}  // namespace ks
