// Property trees: named, typed values addressed by dotted paths. A tree is
// the in-memory form of an options page or of a saved set of settings; the
// XML saver writes one under an XML element and reads it back.
//
// Paths: a path is cut at its first "."; the part before names a property of
// this level, the rest (when not empty) is a path inside the sub-tree of that
// name, so "A.B.C" reaches C two sub-trees down. A path ending with "." names
// the part before it; one beginning with "." is refused
// (EExceptionProprietePathInvalide). The names of a level are kept sorted and
// compared without case under the collation of Collation.h ("a.b" finds
// "A.B"); a level refuses a second property of the same name.
//
// Values: TypeValeurProp is one value of ten kinds (TypeTypeProp). It is a
// plain value: its text, set and bytes go with every copy. Its sub-tree is
// shared: a copy refers to the same TProprietes (changes through it reach the
// tree it was taken from) and keeps it alive as long as the copy lives.
// SeraFinalise tells a copy of a stored value (True) from a value made by a
// conversion (False). A tree stores a conversion's sub-tree as it is, but a
// deep copy of a stored one, so that a sub-tree never sits in two places.
//
// Ownership: a tree owns its values (TValeurProp) and, through them, its
// sub-trees. A tree must not be stored inside itself. An enumerator must not
// outlive its tree; each step reads the tree as it is at that moment.
//
// Threads: a tree belongs to one thread at a time.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"
#include "core/text/Xml.h"
#include "core/types/TypeInfo.h"

namespace ks {

// ---------------------------------------------------------------------------
// Errors

// The root of the property errors.
class EExceptionPropriete : public Exception {
  KS_CLASSE_DECLAREE(EExceptionPropriete, Exception)
 public:
  using Exception::Exception;
};
// A value read as another kind: "Type mismatch : %d attendu %d trouvé".
class EExceptionProprieteTypeMismatch : public EExceptionPropriete {
  KS_CLASSE_DECLAREE(EExceptionProprieteTypeMismatch, EExceptionPropriete)
 public:
  using EExceptionPropriete::EExceptionPropriete;
};
// A property that must exist does not.
class EExceptionProprieteInexistante : public EExceptionPropriete {
  KS_CLASSE_DECLAREE(EExceptionProprieteInexistante, EExceptionPropriete)
 public:
  using EExceptionPropriete::EExceptionPropriete;
};
// A misplaced separator, or a path going through a value that is no sub-tree.
class EExceptionProprietePathInvalide : public EExceptionPropriete {
  KS_CLASSE_DECLAREE(EExceptionProprietePathInvalide, EExceptionPropriete)
 public:
  using EExceptionPropriete::EExceptionPropriete;
};
// A saver refused what it read.
class EExceptionSauvegardeur : public EExceptionPropriete {
  KS_CLASSE_DECLAREE(EExceptionSauvegardeur, EExceptionPropriete)
 public:
  using EExceptionPropriete::EExceptionPropriete;
};
class EExceptionSauvegardeurXML : public EExceptionSauvegardeur {
  KS_CLASSE_DECLAREE(EExceptionSauvegardeurXML, EExceptionSauvegardeur)
 public:
  using EExceptionSauvegardeur::EExceptionSauvegardeur;
};

// ---------------------------------------------------------------------------
// Values

// The kinds of value; the ordinals appear in the error messages.
enum class TypeTypeProp : uint8_t {
  tvInteger,   // signed 32-bit
  tvCardinal,  // unsigned 32-bit
  tvInt64,     // signed 64-bit
  tvExtended,  // 80-bit real
  tvString,    // text, held as UTF-8
  tvBoolean,
  tvProprietes,  // a sub-tree
  tvSet,         // a set of up to 256 members: 32 bytes
  tvBlob,        // bytes
  tvTDateTime    // a date and time as a Double
};

// The direction of a binding: the variable takes the tree's value (sLire),
// or the tree takes the variable's (sEcrire).
enum class TypeSensLiaison : uint8_t { sLire, sEcrire };

class TProprietes;

struct TypeValeurProp {
  QByteArray VString;  // tvString, in UTF-8
  // True for a copy of a value held by a tree, False for a value made by a
  // conversion.
  bool SeraFinalise = false;
  TypeTypeProp TypeProp = TypeTypeProp::tvInteger;
  // The payload: the member of the kind.
  int32_t VInteger = 0;
  uint32_t VCardinal = 0;
  int64_t VInt64 = 0;
  Extended VExtended = 0;
  double VTDateTime = 0;
  bool VBoolean = false;
  TypeByteSet VSet;
  std::shared_ptr<TProprietes> VProprietes;
  QByteArray VBuffer;  // tvBlob

  // The length of the blob.
  int32_t VTaille() const { return int32_t(VBuffer.size()); }

  // An Integer of 0.
  TypeValeurProp() = default;
  // Conversions to a value of the kind of the type, SeraFinalise False.
  TypeValeurProp(int32_t AValeur);
  TypeValeurProp(uint32_t AValeur);
  TypeValeurProp(int64_t AValeur);
  TypeValeurProp(Extended AValeur);
  TypeValeurProp(double AValeur);  // tvTDateTime
  TypeValeurProp(TDateTime AValeur);
  TypeValeurProp(const QString& AValeur);
  TypeValeurProp(const char* AValeur);  // UTF-8
  TypeValeurProp(bool AValeur);
  // Takes the tree over (an empty tree for nil).
  TypeValeurProp(std::unique_ptr<TProprietes> AValeur);

  // The value as the type; EExceptionProprieteTypeMismatch unless the kind is
  // the type's.
  explicit operator int32_t() const;
  explicit operator uint32_t() const;
  explicit operator int64_t() const;
  explicit operator Extended() const;
  explicit operator double() const;  // tvTDateTime
  explicit operator QString() const;
  explicit operator bool() const;
  // The sub-tree (not a copy).
  explicit operator TProprietes*() const;
  explicit operator TypeByteSet() const;

  // Same kind and same value: reals within max(1E-16, 1E-16 × the smaller
  // magnitude), texts by the case-sensitive collation, sub-trees by identity,
  // blobs by length and bytes, dates exactly.
  friend bool operator==(const TypeValeurProp& A, const TypeValeurProp& B);

  // Lets the sub-tree go (tvProprietes) or empties the blob (tvBlob).
  void Finaliser();
};

// One value held by a tree.
class TValeurProp : public TObject {
  KS_CLASSE_DECLAREE(TValeurProp, TObject)
 public:
  // Holds AValeur, marked SeraFinalise. A stored sub-tree (SeraFinalise
  // True) is copied deeply; a converted one is taken over.
  static std::unique_ptr<TValeurProp> Create(TypeValeurProp AValeur);
  // An empty 32-byte set with the first ATaille bytes of ASet copied over it.
  // REQUIRES: 0 <= ATaille <= 32 (EExceptionPropriete otherwise).
  static std::unique_ptr<TValeurProp> CreateSet(int32_t ATaille, const void* ASet);
  // A blob of a copy of ATaille bytes. REQUIRES: ATaille >= 0.
  static std::unique_ptr<TValeurProp> CreateBlob(const void* ABuffer, int32_t ATaille);
  static std::unique_ptr<TValeurProp> CreateBlobVide();
  ~TValeurProp() override;
  TValeurProp(const TValeurProp&) = delete;
  TValeurProp& operator=(const TValeurProp&) = delete;

  const TypeValeurProp& Valeur() const { return FValeur; }

 private:
  TValeurProp() = default;
  TypeValeurProp FValeur;
};

// ---------------------------------------------------------------------------
// Enumeration of the leaves

struct TypeCoupleEnumere {
  QString PathProp;  // the full dotted path
  TypeValeurProp ValeurProp;
};

// Visits the leaves (values that are no sub-tree) depth first, in name order
// at each level; empty sub-trees give nothing.
class TEnumerateurProprietes : public TObject {
  KS_CLASSE_DECLAREE(TEnumerateurProprietes, TObject)
 public:
  explicit TEnumerateurProprietes(const TProprietes* AProps);
  ~TEnumerateurProprietes() override;
  TEnumerateurProprietes(const TEnumerateurProprietes&) = delete;
  TEnumerateurProprietes& operator=(const TEnumerateurProprietes&) = delete;

  // Goes to the next leaf; False after the last.
  bool MoveNext();
  // The path and a copy of the leaf reached. REQUIRES: MoveNext answered
  // True (ERangeError when the tree no longer has that position).
  TypeCoupleEnumere Current() const;

 private:
  // The enumerator of a sub-tree, which it keeps alive while visiting it.
  TEnumerateurProprietes(std::shared_ptr<TProprietes> ASousArbre, QString APrefixe);

  const TProprietes* Props;
  int32_t Indice = -1;
  QString Prefixe;  // the path of this level; empty at the top
  std::unique_ptr<TEnumerateurProprietes> Fils;
  std::shared_ptr<TProprietes> FGardien;
};

// ---------------------------------------------------------------------------
// The tree

class TProprietes : public TObject {
  KS_CLASSE_DECLAREE(TProprietes, TObject)
 public:
  // The iterator of range-for over the leaves.
  class TIterateur {
   public:
    explicit TIterateur(std::unique_ptr<TEnumerateurProprietes> AEnumerateur);
    const TypeCoupleEnumere& operator*() const { return FCourant; }
    const TypeCoupleEnumere* operator->() const { return &FCourant; }
    TIterateur& operator++();
    bool operator==(std::default_sentinel_t) const { return !FValide; }

   private:
    void Lire();
    std::unique_ptr<TEnumerateurProprietes> FEnumerateur;
    TypeCoupleEnumere FCourant;
    bool FValide = false;
  };

  // An empty tree.
  TProprietes();
  ~TProprietes() override;
  TProprietes(const TProprietes&) = delete;
  TProprietes& operator=(const TProprietes&) = delete;

  // Stores AValeur at APath, making the missing sub-trees on the way. An
  // existing name is replaced when AModifiable, else refused with EListError
  // "Doublons non autorisés". A name on the way that holds no sub-tree raises
  // EExceptionProprietePathInvalide. Takes AValeur in every case; a failure
  // changes nothing.
  void SetValeur(const QString& APath, std::unique_ptr<TValeurProp> AValeur, bool AModifiable);
  // Adds a new value; an existing name is a duplicate.
  void Ajouter(const QString& APath, TypeValeurProp AValeur);
  // Adds a set of ATaille bytes (0..32).
  void AjouterSet(const QString& APath, const void* ASet, int32_t ATaille);
  // Adds or replaces.
  void Affecter(const QString& APath, TypeValeurProp AValeur);

  // False when a name on the way is absent, else True and a copy of the
  // value. A name on the way that holds no sub-tree raises
  // EExceptionProprietePathInvalide.
  bool TrouverValeur(const QString& APath, TypeValeurProp& AValeur) const;
  // The value as the type of ADefaut (the kind must be the type's), or
  // ADefaut when absent.
  int32_t Get(const QString& APath, int32_t ADefaut) const;
  QString Get(const QString& APath, const QString& ADefaut) const;
  QString Get(const QString& APath, const char* ADefaut) const { return Get(APath, QString::fromUtf8(ADefaut)); }
  bool Get(const QString& APath, bool ADefaut) const;
  // False when absent, else copies ATaille bytes (0..32) of the stored set.
  bool GetSet(const QString& APath, void* ASet, int32_t ATaille) const;
  // The bytes of the blob at APath; empty when absent.
  QByteArray GetBlob(const QString& APath) const;
  // The value; EExceptionProprieteInexistante when absent.
  TypeValeurProp GetAvecException(const QString& APath) const;
  // True when APath leads to a value (a name on the way holding no sub-tree
  // answers False).
  bool ProprieteExiste(const QString& APath) const;
  // Removes the value at APath; False when absent. With
  // ASupprimerSousProprietesVides, the sub-trees left empty on the way go too.
  bool Supprimer(const QString& APath, bool ASupprimerSousProprietesVides);

  // The number of names of the first level.
  int32_t NbProprietes() const { return int32_t(FProps.size()); }
  // The name and a copy of the value at position ANumero (0-based) of the
  // first level; EExceptionProprieteInexistante outside 0..NbProprietes()-1.
  void GetPropNumero(int32_t ANumero, QString& ANom, TypeValeurProp& AValeur) const;
  // Frees every value.
  void Vider();
  // A deep copy: sub-trees copied level by level, blobs with their own bytes.
  std::unique_ptr<TProprietes> CreerCopie() const;

  // Binds a variable to APath: sEcrire adds its value as the kind of its
  // type; sLire gives it the stored value (the kind must be its type's) and
  // leaves it alone when APath is absent.
  void Lier(const QString& APath, int32_t& AVariable, TypeSensLiaison ASens);
  void Lier(const QString& APath, uint32_t& AVariable, TypeSensLiaison ASens);
  void Lier(const QString& APath, int64_t& AVariable, TypeSensLiaison ASens);
  void Lier(const QString& APath, Extended& AVariable, TypeSensLiaison ASens);
  void Lier(const QString& APath, double& AVariable, TypeSensLiaison ASens);  // date and time
  void Lier(const QString& APath, TDateTime& AVariable, TypeSensLiaison ASens);
  void Lier(const QString& APath, QString& AVariable, TypeSensLiaison ASens);
  void Lier(const QString& APath, bool& AVariable, TypeSensLiaison ASens);
  // A byte-sized enumeration, stored as an Integer; reading takes the low
  // byte of the stored Integer.
  void LierEnum(const QString& APath, uint8_t& AVariable, TypeSensLiaison ASens);
  template <class E>
    requires(std::is_enum_v<E> && sizeof(E) == 1)
  void LierEnum(const QString& APath, E& AVariable, TypeSensLiaison ASens) {
    LierEnum(APath, reinterpret_cast<uint8_t&>(AVariable), ASens);
  }
  // A set of ATaille bytes (0..32).
  void LierSet(const QString& APath, void* ASet, int32_t ATaille, TypeSensLiaison ASens);

  // An enumerator of the leaves (see TEnumerateurProprietes).
  std::unique_ptr<TEnumerateurProprietes> GetEnumerator() const;
  TIterateur begin() const { return TIterateur(GetEnumerator()); }
  std::default_sentinel_t end() const { return {}; }

 private:
  friend class TEnumerateurProprietes;
  struct TEntree {
    QString Nom;
    std::unique_ptr<TValeurProp> Valeur;
  };

  // True and the position of ANom when present, else False and the position
  // where it would go.
  bool Chercher(const QString& ANom, int32_t& APosition) const;

  std::vector<TEntree> FProps;  // sorted by name, no duplicates
};

// ---------------------------------------------------------------------------
// Savers

// Writes a tree somewhere and reads it back.
class TSauvegardeur : public TObject {
  KS_CLASSE_DECLAREE(TSauvegardeur, TObject)
 public:
  // Empties AProprietes, then fills it with what was saved; answers 0.
  virtual int32_t Lire(TProprietes& AProprietes) = 0;
  virtual void Ecrire(const TProprietes& AProprietes) = 0;
  virtual void Rewind() = 0;
};

// Saves a tree as child elements of an XML element, one per property of the
// first level, in name order, named after the kind:
//   <Integer nom="n" val="-5"/>  <Cardinal .../>  <Int64 .../>
//   <Extended nom="n" val="0.1"/>  <TDateTime .../>   (15 significant digits, ".")
//   <Boolean nom="n" val="-1"/>   ("0" or "-1")
//   <String nom="n">text</String>
//   <Set nom="n">0102000...</Set>  (32 bytes, 64 upper-case hexadecimal digits)
//   <Blob nom="n">0AFF</Blob>       (the bytes in hexadecimal; nothing when empty)
//   <Proprietes nom="n">...</Proprietes>  (the sub-tree's elements)
// Reading refuses an element of another name, and any node between them but
// whitespace, with EExceptionSauvegardeurXML "Tag de type inconnu : %s"; a
// failed reading leaves the tree with what was read before.
// The node's document must outlive the saver.
class TSauvegardeurXML : public TSauvegardeur {
  KS_CLASSE_DECLAREE(TSauvegardeurXML, TSauvegardeur)
 public:
  explicit TSauvegardeurXML(TNoeudXml ANode) : FNode(ANode) {}

  int32_t Lire(TProprietes& AProprietes) override;
  void Ecrire(const TProprietes& AProprietes) override;
  // Nothing to do.
  void Rewind() override {}

  // Ecrire and Lire through a saver on ANode.
  static void EcrireXML(const TProprietes& AProprietes, TNoeudXml ANode);
  static void LireXML(TProprietes& AProprietes, TNoeudXml ANode);

 private:
  TNoeudXml FNode;
};

}  // namespace ks
