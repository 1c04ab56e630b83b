/*
 * Draws and drives the skinned controls: a push button written directly on QWidget, and thin
 * layers over Qt's scroll bar, progress bar, frame, list and slider. For the button, mouse, keys,
 * accelerator and the application-wide key filter all end in ExecuterClic, which handles the
 * dialog's result and fires OnClick or the action. The button, scroll bar and gauge keep what they
 * read from the skin behind a "read" flag, and a paint first makes sure that the skin data was
 * looked up. Without a usable skin object they fall back to a plain look or to Qt's own painting.
 * Buttons find one another among the children of their parent, for exclusive groups as for aligned
 * ones.
 */
#include "ecran/controles/ControlesSkin.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPaintEvent>
#include <QShortcutEvent>
#include <algorithm>
#include <vector>

#include "ecran/controles/EditsNombre.h"
#include "ecran/skin/DessinerObjet.h"
#include "impression/moteur/Graphiques.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/StyleSkin.h"
#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

KS_CLASSE_DEFINIE(TMethodesConversionGraphique)

TMethodesConversionGraphique::TRGBTriple TMethodesConversionGraphique::ColorToTriple(TColor AColor) {
  // The components of a QColor read this way run from 0 to 255, so the casts to a byte lose
  // nothing.
  const QColor couleur = CouleurQt(AColor);
  TRGBTriple triple;
  triple.rgbtBlue = uint8_t(couleur.blue());
  triple.rgbtGreen = uint8_t(couleur.green());
  triple.rgbtRed = uint8_t(couleur.red());
  return triple;
}

namespace {

// The colours of the look without skin.
constexpr TColor CadreActif = 0x800000;
constexpr TColor FondEnfonce = 0xB59385;
constexpr TColor FondSurvol = 0xD2BDB6;

// The buttons of AParent (their order among its children), AFiltre chosen.
std::vector<TQSbsSkinButton*> BoutonsDe(QWidget* AParent, const std::function<bool(TQSbsSkinButton*)>& AFiltre) {
  std::vector<TQSbsSkinButton*> boutons;
  if (!AParent) return boutons;
  // Direct children only: a button inside a nested frame belongs to the groups of that frame.
  for (QObject* objet : AParent->children())
    if (auto* bouton = dynamic_cast<TQSbsSkinButton*>(objet); bouton && AFiltre(bouton)) boutons.push_back(bouton);
  return boutons;
}

// Qt gives the main Return key and the keypad's Enter two different codes.
bool EstEntree(int ATouche) { return ATouche == Qt::Key_Return || ATouche == Qt::Key_Enter; }

}  // namespace

// The dialog keys of the windows holding buttons: Enter to the active
// default button, Escape to the Cancel one, before the window sees them.
class TFiltreTouchesDialogue : public QObject {
 public:
  using QObject::QObject;

  static void Installer() {
    // One filter serves the whole application. The application owns it, and the QPointer turns
    // null when it goes, so a later application would get a new one.
    static QPointer<TFiltreTouchesDialogue> filtre;
    if (filtre || !qApp) return;
    filtre = new TFiltreTouchesDialogue(qApp);
    qApp->installEventFilter(filtre);
  }

  // Clicks the first matching button of the window that holds the focus. Returning true swallows
  // the key; false lets its delivery go on.
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    if (AEvenement->type() != QEvent::KeyPress) return false;
    auto* touche = static_cast<QKeyEvent*>(AEvenement);
    const bool entree = EstEntree(touche->key());
    if (!entree && touche->key() != Qt::Key_Escape) return false;
    // An application filter also sees events of objects that are not widgets, such as a QWindow;
    // the cast drops them.
    auto* widget = qobject_cast<QWidget*>(AObjet);
    // The key as first delivered, not as it goes up to the parents.
    if (!widget || widget != (QApplication::focusWidget() ? QApplication::focusWidget() : widget->window()))
      return false;
    // A field that keeps the key (an in-place input ends on it).
    if (ToucheGardeeParLeChamp(widget, *touche)) return false;
    QWidget* fenetre = widget->window();
    // The search goes down through the whole tree and also finds the buttons of child dialogs,
    // hence the comparison of window() below.
    for (QWidget* enfant : fenetre->findChildren<QWidget*>()) {
      auto* bouton = dynamic_cast<TQSbsSkinButton*>(enfant);
      if (!bouton || bouton->window() != fenetre || !bouton->isVisible()) continue;
      if (entree) {
        // FDefautActif, not FDefault: the button that is the default at this moment, given where
        // the focus is.
        if (!bouton->FDefautActif || !bouton->isEnabled()) continue;
      } else {
        const Qt::KeyboardModifiers modificateurs =
            touche->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        // Escape counts only without Shift, Ctrl or Alt, while Enter is taken with or without
        // them.
        if (!bouton->FCancel || !bouton->FCanFocused || modificateurs || !bouton->isEnabled()) continue;
      }
      // The click may close or delete the window, so the loop ends here and the list is not used
      // again.
      bouton->ExecuterClic();
      return true;
    }
    return false;
  }
};

// ---------------------------------------------------------------------------

TQSbsSkinButton::TQSbsSkinButton(QWidget* AParent)
    : QWidget(AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsControle, QStringLiteral("button")),
      TSkinnableParCompagnon(this),
      FFont(PoliceControleParDefaut()),
      FGlyph(std::make_unique<TBitmap>()) {
  resize(75, 26);
  SetTabStop(true);
  // Hover is tracked by hand through FHot, and enterEvent and leaveEvent ask for the repaint.
  setAttribute(Qt::WA_Hover, false);
  TFiltreTouchesDialogue::Installer();
  // Follows the focus of the whole application, since a move between two other controls can also
  // change which button is the default.
  FSuiviFocus = QObject::connect(qApp, &QApplication::focusChanged, this,
                                 [this](QWidget*, QWidget* ANouveau) { AppliquerFocus(ANouveau); });
  // While this flag is set AjusterLargeur does nothing; it is cleared once the fields have their
  // values, and the width is then computed.
  FConstruction = false;
  AjusterLargeur();
}

TQSbsSkinButton::~TQSbsSkinButton() {
  // Ends the notifications first, so that neither a focus change nor an action reaches a button
  // that is half destroyed.
  QObject::disconnect(FSuiviFocus);
  QObject::disconnect(FSuiviAction);
  // The companion goes before the widget.
  FQSSkinInformations.reset();
}

void TQSbsSkinButton::SetCaption(const QString& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  // The old accelerator is given back first, otherwise both letters would click the button.
  if (FRaccourci) releaseShortcut(FRaccourci);
  // "&Valider" gives Alt+V. A caption without & gives an empty sequence, and FRaccourci is then 0,
  // meaning none.
  const QKeySequence accelerateur = QKeySequence::mnemonic(ACaption);
  FRaccourci = accelerateur.isEmpty() ? 0 : grabShortcut(accelerateur);
  AjusterLargeur();
  update();
}

void TQSbsSkinButton::SetFont(const TFont& AFont) {
  // LireSkin also comes through here, during a paint: an equal font must cause neither a new width
  // nor another repaint.
  if (AFont == FFont) return;
  FFont = AFont;
  AjusterLargeur();
  update();
}

void TQSbsSkinButton::SetUseSkinSize(bool AValue) {
  if (AValue == FUseSkinSize) return;
  FUseSkinSize = AValue;
  // The mask of the kept part depends on this flag, so the skin is read again at the next paint.
  FSkin.Lue = false;
  update();
}

void TQSbsSkinButton::SetDown(bool AValue) {
  FDown = AValue;
  update();
  // Siblings are released only by a pressed button of a group without FAllowAllUp. The
  // SetDown(false) they receive returns here, which ends the recursion.
  if (FGroupIndex == 0 || !FDown || FAllowAllUp) return;
  for (TQSbsSkinButton* autre : BoutonsDe(parentWidget(), [this](TQSbsSkinButton* ABouton) {
         return ABouton != this && ABouton->FGroupIndex == FGroupIndex && ABouton->FDown;
       }))
    autre->SetDown(false);
}

void TQSbsSkinButton::SetGroupIndex(int AValue) {
  FGroupIndex = AValue;
  // A grouped button gives up the focus, and with it Space, Enter, the accelerator and the dialog
  // result, which depend on FCanFocused. Going back to 0 does not restore it.
  if (AValue != 0) SetCanFocused(false);
}

void TQSbsSkinButton::SetCanFocused(bool AValue) {
  FCanFocused = AValue;
  SetTabStop(AValue);
}

void TQSbsSkinButton::SetTabStop(bool AValue) {
  FTabStop = AValue;
  // Built from both flags, so SetCanFocused has to store its own before it calls this method.
  // ClickFocus leaves the mouse a way to focus a button that Tab skips.
  setFocusPolicy(!FCanFocused ? Qt::NoFocus : (AValue ? Qt::StrongFocus : Qt::ClickFocus));
}

void TQSbsSkinButton::SetGlyph(const TBitmap& AGlyph) {
  FGlyph->Assign(AGlyph);
  update();
}

void TQSbsSkinButton::SetNumGlyphs(int AValue) {
  FNumGlyphs = AValue;
  update();
}

void TQSbsSkinButton::SetMargin(int AValue) {
  // -1 is the lowest value taken; anything below is ignored and the margin stays as it was.
  if (AValue == FMargin || AValue < -1) return;
  FMargin = AValue;
  update();
}

void TQSbsSkinButton::SetSpacing(int AValue) {
  if (AValue == FSpacing) return;
  FSpacing = AValue;
  update();
}

void TQSbsSkinButton::SetLayout(int AValue) {
  if (AValue == FLayout) return;
  FLayout = AValue;
  update();
}

void TQSbsSkinButton::SetDefault(bool AValue) {
  FDefault = AValue;
  // Replays the current focus, so that the new setting acts at once and not only at the next focus
  // change.
  if (FCanFocused) AppliquerFocus(QApplication::focusWidget());
}

// While a skinned button of this window has the focus, it alone is the default; otherwise FDefault
// decides. With OK as default, moving to Cancel makes Enter click Cancel, and moving on to a text
// field gives Enter back to OK.
void TQSbsSkinButton::AppliquerFocus(QWidget* ANouveau) {
  auto* bouton = dynamic_cast<TQSbsSkinButton*>(ANouveau);
  if (bouton && bouton->window() == window())
    FDefautActif = bouton == this;
  else
    FDefautActif = FDefault;
}

void TQSbsSkinButton::SetAction(QAction* AAction) {
  // The former action is left first. With a null action the button keeps the caption and state it
  // last received.
  QObject::disconnect(FSuiviAction);
  FAction = AAction;
  if (!AAction) return;
  // With the button as context, Qt drops the connection when either of the two is destroyed.
  FSuiviAction = QObject::connect(AAction, &QAction::changed, this, [this]() { ActionChange(); });
  ActionChange();
}

void TQSbsSkinButton::ActionChange() {
  if (!FAction) return;
  SetCaption(FAction->text());
  setEnabled(FAction->isEnabled());
  const QIcon icone = FAction->icon();
  // The icon is taken only while the glyph is empty: a glyph set by hand stays, and so does the
  // one copied at an earlier change of the action.
  if (FGlyph->Empty() && !icone.isNull()) {
    const QList<QSize> tailles = icone.availableSizes();
    const QSize taille = tailles.isEmpty() ? QSize(16, 16) : tailles.first();
    FGlyph->SetSize(taille.width(), taille.height());
    // Fuchsia is declared transparent below, so the places that the icon leaves bare let the
    // button show through.
    FGlyph->Image().fill(CouleurQt(clFuchsia));
    {
      // The inner block ends the painter before the bitmap is used again.
      QPainter peintre(&FGlyph->Image());
      icone.paint(&peintre, QRect(QPoint(0, 0), taille));
    }
    FGlyph->SetTransparent(true);
    FGlyph->SetTransparentColor(clFuchsia);
    update();
  }
}

void TQSbsSkinButton::SetCharteGraphique(bool AValue) {
  if (AValue == FCharteGraphique) return;
  FCharteGraphique = AValue;
  AjusterLargeur();
}

void TQSbsSkinButton::SetGroupeAlignement(TLeftRight AValue) {
  if (AValue == FGroupeAlignement) return;
  FGroupeAlignement = AValue;
  if (FGroupeAlignementIndex == -1) return;
  // The field of the siblings is written directly: through the setter, each one would walk the
  // group again. No button moves here; the next width adjustment does that.
  for (TQSbsSkinButton* autre : BoutonsDe(parentWidget(), [this](TQSbsSkinButton* ABouton) {
         return ABouton != this && ABouton->FGroupeAlignementIndex == FGroupeAlignementIndex;
       }))
    autre->FGroupeAlignement = AValue;
}

void TQSbsSkinButton::SetGroupeAlignementIndex(int AValue) {
  if (AValue == FGroupeAlignementIndex) return;
  FGroupeAlignementIndex = AValue;
  if (AValue != -1) ReplacerGroupeAlignement();
}

// Gives the glyph's number in a strip of FNumGlyphs, from 1. With four glyphs, hot and pressed
// gives 3, hot alone 4, disabled 2 and the rest 1; with a single glyph the answer is 1 in any
// state. The callers subtract 1 to get an index.
int TQSbsSkinButton::NumeroGlyphe(bool ADown, bool AHot) const {
  if (ADown && AHot && FNumGlyphs > 2) return 3;
  if (AHot && FNumGlyphs > 3) return 4;
  if (isEnabled() || FNumGlyphs < 2) return 1;
  return 2;
}

int TQSbsSkinButton::LargeurSelonCharte() const {
  // Up to 25 characters the margin is 30, from 26 on it is 60. A short caption 100 pixels wide
  // gives 130; one 40 wide gives 70, raised to 75.
  const int marge = FCaption.length() < 26 ? 30 : 60;
  return std::max(75, marge + TQSRetaillageObjet::LargeurTexteSelonPolice(FFont, FCaption));
}

void TQSbsSkinButton::AjusterLargeur() {
  if (FConstruction || !FCharteGraphique) return;
  const int largeur = LargeurSelonCharte();
  if (largeur != width()) {
    const int ancienne = width();
    int gauche = x();
    // Keeps the right edge in place: going from 75 to 130 wide at x = 200 gives 200 + 75 - 130 =
    // 145, and the edge stays at 275.
    if (FGroupeAlignement == TLeftRight::taRightJustify) gauche += ancienne - largeur;
    setGeometry(gauche, y(), largeur, height());
  }
  // Done even when the width has not changed, as the group may still have to be packed.
  if (FGroupeAlignementIndex != -1) ReplacerGroupeAlignement();
}

void TQSbsSkinButton::ReplacerGroupeAlignement() {
  // Packed toward the right, the group is ordered by right edges, which stay
  // where they are when a member's width follows its caption; toward the
  // left, by left edges. Ties keep the parent's order.
  const bool aDroite = FGroupeAlignement == TLeftRight::taRightJustify;
  auto cle = [aDroite](const TQSbsSkinButton* ABouton) { return aDroite ? ABouton->x() + ABouton->width() : ABouton->x(); };
  std::vector<TQSbsSkinButton*> groupe;
  const std::vector<TQSbsSkinButton*> membres = BoutonsDe(parentWidget(), [this](TQSbsSkinButton* ABouton) {
    return ABouton->FGroupeAlignementIndex == FGroupeAlignementIndex;
  });
  for (TQSbsSkinButton* membre : membres) {
    // Inserts before the first greater key, so members with equal keys stay in the order of the
    // parent's children.
    auto place = std::find_if(groupe.begin(), groupe.end(),
                              [&](TQSbsSkinButton* AListe) { return cle(AListe) > cle(membre); });
    groupe.insert(place, membre);
  }
  const int n = int(groupe.size());
  if (aDroite) {
    // Runs from right to left, so that the neighbour on the right already has its place; the last
    // button serves as anchor. If it starts at x = 300, a 75-wide button before it moves to 225.
    // Buttons to the right of this one are left alone.
    for (int i = n - 2; i >= 0; --i) {
      TQSbsSkinButton* membre = groupe[size_t(i)];
      if (membre == this || cle(membre) <= cle(this))
        membre->move(groupe[size_t(i) + 1]->x() - membre->width(), membre->y());
    }
  } else {
    // The mirror case: the first button is the anchor, and a member starts where the previous one
    // ends.
    for (int i = 1; i < n; ++i) {
      TQSbsSkinButton* membre = groupe[size_t(i)];
      if (membre == this || cle(membre) >= cle(this)) {
        const TQSbsSkinButton* precedent = groupe[size_t(i) - 1];
        membre->move(precedent->x() + precedent->width(), membre->y());
      }
    }
  }
}

void TQSbsSkinButton::ExecuterClic() {
  QPointer<TQSbsSkinButton> garde(this);
  // Only a button that can take the focus acts on the dialog. The QPointer is there because the
  // handler may delete that dialog.
  QPointer<QDialog> dialogue = FCanFocused ? qobject_cast<QDialog*>(window()) : nullptr;
  // Set before the handler runs, so that the handler can still change it, for instance to 0 to
  // keep the dialog open.
  if (dialogue) dialogue->setResult(FModalResult);
  // When there are both a handler and an action, the handler alone runs and the action is not
  // triggered.
  if (OnClick && FAction) {
    OnClick(this);
  } else if (FAction) {
    FAction->trigger();
  } else if (OnClick) {
    OnClick(this);
  }
  // Closes the dialog only if a result remains and the handler has not already hidden it.
  if (dialogue && dialogue->result() != 0 && dialogue->isVisible()) dialogue->done(dialogue->result());
}

bool TQSbsSkinButton::AspectEnfonce() const {
  if (!FDown) return false;
  // A grouped button looks pressed as long as it is down. Another one needs the mouse over it, or
  // the focus without a mouse press, which is the case while Space is held.
  return FGroupIndex != 0 || FHot || (hasFocus() && FCanFocused && !FSourisEnfoncee);
}

void TQSbsSkinButton::SurChangementSkin() {
  // Also clears Lue, so the next paint reads the new skin.
  FSkin = {};
  update();
}

void TQSbsSkinButton::LireSkin() {
  if (FSkin.Lue) return;
  FSkin = {};
  // Marked before the look-up, so a skin without an object for this button is not searched again
  // at each paint.
  FSkin.Lue = true;
  const TObjetSkin* objet = ObjetSkin();
  if (!objet) return;
  FSkin.Objet = objet;
  // A copy, because the mask may be changed just below and the object itself belongs to the skin.
  FSkin.Partie = *objet;
  // The button is never shaped.
  if (!FUseSkinSize) FSkin.Partie.ImageMasque = -1;
  if (objet->AvecPolice) {
    // Name, height and style come from the skin. The font's own colour is kept, and DessinerEtat
    // chooses the text colour by state.
    TFont police = FFont;
    if (police.Name() != objet->Police.Name()) police.SetName(objet->Police.Name());
    if (police.Height() != objet->Police.Height()) police.SetHeight(objet->Police.Height());
    if (!(police.Style() == objet->Police.Style())) police.SetStyle(objet->Police.Style());
    SetFont(police);
  }
  FSkin.CouleurNormal = objet->CouleurTexte(TypeEtatSkin::etNormal);
  FSkin.CouleurSurvol = objet->CouleurTexte(TypeEtatSkin::etSurvol);
  FSkin.CouleurEnfonce = objet->CouleurTexte(TypeEtatSkin::etEnfonce);
  FSkin.Normal = objet->RectangleEtat(TypeEtatSkin::etNormal);
  FSkin.Survol = objet->RectangleEtat(TypeEtatSkin::etSurvol);
  FSkin.Enfonce = objet->RectangleEtat(TypeEtatSkin::etEnfonce);
  FSkin.Inactif = objet->RectangleEtat(TypeEtatSkin::etInactif);
  // The disabled text colour comes from the colour set, unlike the three above, which come from
  // the object itself.
  if (auto* skinData = dynamic_cast<TQSbsSkinData*>(SkinData()))
    FSkin.CouleurInactif = skinData->SkinJeuxCouleurs().CouleurMoyen2;
}

// Draws the image of one state, then glyph and text inside its content rectangle. The caller must
// have a skin object, since SkinData() is used without a test. AHot with ADown means pressed, AHot
// alone hover; both draw the text in bold.
void TQSbsSkinButton::DessinerEtat(QImage& ABitmap, const QRect& ARect, bool AHot, bool ADown) {
  const TPartieSkin& partie = FSkin.Partie;
  const QImage etat = TStyleSkin::ImagePartie(*SkinData(), partie, ARect, ABitmap.size(), FUseSkinSize);
  QPainter peintre(&ABitmap);
  if (!etat.isNull()) peintre.drawImage(0, 0, etat);
  const QRect contenu = TStyleSkin::RectangleContenu(partie, ABitmap.size());
  TCanvas canevas(&peintre);
  TFont police = FFont;
  // SetFont may have been called since the skin was read, so the skin's name, height and style are
  // put back, on a local copy.
  if (GetUseSkinFont() && partie.AvecPolice) {
    police.SetName(partie.Police.Name());
    police.SetHeight(partie.Police.Height());
    police.SetStyle(partie.Police.Style());
  }
  // Bold goes into this copy only; in FFont it would remain after the mouse has left.
  TFontStyles style = police.Style();
  if (!isEnabled()) {
    police.SetColor(FSkin.CouleurInactif);
  } else if (AHot && ADown) {
    police.SetColor(FSkin.CouleurEnfonce);
    style.Inclure(TFontStyle::fsBold);
  } else if (AHot) {
    police.SetColor(FSkin.CouleurSurvol);
    style.Inclure(TFontStyle::fsBold);
  } else {
    police.SetColor(FSkin.CouleurNormal);
  }
  police.SetStyle(style);
  canevas.Font() = police;
  DessinerGlypheEtTexte(canevas, contenu, FMargin, FSpacing, FLayout, FCaption, FGlyph.get(), FNumGlyphs,
                        NumeroGlyphe(ADown, AHot) - 1, AHot && ADown);
}

void TQSbsSkinButton::DessinerSansSkin(QImage& ABitmap) {
  QPainter peintre(&ABitmap);
  TCanvas canevas(&peintre);
  const bool enfonce = AspectEnfonce();
  TColor cadre = clBtnShadow, fond = clBtnFace;
  if (enfonce) {
    cadre = CadreActif;
    fond = FondEnfonce;
  } else if (FHot || hasFocus()) {
    // The focus alone is enough for the hover colours.
    cadre = CadreActif;
    fond = FondSurvol;
  }
  const QRect tout(QPoint(0, 0), ABitmap.size());
  // Fill first, frame second: the other way round the fill would cover the frame.
  canevas.Brush() = {fond, TBrushStyle::bsSolid};
  canevas.FillRect(tout);
  canevas.Brush() = {cadre, TBrushStyle::bsSolid};
  canevas.FrameRect(tout);
  TFont police = FFont;
  if (!isEnabled()) police.SetColor(clBtnShadow);
  canevas.Font() = police;
  DessinerGlypheEtTexte(canevas, tout, FMargin, FSpacing, FLayout, FCaption, FGlyph.get(), FNumGlyphs,
                        NumeroGlyphe(FDown, FHot) - 1, enfonce);
}

void TQSbsSkinButton::paintEvent(QPaintEvent*) {
  // The look-up of the skin data at the first paint (the companion watches it).
  QSSkinInformations()->InitSiNecessaire();
  // The object pointer leads into the skin data; once the data is gone it must be dropped before
  // anything uses it.
  if (!SkinData()) FSkin = {};
  // Comes before the images are created, because the skin's font can change the width of the
  // button and so size().
  LireSkin();
  QImage travail(size(), QImage::Format_ARGB32);
  travail.fill(Qt::transparent);
  if (!FSkin.Objet) {
    DessinerSansSkin(travail);
  } else {
    {
      TBitmap fond;
      fond.SetImage(travail);
      {
        // The canvas has to be closed before the image is read back from fond, hence the inner
        // block.
        TCanvasImage canevas(fond);
        DessinerFondParentControle(canevas, this, true);
      }
      travail = fond.Image();
    }
    // Magenta is made transparent by the skin's drawing: the background shows.
    QImage etat(size(), QImage::Format_ARGB32);
    etat.fill(Qt::transparent);
    QRect focus;
    bool avecFocus = true;
    const QRect contenu = TStyleSkin::RectangleContenu(FSkin.Partie, size()).adjusted(0, 0, -1, 0);
    // If the skin has no rectangle for the disabled state, a disabled button is drawn through the
    // enabled branch.
    if (isEnabled() || FSkin.Inactif.isEmpty()) {
      if (AspectEnfonce()) {
        DessinerEtat(etat, FSkin.Enfonce, true, true);
        // The focus rectangle grows with the look: 5 pixels around the content when pressed, 3
        // under the mouse, 1 at rest.
        focus = contenu.adjusted(-5, -5, 5, 5);
      } else if (FHot) {
        DessinerEtat(etat, FSkin.Survol, true, false);
        focus = contenu.adjusted(-3, -3, 3, 3);
      } else {
        DessinerEtat(etat, FSkin.Normal, false, false);
        focus = contenu.adjusted(-1, -1, 1, 1);
      }
    } else {
      DessinerEtat(etat, FSkin.Inactif, false, false);
      avecFocus = false;
    }
    QPainter peintre(&travail);
    peintre.drawImage(0, 0, etat);
    if (avecFocus && hasFocus() && FCanFocused) {
      TCanvas canevas(&peintre);
      DessinerRectanglePointille(canevas, focus, clWhite, false);
    }
  }
  QPainter peintre(this);
  peintre.drawImage(0, 0, travail);
}

void TQSbsSkinButton::keyPressEvent(QKeyEvent* AEvenement) {
  // Repeats of a held key go on to QWidget, so holding Enter clicks once and holding Space presses
  // once.
  if (FCanFocused && !AEvenement->isAutoRepeat()) {
    if (AEvenement->key() == Qt::Key_Space) {
      // Space only presses here and clicks when it is released; Enter clicks as soon as it goes
      // down.
      SetDown(true);
      return;
    }
    if (EstEntree(AEvenement->key())) {
      ExecuterClic();
      return;
    }
  }
  QWidget::keyPressEvent(AEvenement);
}

void TQSbsSkinButton::keyReleaseEvent(QKeyEvent* AEvenement) {
  if (FCanFocused && !AEvenement->isAutoRepeat() && AEvenement->key() == Qt::Key_Space) {
    // Raised before the click, since the handler may delete the button.
    SetDown(false);
    ExecuterClic();
    return;
  }
  QWidget::keyReleaseEvent(AEvenement);
}

void TQSbsSkinButton::Appui(QMouseEvent* AEvenement) {
  if (FCanFocused && !hasFocus()) {
    // Comes before the test of the mouse button, so a right click takes the focus too.
    setFocus(Qt::MouseFocusReason);
    // The focus refused: the press is dropped.
    if (!hasFocus()) return;
  }
  if (AEvenement->button() != Qt::LeftButton) return;
  FSourisEnfoncee = true;
  if (!FDown) {
    // A press counts as being over the button, which AspectEnfonce needs to show it pressed.
    FHot = true;
    SetDown(true);
    // A grouped button fires on the press; an ordinary one waits for the release.
    if (FGroupIndex != 0) ExecuterClic();
    FRelachementEnAttente = false;
  } else if (FGroupIndex != 0) {
    // Already down before this press: the release may raise it, provided FAllowAllUp is set.
    FRelachementEnAttente = true;
  }
}

void TQSbsSkinButton::mousePressEvent(QMouseEvent* AEvenement) { Appui(AEvenement); }

// Qt reports the second press of a quick pair as a double click; without this, that second click
// would be lost.
void TQSbsSkinButton::mouseDoubleClickEvent(QMouseEvent* AEvenement) { Appui(AEvenement); }

void TQSbsSkinButton::mouseReleaseEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() == Qt::LeftButton && FSourisEnfoncee) {
    FSourisEnfoncee = false;
    const bool dedans = rect().contains(AEvenement->position().toPoint());
    // The handler run by ExecuterClic may delete the button, so the guard is tested before the
    // base class is called.
    QPointer<TQSbsSkinButton> garde(this);
    if (FGroupIndex == 0) {
      if (dedans) {
        SetDown(false);
        ExecuterClic();
      } else {
        FDown = false;
      }
    } else if (FDown && FAllowAllUp && FRelachementEnAttente && dedans) {
      SetDown(false);
      ExecuterClic();
    }
    if (!garde) return;
  }
  QWidget::mouseReleaseEvent(AEvenement);
}

void TQSbsSkinButton::enterEvent(QEnterEvent* AEvenement) {
  QWidget::enterEvent(AEvenement);
  FHot = true;
  // A grouped button that is down looks the same with or without the mouse, so it needs no
  // repaint.
  if (!(FGroupIndex != 0 && FDown)) update();
}

void TQSbsSkinButton::leaveEvent(QEvent* AEvenement) {
  QWidget::leaveEvent(AEvenement);
  FHot = false;
  if (!(FGroupIndex != 0 && FDown)) update();
}

void TQSbsSkinButton::focusInEvent(QFocusEvent* AEvenement) {
  QWidget::focusInEvent(AEvenement);
  if (FCanFocused) update();
}

void TQSbsSkinButton::focusOutEvent(QFocusEvent* AEvenement) {
  // If the focus leaves while Space is held, the release goes elsewhere; without this the button
  // would stay down.
  if (FGroupIndex == 0 && FDown) FDown = false;
  QWidget::focusOutEvent(AEvenement);
  if (FCanFocused) update();
}

void TQSbsSkinButton::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  if (AEvenement->type() == QEvent::EnabledChange) {
    // Hover starts afresh at each change, so that a button enabled again does not light up without
    // the mouse.
    FHot = false;
    update();
  }
}

bool TQSbsSkinButton::event(QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::Shortcut && FRaccourci &&
      static_cast<QShortcutEvent*>(AEvenement)->shortcutId() == FRaccourci) {
    // FCanFocused is tested as well, so a grouped button does not answer to its accelerator.
    if (!FCanFocused || !isEnabled() || !isVisible()) return false;
    // The focus moves before the click, so the field being left has handled its loss of focus when
    // the handler runs.
    setFocus(Qt::ShortcutFocusReason);
    ExecuterClic();
    return true;
  }
  return QWidget::event(AEvenement);
}

// ---------------------------------------------------------------------------

namespace {
// The skin of a pack control: its skin data found now (the first paint).
template <class T>
void InitialiserSkin(T& AControle) {
  if (auto* compagnon = AControle.QSSkinInformations()) compagnon->InitSiNecessaire();
}
}  // namespace

TQSbsSkinScrollBar::TQSbsSkinScrollBar(Qt::Orientation AOrientation, QWidget* AParent)
    : QScrollBar(AOrientation, AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsControle,
                        AOrientation == Qt::Horizontal ? QStringLiteral("hscrollbar") : QStringLiteral("vscrollbar")),
      TSkinnableParCompagnon(this) {}

TQSbsSkinScrollBar::~TQSbsSkinScrollBar() { FQSSkinInformations.reset(); }

void TQSbsSkinScrollBar::LireSkin() {
  if (FLue) return;
  FLue = true;
  FInactif = {};
  // A skin without a disabled look lends its normal one; without an object the rectangle stays
  // empty, and paintEvent leaves the work to Qt.
  if (const TObjetSkin* objet = ObjetSkin()) FInactif = objet->Inactif.isEmpty() ? objet->Normal : objet->Inactif;
}

QRect TQSbsSkinScrollBar::RectangleInactif() {
  LireSkin();
  return FInactif;
}

void TQSbsSkinScrollBar::paintEvent(QPaintEvent* AEvenement) {
  InitialiserSkin(*this);
  // Without data the rectangle kept is out of date; clearing the flag has it read again now and
  // when a skin comes back.
  if (!SkinData()) FLue = false;
  LireSkin();
  const TObjetSkin* objet = ObjetSkin();
  // Only a disabled bar is drawn here; an enabled one goes through Qt's own painting.
  if (isEnabled() || !objet || FInactif.isEmpty()) {
    QScrollBar::paintEvent(AEvenement);
    return;
  }
  // Disabled: the whole bar from the disabled look, stretched along it.
  const TBitmap* image = SkinData()->Image(objet->Image);
  if (!image) return;
  const QImage look = TStyleSkin::ImageAffichable(*image, FInactif);
  const QRect local(QPoint(0, 0), look.size());
  QImage dessin;
  // The two numbers passed are the ends of the look before and after Client. For a look 20 wide
  // with Client at 3 and 14 wide, they are 3 and 20 - 3 - 14 = 3.
  if (objet->Etirement == TypeEtirementSkin::esHorizontal)
    dessin = TStyleSkin::EtirementUneDirection(look, local, Qt::Horizontal, objet->Client.left(),
                                               local.width() - objet->Client.x() - objet->Client.width(), size());
  else if (objet->Etirement == TypeEtirementSkin::esVertical)
    dessin = TStyleSkin::EtirementUneDirection(look, local, Qt::Vertical, objet->Client.top(),
                                               local.height() - objet->Client.y() - objet->Client.height(), size());
  if (dessin.isNull()) return;
  QPainter peintre(this);
  peintre.drawImage(0, 0, dessin);
}

// ---------------------------------------------------------------------------

TQSbsSkinGauge::TQSbsSkinGauge(QWidget* AParent)
    : QProgressBar(AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsControle, QStringLiteral("gauge")),
      TSkinnableParCompagnon(this) {
  resize(width(), 17);
  setTextVisible(false);
}

TQSbsSkinGauge::~TQSbsSkinGauge() { FQSSkinInformations.reset(); }

void TQSbsSkinGauge::SurChangementSkin() {
  FLue = false;
  // The private copy was made from the former skin and carries its colours, so it goes too.
  FImage.reset();
  update();
}

bool TQSbsSkinGauge::Recolorer(TColor ASource, TColor ACible) {
  auto* skinData = dynamic_cast<TQSbsSkinData*>(SkinData());
  if (!skinData || !FImage) return false;
  // Counts the attempts made on an existing copy, whatever the recolouring returns.
  ++FRecolorations;
  return skinData->ChangerCouleurImage(FImage.get(), ASource, false, ACible);
}

void TQSbsSkinGauge::LireSkin() {
  if (FLue) return;
  FLue = true;
  const TObjetSkin* objet = ObjetSkin();
  const TPartieSkin* barre = objet ? objet->Partie(QStringLiteral("barre")) : nullptr;
  const TBitmap* image = barre ? SkinData()->Image(barre->Image) : nullptr;
  if (!image) return;
  if (!FImage) {
    // Recolouring never touches the shared skin.
    FImage = std::make_unique<TBitmap>();
    FImage->Assign(*image);
    // Remembers which skin image was copied, so that paintEvent can use the recoloured copy for
    // the background when both share that image.
    FImageSource = barre->Image;
  }
  TBitmap look;
  // Measured on the skin's own image, not on the copy, and only within the bar's rectangle.
  look.SetImage(image->Image().copy(barre->Normal));
  FCouleurDominante = TUtilitairesCouleur::CouleurDominante(look);
  // Nothing to do when the colour asked for is already the dominant one.
  if (FQSCouleur != FCouleurDominante) Recolorer(FCouleurDominante, FQSCouleur);
}

void TQSbsSkinGauge::SetQSCouleur(TColor AValue) {
  // The copy already carries FQSCouleur, so the change starts from that and not from the skin's
  // dominant colour. Before a copy exists the value is only stored, and LireSkin applies it.
  if (AValue != FQSCouleur && FImage) Recolorer(FQSCouleur, AValue);
  FQSCouleur = AValue;
  update();
}

void TQSbsSkinGauge::paintEvent(QPaintEvent* AEvenement) {
  InitialiserSkin(*this);
  if (!SkinData()) {
    FLue = false;
    FImage.reset();
  }
  LireSkin();
  const TObjetSkin* objet = ObjetSkin();
  const TPartieSkin* barre = objet ? objet->Partie(QStringLiteral("barre")) : nullptr;
  if (!FImage || !barre) {
    QProgressBar::paintEvent(AEvenement);
    return;
  }
  QPainter peintre(this);
  const TBitmap* fond = objet->Image == FImageSource ? FImage.get() : SkinData()->Image(objet->Image);
  const QImage image = TStyleSkin::ImagePartie(fond, *SkinData(), *objet, objet->Normal, size());
  if (!image.isNull()) peintre.drawImage(0, 0, image);
  const QRect contenu = TStyleSkin::RectangleContenu(*objet, size());
  const int etendue = maximum() - minimum();
  // The product is made in 64 bits so that wide ranges do not overflow. With 200 pixels, a range
  // of 0 to 50 and a value of 20, the bar is 200 * 20 / 50 = 80 wide.
  const int largeur = etendue > 0 ? int(qint64(contenu.width()) * (value() - minimum()) / etendue) : 0;
  // Covers an empty range, a value at the minimum, and the value below the minimum that a reset
  // progress bar has.
  if (largeur <= 0) return;
  const QImage dessin =
      TStyleSkin::ImagePartie(FImage.get(), *SkinData(), *barre, barre->Normal, QSize(largeur, contenu.height()));
  if (!dessin.isNull()) peintre.drawImage(contenu.topLeft(), dessin);
}

// ---------------------------------------------------------------------------

TQSbsSkinPanel::TQSbsSkinPanel(QWidget* AParent)
    : QFrame(AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsControle, QStringLiteral("panel")),
      TSkinnableParCompagnon(this),
      FDefaultFont(PoliceControleParDefaut()) {
  setFrameStyle(QFrame::StyledPanel);
  resize(width(), 17);
}

TQSbsSkinPanel::~TQSbsSkinPanel() { FQSSkinInformations.reset(); }

void TQSbsSkinPanel::SetCaption(const QString& ACaption) {
  FCaption = ACaption;
  update();
}

void TQSbsSkinPanel::SetDefaultFont(const TFont& AFont) {
  FDefaultFont = AFont;
  update();
}

void TQSbsSkinPanel::paintEvent(QPaintEvent* AEvenement) {
  InitialiserSkin(*this);
  // The frame is drawn first, as the caption goes on top of it.
  QFrame::paintEvent(AEvenement);
  if (FCaption.isEmpty()) return;
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Font() = FDefaultFont;
  // Without this mode the text could fill its own background and hide the panel behind it.
  canevas.SetBkMode(TRANSPARENT);
  QRect zone = contentsRect();
  canevas.DrawText(FCaption, zone, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TQSbsSkinPanelEdit::TQSbsSkinPanelEdit(QWidget* AParent) : TQSbsSkinPanel(AParent) {
  TFont police = PoliceControleParDefaut();
  police.SetName(QStringLiteral("Arial"));
  police.SetSize(8);
  police.SetStyle({TFontStyle::fsBold});
  police.SetColor(clBlack);
  SetDefaultFont(police);
}

// Looks for the two named interfaces first, then answers IInterface by way of
// IControleFacadeEdition, which settles which base is returned. Obj must point to a valid place:
// it is written in both outcomes, with null when the answer is E_NOINTERFACE.
HRESULT TQSbsSkinPanelEdit::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSbsSkinPanelEdit, ISkinnable, IControleFacadeEdition>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<IControleFacadeEdition*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

// Leaves 2 pixels at the sides and 1 above and below: a panel of 100 by 17 gives 96 by 15. The
// argument plays no part.
QRect TQSbsSkinPanelEdit::RectangleEdition(int) { return rect().adjusted(2, 1, -2, -1); }

// ---------------------------------------------------------------------------

TQSbsSkinListView::TQSbsSkinListView(QWidget* AParent)
    : QListView(AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsVueListe, QStringLiteral("listbox")),
      TSkinnableParCompagnon(this) {
  resize(width(), 17);
}

TQSbsSkinListView::~TQSbsSkinListView() { FQSSkinInformations.reset(); }

// ---------------------------------------------------------------------------

TQSbsSkinSlider::TQSbsSkinSlider(QWidget* AParent)
    : QSlider(Qt::Horizontal, AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsControle, QStringLiteral("slider")),
      TSkinnableParCompagnon(this) {
  resize(width(), 17);
  // Registered as a handler because the colour is known only once there is skin data.
  SetOnInitialiseSkinData([this](TQSbsSkinData* ASkinData) {
    ObjetSkin();
    FCouleurFond = ASkinData->SkinJeuxCouleurs().CouleurLight;
    QPalette palette = this->palette();
    // Changes a copy of the palette, so the slider's other colours stay. The Window colour shows
    // because autoFillBackground, set below, makes Qt fill the widget with it before painting.
    palette.setColor(QPalette::Window, CouleurQt(FCouleurFond));
    setPalette(palette);
    setAutoFillBackground(true);
    update();
  });
}

TQSbsSkinSlider::~TQSbsSkinSlider() { FQSSkinInformations.reset(); }

}  // namespace ks
