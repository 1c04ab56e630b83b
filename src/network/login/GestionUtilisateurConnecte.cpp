/*
 * Keeps the ident of the connected user in a context and answers questions about that user by
 * reading the row from the user table at each call, so a change in the table shows at once. The
 * table is reached through the user base's management; without it the lookups find nobody.
 * Checking a login and password is separate: it reports a result but does not change the connected
 * user, which has to be set by its own call.
 */
#include "network/login/GestionUtilisateurConnecte.h"

#include "model/utilisateurs/AccesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"

namespace ks {

TGestionUtilisateurConnecte::TGestionUtilisateurConnecte(IGestionBaseUtilisateurs* AGestion,
                                                         uint32_t AIdentServeurDonnees)
    : TObjetInterfacable(true), FGestion(AGestion) {
  // Without a management object FBase stays null.
  if (AGestion) FBase = Nouveau<TAccesBaseUtilisateurs>(AGestion, AIdentServeurDonnees);
}

void TGestionUtilisateurConnecte::SetIdentServeurDonnees(uint32_t AIdentServeurDonnees) {
  // Does nothing when FBase is null or of another class, as the cast then gives null.
  if (auto* acces = dynamic_cast<TAccesBaseUtilisateurs*>(FBase.get())) acces->SetIdentServeurDonnees(AIdentServeurDonnees);
}

void TGestionUtilisateurConnecte::Destroy() {
  // The access object was built on the management object, so it is released first, and both go
  // before the parent's Destroy.
  FBase = nullptr;
  FGestion = nullptr;
  TObjetInterfacable::Destroy();
}

TXiUtilisateur* TGestionUtilisateurConnecte::TableUtilisateurs() const {
  TBaseXiUTI* base = FGestion ? FGestion->GetBaseXiUTI() : nullptr;
  return base ? base->Utilisateurs() : nullptr;
}

bool TGestionUtilisateurConnecte::LigneUtilisateur(TypeUtilisateur& ALigne) const {
  TXiUtilisateur* table = TableUtilisateurs();
  // Ident 0 means that nobody is connected, and number 0 that no row was found. ALigne is left as
  // it was when the result is false.
  const uint32_t numero = table && FContexte.IdentUtilisateur ? table->NumeroDepuisIdent(FContexte.IdentUtilisateur) : 0;
  if (!numero || !table->ArticleExiste(numero)) return false;
  ALigne = table->Lire(numero);
  return true;
}

TypeLoginChiffre TGestionUtilisateurConnecte::Login() const {
  TypeLoginChiffre login;
  TypeUtilisateur ligne{};
  if (LigneUtilisateur(ligne)) login = ligne.LoginUtilisateur;
  return login;
}

QString TGestionUtilisateurConnecte::LoginUtilisateurConnecte() {
  TypeUtilisateur ligne{};
  QString clair;
  if (LigneUtilisateur(ligne)) TryDechiffrerValeur(ligne.LoginUtilisateur.FValeurChiffree, clair);
  return clair;
}

void TGestionUtilisateurConnecte::DevenirSuperUtilisateur() {
  TypeContexteUtilisateurConnecte contexte;
  contexte.Statut = TypeStatutConnexion::AutoriseModif;
  TXiUtilisateur* table = TableUtilisateurs();
  // Without a supervisor row the status is still granted, but the context names no user.
  if (table && table->NumeroSuperviseur && table->ArticleExiste(table->NumeroSuperviseur))
    contexte.IdentUtilisateur = table->IdentDepuisNumero(table->NumeroSuperviseur);
  EnregistrerUtilisateurConnecte(contexte);
}

void TGestionUtilisateurConnecte::Reinitialiser() {
  FContexte = {};
}

uint32_t TGestionUtilisateurConnecte::NumeroUtilisateurConnecte() {
  TXiUtilisateur* table = TableUtilisateurs();
  return table && FContexte.IdentUtilisateur ? table->NumeroDepuisIdent(FContexte.IdentUtilisateur) : 0;
}

bool TGestionUtilisateurConnecte::EstAdministrateur() {
  TypeUtilisateur ligne{};
  return LigneUtilisateur(ligne) && ligne.GenreUtilisateur == GenreUtilisateurSuperUtilisateur;
}

// Finds the row by login, then compares passwords. ALigne is filled as soon as the row is found,
// even if the password turns out wrong; VerifierIdentification relies on that to give the user's
// number.
TypeResultatReponseLogin TGestionUtilisateurConnecte::VerifierLoginLocal(const TypeLoginChiffre& ALogin,
                                                                         const TypeMotDePasseChiffre& AMotDePasse,
                                                                         bool& AValide, TypeUtilisateur& ALigne) {
  AValide = false;
  TXiUtilisateur* table = TableUtilisateurs();
  QString login;
  if (!table || ALogin.FValeurChiffree.isEmpty() || !TryDechiffrerValeur(ALogin.FValeurChiffree, login))
    return TypeResultatReponseLogin::LoginInconnu;
  // The clear login served to show that the block decrypts; the search below uses the encrypted
  // value, so the text is erased at once.
  EffacerTexteClair(login);
  const uint32_t numero = table->ChercherParLogin(ALogin);
  if (!numero || !table->ArticleExiste(numero)) return TypeResultatReponseLogin::LoginInconnu;
  ALigne = table->Lire(numero);
  // The row's password compares under the union of both modes; no block, or
  // an empty password given, never matches.
  const TypeMotDePasseChiffre& stocke = ALigne.MotDePasse;
  QString clair;
  const bool donne = !AMotDePasse.FValeurChiffree.isEmpty() &&
                     TryDechiffrerValeur(AMotDePasse.FValeurChiffree, clair) && !clair.isEmpty();
  EffacerTexteClair(clair);
  bool egal = false;
  try {
    // An exception leaves egal false, so the answer is a wrong password and not an error.
    egal = !stocke.FValeurChiffree.isEmpty() && donne && stocke.MemeValeurQue(AMotDePasse);
  } catch (const Exception&) {  // a stored block that does not read matches nothing
  }
  if (!egal) return TypeResultatReponseLogin::MotDePasseIncorrect;
  AValide = true;
  return TypeResultatReponseLogin::LoginOk;
}

bool TGestionUtilisateurConnecte::VerifierIdentification(const TypeLoginChiffre& ALogin,
                                                         const TypeMotDePasseChiffre& AMotDePasse, uint8_t& ACode,
                                                         uint32_t& ANumero) {
  bool valide = false;
  TypeUtilisateur ligne{};
  const TypeResultatReponseLogin resultat = VerifierLoginLocal(ALogin, AMotDePasse, valide, ligne);
  TXiUtilisateur* table = TableUtilisateurs();
  // An unknown login leaves the row's ident at 0 and gives number 0; a wrong password still gives
  // the number of the row found.
  ANumero = table && ligne.Ident ? table->NumeroDepuisIdent(ligne.Ident) : 0;
  // 0 for a valid login, 1 for an unknown one, 2 for a wrong password.
  ACode = resultat == TypeResultatReponseLogin::LoginOk ? 0 : resultat == TypeResultatReponseLogin::LoginInconnu ? 1 : 2;
  return valide;
}

void TGestionUtilisateurConnecte::DefinirUtilisateurConnecte(uint32_t AIdentUtilisateur) {
  // The whole context is reset first, so the status of the previous user does not pass to the new
  // one.
  FContexte = TypeContexteUtilisateurConnecte{};
  FContexte.IdentUtilisateur = AIdentUtilisateur;
}

KS_CLASSE_DEFINIE(TGestionUtilisateurConnecte)

}  // namespace ks
