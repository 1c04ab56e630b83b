// The program's month calendar (TQSbsSkinMonthCalendar), drawn by the program
// on the skin pack's panel (skin object "QSCalendar"), 200 × 150: a header
// (a rounded panel 29 high, its bottom corners rounded with radius 8) holding
// the month list and the year box, the short names of the days of the week
// from FirstDayOfWeek (Monday), and six weeks of days in which the chosen
// date carries a filled hand-drawn ring and today (the clock's, Horloge.h) a
// thin one.
//
// Forbidden dates (before DateMin, after DateMax, on a day of the week of
// JoursInterdits, or among the single dates and periods added, which only
// grow) are drawn greyed and cannot be picked. The month list shows either
// one civil year (MAM_AnneeCivile) or, when both bounds are set, every month
// between them labelled with its year (MAM_TousEntreMinEtMax, the year box
// then hidden). Date always lies within the bounds that are set.
//
// Picking a day (a left click that ends on a day not forbidden) sets Date and
// fires OnNumberClick; a click outside the grid or on a forbidden day changes
// nothing. Year box values outside 1761..9999 are ignored. Skin data is the
// program's (TQSbsSkinData): its colour set is copied, the calendar takes its
// CouleurLight and the header its CouleurFoncee; nil leaves them.
//
// Threads: the interface thread. Ownership: the calendar owns its header,
// month list and year box (Qt children) and its skin companion.
#pragma once

#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/EnsembleDateTime.h"
#include "ecran/skin/JeuxCouleurs.h"

namespace ks {

class TQSPanelArrondi;
class TQSbsSkinComboBox;
class TQSbsSkinSpinEdit;
class TCanvas;

// The days of the week, Sunday first.
enum class TbsDaysOfWeek : uint8_t { Sun, Mon, Tue, Wed, Thu, Fri, Sat };
using TbsDaysOfWeeks = TSet<TbsDaysOfWeek, 0, 6>;

enum class TypeModeAffichageMois : uint8_t { MAM_AnneeCivile, MAM_TousEntreMinEtMax };

// What the calendar and the date edit share about forbidden dates and bounds.
struct IGestionCalendrier : virtual IInterface {
  KS_INTERFACE(IGestionCalendrier, "{8ED1C7BE-EA83-47CD-B60F-952B7C235967}")
  // The day of ADate forbidden; true when it was not yet.
  virtual bool AjouterDateInterdite(TDateTime ADate) = 0;
  // Every day from the day of ADebut to AFin included (none when ADebut is after AFin).
  virtual void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) = 0;
  virtual void AjouterDatesInterdites(const std::vector<TDateTime>& ADates) = 0;
  virtual void SetDateMin(TDateTime ADate) = 0;
  virtual void SetDateMax(TDateTime ADate) = 0;
  virtual void SetModeAffichageMois(TypeModeAffichageMois AMode) = 0;
  // A day of the week (0 Sunday .. 6 Saturday) forbidden; other numbers are ignored.
  virtual void AjouterJourInterdit(int AJour) = 0;

 protected:
  ~IGestionCalendrier() = default;
};

class TQSbsSkinMonthCalendar : public TQSbsSkinPanel, public TInterfacesWidget<IGestionCalendrier> {
 public:
  struct TypeInfosMois {
    TDateTime Date;  // the first day of a listed month
  };

  explicit TQSbsSkinMonthCalendar(QWidget* AParent = nullptr);
  ~TQSbsSkinMonthCalendar() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

  // The chosen date, brought within DateMin..DateMax when they are set; the
  // header follows and the calendar repaints.
  TDateTime Date() const { return FDate; }
  virtual void SetDate(TDateTime ADate);
  TDateTime DateMin() const { return FDateMin; }
  TDateTime DateMax() const { return FDateMax; }
  void SetDateMin(TDateTime ADate) override;
  void SetDateMax(TDateTime ADate) override;
  TypeModeAffichageMois ModeAffichageMois() const { return FModeAffichageMois; }
  void SetModeAffichageMois(TypeModeAffichageMois AMode) override;
  TbsDaysOfWeeks JoursInterdits() const { return FJoursInterdits; }
  void SetJoursInterdits(TbsDaysOfWeeks AJours) { FJoursInterdits = AJours; }
  TbsDaysOfWeek FirstDayOfWeek() const { return FFirstDayOfWeek; }
  void SetFirstDayOfWeek(TbsDaysOfWeek AJour);
  bool BoldDays() const { return FBoldDays; }
  void SetBoldDays(bool AValeur);
  // Fired when the user picks a day.
  std::function<void(TQSbsSkinMonthCalendar* ASender)> OnNumberClick;
  // Fired when the month list or the year box moves the date.
  std::function<void(TQSbsSkinMonthCalendar* ASender)> OnClick;

  bool AjouterDateInterdite(TDateTime ADate) override;
  void AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) override;
  void AjouterDatesInterdites(const std::vector<TDateTime>& ADates) override;
  void AjouterJourInterdit(int AJour) override;
  const TypeEnsembleDateTime& DatesInterdites() const { return FDatesInterdites; }
  bool EstDateInterdite(TDateTime ADate) const;
  // ADate before AMin or after AMax (each when not 0), or on a day of AJours.
  static bool HorsBornesOuJourInterdit(TDateTime ADate, TDateTime AMin, TDateTime AMax, TbsDaysOfWeeks AJours);

  // Range mode: MAM_TousEntreMinEtMax with both bounds set.
  bool ModePlage() const;
  // The header laid out: the panel, the month list (150 wide in range mode,
  // else 100), the year box (hidden in range mode).
  void PlacerEntete();
  // The listed months for ADate; whether the month list changed (refilled).
  bool RemplirMois(TDateTime ADate);
  // The index of that month among the listed ones; -1 or -2 when absent.
  int IndexMois(int AAnnee, int AMois) const;
  // The year box and the month list put on Date, then a repaint.
  virtual void RafraichirEntete();
  // The date moved by years and months, its day reduced to the last of the
  // new month when needed.
  void DecalerDate(int AAnnees, int AMois);
  // The day number (1: the first of the month) in the first cell.
  int PremierJourAffiche() const;
  // The date of cell number AN (counted from PremierJourAffiche), and whether
  // it lies in Date's month.
  TDateTime DateDeCellule(int AN, bool& ADansLeMois) const;
  // The date of the cell under (AX, AY), 0 when none.
  TDateTime DateSousPoint(int AX, int AY) const;

  TQSPanelArrondi* Entete() const { return FEntete; }
  TQSbsSkinComboBox* ListeMois() const { return FListeMois; }
  TQSbsSkinSpinEdit* BoiteAnnee() const { return FBoiteAnnee; }
  const std::vector<TypeInfosMois>& MoisListes() const { return FMois; }
  const TJeuxCouleurs& JeuxCouleurs() const { return FJeuxCouleurs; }
  // The grid of the last drawing: its top (the line under the day names),
  // the cells' width and height.
  int HautGrille() const { return FHautGrille; }
  int LargeurCellule() const { return FLargeurCellule; }
  int HauteurCellule() const { return FHauteurCellule; }

  // A ring as a region, centred on (ACx, ACy): the filled one (the chosen
  // date's, its inside included) or the thin one (today's).
  static QRegion RegionAnneau(int ACx, int ACy, bool APlein);

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void showEvent(QShowEvent* AEvenement) override;
  void mouseReleaseEvent(QMouseEvent* AEvenement) override;
  // The skin data received: children, colours.
  virtual void PrendreSkinData(TQSbsSkinData* ASkin);
  // The days, names and rings on ACanvas (after the panel's own drawing).
  void DessinerCalendrier(TCanvas& ACanvas);

 private:
  void MoisChoisi();
  void AnneeChangee();
  // The client rectangle the grid is laid out in.
  QRect RectangleGrille() const;
  void MesurerGrille(const TCanvas& ACanvas);
  void DessinerAnneau(TCanvas& ACanvas, int ACx, int ACy, bool APlein);

  TDateTime FDate;
  TDateTime FDateMin;
  TDateTime FDateMax;
  TypeModeAffichageMois FModeAffichageMois = TypeModeAffichageMois::MAM_AnneeCivile;
  TbsDaysOfWeeks FJoursInterdits;
  TbsDaysOfWeek FFirstDayOfWeek = TbsDaysOfWeek::Mon;
  bool FBoldDays = false;
  TypeEnsembleDateTime FDatesInterdites;
  std::vector<TypeInfosMois> FMois;
  TJeuxCouleurs FJeuxCouleurs;
  TQSPanelArrondi* FEntete;
  TQSbsSkinComboBox* FListeMois;
  TQSbsSkinSpinEdit* FBoiteAnnee;
  int FHautGrille = 0;
  int FLargeurCellule = 0;
  int FHauteurCellule = 0;
};

}  // namespace ks
