/*
 * Checks who frees the object a parameter holds, by counting destructions and living instances
 * around replacement, scope end and a write-and-read round trip. The inner scopes matter: the
 * parameter must be gone before the count that follows is read.
 */
#include "model/objets/ParametreObject.h"

#include <gtest/gtest.h>

#include "model/testing/SondesTest.h"

namespace ks {
namespace {

TEST(ParametreObject, LeParametreProprietaireLibereLAncienneValeur) {
  int32_t detruits = 0;
  {
    Ptr<IParametreObject> p = TParametreObject::Creer(new test::TSondeDestruction(detruits), QStringLiteral("Objet"));
    p->SetLiberer(true);
    TObject* second = new test::TSondeDestruction(detruits);
    // The owned first object dies here, which takes the counter to 1; the second dies with the
    // parameter and makes it 2.
    p->SetValeur(second);
    EXPECT_EQ(detruits, 1);
    p->SetValeur(second);  // the object it holds: nothing freed
    EXPECT_EQ(detruits, 1);
    EXPECT_EQ(p->GetValeur(), second);
  }
  EXPECT_EQ(detruits, 2);

  // On the stack, so the parameter must not free it; its own destructor runs after the last check,
  // which therefore still sees 2.
  test::TSondeDestruction pile(detruits);
  {
    Ptr<IParametreObject> p = TParametreObject::Creer(&pile, QStringLiteral("Emprunt"));
    p->SetValeur(nullptr);
  }
  EXPECT_EQ(detruits, 2);  // not owner: nothing freed
}

TEST(ParametreObject, LObjetLuAppartientAuParametreQuiLeLit) {
  // Written by a parameter that only borrows its object: the copy read is
  // made for the reading parameter alone, which must free it, whole or cut.
  Detenu<test::TObjetLuEssai> emprunte = NouveauDetenu<test::TObjetLuEssai>();
  Ptr<IParametreObject> ecrit = TParametreObject::Creer(emprunte.get(), QStringLiteral("Objet"));
  ASSERT_FALSE(ecrit->GetLiberer());
  // Counted with the borrowed object alive, so the object read back must add exactly one.
  const int32_t avant = test::TObjetLuEssai::Vivants;
  {
    Ptr<IParametreObject> lu = Supports<IParametreObject>(test::EcrireEtRelire(ecrit.get()));
    ASSERT_TRUE(lu);
    ASSERT_NE(lu->GetValeur(), nullptr);
    EXPECT_NE(lu->GetValeur(), emprunte.get());
    EXPECT_TRUE(lu->GetLiberer());
    EXPECT_EQ(test::TObjetLuEssai::Vivants, avant + 1);
  }
  EXPECT_EQ(test::TObjetLuEssai::Vivants, avant) << "the object read went with its parameter";
  EXPECT_FALSE(test::EcrireEtRelire(ecrit.get(), 1));
  EXPECT_EQ(test::TObjetLuEssai::Vivants, avant) << "a refused read keeps nothing";
  // Nil stays nil, and the flag as written.
  ecrit->SetValeur(nullptr);
  Ptr<IParametreObject> nil = Supports<IParametreObject>(test::EcrireEtRelire(ecrit.get()));
  ASSERT_TRUE(nil);
  EXPECT_EQ(nil->GetValeur(), nullptr);
  // The flag is forced on only for a real object, so nil keeps the written false.
  EXPECT_FALSE(nil->GetLiberer());
}

TEST(MethodesObject, ComparaisonDesAdressesEtVidage) {
  int32_t detruits = 0;
  TObject objets[2];
  EXPECT_EQ(TMethodesObject::Comparer(&objets[0], &objets[1], nullptr, 0), -1);
  EXPECT_EQ(TMethodesObject::Comparer(&objets[0], &objets[1], nullptr, 1), 1);
  EXPECT_EQ(TMethodesObject::Comparer(&objets[1], &objets[1], nullptr, 1), 0);
  TObject* o = new test::TSondeDestruction(detruits);
  // Two references to one object: clearing the copy without freeing leaves o valid for the freeing
  // call further down.
  TObject* copie = o;
  TMethodesObject::Vider(copie, false);
  EXPECT_EQ(copie, nullptr);
  EXPECT_EQ(detruits, 0);
  TMethodesObject::Vider(o, true);
  EXPECT_EQ(o, nullptr);
  EXPECT_EQ(detruits, 1);
  EXPECT_TRUE(TMethodesObject::EstValeurNulle(o));
}

}  // namespace
}  // namespace ks
