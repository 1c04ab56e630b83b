/*
 * Draws the contents of grid cells on a canvas: text, small symbols and pictures scaled to fit.
 * The text functions share one set of format flags, so a text is measured and drawn under the same
 * rules. Drawing functions return through a reference the rectangle they used, and the symbol
 * drawing puts pen and brush back as it found them. Where the canvas calls are not enough, the
 * code draws through the canvas's QPainter, which may be absent.
 */
#include "ecran/listes/grille/PrimitivesDessin.h"

#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>
#include <cmath>

#include "impression/moteur/Graphiques.h"

namespace ks {

// Alignments 1 and 3 both give right-aligned flags; they differ in DessinerTexte, where 3 also
// moves the box. An unknown value means left.
uint32_t FormatTexte(int AAlignement, bool AUneLigne) {
  uint32_t format = DT_WORD_ELLIPSIS;
  switch (AAlignement) {
    case 1:
    case 3:
      format |= DT_RIGHT;
      break;
    case 2:
      format |= DT_CENTER;
      break;
    default:
      format |= DT_LEFT;
      break;
  }
  format |= AUneLigne ? DT_SINGLELINE : (DT_EXPANDTABS | DT_WORDBREAK);
  return format;
}

// Keeps only the colour and style of pen and brush; a caller that changes the font or the pen
// width must restore them itself.
void SauverStyleCanvas(const TCanvas& ACanvas, TStyleCanvas& AStyle) {
  AStyle.CouleurStylo = ACanvas.Pen().Color;
  AStyle.CouleurPinceau = ACanvas.Brush().Color;
  AStyle.StylePinceau = ACanvas.Brush().Style;
  AStyle.StyleStylo = ACanvas.Pen().Style;
}

void RestaurerStyleCanvas(TCanvas& ACanvas, const TStyleCanvas& AStyle) {
  ACanvas.Pen().Color = AStyle.CouleurStylo;
  ACanvas.Brush().Color = AStyle.CouleurPinceau;
  ACanvas.Brush().Style = AStyle.StylePinceau;
  ACanvas.Pen().Style = AStyle.StyleStylo;
}

void MesurerTexte(TCanvas& ACanvas, int AX, int AY, QRect& ARect, bool AUneLigne, TFontStyles AStyle,
                  int AAlignement, const QString& ATexte, int ALargeur) {
  // The style stays on the canvas after the call, and DessinerTexte relies on that to draw in the
  // font it measured.
  ACanvas.Font().SetStyle(AStyle);
  int largeur = ALargeur;
  if (largeur == 0) {
    // A width of 0 asks for the natural width; italic text is measured with one more space, which
    // leaves room for the slant.
    largeur = ACanvas.TextWidth(AStyle.Contient(TFontStyle::fsItalic) ? ATexte + QLatin1Char(' ') : ATexte);
  }
  const int hauteur = ACanvas.TextHeight(QStringLiteral("M"));
  ARect = QRect(AX, AY, largeur, hauteur);
  // With DT_CALCRECT nothing is drawn: the rectangle is adjusted to the size the text needs.
  ACanvas.DrawText(ATexte, ARect, DT_CALCRECT | FormatTexte(AAlignement, AUneLigne));
}

void DessinerTexte(TCanvas& ACanvas, int AX, int AY, QRect& ARect, bool AUneLigne, TFontStyles AStyle,
                   int AAlignement, const QString& ATexte, int AHauteurMax, int ALargeurMax) {
  QString texte = ATexte;
  if (AUneLigne) {
    // A single line stops at the first line break, so "ab\ncd" is measured and drawn as "ab".
    const qsizetype fin = texte.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    if (fin >= 0) texte.truncate(fin);
  }
  QRect mesure;
  MesurerTexte(ACanvas, AX, AY, mesure, AUneLigne, AStyle, AAlignement, texte, ALargeurMax);
  int hauteur = mesure.height();
  // Both limits only shrink the measured box, and 0 means no limit.
  if (AHauteurMax != 0 && AHauteurMax < hauteur) hauteur = AHauteurMax;
  int largeur = mesure.width();
  if (ALargeurMax != 0 && ALargeurMax < largeur) largeur = ALargeurMax;
  // With alignment 3, AX is the right edge: at AX 100, a 30 wide text starts at 70. The other
  // alignments start at AX.
  ARect = QRect(AAlignement == 3 ? AX - largeur : AX, AY, largeur, hauteur);
  // DrawText works on a copy, so ARect keeps the box computed here for the caller.
  QRect boite = ARect;
  ACanvas.DrawText(texte, boite, FormatTexte(AAlignement, AUneLigne));
}

void DessinerTexteSansHauteur(TCanvas& ACanvas, int AX, int AY, QRect& ARect, bool AUneLigne, TFontStyles AStyle,
                              int AAlignement, const QString& ATexte, int ALargeurMax) {
  DessinerTexte(ACanvas, AX, AY, ARect, AUneLigne, AStyle, AAlignement, ATexte, 0, ALargeurMax);
}

void DessinerSymbole(TCanvas& ACanvas, int AX, int AY, QRect& ARect, TColor ACouleurFond, TColor ACouleurTrait,
                     int ASymbole, int ATaille) {
  TStyleCanvas style;
  SauverStyleCanvas(ACanvas, style);
  ACanvas.Pen().Color = ACouleurTrait;
  ACanvas.Pen().Style = TPenStyle::psSolid;
  ACanvas.Brush().Color = ACouleurFond;
  ACanvas.Brush().Style = TBrushStyle::bsSolid;
  // An unknown symbol draws nothing and leaves the caller with this null rectangle.
  ARect = QRect();
  switch (ASymbole) {
    case cSymboleCarre:
      ARect = QRect(AX, AY, ATaille, ATaille);
      ACanvas.Rectangle(ARect);
      break;
    case cSymboleRond:
      ARect = QRect(AX, AY, ATaille, ATaille);
      ACanvas.Ellipse(ARect);
      break;
    case cSymboleBarre:
      ARect = QRect(AX, AY, ATaille, 2);
      ACanvas.Rectangle(ARect);
      break;
    case cSymboleTrait:
      ARect = QRect(AX, AY, ATaille, 1);
      ACanvas.Brush().Color = ACouleurTrait;
      ACanvas.FillRect(ARect);
      break;
    case cSymboleFleche: {
      // An odd size gives the arrow a middle row. Size 12 becomes 13: the tip is at AY + 7, the
      // head spans AY to AY + 14 and the shaft AY + 4 to AY + 10, evenly around it.
      const int s = ATaille % 2 == 0 ? ATaille + 1 : ATaille;
      ARect = QRect(AX, AY, s, s);
      const QPolygon points({QPoint(AX, AY + s / 3), QPoint(AX + s / 2, AY + s / 3), QPoint(AX + s / 2, AY),
                             QPoint(AX + s, AY + s / 2 + 1), QPoint(AX + s / 2, AY + s + 1),
                             QPoint(AX + s / 2, AY + s - s / 3 + 1), QPoint(AX, AY + s - s / 3 + 1)});
      if (QPainter* peintre = ACanvas.Peintre(); peintre && s > 0) {
        peintre->save();
        peintre->setRenderHint(QPainter::Antialiasing, false);
        peintre->setBrush(CouleurQt(ACouleurFond));
        // A width of 0 makes a cosmetic pen, one pixel wide whatever the painter's scale.
        peintre->setPen(QPen(CouleurQt(ACouleurTrait), 0));
        peintre->drawPolygon(points);
        peintre->restore();
      }
      break;
    }
    default:
      break;
  }
  RestaurerStyleCanvas(ACanvas, style);
}

namespace {

// A * ANumerateur / ADenominateur, halves to even.
int Proportion(int A, int ANumerateur, int ADenominateur) {
  // The product is taken in double, so large sizes do not overflow int.
  return static_cast<int>(std::nearbyint(static_cast<double>(A) * ANumerateur / ADenominateur));
}

int Placer(int ADebut, int AEspace, int ATaille, int AAlignement) {
  switch (AAlignement) {
    case 1:
      return ADebut + AEspace - ATaille;
    case 2:
      return ADebut + (AEspace - ATaille) / 2;
    default:
      return ADebut;
  }
}

}  // namespace

QRect RectangleImageAjustee(const QRect& ARect, int ALargeurImage, int AHauteurImage, int AAlignHorizontal,
                            int AAlignVertical) {
  // An empty image or an empty cell gives a null rectangle, which also keeps zero out of the
  // divisions below.
  if (ALargeurImage <= 0 || AHauteurImage <= 0 || ARect.width() <= 0 || ARect.height() <= 0) return {};
  int largeur = ALargeurImage;
  int hauteur = AHauteurImage;
  // Only shrinks, never enlarges, and the second step starts from the result of the first. A 400
  // by 300 image in 200 by 100 becomes 200 by 150, then 133 by 100.
  if (largeur > ARect.width()) {
    hauteur = Proportion(hauteur, ARect.width(), largeur);
    largeur = ARect.width();
  }
  if (hauteur > ARect.height()) {
    largeur = Proportion(largeur, ARect.height(), hauteur);
    hauteur = ARect.height();
  }
  return QRect(Placer(ARect.left(), ARect.width(), largeur, AAlignHorizontal),
               Placer(ARect.top(), ARect.height(), hauteur, AAlignVertical), largeur, hauteur);
}

void DessinerImageAjustee(TCanvas& ACanvas, const QRect& ARect, const TGraphic* AImage, int AAlignHorizontal,
                          int AAlignVertical, QRect& ARectImage) {
  ARectImage = QRect();
  if (!AImage || AImage->Empty()) return;
  ARectImage = RectangleImageAjustee(ARect, AImage->Width(), AImage->Height(), AAlignHorizontal, AAlignVertical);
  // A very flat or narrow image can shrink to a zero side, and is then not drawn.
  if (ARectImage.isEmpty()) return;
  // At full size the image is drawn as is; smooth scaling is used only for one that was reduced.
  if (ARectImage.width() >= AImage->Width() && ARectImage.height() >= AImage->Height()) {
    ACanvas.Draw(ARectImage.left(), ARectImage.top(), *AImage);
  } else if (QPainter* peintre = ACanvas.Peintre()) {
    peintre->save();
    peintre->setRenderHint(QPainter::SmoothPixmapTransform, true);
    peintre->drawImage(ARectImage, AImage->Image());
    peintre->restore();
  }
}

bool ChargerIconeBouclierUAC(TIcon& /*AIcone*/) { return false; }

// ABitmap is assigned only when an icon was loaded; on false it keeps its former content, so the
// caller must test the result.
bool BitmapBouclierUAC(TBitmap& ABitmap) {
  TIcon icone;
  if (!ChargerIconeBouclierUAC(icone)) return false;
  ABitmap.Assign(icone);
  return true;
}

}  // namespace ks
