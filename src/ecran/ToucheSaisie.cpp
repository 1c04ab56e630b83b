/*
 * Narrows the in-place inputs' table of validation keys to the keys a caller accepts, and turns
 * its yes or no into an exit code.
 */
#include "ecran/ToucheSaisie.h"

#include "ecran/controles/Saisies.h"

namespace ks {

bool ToucheSortieSaisie(std::initializer_list<int> AToucheAcceptees, int ATouche, Qt::KeyboardModifiers AEtat,
                        bool ACurseurAuDebut, bool ACurseurALaFin, uint8_t& ACodeSortie) {
  // The in-place inputs' table of validation keys.
  TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
  // The kind written to touche is not used further. A refusal returns before ACodeSortie is
  // written, so the caller's earlier code survives.
  if (!EstToucheDeValidation(AToucheAcceptees, ATouche, AEtat, ACurseurAuDebut, ACurseurALaFin, touche)) return false;
  ACodeSortie = CodeSortieValidation;
  return true;
}

bool ToucheValidationEtendue(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut, bool ACurseurALaFin,
                             uint8_t& ACodeSortie) {
  // Shift+Tab reaches a widget as Backtab.
  return ToucheSortieSaisie({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Right}, ATouche,
                            AEtat, ACurseurAuDebut, ACurseurALaFin, ACodeSortie);
}

}  // namespace ks
