// The UDP side of the protocol: presence on the local network. A client
// sends a presence request (CM_DEMANDER_PRESENCE) every 5000 ms; every
// server that hears it answers with a presence signal (CM_SIGNALER_PRESENCE)
// and its host descriptor (CM_ENVOYER_HOST, server layout); the client
// answers the signal with its own descriptor. Each side keeps a table of the
// peers it hears, forgotten after 3 silent ticks of 5000 ms (15 to 20 s).
// The contract of the folder is in its README.md.
//
// A datagram carries whole frames of the protocol; it is read up to 20,482
// bytes (a longer one is dropped and reported), one from this object's own
// port and from this machine is its own broadcast and dropped, and the
// server asks its limiter first. Bytes left after a datagram's whole frames
// are dropped with it: a frame never spans two datagrams.
//
// No network order runs from a datagram: CM_ENVOYER_OrdreReseau and
// CM_REPONDRE_OrdreReseau are declared but dropped and reported
// ("EchangeDonnées"). A server descriptor heard here is only recorded and
// announced (OnReceptionHostServeur, SurChangementServeursPresents): acting
// on it belongs to whoever then connects over TCP.
//
// Each table holds at most NombreMaxPairs peers: a datagram from a new peer
// beyond that makes no record and is dropped.
//
// A peer sends the same descriptor at every exchange: each side keeps what
// the last few XML descriptors it read gave and does not parse the same
// bytes again (the sending side likewise serialises its own descriptor
// once per change, CommunicationIp.h).
//
// Threads: main thread only; datagrams and timers come from the main loop.
// A handler may deactivate or free the object: the read loop stops then.
// Ownership: its owner frees it; it owns its socket, timers and table; the
// black-list and the limiter are the owner's.
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/application/ReglagesPresenceUdp.h"
#include "network/communication/CommunicationIp.h"

namespace ks {

class TBufferDynamique;
class TClassLimitationDemandeDePresence;
class TMinuterie;
class TSocketUdp;
class TXiClientPresent;
struct TypeClientIP;

// The largest datagram read.
inline constexpr int32_t TailleMaxDatagramme = 20482;
// The periods of the presence requests and of the activity control (ms).
inline constexpr uint32_t PeriodeDemandePresence = 5000;
inline constexpr uint32_t PeriodeControleActiviteUdp = 5000;

// How a server's version compares with a client's (set by the client object).
enum class TypeCompatibiliteApplications : uint8_t {
  CA_MiseAJourInutile, CA_MiseAJourPossible, CA_MiseAJourObligatoire, CA_VersionsCompatibles,
  CA_VersionsIncompatibles, CA_ApplicationsIncompatibles
};

// One server seen by a client.
struct TypeServeurIP {
  sockaddr_in Adresse{};
  int32_t IdentConnexion = 0;
  uint16_t PortTCPEcoute = 0;  // the server's TCP port
  QString Hote;                // its machine name
  TypeProduitQuarnSolvane GenreProduit = TypeProduitQuarnSolvane::PQS_NONASSIGNE;
  QString NomFichier;          // its base file
  QString IdentBase;
  TBufferDynamique* BuffersCommunication[2] = {nullptr, nullptr};  // 0 emission, 1 reception
  uint32_t ClientsConsult = 0;
  uint32_t ClientsModifs = 0;
  TypeVersion VersionBase;
  QString StrVersion;
  TypeCompatibiliteApplications VersionCompatible = TypeCompatibiliteApplications::CA_VersionsCompatibles;
  TypeModeDeconnexionApplicatif CauseIncompatibilite = TypeModeDeconnexionApplicatif::MDA_Aucun;
  int32_t CompteurActivite = 0;  // ticks left
  bool Visible = false;          // true once its descriptor arrived
};

// The servers a client sees, by row number (1-based; a deleted row's number
// is taken by the next addition). Unique keys: Adresse (16 bytes) and
// IdentConnexion (EListError, the table unchanged). A row's buffers belong
// to the table once added.
class TXiServeurPresent : public TObject {
  KS_CLASSE_DECLAREE(TXiServeurPresent, TObject)
 public:
  ~TXiServeurPresent() override;
  int32_t Ajouter(const TypeServeurIP& ARecord);
  bool Lire(int32_t ANumero, TypeServeurIP& ARecord) const;
  bool Ecrire(int32_t ANumero, const TypeServeurIP& ARecord);
  bool Supprimer(int32_t ANumero);
  void Vider();
  int32_t Count() const { return FNombre; }
  // The row of that value, 0 when none.
  int32_t TrouverParAdresse(const sockaddr_in& AAdresse) const;
  int32_t TrouverParIdent(int32_t AIdent) const;
  // The live rows in ident order / in address order.
  std::vector<int32_t> RangsParIdent() const;
  std::vector<int32_t> RangsParAdresse() const;

 private:
  std::vector<std::optional<TypeServeurIP>> FLignes;
  int32_t FNombre = 0;
};

class TCommunicationUdp : public TCommunicationIp {
  KS_CLASSE_DECLAREE(TCommunicationUdp, TCommunicationIp)
 public:
  // Protocol UDP, no socket, first peer ident 1, default flow; declares the
  // two network-order rows (dropped, see above); the activity timer.
  explicit TCommunicationUdp(TClassBlackListageClientServeur* aBlackList);
  ~TCommunicationUdp() override;

  static TypeInfosEchange EnMultiDiffusion() { return {0, TypeGenreEchange::GE_Diffusion}; }
  virtual TypeInfosEchange AuDestinataire(int32_t aIdentConnexion) {
    return {aIdentConnexion, TypeGenreEchange::GE_Unique};
  }
  // Broadcasts a presence request (process kind, application name cut to
  // 10 characters); a failure is ignored.
  void DemanderServeursPresents();

  // Takes one datagram as if the socket had read it (the read event calls it).
  void RecevoirDatagramme(const sockaddr_in& aEmetteur, const uint8_t* aDonnees, int64_t aTaille);
  // One tick of the activity control: each peer loses a tick, a peer
  // without one left is forgotten.
  virtual void ControlerActivite() = 0;

  void AppliquerReglages(const TReglagesPresenceUdp& AReglages);
  const QString& AdresseDiffusion() const { return FAdresseDiffusion; }
  void SetAdresseDiffusion(const QString& AValeur) { FAdresseDiffusion = AValeur; }
  int32_t NombreMaxPairs() const { return FNombreMaxPairs; }
  void SetNombreMaxPairs(int32_t AValeur) { FNombreMaxPairs = AValeur; }
  const TypeInfosFluxDonnees& InfosFluxDonnees() const { return FInfosFluxDonnees; }
  // The bound port (0 when inactive).
  uint16_t GetPortNum() const;
  int32_t LastError() const { return FLastError; }

 protected:
  // Whether a datagram may be read at all (the server asks its limiter).
  virtual bool DatagrammeAdmis() { return true; }
  // Sends this side's host descriptor to the peer of the ident.
  virtual void EnvoyerHostLocal(int32_t aIdentConnexion) = 0;
  // The peer of the address: its ident and reception buffer, the record
  // made when new and allowed (and room is left); false when none.
  virtual bool InfosDistant(const sockaddr_in& aAdresse, int32_t& aIdentConnexion, TBufferDynamique*& aBuffer) = 0;
  // The address of the peer of the ident; false when unknown.
  virtual bool AdressePair(int32_t aIdentConnexion, sockaddr_in& aAdresse) const = 0;
  // The addresses of every peer, in address order.
  virtual std::vector<sockaddr_in> AdressesPairs() const = 0;
  virtual void ViderTable() = 0;
  // The handler of CM_SIGNALER_PRESENCE.
  virtual bool RecevoirPresence(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange, uint32_t aOrdreId,
                                const uint8_t* aParametre, uint32_t aTaille) = 0;
  // Sends one datagram; EErreurReseau (with the address) on failure.
  virtual void EnvoyerDatagramme(const sockaddr_in& aDestinataire, const QByteArray& aOctets);
  // Whether a new peer may be recorded: room left and the owner's consent.
  bool CreationPairAdmise(const sockaddr_in& aAdresse, int32_t aNombrePairs);

  bool ActiverCommunication() override;
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) override;
  void EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) override;

  int32_t FIdentConnexion = 1;
  TypeInfosFluxDonnees FInfosFluxDonnees;
  std::unique_ptr<TMinuterie> FTimerControlActivite;

 private:
  void LireDatagrammes();
  bool EstPropreDiffusion(const sockaddr_in& aEmetteur) const;
  bool RefuserOrdreReseauUdp(const sockaddr_in& aAdresse, uint32_t aOrdreId);

  std::unique_ptr<TSocketUdp> FSocket;
  std::vector<uint32_t> FAdressesLocales;  // read at activation
  uint16_t FPortLie = 0;
  QString FAdresseDiffusion;
  int32_t FNombreMaxPairs;
  int32_t FLastError = 0;
  QByteArray FTamponLecture;  // the slots of one batch read
};

class TCommunicationUdpClient : public TCommunicationUdp {
  KS_CLASSE_DECLAREE(TCommunicationUdpClient, TCommunicationUdp)
 public:
  // The presence-request timer, an empty server table; declares CM_SIGNALER_PRESENCE.
  explicit TCommunicationUdpClient(TClassBlackListageClientServeur* aBlackList);
  ~TCommunicationUdpClient() override;

  // Empties the server table, sets the port; when active, asks at once.
  void SetPortDistant(const QString& AValeur) override;
  QString GetPortServeur() const override { return PortDistant(); }
  void ControlerActivite() override;

  int32_t IdentClient() const { return FIdentClient; }
  const TXiServeurPresent& TableServeurPresent() const { return *FTableServeurPresent; }
  // Records how the server at AAdresse compares with this program (the
  // client object's verdict); false when no row holds that address.
  bool NoterCompatibiliteServeur(const sockaddr_in& AAdresse, TypeCompatibiliteApplications ACompatibilite,
                                 TypeModeDeconnexionApplicatif ACause);

  std::function<void()> SurChangementServeursPresents;

 protected:
  void EnvoyerHostLocal(int32_t aIdentConnexion) override;
  bool InfosDistant(const sockaddr_in& aAdresse, int32_t& aIdentConnexion, TBufferDynamique*& aBuffer) override;
  bool AdressePair(int32_t aIdentConnexion, sockaddr_in& aAdresse) const override;
  std::vector<sockaddr_in> AdressesPairs() const override;
  void ViderTable() override;
  bool RecevoirPresence(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange, uint32_t aOrdreId,
                        const uint8_t* aParametre, uint32_t aTaille) override;
  bool RecevoirHostDistant(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  bool RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  bool ActiverCommunication() override;
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) override;

 private:
  // Records a new server; its row, 0 when refused.
  int32_t AjouterServeur(const sockaddr_in& aAdresse);
  void SignalerChangementServeurs();

  int32_t FIdentClient = 0;
  std::unique_ptr<TMinuterie> FTimerDemandeDePresence;
  std::unique_ptr<TXiServeurPresent> FTableServeurPresent;
  // The servers' descriptors read last (the same bytes are not parsed again).
  struct TDescripteursServeursLus;
  std::unique_ptr<TDescripteursServeursLus> FDescripteursLus;
};

class TCommunicationUdpServeur : public TCommunicationUdp {
  KS_CLASSE_DECLAREE(TCommunicationUdpServeur, TCommunicationUdp)
 public:
  using TSurDetectionServeurPresent = std::function<void(const sockaddr_in& aAdresse, const TypeClientIP& aServeur)>;

  // Process kind GP_Serveur, an empty client table; aLimitation (may be
  // nil, not owned) decides which datagrams are read. Declares
  // CM_DEMANDER_PRESENCE and CM_SIGNALER_PRESENCE.
  TCommunicationUdpServeur(TClassBlackListageClientServeur* aBlackList, TClassLimitationDemandeDePresence* aLimitation);
  ~TCommunicationUdpServeur() override;

  // CM_SIGNALER_PRESENCE to the recipient, then this server's descriptor.
  void SignalerPresence(const TypeInfosEchange& aInfosEchange);
  QString GetPortServeur() const override { return PortLocal(); }
  void ControlerActivite() override;

  TClassLimitationDemandeDePresence* GetLimitationDemandeDePresence() const { return FLimitationDemandeDePresence; }
  const TXiClientPresent& TableClientPresent() const { return *FTableClientPresent; }

  std::function<void()> SurChangementClientsPresents;
  // Another server answered this server's own presence request.
  TSurDetectionServeurPresent SurDetectionServeurPresent;

 protected:
  bool DatagrammeAdmis() override;
  void EnvoyerHostLocal(int32_t aIdentConnexion) override;
  bool InfosDistant(const sockaddr_in& aAdresse, int32_t& aIdentConnexion, TBufferDynamique*& aBuffer) override;
  bool AdressePair(int32_t aIdentConnexion, sockaddr_in& aAdresse) const override;
  std::vector<sockaddr_in> AdressesPairs() const override;
  void ViderTable() override;
  bool RecevoirPresence(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange, uint32_t aOrdreId,
                        const uint8_t* aParametre, uint32_t aTaille) override;
  bool RecevoirHostDistant(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  bool RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                           uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille) override;
  bool ActiverCommunication() override;
  bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) override;

 private:
  bool RecevoirDemandePresence(const sockaddr_in& aAdresse, uint32_t aTaille);
  void SignalerChangementClients();

  std::unique_ptr<TXiClientPresent> FTableClientPresent;
  TClassLimitationDemandeDePresence* FLimitationDemandeDePresence;
  // The clients' descriptors read last (the same bytes are not parsed again).
  struct TDescripteursClientsLus;
  std::unique_ptr<TDescripteursClientsLus> FDescripteursLus;
};

}  // namespace ks
