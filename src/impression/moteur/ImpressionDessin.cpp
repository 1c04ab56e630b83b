#include "impression/moteur/ImpressionDessin.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Exception.h"
#include "impression/moteur/ChainesImpression.h"
#include "impression/moteur/Graphiques.h"
#include "model/valeurs/Arrondis.h"

namespace ks {

KS_CLASSE_DEFINIE(TConvertisseurUnitesImp)
KS_CLASSE_DEFINIE(TFontSauvegarde)

namespace {

constexpr Extended cInchesParCentimetre = 0.39370078740157480316L;
// One seventy-second of an inch, the size of a point.
constexpr Extended cInchesParPica = 0.013888888888888888889L;
// The reference device when no printer can be had.
constexpr QSize cResolutionSansImprimante(600, 600);
constexpr QSize cResolutionEcranInconnue(96, 96);

int32_t ArrondiImpression(Extended AValeur) { return ArrondiPair(double(AValeur)); }

// Not owned: nothing here deletes it, so it must outlive its use or be replaced through
// DefinirImprimantesImpression.
IImprimantesImpression* imprimantesInstallees = nullptr;

// The current converter.
class TDetenteurConvertisseurCourant : public TClasseFinalisable {
  KS_CLASSE(TDetenteurConvertisseurCourant, TClasseFinalisable)
 public:
  // A local static is built at the first call, so the holder does not depend on the initialisation
  // order of other source files.
  static std::unique_ptr<TConvertisseurUnitesImp>& Courant() {
    static std::unique_ptr<TConvertisseurUnitesImp> courant;
    return courant;
  }
  static void Enregistrer() {
    static bool enregistre = false;
    // The exchange sets the flag and returns its old value, so the class is registered once
    // however often converters are replaced.
    if (!std::exchange(enregistre, true)) EnregistrerFinalisation(Class());
  }
  static void Finaliser() { Courant().reset(); }
};

}  // namespace

IImprimantesImpression* DefinirImprimantesImpression(IImprimantesImpression* AImprimantes) {
  // The previous object is returned so that a caller can put it back.
  return std::exchange(imprimantesInstallees, AImprimantes);
}

IImprimantesImpression* ImprimantesImpression() { return imprimantesInstallees; }

// ---------------------------------------------------------------------------
// The converter.

TConvertisseurUnitesImp::TConvertisseurUnitesImp(TypeGenreHandleConvertisseur AGenre, const QPaintDevice* AContexte)
    : FPixelsPerInchScreen(PixelsPerInchScreen()) {
  switch (AGenre) {
    case TypeGenreHandleConvertisseur::ghcImprimante: {
      // Tries the given device, then the installed printer, then the fixed 600 × 600, so the
      // divisors used below do not depend on a printer being present.
      const QPaintDevice* contexte = AContexte ? AContexte : GetPrinterHandle();
      FPixelsPerInchPrinter = contexte ? GetResolution(*contexte) : cResolutionSansImprimante;
      break;
    }
    case TypeGenreHandleConvertisseur::ghcEcran:
    case TypeGenreHandleConvertisseur::ghcSpecifique:
      // Without a device both resolutions are the screen's, and PixelsEnPixelsEcranX and Y then
      // only round their argument.
      FPixelsPerInchPrinter = AContexte ? GetResolution(*AContexte) : FPixelsPerInchScreen;
      break;
  }
}

TConvertisseurUnitesImp::TConvertisseurUnitesImp(QSize APixelsPerInchPrinter, QSize APixelsPerInchScreen)
    : FPixelsPerInchPrinter(APixelsPerInchPrinter), FPixelsPerInchScreen(APixelsPerInchScreen) {}

QPaintDevice* TConvertisseurUnitesImp::GetPrinterHandle() {
  IImprimantesImpression* imprimantes = ImprimantesImpression();
  if (!imprimantes) return nullptr;
  // Only Exception and its subclasses count as an unreachable printer; anything else thrown passes
  // through to the caller.
  try {
    return imprimantes->ContexteImprimante();
  } catch (const Exception&) {
    return nullptr;  // a printer that cannot be reached is no printer
  }
}

QSize TConvertisseurUnitesImp::GetResolution(const QPaintDevice& AContexte) {
  return QSize(AContexte.logicalDpiX(), AContexte.logicalDpiY());
}

QSize TConvertisseurUnitesImp::PixelsPerInchScreen() {
  // Screens exist only under a QGuiApplication. With no application, or a console one, the cast
  // gives null and the 96 × 96 default is used.
  const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  const QScreen* ecran = application ? QGuiApplication::primaryScreen() : nullptr;
  if (!ecran) return cResolutionEcranInconnue;
  const QSize resolution(qRound(ecran->logicalDotsPerInchX()), qRound(ecran->logicalDotsPerInchY()));
  // Both values must be positive because the screen conversions divide by them.
  return resolution.width() > 0 && resolution.height() > 0 ? resolution : cResolutionEcranInconnue;
}

// X conversions use the horizontal resolution and Y conversions the vertical one, since a
// printer's two may differ. Half an inch at 600 per inch gives 300 pixels.
int32_t TConvertisseurUnitesImp::InchesEnPixelsX(Extended AInches) const {
  return ArrondiImpression(AInches * FPixelsPerInchPrinter.width());
}

int32_t TConvertisseurUnitesImp::InchesEnPixelsY(Extended AInches) const {
  return ArrondiImpression(AInches * FPixelsPerInchPrinter.height());
}

// 21 centimetres at 600 per inch come to 4960.63, hence 4961 pixels.
int32_t TConvertisseurUnitesImp::CentimetresEnPixelsX(Extended ACentimetres) const {
  return ArrondiImpression(ACentimetres * FPixelsPerInchPrinter.width() * cInchesParCentimetre);
}

int32_t TConvertisseurUnitesImp::CentimetresEnPixelsY(Extended ACentimetres) const {
  return ArrondiImpression(ACentimetres * FPixelsPerInchPrinter.height() * cInchesParCentimetre);
}

// The argument is in points: 12 of them at 600 per inch give 12 / 72 × 600 = 100 pixels.
int32_t TConvertisseurUnitesImp::PicasEnPixelsY(Extended APoints) const {
  return ArrondiImpression(APoints * cInchesParPica * FPixelsPerInchPrinter.height());
}

// The result is in tenths of a millimetre: 600 pixels at 600 per inch give 254. The screen
// versions below return whole millimetres, 25.4 for 96 pixels at 96 per inch.
Extended TConvertisseurUnitesImp::PixelsEnMillimetresX(Extended APixels) const {
  return APixels * 2.54L * 100 / FPixelsPerInchPrinter.width();
}

Extended TConvertisseurUnitesImp::PixelsEnMillimetresY(Extended APixels) const {
  return APixels * 2.54L * 100 / FPixelsPerInchPrinter.height();
}

int32_t TConvertisseurUnitesImp::MillimetresEnPixelsEcranX(Extended AMillimetres) const {
  return ArrondiImpression(AMillimetres * 0.1L * FPixelsPerInchScreen.width() * cInchesParCentimetre);
}

int32_t TConvertisseurUnitesImp::MillimetresEnPixelsEcranY(Extended AMillimetres) const {
  return ArrondiImpression(AMillimetres * 0.1L * FPixelsPerInchScreen.height() * cInchesParCentimetre);
}

Extended TConvertisseurUnitesImp::PixelsEcranXEnMillimetres(Extended APixels) const {
  return APixels * 10 / cInchesParCentimetre / FPixelsPerInchScreen.width();
}

Extended TConvertisseurUnitesImp::PixelsEcranYEnMillimetres(Extended APixels) const {
  return APixels * 10 / cInchesParCentimetre / FPixelsPerInchScreen.height();
}

// Goes from printer to screen pixels: 600 at 600 per inch become 96 on a 96 per inch screen.
int32_t TConvertisseurUnitesImp::PixelsEnPixelsEcranX(Extended APixels) const {
  return ArrondiImpression(APixels * FPixelsPerInchScreen.width() / FPixelsPerInchPrinter.width());
}

int32_t TConvertisseurUnitesImp::PixelsEnPixelsEcranY(Extended APixels) const {
  return ArrondiImpression(APixels * FPixelsPerInchScreen.height() / FPixelsPerInchPrinter.height());
}

TConvertisseurUnitesImp& ConvertisseurCourant() {
  std::unique_ptr<TConvertisseurUnitesImp>& courant = TDetenteurConvertisseurCourant::Courant();
  // Made at the first request and then kept, so a printer installed later has no effect until the
  // converter is replaced. Callers must not hold the reference across a replacement.
  if (!courant) {
    courant = std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante);
    TDetenteurConvertisseurCourant::Enregistrer();
  }
  return *courant;
}

std::unique_ptr<TConvertisseurUnitesImp> RemplacerConvertisseurCourant(
    std::unique_ptr<TConvertisseurUnitesImp> AConvertisseur) {
  // Null is accepted and makes the next ConvertisseurCourant build a fresh one. The old converter
  // goes to the caller, who can put it back later or let it be freed.
  if (AConvertisseur) TDetenteurConvertisseurCourant::Enregistrer();
  return std::exchange(TDetenteurConvertisseurCourant::Courant(), std::move(AConvertisseur));
}

// ---------------------------------------------------------------------------
// The drawing operations.

QString TDessinImp::TexteImprimable(const QString& ATexte) {
  QString texte;
  texte.reserve(ATexte.size());
  // Tabs and line breaks are control characters too and are removed without a space in their
  // place: a tab between A and B leaves AB.
  for (const QChar c : ATexte)
    if (c.category() != QChar::Other_Control) texte += c;
  return texte;
}

QString TDessinImp::RaccourcirTexte(const TCanvas& ACanvas, int ALargeur, const QString& ASuffixe,
                                    const QString& ATexte) {
  QString reste = TexteImprimable(ATexte);
  if (ACanvas.TextWidth(reste) <= ALargeur) return reste;
  const QString suffixe = TexteImprimable(ASuffixe);
  QString resultat;
  // The full text is known to be too wide, so at least one character goes before the first test.
  // With 10 pixels a character, a width of 50 and a one-character suffix, FACTURE ends as FACT
  // plus the suffix. When nothing is left the suffix is returned alone, even if it is too wide
  // itself.
  do {
    // One character at a time, a surrogate pair as one.
    qsizetype fin = reste.size() - 1;
    if (fin > 0 && reste[fin].isLowSurrogate() && reste[fin - 1].isHighSurrogate()) --fin;
    reste.truncate(fin);
    resultat = reste + suffixe;
  } while (!reste.isEmpty() && ACanvas.TextWidth(resultat) > ALargeur);
  return resultat;
}

void TDessinImp::EcrireTexte(TCanvas& ACanvas, const QRect& ARect, const QString& ASuffixe, bool ARaccourcir,
                             int AAlignementVertical, int AAlignementHorizontal, const QString& ATexte) {
  const QString texte =
      ARaccourcir ? RaccourcirTexte(ACanvas, ARect.width(), ASuffixe, ATexte) : TexteImprimable(ATexte);
  const int largeur = ACanvas.TextWidth(texte);
  const int hauteur = ACanvas.TextHeight(texte);
  const int gauche = ARect.left(), haut = ARect.top();
  // Computed from the width and height because QRect::right() and bottom() fall one pixel short of
  // these edges.
  const int droite = gauche + ARect.width(), bas = haut + ARect.height();
  // Code 1 is bottom, 2 is middle, anything else top. In a zone from 100 to 140, a text 20 high
  // starts at 120 or 110. With an orientation of 900 the middle case starts half the text's width
  // below the centre: for a width of 60, at 150.
  int y = haut;
  if (AAlignementVertical == 1)
    y = bas - hauteur;
  else if (AAlignementVertical == 2)
    y = ACanvas.Font().Orientation() == 900 ? (haut + bas + largeur) / 2 : (haut + bas - hauteur) / 2;
  // Code 1 is right, 2 is centre, anything else left.
  int x = gauche;
  if (AAlignementHorizontal == 1)
    x = droite - largeur;
  else if (AAlignementHorizontal == 2)
    x = (gauche + droite - largeur) / 2;
  const TBrushStyle style = ACanvas.Brush().Style;
  // A clear brush keeps the text from painting a background over what is already drawn; the old
  // style is put back after.
  ACanvas.Brush().Style = TBrushStyle::bsClear;
  ACanvas.TextOut(x, y, texte);
  ACanvas.Brush().Style = style;
}

int TDessinImp::CalculerTaillePolice(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte) {
  if (ARect.width() <= 0 || ARect.height() <= 0) return 0;
  const QString texte = TexteImprimable(ATexte);
  TFontSauvegarde sauvegarde(ACanvas.Font());
  // The search only goes down, from the current height capped at the zone's. Width is taken as
  // proportional to height: from 30, a text 300 wide in a zone of 150 gives 15. Since fonts do not
  // scale exactly, it is measured again and one more unit is taken off if still too wide. The
  // result is at least 1, or 0 for an empty zone.
  int hauteur = std::min(std::abs(ACanvas.Font().Height()), ARect.height());
  ACanvas.Font().SetHeight(hauteur);
  int largeur = ACanvas.TextWidth(texte);
  if (largeur > ARect.width()) {
    hauteur = std::max(1, int(std::floor(double(ARect.width()) / largeur * hauteur)));
    ACanvas.Font().SetHeight(hauteur);
    largeur = ACanvas.TextWidth(texte);
    if (largeur > ARect.width()) return std::max(1, hauteur - 1);
  }
  return std::max(1, hauteur);
}

void TDessinImp::EcrireTexteAjuste(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, int AHauteurMin,
                                   int AAlignementHorizontal, int AAlignementVertical, bool ARaccourcir,
                                   const QString& ASuffixe) {
  const int hauteur = ACanvas.Font().Height();
  // The minimum wins over the fit, so a long text can still be too wide here and is then cut if
  // ARaccourcir is set. A minimum of 0 or less leaves the font's height alone. The alignments come
  // horizontal first in this method, vertical first in EcrireTexte.
  if (AHauteurMin > 0) ACanvas.Font().SetHeight(std::max(AHauteurMin, CalculerTaillePolice(ACanvas, ARect, ATexte)));
  EcrireTexte(ACanvas, ARect, ASuffixe, ARaccourcir, AAlignementVertical, AAlignementHorizontal, ATexte);
  ACanvas.Font().SetHeight(hauteur);
}

void TDessinImp::EcrireTextesDroiteEtGaucheAjustes(TCanvas& ACanvas, const QRect& ARect, const QString& ATexteDroite,
                                                   const QString& ATexteGauche, int AHauteurMin,
                                                   int AAlignementVertical) {
  if (ARect.width() <= 0 || ARect.height() <= 0) return;
  const QString droite = TexteImprimable(ATexteDroite), gauche = TexteImprimable(ATexteGauche);
  const QString blanc = QStringLiteral(" ");
  // Share of the width taken by both texts and one space. 500 pixels in a zone of 400 give 1.25,
  // which brings a height of 40 down to 32, though not below the minimum. The new height stays on
  // the canvas's font after the call.
  const double ratio =
      double(ACanvas.TextWidth(gauche) + ACanvas.TextWidth(droite) + ACanvas.TextWidth(blanc)) / ARect.width();
  if (ratio > 0.999)
    ACanvas.Font().SetHeight(
        std::max(std::abs(AHauteurMin), int(std::floor(std::abs(ACanvas.Font().Height()) / ratio))));
  const QString point = QStringLiteral(".");
  QRect zoneGauche = ARect;
  // Measured again at the new height. The right text has priority: the left one gets what remains,
  // is shortened to it, and is not drawn when nothing remains.
  zoneGauche.setWidth(ARect.width() - ACanvas.TextWidth(droite) - ACanvas.TextWidth(blanc));
  if (zoneGauche.width() > 0) EcrireTexte(ACanvas, zoneGauche, point, true, AAlignementVertical, 0, gauche);
  EcrireTexte(ACanvas, ARect, point, true, AAlignementVertical, 1, droite);
}

void TDessinImp::FixerPolice(TFont& AFont, const QString& ANom, TypePica APoints) {
  AFont.SetName(ANom);
  // A negative height asks for the character height, by the Windows convention: 12 points at 600
  // per inch give -100. The pixels are those of the converter current at this moment, so replacing
  // it later does not rescale the font.
  AFont.SetHeight(-ConvertisseurCourant().PicasEnPixelsY(APoints));
}

bool TDessinImp::AdapterResolutionFont(int AResolution, TFont& AFont) {
  if (AFont.PixelsPerInch() == AResolution) return false;
  // The point size is read before the resolution changes and set again after, so the font keeps
  // its printed size while its pixel height follows the new resolution.
  const int points = AFont.Size();
  AFont.SetPixelsPerInch(AResolution);
  AFont.SetSize(points);
  return true;
}

TFont TDessinImp::CreerPoliceInclinee(const TFont& AModele, int AAngle) {
  TFont police = AModele;
  // Brings the copy to the model's resolution, and does nothing if it already has it.
  AdapterResolutionFont(AModele.PixelsPerInch(), police);
  police.SetOrientation(AAngle);
  return police;
}

void TDessinImp::EncadrerRect(TCanvas& ACanvas, const QRect& ARect, TypeTraitsCellule ATraits) {
  const int gauche = ARect.left(), haut = ARect.top();
  // The right and bottom lines lie at left + width and top + height, so they fall on the left and
  // top lines of the neighbouring cells: a cell at 0 of width 10 draws its right side at 10, where
  // the next one starts.
  const int droite = gauche + ARect.width(), bas = haut + ARect.height();
  // The full frame takes precedence, and single sides asked for with it are not drawn a second
  // time.
  if (ATraits.Contient(TypeTraitCellule::impTraitCadre)) {
    ACanvas.MoveTo(gauche, haut);
    ACanvas.LineTo(droite, haut);
    ACanvas.LineTo(droite, bas);
    ACanvas.LineTo(gauche, bas);
    ACanvas.LineTo(gauche, haut);
    return;
  }
  if (ATraits.Contient(TypeTraitCellule::impTraitHaut)) TracerTrait(ACanvas, gauche, haut, droite, haut);
  if (ATraits.Contient(TypeTraitCellule::impTraitDroite)) TracerTrait(ACanvas, droite, haut, droite, bas);
  if (ATraits.Contient(TypeTraitCellule::impTraitBas)) TracerTrait(ACanvas, droite, bas, gauche, bas);
  if (ATraits.Contient(TypeTraitCellule::impTraitGauche)) TracerTrait(ACanvas, gauche, bas, gauche, haut);
}

void TDessinImp::TracerTrait(TCanvas& ACanvas, int X1, int Y1, int X2, int Y2) {
  ACanvas.MoveTo(X1, Y1);
  ACanvas.LineTo(X2, Y2);
}

QImage TDessinImp::ImageADessiner(const TGraphic& AGraphic, bool AGris, TColor AFond) {
  QImage image;
  const auto* bitmap = dynamic_cast<const TBitmap*>(&AGraphic);
  // Pictures with transparency are drawn over the background colour here, so the stretching that
  // follows handles opaque pixels only. AGraphic must not be empty, which DessinerImageSurCanvas
  // checks first. The painter ends with this block, before the grey pass writes to the same
  // pixels.
  if (dynamic_cast<const TPngImage*>(&AGraphic) || (bitmap && bitmap->Transparent())) {
    image = QImage(AGraphic.Width(), AGraphic.Height(), QImage::Format_RGB32);
    image.fill(CouleurQt(AFond));
    QPainter peintre(&image);
    AGraphic.Dessiner(peintre, 0, 0);
  } else {
    // The colours as they are, the alpha left out.
    image = AGraphic.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) ligne[x] |= 0xFF000000u;
    }
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
  }
  if (AGris) {
    for (int y = 0; y < image.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        const QRgb p = ligne[x];
        // The weights add up to 1, so the grey stays between 0 and 255: (100, 200, 100) gives 30 +
        // 118 + 11 = 159.
        const int gris = ArrondiPair(0.3 * qRed(p) + 0.59 * qGreen(p) + 0.11 * qBlue(p));
        ligne[x] = qRgb(gris, gris, gris);
      }
    }
  }
  return image;
}

void TDessinImp::DessinerImageSurCanvas(TCanvas& ACanvas, const QRect& ARect, const TGraphic* AGraphic, bool AGris,
                                        TColor ACouleurTransparente) {
  if (!AGraphic || AGraphic->Empty() || !ACanvas.Peintre()) return;
  // clNone means no colour was given, and the canvas's brush colour then fills the transparent
  // parts.
  const TColor fond = ACouleurTransparente == clNone ? ACanvas.Brush().Color : ACouleurTransparente;
  const QImage image = ImageADessiner(*AGraphic, AGris, fond);
  QPainter& peintre = *ACanvas.Peintre();
  // Saved so that the changed render hint does not affect later drawing with this painter.
  peintre.save();
  // Pixels taken, none blended: the platform's colour-on-colour stretching.
  peintre.setRenderHint(QPainter::SmoothPixmapTransform, false);
  peintre.drawImage(ARect, image);
  peintre.restore();
}

// ---------------------------------------------------------------------------
// The diagnostic outlines.

void TTraceDebug::TraceZone(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur, const QString& ATexte) {
  TraceCadre(ACanvas, ARect, ACouleur);
  if (!ATexte.isEmpty()) TraceTexte(ACanvas, ARect, ACouleur, ATexte);
}

void TTraceDebug::TraceTexte(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur, const QString& ATexte) {
  TFontSauvegarde sauvegarde(ACanvas.Font());
  ACanvas.Font().SetColor(ACouleur);
  // An upper bound, as the adjustment only reduces: the text shrinks to the zone, down to a height
  // of 5, centred both ways, and is cut with a full stop if still too wide.
  ACanvas.Font().SetSize(60);
  TDessinImp::EcrireTexteAjuste(ACanvas, ARect, ATexte, 5, 2, 2, true, QStringLiteral("."));
}

void TTraceDebug::TraceCadre(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur) {
  // A copy, put back at the end so that the outline's colour and dashes do not carry over to the
  // report's own lines.
  const TPen stylo = ACanvas.Pen();
  ACanvas.Pen().Color = ACouleur;
  ACanvas.Pen().Style = TPenStyle::psDashDot;
  TDessinImp::EncadrerRect(ACanvas, ARect, {TypeTraitCellule::impTraitCadre});
  ACanvas.Pen() = stylo;
}

// ---------------------------------------------------------------------------

QString ValeurEnTexte(const void* AValeur, const TTypeInfo* AType) {
  if (!AType || !AValeur) return QString();
  if (AType->Kind == TTypeKind::tkEnumeration) {
    const uint32_t ordinal = AType->OrdinalNonSigne(AValeur);
    // An ordinal beyond the known names is written as a number.
    return ordinal < uint32_t(AType->NomsEnum.size()) ? AType->NomsEnum[int(ordinal)] : QString::number(ordinal);
  }
  const TTypeInfo* element = AType->TypeElement;
  if (AType->Kind == TTypeKind::tkSet && element && element->Kind == TTypeKind::tkEnumeration) {
    // Element v is bit v - B of the bytes, B the minimum rounded down to a multiple of 8.
    const int64_t base = element->MinValue - ((element->MinValue % 8) + 8) % 8;
    const auto* octets = static_cast<const uint8_t*>(AValeur);
    QStringList membres;
    for (int64_t v = element->MinValue; v <= element->MaxValue; ++v) {
      const int64_t bit = v - base;
      // Stops at the set's own size, so no byte past the value is read even if the element type
      // has a wider range.
      if (bit / 8 >= int64_t(AType->Taille)) break;
      if ((octets[bit / 8] >> (bit % 8)) & 1)
        membres << (v < element->NomsEnum.size() ? element->NomsEnum[int(v)] : QString::number(v));
    }
    // A set without members gives an empty pair of brackets.
    return u'[' + membres.join(QStringLiteral(", ")) + u']';
  }
  return ChainesImpression_RS_TypeInconnu();
}

}  // namespace ks
