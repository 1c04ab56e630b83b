// The bases of the program's frames and the skinned panel of its forms.
//
// TQSCustomFrame / TQSFrame: a frame (a widget that holds controls), 320 ×
// 240 unless the class sets a size of its own: frames are built in code, so
// a derived class sizes itself in its constructor (what its form resource
// did) and ChargerRessource tells whether it did.
//
// TQSSkinFrame adds the skin and the life-cycle events, fired in this order:
// OnCreate (end of construction, after the class's own constructor and
// ApresCreation), OnShowingChanged (each time it is shown or hidden),
// OnPostInitSkinData (each time skin data is applied: colour := the set's
// CouleurLight, then the event), OnDestroy (first step of destruction).
// OnLoaded fires when Loaded is called by whoever fills the frame after its
// creation. A derived class sets its events in its constructor; the frame is
// made with NouveauCadre<T>(...), which ends the construction. Given skin
// data at construction, the frame takes its colours before OnCreate.
//
// TQSCustomSkinPanel / TQSSkinPanel: a panel that takes its colour from the
// skin (CouleurLight), passes its own enabled flag down to its children when
// GestionActivation is set and it is set through SetEnabled (TransmetteurActivation.h; SurActivation fires
// when it becomes enabled), and fires OnPreResize / OnPostResize around its
// resize handling and OnPaint after its painting (draw on Canvas()).
//
// Threads: the interface thread. Ownership: widgets owned as Qt owns them;
// each owns its skin companion (and the panel its transmitter).
#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>
#include <memory>

#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/Skinnable.h"

namespace ks {

class TCanvas;

// An event of a frame, without parameter.
using TFrameEvent = std::function<void()>;

class TQSCustomFrame : public QWidget {
 public:
  explicit TQSCustomFrame(QWidget* AOwner = nullptr);
  ~TQSCustomFrame() override;

  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  bool ParentColor() const { return FCouleur.ParentColor(); }
  void SetParentColor(bool AValeur) { FCouleur.SetParentColor(AValeur); }

  // Whether the class gave the frame its own size (False: 320 × 240).
  virtual bool ChargerRessource() { return false; }

 protected:
  // Ends the construction: the default size unless ChargerRessource.
  virtual void TerminerCreation();

 private:
  template <class T, class... A>
  friend T* NouveauCadre(A&&... AArguments);
  TCouleurControle FCouleur;
};

// A frame of class T made with AArguments, its construction ended.
template <class T, class... A>
T* NouveauCadre(A&&... AArguments) {
  T* cadre = new T(std::forward<A>(AArguments)...);
  static_cast<TQSCustomFrame*>(cadre)->TerminerCreation();
  return cadre;
}

class TQSFrame : public TQSCustomFrame {
 public:
  using TQSCustomFrame::TQSCustomFrame;
};

class TQSSkinFrame : public TQSFrame, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinFrame(QWidget* AOwner = nullptr);
  // The skin data is given at once (its colours before OnCreate).
  TQSSkinFrame(QWidget* AOwner, TQSbsSkinData* ASkinData);
  ~TQSSkinFrame() override;

  TFrameEvent OnCreate;
  TFrameEvent OnDestroy;
  TFrameEvent OnLoaded;
  TFrameEvent OnShowingChanged;
  std::function<void(TQSbsSkinData* ASender)> OnPostInitSkinData;

  // Fires OnLoaded.
  virtual void Loaded();

 protected:
  // An empty hook that derived frames override, run at the end of
  // construction before OnCreate.
  virtual void ApresCreation() {}
  // Colour := CouleurLight, then OnPostInitSkinData.
  virtual void AppliquerSkin(TQSbsSkinData* ASkinData);
  void TerminerCreation() override;
  bool event(QEvent* AEvenement) override;

 private:
  TQSbsSkinData* FSkinDataInitiale = nullptr;
};

class TQSCustomSkinPanel : public QFrame,
                           public TControleActivable,
                           public TSkinnableParCompagnon<TQSCustomSkinnable>,
                           public TInterfacesWidget<ITransmetteurActivable> {
 public:
  explicit TQSCustomSkinPanel(QWidget* AParent = nullptr);
  ~TQSCustomSkinPanel() override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  TNotifyEventControle GetSurActivationB() override;
  void SetSurActivationB(const TNotifyEventControle& ANotifyEvent) override;
  void MAJActivationDesDescandants(bool AActivation) override;

  // The setter of Enabled: setEnabled, then, with GestionActivation, the
  // state passed down (Qt's setEnabled alone passes nothing).
  void SetEnabled(bool AValeur) override;
  bool GestionActivation() const { return FGestionActivation; }
  void SetGestionActivation(bool AValeur) { FGestionActivation = AValeur; }
  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  // The canvas of the painting under way (OnPaint); nil outside it.
  TCanvas* Canvas() const { return FCanvas; }

  TNotifyEventControle OnPreResize;
  TNotifyEventControle OnPostResize;
  TNotifyEventControle OnPaint;
  std::function<void(TQSbsSkinData* ASender)> OnPostInitSkinData;

 protected:
  // Colour := CouleurLight, then OnPostInitSkinData.
  virtual void AppliquerSkin(TQSbsSkinData* ASkinData);
  virtual void AvantRetaillage();
  virtual void ApresRetaillage();

  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  std::unique_ptr<TQSTransmetteurActivation> FTransmetteurActivation;
  bool FGestionActivation = false;
  TCouleurControle FCouleur;
  TCanvas* FCanvas = nullptr;
};

class TQSSkinPanel : public TQSCustomSkinPanel {
 public:
  using TQSCustomSkinPanel::TQSCustomSkinPanel;
};

}  // namespace ks
