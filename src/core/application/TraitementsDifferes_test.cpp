#include "core/application/TraitementsDifferes.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QStringList>
#include <chrono>
#include <functional>
#include <latch>
#include <stdexcept>
#include <thread>

#include "core/application/BouclePrincipale.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/testing/ServeurHttpTest.h"

namespace ks {
namespace {

using TB = TBouclePrincipale;
using TS = TServicesApplication;

// Empties Qt's queue and puts the loop back as it was.
class TraitementsDifferes : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 100 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++i) {
    }
    ASSERT_FALSE(ApplicationEnTerminaison());
  }
  void TearDown() override {
    QObject::disconnect(FConnexion);
    TB::Finaliser();
    DefinirApplicationEnTerminaison(false);
    QCoreApplication::sendPostedEvents();
  }
  // Runs AAction each time the main thread is about to wait.
  void SurBlocage(std::function<void()> AAction) {
    FConnexion = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                  std::move(AAction));
  }

  QStringList Journal;

 private:
  QMetaObject::Connection FConnexion;
};

// ---------------------------------------------------------------------------
// Blocking jobs.

class TThreadTest : public TThreadTraitementLongBloquant {
  KS_CLASSE(TThreadTest, TThreadTraitementLongBloquant)
 public:
  explicit TThreadTest(std::function<void()> ATravail) : FTravail(std::move(ATravail)) {}

 protected:
  void Executer() override { FTravail(); }

 private:
  std::function<void()> FTravail;
};

// Records the completion: what the job raised, on which thread; then ends the
// loop.
class TServiceFinTravail : public TServiceTraitementLongBloquantThreadSecondaire {
  KS_CLASSE(TServiceFinTravail, TServiceTraitementLongBloquantThreadSecondaire)
 public:
  TServiceFinTravail() : TServiceTraitementLongBloquantThreadSecondaire(true) {}

  QString Message;
  int Terminaisons = 0;
  std::thread::id ThreadTerminaison;

 protected:
  void TraitementTermine(TThreadTraitementLongBloquant& AThread) override {
    ++Terminaisons;
    ThreadTerminaison = std::this_thread::get_id();
    EXPECT_TRUE(AThread.Termine());
    try {
      if (AThread.FExceptionARedeclencher) std::rethrow_exception(AThread.FExceptionARedeclencher);
    } catch (const Exception& E) {
      Message = E.Message();
    }
    TB::Terminer();
  }
};

TEST_F(TraitementsDifferes, LaFinDUnTravailReveilleLaBoucleQuiLeTermineAvecSonException) {
  std::latch bloque(1);
  SurBlocage([&bloque] {
    if (!bloque.try_wait()) bloque.count_down();
  });
  const Ptr<TServiceFinTravail> service = Nouveau<TServiceFinTravail>();
  // The job ends only once the main thread sleeps: only its own wake can end
  // that sleep.
  service->Lancer(TThreadTraitementLongBloquant::Lancer<TThreadTest>([&bloque] {
    bloque.wait();
    throw Exception("Disque distant inaccessible");
  }));
  EXPECT_TRUE(service->GetServiceActif());

  TB::Executer();

  EXPECT_EQ(service->Terminaisons, 1);
  EXPECT_EQ(service->Message, "Disque distant inaccessible");
  EXPECT_EQ(service->ThreadTerminaison, std::this_thread::get_id());
  EXPECT_EQ(service->Thread(), nullptr) << "the thread is freed";
  EXPECT_FALSE(service->GetServiceActif());
  EXPECT_FALSE(TS::Enlever(service.get())) << "the service took itself out";
}

TEST_F(TraitementsDifferes, UnTravailAnnuleEstAttenduSansTerminaison) {
  const Ptr<TServiceFinTravail> service = Nouveau<TServiceFinTravail>();
  bool fini = false;
  service->Lancer(TThreadTraitementLongBloquant::Lancer<TThreadTest>([&fini] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    fini = true;
  }));
  EXPECT_THROW(service->Lancer(TThreadTraitementLongBloquant::Lancer<TThreadTest>([] {})), Exception)
      << "one job at a time";

  TS::Arreter();  // deactivates every service: the job is waited for

  EXPECT_TRUE(fini);
  EXPECT_EQ(service->Thread(), nullptr);
  EXPECT_TRUE(service->Invoquer());
  EXPECT_EQ(service->Terminaisons, 0);
  TS::Enlever(service.get());
}

// Records what the answer handler receives.
class TServiceHttpTest : public TServiceRequeteHttpThreadSecondaire {
  KS_CLASSE(TServiceHttpTest, TServiceRequeteHttpThreadSecondaire)
 public:
  TServiceHttpTest() : TServiceRequeteHttpThreadSecondaire(true) {}

  QByteArray Reponse;
  QString TypeMime;
  QString Message;
  bool Exception = false;

 protected:
  void TraiterReponse(const QByteArray& AReponse, const QString& ATypeMime, std::exception_ptr AException) override {
    Reponse = AReponse;
    TypeMime = ATypeMime;
    Exception = bool(AException);
    try {
      if (AException) std::rethrow_exception(AException);
    } catch (const ks::Exception& E) {
      Message = E.Message();
    }
    TB::Terminer();
  }
};

TEST_F(TraitementsDifferes, UneRequeteHttpDonneSaReponseEtSonStatutEnErreur) {
  struct TCas {
    QByteArray Reponse;
    bool Exception;
    QString Message;
  };
  const TCas cas[] = {
      {"HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n\r\nabsente", true, "Not Found"},
      {"HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: 5\r\n\r\n<ok/>", false, ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Reponse.constData());
    DefinirApplicationEnTerminaison(false);
    test::TServeurHttpTest serveur(c.Reponse);
    const Ptr<TServiceHttpTest> service = Nouveau<TServiceHttpTest>();
    service->Lancer(TThreadTraitementLongBloquant::Lancer<TThreadRequeteHttp>(serveur.Url("/rapport"), "POST",
                                                                               "Content-Type: text/xml", "<r/>"));
    TB::Executer();

    EXPECT_EQ(service->Exception, c.Exception);
    EXPECT_EQ(service->Message, c.Message);
    EXPECT_EQ(service->Reponse, c.Reponse.mid(c.Reponse.indexOf("\r\n\r\n") + 4));
    EXPECT_EQ(service->TypeMime, c.Exception ? "text/plain" : "text/xml");
    const QByteArray requete = serveur.Requete();
    EXPECT_TRUE(requete.startsWith("POST /rapport HTTP/1.1\r\n")) << requete.constData();
    EXPECT_TRUE(requete.endsWith("\r\n\r\n<r/>"));
  }
}

TEST_F(TraitementsDifferes, UneUrlIllisibleEstUneErreurHttp) {
  const Ptr<TServiceHttpTest> service = Nouveau<TServiceHttpTest>();
  service->Lancer(TThreadTraitementLongBloquant::Lancer<TThreadRequeteHttp>("ftp://hote/fichier", "GET", "", ""));
  TB::Executer();
  EXPECT_TRUE(service->Message.startsWith("Échec de la requête http (0x00000003) : ")) << service->Message.toStdString();
}

// ---------------------------------------------------------------------------
// Deferred work.

// Writes its name in the journal at each idle pass.
class TServiceJournalIdle : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceJournalIdle, TServiceQuarnNonReentrant)
 public:
  explicit TServiceJournalIdle(QStringList* AJournal) : FJournal(AJournal) {}
  bool Invoquer() override {
    *FJournal << "idle";
    return true;
  }

 private:
  QStringList* FJournal;
};

struct TAppelDiffere {
  QStringList* Journal;
  QString Nom;
  std::function<void()> Action;
};
void Appeler(void* APointeur) {
  auto* appel = static_cast<TAppelDiffere*>(APointeur);
  *appel->Journal << appel->Nom;
  if (appel->Action) appel->Action();
}

TEST_F(TraitementsDifferes, LesTraitementsDifferesPassentUnParPassageIdle) {
  const Ptr<TGestionTraitementDiffere> gestion = Nouveau<TGestionTraitementDiffere>();
  const Ptr<TServiceJournalIdle> idle = Nouveau<TServiceJournalIdle>(&Journal);
  TS::Ajouter(idle.get(), TypeDeclenchementServiceQuarn::dsqIdle, TypePrioriteServiceQuarn::psqEnDernier, true);
  TAppelDiffere c1{&Journal, "c1", {}};
  TAppelDiffere c2{&Journal, "c2", [] { TB::Terminer(); }};
  TB::Poster([&] {
    Journal << "message";
    EXPECT_TRUE(gestion->AjouterCallback(&Appeler, &c1));
    EXPECT_TRUE(gestion->AjouterCallback(&Appeler, &c2));
    EXPECT_TRUE(gestion->TraitementEnAttente());
  });

  TB::Executer();
  TS::Enlever(idle.get());

  EXPECT_EQ(Journal, QStringList({"message", "c1", "idle", "c2", "idle"}));
  EXPECT_FALSE(gestion->TraitementEnAttente());
}

// An item that raises from its run, or may not run yet.
class TTraitementTest : public TTraitementDiffere {
  KS_CLASSE(TTraitementTest, TTraitementDiffere)
 public:
  bool Executer() override {
    ++Executions;
    throw Exception("Traitement en échec");
  }
  bool PeutEtreExecute() override { return EstPret; }
  bool EstPret = false;
  int Executions = 0;
};

// An item that only does its work: it may run at once.
class TTraitementSimpleTest : public TTraitementDiffere {
  KS_CLASSE(TTraitementSimpleTest, TTraitementDiffere)
 public:
  explicit TTraitementSimpleTest(QStringList* AJournal) : FJournal(AJournal) {}
  bool Executer() override {
    *FJournal << "simple";
    return true;
  }

 private:
  QStringList* FJournal;
};

TEST_F(TraitementsDifferes, UnTraitementSimpleSExecuteAuPremierPassageIdle) {
  const Ptr<TGestionTraitementDiffere> gestion = Nouveau<TGestionTraitementDiffere>();
  gestion->AjouterTraitement(Nouveau<TTraitementSimpleTest>(&Journal).get());
  EXPECT_TRUE(Journal.isEmpty()) << "queued, not run";
  bool termine = true;
  TBouclePrincipale::InvoquerServicesIdle(termine);
  EXPECT_EQ(Journal, QStringList{"simple"});
  EXPECT_FALSE(gestion->TraitementEnAttente());
}

TEST_F(TraitementsDifferes, UnTraitementNonPretAttendEtUnTraitementQuiLeveNEstPasRepris) {
  const Ptr<TGestionTraitementDiffere> gestion = Nouveau<TGestionTraitementDiffere>();
  const Ptr<TTraitementTest> traitement = Nouveau<TTraitementTest>();
  TAppelDiffere c{&Journal, "c", {}};
  gestion->AjouterTraitement(traitement.get());
  gestion->AjouterCallback(&Appeler, &c);

  EXPECT_FALSE(gestion->Etape());
  EXPECT_EQ(traitement->Executions, 0);
  EXPECT_TRUE(Journal.isEmpty()) << "nothing passes an item that is not ready";

  traitement->EstPret = true;
  EXPECT_THROW(gestion->Etape(), Exception);
  EXPECT_TRUE(gestion->Etape());
  EXPECT_EQ(traitement->Executions, 1);
  EXPECT_EQ(Journal, QStringList({"c"}));
}

class TSenderTest : public TObject {
  KS_CLASSE(TSenderTest, TObject)
 public:
  explicit TSenderTest(bool* ALibere) : FLibere(ALibere) {}
  ~TSenderTest() override { *FLibere = true; }

 private:
  bool* FLibere;
};

// The click and event handlers.
class TFiche : public TObject {
  KS_CLASSE(TFiche, TObject)
 public:
  void SurClic(TObject* ASender) {
    Senders.push_back(ASender);
    if (Lever) throw Exception("Commande impossible");
    if (Boguer) throw std::logic_error("not an Exception");
  }
  std::vector<TObject*> Senders;
  bool Lever = false;
  bool Boguer = false;  // raises what no handler expects: a programming error
};

TEST_F(TraitementsDifferes, UnEvenementDiffereLibereSonSenderMemeQuandIlLeve) {
  TFiche fiche;
  fiche.Lever = true;
  bool libere = false;
  auto* sender = new TSenderTest(&libere);
  const Ptr<ITraitementDiffere> traitement(
      Nouveau<TTraitementDiffereNotifyEvent>(Methode<&TFiche::SurClic>(&fiche), sender, true));

  EXPECT_FALSE(traitement->Executer());
  EXPECT_EQ(fiche.Senders, std::vector<TObject*>{sender});
  EXPECT_TRUE(libere);
}

void AppelerBogue(void*) { throw std::logic_error("not an Exception"); }

TEST_F(TraitementsDifferes, UneErreurDeProgrammationNEstPasUnEchecDuTraitement) {
  // Only an Exception makes a run answer False; anything else goes up, the
  // sender still freed when asked.
  const Ptr<ITraitementDiffere> callback = Nouveau<TTraitementDiffereCallback>(&AppelerBogue, nullptr);
  EXPECT_THROW(callback->Executer(), std::logic_error);

  TFiche fiche;
  fiche.Boguer = true;
  bool libere = false;
  auto* sender = new TSenderTest(&libere);
  const Ptr<ITraitementDiffere> evenement =
      Nouveau<TTraitementDiffereNotifyEvent>(Methode<&TFiche::SurClic>(&fiche), sender, true);
  EXPECT_THROW(evenement->Executer(), std::logic_error);
  EXPECT_TRUE(libere);

  TElementMenu ouvrir("ouvrir");
  ouvrir.OnClick = Methode<&TFiche::SurClic>(&fiche);
  const Ptr<TGestionTraitementDiffere> gestion = Nouveau<TGestionTraitementDiffere>();
  gestion->RecenserElementMenu(&ouvrir);
  EXPECT_THROW(gestion->ExecuterCommandeMenu("ouvrir", nullptr, true), std::logic_error);
  EXPECT_TRUE(gestion->ExecuterCommandeMenu("ouvrir", nullptr, false));
  EXPECT_THROW(gestion->Etape(), std::logic_error) << "deferred, it goes up from the step";
}

TEST_F(TraitementsDifferes, LesCommandesDeMenuParNom) {
  TFiche fiche;
  TElementMenu menu("principal"), fichier("fichier"), ouvrir("ouvrir"), fermer("fermer"), aide("aide"),
      doublon("ouvrir"), apres("apres"), recents("recents"), recent1("recent1"), apropos("apropos"),
      sousApres("sousapres");
  ouvrir.OnClick = fermer.OnClick = Methode<&TFiche::SurClic>(&fiche);
  fermer.Enabled = false;
  recents.Items = {&recent1};
  apres.Items = {&sousApres};
  fichier.Items = {&ouvrir, &recents, &fermer, &doublon, &apres};
  aide.Items = {&apropos};
  menu.Items = {&fichier, &aide};
  const Ptr<TGestionTraitementDiffere> gestion = Nouveau<TGestionTraitementDiffere>();
  // The duplicate ends the walk of its level, silently; the upper level goes on.
  gestion->RecenserMenu(&menu);
  for (TElementMenu* recense : {&fichier, &ouvrir, &recents, &recent1, &fermer, &aide, &apropos})
    EXPECT_THROW(gestion->RecenserElementMenu(recense), EListError) << recense->Name.toStdString();
  for (TElementMenu* laisse : {&apres, &sousApres}) {
    SCOPED_TRACE(laisse->Name.toStdString());
    gestion->RecenserElementMenu(laisse);  // not there yet
  }
  EXPECT_THROW(gestion->RecenserElementMenu(&doublon), EListError);

  TObject autre;
  struct TCas {
    QString Nom;
    TObject* Sender;
    bool Immediat;
    bool Reponse;
  };
  const TCas cas[] = {
      {"inconnu", nullptr, true, false},  {"aide", nullptr, true, false},  // no click event
      {"fermer", nullptr, true, false},   {"fermer", nullptr, false, false},  // disabled
      {"sansnom", nullptr, true, false},
      {"ouvrir", nullptr, true, true},    {"ouvrir", &autre, false, true},
  };
  for (const TCas& c : cas)
    EXPECT_EQ(gestion->ExecuterCommandeMenu(c.Nom, c.Sender, c.Immediat), c.Reponse) << c.Nom.toStdString();

  EXPECT_EQ(fiche.Senders, std::vector<TObject*>{&ouvrir}) << "at once, the item itself as sender";
  EXPECT_TRUE(gestion->TraitementEnAttente()) << "only the deferred one is queued";
  EXPECT_TRUE(gestion->Etape());
  EXPECT_EQ(fiche.Senders, (std::vector<TObject*>{&ouvrir, &autre}));

  fiche.Lever = true;
  EXPECT_FALSE(gestion->ExecuterCommandeMenu("ouvrir", nullptr, true)) << "raised";
}

TEST_F(TraitementsDifferes, LaDestructionDuGestionnaireLibereSansExecuter) {
  TAppelDiffere c{&Journal, "c", {}};
  {
    const Ptr<TGestionTraitementDiffere> gestion = Nouveau<TGestionTraitementDiffere>();
    gestion->AjouterCallback(&Appeler, &c);
  }
  EXPECT_TRUE(TS::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle)) << "its service is gone";
  EXPECT_TRUE(Journal.isEmpty());
}

// ---------------------------------------------------------------------------
// Waits.

TEST_F(TraitementsDifferes, UneAttenteTraiteLesMessagesJusquALInterruption) {
  const Ptr<IAttenteRetourAsynchrone> attente = CreerAttenteRetourAsynchrone();
  TB::Poster([this] { Journal << "message"; });
  attente->TraiterMessages();
  EXPECT_EQ(Journal, QStringList({"message"}));

  // Interrupted from another thread while the main thread sleeps.
  std::latch bloque(1);
  SurBlocage([&bloque] {
    if (!bloque.try_wait()) bloque.count_down();
  });
  std::thread autre([&] {
    bloque.wait();
    attente->Interrompre();
  });
  QString message;
  try {
    for (;;) attente->TraiterMessages();
  } catch (const EAbort& E) {
    message = E.Message();
  }
  autre.join();
  EXPECT_EQ(message, "Le traitement a été interrompu.");

  const Ptr<IAttenteRetourAsynchrone> autreAttente = CreerAttenteRetourAsynchrone();
  DefinirApplicationEnTerminaison(true);
  try {
    autreAttente->TraiterMessages();
    ADD_FAILURE() << "the application is terminating";
  } catch (const EAbort& E) {
    EXPECT_EQ(E.Message(), "Fermeture de l'application en cours");
  }
}

}  // namespace
}  // namespace ks
