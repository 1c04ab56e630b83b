/*
 * Paints and measures through a TCanvas or its QPainter, holding no state between calls. Work that
 * needs a painter is skipped when Peintre() returns null, while argument checks come first, so bad
 * colours or coordinates throw either way. DoTrans and DessinerFondParentControle share one
 * helper, and both overloads of the gradient and of the hatching end in a single drawing loop.
 * DessinerGlypheEtTexte measures the caption, asks CalculerDispositionGlypheTexte for the two
 * corners, then draws the text and the glyph over it. Right and bottom edges are computed as x +
 * width and y + height, because QRect::right() and bottom() are one less.
 */
#include "ecran/skin/DessinerObjet.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/objects/Exception.h"
#include "ecran/skin/StyleSkin.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CLASSE_DEFINIE(TQSRetaillageObjet)
KS_CLASSE_DEFINIE(TQSDessinerObjet)
KS_CLASSE_DEFINIE(TQSEcrireTexte)

KS_CHAINE_RESSOURCE(DessinerObjet, DegradeTropPeuDeCouleurs, "Un dégradé demande au moins deux couleurs (%1 données).")
KS_CHAINE_RESSOURCE(DessinerObjet, DegradeCouleurSysteme,
                    "Un dégradé ne prend que des couleurs RVB : la couleur %1 est une couleur système.")

namespace {

// What AControl's parent shows under it, on a canvas whose origin is the
// control's corner (DoTrans, DessinerFondParentControle).
void PeindreFondParent(TCanvas& ACanvas, QWidget* AControl, bool APaint) {
  QWidget* parent = AControl ? AControl->parentWidget() : nullptr;
  QPainter* peintre = ACanvas.Peintre();
  if (!parent || !peintre) return;
  // The save pairs with the restore at the end, so neither the shift nor the clip reaches the
  // caller's later drawing.
  peintre->save();
  // Moves the origin to the parent's corner: with the control at (8, 8), the parent's point (11,
  // 11) lands on canvas pixel (3, 3). This must precede the clip and the fill, which are both
  // given in the parent's coordinates.
  peintre->translate(-AControl->x(), -AControl->y());
  peintre->setClipRect(parent->rect(), Qt::IntersectClip);
  // The parent's background, as erasing it fills it.
  peintre->fillRect(parent->rect(), parent->palette().brush(parent->backgroundRole()));
  // Its own paint, without its children (this control among them).
  if (APaint) parent->render(peintre, QPoint(), QRegion(parent->rect()), QWidget::RenderFlags());
  peintre->restore();
}

// The colour at AK of ALongueur pixels from ADebut to AFin, the channels in
// 16 bits as the gradient's vertices hold them.
QColor CouleurDegrade(TColor ADebut, TColor AFin, int AK, int ALongueur) {
  // ADecalage picks the channel: 0 red, 8 green, 16 blue. The 8-bit value is scaled by 256,
  // interpolated, then cut rather than rounded: from 255 to 0 at 25 of 50, 65280 - 32640 = 32640,
  // and 32640 >> 8 = 127. ALongueur must not be 0.
  auto canal = [&](int ADecalage) {
    const long long debut = static_cast<long long>((ADebut >> ADecalage) & 0xFF) << 8;
    const long long fin = static_cast<long long>((AFin >> ADecalage) & 0xFF) << 8;
    return int((debut + (fin - debut) * AK / ALongueur) >> 8);
  };
  return QColor(canal(0), canal(8), canal(16));
}

// The colours of a gradient: at least two, plain RGB values.
void VerifierCouleursDegrade(std::span<const TColor> AColors) {
  // The count is checked before the colours, so an empty or single-colour list reports the count
  // even if it holds a system colour. The high bit is what marks a system colour.
  if (AColors.size() < 2) throw ERangeError(DessinerObjet_RS_DegradeTropPeuDeCouleurs().arg(AColors.size()));
  for (TColor couleur : AColors)
    if (couleur & 0x80000000u)
      throw ERangeError(DessinerObjet_RS_DegradeCouleurSysteme().arg(
          QStringLiteral("$%1").arg(uint32_t(couleur), 8, 16, QLatin1Char('0')).toUpper()));
}

}  // namespace

// ---------------------------------------------------------------------------

int TQSRetaillageObjet::LargeurTexteSelonPolice(const TFont& AFont, const QString& ATexte) {
  // A temporary canvas carries the font, so measuring leaves the caller's canvases and their fonts
  // alone.
  TCanvas canevas;
  canevas.Font() = AFont;
  return canevas.TextWidth(ATexte);
}

int TQSRetaillageObjet::HauteurTexteSelonPolice(const TFont& AFont, const QString& ATexte) {
  TCanvas canevas;
  canevas.Font() = AFont;
  return canevas.TextHeight(ATexte);
}

// ---------------------------------------------------------------------------

void TQSDessinerObjet::DoTrans(TCanvas& ACanvas, QWidget* AControl, bool APaint) {
  PeindreFondParent(ACanvas, AControl, APaint);
}

void TQSDessinerObjet::DrawGradient(TCanvas& ACanvas, const QRect& ARect, bool AHorizontal,
                                    std::span<const TColor> AColors) {
  // Checked here as well as in the QPainter overload, because a canvas without painter never
  // reaches that one and must still refuse bad colours.
  VerifierCouleursDegrade(AColors);
  if (QPainter* peintre = ACanvas.Peintre()) DrawGradient(*peintre, ARect, AHorizontal, AColors);
}

void TQSDessinerObjet::DrawGradient(QPainter& AHdc, const QRect& ARect, bool AHorizontal,
                                    std::span<const TColor> AColors) {
  VerifierCouleursDegrade(AColors);
  const int n = int(AColors.size());
  const int W = ARect.width(), H = ARect.height();
  const int etendue = AHorizontal ? W : H;
  // Neighbouring bands share a vertex, so they neither overlap nor leave a hole: 4 colours over 5
  // pixels give 0, 2, 3, 5. The divisor n - 1 is at least 1 thanks to the check above.
  auto sommet = [&](int i) { return int(std::nearbyint(double(i) * etendue / (n - 1))); };
  for (int i = 0; i + 1 < n; ++i) {
    const int debut = sommet(i), fin = sommet(i + 1);
    // With more colours than pixels two vertices can coincide; the band is then empty and the
    // division by fin - debut is never reached. The end colour of a band belongs to the next one,
    // so the last colour is approached but not painted.
    for (int k = debut; k < fin; ++k) {
      const QColor couleur = CouleurDegrade(AColors[size_t(i)], AColors[size_t(i) + 1], k - debut, fin - debut);
      AHdc.fillRect(AHorizontal ? QRect(k, 0, 1, H) : QRect(0, k, W, 1), couleur);
    }
  }
}

void TQSDessinerObjet::DessinerHachures(TBitmap& ABitmap, const QRect& ARect, uint32_t AEspacement, uint32_t AEpaisseur,
                                        TColor ACouleur) {
  TCanvasImage canevas(ABitmap);
  DessinerHachures(canevas, ARect, AEspacement, AEpaisseur, ACouleur);
}

void TQSDessinerObjet::DessinerHachures(TCanvas& ACanvas, const QRect& ARect, uint32_t AEspacement, uint32_t AEpaisseur,
                                        TColor ACouleur) {
  const int gauche = ARect.x(), haut = ARect.y();
  const int droite = ARect.x() + ARect.width(), bas = ARect.y() + ARect.height();
  // Tested before the brush is touched, so a refused rectangle leaves the canvas unchanged.
  // Checking the far edges also catches a negative width or height that takes them below 0.
  if (gauche < 0 || haut < 0 || droite < 0 || bas < 0) throw ERangeError::VerificationEtendue();
  // Without spacing no pixel is ever filled (and gaps alone would not end
  // a row when the thickness is 0 too).
  if (AEspacement == 0) return;
  const TBrush pinceau = ACanvas.Brush();
  ACanvas.Brush() = {ACouleur, TBrushStyle::bsSolid};
  // Widened before adding 1: in 32 bits the largest spacing would wrap to 0 and the modulo below
  // would divide by zero.
  const long long periode = (long long)AEspacement + 1;
  for (int y = haut; y < bas; ++y) {
    const long long r = y - haut;
    long long x = gauche;
    // The end of the run of the previous row's stripe, then the stripes.
    const long long premiers = std::min<long long>(gauche + (r + 1) % periode, droite);
    // With spacing 3, thickness 1 and 7 pixels from 0, row 0 starts with 1 filled pixel and gives
    // X.XXX.X; row 3 has (3 + 1) mod 4 = 0 leading pixels and gives .XXX.XX.
    for (; x < premiers; ++x) ACanvas.FillRect(QRect(int(x), y, 1, 1));
    // Each turn advances by at least one pixel since the spacing is not 0. Gap pixels are skipped,
    // not erased, so they keep what was there. The gap may jump past the right edge, hence the
    // second test in the inner loop.
    while (x < droite) {
      x += AEpaisseur;
      for (uint32_t j = 0; j < AEspacement && x < droite; ++j, ++x) ACanvas.FillRect(QRect(int(x), y, 1, 1));
    }
  }
  ACanvas.Brush() = pinceau;
}

// ---------------------------------------------------------------------------

void TQSEcrireTexte::AfficherChaineDansCanvas(TCanvas& ACanvas, const QRect& ARect, const QString& AText,
                                              uint32_t AFormat) {
  const int ancienMode = ACanvas.SetBkMode(TRANSPARENT);
  QRect rectangle = ARect;
  uint32_t format = AFormat;
  // In a rectangle 100 wide, a text of 97 stays centred (101 > 101 is false) while one of 98 loses
  // DT_CENTER and gets the 94 pixels left inside.
  if ((format & DT_CENTER) && ACanvas.TextWidth(AText) + 4 > rectangle.width() + 1) {
    rectangle.adjust(3, 0, -3, 0);
    format &= ~DT_CENTER;
  }
  format |= DT_NOPREFIX;
  if (!(format & DT_WORDBREAK)) format |= DT_SINGLELINE;
  ACanvas.DrawText(AText, rectangle, format);
  ACanvas.SetBkMode(ancienMode);
}

// ---------------------------------------------------------------------------

void DessinerFondParentControle(TCanvas& ACanvas, QWidget* AControl, bool APaint) {
  PeindreFondParent(ACanvas, AControl, APaint);
}

void CalculerDispositionGlypheTexte(int ADisposition, const QRect& ARect, QSize AGlyphe, QSize ATexte, int AMarge,
                                    int AEspacement, QPoint& APositionGlyphe, QPoint& APositionTexte) {
  const int GW = AGlyphe.width(), GH = AGlyphe.height(), TW = ATexte.width(), TH = ATexte.height();
  const int M = AMarge, S = AEspacement;
  const int gauche = ARect.x(), haut = ARect.y();
  const int droite = ARect.x() + ARect.width(), bas = ARect.y() + ARect.height();
  const int CX = gauche + ARect.width() / 2, CY = haut + ARect.height() / 2;
  // Leaves before any write, so the caller's initial positions survive an unknown layout. It also
  // means that the default cases below can only be blGlyphBottom.
  if (ADisposition < blGlyphLeft || ADisposition > blGlyphBottom) return;
  if (M == -1) {
    // Half the size of the glyph, gap and text taken together. The outer edges are placed from the
    // centre, so the halving's remainder comes out of the gap: 15 + 4 + 40 = 59 gives 29, and a
    // gap of 3 instead of 4.
    const int w2 = (TW + GW + S) / 2, h2 = (TH + GH + S) / 2;
    switch (ADisposition) {
      case blGlyphLeft:
        APositionGlyphe = {CX - w2, CY - GH / 2};
        APositionTexte = {CX + w2 - TW, CY - TH / 2};
        break;
      case blGlyphRight:
        APositionTexte = {CX - w2, CY - TH / 2};
        APositionGlyphe = {CX + w2 - GW, CY - GH / 2};
        break;
      case blGlyphTop:
        APositionGlyphe = {CX - GW / 2, CY - h2};
        APositionTexte = {CX - TW / 2, CY + h2 - TH};
        break;
      default:
        APositionTexte = {CX - TW / 2, CY - h2};
        APositionGlyphe = {CX - GW / 2, CY + h2 - GH};
        break;
    }
    return;
  }
  // Any margin but -1 comes here, other negative values included. The glyph is anchored to its
  // edge and the text follows from it, with no check that the text still fits in the rectangle.
  switch (ADisposition) {
    case blGlyphLeft:
      APositionGlyphe = {gauche + M, CY - GH / 2};
      APositionTexte = {APositionGlyphe.x() + GW + S, CY - TH / 2};
      break;
    case blGlyphRight:
      APositionGlyphe = {droite - GW - M, CY - GH / 2};
      APositionTexte = {APositionGlyphe.x() - S - TW, CY - TH / 2};
      break;
    case blGlyphTop:
      APositionGlyphe = {CX - GW / 2, haut + M};
      APositionTexte = {CX - TW / 2, APositionGlyphe.y() + GH + S};
      break;
    default:
      APositionGlyphe = {CX - GW / 2, bas - GH - M};
      APositionTexte = {CX - TW / 2, APositionGlyphe.y() - S - TH};
      break;
  }
}

void DessinerGlypheEtTexte(TCanvas& ACanvas, const QRect& ARect, int AMarge, int AEspacement, int ADisposition,
                           const QString& ACaption, const TBitmap* AGlyphes, int ANombreGlyphes, int ANumeroGlyphe,
                           bool AEnfonce) {
  // A strip said to hold no glyph is taken as one glyph.
  const int nombre = std::max(1, ANombreGlyphes);
  const bool avecGlyphe = AGlyphes && !AGlyphes->Empty();
  // Without a glyph the size is 0 x 0, but AEspacement still counts in the layout: centred with a
  // gap of 4, a text of 40 starts at the centre - 18, not - 20.
  const QSize glyphe = avecGlyphe ? QSize(AGlyphes->Width() / nombre, AGlyphes->Height()) : QSize(0, 0);
  // A copy, because DT_CALCRECT resizes the rectangle it is given and ARect is needed intact for
  // the layout.
  QRect mesure = ARect;
  ACanvas.DrawText(ACaption, mesure, DT_CALCRECT);
  ACanvas.Brush().Style = TBrushStyle::bsClear;
  // These starting values are what an unknown layout falls back on: glyph and text both at the
  // rectangle's corner.
  QPoint positionGlyphe = ARect.topLeft(), positionTexte = ARect.topLeft();
  CalculerDispositionGlypheTexte(ADisposition, ARect, glyphe, mesure.size(), AMarge, AEspacement, positionGlyphe,
                                 positionTexte);
  if (AEnfonce) {
    positionGlyphe += QPoint(1, 1);
    positionTexte += QPoint(1, 1);
  }
  // Measured afresh from the final corner, after any pressed shift. The 2 pixels added to the
  // width are shared between both sides by DT_CENTER.
  QRect zoneTexte(positionTexte, QSize(0, 0));
  ACanvas.DrawText(ACaption, zoneTexte, DT_CALCRECT);
  zoneTexte.setWidth(zoneTexte.width() + 2);
  ACanvas.DrawText(ACaption, zoneTexte, DT_CENTER | DT_VCENTER);
  if (avecGlyphe && ACanvas.Peintre()) {
    // The whole strip is passed with the clamped count, so the glyph is cut with the same divisor
    // as the layout used.
    const QRect bande(QPoint(0, 0), AGlyphes->Image().size());
    TStyleSkin::DessinerGlyphe(*ACanvas.Peintre(), positionGlyphe, TStyleSkin::ImageAffichable(*AGlyphes, bande), bande,
                               nombre, ANumeroGlyphe);
  }
}

void DessinerRectanglePointille(TCanvas& ACanvas, const QRect& ARect, TColor ACouleur, bool APremierPoint) {
  // Returns before the pen is set, so an empty rectangle leaves the canvas's pen as it was.
  if (ARect.width() <= 0 || ARect.height() <= 0) return;
  ACanvas.Pen() = {ACouleur, 1};
  QPainter* peintre = ACanvas.Peintre();
  if (!peintre) return;
  const int gauche = ARect.x(), haut = ARect.y();
  const int droite = ARect.x() + ARect.width(), bas = ARect.y() + ARect.height();
  peintre->save();
  peintre->setRenderHint(QPainter::Antialiasing, false);
  peintre->setPen(QPen(CouleurQt(ACouleur), 1));
  bool dessiner = APremierPoint;
  // One toggle, captured by reference, serves all four sides, which keeps the alternation going
  // around the corners.
  auto point = [&](int x, int y) {
    if (dessiner) peintre->fillRect(QRect(x, y, 1, 1), CouleurQt(ACouleur));
    dessiner = !dessiner;
  };
  // Each side stops short of its end corner, which the next side starts with, so no corner is
  // visited twice. The total, 2 x (width + height), is even, so the pattern closes without two
  // equal neighbours: 4 x 3 gives 14 points, 7 drawn.
  for (int x = gauche; x < droite; ++x) point(x, haut);
  for (int y = haut; y < bas; ++y) point(droite, y);
  for (int x = droite; x > gauche; --x) point(x, bas);
  for (int y = bas; y > haut; --y) point(gauche, y);
  peintre->restore();
}

// Neither parameter is read, so a null control is accepted.
QRegion CalculerRegionControleSkinne([[maybe_unused]] QWidget* AControl, [[maybe_unused]] int AForme) { return {}; }

}  // namespace ks
