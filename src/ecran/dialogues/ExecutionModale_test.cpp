/*
 * Checks the answer of ExecuterModal for dialogs, a plain widget and a window that holds its own
 * result. ExecuterModal blocks, so each test hands its gesture to PendantModal beforehand and
 * checks the outcome after the call returns.
 */
#include "ecran/dialogues/ExecutionModale.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include "core/application/BouclePrincipale.h"
#include "ecran/controles/ResultatModal.h"
#include "ecran/testing/PendantModal.h"

namespace ks {
namespace {

TEST(ExecutionModale, ResultatDuDialogueEtMessagesTraitesPendantLaFenetre) {
  struct Cas {
    const char* Nom;
    std::function<void(QDialog&)> Geste;
    int Resultat;
  };
  // close() on a visible dialog goes through reject(), hence 0. In the last case hide() leaves the
  // stored result alone, so the 2 set just before is the answer.
  const Cas cas[] = {
      {"accepté", [](QDialog& d) { d.accept(); }, QDialog::Accepted},
      {"refusé", [](QDialog& d) { d.reject(); }, QDialog::Rejected},
      {"résultat donné", [](QDialog& d) { d.done(7); }, 7},
      {"fermé", [](QDialog& d) { d.close(); }, 0},
      {"caché après un résultat", [](QDialog& d) {
         d.setResult(2);
         d.hide();
       }, 2},
  };
  for (const Cas& c : cas) {
    QDialog dialogue;
    bool message = false;
    bool modale = false;
    QWidget* vue = nullptr;
    // The program's messages keep being handled while the window shows.
    TBouclePrincipale::Poster([&] { message = true; });
    test::PendantModal([&](QWidget& f) {
      vue = &f;
      modale = f.windowModality() == Qt::ApplicationModal;
      // The zero timer delays the gesture until this callback has returned, so the run ends only
      // if the wait serves timers.
      QTimer::singleShot(0, &dialogue, [&] { c.Geste(dialogue); });
    });
    EXPECT_EQ(ExecuterModal(dialogue), c.Resultat) << c.Nom;
    EXPECT_EQ(vue, &dialogue) << c.Nom;
    EXPECT_TRUE(modale) << c.Nom;
    EXPECT_TRUE(message) << c.Nom;
    EXPECT_FALSE(dialogue.isVisible()) << c.Nom;
  }
}

TEST(ExecutionModale, FenetreQuiNestPasUnDialogueEtSecondeExecution) {
  QWidget fenetre;
  test::PendantModal([](QWidget& f) { f.close(); });
  EXPECT_EQ(ExecuterModal(fenetre), 0);
  // A dialog run twice starts each run without the last result.
  QDialog dialogue;
  test::PendantModal([](QWidget& f) { static_cast<QDialog&>(f).done(5); });
  EXPECT_EQ(ExecuterModal(dialogue), 5);
  // The click only hides the dialog and sets no result. Without the reset at the start of the run,
  // the 5 of the previous one would come back instead of 0.
  auto* bouton = new QPushButton(&dialogue);
  QObject::connect(bouton, &QPushButton::clicked, &dialogue, &QWidget::hide);
  test::PendantModal([&](QWidget&) { bouton->click(); });
  EXPECT_EQ(ExecuterModal(dialogue), 0);
}

// A window that holds its result: the run ends as soon as it is not 0.
class TFenetreAResultat : public QWidget, public IResultatModal {
 public:
  int ModalResult() const override { return FResultat; }
  void SetModalResult(int AValeur) override { FResultat = AValeur; }
  // Not 0 at first: a run that failed to reset it would see a non-zero result and end at once with
  // 9.
  int FResultat = 9;
};

TEST(ExecutionModale, FenetreQuiDetientSonResultat) {
  TFenetreAResultat fenetre;
  test::PendantModal([&](QWidget&) {
    EXPECT_EQ(fenetre.ModalResult(), 0) << "the run starts without the last result";
    QTimer::singleShot(0, &fenetre, [&] { DonnerResultatModal(fenetre, 2); });
  });
  EXPECT_EQ(ExecuterModal(fenetre), 2);
  EXPECT_FALSE(fenetre.isVisible());
  // Hiding the window does not clear the result; it stays readable until the next run resets it.
  EXPECT_EQ(ResultatModal(fenetre), 2);
}

}  // namespace
}  // namespace ks
