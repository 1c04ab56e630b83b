/*
 * Carries one enabled value down a widget tree. MAJActivationDesDescandants starts at its
 * container and adds the event and the repaint; TransmettreActivation walks by recursion, with
 * EstControleFenetre as its stop and SetEnabledControle choosing the setter.
 */
#include "ecran/controles/TransmetteurActivation.h"

#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace ks {

bool EstControleFenetre(const QWidget* AControl) {
  return AControl && !dynamic_cast<const TControleSansFenetre*>(AControl) && !qobject_cast<const QLabel*>(AControl);
}

void SetEnabledControle(QWidget* AControl, bool AValeur) {
  if (auto* activable = dynamic_cast<TControleActivable*>(AControl))
    activable->SetEnabled(AValeur);
  else if (AControl)
    AControl->setEnabled(AValeur);
}

bool EstActiveSoiMeme(const QWidget* AControl) {
  // Qt sets WA_ForceDisabled on an explicit setEnabled(false), not when a parent is disabled, so a
  // child merely greyed by its parent answers true. Null answers false.
  return AControl && !AControl->testAttribute(Qt::WA_ForceDisabled);
}

void TQSTransmetteurActivation::MAJActivationDesDescandants(bool AActivation) {
  if (!FParent) return;
  TransmettreActivation(FParent, AActivation);
  if (AActivation && FSurActivation) FSurActivation(FParent);
  FParent->update();
}

void TQSTransmetteurActivation::TransmettreActivation(QWidget* AControl, bool AActivation,
                                                      std::initializer_list<const QWidget*> AControlsAIgnorer) {
  if (!EstControleFenetre(AControl)) return;
  const auto ignore = [&AControlsAIgnorer](const QWidget* AEnfant) {
    return std::find(AControlsAIgnorer.begin(), AControlsAIgnorer.end(), AEnfant) != AControlsAIgnorer.end();
  };
  // Copied: a child's setter may add or remove widgets.
  const QList<QWidget*> enfants = AControl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* enfant : enfants) {
    if (enfant->isWindow() || ignore(enfant)) continue;
    SetEnabledControle(enfant, AActivation);
    // Such a child was just told through its setter; going below it here would bypass its own way
    // of passing the value on.
    if (!dynamic_cast<ITransmetteurActivable*>(enfant)) TransmettreActivation(enfant, AActivation, AControlsAIgnorer);
  }
}

}  // namespace ks
