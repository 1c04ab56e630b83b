// The bench of the printing tests: the pictures they draw written as PNG
// artefacts for a person to look at, and a printer layer of their own.
//
// Artefacts go to build/<preset>/artefacts/impression/<suite>/ (the build
// gives the folder, KS_DOSSIER_ARTEFACTS_IMPRESSION); a test writes them
// whatever its outcome, and the next run writes them again. Pages are
// checked by the extents of their ink per region, never pixel by pixel where
// text is drawn.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPoint>
#include <QString>

#include "core/objects/Exception.h"
#include "impression/moteur/ImpressionDessin.h"
#include "impression/testing/PixelsEssai.h"

namespace ks::test {

// The folder of the artefacts of ASuite, made when missing.
inline QString DossierArtefactsImpression(const QString& ASuite) {
  const QString dossier = QStringLiteral(KS_DOSSIER_ARTEFACTS_IMPRESSION "/") + ASuite;
  QDir().mkpath(dossier);
  return dossier;
}

// AImage written as <suite folder>/<ANom>.png; answers the file's path
// (empty when it could not be written, which fails the test).
inline QString EnregistrerArtefactImpression(const QImage& AImage, const QString& ASuite, const QString& ANom) {
  const QString fichier = DossierArtefactsImpression(ASuite) + u'/' + ANom + QStringLiteral(".png");
  const bool ecrit = AImage.save(fichier, "PNG");
  EXPECT_TRUE(ecrit) << fichier.toStdString();
  return ecrit ? fichier : QString();
}

// The machine's printers as a test wants them, installed while it lives
// (those installed before come back after): one printer whose device is a
// picture at AResolution, with its physical offsets; or, with ALeve, a
// printer layer whose every question raises.
class TImprimantesEssai final : public IImprimantesImpression {
 public:
  explicit TImprimantesEssai(int AResolution, QPoint ADecalage = QPoint(), bool ALeve = false)
      : FPeripherique(ImageAResolution(QSize(8, 8), AResolution, clWhite)),
        FDecalage(ADecalage),
        FLeve(ALeve),
        FPrecedentes(DefinirImprimantesImpression(this)) {}
  ~TImprimantesEssai() { DefinirImprimantesImpression(FPrecedentes); }
  TImprimantesEssai(const TImprimantesEssai&) = delete;
  TImprimantesEssai& operator=(const TImprimantesEssai&) = delete;

  QPaintDevice* ContexteImprimante() override {
    Lever();
    return &FPeripherique;
  }
  int NombreImprimantes() override {
    Lever();
    return 1;
  }
  int ImprimanteChoisie() override { return FChoisie; }
  void ChoisirImprimanteParDefaut() override { FChoisie = -1; }
  QPoint DecalagePhysique() override {
    Lever();
    return FDecalage;
  }

  // The number of the selected printer (-1: the default one).
  int FChoisie = -1;

 private:
  void Lever() const {
    if (FLeve) throw Exception(QStringLiteral("Aucune imprimante accessible"));
  }

  QImage FPeripherique;
  QPoint FDecalage;
  bool FLeve;
  IImprimantesImpression* FPrecedentes;
};

}  // namespace ks::test
