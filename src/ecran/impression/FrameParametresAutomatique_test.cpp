/*
 * Drives a real, shown TFrameParametresAuto with simulated clicks and direct setter calls, then
 * reads the result back from the frame and its controls. The fixture plugs recording events into
 * the frame: one counts changes, one logs activation requests and answers with Permis, one logs
 * who asked for a test run. Each test calls Initialiser first to choose the single-user or server
 * form. These records accumulate within a test, even across a second Initialiser, so expected
 * counts are running totals.
 */
#include "ecran/impression/FrameParametresAutomatique.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>

#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CaseACocher.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/GestionSaisies.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

class FrameParametresAutoEssai : public test::TEssaiEcran {
 protected:
  // Cadre is built by its member initializer, so it exists when this body runs. The window must be
  // exposed before the tests send mouse clicks.
  FrameParametresAutoEssai() {
    Cadre->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Cadre.get()));
  }
  // Can be called again on the same frame to switch form. AAvecTest false passes an empty
  // function, the case in which the test button stays hidden.
  void Initialiser(bool AMonoposte, bool AHorizontal, bool AAvecMinutes, bool AAvecTest = true) {
    Cadre->Initialiser(
        AMonoposte, AHorizontal, [this] { ++Changements; },
        [this](bool AActiver) {
          // Logged before the answer is given, so a vetoed request counts too.
          Demandes << AActiver;
          return Permis;
        },
        AAvecTest ? std::function<void(QObject*)>([this](QObject* ASender) { Tests << ASender; }) : nullptr,
        AAvecMinutes);
  }
  // Clicks at a fixed point near the top left corner; without a position QTest would click the
  // centre of the control.
  static void Cliquer(QWidget* AControle) { QTest::mouseClick(AControle, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8)); }
  std::unique_ptr<TFrameParametresAuto> Cadre{NouveauCadre<TFrameParametresAuto>()};
  int Changements = 0;
  QList<bool> Demandes;
  QList<QObject*> Tests;
  bool Permis = true;
};

TEST_F(FrameParametresAutoEssai, MonoposteEtActivation) {
  // Read before Initialiser: single-user is the default.
  EXPECT_TRUE(Cadre->Monoposte());
  Initialiser(true, false, true);
  EXPECT_EQ(Cadre->CheckBoxActiver()->Caption(), QStringLiteral("Activer l'export automatique"));
  EXPECT_FALSE(Cadre->RadioFermeture()->isHidden());
  EXPECT_FALSE(Cadre->RadioSave()->isHidden());
  for (QWidget* cache : std::initializer_list<QWidget*>{Cadre->RadioHeureFixe(), Cadre->PanelHeureExport(),
                                                        Cadre->RadioIntervalleHeures(), Cadre->CBFrequence()})
    EXPECT_TRUE(cache->isHidden());
  EXPECT_FALSE(Cadre->RadioSave()->isEnabled());
  // A veto puts the box back and changes nothing.
  Permis = false;
  Cliquer(Cadre->CheckBoxActiver());
  // The event receives the state being asked for, not the current one.
  EXPECT_EQ(Demandes, QList<bool>{true});
  EXPECT_FALSE(Cadre->CheckBoxActiver()->Checked());
  EXPECT_FALSE(Cadre->Actif());
  EXPECT_EQ(Changements, 0);
  Permis = true;
  Cliquer(Cadre->CheckBoxActiver());
  EXPECT_TRUE(Cadre->Actif());
  EXPECT_EQ(Changements, 1);
  EXPECT_TRUE(Cadre->RadioSave()->isEnabled());
  // Closing or saving; the interval and the hour are never touched.
  Cadre->SetAChaqueFermeture(true);
  EXPECT_TRUE(Cadre->AChaqueFermeture());
  EXPECT_FALSE(Cadre->RadioSave()->Checked());
  // The setter above raised no change event: the count goes from 1 to 2 with this click alone.
  Cliquer(Cadre->RadioSave());
  EXPECT_FALSE(Cadre->AChaqueFermeture());
  EXPECT_EQ(Changements, 2);
  // The server-only setters are ignored on a single-user frame, so the hour and the interval keep
  // their initial zero.
  Cadre->SetHeureFixe(true);
  Cadre->SetHeure(9.5 / 24);
  EXPECT_FALSE(Cadre->AHeureFixe());
  EXPECT_EQ(double(Cadre->Heure()), 0.0);
  EXPECT_EQ(Cadre->Intervalle().FValeur, 0.0);
  // Set without the handlers.
  Cadre->SetActif(false);
  EXPECT_FALSE(Cadre->RadioSave()->isEnabled());
  EXPECT_EQ(Changements, 2);
  // Two requests in all, the vetoed click and the accepted one; SetActif(false) asked nothing.
  EXPECT_EQ(Demandes.size(), 2);
}

TEST_F(FrameParametresAutoEssai, Intervalles) {
  struct Cas {
    bool AvecMinutes;
    int Position;
    // 1440 makes Nombre a count of minutes, 24 a count of hours.
    int Unites;  // per day
    int Nombre;
  };
  // With minutes, positions 4 to 14 are position - 2 hours (14 gives 12); without, position + 2
  // hours (10 gives 12). Position -1, no selection, gives 2 hours in both lists.
  const Cas cas[] = {{true, 0, 1440, 5}, {true, 1, 1440, 15}, {true, 2, 1440, 30}, {true, 3, 24, 1},
                     {true, 4, 24, 2},   {true, 14, 24, 12},  {true, -1, 24, 2},   {false, 0, 24, 2},
                     {false, 10, 24, 12}, {false, -1, 24, 2}};
  for (bool avecMinutes : {true, false}) {
    Initialiser(false, false, avecMinutes);
    // 15 entries are 3 in minutes, 1 hour and the 11 from 2 to 12 hours; without minutes only
    // those 11 remain.
    EXPECT_EQ(Cadre->CBFrequence()->count(), avecMinutes ? 15 : 11);
    // The same default text sits at position 4 in the long list and 0 in the short one.
    EXPECT_EQ(Cadre->CBFrequence()->currentText(), QStringLiteral("2 Heures"));
    if (avecMinutes) EXPECT_EQ(Cadre->CBFrequence()->itemText(3), QStringLiteral("1 heure"));
    Cadre->SetActif(true);
    Cadre->SetHeureFixe(false);
    EXPECT_TRUE(Cadre->CBFrequence()->isEnabled());
    EXPECT_FALSE(Cadre->PanelHeureExport()->isEnabled());
    for (const Cas& c : cas) {
      if (c.AvecMinutes != avecMinutes) continue;
      Cadre->CBFrequence()->SetItemIndex(c.Position);
      EXPECT_DOUBLE_EQ(Cadre->Intervalle().FValeur, DureeDepuisUnites(c.Unites, c.Nombre).FValeur)
          << avecMinutes << " " << c.Position;
    }
  }
  // At a fixed hour the interval stays.
  const double avant = Cadre->Intervalle().FValeur;
  // The loop ended on the short list with no selection, so the interval held here is 2 hours.
  Cadre->SetHeureFixe(true);
  EXPECT_TRUE(Cadre->PanelHeureExport()->isEnabled());
  EXPECT_FALSE(Cadre->CBFrequence()->isEnabled());
  Cliquer(Cadre->RadioHeureFixe());
  // Position 5 would mean 7 hours in the short list; the fixed hour keeps it from being taken.
  Cadre->CBFrequence()->SetItemIndex(5);
  EXPECT_TRUE(Cadre->AHeureFixe());
  EXPECT_DOUBLE_EQ(Cadre->Intervalle().FValeur, avant);
}

TEST_F(FrameParametresAutoEssai, DispositionEtTest) {
  Initialiser(false, true, false);
  // First x past the control, so a gap is a plain difference; QRect::right() would be one less.
  const auto droite = [](const QWidget* AControle) { return AControle->x() + AControle->width(); };
  EXPECT_EQ(Cadre->PanelHeureExport()->x(), droite(Cadre->RadioHeureFixe()) + 5);
  EXPECT_EQ(Cadre->RadioIntervalleHeures()->x(), droite(Cadre->PanelHeureExport()) + 40);
  EXPECT_EQ(Cadre->RadioIntervalleHeures()->y(), Cadre->RadioHeureFixe()->y());
  EXPECT_EQ(Cadre->CBFrequence()->x(), droite(Cadre->RadioIntervalleHeures()) + 5);
  // The single-user radios share the places of the server ones, since the two pairs are not shown
  // together.
  EXPECT_EQ(Cadre->RadioSave()->pos(), Cadre->RadioIntervalleHeures()->pos());
  EXPECT_EQ(Cadre->RadioFermeture()->pos(), Cadre->RadioHeureFixe()->pos());
  EXPECT_GE(Cadre->ButtonTester()->x(), droite(Cadre->CBFrequence()));
  test::TPlancheContact planche(QStringLiteral("ParametresAuto"), 2);
  Cadre->SetActif(true);
  Cadre->SetHeureFixe(true);
  Cadre->SetHeure(9.5 / 24);
  planche.Ajouter(QStringLiteral("serveur, sur une ligne"), *Cadre);
  Initialiser(false, false, true);
  // On two lines the hour panel and the interval list are aligned on one left edge, 5 pixels past
  // the wider of the two server radios.
  EXPECT_EQ(Cadre->PanelHeureExport()->x(),
            std::max(droite(Cadre->RadioHeureFixe()), droite(Cadre->RadioIntervalleHeures())) + 5);
  EXPECT_EQ(Cadre->CBFrequence()->x(), Cadre->PanelHeureExport()->x());
  EXPECT_EQ(Cadre->RadioSave()->x(), Cadre->RadioHeureFixe()->x());
  Cadre->SetHeureFixe(false);
  planche.Ajouter(QStringLiteral("serveur, sur deux lignes"), *Cadre);
  // "Tester maintenant" only with a test event, which gets the button.
  ASSERT_FALSE(Cadre->ButtonTester()->isHidden());
  EXPECT_EQ(Cadre->ButtonTester()->Caption(), QStringLiteral("Tester maintenant"));
  QTest::mouseClick(Cadre->ButtonTester(), Qt::LeftButton);
  EXPECT_EQ(Tests, QList<QObject*>{Cadre->ButtonTester()});
  Initialiser(true, false, false, false);
  EXPECT_TRUE(Cadre->ButtonTester()->isHidden());
  Cadre->SetActif(true);
  Cadre->SetAChaqueFermeture(true);
  planche.Ajouter(QStringLiteral("monoposte, sans test"), *Cadre);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("FrameParametresAuto")).isEmpty());
}

TEST_F(FrameParametresAutoEssai, HeureSaisieSurLePanneau) {
  Initialiser(false, false, false);
  Cadre->SetActif(true);
  Cadre->SetHeureFixe(true);
  // A whole day plus 9.5 hours: the panel shows the time of day alone, 09:30.
  Cadre->SetHeure(1 + 9.5 / 24);
  EXPECT_EQ(Cadre->PanelHeureExport()->Caption(), QStringLiteral("09:30"));
  // The time typed in place; then one that is no time of the day, refused.
  struct Cas {
    const char* Texte;
    const char* Affiche;
    double Heure;
  };
  // 10:45 is 10 * 60 + 45 = 645 minutes of 1440. The refused 45:30 must leave the values of the
  // case before it, so the order of the two matters.
  const Cas cas[] = {{"10:45", "10:45", 645.0 / 1440}, {"45:30", "10:45", 645.0 / 1440}};
  for (const Cas& c : cas) {
    bool vu = false;
    // Queued before the click because the input runs inside it: the timer fires while the field is
    // open, types the text and ends the input with Return. The captured locals are still alive
    // then.
    QTimer::singleShot(0, [&] {
      IControleDynamiqueSaisie* champ = TSingletonGestionSaisies::ControleDynamiqueSaisie();
      // A failed ASSERT leaves only this lambda; vu then stays false and the check after the click
      // reports it too.
      ASSERT_TRUE(champ);
      auto* edit = static_cast<QLineEdit*>(champ->GetHandle());
      vu = true;
      edit->setText(QString::fromLatin1(c.Texte));
      QTest::keyClick(edit, Qt::Key_Return);
    });
    Cliquer(Cadre->PanelHeureExport());
    EXPECT_TRUE(vu) << c.Texte;
    EXPECT_EQ(Cadre->PanelHeureExport()->Caption(), QString::fromLatin1(c.Affiche)) << c.Texte;
    EXPECT_DOUBLE_EQ(double(Cadre->Heure()), c.Heure) << c.Texte;
  }
}

}  // namespace
}  // namespace ks
