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
// A base that holds changes once read (the copies of the users base that
// the end of the reading brings in step, a patched base) is saved whole
// before the reading answers (EnregistrerBaseAfficheeSiModifiee): an
// unserved base journals nothing, so without it those changes would live in
// memory only, and the commands journalled once it is served could name
// rows its file lacks. A save that fails is a failed reading (the file stays
// as it was).
//
// EnregistrerBaseAfficheeSiModifiee: when rank 0 is loaded and holds
// unsaved changes, the whole base is written to its file. What survives a
// crash: the base's whole save writes beside its file and renames it over,
// so the file is the earlier one or the new one, whole. False with the
// reason in AErreur when the write fails or answers errors; true otherwise
// (nothing to save included).
//
// Not yet: a file of another version or extension is read but not saved
// under a new name (nor set aside first).
//
// Threads: main thread only.
#pragma once

#include <QString>

namespace ks {

struct IListeNetBases;

// The title the start-up shows a failed reading under.
QString TitreLectureBaseImpossible();
// The title a failed save is shown under.
QString TitreEnregistrementBaseImpossible();

bool LireBaseAffichee(IListeNetBases& AListe, const QString& ANomFichier, QString& AErreur);
bool EnregistrerBaseAfficheeSiModifiee(IListeNetBases& AListe, QString& AErreur);

}  // namespace ks
