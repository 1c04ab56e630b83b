// Test helpers of the pipes (only tests and benchmarks include them): the
// pipes' folder in a temporary folder for the life of a test, and raw sockets
// that stand for the other end.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "services/tubes/TubesNommes.h"

namespace ks::test {

// Points the pipes' folder and the machine's folder into a temporary folder,
// the update service's account being this process's; puts the settings back
// at its end.
class TDossierTubesEssai {
 public:
  TDossierTubesEssai() {
    ReglagesTubes().Dossier = FDossier.path() + QStringLiteral("/pipe");
    ReglagesTubes().DossierMachine = FDossier.path() + QStringLiteral("/machine");
    ReglagesTubes().CompteServiceMiseAJour = ::geteuid();
  }
  ~TDossierTubesEssai() { ReinitialiserReglagesTubes(); }
  TDossierTubesEssai(const TDossierTubesEssai&) = delete;
  TDossierTubesEssai& operator=(const TDossierTubesEssai&) = delete;

  QString Chemin(const QString& APipe) const { return CheminSocketTube(ReglagesTubes().Dossier, APipe); }
  QString CheminMachine(const QString& APipe) const {
    return CheminSocketTube(ReglagesTubes().DossierMachine, APipe);
  }

 private:
  QTemporaryDir FDossier;
};

// A raw socket connected to a pipe (blocking): the other end in a test.
class TSocketEssai {
 public:
  TSocketEssai(const QString& AChemin, bool AMessages = false) {
    FSocket = ::socket(AF_UNIX, (AMessages ? SOCK_SEQPACKET : SOCK_STREAM) | SOCK_CLOEXEC, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const QByteArray chemin = AChemin.toLocal8Bit();
    std::memcpy(adresse.sun_path, chemin.constData(), size_t(chemin.size()));
    FConnecte = ::connect(FSocket, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
  }
  ~TSocketEssai() { Fermer(); }
  TSocketEssai(const TSocketEssai&) = delete;
  TSocketEssai& operator=(const TSocketEssai&) = delete;

  bool Connecte() const { return FConnecte; }
  void Ecrire(const QByteArray& AOctets) const {
    for (qsizetype fait = 0; fait < AOctets.size();) {
      const ssize_t n = ::send(FSocket, AOctets.constData() + fait, size_t(AOctets.size() - fait), MSG_NOSIGNAL);
      if (n <= 0) return;
      fait += n;
    }
  }
  // Reads exactly ATaille bytes (fewer when the other end closes).
  QByteArray Lire(qsizetype ATaille) const {
    QByteArray octets;
    char tampon[65536];
    while (octets.size() < ATaille) {
      const ssize_t n = ::recv(FSocket, tampon, size_t(std::min<qsizetype>(ATaille - octets.size(), sizeof tampon)), 0);
      if (n <= 0) break;
      octets.append(tampon, n);
    }
    return octets;
  }
  // True when the other end closed the connection (reads until then).
  bool FermeParLAutreBout() const {
    char tampon[4096];
    for (;;) {
      const ssize_t n = ::recv(FSocket, tampon, sizeof tampon, 0);
      if (n == 0) return true;
      if (n < 0) return errno == ECONNRESET;
    }
  }
  void Fermer() {
    if (FSocket != -1) ::close(FSocket);
    FSocket = -1;
  }

 private:
  int FSocket = -1;
  bool FConnecte = false;
};

}  // namespace ks::test
