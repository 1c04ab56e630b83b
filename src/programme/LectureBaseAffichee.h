// Reading the displayed base (rank 0 of the list of open bases) from a base
// file, as the start-up does with the file its data-server row names
// (DemarrageControleurProgramme.h).
//
// LireBaseAffichee: whatever rank 0 holds is closed first (the start-up
// reads only while no base is loaded there); fresh base objects are made at
// rank 0 through the list's instanciator; a file that does not exist is
// refused with "Fichier inexistant ou inacessible (%s)"; the file is read in
// the instanciator's opening modes (the data server's: exclusive
// read-write, its commit file read with it). The end of the reading fires
// evt_FinLectureBase on the base, which moves the start-up machine on. Any
// failure closes the base and empties rank 0 (the file released), answers
// false and gives the reason in AErreur; nothing of the file is changed.
// Errors the reading reports without failing (rows refused, a table
// checked) leave the base read.
//
// Not yet: a file of another version or extension is read but not saved
// under a new name, and a base with changes is not saved after its reading
// (no saving of the displayed base yet).
//
// Threads: main thread only.
#pragma once

#include <QString>

namespace ks {

struct IListeNetBases;

// The title the start-up shows a failed reading under.
QString TitreLectureBaseImpossible();

bool LireBaseAffichee(IListeNetBases& AListe, const QString& ANomFichier, QString& AErreur);

}  // namespace ks
