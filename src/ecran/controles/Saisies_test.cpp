/*
 * Drives the in-place inputs from inside their own blocking event loop. A test first queues its
 * gestures with Pendant, then calls the input: the timers fire while that call waits, each gesture
 * acts on the registered field, and the answer, the caller's variables and the final state are
 * checked once the call returns. Queuing must come first, since nothing after the call runs before
 * the input ends. The state read through G is shared by the whole process and outlives an input,
 * so it can be checked afterwards. Error messages go to a recording handler installed by the
 * fixture, and one test without the fixture checks the key tables alone.
 */
#include "ecran/controles/Saisies.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/Exception.h"
#include "core/testing/ApplicationTest.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Canevas.h"

namespace ks {
namespace saisies_test {

using G = TSingletonGestionSaisies;
using E = TEtatSaisie;
using TV = TypeToucheDeValidation;
const QString cSuite = QStringLiteral("Saisies");

// The message handler: records, and runs Pendant (a modal window of the
// test) while a message is up.
class MessagesEssai : public test::TGestionMessagesTest {
  KS_CLASSE(MessagesEssai, test::TGestionMessagesTest)
 public:
  // Pendant runs before the return, so the input that asked for the message is still waiting for
  // its answer while the test's window is up. The answer is ResultatModalOK whatever buttons were
  // asked for.
  int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage ABoutons, QObject* AControle, bool AAjuster, bool ALiberer,
                          uint8_t AOption) override {
    Options.push_back(AOption);
    test::TGestionMessagesTest::AfficherMessage(AAfficher, ATexte, ATitre, AType, ABoutons, AControle, AAjuster,
                                                ALiberer, AOption);
    if (Pendant) Pendant();
    return ResultatModalOK;
  }
  // Stays set from one message to the next: each later message runs it again until the test
  // replaces it.
  std::function<void()> Pendant;
  std::vector<uint8_t> Options;
};

// A list of 3 × 4 cells of 60 × 18 (the grid's stand-in).
class ListeEssai : public TListeCellulesSaisie {
 public:
  using TListeCellulesSaisie::TListeCellulesSaisie;
  uint8_t EtatEdition() const override { return Etat; }
  // Cell (1, 1) gives (60, 18, 60, 18). The tops stay multiples of 18 and only the height follows
  // the row, so cell (0, 2) gives (0, 36, 60, 24).
  QRect RectangleCellule(int ACol, int ARow) const override {
    return QRect(ACol * 60, ARow * 18, 60, GetRowHeights(ARow));
  }
  TCanvas& GetCanvas() override { return Canevas; }
  // Row 2 alone differs, so that a field sized by the row's height can be told from one of the
  // usual 18.
  int GetRowHeights(int ARow) const override { return ARow == 2 ? 24 : 18; }
  uint8_t Etat = 0;
  TCanvas Canevas;

 protected:
  // The cells, so that a person sees where the field stands.
  void paintEvent(QPaintEvent*) override {
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::white);
    peintre.setPen(Qt::gray);
    // drawRect with a thin pen paints one pixel more to the right and below than the size it is
    // given: 59 × 17 covers the 60 × 18 of a cell.
    for (int ligne = 0; ligne < 4; ++ligne)
      for (int colonne = 0; colonne < 3; ++colonne) peintre.drawRect(RectangleCellule(colonne, ligne).adjusted(0, 0, -1, -1));
  }
};

// The window, the targets of the clicks and the message handler, built anew for each test. Its
// static helpers queue the gestures of an input about to start.
class SaisiesEssai : public test::TEssaiEcran {
 protected:
  // The message handler is registered before any input can raise an error. The window is then
  // shown, exposed and activated, because a field takes the focus when it is placed and losing
  // that focus ends the input.
  SaisiesEssai() {
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
    Fenetre.resize(320, 200);
    Facade.setGeometry(10, 10, 120, 21);
    Ailleurs.setGeometry(200, 10, 80, 24);
    Liste.setGeometry(10, 100, 180, 72);
    QObject::connect(&Ailleurs, &QPushButton::clicked, [this] { ++ClicsAilleurs; });
    Fenetre.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
    Fenetre.activateWindow();
  }
  // The body runs before the members are destroyed, so the registration made with the bare Pile
  // pointer is withdrawn while Pile still exists.
  ~SaisiesEssai() override {
    TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  }

  using TGeste = std::function<void(QLineEdit&)>;
  // The steps run inside the input's loop, on its field, each in an event of
  // its own (the loop looks at the state between them), none while a modal
  // window is up; a guard cancels the input still running 5 s later.
  static void Pendant(std::vector<TGeste> AEtapes) {
    // The guard keeps the number of its own input. If input 1 ended long ago and its timer fires
    // during input 2, 1 differs from 2 and input 2 goes on undisturbed.
    const int saisie = ++NumeroSaisie;
    // The steps run after this function has returned, so they are shared: each pending timer holds
    // the list alive until the last step is done.
    Etape(std::make_shared<std::vector<TGeste>>(std::move(AEtapes)), 0);
    QTimer::singleShot(5000, [saisie] {
      if (saisie == NumeroSaisie) G::SortirSiEnSaisie(true);
    });
  }
  // Runs step AIndice from a timer, then queues the next one, so the steps follow one another
  // without nesting and control goes back to the input's loop between two of them.
  static void Etape(std::shared_ptr<std::vector<TGeste>> AEtapes, size_t AIndice) {
    if (AIndice >= AEtapes->size()) return;
    // The 20 ms wait keeps the steps from spinning while a modal window is up; otherwise the step
    // runs as soon as the loop is free.
    QTimer::singleShot(QApplication::activeModalWidget() ? 20 : 0, [AEtapes, AIndice] {
      // Asked again when the timer fires, since a window may have opened after the step was
      // queued. The same index is queued again, so no step is lost.
      if (QApplication::activeModalWidget()) return Etape(AEtapes, AIndice);
      // Looked up at each step, not kept from the first one: if an earlier step ended the input
      // there is no field, the assertion fails and returns from the lambda, and the remaining
      // steps are dropped. The cast below relies on all three fields deriving from QLineEdit.
      IControleDynamiqueSaisie* champ = G::ControleDynamiqueSaisie();
      ASSERT_TRUE(champ);
      (*AEtapes)[AIndice](*static_cast<QLineEdit*>(champ->GetHandle()));
      Etape(AEtapes, AIndice + 1);
    });
  }
  static void Pendant(TGeste AGestes) { Pendant(std::vector<TGeste>{std::move(AGestes)}); }
  static void Taper(QLineEdit& AChamp, const QString& ATexte) { QTest::keyClicks(&AChamp, ATexte); }
  static void Cliquer(QWidget& AWidget) { QTest::mouseClick(&AWidget, Qt::LeftButton, {}, AWidget.rect().center()); }

  // Blocks until the input ends. Auto-select is off, so typed text is added to ATexte (\"Salle\"
  // then \"12\" gives \"Salle12\"), and cancel-if-unchanged is off, so an untouched text can still
  // be validated.
  bool Chaine(QString& ATexte, TypeFonctionToucheValidation AFonction = nullptr, bool AVideAnnule = false,
              TypeProcKeyOverride AOverride = nullptr) {
    TV touche = TV::tvAucune;
    const bool resultat = SaisieChaine(&Fenetre, QRect(10, 40, 120, 20), 30, false, AVideAnnule, AFonction, touche,
                                       ATexte, AOverride, false);
    // Kept in the fixture because the answer takes the return value; it is meaningful only when
    // the input was validated.
    Touche = touche;
    return resultat;
  }

  Ptr<MessagesEssai> Messages = Nouveau<MessagesEssai>();
  // Built from Messages, so it must be declared after it: members are initialised in the order of
  // their declaration.
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  // Declared before the widgets it is the parent of. Members die in reverse order, so these
  // children detach themselves first and the window does not try to delete them.
  QWidget Fenetre;
  TQSbsSkinPanelEdit Facade{&Fenetre};
  QPushButton Ailleurs{QStringLiteral("Ailleurs"), &Fenetre};
  ListeEssai Liste{&Fenetre};
  int ClicsAilleurs = 0;
  TV Touche = TV::tvAucune;
  // Static, as the fixture is rebuilt for each test while a guard's timer may still be pending
  // from an earlier one: the numbers must not start again.
  static inline int NumeroSaisie = 0;
};

TEST(SaisiesTouches, TableDesTouchesDeValidation) {
  // A and Escape are in the list although they never validate, which shows that being listed is
  // not enough.
  const std::initializer_list<int> toutes = {Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                             Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,   Qt::Key_Home,
                                             Qt::Key_Left,   Qt::Key_Up,      Qt::Key_Right,  Qt::Key_Down,
                                             Qt::Key_A,      Qt::Key_Escape};
  const Qt::KeyboardModifiers rien = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  const struct {
    int Touche;
    Qt::KeyboardModifiers Etat;
    bool Debut, Fin;
    TV Attendue;  // tvAucune: refused
  } cas[] = {
      {Qt::Key_Tab, rien, false, false, TV::tvTabulationAvant},
      {Qt::Key_Tab, shift, false, false, TV::tvTabulationArriere},
      {Qt::Key_Backtab, shift, false, false, TV::tvTabulationArriere},
      {Qt::Key_Return, rien, false, false, TV::tvRetour},
      {Qt::Key_Enter, rien, false, false, TV::tvRetour},
      {Qt::Key_Return, shift, false, false, TV::tvAucune},
      {Qt::Key_PageUp, shift, false, false, TV::tvPageHaut},
      {Qt::Key_PageDown, rien, false, false, TV::tvPageBas},
      {Qt::Key_End, rien, false, true, TV::tvAucune},
      {Qt::Key_End, ctrl, false, false, TV::tvFin},
      {Qt::Key_Home, ctrl, false, false, TV::tvDebut},
      {Qt::Key_Left, rien, false, false, TV::tvAucune},
      {Qt::Key_Left, rien, true, false, TV::tvFlecheGauche},
      {Qt::Key_Left, ctrl, false, true, TV::tvFlecheGauche},
      {Qt::Key_Right, rien, true, false, TV::tvAucune},
      {Qt::Key_Right, rien, false, true, TV::tvFlecheDroite},
      {Qt::Key_Right, ctrl, false, false, TV::tvFlecheDroite},
      {Qt::Key_Up, rien, false, false, TV::tvFlecheHaut},
      {Qt::Key_Up, shift, false, false, TV::tvAucune},
      {Qt::Key_Down, shift, false, false, TV::tvAucune},
      {Qt::Key_Down, ctrl, false, false, TV::tvFlecheBas},
      {Qt::Key_A, ctrl, true, true, TV::tvAucune},
      {Qt::Key_Escape, rien, true, true, TV::tvAucune},
  };
  for (const auto& c : cas) {
    // Reset for each case: the check on touche below then also proves that a refused key leaves
    // the caller's variable as it was.
    TV touche = TV::tvAucune;
    EXPECT_EQ(EstToucheDeValidation(toutes, c.Touche, c.Etat, c.Debut, c.Fin, touche), c.Attendue != TV::tvAucune)
        << std::hex << c.Touche << " " << int(c.Etat);
    EXPECT_EQ(touche, c.Attendue) << std::hex << c.Touche;
    // Outside the caller's list, never.
    touche = TV::tvAucune;
    // F1 is no case of the table, so each key tried here is missing from the list and must be
    // refused, even Return or Tab.
    EXPECT_FALSE(EstToucheDeValidation({Qt::Key_F1}, c.Touche, c.Etat, c.Debut, c.Fin, touche));
  }
  // The three functions, one table.
  for (int t : toutes)
    for (Qt::KeyboardModifiers etat : {rien, shift, ctrl})
      for (bool debut : {false, true})
        for (bool fin : {false, true}) {
          // 14 keys, 3 modifier states and 4 caret situations make 168 combinations. The expected
          // answers build on one another: Return alone, then the tabs added, then Right.
          TV retour = TV::tvAucune, tabulation = TV::tvAucune, liste = TV::tvAucune;
          const bool r = ToucheValidationRetour(t, etat, debut, fin, retour);
          EXPECT_EQ(r, (t == Qt::Key_Return || t == Qt::Key_Enter) && etat != shift);
          const bool rt = ToucheValidationRetourTabulation(t, etat, debut, fin, tabulation);
          EXPECT_EQ(rt, r || t == Qt::Key_Tab || t == Qt::Key_Backtab);
          const bool l = ToucheValidationEditionListe(t, etat, debut, fin, liste);
          // Right counts at the end of the text or with Ctrl. With Shift, it therefore validates
          // only when the caret is at the end.
          EXPECT_EQ(l, rt || (t == Qt::Key_Right && (fin || etat == ctrl)));
          if (l) EXPECT_EQ(liste, TV::tvRetour);
        }
}

TEST_F(SaisiesEssai, LesTouchesFinissentLaSaisie) {
  // Lists both arrows despite its name: the last case of the table uses it for Right.
  const auto gauche = [](int ATouche, Qt::KeyboardModifiers AEtat, bool ADebut, bool AFin, TV& ATv) {
    return EstToucheDeValidation({Qt::Key_Left, Qt::Key_Right}, ATouche, AEtat, ADebut, AFin, ATv);
  };
  const struct {
    const char* Nom;
    TypeFonctionToucheValidation Fonction;
    std::function<void(QLineEdit&)> Gestes;
    bool Resultat;
    const char* Texte;  // the caller's text after
    E Etat;
    TV Touche;
  } cas[] = {
      {"Echap", nullptr,
       [](QLineEdit& c) {
         Taper(c, QStringLiteral("12"));
         QTest::keyClick(&c, Qt::Key_Escape);
       },
       false, "Salle", E::esAnnulation, TV::tvAucune},
      {"Maj+Entrée n'est pas une validation", nullptr,
       [](QLineEdit& c) {
         Taper(c, QStringLiteral("1"));
         QTest::keyClick(&c, Qt::Key_Return, Qt::ShiftModifier);
         // QTest delivers the key before it returns, so the state can be read at once; esInit
         // means that the input is still running.
         EXPECT_EQ(G::EtatSaisie(), E::esInit);
         Taper(c, QStringLiteral("2"));
         QTest::keyClick(&c, Qt::Key_Return);
       },
       true, "Salle12", E::esValidationParClavier, TV::tvRetour},
      {"Maj+Tab", ToucheValidationRetourTabulation,
       [](QLineEdit& c) { QTest::keyClick(&c, Qt::Key_Backtab, Qt::ShiftModifier); }, true, "Salle",
       E::esValidationParClavier, TV::tvTabulationArriere},
      {"Tab sans la fonction qui le prend", nullptr,
       [](QLineEdit& c) {
         QTest::keyClick(&c, Qt::Key_Tab);
         EXPECT_EQ(G::EtatSaisie(), E::esInit);
         EXPECT_TRUE(c.hasFocus());  // the field keeps Tab
         QTest::keyClick(&c, Qt::Key_Enter);
       },
       true, "Salle", E::esValidationParClavier, TV::tvRetour},
      {"Gauche au début seulement", gauche,
       [](QLineEdit& c) {
         // The caret is judged before the key acts: from 1 the first Left only moves it to 0, and
         // the second, pressed at 0, validates.
         c.setCursorPosition(1);
         QTest::keyClick(&c, Qt::Key_Left);
         EXPECT_EQ(G::EtatSaisie(), E::esInit);
         EXPECT_EQ(c.cursorPosition(), 0);
         QTest::keyClick(&c, Qt::Key_Left);
       },
       true, "Salle", E::esValidationParClavier, TV::tvFlecheGauche},
      {"Ctrl+Gauche au milieu", gauche,
       [](QLineEdit& c) {
         c.setCursorPosition(2);
         QTest::keyClick(&c, Qt::Key_Left, Qt::ControlModifier);
       },
       true, "Salle", E::esValidationParClavier, TV::tvFlecheGauche},
      {"Droite à la fin", gauche,
       [](QLineEdit& c) {
         // \"Salle\" has 5 characters: the first Right goes from 4 to 5, the second finds the
         // caret at the end and validates.
         c.setCursorPosition(4);
         QTest::keyClick(&c, Qt::Key_Right);
         EXPECT_EQ(G::EtatSaisie(), E::esInit);
         QTest::keyClick(&c, Qt::Key_Right);
       },
       true, "Salle", E::esValidationParClavier, TV::tvFlecheDroite},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    QString texte = QStringLiteral("Salle");
    // Capturing by reference holds because Chaine, called below, returns only after the input has
    // ended, with c and this turn's variables still alive.
    Pendant([&](QLineEdit& AChamp) {
      EXPECT_TRUE(G::EstEnSaisie());
      EXPECT_FALSE(AChamp.hasFrame());
      EXPECT_EQ(AChamp.geometry(), QRect(10, 40, 120, 20));
      c.Gestes(AChamp);
    });
    EXPECT_EQ(Chaine(texte, c.Fonction), c.Resultat);
    EXPECT_EQ(texte, QString::fromUtf8(c.Texte));
    // The final state stays readable once the input is over, while the field is no longer
    // registered.
    EXPECT_EQ(G::EtatSaisie(), c.Etat);
    EXPECT_EQ(G::SaisieTermineeAvecClavier(), c.Etat == E::esValidationParClavier);
    if (c.Resultat) EXPECT_EQ(Touche, c.Touche);
    EXPECT_FALSE(G::EstEnSaisie());
    EXPECT_FALSE(G::ControleDynamiqueSaisie());
  }
}

TEST_F(SaisiesEssai, UnClicAilleursValideEtNArrivePas) {
  // No input: nothing to leave.
  G::SetEtatSaisie(E::esAnnulation);
  EXPECT_FALSE(G::SortirSiEnSaisie(false));
  // The state set just above serves as a mark: a call with no input running must not overwrite it.
  EXPECT_EQ(G::EtatSaisie(), E::esAnnulation);

  QString texte = QStringLiteral("Salle");
  Pendant([this](QLineEdit& c) {
    // A click in the field itself passes.
    Cliquer(c);
    EXPECT_EQ(G::EtatSaisie(), E::esInit);
    Taper(c, QStringLiteral(" 4"));
    Cliquer(Ailleurs);
  });
  EXPECT_TRUE(Chaine(texte));
  EXPECT_EQ(texte, QStringLiteral("Salle 4"));
  EXPECT_EQ(G::EtatSaisie(), E::esValidationParClickAilleurs);
  // The click that ended the input was swallowed: the button did not see it. The next click, with
  // no input running, is the first one counted.
  EXPECT_EQ(ClicsAilleurs, 0);
  EXPECT_FALSE(G::SaisieTermineeAvecClavier());
  // The watch is gone with the input.
  Cliquer(Ailleurs);
  EXPECT_EQ(ClicsAilleurs, 1);

  // Empty means cancel: a click on an emptied field cancels; a key in it
  // does not validate.
  Pendant([this](QLineEdit& c) {
    c.clear();
    // With empty-means-cancel, Return on an emptied field neither validates nor cancels: the input
    // is still running for the click that follows.
    QTest::keyClick(&c, Qt::Key_Return);
    EXPECT_EQ(G::EtatSaisie(), E::esInit);
    Cliquer(Ailleurs);
  });
  EXPECT_FALSE(Chaine(texte, nullptr, true));
  EXPECT_EQ(texte, QStringLiteral("Salle 4"));
  EXPECT_EQ(G::EtatSaisie(), E::esAnnulation);

  // Over a facade, an unchanged text is no change.
  Pendant([this](QLineEdit& c) {
    EXPECT_EQ(c.parentWidget(), &Facade);
    // The panel is 120 × 21 and its editor rectangle leaves 2 pixels at each side and 1 above and
    // below: 116 × 19, in the panel's own coordinates.
    EXPECT_EQ(c.geometry(), QRect(2, 1, 116, 19));
    Cliquer(Ailleurs);
  });
  TV touche = TV::tvAucune;
  // There is no parameter for cancel-if-unchanged here: the facade form imposes it, so the click
  // on an untouched text answers False.
  EXPECT_FALSE(SaisieChaineDansFacade(&Facade, 20, false, false, nullptr, touche, texte, nullptr));
  EXPECT_EQ(texte, QStringLiteral("Salle 4"));
  // A control without an editor's rectangle.
  EXPECT_THROW(SaisieChaineDansFacade(&Ailleurs, 20, false, false, nullptr, touche, texte, nullptr), EIntfCastError);
  EXPECT_FALSE(G::ControleDynamiqueSaisie());
}

TEST_F(SaisiesEssai, UneSaisieALaFoisEtLesExceptions) {
  // A second input while one runs ends the first, validated, and answers False.
  QString texte = QStringLiteral("A");
  // Starts at True so that the False found at the end can only come from the second call.
  bool seconde = true;
  Pendant([&](QLineEdit& c) {
    Taper(c, QStringLiteral("B"));
    QString autre = QStringLiteral("Z");
    TV touche = TV::tvAucune;
    // Called from within the first input's loop. It returns without running a loop of its own and
    // leaves the first input marked as ended by the program, hence validated with \"AB\".
    seconde = SaisieChaine(&Fenetre, QRect(0, 0, 50, 20), 5, false, false, nullptr, touche, autre, nullptr, false);
    EXPECT_EQ(autre, QStringLiteral("Z"));
  });
  EXPECT_TRUE(Chaine(texte));
  EXPECT_FALSE(seconde);
  EXPECT_EQ(texte, QStringLiteral("AB"));
  EXPECT_EQ(G::EtatSaisie(), E::esValidationParSortirSiEnSaisie);

  // A key override: "x" becomes "y", "-" dropped, "!" raises.
  const TypeProcKeyOverride surcharge = [](QChar& ATouche) {
    // Typing \"x-x\" gives \"yy\": each x is replaced, and the null character drops the dash.
    // Added to \"AB\", that makes \"AByy\".
    if (ATouche == u'x') ATouche = u'y';
    if (ATouche == u'-') ATouche = QChar();
    if (ATouche == u'!') throw EConvertError(QStringLiteral("Caractère refusé"));
  };
  Pendant([](QLineEdit& c) {
    Taper(c, QStringLiteral("x-x"));
    QTest::keyClick(&c, Qt::Key_Return);
  });
  EXPECT_TRUE(Chaine(texte, nullptr, false, surcharge));
  EXPECT_EQ(texte, QStringLiteral("AByy"));
  // No key ends this input: the exception raised by \"!\" must do it. The state esError tells this
  // from the guard's cancellation.
  Pendant([](QLineEdit& c) { Taper(c, QStringLiteral("x!")); });
  EXPECT_FALSE(Chaine(texte, nullptr, false, surcharge));
  EXPECT_EQ(texte, QStringLiteral("AByy"));
  EXPECT_EQ(G::EtatSaisie(), E::esError);
  EXPECT_EQ(Messages->Erreurs(), QStringList({"Caractère refusé"}));
}

TEST_F(SaisiesEssai, EntierHorsBornesEtMessagePendantLaSaisie) {
  TV touche = TV::tvAucune;
  // Carried from one input to the next: 5 at first, 42 after the first validation, 7 at the end.
  int32_t valeur = 5;
  // Bounds 0 to 100 and an empty message, so that the refusal uses the bounds' own text.
  const auto entier = [&](bool AAnnulerSiInchange = false) {
    return SaisieEntier(&Fenetre, QRect(10, 40, 60, 20), false, 0, 100, false, false, nullptr, touche, valeur, false,
                        QString(), AAnnulerSiInchange);
  };
  // Out of the bounds: the message, the input goes on from the first text.
  Pendant({[](QLineEdit& c) {
             EXPECT_TRUE(c.alignment() & Qt::AlignRight);
             // Without the selection, \"200\" would be added to the \"5\" already there and give
             // 5200.
             c.selectAll();
             Taper(c, QStringLiteral("200"));
             QTest::keyClick(&c, Qt::Key_Return);
           },
           [](QLineEdit& c) {
             // A separate step, because the bounds are checked only once the loop regains control
             // after Return. The first text is then back and selected, so typing \"42\" replaces
             // it.
             EXPECT_EQ(G::EtatSaisie(), E::esInit);
             EXPECT_EQ(c.text(), QStringLiteral("5"));
             EXPECT_EQ(c.selectedText(), QStringLiteral("5"));
             Taper(c, QStringLiteral("42"));
             QTest::keyClick(&c, Qt::Key_Return);
           }});
  EXPECT_TRUE(entier());
  EXPECT_EQ(valeur, 42);
  ASSERT_EQ(Messages->Appels.size(), 1u);
  EXPECT_EQ(Messages->Appels[0].Texte, QStringLiteral("Le nombre saisi doit être compris entre 0 et 100."));
  EXPECT_EQ(Messages->Appels[0].Titre, QStringLiteral("Saisie incorrecte"));
  EXPECT_EQ(Messages->Appels[0].Type, TypeMessageSimple::tmsErreur);
  EXPECT_EQ(Messages->Appels[0].Boutons, TypeBoutonsMessage{TypeBoutonMessage::bmAnnuler});
  EXPECT_EQ(Messages->Options, std::vector<uint8_t>{1});  // stacking off

  // Ended by the program with a value out of the bounds: cancelled, silently.
  Messages->Appels.clear();
  Pendant([](QLineEdit& c) {
    c.selectAll();
    Taper(c, QStringLiteral("101"));
    // 101 is just over the bound. Here the program ends the input, so there is no second chance:
    // it cancels, keeps 42 and shows nothing.
    G::SortirSiEnSaisie(false);
  });
  EXPECT_FALSE(entier());
  EXPECT_EQ(valeur, 42);
  EXPECT_TRUE(Messages->Appels.empty());
  // Unchanged with cancel-if-unchanged: False.
  Pendant([this](QLineEdit&) { Cliquer(Ailleurs); });
  EXPECT_FALSE(entier(true));

  // A message shown during the input is a window of its own: its clicks
  // reach it, and the input goes on.
  int clicsMessage = 0;
  // Opens a real modal window from within the message, while the input's own loop waits further up
  // the stack.
  Messages->Pendant = [&] {
    QDialog boite(&Fenetre);
    boite.setModal(true);
    QPushButton fermer(QStringLiteral("Fermer"), &boite);
    fermer.setGeometry(10, 10, 80, 24);
    QObject::connect(&fermer, &QPushButton::clicked, [&] {
      ++clicsMessage;
      boite.accept();
    });
    // Queued before exec, which blocks until the box closes. The second timer closes the box if
    // the click never reaches the button; tied to boite, it is dropped when the box is destroyed.
    QTimer::singleShot(0, [&] { Cliquer(fermer); });
    QTimer::singleShot(3000, &boite, &QDialog::reject);
    boite.exec();
  };
  Pendant({[](QLineEdit& c) {
             c.selectAll();
             Taper(c, QStringLiteral("300"));
             QTest::keyClick(&c, Qt::Key_Return);
           },
           [](QLineEdit& c) {
             // This step may come up while the box is open: Etape then puts it off until the box
             // has closed, by which time \"42\" is back and selected, so that \"7\" replaces it.
             EXPECT_EQ(G::EtatSaisie(), E::esInit);
             Taper(c, QStringLiteral("7"));
             QTest::keyClick(&c, Qt::Key_Tab);  // not a validation key here: kept by the field
             QTest::keyClick(&c, Qt::Key_Return);
           }});
  EXPECT_TRUE(entier());
  EXPECT_EQ(clicsMessage, 1);
  EXPECT_EQ(valeur, 7);
  // Also covers the earlier click on Ailleurs, the one that ended the unchanged input: it was
  // swallowed too.
  EXPECT_EQ(ClicsAilleurs, 0);
}

TEST_F(SaisiesEssai, HeureCellulesEtImages) {
  test::TPlancheContact planche(QStringLiteral("SaisiesEnPlace"), 2);
  TV touche = TV::tvAucune;
  // A time is a fraction of a day: 8 hours out of 24.
  TDateTime heure = 8.0 / 24;
  QString texte = QStringLiteral("pas vidé");
  Pendant([&](QLineEdit& c) {
    EXPECT_EQ(c.text(), QStringLiteral("08:00"));
    EXPECT_EQ(c.cursorPosition(), 5);
    // From the start, the four digits overwrite \"08:00\" and pass over the separator, which gives
    // \"09:30\".
    c.setCursorPosition(0);
    Taper(c, QStringLiteral("0930"));
    // Taken within the step, since the field is on screen only while its input runs.
    planche.Ajouter(QStringLiteral("heure sur un panneau"), Fenetre);
    QTest::keyClick(&c, Qt::Key_Return);
  });
  EXPECT_TRUE(SaisieHeureDansFacade(&Facade, u':', false, false, nullptr, touche, heure, texte));
  // 9 × 60 + 30 = 570 minutes out of the 1440 of a day.
  EXPECT_DOUBLE_EQ(heure, 570.0 / 1440);
  EXPECT_EQ(texte, QStringLiteral("09:30"));
  // A time that is no time of the day fails, the caller's time kept.
  Pendant([](QLineEdit& c) {
    // Set directly, without going through the keys, so the text is judged only when the time is
    // read at validation.
    c.setText(QStringLiteral("45:30"));
    QTest::keyClick(&c, Qt::Key_Return);
  });
  EXPECT_FALSE(SaisieHeure(&Fenetre, QRect(10, 40, 60, 20), u':', false, false, nullptr, touche, heure, texte));
  EXPECT_DOUBLE_EQ(heure, 570.0 / 1440);
  // Unlike the time, the text is not kept on failure: the \"09:30\" of the previous input is
  // emptied.
  EXPECT_EQ(texte, QString());
  EXPECT_EQ(G::EtatSaisie(), E::esError);
  // Empty means cancel: the blank mask is empty.
  Pendant([this](QLineEdit& c) {
    // The text still holds the separator and is not an empty string: the time field's own EstVide
    // decides, not the length of the text.
    c.setText(QStringLiteral("  :  "));
    Cliquer(Ailleurs);
  });
  EXPECT_FALSE(SaisieHeure(&Fenetre, QRect(10, 40, 60, 20), u':', false, true, nullptr, touche, heure, texte));

  // Over a cell, while the list edits its cells one after another: Right at
  // the end validates as Return, an unchanged text is taken.
  Liste.Etat = TListeCellulesSaisie::EtatEditionCellules;
  texte = QStringLiteral("Lundi");
  Pendant([&](QLineEdit& c) {
    EXPECT_EQ(c.geometry(), QRect(60, 18, 60, 18));
    planche.Ajouter(QStringLiteral("texte sur une cellule"), Fenetre);
    // \"Lundi\" has 5 letters, so the caret is at the end, where Right validates. No function was
    // passed: the list's editing flag alone brings in ToucheValidationEditionListe.
    c.setCursorPosition(5);
    QTest::keyClick(&c, Qt::Key_Right);
  });
  EXPECT_TRUE(SaisieChaineDansCellule(&Liste, 1, 1, 10, false, false, nullptr, touche, texte, nullptr));
  EXPECT_EQ(touche, TV::tvRetour);
  // Otherwise the caller's function, and unchanged means cancel.
  Liste.Etat = 0;
  Pendant([](QLineEdit& c) {
    c.setCursorPosition(5);
    QTest::keyClick(&c, Qt::Key_Right);
    // The same key at the same place no longer validates: with the flag off and no function given,
    // only Return does.
    EXPECT_EQ(G::EtatSaisie(), E::esInit);
    QTest::keyClick(&c, Qt::Key_Return);
  });
  // Unchanged and yet taken: cancel-if-unchanged does not apply to a validation by key. The click
  // that ends the next input, on the same text, does cancel.
  EXPECT_TRUE(SaisieChaineDansCellule(&Liste, 1, 1, 10, false, false, nullptr, touche, texte, nullptr));
  Pendant([this](QLineEdit&) { Cliquer(Ailleurs); });
  EXPECT_FALSE(SaisieChaineDansCellule(&Liste, 1, 1, 10, false, false, nullptr, touche, texte, nullptr));

  // A password in a cell: the cells' font in black, the row's height, all
  // selected, shown as stars.
  TFont police(QStringLiteral("Arial"), 0, clRed, TFontStyles{TFontStyle::fsBold});
  police.SetSize(10);
  // The list's font is red and bold: the field must take over the bold but not the colour.
  Liste.Canevas.Font() = police;
  texte = QStringLiteral("secret");
  Pendant([&](QLineEdit& c) {
    EXPECT_EQ(c.echoMode(), QLineEdit::Password);
    EXPECT_EQ(c.geometry(), QRect(0, 36, 60, 24));
    EXPECT_EQ(c.selectedText(), QStringLiteral("secret"));
    EXPECT_TRUE(c.font().bold());
    EXPECT_EQ(c.palette().color(QPalette::Text), QColor(Qt::black));
    // The hint is asked of the field's own style, with the field as argument, because the masking
    // character comes from the style and not from the echo mode.
    EXPECT_EQ(c.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &c), int(u'*'));
    // The whole text is selected, so \"abc\" replaces \"secret\".
    Taper(c, QStringLiteral("abc"));
    planche.Ajouter(QStringLiteral("mot de passe sur une cellule"), Fenetre);
    QTest::keyClick(&c, Qt::Key_Return);
  });
  EXPECT_TRUE(SaisieMotDePasseDansCellule(&Liste, 0, 2, 20, false, nullptr, touche, texte));
  EXPECT_EQ(texte, QStringLiteral("abc"));

  // The integer over a cell, for the picture.
  int32_t valeur = 12;
  Pendant([&](QLineEdit& c) {
    planche.Ajouter(QStringLiteral("entier sur une cellule"), Fenetre);
    QTest::keyClick(&c, Qt::Key_Escape);
  });
  // The integer has no cell form here: the plain one takes the list as parent, and the cell's
  // rectangle, (120, 54, 60, 18), is already in the list's coordinates.
  EXPECT_FALSE(SaisieEntier(&Liste, Liste.RectangleCellule(2, 3), false, 0, 99, false, false, nullptr, touche, valeur, false,
                            QString(), false));
  EXPECT_EQ(valeur, 12);
  EXPECT_FALSE(planche.Enregistrer(cSuite).isEmpty());
}

}  // namespace saisies_test
}  // namespace ks
