/*
 * Reads, sets and acts on a window's modal result, trying QDialog first and IResultatModal second,
 * so a dialog that also held the interface would go by its own result().
 */
#include "ecran/controles/ResultatModal.h"

#include <QDialog>
#include <QWidget>

namespace ks {

int ResultatModal(const QWidget& AFenetre) {
  if (const auto* dialogue = qobject_cast<const QDialog*>(&AFenetre)) return dialogue->result();
  if (const auto* detenteur = dynamic_cast<const IResultatModal*>(&AFenetre)) return detenteur->ModalResult();
  return 0;
}

void DonnerResultatModal(QWidget& AFenetre, int AValeur) {
  if (auto* dialogue = qobject_cast<QDialog*>(&AFenetre)) {
    // setResult() stores the value without closing the dialog.
    dialogue->setResult(AValeur);
  } else if (auto* detenteur = dynamic_cast<IResultatModal*>(&AFenetre)) {
    detenteur->SetModalResult(AValeur);
  }
}

void FermerSiResultatModal(QWidget& AFenetre) {
  auto* dialogue = qobject_cast<QDialog*>(&AFenetre);
  // done() hides the dialog, so the visibility test keeps a closed one from finishing twice.
  if (dialogue && dialogue->result() != 0 && dialogue->isVisible()) dialogue->done(dialogue->result());
}

}  // namespace ks
