// The purge of a backup folder, run on a thread of its own after a backup has
// been written there.
//
// What it deletes: only this base's own backups, as the backup writes them:
// regular files (not links) named exactly <NomSauvegarde><two digits>".sauv" (the base
// file's name and the run number, letter case as written). Of those, the
// newest FNombreSauvegardesConservees stay (by last-write time, then by name)
// and the older ones are deleted. Nothing else in the folder is ever touched:
// not another base's backups (a folder may be shared by several servers or
// hold the administrator's own files), not a file whose name merely looks
// alike ("Planning1.sauv", "planning01.sauv", "Planning001.sauv"), never a
// folder, and nothing below the folder. A run number of three digits or more
// is not recognised, so its file is kept: the purge errs on keeping.
//
// The thread touches only the file system and the agent's own settings,
// which it copies under the lock when it starts; the setters are ignored
// while a purge runs. At most one purge runs at a time (a start while one
// runs is ignored). The agent's end asks the running purge to stop and waits
// for its thread. A file that cannot be deleted is passed over without a
// message.
//
// Threads: the agent is used from the main thread; the purge runs on its
// own. Ownership: the agent owns its thread.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/application/TraitementsDifferes.h"
#include "core/objects/Objet.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

// One backup found in the folder.
struct TypeInfoSauvegarde {
  QString FNom;               // file name with its extension
  QString FRadical;           // the name without extension and its last two characters
  TDateTime FDateModification = 0;
};

class TAgentPurgeRepertoireSauvegarde : public TObject {
  KS_CLASSE_DECLAREE(TAgentPurgeRepertoireSauvegarde, TObject)
 public:
  // How many of its backups a base keeps by default: the most backups a day
  // the settings offer.
  static constexpr int32_t NombreSauvegardesConserveesParDefaut = 24;

  TAgentPurgeRepertoireSauvegarde();
  ~TAgentPurgeRepertoireSauvegarde() override;
  TAgentPurgeRepertoireSauvegarde(const TAgentPurgeRepertoireSauvegarde&) = delete;
  TAgentPurgeRepertoireSauvegarde& operator=(const TAgentPurgeRepertoireSauvegarde&) = delete;

  // Ignored while a purge runs.
  void SetRepertoirePurge(const QString& AValeur);
  void SetNomSauvegarde(const QString& AValeur);
  // At least 1 (a lower value counts as 1).
  void SetNombreSauvegardesConservees(int32_t AValeur);

  // Starts a purge on its thread; false (nothing started) while one runs.
  bool LancerPurge();
  bool PurgeEnCours() const { return FLock.load(std::memory_order_acquire); }
  // Waits for the running purge, if any, to end.
  void AttendreFinPurge();

  // The pieces of a purge, for its thread and its tests. AArret asks them to
  // stop early.
  // The files of ARepertoire that are backups of ANomSauvegarde (above).
  static std::vector<TypeInfoSauvegarde> ChercherSauvegardesASupprimer(const QString& ARepertoire,
                                                                       const QString& ANomSauvegarde,
                                                                       const std::atomic<bool>& AArret);
  // Whether AFichier is named as a backup of ANomSauvegarde.
  static bool EstSauvegardeDe(const QString& AFichier, const QString& ANomSauvegarde);
  // The names to delete: all but the ANombreConserves newest.
  static QStringList ChoisirSauvegardesASupprimer(std::vector<TypeInfoSauvegarde> ASauvegardes,
                                                  int32_t ANombreConserves);

 private:
  class TThreadAgentPurge;
  void Purger(const std::atomic<bool>& AArret);

  std::mutex FSectionCritique;          // the settings, read by the thread as it starts
  std::atomic<bool> FLock{false};       // a purge is running
  std::atomic<bool> FArret{false};      // asks the running purge to stop
  PtrThread<TThreadAgentPurge> FThreadAgent;
  QString FRepertoirePurge;
  QString FNomSauvegarde;
  int32_t FNombreSauvegardesConservees = NombreSauvegardesConserveesParDefaut;
};

}  // namespace ks
