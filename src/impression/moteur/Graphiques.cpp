/*
 * Loads, copies and draws pictures held as 32-bit pixels. Decoded bytes and copies both pass
 * through the virtual SetImage, where AvecAlpha decides whether alpha is kept or forced opaque. A
 * bitmap's transparent colour is applied to a temporary copy at drawing time, while a PNG's is
 * written into its stored pixels for good. The row loops rely on ARGB32, one QRgb per pixel.
 */
#include "impression/moteur/Graphiques.h"

#include <QByteArray>
#include <QPainter>

namespace ks {

KS_CLASSE_DEFINIE(TBitmap)
KS_CLASSE_DEFINIE(TIcon)
KS_CLASSE_DEFINIE(TPngImage)
KS_CLASSE_DEFINIE(TQSPngImage)
KS_CLASSE_DEFINIE(TJPEGImage)

namespace {
// AImage in the form of a class with or without alpha channel.
QImage FormeGraphique(const QImage& AImage, bool AAvecAlpha) {
  if (AImage.isNull()) return {};
  QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
  if (!AAvecAlpha) {
    // Opaque: the colour of each pixel as it is, its alpha dropped.
    for (int y = 0; y < image.height(); ++y) {
      auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) ligne[x] |= 0xFF000000u;
    }
  }
  return image;
}

// AImage with the pixels of ACouleur made fully transparent.
QImage SansCouleurGraphique(const QImage& AImage, TColor ACouleur) {
  QImage image = AImage.convertToFormat(QImage::Format_ARGB32);
  // The comparison ignores alpha, so translucent pixels of that colour match too. The value
  // written has a zero top byte: opaque red 0xFFFF0000 becomes 0x00FF0000.
  const QRgb cible = CouleurQt(ACouleur).rgb() & 0x00FFFFFFu;
  for (int y = 0; y < image.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((ligne[x] & 0x00FFFFFFu) == cible) ligne[x] = cible;
  }
  return image;
}
}  // namespace

std::unique_ptr<TGraphic> TGraphicClass::Creer() const {
  return FCreer ? std::unique_ptr<TGraphic>(FCreer()) : nullptr;
}

void TGraphic::SetImage(const QImage& AImage) { FImage = FormeGraphique(AImage, AvecAlpha()); }

void TGraphic::SetSize(int AWidth, int AHeight) {
  // A zero or negative side gives a null picture, for which Empty is true.
  if (AWidth <= 0 || AHeight <= 0) {
    FImage = QImage();
    return;
  }
  FImage = QImage(AWidth, AHeight, QImage::Format_ARGB32);
  FImage.fill(AvecAlpha() ? QColor(Qt::transparent) : QColor(Qt::white));
}

void TGraphic::Assign(const TGraphic& ASource) {
  // SetImage is virtual, so the copy takes the form of the receiving class: a PNG assigned to a
  // bitmap keeps its colours and loses its alpha.
  if (&ASource != this) SetImage(ASource.FImage);
}

bool TGraphic::ChargerDepuisDonnees(const QByteArray& AData) {
  QImage image;
  // Decoding into a local picture is what keeps the present one intact on failure.
  if (!image.loadFromData(AData, FormatRessource().Format)) return false;
  SetImage(image);
  return true;
}

void TGraphic::Dessiner(QPainter& APeintre, int X, int Y) const {
  if (!FImage.isNull()) APeintre.drawImage(X, Y, FImage);
}

void TBitmap::Assign(const TGraphic& ASource) {
  TGraphic::Assign(ASource);
  // A source of another class leaves the transparency settings as they were.
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&ASource)) {
    FTransparent = bitmap->FTransparent;
    FTransparentColor = bitmap->FTransparentColor;
  }
}

TColor TBitmap::TransparentColor() const {
  // An empty picture has no corner pixel to read, so the clDefault marker itself is returned.
  if (FTransparentColor != clDefault || FImage.isNull()) return FTransparentColor;
  return CouleurDepuisQt(FImage.pixelColor(0, FImage.height() - 1));
}

void TBitmap::Dessiner(QPainter& APeintre, int X, int Y) const {
  if (FImage.isNull()) return;
  APeintre.drawImage(X, Y, FTransparent ? SansCouleurGraphique(FImage, TransparentColor()) : FImage);
}

void TPngImage::SetImage(const QImage& AImage) {
  // The type is read before the base class converts to ARGB32, after which palette and grey
  // formats can no longer be told apart.
  switch (AImage.format()) {
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
      FTypeCouleur = 0;
      break;
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
      FTypeCouleur = 3;
      break;
    default:
      FTypeCouleur = !AImage.hasAlphaChannel() ? 2 : (AImage.allGray() ? 4 : 6);
  }
  TGraphic::SetImage(AImage);
}

void TPngImage::Assign(const TGraphic& ASource) {
  TGraphic::Assign(ASource);
  // SetImage has just worked out a type from the source's ARGB32 pixels; the source's recorded
  // type replaces it.
  if (const auto* png = dynamic_cast<const TPngImage*>(&ASource)) FTypeCouleur = png->FTypeCouleur;
}

void TPngImage::SetTransparentColor(TColor ACouleur) {
  if (!FImage.isNull()) FImage = SansCouleurGraphique(FImage, ACouleur);
}

void TQSPngImage::InitTransparentBitmap(TBitmap& ABitmap, TColor ATransparentColor) const {
  ABitmap.SetSize(Width(), Height());
  {
    // The inner block ends the painter before the bitmap is used again. Filling first lets the
    // fully transparent pixels of the picture show the key colour.
    TCanvasImage canevas(ABitmap);
    const TBrush brosse = canevas.Brush();
    canevas.Brush() = {ATransparentColor, TBrushStyle::bsSolid};
    canevas.FillRect(QRect(0, 0, Width(), Height()));
    canevas.Draw(0, 0, *this);
    canevas.Brush() = brosse;
  }
  ABitmap.SetTransparentColor(ATransparentColor);
  ABitmap.SetTransparent(true);
}

}  // namespace ks
