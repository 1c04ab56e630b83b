// The course filter frame of the printing and export screens
// (TFrameFiltreCoursAImprimer): for the kind of resource output, which
// courses come with the selected resources, as check boxes grouped in panels
// stacked from the top of a skinned scroll box. Only the panels that apply to
// the kind are shown: the cancelled courses when asked, a promotion's, TD's
// and option's courses for groups, promotions and parts, the components of a
// group, the partitions when asked for a promotion or a part, the booking
// requests of a room.
//
// The options are shown from and read into a set of TypeOptionFiltreCours:
// AfficherFiltre checks every box from the set (those of hidden panels too,
// so their bits come back), LireFiltre answers the bits of the boxes checked,
// enabled and not hidden themselves; a bit that no box offers (the grouping
// of the resources of one promotion among them) does not come back.
//
// Threads: the interface thread. Ownership: the frame owns its controls (Qt
// children); the owner's event is a copy.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "ecran/controles/Cadres.h"
#include "impression/moteur/ImpressionOptions.h"
#include "model/parametres/TypesParametres.h"

class QLabel;

namespace ks {

class TQSbsSkinScrollBar;
class TQSbsSkinScrollBox;
class TQSSkinCheckBox;

class TFrameFiltreCoursAImprimer : public TQSSkinFrame {
 public:
  explicit TFrameFiltreCoursAImprimer(QWidget* AOwner = nullptr);
  bool ChargerRessource() override { return true; }

  // Keeps the values (AInutilise is read by nobody), the partitions only for
  // promotions and parts, then the panels and the boxes from AFiltre.
  void Initialiser(TypeGenreRessourceImp AGenre, const TypeOptionsFiltreCours& AFiltre, bool AAvecCoursAnnules,
                   bool AInutilise, const std::function<void(QObject* ASender)>& AOnChange, bool AAvecPartitions);
  // The panels that apply shown and stacked; the filter panel as high as they
  // are, plus 5 pixels.
  void MettreAJourPanneaux();
  void AfficherFiltre(const TypeOptionsFiltreCours& AFiltre);
  TypeOptionsFiltreCours LireFiltre() const;

  bool AvecPartitions() const { return FAvecPartitions; }
  QWidget* PanelFiltreCours() const { return FPanelFiltreCours; }
  TQSbsSkinScrollBox* ScrollBoxFiltre() const { return FScrollBoxFiltre; }
  TQSbsSkinScrollBar* VScrollBar() const { return FVScrollBar; }
  QWidget* PanelCoursAnnule() const { return FPanels[0]; }
  QWidget* PanelRegroupement() const { return FPanels[1]; }
  QWidget* PanelDiplomeSeul() const { return FPanels[2]; }
  QWidget* PanelPartitions() const { return FPanels[3]; }
  QWidget* PanelRegrouperTDOptions() const { return FPanels[4]; }
  QWidget* PanelDemandeReservations() const { return FPanels[5]; }
  // The box of an option bit; nil when none offers it.
  TQSSkinCheckBox* CaseDe(TypeOptionFiltreCours AOption) const;
  TQSSkinCheckBox* CheckBoxFusionCoursPartie() const { return FFusionCoursPartie; }

 private:
  struct TCase {
    TQSSkinCheckBox* Case;
    TypeOptionFiltreCours Option;
  };
  void CheckBoxFiltreCoursClick(QObject* ASender);

  QWidget* FPanelFiltreCours;
  TQSbsSkinScrollBox* FScrollBoxFiltre;
  TQSbsSkinScrollBar* FVScrollBar;
  std::vector<QWidget*> FPanels;
  std::vector<TCase> FCases;
  TQSSkinCheckBox* FFusionCoursPartie = nullptr;
  TypeGenreRessourceImp FGenre = TypeGenreRessourceImp::ProfesseurImp;
  bool FAvecCoursAnnules = false;
  bool FAvecPartitions = false;
  std::function<void(QObject* ASender)> FOnChange;
};

}  // namespace ks
