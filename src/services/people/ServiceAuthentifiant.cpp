/*
 * Guards and performs each write to the logins' table for local callers. An operation on a stored
 * login reads a copy of the row, asks the right of its kind of connection, checks the password and
 * then the login where these change, and only then hands the changed copy back to FTable. A
 * refusal leaves by exception, so keeping the checks ahead of the write is what leaves the row
 * intact. FTirage serves only the generated passwords, which are returned and not stored. The
 * functions at the end enter and withdraw the maker under one name.
 */
#include "services/people/ServiceAuthentifiant.h"

#include <utility>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ChainesAleatoires.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

namespace {

// Generated passwords take the digits and both cases' letters of the core's
// random texts: 8 + 23 + 23 characters.
constexpr TypesPwdChar ClassesMotDePasseGenere{TypePwdChar::tcNum, TypePwdChar::tcMin, TypePwdChar::tcMaj};
// Drawing without repetition cannot give more characters than the set holds, so this sum is also
// the longest possible password. It must follow any change to the classes above.
constexpr uint32_t NombreCaracteresMotDePasseGenere = 54;

[[noreturn]] void LeverContexteIncorrectAuthentifiant() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

// The new object is not kept here: its hold has to be taken during construction, through the proxy
// that owns it.
void FabriquerServiceAuthentifiant(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceAuthentifiant>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// Only 0 means "not set". A small setting is obeyed as it is: 5 gives 5, not 8.
uint32_t LongueurMinimaleMotDePasse(uint32_t ALongueurParametree) {
  return ALongueurParametree == 0 ? 8 : ALongueurParametree;
}

QString MotDePasseTire(uint32_t ALongueur, const TTirageAleatoire& ATirage) {
  if (ALongueur == 0 || ALongueur > NombreCaracteresMotDePasseGenere) LeverContexteIncorrectAuthentifiant();
  // A draw outside its range is the caller's fault, answered as such before
  // the core's own check.
  const TTirageAleatoire tirage = [&ATirage](int32_t ABorne) {
    // For a bound of 54, draws 0 to 53 pass; 54 or -1 raises the context refusal.
    const int32_t tire = ATirage(ABorne);
    if (tire < 0 || tire >= ABorne) LeverContexteIncorrectAuthentifiant();
    return tire;
  };
  // The conversion to int32_t cannot overflow, because the guard above has limited ALongueur to
  // 54.
  return TCustomCodage::GetRandomStringTiree(int32_t(ALongueur), true, ClassesMotDePasseGenere, tirage);
}

// ABaseXiKS is dereferenced here, so it cannot be null, and the table pointer is fetched once and
// must stay valid as long as the service.
TServiceAuthentifiant::TServiceAuthentifiant(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS), FTable(ABaseXiKS->XiAuthentifiant()), FTirage(&EntierAleatoire) {}

void TServiceAuthentifiant::DeclarerProxies() {
  // Local-only: no description, never handed to a client, no call as bytes.
  RecenserProxy(Nouveau<TProxyServiceLocal>(IServiceAuthentifiant::IID).get());
}

// Without a user manager the answer is false, so the exemptions of the server's own work are not
// granted by default.
bool TServiceAuthentifiant::TravailServeur() const {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  return gestion && gestion->NumeroUtilisateurConnecte() == 0;
}

void TServiceAuthentifiant::ExigerDroitGenre(TypeGenreConnexion AGenre) {
  switch (AGenre) {
    case TypeGenreConnexion::GConnex_Eleve: Exiger(Droit::ModifierEleve); return;
    case TypeGenreConnexion::GConnex_Professeur: Exiger(Droit::ModifierProf); return;
    case TypeGenreConnexion::GConnex_Salle: Exiger(Droit::ModifierSalle); return;
    case TypeGenreConnexion::GConnex_PanneauLumineux: Exiger(Droit::GererPanneauLumineux); return;
    case TypeGenreConnexion::GConnex_Responsable: Exiger(Droit::ModifierParent); return;
    case TypeGenreConnexion::GConnex_Personnel:
      if (TravailServeur() || EstAdministrateurServeur()) return;
      break;
  }
  // Reached by staff logins without an administrator, and also by a value that has no case above:
  // an unknown kind is refused, not let through.
  LeverDroitsInsuffisants();
}

// Read again at each call, so a changed setting applies to the next password. A null publication
// table counts as 0 and gives 8.
uint32_t TServiceAuthentifiant::LongueurMinimale() {
  TXiPublicationSurInternet* publication = BaseXiKS()->XiPublicationSurInternet();
  return LongueurMinimaleMotDePasse(publication ? publication->LongueurMotDePasse() : 0);
}

// The length is exactly the minimum, so VerifierMotDePasse accepts the result under the same
// policy.
QString TServiceAuthentifiant::GenererMotDePasse() { return MotDePasseTire(LongueurMinimale(), FTirage); }

// Kinds of identifier other than GAut_Net have no policy: even an empty password passes.
void TServiceAuthentifiant::VerifierMotDePasse(TypeGenreAuthentifiant AGenre, const TypeMotDePasseChiffre& AMotDePasse) {
  if (AGenre != TypeGenreAuthentifiant::GAut_Net || TravailServeur()) return;
  // The clear text is erased before the comparison, since the refusal throws and would skip any
  // later erasure. The size counts UTF-16 units, so a character outside the basic plane counts as
  // two.
  QString clair = AMotDePasse.GetValeurEnClair();
  const auto longueur = uint64_t(clair.size());
  EffacerTexteClair(clair);
  if (longueur < LongueurMinimale()) LeverContexteIncorrectAuthentifiant();
}

void TServiceAuthentifiant::VerifierLoginLibre(uint32_t ANumero, const TypeLoginChiffre& ALogin,
                                               TypeGenreAuthentifiant AGenre, TypeGenreConnexion AConnexion) {
  // A holder of 0 means that the login is free. If row 12 holds it, a call for row 12 passes (a
  // change of case, say), while a call for row 15 or for 0 is refused.
  const uint32_t titulaire = FTable->NumeroParLogin(ALogin, AGenre, AConnexion);
  if (titulaire != 0 && titulaire != ANumero)
    Nouveau<TResultatBaseLoginDejaUtilise>()->CreerException()->Declencher();
}

TypeAuthentifiant TServiceAuthentifiant::LireModifiable(uint32_t ANumero) {
  // The row has to be read before the right can be asked, because only the row tells its kind.
  // Callers receive a copy: their edits reach the table only through ModifierArticle.
  VerifierArticleModifiable(FTable, ANumero);
  TypeAuthentifiant r = FTable->Lire(ANumero);
  ExigerDroitGenre(r.GenreConnexion);
  return r;
}

void TServiceAuthentifiant::Creer(uint32_t ANumeroIndividu, TypeGenreConnexion AGenreConnexion,
                                  TypeGenreAuthentifiant AGenreAuthentifiant, const TypeLoginChiffre& ALogin,
                                  const TypeMotDePasseChiffre& AMotDePasse, uint32_t& ANumeroCree) {
  // Cleared before the first check, so a refused call leaves 0 and not the caller's former value.
  ANumeroCree = 0;
  ExigerDroitGenre(AGenreConnexion);
  VerifierMotDePasse(AGenreAuthentifiant, AMotDePasse);
  VerifierLoginLibre(0, ALogin, AGenreAuthentifiant, AGenreConnexion);
  TypeAuthentifiant r;
  // Fields not assigned below, such as MasquerMDP and DateModifMDP, keep the values set here.
  FTable->InitialiserNouvelArticle(r);
  r.NumeroIndividu = ANumeroIndividu;
  r.GenreConnexion = AGenreConnexion;
  r.GenreAuthentifiant = AGenreAuthentifiant;
  r.Login = ALogin;
  r.MotDePasse = AMotDePasse;
  r.MD5MotDePasse = {};
  ANumeroCree = FTable->CreerArticle(r);
}

void TServiceAuthentifiant::Modifier(uint32_t ANumeroAuthentifiant, uint32_t ANumeroIndividu,
                                     TypeGenreConnexion AGenreConnexion, TypeGenreAuthentifiant AGenreAuthentifiant,
                                     const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                     bool /*AActualiserDate*/) {
  TypeAuthentifiant r = LireModifiable(ANumeroAuthentifiant);
  // The stored kind's right was asked by LireModifiable; this one stops a holder of the students'
  // right from turning a student's login into a teacher's.
  if (AGenreConnexion != r.GenreConnexion) ExigerDroitGenre(AGenreConnexion);
  VerifierMotDePasse(AGenreAuthentifiant, AMotDePasse);
  // Uniqueness is judged under the new kinds; r still holds the old ones at this point.
  VerifierLoginLibre(ANumeroAuthentifiant, ALogin, AGenreAuthentifiant, AGenreConnexion);
  r.NumeroIndividu = ANumeroIndividu;
  r.GenreConnexion = AGenreConnexion;
  r.GenreAuthentifiant = AGenreAuthentifiant;
  r.Login = ALogin;
  r.MotDePasse = AMotDePasse;
  r.MD5MotDePasse = {};
  FTable->ModifierArticle(ANumeroAuthentifiant, r);
}

void TServiceAuthentifiant::ModifierLogin(uint32_t ANumeroAuthentifiant, const TypeLoginChiffre& ALogin) {
  TypeAuthentifiant r = LireModifiable(ANumeroAuthentifiant);
  VerifierLoginLibre(ANumeroAuthentifiant, ALogin, r.GenreAuthentifiant, r.GenreConnexion);
  r.Login = ALogin;
  FTable->ModifierArticle(ANumeroAuthentifiant, r);
}

void TServiceAuthentifiant::ModifierMotDePasse(uint32_t ANumeroAuthentifiant, const TypeMotDePasseChiffre& AMotDePasse,
                                               bool AMasquerMDP) {
  TypeAuthentifiant r = LireModifiable(ANumeroAuthentifiant);
  // The stored kind of identifier decides whether the policy applies. DateModifMDP is left alone:
  // a caller that wants it updated calls ModifierDateModifMDP.
  VerifierMotDePasse(r.GenreAuthentifiant, AMotDePasse);
  r.MotDePasse = AMotDePasse;
  r.MasquerMDP = AMasquerMDP;
  r.MD5MotDePasse = {};
  FTable->ModifierArticle(ANumeroAuthentifiant, r);
}

void TServiceAuthentifiant::ModifierMasquerMotDePasse(uint32_t ANumeroAuthentifiant, bool AMasquerMotDePasse) {
  TypeAuthentifiant r = LireModifiable(ANumeroAuthentifiant);
  r.MasquerMDP = AMasquerMotDePasse;
  FTable->ModifierArticle(ANumeroAuthentifiant, r);
}

void TServiceAuthentifiant::ModifierDateModifMDP(uint32_t ANumeroAuthentifiant, TDateTime ADate) {
  TypeAuthentifiant r = LireModifiable(ANumeroAuthentifiant);
  r.DateModifMDP = ADate;
  FTable->ModifierArticle(ANumeroAuthentifiant, r);
}

void TServiceAuthentifiant::FaireSurChangement(uint32_t ANumeroOldAuthentifiant, uint32_t ANumeroNewAuthentifiant) {
  FTable->ControlerArticleExiste(ANumeroOldAuthentifiant);
  FTable->ControlerArticleExiste(ANumeroNewAuthentifiant);
}

void TServiceAuthentifiant::Supprimer(uint32_t ANumeroAuthentifiant) {
  VerifierArticleSupprimable(FTable, ANumeroAuthentifiant);
  // The right is asked while the row still exists, since its kind cannot be read after the
  // deletion.
  ExigerDroitGenre(FTable->Lire(ANumeroAuthentifiant).GenreConnexion);
  FTable->SupprimerArticle(ANumeroAuthentifiant);
}

Ptr<IResultat> TServiceAuthentifiant::SupprimerTableau(std::span<const uint32_t> ATableauAuthentifiant,
                                                       TypeOptionOperationTableau AOption) {
  // Each number goes through Supprimer and so gets its own checks. With no transaction opened
  // here, deletions made before a failure are not undone by this call.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                 ATableauAuthentifiant, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                   Supprimer(ANumero);
                                   return nullptr;
                                 });
}

void EnregistrerServiceAuthentifiant() {
  // The text must stay identical to the one in RetirerServiceAuthentifiant, which withdraws the
  // maker by this name.
  EnregistrerFabriqueServiceKS("TServiceAuthentifiant", &FabriquerServiceAuthentifiant);
}

void RetirerServiceAuthentifiant() { RetirerFabriqueServiceKS("TServiceAuthentifiant"); }

KS_CLASSE_DEFINIE(TServiceAuthentifiant)

}  // namespace ks
