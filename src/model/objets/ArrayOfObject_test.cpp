/*
 * Tests who frees the elements of an object array, and how a sorted array orders and finds them.
 * Counters of destroyed or living objects show each release as it happens. The cases cover an
 * owning array edited in place, an array written by a borrower then read back, and a
 * duplicate-free array over objects it must not free.
 */
#include "model/objets/ArrayOfObject.h"

#include <gtest/gtest.h>

#include "model/testing/SondesTest.h"

namespace ks {
namespace {

TEST(ArrayOfObject, UnTableauProprietaireLibereCeQuiLeQuitte) {
  int32_t detruits = 0;
  Ptr<TArrayOfObject> t = Nouveau<TArrayOfObject>();
  t->SetLibererElements(true);
  TObject* a = new test::TSondeDestruction(detruits);
  TObject* b = new test::TSondeDestruction(detruits);
  TObject* c = new test::TSondeDestruction(detruits);
  t->Ajouter(a);
  t->Ajouter(b);
  t->Ajouter(c);
  t->SetElement(0, a);  // the object it holds: kept
  EXPECT_EQ(detruits, 0);
  // The order goes from a, b, c to b, c, a.
  t->Deplacer(0, 2);  // moved, not freed
  EXPECT_EQ(detruits, 0);
  EXPECT_EQ(t->GetElement(2), a);
  t->SetElement(2, new test::TSondeDestruction(detruits));  // a replaced: freed
  EXPECT_EQ(detruits, 1);
  t->Supprimer(0);  // b deleted: freed
  EXPECT_EQ(detruits, 2);
  EXPECT_EQ(t->GetElement(0), c);
  // A position past the end reads as null instead of failing.
  EXPECT_EQ(t->GetElement(5), nullptr);
  EXPECT_TRUE(t->EstNul(5));
  // The last two elements, c and the replacement of a, go with the array: 2 + 2 = 4.
  t.Reset();
  EXPECT_EQ(detruits, 4);
}

TEST(ArrayOfObject, LesObjetsLusAppartiennentAuTableauQuiLesLit) {
  // Written by an array that only borrows its objects: the copies read are
  // made for the reading array alone, which must free them, whole or cut.
  Detenu<test::TObjetLuEssai> a = NouveauDetenu<test::TObjetLuEssai>();
  Detenu<test::TObjetLuEssai> b = NouveauDetenu<test::TObjetLuEssai>();
  Ptr<TArrayOfObject> ecrit = Nouveau<TArrayOfObject>();
  ASSERT_FALSE(ecrit->LibererElements());
  ecrit->Ajouter(a.get());
  ecrit->Ajouter(nullptr);
  ecrit->Ajouter(b.get());
  // Counts a and b, which their holders keep alive throughout.
  const int32_t avant = test::TObjetLuEssai::Vivants;
  {
    const Ptr<IInterface> objet = test::EcrireEtRelire(ecrit->AsIInterface());
    // Borrowed from objet, so valid only inside this block.
    auto* lu = dynamic_cast<TArrayOfObject*>(objet.get());
    ASSERT_TRUE(lu);
    ASSERT_EQ(lu->GetNombreElements(), 3);
    EXPECT_TRUE(lu->EstNul(1));
    // The writer did not own its elements; reading the first non-null one switched ownership on.
    EXPECT_TRUE(lu->LibererElements());
    // Two copies for three elements, since the null one creates no object.
    EXPECT_EQ(test::TObjetLuEssai::Vivants, avant + 2);
  }
  EXPECT_EQ(test::TObjetLuEssai::Vivants, avant) << "the objects read went with their array";
  // Cut reads must return nothing and also free what they had already created.
  for (const int64_t coupe : {1, 40}) {
    SCOPED_TRACE(coupe);
    EXPECT_FALSE(test::EcrireEtRelire(ecrit->AsIInterface(), coupe));
    EXPECT_EQ(test::TObjetLuEssai::Vivants, avant) << "a refused read keeps nothing";
  }
}

TEST(ArrayOfObject, TableauTrieParAdresse) {
  // These live on the stack, so the array must never own them. Their addresses rise with their
  // index, which makes the sorted order predictable.
  TObject objets[4];
  Ptr<TArrayOfObject> t = Nouveau<TArrayOfObject>();
  t->SetDoublonsAutorises(false);  // stays sorted
  ASSERT_TRUE(t->ToujoursTrie());
  // The second 2 is a duplicate and is dropped, leaving 0, 1, 2, 3.
  for (int i : {2, 0, 3, 1, 2}) t->Ajouter(&objets[i]);
  ASSERT_EQ(t->GetNombreElements(), 4);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(t->GetElement(i), &objets[i]);
  t->SetElement(0, &objets[3]);  // refused on a sorted array
  EXPECT_EQ(t->GetElement(0), &objets[0]);
  int32_t position = -1;
  EXPECT_TRUE(t->Chercher(&objets[2], true, 0, position));
  EXPECT_EQ(position, 2);
  EXPECT_EQ(t->SupprimerValeur(&objets[1], -1), 1);
  EXPECT_FALSE(t->Chercher(&objets[1], true, 0, position));
  // A failed search still gives the insertion point: in 0, 2, 3 the missing 1 belongs at position
  // 1.
  EXPECT_EQ(position, 1);
}

}  // namespace
}  // namespace ks
