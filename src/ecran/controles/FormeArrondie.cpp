/*
 * Builds a frameless top-level window that paints its own rounded contour and hosts a title bar as
 * a child widget. The bar reports clicks and height changes through callbacks to the form, and the
 * form's settings are passed on to the bar. Layout goes through Disposer, which turns border width
 * and bar height into contents margins, so the client area lies below the bar. Mouse handlers turn
 * a position into a hit code, then ask the window system to move or resize. Bar refreshes are
 * queued and merged. The skinned subclass installs another bar and takes its colours from skin
 * data.
 */
#include "ecran/controles/FormeArrondie.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/application/DictionnaireExtensions.h"
#include "ecran/controles/BoutonImagePlat.h"
#include "ecran/controles/PanelTitre.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

namespace {

constexpr TColor cCouleurFondForme = 0xF5F5F5;    // CouleurLight of "Souris"
constexpr TColor cCouleurContourForme = 0x737373;  // CouleurFoncee of "Souris"
// The strip along an edge where a press resizes.
constexpr int cZoneBordForme = 8;

// The lookup's result is not checked here: the pointer starts null, and callers test it before
// use.
Ptr<IMonsieurBrindel> BrindelDeLaForme() {
  Ptr<IMonsieurBrindel> brindel;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(brindel);
  return brindel;
}

// Codes that name no edge give an empty set, which mousePressEvent reads as "not a resize".
Qt::Edges BordsDuCodeHit(int ACode) {
  switch (ACode) {
    case HTBOTTOMRIGHT: return Qt::BottomEdge | Qt::RightEdge;
    case HTBOTTOM: return Qt::BottomEdge;
    case HTRIGHT: return Qt::RightEdge;
    case HTTOP: return Qt::TopEdge;
    case HTLEFT: return Qt::LeftEdge;
    default: return {};
  }
}

Qt::CursorShape CurseurDuCodeHit(int ACode) {
  switch (ACode) {
    case HTBOTTOMRIGHT: return Qt::SizeFDiagCursor;
    case HTBOTTOM:
    case HTTOP: return Qt::SizeVerCursor;
    case HTRIGHT:
    case HTLEFT: return Qt::SizeHorCursor;
    default: return Qt::ArrowCursor;
  }
}

}  // namespace

// While this constructor runs, CreerBarreDeTitre is the base version even for a derived form, so a
// subclass with its own bar has to install it again from its own constructor.
TQSCustomFormArrondie::TQSCustomFormArrondie(QWidget* AParent)
    : QWidget(AParent, Qt::Window | Qt::FramelessWindowHint), FCouleur(this, cCouleurFondForme) {
  Initialiser();
}

TQSCustomFormArrondie::~TQSCustomFormArrondie() = default;

// The rounding helper is created first because resizeEvent and TitreHauteurChange use it without a
// null test.
void TQSCustomFormArrondie::Initialiser() {
  setAutoFillBackground(false);
  FArrondi = std::make_unique<TQSCustomArrondi>(this);
  FArrondi->SetRayonCourbure(8);
  FArrondi->SetParentRayonCourbure(false);
  FArrondi->SetParentCoinsArrondis(false);
  FArrondi->SetMAJRegion(true);
  FArrondi->SetBordure(true);
  FArrondi->SetLargeurBordure(2);
  FArrondi->CouleurBordure()->SetCouleurActive(cCouleurContourForme);
  // The resize grip in the bottom right corner is as large as the style's scroll bars are thick.
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  FLargeurPoignee = extent;
  FHauteurPoignee = extent;
  // Without tracking, Qt reports moves only while a button is down, and mouseMoveEvent could not
  // change the cursor on hover.
  setMouseTracking(true);
  // Filtering at application level lets the form see Escape whichever child has the focus. Qt
  // drops the filter when the form is destroyed.
  if (qApp) qApp->installEventFilter(this);
  InstallerBarreDeTitre(CreerBarreDeTitre());
  SetColor(cCouleurFondForme);
  resize(424, 211);
  Disposer();
}

TQSCustomPanelTitre* TQSCustomFormArrondie::CreerBarreDeTitre() {
  auto* barre = new TQSPanelTitre(this);
  TFont police(QStringLiteral("Arial"), 0, clWhite, TFontStyles{TFontStyle::fsBold});
  police.SetSize(9);
  barre->SetColor(cCouleurContourForme);
  // Plain in its colour, the contour's: the panel's own gradient is for panels.
  barre->SetDegrade(false);
  barre->SetFont(police);
  barre->Libelle()->SetFont(police);
  return barre;
}

// Takes ownership of the new bar and deletes the previous one. Nothing is carried over: caption,
// help identifier hint, custom buttons and button choices lived in the old bar and must be set
// again after a replacement.
void TQSCustomFormArrondie::InstallerBarreDeTitre(TQSCustomPanelTitre* ABarre) {
  delete FBarreDeTitre;
  FBarreDeTitre = ABarre;
  ABarre->setParent(this);
  ABarre->setObjectName(QStringLiteral("_BarreDeTitre"));
  ABarre->SetBoutonAide(false);
  ABarre->SetBoutonFermer(true);
  ABarre->SetBoutonMaximiser(false);
  ABarre->SetBoutonConfiguration(false);
  ABarre->SetBasculeCours(false);
  ABarre->SetParentColor(false);
  ABarre->SetImage(nullptr);
  ABarre->SetVertAutoSize(true);
  ABarre->SetVerticalAlignment(TVerticalAlignment::taVerticalCenter);
  ABarre->Arrondi()->SetParentRayonCourbure(false);
  ABarre->Arrondi()->SetParentCoinsArrondis(false);
  // The callbacks capture the form, which is the bar's parent and so outlives it.
  ABarre->OnAideClick = [this](QWidget*) { TitreAideClick(); };
  ABarre->OnFermerClick = [this](QWidget*) { TitreFermerClick(); };
  ABarre->OnMaximiserClick = [this](QWidget*) { TitreMaximiserClick(); };
  ABarre->OnConfigurationClick = [this](QWidget*) { TitreConfigurationClick(); };
  ABarre->SurHauteurChange = [this](QWidget*, int AAncienne, int ANouvelle) { TitreHauteurChange(AAncienne, ANouvelle); };
  ABarre->setVisible(FAvecTitre);
  Disposer();
  PosterMajTitre();
}

// Height taken from the top for the bar: its own height plus the 4 pixels above it, or 0 without a
// title. A bar 23 high gives 27.
int TQSCustomFormArrondie::MargeTitre() const {
  return FBarreDeTitre && FAvecTitre ? FBarreDeTitre->height() + 4 : 0;
}

// Must follow each change of size, border width, title visibility or bar height. The bar is handed
// back its current height, so this layout does not alter it, and a hidden bar keeps it for the
// next time it is shown.
void TQSCustomFormArrondie::Disposer() {
  setContentsMargins(FBorderWidth, FBorderWidth + MargeTitre(), FBorderWidth, FBorderWidth);
  if (!FBarreDeTitre) return;
  if (FAvecTitre)
    FBarreDeTitre->setGeometry(4, 4, std::max(0, width() - 8), FBarreDeTitre->height());
  else
    FBarreDeTitre->setGeometry(0, 0, 0, FBarreDeTitre->height());
}

// Expressed relative to the client area's origin, like the point CodeHitTest compares with it.
QRect TQSCustomFormArrondie::ZonePoignee() const {
  const int droite = ClientWidth() + 2 * FBorderWidth;
  const int bas = ClientHeight() + 2 * FBorderWidth;
  return QRect(droite - FLargeurPoignee, bas - FHauteurPoignee, FLargeurPoignee, FHauteurPoignee);
}

// The bar's rectangle seen from the client origin, hence a negative top. With a border of 4 and a
// bar 23 high, the client starts at (4, 31) in the window, so the bar at (4, 4) becomes (0, -27).
QRect TQSCustomFormArrondie::RectTitre() const {
  if (!FBarreDeTitre || !FAvecTitre) return QRect();
  const int hauteur = FBarreDeTitre->height();
  return QRect(4 - FBorderWidth, -hauteur - FBorderWidth, std::max(0, width() - 8), hauteur);
}

// Reverses the margins set by Disposer: a client height of 200 with a border of 4 and a bar 23
// high gives 200 + 8 + 27 = 235. Disposer is called directly because Qt delays the resize event of
// a hidden widget.
void TQSCustomFormArrondie::SetClientHeight(int AHauteur) {
  resize(width(), AHauteur + 2 * FBorderWidth + MargeTitre());
  Disposer();
}

void TQSCustomFormArrondie::SetAvecTitre(bool AValeur) {
  if (AValeur == FAvecTitre) return;
  // Taken before the change and applied again after it, so the window grows or shrinks by the
  // title's share while the client height stays.
  const int hauteurClient = ClientHeight();
  FAvecTitre = AValeur;
  if (FBarreDeTitre) FBarreDeTitre->setVisible(AValeur);
  SetClientHeight(hauteurClient);
  update();
  PosterMajTitre();
}

void TQSCustomFormArrondie::SetResizeable(bool AValeur) {
  FResizeable = AValeur;
  // Once resizing is off, mouseMoveEvent no longer touches the cursor, so a sizing cursor would
  // stay.
  if (!AValeur) unsetCursor();
}

// Keeps the client area clear of the contour. With the initial stroke of 2 and radius of 8, the
// minimum is 2 + round(2.4) = 4, so asking for 0 stores 4.
void TQSCustomFormArrondie::SetBorderWidth(int AValeur) {
  const int minimum =
      int(FArrondi->LargeurBordure()) + int(std::nearbyint(double(FArrondi->RayonCourbure()) * 0.3));
  FBorderWidth = std::max(minimum, AValeur);
  Disposer();
  update();
}

// The caption and the button settings below are kept by the bar, and are reached without a null
// test because the constructor installs one.
QString TQSCustomFormArrondie::Caption() const { return FBarreDeTitre->CaptionTitre(); }

void TQSCustomFormArrondie::SetCaption(const QString& ACaption) {
  FBarreDeTitre->SetCaptionTitre(ACaption);
  // The system has no native caption to read here, so the window title is set as well.
  setWindowTitle(ACaption);
  PosterMajTitre();
}

bool TQSCustomFormArrondie::Aide() const { return FBarreDeTitre->BoutonPresent(TQSCustomPanelTitre::bAide); }

void TQSCustomFormArrondie::SetAide(bool AValeur) {
  FBarreDeTitre->SetBoutonAide(AValeur);
  PosterMajTitre();
}

bool TQSCustomFormArrondie::Configuration() const {
  return FBarreDeTitre->BoutonPresent(TQSCustomPanelTitre::bConfiguration);
}

void TQSCustomFormArrondie::SetConfiguration(bool AValeur) {
  FBarreDeTitre->SetBoutonConfiguration(AValeur);
  PosterMajTitre();
}

bool TQSCustomFormArrondie::Maximiser() const { return FBarreDeTitre->BoutonMaximiser(); }

void TQSCustomFormArrondie::SetMaximiser(bool AValeur) {
  FBarreDeTitre->SetBoutonMaximiser(AValeur);
  PosterMajTitre();
}

bool TQSCustomFormArrondie::Fermer() const { return FBarreDeTitre->BoutonPresent(TQSCustomPanelTitre::bFermer); }

void TQSCustomFormArrondie::SetFermer(bool AValeur) {
  FBarreDeTitre->SetBoutonFermer(AValeur);
  PosterMajTitre();
}

void TQSCustomFormArrondie::SetImage(const TBitmap* AImage) {
  FBarreDeTitre->SetImage(AImage);
  PosterMajTitre();
}

// The hint is worked out once, here. It is cleared when the identifier is empty or no brindel is
// found.
void TQSCustomFormArrondie::SetIdentifiantAide(const QString& AValeur) {
  FIdentifiantAide = AValeur;
  const Ptr<IMonsieurBrindel> brindel = AValeur.isEmpty() ? nullptr : BrindelDeLaForme();
  FBarreDeTitre->SetHintBoutonAide(brindel ? brindel->GetTitreAide(AValeur) : QString());
  PosterMajTitre();
}

void TQSCustomFormArrondie::AjouterBoutonPersoTitre(int APosition, const QString& ANom) {
  FBarreDeTitre->AjouterBoutonPerso(APosition, ANom);
  PosterMajTitre();
}

void TQSCustomFormArrondie::SupprimerBoutonPersoTitre(const QString& ANom) {
  FBarreDeTitre->SupprimerBoutonPerso(ANom);
  PosterMajTitre();
}

// Takes a point in window coordinates and compares most zones relative to the client origin. The
// title is examined first, then the sizing zones, which may replace its code.
int TQSCustomFormArrondie::CodeHitTest(const QPoint& APoint) const {
  const QPoint p = APoint - contentsRect().topLeft();
  int code = contentsRect().contains(APoint) ? HTCLIENT : HTNOWHERE;
  const bool avecBande = FBarreDeTitre && FAvecTitre;
  if (avecBande && RectTitre().contains(p)) {
    // The bar sits at (4, 4) in the window, as placed by Disposer.
    const QPoint dansBande = APoint - QPoint(4, 4);
    QWidget* controle = FBarreDeTitre->ControleEnPosition(dansBande.x(), dansBande.y());
    // A hidden button counts as bare title, so the form can still be dragged there. Over a visible
    // one, HTBORDER starts neither a move nor a resize.
    const bool bouton = dynamic_cast<TQSFlatBoutonImage*>(controle) && !controle->isHidden();
    code = bouton ? HTBORDER : HTOBJECT;
  }
  // The first match wins, so the corner grip comes before the bottom and right edges it overlaps.
  // With a border of 4, p.y() + h + 8 is the window's own y: rows 0 to 7 give HTTOP, and the upper
  // rows of the bar resize rather than move.
  if (FResizeable) {
    const int h = avecBande ? FBarreDeTitre->height() : 0;
    if (ZonePoignee().contains(p))
      code = HTBOTTOMRIGHT;
    else if (std::abs(avecBande ? p.y() + h + 4 - height() : p.y() - height()) < cZoneBordForme)
      code = HTBOTTOM;
    else if (std::abs(p.x() - width()) < cZoneBordForme)
      code = HTRIGHT;
    else if (std::abs(avecBande ? p.y() + h + 8 : p.y()) < cZoneBordForme)
      code = HTTOP;
    else if (std::abs(p.x()) < cZoneBordForme)
      code = HTLEFT;
  }
  return code;
}

// Percentage at which the form fits, from the tighter dimension and rounded down. A 2400 x 1200
// form in a 1920 x 1040 area gives min(80, 86) = 80. The result exceeds 100 when there is room to
// spare; an empty form gives 100, which avoids a division by zero.
int TQSCustomFormArrondie::PourcentageAjustement(const QSize& AZoneTravail, const QSize& AForme) {
  if (AForme.width() <= 0 || AForme.height() <= 0) return 100;
  return std::min(AZoneTravail.width() * 100 / AForme.width(), AZoneTravail.height() * 100 / AForme.height());
}

// Shrinks, never enlarges. Rounding down guarantees that the computed size fits, so a later call
// at that size changes nothing.
int TQSCustomFormArrondie::AjusterAuMoniteur(const QRect& AZoneTravail) {
  const int p = PourcentageAjustement(AZoneTravail.size(), size());
  if (p >= 100) return 100;
  const auto echelle = [p](int AValeur) { return AValeur * p / 100; };
  for (QObject* objet : children()) {
    auto* enfant = qobject_cast<QWidget*>(objet);
    // The bar is laid out by Disposer, and child windows have a geometry of their own on the
    // screen.
    if (!enfant || enfant == FBarreDeTitre || enfant->isWindow()) continue;
    const QRect g = enfant->geometry();
    enfant->setGeometry(echelle(g.x()), echelle(g.y()), echelle(g.width()), echelle(g.height()));
  }
  resize(echelle(width()), echelle(height()));
  Disposer();
  return p;
}

// Merges requests: setting the caption and three buttons in a row leads to a single MajTitre once
// the event loop runs. With the form as context, Qt discards the pending call if the form is
// destroyed first.
void TQSCustomFormArrondie::PosterMajTitre() {
  if (FMajTitreEnAttente) return;
  FMajTitreEnAttente = true;
  QMetaObject::invokeMethod(this, [this] { MajTitre(); }, Qt::QueuedConnection);
}

void TQSCustomFormArrondie::MajTitre() {
  // Cleared before the work, so a request made during the refresh is queued rather than lost.
  FMajTitreEnAttente = false;
  ++FNombreMajTitre;
  if (!FBarreDeTitre || !FAvecTitre) return;
  if (FBarreDeTitre->BoutonMaximiser())
    FBarreDeTitre->AfficherBoutonMaximiser(!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized |
                                                                Qt::WindowFullScreen)));
  FBarreDeTitre->update();
}

// There is no native window handle until the window has been created, and the platform may refuse
// the request; both give false.
bool TQSCustomFormArrondie::DeplacerParSysteme() {
  QWindow* fenetre = windowHandle();
  return fenetre && fenetre->startSystemMove();
}

bool TQSCustomFormArrondie::RetaillerParSysteme(Qt::Edges ABords) {
  QWindow* fenetre = windowHandle();
  return fenetre && fenetre->startSystemResize(ABords);
}

// The callback is a fallback: it runs when the help button, the identifier or the brindel is
// lacking, not in addition to the built-in help.
void TQSCustomFormArrondie::TitreAideClick() {
  const Ptr<IMonsieurBrindel> brindel = BrindelDeLaForme();
  if (Aide() && !FIdentifiantAide.isEmpty() && brindel)
    brindel->AfficherAide(FIdentifiantAide);
  else if (OnBoutonAideTitreClick)
    OnBoutonAideTitreClick(this);
  PosterMajTitre();
}

// The callback runs while the form is still open and has no return value with which to prevent the
// close.
void TQSCustomFormArrondie::TitreFermerClick() {
  if (OnBoutonFermerTitreClick) OnBoutonFermerTitreClick(this);
  close();
}

void TQSCustomFormArrondie::TitreMaximiserClick() {
  if (OnBoutonMaximiserTitreClick) OnBoutonMaximiserTitreClick(this);
  // Read after the callback, so a state changed there is taken into account. Any state other than
  // normal goes back to normal.
  const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  setWindowState(normal ? Qt::WindowMaximized : Qt::WindowNoState);
  if (FBarreDeTitre->BoutonMaximiser()) FBarreDeTitre->AfficherBoutonMaximiser(!normal);
}

void TQSCustomFormArrondie::TitreConfigurationClick() {
  if (OnBoutonConfigutationTitreClick) OnBoutonConfigutationTitreClick(this);
  PosterMajTitre();
}

// For a bar going from 23 to 30 pixels, the top margin grows by 7 and the window with it. Without
// a title the window size is left alone.
void TQSCustomFormArrondie::TitreHauteurChange(int AAncienneHauteur, int ANouvelleHauteur) {
  FArrondi->SetMAJRegion(true);
  // The client area keeps its size.
  if (FAvecTitre) resize(width(), height() + ANouvelleHauteur - AAncienneHauteur);
  Disposer();
}

void TQSCustomFormArrondie::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Brush().Color = Color();
  canevas.Brush().Style = TBrushStyle::bsSolid;
  // The automatic background is off, so the whole rectangle is filled here, before the contour is
  // drawn over it.
  canevas.FillRect(rect());
  FArrondi->AppliquerArrondis(true, canevas, FRegion, rect(), true);
}

void TQSCustomFormArrondie::resizeEvent(QResizeEvent* AEvenement) {
  QWidget::resizeEvent(AEvenement);
  FArrondi->SetMAJRegion(true);
  Disposer();
  if (FAvecTitre) PosterMajTitre();
  update();
  // Called last, so the handler sees margins and bar already laid out for the new size.
  if (OnResize) OnResize(this);
}

// The fit is checked at each show, and before centring, which needs the final size.
void TQSCustomFormArrondie::showEvent(QShowEvent* AEvenement) {
  QWidget::showEvent(AEvenement);
  QScreen* ecran = screen();
  if (!ecran) return;
  const QRect zone = ecran->availableGeometry();
  AjusterAuMoniteur(zone);
  // Centred on the screen at the first show.
  if (!FAjuste) {
    // Later shows leave the form where it was moved.
    FAjuste = true;
    move(zone.center() - QPoint(width() / 2, height() / 2));
  }
}

void TQSCustomFormArrondie::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  if (AEvenement->type() == QEvent::WindowStateChange) PosterMajTitre();
}

void TQSCustomFormArrondie::mousePressEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() != Qt::LeftButton) return QWidget::mousePressEvent(AEvenement);
  const int code = CodeHitTest(AEvenement->position().toPoint());
  if (code == HTOBJECT) {
    DeplacerParSysteme();
    PosterMajTitre();
  } else if (const Qt::Edges bords = BordsDuCodeHit(code)) {
    // An empty set of edges counts as false, so presses on the client area or on a title button
    // reach the base class instead.
    RetaillerParSysteme(bords);
  } else {
    QWidget::mousePressEvent(AEvenement);
  }
}

// A double click on the bare title is consumed even when it does not maximise.
void TQSCustomFormArrondie::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  const int code = CodeHitTest(AEvenement->position().toPoint());
  if (AEvenement->button() == Qt::LeftButton && code == HTOBJECT) {
    if (FDblClickTitreMaximiser) TitreMaximiserClick();
    PosterMajTitre();
    return;
  }
  QWidget::mouseDoubleClickEvent(AEvenement);
}

void TQSCustomFormArrondie::mouseMoveEvent(QMouseEvent* AEvenement) {
  // While a button is held the cursor is left alone, so it does not change during a drag.
  if (FResizeable && AEvenement->buttons() == Qt::NoButton)
    setCursor(CurseurDuCodeHit(CodeHitTest(AEvenement->position().toPoint())));
  QWidget::mouseMoveEvent(AEvenement);
}

bool TQSCustomFormArrondie::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  // The key preview: Escape in any widget of the form closes it.
  if (FKeyPreview && AEvenement->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(AEvenement)->key() == Qt::Key_Escape) {
    auto* widget = qobject_cast<QWidget*>(AObjet);
    // Comparing the window leaves Escape to dialogs and popups opened above the form, which are
    // windows themselves. Returning true keeps the key from the widget that had the focus.
    if (widget && widget->window() == this && isVisible()) {
      close();
      return true;
    }
  }
  return QWidget::eventFilter(AObjet, AEvenement);
}

// ---------------------------------------------------------------------------

TQSSkinFormArrondie::TQSSkinFormArrondie(QWidget* AParent)
    : TQSCustomFormArrondie(AParent), TSkinnableParCompagnon(this) {
  OnPostInitSkinData = nullptr;
  // Installing the bar can change the form's height through TitreHauteurChange, so the size is
  // saved and put back.
  const QSize taille = size();
  // Here the call reaches the skinned version; the plain bar made by the base constructor is
  // deleted.
  InstallerBarreDeTitre(CreerBarreDeTitre());
  resize(taille);
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { AppliquerSkin(ASkin); });
  setMinimumSize(100, 100);
  // Complements changeEvent: the title is shown active when the application is active and this is
  // its active window. The connection ends with the form.
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    QObject::connect(application, &QGuiApplication::applicationStateChanged, this,
                     [this](Qt::ApplicationState AEtat) { ActiverTitre(AEtat == Qt::ApplicationActive && isActiveWindow()); });
}

// Released while the form is still whole, since its callback captures the form.
TQSSkinFormArrondie::~TQSSkinFormArrondie() { FQSSkinInformations.reset(); }

// IInterface needs its own answer because it is reached through more than one base; the path
// through ISkinnable is the one chosen. On failure the output is set to null.
HRESULT TQSSkinFormArrondie::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSSkinFormArrondie, ISkinnable, IArrondissable>(this, IID, o) && IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

TQSCustomPanelTitre* TQSSkinFormArrondie::CreerBarreDeTitre() { return new TQSSkinPanelTitreDlg(this); }

// Does nothing when the bar is of another type or already in that state, which spares a repaint.
void TQSSkinFormArrondie::ActiverTitre(bool AActive) {
  auto* barre = dynamic_cast<TQSSkinPanelTitreDlg*>(FBarreDeTitre);
  if (!barre || barre->Active() == AActive) return;
  barre->SetActive(AActive);
  barre->update();
}

void TQSSkinFormArrondie::AppliquerSkin(TQSbsSkinData* ASkinData) {
  const TJeuxCouleurs& jeu = ASkinData->SkinJeuxCouleurs();
  SetColor(jeu.CouleurLight);
  Arrondi()->CouleurBordure()->SetCouleurActive(jeu.CouleurFoncee);
  // Runs after the skin's colours are set, so a handler can replace them.
  if (OnPostInitSkinData) OnPostInitSkinData(ASkinData);
}

void TQSSkinFormArrondie::paintEvent(QPaintEvent* AEvenement) {
  // Comes before the base painting, which reads the background and contour colours.
  FQSSkinInformations->InitSiNecessaire();
  TQSCustomFormArrondie::paintEvent(AEvenement);
}

void TQSSkinFormArrondie::changeEvent(QEvent* AEvenement) {
  TQSCustomFormArrondie::changeEvent(AEvenement);
  if (AEvenement->type() == QEvent::ActivationChange) ActiverTitre(isActiveWindow());
}

}  // namespace ks
