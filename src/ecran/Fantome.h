// The ghost window: a borderless stay-on-top window that shows a short text
// beside the pointer (the owner-drawn lists show one captioned "Sélection"
// while something is dragged), and the routines that place it, colour it,
// measure its text and release it.
//
// Placement is a computation on values: the caller passes the screens'
// rectangles (QScreen geometry on a real display, a list of its own in tests,
// where the offscreen screens are synthetic); the overloads without a list
// take the application's screens.
//
// Ownership: the ghost belongs to its user (a list), which keeps the pointer
// and gives it back with LibererFantome.
//
// Threads: the interface thread only.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <span>
#include <vector>

class QFontMetrics;

namespace ks {

class TFantome : public QWidget {
 public:
  explicit TFantome(QWidget* AParent = nullptr);

  const QString& Texte() const { return FTexte; }
  void SetTexte(const QString& ATexte);
  const QColor& CouleurFond() const { return FCouleurFond; }
  const QColor& CouleurPolice() const { return FCouleurPolice; }
  void SetCouleurs(const QColor& AFond, const QColor& APolice);

  // The balloon look (curved corners); it also places the ghost on the
  // monitor of the point rather than on the whole desktop.
  bool FBulle = false;
  // The balloon has a tail at its bottom edge.
  bool FAvecPointe = false;
  // The ghost's top goes at the point, rather than three quarters of its
  // height above it.
  bool FSousLePoint = false;
  // Written by the balloon placement when the flip is allowed: True when the
  // ghost went to the left of the point (the tail is then drawn on the right).
  bool FPointeADroite = false;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  QString FTexte;
  QColor FCouleurFond{255, 255, 225};
  QColor FCouleurPolice{0, 0, 0};
};

// The width in pixels of the widest line (lines end with CR LF) of ATexte
// measured with ACanevas; 0 without a canvas or for an empty text.
int LargeurPlusLongueLigne(const QFontMetrics* ACanevas, const QString& ATexte);

// The rectangles of the application's screens.
std::vector<QRect> EcransApplication();

// Sets the ghost's left, top and width near APoint (screen coordinates),
// within AEcrans: the balloon on the monitor of the point (else the nearest),
// the plain ghost on the desktop that spans them all, 3 pixels from the
// edges. With AInversionPermise, a balloon that would cross the right margin
// goes to the left of the point (FPointeADroite), and the result is kept
// inside the area. Nothing happens without a screen.
void PlacerFantome(TFantome& AFantome, QPoint APoint, bool AInversionPermise, std::span<const QRect> AEcrans);
void PlacerFantome(TFantome& AFantome, QPoint APoint, bool AInversionPermise);

// PlacerFantome (no flip), then yellow with a black font when APointTest lies
// in (0, 0)..(ALargeur - 1, AHauteur - 1), else red with a white font.
void PlacerEtColorerFantome(TFantome& AFantome, QPoint APoint, QPoint APointTest, int ALargeur, int AHauteur,
                            std::span<const QRect> AEcrans);
void PlacerEtColorerFantome(TFantome& AFantome, QPoint APoint, QPoint APointTest, int ALargeur, int AHauteur);

// Hides and frees the ghost and sets AFantome to nullptr; nothing when it is
// nullptr already.
void LibererFantome(TFantome*& AFantome);

}  // namespace ks
