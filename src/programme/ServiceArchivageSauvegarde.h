// The console's backup and archive service (TSWArchivageSauvegarde) over the
// backup and archive administration of the loaded base
// (IAdminGestionArchivageSauvegarde, required: "Extension non recensée"
// without it) and the server's model for new bases
// (IModeleSauvegardeArchivage: without one the model operations do nothing).
//
// - GetInfos: both parameter sets of the loaded base (the archive's time as
//   an xsd:time); without a loaded base the fault "Une base doit être
//   chargée pour récupérer les paramètres d'archivage et de sauvegarde".
// - SetInfosSauvegarde / SetInfosArchivage: read the set, change the fields
//   the console shows (active, frequency, folder; active, time of day,
//   count, folder and the three "with" flags), write it back; the other
//   fields (last backup's counter and date, archive options, next archive
//   date) stay as they were. The answer is the write's outcome: False
//   without a loaded base (nothing written), the settings service's refusal
//   as the fault with its message, True once written. Each write is one
//   transaction of the base's settings service (a refused one changes
//   nothing); the model's changes are its store's, written whole and renamed
//   over (ModeleSauvegardeArchivage.h).
// - The folders checked, a backup, an archive or a special archive now, and
//   the re-initialisation are the administration's.
// - The model: minutes after midnight given as fractions of a day
//   (Heure / 1440, PointInitial / 1440).
//
// Threads: the main thread.
#pragma once

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/InterfacesAdminServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ServiceArchivageSauvegarde, BaseNonChargee)

class TSWArchivageSauvegarde : public TObjetInterfacable, public virtual ISWArchivageSauvegarde {
  KS_CLASSE_DECLAREE(TSWArchivageSauvegarde, TObjetInterfacable)
  KS_INTERFACES(ISWArchivageSauvegarde)
 public:
  TSWArchivageSauvegarde() : TObjetInterfacable(true) {}
  void Reinitialiser(bool ARAJDate) override;
  TInfosSauvegardeArchivage GetInfos() override;
  bool SetInfosSauvegarde(const TInfosSauvegarde& AInfos) override;
  QString VerifierRepertoireSauvegarde() override;
  void LancerSauvegardeManuelle() override;
  bool SetInfosArchivage(const TInfosArchivage& AInfos) override;
  QString VerifierRepertoireArchivage() override;
  void LancerArchivageManuel() override;
  void SetModeleActif(bool AActif) override;
  void SetModeleArchivage(const TModeleArchivage& AModele) override;
  void SetModeleSauvegarde(const TModeleSauvegarde& AModele) override;
  void LancerArchivageSpecial() override;
};

}  // namespace ks
