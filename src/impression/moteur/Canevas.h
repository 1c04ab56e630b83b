// The canvas of the screens: a font, a brush and a pen over a QPainter, with
// the measuring and drawing operations the owner-drawn controls are written
// against (the platform canvas they were designed for), and DrawText with its
// flags.
//
// Conventions of the platform kept here:
//  - A rectangle covers its left and top edges but not its right and bottom
//    ones; a QRect given here covers x .. x + width - 1 (the platform's Right
//    is x + width), and DT_CALCRECT sets its width and height.
//  - Fonts are sized in pixels (TFont::Height), so a text measures the same on
//    every device; sizes in points count the font's resolution (96 pixels per
//    inch on the screens, the printer's in prints). A font turned by its
//    orientation (tenths of a degree, counterclockwise) is drawn by TextOut
//    turned about the text cell's top-left corner: at 900 it runs upward.
//  - A canvas of printing (SetImpression) draws and measures its fonts without
//    hinting, so that a text measures the same on a picture, a PDF and an
//    image at any resolution.
//  - Text is drawn in the font's colour; its background is filled with the
//    brush's colour when the background mode is OPAQUE and the brush solid.
//  - Colours are TColor values, system colours resolved by the fixed table of
//    Couleurs.h.
//
// DrawText: measuring (DT_CALCRECT) and drawing read one layout
// (MettreEnPage), so a rectangle measured is the rectangle drawn.
//  - Lines end at CR LF, CR or LF, unless DT_SINGLELINE (line ends are then
//    left out of the text). DT_WORDBREAK breaks a line between words (at
//    spaces, the spaces at a break dropped) where the next word would pass
//    the rectangle's width; a word wider than the rectangle stands alone on
//    its line and passes it.
//  - DT_CENTER centres each line ((width - line width) / 2 from the left, so
//    a line wider than the rectangle passes it on both sides), DT_RIGHT
//    aligns it on the right; DT_VCENTER and DT_BOTTOM place the line of a
//    DT_SINGLELINE text only (a text of several lines starts at the top).
//  - Without DT_NOPREFIX an ampersand is not drawn and underlines the next
//    character (the last such one), "&&" draws one ampersand.
//  - DT_WORD_ELLIPSIS: a line wider than the rectangle is cut where it fits
//    with "..." after it.
//  - Drawing is clipped to the rectangle unless DT_NOCLIP. An empty text has
//    no line (a 0 x 0 extent).
//  - The answer is the height of the text below the rectangle's top (line
//    height × lines, plus the offset DT_VCENTER or DT_BOTTOM gave).
//
// Threads: the interface thread. Ownership: the painter is lent (it outlives
// the canvas); a canvas without painter measures but draws nothing.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/types/TypeInfo.h"
#include "impression/moteur/Couleurs.h"

class QPainter;
class QPen;
class QRegion;

namespace ks {

class TGraphic;

enum class TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle, 0, 3>;

enum class TBrushStyle : uint8_t { bsSolid, bsClear };
enum class TPenStyle : uint8_t { psSolid, psDashDot };

// The flags of DrawText.
inline constexpr uint32_t DT_TOP = 0x0;
inline constexpr uint32_t DT_LEFT = 0x0;
inline constexpr uint32_t DT_CENTER = 0x1;
inline constexpr uint32_t DT_RIGHT = 0x2;
inline constexpr uint32_t DT_VCENTER = 0x4;
inline constexpr uint32_t DT_BOTTOM = 0x8;
inline constexpr uint32_t DT_WORDBREAK = 0x10;
inline constexpr uint32_t DT_SINGLELINE = 0x20;
// Accepted for the callers that ask it; tabs are left to the font's layout.
inline constexpr uint32_t DT_EXPANDTABS = 0x40;
inline constexpr uint32_t DT_NOCLIP = 0x100;
inline constexpr uint32_t DT_CALCRECT = 0x400;
inline constexpr uint32_t DT_NOPREFIX = 0x800;
inline constexpr uint32_t DT_WORD_ELLIPSIS = 0x40000;

// The background modes of text.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

class TFont {
 public:
  // The resolution of sizes in points on the screens.
  static constexpr int ResolutionEcran = 96;

  TFont() = default;
  TFont(const QString& AName, int AHeight, TColor AColor = clWindowText, TFontStyles AStyle = {})
      : FName(AName), FHeight(AHeight), FColor(AColor), FStyle(AStyle) {}

  const QString& Name() const { return FName; }
  void SetName(const QString& AName) { FName = AName; }
  // Pixels: negative, the height of the characters (the em); positive, the
  // height of the cell (characters and internal leading).
  int Height() const { return FHeight; }
  void SetHeight(int AHeight) { FHeight = AHeight; }
  // Points: -Height × 72 / PixelsPerInch, rounded half away from zero.
  int Size() const;
  // Height := -(ASize × PixelsPerInch / 72), rounded half away from zero.
  void SetSize(int ASize);
  // The resolution its size in points counts in.
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int AResolution) { FPixelsPerInch = AResolution; }
  // Tenths of a degree, counterclockwise (900: the text runs upward).
  int Orientation() const { return FOrientation; }
  void SetOrientation(int AOrientation) { FOrientation = AOrientation; }
  TColor Color() const { return FColor; }
  void SetColor(TColor AColor) { FColor = AColor; }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles AStyle) { FStyle = AStyle; }

  // The Qt font: the family, its pixel size, its styles, without kerning
  // (the platform's text did not kern, and widths then add up), with the
  // hinting asked.
  QFont EnQFont(QFont::HintingPreference AHinting = QFont::PreferDefaultHinting) const;

  friend bool operator==(const TFont&, const TFont&) = default;

 private:
  QString FName = QStringLiteral("Tahoma");
  int FHeight = -11;
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  int FPixelsPerInch = ResolutionEcran;
  int FOrientation = 0;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

class TCanvas {
 public:
  // One line of a text laid out by DrawText.
  struct TLigneTexte {
    QString Texte;       // as drawn (prefixes taken out, ellipsis put in)
    QRect Cadre;         // its cell: its width × the line height
    int Souligne = -1;   // the index in Texte of the character a prefix underlines
  };
  struct TMiseEnPage {
    QRect Rectangle;  // the extent DT_CALCRECT answers (left and top of the one given)
    std::vector<TLigneTexte> Lignes;
    int Hauteur = 0;  // DrawText's answer
  };

  explicit TCanvas(QPainter* APeintre = nullptr);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  virtual ~TCanvas() = default;

  QPainter* Peintre() const { return FPeintre; }
  // A canvas of printing measures and draws its fonts without hinting.
  bool Impression() const { return FImpression; }
  void SetImpression(bool AImpression) { FImpression = AImpression; }
  // The font as the canvas measures and draws it.
  QFont PoliceQt() const;

  TFont& Font() { return FFont; }
  const TFont& Font() const { return FFont; }
  TBrush& Brush() { return FBrush; }
  const TBrush& Brush() const { return FBrush; }
  TPen& Pen() { return FPen; }
  const TPen& Pen() const { return FPen; }
  // TRANSPARENT or OPAQUE (at start); answers the mode it replaces.
  int BkMode() const { return FBkMode; }
  int SetBkMode(int AMode);
  QPoint PenPos() const { return FPenPos; }

  // The width of ATexte in the font.
  virtual int TextWidth(const QString& ATexte) const;
  // The height of a line of the font, whatever the text.
  virtual int TextHeight(const QString& ATexte) const;
  QSize TextExtent(const QString& ATexte) const;

  // ATexte with its cell's top-left corner at (X, Y), turned by the font's
  // orientation about that corner; the pen goes to (X + its width, Y).
  virtual void TextOut(int X, int Y, const QString& ATexte);
  // Draws ATexte in ARect, or with DT_CALCRECT only sets ARect's width and
  // height to its extent; answers its height (above).
  virtual int DrawText(const QString& ATexte, QRect& ARect, uint32_t AFormat);
  virtual int TextRect(QRect& ARect, const QString& ATexte, uint32_t AFormat) { return DrawText(ATexte, ARect, AFormat); }
  // The layout of ATexte in ARect for AFormat, as DrawText reads it.
  TMiseEnPage MettreEnPage(const QString& ATexte, const QRect& ARect, uint32_t AFormat) const;

  // ARect in the brush's colour (nothing with a clear brush).
  void FillRect(const QRect& ARect);
  // A frame one pixel wide inside ARect, in the brush's colour.
  void FrameRect(const QRect& ARect);
  // ARect outlined with the pen and filled with the brush.
  void Rectangle(const QRect& ARect);
  // The ellipse inscribed in ARect, outlined with the pen and filled with the brush.
  void Ellipse(const QRect& ARect);
  void MoveTo(int X, int Y);
  // A line with the pen from the pen's position to (X, Y), that point left
  // out; the pen goes there.
  void LineTo(int X, int Y);
  // AGraphic with its top-left corner at (X, Y), with its transparency.
  virtual void Draw(int X, int Y, const TGraphic& AGraphic);
  // ARegion in the brush's colour.
  void FillRgn(const QRegion& ARegion);
  // The border of ARegion, ALargeur pixels wide and AHauteur high, inside it,
  // in the brush's colour.
  void FrameRgn(const QRegion& ARegion, int ALargeur, int AHauteur);

 private:
  const QFontMetrics& Metriques() const;
  bool FondOpaque() const { return FBkMode == OPAQUE && FBrush.Style == TBrushStyle::bsSolid; }
  QPen StyloQt() const;
  void DessinerLigne(const TLigneTexte& ALigne);
  // A shape in ARect outlined with the pen and filled with the brush.
  void DessinerForme(const QRect& ARect, void (*ADessin)(QPainter&, const QRect&));

  QPainter* FPeintre;
  TFont FFont;
  TBrush FBrush;
  TPen FPen;
  int FBkMode = OPAQUE;
  QPoint FPenPos;
  bool FImpression = false;
  mutable std::optional<TFont> FPoliceMesuree;
  mutable bool FImpressionMesuree = false;
  mutable std::optional<QFontMetrics> FMetriques;
  // The last text measured with FMetriques and its width: a drawing
  // operation measures one text several times (shortening, alignment, the
  // pen's advance), and each measure shapes the text anew.
  mutable QString FTexteMesure;
  mutable int FLargeurMesuree = -1;
};

}  // namespace ks
