// The logins' writer (TServiceAuthentifiant): the logins with password and
// the CAS identifiers of the people who connect to the web spaces (students,
// staff, teachers, rooms, display panels, guardians), one row per person,
// kind of connection and kind of identifier.
//
// Reach. Only the server's own code calls it (the services of those people,
// the stored tables while an older base is read): its proxy is local-only
// (TProxyServiceLocal), never handed to a client, and refuses every call
// that arrives as bytes.
//
// Rights. Every change needs the modification right of the person's kind:
// students "Modifier des étudiants", teachers "Modifier des enseignants",
// rooms "Modifier des salles", display panels the panels' right, guardians
// "Modifier des parents"; staff have no right of their own, so their logins
// need an administrator of the data server (or the server's own work). An
// operation on a stored login reads its row first (a missing one raises
// EExceptionArticleInexistant), then asks the right of its kind; Modifier
// asks the rights of the stored kind and of the new one.
//
// Checks, all before anything is written (a refused call leaves the row as
// it was):
//  - a login used by another row of the same kind of identifier and the
//    same kind of connection is refused with TResultatBaseLoginDejaUtilise
//    (logins compare without case); a person's second row of the same
//    kinds is refused by the table;
//  - a password of a login with password shorter than the policy (the web
//    publication's LongueurMotDePasse, 8 when it is 0) is refused with
//    TResultatBaseContexteIncorrect. The server's own work (no connected
//    user: an older base being read) keeps the passwords the file held.
// Modifier and ModifierMotDePasse clear the stored MD5 digest: a digest of
// the former password must not outlive it. Modifier keeps MasquerMDP,
// GenreModifMDP and DateModifMDP (AActualiserDate has no effect).
// FaireSurChangement changes nothing; both logins must exist. No operation
// opens a transaction of its own: the caller's holds them.
//
// Generated passwords (GenererMotDePasse) have the policy's length, drawn
// without repetition from the digits 2 to 9 and the letters without i, l
// and o (54 characters) by the system's cryptographic generator; a policy
// above 54 characters cannot be met and is refused.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at its table without owning it.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/text/ChainesAleatoires.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TXiAuthentifiant;

// The fewest characters a typed password has: ALongueurParametree, 8 when it is 0.
uint32_t LongueurMinimaleMotDePasse(uint32_t ALongueurParametree);
// A password of ALongueur characters drawn by ATirage without repetition
// from the 54 allowed characters (the digits 2 to 9, the letters without i, l
// and o in both cases: the core's random texts' classes); TResultatBaseContexteIncorrect when
// ALongueur is 0 or above 54.
QString MotDePasseTire(uint32_t ALongueur, const TTirageAleatoire& ATirage);

class TServiceAuthentifiant : public TServiceKS, public virtual IServiceAuthentifiant {
  KS_CLASSE_DECLAREE(TServiceAuthentifiant, TServiceKS)
  KS_INTERFACES(IServiceAuthentifiant, IInvokable)
 public:
  TServiceAuthentifiant(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void Creer(uint32_t ANumeroIndividu, TypeGenreConnexion AGenreConnexion, TypeGenreAuthentifiant AGenreAuthentifiant,
             const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroAuthentifiant, uint32_t ANumeroIndividu, TypeGenreConnexion AGenreConnexion,
                TypeGenreAuthentifiant AGenreAuthentifiant, const TypeLoginChiffre& ALogin,
                const TypeMotDePasseChiffre& AMotDePasse, bool AActualiserDate) override;
  void ModifierLogin(uint32_t ANumeroAuthentifiant, const TypeLoginChiffre& ALogin) override;
  void ModifierMotDePasse(uint32_t ANumeroAuthentifiant, const TypeMotDePasseChiffre& AMotDePasse,
                          bool AMasquerMDP) override;
  void ModifierMasquerMotDePasse(uint32_t ANumeroAuthentifiant, bool AMasquerMotDePasse) override;
  void ModifierDateModifMDP(uint32_t ANumeroAuthentifiant, TDateTime ADate) override;
  void FaireSurChangement(uint32_t ANumeroOldAuthentifiant, uint32_t ANumeroNewAuthentifiant) override;
  void Supprimer(uint32_t ANumeroAuthentifiant) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAuthentifiant,
                                  TypeOptionOperationTableau AOption) override;

  // The policy's length of a typed password for this base.
  uint32_t LongueurMinimale();
  // A new password of the policy's length (see above).
  QString GenererMotDePasse();
  // The source of the draws (the system's cryptographic generator unless a
  // test gives its own).
  void SetTirage(TTirageAleatoire ATirage) { FTirage = std::move(ATirage); }

 protected:
  void DeclarerProxies() override;

 private:
  // Raises the rights refusal unless the connected user may change the
  // logins of people of AGenre.
  void ExigerDroitGenre(TypeGenreConnexion AGenre);
  // Whether no user is connected (the server's own work).
  bool TravailServeur() const;
  // TResultatBaseContexteIncorrect when AMotDePasse, the password of a
  // login of AGenre, breaks the policy.
  void VerifierMotDePasse(TypeGenreAuthentifiant AGenre, const TypeMotDePasseChiffre& AMotDePasse);
  // TResultatBaseLoginDejaUtilise when another row than ANumero holds
  // ALogin for those kinds.
  void VerifierLoginLibre(uint32_t ANumero, const TypeLoginChiffre& ALogin, TypeGenreAuthentifiant AGenre,
                          TypeGenreConnexion AConnexion);
  // The row of ANumero after VerifierArticleModifiable and the right of its kind.
  TypeAuthentifiant LireModifiable(uint32_t ANumero);

  TXiAuthentifiant* FTable;  // not owned
  TTirageAleatoire FTirage;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceAuthentifiant();
void RetirerServiceAuthentifiant();

}  // namespace ks
