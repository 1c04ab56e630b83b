// The program's mode from its command line, and the data-server mode's
// application object: what its Initialize registers and its Finalize takes
// out (also after an Initialize that failed), its journal entries, and the
// single-instance name of a planning.
#include "programme/ApplicationServeurModeServeur.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/MessagesSimples.h"
#include "core/application/RegistreApplication.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/system/JournalSysteme.h"
#include "core/text/Xml.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/GestionnaireServicesEssai.h"
#include "database/netbase/ListeNetBases.h"
#include "messaging/miseajour/ClientSvcMaj.h"
#include "model/serveur/TachePlanifiee.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/Serveur.h"
#include "network/login/InterfacesLogin.h"
#include "network/login/TraceurEvenementsTcp.h"
#include "network/plateforme/InfosReseau.h"
#include "programme/AdminServeurPublication.h"
#include "programme/BaseDemarrageServeur.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/DemarrageControleurProgramme.h"
#include "programme/MachineAEtatsServeurKS.h"
#include "programme/ModeApplication.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServeurProgramme.h"
#include "messaging/testing/ServiceMajEssai.h"
#include "services/testing/TubesEssai.h"

namespace ks {
namespace application_serveur_test {

using TDictionnaireASMS = TSingletonDictionnaireExtensions;

// ---------------------------------------------------------------------------
// The mode choice.

TEST(ModeApplication, LaLigneDeCommandeChoisitLeModeEtRefuseCeQueLeServeurNeLitPas) {
  using M = TypeModeApplication;
  // One command line and the choice expected from it. Planning and EnService are checked in every
  // row, so the rows of the modes other than the data server also say that both stay at their
  // defaults there.
  struct TCasMode {
    QStringList Parametres;  // after the program's path
    M Mode;
    QString Planning;
    bool EnService;
    QString Faute = {};  // MA_Usage: the parameter the fault names
  };
  // The rows also fix which mode wins when several are named: with "-Serveur P /testmaj" the
  // update client is chosen and the planning is dropped, INSTALLATION_HB wins over "-maj", and
  // CONFIG_ADMIN_WINDOWS wins over both. "-" and "/" introduce a switch alike. "/SVC" is read as
  // "-svc", while "-serveur" is refused. A switch that takes a value does not swallow the next
  // switch: in "-Serveur -svc" the fault is "-Serveur", for its missing value.
  const std::vector<TCasMode> cas = {
      {{}, M::MA_Lanceur, {}, false},
      {{"-svc"}, M::MA_ServeurDonnees, {}, true},
      {{"/SVC", "-Serveur", "{A1}"}, M::MA_ServeurDonnees, "{A1}", true},
      {{"-Serveur", "{A1}"}, M::MA_ServeurDonnees, "{A1}", false},
      {{"/Serveur", "{A1}", "-svc", "-PortTcp", "0", "-AdresseTcp", "127.0.0.1"}, M::MA_ServeurDonnees, "{A1}", true},
      {{"-PortTcp", "0"}, M::MA_ServeurDonnees, {}, false},
      {{"-Serveur", "P", "--", "-Inconnu"}, M::MA_ServeurDonnees, "P", false},  // after "--": not ours
      {{"-maj"}, M::MA_ClientMiseAJour, {}, false},
      {{"-Serveur", "P", "/testmaj"}, M::MA_ClientMiseAJour, {}, false},
      {{"INSTALLATION_HB", "x", "-maj"}, M::MA_InstallationHebergee, {}, false},
      {{"CONFIG_ADMIN_WINDOWS", "INSTALLATION_HB", "-maj"}, M::MA_ConfigAdminWindows, {}, false},
      // Refused: unknown switches (letter case counts), bare words, missing values.
      {{"config_admin_windows"}, M::MA_Usage, {}, false, "config_admin_windows"},
      {{"-serveur", "P"}, M::MA_Usage, {}, false, "-serveur"},
      {{"-Inconnu"}, M::MA_Usage, {}, false, "-Inconnu"},
      {{"-Serveur", "P", "planning"}, M::MA_Usage, {}, false, "planning"},
      {{"-Serveur"}, M::MA_Usage, {}, false, "-Serveur"},
      {{"-Serveur", "-svc"}, M::MA_Usage, {}, false, "-Serveur"},
      {{"-svc", "-PortTcp"}, M::MA_Usage, {}, false, "-PortTcp"},
  };
  for (const TCasMode& c : cas) {
    QStringList ligne = c.Parametres;
    // The first entry of a command line is the program's own path; without it the first parameter
    // of the row would stand in its place.
    ligne.prepend(QStringLiteral("/opt/ks/KsServeur"));
    TLigneDeCommande::DefinirParametres(&ligne);
    const TypeChoixModeApplication choix = ChoisirModeApplication();
    // The line set above is process-wide and given by the address of a local list, so it is
    // withdrawn as soon as the choice is made, before the list goes out of scope and before the
    // next row.
    TLigneDeCommande::DefinirParametres(nullptr);
    SCOPED_TRACE(c.Parametres.join(' ').toStdString());
    EXPECT_EQ(choix.Mode, c.Mode);
    EXPECT_EQ(choix.NomPlanning, c.Planning);
    EXPECT_EQ(choix.EnService, c.EnService);
    if (c.Mode == M::MA_Usage) {
      // The fault names the parameter, then the usage follows.
      EXPECT_TRUE(choix.Message.endsWith(UsageServeurDonnees())) << choix.Message.toStdString();
      // Only the first line is searched for the parameter: the usage text that follows may name
      // the same switch, and would then satisfy the check whatever the fault said.
      EXPECT_TRUE(choix.Message.section(u'\n', 0, 0).contains(c.Faute)) << choix.Message.toStdString();
    } else {
      EXPECT_TRUE(choix.Message.isEmpty());
    }
  }
}

// The console's address: the record's AdresseIPEcouteAdmin when it is one of
// this machine's interfaces' (its first that is not loopback stands for
// one, when it has one), else loopback.
TEST(AdresseEcouteConsole, LAdresseDuServeurDonneesQuandElleEstDeLaMachine) {
  // Stays empty when the machine has only loopback interfaces; the two rows that use it then
  // expect the loopback address.
  QString locale;
  for (const uint32_t a : AdressesIPv4Interfaces())
    if ((a & 0xFFu) != 127u) {
      locale = QStringLiteral("%1.%2.%3.%4").arg(a & 0xFFu).arg((a >> 8) & 0xFFu).arg((a >> 16) & 0xFFu).arg(a >> 24);
      break;
    }
  const struct {
    QString Adresse;
    QString Attendue;
  } cas[] = {
      {"", "127.0.0.1"},
      {"   ", "127.0.0.1"},
      {"127.0.0.1", "127.0.0.1"},
      {"203.0.113.254", "127.0.0.1"},  // a documentation address no interface holds
      {"pas une adresse", "127.0.0.1"},
      {"0.0.0.0", "127.0.0.1"},
      {locale, locale.isEmpty() ? QStringLiteral("127.0.0.1") : locale},
      {u' ' + locale + u' ', locale.isEmpty() ? QStringLiteral("127.0.0.1") : locale},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TApplicationServeurModeServeur::AdresseEcouteConsole(c.Adresse), c.Attendue) << c.Adresse.toStdString();
}

// The message of a mode that cannot run here names that mode: in full for the hosted installation,
// by the word "lanceur" alone for the launcher.
TEST(ModeApplication, LesAutresModesSontDitsNonDisponibles) {
  EXPECT_EQ(MessageModeNonDisponible(TypeModeApplication::MA_InstallationHebergee),
            "Ce mode (INSTALLATION_HB) n'est pas disponible sur ce système.");
  EXPECT_TRUE(MessageModeNonDisponible(TypeModeApplication::MA_Lanceur).contains("lanceur"));
}

// ---------------------------------------------------------------------------
// The application object.

// The system log of these tests: records the events' texts.
class TSortieSystemeASMS : public TObjetInterfacable, public virtual ISortieJournalSysteme {
  KS_CLASSE(TSortieSystemeASMS, TObjetInterfacable)
  KS_INTERFACES(ISortieJournalSysteme)
 public:
  TSortieSystemeASMS() : TObjetInterfacable(true) {}
  bool Ouvrir(const QString&) override { return true; }
  // Keeps the text alone, in the order of arrival, and reports success. The three numbers of the
  // event are ignored, so no test here can tell an error entry from an information one.
  bool Rapporter(uint32_t, uint32_t, uint16_t, const QString& AMessage) override {
    Evenements.push_back(AMessage);
    return true;
  }
  void Fermer() override {}
  std::vector<QString> Evenements;
};

// The application under test with its surroundings replaced: the system log and the simple
// messages are recorded, the listening is local, and Initialize can be made to fail. The
// information and context objects are passed as raw pointers from temporaries that live only until
// the base constructor returns, so the base has to take its own references while it is being
// built. Without AParControleur the planning reaches the execution context but not the server
// program, which then serves alone.
class TApplicationServeurEssaiASMS : public TApplicationServeurModeServeur {
  KS_CLASSE(TApplicationServeurEssaiASMS, TApplicationServeurModeServeur)
 public:
  // AParControleur: the planning served through the controller (else the
  // program serves alone).
  TApplicationServeurEssaiASMS(const QString& APlanning, bool AEnService, uint8_t AVersionMajeure = 12,
                               bool AParControleur = false)
      : TApplicationServeurModeServeur(
            Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(
                                             TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                             TypeVersion{AVersionMajeure, 0, 2, 7}))
                .get(),
            TContexteExecution::CreerContexteServeur(APlanning).get(), ReglagesLocaux(), AEnService,
            AParControleur ? APlanning : QString()) {}
  // Members of the derived class are built after the base constructor has run, so the two Creer
  // methods below can hand these objects out from Initialize on, not from the base constructor.
  // The application keeps its own reference, which is why the tests can still read the entries and
  // the messages after Finalize.
  Ptr<TSortieSystemeASMS> Sortie = Nouveau<TSortieSystemeASMS>();
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  // To be set before Initialize, during which the check below runs.
  bool EchecVerification = false;

  // The exception leaves from inside Initialize, after some layers may already be registered;
  // Finalize then has a partly built application to undo.
  void VerifierServicesXml() override {
    if (EchecVerification) throw Exception(QStringLiteral("Vérification en échec"));
    TApplicationServeurModeServeur::VerifierServicesXml();
  }

 protected:
  Ptr<IJournauxEvenements> CreerJournaux() override { return Nouveau<TJournaux>(Sortie.get()); }
  Ptr<IGestionMessageSimple> CreerGestionMessageSimple() override { return Messages; }

 private:
  // Static because it is called while the arguments of the base constructor are computed, before
  // this object exists. Port "0" lets the system pick a free port, so tests running side by side
  // do not compete for one, and the loopback address keeps the listening off the network.
  static TReglagesEcouteTcp ReglagesLocaux() {
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    return reglages;
  }
};

// Each test gets a data root of its own in a temporary folder. The application is a local of the
// test's body, so it is destroyed before TearDown takes the root back, and the folder is deleted
// only with the fixture, after TearDown.
class ApplicationServeurModeServeur : public ::testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test's body, so no application runs against the
  // machine's real data root. The root has to be defined before Initialize, which creates the
  // program's files under it.
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    TRacineDonnees::Definir(FTemp.path());
  }
  // Everything undone here is process-wide and would reach the next test: the scheduled tasks, the
  // application registry, the data root, and the termination flag that a stop asked by the update
  // service raises.
  void TearDown() override {
    TSingletonTachesPlanifiees::Finaliser();
    TRegistreApplication::Finaliser();
    TRacineDonnees::Finaliser();
    DefinirApplicationEnTerminaison(false);
  }
  // A planning name no other test of this process holds (the names stay
  // held until the process ends).
  static QString PlanningUnique() { return QUuid::createUuid().toString(); }

  QTemporaryDir FTemp;
  // The update service's pipe is looked for there, not in the machine's folder.
  test::TDossierTubesEssai FTubes;
};

// True when the dictionary holds an object for T and that object is not nil. The reference taken
// for the check is released on return, so asking does not keep a service alive into Finalize.
template <class T>
bool RecenseASMS() {
  Ptr<T> present;
  return TDictionnaireASMS::TryGetParTypeInfo(present) && present;
}

// One full life of an application started by hand, in the order the program follows: Initialize,
// LancerApplication, TerminerApplication, Finalize. The registrations are checked before the
// start, since Initialize alone has to make them.
TEST_F(ApplicationServeurModeServeur, InitializeRecenseLeServeurFinalizeRetireTout) {
  TApplicationServeurEssaiASMS application(PlanningUnique(), false);
  EXPECT_EQ(application.NomCommercial(), "Serveur Kalostrennium");
  application.Initialize();
  ASSERT_NE(application.Serveur(), nullptr);
  // The layers' registrations, then the server program's over them: its
  // listening uses the application's interlocutor manager.
  EXPECT_TRUE(RecenseASMS<IJournauxEvenements>());
  EXPECT_TRUE(RecenseASMS<IGestionnaireInterlocuteurs>());
  EXPECT_TRUE(RecenseASMS<IServeur>());
  EXPECT_TRUE(RecenseASMS<IListeNetBases>());
  EXPECT_TRUE(RecenseASMS<IGestionBaseUtilisateurs>());
  EXPECT_TRUE(RecenseASMS<IGestionnaireLoginClient>());
  EXPECT_TRUE(RecenseASMS<ITraceurEvenementsTcp>());
  EXPECT_TRUE(RecenseASMS<IGestionBaseDemarrageServeur>());
  EXPECT_TRUE(RecenseASMS<IAdministrationGestionPublication>());
  EXPECT_TRUE(RecenseASMS<IClientSvcMaj>());
  Ptr<IClientSvcMajSecondaire> maj;
  ASSERT_TRUE(TDictionnaireASMS::TryGetParTypeInfo(maj));
  auto* clientMaj = dynamic_cast<TClientSvcMajGraphiqueSecondaire*>(maj.get());
  ASSERT_TRUE(clientMaj);
  EXPECT_TRUE(clientMaj->QuestionTemporisee);
  EXPECT_FALSE(clientMaj->AccepterSansDemander) << "started by hand: asks";
  auto* basNiveau = dynamic_cast<TClientBasNiveauSvcMajGraphiqueAvecBase*>(clientMaj->BasNiveau());
  ASSERT_TRUE(basNiveau);
  EXPECT_TRUE(basNiveau->Interactif());
  // Gives back the test's reference before the application is stopped. clientMaj and basNiveau are
  // borrowed from the object behind it and are not used from here on.
  maj = nullptr;
  Ptr<IContexteExecution> contexte;
  ASSERT_TRUE(TDictionnaireASMS::TryGetParTypeInfo(contexte));

  application.LancerApplication();
  // The settings ask for port 0, so a value other than 0 is the port the system gave and shows
  // that the server is listening; 0 is what a server that does not listen answers.
  EXPECT_NE(application.Serveur()->Ecoute().Port(), 0);
  application.TerminerApplication();
  application.Finalize();
  EXPECT_EQ(application.Serveur(), nullptr);
  EXPECT_EQ(application.StatutSortie(), 0);
  // Covers the inherited layers' registrations as well as this class's own, the application's
  // information and context included. It asks the dictionary only: contexte above still holds its
  // object, which does not count as registered.
  for (bool recense : {RecenseASMS<IJournauxEvenements>(), RecenseASMS<IGestionnaireInterlocuteurs>(),
                       RecenseASMS<IServeur>(), RecenseASMS<IListeNetBases>(), RecenseASMS<IGestionBaseUtilisateurs>(),
                       RecenseASMS<IGestionnaireLoginClient>(), RecenseASMS<ITraceurEvenementsTcp>(),
                       RecenseASMS<IInformationApplication>(), RecenseASMS<IContexteExecution>(),
                       RecenseASMS<IGestionBaseDemarrageServeur>(), RecenseASMS<IAdministrationGestionPublication>(),
                       RecenseASMS<IClientSvcMaj>(), RecenseASMS<IClientSvcMajSecondaire>()})
    EXPECT_FALSE(recense);
  // The start and the stop are journalled, in this order.
  std::vector<QString> entrees;
  // Keeps the start and stop entries, which share these words, and leaves out whatever else the
  // layers journalled between them, so the count below does not depend on it.
  for (const QString& e : application.Sortie->Evenements)
    if (e.contains("de l'application")) entrees.push_back(e);
  ASSERT_EQ(entrees.size(), 2u);
  EXPECT_TRUE(entrees[0].contains("Lancement de l'application")) << entrees[0].toStdString();
  EXPECT_TRUE(entrees[1].contains("Arrêt de l'application")) << entrees[1].toStdString();
}

// Started by the system's service manager: nobody to ask, the automatic
// updates accepted unasked.
TEST_F(ApplicationServeurModeServeur, EnServiceLeClientDeMiseAJourNeDemandeRien) {
  TApplicationServeurEssaiASMS application(PlanningUnique(), true);
  application.Initialize();
  Ptr<IClientSvcMajSecondaire> maj;
  ASSERT_TRUE(TDictionnaireASMS::TryGetParTypeInfo(maj));
  auto* clientMaj = dynamic_cast<TClientSvcMajGraphiqueSecondaire*>(maj.get());
  ASSERT_TRUE(clientMaj);
  EXPECT_TRUE(clientMaj->AccepterSansDemander);
  // The same low-level client as when started by hand, but not interactive: with no one at the
  // screen, a question would wait for an answer that cannot come.
  EXPECT_FALSE(dynamic_cast<TClientBasNiveauSvcMajGraphique*>(clientMaj->BasNiveau())->Interactif());
  maj = nullptr;
  application.Finalize();
  EXPECT_FALSE(RecenseASMS<IClientSvcMajSecondaire>());
}

// Goes through Execute rather than the separate calls, because the path tested is the one where
// Execute catches the exception, skips the run and still calls Finalize. The exception's text has
// to reach the user as the last message shown.
TEST_F(ApplicationServeurModeServeur, FinalizeSuitUnInitializeEnEchecEtLeStatutLeDit) {
  TApplicationServeurEssaiASMS application(PlanningUnique(), false);
  application.EchecVerification = true;
  application.Execute();  // Initialize fails: no Run, Finalize runs
  EXPECT_EQ(application.StatutSortie(), 1);
  EXPECT_EQ(application.Serveur(), nullptr);
  ASSERT_FALSE(application.Messages->Appels.empty());
  EXPECT_EQ(application.Messages->Appels.back().Texte, "Vérification en échec");
  EXPECT_FALSE(RecenseASMS<IInformationApplication>());
  EXPECT_FALSE(RecenseASMS<IGestionnaireInterlocuteurs>());
  EXPECT_FALSE(RecenseASMS<IServeur>());
}

TEST_F(ApplicationServeurModeServeur, UnPlanningNeSertQuUneFoisParVersionMajeure) {
  EXPECT_EQ(TApplicationServeurModeServeur::NomInstanceServeur(12, "{P}"), "ServeurKS 12 {P}");
  const QString planning = PlanningUnique();
  {
    // The inner block destroys the first application completely. The name remains held all the
    // same, by the process and not by the object, and the attempts below rely on that.
    TApplicationServeurEssaiASMS premiere(planning, false);
    premiere.Initialize();
    premiere.LancerApplication();
    // The name is held: nobody else of this machine takes it.
    EXPECT_TRUE(InstanceDejaLancee(TApplicationServeurModeServeur::NomInstanceServeur(12, planning), {}));
    premiere.TerminerApplication();
    premiere.Finalize();
  }
  // The same planning again (the name stays held by this process): refused
  // before anything listens, with the reason; as a service, with no text.
  for (bool enService : {false, true}) {
    SCOPED_TRACE(enService);
    TApplicationServeurEssaiASMS seconde(planning, enService);
    seconde.Initialize();
    try {
      seconde.LancerApplication();
      ADD_FAILURE() << "the second start was not refused";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), enService ? QString() : QStringLiteral("Le planning associé est déjà lancé sur ce poste."));
    }
    // The failed start leaves its mark in the status at once, before the stop and Finalize, and
    // the server program still exists, so its port can be asked.
    EXPECT_EQ(seconde.StatutSortie(), 1);
    EXPECT_EQ(seconde.Serveur()->Ecoute().Port(), 0) << "nothing listens";
    // The stop is called after a start that was refused midway, as it is after a successful one:
    // it has to cope with a console and a listening that were never started.
    seconde.TerminerApplication();
    seconde.Finalize();
  }
  // Another planning, or another major version of the program on the same
  // planning, starts.
  for (const auto& [autrePlanning, majeure] : {std::pair{PlanningUnique(), uint8_t(12)}, std::pair{planning, uint8_t(13)}}) {
    // The lock follows the whole name. For the planning already held, major version 13 gives
    // "ServeurKS 13 <planning>", which differs from "ServeurKS 12 <planning>", so two major
    // versions can serve the same planning side by side.
    TApplicationServeurEssaiASMS autre(autrePlanning, false, majeure);
    autre.Initialize();
    EXPECT_NO_THROW(autre.LancerApplication());
    EXPECT_EQ(autre.StatutSortie(), 0);
    autre.TerminerApplication();
    autre.Finalize();
  }
}

// Nobody types the login (the program has no login window): however it
// starts (by hand, by the service manager, relaunched by the update service)
// it prepares the automatic login with the stored one (when there is one)
// and empties the update service's variable.
TEST_F(ApplicationServeurModeServeur, ToutDemarrageSeLogueAvecLeLoginGarde) {
  // Automatique is the expected result and equals Garde in every row: only a stored login decides,
  // not the way the program was started.
  struct TCasService {
    const char* Nom;
    bool EnService, Relance, Garde, Automatique;
  };
  // The second row runs after one that stored a login and expects none, so it also shows that a
  // login set in one application does not reach the next.
  const std::vector<TCasService> cas = {
      {"à la main", false, false, true, true},
      {"à la main sans login gardé", false, false, false, false},
      {"service sans login gardé", true, false, false, false},
      {"service", true, false, true, true},
      {"relancé par la mise à jour", false, true, true, true},
  };
  for (const TCasService& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Set before the application is built, to be found by its start. Only the relaunch row puts a
    // value there, so that row is the one where the check for an empty variable proves that the
    // start cleared it.
    qputenv("RelanceParSvcMaj", c.Relance ? QByteArray("1") : QByteArray());
    TApplicationServeurEssaiASMS application(PlanningUnique(), c.EnService, 12, true);
    application.Initialize();
    Ptr<IParametresConnexionServiceNTClient> garde;
    ASSERT_TRUE(TDictionnaireASMS::TryGetParTypeInfo(garde));
    // The credentials go in between the two calls: Initialize registers the object that holds
    // them, and LancerApplication reads them to prepare the login.
    if (c.Garde) {
      TypeLoginChiffre login;
      login.SetValeurEnClair(QStringLiteral("admin"));
      TypeMotDePasseChiffre motDePasse;
      motDePasse.SetValeurEnClair(QStringLiteral("Secret!"));
      garde->SetLogin(login);
      garde->SetMotDePasse(motDePasse);
    }
    application.LancerApplication();
    // Not nil here because the application was built with AParControleur; a program that serves
    // alone has no start-up through the controller to ask.
    TDemarrageControleurProgramme* demarrage = application.Serveur()->Demarrage();
    ASSERT_NE(demarrage, nullptr);
    EXPECT_EQ(demarrage->Machine().GetConnexionAutomatique(), c.Automatique);
    TInformationsMachineAEtats& informations = demarrage->Informations();
    // The first login is the same in all rows, stored credentials or not. The stored pair goes to
    // the second one, which stays empty when nothing was kept.
    EXPECT_EQ(informations.GetLogin1().GetValeurEnClair(), QStringLiteral("INV"));
    EXPECT_EQ(informations.GetLogin2().GetValeurEnClair(), c.Garde ? QStringLiteral("admin") : QString());
    EXPECT_EQ(informations.GetMotDePasse2().GetValeurEnClair(), c.Garde ? QStringLiteral("Secret!") : QString());
    EXPECT_EQ(informations.GetMode(), 7);
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("RelanceParSvcMaj"));
    application.TerminerApplication();
    application.Finalize();
  }
}

// The stop reasons a server meets, each given to the service manager as the
// last status and as the exit status, and journalled: the update service's
// stop for an installation (its scripted service on the program's pipe asks
// for it), the instance's lock file planted as no regular file (the start
// refused before anything listens, as a service and by hand).
TEST_F(ApplicationServeurModeServeur, LesRaisonsDArretDonnentLeurStatutAuGestionnaire) {
  struct TCasArret {
    // One reason to stop and what it must leave behind. StatutGestionnaire is nil when nothing at
    // all may be sent to the service manager.
    const char* Nom;
    bool EnService;
    bool MiseAJour;  // else the lock file planted
    int Statut;
    const char* StatutGestionnaire;
  };
  // The last two rows meet the same planted lock file. As a service the start's failure is
  // reported with the reason's own status, 13; by hand there is no service manager to inform and
  // the exit status is the plain 1 of a failed start.
  const TCasArret cas[] = {
      {"mise à jour", true, true, 10, "STATUS=Arrêt du service pour une mise à jour"},
      {"fichier de contrôle", true, false, 13, "STATUS=Arrêt du service : fichier de contrôle incorrect"},
      {"fichier de contrôle à la main", false, false, 1, nullptr},
  };
  for (const TCasArret& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QString planning = PlanningUnique();
    test::TLigneDeCommandeTest ligne(c.EnService ? QStringList{"KsServeur", "-Serveur", planning, "-svc"}
                                                 : QStringList{"KsServeur", "-Serveur", planning});
    // Made before the application, so that its socket is there for the first status sent. Nothing
    // would be received if it were not bound, hence the check at once.
    test::TGestionnaireServicesEssai gestionnaire;
    ASSERT_TRUE(gestionnaire.Lie);
    std::unique_ptr<test::TServiceMajEssai> service;
    // The update service has to be up before LancerApplication, since the program's client is
    // expected to have joined it by the time that call returns.
    if (c.MiseAJour) service = std::make_unique<test::TServiceMajEssai>();
    TApplicationServeurEssaiASMS application(planning, c.EnService);
    application.Initialize();
    const QString fichier = FichierInstance(TApplicationServeurModeServeur::NomInstanceServeur(12, planning));
    // A folder planted at the lock file's path cannot be opened as a regular file. It is made
    // before LancerApplication, which takes the lock; a result of 0 also shows that Initialize had
    // not already created something there.
    if (!c.MiseAJour) ASSERT_EQ(::mkdir(QFile::encodeName(fichier).constData(), 0770), 0);
    if (c.MiseAJour) {
      application.LancerApplication();
      ASSERT_EQ(service->Abonne->Clients.size(), 1u) << "the program's client joined the service";
      QString raison;
      // Asked before the stop, as the service does: raison receives the explanation when the
      // program refuses, and serves here as the failure's text.
      ASSERT_TRUE(service->ServiceClient()->ArretPossiblePourMaj(raison)) << raison.toStdString();
      bool relancer = false;
      service->AttendreArretMalgreFin();
      service->ServiceClient()->ArretPourMaj(relancer);
      // The request only raises the termination flag. No main loop runs in this test, so the stop
      // itself is carried out by the direct calls to TerminerApplication and Finalize below.
      EXPECT_TRUE(ApplicationEnTerminaison()) << "the main loop ends";
    } else {
      try {
        application.LancerApplication();
        ADD_FAILURE() << "started over a lock file that cannot serve";
      } catch (const Exception& E) {
        EXPECT_EQ(E.Message(), "Le fichier de contrôle de l'instance du planning ne peut servir : " + fichier);
      }
      EXPECT_EQ(application.Serveur()->Ecoute().Port(), 0) << "nothing listens";
    }
    application.TerminerApplication();
    application.Finalize();
    // Taken down only after Finalize, so the program's client leaves a service that is still
    // there.
    service.reset();
    // The flag is process-wide: left raised, the next row would start in an application already
    // considered to be ending.
    DefinirApplicationEnTerminaison(false);
    // Read after Finalize on purpose: the host's status is kept at that moment, and has to outlive
    // the host to become the program's exit status.
    EXPECT_EQ(application.StatutSortie(), c.Statut);
    const QList<QByteArray> recus = gestionnaire.Recus();
    if (c.StatutGestionnaire) {
      // The reason must be the last thing sent, after the start-up states and the stopping notice,
      // so only the final message is compared; the list has to hold one before it is read.
      ASSERT_FALSE(recus.isEmpty());
      EXPECT_EQ(QString::fromUtf8(recus.back()), QString::fromUtf8(c.StatutGestionnaire));
      // Drops the 7 characters of "STATUS=", so "STATUS=Arrêt du service pour une mise à jour"
      // leaves "Arrêt du service pour une mise à jour", the part the journal entry must contain.
      const QString texte = QString::fromUtf8(c.StatutGestionnaire).mid(7);
      EXPECT_TRUE(std::any_of(application.Sortie->Evenements.begin(), application.Sortie->Evenements.end(),
                              [&](const QString& AEntree) { return AEntree.contains(texte); }))
          << "the reason journalled";
    } else {
      EXPECT_TRUE(recus.isEmpty()) << "a plain process reports nothing";
    }
    ::rmdir(QFile::encodeName(fichier).constData());
  }
}

// ---------------------------------------------------------------------------
// The start-up base parameters, over the list of open bases the application
// registers.

// A store that counts its saves, over a real one.
class TStoreCompteASMS : public TObjetInterfacable, public virtual IPersistanceParametresApplicatif {
  KS_CLASSE(TStoreCompteASMS, TObjetInterfacable)
  KS_INTERFACES(IPersistanceParametresApplicatif)
 public:
  // The real store works on the given file, so a second object made on the same path reads what
  // the first one saved.
  explicit TStoreCompteASMS(const QString& AFichier)
      : TObjetInterfacable(true), FReel(Nouveau<TPersistanceParametresApplicatif>(AFichier, nullptr)) {}
  // Counted before the real save and whatever its result: the number is that of the saves asked
  // for, not of those that succeeded.
  bool Sauvegarder() override {
    ++Enregistrements;
    return FReel->Sauvegarder();
  }
  void Charger() override { FReel->Charger(); }
  TNoeudXml GetRacine() override { return FReel->GetRacine(); }
  bool GetSection(const QString& AXPath, TNoeudXml& ASection, int32_t& AVersion, bool& ADepuisDefauts) override {
    return FReel->GetSection(AXPath, ASection, AVersion, ADepuisDefauts);
  }
  void AjouterSection(const QString& ABalise, int32_t AVersion, TNoeudXml& ASection, bool ARemplacer) override {
    FReel->AjouterSection(ABalise, AVersion, ASection, ARemplacer);
  }
  void GetVersionFichier(TypeVersion& AVersion) override { FReel->GetVersionFichier(AVersion); }
  void Reinitialiser() override { FReel->Reinitialiser(); }
  TypeNiveauDossierSpecial GetGenre() override { return FReel->GetGenre(); }
  int Enregistrements = 0;

 private:
  Ptr<IPersistanceParametresApplicatif> FReel;
};

TEST_F(ApplicationServeurModeServeur, LaBaseDeDemarrageEstLueEtEcriteDansLeStoreDeLApplication) {
  // Before the list of open bases exists: refused.
  EXPECT_THROW(Nouveau<TImplGestionBaseDemarrageServeur>(nullptr), Exception);

  // Initialized although the parameters tested below use a store of their own: their constructor
  // needs the registered list of open bases, and throws without it, as checked just above.
  TApplicationServeurEssaiASMS application(PlanningUnique(), false);
  application.Initialize();
  Ptr<IGestionBaseDemarrageServeur> demarrage;
  ASSERT_TRUE(TDictionnaireASMS::TryGetParTypeInfo(demarrage));
  // A store without the element: the defaults.
  EXPECT_FALSE(demarrage->GetChargementBase());
  EXPECT_TRUE(demarrage->GetNomBase().isEmpty());

  // A file apart from the application's store, so the saves counted are only those of the object
  // under test.
  const QString fichier = FTemp.filePath("essai.xcfg");
  Ptr<TStoreCompteASMS> store = Nouveau<TStoreCompteASMS>(fichier);
  {
    Ptr<TImplGestionBaseDemarrageServeur> parametres = Nouveau<TImplGestionBaseDemarrageServeur>(store.get());
    parametres->Charger();
    parametres->SetNomBase("/srv/ks/Planning.kal");
    parametres->SetNomBase("/srv/ks/Planning.kal");  // unchanged: not written again
    // Each setter saves by itself when the value changes, with no separate call to make. Two calls
    // with one name give 1 save, and the two calls with true below bring the total to 2.
    EXPECT_EQ(store->Enregistrements, 1);
    parametres->SetChargementBase(true);
    parametres->SetChargementBase(true);
    EXPECT_EQ(store->Enregistrements, 2);
  }
  // Read back from the file by a new store; one element, replaced in place.
  {
    // A new store has nothing in memory from the first one, so what it shows was really written to
    // the file. The two saves must have left one element, not two.
    Ptr<TStoreCompteASMS> relu = Nouveau<TStoreCompteASMS>(fichier);
    const TNoeudXml racine = relu->GetRacine();
    ASSERT_EQ(racine.ElementsEnfants("ParametresBaseDemarrage").size(), 1u);
    EXPECT_EQ(racine.PremierElementEnfant("ParametresBaseDemarrage").Attribut("VERSION"), "1");
    Ptr<TImplGestionBaseDemarrageServeur> parametres = Nouveau<TImplGestionBaseDemarrageServeur>(relu.get());
    parametres->Charger();
    EXPECT_TRUE(parametres->GetChargementBase());
    EXPECT_EQ(parametres->GetNomBase(), "/srv/ks/Planning.kal");
    // Only the exact text "true" switches the loading on; an absent
    // element leaves its value.
    TNoeudXml section = racine.PremierElementEnfant("ParametresBaseDemarrage");
    // Changes the tree the store holds in memory, not the file: the nodes are views of that tree,
    // which is why the next Charger sees the change without any save.
    section.PremierElementEnfant("ChargementBase").SetTexte("TRUE");
    section.PremierElementEnfant("NomBase").Supprimer();
    parametres->Charger();
    EXPECT_FALSE(parametres->GetChargementBase());
    // The name was read by the first Charger and its element has since been removed: a second
    // reading keeps the value already held instead of going back to the empty default.
    EXPECT_EQ(parametres->GetNomBase(), "/srv/ks/Planning.kal");
    EXPECT_EQ(relu->Enregistrements, 0) << "reading writes nothing";
  }
  application.Finalize();
  // The test still holds demarrage here, so this checks that Finalize took the entry out of the
  // dictionary, not that the object is gone.
  EXPECT_FALSE(RecenseASMS<IGestionBaseDemarrageServeur>());
}

}  // namespace application_serveur_test
}  // namespace ks
