// The scheduled tasks of a base's automatic exports and imports, one per run
// and kind: the export to Velmara, the iCalendar export of a resource kind,
// the SQL script, the text export of a data kind, the SQL and the text import
// of a data kind. Each has its own timer (none is polled by the scheduled-task
// service), follows its record of the base's settings and, when its time
// comes, calls the entry of its run (model/serveur/ExecutionsAutomatiques.h)
// with the frequency it read and not forced.
//
// The record: read from its parameter set (of the task's kind); a record whose
// frequency is not a timed one (FE_Fermeture, FE_Enregistrement: those run
// when the base is closed or saved) reads as the inactive default record. A
// regular interval of no hour (Intervalle below 1) reads inactive too.
//
// Programming (Programmer; at creation, at every change of the parameter set,
// and by the base's tasks once its data have been read):
//  - FE_IntervalleRegulier: the period becomes Intervalle hours; a task that
//    was inactive starts counting from now (its first run one period later),
//    an active one keeps its start, its next run the first start + k periods
//    after now;
//  - FE_HeureFixe: every day at Heure, the first run today when that time is
//    still to come, else tomorrow;
//  - active when the record is, except at creation: a task is inactive until
//    its base has been read.
// Stopped (Arreter: the persisted base goes), a task is inactive for good and
// no longer reprograms.
//
// Running (Executer): the record read again; nothing unless it is still
// active with a timed frequency; an Exception raised by the run, or an entry
// not filled, is journalled under the task's category and title ("Anomalie",
// level 1, the message as detail), and the task stays scheduled. Nothing is
// ever shown.
//
// Threads: the main thread (timers, notifications). Ownership: the base's
// tasks (TachesAutoKS.h) own them; the bases are borrowed.
#pragma once

#include <QString>
#include <span>

#include "core/events/Publisher.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/serveur/TachePlanifiee.h"

namespace ks {

class TBaseXiKS;
class TNetBase;
class TParametresBase;

// What a task schedules from its record.
struct TypePlanificationAuto {
  bool Actif = false;
  TypeFrequenceImportExport Frequence = TypeFrequenceImportExport::FE_Fermeture;
  TDateTime Heure = 0;
  int32_t Intervalle = 0;
};

class TTacheImportExportAuto : public TCustomTachePlanifiee {
  KS_CLASSE_DECLAREE(TTacheImportExportAuto, TCustomTachePlanifiee)
 public:
  // Schedules itself (inactive), then follows AParametres' changes.
  TTacheImportExportAuto(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresBase* AParametres);
  ~TTacheImportExportAuto() override;

  // See the top of the file; ACreation: the call made at creation.
  void Programmer(bool ACreation);
  void Executer() override;
  // Inactive for good, the persisted base forgotten.
  void Arreter();

  TNetBase* NetBase() const { return FNetBase; }

 protected:
  void Destroy() override;
  // The task's record read again (kept for Lancer), and what it schedules.
  virtual TypePlanificationAuto LireParametres() = 0;
  // The run of the task's kind with the record last read; raises when its
  // entry is empty.
  virtual void Lancer(TypeFrequenceImportExport AFrequence) = 0;
  virtual QString Categorie() const = 0;
  virtual QString Titre() const = 0;
  // The Exception an empty entry raises.
  [[noreturn]] void EntreeAbsente() const;

  TBaseXiKS* FBase;
  TNetBase* FNetBase;

 private:
  void SurModificationParametres(TPublisher* ASender, std::span<const QString> AEvenement, void* AArg);
  // The schedule of APlanification as a read gives it (see the top).
  static TypePlanificationAuto Normaliser(TypePlanificationAuto APlanification);

  TParametresBase* FParametres;
  bool FAbonne = false;
  bool FArretee = false;
};

class TTacheExportAutoVelmara final : public TTacheImportExportAuto {
  KS_CLASSE_DECLAREE(TTacheExportAutoVelmara, TTacheImportExportAuto)
 public:
  TTacheExportAutoVelmara(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresExportVelmara* AParametres);

 protected:
  TypePlanificationAuto LireParametres() override;
  void Lancer(TypeFrequenceImportExport AFrequence) override;
  QString Categorie() const override;
  QString Titre() const override;

 private:
  TParametresExportVelmara* FParametresVelmara;
  TParametresExportAutoVelmara FRecord;
};

class TTacheExportAutoICAL final : public TTacheImportExportAuto {
  KS_CLASSE_DECLAREE(TTacheExportAutoICAL, TTacheImportExportAuto)
 public:
  TTacheExportAutoICAL(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresExportICAL* AParametres,
                       TypeGenreRessourceImp AGenre);
  TypeGenreRessourceImp Genre() const { return FGenre; }

 protected:
  TypePlanificationAuto LireParametres() override;
  void Lancer(TypeFrequenceImportExport AFrequence) override;
  QString Categorie() const override;
  QString Titre() const override;

 private:
  TParametresExportICAL* FParametresICAL;
  TypeGenreRessourceImp FGenre;
};

class TTacheExportAutoSQL final : public TTacheImportExportAuto {
  KS_CLASSE_DECLAREE(TTacheExportAutoSQL, TTacheImportExportAuto)
 public:
  TTacheExportAutoSQL(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresExportSQL* AParametres);

 protected:
  TypePlanificationAuto LireParametres() override;
  void Lancer(TypeFrequenceImportExport AFrequence) override;
  QString Categorie() const override;
  QString Titre() const override;

 private:
  TParametresExportSQL* FParametresSQL;
  TParametresExportAutoSQL FRecord;
};

class TTacheExportAutoAscii final : public TTacheImportExportAuto {
  KS_CLASSE_DECLAREE(TTacheExportAutoAscii, TTacheImportExportAuto)
 public:
  TTacheExportAutoAscii(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresExportTexte* AParametres,
                        TypeExportAsciiAutomatique AGenre);
  TypeExportAsciiAutomatique Genre() const { return FGenre; }

 protected:
  TypePlanificationAuto LireParametres() override;
  void Lancer(TypeFrequenceImportExport AFrequence) override;
  QString Categorie() const override;
  QString Titre() const override;

 private:
  TParametresExportTexte* FParametresTexte;
  TypeExportAsciiAutomatique FGenre;
};

class TTacheImportAutoSQL final : public TTacheImportExportAuto {
  KS_CLASSE_DECLAREE(TTacheImportAutoSQL, TTacheImportExportAuto)
 public:
  TTacheImportAutoSQL(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresImportSQL* AParametres,
                      TypeImportAsciiAutomatique AGenre);
  TypeImportAsciiAutomatique Genre() const { return FGenre; }

 protected:
  TypePlanificationAuto LireParametres() override;
  void Lancer(TypeFrequenceImportExport AFrequence) override;
  QString Categorie() const override;
  QString Titre() const override;

 private:
  TParametresImportSQL* FParametresSQL;
  TypeImportAsciiAutomatique FGenre;
};

class TTacheImportAutoAscii final : public TTacheImportExportAuto {
  KS_CLASSE_DECLAREE(TTacheImportAutoAscii, TTacheImportExportAuto)
 public:
  TTacheImportAutoAscii(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresImportTexte* AParametres,
                        TypeImportAsciiAutomatique AGenre);
  TypeImportAsciiAutomatique Genre() const { return FGenre; }

 protected:
  TypePlanificationAuto LireParametres() override;
  void Lancer(TypeFrequenceImportExport AFrequence) override;
  QString Categorie() const override;
  QString Titre() const override;

 private:
  TParametresImportTexte* FParametresTexte;
  TypeImportAsciiAutomatique FGenre;
};

}  // namespace ks
