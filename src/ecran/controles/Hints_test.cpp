/*
 * Checks the hint windows at two levels. The bubble's placement and shape are tested as pure
 * functions on a made-up screen, without showing a window. The manager is tested through real
 * tool-tip, key and mouse events sent to a control, and the test then looks at which window it
 * shows. The manager is shared by the whole program, so settings and associations changed by one
 * test have to be put back before the next. The last test drives the windows directly and puts
 * their pictures on a contact sheet.
 */
#include "ecran/controles/Hints.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QtTest/QTest>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteHints = QStringLiteral("Hints");
// A fixed 800 × 800 screen, so the expected places do not depend on the machine's own screens.
const std::vector<QRect> cEcran{QRect(0, 0, 800, 800)};

TEST(HintBulle, PlacementContreLeControleEtDansLEcran) {
  struct Cas {
    const char* Nom;
    QRect Controle, Depart, Attendu;
    int Orientation;
  };
  // First row traced: the bubble would end at 740 + 120 = 860, beyond 800, so its right edge goes
  // to the control's centre, 700 + 45 = 745, and its left to 745 - 120 = 625. Vertically 790 + 50
  // = 840 is also too far: the bottom goes to 760 + 15 = 775 and the top to 725.
  const Cas cas[] = {
      // At the bottom right: pushed inside, pointer at the bottom right, the
      // bubble's corner on the control's centre.
      {"coin bas droit", {700, 760, 90, 30}, {740, 790, 120, 50}, {625, 725, 120, 50}, 3},
      // Starting left of the control and ending right of it: its right edge
      // on the control's centre; starting below it: moved up to its bottom.
      {"déborde des deux côtés", {300, 300, 100, 40}, {250, 350, 200, 40}, {150, 340, 200, 40}, 1},
      {"à droite et dessous", {300, 300, 100, 40}, {320, 320, 100, 40}, {320, 320, 100, 40}, 0},
      // Ending above it: moved down to end at its top, pointer at the bottom.
      {"au-dessus", {300, 300, 100, 40}, {320, 200, 100, 50}, {320, 250, 100, 50}, 2},
      {"hors de l'écran à gauche", {0, 300, 100, 40}, {-50, 320, 100, 40}, {0, 320, 100, 40}, 0},
  };
  for (const Cas& c : cas) {
    // -1 is no orientation, so a call that left it unset would fail the check below.
    int orientation = -1;
    EXPECT_EQ(TQSHintBulle::PlacerBulle(c.Depart, c.Controle, cEcran, orientation), c.Attendu) << c.Nom;
    EXPECT_EQ(orientation, c.Orientation) << c.Nom;
  }
}

// Pointe lies 4 pixels inside the corner that holds the pointer, Vide the same distance inside a
// corner without one, which the shape must leave out. The centre (60, 25) belongs to the body in
// each orientation.
TEST(HintBulle, LaPointeDeChaqueOrientation) {
  const QSize taille(120, 50);
  const struct {
    int Orientation;
    QPoint Pointe, Vide;
  } cas[] = {{0, {4, 4}, {116, 4}}, {1, {116, 4}, {4, 4}}, {2, {4, 46}, {116, 46}}, {3, {116, 46}, {116, 4}}};
  for (const auto& c : cas) {
    const QRegion region = TQSHintBulle::RegionBulle(taille, c.Orientation, 8);
    EXPECT_TRUE(region.contains(c.Pointe)) << c.Orientation;
    EXPECT_FALSE(region.contains(c.Vide)) << c.Orientation;
    EXPECT_TRUE(region.contains(QPoint(60, 25))) << c.Orientation;
  }
}

// Gestion may be nil, hence the ASSERT_TRUE that opens each test of this fixture using it. The
// destructor's body runs before Controle is destroyed, so the hint is hidden while its control
// still exists. It does not undo associations: a test that makes some removes them itself.
class HintsEssai : public test::TEssaiEcran {
 protected:
  HintsEssai() : Gestion(GestionnaireHints()) {
    Controle.setToolTip(QStringLiteral("Enregistre la base"));
    Controle.setGeometry(100, 100, 120, 24);
    Controle.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Controle));
  }
  ~HintsEssai() override {
    if (Gestion) {
      Gestion->CacherHint();
      Gestion->HintPropriete().SensibleClavier = true;
    }
  }
  // The tool-tip event Qt sends when the pointer rests on AControle.
  THintWindow* Survoler(QWidget& AControle) {
    // The event carries the same point twice, in the control's coordinates and in the screen's.
    // sendEvent returns once the event is handled, so the result can be read at once. The window
    // returned belongs to the manager, and is nil when nothing was shown.
    QHelpEvent evenement(QEvent::ToolTip, QPoint(5, 5), AControle.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&AControle, &evenement);
    return Gestion->HintAffiche();
  }

  THintManager* Gestion;
  QWidget Controle;
};

TEST_F(HintsEssai, LeClavierSelonLesReglagesEtUnClicCache) {
  ASSERT_TRUE(Gestion);
  EXPECT_EQ(Gestion->DefautTypeHint(), ClasseHint<TQSHintBulle>());
  // The tool-tip animation on, as the desktop may have it: the same after.
  const bool general = QApplication::isEffectEnabled(Qt::UI_General);
  const bool animation = QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
  // Qt reports a single effect as enabled only while UI_General is enabled too, so both are
  // switched on. Without this the check after the hint could not tell an effect put back from one
  // that was off all along.
  QApplication::setEffectEnabled(Qt::UI_General, true);
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, true);
  ASSERT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
  Gestion->HintPropriete().SensibleClavier = false;
  THintWindow* hint = Survoler(Controle);
  ASSERT_TRUE(dynamic_cast<TQSHintBulle*>(hint));
  EXPECT_EQ(hint->Caption(), QStringLiteral("Enregistre la base"));
  EXPECT_EQ(dynamic_cast<TQSHint*>(hint)->Proprietes(), &Gestion->HintPropriete());
  EXPECT_TRUE(QApplication::isEffectEnabled(Qt::UI_AnimateTooltip));
  QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, animation);
  QApplication::setEffectEnabled(Qt::UI_General, general);
  QTest::keyClick(&Controle, Qt::Key_A);
  // The same pointer as before the key: the hint was neither hidden nor replaced.
  EXPECT_EQ(Gestion->HintAffiche(), hint);
  QTest::mouseClick(&Controle, Qt::LeftButton);
  EXPECT_EQ(Gestion->HintAffiche(), nullptr);

  // Keyboard-sensitive, a key hides it.
  Gestion->HintPropriete().SensibleClavier = true;
  ASSERT_TRUE(Survoler(Controle));
  QTest::keyClick(&Controle, Qt::Key_A);
  EXPECT_EQ(Gestion->HintAffiche(), nullptr);

  // An empty tool tip shows nothing.
  Controle.setToolTip(QString());
  EXPECT_EQ(Survoler(Controle), nullptr);
}

// Adds nothing to QLineEdit; only its different typeid matters, as class associations are looked
// up by exact type.
class EditDerive : public QLineEdit {};

TEST_F(HintsEssai, LaClasseDuControlePuisSaClasseExacte) {
  ASSERT_TRUE(Gestion);
  QLineEdit edit;
  EditDerive derive;
  // The list's type is spelled out because the two pointers have different types, from which none
  // could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{&edit, &derive}) {
    w->setToolTip(QStringLiteral("Nom de la salle"));
    w->show();
  }
  Gestion->AssocierClasse<QLineEdit>(ClasseHint<TQSHintArrondiBlanc>());
  EXPECT_TRUE(dynamic_cast<TQSHintArrondiBlanc*>(Survoler(edit)));
  // A derived class is not reached.
  THintWindow* hint = Survoler(derive);
  EXPECT_TRUE(dynamic_cast<TQSHintBulle*>(hint));
  // The control's own association comes first.
  Gestion->AssocierControle(&edit, ClasseHint<TQSHintArrondi>());
  hint = Survoler(edit);
  // TQSHintArrondiBlanc derives from TQSHintArrondi, so the first cast would also succeed for the
  // class's association. The second one proves that the control's own association won.
  EXPECT_TRUE(dynamic_cast<TQSHintArrondi*>(hint) && !dynamic_cast<TQSHintArrondiBlanc*>(hint));
  // Both associations go, which brings the default bubble back. The control's is keyed by the
  // address of edit, a local that ends with this test.
  Gestion->AssocierControle(&edit, nullptr);
  Gestion->AssocierClasse<QLineEdit>(nullptr);
  EXPECT_TRUE(dynamic_cast<TQSHintBulle*>(Survoler(edit)));
}

TEST_F(HintsEssai, BullesArrondisEtBlancs) {
  const QString texte = QStringLiteral("Enregistre la base et ses copies dans le dossier choisi");
  test::TPlancheContact planche(QStringLiteral("Hints"), 4);
  // The four orientations, against a control placed for each.
  const struct {
    QRect Controle;
    QPoint Depart;
  } places[] = {{{100, 100, 120, 24}, {150, 124}},
                {{600, 100, 180, 24}, {700, 124}},
                {{100, 770, 120, 24}, {150, 794}},
                {{600, 770, 180, 24}, {700, 794}}};
  // Each place forces one orientation. In the second, for instance, the bubble starts at 700, and
  // being wider than 100 it would cross the right edge at 800, so its pointer goes to the right.
  // In the third it starts at 794, too low to fit, so the pointer goes to the bottom.
  for (int orientation = 0; orientation < 4; ++orientation) {
    Controle.setGeometry(places[orientation].Controle);
    TQSHintBulle bulle;
    bulle.SetEcrans(cEcran);
    QRect rectangle = bulle.CalcHintRect(400, texte);
    // The width of 400 asked for is cut to 200. With a radius of 8 the limit is 200 + 6 + 16 + 10
    // = 232.
    EXPECT_LE(rectangle.width(), 200 + 6 + 2 * bulle.Rayon() + 10);
    rectangle.moveTopLeft(places[orientation].Depart);
    // Only the control is needed for the placement, so the settings are left nil. The bubble takes
    // the data over.
    bulle.ActivateHintData(rectangle, texte, std::make_unique<TQSHintData>(TQSHintData{nullptr, &Controle}));
    EXPECT_EQ(bulle.Orientation(), orientation);
    const QImage image = test::CaptureWidget(bulle);
    planche.Ajouter(QStringLiteral("bulle %1").arg(orientation), image);
  }
  TQSHintArrondi arrondi;
  TQSHintArrondiBlanc blanc;
  for (TQSHintArrondi* boite : {&arrondi, static_cast<TQSHintArrondi*>(&blanc)}) {
    QRect rectangle = boite->CalcHintRect(150, texte);
    rectangle.moveTopLeft(QPoint(200, 200));
    boite->ActivateHintData(rectangle, texte, nullptr);
    const QImage image = test::CaptureWidget(*boite);
    // Rounded: the corner is outside, the middle's background inside.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    planche.Ajouter(boite == &arrondi ? QStringLiteral("arrondi") : QStringLiteral("arrondi blanc"), image);
  }
  // The white class overrides nothing but paintEvent, so this is checked after the capture has
  // painted it.
  EXPECT_EQ(blanc.Color(), clWhite);
  EXPECT_FALSE(planche.Enregistrer(cSuiteHints).isEmpty());
}

}  // namespace
}  // namespace ks
