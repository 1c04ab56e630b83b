/*
 * Enciphers and deciphers whole messages with AES-128, through OpenSSL, and with RC4, written out
 * in AppliquerRC4. Constructors turn a GUID, the MD5 digest of a text or random bytes into the
 * 16-byte key the object keeps; for AES, Preparer also checks the mode and creates the context
 * that each later call starts afresh. In CBC a message uses the vector last set, which no call
 * advances, so both ends must set the same one before it. Errors surface as EExceptionChiffrement,
 * while TryDechiffrer answers false for input that does not decipher.
 */
#include "network/transport/Chiffrement.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <pthread.h>

#include <atomic>
#include <cstring>

#include "core/system/Hachage.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"
#include "network/plateforme/CryptographieMS.h"

namespace ks {

KS_CHAINE_RESSOURCE(Chiffrement, EchecOperation, "Échec de l'opération de chiffrement")
KS_CHAINE_RESSOURCE(Chiffrement, EchecOperationCode, "Échec de l'opération de chiffrement (0x%0:.8x) : %1:s")

namespace {

QString MessageErreurChiffrement(uint32_t ACode) {
  if (ACode == 0) return Chiffrement_RS_EchecOperation();
  char texte[256] = {};
  ERR_error_string_n(ACode, texte, sizeof texte);
  return Format(Chiffrement_RS_EchecOperationCode(), ACode, QString::fromLatin1(texte));
}

// The MD5 digest of the UTF-8 bytes of a key text, the text's bytes wiped.
void CleDepuisTexte(const QString& ATexte, uint8_t* ACle) {
  QByteArray utf8 = ATexte.toUtf8();
  const TypeEmpreinteMD5 empreinte = HacherMD5(utf8.constData(), utf8.size());
  EffacerMemoireSensible(utf8.data(), std::size_t(utf8.size()));
  std::memcpy(ACle, empreinte.Valeur.data(), TailleCleChiffrement);
}

TGUID GuidDepuisOctets(const uint8_t* AOctets) {
  static_assert(sizeof(TGUID) == 16);
  TGUID g;
  // The bytes are copied as they lie in memory, with no field swapped, so a constructor that
  // copies the GUID back gets the same key.
  std::memcpy(&g, AOctets, sizeof g);
  return g;
}

const EVP_CIPHER* AlgorithmeAES(uint32_t AMode) {
  const TAlgorithmesCryptographie& algorithmes = TSingletonCryptographieMS::GetContexte();
  switch (AMode) {
    case CRYPT_MODE_CBC:
      return algorithmes.AES128CBC;
    case CRYPT_MODE_ECB:
      return algorithmes.AES128ECB;
    default:
      // Preparer calls this before it stores anything, so an unknown mode ends the constructor
      // with no key in the object.
      throw EExceptionChiffrement(0);
  }
}

// Initialisation vectors are public but must be unpredictable and never
// repeat: they come from the system's generator, drawn a few hundred bytes at
// a time per thread (each draw of the generator costs a system call, as much
// as enciphering a small block). A forked child starts a new pool, so it can
// never hand out the vectors its parent also holds.
std::atomic<uint32_t> generationPoolVecteurs{1};

void NouvelleGenerationPoolVecteurs() { generationPoolVecteurs.fetch_add(1, std::memory_order_relaxed); }

// Random bytes of one thread, handed out from Position on. A new pool counts as used up: Position
// is at the end, and Generation 0 differs from a counter that starts at 1.
struct TPoolVecteurs {
  static constexpr int32_t Taille = 512;
  uint8_t Octets[Taille];
  int32_t Position = Taille;
  uint32_t Generation = 0;
};

void VecteurAleatoire(uint8_t* AVecteur, int32_t ATaille) {
  // Registered once per process. Without the handler a forked child would not know its pool is a
  // copy, so the pool is then left aside and each vector drawn directly, as is one larger than the
  // pool.
  static const bool enregistre = pthread_atfork(nullptr, nullptr, NouvelleGenerationPoolVecteurs) == 0;
  thread_local TPoolVecteurs pool;
  const uint32_t generation = generationPoolVecteurs.load(std::memory_order_relaxed);
  if (!enregistre || ATaille > TPoolVecteurs::Taille) {
    OctetsAleatoires(AVecteur, ATaille);
    return;
  }
  // A fill serves 32 vectors of 16 bytes: at Position 496 the last one still fits (496 + 16 =
  // 512), at 512 the pool is filled again. A forked child sees another generation and refills at
  // once, whatever was left.
  if (pool.Generation != generation || pool.Position + ATaille > TPoolVecteurs::Taille) {
    OctetsAleatoires(pool.Octets, TPoolVecteurs::Taille);
    pool.Position = 0;
    pool.Generation = generation;
  }
  std::memcpy(AVecteur, pool.Octets + pool.Position, std::size_t(ATaille));
  // Handed out once: the bytes are cleared from the pool.
  std::memset(pool.Octets + pool.Position, 0, std::size_t(ATaille));
  pool.Position += ATaille;
}

}  // namespace

EExceptionChiffrement::EExceptionChiffrement(uint32_t ACode)
    : Exception(MessageErreurChiffrement(ACode)), FCode(ACode) {}

void DeclencherErreurChiffrement() {
  // ERR_get_error takes the oldest entry of this thread's queue, 0 when it is empty. The others
  // are dropped, so that a later failure does not report them.
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  throw EExceptionChiffrement(uint32_t(code));
}

void EffacerMemoireSensible(void* ADonnees, std::size_t ATaille) {
  // An optimiser may drop a memset of a buffer that is not read again; OPENSSL_cleanse is made to
  // stay.
  if (ADonnees && ATaille) OPENSSL_cleanse(ADonnees, ATaille);
}

// --- AES-128 ---

TChiffreurAES128::TChiffreurAES128(const TGUID& ACle, uint32_t AMode) {
  uint8_t cle[TailleCleChiffrement];
  std::memcpy(cle, &ACle, sizeof cle);
  Preparer(cle, AMode);
  EffacerMemoireSensible(cle, sizeof cle);
}

TChiffreurAES128::TChiffreurAES128(const QString& ACle, uint32_t AMode) {
  uint8_t cle[TailleCleChiffrement];
  CleDepuisTexte(ACle, cle);
  Preparer(cle, AMode);
  EffacerMemoireSensible(cle, sizeof cle);
}

TChiffreurAES128::TChiffreurAES128(uint32_t AMode) {
  uint8_t cle[TailleCleChiffrement];
  OctetsAleatoires(cle, sizeof cle);
  Preparer(cle, AMode);
  EffacerMemoireSensible(cle, sizeof cle);
}

void TChiffreurAES128::Preparer(const uint8_t* ACle, uint32_t AMode) {
  AlgorithmeAES(AMode);  // refuses a mode we do not run
  FMode = AMode;
  std::memcpy(FCle.data(), ACle, FCle.size());
  FContexte = EVP_CIPHER_CTX_new();
  if (!FContexte) {
    // The destructor does not run for an object whose constructor throws, so the stored key is
    // wiped before leaving.
    EffacerMemoireSensible(FCle.data(), FCle.size());
    DeclencherErreurChiffrement();
  }
}

TChiffreurAES128::~TChiffreurAES128() {
  EVP_CIPHER_CTX_free(FContexte);  // wipes the expanded key it held
  EffacerMemoireSensible(FCle.data(), FCle.size());
  EffacerMemoireSensible(FVecteur.data(), FVecteur.size());
}

TGUID TChiffreurAES128::Cle() const { return GuidDepuisOctets(FCle.data()); }

TGUID TChiffreurAES128::VecteurInitialisation() const { return GuidDepuisOctets(FVecteur.data()); }

void TChiffreurAES128::SetVecteurInitialisation(const TGUID& AVecteur) {
  std::memcpy(FVecteur.data(), &AVecteur, FVecteur.size());
}

TGUID TChiffreurAES128::GenererVecteurInitialisation() {
  uint8_t octets[TailleVecteurInitialisation];
  VecteurAleatoire(octets, sizeof octets);
  return GuidDepuisOctets(octets);
}

void TChiffreurAES128::Chiffrer(const void* AAChiffrer, int32_t ATailleAChiffrer, void* AChiffre,
                                int32_t ATailleChiffre) {
  // Padding adds 1 to 16 bytes: 20 clear bytes need 32, 16 also need 32, and 0 needs 16. Another
  // output size is refused before the library writes to it.
  if (ATailleAChiffrer < 0 || ATailleChiffre != TailleAvecPadding(ATailleAChiffrer)) throw EExceptionChiffrement(0);
  const uint8_t* iv = FMode == CRYPT_MODE_CBC ? FVecteur.data() : nullptr;
  // Starting the context again forgets whatever the previous message, finished or failed, left in
  // it.
  if (EVP_EncryptInit_ex2(FContexte, AlgorithmeAES(FMode), FCle.data(), iv, nullptr) != 1)
    DeclencherErreurChiffrement();
  auto* sortie = static_cast<uint8_t*>(AChiffre);
  int n1 = 0, n2 = 0;
  // For 20 bytes, EVP_EncryptUpdate writes the one full block (n1 = 16) and EVP_EncryptFinal_ex
  // the padded block behind it (n2 = 16).
  if (EVP_EncryptUpdate(FContexte, sortie, &n1, static_cast<const uint8_t*>(AAChiffrer), ATailleAChiffrer) != 1 ||
      EVP_EncryptFinal_ex(FContexte, sortie + n1, &n2) != 1)
    DeclencherErreurChiffrement();
  if (n1 + n2 != ATailleChiffre) throw EExceptionChiffrement(0);
}

QByteArray TChiffreurAES128::Chiffrer(const void* ADonnees, int32_t ATailleDonnees) {
  QByteArray chiffre(TailleAvecPadding(ATailleDonnees), Qt::Uninitialized);
  Chiffrer(ADonnees, ATailleDonnees, chiffre.data(), int32_t(chiffre.size()));
  return chiffre;
}

bool TChiffreurAES128::TryDechiffrer(const void* AADechiffrer, void* ADechiffre, int32_t& ATailleBuffers) {
  if (ATailleBuffers <= 0 || ATailleBuffers % 16 != 0) return false;
  const uint8_t* iv = FMode == CRYPT_MODE_CBC ? FVecteur.data() : nullptr;
  if (EVP_DecryptInit_ex2(FContexte, AlgorithmeAES(FMode), FCle.data(), iv, nullptr) != 1)
    DeclencherErreurChiffrement();
  auto* sortie = static_cast<uint8_t*>(ADechiffre);
  int n1 = 0, n2 = 0;
  if (EVP_DecryptUpdate(FContexte, sortie, &n1, static_cast<const uint8_t*>(AADechiffrer), ATailleBuffers) != 1 ||
      EVP_DecryptFinal_ex(FContexte, sortie + n1, &n2) != 1) {
    // A refusal is an answer here: its queue entries are cleared, or the next
    // DeclencherErreurChiffrement would report them. ATailleBuffers keeps its value, and
    // ADechiffre may already hold deciphered bytes, which Dechiffrer wipes for its own callers.
    ERR_clear_error();
    return false;
  }
  ATailleBuffers = n1 + n2;
  return true;
}

QByteArray TChiffreurAES128::Dechiffrer(const void* ADonnees, int32_t ATailleDonnees) {
  // A size of 0 or less gives an empty array; TryDechiffrer then refuses the size and the
  // exception follows.
  QByteArray clair(ATailleDonnees > 0 ? ATailleDonnees : 0, Qt::Uninitialized);
  int32_t taille = ATailleDonnees;
  if (!TryDechiffrer(ADonnees, clair.data(), taille)) {
    EffacerMemoireSensible(clair.data(), std::size_t(clair.size()));
    throw EExceptionChiffrement(0);
  }
  // The array is as large as the padded input: when 32 bytes give 20, the last 12 are wiped first,
  // since truncate only shortens the array.
  EffacerMemoireSensible(clair.data() + taille, std::size_t(clair.size() - taille));
  clair.truncate(taille);
  return clair;
}

// --- RC4 ---

namespace {

// The RC4 keystream of AOctetsCle XORed over ATaille bytes (the published
// algorithm: key scheduling, then one output byte per input byte).
void AppliquerRC4(const uint8_t* ACle, int32_t ATailleCle, const uint8_t* AEntree, uint8_t* ASortie, int32_t ATaille) {
  uint8_t s[256];
  for (int i = 0; i < 256; ++i) s[i] = uint8_t(i);
  uint8_t j = 0;
  // The counter is an int because a uint8_t would never reach 256. The key repeats, each of its 16
  // bytes serving 16 times; ATailleCle must not be 0.
  for (int i = 0; i < 256; ++i) {
    j = uint8_t(j + s[i] + ACle[i % ATailleCle]);
    std::swap(s[i], s[j]);
  }
  uint8_t i = 0;
  j = 0;
  for (int32_t k = 0; k < ATaille; ++k) {
    i = uint8_t(i + 1);
    j = uint8_t(j + s[i]);
    std::swap(s[i], s[j]);
    // Each input byte is read before the output byte of the same index is written, so both may be
    // one buffer. The cast keeps the index inside the table: 200 + 100 gives 44.
    ASortie[k] = AEntree[k] ^ s[uint8_t(s[i] + s[j])];
  }
  EffacerMemoireSensible(s, sizeof s);
}

}  // namespace

TChiffreurRC4::TChiffreurRC4(const TGUID& ACle) { std::memcpy(FCle.data(), &ACle, FCle.size()); }

TChiffreurRC4::TChiffreurRC4(const QString& ACle) { CleDepuisTexte(ACle, FCle.data()); }

TChiffreurRC4::~TChiffreurRC4() { EffacerMemoireSensible(FCle.data(), FCle.size()); }

TGUID TChiffreurRC4::Cle() const { return GuidDepuisOctets(FCle.data()); }

void TChiffreurRC4::Chiffrer(const void* AAChiffrer, int32_t ATailleAChiffrer, void* AChiffre, int32_t ATailleChiffre) {
  if (ATailleAChiffrer < 0 || ATailleChiffre != ATailleAChiffrer) throw EExceptionChiffrement(0);
  AppliquerRC4(FCle.data(), int32_t(FCle.size()), static_cast<const uint8_t*>(AAChiffrer),
               static_cast<uint8_t*>(AChiffre), ATailleAChiffrer);
}

bool TChiffreurRC4::TryDechiffrer(const void* AADechiffrer, void* ADechiffre, int32_t ATailleBuffers) {
  if (ATailleBuffers < 0) return false;
  // XOR with the same keystream undoes itself, so deciphering is the same call. Only a negative
  // size gives false: a wrong key gives other bytes and true.
  AppliquerRC4(FCle.data(), int32_t(FCle.size()), static_cast<const uint8_t*>(AADechiffrer),
               static_cast<uint8_t*>(ADechiffre), ATailleBuffers);
  return true;
}

KS_CLASSE_DEFINIE(EExceptionChiffrement)
KS_CLASSE_DEFINIE(TChiffreurAES128)
KS_CLASSE_DEFINIE(TChiffreurRC4)

}  // namespace ks
