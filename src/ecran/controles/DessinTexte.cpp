/*
 * Writes texts on a canvas in two ways. The single-text routines narrow down to DessinerTexte,
 * which works on copies of the rectangle and flags that PreparerDessinTexte adjusts; the column
 * title measures its wrapped text and centres the block itself. Both put the canvas's background
 * mode back before returning.
 */
#include "ecran/controles/DessinTexte.h"

#include "impression/moteur/Canevas.h"

namespace ks {

void PreparerDessinTexte(const TCanvas& ACanvas, QRect& ARect, const QString& ATexte, uint32_t& AFormat) {
  // With a rectangle 100 wide, a text of 97 stays centred (101 > 101 is false) and one of 98 is
  // moved inside.
  if ((AFormat & DT_CENTER) && ACanvas.TextWidth(ATexte) + 4 > ARect.width() + 1) {
    ARect.adjust(3, 0, -3, 0);
    if (!(AFormat & DT_WORDBREAK)) AFormat &= ~DT_CENTER;
  }
  if (!(AFormat & DT_WORDBREAK)) AFormat |= DT_SINGLELINE;
  AFormat |= DT_NOPREFIX;
}

void DessinerTexte(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, uint16_t AFormat) {
  const int ancienMode = ACanvas.SetBkMode(TRANSPARENT);
  uint32_t format = AFormat;
  QRect rectangle = ARect;
  PreparerDessinTexte(ACanvas, rectangle, ATexte, format);
  ACanvas.TextRect(rectangle, ATexte, format);
  ACanvas.SetBkMode(ancienMode);
}

void DessinerTexteMarge(TCanvas& ACanvas, const QRect& ARect, int AMargeHorizontale, int AMargeHaute,
                        const QString& ATexte, uint16_t AFormat) {
  DessinerTexte(ACanvas, ARect.adjusted(AMargeHorizontale, AMargeHaute, -AMargeHorizontale, 0), ATexte, AFormat);
}

void DessinerTexteCellule(TCanvas& ACanvas, const QRect& ARect, int AMargeHorizontale, int AMargeHaute,
                          const QString& ATexte, uint16_t AFormat) {
  ACanvas.FillRect(ARect);
  DessinerTexteMarge(ACanvas, ARect, AMargeHorizontale, AMargeHaute, ATexte, AFormat);
}

void DessinerTexteCentreMultiLigne(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, bool AActif) {
  ACanvas.FillRect(ARect);
  if (ATexte.isEmpty()) return;
  constexpr uint32_t format = DT_WORDBREAK | DT_CENTER;
  // The height starts at 0 because DT_CALCRECT writes the wrapped text's size into this rectangle;
  // only its width limits the lines.
  QRect mesure(ARect.left(), ARect.top(), ARect.width(), 0);
  ACanvas.DrawText(ATexte, mesure, format | DT_CALCRECT);
  const int k = AActif ? 1 : 0;
  // For a title 90 wide and a text measured at 50, dx is 36: each side gives up 17 when active, 18
  // when embossed. A text larger than the title keeps the full rectangle.
  const int dx = ARect.width() - mesure.width() - 4;
  const int dy = ARect.height() - mesure.height();
  QRect texte = ARect;
  if (dx > 0) texte.adjust((dx - k) / 2, 0, -((dx - k) / 2), 0);
  if (dy > 0) texte.adjust(0, (dy - k) / 2, 0, -((dy - k) / 2));
  const int ancienMode = ACanvas.SetBkMode(TRANSPARENT);
  if (AActif) {
    ACanvas.DrawText(ATexte, texte, format);
  } else {
    // Both embossed passes overwrite the font's colour, so the caller's is kept here and restored
    // after them.
    const TColor couleur = ACanvas.Font().Color();
    QRect enRelief = texte.translated(1, 1);
    ACanvas.Font().SetColor(clBtnHighlight);
    ACanvas.DrawText(ATexte, enRelief, format);
    ACanvas.Font().SetColor(clBtnShadow);
    ACanvas.DrawText(ATexte, texte, format);
    ACanvas.Font().SetColor(couleur);
  }
  ACanvas.SetBkMode(ancienMode);
}

}  // namespace ks
