// The frames and messages in which every order travels, and their codec:
// pure code over byte arrays and connection buffers, no socket.
//
// All integers are little-endian. A TCP connection or a UDP datagram carries
// a sequence of frames:
//
//   frame     offset  size  field
//             0       1     version: 1
//             1       1     format: 1 zlib (0 is read like 1), 2 enciphered
//             2       4     size of the data, 32-bit signed, 1 to 209715200
//             6       size  data
//
// Format 1: the data is a zlib stream (header and Adler-32, default level;
// stored blocks for a large message that does not shrink) of one message. Format 2: the data is the block of TChiffreurClientServeur
// (ChiffrementClientServeur.h) made from a whole format-1 frame with the
// flow's session key; deciphered, its version and format bytes are skipped.
//
//   message   offset  size  field
//             0       1     message version (1 unless the sender says else; not read)
//             1       1     message format: 0 (not read)
//             2       4     order id, 32-bit unsigned
//             6       5     TypeInfosEchange: connection ident, kind of recipient
//             11      4     length n of the parameters, 32-bit signed
//             15      n     parameters
//
// Order id 0 is the heartbeat: no parameters, it only proves the peer alive.
// The parameters of CM_ENVOYER_OrdreReseau and CM_REPONDRE_OrdreReseau start
// with the headers TypeEnteteEnvoyerOrdreReseau (277 bytes) and
// TypeEnteteRepondreOrdreReseau (262 bytes) below.
//
// Decoding refuses what a peer cannot mean, before anything is allocated
// from it: a frame larger than the connection's limit (given by the
// transport: small until a login is granted, 200 MiB at most) or of size 0;
// a message that would inflate beyond what its header announces (at most
// 200 MiB of parameters); on a flow whose reception side is enciphered, a
// clear frame other than a heartbeat (consumed, reported, not dispatched).
//
// Threads: an encoder or a decoder belongs to its communication object, on
// the main thread; each keeps its zlib streams, reset between frames.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/ChainesCourtes.h"
#include "network/transport/InfosEchange.h"

namespace ks {

class TBufferDynamique;

// The kind of bytes a side of a flow speaks.
enum class TypeGenreFormatDonnees : uint8_t { GFD_EnClair, GFD_Zippees, GFD_Cryptees, GFD_ZippeesCryptees };

// One direction of a flow: its kind, the session key text (enciphered
// flows), and a figure kept and copied but never read by the frames.
struct TypeFormatFluxDonnees {
  TypeGenreFormatDonnees Genre = TypeGenreFormatDonnees::GFD_Zippees;
  TypeChaineCourte60 Cle;
  uint32_t Performance = 0;

  friend bool operator==(const TypeFormatFluxDonnees&, const TypeFormatFluxDonnees&) = default;
};

// The two directions of one connection's flow; zipped both ways by default
// (a new flow, a reset flow), enciphered both ways once a login is granted.
struct TypeInfosFluxDonnees {
  static constexpr int Emission = 0;   // frames this side sends
  static constexpr int Reception = 1;  // frames this side accepts
  TypeFormatFluxDonnees Format[2];

  friend bool operator==(const TypeInfosFluxDonnees&, const TypeInfosFluxDonnees&) = default;
};

inline constexpr uint8_t VersionTrame = 1;
inline constexpr uint8_t FormatTrameZlib = 1;
inline constexpr uint8_t FormatTrameChiffree = 2;
inline constexpr int32_t TailleEnteteTrame = 6;
inline constexpr int32_t TailleEnteteMessage = 15;
// How many recent small frames an encoder and a decoder keep (each
// connection's heartbeats, answers and requests recur with its own ident in
// them: kept per frame, several hundred connections find theirs). Found by
// a hash of their bytes; the oldest goes first.
inline constexpr int NombreTramesGardees = 512;

// The largest data of a frame, and of a message's parameters.
inline constexpr int32_t TailleMaxDonneesTrame = 209715200;
// The largest message: the largest parameters and the message header.
inline constexpr int64_t TailleMaxMessage = int64_t(TailleMaxDonneesTrame) + TailleEnteteMessage;

struct [[gnu::packed]] TypeEnteteTrame {
  uint8_t Version = VersionTrame;
  uint8_t Format = FormatTrameZlib;
  int32_t Taille = 0;
};
static_assert(sizeof(TypeEnteteTrame) == TailleEnteteTrame);

struct [[gnu::packed]] TypeEnteteMessage {
  uint8_t Version = 1;
  uint8_t Format = 0;
  uint32_t OrdreID = 0;
  TypeInfosEchange InfosEchange;
  int32_t TailleParametres = 0;
};
static_assert(sizeof(TypeEnteteMessage) == TailleEnteteMessage);
static_assert(offsetof(TypeEnteteMessage, OrdreID) == 2 && offsetof(TypeEnteteMessage, InfosEchange) == 6 &&
              offsetof(TypeEnteteMessage, TailleParametres) == 11);

// The header in front of a serialised network order (CM_ENVOYER_OrdreReseau).
// A receiver ignores a block whose version is not 1.
struct [[gnu::packed]] TypeEnteteEnvoyerOrdreReseau {
  uint8_t Version = 1;
  uint8_t Format = 0;
  TypeInfosEchange InfosEchange;       // the sender's
  uint8_t NomOrdre[sizeof(TypeChaineCourte128)] = {};  // a TypeChaineCourte128; places past the length are zero, not read
  int32_t AutorisationsSpeciales = 0;  // as the sender declared them; decides nothing here
  int32_t IdentifiantInterlocuteur = 0;
  uint32_t TailleOrdre = 0;            // the serialised order's bytes, which follow

  // The name's stored length (above 128 in a damaged header), its text (REQUIRES: a length
  // of at most 128), and its setting (cut at 128 characters, the rest zeroed).
  uint16_t LongueurNomOrdre() const { return uint16_t(NomOrdre[0] | (NomOrdre[1] << 8)); }
  QString Nom() const {
    TypeChaineCourte128 nom;
    std::memcpy(&nom, NomOrdre, sizeof NomOrdre);
    return nom;
  }
  void SetNomOrdre(const QString& ANom) {
    const TypeChaineCourte128 nom(ANom);
    std::memcpy(NomOrdre, &nom, sizeof NomOrdre);
  }
};
static_assert(sizeof(TypeEnteteEnvoyerOrdreReseau) == 277);
static_assert(offsetof(TypeEnteteEnvoyerOrdreReseau, InfosEchange) == 2 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, NomOrdre) == 7 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, AutorisationsSpeciales) == 265 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, IdentifiantInterlocuteur) == 269 &&
              offsetof(TypeEnteteEnvoyerOrdreReseau, TailleOrdre) == 273);

// The header in front of a serialised answer (CM_REPONDRE_OrdreReseau).
struct [[gnu::packed]] TypeEnteteRepondreOrdreReseau {
  uint8_t NomOrdre[sizeof(TypeChaineCourte128)] = {};  // a TypeChaineCourte128
  uint32_t TailleReponse = 0;  // the serialised answer's bytes, which follow

  // The name's stored length (above 128 in a damaged header), its text (REQUIRES: a length
  // of at most 128), and its setting (cut at 128 characters, the rest zeroed).
  uint16_t LongueurNomOrdre() const { return uint16_t(NomOrdre[0] | (NomOrdre[1] << 8)); }
  QString Nom() const {
    TypeChaineCourte128 nom;
    std::memcpy(&nom, NomOrdre, sizeof NomOrdre);
    return nom;
  }
  void SetNomOrdre(const QString& ANom) {
    const TypeChaineCourte128 nom(ANom);
    std::memcpy(NomOrdre, &nom, sizeof NomOrdre);
  }
};
static_assert(sizeof(TypeEnteteRepondreOrdreReseau) == 262);
static_assert(offsetof(TypeEnteteRepondreOrdreReseau, TailleReponse) == 258);

// The bytes of the two headers (the name cut at 128 characters).
QByteArray EnteteEnvoyerOrdreReseau(const TypeInfosEchange& AInfosEchange, const QString& ANomOrdre,
                                    int32_t AAutorisations, int32_t AIdentifiantInterlocuteur, uint32_t ATailleOrdre);
QByteArray EnteteRepondreOrdreReseau(const QString& ANomOrdre, uint32_t ATailleReponse);

enum class TypeLectureEnteteOrdre : uint8_t {
  LEO_Valide,         // the header, and exactly the bytes it announces after it
  LEO_AutreVersion,   // a block of another version: ignored without a word
  LEO_Invalide        // shorter than the header, a length that is not the bytes after it,
                      // or a name longer than 128: ignored and reported like a size error
};
// Reads the header of ATaille parameter bytes into AEntete; the order's
// bytes are the ATaille - 277 after it. Reads nothing past ATaille.
TypeLectureEnteteOrdre LireEnteteEnvoyerOrdreReseau(const uint8_t* AParametre, uint32_t ATaille,
                                                    TypeEnteteEnvoyerOrdreReseau& AEntete);
TypeLectureEnteteOrdre LireEnteteRepondreOrdreReseau(const uint8_t* AParametre, uint32_t ATaille,
                                                     TypeEnteteRepondreOrdreReseau& AEntete);

// Failures of the frame encoders (zlib or the cipher refused).
class EExceptionTrame : public Exception {
  KS_CLASSE_DECLAREE(EExceptionTrame, Exception)
 public:
  using Exception::Exception;
};

// Builds frames. Zlib streams reset between frames: one for messages up to
// 8 KiB (a small hash table, cheap to reset), one for the others; a larger
// message whose bytes do not shrink (the estimated saving of the fastest
// deflate over a probe of 2 KiB is less than an eighth) goes in stored
// blocks written here with the level-0 header, which any zlib reader
// inflates the same.
class TEncodeurTrames {
 public:
  TEncodeurTrames();
  ~TEncodeurTrames();
  TEncodeurTrames(const TEncodeurTrames&) = delete;
  TEncodeurTrames& operator=(const TEncodeurTrames&) = delete;

  // The zlib frame of the message [AVersion, 0, AOrdreID, AInfosEchange, n]
  // followed by the pieces joined from the last to the first (n their total
  // length). The pieces are consumed: each is released once compressed.
  // EExceptionTrame when zlib fails or the parameters exceed 200 MiB. A
  // message of up to 4096 bytes equal to one of the last NombreTramesGardees
  // gets that one's frame again (the same bytes) without being compressed
  // again.
  QByteArray TrameMessage(uint8_t AVersion, uint32_t AOrdreID, const TypeInfosEchange& AInfosEchange,
                          std::vector<QByteArray>& APieces);
  // The zlib frame whose data is AOctets compressed, as they are.
  QByteArray TrameZlib(const QByteArray& AOctets);

 private:
  // ADebut, then the pieces from the last to the first, compressed into one
  // frame; the pieces are consumed.
  QByteArray Comprimer(const QByteArray& ADebut, std::vector<QByteArray>& APieces);
  // Whether the message's largest part shrinks (see above); true when it
  // holds less than the probe.
  bool Comprimable(const QByteArray& ADebut, const std::vector<QByteArray>& APieces);
  // The same message in stored blocks; the pieces are consumed.
  QByteArray Stocker(const QByteArray& ADebut, std::vector<QByteArray>& APieces);
  struct TEtatZlib;
  std::unique_ptr<TEtatZlib> FZlib;
};

// The format-2 frame of a finished format-1 frame, enciphered with ACle.
QByteArray TrameChiffree(const QByteArray& ATrame, const QString& ACle);
// A finished frame as one flow's emission side wants it: unchanged for a
// zipped flow, enciphered for an enciphered one, nothing for any other kind.
QByteArray EncoderPourFlux(const QByteArray& ATrame, const TypeFormatFluxDonnees& AEmission);

// What decoding one frame gave.
enum class TypeIssueDecodage : uint8_t {
  ID_AttendrePlus,  // the frame is not whole yet: nothing consumed
  ID_Message,       // a message (order id 0 included), consumed
  ID_Battement,     // consumed and taken as a heartbeat (an enciphered frame that is not for this flow or its key)
  ID_Ignore,        // consumed and ignored without report (data that does not inflate, a truncated message)
  ID_EnClairRefuse, // a clear order on an enciphered flow, consumed: refused (it keeps its message for the answer)
  ID_Refus          // the buffer emptied and reported: decoding of this buffer stops
};

struct TypeTrameDecodee {
  TypeIssueDecodage Issue = TypeIssueDecodage::ID_AttendrePlus;
  uint32_t OrdreID = 0;
  TypeInfosEchange InfosEchange;
  QByteArray Parametres;
  QString Raison;  // the report of ID_EnClairRefuse and ID_Refus
};

// Cuts frames out of a connection's input buffer. One zlib stream, reset
// between frames. A zlib stream made only of stored blocks is read without
// zlib (the blocks copied into the message, the Adler-32 checked 32 bytes a
// step), and only when zlib would read it to the same message: every other
// stream, and any flaw in one, goes through zlib, which decides as ever.
class TDecodeurTrames {
 public:
  TDecodeurTrames();
  ~TDecodeurTrames();
  TDecodeurTrames(const TDecodeurTrames&) = delete;
  TDecodeurTrames& operator=(const TDecodeurTrames&) = delete;

  // Decodes the first frame of ABuffer for a flow whose reception side is
  // AReception; frames whose data exceed ATailleMaxTrame (at most 200 MiB)
  // are refused. Only a whole frame is consumed; a refusal empties the
  // buffer. Out of memory (std::bad_alloc) empties it and propagates.
  TypeTrameDecodee Decoder(TBufferDynamique& ABuffer, const TypeFormatFluxDonnees& AReception,
                           int32_t ATailleMaxTrame = TailleMaxDonneesTrame);
  // The message of ATaille bytes of a format-1 frame's data read by zlib
  // alone, as Decoder reads every stream but the stored ones (what the tests
  // and the fuzz target compare the stored-block reading with).
  TypeTrameDecodee InflerMessage(const uint8_t* ADonnees, int64_t ATaille);

 private:
  // The message of ATaille zlib bytes: ID_Message, or ID_Ignore. The
  // messages of the last NombreTramesGardees frames of up to 2048 zlib bytes
  // (and up to 4096 bytes of parameters) are kept and given again for the
  // same bytes without inflating them again.
  TypeTrameDecodee LireMessage(const uint8_t* ADonnees, int64_t ATaille);
  struct TEtatZlib;
  std::unique_ptr<TEtatZlib> FZlib;
};

}  // namespace ks
