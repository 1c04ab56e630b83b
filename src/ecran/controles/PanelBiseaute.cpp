/*
 * Paints and sizes a bevelled panel and a label with margins, and empties popup menus. The panel's
 * setters store a value, then either repaint or go through RecalculerBordure, which keeps the
 * children's margins equal to the border that paintEvent draws. Painting works inwards on one
 * rectangle that each frame shrinks, and the caption goes in what is left. The label uses the same
 * format flags to measure and to draw its caption, so that its automatic size wraps lines as the
 * drawing does.
 */
#include "ecran/controles/PanelBiseaute.h"

#include <QEvent>
#include <QPainter>

#include "ecran/controles/MenuContextuel.h"

namespace ks {

namespace {

// A 3D frame of AEpaisseur rings on ARect, which shrinks by it: each ring's
// top row (but its last pixel) and left column (but its last pixel) in
// AHautGauche, its right column and bottom row in ABasDroite.
void Cadre3D(QPainter& APeintre, QRect& ARect, TColor AHautGauche, TColor ABasDroite, int AEpaisseur) {
  const QColor haut = CouleurQt(AHautGauche);
  const QColor bas = CouleurQt(ABasDroite);
  // Stops as soon as nothing is left: on a 4 × 4 rectangle with AEpaisseur 5, two rings are drawn
  // and ARect ends up empty.
  for (int i = 0; i < AEpaisseur && ARect.width() > 0 && ARect.height() > 0; ++i) {
    const int l = ARect.left(), t = ARect.top(), r = ARect.right(), b = ARect.bottom();
    APeintre.fillRect(QRect(l, t, r - l, 1), haut);
    APeintre.fillRect(QRect(l, t, 1, b - t), haut);
    APeintre.fillRect(QRect(r, t, 1, b - t + 1), bas);
    APeintre.fillRect(QRect(l, b, r - l + 1, 1), bas);
    ARect.adjust(1, 1, -1, -1);
  }
}

uint32_t FormatAlignement(TAlignment AAlignement) {
  switch (AAlignement) {
    case TAlignment::taRightJustify:
      return DT_RIGHT;
    case TAlignment::taCenter:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

}  // namespace

TZoLCustomPanel::TZoLCustomPanel(QWidget* AParent) : QWidget(AParent) {
  // Qt no longer erases the background, so paintEvent must cover every pixel itself, the plain
  // BorderWidth frame included.
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(185, 41);
  // The default raised outer bevel already takes one pixel, which the contents margins do not have
  // until this call.
  RecalculerBordure();
}

void TZoLCustomPanel::SetAlignment(TAlignment AValeur) {
  if (FAlignment == AValeur) return;
  FAlignment = AValeur;
  update();
}

void TZoLCustomPanel::SetBevelOuter(TPanelBevel AValeur) {
  if (FBevelOuter == AValeur) return;
  FBevelOuter = AValeur;
  // A repaint alone would not do: a bevel that appears or goes changes the total border, and the
  // children must move with it.
  RecalculerBordure();
}

void TZoLCustomPanel::SetBevelInner(TPanelBevel AValeur) {
  if (FBevelInner == AValeur) return;
  FBevelInner = AValeur;
  RecalculerBordure();
}

void TZoLCustomPanel::SetBevelWidth(int AValeur) {
  if (FBevelWidth == AValeur) return;
  FBevelWidth = AValeur;
  RecalculerBordure();
}

void TZoLCustomPanel::SetBorderWidth(int AValeur) {
  if (FBorderWidth == AValeur) return;
  FBorderWidth = AValeur;
  RecalculerBordure();
}

void TZoLCustomPanel::SetBorderStyle(TBorderStyle AValeur) {
  if (FBorderStyle == AValeur) return;
  FBorderStyle = AValeur;
  RecalculerBordure();
}

void TZoLCustomPanel::SetColor(TColor AValeur) {
  if (FColor == AValeur) return;
  FColor = AValeur;
  update();
}

// AIndice must be 0 to 4, in the order of FCouleurs; it is used as an index as it stands.
void TZoLCustomPanel::SetCouleur(int AIndice, TColor AValeur) {
  if (FCouleurs[size_t(AIndice)] == AValeur) return;
  FCouleurs[size_t(AIndice)] = AValeur;
  update();
}

void TZoLCustomPanel::SetCaption(const QString& AValeur) {
  if (FCaption == AValeur) return;
  FCaption = AValeur;
  update();
}

void TZoLCustomPanel::SetFont(const TFont& AValeur) {
  FFont = AValeur;
  update();
}

void TZoLCustomPanel::SetEperluettesLitterales(bool AValeur) {
  FEperluettesLitterales = AValeur;
  update();
}

void TZoLCustomPanel::RecalculerBordure() {
  // With BorderWidth 3, BevelWidth 2, both bevels and a single border, the total is 3 + 2 + 2 + 1
  // = 8. It must stay in step with the frames drawn by paintEvent.
  int total = FBorderWidth;
  if (FBevelOuter != TPanelBevel::bvNone) total += FBevelWidth;
  if (FBevelInner != TPanelBevel::bvNone) total += FBevelWidth;
  if (FBorderStyle == TBorderStyle::bsSingle) ++total;
  FBordureTotale = total;
  // The children's layout follows the contents margins.
  setContentsMargins(total, total, total, total);
  update();
}

bool TZoLCustomPanel::event(QEvent* AEvenement) {
  if (AEvenement->type() != QEvent::Resize || FChargement) return QWidget::event(AEvenement);
  // Handled here and not in resizeEvent so that one callback runs before the widget treats the
  // event and the other after. The widget already has its new size in both.
  if (OnPreResize) OnPreResize(this);
  const bool traite = QWidget::event(AEvenement);
  if (OnPostResize) OnPostResize(this);
  return traite;
}

// Sets the state on each child itself, so a child disabled on its own is enabled again with the
// panel. Child windows, such as dialogs, are left alone.
void TZoLCustomPanel::changeEvent(QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::EnabledChange) {
    const bool actif = isEnabled();
    for (QObject* enfant : children()) {
      if (auto* controle = qobject_cast<QWidget*>(enfant); controle && !controle->isWindow()) controle->setEnabled(actif);
    }
    update();
  }
  QWidget::changeEvent(AEvenement);
}

void TZoLCustomPanel::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  QRect r = rect();
  if (FBorderStyle == TBorderStyle::bsSingle) {
    Cadre3D(peintre, r, clWindowFrame, clWindowFrame, 1);
  }
  auto biseau = [&](TPanelBevel ABiseau, TColor ALumiere, TColor AOmbre) {
    if (ABiseau == TPanelBevel::bvNone) return;
    if (ABiseau == TPanelBevel::bvLowered) {
      Cadre3D(peintre, r, AOmbre, ALumiere, FBevelWidth);
    } else {
      Cadre3D(peintre, r, ALumiere, AOmbre, FBevelWidth);
    }
  };
  biseau(FBevelOuter, BevelOuterLightColor(), BevelOuterShadowColor());
  // Stays in FColor even while the panel is disabled; DisabledColor fills only the rest.
  Cadre3D(peintre, r, FColor, FColor, FBorderWidth);
  biseau(FBevelInner, BevelInnerLightColor(), BevelInnerShadowColor());
  const bool normal = isEnabled() || DisabledColor() == clNone;
  if (r.width() > 0 && r.height() > 0) peintre.fillRect(r, CouleurQt(normal ? FColor : DisabledColor()));

  if (FCaption.isEmpty()) return;
  TCanvas canvas(&peintre);
  canvas.Font() = FFont;
  const int h = canvas.TextHeight(QStringLiteral("W"));
  // The platform's bottom is past the rectangle.
  if (h >= r.top() + r.top() + r.height()) return;
  QString texte = FEperluettesLitterales ? QString(FCaption).replace(QLatin1Char('&'), QStringLiteral("&&")) : FCaption;
  // Cut after the ampersands are doubled, so each literal one counts for two of the 255
  // characters.
  texte.truncate(255);
  // The top is the middle of the rest less half the text: for r.top() 1, a height of 39 and h 13,
  // (1 + 1 + 39 - 13) / 2 = 14, which leaves 13 rows above and below.
  QRect bande(r.left(), (r.top() + r.top() + r.height() - h) / 2, r.width(), h);
  canvas.SetBkMode(TRANSPARENT);
  canvas.DrawText(texte, bande, DT_EXPANDTABS | DT_VCENTER | DT_SINGLELINE | FormatAlignement(FAlignment));
}

void TQSMarges::Set(int AIndice, int AValeur) {
  FTLBR[size_t(AIndice)] = AValeur;
  // A repaint is enough, since the margins play no part in the automatic size. Without an owner
  // the value is just stored.
  if (FOwner) FOwner->update();
}

TQSCustomLabel::TQSCustomLabel(QWidget* AParent) : QWidget(AParent) {}

void TQSCustomLabel::SetCaption(const QString& AValeur) {
  if (FCaption == AValeur) return;
  FCaption = AValeur;
  AjusterTaille();
  update();
}

void TQSCustomLabel::SetFont(const TFont& AValeur) {
  FFont = AValeur;
  AjusterTaille();
  update();
}

void TQSCustomLabel::SetAlignment(TAlignment AValeur) {
  FAlignment = AValeur;
  update();
}

void TQSCustomLabel::SetAutoSize(bool AValeur) {
  FAutoSize = AValeur;
  AjusterTaille();
}

void TQSCustomLabel::SetWordWrap(bool AValeur) {
  FWordWrap = AValeur;
  AjusterTaille();
  update();
}

uint32_t TQSCustomLabel::Format() const {
  return FormatAlignement(FAlignment) | (FWordWrap ? DT_WORDBREAK : 0u) | DT_EXPANDTABS;
}

QRect TQSCustomLabel::RectangleTexte() const {
  QRect r = rect();
  r.setLeft(std::max(r.left(), FMarges.Left()));
  r.setTop(std::max(r.top(), FMarges.Top()));
  // QRect's right edge is inclusive, hence the - 1: a width of 100 and a right margin of 10 give
  // 89. A negative margin cannot push the text outside the client area, and margins too large give
  // an empty rectangle, which paintEvent skips.
  r.setRight(std::min(r.right(), width() - FMarges.Right() - 1));
  r.setBottom(std::min(r.bottom(), height() - FMarges.Bottom() - 1));
  return r;
}

void TQSCustomLabel::AjusterTaille() {
  if (!FAutoSize) return;
  // Measured in the whole client rectangle: the margins count only in drawing.
  TCanvas canvas;
  canvas.Font() = FFont;
  // With word wrap the current width is kept as the line length and the height follows; otherwise
  // the measure starts from zero. An empty caption is measured as a space, so the label keeps the
  // height of a line.
  QRect r(0, 0, FWordWrap ? width() : 0, 0);
  canvas.DrawText(FCaption.isEmpty() ? QStringLiteral(" ") : FCaption, r, DT_CALCRECT | Format());
  resize(r.size());
}

void TQSCustomLabel::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  TCanvas canvas(&peintre);
  canvas.Font() = FFont;
  canvas.Font().SetColor(isEnabled() ? FFont.Color() : clGrayText);
  canvas.SetBkMode(TRANSPARENT);
  QRect r = RectangleTexte();
  if (r.width() > 0 && r.height() > 0) canvas.DrawText(FCaption, r, Format());
}

void ViderMenuSurgissant(TQSPopupMenu& AMenu) {
  // The list is read again on each pass because it shrinks. removeAction only detaches the item,
  // so it must also be deleted; no pointer to it may be used afterwards.
  while (!AMenu.actions().isEmpty()) {
    QAction* item = AMenu.actions().first();
    AMenu.removeAction(item);
    delete item;
  }
}

}  // namespace ks
