// The process-wide holder of the cryptographic algorithms of the transport:
// OpenSSL's MD5, SHA-1, SHA-256, AES-128-CBC and AES-128-ECB, fetched once from the
// default provider and kept until the finalisation pass.
//
// A missing algorithm raises Exception "Le fournisseur cryptographique "%s"
// n'a pas pu être chargé." with the provider and algorithm names; nothing is
// kept then, and the next use tries again.
//
// Threads: initialised on the main thread; the algorithms it answers may be
// used from any thread once fetched.
#pragma once

#include <openssl/types.h>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

// The fetched algorithms (owned by the holder).
struct TAlgorithmesCryptographie {
  EVP_MD* MD5 = nullptr;
  EVP_MD* SHA1 = nullptr;
  EVP_MD* SHA256 = nullptr;
  EVP_CIPHER* AES128CBC = nullptr;
  EVP_CIPHER* AES128ECB = nullptr;
};

class TSingletonCryptographieMS : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TSingletonCryptographieMS, TClasseFinalisable)
 public:
  // Fetches the algorithms when they are not held yet.
  static void Initialiser();
  // Initialiser, then the algorithms.
  static const TAlgorithmesCryptographie& GetContexte();
  // Releases them.
  static void Finaliser();
};

}  // namespace ks
