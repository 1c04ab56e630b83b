/*
 * Provides path, file, folder and disk operations over Linux system calls, reporting failure
 * through false, zero, an empty value or a status. Names pass through Encoder on their way to the
 * kernel, and every folder listing goes through Parcourir, which tells files, folders and links
 * apart for its visitors. Recursive operations do not descend into a link that leads to a folder,
 * so they stay inside the tree they were given and cannot loop. File dates are converted by
 * VersDateTime into local days counted from 30 December 1899, with the time as a fraction. Nothing
 * is remembered between calls, so each answer reflects the file system at that moment.
 */
#include "core/system/Fichiers.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <linux/magic.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QUuid>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <string>
#include <charconv>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/system/FluxFichier.h"
#include "core/system/FusionDossiers.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(Fichiers, DisqueInaccessible, "Le disque est inaccessible.")

namespace {

constexpr QChar cSeparateur = QLatin1Char('/');

// The result is a temporary: its constData() is valid only until the end of the full expression,
// so code that needs the bytes longer keeps the QByteArray in a variable.
QByteArray Encoder(const QString& AChemin) { return QFile::encodeName(AChemin); }

// An empty text becomes "/", the root. TPath::Make therefore tests for an empty folder before it
// calls Joindre.
QString AvecSeparateurFinal(const QString& AChemin) {
  return AChemin.endsWith(cSeparateur) ? AChemin : AChemin + cSeparateur;
}

QString Joindre(const QString& ARepertoire, const QString& ANom) { return AvecSeparateurFinal(ARepertoire) + ANom; }

// The folder part of a path, with its final '/' (empty when there is none).
QString PartieRepertoire(const QString& AChemin) { return AChemin.left(AChemin.lastIndexOf(cSeparateur) + 1); }

// AChemin made absolute against the current folder, "." and ".." resolved
// by their text; a final '/' is kept.
QString Developper(const QString& AChemin) {
  // An empty path stays empty; otherwise it would turn into the current folder.
  if (AChemin.isEmpty()) return {};
  // cleanPath drops a final '/', hence the next line. From /home/x, "../a/" becomes "/home/a" here
  // and then "/home/a/".
  QString absolu = QDir::cleanPath(AChemin.startsWith(cSeparateur) ? AChemin : Joindre(QDir::currentPath(), AChemin));
  if (AChemin.endsWith(cSeparateur)) absolu = AvecSeparateurFinal(absolu);
  return absolu;
}

bool EstMasque(const QString& ANom) { return ANom.contains(QLatin1Char('*')) || ANom.contains(QLatin1Char('?')); }

// Only '*' and '?' are wildcards: a '[' stands for itself.
bool Correspond(const QString& AMasque, const QString& ANom) {
  // "*.*" alone matches every name, even one without a dot, which fnmatch would refuse. Inside a
  // longer mask such as "L*.*" the dot is still required.
  if (AMasque == QLatin1String("*.*") || AMasque == QLatin1String("*")) return true;
  QByteArray masque = Encoder(AMasque);
  // "[[]" is a set holding only '[', so "a[1].txt" becomes "a[[]1].txt" and matches that very
  // name. FNM_NOESCAPE does the same for the backslash, which stays an ordinary character. Letter
  // case counts, and '*' also takes a leading dot.
  masque.replace("[", "[[]");
  return ::fnmatch(masque.constData(), Encoder(ANom).constData(), FNM_NOESCAPE) == 0;
}

// Both flags are true for a link that leads to a folder. Code that descends or deletes must test
// Repertoire && !Lien.
struct TEntree {
  QString Nom;
  bool Repertoire = false;  // a folder, or a link that leads to one
  bool Lien = false;        // a symbolic link
};

// unique_ptr does not call its deleter on a null pointer, so a failed opendir needs no special
// care.
struct FermerRepertoire {
  void operator()(DIR* d) const { ::closedir(d); }
};
using TListage = std::unique_ptr<DIR, FermerRepertoire>;

// Lists the entries of ARepertoire other than "." and ".." in the system's
// order, handing each to AVisiter until it answers false. Answers 0 when the
// listing ran to its end or was stopped, else the system's error.
template <class Visiter>
int Parcourir(const QString& ARepertoire, Visiter&& AVisiter) {
  TListage listage(::opendir(Encoder(ARepertoire.isEmpty() ? QStringLiteral(".") : ARepertoire).constData()));
  if (!listage) return errno;
  // This descriptor belongs to the DIR and is closed with it; it must not be closed separately.
  const int dossier = ::dirfd(listage.get());
  for (;;) {
    // readdir answers null both at the end and on failure, and only errno tells them apart. It is
    // reset at each turn because the visitor or fstatat may have changed it.
    errno = 0;
    const dirent* d = ::readdir(listage.get());
    if (!d) return errno;
    // These two would send every recursive caller back into the same folder or its parent.
    if (std::strcmp(d->d_name, ".") == 0 || std::strcmp(d->d_name, "..") == 0) continue;
    TEntree entree;
    entree.Nom = QFile::decodeName(d->d_name);
    unsigned char type = d->d_type;
    struct stat etat {};
    // Some file systems do not give the type in the listing, so it is asked for without following
    // links. If that fails too, the entry is treated as a file.
    if (type == DT_UNKNOWN && ::fstatat(dossier, d->d_name, &etat, AT_SYMLINK_NOFOLLOW) == 0)
      type = S_ISLNK(etat.st_mode) ? DT_LNK : S_ISDIR(etat.st_mode) ? DT_DIR : DT_REG;
    entree.Lien = type == DT_LNK;
    // For a link, the second fstatat follows it to its target. A link whose target is missing
    // therefore has Lien true and Repertoire false, and is handled like a file.
    entree.Repertoire =
        type == DT_DIR || (entree.Lien && ::fstatat(dossier, d->d_name, &etat, 0) == 0 && S_ISDIR(etat.st_mode));
    if (!AVisiter(entree)) return 0;
  }
}

// Follows links, so a broken link counts as missing. On failure errno holds the cause, which
// ExistantAuDessus reads.
bool Etat(const QString& AChemin, struct stat& AEtat) { return ::stat(Encoder(AChemin).constData(), &AEtat) == 0; }

// The path of the first entry matching AChemin (whose file name may be a
// mask), or an empty text.
QString PremiereEntree(const QString& AChemin) {
  const QString nom = AChemin.mid(AChemin.lastIndexOf(cSeparateur) + 1);
  // Only the last part of the path may hold wildcards; without any, the path itself is the answer
  // if it exists.
  if (!EstMasque(nom)) return TPath::Exists(AChemin) ? AChemin : QString();
  const QString repertoire = PartieRepertoire(AChemin);
  QString trouve;
  // "First" means first in the system's order, which is not alphabetical. The visitor returns
  // false to stop there.
  Parcourir(repertoire, [&](const TEntree& e) {
    if (!Correspond(nom, e.Nom)) return true;
    // The folder part already ends with '/'. For a bare mask it is empty: the current folder is
    // listed and the result is a bare name.
    trouve = repertoire + e.Nom;
    return false;
  });
  return trouve;
}

TDateTime VersDateTime(int64_t ASecondes, int64_t ANanosecondes) {
  // The local time of the system's zone, as QDateTime gives it, through the
  // C library at once (a folder's walk reads thousands of them).
  const int64_t ms = ASecondes * 1000 + ANanosecondes / 1000000;
  // Rounds down for dates before 1970 as well, so that the milliseconds left over are never
  // negative: -1 ms gives second -1 and a remainder of 999, while -1000 ms gives second -1 and a
  // remainder of 0.
  const int64_t secondes = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
  const time_t t = time_t(secondes);
  struct tm local {};
  // localtime_r fails when the year does not fit its structure; QDateTime then does the
  // conversion.
  if (!::localtime_r(&t, &local)) {
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(ms);
    return double(QDate(1899, 12, 30).daysTo(date.date())) + date.time().msecsSinceStartOfDay() / 86400000.0;
  }
  // Computed once, on the first call. 1 January 1970 is day 25569, so noon of that day gives
  // 25569.5.
  static const int64_t cJourEpoque = QDate(1899, 12, 30).toJulianDay();
  const int64_t jour = QDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday).toJulianDay() - cJourEpoque;
  // A leap second, 60, is held at 59 so that the time of day cannot spill into the next day.
  const int64_t msJour = ((int64_t(local.tm_hour) * 60 + local.tm_min) * 60 + std::min(local.tm_sec, 59)) * 1000 +
                         (ms - secondes * 1000);
  return double(jour) + double(msJour) / 86400000.0;
}

// The nearest existing path at or above AChemin (made absolute), and its
// facts. Climbs only past missing entries: any other error (a lost network
// share, say) stops the climb, so that the error shows to the caller.
QString ExistantAuDessus(const QString& AChemin, struct stat& AEtat, int& AErreur) {
  QString chemin = Developper(AChemin);
  // With a final '/', the first step up would only remove that slash and test the same name again.
  if (chemin.size() > 1 && chemin.endsWith(cSeparateur)) chemin.chop(1);
  for (;;) {
    AErreur = Etat(chemin, AEtat) ? 0 : errno;
    // The root is the last stop, which guarantees that the loop ends. A caller must look at
    // AErreur, since the returned path may be one that could not be read.
    if ((AErreur != ENOENT && AErreur != ENOTDIR) || chemin == cSeparateur) return chemin;
    const qsizetype separateur = chemin.lastIndexOf(cSeparateur);
    // For "/a" the separator is at 0 and the parent is "/", not an empty text. An empty AChemin
    // ends at "/" as well.
    chemin = separateur <= 0 ? QString(cSeparateur) : chemin.left(separateur);
  }
}

// Callers cast f_type to 32 bits first, because some of these constants have the top bit set and
// would not compare equal if f_type were sign-extended. Every FUSE mount counts as remote, even
// one backed by a local disk.
bool EstSystemeDistant(uint32_t AType) {
  switch (AType) {
    case NFS_SUPER_MAGIC:
    case SMB_SUPER_MAGIC:
    case SMB2_SUPER_MAGIC:
    case CIFS_SUPER_MAGIC:
    case FUSE_SUPER_MAGIC:
    case V9FS_MAGIC:
    case CEPH_SUPER_MAGIC:
    case AFS_SUPER_MAGIC:
    case AFS_FS_MAGIC:
    case CODA_SUPER_MAGIC:
    case NCP_SUPER_MAGIC: return true;
    default: return false;
  }
}

// Turns a system error into a disk state. An error that is not listed becomes DS_UnKnown, for
// which the message loses the system's own wording.
EDiskStatus StatutDeLErreur(int AErreur) {
  switch (AErreur) {
    case ENOENT:
    case ENOTDIR: return EDiskStatus::DS_PathNotFound;
    case ENXIO: return EDiskStatus::DS_DriveIsInvalid;
    case ENOMEDIUM: return EDiskStatus::DS_NoDiskInDrive;
    case EACCES:
    case EPERM: return EDiskStatus::DS_DiskIsUnAccessible;
    case ENOSPC:
    case EDQUOT: return EDiskStatus::DS_DiskIsFull;
    case EIO:
    case EUCLEAN: return EDiskStatus::DS_DiskIsCorrupted;
    case EMEDIUMTYPE:
    case ENODEV: return EDiskStatus::DS_DiskIsUnFormatted;
    case EROFS: return EDiskStatus::DS_DiskIsWriteProtected;
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case ETIMEDOUT:
    case ESTALE: return EDiskStatus::DS_NetworkUnReachable;
    default: return EDiskStatus::DS_UnKnown;
  }
}

// The texts of the states; only DS_UnKnown has its own, the others take the
// system's text for the error.
QString TexteStatut(EDiskStatus AStatut) {
  return AStatut == EDiskStatus::DS_UnKnown ? Fichiers_RS_DisqueInaccessible() : QString();
}

}  // namespace

// ---------------------------------------------------------------------------

QString TPath::Make(const QString& ADirectory, const QString& AFileName, bool AExpand) {
  // An absolute file name wins over the folder: "/a" with "b" gives "/a/b", but with "/b" gives
  // "/b".
  const QString chemin =
      ADirectory.isEmpty() || AFileName.startsWith(cSeparateur) ? AFileName : Joindre(ADirectory, AFileName);
  return AExpand ? Developper(chemin) : chemin;
}

bool TPath::Exists(const QString& APath) {
  // True for a folder as well as a file; a link counts only if its target exists.
  struct stat etat {};
  return !APath.isEmpty() && Etat(APath, etat);
}

QString TPath::SubstituerVariablesDEnvironnement(const QString& APath) {
  QString resultat;
  qsizetype i = 0;
  while (i < APath.size()) {
    // fin is -1 when this character is not a '%' or when no other '%' follows it.
    const qsizetype fin = APath[i] == QLatin1Char('%') ? APath.indexOf(QLatin1Char('%'), i + 1) : -1;
    // "%%" encloses no name and is not a variable. With X set to 1, "50%%X%" keeps the first '%'
    // and then reads %X%, giving "50%1".
    if (fin > i + 1) {
      const QString nom = APath.mid(i + 1, fin - i - 1);
      if (qEnvironmentVariableIsSet(nom.toLocal8Bit().constData())) {
        // A variable that is set but empty is replaced by nothing. The inserted value is not
        // scanned again, so a '%' inside it stays as it is.
        resultat += qEnvironmentVariable(nom.toLocal8Bit().constData());
        i = fin + 1;
        continue;
      }
    }
    // Not a known variable: the '%' stays, and may open the next one.
    resultat += APath[i++];
  }
  return resultat;
}

QString RepertoireTemporaire() { return AvecSeparateurFinal(QDir::tempPath()); }

QString CheminExecutable() {
  char chemin[4096];
  const ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin);
  // readlink neither adds a final zero nor reports a cut, so a completely full buffer is treated
  // as a failure rather than as a path that may be truncated.
  if (n <= 0 || std::size_t(n) == sizeof chemin) return {};
  return QFile::decodeName(QByteArray(chemin, n));
}

QString RepertoireExecutable() { return PartieRepertoire(CheminExecutable()); }

// ---------------------------------------------------------------------------

bool TFile::Delete(const QString& APath) {
  // lstat looks at the name itself: a link is removed and its target kept, and a broken link can
  // be deleted. A folder is refused, even when empty.
  struct stat etat {};
  return ::lstat(Encoder(APath).constData(), &etat) == 0 && !S_ISDIR(etat.st_mode) &&
         ::unlink(Encoder(APath).constData()) == 0;
}

bool TFile::Exists(const QString& APath) {
  struct stat etat {};
  // Anything that is not a folder counts, devices and pipes included.
  return !APath.isEmpty() && Etat(APath, etat) && !S_ISDIR(etat.st_mode);
}

namespace {

// The creation date set by ModifierDateDeCreationDuFichier: milliseconds
// since 1970 (UTC) in decimal digits, in the extended attribute below.
constexpr const char* cAttributDateCreation = "user.creation_time";

bool LireDateCreationPosee(const QByteArray& AChemin, TDateTime& ADate) {
  char texte[32];
  // The value has no final zero, so only its n bytes are read. A longer one than the buffer makes
  // getxattr fail, and the date counts as not set.
  const ssize_t n = ::getxattr(AChemin.constData(), cAttributDateCreation, texte, sizeof texte - 1);
  if (n <= 0) return false;
  int64_t millisecondes = 0;
  const auto [fin, erreur] = std::from_chars(texte, texte + n, millisecondes);
  // The whole text must be a number: "12x" is refused instead of being read as 12.
  if (erreur != std::errc() || fin != texte + n) return false;
  // For a negative value both parts are negative and add up again in VersDateTime: -1500 gives -1
  // s and -500 ms.
  ADate = VersDateTime(millisecondes / 1000, (millisecondes % 1000) * 1000000);
  return true;
}

}  // namespace

TDateTime TFile::CreationTime(const QString& APath) {
  const QString chemin = PremiereEntree(APath);
  if (chemin.isEmpty()) return 0;
  TDateTime posee = 0;
  // A date set by ModifierDateDeCreationDuFichier takes precedence over the one kept by the file
  // system.
  if (LireDateCreationPosee(Encoder(chemin), posee)) return posee;
  struct statx etat {};
  // statx can succeed without knowing the birth date; only stx_mask tells whether the field was
  // filled. 0 then means unknown.
  if (::statx(AT_FDCWD, Encoder(chemin).constData(), 0, STATX_BTIME, &etat) != 0 || !(etat.stx_mask & STATX_BTIME))
    return 0;
  return VersDateTime(etat.stx_btime.tv_sec, etat.stx_btime.tv_nsec);
}

TDateTime TFile::LastWriteTime(const QString& APath) {
  // APath may end with a mask, as in CreationTime and GetSize; the first matching entry gives the
  // date.
  const QString chemin = PremiereEntree(APath);
  struct stat etat {};
  if (chemin.isEmpty() || !Etat(chemin, etat)) return 0;
  return VersDateTime(etat.st_mtim.tv_sec, etat.st_mtim.tv_nsec);
}

int64_t TFile::GetSize(const QString& APath) {
  const QString chemin = PremiereEntree(APath);
  struct stat etat {};
  // A missing file and a folder both answer 0, just like an empty file, so the size alone does not
  // prove that a file exists.
  if (chemin.isEmpty() || !Etat(chemin, etat) || S_ISDIR(etat.st_mode)) return 0;
  return etat.st_size;
}

QString TFile::TailleEnChaine(int64_t ATaille) {
  static constexpr const char* cUnites[] = {"o.", " Ko", " Mo", " Go", " To"};
  int k = 0;
  // Takes the largest unit that gives at least 1: 1536 >> 10 is 1 and the higher shifts give 0, so
  // k is 1.
  for (int i = 4; i > 0 && k == 0; --i)
    if ((ATaille >> (10 * i)) != 0) k = i;
  const double valeur = double(ATaille) / double(int64_t(1) << (10 * k));
  // Keeps about three significant digits: 1536 bytes are 1.5 and print as "1.50 Ko", 15360 as
  // "15.0 Ko" and 512 as "512o.".
  const int decimales = valeur >= 100 ? 0 : valeur >= 10 ? 1 : 2;
  char texte[64];
  const auto fin = std::to_chars(texte, texte + sizeof texte, valeur, std::chars_format::fixed, decimales).ptr;
  QString resultat = QString::fromLatin1(texte, fin - texte);
  // to_chars writes '.' whatever the locale, so the replacement is done here.
  resultat.replace(QLatin1Char('.'), QLocale().decimalPoint());
  return resultat + QLatin1String(cUnites[k]);
}

// Only a bare name is placed in the current folder. A path that contains '/' is returned as it is,
// even when relative.
QString TFile::ExpandName(const QString& APath) { return APath.contains(cSeparateur) ? APath : Developper(APath); }

bool TFile::ModifierDateDeCreationDuFichier(const QString& ANomFichier, TDateTime aDateCreation) {
  // Rounding down keeps the time fraction positive, as VersDateTime writes it: -0.25 is day -1
  // with 0.75 of a day, that is 29 December 1899 at 18:00.
  const double jours = std::floor(aDateCreation);
  const QDateTime locale(QDate(1899, 12, 30).addDays(int64_t(jours)),
                         QTime::fromMSecsSinceStartOfDay(int(std::llround((aDateCreation - jours) * 86400000.0))));
  // The local date is stored as a UTC instant, so reading it back gives the local time of the zone
  // then in force.
  const std::string texte = std::to_string(locale.toMSecsSinceEpoch());
  // Flag 0 creates the attribute or replaces it. The call fails on a file system without user
  // attributes, and the answer is then false.
  return !ANomFichier.isEmpty() &&
         ::setxattr(Encoder(ANomFichier).constData(), cAttributDateCreation, texte.data(), texte.size(), 0) == 0;
}

TDateTime DateLocaleFichier(int64_t ASecondes, int64_t ANanosecondes) { return VersDateTime(ASecondes, ANanosecondes); }

bool LireFaitsFichier(const QString& APath, TypeFaitsFichier& AFaits) {
  if (APath.isEmpty()) return false;
  const QByteArray chemin = Encoder(APath);
  constexpr unsigned masque = STATX_TYPE | STATX_SIZE | STATX_MTIME | STATX_BTIME;
  struct statx etat {};
  // The first call does not follow links, because this is the only way to learn that APath is one.
  if (::statx(AT_FDCWD, chemin.constData(), AT_SYMLINK_NOFOLLOW, masque, &etat) != 0) return false;
  const bool lien = S_ISLNK(etat.stx_mode);
  // For a link, the second call overwrites the facts with those of the target, while EstLien keeps
  // what the first one found. A broken link answers false, and AFaits has not been touched yet.
  if (lien && ::statx(AT_FDCWD, chemin.constData(), 0, masque, &etat) != 0) return false;
  AFaits.EstLien = lien;
  AFaits.EstRepertoire = S_ISDIR(etat.stx_mode);
  AFaits.Taille = AFaits.EstRepertoire ? 0 : int64_t(etat.stx_size);
  AFaits.DateModification = VersDateTime(etat.stx_mtime.tv_sec, etat.stx_mtime.tv_nsec);
  // getxattr follows links too, so this date comes from the target like the others. The date is
  // written only on success, which leaves the system's date as the fallback.
  if (!LireDateCreationPosee(chemin, AFaits.DateCreation))
    AFaits.DateCreation =
        (etat.stx_mask & STATX_BTIME) ? VersDateTime(etat.stx_btime.tv_sec, etat.stx_btime.tv_nsec) : TDateTime(0);
  return true;
}

bool TFile::DroitReelDEcrireDansRepertoire(const QString& APathRep) {
  // The answer comes from really creating a file, since permission bits do not show a read-only
  // mount or an exhausted quota. The random name and O_EXCL ensure that no existing file is
  // touched.
  const QByteArray nom = Encoder(Joindre(APathRep, QUuid::createUuid().toString(QUuid::WithBraces).toUpper()));
  const int handle = ::open(nom.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0660);
  if (handle < 0) return false;
  const bool ferme = ::close(handle) == 0;
  // unlink comes first in the condition so that the trial file is removed even when close failed.
  return ::unlink(nom.constData()) == 0 && ferme;
}

// ---------------------------------------------------------------------------

TListeFichiers::~TListeFichiers() {
  for (const TypeItemListeFichier& item : FItems)
    if (item.Proprietaire) delete item.Stream;
}

void TListeFichiers::AjouterFichier(const QString& ANomFichierComplet, TStream* AStream, bool AProprietaire) {
  // The pointer is kept as given. With AProprietaire the destructor deletes the stream, so it must
  // not be deleted elsewhere nor added twice as owned.
  FItems.push_back({ANomFichierComplet, AStream, AProprietaire});
}

// ---------------------------------------------------------------------------

bool TDirectory::CreateDirectory(const QString& APath) {
  if (APath.isEmpty()) return false;
  if (Exists(APath)) return true;  // one stat rather than a mkdir per level
  // Each missing folder from the top, so that each gets our mode.
  for (qsizetype fin = APath.indexOf(cSeparateur, 1); fin != -1; fin = APath.indexOf(cSeparateur, fin + 1))
    ::mkdir(Encoder(APath.left(fin)).constData(), 0770);
  ::mkdir(Encoder(APath).constData(), 0770);
  // The results of mkdir are ignored, since a level may already exist or be made meanwhile by
  // another program. Only the final state decides.
  return Exists(APath);
}

bool TDirectory::CopyDirectory(const QString& APath, const QString& APathDest, bool AAvecRecopieDesRepertoireVide,
                               const std::function<void()>& AProgression) {
  // A failure does not stop the copy: the rest is still attempted, and the result tells that
  // something is missing.
  bool complet = true;
  const int erreur = Parcourir(APath, [&](const TEntree& e) {
    const QString source = Joindre(APath, e.Nom);
    const QString destination = Joindre(APathDest, e.Nom);
    if (!e.Repertoire) {
      // lstat also sees a broken link at the destination. Whatever is already there is kept, and
      // this does not count as a failure.
      struct stat etat {};
      if (!CreateDirectory(APathDest))
        complet = false;
      else if (::lstat(Encoder(destination).constData(), &etat) != 0 && !CopierFichier(source, destination, false))
        complet = false;
      // Called once for each file met, whether it was copied, already present or failed, so a
      // progress count reaches its total.
      if (AProgression) AProgression();
    } else if (!e.Lien && !e.Nom.startsWith(QLatin1Char('.'))) {
      if (AAvecRecopieDesRepertoireVide && !CreateDirectory(APathDest)) complet = false;
      if (!CopyDirectory(source, destination, AAvecRecopieDesRepertoireVide, AProgression)) complet = false;
    }
    return true;
  });
  return complet && erreur == 0;
}

bool TDirectory::DeleteContent(const QString& APath, const QString& AFiltre) {
  // Listed first, deleted after: some file systems skip entries of a
  // listing that changes under it.
  std::vector<TEntree> entrees;
  Parcourir(APath, [&](const TEntree& e) {
    // The filter applies to this level only: a subfolder that matches is emptied whole, whatever
    // its contents are called.
    if (Correspond(AFiltre, e.Nom)) entrees.push_back(e);
    return true;
  });
  for (const TEntree& e : entrees) {
    const QString chemin = Joindre(APath, e.Nom);
    // A link to a folder is unlinked like a file. Entering it would delete the contents of its
    // target.
    const bool supprime = e.Repertoire && !e.Lien ? DeleteContent(chemin, QStringLiteral("*.*")) &&
                                                        ::rmdir(Encoder(chemin).constData()) == 0
                                                  : ::unlink(Encoder(chemin).constData()) == 0;
    // Stops at the first failure; what was deleted before stays deleted.
    if (!supprime) return false;
  }
  return true;
}

bool TDirectory::Delete(const QString& APath, bool ARecursive) {
  const bool contenu = !ARecursive || DeleteContent(APath, QStringLiteral("*.*"));
  // rmdir succeeds only on an empty folder, so without ARecursive a folder with contents is left
  // untouched and the answer is false.
  return ::rmdir(Encoder(APath).constData()) == 0 && contenu;
}

bool TDirectory::Exists(const QString& APath) {
  struct stat etat {};
  return !APath.isEmpty() && Etat(APath, etat) && S_ISDIR(etat.st_mode);
}

bool TDirectory::Rename(const QString& AAncien, const QString& ANouveau) {
  if (AAncien.isEmpty() || ANouveau.isEmpty() || !Exists(AAncien)) return false;
  const QByteArray ancien = Encoder(AAncien);
  const QByteArray nouveau = Encoder(ANouveau);
  // Never over what is there: the kernel refuses atomically where it can.
  if (::renameat2(AT_FDCWD, ancien.constData(), AT_FDCWD, nouveau.constData(), RENAME_NOREPLACE) == 0) return true;
  // Only these two errors mean that the flag is not supported. Any other, such as a name already
  // taken, is a real refusal.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without that flag: checked first, then renamed.
  struct stat etat {};
  // A plain rename would replace an empty folder standing at the new name, hence the check. ENOENT
  // is required, so that a destination which cannot be examined is not taken for a free one.
  if (::lstat(nouveau.constData(), &etat) == 0 || errno != ENOENT) return false;
  return ::rename(ancien.constData(), nouveau.constData()) == 0;
}

namespace {
// MoveMerge under APrefixe (the path relative to the first source).
void FusionnerDossierSous(const QString& ASource, const QString& ADestination, const QString& APrefixe,
                          QStringList& ALaisses) {
  // Collected before anything is moved, because each move changes the folder being listed.
  std::vector<TEntree> entrees;
  Parcourir(ASource, [&](const TEntree& e) {
    entrees.push_back(e);
    return true;
  });
  for (const TEntree& e : entrees) {
    const QString source = ASource + cSeparateur + e.Nom;
    const QString destination = ADestination + cSeparateur + e.Nom;
    const QString relatif = APrefixe.isEmpty() ? e.Nom : APrefixe + cSeparateur + e.Nom;
    struct stat etat {};
    // lstat makes a broken link at the destination count as occupied too.
    const bool occupe = ::lstat(Encoder(destination).constData(), &etat) == 0;
    // A free name lets a whole subfolder move in a single rename, without visiting its files.
    if (!occupe) {
      // Never over what is there: the kernel refuses atomically where it can.
      if (::renameat2(AT_FDCWD, Encoder(source).constData(), AT_FDCWD, Encoder(destination).constData(),
                      RENAME_NOREPLACE) != 0)
        ALaisses << relatif;
      continue;
    }
    // Merges only two real folders. etat comes from lstat, so a destination link to a folder is
    // not entered, and the source folder is reported instead.
    if (e.Repertoire && !e.Lien && S_ISDIR(etat.st_mode)) {
      // The rmdir that follows succeeds only if all was moved. With sub/b.txt on both sides,
      // "sub/b.txt" is added to ALaisses and the source keeps its sub folder.
      FusionnerDossierSous(source, destination, relatif, ALaisses);
      ::rmdir(Encoder(source).constData());
      continue;
    }
    // The name is taken at the destination: the source entry stays where it is, without any
    // comparison of contents.
    ALaisses << relatif;
  }
}
}  // namespace

bool DeplacerDossierEnFusionnant(const QString& ASource, const QString& ADestination, QStringList& ALaisses) {
  if (ASource.isEmpty() || ADestination.isEmpty() || !TDirectory::Exists(ASource)) return false;
  if (!TDirectory::Exists(ADestination)) {
    // The usual quick case: the whole folder takes its new name at once. A failure with nothing at
    // the destination leads to creating the folder and moving the entries one by one; those that
    // cannot be moved end in ALaisses.
    if (TDirectory::Rename(ASource, ADestination)) return true;
    if (TPath::Exists(ADestination)) {
      ALaisses << QStringLiteral(".");  // a file of that name: the whole folder stays
      return false;
    }
    if (!TDirectory::CreateDirectory(ADestination)) return false;
  }
  FusionnerDossierSous(ASource, ADestination, QString(), ALaisses);
  ::rmdir(Encoder(ASource).constData());
  // True only if the source folder is gone, that is if nothing was left behind in it.
  return !TDirectory::Exists(ASource);
}

QStringList TDirectory::GetFiles(const QString& APath, const QString& AMasque, bool AUniquementLesFichiers) {
  QStringList noms;
  Parcourir(APath, [&](const TEntree& e) {
    // Gives names without their folder. A link to a folder counts as a folder and is left out when
    // only files are wanted.
    if ((!e.Repertoire || !AUniquementLesFichiers) && Correspond(AMasque, e.Nom)) noms.append(e.Nom);
    return true;
  });
  return noms;
}

QStringList TDirectory::SearchFile(const QString& APath, const QString& ANameFile) {
  const QString repertoire = AvecSeparateurFinal(APath);
  QStringList trouves;
  Parcourir(repertoire, [&](const TEntree& e) {
    if (e.Repertoire) {
      // Links are not followed, so a link back to a parent folder cannot cause endless recursion.
      if (!e.Lien) trouves += SearchFile(repertoire + e.Nom + cSeparateur, ANameFile);
      return true;
    }
    // The name is compared exactly, letter case included; '*' and '?' have no special meaning
    // here.
    if (e.Nom != ANameFile) return true;
    trouves.append(repertoire + e.Nom);
    return false;
  });
  return trouves;
}

int32_t TDirectory::FilesCount(const QString& APath) { return AllFilesCount(APath, QStringLiteral("*.*"), false); }

int32_t TDirectory::AllFilesCount(const QString& APath, const QString& AFiltre, bool AvecSousRepertoire) {
  // With "*.*" and subfolders, this counts the same entries for which CopyDirectory calls its
  // progress function: hidden files are included, hidden folders and links to folders are not
  // entered. Changing one rule without the other would make the totals disagree.
  int32_t nombre = 0;
  Parcourir(APath, [&](const TEntree& e) {
    if (!e.Repertoire)
      nombre += Correspond(AFiltre, e.Nom) ? 1 : 0;
    else if (AvecSousRepertoire && !e.Lien && !e.Nom.startsWith(QLatin1Char('.')))
      nombre += AllFilesCount(Joindre(APath, e.Nom), AFiltre, true);
    return true;
  });
  return nombre;
}

QStringList TDirectory::GetFilesRecursif(const QString& APath, const QString& AFiltre, const QStringList& AExclus) {
  const QString repertoire = AvecSeparateurFinal(APath);
  QStringList fichiers;
  QStringList dossiers;
  Parcourir(repertoire, [&](const TEntree& e) {
    if (!e.Repertoire) {
      if (Correspond(AFiltre, e.Nom)) fichiers.append(e.Nom);
    } else if (!e.Lien && !AExclus.contains(e.Nom)) {
      dossiers.append(e.Nom);
    }
    return true;
  });
  // The system lists in no fixed order. Sorting makes the result repeatable, with a folder's own
  // files first and then each subfolder's.
  fichiers.sort();
  dossiers.sort();
  QStringList chemins;
  chemins.reserve(fichiers.size());
  for (const QString& nom : fichiers) chemins.append(repertoire + nom);
  for (const QString& nom : dossiers) chemins += GetFilesRecursif(repertoire + nom, AFiltre, AExclus);
  return chemins;
}

// The arguments are swapped here: the name comes first for callers and the mask first for
// Correspond.
bool CorrespondAuMasque(const QString& ANom, const QString& AMasque) { return Correspond(AMasque, ANom); }

bool CreerDossierProtege(const QString& AChemin) {
  if (AChemin.isEmpty()) return false;
  QString chemin = AChemin;
  while (chemin.size() > 1 && chemin.endsWith(cSeparateur)) chemin.chop(1);
  // Each missing folder from the top, so that each gets the mode; chmod
  // because mkdir's mode is narrowed by the umask and cannot carry the
  // set-group-ID bit.
  auto creer = [](const QString& ADossier) {
    const QByteArray dossier = Encoder(ADossier);
    // chmod runs only when this call made the folder, so one that already existed keeps its mode.
    // The set-group-ID bit makes new entries inherit the folder's group.
    if (::mkdir(dossier.constData(), 0770) == 0) ::chmod(dossier.constData(), 02770);
  };
  for (qsizetype fin = chemin.indexOf(cSeparateur, 1); fin != -1; fin = chemin.indexOf(cSeparateur, fin + 1))
    creer(chemin.left(fin));
  creer(chemin);
  return TDirectory::Exists(chemin);
}

bool CreerDossierPrive(const QString& AChemin) {
  if (AChemin.isEmpty()) return false;
  QString chemin = AChemin;
  while (chemin.size() > 1 && chemin.endsWith(cSeparateur)) chemin.chop(1);
  const qsizetype fin = chemin.lastIndexOf(cSeparateur);
  // Missing parents get the ordinary mode of CreateDirectory; only the last folder is private.
  if (fin > 0 && !TDirectory::CreateDirectory(chemin.left(fin))) return false;
  const QByteArray dossier = Encoder(chemin);
  ::mkdir(dossier.constData(), 0700);
  // The mode is set on the folder itself, never through a link.
  struct stat etat {};
  // mkdir may have failed because the name exists, so what stands there is examined: it must be a
  // real folder, not a link, and belong to the current user.
  if (::lstat(dossier.constData(), &etat) != 0 || !S_ISDIR(etat.st_mode) || etat.st_uid != ::geteuid()) return false;
  // Corrects both a mode narrowed by the umask and an existing folder open to others; the folder
  // is accepted only with exactly 0700.
  if ((etat.st_mode & 07777) != 0700 && ::chmod(dossier.constData(), 0700) != 0) return false;
  return true;
}

// ---------------------------------------------------------------------------

EDiskStatus TDisqueInfos::GetStatutDisque(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur) {
  // Unless AStrLecteur is already the root of a volume, the volume that holds it is looked up
  // first.
  const QString lecteur = AEstUnLecteur ? AStrLecteur : PartieLecteur(AStrLecteur);
  bool trouve = false;
  // One entry is enough to know that the disk is not empty, so the listing stops there.
  const int erreur = Parcourir(lecteur, [&](const TEntree&) {
    trouve = true;
    return false;
  });
  const EDiskStatus statut = erreur   ? StatutDeLErreur(erreur)
                             : trouve ? EDiskStatus::DS_DiskHasFiles
                                      : EDiskStatus::DS_DiskIsEmpty;
  if (APtrMessage) {
    // The message is cleared even on success, so no text from an earlier call remains.
    APtrMessage->clear();
    if (erreur) {
      const QString texte = TexteStatut(statut);
      *APtrMessage = QStringLiteral("%1 (%2)").arg(texte.isEmpty() ? qt_error_string(erreur) : texte,
                                                   AvecSeparateurFinal(lecteur));
    }
  }
  return statut;
}

bool TDisqueInfos::LeDisqueEstPret(const QString& AStrLecteur, QString* APtrMessage, bool AEstUnLecteur) {
  switch (GetStatutDisque(AStrLecteur, APtrMessage, AEstUnLecteur)) {
    case EDiskStatus::DS_Success:
    case EDiskStatus::DS_FileNotFound:
    case EDiskStatus::DS_DiskHasFiles:
    case EDiskStatus::DS_DiskIsEmpty:
    // A full disk is ready all the same: it can still be read.
    case EDiskStatus::DS_DiskIsFull: return true;
    default: return false;
  }
}

QString TDisqueInfos::PartieLecteur(const QString& APath) {
  struct stat etat {};
  int erreur = 0;
  QString chemin = ExistantAuDessus(APath, etat, erreur);
  // The error is not reported here: the caller gets the path where the climb stopped and will meet
  // the error when using it.
  if (erreur) return chemin;
  // Up while the parent lies on the same file system.
  while (chemin != cSeparateur) {
    const qsizetype separateur = chemin.lastIndexOf(cSeparateur);
    const QString parent = separateur <= 0 ? QString(cSeparateur) : chemin.left(separateur);
    struct stat etatParent {};
    // A different device number marks the edge of a mount. With a volume mounted on /mnt/usb,
    // "/mnt/usb/a/b" climbs to "/mnt/usb" and stops, since /mnt lies on another device.
    if (!Etat(parent, etatParent) || etatParent.st_dev != etat.st_dev) break;
    chemin = parent;
  }
  return chemin;
}

// ---------------------------------------------------------------------------

uint32_t TQSPartition::GetVolumeInformation(const QString& APartionName) {
  if (APartionName.isEmpty()) return 0;
  struct stat etat {};
  int erreur = 0;
  // The path need not exist yet: its nearest existing parent lies on the volume where it would be
  // created.
  const QByteArray chemin = Encoder(ExistantAuDessus(APartionName, etat, erreur));
  struct statfs systeme {};
  // 0 means that no number is available, for a remote volume as well as for an error.
  if (erreur || ::statfs(chemin.constData(), &systeme) != 0 || EstSystemeDistant(uint32_t(systeme.f_type))) return 0;
  // Folds the two halves of the file system's identifier into 32 bits. Some file systems leave it
  // at zero, and the device number then stands in for it.
  const uint32_t numero = uint32_t(systeme.f_fsid.__val[0]) ^ uint32_t(systeme.f_fsid.__val[1]);
  return numero ? numero : uint32_t(etat.st_dev ^ (uint64_t(etat.st_dev) >> 32));
}

bool TQSPartition::EstDisqueDistant(const QString& APartionName) {
  if (APartionName.isEmpty()) return false;
  struct stat etat {};
  int erreur = 0;
  const QByteArray chemin = Encoder(ExistantAuDessus(APartionName, etat, erreur));
  struct statfs systeme {};
  // A volume that cannot be examined counts as remote, so false is a positive finding that it is
  // local, except for an empty name, which answered false above.
  return erreur || ::statfs(chemin.constData(), &systeme) != 0 || EstSystemeDistant(uint32_t(systeme.f_type));
}

KS_CLASSE_DEFINIE(TPath)
KS_CLASSE_DEFINIE(TFile)
KS_CLASSE_DEFINIE(TListeFichiers)
KS_CLASSE_DEFINIE(TDirectory)
KS_CLASSE_DEFINIE(TDisqueInfos)
KS_CLASSE_DEFINIE(TQSPartition)

}  // namespace ks
