#include "core/application/Application.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <stdexcept>

#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"

namespace ks {
namespace {

using TDictionnaire = TSingletonDictionnaireExtensions;

// Writes each phase in the journal, then runs the phase's action, if any.
// Run does not enter the main loop unless told to.
class TApplicationTest : public TApplicationQuarn {
  KS_CLASSE(TApplicationTest, TApplicationQuarn)
 public:
  explicit TApplicationTest(QStringList* AJournal) : TApplicationQuarn(nullptr, nullptr), FJournal(AJournal) {
    NotifFermetureApplication().Ajouter(Methode<&TApplicationTest::SurFermeture>(this));
  }
  void Initialize() override {
    TApplicationQuarn::Initialize();
    *FJournal << "Initialize";
    if (SurInitialize) SurInitialize();
  }
  void Run() override {
    *FJournal << "Run";
    if (SurRun) SurRun();
    if (BouclePrincipale) TApplicationQuarn::Run();
  }
  void Finalize() override {
    *FJournal << "Finalize";
    TApplicationQuarn::Finalize();
    if (SurFinalize) SurFinalize();
  }
  void SurFermeture() { *FJournal << "fermeture"; }

  std::function<void()> SurInitialize, SurRun, SurFinalize;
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
    auto* pile = Creer<TPileGestionMessageSimple>(Creer<TGestionMessages>(&Journal));
    TDictionnaire::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID, pile);
  }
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
  application.SurInitialize = [] { throw EListError("Configuration illisible"); };

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "erreur: Configuration illisible", "Finalize", "fermeture"}));
}

TEST_F(Application, UneExceptionDeRunEstAfficheeEtFinalizePasse) {
  TApplicationTest application(&Journal);
  application.SurRun = [] { throw Exception("Port occupé"); };

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "erreur: Port occupé", "Finalize", "fermeture"}));
}

TEST_F(Application, UneExceptionDeFinalizeNeSortPasEtNAfficheRien) {
  TApplicationTest application(&Journal);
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
  TBouclePrincipale::Poster([this] { Journal << "message"; });
  TBouclePrincipale::Poster([] { TBouclePrincipale::Terminer(); });

  application.Execute();

  EXPECT_EQ(Journal, QStringList({"Initialize", "Run", "message", "Finalize", "fermeture"}));
}

}  // namespace
}  // namespace ks
