// The flat picture button of title bands, list scroll bars and screens: one
// frame of a six-frame strip (side by side: 0 normal, 1 disabled, 2 pressed,
// 3 down, 4 hot, 5 down and hot) shown for its state, the caption written
// over it, and optionally a toggle of a group of its parent.
//
// The strip is a bitmap (magenta, TransparentColor, not drawn when
// Transparent) or a PNG picture (its alpha kept when the PNG has one: colour
// types 4 and 6); a strategy of its kind (TGestionGraphic) makes and fills
// the state picture. The button is as high as the strip and a sixth of its
// width wide (at least 1). Without strip it paints nothing.
//
// Frame of the state: disabled 1; down 5 when hot, else 3; pressed 2; hot 4;
// else 0. A click with GroupIndex 0 is a plain click; in a group, an up
// button goes down (the others of the group on the same parent go up) and a
// down one goes up only with AllowAllUp, which the group's buttons share.
//
// Threads: the interface thread. Ownership: the button owns its strip, its
// state picture, its strategy and its font; SetImage copies the picture.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/objects/Objet.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TGraphic;

// How the strip of one kind of picture becomes a state picture.
class TGestionGraphic : public TObject {
  KS_CLASSE_DECLAREE(TGestionGraphic, TObject)
 public:
  // A new empty picture of the kind.
  virtual std::unique_ptr<TGraphic> Instancier() = 0;
  // The picture of one state.
  virtual std::unique_ptr<TGraphic> InstancierGraphicEtat(int AWidth, int AHeight, bool ATransparent,
                                                          TColor ATransparentColor) = 0;
  // Frame AIndexImage (AWidth × AHeight) of AGraphicComplet into AGraphicEtat.
  virtual void CopierGraphicEtatDepuisGraphicComplet(TGraphic& AGraphicEtat, const TGraphic& AGraphicComplet,
                                                     int AWidth, int AHeight, int AIndexImage) = 0;
  // ATexte centred both ways in ARect (left-aligned 3 pixels in when wider).
  virtual void EcrireTexte(TGraphic& AGraphicEtat, const TFont& AFont, const QRect& ARect, const QString& ATexte);
};

class TGestionBitmap : public TGestionGraphic {
  KS_CLASSE_DECLAREE(TGestionBitmap, TGestionGraphic)
 public:
  std::unique_ptr<TGraphic> Instancier() override;
  // A bitmap of the size, transparent with ATransparentColor when ATransparent.
  std::unique_ptr<TGraphic> InstancierGraphicEtat(int AWidth, int AHeight, bool ATransparent,
                                                  TColor ATransparentColor) override;
  // The frame at (i × w, 0) of the state bitmap's size w × h.
  void CopierGraphicEtatDepuisGraphicComplet(TGraphic& AGraphicEtat, const TGraphic& AGraphicComplet, int AWidth,
                                             int AHeight, int AIndexImage) override;
};

class TGestionPngImage : public TGestionGraphic {
  KS_CLASSE_DECLAREE(TGestionPngImage, TGestionGraphic)
 public:
  std::unique_ptr<TGraphic> Instancier() override;
  // An empty PNG picture (its size comes from the copy).
  std::unique_ptr<TGraphic> InstancierGraphicEtat(int AWidth, int AHeight, bool ATransparent,
                                                  TColor ATransparentColor) override;
  // Nothing for a width under 1 or a height under 1; the frame opaque, with
  // the strip's alpha when its PNG colour type is 4 or 6.
  void CopierGraphicEtatDepuisGraphicComplet(TGraphic& AGraphicEtat, const TGraphic& AGraphicComplet, int AWidth,
                                             int AHeight, int AIndexImage) override;
};

using TNotifyEventImage = std::function<void(QWidget* ASender)>;

class TQSFlatBoutonImage : public QWidget {
 public:
  enum TEtat : uint8_t { eDesactive = 1, eEnfonce = 2, eBas = 4, eSurvol = 8 };

  explicit TQSFlatBoutonImage(QWidget* AParent = nullptr);
  ~TQSFlatBoutonImage() override;

  TNotifyEventImage OnClick;
  TNotifyEventImage OnMouseEnter;
  TNotifyEventImage OnMouseLeave;

  // A copy of AImage becomes the strip (size from it); nil: no strip.
  void SetImage(const TGraphic* AImage);
  // The strip from the resource picture ANom (a 2 × 2 picture when missing).
  void ChargerImagePng(const QString& ANom);
  void ChargerImageBmp(const QString& ANom);
  // SetImage with the current strip.
  void RafraichirImage();
  const TGraphic* ImageComplete() const { return FImageComplete.get(); }
  const TGestionGraphic* GestionGraphic() const { return FGestionGraphic.get(); }
  // The state picture (built when missing); nil without strip.
  const TGraphic* ImageEtat();

  bool Down() const { return FEtat & eBas; }
  void SetDown(bool AValue);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int AValue) { FGroupIndex = AValue; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool AValue);
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  TColor TransparentColor() const { return FTransparentColor; }
  void SetTransparentColor(TColor AValue);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValue);
  uint8_t Etat() const { return FEtat; }
  // The frame the state shows (above).
  int NumeroImage() const;

  // The click: the toggle rule (above), then OnClick.
  void Click();

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void enterEvent(QEnterEvent* AEvenement) override;
  void leaveEvent(QEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;

 private:
  void ConstruireImageEtat();
  void NotifierGroupe();
  // A button of group AGroupe went down or changed AllowAllUp.
  void BoutonPresse(int AGroupe, TQSFlatBoutonImage* AEmetteur);
  void SetDrapeau(TEtat ADrapeau, bool AValeur);

  std::unique_ptr<TGestionGraphic> FGestionGraphic;
  std::unique_ptr<TGraphic> FImageComplete;
  std::unique_ptr<TGraphic> FImageEtat;
  bool FSourisEnfoncee = false;
  bool FClic = false;
  uint8_t FEtat = 0;
  int FGroupIndex = 0;
  bool FAllowAllUp = false;
  TColor FTransparentColor = 0xFF00FF;
  QString FCaption;
  TFont FFont;
  bool FTransparent = true;
};

}  // namespace ks
