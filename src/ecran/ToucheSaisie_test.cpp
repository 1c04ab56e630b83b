/*
 * Checks the two key filters by their answer and by the exit code they leave. One table of cases
 * pins the expected answers, a second test shows that the list of accepted keys matters, and a
 * sweep compares the extended filter with the list cells' own function, so that the two cannot
 * drift apart.
 */
#include "ecran/ToucheSaisie.h"

#include <gtest/gtest.h>

#include "ecran/controles/Saisies.h"

namespace ks {
namespace {

TEST(ToucheSaisie, ToucheValidationEtendueValideCommeEntree) {
  struct Cas {
    int Touche;
    Qt::KeyboardModifiers Etat;
    bool AuDebut;
    bool ALaFin;
    bool Reponse;
  };
  const Qt::KeyboardModifiers rien = Qt::NoModifier;
  // Caret at start and caret at end are both true for an empty text, as in the Key_Left row.
  const Cas cas[] = {
      {Qt::Key_Return, rien, false, false, true},
      {Qt::Key_Enter, rien, false, false, true},
      {Qt::Key_Return, Qt::ShiftModifier, false, true, false},
      {Qt::Key_Tab, rien, false, false, true},
      {Qt::Key_Backtab, Qt::ShiftModifier, false, false, true},  // Shift+Tab
      {Qt::Key_Right, rien, false, false, false},                // in the middle of the text
      {Qt::Key_Right, rien, true, false, false},                 // at the start
      {Qt::Key_Right, rien, false, true, true},                  // at the end
      {Qt::Key_Right, Qt::ControlModifier, false, false, true},  // Ctrl: wherever the caret is
      {Qt::Key_Left, rien, true, true, false},
      {Qt::Key_Escape, rien, false, false, false},
      {Qt::Key_A, rien, false, true, false},
  };
  for (const Cas& c : cas) {
    // 7 differs from the validation code, so a refused key that still wrote the code would show.
    uint8_t code = 7;
    EXPECT_EQ(ToucheValidationEtendue(c.Touche, c.Etat, c.AuDebut, c.ALaFin, code), c.Reponse)
        << std::hex << c.Touche << " " << int(c.Etat);
    EXPECT_EQ(code, c.Reponse ? CodeSortieValidation : 7) << std::hex << c.Touche;
  }
}

TEST(ToucheSaisie, ToucheSortieSaisieNAccepteQueLesTouchesDonnees) {
  uint8_t code = 0;
  // The caret flags play no part here: Tab is refused because the list holds Return alone.
  EXPECT_FALSE(ToucheSortieSaisie({Qt::Key_Return}, Qt::Key_Tab, Qt::NoModifier, false, true, code));
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(ToucheSortieSaisie({Qt::Key_Return}, Qt::Key_Return, Qt::NoModifier, false, true, code));
  EXPECT_EQ(code, 1);
}

// The option editor's filter and the list cells' validation function of the
// in-place inputs are one table.
TEST(ToucheSaisie, LeFiltreEtenduEstCeluiDesCellules) {
  // 13 keys, 3 modifier states and 4 caret positions make 156 combinations.
  for (int touche : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Right, Qt::Key_Left,
                     Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_Escape, Qt::Key_A})
    for (Qt::KeyboardModifiers etat : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                       Qt::KeyboardModifiers(Qt::ControlModifier)})
      for (bool debut : {false, true})
        for (bool fin : {false, true}) {
          uint8_t code = 0;
          TypeToucheDeValidation validation = TypeToucheDeValidation::tvAucune;
          // Only the answers are compared; the kind of key left in validation and the exit code
          // are not looked at.
          EXPECT_EQ(ToucheValidationEtendue(touche, etat, debut, fin, code),
                    ToucheValidationEditionListe(touche, etat, debut, fin, validation))
              << std::hex << touche << " " << int(etat) << debut << fin;
        }
}

}  // namespace
}  // namespace ks
