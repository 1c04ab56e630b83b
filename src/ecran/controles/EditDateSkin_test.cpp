/*
 * Drives the date edit as a user would, by keys and clicks, and checks the text shown, the date
 * held and the number of change events. A shared fixture fixes the clock, shows a window and puts
 * the caret at the start of an empty edit. One test types into fresh edits to see which key is
 * refused, another calls the static text check directly, and the last opens the calendar, after
 * limits and forbidden days are set, and picks days in it.
 */
#include "ecran/controles/EditDateSkin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QToolButton>
#include <QtTest/QTest>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// Takes day, month and year in the order the texts show them and reorders them for EncodeDate:
// DE(8, 9, 2014) is 8 September 2014.
TDateTime DE(int AJour, int AMois, int AAnnee) { return EncodeDate(AAnnee, AMois, AJour); }

class EditDateEssai : public test::TEssaiEcran {
 protected:
  // Typing overwrites at the caret, so a test starts with the edit focused and the caret on the
  // first day digit. The window is activated first, since keyboard focus needs an active window.
  EditDateEssai() {
    Fenetre.resize(240, 60);
    Edit.setGeometry(10, 10, 110, Edit.height());
    Fenetre.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
    Fenetre.activateWindow();
    Edit.setFocus();
    Edit.setCursorPosition(0);
  }
  // The keys typed one by one, the text after each.
  QStringList Taper(const QString& ATouches) {
    // One entry per key, refused keys included, so back() is the text after the last key; an empty
    // ATouches leaves nothing for back() to return.
    QStringList textes;
    for (QChar c : ATouches) {
      QTest::keyClick(&Edit, c.toLatin1());
      textes << Edit.displayText();
    }
    return textes;
  }
  // Members are initialised in declaration order, so this comma expression sets the test clock to
  // 11 December 2014 before Edit below is built. The bool only carries the assignment and must
  // stay above Edit.
  bool FAujourdhui = (FHorloge.FMaintenant = QDateTime(QDate(2014, 12, 11), QTime(10, 0)), true);
  // Declared before Edit, hence destroyed after it: Edit leaves its parent first, and the window
  // does not try to delete a member as its child.
  QWidget Fenetre;
  TQSbsSkinDateEdit Edit{&Fenetre};
};

TEST_F(EditDateEssai, Creation) {
  EXPECT_EQ(TQSbsSkinDateEdit::TexteReference(FormatSettingsUtilisateur()), QStringLiteral("31/12/9999"));
  EXPECT_EQ(Edit.height(), HauteurBoiteSaisie);
  EXPECT_EQ(Edit.displayText(), QStringLiteral("  /  /    "));
  EXPECT_EQ(double(Edit.Date()), 0.0);
  EXPECT_TRUE(Edit.JoursInterdits().EstVide());
  EXPECT_EQ(double(Edit.MinDate()), 0.0);
  EXPECT_FALSE(Edit.Bouton()->isHidden());
  Edit.SetButtonMode(false);
  EXPECT_TRUE(Edit.Bouton()->isHidden());
  EXPECT_EQ(Edit.Calendrier()->SkinDataName(), QStringLiteral("Calendar"));
  EXPECT_EQ(Edit.Calendrier()->Arrondi()->RayonCourbure(), 8);
  EXPECT_EQ(Edit.Calendrier()->Arrondi()->CoinsArrondis(), CoinsArrondisParDefaut);
  EXPECT_TRUE(Edit.Calendrier()->Arrondi()->Bordure());
  EXPECT_EQ(Edit.Calendrier()->Arrondi()->LargeurBordure(), 1u);
  EXPECT_TRUE(Edit.Calendrier()->isWindow());
}

TEST_F(EditDateEssai, Frappes) {
  int changements = 0;
  Edit.OnDateChange = [&](TQSbsSkinDateEdit*) { ++changements; };
  struct Cas {
    const char* Nom;
    const char* Touches;
    const char* Texte;  // after the last key
    std::function<void(TQSbsSkinDateEdit&)> Preparer;
  };
  // The texts show where typing stopped. In "32" the 3 can begin a day and stays; the 2 would make
  // 32 and is dropped. 31/02 passes while the year is blank, but 31022015 loses its last 5, the
  // key that completes an impossible date. Limits and forbidden days act at that same key: 7
  // September 2014 is a Sunday and is refused, the 8th is a Monday and passes.
  const Cas cas[] = {
      {"premier chiffre du jour 4", "4", "  /  /    ", nullptr},
      {"premier chiffre du jour 3", "3", "3 /  /    ", nullptr},
      {"jour 32", "32", "3 /  /    ", nullptr},
      {"jour 00", "00", "0 /  /    ", nullptr},
      {"mois 02 après 31, année vide", "3102", "31/02/    ", nullptr},
      {"mois 2 d'abord", "312", "31/  /    ", nullptr},
      {"mois 13", "3113", "31/1 /    ", nullptr},
      {"séparateur avalé", "31/", "31/  /    ", nullptr},
      {"31 février refusé à la dernière touche", "31022015", "31/02/201 ", nullptr},
      {"29 février d'une année bissextile", "29022016", "29/02/2016", nullptr},
      {"année 0000", "01010000", "01/01/000 ", nullptr},
      {"avant MinDate", "31082014", "31/08/201 ",
       [](TQSbsSkinDateEdit& AEdit) { AEdit.SetMinDate(DE(1, 9, 2014)); }},
      {"à MinDate", "01092014", "01/09/2014", [](TQSbsSkinDateEdit& AEdit) { AEdit.SetMinDate(DE(1, 9, 2014)); }},
      {"après MaxDate", "01102014", "01/10/201 ",
       [](TQSbsSkinDateEdit& AEdit) { AEdit.SetMaxDate(DE(30, 9, 2014)); }},
      {"dimanche interdit", "07092014", "07/09/201 ",
       [](TQSbsSkinDateEdit& AEdit) { AEdit.AjouterJourInterdit(0); }},
      {"lundi permis", "08092014", "08/09/2014", [](TQSbsSkinDateEdit& AEdit) { AEdit.AjouterJourInterdit(0); }},
      {"date interdite du calendrier", "25122014", "25/12/201 ",
       [](TQSbsSkinDateEdit& AEdit) { AEdit.AjouterPeriodeInterdite(DE(24, 12, 2014), DE(26, 12, 2014)); }},
  };
  for (const Cas& c : cas) {
    // A new edit for each case, so that a limit set by one does not reach the next. These have no
    // OnDateChange, so changements counts only what Edit does.
    TQSbsSkinDateEdit edit(&Fenetre);
    edit.setGeometry(10, 30, 110, edit.height());
    edit.show();
    edit.setFocus();
    edit.setCursorPosition(0);
    if (c.Preparer) c.Preparer(edit);
    for (const char* t = c.Touches; *t; ++t) QTest::keyClick(&edit, *t);
    EXPECT_EQ(edit.displayText(), QString::fromLatin1(c.Texte)) << c.Nom;
  }
  // A complete date is the edit's date, told once; a key under the caret
  // replaces the digit there.
  EXPECT_EQ(Taper(QStringLiteral("08092014")).back(), QStringLiteral("08/09/2014"));
  EXPECT_EQ(double(Edit.Date()), double(DE(8, 9, 2014)));
  // Eight keys, one event: the incomplete texts on the way told nothing.
  EXPECT_EQ(changements, 1);
  Edit.setCursorPosition(0);
  EXPECT_EQ(Taper(QStringLiteral("1")).back(), QStringLiteral("18/09/2014"));
  EXPECT_EQ(double(Edit.Date()), double(DE(18, 9, 2014)));
  EXPECT_EQ(changements, 2);
  Edit.setCursorPosition(0);
  // 48 is no day, so the key is refused; the count checked after the Backspace below shows that it
  // raised no event.
  EXPECT_EQ(Taper(QStringLiteral("4")).back(), QStringLiteral("18/09/2014"));
  // Backspace blanks the position: the date is gone.
  Edit.setCursorPosition(10);
  QTest::keyClick(&Edit, Qt::Key_Backspace);
  EXPECT_EQ(Edit.displayText(), QStringLiteral("18/09/201 "));
  EXPECT_EQ(double(Edit.Date()), 0.0);
  EXPECT_EQ(changements, 3);
  // Set by the screens, with and without the event.
  Edit.SetDate(DE(3, 1, 2015));
  EXPECT_EQ(Edit.displayText(), QStringLiteral("03/01/2015"));
  EXPECT_EQ(changements, 4);
  Edit.SetDateSansEvenement(DE(4, 1, 2015));
  EXPECT_EQ(double(Edit.Date()), double(DE(4, 1, 2015)));
  EXPECT_EQ(changements, 4);
  EXPECT_TRUE(Edit.OnDateChange);
}

TEST_F(EditDateEssai, TexteDateAcceptable) {
  // The rules on their own: a reference with the month in letters, a year on
  // two digits.
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  struct Cas {
    const char* Texte;
    const char* Reference;
    bool Accepte;
  };
  // The month must have the reference's form, letters under déc. and digits under 12. "ja" padded
  // with blanks passes as a month still being typed; "xyz" begins none. 29 February is accepted
  // for 2016 and 16, refused for 2015 and 15. "4 " fails because no day starts with 4, and " 4"
  // because a digit after a blank is not taken for the 4th.
  const Cas cas[] = {
      {"15/janv./2015", "31/déc./9999", true},
      {"15/JANVIER/2015", "31/déc./9999", true},
      {"15/ja    /2015", "31/déc./9999", true},
      {"15/xyz/2015", "31/déc./9999", false},
      {"31/févr./2015", "31/déc./9999", false},
      {"15/01/2015", "31/déc./9999", false},
      {"15/janv./2015", "31/12/9999", false},
      {"12/31/9999", "12/31/9999", true},
      {"02/29/2015", "12/31/9999", false},
      {"02/29/2016", "12/31/9999", true},
      {"29/02/16", "31/12/99", true},
      {"29/02/15", "31/12/99", false},
      {"  /  /    ", "31/12/9999", true},
      {"3 /  /    ", "31/12/9999", true},
      {"4 /  /    ", "31/12/9999", false},
      {" 4/  /    ", "31/12/9999", false},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(TQSbsSkinDateEdit::TexteDateAcceptable(QString::fromUtf8(c.Texte), QString::fromUtf8(c.Reference),
                                                     reglages, nullptr),
              c.Accepte)
        << c.Texte << " " << c.Reference;
}

TEST_F(EditDateEssai, CalendrierDeroulant) {
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  Edit.SetQSSkinData(&skin);
  Edit.SetMinDate(DE(1, 9, 2014));
  Edit.SetMaxDate(DE(30, 6, 2015));
  Edit.SetModeAffichageMois(TypeModeAffichageMois::MAM_TousEntreMinEtMax);
  Edit.AjouterPeriodeInterdite(DE(24, 12, 2014), DE(2, 1, 2015));
  Edit.AjouterJourInterdit(0);
  EXPECT_EQ(Edit.JoursInterdits(), TbsDaysOfWeeks{TbsDaysOfWeek::Sun});
  TQSbsSkinPopupMonthCalendar* calendrier = Edit.Calendrier();
  EXPECT_EQ(calendrier->JoursInterdits(), TbsDaysOfWeeks{TbsDaysOfWeek::Sun});
  EXPECT_EQ(double(calendrier->DateMin()), double(DE(1, 9, 2014)));
  EXPECT_TRUE(calendrier->ModePlage());
  EXPECT_TRUE(Edit.EstDateInterdite(DE(25, 12, 2014)));
  EXPECT_FALSE(Edit.EstDateInterdite(DE(23, 12, 2014)));
  EXPECT_TRUE(Edit.AjouterDateInterdite(DE(17, 12, 2014)));
  EXPECT_FALSE(Edit.AjouterDateInterdite(DE(17, 12, 2014)));
  Edit.SetDateSansEvenement(DE(15, 12, 2014));
  test::TPlancheContact planche(QStringLiteral("EditDate"), 2);
  planche.Ajouter(QStringLiteral("fermé"), Fenetre);
  // Dropped down: under the edit, on its date, in the skin's colours, and the
  // edit's window keeps the activation.
  QWidget* active = QApplication::activeWindow();
  QTest::mouseClick(Edit.Bouton(), Qt::LeftButton);
  ASSERT_TRUE(calendrier->isVisible());
  EXPECT_EQ(QApplication::activeWindow(), active);
  // The calendar is a window of its own, placed in screen coordinates, so the edit's lower left
  // corner has to be mapped to them.
  EXPECT_EQ(calendrier->pos(), Edit.mapToGlobal(QPoint(0, Edit.height())));
  EXPECT_EQ(double(calendrier->Date()), double(DE(15, 12, 2014)));
  EXPECT_EQ(calendrier->Arrondi()->CouleurBordure()->CouleurActive(), JeuCouleursCaramel().CouleurFoncee);
  EXPECT_EQ(calendrier->JeuxCouleurs().CouleurLight, JeuCouleursCaramel().CouleurLight);
  planche.Ajouter(QStringLiteral("ouvert"), *calendrier);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("EditDateSkin")).isEmpty());
  // A forbidden day picks nothing; another one is the edit's date and closes.
  int changements = 0;
  Edit.OnDateChange = [&](TQSbsSkinDateEdit*) { ++changements; };
  // repaint draws at once, where update would only queue it, so centre below reads the grid's
  // measures after a paint.
  calendrier->repaint();
  // Finds the middle of a day's cell from the calendar's own measures. The day's rank from the
  // first one shown gives column and row: rank 18 is column 4, row 2, both counted from 0. Only
  // the day of ADate is used, so its month must be the one displayed.
  const auto centre = [&](TDateTime ADate) {
    int32_t a = 0, m = 0, j = 0;
    DecodeDate(ADate, a, m, j);
    const int cellule = j - calendrier->PremierJourAffiche();
    const QRect r = calendrier->contentsRect();
    const int w = calendrier->LargeurCellule(), h = calendrier->HauteurCellule();
    return QPoint(r.left() + 2 + (cellule % 7) * w + w / 2,
                  calendrier->HautGrille() + h + 3 + (cellule / 7) * h - h / 2);
  };
  QTest::mouseClick(calendrier, Qt::LeftButton, Qt::NoModifier, centre(DE(25, 12, 2014)));
  EXPECT_TRUE(calendrier->isVisible());
  EXPECT_EQ(changements, 0);
  // A Friday within the limits, neither the 17th nor in the forbidden period, so it is taken.
  QTest::mouseClick(calendrier, Qt::LeftButton, Qt::NoModifier, centre(DE(19, 12, 2014)));
  EXPECT_FALSE(calendrier->isVisible());
  EXPECT_EQ(Edit.displayText(), QStringLiteral("19/12/2014"));
  EXPECT_EQ(changements, 1);
  // The button again, then a second click closes; Escape closes too.
  QTest::mouseClick(Edit.Bouton(), Qt::LeftButton);
  EXPECT_TRUE(calendrier->isVisible());
  // This click must close the open calendar, not close it and open it again.
  QTest::mouseClick(Edit.Bouton(), Qt::LeftButton);
  EXPECT_FALSE(calendrier->isVisible());
  QTest::keyClick(&Edit, Qt::Key_F4);
  EXPECT_TRUE(calendrier->isVisible());
  QTest::keyClick(&Edit, Qt::Key_Escape);
  EXPECT_FALSE(calendrier->isVisible());
}

}  // namespace
}  // namespace ks
