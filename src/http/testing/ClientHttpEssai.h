// What the tests of the HTTP server share: the main loop turned while a
// client works on another thread, and a plain blocking HTTP/1.1 client on
// loopback (from any loopback address) that reads responses as sent, so that
// a test sees the bytes: status, headers in their order, body, and whether
// the server closed the connection.
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/testing/PompeBoucleEssai.h"

namespace ks::test {

// Runs the main loop until ACondition holds; false after ADelaiMs (woken every 20 ms).
inline bool PomperBoucleHttpJusqua(const std::function<bool()>& ACondition, int ADelaiMs = 20000) {
  return PomperBoucleEssaiJusqua(ACondition, ADelaiMs, 20);
}

// Runs ATravail on a thread while the main loop turns, until it returns;
// false when it took longer than ADelaiMs (the thread is then still joined).
inline bool ExecuterPendantBoucleHttp(const std::function<void()>& ATravail, int ADelaiMs = 20000) {
  std::atomic<bool> fini{false};
  std::thread thread([&] {
    ATravail();
    fini = true;
    TBouclePrincipale::Reveiller();
  });
  const bool aTemps = PomperBoucleHttpJusqua([&] { return fini.load(); }, ADelaiMs);
  thread.join();
  return aTemps;
}

struct TReponseHttpEssai {
  bool Recue = false;  // a whole status line and header block came
  int Statut = 0;
  std::vector<std::pair<QByteArray, QByteArray>> Entetes;
  QByteArray Corps;

  // The first header named ANom (any case); empty when absent.
  QByteArray Entete(const QByteArray& ANom) const {
    for (const auto& [nom, valeur] : Entetes)
      if (nom.compare(ANom, Qt::CaseInsensitive) == 0) return valeur;
    return {};
  }
  bool AEntete(const QByteArray& ANom) const {
    for (const auto& entete : Entetes)
      if (entete.first.compare(ANom, Qt::CaseInsensitive) == 0) return true;
    return false;
  }
};

class TConnexionHttpEssai {
 public:
  // A connection to 127.0.0.1:APort from the loopback address ASource.
  explicit TConnexionHttpEssai(uint16_t APort, const char* ASource = "127.0.0.1") {
    FDescripteur = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, ASource, &source.sin_addr);
    sockaddr_in serveur{};
    serveur.sin_family = AF_INET;
    serveur.sin_port = htons(APort);
    serveur.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (FDescripteur < 0 || ::bind(FDescripteur, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(FDescripteur, reinterpret_cast<sockaddr*>(&serveur), sizeof serveur) != 0) {
      if (FDescripteur >= 0) ::close(FDescripteur);
      FDescripteur = -1;
    }
  }
  ~TConnexionHttpEssai() {
    if (FDescripteur >= 0) ::close(FDescripteur);
  }
  TConnexionHttpEssai(const TConnexionHttpEssai&) = delete;
  TConnexionHttpEssai& operator=(const TConnexionHttpEssai&) = delete;

  bool Connectee() const { return FDescripteur >= 0; }
  int Descripteur() const { return FDescripteur; }

  // Every byte of AOctets sent; false when the connection refused some.
  bool Envoyer(const QByteArray& AOctets) {
    for (qsizetype envoyes = 0; envoyes < AOctets.size();) {
      const ssize_t n =
          ::send(FDescripteur, AOctets.constData() + envoyes, size_t(AOctets.size() - envoyes), MSG_NOSIGNAL);
      if (n <= 0) return false;
      envoyes += n;
    }
    return true;
  }

  // One response: its head, then its body (by Content-Length, chunks, or up
  // to the close), none when ASansCorps (HEAD) or for 1xx, 204 and 304; a
  // "100 Continue" is passed over unless AGarderContinuer. Nothing received
  // (Recue false) when ADelaiMs passed first.
  TReponseHttpEssai Lire(bool ASansCorps = false, int ADelaiMs = 10000, bool AGarderContinuer = false) {
    TReponseHttpEssai reponse;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
    qsizetype fin = -1;
    while ((fin = FRecu.indexOf("\r\n\r\n")) < 0)
      if (!Recevoir(limite)) return reponse;
    const QList<QByteArray> lignes = FRecu.left(fin).split('\n');
    FRecu.remove(0, fin + 4);
    const QList<QByteArray> statut = lignes[0].trimmed().split(' ');
    if (statut.size() < 2) return reponse;
    reponse.Statut = statut[1].toInt();
    for (qsizetype i = 1; i < lignes.size(); ++i) {
      const qsizetype deuxPoints = lignes[i].indexOf(':');
      if (deuxPoints > 0)
        reponse.Entetes.emplace_back(lignes[i].left(deuxPoints).trimmed(), lignes[i].mid(deuxPoints + 1).trimmed());
    }
    reponse.Recue = true;
    if (reponse.Statut == 100 && !AGarderContinuer) return Lire(ASansCorps, ADelaiMs);
    if (ASansCorps || reponse.Statut / 100 == 1 || reponse.Statut == 204 || reponse.Statut == 304) return reponse;
    if (reponse.AEntete("Content-Length")) {
      const qsizetype longueur = reponse.Entete("Content-Length").toLongLong();
      while (FRecu.size() < longueur)
        if (!Recevoir(limite)) break;
      reponse.Corps = FRecu.left(longueur);
      FRecu.remove(0, reponse.Corps.size());
    } else if (reponse.Entete("Transfer-Encoding").toLower().contains("chunked")) {
      for (;;) {
        qsizetype finLigne = -1;
        while ((finLigne = FRecu.indexOf("\r\n")) < 0)
          if (!Recevoir(limite)) return reponse;
        const qsizetype taille = FRecu.left(finLigne).split(';')[0].trimmed().toLongLong(nullptr, 16);
        while (FRecu.size() < finLigne + 2 + taille + 2)
          if (!Recevoir(limite)) return reponse;
        reponse.Corps += FRecu.mid(finLigne + 2, taille);
        FRecu.remove(0, finLigne + 2 + taille + 2);
        if (taille == 0) break;
      }
    } else {
      while (Recevoir(limite)) {
      }
      reponse.Corps = FRecu;
      FRecu.clear();
    }
    return reponse;
  }

  // True when the server closed the connection (or reset it) within ADelaiMs;
  // what comes meanwhile is kept for Lire.
  bool AttendreFermeture(int ADelaiMs) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ADelaiMs);
    while (Recevoir(limite)) {
    }
    return FFermee;
  }
  bool Fermee() const { return FFermee; }

 private:
  // Appends what arrives before ALimite; false at the close or the limit.
  bool Recevoir(std::chrono::steady_clock::time_point ALimite) {
    if (FFermee) return false;
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(ALimite - std::chrono::steady_clock::now()).count();
    if (reste <= 0) return false;
    pollfd attente{FDescripteur, POLLIN, 0};
    if (::poll(&attente, 1, int(reste)) <= 0) return false;
    char tampon[65536];
    const ssize_t n = ::recv(FDescripteur, tampon, sizeof tampon, 0);
    if (n <= 0) {
      FFermee = true;
      return false;
    }
    FRecu.append(tampon, qsizetype(n));
    return true;
  }

  int FDescripteur = -1;
  QByteArray FRecu;
  bool FFermee = false;
};

// One request on a new connection, run on a thread while the main loop turns
// until its answer has come (the in-process server answers from the loop).
inline TReponseHttpEssai RequeteHttpEssai(uint16_t APort, const QByteArray& ARequete, bool ASansCorps = false) {
  TReponseHttpEssai reponse;
  ExecuterPendantBoucleHttp([&] {
    TConnexionHttpEssai connexion(APort);
    if (connexion.Envoyer(ARequete)) reponse = connexion.Lire(ASansCorps);
  });
  return reponse;
}

// The count of descriptors the process holds.
inline int NombreDescripteursHttpEssai() {
  int nombre = 0;
  for (int fd = 0; fd < 65536; ++fd)
    if (::fcntl(fd, F_GETFD) != -1) ++nombre;
  return nombre;
}

}  // namespace ks::test
