/*
 * Keeps the marks, validity, pictures and order of tree nodes consistent with one another. A
 * user's click enters through BasculerNoeud, which lets CocherNoeud change marks by the node's
 * kind and then has RevaliderBranche recompute validity, first down the branch and then up to the
 * root. Marks and validity live in the data objects, and the picture number is derived from them,
 * so a change of either needs a RafraichirImage to become visible. Sorting and dropping rest on
 * GetOrdre instead. Items are cast to TTreeNode without a check, so a tree handled here must hold
 * no other item type.
 */
#include "ecran/controles/NoeudsArbreSkin.h"

#include <QTreeWidget>
#include <functional>
#include <utility>

#include "impression/rendu/OrdresNodeTreeControl.h"

namespace ks {

KS_CLASSE_DEFINIE(TQSSkinDataNoeud)

TQSSkinDataNoeud::TQSSkinDataNoeud(TypeControlNoeud ATypeControl, int32_t AIdent, TOrdresNodeTreeControl* AOrdresNoeud,
                                   int32_t AElementOrdonne)
    : FOrdresNoeud(AOrdresNoeud), FElementOrdonne(AElementOrdonne), FTypeControl(ATypeControl), FIdent(AIdent) {}

int32_t TQSSkinDataNoeud::GetOrdre() const { return FOrdresNoeud ? FOrdresNoeud->GetOrdre(FElementOrdonne) : -1; }

// Radio pictures take 0 to 5, the three kinds of check box share 6 to 11, and a label has 12.
// Within a group, invalid adds 2, pressed adds 4 and checked adds 1: a pressed, checked, valid box
// gives 6 + 4 + 1 = 11, and the same box when invalid gives 6 + 2 + 1 = 9.
int TQSSkinDataNoeud::NumeroImage(bool AEtatClicke) const {
  if (FTypeControl == TypeControlNoeud::cLibelle) return cImageDeploiementIcone;
  int base = FTypeControl == TypeControlNoeud::cRadioBouton ? cImageRadioNonCocheActif : cImageBoiteNonCocheeActive;
  if (!FValide)
    base += 2;
  else if (AEtatClicke)
    base += 4;
  return base + (FCheck ? 1 : 0);
}

// The swollen pictures have no common offset (closed goes from 2 to 5, open from 3 to 4), so each
// case is named. A leaf ignores the other two arguments.
int NumeroImageEtat(bool AAvecEnfants, bool ADeploye, bool ASurvole) {
  if (!AAvecEnfants) return cEtatVide;
  if (ADeploye) return ASurvole ? cEtatOuvertGonfle : cEtatOuvert;
  return ASurvole ? cEtatFermeGonfle : cEtatFerme;
}

int TTreeNode::Profondeur() const {
  int n = 0;
  for (const QTreeWidgetItem* p = parent(); p; p = p->parent()) ++n;
  return n;
}

void TTreeNode::SetImageIndex(int AImageIndex) {
  // Avoids a needless repaint, as the rules refresh pictures even where nothing changed.
  if (AImageIndex == FImageIndex) return;
  FImageIndex = AImageIndex;
  emitDataChanged();
}

void TTreeNode::RafraichirImage(bool AEnfonce) {
  if (FData) SetImageIndex(FData->NumeroImage(AEnfonce));
}

bool TTreeNode::EstDescendantDe(const QTreeWidgetItem* ANoeud) const {
  for (const QTreeWidgetItem* p = parent(); p; p = p->parent())
    if (p == ANoeud) return true;
  return false;
}

namespace {

// The siblings of ANoeud with itself: its parent's children, or the roots of
// its view (itself alone outside a view).
QList<TTreeNode*> Fratrie(TTreeNode* ANoeud) {
  QList<TTreeNode*> liste;
  if (QTreeWidgetItem* parent = ANoeud->parent()) {
    for (int i = 0; i < parent->childCount(); ++i) liste.append(static_cast<TTreeNode*>(parent->child(i)));
  } else if (QTreeWidget* arbre = ANoeud->treeWidget()) {
    // A root has a null parent() even inside a view, so its siblings can only be read from the
    // view.
    for (int i = 0; i < arbre->topLevelItemCount(); ++i) liste.append(static_cast<TTreeNode*>(arbre->topLevelItem(i)));
  } else {
    liste.append(ANoeud);
  }
  return liste;
}

bool Coche(const QTreeWidgetItem* ANoeud) {
  auto* data = static_cast<const TTreeNode*>(ANoeud)->Data();
  return data && data->Check();
}

// The data must not be null; callers test Data() first.
TypeControlNoeud Genre(const TTreeNode* ANoeud) { return ANoeud->Data()->NodeTypeControl(); }

// Rule 1 for ANoeud, then for its descendants in order.
void ValiderDescendants(TTreeNode* ANoeud) {
  auto* data = ANoeud->Data();
  // A node without data stops the descent, and its descendants keep their validity.
  if (!data) return;
  if (TTreeNode* parent = ANoeud->Parent(); parent && parent->Data()) {
    auto* dp = parent->Data();
    // The parent must be valid and, unless it is a label or this node propagates, checked too. A
    // plain box under an unchecked plain box is thus invalid, while a propagating one there stays
    // valid. Roots, and nodes whose parent has no data, keep the value they had.
    data->SetValide(dp->Valide() && (dp->Check() || data->NodeTypeControl() == TypeControlNoeud::cCaseCocherPropager ||
                                     dp->NodeTypeControl() == TypeControlNoeud::cLibelle));
  }
  ANoeud->RafraichirImage();
  // Children come last because each reads the validity just set on its parent.
  for (int i = 0; i < ANoeud->childCount(); ++i) ValiderDescendants(ANoeud->Enfant(i));
}

}  // namespace

void TReglesNoeuds::CocherNoeud(TTreeNode* ANoeud, bool AValeur, int AMode, bool AAvecBoutonsRacine) {
  if (!ANoeud || !ANoeud->Data()) return;
  TQSSkinDataNoeud* data = ANoeud->Data();
  TTreeNode* parent = ANoeud->Parent();
  switch (data->NodeTypeControl()) {
    case TypeControlNoeud::cCaseCocherLier: {
      // A linked box with no sibling cannot be unchecked: it is set to true whatever was asked.
      if (AValeur || !parent || parent->childCount() < 2) {
        data->SetCheck(true);
        break;
      }
      TTreeNode* premierAutre = nullptr;
      bool autreCoche = false;
      for (int i = 0; i < parent->childCount(); ++i) {
        TTreeNode* frere = parent->Enfant(i);
        if (frere == ANoeud || !frere->Data() || Genre(frere) != TypeControlNoeud::cCaseCocherLier) continue;
        if (!premierAutre) premierAutre = frere;
        if (frere->Data()->Check()) autreCoche = true;
      }
      // With A checked and B and C not, unchecking A moves the mark to B, the first other linked
      // box. If another was already checked, A is simply cleared; if no other sibling is linked,
      // nothing changes.
      if (autreCoche) {
        data->SetCheck(false);
      } else if (premierAutre) {
        data->SetCheck(false);
        premierAutre->Data()->SetCheck(true);
        // The new mark changes what is valid below that sibling; this also refreshes its picture.
        RevaliderBranche(premierAutre);
      }
      break;
    }
    case TypeControlNoeud::cCaseCocherPropager: {
      if (!data->Valide()) break;
      if (AAvecBoutonsRacine && AValeur) ANoeud->setExpanded(true);
      // A change coming from a child does not go down again, or it would overwrite the marks of
      // that child's siblings.
      if ((AMode == cmDepuisUtilisateur || AMode == cmDepuisParent) && ANoeud->childCount() > 0)
        for (int i = 0; i < ANoeud->childCount(); ++i)
          CocherNoeud(ANoeud->Enfant(i), AValeur, cmDepuisParent, AAvecBoutonsRacine);
      // Set before the siblings are scanned below: the scan includes this node, and its old mark
      // would keep the parent checked.
      data->SetCheck(AValeur);
      if (parent && AMode != cmDepuisParent) {
        // The parent is checked as soon as one child is. Clearing one of two checked children
        // leaves it alone; clearing the second clears it too, and the climb goes on from there.
        bool valeurParent = AValeur;
        for (int i = 0; i < parent->childCount() && !valeurParent; ++i) valeurParent = Coche(parent->child(i));
        if (parent->Data() && valeurParent != parent->Data()->Check()) {
          CocherNoeud(parent, valeurParent, cmDepuisEnfant, AAvecBoutonsRacine);
          RevaliderBranche(parent);
        }
      } else if (!parent && AMode == cmDepuisEnfant) {
        // The climb has reached a root, so the whole tree under it is revalidated and repainted.
        RevaliderBranche(ANoeud);
        if (QTreeWidget* arbre = ANoeud->treeWidget()) arbre->viewport()->update();
      }
      break;
    }
    case TypeControlNoeud::cCaseCocher:
      data->SetCheck(AValeur);
      break;
    case TypeControlNoeud::cRadioBouton:
      // A radio button is not cleared directly; it loses its mark when another radio button among
      // its siblings takes it.
      if (!AValeur) break;
      for (TTreeNode* frere : Fratrie(ANoeud)) {
        if (frere == ANoeud || !frere->Data() || Genre(frere) != TypeControlNoeud::cRadioBouton) continue;
        frere->Data()->SetCheck(false);
        frere->RafraichirImage();
        RevaliderBranche(frere);
      }
      data->SetCheck(true);
      break;
    case TypeControlNoeud::cLibelle:
      break;
  }
  ANoeud->RafraichirImage();
}

void TReglesNoeuds::RevaliderBranche(TTreeNode* ANoeud) {
  if (!ANoeud) return;
  ValiderDescendants(ANoeud);
  // Starts at the node itself and works upwards, so each level reads child validity already
  // updated. Other kinds, and boxes without children, are passed over without ending the climb.
  for (TTreeNode* n = ANoeud; n; n = n->Parent()) {
    auto* data = n->Data();
    if (!data || data->NodeTypeControl() != TypeControlNoeud::cCaseCocherPropager || n->childCount() == 0) continue;
    bool valide = false;
    for (int i = 0; i < n->childCount() && !valide; ++i) valide = n->Enfant(i)->Data() && n->Enfant(i)->Data()->Valide();
    data->SetValide(valide);
    n->RafraichirImage();
  }
}

void TReglesNoeuds::BasculerNoeud(TTreeNode* ANoeud, bool AAvecBoutonsRacine) {
  if (!ANoeud || !ANoeud->Data()) return;
  auto* data = ANoeud->Data();
  if (!data->Valide() || data->NodeTypeControl() == TypeControlNoeud::cLibelle) return;
  CocherNoeud(ANoeud, !data->Check(), cmDepuisUtilisateur, AAvecBoutonsRacine);
  // Needed after CocherNoeud, which for a plain box changes the mark alone and leaves the validity
  // of its descendants behind.
  RevaliderBranche(ANoeud);
  if (QTreeWidget* arbre = ANoeud->treeWidget()) arbre->viewport()->update();
}

int TReglesNoeuds::Comparer(const TTreeNode* A, const TTreeNode* B) {
  // Not a transitive order: a node without a position equals both 1 and 3, although these differ.
  const int a = A->Data() ? A->Data()->GetOrdre() : -1, b = B->Data() ? B->Data()->GetOrdre() : -1;
  if (a == -1 || b == -1 || a == b) return 0;
  return a < b ? -1 : 1;
}

void TReglesNoeuds::TrierStable(QList<QTreeWidgetItem*>& ANoeuds) {
  // An insertion sort: "no position" compares equal to every node, which no
  // ordering of the standard sorts accepts.
  for (qsizetype i = 1; i < ANoeuds.size(); ++i) {
    // The node moves left only past greater neighbours and stops at the first equal one. Positions
    // 3, 1, none become 1, 3, none, but 3, none, 1 stays as it is, because the unplaced node
    // blocks the way.
    qsizetype j = i;
    while (j > 0 && Comparer(static_cast<TTreeNode*>(ANoeuds[i]), static_cast<TTreeNode*>(ANoeuds[j - 1])) < 0) --j;
    if (j != i) ANoeuds.move(i, j);
  }
}

void TReglesNoeuds::TrierEnfants(QTreeWidgetItem* AParent) {
  if (!AParent) return;
  QList<QTreeWidgetItem*> enfants;
  for (int i = 0; i < AParent->childCount(); ++i) enfants.append(AParent->child(i));
  QList<QTreeWidgetItem*> tries = enfants;
  TrierStable(tries);
  if (tries != enfants) {
    // Taking the children out of a view forgets their expansion: kept aside.
    QList<std::pair<QTreeWidgetItem*, bool>> deploiements;
    // A std::function, because the lambda calls itself to reach the whole subtree. It has to run
    // before takeChildren, and the states are set again only once the nodes are back in place.
    std::function<void(QTreeWidgetItem*)> noter = [&](QTreeWidgetItem* n) {
      deploiements.append({n, n->isExpanded()});
      for (int i = 0; i < n->childCount(); ++i) noter(n->child(i));
    };
    for (QTreeWidgetItem* e : enfants) noter(e);
    AParent->takeChildren();
    AParent->addChildren(tries);
    for (auto& [n, deploye] : deploiements) n->setExpanded(deploye);
  }
  // Deeper levels are sorted even when this one was already in order.
  for (QTreeWidgetItem* e : tries) TrierEnfants(e);
}

TTreeNode* TReglesNoeuds::CibleDepot(TTreeNode* ACandidat, TTreeNode* ANoeud) {
  if (!ACandidat || !ANoeud || ANoeud == ACandidat || ANoeud->EstDescendantDe(ACandidat) ||
      ACandidat->EstDescendantDe(ANoeud))
    return nullptr;
  // Climbs until the node shares the candidate's parent. If the candidate and A2 are children of
  // A, pointing at a child of A2 gives A2; pointing into another root's branch runs past the root
  // and gives null.
  TTreeNode* cible = ANoeud;
  while (cible && cible->parent() != ACandidat->parent()) cible = cible->Parent();
  return cible;
}

bool TReglesNoeuds::DeplacementPossible(const TTreeNode* ACandidat, const TTreeNode* ACible) {
  if (!ACandidat || !ACible || !ACandidat->Data() || !ACible->Data()) return false;
  const auto *a = ACandidat->Data(), *b = ACible->Data();
  // Positions have a meaning only within one list, hence the comparison of the list pointers.
  // Comparing elements also refuses two nodes that stand for the same one.
  return a->OrdresNoeud() && a->OrdresNoeud() == b->OrdresNoeud() && a->GetOrdre() >= 0 && b->GetOrdre() >= 0 &&
         a->ElementOrdonne() != b->ElementOrdonne();
}

TZonesNoeud ZonesEnX(int X, int L, bool AAvecNoeud, bool AAvecImagesEtat, bool AAvecGlisser, bool AAvecEnfants,
                     bool AEstLibelle) {
  TZonesNoeud z;
  // For a leaf with state pictures, the 9 pixels of its empty button count as margin, and the
  // other zones stay false.
  z.Marge = !AAvecNoeud || X < L || (AAvecImagesEtat && !AAvecEnfants && X < L + 9);
  if (z.Marge) return z;
  // With L = 100, state pictures, children and dragging on, a check box has its button at 100 to
  // 108, its mark at 109 to 120 and its text from 121. For a label the button reaches 119, leaving
  // only 120 to the mark.
  z.BoutonDeploiement = AAvecImagesEtat && AAvecEnfants && X < L + (AEstLibelle ? 20 : 9);
  z.ZoneTexte = AAvecGlisser && X > L + 20;
  // Without state pictures the mark covers the whole row, so it can be true together with
  // ZoneTexte.
  z.Marque = AAvecImagesEtat ? !z.BoutonDeploiement && !z.ZoneTexte : true;
  return z;
}

}  // namespace ks
