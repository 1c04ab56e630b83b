// A scripted event socket: the test says what arrives and how much each send
// takes, and raises the events itself (Connecter only records where to).
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "network/plateforme/SocketsEvenements.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Trames.h"
#include "network/testing/TransportEssai.h"

namespace ks::test {

// Entrant, Acceptations, Sortant and NombreEnvois as TSocketScripte's.
class TSocketEvenementsScripte : public TSocketEvenements, public TOctetsScriptes {
 public:
  bool EcritureDemandee = false;
  uint32_t AdresseConnectee = 0;
  uint16_t PortConnecte = 0;
  uint16_t PortLocalScripte = 40000;
  bool RefuserConnexion = false;

  bool Connecter(uint32_t AAdresse, uint16_t APort) override {
    if (RefuserConnexion) return false;
    AdresseConnectee = AAdresse;
    PortConnecte = APort;
    FOuvert = true;
    return true;
  }
  bool Connecte() const override { return FConnecte; }
  bool Ouvert() const override { return FOuvert; }
  void DemanderEcriture(bool AValeur) override { EcritureDemandee = AValeur; }
  void Fermer(bool ASignaler = true) override {
    if (!FOuvert) return;
    FOuvert = false;
    const bool connecte = std::exchange(FConnecte, false);
    if (connecte && ASignaler && SurDeconnexion) SurDeconnexion();
  }
  uint32_t AdresseLocale() const override { return htonl(INADDR_LOOPBACK); }
  uint16_t PortLocal() const override { return PortLocalScripte; }
  sockaddr_in AdresseDistante() const override {
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_addr.s_addr = AdresseConnectee;
    adresse.sin_port = htons(PortConnecte);
    return adresse;
  }

  int64_t OctetsEnAttente() override { return Entrant.size(); }
  int64_t Recevoir(void* ADonnees, int64_t ATaille) override { return Prendre(ADonnees, ATaille); }
  int64_t Envoyer(const void* ADonnees, int64_t ATaille) override { return Accepter(ADonnees, ATaille); }

  // The events, as the platform would raise them.
  void Connexion() {
    FConnecte = true;
    if (SurConnexion) SurConnexion();
  }
  void Arrivee(const QByteArray& AOctets) {
    Entrant.append(AOctets);
    if (SurLecture) SurLecture();
  }
  void Ecriture() {
    if (EcritureDemandee && SurEcriture) SurEcriture();
  }
  void FermetureDistante() { Fermer(true); }

 private:
  bool FOuvert = false;
  bool FConnecte = false;
};

// One order read back from bytes a peer sent.
struct TOrdreLu {
  uint32_t OrdreID = 0;
  TypeInfosEchange InfosEchange;
  QByteArray Parametres;
};

// The orders of AOctets, a stream of zipped frames (heartbeats included,
// with id 0); stops at the first frame that is not whole.
inline std::vector<TOrdreLu> OrdresDesTrames(const QByteArray& AOctets) {
  std::vector<TOrdreLu> ordres;
  TBufferDynamique* buffer = TBufferDynamique::Create();
  buffer->Put(AOctets.constData(), AOctets.size());
  TDecodeurTrames decodeur;
  for (;;) {
    TypeTrameDecodee trame = decodeur.Decoder(*buffer, TypeFormatFluxDonnees{});
    if (trame.Issue != TypeIssueDecodage::ID_Message && trame.Issue != TypeIssueDecodage::ID_Battement) break;
    ordres.push_back({trame.OrdreID, trame.InfosEchange, trame.Parametres});
  }
  buffer->ReleaseRef();
  return ordres;
}

// The zipped frame of the order AOrdreID with AParametres, to AIdent.
inline QByteArray TrameOrdre(uint32_t AOrdreID, const QByteArray& AParametres, int32_t AIdent = 0) {
  TEncodeurTrames encodeur;
  std::vector<QByteArray> pieces;
  if (!AParametres.isEmpty()) pieces.push_back(AParametres);
  return encodeur.TrameMessage(1, AOrdreID, TypeInfosEchange{AIdent, TypeGenreEchange::GE_Unique}, pieces);
}

}  // namespace ks::test
