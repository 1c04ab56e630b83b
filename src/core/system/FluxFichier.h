// Files as streams, with the sharing rules that keep two programs (or two
// openings in one program) from writing one file at the same time; the lock
// that processes take turns on; and the copy and the move of a file.
//
// An opening says what it does (read, or read and write) and what it allows
// the others: everything, reading only (deny write), or nothing (exclusive).
// An opening is refused when it wants to write while another denies writing,
// denies writing while another writes, or when either side is exclusive.
// The rules are kept with open-file-description locks (F_OFD_SETLK) on three
// marker bytes far past any real content:
//   - presence: every opening holds a read lock on it, an exclusive one a write lock;
//   - writer: every opening that may write holds a read lock on it;
//   - deny-write: every opening that denies writing holds a read lock on it.
// After taking its own locks, a writer checks that nobody else holds the
// deny-write byte, and an opening that denies writing that nobody else holds
// the writer byte, by asking whether a write lock there would be refused
// (F_OFD_GETLK, which takes nothing): two such openings racing may both be
// refused, never both admitted, and openings that do not clash never disturb
// each other. The locks are advisory (only openings made here obey them), go
// with the open file description, and are taken on regular files only (a
// device such as /dev/full has none).
//
// A lock file (TVerrouFichier) is the one other use of these locks: holding
// it is an exclusive opening of the file, waited for instead of refused.
//
// Files are created with mode 0660 narrowed by the umask: never
// world-writable.
//
// A stream belongs to one thread; the free routines may run on any.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Exception.h"
#include "core/system/Stream.h"

namespace ks {

// What an opening does. ofCreation creates the file, or empties it once the
// sharing has admitted the opening; it reads and writes. ofOuvertureOuCreation
// opens the file for reading and writing as it is, creating it empty when it
// is missing (one step: a file another process creates meanwhile is kept).
enum class TypeOuvertureFichier : uint8_t { ofLecture, ofLectureEcriture, ofCreation, ofOuvertureOuCreation };

// What an opening allows the others. Exclusive needs write access: asked
// with ofLecture it is taken as pfRefusEcriture, which still keeps writers out.
enum class TypePartageFichier : uint8_t { pfAucunRefus, pfRefusEcriture, pfExclusif };

// A file that could not be opened or changed; CodeErreur() is the system's
// error number (EAGAIN when the sharing of another opening refused it).
class EFileStreamError : public EStreamError {
  KS_CLASSE_DECLAREE(EFileStreamError, EStreamError)
 public:
  EFileStreamError(QString AMessage, int32_t ACodeErreur)
      : EStreamError(std::move(AMessage)), FCodeErreur(ACodeErreur) {}
  int32_t CodeErreur() const { return FCodeErreur; }

 private:
  int32_t FCodeErreur;
};
// "Impossible de créer le fichier %s (reason)".
class EFCreateError : public EFileStreamError {
  KS_CLASSE_DECLAREE(EFCreateError, EFileStreamError)
 public:
  using EFileStreamError::EFileStreamError;
};
// "Impossible d'ouvrir le fichier %s (reason)".
class EFOpenError : public EFileStreamError {
  KS_CLASSE_DECLAREE(EFOpenError, EFileStreamError)
 public:
  using EFileStreamError::EFileStreamError;
};

// A file or folder that could not be copied, moved or renamed.
class EInOutError : public Exception {
  KS_CLASSE_DECLAREE(EInOutError, Exception)
 public:
  using Exception::Exception;
};

class TFileStream : public TStream {
  KS_CLASSE_DECLAREE(TFileStream, TStream)
 public:
  // Opens AFileName, the position at 0. Raises EFOpenError (EFCreateError for
  // ofCreation) when the file is missing, is a folder, cannot be opened, or
  // when the sharing of another opening refuses this one.
  TFileStream(const QString& AFileName, TypeOuvertureFichier AOuverture, TypePartageFichier APartage);
  // Closes the file, which gives its locks back.
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  // Answers the bytes read: fewer than Count only at the end of the file or
  // on a refusal of the system.
  int32_t Read(void* Buffer, int32_t Count) override;
  // Answers the bytes written: fewer than Count on a refusal (disk full...).
  int32_t Write(const void* Buffer, int32_t Count) override;
  // Answers the new position; -1, the position unchanged, when refused.
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  // The file's size; -1 when the system cannot answer it.
  int64_t Size() override;
  // Cuts or extends the file (zeros); a position past the new end moves to
  // it. Raises EFileStreamError when refused.
  void SetSize(int64_t NewSize) override;

  const QString& FileName() const { return FFileName; }
  int Handle() const { return FHandle; }
  // True while the system still answers the facts of the open file.
  bool EstValide() const;
  // Writes the file's data through to the disk (fsync); false when the
  // system refused, which means written data may be lost.
  [[nodiscard]] bool Flush();
  // Gives the file the mode 0660 whatever the umask, so that the service's
  // group shares it; false when the system refused.
  bool PartagerAvecLeGroupe();
  // Renames the open file over ACible (replacing it at once), with the
  // permission bits ACible had; the file stays open with its locks, under
  // its new name. False, nothing changed, when the system refused. The
  // folder is not flushed (SynchroniserDossier).
  bool RemplacerFichier(const QString& ACible);

 private:
  QString FFileName;
  int FHandle = -1;
};

// A lock that processes (and threads) take turns on, through a lock file:
// the holder has the lock file open exclusively, as an exclusive TFileStream
// would, and the next one waits until it is given back. The lock file is
// created when missing, with mode 0660 (whatever the umask, so that the
// group shares it), and stays. A process that may only read the lock file
// takes turns with the others but shares its turn with such readers. The
// lock is not held when the lock file can be neither made nor opened (a
// folder nobody may write into).
class TVerrouFichier {
 public:
  // Waits for the lock of AChemin.
  explicit TVerrouFichier(const QString& AChemin);
  // Gives the lock back.
  ~TVerrouFichier();
  TVerrouFichier(const TVerrouFichier&) = delete;
  TVerrouFichier& operator=(const TVerrouFichier&) = delete;

  bool Tenu() const { return FHandle >= 0; }

 private:
  int FHandle = -1;
};

// Copies ASource to ADestination, with the source's modification time.
// Without AEcraser an existing destination is left as it is and the copy
// answers false; with it the destination is replaced at once, by a complete
// copy (written beside it, flushed, then renamed over it). The source is
// read with the sharing of a reader who denies nothing. A partial copy never
// remains. Answers true when the destination holds the copy.
bool CopierFichier(const QString& ASource, const QString& ADestination, bool AEcraser);

// Makes AContenu, from its start, the whole content of the file AChemin. What
// survives a crash: the bytes go to a new hidden file beside it
// (".<name>.<random>.tmp"), reach the disk, then take the name (the earlier
// file's permissions kept) and the folder is flushed; a crash leaves the
// earlier file or the new one, whole, and at most the hidden file. Answers
// false when a step is refused: the hidden file is then deleted and the
// earlier file left as it was (after a refused folder flush the new content
// may already stand under the name). TEcritureFichierEntier below is the same
// in its two steps.
bool EcrireFichierEntier(const QString& AChemin, TStream& AContenu);

// EcrireFichierEntier in its two steps, for a writer that names the hidden
// file or tells a refused write from a refused replacement: Ecrire puts the
// whole content in the hidden file, on the disk; Remplacer gives it the name
// (the earlier file's permissions kept) and flushes the folder. What survives
// a crash and what a refusal leaves: as EcrireFichierEntier; a writing not
// replaced (refused, or destroyed before) deletes its hidden file. It touches
// only the system (no stream of another thread, no registry): it may run on
// any thread, one thread at a time.
class TEcritureFichierEntier {
 public:
  // The file AChemin and its hidden file ATemporaire (a path beside it, made
  // anew: what a crash left there goes, never followed; empty:
  // ".<name>.<random>.tmp").
  explicit TEcritureFichierEntier(QString AChemin, QString ATemporaire = QString());
  ~TEcritureFichierEntier();
  TEcritureFichierEntier(const TEcritureFichierEntier&) = delete;
  TEcritureFichierEntier& operator=(const TEcritureFichierEntier&) = delete;

  // The hidden file's path (known once Ecrire ran for a random one).
  const QString& Temporaire() const { return FTemporaire; }
  // Makes the hidden file and writes AContenu into it from its start, to the
  // disk. False when refused (the hidden file deleted). REQUIRES: called once.
  bool Ecrire(TStream& AContenu);
  // After an Ecrire that answered true: the hidden file takes the name, the
  // folder is flushed. False when refused.
  bool Remplacer();

 private:
  // Nouvelle: nothing made; Ecrite: the hidden file whole, not replaced;
  // Finie: replaced, or nothing left to delete.
  enum class TEtat : uint8_t { Nouvelle, Ecrite, Finie };
  QString FChemin;
  QString FTemporaire;
  TEtat FEtat = TEtat::Nouvelle;
};

// Writes the entries of the folder AChemin through to the disk (a file
// created or renamed there survives a crash once this answered true).
bool SynchroniserDossier(const QString& AChemin);

// Moves ASource to ADestination, replacing it, also across volumes: a
// rename, else a copy that reached the disk followed by the removal of the
// source. Answers false when the file is not at its new place; when only the
// removal failed, the copy stays and the answer is false too.
bool DeplacerFichier(const QString& ASource, const QString& ADestination);

}  // namespace ks
