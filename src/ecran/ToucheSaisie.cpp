#include "ecran/ToucheSaisie.h"

#include <algorithm>

namespace ks {

bool ToucheSortieSaisie(std::initializer_list<int> AToucheAcceptees, int ATouche, Qt::KeyboardModifiers AEtat,
                        bool ACurseurAuDebut, bool ACurseurALaFin, uint8_t& ACodeSortie) {
  if (std::find(AToucheAcceptees.begin(), AToucheAcceptees.end(), ATouche) == AToucheAcceptees.end()) return false;
  bool acceptee = false;
  switch (ATouche) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      acceptee = !AEtat.testFlag(Qt::ShiftModifier);
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      acceptee = true;
      break;
    case Qt::Key_Right:
      acceptee = AEtat.testFlag(Qt::ControlModifier) || ACurseurALaFin;
      break;
    default:
      break;
  }
  if (!acceptee) return false;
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
