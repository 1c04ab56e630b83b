// Archiving a base file by hand and taking an archive back out, as the
// server's administrator asks it: the routines behind the main window's
// archive and recovery actions and behind the opening of an automatic
// archive from the list of backups and archives (the dialogs that choose
// the files are the screens', which call these).
//
// - NomArchiveManuelle: the zip proposed for a base file, in its folder: its
//   name without extension, the extension without its dot between
//   parentheses, ".zip" (Lycee.kal: Lycee(kal).zip).
// - NomBaseRecuperee: the base file proposed for an archive, in the
//   archive's folder: its name without ".arch.zip" when it ends so (any
//   case), else without its extension, then "_Archive" and ".kal"
//   (Lycee_20150202_14h05.arch.zip: Lycee_20150202_14h05_Archive.kal).
// - AnnexesArchiveManuelle: the annexes of the four choices of a manual
//   archive, FAA_InternetCategorie always.
// - ArchiverBaseNonChargee: the base file as it is on disk with its users'
//   folder and the annexes asked into the zip (ConstructeurArchive.h); any
//   failure answers false (the caller says it), the zip as it was.
// - ExtraireArchive: a whole base (every annex location) into a folder,
//   under ANomBase when given, else the archive's own name, returned in
//   ANomBase. The archive is simulated first, then extracted: a
//   destination where any file cannot be written stops before anything is
//   written. A failure answers false and tells the user "Impossible de
//   décompacter !" / "Au moins un fichier de l'archive ne peut être
//   décompacté dans le répertoire %s" (core/application/MessagesSimples.h);
//   the destination is as it was (the extraction is one transaction).
//
// AProgression: the waiting window the caller opened (nil: none); its
// title is set to the routine's caption.
//
// Threads: the main thread. Ownership: nothing kept.
#pragma once

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "model/archives/EmplacementsArchive.h"

namespace ks {

struct IProgression;

KS_CHAINE_RESSOURCE_EXTERNE(GestionArchivageBase, CompactageEnCours)
KS_CHAINE_RESSOURCE_EXTERNE(GestionArchivageBase, Patientez)
KS_CHAINE_RESSOURCE_EXTERNE(GestionArchivageBase, SuffixeArchive)
KS_CHAINE_RESSOURCE_EXTERNE(GestionArchivageBase, DecompactageImpossibleTitre)
KS_CHAINE_RESSOURCE_EXTERNE(GestionArchivageBase, DecompactageImpossible)

QString NomArchiveManuelle(const QString& AFichierBase);
QString NomBaseRecuperee(const QString& AFichierArchive);
TypeFichiersAnnexesArchives AnnexesArchiveManuelle(bool AAvecDocumentsJoints, bool AAvecLettresTypes,
                                                   bool AAvecCourriersEnvoyes, bool AAvecPhotos);

bool ArchiverBaseNonChargee(const QString& AFichierBase, const QString& AFichierZip, const QString& ACaption,
                            IProgression* AProgression, TypeFichiersAnnexesArchives AAnnexes);

bool ExtraireArchive(const QString& AFichierArchive, const QString& ARepertoireDestination, bool ABaseChargee,
                     QString& ANomBase, const QString& AExtensionBase, IProgression* AProgression);

}  // namespace ks
