// The drawing operations of printing and the unit converter.
//
// Every printable and the page frame draw through TDessinImp on a TCanvas:
// text in a rectangle, shortened and aligned (also turned a quarter turn),
// two texts on one line, the font height that fits a rectangle, frames and
// lines, pictures stretched into a rectangle (optionally in grey levels).
// Texts drawn or measured here lose their control characters first, so that a
// name holding a tab or a NUL draws as its printable rest.
//
// Sizes while drawing are device pixels of the reference device of the report
// being generated (its resolution R: the printer's, or 600 per inch when there
// is none); options count in points (1/72 inch), centimetres or inches, paper
// in tenths of a millimetre. TConvertisseurUnitesImp converts between them;
// ConvertisseurCourant() is the one the report being generated uses (one
// report generates at a time), replaced by each generation.
//
// The printers: the printer layer, when there is one, registers
// IImprimantesImpression (DefinirImprimantesImpression); without it (a server
// without printers) the reference device is 600 × 600 per inch. The screen's
// resolution S is the primary screen's logical one, 96 × 96 when none is
// known.
//
// Rounding: integer conversions round to the nearest, halves to even; the
// divisions by 2 of the alignments round toward zero.
//
// Threads: the main thread (the converter and the printers' holder are
// process-wide).
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "impression/moteur/Canevas.h"

class QPaintDevice;

namespace ks {

class TGraphic;

// A size in points (1/72 inch).
using TypePica = int32_t;
using TypeMillimetres = Extended;

enum class TypeUniteImp : uint8_t { impCentimetre, impPixel, impInch };
KS_TYPE_ENUM(TypeUniteImp, impCentimetre, impPixel, impInch)
enum class TypeUniteConversion : uint8_t { MillimetreEnPixel, PixelEnMillimetre };
KS_TYPE_ENUM(TypeUniteConversion, MillimetreEnPixel, PixelEnMillimetre)
enum class TypeAxeImp : uint8_t { impAbscisse, impOrdonnee };
KS_TYPE_ENUM(TypeAxeImp, impAbscisse, impOrdonnee)
// The sides of a cell to frame; impTraitCadre the whole outline.
enum class TypeTraitCellule : uint8_t { impTraitHaut, impTraitBas, impTraitGauche, impTraitDroite, impTraitCadre };
KS_TYPE_ENUM(TypeTraitCellule, impTraitHaut, impTraitBas, impTraitGauche, impTraitDroite, impTraitCadre)
using TypeTraitsCellule = TSet<TypeTraitCellule, 0, 4>;
// Whose resolution a converter takes as the reference device's.
enum class TypeGenreHandleConvertisseur : uint8_t { ghcImprimante, ghcEcran, ghcSpecifique };
KS_TYPE_ENUM(TypeGenreHandleConvertisseur, ghcImprimante, ghcEcran, ghcSpecifique)

// The orientation of a printed page.
enum class TPrinterOrientation : uint8_t { poPortrait, poLandscape };
KS_TYPE_ENUM(TPrinterOrientation, poPortrait, poLandscape)
// The horizontal alignment of a text.
enum class TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
KS_TYPE_ENUM(TAlignment, taLeftJustify, taRightJustify, taCenter)

// The machine's printers as the printer layer sees them. Not counted: the
// layer that registers it keeps it alive while it is registered.
class IImprimantesImpression {
 public:
  // The device of the selected printer; nullptr when none can be had. May raise.
  virtual QPaintDevice* ContexteImprimante() = 0;
  // How many printers the machine has. May raise.
  virtual int NombreImprimantes() = 0;
  // The number of the selected printer (-1: the default printer).
  virtual int ImprimanteChoisie() = 0;
  // Selects the default printer.
  virtual void ChoisirImprimanteParDefaut() = 0;
  // The selected printer's physical offsets: the unprintable strips on the
  // left and at the top, in its pixels.
  virtual QPoint DecalagePhysique() = 0;

 protected:
  ~IImprimantesImpression() = default;
};

// Installs the printers (nil: none); answers those it replaces.
IImprimantesImpression* DefinirImprimantesImpression(IImprimantesImpression* AImprimantes);
// The installed printers; nil when none.
IImprimantesImpression* ImprimantesImpression();

class TConvertisseurUnitesImp : public TObject {
  KS_CLASSE_DECLAREE(TConvertisseurUnitesImp, TObject)
 public:
  // S := PixelsPerInchScreen(). R by AGenre: ghcImprimante: the resolution of
  // AContexte, else of the printer's device, else 600 × 600; ghcEcran: the
  // resolution of AContexte, else S; ghcSpecifique: the resolution of
  // AContexte (S without one, rather than a resolution of 0).
  explicit TConvertisseurUnitesImp(TypeGenreHandleConvertisseur AGenre, const QPaintDevice* AContexte = nullptr);
  // R and S given (a reference device of known resolution).
  TConvertisseurUnitesImp(QSize APixelsPerInchPrinter, QSize APixelsPerInchScreen);

  // The device of the selected printer; nullptr without printers or when
  // asking for it raises.
  static QPaintDevice* GetPrinterHandle();
  // The (horizontal, vertical) logical resolution of AContexte.
  static QSize GetResolution(const QPaintDevice& AContexte);
  // The primary screen's logical resolution; 96 × 96 when none is known.
  static QSize PixelsPerInchScreen();

  // R and S.
  QSize ResolutionReference() const { return FPixelsPerInchPrinter; }
  QSize ResolutionEcran() const { return FPixelsPerInchScreen; }

  // inches × R.
  int32_t InchesEnPixelsX(Extended AInches) const;
  int32_t InchesEnPixelsY(Extended AInches) const;
  // centimetres × R × 0.3937...
  int32_t CentimetresEnPixelsX(Extended ACentimetres) const;
  int32_t CentimetresEnPixelsY(Extended ACentimetres) const;
  // points / 72 × R (vertical).
  int32_t PicasEnPixelsY(Extended APoints) const;
  // pixels × 254 / R: tenths of a millimetre.
  Extended PixelsEnMillimetresX(Extended APixels) const;
  Extended PixelsEnMillimetresY(Extended APixels) const;
  // millimetres × 0.1 × S × 0.3937...: screen pixels.
  int32_t MillimetresEnPixelsEcranX(Extended AMillimetres) const;
  int32_t MillimetresEnPixelsEcranY(Extended AMillimetres) const;
  // screen pixels × 10 / 0.3937... / S: millimetres.
  Extended PixelsEcranXEnMillimetres(Extended APixels) const;
  Extended PixelsEcranYEnMillimetres(Extended APixels) const;
  // pixels × S / R.
  int32_t PixelsEnPixelsEcranX(Extended APixels) const;
  int32_t PixelsEnPixelsEcranY(Extended APixels) const;

 private:
  QSize FPixelsPerInchPrinter;  // R
  QSize FPixelsPerInchScreen;   // S
};

// The converter of the report being generated; at first use, one made for
// the printer (ghcImprimante).
TConvertisseurUnitesImp& ConvertisseurCourant();
// Makes AConvertisseur the current one (nil: the next use makes one for the
// printer); answers the one it replaces.
std::unique_ptr<TConvertisseurUnitesImp> RemplacerConvertisseurCourant(
    std::unique_ptr<TConvertisseurUnitesImp> AConvertisseur);

// Makes a converter the current one while it lives; the former one comes back.
class TConvertisseurCourantTemporaire {
 public:
  explicit TConvertisseurCourantTemporaire(std::unique_ptr<TConvertisseurUnitesImp> AConvertisseur)
      : FPrecedent(RemplacerConvertisseurCourant(std::move(AConvertisseur))) {}
  ~TConvertisseurCourantTemporaire() { RemplacerConvertisseurCourant(std::move(FPrecedent)); }
  TConvertisseurCourantTemporaire(const TConvertisseurCourantTemporaire&) = delete;
  TConvertisseurCourantTemporaire& operator=(const TConvertisseurCourantTemporaire&) = delete;

 private:
  std::unique_ptr<TConvertisseurUnitesImp> FPrecedent;
};

// Saves a font at construction and puts it back at destruction. The font
// watched must outlive the saver.
class TFontSauvegarde : public TObject {
  KS_CLASSE_DECLAREE(TFontSauvegarde, TObject)
 public:
  explicit TFontSauvegarde(TFont& AFont) : FFontReference(AFont), FFontSauvegarde(AFont) {}
  ~TFontSauvegarde() override { FFontReference = FFontSauvegarde; }
  TFontSauvegarde(const TFontSauvegarde&) = delete;
  TFontSauvegarde& operator=(const TFontSauvegarde&) = delete;

 private:
  TFont& FFontReference;
  TFont FFontSauvegarde;
};

// The drawing operations (stateless; the canvas, rectangles and texts are
// the caller's). Alignments: vertical 0 top, 1 bottom, 2 centre; horizontal
// 0 left, 1 right, 2 centre. A rectangle's right and bottom are its
// left + width and top + height.
class TDessinImp {
 public:
  // The text cut to ALargeur pixels: while it is wider, characters go from
  // its end one at a time and ASuffixe is put after what is left, until it
  // fits or nothing is left (the suffix alone); a text that fits is itself.
  // Control characters are taken out first.
  static QString RaccourcirTexte(const TCanvas& ACanvas, int ALargeur, const QString& ASuffixe, const QString& ATexte);
  // Writes ATexte in ARect (shortened to its width with ASuffixe when
  // ARaccourcir), aligned, with a clear background. A font turned a quarter
  // turn (orientation 900) centred vertically puts the text's end at the
  // middle plus half its width, so that it runs upward across the middle.
  static void EcrireTexte(TCanvas& ACanvas, const QRect& ARect, const QString& ASuffixe, bool ARaccourcir,
                          int AAlignementVertical, int AAlignementHorizontal, const QString& ATexte);
  // The font height (pixels, a cell height) at which ATexte fits ARect: 0 for
  // an empty rectangle, else at least 1. The canvas's font is left as it was.
  static int CalculerTaillePolice(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte);
  // EcrireTexte with the font height max(AHauteurMin, CalculerTaillePolice)
  // when AHauteurMin > 0; the height is put back after.
  static void EcrireTexteAjuste(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, int AHauteurMin,
                                int AAlignementHorizontal, int AAlignementVertical, bool ARaccourcir,
                                const QString& ASuffixe);
  // A left text and a right text on one line of ARect: when both and a blank
  // do not fit (ratio above 0.999), the font height becomes
  // max(|AHauteurMin|, Floor(|height| / ratio)) and stays so. The left text
  // is written left-aligned in ARect narrowed by the right text and a blank,
  // the right text right-aligned in ARect, both shortened with ".". Nothing
  // for an empty rectangle.
  static void EcrireTextesDroiteEtGaucheAjustes(TCanvas& ACanvas, const QRect& ARect, const QString& ATexteDroite,
                                                const QString& ATexteGauche, int AHauteurMin, int AAlignementVertical);
  // AFont named ANom, its height -PicasEnPixelsY(APoints) of the current converter.
  static void FixerPolice(TFont& AFont, const QString& ANom, TypePica APoints);
  // When AFont's resolution is not AResolution: its point size is kept
  // across the change of resolution (so its pixel height follows); True
  // when it changed.
  static bool AdapterResolutionFont(int AResolution, TFont& AFont);
  // A copy of AModele turned by AAngle tenths of a degree (counterclockwise).
  static TFont CreerPoliceInclinee(const TFont& AModele, int AAngle);
  // The sides of ARect with the canvas's pen: the whole outline with
  // impTraitCadre, else each side listed, one stroke each (top left to
  // right, right top to bottom, bottom right to left, left bottom to top).
  static void EncadrerRect(TCanvas& ACanvas, const QRect& ARect, TypeTraitsCellule ATraits);
  static void TracerTrait(TCanvas& ACanvas, int X1, int Y1, int X2, int Y2);
  // AGraphic stretched into ARect (pixels taken, none blended): a PNG or a
  // transparent bitmap over a fill of ACouleurTransparente (clNone: the
  // canvas's brush colour), anything else as it is without its alpha; in
  // grey levels round(0.3 R + 0.59 G + 0.11 B) when AGris. Nothing for nil.
  static void DessinerImageSurCanvas(TCanvas& ACanvas, const QRect& ARect, const TGraphic* AGraphic, bool AGris,
                                     TColor ACouleurTransparente);
  // The pixels DessinerImageSurCanvas stretches (above).
  static QImage ImageADessiner(const TGraphic& AGraphic, bool AGris, TColor AFond);
  // ATexte without its control characters.
  static QString TexteImprimable(const QString& ATexte);
};

// The diagnostic outlines of zones (the report options' debug trace).
class TTraceDebug {
 public:
  // ARect outlined dash-dot in ACouleur (the pen put back), then TraceTexte
  // when ATexte is not empty.
  static void TraceZone(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur, const QString& ATexte);
  // ATexte in ACouleur, 60 points, fitted into ARect (minimum 5 pixels),
  // centred both ways, shortened with "."; the font put back.
  static void TraceTexte(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur, const QString& ATexte);
  // ARect outlined dash-dot in ACouleur (the pen put back).
  static void TraceCadre(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur);
};

// The text of an ordinal value described by AType: an enumeration value's
// name; a set of an enumeration "[" + its members' names joined by ", " +
// "]"; "Unknown type" for another kind; empty without description.
QString ValeurEnTexte(const void* AValeur, const TTypeInfo* AType);
template <class T>
QString ValeurEnTexte(const T& AValeur) {
  return ValeurEnTexte(&AValeur, TypeInfo<T>());
}

}  // namespace ks
