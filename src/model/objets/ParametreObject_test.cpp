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
    p->SetValeur(second);
    EXPECT_EQ(detruits, 1);
    p->SetValeur(second);  // the object it holds: nothing freed
    EXPECT_EQ(detruits, 1);
    EXPECT_EQ(p->GetValeur(), second);
  }
  EXPECT_EQ(detruits, 2);

  test::TSondeDestruction pile(detruits);
  {
    Ptr<IParametreObject> p = TParametreObject::Creer(&pile, QStringLiteral("Emprunt"));
    p->SetValeur(nullptr);
  }
  EXPECT_EQ(detruits, 2);  // not owner: nothing freed
}

TEST(MethodesObject, ComparaisonDesAdressesEtVidage) {
  int32_t detruits = 0;
  TObject objets[2];
  EXPECT_EQ(TMethodesObject::Comparer(&objets[0], &objets[1], nullptr, 0), -1);
  EXPECT_EQ(TMethodesObject::Comparer(&objets[0], &objets[1], nullptr, 1), 1);
  EXPECT_EQ(TMethodesObject::Comparer(&objets[1], &objets[1], nullptr, 1), 0);
  TObject* o = new test::TSondeDestruction(detruits);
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
