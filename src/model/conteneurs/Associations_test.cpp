/*
 * Checks the two associations, the week-set comparison, the integer map and GarderNiveauMaximal
 * through their public calls. Ownership is observed by storing destruction probes that share one
 * counter, so a test reads after each step how many objects the association has freed. The
 * parameterised cases take the presence of the value index from GetParam and expect the same
 * results with it and without it. The other cases look at walk order, slot reuse, week arithmetic
 * and the independence of copies.
 */
#include "model/conteneurs/Associations.h"

#include <gtest/gtest.h>

#include "model/testing/DomainesTest.h"
#include "model/testing/SondesTest.h"

namespace ks {
namespace {

class AssociationObjet : public ::testing::TestWithParam<bool> {
 protected:
  // Lives in the fixture, so it outlasts the associations local to a test body, which may still
  // free probes as that body ends.
  int32_t detruits = 0;
  // The probe has no owner until SetValeur stores it in an owning association.
  TObject* Sonde() { return new test::TSondeDestruction(detruits); }
};

// With and without the value index: lookups, replacement, removal and the
// release of owned objects behave alike.
TEST_P(AssociationObjet, RemplacementEtSuppressionLiberentLAncienObjet) {
  Ptr<TAssociationCardinalObjet> a = Nouveau<TAssociationCardinalObjet>(true, GetParam());
  TObject* un = Sonde();
  TObject* deux = Sonde();
  // Read as a signed integer this key would be -16 and sort below 3; as unsigned it sorts above.
  a->SetValeur(0xFFFFFFF0u, un);
  a->SetValeur(3, deux);
  EXPECT_EQ(a->GetValeur(0xFFFFFFF0u), un);
  EXPECT_EQ(a->GetValeur(4), nullptr);
  a->SetValeur(7, nullptr);  // default for a missing key: nothing
  EXPECT_EQ(a->NombreCouples(), 2);

  a->SetValeur(3, deux);  // the same object again: nothing
  EXPECT_EQ(detruits, 0);
  TObject* trois = Sonde();
  a->SetValeur(3, trois);  // replaced: the old one is freed
  EXPECT_EQ(detruits, 1);
  EXPECT_EQ(a->GetValeur(3), trois);

  a->SetValeur(3, nullptr);  // the default removes the key and frees its object
  EXPECT_EQ(detruits, 2);
  EXPECT_EQ(a->NombreCouples(), 1);

  uint32_t cle = 0;
  TObject* valeur = nullptr;
  ASSERT_TRUE(a->PremierCouple(cle, valeur));
  EXPECT_EQ(cle, 0xFFFFFFF0u);  // keys compare unsigned
  EXPECT_FALSE(a->CoupleSuivant(cle, valeur));
  // Dropping the only reference destroys the association, which frees the one object left, un.
  a.Reset();
  EXPECT_EQ(detruits, 3);
}

// One object under two keys is freed once, when the last key lets it go.
TEST_P(AssociationObjet, UnObjetSousDeuxClesLibereUneFois) {
  Ptr<TAssociationCardinalObjet> a = Nouveau<TAssociationCardinalObjet>(true, GetParam());
  TObject* partage = Sonde();
  a->SetValeur(1, partage);
  a->SetValeur(2, partage);
  a->SetValeur(3, Sonde());
  // One entry goes, but key 2 still holds the object, so nothing is freed yet.
  EXPECT_EQ(a->SupprimerCle(1), 1);
  EXPECT_EQ(detruits, 0);
  // Restores the second holder, so that emptying the map meets the same object twice.
  a->SetValeur(1, partage);
  a->ViderAssociation();
  // Two frees: the shared object once, and the probe of key 3.
  EXPECT_EQ(detruits, 2);
  EXPECT_EQ(a->NombreCouples(), 0);
}

TEST_P(AssociationObjet, SuppressionsDiffereesPendantUnParcours) {
  Ptr<TAssociationCardinalObjet> a = Nouveau<TAssociationCardinalObjet>(true, GetParam());
  std::vector<TObject*> objets;
  for (uint32_t k = 1; k <= 5; ++k) {
    objets.push_back(Sonde());
    a->SetValeur(k, objets.back());
  }
  uint32_t cle;
  TObject* valeur;
  for (bool encore = a->PremierCouple(cle, valeur); encore; encore = a->CoupleSuivant(cle, valeur)) {
    // nullptr is the default value, so the request covers whatever the key holds. Queuing leaves
    // the entries and the walk's cursor untouched.
    if (cle % 2 == 1) a->DiffererSuppression(cle, nullptr);
  }
  a->DiffererSuppression(2, objets[0]);  // not that key's value: nothing
  a->DiffererSuppression(4, objets[3]);
  EXPECT_EQ(a->NombreCouples(), 5);
  // Keys 1, 3 and 5 go by key and key 4 by its exact pair; the request for key 2 matches no entry
  // and counts for nothing.
  EXPECT_EQ(a->AppliquerSuppressionsDifferees(), 4);
  EXPECT_EQ(detruits, 4);
  EXPECT_EQ(a->GetValeur(2), objets[1]);
  // The first call emptied the queue, so a second one finds nothing to do.
  EXPECT_EQ(a->AppliquerSuppressionsDifferees(), 0);
}

INSTANTIATE_TEST_SUITE_P(AvecEtSansIndexParValeur, AssociationObjet, ::testing::Bool());

TEST(AssociationObjetIndexValeur, ParcoursDesValeursDistinctes) {
  int32_t detruits = 0;
  Ptr<TAssociationCardinalObjet> a = Nouveau<TAssociationCardinalObjet>(false, true);
  // These probes are on the stack, so the association must be a non-owning one.
  test::TSondeDestruction x(detruits), y(detruits);
  a->SetValeur(1, &y);
  a->SetValeur(2, &x);
  a->SetValeur(3, &y);
  std::vector<TObject*> valeurs;
  TObject* v = nullptr;
  for (bool encore = a->PremiereValeur(v); encore; encore = a->ValeurSuivante(v)) valeurs.push_back(v);
  std::vector<TObject*> attendues{&x, &y};
  // Values are walked in address order, and the relative addresses of two locals are not fixed, so
  // the expected order is worked out here.
  if (&y < &x) std::swap(attendues[0], attendues[1]);
  EXPECT_EQ(valeurs, attendues);
  // x and y are still in scope here, so a count above 0 could only come from the association.
  a.Reset();  // not owner: nothing freed
  EXPECT_EQ(detruits, 0);
}

// Many insertions and removals around a small live set reuse the slots.
TEST(AssociationDomaine, LesSlotsLibresSontReutilises) {
  Ptr<TAssociationCardinalDomaine> a = Nouveau<TAssociationCardinalDomaine>();
  // k % 52 + 1 stays within 1 to 52, so no set is empty; an empty one would be the default and
  // store nothing.
  for (uint32_t k = 0; k < 50; ++k) a->SetValeur(k, test::Semaines({int32_t(k % 52) + 1}));
  const int32_t nbSlots = a->NombreSlots();
  for (uint32_t k = 50; k < 5000; ++k) {
    // Removing first takes the live count from 50 to 49 and back, so each insertion finds a free
    // slot. Inserting first would need a 51st.
    a->SupprimerCle(k - 50);
    a->SetValeur(k, test::Semaines({int32_t(k % 52) + 1}));
  }
  EXPECT_EQ(a->NombreSlots(), nbSlots);
  EXPECT_EQ(a->NombreCouples(), 50);
}

TEST(AssociationDomaine, AjoutEtRetraitDeSemaines) {
  Ptr<TAssociationCardinalDomaine> a = Nouveau<TAssociationCardinalDomaine>();
  TypeDomaine res;
  a->AjouterSemainesACle(4, test::Semaines({1, 2}), res);
  a->AjouterSemainesACle(4, test::Semaines({5}), res);
  EXPECT_EQ(res, test::Semaines({1, 2, 5}));
  a->AjouterSemainesACle(9, test::Semaines({2}), res);
  a->EnleverSemainesDeTout(test::Semaines({2}));
  // Key 9 held week 2 alone, so it disappears, while key 4 keeps 1 and 5.
  EXPECT_EQ(a->CouplesCardinalDomaine(), (TypeCardinalDomaineDynArray{{4, test::Semaines({1, 5})}}));
  a->EnleverSemainesDeTout(cDomaineComplet);
  EXPECT_EQ(a->NombreCouples(), 0);
}

TEST(AssociationDomaine, ComparaisonParLaPlusBasseSemaineDifferente) {
  EXPECT_EQ(ComparerDomainesParSemaines(test::Semaines({2}), test::Semaines({3})), -1);
  // Week 1 is shared and does not count; the lowest difference is 3, held by the second set, which
  // therefore comes first.
  EXPECT_EQ(ComparerDomainesParSemaines(test::Semaines({1, 5}), test::Semaines({1, 3})), 1);
  EXPECT_EQ(ComparerDomainesParSemaines(test::Semaines({52}), test::Semaines({52})), 0);
  // Any week of the other set is a difference in its favour, so the empty set sorts last.
  EXPECT_EQ(ComparerDomainesParSemaines(cDomaineVide, test::Semaines({52})), 1);
}

TEST(MappingCardinalInteger, ValeursEtCopiesIndependantes) {
  TMappingCardinalInteger m;
  m.Init(true);
  m.SetValue(0xFFFFFFFFu, -5);
  m.SetValue(2, 7);
  m.SetValue(1, 7);
  // Replacing 7 by -9 must also move key 2 in the value index, from among the sevens to the front.
  m.SetValue(2, -9);
  EXPECT_EQ(m.Count(), 3);
  EXPECT_EQ(m.Clefs(), (std::vector<uint32_t>{1, 2, 0xFFFFFFFFu}));
  EXPECT_EQ(m.Valeurs(true), (std::vector<int32_t>{-9, -5, 7}));
  // Keys from high to low: 0xFFFFFFFF gives -5, 2 gives -9, 1 gives 7.
  EXPECT_EQ(m.Valeurs(false, true), (std::vector<int32_t>{-5, -9, 7}));

  TMappingCardinalInteger copie = m;
  copie.SetValue(1, 100);
  copie.SetValue(3, 3);
  int32_t v = 0;
  ASSERT_TRUE(m.TryGetValue(1, v));
  EXPECT_EQ(v, 7);
  EXPECT_FALSE(m.TryGetValue(3, v));
  EXPECT_EQ(m.Count(), 3);
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
  EXPECT_FALSE(m.TryGetValue(1, v));
  EXPECT_TRUE(copie.TryGetValue(1, v));
}

TEST(GarderNiveauMaximal, NiveauPuisValeur) {
  TypePaireNiveauValeur p{2, 5};
  // A lower level loses whatever its value, so 99 is ignored.
  GarderNiveauMaximal(p, {1, 99});
  EXPECT_EQ(p.Valeur, 5);
  GarderNiveauMaximal(p, {2, 6});
  EXPECT_EQ(p.Valeur, 6);
  // A higher level wins even with a smaller value.
  GarderNiveauMaximal(p, {3, -1});
  EXPECT_EQ(p.Niveau, 3);
  EXPECT_EQ(p.Valeur, -1);
}

}  // namespace
}  // namespace ks
