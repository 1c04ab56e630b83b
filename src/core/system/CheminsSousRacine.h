// Names and paths that must stay under a root folder: the one routine that
// every table storing files goes through before it touches the disk.
//
// Stored relative paths keep the "\" separators they were written with (the
// base files of every platform carry them); "/" is taken as a separator too.
// Only this unit turns them into paths on disk, and it refuses whatever could
// leave the root: an empty or rooted path, an empty component, "." or "..",
// a drive (":"), a control character. A name given by a client for a new
// file is a bare file name or is refused. Links on disk are not followed
// here: the folders under a root are the program's own.
//
// Threads: any (pure text).
#pragma once

#include <QString>

#include "core/objects/Exception.h"

namespace ks {

// A file name or a path refused because it could leave its root folder.
class ENomFichierRefuse : public Exception {
  KS_CLASSE_DECLAREE(ENomFichierRefuse, Exception)
 public:
  using Exception::Exception;
};

// True when ANom is one bare file name: not empty, not "." nor "..", without
// "\", "/" or ":" and without control character.
bool EstNomFichierSimple(const QString& ANom);
// ANom when it is a bare file name; raises ENomFichierRefuse naming it otherwise.
QString VerifierNomFichierSimple(const QString& ANom);

// The path on disk of the stored relative path ACheminRelatif under ARacine:
// ARacine, "/", the components joined by "/". False, AChemin empty, when
// ARacine is empty or ACheminRelatif cannot stay under it (see above).
bool ResoudreSousRacine(const QString& ARacine, const QString& ACheminRelatif, QString& AChemin);

// The stored relative path ("\" separators) of AChemin under ARacine. False,
// ARelatif empty, when AChemin is not under ARacine ("/a/bc" is not under
// "/a/b") or its part under it could leave it ("/a/b/../c").
bool CheminRelatifSousRacine(const QString& AChemin, const QString& ARacine, QString& ARelatif);

}  // namespace ks
