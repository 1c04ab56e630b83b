// The test controller as the owner of the users base: it answers each
// users-base fetch (TCommandeRecupererBaseUtilisateurs) with the transfer
// stream of the part asked, written by the owner's users-base manager, and
// sends the change orders of the users base to a connection, as the
// controller broadcasts them (special authorisation 32 for the servers, 64
// for the rest; party 8, the controller link).
//
// What it received is recorded: the names of the orders and the special
// authorisations of the last one. An order of another class is recorded and
// left unanswered.
//
// Threads: main thread only; everything runs from the main loop.
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/system/Stream.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ControleurEssai.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks::test {

class TControleurBaseUtilisateursEssai {
 public:
  // Wires AControleur's TCP server (any order accepted before a login);
  // AProprietaire writes the users base handed out (not owned).
  TControleurBaseUtilisateursEssai(TControleurEssai& AControleur, IGestionNetBaseUtilisateurs* AProprietaire)
      : FControleur(AControleur), FProprietaire(AProprietaire) {
    TCommunicationTcpServeur& tcp = FControleur.Tcp();
    tcp.SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString&, int32_t, int32_t) { return true; };
    tcp.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange& AInfos,
                                     const TypeChaineCourte128& ANom, int32_t AAutorisations, int32_t,
                                     QByteArray& AOctets) { Servir(AInfos, QString(ANom), AAutorisations, AOctets); };
  }
  TControleurBaseUtilisateursEssai(const TControleurBaseUtilisateursEssai&) = delete;
  TControleurBaseUtilisateursEssai& operator=(const TControleurBaseUtilisateursEssai&) = delete;

  // Sends AOrdre (a change order of the users base) to the connection AIdent.
  void EnvoyerChangement(int32_t AIdent, TOrdreModificationBaseUtilisateurs* AOrdre) {
    const bool serveur = dynamic_cast<TOrdreModificationServeurDonnees*>(AOrdre) ||
                         dynamic_cast<TOrdreModificationServeurSecondaire*>(AOrdre);
    QByteArray octets = EcrireOrdreRequete(AOrdre);
    FControleur.Tcp().EnvoyerOrdreReseau(TCommunicationTcpServeur::AuClient(AIdent), AOrdre->ClassName(),
                                         serveur ? 32 : 64, int32_t(IdentifiantInterlocuteurControleurUTI), octets);
  }

  // Bytes the next answers carry in place of the owner's stream (empty: the owner's).
  QByteArray FluxImpose;
  QStringList Recues;
  int32_t AutorisationsRecues = -1;

  // Serves one order the controller received (another side of the test
  // controller, the login's, hands it what it does not run itself).
  void Servir(const TypeInfosEchange& AInfos, const QString& ANom, int32_t AAutorisations, const QByteArray& AOctets) {
    Recues << ANom;
    AutorisationsRecues = AAutorisations;
    if (ANom != TCommandeRecupererBaseUtilisateurs::Class().ClassName()) return;
    Detenu<TOrdreReseau> ordre = LireOrdreRequete(AOctets, nullptr);
    auto* commande = static_cast<TCommandeRecupererBaseUtilisateurs*>(ordre.get());
    commande->FFlux = std::make_unique<TMemoryStream>();
    if (!FluxImpose.isEmpty())
      commande->FFlux->Write(FluxImpose.constData(), int32_t(FluxImpose.size()));
    else
      FProprietaire->EcrireDansFlux(commande->FFlux.get(), commande->FPartie == PartieUTISansUtilisateurs);
    const QByteArray reponse = EcrireOrdreReponse(commande);
    FControleur.Tcp().RepondreOrdreReseau(TCommunicationTcpServeur::AuClient(AInfos.IdentConnexion), ANom,
                                          reponse.constData(), uint32_t(reponse.size()));
  }

 private:
  TControleurEssai& FControleur;
  IGestionNetBaseUtilisateurs* FProprietaire;
};

}  // namespace ks::test
