/*
 * Builds a title bar: a caption that can wrap, an optional picture on the left, and rows of small
 * image buttons on the right. Setters that change the content end in Disposer, which places
 * everything again, may change the panel's height, and is kept from re-entering itself by
 * FDisposition. Button clicks pass through Cliquer to the matching event, while SurvolerPoint
 * feeds hover events and tooltips to child controls. The skinned classes reload pictures, colours
 * and fonts in AppliquerSkin, run by the skin companion or by their own setters, then lay out
 * again.
 */
#include "ecran/controles/PanelTitre.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <array>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/Minuteries.h"
#include "ecran/controles/BoutonImagePlat.h"
#include "ecran/skin/DessinerObjet.h"
#include "ecran/skin/SkinData.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

namespace {

struct TDescriptionBouton {
  // Zero means a plain push button; any other value makes SetBouton give the button that group
  // index and let it stay down.
  int Groupe;
  // The name serves both as the built-in picture to load and as the key looked up in the skin.
  const char* Image;  // nil: none
  // Chooses the loader for built-in pictures only; a skin picture ignores it.
  bool Png;
};

// By TQSCustomPanelTitre::TBouton.
constexpr std::array<TDescriptionBouton, TQSCustomPanelTitre::NombreBoutons> DescriptionsBoutons{{
    {0, "CroixPourFermetureFenetre", false},
    {5, "PleinEcranPourBandeauTitre", false},
    {0, "FenetreTailleMaximiser", true},
    {0, "FenetreTaillePersonnalisee", true},
    {0, "OutilsPourBandeauTitre", false},
    {0, "MonsieurBrindel", false},
    {1, "PunaisePourBandeauTitre", false},
    {3, "ContactPourBandeauTitre", false},
    {2, "PhotoPourBandeauTitre", false},
    {4, "AssistantSaisieAppreciation", false},
    {1, nullptr, false},
}};

// The outcome of the lookup is not reported, so callers must test the pointer before using it.
Ptr<IMonsieurBrindel> MonsieurBrindel() {
  Ptr<IMonsieurBrindel> brindel;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(brindel);
  return brindel;
}

}  // namespace

TEllipsisLabel::TEllipsisLabel(QWidget* AParent) : QWidget(AParent) {}

// Only repaints: the label keeps its size, so whoever owns it must lay it out again, as
// SetCaptionTitre does.
void TEllipsisLabel::SetCaption(const QString& ACaption) {
  FCaption = ACaption;
  update();
}

void TEllipsisLabel::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  update();
}

void TEllipsisLabel::SetFont(const TFont& AFont) {
  FFont = AFont;
  update();
}

int TEllipsisLabel::LargeurTexte() const { return TQSRetaillageObjet::LargeurTexteSelonPolice(FFont, FCaption); }

// DT_CALCRECT makes DrawText measure without drawing. The text wraps at the current width, so the
// width must be right before this is called. An empty caption is measured as a space and keeps the
// height of one line.
int TEllipsisLabel::HauteurTexte() const {
  TCanvas mesure;
  mesure.Font() = FFont;
  QRect rectangle(0, 0, std::max(1, width()), 0);
  return mesure.DrawText(FCaption.isEmpty() ? QStringLiteral(" ") : FCaption, rectangle,
                         DT_CALCRECT | (FWordWrap ? DT_WORDBREAK : DT_SINGLELINE));
}

void TEllipsisLabel::AjusterTaille(bool ALargeurFixe) {
  if (!ALargeurFixe) resize(std::max(1, LargeurTexte()), height());
  // Height comes last because HauteurTexte wraps at the width set just above.
  resize(width(), HauteurTexte());
}

void TEllipsisLabel::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Font() = FFont;
  // A clear brush leaves the title bar's background visible behind the letters.
  canevas.Brush().Style = TBrushStyle::bsClear;
  QRect client = rect();
  const uint32_t alignement = FAlignment == TAlignment::taCenter         ? DT_CENTER
                              : FAlignment == TAlignment::taRightJustify ? DT_RIGHT
                                                                         : 0;
  // Painting breaks lines whatever FWordWrap says; that flag only changes the height measured by
  // HauteurTexte. An alignment of 0 means left.
  canevas.DrawText(FCaption, client, DT_WORDBREAK | DT_WORD_ELLIPSIS | alignement);
}

// ---------------------------------------------------------------------------

TQSCustomPanelTitre::TQSCustomPanelTitre(QWidget* AParent)
    : TQSCustomPanelArrondi(AParent), FTransmetteurActivation(std::make_unique<TQSTransmetteurActivation>(this)) {
  TFont police(QStringLiteral("Arial"), 0, clWhite, TFontStyles{TFontStyle::fsBold});
  police.SetSize(8);
  SetFont(police);
  SetColor(0x737373);
  FLibelle = new TEllipsisLabel(this);
  FLibelle->SetFont(police);
  // Clicks on the caption go through to the title bar.
  FLibelle->setAttribute(Qt::WA_TransparentForMouseEvents);
  FProprietesHint = std::make_unique<TQSHintProprietes>();
  FTimerAffichage = CreerMinuterie(DelaiAffichageBulle);
  FTimerAffichage->OnTimer = [this] { AfficherBulle(); };
  // The bubble goes away after 2500 at most, even if the general delay is longer.
  FTimerMasquage = CreerMinuterie(std::min<uint32_t>(DelaiMasquageBulle, 2500));
  FTimerMasquage->OnTimer = [this] { MasquerBulle(); };
}

TQSCustomPanelTitre::~TQSCustomPanelTitre() {
  FDisposition = true;  // nothing is laid out while going
  FControleSurvole = FControleSousPoint = nullptr;
  FTransmetteurActivation.reset();
  // Both timers call back into this object and one creates the bubble, so they go before FBulle.
  FTimerAffichage.reset();
  FTimerMasquage.reset();
  FBulle.reset();
}

// Searches from the last child to the first, so of two overlapping children the one on top is
// found. Child windows are skipped because their geometry is not relative to this panel. isHidden
// looks at the child's own state, so this also works while the panel itself is not shown.
QWidget* TQSCustomPanelTitre::ControleEnPosition(int X, int Y) const {
  const QList<QWidget*> enfants = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (auto i = enfants.rbegin(); i != enfants.rend(); ++i)
    if (!(*i)->isHidden() && !(*i)->isWindow() && (*i)->geometry().contains(X, Y)) return *i;
  return nullptr;
}

// Sends the Leave and Enter events itself when the point moves to another child. It returns true
// when an image button was left or entered: moving from a button to the caption gives true, from
// the caption to bare panel false. The typeid test is exact, so a class derived from
// TQSFlatBoutonImage does not count.
bool TQSCustomPanelTitre::SurvolerPoint(int X, int Y) {
  QWidget* controle = ControleEnPosition(X, Y);
  // Stored before the early return, since AfficherBulle reads it later when the timer fires.
  FControleSousPoint = controle;
  if (controle == FControleSurvole) return false;
  bool resultat = false;
  if (FControleSurvole) {
    QEvent sortie(QEvent::Leave);
    QCoreApplication::sendEvent(FControleSurvole, &sortie);
    // Leaving a control cancels both delays and drops its bubble, so the next control starts its
    // own wait from zero.
    FTimerAffichage->SetEnabled(false);
    FTimerMasquage->SetEnabled(false);
    FBulle.reset();
    resultat = typeid(*FControleSurvole) == typeid(TQSFlatBoutonImage);
  }
  FControleSurvole = controle;
  if (controle) {
    const QPointF local = controle->mapFrom(this, QPointF(X, Y));
    QEnterEvent entree(local, local, controle->mapToGlobal(local));
    QCoreApplication::sendEvent(controle, &entree);
    FTimerAffichage->SetEnabled(true);
    resultat = resultat || typeid(*controle) == typeid(TQSFlatBoutonImage);
  }
  return resultat;
}

void TQSCustomPanelTitre::AfficherBulle() {
  // Makes the timer fire once per hover; left running, it would build the bubble again at each
  // tick.
  FTimerAffichage->SetEnabled(false);
  QWidget* controle = FControleSousPoint;
  if (!controle || controle->isHidden() || controle->toolTip().isEmpty()) return;
  FTimerMasquage->SetEnabled(true);
  FBulle = ClasseHint<TQSHintBulle>()->Creer();
  QRect rectangle = FBulle->CalcHintRect(250, controle->toolTip());
  // Only the size of the computed rectangle is kept; its corner goes to the mouse cursor.
  rectangle.moveTopLeft(QCursor::pos());
  FBulle->ActivateHintData(rectangle, controle->toolTip(),
                           std::make_unique<TQSHintData>(TQSHintData{FProprietesHint.get(), controle}));
}

void TQSCustomPanelTitre::MasquerBulle() {
  FTimerMasquage->SetEnabled(false);
  FBulle.reset();
}

// IInterface is reached by way of one chosen interface, so asking for it gives the same pointer
// each time. A failed request stores null and returns E_NOINTERFACE.
HRESULT TQSCustomPanelTitre::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSCustomPanelTitre, IArrondissable, ITransmetteurActivable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ITransmetteurActivable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

TNotifyEventControle TQSCustomPanelTitre::GetSurActivationB() {
  // The transmitter is gone once destruction has begun; an empty event is returned then.
  return FTransmetteurActivation ? FTransmetteurActivation->GetSurActivationB() : TNotifyEventControle();
}

void TQSCustomPanelTitre::SetSurActivationB(const TNotifyEventControle& ANotifyEvent) {
  if (FTransmetteurActivation) FTransmetteurActivation->SetSurActivationB(ANotifyEvent);
}

void TQSCustomPanelTitre::MAJActivationDesDescandants(bool AActivation) {
  if (FTransmetteurActivation) FTransmetteurActivation->MAJActivationDesDescandants(AActivation);
}

void TQSCustomPanelTitre::SetEnabled(bool AValeur) {
  setEnabled(AValeur);
  MAJActivationDesDescandants(AValeur);
}

QString TQSCustomPanelTitre::CaptionTitre() const { return FLibelle ? FLibelle->Caption() : QString(); }

void TQSCustomPanelTitre::SetCaptionTitre(const QString& ACaption) {
  if (!FLibelle) return;
  FLibelle->SetCaption(ACaption);
  // A new text has a new width, which can change the wrapping, the button row and even the panel's
  // height.
  Disposer();
}

TAlignment TQSCustomPanelTitre::Alignment() const {
  return FLibelle ? FLibelle->Alignment() : TAlignment::taCenter;
}

void TQSCustomPanelTitre::SetAlignment(TAlignment AValeur) {
  if (FLibelle) FLibelle->SetAlignment(AValeur);
}

// The old picture is deleted first in every case, so a null or empty bitmap simply removes it and
// the caption moves back to the left.
void TQSCustomPanelTitre::SetImage(const TBitmap* AImage) {
  delete FControleImage;
  FControleImage = nullptr;
  if (AImage && !AImage->Empty()) {
    auto* image = new TQSFlatBoutonImage(this);
    // One frame shown whatever the state: the picture six times side by side.
    TBitmap bande;
    // A 16 by 16 picture gives a strip 96 wide and 16 high.
    bande.SetSize(AImage->Width() * 6, AImage->Height());
    {
      // The inner block ends the painter before the strip is used any further.
      QPainter peintre(&bande.Image());
      for (int i = 0; i < 6; ++i) peintre.drawImage(i * AImage->Width(), 0, AImage->Image());
    }
    bande.SetTransparent(true);
    // Fuchsia pixels of the picture are not drawn.
    bande.SetTransparentColor(clFuchsia);
    image->SetImage(&bande);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->show();
    FControleImage = image;
  }
  Disposer();
}

bool TQSCustomPanelTitre::BoutonPresent(TBouton ABouton) const { return FBoutons[ABouton] != nullptr; }

void TQSCustomPanelTitre::SetBouton(TBouton ABouton, bool AValeur) {
  if (AValeur == BoutonPresent(ABouton)) return;
  if (!AValeur) {
    delete FBoutons[ABouton];
    FBoutons[ABouton] = nullptr;
  } else {
    // A button that cannot be made stays absent.
    try {
      auto bouton = std::make_unique<TQSFlatBoutonImage>(this);
      bouton->SetTransparent(true);
      const TDescriptionBouton& description = DescriptionsBoutons[ABouton];
      if (description.Groupe != 0) {
        bouton->SetGroupIndex(description.Groupe);
        // Lets a button that is down come up again when clicked, so a button alone in its group
        // works as a toggle.
        bouton->SetAllowAllUp(true);
      }
      bouton->OnClick = [this, ABouton](QWidget*) { Cliquer(ABouton); };
      // Must come before ChargerImage, which finds the button through this array and does nothing
      // if the entry is null.
      FBoutons[ABouton] = bouton.get();
      ChargerImage(ABouton);
      bouton->resize(18, 18);
      bouton->show();
      if (ABouton == bAide) bouton->setToolTip(FHintBoutonAide);
      // The button is down when the flag is false, here and in SetAfficherCoursSelection.
      if (ABouton == bBasculeCours) bouton->SetDown(!FAfficherCoursSelection);
      bouton.release();
    } catch (const std::exception&) {
      delete FBoutons[ABouton];
      FBoutons[ABouton] = nullptr;
    }
  }
  Disposer();
}

// Creates or removes the two buttons together, then shows the maximise one. They share one place,
// so only one may be visible at a time.
void TQSCustomPanelTitre::SetBoutonMaximiser(bool AValeur) {
  SetBouton(bMaximiser, AValeur);
  SetBouton(bRestaurer, AValeur);
  if (AValeur) AfficherBoutonMaximiser(true);
}

// Not called by Cliquer: a click on either button only raises OnMaximiserClick, and swapping them
// is left to the owner.
void TQSCustomPanelTitre::AfficherBoutonMaximiser(bool AValeur) {
  if (FBoutons[bMaximiser]) FBoutons[bMaximiser]->setVisible(AValeur);
  if (FBoutons[bRestaurer]) FBoutons[bRestaurer]->setVisible(!AValeur);
  Disposer();
}

// Changes the flag and the button without raising OnBasculeCoursClick; only a click raises it.
void TQSCustomPanelTitre::SetAfficherCoursSelection(bool AValeur) {
  if (AValeur == FAfficherCoursSelection) return;
  FAfficherCoursSelection = AValeur;
  if (FBoutons[bBasculeCours]) FBoutons[bBasculeCours]->SetDown(!AValeur);
  Disposer();
}

bool TQSCustomPanelTitre::BoutonConfigurationEnabled() const {
  return FBoutons[bConfiguration] && EstActiveSoiMeme(FBoutons[bConfiguration]);
}

// Has no effect and is not remembered while the button is absent, so create the button first.
void TQSCustomPanelTitre::SetBoutonConfigurationEnabled(bool AValeur) {
  if (FBoutons[bConfiguration]) FBoutons[bConfiguration]->setEnabled(AValeur);
}

void TQSCustomPanelTitre::Cliquer(TBouton ABouton) {
  if (!FBoutons[ABouton]) return;
  const auto lancer = [this](const TNotifyEventControle& AEvenement) {
    if (AEvenement) AEvenement(this);
  };
  switch (ABouton) {
    case bFermer: lancer(OnFermerClick); break;
    case bPleinEcran: lancer(OnPleinEcranClick); break;
    case bMaximiser:
    case bRestaurer: lancer(OnMaximiserClick); break;
    case bConfiguration: lancer(OnConfigurationClick); break;
    case bAide:
      // The built-in help needs both the helper and an identifier; if either is missing, the click
      // goes to OnAideClick.
      if (const Ptr<IMonsieurBrindel> brindel = MonsieurBrindel(); brindel && !FIdentifiantAide.isEmpty())
        brindel->AfficherAide(FIdentifiantAide);
      else
        lancer(OnAideClick);
      break;
    case bPunaise: lancer(OnPunaiseClick); break;
    case bContact: lancer(OnContactClick); break;
    case bPhoto: lancer(OnPhotoClick); break;
    case bAssistant: lancer(OnAssistantClick); break;
    case bBasculeCours:
      // Flipped before the event, so the handler reads the new value.
      FAfficherCoursSelection = !FAfficherCoursSelection;
      lancer(OnBasculeCoursClick);
      break;
    case NombreBoutons: break;
  }
}

// A position outside the list appends: with two buttons, 0 inserts in front while -1 or 2 adds at
// the end. Disposer works from right to left, so position 0 is the rightmost custom button. The
// panel owns the button, and the caller sets its picture and click handler. Names are not checked
// for duplicates.
TQSFlatBoutonImage* TQSCustomPanelTitre::AjouterBoutonPerso(int APosition, const QString& ANom) {
  auto* bouton = new TQSFlatBoutonImage(this);
  bouton->SetTransparent(true);
  bouton->resize(18, 18);
  bouton->show();
  TBoutonPerso perso{ANom, bouton};
  if (APosition < 0 || APosition >= int(FBoutonsPerso.size()))
    FBoutonsPerso.push_back(perso);
  else
    FBoutonsPerso.insert(FBoutonsPerso.begin() + APosition, perso);
  Disposer();
  return bouton;
}

// Removes the first button with that name and ignores an unknown one. The pointer given by
// AjouterBoutonPerso must not be used afterwards.
void TQSCustomPanelTitre::SupprimerBoutonPerso(const QString& ANom) {
  const auto trouve = std::find_if(FBoutonsPerso.begin(), FBoutonsPerso.end(),
                                   [&ANom](const TBoutonPerso& ABouton) { return ABouton.Nom == ANom; });
  if (trouve == FBoutonsPerso.end()) return;
  delete trouve->Bouton;
  FBoutonsPerso.erase(trouve);
  Disposer();
}

// Replaces the help button's tooltip with the help title, or clears it when the identifier is
// empty or no helper exists. A custom hint must therefore be set after this call.
void TQSCustomPanelTitre::SetIdentifiantAide(const QString& AValeur) {
  FIdentifiantAide = AValeur;
  const Ptr<IMonsieurBrindel> brindel = AValeur.isEmpty() ? nullptr : MonsieurBrindel();
  SetHintBoutonAide(brindel ? brindel->GetTitreAide(AValeur) : QString());
}

void TQSCustomPanelTitre::SetHintBoutonAide(const QString& AValeur) {
  // Kept in a field so that SetBouton can give it to a help button created later.
  FHintBoutonAide = AValeur;
  if (FBoutons[bAide]) FBoutons[bAide]->setToolTip(AValeur);
}

void TQSCustomPanelTitre::SetVertAutoSize(bool AValeur) {
  FVertAutoSize = AValeur;
  Disposer();
}

void TQSCustomPanelTitre::SetVerticalAlignment(TVerticalAlignment AValeur) {
  FVerticalAlignment = AValeur;
  Disposer();
}

void TQSCustomPanelTitre::SetDegrade(bool AValeur) {
  FDegrade = AValeur;
  update();
}

void TQSCustomPanelTitre::SetCouleursDegrade(TColor ADebut, TColor AFin) {
  FCouleurDebutDegrade = ADebut;
  FCouleurFinDegrade = AFin;
  update();
}

// Uses the label's left position from the last layout: a text 100 wide without a picture gives 100
// + 8 + 4 = 112.
int TQSCustomPanelTitre::LargeurTitre() const {
  return FLibelle ? FLibelle->LargeurTexte() + FLibelle->x() + 4 : 0;
}

void TQSCustomPanelTitre::ChargerImage(TBouton ABouton) {
  TQSFlatBoutonImage* bouton = FBoutons[ABouton];
  const TDescriptionBouton& description = DescriptionsBoutons[ABouton];
  if (!bouton || !description.Image) return;
  if (description.Png)
    bouton->ChargerImagePng(QString::fromLatin1(description.Image));
  else
    bouton->ChargerImageBmp(QString::fromLatin1(description.Image));
  // The button keeps its fixed size whatever the size of the picture.
  bouton->resize(18, 18);
}

// Places the buttons from right to left, then the caption in the room left over, then settles
// height and vertical positions. When the caption cannot fit even across the whole panel, the
// buttons go below it. The vertical steps come last because they need the caption's final height.
void TQSCustomPanelTitre::Disposer() {
  if (FDisposition || !FLibelle) return;
  // resize below triggers resizeEvent, which calls back here; the flag makes that inner call
  // return at once.
  FDisposition = true;
  int x = width();
  const auto placer = [&x](QWidget* ABouton) {
    // Each step takes 26 pixels, 18 for the button and 8 for the gap: in a panel 200 wide the
    // first button is at 174, the next at 148. The vertical position is set later.
    ABouton->setGeometry(x - 26, ABouton->y(), 18, 18);
    x = ABouton->x();
  };
  // The enum order is the order from the right edge. Apart from the toggle skipped below, a hidden
  // standard button still keeps its place.
  for (int b = bFermer; b < NombreBoutons; ++b) {
    TQSFlatBoutonImage* bouton = FBoutons[b];
    if (!bouton) continue;
    if (b == bRestaurer) continue;  // in the maximise button's place
    if (b == bBasculeCours && bouton->isHidden()) continue;
    if (b == bMaximiser) {
      const int avant = x;
      placer(bouton);
      if (FBoutons[bRestaurer]) {
        // Going back to the position before the maximise button puts both in one slot. From 174,
        // both land at 148 and the next button continues from there.
        x = avant;
        placer(FBoutons[bRestaurer]);
      }
      continue;
    }
    placer(bouton);
  }
  for (const TBoutonPerso& perso : FBoutonsPerso)
    if (!perso.Bouton->isHidden()) placer(perso.Bouton);

  int gauche = 0;
  if (FControleImage) {
    FControleImage->setGeometry(8, FControleImage->y(), 18, 18);
    // Picture margin plus its width, so the caption starts at 34 instead of 8.
    gauche = 26;
  }
  const auto estBouton = [this](const QWidget* AEnfant) {
    return AEnfant != FLibelle && AEnfant != FControleImage && !AEnfant->isHidden() && !AEnfant->isWindow();
  };
  const QList<QWidget*> enfants = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  FLibelle->SetWordWrap(false);
  FLibelle->move(gauche + 8, FLibelle->y());
  int m = x;
  // Looks at all visible children, including ones not placed above, to find the leftmost one the
  // caption must not cover.
  for (QWidget* enfant : enfants)
    if (estBouton(enfant)) m = std::min(m, enfant->x());
  // The caption may wrap only if no other child stands to the left of the buttons just placed.
  FLibelle->SetWordWrap(m == x);
  // Compares the text on one line with the full panel width: a text of 195 starting at 8 reaches
  // 203 and overflows a panel of 200.
  const bool debordement = FLibelle->x() + FLibelle->LargeurTexte() > width();
  if (!debordement) x = m;
  // The caption ends where the leftmost button begins: with a button at 174 and no picture, it is
  // 166 wide from 8. The width never goes below zero.
  FLibelle->resize(std::max(0, x - 8 - gauche), FLibelle->height());
  FLibelle->AjusterTaille(true);
  for (QWidget* enfant : enfants)
    if (estBouton(enfant))
      enfant->move(enfant->x(), debordement ? FLibelle->height() + 8 : (height() - enfant->height()) / 2);

  // Overflow changes the height even when automatic height is off, since the buttons need a row of
  // their own. A caption 14 high needs 14 + 8 = 22, or 14 + 28 = 42 with that row.
  if (FVertAutoSize || debordement) {
    const int hauteur = debordement && !FLibelle->WordWrap() ? std::max(FLibelle->height() + 28, 22)
                                                            : std::max(FLibelle->height() + 8, 22);
    if (hauteur != height()) {
      const int ancienne = height();
      resize(width(), hauteur);
      // Raised only for a real change, with the old and new heights. FDisposition is still set, so
      // a handler that changes the title bar does not start another layout.
      if (SurHauteurChange) SurHauteurChange(this, ancienne, hauteur);
    }
  }

  // For a height of 30, the buttons are at 2, 6 or 10 for top, centre and bottom. The limits keep
  // both rows from starting outside a very low panel at top or bottom alignment.
  int yBoutons = 0, yLibelle = 0;
  switch (FVerticalAlignment) {
    case TVerticalAlignment::taAlignTop:
      yBoutons = std::min(2, height());
      yLibelle = std::min(4, height());
      break;
    case TVerticalAlignment::taVerticalCenter:
      yBoutons = (height() - 18) / 2;
      yLibelle = (height() - FLibelle->height()) / 2;
      break;
    case TVerticalAlignment::taAlignBottom:
      yBoutons = std::max(0, height() - 20);
      yLibelle = std::max(0, height() - FLibelle->height() - 4);
      break;
  }
  // Overflowing, the buttons stay under the caption.
  if (!debordement)
    for (QWidget* enfant : enfants)
      if (estBouton(enfant) && dynamic_cast<TQSFlatBoutonImage*>(enfant)) enfant->move(enfant->x(), yBoutons);
  // Last move of the caption; its width and height are final here.
  FLibelle->move(FLibelle->x(), yLibelle);
  if (FControleImage) FControleImage->move(FControleImage->x(), yBoutons);
  FDisposition = false;
}

void TQSCustomPanelTitre::Peindre(TCanvas& ACanvas) {
  // The base paints first because the gradient covers the whole client area.
  TQSCustomPanelArrondi::Peindre(ACanvas);
  if (!FDegrade) return;
  const TColor couleurs[] = {FCouleurDebutDegrade, FCouleurFinDegrade};
  TQSDessinerObjet::DrawGradient(ACanvas, rect(), true, couleurs);
}

void TQSCustomPanelTitre::resizeEvent(QResizeEvent* AEvenement) {
  TQSCustomPanelArrondi::resizeEvent(AEvenement);
  Disposer();
}

// ---------------------------------------------------------------------------

TQSSkinCustomPanelTitre::TQSSkinCustomPanelTitre(QWidget* AParent)
    : TQSCustomPanelTitre(AParent), TSkinnableParCompagnon(this) {
  Arrondi()->SetParentRayonCourbure(false);
  Arrondi()->SetParentCoinsArrondis(false);
  // The callback holds this object, so the companion must not outlive it; the destructor drops it
  // first.
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
}

TQSSkinCustomPanelTitre::~TQSSkinCustomPanelTitre() { FQSSkinInformations.reset(); }

HRESULT TQSSkinCustomPanelTitre::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSSkinCustomPanelTitre, ISkinnable, IArrondissable, ITransmetteurActivable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

// Without a skin, or once the companion is gone, the built-in picture is used instead.
void TQSSkinCustomPanelTitre::ChargerImage(TBouton ABouton) {
  TQSbsSkinData* skin = FQSSkinInformations ? FQSSkinInformations->GetQSSkinData() : nullptr;
  TQSFlatBoutonImage* bouton = Bouton(ABouton);
  const TDescriptionBouton& description = DescriptionsBoutons[ABouton];
  if (!skin) {
    TQSCustomPanelTitre::ChargerImage(ABouton);
    return;
  }
  if (!bouton || !description.Image) return;
  // A picture the skin lacks leaves the current one.
  if (TBitmap* image = skin->GetImageParNom(QString::fromLatin1(description.Image))) {
    bouton->SetImage(image);
    bouton->resize(18, 18);
  }
}

// The skin argument is unused because ChargerImage asks the companion for it. The maximise,
// restore and course toggle buttons are not in the list, so they keep the picture they got when
// created.
void TQSSkinCustomPanelTitre::AppliquerSkin(TQSbsSkinData*) {
  for (TBouton bouton : {bAide, bFermer, bConfiguration, bPleinEcran, bContact, bPhoto, bPunaise, bAssistant})
    ChargerImage(bouton);
  Disposer();
}

void TQSSkinCustomPanelTitre::paintEvent(QPaintEvent* AEvenement) {
  // Runs before the base paints, so that colours and fonts set by a late skin are already in
  // place.
  FQSSkinInformations->InitSiNecessaire();
  TQSCustomPanelTitre::paintEvent(AEvenement);
}

// Copies name, size and style, and the colour only on request, into both the panel's font and the
// caption's. It does not lay out, so callers run Disposer afterwards.
void TQSSkinCustomPanelTitre::PrendrePolice(const TFont& AFont, bool ACouleur) {
  TFont police = Libelle()->Font();
  if (police.Name() != AFont.Name()) police.SetName(AFont.Name());
  police.SetSize(AFont.Size());
  if (ACouleur) police.SetColor(AFont.Color());
  police.SetStyle(AFont.Style());
  SetFont(police);
  Libelle()->SetFont(police);
}

TQSSkinPanelTitre::TQSSkinPanelTitre(QWidget* AParent) : TQSSkinCustomPanelTitre(AParent) {}

void TQSSkinPanelTitre::SetTypeTitre(EnumTypeTitre AValeur) {
  FTypeTitre = AValeur;
  // Without a skin the type is only stored, and takes effect when a skin is applied.
  if (TQSbsSkinData* skin = GetQSSkinData()) AppliquerSkin(skin);
}

// The skin must not be null. Disposer runs again at the end because the base laid out with the
// previous font, whose text width may differ.
void TQSSkinPanelTitre::AppliquerSkin(TQSbsSkinData* ASkinData) {
  TQSSkinCustomPanelTitre::AppliquerSkin(ASkinData);
  const TJeuxCouleurs& jeu = ASkinData->SkinJeuxCouleurs();
  if (FTypeTitre == EnumTypeTitre::TT_Principal) {
    SetColor(jeu.CouleurFoncee);
    SetCouleursDegrade(jeu.CouleurFoncee, jeu.CouleurMoyen1);
    PrendrePolice(*ASkinData->GetPolice(3), true);
  } else {
    SetColor(jeu.CouleurMoyen1);
    // Equal ends give a flat band, even with the gradient on.
    SetCouleursDegrade(jeu.CouleurMoyen1, jeu.CouleurMoyen1);
    PrendrePolice(*ASkinData->GetPolice(5), true);
  }
  ChargerImage(bAide);
  ChargerImage(bFermer);
  Disposer();
}

TQSSkinPanelTitreDlg::TQSSkinPanelTitreDlg(QWidget* AParent) : TQSSkinCustomPanelTitre(AParent) {
  // With no gradient, the single colour chosen in AppliquerSkin fills the bar.
  SetDegrade(false);
}

void TQSSkinPanelTitreDlg::SetActive(bool AValeur) {
  FActive = AValeur;
  if (TQSbsSkinData* skin = GetQSSkinData()) AppliquerSkin(skin);
}

void TQSSkinPanelTitreDlg::AppliquerSkin(TQSbsSkinData* ASkinData) {
  TQSSkinCustomPanelTitre::AppliquerSkin(ASkinData);
  const TJeuxCouleurs& jeu = ASkinData->SkinJeuxCouleurs();
  if (FActive) {
    SetColor(jeu.CouleurFoncee);
    PrendrePolice(*ASkinData->GetPolice(3), true);
  } else {
    SetColor(jeu.CouleurMoyen1);
    const TFont& police6 = *ASkinData->GetPolice(6);
    // Font 6 never passes its own colour on: if it differs from the caption's current one,
    // CouleurLight is used, otherwise the caption already has the right colour.
    const bool autreCouleur = police6.Color() != Libelle()->Font().Color();
    PrendrePolice(police6, false);
    if (autreCouleur) {
      TFont police = Libelle()->Font();
      police.SetColor(jeu.CouleurLight);
      SetFont(police);
      Libelle()->SetFont(police);
    }
  }
  Disposer();
}

}  // namespace ks
