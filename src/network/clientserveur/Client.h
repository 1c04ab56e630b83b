// The client objects: TQsClient, the client side of the client/server
// objects (ClientServeur.h), and its two kinds: the data client
// TQsClientDonnees (a program working on a planning base) and the controller
// client TQsClientControleur (the data server's link to its controller).
//
// A client owns a UDP client (presence requests, network/udp/) and a TCP
// client (the data connection, network/tcp/CommunicationTcpClient.h). Every
// server descriptor it hears is compared with this program
// (CompatibiliteHostServeur): over UDP the present-server row records the
// verdict and, with automatic connection on (the default), the first server
// that is not refused is connected to at once over TCP and the presence
// requests stop; over TCP a server of another product or a version the
// program must be updated for (and that no update handler took care of)
// makes the client deactivate itself with MDA_VersionsIncompatibles.
//
// Orders and answers. Answers take the pending table's first entry
// (RecevoirReponseEnAttente). An order pushed to this client runs when its
// class is registered; one addressed to another ident, or to several
// connections, concerns the clients of the linked server (the controller
// client relays for the data server): it is passed to them when the linked
// server is active, dropped otherwise.
//
// The data client holds back every change order (ICommandeModification)
// that arrives while its base updates are locked, and at the unlock replays
// them in their arrival order (or drops them when asked not to replay).
//
// The controller client runs only what the controller pushes without
// waiting for an answer: a request (TRequeteReseau) is neither run nor
// answered. An answer addressed to another ident goes to that client of the
// data server, untouched, without touching this client's own pending table.
//
// Threads: the main thread only. Ownership: counted like its base; the
// linked server is not owned (both links are unset before either is freed).
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/InformationApplication.h"
#include "network/clientserveur/ClientServeur.h"
#include "network/transport/InfosEchange.h"

namespace ks {

class TClassBlackListageClientServeur;
class TCommunicationIp;
class TCommunicationTcpClient;
class TCommunicationTcpServeur;
class TCommunicationUdpClient;
class TEnvoiHostClient;
class TEnvoiHostServeur;
class TQsServeur;

// One received order held back while the base updates are locked, with what
// its receipt carried.
struct TBufferCommandeModification {
  const TObjetSerialisableClass* FRequestClass = nullptr;
  sockaddr_in FAdresseEmetteur{};
  TypeInfosEchange FInfosEchange;
  QString FNomOrdre;
  int32_t FAutorisationsSpeciales = 0;
  int32_t FIdentifiantInterlocuteur = 0;
  QByteArray FParametre;
};

class TQsClient : public TQsClientServeur {
  KS_CLASSE_DECLAREE(TQsClient, TQsClientServeur)
 public:
  using TSurReceptionHostServeur = std::function<bool(TQsClient* aSender, int32_t aIdentConnexion,
                                                      const sockaddr_in& aAdresse, const TEnvoiHostServeur& aHost)>;
  using TRemplirHostClient = std::function<void(TQsClient* aSender, int32_t aIdentConnexion, TEnvoiHostClient& aHost)>;

  // Installs a UDP client and a TCP client (ABlackList: the owner's, may be
  // nil), automatic connection on, the ports initialised.
  explicit TQsClient(TClassBlackListageClientServeur* ABlackList = nullptr);

  // A client's ports are its communications' remote ports; the first value
  // set that is not empty is kept for InitialiserPorts.
  QString GetPortLocalUdp() override;
  void SetPortLocalUdp(const QString& AValeur) override;
  QString GetPortLocalTcp() override;
  void SetPortLocalTcp(const QString& AValeur) override;
  void InitialiserPorts() override;

  TCommunicationTcpClient* ClientTcp() const;
  TCommunicationUdpClient* ClientUdp() const;
  QString GetAdresseServeur() const;
  void SetAdresseServeur(const QString& AValeur);
  bool EstConnecte() const;
  uint32_t GetIdentConnexionDirecte() const;
  uint32_t IdentConnexionServeurDonnees() const;
  // The version of the server connected to over TCP (its first four
  // numbers); empty while none is.
  const TypeVersion& VersionServeur() const { return FVersionServeur; }
  bool ConnexionAutomatique() const { return FConnexionAutomatique; }
  void SetConnexionAutomatique(bool AValeur) { FConnexionAutomatique = AValeur; }

  // Stops the presence requests silently and connects over TCP to AAdresse:APort.
  void ConnecterA(const QString& AAdresse, const QString& APort);
  // Asks the server for the ident of a process this program relays (the
  // data server, for each new client).
  void DemanderIdentConnexion(int32_t AIdentLocal, const sockaddr_in& AAdresseLocale);

  // A server descriptor heard (see the .cpp); the answer tells the
  // communication whether to go on decoding the frames of this read.
  virtual bool ReceptionHostServeur(TCommunicationIp* ACommunication, int32_t AIdentConnexion,
                                    const TEnvoiHostServeur& AHost, const sockaddr_in& AAdresse);
  // Fills this program's descriptor, after the owner's hook (OnRemplirInfosHostClient).
  virtual void RemplirInfosHostClient(TCommunicationIp* aSender, int32_t aIdentConnexion, TEnvoiHostClient& AHost);
  // The server began (ended) a request of AIdentEmetteur: the events, their
  // exceptions swallowed.
  virtual void AvantExecutionRequete(int32_t AIdentEmetteur);
  virtual void ApresExecutionRequete(int32_t AIdentEmetteur);
  // The far server gave the connection AIdentLocal of the linked server the
  // ident AIdentConnexion: it is ready when its socket is still there, gone
  // otherwise.
  virtual void SurAffectationIdentConnexion(int32_t AIdentLocal, int32_t AIdentConnexion);
  // The base updates were locked, are unlocked (AJouerCommandes: replay what was held).
  virtual void SurMaJBaseVerrouillee() {}
  virtual void SurDeverrouillageMaJBase(bool AJouerCommandes) {}

  std::function<void(TQsClient* aSender)> OnChangementServeursPresents;
  TRemplirHostClient OnRemplirInfosHostClient;
  TSurReceptionHostServeur OnReceptionHostServeur;
  // Whether a server heard by presence may be connected to automatically
  // (nil: any server that is not another product's).
  std::function<bool(const sockaddr_in& AAdresse, const TEnvoiHostServeur& AHost)> OnAccepterServeurPresent;
  std::function<Ptr<IFenetrePatience>(TQsClient* aSender)> OnCreerPatience;

 protected:
  void BrancherUdp() override;
  void BrancherTcp() override;
  void SurDesactivationTcp() override;
  bool SuivreOrdresEnAttente() override { return true; }
  bool AfficherPatience() override { return bool(OnCreerPatience); }
  Ptr<IFenetrePatience> CreerPatience() override;
  void ExecuterOrdreReseauTcp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override;
  void ReceptionReponseOrdreTcp(const TypeInfosEchange& AInfosEchange, const TypeChaineCourte128& ANomOrdre,
                                const uint8_t* AParametre, uint32_t ATaille) override;
  void ExecuterOrdreReseauUdp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override;
  void ReceptionReponseOrdreUdp(const TypeInfosEchange& AInfosEchange, const TypeChaineCourte128& ANomOrdre,
                                const uint8_t* AParametre, uint32_t ATaille) override;
  // The connection of the linked server whose ident on the far server is
  // AIdentConnexion; 0 for 0 or none.
  int32_t IdentConnexionServeur(int32_t AIdentConnexion) override;

  void SurChangementServeursPresents();
  void SurMauvaisFormatEchangeDonnees(const sockaddr_in& aAdresseIp, const QString& aIdentMachine,
                                      const QString& aRaison);
  // The linked server when it is one and its TCP side is active; nil otherwise.
  TQsServeur* ServeurLieActif() const;
  // The TCP server of the linked server when it is active; nil otherwise.
  TCommunicationTcpServeur* ServeurTcpLieActif() const;

  TypeVersion FVersionServeur;
  bool FConnexionAutomatique = true;
};

class TQsClientDonnees : public TQsClient {
  KS_CLASSE_DECLAREE(TQsClientDonnees, TQsClient)
 public:
  explicit TQsClientDonnees(TClassBlackListageClientServeur* ABlackList = nullptr);

  void SurAffectationIdentConnexion(int32_t AIdentLocal, int32_t AIdentConnexion) override {}
  void SurMaJBaseVerrouillee() override;
  void SurDeverrouillageMaJBase(bool AJouerCommandes) override;
  // The change orders held back (0 outside a lock).
  int32_t NombreCommandesDifferees() const { return FCommandesDifferees ? int32_t(FCommandesDifferees->size()) : 0; }

 protected:
  void Destroy() override;
  void SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                TypeModeDeconnexionApplicatif aCause, TDateTime aParam) override;
  bool IntercepterOrdreReseau(const TObjetSerialisableClass* AClasse, const QByteArray& AParametre,
                              int32_t AIdentifiantInterlocuteur, int32_t AAutorisations, const QString& ANomOrdre,
                              const TypeInfosEchange& AInfosEchange) override;

 private:
  // Nil outside a lock.
  std::unique_ptr<std::vector<TBufferCommandeModification>> FCommandesDifferees;
};

class TQsClientControleur : public TQsClient {
  KS_CLASSE_DECLAREE(TQsClientControleur, TQsClient)
 public:
  explicit TQsClientControleur(TClassBlackListageClientServeur* ABlackList = nullptr);

  // No request events on the controller link.
  void AvantExecutionRequete(int32_t) override {}
  void ApresExecutionRequete(int32_t) override {}
  void SurDeverrouillageMaJBase(bool) override {}

 protected:
  void SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                TypeModeDeconnexionApplicatif aCause, TDateTime aParam) override;
  void SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                             int32_t AIdent4) override;
  bool DeserialiserEtGererOrdreReseauTcp(const TObjetSerialisableClass* AClasse, bool AInterceptionPermise,
                                         const QByteArray& AParametre, int32_t AIdentifiantInterlocuteur,
                                         int32_t AAutorisations, const QString& ANomOrdre,
                                         const TypeInfosEchange& AInfosEchange) override;
  void ReceptionReponseOrdreTcp(const TypeInfosEchange& AInfosEchange, const TypeChaineCourte128& ANomOrdre,
                                const uint8_t* AParametre, uint32_t ATaille) override;
};

}  // namespace ks
