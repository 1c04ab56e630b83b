// Enciphered values: the records of logins and passwords that rows keep and
// peers exchange, and the digest record of a password.
//
// A value is kept only in its enciphered form (the block); the clear text
// exists for the time of one operation and its memory is wiped before it is
// released. Clear texts never go to traces, messages or exceptions.
//
// The cipher itself belongs to the transport, above this folder: it answers
// IChiffreurValeurs and is installed once at start-up
// (DefinirChiffreurValeurs, from the transport's initialisation). Nothing
// here holds a key. Without an installed cipher, enciphering raises and no
// block deciphers.
//
// Threads: any, once the cipher is installed (installing it is done at
// start-up, or by a test before its first value).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/ChainesRessources.h"
#include "core/system/Hachage.h"
#include "core/serialisation/Comparateurs.h"
#include "core/types/TypeInfo.h"

// A byte array (QByteArray) is described as a dynamic array of bytes, in
// blob order (the shorter first, then byte by byte). Declared here, in the
// namespace of QByteArray, so that the records below can describe their
// blocks.
const ks::TTypeInfo* DescriptionType(QByteArray*);

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ValeursChiffrees, ErreurDechiffrement)  // "Erreur de déchiffrement."
KS_CHAINE_RESSOURCE_EXTERNE(ValeursChiffrees, AucunChiffrement)

// The cipher of the values, as the transport implements it.
class IChiffreurValeurs {
 public:
  // The block of the UTF-8 bytes of AChaine (a fresh block each time).
  virtual void ChiffrerChaine(const QString& AChaine, QByteArray& ABloc) = 0;
  // The text of a block; false, the text empty, when the block does not read.
  virtual bool TryDechiffrerChaine(const QByteArray& ABloc, QString& AChaine) = 0;
  // The text of a block of the older fixed-size form; false, the text
  // empty, when it does not read.
  virtual bool TryDechiffrerChaineAncienne(const QByteArray& ABloc, QString& AChaine) = 0;

 protected:
  ~IChiffreurValeurs() = default;
};

// Installs the cipher (nil: none), not owned; answers the one it replaces.
IChiffreurValeurs* DefinirChiffreurValeurs(IChiffreurValeurs* AChiffreur);
// The installed cipher; nil when none.
IChiffreurValeurs* ChiffreurValeurs();

// Through the installed cipher. Chiffrer raises Exception "Aucun chiffrement
// des valeurs n'est installé." without one; TryDechiffrer answers false.
void ChiffrerValeur(const QString& AChaine, QByteArray& ABloc);
bool TryDechiffrerValeur(const QByteArray& ABloc, QString& AChaine);
// Raises Exception "Erreur de déchiffrement." when the block does not read.
QString DechiffrerValeur(const QByteArray& ABloc);

// Wipes a clear text or clear bytes, then empties them.
void EffacerTexteClair(QString& ATexte);
void EffacerOctetsClairs(QByteArray& AOctets);

// How two clear values compare (flags of the locale comparison): 0 exact,
// 1 without case; the flag 2 also ignores accents (the users' logins use 3).
inline constexpr uint32_t ModeComparaisonExact = 0;
inline constexpr uint32_t ModeComparaisonSansCasse = 1;
inline constexpr uint32_t ModeComparaisonSansAccents = 2;

// Whether two clear texts compare equal under AMode (the flags above).
bool ValeursEnClairEgales(const QString& A, const QString& B, uint32_t AMode);

// A password in enciphered form with its comparison mode.
struct TypeMotDePasseChiffre {
  QByteArray FValeurChiffree;  // the block; empty when never set
  uint32_t FModeComparaison = ModeComparaisonExact;

  // Trims spaces and control characters at both ends and enciphers the
  // text; the mode becomes exact.
  void SetValeurEnClair(const QString& AChaine);
  // The clear text ("Erreur de déchiffrement." when the block does not read;
  // an empty text for a value never set).
  QString GetValeurEnClair() const;
  // The clear text as it is compared: lower-cased for mode 1; lower-cased and
  // reduced to US-ASCII (accents dropped) for mode 3; as it is otherwise.
  QString GetValeurNormalisee() const;
  // The text form: the block in upper-case hexadecimal, then the mode's four
  // bytes, least significant first (8 characters).
  QString EnChaineHexa() const;
  // Reads the text form. EConvertError "Valeur héxadécimale incorrecte"
  // when it is not hexadecimal, shorter than 8 characters, or its block has
  // not the length of a block; the value is then empty.
  void DepuisChaineHexa(const QString& AChaine);
  // True when both blocks are identical, else when both clear texts compare
  // equal under the union of both modes.
  bool MemeValeurQue(const TypeMotDePasseChiffre& AAutre) const;
  // Whether the trimmed AChaine equals the clear value under the mode.
  bool EgalAValeurEnClair(const QString& AChaine) const;
  // Reads a 28-byte older-form password, trimmed, into the new form with
  // the mode without case. False, the value empty, for another size.
  bool DepuisFormeV1(const QByteArray& ABloc);

  friend bool operator==(const TypeMotDePasseChiffre&, const TypeMotDePasseChiffre&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeMotDePasseChiffre)

// What a comparer of logins keeps with a value (its sort key, defined by the
// comparer's owner); never stored, never sent.
struct TCleTriLogin;

// A login in enciphered form. Logins compare without case; the comparison
// of login fields (with the key it keeps in FCleTri) belongs to the tables
// that index logins.
struct TypeLoginChiffre {
  QByteArray FValeurChiffree;  // the block; empty when never set
  uint32_t FModeComparaison = ModeComparaisonSansCasse;
  // The comparer's key of this block, made on first comparison and shared
  // by the copies of the value; not part of the value.
  mutable std::shared_ptr<const TCleTriLogin> FCleTri;

  // Trims spaces and control characters at both ends and enciphers the
  // UTF-8 bytes of the text; the mode becomes without case.
  void SetValeurEnClair(const QString& AChaine);
  // The clear text (Exception "Erreur de déchiffrement." when the block does
  // not read; an empty text for a value never set).
  QString GetValeurEnClair() const;
  // The clear text as the login's own mode compares it: lower-cased for mode
  // 1; lower-cased and reduced to US-ASCII for mode 3; as it is otherwise.
  QString GetValeurNormalisee() const;
  // The text form, as a password's: the block in upper-case hexadecimal,
  // then the mode's four bytes, least significant first ("01000000" for
  // mode 1). Reading raises EConvertError "Valeur héxadécimale incorrecte"
  // as a password's does; the value is then empty (mode 1).
  QString EnChaineHexa() const;
  void DepuisChaineHexa(const QString& AChaine);
  // Compares the clear texts under the union of both modes: 0 when equal
  // (also for identical blocks, without deciphering), else their order
  // under those flags. A block that does not read raises "Erreur de
  // déchiffrement.".
  int32_t Comparer(const TypeLoginChiffre& AAutre) const;
  // The same under AMode alone.
  int32_t ComparerSelonMode(const TypeLoginChiffre& AAutre, uint32_t AMode) const;
  bool MemeValeurQue(const TypeLoginChiffre& AAutre) const { return Comparer(AAutre) == 0; }
  // Reads a 68-byte older-form login, trimmed, into the new form (mode 1).
  // False, the value empty, for another size or a block that does not read.
  bool DepuisFormeV1(const QByteArray& ABloc);

  friend bool operator==(const TypeLoginChiffre& A, const TypeLoginChiffre& B) {
    return A.FValeurChiffree == B.FValeurChiffree && A.FModeComparaison == B.FModeComparaison;
  }
};
KS_TYPE_RECORD_DECLAREE(TypeLoginChiffre)

// The digest record of a password: one field Valeur of 16 bytes.
const TTypeInfo* DescriptionType(TypeEmpreinteMD5*);

}  // namespace ks
