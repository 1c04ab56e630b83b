/*
 * Turns a grid's counts, sizes, options and scroll position into pixel boundaries, and those
 * boundaries into cells, rectangles and scroll limits. CalculerDrawInfo comes first: the hit test,
 * the block rectangle and the top-left limits take its TListDrawInfo, which has to come from the
 * same geometry. Columns and rows share one set of axis walks through TAxeGeometrieListe, rows
 * being an axis without right fixed cells. The scroll bar arithmetic and the size array edits at
 * the end don't use the drawing info; the edits check their arguments before they touch the array.
 */
#include "ecran/listes/grille/GeometrieListe.h"

#include <algorithm>
#include <cstdlib>

namespace ks {

KS_CLASSE_DEFINIE(EInvalidListOperation)

KS_CHAINE_RESSOURCE(GeometrieListe, IndiceHorsLimites, "Indice de grille hors limites")
KS_CHAINE_RESSOURCE(GeometrieListe, TropDeColonnesFixes,
                    "Le nombre de colonnes fixes doit être inférieur au nombre de colonnes")
KS_CHAINE_RESSOURCE(GeometrieListe, TropDeLignesFixes,
                    "Le nombre de lignes fixes doit être inférieur au nombre de lignes")
KS_CHAINE_RESSOURCE(GeometrieListe, TropDeSuppressions, "Trop de lignes ou colonnes supprimées")
KS_CHAINE_RESSOURCE(GeometrieListe, IndexHorsLimites, "Index de grille hors limites")
KS_CHAINE_RESSOURCE(GeometrieListe, GrilleTropGrande, "Grille trop grande pour l'opération")

namespace {

// One axis of the grid, as the walks below read it.
struct TAxeGeometrieListe {
  int32_t Nombre;
  int32_t Fixes;
  int32_t FixesFin;  // the right fixed cells (none for rows)
  int32_t Premiere;  // the first scrollable cell shown
  // The line width added after a cell; 0 when the options ask for no line on this axis.
  int32_t Trait;
  // Points into the TGeometrieListe the axis was built from, so an axis must not outlive it.
  const std::function<int32_t(int32_t)>* Taille;
  int32_t Etendue(int32_t AIndice) const { return (*Taille)(AIndice) + Trait; }
  // Equals Nombre when there are no right fixed cells; the scrollable part then runs to the end.
  int32_t DebutFin() const { return Nombre - FixesFin; }
};

TAxeGeometrieListe AxeColonnesListe(const TGeometrieListe& G, const TListDrawInfo& I) {
  return {G.ColCount, G.FixedCols, G.RightFixedCols, G.TopLeft.X, I.LineWidthH, &G.ColWidth};
}
TAxeGeometrieListe AxeLignesListe(const TGeometrieListe& G, const TListDrawInfo& I) {
  return {G.RowCount, G.FixedRows, 0, G.TopLeft.Y, I.LineWidthV, &G.RowHeight};
}

// The first cell from ADebut to AFin whose right edge, from AOrigine, passes
// APosition; -1 when none.
int32_t ChercherCelluleListe(const TAxeGeometrieListe& AAxe, int32_t ADebut, int32_t AFin, int32_t AOrigine,
                             int32_t APosition) {
  // The edge includes the line after the cell and the test is strict: with a first column of 20
  // and a line of 1, position 20 is still in cell 0 and 21 is past it. An empty range gives -1.
  int32_t bord = AOrigine;
  for (int32_t i = ADebut; i <= AFin; ++i) {
    bord += AAxe.Etendue(i);
    if (bord > APosition) return i;
  }
  return -1;
}

// The start of a cell on its axis; false when it has none (scrolled out, or
// past the end of the scrollable part).
bool DebutCelluleListe(const TAxeGeometrieListe& AAxe, int32_t ABoundaryFixe, int32_t ALimite, int32_t ABoundaryFin,
                       int32_t ACellule, int32_t& ADebut) {
  int32_t x;
  if (ACellule < AAxe.Fixes) {
    x = 0;
    for (int32_t i = 0; i < ACellule; ++i) x += AAxe.Etendue(i);
  } else if (ACellule >= AAxe.DebutFin()) {
    // Right fixed cells are measured from their own boundary, so scrolling does not move them.
    x = ABoundaryFin;
    for (int32_t i = AAxe.DebutFin(); i < ACellule; ++i) x += AAxe.Etendue(i);
  } else {
    if (ACellule < AAxe.Premiere) return false;
    x = ABoundaryFixe;
    for (int32_t i = AAxe.Premiere; i < ACellule; ++i) {
      x += AAxe.Etendue(i);
      // Leaves as soon as the limit is passed, so that cells far beyond the view are not measured.
      // A start exactly on the limit still counts.
      if (x > ALimite) return false;
    }
    if (x > ALimite) return false;
  }
  ADebut = x;
  return true;
}

// The start and end of the block ADebut..AFin on one axis; false when empty.
bool BlocAxeListe(const TAxeGeometrieListe& AAxe, int32_t ABoundaryFixe, int32_t ALimite, int32_t ABoundaryFin,
                  int32_t ADerniereVisible, int32_t AEtendueClient, int32_t ADebut, int32_t AFin, int32_t& ABas,
                  int32_t& AHaut) {
  const auto defilable = [&](int32_t c) { return c >= AAxe.Fixes && c < AAxe.DebutFin(); };
  // The cell after the last fully visible one may be partly shown, hence the + 1.
  if (defilable(ADebut) && ADebut > ADerniereVisible + 1) return false;
  // A block that begins among the scrolled-out cells is cut to the first one shown: with Premiere
  // at 3, block 1..3 becomes 3..3 and block 1..2 is empty.
  if (defilable(ADebut) && ADebut < AAxe.Premiere) {
    if (AFin < AAxe.Premiere) return false;
    ADebut = AAxe.Premiere;
  }
  // The last partly visible scrollable cell.
  const int32_t dernierePartielle = std::min(ADerniereVisible + 1, AAxe.DebutFin() - 1);
  // Without this cut, an end far past the view would have no start, and the fallback below would
  // shrink the block to its first cell.
  if (defilable(AFin) && AFin > dernierePartielle) AFin = std::max(dernierePartielle, ADebut);
  int32_t debut;
  if (!DebutCelluleListe(AAxe, ABoundaryFixe, ALimite, ABoundaryFin, ADebut, debut)) return false;
  int32_t fin;
  // The end leaves out the last cell's line: columns 0..2 of 20, 40 and 40 with lines of 1 end at
  // 21 + 41 + 40 = 102. An end cell without a start, scrolled out while the block begins in a
  // fixed cell, leaves the first cell's extent.
  if (DebutCelluleListe(AAxe, ABoundaryFixe, ALimite, ABoundaryFin, AFin, fin))
    fin += (*AAxe.Taille)(AFin);
  else
    fin = debut + (*AAxe.Taille)(ADebut);
  ABas = debut;
  AHaut = std::min(fin, AEtendueClient);
  return AHaut > ABas;
}

// CalculerMaxTopLeft on one axis: from ADepart down to the first scrollable
// cell, while the cells up to ACellule still fit after ABoundaryFixe.
int32_t MaxPremiereListe(const TAxeGeometrieListe& AAxe, int32_t ADepart, int32_t ABoundaryFixe, int32_t ACellule) {
  // Stands when even ACellule does not fit, and lifts a fixed ACellule to the first scrollable
  // cell.
  int32_t resultat = std::max(ACellule, AAxe.Fixes);
  int32_t ligne = ADepart;
  // From 169, with columns of 40 + 1 and a fixed boundary of 21, cells 4, 3 and 2 leave 128, 87
  // and 46; cell 1 would leave 5, so the result is 2.
  for (int32_t i = ACellule; i >= AAxe.Fixes; --i) {
    ligne -= AAxe.Etendue(i);
    if (ligne < ABoundaryFixe) break;
    resultat = i;
  }
  return resultat;
}

}  // namespace

TListDrawInfo CalculerDrawInfo(const TGeometrieListe& G) {
  using enum TListOption;
  TListDrawInfo info;
  const bool vertical = G.Options.Contient(goFixedVertLine) || G.Options.Contient(goVertLine);
  const bool horizontal = G.Options.Contient(goFixedHorzLine) || G.Options.Contient(goHorzLine);
  info.LineWidthH = vertical ? G.ListLineWidth : 0;
  info.LineWidthV = horizontal ? G.ListLineWidth : 0;
  // The axes copy the line widths, so they are built after both are set.
  const TAxeGeometrieListe colonnes = AxeColonnesListe(G, info);
  const TAxeGeometrieListe lignes = AxeLignesListe(G, info);
  for (int32_t i = 0; i < G.FixedCols; ++i) info.FixedBoundaryH += colonnes.Etendue(i);
  for (int32_t i = 0; i < G.FixedRows; ++i) info.FixedBoundaryV += lignes.Etendue(i);

  // Starts from the control's width, not ClientWidth: 221 - 4 - 17 gives 200 before the right
  // fixed columns are taken off.
  int32_t droite = G.Width + (G.CouleursPersonnalisees ? info.LineWidthH : 0) - (G.BordureSimple ? 4 : 0) -
                   G.LargeurBarreVerticale;
  for (int32_t i = colonnes.DebutFin(); i < G.ColCount; ++i) {
    const int32_t etendue = colonnes.Etendue(i);
    // A column that would use up the room left ends the walk, so a positive boundary stays
    // positive.
    if (etendue >= droite) break;
    droite -= etendue;
  }
  info.RightFixedBoundary = droite;
  info.GridExtentH = G.ClientWidth;
  info.GridExtentV = G.ClientHeight;

  info.GridBoundaryH = info.FixedBoundaryH;
  info.FullVisBoundaryH = info.FixedBoundaryH;
  // The top-left column counts as the last visible one even when it does not fit whole.
  info.LastFullVisibleCol = G.TopLeft.X;
  for (int32_t i = G.TopLeft.X; i < colonnes.DebutFin(); ++i) {
    info.GridBoundaryH += colonnes.Etendue(i);
    if (info.GridBoundaryH > info.RightFixedBoundary) {
      // A cut column means the grid fills the client; FullVisBoundaryH keeps the edge of the last
      // whole column.
      info.GridBoundaryH = G.ClientWidth;
      break;
    }
    info.LastFullVisibleCol = i;
    info.FullVisBoundaryH = info.GridBoundaryH;
  }
  info.GridBoundaryV = info.FixedBoundaryV;
  info.FullVisBoundaryV = info.FixedBoundaryV;
  info.LastFullVisibleRow = G.TopLeft.Y;
  for (int32_t i = G.TopLeft.Y; i < G.RowCount; ++i) {
    info.GridBoundaryV += lignes.Etendue(i);
    // A row's trailing line may fall just outside the client: at a height of 100 with lines of 1,
    // a row ending at 101 still counts as whole.
    if (info.GridBoundaryV > G.ClientHeight + info.LineWidthV) {
      info.GridBoundaryV = G.ClientHeight;
      break;
    }
    info.LastFullVisibleRow = i;
    info.FullVisBoundaryV = info.GridBoundaryV;
  }
  return info;
}

TListCoord CalculerMouseCoord(const TGeometrieListe& G, const TListDrawInfo& I, int32_t X, int32_t Y) {
  const TListCoord aucune{-1, -1};
  if (X < 0 || X >= G.ClientWidth || Y < 0 || Y >= G.ClientHeight) return aucune;
  const TAxeGeometrieListe colonnes = AxeColonnesListe(G, I);
  const TAxeGeometrieListe lignes = AxeLignesListe(G, I);
  int32_t colonne;
  // The right fixed part is tested before the scrollable one, so a cut column that would run on
  // beneath it is not hit there.
  if (X < I.FixedBoundaryH)
    colonne = ChercherCelluleListe(colonnes, 0, G.FixedCols - 1, 0, X);
  else if (G.RightFixedCols > 0 && X >= I.RightFixedBoundary)
    colonne = ChercherCelluleListe(colonnes, colonnes.DebutFin(), G.ColCount - 1, I.RightFixedBoundary, X);
  else
    colonne = ChercherCelluleListe(colonnes, G.TopLeft.X, colonnes.DebutFin() - 1, I.FixedBoundaryH, X);
  int32_t ligne;
  if (Y < I.FixedBoundaryV)
    ligne = ChercherCelluleListe(lignes, 0, G.FixedRows - 1, 0, Y);
  else
    ligne = ChercherCelluleListe(lignes, G.TopLeft.Y, G.RowCount - 1, I.FixedBoundaryV, Y);
  if (colonne < 0 || ligne < 0) return aucune;
  return {colonne, ligne};
}

QRect CalculerBoxRect(const TGeometrieListe& G, const TListDrawInfo& I, int32_t ALeft, int32_t ATop, int32_t ARight,
                      int32_t ABottom) {
  if (ARight < ALeft || ABottom < ATop) return {};
  if (ALeft < 0 || ATop < 0 || ARight >= G.ColCount || ABottom >= G.RowCount) return {};
  int32_t gauche, droite, haut, bas;
  // The right boundary serves twice: as the limit for scrollable starts and as the origin of the
  // right fixed columns.
  if (!BlocAxeListe(AxeColonnesListe(G, I), I.FixedBoundaryH, I.RightFixedBoundary, I.RightFixedBoundary,
                    I.LastFullVisibleCol, G.ClientWidth, ALeft, ARight, gauche, droite))
    return {};
  if (!BlocAxeListe(AxeLignesListe(G, I), I.FixedBoundaryV, G.ClientHeight + I.LineWidthV, G.ClientHeight,
                    I.LastFullVisibleRow, G.ClientHeight, ATop, ABottom, haut, bas))
    return {};
  return QRect(gauche, haut, droite - gauche, bas - haut);
}

TListCoord CalculerMaxTopLeft(const TGeometrieListe& G, const TListDrawInfo& I, TListCoord ACellule) {
  // Rows get the same extra line width as in CalculerDrawInfo, so both agree on which rows fit.
  return {MaxPremiereListe(AxeColonnesListe(G, I), I.RightFixedBoundary, I.FixedBoundaryH, ACellule.X),
          MaxPremiereListe(AxeLignesListe(G, I), G.ClientHeight + I.LineWidthV, I.FixedBoundaryV, ACellule.Y)};
}

TListCoord CalculerMaxTopLeftGrille(const TGeometrieListe& G, const TListDrawInfo& I) {
  const int32_t derniereColonne = std::max(G.ColCount - G.RightFixedCols - 1, G.FixedCols);
  return CalculerMaxTopLeft(G, I, {derniereColonne, std::max(G.RowCount - 1, G.FixedRows)});
}

int32_t MulDivListe(int32_t A, int32_t B, int32_t C) {
  if (C == 0) return -1;
  // The product needs 64 bits. Half the divisor is added to absolute values and the sign put back
  // afterwards, so -3 × 1 / 2 gives -2.
  const int64_t produit = int64_t(A) * B;
  const int64_t quotient = (std::llabs(produit) + std::llabs(int64_t(C)) / 2) / std::llabs(int64_t(C));
  return int32_t((produit < 0) != (C < 0) ? -quotient : quotient);
}

int32_t PositionBarreListe(int32_t AValeur, int32_t AFixes, int32_t AMax) {
  // Nothing to scroll; this also keeps the divisor below positive.
  if (AMax <= AFixes) return 0;
  return std::clamp(MulDivListe(AValeur - AFixes, 32767, AMax - AFixes), 0, 32767);
}

int32_t CelluleDePositionBarre(int32_t APosition, int32_t AFixes, int32_t AMax) {
  return AFixes + MulDivListe(APosition, std::max(AMax - AFixes, 0), 32767);
}

void ModifierEtendue(TTailles& ATailles, int32_t APosition, int32_t ANombre, int32_t ADefaut) {
  if (ANombre == 0) return;
  // Counting in 64 bits keeps the negation and the sum below from overflowing.
  const int64_t nombre = int64_t(ATailles.size());
  if (ANombre < 0 && -int64_t(ANombre) > nombre) throw EInvalidListOperation(GeometrieListe_RS_TropDeSuppressions());
  // A position equal to the size is valid and appends.
  if (APosition < 0 || APosition > nombre) throw EInvalidListOperation(GeometrieListe_RS_IndexHorsLimites());
  if (nombre + ANombre > cMaxTaillesListe) throw EInvalidListOperation(GeometrieListe_RS_GrilleTropGrande());
  if (ANombre > 0) {
    ATailles.insert(ATailles.begin() + APosition, size_t(ANombre), ADefaut);
  } else {
    // Deleting 3 at position 2 of 4 entries passes the first count check, but the end is held at 4
    // and only 2 entries remain to delete, so it raises.
    const int64_t fin = std::min<int64_t>(int64_t(APosition) - ANombre, nombre);
    if (fin - APosition < -int64_t(ANombre)) throw EInvalidListOperation(GeometrieListe_RS_TropDeSuppressions());
    ATailles.erase(ATailles.begin() + APosition, ATailles.begin() + fin);
  }
}

void RedimensionnerTailles(TTailles& ATailles, int32_t ANombre, int32_t ADefaut) {
  if (int64_t(ANombre) > cMaxTaillesListe) throw EInvalidListOperation(GeometrieListe_RS_GrilleTropGrande());
  // A negative count empties the array.
  ATailles.resize(size_t(std::max(ANombre, 0)), ADefaut);
}

void DeplacerTaille(TTailles& ATailles, int32_t AOrigine, int32_t ADestination) {
  const int32_t nombre = int32_t(ATailles.size());
  if (AOrigine < 0 || AOrigine >= nombre || ADestination < 0 || ADestination >= nombre)
    throw EInvalidListOperation(GeometrieListe_RS_IndexHorsLimites());
  const int32_t valeur = ATailles[size_t(AOrigine)];
  // ADestination is an index in the finished array: moving 0 to 2 in {9, 2, 3, 7} first leaves {2,
  // 3, 7}, then gives {2, 3, 9, 7}.
  ATailles.erase(ATailles.begin() + AOrigine);
  ATailles.insert(ATailles.begin() + ADestination, valeur);
}

}  // namespace ks
