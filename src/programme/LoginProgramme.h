// The program's login objects, made at its start and taken out at its end:
// the login service over the registered interlocutor manager (its party 8
// is the controller link), the login manager over it, registered under
// IGestionnaireLoginClient, and the connected-user holder over the
// registered users-base manager (none: no user row is ever found),
// registered under IGestionUtilisateurConnecte. From then on the server
// object records the sender of each order in that holder around its
// execution, and a login to the controller records this program's own user
// there.
//
// The login manager's client object is the controller link's client given
// at creation (LienControleurProgramme.h); while it is not connected (or
// without one), a login answers ErreurCommunication. The connected-user
// holder reads the users base registered at its creation
// (BaseUtilisateursProgramme.h), which a successful login fills first.
//
// An object already registered under one of the two interfaces is left in
// place and kept (the tests' doubles): only what is made and registered here
// is taken out again.
//
// Threads: main thread only. Ownership: holds the three objects counted.
#pragma once

#include "core/objects/Interface.h"

namespace ks {

class TGestionnaireLoginClient;
class TGestionUtilisateurConnecte;
class TQsClient;
class TServiceLoginQuarn;

class TLoginProgramme {
 public:
  // After the interlocutor manager and the users base are registered.
  // AClient: the controller link's client (not owned; it outlives this).
  explicit TLoginProgramme(TQsClient* AClient = nullptr);
  ~TLoginProgramme();
  TLoginProgramme(const TLoginProgramme&) = delete;
  TLoginProgramme& operator=(const TLoginProgramme&) = delete;

  TGestionnaireLoginClient& GestionnaireLogin() { return *FGestionnaire; }
  TGestionUtilisateurConnecte& UtilisateurConnecte() { return *FUtilisateur; }

 private:
  Ptr<TServiceLoginQuarn> FService;
  Ptr<TGestionnaireLoginClient> FGestionnaire;
  Ptr<TGestionUtilisateurConnecte> FUtilisateur;
  bool FGestionnaireRecense = false;
  bool FUtilisateurRecense = false;
};

}  // namespace ks
