// The data server as the client/server tests start it (tests only): on a
// free port of 127.0.0.1, its UDP side off, with its diffusion party 1 (the
// proxy-management service in its server-level list) recorded in the given
// interlocutors' manager. Not activated: each test adds what it serves
// first, then activates it.
#pragma once

#include <QString>
#include <memory>
#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/GestionProxies.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/Interlocuteur.h"

namespace ks::test {

inline Ptr<TQsServeurDonnees> ServeurDonneesLoopback(IGestionnaireInterlocuteurs* AGestionnaire,
                                                     Ptr<IInterlocuteur>& ADiffusion) {
  Ptr<TQsServeurDonnees> serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
  serveur->SetUdpVoulu(false);
  serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
  serveur->SetPortLocalTcp(QStringLiteral("0"));
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  Nouveau<TServiceGestionProxies>(liste.get(), nullptr);
  CreerInterlocuteurDiffusionTcp(1, static_cast<ICommuniquantReseau*>(serveur.get()), std::move(liste), ADiffusion,
                                 std::make_unique<TGestionnaireInvocateursMultiplesCS>());
  AGestionnaire->Recenser({1}, ADiffusion.get());
  return serveur;
}

}  // namespace ks::test
