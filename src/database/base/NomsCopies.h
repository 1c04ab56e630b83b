// The names of the copies of a base file: the backups name a copy after the
// base file with a suffix placed just before its extension, either a free
// text or the version of the program that wrote the base. The copy itself is
// CopierFichier (core/system/FluxFichier.h), included here for the callers.
//
// Paths are texts with '/' between folders (Fichiers.h): the folder part of
// a name is everything up to its last '/', the extension runs from the last
// '.' after it (dot included), the bare name is what lies between.
//
// Threads: any; a name without a folder is expanded against the process's
// current folder.
#pragma once

#include <QString>

#include "core/application/InformationApplication.h"
#include "core/system/FluxFichier.h"

namespace ks {

// Inserts ASuffixe, as given, just before the extension of ANomFichier; a
// suffix that is blank once trimmed (spaces and controls) changes nothing. A
// name without a folder part becomes a full path in the current folder.
void NomFichierAvecSuffixe(const QString& ASuffixe, QString& ANomFichier);
// Inserts "_V_" and the first three numbers of AVersion (0 for the missing
// ones), joined by "_", with NomFichierAvecSuffixe: 13.0.2.1 turns
// "/bases/Planning.bak" into "/bases/Planning_V_13_0_2.bak".
void NomFichierAvecVersion(const TypeVersion& AVersion, QString& ANomFichier);

}  // namespace ks
