// A plain text journal kept in one file a day (or a month), a
// TJournalHttpCommun (CustomJournal.h: the naming of the files, the size
// limit and its purge, what survives a crash): each line is appended to the
// file of the current date in the journal's folder, named "yyyy-mm-dd"
// (daily) or "yyyy-mm" (monthly) followed by the extension.
//
// A line is, with timestamps, "dd/mm/yyyy hh:nn:ss:zzz : " followed by the
// indentation (one blank per level) and the text; without, the indentation
// and the text. Lines are UTF-8, ended by CR LF. The journal writes only
// while it is active; it is created inactive. With activation tracing, a
// switch of the state writes "Trace activée" or "Trace désactivée" (the
// second before the journal falls silent). It is not administrable from the
// web console.
//
// Failures: a folder or file that cannot be made or written loses the line
// and nothing else; the journal never raises into its caller and tries
// again at the next line.
//
// Threads: the main thread. Ownership: as every journal, counted but not
// self-freeing (NouveauDetenu); owns its open file.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/diagnostics/CustomJournal.h"
#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TTraceSimple;
struct IDossierSpecial;

class TJournalHttpPeriodiqueSimple : public TJournalHttpCommun {
  KS_CLASSE_DECLAREE(TJournalHttpPeriodiqueSimple, TJournalHttpCommun)
 public:
  // The journal ANom in ADossier (with or without its final '/'; empty: the
  // journal writes nothing), files ending with AExtension (".log"), at most
  // ATailleMaxMo MiB of files of that extension in the folder.
  TJournalHttpPeriodiqueSimple(const QString& ANom, uint32_t ATailleMaxMo, bool ATracerActivation, bool AHorodatage,
                               bool AJournalier, const QString& ADossier, const QString& AExtension);

  // With activation tracing, the switch's own line.
  void SetActif(bool AValeur) override;

 protected:
  // The line stamped and indented.
  void EcrireEntree(const QString& ATexte) override;

 private:
  bool FTracerActivation;
  bool FHorodatage;
};

// A provider of a statistics file: a journal whose file of yesterday is
// copied for the web console's statistics.
struct IFournisseurLogStatistiques : virtual IInterface {
  KS_INTERFACE(IFournisseurLogStatistiques, "{76411F22-03DC-4CE1-8D39-2141019E10C4}")
  // The full path of the journal's file of yesterday (which may not exist).
  virtual QString GetCheminLogHier() = 0;
  // The name of the folder that receives its copies.
  virtual QString GetNomRepertoireStatistiques() = 0;

 protected:
  ~IFournisseurLogStatistiques() = default;
};

// The providers of statistics files the application keeps; the copy of
// yesterday's files into a destination is the list's.
struct IListeFournisseurLogStatistiques : virtual IInterface {
  KS_INTERFACE(IListeFournisseurLogStatistiques, "{A2D4CB89-ACFD-4F6E-A89B-395F5DD6DA79}")
  virtual void AjouterFournisseur(IFournisseurLogStatistiques* AFournisseur) = 0;
  virtual void EnleverFournisseur(IFournisseurLogStatistiques* AFournisseur) = 0;
  virtual int32_t GetNombreFournisseurs() = 0;
  virtual Ptr<IFournisseurLogStatistiques> GetFournisseur(int32_t AIndice) = 0;
  // Copies each provider's file of yesterday into ARepertoireDestination.
  virtual void TransfererLogHier(const QString& ARepertoireDestination) = 0;

 protected:
  ~IListeFournisseurLogStatistiques() = default;
};

// A periodic journal that is also a statistics provider: its file of
// yesterday (the day before now, or the month of that day for a monthly
// journal) under the statistics name given.
//
// What the statistics read: yesterday's file is no longer written once the
// day has turned (each of its lines was handed to the system as it was
// written), so a copy of it is whole; a crash of the program during the day
// loses at most the line being written into today's file.
//
// Ownership: not freed by its interfaces (its owner frees it, after taking
// it out of any list it was given to).
class TJournalHttpPeriodiqueSimpleStats : public TJournalHttpPeriodiqueSimple,
                                          public virtual IFournisseurLogStatistiques {
  KS_CLASSE_DECLAREE(TJournalHttpPeriodiqueSimpleStats, TJournalHttpPeriodiqueSimple)
  KS_INTERFACES(IFournisseurLogStatistiques)
 public:
  TJournalHttpPeriodiqueSimpleStats(const QString& ANom, uint32_t ATailleMaxMo, bool ATracerActivation,
                                    bool AHorodatage, bool AJournalier, const QString& ADossier,
                                    const QString& AExtension, const QString& ANomStatistiques);

  QString GetCheminLogHier() override;
  QString GetNomRepertoireStatistiques() override { return FNomStatistiques; }

 private:
  QString FNomStatistiques;
};

// The application's list of statistics providers: each provider's file of
// yesterday copied, on request, into "<destination>/<sub-folder>/<the
// provider's statistics name>/" under its own name (the web console then
// offers the copies). Adding and removing a provider write "Ajout du journal
// %s" and "Suppression du journal %s" (the provider's class) into the trace
// "StatsHebergement" (the file "StatsHebergement.trace" of the application's
// data folder, at the level of the registry value "StatsHebergement", off
// when absent).
//
// A provider whose file of yesterday does not exist is skipped (traced); a
// folder that cannot be made or a copy that fails is written into the event
// journals (category "Base", "Anomalie", source "TransfererLogHier") and the
// trace, and the next providers are copied all the same.
//
// What survives a crash: each copy replaces its destination whole (written
// beside it, flushed, renamed over it), so a crash leaves the earlier copy or
// the new one, never a part; the source files are only read.
//
// Threads: the main thread. Ownership: self-freeing and counted; it holds its
// providers through their interfaces (a provider that is not counted is taken
// out by its owner before it goes).
class TListeFournisseurLogStatistiques : public TObjetInterfacable, public virtual IListeFournisseurLogStatistiques {
  KS_CLASSE_DECLAREE(TListeFournisseurLogStatistiques, TObjetInterfacable)
  KS_INTERFACES(IListeFournisseurLogStatistiques)
 public:
  // ADossiers gives the data folder of the trace (nil: no trace file);
  // ASousRepertoire is the destination's sub-folder ("ServeurDonnees").
  TListeFournisseurLogStatistiques(IDossierSpecial* ADossiers, const QString& ASousRepertoire);
  ~TListeFournisseurLogStatistiques() override;

  void AjouterFournisseur(IFournisseurLogStatistiques* AFournisseur) override;
  void EnleverFournisseur(IFournisseurLogStatistiques* AFournisseur) override;
  int32_t GetNombreFournisseurs() override { return int32_t(FFournisseurs.size()); }
  // Nil outside the list.
  Ptr<IFournisseurLogStatistiques> GetFournisseur(int32_t AIndice) override;
  void TransfererLogHier(const QString& ARepertoireDestination) override;

  const QString& SousRepertoire() const { return FSousRepertoire; }
  TTraceSimple* Trace() const { return FTrace.get(); }

 private:
  // The message of a provider's copy that failed; empty when done or skipped.
  QString TransfererLogHierFournisseur(IFournisseurLogStatistiques* AFournisseur,
                                       const QString& ARepertoireDestination);
  void TracerStatistiques(const QString& ATexte);

  std::vector<Ptr<IFournisseurLogStatistiques>> FFournisseurs;
  QString FSousRepertoire;
  std::unique_ptr<TTraceSimple> FTrace;
};

}  // namespace ks
