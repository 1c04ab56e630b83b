/*
 * Carries the named-pipe model of Windows over Unix domain sockets: a pipe name becomes a socket
 * path, and failures come back as Windows error codes. On the server end, Ouvrir takes a lock file
 * and listens, AccepterConnexion turns an accepted client into a canal, and DeconnecterCanal
 * closes it. On the client end, Ouvrir already makes the connection and AccepterConnexion merely
 * hands its descriptor over as a canal. The server remembers its canals in FCanaux and closes the
 * remaining ones in Destroy, while the client forgets a canal once given. The functions at the end
 * build the end points for particular pipe names.
 */
#include "services/tubes/PointsDAttache.h"

#include <atomic>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "services/tubes/TubesNommes.h"

namespace ks {

// A canal is the descriptor in its low 32 bits and a sequence number above:
// a request for a closed canal can never reach the connection that got its
// descriptor back from the system.
int DescripteurCanal(TCanal ACanal) { return ACanal == cCanalAucun ? -1 : int(uint32_t(ACanal)); }

TCanal NouveauCanal(int ADescripteur) {
  // One counter serves both server and client canals. Relaxed order is enough, as the numbers need
  // only differ from each other. The first canal gets sequence 1, so on descriptor 7 it is
  // 0x100000007, and DescripteurCanal gives back 7.
  static std::atomic<uint32_t> sequenceCanaux{0};
  const uint32_t sequence = sequenceCanaux.fetch_add(1, std::memory_order_relaxed) + 1;
  return (TCanal(sequence) << 32) | TCanal(uint32_t(ADescripteur));
}

namespace {

// The address of a socket path; false when it is too long for one.
bool AdresseSocketTube(const QString& AChemin, sockaddr_un& AAdresse) {
  // The limit applies to the encoded bytes, so an accented character may count for more than one.
  const QByteArray chemin = AChemin.toLocal8Bit();
  AAdresse = sockaddr_un{};
  AAdresse.sun_family = AF_UNIX;
  // The >= keeps one byte for the final zero, which the clearing above has already written: with
  // the 108 bytes of Linux, a path of 107 bytes passes and one of 108 is refused.
  if (size_t(chemin.size()) >= sizeof AAdresse.sun_path) return false;
  std::memcpy(AAdresse.sun_path, chemin.constData(), size_t(chemin.size()));
  return true;
}

uint32_t CodeErrnoCourant(bool AConnexion = false) {
  // Call this straight after the failing call, before another one can change errno. An errno of 0
  // still gives an error code, so a failure that set nothing is not returned as a success.
  const int numero = errno;
  return numero == 0 ? ERROR_ACCESS_DENIED : CodeTubeDepuisErrno(numero, AConnexion);
}

// The descriptor is set to -1 through the reference, so a second call does nothing and cannot
// close a number the system has since given to something else.
void FermerDescripteurTube(int& ADescripteur) {
  if (ADescripteur != -1) ::close(ADescripteur);
  ADescripteur = -1;
}

}  // namespace

// ---------------------------------------------------------------------------

TPointDAttacheServeurTubesNommes::TPointDAttacheServeurTubesNommes(QString ANomTube, uint32_t AModeOuverture,
                                                                   uint32_t AModeTube, uint32_t AInstancesMax,
                                                                   uint32_t ATailleTamponSortie,
                                                                   uint32_t ATailleTamponEntree,
                                                                   uint32_t ADelaiParDefaut)
    : TObjetInterfacable(true),
      FNomTube(std::move(ANomTube)),
      FModeOuverture(AModeOuverture),
      FModeTube(AModeTube),
      FInstancesMax(AInstancesMax),
      FTailleTamponSortie(ATailleTamponSortie),
      FTailleTamponEntree(ATailleTamponEntree),
      FDelaiParDefaut(ADelaiParDefaut) {
  const TReglagesTubes& reglages = ReglagesTubes();
  FChemin = CheminSocketTube(reglages.Dossier, FNomTube);
  FCompteService = reglages.CompteService;
  FGroupesAdministrateurs = GroupesDepuisNoms(reglages.GroupesAdministrateurs);
}

void TPointDAttacheServeurTubesNommes::Destroy() {
  // Listening stops first, then the canals nobody passed to DeconnecterCanal are closed. A canal
  // still held by a caller is dead from here on.
  Fermer();
  for (TCanal canal : FCanaux) ::close(DescripteurCanal(canal));
  FCanaux.clear();
  TObjetInterfacable::Destroy();
}

uint32_t TPointDAttacheServeurTubesNommes::Ouvrir() {
  // Opening twice is harmless: the lock and the socket already held are kept.
  if (FEcoute != -1) return ERROR_SUCCESS;
  if (FChemin.isEmpty()) return ERROR_INVALID_NAME;
  sockaddr_un adresse;
  if (!AdresseSocketTube(FChemin, adresse)) return ERROR_FILENAME_EXCED_RANGE;
  // Cleared so that, if the folder step fails without setting errno, CodeErrnoCourant answers
  // ERROR_ACCESS_DENIED and not the code of some older failure.
  errno = 0;
  if (!CreerDossierProtege(FChemin.left(FChemin.lastIndexOf(u'/')))) return CodeErrnoCourant();
  // The first instance on the machine: whoever holds the lock beside the
  // socket owns the name; the socket file of an owner gone is removed.
  const QByteArray verrou = (FChemin + QStringLiteral(".verrou")).toLocal8Bit();
  // O_NOFOLLOW refuses a symbolic link put in place of the lock file, and O_CLOEXEC keeps a
  // program started later from inheriting the descriptor and holding the lock with it.
  FVerrou = ::open(verrou.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
  if (FVerrou == -1) return CodeErrnoCourant();
  // The lock must be won before the unlink below, which would otherwise take the path away from a
  // server still listening. LOCK_NB answers at once when another holder exists, and the system
  // drops the lock by itself if its holder dies.
  if (::flock(FVerrou, LOCK_EX | LOCK_NB) != 0) {
    const uint32_t code = errno == EWOULDBLOCK ? ERROR_ACCESS_DENIED : CodeErrnoCourant();
    FermerDescripteurTube(FVerrou);
    return code;
  }
  ::fchmod(FVerrou, 0660);
  ::unlink(adresse.sun_path);
  // SOCK_SEQPACKET keeps the bounds of each message, SOCK_STREAM does not. The client end must
  // come to the same choice, since a connect between different socket types fails.
  const int genre = EnModeMessage() ? SOCK_SEQPACKET : SOCK_STREAM;
  FEcoute = ::socket(AF_UNIX, genre | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  uint32_t code = FEcoute == -1 ? CodeErrnoCourant() : ERROR_SUCCESS;
  // The folder (2770) already keeps others out while the file's mode is set.
  if (code == ERROR_SUCCESS &&
      (::bind(FEcoute, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0 ||
       ::chmod(adresse.sun_path, 0660) != 0 || ::listen(FEcoute, SOMAXCONN) != 0))
    code = CodeErrnoCourant();
  // The code was taken before this cleanup, whose own calls may change errno. The socket file goes
  // while the lock is still held, so it cannot be that of a next owner.
  if (code != ERROR_SUCCESS) {
    if (FEcoute != -1) ::unlink(adresse.sun_path);
    FermerDescripteurTube(FEcoute);
    FermerDescripteurTube(FVerrou);
    return code;
  }
  FModeOuverture &= ~FILE_FLAG_FIRST_PIPE_INSTANCE;
  return ERROR_SUCCESS;
}

uint32_t TPointDAttacheServeurTubesNommes::Fermer() {
  uint32_t code = ERROR_SUCCESS;
  // Same order as in a failed opening: the socket file is removed before the lock is released.
  // Clients already accepted are not touched and keep their canals.
  if (FEcoute != -1) {
    ::unlink(FChemin.toLocal8Bit().constData());
    if (::close(FEcoute) != 0) code = CodeErrnoCourant();
    FEcoute = -1;
  }
  // The lock file stays: removing it could let two ends hold the name.
  FermerDescripteurTube(FVerrou);
  return code;
}

// ERROR_SUCCESS does not mean a client came: the caller must also look at ACanal, which stays
// cCanalAucun when nobody was waiting and on each error.
uint32_t TPointDAttacheServeurTubesNommes::AccepterConnexion(TCanal& ACanal) {
  ACanal = cCanalAucun;
  if (FEcoute == -1) return ERROR_INVALID_HANDLE;
  const int tube = ::accept4(FEcoute, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (tube == -1) {
    // A client gone before it was taken: nothing to accept.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED) return ERROR_SUCCESS;
    return CodeErrnoCourant();
  }
  // Only the service's account and the administrators may speak to the pipe;
  // then only as many clients as the instances allow. Either refusal closes
  // the client at once and the end point goes on listening.
  ucred pair{};
  // The system itself records these credentials when the client connects, so the client cannot
  // choose them. If they cannot be read, the client is refused like a stranger.
  socklen_t taille = sizeof pair;
  if (::getsockopt(tube, SOL_SOCKET, SO_PEERCRED, &pair, &taille) != 0 ||
      !PairTubeAutorise(pair.uid, pair.gid, FCompteService, FGroupesAdministrateurs)) {
    ::close(tube);
    return ERROR_ACCESS_DENIED;
  }
  // With a limit of 255, a client arriving when 253 are connected gives 254 and enters; the next
  // gives 255 and is refused. So 254 clients fit at once, and a limit of 1 admits none.
  if (uint32_t(FCanaux.size()) + 1 >= FInstancesMax) {
    ::close(tube);
    return ERROR_PIPE_BUSY;
  }
  ACanal = NouveauCanal(tube);
  FCanaux.insert(ACanal);
  return ERROR_SUCCESS;
}

uint32_t TPointDAttacheServeurTubesNommes::DeconnecterCanal(TCanal ACanal) {
  // Removal from FCanaux decides who closes: a canal unknown or already disconnected is a success
  // with nothing closed, even if its descriptor number now serves another client.
  if (ACanal == cCanalAucun || !FCanaux.remove(ACanal)) return ERROR_SUCCESS;
  const int tube = DescripteurCanal(ACanal);
  ::shutdown(tube, SHUT_RDWR);
  return ::close(tube) == 0 ? ERROR_SUCCESS : CodeErrnoCourant();
}

// ---------------------------------------------------------------------------

TPointDAttacheClientTubeNomme::TPointDAttacheClientTubeNomme(QString ANomTube, uint32_t AAccesDemande,
                                                             uint32_t AModeLecture)
    : TObjetInterfacable(true), FNomTube(std::move(ANomTube)), FAccesDemande(AAccesDemande), FModeLecture(AModeLecture) {
  FChemin = CheminSocketTube(ReglagesTubes().Dossier, FNomTube);
}

// With this constructor Ouvrir checks the account of the server, and an empty AComptesServeur
// refuses every server.
TPointDAttacheClientTubeNomme::TPointDAttacheClientTubeNomme(QString ANomTube, uint32_t AAccesDemande,
                                                             uint32_t AModeLecture, const QString& ADossier,
                                                             QList<uid_t> AComptesServeur)
    : TObjetInterfacable(true),
      FNomTube(std::move(ANomTube)),
      FAccesDemande(AAccesDemande),
      FModeLecture(AModeLecture),
      FVerifierServeur(true),
      FComptesServeur(std::move(AComptesServeur)) {
  FChemin = CheminSocketTube(ADossier, FNomTube);
}

bool TPointDAttacheClientTubeNomme::PrendreServeurRefuse(uid_t& AUid, pid_t& APid) {
  // The same lock covers the writing in Ouvrir, so the account and process read belong to one
  // refusal. Reading consumes it: a second call returns false and leaves both arguments as they
  // were.
  std::lock_guard verrou(FVerrouRefus);
  if (!FRefuse) return false;
  FRefuse = false;
  AUid = FUidRefuse;
  APid = FPidRefuse;
  return true;
}

void TPointDAttacheClientTubeNomme::Destroy() {
  Fermer();
  TObjetInterfacable::Destroy();
}

uint32_t TPointDAttacheClientTubeNomme::Ouvrir() {
  if (FTube != -1) return ERROR_SUCCESS;
  if (FChemin.isEmpty()) return ERROR_INVALID_NAME;
  sockaddr_un adresse;
  if (!AdresseSocketTube(FChemin, adresse)) return ERROR_FILENAME_EXCED_RANGE;
  // The connection is there at once: the event is set from the start.
  FEvenement = ::eventfd(1, EFD_CLOEXEC | EFD_NONBLOCK);
  if (FEvenement == -1) return CodeErrnoCourant();
  const int genre = EnModeMessage() ? SOCK_SEQPACKET : SOCK_STREAM;
  // Being non-blocking, the connect below fails at once when the server's queue is full, where a
  // blocking one would wait.
  FTube = ::socket(AF_UNIX, genre | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  uint32_t code = FTube == -1 ? CodeErrnoCourant() : ERROR_SUCCESS;
  // No retry: a missing server answers ERROR_FILE_NOT_FOUND, a full one
  // ERROR_PIPE_BUSY.
  if (code == ERROR_SUCCESS && ::connect(FTube, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0)
    code = CodeErrnoCourant(true);
  // Nothing is said to a server end that is not the one trusted: whoever
  // made the socket file, the account that listens must be one of them.
  if (code == ERROR_SUCCESS && FVerifierServeur) {
    ucred serveur{};
    socklen_t taille = sizeof serveur;
    if (::getsockopt(FTube, SOL_SOCKET, SO_PEERCRED, &serveur, &taille) != 0 ||
        !FComptesServeur.contains(serveur.uid)) {
      // The refusal stays recorded until PrendreServeurRefuse takes it, even across a later
      // successful opening; a newer refusal replaces it.
      std::lock_guard verrou(FVerrouRefus);
      FRefuse = true;
      FUidRefuse = serveur.uid;
      FPidRefuse = serveur.pid;
      code = ERROR_ACCESS_DENIED;
    }
  }
  if (code != ERROR_SUCCESS) {
    FermerDescripteurTube(FTube);
    FermerDescripteurTube(FEvenement);
  }
  return code;
}

uint32_t TPointDAttacheClientTubeNomme::Fermer() {
  FermerDescripteurTube(FEvenement);
  FermerDescripteurTube(FTube);
  return ERROR_SUCCESS;
}

uint32_t TPointDAttacheClientTubeNomme::AccepterConnexion(TCanal& ACanal) {
  FermerDescripteurTube(FEvenement);
  // Ownership of the descriptor passes to the canal. With FTube back at -1, Fermer no longer
  // closes that connection, a second call gives cCanalAucun, and Ouvrir may make a new connection.
  ACanal = FTube == -1 ? cCanalAucun : NouveauCanal(FTube);
  FTube = -1;
  return ERROR_SUCCESS;
}

// No set of canals is kept here, so the caller must pass each canal once.
uint32_t TPointDAttacheClientTubeNomme::DeconnecterCanal(TCanal ACanal) {
  if (ACanal == cCanalAucun) return ERROR_SUCCESS;
  return ::close(DescripteurCanal(ACanal)) == 0 ? ERROR_SUCCESS : CodeErrnoCourant();
}

// ---------------------------------------------------------------------------

Ptr<IPointDAttacheCanauxCommunication> PointDAttacheServiceMiseAJour() {
  const TReglagesTubes& reglages = ReglagesTubes();
  // Account 0 is root. A service account of 998 gives the list 0, 998; one of 0 adds nothing.
  QList<uid_t> comptes{0};
  if (!comptes.contains(reglages.CompteServiceMiseAJour)) comptes.append(reglages.CompteServiceMiseAJour);
  return Nouveau<TPointDAttacheClientTubeNomme>(QString::fromUtf16(cNomTubeServiceMiseAJour), GENERIC_READ_WRITE,
                                                PIPE_READMODE_MESSAGE, reglages.DossierMachine, comptes);
}

Ptr<IPointDAttacheCanauxCommunication> PointDAttacheAdministration(const QString& A1, const QString& A2,
                                                                   const QString& A3, const QString& A4) {
  const QString nom = Format(QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\%s\\%s\\%s\\%s"), A1, A2, A3, A4);
  return Nouveau<TPointDAttacheServeurTubesNommes>(
      nom, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED, 0, 255, 65536, 65536, 50);
}

Ptr<IPointDAttacheCanauxCommunication> PointDAttacheDeclaration(const QString& A1, const QString& A2,
                                                                const QString& A3, const int32_t (&AVersion)[4]) {
  const QString programme = Format(QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\%s\\%s\\%s\\%d.%d.%d.%d"), A1, A2, A3,
                                   AVersion[0], AVersion[1], AVersion[2], AVersion[3]);
  const QString nom = Format(QStringLiteral("%s\\%s"), programme, QStringLiteral("Declaration"));
  return Nouveau<TPointDAttacheClientTubeNomme>(nom, GENERIC_READ_WRITE, 0);
}

KS_CLASSE_DEFINIE(TPointDAttacheServeurTubesNommes)
KS_CLASSE_DEFINIE(TPointDAttacheClientTubeNomme)

}  // namespace ks
