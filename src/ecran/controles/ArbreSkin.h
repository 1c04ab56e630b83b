// The inner tree view of the skinned tree control (TQSSkinTreeControlFixe):
// a QTreeWidget without frame, root decoration, indentation of its own or
// scroll bars of its own. Its delegate draws each row: white, the state
// picture (the expansion button, 9 × 16) at L, the node's picture (11 × 11),
// then the text in the node's font and in its valid or invalid colour. L, the
// left edge of a node's zone, is Indent × depth minus the horizontal scroll;
// hits are computed from it and never from Qt's indentation.
//
// Drag and drop uses plain mouse events: a press on a node's text (dragging
// on) makes the drag candidate, a move past the drag distance starts the
// drag, the insertion line is painted in the viewport, the release drops.
// The skinned bars of the panel are driven from the tree's own scroll values
// (MettreAJourBarres), and their moves scroll the tree.
//
// The tree draws no frame of its own: every point of it is client area.
//
// Threads: the interface thread. Ownership: the tree owns the data objects
// of its nodes (freed by Vider and with the tree), not the bars.
#pragma once

#include <QPixmap>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ecran/controles/NoeudsArbreSkin.h"
#include "impression/moteur/Couleurs.h"

namespace ks {

class TQSbsSkinScrollBar;

class TQSSkinTreeControlFixe : public QTreeWidget {
 public:
  // The height of a row (the state pictures' height).
  static constexpr int cHauteurLigne = 16;

  explicit TQSSkinTreeControlFixe(QWidget* AParent = nullptr);
  ~TQSSkinTreeControlFixe() override;

  // A data object kept in the tree's list until Vider.
  TQSSkinDataNoeud* CreerDonnee(TypeControlNoeud ATypeControl, int32_t AIdent, TOrdresNodeTreeControl* AOrdres,
                                int32_t AElementOrdonne);
  // Every node and every data object removed.
  void Vider();
  size_t NombreDonnees() const { return FDonnees.size(); }

  int Indent() const { return FIndent; }
  // Negative values become 0.
  void SetIndent(int AValeur);
  // The expansion buttons (the panel's collapse option).
  bool AvecBoutonsRacine() const { return FAvecBoutonsRacine; }
  void SetAvecBoutonsRacine(bool AValeur);
  // Dragging and reordering (the panel's reordering option).
  bool AvecGlisser() const { return FAvecGlisser; }
  void SetAvecGlisser(bool AValeur) { FAvecGlisser = AValeur; }
  bool BarreHorizontalePermise() const { return FBarreHorizontalePermise; }
  void SetBarreHorizontalePermise(bool AValeur) { FBarreHorizontalePermise = AValeur; }
  TColor CouleurTraitInsertion() const { return FCouleurTraitInsertion; }
  void SetCouleurTraitInsertion(TColor AValeur);

  // The node pictures by number (11 × 11), the state pictures (9 × 16; none:
  // no state pictures in use).
  void SetImages(std::vector<QPixmap> AImages);
  void SetImagesEtat(std::vector<QPixmap> AImages);
  const std::vector<QPixmap>& Images() const { return FImages; }
  bool AvecImagesEtat() const { return !FImagesEtat.empty(); }

  // The panel's bars (not owned; nil detaches), then MettreAJourBarres.
  void AttacherBarres(TQSbsSkinScrollBar* AVerticale, TQSbsSkinScrollBar* AHorizontale);
  void MettreAJourBarres();

  // What the panel gives: its up and down buttons refreshed, its parts
  // placed, its mouse-up event.
  std::function<void()> OnMettreAJourBoutons;
  std::function<void()> OnPositionner;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;

  // The rules, with this tree's expansion buttons.
  void CocherNoeud(TTreeNode* ANoeud, bool AValeur, int AMode);
  void BasculerNoeud(TTreeNode* ANoeud);
  void RevaliderBranche(TTreeNode* ANoeud) { TReglesNoeuds::RevaliderBranche(ANoeud); }
  // The whole tree sorted again by the order lists.
  void Trier();
  // The children of AParent sorted again (the roots for nil), recursively.
  void TrierSous(TTreeNode* AParent);
  // Moves ANoeud next to ACible through their order list; the siblings are
  // sorted again, ANoeud selected. Whether the order changed.
  bool DeplacerNoeud(TTreeNode* ANoeud, TTreeNode* ACible, bool AAvant);

  TTreeNode* NoeudDe(const QModelIndex& AIndex) const { return static_cast<TTreeNode*>(itemFromIndex(AIndex)); }
  TTreeNode* NoeudEnPoint(QPoint APoint) const { return static_cast<TTreeNode*>(itemAt(APoint)); }
  TTreeNode* Selection() const;
  // Selects ANoeud (nil clears the selection).
  void Selectionner(TTreeNode* ANoeud);
  // L of ANoeud in the viewport.
  int GaucheNoeud(const TTreeNode* ANoeud) const;
  // The rectangle of the node's text in the viewport.
  QRect RectangleTexte(const TTreeNode* ANoeud) const;
  // The zones at APoint of the viewport.
  TZonesNoeud ZonesEnPoint(QPoint APoint) const;
  // The state picture ANoeud shows now.
  int NumeroEtat(const TTreeNode* ANoeud) const;
  // Every node's picture from its data.
  void RafraichirImages();
  // ANoeud expanded, or collapsed when it may be, with its descendants.
  void DeployerTout(TTreeNode* ANoeud, bool ADeployer);

  // The state of the mouse and keys, for the tests.
  bool Enfonce() const { return FEnfonce; }
  TTreeNode* Candidat() const { return FCandidat; }
  TTreeNode* NoeudEnfonce() const { return FNoeudEnfonce; }
  TTreeNode* NoeudBoutonSurvole() const { return FNoeudBoutonSurvole; }
  TTreeNode* NoeudInsertion() const { return FNoeudInsertion; }
  bool InsertionAvant() const { return FInsertionAvant; }
  TTreeNode* NoeudHint() const { return FNoeudHint; }
  bool GlisserEnCours() const { return FGlisserEnCours; }
  // The insertion line's rectangle in the viewport (empty without one).
  QRect RectangleInsertion() const;
  // The count of rows that show fully, of all nodes, of expanded rows.
  int NombreVisibles() const;
  int NombreNoeuds() const;
  int NombreLignes() const;

  void setVisible(bool AVisible) override;

 protected:
  void mousePressEvent(QMouseEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void mouseMoveEvent(QMouseEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void keyReleaseEvent(QKeyEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  class TDelegue;
  void Appuyer(QMouseEvent* AEvenement);
  // The drag over APoint: the target and the side, with auto-scroll.
  void SurvolGlisser(QPoint APoint, bool ADefiler);
  void Deposer(QPoint APoint);
  void MettreAJourBoutons() {
    if (OnMettreAJourBoutons) OnMettreAJourBoutons();
  }

  std::vector<std::unique_ptr<TQSSkinDataNoeud>> FDonnees;
  std::vector<QPixmap> FImages;
  std::vector<QPixmap> FImagesEtat;
  TQSbsSkinScrollBar* FVScroll = nullptr;
  TQSbsSkinScrollBar* FHScroll = nullptr;
  bool FMiseAJourBarres = false;
  bool FBarreHorizontalePermise = false;
  bool FAvecBoutonsRacine = false;
  bool FAvecGlisser = false;
  int FIndent = 16;
  TTreeNode* FCandidat = nullptr;
  TTreeNode* FNoeudEnfonce = nullptr;
  TTreeNode* FNoeudBoutonSurvole = nullptr;
  TTreeNode* FNoeudInsertion = nullptr;
  TTreeNode* FNoeudHint = nullptr;
  bool FInsertionAvant = false;
  bool FGlisserEnCours = false;
  QPoint FDepartGlisser;
  TColor FCouleurTraitInsertion = clHighlight;
  bool FEnfonce = false;
  bool FDoubleClic = false;
  bool FDeployeParDoubleClic = false;
};

}  // namespace ks
