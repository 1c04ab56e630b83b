// Start and end of the screen layer (after the placement engine's and the
// printing library's).
#pragma once

namespace ks {

class TGestionnaireInvocateursMultiples;

// Initialises the placement engine and the printing library (and so the
// model and the core) first, then registers the image cache under
// IGestionCacheImages, the skin manager (TGestionSkinOutils, on the events
// of EvenementsEcran) under IGestionSkin, loads the program's cursors, gives
// the graphical applications the skinned messages
// (TGestionMessageSimpleSkin) and installs the screens' message box
// (BoiteMessageEcran.h) and the hint manager (Hints.h, bubbles by default).
// Needs the application object (QApplication) made.
// Counted: only the first of nested calls does the work; the finalisation
// mirrors it.
void InitialiserEcran();
// Takes the hint manager away, puts back the message box and the messages
// there were, takes the skin
// manager and the image cache out of the extension dictionary, forgets the
// cursors, then finalises the printing library and the placement engine.
void FinaliserEcran();

// The multicast events of the screens (the window colour set's change,
// TJeuCouleursFenetreChangeEvent). Main thread.
TGestionnaireInvocateursMultiples& EvenementsEcran();

}  // namespace ks
