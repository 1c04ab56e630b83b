/*
 * Drives the check boxes and radio buttons, plain and skinned, with simulated mouse, keyboard and
 * focus events on a real window, then reads back their state, size and captured pixels. The
 * fixture builds the controls and gathers the senders of OnClick in one list, so a test can
 * compare both the state reached and the events fired on the way. Clicks, keys, accelerators,
 * groups and focus come first, then sizes, colours, right-to-left layout and skin data. The last
 * test draws contact sheets of the looks and checks only that they were saved. Focus and
 * accelerators need an active window, so the form is shown and activated before a test body runs.
 */
#include "ecran/controles/CaseACocher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QtTest/QTest>
#include <vector>

#include "ecran/skin/Arrondi.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteCaseACocher = QStringLiteral("CaseACocher");

// A form shown and active, so that its controls take the focus and its
// accelerators; OnClick of its controls counted by sender.
class CaseACocherEssai : public test::TEssaiEcran {
 protected:
  CaseACocherEssai() {
    Fenetre.resize(400, 300);
    Fenetre.show();
    Fenetre.activateWindow();
    // Activation is asynchronous, hence the wait. EXPECT does not stop the construction: after a
    // timeout the test is marked failed, but its body still runs.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
  }
  // The parent owns the control and deletes it, so the tests hold plain pointers. The call to show
  // is needed because a child added to a window that is already visible stays hidden otherwise.
  template <class T>
  T* Creer(QWidget* AParent, const QString& ACaption, QPoint APosition = {10, 10}) {
    auto* controle = new T(AParent);
    controle->SetCaption(ACaption);
    controle->move(APosition);
    // The list holds bare pointers, which the tests compare but do not follow; an entry may
    // therefore outlive its control.
    controle->OnClick = [this](QWidget* ASender) { Clics.push_back(ASender); };
    controle->show();
    return controle;
  }
  static void Cliquer(QWidget* AControle) { QTest::mouseClick(AControle, Qt::LeftButton, {}, QPoint(5, 5)); }
  // The top of the box (or the circle) in the controls' font.
  static int HautBoite(const TFont& APolice) { return (QFontMetrics(APolice.EnQFont()).height() + 6 - 11) / 2; }

  QWidget Fenetre;
  // One entry per event, in firing order: a control that fires twice appears twice.
  std::vector<QWidget*> Clics;
};

TEST_F(CaseACocherEssai, ClicsSurUneCaseAvecEtatGrise) {
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Absences"));
  caseACocher->SetAllowGrayed(true);
  // From unchecked, the clicks lead to grayed, checked, then unchecked; the fourth entry shows
  // that the cycle starts again.
  const TCheckBoxState attendus[] = {TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked, TCheckBoxState::cbUnchecked,
                                     TCheckBoxState::cbGrayed};
  for (size_t i = 0; i < std::size(attendus); ++i) {
    Cliquer(caseACocher);
    EXPECT_EQ(caseACocher->State(), attendus[i]) << i;
    EXPECT_EQ(caseACocher->Checked(), attendus[i] == TCheckBoxState::cbChecked) << i;
    // One event per click, whatever state it leads to: 1 after the first click, 4 after the last.
    EXPECT_EQ(Clics.size(), i + 1);
  }
  EXPECT_EQ(Clics.back(), caseACocher);
  EXPECT_TRUE(caseACocher->hasFocus());  // the click took the focus
  // Without AllowGrayed: unchecked and checked only.
  caseACocher->SetAllowGrayed(false);
  // The loop ended on grayed, so the state is put back by hand before the two-state cycle is
  // tried.
  caseACocher->SetState(TCheckBoxState::cbUnchecked);
  Cliquer(caseACocher);
  EXPECT_EQ(caseACocher->State(), TCheckBoxState::cbChecked);
  Cliquer(caseACocher);
  EXPECT_EQ(caseACocher->State(), TCheckBoxState::cbUnchecked);
  // A press released outside the control is no click; a disabled box takes none.
  const size_t avant = Clics.size();
  // QTest sends the release to the control itself although x = -20 is outside it, so the control
  // has to judge by the position.
  QTest::mousePress(caseACocher, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(caseACocher, Qt::LeftButton, {}, QPoint(-20, 5));
  caseACocher->setEnabled(false);
  Cliquer(caseACocher);
  // A click asked from code must be refused like the one of the mouse while the box is disabled.
  caseACocher->Click();
  EXPECT_EQ(caseACocher->State(), TCheckBoxState::cbUnchecked);
  EXPECT_EQ(Clics.size(), avant);
}

TEST_F(CaseACocherEssai, EtatEtCocheDepuisLeCode) {
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Absences"));
  // One call from code and what it must lead to. SetChecked fires when the state moves, SetState
  // fires even for the state already there, and SetCheckedSansEvenement fires nothing.
  struct Cas {
    const char* Nom;
    TCheckBoxState Depart;
    std::function<void()> Action;
    TCheckBoxState Arrivee;
    size_t Clics;
  };
  // In the second case Checked() is false before and after, yet the call must go from grayed to
  // unchecked and fire once: what counts is the state, not the boolean.
  const Cas cas[] = {
      {"Checked on a grayed box", TCheckBoxState::cbGrayed, [&] { caseACocher->SetChecked(true); },
       TCheckBoxState::cbChecked, 1},
      {"unchecked from grayed", TCheckBoxState::cbGrayed, [&] { caseACocher->SetChecked(false); },
       TCheckBoxState::cbUnchecked, 1},
      {"Checked unchanged", TCheckBoxState::cbChecked, [&] { caseACocher->SetChecked(true); },
       TCheckBoxState::cbChecked, 0},
      {"without event", TCheckBoxState::cbGrayed, [&] { caseACocher->SetCheckedSansEvenement(true); },
       TCheckBoxState::cbChecked, 0},
      {"State again fires", TCheckBoxState::cbChecked, [&] { caseACocher->SetState(TCheckBoxState::cbChecked); },
       TCheckBoxState::cbChecked, 1},
  };
  for (const Cas& c : cas) {
    // SetState fires by itself, so the list is emptied after it; what remains comes from Action
    // alone.
    caseACocher->SetState(c.Depart);
    Clics.clear();
    c.Action();
    EXPECT_EQ(caseACocher->State(), c.Arrivee) << c.Nom;
    EXPECT_EQ(caseACocher->Checked(), c.Arrivee == TCheckBoxState::cbChecked) << c.Nom;
    EXPECT_EQ(Clics.size(), c.Clics) << c.Nom;
  }
}

TEST_F(CaseACocherEssai, EspaceEtEntreeCliquentUneCaseMaisPasUnBoutonRadio) {
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Absences"));
  auto* radio = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Cours"), QPoint(10, 40));
  caseACocher->setFocus();
  ASSERT_TRUE(caseACocher->hasFocus());
  QTest::keyClick(caseACocher, Qt::Key_Space);
  EXPECT_TRUE(caseACocher->Checked());
  QTest::keyClick(caseACocher, Qt::Key_Return);
  EXPECT_FALSE(caseACocher->Checked());
  // A plain letter is no click: the box stays unchecked and the count stays at the two events of
  // Space and Return.
  QTest::keyClick(caseACocher, Qt::Key_A);
  EXPECT_FALSE(caseACocher->Checked());
  EXPECT_EQ(Clics.size(), 2u);
  // Only on release: a key held down repeats presses, not clicks.
  QTest::keyPress(caseACocher, Qt::Key_Space);
  EXPECT_FALSE(caseACocher->Checked());
  QTest::keyRelease(caseACocher, Qt::Key_Space);
  EXPECT_TRUE(caseACocher->Checked());

  // The focus comes from a check box, which does not check a radio button, so the radio button is
  // still unchecked when the keys arrive.
  radio->setFocus();
  ASSERT_TRUE(radio->hasFocus());
  // Drops the three events of the check box, so that an empty list at the end speaks for the radio
  // button alone.
  Clics.clear();
  QTest::keyClick(radio, Qt::Key_Space);
  QTest::keyClick(radio, Qt::Key_Return);
  EXPECT_FALSE(radio->Checked());
  EXPECT_TRUE(Clics.empty());
}

TEST_F(CaseACocherEssai, LAccelerateurDuLibelleCliqueLeControle) {
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("&Valider l'appel"));
  auto* radio = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Par &jour"), QPoint(10, 40));
  // The key goes to the form, not to the control: the letter after & has to be found through the
  // window's shortcuts.
  QTest::keyClick(&Fenetre, Qt::Key_V, Qt::AltModifier);
  EXPECT_TRUE(caseACocher->Checked());
  EXPECT_TRUE(caseACocher->hasFocus());
  QTest::keyClick(&Fenetre, Qt::Key_J, Qt::AltModifier);
  EXPECT_TRUE(radio->Checked());
  EXPECT_TRUE(radio->hasFocus());
  EXPECT_EQ(Clics.size(), 2u);
  // A new caption moves the accelerator; a disabled control ignores it.
  caseACocher->SetCaption(QStringLiteral("&Annuler"));
  QTest::keyClick(&Fenetre, Qt::Key_V, Qt::AltModifier);
  // Still checked: if the old letter V had kept its effect, this key would have unchecked the box.
  EXPECT_TRUE(caseACocher->Checked());
  QTest::keyClick(&Fenetre, Qt::Key_A, Qt::AltModifier);
  EXPECT_FALSE(caseACocher->Checked());
  caseACocher->setEnabled(false);
  QTest::keyClick(&Fenetre, Qt::Key_A, Qt::AltModifier);
  EXPECT_FALSE(caseACocher->Checked());
  // Alt+V, Alt+J and the first Alt+A make three; the second Alt+V and the Alt+A sent to the
  // disabled box add nothing.
  EXPECT_EQ(Clics.size(), 3u);
}

TEST_F(CaseACocherEssai, BoutonsRadioParGroupeEtParParent) {
  // A child of the form, yet on the stack: it is destroyed at the end of the test, before the
  // form, and takes itself off the form's children, so it is not deleted twice.
  QWidget autreParent(&Fenetre);
  autreParent.setGeometry(200, 0, 200, 200);
  autreParent.show();
  auto* r1 = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Semaine"), QPoint(10, 10));
  auto* r2 = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Jour"), QPoint(10, 40));
  auto* r3 = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Salles"), QPoint(10, 70));
  auto* r4 = Creer<TQSCustomRadioButton>(&autreParent, QStringLiteral("Mois"), QPoint(10, 10));
  r3->SetGroupeIndex(1);
  // The three can be checked together because no two of them share both parent and group index.
  for (TQSCustomRadioButton* r : {r1, r3, r4}) r->SetChecked(true);
  Clics.clear();

  // A click on a checked one: nothing, no event.
  Cliquer(r1);
  EXPECT_TRUE(r1->Checked());
  EXPECT_TRUE(Clics.empty());

  Cliquer(r2);
  EXPECT_TRUE(r2->Checked());
  EXPECT_FALSE(r1->Checked());                  // same group, same parent
  EXPECT_TRUE(r3->Checked());                   // another group
  EXPECT_TRUE(r4->Checked());                   // another parent
  EXPECT_EQ(Clics, std::vector<QWidget*>{r2});  // unchecked, r1 fires nothing
  // The tab stop follows the checked button, so that Tab enters the group on the current choice.
  EXPECT_TRUE(r2->TabStop());
  EXPECT_FALSE(r1->TabStop());
  // Unchecking from code fires nothing either.
  r2->SetChecked(false);
  // Still the single event of the click on r2.
  EXPECT_EQ(Clics.size(), 1u);
}

TEST_F(CaseACocherEssai, LeFocusVenuDUnBoutonRadioLeCoche) {
  auto* depart = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Départ"), QPoint(10, 10));
  auto* arrivee = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Arrivée"), QPoint(10, 40));
  auto* skinne = Creer<TQSSkinRadioButton>(&Fenetre, QStringLiteral("Habillé"), QPoint(10, 70));
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Case"), QPoint(10, 100));
  // In a group of its own, arrivee can be checked or unchecked without changing the other radio
  // buttons.
  arrivee->SetGroupeIndex(1);
  // Here the focus does not come from a radio button, so depart fires nothing; it only serves as
  // the one that loses the focus on the next line.
  depart->setFocus(Qt::TabFocusReason);
  arrivee->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(arrivee->Checked());
  EXPECT_EQ(Clics, std::vector<QWidget*>{arrivee});
  // From a check box, or from a radio button of a derived class: nothing;
  // the rule looks at the class of the one that loses the focus.
  arrivee->SetCheckedSansEvenement(false);
  caseACocher->setFocus(Qt::TabFocusReason);
  arrivee->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(arrivee->Checked());
  // The focus leaves arrivee, whose class is TQSCustomRadioButton itself, so skinne is checked. On
  // the way back it leaves the derived class, and arrivee stays unchecked.
  skinne->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(skinne->Checked());
  arrivee->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(arrivee->Checked());
  EXPECT_EQ(Clics, (std::vector<QWidget*>{arrivee, skinne}));
}

TEST_F(CaseACocherEssai, TailleAutomatique) {
  const TFont police = PoliceControleParDefaut();
  const QFontMetrics metriques(police.EnQFont());
  // Text height plus 2, but at least the 11 pixels of the box, then 4 more: a font 15 pixels high
  // gives max(17, 11) + 4 = 21.
  const int hauteur = std::max(metriques.height() + 2, 11) + 4;
  auto* vide = Creer<TQSCustomCheckBox>(&Fenetre, QString());
  EXPECT_EQ(vide->size(), QSize(13, hauteur));  // 11 + 2
  struct Cas {
    const char* Nom;
    QString Caption;
    int LargeurTexte;
  };
  const Cas cas[] = {
      {"caption", QStringLiteral("Afficher les absences"),
       metriques.horizontalAdvance(QStringLiteral("Afficher les absences"))},
      {"accelerator not measured", QStringLiteral("&Valider"), metriques.horizontalAdvance(QStringLiteral("Valider"))},
  };
  for (const Cas& c : cas) {
    auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, c.Caption);
    // A text 100 pixels wide gives a check box of 125 and a radio button of 123. The 25 is made of
    // the 11, 12 and 2 taken off again in the word wrap check below.
    EXPECT_EQ(caseACocher->size(), QSize(c.LargeurTexte + 25, hauteur)) << c.Nom;
    auto* radio = Creer<TQSCustomRadioButton>(&Fenetre, c.Caption);
    EXPECT_EQ(radio->size(), QSize(c.LargeurTexte + 23, hauteur)) << c.Nom;
  }
  auto* radioVide = Creer<TQSCustomRadioButton>(&Fenetre, QString());
  EXPECT_EQ(radioVide->size(), QSize(23, hauteur));  // the radio button always counts 12
  // A new font re-sizes; word wrap keeps the width and takes the lines' height.
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Emploi du temps de la semaine"));
  TFont grande = police;
  grande.SetSize(14);
  caseACocher->SetFont(grande);
  const QFontMetrics metriquesGrande(grande.EnQFont());
  EXPECT_EQ(caseACocher->width(),
            metriquesGrande.horizontalAdvance(QStringLiteral("Emploi du temps de la semaine")) + 25);
  caseACocher->SetFont(police);
  // AutoSize is off during the resize and then put back: turning it on must compute the size at
  // once, and without word wrap the 110 pixels are lost.
  caseACocher->SetAutoSize(false);
  caseACocher->resize(110, 20);
  caseACocher->SetAutoSize(true);
  EXPECT_EQ(caseACocher->size(),
            QSize(metriques.horizontalAdvance(QStringLiteral("Emploi du temps de la semaine")) + 25, hauteur));
  caseACocher->SetAutoSize(false);
  caseACocher->resize(110, 20);
  // With AutoSize off, word wrap alone must not touch the size.
  caseACocher->SetWordWrap(true);
  EXPECT_EQ(caseACocher->size(), QSize(110, 20));
  caseACocher->SetAutoSize(true);
  TCanvas mesure;
  mesure.Font() = police;
  // The width left to the text is 110 - 11 - 12 - 2 = 85 pixels. With DT_CALCRECT nothing is
  // drawn: the call sets the height of zone to that of the wrapped lines.
  QRect zone(0, 0, 110 - 11 - 12 - 2, 0);
  mesure.DrawText(QStringLiteral("Emploi du temps de la semaine"), zone, DT_CALCRECT | DT_WORDBREAK);
  // If the text held on one line, the next check would prove nothing about wrapping, hence an
  // ASSERT.
  ASSERT_GT(zone.height(), metriques.height());  // two lines at least
  EXPECT_EQ(caseACocher->size(), QSize(110, zone.height() + 2 + 4));
  // Without AutoSize the size stays.
  caseACocher->SetAutoSize(false);
  caseACocher->resize(200, 40);
  caseACocher->SetCaption(QStringLiteral("Autre"));
  EXPECT_EQ(caseACocher->size(), QSize(200, 40));
}

TEST_F(CaseACocherEssai, CouleursDuCadreEtDeLaMarque) {
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Absences"));
  auto* radio = Creer<TQSCustomRadioButton>(&Fenetre, QStringLiteral("Cours"), QPoint(10, 40));
  // Yellow differs from the white inside the box, so a pixel tells whether it belongs to the
  // control's background or to the box.
  caseACocher->SetColor(clYellow);
  radio->SetColor(clYellow);
  caseACocher->SetCouleurAppui(clRed);
  // With a font 15 pixels high, y0 is (15 + 6 - 11) / 2 = 5, and the box covers rows 5 to 15.
  const int y0 = HautBoite(caseACocher->Font());
  struct Cas {
    const char* Nom;
    bool Actif;
    TCheckBoxState Etat;
    // Interieur is read just inside the frame's corner. Marque and MarqueVoisine are two
    // neighbours on one row: equal for a full mark, different for the hatched one.
    TColor Cadre, Interieur, Marque, MarqueVoisine;
  };
  const TColor B3 = 0xB3B3B3, C73 = 0x737373;
  const Cas cas[] = {
      {"unchecked", true, TCheckBoxState::cbUnchecked, B3, clWhite, clWhite, clWhite},
      {"checked", true, TCheckBoxState::cbChecked, B3, clWhite, C73, C73},
      {"grayed: hatched", true, TCheckBoxState::cbGrayed, B3, clWhite, C73, clWhite},
      {"disabled checked", false, TCheckBoxState::cbChecked, B3, clYellow, B3, B3},
      {"disabled unchecked: empty box", false, TCheckBoxState::cbUnchecked, B3, clYellow, clYellow, clYellow},
  };
  for (const Cas& c : cas) {
    caseACocher->setEnabled(c.Actif);
    caseACocher->SetCheckedSansEvenement(false);
    caseACocher->SetState(c.Etat);
    const QImage image = test::CaptureWidget(*caseACocher);
    EXPECT_EQ(test::CouleurPixel(image, 1, y0), c.Cadre) << c.Nom;
    // The opposite corner: columns 1 to 11 and rows y0 to y0 + 10 make a square of 11 pixels.
    EXPECT_EQ(test::CouleurPixel(image, 11, y0 + 10), c.Cadre) << c.Nom;
    EXPECT_EQ(test::CouleurPixel(image, 2, y0 + 1), c.Interieur) << c.Nom;
    EXPECT_EQ(test::CouleurPixel(image, 3, y0 + 2), c.Marque) << c.Nom;  // the mark's first pixel
    EXPECT_EQ(test::CouleurPixel(image, 4, y0 + 2), c.MarqueVoisine) << c.Nom;
    EXPECT_EQ(test::CouleurPixel(image, 0, 0), clYellow) << c.Nom;  // Color around
  }
  // Held: the inside in the pressed colour until the release (no tab stop:
  // the focus rectangle the click brings would cover the box).
  caseACocher->setEnabled(true);
  caseACocher->SetTabStop(false);
  caseACocher->SetState(TCheckBoxState::cbUnchecked);
  QTest::mousePress(caseACocher, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(caseACocher->SourisEnfoncee());
  EXPECT_EQ(test::CouleurPixel(test::CaptureWidget(*caseACocher), 2, y0 + 1), clRed);
  QTest::mouseRelease(caseACocher, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(caseACocher->SourisEnfoncee());
  EXPECT_EQ(test::CouleurPixel(test::CaptureWidget(*caseACocher), 2, y0 + 1), clWhite);

  // The radio button: the circle's left point, its dot's centre.
  for (bool actif : {true, false}) {
    radio->setEnabled(actif);
    radio->SetChecked(true);
    const QImage image = test::CaptureWidget(*radio);
    // The circle has the same 11 pixels as the box: its left point is at column 1 and its centre
    // at 1 + 5 = 6, on row y0 + 5.
    EXPECT_EQ(test::CouleurPixel(image, 1, y0 + 5), B3) << actif;
    EXPECT_EQ(test::CouleurPixel(image, 6, y0 + 5), actif ? C73 : B3) << actif;
    EXPECT_EQ(test::CouleurPixel(image, 3, y0 + 5), actif ? clWhite : clYellow) << actif;  // between them
  }
}

TEST_F(CaseACocherEssai, DroiteAGaucheTransparenceEtFocus) {
  const int y0 = HautBoite(PoliceControleParDefaut());
  // Right to left: the box on the right.
  auto* caseACocher = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Absences"));
  caseACocher->SetColor(clYellow);
  caseACocher->SetChecked(true);
  caseACocher->setLayoutDirection(Qt::RightToLeft);
  QImage image = test::CaptureWidget(*caseACocher);
  const int W = caseACocher->width();
  // Columns W - 12 to W - 2 hold the 11 pixels of the box, and column W - 1 stays free, as column
  // 0 does from left to right.
  EXPECT_EQ(test::CouleurPixel(image, W - 12, y0), TColor(0xB3B3B3));
  EXPECT_EQ(test::CouleurPixel(image, W - 2, y0 + 10), TColor(0xB3B3B3));
  // The mark itself is not mirrored: it starts two columns after the left side of the box, as in
  // the other direction (3 - 1 = 2).
  EXPECT_EQ(test::CouleurPixel(image, W - 10, y0 + 2), TColor(0x737373));
  EXPECT_EQ(test::CouleurPixel(image, 1, y0), clYellow);
  EXPECT_EQ(test::CouleurPixel(image, W - 1, y0), clYellow);

  // Transparent on a panel framed in red: the frame shows under the control.
  auto* panel = new TQSPanelArrondi(&Fenetre);
  panel->setGeometry(10, 100, 200, 60);
  panel->SetColor(clAqua);
  panel->Arrondi()->SetBordure(true);
  panel->Arrondi()->CouleurBordure()->SetCouleurActive(clRed);
  panel->show();
  // Placed at (0, 0), the control covers the panel's corner, so its own first row and column lie
  // over the red frame.
  auto* surPanel = Creer<TQSCustomCheckBox>(panel, QStringLiteral("Sur le panel"), QPoint(0, 0));
  EXPECT_EQ(test::CouleurPixel(test::CaptureWidget(*surPanel), 0, 0), clAqua);  // the parent's colour
  surPanel->SetTransparent(true);
  image = test::CaptureWidget(*surPanel);
  EXPECT_EQ(test::CouleurPixel(image, 0, 0), clRed);
  EXPECT_EQ(test::CouleurPixel(image, 5, 0), clRed);
  EXPECT_EQ(test::CouleurPixel(image, 0, surPanel->height() - 1), clRed);
  // One column further in, the one-pixel frame is passed and the panel's fill shows.
  EXPECT_EQ(test::CouleurPixel(image, 1, surPanel->height() - 1), clAqua);

  // The focus rectangle: only a focused tab stop shows it, inside its place.
  auto* focus = Creer<TQSCustomCheckBox>(&Fenetre, QStringLiteral("Focus"), QPoint(10, 200));
  focus->SetColor(clWhite);
  const QImage sans = test::CaptureWidget(*focus);
  focus->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(focus->hasFocus());
  const QImage avec = test::CaptureWidget(*focus);
  // Grows into the smallest rectangle holding the pixels that the focus changed; it stays empty if
  // nothing was drawn.
  QRect difference;
  for (int y = 0; y < avec.height(); ++y)
    for (int x = 0; x < avec.width(); ++x)
      if (avec.pixel(x, y) != sans.pixel(x, y)) difference |= QRect(x, y, 1, 1);
  EXPECT_FALSE(difference.isEmpty());
  // The last 5 columns must be the same with and without the focus.
  EXPECT_TRUE(QRect(0, 0, focus->width() - 5, focus->height()).contains(difference));
  focus->SetTabStop(false);
  // The images are compared whole: without the tab stop, not one pixel of the rectangle may
  // remain.
  EXPECT_EQ(test::CaptureWidget(*focus), sans);
}

// A form given skin data, passing it to its controls.
class FicheSkinneeCases : public QWidget, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  FicheSkinneeCases() : TSkinnableParCompagnon(this) {}
};

TEST_F(CaseACocherEssai, CouleursEtPolicesDeLaSkin) {
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  const TJeuxCouleurs& jeu = skin.SkinJeuxCouleurs();
  // The check box reads font 1 and the radio button font 0. A name changed in one and a height in
  // the other show which font a control took.
  skin.GetPolice(1)->SetName(QStringLiteral("Courier"));
  skin.GetPolice(0)->SetHeight(-15);
  // Declared after skin, the form and its controls are destroyed first, while the skin data still
  // exists.
  FicheSkinneeCases fiche;
  auto* caseACocher = Creer<TQSSkinCheckBox>(&fiche, QStringLiteral("Case"));
  auto* radio = Creer<TQSSkinRadioButton>(&fiche, QStringLiteral("Radio"), QPoint(10, 40));
  auto* propre = Creer<TQSSkinCheckBox>(&fiche, QStringLiteral("Couleur propre"), QPoint(10, 70));
  propre->SetColor(clRed);
  propre->SetUseSkinFont(false);
  // Reaches the controls created so far; the one added further down has to find the data by
  // itself.
  fiche.SetQSSkinData(&skin);
  EXPECT_EQ(caseACocher->GetQSSkinData(), &skin);
  EXPECT_TRUE(caseACocher->ParentColor());
  EXPECT_EQ(caseACocher->CouleurCoche(), jeu.CouleurFoncee);
  EXPECT_EQ(caseACocher->CouleurAppui(), jeu.CouleurMoyen1);
  EXPECT_EQ(caseACocher->Font().Name(), "Courier");
  EXPECT_EQ(caseACocher->Font().Height(), skin.GetPolice(1)->Height());
  EXPECT_EQ(radio->CouleurCoche(), jeu.CouleurFoncee);
  EXPECT_EQ(radio->CouleurAppui(), TColor(0xB3B3B3));  // the radio button keeps its own
  EXPECT_EQ(radio->Font().Height(), -15);
  EXPECT_EQ(radio->Font().Name(), "Arial");
  EXPECT_EQ(propre->Color(), jeu.CouleurLight);  // its own colour: the set's
  EXPECT_EQ(propre->Font(), PoliceControleParDefaut());
  // The new font re-sized the control.
  EXPECT_EQ(radio->height(), std::max(QFontMetrics(radio->Font().EnQFont()).height() + 2, 11) + 4);
  // A control placed after the form got its skin finds it at its first paint.
  auto* tardive = Creer<TQSSkinCheckBox>(&fiche, QStringLiteral("Tardive"), QPoint(10, 100));
  EXPECT_EQ(tardive->GetQSSkinData(), nullptr);
  EXPECT_EQ(tardive->CouleurCoche(), TColor(0x737373));
  // Checked, so that the captured image holds a pixel of the mark to compare with the skin's
  // colour.
  tardive->SetCheckedSansEvenement(true);
  const QImage image = test::CaptureWidget(*tardive);
  EXPECT_EQ(tardive->GetQSSkinData(), &skin);
  EXPECT_EQ(tardive->CouleurCoche(), jeu.CouleurFoncee);
  EXPECT_EQ(tardive->Font().Name(), "Courier");
  EXPECT_EQ(test::CouleurPixel(image, 3, HautBoite(tardive->Font()) + 2), jeu.CouleurFoncee);  // painted in it
}

TEST_F(CaseACocherEssai, PlanchesDesCasesEtDesBoutonsRadio) {
  struct Etat {
    const char* Libelle;
    TCheckBoxState EtatCase;
    // The flags default to an active control at rest, so a row gives values up to the last flag
    // that departs from it.
    bool Actif = true, Focus = false, Enfonce = false, Transparent = false, DroiteAGauche = false;
  };
  const Etat etats[] = {
      {"non cochée", TCheckBoxState::cbUnchecked},
      {"cochée", TCheckBoxState::cbChecked},
      {"grisée", TCheckBoxState::cbGrayed},
      {"inactive", TCheckBoxState::cbChecked, false},
      {"focus", TCheckBoxState::cbChecked, true, true},
      {"enfoncée", TCheckBoxState::cbUnchecked, true, false, true},
      {"transparente", TCheckBoxState::cbChecked, true, false, false, true},
      {"droite à gauche", TCheckBoxState::cbChecked, true, false, false, false, true},
  };
  // AType is a null pointer that carries only a type, from which T is deduced; it is not followed.
  auto planche = [&](const QString& ANom, auto* AType) {
    using T = std::remove_pointer_t<decltype(AType)>;
    test::TPlancheContact sortie(ANom, 4);
    for (const Etat& e : etats) {
      // A radio button has no grayed state, so its sheet has one image less than that of the check
      // boxes.
      if (std::is_same_v<T, TQSCustomRadioButton> && e.EtatCase == TCheckBoxState::cbGrayed) continue;
      auto* panel = new TQSPanelArrondi(&Fenetre);
      panel->setGeometry(0, 0, 150, 30);
      // The transparent case gets another fill and a border, without which transparency would look
      // the same as an opaque control of the panel's colour.
      panel->SetColor(e.Transparent ? 0xF0D8A0 : 0xF5F5F5);
      panel->Arrondi()->SetBordure(e.Transparent);
      panel->Arrondi()->CouleurBordure()->SetCouleurActive(0x737373);
      panel->show();
      auto* controle = Creer<T>(panel, QStringLiteral("&Absences du jour"), QPoint(4, 4));
      if (!e.Transparent) controle->SetColor(0xF5F5F5);
      controle->SetTransparent(e.Transparent);
      controle->setLayoutDirection(e.DroiteAGauche ? Qt::RightToLeft : Qt::LeftToRight);
      // Unchecked needs no call, as a new control starts that way.
      if (e.EtatCase == TCheckBoxState::cbChecked)
        controle->SetCheckedSansEvenement(true);
      else if (e.EtatCase == TCheckBoxState::cbGrayed)
        controle->SetState(e.EtatCase);
      controle->setEnabled(e.Actif);
      if (e.Focus) controle->setFocus(Qt::TabFocusReason);
      // The button is held during the capture, then released outside the control, so that the
      // press ends without a click before the panel is deleted.
      if (e.Enfonce) QTest::mousePress(controle, Qt::LeftButton, {}, QPoint(5, 5));
      sortie.Ajouter(QString::fromUtf8(e.Libelle), *panel);
      if (e.Enfonce) QTest::mouseRelease(controle, Qt::LeftButton, {}, QPoint(-5, -5));
      // Takes the control with it; the next panel is placed at the same spot.
      delete panel;
    }
    // Only the result of the save is checked; the looks are left to the eye.
    EXPECT_FALSE(sortie.Enregistrer(cSuiteCaseACocher).isEmpty());
  };
  planche(QStringLiteral("CaseACocher"), static_cast<TQSCustomCheckBox*>(nullptr));
  planche(QStringLiteral("BoutonRadio"), static_cast<TQSCustomRadioButton*>(nullptr));
}

}  // namespace
}  // namespace ks
