// The columns of a list grid: a column, not the list, paints its data cells,
// its title cells and its cell on the creation line, gives its title hint and
// edits its cells. The list (TZoLStringList) owns its columns, numbers them in
// the order it adopts them and asks them to paint and to edit.
//
// A column is made by TInfoColonne::Creer<T>: the object whole, then its
// initialisation hook (InitialiserColonne), then the name, width and title
// hint stored and the column made available and editable, so that a hook
// never decides those four values.
//
// TInfoColonneCallbacks forwards each operation to a plain procedure when one
// is given for that role, else to a method pointer, else does nothing; without
// an edit procedure it is never edited, whatever Editable says.
//
// Threads: the interface thread. Ownership: the list frees its columns; a
// column never frees its list.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Objet.h"
#include "core/types/TypeInfo.h"
#include "ecran/controles/GestionSaisies.h"

namespace ks {

class TCanvas;
class TZoLStringList;

enum class TListZoLDrawStateElement : uint8_t { gdSelected, gdFixed };
using TListZoLDrawState = TSet<TListZoLDrawStateElement, 0, 1>;

using TZoLDrawCellProc = void (*)(TZoLStringList* AListe, int32_t ACol, int32_t ARow, QRect& ARect,
                                  TListZoLDrawState AState);
using TZoLEditCellProc = void (*)(TZoLStringList* ASender, int32_t ACol, int32_t ARow,
                                  TypeToucheDeValidation& AToucheFinale, bool& AContinuerEdition);
using TZoLDrawCellProcObj = TMethode<void(TZoLStringList*, int32_t, int32_t, QRect&, TListZoLDrawState)>;
using TZoLEditCellProcObj = TMethode<void(TZoLStringList*, int32_t, int32_t, TypeToucheDeValidation&, bool&)>;

class TInfoColonne : public TObject {
  KS_CLASSE_DECLAREE(TInfoColonne, TObject)
 public:
  // A column of class T (its constructor given AAutres), initialised as the
  // header says.
  template <class T, class... A>
  static std::unique_ptr<T> Creer(const QString& ANom, int32_t ALargeur, const QString& ADefaultHintCelluleTitre,
                                  A&&... AAutres);

  // The canvas the owning list draws on now (its substitute during an export).
  // REQUIRES: the column adopted by a list.
  TCanvas& GetCanvas() const;

  // The virtual operations, in slot order.
  virtual void InitialiserColonne() {}
  virtual bool GetEditable() const { return FEditable; }
  virtual QString HintCelluleTitre() const { return FDefaultHintCelluleTitre; }
  virtual void DessinerCellule(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState);
  virtual void DessinerCelluleTitre(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState);
  virtual void DessinerCelluleCreation(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState);
  virtual void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                         bool& AContinuerEdition);
  // Whether the list may start an edit in this column.
  virtual bool EditableAvecProcedureEdition() const { return GetEditable(); }

  bool Editable() const { return GetEditable(); }
  void SetEditable(bool AValeur) { FEditable = AValeur; }
  const QString& DefaultHintCelluleTitre() const { return FDefaultHintCelluleTitre; }
  void SetDefaultHintCelluleTitre(const QString& AValeur) { FDefaultHintCelluleTitre = AValeur; }

  // Set by the list that adopts the column.
  TZoLStringList* ZolStringList = nullptr;
  QString Nom;
  int32_t Largeur = 0;
  // Millimetres for printing, 0 when not set; reset whenever Largeur changes on screen.
  int32_t LargeurMM = 0;
  // From 1, in the order the list adopts its columns; never changes.
  int32_t Numero = 0;
  // A column not available can never be made visible.
  bool Autorisee = false;

 protected:
  TInfoColonne() = default;

 private:
  bool FEditable = false;
  QString FDefaultHintCelluleTitre;
};

class TInfoColonneCallbacks : public TInfoColonne {
  KS_CLASSE_DECLAREE(TInfoColonneCallbacks, TInfoColonne)
 public:
  TInfoColonneCallbacks() = default;

  void DessinerCellule(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState) override;
  void DessinerCelluleTitre(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState) override;
  void DessinerCelluleCreation(int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AState) override;
  void AppliquerProcedureEdition(int32_t ACol, int32_t ARow, TypeToucheDeValidation& AToucheFinale,
                                 bool& AContinuerEdition) override;
  bool EditableAvecProcedureEdition() const override { return GetEditable() && AvecProcedureEdition(); }
  // An edit procedure of either kind is given.
  bool AvecProcedureEdition() const { return ProcedureEdition != nullptr || bool(ProcedureEditionObj); }

  TZoLDrawCellProc ProcedureDrawCellTitre = nullptr;
  TZoLDrawCellProc ProcedureDrawCellCreation = nullptr;
  TZoLDrawCellProc ProcedureDrawCell = nullptr;
  TZoLEditCellProc ProcedureEdition = nullptr;
  TZoLDrawCellProcObj ProcedureDrawCellTitreObj;
  TZoLDrawCellProcObj ProcedureDrawCellCreationObj;
  TZoLDrawCellProcObj ProcedureDrawCellObj;
  TZoLEditCellProcObj ProcedureEditionObj;

 private:
  void Dessiner(TZoLDrawCellProc AProcedure, const TZoLDrawCellProcObj& AMethode, int32_t ACol, int32_t ARow,
                QRect& ARect, TListZoLDrawState AState);
};

template <class T, class... A>
std::unique_ptr<T> TInfoColonne::Creer(const QString& ANom, int32_t ALargeur, const QString& ADefaultHintCelluleTitre,
                                       A&&... AAutres) {
  std::unique_ptr<T> colonne(new T(std::forward<A>(AAutres)...));
  TInfoColonne& base = *colonne;
  base.InitialiserColonne();
  base.Nom = ANom;
  base.Largeur = ALargeur;
  base.FDefaultHintCelluleTitre = ADefaultHintCelluleTitre;
  base.Autorisee = true;
  base.FEditable = true;
  return colonne;
}

}  // namespace ks
