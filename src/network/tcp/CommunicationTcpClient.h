// The TCP client: one connection to a server of the suite.
//
// Activation opens the socket towards AdresseDistant:PortDistant (spaces
// removed from the address; a text that is no IPv4 address is a host name to
// resolve; a port that is no number is a service name) and connects
// asynchronously; a connect that fails ends as a disconnection (the client
// inactive, SurDeconnexion called). Connected, the client waits for its idents
// (CM_ENVOYER_IDENT_CONNEXION), then sends its host descriptor; a socket that
// connected to itself is closed without a word. While KeepAlive is on, a
// heartbeat leaves a minute after the last bytes sent.
//
// EnvoyerOrdreSynchrone sends an order and handles the program's messages
// until its acknowledgement (ValiderOrdreSynchrone), its time-out, its
// abandonment (a failed send, the deactivation) or the end of the
// application. Every event of the program may run inside that wait, this
// client's deactivation or destruction included: the wait then ends with
// false and touches nothing of the freed object.
//
// Threads: main thread only. Ownership: its owner frees it; it owns its
// socket, its two buffers and its timers.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>

#include "network/tcp/CommunicationTcp.h"

namespace ks {

class TCommunicationTcpClient : public TCommunicationTcp {
  KS_CLASSE_DECLAREE(TCommunicationTcpClient, TCommunicationTcp)
 public:
  using TSurAffectationIdentConnexion = std::function<void(int32_t aIdentLocal, int32_t aIdentConnexion)>;
  using TOnReceptionRequete = std::function<void(int32_t aIdentEmetteur, const TypeInfosEchange& aInfosEchange)>;
  using TOnMaJBaseVerrouillee = std::function<void(TCommunicationTcpClient* aSender)>;
  using TOnDeverrouillageMaJBase = std::function<void(bool AJouerCommandes)>;
  using TFabriqueSocket = std::function<std::unique_ptr<TSocketEvenements>()>;

  // Two empty buffers, idents 0, default flow; declares the client's orders.
  explicit TCommunicationTcpClient(TClassBlackListageClientServeur* aBlackList);
  ~TCommunicationTcpClient() override;

  // Asks the server for the ident of the process this client relays
  // (aIdentLocal names it) with its address.
  void DemanderIdentConnexion(int32_t aIdentLocal, const sockaddr_in& aAdresseLocale);
  // Sends the order aOrdreID (no parameters, or ATaille bytes of
  // AParametres) to aInfosEchange and waits for its acknowledgement, at
  // most aTempsMax ms (0: no limit). True when acknowledged.
  bool EnvoyerOrdreSynchrone(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID, uint32_t aTempsMax,
                             uint8_t aVersion = 1);
  bool EnvoyerOrdreSynchrone(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID, const void* AParametres,
                             uint32_t ATaille, uint32_t aTempsMax, uint8_t aVersion = 1);
  // End the wait with success / failure.
  void ValiderOrdreSynchrone();
  void AbandonnerOrdreSynchrone();
  bool OrdreSynchroneEnCours() const { return !FEtatSynchrone->Termine; }

  bool GetMaJBaseVerrouillee() const { return FVerrouillageMaJBase; }
  // The bytes waiting in the emission buffer for the socket to take them.
  int64_t OctetsEnAttenteEmission() const;
  bool EnMAJBase() const { return FEnMAJBase; }
  void VerrouillerMaJBase() override;
  // Runs OnDeverrouillageMaJBase with EnMAJBase set, then clears the lock,
  // also when the event raises.
  void DeverrouillerMaJBase(bool AJouerCommandes) override;

  bool Connecte() const { return FConnecte; }
  uint32_t IdentConnexionDirecte() const { return FIdentConnexionDirecte; }
  uint32_t IdentConnexionServeurDonnees() const { return FIdentConnexionServeurDonnees; }
  uint32_t IdentConnexionControleur() const { return FIdentConnexionControleur; }
  bool TraitementLongEnCoursServeur() const { return FTraitementLongEnCoursServeur; }
  bool TraitementLongAccepte() const { return FTraitementLongAccepte; }
  const TypeInfosFluxDonnees& InfosFluxDonnees() const { return FInfosFluxDonnees; }
  QString GetPortServeur() const override { return PortDistant(); }

  TypeInfosEchange AToutLeMondeConnecte() const override;
  TypeInfosEchange DuClient(int32_t aIdentClient) override;
  TypeInfosEchange DuClientOuATousLesClientsLogues(int32_t aIdentClient) override { return DuClient(aIdentClient); }
  TypeInfosEchange DuClientOuATousLesClientsLoguesAvecBasePublieeDemandee(int32_t aIdentClient) override {
    return DuClient(aIdentClient);
  }
  TypeInfosEchange DuClientOuATousLesClientsConnectes(int32_t aIdentClient) override { return DuClient(aIdentClient); }
  TypeInfosEchange DuClientOuAuClient(int32_t aIdentClient) override { return DuClient(aIdentClient); }
  TypeGenreProcess GetGenreProcess(int32_t) override { return TypeGenreProcess::GP_Serveur; }
  TypeInfosFluxDonnees GetInfosFlux(TSocketEvenements*) override { return FInfosFluxDonnees; }
  void SetInfosFlux(TSocketEvenements*, const TypeInfosFluxDonnees& aInfosFlux) override {
    FInfosFluxDonnees = aInfosFlux;
  }

  TSurAffectationIdentConnexion SurAffectationIdentConnexion;
  TOnReceptionRequete OnReceptionDebutRequete;
  TOnReceptionRequete OnReceptionFinRequete;
  TOnMaJBaseVerrouillee OnMaJBaseVerrouillee;
  TOnDeverrouillageMaJBase OnDeverrouillageMaJBase;
  // Makes the socket of each activation (the POSIX one by default; tests
  // give a scripted one).
  TFabriqueSocket FabriqueSocket;

 protected:
  bool ChangerTraitementLongConnexion(bool aEnCours, int32_t aIdentConnexion) override;
  bool ChangerTraitementLongServeur(bool aEnCours) override;
  bool InfosConnexion(TSocketEvenements* aSocket, int aDirection, int32_t& aIdentConnexion,
                      TypeFormatFluxDonnees& aFlux, TBufferDynamique*& aBuffer, QString& aHost) override;
  bool OrdreReseauAutorise(int32_t, const QString&, int32_t, int32_t) override { return true; }
  bool MachineAutorisee(const sockaddr_in&, const QString&, int32_t) override { return true; }
  TSocketEvenements* HandleSocket() override { return FSocket.get(); }
  void ConnexionSocket(TSocketEvenements* aSocket) override;
  void DeconnexionSocket(TSocketEvenements* aSocket) override;
  void SurEchecEnvoi() override { AbandonnerOrdreSynchrone(); }
  void FermerSocket(TSocketEvenements* aSocket, TypeModeDeconnexionApplicatif aMode) override;
  void SendHeartBeat() override;
  void CreerSocket() override;
  void LibererSocket() override;

  bool ActiverCommunication() override;
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) override;
  void EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) override;
  bool RecevoirHostDistant(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  bool RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  // A refused frame first deactivates the client, then is reported.
  void SignalerMauvaisFormat(const sockaddr_in& aAdresse, const QString& aMachine, const QString& aRaison) override;

 private:
  // The state of the synchronous order, shared with the waits so that they
  // outlive the object.
  struct TEtatOrdreSynchrone {
    bool Termine = true;
    bool OK = false;
  };

  bool RecevoirIdentConnexion(const TypeInfosEchange& aInfosEchange, const uint8_t* aParametre, uint32_t aTaille);
  bool RecevoirRequete(bool aDebut, const TypeInfosEchange& aInfosEchange, const uint8_t* aParametre,
                       uint32_t aTaille);
  // Handles messages until the order ends; false when the object went meanwhile.
  bool AttendreFinOrdreSynchrone(const std::shared_ptr<TEtatOrdreSynchrone>& AEtat,
                                 const std::shared_ptr<bool>& AVivant);

  bool FConnecte = false;
  TBufferDynamique* FBuffersCommunication[2] = {nullptr, nullptr};  // 0 emission, 1 reception
  uint32_t FIdentConnexionDirecte = 0;
  uint32_t FIdentConnexionServeurDonnees = 0;
  uint32_t FIdentConnexionControleur = 0;
  TypeInfosFluxDonnees FInfosFluxDonnees;
  bool FVerrouillageMaJBase = false;
  bool FEnMAJBase = false;
  bool FTraitementLongEnCoursServeur = false;
  bool FTraitementLongAccepte = false;
  std::shared_ptr<TEtatOrdreSynchrone> FEtatSynchrone = std::make_shared<TEtatOrdreSynchrone>();
  // Where the socket connects (network order, host order), for the
  // self-connection check.
  uint32_t FAdresseConnexion = 0;
  uint16_t FPortConnexion = 0;
};

}  // namespace ks
