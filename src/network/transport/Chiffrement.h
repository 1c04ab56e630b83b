// Block ciphers of the transport and of the stored records: AES-128 in the
// mode it is given, with PKCS #5 padding, and RC4, both keyed by 16 bytes.
//
// AES-128 runs on OpenSSL (the algorithms held by TSingletonCryptographieMS);
// RC4 is our own, because OpenSSL 3 keeps it in its legacy provider. Both
// encipher and decipher each buffer as a whole message: an AES buffer is
// padded with 1 to 16 bytes of value n (PKCS #5), an RC4 buffer starts the
// keystream again from the key.
//
// Keys: 16 raw bytes, the MD5 digest of the UTF-8 bytes of a text, or fresh
// bytes of the system's cryptographic generator. A cipher keeps its key bytes
// (and the vector) in its own memory and wipes them when destroyed; keys and
// key texts never reach traces or messages.
//
// Failures raise EExceptionChiffrement: with OpenSSL's error code and text
// when the library refused, with code 0 for a size that is not the expected
// one. A deciphering that OpenSSL refuses (bad padding, wrong key) is a plain
// false from TryDechiffrer.
//
// Threads: one object is used by one thread at a time.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/objects/Guid.h"

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(Chiffrement, EchecOperation)        // "Échec de l'opération de chiffrement"
KS_CHAINE_RESSOURCE_EXTERNE(Chiffrement, EchecOperationCode)    // "... (0x%0:.8x) : %1:s"

// A cipher operation that failed.
class EExceptionChiffrement : public Exception {
  KS_CLASSE_DECLAREE(EExceptionChiffrement, Exception)
 public:
  // With a non-zero code, the message names the code and the library's text
  // for it; with 0, the plain message.
  explicit EExceptionChiffrement(uint32_t ACode = 0);
  uint32_t Code() const { return FCode; }

 private:
  uint32_t FCode;
};

// Raises EExceptionChiffrement with the library's last error (0 when none),
// clearing the library's error queue.
[[noreturn]] void DeclencherErreurChiffrement();

// Cipher modes, numbered as the key property of the platform they come from.
inline constexpr uint32_t CRYPT_MODE_CBC = 1;
inline constexpr uint32_t CRYPT_MODE_ECB = 2;

inline constexpr int32_t TailleCleChiffrement = 16;
inline constexpr int32_t TailleVecteurInitialisation = 16;

class TChiffreurAES128 : public TObject {
  KS_CLASSE_DECLAREE(TChiffreurAES128, TObject)
 public:
  // A cipher of the 16 bytes of ACle; of the MD5 digest of the UTF-8 bytes
  // of ACle; of a fresh random key. AMode is CRYPT_MODE_CBC or CRYPT_MODE_ECB
  // (EExceptionChiffrement with code 0 otherwise). The vector starts at zero.
  TChiffreurAES128(const TGUID& ACle, uint32_t AMode);
  TChiffreurAES128(const QString& ACle, uint32_t AMode);
  explicit TChiffreurAES128(uint32_t AMode);
  ~TChiffreurAES128() override;
  TChiffreurAES128(const TChiffreurAES128&) = delete;
  TChiffreurAES128& operator=(const TChiffreurAES128&) = delete;

  // The key's 16 bytes.
  TGUID Cle() const;
  uint32_t Mode() const { return FMode; }
  TGUID VecteurInitialisation() const;
  void SetVecteurInitialisation(const TGUID& AVecteur);
  // 16 fresh bytes of the system's cryptographic generator.
  static TGUID GenererVecteurInitialisation();

  // The padded size of n clear bytes: (n OR 15) + 1.
  static int32_t TailleAvecPadding(int32_t ATailleSansPadding) { return (ATailleSansPadding | 15) + 1; }

  // Enciphers ATailleAChiffrer bytes into AChiffre, which holds exactly
  // TailleAvecPadding of them (EExceptionChiffrement with code 0 otherwise).
  void Chiffrer(const void* AAChiffrer, int32_t ATailleAChiffrer, void* AChiffre, int32_t ATailleChiffre);
  QByteArray Chiffrer(const void* ADonnees, int32_t ATailleDonnees);
  QByteArray Chiffrer(const QByteArray& ATableau) { return Chiffrer(ATableau.constData(), int32_t(ATableau.size())); }

  // Deciphers the ATailleBuffers bytes of AADechiffrer into ADechiffre (as
  // large); true with the clear size in ATailleBuffers; false when the bytes
  // do not decipher (bad padding, size not a multiple of 16, wrong key).
  bool TryDechiffrer(const void* AADechiffrer, void* ADechiffre, int32_t& ATailleBuffers);
  // The clear bytes; EExceptionChiffrement when they do not decipher.
  QByteArray Dechiffrer(const void* ADonnees, int32_t ATailleDonnees);
  QByteArray Dechiffrer(const QByteArray& ATableau) {
    return Dechiffrer(ATableau.constData(), int32_t(ATableau.size()));
  }

 private:
  void Preparer(const uint8_t* ACle, uint32_t AMode);

  std::array<uint8_t, TailleCleChiffrement> FCle{};
  std::array<uint8_t, TailleVecteurInitialisation> FVecteur{};
  uint32_t FMode = CRYPT_MODE_CBC;
  EVP_CIPHER_CTX* FContexte = nullptr;
};

class TChiffreurRC4 : public TObject {
  KS_CLASSE_DECLAREE(TChiffreurRC4, TObject)
 public:
  // A cipher of the 16 bytes of ACle; of the MD5 digest of the UTF-8 bytes of ACle.
  explicit TChiffreurRC4(const TGUID& ACle);
  explicit TChiffreurRC4(const QString& ACle);
  ~TChiffreurRC4() override;
  TChiffreurRC4(const TChiffreurRC4&) = delete;
  TChiffreurRC4& operator=(const TChiffreurRC4&) = delete;

  TGUID Cle() const;
  // Enciphers ATailleAChiffrer bytes into AChiffre (ATailleChiffre must be
  // the same size, EExceptionChiffrement with code 0 otherwise); the
  // keystream starts again from the key on each call.
  void Chiffrer(const void* AAChiffrer, int32_t ATailleAChiffrer, void* AChiffre, int32_t ATailleChiffre);
  // The same operation read the other way; never refuses.
  bool TryDechiffrer(const void* AADechiffrer, void* ADechiffre, int32_t ATailleBuffers);

 private:
  std::array<uint8_t, TailleCleChiffrement> FCle{};
};

// Wipes a buffer that held clear bytes or key material.
void EffacerMemoireSensible(void* ADonnees, std::size_t ATaille);

}  // namespace ks
