// Moving a folder onto a folder of the same name up to letter case: on a
// file system where case matters, two such folders may both exist (a base
// copied from a system where they were one).
//
// DeplacerDossierEnFusionnant moves ASource to ADestination, merging when
// ADestination is already a folder: each entry moves unless an entry of its
// name is there, a sub-folder met on both sides is merged the same way, and
// nothing is ever overwritten. ALaisses receives the paths, relative to
// ASource, of the entries left where they were (a name taken, or a move
// refused; "." when ADestination is a file); the folders emptied by the
// merge are removed. True when ASource is gone afterwards; false also when
// it does not exist. Failures of the file system give false, never an
// exception. (Defined with the other folder routines, in Fichiers.cpp.)
//
// Threads: any.
#pragma once

#include <QString>
#include <QStringList>

namespace ks {

bool DeplacerDossierEnFusionnant(const QString& ASource, const QString& ADestination, QStringList& ALaisses);

}  // namespace ks
