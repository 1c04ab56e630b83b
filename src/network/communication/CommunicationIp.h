// The base of every communication object (the TCP client and server, the UDP
// client and server): its order table, sending orders as frames, decoding
// and dispatching what a connection received, the activation cycle and the
// "Reseau" trace. The frame bytes themselves are network/transport/Trames.h.
//
// Sending builds one message, wraps it in one zlib frame and hands it to
// EmettreTrame with the exchange information that names the recipients; the
// transport applies EncoderPourFlux with each recipient's emission side and
// sends. Receiving: the transport appends the bytes to the connection's input
// buffer and calls TraiterDonneesRecues, which decodes and dispatches every
// whole frame while the communication is active; a handler that answers
// false leaves the later frames in the buffer until the next read event.
//
// Bad data from a peer never raises here: it is dropped and reported
// (SignalerMauvaisFormat) to the IP black-list as a failed "EchangeDonnées"
// event and to SurMauvaisFormatEchangeDonnees. A clear order on an
// enciphered flow is refused, reported to the event alone
// (RefuserOrdreEnClair). This layer never closes a connection. The
// frame-size limit of each connection is the transport's (TailleMaxTrame:
// small until a login is granted, 200 MiB at most). The special
// authorisations of a network order are handed up as the peer declared them;
// nothing here decides anything on them.
//
// The "Reseau" trace names orders and idents, never parameter bytes; level
// from the registry value "Reseau" of the traces' key (0, nothing, when
// absent): 1 activation, 2 connections, 9 every order sent or dispatched.
// Its file, ".Reseau.traces", is in the "Debug" folder of the program's data
// folder, made for the program's user alone when the trace is on.
//
// Threads: main thread only. Ownership: not counted; its owner frees it. The
// black-list is the owner's (may be nil). One encoder and one decoder serve
// the whole object; a handler may send, or deactivate the communication,
// while the receive loop runs (the loop tests Actif before each frame).
#pragma once

#include <netinet/in.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/ContextesActivation.h"
#include "core/application/InformationApplication.h"
#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "network/acces/EnvoiHost.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/transport/InfosEchange.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks {

class TBufferDynamique;
class TClassBlackListageClientServeur;

// The event of the black-list that every refused frame or message counts.
inline const QString& cEvenementEchangeDonnees = cEvenementBlackListEchangeDonnees;

// What becomes of a message by the connection its exchange information names
// (TCommunicationIp::AdmettreEmetteur).
enum class TypeAdmissionEmetteur : uint8_t {
  AE_Admis,     // dispatched
  AE_Ignore,    // dropped without a word (nothing a peer should send this side)
  AE_Etranger   // dropped and reported: it speaks for a connection not its own
};

class TCommunicationIp : public TObject {
  KS_CLASSE_DECLAREE(TCommunicationIp, TObject)
 public:
  using TSurMauvaisFormatEchangeDonnees =
      std::function<void(const sockaddr_in& aAdresseIp, const QString& aIdentMachine, const QString& aRaison)>;
  using TSurRequeteActivation = std::function<bool(TCommunicationIp* aSender)>;
  using TSurActivation = std::function<void(TCommunicationIp* aSender)>;
  using TDemandeCreationInfosDistant = std::function<bool(const sockaddr_in& aAdresse)>;
  using TSurSuppressionInfosDistant = std::function<void(int32_t aIdentConnexion, int32_t aIdentConnexionServeur)>;
  using TRemplirHostClient =
      std::function<void(TCommunicationIp* aSender, int32_t aIdentConnexion, TEnvoiHostClient& aHostClient)>;
  using TRemplirHostServeur =
      std::function<void(TCommunicationIp* aSender, int32_t aIdentConnexion, TEnvoiHostServeur& aHostServeur)>;
  using TSurReceptionHostClient =
      std::function<bool(TCommunicationIp* aSender, int32_t aIdentConnexion, TEnvoiHostClient& aHostClient)>;
  using TSurReceptionHostServeur = std::function<bool(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                                      const sockaddr_in& aAdresse, TEnvoiHostServeur& aHostServeur)>;
  using TOnExecutionOrdreReseau = std::function<void(
      TCommunicationIp* aSender, const sockaddr_in& aAdresseEmetteur, const TypeInfosEchange& aInfosEchange,
      const TypeChaineCourte128& aNomOrdre, int32_t aAutorisationsSpeciales, int32_t AIdentifiantInterlocuteur,
      QByteArray& aParametre)>;
  using TOnReceptionReponseOrdre =
      std::function<void(const TypeInfosEchange& aInfosEchange, const TypeChaineCourte128& aNomOrdre,
                         const uint8_t* aParametre, uint32_t aTailleParametre)>;
  using TSurDeconnexionApplicatif = std::function<void(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                                       TypeModeDeconnexionApplicatif aCause, TDateTime aParam)>;

  // Inactive; declares CM_ENVOYER_HOST and CM_DECONNEXION; sets the
  // "Reseau" trace up once for the program. aBlackList may be nil.
  explicit TCommunicationIp(TClassBlackListageClientServeur* aBlackList);
  ~TCommunicationIp() override;
  TCommunicationIp(const TCommunicationIp&) = delete;
  TCommunicationIp& operator=(const TCommunicationIp&) = delete;

  // Declares an order of the suite with its name and sizes.
  void DefinirOrdreDuProtocole(uint32_t aOrdreID, TypeTraitementOrdre aTraitement);
  // Declares an order (bounds above 200 MiB stored as 200 MiB).
  void DefinirOrdreReseau(uint32_t aOrdreID, const QString& aNom, uint32_t aTailleMin, uint32_t aTailleMax,
                          TypeTraitementOrdre aTraitement);
  // The order's name, or its id in hexadecimal when it is not declared.
  QString StrOrdreReseau(uint32_t aOrdreId) const;
  const TXiOrdreReseau& TableOrdreReseau() const { return *FTableOrdreReseau; }

  // Activates (true when active afterwards); asks SurRequeteActivation
  // unless aForcer. The transport's exceptions propagate.
  bool Activer(bool aForcer);
  // Deactivates (true when inactive afterwards); asks SurRequeteDesactivation
  // unless aForcer; a mode other than MDA_Aucun is announced to every peer.
  bool Desactiver(TypeModeDeconnexionApplicatif aMode, bool aForcer);

  // Sending: one message in one frame to the recipients aInfosEchange names.
  // A version of 0 means 1. A frame that cannot be built is not sent, and
  // nothing is reported.
  void EnvoyerOrdre(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID, uint8_t aVersion = 1);
  // The parameters are the pieces joined from the last to the first; consumed.
  void EnvoyerOrdre(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID, std::vector<QByteArray>& aBuffer,
                    uint8_t aVersion = 1);
  // The parameters are ATaille raw bytes of a record.
  void EnvoyerOrdreRecord(const TypeInfosEchange& AInfosEchange, uint32_t AOrdreID, const void* ABuffer,
                          uint32_t ATaille, uint8_t AVersion = 1);
  // CM_ENVOYER_OrdreReseau: the 277-byte header, then aBuffer (consumed).
  void EnvoyerOrdreReseau(const TypeInfosEchange& aInfosEchange, const QString& ANomOrdre, int32_t AAutorisations,
                          int32_t AIdentifiantInterlocuteur, QByteArray& aBuffer);
  // CM_REPONDRE_OrdreReseau: the 262-byte header, then ATailleBuffer bytes
  // (copied once, behind the header).
  void RepondreOrdreReseau(const TypeInfosEchange& aInfosEchange, const QString& ANomOrdre, const void* aBuffer,
                           uint32_t aTailleBuffer);
  // The same frame from a block of ATailleBloc bytes whose first 262 are
  // left for the header (written here) and the answer's bytes follow: the
  // block is read where it lies while the frame is made, never kept.
  void RepondreOrdreReseauEnPlace(const TypeInfosEchange& aInfosEchange, const QString& ANomOrdre, uint8_t* ABloc,
                                  uint32_t ATailleBloc);
  // CM_DECONNEXION with the cause and its date; nothing waits for it to
  // leave (the transports keep a socket they close after it until it has).
  void SignalerArretImminent(const TypeInfosEchange& aInfosEchange, TypeModeDeconnexionApplicatif aMode,
                             TDateTime aParam);
  // CM_ENVOYER_HOST with descriptor bytes already serialised (consumed).
  void EnvoyerHostClient_(const TypeInfosEchange& aInfosEchange, QByteArray& aHost);
  void EnvoyerHostServeur_(const TypeInfosEchange& aInfosEchange, QByteArray& aHost);
  // CM_ENVOYER_HOST with a descriptor serialised in the layout aVersion.
  void EnvoyerHostClient(const TypeInfosEchange& aInfosEchange, const TEnvoiHostClient& aHostClient,
                         TypeVersionHostClient aVersion);
  void EnvoyerHostServeur(const TypeInfosEchange& aInfosEchange, const TEnvoiHostServeur& aHostServeur,
                          TypeVersionHostServeur aVersion);
  // A descriptor filled by OnRemplirInfosHostClient, then this machine's
  // full name and IPv4 addresses.
  void EnvoyerHostClient(const TypeInfosEchange& aInfosEchange, TypeVersionHostClient aVersion);
  // A descriptor filled by OnRemplirInfosHostServeur, then this machine's
  // full name, this side's product kind and process kind.
  void EnvoyerHostServeur(const TypeInfosEchange& aInfosEchange, TypeVersionHostServeur aVersion);

  // The recipient of every connected peer.
  virtual TypeInfosEchange AToutLeMondeConnecte() const;

  TypeDefinitionProtocole Protocole() const { return FProtocole; }
  // "UDP", "TCP".
  QString NomProtocole() const;
  bool Actif() const { return FActif; }
  const QString& AdresseLocal() const { return FAdresseLocal; }
  void SetAdresseLocal(const QString& AValeur) { FAdresseLocal = AValeur; }
  const QString& AdresseDistant() const { return FAdresseDistant; }
  void SetAdresseDistant(const QString& AValeur) { FAdresseDistant = AValeur; }
  const QString& PortLocal() const { return FPortLocal; }
  void SetPortLocal(const QString& AValeur) { FPortLocal = AValeur; }
  const QString& PortDistant() const { return FPortDistant; }
  virtual void SetPortDistant(const QString& AValeur) { FPortDistant = AValeur; }
  // The servers' PortLocal, the clients' PortDistant.
  virtual QString GetPortServeur() const = 0;
  TypeGenreProcess GenreApplication() const { return FGenreApplication; }
  void SetGenreApplication(TypeGenreProcess AValeur) { FGenreApplication = AValeur; }
  TypeProduitQuarnSolvane GenreProduit() const { return FGenreProduit; }
  void SetGenreProduit(TypeProduitQuarnSolvane AValeur) { FGenreProduit = AValeur; }
  const QString& NomApplication() const { return FNomApplication; }
  void SetNomApplication(const QString& AValeur) { FNomApplication = AValeur; }
  TClassBlackListageClientServeur* BlackListageClientServeur() const { return FBlackListageClientServeur; }
  uint16_t ProduitsCompatibles() const { return FProduitsCompatibles; }
  void SetProduitsCompatibles(uint16_t aValue) { FProduitsCompatibles = aValue; }
  // The largest frame data a connection may send (at most 200 MiB).
  int32_t TailleMaxTrame() const { return FTailleMaxTrame; }
  void SetTailleMaxTrame(int32_t AValeur);

  // The events, nil at creation.
  TSurMauvaisFormatEchangeDonnees SurMauvaisFormatEchangeDonnees;
  TSurRequeteActivation SurRequeteActivation;
  TSurRequeteActivation SurRequeteDesactivation;
  TSurActivation SurActivation;
  TSurActivation SurDesactivation;
  TDemandeCreationInfosDistant SurDemandeCreationInfosDistant;
  TSurSuppressionInfosDistant SurSuppressionInfosDistant;
  TRemplirHostClient OnRemplirInfosHostClient;
  TRemplirHostServeur OnRemplirInfosHostServeur;
  TSurReceptionHostClient OnReceptionHostClient;
  TSurReceptionHostServeur OnReceptionHostServeur;
  // Where network orders and their answers leave this layer.
  TOnExecutionOrdreReseau ExecuterOrdreReseau;
  TOnReceptionReponseOrdre OnReceptionReponseOrdre;

 protected:
  // Reports a refused frame or message: a failed "EchangeDonnées" for the
  // peer's address in the black-list (when there is one), then
  // SurMauvaisFormatEchangeDonnees.
  virtual void SignalerMauvaisFormat(const sockaddr_in& aAdresse, const QString& aMachine, const QString& aRaison);
  // A clear order read on an enciphered flow (aTrame holds its message): not
  // dispatched, reported to SurMauvaisFormatEchangeDonnees and to nothing
  // else (the peer's session is enciphered: one clear frame costs it that
  // order, never its address's black-list points). The TCP layer also
  // answers the refusal of a network order that waits for an answer.
  virtual void RefuserOrdreEnClair(const sockaddr_in& aAdresse, const QString& aMachine,
                                   const TypeTrameDecodee& aTrame);
  // Whether a message aOrdreId read on connection aIdentConnexion may speak
  // for the connection its exchange information names (a server may also
  // rewrite it, or drop what no peer sends it). Admitted here.
  virtual TypeAdmissionEmetteur AdmettreEmetteur(int32_t aIdentConnexion, uint32_t aOrdreId,
                                                 TypeInfosEchange& aInfosEchange) {
    return TypeAdmissionEmetteur::AE_Admis;
  }
  // Called for every decoded order before it is dispatched.
  virtual void SurOrdreRecu(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange, uint32_t aOrdreId) {}
  // Sends a finished frame to the recipients aInfosEchange names, each
  // through EncoderPourFlux with its emission side. Nothing here.
  virtual void EmettreTrame(const TypeInfosEchange& aInfosEchange, const QByteArray& aTrame) {}
  // The handlers of CM_ENVOYER_HOST (true) and CM_DECONNEXION (false).
  virtual bool RecevoirHostDistant(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                                   uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille);
  virtual bool RecevoirDeconnexion(const sockaddr_in& aAdresseDistant, const TypeInfosEchange& aInfosEchange,
                                   uint32_t aOrdreId, const uint8_t* aParametre, uint32_t aTaille);
  // The transport opens its socket (its exceptions propagate); true when active.
  virtual bool ActiverCommunication();
  // Announces the disconnection (a mode other than MDA_Aucun) to every peer
  // and marks the communication inactive; the transports close afterwards.
  virtual bool DesactiverCommunication(TypeModeDeconnexionApplicatif aMode);

  // Decodes and dispatches every whole frame of aBuffer, received from
  // aAdresse on a flow whose reception side is aReception; frames above
  // aTailleMaxTrame (the connection's limit; TailleMaxTrame when 0) are refused.
  // At most aMaxMessages messages are dispatched: true when it stopped there
  // with bytes left in the buffer (the caller comes back for them).
  bool TraiterDonneesRecues(TBufferDynamique& aBuffer, const sockaddr_in& aAdresse,
                            const TypeFormatFluxDonnees& aReception, int32_t aIdentConnexion,
                            const QString& aMachine, int32_t aTailleMaxTrame = 0,
                            int32_t aMaxMessages = INT32_MAX);
  // Read the header of a CM_ENVOYER_OrdreReseau / CM_REPONDRE_OrdreReseau
  // block for its handler: true when valid; a malformed header is reported
  // like a size error, a block of another version is ignored silently.
  bool LireEnvoyerOrdreReseau(const sockaddr_in& aAdresse, const uint8_t* aParametre, uint32_t aTaille,
                              TypeEnteteEnvoyerOrdreReseau& AEntete);
  bool LireRepondreOrdreReseau(const sockaddr_in& aAdresse, const uint8_t* aParametre, uint32_t aTaille,
                               TypeEnteteRepondreOrdreReseau& AEntete);
  // A finished frame as the emission side aEmission wants it.
  static QByteArray EncoderPourFlux(const QByteArray& aTrame, const TypeFormatFluxDonnees& aEmission);
  // True for kind 0, this side's kind, or a kind up to 15 set in ProduitsCompatibles.
  bool EstProduitCompatible(TypeProduitQuarnSolvane aGenreProduit) const;
  bool AutoriserCreationInfosDistant(const sockaddr_in& aAdresse);
  void SignalerSuppressionInfosDistant(int32_t aIdentConnexion, int32_t aIdentConnexionServeur);
  bool SignalerReceptionHostClient(int32_t aIdentConnexion, TEnvoiHostClient& aHostClient);
  bool SignalerReceptionHostServeur(int32_t aIdentConnexion, const sockaddr_in& aAdresse,
                                    TEnvoiHostServeur& aHostServeur);
  // Dispatches one decoded order; answers whether decoding may go on.
  bool TraiterOrdreReseau(const sockaddr_in& aAdresse, const QString& aMachine, QByteArray& aParametres,
                          uint32_t aOrdreId, const TypeInfosEchange& aInfosEchange);

  bool FActif = false;
  TypeDefinitionProtocole FProtocole = TypeDefinitionProtocole::UDP;
  // How many reports SignalerMauvaisFormat made (a transport tells which
  // connection earned the points of a read).
  uint64_t FNombreSignalements = 0;
  // False once the object is destroyed: a loop or a wait that runs events
  // keeps a copy and stops touching the object when it turns false.
  std::shared_ptr<bool> FVivant = std::make_shared<bool>(true);

 private:
  void Envoyer(const TypeInfosEchange& aInfosEchange, uint32_t aOrdreID, std::vector<QByteArray>& aPieces,
               uint8_t aVersion);

  QString FAdresseLocal;
  QString FAdresseDistant;
  QString FPortLocal;
  QString FPortDistant;
  TypeGenreProcess FGenreApplication = TypeGenreProcess::GP_Client;
  TypeProduitQuarnSolvane FGenreProduit = TypeProduitQuarnSolvane::PQS_NONASSIGNE;
  QString FNomApplication;
  std::unique_ptr<TXiOrdreReseau> FTableOrdreReseau;
  uint16_t FProduitsCompatibles = 0;
  TClassBlackListageClientServeur* FBlackListageClientServeur;
  int32_t FTailleMaxTrame = TailleMaxDonneesTrame;
  std::unique_ptr<TEncodeurTrames> FEncodeur;
  std::unique_ptr<TDecodeurTrames> FDecodeur;
  // The descriptor of each side sent last, its layout and its bytes: one
  // filled the same is not serialised again.
  struct TDescripteursEnvoyes;
  std::unique_ptr<TDescripteursEnvoyes> FDescripteursEnvoyes;
};

}  // namespace ks
