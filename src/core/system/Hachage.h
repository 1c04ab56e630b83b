// Hashing of buffers, texts and streams (OpenSSL libcrypto underneath).
//
// The algorithm is named by its identifier; the caller says which digest size
// it expects, and a digest of another size is refused with "La valeur de
// hachage n'a pas la taille attendue". Threads: any.
#pragma once

#include <QByteArray>
#include <QString>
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

// Whether ASignature is a valid detached signature of ADonnees by the key
// whose public part is AClepublique (DER SubjectPublicKeyInfo): Ed25519 or
// Ed448 signing the bytes themselves, any other key (RSA PKCS#1 v1.5, ECDSA)
// their SHA-256 digest. False for an unreadable key or a bad signature;
// never raises.
bool VerifierSignatureDetachee(const QByteArray& AClePublique, const QByteArray& ADonnees,
                               const QByteArray& ASignature);

}  // namespace ks
