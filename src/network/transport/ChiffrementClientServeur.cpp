/*
 * Seals clear bytes into a block with its own header and opens such blocks again, through the one
 * AES cipher held in FChiffreur. The credential constructors unscramble logins and passwords, join
 * them into a key text and build that cipher from it. Opening has two stages:
 * TailleApresDechiffrement checks the header's sizes and throws, then DechiffrerDansBrouillon
 * deciphers, checks the content and answers false on a mismatch. Sealing and opening both set the
 * vector on FChiffreur just before using it, so calls on one object must not overlap.
 */
#include "network/transport/ChiffrementClientServeur.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

#include "core/text/ChainesAleatoires.h"
#include "core/text/PageCodeAnsi.h"
#include "network/plateforme/CryptographieMS.h"
#include "network/transport/CaracteresCleChiffrement.h"
#include "network/transport/ChiffrementQuarn.h"

namespace ks {

namespace {

constexpr int32_t PositionEmpreinteCS = 16;
constexpr int32_t PositionTailleTotaleCS = 32;
constexpr int32_t PositionTailleClaireCS = 36;

// Shifts fix the byte order whatever the host's: 300 (0x12C) is written 2C 01 00 00.
void EcrireEntier32CS(uint8_t* A, int32_t AValeur) {
  const auto v = uint32_t(AValeur);
  for (int i = 0; i < 4; ++i) A[i] = uint8_t(v >> (8 * i));
}

int32_t LireEntier32CS(const uint8_t* A) {
  uint32_t v = 0;
  // The cast comes before the shift: a byte of 0x80 or more, promoted to a signed int, would reach
  // the sign bit when shifted by 24.
  for (int i = 0; i < 4; ++i) v |= uint32_t(A[i]) << (8 * i);
  return int32_t(v);
}

// MD5 of a buffer through the transport's fetched algorithm.
void EmpreinteMD5CS(const void* ADonnees, int32_t ATaille, uint8_t* AEmpreinte) {
  unsigned int n = 0;
  if (EVP_Digest(ADonnees, std::size_t(ATaille), AEmpreinte, &n, TSingletonCryptographieMS::GetContexte().MD5,
                 nullptr) != 1 ||
      n != 16)
    DeclencherErreurChiffrement();
}

// The clear text of a scrambled value; empty for a value never set. A value
// that does not unscramble cannot make a key.
QString ClairIdentifiant(const QByteArray& ABloc) {
  QString clair;
  // Tested first because TryDechiffrerChaine refuses an empty block, which would turn a value
  // never set into an exception.
  if (ABloc.isEmpty()) return clair;
  if (!TryDechiffrerChaine(ABloc, clair)) throw EExceptionChiffrement(0);
  return clair;
}

void EffacerChaineCS(QString& A) {
  // The size is in bytes, two per QChar. data() detaches a shared string, so the wipe reaches the
  // original characters only while A is their sole owner.
  if (!A.isEmpty()) EffacerMemoireSensible(A.data(), std::size_t(A.size()) * sizeof(QChar));
  A.clear();
}

}  // namespace

// Lower-casing makes "Ana" and "ANA" give the same key. It comes before the passage through
// US-ASCII, whose result is what enters the key, so both ends must apply the two steps in this
// order.
QString TChiffreurClientServeur::TexteCleLogins(const QString& ALogin, const QString& ALoginEtendu) {
  QString milieu = ALogin + QChar(SeparateurCleChiffrement) + ALoginEtendu;
  QString minuscules = milieu.toLower();
  EffacerChaineCS(milieu);
  QByteArray ascii = ChaineEnPageCode(minuscules, TypePageCode::pcUsAscii);
  EffacerChaineCS(minuscules);
  QString texte = QChar(MarqueurCleChiffrement) + PageCodeEnChaine(ascii, TypePageCode::pcUsAscii) +
                  QChar(MarqueurCleChiffrement);
  EffacerMemoireSensible(ascii.data(), std::size_t(ascii.size()));
  return texte;
}

// Unlike TexteCleLogins, this keeps the case and the characters of the four parts as given, so a
// login typed in another case gives another key.
QString TChiffreurClientServeur::TexteCleIdentifiants(const QString& ALogin, const QString& AMotDePasse,
                                                      const QString& ALoginEtendu, const QString& AMotDePasseEtendu) {
  return QChar(MarqueurCleChiffrement) + ALogin + QChar(SeparateurSecondaireCleChiffrement) + AMotDePasse +
         QChar(SeparateurCleChiffrement) + ALoginEtendu + QChar(SeparateurSecondaireCleChiffrement) +
         AMotDePasseEtendu + QChar(MarqueurCleChiffrement);
}

TChiffreurClientServeur::TChiffreurClientServeur(const QString& ACle)
    : FChiffreur(std::make_unique<TChiffreurAES128>(ACle, CRYPT_MODE_CBC)) {}

TChiffreurClientServeur::TChiffreurClientServeur(const TypeLoginChiffre& ALogin, const TypeLoginChiffre& ALoginEtendu) {
  QString login = ClairIdentifiant(ALogin.FValeurChiffree);
  QString loginEtendu = ClairIdentifiant(ALoginEtendu.FValeurChiffree);
  QString texte = TexteCleLogins(login, loginEtendu);
  EffacerChaineCS(login);
  EffacerChaineCS(loginEtendu);
  // The cipher takes its key from the text here, so the text can only be wiped afterwards.
  FChiffreur = std::make_unique<TChiffreurAES128>(texte, CRYPT_MODE_CBC);
  EffacerChaineCS(texte);
}

TChiffreurClientServeur::TChiffreurClientServeur(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                                                 const TypeLoginChiffre& ALoginEtendu,
                                                 const TypeMotDePasseChiffre& AMotDePasseEtendu) {
  // The order of the parts is that of TexteCleIdentifiants' parameters: login, password, extended
  // login, extended password. Swapping two of them changes the key.
  QString parties[4] = {ClairIdentifiant(ALogin.FValeurChiffree), ClairIdentifiant(AMotDePasse.FValeurChiffree),
                        ClairIdentifiant(ALoginEtendu.FValeurChiffree),
                        ClairIdentifiant(AMotDePasseEtendu.FValeurChiffree)};
  QString texte = TexteCleIdentifiants(parties[0], parties[1], parties[2], parties[3]);
  for (QString& p : parties) EffacerChaineCS(p);
  FChiffreur = std::make_unique<TChiffreurAES128>(texte, CRYPT_MODE_CBC);
  EffacerChaineCS(texte);
}

TChiffreurClientServeur::~TChiffreurClientServeur() = default;

int32_t TChiffreurClientServeur::TailleApresDechiffrement(const void* ADonneesChiffrees,
                                                          int32_t ATailleDonneesChiffrees) {
  // The two reads below need bytes 32 to 39, hence the minimum of 40. A block of exactly 40 passes
  // here but is refused below, since even zero clear bytes take 16 of padding, so 56 in all.
  if (!ADonneesChiffrees || ATailleDonneesChiffrees < TailleEnteteChiffrementCS) throw EExceptionChiffrement(0);
  const auto* bloc = static_cast<const uint8_t*>(ADonneesChiffrees);
  const int32_t total = LireEntier32CS(bloc + PositionTailleTotaleCS);
  // For 20 clear bytes the check below computes (20 | 15) + 1 = 32, plus 40, so the block must be
  // 72 bytes long.
  const int32_t clair = LireEntier32CS(bloc + PositionTailleClaireCS);
  // A negative or huge clear size cannot give the block's size: the padded
  // size is computed in 64 bits so that nothing wraps.
  if (total != ATailleDonneesChiffrees || clair < 0 ||
      (int64_t(clair) | 15) + 1 + TailleEnteteChiffrementCS != int64_t(ATailleDonneesChiffrees))
    throw EExceptionChiffrement(0);
  return clair;
}

void TChiffreurClientServeur::Chiffrer(const void* AAChiffrer, int32_t ATailleAChiffrer, void* AChiffre,
                                       int32_t ATailleChiffre) {
  // The upper bound is tested before TailleApresChiffrement is called: header and padding add at
  // most 56 bytes, so the 32-bit sum cannot overflow.
  if (ATailleAChiffrer < 0 || ATailleAChiffrer > INT32_MAX - 64 || ATailleChiffre != TailleApresChiffrement(ATailleAChiffrer))
    throw EExceptionChiffrement(0);
  auto* bloc = static_cast<uint8_t*>(AChiffre);
  const TGUID vecteur = TChiffreurAES128::GenererVecteurInitialisation();
  // The header is written before the clear bytes are read, so AAChiffrer and AChiffre must not
  // overlap.
  std::memcpy(bloc, &vecteur, 16);
  EmpreinteMD5CS(AAChiffrer, ATailleAChiffrer, bloc + PositionEmpreinteCS);
  EcrireEntier32CS(bloc + PositionTailleTotaleCS, ATailleChiffre);
  EcrireEntier32CS(bloc + PositionTailleClaireCS, ATailleAChiffrer);
  // The cipher must get the very vector stored in the header, since the reader has no other source
  // for it.
  FChiffreur->SetVecteurInitialisation(vecteur);
  FChiffreur->Chiffrer(AAChiffrer, ATailleAChiffrer, bloc + TailleEnteteChiffrementCS,
                       ATailleChiffre - TailleEnteteChiffrementCS);
}

// Expects sizes already accepted by TailleApresDechiffrement: the padded size then exceeds
// ATailleClaire by 1 to 16, which keeps the last wipe's length positive and inside ABrouillon.
bool TChiffreurClientServeur::DechiffrerDansBrouillon(const uint8_t* ABloc, int32_t ATailleBloc, uint8_t* ABrouillon,
                                                     int32_t ATailleClaire) {
  TGUID vecteur;
  std::memcpy(&vecteur, ABloc, 16);
  FChiffreur->SetVecteurInitialisation(vecteur);
  const int32_t rembourre = ATailleBloc - TailleEnteteChiffrementCS;
  // Goes in as the room in ABrouillon and comes back as the size without padding, which must equal
  // the one the header announces before the digest is computed.
  int32_t taille = rembourre;
  bool bon = FChiffreur->TryDechiffrer(ABloc + TailleEnteteChiffrementCS, ABrouillon, taille) &&
             taille == ATailleClaire;
  if (bon) {
    uint8_t empreinte[16];
    EmpreinteMD5CS(ABrouillon, taille, empreinte);
    // Constant time: the comparison tells nothing of where the digests differ.
    bon = CRYPTO_memcmp(empreinte, ABloc + PositionEmpreinteCS, 16) == 0;
  }
  // The padding's bytes always; everything when the block is refused.
  if (bon)
    EffacerMemoireSensible(ABrouillon + ATailleClaire, std::size_t(rembourre - ATailleClaire));
  else
    EffacerMemoireSensible(ABrouillon, std::size_t(rembourre));
  return bon;
}

bool TChiffreurClientServeur::TryDechiffrer(const void* AADechiffrer, int32_t ATailleADechiffrer, void* ADechiffre,
                                            int32_t ATailleDechiffre) {
  // Malformed sizes throw here, before anything is deciphered; a wrong key or altered content
  // gives false instead.
  if (ATailleDechiffre != TailleApresDechiffrement(AADechiffrer, ATailleADechiffrer)) throw EExceptionChiffrement(0);
  // A scratch buffer: the caller's bytes stay untouched when the block is refused.
  const int32_t rembourre = ATailleADechiffrer - TailleEnteteChiffrementCS;
  std::unique_ptr<uint8_t[]> brouillon(new uint8_t[std::size_t(rembourre)]);
  const bool bon =
      DechiffrerDansBrouillon(static_cast<const uint8_t*>(AADechiffrer), ATailleADechiffrer, brouillon.get(), ATailleDechiffre);
  if (bon) {
    std::memcpy(ADechiffre, brouillon.get(), std::size_t(ATailleDechiffre));
    // Only the clear part is left to wipe: DechiffrerDansBrouillon has already cleared the
    // padding, or the whole buffer on refusal.
    EffacerMemoireSensible(brouillon.get(), std::size_t(ATailleDechiffre));
  }
  return bon;
}

bool TChiffreurClientServeur::TryDechiffrer(const void* AADechiffrer, int32_t ATailleADechiffrer, QByteArray& AClair) {
  // Computed before AClair is replaced, so an exception leaves AClair as it was, while a refusal
  // empties it. The block must not lie in AClair's own storage, which the next line replaces.
  const int32_t clair = TailleApresDechiffrement(AADechiffrer, ATailleADechiffrer);
  AClair = QByteArray(ATailleADechiffrer - TailleEnteteChiffrementCS, Qt::Uninitialized);
  if (!DechiffrerDansBrouillon(static_cast<const uint8_t*>(AADechiffrer), ATailleADechiffrer,
                               reinterpret_cast<uint8_t*>(AClair.data()), clair)) {
    AClair = QByteArray();
    return false;
  }
  // Shrinking keeps the storage: no copy of the clear bytes.
  AClair.truncate(clair);
  return true;
}

void GenererBlocAleatoire16(uint8_t* ABloc) { OctetsAleatoires(ABloc, 16); }

// The mask keeps each write inside the 32 bytes. Positions 5 and 37 both land on 5, where the
// later byte wins, so all 16 bytes survive only if the low five bits of the positions differ.
void GenererBlocPreuve32(uint8_t* ABloc, const uint8_t* AValeur, const uint8_t* APositions) {
  OctetsAleatoires(ABloc, 32);
  for (int i = 0; i < 16; ++i) ABloc[APositions[i] & 31] = AValeur[i];
}

KS_CLASSE_DEFINIE(TChiffreurClientServeur)

}  // namespace ks
