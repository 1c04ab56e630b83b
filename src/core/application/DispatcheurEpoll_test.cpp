#include "core/application/DispatcheurEpoll.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/epoll.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <QTimer>
#include <array>
#include <memory>
#include <thread>
#include <vector>

namespace ks {
namespace {

// A non-blocking pipe, closed with the object.
struct TTubeDispatcheur {
  std::array<int, 2> Bouts{-1, -1};
  TTubeDispatcheur() { EXPECT_EQ(::pipe2(Bouts.data(), O_NONBLOCK | O_CLOEXEC), 0); }
  ~TTubeDispatcheur() {
    for (const int bout : Bouts)
      if (bout >= 0) ::close(bout);
  }
  void Ecrire() const { ASSERT_EQ(::write(Bouts[1], "x", 1), 1); }
  void Vider() const {
    char tampon[64];
    while (::read(Bouts[0], tampon, sizeof tampon) > 0) {
    }
  }
};

class DispatcheurEpoll : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test main installs it, as the program's main does.
    FDispatcheur = dynamic_cast<TDispatcheurEpoll*>(QAbstractEventDispatcher::instance());
    ASSERT_NE(FDispatcheur, nullptr);
    while (FDispatcheur->processEvents(QEventLoop::AllEvents)) {
    }
  }
  // Rounds that wait, until AFini() or ADelaiMs.
  template <class F>
  bool Attendre(F AFini, qint64 ADelaiMs = 5000) {
    QElapsedTimer chrono;
    chrono.start();
    QTimer garde;
    garde.start(20);
    while (!AFini()) {
      if (chrono.elapsed() > ADelaiMs) return false;
      FDispatcheur->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
  }

  TDispatcheurEpoll* FDispatcheur = nullptr;
};

TEST_F(DispatcheurEpoll, LesMinuteriesNePartentNiTotNiDeuxFoisDansLeurGestionnaire) {
  // A single shot never early; a periodic one again and again; a timer whose
  // handler runs a nested loop is not fired inside it.
  QElapsedTimer chrono;
  chrono.start();
  qint64 ecoule = -1;
  QTimer::singleShot(30, Qt::PreciseTimer, [&] { ecoule = chrono.elapsed(); });
  int periodiques = 0;
  QTimer periodique;
  QObject::connect(&periodique, &QTimer::timeout, [&] { ++periodiques; });
  periodique.start(5);
  int imbriquees = 0;
  int profondeur = 0;
  int profondeurMax = 0;
  QTimer imbriquee;
  QObject::connect(&imbriquee, &QTimer::timeout, [&] {
    ++imbriquees;
    profondeurMax = std::max(profondeurMax, ++profondeur);
    QEventLoop boucle;
    QTimer::singleShot(25, &boucle, &QEventLoop::quit);
    boucle.exec();
    --profondeur;
  });
  imbriquee.start(1);
  EXPECT_TRUE(Attendre([&] { return ecoule >= 0 && periodiques >= 5 && imbriquees >= 2; }));
  imbriquee.stop();
  EXPECT_GE(ecoule, 30);
  EXPECT_EQ(profondeurMax, 1);

  // The time left, then nothing once stopped.
  periodique.start(10000);
  EXPECT_GT(FDispatcheur->remainingTime(periodique.timerId()), 9000);
  EXPECT_LE(FDispatcheur->remainingTime(periodique.timerId()), 10000);
  const int ident = periodique.timerId();
  periodique.stop();
  EXPECT_EQ(FDispatcheur->remainingTime(ident), -1);
}

TEST_F(DispatcheurEpoll, UnNotificateurRetireParUnAutreNePartPas) {
  // Two pipes ready in one round: whichever handler runs first frees the
  // other notifier, which then never fires (asan sees a use after free).
  TTubeDispatcheur premier, second;
  auto lecturePremier = std::make_unique<QSocketNotifier>(premier.Bouts[0], QSocketNotifier::Read);
  auto lectureSecond = std::make_unique<QSocketNotifier>(second.Bouts[0], QSocketNotifier::Read);
  int activations = 0;
  QObject::connect(lecturePremier.get(), &QSocketNotifier::activated, [&] {
    ++activations;
    premier.Vider();
    lectureSecond.reset();
  });
  QObject::connect(lectureSecond.get(), &QSocketNotifier::activated, [&] {
    ++activations;
    second.Vider();
    lecturePremier.reset();
  });
  premier.Ecrire();
  second.Ecrire();
  EXPECT_TRUE(Attendre([&] { return activations > 0; }));
  for (int i = 0; i < 5; ++i) FDispatcheur->processEvents(QEventLoop::AllEvents);
  EXPECT_EQ(activations, 1);
}

TEST_F(DispatcheurEpoll, UnFichierOrdinaireEstToujoursPretEtLaSurveillanceDuMemeDescripteurAussi) {
  // epoll refuses a regular file: its notifier fires at every round, as poll
  // reports it, and a round does not wait while it is there.
  QTemporaryFile fichier;
  ASSERT_TRUE(fichier.open());
  int activations = 0;
  {
    QSocketNotifier lecture(int(fichier.handle()), QSocketNotifier::Read);
    QObject::connect(&lecture, &QSocketNotifier::activated, [&] { ++activations; });
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < 3; ++i) FDispatcheur->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(activations, 3);
    EXPECT_LT(chrono.elapsed(), 1000);
  }
  FDispatcheur->processEvents(QEventLoop::AllEvents);
  EXPECT_EQ(activations, 3);

  // A notifier and a watch of the set on one pipe: both hear of its bytes.
  TTubeDispatcheur tube;
  QSocketNotifier notificateur(tube.Bouts[0], QSocketNotifier::Read);
  bool notifie = false;
  QObject::connect(&notificateur, &QSocketNotifier::activated, [&] { notifie = true; });
  const std::shared_ptr<TEnsembleEpoll> ensemble = TDispatcheurEpoll::EnsembleDuFil();
  ASSERT_NE(ensemble, nullptr);
  bool surveille = false;
  const uint64_t ident = ensemble->Inscrire(tube.Bouts[0], EPOLLIN, [&](uint32_t) { surveille = true; });
  ASSERT_NE(ident, 0u);
  tube.Ecrire();
  EXPECT_TRUE(Attendre([&] { return notifie && surveille; }));
  ensemble->Desinscrire(ident);
}

TEST_F(DispatcheurEpoll, UnReveilDUnAutreFilFinitLAttenteEtUnReveilDuFilNeLaCommencePas) {
  // Another thread's event ends a wait without timer or descriptor: the
  // woken round returns, the next sends the event (then would wait: a timer
  // ends that wait once the event has come).
  bool recu = false;
  QObject cible;
  QTimer fin;
  fin.setSingleShot(true);
  std::thread fil([&] {
    ::usleep(20000);
    QMetaObject::invokeMethod(&cible, [&] {
      recu = true;
      fin.start(0);
    }, Qt::QueuedConnection);
  });
  QElapsedTimer chrono;
  chrono.start();
  while (!recu && chrono.elapsed() < 5000)
    FDispatcheur->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  fil.join();
  EXPECT_TRUE(recu);
  EXPECT_LT(chrono.elapsed(), 5000);

  // What aboutToBlock's handler posts on the thread keeps the round from
  // waiting: it is sent at the next round.
  bool poste = false;
  int blocages = 0;
  const QMetaObject::Connection connexion =
      QObject::connect(FDispatcheur, &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (++blocages == 1) QMetaObject::invokeMethod(&cible, [&] { poste = true; }, Qt::QueuedConnection);
      });
  chrono.restart();
  FDispatcheur->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  EXPECT_LT(chrono.elapsed(), 1000);
  EXPECT_FALSE(poste);
  FDispatcheur->processEvents(QEventLoop::AllEvents);
  QObject::disconnect(connexion);
  EXPECT_TRUE(poste);
  EXPECT_EQ(blocages, 1);

  // A loop left from another thread ends.
  QEventLoop boucle;
  std::thread arret([&] {
    ::usleep(20000);
    QMetaObject::invokeMethod(&boucle, [&] { boucle.quit(); }, Qt::QueuedConnection);
  });
  EXPECT_EQ(boucle.exec(), 0);
  arret.join();
}

TEST_F(DispatcheurEpoll, UnTourServiraAuPlusSesEvenementsParReveilLesAutresAuSuivant) {
  // More ready watches than a round takes: the rest come at the next round.
  const std::shared_ptr<TEnsembleEpoll> ensemble = TDispatcheurEpoll::EnsembleDuFil();
  constexpr int Nombre = TDispatcheurEpoll::EvenementsParReveil + 44;
  std::vector<std::unique_ptr<TTubeDispatcheur>> tubes;
  std::vector<uint64_t> idents;
  int servis = 0;
  for (int i = 0; i < Nombre; ++i) {
    tubes.push_back(std::make_unique<TTubeDispatcheur>());
    TTubeDispatcheur* tube = tubes.back().get();
    idents.push_back(ensemble->Inscrire(tube->Bouts[0], EPOLLIN, [&servis, tube](uint32_t) {
      tube->Vider();
      ++servis;
    }));
    ASSERT_NE(idents.back(), 0u);
    tube->Ecrire();
  }
  FDispatcheur->processEvents(QEventLoop::AllEvents);
  EXPECT_EQ(servis, TDispatcheurEpoll::EvenementsParReveil);
  FDispatcheur->processEvents(QEventLoop::AllEvents);
  EXPECT_EQ(servis, Nombre);
  for (const uint64_t ident : idents) ensemble->Desinscrire(ident);
}

}  // namespace
}  // namespace ks
