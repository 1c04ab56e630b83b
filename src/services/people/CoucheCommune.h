// What the services of the letters, SMS, mail templates, signatures and
// letterheads share: the common layer's interface registered on a local-only
// proxy, and a deleted person forgotten by the sent rows that name it.
//
// Threads: the main thread, as the services.
#pragma once

#include <cstdint>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/invocation/ServiceInvocable.h"
#include "database/services/ServiceBase.h"

namespace ks {

// Registers, beside the product's proxies, the common layer's interface ICP
// on a local-only proxy: the server's own code reaches it, no client is
// handed it (a client reaches the same operations through the product's
// interface). Nothing when there is no list or ICP is there already.
template <class ICP>
void RecenserCoucheCommune(TServiceInvocable& AService, TListeProxiesServicesInvocables* AListe) {
  if (!AListe || AListe->ProxyRecense(ICP::IID)) return;
  Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(ICP::IID);
  proxy->SetImplementation(AService.AsIInterface());
  AListe->AjouterProxy(proxy.get());
}

// The rows of ATable (sent letters or SMS) whose recipient, resp. target, is
// the person ANumero of kind AGenre keep their row with no person, in one
// transaction of AService.
template <class TTable>
void OublierIndividuDesEnvois(TServiceBaseTransactionnel& AService, TTable& ATable, uint32_t ANumero, int32_t AGenre) {
  TTransactionService transaction(AService);
  for (const uint32_t n : ATable.IdentsParDestinataire(ANumero, AGenre)) {
    auto envoi = ATable.Lire(n);
    envoi.NumeroDestinataire = 0;
    ATable.ModifierArticle(n, envoi);
  }
  for (const uint32_t n : ATable.IdentsParCible(ANumero, AGenre)) {
    auto envoi = ATable.Lire(n);
    envoi.NumeroCible = 0;
    ATable.ModifierArticle(n, envoi);
  }
  transaction.Terminer(nullptr);
}

}  // namespace ks
