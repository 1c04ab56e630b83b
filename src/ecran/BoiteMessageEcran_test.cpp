/*
 * Tests the message boxes with real widgets, answered by a timer instead of a person. The timer
 * runs inside the box's own event loop, takes the next caption from Reponses, clicks that button
 * and leaves a record in Vues. A test therefore fills Reponses before it causes a box, and reads
 * Vues once the call has returned.
 */
#include "ecran/BoiteMessageEcran.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <thread>

#include "core/application/UtilitairesProcessus.h"
#include "core/options/OptionsLibrairies.h"

namespace ks {
namespace {

// Answers the boxes shown, by the caption of the button to click, recording
// what each showed and on which thread.
class BoiteMessageEcranEssai : public ::testing::Test {
 protected:
  struct TVue {
    QString Titre;
    QString Texte;
    QStringList Boutons;
    bool ThreadPrincipal = false;
  };
  void SetUp() override {
    FOption = OptionsLibrairies.assertions.asm_int_3;
    // With an interval of 0 the timer fires on each pass of the event loop, also while exec()
    // blocks the test.
    QObject::connect(&FReponse, &QTimer::timeout, [this] {
      auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // The mark on the box keeps later ticks from recording and answering it a second time.
      if (!boite || boite->property("vue").toBool()) return;
      boite->setProperty("vue", true);
      TVue vue{boite->windowTitle(), boite->text(), {}, QThread::currentThread() == qApp->thread()};
      for (QAbstractButton* bouton : boite->buttons()) vue.Boutons << bouton->text();
      Vues.push_back(vue);
      const QString reponse = Reponses.empty() ? QString() : Reponses.takeFirst();
      // No caption left in the list means Escape, so a test that expects no box still ends if one
      // appears.
      if (reponse.isEmpty()) {
        QTest::keyClick(boite, Qt::Key_Escape);
        return;
      }
      for (QAbstractButton* bouton : boite->buttons())
        if (bouton->text() == reponse) bouton->click();
    });
    FReponse.start(0);
  }
  void TearDown() override {
    FReponse.stop();
    // The interceptor and the option are global to the program: both are put back so that the next
    // test starts from the same state.
    DesinstallerIntercepteurAssert();
    OptionsLibrairies.assertions.asm_int_3 = FOption;
  }
  // Runs AAction on a thread of its own while the main thread serves the boxes.
  void SurUnAutreThread(const std::function<void()>& AAction) {
    std::atomic<bool> fini{false};
    std::thread thread([&] {
      AAction();
      fini = true;
    });
    while (!fini) QApplication::processEvents(QEventLoop::AllEvents, 10);
    thread.join();
  }

  QTimer FReponse;
  QStringList Reponses;
  std::vector<TVue> Vues;
  TypeOptionAssert FOption;
};

TEST_F(BoiteMessageEcranEssai, BoutonsNommesEtEchappementNon) {
  TypeNomsBoutons noms;
  // Only the "yes" button gets a name; the other two keep Qt's captions.
  noms.Noms[cReponseOui - 1] = QStringLiteral("Arrêter (INT3)");
  Reponses = {QStringLiteral("Arrêter (INT3)")};
  EXPECT_EQ(AfficherMessageAvecBoutons(QStringLiteral("Titre"), QStringLiteral("a\r\nb"),
                                       cBoiteOuiNonAnnuler | cBoiteIconeErreur, noms),
            cReponseOui);
  ASSERT_EQ(Vues.size(), 1u);
  EXPECT_EQ(Vues[0].Titre, QStringLiteral("Titre"));
  EXPECT_EQ(Vues[0].Texte, QStringLiteral("a\nb"));
  EXPECT_EQ(Vues[0].Boutons.size(), 3);
  EXPECT_TRUE(Vues[0].Boutons.contains(QStringLiteral("Arrêter (INT3)")));
  // Put away with Escape: "no", whatever the buttons.
  EXPECT_EQ(AfficherMessageAvecBoutons(QStringLiteral("t"), QStringLiteral("x"), cBoiteOuiNonAnnuler), cReponseNon);
  // This box has no "no" button, so Escape falls back to OK.
  EXPECT_EQ(AfficherMessageAvecBoutons(QStringLiteral("t"), QStringLiteral("x"), cBoiteOK), cReponseOK);
}

TEST_F(BoiteMessageEcranEssai, UneAssertionDUnAutreThreadSeMontreSurLeThreadPrincipal) {
  if (DebuggerPresent()) GTEST_SKIP() << "a debugger would be stopped";
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertDialogue;
  InstallerIntercepteurAssert();
  // "Tjs ignorer", confirmed: the site is silenced, for this thread and the others.
  Reponses = {QStringLiteral("Tjs ignorer"), QStringLiteral("&Yes")};
  // The title and text asserted below keep only the file name: "/src/ks/Calcul.cpp" with 40 gives
  // "Calcul.cpp (ligne 40)".
  const auto echec = [] { EchecAssertion(QStringLiteral("Index hors limites"), "/src/ks/Calcul.cpp", 40, 0x5000); };
  SurUnAutreThread(echec);
  // Two boxes for one failure: the question, then the confirmation, whose unnamed button is
  // matched by its caption "&Yes", ampersand included.
  ASSERT_EQ(Vues.size(), 2u);
  EXPECT_TRUE(Vues[0].ThreadPrincipal);
  EXPECT_EQ(Vues[0].Titre, QStringLiteral("Assertion non valide : Calcul.cpp (ligne 40)"));
  EXPECT_EQ(Vues[0].Texte, QStringLiteral("Calcul.cpp (ligne 40)\n\nIndex hors limites"));
  EXPECT_EQ(Vues[1].Titre, QStringLiteral("Confirmation"));
  Vues.clear();
  SurUnAutreThread(echec);
  // The same site from the main thread, which takes the direct path without a queued call.
  echec();
  EXPECT_TRUE(Vues.empty());
  // Another site still asks; put away, the box means "continue".
  SurUnAutreThread([] { EchecAssertion(QString(), "/src/ks/Calcul.cpp", 41, 0x5001); });
  ASSERT_EQ(Vues.size(), 1u);
  EXPECT_TRUE(Vues[0].Texte.endsWith(QStringLiteral("(Aucun message)")));
}

}  // namespace
}  // namespace ks
