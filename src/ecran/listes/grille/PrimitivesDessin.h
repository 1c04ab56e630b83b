// Drawing primitives of the cell painters, the message boxes and the search
// tool: a text in a box with its alignment and ellipsis, small symbols, a
// picture fitted into a rectangle, and the elevation shield of the buttons
// that need administrator rights.
//
// Every routine draws on the canvas it is given (its font, brush and pen);
// rectangles follow the canvas's conventions (Canevas.h). Alignments are
// 0 left, 1 right, 2 centre, 3 right (a box put to the left of its point).
//
// Threads: the interface thread.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>

#include "impression/moteur/Canevas.h"

namespace ks {

class TBitmap;
class TGraphic;
class TIcon;

// The DrawText flags of a text with AAlignement: single line, or tabs
// expanded and words wrapped; ellipsis at a word always.
uint32_t FormatTexte(int AAlignement, bool AUneLigne);

// The pen's and brush's colours and styles, kept and given back.
struct TStyleCanvas {
  TColor CouleurStylo = clBlack;
  TColor CouleurPinceau = clWhite;
  TBrushStyle StylePinceau = TBrushStyle::bsSolid;
  TPenStyle StyleStylo = TPenStyle::psSolid;
};
void SauverStyleCanvas(const TCanvas& ACanvas, TStyleCanvas& AStyle);
void RestaurerStyleCanvas(TCanvas& ACanvas, const TStyleCanvas& AStyle);

// The box of ATexte written at (AX, AY) in the font styled AStyle: ALargeur
// wide (0: the text's width, an italic text measured with one space more),
// the letter "M" high, then fitted to the text as DrawText lays it out with
// FormatTexte. The canvas keeps the style AStyle.
void MesurerTexte(TCanvas& ACanvas, int AX, int AY, QRect& ARect, bool AUneLigne, TFontStyles AStyle,
                  int AAlignement, const QString& ATexte, int ALargeur);
// ATexte drawn in its measured box, limited to AHauteurMax and ALargeurMax
// when they are smaller and not 0; alignment 3 puts the box's right edge at
// AX, any other its left edge. A single line stops at the first line break.
// ARect is the box drawn in.
void DessinerTexte(TCanvas& ACanvas, int AX, int AY, QRect& ARect, bool AUneLigne, TFontStyles AStyle,
                   int AAlignement, const QString& ATexte, int AHauteurMax, int ALargeurMax);
// DessinerTexte without a height limit.
void DessinerTexteSansHauteur(TCanvas& ACanvas, int AX, int AY, QRect& ARect, bool AUneLigne, TFontStyles AStyle,
                              int AAlignement, const QString& ATexte, int ALargeurMax);

// The symbols of DessinerSymbole.
enum : int {
  cSymboleCarre = 0,
  cSymboleRond = 1,
  cSymboleBarre = 2,   // ATaille wide, 2 high
  cSymboleTrait = 3,   // ATaille wide, 1 high, all in the line colour
  cSymboleFleche = 4,  // pointing right, in a square of an odd side
};
// ASymbole at (AX, AY), ATaille in size, filled with ACouleurFond and
// outlined with ACouleurTrait; ARect is its box (empty for an unknown
// symbol). The canvas's pen and brush are given back as they were.
void DessinerSymbole(TCanvas& ACanvas, int AX, int AY, QRect& ARect, TColor ACouleurFond, TColor ACouleurTrait,
                     int ASymbole, int ATaille);

// The rectangle AImage takes in ARect: its size shrunk, proportions kept
// (halves to even), to fit, then placed horizontally 0 left, 1 right,
// 2 centred and vertically 0 top, 1 bottom, 2 centred. Empty for no picture,
// an empty one or an empty rectangle.
QRect RectangleImageAjustee(const QRect& ARect, int ALargeurImage, int AHauteurImage, int AAlignHorizontal,
                            int AAlignVertical);
// AImage drawn in RectangleImageAjustee (returned in ARectImage): unscaled
// when it fits, else stretched into it; nothing for an empty one.
void DessinerImageAjustee(TCanvas& ACanvas, const QRect& ARect, const TGraphic* AImage, int AAlignHorizontal,
                          int AAlignVertical, QRect& ARectImage);

// The system's elevation shield as an icon, then as a bitmap: this system has
// none, so both answer false and leave their picture as it was.
bool ChargerIconeBouclierUAC(TIcon& AIcone);
bool BitmapBouclierUAC(TBitmap& ABitmap);

}  // namespace ks
