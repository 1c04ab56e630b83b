// Pictures for the drawing tests (of prints and of screens): a picture drawn
// through a canvas, a picture at a printer's resolution, the colour of a pixel
// and the extent of what differs from the background (the ink of a drawing).
// Only tests include this folder.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>
#include <functional>

#include "impression/moteur/Canevas.h"

namespace ks::test {

// A picture of ATaille filled with AFond whose resolution is AResolution
// pixels per inch (its logicalDpiX and logicalDpiY).
inline QImage ImageAResolution(QSize ATaille, int AResolution, TColor AFond) {
  QImage image(ATaille, QImage::Format_ARGB32);
  image.fill(CouleurQt(AFond));
  const int pointsParMetre = int(std::lround(AResolution / 0.0254));
  image.setDotsPerMeterX(pointsParMetre);
  image.setDotsPerMeterY(pointsParMetre);
  return image;
}

// A picture of ATaille filled with AFond, on which ADessin draws through a canvas.
inline QImage DessinerSurImage(QSize ATaille, TColor AFond, const std::function<void(TCanvas& ACanevas)>& ADessin) {
  QImage image(ATaille, QImage::Format_ARGB32);
  image.fill(CouleurQt(AFond));
  QPainter peintre(&image);
  TCanvas canevas(&peintre);
  ADessin(canevas);
  return image;
}

// The colour of a pixel, as a TColor (alpha ignored).
inline TColor CouleurPixel(const QImage& AImage, int X, int Y) { return CouleurDepuisQt(AImage.pixelColor(X, Y)); }

// The smallest rectangle holding every pixel of AImage whose colour is not
// AFond; empty when there is none.
inline QRect EtenduePixelsDifferents(const QImage& AImage, TColor AFond) {
  const QRgb fond = CouleurQt(AFond).rgb() & 0x00FFFFFFu;
  int gauche = AImage.width(), haut = AImage.height(), droite = -1, bas = -1;
  for (int y = 0; y < AImage.height(); ++y)
    for (int x = 0; x < AImage.width(); ++x) {
      if ((AImage.pixel(x, y) & 0x00FFFFFFu) == fond) continue;
      gauche = std::min(gauche, x);
      droite = std::max(droite, x);
      haut = std::min(haut, y);
      bas = std::max(bas, y);
    }
  return droite < 0 ? QRect() : QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

}  // namespace ks::test
