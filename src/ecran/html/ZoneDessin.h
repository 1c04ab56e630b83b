// The drawing zone: a windowless control whose whole content its owner
// paints through OnCustomDraw, into an off-screen buffer copied to the
// screen, so that an ordinary paint only copies the buffer and the content
// is rendered again only when asked (Repaint) or when the buffer is no
// longer valid (after a change of visibility, font or colour, or a size
// change while the zone lies outside its parent).
//
// Rendering (DrawContent): the buffer is marked valid; its background is
// erased (EraseBackground: the font, the colour, the rectangle filled); it
// takes the control's size: a smaller size keeps its top-left part, a larger
// one keeps its pixels and fills the new right and bottom stripes; then the
// zone fills it with its colour and calls OnCustomDraw with the draw
// contexts. Not double-buffered, every paint renders straight on the screen.
//
// Threads: the interface thread.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/types/TypeInfo.h"
#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/ProprietesControle.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TQSDrawingZone;

enum class TDrawContext : uint8_t { dcSelected, dcDrag, dcPrint };
using TDrawContexts = TSet<TDrawContext, 0, 2>;
using TQSCustomDrawEvent = std::function<void(TQSDrawingZone* ASender, TCanvas& ACnvs, TDrawContexts ADrawContexts)>;

class TQSCustomDrawingZone : public QWidget, public TControleSansFenetre {
 public:
  // 65 × 17 pixels, opaque, double-buffered, the buffer not valid.
  explicit TQSCustomDrawingZone(QWidget* AParent = nullptr);
  ~TQSCustomDrawingZone() override;

  bool DoubleBuffered() const { return FDoubleBuffered; }
  // Stores the flag and repaints.
  void SetDoubleBuffered(bool AValeur);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor);
  TDrawContexts DrawContexts() const { return FDrawContexts; }
  void SetDrawContexts(TDrawContexts AContextes) { FDrawContexts = AContextes; }

  // Renders the content (into the buffer when double-buffered), then
  // repaints the control.
  void Repaint();
  // Double-buffered: copies the buffer to the screen without rendering
  // (the marks drawn on the screen wiped).
  void RestoreFromBuffer();
  // AMarque drawn over the buffer's copy on the screen (a pressed button),
  // at every paint until RestoreFromBuffer; the buffer stays as it is.
  void MarquerEcran(std::function<void(TCanvas&)> AMarque);
  // The pictures of a drag: the content rendered with dcDrag (rendered again
  // without it afterwards).
  std::vector<QImage> GetDragImages();
  const QImage& Buffer() const { return FBuffer; }
  bool BufferValide() const { return FValide; }

 protected:
  // Fills ACanvas with Color, in Font.
  virtual void EraseBackground(TCanvas& ACanvas, const QRect& AClip);
  // Renders the content: into the buffer (AEcran nil), else on AEcran.
  virtual void DrawContent(TCanvas* AEcran);
  // Calls AAction with the canvas DrawContent draws into and its clip
  // rectangle.
  void DessinerDans(TCanvas* AEcran, const std::function<void(TCanvas&, const QRect&)>& AAction);

  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void showEvent(QShowEvent* AEvenement) override;
  void hideEvent(QHideEvent* AEvenement) override;

 private:
  // The buffer at the control's size (see the header).
  void AjusterBuffer();

  QImage FBuffer;
  bool FDoubleBuffered = true;
  TFont FFont;
  TCouleurControle FCouleur;
  TDrawContexts FDrawContexts;
  bool FValide = false;
  bool FRestaurer = false;  // the next paint copies the buffer as it is
  std::function<void(TCanvas&)> FMarque;
};

class TQSDrawingZone : public TQSCustomDrawingZone {
 public:
  using TQSCustomDrawingZone::TQSCustomDrawingZone;
  TQSCustomDrawEvent OnCustomDraw;

 protected:
  void DrawContent(TCanvas* AEcran) override;
};

}  // namespace ks
