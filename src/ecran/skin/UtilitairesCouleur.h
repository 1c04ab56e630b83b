// The arithmetic of colours behind the skins: conversions between TColor
// values, RGB bytes, HSL and HSV, grey tests and the dominant colour of a
// picture; the active/inactive colour pair of the rounded outlines; a small
// plane geometry giving piecewise-linear curves; and the recolouring of a
// bitmap from pairs of colours (TBitmapChangeColor).
//
// Conversions work in single precision, and a result is brought to the
// nearest whole number, halves to even: hue in degrees 0..360, saturation,
// luminance and value in 0..100 (whole numbers held in doubles).
//
// Recolouring (TBitmapChangeColor::ChangeImage) walks the bitmap's 32-bit
// pixels (bytes B, G, R, X in memory) as one array, top row first. A pixel
// is left alone when it is the transparent colour (magenta), a grey (unless
// greys are asked for), white or black, or, with only the set's colours
// asked for, a colour that is no source of a pair. A source takes its
// target; any other colour takes the hue of the first pair (in increasing
// order of source) and a value and a saturation read on two curves through
// the pairs' (source, target) values and saturations, extrapolated past the
// ends. Each colour computed so is remembered as a new pair, so a distinct
// colour is converted once per changer. The fourth byte of a written pixel is
// 0xFF, what the opaque 32-bit formats of the pictures hold there.
//
// Threads: the interface thread. Ownership: a changer owns its curves and its
// pairs; it is made for one recolouring and freed.
#pragma once

#include <cstdint>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "impression/moteur/Couleurs.h"

class QWidget;

namespace ks {

class TBitmap;
class TAssociationCardinalCardinal;

// The four bytes of a 32-bit pixel, in their memory order.
struct TypeCouleurRGB {
  uint8_t Bleu = 0;
  uint8_t Vert = 0;
  uint8_t Rouge = 0;
  uint8_t Reserved = 0;
};
static_assert(sizeof(TypeCouleurRGB) == 4);

class TUtilitairesCouleur : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TUtilitairesCouleur, TClasseNonInstanciable)
 public:
  // The bytes of ACol ($00BBGGRR); its top byte (as in system colours) dropped.
  static TypeCouleurRGB GetRGB(int32_t ACol);
  // AR + AG × 256 + AB × 65536.
  static int32_t SetRGB(uint8_t AR, uint8_t AG, uint8_t AB);
  static int32_t SetRGB(TypeCouleurRGB ARGB);
  // Red = green = blue.
  static bool EstUnNiveauDeGris(TypeCouleurRGB ARGB);
  static bool EstUnNiveauDeGris(TColor AColor);
  // Equal red, green and blue (Reserved ignored).
  static bool CouleursIdentique(TypeCouleurRGB AC1, TypeCouleurRGB AC2);
  static void RGBtoHSL(TColor AColor, double& ATeinte, double& ASaturation, double& ALuminance);
  static TColor HSLtoRGB(double ATeinte, double ASaturation, double ALuminance);
  static void RGBtoHSV(TColor AColor, double& ATeinte, double& ASaturation, double& AValue);
  // A hue of 360 is not brought back to 0 (it gives magenta's mix, not red).
  static TColor HSVtoRGB(double ATeinte, double ASaturation, double AValue);
  // The most frequent colour of ABitmap's pixels, walked top row first; on
  // a tie, the colour that reached the count first. 0 for an empty bitmap.
  static TColor CouleurDominante(TBitmap& ABitmap);
};

// A colour for the active state of a control and one for the inactive state.
class TQSCouleurActive : public TObject {
  KS_CLASSE_DECLAREE(TQSCouleurActive, TObject)
 public:
  // AParent (not owned, may be nil) is repainted when a colour changes.
  explicit TQSCouleurActive(QWidget* AParent);

  TColor CouleurActive() const { return FCouleurActive; }
  void SetCouleurActive(TColor AValeur) { SetCouleur(true, AValeur); }
  TColor CouleurInactive() const { return FCouleurInactive; }
  void SetCouleurInactive(TColor AValeur) { SetCouleur(false, AValeur); }
  TColor GetCouleur(bool AActive) const { return AActive ? FCouleurActive : FCouleurInactive; }
  // Stores the colour chosen and repaints the parent.
  void SetCouleur(bool AActive, TColor AColor);

 private:
  QWidget* FParent;
  TColor FCouleurActive = clBlack;
  TColor FCouleurInactive;
};

// A point or a vector of the plane.
class TPoint2D : public TObject {
  KS_CLASSE_DECLAREE(TPoint2D, TObject)
 public:
  TPoint2D() = default;
  TPoint2D(double AX, double AY) : FCoord{AX, AY} {}

  void Assign(const TPoint2D& APoint) { *this = APoint; }
  // This point minus APoint.
  TPoint2D Moins(const TPoint2D& APoint) const { return {FCoord[0] - APoint.FCoord[0], FCoord[1] - APoint.FCoord[1]}; }
  void SetNull() { FCoord[0] = FCoord[1] = 0; }
  bool EstVecteurNul() const { return FCoord[0] == 0 && FCoord[1] == 0; }
  // Coordinate 0 is x, 1 is y.
  double Coord(int AIndex) const { return FCoord[AIndex]; }
  double X() const { return FCoord[0]; }
  double Y() const { return FCoord[1]; }

 private:
  double FCoord[2] = {0, 0};
};

// A line of the plane: a direction and one of its points.
class TDroite2D : public TObject {
  KS_CLASSE_DECLAREE(TDroite2D, TObject)
 public:
  TDroite2D() = default;
  // With AEstVecteur, the line of direction AVecteur through APoint; else the
  // line through the points AVecteur and APoint.
  TDroite2D(const TPoint2D& AVecteur, const TPoint2D& APoint, bool AEstVecteur);

  // A x + B y + C = 0; false with A = B = C = 0 for a null direction.
  bool GetEquationForme(double& AA, double& AB, double& AC) const;
  // False when the line has no equation or is vertical.
  bool CalcYFromX(double AX, double& AY) const;
  const TPoint2D& Vecteur() const { return FVecteur; }
  const TPoint2D& Point() const { return FPoint; }
  // A nil argument is ignored.
  void SetVecteur(const TPoint2D* AVecteur);
  void SetPoint(const TPoint2D* APoint);

 private:
  TPoint2D FVecteur;
  TPoint2D FPoint;
};

// A curve through points of increasing x, linear between them and
// extrapolated from its first and last segments.
class TDroitesParMorceaux : public TObject {
  KS_CLASSE_DECLAREE(TDroitesParMorceaux, TObject)
 public:
  // A point whose x is already there is ignored.
  void AjoutePoint(double AX, double AY);
  // False with fewer than 2 points.
  bool CalculeYFromX(double AX, double& AY);
  int NombrePoints() const { return int(FListePoints.size()); }

 private:
  std::vector<TPoint2D> FListePoints;      // by increasing x
  std::vector<TDroite2D> FListeEquations;  // between consecutive points; empty until asked
};

class TBitmapChangeColor : public TObject {
  KS_CLASSE_DECLAREE(TBitmapChangeColor, TObject)
 public:
  TBitmapChangeColor();
  ~TBitmapChangeColor() override;
  TBitmapChangeColor(const TBitmapChangeColor&) = delete;
  TBitmapChangeColor& operator=(const TBitmapChangeColor&) = delete;

  // AColorSrc will become AColorDest; a target of 0 (black) removes the pair.
  void AjouterCouleursEnCorrespondance(TColor AColorSrc, TColor AColorDest);
  // Recolours ABitmap's pixels (above). False, nothing done, for a bitmap of
  // width or height 0; never raises.
  bool ChangeImage(TBitmap& ABitmap);

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValeur) { FTransparent = AValeur; }
  TColor TransparentColor() const { return TUtilitairesCouleur::SetRGB(FColorTransparent); }
  void SetTransparentColor(TColor AColor) { FColorTransparent = TUtilitairesCouleur::GetRGB(AColor); }
  bool IgnoreGris() const { return FIgnoreGris; }
  void SetIgnoreGris(bool AValeur) { FIgnoreGris = AValeur; }
  bool ChangeSeulementCouleursDuJeuDeCouleur() const { return FChangeSeulementCouleursDuJeuDeCouleur; }
  void SetChangeSeulementCouleursDuJeuDeCouleur(bool AValeur) { FChangeSeulementCouleursDuJeuDeCouleur = AValeur; }
  double Teinte() const { return FTeinte; }
  // The target of AColorSrc, or 0 when it is no source.
  TColor Correspondance(TColor AColorSrc) const;
  // Diagnostics and tests: colours converted through the curves so far.
  int NombreConversions() const { return FNombreConversions; }

 private:
  void ConstruireCourbes();
  // The new colour of C, or false when the pixel stays as it is.
  bool NouvelleCouleur(TypeCouleurRGB APixel, uint32_t& ANouvelle);

  bool FTransparent = true;
  TypeCouleurRGB FColorTransparent{255, 0, 255, 0};
  bool FIgnoreGris = true;
  bool FChangeSeulementCouleursDuJeuDeCouleur = false;
  double FTeinte = 0;
  TDroitesParMorceaux FCourbeValeur;
  TDroitesParMorceaux FCourbeSaturation;
  Detenu<TAssociationCardinalCardinal> FAssociationCouleurs;
  int FNombreConversions = 0;
};

}  // namespace ks
