#include "controleur/ServicesControleur.h"

#include <algorithm>

#include "controleur/ControleurKS.h"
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

KS_CHAINE_RESSOURCE(ServicesControleur, DroitsInsuffisants, "Droits insuffisants")
KS_CHAINE_RESSOURCE(ServicesControleur, DejaLance, "Ce planning est déjà lancé par un autre serveur de données.")
KS_CHAINE_RESSOURCE(ServicesControleur, ArticleInexistant, "L'article %d n'existe pas.")
KS_CHAINE_RESSOURCE(ServicesControleur, EnregistrementImpossible, "La base des utilisateurs n'a pu être enregistrée : %s")
KS_CHAINE_RESSOURCE(ServicesControleur, ValeurVide, "Une valeur vide n'est pas acceptée.")
KS_CHAINE_RESSOURCE(ServicesControleur, LoginIncorrect, "Le login est vide ou illisible.")
KS_CHAINE_RESSOURCE(ServicesControleur, MotDePasseVide, "Un mot de passe ne peut être vide.")
KS_CHAINE_RESSOURCE(ServicesControleur, GenreRefuse, "Ce genre n'est pas accepté ici.")
KS_CHAINE_RESSOURCE(ServicesControleur, LigneProtegee, "Cet article ne peut être ni supprimé ni changé de genre.")
KS_CHAINE_RESSOURCE(ServicesControleur, ServeurEnCours, "Ce planning est lancé : il ne peut être supprimé.")
KS_CHAINE_RESSOURCE(ServicesControleur, SolamirIndisponible, "Le service en ligne n'est pas disponible.")

namespace {

TypeGenreModifBU Modification() { return TypeGenreModifBU::GM_Modification; }

[[noreturn]] void RefuserDroits() { throw Exception(ServicesControleur_RS_DroitsInsuffisants()); }

template <class T>
void ControlerExiste(const T& ATable, uint32_t ANumero) {
  if (ANumero == 0 || !ATable.ArticleExiste(ANumero))
    throw Exception(Format(ServicesControleur_RS_ArticleInexistant(), int32_t(ANumero)));
}

void ControlerNonVide(const QString& AValeur) {
  if (AValeur.trimmed().isEmpty()) throw Exception(ServicesControleur_RS_ValeurVide());
}

// A login that deciphers to a text that is not empty.
void ControlerLogin(const TypeLoginChiffre& ALogin) {
  QString clair;
  const bool lisible = TryDechiffrerValeur(ALogin.FValeurChiffree, clair);
  const bool vide = clair.trimmed().isEmpty();
  EffacerTexteClair(clair);
  if (!lisible || vide) throw Exception(ServicesControleur_RS_LoginIncorrect());
}

// What every service holds.
class TServiceControleur : public TObjetInterfacable {
  KS_CLASSE(TServiceControleur, TObjetInterfacable)
 public:
  explicit TServiceControleur(TServicesBaseUtilisateursControleur& ACommun)
      : TObjetInterfacable(true), FCommun(ACommun) {}

 protected:
  TBaseXiUTI& Base() const { return FCommun.Controleur().Base(); }
  void Diffuser(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent) const {
    FCommun.Controleur().Diffuser(ATable, AGenre, AIdent);
  }
  // Writes ALigne over the row ANumero of ATable, saves and sends the change.
  template <class X, class T>
  void Ecrire(X& ATable, TypeGenreTableBU AGenreTable, uint32_t ANumero, const T& ALigne) const {
    ATable.ModifierArticle(ANumero, &ALigne);
    FCommun.ControlerEnregistrement();
    Diffuser(AGenreTable, Modification(), ALigne.Ident);
  }
  // The row ANumero of ATable changed by AModification, for an administrator.
  template <class X, class F>
  void Modifier(X& ATable, TypeGenreTableBU AGenreTable, uint32_t ANumero, F AModification) const {
    FCommun.ExigerAdministrateur();
    ControlerExiste(ATable, ANumero);
    auto ligne = ATable.Lire(ANumero);
    AModification(ligne);
    Ecrire(ATable, AGenreTable, ANumero, ligne);
  }
  template <class X>
  void Detruire(X& ATable, TypeGenreTableBU AGenreTable, uint32_t ANumero) const {
    const uint32_t ident = ATable.IdentDepuisNumero(ANumero);
    ATable.SupprimerArticle(ANumero);
    FCommun.ControlerEnregistrement();
    Diffuser(AGenreTable, TypeGenreModifBU::GM_Suppression, ident);
  }
  // The assignments that AChamp of ANumero names, deleted first.
  void DetruireAffectations(uint32_t TypeAffectationUtilisateur::*AChamp, uint32_t ANumero) const {
    TXiAffectationUtilisateur& affectations = *Base().Affectations();
    for (uint32_t n : affectations.GetNumerosArticles())
      if (affectations.Lire(n).*AChamp == ANumero) Detruire(affectations, TypeGenreTableBU::GT_AffectationUtilisateur, n);
  }

  TServicesBaseUtilisateursControleur& FCommun;
};

// --- the data servers' states ------------------------------------------------------------------

class TServiceEtatControleur : public TServiceControleur, public virtual IServiceEtatServeurDonnees {
  KS_CLASSE(TServiceEtatControleur, TServiceControleur)
  KS_INTERFACES(IServiceEtatServeurDonnees)
 public:
  using TServiceControleur::TServiceControleur;

  void ServeurDonneesArrete(uint32_t ANumero, int32_t) override {
    TypeServeurDonnees ligne = Ligne(ANumero);
    TypeConnexionControleur& connexion = FCommun.Controleur().Connexion(FCommun.Appelant());
    if (connexion.ServeurDonneesTenu != ligne.Ident) RefuserDroits();
    connexion.ServeurDonneesTenu = 0;
    FCommun.ArreterServeurDonnees(ligne.Ident);
  }

  void ServeurDonneesLance(uint32_t ANumero, int32_t, const QString& ANomPosteHote) override {
    TypeServeurDonnees ligne = Ligne(ANumero);
    Prendre(ligne);
    ligne.Etat = TypeEtatServeur::ES_Lance;
    if (!ANomPosteHote.trimmed().isEmpty()) ligne.ParametresPublication.NomMachineLocal = ANomPosteHote.trimmed();
    ligne.ParametresPublication.DateDerniereUtilisation = Now();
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
    if (!FCommun.AppelantServeurDonnees()) RefuserDroits();
    return FCommun.LireServeurDonnees(ANumero);
  }
  // The caller runs ALigne from now on: no other live connection may.
  void Prendre(const TypeServeurDonnees& ALigne) const {
    if (FCommun.TenuParUnAutre(ALigne.Ident)) throw Exception(ServicesControleur_RS_DejaLance());
    TControleurKS& controleur = FCommun.Controleur();
    TypeConnexionControleur& connexion = controleur.Connexion(FCommun.Appelant());
    if (connexion.ServeurDonneesTenu != 0 && connexion.ServeurDonneesTenu != ALigne.Ident)
      FCommun.ArreterServeurDonnees(connexion.ServeurDonneesTenu);
    connexion.ServeurDonneesTenu = ALigne.Ident;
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
    FCommun.ExigerAdministrateur();
    ControlerNonVide(ANomSysteme);
    TypeServeurDonnees ligne{};
    ligne.GUID = TQSFactoryGUID::CreateGUID();
    ligne.NomSysteme = ANomSysteme.trimmed();
    ligne.Synchronise = true;
    Creer(ligne, ANumeroCree);
  }
  void Dupliquer(uint32_t ANumero, bool ARecupererUtilisateurs, uint32_t& ANumeroCree) override {
    FCommun.ExigerAdministrateur();
    TypeServeurDonnees ligne = FCommun.LireServeurDonnees(ANumero);
    ligne.GUID = TQSFactoryGUID::CreateGUID();
    ligne.NomSysteme = ligne.NomSysteme + QStringLiteral(" - ") + ligne.GUID;
    ligne.NomPublie.clear();
    ligne.FichierBase.clear();
    ligne.Etat = TypeEtatServeur::ES_Arrete;
    std::fill(std::begin(ligne.NbUtilisateursLogues), std::end(ligne.NbUtilisateursLogues), 0);
    ligne.ParametresPublication.NomMachineLocal.clear();
    ligne.ParametresPublication.AdressesIPLocale.clear();
    Creer(ligne, ANumeroCree);
    if (!ARecupererUtilisateurs) return;
    TXiAffectationUtilisateur& affectations = *Base().Affectations();
    for (uint32_t n : affectations.GetNumerosArticles()) {
      TypeAffectationUtilisateur affectation = affectations.Lire(n);
      if (affectation.NumeroServeurDonnees != ANumero) continue;
      affectation.NumeroServeurDonnees = ANumeroCree;
      affectations.CreerArticle(&affectation);
      FCommun.ControlerEnregistrement();
      Diffuser(TypeGenreTableBU::GT_AffectationUtilisateur, TypeGenreModifBU::GM_Creation, affectation.Ident);
    }
  }
  void ModifierNomSysteme(uint32_t ANumero, const QString& ANomSysteme) override {
    ControlerNonVide(ANomSysteme);
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.NomSysteme = ANomSysteme.trimmed(); });
  }
  void ModifierNomPublie(uint32_t ANumero, const QString& ANomPublie) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.NomPublie = ANomPublie.trimmed(); });
  }
  void ModifierNomBaseAssociee(uint32_t ANumero, const QString& ANomBase) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.FichierBase = ANomBase; });
  }
  void ModifierAdresseIpEcoute(uint32_t ANumero, const QString& AAdresse) override {
    // The machine check only ever resets the address (every address): a
    // data server asks nothing more before its login.
    ControlePoste(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.AdresseIPEcoute = AAdresse.trimmed(); },
                  AAdresse.trimmed().isEmpty());
  }
  void ModifierPortTcpEcoute(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.PortTcpEcoute = APort.trimmed(); });
  }
  void ModifierAdresseIpEcouteAdmin(uint32_t ANumero, const QString& AAdresse) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.AdresseIPEcouteAdmin = AAdresse.trimmed(); });
  }
  void ModifierPortTcpEcouteAdmin(uint32_t ANumero, const QString& APort) override {
    Changer(ANumero, [&](TypeServeurDonnees& L) { L.ParametresPublication.PortTcpAdmin = APort.trimmed(); });
  }
  void ModifierAdressesIpLocales(uint32_t ANumero, std::span<const QString> AAdresses) override {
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
    ControlePoste(ANumero, [](TypeServeurDonnees& L) {
      L.ParametresPublication.NomMachineLocal.clear();
      L.ParametresPublication.AdressesIPLocale.clear();
    });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateur();
    TXiServeurDonnees& serveurs = *Base().ServeursDonnees();
    ControlerExiste(serveurs, ANumero);
    if (ANumero == serveurs.NumeroMonoServeur) throw Exception(ServicesControleur_RS_LigneProtegee());
    if (FCommun.TenuParUnAutre(serveurs.IdentDepuisNumero(ANumero)))
      throw Exception(ServicesControleur_RS_ServeurEnCours());
    // Its assignments and secondary servers go with it.
    DetruireAffectations(&TypeAffectationUtilisateur::NumeroServeurDonnees, ANumero);
    TXiServeurSecondaire& secondaires = *Base().ServeursSecondaires();
    for (uint32_t n : secondaires.ServeursSecondairesDuServeurDonnees(ANumero))
      Detruire(secondaires, TypeGenreTableBU::GT_ServeurSecondaire, n);
    Detruire(serveurs, TypeGenreTableBU::GT_ServeurDonnees, ANumero);
  }

 private:
  void Creer(TypeServeurDonnees& ALigne, uint32_t& ANumeroCree) const {
    ANumeroCree = Base().ServeursDonnees()->CreerArticle(&ALigne);
    FCommun.ControlerEnregistrement();
    Diffuser(TypeGenreTableBU::GT_ServeurDonnees, TypeGenreModifBU::GM_Creation, ALigne.Ident);
  }
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
    Modifier(*Base().ServeursDonnees(), TypeGenreTableBU::GT_ServeurDonnees, ANumero, AModification);
  }
  // The machine check of a data server's start: an administrator, or the
  // data server itself for a row no other live connection runs.
  template <class F>
  void ControlePoste(uint32_t ANumero, F AModification, bool ARemiseAZero = true) const {
    TypeServeurDonnees ligne = FCommun.LireServeurDonnees(ANumero);
    uint32_t utilisateur = 0;
    uint8_t genre = 0;
    const bool administrateur = FCommun.Controleur().UtilisateurLogue(FCommun.Appelant(), utilisateur, genre) &&
                                genre == GenreUtilisateurSuperUtilisateur;
    if (!administrateur && (!ARemiseAZero || !FCommun.AppelantServeurDonnees() || FCommun.TenuParUnAutre(ligne.Ident)))
      RefuserDroits();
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
    FCommun.ExigerAdministrateur();
    // One supervisor and one guest, the built-in ones.
    if (AGenre == GenreUtilisateurSuperUtilisateur || AGenre == GenreUtilisateurInvite || AGenre > GenreUtilisateurStandard)
      throw Exception(ServicesControleur_RS_GenreRefuse());
    ControlerLogin(ALogin);
    TypeUtilisateur ligne{};
    ligne.GenreUtilisateur = AGenre;
    ligne.Civilite = ACivilite.trimmed();
    ligne.Nom = ANom.trimmed();
    ligne.Prenom = APrenom.trimmed();
    ligne.LoginUtilisateur = ALogin;
    ligne.AdminPotentiel = true;
    ligne.Synchronise = true;
    ANumeroCree = Base().Utilisateurs()->CreerArticle(&ligne);
    FCommun.ControlerEnregistrement();
    Diffuser(TypeGenreTableBU::GT_Utilisateur, TypeGenreModifBU::GM_Creation, ligne.Ident);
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
      if (Protege(ANumero)) throw Exception(ServicesControleur_RS_LigneProtegee());
      L.LoginUtilisateur = ALogin;
    });
  }
  void ModifierMotDePasse(uint32_t ANumero, const TypeMotDePasseChiffre& AMotDePasse) override {
    TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    ControlerExiste(utilisateurs, ANumero);
    TypeUtilisateur ligne = utilisateurs.Lire(ANumero);
    // An administrator, or the user itself when its row lets it.
    uint32_t appelant = 0;
    uint8_t genre = 0;
    const bool logue = FCommun.Controleur().UtilisateurLogue(FCommun.Appelant(), appelant, genre);
    if (!logue || (genre != GenreUtilisateurSuperUtilisateur && !(appelant == ligne.Ident && ligne.MDPModifiable)))
      RefuserDroits();
    if (!MotDePasseUtilisable(AMotDePasse)) throw Exception(ServicesControleur_RS_MotDePasseVide());
    ligne.MotDePasse = AMotDePasse;
    ligne.MotDePasse.FModeComparaison = ModeComparaisonExact;
    Ecrire(utilisateurs, TypeGenreTableBU::GT_Utilisateur, ANumero, ligne);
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
    FCommun.ExigerAdministrateur();
    for (uint32_t numero : AUtilisateurs) ControlerExiste(*Base().Utilisateurs(), numero);
    for (uint32_t numero : AUtilisateurs) Changer(numero, [](TypeUtilisateur& L) { L.IdentifiantCAS.clear(); });
  }
  void CreerSolamirUtilisateur(uint32_t, const QString&, const TypeMotDePasseChiffre&) override {
    FCommun.ExigerAdministrateur();
    throw Exception(ServicesControleur_RS_SolamirIndisponible());
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateur();
    TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    ControlerExiste(utilisateurs, ANumero);
    if (Protege(ANumero)) throw Exception(ServicesControleur_RS_LigneProtegee());
    DetruireAffectations(&TypeAffectationUtilisateur::NumeroUtilisateur, ANumero);
    Detruire(utilisateurs, TypeGenreTableBU::GT_Utilisateur, ANumero);
  }

 private:
  bool Protege(uint32_t ANumero) const {
    const TXiUtilisateur& utilisateurs = *Base().Utilisateurs();
    return ANumero == utilisateurs.NumeroSuperviseur || ANumero == utilisateurs.NumeroInvite;
  }
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
    Modifier(*Base().Utilisateurs(), TypeGenreTableBU::GT_Utilisateur, ANumero, AModification);
  }
};

// --- the profiles ------------------------------------------------------------------------------

class TServiceGroupeControleur : public TServiceControleur, public virtual IServiceGroupeUtilisateurs {
  KS_CLASSE(TServiceGroupeControleur, TServiceControleur)
  KS_INTERFACES(IServiceGroupeUtilisateurs)
 public:
  using TServiceControleur::TServiceControleur;

  void ModifierAutorisation(uint32_t ANumero, uint8_t AAutorisation) override {
    if (!GenreAutorisationConnu(AAutorisation)) throw Exception(ServicesControleur_RS_GenreRefuse());
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      if (ANumero == Base().Groupes()->NumeroAdministration && AAutorisation != GA_Admin)
        throw Exception(ServicesControleur_RS_LigneProtegee());
      L.Autorisations = AAutorisation;
    });
  }
  void ModifierNom(uint32_t ANumero, const QString& ANom) override {
    ControlerNonVide(ANom);
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) { L.Nom = ANom.trimmed(); });
  }
  void ModifierDroits(uint32_t ANumero, uint8_t AGenreClientMetier, const TByteDynArray& ADroits) override {
    if (AGenreClientMetier >= NombreGenresClientMetier || (!ADroits.empty() && ADroits.size() != 32))
      throw Exception(ServicesControleur_RS_GenreRefuse());
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      (AGenreClientMetier == 0 ? L.Droits : L.DroitsVieScolaire) = ADroits;
    });
  }
  void ModifierConnexionAutorisee(uint32_t ANumero, uint8_t AGenreClientMetier, bool AAutorise) override {
    if (AGenreClientMetier >= NombreGenresClientMetier) throw Exception(ServicesControleur_RS_GenreRefuse());
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) { L.ConnexionAutorisee[AGenreClientMetier] = AAutorise; });
  }
  void ModifierOptionsDeconnexionAutomatique(uint32_t ANumero, bool AActive, uint32_t ADelai) override {
    Changer(ANumero, [&](TypeGroupeUtilisateurs& L) {
      L.DeconnexionAuto = AActive;
      L.DelaiDeconnexion = ADelai;
    });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateur();
    TXiGroupeUtilisateurs& groupes = *Base().Groupes();
    ControlerExiste(groupes, ANumero);
    if (ANumero == groupes.NumeroAdministration) throw Exception(ServicesControleur_RS_LigneProtegee());
    // A profile still given to users is refused by its table.
    Detruire(groupes, TypeGenreTableBU::GT_GroupeUtilisateurs, ANumero);
  }

 private:
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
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
    FCommun.ExigerAdministrateur();
    ControlerExiste(*Base().ServeursDonnees(), ANumeroServeurDonnees);
    if (AGenre > uint8_t(TypeGenreServeurSecondaire::GSS_Relais)) throw Exception(ServicesControleur_RS_GenreRefuse());
    TypeServeurSecondaire ligne{};
    ligne.GUID = TQSFactoryGUID::CreateGUID();
    ligne.NomPublie = ANomPublie.trimmed();
    ligne.Genre = TypeGenreServeurSecondaire(AGenre);
    ligne.NumeroServeurDonnees = ANumeroServeurDonnees;
    ligne.ParametresPublication.Racine = ARacine.trimmed();
    ligne.Synchronise = true;
    ANumeroCree = Base().ServeursSecondaires()->CreerArticle(&ligne);
    FCommun.ControlerEnregistrement();
    Diffuser(TypeGenreTableBU::GT_ServeurSecondaire, TypeGenreModifBU::GM_Creation, ligne.Ident);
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
    Changer(ANumero, [](TypeServeurSecondaire& L) {
      L.ParametresPublication.NomMachineLocal.clear();
      L.ParametresPublication.AdressesIPLocale.clear();
    });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateur();
    ControlerExiste(*Base().ServeursSecondaires(), ANumero);
    Detruire(*Base().ServeursSecondaires(), TypeGenreTableBU::GT_ServeurSecondaire, ANumero);
  }

 private:
  template <class F>
  void Changer(uint32_t ANumero, F AModification) const {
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
    FCommun.ExigerAdministrateur();
    ControlerExiste(*Base().ServeursDonnees(), ANumeroServeurDonnees);
    ControlerExiste(*Base().Utilisateurs(), ANumeroUtilisateur);
    ControlerExiste(*Base().Groupes(), ANumeroGroupe);
    TypeAffectationUtilisateur ligne{};
    ligne.NumeroServeurDonnees = ANumeroServeurDonnees;
    ligne.NumeroUtilisateur = ANumeroUtilisateur;
    ligne.NumeroGroupeUtilisateurs = ANumeroGroupe;
    ligne.Synchronise = true;
    ANumeroCree = Base().Affectations()->CreerArticle(&ligne);
    FCommun.ControlerEnregistrement();
    Diffuser(TypeGenreTableBU::GT_AffectationUtilisateur, TypeGenreModifBU::GM_Creation, ligne.Ident);
  }
  void ModifierGroupe(uint32_t ANumero, uint32_t ANumeroGroupe) override {
    ControlerExiste(*Base().Groupes(), ANumeroGroupe);
    Modifier(*Base().Affectations(), TypeGenreTableBU::GT_AffectationUtilisateur, ANumero,
             [&](TypeAffectationUtilisateur& L) { L.NumeroGroupeUtilisateurs = ANumeroGroupe; });
  }
  void Supprimer(uint32_t ANumero) override {
    FCommun.ExigerAdministrateur();
    ControlerExiste(*Base().Affectations(), ANumero);
    Detruire(*Base().Affectations(), TypeGenreTableBU::GT_AffectationUtilisateur, ANumero);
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
      FAffectations(Nouveau<TServiceAffectationControleur>(*this)) {}

TServicesBaseUtilisateursControleur::~TServicesBaseUtilisateursControleur() = default;

std::unique_ptr<TListeProxiesServicesInvocables> TServicesBaseUtilisateursControleur::CreerListeProxies() {
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  liste->SetIdentifiantReseau(ClefServicesBaseUtilisateurs);
  const std::pair<TGUID, IInvokable*> services[] = {
      {IServiceEtatServeurDonnees::IID, FEtat.get()},
      {IServiceUtilisateur::IID, FUtilisateurs.get()},
      {IServiceGroupeUtilisateurs::IID, FGroupes.get()},
      {IServiceServeurDonnees::IID, FServeursDonnees.get()},
      {IServiceServeurSecondaire::IID, FServeursSecondaires.get()},
      {IServiceAffectationUtilisateur::IID, FAffectations.get()},
  };
  for (const auto& [service, implementation] : services) {
    Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(
        Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(service)->Declaration), false);
    proxy->SetImplementation(implementation);
    liste->AjouterProxy(proxy.get());
  }
  return liste;
}

void TServicesBaseUtilisateursControleur::ExigerAdministrateur() const {
  uint32_t utilisateur = 0;
  uint8_t genre = 0;
  if (!FControleur.UtilisateurLogue(FAppelant, utilisateur, genre) || genre != GenreUtilisateurSuperUtilisateur)
    RefuserDroits();
}

bool TServicesBaseUtilisateursControleur::AppelantServeurDonnees() const {
  TypeClientIP client;
  return FAppelant != 0 && FControleur.LireClient(FAppelant, client) &&
         client.IdentConnexionParent == client.IdentConnexion && client.GenreClient == TypeGenreProcess::GP_Serveur;
}

bool TServicesBaseUtilisateursControleur::TenuParUnAutre(uint32_t AIdent) const {
  const int32_t tenant = FControleur.ConnexionTenant(AIdent);
  return tenant != 0 && tenant != FAppelant;
}

TypeServeurDonnees TServicesBaseUtilisateursControleur::LireServeurDonnees(uint32_t ANumero) const {
  const TXiServeurDonnees& serveurs = *FControleur.Base().ServeursDonnees();
  ControlerExiste(serveurs, ANumero);
  return serveurs.Lire(ANumero);
}

void TServicesBaseUtilisateursControleur::EcrireServeurDonnees(uint32_t ANumero, const TypeServeurDonnees& ALigne,
                                                               bool AEnregistrer) {
  TNetBaseUTI* base = FControleur.GestionBase()->GetNetBaseUTI();
  // The state and the counts are not stored: a change of them alone is not saved.
  if (!AEnregistrer) base->SuspendreEnregistrement();
  try {
    FControleur.Base().ServeursDonnees()->ModifierArticle(ANumero, &ALigne);
  } catch (...) {
    if (!AEnregistrer) base->ReprendreEnregistrement();
    throw;
  }
  if (!AEnregistrer) base->ReprendreEnregistrement();
  if (AEnregistrer) ControlerEnregistrement();
  FControleur.Diffuser(TypeGenreTableBU::GT_ServeurDonnees, Modification(), ALigne.Ident);
}

void TServicesBaseUtilisateursControleur::ArreterServeurDonnees(uint32_t AIdent) {
  TXiServeurDonnees& serveurs = *FControleur.Base().ServeursDonnees();
  const uint32_t numero = serveurs.NumeroDepuisIdent(AIdent);
  if (numero == 0) return;
  TypeServeurDonnees ligne = serveurs.Lire(numero);
  ligne.Etat = TypeEtatServeur::ES_Arrete;
  std::fill(std::begin(ligne.NbUtilisateursLogues), std::end(ligne.NbUtilisateursLogues), 0);
  try {
    EcrireServeurDonnees(numero, ligne, false);
  } catch (const Exception&) {
    // The state is the copies' information only.
  }
}

void TServicesBaseUtilisateursControleur::ControlerEnregistrement() const {
  const QString& erreur = FControleur.GestionBase()->GetNetBaseUTI()->ErreurEnregistrement();
  if (!erreur.isEmpty()) throw Exception(Format(ServicesControleur_RS_EnregistrementImpossible(), erreur));
}

}  // namespace ks
