/*
 * Gives a list column its drawing and editing hooks. In TInfoColonne the hooks do nothing, so a
 * column draws and edits nothing of its own until a derived class overrides them.
 * TInfoColonneCallbacks forwards them to assigned callbacks, passing ZolStringList as the first
 * argument; the three drawing hooks share Dessiner.
 */
#include "ecran/listes/grille/InfoColonne.h"

#include "ecran/listes/grille/ListeZoL.h"

namespace ks {

KS_CLASSE_DEFINIE(TInfoColonne)
KS_CLASSE_DEFINIE(TInfoColonneCallbacks)

TCanvas& TInfoColonne::GetCanvas() const { return ZolStringList->GetCanvas(); }

// Empty defaults: the rectangle, the final key and the continue flag come back unchanged.
void TInfoColonne::DessinerCellule(int32_t, int32_t, QRect&, TListZoLDrawState) {}
void TInfoColonne::DessinerCelluleTitre(int32_t, int32_t, QRect&, TListZoLDrawState) {}
void TInfoColonne::DessinerCelluleCreation(int32_t, int32_t, QRect&, TListZoLDrawState) {}
void TInfoColonne::AppliquerProcedureEdition(int32_t, int32_t, TypeToucheDeValidation&, bool&) {}

// The procedure wins when both forms are set, and AMethode is then not called. With neither set
// nothing is drawn and ARect stays as it was.
void TInfoColonneCallbacks::Dessiner(TZoLDrawCellProc AProcedure, const TZoLDrawCellProcObj& AMethode, int32_t ACol,
                                     int32_t ARow, QRect& ARect, TListZoLDrawState AState) {
  if (AProcedure)
    AProcedure(ZolStringList, ACol, ARow, ARect, AState);
  else if (AMethode)
    AMethode(ZolStringList, ACol, ARow, ARect, AState);
}

void TInfoColonneCallbacks::DessinerCellule(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState) {
  Dessiner(ProcedureDrawCell, ProcedureDrawCellObj, ACol, ARow, ARect, AState);
}

void TInfoColonneCallbacks::DessinerCelluleTitre(int32_t ACol, int32_t ARow, QRect& ARect,
                                                 TListZoLDrawState AState) {
  Dessiner(ProcedureDrawCellTitre, ProcedureDrawCellTitreObj, ACol, ARow, ARect, AState);
}

void TInfoColonneCallbacks::DessinerCelluleCreation(int32_t ACol, int32_t ARow, QRect& ARect,
                                                    TListZoLDrawState AState) {
  Dessiner(ProcedureDrawCellCreation, ProcedureDrawCellCreationObj, ACol, ARow, ARect, AState);
}

void TInfoColonneCallbacks::AppliquerProcedureEdition(int32_t ACol, int32_t ARow,
                                                      TypeToucheDeValidation& AToucheFinale,
                                                      bool& AContinuerEdition) {
  // Same precedence as in Dessiner. Without a callback, the caller's AToucheFinale and
  // AContinuerEdition keep their values.
  if (ProcedureEdition)
    ProcedureEdition(ZolStringList, ACol, ARow, AToucheFinale, AContinuerEdition);
  else if (ProcedureEditionObj)
    ProcedureEditionObj(ZolStringList, ACol, ARow, AToucheFinale, AContinuerEdition);
}

}  // namespace ks
