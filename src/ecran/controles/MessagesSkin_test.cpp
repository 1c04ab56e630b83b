/*
 * Exercises the skinned message boxes, from the translation of button sets to the pixels drawn.
 * Most tests follow one pattern: QuandAffiche arms a timer, then a blocking call on the service
 * opens a modal box, and the timer, fired from inside that box's event loop, runs the test's
 * action on it. The action must therefore be armed before the call and must lead to the box
 * closing, or the call does not return. The skin manager is shared through a global dictionary, so
 * a test that changes or removes it has to leave it usable for the next one.
 */
#include "ecran/controles/MessagesSkin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "ecran/controles/Cadres.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/GestionSkin.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Canevas.h"

namespace ks {
namespace {

using B = TypeBoutonMessage;
using Q = TQSBDBouton;

const QString cSuiteMessages = QStringLiteral("MessagesSkin");

TEST(MessagesSkin, BoutonsDesMessagesSimples) {
  struct Cas {
    TypeBoutonsMessage Bits;
    TQSBDBoutons Boutons;
  };
  // Bit 3 depends on its company. Bits 2 and 3 alone make 4 + 8 = 12 and give Cancel and OK; with
  // bit 0 added the sum is 13, and bit 3 gives Fermer, as it does by itself. Bits 5 and 8 give no
  // button.
  const Cas cas[] = {
      {{B(2), B(3)}, {Q::QSBCancel, Q::QSBOK}},                      // 12
      {{B(3)}, {Q::QSBFermer}},                                      // 8
      {{B(2), B(3), B(0)}, {Q::QSBCancel, Q::QSBFermer, Q::QSBYes}},  // not exactly 12
      {{B(5), B(8)}, {}},
      {{B(0), B(1)}, {Q::QSBYes, Q::QSBNo}},
      {{B(4), B(6), B(7)}, {Q::QSBRetry, Q::QSBYesToAll, Q::QSBNoToAll}},
  };
  for (const Cas& c : cas) EXPECT_TRUE(TraduireBoutonsMessage(c.Bits) == c.Boutons);
  // The closing kind follows a priority, not the order of the set: Cancel goes before No, No
  // serves when Cancel is absent, and an empty set still answers Fermer.
  EXPECT_EQ(BoutonFermeture({Q::QSBYes, Q::QSBNo, Q::QSBCancel}), Q::QSBCancel);
  EXPECT_EQ(BoutonFermeture({Q::QSBYes, Q::QSBNo}), Q::QSBNo);
  EXPECT_EQ(BoutonFermeture({}), Q::QSBFermer);
  EXPECT_EQ(ModalResultBouton(Q::QSBCreer), 0);
  EXPECT_EQ(ModalResultBouton(Q::QSBNoToAll), 13);
  EXPECT_EQ(CaptionBouton(Q::QSBOK), QStringLiteral("&Valider"));
}

// Messages through the service, answered inside their modal loop.
class MessagesSkinEssai : public test::TEssaiEcran {
 protected:
  MessagesSkinEssai() : Service(Nouveau<TGestionMessageSimpleSkin>(true)) {}
  ~MessagesSkinEssai() override {
    // ChaqueGenreDansDeuxJeux ends with the Caramel set in the shared manager, so each test puts
    // Souris back. The manager is looked up again here, and the lookup may find none.
    if (const Ptr<IGestionSkin> gestion = ExtensionGestionSkin()) gestion->SetJeuCouleurs(1, JeuCouleursSouris());
  }

  // Runs AAction on the message box once it is shown modally.
  void QuandAffiche(std::function<void(TQSDialogueMessage&)> AAction) {
    // An interval of 0 fires on each pass of the event loop, so the timer polls until the box is
    // there. It cannot fire before the caller enters a loop, which is the modal one of the box.
    auto* attente = new QTimer;
    QObject::connect(attente, &QTimer::timeout, [attente, AAction, this] {
      // Null, or some other modal widget, means the box is not up yet: the timer keeps running and
      // tries again.
      auto* dialogue = dynamic_cast<TQSDialogueMessage*>(QApplication::activeModalWidget());
      if (!dialogue) return;
      // Stopped before the wait below, because that wait processes events: a timer still running
      // would enter this lambda again and run the action twice.
      attente->stop();
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialogue));
      // Deletion is deferred because the timer is still emitting and its connection owns the
      // lambda being run, with its copy of AAction.
      attente->deleteLater();
      ++Affiches;
      AAction(*dialogue);
    });
    attente->start(0);
  }
  static void Cliquer(TQSDialogueMessage& ADialogue, TQSBDBouton ABouton) {
    TQSbsSkinButton* bouton = ADialogue.Bouton(ABouton);
    ASSERT_TRUE(bouton);
    // A real mouse event at the centre of the button, so the click takes the same path as a
    // user's.
    QTest::mouseClick(bouton, Qt::LeftButton, {}, bouton->rect().center());
  }
  int32_t Afficher(const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                   TypeBoutonsMessage ABoutons, QObject* AControle = nullptr, bool AAjuster = false,
                   uint8_t AEmpilement = 0) {
    // The leading true asks for the box to be shown; NonAfficheLeDefautSansRienMontrer passes
    // false there. The call returns once the box has closed, which lets actions capture the test's
    // locals by reference.
    return Service->AfficherMessage(true, ATexte, ATitre, AType, ABoutons, AControle, AAjuster, true, AEmpilement);
  }

  Ptr<TGestionMessageSimpleSkin> Service;
  // Counts the boxes that were really answered. Checks written inside an action are silently
  // skipped if the action never runs, and this count reveals it.
  int Affiches = 0;
};

TEST_F(MessagesSkinEssai, UnClicDonneSonResultatEtLesBoutonsSontAlignes) {
  // Copied out while the box is up, to be compared after it has closed. QRect::right() is left +
  // width - 1, so two buttons that touch differ by 1: one ending at 99 is followed by one starting
  // at 100.
  QRect annuler, valider;
  QuandAffiche([&](TQSDialogueMessage& ADialogue) {
    EXPECT_EQ(ADialogue.Genre(), TypeDialogueMessage::tdmBoiteDeDialogue);
    EXPECT_EQ(ADialogue.Caption(), QStringLiteral("Enregistrer"));
    EXPECT_EQ(ADialogue.GetTexteMessage(), QStringLiteral("Enregistrer les modifications ?"));
    // A general dialogue puts the given title in its caption and leaves the message title empty.
    // The confirmation further down does the reverse: its caption starts with its kind, and the
    // title goes above the message.
    EXPECT_TRUE(ADialogue.GetTitreMessage().isEmpty());
    EXPECT_EQ(ADialogue.GetQSSkinData(), ExtensionGestionSkin()->GetSkinDataPrincipal());
    // Both buttons are dereferenced below; a failed ASSERT leaves the lambda before that.
    ASSERT_TRUE(ADialogue.Bouton(Q::QSBCancel) && ADialogue.Bouton(Q::QSBOK));
    EXPECT_EQ(ADialogue.Bouton(Q::QSBOK)->Caption(), QStringLiteral("&Valider"));
    annuler = ADialogue.Bouton(Q::QSBCancel)->geometry();
    valider = ADialogue.Bouton(Q::QSBOK)->geometry();
    Cliquer(ADialogue, Q::QSBOK);
  });
  EXPECT_EQ(Afficher(QStringLiteral("Enregistrer les modifications ?"), QStringLiteral("Enregistrer"),
                     TypeMessageSimple::tmsDialogue, {B(2), B(3)}),
            ResultatModalOK);
  EXPECT_EQ(Affiches, 1);
  // Increasing kinds left to right, edge to edge, against the right edge.
  EXPECT_EQ(annuler.right() + 1, valider.left());

  QuandAffiche([&](TQSDialogueMessage& ADialogue) {
    EXPECT_EQ(ADialogue.Genre(), TypeDialogueMessage::tdmConfirmation);
    EXPECT_TRUE(ADialogue.Caption().startsWith(QStringLiteral("Confirmation")));
    EXPECT_EQ(ADialogue.GetTitreMessage(), QStringLiteral("Supprimer"));
    EXPECT_GT(ADialogue.Bouton(Q::QSBNo)->x(), ADialogue.Bouton(Q::QSBYes)->x());
    Cliquer(ADialogue, Q::QSBNo);
  });
  EXPECT_EQ(Afficher(QStringLiteral("Supprimer la salle ?"), QStringLiteral("Supprimer"),
                     TypeMessageSimple::tmsQuestion, {B(0), B(1)}),
            ResultatModalNon);

  // Escape answers the closing kind: here "no".
  QuandAffiche([](TQSDialogueMessage& ADialogue) { QTest::keyClick(&ADialogue, Qt::Key_Escape); });
  EXPECT_EQ(Afficher(QStringLiteral("?"), QString(), TypeMessageSimple::tmsQuestion, {B(0), B(1)}),
            ResultatModalNon);
  // An information has its closing button only.
  QuandAffiche([](TQSDialogueMessage& ADialogue) {
    EXPECT_TRUE(ADialogue.Boutons() == TQSBDBoutons{Q::QSBFermer});
    Cliquer(ADialogue, Q::QSBFermer);
  });
  // Bit 3 alone gives Fermer, and clicking it answers ResultatModalOK, the same result as the OK
  // button.
  EXPECT_EQ(Afficher(QStringLiteral("Fait."), QString(), TypeMessageSimple::tmsErreur, {B(3)}), ResultatModalOK);
}

// With the first argument false, the answer comes at once and depends on the type: the button set
// is the same in all five cases, yet the results are 6 or 1. No action is armed, since no box
// should open.
TEST_F(MessagesSkinEssai, NonAfficheLeDefautSansRienMontrer) {
  const struct {
    TypeMessageSimple Type;
    int32_t Defaut;
  } cas[] = {{TypeMessageSimple::tmsInformation, 6}, {TypeMessageSimple::tmsQuestion, 6},
             {TypeMessageSimple::tmsDialogue, 6},    {TypeMessageSimple::tmsErreur, 1},
             {TypeMessageSimple::tmsAssistant, 1}};
  for (const auto& c : cas)
    EXPECT_EQ(Service->AfficherMessage(false, QStringLiteral("t"), QString(), c.Type, {B(0)}, nullptr, false, true, 0),
              c.Defaut);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(Service->GetOption());
}

TEST_F(MessagesSkinEssai, LargeurAjusteeEtEmpilement) {
  // A one-line message narrower than 300 - 30 under a short title: 300.
  TCanvas mesure;
  // The expected widths are measured with this font, so it has to match the one LargeurAjustee
  // measures with; a change of font there must be repeated here.
  mesure.Font() = TFont(QStringLiteral("Arial"), 0, clBlack);
  mesure.Font().SetSize(9);
  const QString texte = QStringLiteral("Une ligne courte");
  // A precondition of the next check: were the text wider, the minimum of 300 would not be what
  // decides. A line of 100, for example, gives 130, raised to 300.
  ASSERT_LT(mesure.TextWidth(texte) + 30, 300);
  EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAjustee(texte, QStringLiteral("Titre")), 300);
  // Sixty wide letters pass the minimum, and the width then follows the widest line, here the
  // second, plus 30. The empty title keeps it out of the result.
  const QString longue = QString(60, QLatin1Char('m'));
  EXPECT_EQ(TGestionMessageSimpleSkin::LargeurAjustee(texte + QLatin1Char('\n') + longue, QString()),
            mesure.TextWidth(longue) + 30);

  // Both start at values the final checks refuse, so an action that never ran makes the test fail.
  int largeur = 0;
  bool empilable = false;
  QuandAffiche([&](TQSDialogueMessage& ADialogue) {
    largeur = ADialogue.GetLargeur();
    empilable = ADialogue.Empilable();
    ADialogue.reject();
  });
  // The last two arguments are what is tested: true adjusts the width to the text, and a stacking
  // value of 2 makes the box stackable.
  Afficher(texte, QStringLiteral("Titre"), TypeMessageSimple::tmsInformation, {B(3)}, nullptr, true, 2);
  EXPECT_EQ(largeur, 300);
  EXPECT_TRUE(empilable);
}

TEST_F(MessagesSkinEssai, UnDelaiFermeLeMessageSansClic) {
  QuandAffiche([this](TQSDialogueMessage& ADialogue) {
    EXPECT_EQ(ADialogue.GetDelai(), 10000u);
    // Time is advanced by hand, which pins the exact limit: at 9999 of 10000 the box is still
    // visible, and one more step closes it. No button was used, hence ResultatModalAucun.
    FMinuteries.Avancer(9999);
    EXPECT_TRUE(ADialogue.isVisible());
    FMinuteries.Avancer(1);
  });
  EXPECT_EQ(Service->AfficherMessageTemporise(true, QStringLiteral("Arrêt dans 10 s"), QStringLiteral("Arrêt"),
                                              TypeMessageSimple::tmsQuestion, {B(0), B(1)}, nullptr, false, true, 0,
                                              10000),
            ResultatModalAucun);
  // Answered in time, the click counts.
  QuandAffiche([this](TQSDialogueMessage& ADialogue) {
    // Half the delay has passed, so the box is still open and the click decides the result.
    FMinuteries.Avancer(5000);
    Cliquer(ADialogue, Q::QSBYes);
  });
  EXPECT_EQ(Service->AfficherMessageTemporise(true, QStringLiteral("t"), QString(), TypeMessageSimple::tmsQuestion,
                                              {B(0), B(1)}, nullptr, false, true, 0, 10000),
            ResultatModalOui);
}

TEST_F(MessagesSkinEssai, UnControlePreteEtSansGestionnaireDeSkin) {
  QWidget proprietaire;
  auto* controle = new QLabel(QStringLiteral("Contenu"), &proprietaire);
  // A position other than 0, 0 lets the last check show that the place of the control comes back
  // as well as its parent.
  controle->setGeometry(5, 6, 250, 120);
  QSize contenu;
  QuandAffiche([&](TQSDialogueMessage& ADialogue) {
    // The control is only lent: it sits in the frame of the box, which takes its size, and returns
    // to its owner when the box closes.
    EXPECT_EQ(controle->parentWidget(), ADialogue.Cadre());
    contenu = ADialogue.Cadre()->size();
    Cliquer(ADialogue, Q::QSBCancel);
  });
  EXPECT_EQ(Afficher(QString(), QStringLiteral("Choix"), TypeMessageSimple::tmsDialogue, {B(2)}, controle), 2);
  EXPECT_EQ(contenu, QSize(250, 120));
  EXPECT_EQ(controle->parentWidget(), &proprietaire);
  EXPECT_EQ(controle->geometry(), QRect(5, 6, 250, 120));

  // Without a skin manager the box is drawn unskinned, in "Souris".
  const Ptr<IGestionSkin> gestion = ExtensionGestionSkin();
  // The local pointer keeps the manager alive while the dictionary no longer lists it.
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionSkin::IID);
  QuandAffiche([](TQSDialogueMessage& ADialogue) {
    EXPECT_EQ(ADialogue.GetQSSkinData(), nullptr);
    EXPECT_EQ(ADialogue.JeuCouleurs(), JeuCouleursSouris());
    ADialogue.reject();
  });
  Afficher(QStringLiteral("Sans skin"), QString(), TypeMessageSimple::tmsInformation, {B(3)});
  // Put back before the test ends, because the following tests read the manager through
  // ExtensionGestionSkin() without checking for null.
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionSkin::IID, gestion.get());
  EXPECT_EQ(Affiches, 2);
}

TEST_F(MessagesSkinEssai, LaCaseDuBasParSonInterface) {
  // Built directly and never run modally, so the layout can be read between calls without an
  // action.
  TQSDialogueMessage dialogue(nullptr, nullptr, TypeDialogueMessage::tdmConfirmation, QString(),
                              {Q::QSBYes, Q::QSBNo});
  const Ptr<INCheckBoxable> cases = Supports<INCheckBoxable>(static_cast<ISkinnable*>(&dialogue));
  ASSERT_TRUE(cases);
  EXPECT_TRUE(Supports<IDelai>(static_cast<ISkinnable*>(&dialogue)));
  EXPECT_TRUE(Supports<IGestionEmpilable>(static_cast<ISkinnable*>(&dialogue)));
  const int hauteur = dialogue.height();
  // A text makes the check box appear and the box grow; the empty text below removes it and must
  // restore exactly the first height.
  cases->SetTexteCheckBoxBas(QStringLiteral("Ne plus poser la question"));
  EXPECT_GT(dialogue.height(), hauteur);
  cases->SetCheckBoxBasChecked(true);
  EXPECT_TRUE(cases->GetCheckBoxBasChecked());
  cases->SetTexteCheckBoxBas(QString());
  EXPECT_EQ(dialogue.height(), hauteur);
  // Never narrower than its buttons.
  cases->SetLargeur(20);
  EXPECT_GE(dialogue.width(), dialogue.Bouton(Q::QSBYes)->width() + dialogue.Bouton(Q::QSBNo)->width());
}

TEST_F(MessagesSkinEssai, LApplicationGraphiqueMontreLesMessagesSkinnes) {
  // Defining a factory hands back the previous one, so it is read by setting null and then
  // restored at once. Nothing may ask for a message service between the two calls.
  const TFabriqueGestionMessageSimple fabrique = DefinirFabriqueGestionMessageSimple(nullptr);
  DefinirFabriqueGestionMessageSimple(fabrique);
  ASSERT_TRUE(fabrique);
  const Ptr<IGestionMessageSimple> gestion = fabrique();
  EXPECT_TRUE(dynamic_cast<TGestionMessageSimpleSkin*>(gestion.get()));
  EXPECT_TRUE(gestion->GetOption());
}

TEST_F(MessagesSkinEssai, ChaqueGenreDansDeuxJeux) {
  test::TPlancheContact planche(QStringLiteral("Messages"), 2);
  const struct {
    TypeMessageSimple Type;
    const char* Libelle;
    TypeBoutonsMessage Boutons;
  } genres[] = {{TypeMessageSimple::tmsInformation, "information", {B(3)}},
                {TypeMessageSimple::tmsQuestion, "confirmation", {B(0), B(1)}},
                {TypeMessageSimple::tmsDialogue, "boîte générale", {B(2), B(3)}},
                {TypeMessageSimple::tmsErreur, "erreur", {B(3)}},
                {TypeMessageSimple::tmsAssistant, "assistant", {B(3)}}};
  for (const TJeuxCouleurs& jeu : {JeuCouleursSouris(), JeuCouleursCaramel()}) {
    // Set before the box opens, so that it is built with these colours.
    ExtensionGestionSkin()->SetJeuCouleurs(1, jeu);
    for (const auto& genre : genres) {
      QuandAffiche([&](TQSDialogueMessage& ADialogue) {
        // Rendered from the widget itself, then sampled near the right edge of the title band and
        // just inside the corner of the content frame.
        const QImage image = ADialogue.grab().toImage();
        // The title band in the set's CouleurFoncee, the content in CouleurLight.
        EXPECT_EQ(test::CouleurPixel(image, ADialogue.width() - 3, 5), jeu.CouleurFoncee);
        EXPECT_EQ(test::CouleurPixel(image, ADialogue.Cadre()->x() + 2, ADialogue.Cadre()->y() + 2), jeu.CouleurLight);
        // The labels are plain char strings with accents, so they have to be decoded as UTF-8.
        planche.Ajouter(QStringLiteral("%1, %2").arg(QString::fromUtf8(genre.Libelle), jeu.Nom), image);
        ADialogue.reject();
      });
      Afficher(QStringLiteral("Le fichier de la base a été enregistré.\nUne copie est gardée."),
               QStringLiteral("Enregistrement"), genre.Type, genre.Boutons);
    }
  }
  // Five kinds in two colour sets: 5 x 2 = 10 boxes answered.
  EXPECT_EQ(Affiches, 10);
  EXPECT_FALSE(planche.Enregistrer(cSuiteMessages).isEmpty());
}

}  // namespace
}  // namespace ks
