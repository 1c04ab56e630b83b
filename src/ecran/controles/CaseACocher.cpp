/*
 * Check boxes and radio buttons that draw themselves and share one base class for state, input,
 * measuring and painting. A mouse release, a key release, the accelerator or code calling Click
 * all end in Basculer, where each kind picks its next state and stores it with SetState or
 * SetChecked. Those setters then call Changement, which fires OnClick and, for a radio button,
 * first unchecks its group. A change of caption, font or word wrap goes through Retailler, whose
 * measure, MesureAuto, also serves the painting. The skinned classes only feed colours and a font
 * into the same setters.
 */
#include "ecran/controles/CaseACocher.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <typeinfo>

#include "ecran/skin/DessinerObjet.h"
#include "ecran/skin/SkinData.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

namespace {
// The room between the box and the caption, counted in the auto size.
constexpr int EcartLibelle = 12;

// The skin's colours and font on a control (AppliquerSkin of both kinds).
void AppliquerSkinCBRB(TQSCustomCBRB& AControle, ISkinnable& ASkinnable, TQSbsSkinData* ASkinData, int ASlotPolice,
                       bool ACouleurAppui) {
  // Without skin data the control keeps the colours and font it has.
  if (!ASkinData) return;
  const TJeuxCouleurs& jeu = ASkinData->SkinJeuxCouleurs();
  // A control follows its parent's colour from creation, so the light colour only reaches one that
  // has stopped following it.
  if (!AControle.ParentColor()) AControle.SetColor(jeu.CouleurLight);
  AControle.SetCouleurCoche(jeu.CouleurFoncee);
  if (ACouleurAppui) AControle.SetCouleurAppui(jeu.CouleurMoyen1);
  if (!ASkinnable.GetUseSkinFont()) return;
  const TFont* police = ASkinData->GetPolice(ASlotPolice);
  // The changes are gathered in a copy and handed over once: SetFont then measures and repaints a
  // single time, or not at all when the font ends up equal to the current one.
  TFont font = AControle.Font();
  if (font.Name() != police->Name()) font.SetName(police->Name());
  if (font.Height() != police->Height()) font.SetHeight(police->Height());
  if (font.Color() != police->Color()) font.SetColor(police->Color());
  if (!(font.Style() == police->Style())) font.SetStyle(police->Style());
  AControle.SetFont(font);
}
}  // namespace

// ---------------------------------------------------------------------------

TQSCustomCBRB::TQSCustomCBRB(QWidget* AParent)
    : QWidget(AParent), FFont(PoliceControleParDefaut()), FCouleur(this, 0xF5F5F5) {
  // Initialising until the end: no auto size.
  resize(93, 17);
  SetTabStop(true);
  FCouleur.SetParentColor(true);
  // Cleared last because Retailler is still pure virtual while this constructor runs; a setter
  // that reached it here would call a method without a body.
  FInitialisation = false;
}

// Once the derived part is gone, Changement has no body left, so the flag makes SetState return
// before calling it.
TQSCustomCBRB::~TQSCustomCBRB() { FDestruction = true; }

void TQSCustomCBRB::SetState(TCheckBoxState AValue) {
  if (FDestruction) return;
  FState = AValue;
  // Grayed counts as not checked: Checked() is false for both grayed and unchecked, and only
  // State() tells them apart.
  FChecked = AValue == TCheckBoxState::cbChecked;
  update();
  Changement();
}

void TQSCustomCBRB::SetChecked(bool AValue) {
  // The second test lets a grayed box become unchecked. Its FChecked is already false, so
  // SetChecked(false) would otherwise look like no change and leave it grayed.
  if (AValue == FChecked && FState != TCheckBoxState::cbGrayed) return;
  SetCheckedSansEvenement(AValue);
  Changement();
}

// On a radio button this also leaves the rest of the group as it is, since the others are
// unchecked in Changement.
void TQSCustomCBRB::SetCheckedSansEvenement(bool AValue) {
  if (AValue == FChecked && FState != TCheckBoxState::cbGrayed) return;
  FChecked = AValue;
  FState = AValue ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked;
  update();
}

void TQSCustomCBRB::SetAutoSize(bool AValue) {
  FAutoSize = AValue;
  RetaillerSiPossible();
}

void TQSCustomCBRB::SetWordWrap(bool AValue) {
  if (AValue == FWordWrap) return;
  FWordWrap = AValue;
  RetaillerSiPossible();
}

void TQSCustomCBRB::SetTransparent(bool AValue) {
  FTransparent = AValue;
  update();
}

void TQSCustomCBRB::SetCaption(const QString& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  // The old accelerator is released first, or its letter would go on being grabbed after the
  // caption changed. An id of 0 means that the caption has none, and event() tests for it.
  if (FRaccourci) releaseShortcut(FRaccourci);
  const QKeySequence accelerateur = QKeySequence::mnemonic(ACaption);
  FRaccourci = accelerateur.isEmpty() ? 0 : grabShortcut(accelerateur);
  RetaillerSiPossible();
  update();
}

void TQSCustomCBRB::SetFont(const TFont& AFont) {
  if (AFont == FFont) return;
  FFont = AFont;
  RetaillerSiPossible();
  update();
}

// Without the tab stop a click still gives the focus, but AfficherFocus then hides the focus
// rectangle.
void TQSCustomCBRB::SetTabStop(bool ATabStop) { setFocusPolicy(ATabStop ? Qt::StrongFocus : Qt::ClickFocus); }

void TQSCustomCBRB::SetCouleurCoche(TColor ACouleur) {
  FCouleurCoche = ACouleur;
  update();
}

void TQSCustomCBRB::SetCouleurAppui(TColor ACouleur) {
  FCouleurAppui = ACouleur;
  update();
}

void TQSCustomCBRB::Click() { Basculer(); }

bool TQSCustomCBRB::AfficherFocus() { return TabStop() && hasFocus(); }

TQSCustomCBRB::TMesureAuto TQSCustomCBRB::MesureAuto(int ARetraitLargeur, int AAjoutLargeur) const {
  TCanvas canevas;
  canevas.Font() = FFont;
  const int hauteurW = canevas.TextHeight(QStringLiteral("W"));
  TMesureAuto mesure;
  int largeur = width();
  if (FWordWrap) {
    QRect zone(0, 0, width() - ARetraitLargeur, 0);
    canevas.DrawText(FCaption, zone, DT_CALCRECT | DT_WORDBREAK);
    // An empty or very short text still counts as one line, so the control never shrinks below its
    // font's line.
    mesure.HauteurTexte = std::max(hauteurW, zone.height());
  } else {
    QRect zone(0, 0, 0, 0);
    canevas.DrawText(FCaption, zone, DT_CALCRECT | DT_SINGLELINE);
    mesure.HauteurTexte = hauteurW;
    largeur = zone.width() + AAjoutLargeur;
  }
  // With a line of 13 pixels and a box of 11: max(13 + 2, 11) + 4 = 19 pixels high.
  mesure.Taille = QSize(largeur, std::max(mesure.HauteurTexte + 2, TailleBoite().height()) + 4);
  return mesure;
}

void TQSCustomCBRB::RetaillerSiPossible() {
  if (!FInitialisation) Retailler();
}

void TQSCustomCBRB::PeindreFond(TCanvas& ACanvas) {
  if (FTransparent) {
    TQSDessinerObjet::DoTrans(ACanvas, this, true);
    return;
  }
  ACanvas.Brush() = {Color(), TBrushStyle::bsSolid};
  ACanvas.FillRect(rect());
}

void TQSCustomCBRB::PeindreTexte(TCanvas& ACanvas, int ALargeurBoite, int AHauteurTexte) {
  // Only the canvas's font is changed; FFont keeps its colour for when the control is enabled
  // again.
  if (!isEnabled()) ACanvas.Font().SetColor(FCouleurInactif);
  ACanvas.Brush().Style = TBrushStyle::bsClear;
  // Centres the text: 13 pixels in a height of 19 start at 3. A text as high as the control or
  // higher starts at 1 and loses its end, not its beginning.
  const int haut = AHauteurTexte < height() ? (height() - AHauteurTexte) / 2 : 1;
  const uint32_t lignes = FWordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  // Both directions leave 6 pixels between box and text and 6 at the far edge. For a width of 93
  // and a box of 11, the text runs from 17 to 87, or from 6 to 76 right to left: 70 pixels either
  // way.
  if (DroiteAGauche()) {
    QRect zone(6, haut, width() - ALargeurBoite - 6 - 6, height() - 1 - haut);
    ACanvas.DrawText(FCaption, zone, lignes | DT_RIGHT);
  } else {
    const int gauche = ALargeurBoite + 6;
    QRect zone(gauche, haut, width() - 6 - gauche, height() - 1 - haut);
    ACanvas.DrawText(FCaption, zone, lignes | DT_LEFT);
  }
}

void TQSCustomCBRB::PeindreFocus(TCanvas& ACanvas, QSize AAuto, int ARetraitDroite) {
  if (!AfficherFocus() || !ACanvas.Peintre()) return;
  int haut = 1, bas = height() - 1;
  // The rectangle surrounds the auto height, centred, not the whole control: for a height of 29
  // and an auto height of 19 it runs from 7 to 22. A control lower than its auto height gets the
  // rectangle one pixel inside its edges.
  if (height() >= AAuto.height()) {
    haut = (height() - AAuto.height()) / 2 + 2;
    bas = (height() + AAuto.height()) / 2 - 2;
  }
  const int largeur = std::min(AAuto.width(), width());
  int gauche = 0, droite = largeur - ARetraitDroite;
  if (DroiteAGauche()) {
    gauche = width() - largeur + 5;
    droite = width();
  }
  QStyleOptionFocusRect option;
  option.initFrom(this);
  option.rect = QRect(gauche, haut, droite - gauche, bas - haut);
  // Some styles draw the focus frame only when the focus change is marked as coming from the
  // keyboard, so the mark is set even after a mouse click.
  option.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
  option.backgroundColor = CouleurQt(Color());
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, ACanvas.Peintre(), this);
}

void TQSCustomCBRB::PeindreHorsEcran(const std::function<void(TCanvas& ACanvas)>& ADessin) {
  TBitmap image;
  image.SetSize(width(), height());
  {
    // The inner block ends the canvas before the picture is read and copied to the widget.
    TCanvasImage canevas(image);
    canevas.Font() = FFont;
    ADessin(canevas);
  }
  QPainter peintre(this);
  peintre.drawImage(0, 0, image.Image());
}

void TQSCustomCBRB::resizeEvent(QResizeEvent* AEvenement) { QWidget::resizeEvent(AEvenement); }

void TQSCustomCBRB::EnfoncerSouris() {
  FSourisEnfoncee = true;
  if (focusPolicy() != Qt::NoFocus && isEnabled() && isVisible()) setFocus(Qt::MouseFocusReason);
  update();
}

void TQSCustomCBRB::mousePressEvent(QMouseEvent* AEvenement) {
  QWidget::mousePressEvent(AEvenement);
  if (AEvenement->button() != Qt::LeftButton) return;
  FClicEnCours = true;
  EnfoncerSouris();
}

void TQSCustomCBRB::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  // Qt sends the second press of two quick clicks as a double click. Treating it as a press lets a
  // check box change twice, once for each click.
  if (!FDoubleClics) {
    // A second click.
    mousePressEvent(AEvenement);
    return;
  }
  QWidget::mouseDoubleClickEvent(AEvenement);
  if (AEvenement->button() == Qt::LeftButton) EnfoncerSouris();
}

void TQSCustomCBRB::mouseReleaseEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() == Qt::LeftButton && FClicEnCours) {
    FClicEnCours = false;
    // Releasing outside the control cancels the click.
    if (rect().contains(AEvenement->position().toPoint())) Click();
  }
  // Cleared after Click, so an OnClick handler still sees SourisEnfoncee() true. The control is
  // used again here, so a handler must not delete it directly; deleteLater suits.
  FSourisEnfoncee = false;
  update();
  QWidget::mouseReleaseEvent(AEvenement);
}

void TQSCustomCBRB::keyReleaseEvent(QKeyEvent* AEvenement) {
  QWidget::keyReleaseEvent(AEvenement);
  // A key held down sends repeated releases; skipping them gives one click for each real release.
  if (AEvenement->isAutoRepeat() || !ClavierActif()) return;
  const int touche = AEvenement->key();
  if ((touche == Qt::Key_Space || touche == Qt::Key_Return || touche == Qt::Key_Enter) && hasFocus() && isEnabled()) {
    update();
    Click();
  }
}

void TQSCustomCBRB::focusInEvent(QFocusEvent* AEvenement) {
  QWidget::focusInEvent(AEvenement);
  if (!FDestruction) update();
}

void TQSCustomCBRB::focusOutEvent(QFocusEvent* AEvenement) {
  QWidget::focusOutEvent(AEvenement);
  if (!FDestruction) update();
}

void TQSCustomCBRB::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  // Frame, mark and text take the disabled colour at painting time, so a repaint is enough.
  if (AEvenement->type() == QEvent::EnabledChange) update();
}

bool TQSCustomCBRB::event(QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::Shortcut && FRaccourci &&
      static_cast<QShortcutEvent*>(AEvenement)->shortcutId() == FRaccourci) {
    if (!isEnabled()) return false;
    // The focus moves before the click, as with the mouse. On a radio button that move may already
    // check it through FocusRecu; the Click below then finds it checked and does not fire OnClick
    // again.
    if (focusPolicy() != Qt::NoFocus && isVisible()) setFocus(Qt::ShortcutFocusReason);
    Click();
    return true;
  }
  return QWidget::event(AEvenement);
}

// ---------------------------------------------------------------------------

TQSCustomCheckBox::TQSCustomCheckBox(QWidget* AParent) : TQSCustomCBRB(AParent) {
  FHauteurBoite = 11;
  FLargeurBoite = 11;
  FHauteurCoche = 7;
  FLargeurCoche = 7;
}

void TQSCustomCheckBox::Changement() {
  if (OnClick) OnClick(this);
}

void TQSCustomCheckBox::Basculer() {
  if (!isEnabled()) return;
  switch (State()) {
    case TCheckBoxState::cbUnchecked:
      SetState(AllowGrayed() ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
      break;
    case TCheckBoxState::cbChecked:
      SetState(TCheckBoxState::cbUnchecked);
      break;
    // AllowGrayed is not consulted: a box grayed by code can be clicked out of that state even
    // when clicks cannot lead into it.
    case TCheckBoxState::cbGrayed:
      SetState(TCheckBoxState::cbChecked);
      break;
  }
  update();
}

TQSCustomCBRB::TMesureAuto TQSCustomCheckBox::MesureCheckBox(bool APourPeinture) const {
  const int ecart = Caption().isEmpty() ? 0 : EcartLibelle;
  const int ajout = FLargeurBoite + ecart + 2;
  // The paint's 11 + 12 = 23 is exactly what PeindreTexte takes off the width, so the wrapped
  // height is measured on the width really drawn. The auto size takes off 25 with a caption: 68
  // pixels instead of 70 for a width of 93.
  return MesureAuto(APourPeinture ? FLargeurBoite + EcartLibelle : ajout, ajout);
}

void TQSCustomCheckBox::Retailler() {
  if (!AutoSize()) return;
  const TMesureAuto mesure = MesureCheckBox(false);
  // This resize comes back through resizeEvent to Retailler. It stops there because the second
  // measure gives the same size, and Qt sends no event for an unchanged one.
  resize(mesure.Taille);
  update();
}

void TQSCustomCheckBox::resizeEvent(QResizeEvent* AEvenement) {
  // With AutoSize, a size given from outside is corrected at once: the height always, the width
  // only on one line, since word wrap keeps the width it is given.
  Retailler();
  TQSCustomCBRB::resizeEvent(AEvenement);
}

void TQSCustomCheckBox::paintEvent(QPaintEvent*) {
  // A paint that arrives while one is running is dropped, so drawing the parent's content behind a
  // transparent box cannot recurse into this method.
  if (FPeinture) return;
  FPeinture = true;
  PeindreHorsEcran([this](TCanvas& ACanvas) { Dessiner(ACanvas); });
  FPeinture = false;
}

void TQSCustomCheckBox::Dessiner(TCanvas& ACanvas) {
  // The 6 is the 2 + 4 that MesureAuto adds to the line: with a line of 13, (19 - 11) / 2 = 4. The
  // box's place depends on the font alone, so it does not move down in a taller control.
  const int y0 = (ACanvas.TextHeight(QStringLiteral("W")) + 6 - FHauteurBoite) / 2;
  const TMesureAuto mesure = MesureCheckBox(true);
  PeindreFond(ACanvas);
  const int gaucheBoite = DroiteAGauche() ? width() - FLargeurBoite - 1 : 1;
  ACanvas.Brush() = {CouleurCadreEtat(), TBrushStyle::bsSolid};
  ACanvas.FrameRect(QRect(gaucheBoite, y0, FLargeurBoite, FHauteurBoite));
  const QRect interieur(gaucheBoite + 1, y0 + 1, FLargeurBoite - 2, FHauteurBoite - 2);
  if (SourisEnfoncee()) {
    ACanvas.Brush() = {CouleurAppui(), TBrushStyle::bsSolid};
    ACanvas.FillRect(interieur);
  } else if (isEnabled()) {
    ACanvas.Brush() = {CouleurFond(), TBrushStyle::bsSolid};
    ACanvas.FillRect(interieur);
  }
  if (State() != TCheckBoxState::cbUnchecked) {
    // Centred in the box: (11 - 7) / 2 = 2, which leaves one pixel between the frame and the mark.
    const QRect coche(gaucheBoite + (FLargeurBoite - FLargeurCoche) / 2, y0 + (FHauteurBoite - FHauteurCoche) / 2,
                      FLargeurCoche, FHauteurCoche);
    if (State() == TCheckBoxState::cbChecked) {
      ACanvas.Brush() = {CouleurCocheEtat(), TBrushStyle::bsSolid};
      ACanvas.FillRect(coche);
    } else {
      TQSDessinerObjet::DessinerHachures(ACanvas, coche, 3, 1, CouleurCocheEtat());
    }
  }
  PeindreTexte(ACanvas, FLargeurBoite, mesure.HauteurTexte);
  // Without a caption the rectangle reaches one pixel past the auto width, to go round the box
  // instead of cutting through it.
  PeindreFocus(ACanvas, mesure.Taille, Caption().isEmpty() ? -1 : 5);
}

// ---------------------------------------------------------------------------

TQSCustomRadioButton::TQSCustomRadioButton(QWidget* AParent) : TQSCustomCBRB(AParent) {
  FDoubleClics = true;
  FDiametre = 11;
  FDiametrePoint = 5;
  FGroupeIndex = 0;
  // focusInEvent does not say which widget lost the focus, so the application's signal is used. It
  // reports every focus change, hence the filter on this control.
  FSuiviFocus = QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* AAncien, QWidget* ANouveau) {
    if (ANouveau == this) FocusRecu(AAncien);
  });
}

// Qt would cut the connection only in the QObject destructor; until then a focus change could run
// FocusRecu on a partly destroyed button.
TQSCustomRadioButton::~TQSCustomRadioButton() { QObject::disconnect(FSuiviFocus); }

// AAncien is null when no widget of the application had the focus, for instance when its window
// becomes active again; the button is then not clicked.
void TQSCustomRadioButton::FocusRecu(QWidget* AAncien) {
  // The rule names the class of the window that lost the focus: the radio
  // buttons of exactly this class, not those of a derived one.
  if (!AAncien || AAncien == this || typeid(*AAncien) != typeid(TQSCustomRadioButton)) return;
  Click();
}

void TQSCustomRadioButton::Changement() {
  // Ends the chain started below: SetChecked(false) on another button calls its Changement, which
  // returns here without touching the group or firing OnClick.
  if (!Checked()) return;
  SetTabStop(true);
  if (QWidget* parent = parentWidget()) {
    // Only direct children of the same parent are looked at, derived radio buttons included. A
    // button without a parent has no group.
    for (QObject* objet : parent->children()) {
      auto* autre = dynamic_cast<TQSCustomRadioButton*>(objet);
      if (!autre || autre == this || autre->GroupeIndex() != FGroupeIndex) continue;
      autre->SetChecked(false);
      autre->SetTabStop(false);
    }
  }
  // Fired last, so the handler finds the group already with one button checked, and may add or
  // remove siblings without disturbing the loop.
  if (OnClick) OnClick(this);
}

void TQSCustomRadioButton::Basculer() {
  // A click on a checked button changes nothing and fires no event; only another button of its
  // group, or code, unchecks it.
  if (!Checked()) SetChecked(true);
  update();
}

void TQSCustomRadioButton::Retailler() {
  if (!AutoSize()) return;
  const TMesureAuto mesure = MesureAuto(FDiametre + EcartLibelle, FDiametre + EcartLibelle);
  resize(mesure.Taille);
  update();
}

void TQSCustomRadioButton::resizeEvent(QResizeEvent* AEvenement) {
  TQSCustomCBRB::resizeEvent(AEvenement);
  Retailler();
}

void TQSCustomRadioButton::paintEvent(QPaintEvent*) {
  PeindreHorsEcran([this](TCanvas& ACanvas) { Dessiner(ACanvas); });
}

void TQSCustomRadioButton::Dessiner(TCanvas& ACanvas) {
  const int y0 = (ACanvas.TextHeight(QStringLiteral("W")) + 6 - FDiametre) / 2;
  const TMesureAuto mesure = MesureAuto(FDiametre + EcartLibelle, FDiametre + EcartLibelle);
  PeindreFond(ACanvas);
  const int gauche = DroiteAGauche() ? width() - FDiametre - 1 : 1;
  ACanvas.Pen() = {CouleurCadreEtat(), 1};
  if (SourisEnfoncee())
    ACanvas.Brush() = {CouleurAppui(), TBrushStyle::bsSolid};
  else if (isEnabled())
    ACanvas.Brush() = {CouleurFond(), TBrushStyle::bsSolid};
  else
    ACanvas.Brush().Style = TBrushStyle::bsClear;
  ACanvas.Ellipse(QRect(gauche, y0, FDiametre, FDiametre));
  if (Checked()) {
    // (11 - 5) / 2 = 3 pixels between the circle's edge and the dot on each side.
    const int decalage = (FDiametre - FDiametrePoint) / 2;
    ACanvas.Pen() = {CouleurCocheEtat(), 1};
    ACanvas.Brush() = {CouleurCocheEtat(), TBrushStyle::bsSolid};
    ACanvas.Ellipse(QRect(gauche + decalage, y0 + decalage, FDiametrePoint, FDiametrePoint));
  }
  PeindreTexte(ACanvas, FDiametre, mesure.HauteurTexte);
  PeindreFocus(ACanvas, mesure.Taille, 5);
}

// ---------------------------------------------------------------------------

TQSSkinCheckBox::TQSSkinCheckBox(QWidget* AParent) : TQSCustomCheckBox(AParent), TSkinnableParCompagnon(this) {
  // Nothing is coloured here: the control keeps its default colours until the callback receives
  // skin data.
  SetOnInitialiseSkinData([this](TQSbsSkinData* ASkinData) { AppliquerSkin(ASkinData); });
}

// The control is passed twice, once for its colours and font and once as the skinnable that tells
// whether the skin's font is wanted.
void TQSSkinCheckBox::AppliquerSkin(TQSbsSkinData* ASkinData) { AppliquerSkinCBRB(*this, *this, ASkinData, 1, true); }

TQSSkinRadioButton::TQSSkinRadioButton(QWidget* AParent) : TQSCustomRadioButton(AParent), TSkinnableParCompagnon(this) {
  SetOnInitialiseSkinData([this](TQSbsSkinData* ASkinData) { AppliquerSkin(ASkinData); });
}

void TQSSkinRadioButton::AppliquerSkin(TQSbsSkinData* ASkinData) {
  // With false the skin leaves the inside colour of a held button alone; it stays at the default
  // unless SetCouleurAppui is called.
  AppliquerSkinCBRB(*this, *this, ASkinData, 0, false);
}

}  // namespace ks
