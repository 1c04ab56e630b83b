/*
 * Computes MD5, SHA-1 and SHA-256 digests through OpenSSL's EVP interface, converts them to and
 * from hexadecimal records, and checks detached signatures. Buffers, texts and streams all end in
 * one template, which owns the digest context and takes its input from a callable, so the size
 * check and the error handling exist once. The record-returning functions rely on that size check
 * before copying a fixed number of bytes. Signature checking stands apart: it reports by its
 * boolean result, where hashing throws.
 */
#include "core/system/Hachage.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstring>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Hexa.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(Hachage, EchecService, "Le service de hachage a échoué")
KS_CHAINE_RESSOURCE(Hachage, TailleInattendue, "La valeur de hachage n'a pas la taille attendue")

namespace {
// A value outside the enumeration gives null. On a fresh context EVP_DigestInit_ex then has no
// digest to use and fails, so the caller sees the service failure exception.
const EVP_MD* Algorithme(TypeAlgoHachage AAlgo) {
  switch (AAlgo) {
    case TypeAlgoHachage::CALG_MD5: return EVP_md5();
    case TypeAlgoHachage::CALG_SHA1: return EVP_sha1();
    case TypeAlgoHachage::CALG_SHA_256: return EVP_sha256();
  }
  return nullptr;
}

struct LibererContexte {
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using TContexte = std::unique_ptr<EVP_MD_CTX, LibererContexte>;

[[noreturn]] void EchecFournisseur() {
  throw Exception(Hachage_RS_EchecService());
}

// Hashes what ALire supplies, block by block.
template <class Lire>
QByteArray Hacher(TypeAlgoHachage AAlgo, int32_t ATailleAttendue, Lire&& ALire) {
  // Owned from the start, so the context is freed even when ALire throws halfway, for instance
  // from a stream read.
  TContexte contexte(EVP_MD_CTX_new());
  if (!contexte || EVP_DigestInit_ex(contexte.get(), Algorithme(AAlgo), nullptr) != 1) EchecFournisseur();
  ALire([&](const void* ADonnees, std::size_t ALongueur) {
    // An empty block is skipped, which lets a null pointer with length 0 through and still yields
    // the digest of empty input.
    if (ALongueur && EVP_DigestUpdate(contexte.get(), ADonnees, ALongueur) != 1) EchecFournisseur();
  });
  unsigned char empreinte[EVP_MAX_MD_SIZE];
  unsigned int taille = 0;
  if (EVP_DigestFinal_ex(contexte.get(), empreinte, &taille) != 1) EchecFournisseur();
  // Compared only after the digest is final: CALG_SHA1 produces 20 bytes, so a caller expecting 16
  // gets the exception and no truncated value.
  if (int32_t(taille) != ATailleAttendue)
    throw Exception(Hachage_RS_TailleInattendue());
  return QByteArray(reinterpret_cast<const char*>(empreinte), int(taille));
}
}  // namespace

QByteArray HacherTampon(TypeAlgoHachage AAlgo, const void* ADonnees, int64_t ALongueur, int32_t ATailleAttendue) {
  // A negative length counts as 0; converted straight to size_t it would become a huge one.
  return Hacher(AAlgo, ATailleAttendue, [&](auto ajouter) { ajouter(ADonnees, std::size_t(std::max<int64_t>(0, ALongueur))); });
}

QByteArray HacherChaine(TypeAlgoHachage AAlgo, const QString& ATexte, int32_t ATailleAttendue) {
  const QByteArray utf8 = ATexte.toUtf8();
  return HacherTampon(AAlgo, utf8.constData(), utf8.size(), ATailleAttendue);
}

QByteArray HacherFlux(TypeAlgoHachage AAlgo, TStream& AFlux, int32_t ATailleAttendue) {
  // A memory stream is hashed straight from its buffer, so its position never moves and needs no
  // restoring.
  if (auto* memoire = dynamic_cast<TMemoryStream*>(&AFlux))
    return HacherTampon(AAlgo, memoire->Memory(), memoire->Size(), ATailleAttendue);
  const int64_t position = AFlux.Position();
  try {
    QByteArray resultat = Hacher(AAlgo, ATailleAttendue, [&](auto ajouter) {
      AFlux.SetPosition(0);
      char tampon[16384];
      // With full reads, 40000 bytes arrive as blocks of 16384, 16384 and 7232; the next read
      // returns 0 and ends the loop.
      for (int32_t lus; (lus = AFlux.Read(tampon, sizeof tampon)) > 0;) ajouter(tampon, std::size_t(lus));
    });
    AFlux.SetPosition(position);
    return resultat;
  } catch (...) {
    AFlux.SetPosition(position);
    throw;
  }
}

QByteArray HacherMD5Tampon(const void* ADonnees, int64_t ATaille) {
  return HacherTampon(TypeAlgoHachage::CALG_MD5, ADonnees, ATaille, 16);
}
QByteArray HacherMD5Chaine(const QString& ATexte) { return HacherChaine(TypeAlgoHachage::CALG_MD5, ATexte, 16); }
QByteArray HacherMD5Flux(TStream& AFlux) { return HacherFlux(TypeAlgoHachage::CALG_MD5, AFlux, 16); }
QByteArray HacherSHA256Tampon(const void* ADonnees, int64_t ATaille) {
  return HacherTampon(TypeAlgoHachage::CALG_SHA_256, ADonnees, ATaille, 32);
}
QByteArray HacherSHA256Chaine(const QString& ATexte) { return HacherChaine(TypeAlgoHachage::CALG_SHA_256, ATexte, 32); }

namespace {
// Copies N bytes without looking at the length of AOctets, so N must equal the size already
// enforced by the hashing call: 16 for MD5, 32 for SHA-256.
template <std::size_t N>
std::array<uint8_t, N> VersTableauEmpreinte(const QByteArray& AOctets) {
  std::array<uint8_t, N> valeur{};
  std::memcpy(valeur.data(), AOctets.constData(), N);
  return valeur;
}
template <std::size_t N>
QString TableauEmpreinteEnHexa(const std::array<uint8_t, N>& AValeur) {
  QString texte;
  OctetsEnHexa(AValeur.data(), int64_t(N), texte);
  return texte;
}
template <std::size_t N>
std::array<uint8_t, N> HexaEnTableauEmpreinte(const QString& AChaine) {
  std::array<uint8_t, N> valeur{};
  HexaEnOctets(AChaine, valeur.data(), int64_t(N));
  return valeur;
}
}  // namespace

TypeEmpreinteMD5 HacherMD5(const void* ADonnees, int64_t ATaille) {
  return {VersTableauEmpreinte<16>(HacherMD5Tampon(ADonnees, ATaille))};
}
TypeEmpreinteSha256 HacherSHA256(const void* ADonnees, int64_t ATaille) {
  return {VersTableauEmpreinte<32>(HacherSHA256Tampon(ADonnees, ATaille))};
}

QString EmpreinteMD5EnHexa(const TypeEmpreinteMD5& AEmpreinte) { return TableauEmpreinteEnHexa(AEmpreinte.Valeur); }
TypeEmpreinteMD5 HexaEnEmpreinteMD5(const QString& AChaine) { return {HexaEnTableauEmpreinte<16>(AChaine)}; }
QString EmpreinteSha1EnHexa(const TypeEmpreinteSha1& AEmpreinte) { return TableauEmpreinteEnHexa(AEmpreinte.Valeur); }
TypeEmpreinteSha1 HexaEnEmpreinteSha1(const QString& AChaine) { return {HexaEnTableauEmpreinte<20>(AChaine)}; }
QString Empreinte32EnHexa(const TypeEmpreinteSha256& AEmpreinte) { return TableauEmpreinteEnHexa(AEmpreinte.Valeur); }
TypeEmpreinteSha256 HexaEnEmpreinte32(const QString& AChaine) { return {HexaEnTableauEmpreinte<32>(AChaine)}; }
bool EmpreintesEgales32(const TypeEmpreinteSha256& A, const TypeEmpreinteSha256& B) { return A == B; }

bool VerifierSignatureDetachee(const QByteArray& AClePublique, const QByteArray& ADonnees,
                               const QByteArray& ASignature) {
  // d2i_PUBKEY advances the pointer it is given, hence a local one instead of the array's own.
  const auto* der = reinterpret_cast<const unsigned char*>(AClePublique.constData());
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> cle(d2i_PUBKEY(nullptr, &der, long(AClePublique.size())),
                                                          &EVP_PKEY_free);
  if (!cle) return false;
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexte(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!contexte) return false;
  const int type = EVP_PKEY_get_base_id(cle.get());
  // The Ed25519 and Ed448 schemes hash internally, and OpenSSL refuses an explicit digest for
  // them, so null is passed.
  const EVP_MD* resume = type == EVP_PKEY_ED25519 || type == EVP_PKEY_ED448 ? nullptr : EVP_sha256();
  if (EVP_DigestVerifyInit(contexte.get(), nullptr, resume, nullptr, cle.get()) != 1) return false;
  // The one-shot call is needed because these two schemes do not support feeding data in pieces.
  // Comparing with 1 matters: a mismatch gives 0, but other errors may give a negative value,
  // which would convert to true.
  return EVP_DigestVerify(contexte.get(), reinterpret_cast<const unsigned char*>(ASignature.constData()),
                          size_t(ASignature.size()), reinterpret_cast<const unsigned char*>(ADonnees.constData()),
                          size_t(ADonnees.size())) == 1;
}

}  // namespace ks
