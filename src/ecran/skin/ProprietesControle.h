// What the program's own controls share: their font at creation, and their
// colour and whether it follows their parent's (ParentColor), the colour
// kept in the widget's palette (role Window) so that the Qt children, the
// erasing of a background under a transparent control and the controls that
// follow it all see it.
//
// ParentColor True: the control shows the colour its palette inherits (its
// parent's); setting a colour stops the following; ParentColor False keeps
// the colour shown at that moment as the control's own.
//
// Threads: the interface thread. Ownership: a member of its widget (not owned).
#pragma once

#include "impression/moteur/Canevas.h"
#include "impression/moteur/Couleurs.h"

class QWidget;

namespace ks {

// The font of the program's controls: Arial 8, regular, black.
TFont PoliceControleParDefaut();

class TCouleurControle {
 public:
  // AColor is the control's own colour, not following the parent.
  TCouleurControle(QWidget* AControle, TColor AColor);
  TCouleurControle(const TCouleurControle&) = delete;
  TCouleurControle& operator=(const TCouleurControle&) = delete;

  // The own colour (as given, system colours kept), or the parent's as RGB.
  TColor Color() const;
  // Stores AColor as the own colour: ParentColor becomes False.
  void SetColor(TColor AColor);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool AParentColor);

 private:
  QWidget* FControle;
  TColor FColor;
  bool FParentColor = false;
};

}  // namespace ks
