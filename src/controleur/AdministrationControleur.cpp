/*
 * Runs one administration command against a running controller over TCP and turns the outcome into
 * an exit status: 0 done, 1 refused or failed, 2 command line not read. ExecuterAdministration
 * parses the line, obtains the password, has TClientAdministration connect and log in, then hands
 * over to Commande, which checks the arguments and calls the matching service or listing. Changes
 * go through the service proxies, while listings and profile checks read a local copy of the users
 * base, asked for at the first call of Base(). Connecter must come before Service and Base, since
 * it creates what both of them use. Results go to stdout and messages to stderr.
 */
#include "controleur/AdministrationControleur.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QEventLoop>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "controleur/DemonstrationControleur.h"
#include "controleur/MotDePasseInitial.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/clientserveur/Client.h"
#include "network/login/GestionnaireLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "programme/ConnexionServiceProgramme.h"

namespace ks {

// Keep this text in step with CommandesConnues, which filters the command names, and with
// Commande, which checks the number of arguments.
KS_CHAINE_RESSOURCE(AdministrationControleur, Usage,
                    "usage : KsControleur --admin [-PortTcp <port>] [-AdresseTcp <adresse>] [--login <login>] "
                    "[--mot-de-passe-fichier <fichier>] [--nouveau-mot-de-passe-fichier <fichier>] <commande> "
                    "[<argument>...]\n"
                    "commandes : utilisateurs, profils, plannings, affectations, creer-utilisateur <login> <nom> "
                    "[<prénom>], renommer-utilisateur <numéro> <nom>, supprimer-utilisateur <numéro>, mot-de-passe "
                    "<numéro>, creer-profil <nom> <niveau>, niveau-profil <numéro> <niveau>, connexion-profil "
                    "<numéro> <0|1> <oui|non>, droits-profil <numéro> [<0|1|tous> <fixer|ajouter|retirer> "
                    "<droit>[,<droit>...]|defaut|aucun], supprimer-profil <numéro>, creer-planning <nom système> "
                    "<nom publié> <fichier de la base> [<port> [<port d'administration>]], affecter <planning> "
                    "<utilisateur> <profil>, desaffecter <affectation>")
KS_CHAINE_RESSOURCE(AdministrationControleur, ConnexionImpossible, "Le contrôleur %s:%s ne répond pas.")
KS_CHAINE_RESSOURCE(AdministrationControleur, LoginRefuse, "Login refusé (%d).")
KS_CHAINE_RESSOURCE(AdministrationControleur, SansMotDePasse,
                    "Aucun mot de passe : ni fichier (--mot-de-passe-fichier, --nouveau-mot-de-passe-fichier), ni terminal.")
KS_CHAINE_RESSOURCE(AdministrationControleur, QuestionLogin, "Mot de passe de %s : ")
KS_CHAINE_RESSOURCE(AdministrationControleur, QuestionNouveau, "Nouveau mot de passe : ")
KS_CHAINE_RESSOURCE(AdministrationControleur, BaseNonRecue, "La base des utilisateurs n'a pu être reçue : %s")
KS_CHAINE_RESSOURCE(AdministrationControleur, DroitInconnu, "Droit inconnu : %s")
KS_CHAINE_RESSOURCE(AdministrationControleur, ProfilInconnu, "Le profil %d n'existe pas.")
KS_CHAINE_RESSOURCE(AdministrationControleur, SansStore,
                    "Les réglages de KsServeur n'ont pas été écrits (le contrôleur n'a pas ses données ici) : le compte "
                    "%s attend son mot de passe (mot-de-passe) et KsServeur son login.")

namespace administrationcontroleur {

void Dire(FILE* ASortie, const QString& ATexte) {
  // The length written is that of the UTF-8 bytes, not of the text: "prénom" has 6 characters but
  // 7 bytes.
  const QByteArray octets = ATexte.toUtf8();
  std::fwrite(octets.constData(), 1, std::size_t(octets.size()), ASortie);
  std::fflush(ASortie);
}

// Waits at most ADelai milliseconds for ACondition while running the event loop, so that network
// events are still handled in the meantime. The condition is tested once more at the end, so one
// met during the last turn still counts as success.
bool Attendre(const std::function<bool()>& ACondition, int ADelai) {
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < ADelai) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return ACondition();
}

// The command line once parsed. The values below hold when their option is absent; an empty file
// name means that the password is asked for on the terminal. Commande[0] is the command, the rest
// its arguments.
struct TLigneAdministration {
  QString Port = QStringLiteral("49300");
  QString Adresse = QStringLiteral("127.0.0.1");
  QString Login = QStringLiteral("SPR");
  QString FichierMotDePasse;
  QString FichierNouveauMotDePasse;
  QStringList Commande;
};

// Sorts the words into option values and command words, in whatever order they come: "--login X
// mot-de-passe 5" gives Login "X" and Commande {"mot-de-passe", "5"}. An unknown word starting
// with a dash is refused, so a command argument cannot start with one. When an option is repeated,
// the last value wins. On false, ALigne may be partly filled.
bool LireLigne(const QStringList& AParametres, TLigneAdministration& ALigne) {
  for (qsizetype i = 0; i < AParametres.size(); ++i) {
    const QString& p = AParametres[i];
    if (p == QStringLiteral("--admin")) continue;
    // The field that waits for the next word; still null after the tests below, it means that p
    // belongs to the command.
    QString* valeur = nullptr;
    if (p == QStringLiteral("-PortTcp")) valeur = &ALigne.Port;
    else if (p == QStringLiteral("-AdresseTcp")) valeur = &ALigne.Adresse;
    else if (p == QStringLiteral("--login")) valeur = &ALigne.Login;
    else if (p == QStringLiteral("--mot-de-passe-fichier")) valeur = &ALigne.FichierMotDePasse;
    else if (p == QStringLiteral("--nouveau-mot-de-passe-fichier")) valeur = &ALigne.FichierNouveauMotDePasse;
    else if (p.startsWith(u'-')) return false;
    if (!valeur) {
      ALigne.Commande << p;
      continue;
    }
    // An option needs a value that is present and not empty. The ++i below consumes that value, so
    // the loop does not read it again as a command word.
    if (i + 1 >= AParametres.size() || AParametres[i + 1].isEmpty()) return false;
    *valeur = AParametres[++i];
  }
  return !ALigne.Commande.isEmpty();
}

// A password: from its file, else typed on the terminal (twice); never drawn.
TypeMotDePasseChiffre LireMotDePasse(const QString& AFichier, const QString& AQuestion) {
  // Typing needs both standard input (0) and standard error (2) to be terminals. Without a file, a
  // redirected run is refused here instead of going on to ask.
  if (AFichier.isEmpty() && !(::isatty(0) && ::isatty(2)))
    throw Exception(AdministrationControleur_RS_SansMotDePasse());
  TSourcesMotDePasseInitial sources;
  sources.Question = AQuestion;
  sources.Fichier = AFichier;
  // With the credentials folder cleared, the sources set here are the file and the question alone.
  sources.DossierCredentials.clear();
  sources.SortieEstLeJournal = [] { return true; };
  return ObtenirMotDePasseInitial(sources);
}

// A number, a level, a yes or no of the command line (false: unreadable).
bool LireNumero(const QString& ATexte, uint32_t& ANumero) {
  // Zero is refused like unreadable text, because 0 stands for "no row" in this code (see cree and
  // compte in CreerPlanning). "12" gives 12; "0", "abc" and "4294967296" give false.
  bool ok = false;
  ANumero = ATexte.toUInt(&ok);
  return ok && ANumero != 0;
}
// The level is the position of the word in the list: "admin" 0, "modif" 1, "modif-restreinte" 2,
// "consult" 3. Reordering the list would change the values sent to the controller. An unknown word
// gives index -1, which leaves 255 in ANiveau, so the value counts only when the result is true.
bool LireNiveau(const QString& ATexte, uint8_t& ANiveau) {
  const QStringList niveaux = {QStringLiteral("admin"), QStringLiteral("modif"), QStringLiteral("modif-restreinte"),
                               QStringLiteral("consult")};
  const qsizetype i = niveaux.indexOf(ATexte);
  ANiveau = uint8_t(i);
  return i >= 0;
}

// A command line not read (status 2), with its reason when it has one.
class TUsage : public std::exception {
 public:
  // Without a reason, ExecuterAdministration prints the full usage text instead.
  TUsage() = default;
  explicit TUsage(QString AMotif) : Motif(std::move(AMotif)) {}
  QString Motif;
};

// The rights AListe names ("CreerCours,SupprimerCours": the fields of a
// profile's rights; "defaut" the defaults of the profile kind AGenre,
// "aucun" none).
TypeEnsembleDroits LireDroits(const QString& AListe, uint8_t AGenre) {
  // "defaut" and "aucun" are understood only as the whole list; between commas they are looked up
  // as field names like any other word.
  if (AListe == QStringLiteral("defaut")) return DroitsParDefautDuGenre(AGenre);
  TypeEnsembleDroits droits;
  if (AListe == QStringLiteral("aucun")) return droits;
  // The format mark has its own field in the table but tells how a set is to be read, so naming it
  // is refused like an unknown right.
  const auto marque = [](const TypeChampDroitsProfil& c) { return c.Numero == Droit::FormatDroitsActuel; };
  // Empty parts are skipped: "CreerCours,,SupprimerCours" names two rights. Names must match the
  // table exactly, case included.
  for (const QString& nom : AListe.split(u',', Qt::SkipEmptyParts)) {
    const auto champs = ChampsDroitsProfil();
    const auto it = std::find_if(champs.begin(), champs.end(),
                                 [&](const TypeChampDroitsProfil& c) { return nom == QLatin1String(c.Nom); });
    if (it == champs.end() || marque(*it)) throw TUsage(Format(AdministrationControleur_RS_DroitInconnu(), nom));
    droits.Ajouter(it->Numero);
  }
  // A list without a single name, such as ",", is an error and not a way to remove everything: an
  // empty set has to be asked for with "aucun", which has already returned above.
  if (droits.EstVide()) throw TUsage();
  return droits;
}

// The names of the known rights of ADroits, comma-separated (the format's
// mark is no right).
QString NomsDroits(const TypeEnsembleDroits& ADroits) {
  // Names come out in the order of the table and in the form LireDroits accepts. A set with no
  // known right gives an empty text.
  QStringList noms;
  for (const TypeChampDroitsProfil& c : ChampsDroitsProfil())
    if (ADroits.Contient(c.Numero) && c.Numero != Droit::FormatDroitsActuel) noms << QLatin1String(c.Nom);
  return noms.join(u',');
}

// The connection, the login and the calls.
class TClientAdministration {
 public:
  // Keeps a reference to ALigne, which must outlive this object; ExecuterAdministration declares
  // the line before the client for that reason.
  explicit TClientAdministration(const TLigneAdministration& ALigne) : FLigne(ALigne) {}
  // Takes things down in the reverse order of their setting up: copy, proxies, interlocutors,
  // client. It also runs when Connecter or Base raised halfway, hence the tests on FCopie and
  // FRecense.
  ~TClientAdministration() {
    if (FCopie) {
      // Unregistered before it is let go, so that the dictionary no longer hands out this copy.
      TSingletonDictionnaireExtensions::SupprimerExtension(IGestionNetBaseUtilisateurs::IID);
      FCopie->Liberer();
    }
    FProxies.reset();
    // Connecter registers the interlocutors only after an accepted login, so after a refused one
    // there is nothing to remove.
    if (FRecense) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    FInterlocuteurs->Vider();
    FClient->Free();
  }

  // Connects, logs in, then creates the proxies; raises when the controller does not answer or
  // refuses the login. To be called once, before Service or Base.
  void Connecter(const TypeMotDePasseChiffre& AMotDePasse) {
    FClient->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
    FClient->SetGenreApplication(TypeGenreProcess::GP_Client);
    FClient->ConnecterA(FLigne.Adresse, FLigne.Port);
    // The connection counts as ready when it has an identifier and the server's version has
    // arrived, within 10000 ms. The identifier is needed just below, where it would still be 0
    // without this wait.
    if (!Attendre([&] { return FClient->GetIdentConnexionDirecte() != 0 && !FClient->VersionServeur().Numeros.empty(); },
                  10000))
      throw Exception(Format(AdministrationControleur_RS_ConnexionImpossible(), FLigne.Adresse, FLigne.Port));
    CreerInterlocuteurClientUnique(8, static_cast<ICommuniquantReseau*>(FClient.get()), ProtocoleTcp, FPartie8,
                                   int32_t(FClient->GetIdentConnexionDirecte()));
    // The number 8 must be the one given to CreerInterlocuteurClientUnique above. Base() later
    // sends its request through this same interlocutor.
    FInterlocuteurs->Recenser({8}, FPartie8.get());
    FService = Nouveau<TServiceLoginQuarn>(FInterlocuteurs.get());
    FLogin = Nouveau<TGestionnaireLoginClient>(FService.get(), FClient.get(), nullptr);
    TypeLoginChiffre login;
    login.SetValeurEnClair(FLigne.Login);
    // The login and password of the command line go in the third and fourth arguments; the first
    // two are left empty.
    const TypeResultatReponseLogin resultat = FLogin->Loguer(TypeLoginChiffre(), TypeMotDePasseChiffre(), login,
                                                             AMotDePasse, 0, TypeStatutConnexion::DemandeModif, false);
    if (resultat != TypeResultatReponseLogin::LoginOk)
      throw Exception(Format(AdministrationControleur_RS_LoginRefuse(), int32_t(resultat)));
    // The proxies are created without being handed an interlocutor, so the registration comes
    // first. FRecense tells the destructor to undo it.
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireInterlocuteurs::IID, FInterlocuteurs.get());
    FRecense = true;
    FProxies = CreerProxiesServicesDistantsUTI();
  }

  // The whole users base, received into a copy of this process.
  TBaseXiUTI& Base() {
    // The base is asked for once; later calls return the same copy. Commands that only call
    // services, such as renommer-utilisateur, never pay for this transfer.
    if (!FCopie) {
      FCopie = Nouveau<TGestionBaseUtilisateurs>(Nouveau<TInstanciateurBaseUTIKSClient>(&FEvenements).get(), QString(),
                                                 QString(), &FEvenements);
      FCopie->Creer();
      // The request below is given the interlocutor but not the copy, so the copy is registered
      // beforehand.
      TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID, FCopie.get());
      QString erreur;
      if (!DemanderBaseUtilisateurs(FPartie8.get(), PartieUTIComplete, erreur))
        throw Exception(Format(AdministrationControleur_RS_BaseNonRecue(), erreur));
    }
    return *FCopie->GetBaseXiUTI();
  }

  template <class I>
  I& Service() {
    // Valid only after Connecter has returned, since FProxies is null until then.
    return *FProxies->GetService<I>();
  }

 private:
  const TLigneAdministration& FLigne;
  Ptr<TQsClientControleur> FClient = Nouveau<TQsClientControleur>();
  Ptr<IGestionnaireInterlocuteurs> FInterlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> FPartie8;
  Ptr<TServiceLoginQuarn> FService;
  Ptr<TGestionnaireLoginClient> FLogin;
  std::unique_ptr<TListeProxiesServicesInvocables> FProxies;
  // Declared before FCopie, which is given its address: members are destroyed in reverse order, so
  // this one outlives the copy's pointer.
  TGestionnaireInvocateursMultiples FEvenements;
  Ptr<TGestionBaseUtilisateurs> FCopie;
  bool FRecense = false;
};

// An empty field keeps its place: {"3", "", "1"} gives 3, two tabs, then 1, so columns can be
// counted by position.
QString Ligne(const QStringList& AChamps) { return AChamps.join(u'\t') + u'\n'; }

// Prints one line per row, starting with its number, the one the other commands expect. The text
// is built whole and written at the end, so a read that raises leaves no partial listing. A word
// other than the first three is taken as "affectations"; Commande lets only those four through.
void Lister(TClientAdministration& AClient, const QString& AQuoi) {
  TBaseXiUTI& base = AClient.Base();
  QString sortie;
  if (AQuoi == QStringLiteral("utilisateurs")) {
    TXiUtilisateur& table = *base.Utilisateurs();
    for (uint32_t n : table.GetNumerosArticles()) {
      const TypeUtilisateur& u = table.Lire(n);
      sortie += Ligne({QString::number(n), u.LoginUtilisateur.GetValeurEnClair(), u.Nom, u.Prenom,
                       QString::number(u.GenreUtilisateur)});
    }
  } else if (AQuoi == QStringLiteral("profils")) {
    TXiGroupeUtilisateurs& table = *base.Groupes();
    for (uint32_t n : table.GetNumerosArticles()) {
      const TypeGroupeUtilisateurs& g = table.Lire(n);
      // The last two columns tell whether the profile may connect, for client kind 0 and then kind
      // 1, as set by connexion-profil.
      sortie += Ligne({QString::number(n), g.Nom, QString::number(g.Autorisations),
                       QString::number(int(g.ConnexionAutorisee[0])), QString::number(int(g.ConnexionAutorisee[1]))});
    }
  } else if (AQuoi == QStringLiteral("plannings")) {
    TXiServeurDonnees& table = *base.ServeursDonnees();
    for (uint32_t n : table.GetNumerosArticles()) {
      const TypeServeurDonnees& s = table.Lire(n);
      sortie += Ligne({QString::number(n), s.GUID, s.NomSysteme, s.NomPublie, s.FichierBase,
                       s.ParametresPublication.PortTcpEcoute, s.ParametresPublication.PortTcpAdmin});
    }
  } else {
    TXiAffectationUtilisateur& table = *base.Affectations();
    for (uint32_t n : table.GetNumerosArticles()) {
      const TypeAffectationUtilisateur& a = table.Lire(n);
      sortie += Ligne({QString::number(n), QString::number(a.NumeroServeurDonnees), QString::number(a.NumeroUtilisateur),
                       QString::number(a.NumeroGroupeUtilisateurs)});
    }
  }
  Dire(stdout, sortie);
}

// The profile ANumero of the received base (raises when there is none).
const TypeGroupeUtilisateurs& Profil(TClientAdministration& AClient, uint32_t ANumero) {
  // Checked against the local copy, so an unknown number is refused before a service is called.
  TXiGroupeUtilisateurs& groupes = *AClient.Base().Groupes();
  if (!groupes.ArticleExiste(ANumero)) throw Exception(Format(AdministrationControleur_RS_ProfilInconnu(), int32_t(ANumero)));
  return groupes.Lire(ANumero);
}

// Kind 0 reads Droits, every other kind DroitsVieScolaire. The result refers into AProfil, which
// must stay alive while it is used.
const TByteDynArray& DroitsDuGenre(const TypeGroupeUtilisateurs& AProfil, uint8_t AGenreClient) {
  return AGenreClient == 0 ? AProfil.Droits : AProfil.DroitsVieScolaire;
}

// One line per kind of business client: the kind, whether it connects, the rights it is granted.
void ListerDroits(TClientAdministration& AClient, uint32_t ANumero) {
  const TypeGroupeUtilisateurs& profil = Profil(AClient, ANumero);
  QString sortie;
  // The rights shown are worked out from the profile's level together with its stored set, so they
  // may differ from the stored set alone.
  for (uint8_t genre = 0; genre < NombreGenresClientMetier; ++genre)
    sortie += Ligne({QString::number(genre), QString::number(int(profil.ConnexionAutorisee[genre])),
                     NomsDroits(DroitsDuProfilSelonGenre(profil.Autorisations,
                                                         OctetsVersEnsembleDroits(DroitsDuGenre(profil, genre))))});
  Dire(stdout, sortie);
}

// The rights of one kind of business client (AGenre "0" or "1") or of both
// ("tous"): set to AListe, or AListe added or taken away.
void ChangerDroits(TClientAdministration& AClient, uint32_t ANumero, const QString& AGenre, const QString& AMode,
                   const QString& AListe) {
  // The words are checked before Profil is called, so a mistyped kind or mode does not cause the
  // base to be fetched.
  std::vector<uint8_t> genres;
  if (AGenre == u"0" || AGenre == u"1") genres = {uint8_t(AGenre.toUInt())};
  else if (AGenre == QStringLiteral("tous")) genres = {0, 1};
  else throw TUsage();
  if (AMode != QStringLiteral("fixer") && AMode != QStringLiteral("ajouter") && AMode != QStringLiteral("retirer"))
    throw TUsage();
  // "defaut" and "aucun" stand for whole sets, so they go only with "fixer".
  if (AMode != QStringLiteral("fixer") && (AListe == QStringLiteral("defaut") || AListe == QStringLiteral("aucun")))
    throw TUsage();
  // A copy, not a reference: the second pass of the loop below works from the rights as they were
  // before the first change was sent.
  const TypeGroupeUtilisateurs profil = Profil(AClient, ANumero);
  // The profile's level is passed because "defaut" depends on it.
  const TypeEnsembleDroits liste = LireDroits(AListe, profil.Autorisations);
  IServiceGroupeUtilisateurs& groupes = AClient.Service<IServiceGroupeUtilisateurs>();
  // Setting both kinds to the same set takes a single call. "ajouter" and "retirer" cannot use it,
  // since each kind starts from its own current set.
  if (AMode == QStringLiteral("fixer") && genres.size() == 2) {
    TypeEnsembleDroits droits = liste;
    // With "aucun" the set sent therefore holds the format mark alone.
    droits.Ajouter(Droit::FormatDroitsActuel);
    groupes.ModifierDroitsTousGenresClientMetier(ANumero, EnsembleDroitsVersOctets(droits));
    return;
  }
  // With current rights {A, B} and a list {B, C}, "ajouter" sends {A, B, C} and "retirer" sends
  // {A}. Adding a right already there or removing an absent one changes nothing.
  for (uint8_t genre : genres) {
    // The set as the profile reads it (an older one upgraded), then changed.
    const TypeEnsembleDroits actuels = MettreAJourFormatDroits(OctetsVersEnsembleDroits(DroitsDuGenre(profil, genre)));
    TypeEnsembleDroits droits = AMode == QStringLiteral("fixer")     ? liste
                                : AMode == QStringLiteral("ajouter") ? actuels | liste
                                                                     : actuels - liste;
    // Written in the current format: read as it is.
    droits.Ajouter(Droit::FormatDroitsActuel);
    groupes.ModifierDroits(ANumero, genre, EnsembleDroitsVersOctets(droits));
  }
}

// Whether this program finds the controller's data here (its users file):
// KsServeur's data folders then lie under the same root.
bool DonneesDuControleurIci() {
  // Without application information there is no folder to look in; the answer is then no, and
  // CreerPlanning leaves the store unwritten.
  Ptr<IInformationApplication> information;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) return false;
  Ptr<TDossierSpecial> dossiers = Nouveau<TDossierSpecial>(information.get(), nullptr);
  return QFileInfo::exists(QDir(dossiers->GetDossierDonneesApplication()).filePath(QLatin1String(NomFichierUtilisateursControleur)));
}

// A planning: its row (GUID drawn by the controller, names, base file,
// ports), the account its KsServeur logs in with (administering that
// planning alone) and, when the controller's data are here, KsServeur's
// store for that planning (the controller link, the account's login and a
// password drawn for it). Anything refused on the way takes back what was
// made. Prints the row's number, its GUID, the account's login and the store.
void CreerPlanning(TClientAdministration& AClient, const TLigneAdministration& ALigne) {
  // Commande has checked that c holds 4 to 6 entries: the command, system name, published name,
  // base file, then the two optional ports.
  const QStringList& c = ALigne.Commande;
  IServiceServeurDonnees& serveurs = AClient.Service<IServiceServeurDonnees>();
  IServiceUtilisateur& utilisateurs = AClient.Service<IServiceUtilisateur>();
  // Derived before anything is created, so a failure here leaves nothing to undo.
  const QString login = LoginCompteKsServeur(c[1]);
  uint32_t cree = 0;
  // Stays 0 until the account exists; the cleanup below relies on it.
  uint32_t compte = 0;
  // Outside the try block: if the row itself is refused, there is nothing to take back.
  serveurs.Creer(c[1], cree);
  try {
    serveurs.ModifierNomPublie(cree, c[2]);
    serveurs.ModifierNomBaseAssociee(cree, c[3]);
    if (c.size() > 4) serveurs.ModifierPortTcpEcoute(cree, c[4]);
    if (c.size() > 5) serveurs.ModifierPortTcpEcouteAdmin(cree, c[5]);
    // The same login goes to the account and, further down, to KsServeur's store; the two must
    // agree for KsServeur to log in.
    TypeLoginChiffre chiffre;
    chiffre.SetValeurEnClair(login);
    utilisateurs.Creer(QString(), NomCompteKsServeur(), c[1], chiffre, GenreUtilisateurStandard, compte);
    // Base() is first called here, once the row exists, so the copy received can hold it;
    // Lire(cree) below depends on that.
    TBaseXiUTI& base = AClient.Base();
    uint32_t affectation = 0;
    AClient.Service<IServiceAffectationUtilisateur>().Creer(cree, compte, base.Groupes()->NumeroAdministration,
                                                            affectation);
    // Read back because the controller draws the GUID, which names the store and is printed.
    const TypeServeurDonnees ligne = base.ServeursDonnees()->Lire(cree);
    QString fichierStore;
    if (DonneesDuControleurIci()) {
      TypeMotDePasseChiffre motDePasse;
      QString clair = TirerMotDePasse(TailleMotDePasseCompteKsServeur);
      motDePasse.SetValeurEnClair(clair);
      // The clear text is wiped as soon as motDePasse holds its value; from here on only
      // motDePasse is used, for the account and for the store alike.
      EffacerTexteClair(clair);
      utilisateurs.ModifierMotDePasse(compte, motDePasse);
      Ptr<TPersistanceParametresApplicatif> store =
          EcrireLienKsServeur(ligne.GUID, ALigne.Adresse, uint16_t(ALigne.Port.toUInt()), fichierStore);
      Ptr<TParametresConnexionServiceNTClient> service = Nouveau<TParametresConnexionServiceNTClient>(store.get(), nullptr);
      service->SetLogin(chiffre);
      service->SetMotDePasse(motDePasse);
      // Comes last, once the link, the login and the password have been set in the store.
      ProtegerFichierControleur(fichierStore);
    } else {
      // Not a failure: the planning and its account stay and the command still ends with status 0.
      // The notice goes to stderr, so stdout keeps its single line, whose last field is then
      // empty.
      Dire(stderr, QStringLiteral("KsControleur: ") + Format(AdministrationControleur_RS_SansStore(), login) + u'\n');
    }
    Dire(stdout, Ligne({QString::number(cree), ligne.GUID, login, fichierStore}));
  } catch (...) {
    // What was made goes (the row takes its assignments with it).
    try {
      // Skipped when the refusal came before the account was made, for instance on a port.
      if (compte != 0) utilisateurs.Supprimer(compte);
      serveurs.Supprimer(cree);
    } catch (const Exception&) {
      // The refusal the caller hears is the first one.
    }
    // The inner handler is over by now, so this raises the original exception again, not one from
    // the cleanup.
    throw;
  }
}

// Runs the command once logged in; raises TUsage for arguments it does not read.
void Commande(TClientAdministration& AClient, const TLigneAdministration& ALigne) {
  const QStringList& c = ALigne.Commande;
  const QString& nom = c[0];
  // Bounds count the arguments without the command name: (3, 5) accepts c.size() from 4 to 6. Each
  // branch calls it before indexing c, which has no bounds check of its own.
  const auto arguments = [&](qsizetype AMin, qsizetype AMax) {
    if (c.size() - 1 < AMin || c.size() - 1 > AMax) throw TUsage();
  };
  // AIndex counts in c, so 1 is the first argument after the command name.
  const auto numero = [&](qsizetype AIndex) {
    uint32_t n = 0;
    if (!LireNumero(c[AIndex], n)) throw TUsage();
    return n;
  };
  const auto niveau = [&](qsizetype AIndex) {
    uint8_t n = 0;
    if (!LireNiveau(c[AIndex], n)) throw TUsage();
    return n;
  };
  if (nom == QStringLiteral("utilisateurs") || nom == QStringLiteral("profils") || nom == QStringLiteral("plannings") ||
      nom == QStringLiteral("affectations")) {
    arguments(0, 0);
    Lister(AClient, nom);
  } else if (nom == QStringLiteral("creer-utilisateur")) {
    arguments(2, 3);
    TypeLoginChiffre login;
    login.SetValeurEnClair(c[1]);
    uint32_t cree = 0;
    // c.value(3) gives an empty first name when the argument is absent, where c[3] would read past
    // the end.
    AClient.Service<IServiceUtilisateur>().Creer(QString(), c[2], c.value(3), login, GenreUtilisateurStandard, cree);
    Dire(stdout, QString::number(cree) + u'\n');
  } else if (nom == QStringLiteral("renommer-utilisateur")) {
    arguments(2, 2);
    AClient.Service<IServiceUtilisateur>().ModifierNom(numero(1), c[2]);
  } else if (nom == QStringLiteral("supprimer-utilisateur")) {
    arguments(1, 1);
    AClient.Service<IServiceUtilisateur>().Supprimer(numero(1));
  } else if (nom == QStringLiteral("mot-de-passe")) {
    arguments(1, 1);
    // Read in its own statement, so a bad number is refused before the password is asked for;
    // within a single call the order of evaluating arguments is not fixed.
    const uint32_t n = numero(1);
    AClient.Service<IServiceUtilisateur>().ModifierMotDePasse(n, LireMotDePasse(ALigne.FichierNouveauMotDePasse, AdministrationControleur_RS_QuestionNouveau()));
  } else if (nom == QStringLiteral("creer-profil")) {
    arguments(2, 2);
    // Serves twice: as the new profile's level and to choose the default rights it starts with.
    const uint8_t genre = niveau(2);
    uint32_t cree = 0;
    AClient.Service<IServiceGroupeUtilisateurs>().Creer(genre, c[1], true,
                                                        EnsembleDroitsVersOctets(DroitsParDefautDuGenre(genre)), cree);
    Dire(stdout, QString::number(cree) + u'\n');
  } else if (nom == QStringLiteral("niveau-profil")) {
    arguments(2, 2);
    AClient.Service<IServiceGroupeUtilisateurs>().ModifierAutorisation(numero(1), niveau(2));
  } else if (nom == QStringLiteral("connexion-profil")) {
    arguments(3, 3);
    // Only exact words pass, so "2" or "true" is refused here and the conversion below can give
    // only 0 or 1.
    if ((c[2] != u"0" && c[2] != u"1") || (c[3] != QStringLiteral("oui") && c[3] != QStringLiteral("non")))
      throw TUsage();
    AClient.Service<IServiceGroupeUtilisateurs>().ModifierConnexionAutorisee(numero(1), uint8_t(c[2].toUInt()),
                                                                             c[3] == QStringLiteral("oui"));
  } else if (nom == QStringLiteral("supprimer-profil")) {
    arguments(1, 1);
    AClient.Service<IServiceGroupeUtilisateurs>().Supprimer(numero(1));
  } else if (nom == QStringLiteral("creer-planning")) {
    arguments(3, 5);
    CreerPlanning(AClient, ALigne);
  } else if (nom == QStringLiteral("droits-profil")) {
    // A profile number alone lists the rights; a change takes exactly four arguments, as in
    // "droits-profil 3 tous ajouter CreerCours".
    if (c.size() == 2) {
      ListerDroits(AClient, numero(1));
      return;
    }
    arguments(4, 4);
    ChangerDroits(AClient, numero(1), c[2], c[3], c[4]);
  } else if (nom == QStringLiteral("affecter")) {
    arguments(3, 3);
    uint32_t cree = 0;
    AClient.Service<IServiceAffectationUtilisateur>().Creer(numero(1), numero(2), numero(3), cree);
    Dire(stdout, QString::number(cree) + u'\n');
  } else if (nom == QStringLiteral("desaffecter")) {
    arguments(1, 1);
    AClient.Service<IServiceAffectationUtilisateur>().Supprimer(numero(1));
  } else {
    // ExecuterAdministration has already refused unknown names, so this catches a name listed in
    // CommandesConnues that has no branch here.
    throw TUsage();
  }
}

// Lets an unknown command be refused before a password is asked for or a connection opened. A new
// command must be added here as well as in Commande, or it is never reached.
const QStringList& CommandesConnues() {
  static const QStringList commandes = {
      QStringLiteral("utilisateurs"),      QStringLiteral("profils"),         QStringLiteral("plannings"),
      QStringLiteral("affectations"),      QStringLiteral("creer-utilisateur"), QStringLiteral("renommer-utilisateur"),
      QStringLiteral("supprimer-utilisateur"), QStringLiteral("mot-de-passe"), QStringLiteral("creer-profil"),
      QStringLiteral("niveau-profil"),     QStringLiteral("connexion-profil"), QStringLiteral("supprimer-profil"),
      QStringLiteral("affecter"),          QStringLiteral("desaffecter"),      QStringLiteral("creer-planning"),
      QStringLiteral("droits-profil")};
  return commandes;
}

}  // namespace administrationcontroleur

// True wherever the word stands on the line; LireLigne then skips it.
bool LigneAdministration(const QStringList& AParametres) { return AParametres.contains(QStringLiteral("--admin")); }

int ExecuterAdministration(const QStringList& AParametres) {
  administrationcontroleur::TLigneAdministration ligne;
  // LireLigne succeeds only with at least one command word, so Commande[0] exists when the second
  // test runs.
  if (!administrationcontroleur::LireLigne(AParametres, ligne) || !administrationcontroleur::CommandesConnues().contains(ligne.Commande[0])) {
    administrationcontroleur::Dire(stderr, QStringLiteral("KsControleur: ") + AdministrationControleur_RS_Usage() + u'\n');
    return 2;
  }
  try {
    // Lives inside the try block, so the client is torn down before a handler below prints its
    // message.
    administrationcontroleur::TClientAdministration client(ligne);
    // The password is read before Connecter starts, so nothing is sent when none can be obtained.
    client.Connecter(administrationcontroleur::LireMotDePasse(
        ligne.FichierMotDePasse, Format(AdministrationControleur_RS_QuestionLogin(), ligne.Login)));
    administrationcontroleur::Commande(client, ligne);
    return 0;
  } catch (const administrationcontroleur::TUsage& e) {
    // Argument errors found by Commande arrive here after the login, yet end with the same status
    // 2 as a line refused at the start.
    administrationcontroleur::Dire(
        stderr, QStringLiteral("KsControleur: ") + (e.Motif.isEmpty() ? AdministrationControleur_RS_Usage() : e.Motif) + u'\n');
    return 2;
  } catch (const Exception& e) {
    // Status 1 covers a failed connection, a refused login and an error raised by a command, each
    // with its own message.
    administrationcontroleur::Dire(stderr, QStringLiteral("KsControleur: ") + e.Message() + u'\n');
    return 1;
  }
}

}  // namespace ks
