// The administrator password confirmation: before a command reserved to
// administrators, the person at the screen gives a login and a password of
// the users base (up to three tries), then the user found must pass the
// check of the command's kind:
//  - 0: the login is "SPR", locked; only the supervisor passes;
//  - 1: the supervisor, or a user whose profile on the given data server is
//    of kind GA_Admin ("Vous n'avez aucune autorisation pour ce planning."
//    without a profile there, "Vous n'avez pas les autorisations suffisantes
//    pour activer cette commande." with another);
//  - 2: the supervisor, or a user who may be made an administrator
//    (AdminPotentiel; else "Vous n'avez pas les autorisations pour
//    administrer un planning.").
// Each failed identification says "Identifiant ou mot de passe incorrect !";
// a blank login brings the dialog back without using a try; cancelling
// (the button, Escape, the band's close button) ends at once, False and no
// message. A success records the user as the connected one
// (IGestionUtilisateurConnecte, the extension dictionary's) and remembers
// its login for the next call (the login field's prefill, process-wide).
// The password check is the users base's own: no account passes with an
// empty password.
//
// With the switch "autologin" on the command line the dialog is never shown:
// the prefilled login and an empty password are tried (three times); an
// empty prefilled login ends at once with 0.
//
// A mouse grab held when the dialog starts is ended: the grabbing widget is
// sent a left release at the centre of the field that takes the focus.
//
// Threads: the interface thread.
#pragma once

#include <QString>
#include <cstdint>

#include "core/serialisation/ValeursChiffrees.h"
#include "ecran/controles/FormeArrondie.h"

class QLabel;

namespace ks {

class IEtatClavier;
class TQSbsSkinButton;
class TQSbsSkinEdit;
class TQSbsSkinPasswordEdit;
class TQSLabelVerrMaj;

class TPasswordDlgSkinee : public TQSSkinFormArrondie {
 public:
  // AEtatClavier: the Caps Lock state of its label (nil: the application's).
  explicit TPasswordDlgSkinee(QWidget* AParent = nullptr, IEtatClavier* AEtatClavier = nullptr);
  ~TPasswordDlgSkinee() override;

  // The whole exchange for a command of kind AGenre (0, 1, 2; above) on the
  // data server of ident AIdentServeurDonnees: True when a user was
  // identified and passed; ANumeroUtilisateur his article number in the
  // users table (0 when nobody was identified).
  bool ConfirmerMotDePasse(uint32_t AIdentServeurDonnees, uint8_t AGenre, uint32_t& ANumeroUtilisateur);

  // The login remembered for the next call.
  static void SetDernierLogin(const TypeLoginChiffre& ALogin);
  static TypeLoginChiffre DernierLogin();

  // The dialog shown modally: mrOk (1), mrCancel (2; also when closed).
  int ShowModal();

  QLabel* LabelLogin() const { return FLabel2; }
  QLabel* LabelMotDePasse() const { return FLabel1; }
  TQSbsSkinEdit* EditLogin() const { return FEditLogin; }
  TQSbsSkinPasswordEdit* EditMotDePasse() const { return FEditMotDePasse; }
  TQSLabelVerrMaj* LabelVerrMaj() const { return FLabelVerrMaj; }
  TQSbsSkinButton* OKBtn() const { return FOKBtn; }
  TQSbsSkinButton* CancelBtn() const { return FCancelBtn; }

 protected:
  // The identification: ALogin shown (empty: the remembered one), locked
  // with AVerrouille; the user's Ident (0: nobody) and his number.
  uint32_t Identifier(const QString& ALogin, bool AVerrouille, uint32_t& ANumeroUtilisateur);
  // Each time it is shown: the captions, the login's length, the password emptied.
  void showEvent(QShowEvent* AEvenement) override;
  // Return in the login goes to the password, in the password to OK; a press
  // on a button ends any in-place input first.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

 private:
  QLabel* FLabel2;
  TQSbsSkinEdit* FEditLogin;
  QLabel* FLabel1;
  TQSbsSkinPasswordEdit* FEditMotDePasse;
  TQSLabelVerrMaj* FLabelVerrMaj;
  TQSbsSkinButton* FCancelBtn;
  TQSbsSkinButton* FOKBtn;
  int FModalResult = 0;
};

}  // namespace ks
