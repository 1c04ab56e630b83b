// The context menu of the program's text fields (skinned edits and memos):
// "Annuler", "-", "Couper", "Copier", "Coller", "Supprimer", "-",
// "Sélectionner tout", each enabled by the field's state.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ks {

class TQSSkinPopupMenu;

// What the field can do at the time of the menu.
struct TEtatEdition {
  bool PeutAnnuler = false;
  bool Selection = false;
  bool LectureSeule = false;
  bool PressePapiersTexte = false;
  // The selection is the whole text (an empty text counts as such).
  bool ToutSelectionne = false;
};

struct TActionsEdition {
  std::function<void()> Annuler, Couper, Copier, Coller, Supprimer, SelectionnerTout;
};

// A new menu owned by AControle (its PopupComponent): Annuler when it can
// undo; Couper and Supprimer with a selection in a field that is not
// read-only; Copier with a selection; Coller with text on the clipboard in a
// field that is not read-only; Sélectionner tout unless all is selected.
TQSSkinPopupMenu* ConstruireMenuEdition(QWidget* AControle, const TEtatEdition& AEtat, const TActionsEdition& AActions);

// The captions, in the menu's order ("-" for the separators).
QString CaptionMenuEdition(int AIndex);

}  // namespace ks
