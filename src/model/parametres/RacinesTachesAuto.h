// The folders where the automatic tasks of a base (backups, archives,
// exports, imports) may write or read: the roots a folder of their settings
// must stay under. A client chooses folders within them, never beside them,
// so no setting can make a task write the base elsewhere or read any file of
// the host.
//
// The roots of a kind are:
//  - the folder the program's folder manager holds under the kind's key
//    ("SAUVEGARDE", "ARCHIVAGE", "EXPORTS", "IMPORTS"), when it holds one;
//  - the kind's sub-folders of the folder of the base's file ("Sauvegardes"
//    and "SauvegardesMonoposte" for backups, "Archives", "Exports" and
//    "ICAL" for exports, "Imports"): the default folders of the sets live
//    there. The folder of the base's file itself is never a root (a task
//    could otherwise write over the base file).
//
// A folder is under a root when it is that root or a folder below it: an
// absolute path of the host, its part below the root made of plain names
// (no ".", "..", empty component, ":" or control character; one final "/"
// is allowed). Links on disk are not followed: the folders under a root are
// the administrator's.
//
// Threads: the main thread (the folder manager is read through the
// extension dictionary).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ks {

struct IPersistanceParametresBase;

enum class TypeRacineTacheAuto : uint8_t { Sauvegarde, Archivage, Export, Import };

// The keys of the folder manager for exports and imports (backups and
// archives: GestionnaireRepertoires.h).
inline const QString cClefRepertoireExports = QStringLiteral("EXPORTS");
inline const QString cClefRepertoireImports = QStringLiteral("IMPORTS");

// The roots of AGenre for the base whose file APersistance names (none from
// the base's folder without persistence or file).
QStringList RacinesTacheAuto(TypeRacineTacheAuto AGenre, IPersistanceParametresBase* APersistance);

// Whether ARepertoire is one of ARacines or a folder below one of them.
bool RepertoireSousRacines(const QString& ARepertoire, const QStringList& ARacines);

}  // namespace ks
