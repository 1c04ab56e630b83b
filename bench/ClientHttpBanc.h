// The client of the HTTP benchmarks (bench_serveur_http, bench_soap): keep-alive
// connections to 127.0.0.1 with a request in flight on each, and the main loop
// turned (the connection server's pump) while an iteration lasts.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "core/application/BouclePrincipale.h"

namespace ks::banc {

// The client: AConnexions keep-alive connections driven by one epoll set on a
// thread of its own; each iteration (Demarrer, then Fini) sends ARequete
// ARequetesParConnexion times on each, one in flight per connection, every
// response checked to be a 200 of ALongueur bytes (of any length when
// ALongueur is negative, its body then by Content-Length or in chunks). It
// wakes the main loop when an iteration is over.
class TClientHttpBanc {
 public:
  TClientHttpBanc(uint16_t APort, int AConnexions, int ARequetesParConnexion, QByteArray ARequete, qsizetype ALongueur)
      : FNombreConnexions(AConnexions),
        FRequetesParConnexion(ARequetesParConnexion),
        FRequete(std::move(ARequete)),
        FLongueur(ALongueur) {
    FEpoll = ::epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < FNombreConnexions; ++i) {
      const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in adresse{};
      adresse.sin_family = AF_INET;
      adresse.sin_port = htons(APort);
      adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(s);
        continue;
      }
      FConnexions.push_back({s, {}, 0});
    }
    for (std::size_t i = 0; i < FConnexions.size(); ++i) {
      epoll_event e{};
      e.events = EPOLLIN;
      e.data.u64 = i;
      ::epoll_ctl(FEpoll, EPOLL_CTL_ADD, FConnexions[i].Descripteur, &e);
    }
    FThread = std::thread([this] { Servir(); });
  }
  ~TClientHttpBanc() {
    {
      std::lock_guard verrou(FVerrou);
      FArret = true;
    }
    FCondition.notify_all();
    FThread.join();
    for (auto& c : FConnexions) ::close(c.Descripteur);
    ::close(FEpoll);
  }
  bool Connecte() const { return int(FConnexions.size()) == FNombreConnexions; }
  void Demarrer() {
    std::lock_guard verrou(FVerrou);
    FTour = true;
    FFini = false;
    FCondition.notify_all();
  }
  bool Fini() const { return FFini.load(); }
  bool Echec() const { return FEchec.load(); }

 private:
  struct TConnexionBanc {
    int Descripteur;
    QByteArray Recu;
    int Repondues;
  };

  bool Envoyer(const TConnexionBanc& AConnexion) {
    return ::send(AConnexion.Descripteur, FRequete.constData(), size_t(FRequete.size()), MSG_NOSIGNAL) == FRequete.size();
  }

  void Servir() {
    std::vector<epoll_event> evenements(static_cast<std::size_t>(FNombreConnexions));
    for (;;) {
      {
        std::unique_lock verrou(FVerrou);
        FCondition.wait(verrou, [this] { return FTour || FArret; });
        if (FArret) return;
        FTour = false;
      }
      int restantes = 0;
      for (auto& c : FConnexions) {
        c.Repondues = 0;
        c.Recu.clear();
        if (!Envoyer(c)) FEchec = true;
        restantes += FRequetesParConnexion;
      }
      while (restantes > 0 && !FEchec) {
        const int n = ::epoll_wait(FEpoll, evenements.data(), int(evenements.size()), 10000);
        if (n <= 0) {
          FEchec = true;
          break;
        }
        for (int k = 0; k < n; ++k) {
          TConnexionBanc& c = FConnexions[std::size_t(evenements[std::size_t(k)].data.u64)];
          char tampon[65536];
          const ssize_t lus = ::recv(c.Descripteur, tampon, sizeof tampon, MSG_DONTWAIT);
          if (lus <= 0) {
            if (lus == 0 || (errno != EAGAIN && errno != EINTR)) FEchec = true;
            continue;
          }
          c.Recu.append(tampon, qsizetype(lus));
          for (;;) {
            const qsizetype fin = c.Recu.indexOf("\r\n\r\n");
            if (fin < 0) break;
            const qsizetype place = c.Recu.indexOf("Content-Length:", 0);
            qsizetype longueur =
                place < 0 || place > fin
                    ? 0
                    : c.Recu.mid(place + 15, c.Recu.indexOf("\r\n", place) - place - 15).trimmed().toLongLong();
            const qsizetype morceaux = c.Recu.indexOf("Transfer-Encoding: chunked", 0);
            if (FLongueur < 0 && morceaux >= 0 && morceaux < fin) {
              longueur = LongueurMorceaux(c.Recu, fin + 4);
              if (longueur < 0) break;
            }
            if (c.Recu.size() < fin + 4 + longueur) break;
            if (!c.Recu.startsWith("HTTP/1.1 200") || (FLongueur >= 0 && longueur != FLongueur)) FEchec = true;
            c.Recu.remove(0, fin + 4 + longueur);
            --restantes;
            if (++c.Repondues < FRequetesParConnexion && !Envoyer(c)) FEchec = true;
          }
        }
      }
      FFini = true;
      TBouclePrincipale::Reveiller();
    }
  }

  // The bytes of a chunked body from ADebut up to its last empty line (no
  // trailer); -1 while it has not all come.
  static qsizetype LongueurMorceaux(const QByteArray& ARecu, qsizetype ADebut) {
    qsizetype position = ADebut;
    for (;;) {
      const qsizetype fin = ARecu.indexOf("\r\n", position);
      if (fin < 0) return -1;
      bool lue = false;
      const qsizetype taille = ARecu.mid(position, fin - position).trimmed().toLongLong(&lue, 16);
      if (!lue) return -1;
      position = fin + 2 + taille + 2;
      if (position > ARecu.size()) return -1;
      if (taille == 0) return position - ADebut;
    }
  }

  int FNombreConnexions;
  int FRequetesParConnexion;
  QByteArray FRequete;
  qsizetype FLongueur;
  int FEpoll = -1;
  std::vector<TConnexionBanc> FConnexions;
  std::thread FThread;
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FTour = false;
  bool FArret = false;
  std::atomic<bool> FFini{false};
  std::atomic<bool> FEchec{false};
};

// Runs the main loop (the connection server's pump) until the client's
// iteration is over; the client wakes it.
bool TourBanc(TClientHttpBanc& AClient) {
  AClient.Demarrer();
  bool fini = AClient.Fini();
  const TGestionnaireIdle precedent = TBouclePrincipale::DefinirGestionnaireIdle([&](bool& ATermine) {
    TBouclePrincipale::InvoquerServicesIdle(ATermine);
    fini = fini || AClient.Fini();
  });
  while (!fini) {
    TBouclePrincipale::TraiterMessageOuAttendre(&fini);
    fini = fini || AClient.Fini();
  }
  TBouclePrincipale::DefinirGestionnaireIdle(precedent);
  return !AClient.Echec();
}

}  // namespace ks::banc
