/*
 * Exercises the input boxes in a real, exposed window, because focus changes and typed keys drive
 * much of their behaviour. A shared fixture provides a combo, an edit and a numeric edit side by
 * side, and moving the focus between them triggers the handling done on leaving. The spin box and
 * the mask edit are created inside their own tests. Some tests also record pictures of the boxes
 * in their normal and disabled states.
 */
#include "ecran/controles/BoitesSaisieSkin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QtTest/QTest>

#include "ecran/controles/MenuContextuel.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// Reduces a menu to the texts of its enabled entries, in menu order, so one comparison covers both
// presence and enabling.
QStringList ActifsBoite(const QMenu* AMenu) {
  QStringList actifs;
  for (const QAction* a : AMenu->actions())
    if (!a->isSeparator() && a->isEnabled()) actifs << a->text();
  return actifs;
}

// Each test gets fresh widgets. The combo is 100 pixels wide, and the expected list widths are
// worked out from that.
class BoitesSaisieEssai : public test::TEssaiEcran {
 protected:
  BoitesSaisieEssai() {
    Fenetre.resize(420, 200);
    Combo.setGeometry(10, 10, 100, HauteurBoiteSaisie);
    Edit.setGeometry(10, 40, 150, HauteurBoiteSaisie);
    Numerique.setGeometry(10, 70, 100, HauteurBoiteSaisie);
    Fenetre.show();
    // Without an exposed window, focus requests and key events might not reach the boxes.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  }
  // A text ALargeur pixels wide, or a little more, in AFont.
  static QString TexteDeLargeur(const QFont& AFont, int ALargeur) {
    // Grows one "W" at a time, so the result can exceed ALargeur by up to one letter.
    QString texte;
    while (QFontMetrics(AFont).horizontalAdvance(texte) < ALargeur) texte += u'W';
    return texte;
  }
  // Declared before its children so that it is destroyed after them; they detach from it first and
  // it does not delete them a second time.
  QWidget Fenetre;
  TQSbsSkinComboBox Combo{&Fenetre};
  TQSbsSkinEdit Edit{&Fenetre};
  TQSbsSkinNumericEdit Numerique{&Fenetre};
};

TEST_F(BoitesSaisieEssai, ListeDuComboALaLargeurDeSesElements) {
  EXPECT_EQ(TQSbsSkinEdit().height(), HauteurBoiteSaisie);
  EXPECT_TRUE(Combo.AutoListSize());
  EXPECT_TRUE(dynamic_cast<TQSbsPopupListBox*>(Combo.view()));
  const QFont police = Combo.view()->font();
  Combo.addItem(TexteDeLargeur(police, 10));
  Combo.addItem(TexteDeLargeur(police, 70));
  // Guards the next check: the overshoot must stay within 80, since 20 + 80 just fits the combo's
  // 100 pixels.
  EXPECT_LE(QFontMetrics(police).horizontalAdvance(Combo.itemText(1)), 80);
  EXPECT_EQ(Combo.LargeurListe(), 0);
  const QString moyen = TexteDeLargeur(police, 120);
  Combo.addItem(moyen);
  EXPECT_EQ(Combo.LargeurListe(), 20 + QFontMetrics(police).horizontalAdvance(moyen));
  Combo.addItem(TexteDeLargeur(police, 400));
  // At least 20 + 400, cut to three times the combo's 100 pixels.
  EXPECT_EQ(Combo.LargeurListe(), 300);
  // Past DropDownCount the list's scroll bar counts.
  Combo.clear();
  Combo.SetDropDownCount(2);
  // Three items for two visible rows, one more than fits without scrolling.
  for (int i = 0; i < 3; ++i) Combo.addItem(moyen);
  EXPECT_EQ(Combo.LargeurListe(), 20 + QFontMetrics(police).horizontalAdvance(moyen) +
                                      Combo.view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Combo.view()));
  Combo.showPopup();
  // showPopup sets a minimum width, so the view may end up wider but not narrower.
  EXPECT_GE(Combo.view()->width(), Combo.LargeurListe());
  test::TPlancheContact planche(QStringLiteral("BoitesSaisie"), 2);
  planche.Ajouter(QStringLiteral("combo ouvert"), *Combo.view()->window());
  Combo.hidePopup();
  Edit.setText(QStringLiteral("Salle 12"));
  planche.Ajouter(QStringLiteral("normales"), Fenetre);
  Edit.setFocus();
  planche.Ajouter(QStringLiteral("édition avec le focus"), Fenetre);
  Edit.setEnabled(false);
  Combo.setEnabled(false);
  Numerique.setEnabled(false);
  planche.Ajouter(QStringLiteral("désactivées"), Fenetre);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("BoitesSaisieSkin")).isEmpty());
}

TEST_F(BoitesSaisieEssai, OperationsSansEvenement) {
  int changements = 0, clics = 0;
  Combo.OnChange = [&](QWidget*) { ++changements; };
  Combo.OnClick = [&](QWidget*) { ++clics; };
  // The first item added becomes current by itself, a change of index that must stay silent here.
  Combo.AjouterSansEvenement(QStringLiteral("Lundi"));
  Combo.AjouterSansEvenement(QStringLiteral("Mardi"));
  Combo.SetItemIndexSansEvenement(1);
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(changements, 0);
  // The index goes from 1 to 0 with the handlers back in place: the first change counted.
  Combo.SetItemIndex(0);
  EXPECT_EQ(changements, 1);
  // A different case still matches, and moving from 0 to 1 is the second change. The unknown text
  // below leaves both the index and the count alone.
  EXPECT_EQ(Combo.SelectionnerTexte(QStringLiteral("MARDI")), 1);
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(Combo.SelectionnerTexte(QStringLiteral("Jeudi")), -1);
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(changements, 2);
  Combo.ViderSansEvenement();
  EXPECT_EQ(Combo.count(), 0);
  EXPECT_EQ(changements, 2);
  // The silent calls have moved the handlers out several times; both must be back afterwards.
  EXPECT_TRUE(Combo.OnChange);
  EXPECT_TRUE(Combo.OnClick);
}

TEST_F(BoitesSaisieEssai, MenuDeLEditEtFocus) {
  Edit.setText(QStringLiteral("Salle 12"));
  Edit.setReadOnly(true);
  Edit.setSelection(0, 5);
  QApplication::clipboard()->setText(QStringLiteral("x"));
  // Read-only rules out cutting, pasting and deleting. Five of the eight characters are selected,
  // so selecting the rest is still offered.
  EXPECT_EQ(ActifsBoite(Edit.ConstruireMenuContextuel()), (QStringList{"Copier", "Sélectionner tout"}));
  Edit.setReadOnly(false);
  Edit.deselect();
  QApplication::clipboard()->clear();
  // No selection and an empty clipboard leave one entry; undo is absent too, because setText
  // clears the history.
  EXPECT_EQ(ActifsBoite(Edit.ConstruireMenuContextuel()), QStringList{"Sélectionner tout"});
  Edit.selectAll();
  // With the whole text selected, the entry to select everything is disabled in turn.
  EXPECT_EQ(ActifsBoite(Edit.ConstruireMenuContextuel()),
            (QStringList{"Couper", "Copier", "Supprimer"}));
  // Leaving: the caret back at the start.
  Edit.setFocus();
  Edit.setCursorPosition(6);
  // Taking the focus for another box of the same window is what sends the edit its focusOutEvent.
  Numerique.setFocus();
  EXPECT_EQ(Edit.cursorPosition(), 0);
}

TEST_F(BoitesSaisieEssai, EditNumerique) {
  // Needed before typing: an integer box would refuse the separator and keep "35".
  Numerique.SetValueType(TValueType::vtFloat);
  Numerique.setFocus();
  Numerique.clear();
  QTest::keyClicks(&Numerique, QStringLiteral("3.5x"));
  // Expects a comma as the decimal separator: the typed "." became one, and the "x" was dropped.
  EXPECT_EQ(Numerique.text(), QStringLiteral("3,5"));
  int corrections = 0;
  Numerique.OnAutoCorrectionMinMax = [&](QWidget*) { ++corrections; };
  Numerique.SetBornes(0, 10);
  // Leaving the box commits the text; 3.5 lies within 0..10, so no correction is reported.
  Edit.setFocus();
  EXPECT_EQ(corrections, 0);
  EXPECT_DOUBLE_EQ(Numerique.Value(), 3.5);
  Numerique.setFocus();
  Numerique.clear();
  QTest::keyClicks(&Numerique, QStringLiteral("12"));
  Edit.setFocus();
  // 12 exceeds 10: one notification, then the value and the text are both brought to 10.
  EXPECT_EQ(corrections, 1);
  EXPECT_DOUBLE_EQ(Numerique.Value(), 10);
  EXPECT_EQ(Numerique.text(), QStringLiteral("10"));
}

TEST_F(BoitesSaisieEssai, CompteurEntierEtDecimal) {
  TQSbsSkinSpinEdit annee(&Fenetre);
  annee.setGeometry(200, 10, 60, HauteurBoiteSaisie);
  annee.show();
  EXPECT_EQ(annee.height(), HauteurBoiteSaisie);
  EXPECT_EQ(annee.ValueType(), TValueType::vtInteger);
  EXPECT_DOUBLE_EQ(annee.Increment(), 1);
  int changements = 0;
  // Counts only calls whose sender is this box, so a wrong sender would show up as a missing
  // change.
  annee.OnChange = [&](QWidget* ASender) { changements += ASender == &annee; };
  // Bounds inactive while equal (both 0), or while Min is not below Max.
  annee.SetValue(-30000);
  EXPECT_DOUBLE_EQ(annee.Value(), -30000);
  // 1761 is above the maximum, still 0, so the pair is not yet a range and the value stays -30000.
  annee.SetMinValue(1761);
  EXPECT_FALSE(annee.BornesActives());
  annee.SetMaxValue(9999);
  EXPECT_TRUE(annee.BornesActives());
  // The pair is now valid, and applying it moves the value up to the minimum without a SetValue.
  EXPECT_DOUBLE_EQ(annee.Value(), 1761);
  annee.SetValue(2026.6);
  EXPECT_DOUBLE_EQ(annee.Value(), 2027);  // an integer box rounds
  // The three changes are -30000, 1761 and 2027.
  EXPECT_EQ(changements, 3);
  annee.SetValue(2027);
  EXPECT_EQ(changements, 3);  // no change, no event
  // The arrows step by Increment within the bounds; typing within MaxLength.
  annee.setFocus();
  QTest::keyClick(&annee, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(annee.Value(), 2028);
  annee.SetValue(9999);
  QTest::keyClick(&annee, Qt::Key_Up);
  // At the maximum the arrow has no effect; the value does not wrap round.
  EXPECT_DOUBLE_EQ(annee.Value(), 9999);
  annee.SetMaxLength(4);
  EXPECT_EQ(annee.MaxLength(), 4);
  // Selecting first lets the typed digits replace the old text; otherwise the four characters
  // already there would leave no room.
  annee.selectAll();
  QTest::keyClicks(&annee, QStringLiteral("201456"));
  QTest::keyClick(&annee, Qt::Key_Return);
  // Only "2014" of the six digits fits, and Return commits it.
  EXPECT_DOUBLE_EQ(annee.Value(), 2014);
  // Decimal values.
  annee.SetMinValue(0);
  // Equal bounds release the value again, so 1.126 can be set below without being clamped.
  annee.SetMaxValue(0);
  annee.SetValueType(TValueType::vtFloat);
  annee.SetIncrement(0.25);
  annee.SetValue(1.126);
  // Two decimals, the initial setting, round 1.126 to 1.13; one step of 0.25 down gives 0.88.
  EXPECT_DOUBLE_EQ(annee.Value(), 1.13);
  QTest::keyClick(&annee, Qt::Key_Down);
  EXPECT_DOUBLE_EQ(annee.Value(), 0.88);
  annee.SetDecimal(1);
  EXPECT_EQ(annee.decimals(), 1);
  annee.SetValueType(TValueType::vtInteger);
  EXPECT_EQ(annee.decimals(), 0);
}

TEST_F(BoitesSaisieEssai, MasqueDesEcrans) {
  // The screens' mask letters and their Qt equivalents (the digit letters
  // swapped, letters and "letter or digit" apart, the case switches).
  const struct {
    const char* Masque;
    const char* Qt;
    bool Litteraux;
  } cas[] = {
      {"!90:00;1; ", "09:99; ", true},      {"000-0000;0;_", "999-9999;_", false},
      {"LLl\\L\\A;1;*", "AAaL\\A;*", true},  {">AAA<aa", ">NNN<nn;_", true},
      {"<>CCc", "!XXx;_", true},             {"(999) 000", "(000) 999;_", true},
      {"a#H-b", "n#\\H-\\b;_", true},       {"", "", true},
      {"99/99;0", "00/00;_", false},
  };
  for (const auto& c : cas) {
    // Starts as the opposite of the expected answer, so a function that left it alone would fail.
    bool litteraux = !c.Litteraux;
    EXPECT_EQ(TQSbsSkinMaskEdit::MasqueQt(QString::fromUtf8(c.Masque), litteraux), QString::fromUtf8(c.Qt)) << c.Masque;
    EXPECT_EQ(litteraux, c.Litteraux) << c.Masque;
  }

  TQSbsSkinMaskEdit telephone(&Fenetre);
  telephone.setGeometry(200, 40, 120, HauteurBoiteSaisie);
  telephone.show();
  EXPECT_EQ(telephone.height(), HauteurBoiteSaisie);
  // Without a mask, Text is simply the editor's text, empty here.
  EXPECT_EQ(telephone.Text(), QString());
  telephone.SetEditMask(QStringLiteral("00.00.00;0;_"));
  EXPECT_EQ(telephone.EditMask(), QStringLiteral("00.00.00;0;_"));
  telephone.setFocus();
  telephone.setCursorPosition(0);
  // The digit mask refuses the "a", and the caret jumps over the dots, so the digits land in the
  // first two pairs.
  QTest::keyClicks(&telephone, QStringLiteral("01a23"));
  EXPECT_EQ(telephone.EditText(), QStringLiteral("01.23.__"));
  EXPECT_EQ(telephone.Text(), QStringLiteral("0123"));
  telephone.SetEditMask(QStringLiteral("00.00.00;1;_"));
  telephone.setText(QStringLiteral("0123"));
  // The literals are now kept, and the two places not filled come back as spaces.
  EXPECT_EQ(telephone.Text(), QStringLiteral("01.23.  "));
  // Position 6 is the first place after the second dot in "01.23.".
  telephone.setCursorPosition(6);
  QTest::keyClicks(&telephone, QStringLiteral("45"));
  EXPECT_EQ(telephone.Text(), QStringLiteral("01.23.45"));
  test::TPlancheContact planche(QStringLiteral("CompteurEtMasque"));
  TQSbsSkinSpinEdit compteur(&Fenetre);
  compteur.setGeometry(200, 70, 60, HauteurBoiteSaisie);
  compteur.SetValue(2026);
  compteur.show();
  planche.Ajouter(QStringLiteral("compteur et masque"), Fenetre);
  telephone.setEnabled(false);
  compteur.setEnabled(false);
  planche.Ajouter(QStringLiteral("désactivés"), Fenetre);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("BoitesSaisieSkin")).isEmpty());
}

TEST_F(BoitesSaisieEssai, CouleursDuSkin) {
  // Declared before the controls that refer to it, so it outlives them.
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  // The second set replaces the first; the checks below compare with this one.
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  TQSbsSkinListBox liste;
  int postInit = 0;
  liste.OnPostInitSkinData = [&](TQSbsSkinData* ASender) { postInit += ASender == &skin; };
  liste.SetQSSkinData(&skin);
  // Setting the skin data runs the initialisation at once; the list has not been shown or painted.
  EXPECT_EQ(postInit, 1);
  EXPECT_EQ(CouleurDepuisQt(liste.palette().color(QPalette::Base)), JeuCouleursCaramel().CouleurLight);
  TQSbsSkinScrollBox boite;
  boite.SetQSSkinData(&skin);
  EXPECT_EQ(CouleurDepuisQt(boite.palette().color(QPalette::Window)), JeuCouleursCaramel().CouleurLight);
  EXPECT_EQ(TQSbsSkinPasswordEdit().echoMode(), QLineEdit::Password);
}

}  // namespace
}  // namespace ks
