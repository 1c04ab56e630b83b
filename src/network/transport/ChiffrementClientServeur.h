// The cipher of the client/server link and the random blocks of the login
// proofs.
//
// A block of TChiffreurClientServeur (all integers 32-bit little-endian):
//
//   offset  size  field
//   0       16    initialisation vector, fresh for each block
//   16      16    MD5 digest of the clear bytes
//   32      4     total size of the block, this header included
//   36      4     size n of the clear bytes
//   40      p     AES-128-CBC cipher text of the clear bytes, PKCS #5 padding:
//                 p = (n OR 15) + 1 (1 to 16 bytes of padding always added)
//
// The key is the MD5 digest of the UTF-8 bytes of a key text: the session key
// text of a flow, or a text built from the credentials
// (CaracteresCleChiffrement.h). That is what peers speak, kept byte for byte.
// Around it: vectors and proof bytes come from the system's cryptographic
// generator, the digest is compared in constant time, a bad padding and a
// digest mismatch give the same plain false, key texts and clear scratch
// bytes are wiped after use.
//
// Threads: an object changes its key's vector for each block, so it enciphers
// or deciphers one block at a time; the frame layer makes one per frame.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "network/transport/Chiffrement.h"

namespace ks {

struct TypeLoginChiffre;
struct TypeMotDePasseChiffre;

inline constexpr int32_t TailleEnteteChiffrementCS = 40;

class TChiffreurClientServeur : public TObject {
  KS_CLASSE_DECLAREE(TChiffreurClientServeur, TObject)
 public:
  // The cipher of the key text ACle.
  explicit TChiffreurClientServeur(const QString& ACle);
  // The cipher of the two-login key text.
  TChiffreurClientServeur(const TypeLoginChiffre& ALogin, const TypeLoginChiffre& ALoginEtendu);
  // The cipher of the four-part key text.
  TChiffreurClientServeur(const TypeLoginChiffre& ALogin, const TypeMotDePasseChiffre& AMotDePasse,
                          const TypeLoginChiffre& ALoginEtendu, const TypeMotDePasseChiffre& AMotDePasseEtendu);
  ~TChiffreurClientServeur() override;

  // The key texts of the two credential forms (from clear texts).
  static QString TexteCleLogins(const QString& ALogin, const QString& ALoginEtendu);
  static QString TexteCleIdentifiants(const QString& ALogin, const QString& AMotDePasse, const QString& ALoginEtendu,
                                      const QString& AMotDePasseEtendu);

  // The block size for n clear bytes: (n OR 15) + 1 + 40.
  static int32_t TailleApresChiffrement(int32_t ATailleDonneesEnClair) {
    return TChiffreurAES128::TailleAvecPadding(ATailleDonneesEnClair) + TailleEnteteChiffrementCS;
  }
  // The clear size a block announces; EExceptionChiffrement with code 0 when
  // the block is shorter than its header, its total-size field is not
  // ATailleDonneesChiffrees or its clear-size field does not give that size.
  static int32_t TailleApresDechiffrement(const void* ADonneesChiffrees, int32_t ATailleDonneesChiffrees);

  // Writes the block of ATailleAChiffrer clear bytes into AChiffre, which
  // holds exactly TailleApresChiffrement of them (EExceptionChiffrement
  // with code 0 otherwise).
  void Chiffrer(const void* AAChiffrer, int32_t ATailleAChiffrer, void* AChiffre, int32_t ATailleChiffre);
  // Reads a block into ADechiffre. ATailleDechiffre must be
  // TailleApresDechiffrement of the block (EExceptionChiffrement otherwise).
  // True, the clear bytes written, only when the block deciphers to that
  // size with the digest of its header; false otherwise, ADechiffre untouched.
  bool TryDechiffrer(const void* AADechiffrer, int32_t ATailleADechiffrer, void* ADechiffre, int32_t ATailleDechiffre);
  // The same read into a buffer made here: true with the clear bytes in
  // AClair (its storage holds the block's padded size, so that a frame is
  // deciphered without a second copy of it); false with AClair empty, the
  // bytes deciphered wiped. The block's sizes are checked as above.
  bool TryDechiffrer(const void* AADechiffrer, int32_t ATailleADechiffrer, QByteArray& AClair);

 private:
  // Deciphers the block's padded part into ABrouillon (as large) and checks
  // the clear size and the digest; on false ABrouillon is wiped.
  bool DechiffrerDansBrouillon(const uint8_t* ABloc, int32_t ATailleBloc, uint8_t* ABrouillon, int32_t ATailleClaire);

  std::unique_ptr<TChiffreurAES128> FChiffreur;
};

// 16 random bytes (a login challenge).
void GenererBlocAleatoire16(uint8_t* ABloc);
// 32 random bytes, then byte i (0 to 15) of AValeur written at the position
// given by the low five bits of byte i of APositions.
void GenererBlocPreuve32(uint8_t* ABloc, const uint8_t* AValeur, const uint8_t* APositions);

}  // namespace ks
