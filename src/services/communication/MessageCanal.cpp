/*
 * Packs and checks the 36-byte header of a channel message and enciphers or deciphers its payload.
 * A sender runs Chiffrer first, then hands the result to EcrireMessageCanal, which takes the
 * length from it. A receiver has LireEnteteMessageCanal accept the message before Dechiffrer gets
 * the payload. The authorisation word picks the key on both sides, so the word given to Chiffrer
 * must be the one written in the header.
 */
#include "services/communication/MessageCanal.h"

#include <QtEndian>
#include <cstring>
#include <limits>

#include "core/objects/Exception.h"
#include "network/transport/Chiffrement.h"

namespace ks {

KS_CHAINE_RESSOURCE(MessageCanal, FormatIncorrect, "Les données reçues ont un format incorrect")
KS_CHAINE_RESSOURCE(MessageCanal, CleNonDefinie, "Clé de chiffrement non définie.")

namespace {

constexpr int32_t TailleBlocMessageCanal = 16;

// D1 to D3 go out little-endian and D4 as it stands: {7ADC2E09-730C-4963-8A5E-...} starts 09 2E DC
// 7A 0C 73 63 49 8A 5E. ADestination needs 16 writable bytes but no alignment.
void EcrireGuidMessageCanal(uint8_t* ADestination, const TGUID& AGuid) {
  qToLittleEndian(AGuid.D1, ADestination);
  qToLittleEndian(AGuid.D2, ADestination + 4);
  qToLittleEndian(AGuid.D3, ADestination + 6);
  std::memcpy(ADestination + 8, AGuid.D4, 8);
}

TGUID LireGuidMessageCanal(const uint8_t* ASource) {
  TGUID g;
  g.D1 = qFromLittleEndian<uint32_t>(ASource);
  g.D2 = qFromLittleEndian<uint16_t>(ASource + 4);
  g.D3 = qFromLittleEndian<uint16_t>(ASource + 6);
  std::memcpy(g.D4, ASource + 8, 8);
  return g;
}

}  // namespace

bool LireEnteteMessageCanal(const uint8_t* AMessage, std::size_t ATaille, TypeEnteteMessageCanal& AEntete) {
  if (ATaille < TailleEnteteMessageCanal) return false;
  const int32_t version = qFromLittleEndian<int32_t>(AMessage);
  const int32_t longueur = qFromLittleEndian<int32_t>(AMessage + 12);
  const uint8_t genre = AMessage[16];
  if (version != VersionMessageCanal) return false;
  // The sign test is needed because -16 % 16 is 0 too.
  if (longueur <= 0 || longueur % TailleBlocMessageCanal != 0) return false;
  // Added in 64 bits, since a length near the int32_t maximum plus 36 would overflow; a length of
  // 48 needs exactly 84 bytes.
  if (uint64_t(ATaille) != TailleEnteteMessageCanal + uint64_t(longueur)) return false;
  if (genre != GenreMessageCanalRequete && genre != GenreMessageCanalReponse) return false;
  AEntete.Version = version;
  AEntete.Autorisations = qFromLittleEndian<uint32_t>(AMessage + 4);
  AEntete.NumeroAppel = qFromLittleEndian<int32_t>(AMessage + 8);
  AEntete.Longueur = longueur;
  AEntete.Genre = genre;
  AEntete.IdentifiantCanal = LireGuidMessageCanal(AMessage + 17);
  return true;
}

QByteArray EcrireMessageCanal(TypeEnteteMessageCanal AEntete, const TByteDynArray& APayload) {
  AEntete.Longueur = int32_t(APayload.size());
  // The zero fill supplies bytes 33 to 35, which nothing below writes.
  QByteArray message(qsizetype(TailleEnteteMessageCanal + APayload.size()), '\0');
  auto* p = reinterpret_cast<uint8_t*>(message.data());
  qToLittleEndian(AEntete.Version, p);
  qToLittleEndian(AEntete.Autorisations, p + 4);
  qToLittleEndian(AEntete.NumeroAppel, p + 8);
  qToLittleEndian(AEntete.Longueur, p + 12);
  p[16] = AEntete.Genre;
  EcrireGuidMessageCanal(p + 17, AEntete.IdentifiantCanal);
  if (!APayload.empty()) std::memcpy(p + TailleEnteteMessageCanal, APayload.data(), APayload.size());
  return message;
}

// ---------------------------------------------------------------------------

TChiffreursCanal::TChiffreursCanal(const TGUID& ACleFixe)
    : FFixe(std::make_unique<TChiffreurAES128>(ACleFixe, CRYPT_MODE_CBC)) {}

// Defined here because unique_ptr needs the complete TChiffreurAES128 to delete it.
TChiffreursCanal::~TChiffreursCanal() = default;

TGUID TChiffreursCanal::GetCleSession() {
  if (!FSession) FSession = std::make_unique<TChiffreurAES128>(CRYPT_MODE_CBC);
  return FSession->Cle();
}

void TChiffreursCanal::SetCleSession(const TGUID& ACle) {
  FSession = std::make_unique<TChiffreurAES128>(ACle, CRYPT_MODE_CBC);
}

void TChiffreursCanal::OublierCleSession() { FSession.reset(); }

TChiffreurAES128& TChiffreursCanal::Chiffreur(uint32_t AAutorisations) {
  // The fixed-key bit wins even when a session key exists.
  if (AAutorisations & AutorisationCleFixe) return *FFixe;
  if (!FSession) throw Exception(MessageCanal_RS_CleNonDefinie());
  return *FSession;
}

void TChiffreursCanal::Chiffrer(const uint8_t* AClair, std::size_t ATaille, uint32_t AAutorisations,
                                TByteDynArray& AResultat) {
  TChiffreurAES128& chiffreur = Chiffreur(AAutorisations);
  // Padding adds 1 to 16 bytes (44 become 48, 48 become 64), so this bound keeps the padded size
  // within int32_t.
  if (ATaille >= std::size_t(std::numeric_limits<int32_t>::max() - TailleBlocMessageCanal))
    throw Exception(MessageCanal_RS_FormatIncorrect());
  const int32_t taille = TChiffreurAES128::TailleAvecPadding(int32_t(ATaille));
  AResultat.resize(std::size_t(taille));
  chiffreur.Chiffrer(AClair, int32_t(ATaille), AResultat.data(), taille);
}

void TChiffreursCanal::Dechiffrer(const uint8_t* AChiffre, std::size_t ATaille, uint32_t AAutorisations,
                                  TByteDynArray& AResultat) {
  TChiffreurAES128& chiffreur = Chiffreur(AAutorisations);
  AResultat.clear();
  if (ATaille == 0 || ATaille % TailleBlocMessageCanal != 0 ||
      ATaille > std::size_t(std::numeric_limits<int32_t>::max()))
    throw Exception(MessageCanal_RS_FormatIncorrect());
  // A local buffer keeps partly deciphered bytes out of AResultat on failure. taille goes in as
  // the buffer size and comes back as the clear length, such as 48 in and 44 out.
  TByteDynArray clair(ATaille);
  int32_t taille = int32_t(ATaille);
  if (!chiffreur.TryDechiffrer(AChiffre, clair.data(), taille)) throw Exception(MessageCanal_RS_FormatIncorrect());
  clair.resize(std::size_t(taille));
  AResultat = std::move(clair);
}

}  // namespace ks
