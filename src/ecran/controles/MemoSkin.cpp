/*
 * Keeps a plain text editor and an outside scroll bar in agreement in both directions. Changes of
 * text, size, visibility or scroll position lead to MettreEnPhase, which recomputes the bar from
 * the laid-out lines, while the bar's own moves are sent to the editor's hidden vertical bar. That
 * inner bar holds the true position. Painting adds the rounded outline over the text, and a right
 * click builds a fresh edit menu from the current selection, clipboard and undo state.
 */
#include "ecran/controles/MemoSkin.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/MenuContextuel.h"
#include "ecran/controles/MenuEdition.h"
#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

TQSSkinMemo::TQSSkinMemo(QWidget* AParent)
    : QPlainTextEdit(AParent), TSkinnableParCompagnon(this), FArrondi(std::make_unique<TQSCustomArrondi>(this)) {
  SetRayonCourbure(2);
  SetCoinsArrondis(TCoinsArrondis{TCoinsArrondisKind::akHautGauche, TCoinsArrondisKind::akBasGauche,
                                  TCoinsArrondisKind::akHautDroit, TCoinsArrondisKind::akBasDroit});
  SetParentRayonCourbure(false);
  SetParentCoinsArrondis(false);
  SetBordure(true);
  SetLargeurBordure(1);
  FArrondi->CouleurBordure()->SetCouleurActive(0xB3B3B3);
  FArrondi->CouleurBordure()->SetCouleurInactive(0xB3B3B3);
  SetMAJRegion(true);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The editor announces undo availability by signal, so the last answer is kept for the next
  // menu.
  QObject::connect(this, &QPlainTextEdit::undoAvailable, this, [this](bool APossible) { FPeutAnnuler = APossible; });
  QObject::connect(this, &QPlainTextEdit::textChanged, this, [this] {
    MettreEnPhase();
    viewport()->update();
  });
  QObject::connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { MettreEnPhase(); });
  QObject::connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { MettreEnPhase(); });
}

// The companion goes first, while the outline and the editor it serves still exist.
TQSSkinMemo::~TQSSkinMemo() { FQSSkinInformations.reset(); }

HRESULT TQSSkinMemo::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSSkinMemo, ISkinnable, IArrondissable>(this, IID, o) && IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

TQSbsSkinScrollBar* TQSSkinMemo::VScrollBar() const { return FVScrollBar.data(); }

void TQSSkinMemo::SetVScrollBar(TQSbsSkinScrollBar* ABarre) {
  // The former bar would otherwise go on scrolling this memo.
  if (FVScrollBar) QObject::disconnect(FVScrollBar, nullptr, this, nullptr);
  FVScrollBar = ABarre;
  if (ABarre) {
    // Reset before the connection below, so that returning to 0 does not scroll the memo.
    ABarre->setMinimum(0);
    ABarre->setMaximum(0);
    ABarre->setValue(0);
    // Moving the bar scrolls the memo to its line.
    QObject::connect(ABarre, &QScrollBar::valueChanged, this, [this](int ALigne) {
      // The test stops the echo when the memo already shows that line.
      if (verticalScrollBar()->value() != ALigne) verticalScrollBar()->setValue(ALigne);
      viewport()->update();
    });
  }
  MettreEnPhase();
}

int TQSSkinMemo::LignesVisibles() const {
  const int hauteur = QFontMetrics(font()).height();
  // Whole lines only: a height of 66 with lines of 16 gives 4. A font without height counts as one
  // line, which avoids the division by zero.
  return hauteur == 0 ? 1 : viewport()->height() / hauteur;
}

int TQSSkinMemo::NombreLignes() const {
  int lignes = 0;
  // A paragraph counts for its wrapped lines, and for one line when it is not laid out yet.
  for (QTextBlock bloc = document()->begin(); bloc.isValid(); bloc = bloc.next())
    lignes += std::max(1, bloc.layout() ? bloc.layout()->lineCount() : 1);
  return lignes;
}

int TQSSkinMemo::PremiereLigneVisible() const { return verticalScrollBar()->value(); }

void TQSSkinMemo::MettreEnPhase() {
  if (!FVScrollBar) return;
  if (isHidden()) {
    FVScrollBar->hide();
    return;
  }
  const int visibles = LignesVisibles();
  const int lignes = NombreLignes();
  // Without the blocker, setRange and setValue would emit valueChanged and scroll the memo in the
  // middle of the update.
  const QSignalBlocker bloqueur(FVScrollBar.data());
  if (visibles < lignes) {
    // For 5 lines of which 4 fit, the range is 0 to 1 and the page step 5.
    FVScrollBar->setRange(0, lignes - visibles);
    FVScrollBar->setPageStep(visibles + 1);
    FVScrollBar->setValue(PremiereLigneVisible());
    FVScrollBar->show();
  } else {
    FVScrollBar->setRange(0, 0);
    FVScrollBar->setPageStep(0);
    FVScrollBar->hide();
  }
}

TQSSkinPopupMenu* TQSSkinMemo::ConstruireMenuContextuel() {
  // The previous menu's destroyed signal sets FMenu to nil here, so a menu obtained earlier must
  // not be kept across this call.
  delete FMenu;
  TEtatEdition etat;
  const QTextCursor curseur = textCursor();
  etat.PeutAnnuler = FPeutAnnuler;
  etat.Selection = curseur.hasSelection();
  etat.LectureSeule = isReadOnly();
  etat.PressePapiersTexte = !QApplication::clipboard()->text().isEmpty();
  // Lengths are enough, as a selection as long as the text is the whole text. An empty memo gives
  // 0 = 0 and so counts as fully selected.
  etat.ToutSelectionne = curseur.selectedText().size() == toPlainText().size();
  TActionsEdition actions;
  actions.Annuler = [this] { undo(); };
  actions.Couper = [this] { cut(); };
  actions.Copier = [this] { copy(); };
  actions.Coller = [this] { paste(); };
  actions.Supprimer = [this] { textCursor().removeSelectedText(); };
  actions.SelectionnerTout = [this] { selectAll(); };
  FMenu = ConstruireMenuEdition(this, etat, actions);
  // The comparison keeps the end of an older menu from clearing the pointer to a newer one.
  QObject::connect(FMenu, &QObject::destroyed, this, [this, menu = FMenu] {
    if (FMenu == menu) FMenu = nullptr;
  });
  return FMenu;
}

void TQSSkinMemo::paintEvent(QPaintEvent* AEvenement) {
  FQSSkinInformations->InitSiNecessaire();
  QPlainTextEdit::paintEvent(AEvenement);
  // The painter opens after the inherited painting, so the outline lies over the text.
  QPainter peintre(viewport());
  TCanvas canevas(&peintre);
  FArrondi->AppliquerArrondis(true, canevas, FRegion, rect(), true);
}

void TQSSkinMemo::resizeEvent(QResizeEvent* AEvenement) {
  // Marks the rounded region for renewal, as it depends on the size.
  SetMAJRegion(true);
  QPlainTextEdit::resizeEvent(AEvenement);
  MettreEnPhase();
}

void TQSSkinMemo::showEvent(QShowEvent* AEvenement) {
  QPlainTextEdit::showEvent(AEvenement);
  MettreEnPhase();
}

void TQSSkinMemo::hideEvent(QHideEvent* AEvenement) {
  QPlainTextEdit::hideEvent(AEvenement);
  MettreEnPhase();
}

void TQSSkinMemo::wheelEvent(QWheelEvent* AEvenement) {
  // One line per wheel message: up when turned away from the user.
  const int delta = AEvenement->angleDelta().y();
  // The size of the turn is ignored: -120 and -360 both go down one line.
  verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
  MettreEnPhase();
  AEvenement->accept();
}

void TQSSkinMemo::contextMenuEvent(QContextMenuEvent* AEvenement) {
  TQSSkinPopupMenu* menu = ConstruireMenuContextuel();
  if (OnPopup) OnPopup(menu);
  // Popup returns once the menu has closed; FMenu still holds it then.
  menu->Popup(AEvenement->globalPos().x(), AEvenement->globalPos().y());
  AEvenement->accept();
}

}  // namespace ks
