/*
 * Implements a cell grid as a Qt widget and lays named columns over it. The base class holds
 * counts, sizes, top-left cell, current cell, anchor and selection, and computes positions from
 * the snapshot that Geometrie() gives. Keys and bars end in MoveTopLeft, which shifts pixels and
 * calls the hooks; Paint walks up to six areas and hands cells to DrawCell. The middle class turns
 * hooks into callbacks. The last class passes cells to its columns and keeps two ordered lists,
 * all ranks and displayed columns, which must agree with the grid's count and widths.
 */
#include "ecran/listes/grille/ListeZoL.h"

#include <QPainter>
#include <QPaintEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>

#include "core/application/MessagesSimples.h"
#include "core/text/RoutinesTexte.h"
#include "database/xi/Xi.h"
#include "ecran/controles/DessinTexte.h"
#include "ecran/controles/MenuContextuel.h"
#include "ecran/controles/Cadres.h"
#include "ecran/controles/GestionSaisies.h"

namespace ks {

KS_CHAINE_RESSOURCE(ListeZoL, ColonneSansNom, "ATTENTION : impossible de gérer une colonne nommée '' ")
KS_CHAINE_RESSOURCE(ListeZoL, ColonneExistante, "ATTENTION : la colonne nommée '%1' existe déjà ")

namespace {

// The pixels between cells ADe and AA (exclusive) of one axis, stopping once
// past ALimite (the shift is then too large to scroll anyway).
int32_t PixelsEntreCellulesListe(const std::function<int32_t(int32_t)>& ATaille, int32_t ATrait, int32_t ADe,
                                 int32_t AA, int32_t ALimite) {
  // The cells are summed in rising order and the direction only sets the sign. Going from cell 1
  // to 3 with sizes 50 and 60 and a line of 1 gives 51 + 61 = 112, returned as -112: the content
  // moves left or up. Going back from 3 to 1 gives +112.
  const int32_t debut = std::min(ADe, AA);
  const int32_t fin = std::max(ADe, AA);
  int32_t pixels = 0;
  for (int32_t i = debut; i < fin && pixels <= ALimite; ++i) pixels += ATaille(i) + ATrait;
  return ADe < AA ? -pixels : pixels;
}

// Every child of AControle (but AExclus) meeting ARect, in AControle's
// coordinates, repainted, and theirs in turn.
void InvaliderEnfantsListe(QWidget* AControle, const QRect& ARect, const QWidget* AExclu1, const QWidget* AExclu2) {
  // Walks down the tree with the rectangle moved into each child's own coordinates. Child windows
  // are skipped because their geometry is not relative to this parent. The two exclusions hold for
  // the first level only, where the scroll bars are.
  for (QObject* objet : AControle->children()) {
    auto* enfant = qobject_cast<QWidget*>(objet);
    if (!enfant || enfant == AExclu1 || enfant == AExclu2 || enfant->isWindow()) continue;
    if (!enfant->geometry().intersects(ARect)) continue;
    const QRect dansEnfant = ARect.translated(-enfant->pos()).intersected(enfant->rect());
    enfant->update(dansEnfant);
    InvaliderEnfantsListe(enfant, dansEnfant, nullptr, nullptr);
  }
}

}  // namespace

// ---------------------------------------------------------------------------

TZoLCustomAbstractList::TZoLCustomAbstractList(QWidget* AParent) : TListeCellulesSaisie(AParent) {
  using enum TListOption;
  FOptions = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goThumbTracking};
  FZoLOptions = {TZoLOption::AvecMultiSelec};
  // The measuring canvas serves text widths outside a paint, so it must carry the same font as the
  // list; SetFont keeps the two together.
  FCanvasMesure.Font() = FFont;
  setFocusPolicy(Qt::StrongFocus);
  // Tells Qt that the list paints all its pixels and that nothing need be erased first. Paint
  // therefore has to cover the lines that are switched off and the space past the grid, or old
  // pixels would stay.
  setAttribute(Qt::WA_OpaquePaintEvent);
  FBarreH = new QScrollBar(Qt::Horizontal, this);
  FBarreV = new QScrollBar(Qt::Vertical, this);
  // The bars are children of the list, so Qt deletes them with it. Without tracking, a bar's value
  // does not follow a drag by itself: the list decides where it goes. Without focus, they leave
  // the keyboard to the list.
  for (QScrollBar* barre : {FBarreH, FBarreV}) {
    barre->setRange(0, 0);
    barre->setTracking(false);
    barre->setFocusPolicy(Qt::NoFocus);
    barre->hide();
    const Qt::Orientation orientation = barre->orientation();
    // One handler serves both bars; the orientation is captured by value because the lambda
    // outlives this loop.
    connect(barre, &QAbstractSlider::actionTriggered, this,
            [this, orientation](int AAction) { SurBarre(orientation, AAction); });
  }
  resize(FColCount * FDefaultColWidth, FRowCount * FDefaultRowHeight);
  InitialiserVue();
}

TZoLCustomAbstractList::~TZoLCustomAbstractList() = default;

// --- The in-place inputs' cells.

QRect TZoLCustomAbstractList::RectangleCellule(int ACol, int ARow) const {
  // CellRect counts from the client's corner, inside the border; widgets placed over a cell need
  // the list's own coordinates, hence the shift by the border on both axes.
  const QRect cellule = CellRect(ACol, ARow);
  return cellule.isEmpty() ? cellule : cellule.translated(LargeurBordure(), LargeurBordure());
}

// The substitute wins even during a paint, then the canvas of the paint in progress, then the
// measuring canvas. A caller must not keep the reference: the paint canvas lives only as long as
// paintEvent.
TCanvas& TZoLCustomAbstractList::GetCanvas() {
  if (FCanvasSubstitut) return *FCanvasSubstitut;
  if (FCanvasPeinture) return *FCanvasPeinture;
  return FCanvasMesure;
}

// An empty vector means that all rows have the default height. An index outside the grid also gets
// the default, which DrawLines relies on when it asks for the size one past the last cell.
int TZoLCustomAbstractList::GetRowHeights(int ARow) const {
  if (!FRowHeights.empty() && ARow >= 0 && ARow < FRowCount && size_t(ARow) < FRowHeights.size())
    return FRowHeights[size_t(ARow)];
  return FDefaultRowHeight;
}

// --- Settings.

void TZoLCustomAbstractList::SetBorderStyle(TBorderStyle AValeur) {
  if (AValeur == FBorderStyle) return;
  FBorderStyle = AValeur;
  UpdateScrollRange();
  update();
}

void TZoLCustomAbstractList::SetColor(TColor AValeur) {
  FColor = AValeur;
  update();
}

// Zero is accepted and drops the fixed columns; a negative count becomes 1. The fixed counts are
// lowered before ChangeSize so that at least one scrollable column remains.
void TZoLCustomAbstractList::SetColCount(int32_t AValeur) {
  if (AValeur == FColCount) return;
  const int32_t fixes = FFixedCols;
  const int32_t fixesDroite = FRightFixedCols;
  if (AValeur == 0) {
    FFixedCols = 0;
    FRightFixedCols = 0;
  } else {
    if (AValeur < 0) AValeur = 1;
    // With 2 fixed columns on the left and 1 on the right, a new count of 2 leaves 1 on the left,
    // and then 1 + 1 >= 2 drops the right one. The right columns are given up all at once, not one
    // by one.
    if (FFixedCols >= AValeur) FFixedCols = AValeur - 1;
    if (FFixedCols + FRightFixedCols >= AValeur) FRightFixedCols = 0;
  }
  // A size change that fails gives the fixed counts back too.
  struct TRetourFixes {
    // ChangeSize has its own guard, but that one saves the fixed counts already lowered above. On
    // an exception it runs first, and this one then puts the counts from before the call back and
    // sets the bars again.
    TZoLCustomAbstractList* Liste;
    int32_t Fixes, FixesDroite;
    bool Fait = false;
    ~TRetourFixes() {
      if (Fait) return;
      Liste->FFixedCols = Fixes;
      Liste->FRightFixedCols = FixesDroite;
      Liste->MettreAJourBarres(false);
    }
  } retour{this, fixes, fixesDroite};
  ChangeSize(AValeur, FRowCount);
  retour.Fait = true;
}

// A count of zero or less becomes one row. The fixed rows may equal the row count, unlike the
// columns, so they are only capped.
void TZoLCustomAbstractList::SetRowCount(int32_t AValeur) {
  if (AValeur <= 0) AValeur = 1;
  if (AValeur != FRowCount) {
    const int32_t fixes = FFixedRows;
    if (FFixedRows > AValeur) FFixedRows = AValeur;
    struct TRetourFixes {
      TZoLCustomAbstractList* Liste;
      int32_t Fixes;
      bool Fait = false;
      ~TRetourFixes() {
        if (Fait) return;
        Liste->FFixedRows = Fixes;
        Liste->MettreAJourBarres(false);
      }
    } retour{this, fixes};
    ChangeSize(FColCount, AValeur);
    retour.Fait = true;
  }
  // Told even when the count did not change, so a listener may be called without a difference.
  RowCountChanged();
}

// Fixed columns on both sides must leave one to scroll: with 5 columns and 1 fixed on the right, 3
// is accepted and 4 throws. Nothing is changed before the two checks have passed.
void TZoLCustomAbstractList::SetFixedCols(int32_t AValeur) {
  if (AValeur < 0) throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  if (AValeur + FRightFixedCols >= FColCount) throw EInvalidListOperation(GeometrieListe_RS_TropDeColonnesFixes());
  FFixedCols = AValeur;
  // Top-left and current cells could now lie inside the fixed area, so the view starts again from
  // the first cell that is not fixed. The previous scroll position is lost.
  InitialiserVue();
  UpdateScrollRange();
}

void TZoLCustomAbstractList::SetRightFixedCols(int32_t AValeur) {
  if (AValeur < 0) throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  if (FColCount < AValeur + FFixedCols) throw EInvalidListOperation(GeometrieListe_RS_TropDeColonnesFixes());
  FRightFixedCols = AValeur;
  InitialiserVue();
  UpdateScrollRange();
}

void TZoLCustomAbstractList::SetFixedRows(int32_t AValeur) {
  if (AValeur < 0) throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  if (AValeur > FRowCount) throw EInvalidListOperation(GeometrieListe_RS_TropDeLignesFixes());
  FFixedRows = AValeur;
  InitialiserVue();
  UpdateScrollRange();
}

// Drops the widths set one by one: emptying the vector gives every column the new default, itself
// never under the minimum.
void TZoLCustomAbstractList::SetDefaultColWidth(int32_t AValeur) {
  FDefaultColWidth = std::max(AValeur, FDefaultMinColWidth);
  FColWidths.clear();
  update();
  ColWidthsChanged();
}

// Raising the minimum widens the default and the columns that are too narrow; lowering it narrows
// nothing. With a minimum of 30, widths 20 and 50 become 30 and 50. The width hook runs only if
// something moved.
void TZoLCustomAbstractList::SetDefaultMinColWidth(int32_t AValeur) {
  FDefaultMinColWidth = AValeur;
  bool change = false;
  if (FDefaultColWidth < AValeur) {
    FDefaultColWidth = AValeur;
    change = true;
  }
  for (int32_t& largeur : FColWidths)
    if (largeur < AValeur) {
      largeur = AValeur;
      change = true;
    }
  if (change) {
    update();
    ColWidthsChanged();
  }
}

// As for the widths, the heights set row by row are forgotten and the rows all take the new
// default.
void TZoLCustomAbstractList::SetDefaultRowHeight(int32_t AValeur) {
  FDefaultRowHeight = AValeur;
  FRowHeights.clear();
  update();
  RowHeightsChanged();
}

void TZoLCustomAbstractList::SetDefaulTZoLDrawing(bool AValeur) {
  FDefaulTZoLDrawing = AValeur;
  update();
}

void TZoLCustomAbstractList::SetFixedColor(TColor AValeur) {
  FFixedColor = AValeur;
  update();
}

void TZoLCustomAbstractList::SetCreateColor(TColor AValeur) {
  FCreateColor = AValeur;
  update();
}

void TZoLCustomAbstractList::SetListLineWidth(int32_t AValeur) {
  FListLineWidth = AValeur;
  update();
  UpdateScrollRange();
}

void TZoLCustomAbstractList::SetOptions(TListOptions AValeur) {
  FOptions = AValeur;
  update();
  UpdateScrollRange();
}

// Without selection there can be no multiple selection, so that option is removed from the value
// before it is stored.
void TZoLCustomAbstractList::SetZoLOptions(TZoLOptions AValeur) {
  if (AValeur.Contient(TZoLOption::SansSelection)) AValeur.Exclure(TZoLOption::AvecMultiSelec);
  const bool creation = AValeur.Contient(TZoLOption::AvecCreation) && !FZoLOptions.Contient(TZoLOption::AvecCreation);
  FZoLOptions = AValeur;
  // The creation line is the last fixed row, FFixedRows - 1. With no fixed row that would be row
  // -1, so one is made when creation is switched on. This also resets the view, as SetFixedRows
  // does.
  if (creation && FFixedRows == 0) SetFixedRows(1);
  update();
}

void TZoLCustomAbstractList::SetScrollBars(TListScrollStyle AValeur) {
  if (AValeur == FScrollBars) return;
  FScrollBars = AValeur;
  UpdateScrollRange();
  update();
}

// Without a tab stop the list still takes the focus on a click.
void TZoLCustomAbstractList::SetTabStop(bool AValeur) { setFocusPolicy(AValeur ? Qt::StrongFocus : Qt::ClickFocus); }

void TZoLCustomAbstractList::SetFont(const TFont& AValeur) {
  FFont = AValeur;
  FCanvasMesure.Font() = AValeur;
  update();
}

void TZoLCustomAbstractList::SetCouleursPersonnalisees(bool AValeur) {
  FCouleursPersonnalisees = AValeur;
  update();
}

// Counts the fully visible scrollable columns: first 1 and last 4 give 4. A column cut by the edge
// is not counted.
int32_t TZoLCustomAbstractList::VisibleColCount() const { return DrawInfo().LastFullVisibleCol - LeftCol() + 1; }

int32_t TZoLCustomAbstractList::VisibleRowCount() const { return DrawInfo().LastFullVisibleRow - TopRow() + 1; }

// --- Model.

int32_t TZoLCustomAbstractList::GetColWidths(int32_t ACol) const {
  if (!FColWidths.empty() && ACol >= 0 && ACol < FColCount && size_t(ACol) < FColWidths.size())
    return FColWidths[size_t(ACol)];
  return FDefaultColWidth;
}

// The vector is filled with the default on the first width set by hand, one entry per column; from
// then on ChangeSize and InsererSupprimer keep its length equal to the count.
void TZoLCustomAbstractList::SetColWidths(int32_t ACol, int32_t AWidth) {
  if (ACol < 0 || ACol >= FColCount) throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  if (FColWidths.empty()) FColWidths.assign(size_t(FColCount), FDefaultColWidth);
  FColWidths[size_t(ACol)] = std::max(AWidth, FDefaultMinColWidth);
  update();
  ColWidthsChanged();
}

void TZoLCustomAbstractList::SetRowHeights(int32_t ARow, int32_t AHeight) {
  if (ARow < 0 || ARow >= FRowCount) throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  if (FRowHeights.empty()) FRowHeights.assign(size_t(FRowCount), FDefaultRowHeight);
  FRowHeights[size_t(ARow)] = AHeight;
  update();
  RowHeightsChanged();
}

// Makes a cell current without asking SelectCell and without raising OnClick, and scrolls it into
// view; FocaliserCellule is the variant that asks and raises. Throws on a cell outside the grid.
void TZoLCustomAbstractList::FocusCell(int32_t ACol, int32_t ARow, bool AMoveAnchor) {
  if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount)
    throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  InvalidateCell(FCurrent.X, FCurrent.Y);
  FCurrent = {ACol, ARow};
  if (AMoveAnchor) FAnchor = FCurrent;
  FFocusUneFois = true;
  MoveCurrentIntoView(FCurrent);
  // The cell is located from the top-left cell, so it is invalidated after the scroll: before it,
  // the rectangle would be the old place.
  InvalidateCell(FCurrent.X, FCurrent.Y);
}

QWidget* TZoLCustomAbstractList::FicheProprietaire() const {
  // The search starts at the parent and stops at the first window or frame, so an embedded frame
  // hides the window around it. Null for a list without a parent.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget())
    if (w->isWindow() || dynamic_cast<TQSCustomFrame*>(w)) return w;
  return nullptr;
}

void TZoLCustomAbstractList::ChangeSize(int32_t ANewColCount, int32_t ANewRowCount) {
  const int32_t ancienColCount = FColCount;
  const int32_t ancienRowCount = FRowCount;
  // What a failed change gives back; the bars follow the old counts again.
  struct TRetourTaille {
    // Holds copies of all that the change below may touch, filled in this order by the braces
    // after the struct. Fait is set on the last line, so an exception from the bar update or from
    // the SizeChanged hook also brings the old state back.
    TZoLCustomAbstractList* Liste;
    int32_t ColCount, RowCount, FixedCols, RightFixedCols, FixedRows;
    TTailles ColWidths, RowHeights;
    TListCoord TopLeft, Current, Anchor;
    bool Fait = false;
    ~TRetourTaille() {
      if (Fait) return;
      TZoLCustomAbstractList& l = *Liste;
      l.FColCount = ColCount;
      l.FRowCount = RowCount;
      l.FFixedCols = FixedCols;
      l.FRightFixedCols = RightFixedCols;
      l.FFixedRows = FixedRows;
      l.FColWidths = std::move(ColWidths);
      l.FRowHeights = std::move(RowHeights);
      l.FTopLeft = TopLeft;
      l.FCurrent = Current;
      l.FAnchor = Anchor;
      l.update();
      l.MettreAJourBarres(false);
    }
  } retour{this,        FColCount,   FRowCount, FFixedCols, FRightFixedCols, FFixedRows,
           FColWidths,  FRowHeights, FTopLeft,  FCurrent,   FAnchor};
  FColCount = ANewColCount;
  FRowCount = ANewRowCount;
  // Callers that did not lower the fixed counts themselves are caught here: if both sides no
  // longer fit, the left ones take what there is and the right ones go.
  if (FColCount < FFixedCols + FRightFixedCols) {
    FFixedCols = FColCount;
    FRightFixedCols = 0;
  }
  if (FRowCount < FFixedRows) FFixedRows = FRowCount;
  // Empty vectors stay empty, since they already mean the default size for any count.
  if (!FColWidths.empty()) RedimensionnerTailles(FColWidths, FColCount, FDefaultColWidth);
  if (!FRowHeights.empty()) RedimensionnerTailles(FRowHeights, FRowCount, FDefaultRowHeight);
  update();
  UpdateScrollRange();
  SizeChanged(ancienColCount, ancienRowCount);
  retour.Fait = true;
}

// Puts the top-left, current and anchor cells on the first cell that is not fixed and forgets the
// text being searched. Clearing FFocusUneFois means that taking the focus repaints no current cell
// until one has been chosen.
void TZoLCustomAbstractList::InitialiserVue() {
  FTopLeft = {FFixedCols, FFixedRows};
  FCurrent = FTopLeft;
  FAnchor = FTopLeft;
  FFocusUneFois = false;
  FTexteRecherche.clear();
  FHeureRecherche = Now();
  update();
}

void TZoLCustomAbstractList::MoveCurrentIntoView(TListCoord ACellule) {
  // A fixed cell is in view already, so the target is moved to the first scrollable column or row:
  // with 1 fixed row, row 0 is treated as row 1.
  const TListCoord cible{std::max(ACellule.X, FFixedCols), std::max(ACellule.Y, FFixedRows)};
  const TGeometrieListe geometrie = Geometrie();
  const TListDrawInfo info = CalculerDrawInfo(geometrie);
  // A target between the top-left cell and the last fully visible one needs no scroll. A cell that
  // is only partly shown does not pass this test.
  if (cible.X >= FTopLeft.X && cible.X <= info.LastFullVisibleCol && cible.Y >= FTopLeft.Y &&
      cible.Y <= info.LastFullVisibleRow)
    return;
  const TListCoord maximum = CalculerMaxTopLeft(geometrie, info, cible);
  TListCoord nouveau = FTopLeft;
  // A right fixed column is always shown: the scrollable columns stay.
  if (cible.X < FColCount - FRightFixedCols) {
    // The two axes are settled apart. Left of the view, the target becomes the first column; past
    // its end, the value comes from CalculerMaxTopLeft for this target. An axis that needs nothing
    // keeps its present value.
    if (cible.X < FTopLeft.X)
      nouveau.X = cible.X;
    else if (cible.X > info.LastFullVisibleCol)
      nouveau.X = maximum.X;
  }
  const int32_t haut = FZoLOptions.Contient(TZoLOption::AvecCreation) ? FTopLeft.Y - 1 : FTopLeft.Y;
  if (cible.Y < haut)
    nouveau.Y = cible.Y;
  else if (cible.Y > info.LastFullVisibleRow)
    nouveau.Y = maximum.Y;
  MoveTopLeft(nouveau.X, nouveau.Y);
}

// --- Geometry.

TGeometrieListe TZoLCustomAbstractList::Geometrie() const {
  TGeometrieListe g;
  g.ColCount = FColCount;
  g.RowCount = FRowCount;
  g.FixedCols = FFixedCols;
  g.RightFixedCols = FRightFixedCols;
  g.FixedRows = FFixedRows;
  g.ColWidth = [this](int32_t ACol) { return GetColWidths(ACol); };
  g.RowHeight = [this](int32_t ARow) { return GetRowHeights(ARow); };
  g.Options = FOptions;
  g.ListLineWidth = FListLineWidth;
  g.Width = width();
  g.BordureSimple = FBorderStyle == TBorderStyle::bsSingle;
  // A hidden bar counts for nothing; bit 2 of FBarresAffichees is the vertical bar, bit 1 the
  // horizontal one.
  g.LargeurBarreVerticale = (FBarresAffichees & 2) ? FBarreV->width() : 0;
  g.CouleursPersonnalisees = FCouleursPersonnalisees;
  const QRect client = ClientRect();
  g.ClientWidth = client.width();
  g.ClientHeight = client.height();
  g.TopLeft = FTopLeft;
  return g;
}

TListDrawInfo TZoLCustomAbstractList::DrawInfo() const { return CalculerDrawInfo(Geometrie()); }

// The rectangle starts at (0, 0) inside the border, so painting and mouse code must add or remove
// LargeurBordure to reach the widget's coordinates. Its size never goes under zero, even in a list
// smaller than its border and bars.
QRect TZoLCustomAbstractList::ClientRect() const {
  const int bordure = 2 * LargeurBordure();
  const int largeur = width() - bordure - ((FBarresAffichees & 2) ? FBarreV->width() : 0);
  const int hauteur = height() - bordure - ((FBarresAffichees & 1) ? FBarreH->height() : 0);
  return QRect(0, 0, std::max(largeur, 0), std::max(hauteur, 0));
}

QRect TZoLCustomAbstractList::BoxRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) const {
  const TGeometrieListe geometrie = Geometrie();
  return CalculerBoxRect(geometrie, CalculerDrawInfo(geometrie), ALeft, ATop, ARight, ABottom);
}

QRect TZoLCustomAbstractList::CellRectEcran(int32_t ACol, int32_t ARow) const {
  const QRect cellule = RectangleCellule(ACol, ARow);
  // mapToGlobal expects widget coordinates, hence RectangleCellule, which has the border added,
  // and not CellRect.
  return QRect(mapToGlobal(cellule.topLeft()), cellule.size());
}

TListCoord TZoLCustomAbstractList::MouseCoord(int32_t X, int32_t Y) const {
  const TGeometrieListe geometrie = Geometrie();
  return CalculerMouseCoord(geometrie, CalculerDrawInfo(geometrie), X, Y);
}

void TZoLCustomAbstractList::MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const {
  const TListCoord cellule = MouseCoord(X, Y);
  ACol = cellule.X;
  ARow = cellule.Y;
}

int32_t TZoLCustomAbstractList::PageWidth() const { return std::max(1, DrawInfo().LastFullVisibleCol - LeftCol()); }

// At least 1, so that a page key still moves when not even one row fits entirely.
int32_t TZoLCustomAbstractList::PageHeight() const {
  return std::max(1, DrawInfo().LastFullVisibleRow - TopRow() + 1);
}

TListCoord TZoLCustomAbstractList::MaxTopLeft() const {
  const TGeometrieListe geometrie = Geometrie();
  return CalculerMaxTopLeftGrille(geometrie, CalculerDrawInfo(geometrie));
}

void TZoLCustomAbstractList::InvaliderRectangle(const QRect& ARect) {
  if (ARect.isEmpty()) return;
  // A cell's rectangle leaves out the line after it; one line width is added at the right and at
  // the bottom so that the line is repainted with the cell, then the border shift gives widget
  // coordinates.
  const QRect zone =
      ARect.adjusted(0, 0, FListLineWidth, FListLineWidth).translated(LargeurBordure(), LargeurBordure());
  update(zone);
  // The bars are left out: they lie outside the cells and repaint themselves.
  InvaliderEnfantsListe(this, zone, FBarreH, FBarreV);
}

void TZoLCustomAbstractList::InvalidateCell(int32_t ACol, int32_t ARow) { InvaliderRectangle(CellRect(ACol, ARow)); }

void TZoLCustomAbstractList::InvalidateRow(int32_t ARow) {
  InvaliderRectangle(BoxRect(0, ARow, FColCount - 1, ARow));
}

void TZoLCustomAbstractList::InvalidateGrid() {
  update();
  InvaliderEnfantsListe(this, rect(), FBarreH, FBarreV);
}

// Says whether a child widget other than the bars exists, hidden ones included. ScrollDataInfo
// uses it to choose between moving pixels and repainting.
bool TZoLCustomAbstractList::AvecEnfants() const {
  for (QObject* objet : children()) {
    auto* enfant = qobject_cast<QWidget*>(objet);
    if (enfant && enfant != FBarreH && enfant != FBarreV && !enfant->isWindow()) return true;
  }
  return false;
}

// Does no range check: the callers here clamp first. The new value is stored before the hooks run,
// so PreTopLeftChanged already sees it in FTopLeft while the screen still shows the old one, which
// it receives as first argument.
void TZoLCustomAbstractList::MoveTopLeft(int32_t ALeftCol, int32_t ATopRow) {
  if (ALeftCol == FTopLeft.X && ATopRow == FTopLeft.Y) return;
  const TListCoord ancien = FTopLeft;
  FTopLeft = {ALeftCol, ATopRow};
  PreTopLeftChanged(ancien, FTopLeft);
  UpdateScrollPos();
  // The distance is measured from the old cell to FTopLeft, which must therefore hold the new
  // value by now; TopLeftChanged comes last, once bars and pixels have followed.
  ScrollDataInfo(ancien, DrawInfo());
  TopLeftChanged();
}

// Moves the pixels already drawn and lets Qt repaint the strip that this uncovers.
void TZoLCustomAbstractList::ScrollDataInfo(const TListCoord& AOld, const TListDrawInfo& AInfo) {
  const int32_t largeur = AInfo.RightFixedBoundary - AInfo.FixedBoundaryH;
  const int32_t hauteur = AInfo.GridBoundaryV - AInfo.FixedBoundaryV;
  const int32_t dx = PixelsEntreCellulesListe([this](int32_t c) { return GetColWidths(c); }, AInfo.LineWidthH,
                                              AOld.X, FTopLeft.X, largeur);
  const int32_t dy = PixelsEntreCellulesListe([this](int32_t r) { return GetRowHeights(r); }, AInfo.LineWidthV,
                                              AOld.Y, FTopLeft.Y, hauteur);
  // Scrolling a rectangle in Qt moves pixels but not child widgets, so with an input open in a
  // cell the whole grid is repainted. The same goes for a shift larger than the area, where
  // nothing drawn could be reused; the sum stopped early in that case.
  if (AvecEnfants() || std::abs(dx) > largeur || std::abs(dy) > hauteur) {
    InvalidateGrid();
    return;
  }
  const QPoint origine(LargeurBordure(), LargeurBordure());
  const QRect titres(AInfo.FixedBoundaryH, 0, largeur, AInfo.FixedBoundaryV);
  const QRect fixes(0, AInfo.FixedBoundaryV, AInfo.FixedBoundaryH, hauteur);
  const QRect donnees(AInfo.FixedBoundaryH, AInfo.FixedBoundaryV, largeur, hauteur);
  // Three zones move apart: the titles sideways only, the left fixed columns up or down only, the
  // data both ways. The corner where the first two meet never moves.
  if (dx != 0 && !titres.isEmpty()) scroll(dx, 0, titres.translated(origine));
  if (dy != 0 && !fixes.isEmpty()) scroll(0, dy, fixes.translated(origine));
  if (!donnees.isEmpty()) scroll(dx, dy, donnees.translated(origine));
}

// --- Scroll bars.

void TZoLCustomAbstractList::EcrirePositionBarre(QScrollBar* ABarre, int32_t APosition) {
  if (ABarre->value() == APosition) return;
  ++FEcrituresBarres;
  ABarre->setValue(APosition);
}

// With a single column the horizontal bar holds the pixel offset itself. Otherwise a bar holds a
// scaled position between the first and the last possible top-left cell.
void TZoLCustomAbstractList::UpdateScrollPos() {
  if (FScrollBars == TListScrollStyle::ssNone) return;
  const TListCoord maximum = MaxTopLeft();
  if (FScrollBars == TListScrollStyle::ssHorizontal || FScrollBars == TListScrollStyle::ssBoth)
    EcrirePositionBarre(FBarreH, FColCount == 1 ? FColOffset : PositionBarreListe(LeftCol(), FFixedCols, maximum.X));
  if (FScrollBars == TListScrollStyle::ssVertical || FScrollBars == TListScrollStyle::ssBoth)
    EcrirePositionBarre(FBarreV, PositionBarreListe(TopRow(), FFixedRows, maximum.Y));
}

void TZoLCustomAbstractList::PlacerBarres() {
  const int b = LargeurBordure();
  const int epaisseur = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const bool h = FBarresAffichees & 1;
  const bool v = FBarresAffichees & 2;
  // When both bars are shown, each stops short of the other, which leaves an empty square in the
  // corner. Hidden bars are placed too, but ClientRect reads a bar's size only when its bit is
  // set.
  const int largeur = std::max(width() - 2 * b - (v ? epaisseur : 0), 0);
  const int hauteur = std::max(height() - 2 * b - (h ? epaisseur : 0), 0);
  FBarreH->setGeometry(b, b + hauteur, largeur, epaisseur);
  FBarreV->setGeometry(b + largeur, b, epaisseur, hauteur);
  FBarreH->setVisible(h);
  FBarreV->setVisible(v);
}

// Decides which bars are needed, places them and corrects the view. With ADeplacer false the
// top-left cell is left alone, so the scroll hooks do not run; the guards that undo a failed
// change use it that way.
void TZoLCustomAbstractList::MettreAJourBarres(bool ADeplacer) {
  if (FScrollBars == TListScrollStyle::ssNone) {
    FBarresAffichees = 0;
    PlacerBarres();
    return;
  }
  const bool permisH = FScrollBars == TListScrollStyle::ssHorizontal || FScrollBars == TListScrollStyle::ssBoth;
  const bool permisV = FScrollBars == TListScrollStyle::ssVertical || FScrollBars == TListScrollStyle::ssBoth;
  const int epaisseur = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // The client as if no bar were shown, then less the bars that the ranges ask.
  TGeometrieListe geometrie = Geometrie();
  const int b = 2 * LargeurBordure();
  // The present bars are ignored at first. Starting from the client they have already reduced, a
  // bar could stay only because it was there.
  geometrie.ClientWidth = std::max(width() - b, 0);
  geometrie.ClientHeight = std::max(height() - b, 0);
  geometrie.LargeurBarreVerticale = 0;
  int32_t maxH = 0;
  int32_t maxV = 0;
  const auto calculer = [&] {
    const TListDrawInfo info = CalculerDrawInfo(geometrie);
    const TListCoord maximum = CalculerMaxTopLeftGrille(geometrie, info);
    // A bar is needed when the last possible top-left cell is past the fixed ones. The range is
    // then 0 to 32767 whatever the number of cells; for a single column it is the count of pixels
    // that do not fit.
    maxV = permisV && maximum.Y > FFixedRows ? 32767 : 0;
    if (!permisH)
      maxH = 0;
    else if (FColCount == 1)
      maxH = std::max(0, GetColWidths(0) - geometrie.ClientWidth);
    else
      maxH = maximum.X > FFixedCols ? 32767 : 0;
  };
  // Each bar takes room from the other axis, so the sum is done again after each decision.
  // Example: the columns just fit the width, but the rows need a vertical bar; the width loses its
  // thickness and the horizontal bar becomes necessary.
  calculer();
  bool v = maxV > 0;
  if (v) {
    geometrie.ClientWidth = std::max(geometrie.ClientWidth - epaisseur, 0);
    geometrie.LargeurBarreVerticale = epaisseur;
    calculer();
  }
  bool h = maxH > 0;
  if (h) {
    geometrie.ClientHeight = std::max(geometrie.ClientHeight - epaisseur, 0);
    calculer();
    // The horizontal bar has just taken height, and rows that fitted before may not any more. The
    // vertical bar is then added and the horizontal range computed a last time for the narrower
    // client.
    if (!v && maxV > 0) {
      v = true;
      geometrie.ClientWidth = std::max(geometrie.ClientWidth - epaisseur, 0);
      geometrie.LargeurBarreVerticale = epaisseur;
      calculer();
    }
  }
  FBarreH->setRange(0, h ? maxH : 0);
  FBarreV->setRange(0, v ? maxV : 0);
  // The bits must be set and the bars placed before the lines below, because ClientRect reads
  // both.
  FBarresAffichees = uint8_t((h ? 1 : 0) | (v ? 2 : 0));
  PlacerBarres();
  // The offset of a single column is kept between 0 and what exceeds the client: width 500 in a
  // client of 300 allows 0 to 200, and a client of 500 or more brings it back to 0.
  if (FColCount == 1) SetColOffset(std::clamp(FColOffset, 0, std::max(0, GetColWidths(0) - ClientRect().width())));
  if (ADeplacer) {
    // A larger client or fewer cells may leave the top-left cell past its limit. It is drawn back
    // to the limit, but never into the fixed cells.
    const TListCoord maximum = MaxTopLeft();
    if (maximum.X < FTopLeft.X || maximum.Y < FTopLeft.Y)
      MoveTopLeft(std::max(std::min(FTopLeft.X, maximum.X), FFixedCols),
                  std::max(std::min(FTopLeft.Y, maximum.Y), FFixedRows));
  }
  UpdateScrollPos();
}

void TZoLCustomAbstractList::SetColOffset(int32_t AValeur) {
  if (AValeur == FColOffset) return;
  FColOffset = AValeur;
  ColOffsetChanged();
}

// Qt raises the action once the slider position has moved but before the value follows. The
// position is therefore what the user asks, and the value is still where the grid stands.
void TZoLCustomAbstractList::SurBarre(Qt::Orientation AOrientation, int AAction) {
  QScrollBar* barre = AOrientation == Qt::Horizontal ? FBarreH : FBarreV;
  TCodeDefilement code;
  switch (AAction) {
    case QAbstractSlider::SliderSingleStepAdd: code = TCodeDefilement::SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = TCodeDefilement::SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = TCodeDefilement::SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = TCodeDefilement::SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: code = TCodeDefilement::SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: code = TCodeDefilement::SB_BOTTOM; break;
    case QAbstractSlider::SliderMove:
      // With the button still down this is a drag in progress, which may be ignored; otherwise it
      // is a final position, which is followed in all cases.
      code = barre->isSliderDown() ? TCodeDefilement::SB_THUMBTRACK : TCodeDefilement::SB_THUMBPOSITION;
      break;
    default: return;
  }
  const int position = barre->sliderPosition();
  // The request may be refused or rounded to a whole cell. Putting the slider back on the value
  // afterwards stops Qt from taking the requested position as the new value.
  DemanderDefilement(AOrientation, code, position);
  // The bar shows where the grid went; a thumb dragged without tracking stays under the mouse.
  if (code != TCodeDefilement::SB_THUMBTRACK || FOptions.Contient(TListOption::goThumbTracking))
    barre->setSliderPosition(barre->value());
}

// Turns a bar request into a pixel offset for a single column, or else into a new top-left cell.
void TZoLCustomAbstractList::DemanderDefilement(Qt::Orientation AOrientation, TCodeDefilement ACode,
                                                int32_t APosition) {
  using enum TCodeDefilement;
  // During an edit the input lies over its cell, so the grid does not scroll under it. SurBarre
  // then puts the slider back.
  if (FEnEdition) return;
  if (OnBeforeScroll) OnBeforeScroll(this);
  if (isEnabled() && isVisible() && TabStop() && !FZoLOptions.Contient(TZoLOption::AvecModification)) setFocus();
  const bool suivi = FOptions.Contient(TListOption::goThumbTracking);
  if (AOrientation == Qt::Horizontal && FColCount == 1) {
    const int32_t client = ClientRect().width();
    // One column has no cell to scroll to, so it slides by pixels: a step is the width of "0", a
    // page the client's width. Width 500 in a client of 300 gives a maximum of 200; from offset 50
    // a page forward asks for 350 and is held to 200.
    const int32_t maximum = std::max(0, GetColWidths(0) - client);
    int32_t decalage = FColOffset;
    switch (ACode) {
      case SB_LINEUP: decalage -= FCanvasMesure.TextWidth(QStringLiteral("0")); break;
      case SB_LINEDOWN: decalage += FCanvasMesure.TextWidth(QStringLiteral("0")); break;
      case SB_PAGEUP: decalage -= client; break;
      case SB_PAGEDOWN: decalage += client; break;
      case SB_THUMBPOSITION: decalage = APosition; break;
      case SB_THUMBTRACK:
        if (suivi) decalage = APosition;
        break;
      case SB_TOP: decalage = GetColWidths(0) - client; break;
      case SB_BOTTOM: decalage = 0; break;
    }
    decalage = std::clamp(decalage, 0, maximum);
    if (decalage != FColOffset) {
      // Old minus new, the way the pixels must go: from 50 to 200 this is -150 and the content
      // moves left.
      const int32_t ecart = FColOffset - decalage;
      SetColOffset(decalage);
      InvaliderRectangle(BoxRect(0, 0, FColCount - 1, FFixedRows - 1));
      scroll(ecart, 0, ClientRect().translated(LargeurBordure(), LargeurBordure()));
      UpdateScrollPos();
    }
    update();
    return;
  }
  const TGeometrieListe geometrie = Geometrie();
  const TListDrawInfo info = CalculerDrawInfo(geometrie);
  const TListCoord maximum = CalculerMaxTopLeftGrille(geometrie, info);
  const bool horizontal = AOrientation == Qt::Horizontal;
  const int32_t ancien = horizontal ? FTopLeft.X : FTopLeft.Y;
  const int32_t fixes = horizontal ? FFixedCols : FFixedRows;
  // Never under the fixed count, even when all the cells fit, so that the clamp further down gets
  // bounds in the right order; std::clamp has no defined result otherwise.
  const int32_t maxi = std::max(horizontal ? maximum.X : maximum.Y, fixes);
  const int32_t derniere = horizontal ? info.LastFullVisibleCol : info.LastFullVisibleRow;
  int32_t nouveau = ancien;
  switch (ACode) {
    case SB_LINEUP: nouveau = ancien - 1; break;
    case SB_LINEDOWN: nouveau = ancien + 1; break;
    case SB_PAGEUP: {
      // Comes down to the value that CalculerMaxTopLeft gives for the present top-left cell; the
      // clamp below holds it at the first scrollable cell.
      const TListCoord page = CalculerMaxTopLeft(geometrie, info, FTopLeft);
      nouveau = ancien - (ancien - (horizontal ? page.X : page.Y));
      break;
    }
    // The last fully visible cell becomes the first one: top 1 and last 10 give 10. The minimum of
    // 1 lets the view pass a cell larger than the client.
    case SB_PAGEDOWN: nouveau = ancien + std::max(1, derniere - ancien); break;
    case SB_THUMBPOSITION: nouveau = CelluleDePositionBarre(APosition, fixes, maxi); break;
    case SB_THUMBTRACK:
      // Without goThumbTracking a drag changes nothing here; the grid moves when the final
      // position comes.
      if (suivi) nouveau = CelluleDePositionBarre(APosition, fixes, maxi);
      break;
    case SB_TOP: nouveau = fixes; break;
    case SB_BOTTOM: nouveau = maxi; break;
  }
  nouveau = std::clamp(nouveau, fixes, maxi);
  if (horizontal)
    MoveTopLeft(nouveau, FTopLeft.Y);
  else
    MoveTopLeft(FTopLeft.X, nouveau);
  update();
}

// --- Requests and notifications.

bool TZoLCustomAbstractList::CanEdit() {
  return FZoLOptions.Contient(TZoLOption::AvecCreation) || FZoLOptions.Contient(TZoLOption::AvecModification);
}

// Without a callback the answer is no: nothing was created.
bool TZoLCustomAbstractList::DoCreation() { return SurCreation ? SurCreation(this) : false; }

void TZoLCustomAbstractList::DoModification() {
  if (SurModification) SurModification(this);
}

void TZoLCustomAbstractList::DoSuppression() {
  if (SurSuppression) SurSuppression(this);
}

void TZoLCustomAbstractList::DoDeplacement(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X,
                                           int32_t Y) {
  if (SurDeplacement) SurDeplacement(this, AButton, AShift, X, Y);
}

// The option and the place of the cell are checked first, then the callback has the last word;
// without a callback the answer is yes. The other requests are built the same way.
bool TZoLCustomAbstractList::RequeteSuppression(TListCoord ACellule) {
  if (!FZoLOptions.Contient(TZoLOption::AvecSuppression) || ACellule.Y < FFixedRows || ACellule.X < FFixedCols)
    return false;
  return SurRequeteSuppression ? SurRequeteSuppression(this, ACellule) : true;
}

bool TZoLCustomAbstractList::RequeteDeplacement(TListCoord ACellule) {
  if (!FZoLOptions.Contient(TZoLOption::AvecDeplacement) || ACellule.Y < FFixedRows || ACellule.X < FFixedCols)
    return false;
  return SurRequeteDeplacement ? SurRequeteDeplacement(this, ACellule) : true;
}

bool TZoLCustomAbstractList::RequeteSelection(TListCoord ACellule) {
  // A click or key during an edit asks the input to end, and this selection is refused all the
  // same: the user has to select again once the edit is over.
  if (FEnEdition) {
    TSingletonGestionSaisies::SortirSiEnSaisie(false);
    return false;
  }
  // A cell in the left fixed columns can be selected only with AvecSelectionFixedCol; a title or
  // creation row never can.
  if (FZoLOptions.Contient(TZoLOption::SansSelection) || ACellule.Y < FFixedRows ||
      (ACellule.X < FFixedCols && !FZoLOptions.Contient(TZoLOption::AvecSelectionFixedCol)))
    return false;
  return SurRequeteSelection ? SurRequeteSelection(this, ACellule) : true;
}

bool TZoLCustomAbstractList::RequeteCreation(TListCoord ACellule) {
  // The creation line is the last fixed row: with 2 fixed rows, row 0 is a title and row 1
  // creates.
  if (!FZoLOptions.Contient(TZoLOption::AvecCreation) || ACellule.Y != FFixedRows - 1) return false;
  return SurRequeteCreation ? SurRequeteCreation(this, ACellule) : true;
}

bool TZoLCustomAbstractList::RequeteModification(TListCoord ACellule) {
  if (!FZoLOptions.Contient(TZoLOption::AvecModification)) return false;
  return SurRequeteModification ? SurRequeteModification(this, ACellule) : true;
}

void TZoLCustomAbstractList::PreTopLeftChanged(const TListCoord&, const TListCoord&) {}

bool TZoLCustomAbstractList::CanGridAcceptKey(int, Qt::KeyboardModifiers) { return true; }

// A positive count inserts cells before APosition, a negative one removes that many from APosition
// on. One body serves rows and columns, the flag choosing the counts, sizes and current index.
void TZoLCustomAbstractList::InsererSupprimer(int32_t APosition, int32_t ANombre, bool ASurLignes) {
  if (ANombre == 0) return;
  const int32_t nombre = ASurLignes ? FRowCount : FColCount;
  // The sums are made in 64 bits so that an extreme count cannot overflow before it is refused. Of
  // 10 rows, removing 3 from row 8 leaves 7, under 8, and throws; removing them from row 7 passes.
  // All the checks come before the first change.
  if (int64_t(nombre) + ANombre < APosition) throw EInvalidListOperation(GeometrieListe_RS_TropDeSuppressions());
  if (APosition < 0) throw EInvalidListOperation(GeometrieListe_RS_IndexHorsLimites());
  if (int64_t(nombre) + ANombre > cMaxTaillesListe) throw EInvalidListOperation(GeometrieListe_RS_GrilleTropGrande());
  if (ANombre < 0 && int64_t(APosition) - ANombre > nombre)
    throw EInvalidListOperation(GeometrieListe_RS_TropDeSuppressions());
  TTailles& tailles = ASurLignes ? FRowHeights : FColWidths;
  const int32_t defaut = ASurLignes ? FDefaultRowHeight : FDefaultColWidth;
  // The pixels inserted or removed, before the sizes change.
  int32_t pixels = 0;
  if (ANombre > 0)
    pixels = ANombre * defaut;
  else
    for (int32_t i = APosition; i < APosition - ANombre; ++i)
      pixels -= ASurLignes ? GetRowHeights(i) : GetColWidths(i);
  // The place of the cells from APosition on, taken while counts and sizes are still the old ones;
  // it tells later where the pixels start to move.
  const QRect avant = ASurLignes ? BoxRect(0, std::max(APosition, FFixedRows), FColCount - 1, FRowCount - 1)
                                 : BoxRect(std::max(APosition, FFixedCols), 0, FColCount - 1, FRowCount - 1);
  // Checked on a copy: a refused change leaves the sizes as they were.
  if (!tailles.empty()) {
    // An empty vector needs nothing, as all the sizes are the default. Otherwise ModifierEtendue
    // works on the copy and the result is moved in only if it did not throw.
    TTailles copie = tailles;
    ModifierEtendue(copie, APosition, ANombre, defaut);
    tailles = std::move(copie);
  }
  const int32_t ancienColCount = FColCount;
  const int32_t ancienRowCount = FRowCount;
  const int32_t nouveauNombre = nombre + ANombre;
  // A reference into FCurrent: the lines below change the current cell itself.
  int32_t& courant = ASurLignes ? FCurrent.Y : FCurrent.X;
  const int32_t ancienCourant = courant;
  // A current cell before the change keeps its index.
  if (courant < APosition) {
  } else if (ANombre < 0 && courant < APosition - ANombre) {
    // A current cell that is removed passes to the cell that takes its place. Removing rows 4 to 6
    // puts a current row 5 on row 4, while row 8 becomes 5 and stays the same line of data.
    courant = APosition;
  } else {
    courant += ANombre;
  }
  // A current cell past the new end stays on the last one.
  courant = std::clamp(courant, 0, std::max(nouveauNombre - 1, 0));
  if (ASurLignes) {
    FRowCount = nouveauNombre;
    if (FFixedRows > FRowCount) FFixedRows = FRowCount;
    // The anchor is only kept inside the grid; it does not follow its cell as the current one
    // does.
    FAnchor.Y = std::clamp(FAnchor.Y, 0, std::max(FRowCount - 1, 0));
  } else {
    FColCount = nouveauNombre;
    if (FFixedCols + FRightFixedCols > FColCount) {
      FFixedCols = std::min(FFixedCols, FColCount);
      FRightFixedCols = 0;
    }
    FAnchor.X = std::clamp(FAnchor.X, 0, std::max(FColCount - 1, 0));
  }
  if (!avant.isEmpty()) {
    // From the first touched cell to the end of the client, over the full other axis, so that
    // titles and fixed cells move along with the data.
    const QRect zone = ClientRect().intersected(
        ASurLignes ? QRect(0, avant.top(), ClientRect().width(), ClientRect().height() - avant.top())
                   : QRect(avant.left(), 0, ClientRect().width() - avant.left(), ClientRect().height()));
    const QRect fenetre = zone.translated(LargeurBordure(), LargeurBordure());
    if (ASurLignes)
      scroll(0, pixels, fenetre);
    else
      scroll(pixels, 0, fenetre);
    update(fenetre);
  }
  UpdateScrollRange();
  SizeChanged(ancienColCount, ancienRowCount);
  // Only when the index changed: FocusCell scrolls to the cell and brings the anchor onto it,
  // after the bars and the hook have seen the new size.
  if (courant != ancienCourant) FocusCell(FCurrent.X, FCurrent.Y, true);
}

void TZoLCustomAbstractList::RowMoved(int32_t, int32_t) {}

bool TZoLCustomAbstractList::SelectCell(int32_t, int32_t) { return true; }

void TZoLCustomAbstractList::SizeChanged(int32_t, int32_t) {}

void TZoLCustomAbstractList::TopLeftChanged() {}

// The directions are bits: 1 left, 2 right, 4 up, 8 down, so 10 means right and down together. The
// anchor moves one cell at most on each axis and stops at the fixed cells and at the end of the
// grid.
void TZoLCustomAbstractList::TimedScroll(uint8_t ADirections) {
  TListCoord ancre = FAnchor;
  if ((ADirections & 1) && ancre.X > FFixedCols) --ancre.X;
  if ((ADirections & 2) && ancre.X < FColCount - FRightFixedCols - 1) ++ancre.X;
  if ((ADirections & 4) && ancre.Y > FFixedRows) --ancre.Y;
  if ((ADirections & 8) && ancre.Y < FRowCount - 1) ++ancre.Y;
  // At the edge nothing moved, so neither scroll nor repaint is asked.
  if (ancre == FAnchor) return;
  FAnchor = ancre;
  MoveCurrentIntoView(ancre);
  update();
}

void TZoLCustomAbstractList::ColWidthsChanged() { UpdateScrollRange(); }

void TZoLCustomAbstractList::RowHeightsChanged() { UpdateScrollRange(); }

// --- Colour scheme and creation texts.

void TZoLCustomAbstractList::SetCtl3D(bool AValeur) {
  FCtl3D = AValeur;
  update();
}

// The getters of this group give a set colour only in the custom scheme and a default otherwise:
// system highlight, list colour, font colour or a constant.
TColor TZoLCustomAbstractList::GetCouleurSelection() const {
  return FCouleursPersonnalisees ? FCouleurSelection : clHighlight;
}
// The setters of this group ignore a value while the custom scheme is off, so call
// SetCouleursPersonnalisees(true) first. They ask for no repaint either.
void TZoLCustomAbstractList::SetCouleurSelection(TColor AValeur) {
  if (FCouleursPersonnalisees) FCouleurSelection = AValeur;
}
TColor TZoLCustomAbstractList::GetCouleurFond() const { return FCouleursPersonnalisees ? FCouleurFond : FColor; }
void TZoLCustomAbstractList::SetCouleurFond(TColor AValeur) {
  if (FCouleursPersonnalisees) FCouleurFond = AValeur;
}
TColor TZoLCustomAbstractList::GetCouleurLignes() const {
  return FCouleursPersonnalisees ? FCouleurLignes : TColor(0x00C0C0C0);
}
void TZoLCustomAbstractList::SetCouleurLignes(TColor AValeur) {
  if (FCouleursPersonnalisees) FCouleurLignes = AValeur;
}
TColor TZoLCustomAbstractList::GetCouleurLignesFixes() const {
  return FCouleursPersonnalisees ? FCouleurLignesFixes : TColor(0);
}
void TZoLCustomAbstractList::SetCouleurLignesFixes(TColor AValeur) {
  if (FCouleursPersonnalisees) FCouleurLignesFixes = AValeur;
}
TColor TZoLCustomAbstractList::GetCouleurTexteTitre() const {
  return FCouleursPersonnalisees ? FCouleurTexteTitre : FFont.Color();
}
void TZoLCustomAbstractList::SetCouleurTexteTitre(TColor AValeur) {
  if (FCouleursPersonnalisees) FCouleurTexteTitre = AValeur;
}
TColor TZoLCustomAbstractList::GetCouleurTexteCreation() const {
  return FCouleursPersonnalisees ? FCouleurTexteCreation : FFont.Color();
}
void TZoLCustomAbstractList::SetCouleurTexteCreation(TColor AValeur) {
  if (FCouleursPersonnalisees) FCouleurTexteCreation = AValeur;
}

void TZoLCustomAbstractList::SetTexteCreationCourt(const QString& AValeur) {
  FTexteCreationCourt = AValeur;
  update();
}

void TZoLCustomAbstractList::SetTexteCreationLong(const QString& AValeur) {
  FTexteCreationLong = AValeur;
  update();
}

// --- Selection.

uint32_t TZoLCustomAbstractList::GetLigneSelectionnee(int32_t AIndice) const {
  if (AIndice <= 0 || AIndice > FSelection.Count()) return 0;
  return FSelection.GetVal(AIndice - 1);
}

bool TZoLCustomAbstractList::EstLigneSelectionnee(uint32_t ALigne) const {
  return FSelection.Count() != 0 && FSelection.Contains(ALigne);
}

// Replaces the selection without asking RequeteSelection and without telling the listeners; the
// whole list is repainted.
void TZoLCustomAbstractList::DefinirLignesSelectionnees(std::span<const int32_t> AValeurs) {
  FSelection.Clear();
  for (const int32_t v : AValeurs) FSelection.Add(uint32_t(v + FFixedRows));
  update();
}

void TZoLCustomAbstractList::ChangerSelection(const TypeEnsembleCardinal& ANouvelle) {
  // The union of old and new is repainted: the lines that lose the highlight need it as much as
  // those that gain it.
  const TypeEnsembleCardinal touchees = FSelection + ANouvelle;
  FSelection = ANouvelle;
  for (const uint32_t ligne : touchees) InvalidateRow(int32_t(ligne) + FFixedRows - 1);
}

void TZoLCustomAbstractList::SelectionnerLigne(TListCoord ACellule) {
  if (ACellule.Y < FFixedRows || !RequeteSelection(ACellule)) return;
  TypeEnsembleCardinal nouvelle;
  nouvelle.Add(uint32_t(ACellule.Y - FFixedRows + 1));
  ChangerSelection(nouvelle);
  NotifierSelection();
}

void TZoLCustomAbstractList::ViderSelectionEtNotifier() {
  ChangerSelection(TypeEnsembleCardinal());
  NotifierSelection();
}

void TZoLCustomAbstractList::NotifierSelection() {
  // SurSelection belongs to the derived class, so a plain base list skips it. It runs before the
  // information callback.
  if (auto* dessin = dynamic_cast<TZoLDrawAbstractList*>(this); dessin && dessin->SurSelection)
    dessin->SurSelection(this);
  if (SurAfficherInfos) SurAfficherInfos(this);
}

void TZoLCustomAbstractList::AfficherPremiereLigneSelectionnee() {
  if (FSelection.Count() == 0) return;
  const TListDrawInfo info = DrawInfo();
  // One selected line fully in view is enough to leave the view as it is; otherwise the first
  // selected line is brought in, without changing the current cell.
  for (const uint32_t ligne : FSelection) {
    const int32_t rangee = int32_t(ligne) + FFixedRows - 1;
    if (rangee >= TopRow() && rangee <= info.LastFullVisibleRow) return;
  }
  MoveCurrentIntoView({FCurrent.X, int32_t(GetLigneSelectionnee(1)) + FFixedRows - 1});
}

void TZoLCustomAbstractList::DefinirNombreLignes(int32_t ANombreLignes, int32_t AMode, int32_t ALignePremiere) {
  // Goes to ChangeSize directly, not through SetRowCount with its minimum of one row: zero lines
  // then leave just the fixed rows. The top row is set after this, since it must exist by then.
  ChangeSize(FColCount, ANombreLignes + FFixedRows);
  RowCountChanged();
  if (ALignePremiere > 0) SetTopRow(ALignePremiere + FFixedRows - 1);
  if (AMode == 2) AfficherPremiereLigneSelectionnee();
}

// --- Drawing.

void TZoLCustomAbstractList::Paint(TCanvas& ACanvas, const QRect& ARectVisible) {
  if (SurAfficherInfos) SurAfficherInfos(this);
  const TListDrawInfo info = DrawInfo();
  TColor lignes = GetCouleurLignes();
  // On a list background of this same colour the default lines would not show, so another value is
  // used.
  if (ColorToRGB(FColor) == TColor(0x00C0C0C0)) lignes = TColor(0x00808080);
  const bool fixeV = FOptions.Contient(TListOption::goFixedVertLine);
  const bool fixeH = FOptions.Contient(TListOption::goFixedHorzLine);
  const bool grilleV = FOptions.Contient(TListOption::goVertLine);
  const bool grilleH = FOptions.Contient(TListOption::goHorzLine);
  const TColor fixes = GetCouleurLignesFixes();
  const int32_t premiereDroite = FColCount - FRightFixedCols;
  const int32_t hauteurClient = ClientRect().height();
  const int32_t largeurClient = ClientRect().width();
  // The lines of the six areas.
  DrawLines(ACanvas, info, 0, 0, QRect(QPoint(0, 0), QPoint(info.FixedBoundaryH, info.FixedBoundaryV)), fixeV,
            fixeH, fixes, FFixedColor);
  DrawLines(ACanvas, info, LeftCol(), 0,
            QRect(QPoint(info.FixedBoundaryH, 0), QPoint(info.RightFixedBoundary, info.FixedBoundaryV)), fixeV, fixeH,
            fixes, FFixedColor);
  DrawLines(ACanvas, info, 0, TopRow(),
            QRect(QPoint(0, info.FixedBoundaryV), QPoint(info.FixedBoundaryH, info.GridBoundaryV)), fixeV, fixeH,
            fixes, FFixedColor);
  DrawLines(ACanvas, info, LeftCol(), TopRow(),
            QRect(QPoint(info.FixedBoundaryH, info.FixedBoundaryV), QPoint(info.RightFixedBoundary, info.GridBoundaryV)),
            grilleV, grilleH, lignes, FColor);
  // The right fixed columns stand at the client's right edge, past
  // GridBoundaryH when the scrollable columns do not fill the client.
  const int32_t finDroite = std::max(info.GridBoundaryH, largeurClient);
  if (FRightFixedCols > 0) {
    DrawLines(ACanvas, info, premiereDroite, 0,
              QRect(QPoint(info.RightFixedBoundary, 0), QPoint(finDroite, info.FixedBoundaryV)), fixeV, fixeH, fixes,
              FFixedColor);
    DrawLines(ACanvas, info, premiereDroite, TopRow(),
              QRect(QPoint(info.RightFixedBoundary, info.FixedBoundaryV), QPoint(finDroite, info.GridBoundaryV)),
              fixeV, fixeH, fixes, FFixedColor);
  }
  // The cells of the six areas.
  using enum TListZoLDrawStateElement;
  const TListZoLDrawState fixe{gdFixed};
  DrawCells(ACanvas, ARectVisible, info, 0, 0, 0, 0, info.FixedBoundaryH, info.FixedBoundaryV, FFixedColor, fixe);
  // The scrollable areas start further left by FColOffset, which slides a single column by pixels;
  // the fixed areas ignore it.
  DrawCells(ACanvas, ARectVisible, info, LeftCol(), 0, info.FixedBoundaryH - FColOffset, 0, info.RightFixedBoundary,
            info.FixedBoundaryV, FFixedColor, fixe);
  DrawCells(ACanvas, ARectVisible, info, 0, TopRow(), 0, info.FixedBoundaryV, info.FixedBoundaryH,
            info.GridBoundaryV, FFixedColor, fixe);
  DrawCells(ACanvas, ARectVisible, info, LeftCol(), TopRow(), info.FixedBoundaryH - FColOffset, info.FixedBoundaryV,
            info.RightFixedBoundary, info.GridBoundaryV, FColor, {});
  if (FRightFixedCols > 0) {
    DrawCells(ACanvas, ARectVisible, info, premiereDroite, 0, info.RightFixedBoundary, 0, finDroite,
              info.FixedBoundaryV, FFixedColor, fixe);
    DrawCells(ACanvas, ARectVisible, info, premiereDroite, TopRow(), info.RightFixedBoundary, info.FixedBoundaryV,
              finDroite, info.GridBoundaryV, FFixedColor, fixe);
  }
  // The background past the grid.
  ACanvas.Brush().Color = GetCouleurFond();
  ACanvas.Brush().Style = TBrushStyle::bsSolid;
  // Between the last scrollable column and the right fixed ones there may be a gap that no cell
  // covers. The second rectangle is the space under the last row.
  if (info.GridBoundaryH < info.RightFixedBoundary)
    ACanvas.FillRect(QRect(QPoint(info.GridBoundaryH, 0), QPoint(info.RightFixedBoundary, info.GridBoundaryV)));
  if (info.GridBoundaryV < hauteurClient)
    ACanvas.FillRect(QRect(QPoint(0, info.GridBoundaryV), QPoint(largeurClient, hauteurClient)));
  // The creation text belongs to the custom scheme, comes after the cells because it lies across
  // several of them, and gives way while a creation is in progress.
  if (FCouleursPersonnalisees && FZoLOptions.Contient(TZoLOption::AvecCreation) && !EnCreation())
    DessinerTexteCreation(ACanvas, info);
}

// QRect(QPoint, QPoint) includes its bottom-right point: the rectangles
// above are built as (left, top, right, bottom) with exclusive right and
// bottom, so the drawing below reads them back that way.
void TZoLCustomAbstractList::DrawLines(TCanvas& ACanvas, const TListDrawInfo& AInfo, int32_t ACol, int32_t ARow,
                                       const QRect& ARect, bool AVert, bool AHorz, TColor AOn, TColor AOff) {
  // width() - 1 undoes the inclusive corner: points 0 and 100 make a rectangle 101 wide, read back
  // here as right edge 100.
  const int32_t gauche = ARect.left();
  const int32_t haut = ARect.top();
  const int32_t droite = ARect.left() + ARect.width() - 1;
  const int32_t bas = ARect.top() + ARect.height() - 1;
  if ((AInfo.LineWidthH == 0 && AInfo.LineWidthV == 0) || droite <= gauche || bas <= haut) return;
  if (ACol >= FColCount || ARow >= FRowCount) return;
  // A switched-off line is still drawn, in the area's background colour: the cells do not cover
  // the pixels between them.
  auto verticales = [&] {
    if (AInfo.LineWidthH == 0) return;
    ACanvas.Pen().Color = AVert ? AOn : AOff;
    ACanvas.Pen().Width = AInfo.LineWidthH;
    // The line runs in the gap after each cell, at its middle: with widths 50 and 60 and a line of
    // 1, x is 50, then 50 + 60 + 1 = 111.
    int32_t x = gauche + GetColWidths(ACol) + AInfo.LineWidthH / 2;
    for (int32_t c = ACol; x <= droite && c < FColCount;) {
      ACanvas.MoveTo(x, haut);
      ACanvas.LineTo(x, bas);
      ++c;
      x += GetColWidths(c) + AInfo.LineWidthH;
    }
  };
  auto horizontales = [&] {
    if (AInfo.LineWidthV == 0) return;
    ACanvas.Pen().Color = AHorz ? AOn : AOff;
    ACanvas.Pen().Width = AInfo.LineWidthH;
    int32_t y = haut + GetRowHeights(ARow) + AInfo.LineWidthV / 2;
    for (int32_t r = ARow; y <= bas && r < FRowCount;) {
      ACanvas.MoveTo(gauche, y);
      ACanvas.LineTo(droite, y);
      ++r;
      y += GetRowHeights(r) + AInfo.LineWidthV;
    }
  };
  // The second set is drawn over the first at the crossings. When only one direction is switched
  // on, it comes last, so background-coloured lines do not cut it.
  if (AVert) {
    horizontales();
    verticales();
  } else {
    verticales();
    horizontales();
  }
}

void TZoLCustomAbstractList::DrawCells(TCanvas& ACanvas, const QRect& ARectVisible, const TListDrawInfo& AInfo,
                                       int32_t ACol, int32_t ARow, int32_t AStartX, int32_t AStartY, int32_t AStopX,
                                       int32_t AStopY, TColor AColor, TListZoLDrawState AState) {
  // The first column of the area may not exist, for instance in a grid without columns.
  if (ACol > FColCount - 1) return;
  using enum TListZoLDrawStateElement;
  // The scrollable areas stop before the right fixed columns, which their
  // own areas paint at the right edge (a grid narrower than the client
  // would otherwise show them twice).
  const int32_t derniere = ACol < FColCount - FRightFixedCols ? FColCount - FRightFixedCols : FColCount;
  const bool creation = FZoLOptions.Contient(TZoLOption::AvecCreation);
  const bool sansSelection = FZoLOptions.Contient(TZoLOption::SansSelection);
  bool marche = false;
  // The walk ends whatever happens: the screen's cursor never stays astray.
  struct TFinMarche {
    TZoLCustomAbstractList* Liste;
    bool& Marche;
    ~TFinMarche() {
      if (Marche && Liste->SurRestaurerPointeurs) Liste->SurRestaurerPointeurs(Liste);
    }
  } fin{this, marche};
  int32_t haut = AStartY;
  for (int32_t rangee = ARow; rangee < FRowCount && haut < AStopY; ++rangee) {
    const int32_t bas = haut + GetRowHeights(rangee);
    if (FFixedRows == 0 || rangee >= FFixedRows) {
      // The data source is walked row by row along with the drawing: save its position, go to the
      // first data row, then one step per row. It starts at the first row that is not fixed, so an
      // area of titles alone never touches the source.
      if (!marche) {
        marche = true;
        if (SurSauverPointeurs) SurSauverPointeurs(this);
        if (SurAccederAuPremier) SurAccederAuPremier(this, {ACol, rangee});
      } else if (SurAvancer) {
        // Made for each row before the test of the visible rectangle, since a row that needs no
        // painting must still be passed for the next one to show its own data.
        SurAvancer(this, {ACol, rangee});
      }
    }
    // With no fixed row this compares with -1, so no row is taken for the creation line.
    const bool ligneCreation = creation && rangee == FFixedRows - 1;
    const bool selectionnee =
        !sansSelection && rangee >= FFixedRows && EstLigneSelectionnee(uint32_t(rangee - FFixedRows + 1));
    int32_t gauche = AStartX;
    for (int32_t colonne = ACol; colonne < derniere && gauche < AStopX; ++colonne) {
      const int32_t droite = gauche + GetColWidths(colonne);
      QRect cellule(QPoint(gauche, haut), QPoint(droite - 1, bas - 1));
      // The rectangle to repaint describes the screen; on a substitute canvas it means nothing, so
      // the cells are all drawn.
      if (FCanvasSubstitut || cellule.intersects(ARectVisible)) {
        TListZoLDrawState etat = AState;
        if (selectionnee) etat.Inclure(gdSelected);
        TColor fond = AColor;
        TColor texte = FFont.Color();
        if (FDefaulTZoLDrawing) {
          ACanvas.Font() = FFont;
          const bool colonneFixe = colonne < FFixedCols || colonne >= FColCount - FRightFixedCols;
          // Fixed columns and title rows take the title colour; data cells and the creation line
          // outside the fixed columns take the font colour, which selection or creation may
          // replace below.
          texte = (!colonneFixe && (rangee >= FFixedRows || ligneCreation)) ? FFont.Color() : GetCouleurTexteTitre();
          // The highlight stops at the fixed columns, though their state does carry gdSelected, so
          // that a column can show it in its own way.
          if (selectionnee && !colonneFixe) {
            fond = GetCouleurSelection();
            texte = clHighlightText;
          } else if (ligneCreation) {
            fond = FCreateColor;
            texte = GetCouleurTexteCreation();
          }
          ACanvas.Brush().Color = fond;
          ACanvas.Brush().Style = TBrushStyle::bsSolid;
          ACanvas.Font().SetColor(texte);
          if (!FSansFillRectImpose) ACanvas.FillRect(cellule);
        }
        // A copy, because DrawCell may change the rectangle it receives, while the edges below and
        // the next cell need the real bounds.
        QRect rectangle = cellule;
        DrawCell(colonne, rangee, etat, rectangle);
        if (FDefaulTZoLDrawing && FCtl3D && etat.Contient(gdFixed) && !ligneCreation) {
          ACanvas.Pen().Color = clBtnHighlight;
          ACanvas.Pen().Width = 1;
          // Raised look for fixed cells: a light edge on the left and top. Without vertical lines
          // only the area's first column gets the left edge; the others extend the top edge one
          // pixel left, over the gap, to make one unbroken line.
          if (FOptions.Contient(TListOption::goFixedVertLine) || colonne == ACol) {
            ACanvas.MoveTo(gauche, bas - 1);
            ACanvas.LineTo(gauche, haut);
            ACanvas.LineTo(droite, haut);
          } else {
            ACanvas.MoveTo(gauche - 1, haut);
            ACanvas.LineTo(droite, haut);
          }
        }
        if (FDefaulTZoLDrawing) {
          // DrawCell may have left another brush or text colour, so this cell's own are set again.
          ACanvas.Brush().Color = fond;
          ACanvas.Font().SetColor(texte);
        }
      }
      gauche = droite + AInfo.LineWidthH;
    }
    haut = bas + AInfo.LineWidthV;
  }
}

void TZoLCustomAbstractList::DessinerTexteCreation(TCanvas& ACanvas, const TListDrawInfo& AInfo) {
  if (FTexteCreationCourt.isEmpty() && FTexteCreationLong.isEmpty()) return;
  const int32_t rangee = FFixedRows - 1;
  if (rangee < 0) return;
  const QRect ligne = CellRect(0, rangee);
  // If the last column is fully visible the text stops at the end of the columns; otherwise it may
  // use the whole client width.
  const bool toutVisible = AInfo.LastFullVisibleCol >= FColCount - 1;
  const int32_t droite = toutVisible ? AInfo.FullVisBoundaryH - 1 : ClientRect().width() - 1;
  const QRect zone(QPoint(0, ligne.top()), QPoint(droite - 1, ligne.bottom()));
  ACanvas.Brush().Color = FCreateColor;
  ACanvas.Font() = FFont;
  const TFontStyles style = ACanvas.Font().Style();
  TFontStyles gras = style;
  gras.Inclure(TFontStyle::fsBold);
  ACanvas.Font().SetStyle(gras);
  ACanvas.Font().SetColor(GetCouleurTexteCreation());
  const QString modele = QStringLiteral("< %1 >");
  QString texte = modele.arg(FTexteCreationCourt);
  if (!FTexteCreationLong.isEmpty()) {
    const QString long_ = modele.arg(FTexteCreationLong);
    // The long text is taken only if it is strictly narrower than the zone: in 200 pixels, 180
    // passes and 200 falls back on the short one. Measured after bold is set, since bold letters
    // are wider.
    if (ACanvas.TextWidth(long_) < zone.width()) texte = long_;
  }
  DessinerTexteCellule(ACanvas, zone, 3, 2, texte, 0);
  // The canvas goes on being used after this, so bold must not remain.
  ACanvas.Font().SetStyle(style);
}

// --- Keyboard.

namespace {
// Modifiers of the last key press or double click handled, shared by all the lists, for code that
// receives no event.
Qt::KeyboardModifiers GEtatShiftListes;
}

Qt::KeyboardModifiers EtatShiftListes() { return GEtatShiftListes; }
void DefinirEtatShiftListes(Qt::KeyboardModifiers AEtat) { GEtatShiftListes = AEtat; }

// With Control the keys move the view or the current cell and select nothing. Without it they move
// from the first selected line and select the row reached.
void TZoLCustomAbstractList::KeyDown(int AKey, Qt::KeyboardModifiers AShift) {
  if (!CanGridAcceptKey(AKey, AShift)) return;
  TListCoord cellule = FCurrent;
  TListCoord coin = FTopLeft;
  const int32_t page = PageHeight();
  bool deplace = false;
  if (AShift.testFlag(Qt::ControlModifier)) {
    switch (AKey) {
      case Qt::Key_Up: --coin.Y; break;
      case Qt::Key_Down: ++coin.Y; break;
      case Qt::Key_PageUp: coin.Y = cellule.Y; break;
      case Qt::Key_PageDown: coin.Y = std::max(cellule.Y - page + 1, FFixedRows); break;
      case Qt::Key_Home: cellule = {FFixedCols, FFixedRows}; break;
      case Qt::Key_End: cellule = {FColCount - 1, FRowCount - 1}; break;
      default: break;
    }
  } else {
    const bool avecSelection = FSelection.Count() != 0;
    if (avecSelection) cellule.Y = int32_t(GetLigneSelectionnee(1)) + FFixedRows - 1;
    switch (AKey) {
      case Qt::Key_Escape:
        if (CanEdit() && EnCreation()) NotifierSelection();
        break;
      case Qt::Key_Up:
        if (cellule.Y > FFixedRows) {
          --cellule.Y;
          deplace = true;
        }
        break;
      case Qt::Key_Down:
        if (cellule.Y < FRowCount - 1) {
          // With nothing selected, Down selects the current row itself instead of skipping it.
          if (avecSelection) ++cellule.Y;
          deplace = true;
        }
        break;
      case Qt::Key_PageDown:
        // With 100 rows and a page of 10, row 85 goes to 95, and row 92 goes to the last one, 99.
        cellule.Y = cellule.Y < FRowCount - 1 - page ? cellule.Y + page : FRowCount - 1;
        deplace = true;
        break;
      case Qt::Key_PageUp:
        // The same upwards: with 1 fixed row and a page of 10, row 30 goes to 20 and row 8 stops
        // at row 1.
        cellule.Y = cellule.Y > FFixedRows + page - 1 ? cellule.Y - page : FFixedRows;
        deplace = true;
        break;
      case Qt::Key_Home:
        cellule.Y = FFixedRows;
        deplace = true;
        break;
      case Qt::Key_End:
        cellule.Y = FRowCount - 1;
        deplace = true;
        break;
      case Qt::Key_Delete:
        if (avecSelection) {
          // Lets the deletion callbacks know that the key started it. The small struct clears the
          // flag even if one of them throws.
          FSuppressionParTouche = true;
          struct TFinSuppression {
            bool& Drapeau;
            ~TFinSuppression() { Drapeau = false; }
          } finSuppression{FSuppressionParTouche};
          if (RequeteSuppression({FFixedCols, cellule.Y})) DoSuppression();
        }
        return;
      default: break;
    }
  }
  // When all the rows are fixed there is no cell to move to, and the clamps of the next step would
  // have no valid range.
  if (FFixedRows >= FRowCount) return;
  if (deplace) {
    FTexteRecherche.clear();
    SelectionnerLigne(cellule);
    // A row outside the page becomes the top one: top 1, page 10 and row 15 give top 15, which the
    // next step limits to the last possible top row.
    if (cellule.Y < coin.Y || cellule.Y > coin.Y + page - 1) coin.Y = cellule.Y;
  }
  AppliquerDeplacementClavier(cellule, coin, deplace, AShift.testFlag(Qt::ShiftModifier));
}

void TZoLCustomAbstractList::AppliquerDeplacementClavier(TListCoord ACellule, TListCoord ATopLeft, bool,
                                                         bool AAvecShift) {
  // The limit is worked out for the very last cell. Taking at least the fixed count keeps the
  // bounds ordered when the whole grid fits.
  const TGeometrieListe geometrie = Geometrie();
  const TListCoord maximum =
      CalculerMaxTopLeft(geometrie, CalculerDrawInfo(geometrie), {FColCount - 1, FRowCount - 1});
  ATopLeft.X = std::clamp(ATopLeft.X, FFixedCols, std::max(maximum.X, FFixedCols));
  ATopLeft.Y = std::clamp(ATopLeft.Y, FFixedRows, std::max(maximum.Y, FFixedRows));
  if (ATopLeft != FTopLeft) MoveTopLeft(ATopLeft.X, ATopLeft.Y);
  ACellule.X = std::clamp(ACellule.X, 0, FColCount - 1);
  ACellule.Y = std::clamp(ACellule.Y, 0, FRowCount - 1);
  // The view has moved already, so the cell is repainted where it now stands. In a list that can
  // be edited, a change of row alone does not move the current cell: there the selected line moves
  // alone.
  if (ACellule.X != FCurrent.X || (ACellule.Y != FCurrent.Y && !CanEdit()))
    FocaliserCellule(ACellule, !(AAvecShift && FOptions.Contient(TListOption::goRangeSelect)));
  if (isEnabled() && isVisible() && focusPolicy() != Qt::NoFocus) setFocus();
}

// Unlike FocusCell, asks SelectCell first and may change nothing, does not scroll, and raises
// OnClick once the cell is current.
void TZoLCustomAbstractList::FocaliserCellule(TListCoord ACellule, bool AMoveAnchor) {
  if (ACellule.X < 0 || ACellule.X >= FColCount || ACellule.Y < 0 || ACellule.Y >= FRowCount)
    throw EInvalidListOperation(GeometrieListe_RS_IndiceHorsLimites());
  if (!SelectCell(ACellule.X, ACellule.Y)) return;
  InvalidateCell(FCurrent.X, FCurrent.Y);
  FCurrent = ACellule;
  if (AMoveAnchor) FAnchor = FCurrent;
  FFocusUneFois = true;
  InvalidateCell(FCurrent.X, FCurrent.Y);
  if (OnClick) OnClick(this);
}

void TZoLCustomAbstractList::KeyPress(QChar& ACaractere) {
  // Setting the character to 0 marks Return as used when the list can create or modify; in both
  // cases it never enters the search text.
  if (ACaractere == QChar(13)) {
    if (CanEdit()) ACaractere = QChar(0);
    return;
  }
  // The rest is a search by typing, which exists only if a callback can find a line from a text.
  if (!SurParseur) return;
  const bool retour = ACaractere == QChar(8);
  if (!(ACaractere.isLetterOrNumber() || ACaractere.isPunct() || retour || ACaractere == QChar(' '))) return;
  const TDateTime maintenant = Now();
  // Dates count in days, so 1 / 86400 is one second: after a longer pause the next letter starts a
  // new search, while fast typing extends the text.
  if (double(maintenant) - double(FHeureRecherche) > 1.0 / 86400.0) FTexteRecherche.clear();
  if (retour)
    FTexteRecherche.chop(1);
  else
    FTexteRecherche += ACaractere;
  FHeureRecherche = maintenant;
  const int32_t ligne = SurParseur(this, FTexteRecherche);
  // A negative answer means not found: the selection stays, and so does the text typed so far,
  // which Backspace can correct.
  if (ligne < 0 || FFixedRows >= FRowCount) return;
  const int32_t rangee = std::clamp(ligne + FFixedRows - 1, FFixedRows, FRowCount - 1);
  const bool vide = FSelection.Count() == 0;
  // The line found is selected already, as often happens when a further letter confirms it;
  // selecting again would notify for nothing.
  if (!vide && rangee == int32_t(GetLigneSelectionnee(1)) + FFixedRows - 1) return;
  TListCoord cellule{FCurrent.X, rangee};
  TListCoord coin = FTopLeft;
  // The search text is not cleared here, unlike in KeyDown, so the next letter goes on with the
  // same word.
  SelectionnerLigne(cellule);
  const int32_t page = PageHeight();
  if (cellule.Y < coin.Y || cellule.Y > coin.Y + page - 1) coin.Y = cellule.Y;
  AppliquerDeplacementClavier(cellule, coin, true, false);
}

// --- Qt's events.

void TZoLCustomAbstractList::keyPressEvent(QKeyEvent* AEvenement) {
  DefinirEtatShiftListes(AEvenement->modifiers());
  const int touche = AEvenement->key();
  // The key goes first as a movement, then as a character. Letters move nothing in KeyDown, so
  // they leave the search text intact.
  KeyDown(touche, AEvenement->modifiers());
  QString texte = AEvenement->text();
  // Backspace and both Enter keys are given fixed characters, so that KeyPress does not depend on
  // the text that comes with the event.
  if (touche == Qt::Key_Backspace) texte = QString(QChar(8));
  if (touche == Qt::Key_Return || touche == Qt::Key_Enter) texte = QString(QChar(13));
  // Control combinations are commands and must not feed the search; dead keys and keys with no
  // text have nothing to pass on.
  if (texte.size() == 1 && !AEvenement->modifiers().testFlag(Qt::ControlModifier)) {
    QChar caractere = texte.at(0);
    KeyPress(caractere);
  }
  // Accepted whatever happened, so that a key does not also act on the parent widget.
  AEvenement->accept();
}

bool TZoLCustomAbstractList::focusNextPrevChild(bool ANext) {
  // Tab is the grid's own when goTabs is set.
  if (FOptions.Contient(TListOption::goTabs)) return false;
  return TListeCellulesSaisie::focusNextPrevChild(ANext);
}

void TZoLCustomAbstractList::focusInEvent(QFocusEvent* AEvenement) {
  TListeCellulesSaisie::focusInEvent(AEvenement);
  // The current cell may look different with the focus. Before a first choice of cell there is
  // nothing to show, see InitialiserVue.
  if (FFocusUneFois) InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TZoLCustomAbstractList::focusOutEvent(QFocusEvent* AEvenement) {
  TListeCellulesSaisie::focusOutEvent(AEvenement);
  InvalidateCell(FCurrent.X, FCurrent.Y);
}

void TZoLCustomAbstractList::enterEvent(QEnterEvent* AEvenement) {
  TListeCellulesSaisie::enterEvent(AEvenement);
  if (OnMouseEnter) OnMouseEnter(this);
}

void TZoLCustomAbstractList::leaveEvent(QEvent* AEvenement) {
  TListeCellulesSaisie::leaveEvent(AEvenement);
  if (OnMouseLeave) OnMouseLeave(this);
}

void TZoLCustomAbstractList::mouseDoubleClickEvent(QMouseEvent* AEvenement) {
  DefinirEtatShiftListes(AEvenement->modifiers());
  TListeCellulesSaisie::mouseDoubleClickEvent(AEvenement);
  if (AEvenement->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

void TZoLCustomAbstractList::contextMenuEvent(QContextMenuEvent* AEvenement) {
  // The event is in widget coordinates. Outside the client, on the border or a bar, the base class
  // deals with it.
  const QPoint client = AEvenement->pos() - QPoint(LargeurBordure(), LargeurBordure());
  if (!ClientRect().contains(client)) {
    TListeCellulesSaisie::contextMenuEvent(AEvenement);
    return;
  }
  AEvenement->accept();
  bool traite = false;
  // The callback comes first and can say that it handled the request itself; the list's own menu
  // is then not shown.
  if (OnContextPopup) OnContextPopup(this, client, traite);
  if (traite || AEvenement->reason() == QContextMenuEvent::Keyboard) return;
  if (!FPopupMenu || !FAutoPopup) return;
  const TListCoord cellule = MouseCoord(client.x(), client.y());
  // The menu opens on a selected line only: a right click on a title or another line shows
  // nothing.
  if (cellule.Y < FFixedRows || !EstLigneSelectionnee(uint32_t(cellule.Y - FFixedRows + 1))) return;
  // Set before the menu opens, so that its commands can find the list they act on.
  FPopupMenu->PopupComponent = this;
  FPopupMenu->Popup(AEvenement->globalPos().x(), AEvenement->globalPos().y());
}

void TZoLCustomAbstractList::paintEvent(QPaintEvent* AEvenement) {
  QPainter peintre(this);
  TCanvas canvas(&peintre);
  canvas.Font() = FFont;
  // While this points at the local canvas, GetCanvas gives it to the columns. The struct below
  // clears it on every way out, as the canvas dies with this method.
  FCanvasPeinture = &canvas;
  struct TFinPeinture {
    TCanvas*& Canvas;
    ~TFinPeinture() { Canvas = nullptr; }
  } fin{FCanvasPeinture};
  if (FBorderStyle == TBorderStyle::bsSingle) {
    // Two frames of one pixel, dark outside and light inside; they are drawn before the origin
    // moves to the client.
    const QRect contour = rect();
    canvas.Brush().Color = clBtnShadow;
    canvas.FrameRect(contour);
    canvas.Brush().Color = clBtnHighlight;
    canvas.FrameRect(contour.adjusted(1, 1, -1, -1));
  }
  const int bordure = LargeurBordure();
  const QRect client = ClientRect();
  peintre.save();
  // From here on (0, 0) is the client's corner and the clip protects the border. The rectangle to
  // repaint is shifted the other way, to match.
  peintre.translate(bordure, bordure);
  peintre.setClipRect(client);
  Paint(canvas, AEvenement->rect().translated(-bordure, -bordure).intersected(client));
  peintre.restore();
}

void TZoLCustomAbstractList::resizeEvent(QResizeEvent* AEvenement) {
  TListeCellulesSaisie::resizeEvent(AEvenement);
  UpdateScrollRange();
}

// Accepted even when nothing moves, so a scrollable parent does not start to scroll at the end of
// the list. Each event moves one row whatever its delta, and none during an edit.
void TZoLCustomAbstractList::wheelEvent(QWheelEvent* AEvenement) {
  AEvenement->accept();
  if (FEnEdition) return;
  const int delta = AEvenement->angleDelta().y();
  if (delta == 0) return;
  if (delta < 0) {
    if (TopRow() < MaxTopLeft().Y) SetTopRow(TopRow() + 1);
  } else if (TopRow() > FFixedRows) {
    SetTopRow(TopRow() - 1);
  }
}

// ---------------------------------------------------------------------------

TZoLDrawAbstractList::TZoLDrawAbstractList(QWidget* AParent) : TZoLCustomAbstractList(AParent) {}

// The overrides of this class pass the base's hooks on to optional callbacks; with no callback,
// nothing is told.
void TZoLDrawAbstractList::RowCountChanged() {
  if (OnRowCountChanged) OnRowCountChanged(this);
}

void TZoLDrawAbstractList::PreTopLeftChanged(const TListCoord& AOld, const TListCoord& ANew) {
  if (OnPreTopLeftChanged) OnPreTopLeftChanged(this, AOld, ANew);
}

void TZoLDrawAbstractList::ColumnMoved(int32_t AFrom, int32_t ATo) {
  if (OnColumnMoved) OnColumnMoved(this, AFrom, ATo);
}

void TZoLDrawAbstractList::RowMoved(int32_t AFrom, int32_t ATo) {
  if (OnRowMoved) OnRowMoved(this, AFrom, ATo);
}

void TZoLDrawAbstractList::DrawCell(int32_t ACol, int32_t ARow, TListZoLDrawState AState, QRect& ARect) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

bool TZoLDrawAbstractList::SelectCell(int32_t ACol, int32_t ARow) {
  // Stays true unless the callback changes it, so a list without one accepts all cells.
  bool peutSelectionner = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, peutSelectionner);
  return peutSelectionner;
}

void TZoLDrawAbstractList::TopLeftChanged() {
  TZoLCustomAbstractList::TopLeftChanged();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TZoLDrawAbstractList::ColWidthsChanged() {
  // The base runs first and updates the bars, so the callback finds a grid already in order.
  TZoLCustomAbstractList::ColWidthsChanged();
  if (OnColWidthsChanged) OnColWidthsChanged(this);
}

void TZoLDrawAbstractList::RowHeightsChanged() {
  TZoLCustomAbstractList::RowHeightsChanged();
  if (OnRowHeightsChanged) OnRowHeightsChanged(this);
}

// ---------------------------------------------------------------------------

TZoLStringList::TZoLStringList(QWidget* AParent)
    : TZoLDrawAbstractList(AParent), FRangs(CreerListe()), FAffichage(CreerListe()) {
  NormalCursor = cursor().shape();
}

TZoLStringList::~TZoLStringList() {
  // The nodes are freed with their sequences; a hidden column's display node too.
  for (size_t i = 0; i < FNoeudsAffichage.size(); ++i)
    if (!ContientNoeud(FNoeudsAffichage[i], FAffichage)) DetruireNoeud(FNoeudsAffichage[i], nullptr);
  // After the loop and not before: the test above looks for each node in the display list, which
  // must still exist.
  DetruireListe(FRangs);
  DetruireListe(FAffichage);
}

QWidget* TZoLStringList::GetFicheProprietaire(QObject* AListe) {
  // Gives null for an object that is not such a list, and also for null itself.
  auto* liste = dynamic_cast<TZoLCustomAbstractList*>(AListe);
  return liste ? liste->FicheProprietaire() : nullptr;
}

// Takes the column over and returns its number, which is its index in FColonnes plus 1 and the
// value stored in its two nodes.
int32_t TZoLStringList::AjouterColonne(std::unique_ptr<TInfoColonne> AColonne) {
  const int32_t n = int32_t(FColonnes.size()) + 1;
  AColonne->ZolStringList = this;
  AColonne->Numero = n;
  FColonnes.push_back(std::move(AColonne));
  // Two nodes per column: one in the ranks, which holds hidden columns as well, and one in the
  // display list, taken out while the column is hidden. The vectors find both by number - 1.
  TNoeudListe* rang = CreerNoeud();
  TNoeudListe* affichage = CreerNoeud();
  rang->Valeur = uint32_t(n);
  affichage->Valeur = uint32_t(n);
  InsererNoeud(rang, NombreNoeuds(FRangs) + 1, FRangs);
  InsererNoeud(affichage, NombreNoeuds(FAffichage) + 1, FAffichage);
  FNoeudsRang.push_back(rang);
  FNoeudsAffichage.push_back(affichage);
  FOrdreCreation.push_back(n);
  SetRangColParNum(n, n);
  ActualiserColonnes();
  // Also brings the view back to the first cell, through InitialiserVue.
  SetRightFixedCols(0);
  return n;
}

int32_t TZoLStringList::AjouterColonneAvertie(std::unique_ptr<TInfoColonne> AColonne) {
  // The name is read through the column, so both checks come before the move. The duplicate check
  // must come first too: once added, the column would find itself.
  const QString& nom = AColonne->Nom;
  if (nom.isEmpty())
    AfficherMessageSimple(true, ListeZoL_RS_ColonneSansNom(), QString(), TypeMessageSimple::tmsInformation,
                          TypeBoutonsMessage{TypeBoutonMessage::bmOK}, nullptr, false, true, 0);
  else if (GetNumColParNom(nom) > 0)
    AfficherMessageSimple(true, ListeZoL_RS_ColonneExistante().arg(nom), QString(), TypeMessageSimple::tmsInformation,
                          TypeBoutonsMessage{TypeBoutonMessage::bmOK}, nullptr, false, true, 0);
  // The warning stops nothing: the column is added all the same. With two equal names, a search by
  // name gives the first one added.
  return AjouterColonne(std::move(AColonne));
}

int32_t TZoLStringList::AjouterColonneProcedures(const QString& ANom, int32_t ALargeur, TZoLDrawCellProc ATitre,
                                                 TZoLDrawCellProc ACreation, TZoLDrawCellProc ACellule,
                                                 TZoLEditCellProc AEdition, const QString& ADefaultHintCelluleTitre) {
  // The callbacks are set before the list adopts the column, so the first paint already finds
  // them.
  auto colonne = TInfoColonne::Creer<TInfoColonneCallbacks>(ANom, ALargeur, ADefaultHintCelluleTitre);
  colonne->ProcedureDrawCellTitre = ATitre;
  colonne->ProcedureDrawCellCreation = ACreation;
  colonne->ProcedureDrawCell = ACellule;
  colonne->ProcedureEdition = AEdition;
  return AjouterColonneAvertie(std::move(colonne));
}

int32_t TZoLStringList::AjouterColonneMethodes(const QString& ANom, int32_t ALargeur, TZoLDrawCellProcObj ATitre,
                                               TZoLDrawCellProcObj ACreation, TZoLDrawCellProcObj ACellule,
                                               TZoLEditCellProcObj AEdition,
                                               const QString& ADefaultHintCelluleTitre) {
  auto colonne = TInfoColonne::Creer<TInfoColonneCallbacks>(ANom, ALargeur, ADefaultHintCelluleTitre);
  colonne->ProcedureDrawCellTitreObj = ATitre;
  colonne->ProcedureDrawCellCreationObj = ACreation;
  colonne->ProcedureDrawCellObj = ACellule;
  colonne->ProcedureEditionObj = AEdition;
  return AjouterColonneAvertie(std::move(colonne));
}

// Same order as the destructor, then new empty lists. The grid's own column count and widths are
// not changed here.
void TZoLStringList::ViderColonnes() {
  for (size_t i = 0; i < FNoeudsAffichage.size(); ++i)
    if (!ContientNoeud(FNoeudsAffichage[i], FAffichage)) DetruireNoeud(FNoeudsAffichage[i], nullptr);
  DetruireListe(FRangs);
  DetruireListe(FAffichage);
  FRangs = CreerListe();
  FAffichage = CreerListe();
  FNoeudsRang.clear();
  FNoeudsAffichage.clear();
  FOrdreCreation.clear();
  FColonnes.clear();
}

void TZoLStringList::ActualiserColonnes() {
  // Updates are held back on a visible list so that no half-adjusted grid is painted.
  const bool visible = isVisible();
  if (visible) setUpdatesEnabled(false);
  const int32_t nombre = NombreNoeuds(FAffichage);
  // With all the columns hidden the grid keeps its previous count instead of falling to zero.
  if (nombre > 0 && nombre != ColCount()) SetColCount(nombre);
  // Each SetColWidths calls ColWidthsChanged, which copies grid widths back into the columns.
  // Without this flag, setting the first width would overwrite the columns whose new width has not
  // reached the grid yet.
  FSynchroLargeurs = true;
  struct TFin {
    bool& Drapeau;
    ~TFin() { Drapeau = false; }
  } fin{FSynchroLargeurs};
  int32_t i = 0;
  for (TNoeudListe* n = FAffichage->Premier; n && i < ColCount(); n = n->Suivant, ++i) {
    // The i-th node shown gives the grid column i; its value is a number from 1, hence the - 1.
    const int32_t largeur = FColonnes[n->Valeur - 1]->Largeur;
    if (GetColWidths(i) != largeur) SetColWidths(i, largeur);
  }
  if (visible) setUpdatesEnabled(true);
}

// A display rank counts visible columns from 1: grid column 0 is rank 1. Null past the end.
TInfoColonne* TZoLStringList::ColonneParRangAffiche(int32_t ARangAffiche) const {
  const TNoeudListe* n = ElementListe(ARangAffiche, FAffichage);
  return n ? FColonnes[n->Valeur - 1].get() : nullptr;
}

int32_t TZoLStringList::GetNumColParRangAffiche(int32_t ARangAffiche) const {
  const TNoeudListe* n = ElementListe(ARangAffiche, FAffichage);
  return n ? int32_t(n->Valeur) : -1;
}

int32_t TZoLStringList::GetNumColParRang(int32_t ARang) const {
  const TNoeudListe* n = ElementListe(ARang, FRangs);
  return n ? int32_t(n->Valeur) : -1;
}

// The rank counts hidden columns too, so it can be larger than the place on screen. -1 for an
// unknown number.
int32_t TZoLStringList::GetRangColParNum(int32_t ANumero) const {
  if (ANumero < 1 || ANumero > NombreColonnes()) return -1;
  return PositionNoeud(FNoeudsRang[size_t(ANumero - 1)], FRangs);
}

int32_t TZoLStringList::GetRangColParNom(const QString& ANom) const {
  int32_t rang = 1;
  for (const TNoeudListe* n = FRangs->Premier; n; n = n->Suivant, ++rang)
    if (FColonnes[n->Valeur - 1]->Nom == ANom) return rang;
  return -1;
}

int32_t TZoLStringList::GetNumColParNom(const QString& ANom) const {
  for (const auto& c : FColonnes)
    if (c->Nom == ANom) return c->Numero;
  return -1;
}

QString TZoLStringList::GetNomColParNum(int32_t ANumero) const {
  if (ANumero < 1 || ANumero > NombreColonnes()) return QString();
  return FColonnes[size_t(ANumero - 1)]->Nom;
}

QString TZoLStringList::GetNomColParRangAffiche(int32_t ARangAffiche) const {
  const TInfoColonne* c = ColonneParRangAffiche(ARangAffiche);
  return c ? c->Nom : QString();
}

int32_t TZoLStringList::GetLargeurColParNum(int32_t ANumero) const {
  // A number past the columns adopted is read as a plain grid column, with its width or the
  // default.
  if (ANumero <= NombreColonnes()) return FColonnes[size_t(ANumero - 1)]->Largeur;
  return GetColWidths(ANumero - 1);
}

int32_t TZoLStringList::GetLargeurColParNom(const QString& ANom) const {
  const int32_t n = GetNumColParNom(ANom);
  // An unknown name gives the width of the first grid column, not an error value.
  return n > 0 ? GetLargeurColParNum(n) : GetColWidths(0);
}

bool TZoLStringList::GetColVisibleParNum(int32_t ANumero) const {
  if (ANumero < 1 || ANumero > NombreColonnes()) return false;
  // A column is visible exactly when its display node is in the list; there is no separate flag to
  // keep in step.
  return ContientNoeud(FNoeudsAffichage[size_t(ANumero - 1)], FAffichage);
}

bool TZoLStringList::GetColVisibleParNom(const QString& ANom) const {
  const int32_t n = GetNumColParNom(ANom);
  return n > 0 && GetColVisibleParNum(n);
}

bool TZoLStringList::GetColDispoParNum(int32_t ANumero) const {
  if (ANumero < 1 || ANumero > NombreColonnes()) return false;
  return FColonnes[size_t(ANumero - 1)]->Autorisee;
}

QString TZoLStringList::GetNomColParPosition(int32_t AX) const {
  if (AX < 0 || ColCount() == 0) return QString();
  const bool simple = BorderStyle() == TBorderStyle::bsSingle;
  if (simple && AX < 2) return GetNomColParRangAffiche(1);
  const int32_t trait = DrawInfo().LineWidthH;
  // The position counts from the widget's edge, so a border adds its 2 pixels. With widths 50 and
  // 60 and a line of 1, x ends at 53 for the first column and 114 for the second: 53 gives the
  // first, 54 the second.
  int32_t x = simple ? 2 : 0;
  for (int32_t i = 0; i < ColCount(); ++i) {
    x += GetColWidths(i) + trait;
    if (x >= AX) return GetNomColParRangAffiche(i + 1);
  }
  // To the right of everything, the last displayed column is given.
  return GetNomColParRangAffiche(NombreNoeuds(FAffichage));
}

int32_t TZoLStringList::GetPositionColParNom(const QString& ANom) const {
  const int32_t trait = DrawInfo().LineWidthH;
  // The first pixel that GetNomColParPosition gives to the column: with a border, a width of 50
  // and a line of 1, the second column starts at 3 + 51 = 54.
  int32_t x = BorderStyle() == TBorderStyle::bsSingle ? 3 : 1;
  int32_t i = 0;
  for (const TNoeudListe* n = FAffichage->Premier; n; n = n->Suivant, ++i) {
    if (FColonnes[n->Valeur - 1]->Nom == ANom) return x;
    x += GetColWidths(i) + trait;
  }
  // A hidden or unknown column gets the position just after the last one shown.
  return x;
}

bool TZoLStringList::AvecHintColParRangAffiche(int32_t ARangAffiche) const {
  const TInfoColonne* c = ColonneParRangAffiche(ARangAffiche);
  return c && !Trim(c->HintCelluleTitre()).isEmpty();
}

// Moves a column to a new rank, then moves its display node to match. A rank of 0 means no wish
// and changes nothing; an equal rank still refreshes the grid.
void TZoLStringList::SetRangColParNum(int32_t ANumero, int32_t AValeur) {
  if (AValeur == 0) return;
  const int32_t ancien = GetRangColParNum(ANumero);
  if (AValeur != ancien) {
    TNoeudListe* rang = FNoeudsRang[size_t(ANumero - 1)];
    DetacherNoeud(rang, FRangs);
    InsererNoeud(rang, AValeur, FRangs);
    TNoeudListe* affichage = FNoeudsAffichage[size_t(ANumero - 1)];
    if (ContientNoeud(affichage, FAffichage)) {
      // Read back from the list instead of trusting AValeur, since it drives the search that
      // follows.
      const int32_t nouveau = PositionNoeud(rang, FRangs);
      const bool versLaFin = nouveau > ancien;
      const int32_t bas = std::min(ancien, nouveau);
      const int32_t haut = std::max(ancien, nouveau);
      int32_t position = versLaFin ? nouveau - 1 : nouveau + 1;
      TNoeudListe* n = versLaFin ? rang->Precedent : rang->Suivant;
      // Looks among the columns it has passed for the nearest visible one, whose place on screen
      // it takes. If those are all hidden, the order on screen does not change. Ranks A B C with B
      // hidden: moving A to rank 2 still shows A C.
      for (; n && position >= bas && position <= haut; n = versLaFin ? n->Precedent : n->Suivant) {
        TNoeudListe* voisin = FNoeudsAffichage[n->Valeur - 1];
        if (ContientNoeud(voisin, FAffichage)) {
          // The neighbour's place is read before the detach. Shown A C D, A goes after C: C is at
          // 2, A is taken out and put in at 2, giving C A D. Read after the detach, C would be at
          // 1 and A would return to its old place.
          const int32_t cible = PositionNoeud(voisin, FAffichage);
          DetacherNoeud(affichage, FAffichage);
          InsererNoeud(affichage, cible, FAffichage);
          break;
        }
        position += versLaFin ? -1 : 1;
      }
    }
  }
  ActualiserColonnes();
}

// The width is stored in the column and then carried to the grid, in that direction only:
// SurTailleColonneChangee is not raised, as it is for a change made on the grid.
void TZoLStringList::SetLargeurColParNum(int32_t ANumero, int32_t AValeur) {
  if (ANumero <= NombreColonnes()) {
    TInfoColonne& c = *FColonnes[size_t(ANumero - 1)];
    if (AValeur != c.Largeur) {
      c.Largeur = AValeur;
      ActualiserColonnes();
    }
  } else if (ANumero < ColCount()) {
    SetColWidths(ANumero - 1, AValeur);
  }
}

void TZoLStringList::SetLargeurColParNom(const QString& ANom, int32_t AValeur) {
  const int32_t n = GetNumColParNom(ANom);
  if (n > 0) SetLargeurColParNum(n, AValeur);
}

void TZoLStringList::SetColVisibleParNum(int32_t ANumero, bool AValeur) {
  if (ANumero > NombreColonnes()) return;
  TNoeudListe* affichage = FNoeudsAffichage[size_t(ANumero - 1)];
  const bool montree = ContientNoeud(affichage, FAffichage);
  if (AValeur) {
    // A column that is not available is refused in silence, and one already shown must not be
    // inserted twice.
    if (montree || !FColonnes[size_t(ANumero - 1)]->Autorisee) return;
    int32_t position = 1;
    // Goes back through the ranks to the nearest visible column and takes the place after it; with
    // none before, place 1. Ranks A B C with A C shown: B finds A at 1 and goes in at 2.
    for (const TNoeudListe* n = FNoeudsRang[size_t(ANumero - 1)]->Precedent; n; n = n->Precedent) {
      TNoeudListe* voisin = FNoeudsAffichage[n->Valeur - 1];
      if (ContientNoeud(voisin, FAffichage)) {
        position = PositionNoeud(voisin, FAffichage) + 1;
        break;
      }
    }
    InsererNoeud(affichage, position, FAffichage);
  } else {
    if (!montree) return;
    // Only the display node leaves its list. The rank node stays, so the column comes back to the
    // same place, and FNoeudsAffichage still holds the detached node, to be freed by hand later.
    DetacherNoeud(affichage, FAffichage);
  }
  ActualiserColonnes();
}

void TZoLStringList::SetColVisibleParNom(const QString& ANom, bool AValeur) {
  const int32_t n = GetNumColParNom(ANom);
  if (n > 0) SetColVisibleParNum(n, AValeur);
}

void TZoLStringList::SetOrdreCreation(int32_t ANumero, int32_t APosition) {
  // A position past the end means the last one and less than 1 is ignored. The number replaces
  // what stood there; the other entries do not move.
  const int32_t position = std::min(APosition, NombreColonnes());
  if (position >= 1) FOrdreCreation[size_t(position - 1)] = ANumero;
}

void TZoLStringList::SetHintColParRangAffiche(int32_t ARangAffiche, const QString& AHint) {
  if (TInfoColonne* c = ColonneParRangAffiche(ARangAffiche)) c->SetDefaultHintCelluleTitre(Trim(AHint));
}

void TZoLStringList::DrawCell(int32_t ACol, int32_t ARow, TListZoLDrawState AState, QRect& ARect) {
  try {
    // Grid columns count from 0 and display ranks from 1, hence the + 1.
    if (ACol >= 0 && ACol < NombreColonnes()) {
      if (TInfoColonne* c = ColonneParRangAffiche(ACol + 1)) {
        if (ZoLOptions().Contient(TZoLOption::AvecCreation) && ARow == FixedRows() - 1) {
          // The creation cell works on a copy, so what the column does to the rectangle does not
          // reach the callback below; titles and data cells pass theirs on as changed.
          QRect copie = ARect;
          c->DessinerCelluleCreation(ACol, ARow, copie, AState);
        } else if (ARow < FixedRows()) {
          c->DessinerCelluleTitre(ACol, ARow, ARect, AState);
        } else {
          c->DessinerCellule(ACol, ARow, ARect, AState);
        }
      }
    }
    // The list's own OnDrawCell runs after the column and can draw over it; it also serves grid
    // columns that no column object covers.
    TZoLDrawAbstractList::DrawCell(ACol, ARow, AState, ARect);
  } catch (const EExceptionArticleInexistant&) {
    // A record deleted under the list: its cell is blank and the paint goes on.
    GetCanvas().FillRect(ARect);
  }
}

// The other direction from ActualiserColonnes: a width changed on the grid goes into its column.
// Skipped while that method is writing, but the bars and the callback further down follow in both
// cases.
void TZoLStringList::ColWidthsChanged() {
  if (!FSynchroLargeurs) {
    int32_t i = 0;
    for (TNoeudListe* n = FAffichage->Premier; n && i < ColCount(); n = n->Suivant, ++i) {
      TInfoColonne& c = *FColonnes[n->Valeur - 1];
      if (GetColWidths(i) != c.Largeur) {
        c.Largeur = GetColWidths(i);
        // The printing width no longer matches the new screen width, so it goes back to not set.
        c.LargeurMM = 0;
        if (SurTailleColonneChangee) SurTailleColonneChangee(this, c.Numero);
      }
    }
  }
  TZoLDrawAbstractList::ColWidthsChanged();
}

// The grid gives places from 0 among the visible columns. The display node moves first, then the
// rank is derived from its new neighbour.
void TZoLStringList::ColumnMoved(int32_t AFrom, int32_t ATo) {
  if (NombreColonnes() > 0) {
    TNoeudListe* affichage = ExtraireNoeud(AFrom + 1, FAffichage);
    if (affichage) {
      InsererNoeud(affichage, ATo + 1, FAffichage);
      TNoeudListe* rang = FNoeudsRang[affichage->Valeur - 1];
      DetacherNoeud(rang, FRangs);
      int32_t position = 1;
      // The rank goes just after that of the visible column now before it, read once the moved one
      // is detached. Ranks A B C D with B hidden, shown A C D: D moved to place 1 shows A D C and
      // ranks A D B C. Moved to the front, it takes rank 1.
      if (ATo > 0 && affichage->Precedent) {
        position = PositionNoeud(FNoeudsRang[affichage->Precedent->Valeur - 1], FRangs) + 1;
      }
      InsererNoeud(rang, position, FRangs);
    }
  }
  InvalidateGrid();
  TZoLDrawAbstractList::ColumnMoved(AFrom, ATo);
}

void TZoLStringList::RowMoved(int32_t AFrom, int32_t ATo) {
  InvalidateGrid();
  TZoLDrawAbstractList::RowMoved(AFrom, ATo);
}

void TZoLStringList::ContinuerEdition(TListCoord ACellule, TypeToucheDeValidation AToucheFinale,
                                      TListCoord& AOffsetSuivant) {
  // Without a callback the offset to the next cell keeps the value the caller gave it.
  if (SurContinuerEdition) SurContinuerEdition(this, ACellule, AToucheFinale, AOffsetSuivant);
}

void TZoLStringList::TerminerEdition() {
  if (SurTerminerEdition) SurTerminerEdition(this);
}

// Without a callback the creation is accepted as finished.
bool TZoLStringList::TerminerCreation() { return SurTerminerCreation ? SurTerminerCreation(this) : true; }

void TZoLStringList::AppliquerEditionColonne(TInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                                             TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition) {
  AColonne->AppliquerProcedureEdition(ACol, ARow, AToucheFinale, AContinuerEdition);
}

}  // namespace ks
