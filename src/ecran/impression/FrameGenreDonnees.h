// The data-kind frame of the export screens (TFrameGenreDonnees): a list of
// the kinds of data to export (subjects, teachers, promotions, groups, rooms,
// and students when the planning is managed by students) and, for groups and
// promotions when the owner allows it, a check box that adds their parts.
// The chosen kind (a print kind) and the with-parts flag are read by the
// owner after a change, which the frame tells twice: at its start (with the
// list as sender), then at its end.
//
// Threads: the interface thread. Ownership: the frame owns its controls (Qt
// children); the owner's events are copies.
#pragma once

#include <QObject>
#include <functional>

#include "ecran/controles/Cadres.h"
#include "model/parametres/TypesParametres.h"

class QLabel;

namespace ks {

class TQSbsSkinComboBox;
class TQSSkinCheckBox;

class TFrameGenreDonnees : public TQSSkinFrame {
 public:
  // At creation: teachers, without parts, parts not allowed, no events.
  explicit TFrameGenreDonnees(QWidget* AOwner = nullptr);
  bool ChargerRessource() override { return true; }

  // Keeps the events and whether parts are allowed, writes the label, fills
  // the list (students only with AGestionParEleves, the planning's
  // configuration: a kind of students becomes teachers without it), selects
  // the kind's line and updates the box; no event is called.
  void Initialiser(bool AAvecParties, const TFrameEvent& AApresChangement,
                   const std::function<void(QObject* ASender)>& AAvantChangement, bool AGestionParEleves);
  TypeGenreRessourceImp Genre() const { return FGenre; }
  // The kind before Initialiser (which selects its line).
  void SetGenre(TypeGenreRessourceImp AGenre) { FGenre = AGenre; }
  bool AvecParties() const { return FAvecParties; }
  // The flag; the box checked when it is shown and AValeur.
  void MettreAvecParties(bool AValeur);

  QLabel* LabelTypeDonneesExport() const { return FLabel; }
  TQSbsSkinComboBox* CBTypeDonnees() const { return FCBTypeDonnees; }
  TQSSkinCheckBox* CBAvecLesParties() const { return FCBAvecLesParties; }

 private:
  void CBTypeDonneesChange();
  void CBAvecLesPartiesClick();
  void MettreAJourCaseACocher();

  QLabel* FLabel;
  TQSbsSkinComboBox* FCBTypeDonnees;
  TQSSkinCheckBox* FCBAvecLesParties;
  TypeGenreRessourceImp FGenre = TypeGenreRessourceImp::ProfesseurImp;
  bool FAvecParties = false;
  bool FPartiesPermises = false;
  bool FInitialisation = false;
  TFrameEvent FApresChangement;
  std::function<void(QObject* ASender)> FAvantChangement;
};

}  // namespace ks
