// The comparison of enciphered logins in the indexes of the tables that hold
// them (the individuals' identifiers of the web spaces, the users of the
// users base): logins compare by their clear texts without case and accents
// (the collation's primary strength); equal blocks are equal logins without
// deciphering. Each value keeps the sort key of its block (FCleTri, made on
// its first comparison and carried by copies), so that a stored login is
// deciphered once, not at each comparison; the key is never stored. A block
// that does not decipher (damaged bytes in a base file) sorts after every
// readable login, by its bytes, so the order stays total. The comparison's
// abbreviation (the key's first 16 bytes, all 0xFF for such a block) sits in
// the indexes' trees: a find reads only the rows whose first 16 bytes tie.
//
// Threads: the thread of the table that compares (the kept key is not
// guarded).
#pragma once

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <vector>

#include "core/serialisation/ValeursChiffrees.h"

namespace ks {

// The sort key of one block: the block it was made from, and the collation
// key of its clear text (Lisible) or nothing (the block does not decipher).
// The key's bytes sit in the object up to 64 bytes, so a comparison reads
// one object per login, not an object and then its key.
struct TCleTriLogin {
  QByteArray Bloc;
  bool Lisible = false;
  bool Recherche = false;  // the key of a login searched for, which has no block
  QVarLengthArray<char, 64> Cle;
};

// The comparison of login fields (a field comparer): equal blocks are 0;
// otherwise readable logins by their keys, then the others by their bytes.
// Makes and keeps the keys of both values when they have none for their
// block. Never raises for a block, whatever its bytes.
int32_t ComparerLoginsChiffres(const void* A, const void* B);
// The abbreviation of that comparison for the indexes' trees (a field
// abbreviator, declared with it by the table that makes the index).
void AbregerLoginChiffre(const void* AValeur, uint8_t (&AOctets)[16]);
// The key of ALogin (made and kept when it has none for its block).
const TCleTriLogin& CleTriLogin(const TypeLoginChiffre& ALogin);
// Makes ALogin the login searched for from a clear text (trimmed): no
// block, only the key of the text, so that a search neither enciphers nor
// deciphers; it compares with the stored logins by their keys alone (never
// equal to one by its bytes). Such a value is never stored.
void DefinirLoginRecherche(TypeLoginChiffre& ALogin, const QString& AClair);

// The keys other logins hold, for the time of a read of logins that mostly
// come with the same blocks in the same order (a users base received beside
// the copy that holds its rows): while a range lives on a thread, a login
// with no key for its block takes a copy of the key of the next login given
// (or of one a few further on, rows gone from the received base) when their
// blocks are the same, instead of deciphering it (a key depends on the block
// alone). The logins given stay alive and unchanged while the range lives.
// Threads: the range covers the thread that opens it.
class TPlageClesLogins {
 public:
  explicit TPlageClesLogins(std::vector<const TypeLoginChiffre*> ALogins);
  ~TPlageClesLogins();
  TPlageClesLogins(const TPlageClesLogins&) = delete;
  TPlageClesLogins& operator=(const TPlageClesLogins&) = delete;
  // The key held by the next login given whose block is ABloc, the logins
  // before it passed; nil when none of the next few has it.
  const TCleTriLogin* Prendre(const QByteArray& ABloc);
  // The same search for ALogin's block: when a login given has it, ALogin
  // takes that login's block (the same bytes, shared) and its key, so that
  // no key is made or copied for it (CleTriLogin finds it kept). False,
  // ALogin unchanged, when none of the next few has it.
  bool PartagerAvec(TypeLoginChiffre& ALogin);
  // The range current on the calling thread; nil when none.
  static TPlageClesLogins* Courante();

 private:
  // The next login given whose block is ABloc, the logins before it passed; nil when none.
  const TypeLoginChiffre* Suivant(const QByteArray& ABloc);
  std::vector<const TypeLoginChiffre*> FLogins;
  std::size_t FSuivant = 0;
  TPlageClesLogins* FPrecedente;
};

}  // namespace ks
