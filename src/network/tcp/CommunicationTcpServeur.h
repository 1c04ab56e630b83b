// The TCP server of the suite's protocol: it listens on PortLocal at
// AdresseLocal, keeps one row per connection in the connected-client table
// (direct connections, and the connections a relay carries), numbers the
// connections (idents never reused while the program runs), fans frames out
// by recipient kind, watches dead connections and announces disconnections.
//
// Who may do what (the server's own rules, over what the peers declare):
// - A connection runs no network order without an admission hook: once it
//   holds a granted login (Statut below DemandeModif), the orders it sends
//   go to SurTraitementOrdreReseauAutorise; before that, to
//   SurTraitementOrdreReseauAvantLogin (what a client needs to log in: the
//   owner says which). An order no hook admits is refused and answered as
//   the TCP layer answers a refused order.
// - A connection that has no granted login gets the smaller frame limit
//   (TailleMaxTrameNonLogue, 1 MiB by default) instead of TailleMaxTrame.
// - A message names the connection it speaks for in its exchange
//   information: only 0, the socket's own connection or a connection relayed
//   through it are taken; any other ident is refused and reported. A network
//   order (CM_ENVOYER_OrdreReseau) that names a fan-out (every connection,
//   every logged one...) is dropped: neither run nor answered. From a
//   connection without a granted login, any other message that names a
//   fan-out is taken as addressed to that connection alone: what is answered
//   to it goes nowhere else.
// - CM_DEMANDER_IDENT_CONNEXION (a relay asking an ident for a process it
//   carries) is taken only from a direct connection logged as a relay whose
//   address the black-list allows for relays, at most NombreMaxRelayes per
//   relay, the announced address passing the black-list; other requests are
//   ignored and reported. A controller's server (RelaisServeursDonnees) also
//   takes them from a logged data server, for the clients it carries.
// - A process kind declared in a host descriptor is recorded (after the
//   black-list's per-kind check) and grants nothing by itself.
//
// Every accepted connection costs the black-list's "Connexion" points (a
// failure "Connexion Client") until a login gives them back; refused
// addresses are closed before they get a row, or ended with
// MDA_AdresseIpInterdite when the second question refuses them. Once an
// address is black-listed, each of its connections is ended
// (MDA_AdresseIpBlacklistee) at its next read, or at once when its own read
// made the reports that black-listed it, except a connection logged in whose
// reads made none: a school's machines share one address, and what one of
// them does wrong never ends the others' sessions.
//
// Ending a connection with a cause (DeconnecterClientNumero), and stopping
// (Desactiver with a cause, which sends CM_DECONNEXION once to every
// connection), never wait for the bytes to leave: a connection whose
// emission buffer still holds some leaves the table at once and its socket
// closes once they are written, at most DelaiFermetureApresAnnonce later
// (CommunicationTcp.h).
//
// Threads: main thread only; every event comes from the main loop. Any
// handler may deactivate or free the server: the loops stop touching it then
// (FVivant). Ownership: its owner frees it; it owns the listener, the
// accepted sockets (freed through a posted message, never inside their own
// event), the table and the activity timer; the black-list is the owner's.
#pragma once

#include <netinet/in.h>

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_set>

#include "network/tcp/CommunicationTcp.h"

namespace ks {

class TEcouteurTcp;
class TXiClientConnecte;

class TCommunicationTcpServeur : public TCommunicationTcp {
  KS_CLASSE_DECLAREE(TCommunicationTcpServeur, TCommunicationTcp)
 public:
  using TSurChangementsClientsConnectes =
      std::function<void(int32_t aIdentServeurDonnees, TypeGenreChangementTableCommunication aChangement,
                         const TypeTableauInfosConnexions& aInfosConnexions)>;
  using TSurTraitementOrdreReseauAutorise = std::function<bool(
      int32_t aIdentConnexion, const QString& ANomOrdre, int32_t AAutorisationsSpeciales, int32_t AIdentifiantInterlocuteur)>;

  // Keep-alive off, dead-connection control off, first ident 1; declares
  // CM_DEMANDER_IDENT_CONNEXION and CM_ENVOYER_TRAITEMENT_LONG. aBlackList may be nil.
  explicit TCommunicationTcpServeur(TClassBlackListageClientServeur* aBlackList);
  ~TCommunicationTcpServeur() override;

  // Takes a connected socket as a new connection (the listener's acceptances
  // come here; tests hand scripted sockets).
  void AccepterConnexion(std::unique_ptr<TSocketEvenements> aSocket);

  // Lookups: true with the row number and a copy of the record; false when
  // absent or when no table exists.
  bool TrouverClientConnecteDIdent(int32_t aIdent, int32_t& aNumero, TypeClientIP& aClient) const;
  bool TrouverClientConnecteDAdresse(const sockaddr_in& aAdresse, int32_t& aNumero, TypeClientIP& aClient) const;
  bool TrouverClientConnecteDeSocket(const TCustomSocketFlux* aSocket, int32_t& aNumero, TypeClientIP& aClient) const;
  bool TrouverClientConnecteAuRelais(int32_t aIdentConnexionServeur, int32_t& aNumero, TypeClientIP& aClient) const;
  // The row of aIdent in place, no copy (nil when absent or when no table
  // exists); valid until the table next changes.
  const TypeClientIP* ClientConnecteDIdent(int32_t aIdent) const;
  // The direct connection that carries aIdent (aIdent itself when direct);
  // false when a link of the chain is missing.
  bool TrouverParentClientConnecte(int32_t aIdent, int32_t& aNumero, TypeClientIP& aClient) const;
  // Whether a connection of that user has a status in aStatuts (bit n = status n).
  bool TrouverClientConnecteDUtilisateur(uint8_t aGenreUtilisateur, uint32_t aIdentUtilisateur,
                                         uint32_t aStatuts) const;

  // Stores the record in its row; reports GCTC_Modification when ANotifier.
  void ModifierClientConnecteAvecNotifications(int32_t ANumeroClientConnecte, const TypeClientIP& AClientConnecte,
                                               bool ANotifier);
  void GestionGenreBaseDemandee(int32_t aIdentConnexion, TypeGenreBaseDemandee AGenre, const QString& ANomBase);

  // Ends a connection: CM_DECONNEXION first unless aSignal is MDA_Aucun; a
  // direct connection's socket is closed (its relayed ones leave with it).
  void DeconnecterClientNumero(int32_t aNumeroClientConnecte, TypeModeDeconnexionApplicatif aSignal,
                               TDateTime aParam = 0);
  void DeconnecterClient(int32_t aIdent, TypeModeDeconnexionApplicatif aSignal, TDateTime aParam = 0);
  // Removes a row and, first, the rows relayed through it, depth first.
  void ClientNumeroDeconnecte(int32_t ANumeroClientConnecte);

  // CM_ENVOYER_IDENT_CONNEXION to aIdentConnexion with the four idents.
  void EnvoyerIdentConnexion(int32_t aIdentConnexion, int32_t aIdentLocal, int32_t aIdentFinal,
                             int32_t aIdentSrvDonnees, int32_t aIdentControleur);
  // The hold of one connection's frames (CommunicationTcp.h). What is held
  // goes in one send when the hold ends, to the connection's socket as it is
  // then (nothing when the connection went meanwhile); a frame that would
  // take the held bytes past TailleMaxRetenueEmissions ends the hold first
  // and leaves on its own (a large answer is not copied).
  void RetenirEmissions(int32_t AIdentConnexion) override;
  void LibererEmissionsRetenues() override;
  // CM_DEBUT_REQUETE / CM_FIN_REQUETE to every logged connection.
  void SignalerDebutRequete(int32_t aIdentEmetteur);
  void SignalerFinRequete(int32_t aIdentEmetteur);
  void RepondreDemandeTraitementLong(const TypeInfosEchange& aInfosEchange, bool aRetour);
  // Recompute the server-wide long-processing state, then report.
  void NotifierChangementClientsConnectes(int32_t aIdentServeurDonnees, TypeGenreChangementTableCommunication aChangement,
                                          const TypeInfosConnexion& aInfosConnexion);
  void NotifierChangementsClientsConnectes(int32_t aIdentServeurDonnees,
                                           TypeGenreChangementTableCommunication aChangement,
                                           const TypeTableauInfosConnexions& aInfosConnexions);
  // False when the black-list refuses the address, else SurDemandeCreationInfosDistant's answer.
  bool AutoriserCreationClientConnecte(const sockaddr_in& aAdresseClient);
  // One tick of the dead-connection control.
  void ControlerActiviteClients();
  // The port the listener holds (0 when inactive).
  uint16_t GetPortNum() const;

  const TXiClientConnecte* TableClientConnecte() const { return FTableClientConnecte.get(); }
  int32_t IdentConnexionSuivant() const { return FIdentConnexion; }
  bool DeconnecterClientsMorts() const { return FDeconnecterClientsMorts; }
  void SetDeconnecterClientsMorts(bool AValeur);
  // Relayed connections a relay may open (256 by default).
  int32_t NombreMaxRelayes() const { return FNombreMaxRelayes; }
  void SetNombreMaxRelayes(int32_t AValeur) { FNombreMaxRelayes = AValeur; }
  // A logged data server relays its clients as a relay does (a controller).
  bool RelaisServeursDonnees() const { return FRelaisServeursDonnees; }
  void SetRelaisServeursDonnees(bool AValeur) { FRelaisServeursDonnees = AValeur; }
  // The frame limit of a connection without a granted login (1 MiB by default).
  int32_t TailleMaxTrameNonLogue() const { return FTailleMaxTrameNonLogue; }
  void SetTailleMaxTrameNonLogue(int32_t AValeur) { FTailleMaxTrameNonLogue = AValeur; }
  QString GetPortServeur() const override { return PortLocal(); }

  // Recipients.
  TypeInfosEchange DuClient(int32_t aIdentClient) override { return AuClient(aIdentClient); }
  TypeInfosEchange DuClientOuATousLesClientsLogues(int32_t) override { return ATousLesClientsLogues(); }
  TypeInfosEchange DuClientOuATousLesClientsLoguesAvecBasePublieeDemandee(int32_t) override {
    return {0, TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee};
  }
  TypeInfosEchange DuClientOuATousLesClientsConnectes(int32_t) override { return ATousLesClientsConnectes(); }
  TypeInfosEchange DuClientOuAuClient(int32_t aIdentClient) override { return AuClient(aIdentClient); }
  static TypeInfosEchange ATousLesClientsLogues() { return {0, TypeGenreEchange::GE_TousLogues}; }
  static TypeInfosEchange ATousLesClientsConnectes() { return {0, TypeGenreEchange::GE_TousConnectes}; }
  static TypeInfosEchange ATousLesClientsConnectesSauf(int32_t aIdentClient) {
    return {aIdentClient, TypeGenreEchange::GE_TousConnectesSauf};
  }
  static TypeInfosEchange ATousLesClientsLoguesSauf(int32_t aIdentConnexion) {
    return {aIdentConnexion, TypeGenreEchange::GE_TousLoguesSauf};
  }
  static TypeInfosEchange AuClient(int32_t aIdentConnexion) { return {aIdentConnexion, TypeGenreEchange::GE_Unique}; }

  TypeGenreProcess GetGenreProcess(int32_t aIdentConnexion) override;
  TypeInfosFluxDonnees GetInfosFlux(TSocketEvenements* aSocket) override;
  void SetInfosFlux(TSocketEvenements* aSocket, const TypeInfosFluxDonnees& aInfosFlux) override;

  TSurChangementsClientsConnectes SurChangementsClientsConnectes;
  // The admission hooks: for a connection with a granted login, and before one.
  TSurTraitementOrdreReseauAutorise SurTraitementOrdreReseauAutorise;
  TSurTraitementOrdreReseauAutorise SurTraitementOrdreReseauAvantLogin;

 protected:
  bool ChangerTraitementLongConnexion(bool aEnCours, int32_t aIdentConnexion) override;
  bool ChangerTraitementLongServeur(bool aEnCours) override;
  void SignalerChangementTraitementLong(bool aEnCours, TypeGenreProcess aGenre, int32_t aIdentConnexion) override;
  void DiffuserChangementTraitementLong(const TypeInfosEchange& aDestinataire, bool aEnCours,
                                        TypeGenreProcess aGenre) override;
  bool InfosConnexion(TSocketEvenements* aSocket, int aDirection, int32_t& aIdentConnexion,
                      TypeFormatFluxDonnees& aFlux, TBufferDynamique*& aBuffer, QString& aHost) override;
  int32_t TailleMaxTrameConnexion(int32_t aIdentConnexion) override;
  bool OrdreReseauAutorise(int32_t aIdentConnexion, const QString& aNomOrdre, int32_t aAutorisations,
                           int32_t aIdentInterlocuteur) override;
  bool MachineAutorisee(const sockaddr_in& aAdresse, const QString& aMachine, int32_t aIdentConnexion) override;
  void SignalerConnexionFautive(const sockaddr_in& aAdresse, const QString& aMachine,
                                int32_t aIdentConnexion) override;
  TypeAdmissionEmetteur AdmettreEmetteur(int32_t aIdentConnexion, uint32_t aOrdreId,
                                         TypeInfosEchange& aInfosEchange) override;
  TSocketEvenements* HandleSocket() override { return nullptr; }
  void DeconnexionSocket(TSocketEvenements* aSocket) override;
  void FermerSocket(TSocketEvenements* aSocket, TypeModeDeconnexionApplicatif aMode) override;
  void CreerSocket() override;
  void LibererSocket() override;
  bool ActiverCommunication() override;
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) override;
  void EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) override;
  bool RecevoirHostDistant(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  bool RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;

 private:
  bool TraiterDemandeIdentConnexion(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange,
                                    const uint8_t* aParametre, uint32_t aTaille);
  bool TraiterDemandeTraitementLong(const TypeInfosEchange& aInfosEchange, const uint8_t* aParametre,
                                    uint32_t aTaille);
  // Whether the relay request of connection aIdent may be taken.
  bool RelaisAdmis(int32_t aIdent, const sockaddr_in& aAdresseAnnoncee, QString& ARaison);
  // Ends every connection, frees the table and reports GCTC_Finalisation.
  void FinaliserTable();
  void InitialiserTable();
  // The server-wide state from the logged connections.
  void RecalculerTraitementLong();
  // Closes and lets go of an accepted socket (freed once its event is over).
  void LibererSocketClient(const TCustomSocketFlux* aSocket);
  TSocketEvenements* SocketDe(const TypeClientIP& AClient) const;
  // The row of the direct connection that carries aIdent, in place (nil when
  // a link of the chain is missing); valid until the table next changes.
  const TypeClientIP* RacineClientConnecte(int32_t aIdent, int32_t& aNumero) const;

  // The held frames (RetenirEmissions): the direct connection's ident, and
  // the bytes as encoded for its flow.
  bool FRetenueActive = false;
  int32_t FIdentRetenue = 0;
  QByteArray FOctetsRetenus;
  std::unique_ptr<TXiClientConnecte> FTableClientConnecte;
  int32_t FIdentConnexion = 1;
  std::unique_ptr<TMinuterie> FTimerControleActiviteClients;
  bool FDeconnecterClientsMorts = false;
  int32_t FNombreMaxRelayes = 256;
  bool FRelaisServeursDonnees = false;
  int32_t FTailleMaxTrameNonLogue = 1048576;
  // The connections whose reads made reports (costing their address points).
  std::unordered_set<int32_t> FFautives;
  // A stop with a cause is ending the connections: their sockets are kept for their last bytes.
  bool FFermetureApresAnnonce = false;
  std::unique_ptr<TEcouteurTcp> FEcouteur;
  // The accepted sockets, by address (the table's rows point at them).
  std::map<const TCustomSocketFlux*, std::unique_ptr<TSocketEvenements>> FSocketsClients;
};

}  // namespace ks
