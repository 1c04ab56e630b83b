/*
 * Translates between errno values and the Windows codes of the pipe operations, turns pipe names
 * into socket paths, and decides whether a peer's account may connect. The default settings are
 * built on first use and then shared by the whole process as one mutable object. GroupesDepuisNoms
 * turns group names, such as those in the settings, into the ids that PairTubeAutorise compares.
 * Failures come back as a code, an empty path, a refusal or a left-out group.
 */
#include "services/tubes/TubesNommes.h"

#include <cerrno>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

#include "network/plateforme/ExceptionSysteme.h"

namespace ks {

uint32_t CodeTubeDepuisErrno(int AErrno, bool AConnexion) {
  switch (AErrno) {
    case 0: return ERROR_SUCCESS;
    case ENOENT:
    case ECONNREFUSED:  // a socket file that nobody listens on: no such pipe
      return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EADDRINUSE:  // the name is held by another server end
      return ERROR_ACCESS_DENIED;
    case EBADF:
    case ENOTSOCK: return ERROR_INVALID_HANDLE;
    case EPIPE:
    case ECONNRESET: return ERROR_BROKEN_PIPE;
    case ENOTCONN: return ERROR_PIPE_NOT_CONNECTED;
    case EMSGSIZE: return ERROR_MORE_DATA;
    case EISCONN: return ERROR_PIPE_CONNECTED;
    case EINPROGRESS: return ERROR_IO_PENDING;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
    case ENOBUFS: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    default: break;
  }
  // Tested outside the switch because EAGAIN and EWOULDBLOCK are the same number on Linux, and two
  // equal case labels do not compile.
  if (AErrno == EAGAIN || AErrno == EWOULDBLOCK) return AConnexion ? ERROR_PIPE_BUSY : ERROR_IO_PENDING;
  return cCodeTubeErrno | uint32_t(AErrno);
}

// Not an exact inverse of CodeTubeDepuisErrno: several errnos share a code, so ECONNRESET becomes
// ERROR_BROKEN_PIPE and comes back with the text of EPIPE.
QString TexteCodeTube(uint32_t ACode) {
  int numero = 0;
  if (ACode & cCodeTubeErrno) {
    numero = int(ACode & ~cCodeTubeErrno);
  } else {
    switch (ACode) {
      case ERROR_SUCCESS: numero = 0; break;
      case ERROR_FILE_NOT_FOUND: numero = ENOENT; break;
      case ERROR_TOO_MANY_OPEN_FILES: numero = EMFILE; break;
      case ERROR_ACCESS_DENIED: numero = EACCES; break;
      case ERROR_INVALID_HANDLE: numero = EBADF; break;
      case ERROR_NOT_ENOUGH_MEMORY: numero = ENOMEM; break;
      case ERROR_INVALID_PARAMETER: numero = EINVAL; break;
      case ERROR_BROKEN_PIPE: numero = EPIPE; break;
      case ERROR_INVALID_NAME: numero = EINVAL; break;
      case ERROR_FILENAME_EXCED_RANGE: numero = ENAMETOOLONG; break;
      case ERROR_PIPE_BUSY: numero = EAGAIN; break;
      case ERROR_PIPE_NOT_CONNECTED: numero = ENOTCONN; break;
      case ERROR_MORE_DATA: numero = EMSGSIZE; break;
      case ERROR_PIPE_CONNECTED: numero = EISCONN; break;
      case ERROR_IO_PENDING: numero = EINPROGRESS; break;
      default: numero = -1; break;
    }
  }
  // Reached when the code has no errno: 12345 gives "0x00003039". Uppercasing applies to the
  // digits alone, so the "x" stays lowercase.
  if (numero < 0) return QStringLiteral("0x") + QStringLiteral("%1").arg(ACode, 8, 16, QLatin1Char('0')).toUpper();
  return SysErrorMessage(numero);
}

namespace {

TReglagesTubes ReglagesTubesParDefaut() {
  TReglagesTubes reglages;
  const QByteArray execution = qgetenv("XDG_RUNTIME_DIR");
  const QString racine = execution.isEmpty() ? QStringLiteral("/run/KsServeur") : QString::fromLocal8Bit(execution);
  reglages.Dossier = racine + QStringLiteral("/pipe");
  reglages.CompteService = ::geteuid();
  reglages.GroupesAdministrateurs = {QStringLiteral("sudo"), QStringLiteral("wheel"), QStringLiteral("admin")};
  reglages.DossierMachine = QStringLiteral("/run/quarnsolvane/pipe");
  reglages.CompteServiceMiseAJour = 0;
  return reglages;
}

TReglagesTubes& ReglagesTubesProcessus() {
  // The environment is read once, at the first call; a later change of XDG_RUNTIME_DIR shows only
  // after ReinitialiserReglagesTubes.
  static TReglagesTubes reglages = ReglagesTubesParDefaut();
  return reglages;
}

}  // namespace

TReglagesTubes& ReglagesTubes() { return ReglagesTubesProcessus(); }

// Assigns into the same object, so references already obtained from ReglagesTubes stay valid and
// see the defaults.
void ReinitialiserReglagesTubes() { ReglagesTubesProcessus() = ReglagesTubesParDefaut(); }

QString CheminSocketTube(const QString& AFolder, const QString& APipe) {
  static const QString prefixe = QStringLiteral("\\\\.\\pipe\\");
  QString nom = APipe;
  // The prefix matches in any case and may be absent; the rest of the name keeps its case.
  if (nom.startsWith(prefixe, Qt::CaseInsensitive)) nom = nom.mid(prefixe.size());
  const QStringList segments = nom.split(u'\\');
  if (nom.isEmpty() || AFolder.isEmpty()) return {};
  QString chemin = AFolder;
  for (const QString& segment : segments) {
    // Refusing ".." and '/' keeps the path under AFolder. A doubled or trailing backslash yields
    // an empty segment, so "a\" is refused too.
    if (segment.isEmpty() || segment == u"." || segment == u".." || segment.contains(u'/') ||
        segment.contains(QChar(0)))
      return {};
    chemin += u'/' + segment;
  }
  return chemin;
}

bool PairTubeAutorise(uid_t AUid, gid_t AGid, uid_t ACompte, const QList<gid_t>& AGroupes) {
  if (AUid == ACompte) return true;
  if (AGroupes.isEmpty()) return false;
  if (AGroupes.contains(AGid)) return true;
  // The account's supplementary groups, from the group database.
  std::vector<char> tampon(16384);
  passwd compte{};
  passwd* trouve = nullptr;
  // An unknown account returns 0 with a null result, hence both tests. The name in compte points
  // into tampon, which must outlive the getgrouplist calls.
  if (::getpwuid_r(AUid, &compte, tampon.data(), tampon.size(), &trouve) != 0 || !trouve) return false;
  int nombre = 64;
  std::vector<gid_t> groupes(size_t(nombre), 0);
  if (::getgrouplist(compte.pw_name, AGid, groupes.data(), &nombre) < 0) {
    // When the array is too small, nombre receives the size needed: an account in 100 groups fails
    // with 64, then succeeds with 100. The bound limits the allocation.
    if (nombre <= 0 || nombre > 65536) return false;
    groupes.assign(size_t(nombre), 0);
    if (::getgrouplist(compte.pw_name, AGid, groupes.data(), &nombre) < 0) return false;
  }
  // Stops at nombre, not at the vector's size: the unused tail holds zeros, which would read as
  // membership of group 0.
  for (int i = 0; i < nombre; ++i)
    if (AGroupes.contains(groupes[size_t(i)])) return true;
  return false;
}

QList<gid_t> GroupesDepuisNoms(const QStringList& ANoms) {
  QList<gid_t> groupes;
  std::vector<char> tampon(16384);
  for (const QString& nom : ANoms) {
    group groupe{};
    group* trouve = nullptr;
    // An unknown name also returns 0, with trouve null. If no name resolves, the list is empty and
    // PairTubeAutorise accepts ACompte alone.
    if (::getgrnam_r(nom.toLocal8Bit().constData(), &groupe, tampon.data(), tampon.size(), &trouve) == 0 && trouve)
      groupes.append(groupe.gr_gid);
  }
  return groupes;
}

}  // namespace ks
