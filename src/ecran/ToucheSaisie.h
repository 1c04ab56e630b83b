// Key filters of the input fields: which keys end an input, and the exit code
// they leave (1, the code of Return, for a validation).
//
// Every filter takes the key (a Qt::Key), the modifiers held, whether the
// caret stands before the first character with no selection (caret at start),
// whether it stands after the last with no selection (caret at end), and the
// exit code (in and out); it answers True when the key ends the input.
//
// Threads: the interface thread.
#pragma once

#include <Qt>
#include <cstdint>
#include <initializer_list>

namespace ks {

// The exit code of a validation (Return).
inline constexpr uint8_t CodeSortieValidation = 1;

// The exit-key classification, over the keys AToucheAcceptees, by the
// in-place inputs' table of validation keys (controles/Saisies.h): Return
// without Shift, Tab with or without Shift, the Right arrow with Ctrl or at
// the end of the text... are accepted (exit code 1, True); Shift+Return, the
// Right arrow elsewhere without Ctrl and the keys the table never takes are
// refused (False, the exit code as it was).
bool ToucheSortieSaisie(std::initializer_list<int> AToucheAcceptees, int ATouche, Qt::KeyboardModifiers AEtat,
                        bool ACurseurAuDebut, bool ACurseurALaFin, uint8_t& ACodeSortie);

// The filter of the in-place input over a list cell: Return, Tab and the
// Right arrow at the end of the text validate it alike.
bool ToucheValidationEtendue(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut, bool ACurseurALaFin,
                             uint8_t& ACodeSortie);

}  // namespace ks
