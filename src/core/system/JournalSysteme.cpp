/*
 * Sends events to the local syslog socket, one datagram each. Ouvrir connects the socket and keeps
 * the source's name, Rapporter builds and sends the line, and Fermer releases the descriptor.
 * FSocket is the state they share: -1 means closed, and Rapporter then answers false.
 */
#include "core/system/JournalSysteme.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <cstring>
#include <utility>

#include "core/system/Horloge.h"

namespace ks {

TSortieSyslog::TSortieSyslog(const QString& ACheminSocket) : TObjetInterfacable(true), FCheminSocket(ACheminSocket) {}

void TSortieSyslog::Destroy() {
  // The descriptor is released before the base class ends the object.
  Fermer();
  TObjetInterfacable::Destroy();
}

bool TSortieSyslog::Ouvrir(const QString& ANomSource) {
  // Opening again first drops the previous socket, so a failure below leaves the sink closed.
  Fermer();
  const QByteArray chemin = QFile::encodeName(FCheminSocket);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  // The path must be shorter than sun_path, so that a zero from the cleared structure still ends
  // it.
  if (chemin.isEmpty() || std::size_t(chemin.size()) >= sizeof adresse.sun_path) return false;
  std::memcpy(adresse.sun_path, chemin.constData(), std::size_t(chemin.size()));
  const int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  if (::connect(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(s);
    return false;
  }
  FSocket = s;
  // A syslog tag is one word: the blank that ends the source's name goes.
  FNomSource = ANomSource.trimmed();
  return true;
}

bool TSortieSyslog::Rapporter(uint32_t AEventType, uint32_t AMessageID, uint16_t ACategorie,
                              const QString& AMessage) {
  if (FSocket < 0) return false;
  // A syslog priority is facility times 8 plus severity: daemon is 3, so 24, and information is 6,
  // giving 30.
  constexpr int cDaemon = 3 << 3;
  constexpr int cAuthPriv = 10 << 3;
  int priorite;
  switch (AEventType) {
    case cTypeEvenementInformation: priorite = cDaemon | 6; break;
    case cTypeEvenementAvertissement: priorite = cDaemon | 4; break;
    case cTypeEvenementSuccesAudit: priorite = cAuthPriv | 6; break;
    case cTypeEvenementEchecAudit: priorite = cAuthPriv | 4; break;
    // Errors and unknown types both go out as errors, 24 + 3 = 27.
    default: priorite = cDaemon | 3; break;
  }
  const QDateTime maintenant = Horloge().Maintenant();
  // The C locale keeps the month in English whatever the user's language; the day is padded with a
  // blank, as in "Feb  2".
  const QString horodatage = QLocale::c().toString(maintenant, QStringLiteral("MMM")) + u' ' +
                             QStringLiteral("%1").arg(maintenant.date().day(), 2, 10, QLatin1Char(' ')) + u' ' +
                             maintenant.toString(QStringLiteral("hh:mm:ss"));
  const QString processus = QString::number(QCoreApplication::applicationPid());
  // The message is added after the substitutions, so a "%1" inside it stays as written.
  const QByteArray datagramme =
      (QStringLiteral("<%1>%2 %3[%4]: ").arg(priorite).arg(horodatage, FNomSource, processus) + AMessage).toUtf8();
  return ::send(FSocket, datagramme.constData(), std::size_t(datagramme.size()), MSG_NOSIGNAL) ==
         ssize_t(datagramme.size());
}

void TSortieSyslog::Fermer() {
  // FSocket is set back to -1 as it is closed, so a second call does nothing.
  if (FSocket >= 0) ::close(std::exchange(FSocket, -1));
}

KS_CLASSE_DEFINIE(TSortieSyslog)

}  // namespace ks
