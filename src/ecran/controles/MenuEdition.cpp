/*
 * Builds the edit menu of a text field from a snapshot of its state and a set of callbacks.
 * ConstruireMenuEdition takes each text from CaptionMenuEdition by position, so the numbers must
 * stay in step between the two. The state is read once, at construction, so a later change of
 * selection needs a new menu.
 */
#include "ecran/controles/MenuEdition.h"

#include "core/objects/ChainesRessources.h"
#include "ecran/controles/MenuContextuel.h"

namespace ks {

KS_CHAINE_RESSOURCE(MenuEdition, Annuler, "Annuler")
KS_CHAINE_RESSOURCE(MenuEdition, Couper, "Couper")
KS_CHAINE_RESSOURCE(MenuEdition, Copier, "Copier")
KS_CHAINE_RESSOURCE(MenuEdition, Coller, "Coller")
KS_CHAINE_RESSOURCE(MenuEdition, Supprimer, "Supprimer")
KS_CHAINE_RESSOURCE(MenuEdition, SelectionnerTout, "Sélectionner tout")

QString CaptionMenuEdition(int AIndex) {
  // Positions 1 and 6 are the separators and fall to the default, as does an index out of range.
  switch (AIndex) {
    case 0: return MenuEdition_RS_Annuler();
    case 2: return MenuEdition_RS_Couper();
    case 3: return MenuEdition_RS_Copier();
    case 4: return MenuEdition_RS_Coller();
    case 5: return MenuEdition_RS_Supprimer();
    case 7: return MenuEdition_RS_SelectionnerTout();
    default: return QStringLiteral("-");
  }
}

TQSSkinPopupMenu* ConstruireMenuEdition(QWidget* AControle, const TEtatEdition& AEtat, const TActionsEdition& AActions) {
  auto* menu = new TQSSkinPopupMenu(AControle);
  menu->PopupComponent = AControle;
  const auto ajouter = [menu](int AIndex, bool AActif, const std::function<void()>& AAction) {
    TMenuItem* item = menu->Ajouter(CaptionMenuEdition(AIndex));
    item->setEnabled(AActif);
    // An empty std::function throws when called, so such an item gets no handler. The callback is
    // captured by copy and outlives AActions.
    if (AAction) item->OnClick = [AAction](TMenuItem*) { AAction(); };
  };
  const bool modifiable = !AEtat.LectureSeule;
  ajouter(0, AEtat.PeutAnnuler, AActions.Annuler);
  menu->Ajouter(QStringLiteral("-"));
  ajouter(2, AEtat.Selection && modifiable, AActions.Couper);
  ajouter(3, AEtat.Selection, AActions.Copier);
  ajouter(4, AEtat.PressePapiersTexte && modifiable, AActions.Coller);
  ajouter(5, AEtat.Selection && modifiable, AActions.Supprimer);
  menu->Ajouter(QStringLiteral("-"));
  ajouter(7, !AEtat.ToutSelectionne, AActions.SelectionnerTout);
  return menu;
}

}  // namespace ks
