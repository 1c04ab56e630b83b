// Test doubles of the transport: a scripted socket (what it has waiting,
// how much it takes of each send), and the writer of the older fixed-size
// scrambled form, which the program itself only reads.
#pragma once

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include "network/plateforme/Sockets.h"
#include "network/transport/ChiffrementQuarn.h"

namespace ks::test {

// The bytes of a scripted socket: what arrives, what each send takes.
struct TOctetsScriptes {
  // Bytes that arrive: each Recevoir takes at most what OctetsEnAttente told.
  QByteArray Entrant;
  // What each Envoyer takes, in turn (then everything); -1 for an error.
  std::deque<int64_t> Acceptations;
  // What was taken, in order.
  QByteArray Sortant;
  int NombreEnvois = 0;

  // A receive of at most ATaille bytes from Entrant.
  int64_t Prendre(void* ADonnees, int64_t ATaille) {
    const int64_t n = std::min<int64_t>(ATaille, Entrant.size());
    std::memcpy(ADonnees, Entrant.constData(), std::size_t(n));
    Entrant.remove(0, qsizetype(n));
    return n;
  }
  // A send: what the next acceptation takes of it goes to Sortant.
  int64_t Accepter(const void* ADonnees, int64_t ATaille) {
    ++NombreEnvois;
    int64_t pris = ATaille;
    if (!Acceptations.empty()) {
      pris = std::min(Acceptations.front(), ATaille);
      Acceptations.pop_front();
    }
    if (pris > 0) Sortant.append(static_cast<const char*>(ADonnees), qsizetype(pris));
    return pris;
  }
};

class TSocketScripte : public TCustomSocketFlux, public TOctetsScriptes {
 public:
  // Makes the next Recevoir fail.
  bool EchecReception = false;

  int64_t OctetsEnAttente() override { return Entrant.size(); }
  // A failure as the system reports one (a reset connection).
  int64_t Recevoir(void* ADonnees, int64_t ATaille) override {
    if (!EchecReception) return Prendre(ADonnees, ATaille);
    errno = ECONNRESET;
    return -1;
  }
  int64_t Envoyer(const void* ADonnees, int64_t ATaille) override { return Accepter(ADonnees, ATaille); }
};

// The older form of a text of at most ACaracteres UTF-16 characters: the
// seed, then the text padded with zeros, scrambled.
inline QByteArray ChiffrerChaineV1(const QString& ATexte, int32_t ACaracteres, uint32_t AGraine = 0x01020304) {
  QByteArray bloc(TailleGraineQuarn + 2 * ACaracteres, '\0');
  for (int i = 0; i < TailleGraineQuarn; ++i) bloc[i] = char(uint8_t(AGraine >> (8 * i)));
  std::memcpy(bloc.data() + TailleGraineQuarn, ATexte.utf16(),
              std::size_t(std::min<qsizetype>(ATexte.size(), ACaracteres)) * 2);
  Brouiller(bloc.constData() + TailleGraineQuarn, bloc.data() + TailleGraineQuarn, 2 * ACaracteres,
            TailleGraineQuarn, bloc.constData());
  return bloc;
}

}  // namespace ks::test
