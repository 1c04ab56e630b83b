// The screen test bench: the fixture of the screen tests (a test clock and
// timers on it), pictures of what they draw written as PNG artefacts for a
// person to look at, a contact sheet per control (its states side by side,
// labelled), and the few pixel helpers the tests assert with.
//
// Artefacts go to build/<preset>/artefacts/ecran/<suite>/ (the build gives
// the folder, KS_DOSSIER_ARTEFACTS_ECRAN); a test writes them whatever its
// outcome, and the next run writes them again.
//
// The rules of the bench are in src/ecran/README.md: geometry is compared
// with the measures of the same font (TCanvas, QFontMetrics), pixels are
// asserted only where no text is drawn.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "core/system/Horloge.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "impression/moteur/Canevas.h"
#include "impression/testing/PixelsEssai.h"  // DessinerSurImage, CouleurPixel, EtenduePixelsDifferents

class QWidget;

namespace ks::test {

// The folder of the artefacts of ASuite, made when missing.
QString DossierArtefactsEcran(const QString& ASuite);
// AWidget as it paints now (QWidget::grab), pixels outside its mask transparent.
QImage CaptureWidget(QWidget& AWidget);
// AImage written as <suite folder>/<ANom>.png; answers the file's path (empty
// when it could not be written, which fails the test).
QString EnregistrerArtefact(const QImage& AImage, const QString& ASuite, const QString& ANom);

// The states of one control side by side, each labelled under its picture,
// on a checkerboard where a state is transparent.
class TPlancheContact {
 public:
  explicit TPlancheContact(const QString& AControle, int AColonnes = 4) : FControle(AControle), FColonnes(AColonnes) {}
  void Ajouter(const QString& AEtat, const QImage& AImage) { FEtats.push_back({AEtat, AImage}); }
  void Ajouter(const QString& AEtat, QWidget& AWidget) { Ajouter(AEtat, CaptureWidget(AWidget)); }
  // The sheet: the control's name, then the states in rows.
  QImage Image() const;
  // Writes it as <suite folder>/<control>.png; answers the path.
  QString Enregistrer(const QString& ASuite) const { return EnregistrerArtefact(Image(), ASuite, FControle); }

 private:
  struct TEtat {
    QString Libelle;
    QImage Image;
  };
  QString FControle;
  int FColonnes;
  std::vector<TEtat> FEtats;
};

// The fixture of the screen tests: the test clock and the timers that follow
// it are installed while the test runs (a control's timers come from
// CreerMinuterie, so FMinuteries.Avancer(ms) moves them).
class TEssaiEcran : public ::testing::Test {
 protected:
  TEssaiEcran() { DefinirHorloge(&FHorloge); }
  ~TEssaiEcran() override { DefinirHorloge(nullptr); }

  THorlogeTest FHorloge;
  TFabriqueMinuteriesTest FMinuteries{FHorloge};
};

}  // namespace ks::test
