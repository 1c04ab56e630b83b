// The automatic tasks of a planning base the data server serves, made with
// the base's graph (programme/InstanciateurBaseServeur.h) and kept among the
// base's companions: the backup task and its writer, the archive task and
// its writer (TachesSauvegardeArchivage.h), the compaction task (1 minute,
// 130 %, 2 MiB: TacheCompactage.h), the two closing tasks (weeks and
// grading periods: TachesCloture.h) and the tasks of the automatic exports
// and imports (TachesImportExportAuto.h): the export to Velmara, the
// iCalendar exports of six resource kinds (teachers, groups, promotions,
// rooms, students, subjects), the SQL script, the text export of every data
// kind, the SQL and the text import of every data kind; a base without the
// settings of a task has no such task. Each task runs on its own timer; none
// is polled by the scheduled-task service.
//
// Following the base:
//  - when its data have been read (evt_FinLectureDonnees; not for a base
//    received whole from a peer), a base last used in a hosted installation
//    (its property VersionHebergee; this server is none) gets its archive and
//    backup settings' defaults, then the backup and archive tasks reload their
//    schedule from the base's parameters and are active when the data server
//    is and their settings are on; the backup and archive folders are made
//    when missing (under the roots of their kind only; a failure is left to
//    the run, which journals it); the compaction task is active while the
//    data server is; the export and import tasks are programmed from their
//    settings (the Velmara export, the iCalendar exports, the SQL script,
//    the text exports, then for each data kind its SQL and its text import),
//    whether the server serves or not. The closing tasks follow the end of the
//    reading themselves (programmed, and run once);
//  - when the persisted base is destroyed, every task is stopped at once
//    (no timer runs on a base that is going) and the base is forgotten; the
//    tasks are freed with the in-memory base.
// Following the data server (its changes of activation, IServeur): after
// each change the backup and archive tasks reschedule (active only while the
// server is) and the compaction task takes the server's activity. Before the
// server is put into service with the backup and archive checks asked
// (TypeContexteActivation::VerifierArchiveSauvegarde), both tasks check their
// folders and refuse an unusable one (TTacheSauvegardeCP::
// VerifierAvantMiseEnService).
//
// Nothing is ever shown: every outcome of a task goes to the event journals.
//
// Threads: the main thread. Ownership: the base frees the object, which
// owns the tasks and holds the writers; the persisted base and the server
// are borrowed (the server counted, it outlives the object).
#pragma once

#include <array>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

class TArchivageBaseKS;
class TBaseXi;
class TBaseXiKS;
class TNetBase;
class TSauvegardeBaseCP;
class TTacheArchivageKS;
class TTacheClotureAutomatique;
class TTacheClotureAutomatiquePeriodeNotation;
class TTacheCompactage;
class TTacheExportAutoAscii;
class TTacheExportAutoICAL;
class TTacheExportAutoSQL;
class TTacheExportAutoVelmara;
class TTacheImportAutoAscii;
class TTacheImportAutoSQL;
class TTacheSauvegardeKS;
struct IControleurEtatApplication;
struct IServeur;
struct TypeChangementActivation;
struct TypeContexteActivation;
enum class TypeEvenementNetBase : uint8_t;

// The automatic tasks of a base as the rest of the server sees them, found
// through the base (the object is attached to it under this class).
class TTachesAutoKS : public TObject {
  KS_CLASSE(TTachesAutoKS, TObject)
 public:
  // The base's tasks; nil when it has none.
  static TTachesAutoKS* De(const TBaseXi& ABase);

  // Raises (true) or lowers (false) the suspension of the backup task, then
  // of the archive task.
  virtual void SuspendreSauvegardes(bool ASuspendre) = 0;
  // Runs the backup, then the archive, that waited for a suspension's end.
  virtual void ExecuterSauvegardesEnAttente() = 0;
  // Deactivates the backup task, then the archive task.
  virtual void DesactiverSauvegardes() = 0;
  // An archive now, whatever the settings say.
  virtual void ArchiverManuellement() = 0;

  // Nil for a base without the settings of that task.
  virtual TTacheSauvegardeKS* TacheSauvegarde() const = 0;
  virtual TTacheArchivageKS* TacheArchivage() const = 0;
  virtual TTacheCompactage* TacheCompactage() const = 0;
  virtual TTacheClotureAutomatique* TacheCloture() const = 0;
  virtual TTacheClotureAutomatiquePeriodeNotation* TacheCloturePeriodes() const = 0;
  virtual TSauvegardeBaseCP* SauvegardeBase() const = 0;
  virtual TArchivageBaseKS* ArchivageBase() const = 0;
  // The iCalendar export task of AGenre; nil for a kind without one.
  virtual TTacheExportAutoICAL* TacheExportICAL(TypeGenreRessourceImp AGenre) const = 0;
  // Nil once the persisted base is gone.
  virtual TNetBase* NetBase() const = 0;
};

// The tasks themselves: made, owned and followed as the top of this file says.
class TImplTachesAutoKS final : public TTachesAutoKS {
  KS_CLASSE(TImplTachesAutoKS, TTachesAutoKS)
 public:
  // The tasks of ABase (persisted in ANetBase), attached to ABase; AServeur:
  // the data server followed (nil: the backup, archive and compaction tasks
  // are never active); AControleur: the application-state controller the
  // base is attached to (its publisher followed, the backup and archive
  // tasks registered as its controls when they are some), until the object
  // goes (nil: none). The base's existing object when it has one.
  static TTachesAutoKS* Creer(TBaseXiKS& ABase, TNetBase* ANetBase, IServeur* AServeur,
                              IControleurEtatApplication* AControleur = nullptr);

  ~TImplTachesAutoKS() override;

  void SuspendreSauvegardes(bool ASuspendre) override;
  void ExecuterSauvegardesEnAttente() override;
  void DesactiverSauvegardes() override;
  void ArchiverManuellement() override;

  TTacheSauvegardeKS* TacheSauvegarde() const override { return FTacheSauvegarde.get(); }
  TTacheArchivageKS* TacheArchivage() const override { return FTacheArchivage.get(); }
  TTacheCompactage* TacheCompactage() const override { return FTacheCompactage.get(); }
  TTacheClotureAutomatique* TacheCloture() const override { return FTacheCloture.get(); }
  TTacheClotureAutomatiquePeriodeNotation* TacheCloturePeriodes() const override { return FTacheCloturePeriodes.get(); }
  TSauvegardeBaseCP* SauvegardeBase() const override { return FSauvegardeBase.get(); }
  TArchivageBaseKS* ArchivageBase() const override { return FArchivageBase.get(); }
  TNetBase* NetBase() const override { return FNetBase; }
  TTacheExportAutoICAL* TacheExportICAL(TypeGenreRessourceImp AGenre) const override;

  // The export and import tasks (nil for a base without their settings).
  TTacheExportAutoVelmara* TacheExportVelmara() const { return FTacheExportVelmara.get(); }
  TTacheExportAutoSQL* TacheExportSQL() const { return FTacheExportSQL.get(); }
  TTacheExportAutoAscii* TacheExportTexte(TypeExportAsciiAutomatique AGenre) const {
    return FTachesExportTexte.at(std::size_t(AGenre)).get();
  }
  TTacheImportAutoSQL* TacheImportSQL(TypeImportAsciiAutomatique AGenre) const {
    return FTachesImportSQL.at(std::size_t(AGenre)).get();
  }
  TTacheImportAutoAscii* TacheImportTexte(TypeImportAsciiAutomatique AGenre) const {
    return FTachesImportTexte.at(std::size_t(AGenre)).get();
  }

  static constexpr std::size_t cNombreGenresRessource = 17;
  static constexpr std::size_t cNombreExportsTexte = 16;
  static constexpr std::size_t cNombreImports = 17;

 private:
  TImplTachesAutoKS(TBaseXiKS& ABase, TNetBase* ANetBase, IServeur* AServeur, IControleurEtatApplication* AControleur);
  // The base attached to the controller (or detached), the tasks' controls with it.
  void AttacherControleur(bool AAttacher);

  // The export and import tasks of the base's settings.
  void CreerTachesImportExport(TNetBase* ANetBase);
  // Each export and import task in the order of the header (AArreter: stopped
  // for good, else programmed).
  void PourTachesImportExport(bool AArreter);
  // The schedules after a reading (see the header).
  void ProgrammerTaches();
  // A base last used in a hosted installation: its archive and backup
  // settings back to their defaults.
  void ReinitialiserBaseHebergee();
  // The backup and archive tasks reschedule (active when the server serves).
  void ReprogrammerSauvegardes();
  void SurEvenementNetBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);
  void SurChangementActivation(const TypeChangementActivation& AChangement);
  // Before the server is put into service, when the context asks for the
  // backup and archive checks: the folders of both tasks (their refusals
  // raised).
  void VerifierAvantMiseEnService(TypeContexteActivation& AContexte);
  bool ServeurActif() const;
  void AbonnerServeur(bool AAbonner);
  void OublierNetBase();

  TNetBase* FNetBase;
  TBaseXiKS* FBase;
  Ptr<IServeur> FServeur;
  Ptr<IControleurEtatApplication> FControleur;
  Detenu<TTacheSauvegardeKS> FTacheSauvegarde;
  Ptr<TSauvegardeBaseCP> FSauvegardeBase;
  Detenu<TTacheArchivageKS> FTacheArchivage;
  Ptr<TArchivageBaseKS> FArchivageBase;
  Detenu<TTacheCompactage> FTacheCompactage;
  Detenu<TTacheClotureAutomatique> FTacheCloture;
  Detenu<TTacheClotureAutomatiquePeriodeNotation> FTacheCloturePeriodes;
  Detenu<TTacheExportAutoVelmara> FTacheExportVelmara;
  std::array<Detenu<TTacheExportAutoICAL>, cNombreGenresRessource> FTachesExportICAL;
  Detenu<TTacheExportAutoSQL> FTacheExportSQL;
  std::array<Detenu<TTacheExportAutoAscii>, cNombreExportsTexte> FTachesExportTexte;
  std::array<Detenu<TTacheImportAutoSQL>, cNombreImports> FTachesImportSQL;
  std::array<Detenu<TTacheImportAutoAscii>, cNombreImports> FTachesImportTexte;
};

}  // namespace ks
