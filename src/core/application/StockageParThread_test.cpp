/*
 * Runs the per-thread storage against real threads: GetDonnees gives the calling thread its own
 * container, Nettoyer deals with the containers of ended threads, and the destructor frees what
 * the storage still owns. A thread joined at once plays the ended one; a thread parked on a latch
 * plays the running one. Objects that add to a shared counter as they are destroyed show what is
 * freed and when. The last two tests turn to a storage shared between threads and to the lists'
 * bounds checks.
 */
#include "core/application/StockageParThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <thread>

#include "core/objects/Exception.h"

namespace ks {
namespace {

// An object that counts its destructions.
class TCompteStockage : public TObject {
  KS_CLASSE(TCompteStockage, TObject)
 public:
  explicit TCompteStockage(std::atomic<int>* ADetruits) : FDetruits(ADetruits) {}
  ~TCompteStockage() override { ++*FDetruits; }

 private:
  // Not owned: the counter must outlive the objects pointing to it, so the tests declare it before
  // the storage or list that may free them.
  std::atomic<int>* FDetruits;
};

// A counted object that counts its destructions.
class TCompteInterface : public TObjetInterfacable {
  KS_CLASSE(TCompteInterface, TObjetInterfacable)
 public:
  explicit TCompteInterface(std::atomic<int>* ADetruits) : TObjetInterfacable(true), FDetruits(ADetruits) {}

 protected:
  void Destroy() override {
    // Counted before the base call, after which the object may no longer be there.
    ++*FDetruits;
    TObjetInterfacable::Destroy();
  }

 private:
  std::atomic<int>* FDetruits;
};

TListeObjets* ListeDuThread(TStockageParThread& AStockage) {
  // Unchecked cast: the storage must hand out a TListeObjets, as TStockageObjetsParThread does.
  // The call also makes the calling thread's container when it has none yet, which raises
  // NombreConteneurs.
  return static_cast<TListeObjets*>(AStockage.GetDonnees());
}

TEST(StockageParThread, LeRegistreDistingueLesThreadsEnCoursDesThreadsTermines) {
  const uintptr_t principal = TRegistreThreads::NumeroThreadCourant();
  EXPECT_EQ(TRegistreThreads::NumeroThreadCourant(), principal) << "one number per thread";
  uintptr_t secondaire = 0;
  // numerote orders the write of secondaire before the main thread reads it; fin keeps the thread
  // alive while it is checked as still running.
  std::latch numerote(1), fin(1);
  std::thread t([&] {
    secondaire = TRegistreThreads::NumeroThreadCourant();
    numerote.count_down();
    fin.wait();
  });
  numerote.wait();
  EXPECT_NE(secondaire, principal);
  EXPECT_FALSE(TRegistreThreads::EstThreadTermine(secondaire)) << "still running";
  fin.count_down();
  t.join();
  EXPECT_TRUE(TRegistreThreads::EstThreadTermine(secondaire));
  EXPECT_FALSE(TRegistreThreads::EstThreadTermine(principal));
  // A number that belongs to no thread must not pass for an ended one.
  for (const uintptr_t jamaisDonne : {uintptr_t(0), secondaire + 1000000}) {
    SCOPED_TRACE(jamaisDonne);
    EXPECT_FALSE(TRegistreThreads::EstThreadTermine(jamaisDonne));
  }
}

TEST(StockageParThread, DeuxThreadsObtiennentDeuxConteneursDistincts) {
  TStockageObjetsParThread stockage(nullptr, true);
  TObject* principal = stockage.GetDonnees();
  EXPECT_EQ(stockage.GetDonnees(), principal) << "the same container on each call";
  TObject* secondaire1 = nullptr;
  TObject* secondaire2 = nullptr;
  std::thread([&] {
    secondaire1 = stockage.GetDonnees();
    secondaire2 = stockage.GetDonnees();
  }).join();
  EXPECT_NE(secondaire1, principal);
  EXPECT_EQ(secondaire1, secondaire2);
  // The second thread has already been joined: its container stays counted until a clean-up.
  EXPECT_EQ(stockage.NombreConteneurs(), 2);
  EXPECT_TRUE(dynamic_cast<TListeObjets*>(principal));
}

TEST(StockageParThread, NettoyerRendAuThreadPrincipalLesObjetsDUnThreadTermine) {
  const struct {
    bool OwnsObjects;
    int NombreApresNettoyage;  // objects in the main thread's list
    int DetruitsParLeStockage;
  } cas[] = {
      {true, 3, 3},   // the ended list's objects join the main list, once each
      {false, 1, 0},  // nothing is owned: the ended list simply goes
  };
  // With ownership, the main list [commun] and the ended list [w1, commun, w2] become [commun, w1,
  // w2]: commun is kept once, otherwise it would be freed twice. Without ownership the main list
  // stays [commun].
  for (const auto& c : cas) {
    SCOPED_TRACE(c.OwnsObjects);
    std::atomic<int> detruits = 0;
    TCompteStockage* commun = new TCompteStockage(&detruits);
    auto stockage = std::make_unique<TStockageObjetsParThread>(nullptr, c.OwnsObjects);
    ListeDuThread(*stockage)->Ajouter(commun);
    TCompteStockage* w1 = nullptr;
    TCompteStockage* w2 = nullptr;
    std::thread([&] {
      TListeObjets* liste = ListeDuThread(*stockage);
      w1 = new TCompteStockage(&detruits);
      w2 = new TCompteStockage(&detruits);
      liste->Ajouter(w1);
      liste->Ajouter(commun);  // already in the main list
      liste->Ajouter(w2);
    }).join();

    stockage->Nettoyer();
    EXPECT_EQ(stockage->NombreConteneurs(), 1) << "the ended thread's container is gone";
    EXPECT_EQ(detruits, 0) << "handing over frees no object";
    TListeObjets* principale = ListeDuThread(*stockage);
    // An assertion that stops the test, since Objet raises on a position beyond a shorter list.
    ASSERT_EQ(principale->Nombre(), c.NombreApresNettoyage);
    EXPECT_EQ(principale->Objet(0), commun);
    if (c.OwnsObjects) {
      EXPECT_EQ(principale->Objet(1), w1);
      EXPECT_EQ(principale->Objet(2), w2);
    }

    stockage.reset();
    EXPECT_EQ(detruits, c.DetruitsParLeStockage);
    if (!c.OwnsObjects) {
      delete commun;
      delete w1;
      delete w2;
    }
  }
}

TEST(StockageParThread, NettoyerLaisseLeConteneurDUnThreadEnCours) {
  // The count outlives the storage: its destruction frees the object left.
  std::atomic<int> detruits = 0;
  TStockageObjetsParThread stockage(nullptr, true);
  std::latch rempli(1), fin(1);
  std::thread t([&] {
    ListeDuThread(stockage)->Ajouter(new TCompteStockage(&detruits));
    rempli.count_down();
    fin.wait();
  });
  rempli.wait();
  stockage.Nettoyer();
  EXPECT_EQ(stockage.NombreConteneurs(), 1);
  fin.count_down();
  t.join();
  // The count is 1 before and after this call, but not for the same container: first the running
  // thread's, then the main thread's, made here to receive the object.
  stockage.Nettoyer();
  EXPECT_EQ(stockage.NombreConteneurs(), 1) << "the main thread's list, holding the object";
  EXPECT_EQ(ListeDuThread(stockage)->Nombre(), 1);
  EXPECT_EQ(detruits, 0);
}

TEST(StockageParThread, DetruireLeStockagePendantQuUnThreadTourneNeLiberePasSesObjets) {
  std::atomic<int> detruits = 0;
  auto stockage = std::make_unique<TStockageObjetsParThread>(nullptr, true);
  ListeDuThread(*stockage)->Ajouter(new TCompteStockage(&detruits));
  TCompteStockage* duSecondaire = nullptr;
  std::latch rempli(1), fin(1);
  std::thread t([&] {
    duSecondaire = new TCompteStockage(&detruits);
    ListeDuThread(*stockage)->Ajouter(duSecondaire);
    rempli.count_down();
    fin.wait();  // still running, still using its object
  });
  rempli.wait();
  // The thread must not touch stockage after rempli, as the storage goes while it is still
  // running. Its object is left to the test, which deletes it after the join: 1 + 1 = 2.
  stockage.reset();
  EXPECT_EQ(detruits, 1) << "only the main thread's object goes";
  fin.count_down();
  t.join();
  delete duSecondaire;
  EXPECT_EQ(detruits, 2);
}

TEST(StockageParThread, DetruireLeStockageLibereLesObjetsDesThreadsTermines) {
  std::atomic<int> detruits = 0;
  {
    // No Nettoyer here: the destructor alone has to free the ended thread's object.
    TStockageObjetsParThread stockage(nullptr, true);
    std::thread([&] { ListeDuThread(stockage)->Ajouter(new TCompteStockage(&detruits)); }).join();
  }
  EXPECT_EQ(detruits, 1);
}

TEST(StockageParThread, LesInterfacesDUnThreadTermineSontRelacheesAuNettoyage) {
  std::atomic<int> detruits = 0;
  TStockageInterfacesParThread stockage(nullptr);
  std::thread([&] {
    auto* liste = static_cast<TListeInterfaces*>(stockage.GetDonnees());
    liste->Ajouter(Nouveau<TCompteInterface>(&detruits)->AsIInterface());
  }).join();
  // The thread's end releases nothing by itself: its list still holds the reference until Nettoyer
  // drops it.
  EXPECT_EQ(detruits, 0);
  stockage.Nettoyer();
  EXPECT_EQ(detruits, 1);
  EXPECT_EQ(stockage.NombreConteneurs(), 0) << "the main thread never asked for its own";
}

TEST(StockageParThread, TStockageInterfacesDonneLaMemeListeATousLesThreads) {
  TObject proprietaire;
  TStockageInterfaces stockage(&proprietaire);
  TObject* secondaire = nullptr;
  std::thread([&] { secondaire = stockage.GetDonnees(); }).join();
  EXPECT_EQ(secondaire, stockage.GetDonnees());
  EXPECT_EQ(stockage.Proprietaire(), &proprietaire);
}

TEST(StockageParThread, UneListeRefuseUnePositionHorsDeSesBornes) {
  std::atomic<int> detruits = 0;
  TListeObjets objets;
  objets.Ajouter(new TCompteStockage(&detruits));
  TListeInterfaces interfaces;
  // With one object, position 1 is the first one outside. The refused calls must leave the list as
  // it was, since Supprimer(0) below still has to find the object.
  EXPECT_THROW(objets.Objet(1), ERangeError);
  EXPECT_THROW(objets.Supprimer(-1), ERangeError);
  EXPECT_THROW(interfaces.Interface(0), ERangeError);
  EXPECT_THROW(interfaces.Supprimer(0), ERangeError);
  objets.Supprimer(0);
  EXPECT_EQ(detruits, 1) << "an owning list frees what it removes";
}

}  // namespace
}  // namespace ks
