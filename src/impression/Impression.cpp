#include "impression/Impression.h"

#include "impression/ical/ExportAutoICAL.h"
#include "model/Model.h"
#include "model/serveur/ExecutionsAutomatiques.h"

namespace ks {

void InitialiserImpression() {
  InitialiserModel();
  // The automatic iCalendar export of a kind becomes the program's entry:
  // the base's scheduled iCalendar tasks call it.
  EntreesExecutionsAutomatiques().ExporterICALAutomatique = [](TBaseXiKS& ABase, TNetBase*,
                                                                TypeGenreRessourceImp AGenre,
                                                                TypeFrequenceImportExport AFrequence, bool AForcer) {
    ExporterICALAutomatique(ABase, AGenre, AFrequence, AForcer);
  };
}

void FinaliserImpression() { FinaliserModel(); }

}  // namespace ks
