// ControleurEssai: the test controller as a program of its own, for the
// end-to-end test of KsServeur (scripts/bout_en_bout_ksserveur.py).
//
//     ControleurEssai <folder> <planning> [<version> <file name>]
//
// In <folder> it makes, then serves:
// - the users base it owns ("controleur/"), with the administrator "admin"
//   (password "Secret!"), the super user, and the consultation user
//   "consult" (password "Lecture"), in a group of the consultation kind on
//   the planning, and the data-server row of <planning> (its GUID; system name
//   "Essai", published name "Lycée d'essai") naming the base file
//   "plannings/Essai.kal", or "plannings/<file name>" when a version is given;
// - that base file, a new empty base made by a data-server program serving
//   alone in this process, then closed; with a version (a.b.c.d), a base
//   file of that data version, its tables empty
//   (programme/testing/FichierBaseEssai.h), as an older program left it;
// - KsServeur's own store for <planning>, in the data folder KsServeur takes
//   from the same environment (the same routines compute it here, under
//   KsServeur's name): the controller link's settings (127.0.0.1, this
//   controller's TCP port, presence search off) and the service's stored
//   login (the administrator's), so that "KsServeur -Serveur <planning> -svc"
//   joins this controller, logs in by itself, opens the base and puts it
//   into service.
// The controller (network/testing: ControleurEssai.h, LoginControleurEssai.h,
// ControleurBaseUtilisateursEssai.h) answers presence, gives idents, runs
// the login of its two users, serves the users-base fetches and takes the
// data server's state reports. It prints
//   ControleurEssai: TCP <port>
// once listening, and runs until SIGINT or SIGTERM, then ends with 0; a
// folder it cannot fill or a port it cannot take ends it with 1, a missing
// argument with 2.
//
// Built with the tests, never installed.
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/Exception.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurBaseUtilisateursEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/Programme.h"
#include "programme/ServeurProgramme.h"
#include "programme/testing/FichierBaseEssai.h"

namespace {

int tubeArret[2] = {-1, -1};

void SurSignalArret(int) {
  const int erreur = errno;
  const char octet = 1;
  [[maybe_unused]] const ssize_t ecrits = write(tubeArret[1], &octet, 1);
  errno = erreur;
}

bool InstallerSignauxArret() {
  if (pipe2(tubeArret, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = SurSignalArret;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

struct TUtilisateurControleur {
  const char* Login;
  const char* MotDePasse;
  const char* Nom;
  uint8_t Genre;
};
constexpr TUtilisateurControleur cAdministrateur{"admin", "Secret!", "Administrateur",
                                                 ks::GenreUtilisateurSuperUtilisateur};
constexpr TUtilisateurControleur cConsultation{"consult", "Lecture", "Consultation", ks::GenreUtilisateurStandard};

// The new empty base at AChemin, made by a program serving alone, then
// closed (the file released); with AVersion, a base file of that data version.
void CreerBaseEssai(const QString& AChemin, const ks::TypeVersion& AVersion) {
  QDir().mkpath(QFileInfo(AChemin).path());
  ks::TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  ks::TServeurProgramme fabrique(reglages);
  if (!AVersion.Numeros.empty()) {
    ks::test::CreerFichierBaseVersionEssai(fabrique.Bases(), AChemin, AVersion);
    return;
  }
  ks::TNetBase* base = fabrique.Bases().CreerNetBase(0, nullptr);
  if (!base) throw ks::Exception(QStringLiteral("base d'essai non créée"));
  base->CreerBase(AChemin, {ks::TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
  fabrique.Bases().SupprimerNetBase(0);
}

// KsServeur's store for APlanning: the file its data folder holds under its
// name, computed by the same routines from the same environment.
void EcrireMagasinKsServeur(ks::IInformationApplication* AInformation, const QString& APlanning, uint16_t APort) {
  const QString nom = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName(QStringLiteral("KsServeur"));
  ks::Ptr<ks::IContexteExecution> contexte = ks::TContexteExecution::CreerContexteServeur(APlanning);
  ks::Ptr<ks::TDossierSpecial> dossiers = ks::Nouveau<ks::TDossierSpecial>(AInformation, contexte.get());
  const QString chemin = dossiers->GetDossierDonneesApplication() + QStringLiteral("KsServeur.xcfg");
  QCoreApplication::setApplicationName(nom);
  ks::Ptr<ks::TPersistanceParametresApplicatif> magasin =
      ks::Nouveau<ks::TPersistanceParametresApplicatif>(chemin, nullptr);
  ks::TNoeudXml section;
  magasin->AjouterSection(QStringLiteral("CONNEXIONCONTROLEUR"), 0, section, false);
  for (ks::TNoeudXml enfant : section.ElementsEnfants()) enfant.Supprimer();
  section.AjouterElement(QStringLiteral("RECHERCHEUDPACTIVE")).SetTexte(QStringLiteral("false"));
  section.AjouterElement(QStringLiteral("ADRESSEIPSERVEUR")).SetTexte(QStringLiteral("127.0.0.1"));
  section.AjouterElement(QStringLiteral("PORTTCP")).SetTexte(QString::number(APort));
  // The service's login saves the store at each change.
  ks::Ptr<ks::TParametresConnexionServiceNTClient> service =
      ks::Nouveau<ks::TParametresConnexionServiceNTClient>(magasin.get(), nullptr);
  ks::TypeLoginChiffre login;
  login.SetValeurEnClair(QString::fromUtf8(cAdministrateur.Login));
  ks::TypeMotDePasseChiffre motDePasse;
  motDePasse.SetValeurEnClair(QString::fromUtf8(cAdministrateur.MotDePasse));
  service->SetLogin(login);
  service->SetMotDePasse(motDePasse);
  if (!magasin->Sauvegarder()) throw ks::Exception(QStringLiteral("magasin de KsServeur non écrit: ") + chemin);
}

int Servir(const QString& ADossier, const QString& APlanning, const ks::TypeVersion& AVersion, const QString& ANom) {
  ks::Ptr<ks::IInformationApplication> information = ks::Nouveau<ks::TInformationApplicationProvisoire>(
      ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees, ks::TypeVersion{12, 0, 2, 7});
  ks::test::TExtensionEssai<ks::IInformationApplication> informationRecensee{information.get()};
  const QString cheminBase = QDir(ADossier).filePath(QStringLiteral("plannings/") + ANom);
  CreerBaseEssai(cheminBase, AVersion);

  // The users base the controller owns.
  ks::TGestionnaireInvocateursMultiples application;
  ks::Ptr<ks::TInstanciateurBaseUTIKSClient> instanciateur = ks::Nouveau<ks::TInstanciateurBaseUTIKSClient>(&application);
  const QString dossierUtilisateurs = QDir(ADossier).filePath(QStringLiteral("controleur"));
  QDir().mkpath(dossierUtilisateurs);
  ks::Ptr<ks::TGestionBaseUtilisateurs> proprietaire = ks::Nouveau<ks::TGestionBaseUtilisateurs>(
      instanciateur.get(), dossierUtilisateurs, QStringLiteral("Controleur.profils"), &application);
  proprietaire->Creer();
  proprietaire->Ouvrir(true);
  ks::TBaseXiUTI& uti = *proprietaire->GetBaseXiUTI();
  std::vector<uint32_t> idents, numeros;
  for (const TUtilisateurControleur& u : {cAdministrateur, cConsultation}) {
    ks::TypeUtilisateur utilisateur{};
    utilisateur.GenreUtilisateur = u.Genre;
    utilisateur.Nom = QString::fromUtf8(u.Nom);
    utilisateur.LoginUtilisateur.SetValeurEnClair(QString::fromUtf8(u.Login));
    numeros.push_back(uti.Utilisateurs()->CreerArticle(utilisateur));
    idents.push_back(utilisateur.Ident);
  }
  ks::TypeServeurDonnees ligne{};
  ligne.NomSysteme = QStringLiteral("Essai");
  ligne.GUID = APlanning;
  ligne.NomPublie = QStringLiteral("Lycée d'essai");
  ligne.FichierBase = cheminBase;
  const uint32_t numeroLigne = uti.ServeursDonnees()->CreerArticle(ligne);
  // The administrator is the super user (every right); the consultation
  // user belongs, on this planning, to a group of the consultation kind.
  ks::TypeGroupeUtilisateurs consultation{};
  consultation.Nom = QStringLiteral("Consultation");
  consultation.Autorisations = ks::GA_Consult;
  for (bool& autorisee : consultation.ConnexionAutorisee) autorisee = true;
  const uint32_t numeroGroupe = uti.Groupes()->CreerArticle(consultation);
  ks::TypeAffectationUtilisateur affectation{};
  affectation.NumeroServeurDonnees = numeroLigne;
  affectation.NumeroGroupeUtilisateurs = numeroGroupe;
  affectation.NumeroUtilisateur = numeros[1];
  uti.Affectations()->CreerArticle(affectation);
  if (!proprietaire->EnregistrerSiNecessaire()) throw ks::Exception(QStringLiteral("base des utilisateurs non écrite"));

  int resultat = 0;
  {
    ks::test::TControleurEssai controleur;
    ks::Ptr<ks::test::TLoginControleurEssai> login = ks::Nouveau<ks::test::TLoginControleurEssai>(controleur);
    ks::test::TExtensionEssai<ks::IGestionnaireLoginServeur> loginRecense{login.get()};
    ks::test::TControleurBaseUtilisateursEssai coteBase{controleur, proprietaire.get()};
    // Each user logs in as the second login: after none (a login typed), or
    // after the guest's (a start by the service manager).
    std::size_t rang = 0;
    for (const TUtilisateurControleur& u : {cAdministrateur, cConsultation}) {
      for (const QString& premier : {QString(), QStringLiteral("INV")})
        login->Utilisateurs.push_back({premier, QString(), QString::fromUtf8(u.Login), QString::fromUtf8(u.MotDePasse),
                                       u.Genre, idents[rang], 0});
      ++rang;
    }
    login->Brancher();
    // Before a login: the login orders, the fetch of the users base's
    // servers part (a data server looks its planning up before it logs in)
    // and its state reports.
    controleur.Tcp().SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString& ANom, int32_t, int32_t) {
      return ks::test::TLoginControleurEssai::EstOrdreLoginEssai(ANom) ||
             ks::test::TControleurBaseUtilisateursEssai::EstOrdreAvantLoginEssai(ANom);
    };
    login->AutresOrdres = [&coteBase](const ks::TypeInfosEchange& AInfos, const QString& ANom, int32_t AAutorisations,
                                      const QByteArray& AOctets) {
      coteBase.Servir(AInfos, ANom, AAutorisations, AOctets);
    };
    controleur.Version = information->Version();
    try {
      controleur.Activer();
    } catch (const ks::EExceptionReseau& e) {
      std::fprintf(stderr, "ControleurEssai: %s\n", qPrintable(e.GetTexte()));
      proprietaire->Liberer();
      return 1;
    }
    EcrireMagasinKsServeur(information.get(), APlanning, controleur.PortTcp());
    std::printf("ControleurEssai: TCP %u\n", unsigned(controleur.PortTcp()));
    std::fflush(stdout);
    QSocketNotifier arret(tubeArret[0], QSocketNotifier::Read);
    QObject::connect(&arret, &QSocketNotifier::activated, [] {
      char tampon[16];
      while (read(tubeArret[0], tampon, sizeof tampon) > 0) {
      }
      QCoreApplication::quit();
    });
    QCoreApplication::exec();
    controleur.Desactiver();
  }
  proprietaire->Liberer();
  return resultat;
}

}  // namespace

int main(int argc, char** argv) {
  // The main loop on the program's dispatcher, as KsServeur's (app/main.cpp).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication qtApplication(argc, argv);
  ks::TypeVersion version;
  QString nom = QStringLiteral("Essai.kal");
  if (argc == 5) {
    std::vector<uint8_t> numeros;
    for (const QString& numero : QString::fromLocal8Bit(argv[3]).split(u'.')) numeros.push_back(uint8_t(numero.toUInt()));
    version = ks::TypeVersion(std::move(numeros));
    nom = QString::fromLocal8Bit(argv[4]);
  }
  if ((argc != 3 && argc != 5) || (argc == 5 && (version.Numeros.size() != 4 || nom.contains(u'/')))) {
    std::fprintf(stderr, "usage: ControleurEssai <dossier> <planning> [<version a.b.c.d> <nom du fichier>]\n");
    return 2;
  }
  if (!InstallerSignauxArret()) {
    std::perror("ControleurEssai: signaux d'arrêt");
    return 1;
  }
  try {
    ks::InitialiserProgramme();
  } catch (const ks::Exception& e) {
    std::fprintf(stderr, "ControleurEssai: %s\n", e.what());
    return 1;
  }
  int resultat = 1;
  try {
    resultat = Servir(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), version, nom);
  } catch (const ks::Exception& e) {
    std::fprintf(stderr, "ControleurEssai: %s\n", e.what());
  }
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserProgramme();
  return resultat;
}
