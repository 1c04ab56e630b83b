// The message of a pipe channel between two parties, and its ciphers.
//
// Every message (little-endian):
//   0   4  version, always 3
//   4   4  authorisation word of a request (the call's special authorisations,
//          bits below); 0 in an answer
//   8   4  call number: 0 when no answer is expected; in an answer, the number
//          of the request it answers
//   12  4  payload length L (signed)
//   16  1  kind: 0 request, 1 answer
//   17 16  channel identifier, a GUID in its binary layout (not checked)
//   33  3  zero
//   36  L  payload, enciphered: a request block or an answer block
//          (network/orders/Interlocuteur.h)
// Bits of the authorisation word read here:
//   0x100       the payload is enciphered with the fixed key, not the session key
//   0x40000000  a synchronous wait for the answer goes on while the application terminates
//   0x80000000  negotiated close: the connection closes once the message is
//               written (sender) and executed (receiver); no answer
//
// Encipherment: AES-128-CBC, zero vector, PKCS #5 padding, over the whole
// payload (TChiffreurAES128), so a payload is a whole number of 16-byte blocks.
// A message a peer sends is checked before anything is deciphered or
// allocated for it: at least 36 bytes, version 3, size 36 + L, kind 0 or 1,
// L a positive multiple of 16.
//
// Threads: the main thread.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Guid.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

class TChiffreurAES128;

KS_CHAINE_RESSOURCE_EXTERNE(MessageCanal, FormatIncorrect)  // "Les données reçues ont un format incorrect"
KS_CHAINE_RESSOURCE_EXTERNE(MessageCanal, CleNonDefinie)    // "Clé de chiffrement non définie."

inline constexpr int32_t VersionMessageCanal = 3;
inline constexpr std::size_t TailleEnteteMessageCanal = 36;
inline constexpr uint8_t GenreMessageCanalRequete = 0;
inline constexpr uint8_t GenreMessageCanalReponse = 1;
inline constexpr uint32_t AutorisationCleFixe = 0x100;
inline constexpr uint32_t AutorisationAttenteMalgreFin = 0x40000000;
inline constexpr uint32_t AutorisationFermetureNegociee = 0x80000000;
// The identifier every channel of the program writes.
inline constexpr TGUID IdentifiantCanalCommunication = TGUID::Lire("{7ADC2E09-730C-4963-8A5E-92A1C1D75FB8}");

struct TypeEnteteMessageCanal {
  int32_t Version = VersionMessageCanal;
  uint32_t Autorisations = 0;
  int32_t NumeroAppel = 0;
  int32_t Longueur = 0;
  uint8_t Genre = GenreMessageCanalRequete;
  TGUID IdentifiantCanal = IdentifiantCanalCommunication;
};

// Reads and checks the header of the ATaille bytes of AMessage (see the top
// of this file); false, AEntete untouched, when they are refused.
bool LireEnteteMessageCanal(const uint8_t* AMessage, std::size_t ATaille, TypeEnteteMessageCanal& AEntete);
// The message of AEntete (its length set from APayload) and APayload.
QByteArray EcrireMessageCanal(TypeEnteteMessageCanal AEntete, const TByteDynArray& APayload);

// The two keys of a channel: the fixed key, and the session key once it is
// made or set. Chiffrer and Dechiffrer choose by the authorisation word;
// without a session key they raise "Clé de chiffrement non définie.".
class TChiffreursCanal {
 public:
  explicit TChiffreursCanal(const TGUID& ACleFixe);
  ~TChiffreursCanal();
  TChiffreursCanal(const TChiffreursCanal&) = delete;
  TChiffreursCanal& operator=(const TChiffreursCanal&) = delete;

  // The session key; a random one (system generator) is made first when
  // there is none.
  TGUID GetCleSession();
  void SetCleSession(const TGUID& ACle);
  void OublierCleSession();
  bool AvecCleSession() const { return FSession != nullptr; }

  // Enciphers ATaille bytes of AClair into AResultat.
  void Chiffrer(const uint8_t* AClair, std::size_t ATaille, uint32_t AAutorisations, TByteDynArray& AResultat);
  // Deciphers into AResultat; bytes that do not decipher raise "Les données
  // reçues ont un format incorrect" (AResultat then empty).
  void Dechiffrer(const uint8_t* AChiffre, std::size_t ATaille, uint32_t AAutorisations, TByteDynArray& AResultat);

 private:
  TChiffreurAES128& Chiffreur(uint32_t AAutorisations);

  std::unique_ptr<TChiffreurAES128> FFixe;
  std::unique_ptr<TChiffreurAES128> FSession;
};

}  // namespace ks
