/*
 * Exercises the dictionary through its singleton, with a service class that answers two interfaces
 * and a third interface that it lacks. Each service increments an int owned by the test when it is
 * destroyed, which shows when the last reference goes. The dictionary outlives a single test, so
 * TearDown removes the three GUIDs used here. The cases cover grouped and separate removal,
 * duplicates, failed queries, a second thread and finalisation.
 */
#include "core/application/DictionnaireExtensions.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/Core.h"

namespace ks {
namespace {

struct IServiceA : virtual IInterface {
  KS_INTERFACE(IServiceA, "{5E0B4C3A-9D1F-4B7E-8A2C-1F6D3E9B7A40}")
  virtual int A() = 0;

 protected:
  // Protected, so a service cannot be deleted through this interface; its lifetime goes through
  // the reference count.
  ~IServiceA() = default;
};

struct IServiceB : virtual IInterface {
  KS_INTERFACE(IServiceB, "{6F1C5D4B-0E2A-4C8F-9B3D-2A7E4F0C8B51}")
  virtual int B() = 0;

 protected:
  ~IServiceB() = default;
};

// Left out of TService's KS_INTERFACES, so a TService registered under this GUID has an entry but
// fails the query.
struct IServiceAbsent : virtual IInterface {
  KS_INTERFACE(IServiceAbsent, "{7A2D6E5C-1F3B-4D90-AC4E-3B8F5A1D9C62}")

 protected:
  ~IServiceAbsent() = default;
};

class TService : public TObjetInterfacable, public virtual IServiceA, public virtual IServiceB {
  KS_CLASSE(TService, TObjetInterfacable)
  KS_INTERFACES(IServiceA, IServiceB)
 public:
  explicit TService(int* ADetruits) : TObjetInterfacable(true), FDetruits(ADetruits) {}
  int A() override { return 1; }
  int B() override { return 2; }

 protected:
  void Destroy() override {
    // Incremented before the base call, so the count does not depend on the object outliving that
    // call. The int must outlive the service.
    ++*FDetruits;
    TObjetInterfacable::Destroy();
  }

 private:
  int* FDetruits;
};

using D = TSingletonDictionnaireExtensions;

class DictionnaireExtensions : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const TGUID& g : {IServiceA::IID, IServiceB::IID, IServiceAbsent::IID}) D::SupprimerExtension(g);
  }
};

TEST_F(DictionnaireExtensions, AjouterExtensionsEnBlocSeRetireEnBloc) {
  int detruits = 0;
  // The temporary's own reference ends with this statement, leaving the entries as sole owners.
  // Both hold the same IInterface pointer, which is what makes them go together.
  D::AjouterExtensions({IServiceA::IID, IServiceB::IID}, Nouveau<TService>(&detruits)->AsIInterface());
  EXPECT_EQ(D::GetParTypeInfo<IServiceA>()->A(), 1);
  EXPECT_EQ(D::GetParTypeInfo<IServiceB>()->B(), 2);
  D::SupprimerExtension(IServiceB::IID);
  Ptr<IServiceA> a;
  EXPECT_FALSE(D::TryGetParTypeInfo(a));
  EXPECT_FALSE(a);
  EXPECT_EQ(detruits, 1) << "objects reachable only through the dictionary go with their entries";
}

TEST_F(DictionnaireExtensions, DeuxAjoutsSeparesGardentLeSecondQuandOnRetireLePremier) {
  int detruits = 0;
  Ptr<TService> service = Nouveau<TService>(&detruits);
  // Converting to two interfaces gives two different pointers to one object, so the entries below
  // do not count as one registration.
  Ptr<IServiceA> parA(service);
  Ptr<IServiceB> parB(service);
  service = nullptr;
  D::AjouterExtension(IServiceA::IID, parA.get());
  D::AjouterExtension(IServiceB::IID, parB.get());
  parA = nullptr;
  parB = nullptr;
  // Only the entry holding parA's pointer goes; the one under IServiceB still keeps the service
  // alive, hence the count of 0 further down.
  D::SupprimerExtension(IServiceA::IID);
  Ptr<IServiceB> b;
  ASSERT_TRUE(D::TryGetParTypeInfo(b));
  EXPECT_EQ(b->B(), 2);
  b = nullptr;
  EXPECT_EQ(detruits, 0);
  D::SupprimerExtension(IServiceB::IID);
  EXPECT_EQ(detruits, 1);
}

TEST_F(DictionnaireExtensions, UnDoublonEstRefuseSansRienRemplacer) {
  int detruits = 0;
  Ptr<IServiceA> premier = Nouveau<TService>(&detruits);
  Ptr<IServiceA> second = Nouveau<TService>(&detruits);
  D::AjouterExtension(IServiceA::IID, premier.get());
  EXPECT_THROW(D::AjouterExtension(IServiceA::IID, second.get()), EListError);
  EXPECT_EQ(D::GetParTypeInfo<IServiceA>(), premier);
  // A failure within a block leaves the GUIDs added before it.
  EXPECT_THROW(D::AjouterExtensions({IServiceB::IID, IServiceA::IID}, second.get()), EListError);
  // IServiceA and IServiceB are unrelated types, so the expected pointer is reached through
  // TService. It proves that the entry belongs to second, added before the block failed on
  // IServiceA.
  EXPECT_EQ(D::GetParTypeInfo<IServiceB>().get(), static_cast<IServiceB*>(dynamic_cast<TService*>(second.get())));
  // The two GUIDs now hold different objects, so each needs its own removal.
  D::SupprimerExtension(IServiceA::IID);
  D::SupprimerExtension(IServiceB::IID);
  premier = nullptr;
  second = nullptr;
  EXPECT_EQ(detruits, 2);
}

TEST_F(DictionnaireExtensions, UnObjetSansLInterfaceDeSonGuidNEstPasTrouve) {
  int detruits = 0;
  // Registration does not check that the object answers the GUID; the mismatch only appears when
  // it is looked up.
  D::AjouterExtension(IServiceAbsent::IID, Nouveau<TService>(&detruits)->AsIInterface());
  Ptr<IInterface> trouve;
  EXPECT_FALSE(D::TryGetNonType(IServiceAbsent::IID, trouve));
  EXPECT_FALSE(trouve);
  try {
    D::GetNonType(IServiceAbsent::IID);
    FAIL() << "expected an exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Extension non recensée {7A2D6E5C-1F3B-4D90-AC4E-3B8F5A1D9C62}");
  }
  EXPECT_THROW(D::GetParTypeInfo<IServiceAbsent>(), Exception);
  D::SupprimerExtension(IServiceAbsent::IID);
  EXPECT_EQ(detruits, 1);
  D::SupprimerExtension(IServiceAbsent::IID);  // absent: nothing happens
}

TEST_F(DictionnaireExtensions, TryGetNonTypeDonneLObjetQuandIlRepond) {
  int detruits = 0;
  Ptr<TService> service = Nouveau<TService>(&detruits);
  D::AjouterExtension(IServiceA::IID, service->AsIInterface());
  Ptr<IInterface> trouve;
  ASSERT_TRUE(D::TryGetNonType(IServiceA::IID, trouve));
  EXPECT_EQ(trouve.get(), service->AsIInterface());
  // A query reference not given back by TryGetNonType would make this 4.
  EXPECT_EQ(service->RefCount(), 3) << "ours, the dictionary's and the answer's";
  trouve = nullptr;
  service = nullptr;
  D::SupprimerExtension(IServiceA::IID);
  EXPECT_EQ(detruits, 1);
}

TEST_F(DictionnaireExtensions, UnThreadSecondaireNeToucheARien) {
  int detruits = 0;
  Ptr<TService> service = Nouveau<TService>(&detruits);
  D::AjouterExtension(IServiceA::IID, service->AsIInterface());
  const int avant = D::GetDictionnaireExtensions()->Nombre();
  // Each flag starts at the opposite of its expected value, so the test fails if the thread does
  // not set it.
  bool dictionnaire = true, trouve = true, ajoutRefuse = false, retraitRefuse = false;
  std::thread([&] {
    dictionnaire = D::GetDictionnaireExtensions() != nullptr;
    Ptr<IServiceA> a;
    trouve = D::TryGetParTypeInfo(a);
    try {
      // A null object is enough, because the thread check throws before the pointer is used.
      D::AjouterExtension(IServiceB::IID, static_cast<IInterface*>(nullptr));
    } catch (const Exception&) {
      ajoutRefuse = true;
    }
    try {
      D::SupprimerExtension(IServiceA::IID);
    } catch (const Exception&) {
      retraitRefuse = true;
    }
  }).join();
  EXPECT_FALSE(dictionnaire);
  EXPECT_FALSE(trouve);
  EXPECT_TRUE(ajoutRefuse);
  EXPECT_TRUE(retraitRefuse);
  EXPECT_EQ(D::GetDictionnaireExtensions()->Nombre(), avant);
  EXPECT_EQ(service->RefCount(), 2) << "the secondary thread took no reference";
  // Not left to TearDown: the entry would keep the service alive after detruits is gone, and its
  // destruction writes there.
  D::SupprimerExtension(IServiceA::IID);
}

TEST_F(DictionnaireExtensions, LaFinalisationLibereLesEntreesEtUnNouvelAppelRepartAVide) {
  int detruits = 0;
  D::AjouterExtension(IServiceA::IID, Nouveau<TService>(&detruits)->AsIInterface());
  FinaliserCore();
  // Nothing removed the entry by hand, so the count of 1 comes from finalisation releasing it.
  EXPECT_EQ(detruits, 1);
  InitialiserCore();
  Ptr<IServiceA> a;
  // A lookup builds a dictionary when there is none, so this finds an empty one instead of failing
  // on a freed one.
  EXPECT_FALSE(D::TryGetParTypeInfo(a));
  EXPECT_EQ(D::GetDictionnaireExtensions()->Nombre(), 0);
}

}  // namespace
}  // namespace ks
