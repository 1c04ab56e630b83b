// The drawing routines the skinned controls share: a text measured in a
// font, a parent's background painted under a transparent control, gradients
// through several colours, a diagonal hatching, a text in a rectangle, the
// places of a button's glyph and caption and their drawing, a dotted
// rectangle, and the region of skinned controls (none: they keep rectangular
// windows).
//
// Rectangles are QRects: a rectangle's right and bottom as the platform
// counted them are x + width and y + height (the canvas's convention,
// Canevas.h).
//
// Threads: the interface thread. Ownership: the routines keep nothing.
#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <span>

#include "core/objects/ClasseFinalisable.h"
#include "impression/moteur/Canevas.h"

class QPainter;
class QWidget;

namespace ks {

class TBitmap;

class TQSRetaillageObjet : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TQSRetaillageObjet, TClasseNonInstanciable)
 public:
  // The width of ATexte in AFont, in pixels (0 for an empty text).
  static int LargeurTexteSelonPolice(const TFont& AFont, const QString& ATexte);
  // The height of a line of AFont, whatever ATexte is.
  static int HauteurTexteSelonPolice(const TFont& AFont, const QString& ATexte);
};

class TQSDessinerObjet : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TQSDessinerObjet, TClasseNonInstanciable)
 public:
  // Paints on ACanvas, whose origin is AControl's top-left corner, what
  // AControl's parent shows under it: the parent's background (its palette's
  // background colour) and, with APaint, what the parent itself paints (not
  // its children), clipped to the parent. Nothing for a control without
  // parent or a canvas without painter.
  static void DoTrans(TCanvas& ACanvas, QWidget* AControl, bool APaint);
  // A gradient through AColors in order, over ARect's width and height
  // placed at the painter's origin (ARect's left and top are not added):
  // colour i at N(i × size / (n - 1)) along the gradient (N: nearest, halves
  // to even), one linear band per pair. ERangeError, nothing drawn, with
  // fewer than two colours or a system colour among them.
  static void DrawGradient(TCanvas& ACanvas, const QRect& ARect, bool AHorizontal, std::span<const TColor> AColors);
  static void DrawGradient(QPainter& AHdc, const QRect& ARect, bool AHorizontal, std::span<const TColor> AColors);
  // A diagonal hatching of ARect in ACouleur, pixel by pixel: on row r (from
  // the top, 0 first), the first (r + 1) mod (AEspacement + 1) pixels, then
  // gaps of AEpaisseur pixels and runs of AEspacement pixels, a gap first.
  // ERangeError, nothing drawn, for a rectangle with a negative coordinate.
  static void DessinerHachures(TBitmap& ABitmap, const QRect& ARect, uint32_t AEspacement, uint32_t AEpaisseur,
                               TColor ACouleur);
  // The same on the canvas of a bitmap being drawn; its brush is left as it was.
  static void DessinerHachures(TCanvas& ACanvas, const QRect& ARect, uint32_t AEspacement, uint32_t AEpaisseur,
                               TColor ACouleur);
};

class TQSEcrireTexte : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TQSEcrireTexte, TClasseNonInstanciable)
 public:
  // AText in ARect with the DrawText flags AFormat, plus DT_NOPREFIX, plus
  // DT_SINGLELINE without DT_WORDBREAK, on a transparent background (the
  // mode restored after). A centred text wider than the rectangle (its width
  // + 4 > the rectangle's width + 1) is drawn left-aligned 3 pixels inside.
  static void AfficherChaineDansCanvas(TCanvas& ACanvas, const QRect& ARect, const QString& AText, uint32_t AFormat);
};

// The layouts of a glyph and a caption in a button.
inline constexpr int blGlyphLeft = 0;
inline constexpr int blGlyphRight = 1;
inline constexpr int blGlyphTop = 2;
inline constexpr int blGlyphBottom = 3;

// DoTrans for the controls drawn by the skin pack.
void DessinerFondParentControle(TCanvas& ACanvas, QWidget* AControl, bool APaint);
// The top-left corners of a glyph of AGlyphe's size and a text of ATexte's
// size laid out by ADisposition in ARect: centred in it with AMarge -1, else
// AMarge from the edge on the glyph's side; AEspacement between them. An
// unknown layout leaves APositionGlyphe and APositionTexte as they are.
void CalculerDispositionGlypheTexte(int ADisposition, const QRect& ARect, QSize AGlyphe, QSize ATexte, int AMarge,
                                    int AEspacement, QPoint& APositionGlyphe, QPoint& APositionTexte);
// A button's caption and glyph ANumeroGlyphe (0 first) of the strip AGlyphes
// (ANombreGlyphes side by side; nil or empty: no glyph) laid out in ARect,
// both one pixel right and down when AEnfonce; the brush is left clear.
void DessinerGlypheEtTexte(TCanvas& ACanvas, const QRect& ARect, int AMarge, int AEspacement, int ADisposition,
                           const QString& ACaption, const TBitmap* AGlyphes, int ANombreGlyphes, int ANumeroGlyphe,
                           bool AEnfonce);
// Every other point of ARect's perimeter, walked from its top-left corner
// along the top, down the right (column x + width), back along the bottom
// (row y + height) and up the left, the first point drawn when
// APremierPoint; the pen becomes solid ACouleur of width 1. Nothing for a
// width or a height of 0.
void DessinerRectanglePointille(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur, bool APremierPoint);
// The window region of a skinned control: none (an empty region), whatever
// AForme, so the control keeps its rectangle.
QRegion CalculerRegionControleSkinne(QWidget* AControl, int AForme);

}  // namespace ks
