// Fuzz target of the reader of a channel message with its deciphering: the
// bytes are a message a peer sent. A refused header leaves the header read
// into untouched; an accepted one writes back to the same bytes (the three
// zero bytes aside) and its payload deciphers, under the word's key, into
// clear bytes that encipher again to the same payload, or is refused with
// nothing kept; the keys stay as they were either way.
#include "core/objects/Exception.h"
#include "core/testing/Fuzz.h"
#include "services/communication/MessageCanal.h"

using namespace ks;

namespace {

constexpr TGUID CleFixeFuzzMessageCanal = TGUID::Lire("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}");
constexpr TGUID CleSessionFuzzMessageCanal = TGUID::Lire("{11223344-5566-7788-99AA-BBCCDDEEFF00}");

TChiffreursCanal& ChiffreursFuzzMessageCanal() {
  static TChiffreursCanal chiffreurs(CleFixeFuzzMessageCanal);
  chiffreurs.SetCleSession(CleSessionFuzzMessageCanal);
  return chiffreurs;
}

QByteArray MessageFuzzMessageCanal(uint32_t AAutorisations, int32_t ANumero, uint8_t AGenre, const QByteArray& AClair) {
  TByteDynArray chiffre;
  ChiffreursFuzzMessageCanal().Chiffrer(reinterpret_cast<const uint8_t*>(AClair.constData()), size_t(AClair.size()),
                                        AAutorisations, chiffre);
  TypeEnteteMessageCanal entete;
  entete.Autorisations = AAutorisations;
  entete.NumeroAppel = ANumero;
  entete.Genre = AGenre;
  return EcrireMessageCanal(entete, chiffre);
}

}  // namespace

KS_FUZZ(MessageCanal) {
  TChiffreursCanal& chiffreurs = ChiffreursFuzzMessageCanal();
  TypeEnteteMessageCanal entete;
  entete.NumeroAppel = -77;  // a sentinel no accepted message leaves in place here
  entete.Genre = 9;
  if (!LireEnteteMessageCanal(Donnees, Taille, entete)) {
    KS_FUZZ_VERIFIER(entete.NumeroAppel == -77 && entete.Genre == 9);
    return;
  }
  KS_FUZZ_VERIFIER(Taille == TailleEnteteMessageCanal + size_t(entete.Longueur));
  const TByteDynArray payload(Donnees + TailleEnteteMessageCanal, Donnees + Taille);
  QByteArray ecrit = EcrireMessageCanal(entete, payload);
  QByteArray lu = fuzz::Octets(Donnees, Taille);
  lu[33] = lu[34] = lu[35] = 0;
  KS_FUZZ_VERIFIER(ecrit == lu);

  TByteDynArray clair{1, 2, 3};
  try {
    chiffreurs.Dechiffrer(payload.data(), payload.size(), entete.Autorisations, clair);
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(clair.empty());
    KS_FUZZ_VERIFIER(chiffreurs.GetCleSession() == CleSessionFuzzMessageCanal);
    return;
  }
  TByteDynArray encore;
  chiffreurs.Chiffrer(clair.data(), clair.size(), entete.Autorisations, encore);
  KS_FUZZ_VERIFIER(encore == payload);
  KS_FUZZ_VERIFIER(chiffreurs.GetCleSession() == CleSessionFuzzMessageCanal);
}

KS_FUZZ_GRAINES(MessageCanal) {
  Graines.append(MessageFuzzMessageCanal(AutorisationCleFixe, 1, GenreMessageCanalRequete, QByteArray(44, 'r')));
  Graines.append(MessageFuzzMessageCanal(0, 7, GenreMessageCanalReponse, QByteArrayLiteral("reponse")));
  Graines.append(MessageFuzzMessageCanal(AutorisationFermetureNegociee, 0, GenreMessageCanalRequete, QByteArray()));
  QByteArray tronque = MessageFuzzMessageCanal(0, 2, GenreMessageCanalRequete, QByteArray(40, 'x'));
  tronque.chop(1);
  Graines.append(tronque);
}
