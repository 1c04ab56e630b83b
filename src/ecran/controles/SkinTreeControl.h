// The skinned tree control (TQSSkinTreeControl): the panel screens place on
// their forms. A bordered panel with rounded corners that holds the inner
// tree view (ArbreSkin.h) in its inner panel, a vertical and a horizontal
// skinned scroll bar and two small arrow buttons that move the selected node
// up or down in its order. Its skin data gives the colours and the tree's
// pictures (node pictures 0 to 12 and state pictures 1 to 5 by name, read
// from the program's resources; a missing one is the blank picture).
//
// The control answers IArrondissable through its outline and ISkinnable
// through its skin companion. A form calls Loaded once the control is built
// (indent 16, the bars attached to the tree).
//
// Threads: the interface thread. Ownership: the control owns its parts; the
// order lists given to AjouterNoeud are the caller's and outlive the nodes.
#pragma once

#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ecran/controles/ArbreSkin.h"
#include "ecran/skin/Arrondi.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TQSbsSkinScrollBar;
class TQSFlatBoutonImage;
class TQSbsSkinData;

class TQSSkinTreeControl : public QWidget, public TArrondissableParObjet<ISkinnable> {
 public:
  explicit TQSSkinTreeControl(QWidget* AParent = nullptr);
  ~TQSSkinTreeControl() override;

  // The parts.
  TQSCustomSkinnable* QSSkinInformations() const { return FQSSkinInformations.get(); }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  TQSSkinTreeControlFixe* TreeControl() const { return FTreeControl; }
  QWidget* PanelTreeControl() const { return FPanelTreeControl; }
  TQSbsSkinScrollBar* VScroll() const { return FVScroll; }
  TQSbsSkinScrollBar* HScroll() const { return FHScroll; }
  TQSFlatBoutonImage* BoutonHaut() const { return FBoutonHaut; }
  TQSFlatBoutonImage* BoutonBas() const { return FBoutonBas; }
  const std::vector<QPixmap>& ImagesNoeuds() const { return FImages; }
  const std::vector<QPixmap>& ImagesEtat() const { return FImagesEtat; }

  // Published properties.
  int Indent() const { return FTreeControl->Indent(); }
  void SetIndent(int AValeur) { FTreeControl->SetIndent(AValeur); }
  int EcartGauche() const { return FEcartGauche; }
  void SetEcartGauche(int AValeur);
  int EcartHaut() const { return FEcartHaut; }
  void SetEcartHaut(int AValeur);
  bool AvecChoixReduction() const { return FAvecChoixReduction; }
  void SetAvecChoixReduction(bool AValeur);
  bool AvecGlisserDeplacer() const { return FAvecGlisserDeplacer; }
  void SetAvecGlisserDeplacer(bool AValeur);
  bool AvecScrollBarHorizontal() const { return FTreeControl->BarreHorizontalePermise(); }
  void SetAvecScrollBarHorizontal(bool AValeur);
  bool ToutDeploye() const { return FToutDeploye; }
  void SetToutDeploye(bool AValeur) { FToutDeploye = AValeur; }
  bool TraitInsertionSkin() const { return FTraitInsertionSkin; }
  void SetTraitInsertionSkin(bool AValeur) { FTraitInsertionSkin = AValeur; }
  TColor CouleurTraitInsertion() const { return FTreeControl->CouleurTraitInsertion(); }
  void SetCouleurTraitInsertion(TColor AValeur) { FTreeControl->SetCouleurTraitInsertion(AValeur); }
  TColor Color() const { return FCouleur; }
  void SetColor(TColor AValeur);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont) { FFont = AFont; }
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;

  // Filling and reading the tree.
  void Vider();
  TTreeNode* AjouterNoeud(TTreeNode* AParent, TypeControlNoeud ATypeControl, bool ACheck, const QString& ATexte,
                          int32_t AIdent, TOrdresNodeTreeControl* AOrdres = nullptr, int32_t AElementOrdonne = -1,
                          bool AReductionPossible = true, bool ASansTri = false);
  // False when no node has AIdent.
  bool EstCoche(int32_t AIdent) const;
  bool EstValide(int32_t AIdent) const;
  // The first node in tree order with AIdent, nil when none.
  TTreeNode* NoeudParIdent(int32_t AIdent) const;
  TQSSkinDataNoeud* DonneeNoeud(int32_t AIdent) const;
  // Marks the first node with AIdent as the user would; nothing when none has it.
  void Cocher(int32_t AIdent, bool AValeur);
  // The node at (X, Y) of the tree, nil when none.
  TTreeNode* NoeudEnPosition(int X, int Y) const;
  void ToutDeployer();
  void ToutReduire();
  TTreeNode* PremierNoeud() const;
  void Selectionner(TTreeNode* ANoeud);

  // Reordering.
  TTreeNode* FrerePrecedentOrdonne(TTreeNode* ANoeud) const;
  TTreeNode* FrereSuivantOrdonne(TTreeNode* ANoeud) const;
  bool MonterSelection();
  bool DescendreSelection();
  void MettreAJourBoutonsFleches();

  // After the control is built by its form.
  void Loaded();
  bool GetEnabled() const;
  void SetEnabled(bool AValeur);

  // The skin data's colours and pictures (the skin companion's event).
  void InitialiserSkinData(TQSbsSkinData* ASkinData);
  void PositionnerControles();
  // The region the last paint applied.
  const QRegion& Region() const { return FRegion; }

  // ISkinnable, through the companion.
  TQSbsSkinData* GetQSSkinData() override { return FQSSkinInformations->GetQSSkinData(); }
  void SetQSSkinData(TQSbsSkinData* ASkinData) override { FQSSkinInformations->SetQSSkinData(ASkinData); }
  bool IsInitialized() override { return FQSSkinInformations->IsInitialized(); }
  TEventInitSkinData GetOnInitialiseSkinData() override { return FQSSkinInformations->GetOnInitialiseSkinData(); }
  void SetOnInitialiseSkinData(const TEventInitSkinData& AEvent) override {
    FQSSkinInformations->SetOnInitialiseSkinData(AEvent);
  }
  bool GetUseSkinFont() override { return FQSSkinInformations->GetUseSkinFont(); }
  void SetUseSkinFont(bool AUseSkinFont) override { FQSSkinInformations->SetUseSkinFont(AUseSkinFont); }
  void ResetSkinData(bool ATraiteControleFils) override { FQSSkinInformations->ResetSkinData(ATraiteControleFils); }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  // The siblings of ANoeud with itself, in tree order.
  QList<TTreeNode*> Fratrie(TTreeNode* ANoeud) const;

  std::unique_ptr<TQSCustomSkinnable> FQSSkinInformations;
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  TQSbsSkinScrollBar* FVScroll;
  TQSbsSkinScrollBar* FHScroll;
  QWidget* FPanelTreeControl;
  TQSSkinTreeControlFixe* FTreeControl;
  TQSFlatBoutonImage* FBoutonHaut;
  TQSFlatBoutonImage* FBoutonBas;
  std::vector<QPixmap> FImages;
  std::vector<QPixmap> FImagesEtat;
  QRegion FRegion;
  TColor FCouleur = clBtnFace;
  TFont FFont;
  int FEcartGauche = 1;
  int FEcartHaut = 0;
  bool FAvecChoixReduction = false;
  bool FAvecGlisserDeplacer = false;
  bool FToutDeploye = true;
  bool FTraitInsertionSkin = true;
};

}  // namespace ks
