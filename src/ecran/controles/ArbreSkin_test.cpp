/*
 * Tests the tree through synthetic mouse, key and focus events sent to a shown widget, then checks
 * node state, selection, pictures and order lists. The first fixture builds a small tree without
 * state pictures, and the second adds dragging and two order lists. Click positions are written as
 * offsets from a node's left edge, so they depend on the indent of 16 and the picture widths 9 and
 * 11. Some tests also save contact sheets of the drawn tree.
 */
#include "ecran/controles/ArbreSkin.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QtTest/QTest>
#include <memory>

#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/SkinTreeControl.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"
#include "impression/rendu/OrdresNodeTreeControl.h"

namespace ks {
namespace {

using K = TypeControlNoeud;

// Pictures of plain colours, one per number, so that a sheet shows which one
// a node draws.
std::vector<QPixmap> Pictures(int ANombre, QSize ATaille) {
  std::vector<QPixmap> images;
  for (int i = 0; i < ANombre; ++i) {
    QPixmap p(ATaille);
    // Spreads the hues evenly around the colour circle: with 4 pictures they are 0, 90, 180 and
    // 270.
    p.fill(QColor::fromHsv((i * 360 / ANombre) % 360, 200, 200));
    QPainter peintre(&p);
    peintre.setPen(Qt::black);
    peintre.drawRect(0, 0, ATaille.width() - 1, ATaille.height() - 1);
    images.push_back(p);
  }
  return images;
}

// No state pictures are set here, so a node's picture starts at its left edge and its text zone 11
// pixels further on.
class ArbreSkin : public test::TEssaiEcran {
 protected:
  ArbreSkin() {
    FArbre = std::make_unique<TQSSkinTreeControlFixe>();
    // A height of 120 shows 7 full rows of 16, enough for the small trees to fit without
    // scrolling.
    FArbre->resize(220, 120);
    FArbre->SetImages(Pictures(cNombreImagesNoeud, {11, 11}));
    FArbre->show();
  }

  // Creates the data in the tree, which owns it, then the node that points to it. The branch is
  // revalidated last, once the node has its place under its parent. Without an order list a node
  // cannot be reordered, as DeplacerNoeud refuses it.
  TTreeNode* Ajouter(TTreeNode* AParent, K AGenre, bool ACoche, const QString& ATexte,
                     TOrdresNodeTreeControl* AOrdres = nullptr, int AElement = -1) {
    TQSSkinDataNoeud* data = FArbre->CreerDonnee(AGenre, 0, AOrdres, AElement);
    data->SetCheck(ACoche);
    auto* noeud = new TTreeNode(data);
    noeud->setText(0, ATexte);
    if (AParent)
      AParent->addChild(noeud);
    else
      FArbre->addTopLevelItem(noeud);
    FArbre->RevaliderBranche(noeud);
    return noeud;
  }

  // Mouse events go to the viewport, because a scroll area handles them there and its coordinates
  // are the ones the zones use.
  QWidget* Vue() { return FArbre->viewport(); }
  // A point of ANoeud's row at x.
  QPoint Point(TTreeNode* ANoeud, int X) { return {X, FArbre->visualItemRect(ANoeud).center().y()}; }
  void Clic(QPoint P) { QTest::mouseClick(Vue(), Qt::LeftButton, {}, P); }
  // A move with the left button held (QTest's moves carry no button).
  void Deplacer(QPoint P) {
    // The fourth argument, the button that changed, is none for a move; the fifth holds the
    // buttons still down, which mouseMoveEvent checks before starting a drag.
    QMouseEvent evenement(QEvent::MouseMove, QPointF(P), QPointF(Vue()->mapToGlobal(P)), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(Vue(), &evenement);
  }
  // Leaves the button down, so that a test can look at the state during the drag; the release is
  // sent by the test itself.
  void Glisser(QPoint ADepart, const std::vector<QPoint>& APoints) {
    QTest::mousePress(Vue(), Qt::LeftButton, {}, ADepart);
    for (QPoint p : APoints) Deplacer(p);
  }

  std::unique_ptr<TQSSkinTreeControlFixe> FArbre;
};

TEST_F(ArbreSkin, HitZonesWithoutStatePicturesToggleTheMark) {
  TTreeNode* racine = Ajouter(nullptr, K::cCaseCocher, true, "Racine");
  TTreeNode* enfant = Ajouter(racine, K::cCaseCocher, false, "Enfant");
  FArbre->expandAll();
  // Depth 1 times the indent of 16, with no scroll.
  EXPECT_EQ(FArbre->GaucheNoeud(enfant), 16);
  Clic(Point(enfant, 15));  // margin
  EXPECT_FALSE(enfant->Data()->Check());
  EXPECT_EQ(FArbre->Selection(), nullptr);
  // One pixel to the right of the margin click: the first column of the node's zone already
  // toggles and selects.
  Clic(Point(enfant, 16));
  EXPECT_TRUE(enfant->Data()->Check());
  EXPECT_EQ(FArbre->Selection(), enfant);
  Clic(Point(enfant, 60));  // the text is the mark too without dragging
  EXPECT_FALSE(enfant->Data()->Check());
}

TEST_F(ArbreSkin, ExpansionButtonsAndPressedLook) {
  // The program's pictures, as the panel makes them from its skin.
  TQSbsSkinData skin;
  skin.Charger(QStringLiteral(":/skin/SKIN_COMMUN"));
  TQSSkinTreeControl panel;
  panel.SetAvecChoixReduction(true);
  panel.SetQSSkinData(&skin);
  FArbre->SetImages(panel.ImagesNoeuds());
  FArbre->SetImagesEtat(panel.ImagesEtat());
  FArbre->SetAvecBoutonsRacine(true);
  TTreeNode* libelle = Ajouter(nullptr, K::cLibelle, false, "Libellé");
  TTreeNode* parent = Ajouter(libelle, K::cCaseCocher, true, "Parent");
  TTreeNode* feuille = Ajouter(parent, K::cCaseCocher, true, "Feuille");
  // Makes this one node refuse to collapse, which the clicks below rely on.
  parent->Data()->SetReductionPossible(false);
  FArbre->expandAll();
  EXPECT_EQ(FArbre->NumeroEtat(feuille), cEtatVide);
  EXPECT_EQ(FArbre->NumeroEtat(parent), cEtatOuvert);
  // A label's button runs to L + 20.
  Clic(Point(libelle, 19));
  // The click collapses the label and asks its descendants to collapse too; the parent refuses and
  // stays open inside it.
  EXPECT_FALSE(libelle->isExpanded());
  Clic(Point(libelle, 19));
  EXPECT_TRUE(libelle->isExpanded());
  EXPECT_TRUE(parent->isExpanded());  // expanded again one level, its child kept open
  // A node that may not collapse stays open.
  Clic(Point(parent, 16 + 4));
  EXPECT_TRUE(parent->isExpanded());
  EXPECT_TRUE(parent->Data()->Check());
  // Over the button: swollen.
  QTest::mouseMove(Vue(), Point(parent, 16 + 4));
  // The hovered node is set by a move with no button held, and only because state pictures are in
  // use.
  EXPECT_EQ(FArbre->NoeudBoutonSurvole(), parent);
  EXPECT_EQ(FArbre->NumeroEtat(parent), cEtatOuvertGonfle);
  // The leaf's empty button is margin: nothing toggles.
  Clic(Point(feuille, 32 + 8));
  EXPECT_TRUE(feuille->Data()->Check());
  // Pressed on the mark: the pressed look until released.
  QTest::mousePress(Vue(), Qt::LeftButton, {}, Point(feuille, 32 + 12));
  // The leaf is at depth 2, so its zone starts at 32. Its picture lies from 41 to 51, after the 9
  // pixels of the state picture, and the press at 44 falls on it.
  EXPECT_TRUE(FArbre->Enfonce());
  EXPECT_EQ(feuille->ImageIndex(), 11);
  EXPECT_EQ(FArbre->NoeudEnfonce(), feuille);
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, Point(feuille, 32 + 12));
  EXPECT_FALSE(FArbre->Enfonce());
  // The press alone changed only the picture, from the checked box to its pressed form 11; the
  // release toggles it, and 6 is the unchecked picture.
  EXPECT_FALSE(feuille->Data()->Check());
  EXPECT_EQ(feuille->ImageIndex(), 6);

  test::TPlancheContact planche("TQSSkinTreeControlFixe", 3);
  planche.Ajouter("etats", *FArbre);
  FArbre->collapseItem(parent);
  planche.Ajouter("reduit", *FArbre);
  EXPECT_FALSE(planche.Enregistrer("ArbreSkin").isEmpty());
}

TEST_F(ArbreSkin, HitZonesFollowTheHorizontalScroll) {
  // Narrower than both texts, so the tree gets a horizontal range.
  FArbre->resize(80, 120);
  TTreeNode* racine = Ajouter(nullptr, K::cLibelle, false, "Un libellé bien plus long que l'arbre n'est large");
  TTreeNode* enfant = Ajouter(racine, K::cCaseCocher, false, "Une case au texte plus long encore que le libellé");
  FArbre->expandAll();
  // Runs the pending layout, so that the scroll range is known before it is checked.
  FArbre->MettreAJourBarres();
  ASSERT_GT(FArbre->horizontalScrollBar()->maximum(), 10);
  // The value holds because no horizontal bar is attached; with a hidden one, MettreAJourBarres
  // would put it back to 0.
  FArbre->horizontalScrollBar()->setValue(10);
  // 16 for the depth minus the scroll of 10. The clicks at 5 and 6 then test both sides of this
  // edge.
  EXPECT_EQ(FArbre->GaucheNoeud(enfant), 6);
  Clic(Point(enfant, 5));
  EXPECT_FALSE(enfant->Data()->Check());
  Clic(Point(enfant, 6));
  EXPECT_TRUE(enfant->Data()->Check());
}

TEST_F(ArbreSkin, DoubleClickOnALabelExpandsWithoutToggling) {
  TTreeNode* libelle = Ajouter(nullptr, K::cLibelle, false, "Libellé");
  TTreeNode* boite = Ajouter(nullptr, K::cCaseCocher, false, "Case");
  Ajouter(libelle, K::cCaseCocher, false, "Enfant");
  Ajouter(boite, K::cCaseCocher, false, "Enfant");
  // Both nodes have a child and start collapsed, so an expansion can only come from the double
  // click.
  QTest::mouseDClick(Vue(), Qt::LeftButton, {}, Point(libelle, 30));
  EXPECT_TRUE(libelle->isExpanded());
  // On a box a double click is two clicks.
  QTest::mouseDClick(Vue(), Qt::LeftButton, {}, Point(boite, 30));
  EXPECT_FALSE(boite->isExpanded());
}

TEST_F(ArbreSkin, SpaceAndEnterToggleTheSelectedNodeFocusLossClears) {
  TTreeNode* a = Ajouter(nullptr, K::cCaseCocher, false, "A");
  FArbre->setFocus();
  FArbre->Selectionner(a);
  // The first key starts from an unchecked box and expects picture 10, the second from the checked
  // box it left and expects 11.
  for (Qt::Key touche : {Qt::Key_Space, Qt::Key_Return}) {
    const bool avant = a->Data()->Check();
    QTest::keyPress(FArbre.get(), touche);
    // The box changes on the key's release, so between the two events only the pressed state and
    // the picture differ.
    EXPECT_TRUE(FArbre->Enfonce());
    EXPECT_EQ(a->ImageIndex(), avant ? 11 : 10);
    QTest::keyRelease(FArbre.get(), touche);
    EXPECT_FALSE(FArbre->Enfonce());
    EXPECT_NE(a->Data()->Check(), avant);
  }
  // Sent directly to the tree, so that the result does not depend on which window the system makes
  // active.
  QFocusEvent perte(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(FArbre.get(), &perte);
  EXPECT_EQ(FArbre->Selection(), nullptr);
}

// Three roots share one order list and the two children of Bêta another, so a root and a child can
// never be reordered against each other.
class ArbreSkinGlisser : public ArbreSkin {
 protected:
  ArbreSkinGlisser() : FOrdres(3), FOrdresEnfants(2) {
    FArbre->SetAvecGlisser(true);
    // Starts from the identity order 0, 1, 2, which makes the lists expected after a drop easy to
    // read.
    for (int i = 0; i < 3; ++i) FOrdres.SetElement(i, i);
    FOrdresEnfants.SetElement(0, 0);
    FOrdresEnfants.SetElement(1, 1);
    FA = Ajouter(nullptr, K::cCaseCocher, true, "Alpha", &FOrdres, 0);
    FB = Ajouter(nullptr, K::cCaseCocher, true, "Bêta", &FOrdres, 1);
    FC = Ajouter(nullptr, K::cCaseCocher, true, "Gamma", &FOrdres, 2);
    FB1 = Ajouter(FB, K::cCaseCocher, true, "Bêta 1", &FOrdresEnfants, 0);
    FB2 = Ajouter(FB, K::cCaseCocher, true, "Bêta 2", &FOrdresEnfants, 1);
    FArbre->expandAll();
  }
  // A point 12 pixels inside the text, so that a press there makes a drag candidate and does not
  // hit the mark. The vertical shift selects the upper or lower half of the row.
  QPoint Texte(TTreeNode* N, int ADecalageY = 0) {
    const QRect r = FArbre->RectangleTexte(N);
    return {r.left() + 12, r.center().y() + ADecalageY};
  }

  TOrdresNodeTreeControl FOrdres, FOrdresEnfants;
  TTreeNode *FA, *FB, *FC, *FB1, *FB2;
};

TEST_F(ArbreSkinGlisser, AfterTheLowerHalfThroughTheOrderList) {
  // The first move travels 10 + 1 = 11 pixels, past Qt's default drag distance of 10. The second
  // ends 3 below the centre of Gamma, in its lower half, which means after it.
  Glisser(Texte(FA), {Texte(FA, 1) + QPoint(10, 0), Texte(FC, 3)});
  EXPECT_TRUE(FArbre->GlisserEnCours());
  EXPECT_EQ(FArbre->NoeudInsertion(), FC);
  EXPECT_FALSE(FArbre->InsertionAvant());
  EXPECT_EQ(FArbre->RectangleInsertion().height(), 2);
  // Taken before the release, while the insertion line is still drawn.
  QImage image = test::CaptureWidget(*FArbre);
  test::TPlancheContact planche("TQSSkinTreeControlFixe-glisser", 2);
  planche.Ajouter("apres Gamma", image);
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, Texte(FC, 3));
  // Element 0 left the front and was placed after element 2.
  EXPECT_EQ(FOrdres.Items(), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_EQ(FArbre->topLevelItem(0), FB);
  EXPECT_EQ(FArbre->topLevelItem(2), FA);
  EXPECT_EQ(FArbre->Selection(), FA);
  // The roots were taken out and added again by the sort, so this checks that their expansion was
  // restored.
  EXPECT_TRUE(FB->isExpanded());
  EXPECT_EQ(FArbre->Candidat(), nullptr);
  EXPECT_TRUE(FA->Data()->Check());  // a drag toggles nothing
  EXPECT_EQ(FA->ImageIndex(), 7);     // nor stays pressed
  planche.Ajouter("depose", *FArbre);
  EXPECT_FALSE(planche.Enregistrer("ArbreSkin").isEmpty());
}

TEST_F(ArbreSkinGlisser, BeforeTheUpperHalfAndChildOfASiblingTargetsTheSibling) {
  // The pointer is over a child of Bêta, and the target becomes Bêta itself, the sibling of the
  // dragged node.
  Glisser(Texte(FC), {Texte(FC) + QPoint(10, 0), Texte(FB1, 2)});
  EXPECT_EQ(FArbre->NoeudInsertion(), FB);
  // No release comes in between: the new press resets the running drag and starts again from
  // Gamma.
  Glisser(Texte(FC), {Texte(FC) + QPoint(10, 0), Texte(FA, -4)});
  EXPECT_EQ(FArbre->NoeudInsertion(), FA);
  EXPECT_TRUE(FArbre->InsertionAvant());
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, Texte(FA, -4));
  // Dropped 4 above the centre of Alpha, element 2 goes before element 0.
  EXPECT_EQ(FOrdres.Items(), (std::vector<int32_t>{2, 0, 1}));
  EXPECT_EQ(FArbre->topLevelItem(0), FC);
}

TEST_F(ArbreSkinGlisser, DescendantAndAncestorRefusedNoDragWithoutCandidate) {
  // Bêta is dragged onto its own child: the drag does start, but no insertion target is accepted
  // and the release changes neither list.
  Glisser(Texte(FB), {Texte(FB) + QPoint(10, 0), Texte(FB1)});
  EXPECT_TRUE(FArbre->GlisserEnCours());
  EXPECT_EQ(FArbre->NoeudInsertion(), nullptr);
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, Texte(FB1));
  EXPECT_EQ(FOrdres.Items(), (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(FOrdresEnfants.Items(), (std::vector<int32_t>{0, 1}));
  // The reverse case, a child dragged onto its parent, is refused as well.
  Glisser(Texte(FB1), {Texte(FB1) + QPoint(10, 0), Texte(FB)});
  EXPECT_EQ(FArbre->NoeudInsertion(), nullptr);
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, Texte(FB));
  // Pressed on the mark: no candidate, no drag.
  Glisser(Point(FA, 4), {Texte(FC)});
  EXPECT_FALSE(FArbre->GlisserEnCours());
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, Texte(FC));
  EXPECT_EQ(FOrdres.Items(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(ArbreSkinGlisser, AutoScrollAtBothEdges) {
  // Shows 5 full rows out of 25 (3 roots, 2 children, 20 added nodes), so the tree can scroll.
  FArbre->resize(220, 80);
  TOrdresNodeTreeControl ordres(1);
  for (int i = 0; i < 20; ++i) Ajouter(nullptr, K::cCaseCocher, false, QString("Noeud %1").arg(i));
  FArbre->MettreAJourBarres();
  ASSERT_EQ(FArbre->verticalScrollBar()->value(), 0);
  // The first move starts the drag near the top edge, but the value is already 0 and nothing
  // scrolls. The second is within 10 pixels of the bottom and scrolls one row.
  Glisser(Texte(FA), {Texte(FA) + QPoint(10, 0), {40, FArbre->viewport()->height() - 5}});
  EXPECT_EQ(FArbre->verticalScrollBar()->value(), 1);
  Deplacer({41, FArbre->viewport()->height() - 4});
  EXPECT_EQ(FArbre->verticalScrollBar()->value(), 2);
  Deplacer({40, 5});
  EXPECT_EQ(FArbre->verticalScrollBar()->value(), 1);
  // This move brings the value from 1 to 0, and the next one checks that it stops there.
  Deplacer({41, 4});
  Deplacer({40, 5});
  EXPECT_EQ(FArbre->verticalScrollBar()->value(), 0);
  QTest::mouseRelease(Vue(), Qt::LeftButton, {}, {40, 5});
}

TEST_F(ArbreSkinGlisser, ScrollBarsFollowTheTree) {
  TQSbsSkinScrollBar verticale(Qt::Vertical), horizontale(Qt::Horizontal);
  FArbre->AttacherBarres(&verticale, &horizontale);
  // Reordering: the vertical bar always shows, disabled while all fits.
  EXPECT_FALSE(verticale.isHidden());
  // 5 rows fit in the 7 that the height of 120 can show.
  EXPECT_FALSE(verticale.isEnabled());
  EXPECT_TRUE(horizontale.isHidden());
  // Only 2 full rows remain for 5, so the bar becomes usable.
  FArbre->resize(220, 40);
  FArbre->MettreAJourBarres();
  EXPECT_TRUE(verticale.isEnabled());
  EXPECT_EQ(verticale.maximum(), FArbre->verticalScrollBar()->maximum());
  verticale.setValue(2);
  // Moving the attached bar scrolls the tree: the connection works in this direction too.
  EXPECT_EQ(FArbre->verticalScrollBar()->value(), 2);
  FArbre->SetAvecGlisser(false);
  // 12 rows now fit, and with dragging off an unneeded bar is hidden instead of disabled.
  FArbre->resize(220, 200);
  FArbre->MettreAJourBarres();
  EXPECT_TRUE(verticale.isHidden());
  // The bars are local and are destroyed before the fixture's tree, which must not keep pointers
  // to them.
  FArbre->AttacherBarres(nullptr, nullptr);
}

}  // namespace
}  // namespace ks
