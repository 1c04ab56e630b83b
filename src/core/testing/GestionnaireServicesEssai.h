// The system's service manager's side of its notification protocol: a
// datagram socket bound in a temporary folder (or under an abstract name),
// named by NOTIFY_SOCKET while the stand lives; what the program reported,
// in order.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <QTemporaryDir>
#include <cstddef>
#include <cstring>

namespace ks::test {

struct TGestionnaireServicesEssai {
  QTemporaryDir Dossier;
  int Fd = -1;
  QByteArray Nom;
  QByteArray Ancien = qgetenv("NOTIFY_SOCKET");
  bool AvaitAncien = qEnvironmentVariableIsSet("NOTIFY_SOCKET");

  explicit TGestionnaireServicesEssai(bool AAbstrait = false) {
    Fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    Nom = AAbstrait ? QByteArrayLiteral("@ks-essai-notify-") + QByteArray::number(::getpid())
                    : Dossier.filePath(QStringLiteral("notify")).toUtf8();
    std::memcpy(adresse.sun_path, Nom.constData(), std::size_t(Nom.size()));
    if (AAbstrait) adresse.sun_path[0] = '\0';
    Lie = ::bind(Fd, reinterpret_cast<const sockaddr*>(&adresse),
                 socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(Nom.size()))) == 0;
    qputenv("NOTIFY_SOCKET", Nom);
  }
  ~TGestionnaireServicesEssai() {
    ::close(Fd);
    if (AvaitAncien)
      qputenv("NOTIFY_SOCKET", Ancien);
    else
      qunsetenv("NOTIFY_SOCKET");
  }
  TGestionnaireServicesEssai(const TGestionnaireServicesEssai&) = delete;
  TGestionnaireServicesEssai& operator=(const TGestionnaireServicesEssai&) = delete;

  // Every datagram received since the last call.
  QList<QByteArray> Recus() {
    QList<QByteArray> recus;
    char tampon[4096];
    for (;;) {
      const ssize_t n = ::recv(Fd, tampon, sizeof(tampon), 0);
      if (n < 0) break;
      recus << QByteArray(tampon, n);
    }
    return recus;
  }

  bool Lie = false;  // the socket is bound (the test checks it)
};

}  // namespace ks::test
