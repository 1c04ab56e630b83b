/*
 * Shows tool tips in the program's own windows, through an event filter installed on the
 * application. A tool tip event picks a window class, first by control, then by the control's
 * exact type, then by default; the window is created, measured, placed and shown, and later events
 * passing through the same filter hide it. CalcHintRect must run before ActivateHintData, because
 * the bubble and rounded forms work out there the corner radius that their painting uses. The
 * manager holds one hint at a time and hides the old one before it makes the next.
 */
#include "ecran/controles/Hints.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <limits>

#include "ecran/controles/Fantome.h"

namespace ks {

namespace {

// The events that hide a hint whatever its settings.
bool EstEvenementHintHorsClavier(QEvent::Type AType) {
  switch (AType) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    // Moves over a title bar or border hide the hint, but plain mouse moves are not listed: inside
    // the control the pointer may travel freely, and leaving it is handled by the manager's
    // filter.
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationDeactivate:
    // Kept out of the keyboard group, so a shortcut that fires hides even a hint that ignores
    // keys.
    case QEvent::Shortcut:
      return true;
    default:
      return false;
  }
}

bool EstEvenementClavier(QEvent::Type AType) {
  return AType == QEvent::KeyPress || AType == QEvent::KeyRelease || AType == QEvent::ShortcutOverride;
}

}  // namespace

THintWindow::THintWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  // Taking the activation would send the window events that IsHintMsg counts as reasons to hide
  // the hint.
  setAttribute(Qt::WA_ShowWithoutActivating);
  FFont.SetColor(clInfoText);
}

THintWindow::~THintWindow() = default;

void THintWindow::SetColor(TColor AColor) {
  FColor = AColor;
  update();
}

// Measures the text on a canvas of its own and adds room for the frame. A text of 100 by 15 gives
// 106 by 17, of which paintEvent leaves 102 by 15 for the text.
QRect THintWindow::CalcHintRect(int AMaxWidth, const QString& AHint) {
  TCanvas mesure;
  mesure.Font() = FFont;
  QRect rectangle(0, 0, AMaxWidth, 0);
  // The wrapping and prefix flags must match those of DessinerTexteHint, or the text would break
  // into other lines than the ones measured. DT_NOPREFIX keeps an ampersand as written.
  mesure.DrawText(AHint, rectangle, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  rectangle.setWidth(rectangle.width() + 6);
  rectangle.setHeight(rectangle.height() + 2);
  return rectangle;
}

void THintWindow::ActivateHint(const QRect& ARect, const QString& AHint) {
  FCaption = AHint;
  setGeometry(ARect);
  show();
  update();
}

// The plain window has no use for the data, which is freed on return.
void THintWindow::ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData>) {
  ActivateHint(ARect, AHint);
}

bool THintWindow::IsHintMsg(const QEvent* AEvenement) const {
  return EstEvenementClavier(AEvenement->type()) || EstEvenementHintHorsClavier(AEvenement->type());
}

void THintWindow::DessinerTexteHint(TCanvas& ACanevas, QRect ARect) {
  ACanevas.Font() = FFont;
  ACanevas.Brush().Style = TBrushStyle::bsClear;
  ACanevas.DrawText(FCaption, ARect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

void THintWindow::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Brush() = {FColor, TBrushStyle::bsSolid};
  canevas.FillRect(rect());
  canevas.Brush().Color = clBlack;
  canevas.FrameRect(rect());
  DessinerTexteHint(canevas, rect().adjusted(2, 1, -2, -1));
}

// ---------------------------------------------------------------------------

void TQSHint::ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData) {
  THintWindow::ActivateHintData(ARect, AHint, nullptr);
  // Only the pointer is kept. It leads to the manager's own settings, so it outlives AData and
  // follows later changes; without data the earlier pointer stays.
  if (AData) FProprietes = AData->Proprietes;
}

bool TQSHint::IsHintMsg(const QEvent* AEvenement) const {
  // Until settings have been received, the keyboard hides the hint as it does for the plain
  // window.
  if (!FProprietes || FProprietes->SensibleClavier) return THintWindow::IsHintMsg(AEvenement);
  return EstEvenementHintHorsClavier(AEvenement->type());
}

bool TQSHint::ShouldHideHint() const {
  // The thread is tested first, so the inherited rule is consulted only on the application's
  // thread.
  return QThread::currentThread() == QCoreApplication::instance()->thread() && THintWindow::ShouldHideHint();
}

void TQSHintSansAnimation::ActivateHint(const QRect& ARect, const QString& AHint) {
  // The effect is a setting of the whole application: it is turned off just for the showing, and
  // turned back on only if it was on before.
  const bool animation = QApplication::isEffectEnabled(Qt::UI_AnimateTooltip);
  if (animation) QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
  TQSHint::ActivateHint(ARect, AHint);
  if (animation) QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, true);
}

// ---------------------------------------------------------------------------

TQSHintBulle::TQSHintBulle() = default;

// Ignores the width asked for and wraps at 200. The 10 added each way is the room for the pointer.
// A text of 100 by 15 measures 106 by 17, gets a radius of 8 and ends at 132 by 27.
QRect TQSHintBulle::CalcHintRect(int, const QString& AHint) {
  QRect rectangle = THintWindow::CalcHintRect(200, AHint);
  // Held to half of each side so that opposite corners cannot overlap on a very small text.
  FRayon = std::min({8, rectangle.width() / 2, rectangle.height() / 2});
  rectangle.setWidth(rectangle.width() + 2 * FRayon + 10);
  rectangle.setHeight(rectangle.height() + 10);
  return rectangle;
}

// Works in screen coordinates, in three steps whose order matters: bring the bubble level with the
// control, push it inside a screen, then deduce from where it landed which corner points at the
// control.
QRect TQSHintBulle::PlacerBulle(QRect ARect, const QRect& AControle, std::span<const QRect> AEcrans,
                                int& AOrientation) {
  const int cGauche = AControle.x(), cHaut = AControle.y();
  const int cDroite = cGauche + AControle.width(), cBas = cHaut + AControle.height();
  // Right and bottom edges are counted one past the last pixel, unlike QRect::right() and
  // bottom(). As lambdas they are read again after each move of ARect.
  const auto droite = [&ARect] { return ARect.x() + ARect.width(); };
  const auto bas = [&ARect] { return ARect.y() + ARect.height(); };
  // A bubble that starts below the control is raised until it touches it: with the control ending
  // at 120, a top of 150 becomes 120. The next line does the reverse for one that ends above.
  if (ARect.y() > cBas) ARect.translate(0, cBas - ARect.y());
  if (bas() < cHaut) ARect.translate(0, cHaut - bas());

  // The screen of the top-left corner, else the nearest.
  const QRect* ecran = nullptr;
  int64_t distance = std::numeric_limits<int64_t>::max();
  for (const QRect& e : AEcrans) {
    const QPoint coin = ARect.topLeft();
    const int64_t dx = coin.x() < e.left() ? e.left() - coin.x() : std::max(0, coin.x() - e.right());
    const int64_t dy = coin.y() < e.top() ? e.top() - coin.y() : std::max(0, coin.y() - e.bottom());
    // A screen that contains the corner is at distance 0. The strict comparison keeps the first
    // screen of the list on a tie.
    if (dx * dx + dy * dy < distance) {
      distance = dx * dx + dy * dy;
      ecran = &e;
    }
  }
  if (ecran) {
    const int eDroite = ecran->x() + ecran->width(), eBas = ecran->y() + ecran->height();
    if (bas() > eBas) ARect.translate(0, eBas - bas());
    if (droite() > eDroite) ARect.translate(eDroite - droite(), 0);
    // Left and top are corrected last, so a bubble larger than the screen keeps its top-left
    // corner visible.
    if (ARect.x() < ecran->x()) ARect.translate(ecran->x() - ARect.x(), 0);
    if (ARect.y() < ecran->y()) ARect.translate(0, ecran->y() - ARect.y());
  }

  bool pointeADroite = false;
  if (ARect.x() < cGauche) {
    pointeADroite = true;
    // Brings the right edge to the middle of the control. With a control at 1000, 40 wide, and a
    // screen ending at 1100, a bubble 132 wide is first pushed to 968; its right edge, 1100, is
    // past 1040, so it moves by -80 to 888 and ends at 1020.
    if (droite() > cDroite) ARect.translate(cGauche + AControle.width() / 2 - droite(), 0);
  }
  bool pointeEnBas = false;
  if (ARect.y() < cHaut) {
    pointeEnBas = true;
    if (bas() > cBas) ARect.translate(0, cHaut + AControle.height() / 2 - bas());
  }
  // 1 stands for a pointer on the right, 2 for one at the bottom: 0 is top left and 3 bottom
  // right. RegionBulle and paintEvent rely on this coding.
  AOrientation = (pointeEnBas ? 2 : 0) + (pointeADroite ? 1 : 0);
  return ARect;
}

QRegion TQSHintBulle::RegionBulle(QSize ASize, int AOrientation, int ARayon) {
  const int W = ASize.width(), H = ASize.height(), r = ARayon, d = 2 * ARayon;
  const auto triangle = [](QPoint a, QPoint b, QPoint c) { return QRegion(QPolygon({a, b, c}), Qt::WindingFill); };
  // Each case insets the body on the two sides next to the pointer and joins a triangle whose tip
  // is the window's corner. In the default case, with a radius of 8, the triangle is (10,18),
  // (0,0), (18,10).
  switch (AOrientation) {
    case 1:
      return RegionRectangleArrondi(0, 10, W - 9, H + 1, d, d)
          .united(triangle({W - r - 10, 10}, {W, 0}, {W - 10, r + 10}));
    case 2:
      return RegionRectangleArrondi(10, 0, W + 1, H - 9, d, d)
          .united(triangle({10, H - r - 10}, {0, H}, {r + 10, H - 10}));
    case 3:
      return RegionRectangleArrondi(0, 0, W - 9, H - 9, d, d)
          .united(triangle({W - 10, H - r - 10}, {W, H}, {W - r - 10, H - 10}));
    default:
      return RegionRectangleArrondi(10, 10, W + 1, H + 1, d, d).united(triangle({10, r + 10}, {0, 0}, {r + 10, 10}));
  }
}

void TQSHintBulle::ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData) {
  QRect rectangle = ARect;
  if (AData && AData->HintControl) {
    QWidget* controle = AData->HintControl;
    const QRect client(controle->mapToGlobal(QPoint(0, 0)), controle->size());
    // Screens put in FEcrans take the place of the application's own.
    const std::vector<QRect> ecrans = FEcrans.empty() ? EcransApplication() : FEcrans;
    rectangle = PlacerBulle(ARect, client, ecrans, FOrientation);
  }
  // AData is given away here, so the control had to be read before. Without a control the
  // rectangle and the orientation stay as they were.
  TQSHintSansAnimation::ActivateHintData(rectangle, AHint, std::move(AData));
  // True means that the mask is still to be applied: the next paint sets it and clears the flag.
  FRegionAJour = true;
  update();
}

void TQSHintBulle::paintEvent(QPaintEvent*) {
  // Computed at each paint because the frame needs it, whereas the mask is set once per
  // activation.
  const QRegion region = RegionBulle(size(), FOrientation, FRayon);
  if (FRegionAJour) {
    setMask(region);
    FRegionAJour = false;
  }
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Brush() = {Color(), TBrushStyle::bsSolid};
  canevas.FillRect(rect());
  canevas.Brush().Color = clBlack;
  canevas.FrameRgn(region, 1, 1);
  QRect texte = rect();
  // Even orientations point left, odd ones right, and the text keeps 10 pixels away from that
  // side; the test below does the same for top and bottom.
  if (FOrientation == 0 || FOrientation == 2)
    texte.setLeft(texte.left() + 10);
  else
    texte.setRight(texte.right() - 10);
  if (FOrientation < 2)
    texte.setTop(texte.top() + 10);
  else
    texte.setBottom(texte.bottom() - 10);
  // For the bubble of 132 by 27, 122 by 17 remain beside the pointer, then 106 by 15 between the
  // rounded ends: enough for the text of 100 by 15.
  DessinerTexteHint(canevas, texte.adjusted(FRayon, 1, -FRayon, -1));
}

// ---------------------------------------------------------------------------

TQSHintArrondi::TQSHintArrondi() = default;

// Widens the plain rectangle by one radius at each end, so that the text stays clear of the
// corners: 106 by 17 becomes 122 by 17.
QRect TQSHintArrondi::CalcHintRect(int AMaxWidth, const QString& AHint) {
  QRect rectangle = THintWindow::CalcHintRect(AMaxWidth, AHint);
  FRayon = std::min({8, rectangle.width() / 2, rectangle.height() / 2});
  rectangle.setWidth(rectangle.width() + 2 * FRayon);
  return rectangle;
}

void TQSHintArrondi::ActivateHintData(const QRect& ARect, const QString& AHint, std::unique_ptr<TQSHintData> AData) {
  TQSHintSansAnimation::ActivateHintData(ARect, AHint, std::move(AData));
  FRegionAJour = true;
  update();
}

void TQSHintArrondi::DessinerTexte(TCanvas& ACanevas, const QRect& ARect) {
  ACanevas.Brush() = {Color(), TBrushStyle::bsSolid};
  ACanevas.FillRect(ARect);
  DessinerTexteHint(ACanevas, ARect);
}

void TQSHintArrondi::paintEvent(QPaintEvent*) {
  const QRegion region = RegionRectangleArrondi(0, 0, width() + 1, height() + 1, 2 * FRayon, 2 * FRayon);
  if (FRegionAJour) {
    setMask(region);
    FRegionAJour = false;
  }
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Brush() = {Color(), TBrushStyle::bsSolid};
  canevas.FillRect(rect());
  canevas.Brush().Color = clBlack;
  canevas.FrameRgn(region, 1, 1);
  DessinerTexte(canevas, rect().adjusted(FRayon, 1, -FRayon, -1).translated(0, 1));
}

void TQSHintArrondiBlanc::paintEvent(QPaintEvent* AEvenement) {
  // SetColor asks for a repaint, so calling it without the test would make each paint request
  // another.
  if (Color() != clWhite) SetColor(clWhite);
  TQSHintArrondi::paintEvent(AEvenement);
}

// ---------------------------------------------------------------------------

THintManager::THintManager() : FDefautTypeHint(ClasseHint<THintWindow>()) {}

THintManager::~THintManager() = default;

void THintManager::AssocierControle(QWidget* AControle, THintWindowClass AClasse) {
  if (!AControle) return;
  if (!AClasse) {
    // The connection to destroyed stays in place; erasing a key that is absent does nothing.
    FAssociationObjetHint.erase(AControle);
    return;
  }
  // Forgotten with the control.
  if (FAssociationObjetHint.find(AControle) == FAssociationObjetHint.end())
    connect(AControle, &QObject::destroyed, this,
            [this, AControle] { FAssociationObjetHint.erase(AControle); });
  FAssociationObjetHint[AControle] = AClasse;
}

THintWindowClass THintManager::ClasseControle(const QWidget* AControle) const {
  const auto trouve = FAssociationObjetHint.find(AControle);
  return trouve == FAssociationObjetHint.end() ? nullptr : trouve->second;
}

void THintManager::AssocierClasse(std::type_index AClasseControle, THintWindowClass AClasse) {
  if (AClasse)
    FAssociationClasseHint[AClasseControle] = AClasse;
  else
    FAssociationClasseHint.erase(AClasseControle);
}

THintWindowClass THintManager::ClasseDeClasse(std::type_index AClasseControle) const {
  const auto trouve = FAssociationClasseHint.find(AClasseControle);
  return trouve == FAssociationClasseHint.end() ? nullptr : trouve->second;
}

void THintManager::OnShowHint(QString& AHintStr, bool&, THintInfo& AHintInfo) {
  if (AHintStr.isEmpty()) return;
  THintWindowClass classe = ClasseControle(AHintInfo.HintControl);
  // typeid gives the control's actual class, and the match is exact: a derived class does not
  // inherit the association of its base. The nil test comes first because typeid of a nil
  // dereference throws.
  if (!classe && AHintInfo.HintControl) classe = ClasseDeClasse(std::type_index(typeid(*AHintInfo.HintControl)));
  AHintInfo.HintWindowClass = classe ? classe : FDefautTypeHint;
  // Passes the address of the manager's settings, not a copy, so a hint on screen sees them
  // change.
  AHintInfo.HintData = std::make_unique<TQSHintData>(TQSHintData{&FHintPropriete, AHintInfo.HintControl});
}

bool THintManager::MontrerHint(QWidget* AControle, QPoint APosition) {
  QString texte = AControle ? AControle->toolTip() : QString();
  if (texte.isEmpty()) {
    CacherHint();
    return false;
  }
  THintInfo info;
  info.HintControl = AControle;
  info.HintWindowClass = FDefautTypeHint;
  info.HintPos = APosition;
  bool peutMontrer = true;
  OnShowHint(texte, peutMontrer, info);
  // Tested again because OnShowHint receives the text, the permission and the class by reference.
  if (!peutMontrer || texte.isEmpty() || !info.HintWindowClass) {
    CacherHint();
    return false;
  }
  // Must come before FHint is replaced, since the assignment would destroy the old window at once
  // instead of later, and before FControleHint is set, since it clears it.
  CacherHint();
  FHint = info.HintWindowClass->Creer();
  QRect rectangle = FHint->CalcHintRect(info.HintMaxWidth, texte);
  // CalcHintRect supplies the size only; the position comes from the request.
  rectangle.moveTopLeft(info.HintPos);
  FHint->ActivateHintData(rectangle, texte, std::move(info.HintData));
  FControleHint = AControle;
  return true;
}

THintWindow* THintManager::HintAffiche() const { return FHint && FHint->isVisible() ? FHint.get() : nullptr; }

void THintManager::CacherHint() {
  FControleHint = nullptr;
  if (!FHint) return;
  FHint->hide();
  // Deleted later: the hint may be the object of the event under way.
  FHint.release()->deleteLater();
}

bool THintManager::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AEvenement->type() == QEvent::ToolTip && AObjet->isWidgetType()) {
    auto* controle = static_cast<QWidget*>(AObjet);
    // Leaves a control without a tip to Qt's normal handling; returning true further down stops Qt
    // from showing its own tip as well.
    if (controle->toolTip().isEmpty()) return false;
    // Below the pointer, as tool tips go.
    MontrerHint(controle, static_cast<QHelpEvent*>(AEvenement)->globalPos() + QPoint(0, 20));
    return true;
  }
  THintWindow* hint = HintAffiche();
  // The hint's own events, such as those caused by showing it, must not hide it.
  if (!hint || AObjet == hint) return false;
  // Leaving counts only for the control that the hint describes. The event is not consumed: it
  // goes on to its receiver after the hint is hidden.
  if ((hint->IsHintMsg(AEvenement) || (AEvenement->type() == QEvent::Leave && AObjet == FControleHint)) &&
      hint->ShouldHideHint())
    CacherHint();
  return false;
}

// ---------------------------------------------------------------------------

namespace {
std::unique_ptr<THintManager>& GestionnaireHintsInstalle() {
  static std::unique_ptr<THintManager> gestionnaire;
  return gestionnaire;
}
}  // namespace

THintManager* GestionnaireHints() { return GestionnaireHintsInstalle().get(); }

void InstallerGestionnaireHints() {
  // A second call changes nothing, and without an application there is nothing to install the
  // filter on.
  if (GestionnaireHintsInstalle() || !QCoreApplication::instance()) return;
  auto gestionnaire = std::make_unique<THintManager>();
  gestionnaire->SetDefautTypeHint(ClasseHint<TQSHintBulle>());
  // The plain pointer stays right after the move below, which hands over ownership without moving
  // the manager itself.
  QCoreApplication::instance()->installEventFilter(gestionnaire.get());
  GestionnaireHintsInstalle() = std::move(gestionnaire);
}

void DesinstallerGestionnaireHints() {
  // Taken out first, so GestionnaireHints already gives nil while the filter is removed. The
  // manager is destroyed on leaving the function, even when the application is gone.
  std::unique_ptr<THintManager> gestionnaire = std::move(GestionnaireHintsInstalle());
  if (gestionnaire && QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(gestionnaire.get());
}

}  // namespace ks
