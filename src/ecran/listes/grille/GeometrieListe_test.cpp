/*
 * Checks the grid geometry against pixel values worked out by hand from one small sample grid.
 * GeometrieEssaiListe builds that grid, and a test changes the top-left, the options or the widths
 * to reach a given edge case. The layout tests run CalculerDrawInfo first and hand its result,
 * with the same geometry, to the function under test. The last two tests need no grid: they cover
 * the scroll bar arithmetic and the edits of the size arrays, errors included.
 */
#include "ecran/listes/grille/GeometrieListe.h"

#include <gtest/gtest.h>

#include <vector>

#include <ostream>

// How the failures print rectangles and cells (here only: the unity build
// puts the tests of this folder together).
inline void PrintTo(const QRect& ARect, std::ostream* AFlux) {
  *AFlux << "QRect(" << ARect.x() << ", " << ARect.y() << ", " << ARect.width() << ", " << ARect.height() << ")";
}

namespace ks {

// Lives in ks, beside TListCoord, because GoogleTest finds PrintTo by argument-dependent lookup;
// the one for QRect is global for the same reason.
inline void PrintTo(const TListCoord& ACellule, std::ostream* AFlux) {
  *AFlux << "(" << ACellule.X << ", " << ACellule.Y << ")";
}

namespace {

// Six columns (the first fixed, the last fixed on the right) of widths 20,
// 40, 40, 40, 40, 30 and eight rows of 19 on a client of 200 × 100, a single
// border and a vertical bar of 17, lines of 1.
TGeometrieListe GeometrieEssaiListe(TListCoord ATopLeft = {1, 1}) {
  // Static, so that the ColWidth lambda can read it without a capture and after this function has
  // returned.
  static const std::vector<int32_t> largeurs{20, 40, 40, 40, 40, 30};
  TGeometrieListe g;
  g.ColCount = 6;
  g.RowCount = 8;
  g.FixedCols = 1;
  g.RightFixedCols = 1;
  g.FixedRows = 1;
  g.ColWidth = [](int32_t c) { return largeurs[size_t(c)]; };
  // With the line of 1, a row takes 20 pixels, so row edges fall on multiples of 20.
  g.RowHeight = [](int32_t) { return 19; };
  using enum TListOption;
  g.Options = {goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine};
  g.ListLineWidth = 1;
  // Client, border and bar added up, so that the right edge CalculerDrawInfo derives from Width
  // matches ClientWidth.
  g.Width = 200 + 4 + 17;
  g.BordureSimple = true;
  g.LargeurBarreVerticale = 17;
  g.ClientWidth = 200;
  g.ClientHeight = 100;
  g.TopLeft = ATopLeft;
  return g;
}

TEST(GeometrieListe, LesBornesDesPartiesFixesDefilantesEtDeDroite) {
  const TListDrawInfo info = CalculerDrawInfo(GeometrieEssaiListe());
  EXPECT_EQ(info.LineWidthH, 1);
  EXPECT_EQ(info.LineWidthV, 1);
  EXPECT_EQ(info.FixedBoundaryH, 21);
  EXPECT_EQ(info.FixedBoundaryV, 20);
  // 221 - 4 (border) - 17 (bar) - 31 (the right fixed column).
  EXPECT_EQ(info.RightFixedBoundary, 169);
  // The extents are the plain client size, whatever the cells cover.
  EXPECT_EQ(info.GridExtentH, 200);
  EXPECT_EQ(info.GridExtentV, 100);
  // Columns 1..3 end at 62, 103, 144; column 4 would pass 169.
  EXPECT_EQ(info.LastFullVisibleCol, 3);
  // The two boundaries part when a column is cut: the last whole column ends at 144, while the
  // grid itself reaches the client edge at 200.
  EXPECT_EQ(info.FullVisBoundaryH, 144);
  EXPECT_EQ(info.GridBoundaryH, 200);
  // Rows 1..4 end at 40 .. 100 (not past 100 + 1); row 5 would.
  EXPECT_EQ(info.LastFullVisibleRow, 4);
  EXPECT_EQ(info.FullVisBoundaryV, 100);
  EXPECT_EQ(info.GridBoundaryV, 100);
}

// The cases switch one term at a time: no border gives back 4 (173), no bar gives back 17 (186),
// and the custom colours add one line width (170).
TEST(GeometrieListe, LaBorneDeDroiteSuitLaBordureLaBarreEtLeSchemaDeCouleurs) {
  struct TCas {
    bool Bordure;
    int32_t Barre;
    bool Couleurs;
    int32_t Attendue;
  };
  const TCas cas[] = {
      {true, 17, false, 169},
      {false, 17, false, 173},
      {true, 0, false, 186},
      {true, 17, true, 170},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Attendue);
    TGeometrieListe g = GeometrieEssaiListe();
    g.BordureSimple = c.Bordure;
    g.LargeurBarreVerticale = c.Barre;
    g.CouleursPersonnalisees = c.Couleurs;
    EXPECT_EQ(CalculerDrawInfo(g).RightFixedBoundary, c.Attendue);
  }
  // A right fixed column wider than the room left is not laid out from the boundary.
  TGeometrieListe g = GeometrieEssaiListe();
  // Column 5 needs 401 pixels and 200 are left, so the walk stops before subtracting anything.
  g.ColWidth = [](int32_t c) { return c == 5 ? 400 : 20; };
  EXPECT_EQ(CalculerDrawInfo(g).RightFixedBoundary, 200);
}

TEST(GeometrieListe, SansOptionDeTraitVerticalLaLargeurDeTraitHorizontaleEstNulle) {
  TGeometrieListe g = GeometrieEssaiListe();
  g.ListLineWidth = 3;
  // With no vertical line option the fixed column takes its bare 20 pixels, while the horizontal
  // lines keep their width of 3.
  g.Options = {TListOption::goFixedHorzLine, TListOption::goHorzLine};
  TListDrawInfo info = CalculerDrawInfo(g);
  EXPECT_EQ(info.LineWidthH, 0);
  EXPECT_EQ(info.LineWidthV, 3);
  EXPECT_EQ(info.FixedBoundaryH, 20);
  // One of the two vertical options is enough to give the line its width.
  g.Options = {TListOption::goVertLine};
  info = CalculerDrawInfo(g);
  EXPECT_EQ(info.LineWidthH, 3);
  EXPECT_EQ(info.LineWidthV, 0);
}

TEST(GeometrieListe, LeTestDePointUnPixelDeChaqueCoteDesBornes) {
  struct TCas {
    int32_t X, Y;
    TListCoord Attendue;
  };
  // Pairs of neighbouring pixels around the edges: 20 is the line after column 0 and still belongs
  // to it, 21 opens column 1. At 168 the cut column 4 is hit, at 169 the right fixed column 5.
  // Points at 200 across, 100 down or below 0 are outside the client.
  const TCas cas[] = {
      {20, 19, {0, 0}},   {21, 20, {1, 1}},    {61, 39, {1, 1}},    {62, 40, {2, 2}},
      {143, 99, {3, 4}},  {144, 80, {4, 4}},   {168, 20, {4, 1}},   {169, 20, {5, 1}},
      {199, 20, {5, 1}},  {200, 20, {-1, -1}}, {20, 100, {-1, -1}}, {-1, 20, {-1, -1}},
      {20, -1, {-1, -1}},
  };
  const TGeometrieListe g = GeometrieEssaiListe();
  const TListDrawInfo info = CalculerDrawInfo(g);
  for (const TCas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.X << ", " << c.Y);
    EXPECT_EQ(CalculerMouseCoord(g, info, c.X, c.Y), c.Attendue);
  }
  // Scrolled: the first scrollable column and row shown are the top-left.
  const TGeometrieListe defile = GeometrieEssaiListe({3, 5});
  const TListDrawInfo infoDefile = CalculerDrawInfo(defile);
  EXPECT_EQ(CalculerMouseCoord(defile, infoDefile, 21, 20), (TListCoord{3, 5}));
  EXPECT_EQ(CalculerMouseCoord(defile, infoDefile, 20, 19), (TListCoord{0, 0}));
  // Below the last row.
  EXPECT_EQ(CalculerMouseCoord(defile, infoDefile, 21, 90), (TListCoord{-1, -1}));
}

TEST(GeometrieListe, LeRectangleDUnBlocEstCoupeALaPremiereColonneAffichee) {
  struct TCas {
    TListCoord TopLeft;
    int32_t Gauche, Haut, Droite, Bas;
    QRect Attendu;
  };
  // Expected rectangles leave out the last cell's line: columns 0..2 are 102 wide, not 103. In the
  // case cut at the bottom, row 5 starts at 100, so the block from 80 keeps 20 pixels; its column
  // 4 runs from 144 to 184.
  const TCas cas[] = {
      {{1, 1}, 0, 0, 0, 0, QRect(0, 0, 20, 19)},
      {{1, 1}, 1, 1, 1, 1, QRect(21, 20, 40, 19)},
      {{1, 1}, 5, 2, 5, 2, QRect(169, 40, 30, 19)},
      {{1, 1}, 0, 1, 2, 2, QRect(0, 20, 102, 39)},
      // Cut to the client on the right and at the bottom.
      {{1, 1}, 1, 4, 4, 5, QRect(21, 80, 163, 20)},
      // Clipped at LeftCol, empty when wholly left of it.
      {{3, 1}, 1, 1, 3, 1, QRect(21, 20, 40, 19)},
      {{3, 1}, 1, 1, 2, 1, QRect()},
      {{1, 3}, 1, 1, 1, 2, QRect()},
      {{1, 3}, 1, 1, 1, 3, QRect(21, 20, 40, 19)},
      // Beyond the last fully visible cell + 1, or reversed.
      {{1, 1}, 1, 6, 1, 7, QRect()},
      {{1, 1}, 2, 1, 1, 1, QRect()},
      {{1, 1}, 1, 2, 1, 1, QRect()},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Gauche << ", " << c.Haut << " - " << c.Droite << ", " << c.Bas);
    // The drawing info is computed again for each case, as it depends on the top-left.
    const TGeometrieListe g = GeometrieEssaiListe(c.TopLeft);
    EXPECT_EQ(CalculerBoxRect(g, CalculerDrawInfo(g), c.Gauche, c.Haut, c.Droite, c.Bas), c.Attendu);
  }
}

TEST(GeometrieListe, LeHautGaucheMaximalMontreLaCelluleEnDernier) {
  const TGeometrieListe g = GeometrieEssaiListe();
  const TListDrawInfo info = CalculerDrawInfo(g);
  // Columns 2..4 fit between 21 and 169 (123 pixels), rows 4..7 in 100 + 1.
  EXPECT_EQ(CalculerMaxTopLeft(g, info, {4, 7}), (TListCoord{2, 4}));
  // The last scrollable cell is column 6 - 1 - 1 = 4 and row 8 - 1 = 7, hence the same answer as
  // above.
  EXPECT_EQ(CalculerMaxTopLeftGrille(g, info), (TListCoord{2, 4}));
  // A cell that fits from the first scrollable one.
  EXPECT_EQ(CalculerMaxTopLeft(g, info, {2, 2}), (TListCoord{1, 1}));
}

TEST(GeometrieListe, LArithmetiqueDesBarres) {
  // 65534 / 3 is 21844.67, rounded up.
  EXPECT_EQ(MulDivListe(2, 32767, 3), 21845);
  // Halves move away from zero on both sides.
  EXPECT_EQ(MulDivListe(-3, 1, 2), -2);
  EXPECT_EQ(MulDivListe(3, 1, 2), 2);
  EXPECT_EQ(MulDivListe(1, 1, 0), -1);
  EXPECT_EQ(PositionBarreListe(3, 1, 4), 21845);
  EXPECT_EQ(PositionBarreListe(4, 1, 4), 32767);
  EXPECT_EQ(PositionBarreListe(1, 1, 4), 0);
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_EQ(PositionBarreListe(1, 1, 1), 0);
  // Way back from the position above: 21845 × 3 / 32767 rounds to 2, plus the fixed cell gives 3.
  EXPECT_EQ(CelluleDePositionBarre(21845, 1, 4), 3);
  EXPECT_EQ(CelluleDePositionBarre(32767, 1, 4), 4);
  EXPECT_EQ(CelluleDePositionBarre(0, 1, 4), 1);
}

TEST(GeometrieListe, LesEtenduesDesTableauxDeTailles) {
  TTailles tailles{1, 2, 3};
  ModifierEtendue(tailles, 1, 2, 9);
  EXPECT_EQ(tailles, (TTailles{1, 9, 9, 2, 3}));
  ModifierEtendue(tailles, 0, -2, 9);
  EXPECT_EQ(tailles, (TTailles{9, 2, 3}));
  // Position 3 is the size of the array, so this appends.
  ModifierEtendue(tailles, 3, 1, 7);
  EXPECT_EQ(tailles, (TTailles{9, 2, 3, 7}));
  struct TCas {
    int32_t Position, Nombre;
    QString Message;
  };
  // Two ways to delete too much: more than the array holds, and more than remains after the
  // position. The last case is refused on the sum, 4 entries plus the limit, before any memory is
  // asked for.
  const TCas erreurs[] = {
      {0, -5, QStringLiteral("Trop de lignes ou colonnes supprimées")},
      {2, -3, QStringLiteral("Trop de lignes ou colonnes supprimées")},
      {5, 1, QStringLiteral("Index de grille hors limites")},
      {-1, 1, QStringLiteral("Index de grille hors limites")},
      {0, int32_t(cMaxTaillesListe), QStringLiteral("Grille trop grande pour l'opération")},
  };
  for (const TCas& c : erreurs) {
    SCOPED_TRACE(c.Message.toStdString());
    try {
      ModifierEtendue(tailles, c.Position, c.Nombre, 0);
      // Reached when nothing was thrown; without it a missing error would pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const EInvalidListOperation& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
    // A refused edit must leave the four entries as they were, which also lets the cases share one
    // array.
    EXPECT_EQ(tailles, (TTailles{9, 2, 3, 7}));
  }
  DeplacerTaille(tailles, 0, 2);
  EXPECT_EQ(tailles, (TTailles{2, 3, 9, 7}));
  // Moving towards the front shifts the others right: {2, 3, 9, 7} becomes {7, 2, 3, 9}.
  DeplacerTaille(tailles, 3, 0);
  EXPECT_EQ(tailles, (TTailles{7, 2, 3, 9}));
  RedimensionnerTailles(tailles, 6, 5);
  EXPECT_EQ(tailles, (TTailles{7, 2, 3, 9, 5, 5}));
}

}  // namespace
}  // namespace ks
