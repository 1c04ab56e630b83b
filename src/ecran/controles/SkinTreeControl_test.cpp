/*
 * Exercises the skinned tree control as a form would use it, on a real widget of 200 x 120. The
 * fixture builds the panel, calls Loaded so that the tree drives the bars, and shares one order
 * list of four elements with the nodes. The tests then fill the tree, change options and read back
 * idents, geometry, order, corners, pictures and scroll positions. State computed while painting
 * needs a capture first, and Rafraichir stands in for a paint when only bars and layout matter.
 * Two tests also save contact sheets for a visual check.
 */
#include "ecran/controles/SkinTreeControl.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QtTest/QTest>
#include <memory>

#include "ecran/controles/BoutonImagePlat.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"
#include "impression/rendu/OrdresNodeTreeControl.h"

namespace ks {
namespace {

using K = TypeControlNoeud;

class SkinTreeControl : public test::TEssaiEcran {
 protected:
  SkinTreeControl() : FOrdres(4) {
    // Starts in identity order, {0, 1, 2, 3}, so a move shows up as a plain swap of two values.
    for (int i = 0; i < 4; ++i) FOrdres.SetElement(i, i);
    FPanel = std::make_unique<TQSSkinTreeControl>();
    // PlacementFormulas repeats these two numbers in its expected values, so they change together.
    FPanel->resize(200, 120);
    FPanel->Loaded();
    FPanel->show();
  }
  // N ordered roots with idents 1 to N.
  void Racines(int N) {
    // Idents are one more than the element: element 0 is ident 1. Even values of i are checked, so
    // idents 1 and 3 start checked and 2 does not. N may not exceed the four elements of FOrdres.
    for (int i = 0; i < N; ++i)
      FPanel->AjouterNoeud(nullptr, K::cCaseCocher, i % 2 == 0, QString("Élément %1").arg(i), i + 1, &FOrdres, i);
  }
  // The same two calls, in the same order, as at the start of paintEvent, so a test can read the
  // geometry without painting.
  void Rafraichir() {
    FPanel->TreeControl()->MettreAJourBarres();
    FPanel->PositionnerControles();
  }

  // Declared before the panel because members are destroyed in reverse order: the nodes point to
  // this list, so it has to go last.
  TOrdresNodeTreeControl FOrdres;
  std::unique_ptr<TQSSkinTreeControl> FPanel;
};

TEST_F(SkinTreeControl, Defaults) {
  EXPECT_EQ(FPanel->objectName(), "panel");
  // This value comes from Loaded, which the fixture has already called.
  EXPECT_EQ(FPanel->Indent(), 16);
  EXPECT_EQ(FPanel->EcartGauche(), 1);
  EXPECT_EQ(FPanel->EcartHaut(), 0);
  EXPECT_FALSE(FPanel->AvecChoixReduction());
  EXPECT_FALSE(FPanel->AvecGlisserDeplacer());
  EXPECT_FALSE(FPanel->AvecScrollBarHorizontal());
  EXPECT_TRUE(FPanel->ToutDeploye());
  EXPECT_TRUE(FPanel->TraitInsertionSkin());
  // No skin has been given yet, so the insertion line still has the tree's own colour.
  EXPECT_EQ(FPanel->CouleurTraitInsertion(), clHighlight);
  EXPECT_EQ(FPanel->TreeControl()->objectName(), "TreeControl");
  EXPECT_EQ(FPanel->PanelTreeControl()->objectName(), "PanelTreeControl");
  EXPECT_EQ(FPanel->VScroll()->objectName(), "FVScroll");
  EXPECT_EQ(FPanel->VScroll()->SkinDataName(), "vscrollbar");
  EXPECT_EQ(FPanel->HScroll()->SkinDataName(), "hscrollbar");
  EXPECT_EQ(FPanel->BoutonHaut()->toolTip(), QString::fromUtf8("Monter l'élément sélectionné"));
  EXPECT_EQ(FPanel->BoutonBas()->toolTip(), QString::fromUtf8("Descendre l'élément sélectionné"));
  TQSCustomArrondi* arrondi = FPanel->ArrondiDuControle();
  EXPECT_EQ(FPanel->GetRayonCourbure(), 2);
  // Empty from the constructor, and a paint with both bars hidden would leave it so.
  EXPECT_TRUE(arrondi->CoinsArrondis().EstVide());
  EXPECT_FALSE(arrondi->ParentRayonCourbure());
  EXPECT_TRUE(FPanel->GetBordure());
  EXPECT_EQ(FPanel->GetLargeurBordure(), 1u);
  ASSERT_TRUE(SkinnableDe(FPanel.get()));
  ASSERT_TRUE(ArrondissableDe(FPanel.get()));
}

TEST_F(SkinTreeControl, UnknownIdentsAnswerFalseAndChangeNothing) {
  Racines(2);
  EXPECT_TRUE(FPanel->EstCoche(1));
  EXPECT_FALSE(FPanel->EstCoche(2));
  EXPECT_TRUE(FPanel->EstValide(2));
  EXPECT_FALSE(FPanel->EstCoche(99));
  EXPECT_FALSE(FPanel->EstValide(99));
  EXPECT_EQ(FPanel->NoeudParIdent(99), nullptr);
  EXPECT_EQ(FPanel->DonneeNoeud(99), nullptr);
  // With no node to find, the call returns early; the checks below would show a change made to
  // another node by mistake.
  FPanel->Cocher(99, true);
  FPanel->Cocher(2, true);
  EXPECT_TRUE(FPanel->EstCoche(2));
  // Check boxes are independent: checking ident 2 leaves ident 1 checked.
  EXPECT_TRUE(FPanel->EstCoche(1));
  const QRect r = FPanel->TreeControl()->visualItemRect(FPanel->NoeudParIdent(2));
  // visualItemRect and NoeudEnPosition share viewport coordinates, so the centre of a row must
  // lead back to its node.
  EXPECT_EQ(FPanel->NoeudEnPosition(r.center().x(), r.center().y()), FPanel->NoeudParIdent(2));
  FPanel->Vider();
  EXPECT_EQ(FPanel->PremierNoeud(), nullptr);
  // Clearing drops the data records the tree created for the nodes, not just the visible items.
  EXPECT_EQ(FPanel->TreeControl()->NombreDonnees(), 0u);
}

TEST_F(SkinTreeControl, WithoutReorderingArrowsHiddenBarOnlyWhileOverflowing) {
  Racines(3);
  Rafraichir();
  EXPECT_TRUE(FPanel->BoutonHaut()->isHidden());
  EXPECT_TRUE(FPanel->VScroll()->isHidden());
  // Brings the tree to 13 rows, more than a height of 120 can hold. These nodes have no order list
  // and take the default element of -1.
  for (int i = 0; i < 10; ++i) FPanel->AjouterNoeud(nullptr, K::cLibelle, false, "Libellé", 100 + i);
  Rafraichir();
  EXPECT_FALSE(FPanel->VScroll()->isHidden());
  EXPECT_TRUE(FPanel->VScroll()->isEnabled());
  // Without arrows the bar starts at the very top, over the outline.
  EXPECT_EQ(FPanel->VScroll()->y(), 0);
  test::TPlancheContact planche("TQSSkinTreeControl", 3);
  planche.Ajouter("defilement", *FPanel);
  FPanel->SetAvecGlisserDeplacer(true);
  Rafraichir();
  planche.Ajouter("reordonnancement", *FPanel);
  // Reordering is still on, so the last picture shows a tree that fits, with its bar disabled.
  FPanel->Vider();
  Racines(2);
  Rafraichir();
  planche.Ajouter("tient", *FPanel);
  EXPECT_FALSE(planche.Enregistrer("SkinTreeControl").isEmpty());
}

// The counterpart of the previous test: three rows hid the bar there, while here the same three
// rows keep it visible but disabled, so the column under the arrows is not left empty.
TEST_F(SkinTreeControl, WithReorderingAFittingTreeShowsTheBarDisabledUnderTheButtons) {
  FPanel->SetAvecGlisserDeplacer(true);
  Racines(3);
  Rafraichir();
  EXPECT_FALSE(FPanel->BoutonHaut()->isHidden());
  EXPECT_FALSE(FPanel->VScroll()->isHidden());
  EXPECT_FALSE(FPanel->VScroll()->isEnabled());
  EXPECT_EQ(FPanel->VScroll()->y(), FPanel->BoutonHaut()->height() + FPanel->BoutonBas()->height() + 2);
  EXPECT_EQ(FPanel->BoutonHaut()->y(), 1);
  EXPECT_EQ(FPanel->BoutonBas()->y(), 1 + FPanel->BoutonHaut()->height() + 1);
}

// With three roots on one list, the first has position 0, so only the down arrow comes on, and the
// last has no following sibling, so only the up arrow does.
TEST_F(SkinTreeControl, ArrowsFollowTheOrderOfTheSelection) {
  FPanel->SetAvecGlisserDeplacer(true);
  Racines(3);
  TTreeNode* premier = FPanel->NoeudParIdent(1);
  FPanel->Selectionner(premier);
  EXPECT_FALSE(FPanel->BoutonHaut()->isEnabled());
  EXPECT_TRUE(FPanel->BoutonBas()->isEnabled());
  // Asked directly, without the button, the move is refused because no placed sibling comes before
  // the first root.
  EXPECT_FALSE(FPanel->MonterSelection());
  FPanel->Selectionner(FPanel->NoeudParIdent(3));
  EXPECT_TRUE(FPanel->BoutonHaut()->isEnabled());
  EXPECT_FALSE(FPanel->BoutonBas()->isEnabled());
  EXPECT_FALSE(FPanel->DescendreSelection());
  // Up through the button: the order list and the roots change.
  FPanel->BoutonHaut()->Click();
  // Ident 3 is element 2, which changes places with element 1. Element 3 belongs to no node and
  // keeps its place.
  EXPECT_EQ(FOrdres.Items(), (std::vector<int32_t>{0, 2, 1, 3}));
  EXPECT_EQ(FPanel->TreeControl()->topLevelItem(1), FPanel->NoeudParIdent(3));
  EXPECT_EQ(FPanel->TreeControl()->Selection(), FPanel->NoeudParIdent(3));
  // Works without selecting again, because the moved node is still the selection, and it brings
  // the list back to its first order.
  EXPECT_TRUE(FPanel->DescendreSelection());
  EXPECT_EQ(FOrdres.Items(), (std::vector<int32_t>{0, 1, 2, 3}));
  // A node without a place is passed over by the ordered siblings.
  FPanel->AjouterNoeud(nullptr, K::cLibelle, false, "Sans place", 50, nullptr, -1);
  TTreeNode* libre = FPanel->NoeudParIdent(50);
  EXPECT_EQ(FPanel->FrereSuivantOrdonne(libre), nullptr);
  // Only the candidates need a place, not the starting node, so the search from an unplaced node
  // still finds ident 3 before it.
  EXPECT_EQ(FPanel->FrerePrecedentOrdonne(libre), FPanel->NoeudParIdent(3));
  FPanel->Selectionner(libre);
  // The selection has a negative order, so MettreAJourBoutonsFleches returns before it looks at
  // the neighbours.
  EXPECT_FALSE(FPanel->BoutonHaut()->isEnabled());
  // Without reordering, both stay disabled.
  FPanel->SetAvecGlisserDeplacer(false);
  // Ident 2 has a placed neighbour on both sides, so only the reordering flag can be what keeps
  // the arrows off.
  FPanel->Selectionner(FPanel->NoeudParIdent(2));
  EXPECT_FALSE(FPanel->BoutonHaut()->isEnabled());
  EXPECT_FALSE(FPanel->BoutonBas()->isEnabled());
}

TEST_F(SkinTreeControl, PlacementFormulas) {
  // The bars shown by hand: the tree drives them no more.
  FPanel->TreeControl()->AttacherBarres(nullptr, nullptr);
  struct TCas {
    bool Glisser, Verticale, Horizontale;
  };
  for (const TCas& c : {TCas{false, false, false}, TCas{false, true, false}, TCas{false, true, true},
                        TCas{true, true, false}, TCas{true, true, true}}) {
    // Comes before the visibility calls because turning reordering off hides the vertical bar,
    // which would spoil the {false, true, ...} cases.
    FPanel->SetAvecGlisserDeplacer(c.Glisser);
    FPanel->VScroll()->setVisible(c.Verticale);
    FPanel->HScroll()->setVisible(c.Horizontale);
    FPanel->PositionnerControles();
    SCOPED_TRACE(testing::Message() << c.Glisser << c.Verticale << c.Horizontale);
    const int lv = FPanel->VScroll()->width(), hh = FPanel->HScroll()->height();
    // Derived again from the widget's 200 x 120. A 16-pixel bar in both directions gives lp = 200
    // - 2 - 15 = 183 and hp = 120 - 2 - 15 = 103.
    const int lp = 200 - 2 - (c.Verticale ? lv - 1 : 0), hp = 120 - 2 - (c.Horizontale ? hh - 1 : 0);
    EXPECT_EQ(FPanel->PanelTreeControl()->geometry(), QRect(1, 1, lp, hp));
    // The default gaps are 1 on the left and 0 above, so the tree loses one pixel of width and no
    // height.
    EXPECT_EQ(FPanel->TreeControl()->geometry(), QRect(1, 0, lp - 1, hp));
    EXPECT_EQ(FPanel->HScroll()->geometry(), QRect(0, 1 + hp, lp + 2, hh));
    const int haut = c.Glisser ? FPanel->BoutonHaut()->height() + FPanel->BoutonBas()->height() + 2 : 0;
    EXPECT_EQ(FPanel->VScroll()->geometry(), QRect(1 + lp, haut, lv, hp - haut + 2));
    EXPECT_EQ(FPanel->BoutonHaut()->x(), 1 + lp + (lv - FPanel->BoutonHaut()->width()) / 2);
    EXPECT_EQ(FPanel->BoutonHaut()->isHidden(), !c.Glisser);
  }
  FPanel->SetEcartGauche(4);
  FPanel->SetEcartHaut(3);
  // No call to PositionnerControles is needed, since each setter lays the parts out again.
  EXPECT_EQ(FPanel->TreeControl()->pos(), QPoint(4, 3));
}

TEST_F(SkinTreeControl, RoundedCornersByVisibleBars) {
  using C = TCoinsArrondisKind;
  struct TCas {
    bool Glisser;
    int Lignes;
    bool Horizontale;
    TCoinsArrondis Coins;
  };
  // Two rows fit and 20 overflow. The third case has its bar visible only because of reordering,
  // and below the arrows, so the top right corner is absent. The last has the horizontal bar
  // alone, which affects both bottom corners.
  const TCas cas[] = {
      {false, 2, false, {}},
      {false, 20, false, {C::akHautDroit, C::akBasDroit}},
      {true, 2, false, {C::akBasDroit}},
      {false, 2, true, {C::akBasGauche, C::akBasDroit}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Lignes);
    FPanel->Vider();
    FPanel->SetAvecGlisserDeplacer(c.Glisser);
    FPanel->SetAvecScrollBarHorizontal(c.Horizontale);
    for (int i = 0; i < c.Lignes; ++i)
      FPanel->AjouterNoeud(nullptr, K::cCaseCocher, false,
                           c.Horizontale ? "Un texte bien plus long que le panneau n'est large, vraiment" : "Court",
                           i);
    // The corners are computed in paintEvent; without this capture, the check would read those of
    // the previous case.
    test::CaptureWidget(*FPanel);
    EXPECT_TRUE(FPanel->GetCoinsArrondis() == c.Coins);
  }
}

TEST_F(SkinTreeControl, RootsCollapsedAfterEachAdditionUnlessAllExpanded) {
  FPanel->SetAvecChoixReduction(true);
  FPanel->SetToutDeploye(false);
  TTreeNode* a = FPanel->AjouterNoeud(nullptr, K::cLibelle, false, "A", 1);
  FPanel->AjouterNoeud(a, K::cCaseCocher, true, "A1", 2);
  TTreeNode* b = FPanel->AjouterNoeud(nullptr, K::cLibelle, false, "B", 3);
  FPanel->AjouterNoeud(b, K::cCaseCocher, true, "B1", 4);
  // Adding A1 ended with ToutReduire over all the roots, so even the parent that just received a
  // child is closed.
  EXPECT_FALSE(a->isExpanded());
  EXPECT_FALSE(b->isExpanded());
  // Each addition selects the first root again, whatever was added last.
  EXPECT_EQ(FPanel->TreeControl()->Selection(), a);
  // A node added with no collapsing stays open.
  TTreeNode* c = FPanel->AjouterNoeud(nullptr, K::cLibelle, false, "C", 5, nullptr, -1, false);
  FPanel->AjouterNoeud(c, K::cCaseCocher, true, "C1", 6);
  // A new item starts closed, and ToutReduire does not touch a node without reduction, so C has
  // simply never been opened. Once ToutDeployer opens it, ToutReduire leaves it open, unlike A.
  EXPECT_FALSE(c->isExpanded());
  FPanel->ToutDeployer();
  FPanel->ToutReduire();
  EXPECT_TRUE(c->isExpanded());
  EXPECT_FALSE(a->isExpanded());
  FPanel->ToutDeployer();
  FPanel->ToutReduire();
  FPanel->SetToutDeploye(true);
  // Adding D runs ToutDeployer on the whole tree, which reopens A and B although neither was
  // touched.
  FPanel->AjouterNoeud(nullptr, K::cLibelle, false, "D", 7);
  EXPECT_TRUE(a->isExpanded());
  EXPECT_TRUE(b->isExpanded());
  // Without the collapse option nothing collapses.
  TQSSkinTreeControl sans;
  TTreeNode* e = sans.AjouterNoeud(nullptr, K::cLibelle, false, "E", 1);
  sans.SetToutDeploye(false);
  sans.AjouterNoeud(e, K::cCaseCocher, false, "E1", 2);
  // FToutDeploye is false here, yet the addition expands everything because FAvecChoixReduction is
  // false as well. For the same reason E was created without permission to reduce, so ToutReduire
  // cannot close it.
  EXPECT_TRUE(e->isExpanded());
  sans.ToutReduire();
  EXPECT_TRUE(e->isExpanded());
}

TEST_F(SkinTreeControl, SkinGivesColoursAndPicturesMissingOnesBlank) {
  TQSbsSkinData skin;
  skin.Charger(QStringLiteral(":/skin/ESSAI"));
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  // Set first, while the control has no state pictures yet; InitialiserSkinData sees the option
  // and passes the new pictures to the tree.
  FPanel->SetAvecChoixReduction(true);
  FPanel->SetQSSkinData(&skin);
  // Read right after SetQSSkinData, with no capture in between, so the skin has to be applied
  // during that call.
  EXPECT_EQ(FPanel->Color(), JeuCouleursCaramel().CouleurMoyen1);
  EXPECT_EQ(FPanel->GetCouleurBordure()->CouleurActive(), JeuCouleursCaramel().CouleurMoyen1);
  EXPECT_EQ(FPanel->CouleurTraitInsertion(), JeuCouleursCaramel().CouleurSombre);
  ASSERT_EQ(FPanel->ImagesNoeuds().size(), size_t(cNombreImagesNoeud));
  ASSERT_EQ(FPanel->ImagesEtat().size(), size_t(cNombreImagesEtat));
  EXPECT_TRUE(FPanel->ImagesEtat()[0].isNull());
  EXPECT_TRUE(FPanel->TreeControl()->AvecImagesEtat());
  // Without a skin insertion colour, the colour given stays.
  TQSSkinTreeControl autre;
  // Has to come before the skin, because the flag is read only while the skin data is being
  // applied.
  autre.SetTraitInsertionSkin(false);
  autre.SetCouleurTraitInsertion(0x123456);
  autre.SetQSSkinData(&skin);
  EXPECT_EQ(autre.CouleurTraitInsertion(), TColor(0x123456));
  // Enabling is the tree's.
  FPanel->SetEnabled(false);
  EXPECT_FALSE(FPanel->GetEnabled());
  EXPECT_FALSE(FPanel->TreeControl()->isEnabled());
}

TEST_F(SkinTreeControl, MouseUpIsForwarded) {
  Racines(2);
  int appels = 0;
  QPoint recu;
  FPanel->OnMouseUp = [&](Qt::MouseButton B, Qt::KeyboardModifiers, QPoint P) {
    EXPECT_EQ(B, Qt::LeftButton);
    recu = P;
    ++appels;
  };
  const QRect r = FPanel->TreeControl()->visualItemRect(FPanel->NoeudParIdent(2));
  // The y coordinate falls on the row of ident 2, which starts unchecked. The click both checks
  // the box and reaches the handler, with its viewport position unchanged.
  QTest::mouseClick(FPanel->TreeControl()->viewport(), Qt::LeftButton, {}, {30, r.center().y()});
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(recu, QPoint(30, r.center().y()));
  EXPECT_TRUE(FPanel->EstCoche(2));
  // In the margin: no mouse-up event.
  QTest::mouseClick(FPanel->TreeControl()->viewport(), Qt::LeftButton, {}, {30, 110});
  // With two rows, y = 110 is below the last one, so the count stays at 1.
  EXPECT_EQ(appels, 1);
}

TEST_F(SkinTreeControl, HorizontalBarScrollsTheTreeAndPaintsKeepIt) {
  FPanel->SetAvecScrollBarHorizontal(true);
  FPanel->AjouterNoeud(nullptr, K::cCaseCocher, false, "Un texte bien plus long que le panneau n'est large, vraiment", 1);
  // The paint calls MettreAJourBarres, which shows the bar for this long text; until then it may
  // still be hidden.
  test::CaptureWidget(*FPanel);
  ASSERT_FALSE(FPanel->HScroll()->isHidden());
  FPanel->HScroll()->setValue(10);
  EXPECT_EQ(FPanel->TreeControl()->horizontalScrollBar()->value(), 10);
  test::CaptureWidget(*FPanel);
  // Every paint updates the bars again, so this second reading fails if a paint sends the tree
  // back to its left edge.
  EXPECT_EQ(FPanel->TreeControl()->horizontalScrollBar()->value(), 10);
  // The node's left edge follows the scroll: 0 - 10 = -10.
  EXPECT_EQ(FPanel->TreeControl()->GaucheNoeud(FPanel->PremierNoeud()), -10);
  // Hidden again: the tree goes back to its left edge.
  FPanel->SetAvecScrollBarHorizontal(false);
  // The setter updates the bars itself, so the position returns to 0 without a paint.
  EXPECT_EQ(FPanel->TreeControl()->horizontalScrollBar()->value(), 0);
}

// The program's pictures the tree reads by name, with their sizes: the node
// pictures 0 to 12, the expansion pictures 1 to 5, the arrows' six looks.
struct TImageNommee {
  const char* Nom;
  QSize Taille;
};
// An arrow picture holds its six looks side by side, 6 * 14 = 84 pixels wide and 8 high.
constexpr QSize cNoeud(11, 11), cEtat(9, 16), cFleche(6 * 14, 8);
// Written out separately from the control's own name arrays, so a name changed there has to be
// changed here too.
const TImageNommee cImagesArbre[] = {
    {"BoutonRadioNonCocheActif", cNoeud},     {"BoutonRadioCocheActif", cNoeud},
    {"BoutonRadioNonCocheInactif", cNoeud},   {"BoutonRadioCocheInactif", cNoeud},
    {"BoutonRadioNonCocheEnfonce", cNoeud},   {"BoutonRadioCocheEnfonce", cNoeud},
    {"BoiteNonCocheeActive", cNoeud},         {"BoiteCocheeActive", cNoeud},
    {"BoiteNonCocheeInactive", cNoeud},       {"BoiteCocheeInactive", cNoeud},
    {"BoiteNonCocheeEnfoncee", cNoeud},       {"BoiteCocheeEnfoncee", cNoeud},
    {"DeploiementIcone", cNoeud},             {"DeploiementArbreVide", cEtat},
    {"DeploiementArbreFerme", cEtat},         {"DeploiementArbreOuvert", cEtat},
    {"DeploiementArbreOuvertGonfle", cEtat},  {"DeploiementArbreFermeGonfle", cEtat},
    {"FlecheVersLeHautPourListe", cFleche},   {"FlecheVersLeBasPourListe", cFleche},
};

// The control turns a missing picture into a blank one without any error, so this test is what
// reveals a resource that is absent or empty.
TEST_F(SkinTreeControl, EveryNamedPictureIsDrawnNotBlank) {
  for (const TImageNommee& attendue : cImagesArbre) {
    SCOPED_TRACE(attendue.Nom);
    const std::unique_ptr<TGraphic> image =
        CreerGraphiqueDepuisRessource(TBitmap::Class(), QString::fromLatin1(attendue.Nom));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Image().size(), attendue.Taille);
    // Something is drawn: more than one colour.
    const QImage& pixels = image->Image();
    bool plusieurs = false;
    // Compares each pixel with the one at (0, 0), and both loops stop at the first difference.
    for (int y = 0; y < pixels.height() && !plusieurs; ++y)
      for (int x = 0; x < pixels.width() && !plusieurs; ++x) plusieurs = pixels.pixel(x, y) != pixels.pixel(0, 0);
    EXPECT_TRUE(plusieurs);
  }
  // Through the skin: thirteen distinct node pictures, the expansion
  // pictures transparent where fuchsia, arrow buttons of one look's size.
  TQSbsSkinData skin;
  skin.Charger(QStringLiteral(":/skin/SKIN_COMMUN"));
  FPanel->SetAvecChoixReduction(true);
  FPanel->SetQSSkinData(&skin);
  const std::vector<QPixmap>& noeuds = FPanel->ImagesNoeuds();
  ASSERT_EQ(noeuds.size(), size_t(cNombreImagesNoeud));
  for (size_t i = 0; i < noeuds.size(); ++i) {
    EXPECT_EQ(noeuds[i].size(), cNoeud) << i;
    // Compares every pair once, 13 * 12 / 2 = 78 comparisons, to catch two names that lead to the
    // same picture.
    for (size_t j = 0; j < i; ++j) EXPECT_NE(noeuds[i].toImage(), noeuds[j].toImage()) << i << " " << j;
  }
  EXPECT_FALSE(noeuds[0].mask().isNull());  // a radio button is round
  const std::vector<QPixmap>& etats = FPanel->ImagesEtat();
  ASSERT_EQ(etats.size(), size_t(cNombreImagesEtat));
  // Starts at 1 because state picture 0 is blank and has no size.
  for (size_t i = 1; i < etats.size(); ++i) {
    EXPECT_EQ(etats[i].size(), cEtat) << i;
    // The top left pixel of each expansion picture has to be masked; the conversion to ARGB32
    // gives a format in which its alpha can be read.
    EXPECT_EQ(etats[i].toImage().convertToFormat(QImage::Format_ARGB32).pixelColor(0, 0).alpha(), 0) << i;
  }
  // The button takes the size of one look, not of the whole strip: 84 / 6 = 14.
  EXPECT_EQ(FPanel->BoutonHaut()->size(), QSize(14, 8));
  EXPECT_EQ(FPanel->BoutonBas()->size(), QSize(14, 8));
}

// The real look: the program's skin in the reference colours and recoloured,
// every kind of node, marked or not, valid or greyed, pressed, an expansion
// button under the pointer, and the arrow buttons.
TEST_F(SkinTreeControl, RealPicturesContactSheet) {
  TQSbsSkinData skin;
  skin.Charger(QStringLiteral(":/skin/SKIN_COMMUN"));
  test::TPlancheContact planche("TQSSkinTreeControl-images", 2);
  for (const bool recolore : {false, true}) {
    // The colours are chosen before the panel receives the skin, since its pictures are recoloured
    // when the skin is applied.
    skin.SetSkinJeuxCouleurs(recolore ? JeuCouleursCaramel() : JeuCouleursReference());
    TQSSkinTreeControl panel;
    panel.resize(230, 200);
    panel.Loaded();
    // Comes before the nodes, which would otherwise be created without permission to reduce and
    // could not show an expansion button that works.
    panel.SetAvecChoixReduction(true);
    panel.SetAvecGlisserDeplacer(true);
    panel.SetQSSkinData(&skin);
    panel.show();
    TTreeNode* cases = panel.AjouterNoeud(nullptr, K::cLibelle, false, "Cases", 1, &FOrdres, 0);
    panel.AjouterNoeud(cases, K::cCaseCocher, true, "Cochée", 2);
    panel.AjouterNoeud(cases, K::cCaseCocher, false, "Non cochée", 3);
    // Left unchecked so that its two children appear greyed.
    TTreeNode* parent = panel.AjouterNoeud(cases, K::cCaseCocher, false, "Parent décoché", 4);
    panel.AjouterNoeud(parent, K::cCaseCocher, true, "Grisée cochée", 5);
    panel.AjouterNoeud(parent, K::cRadioBouton, false, "Grisé", 6);
    TTreeNode* radios = panel.AjouterNoeud(nullptr, K::cLibelle, false, "Boutons radio", 7, &FOrdres, 1);
    panel.AjouterNoeud(radios, K::cRadioBouton, true, "Choisi", 8);
    panel.AjouterNoeud(radios, K::cRadioBouton, false, "Autre", 9);
    panel.AjouterNoeud(nullptr, K::cLibelle, false, "Réduit", 10, &FOrdres, 2);
    panel.AjouterNoeud(panel.NoeudParIdent(10), K::cCaseCocher, true, "Caché", 11);
    panel.ToutDeployer();
    // Has to follow the last addition, because each one expands the whole tree again. It leaves
    // one closed node beside the open ones.
    panel.TreeControl()->collapseItem(panel.NoeudParIdent(10));
    // This root lies between two others on the same order list, so both arrows are drawn enabled.
    panel.Selectionner(radios);
    test::CaptureWidget(panel);
    const QString jeu = recolore ? QStringLiteral("caramel") : QStringLiteral("olive");
    planche.Ajouter(jeu, panel);
    // Pressed on a mark, the pointer over an expansion button.
    QWidget* vue = panel.TreeControl()->viewport();
    const QRect ligne = panel.TreeControl()->visualItemRect(panel.NoeudParIdent(8));
    const int gauche = panel.TreeControl()->GaucheNoeud(panel.NoeudParIdent(8));
    // The button stays down until after the second picture, which would otherwise not show the
    // pressed look.
    QTest::mousePress(vue, Qt::LeftButton, {}, {gauche + 12, ligne.center().y()});
    const QRect ligneCases = panel.TreeControl()->visualItemRect(cases);
    // Four pixels from the node's left edge is over the expansion button, whereas the press above
    // used 12 to land on the mark.
    QTest::mouseMove(vue, {panel.TreeControl()->GaucheNoeud(cases) + 4, ligneCases.center().y()});
    planche.Ajouter(jeu + QStringLiteral(" enfoncé, survol"), panel);
    // Ends the press before the panel is destroyed at the end of this round.
    QTest::mouseRelease(vue, Qt::LeftButton, {}, {gauche + 12, ligne.center().y()});
  }
  EXPECT_FALSE(planche.Enregistrer("SkinTreeControl").isEmpty());
}

}  // namespace
}  // namespace ks
