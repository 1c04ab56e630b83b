// The backup and archive tasks of a planning base: two scheduled tasks of
// the backup kind (model/serveur/Sauvegarde.h, each on its own timer), each
// with the writer that does its work registered as its element.
//
// Backups (TTacheSauvegardeCP / KS, writer TSauvegardeBaseCP): a ring of
// numbered copies of the open base in the backup folder, one every day
// divided by FrequenceSauvegarde (24 when 0 or less; divided by 60 more with
// the option sauvegardeserveur.enminutes), on the day's grid from midnight
// plus an offset. The copy of number N of base "Lycee.kal" is
// "Lycee<N on two digits>.sauv". The counter and the date of the last backup
// live in the base's backup parameters, stored through the base's backup
// service, so the ring goes on after a restart.
//
// Archives (TTacheArchivageCP / KS, writer TArchivageBaseCP / KS): once a
// day at HeureArchivage, a full archive of the base (model/archives) named
// "<base>_<yyyymmdd>_<hh>h<nn>.arch.zip" in the archive folder, then the
// oldest archives of this base beyond NombreArchivesMax are deleted.
//
// What the tasks add to the rules of the settings:
//  - a folder is used only when it lies under the roots of its kind
//    (model/parametres/RacinesTachesAuto.h) and exists or can be made; a
//    folder stored by an older base elsewhere is refused like an unusable
//    one (error result, "Anomalie" entry, nothing stored);
//  - file names are made here from the base file's own name (a bare name);
//  - nothing is ever shown: the tasks run unattended, every outcome goes to
//    the event journals ("Sauvegarde", "Archivage") and to the base's
//    publisher as application-state events (ETATAPPLICATION / ECA_...).
//
// What survives a crash:
//  - a backup is written whole under a hidden temporary name in the backup
//    folder and flushed, then renamed over its ring file and the folder
//    flushed: a crash or a failed copy leaves the previous backup of that
//    number as it was, and at most the hidden temporary file, which the next
//    backup replaces; the users' settings the copy carries (into the
//    companion folder of the ring file's base name, "Lycee03/UTILISATEURS")
//    are copied after it, each whole and flushed, then their folder: a crash
//    between two leaves some of them those of the last backup of that number;
//  - an archive is written beside its name and renamed over it once whole
//    (the archive builder's rule): a failed archive leaves no file under an
//    archive's name, and the purge of old archives runs only after an
//    archive was written, so a good archive is never deleted for a broken one;
//  - the counter and the date are parameter commands of the base, durable
//    as every command is.
//
// Threads: the main thread (timers, the base, its services), but for the
// backup's write: the copy's bytes are made on the main thread (the base is
// read there only), then a job thread (core/application/TraitementsDifferes.h)
// writes them to the temporary file, flushes it, renames it over the ring
// file and flushes the folder, touching only its own fields; the outcome
// (journal, events, parameters stored) runs on the main thread at the next
// idle pass, or when the next run, the task's end or TerminerEcriture waits
// for it. Ownership: the caller owns the tasks (explicitly freed); a writer
// is counted and held by its task's element list, and holds its task
// uncounted; it owns its job's service.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>

#include "core/events/Publisher.h"
#include "core/objects/TypesDeBase.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/serveur/EtatApplication.h"
#include "model/serveur/Sauvegarde.h"

namespace ks {

class TBaseXiKS;
class TMemoryStream;
class TNetBase;
struct IServeur;

// The application-state events a task publishes on its base's publisher
// (model/serveur/EtatApplication.h): cEvenementEchecSauvegarde with the
// time, cEvenementEchecArchivage with the date, and, after a backup written
// over an older one, cEvenementPurgeRepertoireSauvegarde with the backup
// folder joined with the base file's name (what the purge agent of the
// backup folder works on).

// The event categories of the tasks.
inline const QString cCategorieSauvegarde = QStringLiteral("Sauvegarde");
inline const QString cCategorieArchivage = QStringLiteral("Archivage");

// Writes an event to the program's journals (nothing when none is registered).
void JournaliserTache(const QString& ACategorie, const QString& APriorite, const QString& ATitre,
                      const QString& ADetail, uint32_t ANiveau);
// ARepertoire when it lies under one of ARacines and exists or could be made
// (with its parents); false otherwise.
bool PreparerRepertoireTache(const QString& ARepertoire, const QStringList& ARacines);

// --- backups ------------------------------------------------------------------------

// Backups a day as the task counts them: 24 when AFrequence is 0 or less.
int32_t FrequenceSauvegardeEffective(int32_t AFrequence);
// The period of the backups in days (one day / the effective frequence, / 60
// more when AEnMinutes).
double PeriodeSauvegarde(int32_t AFrequence, bool AEnMinutes);
// The name of backup ACompteur of the base file ANomFichierBase (folder
// dropped): its name with the extension replaced by the counter on at least
// two digits and ".sauv" ("Lycee.kal", 3: "Lycee03.sauv"; "Lycee", 3: the same).
QString NomFichierSauvegarde(const QString& ANomFichierBase, int32_t ACompteur);

class TTacheSauvegardeCP : public TTacheSauvegarde {
  KS_CLASSE_DECLAREE(TTacheSauvegardeCP, TTacheSauvegarde)
 public:
  // Inactive, own timer; follows the changes of AParametres (any value),
  // announced on ABase's publisher. None is owned.
  TTacheSauvegardeCP(TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPSauvegarde* AParametres);
  ~TTacheSauvegardeCP() override;

  // The schedule from the parameters: period, counter, the start date (today
  // at midnight plus the offset plus one period, moved on by whole periods
  // while the last backup is not earlier), active again when it was unless
  // ALaisserInactive; the change event.
  virtual void MettreAJourPlanification(bool ALaisserInactive);
  void GetParametres(TypeParametresSauvegarde& AValeurs);

  // Not blocked, active, and the base read (loaded, not being read).
  bool PeutExecuter();
  // The check before the server is put into service: an empty folder takes
  // the default one, which is made; then, with backups on, a folder outside
  // the backups' roots, that cannot be made, or in which a file cannot
  // really be created and deleted refuses the activation with
  // EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule.
  void VerifierAvantMiseEnService();
  // Set when a run failed (folder, copy or exception).
  bool ErreurSauvegarde() const { return FErreurSauvegarde; }
  void SetErreurSauvegarde(bool AValeur) { FErreurSauvegarde = AValeur; }
  // The offset of the day's grid from midnight (days).
  TDateTime Decalage() const { return FDecalage; }
  void SetDecalage(TDateTime AValeur) { FDecalage = AValeur; }

  TNetBase* NetBase() const { return FNetBase; }
  TBaseXiKS* Base() const { return FBase; }
  TParametresCPSauvegarde* Parametres() const { return FParametres; }

  // Sets the error flag, then journals the message as an anomaly.
  void TraiterErreur(const Exception& E) override;

 protected:
  void Destroy() override;
  bool PeutSauvegarder() override { return PeutExecuter(); }
  // The errors of a run: journalled as one anomaly (the server shows nothing).
  void TraiterErreurSauvegarde(IResultat* AErreur) override;

 private:
  void SurModificationParametres(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);

  TNetBase* FNetBase;
  TBaseXiKS* FBase;
  TParametresCPSauvegarde* FParametres;
  bool FErreurSauvegarde = false;
  TDateTime FDecalage = 0;
  bool FAbonne = false;
};

// The server's backup task: active while the data server is and backups are on.
class TTacheSauvegardeKS : public TTacheSauvegardeCP {
  KS_CLASSE_DECLAREE(TTacheSauvegardeKS, TTacheSauvegardeCP)
 public:
  // AServeur: the data server (may be nil: never active).
  TTacheSauvegardeKS(IServeur* AServeur, TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPSauvegarde* AParametres);
  ~TTacheSauvegardeKS() override;

  // Inherited (left inactive), then active when the server is and
  // SauvegardeActive, unless ALaisserInactive.
  void MettreAJourPlanification(bool ALaisserInactive) override;
  // Whether the data server reports itself active.
  virtual bool ServeurActif();

 private:
  Ptr<IServeur> FServeur;
};

class TSauvegardeBaseCP : public TObjetInterfacable, public virtual ISauvegardable {
  KS_CLASSE_DECLAREE(TSauvegardeBaseCP, TObjetInterfacable)
  KS_INTERFACES(ISauvegardable)
 public:
  // Registers itself with ATache (kept uncounted; the task outlives it).
  explicit TSauvegardeBaseCP(TTacheSauvegardeCP* ATache);
  ~TSauvegardeBaseCP() override;

  // Completes a copy under way (TerminerEcriture), then takes itself out of its task.
  void Retirer();

  // --- ISauvegardable ---
  // NotifierEchec.
  void SignalerEchec(const QString& AMessage) override { NotifierEchec(AMessage); }
  // A run: the ring number, the folder, the copy's bytes made on the main
  // thread, then written on the job thread; the outcome (journal, parameters
  // stored) once the job has ended (Terminer). A copy still under way from
  // the run before is completed first.
  void Sauvegarder(Ptr<IResultat>& AErreur) override;

  // ECA_EchecSauvegarde with AMessage.
  virtual void NotifierEchec(const QString& AMessage);
  // ECA_PurgeRepertoireSauvegarde with the backup folder joined with the base file's name.
  virtual void SignalerFichierEcrase();
  virtual bool EstMonoposte() { return false; }
  virtual QString RepertoireSauvegarde();
  virtual QString NomFichierSauvegarde();
  // The bytes of the base's copy named ANomCopie, into AImage; false with
  // the failure's text.
  virtual bool PreparerCopie(const QString& ANomCopie, TMemoryStream& AImage, QString& AErreur);

  // The path of the current backup file.
  const QString& FichierSauvegarde() const { return FFichierSauvegarde; }
  // Whether a copy is being written on the job thread or waits for its outcome.
  bool EcritureEnCours() const;
  // Waits for the copy under way and completes it now (its outcome as at an
  // idle pass of the main loop); nothing when none.
  void TerminerEcriture();
  // The same when the base is going: the outcome is journalled only (no
  // event, nothing stored in a base that is being freed).
  void AbandonnerEcriture();

 protected:
  TTacheSauvegardeCP* Tache() const { return FTache; }
  void Destroy() override;

 private:
  class TServiceEcriture;
  friend class TServiceEcriture;
  // The outcome of a copy whose job has ended: true when the ring file
  // holds the new copy; AErreur the failure's text otherwise. Without
  // AStocker, journalled only.
  void Terminer(bool AReussi, const QString& AErreur, bool AStocker);

  QString FFichierSauvegarde;
  TTacheSauvegardeCP* FTache;
  Ptr<TServiceEcriture> FService;
  // The memory of the last copy's bytes, given back by its job once written
  // and taken again by the next copy (about the base file's size held
  // between two backups), so that a copy writes into pages already touched.
  std::unique_ptr<TMemoryStream> FImageLibre;
  // What the outcome of the copy under way stores.
  TypeParametresSauvegarde FParametresEnCours;
  int32_t FCompteurEnCours = 0;
  TDateTime FDateEnCours = 0;
};

// --- archives -----------------------------------------------------------------------

// The archive name of the base file ANomFichierBase at ADate: its folder
// joined with B "_" yyyymmdd "_" hh "h" nn ".arch.zip", B its name without
// folder and extension.
QString NomFichierArchive(const QString& ANomFichierBase, TDateTime ADate);
// Reads an archive name back (the rule is written beside it in the .cpp): the radical
// (B), the 15-character suffix and the moment; false when the name is not one.
bool DecomposerNomFichierArchive(const QString& ANomFichier, QString& ARadical, QString& ASuffixe,
                                 TDateTime& ADate);

class TTacheArchivageCP : public TTacheSauvegarde {
  KS_CLASSE_DECLAREE(TTacheArchivageCP, TTacheSauvegarde)
 public:
  TTacheArchivageCP(TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPArchivage* AParametres);
  ~TTacheArchivageCP() override;

  // Period one day; start today at HeureArchivage (tomorrow when past);
  // active again when it was unless ALaisserInactive; the change event.
  virtual void MettreAJourPlanification(bool ALaisserInactive);
  void GetParametres(TypeParametresArchivage& AValeurs);
  bool PeutExecuter();
  // As the backup task's, for the archive folder with archives on:
  // EErreurMiseEnServiceEmplacementArchivageEnLectureSeule.
  void VerifierAvantMiseEnService();

  TNetBase* NetBase() const { return FNetBase; }
  TBaseXiKS* Base() const { return FBase; }
  TParametresCPArchivage* Parametres() const { return FParametres; }

  void TraiterErreur(const Exception& E) override;

 protected:
  void Destroy() override;
  bool PeutSauvegarder() override { return PeutExecuter(); }
  void TraiterErreurSauvegarde(IResultat* AErreur) override;

 private:
  void SurModificationParametres(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);

  TNetBase* FNetBase;
  TBaseXiKS* FBase;
  TParametresCPArchivage* FParametres;
  bool FAbonne = false;
};

class TTacheArchivageKS : public TTacheArchivageCP {
  KS_CLASSE_DECLAREE(TTacheArchivageKS, TTacheArchivageCP)
 public:
  TTacheArchivageKS(IServeur* AServeur, TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPArchivage* AParametres);
  ~TTacheArchivageKS() override;

  void MettreAJourPlanification(bool ALaisserInactive) override;
  virtual bool ServeurActif();

 private:
  Ptr<IServeur> FServeur;
};

class TArchivageBaseCP : public TObjetInterfacable, public virtual ISauvegardable {
  KS_CLASSE_DECLAREE(TArchivageBaseCP, TObjetInterfacable)
  KS_INTERFACES(ISauvegardable)
 public:
  explicit TArchivageBaseCP(TTacheArchivageCP* ATache);

  void Retirer();

  // --- ISauvegardable ---
  void SignalerEchec(const QString& AMessage) override { NotifierEchec(AMessage); }
  // A scheduled run: the next date stored, then the archive when due.
  void Sauvegarder(Ptr<IResultat>& AErreur) override;

  // Archive now, whatever the settings say; the trace journalled also when
  // the archive raised (the exception goes on).
  void SauvegarderManuellement();
  // The archive into the archive folder, then the purge after a success;
  // false only when the folder is unusable.
  bool Archiver(QStringList& ATrace);
  // Deletes the oldest archives of this base beyond NombreArchivesMax.
  void DetruireAnciennesArchivesSiBesoin();

  virtual void NotifierEchec(const QString& AMessage);
  // Writes the archive AFichier; false with the failure's text.
  virtual bool EcrireArchive(const QString& AFichier, QString& AErreur) = 0;
  virtual bool EstMonoposte() { return false; }

 protected:
  TTacheArchivageCP* Tache() const { return FTache; }
  // The parameter block of the trace, titled ATitre.
  QString TracerParametres(const QString& ATitre);

 private:
  TTacheArchivageCP* FTache;
};

// The planning's archive: the base, the internet categories, the event
// journal, the users-base profiles, and the photos, attached documents and
// letter templates when the settings ask for them (never the sent letters).
class TArchivageBaseKS : public TArchivageBaseCP {
  KS_CLASSE_DECLAREE(TArchivageBaseKS, TArchivageBaseCP)
 public:
  using TArchivageBaseCP::TArchivageBaseCP;
  bool EcrireArchive(const QString& AFichier, QString& AErreur) override;
};

}  // namespace ks
