// The TCP side of the protocol: what the client and the server share over
// the communication base (network/communication/CommunicationIp.h).
//
// Sending: a frame is offered whole to the socket in one send when the
// connection's emission buffer is empty; what the socket does not take waits
// in that buffer and leaves on the socket's write events (asked for only
// while the buffer holds bytes). The sockets send without Nagle's delay
// (Sockets.h), so a frame leaves at once, never waiting for the peer's
// acknowledgement of the one before. The server may hold one connection's
// frames for a moment and send them together (RetenirEmissions). A connection
// whose buffer would hold more than TailleMaxEmissionEnAttente (200 MiB by
// default, a setting) is closed and the closing traced. Every send and write
// event restarts the keep-alive timer, so that the client's heartbeat comes
// a minute after the last bytes.
//
// Receiving (a read event): the connection's ident, flow and input buffer
// (InfosConnexion), the machine check (MachineAutorisee), then what the
// socket holds, at most TailleLectureParReveil bytes, is appended and at
// most MessagesParReveil whole frames decoded and dispatched; the rest is
// posted to the main loop, after the other connections' turn, and the
// socket is not read again before (a sender faster than the server is slowed
// by its own socket rather than queued here).
// The two network-order rows are declared here: an admitted order goes up
// through ExecuterOrdreReseau; a refused one is answered at once with an
// exception order when the sender expects an answer (the leading Boolean of
// its order bytes, the only byte read of them), else dropped. A network
// order that came in clear on an enciphered flow is refused so, never run.
//
// Ending a connection after an announcement (CM_DECONNEXION with a cause)
// never waits: when its emission buffer is empty the socket closes at once
// (the kernel delivers what it took); otherwise the connection is over for
// this object at once, and its socket alone stays, out of every table, until
// the bytes left are written or DelaiFermetureApresAnnonce has passed
// (FermerApresEmission), what the peer still sends read and dropped.
//
// Socket errors are kept (CodeErreur, ErreurEvenement) and handed to
// SurErreurSocket, which may clear the code; a code left set closes the
// socket. An Exception raised while reading closes the connection.
//
// Threads: main thread only; every event comes from the main loop. Any event
// or handler may deactivate or free the object: the read loop and the sends
// stop touching it then. Ownership: its owner frees it; it owns its socket
// and its timer.
#pragma once

#include <netinet/in.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>

#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"
#include "network/communication/CommunicationIp.h"
#include "network/plateforme/SocketsEvenements.h"
#include "network/tcp/TypesCommunicationTcp.h"

namespace ks {

class TMinuterie;

// Gives the allocator's free memory back to the system (after a large
// connection buffer went).
void RestituerMemoireLibre();

class TCommunicationTcp : public TCommunicationIp {
  KS_CLASSE_DECLAREE(TCommunicationTcp, TCommunicationIp)
 public:
  using TSurConnexionDeconnexion =
      std::function<void(TCommunicationTcp* aSender, int32_t aIdentConnexion, int32_t aIdentConnexionServeur)>;
  using TSurCommunicationPreteTcp = std::function<void(int32_t aIdentLocal, int32_t aIdentDirect,
                                                       int32_t aIdentServeurDonnees, int32_t aIdentControleur)>;
  using TOnChangementTraitementLongEnCours = std::function<void(TCommunicationTcp* aSender, bool aEnCours,
                                                                TypeGenreProcess aGenreProc, int32_t aIdentConnexion)>;
  using TSurErreurSocket = std::function<void(TCommunicationTcp* aSender, TSocketEvenements* aSocket,
                                              int32_t& aCodeErreur, TypeEvenementErreurSocket aEvenement)>;

  // Protocol TCP, no socket, keep-alive off; declares CM_ENVOYER_OrdreReseau
  // and CM_REPONDRE_OrdreReseau.
  explicit TCommunicationTcp(TClassBlackListageClientServeur* aBlackList);
  ~TCommunicationTcp() override;

  // Changes the long-processing state of the server (GP_Serveur) or of a
  // connection (GP_Client); when it changed, reports and broadcasts it.
  // Answers whether it changed.
  bool SetTraitementLongEnCours(bool aValeur, TypeGenreProcess aGenre, int32_t aIdentConnexion);
  // Sends ATaille bytes on aSocket in one send, queuing what it does not take.
  void EnvoyerDonnees(TSocketEvenements* aSocket, const uint8_t* aDonnees, int64_t aTaille);
  // Holds back the frames sent to connection AIdentConnexion (to the direct
  // connection that carries it) until LibererEmissionsRetenues, which sends
  // them in their order in one send: the end of a request's notice and the
  // answer that follows it leave as one segment, and the sender wakes once
  // for both. A hold already on is released first. Nothing is held on a
  // client's side (one socket, nothing fanned out).
  virtual void RetenirEmissions(int32_t AIdentConnexion) {}
  virtual void LibererEmissionsRetenues() {}
  // The answer to a refused order that expects one: an exception order
  // " Réponse forcée sur requete non autorisée" to aInfosEchange.
  void RepondreOrdreRefuse(const TypeInfosEchange& aInfosEchange);

  bool KeepAlive() const { return FKeepAlive; }
  void SetKeepAlive(bool AValeur);
  bool TraitementLongEnCours() const { return FTraitementLongEnCours; }
  // The most bytes a connection's emission buffer may hold.
  int64_t TailleMaxEmissionEnAttente() const { return FTailleMaxEmissionEnAttente; }
  void SetTailleMaxEmissionEnAttente(int64_t AValeur) { FTailleMaxEmissionEnAttente = AValeur; }
  // The longest a socket ended after an announcement waits for its last bytes (ms).
  uint32_t DelaiFermetureApresAnnonce() const { return FDelaiFermetureApresAnnonce; }
  void SetDelaiFermetureApresAnnonce(uint32_t AValeur) { FDelaiFermetureApresAnnonce = AValeur; }
  // The sockets still closing that way.
  std::size_t NombreFermeturesEnCours() const { return FFermetures.size(); }
  uint32_t CodeErreur() const { return FCodeErreur; }
  TypeEvenementErreurSocket ErreurEvenement() const { return FErreurEvenement; }
  const QString& IpServeur() const { return FIpServeur; }
  void SetIpServeur(const QString& AValeur) { FIpServeur = AValeur; }

  // The recipient builders.
  virtual TypeInfosEchange DuClient(int32_t aIdentClient) = 0;
  virtual TypeInfosEchange DuClientOuATousLesClientsLogues(int32_t aIdentClient) = 0;
  virtual TypeInfosEchange DuClientOuATousLesClientsLoguesAvecBasePublieeDemandee(int32_t aIdentClient) = 0;
  virtual TypeInfosEchange DuClientOuATousLesClientsConnectes(int32_t aIdentClient) = 0;
  virtual TypeInfosEchange DuClientOuAuClient(int32_t aIdentClient) = 0;
  virtual TypeGenreProcess GetGenreProcess(int32_t aIdentConnexion) = 0;
  // The flow of a socket's connection (the default flow when unknown).
  virtual TypeInfosFluxDonnees GetInfosFlux(TSocketEvenements* aSocket) { return {}; }
  virtual void SetInfosFlux(TSocketEvenements* aSocket, const TypeInfosFluxDonnees& aInfosFlux) {}
  // The base-update lock (nothing here).
  virtual void VerrouillerMaJBase() {}
  virtual void DeverrouillerMaJBase(bool AJouerCommandes) {}

  TSurConnexionDeconnexion SurConnexion;
  TSurConnexionDeconnexion SurDeconnexion;
  TSurCommunicationPreteTcp SurCommunicationPrete;
  TSurDeconnexionApplicatif OnDeconnexionApplicatif;
  TOnChangementTraitementLongEnCours OnChangementTraitementLongEnCours;
  TSurErreurSocket SurErreurSocket;

 protected:
  virtual bool ChangerTraitementLongConnexion(bool aEnCours, int32_t aIdentConnexion) = 0;
  virtual bool ChangerTraitementLongServeur(bool aEnCours) = 0;
  virtual void SignalerChangementTraitementLong(bool aEnCours, TypeGenreProcess aGenre, int32_t aIdentConnexion);
  virtual void DiffuserChangementTraitementLong(const TypeInfosEchange& aDestinataire, bool aEnCours,
                                                TypeGenreProcess aGenre) {}
  // The connection of aSocket for the direction 0 (emission) or 1
  // (reception): its ident, that side of its flow, its buffer and the peer's
  // machine name. False when the socket has no connection.
  virtual bool InfosConnexion(TSocketEvenements* aSocket, int aDirection, int32_t& aIdentConnexion,
                              TypeFormatFluxDonnees& aFlux, TBufferDynamique*& aBuffer, QString& aHost) {
    return false;
  }
  // The frame limit of a connection's reading (0: TailleMaxTrame).
  virtual int32_t TailleMaxTrameConnexion(int32_t aIdentConnexion) { return 0; }
  virtual bool OrdreReseauAutorise(int32_t aIdentConnexion, const QString& aNomOrdre, int32_t aAutorisations,
                                   int32_t aIdentInterlocuteur) {
    return false;
  }
  virtual bool MachineAutorisee(const sockaddr_in& aAdresse, const QString& aMachine, int32_t aIdentConnexion) {
    return false;
  }
  // A read of connection aIdentConnexion made reports (bad frames or
  // messages, which cost its address black-list points). Nothing here.
  virtual void SignalerConnexionFautive(const sockaddr_in& aAdresse, const QString& aMachine,
                                        int32_t aIdentConnexion) {}
  // A clear order on an enciphered flow: reported (CommunicationIp.h) and,
  // for a network order that waits for an answer, answered with the refusal
  // (RepondreOrdreRefuse), enciphered as the flow's emission side wants it.
  void RefuserOrdreEnClair(const sockaddr_in& aAdresse, const QString& aMachine,
                           const TypeTrameDecodee& aTrame) override;
  virtual TSocketEvenements* HandleSocket() = 0;
  virtual void ConnexionSocket(TSocketEvenements* aSocket) {}
  virtual void DeconnexionSocket(TSocketEvenements* aSocket) {}
  virtual void SurEchecEnvoi() {}
  virtual void SurExceptionSocket(TSocketEvenements* aSocket, const Exception& aException);
  virtual void FermerSocket(TSocketEvenements* aSocket, TypeModeDeconnexionApplicatif aMode) {}
  virtual void SendHeartBeat() {}
  virtual void CreerSocket() { FSocketValide = true; }
  // Closes and lets go of the socket (freed once its event, if any, is over).
  virtual void LibererSocket();

  bool ActiverCommunication() override;
  // The TCP part of a deactivation: the announcement, the heartbeat stopped,
  // the long-processing state cleared.
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) override;

  // The socket events, wired by CreerSocket.
  void LectureSocket(TSocketEvenements* aSocket);
  // One turn of a connection's reading: the socket's bytes (when ALire),
  // then at most MessagesParReveil messages; the rest is posted for later.
  void LireEtTraiter(TSocketEvenements* aSocket, bool ALire);
  void EcritureSocket(TSocketEvenements* aSocket);
  void ErreurSocket(TSocketEvenements* aSocket, int32_t& aCode, TypeEvenementErreurSocket aEvenement);
  // Wires aSocket's events to this object.
  void BrancherSocket(TSocketEvenements* aSocket);
  // Whether the black-list lets the address and machine in; when it does
  // not, AFinBlacklistage is the end of the black-listing (now plus its delay).
  bool AutoriseeParBlackList(const sockaddr_in& aAdresse, const QString& aMachine, TDateTime& AFinBlacklistage);
  // Starts (when keep-alive is on and the transport says so) or stops the heartbeat count.
  void ArmerBattement(bool AArmer);
  // Takes the socket of a connection that is over: closed at once when
  // ABuffer (its emission buffer, a reference taken here) is empty or the
  // socket takes what it holds, else once the rest is written or after
  // DelaiFermetureApresAnnonce; its handlers are this object's no more.
  void FermerApresEmission(std::unique_ptr<TSocketEvenements> ASocket, TBufferDynamique* ABuffer);

  std::unique_ptr<TSocketEvenements> FSocket;
  bool FSocketValide = false;
  bool FTraitementLongEnCours = false;
  uint32_t FCodeErreur = 0;
  TypeEvenementErreurSocket FErreurEvenement = TypeEvenementErreurSocket::eeGeneral;
  std::unique_ptr<TMinuterie> FTimerKeepAlive;
  bool FKeepAlive = false;
  int64_t FTailleMaxEmissionEnAttente = ks::TailleMaxEmissionEnAttente;
  // The sockets whose whole frames wait for a posted turn.
  std::unordered_set<const TSocketEvenements*> FSuitesLecture;

 private:
  struct TFermetureDifferee;
  // Writes what a closing socket still holds; closes it once empty.
  void PoursuivreFermeture(TSocketEvenements* ASocket);
  // Closes a closing socket and lets it go (freed once its event is over).
  void TerminerFermeture(TSocketEvenements* ASocket);

  bool RecevoirEnvoyerOrdreReseau(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange,
                                  const uint8_t* aParametre, uint32_t aTaille);
  bool RecevoirRepondreOrdreReseau(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange,
                                   const uint8_t* aParametre, uint32_t aTaille);

  QString FIpServeur;
  uint32_t FDelaiFermetureApresAnnonce = DelaiFermetureApresAnnonceMs;
  std::map<const TSocketEvenements*, std::unique_ptr<TFermetureDifferee>> FFermetures;
};

}  // namespace ks
