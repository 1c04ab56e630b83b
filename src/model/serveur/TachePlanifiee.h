// Scheduled tasks: work the server runs on a schedule (backups, archives,
// compaction, automatic exports, imports and closings). A task knows its
// start date, its period and whether it is active, and runs its action
// (Executer) when it falls due. Concrete tasks derive from
// TCustomTachePlanifiee and configure themselves with SetPeriode, then
// SetDateDebut, then SetActif.
//
// Two kinds: a task with its own timer (every task the server makes), armed
// to the next point of the grid made by its start date and period, plus 5 %
// of the wait in steps of 100 ms (at most 60,000 ms); or a task polled by the
// scheduled-task service at every pass of the main loop.
//
// Due check (Declencher): a task is due once the current time is more than
// 1e-6 day (about 86 ms) past its next run. A run that starts late runs once;
// the next run is the first grid point strictly after the instant the run
// started (missed runs are not repeated).
//
// Two points differ from the plain rule of arming the next grid point:
//  - a timer that fires while the task is not yet due (the 86 ms threshold,
//    or a timer firing early) re-arms for the instant the task becomes due,
//    never for the following grid point: a due run is never put off by a
//    whole period;
//  - a wait longer than a timer holds (about 24.8 days) is armed for the
//    longest interval and computed again when it fires.
// A start date of 0 (or below) never arms the timer. SetExecutionImmediate
// arms the timer once it has set the start date, so a task whose start date
// was still 0 runs too.
//
// Threads: the main thread (timers and the main loop). Ownership: a task
// owns its timer; the service holds its tasks without owning them, and a
// polled task takes itself out of the service when it goes.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/application/ServicesApplication.h"
#include "core/application/StockageParThread.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "model/calendrier/Duree.h"

namespace ks {

class Exception;
class TMinuterie;

struct ITachePlanifiee : virtual IInterface {
  KS_INTERFACE(ITachePlanifiee, "{F1DF3CB4-DF40-464E-8101-F9A0A39EEBBA}")
  // Runs the task when it is due.
  virtual void Declencher() = 0;
  virtual TDateTime GetDateDebut() = 0;
  // The start date and the next run both take ADate; the timer is not re-armed.
  virtual void SetDateDebut(TDateTime ADate) = 0;
  virtual bool GetActif() = 0;
  virtual void SetActif(bool AValeur) = 0;
  virtual bool GetExecutionImmediate() = 0;
  virtual void SetExecutionImmediate(bool AValeur) = 0;
  virtual bool GetExecutionUnique() = 0;
  virtual void SetExecutionUnique(bool AValeur) = 0;
  virtual void GetPeriode(TypeDuree& ADuree) = 0;
  // The timer is not re-armed.
  virtual void SetPeriode(const TypeDuree& ADuree) = 0;
  // The task's action.
  virtual void Executer() = 0;

 protected:
  ~ITachePlanifiee() = default;
};

// How long past its next run a task must be to count as due: 1e-6 day.
inline constexpr double SeuilEcheanceTache = 1e-6;
// The interval, in ms, of a task without period (or without next run yet):
// a delay of one second plus its margin.
inline constexpr uint32_t IntervalleTacheSansPeriode = 1050;

// The interval of a task's timer for a delay of ADelaiMs ms: the delay plus
// 5 % of it counted in steps of 100 ms, the margin at most 60,000 ms; a delay
// beyond what a timer holds is cut so that delay and margin fit in INT_MAX.
uint32_t IntervalleMinuterieTache(int64_t ADelaiMs);

class TCustomTachePlanifiee : public TObjetInterfacable, public virtual ITachePlanifiee {
  KS_CLASSE_DECLAREE(TCustomTachePlanifiee, TObjetInterfacable)
  KS_INTERFACES(ITachePlanifiee)
 public:
  // AParServiceTaches: polled by the scheduled-task service (added to it
  // once made); otherwise the task has its own timer, disabled.
  explicit TCustomTachePlanifiee(bool AParServiceTaches, bool AutoLiberation = false);
  ~TCustomTachePlanifiee() override;

  void Declencher() override;
  TDateTime GetDateDebut() override { return FDateDebut; }
  void SetDateDebut(TDateTime ADate) override;
  bool GetActif() override { return FActif; }
  // Arms the timer when true; disables it when false.
  void SetActif(bool AValeur) override;
  bool GetExecutionImmediate() override { return FExecutionImmediate; }
  // True: active, run once, start now; the task runs about one second later
  // and then deactivates itself.
  void SetExecutionImmediate(bool AValeur) override;
  bool GetExecutionUnique() override { return FExecutionUnique; }
  // True: the period becomes zero and the task is activated.
  void SetExecutionUnique(bool AValeur) override;
  void GetPeriode(TypeDuree& ADuree) override { ADuree = FPeriode; }
  void SetPeriode(const TypeDuree& ADuree) override { FPeriode = ADuree; }

  // An exception of the Exception family raised by the action; nothing here.
  virtual void TraiterErreur(const Exception& E);

  TDateTime ProchaineExecution() const { return FProchaineExecution; }
  bool ParServiceTaches() const { return FParServiceTaches; }
  // The task's own timer; nil for a polled task (tests).
  TMinuterie* Minuterie() const { return FTimer.get(); }

  void AfterConstruction() override;

 protected:
  void Destroy() override;

  // Computes the timer's next interval and starts it (timer kind, active,
  // with a start date above 0).
  void ArmerTimer();
  // The timer's event: the run when due, then the next arming.
  void SurTimer();

 private:
  // Declencher's work: true when the task was active and found not yet due.
  bool DeclencherSiDue();
  // Starts the timer for AIntervalle ms.
  void Demarrer(uint32_t AIntervalle);

  TDateTime FDateDebut = 0;
  TDateTime FProchaineExecution = 0;
  bool FActif = false;
  bool FExecutionImmediate = false;
  bool FExecutionUnique = false;
  TypeDuree FPeriode;
  std::unique_ptr<TMinuterie> FTimer;
  bool FParServiceTaches;
};

// The storage of the service's tasks: one list per thread, not owning its
// tasks. The calling thread's list is kept in a thread-local variable, so
// later calls answer it without searching; once a storage's destruction has
// begun, every call goes through the search.
class TStockageTachesPlanifieesParThread : public TStockageObjetsParThread {
  KS_CLASSE_DECLAREE(TStockageTachesPlanifieesParThread, TStockageObjetsParThread)
 public:
  explicit TStockageTachesPlanifieesParThread(TObject* AProprietaire);
  ~TStockageTachesPlanifieesParThread() override;

  TObject* GetDonnees() override;

 private:
  uint64_t FGeneration;
};

// The service that polls its tasks at every pass of the main loop. Only
// objects implementing ITachePlanifiee are added or removed.
class TServiceTachesPlanifiees : public TServiceObjets {
  KS_CLASSE_DECLAREE(TServiceTachesPlanifiees, TServiceObjets)
 public:
  // Makes its own storage (TStockageTachesPlanifieesParThread), which it owns.
  TServiceTachesPlanifiees();

  bool Ajouter(TObject* AObjet) override;
  bool Enlever(TObject* AObjet) override;

 protected:
  // Asks every task of the calling thread's list, in list order, to run if
  // due; an object that is no task gives an error "Tâche n'implémentant pas
  // ITachePlanifiee", gathered under "Erreur de TServiceTachesPlanifiees".
  Ptr<IResultat> TraiterElements() override;
};

// The holder of the program's one scheduled-task service: made on first use,
// registered with the main loop's services (dsqBouclePrincApp, psqIndifferent,
// active), taken out of them at the finalisation.
class TSingletonTachesPlanifiees : public TSingletonServiceObjets {
  KS_CLASSE_DECLAREE(TSingletonTachesPlanifiees, TSingletonServiceObjets)
 public:
  static Ptr<IServiceQuarn> GetService(const TSingletonServiceClass& Self, bool ACreer);
  static void Finaliser();
};

}  // namespace ks
