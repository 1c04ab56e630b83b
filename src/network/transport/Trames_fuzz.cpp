// Fuzz target of the reading of a zlib frame's data, whose stored streams
// are read without zlib: whatever the bytes, the decoder gives what zlib
// alone gives (issue, order, exchange, parameters). The first byte chooses:
//  - 0: the rest as a frame's data, as they come;
//  - 1: the rest as a message's parameters under a header announcing them,
//    in stored blocks cut at sizes taken from the next bytes, then one byte
//    changed or not (position and value from the next bytes): a stream left
//    whole reads back to that message;
//  - 2: the rest, repeated past the small messages' bound, as the
//    parameters of a message the encoder frames (stored blocks for bytes
//    that do not shrink, deflate for others): the decoder reads it back.
#include <QByteArray>
#include <cstring>
#include <vector>

#include "core/testing/Fuzz.h"
#include "network/transport/Adler32.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/Trames.h"

namespace {

using namespace ks;

struct TLecteurTramesFuzz {
  const uint8_t* Octets;
  size_t Reste;
  uint8_t Octet() {
    if (Reste == 0) return 0;
    --Reste;
    return *Octets++;
  }
};

// The data read through a whole frame, and by zlib alone: the same.
TypeTrameDecodee ComparerTramesFuzz(const QByteArray& AFlux) {
  TDecodeurTrames decodeur, parZlib;
  TBufferDynamique* buffer = TBufferDynamique::Create();
  TypeEnteteTrame entete;
  entete.Taille = int32_t(AFlux.size());
  buffer->Put(&entete, sizeof entete);
  buffer->Put(AFlux.constData(), AFlux.size());
  const TypeTrameDecodee lue = decodeur.Decoder(*buffer, TypeFormatFluxDonnees{});
  buffer->ReleaseRef();
  // An exact-size copy: a read past the data is caught by the sanitizers.
  std::vector<uint8_t> copie(AFlux.begin(), AFlux.end());
  const TypeTrameDecodee attendue = parZlib.InflerMessage(copie.data(), int64_t(copie.size()));
  if (AFlux.isEmpty()) {
    KS_FUZZ_VERIFIER(lue.Issue == TypeIssueDecodage::ID_Refus);
    return lue;
  }
  KS_FUZZ_VERIFIER(lue.Issue == attendue.Issue);
  KS_FUZZ_VERIFIER(lue.OrdreID == attendue.OrdreID);
  KS_FUZZ_VERIFIER(lue.InfosEchange == attendue.InfosEchange);
  KS_FUZZ_VERIFIER(lue.Parametres == attendue.Parametres);
  return lue;
}

QByteArray MessageTramesFuzz(uint32_t AOrdre, const QByteArray& AParametres) {
  TypeEnteteMessage entete;
  entete.OrdreID = AOrdre;
  entete.TailleParametres = int32_t(AParametres.size());
  return QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete) + AParametres;
}

}  // namespace

KS_FUZZ(Trames) {
  using namespace ks;
  if (Taille == 0) return;
  TLecteurTramesFuzz lecteur{Donnees + 1, Taille - 1};
  switch (Donnees[0] % 3) {
    case 0:
      ComparerTramesFuzz(fuzz::Octets(lecteur.Octets, lecteur.Reste));
      return;
    case 1: {
      uint16_t coupes[3];
      for (uint16_t& coupe : coupes) coupe = uint16_t(lecteur.Octet() | (lecteur.Octet() << 8));
      const uint32_t position = lecteur.Octet() | (uint32_t(lecteur.Octet()) << 8);
      const uint8_t valeur = lecteur.Octet();
      const bool changer = (lecteur.Octet() & 1) != 0;
      const QByteArray message = MessageTramesFuzz(0x77, fuzz::Octets(lecteur.Octets, lecteur.Reste));
      QByteArray flux("\x78\x01", 2);
      qsizetype fait = 0;
      for (int b = 0; b < 4; ++b) {
        const bool dernier = b == 3;
        const qsizetype n = dernier ? message.size() - fait : std::min<qsizetype>(coupes[b], message.size() - fait);
        if (n > 65535) return;  // more than a block holds: not a stream
        flux.append(char(dernier ? 1 : 0));
        const auto longueur = uint16_t(n);
        flux.append(char(longueur & 0xFF)).append(char(longueur >> 8));
        flux.append(char(~longueur & 0xFF)).append(char((~longueur >> 8) & 0xFF));
        flux.append(message.mid(fait, n));
        fait += n;
      }
      const uint32_t adler = Adler32(Adler32Initial, message.constData(), std::size_t(message.size()));
      for (int decalage = 24; decalage >= 0; decalage -= 8) flux.append(char((adler >> decalage) & 0xFF));
      if (changer) flux[position % flux.size()] = char(valeur);
      const TypeTrameDecodee lue = ComparerTramesFuzz(flux);
      if (!changer) {
        KS_FUZZ_VERIFIER(lue.Issue == TypeIssueDecodage::ID_Message && lue.OrdreID == 0x77);
        KS_FUZZ_VERIFIER(lue.Parametres == message.mid(TailleEnteteMessage));
      }
      return;
    }
    default: {
      const QByteArray motif = fuzz::Octets(lecteur.Octets, lecteur.Reste);
      if (motif.isEmpty()) return;
      QByteArray parametres;
      while (parametres.size() <= 8192) parametres += motif;
      std::vector<QByteArray> pieces{parametres};
      TEncodeurTrames encodeur;
      const QByteArray trame = encodeur.TrameMessage(1, 0x78, {2, TypeGenreEchange::GE_Unique}, pieces);
      const TypeTrameDecodee lue = ComparerTramesFuzz(trame.mid(TailleEnteteTrame));
      KS_FUZZ_VERIFIER(lue.Issue == TypeIssueDecodage::ID_Message && lue.OrdreID == 0x78);
      KS_FUZZ_VERIFIER(lue.Parametres == parametres);
      return;
    }
  }
}

KS_FUZZ_GRAINES(Trames) {
  using namespace ks;
  QByteArray aleatoire(3000, Qt::Uninitialized);
  uint64_t x = 88172645463325252ull;
  for (char& c : aleatoire) {
    x ^= x << 13, x ^= x >> 7, x ^= x << 17;
    c = char(x);
  }
  for (const QByteArray& parametres : {QByteArray("abc"), QByteArray(3000, 'p'), aleatoire}) {
    std::vector<QByteArray> pieces{parametres};
    TEncodeurTrames encodeur;
    Graines.append(QByteArray(1, '\0') + encodeur.TrameMessage(1, 5, {}, pieces).mid(TailleEnteteTrame));
    // Cut at 1, 14 and 300 bytes, whole then with a byte changed.
    const QByteArray coupes = QByteArray("\x01\x00\x0E\x00\x2C\x01", 6);
    Graines.append(QByteArray(1, '\1') + coupes + QByteArray("\x00\x00\x00\x00", 4) + parametres);
    Graines.append(QByteArray(1, '\1') + coupes + QByteArray("\x05\x00\xFF\x01", 4) + parametres);
    Graines.append(QByteArray(1, '\2') + parametres);
  }
}
