/*
 * Keeps a control's background colour in its widget's palette and switches between an own colour
 * and the parent's; the font function stands apart. Color reads the palette while following the
 * parent, and FColor otherwise.
 */
#include "ecran/skin/ProprietesControle.h"

#include <QPalette>
#include <QWidget>

namespace ks {

TFont PoliceControleParDefaut() {
  TFont police(QStringLiteral("Arial"), 0, clBlack);
  police.SetSize(8);
  return police;
}

TCouleurControle::TCouleurControle(QWidget* AControle, TColor AColor) : FControle(AControle), FColor(AColor) {
  SetColor(AColor);
}

TColor TCouleurControle::Color() const {
  if (FParentColor && FControle) return CouleurDepuisQt(FControle->palette().color(QPalette::Window));
  return FColor;
}

void TCouleurControle::SetColor(TColor AColor) {
  FColor = AColor;
  FParentColor = false;
  if (!FControle) return;
  QPalette palette = FControle->palette();
  palette.setColor(QPalette::Window, CouleurQt(AColor));
  // A palette change repaints the control.
  FControle->setPalette(palette);
}

void TCouleurControle::SetParentColor(bool AParentColor) {
  if (AParentColor == FParentColor) return;
  if (!AParentColor) {
    // Color still reads the inherited palette here, because FParentColor stays True until SetColor
    // clears it.
    SetColor(Color());
    return;
  }
  FParentColor = true;
  // A palette that sets no role: the widget inherits its parent's again.
  if (FControle) FControle->setPalette(QPalette());
}

}  // namespace ks
