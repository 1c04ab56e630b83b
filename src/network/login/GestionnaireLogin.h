// This program's login to the controller: the login service, which sends
// each login order (OrdresLogin.h) synchronously through the controller's
// party (identifier 8); the login manager, which runs the whole sequence,
// keeps the credentials for a relogin, logs out and fires the login events;
// the base of the objects that react to a login reply; and the blocks the
// sequence builds.
//
// The sequence (Loguer):
//  1. the first cipher is keyed with the login and the extended login;
//  2. a 16-byte challenge whose low five bits are 16 distinct positions of
//     0..31 (ConstruireChallengeLogin), enciphered, goes with
//     TDemanderIdentification; the identification event fires;
//  3. the second cipher is keyed with the login, the password, the extended
//     login and the extended password, the passwords taking the comparison
//     modes the answer gives;
//  4. the controller's proof deciphers to 16 bytes with the second cipher
//     (16 zero bytes when it is empty or does not decipher); the 48-byte
//     block (ConstruireBlocAuthentification) carries them at the challenge's
//     positions and goes, enciphered, with TDemanderAuthentification; the
//     authentication event fires;
//  5. the result is the identification's when not 0, else the
//     authentication's; while 0, the session block must decipher to exactly
//     122 bytes (a 16-bit length and 60 UTF-16 characters: the session key),
//     else the result is 2 and the flow is left as it was; with the key,
//     both sides of the link's flow become enciphered;
//  6. while 0, TSeLoguer with the requested status and the option gives the
//     result and the granted status; on success the link fetches the whole
//     users base from the controller (over its direct connection, into the
//     registered users-base manager; a failed fetch leaves the result as it
//     is, its reason kept in ErreurRecuperationBaseUtilisateurs), then the
//     connected user is recorded in the registered holder
//     (IGestionUtilisateurConnecte, with the link's three idents);
//  7. in every case the log-in event fires and the result is answered.
// An exception inside the sequence answers LoginInconnu, except a failure to
// reach the controller (no party 8, no client object connected, no answer),
// which answers ErreurCommunication. The log-in event fires then too.
//
// Randomness: the challenge, the block's filling, and through the cipher the
// initialisation vectors, come from the system's cryptographic generator.
// The source of the challenge and of the block's filling can be replaced for
// tests (SetSourceAleatoire), so that their clear bytes are known.
//
// Threads: the main thread. Ownership: the manager owns its events manager;
// the service, the client objects and the parties are its creator's.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "network/login/InterfacesLogin.h"

namespace ks {

struct IGestionnaireInterlocuteurs;
struct IInterlocuteur;
class TQsClient;

// The controller could not be reached: the login's own result for it.
class EEchecCommunicationLogin : public Exception {
  KS_CLASSE_DECLAREE(EEchecCommunicationLogin, Exception)
 public:
  using Exception::Exception;
};

// Fills ATaille bytes at random.
using TSourceAleatoireLogin = std::function<void(uint8_t* AOctets, int32_t ATaille)>;
// The system's cryptographic generator.
void SourceAleatoireSystemeLogin(uint8_t* AOctets, int32_t ATaille);

inline constexpr int32_t TailleChallengeLogin = 16;
inline constexpr int32_t TailleBlocAuthentificationLogin = 48;
inline constexpr int32_t TailleBlocSessionLogin = 122;

// The challenge: for byte i, k drawn in 0..31-i and moved to the k-th free
// position of 0..31, plus random high three bits.
void ConstruireChallengeLogin(const TSourceAleatoireLogin& ASource, uint8_t* AChallenge);
// 32 random bytes with AValeur[i] at position (AChallenge[i] AND 31), then
// 16 random bytes.
void ConstruireBlocAuthentification(const TSourceAleatoireLogin& ASource, const uint8_t* AChallenge,
                                    const uint8_t* AValeur, uint8_t* ABloc);
// The 122 bytes of a session key (at most 60 characters: a longer key is cut).
void OctetsSessionLogin(const QString& ACle, uint8_t* AOctets);
// The session key of 122 bytes; false when the length field exceeds 60.
bool CleSessionLogin(const uint8_t* AOctets, QString& ACle);

// The login service: one synchronous order per operation, through party 8
// of the manager given. Each answers the result the controller gave, or
// raises EEchecCommunicationLogin when the order did not reach it (the
// remote exceptions go on as they are).
struct IServiceLogin : virtual IInterface {
  KS_INTERFACE(IServiceLogin, "{51C9A8E4-0B27-4F3D-8E6C-94A2D17B35F0}")
  virtual TypeResultatReponseLogin SeLoguer(TypeStatutConnexion AStatutDemande, bool AOption,
                                            TypeStatutConnexion& AStatutObtenu) = 0;
  virtual void SeDeloguer() = 0;

 protected:
  ~IServiceLogin() = default;
};

struct IServiceLoginQuarn : virtual IServiceLogin {
  KS_INTERFACE(IServiceLoginQuarn, "{A7E3015C-62D8-4B94-B1F5-3C08E9D26A71}")
  virtual TypeResultatReponseLogin DemanderIdentification(uint8_t AMode, const TByteDynArray& AChallenge,
                                                          TypeChampsReponseIdentification& AReponse) = 0;
  virtual TypeResultatReponseLogin DemanderAuthentification(const TByteDynArray& APreuve, TByteDynArray& ASession) = 0;

 protected:
  ~IServiceLoginQuarn() = default;
};

class TServiceLoginQuarn : public TObjetInterfacable, public virtual IServiceLoginQuarn {
  KS_CLASSE_DECLAREE(TServiceLoginQuarn, TObjetInterfacable)
  KS_INTERFACES(IServiceLogin, IServiceLoginQuarn)
 public:
  explicit TServiceLoginQuarn(IGestionnaireInterlocuteurs* AInterlocuteurs);

  TypeResultatReponseLogin SeLoguer(TypeStatutConnexion AStatutDemande, bool AOption,
                                    TypeStatutConnexion& AStatutObtenu) override;
  void SeDeloguer() override;
  TypeResultatReponseLogin DemanderIdentification(uint8_t AMode, const TByteDynArray& AChallenge,
                                                  TypeChampsReponseIdentification& AReponse) override;
  TypeResultatReponseLogin DemanderAuthentification(const TByteDynArray& APreuve, TByteDynArray& ASession) override;

 private:
  // Sends AOrdre (made with party 8) and waits for its answer.
  template <class O>
  void EnvoyerOrdreLogin(O& AOrdre);
  Ptr<IInterlocuteur> InterlocuteurControleur();

  Ptr<IGestionnaireInterlocuteurs> FInterlocuteurs;
};

class TGestionnaireInvocateursMultiples;

class TGestionnaireLoginClient : public TObjetInterfacable, public virtual IGestionnaireLoginClient {
  KS_CLASSE_DECLAREE(TGestionnaireLoginClient, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireLoginClient)
 public:
  // AClientPrefere is used when it is connected, else AClientSecours (each
  // may be nil); AReserve is kept and not used.
  TGestionnaireLoginClient(IServiceLoginQuarn* AService, TQsClient* AClientPrefere, TQsClient* AClientSecours,
                           IInterface* AReserve = nullptr);
  ~TGestionnaireLoginClient() override;

  TGestionnaireInvocateursMultiples* GestionnaireEvenementsLogin() override { return FEvenements.get(); }
  TypeResultatReponseLogin Loguer(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                  const TypeLoginChiffre& ALoginEtendu, const TypeMotDePasseChiffre& AMotDePasseEtendu,
                                  uint8_t AMode, TypeStatutConnexion AStatutDemande, bool AOption) override;
  TypeResultatReponseLogin Reloguer() override;
  // Sends the log-out, puts the link's flow back to its plain default,
  // resets the connected user and fires the cancellation event (a
  // subscriber's exception swallowed), whatever the controller answered: a
  // failure to reach it is ignored; an exception it answered is raised again
  // after the log-out, which is done all the same.
  void Deloguer() override;

  // Replaces the source of the challenge and of the block's filling (tests).
  void SetSourceAleatoire(TSourceAleatoireLogin ASource) { FSource = std::move(ASource); }
  // Why the users-base fetch of the last successful login failed (empty:
  // it went through, or no login succeeded).
  const QString& ErreurRecuperationBaseUtilisateurs() const { return FErreurRecuperation; }
  // The extended login and password of the last login asked (kept for a
  // relogin): the administrator's, whom this program logs in as.
  const TypeLoginChiffre& LoginEtendu() const { return FLoginEtendu; }
  const TypeMotDePasseChiffre& MotDePasseEtendu() const { return FMotDePasseEtendu; }

 protected:
  // The sequence with the kept credentials and bytes.
  virtual TypeResultatReponseLogin ExecuterLogin(bool ARelogin);

 private:
  TQsClient* ClientUtilise() const;
  TypeResultatReponseLogin Sequence(TQsClient& AClient, bool ARelogin, TypeReponseLogin& AEvenement);

  Ptr<IServiceLoginQuarn> FService;
  TQsClient* FClientPrefere;
  TQsClient* FClientSecours;
  Ptr<IInterface> FReserve;
  std::unique_ptr<TGestionnaireInvocateursMultiples> FEvenements;
  TypeLoginChiffre FLogin;
  TypeMotDePasseChiffre FMotDePasse;
  TypeLoginChiffre FLoginEtendu;
  TypeMotDePasseChiffre FMotDePasseEtendu;
  uint8_t FMode = 0;
  TypeStatutConnexion FStatutDemande = TypeStatutConnexion::DemandeInvite;
  bool FOption = false;
  TSourceAleatoireLogin FSource = SourceAleatoireSystemeLogin;
  QString FErreurRecuperation;
};

// The reaction to a login reply of a login manager: subscribed to its
// TEvenementReponseLogin once made (AfterConstruction), taken out when
// destroyed.
struct IGestionReponseLogin : virtual IInterface {
  KS_INTERFACE(IGestionReponseLogin, "{3D6F92B0-84E1-4C7A-A5D3-0B19E7F4C826}")
  virtual void ReagirReponseLogin(const TypeReponseLogin& AReponse) = 0;

 protected:
  ~IGestionReponseLogin() = default;
};

class TGestionReponseLogin : public TObjetInterfacable, public virtual IGestionReponseLogin {
  KS_CLASSE_DECLAREE(TGestionReponseLogin, TObjetInterfacable)
  KS_INTERFACES(IGestionReponseLogin)
 public:
  explicit TGestionReponseLogin(IGestionnaireLoginClient* AGestionnaire);

  void AfterConstruction() override;

 protected:
  void Destroy() override;

 private:
  void SurReponseLogin(const TypeReponseLogin& AReponse) { ReagirReponseLogin(AReponse); }

  Ptr<IGestionnaireLoginClient> FGestionnaire;
  bool FAbonne = false;
};

}  // namespace ks
