// The client/server objects' common base: TQsClientServeur owns one UDP and
// one TCP communication (installed by its descendants: the server object,
// Serveur.h, and the client objects), sends network orders through them,
// answers and runs the orders received, switches its communications on and
// off, and turns their events into events of its own (each single event
// first, then the multicast event of the same change, EvenementsClientServeur.h).
// The parties (network/orders/Interlocuteur.h) send through it as
// ICommuniquantReseau.
//
// Sending (the caller keeps the order):
//  - EnvoyerOrdreSynchrone writes the order in request mode (answer
//    expected) and handles the program's messages until its answer arrives
//    (AttendreConditionEnTraitantMessages: socket events and
//    everything else run inside the wait), the connection is lost or the
//    application terminates. At most one synchronous send is under way: a
//    second one, made from a message handled during the wait, is refused with
//    the conflict error naming both orders, and nothing is sent. A send over
//    an inactive side does not wait and raises the network error. The answer
//    is read back into the order; an answer of another class (as a rule an
//    exception order) is run here, which raises the remote exception.
//  - EnvoyerOrdreAsynchrone writes and sends without waiting.
// Orders that expect an answer wait in the pending table (first in, first
// out) when the object follows them (SuivreOrdresEnAttente: the clients);
// an answer takes the first entry (RecevoirReponseEnAttente). A synchronous
// send that ends without its answer takes its entry out; a disconnection
// empties the table and ends the wait.
//
// Receiving (DeserialiserEtGererOrdreReseauTcp): the order is read with the
// serialisation context of the party its identifier names, run, and answered
// when the sender waits for it; a failure is answered as an exception order
// (TOrdreDeclencherException), and only an exception that asks the server to
// stop (IArretServeurNecessaire) goes further.
//
// The users base's changes: from its creation to its end the object
// listens to the five change registries of the users base and fires
// TEvenementChangementBaseUtilisateurs (a server that owns the users base
// also sends them on, Serveur.h).
//
// Threads: the main thread only. Ownership: counted (TObjetInterfacable); it
// owns its communications, its timer, its formatter and its multicast
// manager; the linked object (Lien) is not owned.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "core/application/ContextesActivation.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ChainesCourtes.h"
#include "network/acces/EnvoiHost.h"
#include "network/plateforme/SocketsEvenements.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

class TCommunicationIp;
class TCommunicationTcp;
class TXiAffectationUtilisateur;
class TXiGroupeUtilisateurs;
class TXiServeurDonnees;
class TXiServeurSecondaire;
class TXiUtilisateur;
enum class TypeGenreModifBU : uint8_t;
class TMemoryStream;
class TMinuterie;
class TObjetSerialisableClass;
class TOrdreReseau;
struct IInterlocuteur;

enum class TypeModeEnvoiOrdre : uint8_t { MEO_Synchrone, MEO_Asynchrone };

// One order waiting for its answer; the order is its sender's.
struct TInfosOrdreEnAttente {
  TypeModeEnvoiOrdre Mode = TypeModeEnvoiOrdre::MEO_Synchrone;
  TOrdreReseau* Ordre = nullptr;
};

// The waiting window a long synchronous wait shows (made by CreerPatience).
struct IFenetrePatience : virtual IInterface {
  KS_INTERFACE(IFenetrePatience, "{5D0A83E6-B71C-4F29-9E4D-2C8F61A07B53}")
  virtual void Montrer() = 0;
  virtual void Cacher() = 0;

 protected:
  ~IFenetrePatience() = default;
};

// How long a synchronous wait runs before its waiting window shows (ms).
inline constexpr uint32_t DelaiPatienceMs = 1500;

class TQsClientServeur : public TObjetInterfacable, public virtual ICommuniquantReseau {
  KS_CLASSE_DECLAREE(TQsClientServeur, TObjetInterfacable)
  KS_INTERFACES(ICommuniquantReseau)
 public:
  using TSurTraitementOrdreReseauAutorise = std::function<bool(
      int32_t aIdentConnexion, const QString& ANomOrdre, int32_t AAutorisationsSpeciales, int32_t AIdentifiantInterlocuteur)>;
  using TVerifierCompatibiliteHost =
      std::function<TypeCompatibiliteApplications(const TEnvoiHostServeur& AHost, TypeModeDeconnexionApplicatif& ACause)>;
  using TSurConnexionDeconnexion =
      std::function<void(TQsClientServeur* aSender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur)>;
  using TSurDeconnexionApplicatif = std::function<void(TQsClientServeur* aSender, int32_t aIdentConnexion,
                                                       TypeModeDeconnexionApplicatif aCause, TDateTime aParam)>;
  using TSurErreurSocket = std::function<void(TQsClientServeur* aSender, TSocketEvenements* aSocket,
                                              int32_t& AErrorCode, TypeEvenementErreurSocket AErrorEvent)>;

  // No communication, an empty table, a disabled timer, GP_Client.
  TQsClientServeur();
  ~TQsClientServeur() override;

  // ICommuniquantReseau. AProtocole: ProtocoleUdp or ProtocoleTcp (any other
  // sends nothing).
  void EnvoyerOrdreSynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange, Ptr<IResultat>& AResultat,
                             int32_t AAutorisations, TOrdreReseau* AOrdre) override;
  void EnvoyerOrdreAsynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange, Ptr<IResultat>& AResultat,
                              int32_t AAutorisations, TOrdreReseau* AOrdre) override;
  TGestionnaireInvocateursMultiples* GestionnaireInvocateursMultiples() override { return FGestionnaire.get(); }
  bool UdpActif() override;
  bool TcpActif() override;

  // Answers AOrdre (answer mode) to AIdentDestinataire over AProtocole; an
  // answer that cannot be written is replaced by the exception order of its failure.
  void RepondreOrdre(uint8_t AProtocole, TOrdreReseau* AOrdre, int32_t AIdentDestinataire);
  // The order class of a name; nil when none is registered.
  static const TObjetSerialisableClass* ClasseOrdreParNom(const QString& ANomOrdre);
  // AvantExecutionOrdre, the order's execution, ApresExecutionOrdre (also
  // when it raised), then the answer when ARepondre. AExecute: the execution
  // ended without raising. What the execution raises goes on.
  void ExecuterOrdre(TOrdreReseau* AOrdre, bool ARepondre, bool& AExecute, uint8_t AProtocole);

  // Activation of the communications (see the .cpp); Desactiver with the
  // context's motive.
  virtual void Activer(TypeContexteActivation& AContexte, bool AForcer);
  virtual void Desactiver(TypeContexteDesactivation& AContexte, bool AForcer);
  // Every port "0" (each descendant keeps its own ports).
  virtual void InitialiserPorts();

  // The ports: a server's local ones, a client's remote ones.
  virtual QString GetPortLocalUdp() = 0;
  virtual void SetPortLocalUdp(const QString& AValeur) = 0;
  virtual QString GetPortLocalTcp() = 0;
  virtual void SetPortLocalTcp(const QString& AValeur) = 0;

  // Kept here and given to both communications.
  TypeGenreProcess GenreApplication() const { return FGenreApplication; }
  void SetGenreApplication(TypeGenreProcess AValeur);
  TypeProduitQuarnSolvane GenreProduit() const { return FGenreProduit; }
  void SetGenreProduit(TypeProduitQuarnSolvane AValeur);
  const QString& NomApplication() const { return FNomApplication; }
  void SetNomApplication(const QString& AValeur);
  uint16_t ProduitsCompatibles() const { return FProduitsCompatibles; }
  void SetProduitsCompatibles(uint16_t AValeur);
  bool KeepAlive() const;
  void SetKeepAlive(bool AValeur);
  uint32_t IdentServeurDonnees() const { return FIdentServeurDonnees; }
  void SetIdentServeurDonnees(uint32_t AValeur) { FIdentServeurDonnees = AValeur; }
  // 0: data objects (data server, data client); 1: the controller client.
  uint8_t Genre() const { return FGenre; }
  // The linked object (the data server and the controller client point to
  // each other); nil when the object works alone.
  TQsClientServeur* Lien() const { return FLien; }
  void SetLien(TQsClientServeur* ALien) { FLien = ALien; }
  TCommunicationUdp* CommunicationUdp() const { return FCommunicationUdp.get(); }
  TCommunicationTcp* CommunicationTcp() const { return FCommunicationTcp.get(); }
  // CM_DECONNEXION with AMode to AInfosEchange on the TCP side.
  void SignalerArretImminent(const TypeInfosEchange& AInfosEchange, TypeModeDeconnexionApplicatif AMode);
  // Orders waiting for an answer (the pending table's size).
  int32_t NombreOrdresEnAttente() const { return int32_t(FOrdresEnAttente.size()); }
  bool EnvoiSynchroneEnCours() const { return FEnvoiSynchroneEnCours; }

  // How a server's descriptor compares with this program (OnVerifierCompatibiliteHost
  // decides when set): another product: MDA_ProduitsIncompatibles and
  // CA_ApplicationsIncompatibles; the same version: CA_MiseAJourInutile;
  // the same first three numbers: CA_MiseAJourPossible; otherwise
  // MDA_VersionsIncompatibles and CA_MiseAJourObligatoire.
  TypeCompatibiliteApplications CompatibiliteHostServeur(const TEnvoiHostServeur& AHost,
                                                         TypeModeDeconnexionApplicatif& ACause);
  // TEvenementMettreAJour: whether a handler updated the program (false
  // when one raised).
  bool DemanderMiseAJour(const TEnvoiHostServeur& AHost, TypeCompatibiliteApplications ACompatibilite);
  void SignalerVersionIncompatible(const TEnvoiHostServeur& AHost, TypeModeDeconnexionApplicatif ACause);

  // The single events, nil at creation.
  TSurTraitementOrdreReseauAutorise OnTraitementOrdreReseauAutorise;
  TVerifierCompatibiliteHost OnVerifierCompatibiliteHost;
  std::function<void(TQsClientServeur* aSender)> OnActivationUdp;
  std::function<void(TQsClientServeur* aSender)> OnDesactivationUdp;
  std::function<void(TQsClientServeur* aSender)> OnActivationTcp;
  std::function<void(TQsClientServeur* aSender)> OnDesactivationTcp;
  TSurConnexionDeconnexion OnConnexion;
  TSurConnexionDeconnexion OnDeconnexion;
  std::function<void(int32_t AIdentDirect)> OnCommunicationPrete;
  TSurDeconnexionApplicatif OnDeconnexionApplicatif;
  TSurErreurSocket OnErreurSocket;
  // A users, groups or assignments row changed (before TEvenementChangementBaseUtilisateurs).
  std::function<void(TypeGenreModifBU AGenre, uint32_t AIdent)> OnChangementUtilisateurs;
  std::function<void(TypeGenreModifBU AGenre, uint32_t AIdent)> OnChangementGroupesUtilisateurs;
  std::function<void(TypeGenreModifBU AGenre, uint32_t AIdent)> OnChangementAffectationsUtilisateurs;

 protected:
  // Stops both communications (motive MDA_Aucun, not forced), then frees
  // what the object owns.
  void Destroy() override;

  // Installs a communication (replacing none) and wires it (BrancherUdp / BrancherTcp).
  void InstallerCommunicationUdp(std::unique_ptr<TCommunicationUdp> ACommunication);
  void InstallerCommunicationTcp(std::unique_ptr<TCommunicationTcp> ACommunication);
  virtual void BrancherUdp();
  virtual void BrancherTcp();

  // The events of the communications.
  virtual void SurActivationUdp();
  virtual void SurDesactivationUdp();
  virtual void SurActivationTcp();
  // Ends a synchronous wait, then the events.
  virtual void SurDesactivationTcp();
  virtual void SurConnexion(TCommunicationTcp* aSender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur);
  // Unlocks the base updates, empties the pending table and ends a
  // synchronous wait, then the events.
  virtual void SurDeconnexion(TCommunicationTcp* aSender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur);
  virtual void SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                        TypeModeDeconnexionApplicatif aCause, TDateTime aParam);
  virtual void SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                                     int32_t AIdent4);
  // A peer of this object's TCP side went: when the linked object is active,
  // it tells the same peer on its side that the connection stops (silently).
  virtual void SurSuppressionInfosDistant(int32_t AIdentConnexion, int32_t AIdentConnexionServeur);
  virtual void SurErreurSocket(TCommunicationTcp* ACommunication, TSocketEvenements* aSocket, int32_t& AErrorCode,
                               TypeEvenementErreurSocket AErrorEvent);

  // The users base's change registries: the object listens to the five
  // from its creation to its Destroy. Each fires
  // TEvenementChangementBaseUtilisateurs with its table (the users, groups
  // and assignments ones after their single event).
  virtual void SurChangementServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees* ATable);
  virtual void SurChangementServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurSecondaire* ATable);
  virtual void SurChangementUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable);
  virtual void SurChangementGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable);
  virtual void SurChangementAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                     TXiAffectationUtilisateur* ATable);

  // Whether sent orders enter the pending table (false here).
  virtual bool SuivreOrdresEnAttente() { return false; }
  // Whether a synchronous wait may show a waiting window, and the window.
  virtual bool AfficherPatience() { return false; }
  virtual Ptr<IFenetrePatience> CreerPatience() { return nullptr; }
  // The connection ident and host name of a socket (0 and empty here).
  virtual void InfosConnexionDeSocket(TSocketEvenements* aSocket, int32_t& AIdent, QString& APoste);
  // Around the execution of each order received; empty here.
  virtual void AvantExecutionOrdre(TOrdreReseau* AOrdre) {}
  virtual void ApresExecutionOrdre(TOrdreReseau* AOrdre) {}
  // A descendant may keep a received order aside instead of running it.
  virtual bool IntercepterOrdreReseau(const TObjetSerialisableClass* AClasse, const QByteArray& AParametre,
                                      int32_t AIdentifiantInterlocuteur, int32_t AAutorisations,
                                      const QString& ANomOrdre, const TypeInfosEchange& AInfosEchange) {
    return false;
  }
  // After an order is read and before it runs: a descendant refuses it by
  // answering false (it is then neither run nor answered here).
  virtual bool AdmettreOrdre(TOrdreReseau* AOrdre, IInterlocuteur* AInterlocuteur, int32_t AIdentifiantInterlocuteur,
                             const QString& ANomOrdre, const TypeInfosEchange& AInfosEchange) {
    return true;
  }
  // Reads, runs and answers an order received over TCP (UDP); true when
  // handled here (see the .cpp).
  virtual bool DeserialiserEtGererOrdreReseauTcp(const TObjetSerialisableClass* AClasse, bool AInterceptionPermise,
                                                 const QByteArray& AParametre, int32_t AIdentifiantInterlocuteur,
                                                 int32_t AAutorisations, const QString& ANomOrdre,
                                                 const TypeInfosEchange& AInfosEchange);
  virtual bool DeserialiserEtGererOrdreReseauUdp(const TObjetSerialisableClass* AClasse, const QByteArray& AParametre,
                                                 int32_t AIdentifiantInterlocuteur, int32_t AAutorisations,
                                                 const QString& ANomOrdre, const TypeInfosEchange& AInfosEchange);
  // Reads the order of AParametre with AInterlocuteur's context, admits it
  // (AdmettreOrdre), runs and answers it over AProtocole; a failure is
  // answered as an exception order when the sender waits for an answer, and
  // only one that asks the server to stop goes further.
  void LireExecuterRepondre(IInterlocuteur* AInterlocuteur, const QByteArray& AParametre,
                            int32_t AIdentifiantInterlocuteur, const QString& ANomOrdre,
                            const TypeInfosEchange& AInfosEchange, uint8_t AProtocole);
  // Where the communications hand orders and answers up.
  virtual void ExecuterOrdreReseauTcp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                                      const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                                      int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) = 0;
  virtual void ReceptionReponseOrdreTcp(const TypeInfosEchange& AInfosEchange, const TypeChaineCourte128& ANomOrdre,
                                        const uint8_t* AParametre, uint32_t ATaille) = 0;
  virtual void ExecuterOrdreReseauUdp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                                      const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                                      int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) = 0;
  virtual void ReceptionReponseOrdreUdp(const TypeInfosEchange& AInfosEchange, const TypeChaineCourte128& ANomOrdre,
                                        const uint8_t* AParametre, uint32_t ATaille) = 0;
  // The connection ident a relayed peer has on the server behind (0 here).
  virtual int32_t IdentConnexionServeur(int32_t AIdentConnexion) { return 0; }
  // Around a synchronous send; empty here.
  virtual void AvantEnvoiSynchrone() {}
  virtual void ApresEnvoiSynchrone() {}

  // The receipt of an answer by an object that follows its orders: the
  // first pending entry is taken out; a synchronous one gets the bytes and
  // its wait ends; an asynchronous one has its answer read (answer mode)
  // and run (TraiterReponse: an exception order raises here). An answer
  // with nothing pending is dropped.
  void RecevoirReponseEnAttente(const uint8_t* AParametre, uint32_t ATaille);

  uint8_t FGenre = 0;
  TypeGenreProcess FGenreApplication = TypeGenreProcess::GP_Client;
  TypeProduitQuarnSolvane FGenreProduit = TypeProduitQuarnSolvane::PQS_NONASSIGNE;
  QString FNomApplication;
  uint16_t FProduitsCompatibles = 0;
  uint32_t FIdentServeurDonnees = 0;
  QString FPortUdpInitial;
  QString FPortTcpInitial;
  // False once Destroy ran: a wait that runs events keeps a copy.
  std::shared_ptr<bool> FVivant = std::make_shared<bool>(true);

 private:
  // Writes AOrdre in request mode with the answer flag AReponseAttendue and
  // hands it to the protocol's communication; true when that one is active.
  bool Transmettre(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange, int32_t AAutorisations,
                   TOrdreReseau* AOrdre, bool AReponseAttendue);
  // Subscribes (true) or unsubscribes the five handlers above.
  void AbonnerChangementsBaseUtilisateurs(bool AAbonner);
  // The routines the registries call (they call the handlers above).
  void SurRegistreServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees* ATable) {
    SurChangementServeursDonnees(AGenre, AIdent, ATable);
  }
  void SurRegistreServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurSecondaire* ATable) {
    SurChangementServeursSecondaires(AGenre, AIdent, ATable);
  }
  void SurRegistreUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable) {
    SurChangementUtilisateurs(AGenre, AIdent, ATable);
  }
  void SurRegistreGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable) {
    SurChangementGroupesUtilisateurs(AGenre, AIdent, ATable);
  }
  void SurRegistreAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                           TXiAffectationUtilisateur* ATable) {
    SurChangementAffectationsUtilisateurs(AGenre, AIdent, ATable);
  }
  bool FAbonneChangementsBU = false;

  // Handles messages until the answer (or its loss); the waiting window after 1500 ms.
  void AttendreReponse();
  // Takes the synchronous entry of AOrdre out of the table (when it is still there).
  void RetirerOrdreEnAttente(TOrdreReseau* AOrdre);
  // The exception order of AException (context AInterlocuteur) to the sender over AProtocole.
  void RepondreException(Exception& AException, IInterlocuteur* AInterlocuteur, uint8_t AProtocole,
                         int32_t AIdentDestinataire);

  std::unique_ptr<TCommunicationUdp> FCommunicationUdp;
  std::unique_ptr<TCommunicationTcp> FCommunicationTcp;
  std::unique_ptr<TMinuterie> FTimerPatience;
  TQsClientServeur* FLien = nullptr;
  std::unique_ptr<TGestionnaireInvocateursMultiples> FGestionnaire;
  bool FEnvoiSynchroneEnCours = false;
  bool FReponseRecue = false;
  QByteArray FReponse;
  std::deque<TInfosOrdreEnAttente> FOrdresEnAttente;
  // The stream of the last answer sent (RepondreOrdre), kept with its room
  // for the next one; nil while an answer is being written with it.
  std::unique_ptr<TMemoryStream> FFluxReponse;
};

}  // namespace ks
