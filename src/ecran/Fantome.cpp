/*
 * Draws and places a small floating label, either a plain rectangle or a balloon with an optional
 * pointer. The caller sets the text first, then calls PlacerFantome, which computes the width from
 * the text and the position from a point and the list of monitors; paintEvent then fills whatever
 * size it was given. A balloon is kept on the monitor nearest the point, a plain ghost on the
 * rectangle that spans them all. The overloads without a list use the application's current
 * monitors.
 */
#include "ecran/Fantome.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <limits>

namespace ks {

namespace Fantome {
// The distance from the ghost to the edges of its area.
constexpr int MargeFantome = 3;

// The squared distance from APoint to ARect (0 inside).
long long DistanceAuRectangle(QPoint APoint, const QRect& ARect) {
  // QRect::right() is the last column inside the rectangle: for a monitor 800 wide starting at 0
  // it is 799, so x = 810 gives dx = 11 and x = 799 gives 0.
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
  // front() needs at least one monitor; PlacerFantome returns before this call when the list is
  // empty.
  QRect meilleur = AEcrans.front();
  long long distance = std::numeric_limits<long long>::max();
  for (const QRect& ecran : AEcrans) {
    const long long d = DistanceAuRectangle(APoint, ecran);
    // Strictly less: between two monitors at the same distance, the first in the list is kept.
    if (d < distance) {
      distance = d;
      meilleur = ecran;
    }
  }
  return meilleur;
}
}  // namespace Fantome

TFantome::TFantome(QWidget* AParent)
    : QWidget(AParent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Showing the ghost must not take the activation from the window being worked in.
  setAttribute(Qt::WA_ShowWithoutActivating);
}

// Only repaints. The width follows the text at the next PlacerFantome.
void TFantome::SetTexte(const QString& ATexte) {
  FTexte = ATexte;
  update();
}

void TFantome::SetCouleurs(const QColor& AFond, const QColor& APolice) {
  FCouleurFond = AFond;
  FCouleurPolice = APolice;
  update();
}

void TFantome::paintEvent(QPaintEvent*) {
  QPainter peintre(this);
  peintre.setRenderHint(QPainter::Antialiasing, FBulle);
  QRect corps = rect();
  // Keeps the five lowest pixels for the pointer; PlacerFantome lowers the point by the same five.
  if (FBulle && FAvecPointe) corps.setBottom(corps.bottom() - 5);
  if (FBulle) {
    QPainterPath chemin;
    // One pixel less on the right and at the bottom, so that the outline stays inside the widget.
    chemin.addRoundedRect(corps.adjusted(0, 0, -1, -1), 6, 6);
    if (FAvecPointe) {
      // The pointer's base is 8 wide and centred 12 from the edge, and its tip lies under the
      // outer end of the base. With corps from 0 to 99, on the left the base runs from 8 to 16
      // with the tip at 8; on the right, from 83 to 91 with the tip at 91.
      const int x = FPointeADroite ? corps.right() - 12 : corps.left() + 12;
      chemin.moveTo(x - 4, corps.bottom());
      chemin.lineTo(FPointeADroite ? x + 4 : x - 4, rect().bottom());
      chemin.lineTo(x + 4, corps.bottom());
    }
    // The body and the pointer are two subpaths; simplified() turns them into one path without
    // crossing edges.
    peintre.fillPath(chemin.simplified(), FCouleurFond);
    peintre.setPen(FCouleurPolice);
    peintre.drawPath(chemin.simplified());
  } else {
    peintre.fillRect(corps, FCouleurFond);
    peintre.setPen(FCouleurPolice);
    peintre.drawRect(corps.adjusted(0, 0, -1, -1));
  }
  peintre.setPen(FCouleurPolice);
  QString texte = FTexte;
  texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  peintre.drawText(corps, Qt::AlignCenter, texte);
}

// The width in pixels of the widest line, where only "\r\n" separates lines: "ab\r\nabcd" gives
// the width of "abcd". Without metrics, or for an empty text, 0.
int LargeurPlusLongueLigne(const QFontMetrics* ACanevas, const QString& ATexte) {
  if (!ACanevas) return 0;
  const QString finLigne = QStringLiteral("\r\n");
  QString reste = ATexte;
  int resultat = 0;
  while (!reste.isEmpty()) {
    const qsizetype position = reste.indexOf(finLigne);
    QString ligne;
    if (position < 0) {
      ligne = reste;
      reste.clear();
    } else {
      ligne = reste.left(position);
      reste = reste.mid(position + finLigne.size());
    }
    resultat = std::max(resultat, ACanevas->horizontalAdvance(ligne));
  }
  return resultat;
}

std::vector<QRect> EcransApplication() {
  std::vector<QRect> ecrans;
  // The full area of each monitor, including what a task bar covers.
  for (const QScreen* ecran : QGuiApplication::screens()) ecrans.push_back(ecran->geometry());
  return ecrans;
}

void PlacerFantome(TFantome& AFantome, QPoint APoint, bool AInversionPermise, std::span<const QRect> AEcrans) {
  // Without a monitor the ghost keeps its place and size.
  if (AEcrans.empty()) return;
  constexpr int marge = Fantome::MargeFantome;
  const int largeur = AFantome.width();
  const int hauteur = AFantome.height();
  // Three quarters of the height, in whole pixels (15 for 20): how far the ghost is raised above
  // the point when it is not to be under it.
  const int q = hauteur * 3 / 4;
  const QFontMetrics canevas(AFantome.font());
  int gauche = 0;
  int haut = 0;
  int nouvelleLargeur = 0;
  if (AFantome.FBulle) {
    const QRect zone = Fantome::EcranDuPoint(APoint, AEcrans);
    const int L = zone.left(), T = zone.top(), W = zone.width(), H = zone.height();
    QPoint p = APoint;
    if (AFantome.FAvecPointe) p.ry() += 5;
    // With a monitor from 0 to 800 and a width of 100, x is kept up to 697 and held there beyond.
    // When inversion is allowed the right edge is ignored here, because the balloon is flipped
    // further down.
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
    if (AInversionPermise) {
      // With the same monitor, gauche at 780 and a new width of 100, 880 exceeds 797: the balloon
      // moves to 680, left of the point, and its pointer changes side.
      if (gauche + nouvelleLargeur > L + W - marge) {
        AFantome.FPointeADroite = true;
        gauche -= nouvelleLargeur;
      } else {
        AFantome.FPointeADroite = false;
      }
      // The left and top limits are applied last and so prevail: a balloon too large for the
      // monitor shows its beginning and overflows on the right or at the bottom.
      if (gauche < L + marge) gauche = L + marge;
      if (haut + hauteur > T + H - marge) haut = T + H - hauteur - marge;
      if (haut < T + marge) haut = T + marge;
    }
  } else {
    // The desktop that spans every monitor; its right and bottom limits are
    // its real edges (left + width, top + height).
    QRect bureau;
    // Starts from a null rectangle, which united() ignores.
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
    nouvelleLargeur = canevas.horizontalAdvance(AFantome.Texte()) + 10;
    if (AInversionPermise) {
      // A plain ghost has no pointer to turn, so it slides back inside instead of flipping: with
      // DR at 1600 and a width of 100, it stops at 1497.
      if (gauche + nouvelleLargeur > DR - marge) gauche = DR - nouvelleLargeur - marge;
      if (gauche < DL + marge) gauche = DL + marge;
      if (haut + hauteur > DB - marge) haut = DB - hauteur - marge;
      if (haut < DT + marge) haut = DT + marge;
    }
  }
  // The height is left as the caller set it; only the width comes from the text.
  AFantome.setGeometry(gauche, haut, nouvelleLargeur, hauteur);
}

void PlacerFantome(TFantome& AFantome, QPoint APoint, bool AInversionPermise) {
  // A named vector, because the span passed on does not own the rectangles.
  const std::vector<QRect> ecrans = EcransApplication();
  PlacerFantome(AFantome, APoint, AInversionPermise, ecrans);
}

void PlacerEtColorerFantome(TFantome& AFantome, QPoint APoint, QPoint APointTest, int ALargeur, int AHauteur,
                            std::span<const QRect> AEcrans) {
  // No inversion here, so the side of the pointer is not touched.
  PlacerFantome(AFantome, APoint, false, AEcrans);
  // APointTest is relative to an area that starts at (0, 0), with its far edges excluded: for a
  // width of 100, 0 to 99 are inside. The ghost is then black on yellow, and outside it is white
  // on red.
  const bool dedans = APointTest.x() >= 0 && APointTest.x() < ALargeur && APointTest.y() >= 0 &&
                      APointTest.y() < AHauteur;
  if (dedans)
    AFantome.SetCouleurs(QColor(255, 255, 0), QColor(0, 0, 0));
  else
    AFantome.SetCouleurs(QColor(255, 0, 0), QColor(255, 255, 255));
}

void PlacerEtColorerFantome(TFantome& AFantome, QPoint APoint, QPoint APointTest, int ALargeur, int AHauteur) {
  const std::vector<QRect> ecrans = EcransApplication();
  PlacerEtColorerFantome(AFantome, APoint, APointTest, ALargeur, AHauteur, ecrans);
}

// Takes the pointer by reference to set it to null, so a second call does nothing. The ghost is
// deleted at once, hence not to be called from one of its own event handlers.
void LibererFantome(TFantome*& AFantome) {
  if (!AFantome) return;
  AFantome->hide();
  delete AFantome;
  AFantome = nullptr;
}

}  // namespace ks
