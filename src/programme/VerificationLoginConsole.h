// The web console's login check in the program: a login and password that
// the users base accepts as the TCP login checks them (the connected-user
// holder's VerifierLoginLocal: no account with an empty password), of a user
// holding the administrator right of this data server (the super-user, or a
// user whose rights on it say AdministrateurServeur). Any other login is
// refused, and journalled in the administration journal when one is given:
// one entry "HIST", kind 2 (error), naming the login (its first 64
// characters; never the password).
//
// Threads: the main thread.
#pragma once

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Interface.h"
#include "http/server/SessionsConsoleHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(VerificationLoginConsole, ConnexionRefusee)

struct IAdminJournalEvenement;
struct IGestionBaseUtilisateurs;
class TGestionUtilisateurConnecte;

class TVerificationLoginConsoleProgramme : public IVerificationLoginConsole {
 public:
  // All counted; AGestion: the users-base manager the holder reads;
  // AJournal: the administration journal (may be nil).
  TVerificationLoginConsoleProgramme(TGestionUtilisateurConnecte* AUtilisateurs, IGestionBaseUtilisateurs* AGestion,
                                     IAdminJournalEvenement* AJournal = nullptr);
  ~TVerificationLoginConsoleProgramme() override;

  bool LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) override;

 private:
  bool Verifier(const QString& ALogin, const QString& AMotDePasse);

  Ptr<TGestionUtilisateurConnecte> FUtilisateurs;
  Ptr<IGestionBaseUtilisateurs> FGestion;
  Ptr<IAdminJournalEvenement> FJournal;
};

}  // namespace ks
