// How a control obtains its skin data: the interface ISkinnable, the two
// companions that implement it for a widget, and the look-up and the passing
// down of skin data along the parents and children of widgets.
//
// A form or frame is given its skin data once (SetQSSkinData); it passes it
// down to its children that have none, and a child never given any looks it
// up among its parents the first time it is painted or when it changes
// parent (its companion watches these events). Nil skin data passed down
// reaches every child companion of the program's own kind.
//
// A widget class that is skinnable derives from TSkinnableParCompagnon with
// its companion: TQSCustomSkinnable for the program's own controls, which
// keeps the skin data itself, TQSBSCustomSkinnable for the controls drawn by
// the skin pack (TControleSkinPack, SkinPack.h), whose skin data is the pack
// control's own. A control applies its skin in OnInitialiseSkinData, fired
// with the skin data each time it is given some.
//
// Threads: the interface thread. Ownership: a companion belongs to its
// widget and does not own the skin data; widgets answer their interfaces
// without counting (their owner frees them).
#pragma once

#include <functional>
#include <memory>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Interface.h"

class QObject;
class QWidget;

namespace ks {

class TQSbsSkinData;

// Fired with the skin data a control has just received (never nil).
using TEventInitSkinData = std::function<void(TQSbsSkinData* AQSbsSkinData)>;

struct ISkinnable : virtual IInterface {
  KS_INTERFACE(ISkinnable, "{ADFAF31E-B697-40A4-917B-A68180A263C9}")
  virtual TQSbsSkinData* GetQSSkinData() = 0;
  // ASkinData may be nil.
  virtual void SetQSSkinData(TQSbsSkinData* ASkinData) = 0;
  // The control has skin data.
  virtual bool IsInitialized() = 0;
  virtual TEventInitSkinData GetOnInitialiseSkinData() = 0;
  virtual void SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData) = 0;
  // Whether the control takes its font from the skin (the controls read it).
  virtual bool GetUseSkinFont() = 0;
  virtual void SetUseSkinFont(bool AUseSkinFont) = 0;
  // Forgets the skin data; with ATraiteControleFils, as SetQSSkinData(nil).
  virtual void ResetSkinData(bool ATraiteControleFils) = 0;

 protected:
  ~ISkinnable() = default;
};

// The ISkinnable of AObjet (a widget), nil when it has none.
Ptr<ISkinnable> SkinnableDe(QObject* AObjet);

// What both companions share: the widget they serve (not owned), which they
// watch for its first paint and its changes of parent, its skin-data event,
// its font flag and the look-up among its parents.
class TCompagnonSkinnable : public TObject {
  KS_CLASSE_DECLAREE(TCompagnonSkinnable, TObject)
 public:
  ~TCompagnonSkinnable() override;
  TCompagnonSkinnable(const TCompagnonSkinnable&) = delete;
  TCompagnonSkinnable& operator=(const TCompagnonSkinnable&) = delete;

  virtual TQSbsSkinData* GetQSSkinData() const = 0;
  virtual void SetQSSkinData(TQSbsSkinData* ASkinData) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ResetSkinData(bool ATraiteControleFils) = 0;
  TEventInitSkinData GetOnInitialiseSkinData() const { return FOnInitialiseSkinData; }
  void SetOnInitialiseSkinData(const TEventInitSkinData& AEvent) { FOnInitialiseSkinData = AEvent; }
  bool GetUseSkinFont() const { return FUseSkinFont; }
  void SetUseSkinFont(bool AUseSkinFont) { FUseSkinFont = AUseSkinFont; }
  // Looks the skin data up among the parents and takes it; whether found.
  bool Init();
  void InitSiNecessaire() {
    if (!IsInitialized()) Init();
  }
  QWidget* Control() const { return FControl; }

 protected:
  explicit TCompagnonSkinnable(QWidget* AControl);
  // Fires OnInitialiseSkinData with ASkinData, when both are there.
  void SignalerSkinData(TQSbsSkinData* ASkinData) const;

  QWidget* FControl;

 private:
  TEventInitSkinData FOnInitialiseSkinData;
  bool FUseSkinFont = true;
  std::unique_ptr<QObject> FObservateur;
};

// The companion of the program's own controls: it keeps the skin data.
class TQSCustomSkinnable : public TCompagnonSkinnable {
  KS_CLASSE_DECLAREE(TQSCustomSkinnable, TCompagnonSkinnable)
 public:
  explicit TQSCustomSkinnable(QWidget* AControl) : TCompagnonSkinnable(AControl) {}

  TQSbsSkinData* GetQSSkinData() const override { return FQSSkinData; }
  // Stores ASkinData, passes it down to the children (nil too), then fires
  // OnInitialiseSkinData with non-nil skin data; nothing when it is the
  // current one.
  void SetQSSkinData(TQSbsSkinData* ASkinData) override;
  bool IsInitialized() const override { return FQSSkinData != nullptr; }
  // With ATraiteControleFils, SetQSSkinData(nil); else the skin data is
  // only forgotten (nothing passed down, no event).
  void ResetSkinData(bool ATraiteControleFils) override;

 private:
  TQSbsSkinData* FQSSkinData = nullptr;
};

// The companion of the controls drawn by the skin pack: the skin data is the
// pack control's own (TControleSkinPack::SkinData); for a widget that is no
// pack control, there is none and setting it does nothing.
class TQSBSCustomSkinnable : public TCompagnonSkinnable {
  KS_CLASSE_DECLAREE(TQSBSCustomSkinnable, TCompagnonSkinnable)
 public:
  explicit TQSBSCustomSkinnable(QWidget* AControl) : TCompagnonSkinnable(AControl) {}

  // EInvalidCast when the pack control holds a skin that is no TQSbsSkinData.
  TQSbsSkinData* GetQSSkinData() const override;
  // Sets the pack control's skin data when it differs (nil also forgets the
  // object number of windowed and graphic controls) and then passes non-nil
  // skin data down; fires OnInitialiseSkinData with non-nil skin data, even
  // unchanged.
  void SetQSSkinData(TQSbsSkinData* ASkinData) override;
  bool IsInitialized() const override;
  // Clears the pack control's skin data (nothing passed down, no event).
  void ResetSkinData(bool ATraiteControleFils) override;
};

class TOutilSkinnable : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TOutilSkinnable, TClasseNonInstanciable)
 public:
  // The skin data of AControl when it is skinnable and initialised, else
  // that of its nearest such parent; false (nil) when there is none.
  static bool ChercherSkinData(QWidget* AControl, TQSbsSkinData*& AObjetSkinData);
  // The same among the parents of AControl only.
  static bool ChercherSkinDataParents(QWidget* AControl, TQSbsSkinData*& AObjetSkinData);
  // Passes ASkinData (may be nil) down to the children of AControl: a child
  // that is not skinnable passes it to its own children; a skinnable one
  // takes it when it has none or when it is nil.
  static void TransmettreSkinDataAuxEnfants(QWidget* AControl, TQSbsSkinData* ASkinData);
};

// The IInterface of a widget: not counted, answering the interfaces Is.
template <class... Is>
class TInterfacesWidget : public virtual Is... {
 public:
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override {
    void* o = nullptr;
    if (!ChercherInterface<TInterfacesWidget, Is...>(this, IID, o) && IID == IInterface::IID)
      o = static_cast<IInterface*>(this);
    *Obj = o;
    return o ? S_OK : E_NOINTERFACE;
  }
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

 protected:
  ~TInterfacesWidget() = default;
};

// A widget class that answers ISkinnable through its companion TCompagnon,
// made with the widget (given as AControl) and freed before it.
template <class TCompagnon>
class TSkinnableParCompagnon : public TInterfacesWidget<ISkinnable> {
 public:
  explicit TSkinnableParCompagnon(QWidget* AControl) : FQSSkinInformations(std::make_unique<TCompagnon>(AControl)) {}

  TCompagnon* QSSkinInformations() const { return FQSSkinInformations.get(); }

  TQSbsSkinData* GetQSSkinData() override { return FQSSkinInformations ? FQSSkinInformations->GetQSSkinData() : nullptr; }
  void SetQSSkinData(TQSbsSkinData* ASkinData) override {
    if (FQSSkinInformations) FQSSkinInformations->SetQSSkinData(ASkinData);
  }
  bool IsInitialized() override { return FQSSkinInformations && FQSSkinInformations->IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override {
    return FQSSkinInformations ? FQSSkinInformations->GetOnInitialiseSkinData() : TEventInitSkinData();
  }
  void SetOnInitialiseSkinData(const TEventInitSkinData& AEventInitSkinData) override {
    if (FQSSkinInformations) FQSSkinInformations->SetOnInitialiseSkinData(AEventInitSkinData);
  }
  bool GetUseSkinFont() override { return FQSSkinInformations && FQSSkinInformations->GetUseSkinFont(); }
  void SetUseSkinFont(bool AUseSkinFont) override {
    if (FQSSkinInformations) FQSSkinInformations->SetUseSkinFont(AUseSkinFont);
  }
  void ResetSkinData(bool ATraiteControleFils) override {
    if (FQSSkinInformations) FQSSkinInformations->ResetSkinData(ATraiteControleFils);
  }

 protected:
  ~TSkinnableParCompagnon() = default;

  std::unique_ptr<TCompagnon> FQSSkinInformations;
};

}  // namespace ks
