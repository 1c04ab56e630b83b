// The web console's login check in the program: a login and password that
// the users base accepts as the TCP login checks them (the connected-user
// holder's VerifierLoginLocal: no account with an empty password), of a user
// holding the administrator right of this data server (the super-user, or a
// user whose rights on it say AdministrateurServeur). Any other login is
// refused.
//
// Threads: the main thread.
#pragma once

#include <QString>

#include "core/objects/Interface.h"
#include "http/server/SessionsConsoleHttp.h"

namespace ks {

struct IGestionBaseUtilisateurs;
class TGestionUtilisateurConnecte;

class TVerificationLoginConsoleProgramme : public IVerificationLoginConsole {
 public:
  // Both counted; AGestion: the users-base manager the holder reads.
  TVerificationLoginConsoleProgramme(TGestionUtilisateurConnecte* AUtilisateurs, IGestionBaseUtilisateurs* AGestion);
  ~TVerificationLoginConsoleProgramme() override;

  bool LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) override;

 private:
  Ptr<TGestionUtilisateurConnecte> FUtilisateurs;
  Ptr<IGestionBaseUtilisateurs> FGestion;
};

}  // namespace ks
