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

QStringList ActifsBoite(const QMenu* AMenu) {
  QStringList actifs;
  for (const QAction* a : AMenu->actions())
    if (!a->isSeparator() && a->isEnabled()) actifs << a->text();
  return actifs;
}

class BoitesSaisieEssai : public test::TEssaiEcran {
 protected:
  BoitesSaisieEssai() {
    Fenetre.resize(420, 200);
    Combo.setGeometry(10, 10, 100, HauteurBoiteSaisie);
    Edit.setGeometry(10, 40, 150, HauteurBoiteSaisie);
    Numerique.setGeometry(10, 70, 100, HauteurBoiteSaisie);
    Fenetre.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  }
  // A text ALargeur pixels wide, or a little more, in AFont.
  static QString TexteDeLargeur(const QFont& AFont, int ALargeur) {
    QString texte;
    while (QFontMetrics(AFont).horizontalAdvance(texte) < ALargeur) texte += u'W';
    return texte;
  }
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
  EXPECT_LE(QFontMetrics(police).horizontalAdvance(Combo.itemText(1)), 80);
  EXPECT_EQ(Combo.LargeurListe(), 0);
  const QString moyen = TexteDeLargeur(police, 120);
  Combo.addItem(moyen);
  EXPECT_EQ(Combo.LargeurListe(), 20 + QFontMetrics(police).horizontalAdvance(moyen));
  Combo.addItem(TexteDeLargeur(police, 400));
  EXPECT_EQ(Combo.LargeurListe(), 300);
  // Past DropDownCount the list's scroll bar counts.
  Combo.clear();
  Combo.SetDropDownCount(2);
  for (int i = 0; i < 3; ++i) Combo.addItem(moyen);
  EXPECT_EQ(Combo.LargeurListe(), 20 + QFontMetrics(police).horizontalAdvance(moyen) +
                                      Combo.view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Combo.view()));
  Combo.showPopup();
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
  Combo.AjouterSansEvenement(QStringLiteral("Lundi"));
  Combo.AjouterSansEvenement(QStringLiteral("Mardi"));
  Combo.SetItemIndexSansEvenement(1);
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(changements, 0);
  Combo.SetItemIndex(0);
  EXPECT_EQ(changements, 1);
  EXPECT_EQ(Combo.SelectionnerTexte(QStringLiteral("MARDI")), 1);
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(Combo.SelectionnerTexte(QStringLiteral("Jeudi")), -1);
  EXPECT_EQ(Combo.ItemIndex(), 1);
  EXPECT_EQ(changements, 2);
  Combo.ViderSansEvenement();
  EXPECT_EQ(Combo.count(), 0);
  EXPECT_EQ(changements, 2);
  EXPECT_TRUE(Combo.OnChange);
  EXPECT_TRUE(Combo.OnClick);
}

TEST_F(BoitesSaisieEssai, MenuDeLEditEtFocus) {
  Edit.setText(QStringLiteral("Salle 12"));
  Edit.setReadOnly(true);
  Edit.setSelection(0, 5);
  QApplication::clipboard()->setText(QStringLiteral("x"));
  EXPECT_EQ(ActifsBoite(Edit.ConstruireMenuContextuel()), (QStringList{"Copier", "Sélectionner tout"}));
  Edit.setReadOnly(false);
  Edit.deselect();
  QApplication::clipboard()->clear();
  EXPECT_EQ(ActifsBoite(Edit.ConstruireMenuContextuel()), QStringList{"Sélectionner tout"});
  Edit.selectAll();
  EXPECT_EQ(ActifsBoite(Edit.ConstruireMenuContextuel()),
            (QStringList{"Couper", "Copier", "Supprimer"}));
  // Leaving: the caret back at the start.
  Edit.setFocus();
  Edit.setCursorPosition(6);
  Numerique.setFocus();
  EXPECT_EQ(Edit.cursorPosition(), 0);
}

TEST_F(BoitesSaisieEssai, EditNumerique) {
  Numerique.SetValueType(TValueType::vtFloat);
  Numerique.setFocus();
  Numerique.clear();
  QTest::keyClicks(&Numerique, QStringLiteral("3.5x"));
  EXPECT_EQ(Numerique.text(), QStringLiteral("3,5"));
  int corrections = 0;
  Numerique.OnAutoCorrectionMinMax = [&](QWidget*) { ++corrections; };
  Numerique.SetBornes(0, 10);
  Edit.setFocus();
  EXPECT_EQ(corrections, 0);
  EXPECT_DOUBLE_EQ(Numerique.Value(), 3.5);
  Numerique.setFocus();
  Numerique.clear();
  QTest::keyClicks(&Numerique, QStringLiteral("12"));
  Edit.setFocus();
  EXPECT_EQ(corrections, 1);
  EXPECT_DOUBLE_EQ(Numerique.Value(), 10);
  EXPECT_EQ(Numerique.text(), QStringLiteral("10"));
}

TEST_F(BoitesSaisieEssai, CouleursDuSkin) {
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  TQSbsSkinListBox liste;
  int postInit = 0;
  liste.OnPostInitSkinData = [&](TQSbsSkinData* ASender) { postInit += ASender == &skin; };
  liste.SetQSSkinData(&skin);
  EXPECT_EQ(postInit, 1);
  EXPECT_EQ(CouleurDepuisQt(liste.palette().color(QPalette::Base)), JeuCouleursCaramel().CouleurLight);
  TQSbsSkinScrollBox boite;
  boite.SetQSSkinData(&skin);
  EXPECT_EQ(CouleurDepuisQt(boite.palette().color(QPalette::Window)), JeuCouleursCaramel().CouleurLight);
  EXPECT_EQ(TQSbsSkinPasswordEdit().echoMode(), QLineEdit::Password);
}

}  // namespace
}  // namespace ks
