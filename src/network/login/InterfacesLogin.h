// What the login of a program of the suite to the controller is made of, as
// the other units see it: the result of a login step, the four login events,
// the controller-side login manager the request orders call, and the
// client-side login manager (OrdresLogin.h, GestionnaireLogin.h).
//
// Results travel as one raw byte. A value the table does not name reads as
// itself and shows as "???". ErreurCommunication never travels: it is this
// program's answer when a login could not reach the controller (the link
// down, no answer), so that a failure of the network is not reported as an
// unknown login.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "network/communication/ClientsIP.h"

namespace ks {

class TGestionnaireInvocateursMultiples;
struct TypeLoginChiffre;
struct TypeMotDePasseChiffre;

enum class TypeResultatReponseLogin : uint8_t {
  LoginOk = 0,
  LoginInconnu = 1,
  MotDePasseIncorrect = 2,
  DroitsInsuffisants = 3,
  GroupeInconnu = 4,
  DemandeIncompatibleAvecGroupe = 5,
  ConnexionRefusee = 7,
  GenreClientNonAutorise = 8,
  // Local only: the controller could not be reached.
  ErreurCommunication = 255,
};

// The text of a result ("???" for a value the table does not name).
QString TexteResultatReponseLogin(TypeResultatReponseLogin AResultat);

// The login events. Client is true when the event concerns this program's
// own login to the controller (fired by the login manager), false when it
// concerns one of the data server's clients (fired by the signal orders).
struct TypeReponseIdentificationLogin {
  bool Client = false;
  int32_t IdentConnexion = 0;
  uint8_t GenreUtilisateur = 0;
  uint32_t IdentUtilisateur = 0;
  uint32_t IdentEtendu = 0;
  TypeStatutConnexion Statut = TypeStatutConnexion::NonAutorise;
  TypeResultatReponseLogin Resultat = TypeResultatReponseLogin::LoginOk;
};
using TEvenementReponseIdentification = TMethode<void(const TypeReponseIdentificationLogin&)>;

// The same fields, a type of its own so that the event has its own invoker.
struct TypeReponseAuthentificationLogin : TypeReponseIdentificationLogin {};
using TEvenementReponseAuthentification = TMethode<void(const TypeReponseAuthentificationLogin&)>;

struct TypeReponseLogin {
  bool Client = false;
  int32_t IdentConnexion = 0;
  uint8_t GenreUtilisateur = 0;
  uint32_t IdentUtilisateur = 0;
  uint32_t IdentEtendu = 0;
  bool Relogin = false;
  TypeStatutConnexion StatutDemande = TypeStatutConnexion::NonAutorise;
  TypeStatutConnexion StatutObtenu = TypeStatutConnexion::NonAutorise;
  TypeResultatReponseLogin Resultat = TypeResultatReponseLogin::LoginOk;
};
using TEvenementReponseLogin = TMethode<void(const TypeReponseLogin&)>;

struct TypeAnnulationLogin {
  bool Client = false;
  int32_t IdentConnexion = 0;
};
using TEvenementAnnulationLogin = TMethode<void(const TypeAnnulationLogin&)>;

// The answer fields of an identification. Reserve1 and Reserve2 travel and
// are not read by this program.
struct TypeChampsReponseIdentification {
  uint8_t GenreUtilisateur = 0;
  uint32_t IdentUtilisateur = 0;
  uint32_t IdentEtendu = 0;
  uint32_t Reserve1 = 0;
  uint32_t ModeComparaisonMotDePasse = 0;
  uint32_t Reserve2 = 0;
  uint32_t ModeComparaisonMotDePasseEtendu = 0;
  TByteDynArray Preuve;  // the controller's 16 bytes, enciphered; may be empty
};

// The answer fields of an authentication; this program reads only the
// session block (and the result, which the order carries).
struct TypeChampsReponseAuthentification {
  uint8_t Octets[32] = {};
  uint8_t Octet = 0;
  uint32_t Cardinal1 = 0;
  uint32_t Cardinal2 = 0;
  QString Texte;  // at most 60 characters
  TByteDynArray Session;
};

// The controller's login manager: what the request orders call on the
// controller with the requesting connection's ident. Not registered in this
// program (the orders then answer an error); the test controller registers
// its own.
struct IGestionnaireLoginServeur : virtual IInterface {
  KS_INTERFACE(IGestionnaireLoginServeur, "{C2E85A17-4D93-4B6E-A1F0-7E3B92D5C468}")
  virtual TypeResultatReponseLogin DemanderIdentification(int32_t AIdentConnexion, TypeGenreProcess AGenreClient,
                                                          uint8_t AMode, const TByteDynArray& AChallenge,
                                                          TypeChampsReponseIdentification& AReponse) = 0;
  virtual TypeResultatReponseLogin DemanderAuthentification(int32_t AIdentConnexion, const TByteDynArray& APreuve,
                                                            TypeChampsReponseAuthentification& AReponse) = 0;
  virtual TypeResultatReponseLogin SeLoguer(int32_t AIdentConnexion, TypeStatutConnexion AStatutDemande, bool AOption,
                                            TypeStatutConnexion& AStatutObtenu) = 0;
  virtual void SeDeloguer(int32_t AIdentConnexion) = 0;

 protected:
  ~IGestionnaireLoginServeur() = default;
};

// The client-side login manager (GestionnaireLogin.h): this program's login
// to the controller, and the events of every login it hears of.
struct IGestionnaireLoginClient : virtual IInterface {
  KS_INTERFACE(IGestionnaireLoginClient, "{8F4B06D2-3C71-4A5E-9B28-D1E640C7A3F9}")
  // Where the four login events are subscribed to and fired.
  virtual TGestionnaireInvocateursMultiples* GestionnaireEvenementsLogin() = 0;
  // Runs the whole login with these credentials and bytes (kept for Reloguer).
  virtual TypeResultatReponseLogin Loguer(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                          const TypeLoginChiffre& ALoginEtendu,
                                          const TypeMotDePasseChiffre& AMotDePasseEtendu, uint8_t AMode,
                                          TypeStatutConnexion AStatutDemande, bool AOption) = 0;
  // The last login again, relogin flag set.
  virtual TypeResultatReponseLogin Reloguer() = 0;
  // Logs out here whatever the controller answers (its refusal raised after).
  virtual void Deloguer() = 0;

 protected:
  ~IGestionnaireLoginClient() = default;
};

}  // namespace ks
