/*
 * Tests the label with a keyboard state set by hand and a clock advanced by hand, then the X11
 * reader with a real server. Since the label only looks at the keyboard when built and at its
 * ticks, a change of state shows after the clock has moved on, not at once.
 */
#include "ecran/controles/LabelVerrMaj.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest/QTest>

#include "ecran/testing/BancEcran.h"
#include "ecran/testing/ClavierX11Essai.h"

namespace ks {
namespace {

class EtatClavierEssai : public IEtatClavier {
 public:
  // Empty at first, which stands for a keyboard that cannot be read.
  std::optional<TEtatVerrMaj> Etat;
  std::optional<TEtatVerrMaj> EtatVerrMaj() override { return Etat; }
};

class LabelVerrMajEssai : public test::TEssaiEcran {
 protected:
  EtatClavierEssai Clavier;
};

TEST_F(LabelVerrMajEssai, VisibleTantQueVerrouilleeEtRelachee) {
  QWidget fenetre;
  fenetre.resize(300, 60);
  // Declared after its parent, so destroyed before it; otherwise the window would delete a child
  // that lives on the stack.
  TQSLabelVerrMaj label(&fenetre, &Clavier);
  fenetre.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));
  EXPECT_TRUE(label.isHidden());
  Clavier.Etat = TEtatVerrMaj{true, false};
  // One millisecond short of the 500 of the timer: the new state must not show yet. The next
  // millisecond brings the tick.
  FMinuteries.Avancer(499);
  EXPECT_TRUE(label.isHidden());
  FMinuteries.Avancer(1);
  EXPECT_FALSE(label.isHidden());
  // Held down: hidden until released.
  Clavier.Etat = TEtatVerrMaj{true, true};
  FMinuteries.Avancer(500);
  EXPECT_TRUE(label.isHidden());
  Clavier.Etat = TEtatVerrMaj{true, false};
  FMinuteries.Avancer(500);
  EXPECT_FALSE(label.isHidden());
  // No state to read: hidden.
  Clavier.Etat.reset();
  FMinuteries.Avancer(500);
  EXPECT_TRUE(label.isHidden());
}

TEST_F(LabelVerrMajEssai, TailleEtDessin) {
  // Set before the label is built, whose constructor already reads it.
  Clavier.Etat = TEtatVerrMaj{true, false};
  TQSLabelVerrMaj label(nullptr, &Clavier);
  EXPECT_EQ(label.Font().Color(), clRed);
  EXPECT_EQ(label.Font().Name(), QStringLiteral("Arial"));
  TCanvas mesure;
  mesure.Font() = label.Font();
  const int tw = mesure.TextWidth(TQSLabelVerrMaj::Texte());
  const int h = mesure.TextHeight(QStringLiteral("W"));
  // Left to right, the picture's rectangle is 2 wider than the picture, the gap before the text.
  const int pw = label.RectImage().width() - 2;
  // Whatever width it was given, the label fits its picture and text.
  label.resize(20, 5);
  label.AjusterTaille();
  EXPECT_EQ(label.width(), pw + tw + 2);
  EXPECT_GE(label.height(), h);
  EXPECT_EQ(label.RectTexte(), QRect(pw + 2, label.height() - h, tw, h));
  test::TPlancheContact planche(QStringLiteral("LabelVerrMaj"), 1);
  planche.Ajouter(QStringLiteral("de gauche à droite"), label);
  // Qt sends the label a LayoutDirectionChange, and its changeEvent lays it out again without a
  // call from here.
  label.setLayoutDirection(Qt::RightToLeft);
  // QRect::right() is the last column inside, so + 1 gives the first one after the text, where the
  // picture must begin.
  EXPECT_EQ(label.RectTexte().right() + 1, label.RectImage().left());
  planche.Ajouter(QStringLiteral("de droite à gauche"), label);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("LabelVerrMaj")).isEmpty());
}

// The X11 reader against a real X server.
TEST_F(LabelVerrMajEssai, LecteurX11) {
  test::TServeurX11Essai serveur;
  // A machine without a usable X server skips the test rather than failing it.
  if (!serveur.Demarrer()) GTEST_SKIP() << serveur.Erreur().toStdString();
  std::unique_ptr<IEtatClavier> lecteur = EtatClavierX11(serveur.Display());
  std::optional<TEtatVerrMaj> etat = lecteur->EtatVerrMaj();
  ASSERT_TRUE(etat);
  EXPECT_FALSE(etat->Verrouillee);
  EXPECT_FALSE(etat->Enfoncee);
  serveur.VerrouillerMajuscules(true);
  etat = lecteur->EtatVerrMaj();
  ASSERT_TRUE(etat);
  EXPECT_TRUE(etat->Verrouillee);
  // Visible without advancing the clock: the constructor's own reading finds Caps Lock locked.
  // Switching it off afterwards needs a tick to show.
  TQSLabelVerrMaj label(nullptr, lecteur.get());
  EXPECT_FALSE(label.isHidden());
  serveur.VerrouillerMajuscules(false);
  FMinuteries.Avancer(500);
  EXPECT_TRUE(label.isHidden());
  // Without a display: no state.
  EXPECT_FALSE(EtatClavierX11(nullptr)->EtatVerrMaj());
}

}  // namespace
}  // namespace ks
