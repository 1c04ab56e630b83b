/*
 * Fetches five OpenSSL algorithms as one unit and keeps them in a file-level structure shared by
 * all callers. GetContexte goes through Initialiser on each call, so the first use does the
 * fetching and later uses return at the flag. Finaliser frees the set and clears the flag, after
 * which the next use fetches again.
 */
#include "network/plateforme/CryptographieMS.h"

#include <openssl/evp.h>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(CryptographieMS, FournisseurNonCharge,
                    "Le fournisseur cryptographique \"%s\" n'a pas pu être chargé.")

namespace {
TAlgorithmesCryptographie AlgorithmesCryptographie;
bool AlgorithmesCharges = false;

// The OpenSSL free functions ignore null, so a partly filled structure is accepted. Resetting the
// fields to null keeps a second call from freeing the same pointers twice.
void LibererAlgorithmes(TAlgorithmesCryptographie& A) {
  EVP_MD_free(A.MD5);
  EVP_MD_free(A.SHA1);
  EVP_MD_free(A.SHA256);
  EVP_CIPHER_free(A.AES128CBC);
  EVP_CIPHER_free(A.AES128ECB);
  A = {};
}

[[noreturn]] void FournisseurManquant(TAlgorithmesCryptographie& AEnCours, const char* AAlgorithme) {
  LibererAlgorithmes(AEnCours);
  throw Exception(Format(CryptographieMS_RS_FournisseurNonCharge(), QStringLiteral("default/") +
                                                                        QString::fromLatin1(AAlgorithme)));
}
}  // namespace

void TSingletonCryptographieMS::Initialiser() {
  if (AlgorithmesCharges) return;
  // Filled locally first: a failure at SHA256 frees MD5 and SHA1 and throws, leaving the shared
  // structure and the flag untouched.
  TAlgorithmesCryptographie a;
  if (!(a.MD5 = EVP_MD_fetch(nullptr, "MD5", nullptr))) FournisseurManquant(a, "MD5");
  if (!(a.SHA1 = EVP_MD_fetch(nullptr, "SHA1", nullptr))) FournisseurManquant(a, "SHA1");
  if (!(a.SHA256 = EVP_MD_fetch(nullptr, "SHA256", nullptr))) FournisseurManquant(a, "SHA256");
  if (!(a.AES128CBC = EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr))) FournisseurManquant(a, "AES-128-CBC");
  if (!(a.AES128ECB = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr))) FournisseurManquant(a, "AES-128-ECB");
  AlgorithmesCryptographie = a;
  AlgorithmesCharges = true;
  EnregistrerFinalisation(Class());
}

// The reference designates the shared structure itself, so its pointers become null once Finaliser
// has run.
const TAlgorithmesCryptographie& TSingletonCryptographieMS::GetContexte() {
  Initialiser();
  return AlgorithmesCryptographie;
}

void TSingletonCryptographieMS::Finaliser() {
  LibererAlgorithmes(AlgorithmesCryptographie);
  AlgorithmesCharges = false;
}

KS_CLASSE_DEFINIE(TSingletonCryptographieMS)

}  // namespace ks
