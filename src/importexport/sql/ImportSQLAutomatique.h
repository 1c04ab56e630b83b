// The automatic SQL import of one data kind of a base: the kind's saved SQL
// import format gives the connection string, the table's query and the
// column mapping; the query's rows are imported through the engine in one
// transaction of the base. The base's scheduled SQL-import task calls the
// entry when the kind is due, the SQL import settings screen with AForcer.
//
// As every automatic run (tables/ImportsExportsAutomatiques.h): outcomes
// journalled ("Import", titles "Import SQL automatique: <table>" for the run
// and "Import SQL automatique" for its failure), nothing shown, even forced;
// an EErreurRechercheSQL (connection or query refused) is journalled, then
// reaches the caller; no history and no already-imported test (the same
// query twice imports twice).
//
// Safe form: one default format, "Defaut_ImportSQL.xml" in the folder of the
// base's file (the screen's default as well), never the process's current
// folder; a format named by the settings is used only under the base's
// import roots; either must be a file of the server's account no one else
// may write; its queries run read-only (sql/SourceImportSQL.h).
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>

#include "importexport/tables/ImportsExportsAutomatiques.h"

namespace ks {

struct IParametresImportSQL;

// The default format's name, and its path for ABase ("" without base file).
extern const QString cFormatImportSQLParDefaut;
QString CheminFormatImportSQLParDefaut(TBaseXiKS& ABase);

void LancerImportSQLAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, TypeFrequenceImportExport AFrequence,
                                bool AForcer, const TypeInteractionRunAuto& AInteraction = {});
// The import itself; true when at least one tuple was accepted (their number
// in ALignesOK). ACause: why it failed before the engine ran, when it did.
bool ExecuterImportSQLAutomatique(TBaseXiKS& ABase, TypeImportAsciiAutomatique AType, IParametresImportSQL& AParametres,
                                  int32_t& ALignesOK, QString* ACause = nullptr,
                                  const TypeInteractionRunAuto& AInteraction = {});

}  // namespace ks
