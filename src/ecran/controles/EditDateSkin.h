// The skinned date edit (TQSbsSkinDateEdit, 17 high) and the month calendar
// it drops down (TQSbsSkinPopupMonthCalendar).
//
// The edit shows the locale's short date behind a mask (a blank for each
// position not typed; the date separator is skipped, never typed) and checks
// every key against the text it would give (TexteDateAcceptable): a key that
// cannot lead to a valid date, or that completes a date that is forbidden
// (before MinDate, after MaxDate, on a day of the week of JoursInterdits or
// among the calendar's forbidden dates), is dropped silently and the text
// stays as it was. Date is the date of a complete text (0 otherwise);
// OnDateChange tells its changes, SetDateSansEvenement sets it without.
// The calendar interface is forwarded to the drop-down calendar, which the
// edit owns from its creation.
//
// The drop-down calendar is a window of its own that takes no activation,
// framed by a rounded outline (radius 8, every corner but the top-left,
// border 1 in the skin's CouleurFoncee); it hides when it loses the
// activation with the pointer outside it, and when a day is picked (the edit
// then takes that day).
//
// Threads: the interface thread. Ownership: the edit owns its button and its
// calendar (Qt children).
#pragma once

#include <QLineEdit>
#include <QRegion>
#include <functional>

#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CalendrierSkin.h"
#include "ecran/skin/Arrondi.h"

class QToolButton;

namespace ks {

struct TFormatSettings;

class TQSbsSkinPopupMonthCalendar : public TQSbsSkinMonthCalendar, public TArrondissableParObjet<> {
 public:
  explicit TQSbsSkinPopupMonthCalendar(QWidget* AOwner = nullptr);
  ~TQSbsSkinPopupMonthCalendar() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  TQSCustomArrondi* Arrondi() const { return FArrondi.get(); }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;
  void PrendreSkinData(TQSbsSkinData* ASkin) override;

 private:
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  QRegion FRegion;
};

class TQSbsSkinDateEdit : public TBoiteSaisieSkin<QLineEdit>, public TInterfacesWidget<IGestionCalendrier> {
 public:
  explicit TQSbsSkinDateEdit(QWidget* AParent = nullptr);
  ~TQSbsSkinDateEdit() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // The date of the complete text, 0 when the text is not complete.
  TDateTime Date() const { return FDate; }
  // Writes ADate (0: every position blank) and tells OnDateChange.
  void SetDate(TDateTime ADate);
  void SetDateSansEvenement(TDateTime ADate);
  std::function<void(TQSbsSkinDateEdit* ASender)> OnDateChange;

  TDateTime MinDate() const { return FMinDate; }
  TDateTime MaxDate() const { return FMaxDate; }
  void SetMinDate(TDateTime ADate);
  void SetMaxDate(TDateTime ADate);
  TbsDaysOfWeeks JoursInterdits() const { return FJoursInterdits; }
  void SetJoursInterdits(TbsDaysOfWeeks AJours);
  bool EstDateInterdite(TDateTime ADate) const;

  bool AjouterDateInterdite(TDateTime ADate) override;
  void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) override;
  void AjouterDatesInterdites(const std::vector<TDateTime>& ADates) override;
  void SetDateMin(TDateTime ADate) override { SetMinDate(ADate); }
  void SetDateMax(TDateTime ADate) override { SetMaxDate(ADate); }
  void SetModeAffichageMois(TypeModeAffichageMois AMode) override;
  void AjouterJourInterdit(int AJour) override;

  // The drop-down button shown (at creation) or not.
  bool ButtonMode() const { return FButtonMode; }
  void SetButtonMode(bool AValeur);
  QToolButton* Bouton() const { return FBouton; }
  TQSbsSkinPopupMonthCalendar* Calendrier() const { return FCalendrier; }
  // The calendar shown under the edit on the edit's date (today without one).
  void OuvrirCalendrier();

  // The reference text: the short date of 31 December 9999 in the user's settings.
  static QString TexteReference(const TFormatSettings& AReglages);
  // Whether ATexte may stand in a date edit whose reference text is
  // AReference (positions of the day, month and year; digits or a month in
  // letters, read against the names of AReglages): every part may still lead
  // to a valid one and, when no position is blank, the date exists and
  // AEstInterdite does not forbid it.
  static bool TexteDateAcceptable(const QString& ATexte, const QString& AReference, const TFormatSettings& AReglages,
                                  const std::function<bool(TDateTime)>& AEstInterdite);

 protected:
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;

 private:
  void TexteChange();
  void PlacerBouton();

  TDateTime FDate;
  TDateTime FMinDate;
  TDateTime FMaxDate;
  TbsDaysOfWeeks FJoursInterdits;
  bool FButtonMode = true;
  QString FReference;
  QToolButton* FBouton;
  TQSbsSkinPopupMonthCalendar* FCalendrier;
};

}  // namespace ks
