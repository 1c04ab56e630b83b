/*
 * Shows an HTML document in a scrolling area and lets the user act on its links and form fields.
 * The text is parsed into FDocument, UpdateLayout measures it and sizes the drawing zone, and the
 * zone calls back into Dessiner to paint it. The zone's mouse events are caught by an event filter
 * and matched to nodes by HitTest; a press edits, marks or opens a list, a release toggles, clicks
 * or follows a link. The one pop-up list serves all selects, with FSelectChoisi naming the node it
 * is open for.
 */
#include "ecran/html/VisionneurHtml.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <QWheelEvent>

#include "core/application/Minuteries.h"
#include "ecran/controles/Saisies.h"
#include "ecran/html/ZoneDessin.h"

namespace ks {

namespace {

using I = TypeHtmlInLine;
using O = THtmlDocument::TypeDrawOption;

// Null tells the callers that the node is not an input; the type test is what makes the static
// cast valid.
THtmlInLine* Entree(THtmlContent* ANoeud) {
  return THtmlDocument::TestInLineType(ANoeud, {I::hiInput}) ? static_cast<THtmlInLine*>(ANoeud) : nullptr;
}

}  // namespace

TQSHTMLViewer::TQSHTMLViewer(QWidget* AParent)
    : QScrollArea(AParent),
      FZone(new TQSDrawingZone),
      FListe(new QListWidget),
      FMinuterie(CreerMinuterie(50)),
      FFont(QStringLiteral("Tahoma"), -11, clWindowText),
      FCouleur(this, clBtnFace) {
  FCouleur.SetParentColor(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The zone's size is set by UpdateLayout and AjusterZone, so the scroll area must not stretch
  // it.
  setWidgetResizable(false);
  setFocusPolicy(Qt::StrongFocus);
  // From here the scroll area owns the zone.
  setWidget(FZone);
  FZone->SetDoubleBuffered(true);
  FZone->OnCustomDraw = [this](TQSDrawingZone*, TCanvas& ACanvas, TDrawContexts) { Dessiner(ACanvas); };
  // Moves must arrive without a button held, or the hand cursor over links would not follow the
  // mouse.
  FZone->setMouseTracking(true);
  FZone->installEventFilter(this);
  // As a child of the viewport, the list is placed in viewport coordinates, not in the zone's.
  FListe->setParent(viewport());
  FListe->hide();
  connect(FListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* AItem) { OptionChoisie(AItem); });
  // The timer is switched off first, so one start gives one layout.
  FMinuterie->OnTimer = [this] {
    FMinuterie->SetEnabled(false);
    UpdateLayout();
  };
  SetFont(FFont);
  SetColor(FCouleur.Color());
  FCouleur.SetParentColor(true);
}

// The zone is a child widget and outlives this class's members, FDocument among them. Its callback
// and the filter both lead back here, so they are detached before the members go.
TQSHTMLViewer::~TQSHTMLViewer() {
  FZone->OnCustomDraw = nullptr;
  FZone->removeEventFilter(this);
}

// The document receives the colour as its default for text, the zone the whole font. No layout is
// started here; call UpdateLayout if the new font changes the height.
void TQSHTMLViewer::SetFont(const TFont& AFont) {
  FFont = AFont;
  FDocument.SetColor(TypeFontColorStyle::Font, AFont.Color());
  FZone->SetFont(AFont);
}

void TQSHTMLViewer::SetColor(TColor AColor) {
  FCouleur.SetColor(AColor);
  // The viewer's own background, where the zone leaves the viewport.
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, CouleurQt(AColor));
  viewport()->setPalette(palette);
  viewport()->setAutoFillBackground(true);
  FZone->SetColor(AColor);
  FDocument.SetColor(TypeFontColorStyle::Bkg, AColor);
}

void TQSHTMLViewer::SetHTMLString(const QString& ATexte) {
  FDocument.SetHTMLString(ATexte);
  Reload();
}

bool TQSHTMLViewer::Reload() {
  // The open list refers to a node of the previous tree, so it is closed before the tree is
  // rebuilt.
  CacherListe();
  verticalScrollBar()->setValue(0);
  const bool pret = FDocument.PrepareDocument();
  // Runs whether or not the document is ready, since an empty one needs its zone resized too.
  UpdateLayout();
  return pret;
}

// Only stores the limits, which take effect at the next UpdateLayout. Zero or less means no limit
// in that direction.
void TQSHTMLViewer::SetMaxSize(int AMaxWidth, int AMaxHeight) {
  FMaxWidth = AMaxWidth;
  FMaxHeight = AMaxHeight;
}

// Shared by measuring and painting: if the two used different options, the measured height would
// not fit what is drawn.
THtmlDocument::TypeDrawOptions TQSHTMLViewer::Options() const {
  THtmlDocument::TypeDrawOptions options;
  if (!FHTMLFontSize) options.Inclure(O::doCanvasFontSize);
  if (FCompactMode) options.Inclure(O::doCompactMode);
  return options;
}

void TQSHTMLViewer::Dessiner(TCanvas& ACanvas) {
  THtmlDocument::TypeDrawErrors erreurs;
  FDocument.Draw(ACanvas, QRect(0, 0, FZone->width(), FZone->height()), Options(), erreurs);
}

// Follows the width at once and leaves the height to the next layout. The width is kept at 1 or
// more.
void TQSHTMLViewer::AjusterZone() { FZone->resize(std::max(1, viewport()->width()), FZone->height()); }

void TQSHTMLViewer::UpdateLayout() {
  // The resizes below can call resizeEvent; while this is false it does not restart the timer, so
  // a layout does not trigger another.
  FLaidOut = false;
  if (FDocument.DocumentReady()) {
    setCursor(Qt::WaitCursor);
    FZone->hide();
    // Whatever happens, the zone draws again and shows, its repaint posted.
    struct TFin {
      TQSHTMLViewer* V;
      TQSCustomDrawEvent Dessin;
      // A destructor, so that the handler, the visibility and the cursor are restored even if Draw
      // throws.
      ~TFin() {
        V->FZone->OnCustomDraw = Dessin;
        V->FZone->show();
        // Queued, so the repaint runs from the event loop after the layout is over. With the zone
        // as context object, the call is dropped if the zone is destroyed first.
        QMetaObject::invokeMethod(
            V->FZone, [zone = V->FZone] { zone->Repaint(); }, Qt::QueuedConnection);
        V->setCursor(Qt::ArrowCursor);
      }
    } fin{this, FZone->OnCustomDraw};
    const QMargins marges = contentsMargins();
    const int bord = 2 * frameWidth();
    // a is the width lost to the scroll bar, frame and margins, c the height lost to frame and
    // margins. The bar is counted even when hidden, so its appearance does not change the line
    // breaks.
    const int a = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar()) + bord +
                  marges.left() + marges.right();
    const int c = bord + marges.top() + marges.bottom();
    const int w = FMaxWidth > 0 ? FMaxWidth : viewport()->width();
    TCanvas mesure;
    mesure.Font() = FZone->Font();
    THtmlDocument::TypeDrawOptions options = Options();
    options.Inclure(O::doCalcSize);
    THtmlDocument::TypeDrawErrors erreurs;
    // A dry run that returns the size needed. With FMaxWidth 400 and a = 18, the text is laid out
    // in 382; if it needs 300, the viewer becomes 318 wide.
    const QRect m = FDocument.Draw(mesure, QRect(0, 0, w - a, 65535), options, erreurs);
    // No painting while the sizes change; "fin" already holds the handler and puts it back.
    FZone->OnCustomDraw = nullptr;
    if (FMaxWidth > 0) resize(a + m.width(), height());
    if (FMaxHeight > 0) resize(width(), std::min(FMaxHeight, c + m.height()));
    // Must follow the two resizes, as it reads their result. With FMaxHeight 200, c = 2 and a text
    // 500 high, the viewer is 200 high and the zone max(198, 500) = 500, which scrolls.
    FZone->resize(std::max(1, viewport()->width()), std::max(height() - c, m.height()));
  } else {
    // Without a document the viewer can shrink to the limit but does not grow.
    if (FMaxHeight > 0) resize(width(), std::min(height(), FMaxHeight));
    FZone->resize(std::max(1, viewport()->width()), height());
  }
  FLaidOut = true;
}

void TQSHTMLViewer::resizeEvent(QResizeEvent* AEvenement) {
  QScrollArea::resizeEvent(AEvenement);
  AjusterZone();
  // During a layout, only the zone's width is adjusted. Otherwise the timer is restarted, which
  // leaves the costly measuring to its handler.
  if (!FLaidOut) return;
  FMinuterie->SetEnabled(false);
  FMinuterie->SetEnabled(true);
}

void TQSHTMLViewer::keyPressEvent(QKeyEvent* AEvenement) {
  if (AEvenement->key() == Qt::Key_Escape && FListe->isVisible()) {
    CacherListe();
    return;
  }
  QScrollBar* barre = verticalScrollBar();
  // With nothing to scroll, the key is left to the parent widget.
  if (!barre->isVisible()) {
    AEvenement->ignore();
    return;
  }
  const int page = viewport()->height();
  switch (AEvenement->key()) {
    // No bounds are checked here or below, because the scroll bar clamps the value to its range.
    case Qt::Key_PageUp: barre->setValue(barre->value() - page); break;
    case Qt::Key_PageDown: barre->setValue(barre->value() + page); break;
    case Qt::Key_End: barre->setValue(barre->maximum()); break;
    case Qt::Key_Home: barre->setValue(0); break;
    case Qt::Key_Up: barre->setValue(barre->value() - 10); break;
    case Qt::Key_Down: barre->setValue(barre->value() + 10); break;
    default: AEvenement->ignore(); return;
  }
  AEvenement->accept();
}

void TQSHTMLViewer::wheelEvent(QWheelEvent* AEvenement) {
  QScrollBar* barre = verticalScrollBar();
  if (!barre->isVisible()) {
    AEvenement->ignore();
    return;
  }
  // The delta is positive when the wheel turns away from the user, hence the subtraction to move
  // up.
  barre->setValue(barre->value() - AEvenement->angleDelta().y());
  AEvenement->accept();
}

bool TQSHTMLViewer::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // For the zone, returning true keeps the event from it; types not handled here go on to the zone
  // as usual.
  if (AObjet != FZone) return QScrollArea::eventFilter(AObjet, AEvenement);
  switch (AEvenement->type()) {
    case QEvent::MouseButtonPress: ZoneAppuyee(static_cast<QMouseEvent*>(AEvenement)); return true;
    case QEvent::MouseButtonRelease: {
      auto* souris = static_cast<QMouseEvent*>(AEvenement);
      // Taken before ZoneRelachee, whose callbacks might resize the zone. OnClick thus comes after
      // OnMouseUp, for any button released inside the zone.
      const bool dedans = FZone->rect().contains(souris->position().toPoint());
      ZoneRelachee(souris);
      if (dedans && OnClick) OnClick(this);
      return true;
    }
    case QEvent::MouseMove: ZoneSurvolee(static_cast<QMouseEvent*>(AEvenement)); return true;
    case QEvent::Wheel: wheelEvent(static_cast<QWheelEvent*>(AEvenement)); return true;
    default: return false;
  }
}

void TQSHTMLViewer::ZoneSurvolee(QMouseEvent* AEvenement) {
  const QPoint point = AEvenement->position().toPoint();
  // Stays null when nothing is hit, which the test below relies on.
  THtmlContent* noeud = nullptr;
  FDocument.HitTest(point.x(), point.y(), noeud);
  const bool main = noeud && (Entree(noeud) || THtmlDocument::TestInLineType(noeud, {I::hiSelect}) ||
                              !noeud->URL().isEmpty());
  FZone->setCursor(main ? Qt::PointingHandCursor : Qt::ArrowCursor);
  if (OnMouseMove) OnMouseMove(this, AEvenement);
}

void TQSHTMLViewer::ZoneAppuyee(QMouseEvent* AEvenement) {
  // A press anywhere in the zone closes the open list, and must do so before FSelectChoisi is set
  // again further down.
  CacherListe();
  setFocus(Qt::MouseFocusReason);
  THtmlContent* noeud = nullptr;
  const QPoint point = AEvenement->position().toPoint();
  if (AEvenement->button() == Qt::LeftButton && FDocument.HitTest(point.x(), point.y(), noeud)) {
    if (THtmlInLine* entree = Entree(noeud)) {
      switch (entree->InputType()) {
        case TypeInputAttribute::Text: {
          QString texte = entree->ClearText();
          TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
          // One pixel less on each side, so the editor sits inside the field's border.
          const QRect boite = entree->ZoneRect().adjusted(1, 1, -1, -1);
          if (SaisieChaine(FZone, boite, 0, false, false, nullptr, touche, texte, nullptr, false)) {
            entree->SetClearText(texte);
            FZone->Repaint();
          }
          break;
        }
        case TypeInputAttribute::Submit:
        case TypeInputAttribute::Button: {
          const QRect boite = entree->ZoneRect();
          // Draws a sunken edge, light at the bottom and right and dark at the top and left;
          // ZoneRelachee removes it with RestoreFromBuffer. The box is captured by value because
          // the function may outlive this block.
          FZone->MarquerEcran([boite](TCanvas& ACanvas) {
            const int l = boite.x(), t = boite.y(), r = boite.x() + boite.width(), b = boite.y() + boite.height();
            ACanvas.Pen().Width = 1;
            ACanvas.Pen().Color = clBtnHighlight;
            ACanvas.MoveTo(l, b - 1);
            ACanvas.LineTo(r, b - 1);
            ACanvas.MoveTo(r - 1, t);
            ACanvas.LineTo(r - 1, b);
            ACanvas.Pen().Color = clBtnShadow;
            ACanvas.MoveTo(l, t);
            ACanvas.LineTo(r - 1, t);
            ACanvas.MoveTo(l, t);
            ACanvas.LineTo(l, b - 1);
          });
          break;
        }
        // Leaves the method, so OnMouseDown is not called for these.
        default: return;  // checkbox, radio, hidden: on release
      }
    } else if (THtmlDocument::TestInLineType(noeud, {I::hiSelect})) {
      FListe->clear();
      for (const auto& option : noeud->ChildNodes()) FListe->addItem(option->ClearText());
      // Remembered for OptionChoisie, which writes the chosen text into this node.
      FSelectChoisi = noeud;
      const QRect boite = noeud->Rects().front();
      // An empty list has no row to ask for its height, hence the fixed value.
      const int hauteurItem = FListe->count() > 0 ? FListe->sizeHintForRow(0) : 16;
      // Zone coordinates become viewport ones by adding the zone's position, negative once
      // scrolled: with the zone at y = -200, a select at 260 opens at 60. The height leaves one
      // spare row, so 3 options of 16 take 64.
      FListe->setGeometry(boite.x() + FZone->x(), boite.y() + FZone->y(), boite.width() - 1,
                          (FListe->count() + 1) * hauteurItem);
      FListe->show();
      FListe->raise();
    }
  }
  if (OnMouseDown) OnMouseDown(this, AEvenement);
}

void TQSHTMLViewer::ZoneRelachee(QMouseEvent* AEvenement) {
  THtmlContent* noeud = nullptr;
  const QPoint point = AEvenement->position().toPoint();
  if (AEvenement->button() == Qt::LeftButton && FDocument.HitTest(point.x(), point.y(), noeud)) {
    if (THtmlInLine* entree = Entree(noeud)) {
      switch (entree->InputType()) {
        case TypeInputAttribute::Submit:
        case TypeInputAttribute::Button:
          if (OnButtonClick) OnButtonClick(this, entree);
          FZone->RestoreFromBuffer();
          break;
        case TypeInputAttribute::Checkbox:
        case TypeInputAttribute::Radio:
          // Flipped before OnButtonClick, so the handler reads the new state.
          entree->SetChecked(!entree->Checked());
          FZone->Repaint();
          if (OnButtonClick) OnButtonClick(this, entree);
          break;
        // Skips OnMouseUp, though eventFilter still goes on to OnClick.
        default: return;  // text, hidden
      }
    } else if (!noeud->URL().isEmpty()) {
      OuvrirLien(noeud->URL());
      FZone->RestoreFromBuffer();
    }
  }
  if (OnMouseUp) OnMouseUp(this, AEvenement);
}

void TQSHTMLViewer::OuvrirLien(const QString& AURL) {
  if (AURL.startsWith(u'#')) {
    // A bare "#" leaves an empty name, which must match nothing, as nodes without an id would
    // otherwise all qualify. The first node with the id wins, and its y in the zone serves
    // directly as the scroll value.
    const QString nom = AURL.mid(1);
    for (THtmlContent* noeud : FDocument.FlatChildNodes())
      if (!nom.isEmpty() && noeud->Id() == nom) {
        verticalScrollBar()->setValue(noeud->ZoneRect().y());
        return;
      }
    return;
  }
  const QUrl url(AURL, QUrl::StrictMode);
  const QString schema = url.scheme().toLower();
  // Any other scheme, a file path or a malformed URL is dropped silently; the comparison ignores
  // case.
  if (url.isValid() && (schema == u"http" || schema == u"https" || schema == u"mailto")) QDesktopServices::openUrl(url);
}

void TQSHTMLViewer::OptionChoisie(QListWidgetItem* AItem) {
  if (AItem && FSelectChoisi) {
    FSelectChoisi->SetClearText(AItem->text());
    FZone->Repaint();
  }
  // Comes last because it clears FSelectChoisi, which is needed above.
  CacherListe();
}

// Keeps the two in step: FSelectChoisi is set only while the list is open, so no node is held once
// it closes.
void TQSHTMLViewer::CacherListe() {
  FListe->hide();
  FSelectChoisi = nullptr;
}

}  // namespace ks
