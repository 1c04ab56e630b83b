/*
 * Draws the group boxes and lays out their content, with a skinned form of each. Disposer turns
 * the font height and the border width into contents margins, so the setters and events that alter
 * those, the widget size or the layout direction run it again. Painting fills the background, lets
 * FArrondi trace the outline in RectCadre, then writes the caption over the line. The check-box
 * variant keeps the base caption empty and lets a child box stand in the band instead. The skinned
 * classes register AppliquerSkin with their companion object and ask it to initialise before each
 * painting and after a change of parent.
 */
#include "ecran/controles/BoiteGroupe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

namespace {

constexpr TColor cCouleurContourGroupe = 0xB3B3B3;  // CouleurMoyen1 of "Souris"

// Copies what differs of AModele into AFont (the colour with ACouleur).
bool PrendrePoliceGroupe(TFont& AFont, const TFont& AModele, bool ACouleur) {
  const TFont avant = AFont;
  if (AFont.Name() != AModele.Name()) AFont.SetName(AModele.Name());
  if (AFont.Size() != AModele.Size()) AFont.SetSize(AModele.Size());
  if (ACouleur && AFont.Color() != AModele.Color()) AFont.SetColor(AModele.Color());
  if (AFont.Style() != AModele.Style()) AFont.SetStyle(AModele.Style());
  return !(avant == AFont);
}

}  // namespace

TQSCustomGroupBox::TQSCustomGroupBox(QWidget* AParent)
    : QWidget(AParent),
      FArrondi(std::make_unique<TQSCustomArrondi>(this)),
      FTransmetteurActivation(std::make_unique<TQSTransmetteurActivation>(this)),
      FFont(PoliceControleParDefaut()),
      FCouleur(this, clBtnFace) {
  FCouleur.SetParentColor(true);
  FArrondi->CouleurBordure()->SetCouleurActive(cCouleurContourGroupe);
  FArrondi->CouleurBordure()->SetCouleurInactive(cCouleurContourGroupe);
  FArrondi->SetRayonCourbure(8);
  FArrondi->SetCoinsArrondis(CoinsArrondisParDefaut);
  FArrondi->SetParentRayonCourbure(true);
  FArrondi->SetParentCoinsArrondis(true);
  FArrondi->SetBordure(true);
  FArrondi->SetLargeurBordure(1);
  FArrondi->SetMAJRegion(true);
  // Inside a constructor the virtual call stops at this class's version, so a derived class with
  // its own Disposer has to call it again once its members exist.
  Disposer();
}

// The transmitter goes first, while the other members still live. The methods that forward to it
// test the pointer, which is null from here on.
TQSCustomGroupBox::~TQSCustomGroupBox() { FTransmetteurActivation.reset(); }

HRESULT TQSCustomGroupBox::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  // IInterface is reachable through more than one base, so the cast names the path. Taking the
  // same path at each call gives the same IInterface pointer for one object. An unknown IID leaves
  // o null, which goes to *Obj along with E_NOINTERFACE.
  if (!ChercherInterface<TQSCustomGroupBox, IArrondissable, ITransmetteurActivable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<IArrondissable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

TNotifyEventControle TQSCustomGroupBox::GetSurActivationB() {
  return FTransmetteurActivation ? FTransmetteurActivation->GetSurActivationB() : TNotifyEventControle();
}

void TQSCustomGroupBox::SetSurActivationB(const TNotifyEventControle& ANotifyEvent) {
  if (FTransmetteurActivation) FTransmetteurActivation->SetSurActivationB(ANotifyEvent);
}

void TQSCustomGroupBox::MAJActivationDesDescandants(bool AActivation) {
  if (FTransmetteurActivation) FTransmetteurActivation->MAJActivationDesDescandants(AActivation);
}

void TQSCustomGroupBox::SetEnabled(bool AValeur) {
  setEnabled(AValeur);
  // Qt already disables children through their parent; this step also changes their own state.
  // Without GestionActivation they keep that state and are only disabled in effect.
  if (FGestionActivation && FTransmetteurActivation) MAJActivationDesDescandants(AValeur);
}

void TQSCustomGroupBox::SetCaption(const QString& ACaption) {
  FCaption = ACaption;
  update();
}

void TQSCustomGroupBox::SetFont(const TFont& AFont) {
  FFont = AFont;
  Disposer();
  update();
}

void TQSCustomGroupBox::SetBorderWidth(int AValeur) {
  // With border 1 and radius 8, 8 × 0.3 = 2.4 rounds to 2 and the minimum is 3: asking for 2 gives
  // 3, asking for 12 gives 12. The outline's values are read at the time of the call.
  const int minimum =
      int(FArrondi->LargeurBordure()) + int(std::nearbyint(double(FArrondi->RayonCourbure()) * 0.3));
  FBorderWidth = std::max(minimum, AValeur);
  Disposer();
  update();
}

int TQSCustomGroupBox::HauteurTexte() const {
  TCanvas mesure;
  mesure.Font() = FFont;
  // A fixed letter rather than the caption, so the band keeps its height when the caption changes
  // or is empty.
  return mesure.TextHeight(QStringLiteral("W"));
}

int TQSCustomGroupBox::HauteurBande() const { return HauteurTexte(); }

QRect TQSCustomGroupBox::RectCadre() const {
  // Integer division: a text height of 15 gives 7 + 3 = 10. A widget shorter than that gets a
  // frame of height 0, not a negative one.
  const int haut = HauteurTexte() / 2 + 3;
  return QRect(0, haut, width(), std::max(0, height() - haut));
}

void TQSCustomGroupBox::Disposer() {
  // With a border of 10 and a band of 16 the margins are 10, 26, 10, 10. HauteurBande is virtual,
  // so a taller band in a derived class pushes the client area down without a change here.
  setContentsMargins(FBorderWidth, FBorderWidth + HauteurBande(), FBorderWidth, FBorderWidth);
}

void TQSCustomGroupBox::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  const int h = HauteurTexte();
  canevas.Brush().Color = Color();
  canevas.Brush().Style = TBrushStyle::bsSolid;
  canevas.FillRect(rect());
  canevas.FillRect(QRect(0, 0, width(), h + FBorderWidth));
  // The order matters: the fills would erase the outline, and the outline would cross the caption
  // if it were drawn after it.
  FArrondi->AppliquerArrondis(false, canevas, FRegion, RectCadre(), true);
  if (FCaption.isEmpty()) return;
  canevas.Font() = FFont;
  // Replaces whatever colour FFont carries, so a skin font's colour does not show in this caption.
  canevas.Font().SetColor(isEnabled() ? clBlack : FCouleurTexteInactif);
  // The opaque mode paints the brush colour behind the letters, which is what interrupts the
  // frame's line there and nowhere else.
  canevas.SetBkMode(OPAQUE);
  canevas.Brush().Color = Color();
  QRect zone(0, 0, width(), h);
  canevas.DrawText(FCaption, zone, DT_SINGLELINE | DT_NOPREFIX | (isRightToLeft() ? DT_RIGHT : 0));
}

void TQSCustomGroupBox::resizeEvent(QResizeEvent* AEvenement) {
  FArrondi->SetMAJRegion(true);
  QWidget::resizeEvent(AEvenement);
  // The margins do not depend on the size, but the check-box variant places its box from width()
  // when right to left.
  Disposer();
}

void TQSCustomGroupBox::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  switch (AEvenement->type()) {
    // The caption colour is chosen from isEnabled() while painting, so a state inherited from the
    // parent needs a repaint too, even when SetEnabled was never called.
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
      update();
      break;
    case QEvent::LayoutDirectionChange:
      Disposer();
      update();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------------------

TQSSkinGroupBox::TQSSkinGroupBox(QWidget* AParent) : TQSCustomGroupBox(AParent), TSkinnableParCompagnon(this) {
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
}

TQSSkinGroupBox::~TQSSkinGroupBox() { FQSSkinInformations.reset(); }

HRESULT TQSSkinGroupBox::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSSkinGroupBox, ISkinnable, IArrondissable, ITransmetteurActivable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

void TQSSkinGroupBox::AppliquerSkin(TQSbsSkinData* ASkinData) {
  Arrondi()->CouleurBordure()->SetCouleurActive(ASkinData->SkinJeuxCouleurs().CouleurMoyen1);
  Arrondi()->CouleurBordure()->SetCouleurInactive(ASkinData->SkinJeuxCouleurs().CouleurMoyen1);
  // The font depends on UseSkinFont here, while the check-box variant takes its slot whatever that
  // setting. A slot without a font leaves the current one.
  if (FQSSkinInformations->GetUseSkinFont()) {
    TFont police = Font();
    if (const TFont* modele = ASkinData->GetPolice(4); modele && PrendrePoliceGroupe(police, *modele, true)) SetFont(police);
  }
  update();
}

void TQSSkinGroupBox::paintEvent(QPaintEvent* AEvenement) {
  FQSSkinInformations->InitSiNecessaire();
  TQSCustomGroupBox::paintEvent(AEvenement);
}

bool TQSSkinGroupBox::event(QEvent* AEvenement) {
  const bool resultat = TQSCustomGroupBox::event(AEvenement);
  // The base class handles the event first. The pointer is tested because the destructor empties
  // it before the base classes are torn down.
  if (AEvenement->type() == QEvent::ParentChange && FQSSkinInformations) FQSSkinInformations->InitSiNecessaire();
  return resultat;
}

// ---------------------------------------------------------------------------

TQSCustomCheckBoxGroupBox::TQSCustomCheckBoxGroupBox(QWidget* AParent)
    : TQSCustomGroupBox(AParent), FCaseACocher(new TQSCustomCheckBox(this)) {
  // The qualified call skips the override, which writes to the box. FCaption stays empty, so the
  // base painting returns before drawing any text.
  TQSCustomGroupBox::SetCaption(QString());
  FCaseACocher->SetTabStop(false);
  FCaseACocher->SetAutoSize(false);
  FCaseACocher->SetCaption(objectName());
  // An opaque box in the group's colour hides the frame's line behind it, as the opaque text does
  // in the base class.
  FCaseACocher->SetTransparent(false);
  FCaseACocher->SetParentColor(true);
  FCaseACocher->SetFont(Font());
  FCaseACocher->installEventFilter(this);
  Disposer();
}

void TQSCustomCheckBoxGroupBox::SetCaption(const QString& ACaption) {
  FCaseACocher->SetCaption(ACaption);
  Disposer();
  update();
}

void TQSCustomCheckBoxGroupBox::SetFont(const TFont& AFont) {
  TQSCustomGroupBox::SetFont(AFont);
  FCaseACocher->SetFont(AFont);
  // The base SetFont has already run Disposer, but with the box still in its old font. The box's
  // width is measured in its own font, so the layout is done again.
  Disposer();
}

void TQSCustomCheckBoxGroupBox::SetCBChecked(bool AValeur) {
  FCaseACocher->SetChecked(AValeur);
  update();
}

void TQSCustomCheckBoxGroupBox::SetCBCheckedSansEvenement(bool AValeur) {
  FCaseACocher->SetCheckedSansEvenement(AValeur);
  update();
}

void TQSCustomCheckBoxGroupBox::SetCBState(TCheckBoxState AValeur) {
  FCaseACocher->SetState(AValeur);
  update();
}

void TQSCustomCheckBoxGroupBox::SetCBCouleurCoche(TColor ACouleur) { FCaseACocher->SetCouleurCoche(ACouleur); }

void TQSCustomCheckBoxGroupBox::SetCBCouleurAppui(TColor ACouleur) { FCaseACocher->SetCouleurAppui(ACouleur); }

void TQSCustomCheckBoxGroupBox::SetTag(int ATag) {
  FTag = ATag;
  FCaseACocher->setProperty("Tag", ATag);
}

int TQSCustomCheckBoxGroupBox::HauteurBande() const { return std::max(HauteurTexte(), HauteurCase()); }

void TQSCustomCheckBoxGroupBox::Disposer() {
  TQSCustomGroupBox::Disposer();
  if (!FCaseACocher) return;
  TCanvas mesure;
  mesure.Font() = FCaseACocher->Font();
  const QString& texte = FCaseACocher->Caption();
  // A text 40 pixels wide gives a box of 65; without text 13 remain.
  const int largeur = texte.isEmpty() ? 13 : mesure.TextWidth(texte) + 25;
  const int bordure = int(Arrondi()->LargeurBordure());
  // The box overhangs the edge by the border width. In a group 220 wide with border 1, a box of 65
  // starts at 156 when right to left and ends one pixel past the edge; left to right it starts at
  // -1.
  const int gauche = isRightToLeft() ? width() + bordure - largeur : -bordure;
  FCaseACocher->setGeometry(gauche, 0, largeur, HauteurBande());
  FRectCase = FCaseACocher->geometry();
}

bool TQSCustomCheckBoxGroupBox::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // A double click on the box is its first click only: it toggles once. The
  // second press is already with the box, so its release is made to fall
  // outside it.
  if (AObjet == FCaseACocher && AEvenement->type() == QEvent::MouseButtonDblClick) {
    FAnnulerRelachement = true;
    return true;
  }
  if (AObjet == FCaseACocher && AEvenement->type() == QEvent::MouseButtonRelease && FAnnulerRelachement) {
    // Cleared before sending: the replacement release passes through this same filter, and with
    // the flag still set it would be replaced again without end.
    FAnnulerRelachement = false;
    const auto* relachement = static_cast<QMouseEvent*>(AEvenement);
    // The box's own coordinates start at (0, 0), so (-1, -1) lies outside it. The box still gets a
    // release to end its press, but not one that counts as a click.
    QMouseEvent dehors(QEvent::MouseButtonRelease, QPointF(-1, -1), relachement->globalPosition(),
                       relachement->button(), relachement->buttons(), relachement->modifiers());
    QCoreApplication::sendEvent(FCaseACocher, &dehors);
    return true;
  }
  return TQSCustomGroupBox::eventFilter(AObjet, AEvenement);
}

// ---------------------------------------------------------------------------

TQSSkinCheckBoxGroupBox::TQSSkinCheckBoxGroupBox(QWidget* AParent)
    : TQSCustomCheckBoxGroupBox(AParent), TSkinnableParCompagnon(this) {
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
}

TQSSkinCheckBoxGroupBox::~TQSSkinCheckBoxGroupBox() { FQSSkinInformations.reset(); }

HRESULT TQSSkinCheckBoxGroupBox::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSSkinCheckBoxGroupBox, ISkinnable, IArrondissable, ITransmetteurActivable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

void TQSSkinCheckBoxGroupBox::AppliquerSkin(TQSbsSkinData* ASkinData) {
  const TJeuxCouleurs& jeu = ASkinData->SkinJeuxCouleurs();
  // The group stops following its parent's colour before it takes its own from the skin.
  SetParentColor(false);
  SetColor(jeu.CouleurLight);
  SetCBCouleurCoche(jeu.CouleurFoncee);
  SetCBCouleurAppui(jeu.CouleurMoyen1);
  Arrondi()->CouleurBordure()->SetCouleurActive(jeu.CouleurMoyen1);
  Arrondi()->CouleurBordure()->SetCouleurInactive(jeu.CouleurMoyen1);
  TFont police = Font();
  // SetFont is virtual, so the box receives the font and is measured again as well.
  if (const TFont* modele = ASkinData->GetPolice(1); modele && PrendrePoliceGroupe(police, *modele, true)) SetFont(police);
  update();
}

void TQSSkinCheckBoxGroupBox::paintEvent(QPaintEvent* AEvenement) {
  FQSSkinInformations->InitSiNecessaire();
  TQSCustomCheckBoxGroupBox::paintEvent(AEvenement);
}

bool TQSSkinCheckBoxGroupBox::event(QEvent* AEvenement) {
  const bool resultat = TQSCustomCheckBoxGroupBox::event(AEvenement);
  if (AEvenement->type() == QEvent::ParentChange && FQSSkinInformations) FQSSkinInformations->InitSiNecessaire();
  return resultat;
}

}  // namespace ks
