// The ghost window: a small borderless stay-on-top window that shows a short
// text beside the pointer (the owner-drawn lists show one captioned
// "Sélection" while something is dragged, and their cell tips), and the
// routines that place it, colour it, measure its text and release it.
//
// Its form: client 132 × 23, background clBtnFace, font "System" of height
// -13 in clWindowText. Two looks:
//  - simple: the text on one line (centred when it fits, else from 3 pixels
//    inside) framed in the font's colour unless FSansCadre; multi-line (FRelief
//    or FPointe) it is word-wrapped, the window takes the text's size (left
//    and top kept) and the frame is 3-D with FRelief;
//  - balloon (FModeBulle): rounded corners and, with FPointe, a pointer at a
//    bottom corner (the right one with FPointeADroite); multi-line, it
//    resizes itself to its text, keeping its right edge with FPointeADroite
//    and its bottom edge with FAncreEnBas. Its region (setMask) is rebuilt
//    after a resize and framed in black.
// A text shown in a ghost is data, not a caption: an ampersand is drawn as it
// is in both looks.
//
// The paint resizes a multi-line ghost first (AjusterTaille, which a caller
// may call itself before showing it), and then paints at the new size.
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

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>
#include <span>
#include <vector>

#include "impression/moteur/Canevas.h"

namespace ks {

class TFantome : public QWidget {
 public:
  // The form's defaults; FModeBulle and FPointeADroite off, the region stale.
  explicit TFantome(QWidget* AParent = nullptr);

  // The caption.
  const QString& Texte() const { return FTexte; }
  void SetTexte(const QString& ATexte);
  // The form's colour and its font's.
  TColor CouleurFond() const { return FCouleurFond; }
  TColor CouleurPolice() const { return FPolice.Color(); }
  void SetCouleurs(TColor AFond, TColor APolice);
  const TFont& Police() const { return FPolice; }
  void SetPolice(const TFont& APolice);

  // Multi-line text; in the simple look its frame is 3-D (white top-left).
  bool FRelief = false;
  // Multi-line text; in the balloon look the region has a pointer.
  bool FPointe = false;
  // No frame around a single-line text.
  bool FSansCadre = false;
  // The balloon look (else the simple look); it also places the ghost on the
  // monitor of the point rather than on the whole desktop.
  bool FModeBulle = false;
  // The pointer is at the bottom-right corner and the balloon keeps its right
  // edge when it resizes. Written by the balloon placement when the flip is
  // allowed: True when the ghost went to the left of the point.
  bool FPointeADroite = false;
  // The region must be rebuilt.
  bool FRegionAJour = true;
  // The balloon keeps its bottom edge when it resizes.
  bool FAncreEnBas = false;
  // The ghost's top goes at the point, rather than three quarters of its
  // height above it.
  bool FSousLePoint = false;

  // Whether the text is laid out on several lines (FRelief or FPointe).
  bool MultiLigne() const { return FRelief || FPointe; }
  // The text measured word-wrapped in the client width, grown by 6 in width
  // and 4 in height.
  QRect RectangleMesure() const;
  // A multi-line ghost takes the size of its text: the measured size (+ 21
  // wide and + 5 high with a pointer in the balloon look), its anchored edges
  // kept, measured again in the new width until it holds. Nothing for a
  // single-line ghost. True when the size changed.
  bool AjusterTaille();
  // The text's lines as the paint writes them.
  TCanvas::TMiseEnPage MiseEnPageTexte() const;
  // Sets the window region of the balloon look for the current size.
  void CreerRegion();

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  void PeindreSimple(TCanvas& ACanevas);
  void PeindreBulle(TCanvas& ACanevas);
  void PeindreLigneSimple(TCanvas& ACanevas);

  QString FTexte;
  TColor FCouleurFond = clBtnFace;
  TFont FPolice{QStringLiteral("System"), -13, clWindowText};
};

// A rounded rectangle given by its corners (x1, y1) and (x2, y2), covering
// x1 .. x2 - 2 and y1 .. y2 - 2 as the platform's regions did, its corners
// ellipses ALargeurCoin wide and AHauteurCoin high.
QRegion RegionRectangleArrondi(int x1, int y1, int x2, int y2, int ALargeurCoin, int AHauteurCoin);

// The balloon's region for a window of ASize: a rectangle with corners
// rounded by ellipses 16 wide (the smaller side when it is under 16), with a
// pointer at the bottom-left corner (APointe) or the bottom-right one (and
// APointeADroite).
QRegion RegionFantome(QSize ASize, bool APointe, bool APointeADroite);

// The width in pixels of the widest line (lines end with CR LF) of ATexte in
// ACanevas's font; 0 without a canvas or for an empty text.
int LargeurPlusLongueLigne(const TCanvas* ACanevas, const QString& ATexte);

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
