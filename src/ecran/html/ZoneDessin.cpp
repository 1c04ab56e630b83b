/*
 * Keeps a widget's drawing in an image and paints by copying it. DrawContent renders: it erases at
 * the buffer's old size, fits the buffer to the widget, then the derived zone fills it and calls
 * its owner. Two flags steer paintEvent: FValide is cleared when the drawing is out of date, and
 * FRestaurer makes one paint copy the buffer whatever FValide says. Without double buffering,
 * painting bypasses both and renders on the screen.
 */
#include "ecran/html/ZoneDessin.h"

#include <QPainter>
#include <QResizeEvent>
#include <utility>

namespace ks {

TQSCustomDrawingZone::TQSCustomDrawingZone(QWidget* AParent) : QWidget(AParent), FCouleur(this, clBtnFace) {
  // Qt clears nothing before a paint, so paintEvent must cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(65, 17);
}

TQSCustomDrawingZone::~TQSCustomDrawingZone() = default;

void TQSCustomDrawingZone::SetDoubleBuffered(bool AValeur) {
  FDoubleBuffered = AValeur;
  Repaint();
}

void TQSCustomDrawingZone::SetFont(const TFont& AFont) {
  FFont = AFont;
  FValide = false;
  update();
}

void TQSCustomDrawingZone::SetColor(TColor AColor) {
  FCouleur.SetColor(AColor);
  FValide = false;
  update();
}

void TQSCustomDrawingZone::DessinerDans(TCanvas* AEcran, const std::function<void(TCanvas&, const QRect&)>& AAction) {
  if (AEcran) {
    AAction(*AEcran, rect());
    return;
  }
  if (FBuffer.isNull()) return;
  QPainter peintre(&FBuffer);
  TCanvas canevas(&peintre);
  AAction(canevas, FBuffer.rect());
}

void TQSCustomDrawingZone::EraseBackground(TCanvas& ACanvas, const QRect& AClip) {
  ACanvas.Font() = FFont;
  ACanvas.Brush().Color = Color();
  ACanvas.FillRect(AClip);
}

void TQSCustomDrawingZone::DrawContent(TCanvas* AEcran) {
  FValide = true;
  DessinerDans(AEcran, [this](TCanvas& ACanvas, const QRect& AClip) { EraseBackground(ACanvas, AClip); });
  if (!AEcran) AjusterBuffer();
}

void TQSCustomDrawingZone::AjusterBuffer() {
  // At least 1 by 1: an empty QImage is null, and DessinerDans skips a null buffer.
  const QSize taille = size().expandedTo(QSize(1, 1));
  // Cropping needs both sides large enough. From 40 by 20 to 30 by 25 the height is short, so the
  // code below runs: no right stripe, and a bottom one of 30 by 5 at y 20.
  if (!FBuffer.isNull() && FBuffer.width() >= taille.width() && FBuffer.height() >= taille.height()) {
    // Smaller: its top-left part.
    if (FBuffer.size() != taille) FBuffer = FBuffer.copy(QRect(QPoint(0, 0), taille));
    return;
  }
  // Larger: the pixels kept, the new right and bottom stripes filled.
  QImage agrandi(taille, QImage::Format_RGB32);
  QPainter peintre(&agrandi);
  TCanvas canevas(&peintre);
  canevas.Brush().Style = TBrushStyle::bsSolid;
  canevas.Brush().Color = Color();
  const int largeur = FBuffer.isNull() ? 0 : FBuffer.width();
  const int hauteur = FBuffer.isNull() ? 0 : FBuffer.height();
  if (largeur < taille.width()) canevas.FillRect(QRect(largeur, 0, taille.width() - largeur, taille.height()));
  if (hauteur < taille.height()) canevas.FillRect(QRect(0, hauteur, taille.width(), taille.height() - hauteur));
  if (!FBuffer.isNull()) peintre.drawImage(0, 0, FBuffer);
  peintre.end();
  FBuffer = agrandi;
}

void TQSCustomDrawingZone::Repaint() {
  if (FDoubleBuffered) {
    if (FBuffer.isNull()) AjusterBuffer();
    DrawContent(nullptr);
    // repaint() does nothing on a hidden widget. The flag then waits for the next paint, which
    // copies this rendering even though showing the widget clears FValide.
    FRestaurer = true;
  }
  repaint();
}

void TQSCustomDrawingZone::RestoreFromBuffer() {
  FMarque = nullptr;
  if (!FDoubleBuffered) return;
  FRestaurer = true;
  repaint();
}

void TQSCustomDrawingZone::MarquerEcran(std::function<void(TCanvas&)> AMarque) {
  FMarque = std::move(AMarque);
  FRestaurer = true;
  repaint();
}

std::vector<QImage> TQSCustomDrawingZone::GetDragImages() {
  std::vector<QImage> images;
  if (FBuffer.isNull()) AjusterBuffer();
  FDrawContexts.Inclure(TDrawContext::dcDrag);
  DrawContent(nullptr);
  // Copied before the second rendering puts the content without dcDrag back into the buffer.
  images.push_back(FBuffer.copy());
  FDrawContexts.Exclure(TDrawContext::dcDrag);
  DrawContent(nullptr);
  return images;
}

void TQSCustomDrawingZone::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  if (!FDoubleBuffered) {
    TCanvas canevas(&peintre);
    DrawContent(&canevas);
    return;
  }
  // Read and cleared together, so the exemption holds for one paint.
  const bool restaurer = std::exchange(FRestaurer, false);
  if (!FValide && !restaurer) {
    if (FBuffer.isNull()) AjusterBuffer();
    DrawContent(nullptr);
  }
  peintre.drawImage(0, 0, FBuffer);
  if (FMarque) {
    TCanvas canevas(&peintre);
    FMarque(canevas);
  }
}

void TQSCustomDrawingZone::resizeEvent(QResizeEvent* AEvenement) {
  QWidget::resizeEvent(AEvenement);
  if (FBuffer.isNull() || FBuffer.size() == size()) return;
  // Within its parent (the parent's client area), rendered again at once;
  // outside, rendered at its next paint.
  const QWidget* parent = parentWidget();
  if (!parent || geometry().intersects(parent->rect()))
    Repaint();
  else
    FValide = false;
}

void TQSCustomDrawingZone::showEvent(QShowEvent* AEvenement) {
  FValide = false;
  QWidget::showEvent(AEvenement);
}

void TQSCustomDrawingZone::hideEvent(QHideEvent* AEvenement) {
  FValide = false;
  QWidget::hideEvent(AEvenement);
}

// The base call comes first because it brings the buffer to the widget's size. DessinerDans then
// passes the new rectangle, so the fill and OnCustomDraw cover the whole zone.
void TQSDrawingZone::DrawContent(TCanvas* AEcran) {
  TQSCustomDrawingZone::DrawContent(AEcran);
  DessinerDans(AEcran, [this](TCanvas& ACanvas, const QRect& AClip) {
    ACanvas.Brush().Style = TBrushStyle::bsSolid;
    ACanvas.Font() = Font();
    ACanvas.Brush().Color = Color();
    ACanvas.FillRect(AClip);
    if (OnCustomDraw) OnCustomDraw(this, ACanvas, DrawContexts());
  });
}

}  // namespace ks
