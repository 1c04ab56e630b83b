#include "network/transport/Trames.h"

#include <zlib.h>

#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "network/transport/Adler32.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/ChiffrementClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(Trames, VersionNonSupportee, "Version %d non supportée")
KS_CHAINE_RESSOURCE(Trames, FormatInconnu, "Format %d inconnu")
KS_CHAINE_RESSOURCE(Trames, TailleErronee, "Taille erronée !")
KS_CHAINE_RESSOURCE(Trames, ExceptionDecodage, "Exception (%s) pendant le décodége de l'ordre")
KS_CHAINE_RESSOURCE(Trames, OrdreEnClairSurFluxChiffre, "Ordre non chiffré (0x%x) refusé sur un flux chiffré")
KS_CHAINE_RESSOURCE(Trames, EchecZlib, "Échec de la compression de la trame (%d)")
KS_CHAINE_RESSOURCE(Trames, TrameTropGrande, "Trame trop grande (%d octets)")

namespace {

// What zlib is handed at once (its counts are 32-bit).
constexpr int64_t TrancheZlibTrames = int64_t(1) << 30;

void EcrireEnteteTrameTrames(QByteArray& ATrame, uint8_t AFormat, int32_t ATaille) {
  TypeEnteteTrame entete;
  entete.Format = AFormat;
  entete.Taille = ATaille;
  std::memcpy(ATrame.data(), &entete, sizeof entete);
}

}  // namespace

// ---------------------------------------------------------------------------
// The two order headers

QByteArray EnteteEnvoyerOrdreReseau(const TypeInfosEchange& AInfosEchange, const QString& ANomOrdre,
                                    int32_t AAutorisations, int32_t AIdentifiantInterlocuteur, uint32_t ATailleOrdre) {
  TypeEnteteEnvoyerOrdreReseau entete;
  entete.InfosEchange = AInfosEchange;
  entete.SetNomOrdre(ANomOrdre);
  entete.AutorisationsSpeciales = AAutorisations;
  entete.IdentifiantInterlocuteur = AIdentifiantInterlocuteur;
  entete.TailleOrdre = ATailleOrdre;
  return QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete);
}

QByteArray EnteteRepondreOrdreReseau(const QString& ANomOrdre, uint32_t ATailleReponse) {
  TypeEnteteRepondreOrdreReseau entete;
  entete.SetNomOrdre(ANomOrdre);
  entete.TailleReponse = ATailleReponse;
  return QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete);
}

TypeLectureEnteteOrdre LireEnteteEnvoyerOrdreReseau(const uint8_t* AParametre, uint32_t ATaille,
                                                    TypeEnteteEnvoyerOrdreReseau& AEntete) {
  AEntete = TypeEnteteEnvoyerOrdreReseau{};
  if (!AParametre || ATaille < sizeof AEntete) return TypeLectureEnteteOrdre::LEO_Invalide;
  std::memcpy(&AEntete, AParametre, sizeof AEntete);
  if (AEntete.Version != 1) return TypeLectureEnteteOrdre::LEO_AutreVersion;
  if (AEntete.TailleOrdre != ATaille - sizeof AEntete || AEntete.LongueurNomOrdre() > TypeChaineCourte128::Capacite)
    return TypeLectureEnteteOrdre::LEO_Invalide;
  return TypeLectureEnteteOrdre::LEO_Valide;
}

TypeLectureEnteteOrdre LireEnteteRepondreOrdreReseau(const uint8_t* AParametre, uint32_t ATaille,
                                                     TypeEnteteRepondreOrdreReseau& AEntete) {
  AEntete = TypeEnteteRepondreOrdreReseau{};
  if (!AParametre || ATaille < sizeof AEntete) return TypeLectureEnteteOrdre::LEO_Invalide;
  std::memcpy(&AEntete, AParametre, sizeof AEntete);
  if (AEntete.TailleReponse != ATaille - sizeof AEntete || AEntete.LongueurNomOrdre() > TypeChaineCourte128::Capacite)
    return TypeLectureEnteteOrdre::LEO_Invalide;
  return TypeLectureEnteteOrdre::LEO_Valide;
}

// ---------------------------------------------------------------------------
// Encoding

// Small messages are often sent again unchanged (presence answers,
// descriptors, heartbeats, the answers of each connection): the frames of
// the last NombreTramesGardees are kept and given again, the same bytes
// without compressing them again. The bound holds the answers a client
// fetches at each connection (the server-level proxies' list: about 2.7 KB).
// The answers of many connections differ only by the message's header (the
// connection's ident): their parameters are kept once, and a frame is found
// by its header and the address of the parameters kept (held by the frame's
// slot, so that no other bytes can take that address while the slot lives),
// so a connection's answer is compared with bytes the others have just used
// rather than with a copy of its own. At most NombreTramesGardees frames,
// the parameters they hold and as many more kept for the next ones: 6 MB at
// worst.
constexpr int64_t TailleMaxMessageMemorise = 4096;

// A decoded frame is kept by its zlib bytes, up to this many.
constexpr int64_t TailleMaxTrameMemorisee = 2048;

// A decoded message is kept only when its parameters are small too: a few
// zlib bytes can inflate to megabytes.
constexpr int64_t TailleMaxParametresMemorises = 4096;

namespace {

// The last ACapacite entries, found by the bytes of their key: slots that
// grow with use up to the capacity, then a ring (a new entry takes the
// oldest one's place), and an index by a seeded hash of the key (a peer
// cannot aim its frames at one bucket).
template <class TValeur>
class TEntreesRecentesTrames {
 public:
  explicit TEntreesRecentesTrames(std::size_t ACapacite) : FCapacite(ACapacite) {}

  const TValeur* Trouver(QByteArrayView ACle) const {
    const auto [debut, fin] = FIndex.equal_range(Hacher(ACle));
    for (auto it = debut; it != fin; ++it)
      if (FPlaces[it->second].Cle == ACle) return &FPlaces[it->second].Valeur;
    return nullptr;
  }

  void Ajouter(QByteArray ACle, TValeur AValeur) {
    std::size_t rang;
    if (FPlaces.size() < FCapacite) {
      rang = FPlaces.size();
      FPlaces.emplace_back();
    } else {
      rang = FProchaine;
      FProchaine = (FProchaine + 1) % FCapacite;
      const auto [debut, fin] = FIndex.equal_range(FPlaces[rang].Hache);
      for (auto it = debut; it != fin; ++it)
        if (it->second == rang) {
          FIndex.erase(it);
          break;
        }
    }
    TPlace& place = FPlaces[rang];
    place.Hache = Hacher(ACle);
    place.Cle = std::move(ACle);
    place.Valeur = std::move(AValeur);
    FIndex.emplace(place.Hache, rang);
  }

 private:
  struct TPlace {
    std::size_t Hache = 0;
    QByteArray Cle;
    TValeur Valeur{};
  };
  static std::size_t Hacher(QByteArrayView ACle) { return qHash(ACle, QHashSeed::globalSeed()); }

  std::size_t FCapacite;
  std::vector<TPlace> FPlaces;
  std::unordered_multimap<std::size_t, std::size_t> FIndex;
  std::size_t FProchaine = 0;  // once full, the oldest slot
};

}  // namespace

// Messages up to this size go through a second compressor with a small hash
// table (memory level 3, same level): each frame resets its compressor, and
// the reset of the default one clears a 64 KiB table, which cost more than
// compressing a small answer. The stream's header is the same.
constexpr int64_t TailleMaxMessagePetit = 8192;

// A larger message whose bytes do not shrink (a piece of a file already
// compressed, or of data with no repeats) travels in stored deflate blocks
// (RFC 1951 type 0, at most 65535 bytes each) written here, in the same zlib
// stream any reader inflates (RFC 1950, the level-0 header 0x78 0x01 and the
// Adler-32 of the message): no search for matches that would find none,
// which cost most of a large transfer's time, and no pass of zlib over the
// bytes. The test (SembleComprimable): the last SondeCompression bytes of
// the largest part of the message, whose saving under the fastest deflate
// is estimated by a scan like its own (repeats of 4 bytes or more found by
// a hash of the positions, about 3 bytes a repeat; the other bytes at the
// order-0 entropy of the probe, the cost of their Huffman codes, plus the
// trees of a block); less than an eighth saved means no shrink. A wrong
// guess costs only size or time, never the message: both are read the same.
constexpr int64_t SondeCompression = 2048;

// Stored blocks: the zlib header of level 0, a block's header (its final
// bit, then its length and the length's complement), the largest block.
constexpr uint8_t cEnteteZlibStocke[2] = {0x78, 0x01};
constexpr int64_t cTailleEnteteBlocStocke = 5;
constexpr int64_t cTailleMaxBlocStocke = 65535;

namespace {

// c log2 c for the counts of a probe's bytes (0 for 0).
const std::array<float, SondeCompression + 1>& TableEntropieTrames() {
  static const std::array<float, SondeCompression + 1> table = [] {
    std::array<float, SondeCompression + 1> t{};
    for (int64_t c = 1; c <= SondeCompression; ++c) t[std::size_t(c)] = float(double(c) * std::log2(double(c)));
    return t;
  }();
  return table;
}

// Whether the fastest deflate would save at least an eighth of ATaille
// (at most SondeCompression) bytes, by the estimate above. The search for
// repeats steps further after each miss (one more byte every 32 misses, as
// fast compressors skip data that does not match), so that bytes without
// repeats cost a few hundred lookups; a repeat found brings the step back
// to 1. The entropy counts every byte of the probe.
bool SembleComprimable(const uint8_t* AOctets, int64_t ATaille) {
  // Four tables of counts, so that equal bytes in a row do not wait on each other.
  std::array<std::array<uint16_t, 256>, 4> comptes{};
  int64_t i = 0;
  for (; i + 4 <= ATaille; i += 4) {
    ++comptes[0][AOctets[i]];
    ++comptes[1][AOctets[i + 1]];
    ++comptes[2][AOctets[i + 2]];
    ++comptes[3][AOctets[i + 3]];
  }
  for (; i < ATaille; ++i) ++comptes[0][AOctets[i]];
  const auto& table = TableEntropieTrames();
  double bits = table[std::size_t(ATaille)];
  for (int o = 0; o < 256; ++o)
    bits -= table[std::size_t(comptes[0][o]) + comptes[1][o] + comptes[2][o] + comptes[3][o]];
  const double parOctet = ATaille > 0 ? bits / double(ATaille) : 0;

  constexpr int cBitsHache = 12;
  std::array<uint16_t, std::size_t(1) << cBitsHache> positions{};  // a position + 1; 0: none
  int64_t repetitions = 0, repetes = 0, rates = 0;
  i = 0;
  while (i + 4 <= ATaille) {
    uint32_t mot;
    std::memcpy(&mot, AOctets + i, 4);
    const uint32_t hache = (mot * 2654435761u) >> (32 - cBitsHache);
    const uint32_t candidat = positions[hache];
    positions[hache] = uint16_t(i + 1);
    if (candidat != 0) {
      const int64_t avant = int64_t(candidat) - 1;
      uint32_t autre;
      std::memcpy(&autre, AOctets + avant, 4);
      if (autre == mot) {
        int64_t longueur = 4;
        while (i + longueur < ATaille && longueur < 258 && AOctets[avant + longueur] == AOctets[i + longueur])
          ++longueur;
        ++repetitions;
        repetes += longueur;
        i += longueur;
        rates = 0;
        continue;
      }
    }
    i += 1 + (rates++ >> 5);
  }
  constexpr double cOctetsArbres = 64;  // a block's code lengths
  const double estime = parOctet * double(ATaille - repetes) / 8 + 3.0 * double(repetitions) + cOctetsArbres;
  return estime * 8 < double(ATaille) * 7;
}

}  // namespace

struct TEncodeurTrames::TEtatZlib {
  z_stream Flux{};
  z_stream FluxPetit{};
  // The parameters of recent messages (the pieces joined from the last),
  // by their bytes: the value is the key itself, one copy for every frame.
  TEntreesRecentesTrames<QByteArray> Parametres{std::size_t(NombreTramesGardees)};
  // The kept parameters of the last message up to TailleMaxMessageMemorise
  // (shared with their slot, or held alone once the slot went: the address
  // stays theirs while any frame or this holds them).
  QByteArray DerniersParametres;
  // A frame, and the kept parameters it was made of.
  struct TTrameGardee {
    QByteArray Parametres;
    QByteArray Trame;
  };
  // By the message's header followed by the address of its kept parameters.
  TEntreesRecentesTrames<TTrameGardee> Memorisees{std::size_t(NombreTramesGardees)};
};

TEncodeurTrames::TEncodeurTrames() : FZlib(std::make_unique<TEtatZlib>()) {
  int code = deflateInit(&FZlib->Flux, Z_DEFAULT_COMPRESSION);
  if (code != Z_OK) throw EExceptionTrame(Format(Trames_RS_EchecZlib(), code));
  code = deflateInit2(&FZlib->FluxPetit, Z_DEFAULT_COMPRESSION, Z_DEFLATED, MAX_WBITS, 3, Z_DEFAULT_STRATEGY);
  if (code != Z_OK) {
    deflateEnd(&FZlib->Flux);
    throw EExceptionTrame(Format(Trames_RS_EchecZlib(), code));
  }
}

TEncodeurTrames::~TEncodeurTrames() {
  deflateEnd(&FZlib->Flux);
  deflateEnd(&FZlib->FluxPetit);
}

bool TEncodeurTrames::Comprimable(const QByteArray& ADebut, const std::vector<QByteArray>& APieces) {
  const QByteArray* plusGrand = &ADebut;
  for (const QByteArray& piece : APieces)
    if (piece.size() > plusGrand->size()) plusGrand = &piece;
  const int64_t taille = std::min<int64_t>(plusGrand->size(), SondeCompression);
  if (taille < SondeCompression) return true;  // no large part: the usual compressor
  return SembleComprimable(reinterpret_cast<const uint8_t*>(plusGrand->constData()) + plusGrand->size() - taille,
                           taille);
}

QByteArray TEncodeurTrames::Stocker(const QByteArray& ADebut, std::vector<QByteArray>& APieces) {
  int64_t total = ADebut.size();
  for (const QByteArray& piece : APieces) total += piece.size();
  // Only for messages above TailleMaxMessagePetit: at least one block.
  const int64_t blocs = (total + cTailleMaxBlocStocke - 1) / cTailleMaxBlocStocke;
  const int64_t donnees = int64_t(sizeof cEnteteZlibStocke) + blocs * cTailleEnteteBlocStocke + total + 4;
  if (donnees > TailleMaxDonneesTrame) {
    APieces.clear();
    throw EExceptionTrame(Format(Trames_RS_TrameTropGrande(), donnees));
  }
  QByteArray trame(qsizetype(TailleEnteteTrame + donnees), Qt::Uninitialized);
  auto* sortie = reinterpret_cast<uint8_t*>(trame.data()) + TailleEnteteTrame;
  std::memcpy(sortie, cEnteteZlibStocke, sizeof cEnteteZlibStocke);
  sortie += sizeof cEnteteZlibStocke;
  uint32_t adler = Adler32Initial;
  int64_t resteBloc = 0;     // bytes still to copy into the open block
  int64_t resteMessage = total;
  auto stocker = [&](const char* AOctets, int64_t ATaille) {
    while (ATaille > 0) {
      if (resteBloc == 0) {
        resteBloc = std::min(resteMessage, cTailleMaxBlocStocke);
        const auto longueur = uint16_t(resteBloc);
        sortie[0] = resteBloc == resteMessage ? 1 : 0;  // final, stored
        sortie[1] = uint8_t(longueur);
        sortie[2] = uint8_t(longueur >> 8);
        sortie[3] = uint8_t(~longueur);
        sortie[4] = uint8_t(~longueur >> 8);
        sortie += cTailleEnteteBlocStocke;
      }
      const int64_t n = std::min(ATaille, resteBloc);
      std::memcpy(sortie, AOctets, std::size_t(n));
      adler = Adler32(adler, AOctets, std::size_t(n));
      sortie += n;
      AOctets += n;
      ATaille -= n;
      resteBloc -= n;
      resteMessage -= n;
    }
  };
  stocker(ADebut.constData(), ADebut.size());
  // Last piece first; each released once copied.
  for (auto piece = APieces.rbegin(); piece != APieces.rend(); ++piece) {
    const QByteArray octets = std::move(*piece);
    *piece = QByteArray();
    stocker(octets.constData(), octets.size());
  }
  APieces.clear();
  sortie[0] = uint8_t(adler >> 24);
  sortie[1] = uint8_t(adler >> 16);
  sortie[2] = uint8_t(adler >> 8);
  sortie[3] = uint8_t(adler);
  EcrireEnteteTrameTrames(trame, FormatTrameZlib, int32_t(donnees));
  return trame;
}

QByteArray TEncodeurTrames::TrameMessage(uint8_t AVersion, uint32_t AOrdreID, const TypeInfosEchange& AInfosEchange,
                                         std::vector<QByteArray>& APieces) {
  int64_t parametres = 0;
  for (const QByteArray& piece : APieces) parametres += piece.size();
  if (parametres > TailleMaxDonneesTrame) {
    APieces.clear();
    throw EExceptionTrame(Format(Trames_RS_TrameTropGrande(), parametres));
  }
  TypeEnteteMessage entete;
  entete.Version = AVersion;
  entete.OrdreID = AOrdreID;
  entete.InfosEchange = AInfosEchange;
  entete.TailleParametres = int32_t(parametres);
  const auto debut = [&entete] { return QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete); };
  if (int64_t(sizeof entete) + parametres > TailleMaxMessageMemorise) return Comprimer(debut(), APieces);
  // The parameters as sent (one piece as it is), then their kept copy.
  QByteArray octets;
  if (APieces.size() == 1) {
    octets = APieces.front();
  } else {
    octets.reserve(qsizetype(parametres));
    for (auto piece = APieces.rbegin(); piece != APieces.rend(); ++piece) octets.append(*piece);
  }
  QByteArray gardes;
  // The answers to many connections follow each other with the same
  // parameters: the last ones kept are compared first (their length, then
  // their bytes), before the index hashes the message's bytes.
  if (FZlib->DerniersParametres == octets) {
    gardes = FZlib->DerniersParametres;
  } else if (const QByteArray* trouves = FZlib->Parametres.Trouver(octets)) {
    gardes = *trouves;
  } else {
    // A copy of their own: a piece may be bytes the sender still owns.
    gardes = QByteArray(octets.constData(), octets.size());
    FZlib->Parametres.Ajouter(gardes, gardes);
  }
  FZlib->DerniersParametres = gardes;
  const char* adresse = gardes.isEmpty() ? nullptr : gardes.constData();
  // The key on the stack: a frame found allocates no key.
  char cle[sizeof entete + sizeof adresse];
  std::memcpy(cle, &entete, sizeof entete);
  std::memcpy(cle + sizeof entete, &adresse, sizeof adresse);
  if (const TEtatZlib::TTrameGardee* memorisee = FZlib->Memorisees.Trouver(QByteArrayView(cle, sizeof cle))) {
    APieces.clear();
    return memorisee->Trame;
  }
  QByteArray trame = Comprimer(debut(), APieces);
  FZlib->Memorisees.Ajouter(QByteArray(cle, sizeof cle), {std::move(gardes), trame});
  return trame;
}

QByteArray TEncodeurTrames::TrameZlib(const QByteArray& AOctets) {
  std::vector<QByteArray> aucune;
  return Comprimer(AOctets, aucune);
}

QByteArray TEncodeurTrames::Comprimer(const QByteArray& ADebut, std::vector<QByteArray>& APieces) {
  int64_t total = ADebut.size();
  for (const QByteArray& piece : APieces) total += piece.size();
  if (total > TailleMaxMessagePetit && !Comprimable(ADebut, APieces)) return Stocker(ADebut, APieces);
  z_stream& flux = total <= TailleMaxMessagePetit ? FZlib->FluxPetit : FZlib->Flux;
  deflateReset(&flux);
  // Enough for one pass in the usual case; grown if zlib ever asks for more.
  QByteArray trame(qsizetype(TailleEnteteTrame + deflateBound(&flux, uLong(total))), Qt::Uninitialized);
  int64_t ecrits = 0;
  auto comprimer = [&](const char* AOctets, int64_t ATaille, bool AFin) {
    int64_t reste = ATaille;
    for (;;) {
      const int64_t tranche = std::min(reste, TrancheZlibTrames);
      flux.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AOctets));
      flux.avail_in = uInt(tranche);
      const bool dernier = AFin && tranche == reste;
      int code = Z_OK;
      do {
        if (trame.size() - TailleEnteteTrame - ecrits == 0) trame.resize(trame.size() + 65536);
        const int64_t place = std::min<int64_t>(trame.size() - TailleEnteteTrame - ecrits, TrancheZlibTrames);
        flux.next_out = reinterpret_cast<Bytef*>(trame.data() + TailleEnteteTrame + ecrits);
        flux.avail_out = uInt(place);
        code = deflate(&flux, dernier ? Z_FINISH : Z_NO_FLUSH);
        ecrits += place - flux.avail_out;
        if (code == Z_STREAM_ERROR) throw EExceptionTrame(Format(Trames_RS_EchecZlib(), code));
      } while (flux.avail_in > 0 || (dernier && code != Z_STREAM_END));
      AOctets += tranche;
      reste -= tranche;
      if (reste == 0) return;
    }
  };
  try {
    comprimer(ADebut.constData(), ADebut.size(), APieces.empty());
    // Last piece first; each released once compressed.
    for (auto piece = APieces.rbegin(); piece != APieces.rend(); ++piece) {
      const QByteArray octets = std::move(*piece);
      *piece = QByteArray();
      comprimer(octets.constData(), octets.size(), piece + 1 == APieces.rend());
    }
  } catch (...) {
    APieces.clear();
    throw;
  }
  APieces.clear();
  if (ecrits > TailleMaxDonneesTrame) throw EExceptionTrame(Format(Trames_RS_TrameTropGrande(), ecrits));
  trame.resize(qsizetype(TailleEnteteTrame + ecrits));
  EcrireEnteteTrameTrames(trame, FormatTrameZlib, int32_t(ecrits));
  return trame;
}

QByteArray TrameChiffree(const QByteArray& ATrame, const QString& ACle) {
  const int32_t taille = TChiffreurClientServeur::TailleApresChiffrement(int32_t(ATrame.size()));
  if (ATrame.size() > TailleMaxDonneesTrame || taille > TailleMaxDonneesTrame)
    throw EExceptionTrame(Format(Trames_RS_TrameTropGrande(), ATrame.size()));
  QByteArray trame(TailleEnteteTrame + taille, Qt::Uninitialized);
  EcrireEnteteTrameTrames(trame, FormatTrameChiffree, taille);
  TChiffreurClientServeur chiffreur(ACle);
  chiffreur.Chiffrer(ATrame.constData(), int32_t(ATrame.size()), trame.data() + TailleEnteteTrame, taille);
  return trame;
}

QByteArray EncoderPourFlux(const QByteArray& ATrame, const TypeFormatFluxDonnees& AEmission) {
  switch (AEmission.Genre) {
    case TypeGenreFormatDonnees::GFD_Zippees:
      return ATrame;
    case TypeGenreFormatDonnees::GFD_Cryptees:
      return TrameChiffree(ATrame, AEmission.Cle);
    default:  // no flow holds another kind: nothing is sent
      return {};
  }
}

// ---------------------------------------------------------------------------
// Decoding

// The same small frames come back (presence answers, descriptors,
// heartbeats): the messages of the last few are kept by their zlib bytes.
struct TDecodeurTrames::TEtatZlib {
  z_stream Flux{};
  // By the frame's zlib bytes: its message.
  TEntreesRecentesTrames<TypeTrameDecodee> Memorises{std::size_t(NombreTramesGardees)};
};

TDecodeurTrames::TDecodeurTrames() : FZlib(std::make_unique<TEtatZlib>()) {
  const int code = inflateInit(&FZlib->Flux);
  if (code != Z_OK) throw EExceptionTrame(Format(Trames_RS_EchecZlib(), code));
}

TDecodeurTrames::~TDecodeurTrames() { inflateEnd(&FZlib->Flux); }

namespace {

// The message of a zlib stream made only of stored blocks, into AMessage;
// false (AMessage unspecified) for any other stream and for any flaw, which
// zlib then reads: the taken streams are exactly those zlib reads whole to
// the same message. That is a header of method 8 with a window zlib accepts
// and no preset dictionary; blocks of type 0 each with its length's
// complement (the 5 bits after a block's type are skipped, as zlib skips
// them), up to the final one; the Adler-32 of the bytes right after it and
// ending the data; and bytes that are the 15 of a message header followed by
// exactly the parameters it announces. What is allocated is bounded by the
// data, checked before.
bool LireBlocsStockesTrames(const uint8_t* ADonnees, int64_t ATaille, TypeTrameDecodee& AMessage) {
  if (ATaille < 2 + cTailleEnteteBlocStocke + 4) return false;
  const uint8_t cmf = ADonnees[0], flg = ADonnees[1];
  if ((cmf & 0x0F) != Z_DEFLATED || (cmf >> 4) > 7 || ((cmf << 8) | flg) % 31 != 0 || (flg & 0x20) != 0)
    return false;
  const int64_t finBlocs = ATaille - 4;
  int64_t total = 0;
  int64_t position = 2;
  for (bool final = false; !final;) {
    if (position + cTailleEnteteBlocStocke > finBlocs) return false;
    const uint8_t* bloc = ADonnees + position;
    if ((bloc[0] & 0x06) != 0) return false;  // not stored: zlib's part
    final = (bloc[0] & 0x01) != 0;
    const uint32_t longueur = bloc[1] | (uint32_t(bloc[2]) << 8);
    const uint32_t complement = bloc[3] | (uint32_t(bloc[4]) << 8);
    if (longueur != (~complement & 0xFFFF)) return false;
    position += cTailleEnteteBlocStocke + longueur;
    if (position > finBlocs) return false;
    total += longueur;
  }
  if (position != finBlocs || total < TailleEnteteMessage) return false;

  // The blocks again, their bytes into the header then the parameters.
  TypeEnteteMessage entete;
  QByteArray parametres;
  uint32_t adler = Adler32Initial;
  int64_t copies = 0;
  position = 2;
  while (copies < total) {
    const uint8_t* bloc = ADonnees + position;
    const int64_t longueur = bloc[1] | (int64_t(bloc[2]) << 8);
    const uint8_t* octets = bloc + cTailleEnteteBlocStocke;
    adler = Adler32(adler, octets, std::size_t(longueur));
    for (int64_t fait = 0; fait < longueur;) {
      if (copies < TailleEnteteMessage) {
        const int64_t n = std::min(longueur - fait, TailleEnteteMessage - copies);
        std::memcpy(reinterpret_cast<uint8_t*>(&entete) + copies, octets + fait, std::size_t(n));
        fait += n;
        copies += n;
        if (copies < TailleEnteteMessage) continue;
        if (entete.TailleParametres != total - TailleEnteteMessage) return false;  // zlib's part
        parametres.resize(qsizetype(entete.TailleParametres));
        continue;
      }
      const int64_t n = longueur - fait;
      std::memcpy(parametres.data() + (copies - TailleEnteteMessage), octets + fait, std::size_t(n));
      fait += n;
      copies += n;
    }
    position += cTailleEnteteBlocStocke + longueur;
  }
  const uint8_t* somme = ADonnees + finBlocs;
  const uint32_t attendue = (uint32_t(somme[0]) << 24) | (uint32_t(somme[1]) << 16) | (uint32_t(somme[2]) << 8) | somme[3];
  if (adler != attendue) return false;
  AMessage = TypeTrameDecodee{};
  AMessage.Issue = TypeIssueDecodage::ID_Message;
  AMessage.OrdreID = entete.OrdreID;
  AMessage.InfosEchange = entete.InfosEchange;
  AMessage.Parametres = std::move(parametres);
  return true;
}

}  // namespace

TypeTrameDecodee TDecodeurTrames::LireMessage(const uint8_t* ADonnees, int64_t ATaille) {
  const bool memorisable = ATaille <= TailleMaxTrameMemorisee;
  const QByteArrayView donnees(ADonnees, memorisable ? qsizetype(ATaille) : 0);
  if (memorisable)
    if (const TypeTrameDecodee* memorise = FZlib->Memorises.Trouver(donnees)) return *memorise;
  TypeTrameDecodee message;
  if (!LireBlocsStockesTrames(ADonnees, ATaille, message)) message = InflerMessage(ADonnees, ATaille);
  if (memorisable && message.Issue == TypeIssueDecodage::ID_Message &&
      message.Parametres.size() <= TailleMaxParametresMemorises)
    FZlib->Memorises.Ajouter(donnees.toByteArray(), message);
  return message;
}

TypeTrameDecodee TDecodeurTrames::InflerMessage(const uint8_t* ADonnees, int64_t ATaille) {
  TypeTrameDecodee ignore;
  ignore.Issue = TypeIssueDecodage::ID_Ignore;
  z_stream& flux = FZlib->Flux;
  inflateReset(&flux);
  flux.next_in = const_cast<Bytef*>(ADonnees);
  flux.avail_in = uInt(ATaille);  // a frame's data is at most 200 MiB
  // Inflates into [ADestination, +ATaille) at most; false when the data end
  // or break before.
  auto inflater = [&](char* ADestination, int64_t ATailleVoulue, int64_t& AObtenus) {
    flux.next_out = reinterpret_cast<Bytef*>(ADestination + AObtenus);
    flux.avail_out = uInt(ATailleVoulue - AObtenus);
    const int code = inflate(&flux, Z_NO_FLUSH);
    AObtenus = ATailleVoulue - flux.avail_out;
    return code == Z_OK || (code == Z_STREAM_END && AObtenus == ATailleVoulue);
  };
  TypeEnteteMessage entete;
  int64_t obtenus = 0;
  while (obtenus < TailleEnteteMessage)
    if (!inflater(reinterpret_cast<char*>(&entete), TailleEnteteMessage, obtenus)) return ignore;
  const int64_t voulus = entete.TailleParametres;
  if (voulus < 0 || voulus > TailleMaxDonneesTrame) return ignore;

  // The parameters grow with what actually inflates, never from the
  // announced length alone.
  QByteArray parametres;
  obtenus = 0;
  int64_t capacite = std::min<int64_t>(voulus, std::max<int64_t>(65536, 4 * ATaille));
  while (obtenus < voulus) {
    if (obtenus == capacite) capacite = std::min(voulus, 2 * capacite);
    parametres.resize(qsizetype(capacite));
    const int64_t avant = obtenus;
    if (!inflater(parametres.data(), capacite, obtenus)) return ignore;
    if (obtenus == avant && obtenus < capacite) return ignore;  // no progress: the data ended
  }
  TypeTrameDecodee message;
  message.Issue = TypeIssueDecodage::ID_Message;
  message.OrdreID = entete.OrdreID;
  message.InfosEchange = entete.InfosEchange;
  message.Parametres = std::move(parametres);
  return message;
}

TypeTrameDecodee TDecodeurTrames::Decoder(TBufferDynamique& ABuffer, const TypeFormatFluxDonnees& AReception,
                                          int32_t ATailleMaxTrame) {
  TypeTrameDecodee resultat;
  auto refuser = [&](const QString& ARaison) {
    ABuffer.Clear();
    resultat = TypeTrameDecodee{};
    resultat.Issue = TypeIssueDecodage::ID_Refus;
    resultat.Raison = ARaison;
    return resultat;
  };
  auto attendre = [&]() {
    ABuffer.Restaurer();
    return TypeTrameDecodee{};
  };
  try {
    ABuffer.Sauver();
    TypeEnteteTrame entete;
    if (!ABuffer.Get(&entete.Version, 1)) return attendre();
    if (entete.Version != VersionTrame) return refuser(Format(Trames_RS_VersionNonSupportee(), entete.Version));
    if (!ABuffer.Get(&entete.Format, 1)) return attendre();
    if (entete.Format > FormatTrameChiffree) return refuser(Format(Trames_RS_FormatInconnu(), entete.Format));
    if (!ABuffer.Get(&entete.Taille, 4)) return attendre();
    // A frame of size 0 carries no message: refused like a wrong size.
    if (entete.Taille <= 0 || entete.Taille > std::min(ATailleMaxTrame, TailleMaxDonneesTrame))
      return refuser(Format(Trames_RS_ExceptionDecodage(), Trames_RS_TailleErronee()));
    if (ABuffer.Size() < entete.Taille) return attendre();  // nothing allocated before the bytes are there
    // The data are read in place when one arrival holds them (the usual
    // case), else copied out; they are confirmed read however this ends.
    QByteArray donnees;
    const uint8_t* octets = ABuffer.Consulter(entete.Taille);
    if (octets) {
      ABuffer.Sauter(entete.Taille);
    } else {
      donnees.resize(entete.Taille);
      ABuffer.Get(donnees.data(), entete.Taille);
      octets = reinterpret_cast<const uint8_t*>(donnees.constData());
    }
    struct TConfirmationTrames {
      TBufferDynamique& Buffer;
      ~TConfirmationTrames() { Buffer.ReInitSauvegarde(); }
    } confirmation{ABuffer};

    if (entete.Format != FormatTrameChiffree) {
      resultat = LireMessage(octets, entete.Taille);
      // Once a flow is enciphered, a clear order may be an injection: it is
      // refused, its message kept for the refusal's answer.
      if (resultat.Issue == TypeIssueDecodage::ID_Message && resultat.OrdreID != 0 &&
          AReception.Genre == TypeGenreFormatDonnees::GFD_Cryptees) {
        resultat.Issue = TypeIssueDecodage::ID_EnClairRefuse;
        resultat.Raison = Format(Trames_RS_OrdreEnClairSurFluxChiffre(), resultat.OrdreID);
      }
      return resultat;
    }

    resultat.Issue = TypeIssueDecodage::ID_Battement;
    if (AReception.Genre != TypeGenreFormatDonnees::GFD_Cryptees) return resultat;
    QByteArray clair;
    TChiffreurClientServeur chiffreur(AReception.Cle);
    if (!chiffreur.TryDechiffrer(octets, entete.Taille, clair)) return resultat;
    const auto taille = int32_t(clair.size());
    // The enciphered bytes are no longer needed: released before inflating.
    ABuffer.ReInitSauvegarde();
    donnees = QByteArray();
    // The clear bytes are a zlib frame: its version and format are skipped.
    TypeEnteteTrame interne;
    if (taille < TailleEnteteTrame) {
      resultat.Issue = TypeIssueDecodage::ID_Ignore;
      return resultat;
    }
    std::memcpy(&interne, clair.constData(), sizeof interne);
    if (interne.Taille < 0 || interne.Taille > taille - TailleEnteteTrame) {
      resultat.Issue = TypeIssueDecodage::ID_Ignore;
      return resultat;
    }
    return LireMessage(reinterpret_cast<const uint8_t*>(clair.constData()) + TailleEnteteTrame, interne.Taille);
  } catch (const std::bad_alloc&) {
    ABuffer.Clear();
    throw;
  } catch (const Exception& e) {
    return refuser(Format(Trames_RS_ExceptionDecodage(), e.Message()));
  }
}

KS_CLASSE_DEFINIE(EExceptionTrame)

}  // namespace ks
