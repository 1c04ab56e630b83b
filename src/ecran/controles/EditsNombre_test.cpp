#include "ecran/controles/EditsNombre.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include "core/objects/Exception.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

template <class TChamp>
class ChampBips : public TChamp {
 public:
  using TChamp::TChamp;
  int Bips = 0;

 protected:
  void Biper() override { ++Bips; }
};

class EditsNombreEssai : public test::TEssaiEcran {
 protected:
  EditsNombreEssai() {
    Fenetre.resize(300, 80);
    Entier.setGeometry(10, 10, 100, 20);
    Autre.setGeometry(10, 40, 100, 20);
    Heure.setGeometry(150, 10, 100, 20);
    Fenetre.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
    Entier.setFocus();
  }
  // Types ATexte into the integer field, from an empty text.
  QString Taper(const QString& ATexte) {
    Entier.clear();
    QTest::keyClicks(&Entier, ATexte);
    return Entier.text();
  }
  QWidget Fenetre;
  ChampBips<TQSEditEntier> Entier{&Fenetre};
  QLineEdit Autre{&Fenetre};
  ChampBips<TQSEditHeure> Heure{&Fenetre};
};

TEST_F(EditsNombreEssai, BornesEtSigne) {
  EXPECT_TRUE(Entier.alignment() & Qt::AlignRight);
  Entier.SetBornes(true, 0, 100);
  EXPECT_FALSE(Entier.NegatifAutorise());
  Entier.SetBornes(true, 5, 5);
  EXPECT_TRUE(Entier.NegatifAutorise());
  EXPECT_FALSE(Entier.BornesActives());

  struct Cas {
    bool Negatif;
    int Min, Max;
    const char* Frappe;
    const char* Texte;
    int Bips;
  };
  const Cas cas[] = {
      {true, 0, 100, "1000", "100", 1},  // a fourth digit
      {true, 0, 100, "-5", "5", 1},      // no minus sign
      {true, -50, 20, "-50", "-50", 0},  {true, -50, 20, "-500", "-50", 1},
      {true, -50, 20, "205", "20", 1},   {true, 0, 0, "5-", "5", 1},  // the minus sign first only
      {true, 0, 0, "--5", "-5", 1},      {false, 0, 0, "a1b2", "12", 2},
  };
  for (const Cas& c : cas) {
    Entier.SetBornes(c.Negatif, c.Min, c.Max);
    Entier.Bips = 0;
    EXPECT_EQ(Taper(QString::fromUtf8(c.Frappe)), QString::fromUtf8(c.Texte)) << c.Frappe;
    EXPECT_EQ(Entier.Bips, c.Bips) << c.Frappe;
  }
  Entier.SetBornes(true, -50, 20);
  Taper(QStringLiteral("-50"));
  EXPECT_EQ(Entier.Valeur(), -50);
  EXPECT_TRUE(Entier.ValeurDansBornes());
}

TEST_F(EditsNombreEssai, TexteInvalideEtFocus) {
  Entier.SetValeur(42);
  int changements = 0;
  Entier.OnChange = [&](QWidget*) { ++changements; };
  // Set or pasted, an invalid text gives back the last valid value.
  Entier.setText(QStringLiteral("12a"));
  EXPECT_EQ(Entier.text(), QStringLiteral("42"));
  EXPECT_EQ(Entier.Valeur(), 42);
  QApplication::clipboard()->setText(QStringLiteral("7x"));
  Entier.selectAll();
  Entier.paste();
  EXPECT_EQ(Entier.text(), QStringLiteral("42"));
  EXPECT_GE(changements, 2);
  // A lone minus sign stays, the value unchanged.
  Entier.SetBornes(true, 0, 0);
  Taper(QStringLiteral("-"));
  EXPECT_EQ(Entier.text(), QStringLiteral("-"));
  EXPECT_EQ(Entier.Valeur(), 42);
  // Empty: without VideAutorise the value stays; leaving shows it.
  Taper(QStringLiteral("7"));
  QTest::keyClick(&Entier, Qt::Key_Backspace);
  EXPECT_EQ(Entier.Valeur(), 7);
  Autre.setFocus();
  EXPECT_EQ(Entier.text(), QStringLiteral("7"));
  // With VideAutorise: 0, shown on leaving.
  Entier.SetVideAutorise(true);
  Entier.setFocus();
  Entier.selectAll();
  QTest::keyClick(&Entier, Qt::Key_Backspace);
  EXPECT_EQ(Entier.Valeur(), 0);
  EXPECT_EQ(Entier.text(), QString());
  Autre.setFocus();
  EXPECT_EQ(Entier.text(), QStringLiteral("0"));
  // The undetermined text survives leaving.
  Entier.setFocus();
  Entier.AfficherTexteIndetermine();
  EXPECT_EQ(Entier.text(), QStringLiteral("XXX"));
  EXPECT_TRUE(Entier.EstTexteIndetermine());
  Autre.setFocus();
  EXPECT_EQ(Entier.text(), QStringLiteral("XXX"));
}

TEST_F(EditsNombreEssai, HeureSaisie) {
  Heure.setFocus();
  EXPECT_TRUE(Heure.EstVide());
  EXPECT_EQ(Heure.text(), QStringLiteral("  :  "));
  struct Cas {
    const char* Avant;
    int Position;
    char Touche;
    const char* Apres;
  };
  const Cas cas[] = {
      {"15:30", 0, '7', "23:30"},  // clamped to 23
      {"45:30", 0, '2', "23:30"},
      {"12:00", 3, '6', "12:00"},  // 12:60 refused
      {"12:00", 2, '4', "12:40"},  // over the separator
      {"12:00", 1, '9', "19:00"},
      {"  :  ", 0, '0', "0 :  "},
  };
  for (const Cas& c : cas) {
    Heure.setText(QString::fromUtf8(c.Avant));
    Heure.setCursorPosition(c.Position);
    QTest::keyClick(&Heure, c.Touche);
    EXPECT_EQ(Heure.text(), QString::fromUtf8(c.Apres)) << c.Avant << " " << c.Touche;
  }
  // Letters and a paste out of the mask change nothing.
  Heure.setText(QStringLiteral("12:00"));
  Heure.setCursorPosition(0);
  QTest::keyClick(&Heure, 'a');
  EXPECT_EQ(Heure.text(), QStringLiteral("12:00"));
  EXPECT_EQ(Heure.Bips, 1);
  QApplication::clipboard()->setText(QStringLiteral("bonjour"));
  Heure.selectAll();
  Heure.paste();
  EXPECT_EQ(Heure.text(), QStringLiteral("12:00"));
  // Backspace blanks a digit, the separator kept.
  Heure.setCursorPosition(5);
  QTest::keyClick(&Heure, Qt::Key_Backspace);
  QTest::keyClick(&Heure, Qt::Key_Backspace);
  EXPECT_EQ(Heure.text(), QStringLiteral("12:  "));
  QTest::keyClick(&Heure, Qt::Key_Backspace);
  EXPECT_EQ(Heure.text(), QStringLiteral("1 :  "));
  EXPECT_EQ(Heure.cursorPosition(), 1);
}

TEST_F(EditsNombreEssai, HeureLectureEtSeparateur) {
  Heure.setText(QStringLiteral("08:30"));
  EXPECT_DOUBLE_EQ(Heure.GetHeure(), 510.0 / 1440);
  EXPECT_EQ(Heure.text(), QStringLiteral("08:30"));
  Heure.setText(QStringLiteral(" 8:30"));
  EXPECT_DOUBLE_EQ(Heure.GetHeure(), 510.0 / 1440);
  EXPECT_EQ(Heure.text(), QStringLiteral("08:30"));
  Heure.SetSeparateur(u'h');
  EXPECT_EQ(Heure.text(), QStringLiteral("08h30"));
  EXPECT_EQ(Heure.TexteVide(), QStringLiteral("  h  "));
  Heure.SetHeure(13.0 / 24 + 5.0 / 1440);
  EXPECT_EQ(Heure.text(), QStringLiteral("13h05"));
  // A text out of the mask never reaches the field.
  Heure.setText(QStringLiteral("1-h30"));
  EXPECT_EQ(Heure.text(), QStringLiteral("13h05"));
  // Other than digits and blanks: the conversion error.
  int32_t h = 0, m = 0;
  try {
    TQSEditHeure::LireHeuresMinutes(QStringLiteral("1-:30"), h, m);
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'1-' n'est pas une valeur entière correcte"));
  }
}

TEST_F(EditsNombreEssai, HeureHorsDeLaJournee) {
  // A set or pasted text may hold any digits: GetHeure takes only a time of
  // the day, from 00:00 to 23:59, and leaves any other text as it was.
  const struct {
    const char* Texte;
    double Valeur;  // -1: refused
  } cas[] = {
      {"23:59", 1439.0 / 1440}, {"00:00", 0}, {"  :  ", 0}, {"24:00", -1},
      {"23:60", -1},            {"45:30", -1}, {"99:99", -1},
  };
  for (const auto& c : cas) {
    const QString texte = QString::fromUtf8(c.Texte);
    Heure.setText(texte);
    ASSERT_EQ(Heure.text(), texte);
    if (c.Valeur >= 0) {
      EXPECT_DOUBLE_EQ(Heure.GetHeure(), c.Valeur) << c.Texte;
      continue;
    }
    try {
      Heure.GetHeure();
      ADD_FAILURE() << c.Texte << " read";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("'") + texte + QStringLiteral("' n'est pas une heure correcte"));
    }
    EXPECT_EQ(Heure.text(), texte);
  }
}

// The keys an in-place input ends on reach the integer field's
// keyPressEvent and nothing else: no focus move, no dialog button.
class EntierTouches : public TQSEditEntier {
 public:
  using TQSEditEntier::TQSEditEntier;
  QList<int> Touches;

 protected:
  void keyPressEvent(QKeyEvent* AEvenement) override {
    if (AEvenement->key() != Qt::Key_Shift) Touches << AEvenement->key();
    TQSEditEntier::keyPressEvent(AEvenement);
  }
};

TEST_F(EditsNombreEssai, ToucheSpecialesGardeesParLEntier) {
  QDialog dialogue;
  dialogue.resize(200, 80);
  EntierTouches champ(&dialogue);
  champ.setGeometry(10, 10, 80, 20);
  QLineEdit suivant(&dialogue);
  suivant.setGeometry(10, 40, 80, 20);
  QPushButton defaut(QStringLiteral("OK"), &dialogue);
  defaut.setGeometry(100, 10, 60, 20);
  defaut.setDefault(true);
  int clics = 0;
  QObject::connect(&defaut, &QPushButton::clicked, [&] { ++clics; });
  // The skinned buttons' dialog keys (Enter, Escape) leave them to the field too.
  TQSbsSkinButton ok(&dialogue), annuler(&dialogue);
  ok.SetDefault(true);
  annuler.SetCancel(true);
  ok.OnClick = annuler.OnClick = [&](QWidget*) { ++clics; };
  dialogue.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
  champ.setFocus();
  champ.SetValeur(12);
  const struct {
    Qt::Key Touche;
    Qt::KeyboardModifiers Etat;
  } touches[] = {
      {Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Up, Qt::NoModifier},
      {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Down, Qt::NoModifier},
  };
  for (const auto& t : touches) {
    champ.Touches.clear();
    QTest::keyClick(&champ, t.Touche, t.Etat);
    ASSERT_EQ(champ.Touches.size(), 1) << t.Touche;
    EXPECT_EQ(champ.Touches[0], int(t.Touche));
    EXPECT_TRUE(champ.hasFocus()) << t.Touche;
    EXPECT_TRUE(dialogue.isVisible()) << t.Touche;
  }
  EXPECT_EQ(clics, 0);
  // The arrows still move the caret; the text is the value's.
  champ.setCursorPosition(2);
  QTest::keyClick(&champ, Qt::Key_Left);
  EXPECT_EQ(champ.cursorPosition(), 1);
  EXPECT_EQ(champ.text(), QStringLiteral("12"));
  // A plain line edit beside it lets Tab move on and Enter go to the
  // default button (the dialog's own rules).
  suivant.setFocus();
  QTest::keyClick(&suivant, Qt::Key_Return);
  EXPECT_EQ(clics, 1);
  QTest::keyClick(&suivant, Qt::Key_Tab);
  EXPECT_FALSE(suivant.hasFocus());
}

}  // namespace
}  // namespace ks
