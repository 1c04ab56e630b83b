#include "ecran/dialogues/ExecutionModale.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "core/application/AttenteMessages.h"

namespace ks {

int ExecuterModal(QWidget& AFenetre) {
  QPointer<QWidget> fenetre = &AFenetre;
  auto* dialogue = qobject_cast<QDialog*>(&AFenetre);
  if (dialogue) dialogue->setResult(0);
  if (AFenetre.isVisible()) AFenetre.hide();  // the modality is taken at the show
  AFenetre.setWindowModality(Qt::ApplicationModal);
  AFenetre.show();
  const bool fermee = AttendreConditionEnTraitantMessages([&] { return !fenetre || !fenetre->isVisible(); });
  if (!fenetre) return 0;
  if (!fermee) {
    fenetre->hide();
    return 0;
  }
  return dialogue ? dialogue->result() : 0;
}

}  // namespace ks
