#pragma once

// The program's data-server listening on a free loopback port serving one
// proxy list, and a planning client connected to it whose connection counts
// as logged in with a status that may modify, the list's proxies fetched
// through its party: what a planning client has once logged in.
//
// Declared before the bases it serves (the interlocutors' manager is
// registered from its construction); its owner calls Arreter before those
// bases go, since the diffusion party holds their list.

#include <exception>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/GestionProxies.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "programme/ServeurDonneesTcp.h"

namespace ks::test {

class TEcoutePlanningEssai {
 public:
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  std::unique_ptr<TServeurDonneesTcp> Ecoute;
  Ptr<IInterlocuteur> Diffusion;
  Ptr<TQsClientEssai> Client;
  Ptr<IInterlocuteur> Partie;
  Ptr<TNetInvocateurService> Invocateur;
  TListeProxiesServicesInvocables Liste;  // the client's proxies

  TEcoutePlanningEssai() = default;
  TEcoutePlanningEssai(const TEcoutePlanningEssai&) = delete;
  TEcoutePlanningEssai& operator=(const TEcoutePlanningEssai&) = delete;
  ~TEcoutePlanningEssai() { Arreter(); }

  // Serves AProxies with the server base's context AContexteServeur, the
  // client reading with AContexteClient (its own copy of the base, or the
  // same); false when the listening, its diffusion party or the connection
  // fails.
  bool Demarrer(TListeProxiesServicesInvocables* AProxies, IInterface* AContexteServeur,
                IInterface* AContexteClient) {
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    reglages.NiveauSecurite = 1;  // one address, no login
    Ecoute = std::make_unique<TServeurDonneesTcp>(reglages);
    try {
      Ecoute->Demarrer();
    } catch (const std::exception&) {
      return false;
    }
    if (!Gestionnaire->Interlocuteur(1, Diffusion)) return false;
    FProxies = AProxies;
    Diffusion->AjouterListeProxies(AProxies);
    Diffusion->SetContexteSerialisation(AContexteServeur);
    Client = Nouveau<TQsClientEssai>();
    if (!Client->Connecter(Ecoute->Port())) return false;
    int32_t numero = 0;
    TypeClientIP ligne;
    if (!Ecoute->Serveur().TrouverClientConnecteDIdent(Client->Ident(), numero, ligne)) return false;
    ligne.Statut = TypeStatutConnexion::AutoriseModif;
    ligne.GenreClient = TypeGenreProcess::GP_Client;
    Ecoute->ObjetServeur().ModifierClientConnecte(numero, ligne, true);
    Partie = Client->PartieServeur();
    Partie->SetContexteSerialisation(AContexteClient);
    Invocateur = Nouveau<TNetInvocateurService>(Partie.get(), TypeDeClientPlanning, AProxies->IdentifiantReseau());
    RecupererProxiesDistants(&Liste, Invocateur.get(), nullptr);
    return true;
  }

  // The client's proxies, its connection, then the listening; twice does no harm.
  void Arreter() {
    Liste.Vider();
    Invocateur = nullptr;
    Partie = nullptr;
    if (Client) Client->Free();
    Client = nullptr;
    if (Diffusion && FProxies) {
      Diffusion->RetirerListeProxies(FProxies);
      Diffusion->SetContexteSerialisation(nullptr);
    }
    FProxies = nullptr;
    Diffusion = nullptr;
    if (Ecoute) Ecoute->Arreter();
    Ecoute.reset();
  }

 private:
  TListeProxiesServicesInvocables* FProxies = nullptr;
};

}  // namespace ks::test
