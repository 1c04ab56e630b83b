/*
 * Drives real Qt widgets from the skin pack and checks their properties, recorded clicks and
 * painted pixels. One fixture shows and activates a form, then makes buttons through Creer, whose
 * handler appends the sender to Clics; the other puts a gauge, scroll bar, slider and edit panel
 * on a form under the skin style. In both, the form hands its skin data to its children, so a look
 * is tested by giving the form a skin, changing the control's state and comparing captured pixels
 * with palette colours. Two further tests save contact sheets to be judged by eye.
 */
#include "ecran/controles/ControlesSkin.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QtTest/QTest>
#include <vector>

#include "ecran/skin/DessinerObjet.h"
#include "impression/moteur/Graphiques.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/StyleSkin.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

using test::CouleurPixel;

const QString cSuite = QStringLiteral("ControlesSkin");

// A form that gives its skin data to its children.
class FicheSkinneeEssai : public QDialog, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  // QDialog comes first in the base list, so it is already built when this is passed to the
  // companion base.
  FicheSkinneeEssai() : TSkinnableParCompagnon(this) {}
};

// A skinned form shown and active, its buttons' clicks counted by sender.
class BoutonSkinEssai : public test::TEssaiEcran {
 protected:
  BoutonSkinEssai() {
    Skin.Charger(QStringLiteral(":/skin/ESSAI"));
    Skin.SetSkinJeuxCouleurs(Olive);
    Fiche.resize(700, 300);
    Fiche.show();
    Fiche.activateWindow();
    // Focus and key events depend on an active window, so a failed wait here explains later focus
    // failures in the same test.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fiche));
  }
  // Makes a button owned by its parent, the fixture's form unless AParent is given. The caption
  // goes in before the move because setting it can change the width while holding the right edge;
  // moving last puts the left edge exactly at APosition.
  TQSbsSkinButton* Creer(const QString& ACaption, QPoint APosition = {10, 10}, QWidget* AParent = nullptr) {
    auto* bouton = new TQSbsSkinButton(AParent ? AParent : &Fiche);
    bouton->SetCaption(ACaption);
    bouton->move(APosition);
    bouton->OnClick = [this](QWidget* ASender) { Clics.push_back(ASender); };
    bouton->show();
    // The pointer of the tests may sit where it shows: not hot.
    QEvent sortie(QEvent::Leave);
    QApplication::sendEvent(bouton, &sortie);
    return bouton;
  }
  // Measures with the button's own font, so expected widths follow the fonts of the machine
  // instead of being fixed pixel counts.
  static int LargeurTexte(const TQSbsSkinButton& ABouton, const QString& ATexte) {
    return TQSRetaillageObjet::LargeurTexteSelonPolice(ABouton.Font(), ATexte);
  }

  const TJeuxCouleurs Olive = JeuCouleursReference();
  TQSbsSkinData Skin;
  // Declared after Skin, so destroyed before it: the form and its child buttons never outlive the
  // skin data they were given.
  FicheSkinneeEssai Fiche;
  std::vector<QWidget*> Clics;
};

// Starts from a 75 by 26 button at x = 10, so its right edge is at 85; the width checks below rest
// on that edge. The text widths are measured before the loop, with the font the captions will use.
TEST_F(BoutonSkinEssai, ValeursACreationEtLargeurSelonLaCharte) {
  auto* bouton = Creer(QString());
  EXPECT_EQ(bouton->size(), QSize(75, 26));
  EXPECT_EQ(bouton->Font().Name(), QStringLiteral("Arial"));
  EXPECT_EQ(bouton->Font().Size(), 8);
  EXPECT_EQ(bouton->SkinDataName(), QStringLiteral("button"));
  EXPECT_TRUE(bouton->TabStop());
  EXPECT_TRUE(bouton->CanFocused());
  EXPECT_EQ(bouton->Margin(), -1);
  EXPECT_EQ(bouton->GroupeAlignementIndex(), -1);
  EXPECT_EQ(bouton->GroupeAlignement(), TLeftRight::taRightJustify);

  // Under 26 characters 30 pixels of margin, from 26 on 60; never under 75.
  const QString vingtCinq = QStringLiteral("Enregistrer les absences.");  // 25
  const QString vingtSix = vingtCinq + QLatin1Char('x');
  // Guards the literal itself: with another length the two long cases would no longer sit on
  // either side of the 26-character threshold.
  ASSERT_EQ(vingtCinq.length(), 25);
  struct Cas {
    QString Caption;
    int Attendue;
  };
  const Cas cas[] = {
      {QStringLiteral("OK"), 75},
      {vingtCinq, std::max(75, 30 + LargeurTexte(*bouton, vingtCinq))},
      {vingtSix, std::max(75, 60 + LargeurTexte(*bouton, vingtSix))},
  };
  for (const Cas& c : cas) {
    bouton->SetCaption(c.Caption);
    EXPECT_EQ(bouton->LargeurSelonCharte(), c.Attendue) << c.Caption.toStdString();
    EXPECT_EQ(bouton->width(), c.Attendue) << c.Caption.toStdString();
  }
  // The 26-character caption has to need more than the minimum, otherwise the checks on the right
  // edge and on the kept width would pass without the button ever having grown.
  EXPECT_GT(bouton->width(), 75);
  // Right-aligned by default: the right edge stayed at 85.
  EXPECT_EQ(bouton->x() + bouton->width(), 85);
  // Without the charter the width stays.
  bouton->SetCharteGraphique(false);
  bouton->SetCaption(QStringLiteral("OK"));
  // "OK" alone would give 75, so finding the 26-character width shows that the caption change did
  // not resize. Turning the charter back on recomputes at once from the current caption, without
  // another SetCaption.
  EXPECT_EQ(bouton->width(), std::max(75, 60 + LargeurTexte(*bouton, vingtSix)));
  bouton->SetCharteGraphique(true);
  EXPECT_EQ(bouton->width(), 75);
  // A margin below -1 is ignored.
  bouton->SetMargin(-5);
  EXPECT_EQ(bouton->Margin(), -1);
  bouton->SetMargin(2);
  EXPECT_EQ(bouton->Margin(), 2);
}

// The two 75-wide buttons start edge to edge: 500 to 575 and 575 to 650. Growing one must push the
// group leftward while 650 stays fixed, for example a 90-wide first button moves to x = 485.
TEST_F(BoutonSkinEssai, GroupeDAlignementADroite) {
  auto* premier = Creer(QStringLiteral("A"), {500, 200});
  auto* second = Creer(QStringLiteral("B"), {575, 200});
  premier->SetGroupeAlignementIndex(0);
  second->SetGroupeAlignementIndex(0);
  // A caption needing 90: the first keeps its right edge on the second's left.
  QString texte = QStringLiteral("Valider");
  while (30 + LargeurTexte(*premier, texte) < 90) texte += QLatin1Char('e');
  premier->SetCaption(texte);
  const int largeur = premier->width();
  // The loop stops when text plus the short-caption margin of 30 reaches 90. A smaller width would
  // mean the caption was not applied, and the position checks would say nothing about the group.
  ASSERT_GE(largeur, 90);
  EXPECT_EQ(premier->x(), 575 - largeur);
  EXPECT_EQ(premier->x() + premier->width(), 575);
  EXPECT_EQ(second->x(), 575);
  // A wider second caption: its right edge stays at 650 and the first still touches it.
  second->SetCaption(QStringLiteral("Annuler toutes les modifications"));
  EXPECT_EQ(second->x() + second->width(), 650);
  EXPECT_EQ(premier->x() + premier->width(), second->x());
  // Left-justified, the group packs toward the left; the side is the group's.
  auto* gauche = Creer(QStringLiteral("C"), {10, 250});
  // Placed with a gap on purpose: the button at 10 ends at 85, so joining the group has to pull
  // this one from 200 to 85. The side is set before the index, so the group is already
  // left-justified when they join.
  auto* droite = Creer(QStringLiteral("D"), {200, 250});
  gauche->SetGroupeAlignement(TLeftRight::taLeftJustify);
  droite->SetGroupeAlignement(TLeftRight::taLeftJustify);
  gauche->SetGroupeAlignementIndex(1);
  droite->SetGroupeAlignementIndex(1);
  EXPECT_EQ(droite->x(), 85);  // joining, it came to touch
  gauche->SetCaption(QStringLiteral("Une légende bien plus longue"));
  EXPECT_EQ(gauche->x(), 10);
  EXPECT_EQ(droite->x(), gauche->x() + gauche->width());
  // Setting the side on one member is enough: the other member of group 1 reports the new side
  // without being touched.
  gauche->SetGroupeAlignement(TLeftRight::taRightJustify);
  EXPECT_EQ(droite->GroupeAlignement(), TLeftRight::taRightJustify);
  EXPECT_EQ(premier->GroupeAlignement(), TLeftRight::taRightJustify);  // another group
}

TEST_F(BoutonSkinEssai, GroupesDeBascule) {
  TQSbsSkinButton* boutons[3];
  for (int i = 0; i < 3; ++i) {
    // Steps of 80 with 75-wide buttons put them at x = 10, 90 and 170, leaving 5 pixels between
    // neighbours so that none covers another.
    boutons[i] = Creer(QStringLiteral("G%1").arg(i), {10 + 80 * i, 10});
    boutons[i]->SetGroupIndex(1);
  }
  auto* autreGroupe = Creer(QStringLiteral("H"), {10, 60});
  autreGroupe->SetGroupIndex(2);
  // A group button takes no focus and no tab stop.
  EXPECT_FALSE(boutons[0]->CanFocused());
  EXPECT_FALSE(boutons[0]->TabStop());
  EXPECT_EQ(boutons[0]->focusPolicy(), Qt::NoFocus);

  // Exclusive: one down releases the others of its group only; clicked at once.
  QTest::mouseClick(autreGroupe, Qt::LeftButton, {}, QPoint(5, 5));
  // The button of group 2 is already down here, so its state at the end shows whether exclusion
  // crosses group numbers.
  QTest::mouseClick(boutons[0], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(boutons[0]->Down());
  QTest::mouseClick(boutons[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(boutons[0]->Down());
  EXPECT_TRUE(boutons[1]->Down());
  EXPECT_TRUE(autreGroupe->Down());
  EXPECT_FALSE(boutons[1]->hasFocus());
  EXPECT_EQ(Clics, (std::vector<QWidget*>{autreGroupe, boutons[0], boutons[1]}));
  // Clicking the down one again leaves it down, no click.
  QTest::mouseClick(boutons[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(boutons[1]->Down());
  // Three earlier clicks remain three: in an exclusive group, pressing the button that is already
  // down changes nothing and OnClick is not called.
  EXPECT_EQ(Clics.size(), 3u);

  // Independent with AllowAllUp: each toggles by itself.
  for (TQSbsSkinButton* bouton : boutons) bouton->SetAllowAllUp(true);
  QTest::mouseClick(boutons[2], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(boutons[1]->Down());
  EXPECT_TRUE(boutons[2]->Down());
  // With AllowAllUp, a click that raises a button counts like one that lowers it, so the record
  // goes from 3 to 5: button 2 down, then button 1 up.
  QTest::mouseClick(boutons[1], Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(boutons[1]->Down());
  EXPECT_EQ(Clics.size(), 5u);
  EXPECT_EQ(Clics.back(), boutons[1]);
}

// Separates pressing from clicking: the press lowers the button and takes focus, but the click
// depends on where the release happens.
TEST_F(BoutonSkinEssai, SourisRelacheeDehorsNiClicNiEnfonce) {
  auto* bouton = Creer(QStringLiteral("Valider"));
  QTest::mousePress(bouton, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(bouton->Down());
  EXPECT_TRUE(bouton->hasFocus());
  // x = -30 is left of the button. The release still goes to the pressed widget, as with Qt's
  // mouse grab, and must raise it without a click.
  QTest::mouseRelease(bouton, Qt::LeftButton, {}, QPoint(-30, 5));
  EXPECT_FALSE(bouton->Down());
  EXPECT_TRUE(Clics.empty());
  QTest::mouseClick(bouton, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(bouton->Down());
  EXPECT_EQ(Clics, std::vector<QWidget*>{bouton});
  // Space down and up clicks the focused button once.
  QTest::keyPress(bouton, Qt::Key_Space);
  EXPECT_TRUE(bouton->Down());
  QTest::keyRelease(bouton, Qt::Key_Space);
  EXPECT_FALSE(bouton->Down());
  EXPECT_EQ(Clics.size(), 2u);
}

// Sets up the three roles Enter and Escape choose between: a default button with result 1, a plain
// button with result 0 and a cancel button with result 2. The line edit gives the focus a place
// outside the buttons, so the key has to find its button through the form.
TEST_F(BoutonSkinEssai, ToucheEntreeEchapEtAccelerateurDansUnDialogue) {
  auto* saisie = new QLineEdit(&Fiche);
  saisie->move(10, 100);
  saisie->show();
  auto* valider = Creer(QStringLiteral("Valider"), {10, 10});
  valider->SetDefault(true);
  valider->SetModalResult(1);
  auto* autre = Creer(QStringLiteral("&Imprimer"), {100, 10});
  auto* annuler = Creer(QStringLiteral("Annuler"), {200, 10});
  annuler->SetCancel(true);
  annuler->SetModalResult(2);
  // Another button focused: Enter clicks it, not the default one.
  autre->setFocus();
  QTest::keyClick(autre, Qt::Key_Return);
  EXPECT_EQ(Clics, std::vector<QWidget*>{autre});
  // The focused button's modal result was left at 0, so its click does not close the form.
  EXPECT_TRUE(Fiche.isVisible());
  // The focus elsewhere: Enter clicks the default one, whose result closes the dialog.
  saisie->setFocus();
  EXPECT_TRUE(valider->DefautActif());
  EXPECT_FALSE(autre->DefautActif());
  // Key_Enter is the keypad key, whereas the earlier step used Key_Return; both have to trigger a
  // button.
  QTest::keyClick(saisie, Qt::Key_Enter);
  EXPECT_EQ(Clics.back(), valider);
  EXPECT_EQ(Fiche.result(), 1);
  EXPECT_FALSE(Fiche.isVisible());

  // The default button's result closed the form, so it must be shown and active again before focus
  // and keys can work. Clearing Clics lets the next checks compare the whole record.
  Fiche.show();
  Fiche.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Fiche));
  saisie->setFocus();
  Clics.clear();
  // Escape with a modifier: nothing; alone: Cancel.
  for (Qt::KeyboardModifier modificateur : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier})
    QTest::keyClick(saisie, Qt::Key_Escape, modificateur);
  EXPECT_TRUE(Clics.empty());
  EXPECT_TRUE(Fiche.isVisible());
  QTest::keyClick(saisie, Qt::Key_Escape);
  EXPECT_EQ(Clics, std::vector<QWidget*>{annuler});
  // Cancel gives 2 and the default button gave 1, so a result left from the earlier closing could
  // not pass here.
  EXPECT_EQ(Fiche.result(), 2);

  Fiche.show();
  Fiche.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Fiche));
  saisie->setFocus();
  Clics.clear();
  // Alt and the caption's letter: focus and click.
  QTest::keyClick(&Fiche, Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(Clics, std::vector<QWidget*>{autre});
  EXPECT_TRUE(autre->hasFocus());
  EXPECT_TRUE(Fiche.isVisible());  // its result is 0
}

// Calls ExecuterClic directly, with no mouse or key, to pin the order of its steps: the modal
// result goes to the dialog, then OnClick runs or else the action, and the dialog closes if its
// result is still not 0.
TEST_F(BoutonSkinEssai, ExecuterClicResultatPuisOnClickOuAction) {
  QAction action(QStringLiteral("Exporter"));
  int executions = 0;
  QObject::connect(&action, &QAction::triggered, [&executions]() { ++executions; });
  auto* bouton = Creer(QString());
  bouton->SetModalResult(3);
  // OnClick first sets the result back to 0: the dialog stays open.
  std::vector<int> resultatsVus;
  // Records the dialog's result on entry, then resets it. Seeing 3 in the record shows that the
  // result was assigned before the handler, and the reset lets the handler veto the closing.
  bouton->OnClick = [&](QWidget*) {
    resultatsVus.push_back(Fiche.result());
    Fiche.setResult(0);
  };
  bouton->SetAction(&action);
  EXPECT_EQ(bouton->Caption(), QStringLiteral("Exporter"));
  bouton->ExecuterClic();
  EXPECT_EQ(resultatsVus, std::vector<int>{3});  // the result came before OnClick
  EXPECT_EQ(executions, 0);                      // OnClick in place of the action
  EXPECT_TRUE(Fiche.isVisible());
  // Without OnClick the action runs; the result closes the dialog.
  bouton->OnClick = nullptr;
  // With no handler to reset it, the result 3 survives the action and the dialog closes.
  bouton->ExecuterClic();
  EXPECT_EQ(executions, 1);
  EXPECT_EQ(Fiche.result(), 3);
  EXPECT_FALSE(Fiche.isVisible());
  // The action's state follows.
  action.setEnabled(false);
  EXPECT_FALSE(bouton->isEnabled());
  // A group button (CanFocused False) gives no result.
  Fiche.setResult(7);
  // The action is a local that dies before the button, which belongs to the fixture's form; this
  // ends the link while both exist.
  bouton->SetAction(nullptr);
  // The button still carries modal result 3. The 7 set beforehand therefore stays only because a
  // group button cannot take focus and so passes no result on.
  bouton->SetGroupIndex(4);
  bouton->ExecuterClic();
  EXPECT_EQ(Fiche.result(), 7);
}

// Glyphs are numbered from 1: normal, disabled, pressed, hot. A state whose number exceeds
// NumGlyphs falls back to 1.
TEST_F(BoutonSkinEssai, NumeroDuGlyphe) {
  auto* bouton = Creer(QString());
  struct Cas {
    int NumGlyphs;
    bool Enabled, Down, Hot;
    int Attendu;
  };
  // Pressed wins over hot, so four glyphs with both states give 3. With two glyphs, 3 does not
  // exist and the answer is 1; with three, hot would need number 4 and also gives 1.
  const Cas cas[] = {
      {4, true, true, true, 3},  {2, true, true, true, 1},   {4, true, false, true, 4}, {3, true, false, true, 1},
      {4, true, false, false, 1}, {4, false, false, false, 2}, {1, false, false, false, 1},
  };
  for (const Cas& c : cas) {
    bouton->SetNumGlyphs(c.NumGlyphs);
    // Only the enabled state is read from the button; pressed and hot are passed as arguments, so
    // no events are needed.
    bouton->setEnabled(c.Enabled);
    EXPECT_EQ(bouton->NumeroGlyphe(c.Down, c.Hot), c.Attendu) << c.NumGlyphs << c.Enabled << c.Down << c.Hot;
  }
}

// Walks one button through its states with three skin objects that define fewer and fewer looks,
// to show which look replaces an absent one.
TEST_F(BoutonSkinEssai, AspectsDepuisLaSkinEtRepli) {
  Fiche.SetQSSkinData(&Skin);
  auto* bouton = Creer(QString(), {10, 10});
  // Pixel (1, 1), read below, lies on the row where a focus frame would run; a button that cannot
  // take focus keeps that frame out of the capture.
  bouton->SetCanFocused(false);
  // A pixel of the content, where no text is drawn (no caption).
  auto fond = [&]() { return CouleurPixel(test::CaptureWidget(*bouton), 37, 13); };
  // Each call to fond captures the button afresh, so it shows the current state. (37, 13) is about
  // the centre of a 75 by 26 button.
  EXPECT_EQ(fond(), Olive.CouleurClaire);
  EXPECT_EQ(CouleurPixel(test::CaptureWidget(*bouton), 1, 1), Olive.CouleurSombre);
  EXPECT_EQ(bouton->SkinLue().CouleurInactif, Olive.CouleurMoyen2);
  // The skin's font (bold, height -11) came in.
  EXPECT_EQ(bouton->Font().Height(), -11);
  QTest::mouseMove(bouton, QPoint(5, 5));
  // The enter event is sent by hand so that hot does not depend on the real pointer. Point (5, 5)
  // in a button placed at (10, 10) is (15, 15) in the form.
  QEnterEvent entree(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
  QApplication::sendEvent(bouton, &entree);
  EXPECT_TRUE(bouton->Hot());
  EXPECT_EQ(fond(), Olive.CouleurMoyen1);
  // The button is still hot here, so the change of colour shows that the pressed look takes
  // precedence.
  bouton->SetDown(true);
  EXPECT_EQ(fond(), Olive.CouleurMoyen2);
  // Pressed and hot are both cleared before disabling, so the disabled look is the only one in
  // play.
  bouton->SetDown(false);
  QEvent sortie(QEvent::Leave);
  QApplication::sendEvent(bouton, &sortie);
  bouton->setEnabled(false);
  EXPECT_EQ(fond(), 0xC0C0C0);

  // An object with normal and hot only: pressed falls back to hot; no
  // disabled look: the enabled one.
  bouton->setEnabled(true);
  bouton->SetSkinDataName(QStringLiteral("case"));
  QApplication::sendEvent(bouton, &entree);
  bouton->SetDown(true);
  // "button" had the same colour when pressed, so the colour alone would not prove the fallback;
  // comparing the two rectangles does.
  EXPECT_EQ(bouton->SkinLue().Enfonce, bouton->SkinLue().Survol);
  EXPECT_EQ(fond(), Olive.CouleurMoyen2);  // the hot look of "case"
  bouton->SetDown(false);
  QApplication::sendEvent(bouton, &sortie);
  bouton->setEnabled(false);
  EXPECT_EQ(fond(), Olive.CouleurClaire);
  // An object with normal only: hot falls back to normal.
  bouton->setEnabled(true);
  bouton->SetSkinDataName(QStringLiteral("tuile"));
  QApplication::sendEvent(bouton, &entree);
  test::CaptureWidget(*bouton);
  EXPECT_EQ(bouton->SkinLue().Survol, bouton->SkinLue().Normal);
}

TEST_F(BoutonSkinEssai, CadreDeFocusAbsentDuBoutonInactif) {
  Fiche.SetQSSkinData(&Skin);
  auto* bouton = Creer(QString(), {10, 10});
  bouton->setFocus();
  ASSERT_TRUE(bouton->hasFocus());
  // The content (2, 2, 71, 22) less one on the right, grown by 1: the dotted
  // frame's top row runs along y = 1, a white pixel every other one.
  QImage image = test::CaptureWidget(*bouton);
  // The frame rectangle is (2, 2, 70, 22) grown to (1, 1, 72, 24), so x runs from 1 to 72. A pixel
  // in two makes about 36 white ones; the upper bound of 37 rules out a solid line, which would
  // give 72.
  int blancs = 0;
  for (int x = 1; x < 73; ++x) blancs += CouleurPixel(image, x, 1) == clWhite;
  EXPECT_GE(blancs, 30);
  EXPECT_LE(blancs, 37);
  bouton->setEnabled(false);
  // Qt ignores setFocus on a disabled widget, and disabling one takes its focus away, so the row
  // must hold no white pixel.
  bouton->setFocus();
  image = test::CaptureWidget(*bouton);
  blancs = 0;
  for (int x = 1; x < 73; ++x) blancs += CouleurPixel(image, x, 1) == clWhite;
  EXPECT_EQ(blancs, 0);
}

// No skin is given to the form, so the button paints its built-in look: system colours at rest,
// fixed colours when hot or pressed.
TEST_F(BoutonSkinEssai, AspectSansSkin) {
  auto* bouton = Creer(QString(), {10, 10});
  bouton->SetCanFocused(false);
  auto pixel = [&](int X, int Y) { return CouleurPixel(test::CaptureWidget(*bouton), X, Y); };
  // System colours are symbolic values. Converting to a Qt colour and back gives the plain colour
  // value that a captured pixel can be compared with.
  EXPECT_EQ(pixel(0, 0), CouleurDepuisQt(CouleurQt(clBtnShadow)));
  EXPECT_EQ(pixel(37, 13), CouleurDepuisQt(CouleurQt(clBtnFace)));
  QEnterEvent entree(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
  QApplication::sendEvent(bouton, &entree);
  EXPECT_EQ(pixel(0, 0), 0x800000);
  EXPECT_EQ(pixel(37, 13), 0xD2BDB6);
  bouton->SetDown(true);
  EXPECT_EQ(pixel(37, 13), 0xB59385);
}

// The triple is ordered blue, green, red, from the high byte down: 0x123456 gives 0x12, 0x34,
// 0x56. A system colour must be resolved to its real components first.
TEST(MethodesConversionGraphique, ColorToTriple) {
  const auto triple = TMethodesConversionGraphique::ColorToTriple(0x123456);
  EXPECT_EQ(triple, (TMethodesConversionGraphique::TRGBTriple{0x12, 0x34, 0x56}));
  const QColor face = CouleurQt(clBtnFace);
  EXPECT_EQ(TMethodesConversionGraphique::ColorToTriple(clBtnFace),
            (TMethodesConversionGraphique::TRGBTriple{uint8_t(face.blue()), uint8_t(face.green()), uint8_t(face.red())}));
}

// The button's looks in the program's skin, for a person to look at.
TEST_F(BoutonSkinEssai, ArtefactsDuBouton) {
  // This skin is local to the test and hides nothing of the fixture's Skin; the form only borrows
  // it and lives longer.
  TQSbsSkinData skin;
  skin.Charger(TSkinPack::DossierSkinCommun());
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  Fiche.SetQSSkinData(&skin);
  test::TPlancheContact planche(QStringLiteral("TQSbsSkinButton"), 4);
  TBitmap glyphes;
  // Four glyphs of 16 by 16 side by side. The tints follow the glyph numbers: green normal, grey
  // disabled, blue pressed, red hot.
  glyphes.SetSize(64, 16);
  const QColor teintes[] = {Qt::darkGreen, Qt::gray, Qt::darkBlue, Qt::red};
  for (int i = 0; i < 4; ++i) glyphes.Image().fill(Qt::transparent);
  {
    // The inner scope ends the painter before the bitmap is used, as Qt requires painting on an
    // image to be finished first.
    QPainter peintre(&glyphes.Image());
    for (int i = 0; i < 4; ++i) {
      // Fuchsia fills the whole cell and is later declared transparent, so only the 10 by 10
      // tinted square should show.
      peintre.fillRect(16 * i, 0, 16, 16, CouleurQt(clFuchsia));
      peintre.fillRect(16 * i + 3, 3, 10, 10, teintes[i]);
    }
  }
  glyphes.SetTransparent(true);
  glyphes.SetTransparentColor(clFuchsia);
  QEnterEvent entree(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
  QEvent sortie(QEvent::Leave);
  auto* bouton = Creer(QStringLiteral("&Valider"), {10, 10});
  bouton->SetCanFocused(false);
  planche.Ajouter(QStringLiteral("normal"), *bouton);
  QApplication::sendEvent(bouton, &entree);
  planche.Ajouter(QStringLiteral("survol"), *bouton);
  bouton->SetDown(true);
  planche.Ajouter(QStringLiteral("enfonce"), *bouton);
  // Leaving removes the hot state while Down stays set, so the next picture shows a lowered group
  // button without the pointer on it.
  QApplication::sendEvent(bouton, &sortie);
  bouton->SetGroupIndex(1);
  planche.Ajouter(QStringLiteral("bas (groupe)"), *bouton);
  auto* focus = Creer(QStringLiteral("Annuler"), {10, 60});
  focus->setFocus();
  planche.Ajouter(QStringLiteral("focus"), *focus);
  focus->setEnabled(false);
  planche.Ajouter(QStringLiteral("inactif"), *focus);
  const char* const dispositions[] = {"glyphe à gauche", "glyphe à droite", "glyphe en haut", "glyphe en bas"};
  // The layout value also indexes dispositions, so the labels must stay in the order of the
  // constants, with blGlyphLeft at 0.
  for (int disposition = blGlyphLeft; disposition <= blGlyphBottom; ++disposition) {
    auto* avecGlyphe = Creer(QStringLiteral("Imprimer"), {10, 110});
    avecGlyphe->SetCanFocused(false);
    avecGlyphe->SetGlyph(glyphes);
    avecGlyphe->SetNumGlyphs(4);
    avecGlyphe->SetLayout(disposition);
    avecGlyphe->SetSpacing(4);
    // With the glyph above or below, its 16 pixels, the spacing of 4 and the text line add up in
    // height, more than the usual 26 can hold comfortably.
    if (disposition >= blGlyphTop) avecGlyphe->resize(avecGlyphe->width(), 48);
    planche.Ajouter(QString::fromUtf8(dispositions[disposition]), *avecGlyphe);
    // The next button takes the same place. Deleting a child also removes it from its Qt parent,
    // so the form will not delete it again.
    delete avecGlyphe;
  }
  QWidget sansSkin;
  sansSkin.resize(200, 60);
  // Declared after its parent, so destroyed first; otherwise the parent would try to delete an
  // object that lives on the stack.
  TQSbsSkinButton simple(&sansSkin);
  simple.SetCaption(QStringLiteral("Sans skin"));
  simple.SetCanFocused(false);
  planche.Ajouter(QStringLiteral("sans skin"), simple);
  QApplication::sendEvent(&simple, &entree);
  planche.Ajouter(QStringLiteral("sans skin, survol"), simple);
  simple.SetDown(true);
  planche.Ajouter(QStringLiteral("sans skin, enfonce"), simple);
  EXPECT_FALSE(planche.Enregistrer(cSuite).isEmpty());
  // The form outlives the local skin, so it must let go of it before the test returns.
  Fiche.SetQSSkinData(nullptr);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// The pack's other controls, with the style of skinned windows.
class ControlesPackEssai : public test::TEssaiEcran {
 protected:
  // Loads two skins in the same palette: the small test skin for exact pixel values and the
  // program's common one for its real objects. Each test chooses which to give the form.
  ControlesPackEssai() {
    Skin.Charger(QStringLiteral(":/skin/ESSAI"));
    Skin.SetSkinJeuxCouleurs(Olive);
    Programme.Charger(TSkinPack::DossierSkinCommun());
    Programme.SetSkinJeuxCouleurs(Olive);
    Fiche.resize(400, 300);
  }
  template <class T>
  T* Ajouter(T* AControle, const QRect& AGeometrie) {
    // Qt does not take ownership of a style set on a widget. Style is declared before Fiche, so it
    // outlives the controls that point to it.
    AControle->setStyle(&Style);
    AControle->setGeometry(AGeometrie);
    return AControle;
  }

  const TJeuxCouleurs Olive = JeuCouleursReference();
  TQSbsSkinData Skin, Programme;
  TStyleSkin Style;
  FicheSkinneeEssai Fiche;
};

TEST_F(ControlesPackEssai, HauteursEtPanneauDEdition) {
  // Each temporary is destroyed at the end of its statement and leaves the form's children by
  // itself.
  EXPECT_EQ(TQSbsSkinGauge(&Fiche).height(), 17);
  EXPECT_EQ(TQSbsSkinPanel(&Fiche).height(), 17);
  EXPECT_EQ(TQSbsSkinListView(&Fiche).height(), 17);
  EXPECT_EQ(TQSbsSkinSlider(&Fiche).height(), 17);
  TQSbsSkinPanelEdit panneau(&Fiche);
  panneau.setGeometry(0, 0, 120, 21);
  EXPECT_EQ(panneau.DefaultFont().Name(), QStringLiteral("Arial"));
  EXPECT_EQ(panneau.DefaultFont().Size(), 8);
  EXPECT_TRUE(panneau.DefaultFont().Style().Contient(TFontStyle::fsBold));
  EXPECT_EQ(panneau.DefaultFont().Color(), clBlack);
  void* interface = nullptr;
  ASSERT_EQ(panneau.QueryInterface(IControleFacadeEdition::IID, &interface), S_OK);
  auto* facade = static_cast<IControleFacadeEdition*>(interface);
  // The edit area leaves 2 pixels at each side and 1 above and below: 120 - 4 = 116 and 21 - 2 =
  // 19. Both kinds must give the same rectangle.
  for (int genre : {0, 2}) EXPECT_EQ(facade->RectangleEdition(genre), QRect(2, 1, 116, 19)) << genre;
  void* skinnable = nullptr;
  EXPECT_EQ(panneau.QueryInterface(ISkinnable::IID, &skinnable), S_OK);
  // The interface comes back through a void pointer, so it must point at the panel's ISkinnable
  // part; with several bases that may differ from the panel's own address.
  EXPECT_EQ(static_cast<ISkinnable*>(skinnable), static_cast<ISkinnable*>(&panneau));
}

TEST_F(ControlesPackEssai, JaugeRecoloreeSaCopieUneFoisParCouleur) {
  auto* jauge = Ajouter(new TQSbsSkinGauge(&Fiche), {10, 10, 100, 17});
  jauge->setRange(0, 100);
  jauge->setValue(50);
  // The gauge already exists when the form receives its skin, so the data must reach existing
  // children too.
  Fiche.SetQSSkinData(&Skin);
  const TObjetSkin* objet = Skin.ChercherObjet(QStringLiteral("gauge"));
  const TPartieSkin* barre = objet->Partie(QStringLiteral("barre"));
  const QRect look = barre->Normal;
  // Read before anything is painted, to compare at the end: recolouring must work on the gauge's
  // own copy, since other controls share this image.
  const TColor avant = CouleurPixel(Skin.Image(barre->Image)->Image(), look.x() + 1, look.y() + 1);
  QImage image = test::CaptureWidget(*jauge);
  EXPECT_EQ(jauge->CouleurDominante(), Olive.CouleurFoncee);
  EXPECT_EQ(jauge->NombreRecolorations(), 1);  // from the dominant colour to $33FF33
  // At 50 out of 100 the bar fills about half of the 100 pixels, so x = 20 is inside it and x = 80
  // is past its end.
  EXPECT_EQ(CouleurPixel(image, 20, 8), 0x33FF33);
  EXPECT_NE(CouleurPixel(image, 80, 8), 0x33FF33);  // past the bar
  jauge->SetQSCouleur(0x2020C0);
  jauge->SetQSCouleur(0x2020C0);
  // One recolouring for the default colour and one for the new one: setting the same colour twice
  // adds nothing.
  EXPECT_EQ(jauge->NombreRecolorations(), 2);
  image = test::CaptureWidget(*jauge);
  EXPECT_EQ(CouleurPixel(image, 20, 8), 0x2020C0);
  // The shared skin is left as it was.
  EXPECT_EQ(CouleurPixel(Skin.Image(barre->Image)->Image(), look.x() + 1, look.y() + 1), avant);
}

TEST_F(ControlesPackEssai, BarreInactiveEtCurseurSurFondClair) {
  auto* barre = Ajouter(new TQSbsSkinScrollBar(Qt::Horizontal, &Fiche), {10, 10, 150, 16});
  auto* curseur = Ajouter(new TQSbsSkinSlider(&Fiche), {10, 40, 150, 17});
  Fiche.SetQSSkinData(&Programme);
  const TObjetSkin* objet = Programme.ChercherObjet(QStringLiteral("hscrollbar"));
  ASSERT_NE(objet, nullptr);
  // A skin object without a disabled look is expected to use its normal one, so the test holds for
  // either kind of skin.
  const QRect attendu = objet->Inactif.isEmpty() ? objet->Normal : objet->Inactif;
  EXPECT_EQ(barre->RectangleInactif(), attendu);
  barre->setEnabled(false);
  const QImage image = test::CaptureWidget(*barre);
  // The middle of the disabled look, stretched along the bar.
  const QImage lookInactif = TStyleSkin::ImageAffichable(*Programme.Image(objet->Image), attendu);
  const int milieu = objet->Client.x() + objet->Client.width() / 2;
  // (75, 8) is the middle of the 150 by 16 bar. The row is scaled to the look's height: a look 20
  // high would be read at 8 * 20 / 16 = 10.
  EXPECT_EQ(CouleurPixel(image, 75, 8), CouleurPixel(lookInactif, milieu, 8 * lookInactif.height() / 16));
  EXPECT_EQ(curseur->CouleurFond(), Olive.CouleurLight);
  // The background must also be in the palette, where Qt's own window painting takes it from.
  EXPECT_EQ(CouleurDepuisQt(curseur->palette().color(QPalette::Window)), Olive.CouleurLight);
}

// The other controls in the program's skin, for a person to look at.
TEST_F(ControlesPackEssai, ArtefactsDesControles) {
  auto* barre = Ajouter(new TQSbsSkinScrollBar(Qt::Horizontal, &Fiche), {10, 10, 150, 16});
  auto* jauge = Ajouter(new TQSbsSkinGauge(&Fiche), {10, 40, 150, 17});
  jauge->setRange(0, 100);
  jauge->setValue(60);
  auto* curseur = Ajouter(new TQSbsSkinSlider(&Fiche), {10, 70, 150, 17});
  curseur->setRange(0, 10);
  curseur->setValue(4);
  auto* panneau = Ajouter(new TQSbsSkinPanelEdit(&Fiche), {10, 100, 150, 21});
  panneau->SetCaption(QStringLiteral("08h30"));
  Fiche.SetQSSkinData(&Programme);
  Fiche.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Fiche));
  test::TPlancheContact planche(QStringLiteral("ControlesPack"), 2);
  planche.Ajouter(QStringLiteral("barre de défilement"), *barre);
  barre->setEnabled(false);
  planche.Ajouter(QStringLiteral("barre de défilement inactive"), *barre);
  planche.Ajouter(QStringLiteral("jauge $33FF33"), *jauge);
  // The low byte of a colour is red, so 0x2020C0 is mostly red, as the next label says.
  jauge->SetQSCouleur(0x2020C0);
  planche.Ajouter(QStringLiteral("jauge rouge"), *jauge);
  planche.Ajouter(QStringLiteral("curseur"), *curseur);
  planche.Ajouter(QStringLiteral("panneau d'édition"), *panneau);
  // Only the saving is asserted; the looks themselves are left to the person who opens the sheet.
  EXPECT_FALSE(planche.Enregistrer(cSuite).isEmpty());
  Fiche.SetQSSkinData(nullptr);
}

}  // namespace
}  // namespace ks
