// The entries of the automatic exports and imports of a base: the runs the
// scheduled tasks of a base start (services/taches/TachesImportExportAuto.h)
// and the run-now buttons of the settings screens call, one per kind of run.
// Each subsystem that writes a run fills its entry when the program
// initialises it; a task whose entry is empty journals it as a failure of
// its run and stays scheduled.
//
// Every entry is given the base, its persisted base, what the caller read of
// the base's settings (the kind, or the record of a single-record set) and
// the frequency it runs for; AForcer: run whatever the settings say (the
// screens' buttons), false from a task. A run reports its outcome to the
// event journals and shows nothing; a failure may also raise an Exception,
// which the task journals under its own category and title.
//
// Threads: the main thread (filled at initialisation, read by the tasks'
// timers).
#pragma once

#include <functional>

#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXiKS;
class TNetBase;
struct TParametresExportAutoSQL;
struct TParametresExportAutoVelmara;

struct TEntreesExecutionsAutomatiques {
  // The export to Velmara (its files into a folder, or to the hosted service).
  std::function<void(TBaseXiKS& ABase, TNetBase* ANetBase, const TParametresExportAutoVelmara& ARecord,
                     TypeFrequenceImportExport AFrequence)>
      LancerExportAutoVelmara;
  // The iCalendar files of every resource of a kind.
  std::function<void(TBaseXiKS& ABase, TNetBase* ANetBase, TypeGenreRessourceImp AGenre,
                     TypeFrequenceImportExport AFrequence, bool AForcer)>
      ExporterICALAutomatique;
  // The SQL script of the base.
  std::function<void(TBaseXiKS& ABase, TNetBase* ANetBase, const TParametresExportAutoSQL& ARecord,
                     TypeFrequenceImportExport AFrequence)>
      LancerExportAutoSQL;
  // The text export of a data kind.
  std::function<void(TBaseXiKS& ABase, TNetBase* ANetBase, TypeExportAsciiAutomatique AGenre,
                     TypeFrequenceImportExport AFrequence, bool AForcer)>
      LancerExportAutomatique;
  // The import of a data kind from a SQL database.
  std::function<void(TBaseXiKS& ABase, TNetBase* ANetBase, TypeImportAsciiAutomatique AGenre,
                     TypeFrequenceImportExport AFrequence, bool AForcer)>
      LancerImportSQLAutomatique;
  // The text import of a data kind.
  std::function<void(TBaseXiKS& ABase, TNetBase* ANetBase, TypeImportAsciiAutomatique AGenre,
                     TypeFrequenceImportExport AFrequence, bool AForcer)>
      LancerImportAutomatique;
};

// The program's entries, filled by the subsystems that write them (a test
// keeps a copy and puts it back).
TEntreesExecutionsAutomatiques& EntreesExecutionsAutomatiques();

// Whether AFrequence is one a scheduled task runs (FE_HeureFixe,
// FE_IntervalleRegulier); the others run when the base is closed or saved.
constexpr bool FrequenceProgrammee(TypeFrequenceImportExport AFrequence) {
  return AFrequence == TypeFrequenceImportExport::FE_HeureFixe ||
         AFrequence == TypeFrequenceImportExport::FE_IntervalleRegulier;
}

}  // namespace ks
