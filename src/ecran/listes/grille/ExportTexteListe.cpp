/*
 * Replays the painting of a whole list grid, row by row, into a canvas that collects text, and
 * turns each row into a delimited line. ExporterTexteListe scrolls the list to its start and swaps
 * its canvas, while the list's own events move its data cursor in step with the rows. Two guards
 * undo this on return or exception: the cursor is restored first, then the canvas, the scroll
 * position and the size of the result.
 */
#include "ecran/listes/grille/ExportTexteListe.h"

#include "core/text/RoutinesTexte.h"
#include "ecran/listes/grille/GeometrieListe.h"
#include "ecran/listes/grille/ListeZoL.h"
#include "ecran/skin/CacheImages.h"

namespace ks {

// --- TCanvasExportCSV.

void TCanvasExportCSV::ViderInfos() {
  FTextes.clear();
  FGraphic = nullptr;
}

void TCanvasExportCSV::AjouterTexte(const QString& ATexte) {
  // "12" then "kg" gives "12 kg". An empty first text leaves FTextes empty, so the next one gets
  // no blank.
  if (!FTextes.isEmpty()) FTextes += u' ';
  FTextes += ATexte;
}

void TCanvasExportCSV::TextOut(int, int, const QString& ATexte) { AjouterTexte(ATexte); }

int TCanvasExportCSV::DrawText(const QString& ATexte, QRect& ARect, uint32_t AFormat) {
  // Returns before capturing, so a painter that measures and then draws yields its text once.
  // setSize keeps the top left corner.
  if (AFormat & DT_CALCRECT) {
    ARect.setSize(QSize(0, 0));
    return 0;
  }
  AjouterTexte(ATexte);
  return 0;
}

int TCanvasExportCSV::TextRect(QRect&, const QString& ATexte, uint32_t) {
  AjouterTexte(ATexte);
  return 0;
}

// Keeps the address only: the picture must live until the cell's text has been settled.
void TCanvasExportCSV::Draw(int, int, const TGraphic& AGraphic) { FGraphic = &AGraphic; }

// --- The export.

struct TAccesExportListe {
  static void DrawCell(TZoLCustomAbstractList& AListe, int32_t ACol, int32_t ARow, TListZoLDrawState AState,
                       QRect& ARect) {
    AListe.DrawCell(ACol, ARow, AState, ARect);
  }
};

namespace {

// Puts the list back as it was, whatever ends the export.
struct TRestaurationExport {
  TZoLCustomAbstractList& Liste;
  TListCoord HautGauche;
  QStringList& Lignes;
  // A reference, so the destructor sees the count reached at that moment: if row 3 raises after
  // three stored lines, 3 are kept.
  int32_t& NombreLignes;
  ~TRestaurationExport() {
    Liste.SetCanvasSubstitut(nullptr);
    Liste.MoveTopLeft(HautGauche.X, HautGauche.Y);
    Lignes.resize(NombreLignes);
  }
};

}  // namespace

void ExporterTexteListe(TZoLCustomAbstractList& AListe, QChar ADelimiteur, QObject* ASkinListe,
                        IFournisseurTexteRemplacementImage* AFournisseurTextesImages,
                        const TSurAccederHintEvent& ASurAccederHint, int32_t& ANombreColonnes,
                        QStringList* AColonnesSansTexte, QStringList& ALignes) {
  using enum TListZoLDrawStateElement;
  const int32_t lignes = AListe.RowCount();
  const int32_t colonnes = AListe.ColCount();
  const int32_t fixesH = AListe.FixedRows();
  const int32_t fixesG = AListe.FixedCols();
  const int32_t premiereDroite = colonnes - AListe.RightFixedCols();
  const bool creation = AListe.ZoLOptions().Contient(TZoLOption::AvecCreation);
  ALignes.clear();
  ALignes.resize(lignes);
  ANombreColonnes = colonnes;
  int32_t stockees = 0;
  TCanvasExportCSV canevas;
  const TOptionsTexteDelimite options{ADelimiteur, u'"', false};
  bool marche = false;
  {
    TRestaurationExport restauration{AListe, {AListe.LeftCol(), AListe.TopRow()}, ALignes, stockees};
    AListe.SetCanvasSubstitut(&canevas);
    AListe.MoveTopLeft(fixesG, fixesH);
    // Every row and column inside the grid's boundaries.
    TGeometrieListe geometrie = AListe.Geometrie();
    // Enlarges a local copy, not the control. Twice 0x3FFFFFFF still fits in an int32_t.
    geometrie.ClientWidth = 0x3FFFFFFF;
    geometrie.ClientHeight = 0x3FFFFFFF;
    geometrie.TopLeft = {fixesG, fixesH};
    const TListDrawInfo info = CalculerDrawInfo(geometrie);
    // The walk ends before the list is put back: the screen's cursor never
    // stays astray.
    struct TFinMarche {
      TZoLCustomAbstractList& Liste;
      bool& Marche;
      ~TFinMarche() {
        // Runs only if the walk began, so a grid without data rows restores nothing it had not
        // saved.
        if (Marche && Liste.SurRestaurerPointeurs) Liste.SurRestaurerPointeurs(&Liste);
      }
    } fin{AListe, marche};
    QStringList champs;
    int32_t haut = 0;
    for (int32_t rangee = 0; rangee < lignes && haut < info.GridBoundaryV; ++rangee) {
      const int32_t bas = haut + AListe.GetRowHeights(rangee);
      const bool donnees = fixesH == 0 || rangee >= fixesH;
      if (donnees) {
        // Title rows leave the cursor alone. The first data row saves it and goes to the first
        // record, later ones advance by one, before the row's cells are painted.
        if (!marche) {
          marche = true;
          if (AListe.SurSauverPointeurs) AListe.SurSauverPointeurs(&AListe);
          if (AListe.SurAccederAuPremier) AListe.SurAccederAuPremier(&AListe, {0, rangee});
        } else if (AListe.SurAvancer) {
          AListe.SurAvancer(&AListe, {0, rangee});
        }
      }
      int32_t gauche = 0;
      for (int32_t colonne = 0; colonne < colonnes && gauche < info.GridBoundaryH; ++colonne) {
        const int32_t droite = gauche + AListe.GetColWidths(colonne);
        TListZoLDrawState etat;
        if (rangee < fixesH || colonne < fixesG || colonne >= premiereDroite) etat.Inclure(gdFixed);
        // Corners are inclusive, hence the - 1: a column 50 wide at 0 ends at 49.
        QRect rectangle(QPoint(gauche, haut), QPoint(droite - 1, bas - 1));
        // Without this the cell would inherit the texts and picture of the previous one.
        canevas.ViderInfos();
        TAccesExportListe::DrawCell(AListe, colonne, rangee, etat, rectangle);
        QString texte = canevas.GetTexte();
        if (texte.isEmpty() && canevas.Graphic() && rangee >= fixesH) {
          QString nomColonne;
          if (ASurAccederHint) {
            int32_t largeurSup = 0;
            // Both numbers start at 1: with 2 fixed rows, column 2 of row 2 is asked as (3, 1).
            texte = ASurAccederHint(ASkinListe, colonne + 1, rangee - fixesH + 1, nomColonne, largeurSup);
          }
          if (texte.isEmpty() && AFournisseurTextesImages)
            AFournisseurTextesImages->GetTexteRemplacement(canevas.Graphic(), texte);
          if (texte.isEmpty() && AColonnesSansTexte && !AColonnesSansTexte->contains(nomColonne))
            AColonnesSansTexte->append(nomColonne);
        }
        champs.append(texte);
        gauche = droite + info.LineWidthH;
      }
      // The creation line, the last fixed row, is painted but not stored, so later rows shift up
      // by one: with 2 fixed rows, row 2 goes to ALignes[1].
      if (!(creation && rangee == fixesH - 1)) ALignes[stockees++] = TexteDelimite(champs, options);
      champs.clear();
      haut = bas + info.LineWidthV;
    }
  }
}

}  // namespace ks
