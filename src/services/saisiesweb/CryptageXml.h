// The identifier cipher of the web exchanges: the web publication program
// may encipher the identifiers of the articles it sends, so that a web user
// cannot forge references by guessing numbers. It then puts a "Cryptage"
// object in the entry:
//   "Alea"      random text of the exchange, mixed into the check of every
//               value (its first 1000 characters are read);
//   "Cle"       the 16 key bytes as 32 upper-case hexadecimal digits;
//   "ChiffCom"  true: one common key for every table; false or absent: one
//               key per table.
// Nothing is stored: everything comes from the entry.
//
// An enciphered identifier is 12 characters: a check of 4 characters, then
// the 4 bytes of the ident (little-endian) enciphered with RC4 as 8
// upper-case hexadecimal digits. The ident 0 is "0"; a text beginning with
// "-" or equal to "0" reads as 0.
//  - Key of a value: the main key when it is common; else RC4 keyed with the
//    MD5 digest of the UTF-8 bytes of the table name followed by the 32
//    digits of the main key.
//  - Check of a value V: the first 4 of the 32 upper-case hexadecimal digits
//    of the MD5 digest of the UTF-8 bytes of "Alea", V in decimal, and the
//    table name when the keys are per table. It is compared without regard
//    to case; the 8 data digits must be upper case.
// The table name is the class name of the table object holding the article
// (TXiCours, TXiRessource ...): with per-table keys the same ident reads
// differently in each table. The check is 16 bits: this is obfuscation of
// the web program's references, not a protection of secrets.
//
// Failures: a "Cle" that is not 32 upper-case hexadecimal digits raises
// EConvertError "Valeur héxadécimale incorrecte"; a text that does not
// decipher raises EExceptionCryptageDechiffrement "DeChiffrementIdent".
//
// Threads: one entry's object, on the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "services/saisiesweb/JSONUtilitaire.h"

namespace ks {

class TChiffreurRC4;

KS_CHAINE_RESSOURCE_EXTERNE(CryptageXml, ErreurCreation)      // "Erreur création TCryptageXml"
KS_CHAINE_RESSOURCE_EXTERNE(CryptageXml, DechiffrementIdent)  // "DeChiffrementIdent"

// A value that does not decipher, or a cipher that cannot be made.
class EExceptionCryptageDechiffrement : public EExceptionSerialisable {
  KS_CLASSE_DECLAREE(EExceptionCryptageDechiffrement, EExceptionSerialisable)
 public:
  using EExceptionSerialisable::EExceptionSerialisable;
};

struct ICryptageXml : virtual IInterface {
  KS_INTERFACE(ICryptageXml, "{036A0F35-DC42-4B54-A277-59241E4411CB}")
  // The 12 characters of AIdent in table ANomTable; "0" for 0.
  virtual QString ChiffrerIdent(uint32_t AIdent, const QString& ANomTable) = 0;
  // The ident of ATexte in table ANomTable; raises EExceptionCryptageDechiffrement.
  virtual uint32_t DechiffrerIdent(const QString& ATexte, const QString& ANomTable) = 0;
  // A new "Cryptage" object: "Alea", "Cle", and "ChiffCom" true only when the key is common.
  virtual TJSONValeur GetJSON() = 0;

 protected:
  ~ICryptageXml() = default;
};

class TCryptageXml : public TObjetInterfacable, public virtual ICryptageXml {
  KS_CLASSE_DECLAREE(TCryptageXml, TObjetInterfacable)
  KS_INTERFACES(ICryptageXml)
 public:
  // From a "Cryptage" object: nil raises EExceptionCryptageDechiffrement
  // "Erreur création TCryptageXml"; a malformed "Cle" raises EConvertError.
  explicit TCryptageXml(const TJSONValeur* AJSON);
  ~TCryptageXml() override;

  QString ChiffrerIdent(uint32_t AIdent, const QString& ANomTable) override;
  uint32_t DechiffrerIdent(const QString& ATexte, const QString& ANomTable) override;
  TJSONValeur GetJSON() override;

 private:
  // The cipher of a value of ANomTable (the main one when common; else made
  // in AParTable).
  TChiffreurRC4& ChiffreurDe(const QString& ANomTable, std::unique_ptr<TChiffreurRC4>& AParTable);
  QString ControleDe(uint32_t AValeur, const QString& ANomTable) const;
  QString CleEnHexa() const;

  bool FParTable = true;
  std::unique_ptr<TChiffreurRC4> FChiffreur;
  QString FAlea;
};

}  // namespace ks
