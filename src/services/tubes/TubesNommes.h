// Named pipes between processes of one machine, over Unix-domain sockets:
// the platform layer under the pipe end points and the channel thread.
//
// A pipe name ("\\.\pipe\QuarnSolvane\ServiceMiseAJour\v1.0") becomes a
// socket path under the pipes' folder: the prefix "\\.\pipe\" goes, each
// backslash becomes a folder ("<folder>/QuarnSolvane/ServiceMiseAJour/v1.0").
// Byte-mode pipes are SOCK_STREAM sockets (their messages framed by the
// channel, TramesTube.h); message-mode pipes are SOCK_SEQPACKET sockets.
//
// The pipe operations answer the Windows error codes the callers know (0 for
// success), never raise: every errno goes through CodeTubeDepuisErrno, and
// TexteCodeTube gives the system's text of a code for the messages.
//
// Security: folders are made for the service's group (CreerDossierProtege),
// socket files get mode 0660, and the peer of every accepted connection must
// be the service's account or a member of an administrators' group
// (SO_PEERCRED), or it is refused.
//
// Threads: the settings belong to the main thread; an end point copies what
// it needs when it is made. The functions may be called from any thread.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <sys/types.h>

namespace ks {

// The Windows codes the pipe operations answer.
inline constexpr uint32_t ERROR_SUCCESS = 0;
inline constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr uint32_t ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr uint32_t ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr uint32_t ERROR_BROKEN_PIPE = 109;
inline constexpr uint32_t ERROR_INVALID_NAME = 123;
inline constexpr uint32_t ERROR_FILENAME_EXCED_RANGE = 206;
inline constexpr uint32_t ERROR_PIPE_BUSY = 231;
inline constexpr uint32_t ERROR_PIPE_NOT_CONNECTED = 233;
inline constexpr uint32_t ERROR_MORE_DATA = 234;
inline constexpr uint32_t ERROR_PIPE_CONNECTED = 535;
inline constexpr uint32_t ERROR_IO_PENDING = 997;
// An errno with no Windows twin travels as this bit plus the errno (the
// Windows convention for application-defined codes), so that its text stays
// the system's.
inline constexpr uint32_t cCodeTubeErrno = 0x20000000;

// The Windows code of an errno (0 gives 0). AConnexion: the errno of a
// connect, where EAGAIN means every instance is busy (ERROR_PIPE_BUSY).
uint32_t CodeTubeDepuisErrno(int AErrno, bool AConnexion = false);
// The system's text of a code answered by the pipe operations ("%1:s" of the
// messages): the text of its errno.
QString TexteCodeTube(uint32_t ACode);

// The settings of the pipes: main thread; end points and threads copy them.
struct TReglagesTubes {
  // The folder under which pipe names become socket paths.
  QString Dossier;
  // The largest framed message a channel accepts from a peer (bytes).
  int64_t TailleMaxMessage = int64_t(4) << 20;
  // The account whose peers are accepted, besides the administrators.
  uid_t CompteService;
  // The groups whose members are accepted as peers.
  QStringList GroupesAdministrateurs;
  // The folder of the pipes that the machine's own services serve (the
  // update service's): the services make it, and only root may write there.
  QString DossierMachine;
  // The account of the update service: the only server end, besides root's,
  // that the program's client end of its pipe accepts.
  uid_t CompteServiceMiseAJour;
};
// The process's settings. Defaults: the folder "pipe" of $XDG_RUNTIME_DIR
// (else of /run/KsServeur), 4 MiB, this process's account, the groups
// "sudo", "wheel" and "admin", the machine's folder /run/quarnsolvane/pipe
// and root as the update service's account.
TReglagesTubes& ReglagesTubes();
// Puts the defaults back (tests).
void ReinitialiserReglagesTubes();

// The socket path of APipe under AFolder; empty when the name has no
// segment, or a segment that is empty, "." or "..", or holds '/' or a NUL.
QString CheminSocketTube(const QString& AFolder, const QString& APipe);

// Whether a peer of account AUid and group AGid may speak to this program's
// pipes: AUid is ACompte, or the account's groups (or AGid) meet AGroupes.
bool PairTubeAutorise(uid_t AUid, gid_t AGid, uid_t ACompte, const QList<gid_t>& AGroupes);
// The ids of the groups named (the unknown ones left out).
QList<gid_t> GroupesDepuisNoms(const QStringList& ANoms);

}  // namespace ks
