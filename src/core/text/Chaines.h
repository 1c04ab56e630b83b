// String utilities: small stateless text routines used all over the program
// (file names of exports and attachments, header parsing, import fields,
// configuration strings), the character encodings, and TypeListeString, a
// list of strings copied by value.
//
// Positions are counted from 1 in texts and from 0 in TypeListeString.
// Arrays of strings are QStringList. The locale comparison
// (ComparerChainesLocale) and the code pages are in RoutinesTexte.h.
//
// TypeListeString is a count and a shared array that may be longer than the
// count (spare room for the next appends). Copying a list shares its array;
// every change first makes the array its own (copies it when it is shared),
// so a copy never sees the changes of another. When the array is full it
// grows to 8 places while it has fewer than 8, else by half its length.
//
// Position rule of TypeListeString, where an operation says so: a negative
// position p stands for Count() + p; for an end position, 0 stands for
// Count(). A position outside the list raises ERangeError "Erreur de
// vérification d'étendue".
//
// Threads: the routines may run on any thread. A list is a plain value:
// copies of one list may be read by several threads, a list being changed by
// one thread must not be used by another.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// ---------------------------------------------------------------------------
// Text routines. None raises, except DeserialiserTableauChaines.

// The position (from 1) of the last ACaractere in ATexte; 0 when absent.
int32_t DernierePositionCaractere(QChar ACaractere, const QString& ATexte);
// ATexte followed by spaces up to ALargeur characters; a longer text unchanged.
QString CompleterAvecEspaces(const QString& ATexte, int32_t ALargeur);
// Removes from ATexte every occurrence of each character of ACaracteres.
void SupprimerCaracteres(QString& ATexte, const QString& ACaracteres);
// Replaces every occurrence of each character of ACaracteres by ARemplacement.
void RemplacerCaracteres(QString& ATexte, const QString& ACaracteres, const QString& ARemplacement);
// Remove the leading, trailing, or both, spaces and tabs; answer how many.
int32_t SupprimerBlancsAGauche(QString& ATexte);
int32_t SupprimerBlancsADroite(QString& ATexte);
int32_t SupprimerBlancs(QString& ATexte);

// Answers the text before the first ACaractere and leaves in ATexte what
// follows it; when absent, answers the whole text and empties ATexte.
QString ExtraireJusquACaractere(QString& ATexte, QChar ACaractere);
// The same with a separator text (an empty separator is never found).
QString ExtraireJusquASousChaine(QString& ATexte, const QString& ASeparateur);

// "0" to "9".
bool EstChiffre(QChar ACaractere);
bool CaractereDansEnsemble(QChar ACaractere, const QString& ACaracteres);

// The pieces of ATexte between separators, at most AMaximum of them (the
// last one takes the rest; a negative maximum is no limit, 0 gives no
// piece). A trailing separator gives a last empty piece, an empty text one
// empty piece; an empty separator is never found.
QStringList DecouperChaine(const QString& ATexte, const QString& ASeparateur, int32_t AMaximum = -1);
// The strings with ASeparateur between them.
QString AssemblerChaines(const QString& ASeparateur, const QStringList& ATableau);

// ComparerChainesLocale ignoring case and accents (word sort).
int32_t ComparerChainesSansCasseNiAccents(const QString& A, const QString& B);

// Each string followed by ASeparateur, every ASeparateur or AEchappement
// inside a string preceded by AEchappement: a, b;c and d with ';' and '\'
// give "a;b\;c;d;".
QString SerialiserTableauChaines(const QStringList& ATableau, QChar ASeparateur, QChar AEchappement);
// The inverse: ASeparateur ends a string, AEchappement takes the next
// character as it is. An AEchappement ending the text, or characters after
// the last ASeparateur, raise Exception "Chaîne de caractères tronquée". An
// empty text gives no string.
QStringList DeserialiserTableauChaines(const QString& ATexte, QChar ASeparateur, QChar AEchappement);

// True when a character above 127 occurs.
bool ContientCaractereNonAscii(const QString& ATexte);
// A name usable as a file name: the text in US-ASCII (accents dropped, what
// has no near form becomes '?'), each space replaced by '_', then every
// character of ?*,"~/\<>:| removed. "Emploi du temps: été?" gives
// "Emploi_du_temps_ete".
QString NomFichierValide(const QString& ATexte);
// Mode 1: lower case; mode 3: lower case, then in US-ASCII as
// NomFichierValide does; any other mode: unchanged.
QString NormaliserSelonModeComparaison(const QString& ATexte, int32_t AMode);
// Told "Initialisation du module X." and "Finalisation du module X." as
// units start and stop; records nothing.
void TracerModule(const QString& ATexte);

// ---------------------------------------------------------------------------
// Character encodings

// Text to bytes and back in one encoding. The shared encodings (UTF8() ...)
// live as long as the process; one from GetEncoding belongs to its caller,
// who frees it with LibererEncodage. Characters an encoding lacks become its
// substitute: '?' in the single-byte pages, after the nearest form for
// US-ASCII and page 850 (see RoutinesTexte.h).
class TEncodage : public TObject {
  KS_CLASSE_DECLAREE(TEncodage, TObject)
 public:
  static TEncodage* UTF8();
  static TEncodage* Unicode();           // UTF-16, little-endian
  static TEncodage* BigEndianUnicode();  // UTF-16, big-endian
  static TEncodage* ANSI();              // Windows-1252
  static TEncodage* ASCII();             // US-ASCII
  // A new encoding of the code page: 65001 (UTF-8), 1200 and 1201 (UTF-16
  // little- and big-endian), 1252, 850 or 20127 (US-ASCII); nil for another.
  static TEncodage* GetEncoding(int32_t APageCode);
  // True for the shared encodings.
  static bool EstStandard(const TEncodage* AEncodage);

  int32_t PageCode() const { return FPageCode; }
  // Without byte-order mark.
  QByteArray GetBytes(const QString& ATexte) const;
  // A byte-order mark in front is read as a character.
  QString GetString(const QByteArray& AOctets) const;
  // The byte-order mark: EF BB BF, FF FE, FE FF; empty for the single-byte pages.
  QByteArray GetPreamble() const;

 private:
  explicit TEncodage(int32_t APageCode) : FPageCode(APageCode) {}
  int32_t FPageCode;
};

// Frees AEncodage unless it is a shared encoding; sets it to nil.
void LibererEncodage(TEncodage*& AEncodage);
// The encoding announced by the byte-order mark at the start of AOctets
// (UTF-8, UTF-16 little- or big-endian), else ADefaut; answers the length of
// the mark (0 without one).
int32_t DetecterEncodageTampon(const QByteArray& AOctets, TEncodage*& AEncodage, TEncodage* ADefaut);
// ATexte through AEncodage and back: what the encoding lacks comes back as
// its substitute.
QString ConvertirParEncodage(const QString& ATexte, const TEncodage* AEncodage);

// ---------------------------------------------------------------------------
// TypeListeString

class TypeListeString {
 public:
  // A comparison: below 0, 0 or above 0.
  using TypeMethodeComparaisonListe = std::function<int32_t(const QString&, const QString&)>;

  // The iterator of range-for: goes over the strings present when the
  // iteration began; the list may change meanwhile without it seeing.
  class TIterateurFwd {
   public:
    TIterateurFwd(std::shared_ptr<const std::vector<QString>> AItems, int32_t ALimIndex)
        : FItems(std::move(AItems)), FLimIndex(ALimIndex) {}
    const QString& operator*() const { return (*FItems)[std::size_t(FIndexCourant)]; }
    TIterateurFwd& operator++() {
      ++FIndexCourant;
      return *this;
    }
    bool operator==(std::default_sentinel_t) const { return FIndexCourant >= FLimIndex; }

   private:
    std::shared_ptr<const std::vector<QString>> FItems;
    int32_t FLimIndex;
    int32_t FIndexCourant = 0;
  };

  TypeListeString() = default;
  TypeListeString(const TypeListeString&) = default;
  TypeListeString& operator=(const TypeListeString&) = default;
  // Takes ATableau as its array, every place in use.
  explicit TypeListeString(std::vector<QString> ATableau);
  // Takes the array over; the source is left empty.
  TypeListeString(TypeListeString&& A) noexcept;
  TypeListeString& operator=(TypeListeString&& A) noexcept;

  int32_t Count() const { return FCount; }
  // The length of the array (count plus spare places).
  int32_t Capacite() const { return FItems ? int32_t(FItems->size()) : 0; }
  TIterateurFwd begin() const { return TIterateurFwd(FItems, FItems ? FCount : 0); }
  std::default_sentinel_t end() const { return {}; }
  // A new array of exactly Count() strings.
  QStringList Items() const;

  // The string at position N (position rule).
  QString GetVal(int32_t N) const;
  // Writes X at position N (position rule).
  void SetItem(int32_t N, const QString& X);

  void Append(const QString& X);
  // Appends each string, in order.
  void Append(std::initializer_list<QString> ATableau) { Append(std::span(ATableau)); }
  void Append(std::span<const QString> ATableau);
  void Append(const TypeListeString& AListe);
  // Inserts X at APos (position rule; Count() appends), the strings from
  // APos on moving up.
  void Insert(int32_t APos, const QString& X);
  // Removes and answers the string at APos (position rule); the following
  // ones move down.
  QString Delete(int32_t APos);
  // Takes the string at APos1 out and puts it at APos2, those between
  // shifting by one. Both must be positions of the list (no position rule).
  void MovePos(int32_t APos1, int32_t APos2);

  // The first position from ADebut (position rule) whose string equals X
  // exactly; -(Count() + 1) when absent.
  int32_t IndexOf(const QString& X, int32_t ADebut = 0) const;
  // The last position before AApresFin (position rule, 0 the end) whose
  // string equals X; -(Count() + 1) when absent.
  int32_t LastIndexOf(const QString& X, int32_t AApresFin = 0) const;
  bool Contains(const QString& X) const { return IndexOf(X) >= 0; }
  // Removes the first (AFromEnd: the last) string equal to X; answers its
  // former position, or the negative value of IndexOf when absent.
  int32_t RemoveOnce(const QString& X, bool AFromEnd = false);

  // Empties the list, then appends each string.
  void Assign(std::initializer_list<QString> ATableau) { Assign(std::span(ATableau)); }
  void Assign(std::span<const QString> ATableau);
  // Takes AListe's count and a copy of its array (spare places included).
  void Assign(const TypeListeString& AListe);
  // The count becomes 0; the array stays.
  void Clear() { FCount = 0; }

  // Sorts (not stable) by AComp, or else by the UTF-16 code units.
  void SortInPlace(const TypeMethodeComparaisonListe& AComp = nullptr);

  // The strings with ASeparateur between them; EnChaineListe with ", ".
  QString JoindreListe(const QString& ASeparateur) const;
  QString EnChaineListe() const { return JoindreListe(QStringLiteral(", ")); }

 private:
  int32_t Normaliser(int32_t APos) const { return APos < 0 ? APos + FCount : APos; }
  // APos when it is a position of the list, else ERangeError.
  int32_t Verifier(int32_t APos) const;
  void RendreUnique();
  // Room for one more string in an array of our own.
  void PreparerAjout();

  int32_t FCount = 0;
  std::shared_ptr<std::vector<QString>> FItems;  // nil while nothing was ever added
};

}  // namespace ks
