/*
 * Asks for a login and password in a modal dialog, then checks that the user has the rights a
 * command needs. ConfirmerMotDePasse calls Identifier, which prefills the fields, runs ShowModal
 * for each try and has the connected-user service verify the entry. A success makes that user the
 * connected one and keeps the login for the next prefill, before the rights are looked at. The
 * remembered login is shared by all instances of the dialog.
 */
#include "ecran/ConfirmationMotDePasse.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QVBoxLayout>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/LigneDeCommande.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/GestionSaisies.h"
#include "ecran/controles/LabelVerrMaj.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// The colon is a string of its own, added where a label is built: "Mot de passe" and " :" give
// "Mot de passe :". CodeUtilisateur already holds its colon.
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, LoginIncorrect, "Identifiant ou mot de passe incorrect !")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, UtilisateurSansDoitsPourceServeur,
                    "Vous n'avez aucune autorisation pour ce planning.")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, UtilisateurNonAutorise,
                    "Vous n'avez pas les autorisations suffisantes pour activer cette commande.")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, UtilisateurNEstPasAdministrateur,
                    "Vous n'avez pas les autorisations pour administrer un planning.")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, Identification, "Identification")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, IdentifiantDeConnexion, "Identifiant de connexion")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, MotDePasse, "Mot de passe")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, DeuxPoints, " :")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, Valider, "Valider")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, Annuler, "Annuler")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, CodeUtilisateur, "Code de l'utilisateur :")
KS_CHAINE_RESSOURCE(ConfirmationMotDePasse, OK, "OK")

namespace {

// Both results must differ from 0, which ShowModal reads as "no choice made yet".
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
// The supervisor's login (kind 0).
const QString cLoginSuperviseur = QStringLiteral("SPR");
// The switch that tries the prefilled login without showing the dialog.
const QString cAutoLogin = QStringLiteral("autologin");

// The login of the last user that passed, for the whole run.
TypeLoginChiffre& LoginRetenu() {
  // Created on first use and returned by reference, so SetDernierLogin replaces the value in
  // place.
  static TypeLoginChiffre login;
  return login;
}

// The users base the program holds; raises when none is registered.
TBaseXiUTI& BaseUtilisateurs() {
  Ptr<IGestionBaseUtilisateurs> gestion = TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionBaseUtilisateurs>();
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  // The dereference below relies on this call raising when there is no base.
  if (!base) TSingletonDictionnaireExtensions::ErreurNonRecensee(IGestionBaseUtilisateurs::IID);
  return *base;
}

}  // namespace

// Builds the controls at fixed places in a client area 208 wide: fields start at 8 and are 192
// wide, so they end at 200. Some captions set here are temporary, since showEvent writes the final
// ones each time the dialog appears.
TPasswordDlgSkinee::TPasswordDlgSkinee(QWidget* AParent, IEtatClavier* AEtatClavier) : TQSSkinFormArrondie(AParent) {
  setWindowModality(Qt::ApplicationModal);
  SetAide(false);
  SetConfiguration(false);
  SetFermer(true);
  TFont police(QStringLiteral("Arial"), 0, clBlack);
  police.SetSize(8);
  setFont(police.EnQFont());

  auto* client = new QWidget(this);
  auto* couche = new QVBoxLayout(this);
  couche->setContentsMargins(0, 0, 0, 0);
  couche->addWidget(client);

  FLabel2 = new QLabel(ConfirmationMotDePasse_RS_CodeUtilisateur(), client);
  FLabel2->setGeometry(8, 6, 192, 14);
  FEditLogin = new TQSbsSkinEdit(client);
  FEditLogin->setGeometry(8, 21, 192, HauteurBoiteSaisie);
  QFont gras = FEditLogin->font();
  gras.setBold(true);
  FEditLogin->setFont(gras);
  FLabel1 = new QLabel(ConfirmationMotDePasse_RS_MotDePasse() + ConfirmationMotDePasse_RS_DeuxPoints(), client);
  FLabel1->setGeometry(8, 42, 192, 14);
  FEditMotDePasse = new TQSbsSkinPasswordEdit(client);
  FEditMotDePasse->setGeometry(8, 57, 192, HauteurBoiteSaisie);
  FLabelVerrMaj = new TQSLabelVerrMaj(client, AEtatClavier);
  FLabelVerrMaj->move(8, 77);

  FCancelBtn = new TQSbsSkinButton(client);
  FCancelBtn->SetCaption(ConfirmationMotDePasse_RS_Annuler());
  FCancelBtn->SetCancel(true);
  FCancelBtn->SetModalResult(mrCancel);
  FOKBtn = new TQSbsSkinButton(client);
  FOKBtn->SetCaption(ConfirmationMotDePasse_RS_OK());
  FOKBtn->SetModalResult(mrOk);
  // The right edge falls at 208 - 8 = 200, in line with the fields; Cancel is then placed against
  // the left side of this button.
  FOKBtn->move(208 - 8 - FOKBtn->width(), 97);
  FCancelBtn->move(FOKBtn->x() - FCancelBtn->width(), 97);
  for (TQSbsSkinButton* bouton : {FCancelBtn, FOKBtn}) {
    bouton->SetGroupeAlignement(TLeftRight::taRightJustify);
    bouton->SetGroupeAlignementIndex(0);
    // The buttons are filtered for mouse presses, the two fields further down for the Enter key.
    bouton->installEventFilter(this);
  }
  // ShowModal waits on FModalResult, so a click has to store its result there to end the wait.
  FOKBtn->OnClick = [this](QWidget*) { FModalResult = mrOk; };
  FCancelBtn->OnClick = [this](QWidget*) { FModalResult = mrCancel; };
  FEditLogin->installEventFilter(this);
  FEditMotDePasse->installEventFilter(this);

  // The client area: 208 × 127.
  resize(208 + width() - ClientWidth(), height());
  SetClientHeight(127);
}

TPasswordDlgSkinee::~TPasswordDlgSkinee() = default;

void TPasswordDlgSkinee::SetDernierLogin(const TypeLoginChiffre& ALogin) { LoginRetenu() = ALogin; }

TypeLoginChiffre TPasswordDlgSkinee::DernierLogin() { return LoginRetenu(); }

// Runs the dialog in a local event loop until a button sets FModalResult or the window is no
// longer visible. Closing without a choice leaves 0, which is returned as mrCancel. The fields
// keep their text after hide(), and Identifier reads them then.
int TPasswordDlgSkinee::ShowModal() {
  FModalResult = 0;
  // Events served in the loop may delete the dialog. The guarded pointer then turns null, and the
  // method returns without touching a member.
  QPointer<TPasswordDlgSkinee> garde(this);
  show();
  raise();
  activateWindow();
  QEventLoop boucle;
  while (garde && isVisible() && FModalResult == 0) boucle.processEvents(QEventLoop::WaitForMoreEvents);
  if (!garde) return mrCancel;
  hide();
  return FModalResult == 0 ? mrCancel : FModalResult;
}

// Runs at each show, so also between two tries: the password is emptied and must be typed again,
// while the login stays. The focus goes to the login field, or to the password when the login is
// locked.
void TPasswordDlgSkinee::showEvent(QShowEvent* AEvenement) {
  TQSSkinFormArrondie::showEvent(AEvenement);
  SetCaption(ConfirmationMotDePasse_RS_Identification());
  setWindowTitle(ConfirmationMotDePasse_RS_Identification());
  FLabel2->setText(ConfirmationMotDePasse_RS_IdentifiantDeConnexion() + ConfirmationMotDePasse_RS_DeuxPoints());
  FLabel1->setText(ConfirmationMotDePasse_RS_MotDePasse() + ConfirmationMotDePasse_RS_DeuxPoints());
  FOKBtn->SetCaption(ConfirmationMotDePasse_RS_Valider());
  FCancelBtn->SetCaption(ConfirmationMotDePasse_RS_Annuler());
  FEditLogin->setMaxLength(32);
  FEditMotDePasse->clear();
  (FEditLogin->isEnabled() ? static_cast<QWidget*>(FEditLogin) : FEditMotDePasse)->setFocus(Qt::OtherFocusReason);
}

// Enter walks through the dialog instead of validating it at once: from login to password, then
// from password to the OK button.
bool TPasswordDlgSkinee::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::KeyPress && (AObjet == FEditLogin || AObjet == FEditMotDePasse)) {
    const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
    if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
      if (AObjet == FEditLogin)
        FEditMotDePasse->setFocus(Qt::OtherFocusReason);
      else
        FOKBtn->setFocus(Qt::OtherFocusReason);
      // The key stops here, so neither the field nor the dialog handles it as well.
      return true;
    }
  }
  // Done before the button receives the press, which still goes on to it through the base filter.
  if (AEvenement->type() == QEvent::MouseButtonPress && (AObjet == FOKBtn || AObjet == FCancelBtn))
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
  return TQSSkinFormArrondie::eventFilter(AObjet, AEvenement);
}

// Returns the Ident of the user who passed and puts the record number in ANumeroUtilisateur; these
// are two different keys. Both are 0 when nobody passed. Three wrong entries end the loop, and so
// does cancelling.
uint32_t TPasswordDlgSkinee::Identifier(const QString& ALogin, bool AVerrouille, uint32_t& ANumeroUtilisateur) {
  ANumeroUtilisateur = 0;
  QString login = ALogin;
  if (login.isEmpty()) {
    try {
      login = LoginRetenu().GetValeurEnClair();
    } catch (const Exception&) {  // a remembered login that does not read: none
      login.clear();
    }
  }
  FEditLogin->setText(login);
  FEditMotDePasse->clear();
  // A locked login can be seen but not changed, so only the password is asked for.
  FEditLogin->setEnabled(!AVerrouille);
  QWidget* reference = AVerrouille ? static_cast<QWidget*>(FEditMotDePasse) : FEditLogin;

  // A grab would keep the dialog from the mouse: its holder is told the
  // button went up, at the centre of the field the focus goes to (in the
  // dialog's coordinates, laid out as it will show).
  if (QWidget* capture = QWidget::mouseGrabber()) {
    // The dialog may not have been shown yet; without this the field's position could still be out
    // of date.
    if (layout()) layout()->activate();
    const QPointF centre = reference->mapTo(this, QPointF(reference->rect().center()));
    QMouseEvent relache(QEvent::MouseButtonRelease, centre, capture->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the holder has handled the release before the dialog opens,
    // and an event on the stack is enough.
    QCoreApplication::sendEvent(capture, &relache);
  }

  QString valeur;
  // Only the presence of the switch matters; valeur is not read. The dialog is then never shown,
  // and the fields are used as filled above.
  const bool automatique = TLigneDeCommande::ValeurParam(cAutoLogin, valeur);
  int essais = 3;
  uint32_t resultat = 0;
  while (resultat == 0 && essais > 0) {
    if (!automatique && ShowModal() != mrOk) break;
    const QString saisi = FEditLogin->text();
    // Trimming serves this test only; the login is passed on as typed. A blank login shows the
    // dialog again without using up a try.
    if (saisi.trimmed().isEmpty()) {
      if (automatique) break;  // nothing to try, nobody to ask
      continue;
    }
    TypeLoginChiffre loginChiffre;
    loginChiffre.SetValeurEnClair(saisi);
    TypeMotDePasseChiffre motDePasse;
    // With an empty field, motDePasse stays as constructed.
    if (!FEditMotDePasse->text().isEmpty()) motDePasse.SetValeurEnClair(FEditMotDePasse->text());
    Ptr<IGestionUtilisateurConnecte> gestion =
        TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionUtilisateurConnecte>();
    uint8_t code = 0;
    uint32_t numero = 0;
    if (gestion->VerifierIdentification(loginChiffre, motDePasse, code, numero)) {
      TypeUtilisateur utilisateur{};
      // The verification gives a record number; the record read with it supplies the stored login
      // and the Ident used below.
      BaseUtilisateurs().Utilisateurs()->LireArticle(numero, utilisateur);
      ANumeroUtilisateur = numero;
      SetDernierLogin(utilisateur.LoginUtilisateur);
      gestion->DefinirUtilisateurConnecte(utilisateur.Ident);
      // A non-zero value is what ends the loop.
      resultat = utilisateur.Ident;
    } else {
      AfficherInformation(ConfirmationMotDePasse_RS_LoginIncorrect(), QString());
      --essais;
    }
  }
  return resultat;
}

// Identifies a user, then applies the rule of AGenre: 0 asks for the supervisor with the login
// locked, 1 wants an administrator of the given data server, 2 a user marked AdminPotentiel. Any
// other value is refused, except for the supervisor. ANumeroUtilisateur keeps the identified
// user's number even when the rights are refused.
bool TPasswordDlgSkinee::ConfirmerMotDePasse(uint32_t AIdentServeurDonnees, uint8_t AGenre,
                                             uint32_t& ANumeroUtilisateur) {
  const bool superviseur = AGenre == 0;
  if (Identifier(superviseur ? cLoginSuperviseur : QString(), superviseur, ANumeroUtilisateur) == 0) return false;
  TBaseXiUTI& base = BaseUtilisateurs();
  TypeUtilisateur utilisateur{};
  if (!base.Utilisateurs()->TryLireArticle(ANumeroUtilisateur, &utilisateur)) return false;
  // The supervisor passes whatever the kind, so this comes before the tests of groups and
  // profiles.
  if (ANumeroUtilisateur == base.Utilisateurs()->NumeroSuperviseur) return true;
  switch (AGenre) {
    case 1: {
      // Rights depend on the server: its Ident is turned into a record number, which with the user
      // gives the group, whose record holds the authorisations.
      const uint32_t serveur = base.ServeursDonnees()->NumeroDepuisIdent(AIdentServeurDonnees);
      const uint32_t groupe = base.Affectations()->GroupeDeLUtilisateur(ANumeroUtilisateur, serveur);
      TypeGroupeUtilisateurs profil{};
      // Group 0 means no assignment and is not looked up. This case has its own message, distinct
      // from that of a group whose rights are too low.
      if (!groupe || !base.Groupes()->TryLireArticle(groupe, &profil)) {
        AfficherInformation(ConfirmationMotDePasse_RS_UtilisateurSansDoitsPourceServeur(), QString());
        return false;
      }
      if (profil.Autorisations == GA_Admin) return true;
      AfficherInformation(ConfirmationMotDePasse_RS_UtilisateurNonAutorise(), QString());
      return false;
    }
    case 2:
      if (utilisateur.AdminPotentiel) return true;
      AfficherInformation(ConfirmationMotDePasse_RS_UtilisateurNEstPasAdministrateur(), QString());
      return false;
    // Kind 0 arrives here when the user identified is not the supervisor, and is refused without a
    // message.
    default:
      return false;
  }
}

}  // namespace ks
