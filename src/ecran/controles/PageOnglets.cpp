/*
 * Draws a tab control in the colours, font and pictures of a skin, while Qt's tab widget and tab
 * bar keep handling the pages, the layout and the clicks. The bar passes its painting back to the
 * page control, which draws each tab into an image and copies it in place. Scrolling is done here
 * and not by Qt: the bar remembers a first tab, shifts the painting back by that tab's position
 * and shifts mouse events forward by the same amount. Changes of size, tabs or skin lead to
 * VerifierBoutonsDefilement, which creates, places or removes the two arrow buttons that move this
 * first tab.
 */
#include "ecran/controles/PageOnglets.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyleOptionTabWidgetFrame>
#include <QToolButton>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "ecran/skin/DessinerObjet.h"
#include "impression/moteur/Graphiques.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/StyleSkin.h"
#include "ecran/skin/UtilitairesCouleur.h"

namespace ks {

namespace {

bool Vertical(QTabBar::Shape AForme) {
  return AForme == QTabBar::RoundedWest || AForme == QTabBar::RoundedEast || AForme == QTabBar::TriangularWest ||
         AForme == QTabBar::TriangularEast;
}
bool AGauche(QTabBar::Shape AForme) { return AForme == QTabBar::RoundedWest || AForme == QTabBar::TriangularWest; }

// AEvenement at its place on the tabs scrolled by ADecalage.
QMouseEvent EvenementDecale(const QMouseEvent& AEvenement, QPoint ADecalage) {
  // Only the local position is shifted; the scene and global positions remain those of the real
  // pointer.
  return QMouseEvent(AEvenement.type(), AEvenement.position() + QPointF(ADecalage), AEvenement.scenePosition(),
                     AEvenement.globalPosition(), AEvenement.button(), AEvenement.buttons(), AEvenement.modifiers());
}

void Remplir(QPainter& APeintre, const QRect& ARect, TColor ACouleur) { APeintre.fillRect(ARect, CouleurQt(ACouleur)); }

}  // namespace

// ---------------------------------------------------------------------------

TQSbsSkinTabSheet::TQSbsSkinTabSheet(TQSbsSkinPageControl* APageControl)
    : QWidget(APageControl), FPageControl(APageControl) {
  // Reads the control's rounding object, which must therefore exist before any sheet is built.
  // With the control's initial border of 2 and radius of 2 the need is 2 + 1 = 3, so 5 is kept.
  SetBorderWidth(5);
  // The sheet is a child of the control before it is one of its pages, so it stays hidden until
  // its tab shows it.
  hide();
}

// AValue is a minimum: the margin must also leave room for the rounded border. A border of 2 with
// a radius of 20 needs 2 + 6 = 8, so asking for 5 gives 8. The need is measured at the time of the
// call. Without a control it is 0, which also stops a negative value.
void TQSbsSkinTabSheet::SetBorderWidth(int AValue) {
  int place = 0;
  if (FPageControl)
    if (const TQSCustomArrondi* arrondi = FPageControl->Arrondi())
      place = int(arrondi->LargeurBordure()) + int(std::nearbyint(arrondi->RayonCourbure() * 0.3));
  FBorderWidth = std::max(place, AValue);
  setContentsMargins(FBorderWidth, FBorderWidth, FBorderWidth, FBorderWidth);
  update();
}

// The wish is stored even when the sheet has no tab yet; AjouterFeuille applies it once the tab
// exists.
void TQSbsSkinTabSheet::SetTabVisible(bool AVisible) {
  FTabVisible = AVisible;
  if (FPageControl) {
    const int index = FPageControl->indexOf(this);
    if (index >= 0) FPageControl->setTabVisible(index, AVisible);
  }
}

void TQSbsSkinTabSheet::paintEvent(QPaintEvent*) {
  if (width() <= 0 || height() <= 0 || !FPageControl) return;
  QPainter peintre(this);
  const QRect client = contentsRect();
  // Keeps the background out of the margins, which are reserved for the border.
  peintre.setClipRect(client);
  const TObjetSkin* onglet = FPageControl->PartieOnglet();
  const TPartieSkin* fond = onglet ? onglet->Partie(QStringLiteral("client")) : nullptr;
  const TBitmap* image = fond ? FPageControl->SkinData()->Image(fond->Image) : nullptr;
  if (fond && image && !fond->Normal.isEmpty()) {
    const QImage tuile = TStyleSkin::ImageAffichable(*image, fond->Normal);
    const int pw = tuile.width(), ph = tuile.height();
    // The last column and row are included so that a partly covered edge is filled too: for a
    // width of 100 and a tile of 32, c runs from 0 to 3 and covers 128. The clip cuts off the
    // excess.
    for (int c = 0; c <= width() / pw; ++c)
      for (int r = 0; r <= height() / ph; ++r) peintre.drawImage(QPoint(c * pw, r * ph), tuile);
    return;
  }
  Remplir(peintre, client, FPageControl->GetQSSkinData() ? FPageControl->CouleurFond() : clBtnFace);
}

// The tab's text is greyed according to its sheet's enabled state, so the bar has to be redrawn
// when that state changes.
void TQSbsSkinTabSheet::changeEvent(QEvent* AEvenement) {
  QWidget::changeEvent(AEvenement);
  if (AEvenement->type() == QEvent::EnabledChange && FPageControl) {
    FPageControl->update();
    FPageControl->Barre()->repaint();
  }
}

// ---------------------------------------------------------------------------

TUpDownOnglets::TUpDownOnglets(QWidget* AParent) : QWidget(AParent), FBas(new QToolButton(this)), FHaut(new QToolButton(this)) {
  FBas->setArrowType(Qt::LeftArrow);
  FHaut->setArrowType(Qt::RightArrow);
  connect(FBas, &QToolButton::clicked, this, [this] { SetPosition(FPosition - 1); });
  connect(FHaut, &QToolButton::clicked, this, [this] { SetPosition(FPosition + 1); });
}

// The new limit is stored before the position is corrected, because SetPosition clamps to it. At
// position 4, a limit of 2 brings the position to 2 and calls OnChange(2).
void TUpDownOnglets::SetMax(int AMax) {
  FMax = std::max(0, AMax);
  if (FPosition > FMax) SetPosition(FMax);
}

// Clicking an arrow at either end asks for a position out of range, which is clamped back to the
// current one and so causes no notification.
void TUpDownOnglets::SetPosition(int APosition) {
  APosition = std::clamp(APosition, 0, FMax);
  if (APosition == FPosition) return;
  FPosition = APosition;
  if (OnChange) OnChange(FPosition);
}

void TUpDownOnglets::resizeEvent(QResizeEvent*) {
  FBas->setGeometry(0, 0, width() / 2, height());
  // Takes what the first button leaves, so an odd width has no gap: 41 is shared as 20 and 21.
  FHaut->setGeometry(width() / 2, 0, width() - width() / 2, height());
}

// ---------------------------------------------------------------------------

TBarreOngletsQS::TBarreOngletsQS(TQSbsSkinPageControl* APageControl) : QTabBar(APageControl), FPageControl(APageControl) {
  // Qt's own scroll buttons would shift the tabs a second time beside the shift made by Decalage.
  setUsesScrollButtons(false);
  setExpanding(false);
  setElideMode(Qt::ElideNone);
  setDrawBase(false);
  // Without tracking, moves would arrive only while a button is held, and the hovered tab could
  // not be followed.
  setMouseTracking(true);
}

void TBarreOngletsQS::OublierSurvol() {
  // The same value as tabAt gives when no tab is under the pointer.
  FOngletSurvole = -1;
  update();
}

void TBarreOngletsQS::SetPremierOnglet(int AIndex) {
  // The inner max keeps the upper bound at 0 for an empty bar, where count() - 1 would fall below
  // the lower one.
  FPremier = std::clamp(AIndex, 0, std::max(0, count() - 1));
  update();
}

// The distance between Qt's layout and what is shown. If the first shown tab starts at x = 120, a
// tab laid out at 200 is painted at 80, and a click at 80 is handed to Qt as 200. A first index
// left beyond the count after removals gives no shift.
QPoint TBarreOngletsQS::Decalage() const {
  if (FPremier <= 0 || FPremier >= count()) return {};
  const QRect premier = tabRect(FPremier);
  return Vertical(shape()) ? QPoint(0, premier.y()) : QPoint(premier.x(), 0);
}

QRect TBarreOngletsQS::RectangleOnglet(int AIndex) const { return tabRect(AIndex).translated(-Decalage()); }

// Measures in bold whatever the tab's state, because the hovered and active tabs are drawn in bold
// and the layout must not move when the state changes. Length and height are swapped for vertical
// bars, whose tabs are drawn lying down and then turned.
QSize TBarreOngletsQS::tabSizeHint(int AIndex) const {
  TFont police = FPageControl->PoliceOnglets();
  TFontStyles gras = police.Style();
  gras.Inclure(TFontStyle::fsBold);
  police.SetStyle(gras);
  const int largeur = TQSRetaillageObjet::LargeurTexteSelonPolice(police, tabText(AIndex)) + 16 +
                      FPageControl->QSRayonCourbure();
  const int hauteur = FPageControl->TabHeight();
  return Vertical(shape()) ? QSize(hauteur, largeur) : QSize(largeur, hauteur);
}

// Along the tabs the minimum is 0, so the control may become shorter than its row of tabs; the
// arrow buttons then give access to the rest.
QSize TBarreOngletsQS::minimumSizeHint() const {
  const QSize taille = sizeHint();
  return Vertical(shape()) ? QSize(taille.width(), 0) : QSize(0, taille.height());
}

void TBarreOngletsQS::paintEvent(QPaintEvent* AEvenement) {
  if (!FPageControl->QSMode()) {
    QTabBar::paintEvent(AEvenement);
    return;
  }
  QPainter peintre(this);
  FPageControl->DessinerBandeau(peintre);
}

// Qt works on a shifted copy of the event, so its accepted flag has to be carried back to the real
// one.
void TBarreOngletsQS::mousePressEvent(QMouseEvent* AEvenement) {
  QMouseEvent decale = EvenementDecale(*AEvenement, Decalage());
  QTabBar::mousePressEvent(&decale);
  AEvenement->setAccepted(decale.isAccepted());
}

void TBarreOngletsQS::mouseReleaseEvent(QMouseEvent* AEvenement) {
  QMouseEvent decale = EvenementDecale(*AEvenement, Decalage());
  QTabBar::mouseReleaseEvent(&decale);
  AEvenement->setAccepted(decale.isAccepted());
}

void TBarreOngletsQS::mouseMoveEvent(QMouseEvent* AEvenement) {
  const int survole = tabAt(VersBarre(AEvenement->position()));
  // Repaints when the pointer passes to another tab, not at each move.
  if (survole != FOngletSurvole) {
    FOngletSurvole = survole;
    update();
  }
  QMouseEvent decale = EvenementDecale(*AEvenement, Decalage());
  QTabBar::mouseMoveEvent(&decale);
}

void TBarreOngletsQS::leaveEvent(QEvent* AEvenement) {
  OublierSurvol();
  QTabBar::leaveEvent(AEvenement);
}

void TBarreOngletsQS::resizeEvent(QResizeEvent* AEvenement) {
  QTabBar::resizeEvent(AEvenement);
  FPageControl->VerifierBoutonsDefilement();
}

// ---------------------------------------------------------------------------

TQSbsSkinPageControl::TQSbsSkinPageControl(QWidget* AParent)
    : QTabWidget(AParent),
      TControleSkinPack(TypeGenreControleSkinPack::gcsClasseur, QStringLiteral("tab")),
      FQSSkinInformations(std::make_unique<TQSBSCustomSkinnable>(this)),
      FArrondi(std::make_unique<TQSCustomArrondi>(this)),
      FBarre(new TBarreOngletsQS(this)) {
  FArrondi->SetParentRayonCourbure(false);
  FArrondi->SetParentCoinsArrondis(false);
  FArrondi->SetRayonCourbure(2);
  FArrondi->SetCoinsArrondis(
      TCoinsArrondis{TCoinsArrondisKind::akBasGauche, TCoinsArrondisKind::akHautDroit, TCoinsArrondisKind::akBasDroit});
  FArrondi->SetBordure(true);
  FArrondi->SetLargeurBordure(2);
  FArrondi->SetMAJRegion(true);
  // The bar has to be installed while the control has no tabs, as Qt requires.
  setTabBar(FBarre);
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkinData) { AppliquerSkin(ASkinData); });
  connect(this, &QTabWidget::currentChanged, this, [this] {
    // The tab that was hovered may no longer be the one under the pointer, so the mark waits for
    // the next mouse move.
    FBarre->OublierSurvol();
    update();
  });
}

TQSbsSkinPageControl::~TQSbsSkinPageControl() = default;

int TQSbsSkinPageControl::AjouterFeuille(TQSbsSkinTabSheet* ASheet, const QString& ACaption) {
  // The tab must exist before its visibility can be set, as this needs its index.
  const int index = addTab(ASheet, ACaption);
  setTabVisible(index, ASheet->TabVisible());
  return index;
}

// Null for an index without a page and for a page of another class; DessinerOnglet treats such a
// page as enabled.
TQSbsSkinTabSheet* TQSbsSkinPageControl::Feuille(int AIndex) const {
  return dynamic_cast<TQSbsSkinTabSheet*>(widget(AIndex));
}

void TQSbsSkinPageControl::Loaded() { SetQSRayonCourbure(2); }

void TQSbsSkinPageControl::SetQSMode(bool AQSMode) {
  FQSMode = AQSMode;
  FBarre->update();
  update();
}

// The radius enters the measured length of a tab and shortens its filled body, so a repaint alone
// would not be enough.
void TQSbsSkinPageControl::SetQSRayonCourbure(int AValeur) {
  FQSRayonCourbure = AValeur;
  FBarre->setIconSize(FBarre->iconSize());  // the tabs measured again
  update();
}

void TQSbsSkinPageControl::SetUseSkinFont(bool AUseSkinFont) {
  FQSSkinInformations->SetUseSkinFont(AUseSkinFont);
  SurChangementSkin();
}

const TObjetSkin* TQSbsSkinPageControl::PartieOnglet() { return ObjetSkin(); }

// With the skin font in use, name, style and height come from the skin and the colour stays that
// of the default font. If the skin gives no font for tabs, a fixed one is used. DessinerOnglet
// sets the colour afterwards according to the state.
TFont TQSbsSkinPageControl::PoliceOnglets() {
  TFont police = PoliceControleParDefaut();
  if (UseSkinFont()) {
    const TObjetSkin* partie = PartieOnglet();
    if (partie && partie->AvecPolice) {
      police.SetName(partie->Police.Name());
      police.SetStyle(partie->Police.Style());
      police.SetHeight(partie->Police.Height());
    } else {
      police = TFont(QStringLiteral("Arial"), -12, clBlack);
    }
  }
  return police;
}

int TQSbsSkinPageControl::TabHeight() const {
  const TObjetSkin* partie = const_cast<TQSbsSkinPageControl*>(this)->PartieOnglet();
  // Font heights are negative here, as in the -12 used above, so subtracting one adds it: 6 -
  // (-12) = 18.
  if (partie && partie->AvecPolice && UseSkinFont()) return 6 - partie->Police.Height();
  if (partie && !partie->Normal.isEmpty()) return partie->Normal.height();
  return DefaultItemHeight();
}

bool TQSbsSkinPageControl::AFocus() const { return hasFocus() || FBarre->hasFocus(); }

// Copies the colours needed for painting, so they must be set before SurChangementSkin redraws
// with them. A null skin leaves the former colours in place.
void TQSbsSkinPageControl::AppliquerSkin(TQSbsSkinData* ASkinData) {
  if (!ASkinData) return;
  const TJeuxCouleurs& S = ASkinData->SkinJeuxCouleurs();
  FAvecSkin = true;
  FCouleurFond = S.CouleurLight;
  FCouleurSurvol = S.CouleurMoyen1;
  FCouleurActif = S.CouleurFoncee;
  FCouleurTexteActifInactif = S.CouleurMoyen1;
  FCouleurTexteInactif = S.CouleurFoncee;
  // The support of the arrow buttons is filled from its palette, not by the painting code here, so
  // an existing one has to be recoloured.
  if (FSupport) {
    QPalette palette = FSupport->palette();
    palette.setColor(QPalette::Window, CouleurQt(FCouleurFond));
    FSupport->setPalette(palette);
  }
  FArrondi->CouleurBordure()->SetCouleurActive(S.CouleurFoncee);
  FArrondi->CouleurBordure()->SetCouleurInactive(S.CouleurFoncee);
  SurChangementSkin();
}

// The order counts: the font is set first, then the tabs are measured, and only then can the
// scroll buttons be checked against the new positions.
void TQSbsSkinPageControl::SurChangementSkin() {
  FBarre->setFont(PoliceOnglets().EnQFont());
  FBarre->setIconSize(FBarre->iconSize());  // the tabs measured again
  VerifierBoutonsDefilement();
  update();
  FBarre->update();
}

// The state recorded when the tab was last drawn, or a default one if it has not been drawn since
// the states were cleared.
TQSbsSkinPageControl::TEtatOnglet TQSbsSkinPageControl::EtatOnglet(int AIndex) const {
  const auto trouve = FEtatsOnglets.find(AIndex);
  return trouve == FEtatsOnglets.end() ? TEtatOnglet() : trouve->second;
}

// Draws the visible tabs into an image first, so that the strip appears in one go. The current tab
// is drawn again afterwards, on top of its neighbours.
void TQSbsSkinPageControl::DessinerBandeau(QPainter& APeintre) {
  if (count() == 0) return;
  const bool skin = GetQSSkinData() != nullptr;
  QImage bandeau(FBarre->size(), QImage::Format_ARGB32);
  bandeau.fill(CouleurQt(skin ? FCouleurFond : clBtnFace));
  {
    QPainter peintre(&bandeau);
    for (int i = 0; i < count(); ++i)
      if (isTabVisible(i))
        DessinerOnglet(peintre, i, FBarre->RectangleOnglet(i), i == FBarre->OngletSurvole(), i == currentIndex());
  }
  APeintre.drawImage(QPoint(0, 0), bandeau);
  if (currentIndex() >= 0 && currentIndex() < count())
    DessinerOnglet(APeintre, currentIndex(), FBarre->RectangleOnglet(currentIndex()),
                   currentIndex() == FBarre->OngletSurvole(), true);
}

// Draws the tab as if it were horizontal and turns the image for a vertical bar: a place 24 wide
// and 90 high is drawn as 90 by 24. The chosen fill and font are recorded in FEtatsOnglets, for
// EtatOnglet to return.
void TQSbsSkinPageControl::DessinerOnglet(QPainter& APeintre, int AIndex, const QRect& T, bool ASurvol, bool AActif) {
  if (AIndex < 0 || AIndex >= count()) return;
  const bool vertical = Vertical(FBarre->shape());
  const int W = vertical ? T.height() : T.width();
  const int H = vertical ? T.width() : T.height();
  if (W <= 0 || H <= 0) return;
  const TObjetSkin* partie = PartieOnglet();
  const bool avecPartie = partie != nullptr;
  TEtatOnglet etat;

  QImage image(W, H, QImage::Format_ARGB32);
  image.fill(CouleurQt(avecPartie ? FCouleurFond : clBtnFace));
  {
    QPainter peintre(&image);
    TCanvas canevas(&peintre);
    // The body stops short of the right end by the radius: with W = 80 and a radius of 2 it is 78
    // wide, and the rest keeps the background. The text is still centred on the whole width.
    const QRect corps(0, 0, W - FQSRayonCourbure, H);
    const bool focus = AFocus();
    // The first matching case wins, so the current tab keeps its active colour under the pointer.
    // Focus changes the fill only when there is no skin part; with one, the dotted frame shows it.
    if (ASurvol && !AActif)
      etat.Fond = avecPartie ? FCouleurSurvol : TColor(0xD2BDB6);
    else if (AActif && focus)
      etat.Fond = avecPartie ? FCouleurActif : TColor(0xB59385);
    else if (AActif)
      etat.Fond = avecPartie ? FCouleurActif : TColor(0xD2BDB6);
    else
      etat.Fond = avecPartie ? FCouleurSurvol : clBtnFace;
    Remplir(peintre, corps, etat.Fond);
    if (AActif && focus) {
      DessinerRectanglePointille(canevas, QRect(2, 2, W - FQSRayonCourbure - 2, H - 4), clBlack, false);
      etat.Pointille = true;
    }

    TFont police = PoliceOnglets();
    const TQSbsSkinTabSheet* feuille = Feuille(AIndex);
    const bool feuilleActive = !feuille || feuille->isEnabled();
    auto couleurSkin = [&](TypeEtatSkin AEtatSkin) { return partie ? partie->CouleurTexte(AEtatSkin) : clBlack; };
    TFontStyles styles = police.Style();
    if (ASurvol && !AActif && feuilleActive) {
      police.SetColor(couleurSkin(TypeEtatSkin::etSurvol));
      styles.Inclure(TFontStyle::fsBold);
    } else if (!isEnabled() || !feuilleActive) {
      police.SetColor(AActif ? FCouleurTexteActifInactif : FCouleurTexteInactif);
      styles.Exclure(TFontStyle::fsBold);
      etat.Inactif = true;
    } else if (AActif) {
      police.SetColor(couleurSkin(TypeEtatSkin::etEnfonce));
      styles.Inclure(TFontStyle::fsBold);
    } else {
      police.SetColor(couleurSkin(TypeEtatSkin::etNormal));
    }
    // Has to follow the cases above: without the skin font every tab is bold, even a disabled one
    // whose bold was just removed.
    if (!UseSkinFont()) styles.Inclure(TFontStyle::fsBold);
    police.SetStyle(styles);
    canevas.Font() = police;
    canevas.Brush().Style = TBrushStyle::bsClear;
    QRect texte(0, 0, W, H);
    canevas.DrawText(tabText(AIndex), texte, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    etat.Police = police;
  }
  // The painter on this image ended with the block above, so the image can now be turned and
  // drawn. Text reads upwards on a left bar and downwards on a right one.
  if (vertical) image = image.transformed(QTransform().rotate(AGauche(FBarre->shape()) ? -90 : 90));
  APeintre.drawImage(T.topLeft(), image);
  FEtatsOnglets[AIndex] = etat;
}

void TQSbsSkinPageControl::paintEvent(QPaintEvent* AEvenement) {
  if (!FQSMode) {
    QTabWidget::paintEvent(AEvenement);
    return;
  }
  if (width() <= 0 || height() <= 0) return;
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  QStyleOptionTabWidgetFrame option;
  initStyleOption(&option);
  const QRect pages = style()->subElementRect(QStyle::SE_TabWidgetTabPane, &option, this);
  // The strip beside the tabs and the page area in the background colour.
  Remplir(peintre, rect(), GetQSSkinData() ? FCouleurFond : clBtnFace);
  FArrondi->AppliquerArrondis(false, canevas, FRegionPages, pages, true);
}

void TQSbsSkinPageControl::resizeEvent(QResizeEvent* AEvenement) {
  FArrondi->SetMAJRegion(true);
  QTabWidget::resizeEvent(AEvenement);
  VerifierBoutonsDefilement();
}

void TQSbsSkinPageControl::tabInserted(int AIndex) {
  QTabWidget::tabInserted(AIndex);
  VerifierBoutonsDefilement();
}

void TQSbsSkinPageControl::tabRemoved(int AIndex) {
  QTabWidget::tabRemoved(AIndex);
  // The states are stored by index, and the tabs after the removed one have changed index.
  FEtatsOnglets.clear();
  VerifierBoutonsDefilement();
}

// Gives the first index from which everything up to the last visible tab fits, which is also the
// furthest useful scroll position. With four tabs of 100 and a width of 250, the end is at 400:
// from tab 1 it takes 300, from tab 2 it takes 200, so the result is 2. It is 0 when no tab is
// visible, and the last visible tab when even that one is too long.
int TQSbsSkinPageControl::NombreOngletsCaches() const {
  int dernier = -1;
  for (int i = count() - 1; i >= 0 && dernier < 0; --i)
    if (isTabVisible(i)) dernier = i;
  if (dernier < 0) return 0;
  const bool vertical = Vertical(FBarre->shape());
  const QRect fin = FBarre->tabRect(dernier);
  const int bout = vertical ? fin.y() + fin.height() : fin.x() + fin.width();
  const int place = vertical ? height() : width();
  for (int premier = 0; premier < dernier; ++premier) {
    if (!isTabVisible(premier)) continue;
    const QRect debut = FBarre->tabRect(premier);
    if (bout - (vertical ? debut.y() : debut.x()) <= place) return premier;
  }
  return dernier;
}

void TQSbsSkinPageControl::VerifierBoutonsDefilement() {
  const int n = NombreOngletsCaches();
  if (n == 0) {
    SupprimerBoutonsDefilement();
    // With the arrows gone the user could not scroll back, so the bar returns to its start.
    FBarre->SetPremierOnglet(0);
  } else if (!FSupport) {
    CreerBoutonsDefilement();
  }
  if (!FSupport) return;
  // May lower the position when more tabs fit than before, which moves the bar through OnChange.
  FUpDown->SetMax(n);
  const int hauteur = FSupport->height();
  FSupport->setGeometry(width() - (FUpDown->width() + 2),
                        tabPosition() == QTabWidget::North ? 0 : height() - hauteur, FUpDown->width() + 2, hauteur);
  FUpDown->move(FSupport->width() - FUpDown->width(), tabPosition() == QTabWidget::North ? 0 : hauteur - FUpDown->height());
  // The bar is a sibling widget and would otherwise be able to cover the buttons.
  FSupport->raise();
}

// Sets only the height of the support, which VerifierBoutonsDefilement reads back; its width and
// place are given there just after.
void TQSbsSkinPageControl::CreerBoutonsDefilement() {
  FSupport = new QWidget(this);
  FSupport->setAutoFillBackground(true);
  QPalette palette = FSupport->palette();
  palette.setColor(QPalette::Window, CouleurQt(FAvecSkin ? FCouleurFond : clBtnFace));
  FSupport->setPalette(palette);
  FSupport->resize(0, PartieOnglet() ? TabHeight() : DefaultItemHeight());
  FUpDown = new TUpDownOnglets(FSupport);
  FUpDown->resize(2 * DefaultItemHeight(), DefaultItemHeight());
  // The limit comes before the position, which would otherwise be clamped to the old limit.
  // OnChange is connected last, so that taking over the bar's present position does not send it
  // back.
  FUpDown->SetMax(NombreOngletsCaches());
  FUpDown->SetPosition(FBarre->PremierOnglet());
  FUpDown->OnChange = [this](int APosition) { FBarre->SetPremierOnglet(APosition); };
  FSupport->show();
  FUpDown->show();
}

void TQSbsSkinPageControl::SupprimerBoutonsDefilement() {
  // FUpDown is a child of the support and is destroyed with it, so both pointers are cleared.
  // FSupport being null is what tells VerifierBoutonsDefilement that there are no buttons.
  delete FSupport;
  FSupport = nullptr;
  FUpDown = nullptr;
}

}  // namespace ks
