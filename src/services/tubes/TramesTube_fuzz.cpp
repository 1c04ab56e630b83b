// Fuzz target of the framing reader: the bytes after the first are a stream
// received on a byte-mode pipe, the first byte seeds where the stream is cut
// into reads. Read whole or read in pieces, the stream gives the same
// messages and ends the same way (waiting with the same bytes kept, or an
// incorrect header at the same place); the messages framed again are the
// bytes they were read from; a refused header leaves the kept bytes alone.
#include <QList>

#include "core/testing/Fuzz.h"
#include "services/tubes/TramesTube.h"

using namespace ks;

namespace {

constexpr int64_t cLimiteFuzzTrames = 1 << 16;

struct TLectureFuzzTrames {
  QList<QByteArray> Messages;
  QByteArray Gardes;
  bool Incorrecte = false;
};

// Appends AMorceau to what is kept and takes every whole message out.
void LireMorceauFuzzTrames(TLectureFuzzTrames& ALecture, const QByteArray& AMorceau) {
  if (ALecture.Incorrecte) return;
  ALecture.Gardes += AMorceau;
  for (;;) {
    QByteArray message;
    const QByteArray avant = ALecture.Gardes;
    switch (ExtraireTrameTube(ALecture.Gardes, message, cLimiteFuzzTrames)) {
      case TypeExtractionTrameTube::etAttente: KS_FUZZ_VERIFIER(ALecture.Gardes == avant); return;
      case TypeExtractionTrameTube::etEnteteIncorrecte:
        KS_FUZZ_VERIFIER(ALecture.Gardes == avant);
        ALecture.Incorrecte = true;
        return;
      case TypeExtractionTrameTube::etMessage:
        KS_FUZZ_VERIFIER(message.size() <= cLimiteFuzzTrames);
        KS_FUZZ_VERIFIER(TramerMessageTube(message) + ALecture.Gardes == avant);
        ALecture.Messages.append(message);
        break;
    }
  }
}

}  // namespace

KS_FUZZ(TramesTube) {
  if (Taille == 0) return;
  const QByteArray flux = fuzz::Octets(Donnees + 1, Taille - 1);
  TLectureFuzzTrames entier;
  LireMorceauFuzzTrames(entier, flux);
  TLectureFuzzTrames morceaux;
  uint32_t alea = Donnees[0] * 2654435761u + 1;
  for (qsizetype debut = 0; debut < flux.size();) {
    alea = alea * 1103515245u + 12345u;
    const qsizetype taille = qsizetype(1 + (alea >> 16) % 4096);
    LireMorceauFuzzTrames(morceaux, flux.mid(debut, taille));
    debut += taille;
  }
  KS_FUZZ_VERIFIER(entier.Messages == morceaux.Messages);
  KS_FUZZ_VERIFIER(entier.Incorrecte == morceaux.Incorrecte);
  if (!entier.Incorrecte) KS_FUZZ_VERIFIER(entier.Gardes == morceaux.Gardes);
}

KS_FUZZ_GRAINES(TramesTube) {
  Graines.append(QByteArray(1, '\x07') + TramerMessageTube(QByteArrayLiteral("un")) + TramerMessageTube(QByteArray()) +
                 TramerMessageTube(QByteArray(5000, 'x')));
  Graines.append(QByteArray(1, '\x01') + TramerMessageTube(QByteArray()));
  Graines.append(QByteArray(1, '\x02') + TramerMessageTube(QByteArrayLiteral("abc")).left(10));
  QByteArray mauvaise = TramerMessageTube(QByteArrayLiteral("abc"));
  mauvaise[0] = char(mauvaise[0] + 1);
  Graines.append(QByteArray(1, '\x03') + TramerMessageTube(QByteArrayLiteral("ok")) + mauvaise);
}
