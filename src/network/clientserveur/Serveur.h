// The server object: TQsServeur owns a UDP server communication (presence
// answers) and a TCP server communication (the clients' connections), runs
// the network orders its clients send in the context of the connected user
// who sent them, and answers; orders it does not serve itself go to the
// controller through its link (Lien, the controller client). TQsServeurDonnees
// is the data server of one planning, the one the program builds, activates
// and registers under IServeur.
//
// Who may do what (the server's own word, never the frame's):
//  - A connection without a granted login may send only what a client needs
//    to log in: the login orders, passed on to the controller, the low-level
//    host and ident orders of the TCP layer, and the orders this side
//    describes as usable before a connection is set up (special
//    authorisation 256, such as the remote call "RecupererProxies"; a class
//    this side does not serve and so declared is one the controller serves
//    before a login, the login orders). No other order of such a connection
//    reaches the controller; what it passes on is bounded per connection:
//    at most TailleMaxOrdreRelayeAvantLogin bytes an order, and
//    OrdresRelayesAvantLogin orders at once, then
//    OrdresRelayesAvantLoginParSeconde a second (its host descriptors
//    counted among them); past a bound the order is refused (answered as
//    below), the descriptor kept here.
//  - Nothing is passed on while the controller link holds more than
//    TailleMaxEmissionControleur unsent bytes: the sender is answered as
//    when the link is down.
//  - The special authorisations that decide the admission (256 above, and
//    the exclusive-use values 1, 4 and 8 that OnTraitementOrdreReseauAutorise
//    tests) come from this side's description of the called method or of
//    the order's class (DescriptionsOrdres.h).
//  - The orders only the controller may send are refused from clients.
//  - The order read must be of the class its header names.
// A refused order is answered as the TCP layer answers one (an exception
// order " Réponse forcée sur requete non autorisée") when the sender waits
// for an answer, and is not run.
//
// Receiving an order over TCP: only one addressed to one connection
// (GE_Unique); its class is looked up by name; the party of its identifier
// must be one of this side's (IGestionnaireInterlocuteurs), not a party
// reached through another server (IInterlocuteurServeur). Then the sender's
// connection is found (an unknown sender's order is dropped), the
// connected-user holder (IContexteUtilisateurConnecte) records the sender as
// the connected user, the order is read, admitted, run and answered, and the
// holder gets its state back, also when the order raised. An exception that
// asks the server to stop (IArretServeurNecessaire) deactivates it
// (MDA_ArretFonctionServeur) and is journalled ("Base", "Anomalie").
// An order not served here is passed on unchanged to the controller when
// the link is active; otherwise the sender is answered with the exception
// "Impossible de retransmettre l'ordre réseau au destinataire approprié
// (non actif) !" when it waits for an answer.
//
// The connected user is always the sender's own: a declared process kind
// never makes a client the supervisor, and a guest stays a guest.
//
// The users base's changes (the change registries): a server whose
// program owns the users base (the registered IGestionBaseUtilisateurs, of
// kind 1) and whose TCP side is active sends each change to its
// connections as the table's change order (made by the users-base orders'
// unit, DefinirFabriqueOrdreChangementBU), without waiting, through a
// broadcasting party of identifier 8 (where the receivers run the
// controller's orders): special authorisation 32 (every connection) for
// data servers and secondary servers, 64 (every logged connection) for
// users, groups and assignments. A copy (kind 2, this program's) sends none.
// Then the base's handler fires the change event.
//
// Threads: the main thread only (socket events come from the main loop).
// Ownership: counted; it owns its two communications; the black-list and
// the presence limiter are its creator's; the link is not owned.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "network/clientserveur/ClientServeur.h"
#include "network/communication/ClientsIP.h"
#include "network/tcp/TypesCommunicationTcp.h"

namespace ks {

class TBaseXiUTI;
enum class TypeGenreTableBU : uint8_t;
class TClassBlackListageClientServeur;
class TClassLimitationDemandeDePresence;
class TCommunicationTcpServeur;
class TCommunicationUdpServeur;
class TXiClientConnecte;
class TXiClientPresent;

// The server object as the rest of the program reaches it (registered in
// the extension dictionary). Its multicast manager is ICommuniquantReseau's.
struct IServeur : virtual IInterface {
  KS_INTERFACE(IServeur, "{8A4C1F63-2E97-4B05-9D7A-5C13E8F20B64}")
  // The TCP or the UDP side is active; the TCP side is.
  virtual bool EstActif() = 0;
  virtual bool CommunicationTcpActive() = 0;
  virtual void SetNomApplication(const QString& AValeur) = 0;
  virtual uint32_t GetIdentServeurDonnees() = 0;
  virtual void SetIdentServeurDonnees(uint32_t AValeur) = 0;
  // The TCP server's dead-connection control.
  virtual bool GetDeconnecterClientsMorts() = 0;
  virtual void SetDeconnecterClientsMorts(bool AValeur) = 0;
  // Whether Activer switches the UDP, the TCP side on.
  virtual bool GetUdpVoulu() = 0;
  virtual void SetUdpVoulu(bool AValeur) = 0;
  virtual bool GetTcpVoulu() = 0;
  virtual void SetTcpVoulu(bool AValeur) = 0;
  // The local ports, plain (no first value kept).
  virtual QString GetPortUdp() = 0;
  virtual void SetPortUdp(const QString& AValeur) = 0;
  virtual QString GetPortTcp() = 0;
  virtual void SetPortTcp(const QString& AValeur) = 0;
  // The local ports, keeping the first non-empty value of each (InitialiserPorts goes back to it).
  virtual QString GetPortLocalUdp() = 0;
  virtual void SetPortLocalUdp(const QString& AValeur) = 0;
  virtual QString GetPortLocalTcp() = 0;
  virtual void SetPortLocalTcp(const QString& AValeur) = 0;
  // The TCP side's local address.
  virtual QString GetAdresseLocale() = 0;
  virtual void SetAdresseLocale(const QString& AValeur) = 0;
  // The connected and the present clients (nil while inactive).
  virtual const TXiClientConnecte* TableClientsConnectes() = 0;
  virtual const TXiClientPresent* TableClientsPresents() = 0;
  virtual TClassBlackListageClientServeur* BlackList() = 0;
  virtual void EffacerBlacklist() = 0;
  virtual void Activer(TypeContexteActivation& AContexte, bool AForcer) = 0;
  virtual void Desactiver(TypeContexteDesactivation& AContexte, bool AForcer) = 0;
  virtual void InitialiserPorts() = 0;
  virtual void DeconnecterClient(int32_t AIdent, TypeModeDeconnexionApplicatif AMotif) = 0;
  // A connection's data server, secondary server (written back with notifications).
  virtual void AffecterServeurDonnees(int32_t AIdentConnexion, uint32_t AIdent) = 0;
  virtual void AffecterServeurSecondaire(int32_t AIdentConnexion, uint32_t AIdent) = 0;
  // A copy of a connection's row; false when there is none.
  virtual bool LireClientConnecte(int32_t AIdentConnexion, TypeClientIP& AClient) = 0;
  virtual void ModifierClientConnecte(int32_t ANumero, const TypeClientIP& AClient, bool ANotifier) = 0;
  // Whether that user has a connection with a granted login.
  virtual bool TrouverClientDUtilisateur(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur) = 0;
  // The base a connection asked for (and, for a relayed one, its relay told).
  virtual void GererGenreBaseDemandee(int32_t AIdentConnexion, TypeGenreBaseDemandee AGenre,
                                      const QString& ANomBase) = 0;
  // Whether AIdentRelais is a direct connection logged in as a relay that
  // carries the connection AIdentConnexion.
  virtual bool RelaisDe(int32_t AIdentRelais, int32_t AIdentConnexion) = 0;

 protected:
  ~IServeur() = default;
};

// What the data server tells the data-client module of the requests it runs.
struct IGestionClientDonnees : virtual IInterface {
  KS_INTERFACE(IGestionClientDonnees, "{E7B30D58-1C64-4A92-8F05-B9D2A6C471E3}")
  virtual void DebutRequeteClient(int32_t AIdentEmetteur) = 0;
  virtual void FinRequeteClient(int32_t AIdentEmetteur) = 0;

 protected:
  ~IGestionClientDonnees() = default;
};

struct IServeurDonnees : virtual IInterface {
  KS_INTERFACE(IServeurDonnees, "{2F91C7A4-6B35-4E08-A1D6-80E4C53B9F72}")
  virtual void SetGestionClientDonnees(IGestionClientDonnees* AGestion) = 0;

 protected:
  ~IServeurDonnees() = default;
};

// The change order of a users-base row of ABase (read by its ident; none for
// a deletion), made with the party AContexte; nil when the row is not there.
using TFabriqueOrdreChangementBU = Detenu<TOrdreReseau> (*)(TypeGenreTableBU ATable, TypeGenreModifBU AGenre,
                                                            uint32_t AIdent, TBaseXiUTI& ABase,
                                                            IInterlocuteur* AContexte);
// Installed once by the users-base orders' unit (the network library's start-up).
void DefinirFabriqueOrdreChangementBU(TFabriqueOrdreChangementBU AFabrique);

class TQsServeur : public TQsClientServeur, public virtual IServeur {
  KS_CLASSE_DECLAREE(TQsServeur, TQsClientServeur)
  KS_INTERFACES(IServeur)
 public:
  using TRemplirHostServeur =
      std::function<void(TQsServeur* aSender, int32_t aIdentConnexion, TEnvoiHostServeur& aHostServeur)>;

  // GP_Serveur, both sides wanted; a UDP server (given the black-list and
  // the limiter) and a TCP server (given the black-list), both may be nil;
  // the ports empty.
  TQsServeur(TClassBlackListageClientServeur* ABlackList, TClassLimitationDemandeDePresence* ALimitation);

  // IServeur
  bool EstActif() override { return UdpActif() || TcpActif(); }
  bool CommunicationTcpActive() override { return TcpActif(); }
  void SetNomApplication(const QString& AValeur) override { TQsClientServeur::SetNomApplication(AValeur); }
  uint32_t GetIdentServeurDonnees() override { return FIdentServeurDonnees; }
  void SetIdentServeurDonnees(uint32_t AValeur) override { FIdentServeurDonnees = AValeur; }
  bool GetDeconnecterClientsMorts() override;
  void SetDeconnecterClientsMorts(bool AValeur) override;
  bool GetUdpVoulu() override { return FUdpVoulu; }
  void SetUdpVoulu(bool AValeur) override { FUdpVoulu = AValeur; }
  bool GetTcpVoulu() override { return FTcpVoulu; }
  void SetTcpVoulu(bool AValeur) override { FTcpVoulu = AValeur; }
  QString GetPortUdp() override;
  void SetPortUdp(const QString& AValeur) override;
  QString GetPortTcp() override;
  void SetPortTcp(const QString& AValeur) override;
  QString GetPortLocalUdp() override;
  void SetPortLocalUdp(const QString& AValeur) override;
  QString GetPortLocalTcp() override;
  void SetPortLocalTcp(const QString& AValeur) override;
  QString GetAdresseLocale() override;
  void SetAdresseLocale(const QString& AValeur) override;
  const TXiClientConnecte* TableClientsConnectes() override;
  const TXiClientPresent* TableClientsPresents() override;
  TClassBlackListageClientServeur* BlackList() override { return FBlackList; }
  void EffacerBlacklist() override;
  // The protocols are those wanted (FUdpVoulu, FTcpVoulu), whatever the
  // context asks; then the base's activation.
  void Activer(TypeContexteActivation& AContexte, bool AForcer) override;
  void Desactiver(TypeContexteDesactivation& AContexte, bool AForcer) override {
    TQsClientServeur::Desactiver(AContexte, AForcer);
  }
  // The local ports back to their first values.
  void InitialiserPorts() override;
  void DeconnecterClient(int32_t AIdent, TypeModeDeconnexionApplicatif AMotif) override;
  void AffecterServeurDonnees(int32_t AIdentConnexion, uint32_t AIdent) override;
  void AffecterServeurSecondaire(int32_t AIdentConnexion, uint32_t AIdent) override;
  bool LireClientConnecte(int32_t AIdentConnexion, TypeClientIP& AClient) override;
  void ModifierClientConnecte(int32_t ANumero, const TypeClientIP& AClient, bool ANotifier) override;
  bool TrouverClientDUtilisateur(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur) override;
  void GererGenreBaseDemandee(int32_t AIdentConnexion, TypeGenreBaseDemandee AGenre, const QString& ANomBase) override;
  bool RelaisDe(int32_t AIdentRelais, int32_t AIdentConnexion) override;

  // The exclusive-use admission of an order run here, given the
  // authorisations this side describes it with: OnTraitementOrdreReseauAutorise's
  // answer, true when none is set.
  bool TraitementOrdreReseauAutorise(int32_t aIdentConnexion, const QString& ANomOrdre,
                                     int32_t AAutorisationsSpeciales, int32_t AIdentifiantInterlocuteur);
  // An exception that asks the server to stop deactivates it and is
  // journalled; any other does nothing. Raises nothing.
  void GestionExceptionArretServeur(Exception& AException, const QString& ANomMethode);
  TClassLimitationDemandeDePresence* LimitationDemandeDePresence() const;
  TCommunicationTcpServeur* ServeurTcp() const;
  TCommunicationUdpServeur* ServeurUdp() const;

  // The bounds of what a connection without a granted login passes on to
  // the controller, and of what waits on the controller link (see above).
  int32_t TailleMaxOrdreRelayeAvantLogin() const { return FTailleMaxOrdreRelayeAvantLogin; }
  void SetTailleMaxOrdreRelayeAvantLogin(int32_t AValeur) { FTailleMaxOrdreRelayeAvantLogin = AValeur; }
  int32_t OrdresRelayesAvantLogin() const { return FOrdresRelayesAvantLogin; }
  void SetOrdresRelayesAvantLogin(int32_t AValeur) { FOrdresRelayesAvantLogin = AValeur; }
  int32_t OrdresRelayesAvantLoginParSeconde() const { return FOrdresRelayesAvantLoginParSeconde; }
  void SetOrdresRelayesAvantLoginParSeconde(int32_t AValeur) { FOrdresRelayesAvantLoginParSeconde = AValeur; }
  int64_t TailleMaxEmissionControleur() const { return FTailleMaxEmissionControleur; }
  void SetTailleMaxEmissionControleur(int64_t AValeur) { FTailleMaxEmissionControleur = AValeur; }

  std::function<void(TQsServeur* Sender)> OnChangementClientsPresents;
  // Adds to the server's descriptor (the base file, its identifier).
  TRemplirHostServeur OnRemplirInfosHostServeur;
  std::function<void(int32_t AIdentEmetteur)> OnDebutRequete;
  std::function<void(int32_t AIdentEmetteur)> OnFinRequete;

 protected:
  void BrancherUdp() override;
  void BrancherTcp() override;
  void InfosConnexionDeSocket(TSocketEvenements* aSocket, int32_t& AIdent, QString& APoste) override;
  void AvantExecutionOrdre(TOrdreReseau* AOrdre) override;
  void ApresExecutionOrdre(TOrdreReseau* AOrdre) override;
  bool AdmettreOrdre(TOrdreReseau* AOrdre, IInterlocuteur* AInterlocuteur, int32_t AIdentifiantInterlocuteur,
                     const QString& ANomOrdre, const TypeInfosEchange& AInfosEchange) override;
  bool DeserialiserEtGererOrdreReseauTcp(const TObjetSerialisableClass* AClasse, bool AInterceptionPermise,
                                         const QByteArray& AParametre, int32_t AIdentifiantInterlocuteur,
                                         int32_t AAutorisations, const QString& ANomOrdre,
                                         const TypeInfosEchange& AInfosEchange) override;
  void ExecuterOrdreReseauTcp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override;
  void ExecuterOrdreReseauUdp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override;
  // A server never waits for answers.
  void ReceptionReponseOrdreTcp(const TypeInfosEchange&, const TypeChaineCourte128&, const uint8_t*, uint32_t) override {}
  void ReceptionReponseOrdreUdp(const TypeInfosEchange&, const TypeChaineCourte128&, const uint8_t*, uint32_t) override {}
  int32_t IdentConnexionServeur(int32_t AIdentConnexion) override;

  // The TCP server tells the connected clients changed.
  virtual void NotifierChangementsClientsConnectes(TypeGenreChangementTableCommunication AChangement,
                                                   const TypeTableauInfosConnexions& AInfosConnexions);
  // A client's descriptor reached the server.
  virtual void ReceptionHostClient(TCommunicationIp* ACommunication, int32_t AIdentConnexion,
                                   TEnvoiHostClient& AHostClient);
  // Fills this server's descriptor for the connection.
  virtual void RemplirInfosHostServeur(int32_t aIdentConnexion, TEnvoiHostServeur& aHostServeur);
  // Around a request (TRequeteReseau) run here.
  virtual void AvantRequete(int32_t AIdentEmetteur) {}
  virtual void NotifierDebutRequete(int32_t AIdentEmetteur);
  virtual void ApresRequete(int32_t AIdentEmetteur) {}
  virtual void NotifierFinRequete(int32_t AIdentEmetteur);

  // The owner's relay, then the base's event.
  void SurChangementServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees* ATable) override;
  void SurChangementServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurSecondaire* ATable) override;
  void SurChangementUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable) override;
  void SurChangementGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiGroupeUtilisateurs* ATable) override;
  void SurChangementAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                             TXiAffectationUtilisateur* ATable) override;

  // Whether connection AIdentConnexion may pass ATaille bytes on to the
  // controller now: a logged connection always; one without a login within
  // its bounds (which this takes its share of).
  bool RelaiAdmis(const TypeClientIP& AEmetteur, int64_t ATaille);
  void SurSuppressionInfosDistant(int32_t AIdentConnexion, int32_t AIdentConnexionServeur) override;

  bool FUdpVoulu = true;
  bool FTcpVoulu = true;
  TClassBlackListageClientServeur* FBlackList;

 private:
  // The TCP layer's first look at an order (its name and party only): the
  // controller's orders never; with a login, the rest goes on; before one,
  // what is forwarded and what may be admitted once read.
  bool PreAdmettre(const QString& ANomOrdre, int32_t AIdentifiantInterlocuteur, bool ALogue);
  // The party of AIdentifiant that runs orders here; nil when none (no
  // manager, no party, or a party reached through another server).
  Ptr<IInterlocuteur> InterlocuteurLocal(int32_t AIdentifiant);
  // An order not served here: to the controller, or the sender is told.
  void RetransmettreOrdre(const TypeInfosEchange& AInfosEchange, const QString& ANomOrdre, int32_t AAutorisations,
                          int32_t AIdentifiantInterlocuteur, const QByteArray& AParametre);
  void SurChangementClientsPresents();
  // Sends the change to the connections when this program owns the users base.
  void RelayerChangementBU(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent);

  // What the admission needs of an order's sender, read from its row when
  // the order is taken up (DeserialiserEtGererOrdreReseauTcp).
  struct TEmetteurOrdre {
    int32_t IdentConnexion = 0;
    bool Logue = false;
  };
  // The sender of the order being read, until its admission takes it; nil otherwise.
  const TEmetteurOrdre* FEmetteurEnCours = nullptr;
  // The party the first look found for an order sent before a login, for
  // the taking up of that same order (ExecuterOrdreReseauTcp runs straight
  // after the look admits it): set or emptied by every first look, taken or
  // emptied by the order's execution.
  struct TInterlocuteurVu {
    int32_t Identifiant = 0;
    Ptr<IInterlocuteur> Interlocuteur;
  };
  TInterlocuteurVu FInterlocuteurVu;
  int32_t FTailleMaxOrdreRelayeAvantLogin = 16384;
  int32_t FOrdresRelayesAvantLogin = 8;
  int32_t FOrdresRelayesAvantLoginParSeconde = 2;
  int64_t FTailleMaxEmissionControleur = int64_t(16) << 20;
  // What each connection without a login may still pass on (a token
  // bucket: the tokens left, and when they were counted, in Ticks).
  struct TRelaisAvantLogin {
    double Jetons = 0;
    uint32_t Instant = 0;
  };
  std::unordered_map<int32_t, TRelaisAvantLogin> FRelaisAvantLogin;
};

class TQsServeurDonnees : public TQsServeur, public virtual IServeurDonnees {
  KS_CLASSE_DECLAREE(TQsServeurDonnees, TQsServeur)
  KS_INTERFACES(IServeurDonnees)
 public:
  // Kind 0 (data).
  TQsServeurDonnees(TClassBlackListageClientServeur* ABlackList, TClassLimitationDemandeDePresence* ALimitation);

  void SetGestionClientDonnees(IGestionClientDonnees* AGestion) override { FGestionClientDonnees = AGestion; }
  // Whether the link is logged in to the controller (true by default; the
  // start-up through the controller says when it is): the controller gives
  // idents only to a logged data server (it reports any other request
  // against the data server's address), so until then a new client is
  // closed as when the link is down.
  void SetLienLogue(bool AValeur) { FLienLogue = AValeur; }
  bool LienLogue() const { return FLienLogue; }

 protected:
  void Destroy() override;
  // The new connection takes this server's data-server ident. Without a
  // link: the usual events. With an active one logged in: not ready until
  // the controller gives it an ident (asked at once). With one that is down
  // or not logged in yet: closed at once (MDA_ServeurNonConnecteAuControleur),
  // no event.
  void SurConnexion(TCommunicationTcp* aSender, int32_t AIdentConnexion, int32_t AIdentConnexionServeur) override;
  // A direct connection is closed, a relayed one marked gone; then the events.
  void SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                TypeModeDeconnexionApplicatif aCause, TDateTime aParam) override;
  // Without a link, the server gives the connection its idents itself (all
  // the connection's own), then the events with that ident as data-server ident.
  void SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                             int32_t AIdent4) override;
  // With a link, the client's descriptor goes on to the controller.
  void ReceptionHostClient(TCommunicationIp* ACommunication, int32_t AIdentConnexion,
                           TEnvoiHostClient& AHostClient) override;
  // Every logged client is told a request begins, ends.
  void AvantRequete(int32_t AIdentEmetteur) override;
  void NotifierDebutRequete(int32_t AIdentEmetteur) override;
  void ApresRequete(int32_t AIdentEmetteur) override;
  void NotifierFinRequete(int32_t AIdentEmetteur) override;

 private:
  Ptr<IGestionClientDonnees> FGestionClientDonnees;
  bool FLienLogue = true;
};

}  // namespace ks
