/*
 * Turns remote calls on the users base into row changes made under a transaction. Six service
 * objects share one holder, which knows the controller and the connection that is calling
 * (FAppelant). A service checks the caller's rights and the values, then changes rows inside
 * Executer, which opens the transaction, saves or journals the change and commits it. The changes
 * noted on the way go out through the controller only after the commit, so a call that is rolled
 * back announces nothing. Calls name rows by number, while notes and connections carry idents.
 * FAppelant must be right before a service runs, since rights are judged on it.
 */
#include "controleur/ServicesControleur.h"

#include <algorithm>

#include "controleur/ControleurKS.h"
#include "database/base/TransactionBase.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Mathematique.h"
#include "core/text/RoutinesTexte.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"

namespace ks {

// The placeholders fix the arguments of the Format calls below: one integer for ArticleInexistant,
// two for MotDePasseLongueur, one text for NomPris and for EnregistrementImpossible. A text
// changed here must keep their number, kind and order.
KS_CHAINE_RESSOURCE(ServicesControleur, DroitsInsuffisants, "Droits insuffisants")
KS_CHAINE_RESSOURCE(ServicesControleur, DejaLance, "Ce planning est déjà lancé par un autre serveur de données.")
KS_CHAINE_RESSOURCE(ServicesControleur, ArticleInexistant, "L'article %d n'existe pas.")
KS_CHAINE_RESSOURCE(ServicesControleur, EnregistrementImpossible, "La base des utilisateurs n'a pu être enregistrée : %s")
KS_CHAINE_RESSOURCE(ServicesControleur, ValeurVide, "Une valeur vide n'est pas acceptée.")
KS_CHAINE_RESSOURCE(ServicesControleur, LoginIncorrect, "Le login est vide ou illisible.")
KS_CHAINE_RESSOURCE(ServicesControleur, MotDePasseVide, "Un mot de passe ne peut être vide.")
KS_CHAINE_RESSOURCE(ServicesControleur, MotDePasseLongueur, "Un mot de passe doit compter de %d à %d caractères.")
KS_CHAINE_RESSOURCE(ServicesControleur, NomPris, "Le nom « %s » est déjà pris.")
KS_CHAINE_RESSOURCE(ServicesControleur, CompteSolamirExistant, "Cet utilisateur a déjà un compte du service en ligne.")
KS_CHAINE_RESSOURCE(ServicesControleur, GenreRefuse, "Ce genre n'est pas accepté ici.")
KS_CHAINE_RESSOURCE(ServicesControleur, LigneProtegee, "Cet article ne peut être ni supprimé ni changé de genre.")
KS_CHAINE_RESSOURCE(ServicesControleur, ServeurEnCours, "Ce planning est lancé : il ne peut être supprimé.")

namespace {

TypeGenreModifBU Modification() { return TypeGenreModifBU::GM_Modification; }

// Declared noreturn because callers go on as if the check had passed: ExigerAdministrateurDe uses
// the user it has just read without testing again.
[[noreturn]] void RefuserDroits() { throw Exception(ServicesControleur_RS_DroitsInsuffisants()); }

template <class T>
void ControlerExiste(const T& ATable, uint32_t ANumero) {
  // Number 0 stands for no row, so it is refused before the table is asked.
  if (ANumero == 0 || !ATable.ArticleExiste(ANumero))
    throw Exception(Format(ServicesControleur_RS_ArticleInexistant(), int32_t(ANumero)));
}

// A value made only of blanks counts as empty. The value itself is left as it came: callers trim
// it when they store it.
void ControlerNonVide(const QString& AValeur) {
  if (AValeur.trimmed().isEmpty()) throw Exception(ServicesControleur_RS_ValeurVide());
}

// A login that deciphers to a text that is not empty.
void ControlerLogin(const TypeLoginChiffre& ALogin) {
  // Both findings are kept as booleans so that the clear text is wiped before the throw as well as
  // before a normal return.
  QString clair;
  const bool lisible = TryDechiffrerValeur(ALogin.FValeurChiffree, clair);
  const bool vide = clair.trimmed().isEmpty();
  EffacerTexteClair(clair);
  if (!lisible || vide) throw Exception(ServicesControleur_RS_LoginIncorrect());
}

// Both bounds are accepted: 8 and 54 characters pass, 7 and 55 are refused. The same constants
// fill the message, so it follows a change made here.
inline constexpr int32_t LongueurMotDePasseMin = 8;
inline constexpr int32_t LongueurMotDePasseMax = 54;

// A password of 8 to 54 characters (its block deciphered to check it, the
// clear text wiped at once).
void ControlerMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) {
  // Tested first, so that a missing password gets its own message instead of the one on length.
  if (!MotDePasseUtilisable(AMotDePasse)) throw Exception(ServicesControleur_RS_MotDePasseVide());
  QString clair;
  const bool lisible = TryDechiffrerValeur(AMotDePasse.FValeurChiffree, clair);
  // Counted in Unicode code points, not in UTF-16 units: eight characters outside the basic plane
  // count 8 here, where clair.size() would give 16.
  const qsizetype longueur = clair.toUcs4().size();
  EffacerTexteClair(clair);
  // A block that cannot be deciphered is refused with the length message too.
  if (!lisible || longueur < LongueurMotDePasseMin || longueur > LongueurMotDePasseMax)
    throw Exception(Format(ServicesControleur_RS_MotDePasseLongueur(), LongueurMotDePasseMin, LongueurMotDePasseMax));
}

// What every service holds.
class TServiceControleur : public TObjetInterfacable {
  KS_CLASSE(TServiceControleur, TObjetInterfacable)
 public:
  // The services are made by the holder in its own constructor, with *this, so nothing of ACommun
  // may be used at this point beyond keeping the reference.
  explicit TServiceControleur(TServicesBaseUtilisateursControleur& ACommun)
      : TObjetInterfacable(true), FCommun(ACommun) {}

 protected:
  // Asked of the controller at each use; no service keeps its own reference to the base.
  TBaseXiUTI& Base() const { return FCommun.Controleur().Base(); }
  // The change sent once the call is committed.
  void Diffuser(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent) const {
    // While a call runs, the note waits in the holder's list and a rollback drops it. Outside a
    // call it is sent at once.
    FCommun.Noter(ATable, AGenre, AIdent);
  }
  // Runs ACorps as one transaction, with Executer's default choice on saving. An Appel made inside
  // another joins the outer one, so an exception from the inner body undoes the whole outer call
  // if it is let through.
  template <class F>
  void Appel(F ACorps) const {
    FCommun.Executer(ACorps);
  }
  // Writes ALigne over the row ANumero of ATable and notes the change.
  template <class X, class T>
  void Ecrire(X& ATable, TypeGenreTableBU AGenreTable, uint32_t ANumero, const T& ALigne) const {
    // Written before it is noted: a table that refuses the row by an exception leaves no note
    // behind. The whole row is replaced, so ALigne must come from a fresh read of it.
    ATable.ModifierArticle(ANumero, &ALigne);
    Diffuser(AGenreTable, Modification(), ALigne.Ident);
  }
  // The row ANumero of ATable changed by AModification, in one call (the
  // caller's rights checked before).
  template <class X, class F>
  void Modifier(X& ATable, TypeGenreTableBU AGenreTable, uint32_t ANumero, F AModification) const {
    // The row is read, changed as a local copy and written back within the same transaction.
    // AModification may refuse by throwing, as ModifierLogin does for a built-in user: the row is
    // then not written and the call is rolled back.
    Appel([&] {
      ControlerExiste(ATable, ANumero);
      auto ligne = ATable.Lire(ANumero);
      AModification(ligne);
      Ecrire(ATable, AGenreTable, ANumero, ligne);
    });
  }
  template <class X>
  void Detruire(X& ATable, TypeGenreTableBU AGenreTable, uint32_t ANumero) const {
    // The ident is read first, because once the row is deleted its number no longer leads to it,
    // and the note needs the ident.
    const uint32_t ident = ATable.IdentDepuisNumero(ANumero);
    ATable.SupprimerArticle(ANumero);
    Diffuser(AGenreTable, TypeGenreModifBU::GM_Suppression, ident);
  }
  // Creates ALigne in ATable and notes the change.
  template <class X, class T>
  uint32_t Ajouter(X& ATable, TypeGenreTableBU AGenreTable, T& ALigne) const {
    // The ident is read from ALigne only after the creation, as the callers set none of their own.
    // The answer is the new row's number, which is what the remote caller works with.
    const uint32_t numero = ATable.CreerArticle(&ALigne);
    Diffuser(AGenreTable, TypeGenreModifBU::GM_Creation, ALigne.Ident);
    return numero;
  }
  // The assignments that AChamp of ANumero names, deleted first.
  void DetruireAffectations(uint32_t TypeAffectationUtilisateur::*AChamp, uint32_t ANumero) const {
    // AChamp chooses the column, so one loop serves both owners of assignments. With
    // &TypeAffectationUtilisateur::NumeroUtilisateur and 7 it deletes the assignments of user 7;
    // with NumeroServeurDonnees and 7, those of data server 7. It opens no call itself and must
    // run inside the caller's Appel, so that these deletions and the owner's succeed or fail
    // together.
    TXiAffectationUtilisateur& affectations = *Base().Affectations();
    for (uint32_t n : affectations.GetNumerosArticles())
      if (affectations.Lire(n).*AChamp == ANumero) Detruire(affectations, TypeGenreTableBU::GT_AffectationUtilisateur, n);
  }

  // The holder that made this service and keeps it as a member; the reference must not be used
  // once the holder is gone.
  TServicesBaseUtilisateursControleur& FCommun;
};

// --- the data servers' states ------------------------------------------------------------------

class TServiceEtatControleur : public TServiceControleur, public virtual IServiceEtatServeurDonnees {
  // Data servers report their own life here. The link between a connection and the row it runs is
  // ServeurDonneesTenu, one row's ident or 0 for none, so a connection runs one planning at a
  // time.
  KS_CLASSE(TServiceEtatControleur, TServiceControleur)
  KS_INTERFACES(IServiceEtatServeurDonnees)
 public:
  using TServiceControleur::TServiceControleur;

  void ServeurDonneesArrete(uint32_t ANumero, int32_t) override {
    // Ligne comes first: it makes sure the caller is a connected data server before its connection
    // is looked up.
    TypeServeurDonnees ligne = Ligne(ANumero);
    TypeConnexionControleur& connexion = FCommun.Controleur().Connexion(FCommun.Appelant());
    // Only the connection that holds the row may declare it stopped. One that holds nothing has 0
    // here and is refused as well.
    if (connexion.ServeurDonneesTenu != ligne.Ident) RefuserDroits();
    connexion.ServeurDonneesTenu = 0;
    FCommun.ArreterServeurDonnees(ligne.Ident);
  }

  void ServeurDonneesLance(uint32_t ANumero, int32_t, const QString& ANomPosteHote) override {
    TypeServeurDonnees ligne = Ligne(ANumero);
    // Raised before anything is written when another connection holds the row. The copy read above
    // stays valid, since Prendre may stop the row held before but does not rewrite this one.
    Prendre(ligne);
    ligne.Etat = TypeEtatServeur::ES_Lance;
    // A blank host name keeps the machine name already in the row.
    if (!ANomPosteHote.trimmed().isEmpty()) ligne.ParametresPublication.NomMachineLocal = ANomPosteHote.trimmed();
    ligne.ParametresPublication.DateDerniereUtilisation = Now();
    // Saved, unlike the plain change of state in ServeurDonneesEnService, because the machine name
    // and the date of last use belong to the stored publication settings.
    FCommun.EcrireServeurDonnees(ANumero, ligne, true);
  }

  void ServeurDonneesEnService(uint32_t ANumero, int32_t) override {
    TypeServeurDonnees ligne = Ligne(ANumero);
    // A row stopped meanwhile (this controller started again) is taken again.
    Prendre(ligne);
    ligne.Etat = TypeEtatServeur::ES_EnService;
    FCommun.EcrireServeurDonnees(ANumero, ligne, false);
  }

 private:
  // The row a data server (the caller) reports on.
  TypeServeurDonnees Ligne(uint32_t ANumero) const {
    // The right is tested before the number, so a caller that is not a data server gets the rights
    // refusal whether or not the row exists.
    if (!FCommun.AppelantServeurDonnees()) RefuserDroits();
    return FCommun.LireServeurDonnees(ANumero);
  }
  // The caller runs ALigne from now on: no other live connection may.
  void Prendre(const TypeServeurDonnees& ALigne) const {
    // The caller's own hold does not count, so a data server may report on the same row again, as
    // it does when it goes from started to in service.
    if (FCommun.TenuParUnAutre(ALigne.Ident)) throw Exception(ServicesControleur_RS_DejaLance());
    TControleurKS& controleur = FCommun.Controleur();
    TypeConnexionControleur& connexion = controleur.Connexion(FCommun.Appelant());
    // A connection that changes planning lets go of the former one. If it held ident 12 and now
    // takes 15, row 12 is marked stopped and 15 replaces it; if it takes 12 again, nothing is
    // stopped.
    if (connexion.ServeurDonneesTenu != 0 && connexion.ServeurDonneesTenu != ALigne.Ident)
      FCommun.ArreterServeurDonnees(connexion.ServeurDonneesTenu);
    connexion.ServeurDonneesTenu = ALigne.Ident;
    // The TCP server's client entry carries the same ident as the connection and is brought in
    // line here. When no entry is found, only the connection's own field records the hold.
    int32_t numero = 0;
    TypeClientIP client;
    if (controleur.Tcp().TrouverClientConnecteDIdent(FCommun.Appelant(), numero, client)) {
      client.IdentServeurDonnees = ALigne.Ident;
      controleur.Tcp().ModifierClientConnecteAvecNotifications(numero, client, false);
    }
  }
};

// --- the data servers --------------------------------------------------------------------------

class TServiceServeurDonneesControleur : public TServiceControleur, public virtual IServiceServeurDonnees {
  KS_CLASSE(TServiceServeurDonneesControleur, TServiceControleur)
  KS_INTERFACES(IServiceServeurDonnees)
 public:
  using TServiceControleur::TServiceControleur;

  void Creer(const QString& ANomSysteme, uint32_t& ANumeroCree) override {
    // Asks for the super user: there is no row yet whose administrator could be asked instead.
    FCommun.ExigerAdministrateur();
    ControlerNonVide(ANomSysteme);
    // 0 exempts no row, so a match with an existing planning is refused.
    ControlerNomSystemeLibre(ANomSysteme, 0);
    TypeServeurDonnees ligne{};
    ligne.GUID = TQSFactoryGUID::CreateGUID();
    ligne.NomSysteme = ANomSysteme.trimmed();
    ligne.Synchronise = true;
    Appel([&] { ANumeroCree = Ajouter(*Base().ServeursDonnees(), TypeGenreTableBU::GT_ServeurDonnees, ligne); });
  }
  // An administrator of the copied planning is enough. A number of 0 passes the right check for an
  // administrator of some data server, then is refused by the read in Copier. The new row and its
  // copied assignments are made in one call, so a failure half way leaves neither.
  void Dupliquer(uint32_t ANumero, bool ARecupererUtilisateurs, uint32_t& ANumeroCree) override {
    FCommun.ExigerAdministrateurDe(ANumero);
    Appel([&] { Copier(ANumero, ARecupererUtilisateurs, ANumeroCree); });
  }
  void ModifierNomSysteme(uint32_t ANumero, const QString& ANomSysteme) override {
    // Checked here although Changer checks it again: without it, a caller with no rights would
    // learn from the name check whether a name is taken.
    FCommun.ExigerAdministrateurDe(ANumero);
    ControlerNonVide(ANomSysteme);
    ControlerNomSystemeLibre(ANomSysteme, ANumero);
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.NomSysteme = ANomSysteme.trimmed(); });
  }
  void ModifierNomPublie(uint32_t ANumero, const QString& ANomPublie) override {
    // A published name is its row's own (rows may have none).
    FCommun.ExigerAdministrateurDe(ANumero);
    // The trimmed text is both compared and stored. The comparison is case sensitive, and an empty
    // name skips the search and clears the field.
    const QString nom = ANomPublie.trimmed();
    const TXiServeurDonnees& serveurs = *Base().ServeursDonnees();
    for (uint32_t n : serveurs.GetNumerosArticles())
      if (!nom.isEmpty() && n != ANumero && serveurs.Lire(n).NomPublie == nom)
        throw Exception(Format(ServicesControleur_RS_NomPris(), nom));
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.NomPublie = nom; });
  }
  void ModifierNomBaseAssociee(uint32_t ANumero, const QString& ANomBase) override {
    // Kept exactly as received, blanks included, where the neighbouring settings are trimmed.
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.FichierBase = ANomBase; });
  }
  // A blank address makes the last argument true, which opens the change to the data server
  // itself; a filled one makes it false and leaves it to administrators.
  void ModifierAdresseIpEcoute(uint32_t ANumero, const QString& AAdresse) override {
    // The machine check only ever resets the address (every address): a
    // data server asks nothing more before its login.
    ControlePoste(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.AdresseIPEcoute = AAdresse.trimmed(); },
                  AAdresse.trimmed().isEmpty());
  }
  void ModifierPortTcpEcoute(uint32_t ANumero, const QString& APort) override {
    // Ports are kept as text, so a blank value clears the setting.
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.PortTcpEcoute = APort.trimmed(); });
  }
  void ModifierAdresseIpEcouteAdmin(uint32_t ANumero, const QString& AAdresse) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.AdresseIPEcouteAdmin = AAdresse.trimmed(); });
  }
  void ModifierPortTcpEcouteAdmin(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.PortTcpAdmin = APort.trimmed(); });
  }
  void ModifierAdressesIpLocales(uint32_t ANumero, std::span<const QString> AAdresses) override {
    // Replaces the whole list: addresses absent from AAdresses are dropped, and an empty span
    // clears it. The texts are copied into the row, so the span need only last for the call.
    Changer(ANumero, [&](TypeServeurDonnees& L) {
      L.ParametresPublication.AdressesIPLocale.assign(AAdresses.begin(), AAdresses.end());
    });
  }
  void ModifierNomMachineLocale(uint32_t ANumero, const QString& ANomMachine) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.NomMachineLocal = ANomMachine.trimmed(); });
  }
  void ModifierAdressePublique(uint32_t ANumero, const QString& AAdresse) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.AdressePublique = AAdresse.trimmed(); });
  }
  void ModifierPortTcpPublic(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.PortTcpPublic = APort.trimmed(); });
  }
  void SupprimerAssociationPosteHote(uint32_t ANumero) override {
    // Uses the default ARemiseAZero, true, as this change only ever clears: a data server may do
    // it for a row that no other connection holds.
    ControlePoste(ANumero, [](TypeServeurDonnees& L) {
      L.ParametresPublication.NomMachineLocal.clear();
      L.ParametresPublication.AdressesIPLocale.clear();
    });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateurDe(ANumero);
    TXiServeurDonnees& serveurs = *Base().ServeursDonnees();
    ControlerExiste(serveurs, ANumero);
    // This row is refused to the super user too.
    if (ANumero == serveurs.NumeroMonoServeur) throw Exception(ServicesControleur_RS_LigneProtegee());
    // A planning run by another live connection stays: deleting its row would leave that
    // connection holding an ident without a row.
    if (FCommun.TenuParUnAutre(serveurs.IdentDepuisNumero(ANumero)))
      throw Exception(ServicesControleur_RS_ServeurEnCours());
    Appel([&] {
      // Its assignments and secondary servers go with it.
      DetruireAffectations(&TypeAffectationUtilisateur::NumeroServeurDonnees, ANumero);
      TXiServeurSecondaire& secondaires = *Base().ServeursSecondaires();
      for (uint32_t n : secondaires.ServeursSecondairesDuServeurDonnees(ANumero))
        Detruire(secondaires, TypeGenreTableBU::GT_ServeurSecondaire, n);
      // Deleted last, when no assignment or secondary server names it any more. The notes go out
      // in the same order, dependents first.
      Detruire(serveurs, TypeGenreTableBU::GT_ServeurDonnees, ANumero);
    });
  }

 private:
  // A planning's system name is its own.
  void ControlerNomSystemeLibre(const QString& ANom, uint32_t ANumero) const {
    // The search answers a row's number, or 0 when the name is free. Finding the row being renamed
    // is no conflict: planning 4 may be given its own name again, while planning 5 asking for that
    // name is refused.
    const uint32_t trouve = Base().ServeursDonnees()->ChercherParNomSysteme(ANom.trimmed());
    if (trouve != 0 && trouve != ANumero) throw Exception(Format(ServicesControleur_RS_NomPris(), ANom.trimmed()));
  }
  // Dupliquer's changes, in its call.
  void Copier(uint32_t ANumero, bool ARecupererUtilisateurs, uint32_t& ANumeroCree) const {
    // The row is read inside the call and serves as the model; what identifies the original or
    // tells of its running is then replaced or cleared, and the other settings are kept.
    TypeServeurDonnees ligne = FCommun.LireServeurDonnees(ANumero);
    ligne.GUID = TQSFactoryGUID::CreateGUID();
    // The new GUID makes the name distinct without a search: "Planning" becomes "Planning - "
    // followed by the GUID. The GUID must therefore be renewed on the line before.
    ligne.NomSysteme = ligne.NomSysteme + QStringLiteral(" - ") + ligne.GUID;
    // A published name belongs to one row, so the copy starts without any; it does not name the
    // original's base file either.
    ligne.NomPublie.clear();
    ligne.FichierBase.clear();
    // Nobody runs the copy yet: it starts stopped, with no user counted and no host machine,
    // whatever the original is doing.
    ligne.Etat = TypeEtatServeur::ES_Arrete;
    std::fill(std::begin(ligne.NbUtilisateursLogues), std::end(ligne.NbUtilisateursLogues), 0);
    ligne.ParametresPublication.NomMachineLocal.clear();
    ligne.ParametresPublication.AdressesIPLocale.clear();
    // The new number is needed by the loop below, which attaches the copied assignments to it.
    ANumeroCree = Ajouter(*Base().ServeursDonnees(), TypeGenreTableBU::GT_ServeurDonnees, ligne);
    if (!ARecupererUtilisateurs) return;
    TXiAffectationUtilisateur& affectations = *Base().Affectations();
    // Rows are added to the table whose numbers are being walked. An added row names ANumeroCree,
    // not ANumero, so the test below would pass over it.
    for (uint32_t n : affectations.GetNumerosArticles()) {
      TypeAffectationUtilisateur affectation = affectations.Lire(n);
      if (affectation.NumeroServeurDonnees != ANumero) continue;
      // Only the data server changes: the user and the profile stay, so each user has the same
      // rights on the copy.
      affectation.NumeroServeurDonnees = ANumeroCree;
      Ajouter(affectations, TypeGenreTableBU::GT_AffectationUtilisateur, affectation);
    }
  }
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
    // The right is asked first. With number 0 this accepts an administrator of some data server,
    // and Modifier then refuses 0 as a row that does not exist.
    FCommun.ExigerAdministrateurDe(ANumero);
    Modifier(*Base().ServeursDonnees(), TypeGenreTableBU::GT_ServeurDonnees, ANumero, AModification);
  }
  // The machine check of a data server's start: an administrator, or the
  // data server itself for a row no other live connection runs.
  template <class F>
  void ControlePoste(uint32_t ANumero, F AModification, bool ARemiseAZero = true) const {
    // Read before the rights because the test below needs the row's ident. An unknown number is
    // therefore refused as such, to any caller.
    TypeServeurDonnees ligne = FCommun.LireServeurDonnees(ANumero);
    bool administrateur = true;
    // ExigerAdministrateurDe answers only by throwing; the refusal is turned into a boolean here
    // so that the data server's own case can still be tried.
    try {
      FCommun.ExigerAdministrateurDe(ANumero);
    } catch (const Exception&) {
      administrateur = false;
    }
    // A caller who is not an administrator passes only if three things hold: the change is a
    // reset, the caller is a data server connection, and no other connection holds the row. A row
    // held by nobody passes that last test.
    if (!administrateur && (!ARemiseAZero || !FCommun.AppelantServeurDonnees() || FCommun.TenuParUnAutre(ligne.Ident)))
      RefuserDroits();
    // Written directly and not through Changer, which would ask again for an administrator and
    // refuse the data server accepted above.
    AModification(ligne);
    FCommun.EcrireServeurDonnees(ANumero, ligne, true);
  }
};

// --- the users ---------------------------------------------------------------------------------

class TServiceUtilisateurControleur : public TServiceControleur, public virtual IServiceUtilisateur {
  KS_CLASSE(TServiceUtilisateurControleur, TServiceControleur)
  KS_INTERFACES(IServiceUtilisateur)
 public:
  using TServiceControleur::TServiceControleur;

  void Creer(const QString& ACivilite, const QString& ANom, const QString& APrenom, const TypeLoginChiffre& ALogin,
             uint8_t AGenre, uint32_t& ANumeroCree) override {
    // 0 asks for an administrator of some data server, as a user belongs to no single planning.
    FCommun.ExigerAdministrateurDe(0);
    // One supervisor and one guest, the built-in ones.
    if (AGenre == GenreUtilisateurSuperUtilisateur || AGenre == GenreUtilisateurInvite || AGenre > GenreUtilisateurStandard)
      throw Exception(ServicesControleur_RS_GenreRefuse());
    ControlerLogin(ALogin);
    // No password is given here: the field keeps its initial value until ModifierMotDePasse fills
    // it.
    TypeUtilisateur ligne{};
    ligne.GenreUtilisateur = AGenre;
    ligne.Civilite = ACivilite.trimmed();
    ligne.Nom = ANom.trimmed();
    ligne.Prenom = APrenom.trimmed();
    ligne.LoginUtilisateur = ALogin;
    ligne.AdminPotentiel = true;
    ligne.Synchronise = true;
    Appel([&] { ANumeroCree = Ajouter(*Base().Utilisateurs(), TypeGenreTableBU::GT_Utilisateur, ligne); });
  }
  void ModifierCivilite(uint32_t ANumero, const QString& ACivilite) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.Civilite = ACivilite.trimmed(); });
  }
  void ModifierNom(uint32_t ANumero, const QString& ANom) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.Nom = ANom.trimmed(); });
  }
  void ModifierPrenom(uint32_t ANumero, const QString& APrenom) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.Prenom = APrenom.trimmed(); });
  }
  void ModifierLogin(uint32_t ANumero, const TypeLoginChiffre& ALogin) override {
    ControlerLogin(ALogin);
    Changer(ANumero, [&](TypeUtilisateur& L) {
      // Tested inside the change, after the rights and the existence of the row. The exception
      // rolls the call back before anything is written.
      if (Protege(ANumero)) throw Exception(ServicesControleur_RS_LigneProtegee());
      L.LoginUtilisateur = ALogin;
    });
  }
  void ModifierMotDePasse(uint32_t ANumero, const TypeMotDePasseChiffre& AMotDePasse) override {
    TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    // This also refuses 0, which the next test relies on: NumeroUtilisateurAppelant answers 0 for
    // a caller that is not logged in, and that must not match ANumero.
    ControlerExiste(utilisateurs, ANumero);
    TypeUtilisateur ligne = utilisateurs.Lire(ANumero);
    // An administrator, or the user itself when its row lets it.
    const bool luiMeme = FCommun.NumeroUtilisateurAppelant() == ANumero && ligne.MDPModifiable;
    // A user whose row forbids the change needs an administrator's rights, even for its own
    // password.
    if (!luiMeme) Droits(ANumero);
    ControlerMotDePasse(AMotDePasse);
    ligne.MotDePasse = AMotDePasse;
    // The comparison mode is set here whatever came with the received value, so the sender has no
    // say in how the password will be compared.
    ligne.MotDePasse.FModeComparaison = ModeComparaisonExact;
    Appel([&] { Ecrire(utilisateurs, TypeGenreTableBU::GT_Utilisateur, ANumero, ligne); });
  }
  void ModifierAdminPotentiel(uint32_t ANumero, bool AValeur) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.AdminPotentiel = AValeur; });
  }
  void ModifierMDPModifiable(uint32_t ANumero, bool AValeur) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.MDPModifiable = AValeur; });
  }
  void ModifierEmail(uint32_t ANumero, const QString& AEmail) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.Email = AEmail.trimmed(); });
  }
  void ModifierTelephonePortable(uint32_t ANumero, const QString& ANumero2) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.NumTelephonePortable = ANumero2.trimmed(); });
  }
  void ModifierTelephoneFixe(uint32_t ANumero, const QString& ANumero2) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.NumTelephoneFixe = ANumero2.trimmed(); });
  }
  void ModifierIdentifiantLDAP(uint32_t ANumero, const QString& AIdentifiant) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.IdentifiantLDAP = AIdentifiant.trimmed(); });
  }
  void ModifierIdentifiantCAS(uint32_t ANumero, const QString& AIdentifiant) override {
    Changer(ANumero, [&](TypeUtilisateur& L) { L.IdentifiantCAS = AIdentifiant.trimmed(); });
  }
  void EffacerIdentifiantCASTableau(std::span<const uint32_t> AUtilisateurs) override {
    FCommun.ExigerAdministrateurDe(0);
    // The whole list is checked before the first change, so a wrong number is reported without
    // opening a transaction.
    for (uint32_t numero : AUtilisateurs) ControlerExiste(*Base().Utilisateurs(), numero);
    Appel([&] {
      // Each Changer opens an Appel that joins the outer one, which makes the list all or nothing.
      // If the super user's number is third and the caller is not the super user, Droits throws
      // and the two rows already cleared are rolled back. A number given twice is written and
      // noted twice, with the same result.
      for (uint32_t numero : AUtilisateurs) Changer(numero, [](TypeUtilisateur& L) { L.IdentifiantCAS.clear(); });
    });
  }
  // The account's row, asking its creation; the exchange with the online
  // service is not this program's.
  void CreerSolamirUtilisateur(uint32_t ANumero, const QString& AEmail, const TypeMotDePasseChiffre& AMotDePasse) override {
    Droits(ANumero);
    TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    ControlerExiste(utilisateurs, ANumero);
    ControlerNonVide(AEmail);
    ControlerMotDePasse(AMotDePasse);
    TypeUtilisateur ligne = utilisateurs.Lire(ANumero);
    // NumeroSolamir at 0 means no account, so a user gets at most one through this call.
    if (ligne.NumeroSolamir != 0) throw Exception(ServicesControleur_RS_CompteSolamirExistant());
    Appel([&] {
      TypeSolamir compte{};
      compte.Email = AEmail.trimmed();
      compte.MotDePasse = AMotDePasse;
      compte.MotDePasse.FModeComparaison = ModeComparaisonExact;
      compte.Etat = TypeEtatSolamir::ESO_DemandeCreation;
      compte.Synchronise = true;
      // The account is created first because its number goes into the user's row. Both writes
      // share the call, so a failed one leaves neither an account without its user nor a user
      // naming a missing account.
      ligne.NumeroSolamir = Base().Solamir()->CreerArticle(&compte);
      Ecrire(utilisateurs, TypeGenreTableBU::GT_Utilisateur, ANumero, ligne);
    });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateurDe(0);
    TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    ControlerExiste(utilisateurs, ANumero);
    if (Protege(ANumero)) throw Exception(ServicesControleur_RS_LigneProtegee());
    Appel([&] {
      // The assignments go first, in the same call, so none is left naming a deleted user.
      DetruireAffectations(&TypeAffectationUtilisateur::NumeroUtilisateur, ANumero);
      Detruire(utilisateurs, TypeGenreTableBU::GT_Utilisateur, ANumero);
    });
  }

 private:
  // A user's row is changed by an administrator of some data server; the
  // super user's only by the super user.
  void Droits(uint32_t ANumero) const {
    FCommun.ExigerAdministrateurDe(0);
    if (ANumero == Base().Utilisateurs()->NumeroSuperviseur && FCommun.NumeroUtilisateurAppelant() != ANumero)
      RefuserDroits();
  }
  // The two built-in users keep their login and cannot be deleted, whoever asks. Their other
  // fields go through Droits alone.
  bool Protege(uint32_t ANumero) const {
    const TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    return ANumero == utilisateurs.NumeroSuperviseur || ANumero == utilisateurs.NumeroInvite;
  }
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
    Droits(ANumero);
    Modifier(*Base().Utilisateurs(), TypeGenreTableBU::GT_Utilisateur, ANumero, AModification);
  }
};

// --- the profiles ------------------------------------------------------------------------------

class TServiceGroupeControleur : public TServiceControleur, public virtual IServiceGroupeUtilisateurs {
  KS_CLASSE(TServiceGroupeControleur, TServiceControleur)
  KS_INTERFACES(IServiceGroupeUtilisateurs)
 public:
  using TServiceControleur::TServiceControleur;

  void Creer(uint8_t AAutorisation, const QString& ANom, bool AConnexionAutorisee, const TByteDynArray& ADroits,
             uint32_t& ANumeroCree) override {
    FCommun.ExigerAdministrateurDe(0);
    if (!GenreAutorisationConnu(AAutorisation)) throw Exception(ServicesControleur_RS_GenreRefuse());
    ControlerNonVide(ANom);
    // Run before the row exists, hence 0: a profile found under this name is a conflict.
    ControlerNomLibre(ANom, 0);
    ControlerDroits(ADroits);
    TypeGroupeUtilisateurs ligne{};
    ligne.Nom = ANom.trimmed();
    ligne.Autorisations = AAutorisation;
    // One flag is given to each kind of client, and below one set of rights to both fields;
    // ModifierConnexionAutorisee and ModifierDroits can set them apart later.
    for (uint8_t genre = 0; genre < NombreGenresClientMetier; ++genre) ligne.ConnexionAutorisee[genre] = AConnexionAutorisee;
    ligne.Droits = ADroits;
    ligne.DroitsVieScolaire = ADroits;
    ligne.Synchronise = true;
    Appel([&] { ANumeroCree = Ajouter(*Base().Groupes(), TypeGenreTableBU::GT_GroupeUtilisateurs, ligne); });
  }
  void ModifierAutorisation(uint32_t ANumero, uint8_t AAutorisation) override {
    if (!GenreAutorisationConnu(AAutorisation)) throw Exception(ServicesControleur_RS_GenreRefuse());
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      // The administration profile must keep GA_Admin, since ExigerAdministrateurDe accepts a user
      // through a profile that has it. Setting GA_Admin again is allowed.
      if (ANumero == Base().Groupes()->NumeroAdministration && AAutorisation != GA_Admin)
        throw Exception(ServicesControleur_RS_LigneProtegee());
      L.Autorisations = AAutorisation;
    });
  }
  void ModifierNom(uint32_t ANumero, const QString& ANom) override {
    // Asked before the name search, so that a caller without rights cannot find out which profile
    // names are taken.
    FCommun.ExigerAdministrateurDe(0);
    ControlerNonVide(ANom);
    ControlerNomLibre(ANom, ANumero);
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) { L.Nom = ANom.trimmed(); });
  }
  void ModifierDroits(uint32_t ANumero, uint8_t AGenreClientMetier, const TByteDynArray& ADroits) override {
    if (AGenreClientMetier >= NombreGenresClientMetier) throw Exception(ServicesControleur_RS_GenreRefuse());
    ControlerDroits(ADroits);
    // Kind 0 has its rights in Droits, and the other accepted kinds share DroitsVieScolaire. The
    // set replaces the former one whole.
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      (AGenreClientMetier == 0 ? L.Droits : L.DroitsVieScolaire) = ADroits;
    });
  }
  void ModifierDroitsTousGenresClientMetier(uint32_t ANumero, const TByteDynArray& ADroits) override {
    ControlerDroits(ADroits);
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      L.Droits = ADroits;
      L.DroitsVieScolaire = ADroits;
    });
  }
  void ModifierConnexionAutorisee(uint32_t ANumero, uint8_t AGenreClientMetier, bool AAutorise) override {
    // The kind is an index into ConnexionAutorisee below, so the bound must be checked before the
    // change runs.
    if (AGenreClientMetier >= NombreGenresClientMetier) throw Exception(ServicesControleur_RS_GenreRefuse());
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) { L.ConnexionAutorisee[AGenreClientMetier] = AAutorise; });
  }
  void ModifierOptionsDeconnexionAutomatique(uint32_t ANumero, bool AActive, uint32_t ADelai) override {
    // The delay is stored even when the disconnection is switched off, so both values always come
    // from the same call.
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      L.DeconnexionAuto = AActive;
      L.DelaiDeconnexion = ADelai;
    });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateurDe(0);
    TXiGroupeUtilisateurs& groupes = *Base().Groupes();
    ControlerExiste(groupes, ANumero);
    if (ANumero == groupes.NumeroAdministration) throw Exception(ServicesControleur_RS_LigneProtegee());
    // A profile still given to users is refused by its table.
    Appel([&] { Detruire(groupes, TypeGenreTableBU::GT_GroupeUtilisateurs, ANumero); });
  }

 private:
  // A profile's name is its own.
  void ControlerNomLibre(const QString& ANom, uint32_t ANumero) const {
    const uint32_t trouve = Base().Groupes()->ChercherParNom(ANom.trimmed());
    if (trouve != 0 && trouve != ANumero) throw Exception(Format(ServicesControleur_RS_NomPris(), ANom.trimmed()));
  }
  // A set of rights: none, or the 32 bytes of the rights' bits.
  static void ControlerDroits(const TByteDynArray& ADroits) {
    // An empty set is accepted; otherwise the size must be exactly 32 bytes, that is 256 bits. A
    // set of 31 or 33 bytes is refused, with the same message as an unknown kind.
    if (!ADroits.empty() && ADroits.size() != 32) throw Exception(ServicesControleur_RS_GenreRefuse());
  }
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
    FCommun.ExigerAdministrateurDe(0);
    Modifier(*Base().Groupes(), TypeGenreTableBU::GT_GroupeUtilisateurs, ANumero, AModification);
  }
};

// --- the secondary servers ---------------------------------------------------------------------

class TServiceServeurSecondaireControleur : public TServiceControleur, public virtual IServiceServeurSecondaire {
  KS_CLASSE(TServiceServeurSecondaireControleur, TServiceControleur)
  KS_INTERFACES(IServiceServeurSecondaire)
 public:
  using TServiceControleur::TServiceControleur;

  void Creer(uint32_t ANumeroServeurDonnees, uint8_t AGenre, const QString& ANomPublie, const QString& ARacine,
             uint32_t& ANumeroCree) override {
    // The right is asked on the data server that will own the row. With 0 an administrator of some
    // data server passes here and is stopped by the existence check that follows.
    FCommun.ExigerAdministrateurDe(ANumeroServeurDonnees);
    ControlerExiste(*Base().ServeursDonnees(), ANumeroServeurDonnees);
    // Checked on the raw byte, before it is cast to the enumeration: GSS_Relais is the highest
    // value accepted.
    if (AGenre > uint8_t(TypeGenreServeurSecondaire::GSS_Relais)) throw Exception(ServicesControleur_RS_GenreRefuse());
    TypeServeurSecondaire ligne{};
    ligne.GUID = TQSFactoryGUID::CreateGUID();
    ligne.NomPublie = ANomPublie.trimmed();
    ligne.Genre = TypeGenreServeurSecondaire(AGenre);
    ligne.NumeroServeurDonnees = ANumeroServeurDonnees;
    ligne.ParametresPublication.Racine = ARacine.trimmed();
    ligne.Synchronise = true;
    Appel([&] { ANumeroCree = Ajouter(*Base().ServeursSecondaires(), TypeGenreTableBU::GT_ServeurSecondaire, ligne); });
  }
  void ModifierNomPublie(uint32_t ANumero, const QString& ANomPublie) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.NomPublie = ANomPublie.trimmed(); });
  }
  void ModifierAdresseIpEcouteDonnees(uint32_t ANumero, const QString& AAdresse) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.AdresseIPEcoute = AAdresse.trimmed(); });
  }
  void ModifierPortTcpEcouteDonnees(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.PortTcpEcoute = APort.trimmed(); });
  }
  void ModifierAdresseIpEcouteAdminDonnees(uint32_t ANumero, const QString& AAdresse) override {
    Changer(ANumero,
            [&](TypeServeurSecondaire& L) { L.ParametresPublication.AdresseIPEcouteAdmin = AAdresse.trimmed(); });
  }
  void ModifierPortTcpEcouteAdminDonnees(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.PortTcpAdmin = APort.trimmed(); });
  }
  void ModifierChiffre(uint32_t ANumero, bool AChiffre) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.Chiffre = AChiffre; });
  }
  void ModifierRacine(uint32_t ANumero, const QString& ARacine) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.Racine = ARacine.trimmed(); });
  }
  void ModifierAdressesIpLocalesDonnees(uint32_t ANumero, std::span<const QString> AAdresses) override {
    // The received list replaces the former one entirely; an empty one clears it.
    Changer(ANumero, [&](TypeServeurSecondaire& L) {
      L.ParametresPublication.AdressesIPLocale.assign(AAdresses.begin(), AAdresses.end());
    });
  }
  void ModifierNomMachineLocaleDonnees(uint32_t ANumero, const QString& ANomMachine) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.NomMachineLocal = ANomMachine.trimmed(); });
  }
  void ModifierUrlPubliqueDonnees(uint32_t ANumero, const QString& AUrl) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.AdressePublique = AUrl.trimmed(); });
  }
  void ModifierPortTcpPublicDonnees(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurSecondaire& L) { L.ParametresPublication.PortTcpPublic = APort.trimmed(); });
  }
  void SupprimerAssociationPosteHote(uint32_t ANumero) override {
    // Unlike the same call on a data server's row, this one is for administrators only: there is
    // no exception for the server itself.
    Changer(ANumero, [](TypeServeurSecondaire& L) {
      L.ParametresPublication.NomMachineLocal.clear();
      L.ParametresPublication.AdressesIPLocale.clear();
    });
  }
  void Supprimer(uint32_t ANumero) override {
    Droits(ANumero);
    ControlerExiste(*Base().ServeursSecondaires(), ANumero);
    Appel([&] { Detruire(*Base().ServeursSecondaires(), TypeGenreTableBU::GT_ServeurSecondaire, ANumero); });
  }

 private:
  // A secondary server is its data server's administrators'.
  void Droits(uint32_t ANumero) const {
    // The right is judged on the data server named in the row. For a number without a row it falls
    // back to 0: an administrator of some data server then gets the message on the missing row
    // from the check that follows, other callers the rights refusal.
    TXiServeurSecondaire& secondaires = *Base().ServeursSecondaires();
    FCommun.ExigerAdministrateurDe(
        ANumero != 0 && secondaires.ArticleExiste(ANumero) ? secondaires.Lire(ANumero).NumeroServeurDonnees : 0);
  }
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
    Droits(ANumero);
    Modifier(*Base().ServeursSecondaires(), TypeGenreTableBU::GT_ServeurSecondaire, ANumero, AModification);
  }
};

// --- the assignments ---------------------------------------------------------------------------

class TServiceAffectationControleur : public TServiceControleur, public virtual IServiceAffectationUtilisateur {
  KS_CLASSE(TServiceAffectationControleur, TServiceControleur)
  KS_INTERFACES(IServiceAffectationUtilisateur)
 public:
  using TServiceControleur::TServiceControleur;

  void Creer(uint32_t ANumeroServeurDonnees, uint32_t ANumeroUtilisateur, uint32_t ANumeroGroupe,
             uint32_t& ANumeroCree) override {
    FCommun.ExigerAdministrateurDe(ANumeroServeurDonnees);
    // The three numbers are checked before the row is built, so an assignment never starts out
    // naming a missing planning, user or profile. A data server number of 0, accepted by the right
    // check, stops here.
    ControlerExiste(*Base().ServeursDonnees(), ANumeroServeurDonnees);
    ControlerExiste(*Base().Utilisateurs(), ANumeroUtilisateur);
    ControlerExiste(*Base().Groupes(), ANumeroGroupe);
    TypeAffectationUtilisateur ligne{};
    ligne.NumeroServeurDonnees = ANumeroServeurDonnees;
    ligne.NumeroUtilisateur = ANumeroUtilisateur;
    ligne.NumeroGroupeUtilisateurs = ANumeroGroupe;
    ligne.Synchronise = true;
    Appel([&] { ANumeroCree = Ajouter(*Base().Affectations(), TypeGenreTableBU::GT_AffectationUtilisateur, ligne); });
  }
  void ModifierGroupe(uint32_t ANumero, uint32_t ANumeroGroupe) override {
    Droits(ANumero);
    ControlerExiste(*Base().Groupes(), ANumeroGroupe);
    // Only the profile changes: moving an assignment to another user or planning takes a deletion
    // and a creation, each with its own right check.
    Modifier(*Base().Affectations(), TypeGenreTableBU::GT_AffectationUtilisateur, ANumero,
             [&](TypeAffectationUtilisateur& L) { L.NumeroGroupeUtilisateurs = ANumeroGroupe; });
  }
  void Supprimer(uint32_t ANumero) override {
    Droits(ANumero);
    ControlerExiste(*Base().Affectations(), ANumero);
    Appel([&] { Detruire(*Base().Affectations(), TypeGenreTableBU::GT_AffectationUtilisateur, ANumero); });
  }

 private:
  // An assignment is its data server's administrators'.
  void Droits(uint32_t ANumero) const {
    // Same fallback as for secondary servers: a missing row is judged with 0, so that only an
    // administrator learns that it does not exist.
    TXiAffectationUtilisateur& affectations = *Base().Affectations();
    FCommun.ExigerAdministrateurDe(
        ANumero != 0 && affectations.ArticleExiste(ANumero) ? affectations.Lire(ANumero).NumeroServeurDonnees : 0);
  }
};

}  // namespace

// --- the holder --------------------------------------------------------------------------------

TServicesBaseUtilisateursControleur::TServicesBaseUtilisateursControleur(TControleurKS& AControleur)
    : FControleur(AControleur),
      FEtat(Nouveau<TServiceEtatControleur>(*this)),
      FServeursDonnees(Nouveau<TServiceServeurDonneesControleur>(*this)),
      FUtilisateurs(Nouveau<TServiceUtilisateurControleur>(*this)),
      FGroupes(Nouveau<TServiceGroupeControleur>(*this)),
      FServeursSecondaires(Nouveau<TServiceServeurSecondaireControleur>(*this)),
      FAffectations(Nouveau<TServiceAffectationControleur>(*this)) {
  // Each call saved as its commit in the file's journal, not as the whole base.
  if (IGestionNetBaseUtilisateurs* gestion = FControleur.GestionBase())
    if (TNetBaseUTI* base = gestion->GetNetBaseUTI()) base->SetChangementsJournalises(true);
}

TServicesBaseUtilisateursControleur::~TServicesBaseUtilisateursControleur() = default;

// Makes a new list of proxies at each call, over the same service objects: lists made for several
// connections share the holder, its caller and its notes. The list belongs to whoever asked for
// it.
std::unique_ptr<TListeProxiesServicesInvocables> TServicesBaseUtilisateursControleur::CreerListeProxies() {
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  liste->SetIdentifiantReseau(ClefServicesBaseUtilisateurs);
  // Pairs each interface with the object that carries it out. A service absent from this table
  // cannot be reached through the list.
  const std::pair<TGUID, IInvokable*> services[] = {
      {IServiceEtatServeurDonnees::IID, FEtat.get()},
      {IServiceUtilisateur::IID, FUtilisateurs.get()},
      {IServiceGroupeUtilisateurs::IID, FGroupes.get()},
      {IServiceServeurDonnees::IID, FServeursDonnees.get()},
      {IServiceServeurSecondaire::IID, FServeursSecondaires.get()},
      {IServiceAffectationUtilisateur::IID, FAffectations.get()},
  };
  for (const auto& [service, implementation] : services) {
    // The declaration found by TrouverCodeInterface describes the interface to the proxy, so an
    // interface added to the table must be known there first.
    Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(
        Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(service)->Declaration), false);
    // Set before the proxy joins the list, so the list receives no proxy without an
    // implementation.
    proxy->SetImplementation(implementation);
    liste->AjouterProxy(proxy.get());
  }
  return liste;
}

void TServicesBaseUtilisateursControleur::Executer(const std::function<void()>& ACorps, bool AEnregistrer) {
  // A call made inside another only runs its body: the outer one owns the transaction, the saving
  // and the sending. AEnregistrer has no effect here, and an exception goes up to the outer call,
  // which rolls back the whole.
  if (FProfondeur > 0) {
    ACorps();
    return;
  }
  TNetBaseUTI* base = FControleur.GestionBase()->GetNetBaseUTI();
  // Read once, so that the whole call follows one way of saving.
  const bool journal = base->ChangementsJournalises();
  // What is not to be saved (states, counts) is not journalled either.
  struct TSansCommandes {
    TNetBaseUTI* Base;
    bool Actif;
    // Recording comes back on each way out, exceptions included. The guard is declared before the
    // transaction and so is destroyed after it.
    ~TSansCommandes() {
      if (Actif) Base->SetEnregistrementCommandes(true);
    }
  } sansCommandes{base, journal && !AEnregistrer};
  // Switched off before the transaction is created, so that no change made under it is recorded.
  if (sansCommandes.Actif) base->SetEnregistrementCommandes(false);
  Ptr<ITransactionBase> transaction;
  base->CreerTransaction(false, transaction);
  // Each outermost call starts with an empty list, so it can send only its own changes.
  FNotes.clear();
  // Raised only once the transaction exists: if its creation throws, the depth is still 0 and the
  // next call is not mistaken for a nested one.
  ++FProfondeur;
  try {
    ACorps();
    // Saved whole once, the transaction still open: a failed save rolls it
    // back. Journalled, the commit below writes the call's commands.
    if (!journal && AEnregistrer && !base->EnregistrerApresChangementHorsTransaction()) ControlerEnregistrement();
  } catch (...) {
    // The depth is put back first, so that it is right even if the rollback itself throws;
    // otherwise later calls would run as nested ones, without a transaction of their own.
    --FProfondeur;
    FNotes.clear();
    transaction->Rollback();
    throw;
  }
  // The body is over: an Executer started from here on opens its own transaction.
  --FProfondeur;
  if (journal) {
    try {
      // The commands on the disk (flushed) before the change is kept in
      // memory; a refusal rolls it back and is raised.
      TSuspensionEnregistrementUTI suspension(base);
      transaction->Commit();
    } catch (const Exception& e) {
      // The change was not kept, so its notes must not reach the clients.
      FNotes.clear();
      throw Exception(Format(ServicesControleur_RS_EnregistrementImpossible(), e.Message()));
    }
    // The journal folded into the file when it has grown: the change is on
    // the disk already, a failed fold is only said (ErreurEnregistrement).
    base->EnregistrerApresChangementHorsTransaction();
  } else {
    // Saved above (or not to be saved): the commit saves nothing more.
    TSuspensionEnregistrementUTI suspension(base);
    transaction->Commit();
  }
  // The notes are moved out and FNotes is left empty before the first one is sent. If sending led
  // to another Executer, which clears FNotes, this loop would still walk its own list. They go out
  // in the order they were noted.
  for (const TChangementNote& note : std::exchange(FNotes, {})) FControleur.Diffuser(note.Table, note.Genre, note.Ident);
}

void TServicesBaseUtilisateursControleur::Noter(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent) {
  // With no call running there is no commit to wait for, so the change is sent directly.
  if (FProfondeur == 0) {
    FControleur.Diffuser(ATable, AGenre, AIdent);
    return;
  }
  FNotes.push_back({ATable, AGenre, AIdent});
}

// UtilisateurLogue gives the user's ident, which is turned into the row number that the services
// compare. The answer is 0 when nobody is logged in on the connection, so a caller comparing it
// must rule out 0 on its own side.
uint32_t TServicesBaseUtilisateursControleur::NumeroUtilisateurAppelant() const {
  uint32_t utilisateur = 0;
  uint8_t genre = 0;
  if (!FControleur.UtilisateurLogue(FAppelant, utilisateur, genre)) return 0;
  return FControleur.Base().Utilisateurs()->NumeroDepuisIdent(utilisateur);
}

void TServicesBaseUtilisateursControleur::ExigerAdministrateurDe(uint32_t ANumeroServeur) const {
  uint32_t utilisateur = 0;
  uint8_t genre = 0;
  if (!FControleur.UtilisateurLogue(FAppelant, utilisateur, genre)) RefuserDroits();
  // 0 does not name a data server: the question becomes whether the user administers at least one,
  // and the controller answers it.
  if (ANumeroServeur == 0) {
    if (!FControleur.EstAdministrateur(utilisateur)) RefuserDroits();
    return;
  }
  TBaseXiUTI& base = FControleur.Base();
  const uint32_t numero = base.Utilisateurs()->NumeroDepuisIdent(utilisateur);
  // The row may have been deleted since the login, which gives 0. The guest is refused whatever
  // profile it has been assigned.
  if (numero == 0 || numero == base.Utilisateurs()->NumeroInvite) RefuserDroits();
  // The super user passes without an assignment, even for a number that has no row; callers check
  // separately that the row exists.
  if (base.Utilisateurs()->Lire(numero).GenreUtilisateur == GenreUtilisateurSuperUtilisateur) return;
  // The right comes from the profile the user has on this very data server. If user 5 has a
  // GA_Admin profile on server 2 and nothing on server 4, the answer for 4 is 0 and the call is
  // refused, while the same call on 2 passes.
  const uint32_t groupe = base.Affectations()->GroupeDeLUtilisateur(numero, ANumeroServeur);
  if (groupe == 0 || !base.Groupes()->ArticleExiste(groupe) || base.Groupes()->Lire(groupe).Autorisations != GA_Admin)
    RefuserDroits();
}

void TServicesBaseUtilisateursControleur::ExigerAdministrateur() const {
  uint32_t utilisateur = 0;
  uint8_t genre = 0;
  // Stricter than ExigerAdministrateurDe(0): administering a data server is not enough. The kind
  // is the one UtilisateurLogue reports, not one read from the user's row.
  if (!FControleur.UtilisateurLogue(FAppelant, utilisateur, genre) || genre != GenreUtilisateurSuperUtilisateur)
    RefuserDroits();
}

// True for a connection of the server kind that is its own parent; one attached under another
// connection does not count. The order of the tests matters: LireClient must have filled the entry
// before its fields are read.
bool TServicesBaseUtilisateursControleur::AppelantServeurDonnees() const {
  TypeClientIP client;
  return FAppelant != 0 && FControleur.LireClient(FAppelant, client) &&
         client.IdentConnexionParent == client.IdentConnexion && client.GenreClient == TypeGenreProcess::GP_Serveur;
}

// A row held by nobody gives 0 and is free. If connection 3 holds it, the answer is true for
// connection 8 and false for 3 itself.
bool TServicesBaseUtilisateursControleur::TenuParUnAutre(uint32_t AIdent) const {
  const int32_t tenant = FControleur.ConnexionTenant(AIdent);
  return tenant != 0 && tenant != FAppelant;
}

// Answers a copy: a caller changes it freely, and the table sees nothing until
// EcrireServeurDonnees writes it back.
TypeServeurDonnees TServicesBaseUtilisateursControleur::LireServeurDonnees(uint32_t ANumero) const {
  const TXiServeurDonnees& serveurs = *FControleur.Base().ServeursDonnees();
  ControlerExiste(serveurs, ANumero);
  return serveurs.Lire(ANumero);
}

void TServicesBaseUtilisateursControleur::EcrireServeurDonnees(uint32_t ANumero, const TypeServeurDonnees& ALigne,
                                                               bool AEnregistrer) {
  // The state and the counts are not stored: a change of them alone is not saved.
  Executer(
      [&] {
        // Written before it is noted, under one transaction. Called inside a running call, this
        // joins it, and AEnregistrer is then ignored.
        FControleur.Base().ServeursDonnees()->ModifierArticle(ANumero, &ALigne);
        Noter(TypeGenreTableBU::GT_ServeurDonnees, Modification(), ALigne.Ident);
      },
      AEnregistrer);
}

// Marks the row stopped without touching any connection: callers clear or replace
// ServeurDonneesTenu themselves.
void TServicesBaseUtilisateursControleur::ArreterServeurDonnees(uint32_t AIdent) {
  TXiServeurDonnees& serveurs = *FControleur.Base().ServeursDonnees();
  const uint32_t numero = serveurs.NumeroDepuisIdent(AIdent);
  // The row may have been deleted while its ident was still held; there is then nothing to mark.
  if (numero == 0) return;
  TypeServeurDonnees ligne = serveurs.Lire(numero);
  ligne.Etat = TypeEtatServeur::ES_Arrete;
  // A stopped server has no user logged in, so the counts go back to 0 along with the state.
  std::fill(std::begin(ligne.NbUtilisateursLogues), std::end(ligne.NbUtilisateursLogues), 0);
  // A failure is swallowed so that the caller goes on: Prendre must still be able to take the new
  // row when the former one could not be marked.
  try {
    EcrireServeurDonnees(numero, ligne, false);
  } catch (const Exception&) {
    // The state is the copies' information only.
  }
}

// Turns the error text kept by the base into an exception. Executer calls it while the transaction
// is still open, so the throw reaches its catch block and the change is rolled back.
void TServicesBaseUtilisateursControleur::ControlerEnregistrement() const {
  const QString& erreur = FControleur.GestionBase()->GetNetBaseUTI()->ErreurEnregistrement();
  if (!erreur.isEmpty()) throw Exception(Format(ServicesControleur_RS_EnregistrementImpossible(), erreur));
}

}  // namespace ks
