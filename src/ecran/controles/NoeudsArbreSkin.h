// The nodes of the skinned tree control and their rules, without a widget:
// the kinds of node, the data object of a node, the marks and the validity
// that tie a node to its parent, children and siblings, the pictures a node
// shows, the hit zones of a row, the order of siblings and the targets of a
// drop. The tree view (ArbreSkin.h) draws and drives them.
//
// A node is a TTreeNode (a QTreeWidgetItem that carries its data object,
// not owned: the tree keeps the data objects of its nodes). The rules work
// on items outside any tree view too (the tests build trees of items alone);
// an item in a view repaints itself when its pictures change.
//
// Threads: the interface thread.
#pragma once

#include <QList>
#include <QString>
#include <QTreeWidgetItem>
#include <cstdint>

#include "core/objects/Objet.h"
#include "impression/moteur/Canevas.h"
#include "impression/moteur/Couleurs.h"

namespace ks {

class TOrdresNodeTreeControl;

enum class TypeControlNoeud : uint8_t {
  cCaseCocherLier,      // linked check box: one of its linked siblings stays checked
  cCaseCocherPropager,  // propagating check box: its mark goes down to its children and up to its parent
  cCaseCocher,          // plain check box
  cRadioBouton,         // radio button
  cLibelle              // label
};

// The numbers of a node's pictures in the tree's node image list.
inline constexpr int cImageRadioNonCocheActif = 0;
inline constexpr int cImageBoiteNonCocheeActive = 6;
inline constexpr int cImageDeploiementIcone = 12;
inline constexpr int cNombreImagesNoeud = 13;
// The numbers of the state pictures (the expansion buttons); 0 shows nothing.
inline constexpr int cEtatAucun = 0;
inline constexpr int cEtatVide = 1;
inline constexpr int cEtatFerme = 2;
inline constexpr int cEtatOuvert = 3;
inline constexpr int cEtatOuvertGonfle = 4;
inline constexpr int cEtatFermeGonfle = 5;
inline constexpr int cNombreImagesEtat = 6;

// The data object of one node.
class TQSSkinDataNoeud : public TObject {
  KS_CLASSE_DECLAREE(TQSSkinDataNoeud, TObject)
 public:
  // AOrdresNoeud (not owned, may be nil) orders the node among its siblings
  // by AElementOrdonne (-1 for none).
  TQSSkinDataNoeud(TypeControlNoeud ATypeControl, int32_t AIdent, TOrdresNodeTreeControl* AOrdresNoeud,
                   int32_t AElementOrdonne);

  TOrdresNodeTreeControl* OrdresNoeud() const { return FOrdresNoeud; }
  int32_t ElementOrdonne() const { return FElementOrdonne; }
  TypeControlNoeud NodeTypeControl() const { return FTypeControl; }
  int32_t Ident() const { return FIdent; }
  bool ReductionPossible() const { return FReductionPossible; }
  void SetReductionPossible(bool AValeur) { FReductionPossible = AValeur; }
  const QString& FontName() const { return FFontName; }
  void SetFontName(const QString& AValeur) { FFontName = AValeur; }
  TFontStyles FontStyles() const { return FFontStyles; }
  void SetFontStyles(TFontStyles AValeur) { FFontStyles = AValeur; }
  bool AvecHint() const { return FAvecHint; }
  void SetAvecHint(bool AValeur) { FAvecHint = AValeur; }
  const QString& TexteHint() const { return FTexteHint; }
  void SetTexteHint(const QString& AValeur) { FTexteHint = AValeur; }
  bool Check() const { return FCheck; }
  void SetCheck(bool AValeur) { FCheck = AValeur; }
  bool Valide() const { return FValide; }
  void SetValide(bool AValeur) { FValide = AValeur; }
  TColor FontColorValide() const { return FFontColorValide; }
  void SetFontColorValide(TColor AValeur) { FFontColorValide = AValeur; }
  TColor FontColorNonValide() const { return FFontColorNonValide; }
  void SetFontColorNonValide(TColor AValeur) { FFontColorNonValide = AValeur; }

  // The position of the element in the order list; -1 without a list or
  // when the list does not hold it.
  int32_t GetOrdre() const;
  // The number of the node's picture (the constants above); AEtatClicke is
  // the pressed look (an invalid node never shows it).
  int NumeroImage(bool AEtatClicke) const;

 private:
  TOrdresNodeTreeControl* FOrdresNoeud;
  int32_t FElementOrdonne;
  TypeControlNoeud FTypeControl;
  int32_t FIdent;
  bool FReductionPossible = true;
  QString FFontName = QStringLiteral("Arial");
  TFontStyles FFontStyles;
  bool FAvecHint = false;
  QString FTexteHint;
  bool FCheck = false;
  bool FValide = true;
  TColor FFontColorValide = 0;
  TColor FFontColorNonValide = clGrayText;
};

// The number of a state picture: a node without children shows the empty
// button, else the open or closed one, swollen while the pointer is over it.
int NumeroImageEtat(bool AAvecEnfants, bool ADeploye, bool ASurvole);

// A node of the tree.
class TTreeNode : public QTreeWidgetItem {
 public:
  // AData (not owned) stays with the node.
  explicit TTreeNode(TQSSkinDataNoeud* AData) : QTreeWidgetItem(QTreeWidgetItem::UserType), FData(AData) {}

  TQSSkinDataNoeud* Data() const { return FData; }
  TTreeNode* Parent() const { return static_cast<TTreeNode*>(parent()); }
  TTreeNode* Enfant(int AIndex) const { return static_cast<TTreeNode*>(child(AIndex)); }
  // 0 for a root.
  int Profondeur() const;
  // The picture shown (the image and the selected image are one); -1 before
  // the first refresh.
  int ImageIndex() const { return FImageIndex; }
  // Sets the picture, repainting the node in its view when it changes.
  void SetImageIndex(int AImageIndex);
  // The node's picture from its data (AEnfonce: the pressed look).
  void RafraichirImage(bool AEnfonce = false);
  // A descendant of ANoeud (not ANoeud itself).
  bool EstDescendantDe(const QTreeWidgetItem* ANoeud) const;

 private:
  TQSSkinDataNoeud* FData;
  int FImageIndex = -1;
};

// How a mark is set.
enum TModeCocher : int { cmDepuisEnfant = 0, cmDepuisUtilisateur = 1, cmDepuisParent = 2 };

// The rules of marks and validity. AAvecBoutonsRacine: the tree shows its
// expansion buttons (a propagating box checked then expands).
class TReglesNoeuds {
 public:
  // Sets the mark of ANoeud by its kind's rule; the node's picture refreshed.
  static void CocherNoeud(TTreeNode* ANoeud, bool AValeur, int AMode, bool AAvecBoutonsRacine);
  // The validity of ANoeud, then of each child's branch in order, then the
  // climb to the root (a propagating box with children is valid when one
  // child is).
  static void RevaliderBranche(TTreeNode* ANoeud);
  // A valid node that is no label takes the other mark from the user.
  static void BasculerNoeud(TTreeNode* ANoeud, bool AAvecBoutonsRacine);
  // The order of two siblings: -1, 0 or 1 by their positions in their order
  // lists, 0 when either has none.
  static int Comparer(const TTreeNode* A, const TTreeNode* B);
  // ANoeuds in the order of Comparer, nodes comparing equal kept in their order.
  static void TrierStable(QList<QTreeWidgetItem*>& ANoeuds);
  // The children of AParent sorted again, then each child's.
  static void TrierEnfants(QTreeWidgetItem* AParent);
  // The node ACandidat may be dropped on when the pointer is over ANoeud:
  // nil over the candidate, one of its descendants or ancestors; else
  // ANoeud or its ancestor that is the candidate's sibling (nil when none).
  static TTreeNode* CibleDepot(TTreeNode* ACandidat, TTreeNode* ANoeud);
  // The move of ACandidat next to ACible is possible: both in one order
  // list, both placed in it, different elements.
  static bool DeplacementPossible(const TTreeNode* ACandidat, const TTreeNode* ACible);
};

// The zones of a row at x, L being the left edge of the node's zone.
struct TZonesNoeud {
  bool Marge = false;           // no node, left of L, or the empty button of a leaf
  bool BoutonDeploiement = false;
  bool ZoneTexte = false;       // dragging on only
  bool Marque = false;
};
// AAvecNoeud: a node is at the point.
TZonesNoeud ZonesEnX(int X, int L, bool AAvecNoeud, bool AAvecImagesEtat, bool AAvecGlisser, bool AAvecEnfants,
                     bool AEstLibelle);

}  // namespace ks
