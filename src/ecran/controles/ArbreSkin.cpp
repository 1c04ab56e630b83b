/*
 * Shows a tree whose rows a delegate paints and whose mouse and key handling replaces most of Qt's
 * own. Painting, hit tests and the size hint share one geometry, built from the node's depth, the
 * indent and the horizontal scroll, so a change to one must be made in the others. A press records
 * what was hit, moves may turn it into a drag, and the release either toggles the node or drops
 * it. A drop changes the order list first, and the nodes are then sorted again from it. Selection,
 * key, resize and paint events end by synchronising the attached scroll bars with Qt's hidden
 * ones.
 */
#include "ecran/controles/ArbreSkin.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <utility>

#include "ecran/controles/ControlesSkin.h"
#include "ecran/skin/ProprietesControle.h"
#include "impression/moteur/Canevas.h"
#include "impression/rendu/OrdresNodeTreeControl.h"

namespace ks {

namespace {

// The width of a state picture, of a node picture; where the text zone starts.
constexpr int cLargeurEtat = 9;
constexpr int cLargeurImage = 11;
// Equals the two picture widths, 9 + 11; without state pictures the text zone starts at 11
// instead.
constexpr int cDebutTexte = 20;

// Qt gives the main Return key and the keypad's Enter key different codes, so both are tested.
bool EstTouchePression(int ATouche) { return ATouche == Qt::Key_Space || ATouche == Qt::Key_Return || ATouche == Qt::Key_Enter; }

// The font a node's text is drawn in.
QFont PoliceNoeud(const TQSSkinDataNoeud* AData) {
  // A node without data gets the default control font with no styles; the height is the default
  // one in both cases.
  const TFont base = PoliceControleParDefaut();
  TFont police(AData ? AData->FontName() : base.Name(), base.Height(), clWindowText,
               AData ? AData->FontStyles() : TFontStyles{});
  return police.EnQFont();
}

}  // namespace

// Draws the rows; sizes them to their pictures and text.
class TQSSkinTreeControlFixe::TDelegue : public QStyledItemDelegate {
 public:
  // The tree is also the QObject parent, because setItemDelegate does not take ownership; the
  // delegate is deleted with the tree and FArbre stays valid as long as it is used.
  explicit TDelegue(TQSSkinTreeControlFixe* AArbre) : QStyledItemDelegate(AArbre), FArbre(AArbre) {}

  // The width ignores the horizontal scroll, since it describes the content. At depth 1 with an
  // indent of 16 and state pictures, a text 50 wide gives 16 + 20 + 50 + 6 = 92. The last 6 cover
  // the text rectangle (offset 1, padding 4) plus one spare pixel.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& AIndex) const override {
    const TTreeNode* noeud = FArbre->NoeudDe(AIndex);
    if (!noeud) return {0, cHauteurLigne};
    const int largeur = QFontMetrics(PoliceNoeud(noeud->Data())).horizontalAdvance(noeud->text(0));
    const int debut = FArbre->FIndent * noeud->Profondeur() + (FArbre->AvecImagesEtat() ? cDebutTexte : cLargeurImage);
    return {debut + largeur + 6, cHauteurLigne};
  }

  // QStyledItemDelegate's own painting is not called, so Qt's selection and focus look never
  // appears; only the text rectangle is highlighted.
  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    const TTreeNode* noeud = FArbre->NoeudDe(AIndex);
    APeintre->fillRect(AOption.rect, Qt::white);
    if (!noeud) return;
    const TQSSkinDataNoeud* data = noeud->Data();
    const int L = FArbre->GaucheNoeud(noeud), haut = AOption.rect.top();
    int x = L;
    if (FArbre->AvecImagesEtat()) {
      const int etat = FArbre->NumeroEtat(noeud);
      // Number 0 and numbers past the end of the list draw nothing, but x still moves on by 9, so
      // the node pictures of leaves and parents at one depth stay aligned.
      if (etat > 0 && size_t(etat) < FArbre->FImagesEtat.size())
        APeintre->drawPixmap(x, haut + (AOption.rect.height() - cHauteurLigne) / 2, FArbre->FImagesEtat[size_t(etat)]);
      x += cLargeurEtat;
    }
    const int image = noeud->ImageIndex();
    if (image >= 0 && size_t(image) < FArbre->FImages.size())
      APeintre->drawPixmap(x, haut + (AOption.rect.height() - cLargeurImage) / 2, FArbre->FImages[size_t(image)]);
    const QRect texte = FArbre->RectangleTexte(noeud);
    const bool selection = AOption.state & QStyle::State_Selected;
    // A selected node loses this colour to the highlight text colour, so validity cannot be read
    // from a selected row.
    TColor couleur = data ? (data->Valide() ? data->FontColorValide() : data->FontColorNonValide()) : clWindowText;
    if (selection) {
      APeintre->fillRect(texte, CouleurQt(clHighlight));
      couleur = clHighlightText;
    }
    APeintre->setFont(PoliceNoeud(data));
    APeintre->setPen(CouleurQt(couleur));
    APeintre->drawText(texte.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, noeud->text(0));
  }

 private:
  TQSSkinTreeControlFixe* FArbre;
};

TQSSkinTreeControlFixe::TQSSkinTreeControlFixe(QWidget* AParent) : QTreeWidget(AParent) {
  setObjectName(QStringLiteral("TreeControl"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  // Must stay 0: the depth offset is added in GaucheNoeud, and an indentation by Qt would shift
  // its item rectangles as well.
  setIndentation(0);
  setItemsExpandable(true);
  setExpandsOnDoubleClick(false);
  // Lets Qt measure one row for all of them, which holds because sizeHint returns the same height
  // for each row.
  setUniformRowHeights(true);
  setFrameShape(QFrame::NoFrame);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragDropMode(QAbstractItemView::NoDragDrop);
  // The bars are hidden but still keep range and value; they remain the real scroll state, which
  // GaucheNoeud and MettreAJourBarres read.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Vertical values therefore count rows, while horizontal values count pixels and can be
  // subtracted directly from a node's left edge.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  header()->setStretchLastSection(false);
  // The column takes the delegate's size hints as its width, and this is what gives the horizontal
  // bar a range when texts are wider than the viewport.
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setItemDelegate(new TDelegue(this));
  // Without tracking, moves with no button held would not arrive, and neither the swollen button
  // nor the hints would work.
  viewport()->setMouseTracking(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Base, Qt::white);
  viewport()->setPalette(palette);
  // Remembers whether the expansion came from a double click, so that the release which follows
  // does not also toggle the node.
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem*) {
    FDeployeParDoubleClic = FDoubleClic;
    viewport()->update();
  });
  connect(this, &QTreeWidget::itemCollapsed, this, [](QTreeWidgetItem* AItem) {
    // Collapsing asks the node (Qt's own keys collapse too).
    auto* noeud = static_cast<TTreeNode*>(AItem);
    if (noeud->Data() && !noeud->Data()->ReductionPossible()) noeud->setExpanded(true);
  });
  connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { MettreAJourBarres(); });
}

// Members are destroyed before the base class, so without this call QTreeWidget would delete the
// nodes after FDonnees had already freed their data.
TQSSkinTreeControlFixe::~TQSSkinTreeControlFixe() {
  // The nodes go before their data objects.
  clear();
}

TQSSkinDataNoeud* TQSSkinTreeControlFixe::CreerDonnee(TypeControlNoeud ATypeControl, int32_t AIdent,
                                                      TOrdresNodeTreeControl* AOrdres, int32_t AElementOrdonne) {
  // Each object has its own allocation, so the returned pointer stays valid when the vector grows.
  FDonnees.push_back(std::make_unique<TQSSkinDataNoeud>(ATypeControl, AIdent, AOrdres, AElementOrdonne));
  return FDonnees.back().get();
}

void TQSSkinTreeControlFixe::Vider() {
  // These pointers refer to nodes that clear() deletes, so they are reset first. The data objects
  // go last because nodes point to them.
  FCandidat = FNoeudEnfonce = FNoeudBoutonSurvole = FNoeudInsertion = FNoeudHint = nullptr;
  FGlisserEnCours = false;
  clear();
  FDonnees.clear();
  MettreAJourBarres();
}

void TQSSkinTreeControlFixe::SetIndent(int AValeur) {
  FIndent = std::max(0, AValeur);
  // The indent enters sizeHint, so the column width has to be computed again and not just
  // repainted.
  scheduleDelayedItemsLayout();
  viewport()->update();
}

void TQSSkinTreeControlFixe::SetAvecBoutonsRacine(bool AValeur) {
  FAvecBoutonsRacine = AValeur;
  viewport()->update();
}

void TQSSkinTreeControlFixe::SetCouleurTraitInsertion(TColor AValeur) {
  FCouleurTraitInsertion = AValeur;
  viewport()->update();
}

void TQSSkinTreeControlFixe::SetImages(std::vector<QPixmap> AImages) {
  // No new layout is needed: the space kept for a node picture is a constant, whatever the
  // pictures are.
  FImages = std::move(AImages);
  viewport()->update();
}

void TQSSkinTreeControlFixe::SetImagesEtat(std::vector<QPixmap> AImages) {
  FImagesEtat = std::move(AImages);
  // Going from no state pictures to some, or back, moves the text start between 11 and 20, which
  // changes the row widths.
  scheduleDelayedItemsLayout();
  viewport()->update();
}

// Cuts the old bars' connections first, so that a replaced bar no longer scrolls the tree. The
// pointers are used at each update, so a bar must be detached before it is destroyed.
void TQSSkinTreeControlFixe::AttacherBarres(TQSbsSkinScrollBar* AVerticale, TQSbsSkinScrollBar* AHorizontale) {
  for (TQSbsSkinScrollBar* barre : {FVScroll, FHScroll})
    if (barre) disconnect(barre, nullptr, this, nullptr);
  FVScroll = AVerticale;
  FHScroll = AHorizontale;
  if (FVScroll)
    connect(FVScroll, &QScrollBar::valueChanged, this, [this](int AValeur) {
      verticalScrollBar()->setValue(AValeur);
      viewport()->update();
    });
  if (FHScroll)
    connect(FHScroll, &QScrollBar::valueChanged, this, [this](int AValeur) {
      horizontalScrollBar()->setValue(AValeur);
      viewport()->update();
    });
  MettreAJourBarres();
}

// Integer division drops a partly shown row: a height of 40 gives 2 rows.
int TQSSkinTreeControlFixe::NombreVisibles() const { return viewport()->height() / cHauteurLigne; }

int TQSSkinTreeControlFixe::NombreNoeuds() const {
  int n = 0;
  // Visits nodes under collapsed parents too. The iterator takes a non-const tree, hence the cast;
  // nothing is modified.
  for (QTreeWidgetItemIterator it(const_cast<TQSSkinTreeControlFixe*>(this)); *it; ++it) ++n;
  return n;
}

int TQSSkinTreeControlFixe::NombreLignes() const {
  int n = 0;
  // itemBelow steps to the next displayed row, so children of collapsed nodes are not counted.
  for (QTreeWidgetItem* item = topLevelItem(0); item; item = itemBelow(item)) ++n;
  return n;
}

void TQSSkinTreeControlFixe::MettreAJourBarres() {
  // Setting a bar's value, running the layout or placing the panel's parts can lead back here
  // through signals and resize events; the flag stops that recursion.
  if (FMiseAJourBarres) return;
  FMiseAJourBarres = true;
  // Runs any pending layout now, because the ranges read below would otherwise describe the rows
  // before the last change.
  executeDelayedItemsLayout();
  if (FVScroll) {
    // The bar's range as the platform reads it: the last row's number, a
    // page of the rows that show fully.
    const int maximum = NombreLignes() - 1, visibles = NombreVisibles();
    // With 5 rows and a height of 40, maximum is 4 and visibles 2, so the bar scrolls. At a height
    // of 120, visibles is 7 and everything fits.
    const bool defile = maximum > 0 && maximum >= visibles && maximum < NombreNoeuds();
    // With dragging on, the bar stays shown and only its enabled state follows the need to scroll;
    // with dragging off it disappears when not needed.
    if (FAvecGlisser) {
      FVScroll->setVisible(true);
      FVScroll->setEnabled(defile);
    } else {
      FVScroll->setVisible(defile && !isHidden());
    }
    if (!FVScroll->isHidden()) {
      const QScrollBar* vb = verticalScrollBar();
      // The range comes from Qt's own bar and not from the row count above, so that values sent
      // back by the valueChanged connection mean the same position.
      FVScroll->setRange(vb->minimum(), vb->maximum());
      FVScroll->setPageStep(visibles);
      FVScroll->setValue(vb->value());
    }
  }
  if (FHScroll) {
    const QScrollBar* hb = horizontalScrollBar();
    // The maximum is the part of the content that does not fit: a viewport of 80 with a maximum of
    // 30 means content 110 wide.
    const int largeurContenu = hb->maximum() + viewport()->width();
    const bool visible = width() < largeurContenu && !isHidden() && FBarreHorizontalePermise;
    FHScroll->setVisible(visible);
    if (visible) {
      FHScroll->setRange(hb->minimum(), hb->maximum());
      FHScroll->setPageStep(width());
      FHScroll->setValue(hb->value());
    } else {
      // With no bar shown the user could not scroll back, so the rows return to the left edge.
      horizontalScrollBar()->setValue(0);
    }
  }
  // Called while the guard is still set, so a resize of the tree made by the callback does not
  // start another update.
  if (OnPositionner) OnPositionner();
  FMiseAJourBarres = false;
}

void TQSSkinTreeControlFixe::setVisible(bool AVisible) {
  QTreeWidget::setVisible(AVisible);
  if (FVScroll) FVScroll->setVisible(AVisible);
  if (FHScroll && FBarreHorizontalePermise) FHScroll->setVisible(AVisible);
}

void TQSSkinTreeControlFixe::CocherNoeud(TTreeNode* ANoeud, bool AValeur, int AMode) {
  TReglesNoeuds::CocherNoeud(ANoeud, AValeur, AMode, FAvecBoutonsRacine);
}

void TQSSkinTreeControlFixe::BasculerNoeud(TTreeNode* ANoeud) { TReglesNoeuds::BasculerNoeud(ANoeud, FAvecBoutonsRacine); }

void TQSSkinTreeControlFixe::TrierSous(TTreeNode* AParent) {
  // Child nodes are sorted through their parent, but roots have no parent node and must be taken
  // out and put back in the new order.
  if (AParent) {
    TReglesNoeuds::TrierEnfants(AParent);
    return;
  }
  QList<QTreeWidgetItem*> racines;
  for (int i = 0; i < topLevelItemCount(); ++i) racines.append(topLevelItem(i));
  QList<QTreeWidgetItem*> tries = racines;
  TReglesNoeuds::TrierStable(tries);
  // An unchanged order leaves the roots in place, avoiding the removal and the restoring of state.
  if (tries != racines) {
    // Taking the roots out forgets the expansion and the selection.
    TTreeNode* selection = Selection();
    // Covers all nodes, not just the roots, as the descendants lose their expansion too. The node
    // pointers stay valid because takeTopLevelItem removes without deleting.
    std::vector<std::pair<QTreeWidgetItem*, bool>> deploiements;
    for (QTreeWidgetItemIterator it(this); *it; ++it) deploiements.emplace_back(*it, (*it)->isExpanded());
    while (topLevelItemCount() > 0) takeTopLevelItem(0);
    addTopLevelItems(tries);
    // Must come after the roots are back, since an item outside a tree cannot be expanded.
    for (auto& [n, deploye] : deploiements) n->setExpanded(deploye);
    if (selection) Selectionner(selection);
  }
  for (QTreeWidgetItem* racine : tries) TReglesNoeuds::TrierEnfants(racine);
}

void TQSSkinTreeControlFixe::Trier() { TrierSous(nullptr); }

// Both nodes must have data and share one order list, otherwise nothing happens. The list changes
// first and the sort then moves the nodes: with order 0, 1, 2, putting element 0 after element 2
// gives 1, 2, 0. The node is selected even when the order did not change.
bool TQSSkinTreeControlFixe::DeplacerNoeud(TTreeNode* ANoeud, TTreeNode* ACible, bool AAvant) {
  if (!ANoeud || !ACible || !ANoeud->Data() || !ACible->Data()) return false;
  TOrdresNodeTreeControl* ordres = ANoeud->Data()->OrdresNoeud();
  if (!ordres || ordres != ACible->Data()->OrdresNoeud()) return false;
  const bool deplace = ordres->Inserer(ANoeud->Data()->ElementOrdonne(), ACible->Data()->ElementOrdonne(), AAvant);
  if (deplace) TrierSous(ANoeud->Parent());
  Selectionner(ANoeud);
  MettreAJourBoutons();
  return deplace;
}

TTreeNode* TQSSkinTreeControlFixe::Selection() const {
  const QList<QTreeWidgetItem*> items = selectedItems();
  // The selection mode is single, so the first item is the only one.
  return items.isEmpty() ? nullptr : static_cast<TTreeNode*>(items.first());
}

void TQSSkinTreeControlFixe::Selectionner(TTreeNode* ANoeud) {
  if (ANoeud) {
    setCurrentItem(ANoeud);
    ANoeud->setSelected(true);
  } else {
    clearSelection();
  }
}

int TQSSkinTreeControlFixe::GaucheNoeud(const TTreeNode* ANoeud) const {
  // At depth 1 with an indent of 16 and a scroll of 10, the node starts at 6; the result is
  // negative once the node is scrolled past the edge.
  return FIndent * ANoeud->Profondeur() - horizontalScrollBar()->value();
}

// Top and height come from Qt, left and width from the same font and offsets as the painting. The
// highlight, the hint area and the upper and lower halves used in a drag all rest on this
// rectangle.
QRect TQSSkinTreeControlFixe::RectangleTexte(const TTreeNode* ANoeud) const {
  const QRect ligne = visualItemRect(ANoeud);
  const int debut = GaucheNoeud(ANoeud) + (AvecImagesEtat() ? cDebutTexte : cLargeurImage) + 1;
  const int largeur = QFontMetrics(PoliceNoeud(ANoeud->Data())).horizontalAdvance(ANoeud->text(0)) + 4;
  return {debut, ligne.top(), largeur, ligne.height()};
}

TZonesNoeud TQSSkinTreeControlFixe::ZonesEnPoint(QPoint APoint) const {
  const TTreeNode* noeud = NoeudEnPoint(APoint);
  if (!noeud) return ZonesEnX(APoint.x(), 0, false, AvecImagesEtat(), FAvecGlisser, false, false);
  return ZonesEnX(APoint.x(), GaucheNoeud(noeud), true, AvecImagesEtat(), FAvecGlisser, noeud->childCount() > 0,
                  noeud->Data() && noeud->Data()->NodeTypeControl() == TypeControlNoeud::cLibelle);
}

int TQSSkinTreeControlFixe::NumeroEtat(const TTreeNode* ANoeud) const {
  if (!AvecImagesEtat()) return cEtatAucun;
  return NumeroImageEtat(ANoeud->childCount() > 0, ANoeud->isExpanded(), ANoeud == FNoeudBoutonSurvole);
}

void TQSSkinTreeControlFixe::RafraichirImages() {
  for (QTreeWidgetItemIterator it(this); *it; ++it) static_cast<TTreeNode*>(*it)->RafraichirImage();
}

// Collapsing works from the leaves up, and each node decides for itself: a descendant that refuses
// stays open inside a collapsed ancestor and shows open again when that ancestor is expanded.
void TQSSkinTreeControlFixe::DeployerTout(TTreeNode* ANoeud, bool ADeployer) {
  if (!ANoeud) return;
  if (ADeployer) {
    ANoeud->setExpanded(true);
    for (int i = 0; i < ANoeud->childCount(); ++i) DeployerTout(ANoeud->Enfant(i), true);
  } else {
    for (int i = 0; i < ANoeud->childCount(); ++i) DeployerTout(ANoeud->Enfant(i), false);
    if (!ANoeud->Data() || ANoeud->Data()->ReductionPossible()) ANoeud->setExpanded(false);
  }
}

// Shared by single presses and double clicks. It shows the pressed picture and records what was
// hit, while the toggling waits for the release. The button is tested before the text and the text
// before the mark, because zones can overlap.
void TQSSkinTreeControlFixe::Appuyer(QMouseEvent* AEvenement) {
  setFocus(Qt::MouseFocusReason);
  const QPoint point = AEvenement->position().toPoint();
  TTreeNode* noeud = NoeudEnPoint(point);
  const TZonesNoeud zones = ZonesEnPoint(point);
  if (noeud && zones.Marque) {
    FEnfonce = true;
    noeud->RafraichirImage(true);
  }
  FCandidat = FNoeudEnfonce = nullptr;
  FDoubleClic = false;
  FGlisserEnCours = false;
  if (noeud && zones.BoutonDeploiement) {
    // Collapsing takes the descendants along, whereas expanding opens this one level only.
    if (noeud->isExpanded()) {
      if (noeud->Data() && noeud->Data()->ReductionPossible()) DeployerTout(noeud, false);
    } else {
      noeud->setExpanded(true);
    }
  } else if (noeud && zones.ZoneTexte) {
    FCandidat = noeud;
    FDepartGlisser = point;
  } else if (noeud && zones.Marque) {
    FNoeudEnfonce = noeud;
  }
  // With dragging on, a press anywhere but on the selected node's text clears the selection; the
  // release may set it again.
  if (FAvecGlisser && Selection() != FCandidat) clearSelection();
  MettreAJourBoutons();
}

void TQSSkinTreeControlFixe::mousePressEvent(QMouseEvent* AEvenement) {
  // Qt's own press (selection, expansion, its drag) is left out: the tree
  // does what the rows' zones say.
  if (AEvenement->button() == Qt::LeftButton) Appuyer(AEvenement);
  AEvenement->accept();
}

void TQSSkinTreeControlFixe::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() != Qt::LeftButton) return;
  // Qt sends this event in place of the second press, so the press work is done here first. It
  // also resets FDoubleClic, so the flag has to be set afterwards.
  Appuyer(AEvenement);
  TTreeNode* noeud = NoeudEnPoint(AEvenement->position().toPoint());
  if (noeud && noeud->Data() && noeud->Data()->Valide() &&
      noeud->Data()->NodeTypeControl() == TypeControlNoeud::cLibelle) {
    // Set before the expansion, because the itemExpanded handler copies it while setExpanded runs.
    FDoubleClic = true;
    if (!noeud->isExpanded())
      noeud->setExpanded(true);
    else if (noeud->Data()->ReductionPossible())
      noeud->setExpanded(false);
  }
  AEvenement->accept();
}

void TQSSkinTreeControlFixe::mouseReleaseEvent(QMouseEvent* AEvenement) {
  if (AEvenement->button() != Qt::LeftButton) return;
  const QPoint point = AEvenement->position().toPoint();
  // A drag ends here without reaching the toggle below.
  if (FGlisserEnCours) {
    Deposer(point);
    return;
  }
  FEnfonce = false;
  // Prefers the node pressed on its mark, so that its picture returns to normal even when the
  // pointer has moved to another row.
  TTreeNode* noeud = FNoeudEnfonce ? FNoeudEnfonce : NoeudEnPoint(point);
  if (noeud) noeud->RafraichirImage();
  const TZonesNoeud zones = ZonesEnPoint(point);
  if (!zones.BoutonDeploiement && !zones.Marge && noeud) {
    // An invalid node cannot be selected; releasing on one clears the selection.
    Selectionner(noeud->Data() && noeud->Data()->Valide() ? noeud : nullptr);
    // Toggles only on the mark, and not after an expansion by double click. With dragging on, a
    // press on the text made a candidate, so such a click selects without toggling.
    if (!FDeployeParDoubleClic && zones.Marque && (!FAvecGlisser || !FCandidat)) BasculerNoeud(noeud);
    if (OnMouseUp) OnMouseUp(AEvenement->button(), AEvenement->modifiers(), point);
    MettreAJourBoutons();
    MettreAJourBarres();
  }
  FDoubleClic = FDeployeParDoubleClic = false;
  AEvenement->accept();
}

void TQSSkinTreeControlFixe::mouseMoveEvent(QMouseEvent* AEvenement) {
  const QPoint point = AEvenement->position().toPoint();
  if (FGlisserEnCours) {
    SurvolGlisser(point, true);
    return;
  }
  if ((AEvenement->buttons() & Qt::LeftButton) && FAvecGlisser) {
    // A drag starts from the candidate only.
    if (FCandidat && (point - FDepartGlisser).manhattanLength() >= QApplication::startDragDistance()) {
      FGlisserEnCours = true;
      SurvolGlisser(point, true);
    }
    return;
  }
  if (!AvecImagesEtat()) return;
  TTreeNode* noeud = NoeudEnPoint(point);
  const bool surTexte = noeud && noeud->Data() && noeud->Data()->AvecHint() && RectangleTexte(noeud).contains(point);
  // The tooltip changes only on entering or leaving a text, not at each move within it.
  if (surTexte && noeud != FNoeudHint) {
    FNoeudHint = noeud;
    viewport()->setToolTip(noeud->Data()->TexteHint());
  } else if (!surTexte && FNoeudHint) {
    FNoeudHint = nullptr;
    viewport()->setToolTip(QString());
    QToolTip::hideText();
  }
  const TZonesNoeud zones = ZonesEnPoint(point);
  FNoeudBoutonSurvole = zones.BoutonDeploiement ? noeud : nullptr;
  viewport()->update();
}

void TQSSkinTreeControlFixe::SurvolGlisser(QPoint APoint, bool ADefiler) {
  // The old line's area is computed from FNoeudInsertion, so it has to be invalidated before that
  // pointer is reset.
  if (FNoeudInsertion) viewport()->update(RectangleInsertion().adjusted(0, -1, 0, 1));
  FNoeudInsertion = nullptr;
  TTreeNode* cible = TReglesNoeuds::CibleDepot(FCandidat, NoeudEnPoint(APoint));
  if (cible && TReglesNoeuds::DeplacementPossible(FCandidat, cible)) {
    const QRect texte = RectangleTexte(cible);
    FNoeudInsertion = cible;
    // In a row 16 high, the first 8 pixels mean before the target and the other 8 mean after it.
    FInsertionAvant = APoint.y() < texte.top() + texte.height() / 2;
    viewport()->update(RectangleInsertion().adjusted(0, -1, 0, 1));
  }
  if (!ADefiler) return;
  // Each move within 10 pixels of the top or bottom edge scrolls one row; a pointer held still
  // does not scroll.
  if (APoint.y() > viewport()->height() - 10) {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    viewport()->update();
  } else if (APoint.y() < 10 && verticalScrollBar()->value() > 0) {
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    viewport()->update();
  }
}

void TQSSkinTreeControlFixe::Deposer(QPoint APoint) {
  // Finds the target again at the release point, without scrolling, so that the rows do not shift
  // under the drop.
  SurvolGlisser(APoint, false);
  TTreeNode* cible = FNoeudInsertion;
  const bool avant = FInsertionAvant;
  FNoeudInsertion = nullptr;
  FEnfonce = false;
  if (FCandidat) FCandidat->RafraichirImage();
  // Needs FCandidat, which is therefore reset only afterwards.
  if (cible) DeplacerNoeud(FCandidat, cible, avant);
  FCandidat = FNoeudEnfonce = nullptr;
  FGlisserEnCours = false;
  viewport()->update();
  MettreAJourBarres();
}

QRect TQSSkinTreeControlFixe::RectangleInsertion() const {
  if (!FNoeudInsertion) return {};
  int y;
  if (FInsertionAvant) {
    y = visualItemRect(FNoeudInsertion).top();
  } else {
    // Something placed after an open node lands below its whole branch, so the line goes under the
    // last displayed descendant.
    const QTreeWidgetItem* dernier = FNoeudInsertion;
    while (dernier->isExpanded() && dernier->childCount() > 0) dernier = dernier->child(dernier->childCount() - 1);
    y = visualItemRect(dernier).bottom() + 1;
  }
  const int gauche = FAvecBoutonsRacine ? FIndent / 2 : 0;
  // The line is two pixels high and straddles the row boundary: for y = 48 it covers 47 and 48.
  return {gauche, y - 1, width() - 3 - gauche, 2};
}

void TQSSkinTreeControlFixe::keyPressEvent(QKeyEvent* AEvenement) {
  // These keys are consumed even with no selection, so Qt's own reaction to them never runs; the
  // toggle waits for the release.
  if (EstTouchePression(AEvenement->key())) {
    if (TTreeNode* noeud = Selection()) {
      FEnfonce = true;
      noeud->RafraichirImage(true);
    }
    AEvenement->accept();
    return;
  }
  QTreeWidget::keyPressEvent(AEvenement);
  MettreAJourBarres();
}

void TQSSkinTreeControlFixe::keyReleaseEvent(QKeyEvent* AEvenement) {
  // A held key can produce repeated releases; ignoring them makes one long press toggle once.
  if (EstTouchePression(AEvenement->key()) && !AEvenement->isAutoRepeat()) {
    FEnfonce = false;
    if (TTreeNode* noeud = Selection()) {
      noeud->RafraichirImage();
      BasculerNoeud(noeud);
    }
    AEvenement->accept();
    return;
  }
  QTreeWidget::keyReleaseEvent(AEvenement);
}

void TQSSkinTreeControlFixe::focusOutEvent(QFocusEvent* AEvenement) {
  QTreeWidget::focusOutEvent(AEvenement);
  clearSelection();
  FEnfonce = false;
  // A key or button may still be down when focus goes, so all nodes return to their unpressed
  // pictures.
  RafraichirImages();
  MettreAJourBoutons();
  viewport()->update();
}

void TQSSkinTreeControlFixe::paintEvent(QPaintEvent* AEvenement) {
  QTreeWidget::paintEvent(AEvenement);
  // Drawn after the rows so that it lies on top of them. The painter ends with this block, before
  // the bars are updated.
  if (FNoeudInsertion) {
    QPainter peintre(viewport());
    peintre.fillRect(RectangleInsertion(), CouleurQt(FCouleurTraitInsertion));
  }
  MettreAJourBarres();
}

void TQSSkinTreeControlFixe::resizeEvent(QResizeEvent* AEvenement) {
  QTreeWidget::resizeEvent(AEvenement);
  MettreAJourBarres();
}

void TQSSkinTreeControlFixe::scrollContentsBy(int dx, int dy) {
  QTreeWidget::scrollContentsBy(dx, dy);
  // The base class may shift pixels already painted; a full repaint draws the insertion line again
  // at its right place.
  viewport()->update();
}

}  // namespace ks
