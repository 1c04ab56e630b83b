// The list grid, the program's own owner-drawn grid on which every list is
// built: rows of data lines under fixed title rows, fixed columns on the left
// and on the right, a creation line, 0..32767 scroll bars and scrolling by
// cells (by pixels when there is one column). It stores no cell: every cell
// is painted by its column or by OnDrawCell.
//
//  - TZoLCustomAbstractList: the model (counts, fixed parts, sizes, current
//    cell, top-left), its geometry (GeometrieListe.h on the control's client
//    size), scrolling and the scroll bars, the requests and notifications.
//  - TZoLDrawAbstractList: the settings at their defaults and the drawing and
//    navigation events.
//  - TZoLStringList: the concrete list, which owns its columns (TInfoColonne).
//
// Client coordinates: the control's rectangle inside its border (2 pixels a
// side when single) and left of and above its bars; the cells' rectangles,
// hit tests and the geometry are in them, RectangleCellule in the control's.
//
// Events are method pointers (TMethode) named as the design names them; an
// unassigned request allows. A refused setting (EInvalidListOperation) leaves
// counts, sizes, top-left and current cell as they were. While a column's
// edit procedure runs (EnEdition) scroll requests and the wheel are refused.
//
// The scroll bars are child QScrollBars, ranges 0..32767 (a single column:
// 0..its overflow in pixels); a bar's position is written only when it
// changes. DemanderDefilement takes the platform's scroll messages (codes
// 0..7), from the bars and from the skinned list's own panels.
//
// Threads: the interface thread. Ownership: Qt's for the control; the list
// owns its columns.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "database/xi/ListesValeurs.h"
#include "ecran/controles/ListeChainee.h"
#include "ecran/controles/PanelBiseaute.h"
#include "ecran/controles/Saisies.h"
#include "ecran/listes/grille/GeometrieListe.h"
#include "ecran/listes/grille/InfoColonne.h"
#include "impression/moteur/Canevas.h"

class QScrollBar;

namespace ks {
class TQSPopupMenu;
}

namespace ks {

class TZoLStringList;

enum class TListScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

// The events. The sender is the grid, or the control that wraps it.
using TSelectEvent = TMethode<void(QObject*)>;
using TColEvent = TMethode<void(QObject*)>;
using TCountEvent = TMethode<void(QObject*)>;
using TDeplacementEvent = TMethode<void(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int32_t, int32_t)>;
using TSelectCellEvent = TMethode<void(QObject*, int32_t, int32_t, bool&)>;
using TZoLDrawCellEvent = TMethode<void(QObject*, int32_t, int32_t, QRect&, TListZoLDrawState)>;
using TRequeteEvent = TMethode<bool(QObject*, TListCoord)>;
using TSizeEvent = TMethode<void(QObject*, int32_t)>;
using TCreationEvent = TMethode<bool(QObject*)>;
using TParseurEvent = TMethode<int32_t(QObject*, const QString&)>;
using TColorEvent = TMethode<void(QObject*, TColor&, TColor&)>;
using TChaineEvent = TMethode<QString(QObject*, int32_t, int32_t)>;
using THintEvent = TMethode<QString(QObject*, int32_t, int32_t)>;
using TMovedEvent = TMethode<void(QObject*, int32_t, int32_t)>;
using TTopLeftEvent = TMethode<void(QObject*, const TListCoord&, const TListCoord&)>;
using TZoLContinuerEditionProc =
    TMethode<void(TZoLStringList*, TListCoord, TypeToucheDeValidation, TListCoord&)>;
using TZoLTerminerEditionProc = TMethode<void(TZoLStringList*)>;
using TZoLTerminerCreationProc = TMethode<bool(TZoLStringList*)>;
using TContextPopupEvent = TMethode<void(QObject*, QPoint, bool&)>;

// The shift state of the last key or mouse event of any list (one for the
// program); tests set it back with RemettreEtatShiftListes.
Qt::KeyboardModifiers EtatShiftListes();
void DefinirEtatShiftListes(Qt::KeyboardModifiers AEtat);
inline void RemettreEtatShiftListes() { DefinirEtatShiftListes({}); }

class TZoLCustomAbstractList : public TListeCellulesSaisie {
 public:
  // The text export paints every cell through DrawCell (ExportTexteListe.h).
  friend struct TAccesExportListe;
  // The drag and edit modes (EtatEdition).
  static constexpr uint8_t cModeAucun = 0;
  static constexpr uint8_t cModeEditionCreation = 2;
  static constexpr uint8_t cModeSuppression = 4;
  static constexpr uint8_t cModeEditionModification = 8;
  static constexpr uint8_t cModeDeplacement = 64;

  explicit TZoLCustomAbstractList(QWidget* AParent = nullptr);
  ~TZoLCustomAbstractList() override;

  // --- The in-place inputs' cells.
  uint8_t EtatEdition() const override { return FModeEdition; }
  QRect RectangleCellule(int ACol, int ARow) const override;
  TCanvas& GetCanvas() override;
  int GetRowHeights(int ARow) const override;

  // --- Settings.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValeur);
  TColor Color() const { return FColor; }
  void SetColor(TColor AValeur);
  int32_t ColCount() const { return FColCount; }
  void SetColCount(int32_t AValeur);
  int32_t RowCount() const { return FRowCount; }
  void SetRowCount(int32_t AValeur);
  int32_t FixedCols() const { return FFixedCols; }
  void SetFixedCols(int32_t AValeur);
  int32_t RightFixedCols() const { return FRightFixedCols; }
  void SetRightFixedCols(int32_t AValeur);
  int32_t FixedRows() const { return FFixedRows; }
  void SetFixedRows(int32_t AValeur);
  int32_t DefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int32_t AValeur);
  int32_t DefaultMinColWidth() const { return FDefaultMinColWidth; }
  void SetDefaultMinColWidth(int32_t AValeur);
  int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int32_t AValeur);
  bool DefaulTZoLDrawing() const { return FDefaulTZoLDrawing; }
  void SetDefaulTZoLDrawing(bool AValeur);
  bool SansFillRectImpose() const { return FSansFillRectImpose; }
  void SetSansFillRectImpose(bool AValeur) { FSansFillRectImpose = AValeur; }
  TColor FixedColor() const { return FFixedColor; }
  void SetFixedColor(TColor AValeur);
  TColor CreateColor() const { return FCreateColor; }
  void SetCreateColor(TColor AValeur);
  int32_t ListLineWidth() const { return FListLineWidth; }
  void SetListLineWidth(int32_t AValeur);
  TListOptions Options() const { return FOptions; }
  void SetOptions(TListOptions AValeur);
  TZoLOptions ZoLOptions() const { return FZoLOptions; }
  void SetZoLOptions(TZoLOptions AValeur);
  // The master switch of creation, modification and drag-to-delete.
  bool Editable() const { return FEditable; }
  void SetEditable(bool AValeur) { FEditable = AValeur; }
  TListScrollStyle ScrollBars() const { return FScrollBars; }
  void SetScrollBars(TListScrollStyle AValeur);
  bool ShowZoLHint() const { return FShowZoLHint; }
  void SetShowZoLHint(bool AValeur) { FShowZoLHint = AValeur; }
  bool ShowZolLigne() const { return FShowZolLigne; }
  void SetShowZolLigne(bool AValeur) { FShowZolLigne = AValeur; }
  bool TabStop() const { return focusPolicy() & Qt::TabFocus; }
  void SetTabStop(bool AValeur);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AValeur);
  // The skinned list's colour scheme (its colours are the drawing's).
  bool CouleursPersonnalisees() const { return FCouleursPersonnalisees; }
  void SetCouleursPersonnalisees(bool AValeur);
  int32_t VisibleColCount() const;
  int32_t VisibleRowCount() const;
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool AValeur);
  // The scheme's colours: stored only while the scheme is on, read back as
  // the fallbacks while it is off.
  TColor GetCouleurSelection() const;
  void SetCouleurSelection(TColor AValeur);
  TColor GetCouleurFond() const;
  void SetCouleurFond(TColor AValeur);
  TColor GetCouleurLignes() const;
  void SetCouleurLignes(TColor AValeur);
  TColor GetCouleurLignesFixes() const;
  void SetCouleurLignesFixes(TColor AValeur);
  TColor GetCouleurTexteTitre() const;
  void SetCouleurTexteTitre(TColor AValeur);
  TColor GetCouleurTexteCreation() const;
  void SetCouleurTexteCreation(TColor AValeur);
  // The texts of the creation line (skinned lists), "< %s >" on screen.
  const QString& TexteCreationCourt() const { return FTexteCreationCourt; }
  void SetTexteCreationCourt(const QString& AValeur);
  const QString& TexteCreationLong() const { return FTexteCreationLong; }
  void SetTexteCreationLong(const QString& AValeur);
  // The menu a right click on a selected line opens (not owned); nil: none.
  TQSPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TQSPopupMenu* AMenu) { FPopupMenu = AMenu; }
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool AValeur) { FAutoPopup = AValeur; }

  // --- Selection of data lines (line n is row n + FixedRows - 1).
  // The n-th selected line (from 1, ascending); 0 outside 1..count.
  uint32_t GetLigneSelectionnee(int32_t AIndice) const;
  int32_t GetNombreLignesSelectionnees() const { return FSelection.Count(); }
  bool EstLigneSelectionnee(uint32_t ALigne) const;
  void AjouterLigneSelectionnee(uint32_t ALigne) { FSelection.Add(ALigne); }
  void RetirerLigneSelectionnee(uint32_t ALigne) { FSelection.Remove(ALigne); }
  void ViderSelection() { FSelection.Clear(); }
  // The selection {v + FixedRows}, the whole control repainted.
  void DefinirLignesSelectionnees(std::span<const int32_t> AValeurs);
  // The selection replaced; the rows of the old and the new lines repainted.
  void ChangerSelection(const TypeEnsembleCardinal& ANouvelle);
  void SelectionnerLigne(TListCoord ACellule);
  void ViderSelectionEtNotifier();
  void NotifierSelection();
  void AfficherPremiereLigneSelectionnee();
  // ANombreLignes data lines; ALignePremiere > 0 scrolls there; AMode 2 shows the first selected line.
  void DefinirNombreLignes(int32_t ANombreLignes, int32_t AMode, int32_t ALignePremiere);
  const TypeEnsembleCardinal& Selection() const { return FSelection; }

  // --- Drawing: the whole control painted on ACanvas, in client coordinates
  // (paintEvent gives its own canvas; ARectVisible the part to paint).
  void Paint(TCanvas& ACanvas, const QRect& ARectVisible);
  // The keyboard: a key down (navigation, deletion) and a character typed (the search).
  void KeyDown(int AKey, Qt::KeyboardModifiers AShift);
  void KeyPress(QChar& ACaractere);

  // --- Model.
  int32_t GetColWidths(int32_t ACol) const;
  // REQUIRES: ACol < ColCount (else EInvalidListOperation); raised to DefaultMinColWidth.
  void SetColWidths(int32_t ACol, int32_t AWidth);
  void SetRowHeights(int32_t ARow, int32_t AHeight);
  TListCoord Current() const { return FCurrent; }
  TListCoord Anchor() const { return FAnchor; }
  TListCoord TopLeft() const { return FTopLeft; }
  int32_t LeftCol() const { return FTopLeft.X; }
  int32_t TopRow() const { return FTopLeft.Y; }
  void SetLeftCol(int32_t AValeur) { MoveTopLeft(AValeur, FTopLeft.Y); }
  void SetTopRow(int32_t AValeur) { MoveTopLeft(FTopLeft.X, AValeur); }
  int32_t Col() const { return FCurrent.X; }
  int32_t Row() const { return FCurrent.Y; }
  // The current cell moved to (ACol, ARow), kept in view; REQUIRES: inside the
  // grid (else EInvalidListOperation "Indice de grille hors limites").
  void FocusCell(int32_t ACol, int32_t ARow, bool AMoveAnchor = true);
  // The pixel offset of a single-column list.
  int32_t ColOffset() const { return FColOffset; }
  // A column edit procedure runs.
  bool EnEdition() const { return FEnEdition; }
  // The canvas GetCanvas gives while it is set (the export's); nil gives the control's back.
  void SetCanvasSubstitut(TCanvas* ACanvas) { FCanvasSubstitut = ACanvas; }
  // The first owner that is a window or a frame.
  QWidget* FicheProprietaire() const;

  // --- Geometry (client coordinates).
  TGeometrieListe Geometrie() const;
  TListDrawInfo DrawInfo() const;
  QRect ClientRect() const;
  QRect BoxRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom) const;
  QRect CellRect(int32_t ACol, int32_t ARow) const { return BoxRect(ACol, ARow, ACol, ARow); }
  QRect CellRectEcran(int32_t ACol, int32_t ARow) const;
  TListCoord MouseCoord(int32_t X, int32_t Y) const;
  void MouseToCell(int32_t X, int32_t Y, int32_t& ACol, int32_t& ARow) const;
  int32_t PageWidth() const;
  int32_t PageHeight() const;
  TListCoord MaxTopLeft() const;

  void InvalidateCell(int32_t ACol, int32_t ARow);
  void InvalidateRow(int32_t ARow);
  void InvalidateGrid();
  void MoveTopLeft(int32_t ALeftCol, int32_t ATopRow);
  // The platform's scroll message ACode (0..7) on the bar of AOrientation at APosition (0..32767).
  void DemanderDefilement(Qt::Orientation AOrientation, TCodeDefilement ACode, int32_t APosition);
  // The scroll ranges recomputed from the client size (after a resize or a size change).
  void UpdateScrollRange() { MettreAJourBarres(true); }
  // The bars shown: none 0, horizontal 1, vertical 2, both 3.
  uint8_t BarresAffichees() const { return FBarresAffichees; }
  QScrollBar* BarreHorizontale() const { return FBarreH; }
  QScrollBar* BarreVerticale() const { return FBarreV; }

  // --- Events.
  TRequeteEvent SurRequeteCreation, SurRequeteModification, SurRequeteSuppression, SurRequeteDeplacement,
      SurRequeteSelection;
  TCreationEvent SurCreation;
  TSelectEvent SurModification, SurSuppression, SurSauverPointeurs, SurRestaurerPointeurs, SurAfficherInfos, OnBeforeScroll, OnClick, OnDblClick, OnMouseEnter, OnMouseLeave;
  TContextPopupEvent OnContextPopup;
  // The row walk: the first data row painted, then each next one (first column, row).
  TMethode<void(QObject*, TListCoord)> SurAccederAuPremier, SurAvancer;
  TDeplacementEvent SurDeplacement;
  TSizeEvent SurTailleColonneChangee;
  TChaineEvent SurAccederInfoFantome;
  TColorEvent SurAccederCouleursFantome;
  TParseurEvent SurParseur;
  TZoLContinuerEditionProc SurContinuerEdition;
  TZoLTerminerEditionProc SurTerminerEdition;
  TZoLTerminerCreationProc SurTerminerCreation;
  THintEvent OnZoLHint;

  // --- Requests and notifications, in slot order.
  virtual bool CanEdit();
  virtual void RowCountChanged() = 0;
  virtual bool DoCreation();
  virtual void DoModification();
  virtual void DoSuppression();
  virtual void DoDeplacement(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int32_t X, int32_t Y);
  virtual bool RequeteSuppression(TListCoord ACellule);
  virtual bool RequeteDeplacement(TListCoord ACellule);
  virtual bool RequeteSelection(TListCoord ACellule);
  virtual bool RequeteCreation(TListCoord ACellule);
  virtual bool RequeteModification(TListCoord ACellule);
  virtual void PreTopLeftChanged(const TListCoord& AOld, const TListCoord& ANew);
  virtual bool CanGridAcceptKey(int AKey, Qt::KeyboardModifiers AShift);
  virtual void ContinuerEdition(TListCoord ACellule, TypeToucheDeValidation AToucheFinale,
                                TListCoord& AOffsetSuivant) = 0;
  virtual void TerminerEdition() = 0;
  virtual bool TerminerCreation() = 0;
  // Inserts (ANombre > 0) or deletes (< 0) rows or columns at APosition.
  virtual void InsererSupprimer(int32_t APosition, int32_t ANombre, bool ASurLignes);
  virtual void ColumnMoved(int32_t AFrom, int32_t ATo) = 0;
  virtual void RowMoved(int32_t AFrom, int32_t ATo);
  virtual void DrawCell(int32_t ACol, int32_t ARow, TListZoLDrawState AState, QRect& ARect) = 0;
  virtual bool SelectCell(int32_t ACol, int32_t ARow);
  virtual void SizeChanged(int32_t AOldColCount, int32_t AOldRowCount);
  virtual void TopLeftChanged();
  // Moves the anchor one cell left, right, up or down (bits 1, 2, 4, 8) inside the data area.
  virtual void TimedScroll(uint8_t ADirections);
  virtual void ColWidthsChanged();
  virtual void RowHeightsChanged();
  virtual void AppliquerEditionColonne(TInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                                       TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition) = 0;

 protected:
  void ChangeSize(int32_t ANewColCount, int32_t ANewRowCount);
  // TopLeft, Current and Anchor at (FixedCols, FixedRows), the search emptied.
  void InitialiserVue();
  // The cell moved into view when it lies outside.
  void MoveCurrentIntoView(TListCoord ACellule);
  void SetEnEdition(bool AValeur) { FEnEdition = AValeur; }
  void SetModeEdition(uint8_t AValeur) { FModeEdition = AValeur; }
  // The offset of a single-column list changed.
  virtual void ColOffsetChanged() {}

  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void wheelEvent(QWheelEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void enterEvent(QEnterEvent* AEvenement) override;
  void leaveEvent(QEvent* AEvenement) override;
  void mouseDoubleClickEvent(QMouseEvent* AEvenement) override;
  void contextMenuEvent(QContextMenuEvent* AEvenement) override;
  bool focusNextPrevChild(bool ANext) override;
  // A creation edit runs (the creation text is then not written).
  bool EnCreation() const { return FModeEdition == cModeEditionCreation; }

 private:
  void DrawLines(TCanvas& ACanvas, const TListDrawInfo& AInfo, int32_t ACol, int32_t ARow, const QRect& ARect,
                 bool AVert, bool AHorz, TColor AOn, TColor AOff);
  void DrawCells(TCanvas& ACanvas, const QRect& ARectVisible, const TListDrawInfo& AInfo, int32_t ACol,
                 int32_t ARow, int32_t AStartX, int32_t AStartY, int32_t AStopX, int32_t AStopY, TColor AColor,
                 TListZoLDrawState AState);
  void DessinerTexteCreation(TCanvas& ACanvas, const TListDrawInfo& AInfo);
  // The new current cell and top-left of a key applied (the post steps).
  void AppliquerDeplacementClavier(TListCoord ACellule, TListCoord ATopLeft, bool ADeplace, bool AAvecShift);
  void FocaliserCellule(TListCoord ACellule, bool AMoveAnchor);
  void InvaliderRectangle(const QRect& ARect);
  void ScrollDataInfo(const TListCoord& AOld, const TListDrawInfo& AInfo);
  void UpdateScrollPos();
  // The ranges and bars from the client size; with ADeplacer, the top-left
  // moved back when the maximal one shrank below it.
  void MettreAJourBarres(bool ADeplacer);
  void EcrirePositionBarre(QScrollBar* ABarre, int32_t APosition);
  void PlacerBarres();
  int32_t LargeurBordure() const { return FBorderStyle == TBorderStyle::bsSingle ? 2 : 0; }
  bool AvecEnfants() const;
  void SurBarre(Qt::Orientation AOrientation, int AAction);
  void SetColOffset(int32_t AValeur);

  TBorderStyle FBorderStyle = TBorderStyle::bsSingle;
  TColor FColor = clWindow;
  int32_t FColCount = 5;
  int32_t FRowCount = 5;
  int32_t FFixedCols = 1;
  int32_t FRightFixedCols = 0;
  int32_t FFixedRows = 1;
  int32_t FDefaultColWidth = 64;
  int32_t FDefaultMinColWidth = 5;
  int32_t FDefaultRowHeight = 19;
  bool FDefaulTZoLDrawing = true;
  bool FSansFillRectImpose = false;
  TColor FFixedColor = clBtnFace;
  TColor FCreateColor = TColor(0x00FFFF80);
  int32_t FListLineWidth = 1;
  TListOptions FOptions;
  TZoLOptions FZoLOptions;
  bool FEditable = true;
  TListScrollStyle FScrollBars = TListScrollStyle::ssBoth;
  bool FShowZoLHint = false;
  bool FShowZolLigne = false;
  bool FCouleursPersonnalisees = false;
  TFont FFont;
  bool FCtl3D = true;
  TColor FCouleurSelection = clHighlight;
  TColor FCouleurFond = clWindow;
  TColor FCouleurLignes = TColor(0x00C0C0C0);
  TColor FCouleurLignesFixes = TColor(0);
  TColor FCouleurTexteTitre = TColor(0);
  TColor FCouleurTexteCreation = clBlack;
  QString FTexteCreationCourt;
  QString FTexteCreationLong;
  TQSPopupMenu* FPopupMenu = nullptr;
  bool FAutoPopup = true;
  TypeEnsembleCardinal FSelection;
  bool FSuppressionParTouche = false;

  TTailles FColWidths;
  TTailles FRowHeights;
  TListCoord FCurrent;
  TListCoord FAnchor;
  TListCoord FTopLeft;
  bool FFocusUneFois = false;
  int32_t FColOffset = 0;
  uint8_t FModeEdition = cModeAucun;
  bool FEnEdition = false;
  QString FTexteRecherche;
  TDateTime FHeureRecherche = 0;
  uint8_t FBarresAffichees = 0;
  TCanvas FCanvasMesure;
  TCanvas* FCanvasPeinture = nullptr;
  TCanvas* FCanvasSubstitut = nullptr;
  QScrollBar* FBarreH = nullptr;
  QScrollBar* FBarreV = nullptr;

 protected:
  // The bars' positions written (a position equal to the bar's is not).
  int32_t FEcrituresBarres = 0;
};

class TZoLDrawAbstractList : public TZoLCustomAbstractList {
 public:
  explicit TZoLDrawAbstractList(QWidget* AParent = nullptr);

  TMovedEvent OnColumnMoved, OnRowMoved;
  TZoLDrawCellEvent OnDrawCell;
  TSelectCellEvent OnSelectCell;
  TSelectEvent OnTopLeftChanged, OnRowCountChanged, SurSelection, OnColWidthsChanged, OnRowHeightsChanged;
  TTopLeftEvent OnPreTopLeftChanged;

  void RowCountChanged() override;
  void PreTopLeftChanged(const TListCoord& AOld, const TListCoord& ANew) override;
  void ColumnMoved(int32_t AFrom, int32_t ATo) override;
  void RowMoved(int32_t AFrom, int32_t ATo) override;
  void DrawCell(int32_t ACol, int32_t ARow, TListZoLDrawState AState, QRect& ARect) override;
  bool SelectCell(int32_t ACol, int32_t ARow) override;
  void TopLeftChanged() override;
  void ColWidthsChanged() override;
  void RowHeightsChanged() override;
  // Adopts AColonne (the list owns it); answers its number.
  virtual int32_t AjouterColonne(std::unique_ptr<TInfoColonne> AColonne) = 0;
};

// The concrete list: it adopts and owns its columns (numbered from 1 in
// that order) and edits a cell through its column.
class TZoLStringList : public TZoLDrawAbstractList {
 public:
  explicit TZoLStringList(QWidget* AParent = nullptr);
  ~TZoLStringList() override;

  // The owner form of AListe when it is a list grid, else nil.
  static QWidget* GetFicheProprietaire(QObject* AListe);

  // --- The column registry: a column by its number (from 1, fixed), its rank
  // (among all columns, shown or not) and its display rank (grid column + 1).
  int32_t AjouterColonne(std::unique_ptr<TInfoColonne> AColonne) override;
  // A column painted and edited by plain procedures, or by method pointers;
  // an empty or a taken name is warned about and the column still added.
  int32_t AjouterColonneProcedures(const QString& ANom, int32_t ALargeur, TZoLDrawCellProc ATitre,
                                   TZoLDrawCellProc ACreation, TZoLDrawCellProc ACellule, TZoLEditCellProc AEdition,
                                   const QString& ADefaultHintCelluleTitre);
  int32_t AjouterColonneMethodes(const QString& ANom, int32_t ALargeur, TZoLDrawCellProcObj ATitre,
                                 TZoLDrawCellProcObj ACreation, TZoLDrawCellProcObj ACellule,
                                 TZoLEditCellProcObj AEdition, const QString& ADefaultHintCelluleTitre);
  void ViderColonnes();
  // ColCount and the grid widths from the display sequence.
  void ActualiserColonnes();
  int32_t GetNombreColonnes() const { return int32_t(FColonnes.size()); }
  int32_t NombreColonnes() const { return int32_t(FColonnes.size()); }
  TInfoColonne* Colonne(int32_t AIndice) const { return FColonnes[size_t(AIndice)].get(); }

  // Lookups: -1, an empty name or false when not found.
  int32_t GetNumColParRangAffiche(int32_t ARangAffiche) const;
  int32_t GetNumColParRang(int32_t ARang) const;
  int32_t GetRangColParNum(int32_t ANumero) const;
  int32_t GetRangColParNom(const QString& ANom) const;
  int32_t GetNumColParNom(const QString& ANom) const;
  QString GetNomColParNum(int32_t ANumero) const;
  QString GetNomColParRangAffiche(int32_t ARangAffiche) const;
  int32_t GetLargeurColParNum(int32_t ANumero) const;
  int32_t GetLargeurColParNom(const QString& ANom) const;
  bool GetColVisibleParNum(int32_t ANumero) const;
  bool GetColVisibleParNom(const QString& ANom) const;
  bool GetColDispoParNum(int32_t ANumero) const;
  // The shown column under client x AX; the client x of a shown column's left edge.
  QString GetNomColParPosition(int32_t AX) const;
  int32_t GetPositionColParNom(const QString& ANom) const;
  bool AvecHintColParRangAffiche(int32_t ARangAffiche) const;

  void SetRangColParNum(int32_t ANumero, int32_t AValeur);
  void SetLargeurColParNum(int32_t ANumero, int32_t AValeur);
  void SetLargeurColParNom(const QString& ANom, int32_t AValeur);
  void SetColVisibleParNum(int32_t ANumero, bool AValeur);
  void SetColVisibleParNom(const QString& ANom, bool AValeur);
  void SetOrdreCreation(int32_t ANumero, int32_t APosition);
  int32_t OrdreCreation(int32_t APosition) const { return FOrdreCreation[size_t(APosition - 1)]; }
  void SetHintColParRangAffiche(int32_t ARangAffiche, const QString& AHint);

  // The cursors over the titles: the control's at creation, the program's cursor 2 over a hint.
  Qt::CursorShape NormalCursor = Qt::ArrowCursor;
  int32_t HintCursor = 2;

  void DrawCell(int32_t ACol, int32_t ARow, TListZoLDrawState AState, QRect& ARect) override;
  void ColWidthsChanged() override;
  void ColumnMoved(int32_t AFrom, int32_t ATo) override;
  void RowMoved(int32_t AFrom, int32_t ATo) override;

  void ContinuerEdition(TListCoord ACellule, TypeToucheDeValidation AToucheFinale,
                        TListCoord& AOffsetSuivant) override;
  void TerminerEdition() override;
  bool TerminerCreation() override;
  void AppliquerEditionColonne(TInfoColonne* AColonne, int32_t ACol, int32_t ARow,
                               TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition) override;

 private:
  int32_t AjouterColonneAvertie(std::unique_ptr<TInfoColonne> AColonne);
  TInfoColonne* ColonneParRangAffiche(int32_t ARangAffiche) const;

  std::vector<std::unique_ptr<TInfoColonne>> FColonnes;
  // Per column (index = number - 1) its node in each sequence; a node's value is the number.
  std::vector<TNoeudListe*> FNoeudsRang;
  std::vector<TNoeudListe*> FNoeudsAffichage;
  TListeChainee* FRangs = nullptr;
  TListeChainee* FAffichage = nullptr;
  std::vector<int32_t> FOrdreCreation;
  bool FSynchroLargeurs = false;
};

}  // namespace ks
