/*
 * Keeps undoable steps in a vector used as a stack: Empiler drops null actions, so a null from
 * Depiler means "empty" and ends the loop in Defaire.
 */
#include "http/console/GestionFichierBase.h"

namespace ks {

void TPileActions::Empiler(std::unique_ptr<TAction> AAction) {
  if (AAction) FActions.push_back(std::move(AAction));
}

std::unique_ptr<TAction> TPileActions::Depiler() {
  if (FActions.empty()) return nullptr;
  std::unique_ptr<TAction> action = std::move(FActions.back());
  FActions.pop_back();
  return action;
}

void TPileActions::Defaire() {
  while (std::unique_ptr<TAction> action = Depiler()) action->Defaire();
}

KS_CLASSE_DEFINIE(TAction)

}  // namespace ks
