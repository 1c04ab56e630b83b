// The list grid's geometry as pure functions of its sizes, counts, options,
// client size and top-left: where the fixed, scrollable and right fixed parts
// lie (TListDrawInfo), which cell a point falls in (CalculerMouseCoord), the
// rectangle of a block of cells (CalculerBoxRect), the top-left that shows a
// cell last (CalculerMaxTopLeft), the scroll bars' 0..32767 arithmetic, and
// the width and height arrays' extents.
//
// Coordinates are the grid's client coordinates. A rectangle follows the
// canvas (x .. x + width - 1); an empty one is QRect().
//
// Layout: the fixed columns from x = 0, each width + LineWidthH; the
// scrollable ones from FixedBoundaryH starting at LeftCol, up to the right
// fixed part; the right fixed columns from RightFixedBoundary. Rows likewise
// from the top without a right part.
//
// Threads: any.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/types/TypeInfo.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(GeometrieListe, IndiceHorsLimites)
KS_CHAINE_RESSOURCE_EXTERNE(GeometrieListe, TropDeColonnesFixes)
KS_CHAINE_RESSOURCE_EXTERNE(GeometrieListe, TropDeLignesFixes)
KS_CHAINE_RESSOURCE_EXTERNE(GeometrieListe, TropDeSuppressions)
KS_CHAINE_RESSOURCE_EXTERNE(GeometrieListe, IndexHorsLimites)
KS_CHAINE_RESSOURCE_EXTERNE(GeometrieListe, GrilleTropGrande)

// A position or size error of the grid; nothing was changed.
class EInvalidListOperation : public Exception {
  KS_CLASSE_DECLAREE(EInvalidListOperation, Exception)
 public:
  using Exception::Exception;
};

// A cell: X the column, Y the row.
struct TListCoord {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TListCoord&, const TListCoord&) = default;
};

enum class TListOption : uint8_t {
  goFixedVertLine,
  goFixedHorzLine,
  goVertLine,
  goHorzLine,
  goRangeSelect,
  goRowSizing,  // consulted nowhere: rows are never sized with the mouse
  goColSizing,
  goRowMoving,
  goColMoving,
  goEditing,
  goTabs,
  goThumbTracking,
};
using TListOptions = TSet<TListOption, 0, 15>;

enum class TZoLOption : uint8_t {
  AvecMultiSelec,
  AvecCreation,
  AvecSuppression,
  AvecModification,
  SansSelection,
  AvecToggle,
  AvecDeplacement,
  AvecSelectionFixedCol,
};
using TZoLOptions = TSet<TZoLOption, 0, 7>;

// The scroll bars' messages (their codes are the platform's).
enum class TCodeDefilement : uint8_t {
  SB_LINEUP = 0,
  SB_LINEDOWN = 1,
  SB_PAGEUP = 2,
  SB_PAGEDOWN = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_BOTTOM = 7,
};

// What the geometry is computed from.
struct TGeometrieListe {
  int32_t ColCount = 0;
  int32_t RowCount = 0;
  int32_t FixedCols = 0;
  int32_t RightFixedCols = 0;
  int32_t FixedRows = 0;
  std::function<int32_t(int32_t)> ColWidth;
  std::function<int32_t(int32_t)> RowHeight;
  TListOptions Options;
  int32_t ListLineWidth = 1;
  // The control's width, its border (single: 2 pixels a side), the vertical
  // bar's width when shown (else 0), the custom colour scheme.
  int32_t Width = 0;
  bool BordureSimple = false;
  int32_t LargeurBarreVerticale = 0;
  bool CouleursPersonnalisees = false;
  int32_t ClientWidth = 0;
  int32_t ClientHeight = 0;
  TListCoord TopLeft;
};

struct TListDrawInfo {
  int32_t LineWidthH = 0;
  int32_t LineWidthV = 0;
  int32_t FixedBoundaryH = 0;
  int32_t FixedBoundaryV = 0;
  int32_t RightFixedBoundary = 0;
  int32_t GridExtentH = 0;
  int32_t GridExtentV = 0;
  int32_t GridBoundaryH = 0;
  int32_t GridBoundaryV = 0;
  int32_t LastFullVisibleCol = 0;
  int32_t LastFullVisibleRow = 0;
  int32_t FullVisBoundaryH = 0;
  int32_t FullVisBoundaryV = 0;
};

TListDrawInfo CalculerDrawInfo(const TGeometrieListe& AGeometrie);
// The cell under the client point (X, Y); (-1, -1) when none.
TListCoord CalculerMouseCoord(const TGeometrieListe& AGeometrie, const TListDrawInfo& AInfo, int32_t X, int32_t Y);
// The visible part of the block (ALeft, ATop)-(ARight, ABottom).
QRect CalculerBoxRect(const TGeometrieListe& AGeometrie, const TListDrawInfo& AInfo, int32_t ALeft, int32_t ATop,
                      int32_t ARight, int32_t ABottom);
// The top-left that shows ACellule as the last cell.
TListCoord CalculerMaxTopLeft(const TGeometrieListe& AGeometrie, const TListDrawInfo& AInfo, TListCoord ACellule);
// The top-left that shows the grid's last scrollable cell last (the last data
// row, or the last fixed row when there is none).
TListCoord CalculerMaxTopLeftGrille(const TGeometrieListe& AGeometrie, const TListDrawInfo& AInfo);

// The platform's MulDiv: A × B / C rounded half away from zero, -1 when C is 0.
int32_t MulDivListe(int32_t A, int32_t B, int32_t C);
// A bar's position for the first scrollable cell AValeur: 0..32767 over
// AFixes..AMax (clamped to that range).
int32_t PositionBarreListe(int32_t AValeur, int32_t AFixes, int32_t AMax);
// The first scrollable cell for the bar's position APosition.
int32_t CelluleDePositionBarre(int32_t APosition, int32_t AFixes, int32_t AMax);

// The widths or heights of a grid's columns or rows: empty until one differs
// from the default.
using TTailles = std::vector<int32_t>;
// The limit of a size array's entries.
inline constexpr int64_t cMaxTaillesListe = 134217725;
// ANombre entries inserted (> 0, the default for them) or deleted (< 0) at
// APosition; the array is left as it was when it raises.
void ModifierEtendue(TTailles& ATailles, int32_t APosition, int32_t ANombre, int32_t ADefaut);
// The array grown or shrunk to ANombre entries, new ones at the default.
void RedimensionnerTailles(TTailles& ATailles, int32_t ANombre, int32_t ADefaut);
// The entry at AOrigine moved to ADestination, those between shifted.
void DeplacerTaille(TTailles& ATailles, int32_t AOrigine, int32_t ADestination);

}  // namespace ks
