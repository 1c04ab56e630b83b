// Test helpers of the pipes (only tests and benchmarks include them): the
// pipes' folder in a temporary folder for the life of a test, raw sockets
// that stand for the other end, and a collector of a channel thread's reports.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "services/communication/ThreadCommunication.h"
#include "services/tubes/TubesNommes.h"

namespace ks::test {

// Points the pipes' folder into a temporary folder; puts the settings back
// at its end.
class TDossierTubesEssai {
 public:
  TDossierTubesEssai() { ReglagesTubes().Dossier = FDossier.path() + QStringLiteral("/pipe"); }
  ~TDossierTubesEssai() { ReinitialiserReglagesTubes(); }
  TDossierTubesEssai(const TDossierTubesEssai&) = delete;
  TDossierTubesEssai& operator=(const TDossierTubesEssai&) = delete;

  QString Chemin(const QString& APipe) const { return CheminSocketTube(ReglagesTubes().Dossier, APipe); }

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

// Collects the reports of a channel thread, as its main thread would: the
// thread's wake-up signals a condition the test waits on.
class TTemoinCommunication {
 public:
  using G = TypeGenreParamServiceCommunication;

  TThreadCommunication::TReveil Reveil() {
    return [this](TThreadCommunication*) {
      std::lock_guard verrou(FVerrou);
      ++FReveils;
      FCondition.notify_all();
    };
  }

  // Collects reports from AThread until APredicat holds for what was
  // collected (false after 30 s: the test then fails rather than hangs).
  bool Attendre(TThreadCommunication& AThread, const std::function<bool(const TListeParamServiceCommunication&)>& APredicat) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      uint64_t reveils;
      {
        std::lock_guard verrou(FVerrou);
        reveils = FReveils;
      }
      AThread.RecupererParamPourService(Rapports);
      if (APredicat(Rapports)) return true;
      std::unique_lock verrou(FVerrou);
      if (!FCondition.wait_until(verrou, limite, [&] { return FReveils != reveils; })) return false;
    }
  }
  // Waits until ANombre reports of kind AGenre were collected.
  bool AttendreGenre(TThreadCommunication& AThread, G AGenre, int ANombre = 1) {
    return Attendre(AThread, [&](const TListeParamServiceCommunication& ARapports) { return Compter(AGenre) >= ANombre; });
  }
  int Compter(G AGenre) const {
    int nombre = 0;
    for (const TypeParamServiceCommunication& rapport : Rapports) nombre += rapport.Genre == AGenre;
    return nombre;
  }
  // The reports of kind AGenre, in order.
  TListeParamServiceCommunication DuGenre(G AGenre) const {
    TListeParamServiceCommunication choisis;
    for (const TypeParamServiceCommunication& rapport : Rapports)
      if (rapport.Genre == AGenre) choisis.push_back(rapport);
    return choisis;
  }
  // The kinds collected, in order.
  std::vector<G> Genres() const {
    std::vector<G> genres;
    for (const TypeParamServiceCommunication& rapport : Rapports) genres.push_back(rapport.Genre);
    return genres;
  }

  TListeParamServiceCommunication Rapports;

 private:
  std::mutex FVerrou;
  std::condition_variable FCondition;
  uint64_t FReveils = 0;
};

}  // namespace ks::test
