/*
 * Runs a window modally by waiting on its state: hidden, destroyed or holding a non-zero result.
 */
#include "ecran/dialogues/ExecutionModale.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "core/application/AttenteMessages.h"
#include "ecran/controles/ResultatModal.h"

namespace ks {

int ExecuterModal(QWidget& AFenetre) {
  // A handler run during the wait may delete the window; this guard then becomes null.
  QPointer<QWidget> fenetre = &AFenetre;
  auto* dialogue = qobject_cast<QDialog*>(&AFenetre);
  auto* detenteur = dynamic_cast<IResultatModal*>(&AFenetre);
  if (dialogue) dialogue->setResult(0);
  if (detenteur) detenteur->SetModalResult(0);
  if (AFenetre.isVisible()) AFenetre.hide();  // the modality is taken at the show
  AFenetre.setWindowModality(Qt::ApplicationModal);
  AFenetre.show();
  // fenetre is tested first because detenteur is a raw pointer, valid only while the window lives.
  const bool fermee = AttendreConditionEnTraitantMessages(
      [&] { return !fenetre || !fenetre->isVisible() || (detenteur && detenteur->ModalResult() != 0); });
  if (!fenetre) return 0;
  if (!fermee) {
    fenetre->hide();
    return 0;
  }
  fenetre->hide();
  return ResultatModal(*fenetre);
}

}  // namespace ks
