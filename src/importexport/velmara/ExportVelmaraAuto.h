// The automatic export to the school-records product, the run of the base's
// scheduled task (services/taches/TachesImportExportAuto.h): its files
// written into the folder of the base's settings, all weeks from today, the
// groups the export makes kept in the base or dropped as the settings say.
//
// Outside input: the folder comes from the base's settings; it is written
// only when it exists and lies under the automatic tasks' export roots
// (model/parametres/RacinesTachesAuto.h); the file names are the program's.
// The export to the hosted service is not available on this server yet: a
// run without a folder and with a hosting number journals so.
//
// Journal ("Export", "Export automatique VELMARA", level 1): "Succès de
// l'opération", or as an anomaly "Echec de l'opération" (a failure that
// raised is raised again for the task to journal). Nothing is shown.
//
// Threads: the main thread.
#pragma once

#include <QStringList>

#include "core/objects/TypesDeBase.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXiKS;
struct TParametresExportAutoVelmara;

// The run: nothing unless ARecord is active with AFrequence, a scheduled
// frequency, and a known group handling; then the folder export (a folder
// that does not exist: nothing, no journal), or, without a folder, the
// hosted export's journal line when the establishment has a hosting number.
void LancerExportAutoVelmara(TBaseXiKS& ABase, const TParametresExportAutoVelmara& ARecord,
                             TypeFrequenceImportExport AFrequence, const QStringList& ARacines);

// The export into ARecord.Repertoire from today (the clock in force); with
// GGEP_ConservationDansListeGroupe the groups it made are then created for
// real with their components. False when it failed (journalled).
bool ExporterVersVelmaraDossierAuto(TBaseXiKS& ABase, const TParametresExportAutoVelmara& ARecord);

// Fills the program's entry of the automatic export to the product
// (model/serveur/ExecutionsAutomatiques.h), under the export roots of the base.
void EnregistrerExecutionAutoVelmara();

}  // namespace ks
