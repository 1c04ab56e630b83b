#include "core/application/BouclePrincipale.h"

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QStringList>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

#include "core/application/AttenteMessages.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/application/ServicesApplication.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/testing/ApplicationTest.h"

namespace ks {
namespace {

using TB = TBouclePrincipale;
using TS = TServicesApplication;
constexpr auto DeclenchementBoucle = TypeDeclenchementServiceQuarn::dsqBouclePrincApp;
constexpr auto DeclenchementIdle = TypeDeclenchementServiceQuarn::dsqIdle;
constexpr auto PrioriteEnPremier = TypePrioriteServiceQuarn::psqEnPremier;
constexpr auto PrioriteIndifferente = TypePrioriteServiceQuarn::psqIndifferent;
constexpr auto PrioriteEnDernier = TypePrioriteServiceQuarn::psqEnDernier;

using TServiceJournal = test::TServiceJournal;
using TGestionErreurs = test::TGestionMessagesTest;

class BouclePrincipale : public ::testing::Test {
 protected:
  void SetUp() override {
    // Events left by earlier tests would make the loop's first rounds busy.
    for (int i = 0; i < 100 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents); ++i) {
    }
    ASSERT_TRUE(TB::FileVide());
    ASSERT_FALSE(ApplicationEnTerminaison());
  }
  void TearDown() override {
    for (const Ptr<IServiceQuarn>& service : FServices) TS::Enlever(service.get());
    QObject::disconnect(FConnexion);
    TB::Finaliser();
    DefinirApplicationEnTerminaison(false);
    QCoreApplication::sendPostedEvents();
  }

  TServiceJournal* Service(const QString& ANom, TypeDeclenchementServiceQuarn ADeclenchement,
                           TypePrioriteServiceQuarn APriorite = PrioriteIndifferente) {
    Ptr<TServiceJournal> service = Nouveau<TServiceJournal>(ANom, &Journal);
    FServices.emplace_back(service);
    TS::Ajouter(service.get(), ADeclenchement, APriorite, true);
    return service.get();
  }
  void Poster(const QString& ANom, std::function<void()> AAction = {}) {
    TB::Poster([this, ANom, AAction] {
      Journal << ANom;
      if (AAction) AAction();
    });
  }
  // Writes "bloque" in the journal each time the main thread is about to
  // wait in Qt's dispatcher, after running AAction.
  void SurBlocage(std::function<void()> AAction = {}) {
    FConnexion = QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                  [this, AAction] {
                                    Journal << "bloque";
                                    if (AAction) AAction();
                                  });
  }

  QStringList Journal;

 private:
  std::vector<Ptr<IServiceQuarn>> FServices;
  QMetaObject::Connection FConnexion;
};

TEST_F(BouclePrincipale, LesMessagesPassentUnParUnEtLesServicesAttendentLaFileVide) {
  Poster("m1");
  Poster("m2");
  TServiceJournal* s = Service("s", DeclenchementBoucle);
  s->Action = [this](int AAppel) {
    if (AAppel == 1) Poster("m3");  // arrives while the queue is empty
    if (AAppel == 2) TB::Terminer();
    return true;
  };

  TB::Executer();

  EXPECT_EQ(Journal, QStringList({"m1", "m2", "s", "m3", "s"}));
  EXPECT_TRUE(ApplicationEnTerminaison());
}

TEST_F(BouclePrincipale, LesServicesDUnDeclenchementPassentParPriorite) {
  Service("dernier", DeclenchementBoucle, PrioriteEnDernier)->Action = [](int) {
    TB::Terminer();
    return true;
  };
  Service("indifferent", DeclenchementBoucle, PrioriteIndifferente);
  Service("premier", DeclenchementBoucle, PrioriteEnPremier);

  TB::Executer();

  EXPECT_EQ(Journal, QStringList({"premier", "indifferent", "dernier"}));
}

TEST_F(BouclePrincipale, LeThreadNAttendQueQuandChaqueServiceIdleAFini) {
  Service("a", DeclenchementIdle);
  Service("b", DeclenchementIdle)->Action = [](int AAppel) { return AAppel >= 3; };
  Service("s", DeclenchementBoucle)->Action = [](int AAppel) {
    if (AAppel == 4) TB::Terminer();
    return true;
  };
  SurBlocage([] { TB::Poster([] {}); });  // something arrives during the wait

  TB::Executer();

  // Idle passes repeat without waiting until b is done; the message that
  // ends the wait is handled, then the main-loop services run again.
  EXPECT_EQ(Journal, QStringList({"s", "a", "b", "s", "a", "b", "s", "a", "b", "bloque", "s"}));
}

TEST_F(BouclePrincipale, ApresUneAttenteLIdleVientSansAutreTourDuDispatcher) {
  // "tour": a round of Qt's dispatcher begins; "qt": a Qt event posted
  // while the loop was about to block (it also ends the wait).
  Service("i", DeclenchementIdle);
  Service("s", DeclenchementBoucle)->Action = [](int AAppel) {
    if (AAppel == 3) TB::Terminer();
    return true;
  };
  const QMetaObject::Connection tour = QObject::connect(QAbstractEventDispatcher::instance(),
                                                        &QAbstractEventDispatcher::awake, [this] { Journal << "tour"; });
  SurBlocage([this] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { Journal << "qt"; }, Qt::QueuedConnection);
  });

  TB::Executer();
  QObject::disconnect(tour);

  // Between the first two idle steps, one round only: the wait's (Qt's own
  // dispatcher signals a round before it blocks, GLib's after it wakes). The
  // event posted meanwhile is sent before the next idle step; once
  // terminating, the round runs again and the loop ends without idle.
  ASSERT_EQ(Journal.count("i"), 2) << Journal.join(' ').toStdString();
  const qsizetype premier = Journal.indexOf("i");
  const qsizetype second = Journal.indexOf("i", premier + 1);
  EXPECT_EQ(Journal.mid(premier, second - premier).count("tour"), 1) << Journal.join(' ').toStdString();
  EXPECT_TRUE(Journal.mid(premier, second - premier).contains("qt")) << Journal.join(' ').toStdString();
  EXPECT_EQ(Journal.count("s"), 3);
  EXPECT_EQ(Journal.count("bloque"), 2);
}

TEST_F(BouclePrincipale, UnMessageTraiteNeLaissePasPasserLIdle) {
  Service("i", DeclenchementIdle);
  Poster("m1");
  Poster("m2", [] { TB::Terminer(); });

  TB::Executer();

  EXPECT_EQ(Journal, QStringList({"m1", "m2"}));
}

TEST_F(BouclePrincipale, UnMessagePosteDUnAutreThreadReveilleLaBoucle) {
  std::latch bloque(1);
  SurBlocage([&bloque] { bloque.count_down(); });
  std::thread::id threadDuMessage;
  std::thread autre([&] {
    bloque.wait();
    TB::Poster([&threadDuMessage] {
      threadDuMessage = std::this_thread::get_id();
      TB::Terminer();
    });
  });

  TB::Executer();
  autre.join();

  EXPECT_EQ(threadDuMessage, std::this_thread::get_id()) << "messages run on the main thread";
  EXPECT_EQ(Journal.count("bloque"), 1);
}

TEST_F(BouclePrincipale, TerminerDUnAutreThreadReveilleLaBoucle) {
  std::latch bloque(1);
  SurBlocage([&bloque] { bloque.count_down(); });
  std::thread autre([&] {
    bloque.wait();
    TB::Terminer();
  });

  TB::Executer();
  autre.join();

  EXPECT_TRUE(ApplicationEnTerminaison());
}

TEST_F(BouclePrincipale, UneAttenteTourneLaBoucleJusquaSaConditionOuLaTerminaison) {
  // The condition set by a message handled during the wait ends it (true);
  // messages posted before it run inside it, in order.
  bool fini = false;
  Poster("a");
  Poster("b", [&fini] { fini = true; });
  EXPECT_TRUE(AttendreConditionEnTraitantMessages([&fini] { return fini; }));
  EXPECT_EQ(Journal, (QStringList{"a", "b"}));
  // A condition already true handles nothing.
  Poster("c");
  EXPECT_TRUE(AttendreConditionEnTraitantMessages([] { return true; }));
  EXPECT_EQ(Journal.size(), 2);
  Journal.clear();
  // The application's end, asked by a message, ends a wait whose condition
  // never holds (false).
  Poster("fin", [] { TB::Terminer(); });
  EXPECT_FALSE(AttendreConditionEnTraitantMessages([] { return false; }));
  EXPECT_TRUE(Journal.contains("fin"));
}

TEST_F(BouclePrincipale, UneExceptionDUnMessageEstAfficheeEtLaBoucleContinue) {
  Ptr<TGestionErreurs> gestion = Nouveau<TGestionErreurs>();
  Ptr<IPileGestionMessageSimple> pile = Nouveau<TPileGestionMessageSimple>(gestion.get());
  TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 pile.get());
  Poster("m1", [] { throw Exception("Fichier introuvable"); });
  Poster("m2", [] { TB::Terminer(); });

  TB::Executer();
  TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);

  EXPECT_EQ(Journal, QStringList({"m1", "m2"}));
  EXPECT_EQ(gestion->Erreurs(), QStringList({"Fichier introuvable"}));
}

TEST_F(BouclePrincipale, UnObjetLeveQuiNEstPasUneExceptionSortDeLaBoucle) {
  Poster("m1", [] { throw 42; });
  Poster("m2");

  EXPECT_THROW(TB::Executer(), int);
  EXPECT_EQ(Journal, QStringList({"m1"}));
}

}  // namespace
}  // namespace ks
