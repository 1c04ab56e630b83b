// The service's own login: the administrator's credentials a program started
// by the system's service manager (or relaunched by the update service) logs
// in to the controller with, since nobody is there to type them.
//
// TParametresConnexionServiceNTClient (IParametresConnexionServiceNTClient)
// keeps them in the application's store, in the section
// "PARAMETRESSERVICENT": the elements "LOGIN" and "MOTDEPASSE", each the
// enciphered value in its text form (the block in upper-case hexadecimal,
// then its comparison mode); the clear texts are never written. A text that
// does not read is an empty value. The data server makes it with no option:
// the login is stored and changed, the controller's address is not kept
// here (the controller link keeps its own).
//
// Each setter that changes a value writes the section at once and saves the
// store (a crash meanwhile may leave the file unreadable: the next start
// then finds no stored login and waits for one to be typed); setting an
// equal value writes nothing. The values are read from the store's document
// each time they are asked for.
//
// It reacts to the login replies of the login manager given at creation:
// after this program's own successful login, the credentials that logged in
// (the login manager's extended login and password: the administrator's,
// the ones the login window or the automatic start gave) become the stored
// ones, so that the next start as a service logs in by itself; the user of
// that login in the program's users base (IGestionBaseUtilisateurs, just
// fetched) becomes the stored user.
//
// And it follows the users base (its users registry, from its creation to
// its end): when the controller modifies the stored user (a login manager
// given), its login and password are stored again as the row has them (the
// login in clear enciphered anew; the password's protected form, which is
// its enciphered value), so that the next automatic start does not log in
// with a password the controller no longer takes. A row's value that is
// empty or does not decipher leaves the stored one as it is (it would be no
// credential at all); a value equal to the stored one writes nothing. The
// stored user is known only from a login of this run: after a start, the
// first changes before a login are not followed.
//
// TFichierMDPSPRServiceSysteme (IFichierMDPSPRPourServiceNT): where the
// program started by the service manager reads the supervisor's password is
// that stored login. The supervisor's password is written there when the
// stored login is the supervisor's (compared as logins compare), or when no
// login is stored yet (the supervisor's login is then stored with it); a
// stored login of another administrator is left alone with its password,
// since the service logs in as that one. Each write saves as the setters
// above do.
//
// Threads: main thread only. Ownership: self-freeing; the store and the
// login manager outlive it.
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "network/login/GestionnaireLogin.h"

namespace ks {

struct IPersistanceParametresApplicatif;
class TXiUtilisateur;
enum class TypeGenreModifBU : uint8_t;

struct IParametresConnexionServiceNTClient : virtual IInterface {
  KS_INTERFACE(IParametresConnexionServiceNTClient, "{C456672C-4FA0-4E15-B097-AED9D09A5F09}")
  virtual TypeLoginChiffre GetLogin() = 0;
  virtual void SetLogin(const TypeLoginChiffre& ALogin) = 0;
  virtual TypeMotDePasseChiffre GetMotDePasse() = 0;
  virtual void SetMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) = 0;

 protected:
  ~IParametresConnexionServiceNTClient() = default;
};

// The supervisor's password where the program run as a service reads it.
struct IFichierMDPSPRPourServiceNT : virtual IInterface {
  KS_INTERFACE(IFichierMDPSPRPourServiceNT, "{1447CF43-6E29-46A0-9C92-DE356EEC3A99}")
  // The password kept for the supervisor of login ALoginSPR; False (AMotDePasse
  // empty) when none is kept for that login.
  virtual bool LireMotDePasseSPR(const TypeLoginChiffre& ALoginSPR, TypeMotDePasseChiffre& AMotDePasse) = 0;
  // Keeps AMotDePasse, enciphered, for the supervisor of login ALoginSPR.
  virtual void EcrireMotDePasseSPR(const TypeLoginChiffre& ALoginSPR, const TypeMotDePasseChiffre& AMotDePasse) = 0;

 protected:
  ~IFichierMDPSPRPourServiceNT() = default;
};

class TParametresConnexionServiceNTClient : public TGestionReponseLogin,
                                            public virtual IParametresConnexionServiceNTClient {
  KS_CLASSE(TParametresConnexionServiceNTClient, TGestionReponseLogin)
  KS_INTERFACES(IParametresConnexionServiceNTClient)
 public:
  // AStore: nil keeps nothing (every value empty). AGestionnaire: nil reacts
  // to no login.
  TParametresConnexionServiceNTClient(IPersistanceParametresApplicatif* AStore,
                                      TGestionnaireLoginClient* AGestionnaire);

  TypeLoginChiffre GetLogin() override;
  void SetLogin(const TypeLoginChiffre& ALogin) override;
  TypeMotDePasseChiffre GetMotDePasse() override;
  void SetMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) override;

  void ReagirReponseLogin(const TypeReponseLogin& AReponse) override;
  void AfterConstruction() override;

  // The ident of the stored user's row (0: none known yet).
  uint32_t IdentUtilisateurGarde() const { return FIdentUtilisateurGarde; }

 protected:
  void Destroy() override;

 private:
  // A row of the users base changed (the users registry).
  void SurChangementUtilisateur(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable);
  // The text of AElement of the section; empty when absent.
  QString Lire(const QString& AElement);
  // Writes ATexte into AElement and saves, unless it holds it already.
  void Ecrire(const QString& AElement, const QString& ATexte);

  Ptr<IPersistanceParametresApplicatif> FStore;
  TGestionnaireLoginClient* FGestionnaireLogin;  // not counted (the base class holds it)
  uint32_t FIdentUtilisateurGarde = 0;
  bool FAbonneUtilisateurs = false;
};

class TFichierMDPSPRServiceSysteme : public TObjetInterfacable, public virtual IFichierMDPSPRPourServiceNT {
  KS_CLASSE(TFichierMDPSPRServiceSysteme, TObjetInterfacable)
  KS_INTERFACES(IFichierMDPSPRPourServiceNT)
 public:
  explicit TFichierMDPSPRServiceSysteme(IParametresConnexionServiceNTClient* AConnexion)
      : TObjetInterfacable(true), FConnexion(AConnexion) {}

  bool LireMotDePasseSPR(const TypeLoginChiffre& ALoginSPR, TypeMotDePasseChiffre& AMotDePasse) override;
  void EcrireMotDePasseSPR(const TypeLoginChiffre& ALoginSPR, const TypeMotDePasseChiffre& AMotDePasse) override;

 private:
  Ptr<IParametresConnexionServiceNTClient> FConnexion;
};

}  // namespace ks
