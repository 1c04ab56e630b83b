// Paths, files, folders and volumes: composing paths, small file actions,
// copying, deleting, listing and searching folders, the state of the disk
// that holds a path, and where the program's executable is.
//
// Paths are texts joined with '/'. A folder path may or may not end with
// '/' unless said otherwise. In a mask '*' stands for any run of characters
// and '?' for one; letter case matters; "*.*" means every name. The folder walks never
// follow a symbolic link into a folder: a link is listed, counted, copied or
// deleted as the entry it is, so a walk never leaves the folder it was given
// and never loops.
//
// A volume is a mounted file system; the "drive part" of a path is the
// mount point of the file system that holds it (or would hold it, for a
// path not yet created). A disk is remote when its file system is a network
// or user-space one (NFS, SMB/CIFS, FUSE, 9P, Ceph, AFS, Coda, NCP).
//
// Folders are created with mode 0770 narrowed by the umask (and take the
// set-group-ID bit of a parent that has it), files with 0660: nothing is ever
// world-writable.
//
// Failures of the file system give a neutral answer (false, 0, an empty text
// or list), never an exception. Threads: any.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TStream;

class TPath : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TPath, TClasseNonInstanciable)
 public:
  // AFileName alone when ADirectory is empty or AFileName is absolute; else
  // ADirectory, one '/', AFileName. With AExpand the result is then made
  // absolute against the current folder, "." and ".." resolved by their text
  // (links are not resolved; a final '/' stays).
  static QString Make(const QString& ADirectory, const QString& AFileName, bool AExpand = false);
  // True when a file or a folder of that path exists (links followed).
  static bool Exists(const QString& APath);
  // Each %NAME% replaced by the value of the environment variable NAME; a
  // %NAME% of an unset variable stays as it is.
  static QString SubstituerVariablesDEnvironnement(const QString& APath);
};

// The temporary folder (TMPDIR, else /tmp), with its final '/'.
QString RepertoireTemporaire();
// The program's executable file, as the system names it (links resolved),
// known before the application object exists; empty when the system cannot
// tell. The one way to find the program: its folder, its name, the files
// named after it all come from here.
QString CheminExecutable();
// The folder of the program's executable, with its final '/'.
QString RepertoireExecutable();

class TFile : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TFile, TClasseNonInstanciable)
 public:
  // Deletes a file (not a folder); true when done.
  static bool Delete(const QString& APath);
  // True when a file (anything but a folder) exists there (links followed).
  static bool Exists(const QString& APath);
  // The creation date, in local time, of the first entry matching APath (its
  // file name may be a mask): the date set (ModifierDateDeCreationDuFichier),
  // else the birth time; 0 when nothing matches or when the file system
  // records neither.
  static TDateTime CreationTime(const QString& APath);
  // The modification time, in local time, of the first entry matching APath.
  static TDateTime LastWriteTime(const QString& APath);
  // The size in bytes of the first entry matching APath; 0 for a folder or
  // when nothing matches.
  static int64_t GetSize(const QString& APath);
  // A size as a short text: scaled by 1024 up to four times, with 2, 1 or 0
  // decimals below 10, below 100 or above, the user's decimal separator and
  // the unit "o." (joined), " Ko", " Mo", " Go" or " To" (5 gives 5.00o.,
  // 1536 gives 1.50 Ko, 204800 gives 200 Ko).
  static QString TailleEnChaine(int64_t ATaille);
  // APath unchanged when it names a folder part; a bare file name made
  // absolute against the current folder.
  static QString ExpandName(const QString& APath);
  // Linux sets a file's birth time alone: the date given (local time) is kept
  // in the file's extended attribute "user.creation_time" (milliseconds since
  // 1970, UTC), which CreationTime and LireFaitsFichier read before the birth
  // time. False when the file system keeps no such attribute (nothing set).
  // The attribute goes with the file when it is renamed, not when it is copied.
  static bool ModifierDateDeCreationDuFichier(const QString& ANomFichier, TDateTime aDateCreation);
  // True when a file named by a new braced GUID can be created, closed and
  // deleted in APathRep.
  static bool DroitReelDEcrireDansRepertoire(const QString& APathRep);
};

// The facts of one entry, read at once (one statx).
struct TypeFaitsFichier {
  bool EstRepertoire = false;  // links followed
  bool EstLien = false;        // the entry itself is a symbolic link
  int64_t Taille = 0;          // 0 for a folder
  TDateTime DateCreation = 0;  // local time: the date set, else the birth time; 0 when neither is kept
  TDateTime DateModification = 0;
};

// The facts of the entry APath (not a mask); false, AFaits left as it was,
// when it cannot be read (nothing there, or a link leading nowhere).
bool LireFaitsFichier(const QString& APath, TypeFaitsFichier& AFaits);

// A time of the file system (seconds and nanoseconds since 1970, UTC) as a
// local TDateTime.
TDateTime DateLocaleFichier(int64_t ASecondes, int64_t ANanosecondes = 0);

struct TypeItemListeFichier {
  QString NomFichierComplet;
  TStream* Stream = nullptr;
  bool Proprietaire = false;  // the list frees Stream
};

// Files to hand over together (to a zip, say), each with an optional stream.
class TListeFichiers : public TObject {
  KS_CLASSE_DECLAREE(TListeFichiers, TObject)
 public:
  TListeFichiers() = default;
  // Frees every stream the list owns.
  ~TListeFichiers() override;
  TListeFichiers(const TListeFichiers&) = delete;
  TListeFichiers& operator=(const TListeFichiers&) = delete;

  void AjouterFichier(const QString& ANomFichierComplet, TStream* AStream = nullptr, bool AProprietaire = false);
  int32_t Count() const { return int32_t(FItems.size()); }
  const TypeItemListeFichier& operator[](int32_t AIndex) const { return FItems[std::size_t(AIndex)]; }

 private:
  std::vector<TypeItemListeFichier> FItems;
};

class TDirectory : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TDirectory, TClasseNonInstanciable)
 public:
  // Creates the folder and its missing parents; true when the folder exists
  // afterwards; false for an empty path.
  static bool CreateDirectory(const QString& APath);
  // Copies the content of APath into APathDest, entry by entry in the order
  // of the listing. A file is copied unless an entry of its name is already
  // there (which stays untouched); its destination folder is created for it;
  // AProgression, when given, is called once per file met. A folder whose
  // name begins with '.' is left out. A destination folder is created when
  // it receives a file; with AAvecRecopieDesRepertoireVide also when its
  // source holds sub-folders; a source folder holding nothing is never
  // re-created. A link to a folder is left out, a link to a file copied as
  // a file. False when the source cannot be listed or an entry could not be
  // copied; the copy goes on past such an entry.
  static bool CopyDirectory(const QString& APath, const QString& APathDest, bool AAvecRecopieDesRepertoireVide,
                            const std::function<void()>& AProgression = {});
  // Deletes the entries of APath matching AFiltre: folders with their whole
  // content, anything else (links included) by itself. Stops with false at
  // the first entry that cannot be deleted; true otherwise, also when
  // nothing matches or the folder does not exist.
  static bool DeleteContent(const QString& APath, const QString& AFiltre);
  // With ARecursive, DeleteContent(APath, "*.*"); then removes the folder.
  // True only when both succeeded.
  static bool Delete(const QString& APath, bool ARecursive);
  // True when a folder of that path exists (links followed).
  static bool Exists(const QString& APath);
  // Renames the folder AAncien to ANouveau (on the same volume); false when
  // anything is at ANouveau already or the renaming failed.
  static bool Rename(const QString& AAncien, const QString& ANouveau);
  // The names (without folder) of the entries matching AMasque, in the order
  // of the listing: files only, or with AUniquementLesFichiers false the
  // folders too (a link is a folder when it leads to one).
  static QStringList GetFiles(const QString& APath, const QString& AMasque, bool AUniquementLesFichiers);
  // The full paths of the files named exactly ANameFile in APath and its
  // sub-folders. Within a folder, sub-folders are searched as the listing
  // meets them, and the search of that folder stops at its own hit: the
  // sub-folders listed after it are not searched.
  static QStringList SearchFile(const QString& APath, const QString& ANameFile);
  // The number of files (not folders) in APath.
  static int32_t FilesCount(const QString& APath);
  // The number of files of APath matching AFiltre, plus, with
  // AvecSousRepertoire, those of each sub-folder whose name does not begin
  // with '.', counted the same way.
  static int32_t AllFilesCount(const QString& APath, const QString& AFiltre, bool AvecSousRepertoire);
  // The full paths of the files matching AFiltre in APath and, recursively,
  // in every sub-folder whose name is not in AExclus (a link to a folder is
  // not entered), in the order of their names, a folder's files before its
  // sub-folders. Empty when APath cannot be listed.
  static QStringList GetFilesRecursif(const QString& APath, const QString& AFiltre, const QStringList& AExclus);
};

// Whether the name ANom matches the mask AMasque, with the rules above ('*'
// any run, '?' one character, "*.*" every name, letter case matters).
bool CorrespondAuMasque(const QString& ANom, const QString& AMasque);

// Creates AChemin and its missing parents, each new folder with mode 2770;
// folders already there are left as they are. True when the folder exists
// afterwards; false for an empty path.
// (The program's own folders are made so: see DossiersSpeciaux.h.)
bool CreerDossierProtege(const QString& AChemin);
// Creates AChemin for the program's user alone: its missing parents as
// TDirectory::CreateDirectory makes them, the folder itself with mode 0700;
// a folder already there is given mode 0700. True when AChemin is then a
// folder (not a link) of mode 0700 owned by this process's user; false
// otherwise, and for an empty path.
bool CreerDossierPrive(const QString& AChemin);


// The state of a disk, as the listing of its top folder tells it.
enum class EDiskStatus : uint8_t {
  DS_UnKnown,
  DS_Success,
  DS_FileNotFound,
  DS_PathNotFound,
  DS_DriveIsInvalid,
  DS_DiskHasFiles,
  DS_DiskIsEmpty,
  DS_NoDiskInDrive,
  DS_DiskIsUnAccessible,
  DS_DiskIsFull,
  DS_DiskIsCorrupted,
  DS_DiskIsUnFormatted,
  DS_DiskIsWriteProtected,
  DS_NetworkUnReachable
};

class TDisqueInfos : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TDisqueInfos, TClasseNonInstanciable)
 public:
  // Lists the top folder of the disk of AStrLecteur (AStrLecteur itself when
  // AEstUnLecteur, else its drive part) and tells its state from the
  // answer: an entry found DS_DiskHasFiles, none DS_DiskIsEmpty, else the
  // state of the system's error (missing folder DS_PathNotFound, no medium
  // DS_NoDiskInDrive, refused access DS_DiskIsUnAccessible, a lost network
  // share DS_NetworkUnReachable, an input/output error DS_DiskIsCorrupted,
  // ...; DS_UnKnown for the others). APtrMessage, when given, receives for
  // an error "Le disque est inaccessible." (DS_UnKnown) or the system's text
  // for the error, followed by " (folder/)"; else it is emptied.
  static EDiskStatus GetStatutDisque(const QString& AStrLecteur, QString* APtrMessage = nullptr,
                                     bool AEstUnLecteur = false);
  // True for DS_Success, DS_FileNotFound, DS_DiskHasFiles, DS_DiskIsEmpty and
  // DS_DiskIsFull.
  static bool LeDisqueEstPret(const QString& AStrLecteur, QString* APtrMessage = nullptr, bool AEstUnLecteur = false);
  // The mount point of the file system that holds APath (made absolute), or
  // would hold it: the nearest existing folder above a missing path is taken.
  static QString PartieLecteur(const QString& APath);
};

class TQSPartition : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TQSPartition, TClasseNonInstanciable)
 public:
  // The serial number of the local volume holding APartionName (from the
  // file system's identifier, which lasts across restarts where the file
  // system has a UUID, else its device number); 0 for an empty name, a
  // remote disk, or when the system cannot answer.
  static uint32_t GetVolumeInformation(const QString& APartionName);
  // True when APartionName lies on a remote disk, or when the system cannot
  // tell its file system; false for an empty name.
  static bool EstDisqueDistant(const QString& APartionName);
};

}  // namespace ks
