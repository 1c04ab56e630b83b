#include "programme/VerificationLoginConsole.h"

#include "core/serialisation/ValeursChiffrees.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsUtilisateur.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/login/GestionUtilisateurConnecte.h"

namespace ks {

TVerificationLoginConsoleProgramme::TVerificationLoginConsoleProgramme(TGestionUtilisateurConnecte* AUtilisateurs,
                                                                       IGestionBaseUtilisateurs* AGestion)
    : FUtilisateurs(AUtilisateurs), FGestion(AGestion) {}

TVerificationLoginConsoleProgramme::~TVerificationLoginConsoleProgramme() = default;

bool TVerificationLoginConsoleProgramme::LoginAdministrateur(const QString& ALogin, const QString& AMotDePasse) {
  if (!FUtilisateurs || ALogin.trimmed().isEmpty() || AMotDePasse.isEmpty()) return false;
  TypeLoginChiffre login;
  login.SetValeurEnClair(ALogin);
  TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(AMotDePasse);
  bool valide = false;
  TypeUtilisateur ligne{};
  if (FUtilisateurs->VerifierLoginLocal(login, motDePasse, valide, ligne) != TypeResultatReponseLogin::LoginOk ||
      !valide)
    return false;
  if (ligne.GenreUtilisateur == GenreUtilisateurSuperUtilisateur) return true;
  TBaseXiUTI* base = FGestion ? FGestion->GetBaseXiUTI() : nullptr;
  const uint32_t numero = base ? base->Utilisateurs()->NumeroDepuisIdent(ligne.Ident) : 0;
  return numero != 0 && DroitsDeLUtilisateur(FUtilisateurs->BaseUtilisateurs(), numero).AdministrateurServeur;
}

}  // namespace ks
