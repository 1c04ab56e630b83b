#include "ecran/testing/PendantModal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ks::test {

namespace {

constexpr int cDelaiMs = 10000;
constexpr int cScrutationMs = 5;

// Watches for the modal window, plays the gestures once in it, then watches
// that it closes in time; frees itself at the end (or with the application,
// when the test program ends before its last look).
class TObservateurModal : public QObject {
 public:
  explicit TObservateurModal(std::function<void(QWidget&)> AGestes)
      : QObject(qApp), FGestes(std::move(AGestes)), FEcheance(cDelaiMs) {
    FMinuterie.setInterval(cScrutationMs);
    connect(&FMinuterie, &QTimer::timeout, this, [this] { Scruter(); });
    FMinuterie.start();
  }

 private:
  void Scruter() {
    if (!FJoue) {
      QWidget* modale = QApplication::activeModalWidget();
      if (modale && modale->isVisible()) {
        FFenetre = modale;
        FJoue = true;
        FEcheance.setRemainingTime(cDelaiMs);
        std::function<void(QWidget&)> gestes = std::move(FGestes);
        gestes(*modale);
      } else if (FEcheance.hasExpired()) {
        ADD_FAILURE() << "no modal window showed within " << cDelaiMs / 1000 << " s";
        deleteLater();
        FMinuterie.stop();
      }
      return;
    }
    // Closed (or gone): the watch ends.
    if (!FFenetre || !FFenetre->isVisible()) {
      FMinuterie.stop();
      deleteLater();
    } else if (FEcheance.hasExpired()) {
      ADD_FAILURE() << "the modal window stayed open " << cDelaiMs / 1000 << " s after the gestures";
      FFenetre->hide();
      FMinuterie.stop();
      deleteLater();
    }
  }

  std::function<void(QWidget&)> FGestes;
  QDeadlineTimer FEcheance;
  QTimer FMinuterie;
  QPointer<QWidget> FFenetre;
  bool FJoue = false;
};

}  // namespace

void PendantModal(std::function<void(QWidget& AFenetre)> AGestes) {
  new TObservateurModal(std::move(AGestes));
}

}  // namespace ks::test
