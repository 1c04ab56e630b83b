// The connected-user holder of a server program: who is logged in, with
// which connection idents, kind, user row and granted status. The server
// object records the sender of each order here around its execution
// (IContexteUtilisateurConnecte), the login manager records this program's
// own login, the planning's rights facade reads the user and the users base
// through IGestionUtilisateurConnecte.
//
// The users table is read through the users-base manager at each question,
// the login too (from the user's row, when asked: recording a user, which
// the server does twice around every order, reads nothing); a row that is
// gone answers as absent.
//
// Local login check (VerifierLoginLocal): a row without a password (the
// guest and every built-in account until one is set) never matches, an empty
// password never matches either, so that no account of this server logs in
// with an empty password.
//
// Threads: the main thread. Ownership: counted; holds the manager counted.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/login/InterfacesLogin.h"

namespace ks {

struct IGestionBaseUtilisateurs;
struct TypeUtilisateur;
class TXiUtilisateur;

class TGestionUtilisateurConnecte : public TObjetInterfacable,
                                    public virtual IGestionUtilisateurConnecte,
                                    public virtual IContexteUtilisateurConnecte {
  KS_CLASSE_DECLAREE(TGestionUtilisateurConnecte, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte, IContexteUtilisateurConnecte)
 public:
  // AGestion may be nil (no users base: no row ever found); the rights are
  // those of the data server of ident AIdentServeurDonnees.
  explicit TGestionUtilisateurConnecte(IGestionBaseUtilisateurs* AGestion, uint32_t AIdentServeurDonnees = 0);
  // The data server whose rights and profiles the users base answers
  // (the program's current one, once known).
  void SetIdentServeurDonnees(uint32_t AIdentServeurDonnees);

  // The connection idents, kind, login, display name (empty here), user.
  uint32_t IdentConnexionDirecte() const { return FContexte.IdentConnexionDirecte; }
  uint32_t IdentConnexionServeurDonnees() const { return FContexte.IdentConnexionServeurDonnees; }
  uint32_t IdentConnexionControleur() const { return FContexte.IdentConnexionControleur; }
  uint8_t GenreUtilisateur() const { return FContexte.GenreUtilisateur; }
  // The login of the user's row, enciphered (empty without a row or a login).
  TypeLoginChiffre Login() const;
  virtual QString NomAffiche() { return QString(); }
  uint32_t IdentUtilisateur() const { return FContexte.IdentUtilisateur; }
  // The user's row in the users table; false when absent.
  bool LigneUtilisateur(TypeUtilisateur& ALigne) const;
  uint32_t IdentEtendu() const { return FContexte.IdentEtendu; }
  // IdentEtendu for any kind but the super user's, IdentUtilisateur for his.
  uint32_t IdentEffectif() const {
    return FContexte.GenreUtilisateur != 0 ? FContexte.IdentEtendu : FContexte.IdentUtilisateur;
  }
  TypeStatutConnexion StatutObtenu() const { return FContexte.Statut; }
  // All of the above in one call.
  void LireTout(TypeContexteUtilisateurConnecte& AContexte, TypeLoginChiffre& ALogin) const {
    AContexte = FContexte;
    ALogin = Login();
  }
  // The built-in super user: idents 0, status AutoriseModif, the users
  // table's super-user row (0 and no login when it cannot be read).
  void DevenirSuperUtilisateur();
  void Reinitialiser();
  // Always true (its use is the callers').
  bool ReponseToujoursVraie() const { return true; }
  // Checks a login and password against the local users base: LoginInconnu
  // (AValide false) when no row has that login, MotDePasseIncorrect when the
  // password differs, is empty or the row has none; LoginOk and AValide
  // true otherwise. The row found is copied to ALigne.
  TypeResultatReponseLogin VerifierLoginLocal(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                              bool& AValide, TypeUtilisateur& ALigne);

  // IContexteUtilisateurConnecte.
  void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) override { AContexte = FContexte; }
  void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) override {
    FContexte = AContexte;
  }

  // IGestionUtilisateurConnecte: the user's number in the users table (0:
  // none); the users base as the model reads it; whether the row of
  // IdentUtilisateur exists and is the super user's; the login of that row, in clear;
  // the connection's kind of user.
  uint32_t NumeroUtilisateurConnecte() override;
  IBaseUtilisateurs* BaseUtilisateurs() override { return FBase.get(); }
  bool EstAdministrateur() override;
  QString LoginUtilisateurConnecte() override;
  uint8_t GenreUtilisateurConnecte() override { return FContexte.GenreUtilisateur; }
  // VerifierLoginLocal's answer as codes 0 (LoginOk), 1 (LoginInconnu), 2
  // (MotDePasseIncorrect); the number of the row found.
  bool VerifierIdentification(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                              uint8_t& ACode, uint32_t& ANumero) override;
  // The context emptied, then IdentUtilisateur := AIdentUtilisateur.
  void DefinirUtilisateurConnecte(uint32_t AIdentUtilisateur) override;

 protected:
  void Destroy() override;

 private:
  TXiUtilisateur* TableUtilisateurs() const;

  Ptr<IGestionBaseUtilisateurs> FGestion;
  Ptr<IBaseUtilisateurs> FBase;
  TypeContexteUtilisateurConnecte FContexte;
};

}  // namespace ks
