/*
 * Keeps a planning's copies of users and of their groups in step with the user base, and lets an
 * administrator create, rename, delete or replace such copies. The synchronisations match rows by
 * original number, then by name, and create what is still missing; without a user base that can
 * list its users they do nothing. Group copies come before user copies, and user copies before
 * staff rows, since each kind refers to the one before it. Deleting a user copy or handing over
 * its data goes through the services of the tables concerned, obtained from the proxy list, and
 * not through direct writes to those tables.
 */
#include "services/people/ServicesCopiesUtilisateurs.h"

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_DemandeReservation.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/interfaces/ServiceKS_Module.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/ListesBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

namespace {

// An array cannot have zero length in C++, so it holds one dummy entry; LiaisonsDeclarees exposes
// it with length 0, which keeps the null names from being read as a binding.
constexpr TypeLiaisonParametre LiaisonsAdministreUtilisateur[] = {{nullptr, nullptr}};

// AOriginal of Creer has no entry: it is a number of the user base, stored as it is in NoOriginal,
// and not a row of the planning.
constexpr TypeLiaisonParametre LiaisonsCopieGroupe[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroCopieGroupeUtilisateur"},
    {"Supprimer", "ANumeroCopieGroupeUtilisateur"},
    {"SupprimerTableau", "ATableauCopieGroupeUtilisateur.Elements"},
};

// Both numbers of the transfer, the former owner and the replacement, are user copies and so
// belong to the service's own table.
constexpr TypeLiaisonParametre LiaisonsCopieUtilisateur[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierIdentite", "ANumeroCopieUtilisateur"},
    {"Supprimer", "ANumeroCopieUtilisateur"},
    {"SupprimerTableau", "ATableauCopieUtilisateur.Elements"},
    {"TransfererLesDonneesProprietairesA", "ANumeroCopieUtilisateur"},
    {"TransfererLesDonneesProprietairesA", "ANumeroRemplacant"},
};

// Turns a result class into the exception that carries it and raises that. Because of the noreturn
// promise, Declencher must not come back; callers rely on this and put no return after the call.
template <class R>
[[noreturn]] void LeverCopie() {
  Nouveau<R>()->CreerException()->Declencher();
}

// An administrator of the data server, or the server's own work.
void ExigerAdministrateurCopies(TServiceKS& AService) {
  // User number 0 stands for the server's own work. When there is no connection manager at all,
  // the call is not taken for the server's and must still pass the administrator test.
  IGestionUtilisateurConnecte* gestion = AService.BaseXiKS()->GestionUtilisateurConnecte();
  if (gestion && gestion->NumeroUtilisateurConnecte() == 0) return;
  if (!AService.EstAdministrateurServeur()) LeverDroitsInsuffisants();
}

// A missing list and a missing service end in the same refusal, so callers can use the returned
// pointer without testing it.
template <class I>
Ptr<I> ServiceCopieRequis(TListeProxiesServicesInvocables* AListe) {
  Ptr<I> service = AListe ? AListe->GetService<I>() : Ptr<I>();
  if (!service) LeverCopie<TResultatBaseContexteIncorrect>();
  return service;
}

// The numbers of ATable's rows in the order of their Idents.
template <class X>
TCardinalDynArray NumerosParIdentCopies(X& ATable) {
  // The numbers are copied out, so callers can write to the table while they walk the list.
  TCardinalDynArray numeros;
  for (const uint32_t n : ATable.Numeros()) numeros.push_back(n);
  // Being stable, the sort leaves rows with equal Idents in the order in which the table gave
  // them.
  std::stable_sort(numeros.begin(), numeros.end(),
                   [&](uint32_t a, uint32_t b) { return ATable.Lire(a).Ident < ATable.Lire(b).Ident; });
  return numeros;
}

// Nothing keeps the pointer here: the proxy registered for the service holds it. The two makers
// below work the same way.
void FabriquerServiceAdministreUtilisateur(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceAdministreUtilisateur>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceCopieGroupeUtilisateur(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCopieGroupeUtilisateur>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

void FabriquerServiceCopieUtilisateur(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceCopieUtilisateur>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- the synchronisations ------------------------------------------------------------------

TServiceAdministreUtilisateur::TServiceAdministreUtilisateur(TListeProxiesServicesInvocables* AListeProxies,
                                                             TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiCopieUtilisateur(),
                          IServiceAdministreUtilisateur::IID, LiaisonsDeclarees()) {}

// The explicit length 0 hides the dummy entry; returning the array itself would declare one
// binding with null names.
std::span<const TypeLiaisonParametre> TServiceAdministreUtilisateur::LiaisonsDeclarees() {
  return std::span<const TypeLiaisonParametre>(LiaisonsAdministreUtilisateur, 0);
}

// Gives one object through two interfaces: ABase for names and existence, the return value for the
// lists. ABase can be set while the return is null, when the base does not offer the lists, so
// callers test the return value; if that is not null, ABase is not null either.
IListesBaseUtilisateurs* TServiceAdministreUtilisateur::Listes(IBaseUtilisateurs*& ABase) {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  ABase = gestion ? gestion->BaseUtilisateurs() : nullptr;
  return ABase ? dynamic_cast<IListesBaseUtilisateurs*>(ABase) : nullptr;
}

bool TServiceAdministreUtilisateur::UtilisateurAvecPlace(IBaseUtilisateurs& ABase, IListesBaseUtilisateurs& AListes,
                                                         uint32_t AUtilisateur) {
  // The cheap tests come first, so the profile is only looked up for a known user who is not the
  // guest. A profile of 0 means that the user has no place on this planning.
  return AUtilisateur != 0 && ABase.UtilisateurExiste(AUtilisateur) && AUtilisateur != AListes.NumeroInvite() &&
         BaseXiKS()->Requetes().AdministreUtilisateur->GetGroupeUtilisateursSurLePlanning(AUtilisateur) != 0;
}

// The order matters. For a new user in a new profile 5, the first step creates the copy of 5, the
// second finds it by that original number and stores it in the user's copy, and the third gives
// that copy a staff row. With users first, the lookup would find nothing and store group 0.
// Passing true also removes the staff rows of users who have lost their place.
void TServiceAdministreUtilisateur::SynchroniserGeneral(const TypeVersion& AVersionLue) {
  SynchroniserCopieGroupeUtilisateur();
  SynchroniserCopieUtilisateur(AVersionLue);
  SynchroniserPersonnel(true);
}

// A profile is matched by its original number, then by name, and only then gets a new copy. If
// profile 5 is renamed, its copy is found by number and takes the new name. If the same name now
// belongs to profile 8, the copy is found by name and its NoOriginal becomes 8.
void TServiceAdministreUtilisateur::SynchroniserCopieGroupeUtilisateur() {
  IBaseUtilisateurs* base = nullptr;
  IListesBaseUtilisateurs* listes = Listes(base);
  if (!listes) return;
  TXiCopieGroupeUtilisateur& copies = *BaseXiKS()->XiCopieGroupeUtilisateur();
  std::set<uint32_t> gardees;
  for (const uint32_t profil : listes->NumerosGroupesUtilisateurs()) {
    QString nom;
    base->NomGroupeUtilisateurs(profil, nom);
    uint32_t copie = copies.NumeroCopieParNoOriginal(profil);
    if (copie != 0) {
      // A row is written only when something differs, so a synchronisation with no news changes
      // nothing.
      if (copies.Lire(copie).Nom != nom) {
        TypeCopieGroupeUtilisateur r = copies.Lire(copie);
        r.Nom = nom;
        copies.ModifierArticle(copie, r);
      }
    } else if ((copie = copies.NumeroCopieParNom(nom)) != 0) {
      if (copies.Lire(copie).NoOriginal != profil) {
        TypeCopieGroupeUtilisateur r = copies.Lire(copie);
        r.NoOriginal = profil;
        copies.ModifierArticle(copie, r);
      }
    } else {
      TypeCopieGroupeUtilisateur r;
      copies.InitialiserNouvelArticle(r);
      r.NoOriginal = profil;
      r.Nom = nom;
      copie = copies.CreerArticle(r);
    }
    // Remembers the copies that answer to a current profile, so the second pass leaves them alone.
    gardees.insert(copie);
  }
  // A copy whose profile is gone is unlinked, not deleted, so rows that refer to it stay valid.
  // Its name remains, which lets a later synchronisation link it again to a profile of that name.
  for (const uint32_t copie : NumerosParIdentCopies(copies)) {
    const uint32_t original = copies.Lire(copie).NoOriginal;
    if (gardees.contains(copie) || original == 0 || base->GroupeUtilisateursExiste(original)) continue;
    TypeCopieGroupeUtilisateur r = copies.Lire(copie);
    r.NoOriginal = 0;
    copies.ModifierArticle(copie, r);
  }
}

// Works as for the groups, with two links to maintain on each copy: the user it stands for and the
// copy of that user's group.
void TServiceAdministreUtilisateur::SynchroniserCopieUtilisateur(const TypeVersion& AVersionLue) {
  IBaseUtilisateurs* base = nullptr;
  IListesBaseUtilisateurs* listes = Listes(base);
  if (!listes) return;
  TBaseXiKS& b = *BaseXiKS();
  TXiCopieUtilisateur& copies = *b.XiCopieUtilisateur();
  TXiCopieGroupeUtilisateur& copiesGroupes = *b.XiCopieGroupeUtilisateur();
  const TRequetesAdministreUtilisateur& requetes = *b.Requetes().AdministreUtilisateur;
  // For a planning read at a version below 8, a copy is looked up with the login as its name and
  // an empty first name. From version 8 on, the real name and first name are used.
  const bool parLogin = AVersionLue < TypeVersion{8};
  std::set<uint32_t> gardees;
  for (const uint32_t utilisateur : listes->NumerosUtilisateurs()) {
    QString nom, prenom;
    base->NomEtPrenomUtilisateur(utilisateur, nom, prenom);
    const uint32_t profil = requetes.GetGroupeUtilisateursSurLePlanning(utilisateur);
    // A user without a profile on this planning gets group 0, meaning none.
    const uint32_t copieGroupe = profil != 0 ? copiesGroupes.NumeroCopieParNoOriginal(profil) : 0;
    uint32_t copie = copies.NumeroCopieParNoOriginal(utilisateur);
    if (copie == 0) {
      // A user without a name cannot be matched by name and gets no new copy; one already linked
      // by number is still updated below.
      if (nom.isEmpty()) continue;
      copie = parLogin ? copies.NumeroCopieParNomPrenom(listes->LoginUtilisateur(utilisateur), QString())
                       : copies.NumeroCopieParNomPrenom(nom, prenom);
    }
    if (copie != 0) {
      // The reference serves for the comparison and a separate copy takes the changes. NoOriginal
      // is compared too, because a copy found by name or login may still carry another number or
      // 0.
      const TypeCopieUtilisateur& lue = copies.Lire(copie);
      if (lue.Nom != nom || lue.Prenom != prenom || lue.NoCopieGroupe != copieGroupe || lue.NoOriginal != utilisateur) {
        TypeCopieUtilisateur r = lue;
        r.NoOriginal = utilisateur;
        r.Nom = nom;
        r.Prenom = prenom;
        r.NoCopieGroupe = copieGroupe;
        copies.ModifierArticle(copie, r);
      }
    } else {
      TypeCopieUtilisateur r;
      copies.InitialiserNouvelArticle(r);
      r.NoOriginal = utilisateur;
      r.Nom = nom;
      r.Prenom = prenom;
      r.NoCopieGroupe = copieGroupe;
      copie = copies.CreerArticle(r);
    }
    gardees.insert(copie);
  }
  // Copies left unmatched have each link tested on its own and are written at most once. If the
  // user is gone but the group copy still exists, NoOriginal becomes 0 and NoCopieGroupe is kept.
  for (const uint32_t copie : NumerosParIdentCopies(copies)) {
    if (gardees.contains(copie)) continue;
    TypeCopieUtilisateur r = copies.Lire(copie);
    bool change = false;
    if (r.NoOriginal != 0 && !base->UtilisateurExiste(r.NoOriginal)) {
      r.NoOriginal = 0;
      change = true;
    }
    if (r.NoCopieGroupe != 0 && !copiesGroupes.ArticleExiste(r.NoCopieGroupe)) {
      r.NoCopieGroupe = 0;
      change = true;
    }
    if (change) copies.ModifierArticle(copie, r);
  }
}

// Gives a staff row to each named copy whose user has a place on the planning and, if asked,
// removes the staff rows of those who no longer have one.
void TServiceAdministreUtilisateur::SynchroniserPersonnel(const bool& AAvecSuppression) {
  IBaseUtilisateurs* base = nullptr;
  IListesBaseUtilisateurs* listes = Listes(base);
  if (!listes) return;
  TBaseXiKS& b = *BaseXiKS();
  TXiCopieUtilisateur& copies = *b.XiCopieUtilisateur();
  TXiPersonnel& personnels = *b.XiPersonnel();
  constexpr auto genreCopie = TypeGenrePersonnel::GP_CopieUtilisateur;
  for (const uint32_t copie : NumerosParIdentCopies(copies)) {
    const TypeCopieUtilisateur& c = copies.Lire(copie);
    if (c.Nom.isEmpty() || !UtilisateurAvecPlace(*base, *listes, c.NoOriginal)) continue;
    // Keeps it to one staff row per copy, so repeating the synchronisation adds no duplicates.
    if (personnels.NumeroParGenreEtNoTableExterne(genreCopie, copie) != 0) continue;
    TypePersonnel p;
    personnels.InitialiserNouvelArticle(p);
    // Genre and NoTableExterne go together: the number only has a meaning in the table that the
    // kind designates, here that of the user copies.
    p.Genre = genreCopie;
    p.EspacePNet = TypeEspaceDuruvOvo::EPN_Secretariat;
    p.NoTableExterne = copie;
    personnels.CreerArticle(p);
  }
  if (!AAvecSuppression) return;
  // The rows to remove are collected first and deleted afterwards, so the walk never reads a row
  // that has just been deleted.
  std::vector<uint32_t> partants;
  for (const uint32_t personnel : NumerosParIdentCopies(personnels)) {
    const TypePersonnel& p = personnels.Lire(personnel);
    // Staff rows of other kinds are passed over, as are those whose number no longer names an
    // existing copy.
    if (p.Genre != genreCopie || !copies.ArticleExiste(p.NoTableExterne)) continue;
    if (!UtilisateurAvecPlace(*base, *listes, copies.Lire(p.NoTableExterne).NoOriginal)) partants.push_back(personnel);
  }
  // Leaving here means the staff service is required only when there is something to delete.
  if (partants.empty()) return;
  const Ptr<IServicePersonnel> service = ServiceCopieRequis<IServicePersonnel>(ListeProxies());
  for (const uint32_t personnel : partants) service->Supprimer(personnel);
}

// --- the profiles' copies ---------------------------------------------------------------------

TServiceCopieGroupeUtilisateur::TServiceCopieGroupeUtilisateur(TListeProxiesServicesInvocables* AListeProxies,
                                                               TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiCopieGroupeUtilisateur(),
                          IServiceCopieGroupeUtilisateur::IID, LiaisonsCopieGroupe) {}

std::span<const TypeLiaisonParametre> TServiceCopieGroupeUtilisateur::LiaisonsDeclarees() { return LiaisonsCopieGroupe; }

void TServiceCopieGroupeUtilisateur::Creer(uint32_t AOriginal, const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerAdministrateurCopies(*this);
  TXiCopieGroupeUtilisateur& copies = *BaseXiKS()->XiCopieGroupeUtilisateur();
  // The write lies between this object and Terminer; an exception on the way leaves the scope
  // without reaching Terminer.
  TTransactionService transaction(*this);
  TypeCopieGroupeUtilisateur r;
  copies.InitialiserNouvelArticle(r);
  r.NoOriginal = AOriginal;
  r.Nom = ANom;
  const uint32_t cree = copies.CreerArticle(r);
  transaction.Terminer(nullptr);
  // Set only once the transaction is closed, so a failed creation leaves 0.
  ANumeroCree = cree;
}

// The row is read whole, so NoOriginal survives the change. While that number still names a
// profile, the next synchronisation puts the profile's own name back.
void TServiceCopieGroupeUtilisateur::ModifierNom(uint32_t ANumeroCopieGroupeUtilisateur, const QString& ANom) {
  ExigerAdministrateurCopies(*this);
  TXiCopieGroupeUtilisateur& copies = *BaseXiKS()->XiCopieGroupeUtilisateur();
  TTransactionService transaction(*this);
  TypeCopieGroupeUtilisateur r;
  copies.LireArticle(ANumeroCopieGroupeUtilisateur, r);
  r.Nom = ANom;
  copies.ModifierArticle(ANumeroCopieGroupeUtilisateur, r);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceCopieGroupeUtilisateur::Supprimer(uint32_t ANumeroCopieGroupeUtilisateur) {
  ExigerAdministrateurCopies(*this);
  TBaseXiKS& b = *BaseXiKS();
  TXiCopieGroupeUtilisateur& copies = *b.XiCopieGroupeUtilisateur();
  TTransactionService transaction(*this);
  // Existence is settled first, so an unknown number gets its own refusal and not the one for a
  // group still in use.
  copies.ControlerArticleExiste(ANumeroCopieGroupeUtilisateur);
  if (!b.Requetes().Administre->GroupeSupprimable(ANumeroCopieGroupeUtilisateur))
    LeverCopie<TResultatBaseAnnulationElementAffecteAAutreElement>();
  copies.SupprimerArticle(ANumeroCopieGroupeUtilisateur);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceCopieGroupeUtilisateur::SupprimerTableau(std::span<const uint32_t> ATableauCopieGroupeUtilisateur,
                                                                TypeOptionOperationTableau AOption) {
  // Tested before the loop as well, so a caller without the right has the whole call refused, even
  // with an empty list, and not row by row.
  ExigerAdministrateurCopies(*this);
  // No transaction is asked for the table as a whole; each row is deleted in the one that
  // Supprimer opens.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiCopieGroupeUtilisateur(), ATableauCopieGroupeUtilisateur, AOption,
                                  [&](uint32_t n) { return Supprimer(n); });
}

// --- the users' copies ------------------------------------------------------------------------

TServiceCopieUtilisateur::TServiceCopieUtilisateur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiCopieUtilisateur(),
                          IServiceCopieUtilisateur::IID, LiaisonsCopieUtilisateur) {}

std::span<const TypeLiaisonParametre> TServiceCopieUtilisateur::LiaisonsDeclarees() { return LiaisonsCopieUtilisateur; }

void TServiceCopieUtilisateur::Creer(uint32_t AOriginal, const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ExigerAdministrateurCopies(*this);
  TXiCopieUtilisateur& copies = *BaseXiKS()->XiCopieUtilisateur();
  TTransactionService transaction(*this);
  TypeCopieUtilisateur r;
  copies.InitialiserNouvelArticle(r);
  r.NoOriginal = AOriginal;
  r.Nom = ANom;
  // The copy starts with no first name and no group. If AOriginal names a known user, the next
  // synchronisation fills in both from the user base.
  r.Prenom.clear();
  r.NoCopieGroupe = 0;
  const uint32_t cree = copies.CreerArticle(r);
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

// As with a group's name, the change lasts only while the copy is not linked to a known user;
// otherwise the synchronisation restores that user's name and first name.
void TServiceCopieUtilisateur::ModifierIdentite(uint32_t ANumeroCopieUtilisateur, const QString& ANom,
                                                const QString& APrenom) {
  ExigerAdministrateurCopies(*this);
  TXiCopieUtilisateur& copies = *BaseXiKS()->XiCopieUtilisateur();
  TTransactionService transaction(*this);
  TypeCopieUtilisateur r;
  copies.LireArticle(ANumeroCopieUtilisateur, r);
  r.Nom = ANom;
  r.Prenom = APrenom;
  copies.ModifierArticle(ANumeroCopieUtilisateur, r);
  transaction.Terminer(nullptr);
}

// Works in three stages: list the rows that refer to the copy, obtain the services able to delete
// them, then delete everything in one transaction. A refusal in the first two stages leaves the
// planning untouched.
Ptr<IResultat> TServiceCopieUtilisateur::Supprimer(uint32_t ANumeroCopieUtilisateur) {
  ExigerAdministrateurCopies(*this);
  TBaseXiKS& b = *BaseXiKS();
  TXiCopieUtilisateur& copies = *b.XiCopieUtilisateur();
  copies.ControlerArticleExiste(ANumeroCopieUtilisateur);
  if (!b.Requetes().Administre->UtilisateurSupprimable(ANumeroCopieUtilisateur))
    LeverCopie<TResultatBaseAnnulationElementAffecteAAutreElement>();
  TListeProxiesServicesInvocables* liste = ListeProxies();
  // The kind goes with the number because user copy 3 and group copy 3 are different holders of a
  // protection.
  const TypeAdministre administre{TypeGenreAdministre::User, ANumeroCopieUtilisateur};
  const TCardinalDynArray protectionsCours = b.XiProtectionCours()->IdentsParAdministre(administre);
  const TCardinalDynArray protectionsRessources = b.XiProtectionRessource()->IdentsParAdministre(administre);
  const TCardinalDynArray destinataires =
      b.XiRelationDemandeReservationDestinataire()->IdentsParAdministre(ANumeroCopieUtilisateur, TypeGenreAdministre::User);
  const TCardinalDynArray personnels = b.XiPersonnel()->IdentsParNoTableExterne(ANumeroCopieUtilisateur);
  // The external number alone is ambiguous: a staff row of another kind may also hold 7, meaning
  // row 7 of another table. Only rows of the user copy kind are kept for deletion.
  std::vector<uint32_t> siens;
  for (const uint32_t p : personnels)
    if (b.XiPersonnel()->Lire(p).Genre == TypeGenrePersonnel::GP_CopieUtilisateur) siens.push_back(p);
  // Every service the cascade needs, before anything changes.
  const Ptr<IServiceCours> cours =
      protectionsCours.empty() ? Ptr<IServiceCours>() : ServiceCopieRequis<IServiceCours>(liste);
  // A service is required only if it has rows to delete, so a copy with nothing attached needs
  // none of them. A pointer left null is harmless, since the loop that would use it has an empty
  // list.
  const Ptr<IServiceRessource> ressources =
      protectionsRessources.empty() ? Ptr<IServiceRessource>() : ServiceCopieRequis<IServiceRessource>(liste);
  const Ptr<IServiceDemandeReservation> demandes =
      destinataires.empty() ? Ptr<IServiceDemandeReservation>() : ServiceCopieRequis<IServiceDemandeReservation>(liste);
  const Ptr<IServicePersonnel> personnel =
      siens.empty() ? Ptr<IServicePersonnel>() : ServiceCopieRequis<IServicePersonnel>(liste);
  TTransactionService transaction(*this);
  // Rows that refer to the copy go first and the copy itself last, so none of them points to a
  // deleted row in between.
  for (const uint32_t p : protectionsCours) cours->SupprimerProtection(p);
  for (const uint32_t p : protectionsRessources) ressources->SupprimerProtection(p);
  for (const uint32_t d : destinataires) demandes->SupprimerDemandeReservationDestinataire(d);
  for (const uint32_t p : siens) personnel->Supprimer(p);
  copies.SupprimerArticle(ANumeroCopieUtilisateur);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceCopieUtilisateur::SupprimerTableau(std::span<const uint32_t> ATableauCopieUtilisateur,
                                                          TypeOptionOperationTableau AOption) {
  // The same early test of the right as for the groups; Supprimer repeats it for each row.
  ExigerAdministrateurCopies(*this);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiCopieUtilisateur(), ATableauCopieUtilisateur, AOption,
                                  [&](uint32_t n) { return Supprimer(n); });
}

// Moves what one user copy owns to another, kind by kind, and lets the rows still owned at the end
// decide whether the call succeeded.
void TServiceCopieUtilisateur::TransfererLesDonneesProprietairesA(uint32_t ANumeroCopieUtilisateur,
                                                                  uint32_t ANumeroRemplacant) {
  ExigerAdministrateurCopies(*this);
  TBaseXiKS& b = *BaseXiKS();
  // Both copies are checked before anything moves, because an error raised inside a step would be
  // swallowed there.
  b.XiCopieUtilisateur()->ControlerArticleExiste(ANumeroCopieUtilisateur);
  b.XiCopieUtilisateur()->ControlerArticleExiste(ANumeroRemplacant);
  TListeProxiesServicesInvocables* liste = ListeProxies();
  // Within one kind, a refused row does not stop those after it.
  constexpr auto continuer = TypeOptionOperationTableau::OOT_ContinuerSiErreur;
  const uint32_t ancien = ANumeroCopieUtilisateur;
  // Each kind on its own: a kind its service refuses leaves the next to run.
  const auto etape = [&](auto&& ATransfert) {
    // Catches the library's Exception, including the refusal for a missing service; anything of
    // another type still leaves the method.
    try {
      ATransfert();
    } catch (const Exception&) {  // counted below: rows left with the former owner refuse the call
    }
  };
  // The rows are listed before the service is requested, so a kind in which the former owner has
  // nothing does not need its service.
  etape([&] {
    const TCardinalDynArray n = b.XiMatiere()->IdentsParProprietaire(ancien);
    if (!n.empty()) ServiceCopieRequis<IServiceMatiere>(liste)->ModifierProprioTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiRessource()->IdentsParProprietaire(ancien);
    if (!n.empty()) ServiceCopieRequis<IServiceRessource>(liste)->ModifierProprioTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiCours()->IdentsParProprietaire(ancien);
    if (n.empty()) return;
    const Ptr<IServiceCours> service = ServiceCopieRequis<IServiceCours>(liste);
    // ModifierProtection sets protection and owner together, so the current protection is read and
    // passed back unchanged. The inner step lets the remaining courses go on when one is refused.
    for (const uint32_t c : n) etape([&] { service->ModifierProtection(c, b.XiCours()->Lire(c).Protection, ANumeroRemplacant); });
  });
  etape([&] {
    const TCardinalDynArray n = b.XiEleve()->IdentsParProprietaire(ancien);
    if (!n.empty()) ServiceCopieRequis<IServiceEleve>(liste)->ModifierProprioTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiCalendrier()->IdentsParProprietaire(ancien);
    if (!n.empty())
      ServiceCopieRequis<IServiceCalendrier>(liste)->ModifierProprietaireTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiCursus()->IdentsParProprietaire(ancien);
    if (!n.empty()) ServiceCopieRequis<IServiceCursus>(liste)->ModifierProprioTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiFamille()->IdentsParProprietaire(ancien);
    if (!n.empty())
      ServiceCopieRequis<IServiceFamille>(liste)->ModifierProprietaireTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiModeleCours()->IdentsParProprietaireModele(ancien);
    if (!n.empty())
      ServiceCopieRequis<IServiceModeleCours>(liste)->ModifierProprietaireTableau(n, ANumeroRemplacant, continuer);
  });
  etape([&] {
    const TCardinalDynArray n = b.XiModule()->IdentsParProprietaire(ancien);
    if (!n.empty()) ServiceCopieRequis<IServiceModule>(liste)->ModifierProprioTableau(n, ANumeroRemplacant, continuer);
  });
  // Judges the outcome by what is left, not by errors counted: if nine subjects out of ten have
  // moved, the tenth still belongs to the former owner and the call is refused. When both numbers
  // are the same, the owner naturally keeps everything, so the test is skipped.
  if (ancien != ANumeroRemplacant && b.Requetes().Administre->UtilisateurEstProprietaire(ancien))
    LeverCopie<TResultatBaseModificationImpossible>();
}

// Each maker is registered under its class name, which the withdrawal below has to repeat exactly.
void EnregistrerServicesCopiesUtilisateurs() {
  EnregistrerFabriqueServiceKS("TServiceAdministreUtilisateur", &FabriquerServiceAdministreUtilisateur);
  EnregistrerFabriqueServiceKS("TServiceCopieGroupeUtilisateur", &FabriquerServiceCopieGroupeUtilisateur);
  EnregistrerFabriqueServiceKS("TServiceCopieUtilisateur", &FabriquerServiceCopieUtilisateur);
}

void RetirerServicesCopiesUtilisateurs() {
  RetirerFabriqueServiceKS("TServiceAdministreUtilisateur");
  RetirerFabriqueServiceKS("TServiceCopieGroupeUtilisateur");
  RetirerFabriqueServiceKS("TServiceCopieUtilisateur");
}

KS_CLASSE_DEFINIE(TServiceAdministreUtilisateur)
KS_CLASSE_DEFINIE(TServiceCopieGroupeUtilisateur)
KS_CLASSE_DEFINIE(TServiceCopieUtilisateur)

}  // namespace ks
