/*
 * Exercises the rules of tree nodes without any view: how marks and validity spread, which image a
 * state gives, what lies under an x position, how children are sorted and where a node may be
 * dropped. Most tests build a small tree with TArbreEssai, act on it through TReglesNoeuds and
 * read the result back from the node or its data. Parents are added before their children and with
 * their mark already set, because the validity of a new node is worked out as it is attached.
 */
#include "ecran/controles/NoeudsArbreSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "impression/rendu/OrdresNodeTreeControl.h"

namespace ks {
namespace {

using K = TypeControlNoeud;

// A tree of nodes outside any view: the roots and the data objects kept here.
class TArbreEssai {
 public:
  // Builds the data first, since the node takes a raw pointer to it. The identifier is the count
  // of data objects before this one, so the first node gets 0. A node without a parent is kept in
  // FRacines; a child is only handed to its parent.
  TTreeNode* Ajouter(TTreeNode* AParent, K AGenre, bool ACoche, TOrdresNodeTreeControl* AOrdres = nullptr,
                     int AElement = -1) {
    FDonnees.push_back(std::make_unique<TQSSkinDataNoeud>(AGenre, int(FDonnees.size()), AOrdres, AElement));
    FDonnees.back()->SetCheck(ACoche);
    auto* noeud = new TTreeNode(FDonnees.back().get());
    if (AParent)
      AParent->addChild(noeud);
    else
      FRacines.emplace_back(noeud);
    // Comes after the node is attached, as its validity depends on the parent above it.
    TReglesNoeuds::RevaliderBranche(noeud);
    return noeud;
  }

 private:
  // Held by pointer so that the addresses given to the nodes stay good when the vector grows.
  std::vector<std::unique_ptr<TQSSkinDataNoeud>> FDonnees;
  std::vector<std::unique_ptr<TTreeNode>> FRacines;  // after the data: the nodes go first
};

bool Coche(const TTreeNode* N) { return N->Data()->Check(); }
bool Valide(const TTreeNode* N) { return N->Data()->Valide(); }

// Each row gives the marks before and after unchecking liens[0]. In the second row {true, false,
// true} the third box still holds a mark, so the second is left alone and the result is {false,
// false, true}. In the first row no other box is checked, so the mark passes to liens[1].
TEST(NoeudsArbreSkin, LinkedSiblingsKeepOneChecked) {
  struct TCas {
    const char* Nom;
    bool Coches[3];
    bool Attendus[3];
  };
  // Unchecking the first of three linked siblings.
  const TCas cas[] = {
      {"only checked: the first other one takes it", {true, false, false}, {false, true, false}},
      {"another checked: just unchecked", {true, false, true}, {false, false, true}},
      {"none checked: the first other one is checked", {false, false, false}, {false, true, false}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TArbreEssai arbre;
    // The parent is checked so that its linked children are valid and the outcome depends on their
    // marks alone.
    TTreeNode* parent = arbre.Ajouter(nullptr, K::cCaseCocher, true);
    TTreeNode* liens[3];
    for (int i = 0; i < 3; ++i) liens[i] = arbre.Ajouter(parent, K::cCaseCocherLier, c.Coches[i]);
    TReglesNoeuds::CocherNoeud(liens[0], false, cmDepuisUtilisateur, false);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Coche(liens[i]), c.Attendus[i]) << i;
  }
}

// A linked box can give up its mark only to another linked box under the same parent. Without one
// it ends up checked, whatever its mark was before.
TEST(NoeudsArbreSkin, LinkedBoxAloneOrWithoutLinkedSiblingKeepsItsMark) {
  TArbreEssai arbre;
  TTreeNode* parent = arbre.Ajouter(nullptr, K::cCaseCocher, true);
  TTreeNode* seul = arbre.Ajouter(parent, K::cCaseCocherLier, true);
  TReglesNoeuds::CocherNoeud(seul, false, cmDepuisUtilisateur, false);
  EXPECT_TRUE(Coche(seul));
  // With a sibling of another kind: no other linked box, the mark stays.
  TTreeNode* simple = arbre.Ajouter(parent, K::cCaseCocher, false);
  TReglesNoeuds::CocherNoeud(seul, false, cmDepuisUtilisateur, false);
  EXPECT_TRUE(Coche(seul));
  EXPECT_FALSE(Coche(simple));
  // Unchecked by program when already unchecked: checked, being alone.
  TTreeNode* parent2 = arbre.Ajouter(nullptr, K::cCaseCocher, true);
  TTreeNode* seul2 = arbre.Ajouter(parent2, K::cCaseCocherLier, false);
  TReglesNoeuds::CocherNoeud(seul2, false, cmDepuisUtilisateur, false);
  EXPECT_TRUE(Coche(seul2));
}

// Checking r2 clears r1, while unchecking r2 directly changes nothing: a radio group is left by
// choosing another button, not by clearing the current one.
TEST(NoeudsArbreSkin, RadioCheckedUnchecksItsSiblingsUncheckedStays) {
  TArbreEssai arbre;
  TTreeNode* parent = arbre.Ajouter(nullptr, K::cLibelle, false);
  TTreeNode* r1 = arbre.Ajouter(parent, K::cRadioBouton, true);
  TTreeNode* r2 = arbre.Ajouter(parent, K::cRadioBouton, false);
  TTreeNode* boite = arbre.Ajouter(parent, K::cCaseCocher, true);
  TReglesNoeuds::CocherNoeud(r2, true, cmDepuisUtilisateur, false);
  EXPECT_FALSE(Coche(r1));
  EXPECT_TRUE(Coche(r2));
  EXPECT_TRUE(Coche(boite));  // only radio buttons are unchecked
  TReglesNoeuds::CocherNoeud(r2, false, cmDepuisUtilisateur, false);
  EXPECT_TRUE(Coche(r2));
  // The image follows the mark: r1, cleared through its sibling, shows 0 and r2 shows 1, the valid
  // radio images of the table further down.
  EXPECT_EQ(r1->ImageIndex(), 0);
  EXPECT_EQ(r2->ImageIndex(), 1);
}

// Toggling the parent checks the whole branch, the plain box included. Going up, c1 unchecked
// leaves c2 and simple checked, so the parent stays checked. Then simple is cleared, which makes
// c2 the last checked child, and toggling c2 clears the parent.
TEST(NoeudsArbreSkin, PropagatingParentGoesDownAndComesBackUp) {
  TArbreEssai arbre;
  TTreeNode* parent = arbre.Ajouter(nullptr, K::cCaseCocherPropager, false);
  TTreeNode* c1 = arbre.Ajouter(parent, K::cCaseCocherPropager, false);
  TTreeNode* c2 = arbre.Ajouter(parent, K::cCaseCocherPropager, false);
  TTreeNode* simple = arbre.Ajouter(parent, K::cCaseCocher, false);
  TReglesNoeuds::BasculerNoeud(parent, false);
  EXPECT_TRUE(Coche(parent));
  EXPECT_TRUE(Coche(c1));
  EXPECT_TRUE(Coche(c2));
  EXPECT_TRUE(Coche(simple));
  TReglesNoeuds::BasculerNoeud(c1, false);
  EXPECT_TRUE(Coche(parent));
  TReglesNoeuds::CocherNoeud(simple, false, cmDepuisUtilisateur, false);  // a plain box climbs nothing
  TReglesNoeuds::BasculerNoeud(c2, false);
  EXPECT_FALSE(Coche(c2));
  EXPECT_FALSE(Coche(parent));  // its last checked child unchecked
  // The unchecked parent leaves its plain child invalid, the propagating ones valid.
  EXPECT_FALSE(Valide(simple));
  EXPECT_TRUE(Valide(c1));
  EXPECT_TRUE(Valide(parent));
}

// Mark and validity are two separate states. Unchecking the parent makes the whole branch invalid,
// down to petit, whose own parent a is still checked; the marks stay, so checking the parent again
// restores the former picture.
TEST(NoeudsArbreSkin, PlainParentUncheckedGreysItsChildrenMarksKept) {
  TArbreEssai arbre;
  TTreeNode* parent = arbre.Ajouter(nullptr, K::cCaseCocher, true);
  TTreeNode* a = arbre.Ajouter(parent, K::cCaseCocher, true);
  TTreeNode* b = arbre.Ajouter(parent, K::cRadioBouton, false);
  TTreeNode* petit = arbre.Ajouter(a, K::cCaseCocher, true);
  EXPECT_EQ(a->ImageIndex(), 7);
  TReglesNoeuds::BasculerNoeud(parent, false);
  EXPECT_FALSE(Coche(parent));
  for (TTreeNode* n : {a, b, petit}) EXPECT_FALSE(Valide(n));
  EXPECT_TRUE(Coche(a));
  EXPECT_TRUE(Coche(petit));
  // Invalid adds 2 to the resting image: 7 becomes 9 for the checked box, and 0 becomes 2 for the
  // unchecked radio button.
  EXPECT_EQ(a->ImageIndex(), 9);  // checked, inactive
  EXPECT_EQ(b->ImageIndex(), 2);
  // An invalid node does not toggle.
  TReglesNoeuds::BasculerNoeud(a, false);
  EXPECT_TRUE(Coche(a));
  TReglesNoeuds::BasculerNoeud(parent, false);
  for (TTreeNode* n : {a, b, petit}) EXPECT_TRUE(Valide(n));
  EXPECT_TRUE(Coche(a));
  EXPECT_FALSE(Coche(b));
  EXPECT_EQ(a->ImageIndex(), 7);
}

// A label is unchecked here and yet its child is valid, unlike under an unchecked box. Toggling a
// label leaves its mark as it was.
TEST(NoeudsArbreSkin, LabelParentLeavesChildrenValidAndIgnoresMarks) {
  TArbreEssai arbre;
  TTreeNode* libelle = arbre.Ajouter(nullptr, K::cLibelle, false);
  TTreeNode* enfant = arbre.Ajouter(libelle, K::cCaseCocher, false);
  EXPECT_TRUE(Valide(enfant));
  TReglesNoeuds::BasculerNoeud(libelle, false);
  EXPECT_FALSE(Coche(libelle));
  EXPECT_EQ(libelle->ImageIndex(), cImageDeploiementIcone);
}

// The expected number is a sum: 0 for a radio button or 6 for any of the boxes, plus 1 if checked,
// plus 2 if invalid or 4 if valid and pressed. A checked, valid, pressed linked box gives 6 + 1 +
// 4 = 11. Pressing an invalid node changes nothing, as rows 3 and 9 show, and a label gives 12 in
// both of its rows.
TEST(NoeudsArbreSkin, ImageNumbersByKindMarkValidityAndPressedState) {
  struct TCas {
    K Genre;
    bool Coche, Valide, Enfonce;
    int Image;
  };
  const TCas cas[] = {
      {K::cRadioBouton, false, true, false, 0},        {K::cRadioBouton, true, true, false, 1},
      {K::cRadioBouton, false, false, false, 2},       {K::cRadioBouton, true, false, true, 3},
      {K::cRadioBouton, false, true, true, 4},         {K::cRadioBouton, true, true, true, 5},
      {K::cCaseCocherLier, false, true, false, 6},     {K::cCaseCocherPropager, true, true, false, 7},
      {K::cCaseCocher, false, false, false, 8},        {K::cCaseCocher, true, false, true, 9},
      {K::cCaseCocher, false, true, true, 10},         {K::cCaseCocherLier, true, true, true, 11},
      {K::cLibelle, true, false, true, 12},            {K::cLibelle, false, true, false, 12},
  };
  for (const TCas& c : cas) {
    TQSSkinDataNoeud data(c.Genre, 1, nullptr, -1);
    data.SetCheck(c.Coche);
    data.SetValide(c.Valide);
    EXPECT_EQ(data.NumeroImage(c.Enfonce), c.Image) << c.Image;
  }
  // The first argument decides alone when false, whatever the other two say. Otherwise the second
  // chooses open or closed and the third the Gonfle variant.
  EXPECT_EQ(NumeroImageEtat(false, true, true), cEtatVide);
  EXPECT_EQ(NumeroImageEtat(true, false, false), cEtatFerme);
  EXPECT_EQ(NumeroImageEtat(true, true, false), cEtatOuvert);
  EXPECT_EQ(NumeroImageEtat(true, true, true), cEtatOuvertGonfle);
  EXPECT_EQ(NumeroImageEtat(true, false, true), cEtatFermeGonfle);
}

// GetOrdre gives the position of the node's element in its list: element 7 sits at position 2. An
// element that is not listed, such as 9, and a missing list both give -1.
TEST(NoeudsArbreSkin, DataDefaults) {
  TOrdresNodeTreeControl ordres(3);
  ordres.SetElement(0, 5);
  ordres.SetElement(2, 7);
  TQSSkinDataNoeud data(K::cCaseCocher, 42, &ordres, 7);
  EXPECT_EQ(data.Ident(), 42);
  EXPECT_TRUE(data.ReductionPossible());
  EXPECT_EQ(data.FontName(), "Arial");
  EXPECT_TRUE(data.FontStyles().EstVide());
  EXPECT_FALSE(data.AvecHint());
  EXPECT_FALSE(data.Check());
  EXPECT_TRUE(data.Valide());
  EXPECT_EQ(data.FontColorValide(), TColor(0));
  EXPECT_EQ(data.FontColorNonValide(), clGrayText);
  EXPECT_EQ(data.GetOrdre(), 2);
  EXPECT_EQ(TQSSkinDataNoeud(K::cCaseCocher, 1, &ordres, 9).GetOrdre(), -1);
  EXPECT_EQ(TQSSkinDataNoeud(K::cCaseCocher, 1, nullptr, 5).GetOrdre(), -1);
}

TEST(NoeudsArbreSkin, HitZonesAtExactX) {
  // Indent 16, a node of depth 1: L = 16.
  constexpr int L = 16;
  // TexteEtMarque stands for a point where both flags are set at once.
  enum Z { Marge, Bouton, Texte, Marque, TexteEtMarque };
  struct TCas {
    int X;
    bool Etats, Glisser, Enfants, Libelle;
    Z Zone;
  };
  // The rows sit on both sides of each limit. With state pictures the button covers 16 to 24, that
  // is L to L + 8, and a label's reaches 35. With dragging the text starts at 37, L + 21.
  const TCas cas[] = {
      // Without state pictures: everything right of L is the mark.
      {15, false, false, true, false, Marge},
      {16, false, false, true, false, Marque},
      {60, false, false, false, false, Marque},
      {36, false, true, false, false, Marque},
      {37, false, true, false, false, TexteEtMarque},
      // With state pictures: a leaf's empty button is margin.
      {24, true, false, false, false, Marge},
      {25, true, false, false, false, Marque},
      {16, true, false, true, false, Bouton},
      {24, true, false, true, false, Bouton},
      {25, true, false, true, false, Marque},
      {35, true, false, true, true, Bouton},  // a label's button runs to L + 20
      {36, true, false, true, true, Marque},
      {36, true, true, true, false, Marque},
      {37, true, true, true, false, Texte},
      {37, true, false, true, false, Marque},  // no text zone without dragging
  };
  for (const TCas& c : cas) {
    const TZonesNoeud z = ZonesEnX(c.X, L, true, c.Etats, c.Glisser, c.Enfants, c.Libelle);
    SCOPED_TRACE(testing::Message() << "x " << c.X << " states " << c.Etats << " drag " << c.Glisser);
    // All four flags are compared, so a zone set in excess fails as well as a missing one.
    EXPECT_EQ(z.Marge, c.Zone == Marge);
    EXPECT_EQ(z.BoutonDeploiement, c.Zone == Bouton);
    EXPECT_EQ(z.ZoneTexte, c.Zone == Texte || c.Zone == TexteEtMarque);
    EXPECT_EQ(z.Marque, c.Zone == Marque || c.Zone == TexteEtMarque);
  }
  // With the third argument false the point is margin, even far to the right of L.
  EXPECT_TRUE(ZonesEnX(100, L, false, false, false, false, false).Marge);
}

// The list holds the elements 2, 0, 1 in that order, so the children added as e0, e1, e2 come out
// as e2, e0, e1.
TEST(NoeudsArbreSkin, StableSortByOrderLists) {
  TArbreEssai arbre;
  TOrdresNodeTreeControl ordres(3);
  ordres.SetElement(0, 2);
  ordres.SetElement(1, 0);
  ordres.SetElement(2, 1);
  TTreeNode* parent = arbre.Ajouter(nullptr, K::cLibelle, false);
  TTreeNode* e0 = arbre.Ajouter(parent, K::cCaseCocher, false, &ordres, 0);  // position 1
  TTreeNode* e1 = arbre.Ajouter(parent, K::cCaseCocher, false, &ordres, 1);  // position 2
  TTreeNode* e2 = arbre.Ajouter(parent, K::cCaseCocher, false, &ordres, 2);  // position 0
  TReglesNoeuds::TrierEnfants(parent);
  EXPECT_EQ(parent->child(0), e2);
  EXPECT_EQ(parent->child(1), e0);
  EXPECT_EQ(parent->child(2), e1);
  // A node without a place compares equal to all: it keeps its place among
  // equal neighbours and the sort stays stable.
  TTreeNode* p2 = arbre.Ajouter(nullptr, K::cLibelle, false);
  TTreeNode* libre = arbre.Ajouter(p2, K::cLibelle, false);
  TTreeNode* a = arbre.Ajouter(p2, K::cCaseCocher, false, &ordres, 1);
  TTreeNode* b = arbre.Ajouter(p2, K::cCaseCocher, false, &ordres, 2);
  // Before the sort the children are libre, a, b. Element 2 is at position 0 and element 1 at
  // position 2, so b passes before a, while libre has no list and stays first.
  TReglesNoeuds::TrierEnfants(p2);
  EXPECT_EQ(p2->child(0), libre);
  EXPECT_EQ(p2->child(1), b);
  EXPECT_EQ(p2->child(2), a);
  EXPECT_EQ(TReglesNoeuds::Comparer(libre, a), 0);
}

// CibleDepot climbs from the node under the pointer to a sibling of the dragged one, or gives
// null. DeplacementPossible asks something else: whether both nodes have a place in the same list.
TEST(NoeudsArbreSkin, DropTargets) {
  TArbreEssai arbre;
  TOrdresNodeTreeControl ordres(3), autres(2);
  for (int i = 0; i < 3; ++i) ordres.SetElement(i, i);
  autres.SetElement(0, 0);
  autres.SetElement(1, 1);
  TTreeNode* racine = arbre.Ajouter(nullptr, K::cLibelle, false);
  TTreeNode* a = arbre.Ajouter(racine, K::cCaseCocher, true, &ordres, 0);
  TTreeNode* b = arbre.Ajouter(racine, K::cCaseCocher, true, &ordres, 1);
  TTreeNode* b1 = arbre.Ajouter(b, K::cCaseCocher, true, &autres, 0);
  TTreeNode* a1 = arbre.Ajouter(a, K::cCaseCocher, true, &autres, 1);
  // Element 9 is not in the list, so this node has no position to move to or from.
  TTreeNode* sansPlace = arbre.Ajouter(racine, K::cCaseCocher, true, &ordres, 9);
  TTreeNode* autreListe = arbre.Ajouter(racine, K::cCaseCocher, true, &autres, 1);
  EXPECT_EQ(TReglesNoeuds::CibleDepot(a, a), nullptr);
  EXPECT_EQ(TReglesNoeuds::CibleDepot(a, a1), nullptr);          // a descendant
  EXPECT_EQ(TReglesNoeuds::CibleDepot(a1, a), nullptr);          // an ancestor
  EXPECT_EQ(TReglesNoeuds::CibleDepot(a1, racine), nullptr);     // an ancestor too
  EXPECT_EQ(TReglesNoeuds::CibleDepot(a, b1), b);                // a child of a sibling: the sibling
  EXPECT_EQ(TReglesNoeuds::CibleDepot(a1, b1), nullptr);         // a cousin: no ancestor is a1's sibling
  EXPECT_TRUE(TReglesNoeuds::DeplacementPossible(a, b));
  EXPECT_FALSE(TReglesNoeuds::DeplacementPossible(a, sansPlace));
  EXPECT_FALSE(TReglesNoeuds::DeplacementPossible(a, autreListe));
  // Accepted although the parents differ, since both are placed in autres; it is CibleDepot that
  // refuses this pair above.
  EXPECT_TRUE(TReglesNoeuds::DeplacementPossible(a1, b1));
}

}  // namespace
}  // namespace ks
