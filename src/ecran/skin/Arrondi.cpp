/*
 * Holds the outline of a widget (corner radius, rounded corners, border) and paints its border. A
 * setter that changes something marks the region as out of date and asks for a repaint; the next
 * paint computes the region again and draws the frame. Radius and corners also pass between
 * outlined widgets: a setter hands the new value to the nearest outlined descendants that follow
 * their parent, and turning the following on takes the value of the nearest outlined ancestor. The
 * region is the plain rectangle, so these two values are kept and passed on without changing the
 * shape. The panel at the end owns such an outline and draws it over its background and caption.
 */
#include "ecran/skin/Arrondi.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <vector>

#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

KS_CLASSE_DEFINIE(TQSCustomArrondi)

namespace {
// The border colour of a new outline: CouleurMoyen1 of "Souris".
constexpr TColor CouleurBordureParDefaut = 0x00B3B3B3;

// The nearest ancestor of AControle with an outline; nil when none.
Ptr<IArrondissable> AncetreArrondissable(QWidget* AControle) {
  // Starts at the parent, so a control is never its own ancestor; unoutlined parents in between
  // are skipped.
  for (QWidget* parent = AControle ? AControle->parentWidget() : nullptr; parent; parent = parent->parentWidget())
    if (Ptr<IArrondissable> arrondissable = ArrondissableDe(parent)) return arrondissable;
  return {};
}

// Calls AAppliquer on the nearest outlined descendants of AControle (those
// reached through children without an outline); a snapshot of the children,
// as a child's setter may repaint and change them.
template <class F>
void PourEnfantsArrondissables(QWidget* AControle, const F& AAppliquer) {
  if (!AControle) return;
  // A QPointer becomes null when its object is deleted, so a child destroyed while an earlier one
  // is being set is skipped below.
  std::vector<QPointer<QObject>> enfants;
  for (QObject* objet : AControle->children()) enfants.emplace_back(objet);
  for (const QPointer<QObject>& objet : enfants) {
    if (!objet || !objet->isWidgetType()) continue;
    auto* enfant = static_cast<QWidget*>(objet.data());
    // The descent stops at an outlined child: its own setter carries the value further down.
    if (Ptr<IArrondissable> arrondissable = ArrondissableDe(enfant))
      AAppliquer(*arrondissable);
    else
      PourEnfantsArrondissables(enfant, AAppliquer);
  }
}
}  // namespace

// A cross-cast from QObject to an interface it does not derive from: the object's real class
// decides, and one without IInterface gives a null pointer.
Ptr<IArrondissable> ArrondissableDe(QObject* AControle) {
  return Supports<IArrondissable>(dynamic_cast<IInterface*>(AControle));
}

// ---------------------------------------------------------------------------

TQSCustomArrondi::TQSCustomArrondi(QWidget* AParent)
    : FCouleurBordure(std::make_unique<TQSCouleurActive>(AParent)), FParent(AParent) {
  // The same colour twice, so the border looks alike on an enabled and a disabled widget until one
  // of them is changed.
  FCouleurBordure->SetCouleurActive(CouleurBordureParDefaut);
  FCouleurBordure->SetCouleurInactive(CouleurBordureParDefaut);
}

TQSCustomArrondi::~TQSCustomArrondi() { FParent = nullptr; }

// Both steps are needed: the flag alone would wait for some other repaint, and a repaint alone
// would reuse the old region.
void TQSCustomArrondi::Modifier() {
  FMAJregion = true;
  if (FParent) FParent->update();
}

void TQSCustomArrondi::SetRayonCourbure(int ARayonCourbure) {
  // An equal value returns before the next line, so setting the radius already in use does not
  // stop the control from following its parent.
  if (ARayonCourbure == FRayonCourbure) return;
  FParentRayonCourbure = false;
  FRayonCourbure = ARayonCourbure;
  Modifier();
  PourEnfantsArrondissables(FParent, [ARayonCourbure](IArrondissable& AEnfant) {
    if (AEnfant.GetParentRayonCourbure()) AEnfant.SetRayonCourbure(ARayonCourbure);
  });
}

void TQSCustomArrondi::SetCoinsArrondis(TCoinsArrondis ACoinsArrondis) {
  if (ACoinsArrondis == FCoinsArrondis) return;
  // Corners that differ from the ancestor's end the following; equal ones keep it. This relies on
  // the order below: the ancestor stores its new corners before telling its descendants, so a
  // descendant that looks up finds the value it was just given and goes on following.
  if (FParentCoinsArrondis) {
    const Ptr<IArrondissable> ancetre = AncetreArrondissable(FParent);
    if (ancetre && !(ancetre->GetCoinsArrondis() == ACoinsArrondis)) FParentCoinsArrondis = false;
  }
  FCoinsArrondis = ACoinsArrondis;
  Modifier();
  PourEnfantsArrondissables(FParent, [ACoinsArrondis](IArrondissable& AEnfant) {
    if (AEnfant.GetParentCoinsArrondis()) AEnfant.SetCoinsArrondis(ACoinsArrondis);
  });
}

void TQSCustomArrondi::SetParentRayonCourbure(bool AParentRayonCourbure) {
  FParentRayonCourbure = AParentRayonCourbure;
  if (!AParentRayonCourbure) return;
  const Ptr<IArrondissable> ancetre = AncetreArrondissable(FParent);
  if (!ancetre || ancetre->GetRayonCourbure() == FRayonCourbure) return;
  // Written to the field, since SetRayonCourbure would turn FParentRayonCourbure off again.
  FRayonCourbure = ancetre->GetRayonCourbure();
  Modifier();
}

void TQSCustomArrondi::SetParentCoinsArrondis(bool AParentCoinsArrondis) {
  FParentCoinsArrondis = AParentCoinsArrondis;
  // Turning the following off keeps the corners last taken. Turning it on without an outlined
  // ancestor keeps them too, with the flag set.
  if (!AParentCoinsArrondis) return;
  const Ptr<IArrondissable> ancetre = AncetreArrondissable(FParent);
  if (!ancetre || ancetre->GetCoinsArrondis() == FCoinsArrondis) return;
  FCoinsArrondis = ancetre->GetCoinsArrondis();
  Modifier();
}

void TQSCustomArrondi::SetBordure(bool ABordure) {
  if (ABordure == FBordure) return;
  FBordure = ABordure;
  Modifier();
}

void TQSCustomArrondi::SetLargeurBordure(uint32_t ALargeurBordure) {
  if (ALargeurBordure == FLargeurBordure) return;
  FLargeurBordure = ALargeurBordure;
  Modifier();
}

void TQSCustomArrondi::SetCouleurBordure([[maybe_unused]] TQSCouleurActive* ACouleurBordure) {
  if (FParent) FParent->update();
}

void TQSCustomArrondi::CalculerRegion(QRegion& Aregion, const QRect& ARect,
                                      [[maybe_unused]] TCoinsArrondis ACoinsArrondis,
                                      [[maybe_unused]] int ARayonCourbure) {
  Aregion = QRegion(ARect);
}

void TQSCustomArrondi::AppliquerArrondis(bool APourContour, TCanvas& ACanvas, QRegion& Aregion, const QRect& ARect,
                                         [[maybe_unused]] bool APaint) {
  // FWindowRgn is true while the region is being computed below; a call arriving in that time
  // draws nothing.
  if (FWindowRgn) return;
  const TColor couleurPinceau = ACanvas.Brush().Color;
  // The caller's brush is borrowed for the border and given back at the end. Without a parent the
  // inactive colour is taken.
  ACanvas.Brush().Color = FCouleurBordure ? FCouleurBordure->GetCouleur(FParent && FParent->isEnabled()) : 0;
  // A width of 0 draws no border, even with FBordure set.
  const bool encadrer = FBordure && FLargeurBordure != 0;
  const int largeur = int(FLargeurBordure);
  if (APourContour && FParent) {
    if (FMAJregion) {
      FWindowRgn = true;
      CalculerRegion(Aregion, ARect, FCoinsArrondis, FRayonCourbure);
      // The region is the rectangle: the window keeps its own shape.
      FWindowRgn = false;
      FMAJregion = false;
      // This asks for one more paint, not an endless series: FMAJregion is already false, so the
      // next paint skips this block.
      FParent->update();
    }
    // The window's region: a shape given to the widget, else its rectangle.
    if (encadrer)
      ACanvas.FrameRgn(FParent->mask().isEmpty() ? QRegion(FParent->rect()) : FParent->mask(), largeur, largeur);
  } else if (encadrer && FParent) {
    // Here the frame follows Aregion, which is refreshed only when out of date, so the caller must
    // pass the same region from one paint to the next.
    if (FMAJregion) {
      CalculerRegion(Aregion, ARect, FCoinsArrondis, FRayonCourbure);
      FMAJregion = false;
    }
    ACanvas.FrameRgn(Aregion, largeur, largeur);
  }
  ACanvas.Brush().Color = couleurPinceau;
}

void TQSCustomArrondi::InvalidateNC() {
  if (FParent) FParent->update();
}

// ---------------------------------------------------------------------------

TQSCustomPanelArrondi::TQSCustomPanelArrondi(QWidget* AParent)
    : QWidget(AParent),
      FArrondi(std::make_unique<TQSCustomArrondi>(this)),
      FCouleur(this, clBtnFace),
      FFont(PoliceControleParDefaut()) {
  FCouleur.SetParentColor(true);
  IArrondissable& arrondi = *this;
  arrondi.SetRayonCourbure(8);
  arrondi.SetCoinsArrondis(CoinsArrondisParDefaut);
  // Has to come after SetRayonCourbure, which turns the following off. With an outlined ancestor,
  // its radius replaces the 8 at once.
  arrondi.SetParentRayonCourbure(true);
  arrondi.SetParentCoinsArrondis(true);
  arrondi.SetBordure(false);
  arrondi.SetLargeurBordure(1);
  arrondi.GetCouleurBordure()->SetCouleurActive(0x00B3B3B3);
  arrondi.GetCouleurBordure()->SetCouleurInactive(0x00B3B3B3);
  // Makes the first paint compute the region, whether or not the setters above changed a value.
  arrondi.SetMAJRegion(true);
}

TQSCustomPanelArrondi::~TQSCustomPanelArrondi() = default;

void TQSCustomPanelArrondi::SetCaption(const QString& ACaption) {
  if (ACaption == FCaption) return;
  FCaption = ACaption;
  update();
}

void TQSCustomPanelArrondi::SetFont(const TFont& AFont) {
  if (AFont == FFont) return;
  FFont = AFont;
  update();
}

void TQSCustomPanelArrondi::Peindre(TCanvas& ACanvas) {
  ACanvas.Brush() = {Color(), TBrushStyle::bsSolid};
  ACanvas.FillRect(rect());
  if (FCaption.isEmpty()) return;
  ACanvas.Font() = FFont;
  // Keeps the background just filled visible between the letters.
  ACanvas.SetBkMode(TRANSPARENT);
  QRect zone = rect();
  // DT_VCENTER works only together with DT_SINGLELINE, so a caption is drawn on one line.
  ACanvas.DrawText(FCaption, zone, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void TQSCustomPanelArrondi::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  // The background fills the whole rectangle, so the border has to be drawn after it.
  Peindre(canevas);
  FArrondi->AppliquerArrondis(true, canevas, FRegion, rect(), true);
}

void TQSCustomPanelArrondi::resizeEvent(QResizeEvent* AEvenement) {
  // The stored region has the old size. Marking it is enough, as Qt repaints a visible widget
  // after a resize.
  FArrondi->SetMAJRegion(true);
  QWidget::resizeEvent(AEvenement);
}

}  // namespace ks
