// The nine login orders. A client of the controller proves a user's identity
// with three requests, always in this order (identification, authentication,
// log-in) and logs out with a fourth; the controller tells a data server how
// the login of each of that data server's own clients ended with four signal
// orders, and a server asks its clients to log in again with the ninth.
//
// Wire fields, after those of TOrdreReseau (integers little-endian; "raw"
// one byte copied as is; "array" a Cardinal length and the bytes, at most
// the bytes left; strings the formatter's):
//
//   TDemanderIdentification
//     request  mode (raw), challenge (array)
//     answer   GenreUtilisateur (Byte), IdentUtilisateur, IdentEtendu,
//              Reserve1, ModeComparaisonMotDePasse, Reserve2,
//              ModeComparaisonMotDePasseEtendu (Cardinals), result (raw),
//              proof (array)
//   TDemanderAuthentification
//     request  proof (array)
//     answer   32 raw bytes, result (raw), a Byte, two Cardinals, a text of
//              at most 60 characters (string), session (array)
//   TSeLoguer
//     request  requested status (raw), option (Boolean)
//     answer   granted status (raw), result (raw)
//   TSeDeloguer                          no field of its own
//   TSignalerReponseIdentificationClient IdentConnexion (Cardinal), result
//     (raw), GenreUtilisateur (Byte), IdentUtilisateur, IdentEtendu
//     (Cardinals), StrIdentiteClient (string)
//   TSignalerReponseAuthentificationClient  the same, then the session key
//     (string, at most 60 characters)
//   TSignalerReponseLoginClient          IdentConnexion (Cardinal), requested
//     and granted status (raw)
//   TSignalerClientDelogue               IdentConnexion (Cardinal)
//   TSignalerReconnexion                 no field of its own
//
// A status that names no TypeStatutConnexion, a text beyond its 60
// characters or an array beyond the bytes left refuses the order as it is
// read (EReadError), before anything changes.
//
// Who runs them: the four requests call the controller's login manager
// (IGestionnaireLoginServeur), which this program does not register (a data
// server passes them on to the controller: it has no party of their
// identifier); without it they answer the error "Impossible de trouver le
// gestionnaire de login". The signal orders and TSignalerReconnexion are
// reserved to the controller (a data server refuses them from its clients;
// its controller client runs them): the signal orders change the record of
// the client they name in the server object (IServeur), record the outcome
// in its black-list and fire the login events (AClient false) on the
// client-side login manager when one is registered; TSignalerReconnexion asks
// that manager to log in again.
//
// Black-list points: the points a connection cost at its acceptance are
// given back only when the controller reports a successful authentication
// of that connection, never on what a client declares of itself.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "network/login/InterfacesLogin.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

struct IServeur;

// The four requests: each expects its answer.
class TOrdreLogin : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TOrdreLogin, TCommandeReseau)
 public:
  explicit TOrdreLogin(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  // Sending: an answer expected.
  explicit TOrdreLogin(IInterlocuteur* AContexte);

 protected:
  // The controller's login manager; nil (the answer an error) without one.
  Ptr<IGestionnaireLoginServeur> GestionnaireServeur(Ptr<IResultat>& AResultat);
};

class TDemanderIdentification : public TOrdreLogin {
  KS_CLASSE_DECLAREE(TDemanderIdentification, TOrdreLogin)
 public:
  using TOrdreLogin::TOrdreLogin;

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  uint8_t FMode = 0;
  TByteDynArray FChallenge;
  TypeChampsReponseIdentification FReponseIdentification;
  TypeResultatReponseLogin FResultat = TypeResultatReponseLogin::LoginInconnu;
};

class TDemanderAuthentification : public TOrdreLogin {
  KS_CLASSE_DECLAREE(TDemanderAuthentification, TOrdreLogin)
 public:
  using TOrdreLogin::TOrdreLogin;

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  TByteDynArray FPreuve;
  TypeChampsReponseAuthentification FReponseAuthentification;
  TypeResultatReponseLogin FResultat = TypeResultatReponseLogin::MotDePasseIncorrect;
};

class TSeLoguer : public TOrdreLogin {
  KS_CLASSE_DECLAREE(TSeLoguer, TOrdreLogin)
 public:
  using TOrdreLogin::TOrdreLogin;

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  TypeStatutConnexion FStatutDemande = TypeStatutConnexion::NonAutorise;
  bool FOption = false;
  TypeStatutConnexion FStatutObtenu = TypeStatutConnexion::NonAutorise;
  TypeResultatReponseLogin FResultat = TypeResultatReponseLogin::ConnexionRefusee;
};

class TSeDeloguer : public TOrdreLogin {
  KS_CLASSE_DECLAREE(TSeDeloguer, TOrdreLogin)
 public:
  using TOrdreLogin::TOrdreLogin;

  void Traiter(Ptr<IResultat>& AResultat) override;
};

// The signal orders: commands from the controller about one client of the
// data server.
class TSignalLoginClient : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TSignalLoginClient, TCommandeReseau)
 public:
  using TCommandeReseau::TCommandeReseau;

  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  uint32_t FIdentConnexion = 0;

 protected:
  // The server object, the client's row number and record; false when the
  // client is gone (nothing to do). Without a server object the answer is
  // the error "Impossible de trouver le Serveur" and the answer false.
  bool TrouverClient(Ptr<IResultat>& AResultat, Ptr<IServeur>& AServeur, int32_t& ANumero,
                     TypeClientIP& AClient);
  // Counts the outcome of ANomEvenement for the client in the server's
  // black-list, when it has one.
  static void EnregistrerBlackList(IServeur* AServeur, const TypeClientIP& AClient,
                                   const QString& ANomEvenement, bool AEchec);
};

class TSignalerReponseIdentificationClient : public TSignalLoginClient {
  KS_CLASSE_DECLAREE(TSignalerReponseIdentificationClient, TSignalLoginClient)
 public:
  using TSignalLoginClient::TSignalLoginClient;

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  TypeResultatReponseLogin FResultat = TypeResultatReponseLogin::LoginInconnu;
  uint8_t FGenreUtilisateur = 0;
  uint32_t FIdentUtilisateur = 0;
  uint32_t FIdentEtendu = 0;
  QString FStrIdentiteClient;

 protected:
  // Copies the user's fields into the record (result 0 only).
  void CopierUtilisateur(TypeClientIP& AClient) const;
};

class TSignalerReponseAuthentificationClient : public TSignalerReponseIdentificationClient {
  KS_CLASSE_DECLAREE(TSignalerReponseAuthentificationClient, TSignalerReponseIdentificationClient)
 public:
  using TSignalerReponseIdentificationClient::TSignalerReponseIdentificationClient;

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  QString FCleSession;  // at most 60 characters
};

class TSignalerReponseLoginClient : public TSignalLoginClient {
  KS_CLASSE_DECLAREE(TSignalerReponseLoginClient, TSignalLoginClient)
 public:
  using TSignalLoginClient::TSignalLoginClient;

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  TypeStatutConnexion FStatutDemande = TypeStatutConnexion::NonAutorise;
  TypeStatutConnexion FStatutObtenu = TypeStatutConnexion::NonAutorise;
};

class TSignalerClientDelogue : public TSignalLoginClient {
  KS_CLASSE_DECLAREE(TSignalerClientDelogue, TSignalLoginClient)
 public:
  using TSignalLoginClient::TSignalLoginClient;

  void Traiter(Ptr<IResultat>& AResultat) override;
};

class TSignalerReconnexion : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TSignalerReconnexion, TCommandeReseau)
 public:
  using TCommandeReseau::TCommandeReseau;

  void Traiter(Ptr<IResultat>& AResultat) override;
};

// Writes and reads a status as one raw byte; reading a byte that names no
// status raises EReadError.
void EcrireStatutConnexion(IFormatter* AFormateur, TypeStatutConnexion AStatut);
void LireStatutConnexion(IFormatter* AFormateur, TypeStatutConnexion& AStatut);

// Declares the nine orders (in their order) and reserves the last five to
// the controller (the network library's start-up).
void DeclarerMetaInfoOrdresLogin();

}  // namespace ks
