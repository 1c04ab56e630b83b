/*
 * Drives the real password dialog through scripted gestures against a users base built on disk,
 * and checks what each exchange returns, says and leaves behind. The fixture creates the accounts
 * and registers the services, then Confirmer runs one modal exchange: an event filter notices
 * every show of the dialog and plays the next scripted entry once the event loop is running. What
 * was displayed is kept in Vus, and the messages collect in Messages. The connected user and the
 * remembered login outlive a single exchange, so the tests either reset them or rely on them on
 * purpose.
 */
#include "ecran/ConfirmationMotDePasse.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <optional>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/LabelVerrMaj.h"
#include "ecran/testing/BancEcran.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/login/GestionUtilisateurConnecte.h"

namespace ks {
namespace confirmationmotdepasse_test {

using D = TSingletonDictionnaireExtensions;
// The two passwords differ on purpose: cMotDePasse opens the accounts made by Utilisateur, and
// given for "SPR" it serves as a wrong password.
const QString cSuite = QStringLiteral("ConfirmationMotDePasse");
const QString cMotDePasse = QStringLiteral("Motdepasse1");
const QString cMotDePasseSPR = QStringLiteral("Superviseur9");

// What the person does each time the dialog shows.
enum class TGeste : uint8_t { Valider, Entree, Annuler, Echap, Fermer };
// One scripted answer to one show of the dialog. A null Login leaves the field as the dialog
// filled it, whereas an empty but non-null one ("") erases the prefill, so QString() and "" are
// not interchangeable in the cases.
struct TAffichage {
  QString Login;
  QString MotDePasse;
  TGeste Geste = TGeste::Valider;
};

// A keyboard whose Caps Lock state is set by the test, so that the label does not depend on the
// machine's real key.
class EtatVerrouille : public IEtatClavier {
 public:
  std::optional<TEtatVerrMaj> EtatVerrMaj() override { return TEtatVerrMaj{Verrouillee, false}; }
  bool Verrouillee = false;
};

// A widget that holds the mouse grab until it is told the button went up.
class Capteur : public QWidget {
 public:
  using QWidget::QWidget;
  // Stays empty until a release arrives, which lets a test tell "no release" from a release at (0,
  // 0).
  std::optional<QPoint> Relache;

 protected:
  // The widget gives up the grab itself on the release, as a pressed control would; the later
  // check that nobody grabs the mouse depends on it.
  void mouseReleaseEvent(QMouseEvent* AEvenement) override {
    Relache = AEvenement->position().toPoint();
    releaseMouse();
  }
};

// A users base made in a temporary folder as the server makes it (the
// supervisor "SPR", the guest, the three profiles, "MonoServeur"), with:
// "admin" (profile Administration, GA_Admin, on MonoServeur), "modif"
// (Modification), "nul" (no profile), "potentiel" (no profile,
// AdminPotentiel); the connected-user holder and the message handler of the
// program, registered.
class ConfirmationEssai : public test::TEssaiEcran {
 public:
  // The supervisor's password is handed over before Creer, since the base is created with it. The
  // accounts come after the base is open, and the connected-user holder after the server's Ident
  // is known.
  ConfirmationEssai() {
    TypeMotDePasseChiffre spr;
    spr.SetValeurEnClair(cMotDePasseSPR);
    Instanciateur->SetMotDePasseSuperviseurInitial(spr);
    Gestion = Nouveau<TGestionBaseUtilisateurs>(Instanciateur.get(), Dossier.path(), QStringLiteral("U.profils"),
                                                nullptr);
    Gestion->Creer();
    EXPECT_EQ(Gestion->Ouvrir(true), OuvertureUTICreee);
    TBaseXiUTI& base = *Gestion->GetBaseXiUTI();
    // Read before the first call of Utilisateur, which writes Serveur into each assignment it
    // creates.
    Serveur = base.ServeursDonnees()->NumeroMonoServeur;
    IdentServeur = base.ServeursDonnees()->IdentDepuisNumero(Serveur);
    Superviseur = base.Utilisateurs()->NumeroSuperviseur;
    Admin = Utilisateur(QStringLiteral("admin"), false, base.Groupes()->NumeroAdministration);
    Modif = Utilisateur(QStringLiteral("modif"), false, base.Groupes()->ChercherParAutorisations(GA_Modif));
    Nul = Utilisateur(QStringLiteral("nul"), false, 0);
    Potentiel = Utilisateur(QStringLiteral("potentiel"), true, 0);
    Connecte = Nouveau<TGestionUtilisateurConnecte>(Gestion.get(), IdentServeur);
    D::AjouterExtension(IGestionBaseUtilisateurs::IID, static_cast<IGestionBaseUtilisateurs*>(Gestion.get()));
    D::AjouterExtension(IGestionUtilisateurConnecte::IID, static_cast<IGestionUtilisateurConnecte*>(Connecte.get()));
    D::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID, Pile.get());
    // The remembered login is process-wide: one left by an earlier test would prefill the first
    // dialog of this one.
    TPasswordDlgSkinee::SetDernierLogin(TypeLoginChiffre{});
  }
  // The services leave the dictionary in the reverse order of their registration, while the
  // objects behind them still exist: the members are destroyed only after this body has run.
  ~ConfirmationEssai() override {
    D::SupprimerExtension(IPileGestionMessageSimple::IID);
    D::SupprimerExtension(IGestionUtilisateurConnecte::IID);
    D::SupprimerExtension(IGestionBaseUtilisateurs::IID);
    TPasswordDlgSkinee::SetDernierLogin(TypeLoginChiffre{});
    Gestion->Liberer();
  }

  // Creates an account whose name equals its login and whose password is cMotDePasse, and gives
  // back its article number, not its Ident. With AProfil at 0 no assignment is written, which is
  // how "nul" and "potentiel" end up without a profile on the server.
  uint32_t Utilisateur(const QString& ALogin, bool AAdminPotentiel, uint32_t AProfil) {
    TBaseXiUTI& base = *Gestion->GetBaseXiUTI();
    TypeUtilisateur u{};
    u.GenreUtilisateur = GenreUtilisateurStandard;
    u.Nom = ALogin;
    u.LoginUtilisateur.SetValeurEnClair(ALogin);
    u.MotDePasse.SetValeurEnClair(cMotDePasse);
    u.AdminPotentiel = AAdminPotentiel;
    const uint32_t numero = base.Utilisateurs()->CreerArticle(u);
    if (AProfil) {
      TypeAffectationUtilisateur a{};
      a.NumeroUtilisateur = numero;
      a.NumeroGroupeUtilisateurs = AProfil;
      a.NumeroServeurDonnees = Serveur;
      base.Affectations()->CreerArticle(a);
    }
    return numero;
  }
  uint32_t Ident(uint32_t ANumero) { return Gestion->GetBaseXiUTI()->Utilisateurs()->IdentDepuisNumero(ANumero); }

  // One confirmation: AAffichages played at each show, in order (one more
  // show cancels); the logins and password fields seen at each show kept.
  bool Confirmer(uint8_t AGenre, const std::vector<TAffichage>& AAffichages, uint32_t& ANumero) {
    // A new dialog for each call, so that only the process-wide login can pass from one
    // confirmation to the next.
    TPasswordDlgSkinee dialogue(nullptr, &Etat);
    Vus.clear();
    size_t indice = 0;
    struct TFiltre : QObject {
      std::function<void()> Action;
      bool eventFilter(QObject*, QEvent* AEvenement) override {
        // The gesture is put off to the event loop because a filter sees the event before the
        // dialog's own showEvent: acting here would come before the captions are set and the
        // password is emptied. Returning false then lets the event reach the dialog.
        if (AEvenement->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { Action(); });
        return false;
      }
    } suivi;
    suivi.Action = [&] {
      // A deferred gesture may arrive after the dialog was hidden; it must not use up an entry of
      // the script.
      if (!dialogue.isVisible()) return;
      // Shown again, the window keeps the offscreen platform's focus, which
      // then tells the widgets nothing: it is made the active one here (a
      // window manager activates it).
      EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
      dialogue.activateWindow();
      if (!QTest::qWaitForWindowActive(&dialogue, 500) || !dialogue.isActiveWindow())
        QApplication::setActiveWindow(&dialogue);
      EXPECT_TRUE(dialogue.isActiveWindow());
      // Recorded before anything is typed, so Vus holds what the dialog itself displayed.
      Vus.push_back({dialogue.EditLogin()->text(), dialogue.EditMotDePasse()->text(),
                     dialogue.EditLogin()->isEnabled()});
      if (AvantGeste) AvantGeste(dialogue);
      // A show beyond the script is already counted in Vus, then cancelled, so the exchange ends
      // instead of waiting for input. With three entries and an unexpected fourth show, Vus has
      // size 4 and the test sees it.
      if (indice >= AAffichages.size()) return Cliquer(*dialogue.CancelBtn());
      const TAffichage& a = AAffichages[indice++];
      // isNull and not isEmpty: the case of the blank login must really write "" over the prefill,
      // and kind 0 must leave the locked "SPR" alone.
      if (!a.Login.isNull()) dialogue.EditLogin()->setText(a.Login);
      dialogue.EditMotDePasse()->setText(a.MotDePasse);
      switch (a.Geste) {
        case TGeste::Valider: return Cliquer(*dialogue.OKBtn());
        case TGeste::Entree:
          // The whole keyboard path: the first Return moves from the login to the password, the
          // second to OK, the third presses OK. The focus widget is read again for each key
          // because the previous key moved it.
          dialogue.EditLogin()->setFocus();
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          EXPECT_EQ(QApplication::focusWidget(), dialogue.EditMotDePasse());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          EXPECT_EQ(QApplication::focusWidget(), dialogue.OKBtn());
          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
          return;
        case TGeste::Annuler: return Cliquer(*dialogue.CancelBtn());
        case TGeste::Echap: return QTest::keyClick(dialogue.EditMotDePasse(), Qt::Key_Escape);
        case TGeste::Fermer: return (void)dialogue.close();
      }
    };
    dialogue.installEventFilter(&suivi);
    // A guard against a gesture that failed to end the exchange: after five seconds the dialog is
    // hidden. The dialog is the timer's context, so an exchange that finishes earlier takes the
    // timer with it.
    QTimer::singleShot(5000, &dialogue, [&] { dialogue.hide(); });
    return dialogue.ConfirmerMotDePasse(IdentServeur, AGenre, ANumero);
  }
  static void Cliquer(QWidget& AWidget) { QTest::mouseClick(&AWidget, Qt::LeftButton, {}, AWidget.rect().center()); }
  // The texts in the order they were said. The calls accumulate over several confirmations until a
  // test clears Messages->Appels.
  QStringList Textes() const {
    QStringList textes;
    for (const auto& appel : Messages->Appels) textes << appel.Texte;
    return textes;
  }

  struct TVu {
    QString Login, MotDePasse;
    bool LoginModifiable;
  };
  // The order of these members matters: they are built from top to bottom and destroyed in
  // reverse. The folder therefore outlives the base opened in it, and Messages exists when Pile is
  // given its pointer.
  test::TChiffreurValeursEssai Chiffreur;
  essai::InformationApplicationEssai Information;
  QTemporaryDir Dossier;
  Ptr<TInstanciateurBaseUTIKSClient> Instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> Gestion;
  Ptr<TGestionUtilisateurConnecte> Connecte;
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  EtatVerrouille Etat;
  std::vector<TVu> Vus;
  // Called at every show, after the fields are recorded and before the scripted gesture. A test
  // whose function captures its own locals resets it after use.
  std::function<void(TPasswordDlgSkinee&)> AvantGeste;
  // 0 stands for nobody, or for no profile; the constructor replaces each of them with a number
  // read from the base.
  uint32_t Serveur = 0, IdentServeur = 0, Superviseur = 0, Admin = 0, Modif = 0, Nul = 0, Potentiel = 0;
};

const QString cIncorrect = QStringLiteral("Identifiant ou mot de passe incorrect !");
const QString cSansDroits = QStringLiteral("Vous n'avez aucune autorisation pour ce planning.");
const QString cNonAutorise = QStringLiteral("Vous n'avez pas les autorisations suffisantes pour activer cette commande.");
const QString cPasAdmin = QStringLiteral("Vous n'avez pas les autorisations pour administrer un planning.");

// Each case runs one exchange from the same starting state, then compares the result, the number,
// the messages, the shows and the traces left. The users are given as pointers to members, because
// their numbers are known only once the fixture has made the base.
TEST_F(ConfirmationEssai, GenresEtDroits) {
  // The number of shows and the number of messages differ when a try is not counted. In "un
  // identifiant vide ne compte pas", "  " and "" bring the dialog back silently, "admin" with
  // "mauvais" gives the one message, and the last entry passes: four shows, one message. The
  // "admin" account is refused for kind 2 despite its GA_Admin profile, since that kind looks at
  // AdminPotentiel.
  const struct {
    const char* Nom;
    uint8_t Genre;
    std::vector<TAffichage> Affichages;
    bool Resultat;
    uint32_t ConfirmationEssai::*Numero;  // the identified user (nullptr: nobody)
    QStringList Messages;
    size_t Affichages_;  // how many times the dialog showed
  } cas[] = {
      {"superviseur, genre 0", 0, {{QString(), cMotDePasseSPR}}, true, &ConfirmationEssai::Superviseur, {}, 1},
      {"superviseur, genre 1", 1, {{"SPR", cMotDePasseSPR}}, true, &ConfirmationEssai::Superviseur, {}, 1},
      {"superviseur, genre 2", 2, {{"spr", cMotDePasseSPR, TGeste::Entree}}, true, &ConfirmationEssai::Superviseur, {}, 1},
      {"administrateur, genre 1", 1, {{"admin", cMotDePasse}}, true, &ConfirmationEssai::Admin, {}, 1},
      {"sans profil, genre 1", 1, {{"nul", cMotDePasse}}, false, &ConfirmationEssai::Nul, {cSansDroits}, 1},
      {"autre profil, genre 1", 1, {{"modif", cMotDePasse}}, false, &ConfirmationEssai::Modif, {cNonAutorise}, 1},
      {"administrateur potentiel, genre 2", 2, {{"potentiel", cMotDePasse}}, true, &ConfirmationEssai::Potentiel, {}, 1},
      {"sans AdminPotentiel, genre 2", 2, {{"admin", cMotDePasse}}, false, &ConfirmationEssai::Admin, {cPasAdmin}, 1},
      {"SPR, mauvais mot de passe", 0, {{QString(), "x"}, {QString(), "y"}, {QString(), cMotDePasse}}, false, nullptr,
       {cIncorrect, cIncorrect, cIncorrect}, 3},
      {"trois échecs", 1,
       {{"admin", "mauvais"}, {"admin", ""}, {"inconnu", cMotDePasse}},
       false, nullptr, {cIncorrect, cIncorrect, cIncorrect}, 3},
      {"un identifiant vide ne compte pas", 1,
       {{"  ", "x"}, {"admin", "mauvais"}, {"", ""}, {"admin", cMotDePasse}},
       true, &ConfirmationEssai::Admin, {cIncorrect}, 4},
      {"annuler", 1, {{"admin", cMotDePasse, TGeste::Annuler}}, false, nullptr, {}, 1},
      {"Echap", 1, {{"admin", cMotDePasse, TGeste::Echap}}, false, nullptr, {}, 1},
      {"fermer", 1, {{"admin", cMotDePasse, TGeste::Fermer}}, false, nullptr, {}, 1},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // All the cases share one fixture, so the messages, the remembered login and the connected
    // user of the previous case are wiped first.
    Messages->Appels.clear();
    TPasswordDlgSkinee::SetDernierLogin(TypeLoginChiffre{});
    Connecte->DefinirUtilisateurConnecte(0);
    // Starts at a non-zero value so that a cancelled or failed exchange has to write the 0 itself.
    uint32_t numero = 77;
    EXPECT_EQ(Confirmer(c.Genre, c.Affichages, numero), c.Resultat);
    // Being identified and being allowed are separate: for "nul" with kind 1 the result is False,
    // yet the number expected is that user's, and he is also expected as the connected user and
    // the remembered login.
    const uint32_t attendu = c.Numero ? this->*c.Numero : 0;
    EXPECT_EQ(numero, attendu);
    EXPECT_EQ(Textes(), c.Messages);
    EXPECT_EQ(Vus.size(), c.Affichages_);
    // The password is empty at every show; kind 0 locks "SPR".
    for (const TVu& vu : Vus) {
      EXPECT_TRUE(vu.MotDePasse.isEmpty());
      EXPECT_EQ(vu.LoginModifiable, c.Genre != 0);
      if (c.Genre == 0) EXPECT_EQ(vu.Login, QStringLiteral("SPR"));
    }
    // An identified user is the connected one and the remembered login.
    EXPECT_EQ(Connecte->NumeroUtilisateurConnecte(), attendu);
    // The expected login is read from the base and not from the script: after "spr" is typed, the
    // remembered login must be the one stored in the account.
    const QString retenu = attendu ? Gestion->GetBaseXiUTI()->Utilisateurs()->Lire(attendu).LoginUtilisateur.GetValeurEnClair()
                                   : QString();
    EXPECT_EQ(TPasswordDlgSkinee::DernierLogin().GetValeurEnClair(), retenu);
  }
}

// The steps of this test build on each other: the login remembered by the first is the prefill of
// the second, and the autologin steps replace it explicitly.
TEST_F(ConfirmationEssai, LoginRetenuAutologinEtCapture) {
  // The remembered login prefills the next call; failures keep it, and the
  // connected user, as they were.
  uint32_t numero = 0;
  ASSERT_TRUE(Confirmer(1, {{"admin", cMotDePasse}}, numero));
  // The null logins keep the prefill, so these are three wrong passwords for "admin". Kind 2 would
  // refuse him anyway, but its check is not reached, as nobody is identified.
  EXPECT_FALSE(Confirmer(2, {{QString(), "mauvais"}, {QString(), "mauvais"}, {QString(), "mauvais"}}, numero));
  // An assertion that stops the test, because Vus[0] is read just after.
  ASSERT_EQ(Vus.size(), 3u);
  EXPECT_EQ(Vus[0].Login, QStringLiteral("admin"));
  EXPECT_EQ(TPasswordDlgSkinee::DernierLogin().GetValeurEnClair(), QStringLiteral("admin"));
  EXPECT_EQ(Connecte->NumeroUtilisateurConnecte(), Admin);

  // A mouse grab is ended at the centre of the field the focus goes to.
  Capteur capteur;
  capteur.setGeometry(0, 0, 50, 50);
  // Shown before grabMouse, as Qt lets only a visible widget grab the mouse.
  capteur.show();
  capteur.grabMouse();
  ASSERT_EQ(QWidget::mouseGrabber(), &capteur);
  QPoint centre;
  AvantGeste = [&](TPasswordDlgSkinee& ADialogue) {
    // Kind 0 locks the login field, so the focus goes to the password. The centre is measured in
    // the dialog's coordinates and must equal, without translation, the local position that the
    // grabbing widget receives.
    QWidget* champ = ADialogue.EditMotDePasse();
    centre = champ->mapTo(&ADialogue, champ->rect().center());
  };
  EXPECT_TRUE(Confirmer(0, {{QString(), cMotDePasseSPR}}, numero));
  AvantGeste = nullptr;
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
  // Checked first, since the next line dereferences the optional.
  ASSERT_TRUE(capteur.Relache);
  EXPECT_EQ(*capteur.Relache, centre);

  // "autologin": never shown, the prefill tried with an empty password
  // (which no account takes) three times; without a prefill, nothing.
  test::TLigneDeCommandeTest ligne({QStringLiteral("KsServeur"), QStringLiteral("-autologin")});
  // The kind 0 step above left the supervisor's login as the prefill; it is removed to test the
  // empty one.
  TPasswordDlgSkinee::SetDernierLogin(TypeLoginChiffre{});
  Messages->Appels.clear();
  // The script is empty: had the dialog appeared, the filter would have added an entry to Vus and
  // cancelled.
  EXPECT_FALSE(Confirmer(1, {}, numero));
  EXPECT_TRUE(Vus.empty());
  EXPECT_TRUE(Messages->Appels.empty());
  TypeLoginChiffre admin;
  admin.SetValeurEnClair(QStringLiteral("admin"));
  TPasswordDlgSkinee::SetDernierLogin(admin);
  EXPECT_FALSE(Confirmer(1, {}, numero));
  EXPECT_TRUE(Vus.empty());
  // One message for each of the three tries, as in the dialog.
  EXPECT_EQ(Textes(), QStringList({cIncorrect, cIncorrect, cIncorrect}));
  EXPECT_EQ(numero, 0u);
}

TEST_F(ConfirmationEssai, ImagesDuDialogue) {
  test::TPlancheContact planche(QStringLiteral("Identification"), 3);
  TPasswordDlgSkinee dialogue(nullptr, &Etat);
  // Shown without ShowModal, so the test keeps control and can take its pictures between two
  // changes.
  dialogue.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogue));
  EXPECT_EQ(dialogue.ClientWidth(), 208);
  EXPECT_EQ(dialogue.ClientHeight(), 127);
  EXPECT_EQ(dialogue.Caption(), QStringLiteral("Identification"));
  EXPECT_EQ(dialogue.LabelLogin()->text(), QStringLiteral("Identifiant de connexion :"));
  EXPECT_EQ(dialogue.LabelMotDePasse()->text(), QStringLiteral("Mot de passe :"));
  EXPECT_EQ(dialogue.OKBtn()->Caption(), QStringLiteral("Valider"));
  EXPECT_EQ(dialogue.CancelBtn()->Caption(), QStringLiteral("Annuler"));
  EXPECT_EQ(dialogue.EditLogin()->maxLength(), 32);
  EXPECT_TRUE(dialogue.Fermer());
  EXPECT_FALSE(dialogue.Aide());
  // The buttons at the right, edge to edge.
  EXPECT_EQ(dialogue.CancelBtn()->geometry().right() + 1, dialogue.OKBtn()->x());
  // Makes the label read Etat at once; Verrouillee is still false here, so it has to be hidden.
  // The same call after the change below has to reveal it.
  dialogue.LabelVerrMaj()->MettreAJourVisibilite();
  EXPECT_TRUE(dialogue.LabelVerrMaj()->isHidden());
  planche.Ajouter(QStringLiteral("vide"), dialogue);
  dialogue.EditLogin()->setText(QStringLiteral("admin"));
  dialogue.EditMotDePasse()->setText(cMotDePasse);
  Etat.Verrouillee = true;
  dialogue.LabelVerrMaj()->MettreAJourVisibilite();
  EXPECT_FALSE(dialogue.LabelVerrMaj()->isHidden());
  planche.Ajouter(QStringLiteral("rempli, Verr. Maj. active"), dialogue);
  EXPECT_FALSE(planche.Enregistrer(cSuite).isEmpty());
}

}  // namespace confirmationmotdepasse_test
}  // namespace ks
