// The companion files and folders of a base file: the folder beside it that
// holds what belongs to the base (the users' settings, the automatic
// iCalendar export), the deletion of a base with its companions, and the
// extensions of the archives a base is zipped into.
//
// The companion folder of a base file is its folder followed by its file name
// without extension, trimmed of blanks and control characters at either end
// (/Bases/Plan 2015 .kal gives /Bases/Plan 2015). Paths are texts with '/'
// between folders (Fichiers.h).
//
// Threads: any.
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

QString RepertoireAssocieBase(const QString& ANomFichierBase);
// The name of the companion folder alone (Plan 2015).
QString NomRepertoireAssocieBase(const QString& ANomFichierBase);
// The mask of the users' settings files: companion/UTILISATEURS/*.*.
QString MasqueFichiersParametresUtilisateurs(const QString& ANomFichierBase);
// companion/UTILISATEURS/kk_nnnnnnnn_vv.util (kind, number, variant in lower
// hexadecimal). A file of the older name kk_nnnnnnnn.util is first renamed
// to it, unless the new one exists (a failed renaming is ignored).
QString NomFichierParametresUtilisateur(const QString& ANomFichierBase, uint8_t AGenre, uint32_t ANumero,
                                        uint8_t AVariante);
// The same for the users' printing settings (extension "imp").
QString NomFichierDesImpressions(const QString& ANomFichierBase, uint8_t AGenre, uint32_t ANumero, uint8_t AVariante);
// The settings of the base's automatic iCalendar export: the base file name
// without extension (not trimmed), then /ICAL/ExportAutoIcal.xml; with
// ACreerRepertoire the ICAL folder is created with its parents.
QString NomFichierExportAutoIcal(const QString& ANomFichierBase, bool ACreerRepertoire);
// Deletes the base file, then its companion folder with all it holds. True
// when the file was deleted and no companion folder is left.
bool SupprimerFichierBase(const QString& ANomFichierBase);
// True for the extensions of archives, whatever their letter case: ".zip",
// ".KNOT", ".KPhotos", ".KCourriers", ".KDocJoints", ".KDocJointEtablissement",
// ".KKAL".
bool EstExtensionArchive(const QString& AExtension);

}  // namespace ks
