// The automatic closing of the elapsed weeks of the timetable: a scheduled
// task on its own timer that asks the base's time-parameters service to close
// the elapsed weeks (IServiceParametresTemps.CloturerLesSemainesEcoulees)
// once a week, while the time parameter "CLOTUREAUTO" is on. Which weeks
// count as elapsed is the service's business.
//
// Programming: when the base has been read (the persisted base's
// evt_FinLectureBase), with the value of "CLOTUREAUTO", and again at every
// change of that value. Programmed on: the closing runs at once, then every
// 7 days from the first day (in the base's calendar, weeks from the first
// date of the time parameters) of the week that follows; programmed off:
// inactive, nothing runs. The task lets go of the base's events when the
// base is destroyed.
//
// The daily closing of the elapsed grading periods (TTacheClotureAutomatique
// PeriodeNotation) asks the base's grading periods' service
// (IServicePeriodeNotation.CloturerPeriodesEcoulees): programmed when the base
// has been read, it closes at once, then every day at midnight.
//
// A closing that fails is journalled ("Base", "Anomalie") and goes no
// further: the task runs again at its next date. Nothing is shown.
//
// Threads: the main thread. Ownership: the caller owns the task (explicitly
// freed); the task holds the bases uncounted.
#pragma once

#include <QString>
#include <span>

#include <cstdint>

#include "core/events/Publisher.h"
#include "model/serveur/TachePlanifiee.h"

namespace ks {

class TBaseXiKS;
class TNetBase;
enum class TypeEvenementNetBase : uint8_t;

class TTacheClotureAutomatique : public TCustomTachePlanifiee {
  KS_CLASSE_DECLAREE(TTacheClotureAutomatique, TCustomTachePlanifiee)
 public:
  // Inactive; follows "CLOTUREAUTO" of ABase's time parameters and ANetBase's events.
  TTacheClotureAutomatique(TBaseXiKS* ABase, TNetBase* ANetBase);
  ~TTacheClotureAutomatique() override;

  // See above.
  void Programmer(bool AActive);
  // The closing of the elapsed weeks.
  void Executer() override;

 protected:
  void Destroy() override;

 private:
  void SurClotureAutomatique(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  void SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);
  bool ClotureAutomatique();
  void Desabonner();

  TBaseXiKS* FBase;
  TNetBase* FNetBase;
  bool FAbonneParametre = false;
};

class TTacheClotureAutomatiquePeriodeNotation : public TCustomTachePlanifiee {
  KS_CLASSE_DECLAREE(TTacheClotureAutomatiquePeriodeNotation, TCustomTachePlanifiee)
 public:
  // Inactive; follows ANetBase's events.
  TTacheClotureAutomatiquePeriodeNotation(TNetBase* ANetBase, TBaseXiKS* ABase);
  ~TTacheClotureAutomatiquePeriodeNotation() override;

  // From tomorrow midnight, every day; the closing runs at once.
  void Programmer();
  // The closing of the elapsed grading periods.
  void Executer() override;

 protected:
  void Destroy() override;

 private:
  void SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);
  void Desabonner();

  TBaseXiKS* FBase;
  TNetBase* FNetBase;
};

}  // namespace ks
