// The automatic-run settings frame (TFrameParametresAuto): whether a run is
// active and when it happens, at each closing or each saving on a
// single-user application, at a fixed hour or every so often on a server,
// with an optional button that runs it at once. It keeps the values chosen
// and tells its owner of every change; the owner reads them back.
//
// The activation box asks the owner first (a veto puts the box back and
// changes nothing); the hour is typed in place over its panel (an hour that
// is no time of the day is refused and leaves Heure). Intervals: with
// minutes, 5, 15 and 30 minutes, 1 hour, then 2 to 12 hours; without, 2 to
// 12 hours; no selection counts as 2 hours.
//
// Threads: the interface thread. Ownership: the frame owns its controls (Qt
// children); the owner's events are copies.
#pragma once

#include <QObject>
#include <functional>

#include "core/objects/TypesDeBase.h"
#include "ecran/controles/Cadres.h"
#include "model/calendrier/Duree.h"

namespace ks {

class TQSbsSkinButton;
class TQSbsSkinComboBox;
class TQSbsSkinPanelEdit;
class TQSSkinCheckBox;
class TQSSkinRadioButton;

class TFrameParametresAuto : public TQSSkinFrame {
 public:
  explicit TFrameParametresAuto(QWidget* AOwner = nullptr);
  ~TFrameParametresAuto() override;
  bool ChargerRessource() override { return true; }

  // Keeps the choices and events (ATest: the button shown only with it),
  // then lays the controls out on one line (AHorizontal) or two.
  void Initialiser(bool AMonoposte, bool AHorizontal, const TFrameEvent& AOnChange,
                   const std::function<bool(bool AActiver)>& AVerifierActivation,
                   const std::function<void(QObject* ASender)>& ATest, bool AAvecMinutes);
  void SetTexteActivation(const QString& ATexte);
  void SetTexteTest(const QString& ATexte);
  // Ticks the activation box without its handlers, then the enabled states.
  void SetActif(bool AValeur);
  // Single-user only.
  void SetAChaqueFermeture(bool AValeur);
  // Server only.
  void SetHeureFixe(bool AValeur);
  void SetHeure(TDateTime AHeure);

  bool Monoposte() const { return FMonoposte; }
  bool AvecMinutes() const { return FAvecMinutes; }
  bool Actif() const { return FActif; }
  bool AChaqueFermeture() const { return FAChaqueFermeture; }
  bool AHeureFixe() const { return FAHeureFixe; }
  TDateTime Heure() const { return FHeure; }
  TypeDuree Intervalle() const { return FIntervalle; }

  TQSSkinCheckBox* CheckBoxActiver() const { return FCheckBoxActiver; }
  TQSSkinRadioButton* RadioHeureFixe() const { return FRadioHeureFixe; }
  TQSbsSkinPanelEdit* PanelHeureExport() const { return FPanelHeureExport; }
  TQSSkinRadioButton* RadioIntervalleHeures() const { return FRadioIntervalleHeures; }
  TQSbsSkinComboBox* CBFrequence() const { return FCBFrequence; }
  TQSSkinRadioButton* RadioFermeture() const { return FRadioFermeture; }
  TQSSkinRadioButton* RadioSave() const { return FRadioSave; }
  TQSbsSkinButton* ButtonTester() const { return FButtonTester; }

  // The handlers (the controls' events call them).
  void CheckBoxActiverClick();
  void ParamsAutomatiqueClick();
  void PanelHeureExportClick();

 private:
  void MettreAJourActivation();

  QWidget* FPanelAuto;
  TQSSkinCheckBox* FCheckBoxActiver;
  TQSSkinRadioButton* FRadioHeureFixe;
  TQSbsSkinPanelEdit* FPanelHeureExport;
  TQSSkinRadioButton* FRadioIntervalleHeures;
  TQSbsSkinComboBox* FCBFrequence;
  TQSSkinRadioButton* FRadioFermeture;
  TQSSkinRadioButton* FRadioSave;
  TQSbsSkinButton* FButtonTester;
  std::unique_ptr<QObject> FFiltreClic;

  bool FMonoposte = true;
  bool FAvecMinutes = false;
  TFrameEvent FOnChange;
  std::function<bool(bool AActiver)> FVerifierActivation;
  std::function<void(QObject* ASender)> FTest;
  bool FActif = false;
  bool FAChaqueFermeture = false;
  bool FAHeureFixe = false;
  TDateTime FHeure;
  TypeDuree FIntervalle;
};

}  // namespace ks
