/*
 * Sizes, places and paints the ghost. Placement works from the text, the font and the screens'
 * rectangles, and gives the window its left, top and width; the height of a multi-line ghost is
 * settled by AjusterTaille, at the latest in the next paint. Painting and RegionFantome share the
 * same size and pointer flags, so that the mask, the black outline and the text agree. The text
 * and font must be set before placement, which measures them.
 */
#include "ecran/controles/Fantome.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <limits>

#include "ecran/controles/DessinTexte.h"

namespace ks {

namespace Fantome {
// The distance from the ghost to the edges of its area.
constexpr int MargeFantome = 3;

// The squared distance from APoint to ARect (0 inside).
long long DistanceAuRectangle(QPoint APoint, const QRect& ARect) {
  // QRect::right() is the last column inside, so a point at x = 1925 beside a screen covering 0 to
  // 1919 is 6 away, 36 squared. The squares are summed as long long because they can exceed an
  // int.
  const long long dx = APoint.x() < ARect.left()    ? ARect.left() - APoint.x()
                       : APoint.x() > ARect.right() ? APoint.x() - ARect.right()
                                                    : 0;
  const long long dy = APoint.y() < ARect.top()      ? ARect.top() - APoint.y()
                       : APoint.y() > ARect.bottom() ? APoint.y() - ARect.bottom()
                                                     : 0;
  return dx * dx + dy * dy;
}

// The monitor that contains APoint, else the nearest one.
QRect EcranDuPoint(QPoint APoint, std::span<const QRect> AEcrans) {
  // AEcrans must not be empty; PlacerFantome returns before this when it is.
  QRect meilleur = AEcrans.front();
  long long distance = std::numeric_limits<long long>::max();
  for (const QRect& ecran : AEcrans) {
    const long long d = DistanceAuRectangle(APoint, ecran);
    // Strictly less: at equal distances the first screen of the list wins.
    if (d < distance) {
      distance = d;
      meilleur = ecran;
    }
  }
  return meilleur;
}
}  // namespace Fantome

// Qt::ToolTip makes it a window of its own even with a parent, so its geometry is in screen
// coordinates.
TFantome::TFantome(QWidget* AParent)
    : QWidget(AParent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Showing the ghost must not take the activation from the window in use.
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(132, 23);
  // FormCreate.
  FModeBulle = false;
  FPointeADroite = false;
  FRegionAJour = true;
}

// Only asks for a repaint: the size follows in AjusterTaille for a multi-line ghost, or at the
// next placement.
void TFantome::SetTexte(const QString& ATexte) {
  FTexte = ATexte;
  update();
}

void TFantome::SetCouleurs(TColor AFond, TColor APolice) {
  FCouleurFond = AFond;
  FPolice.SetColor(APolice);
  update();
}

void TFantome::SetPolice(const TFont& APolice) {
  FPolice = APolice;
  update();
}

// Uses a canvas of its own, so it can be called outside a paint. The result depends on the current
// width, which sets where the lines wrap: a text measured at 80 × 26 gives 86 × 30.
QRect TFantome::RectangleMesure() const {
  TCanvas canevas;
  canevas.Font() = FPolice;
  QRect mesure(0, 0, width(), 0);
  canevas.DrawText(FTexte, mesure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  mesure.setWidth(mesure.width() + 6);
  mesure.setHeight(mesure.height() + 4);
  return mesure;
}

bool TFantome::AjusterTaille() {
  if (!MultiLigne()) return false;
  const QRect depart = geometry();
  // Measured in the client width, a wrapped text may fit differently in the
  // new width: measured again until the size holds, as successive paints
  // would have resized it (a bounded number of times).
  for (int essai = 0; essai < 64; ++essai) {
    const QRect mesure = RectangleMesure();
    const QSize voulue =
        FModeBulle ? QSize(mesure.width() + 21, mesure.height() + (FPointe ? 5 : 0)) : mesure.size();
    if (voulue == size()) break;
    const QRect actuelle = geometry();
    int gauche = actuelle.left(), haut = actuelle.top();
    // Moving the left edge by the change in width holds the right edge: from left 100 and width
    // 132 to width 90, left becomes 142 and the edge stays at 232.
    if (FModeBulle && FPointeADroite) gauche = actuelle.left() + actuelle.width() - voulue.width();
    if (FModeBulle && FAncreEnBas) haut = actuelle.top() + actuelle.height() - voulue.height();
    setGeometry(gauche, haut, voulue.width(), voulue.height());
  }
  return geometry() != depart;
}

TCanvas::TMiseEnPage TFantome::MiseEnPageTexte() const {
  TCanvas canevas;
  canevas.Font() = FPolice;
  if (!MultiLigne()) {
    QRect rectangle = rect();
    uint32_t format = DT_CENTER | DT_VCENTER;
    PreparerDessinTexte(canevas, rectangle, FTexte, format);
    return canevas.MettreEnPage(FTexte, rectangle, format);
  }
  // With a pointer, the text starts 11 pixels inside the balloon's body in both cases, since the
  // body starts at 5 when the pointer is on the left and at 0 when it is on the right. These
  // shifts must match those of PeindreSimple and PeindreBulle.
  const int decalage = !FModeBulle ? 3 : FPointeADroite ? 11 : 16;
  return canevas.MettreEnPage(FTexte, RectangleMesure().translated(decalage, 1),
                              DT_WORDBREAK | DT_VCENTER | DT_NOPREFIX);
}

void TFantome::CreerRegion() { setMask(RegionFantome(size(), FPointe, FPointeADroite)); }

void TFantome::resizeEvent(QResizeEvent* AEvenement) {
  QWidget::resizeEvent(AEvenement);
  // Only marked here; the next balloon paint rebuilds the mask, once for however many resizes came
  // before it.
  if (FModeBulle) FRegionAJour = true;
}

void TFantome::paintEvent(QPaintEvent*) {
  // Resized: painted again at its new size.
  if (AjusterTaille()) {
    // Nothing is drawn at the outdated size. The repaint goes on to draw once AjusterTaille finds
    // the size unchanged.
    update();
    return;
  }
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  canevas.Font() = FPolice;
  // The form's background.
  canevas.Brush() = {FCouleurFond, TBrushStyle::bsSolid};
  canevas.FillRect(rect());
  if (FModeBulle)
    PeindreBulle(canevas);
  else
    PeindreSimple(canevas);
}

// Shared by both looks. The frame comes after the text so that it stays whole where they touch.
void TFantome::PeindreLigneSimple(TCanvas& ACanevas) {
  DessinerTexte(ACanevas, rect(), FTexte, DT_CENTER | DT_VCENTER);
  if (FSansCadre) return;
  ACanevas.Brush() = {FPolice.Color(), TBrushStyle::bsSolid};
  ACanevas.FrameRect(rect());
}

void TFantome::PeindreSimple(TCanvas& ACanevas) {
  if (!MultiLigne()) {
    PeindreLigneSimple(ACanevas);
    return;
  }
  QRect cadreTexte = RectangleMesure().translated(3, 1);
  ACanevas.SetBkMode(TRANSPARENT);
  ACanevas.DrawText(FTexte, cadreTexte, DT_WORDBREAK | DT_VCENTER | DT_NOPREFIX);
  const QRect mesure = RectangleMesure();
  const TColor hautGauche = FRelief ? clWhite : FPolice.Color();
  ACanevas.Brush() = {hautGauche, TBrushStyle::bsSolid};
  ACanevas.FillRect(QRect(mesure.left(), mesure.top(), mesure.width(), 1));
  ACanevas.FillRect(QRect(mesure.left(), mesure.top(), 1, mesure.height()));
  // Drawn after the top and left edges, so the bottom and right edges take the two corners they
  // share with them.
  ACanevas.Brush() = {FPolice.Color(), TBrushStyle::bsSolid};
  ACanevas.FillRect(QRect(mesure.left(), mesure.top() + mesure.height() - 1, mesure.width(), 1));
  ACanevas.FillRect(QRect(mesure.left() + mesure.width() - 1, mesure.top(), 1, mesure.height()));
}

void TFantome::PeindreBulle(TCanvas& ACanevas) {
  if (MultiLigne()) {
    QRect cadreTexte = RectangleMesure().translated(FPointeADroite ? 11 : 16, 1);
    ACanevas.SetBkMode(TRANSPARENT);
    ACanevas.DrawText(FTexte, cadreTexte, DT_WORDBREAK | DT_VCENTER | DT_NOPREFIX);
  } else {
    PeindreLigneSimple(ACanevas);
  }
  // Must precede the frame below, which outlines the same region.
  if (FRegionAJour) {
    CreerRegion();
    FRegionAJour = false;
  }
  ACanevas.Brush() = {clBlack, TBrushStyle::bsSolid};
  ACanevas.FrameRgn(RegionFantome(size(), FPointe, FPointeADroite), 1, 1);
}

QRegion RegionRectangleArrondi(int x1, int y1, int x2, int y2, int ALargeurCoin, int AHauteurCoin) {
  QPainterPath chemin;
  // The corner sizes are full ellipse axes while addRoundedRect takes radii, hence the halves: 16
  // gives a radius of 8. With x1 = 0 and x2 = W + 1 the width is W, the whole window.
  chemin.addRoundedRect(QRectF(x1, y1, x2 - x1 - 1, y2 - y1 - 1), ALargeurCoin / 2.0, AHauteurCoin / 2.0);
  return QRegion(chemin.toFillPolygon().toPolygon(), Qt::WindingFill);
}

QRegion RegionFantome(QSize ASize, bool APointe, bool APointeADroite) {
  const int W = ASize.width(), H = ASize.height();
  const int coin = (W < 16 || H < 16) ? std::min(W, H) : 16;
  // (The + 1 of the region without pointer covers the whole window.)
  auto rectangleArrondi = [coin](int x1, int y1, int x2, int y2) {
    return RegionRectangleArrondi(x1, y1, x2, y2, coin, coin);
  };
  auto triangle = [](QPoint a, QPoint b, QPoint c) { return QRegion(QPolygon({a, b, c}), Qt::WindingFill); };
  // For 100 × 40 the body covers columns 0 to 94 and rows 0 to 34, and the triangle (95, 27),
  // (100, 40), (87, 35) runs from its corner to the window's. The 5 rows left below are those
  // AjusterTaille adds for a pointer.
  if (APointe && APointeADroite)
    return rectangleArrondi(0, 0, W - 4, H - 4)
        .united(triangle(QPoint(W - 5, H - 13), QPoint(W, H), QPoint(W - 13, H - 5)));
  // The mirror image: the body starts at column 5 and the tip is at (0, H).
  if (APointe)
    return rectangleArrondi(5, 0, W + 1, H - 4)
        .united(triangle(QPoint(5, H - 13), QPoint(0, H), QPoint(13, H - 5)));
  return rectangleArrondi(0, 0, W + 1, H + 1);
}

int LargeurPlusLongueLigne(const TCanvas* ACanevas, const QString& ATexte) {
  if (!ACanevas) return 0;
  const QString finLigne = QStringLiteral("\r\n");
  QString reste = ATexte;
  int resultat = 0;
  while (!reste.isEmpty()) {
    const qsizetype position = reste.indexOf(finLigne);
    QString ligne;
    // The last line has no ending. A text that ends with CR LF adds no further line, and a lone LF
    // does not split one.
    if (position < 0) {
      ligne = reste;
      reste.clear();
    } else {
      ligne = reste.left(position);
      reste = reste.mid(position + finLigne.size());
    }
    resultat = std::max(resultat, ACanevas->TextWidth(ligne));
  }
  return resultat;
}

std::vector<QRect> EcransApplication() {
  std::vector<QRect> ecrans;
  for (const QScreen* ecran : QGuiApplication::screens()) ecrans.push_back(ecran->geometry());
  return ecrans;
}

void PlacerFantome(TFantome& AFantome, QPoint APoint, bool AInversionPermise, std::span<const QRect> AEcrans) {
  if (AEcrans.empty()) return;
  constexpr int marge = Fantome::MargeFantome;
  const int largeur = AFantome.width();
  const int hauteur = AFantome.height();
  // Three quarters in whole pixels: a height of 23 gives 17, so a point at y = 500 puts the top at
  // 483.
  const int q = hauteur * 3 / 4;
  TCanvas canevas;
  canevas.Font() = AFantome.Police();
  int gauche = 0;
  int haut = 0;
  int nouvelleLargeur = 0;
  if (AFantome.FModeBulle) {
    const QRect zone = Fantome::EcranDuPoint(APoint, AEcrans);
    const int L = zone.left(), T = zone.top(), W = zone.width(), H = zone.height();
    QPoint p = APoint;
    // Lowers the copy only; the monitor was chosen from the point as given.
    if (AFantome.FPointe) p.ry() += 5;
    if (p.x() < L)
      gauche = L + marge;
    else if (p.x() <= L + W - largeur - marge || AInversionPermise)
      gauche = p.x();
    else
      gauche = L + W - largeur - marge;
    if (AFantome.FSousLePoint) {
      if (p.y() < T)
        haut = T + marge;
      else if (p.y() <= T + H - hauteur - marge)
        haut = p.y();
      else
        haut = T + H - hauteur - marge;
    } else {
      if (p.y() < T)
        haut = T + q;
      else if (p.y() <= T + H - hauteur - q)
        haut = p.y() - q;
      else
        haut = T + H - hauteur - q;
    }
    nouvelleLargeur = LargeurPlusLongueLigne(&canevas, AFantome.Texte()) + 26;
    // The limits above used the ghost's current width; this pass uses the new one. On a screen
    // 1920 wide, a new width of 126 at x = 1850 would reach 1976, past 1917, so the left becomes
    // 1724 and the right edge falls on the point.
    if (AInversionPermise) {
      if (gauche + nouvelleLargeur > L + W - marge) {
        AFantome.FPointeADroite = true;
        gauche -= nouvelleLargeur;
      } else {
        AFantome.FPointeADroite = false;
      }
      if (gauche < L + marge) gauche = L + marge;
      if (haut + hauteur > T + H - marge) haut = T + H - hauteur - marge;
      // The top is checked after the bottom, so a ghost taller than the area keeps its top
      // visible. The left margin likewise wins over the right.
      if (haut < T + marge) haut = T + marge;
    }
  } else {
    // The desktop that spans every monitor; its right and bottom limits are
    // its real edges (left + width, top + height).
    QRect bureau;
    // united ignores the initial null rectangle, so the origin is not drawn into the union when no
    // screen covers it.
    for (const QRect& ecran : AEcrans) bureau = bureau.united(ecran);
    const int DL = bureau.left(), DT = bureau.top();
    const int DR = bureau.left() + bureau.width(), DB = bureau.top() + bureau.height();
    if (APoint.x() < DL)
      gauche = DL + marge;
    else if (APoint.x() > DR - largeur - marge)
      gauche = DR - largeur - marge;
    else
      gauche = APoint.x() + marge;
    if (AFantome.FSousLePoint) {
      if (APoint.y() < DT)
        haut = DT + marge;
      else if (APoint.y() > DB - hauteur - marge)
        haut = DB - hauteur - marge;
      else
        haut = APoint.y() + marge;
    } else {
      if (APoint.y() < DT)
        haut = DT + q;
      else if (APoint.y() > DB - hauteur - q)
        haut = DB - hauteur - q;
      else
        haut = APoint.y() - q;
    }
    nouvelleLargeur = canevas.TextWidth(AFantome.Texte()) + 10;
    if (AInversionPermise) {
      // The plain ghost is shifted, not flipped: with DR = 1920 and a new width of 210, a left of
      // 1785 becomes 1707.
      if (gauche + nouvelleLargeur > DR - marge) gauche = DR - nouvelleLargeur - marge;
      if (gauche < DL + marge) gauche = DL + marge;
      if (haut + hauteur > DB - marge) haut = DB - hauteur - marge;
      if (haut < DT + marge) haut = DT + marge;
    }
  }
  // One call sets the whole geometry; the height is passed back unchanged.
  AFantome.setGeometry(gauche, haut, nouvelleLargeur, hauteur);
}

void PlacerFantome(TFantome& AFantome, QPoint APoint, bool AInversionPermise) {
  // Read at each call, so a change of screens counts from the next placement.
  const std::vector<QRect> ecrans = EcransApplication();
  PlacerFantome(AFantome, APoint, AInversionPermise, ecrans);
}

void PlacerEtColorerFantome(TFantome& AFantome, QPoint APoint, QPoint APointTest, int ALargeur, int AHauteur,
                            std::span<const QRect> AEcrans) {
  PlacerFantome(AFantome, APoint, false, AEcrans);
  // APointTest is independent of where the ghost goes. The upper bounds are excluded, so an empty
  // area has no inside and gives red.
  const bool dedans = APointTest.x() >= 0 && APointTest.x() < ALargeur && APointTest.y() >= 0 &&
                      APointTest.y() < AHauteur;
  if (dedans)
    AFantome.SetCouleurs(clYellow, clBlack);
  else
    AFantome.SetCouleurs(clRed, clWhite);
}

void PlacerEtColorerFantome(TFantome& AFantome, QPoint APoint, QPoint APointTest, int ALargeur, int AHauteur) {
  const std::vector<QRect> ecrans = EcransApplication();
  PlacerEtColorerFantome(AFantome, APoint, APointTest, ALargeur, AHauteur, ecrans);
}

// The ghost is deleted at once, so this must not be called from one of its own event handlers.
// Clearing the caller's pointer makes a second call harmless.
void LibererFantome(TFantome*& AFantome) {
  if (!AFantome) return;
  AFantome->hide();
  delete AFantome;
  AFantome = nullptr;
}

}  // namespace ks
