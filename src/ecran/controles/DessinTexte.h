// Text drawing routines of the list cells, column titles and floating
// labels: a text written into a rectangle of a canvas on a transparent
// background, without prefix processing, centred only when it fits, and the
// embossed column title of a disabled look.
//
// Threads: the interface thread.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

namespace ks {

class TCanvas;

// ATexte in ARect with AFormat (DrawText flags), the background left as it
// is: DT_CENTER with a text that does not fit (its width + 4 > the
// rectangle's width + 1) writes it 3 pixels inside the rectangle, and
// left-aligned unless DT_WORDBREAK is asked; DT_SINGLELINE is added without
// DT_WORDBREAK, DT_NOPREFIX always.
void DessinerTexte(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, uint16_t AFormat);
// The rectangle and the flags DessinerTexte writes ATexte with, from ARect
// and AFormat (its layout: ACanvas.MettreEnPage with them).
void PreparerDessinTexte(const TCanvas& ACanvas, QRect& ARect, const QString& ATexte, uint32_t& AFormat);
// DessinerTexte in ARect less AMargeHorizontale on the left and the right
// and AMargeHaute at the top.
void DessinerTexteMarge(TCanvas& ACanvas, const QRect& ARect, int AMargeHorizontale, int AMargeHaute,
                        const QString& ATexte, uint16_t AFormat);
// ARect filled with the canvas's brush, then DessinerTexteMarge.
void DessinerTexteCellule(TCanvas& ACanvas, const QRect& ARect, int AMargeHorizontale, int AMargeHaute,
                          const QString& ATexte, uint16_t AFormat);
// A column title: ARect filled with the brush, ATexte word-wrapped and
// centred in it, in the font's colour when AActif, else embossed (clBtnHighlight
// one pixel right and down, then clBtnShadow in place).
void DessinerTexteCentreMultiLigne(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, bool AActif);

}  // namespace ks
