/*
 * Runs a journalling application through Execute and compares the journal with the expected order
 * of phases, messages and closing notice. Many tests hang an action on one phase, often one that
 * raises, and the journal then shows which later phases still ran. The message recorder and the
 * application write in the same list, which fixes their relative order. Exceptions derived from
 * Exception are absorbed by Execute; anything else leaves it at once without Finalize, and the
 * test then has to call Finalize itself.
 */
#include "core/application/Application.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <stdexcept>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/MessagesSimples.h"
#include "core/application/ServicesApplication.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"

namespace ks {
namespace {

using TDictionnaire = TSingletonDictionnaireExtensions;

// Writes each phase in the journal, then runs the phase's action, if any.
// Run does not start the application (nor enter the main loop) unless told to.
class TApplicationTest : public TApplicationQuarnVcl {
  KS_CLASSE(TApplicationTest, TApplicationQuarnVcl)
 public:
  explicit TApplicationTest(QStringList* AJournal) : TApplicationQuarnVcl(nullptr, nullptr), FJournal(AJournal) {
    NotifFermetureApplication().Ajouter(Methode<&TApplicationTest::SurFermeture>(this));
  }
  // The base runs first, so an action that raises does so with the level already opened, and
  // Finalize has something to undo.
  void Initialize() override {
    TApplicationQuarnVcl::Initialize();
    *FJournal << "Initialize";
    if (SurInitialize) SurInitialize();
  }
  void Run() override {
    *FJournal << "Run";
    if (SurRun) SurRun();
    if (BouclePrincipale) TApplicationQuarnVcl::Run();
  }
  // The entry is written before the base call, which sends the closing notice, so "Finalize"
  // precedes "fermeture". The action comes last: when it raises, the base has already done its
  // part.
  void Finalize() override {
    *FJournal << "Finalize";
    TApplicationQuarnVcl::Finalize();
    if (SurFinalize) SurFinalize();
  }
  void LancerApplication() override {
    *FJournal << "LancerApplication";
    if (SurLancerApplication) SurLancerApplication();
  }
  void AvantTerminerApplication() override { *FJournal << "AvantTerminerApplication"; }
  void TerminerApplication() override {
    *FJournal << "TerminerApplication";
    TApplicationQuarnVcl::TerminerApplication();
  }
  void SurFermeture() { *FJournal << "fermeture"; }
  using TApplicationQuarnVcl::SurIdle;

  std::function<void()> SurInitialize, SurRun, SurFinalize, SurLancerApplication;
  bool BouclePrincipale = false;

 private:
  QStringList* FJournal;
};

// Records the messages it is asked to show, with their kind.
class TGestionMessages : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE(TGestionMessages, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  explicit TGestionMessages(QStringList* AJournal) : TObjetInterfacable(true), FJournal(AJournal) {}
  // The prefix tells which path showed the message: what Execute catches arrives as "autre: ",
  // what LancerApplication raises within Run as "erreur: ".
  int32_t AfficherMessage(bool, const QString& ATexte, const QString&, TypeMessageSimple AType, TypeBoutonsMessage,
                          QObject*, bool, bool, uint8_t) override {
    *FJournal << (AType == TypeMessageSimple::tmsErreur ? "erreur: " : "autre: ") + ATexte;
    return ResultatModalOK;
  }
  int32_t AfficherMessageTemporise(bool, const QString&, const QString&, TypeMessageSimple, TypeBoutonsMessage,
                                   QObject*, bool, bool, uint8_t, uint32_t) override {
    return ResultatModalAucun;
  }
  bool GetOption() override { return false; }

 private:
  QStringList* FJournal;
};

class Application : public ::testing::Test {
 protected:
  void SetUp() override {
    Ptr<IPileGestionMessageSimple> pile =
        Nouveau<TPileGestionMessageSimple>(Nouveau<TGestionMessages>(&Journal).get());
    TDictionnaire::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID, pile.get());
  }
  // The queue and the terminating flag belong to the process. Left set, the flag would end the
  // next test's loop after a single pass, and a queued message could still refer to this fixture.
  void TearDown() override {
    TDictionnaire::SupprimerExtension(IPileGestionMessageSimple::IID);
    TBouclePrincipale::Finaliser();
    DefinirApplicationEnTerminaison(false);
  }

  static bool Recensee(const TGUID& AGuid) {
    Ptr<IInterface> extension;
    return TDictionnaire::TryGetNonType(AGuid, extension);
  }

  QStringList Journal;
};

TEST_F(Application, ExecuteInitialiseLanceFinaliseEtAnnonceLaFermetureUneFois) {
  TApplicationTest application(&Journal);
  application.SurRun = [] { EXPECT_TRUE(Recensee(IListePersistanceParametresApplicatif::IID)); };

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "Finalize", "fermeture"}));
  EXPECT_EQ(application.CompteurInitialisations(), 0);
  EXPECT_FALSE(Recensee(IListePersistanceParametresApplicatif::IID));
}

TEST_F(Application, UneExceptionDInitializeEstAfficheeSauteRunEtFinalizePasseQuandMeme) {
  TApplicationTest application(&Journal);
  // Raised after the base Initialize, hence the "Initialize" entry. Run is skipped, but Finalize
  // still balances the level that was opened.
  application.SurInitialize = [] { throw EListError("Configuration illisible"); };

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "autre: Configuration illisible", "Finalize", "fermeture"}));
}

TEST_F(Application, UneExceptionDeRunEstAfficheeEtFinalizePasse) {
  TApplicationTest application(&Journal);
  application.SurRun = [] { throw Exception("Port occupé"); };

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "autre: Port occupé", "Finalize", "fermeture"}));
}

TEST_F(Application, UneExceptionDeFinalizeNeSortPasEtNAfficheRien) {
  TApplicationTest application(&Journal);
  // By then the base Finalize has run and "fermeture" has been sent; Execute drops the exception
  // without showing it.
  application.SurFinalize = [] { throw Exception("Fichier verrouillé"); };

  EXPECT_NO_THROW(application.Execute());

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "Finalize", "fermeture"}));
}

TEST_F(Application, UnObjetLeveQuiNEstPasUneExceptionSortAussitot) {
  TApplicationTest application(&Journal);
  application.SurInitialize = [] { throw std::runtime_error("bogue"); };

  EXPECT_THROW(application.Execute(), std::runtime_error);

  EXPECT_EQ(Journal, QStringList({"Initialize"}));
  application.Finalize();  // puts the dictionary back
}

TEST_F(Application, SeuleLaFinalisationLaPlusExterieureAnnonceLaFermeture) {
  TApplicationTest application(&Journal);
  application.Initialize();
  // A level's stores list is published only once at a time.
  TDictionnaire::SupprimerExtension(IListePersistanceParametresApplicatif::IID);
  // The level count is now 2. The first Finalize brings it to 1 and stays quiet, the second
  // reaches 0 and sends the closing notice.
  application.Initialize();
  Journal.clear();

  application.Finalize();
  EXPECT_EQ(Journal, QStringList({"Finalize"}));
  EXPECT_FALSE(Recensee(IListePersistanceParametresApplicatif::IID)) << "removed at every level";

  application.Finalize();
  EXPECT_EQ(Journal, QStringList({"Finalize", "Finalize", "fermeture"}));
}

TEST_F(Application, SansInformationRienNEstRecense) {
  const int avant = TDictionnaire::GetDictionnaireExtensions()->Nombre();
  TApplicationTest application(&Journal);
  EXPECT_EQ(TDictionnaire::GetDictionnaireExtensions()->Nombre(), avant);
  EXPECT_EQ(application.Nom(), QStringLiteral("ks_core_tests"));
}

TEST_F(Application, RunFaitTournerLaBouclePrincipaleJusquALaTerminaison) {
  TApplicationTest application(&Journal);
  application.BouclePrincipale = true;
  // Both messages wait in the queue until Run enters the loop, after LancerApplication. The first
  // pass writes "message", the second calls Terminer, and the loop ends once that pass is over.
  TBouclePrincipale::Poster([this] { Journal << "message"; });
  TBouclePrincipale::Poster([] { TBouclePrincipale::Terminer(); });

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "LancerApplication", "message", "AvantTerminerApplication",
                                   "TerminerApplication", "Finalize", "fermeture"}));
}

TEST_F(Application, UneExceptionDeLancerApplicationTermineLApplication) {
  struct TCas {
    std::function<void()> Lever;
    QStringList Affiche;
  };
  // EAbort is silent in spite of its text, an ordinary exception shows its text as an error, and
  // one with an empty text shows nothing. All three end the application.
  const TCas cas[] = {
      {[] { throw EAbort("Annulé"); }, {}},
      {[] { throw Exception("Base introuvable"); }, {"erreur: Base introuvable"}},
      {[] { throw Exception(); }, {}},
  };
  for (const TCas& c : cas) {
    Journal.clear();
    DefinirApplicationEnTerminaison(false);
    TApplicationTest application(&Journal);
    application.BouclePrincipale = true;
    application.SurLancerApplication = c.Lever;
    // Posted to prove that the loop is never entered: "message" is absent from each expected
    // journal, as is AvantTerminerApplication.
    TBouclePrincipale::Poster([this] { Journal << "message"; });

    application.Execute();

    EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "LancerApplication"}) + c.Affiche +
                           QStringList({"TerminerApplication", "Finalize", "fermeture"}));
    EXPECT_TRUE(ApplicationEnTerminaison()) << "the application is asked to terminate";
    TBouclePrincipale::Finaliser();
  }
}

TEST_F(Application, TerminerApplicationPasseUneFoisQuandUnObjetSortDeLaBoucle) {
  TApplicationTest application(&Journal);
  application.BouclePrincipale = true;
  // An int passes through the loop's handler, which catches only Exception. TerminerApplication
  // still runs once, AvantTerminerApplication and Finalize do not.
  TBouclePrincipale::Poster([] { throw 42; });

  EXPECT_THROW(application.Execute(), int);

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "LancerApplication", "TerminerApplication"}));
  EXPECT_FALSE(application.EnExecution());
  application.Finalize();
}

// Counts its calls and answers what it is told.
class TServiceIdle : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceIdle, TServiceQuarnNonReentrant)
 public:
  // True means that no work is left, so with the default answer this service never lowers the done
  // flag.
  bool Invoquer() override {
    ++Appels;
    return Reponse;
  }
  int Appels = 0;
  bool Reponse = true;
};

TEST_F(Application, LeGestionnaireIdleGardeLeDrapeauBaisseParLAncien) {
  Ptr<TServiceIdle> service = Nouveau<TServiceIdle>();
  TServicesApplication::Ajouter(service.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                TypePrioriteServiceQuarn::psqIndifferent, true);
  int anciens = 0;
  // Installed before the application is built, so that the application's own handler finds it
  // there and calls it as the older one.
  TBouclePrincipale::DefinirGestionnaireIdle([&anciens](bool& ATermine) {
    ++anciens;
    ATermine = false;
  });
  TApplicationTest application(&Journal);
  application.Initialize();

  bool termine = true;
  application.SurIdle(termine);
  // The older handler sets False and the service answers True; the two are combined with a logical
  // and, so False remains.
  EXPECT_FALSE(termine) << "every idle service was done, but the older handler was not";
  EXPECT_EQ(anciens, 1);
  EXPECT_EQ(service->Appels, 1);

  termine = true;
  application.SetOnIdleActif(false);
  application.SurIdle(termine);
  EXPECT_TRUE(termine);
  // The total stays at 2, one call each from the first round, and termine keeps the True it was
  // given.
  EXPECT_EQ(anciens + service->Appels, 2) << "an inactive handler calls nothing";

  application.Finalize();
  // Installing an empty handler answers the current one; that answer is empty because Finalize
  // removed the application's handler.
  EXPECT_FALSE(TBouclePrincipale::DefinirGestionnaireIdle({})) << "taken out, the older one is not put back";
  TServicesApplication::Enlever(service.get());
}

TEST_F(Application, LInstanceGardeLaPremiereApplication) {
  // The inner try checks the text and raises again, so that EXPECT_THROW still sees the exception.
  EXPECT_THROW(
      {
        try {
          TInstanceApplicationQuarn::GetApplicationQuarn();
        } catch (const Exception& E) {
          EXPECT_EQ(E.Message(), QStringLiteral("Quarn Solvane : Application non initialisée"));
          throw;
        }
      },
      Exception);
  // On the heap, since Finaliser deletes the instance it holds. seconde can live on the stack
  // because it is refused and so never owned.
  auto* premiere = new TApplicationTest(&Journal);
  TApplicationTest seconde(&Journal);
  EXPECT_TRUE(TInstanceApplicationQuarn::SetApplicationQuarn(premiere));
  EXPECT_FALSE(TInstanceApplicationQuarn::SetApplicationQuarn(&seconde));
  EXPECT_EQ(TInstanceApplicationQuarn::GetApplicationQuarn(), premiere);
  EXPECT_EQ(TInstanceApplicationQuarn::GetApplicationQuarnVcl(), premiere);
  TInstanceApplicationQuarn::Finaliser();  // frees the first
  EXPECT_THROW(TInstanceApplicationQuarn::GetApplicationQuarn(), Exception);
}

TEST_F(Application, LeRepertoireTemporaireEstCreeSousTmpdir) {
  QTemporaryDir temporaire;
  ASSERT_TRUE(temporaire.isValid());
  const QByteArray ancien = qgetenv("TMPDIR");
  // qgetenv gives an empty value for both an unset and an empty variable; this flag tells the two
  // apart for the restoration.
  const bool avait = qEnvironmentVariableIsSet("TMPDIR");
  qputenv("TMPDIR", temporaire.path().toUtf8());
  TApplicationTest application(&Journal);
  const QString dossier = application.RepertoireUserTemp();
  // TMPDIR now names what becomes an ordinary file, under which no folder can be made. The
  // variable is read at each call, so the same application sees the change.
  qputenv("TMPDIR", temporaire.filePath("fichier").toUtf8());
  QFile fichier(temporaire.filePath("fichier"));
  ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  const QString sousUnFichier = application.RepertoireUserTemp();
  if (avait)
    qputenv("TMPDIR", ancien);
  else
    qunsetenv("TMPDIR");

  EXPECT_EQ(dossier, temporaire.path() + "/QuarnSolvane/ks_core_tests-0-TApplicationTest/");
  EXPECT_TRUE(QFileInfo(dossier).isDir());
  EXPECT_EQ(sousUnFichier, QString()) << "a folder that cannot be made";
}

}  // namespace
}  // namespace ks
