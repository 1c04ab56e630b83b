// Rounded outlines: the outline description a control carries (a corner
// radius, the corners rounded, an optional border in an active and an
// inactive colour), the interface IArrondissable through which the control
// exposes it, and the simplest owner, the rounded panel.
//
// Following the parent: a control follows (by default) the radius and the
// corners of its nearest ancestor with an outline. A change of radius is
// passed down to the children that follow, and a child reached so stops
// following (its own setter runs); a change of corners is passed down the
// same way and the child keeps following, its corners being its parent's.
// Children without an outline are searched for their own children.
//
// The region: a control's window region is its rectangle, whatever the radius
// and the corners (CalculerRegion), so the window keeps its plain shape and no
// mask is set. AppliquerArrondis, at the end of the owner's paint, frames that
// region with the border in the colour of the control's state (CouleurActive
// enabled, CouleurInactive disabled).
//
// Threads: the interface thread. Ownership: an outline belongs to its
// control, which it does not own; it owns its colour pair. Widgets answer
// IArrondissable without counting.
#pragma once

#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "core/objects/Interface.h"
#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TQSCouleurActive;

// One byte: bit 0 top-left, 1 bottom-left, 2 top-right, 3 bottom-right.
enum class TCoinsArrondisKind : uint8_t { akHautGauche, akBasGauche, akHautDroit, akBasDroit };
using TCoinsArrondis = TSet<TCoinsArrondisKind, 0, 3>;

// Every corner but the top-left: the corners of a new outline.
inline constexpr TCoinsArrondis CoinsArrondisParDefaut{TCoinsArrondisKind::akBasGauche, TCoinsArrondisKind::akHautDroit,
                                                       TCoinsArrondisKind::akBasDroit};

// A control with an outline; each operation is its outline's.
struct IArrondissable : virtual IInterface {
  KS_INTERFACE(IArrondissable, "{0DFAF31E-B697-40A4-917B-A68180A263B6}")
  virtual int GetRayonCourbure() = 0;
  virtual void SetRayonCourbure(int ARayonCourbure) = 0;
  virtual bool GetParentRayonCourbure() = 0;
  virtual void SetParentRayonCourbure(bool AParentRayonCourbure) = 0;
  virtual TCoinsArrondis GetCoinsArrondis() = 0;
  virtual void SetCoinsArrondis(TCoinsArrondis ACoinsArrondis) = 0;
  virtual bool GetParentCoinsArrondis() = 0;
  virtual void SetParentCoinsArrondis(bool AParentCoinsArrondis) = 0;
  virtual bool GetBordure() = 0;
  virtual void SetBordure(bool ABordure) = 0;
  virtual uint32_t GetLargeurBordure() = 0;
  virtual void SetLargeurBordure(uint32_t ALargeurBordure) = 0;
  virtual TQSCouleurActive* GetCouleurBordure() = 0;
  virtual void SetCouleurBordure(TQSCouleurActive* ACouleurBordure) = 0;
  virtual bool GetMAJRegion() = 0;
  virtual void SetMAJRegion(bool AMAJRegion) = 0;
  virtual void AppliquerArrondis(bool APourContour, TCanvas& ACanvas, QRegion& Aregion, const QRect& ARect,
                                 bool APaint) = 0;
  virtual void InvalidateNC() = 0;

 protected:
  ~IArrondissable() = default;
};

// The IArrondissable of AControle (a widget), nil when it has none.
Ptr<IArrondissable> ArrondissableDe(QObject* AControle);

class TQSCustomArrondi : public TObject {
  KS_CLASSE_DECLAREE(TQSCustomArrondi, TObject)
 public:
  // Radius 8, every corner but the top-left, no border, border width 2,
  // both colours $00B3B3B3, following the parent, region stale. AParent (the
  // owning control, not owned) is repainted by every change that matters.
  explicit TQSCustomArrondi(QWidget* AParent);
  ~TQSCustomArrondi() override;
  TQSCustomArrondi(const TQSCustomArrondi&) = delete;
  TQSCustomArrondi& operator=(const TQSCustomArrondi&) = delete;

  QWidget* Parent() const { return FParent; }

  int RayonCourbure() const { return FRayonCourbure; }
  // A new radius stops the following and is passed down to the children that follow.
  void SetRayonCourbure(int ARayonCourbure);
  bool ParentRayonCourbure() const { return FParentRayonCourbure; }
  // True takes the nearest outlined ancestor's radius, passed down to nobody.
  void SetParentRayonCourbure(bool AParentRayonCourbure);
  TCoinsArrondis CoinsArrondis() const { return FCoinsArrondis; }
  // New corners stop the following when they are not the nearest outlined
  // ancestor's, and are passed down to the children that follow.
  void SetCoinsArrondis(TCoinsArrondis ACoinsArrondis);
  bool ParentCoinsArrondis() const { return FParentCoinsArrondis; }
  // True takes the nearest outlined ancestor's corners, passed down to nobody.
  void SetParentCoinsArrondis(bool AParentCoinsArrondis);
  bool Bordure() const { return FBordure; }
  void SetBordure(bool ABordure);
  uint32_t LargeurBordure() const { return FLargeurBordure; }
  void SetLargeurBordure(uint32_t ALargeurBordure);
  // The colour pair, changed in place (it repaints the control itself).
  TQSCouleurActive* CouleurBordure() const { return FCouleurBordure.get(); }
  // Keeps the pair in place and only repaints the control.
  void SetCouleurBordure(TQSCouleurActive* ACouleurBordure);
  // Whether the region must be computed again.
  bool MAJRegion() const { return FMAJregion; }
  void SetMAJRegion(bool AMAJRegion) { FMAJregion = AMAJRegion; }

  // At the end of the control's paint on ACanvas: with APourContour, the
  // region of ARect is computed into Aregion when stale and the control
  // repainted, then the control's region is framed with the border (when it
  // has one and a width); otherwise Aregion itself is framed, computed first
  // when stale. The brush colour of ACanvas is left as it was. APaint is the
  // platform's choice between the canvas and the window (a widget always
  // draws on its canvas).
  void AppliquerArrondis(bool APourContour, TCanvas& ACanvas, QRegion& Aregion, const QRect& ARect, bool APaint);
  // The region of a control: ARect, whatever the corners and the radius.
  static void CalculerRegion(QRegion& Aregion, const QRect& ARect, TCoinsArrondis ACoinsArrondis, int ARayonCourbure);
  // Repaints the control's frame (its whole widget).
  void InvalidateNC();

 private:
  // The region is stale and the control repainted.
  void Modifier();

  int FRayonCourbure = 8;
  TCoinsArrondis FCoinsArrondis = CoinsArrondisParDefaut;
  bool FBordure = false;
  uint32_t FLargeurBordure = 2;
  std::unique_ptr<TQSCouleurActive> FCouleurBordure;
  bool FParentRayonCourbure = true;
  bool FParentCoinsArrondis = true;
  bool FMAJregion = true;
  bool FWindowRgn = false;
  QWidget* FParent;
};

// Answers IArrondissable for a widget class from the outline it returns in
// ArrondiDuControle.
template <class... IAutres>
class TArrondissableParObjet : public TInterfacesWidget<IArrondissable, IAutres...> {
 public:
  virtual TQSCustomArrondi* ArrondiDuControle() const = 0;

  int GetRayonCourbure() override { return ArrondiDuControle()->RayonCourbure(); }
  void SetRayonCourbure(int ARayonCourbure) override { ArrondiDuControle()->SetRayonCourbure(ARayonCourbure); }
  bool GetParentRayonCourbure() override { return ArrondiDuControle()->ParentRayonCourbure(); }
  void SetParentRayonCourbure(bool AParent) override { ArrondiDuControle()->SetParentRayonCourbure(AParent); }
  TCoinsArrondis GetCoinsArrondis() override { return ArrondiDuControle()->CoinsArrondis(); }
  void SetCoinsArrondis(TCoinsArrondis ACoins) override { ArrondiDuControle()->SetCoinsArrondis(ACoins); }
  bool GetParentCoinsArrondis() override { return ArrondiDuControle()->ParentCoinsArrondis(); }
  void SetParentCoinsArrondis(bool AParent) override { ArrondiDuControle()->SetParentCoinsArrondis(AParent); }
  bool GetBordure() override { return ArrondiDuControle()->Bordure(); }
  void SetBordure(bool ABordure) override { ArrondiDuControle()->SetBordure(ABordure); }
  uint32_t GetLargeurBordure() override { return ArrondiDuControle()->LargeurBordure(); }
  void SetLargeurBordure(uint32_t ALargeur) override { ArrondiDuControle()->SetLargeurBordure(ALargeur); }
  TQSCouleurActive* GetCouleurBordure() override { return ArrondiDuControle()->CouleurBordure(); }
  void SetCouleurBordure(TQSCouleurActive* ACouleur) override { ArrondiDuControle()->SetCouleurBordure(ACouleur); }
  bool GetMAJRegion() override { return ArrondiDuControle()->MAJRegion(); }
  void SetMAJRegion(bool AMAJRegion) override { ArrondiDuControle()->SetMAJRegion(AMAJRegion); }
  void AppliquerArrondis(bool APourContour, TCanvas& ACanvas, QRegion& Aregion, const QRect& ARect,
                         bool APaint) override {
    ArrondiDuControle()->AppliquerArrondis(APourContour, ACanvas, Aregion, ARect, APaint);
  }
  void InvalidateNC() override { ArrondiDuControle()->InvalidateNC(); }

 protected:
  ~TArrondissableParObjet() = default;
};

// The rounded panel: its colour (its parent's at creation), a caption centred
// in its font (its own, Arial 8 black), no bevel; its outline has radius 8,
// every corner but the top-left, follows the parent, no border, border
// width 1, both colours $00B3B3B3. It paints its colour and caption, then
// applies its outline on its client rectangle; a resize makes the region stale.
class TQSCustomPanelArrondi : public QWidget, public TArrondissableParObjet<> {
 public:
  explicit TQSCustomPanelArrondi(QWidget* AParent = nullptr);
  ~TQSCustomPanelArrondi() override;

  TQSCustomArrondi* Arrondi() const { return FArrondi.get(); }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  // The region the last paint applied (the client rectangle).
  const QRegion& Region() const { return FRegion; }

  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  bool ParentColor() const { return FCouleur.ParentColor(); }
  void SetParentColor(bool AParentColor) { FCouleur.SetParentColor(AParentColor); }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  // The panel's own paint (colour and caption), before the outline.
  virtual void Peindre(TCanvas& ACanvas);

 private:
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  QRegion FRegion;
  TCouleurControle FCouleur;
  QString FCaption;
  TFont FFont;
};

class TQSPanelArrondi : public TQSCustomPanelArrondi {
 public:
  using TQSCustomPanelArrondi::TQSCustomPanelArrondi;
};

}  // namespace ks
