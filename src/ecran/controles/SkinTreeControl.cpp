/*
 * Builds a composite widget around an inner tree and keeps bars, arrows, pictures and node order
 * in step with it. The tree reports back through callbacks, which lead to PositionnerControles for
 * geometry and to MettreAJourBoutonsFleches for the arrows. Layout reads the bars' hidden state,
 * so MettreAJourBarres has to run before PositionnerControles; paint and resize both follow that
 * order. Skin data enters through InitialiserSkinData, which refills the picture vectors and hands
 * them to the tree. Nodes are found again by ident through a walk of the tree, and reordering
 * works on siblings whose data has a place in an order list.
 */
#include "ecran/controles/SkinTreeControl.h"

#include <QBitmap>
#include <QPainter>
#include <QScrollBar>
#include <QTreeWidgetItemIterator>

#include "core/objects/ChainesRessources.h"
#include "ecran/controles/BoutonImagePlat.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/ProprietesControle.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "impression/moteur/Graphiques.h"
#include "impression/rendu/OrdresNodeTreeControl.h"

namespace ks {

// Each line yields a function, here SkinTreeControl_RS_MonterElement(), which the constructor
// calls for an arrow's tool tip.
KS_CHAINE_RESSOURCE(SkinTreeControl, MonterElement, "Monter l'élément sélectionné")
KS_CHAINE_RESSOURCE(SkinTreeControl, DescendreElement, "Descendre l'élément sélectionné")

namespace {

// Serves as the border colour, active and inactive, until InitialiserSkinData replaces both with
// the skin's CouleurMoyen1.
constexpr TColor cCouleurBordureParDefaut = 0x00B3B3B3;

// The state pictures 1 to 5, then the node pictures 0 to 12, by name.
const char* const cNomsImagesEtat[] = {"DeploiementArbreVide", "DeploiementArbreFerme", "DeploiementArbreOuvert",
                                       "DeploiementArbreOuvertGonfle", "DeploiementArbreFermeGonfle"};
// The position in this array is the picture number the tree receives, so inserting or moving a
// name changes which picture is drawn for a node.
const char* const cNomsImagesNoeud[] = {
    "BoutonRadioNonCocheActif",   "BoutonRadioCocheActif",  "BoutonRadioNonCocheInactif", "BoutonRadioCocheInactif",
    "BoutonRadioNonCocheEnfonce", "BoutonRadioCocheEnfonce", "BoiteNonCocheeActive",       "BoiteCocheeActive",
    "BoiteNonCocheeInactive",     "BoiteCocheeInactive",    "BoiteNonCocheeEnfoncee",     "BoiteCocheeEnfoncee",
    "DeploiementIcone"};

// The program's bitmap ANom recoloured from the reference set to the skin's.
std::unique_ptr<TBitmap> BitmapRecolore(TQSbsSkinData* ASkinData, const QString& ANom) {
  std::unique_ptr<TGraphic> graphique = CreerGraphiqueDepuisRessource(TBitmap::Class(), ANom);
  // For a moment both pointers hold the same object. If the cast fails, graphique still owns it
  // and frees it on return; if it succeeds, release() below leaves bitmap as the single owner.
  std::unique_ptr<TBitmap> bitmap(dynamic_cast<TBitmap*>(graphique.get()));
  // A missing resource, or one that is not a bitmap, gives an empty bitmap and never null, so
  // callers dereference the result without a test.
  if (!bitmap) return std::make_unique<TBitmap>();
  graphique.release();
  ASkinData->ChangerCouleursImages(bitmap.get(), JeuCouleursReference(), false);
  return bitmap;
}

// ABitmap with fuchsia transparent.
QPixmap AvecMasque(const TBitmap& ABitmap) {
  QPixmap pixmap = QPixmap::fromImage(ABitmap.Image());
  // An empty bitmap leaves here as a null pixmap, before a mask is computed. This is how a missing
  // picture becomes a blank one. The mask below matches the exact fuchsia value, so a slightly
  // different shade stays opaque.
  if (pixmap.isNull()) return pixmap;
  pixmap.setMask(QBitmap::fromImage(ABitmap.Image().createMaskFromColor(CouleurQt(clFuchsia).rgb(), Qt::MaskInColor)));
  return pixmap;
}

}  // namespace

// Creates the tree inside the inner panel and the bars and arrows directly on this widget. The
// tree's callbacks reach the arrow buttons, whose pointers hold nothing usable until they are
// created, so no code that could fire a callback may be put between the two.
TQSSkinTreeControl::TQSSkinTreeControl(QWidget* AParent)
    : QWidget(AParent),
      FQSSkinInformations(std::make_unique<TQSCustomSkinnable>(this)),
      FArrondi(std::make_unique<TQSCustomArrondi>(this)),
      FFont(PoliceControleParDefaut()) {
  setObjectName(QStringLiteral("panel"));
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkinData) { InitialiserSkinData(ASkinData); });
  FArrondi->SetParentRayonCourbure(false);
  FArrondi->SetParentCoinsArrondis(false);
  FArrondi->SetRayonCourbure(2);
  FArrondi->SetCoinsArrondis({});
  FArrondi->SetBordure(true);
  FArrondi->SetLargeurBordure(1);
  FArrondi->CouleurBordure()->SetCouleurActive(cCouleurBordureParDefaut);
  FArrondi->CouleurBordure()->SetCouleurInactive(cCouleurBordureParDefaut);
  FArrondi->SetMAJRegion(true);

  FVScroll = new TQSbsSkinScrollBar(Qt::Vertical, this);
  FVScroll->setObjectName(QStringLiteral("FVScroll"));
  FVScroll->SetSkinDataName(QStringLiteral("vscrollbar"));
  FHScroll = new TQSbsSkinScrollBar(Qt::Horizontal, this);
  FHScroll->setObjectName(QStringLiteral("FHScroll"));
  FHScroll->SetSkinDataName(QStringLiteral("hscrollbar"));
  // The thickness of 16 lasts: PositionnerControles reads back the width of FVScroll and the
  // height of FHScroll and computes only their lengths.
  FVScroll->resize(16, 100);
  FHScroll->resize(100, 16);
  for (QScrollBar* barre : {static_cast<QScrollBar*>(FVScroll), static_cast<QScrollBar*>(FHScroll)}) {
    // Without focus, a click on a bar leaves the keyboard with the tree. The explicit hide matters
    // too: otherwise showing this widget would also show the bars, and the layout would reserve
    // room for them.
    barre->setFocusPolicy(Qt::NoFocus);
    barre->hide();
  }

  FPanelTreeControl = new QWidget(this);
  FPanelTreeControl->setObjectName(QStringLiteral("PanelTreeControl"));
  // The tree does not fill this panel when there is a left or top gap, so the white background is
  // what shows in the gap.
  FPanelTreeControl->setAutoFillBackground(true);
  QPalette palette = FPanelTreeControl->palette();
  palette.setColor(QPalette::Window, Qt::white);
  FPanelTreeControl->setPalette(palette);

  FTreeControl = new TQSSkinTreeControlFixe(FPanelTreeControl);
  // The vector is still empty here; InitialiserSkinData fills it and passes it on again.
  FTreeControl->SetImages(FImages);
  // The handler is looked up at each event, so a form may assign or clear OnMouseUp at any time
  // after construction.
  FTreeControl->OnMouseUp = [this](Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, QPoint APoint) {
    if (OnMouseUp) OnMouseUp(AButton, AShift, APoint);
  };
  FTreeControl->OnMettreAJourBoutons = [this] { MettreAJourBoutonsFleches(); };
  FTreeControl->OnPositionner = [this] { PositionnerControles(); };

  FBoutonHaut = new TQSFlatBoutonImage(this);
  FBoutonBas = new TQSFlatBoutonImage(this);
  FBoutonHaut->ChargerImageBmp(QStringLiteral("FlecheVersLeHautPourListe"));
  FBoutonBas->ChargerImageBmp(QStringLiteral("FlecheVersLeBasPourListe"));
  FBoutonHaut->setToolTip(SkinTreeControl_RS_MonterElement());
  FBoutonBas->setToolTip(SkinTreeControl_RS_DescendreElement());
  FBoutonHaut->OnClick = [this](QWidget*) { MonterSelection(); };
  FBoutonBas->OnClick = [this](QWidget*) { DescendreSelection(); };
  FBoutonHaut->hide();
  FBoutonBas->hide();
  MettreAJourBoutonsFleches();
}

TQSSkinTreeControl::~TQSSkinTreeControl() {
  // The tree goes before the bars it drives.
  FTreeControl->AttacherBarres(nullptr, nullptr);
  // The callbacks run methods of this half-destroyed control, so they are cleared before the
  // deletion can trigger one. Deleting the tree here, and not leaving it to the QWidget
  // destructor, also makes it go while members such as FImages still exist.
  FTreeControl->OnPositionner = nullptr;
  FTreeControl->OnMettreAJourBoutons = nullptr;
  delete FTreeControl;
}

void TQSSkinTreeControl::SetEcartGauche(int AValeur) {
  FEcartGauche = AValeur;
  PositionnerControles();
}

void TQSSkinTreeControl::SetEcartHaut(int AValeur) {
  FEcartHaut = AValeur;
  PositionnerControles();
}

// To be set before the nodes are added: AjouterNoeud combines this flag with AReductionPossible as
// it creates each node, and existing nodes are not revisited here. Clearing it leaves the state
// pictures in the tree.
void TQSSkinTreeControl::SetAvecChoixReduction(bool AValeur) {
  FAvecChoixReduction = AValeur;
  FTreeControl->SetAvecBoutonsRacine(AValeur);
  if (AValeur) FTreeControl->SetImagesEtat(FImagesEtat);
}

void TQSSkinTreeControl::SetAvecGlisserDeplacer(bool AValeur) {
  FAvecGlisserDeplacer = AValeur;
  FTreeControl->SetAvecGlisser(AValeur);
  // In reordering mode the bar stays visible, though disabled, when the tree fits. Leaving that
  // mode hides it first, then MettreAJourBarres shows it again if the rows overflow, and the
  // layout comes last because it depends on the outcome.
  if (!AValeur) FVScroll->hide();
  FTreeControl->MettreAJourBarres();
  MettreAJourBoutonsFleches();
  PositionnerControles();
}

void TQSSkinTreeControl::SetAvecScrollBarHorizontal(bool AValeur) {
  FTreeControl->SetBarreHorizontalePermise(AValeur);
  FTreeControl->MettreAJourBarres();
}

// InitialiserSkinData writes the same field, so a colour given here lasts until the next skin
// initialisation.
void TQSSkinTreeControl::SetColor(TColor AValeur) {
  FCouleur = AValeur;
  update();
}

void TQSSkinTreeControl::Vider() { FTreeControl->Vider(); }

// The node is attached before its branch is revalidated, the sort follows, and only then is the
// first root selected, since sorting may change which one is first. Every addition therefore moves
// the selection to the first root. ASansTri skips both the sort and the pass that opens or closes
// the whole tree, work that otherwise grows with the nodes already present.
TTreeNode* TQSSkinTreeControl::AjouterNoeud(TTreeNode* AParent, TypeControlNoeud ATypeControl, bool ACheck,
                                            const QString& ATexte, int32_t AIdent, TOrdresNodeTreeControl* AOrdres,
                                            int32_t AElementOrdonne, bool AReductionPossible, bool ASansTri) {
  TQSSkinDataNoeud* data = FTreeControl->CreerDonnee(ATypeControl, AIdent, AOrdres, AElementOrdonne);
  data->SetCheck(ACheck);
  data->SetReductionPossible(AReductionPossible && FAvecChoixReduction);
  data->SetFontName(FFont.Name());
  data->SetFontStyles({});
  auto* noeud = new TTreeNode(data);
  noeud->setText(0, ATexte);
  if (AParent)
    AParent->addChild(noeud);
  else
    FTreeControl->addTopLevelItem(noeud);
  FTreeControl->RevaliderBranche(noeud);
  if (!ASansTri) FTreeControl->Trier();
  FTreeControl->Selectionner(PremierNoeud());
  if (!ASansTri) {
    // Collapsing needs both FToutDeploye false and FAvecChoixReduction true. With both false,
    // everything is still expanded, because the user would have no button to open a closed node.
    if (FToutDeploye || !FAvecChoixReduction)
      ToutDeployer();
    else
      ToutReduire();
  }
  return noeud;
}

// Scans from the first node on every call, closed branches included. EstCoche, EstValide and
// Cocher each pay for one scan, so a loop over many idents is better served by keeping the node
// pointer.
TTreeNode* TQSSkinTreeControl::NoeudParIdent(int32_t AIdent) const {
  for (QTreeWidgetItemIterator it(FTreeControl); *it; ++it) {
    auto* noeud = static_cast<TTreeNode*>(*it);
    if (noeud->Data() && noeud->Data()->Ident() == AIdent) return noeud;
  }
  return nullptr;
}

TQSSkinDataNoeud* TQSSkinTreeControl::DonneeNoeud(int32_t AIdent) const {
  TTreeNode* noeud = NoeudParIdent(AIdent);
  return noeud ? noeud->Data() : nullptr;
}

bool TQSSkinTreeControl::EstCoche(int32_t AIdent) const {
  const TQSSkinDataNoeud* data = DonneeNoeud(AIdent);
  return data && data->Check();
}

bool TQSSkinTreeControl::EstValide(int32_t AIdent) const {
  const TQSSkinDataNoeud* data = DonneeNoeud(AIdent);
  return data && data->Valide();
}

void TQSSkinTreeControl::Cocher(int32_t AIdent, bool AValeur) {
  TTreeNode* noeud = NoeudParIdent(AIdent);
  if (!noeud) return;
  FTreeControl->CocherNoeud(noeud, AValeur, cmDepuisUtilisateur);
  FTreeControl->RevaliderBranche(noeud);
  // A scroll area draws its content in the viewport, so an update() on the tree itself would not
  // repaint the rows.
  FTreeControl->viewport()->update();
}

// X and Y are viewport coordinates, the same as those of visualItemRect.
TTreeNode* TQSSkinTreeControl::NoeudEnPosition(int X, int Y) const { return FTreeControl->NoeudEnPoint({X, Y}); }

void TQSSkinTreeControl::ToutDeployer() {
  for (int i = 0; i < FTreeControl->topLevelItemCount(); ++i)
    FTreeControl->DeployerTout(static_cast<TTreeNode*>(FTreeControl->topLevelItem(i)), true);
}

// A node whose data does not allow reduction keeps its present state.
void TQSSkinTreeControl::ToutReduire() {
  for (int i = 0; i < FTreeControl->topLevelItemCount(); ++i)
    FTreeControl->DeployerTout(static_cast<TTreeNode*>(FTreeControl->topLevelItem(i)), false);
}

// An empty tree gives null, since topLevelItem answers null for an index out of range.
TTreeNode* TQSSkinTreeControl::PremierNoeud() const {
  return static_cast<TTreeNode*>(FTreeControl->topLevelItem(0));
}

void TQSSkinTreeControl::Selectionner(TTreeNode* ANoeud) {
  FTreeControl->Selectionner(ANoeud);
  MettreAJourBoutonsFleches();
}

// Dereferences ANoeud at once, so callers test for null first.
QList<TTreeNode*> TQSSkinTreeControl::Fratrie(TTreeNode* ANoeud) const {
  QList<TTreeNode*> liste;
  if (QTreeWidgetItem* parent = ANoeud->parent())
    for (int i = 0; i < parent->childCount(); ++i) liste.append(static_cast<TTreeNode*>(parent->child(i)));
  else
    for (int i = 0; i < FTreeControl->topLevelItemCount(); ++i)
      liste.append(static_cast<TTreeNode*>(FTreeControl->topLevelItem(i)));
  return liste;
}

// Walks back over siblings without a place. With orders 0, -1, 1 and the third node given, the
// second is skipped and the first returned. A node missing from the list starts the loop at -2,
// which ends it immediately.
TTreeNode* TQSSkinTreeControl::FrerePrecedentOrdonne(TTreeNode* ANoeud) const {
  if (!ANoeud) return nullptr;
  const QList<TTreeNode*> freres = Fratrie(ANoeud);
  for (qsizetype i = freres.indexOf(ANoeud) - 1; i >= 0; --i)
    if (freres[i]->Data() && freres[i]->Data()->GetOrdre() >= 0) return freres[i];
  return nullptr;
}

TTreeNode* TQSSkinTreeControl::FrereSuivantOrdonne(TTreeNode* ANoeud) const {
  if (!ANoeud) return nullptr;
  const QList<TTreeNode*> freres = Fratrie(ANoeud);
  const qsizetype position = freres.indexOf(ANoeud);
  // Needed here, unlike in the backward search: a position of -1 would start the loop at 0 and
  // return the first sibling.
  if (position < 0) return nullptr;
  for (qsizetype i = position + 1; i < freres.size(); ++i)
    if (freres[i]->Data() && freres[i]->Data()->GetOrdre() >= 0) return freres[i];
  return nullptr;
}

// False when nothing is selected, when no placed sibling comes before, or when DeplacerNoeud
// answers false.
bool TQSSkinTreeControl::MonterSelection() {
  TTreeNode* selection = FTreeControl->Selection();
  TTreeNode* frere = FrerePrecedentOrdonne(selection);
  return selection && frere && FTreeControl->DeplacerNoeud(selection, frere, true);
}

bool TQSSkinTreeControl::DescendreSelection() {
  TTreeNode* selection = FTreeControl->Selection();
  TTreeNode* frere = FrereSuivantOrdonne(selection);
  return selection && frere && FTreeControl->DeplacerNoeud(selection, frere, false);
}

// Starts from both arrows off, so each early exit leaves them disabled. An arrow comes on only if
// the direct neighbour on its side uses the same order list; unlike the ordered-sibling searches,
// it does not look past a neighbour.
void TQSSkinTreeControl::MettreAJourBoutonsFleches() {
  FBoutonHaut->setEnabled(false);
  FBoutonBas->setEnabled(false);
  TTreeNode* selection = FTreeControl->Selection();
  if (!selection || !FAvecGlisserDeplacer || !selection->Data() || selection->Data()->GetOrdre() < 0) return;
  const QList<TTreeNode*> freres = Fratrie(selection);
  const qsizetype position = freres.indexOf(selection);
  const auto memeListe = [selection](const TTreeNode* AFrere) {
    return AFrere->Data() && AFrere->Data()->OrdresNoeud() == selection->Data()->OrdresNoeud();
  };
  if (position > 0 && memeListe(freres[position - 1])) FBoutonHaut->setEnabled(true);
  if (position >= 0 && position + 1 < freres.size() && memeListe(freres[position + 1])) FBoutonBas->setEnabled(true);
}

void TQSSkinTreeControl::Loaded() {
  FTreeControl->SetIndent(16);
  FTreeControl->AttacherBarres(FVScroll, FHScroll);
}

// Concerns the inner tree alone; the widget's own isEnabled() is a separate state.
bool TQSSkinTreeControl::GetEnabled() const { return FTreeControl->isEnabled(); }

void TQSSkinTreeControl::SetEnabled(bool AValeur) { FTreeControl->setEnabled(AValeur); }

void TQSSkinTreeControl::InitialiserSkinData(TQSbsSkinData* ASkinData) {
  if (!ASkinData) return;
  const TJeuxCouleurs& jeu = ASkinData->SkinJeuxCouleurs();
  FCouleur = jeu.CouleurMoyen1;
  FArrondi->CouleurBordure()->SetCouleurActive(jeu.CouleurMoyen1);
  FArrondi->CouleurBordure()->SetCouleurInactive(jeu.CouleurMoyen1);
  // The arrows, read again and recoloured.
  FBoutonHaut->SetImage(BitmapRecolore(ASkinData, QStringLiteral("FlecheVersLeHautPourListe")).get());
  FBoutonBas->SetImage(BitmapRecolore(ASkinData, QStringLiteral("FlecheVersLeBasPourListe")).get());
  // State picture 0 shows nothing.
  FImagesEtat.clear();
  // The blank entry shifts the names by one: cNomsImagesEtat[0] becomes picture 1 and
  // cNomsImagesEtat[4] picture 5.
  FImagesEtat.emplace_back();
  for (const char* nom : cNomsImagesEtat) {
    std::unique_ptr<TBitmap> bitmap = BitmapRecolore(ASkinData, QString::fromLatin1(nom));
    bitmap->SetTransparent(true);
    bitmap->SetTransparentColor(clFuchsia);
    FImagesEtat.push_back(AvecMasque(*bitmap));
  }
  FImages.clear();
  for (const char* nom : cNomsImagesNoeud)
    FImages.push_back(AvecMasque(*BitmapRecolore(ASkinData, QString::fromLatin1(nom))));
  FTreeControl->SetImages(FImages);
  // The second test covers a tree that already shows state pictures after the option was turned
  // off; they still have to follow the new skin.
  if (FAvecChoixReduction || FTreeControl->AvecImagesEtat()) FTreeControl->SetImagesEtat(FImagesEtat);
  if (FTraitInsertionSkin) FTreeControl->SetCouleurTraitInsertion(jeu.CouleurSombre);
  update();
}

// Example at 200 x 120 with only a vertical bar 16 wide: the panel is 200 - 2 - 15 = 183 wide and
// 118 high, and the bar starts at x = 184 and ends on the right edge. With two arrows 8 high, the
// bar starts at y = 18 and is 118 - 18 + 2 = 102 high, which reaches 120. Subtracting one less
// than the bar's thickness lets it cover the outline on its side.
void TQSSkinTreeControl::PositionnerControles() {
  FBoutonHaut->setVisible(FAvecGlisserDeplacer);
  FBoutonBas->setVisible(FAvecGlisserDeplacer);
  // isHidden() gives the bar's own state; isVisible() would be false for both bars as long as the
  // window is not shown.
  const bool verticale = !FVScroll->isHidden(), horizontale = !FHScroll->isHidden();
  const int largeurPanel = width() - 2 - (verticale ? FVScroll->width() - 1 : 0);
  const int hauteurPanel = height() - 2 - (horizontale ? FHScroll->height() - 1 : 0);
  FPanelTreeControl->setGeometry(1, 1, largeurPanel, hauteurPanel);
  FTreeControl->setGeometry(FEcartGauche, FEcartHaut, largeurPanel - FEcartGauche, hauteurPanel - FEcartHaut);
  FHScroll->setGeometry(0, 1 + hauteurPanel, largeurPanel + 2, FHScroll->height());
  const int colonne = 1 + largeurPanel, largeurColonne = FVScroll->width();
  FBoutonHaut->move(colonne + (largeurColonne - FBoutonHaut->width()) / 2, 1);
  FBoutonBas->move(colonne + (largeurColonne - FBoutonBas->width()) / 2, 1 + FBoutonHaut->height() + 1);
  const int haut = FAvecGlisserDeplacer ? FBoutonHaut->height() + FBoutonBas->height() + 2 : 0;
  FVScroll->setGeometry(colonne, haut, largeurColonne, hauteurPanel - haut + 2);
}

void TQSSkinTreeControl::paintEvent(QPaintEvent*) {
  // What the platform did on erasing the background. The tree goes back to
  // its left edge only when the horizontal bar is hidden (MettreAJourBarres):
  // a child's repaint paints the panel under it here, and would undo every
  // horizontal scroll.
  if (!FQSSkinInformations->IsInitialized()) FQSSkinInformations->Init();
  FTreeControl->MettreAJourBarres();
  PositionnerControles();

  QPainter peintre(this);
  // The inner panel covers everything from (1, 1), so this colour remains visible in the one-pixel
  // edge and around the arrows.
  peintre.fillRect(rect(), CouleurQt(FCouleur));
  const bool verticale = !FVScroll->isHidden(), horizontale = !FHScroll->isHidden();
  TCoinsArrondis coins;
  // With the arrows shown, the bar starts below them and does not reach the top right corner, so
  // that corner is left out.
  if (verticale && !FAvecGlisserDeplacer) coins.Inclure(TCoinsArrondisKind::akHautDroit);
  if (horizontale) coins.Inclure(TCoinsArrondisKind::akBasGauche);
  if (verticale || horizontale) coins.Inclure(TCoinsArrondisKind::akBasDroit);
  FArrondi->SetCoinsArrondis(coins);
  TCanvas canevas(&peintre);
  FArrondi->AppliquerArrondis(true, canevas, FRegion, rect(), true);
}

void TQSSkinTreeControl::resizeEvent(QResizeEvent* AEvenement) {
  QWidget::resizeEvent(AEvenement);
  FTreeControl->MettreAJourBarres();
  PositionnerControles();
  // FRegion still matches the old size, so the flag is raised again for the next paint.
  FArrondi->SetMAJRegion(true);
}

}  // namespace ks
