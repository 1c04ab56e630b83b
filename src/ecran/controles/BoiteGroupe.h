// Group boxes: a thin rounded frame around a group of controls, its caption
// on the frame's top line, the group's enabled state passed down to what it
// holds (GestionActivation), the skin followed; and the check-box group box,
// whose caption is a check box, typically switching the whole group.
//
// Layout: the caption band at the top is as high as "W" in the font (for the
// check-box variant at least the box's 11 pixels); the client area (the
// widget's contents rectangle, where children and layouts go) is inset by
// BorderWidth (10; never below the outline's border width + Round(radius ×
// 0.3), 3 with the defaults) and lies under the band. The frame is drawn
// from h div 2 + 3 (h the height of "W") to the bottom, so that its top line
// runs through the caption, which is drawn opaque over it at the top left
// (the top right when right to left); an empty caption leaves the line whole.
// The outline (radius 8, square top-left corner, border 1 in $B3B3B3) follows
// a rounded parent's radius and corners.
//
// The caption is black, $B3B3B3 when the group is disabled.
//
// The check-box variant's box is a real child in the band: a click toggles
// it and fires OnCBClick; a double click toggles it once.
//
// Threads: the interface thread. Ownership: the group owns its outline, its
// transmitter and its caption box.
#pragma once

#include <QRegion>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "ecran/controles/CaseACocher.h"
#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/Arrondi.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TQSCustomGroupBox : public QWidget,
                          public TControleActivable,
                          public TArrondissableParObjet<ITransmetteurActivable> {
 public:
  explicit TQSCustomGroupBox(QWidget* AParent = nullptr);
  ~TQSCustomGroupBox() override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  TQSCustomArrondi* Arrondi() const { return FArrondi.get(); }

  TNotifyEventControle GetSurActivationB() override;
  void SetSurActivationB(const TNotifyEventControle& ANotifyEvent) override;
  void MAJActivationDesDescandants(bool AActivation) override;
  // setEnabled, then, with GestionActivation, the state passed down.
  void SetEnabled(bool AValeur) override;
  bool GestionActivation() const { return FGestionActivation; }
  void SetGestionActivation(bool AValeur) { FGestionActivation = AValeur; }

  const QString& Caption() const { return FCaption; }
  virtual void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  virtual void SetFont(const TFont& AFont);
  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  bool ParentColor() const { return FCouleur.ParentColor(); }
  void SetParentColor(bool AParentColor) { FCouleur.SetParentColor(AParentColor); }
  TColor CouleurTexteInactif() const { return FCouleurTexteInactif; }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int AValeur);
  // The height of "W" in the font.
  int HauteurTexte() const;
  // The caption band's height (the client area's top is BorderWidth below it).
  virtual int HauteurBande() const;
  // The frame's rectangle, in the widget's coordinates.
  QRect RectCadre() const;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  // The margins and the places of what the band holds again.
  virtual void Disposer();

 private:
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  std::unique_ptr<TQSTransmetteurActivation> FTransmetteurActivation;
  QRegion FRegion;
  bool FGestionActivation = true;
  TColor FCouleurTexteInactif = 0xB3B3B3;
  QString FCaption;
  TFont FFont;
  TCouleurControle FCouleur;
  int FBorderWidth = 10;
};

class TQSSkinGroupBox : public TQSCustomGroupBox, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinGroupBox(QWidget* AParent = nullptr);
  ~TQSSkinGroupBox() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

 protected:
  // Contour := CouleurMoyen1; with UseSkinFont the font of slot 4.
  virtual void AppliquerSkin(TQSbsSkinData* ASkinData);
  void paintEvent(QPaintEvent* AEvenement) override;
  bool event(QEvent* AEvenement) override;
};

class TQSCustomCheckBoxGroupBox : public TQSCustomGroupBox {
 public:
  explicit TQSCustomCheckBoxGroupBox(QWidget* AParent = nullptr);

  // The caption is the box's.
  void SetCaption(const QString& ACaption) override;
  void SetFont(const TFont& AFont) override;
  TQSCustomCheckBox* CaseACocher() const { return FCaseACocher; }
  bool CBChecked() const { return FCaseACocher->Checked(); }
  // Through the box's setter: OnCBClick fires.
  void SetCBChecked(bool AValeur);
  void SetCBCheckedSansEvenement(bool AValeur);
  TCheckBoxState CBState() const { return FCaseACocher->State(); }
  void SetCBState(TCheckBoxState AValeur);
  bool CBAllowGrayed() const { return FCaseACocher->AllowGrayed(); }
  void SetCBAllowGrayed(bool AValeur) { FCaseACocher->SetAllowGrayed(AValeur); }
  void SetCBCouleurCoche(TColor ACouleur);
  void SetCBCouleurAppui(TColor ACouleur);
  // The box's click (its OnClick, Sender: the box).
  void SetOnCBClick(const TNotifyEventControle& AEvenement) { FCaseACocher->OnClick = AEvenement; }
  int Tag() const { return FTag; }
  // Also the box's ("Tag" property).
  void SetTag(int ATag);
  // The height of the box.
  static constexpr int HauteurCase() { return 11; }
  int HauteurBande() const override;
  // The box's bounds, in the widget's coordinates.
  const QRect& RectCase() const { return FRectCase; }

 protected:
  void Disposer() override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

 private:
  TQSCustomCheckBox* FCaseACocher;
  QRect FRectCase;
  int FTag = 0;
  bool FAnnulerRelachement = false;
};

class TQSSkinCheckBoxGroupBox : public TQSCustomCheckBoxGroupBox, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinCheckBoxGroupBox(QWidget* AParent = nullptr);
  ~TQSSkinCheckBoxGroupBox() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

 protected:
  // Colour CouleurLight, mark CouleurFoncee, pressed and contour
  // CouleurMoyen1, the font of slot 1.
  virtual void AppliquerSkin(TQSbsSkinData* ASkinData);
  void paintEvent(QPaintEvent* AEvenement) override;
  bool event(QEvent* AEvenement) override;
};

}  // namespace ks
