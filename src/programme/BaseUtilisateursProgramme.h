// The program's copy of the controller's users base, made at its start and
// released at its end: the users-base manager over the client factory of
// this product (TInstanciateurBaseUTIKSClient), without a file of its own
// (the copy lives in memory: the controller sends it whole after each login
// of this program, and its changes after), its couple started at once as a
// new base without a file (loaded, with the built-in data server,
// supervisor, guest and groups until the first fetch). Each base the factory
// makes calls the controller's users-base services through the controller
// link (network/utilisateurs/ProxiesServicesDistantsUTI.h).
// Registered under IGestionBaseUtilisateurs and IGestionNetBaseUtilisateurs,
// where the connected-user holder, the login's fetch and the users-base
// orders find it, unless a manager is registered already (the tests'
// doubles), which is then left in place and kept.
//
// The end takes out what was registered here, then releases the couple (its
// release event fired on the manager given at creation).
//
// Nothing is written to disk: a crash loses nothing the controller does not
// send again at the next login.
//
// Threads: main thread only. Ownership: holds the manager and its factory
// counted; the multicast manager is its creator's.
#pragma once

#include "core/objects/Interface.h"

namespace ks {

class TGestionBaseUtilisateurs;
class TGestionnaireInvocateursMultiples;
class TInstanciateurBaseUTIKSClient;

class TBaseUtilisateursProgramme {
 public:
  // AEvenements: the application's multicast manager, told when the users
  // base is created and released (may be nil; not owned).
  explicit TBaseUtilisateursProgramme(TGestionnaireInvocateursMultiples* AEvenements);
  ~TBaseUtilisateursProgramme();
  TBaseUtilisateursProgramme(const TBaseUtilisateursProgramme&) = delete;
  TBaseUtilisateursProgramme& operator=(const TBaseUtilisateursProgramme&) = delete;

  TGestionBaseUtilisateurs& Gestion() { return *FGestion; }
  bool Recensee() const { return FRecensee; }

 private:
  Ptr<TInstanciateurBaseUTIKSClient> FInstanciateur;
  Ptr<TGestionBaseUtilisateurs> FGestion;
  bool FRecensee = false;
};

}  // namespace ks
