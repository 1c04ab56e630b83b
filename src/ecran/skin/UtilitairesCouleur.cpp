/*
 * Colours are split into bytes, measured as hue, saturation and luminance or value, and rebuilt;
 * recolouring a bitmap rests on that arithmetic. ChangeImage walks the pixels, asks
 * NouvelleCouleur for replacements and writes them back in place. NouvelleCouleur answers from the
 * map of pairs or, for a colour without one, from two piecewise-linear curves that
 * ConstruireCourbes fills from the pairs. That happens once, so pairs must be added before the
 * first ChangeImage to shape the curves.
 */
#include "ecran/skin/UtilitairesCouleur.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

#include "core/containers/AssociationMaps.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CLASSE_DEFINIE(TUtilitairesCouleur)
KS_CLASSE_DEFINIE(TQSCouleurActive)
KS_CLASSE_DEFINIE(TPoint2D)
KS_CLASSE_DEFINIE(TDroite2D)
KS_CLASSE_DEFINIE(TDroitesParMorceaux)
KS_CLASSE_DEFINIE(TBitmapChangeColor)

namespace {
// The nearest whole number, halves to even (the default rounding mode).
float EntierPairLePlusProche(float AValeur) { return std::nearbyint(AValeur); }

// The clamp precedes the cast because a float outside the range of uint8_t has no defined
// conversion, and extrapolated curves can give components below 0 or above 1.
uint8_t OctetCouleur(float AValeur) { return uint8_t(std::clamp(EntierPairLePlusProche(AValeur * 255.0f), 0.0f, 255.0f)); }

struct TComposantesCouleur {
  float R, G, B;
};

TComposantesCouleur Composantes(TColor AColor) {
  const TypeCouleurRGB c = TUtilitairesCouleur::GetRGB(AColor);
  return {c.Rouge / 255.0f, c.Vert / 255.0f, c.Bleu / 255.0f};
}

// The hue of (r, g, b) in 0..1 given their largest value and its distance to
// the smallest (d > 0), as both HSL and HSV read it.
float TeinteComposantes(const TComposantesCouleur& c, float AMax, float ADelta) {
  // Each term is the component's distance below the maximum, in sixths of a turn, plus a half that
  // cancels in the differences. For magenta (1, 0, 1), dr and db are 0.5 and dg is 0.667: the red
  // branch gives -0.167, brought back to 0.833, or 300 degrees.
  const float dr = ((AMax - c.R) / 6.0f + ADelta / 2.0f) / ADelta;
  const float dg = ((AMax - c.G) / 6.0f + ADelta / 2.0f) / ADelta;
  const float db = ((AMax - c.B) / 6.0f + ADelta / 2.0f) / ADelta;
  float h;
  if (c.R == AMax)
    h = db - dg;
  else if (c.G == AMax)
    h = 1.0f / 3.0f + dr - db;
  else
    h = 2.0f / 3.0f + dg - dr;
  if (h < 0) h += 1;
  if (h > 1) h -= 1;
  return h;
}

// The hue (0..1, 0 for a grey) and the smallest and largest components of a colour.
struct TMesuresCouleur {
  float Teinte = 0;
  float Min = 0;
  float Max = 0;
};

TMesuresCouleur MesurerCouleur(TColor AColor) {
  const TComposantesCouleur c = Composantes(AColor);
  TMesuresCouleur m;
  m.Min = std::min({c.R, c.G, c.B});
  m.Max = std::max({c.R, c.G, c.B});
  if (m.Max != m.Min) m.Teinte = TeinteComposantes(c, m.Max, m.Max - m.Min);
  return m;
}

// The hue in degrees and the two others in percent, each to the nearest whole number.
void ArrondirTrois(float ATeinte, float AB, float AC, double& ATeinteArrondie, double& ABArrondi, double& ACArrondi) {
  ATeinteArrondie = EntierPairLePlusProche(ATeinte * 360.0f);
  ABArrondi = EntierPairLePlusProche(AB * 100.0f);
  ACArrondi = EntierPairLePlusProche(AC * 100.0f);
}

// One component read on a trapezoid over the turn of hue: it climbs from ABas to AHaut in the
// first sixth, holds until one half, falls back by two thirds and stays low. HSLtoRGB shifts the
// hue by a third at most, so for hues of 0..360 one wrap is enough.
float ComposanteTeinteHSL(float ABas, float AHaut, float AX) {
  if (AX < 0) AX += 1;
  if (AX > 1) AX -= 1;
  if (6.0f * AX < 1) return ABas + (AHaut - ABas) * 6.0f * AX;
  if (2.0f * AX < 1) return AHaut;
  if (3.0f * AX < 2) return ABas + (AHaut - ABas) * (2.0f / 3.0f - AX) * 6.0f;
  return ABas;
}

TColor CouleurComposantes(float r, float g, float b) {
  return TUtilitairesCouleur::SetRGB(OctetCouleur(r), OctetCouleur(g), OctetCouleur(b));
}

constexpr uint32_t OctetQuatreOpaque = 0xFF000000u;
}  // namespace

TypeCouleurRGB TUtilitairesCouleur::GetRGB(int32_t ACol) {
  const uint32_t c = uint32_t(ACol);
  return {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0};
}

int32_t TUtilitairesCouleur::SetRGB(uint8_t AR, uint8_t AG, uint8_t AB) {
  return int32_t(uint32_t(AR) | (uint32_t(AG) << 8) | (uint32_t(AB) << 16));
}

int32_t TUtilitairesCouleur::SetRGB(TypeCouleurRGB ARGB) { return SetRGB(ARGB.Rouge, ARGB.Vert, ARGB.Bleu); }

bool TUtilitairesCouleur::EstUnNiveauDeGris(TypeCouleurRGB ARGB) {
  return ARGB.Rouge == ARGB.Bleu && ARGB.Rouge == ARGB.Vert;
}

bool TUtilitairesCouleur::EstUnNiveauDeGris(TColor AColor) { return EstUnNiveauDeGris(GetRGB(AColor)); }

bool TUtilitairesCouleur::CouleursIdentique(TypeCouleurRGB AC1, TypeCouleurRGB AC2) {
  return AC1.Rouge == AC2.Rouge && AC1.Bleu == AC2.Bleu && AC1.Vert == AC2.Vert;
}

void TUtilitairesCouleur::RGBtoHSL(TColor AColor, double& ATeinte, double& ASaturation, double& ALuminance) {
  const TMesuresCouleur m = MesurerCouleur(AColor);
  const float d = m.Max - m.Min;
  const float l = (m.Max + m.Min) / 2.0f;
  // Neither division can meet a zero: once d is above 0, the sum of the extremes lies strictly
  // between 0 and 2.
  const float s = d == 0 ? 0.0f : l < 0.5f ? d / (m.Max + m.Min) : d / (2.0f - m.Max - m.Min);
  ArrondirTrois(m.Teinte, s, l, ATeinte, ASaturation, ALuminance);
}

TColor TUtilitairesCouleur::HSLtoRGB(double ATeinte, double ASaturation, double ALuminance) {
  const float h = float(ATeinte) / 360.0f;
  const float s = float(ASaturation) / 100.0f;
  const float l = float(ALuminance) / 100.0f;
  if (s == 0) return CouleurComposantes(l, l, l);
  // haut and bas are the largest and smallest components, with l as their mean. For (240, 100, 50)
  // they are 1 and 0, and only blue, read at 0.667 - 0.333, falls on the plateau: the result is
  // 0xFF0000.
  const float haut = l < 0.5f ? l * (1.0f + s) : (l + s) - s * l;
  const float bas = 2.0f * l - haut;
  return CouleurComposantes(ComposanteTeinteHSL(bas, haut, h + 1.0f / 3.0f), ComposanteTeinteHSL(bas, haut, h),
                            ComposanteTeinteHSL(bas, haut, h - 1.0f / 3.0f));
}

void TUtilitairesCouleur::RGBtoHSV(TColor AColor, double& ATeinte, double& ASaturation, double& AValue) {
  const TMesuresCouleur m = MesurerCouleur(AColor);
  const float d = m.Max - m.Min;
  ArrondirTrois(m.Teinte, d == 0 ? 0.0f : d / m.Max, m.Max, ATeinte, ASaturation, AValue);
}

TColor TUtilitairesCouleur::HSVtoRGB(double ATeinte, double ASaturation, double AValue) {
  const float h = float(ATeinte) / 360.0f;
  const float s = float(ASaturation) / 100.0f;
  const float v = float(AValue) / 100.0f;
  if (s == 0) return CouleurComposantes(v, v, v);
  // The turn has six sectors: i is the sector, f the position in it, p the lowest component, q the
  // falling one and t the rising one. A hue of 360 gives i = 6 and f = 0, so q = v, and shares the
  // default with sector 5.
  const float x = h * 6.0f;
  const float i = std::floor(x);
  const float f = x - i;
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (int(i)) {
    case 0: return CouleurComposantes(v, t, p);
    case 1: return CouleurComposantes(q, v, p);
    case 2: return CouleurComposantes(p, v, t);
    case 3: return CouleurComposantes(p, q, v);
    case 4: return CouleurComposantes(t, p, v);
    default: return CouleurComposantes(v, p, q);
  }
}

TColor TUtilitairesCouleur::CouleurDominante(TBitmap& ABitmap) {
  QImage& image = ABitmap.Image();
  if (image.isNull()) return 0;
  // The converted picture replaces the one in ABitmap, so the caller's bitmap is left in the
  // 32-bit format.
  if (image.depth() != 32) image = image.convertToFormat(QImage::Format_ARGB32);
  std::unordered_map<uint32_t, int> comptes;
  TColor meilleure = 0;
  int meilleurCompte = 0;
  const auto* pixels = reinterpret_cast<const TypeCouleurRGB*>(image.constBits());
  // Rows allocated by QImage are aligned on 4 bytes, so 32-bit rows follow one another without
  // padding. Widening the first factor keeps the product from overflowing an int.
  const qsizetype nombre = qsizetype(image.width()) * image.height();
  for (qsizetype i = 0; i < nombre; ++i) {
    const TColor c = SetRGB(pixels[i]);
    const int compte = ++comptes[uint32_t(c)];
    if (compte > meilleurCompte) {
      meilleurCompte = compte;
      meilleure = c;
    }
  }
  return meilleure;
}

// ---------------------------------------------------------------------------

TQSCouleurActive::TQSCouleurActive(QWidget* AParent) : FParent(AParent), FCouleurInactive(0xB3B3B3) {}

void TQSCouleurActive::SetCouleur(bool AActive, TColor AColor) {
  (AActive ? FCouleurActive : FCouleurInactive) = AColor;
  // The widget is held by a plain pointer and must outlive this object.
  if (FParent) FParent->update();
}

// ---------------------------------------------------------------------------

TDroite2D::TDroite2D(const TPoint2D& AVecteur, const TPoint2D& APoint, bool AEstVecteur) {
  if (AEstVecteur) {
    FVecteur = AVecteur;
    FPoint = APoint;
  } else {
    FVecteur = APoint.Moins(AVecteur);
    FPoint = AVecteur;
  }
}

bool TDroite2D::GetEquationForme(double& AA, double& AB, double& AC) const {
  if (FVecteur.EstVecteurNul()) {
    AA = AB = AC = 0;
    return false;
  }
  // (A, B) is perpendicular to the direction, and C makes the stored point satisfy the equation.
  // The line through (0, 0) and (50, 100) gives A = 100, B = -50, C = 0, so x = 25 yields y = 50.
  AA = FVecteur.Y();
  AB = -FVecteur.X();
  AC = FVecteur.X() * FPoint.Y() - FVecteur.Y() * FPoint.X();
  return true;
}

bool TDroite2D::CalcYFromX(double AX, double& AY) const {
  double a, b, c;
  if (!GetEquationForme(a, b, c) || b == 0) return false;
  AY = -(a * AX + c) / b;
  return true;
}

void TDroite2D::SetVecteur(const TPoint2D* AVecteur) {
  if (AVecteur) FVecteur = *AVecteur;
}

void TDroite2D::SetPoint(const TPoint2D* APoint) {
  if (APoint) FPoint = *APoint;
}

// Keeps the points sorted with distinct x: the search in CalculeYFromX needs the order, and two
// equal x would make a vertical segment. Clearing the derived lines makes the next reading rebuild
// them.
void TDroitesParMorceaux::AjoutePoint(double AX, double AY) {
  auto position = FListePoints.begin();
  for (; position != FListePoints.end(); ++position) {
    if (position->X() == AX) return;
    if (position->X() > AX) break;
  }
  FListePoints.insert(position, TPoint2D(AX, AY));
  FListeEquations.clear();
}

bool TDroitesParMorceaux::CalculeYFromX(double AX, double& AY) {
  if (FListeEquations.empty()) {
    if (FListePoints.size() < 2) return false;
    for (size_t i = 0; i + 1 < FListePoints.size(); ++i)
      FListeEquations.emplace_back(FListePoints[i], FListePoints[i + 1], false);
  }
  // The last segment is the default for an x at or past the last point. The search stops at the
  // first right end strictly beyond AX, so an x before the first point takes segment 0, and one on
  // an inner point takes the segment starting there.
  size_t segment = FListeEquations.size() - 1;
  for (size_t i = 0; i + 1 < FListePoints.size(); ++i)
    if (FListePoints[i + 1].X() > AX) {
      segment = i;
      break;
    }
  return FListeEquations[segment].CalcYFromX(AX, AY);
}

// ---------------------------------------------------------------------------

TBitmapChangeColor::TBitmapChangeColor() : FAssociationCouleurs(NouveauDetenu<TAssociationCardinalCardinal>(0u)) {}

TBitmapChangeColor::~TBitmapChangeColor() = default;

void TBitmapChangeColor::AjouterCouleursEnCorrespondance(TColor AColorSrc, TColor AColorDest) {
  FAssociationCouleurs->SetValeur(uint32_t(AColorSrc), uint32_t(AColorDest));
}

TColor TBitmapChangeColor::Correspondance(TColor AColorSrc) const {
  return TColor(FAssociationCouleurs->GetValeur(uint32_t(AColorSrc)));
}

void TBitmapChangeColor::ConstruireCourbes() {
  uint32_t source;
  for (bool suite = FAssociationCouleurs->PremiereCle(source); suite; suite = FAssociationCouleurs->CleSuivante(source)) {
    double h, s, v, hCible, sCible, vCible;
    TUtilitairesCouleur::RGBtoHSV(TColor(source), h, s, v);
    TUtilitairesCouleur::RGBtoHSV(TColor(FAssociationCouleurs->GetValeur(source)), hCible, sCible, vCible);
    FCourbeValeur.AjoutePoint(v, vCible);
    FCourbeSaturation.AjoutePoint(s, sCible);
    // 0 also stands for "not chosen yet": a target of hue 0, such as a grey, leaves the choice to
    // the next pair.
    if (FTeinte == 0) FTeinte = hCible;
  }
  // The end points come after the pairs because AjoutePoint ignores an x already present, so a
  // pair at 0 or 100 keeps its own target. They also guarantee two points per curve, even without
  // any pair.
  for (TDroitesParMorceaux* courbe : {&FCourbeValeur, &FCourbeSaturation}) {
    courbe->AjoutePoint(0, 0);
    courbe->AjoutePoint(100, 100);
  }
}

// The order of the tests matters: the transparent colour, ignored greys, white and black are
// refused before a target is read, so a pair whose source is one of them has no effect.
bool TBitmapChangeColor::NouvelleCouleur(TypeCouleurRGB APixel, uint32_t& ANouvelle) {
  if (FTransparent && TUtilitairesCouleur::CouleursIdentique(APixel, FColorTransparent)) return false;
  if (FIgnoreGris && TUtilitairesCouleur::EstUnNiveauDeGris(APixel)) return false;
  const uint32_t c = uint32_t(TUtilitairesCouleur::SetRGB(APixel));
  const bool source = FAssociationCouleurs->Existe(c);
  if (FChangeSeulementCouleursDuJeuDeCouleur && !source) return false;
  if (c == 0xFFFFFFu || c == 0) return false;
  if (source) {
    ANouvelle = FAssociationCouleurs->GetValeur(c);
    return true;
  }
  double h, s, v, sCible, vCible;
  TUtilitairesCouleur::RGBtoHSV(TColor(c), h, s, v);
  if (!FCourbeValeur.CalculeYFromX(v, vCible) || !FCourbeSaturation.CalculeYFromX(s, sCible)) return false;
  ANouvelle = uint32_t(TUtilitairesCouleur::HSVtoRGB(FTeinte, sCible, vCible));
  ++FNombreConversions;
  // A result other than black becomes a pair, so the next pixel of this colour is answered by the
  // lookup above.
  FAssociationCouleurs->SetValeur(c, ANouvelle);
  return true;
}

bool TBitmapChangeColor::ChangeImage(TBitmap& ABitmap) {
  QImage& image = ABitmap.Image();
  if (image.width() == 0 || image.height() == 0) return false;
  try {
    if (image.depth() != 32) image = image.convertToFormat(QImage::Format_ARGB32);
    // Must precede the walk, which adds computed pairs of its own to the map. Pairs added after
    // this still replace their exact source, but no longer bend the curves or choose the hue.
    if (FCourbeValeur.NombrePoints() == 0) ConstruireCourbes();
    auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
    const qsizetype nombre = qsizetype(image.width()) * image.height();
    // The last colour seen and what it became: runs of one colour are common.
    uint32_t dernierPixel = 0, dernierResultat = 0;
    // Without this flag a black first pixel would match the initial 0 and be overwritten with 0,
    // losing its fourth byte.
    bool dernierConnu = false;
    for (qsizetype i = 0; i < nombre; ++i) {
      const uint32_t pixel = pixels[i] & 0x00FFFFFFu;
      if (dernierConnu && pixel == dernierPixel) {
        pixels[i] = dernierResultat;
        continue;
      }
      TypeCouleurRGB rgb;
      rgb.Bleu = uint8_t(pixel);
      rgb.Vert = uint8_t(pixel >> 8);
      rgb.Rouge = uint8_t(pixel >> 16);
      uint32_t nouvelle;
      uint32_t resultat = pixels[i];
      if (NouvelleCouleur(rgb, nouvelle)) {
        const TypeCouleurRGB n = TUtilitairesCouleur::GetRGB(TColor(nouvelle));
        // Red and blue change places: a TColor of 0x445566 has red in its low byte and is written
        // as 0xFF665544.
        resultat = OctetQuatreOpaque | (uint32_t(n.Rouge) << 16) | (uint32_t(n.Vert) << 8) | n.Bleu;
      }
      pixels[i] = resultat;
      dernierPixel = pixel;
      dernierResultat = resultat;
      dernierConnu = true;
    }
  } catch (const std::bad_alloc&) {
    // A picture too large to convert or a memory of colours that cannot
    // grow: the walk stops, the pixels already changed stay so.
    return false;
  }
  return true;
}

}  // namespace ks
