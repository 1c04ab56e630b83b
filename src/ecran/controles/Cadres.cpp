/*
 * Finishes frames in a second step, once the whole object exists, and ties frames and panel to
 * their skin companions. The constructors register a callback on the companion; skin data comes
 * back through it to AppliquerSkin, which sets the colour and then fires an event. The panel also
 * forwards its enabled state to a transmitter and lends out a canvas while it paints. Both skinned
 * classes drop their companion in their own destructor, since its callback captures the widget.
 */
#include "ecran/controles/Cadres.h"

#include <QEvent>
#include <QPainter>

#include "ecran/skin/SkinData.h"
#include "impression/moteur/Canevas.h"

namespace ks {

TQSCustomFrame::TQSCustomFrame(QWidget* AOwner) : QWidget(AOwner), FCouleur(this, clBtnFace) {
  setAutoFillBackground(true);
}

TQSCustomFrame::~TQSCustomFrame() = default;

void TQSCustomFrame::TerminerCreation() {
  // The virtual call reaches the derived class because its constructor has ended by now; a true
  // answer keeps the size set there, and false overwrites it.
  if (!ChargerRessource()) resize(320, 240);
}

// ---------------------------------------------------------------------------

TQSSkinFrame::TQSSkinFrame(QWidget* AOwner) : TQSSkinFrame(AOwner, nullptr) {}

TQSSkinFrame::TQSSkinFrame(QWidget* AOwner, TQSbsSkinData* ASkinData)
    : TQSFrame(AOwner), TSkinnableParCompagnon(this), FSkinDataInitiale(ASkinData) {
  setObjectName(QString());
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
}

TQSSkinFrame::~TQSSkinFrame() {
  if (OnDestroy) OnDestroy();
  FQSSkinInformations.reset();
}

void TQSSkinFrame::TerminerCreation() {
  TQSFrame::TerminerCreation();
  // Given now, so that a derived class's skin handler runs as its own.
  if (FSkinDataInitiale) SetQSSkinData(FSkinDataInitiale);
  ApresCreation();
  if (OnCreate) OnCreate();
}

void TQSSkinFrame::Loaded() {
  if (OnLoaded) OnLoaded();
}

void TQSSkinFrame::AppliquerSkin(TQSbsSkinData* ASkinData) {
  // ASkinData must not be null. The colour comes first, so a handler may read it or replace it.
  SetColor(ASkinData->SkinJeuxCouleurs().CouleurLight);
  if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
}

bool TQSSkinFrame::event(QEvent* AEvenement) {
  // Qt also sends Show and Hide when a parent is shown or hidden or the window is minimised, so
  // OnShowingChanged can fire without a call on the frame itself.
  const bool resultat = TQSFrame::event(AEvenement);
  if ((AEvenement->type() == QEvent::Show || AEvenement->type() == QEvent::Hide) && OnShowingChanged)
    OnShowingChanged();
  return resultat;
}

// ---------------------------------------------------------------------------

TQSCustomSkinPanel::TQSCustomSkinPanel(QWidget* AParent)
    : QFrame(AParent),
      TSkinnableParCompagnon(this),
      FTransmetteurActivation(std::make_unique<TQSTransmetteurActivation>(this)),
      FCouleur(this, clBtnFace) {
  setAutoFillBackground(true);
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
}

TQSCustomSkinPanel::~TQSCustomSkinPanel() {
  FQSSkinInformations.reset();
  FTransmetteurActivation.reset();
}

// *Obj is written in both outcomes, null with E_NOINTERFACE. References are not counted, so the
// pointer is valid only as long as the panel lives.
HRESULT TQSCustomSkinPanel::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSCustomSkinPanel, ISkinnable, ITransmetteurActivable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

TNotifyEventControle TQSCustomSkinPanel::GetSurActivationB() {
  return FTransmetteurActivation ? FTransmetteurActivation->GetSurActivationB() : TNotifyEventControle();
}

void TQSCustomSkinPanel::SetSurActivationB(const TNotifyEventControle& ANotifyEvent) {
  if (FTransmetteurActivation) FTransmetteurActivation->SetSurActivationB(ANotifyEvent);
}

void TQSCustomSkinPanel::MAJActivationDesDescandants(bool AActivation) {
  if (FTransmetteurActivation) FTransmetteurActivation->MAJActivationDesDescandants(AActivation);
}

void TQSCustomSkinPanel::AppliquerSkin(TQSbsSkinData* ASkinData) {
  SetColor(ASkinData->SkinJeuxCouleurs().CouleurLight);
  if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
}

void TQSCustomSkinPanel::AvantRetaillage() {
  if (OnPreResize) OnPreResize(this);
}

void TQSCustomSkinPanel::ApresRetaillage() {
  if (OnPostResize) OnPostResize(this);
}

void TQSCustomSkinPanel::paintEvent(QPaintEvent* AEvenement) {
  FQSSkinInformations->InitSiNecessaire();
  QFrame::paintEvent(AEvenement);
  if (!OnPaint) return;
  // Opened once QFrame's own painting has ended, as Qt allows one active painter on a widget.
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  // The canvas lives on the stack: FCanvas is cleared before it goes, so a handler must not keep
  // the pointer.
  FCanvas = &canevas;
  OnPaint(this);
  FCanvas = nullptr;
}

void TQSCustomSkinPanel::resizeEvent(QResizeEvent* AEvenement) {
  // Qt has already changed the geometry: going from 60 to 80 wide, both events read 80.
  AvantRetaillage();
  QFrame::resizeEvent(AEvenement);
  ApresRetaillage();
}

void TQSCustomSkinPanel::SetEnabled(bool AValeur) {
  setEnabled(AValeur);
  if (FGestionActivation && FTransmetteurActivation) MAJActivationDesDescandants(AValeur);
}

}  // namespace ks
