// The test controller: what the data server and its clients rely on from the
// controller program of the suite, as far as presence and connection go,
// made of a TCP server and a UDP server wired by hand (no server object).
//
// - Presence: its UDP server answers CM_DEMANDER_PRESENCE with
//   CM_SIGNALER_PRESENCE and its server descriptor, whose FPortTCP is its TCP
//   port (the one a client then connects to). Its limiter is the test's.
// - Connection: each TCP connection gets its idents at once
//   (CM_ENVOYER_IDENT_CONNEXION, 16 bytes: local ident 0, then the
//   connection's own ident three times, the last one kept for the login);
//   a client descriptor is answered with the server descriptor in the
//   matching layout (the TCP server does that) and recorded. A logged data
//   server's request of an ident for one of its clients makes a relayed
//   connection, whose idents are sent back to the data server and recorded.
// - A data server's announcement that one of its clients is gone
//   (CM_DECONNEXION in that client's name) removes the relayed connection.
// - Everything received is recorded: the order ids on each side, the client
//   descriptors heard over TCP and over UDP.
//
// The login runs on top of this (LoginControleurEssai.h, with the key
// characters of network/transport/CaracteresCleChiffrement.h); the users base
// comes later.
//
// Threads: main thread only; everything runs from the main loop.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "core/application/InformationApplication.h"
#include "network/acces/EnvoiHost.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/udp/CommunicationUdp.h"
#include "network/udp/LimitationDemandeDePresence.h"

namespace ks::test {

class TControleurEssai {
 public:
  // Both servers on free ports (the TCP one on 127.0.0.1), not yet active.
  TControleurEssai() : FTcp(*this), FUdp(*this, &FLimitation) {
    FTcp.SetAdresseLocal(QStringLiteral("127.0.0.1"));
    FTcp.SetPortLocal(QStringLiteral("0"));
    FUdp.SetPortLocal(QStringLiteral("0"));
    for (TCommunicationIp* communication : {static_cast<TCommunicationIp*>(&FTcp), static_cast<TCommunicationIp*>(&FUdp)}) {
      communication->SetGenreApplication(TypeGenreProcess::GP_Controleur);
      communication->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
      communication->SetNomApplication(QStringLiteral("Controleur"));
      communication->OnRemplirInfosHostServeur = [this](TCommunicationIp*, int32_t, TEnvoiHostServeur& AHost) {
        AHost.FPortTCP = FTcp.GetPortNum();
        AHost.FNomFichier = NomFichier;
        AHost.FIdentifiantBase = IdentifiantBase;
        AHost.FVersion = Version;
        AHost.FNomApplication = QStringLiteral("Controleur");
      };
    }
    FTcp.SurConnexion = [this](TCommunicationTcp*, int32_t AIdent, int32_t) {
      ++Connexions;
      FTcp.EnvoyerIdentConnexion(AIdent, 0, AIdent, AIdent, AIdent);
    };
    // A logged data server asks an ident for each of its clients: the relayed
    // connection's idents go back to it (the client's local ident first).
    FTcp.SetRelaisServeursDonnees(true);
    FTcp.SurCommunicationPrete = [this](int32_t ALocal, int32_t AIdent, int32_t, int32_t) {
      if (ALocal == 0) return;
      IdentsLocaux[AIdent] = ALocal;
      IdentsDonnes.push_back(AIdent);
      FTcp.EnvoyerIdentConnexion(AIdent, ALocal, AIdent, AIdent, AIdent);
    };
    // A data server tells the end of each client it carried (CM_DECONNEXION
    // in that client's name): its relayed connection goes.
    FTcp.OnDeconnexionApplicatif = [this](TCommunicationIp*, int32_t AIdent, TypeModeDeconnexionApplicatif, TDateTime) {
      int32_t numero = 0;
      TypeClientIP client;
      if (AIdent != 0 && FTcp.TrouverClientConnecteDIdent(AIdent, numero, client) &&
          client.IdentConnexion != client.IdentConnexionParent)
        FTcp.ClientNumeroDeconnecte(numero);
    };
    FTcp.OnReceptionHostClient = [this](TCommunicationIp*, int32_t AIdent, TEnvoiHostClient& AHost) {
      DescripteursTcp.push_back({AIdent, AHost.FHost, AHost.FGenreProcess, AHost.FOptions});
      return true;
    };
    FUdp.OnReceptionHostClient = [this](TCommunicationIp*, int32_t AIdent, TEnvoiHostClient& AHost) {
      DescripteursUdp.push_back({AIdent, AHost.FHost, AHost.FGenreProcess, AHost.FOptions});
      return true;
    };
  }
  TControleurEssai(const TControleurEssai&) = delete;
  TControleurEssai& operator=(const TControleurEssai&) = delete;

  // Activates both servers (their exceptions propagate).
  void Activer() {
    FTcp.Activer(true);
    FUdp.Activer(true);
  }
  void Desactiver() {
    FUdp.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
    FTcp.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
  }

  uint16_t PortTcp() const { return FTcp.GetPortNum(); }
  uint16_t PortUdp() const { return FUdp.GetPortNum(); }
  TCommunicationTcpServeur& Tcp() { return FTcp; }
  TCommunicationUdpServeur& Udp() { return FUdp; }
  TClassLimitationDemandeDePresence& Limitation() { return FLimitation; }

  struct TDescripteurRecu {
    int32_t Ident = 0;
    QString Host;
    TypeGenreProcess Genre = TypeGenreProcess::GP_Inconnu;
    TypeOptionsLancement Options;
  };

  // What the descriptors it sends say of it.
  QString NomFichier = QStringLiteral("Utilisateurs.kal");
  QString IdentifiantBase = QStringLiteral("{controleur-essai}");
  TypeVersion Version{4, 1, 2, 7};
  // What it received.
  std::vector<uint32_t> OrdresTcp;
  std::vector<uint32_t> OrdresUdp;
  std::vector<TDescripteurRecu> DescripteursTcp;
  std::vector<TDescripteurRecu> DescripteursUdp;
  int Connexions = 0;
  std::vector<int32_t> IdentsDonnes;  // the relayed connections, in the order they were made
  // The relayed connections: the ident each has on the data server that carries it.
  std::map<int32_t, int32_t> IdentsLocaux;

 private:
  class TTcpControleurEssai : public TCommunicationTcpServeur {
   public:
    explicit TTcpControleurEssai(TControleurEssai& AControleur)
        : TCommunicationTcpServeur(nullptr), FControleur(AControleur) {}

   protected:
    void SurOrdreRecu(const sockaddr_in&, const TypeInfosEchange&, uint32_t AOrdreId) override {
      FControleur.OrdresTcp.push_back(AOrdreId);
    }

   private:
    TControleurEssai& FControleur;
  };
  class TUdpControleurEssai : public TCommunicationUdpServeur {
   public:
    TUdpControleurEssai(TControleurEssai& AControleur, TClassLimitationDemandeDePresence* ALimitation)
        : TCommunicationUdpServeur(nullptr, ALimitation), FControleur(AControleur) {}

   protected:
    void SurOrdreRecu(const sockaddr_in&, const TypeInfosEchange&, uint32_t AOrdreId) override {
      FControleur.OrdresUdp.push_back(AOrdreId);
    }

   private:
    TControleurEssai& FControleur;
  };

  TClassLimitationDemandeDePresence FLimitation;
  TTcpControleurEssai FTcp;
  TUdpControleurEssai FUdp;
};

}  // namespace ks::test
