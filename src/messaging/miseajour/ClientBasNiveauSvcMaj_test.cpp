// The update service's client against an update service written here on the
// program's own pipe server end (a real socket in the machine's folder, the
// channel's framing and parties), on a test clock.
#include "messaging/miseajour/ClientBasNiveauSvcMaj.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <csignal>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/application/ReinitialisationSessionHttp.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "database/services/GestionProxies.h"
#include "database/testing/JournauxEssai.h"
#include "services/communication/InterlocuteursServiceCommunication.h"
#include "services/communication/MessageCanal.h"
#include "services/testing/CanalEssai.h"
#include "services/testing/TubesEssai.h"
#include "services/tubes/PointsDAttache.h"
#include "messaging/testing/ServiceMajEssai.h"

namespace ks {
namespace {

using O = TypeOptionSvcMaj;
using test::TServiceMajEssai;

// A client that may refuse to stop, and a subscriber of its stop.
class TClientSvcMajEssai : public TClientBasNiveauSvcMaj {
  KS_CLASSE(TClientSvcMajEssai, TClientBasNiveauSvcMaj)
 public:
  using TClientBasNiveauSvcMaj::TClientBasNiveauSvcMaj;
  QString Refus;  // empty: the stop is possible

 protected:
  // The base class's ArretEncorePossiblePourMaj calls this method too, so one reason in Refus
  // answers both the question asked first and the decision taken again when the stop request
  // comes.
  bool ArretPossiblePourMaj(QString& ARaisonRefus) override {
    ARaisonRefus = Refus;
    return Refus.isEmpty();
  }
};

class TAbonneArretEssai : public TObjetInterfacable, public virtual IAbonneClientBasNiveauSvcMaj {
  KS_CLASSE(TAbonneArretEssai, TObjetInterfacable)
  KS_INTERFACES(IAbonneClientBasNiveauSvcMaj, IInvokable)
 public:
  TAbonneArretEssai() : TObjetInterfacable(true) {}
  // Counts rather than notes, so that a stop announced twice would show as well as one not
  // announced at all.
  void SurArretPourMaj() override { ++Arrets; }
  int Arrets = 0;
};

// Client and service run in the same process. The tests turn the main loop themselves
// (PomperBoucleJusqua) so that channel events can reach both ends, and time passes for the client
// only when Minuteries advances the clock.
class ClientBasNiveauSvcMaj : public ::testing::Test {
 protected:
  // The clock and the journals are reached through process-wide registrations, so they are put in
  // place before a test makes its client: the constructor may already journal an element that does
  // not read.
  ClientBasNiveauSvcMaj() {
    DefinirHorloge(&Horloge);
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, Journaux.get());
  }
  // The client goes first, while the service, the journals and the clock it uses still exist. The
  // process-wide state is then undone; the clock in particular is a member of the fixture, so the
  // global pointer must not outlive it.
  ~ClientBasNiveauSvcMaj() override {
    Client = nullptr;
    Service.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
    DefinirApplicationEnTerminaison(false);
    DefinirHorloge(nullptr);
  }
  QString CheminStore() const { return FTemp.filePath("config.xcfg"); }
  // Each call opens a new store over the same file: what a test reads through it is what the
  // client really saved, not what the client holds in memory.
  Ptr<TPersistanceParametresApplicatif> Store() {
    return Nouveau<TPersistanceParametresApplicatif>(CheminStore(), nullptr);
  }
  // A data server's client (its defaults), made without connecting.
  void Creer(bool AConnecter = false) {
    // The new client is built before the assignment releases the one held, so a test that must not
    // have two at once sets Client to nil beforehand. The store made here is a temporary; the
    // client keeps it alive through its own reference. No policy is given, so nothing watches the
    // synchronous calls.
    Client = Nouveau<TClientSvcMajEssai>(Information.get(), AConnecter, nullptr,
                                         ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmServeurOuLanceur),
                                         Store().get());
  }
  void DemarrerService() { Service = std::make_unique<TServiceMajEssai>(); }
  // The client connected to the service.
  void Connecter() {
    // The service must be listening before the client tries: Connecter makes one attempt, and
    // without a pipe to reach it leaves the client disconnected.
    DemarrerService();
    Creer();
    Client->Connecter();
    ASSERT_TRUE(Client->EstConnecte());
  }

  QTemporaryDir FTemp;
  test::TDossierTubesEssai Dossier;
  // Declared before Minuteries, which is built on a reference to it and must be destroyed first.
  test::THorlogeTest Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  // The client derives the identity it announces from this object: the version 13.0.2 comes back
  // unchanged in GetInfoMaj.
  Ptr<IInformationApplication> Information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 2});
  std::unique_ptr<TServiceMajEssai> Service;
  Ptr<TClientSvcMajEssai> Client;
};

TEST_F(ClientBasNiveauSvcMaj, ConnecteAuPretAServirEtUneSeuleFois) {
  Connecter();
  EXPECT_EQ(Service->Abonne->Connexions, 1);
  Client->Connecter();  // already connected: nothing
  Client->ConnecterAvecReconnexion();
  // The loop is turned before counting again, because the service learns of a connection through
  // an event: a second one could otherwise go unnoticed.
  EXPECT_TRUE(test::PomperBoucleJusqua([] { return true; }));
  EXPECT_EQ(Service->Abonne->Connexions, 1);
  // The service reaches the program's services, and the program its own.
  const TypeInfoMajSvcMaj info = Service->ServiceClient()->GetInfoMaj();
  EXPECT_EQ(info.IdProcessus, uint32_t(::getpid()));
  EXPECT_EQ(info.NomProduit, "KAL");
  EXPECT_EQ(info.NomComposant, "serveur");
  EXPECT_EQ(info.Version, (TypeVersion{13, 0, 2}));
  // These are the defaults of the mode given in Creer, since the new folder holds no stored
  // element. With the automatic update on, the effective options are the settings' own, hour 60
  // included.
  EXPECT_EQ(info.OptionsMaj, (TypeOptionsSvcMaj{O::osmMajAutomatique, O::osmMajHeureFixe}));
  EXPECT_EQ(info.HeureMaj, 60);
  TypeVersion version;
  Client->ChercherDerniereVersionEx(true, version);
  EXPECT_EQ(version, (TypeVersion{13, 1}));
  EXPECT_TRUE(Client->VersionDisponible({13, 1}));
  EXPECT_EQ(Client->NombreAutresClientsDeMemeExecutable(), 2);
  EXPECT_TRUE(Client->DroitDEcrireDans("/srv"));
  const QString categories[] = {"HIST", "TRACE"};
  // The test service joins the categories with commas and appends the index, so the answer shows
  // that both arguments arrived: "HIST,TRACE" then 0.
  EXPECT_EQ(Client->GetJournal(categories, 0), "HIST,TRACE0");
  EXPECT_TRUE(Client->InstallerVersionAEchoue({13, 1}, 11));
  // Of the calls made above, this is the one the test service records. The program passed no
  // process identifier: the client put its own in front.
  EXPECT_EQ(Service->Service->Appels, QStringList{QStringLiteral("NombreAutresClients %1").arg(::getpid())});

  // The first start wrote the defaults' element and saved the store.
  Ptr<TPersistanceParametresApplicatif> store = Store();
  const TNoeudXml element = store->GetRacine().PremierElementEnfant("TypeParamClientSvcMajV1");
  ASSERT_TRUE(element);
  // In the element True is written "-1" and False "0"; the last version is "0" here because the
  // defaults do not hold that option.
  EXPECT_EQ(element.Attribut("MajAutomatique"), "-1");
  EXPECT_EQ(element.Attribut("MajHeureFixe"), "-1");
  EXPECT_EQ(element.Attribut("MajDerniereVersion"), "0");
  EXPECT_EQ(element.Attribut("HeureMaj"), "60");
  EXPECT_EQ(element.Attribut("MajDemarrage"), "-1");
}

TEST_F(ClientBasNiveauSvcMaj, SansPretAServirEn3000MsLeClientResteDeconnecte) {
  DemarrerService();
  // The test service no longer says PretAServir by itself, so the test chooses the moment.
  Service->PretAutomatique = false;
  // The service answers late: 3001 ms pass before it says it is ready.
  Service->Abonne->AuConnecte = [this](IInterlocuteur*) { Minuteries.Avancer(3001); };
  Creer();
  // The wait is measured on the test clock: the hook above moves it by 3001 ms, one more than the
  // 3000 ms allowed, and Connecter gives up.
  Client->Connecter();
  EXPECT_FALSE(Client->EstConnecte());
  EXPECT_TRUE(Journaux->Evenements.isEmpty()) << "no message";
  ASSERT_EQ(Service->Abonne->Connexions, 1);
  // Told later, it still connects.
  Service->Notif()->PretAServir();
  // The wait that ran out left the channel open (one connection counted above). PretAServir
  // therefore still has a way in, and makes the client connected without any Connecter under way.
  EXPECT_TRUE(Client->EstConnecte());

  // Ready after 2999 ms: in time.
  Service->Abonne->AuConnecte = nullptr;
  Client = nullptr;
  // Waits until the service has seen the first client leave, so that the second one's connection
  // is not mixed up with the end of the first.
  ASSERT_TRUE(test::PomperBoucleJusqua([&] { return Service->Abonne->Deconnexions == 1; }));
  Creer();
  Service->Abonne->AuConnecte = [this](IInterlocuteur* AClient) {
    Minuteries.Avancer(2999);
    // The posted function runs after this hook has returned, so it holds its own reference to the
    // party.
    Ptr<IInterlocuteur> client(AClient);
    // Posted rather than called: the clock already stands at 2999 ms, and the main loop turned by
    // the waiting Connecter delivers the call 1 ms inside the limit.
    TBouclePrincipale::Poster([client] { client->ListeProxies()->GetService<INotifClientSvcMaj>()->PretAServir(); });
  };
  Client->Connecter();
  EXPECT_TRUE(Client->EstConnecte());
}

TEST_F(ClientBasNiveauSvcMaj, LaReconnexionAttendPlusDe30000Ms) {
  // With True the constructor also starts the reconnection, which is what makes the later
  // attempts; Connecter alone would try once.
  Creer(true);  // no service yet: the attempt fails at once
  EXPECT_FALSE(Client->EstConnecte());
  DemarrerService();
  // The delay must be exceeded, not just reached: at 30000 ms nothing is tried, and the 1 ms added
  // below brings the attempt.
  Minuteries.Avancer(30000);
  EXPECT_TRUE(test::PomperBoucleJusqua([] { return true; }));
  EXPECT_EQ(Service->Abonne->Connexions, 0) << "30000 ms only: no attempt yet";
  Minuteries.Avancer(1);
  EXPECT_TRUE(test::PomperBoucleJusqua([&] { return Client->EstConnecte(); }));
  EXPECT_EQ(Service->Abonne->Connexions, 1);
  // The service gone, the client is disconnected; calls are refused silently.
  Service.reset();
  // The client learns of the loss through an event, so it still counts as connected until the loop
  // has delivered it.
  ASSERT_TRUE(test::PomperBoucleJusqua([&] { return !Client->EstConnecte(); }));
  try {
    Client->NombreAutresClientsDeMemeExecutable();
    ADD_FAILURE() << "called while disconnected";
  } catch (const EAbort& e) {
    EXPECT_EQ(e.Message(), "La connexion avec le service de mise à jour n'est pas établie.");
  }
  TypeVersion version;
  EXPECT_THROW(Client->ChercherDerniereVersionEx(false, version), EAbort);
  EXPECT_THROW(Client->ServiceTelechargementAccessible(), EAbort);
  // Back 30001 ms later.
  DemarrerService();
  // Nobody calls Connecter here: the reconnection started at construction survives a lost
  // connection and serves again.
  Minuteries.Avancer(30001);
  EXPECT_TRUE(test::PomperBoucleJusqua([&] { return Client->EstConnecte(); }));
}

TEST_F(ClientBasNiveauSvcMaj, UnElementIllisibleDonneLesDefautsEtUneEntreeAuJournal) {
  {
    // The block releases this store before the client opens its own on the same file.
    Ptr<TPersistanceParametresApplicatif> store = Store();
    TNoeudXml element;
    store->AjouterSection("TypeParamClientSvcMajV1", 0, element, false);
    EcrireParamClientSvcMaj(element, {{O::osmDerniereVersion}, 5, false});
    // A sound element is written first and one attribute is then spoiled. That single value is
    // enough to drop the whole element: the hour 5 beside it is not kept either.
    element.SetAttribut("MajDemarrage", "oui");
    ASSERT_TRUE(store->Sauvegarder());
  }
  const QByteArray avant = test::LireFichier(CheminStore());
  Creer();
  EXPECT_EQ(Client->GetParametres(), ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmServeurOuLanceur));
  EXPECT_EQ(Journaux->Evenements,
            QStringList{"Application | Avertissement | Réglages de mise à jour automatique illisibles, remplacés par "
                        "les réglages par défaut | 'oui' n'est pas une valeur booléenne"});
  // Compared byte for byte: writing the defaults over the element would lose what the user had
  // set.
  EXPECT_EQ(test::LireFichier(CheminStore()), avant) << "the element kept as it is";

  // A readable element is read, not written again.
  {
    Ptr<TPersistanceParametresApplicatif> store = Store();
    TNoeudXml element;
    store->AjouterSection("TypeParamClientSvcMajV1", 0, element, false);
    element.SetAttribut("MajDemarrage", "False");
    ASSERT_TRUE(store->Sauvegarder());
  }
  Creer();
  // Neither the hour 60 nor the automatic update of the mode's defaults appears, which shows that
  // the values come from the element.
  EXPECT_EQ(Client->GetParametres(), (TypeParamClientSvcMaj{{O::osmDerniereVersion}, 5, false}));
}

TEST_F(ClientBasNiveauSvcMaj, LesOptionsEffectivesNeSontEnvoyeesQuAuChangement) {
  // Disconnected: saved, nothing sent.
  Creer();
  Client->SetParametres({{O::osmMajHeureFixe}, 120, false});
  EXPECT_EQ(Store()->Document().EnOctets().contains("HeureMaj=\"120\""), true);
  Client = nullptr;

  // The new client has no memory of the first one: the 120 checked next has travelled through the
  // file.
  Connecter();
  EXPECT_EQ(Client->GetParametres(), (TypeParamClientSvcMaj{{O::osmMajHeureFixe}, 120, false}));
  // Without the automatic update: empty options and 0, whatever the rest says.
  TypeInfoMajSvcMaj info = Service->ServiceClient()->GetInfoMaj();
  EXPECT_TRUE(info.OptionsMaj.EstVide());
  EXPECT_EQ(info.HeureMaj, 0);
  // Options, hour and start update all change, but without osmMajAutomatique the effective pair
  // stays empty options and 0, so there is nothing to tell the service.
  Client->SetParametres({{O::osmMajHeureFixe, O::osmDerniereVersion}, 180, true});
  EXPECT_TRUE(Service->Service->Appels.isEmpty()) << "the effective pair did not change";
  Client->SetParametres({{O::osmMajAutomatique, O::osmMajHeureFixe}, 180, true});
  // Only the update at start differs, and it is not part of the effective pair: the settings are
  // kept and no second call leaves.
  Client->SetParametres({{O::osmMajAutomatique, O::osmMajHeureFixe}, 180, false});  // same pair
  // One call for the three settings: the process identifier, the two options as the number 3, then
  // the hour.
  EXPECT_EQ(Service->Service->Appels, QStringList{QStringLiteral("ChangerOptionsMaj %1 3 180").arg(::getpid())});
  info = Service->ServiceClient()->GetInfoMaj();
  EXPECT_EQ(info.OptionsMaj, (TypeOptionsSvcMaj{O::osmMajAutomatique, O::osmMajHeureFixe}));
  EXPECT_EQ(info.HeureMaj, 180);
}

TEST_F(ClientBasNiveauSvcMaj, LArretPourMajTermineEtDitSIlFautRelancer) {
  const struct {
    QStringList Ligne;
    bool Relancer;
  } cas[] = {
      {{"/opt/ks/KsServeur", "-Serveur", "x"}, true},
      {{"/opt/ks/KsServeur", "-maj"}, false},
      {{"/opt/ks/KsServeur", "-testmaj"}, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Ligne.join(' ').toStdString());
    // Put in place before the client is made, since the update mode is read from the command line
    // at construction and not again at the stop.
    test::TLigneDeCommandeTest ligne(c.Ligne);
    Connecter();
    Ptr<TAbonneArretEssai> abonne = Nouveau<TAbonneArretEssai>();
    Client->Abonner(abonne.get());
    QString raison = "?";
    EXPECT_TRUE(Service->ServiceClient()->ArretPossiblePourMaj(raison));
    EXPECT_EQ(raison, "");
    // Starts as the opposite of the expected answer, so a value left unset would fail the check.
    bool relancer = !c.Relancer;
    // Must come before the call: while serving it the client marks the application as ending, and
    // that mark is shared with the service living in the same process.
    Service->AttendreArretMalgreFin();
    Service->ServiceClient()->ArretPourMaj(relancer);
    EXPECT_EQ(relancer, c.Relancer);
    EXPECT_TRUE(ApplicationEnTerminaison());
    EXPECT_FALSE(Client->EstConnecte());
    EXPECT_EQ(abonne->Arrets, 1);
    Client->Desabonner(abonne.get());
    // The mark would otherwise still be set when the next case builds its client and service.
    DefinirApplicationEnTerminaison(false);
    Client = nullptr;
    Service.reset();
  }
}

TEST_F(ClientBasNiveauSvcMaj, UnArretDevenuImpossibleNArreteRien) {
  Connecter();
  Ptr<TAbonneArretEssai> abonne = Nouveau<TAbonneArretEssai>();
  Client->Abonner(abonne.get());
  // The reason is set once the client is connected, as when a document is changed during a
  // session.
  Client->Refus = "La base affichée n'est pas enregistrée.";
  QString raison;
  EXPECT_FALSE(Service->ServiceClient()->ArretPossiblePourMaj(raison));
  EXPECT_EQ(raison, "La base affichée n'est pas enregistrée.");
  bool relancer = true;
  try {
    // The service asks for the stop in spite of the refusal, which shows that the client decides
    // again by itself instead of relying on its earlier answer.
    Service->ServiceClient()->ArretPourMaj(relancer);
    ADD_FAILURE() << "stopped";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "La base affichée n'est pas enregistrée.");
  }
  // The decision comes before any step of the stop, so a refusal leaves the three effects
  // untouched: no ending, no disconnection, no subscriber told.
  EXPECT_FALSE(ApplicationEnTerminaison());
  EXPECT_TRUE(Client->EstConnecte());
  EXPECT_EQ(abonne->Arrets, 0);
  Client->Desabonner(abonne.get());
}

// While the program waits for the service's answer, the service calls it
// back: each call is served inside the wait, and the wait gets its answer.
TEST_F(ClientBasNiveauSvcMaj, LesAppelsDuServicePendantUneAttenteSontServis) {
  Connecter();
  QString raison = "?";
  bool possible = false;
  TypeInfoMajSvcMaj info;
  // Runs on the service's side while the client is still waiting for the answer to the call below.
  // The two calls back need the main thread, which is the one waiting: they would block if the
  // wait did not serve them.
  Service->Service->PendantAppel = [&] {
    info = Service->ServiceClient()->GetInfoMaj();
    possible = Service->ServiceClient()->ArretPossiblePourMaj(raison);
  };
  // The 2 shows that the outer call got its own answer and not one of the nested ones.
  EXPECT_EQ(Client->NombreAutresClientsDeMemeExecutable(), 2);
  EXPECT_TRUE(possible);
  EXPECT_EQ(raison, "");
  EXPECT_EQ(info.NomComposant, "serveur");
}

TEST_F(ClientBasNiveauSvcMaj, LaReinitialisationDeLaSessionHttpEstTransmiseSiConnecte) {
  Creer();
  TReinitialisationSessionHttp::Signaler();  // disconnected: nothing, nothing raised
  Client = nullptr;
  Connecter();
  TReinitialisationSessionHttp::Signaler();
  EXPECT_EQ(Service->Service->Appels, QStringList{"ValiderParametresWinhttp"});
  Client = nullptr;
  TReinitialisationSessionHttp::Signaler();  // the client gone: no longer subscribed
  // The service is still running, so a call from a subscription left behind would have appeared
  // here as a second entry.
  EXPECT_EQ(Service->Service->Appels, QStringList{"ValiderParametresWinhttp"});
}

// An operation the program does not serve is answered as unknown, and the
// program goes on serving the service.
TEST_F(ClientBasNiveauSvcMaj, UneOperationInconnueEstRefuseeEtLeClientReste) {
  Connecter();
  TByteDynArray parametres;
  TByteDynArray annexes;
  TByteDynArray reponse;
  // The call is made directly on the service's end of the channel, because the typed proxy offers
  // only the operations the interface declares. 40 is passed as the operation.
  EXPECT_THROW(Service->Abonne->Clients.back()->InvoquerDistant(ClefListeProxiesServeur, IServiceClientSvcMaj::IID,
                                                                reponse, false, int32_t(AutorisationCleFixe), annexes,
                                                                parametres, 40),
               Exception);
  EXPECT_TRUE(Client->EstConnecte());
  // An ordinary call afterwards shows that the refusal did not leave the channel out of step.
  EXPECT_EQ(Service->ServiceClient()->GetInfoMaj().NomProduit, "KAL");
}

// A server end made by another account than root's or the update service's:
// the client says nothing to it, closes it and journals it.
TEST_F(ClientBasNiveauSvcMaj, UnServeurDUnAutreCompteEstRefuseEtJournalise) {
  const QString chemin = Dossier.CheminMachine(QString::fromUtf16(cNomTubeServiceMiseAJour));
  ASSERT_TRUE(CreerDossierProtege(chemin.left(chemin.lastIndexOf(u'/'))));
  // A sequenced-packet socket keeps message boundaries, as the pipe's message mode requires.
  const int ecoute = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const QByteArray octets = chemin.toLocal8Bit();
  std::memcpy(adresse.sun_path, octets.constData(), size_t(octets.size()));
  ASSERT_EQ(::bind(ecoute, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
  // Root is trusted whoever runs the test: root listens as another account.
  uid_t autre = ::geteuid() + 1;
  pid_t enfant = -1;
  if (::geteuid() == 0) {
    autre = 65534;
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    // SO_PEERCRED gives a connecting client the identity the server had when it called listen. The
    // socket is bound by root here, and a child that has changed account does the listening.
    enfant = ::fork();
    if (enfant == 0) {
      ::close(tube[0]);
      // The group is changed first, since the process no longer has the right to do it once it has
      // given up root; listen comes last so that it records the new account.
      const bool pret = ::setgid(autre) == 0 && ::setuid(autre) == 0 && ::listen(ecoute, 4) == 0;
      // The child leaves through _exit, so it runs neither the fixture's destructor nor the test
      // program's exit handlers.
      if (::write(tube[1], pret ? "1" : "0", 1) != 1 || !pret) ::_exit(1);
      const int client = ::accept(ecoute, nullptr, nullptr);
      char octet;
      // Reading until the end of the stream keeps this end open, so that it is the client that
      // closes the connection.
      while (client >= 0 && ::read(client, &octet, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(tube[1]);
    char pret = 0;
    // Blocks until the child is listening; an earlier attempt would fail to connect and never
    // reach the check of the account.
    ASSERT_EQ(::read(tube[0], &pret, 1), 1);
    ::close(tube[0]);
    ASSERT_EQ(pret, '1');
  } else {
    ASSERT_EQ(::listen(ecoute, 4), 0);
    // Without root the test listens under its own account and names another as the service's: run
    // as 1000, it sets 1001, and the peer 1000 is then refused.
    ReglagesTubes().CompteServiceMiseAJour = autre;
  }
  Creer();
  Client->Connecter();
  EXPECT_FALSE(Client->EstConnecte());
  ASSERT_TRUE(test::PomperBoucleJusqua([&] { return !Journaux->Evenements.isEmpty(); }));
  // As root the refused account is the child's; otherwise it is the test's own, not the one put in
  // the settings.
  const uid_t compte = ::geteuid() == 0 ? autre : ::geteuid();
  EXPECT_TRUE(Journaux->Evenements[0].startsWith(
      QStringLiteral("Application | Avertissement | Service de mise à jour refusé : le tube %1 est servi par le compte %2")
          .arg(chemin)
          .arg(compte)))
      << Journaux->Evenements.join('\n').toStdString();
  Client = nullptr;
  // The test matters beyond tidiness: without a child the value is -1, and kill(-1) would signal
  // every process the user may signal.
  if (enfant > 0) {
    ::kill(enfant, SIGKILL);
    ::waitpid(enfant, nullptr, 0);
  }
  ::close(ecoute);
}

}  // namespace
}  // namespace ks
