/*
 * Checks the backup task on simulated time: counted blocks, gathered errors, exceptions, retries
 * and runs let through a block. The fixture installs a test clock and a timer factory built on it,
 * so Avancer makes time pass without real waiting. Test elements write to the shared Journal,
 * whose order and length show which saves took place. The task subclass records error texts,
 * exceptions and state changes, and the tests compare these records with what they expect.
 */
#include "model/serveur/Sauvegarde.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/application/Minuteries.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

class THorlogeSauvegardeEssai : public test::THorlogeTest {
 public:
  // The date moves with the tick counter, so schedules based on dates and timers based on ticks
  // stay in step.
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

// An element that answers the error it is given, or raises.
class TElementEssai : public TObjetInterfacable, public virtual ISauvegardable {
  KS_CLASSE(TElementEssai, TObjetInterfacable)
  KS_INTERFACES(ISauvegardable)
 public:
  // An empty AErreur stands for a successful save; ALever wins over AErreur because Sauvegarder
  // raises before it looks at the error. The journal is only pointed to and must outlive the
  // element.
  TElementEssai(std::vector<QString>* AJournal, QString ANom, QString AErreur = {}, bool ALever = false)
      : TObjetInterfacable(true), FJournal(AJournal), FNom(std::move(ANom)), FErreur(std::move(AErreur)),
        FLever(ALever) {}
  void SignalerEchec(const QString& AMessage) override { FJournal->push_back(FNom + " échec : " + AMessage); }
  void Sauvegarder(Ptr<IResultat>& AErreur) override {
    // Written before the raise, so a failed attempt leaves its trace too.
    FJournal->push_back(FNom);
    if (FLever) throw Exception(FNom + QStringLiteral(" a levé"));
    if (!FErreur.isEmpty()) AErreur = Nouveau<TErreur>(FErreur);
  }

 private:
  std::vector<QString>* FJournal;
  QString FNom;
  QString FErreur;
  bool FLever;
};

class TTacheSauvegardeEssai : public TTacheSauvegarde {
  KS_CLASSE(TTacheSauvegardeEssai, TTacheSauvegarde)
 public:
  using TTacheSauvegarde::TTacheSauvegarde;
  // Keeps the message in place of the inherited handling, so a test can see that the exception
  // arrived here.
  void TraiterErreur(const Exception& E) override { Exceptions.push_back(E.Message()); }
  std::vector<QString> Erreurs;
  std::vector<QString> Exceptions;
  std::vector<bool> Changements;
  // Records the state as read during the event, which shows that the counter is already updated
  // when the event fires.
  void SurChangement(ITachePlanifieeSauvegarde*) { Changements.push_back(EstBloquee()); }

 protected:
  // Stores the formatted text, so one comparison covers both the gathering of errors and the
  // layout of MessageErreur.
  void TraiterErreurSauvegarde(IResultat* AErreur) override { Erreurs.push_back(MessageErreur(AErreur)); }
};

class TachesSauvegarde : public ::testing::Test {
 protected:
  TachesSauvegarde() { DefinirHorloge(&Horloge); }
  ~TachesSauvegarde() override {
    // The clock is a member and dies after this body, so the global pointer to it has to be
    // cleared here.
    DefinirHorloge(nullptr);
    TSingletonTachesPlanifiees::Finaliser();
  }
  // Connects the change handler before handing the task over, so the first block of a test is
  // already recorded.
  Detenu<TTacheSauvegardeEssai> Tache(bool AParService) {
    Detenu<TTacheSauvegardeEssai> tache = NouveauDetenu<TTacheSauvegardeEssai>(AParService);
    tache->GetEvenementChangement().Ajouter(Methode<&TTacheSauvegardeEssai::SurChangement>(tache.get()));
    return tache;
  }

  // Declared before Minuteries, which is built on it and must be destroyed first.
  THorlogeSauvegardeEssai Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  std::vector<QString> Journal;
};

TEST_F(TachesSauvegarde, BlocagesComptesEtEvenementAuChangementDEtat) {
  auto tache = Tache(false);
  tache->Bloquer(true);
  tache->Bloquer(true);
  tache->Bloquer(false);
  EXPECT_TRUE(tache->EstBloquee());
  // The counter went 1, 2, 1, and only the first step crossed between unblocked and blocked.
  EXPECT_EQ(tache->Changements, std::vector<bool>{true});
  tache->Bloquer(false);
  EXPECT_EQ(tache->Changements, (std::vector<bool>{true, false}));
  tache->Bloquer(false);  // below 0: nothing
  EXPECT_EQ(tache->Changements.size(), 2u);
  // One call blocks again because the extra release left the counter at 0 and not at -1.
  tache->Bloquer(true);
  EXPECT_EQ(tache->Changements, (std::vector<bool>{true, false, true}));
}

TEST_F(TachesSauvegarde, ErreursDesElementsReuniesSousUnResultat) {
  auto tache = Tache(false);
  EXPECT_FALSE(tache->AElementsASauvegarder());
  const Ptr<TElementEssai> a = Nouveau<TElementEssai>(&Journal, "A", "Disque plein");
  const Ptr<TElementEssai> b = Nouveau<TElementEssai>(&Journal, "B");
  const Ptr<TElementEssai> c = Nouveau<TElementEssai>(&Journal, "C", "Fichier verrouillé");
  EXPECT_TRUE(tache->AjouterElement(a.get()));
  EXPECT_FALSE(tache->AjouterElement(a.get()));
  EXPECT_TRUE(tache->AjouterElement(b.get()));
  EXPECT_TRUE(tache->AjouterElement(c.get()));
  EXPECT_TRUE(tache->AElementsASauvegarder());
  tache->Executer();
  // B and C still save after A answers an error: an error result, unlike an exception, does not
  // end the run.
  EXPECT_EQ(Journal, (std::vector<QString>{"A", "B", "C"}));
  EXPECT_EQ(tache->NumeroSauvegarde(), 1);
  ASSERT_EQ(tache->Erreurs.size(), 1u);
  // B succeeded and adds no line; the two messages keep the order in which A and C were
  // registered.
  EXPECT_EQ(tache->Erreurs[0], QStringLiteral("Erreur de Sauvegarde\r\n\r\nDétail :\r\n\r\nDisque plein\r\nFichier verrouillé"));

  EXPECT_TRUE(tache->RetirerElement(a.get()));
  EXPECT_FALSE(tache->RetirerElement(a.get()));
  tache->Executer();
  EXPECT_EQ(tache->NumeroSauvegarde(), 2);
  // A is gone but C still fails, so the second run adds a second text.
  EXPECT_EQ(tache->Erreurs.size(), 2u);
  // Without chained results the "Détail" part is left out.
  EXPECT_EQ(TTacheSauvegarde::MessageErreur(Nouveau<TErreur>("Seul").get()), QStringLiteral("Seul"));
}

TEST_F(TachesSauvegarde, UneExceptionDUnElementArreteLaSauvegarde) {
  auto tache = Tache(false);
  tache->AjouterElement(Nouveau<TElementEssai>(&Journal, "A", QString(), true).get());
  tache->AjouterElement(Nouveau<TElementEssai>(&Journal, "B").get());
  EXPECT_THROW(tache->Executer(), Exception);
  // B is missing because the run ended at A, which was told of its own exception before that
  // exception reached the caller.
  EXPECT_EQ(Journal, (std::vector<QString>{"A", "A échec : A a levé"}));

  // Through the schedule: TraiterErreur receives it.
  Journal.clear();
  tache->SetPeriode(TypeDuree(1));
  // A start date in the past makes the run due when Declencher is called.
  tache->SetDateDebut(Now() - 0.5);
  tache->SetActif(true);
  tache->Declencher();
  EXPECT_EQ(tache->Exceptions, std::vector<QString>{"A a levé"});
}

TEST_F(TachesSauvegarde, UneTacheBloqueeReessaieToutesLesDixSecondes) {
  auto tache = Tache(false);
  tache->AjouterElement(Nouveau<TElementEssai>(&Journal, "A").get());
  tache->SetPeriode(TypeDuree(1));
  // Dates count in days, so 1000 / 86400000 is one second ahead; the 2000 ms below go past it
  // while the task is blocked.
  tache->SetDateDebut(Now() + 1000 / 86400000.0);
  tache->SetActif(true);
  tache->Bloquer(true);
  Minuteries.Avancer(2000);
  EXPECT_TRUE(Journal.empty());
  ASSERT_TRUE(tache->MinuterieReessai()->Enabled());
  EXPECT_EQ(tache->MinuterieReessai()->Interval(), 10000u);
  // Long enough for two more intervals of 10,000 ms, so retries come round while the block holds
  // and save nothing.
  Minuteries.Avancer(25000);
  EXPECT_TRUE(Journal.empty());
  tache->Bloquer(false);
  Minuteries.Avancer(10000);
  EXPECT_EQ(Journal, std::vector<QString>{"A"}) << "the first retry that can run";
  EXPECT_FALSE(tache->MinuterieReessai()->Enabled());
  // Three more intervals without a second save show that the successful retry ended the waiting.
  Minuteries.Avancer(30000);
  EXPECT_EQ(Journal.size(), 1u);

  // Deactivation stops the retries.
  tache->Bloquer(true);
  tache->Executer();
  EXPECT_TRUE(tache->MinuterieReessai()->Enabled());
  tache->SetActif(false);
  EXPECT_FALSE(tache->MinuterieReessai()->Enabled());
  // With the block gone, a retry left running would save during the next 60,000 ms; the journal
  // staying at one entry shows that none was.
  tache->Bloquer(false);
  Minuteries.Avancer(60000);
  EXPECT_EQ(Journal.size(), 1u);
}

TEST_F(TachesSauvegarde, ExecuterEnAttenteLaisseUnBlocagePasser) {
  // Timer kind: runs only when a retry is waiting; the block is taken back.
  auto tache = Tache(false);
  tache->AjouterElement(Nouveau<TElementEssai>(&Journal, "A").get());
  tache->Bloquer(true);
  // Blocked, but no run has been refused yet, so the retry timer is off and nothing is let
  // through.
  tache->ExecuterEnAttente();
  EXPECT_TRUE(Journal.empty()) << "no run waiting";
  tache->Executer();  // blocked: the retry waits
  tache->ExecuterEnAttente();
  EXPECT_EQ(Journal, std::vector<QString>{"A"});
  EXPECT_TRUE(tache->EstBloquee());
  // Raises the counter to 2. ExecuterEnAttente lowers it to 1 for its run, so PeutSauvegarder
  // still refuses.
  tache->Bloquer(true);
  // The previous run switched the timer off; this refused run enables it again, so that the second
  // block alone explains the missing save.
  tache->Executer();
  tache->ExecuterEnAttente();
  EXPECT_EQ(Journal.size(), 1u) << "another holder's block still stops it";

  // Polled kind: Declencher.
  auto interrogee = Tache(true);
  interrogee->AjouterElement(Nouveau<TElementEssai>(&Journal, "P").get());
  interrogee->SetPeriode(TypeDuree(1));
  interrogee->SetDateDebut(Now() - 0.5);
  interrogee->SetActif(true);
  interrogee->Bloquer(true);
  interrogee->Declencher();
  EXPECT_EQ(Journal.size(), 1u);
  EXPECT_FALSE(interrogee->MinuterieReessai()) << "a polled task is not retried";
  interrogee->SetDateDebut(Now() - 0.5);
  // The polled task has no timer to consult: ExecuterEnAttente lifts the block and leaves it to
  // Declencher to run what is due.
  interrogee->ExecuterEnAttente();
  EXPECT_EQ(Journal.back(), QStringLiteral("P"));
  EXPECT_TRUE(interrogee->EstBloquee());
}

}  // namespace
}  // namespace ks
