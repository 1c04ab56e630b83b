#include "importexport/Importexport.h"

#include "importexport/engine/FormateursDuree.h"
#include "importexport/sql/ImportSQLAutomatique.h"
#include "importexport/tables/ImportsExportsAutomatiques.h"
#include "importexport/velmara/ExportVelmaraAuto.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "services/Services.h"

namespace ks {

namespace {

// The runs this library writes become the program's entries: the base's
// scheduled tasks call them (nothing is shown: no interaction).
void EnregistrerExecutionsAutomatiques() {
  TEntreesExecutionsAutomatiques& entrees = EntreesExecutionsAutomatiques();
  entrees.LancerExportAutomatique = [](TBaseXiKS& ABase, TNetBase*, TypeExportAsciiAutomatique AGenre,
                                       TypeFrequenceImportExport AFrequence, bool AForcer) {
    LancerExportAutomatique(ABase, AGenre, AFrequence, AForcer);
  };
  entrees.LancerImportAutomatique = [](TBaseXiKS& ABase, TNetBase*, TypeImportAsciiAutomatique AGenre,
                                       TypeFrequenceImportExport AFrequence, bool AForcer) {
    LancerImportAutomatique(ABase, AGenre, AFrequence, AForcer);
  };
  entrees.LancerImportSQLAutomatique = [](TBaseXiKS& ABase, TNetBase*, TypeImportAsciiAutomatique AGenre,
                                          TypeFrequenceImportExport AFrequence, bool AForcer) {
    LancerImportSQLAutomatique(ABase, AGenre, AFrequence, AForcer);
  };
  EnregistrerExecutionAutoVelmara();
}

}  // namespace

void InitialiserImportExport() {
  InitialiserServices();
  // The duration symbols keep the decimal separator of the start.
  SymbolesDuree();
  EnregistrerExecutionsAutomatiques();
}

void FinaliserImportExport() { FinaliserServices(); }

}  // namespace ks
