/*
 * Decides whether a login and password may open the administration console, and journals the
 * refusals. LoginAdministrateur leaves the decision to Verifier, which has the connected-user
 * holder check the pair, then judges the right from the user row that check fills in. The class
 * keeps no result between calls.
 */
#include "programme/VerificationLoginConsole.h"

#include "core/text/RoutinesTexte.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "programme/AdminServeurPublication.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsUtilisateur.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/login/GestionUtilisateurConnecte.h"

namespace ks {

KS_CHAINE_RESSOURCE(VerificationLoginConsole, ConnexionRefusee, "Connexion à la console d'administration refusée (%s)")

TVerificationLoginConsoleProgramme::TVerificationLoginConsoleProgramme(TGestionUtilisateurConnecte* AUtilisateurs,
                                                                       IGestionBaseUtilisateurs* AGestion,
                                                                       IAdminJournalEvenement* AJournal)
    : FUtilisateurs(AUtilisateurs), FGestion(AGestion), FJournal(AJournal) {}

TVerificationLoginConsoleProgramme::~TVerificationLoginConsoleProgramme() = default;

bool TVerificationLoginConsoleProgramme::LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) {
  if (Verifier(ALogin, AMotDePasse)) return true;
  // Early refusals, such as an empty password, are journalled too. Trimming and cutting touch only
  // this copy: Verifier got the login as typed.
  if (FJournal)
    FJournal->AjouterEvenement(QStringLiteral("HIST"), 2,
                               Format(VerificationLoginConsole_RS_ConnexionRefusee(), ALogin.trimmed().left(64)));
  return false;
}

bool TVerificationLoginConsoleProgramme::Verifier(const QString& ALogin, const QString& AMotDePasse) {
  // A login of spaces counts as empty, but a password of spaces goes on to the check.
  if (!FUtilisateurs || ALogin.trimmed().isEmpty() || AMotDePasse.isEmpty()) return false;
  TypeLoginChiffre login;
  login.SetValeurEnClair(ALogin);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(AMotDePasse);
  bool valide = false;
  TypeUtilisateur ligne{};
  // The row is used only once both the result code and the flag accept the login.
  if (FUtilisateurs->VerifierLoginLocal(login, motDePasse, valide, ligne) != TypeResultatReponseLogin::LoginOk ||
      !valide)
    return false;
  if (ligne.GenreUtilisateur == GenreUtilisateurSuperUtilisateur) return true;
  // Number 0 means no such user, so a missing manager or base ends in refusal; the super-user has
  // already returned.
  TBaseXiUTI* base = FGestion ? FGestion->GetBaseXiUTI() : nullptr;
  const uint32_t numero = base ? base->Utilisateurs()->NumeroDepuisIdent(ligne.Ident) : 0;
  return numero != 0 && DroitsDeLUtilisateur(FUtilisateurs->BaseUtilisateurs(), numero).AdministrateurServeur;
}

}  // namespace ks
