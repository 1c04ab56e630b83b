// Hashing of buffers, texts and streams (OpenSSL libcrypto underneath).
//
// The algorithm is named by its identifier; the caller says which digest size
// it expects, and a digest of another size is refused with "La valeur de
// hachage n'a pas la taille attendue". Threads: any.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

namespace ks {

class TStream;

enum class TypeAlgoHachage : uint8_t { CALG_MD5, CALG_SHA1, CALG_SHA_256 };

// The digest of ALongueur bytes of ADonnees.
QByteArray HacherTampon(TypeAlgoHachage AAlgo, const void* ADonnees, int64_t ALongueur, int32_t ATailleAttendue);
// The digest of the UTF-8 bytes of ATexte.
QByteArray HacherChaine(TypeAlgoHachage AAlgo, const QString& ATexte, int32_t ATailleAttendue);
// The digest of the whole content of AFlux, whatever its position, which is
// restored afterwards (also on failure).
QByteArray HacherFlux(TypeAlgoHachage AAlgo, TStream& AFlux, int32_t ATailleAttendue);

// Shortcuts with the algorithm and size fixed.
QByteArray HacherMD5Tampon(const void* ADonnees, int64_t ATaille);
QByteArray HacherMD5Chaine(const QString& ATexte);
QByteArray HacherMD5Flux(TStream& AFlux);
QByteArray HacherSHA256Tampon(const void* ADonnees, int64_t ATaille);
QByteArray HacherSHA256Chaine(const QString& ATexte);

// Digest values, compared byte by byte; their text form is upper-case
// hexadecimal (Hexa.h), two characters per byte.
struct TypeEmpreinteMD5 {
  std::array<uint8_t, 16> Valeur{};
  friend bool operator==(const TypeEmpreinteMD5&, const TypeEmpreinteMD5&) = default;
};
using TValeurEmpreinteSha1 = std::array<uint8_t, 20>;
struct TypeEmpreinteSha1 {
  TValeurEmpreinteSha1 Valeur{};
  friend bool operator==(const TypeEmpreinteSha1&, const TypeEmpreinteSha1&) = default;
};
struct TypeEmpreinteSha256 {
  std::array<uint8_t, 32> Valeur{};
  friend bool operator==(const TypeEmpreinteSha256&, const TypeEmpreinteSha256&) = default;
};

// The digests of ATaille bytes of ADonnees as records.
TypeEmpreinteMD5 HacherMD5(const void* ADonnees, int64_t ATaille);
TypeEmpreinteSha256 HacherSHA256(const void* ADonnees, int64_t ATaille);

// Text forms: 32, 40 and 64 characters. The readers raise EConvertError
// "Valeur héxadécimale incorrecte" on a text of another length or with a
// character outside "0123456789ABCDEF".
QString EmpreinteMD5EnHexa(const TypeEmpreinteMD5& AEmpreinte);
TypeEmpreinteMD5 HexaEnEmpreinteMD5(const QString& AChaine);
QString EmpreinteSha1EnHexa(const TypeEmpreinteSha1& AEmpreinte);
TypeEmpreinteSha1 HexaEnEmpreinteSha1(const QString& AChaine);
QString Empreinte32EnHexa(const TypeEmpreinteSha256& AEmpreinte);
TypeEmpreinteSha256 HexaEnEmpreinte32(const QString& AChaine);
bool EmpreintesEgales32(const TypeEmpreinteSha256& A, const TypeEmpreinteSha256& B);

// Whether ASignature is a valid detached signature of ADonnees by the key
// whose public part is AClepublique (DER SubjectPublicKeyInfo): Ed25519 or
// Ed448 signing the bytes themselves, any other key (RSA PKCS#1 v1.5, ECDSA)
// their SHA-256 digest. False for an unreadable key or a bad signature;
// never raises.
bool VerifierSignatureDetachee(const QByteArray& AClePublique, const QByteArray& ADonnees,
                               const QByteArray& ASignature);

}  // namespace ks
