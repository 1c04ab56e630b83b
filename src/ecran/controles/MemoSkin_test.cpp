/*
 * Checks the memo in a real window, with its bar beside it, by sending keys, wheel turns and a
 * right click as a user would. One test follows the bar's range, page and position as lines are
 * added and scrolled, the other the enabled entries of the edit menu in various states. The memo
 * is sized for four lines, on which the expected numbers rest. The clipboard is the application's
 * own, so it is emptied before each test.
 */
#include "ecran/controles/MemoSkin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/MenuContextuel.h"
#include "ecran/controles/MenuEdition.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// The enabled items of AMenu, by caption.
QStringList Actifs(const QMenu* AMenu) {
  // Separators are skipped, so the result compares directly with a list of captions in menu order.
  QStringList actifs;
  for (const QAction* a : AMenu->actions())
    if (!a->isSeparator() && a->isEnabled()) actifs << a->text();
  return actifs;
}

class MemoSkinEssai : public test::TEssaiEcran {
 protected:
  MemoSkinEssai() {
    Fenetre.resize(260, 120);
    // Four lines of the memo's font plus 2 pixels of slack, whatever the font of the machine.
    Memo.setGeometry(10, 10, 200, 4 * QFontMetrics(Memo.font()).height() + 2);
    Barre.setGeometry(212, 10, 17, Memo.height());
    Fenetre.show();
    // Layout and visibility count only once the window is really exposed.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
    QApplication::clipboard()->clear();
  }
  // Declared before its children, so destroyed after them: the memo and the bar leave the window
  // before it could delete them.
  QWidget Fenetre;
  TQSSkinMemo Memo{&Fenetre};
  TQSbsSkinScrollBar Barre{Qt::Vertical, &Fenetre};
};

TEST_F(MemoSkinEssai, BarreEnPhaseEtMolette) {
  EXPECT_EQ(Memo.frameShape(), QFrame::NoFrame);
  EXPECT_EQ(Memo.Arrondi()->RayonCourbure(), 2);
  EXPECT_EQ(Memo.Arrondi()->LargeurBordure(), 1u);
  // No bar: nothing else changes.
  Memo.SetVScrollBar(nullptr);
  // Seven lines would not fit, yet the bar stays as it was because it is not bound.
  Memo.setPlainText(QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
  EXPECT_FALSE(Barre.isHidden());
  Memo.clear();
  Memo.SetVScrollBar(&Barre);
  ASSERT_EQ(Memo.LignesVisibles(), 4);
  EXPECT_TRUE(Barre.isHidden());
  Memo.setFocus();
  QTest::keyClicks(&Memo, QStringLiteral("un"));
  // Four lines fill the memo exactly, so the bar must still be hidden; the fifth makes it show.
  for (const char* ligne : {"deux", "trois", "quatre"}) {
    QTest::keyClick(&Memo, Qt::Key_Return);
    QTest::keyClicks(&Memo, QString::fromUtf8(ligne));
  }
  EXPECT_TRUE(Barre.isHidden());
  QTest::keyClick(&Memo, Qt::Key_Return);
  QTest::keyClicks(&Memo, QStringLiteral("cinq"));
  EXPECT_FALSE(Barre.isHidden());
  // 5 lines less 4 visible gives a maximum of 1, and the page step is 4 + 1.
  EXPECT_EQ(Barre.maximum(), 1);
  EXPECT_EQ(Barre.pageStep(), 5);
  EXPECT_EQ(Barre.value(), Memo.PremiereLigneVisible());
  // Five more returns make 10 lines, and 10 - 4 = 6.
  for (int i = 0; i < 5; ++i) QTest::keyClick(&Memo, Qt::Key_Return);
  EXPECT_EQ(Barre.maximum(), 6);
  // The wheel: one line per message, both ways.
  Memo.verticalScrollBar()->setValue(2);
  const auto molette = [&](int ADelta) {
    QWheelEvent evenement(QPointF(20, 20), Memo.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent to the viewport, where an editor of this kind receives its wheel events.
    QApplication::sendEvent(Memo.viewport(), &evenement);
  };
  molette(-120);
  EXPECT_EQ(Memo.PremiereLigneVisible(), 3);
  EXPECT_EQ(Barre.value(), 3);
  // Three notches in a single message still move one line, from 3 to 4.
  molette(-360);
  EXPECT_EQ(Memo.PremiereLigneVisible(), 4);
  molette(120);
  EXPECT_EQ(Memo.PremiereLigneVisible(), 3);
  // The bar moves the memo.
  Barre.setValue(1);
  EXPECT_EQ(Memo.PremiereLigneVisible(), 1);
  test::TPlancheContact planche(QStringLiteral("Memo"), 1);
  planche.Ajouter(QStringLiteral("mémo et sa barre"), Fenetre);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("MemoSkin")).isEmpty());
  // Hidden memo, hidden bar.
  Memo.hide();
  EXPECT_TRUE(Barre.isHidden());
}

TEST_F(MemoSkinEssai, MenuContextuel) {
  const QStringList captions{"Annuler", "-", "Couper", "Copier", "Coller", "Supprimer", "-", "Sélectionner tout"};
  // Empty memo, empty clipboard: nothing.
  TQSSkinPopupMenu* menu = Memo.ConstruireMenuContextuel();
  QStringList toutes;
  for (const QAction* a : menu->actions()) toutes << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(toutes, captions);
  EXPECT_EQ(Actifs(menu), QStringList());
  struct Cas {
    const char* Nom;
    bool LectureSeule;
    bool Selection;
    bool Tout;
    bool PressePapiers;
    QStringList Actifs;
  };
  // Undo is absent from each case because setPlainText clears the undo history.
  const Cas cas[] = {
      {"lecture seule, sélection", true, true, false, true, {"Copier", "Sélectionner tout"}},
      {"lecture seule, tout", true, true, true, true, {"Copier"}},
      {"sans sélection ni presse-papiers", false, false, false, false, {"Sélectionner tout"}},
      {"modifiable, sélection, presse-papiers", false, true, false, true,
       {"Couper", "Copier", "Coller", "Supprimer", "Sélectionner tout"}},
  };
  Memo.setPlainText(QStringLiteral("Salle 12 et salle 14"));
  for (const Cas& c : cas) {
    Memo.setReadOnly(c.LectureSeule);
    QTextCursor curseur = Memo.textCursor();
    curseur.setPosition(0);
    // Five characters select "Salle"; the whole length selects everything, which turns
    // "Sélectionner tout" off.
    if (c.Selection) curseur.setPosition(c.Tout ? int(Memo.toPlainText().size()) : 5, QTextCursor::KeepAnchor);
    Memo.setTextCursor(curseur);
    if (c.PressePapiers)
      QApplication::clipboard()->setText(QStringLiteral("x"));
    else
      QApplication::clipboard()->clear();
    // The menu is rebuilt for each case, as its state is fixed when it is built.
    EXPECT_EQ(Actifs(Memo.ConstruireMenuContextuel()), c.Actifs) << c.Nom;
  }
  // Typing makes Annuler possible; a right click gives the menu to OnPopup.
  Memo.setReadOnly(false);
  Memo.setFocus();
  QTest::keyClicks(&Memo, QStringLiteral("!"));
  int popups = 0;
  bool montre = false;
  Memo.OnPopup = [&](TQSSkinPopupMenu* AMenu) {
    ++popups;
    EXPECT_TRUE(Actifs(AMenu).contains(QStringLiteral("Annuler")));
    // The menu is modal: closed once it shows.
    QTimer::singleShot(0, AMenu, [&, AMenu] {
      montre = AMenu->isVisible();
      AMenu->close();
    });
  };
  QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(10, 10), Memo.mapToGlobal(QPoint(10, 10)));
  // Returns after the timer above has closed the menu, so montre is settled for the checks below.
  QApplication::sendEvent(Memo.viewport(), &clic);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(montre);
  // Closing the menu does not destroy it: the memo keeps it until the next one is built.
  ASSERT_TRUE(Memo.MenuContextuel());
}

}  // namespace
}  // namespace ks
