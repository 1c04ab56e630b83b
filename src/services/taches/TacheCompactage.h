// The compaction of a base file: a base file grows as each commit is
// appended to it; a whole save brings it back to its compact size. The task
// measures the file every minute (by default) and rewrites the base when the
// file has grown past its reference size by more than a ratio or by more
// than a number of bytes, or, once a day, when its size changed at all. It
// is a backup-kind task (model/serveur/Sauvegarde.h) on its own timer and
// its own and only element.
//
// The reference size is the first size measured after an activation, then
// the size after each compaction; the day of the last forced compaction is
// kept in memory only.
//
// May it run: not blocked, active, the base read (loaded and not being
// read) and the base free (no write under way, no transaction open). The
// base has no mark to take: nothing is held, so nothing stays held after a
// run, whatever its end. A run that may not start is retried every 10 s.
//
// A failed rewrite is journalled as an anomaly ("Base") and tried once more
// at once; the reference size is measured again in every case.
//
// What survives a crash: the rewrite is the base's whole save (written
// beside the base file, flushed, renamed over it, the folder flushed): a
// crash leaves the base file as it was before or after the compaction, with
// every reported commit.
//
// Threads: the main thread. Ownership: the caller owns the task (explicitly
// freed); the task holds the base uncounted.
#pragma once

#include <QString>
#include <cstdint>

#include "model/serveur/Sauvegarde.h"

namespace ks {

class TNetBase;

class TTacheCompactage : public TTacheSauvegarde, public virtual ISauvegardable {
  KS_CLASSE_DECLAREE(TTacheCompactage, TTacheSauvegarde)
  KS_INTERFACES(ISauvegardable)
 public:
  // The thresholds the server gives.
  static constexpr int32_t cPeriodeMinutesDefaut = 1;
  static constexpr int32_t cPourcentageDefaut = 130;
  static constexpr int32_t cCroissanceDefaut = 2097152;

  // Inactive; period APeriodeMinutes minutes from now; the day of the last
  // forced compaction is today.
  TTacheCompactage(TNetBase* ANetBase, int32_t APeriodeMinutes = cPeriodeMinutesDefaut,
                   int32_t APourcentageDeclenchement = cPourcentageDefaut,
                   int32_t ACroissanceDeclenchement = cCroissanceDefaut);
  ~TTacheCompactage() override;

  // Activating starts the period from now and measures the reference size;
  // deactivating forgets it.
  void SetActif(bool AValeur) override;
  bool PeutExecuter();

  // --- ISauvegardable ---
  void SignalerEchec(const QString&) override {}
  // The compaction; AErreur stays nil.
  void Sauvegarder(Ptr<IResultat>& AErreur) override;

  // The size of the base file in bytes; 0 without file or on any failure.
  virtual int64_t TailleBase();

  int64_t TailleReference() const { return FTailleReference; }
  void SetTailleReference(int64_t AValeur) { FTailleReference = AValeur; }
  TDateTime JourDernierCompactageForce() const { return FJourDernierCompactageForce; }
  void SetJourDernierCompactageForce(TDateTime AValeur) { FJourDernierCompactageForce = AValeur; }
  int32_t PourcentageDeclenchement() const { return FPourcentageDeclenchement; }
  int32_t CroissanceDeclenchement() const { return FCroissanceDeclenchement; }

 protected:
  void Destroy() override;
  bool PeutSauvegarder() override { return PeutExecuter(); }
  // Rewrites the base whole (no formatter, no progress); raises what fails,
  // an error result included.
  virtual void EcrireBase();

 private:
  TNetBase* FNetBase;
  int32_t FPourcentageDeclenchement;
  int32_t FCroissanceDeclenchement;
  int64_t FTailleReference = 0;
  TDateTime FJourDernierCompactageForce = 0;
};

}  // namespace ks
