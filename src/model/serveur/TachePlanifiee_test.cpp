/*
 * Checks the scheduling of tasks against a fake clock: how long the timer is armed, when a run
 * falls due, and which grid point comes next. Each fixture test sets up a task that records the
 * instants of its runs, advances the fabric's time by hand, then compares those instants and the
 * timer's interval with the expected schedule. Time moves only through the test, so the
 * millisecond margins are exact to reason about. Tasks are set up in the order period, start date,
 * activation, because only the activation arms the timer.
 */
#include "model/serveur/TachePlanifiee.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/application/Minuteries.h"
#include "core/objects/Exception.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

constexpr double MsJourTacheEssai = 86400000.0;
constexpr TDateTime UneHeureTacheEssai = 1.0 / 24;

// A test clock whose date moves with its ticks, so the timers of the test
// fabric and Now() agree.
class THorlogeTacheEssai : public test::THorlogeTest {
 public:
  // The fixed base date plus the elapsed ticks, so a test may set FMaintenant and still see time
  // advance from there.
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

class TTacheEssai : public TCustomTachePlanifiee {
  KS_CLASSE(TTacheEssai, TCustomTachePlanifiee)
 public:
  using TCustomTachePlanifiee::TCustomTachePlanifiee;
  // The instant is recorded before the possible throw, so a failed run still counts as a run in
  // Instants.
  void Executer() override {
    Instants.push_back(Now());
    if (Lever) throw Exception(QStringLiteral("échec de la tâche"));
  }
  void TraiterErreur(const Exception& E) override { Erreurs.push_back(E.Message()); }

  std::vector<TDateTime> Instants;
  std::vector<QString> Erreurs;
  bool Lever = false;
};

// The order of the members matters: Minuteries is built from Horloge, so Horloge must be declared
// first and is destroyed last.
class TachesPlanifiees : public ::testing::Test {
 protected:
  TachesPlanifiees() { DefinirHorloge(&Horloge); }
  // The body runs before the members are destroyed, so the global clock stops pointing at Horloge
  // while it still exists. Finalising the singleton keeps one test's service from being found by
  // the next.
  ~TachesPlanifiees() override {
    DefinirHorloge(nullptr);
    TSingletonTachesPlanifiees::Finaliser();
  }
  // Ms from now to ADate, as the timer counts them.
  static int64_t Ms(TDateTime ADate) { return int64_t(std::llround((ADate - Now()) * MsJourTacheEssai)); }

  THorlogeTacheEssai Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
};

TEST(IntervalleTache, DelaiPlusCinqPourCentParPasDeCentMsPlafonne) {
  struct Cas {
    int64_t Delai;
    uint32_t Intervalle;
  };
  // The margin uses integer division before the multiplication: 150 gives (150 / 100) * 5 = 5,
  // hence 155, and 199 also gains only 5, while 99 gains nothing.
  const Cas cas[] = {
      {1000, 1050},  {150, 155},  {99, 99},      {199, 204},  {0, 0},
      {57600000, 57660000},      // 16 hours: 5 % exceeds the cap of one minute
      {-5, 0},                   // a delay already passed fires at once
      {int64_t(INT_MAX) * 4, uint32_t(INT_MAX)},  // beyond a timer: cut, then re-armed at the event
  };
  for (const Cas& c : cas) EXPECT_EQ(IntervalleMinuterieTache(c.Delai), c.Intervalle) << c.Delai;
}

TEST_F(TachesPlanifiees, ArmementSelonLaGrilleDeDepart) {
  // 15 March 2024, 10:00.
  Horloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(10, 0));
  struct Cas {
    const char* Nom;
    double DebutDepuisMaintenantMs;  // NaN: start date 0
    double PeriodeJours;
    bool Active;
    uint32_t Intervalle;  // 0: the timer stays off
  };
  // NaN marks the case that never calls SetDateDebut; it has to be detected with isnan, since NaN
  // compares unequal even to itself.
  const double sansDebut = std::nan("");
  // First case: started 32 hours ago with a period of 24, so floor(32 / 24 + 1) = 2 periods lead
  // to 48 hours after the start, 16 hours from now, plus the capped minute. Without a period the
  // start date 5 seconds away is ignored and the fixed second applies, giving 1050.
  const Cas cas[] = {
      {"quotidienne commencée hier à 2 h", -32.0 * 3600000, 1, true, 16 * 3600000 + 60000},
      {"dans une seconde", 1000, 1, true, 1050},
      {"dans 150 ms", 150, 1, true, 155},
      {"dans 99 ms", 99, 1, true, 99},
      {"sans période", 5000, 0, true, 1050},
      {"date de départ 0", sansDebut, 1, true, 0},
      {"inactive", 1000, 1, false, 0},
      {"dans 30 jours", 30.0 * MsJourTacheEssai, 30, true, uint32_t(INT_MAX)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
    tache->SetPeriode(TypeDuree(c.PeriodeJours));
    if (!std::isnan(c.DebutDepuisMaintenantMs)) tache->SetDateDebut(Now() + c.DebutDepuisMaintenantMs / MsJourTacheEssai);
    tache->SetActif(c.Active);
    EXPECT_EQ(tache->Minuterie()->Enabled(), c.Intervalle != 0);
    if (c.Intervalle != 0) {
      EXPECT_EQ(tache->Minuterie()->Interval(), c.Intervalle);
    }
  }
}

TEST_F(TachesPlanifiees, UneExecutionEnRetardDeDixPeriodesNeSeFaitQuUneFois) {
  Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
  // Half a period off the grid, so the expected point is unambiguous: floor(10.5 + 1) = 11 periods
  // after the start. That lies half an hour ahead, which is why the second Declencher below finds
  // nothing due.
  const TDateTime debut = Now() - 10.5 * UneHeureTacheEssai;
  tache->SetPeriode(TypeDuree(UneHeureTacheEssai));
  tache->SetDateDebut(debut);
  tache->SetActif(true);
  tache->Declencher();
  tache->Declencher();
  ASSERT_EQ(tache->Instants.size(), 1u);
  // The first grid point after the instant the run started.
  EXPECT_NEAR(tache->ProchaineExecution(), debut + 11 * UneHeureTacheEssai, 1e-9);
}

TEST_F(TachesPlanifiees, UneTacheTropTotNeSExecutePasEtEstReArmeePourSonEcheance) {
  // Due 99 ms from now: the timer fires at the grid point itself, inside the
  // threshold of the due check. Re-armed for the due instant, the task runs
  // about 87 ms later, not one period later.
  Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
  // 99 ms is the longest delay without a margin, so the timer fires exactly on the due date. The
  // check needs more than 86.4 ms, so the timer is armed again for round(86.4) + 1 = 87 ms.
  const TDateTime echeance = Now() + 99 / MsJourTacheEssai;
  tache->SetPeriode(TypeDuree(1));
  tache->SetDateDebut(echeance);
  tache->SetActif(true);
  Minuteries.Avancer(99);
  EXPECT_TRUE(tache->Instants.empty());
  EXPECT_TRUE(tache->Minuterie()->Enabled());
  EXPECT_LE(tache->Minuterie()->Interval(), 90u);
  Minuteries.Avancer(100);
  ASSERT_EQ(tache->Instants.size(), 1u);
  EXPECT_NEAR(tache->ProchaineExecution(), echeance + 1, 1e-9) << "the next run is one period on, not two";
  // Then armed for the following day.
  EXPECT_NEAR(double(tache->Minuterie()->Interval()), MsJourTacheEssai + 60000 - 90, 100);

  // A timer firing early (a coarse timer may be up to 5 % early): the task
  // is not due and is re-armed for its due instant.
  Detenu<TTacheEssai> autre = NouveauDetenu<TTacheEssai>(false);
  autre->SetPeriode(TypeDuree(1));
  autre->SetDateDebut(Now() + 10000 / MsJourTacheEssai);
  // Armed for 10,000 + 500 ms, so the timer has not fired by itself after the 9,700 ms below, and
  // the event can be raised by hand.
  autre->SetActif(true);
  Minuteries.Avancer(9700);
  autre->Minuterie()->OnTimer();  // 300 ms early
  EXPECT_TRUE(autre->Instants.empty());
  EXPECT_NEAR(double(autre->Minuterie()->Interval()), 300 + 87, 2);
  Minuteries.Avancer(400);
  EXPECT_EQ(autre->Instants.size(), 1u);
}

TEST_F(TachesPlanifiees, ExecutionsSuccessivesSurLaGrille) {
  Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
  const TDateTime debut = Now() + 1000 / MsJourTacheEssai;
  tache->SetPeriode(TypeDuree(10.0 / 86400));  // every 10 s
  tache->SetDateDebut(debut);
  tache->SetActif(true);
  Minuteries.Avancer(35000);
  // The first timer fires at 1,050 ms, only 50 ms late, and is armed again for 37 ms: the run
  // comes at 1,087. The next wait is 9,913 ms plus a margin of 495, so the second run comes at
  // 11,495. The lateness does not accumulate, because each wait is computed from the grid and not
  // from the previous run.
  ASSERT_EQ(tache->Instants.size(), 4u);  // 1 s, 11 s, 21 s, 31 s (each within its margin)
  for (std::size_t i = 0; i < tache->Instants.size(); ++i) {
    const double retardMs = (tache->Instants[i] - (debut + double(i) * 10 / 86400)) * MsJourTacheEssai;
    EXPECT_GT(retardMs, 86) << i;
    EXPECT_LT(retardMs, 600) << i;
  }
  tache->SetActif(false);
  EXPECT_FALSE(tache->Minuterie()->Enabled());
  Minuteries.Avancer(60000);
  EXPECT_EQ(tache->Instants.size(), 4u);
}

TEST_F(TachesPlanifiees, ExecutionImmediateDUneTacheInactive) {
  // Both starts must give the same result: with a start date of 0 the first activation cannot arm
  // the timer, and only the final arming does.
  for (const bool avecDebut : {true, false}) {
    SCOPED_TRACE(avecDebut ? "date de départ passée" : "date de départ 0");
    Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
    tache->SetPeriode(TypeDuree(1));
    if (avecDebut) tache->SetDateDebut(Now() - 3);
    tache->SetExecutionImmediate(true);
    EXPECT_TRUE(tache->GetActif());
    EXPECT_TRUE(tache->GetExecutionUnique());
    EXPECT_EQ(tache->Minuterie()->Interval(), 1050u);
    Minuteries.Avancer(1049);
    EXPECT_TRUE(tache->Instants.empty());
    Minuteries.Avancer(1);
    EXPECT_EQ(tache->Instants.size(), 1u);
    EXPECT_FALSE(tache->GetActif());
    // Starts at 1 so that the comparison fails if GetPeriode leaves its argument untouched.
    TypeDuree periode(1);
    tache->GetPeriode(periode);
    EXPECT_TRUE(periode == TypeDuree());
    EXPECT_FALSE(tache->Minuterie()->Enabled());
    Minuteries.Avancer(10000);
    EXPECT_EQ(tache->Instants.size(), 1u);
  }
}

TEST_F(TachesPlanifiees, SeuilDEcheanceEtErreurDeLAction) {
  Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
  tache->SetPeriode(TypeDuree(1));
  tache->SetDateDebut(Now() - 50 / MsJourTacheEssai);
  tache->SetActif(true);
  tache->Declencher();
  EXPECT_TRUE(tache->Instants.empty()) << "50 ms past the due date is within the threshold";

  // An exception of the family goes to TraiterErreur; the schedule goes on.
  const TDateTime debut = Now() - 1.5;
  // Setting the start date also moves the next run back to it, 1.5 days ago, so the task is due
  // again. The next run is computed after the exception is handled: floor(1.5 + 1) = 2 periods
  // after the start.
  tache->SetDateDebut(debut);
  tache->Lever = true;
  tache->Declencher();
  ASSERT_EQ(tache->Erreurs.size(), 1u);
  EXPECT_EQ(tache->Erreurs[0], QStringLiteral("échec de la tâche"));
  EXPECT_TRUE(tache->GetActif());
  EXPECT_NEAR(tache->ProchaineExecution(), debut + 2, 1e-9);
}

TEST_F(TachesPlanifiees, UnePeriodeTropLongueEstReArmeeALEvenement) {
  Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(false);
  tache->SetPeriode(TypeDuree(30));
  tache->SetDateDebut(Now() + 30);
  tache->SetActif(true);
  EXPECT_EQ(tache->Minuterie()->Interval(), uint32_t(INT_MAX));
  Minuteries.Avancer(uint32_t(INT_MAX));
  EXPECT_TRUE(tache->Instants.empty());
  EXPECT_TRUE(tache->Minuterie()->Enabled());
  // 30 days are 2,592,000,000 ms, which fits in uint32_t but not in the timer. After the first
  // INT_MAX ms, 444,516,353 remain; the extra second covers the due threshold.
  Minuteries.Avancer(uint32_t(30 * MsJourTacheEssai) - uint32_t(INT_MAX) + 1000);
  EXPECT_EQ(tache->Instants.size(), 1u);
}

TEST_F(TachesPlanifiees, LeServiceInterrogeSesTachesAChaquePassage) {
  Detenu<TTacheEssai> tache = NouveauDetenu<TTacheEssai>(true);
  EXPECT_FALSE(tache->Minuterie());
  // No creation is requested: building the polled task has already made the service and added the
  // task to it.
  const Ptr<IServiceObjets> service =
      Supports<IServiceObjets>(TSingletonTachesPlanifiees::Class().GetService(false));
  ASSERT_TRUE(service);
  EXPECT_TRUE(service->GetServiceActif());
  EXPECT_EQ(service->Chercher(tache.get()), 0);

  // A plain TObject does not implement ITachePlanifiee, so the service turns it down before its
  // list is touched.
  TObject pasUneTache;
  EXPECT_FALSE(service->Ajouter(&pasUneTache));
  EXPECT_FALSE(service->Ajouter(tache.get())) << "already there";

  tache->SetPeriode(TypeDuree(1));
  tache->SetDateDebut(Now() - 0.5);
  tache->SetActif(true);
  // The first pass runs the task, half a day late, and moves its next run to half a day ahead; the
  // second pass therefore leaves it alone.
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
  EXPECT_EQ(tache->Instants.size(), 1u);

  // Kept only as a search key; the test must not dereference it once the task has been released.
  TTacheEssai* brut = tache.get();
  tache.reset();
  EXPECT_EQ(service->Chercher(brut), -1) << "a task takes itself out when it goes";
}

}  // namespace
}  // namespace ks
