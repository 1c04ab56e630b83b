// Bullet titles: a one-line section heading of a settings screen, a small
// bullet picture, the caption and a thin line from the end of the caption to
// the right edge, all resting on the bottom of the control. Drawn through an
// off-screen picture; a control without a window of its own.
//
// Layout (h the font's line height, tw the caption's width, pw × ph the
// bullet's size, c = Height - h div 2 the middle of the text line):
//   left to right: bullet (0, c - ph div 2, pw + 6, c + ph div 2); text
//   (pw + 6, Height - h, pw + 6 + tw, Height); line (text right + 2,
//   Height - LargeurTrait - 3, Width, Height - 3);
//   right to left: bullet (Width - pw - 6, ..., Width - 1, ...); text
//   (max(0, bullet left - tw), ..., bullet left, ...); line (0, ...,
//   text left - 5, Height).
// Rectangles as (left, top, right, bottom), right and bottom excluded. With
// VertAutoSize the height becomes max(h, ph) + 3 at each paint.
//
// TQSSkinPuceTitre takes its bullet from the skin object "puce" (an 8 × 8
// grey disc when the skin has none), its background from the set's
// CouleurLight, its line from CouleurMoyen1 and, when it uses the skin's
// font, the bullet-title font (slot 2).
//
// Threads: the interface thread. Ownership: a title owns its picture, not
// the skin data.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>

#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TBitmap;
class TGraphic;

class TQSCustomPuceTitre : public QWidget, public TControleSansFenetre {
 public:
  explicit TQSCustomPuceTitre(QWidget* AParent = nullptr);
  ~TQSCustomPuceTitre() override;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  bool ParentColor() const { return FCouleur.ParentColor(); }
  void SetParentColor(bool AValeur) { FCouleur.SetParentColor(AValeur); }
  // The parent shows through (its background and painting), instead of Color.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValeur);
  bool VertAutoSize() const { return FVertAutoSize; }
  void SetVertAutoSize(bool AValeur);
  TColor CouleurTrait() const { return FCouleurTrait; }
  void SetCouleurTrait(TColor AValeur);
  int LargeurTrait() const { return FLargeurTrait; }
  void SetLargeurTrait(int AValeur);
  // The bullet picture (owned); nil when there is none.
  TBitmap* Picture() const { return FPicture.get(); }
  // Copies APicture (nil: none) and repaints.
  void SetPicture(const TBitmap* APicture);

  virtual int GetLargeurPuce();
  virtual int GetHauteurPuce();
  virtual TGraphic* GetGraphicPuce();

  struct TDisposition {
    QRect Puce, Texte, Trait;  // QRects: right = left + width - 1
    int HauteurVoulue = 0;     // with VertAutoSize
  };
  // The layout for the current size, caption and bullet (above).
  TDisposition Disposition();

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;

  std::unique_ptr<TBitmap> FPicture;

 private:
  QString FCaption;
  TFont FFont;
  TCouleurControle FCouleur;
  bool FTransparent = false;
  bool FVertAutoSize = true;
  TColor FCouleurTrait = 0xB3B3B3;
  int FLargeurTrait = 1;
};

class TQSSkinPuceTitre : public TQSCustomPuceTitre, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinPuceTitre(QWidget* AParent = nullptr);
  ~TQSSkinPuceTitre() override;

  int GetLargeurPuce() override;
  int GetHauteurPuce() override;
  // Rebuilt at each call into Picture: the skin's bullet, or the grey disc.
  TGraphic* GetGraphicPuce() override;
  // The skin object of the bullet; -1 while not found.
  int PositionElement() const { return FPositionElement; }

 protected:
  virtual void AppliquerSkinData(TQSbsSkinData* ASkinData);
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  // Finds the skin object "puce" while its position is -1.
  void ChargerElement();

  int FPositionElement = -1;
  QString FNomElement = QStringLiteral("puce");
  TBitmap* FImageSkin = nullptr;  // not owned
  TColor FCouleurTransparente = 0;
  QRect FRectSource;
};

}  // namespace ks
