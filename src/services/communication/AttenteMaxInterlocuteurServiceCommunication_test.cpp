/*
 * Checks the two call watchers, the one with a maximum duration and the one with a waiting
 * display, on simulated time. The tests report the start and end of calls by hand, advance the
 * clock with its timers, then run the idle services, where the watchers take their decisions. The
 * fake parties store interruption requests as text, so a test reads back which call was asked to
 * stop and why, while the count of active timers tells whether a watch is still running.
 */
#include "services/communication/AttenteMaxInterlocuteurServiceCommunication.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/ProgressionTest.h"
#include "core/testing/SystemeTest.h"
#include "services/communication/InterlocuteursServiceCommunication.h"

namespace ks {
namespace {

// A remote party that keeps the interruptions it is asked for.
class TDistantAttenteMaxEssai : public TInterlocuteurDistant, public virtual IInterlocuteurDistantServiceCommunication {
  KS_CLASSE(TDistantAttenteMaxEssai, TInterlocuteurDistant)
  KS_INTERFACES(IInterlocuteurDistantServiceCommunication)
 public:
  TDistantAttenteMaxEssai() : TInterlocuteurDistant(0) {}
  // Nothing is carried: the tests call DebutAppel and FinAppel themselves, so no request has to
  // leave.
  void Transporter(TByteDynArray&, int32_t, TByteDynArray&, bool) override {}
  void DemanderInterruptionAppel(int32_t ANumeroAppel, const QString& ARaison) override {
    // Number and reason share one string, so a single comparison checks which call was interrupted
    // and why.
    Demandes << QStringLiteral("%1 %2").arg(ANumeroAppel).arg(ARaison);
  }
  QStringList Demandes;
};

// Makes the test's progress display, once.
class TInstanciateurPatienceEssai : public TObjetInterfacable, public virtual IInstanciateurProgression {
  KS_CLASSE(TInstanciateurPatienceEssai, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurProgression)
 public:
  TInstanciateurPatienceEssai() : TObjetInterfacable(true) {}
  // The same window comes back at each request, which lets a test read Visible and set Interrompu
  // on it from outside.
  Ptr<IProgression> CreerProgression(const QString&, int32_t AMode) override {
    ++Creations;
    Mode = AMode;
    return Fenetre;
  }
  Ptr<test::TProgressionTest> Fenetre = Nouveau<test::TProgressionTest>();
  int Creations = 0;
  int32_t Mode = -1;
};

const QString cDureeDepassee = QStringLiteral("La durée d'exécution maximale est dépassée.");
const QString cInterruptionUtilisateur = QStringLiteral("Appel interrompu sur demande de l'utilisateur");

// A test clock and its timers; the idle pass of the services runs the rule.
class AttenteMaxInterlocuteur : public ::testing::Test {
 protected:
  AttenteMaxInterlocuteur() { DefinirHorloge(&Horloge); }
  // Runs before the members are destroyed, so the clock pointer is withdrawn while Horloge still
  // exists.
  ~AttenteMaxInterlocuteur() override { DefinirHorloge(nullptr); }
  static void PasseIdle() { TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle); }

  test::THorlogeTest Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Ptr<TDistantAttenteMaxEssai> A = Nouveau<TDistantAttenteMaxEssai>();
  Ptr<TDistantAttenteMaxEssai> B = Nouveau<TDistantAttenteMaxEssai>();
};

TEST_F(AttenteMaxInterlocuteur, LeDelaiMaximalInterromptUneFoisLesAppelsTropLongs) {
  // 4096 ticks remain before 2^32, so the first advance of 29000 already passes the wrap.
  Horloge.FTicks = 0xFFFFF000u;  // the counter wraps round during the wait
  Ptr<TTimeoutInterlocuteurServiceCommunication> gestion = Nouveau<TTimeoutInterlocuteurServiceCommunication>(30000);
  EXPECT_EQ(Minuteries.NombreActives(), 0);
  gestion->DebutAppel(A.get(), 7);
  EXPECT_EQ(Minuteries.NombreActives(), 1) << "watching: the timer keeps the loop turning";
  Minuteries.Avancer(29000);
  gestion->DebutAppel(B.get(), 8);
  PasseIdle();
  EXPECT_TRUE(A->Demandes.isEmpty());
  Minuteries.Avancer(2000);  // A: 31 s, B: 2 s
  PasseIdle();
  // A second pass finds A still over its limit; the single entry expected below proves that the
  // request is not repeated.
  PasseIdle();
  EXPECT_EQ(A->Demandes, QStringList{QStringLiteral("7 ") + cDureeDepassee}) << "asked once";
  EXPECT_TRUE(B->Demandes.isEmpty());
  // A call answered in time is forgotten; the last one stops the watch.
  gestion->FinAppel(B.get(), 8);
  gestion->FinAppel(A.get(), 7);
  EXPECT_EQ(gestion->NombreAppels(), 0);
  EXPECT_EQ(Minuteries.NombreActives(), 0);

  Ptr<TTimeoutInterlocuteurServiceCommunication> sansLimite = Nouveau<TTimeoutInterlocuteurServiceCommunication>(0);
  sansLimite->DebutAppel(A.get(), 9);
  Minuteries.Avancer(3600000);
  PasseIdle();
  // A keeps its request from the first part, so a size of 1 means that an hour of waiting added
  // nothing.
  EXPECT_EQ(A->Demandes.size(), 1) << "a limit of 0 never interrupts";
  sansLimite->FinAppel(A.get(), 9);
}

TEST_F(AttenteMaxInterlocuteur, LaFenetreDAttenteSAfficheApresUneSecondeEtInterromptTout) {
  Ptr<TInstanciateurPatienceEssai> instanciateur = Nouveau<TInstanciateurPatienceEssai>();
  Ptr<TPatienceInterlocuteurServiceCommunication> gestion =
      Nouveau<TPatienceInterlocuteurServiceCommunication>(true, instanciateur);
  // A call shorter than a second shows nothing.
  gestion->DebutAppel(A.get(), 1);
  Minuteries.Avancer(900);
  PasseIdle();
  gestion->FinAppel(A.get(), 1);
  EXPECT_EQ(instanciateur->Creations, 0);

  // Two calls: shown a second after the first began, until both ended.
  gestion->DebutAppel(A.get(), 2);
  Minuteries.Avancer(600);
  gestion->DebutAppel(B.get(), 3);
  // 1100 ms since call 2 began but 500 ms for call 3: the delay runs from the first call.
  Minuteries.Avancer(500);
  PasseIdle();
  EXPECT_EQ(instanciateur->Creations, 1);
  EXPECT_EQ(instanciateur->Mode, 3) << "the user may interrupt";
  EXPECT_TRUE(instanciateur->Fenetre->Visible);
  gestion->FinAppel(A.get(), 2);
  EXPECT_TRUE(instanciateur->Fenetre->Visible);
  // The user asks: every waiting call is interrupted at once.
  gestion->DebutAppel(A.get(), 4);
  // Call 4 has just begun and is interrupted as well; call 2, already ended, must not appear in
  // A's list.
  instanciateur->Fenetre->Interrompu = true;
  PasseIdle();
  PasseIdle();
  EXPECT_EQ(A->Demandes, QStringList{QStringLiteral("4 ") + cInterruptionUtilisateur});
  EXPECT_EQ(B->Demandes, QStringList{QStringLiteral("3 ") + cInterruptionUtilisateur});
  EXPECT_EQ(Minuteries.NombreActives(), 0) << "no more watching while the calls end";
  gestion->FinAppel(B.get(), 3);
  gestion->FinAppel(A.get(), 4);
  EXPECT_FALSE(instanciateur->Fenetre->Visible);
}

}  // namespace
}  // namespace ks
