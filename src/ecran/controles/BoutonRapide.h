// The speed button (TZolSpeedButton): a push button without focus of its
// own, painted by itself, 22 × 23 at creation.
//
// States: bsUp, bsDisabled, bsDown (held by the mouse), bsExclusive (down
// and held by its group). A button of a group (GroupIndex ≠ 0) under one
// parent stays down when clicked; going down puts the others of the group up
// and gives them its AllowAllUp; a down button without AllowAllUp stays down
// on a click and on Down false. A button without a group is always up.
//
// Painting: the state's colour (unless Transparent), the picture of the
// state and the caption placed by DisposerBoutonRapide (a pure function of
// the sizes, the margins and the alignments, below), moved by the bevels'
// width when down; a disabled caption embossed (WithFontDisabled); the
// frame: a 1-pixel border (BorderStyle single) and the outer and inner
// bevels, raised when up, lowered when down; in Flat mode an up button shows
// its raised frame only while the mouse is over it.
//
// Glyph: a strip of NumGlyphs equal slices (up, disabled, down, exclusive);
// a picture whose width is 1 to 4 times its height sets NumGlyphs to that
// ratio (else 1); NumGlyphs 0 is ignored, above 4 gives 4. The pictures of
// the states are built once and kept in one glyph list per picture size,
// shared by every button (TCacheGlyphesBoutons); a state without its own
// slice takes the up one (the disabled one embossed from it).
//
// Keys: in its window, Enter clicks the Default button and Escape the Cancel
// one, with no Shift, Ctrl or Alt and the button enabled (a filter of the
// application sees the keys first); the caption's "&" letter with Alt clicks
// it. A click gives ModalResult to its window (a dialog's result, or a window
// that holds one, ExecutionModale.h), then fires OnClick; a result other
// than 0 closes the window.
//
// Threads: the interface thread. Ownership: the button owns its picture;
// the glyph lists are the cache's, freed with their last picture.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "ecran/controles/PanelBiseaute.h"
#include "ecran/controles/TransmetteurActivation.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TBitmap;

enum class TZoLButtonLayout : uint8_t { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom, blGlyphCenter };
enum class TZoLButtonAlign : uint8_t { baLeft, baRight, baTop, baBottom, baCenter };
enum class TZoLButtonState : uint8_t { bsUp, bsDisabled, bsDown, bsExclusive };

// What the layout of the picture and the caption needs.
struct TEntreeDispositionBouton {
  QSize Taille;          // W × H, the drawing rectangle's size
  QSize Glyphe;          // one slice of the picture (0 × 0: none)
  QString Caption;
  TZoLButtonLayout Layout = TZoLButtonLayout::blGlyphLeft;
  TZoLButtonAlign GlyphAlign = TZoLButtonAlign::baCenter;
  TZoLButtonAlign CaptionAlign = TZoLButtonAlign::baCenter;
  int GlyphHorizMargin = -1, GlyphVertMargin = -1, CaptionHorizMargin = -1, CaptionVertMargin = -1;
  int Spacing = 4;
  bool DroiteAGauche = false;
  // The caption's size laid out within ALargeur (the canvas's DT_CALCRECT).
  std::function<QSize(const QString& ATexte, int ALargeur)> Mesurer;
};

struct TDispositionBouton {
  QPoint Glyphe;  // top-left corner of the picture
  QRect Texte;    // the caption's box (empty for no caption)
};

// Where the picture and the caption go in a W × H rectangle at (0, 0).
TDispositionBouton DisposerBoutonRapide(const TEntreeDispositionBouton& AEntree);

// One picture of each state of a button, built on first use (GlyphePourEtat)
// and kept in the shared glyph list of its size.
class TGlyphesBouton {
 public:
  TGlyphesBouton();
  ~TGlyphesBouton();
  TGlyphesBouton(const TGlyphesBouton&) = delete;
  TGlyphesBouton& operator=(const TGlyphesBouton&) = delete;

  const QImage& Source() const { return FSource; }
  // Copies APicture (an empty one clears); NumGlyphs from its proportions.
  void SetSource(const QImage& APicture);
  int NumGlyphs() const { return FNumGlyphs; }
  // 0 ignored, above 4 gives 4; answers whether it changed.
  bool SetNumGlyphs(int AValeur);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor AValeur);
  // One slice: (width / NumGlyphs) × height; 0 × 0 without picture.
  QSize TailleGlyphe() const;
  // The picture of AEtat (null without picture).
  const QImage& GlyphePourEtat(TZoLButtonState AEtat);
  // The built pictures given back to their list.
  void Liberer();

 private:
  QImage Construire(TZoLButtonState AEtat) const;
  QImage FSource;
  int FNumGlyphs = 1;
  TColor FTransparentColor = 0x00008080;
  std::array<int, 4> FIndices{-1, -1, -1, -1};
};

// The shared glyph lists, for the tests: how many lists the cache holds and
// how many used positions the one of ATaille has (-1: no such list); whether
// the cache exists.
int NombreListesGlyphes();
int PositionsUtiliseesGlyphes(const QSize& ATaille);
bool CacheGlyphesExiste();

class TZolSpeedButton : public QWidget {
 public:
  explicit TZolSpeedButton(QWidget* AParent = nullptr);
  ~TZolSpeedButton() override;

  // The picture (copied).
  const QImage& Glyph() const;
  void SetGlyph(const QImage& APicture);
  void SetGlyph(const TBitmap& APicture);
  int NumGlyphs() const;
  void SetNumGlyphs(int AValeur);
  TColor GlyphTransparentColor() const;
  void SetGlyphTransparentColor(TColor AValeur);

  TZoLButtonLayout Layout() const { return FLayout; }
  void SetLayout(TZoLButtonLayout AValeur) { Changer(FLayout, AValeur); }
  TZoLButtonAlign GlyphAlign() const { return FGlyphAlign; }
  void SetGlyphAlign(TZoLButtonAlign AValeur) { Changer(FGlyphAlign, AValeur); }
  TZoLButtonAlign CaptionAlign() const { return FCaptionAlign; }
  void SetCaptionAlign(TZoLButtonAlign AValeur) { Changer(FCaptionAlign, AValeur); }
  TAlignment CaptionAlignment() const { return FCaptionAlignment; }
  void SetCaptionAlignment(TAlignment AValeur) { Changer(FCaptionAlignment, AValeur); }
  int GlyphHorizMargin() const { return FMarges[0]; }
  void SetGlyphHorizMargin(int AValeur) { Changer(FMarges[0], AValeur); }
  int GlyphVertMargin() const { return FMarges[1]; }
  void SetGlyphVertMargin(int AValeur) { Changer(FMarges[1], AValeur); }
  int CaptionHorizMargin() const { return FMarges[2]; }
  void SetCaptionHorizMargin(int AValeur) { Changer(FMarges[2], AValeur); }
  int CaptionVertMargin() const { return FMarges[3]; }
  void SetCaptionVertMargin(int AValeur) { Changer(FMarges[3], AValeur); }
  int Spacing() const { return FSpacing; }
  void SetSpacing(int AValeur) { Changer(FSpacing, AValeur); }
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValeur) { Changer(FWordWrap, AValeur); }
  bool WithFontDisabled() const { return FWithFontDisabled; }
  void SetWithFontDisabled(bool AValeur) { Changer(FWithFontDisabled, AValeur); }
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValeur);
  bool Flat() const { return FFlat; }
  void SetFlat(bool AValeur);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValeur) { Changer(FBorderStyle, AValeur); }
  int BevelOuterWidth() const { return FBevelOuterWidth; }
  void SetBevelOuterWidth(int AValeur) { Changer(FBevelOuterWidth, AValeur); }
  int BevelInnerWidth() const { return FBevelInnerWidth; }
  void SetBevelInnerWidth(int AValeur) { Changer(FBevelInnerWidth, AValeur); }
  // Outer light, outer shadow, inner light, inner shadow.
  TColor BevelOuterLightColor() const { return FBiseaux[0]; }
  void SetBevelOuterLightColor(TColor AValeur) { Changer(FBiseaux[0], AValeur); }
  TColor BevelOuterShadowColor() const { return FBiseaux[1]; }
  void SetBevelOuterShadowColor(TColor AValeur) { Changer(FBiseaux[1], AValeur); }
  TColor BevelInnerLightColor() const { return FBiseaux[2]; }
  void SetBevelInnerLightColor(TColor AValeur) { Changer(FBiseaux[2], AValeur); }
  TColor BevelInnerShadowColor() const { return FBiseaux[3]; }
  void SetBevelInnerShadowColor(TColor AValeur) { Changer(FBiseaux[3], AValeur); }
  // The fill of each state (when not Transparent), in TZoLButtonState's order.
  TColor ColorBtnUp() const { return FFonds[0]; }
  void SetColorBtnUp(TColor AValeur) { Changer(FFonds[0], AValeur); }
  TColor ColorBtnDisabled() const { return FFonds[1]; }
  void SetColorBtnDisabled(TColor AValeur) { Changer(FFonds[1], AValeur); }
  TColor ColorBtnDown() const { return FFonds[2]; }
  void SetColorBtnDown(TColor AValeur) { Changer(FFonds[2], AValeur); }
  TColor ColorBtnExclusive() const { return FFonds[3]; }
  void SetColorBtnExclusive(TColor AValeur) { Changer(FFonds[3], AValeur); }

  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValeur);
  bool Down() const { return FDown; }
  void SetDown(bool AValeur);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool AValeur);
  bool Default() const { return FDefault; }
  void SetDefault(bool AValeur) { Changer(FDefault, AValeur); }
  bool Cancel() const { return FCancel; }
  void SetCancel(bool AValeur) { FCancel = AValeur; }
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int AValeur) { FModalResult = AValeur; }

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& AValeur);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AValeur);

  TZoLButtonState Etat() const { return FEtat; }
  bool SourisDedans() const { return FSourisDedans; }
  // The layout the painting uses now, in the button's coordinates.
  TDispositionBouton Disposition() const;

  // The window's modal result, then OnClick; a window given a result closes.
  void Click();

  TNotifyEventControle OnClick;
  TNotifyEventControle OnDblClick;
  std::function<void(QWidget* ASender, QMouseEvent* AEvenement)> OnMouseDown;
  std::function<void(QWidget* ASender, QMouseEvent* AEvenement)> OnMouseMove;
  std::function<void(QWidget* ASender, QMouseEvent* AEvenement)> OnMouseUp;

 protected:
  bool event(QEvent* AEvenement) override;
  void paintEvent(QPaintEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseMoveEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void enterEvent(QEnterEvent* AEvenement) override;
  void leaveEvent(QEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;

 private:
  friend class TFiltreTouchesBoutonRapide;
  template <class T>
  void Changer(T& AChamp, const T& AValeur) {
    if (AChamp == AValeur) return;
    AChamp = AValeur;
    update();
  }
  void AccorderEtat();
  // The other buttons of the group under the same parent.
  void PrevenirGroupe();
  bool Dedans(const QPoint& APoint) const;

  std::unique_ptr<TGlyphesBouton> FGlyphes;
  TZoLButtonLayout FLayout = TZoLButtonLayout::blGlyphLeft;
  TZoLButtonAlign FGlyphAlign = TZoLButtonAlign::baCenter;
  TZoLButtonAlign FCaptionAlign = TZoLButtonAlign::baCenter;
  TAlignment FCaptionAlignment = TAlignment::taLeftJustify;
  // Glyph horizontal, glyph vertical, caption horizontal, caption vertical.
  std::array<int, 4> FMarges{-1, -1, -1, -1};
  int FSpacing = 4;
  bool FWordWrap = false;
  bool FWithFontDisabled = true;
  bool FTransparent = true;
  bool FFlat = false;
  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  int FBevelOuterWidth = 1;
  int FBevelInnerWidth = 0;
  std::array<TColor, 4> FBiseaux{clBtnHighlight, clBtnShadow, clBtnHighlight, clBtnShadow};
  std::array<TColor, 4> FFonds{clBtnFace, clBtnFace, clBtnFace, clBtnFace};
  int FGroupIndex = 0;
  bool FDown = false;
  bool FAllowAllUp = false;
  bool FDefault = false;
  bool FCancel = false;
  int FModalResult = 0;
  QString FCaption;
  TFont FFont;
  int FRaccourci = 0;
  TZoLButtonState FEtat = TZoLButtonState::bsUp;
  bool FGlisse = false;
  bool FSourisDedans = false;
};

}  // namespace ks
