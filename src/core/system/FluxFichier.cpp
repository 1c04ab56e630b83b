/*
 * Implements streams, a waiting lock and whole-file operations directly on POSIX descriptors. A
 * stream opening and the source side of a copy pass through the same sharing step, which locks
 * marker bytes and reports a clash as EAGAIN; the lock file waits on one of those bytes instead. A
 * replacing copy and a whole-content write fill a new file under another name, flush it, then
 * rename it over the target, so the name passes from old content to new in one step. Failures
 * surface as exceptions from the stream's constructor and SetSize, and as short counts, -1 or
 * false elsewhere.
 */
#include "core/system/FluxFichier.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "core/objects/ChainesRessources.h"

namespace ks {

// The code below reads these texts through functions named FluxFichier_RS_ plus the second
// argument. Where there are placeholders, %1 takes the file name and %2 the text from Raison, in
// that order.
KS_CHAINE_RESSOURCE(FluxFichier, FichierEnCoursUtilisation, "fichier en cours d'utilisation")
KS_CHAINE_RESSOURCE(FluxFichier, CreationImpossible, "Impossible de créer le fichier %1 (%2)")
KS_CHAINE_RESSOURCE(FluxFichier, OuvertureImpossible, "Impossible d'ouvrir le fichier %1 (%2)")
KS_CHAINE_RESSOURCE(FluxFichier, TailleImpossible, "Impossible de changer la taille du fichier %1 (%2)")

namespace {

// The marker bytes of the sharing rules, far past any content a file holds.
constexpr off_t cOctetPresence = off_t(1) << 62;
// Byte-range locks conflict only where their ranges overlap, so three neighbouring offsets act as
// three independent locks. Locking beyond the end of a file is allowed and does not lengthen it.
constexpr off_t cOctetEcrivain = cOctetPresence + 1;
constexpr off_t cOctetRefusEcriture = cOctetPresence + 2;

struct flock VerrouSur(short AType, off_t AOctet) {
  // The zeroing matters for l_pid: the F_OFD_ commands refuse a request in which it is not 0.
  struct flock verrou {};
  verrou.l_type = AType;
  verrou.l_whence = SEEK_SET;
  verrou.l_start = AOctet;
  // One byte exactly: a length of 0 would mean "to the end of the file", and a presence lock would
  // then cover the other two markers as well.
  verrou.l_len = 1;
  return verrou;
}

// Takes (or gives back, F_UNLCK) a lock of this open file description on
// AOctet without waiting; answers 0 or the error (EAGAIN for a conflict).
int Verrouiller(int AHandle, short AType, off_t AOctet) {
  struct flock verrou = VerrouSur(AType, AOctet);
  while (::fcntl(AHandle, F_OFD_SETLK, &verrou) != 0) {
    if (errno == EINTR) continue;
    // POSIX lets a conflict be reported as either EACCES or EAGAIN; folding them into one value
    // leaves Raison and the callers a single code to recognise.
    return errno == EACCES ? EAGAIN : errno;
  }
  return 0;
}

// 0 when no other open file description holds a lock on AOctet (ours do not
// count), EAGAIN when one does, or the error of the question.
int PersonneNeDetient(int AHandle, off_t AOctet) {
  // The question is put for a write lock because that conflicts with read locks too; asking for a
  // read lock would miss the read locks by which openings declare themselves. The kernel
  // overwrites l_type with F_UNLCK when nothing stands in the way.
  struct flock verrou = VerrouSur(F_WRLCK, AOctet);
  if (::fcntl(AHandle, F_OFD_GETLK, &verrou) != 0) return errno;
  return verrou.l_type == F_UNLCK ? 0 : EAGAIN;
}

// Takes the locks that say what this opening does and refuses, then checks
// that no other opening clashes with it. Answers 0 or the error.
int AppliquerPartage(int AHandle, bool AEcriture, TypePartageFichier APartage) {
  // A write lock on the presence byte conflicts with the lock every other opening takes there, so
  // the other markers are not needed. Without write access the exclusive case falls through, since
  // the system grants a write lock only on a descriptor open for writing.
  if (APartage == TypePartageFichier::pfExclusif && AEcriture) return Verrouiller(AHandle, F_WRLCK, cOctetPresence);
  const bool refusEcriture = APartage != TypePartageFichier::pfAucunRefus;
  // An error return leaves the locks already taken in place; the callers then close the
  // descriptor, which gives them back.
  if (int e = Verrouiller(AHandle, F_RDLCK, cOctetPresence)) return e;
  if (AEcriture)
    if (int e = Verrouiller(AHandle, F_RDLCK, cOctetEcrivain)) return e;
  if (refusEcriture)
    if (int e = Verrouiller(AHandle, F_RDLCK, cOctetRefusEcriture)) return e;
  // The questions come after both declarations. If a writer and a write-denying opening race,
  // whichever asks last finds the other's lock; asking before locking could let both find nothing
  // and both enter.
  if (AEcriture)
    if (int e = PersonneNeDetient(AHandle, cOctetRefusEcriture)) return e;
  if (refusEcriture)
    if (int e = PersonneNeDetient(AHandle, cOctetEcrivain)) return e;
  return 0;
}

QString Raison(int ACode) {
  // For EAGAIN the system's own text would speak of a temporarily unavailable resource, so a
  // sharing conflict gets its own wording.
  return ACode == EAGAIN ? FluxFichier_RS_FichierEnCoursUtilisation() : qt_error_string(ACode);
}

int Ouvrir(const QByteArray& AChemin, int AFlags, mode_t AMode = 0) {
  int handle;
  // O_CLOEXEC keeps the descriptor out of programs started by exec. An inherited one would share
  // the open file description, and its locks would outlive our close.
  do handle = ::open(AChemin.constData(), AFlags | O_CLOEXEC, AMode);
  while (handle < 0 && errno == EINTR);
  return handle;
}

// Writes all of ATaille bytes; false on a refusal.
bool EcrireTout(int AHandle, const char* ADonnees, std::size_t ATaille) {
  while (ATaille > 0) {
    const ssize_t n = ::write(AHandle, ADonnees, ATaille);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // The system may accept only part of a request: of 1000 bytes with 600 taken, the next turn
    // starts at byte 600 with 400 left.
    ADonnees += n;
    ATaille -= std::size_t(n);
  }
  return true;
}

// Copies the content of ASource into ADestination, gives it the source's
// times and sends it to the disk.
bool CopierContenu(int ASource, int ADestination, const struct stat& AEtatSource) {
  std::vector<char> tampon(1 << 20);
  for (;;) {
    const ssize_t n = ::read(ASource, tampon.data(), tampon.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    if (!EcrireTout(ADestination, tampon.data(), std::size_t(n))) return false;
  }
  // The times are set after the last write, because each write moves the modification time to now,
  // and before fsync, so that they are flushed with the content.
  const struct timespec temps[2] = {AEtatSource.st_atim, AEtatSource.st_mtim};
  return ::futimens(ADestination, temps) == 0 && ::fsync(ADestination) == 0;
}

// Closes a descriptor at the end of a scope.
struct TDescripteur {
  int Handle;
  ~TDescripteur() {
    if (Handle >= 0) ::close(Handle);
  }
  // Closes now, answering whether the system accepted (an error of a
  // deferred write can show here).
  bool Fermer() {
    const int h = Handle;
    // Cleared before the close, whose result does not matter here: the destructor must not close
    // the same number again, as another thread may have received it for a new file meanwhile.
    Handle = -1;
    return ::close(h) == 0;
  }
};

}  // namespace

// ---------------------------------------------------------------------------

TFileStream::TFileStream(const QString& AFileName, TypeOuvertureFichier AOuverture, TypePartageFichier APartage)
    : FFileName(AFileName) {
  const bool creation = AOuverture == TypeOuvertureFichier::ofCreation;
  const bool creerSiAbsent = creation || AOuverture == TypeOuvertureFichier::ofOuvertureOuCreation;
  const bool ecriture = AOuverture != TypeOuvertureFichier::ofLecture;
  const auto echec = [&](int ACode) {
    if (creation)
      throw EFCreateError(FluxFichier_RS_CreationImpossible().arg(AFileName, Raison(ACode)),
                          ACode);
    throw EFOpenError(FluxFichier_RS_OuvertureImpossible().arg(AFileName, Raison(ACode)), ACode);
  };
  // Never O_TRUNC here: a file is emptied only once the sharing admitted us.
  TDescripteur handle{
      Ouvrir(QFile::encodeName(AFileName), (ecriture ? O_RDWR : O_RDONLY) | (creerSiAbsent ? O_CREAT : 0), 0660)};
  if (handle.Handle < 0) echec(errno);
  struct stat etat {};
  if (::fstat(handle.Handle, &etat) != 0) echec(errno);
  // The system lets a folder be opened for reading, so this case has to be refused explicitly.
  if (S_ISDIR(etat.st_mode)) echec(EISDIR);
  if (S_ISREG(etat.st_mode))
    if (int e = AppliquerPartage(handle.Handle, ecriture, APartage)) echec(e);
  if (creation && ::ftruncate(handle.Handle, 0) != 0) echec(errno);
  // Ownership moves to the stream only once nothing can fail any more. A constructor that throws
  // does not run its class's destructor, so until here the local holder is what closes the file.
  FHandle = handle.Handle;
  handle.Handle = -1;
}

TFileStream::~TFileStream() {
  if (FHandle >= 0) ::close(FHandle);
}

int32_t TFileStream::Read(void* Buffer, int32_t Count) {
  auto* octets = static_cast<char*>(Buffer);
  int32_t lus = 0;
  while (lus < Count) {
    const ssize_t n = ::read(FHandle, octets + lus, std::size_t(Count - lus));
    if (n < 0 && errno == EINTR) continue;
    // End of file and error both stop the loop, and the bytes already obtained are still counted.
    // A Count of 0 or less returns 0 without calling the system.
    if (n <= 0) break;
    lus += int32_t(n);
  }
  return lus;
}

int32_t TFileStream::Write(const void* Buffer, int32_t Count) {
  const auto* octets = static_cast<const char*>(Buffer);
  int32_t ecrits = 0;
  while (ecrits < Count) {
    const ssize_t n = ::write(FHandle, octets + ecrits, std::size_t(Count - ecrits));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    ecrits += int32_t(n);
  }
  return ecrits;
}

int64_t TFileStream::Seek(int64_t Offset, TSeekOrigin Origin) {
  const int origine = Origin == TSeekOrigin::soBeginning ? SEEK_SET
                      : Origin == TSeekOrigin::soCurrent ? SEEK_CUR
                                                         : SEEK_END;
  return ::lseek(FHandle, off_t(Offset), origine);
}

int64_t TFileStream::Size() {
  struct stat etat {};
  return ::fstat(FHandle, &etat) == 0 ? int64_t(etat.st_size) : -1;
}

void TFileStream::SetSize(int64_t NewSize) {
  if (::ftruncate(FHandle, off_t(NewSize)) != 0) {
    // Saved at once, because building the message can change errno.
    const int e = errno;
    throw EFileStreamError(
        FluxFichier_RS_TailleImpossible().arg(FFileName, Raison(e)), e);
  }
  // ftruncate leaves the position alone. Cut to 200 bytes with the position at 500, the next write
  // would leave 300 zero bytes before it; the position goes back to 200 instead, while one at 100
  // stays.
  if (Position() > NewSize) Seek(NewSize, TSeekOrigin::soBeginning);
}

bool TFileStream::EstValide() const {
  struct stat etat {};
  return FHandle >= 0 && ::fstat(FHandle, &etat) == 0;
}

bool TFileStream::Flush() { return ::fsync(FHandle) == 0; }

bool TFileStream::PartagerAvecLeGroupe() { return ::fchmod(FHandle, 0660) == 0; }

bool TFileStream::RemplacerFichier(const QString& ACible) {
  const QByteArray cible = QFile::encodeName(ACible);
  struct stat etat {};
  // The mask drops the file type bits: 0100640 becomes 0640. When the target does not exist, stat
  // fails and the open file keeps its own mode.
  if (::stat(cible.constData(), &etat) == 0 && ::fchmod(FHandle, etat.st_mode & 07777) != 0) return false;
  if (::rename(QFile::encodeName(FFileName).constData(), cible.constData()) != 0) return false;
  // Updated only after the rename succeeded, since a later call uses this name as the source of
  // its rename.
  FFileName = ACible;
  return true;
}

// ---------------------------------------------------------------------------

TVerrouFichier::TVerrouFichier(const QString& AChemin) {
  const QByteArray chemin = QFile::encodeName(AChemin);
  short type = F_WRLCK;
  // Trying O_EXCL first tells creation from opening: only the process that made the file sets its
  // mode, which the system allows to the owner or a privileged process. O_NOFOLLOW refuses a
  // symbolic link as the last part of the path.
  FHandle = Ouvrir(chemin, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0660);
  if (FHandle >= 0) {
    ::fchmod(FHandle, 0660);
  } else if ((FHandle = Ouvrir(chemin, O_RDWR | O_NOFOLLOW)) < 0) {
    // A write lock needs write access: one who may only read takes a read lock.
    FHandle = Ouvrir(chemin, O_RDONLY | O_NOFOLLOW);
    type = F_RDLCK;
  }
  if (FHandle < 0) return;
  struct flock verrou = VerrouSur(type, cOctetPresence);
  int resultat;
  while ((resultat = ::fcntl(FHandle, F_OFD_SETLKW, &verrou)) != 0 && errno == EINTR) {
  }
  // The handle goes back to -1, so Tenu answers false and the destructor has nothing to close.
  if (resultat != 0) ::close(std::exchange(FHandle, -1));
}

TVerrouFichier::~TVerrouFichier() {
  if (FHandle >= 0) ::close(FHandle);
}

// ---------------------------------------------------------------------------

bool CopierFichier(const QString& ASource, const QString& ADestination, bool AEcraser) {
  TDescripteur source{Ouvrir(QFile::encodeName(ASource), O_RDONLY)};
  struct stat etat {};
  if (source.Handle < 0 || ::fstat(source.Handle, &etat) != 0 || !S_ISREG(etat.st_mode)) return false;
  // An exclusive opening of the source elsewhere refuses the copy; an ordinary writer does not.
  // The lock lasts until the descriptor closes on return.
  if (AppliquerPartage(source.Handle, false, TypePartageFichier::pfAucunRefus) != 0) return false;

  const QByteArray cible = QFile::encodeName(ADestination);
  // Without replacement the destination itself is created, which fails when
  // it exists; with it, a new file beside it is renamed over it at the end.
  QByteArray ecrit = cible;
  TDescripteur destination{-1};
  if (!AEcraser) {
    destination.Handle = Ouvrir(cible, O_WRONLY | O_CREAT | O_EXCL, 0660);
  } else {
    for (int essai = 0; essai < 16 && destination.Handle < 0; ++essai) {
      // The new name stays in the target's folder because rename cannot cross file systems. Only a
      // name already taken earns another try, sixteen at most; any other error would just repeat.
      ecrit = cible + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
      destination.Handle = Ouvrir(ecrit, O_WRONLY | O_CREAT | O_EXCL, 0660);
      if (destination.Handle < 0 && errno != EEXIST) break;
    }
  }
  if (destination.Handle < 0) return false;
  const bool copie = CopierContenu(source.Handle, destination.Handle, etat) && destination.Fermer() &&
                     (!AEcraser || ::rename(ecrit.constData(), cible.constData()) == 0);
  // Without AEcraser this name is the destination itself, but O_EXCL guarantees that this call
  // created it, so no earlier file is deleted here.
  if (!copie) ::unlink(ecrit.constData());
  return copie;
}

TEcritureFichierEntier::TEcritureFichierEntier(QString AChemin, QString ATemporaire)
    : FChemin(std::move(AChemin)), FTemporaire(std::move(ATemporaire)) {}

TEcritureFichierEntier::~TEcritureFichierEntier() {
  if (FEtat == TEtat::Ecrite) ::unlink(QFile::encodeName(FTemporaire).constData());
}

bool TEcritureFichierEntier::Ecrire(TStream& AContenu) {
  if (FEtat != TEtat::Nouvelle) return false;
  // Set before any work, so that every failure exit leaves the destructor nothing to delete and a
  // second call is refused. Only complete success moves the state to Ecrite.
  FEtat = TEtat::Finie;
  TDescripteur fichier{-1};
  if (FTemporaire.isEmpty()) {
    const qsizetype barre = FChemin.lastIndexOf(u'/');
    // For "/srv/a.txt" the slash is at 4, giving "/srv/" and "a.txt", hence "/srv/.a.txt.".
    // Without a slash the index is -1 and the folder part comes out empty.
    const QString prefixe = FChemin.left(barre + 1) + u'.' + FChemin.mid(barre + 1) + u'.';
    for (int essai = 0; essai < 16 && fichier.Handle < 0; ++essai) {
      FTemporaire = prefixe + QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
      fichier.Handle = Ouvrir(QFile::encodeName(FTemporaire), O_WRONLY | O_CREAT | O_EXCL, 0660);
      if (fichier.Handle < 0 && errno != EEXIST) break;
    }
  } else {
    // What a crash left under the given name goes first: the file is made
    // anew, never an existing one (nor what a link points to) opened.
    const QByteArray temporaire = QFile::encodeName(FTemporaire);
    ::unlink(temporaire.constData());
    fichier.Handle = Ouvrir(temporaire, O_WRONLY | O_CREAT | O_EXCL, 0660);
  }
  if (fichier.Handle < 0) return false;
  AContenu.SetPosition(0);
  const int64_t taille = AContenu.Size();
  std::vector<char> tampon(1 << 20);
  int64_t copies = 0;
  bool ecrit = true;
  for (int32_t lus; ecrit && copies < taille && (lus = AContenu.Read(tampon.data(), int32_t(tampon.size()))) > 0;) {
    ecrit = EcrireTout(fichier.Handle, tampon.data(), std::size_t(lus));
    copies += lus;
  }
  // The size taken at the start must match exactly: content that ends early is refused, and so is
  // a size of -1, for which the loop does not run and copies stays 0.
  ecrit = ecrit && copies == taille && ::fsync(fichier.Handle) == 0;
  // Fermer stands first so that it runs even after a failed write, and its own error counts as a
  // failed write.
  ecrit = fichier.Fermer() && ecrit;
  if (!ecrit) {
    ::unlink(QFile::encodeName(FTemporaire).constData());
    return false;
  }
  FEtat = TEtat::Ecrite;
  return true;
}

bool TEcritureFichierEntier::Remplacer() {
  if (FEtat != TEtat::Ecrite) return false;
  FEtat = TEtat::Finie;
  const QByteArray temporaire = QFile::encodeName(FTemporaire);
  const QByteArray cible = QFile::encodeName(FChemin);
  struct stat etat {};
  // A missing target has no permissions to carry over and counts as success. Otherwise they are
  // applied before the rename, so the name does not show the new content with another mode.
  const bool droits =
      ::stat(cible.constData(), &etat) != 0 || ::chmod(temporaire.constData(), etat.st_mode & 07777) == 0;
  if (!droits || ::rename(temporaire.constData(), cible.constData()) != 0) {
    ::unlink(temporaire.constData());
    return false;
  }
  const qsizetype barre = FChemin.lastIndexOf(u'/');
  // "a.txt" gives an empty path, which SynchroniserDossier takes as the current folder; "/a.txt"
  // gives "/", and "/srv/a.txt" gives "/srv".
  return SynchroniserDossier(barre < 0 ? QString() : (barre == 0 ? QStringLiteral("/") : FChemin.left(barre)));
}

bool EcrireFichierEntier(const QString& AChemin, TStream& AContenu) {
  TEcritureFichierEntier ecriture(AChemin);
  return ecriture.Ecrire(AContenu) && ecriture.Remplacer();
}

bool SynchroniserDossier(const QString& AChemin) {
  const int dossier = Ouvrir(QFile::encodeName(AChemin.isEmpty() ? QStringLiteral(".") : AChemin),
                             O_RDONLY | O_DIRECTORY);
  if (dossier < 0) return false;
  const bool synchronise = ::fsync(dossier) == 0;
  ::close(dossier);
  return synchronise;
}

bool DeplacerFichier(const QString& ASource, const QString& ADestination) {
  const QByteArray source = QFile::encodeName(ASource);
  if (::rename(source.constData(), QFile::encodeName(ADestination).constData()) == 0) return true;
  // EXDEV means the two paths lie on different file systems, the one refusal a copy can get round.
  // The source is removed only after the copy has succeeded.
  if (errno != EXDEV) return false;
  return CopierFichier(ASource, ADestination, true) && ::unlink(source.constData()) == 0;
}

KS_CLASSE_DEFINIE(EFileStreamError)
KS_CLASSE_DEFINIE(EFCreateError)
KS_CLASSE_DEFINIE(EFOpenError)
KS_CLASSE_DEFINIE(EInOutError)
KS_CLASSE_DEFINIE(TFileStream)

}  // namespace ks
