/*
 * Turns widgets into images, writes images as PNG files and lays out the contact sheet of a
 * control. Widgets pass through CaptureWidget on their way into a sheet; Image measures the
 * collected states first, then paints them, and the result is saved through EnregistrerArtefact,
 * which creates the suite folder on the way.
 */
#include "ecran/testing/BancEcran.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <algorithm>

namespace ks::test {

QString DossierArtefactsEcran(const QString& ASuite) {
  const QString dossier = QStringLiteral(KS_DOSSIER_ARTEFACTS_ECRAN "/") + ASuite;
  QDir().mkpath(dossier);
  return dossier;
}

QImage CaptureWidget(QWidget& AWidget) {
  // Pending posted events, such as layout requests, are delivered first so that the grab shows
  // their effect.
  QCoreApplication::sendPostedEvents();
  QImage image = AWidget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  const QRegion masque = AWidget.mask();
  // An empty region means that no mask is set; clipping to it would leave the whole picture
  // transparent.
  if (!masque.isEmpty()) {
    QImage avecMasque(image.size(), QImage::Format_ARGB32);
    avecMasque.fill(Qt::transparent);
    QPainter peintre(&avecMasque);
    peintre.setClipRegion(masque);
    peintre.drawImage(0, 0, image);
    peintre.end();
    image = avecMasque;
  }
  return image;
}

QString EnregistrerArtefact(const QImage& AImage, const QString& ASuite, const QString& ANom) {
  const QString fichier = DossierArtefactsEcran(ASuite) + u'/' + ANom + QStringLiteral(".png");
  const bool ecrit = AImage.save(fichier, "PNG");
  EXPECT_TRUE(ecrit) << fichier.toStdString();
  return ecrit ? fichier : QString();
}

QImage TPlancheContact::Image() const {
  constexpr int marge = 12;
  const TFont police(QStringLiteral("Arial"), -12, clBlack);
  const TFont titre(QStringLiteral("Arial"), -15, clBlack, {TFontStyle::fsBold});
  TCanvas mesure;
  mesure.Font() = police;
  const int hauteurLibelle = mesure.TextHeight(QString());
  int largeurCase = 0, hauteurCase = 0;
  for (const TEtat& etat : FEtats) {
    largeurCase = std::max({largeurCase, etat.Image.width(), mesure.TextWidth(etat.Libelle)});
    hauteurCase = std::max(hauteurCase, etat.Image.height());
  }
  // No more columns than states, and at least one, so that an empty sheet does not divide by zero
  // below.
  const int colonnes = std::max(1, std::min(FColonnes, int(FEtats.size())));
  // Division rounded up: 6 states in 4 columns give (6 + 3) / 4 = 2 rows, and no state gives 0.
  const int rangees = (int(FEtats.size()) + colonnes - 1) / colonnes;
  const int enTete = 30;
  const int pasX = largeurCase + marge, pasY = hauteurCase + hauteurLibelle + marge;
  QImage planche(std::max(200, marge + colonnes * pasX), enTete + marge + rangees * pasY, QImage::Format_ARGB32);
  planche.fill(Qt::white);
  QPainter peintre(&planche);
  TCanvas canevas(&peintre);
  canevas.SetBkMode(TRANSPARENT);
  canevas.Font() = titre;
  canevas.TextOut(marge, 6, FControle);
  canevas.Font() = police;
  for (std::size_t i = 0; i < FEtats.size(); ++i) {
    const TEtat& etat = FEtats[i];
    // State 5 in 4 columns lands in column 1 of row 1, both counted from 0.
    const int x = marge + int(i) % colonnes * pasX;
    const int y = enTete + marge + int(i) / colonnes * pasY;
    // A checkerboard behind the picture shows what is transparent in it.
    for (int cy = 0; cy < etat.Image.height(); cy += 4)
      for (int cx = 0; cx < etat.Image.width(); cx += 4)
        peintre.fillRect(x + cx, y + cy, std::min(4, etat.Image.width() - cx), std::min(4, etat.Image.height() - cy),
                         ((cx + cy) / 4) % 2 ? QColor(204, 204, 204) : QColor(255, 255, 255));
    peintre.drawImage(x, y, etat.Image);
    // Placed from the tallest picture, not from this one, so that the labels of a row line up.
    canevas.TextOut(x, y + hauteurCase + 2, etat.Libelle);
  }
  return planche;
}

}  // namespace ks::test
