// The pattern every planning table follows, and how a table is declared.
//
// A planning table X is three classes over the engine's client/server table:
//   TXi<X>       written by hand, opened by KS_TABLE: new-row defaults, the
//                label getters (one line each: ChampDe), its own operations
//                (ArticleModifiable, ArticleSupprimable, ...);
//   TXi<X>_Base  the declared part: one TSchemaTable (data) and one line per
//                find, opened by KS_TABLE_SCHEMA (below); it derives from
//   TXiSchema<T> which applies the declaration: the indexes, in order, made
//                once the table is whole (after the ident index), the
//                references declared when the base asks for them, the kept
//                tables, the typed finds.
// The declaration is one screen of data a reviewer checks against the
// table's description: row fields (the row record and its KS_TYPE_RECORD),
// indexes, references, kept tables and the correctors of its verifier:
//
//   const TSchemaTable& TXiTrajetSite_Base::Schema() {
//     static const TSchemaTable schema{
//         .Classe = "TXiTrajetSite",
//         .Index = {IndexUnique({"NumeroSiteA", "NumeroSiteB"}), IndexNonUnique({"NumeroSiteB", "NumeroSiteA"})},
//         .References = {Reference("NumeroSiteA", "TXiSite", ZeroRefuse),
//                        Reference("NumeroSiteB", "TXiSite", ZeroRefuse)},
//         .TablesGardees = {"TXiSite"},
//         .Correcteurs = {CorrecteurSuppression("NumeroSiteA"), CorrecteurSuppression("NumeroSiteB")}};
//     return schema;
//   }
//
// Tables are named by their class name, so a table may point at a table
// whose class is built later, or not yet written: when the base holds no
// table of that class (or of a class deriving from it), the reference is
// left out and listed in ReferencesEnAttente(), and a kept table answers nil
// (a default read from it stays the cleared value). Field paths are checked
// when the table is made: an index path that names no comparable field, or a
// reference or corrector path that names no Cardinal field, raises
// EExceptionErreurCreationIndex then.
//
// Threads: the main thread, like every table. Ownership: the base owns its
// tables; a table keeps its base, its declaration (static) and, not owned,
// the kept tables it found.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "database/xi/XiClientServeur.h"
#include "model/tables/ChampsTables.h"

namespace ks {

class TBaseXi;

// --- the declaration ----------------------------------------------------------------

inline constexpr bool ZeroAutorise = true;
inline constexpr bool ZeroRefuse = false;

struct TIndexSchema {
  QStringList Champs;  // field paths: "Nom", "Adresse.Ville", "!Date" (descending)
  bool Unique = false;
};
inline TIndexSchema IndexUnique(QStringList AChamps) { return {std::move(AChamps), true}; }
inline TIndexSchema IndexNonUnique(QStringList AChamps) { return {std::move(AChamps), false}; }

enum class TypeGenreReferenceSchema : uint8_t {
  rsNumero,     // the field holds article numbers of the target table
  rsIdent,      // the field holds idents of the target table
  rsParGenre,   // the target table is chosen by the value of a kind field
  rsModifiant   // a TypeModifiant pair: Genre chooses users or resources
};
KS_TYPE_ENUM(TypeGenreReferenceSchema, rsNumero, rsIdent, rsParGenre, rsModifiant)

struct TReferenceSchema {
  TypeGenreReferenceSchema Genre = TypeGenreReferenceSchema::rsNumero;
  QString Champ;                        // the number field path ("[*]": one per element)
  QString Cible;                        // rsNumero, rsIdent: the target table's class name
  const TTypeInfo* TypeGenre = nullptr;  // rsParGenre: the kind enumeration
  QString ChampGenre;                   // rsParGenre, rsModifiant: the kind field path
  bool NulAutorise = false;
  bool ParIdent = false;                // rsParGenre: the number is an ident
};
inline TReferenceSchema Reference(QString AChamp, QString ACible, bool ANulAutorise) {
  return {TypeGenreReferenceSchema::rsNumero, std::move(AChamp), std::move(ACible), nullptr, {}, ANulAutorise, false};
}
inline TReferenceSchema ReferenceParIdent(QString AChamp, QString ACible, bool ANulAutorise) {
  return {TypeGenreReferenceSchema::rsIdent, std::move(AChamp), std::move(ACible), nullptr, {}, ANulAutorise, true};
}
// AGenre: TypeInfo<enumeration>() of the kind field AChampGenre.
inline TReferenceSchema ReferenceParGenre(const TTypeInfo* AGenre, QString AChampGenre, QString AChamp,
                                          bool ANulAutorise, bool AParIdent = false) {
  return {TypeGenreReferenceSchema::rsParGenre, std::move(AChamp), {}, AGenre, std::move(AChampGenre),
          ANulAutorise, AParIdent};
}
// The pair "<ARecord>.Numero" / "<ARecord>.Genre" of a TypeModifiant field ("Createur").
inline TReferenceSchema ReferenceModifiant(const QString& ARecord, bool ANulAutorise) {
  return {TypeGenreReferenceSchema::rsModifiant, ARecord + QStringLiteral(".Numero"), {}, nullptr,
          ARecord + QStringLiteral(".Genre"), ANulAutorise, false};
}

// What the verifier does with a broken reference of the field.
enum class TypeCorrectionSchema : uint8_t {
  ccSuppression,              // deletes the row
  ccZero,                     // writes 0
  ccPonderationInitiale,      // writes the initial weighting row
  ccTypologieInitiale,        // writes the initial typology row
  ccEnteteInitial,            // writes the initial letterhead row
  ccAutorisationPredefinie    // writes the predefined teacher authorisation
};
KS_TYPE_ENUM(TypeCorrectionSchema, ccSuppression, ccZero, ccPonderationInitiale, ccTypologieInitiale, ccEnteteInitial,
             ccAutorisationPredefinie)

struct TCorrecteurSchema {
  QString Champ;
  TypeCorrectionSchema Correction = TypeCorrectionSchema::ccZero;
};
inline TCorrecteurSchema CorrecteurSuppression(QString AChamp) {
  return {std::move(AChamp), TypeCorrectionSchema::ccSuppression};
}
inline TCorrecteurSchema CorrecteurZero(QString AChamp) { return {std::move(AChamp), TypeCorrectionSchema::ccZero}; }
inline TCorrecteurSchema Correcteur(QString AChamp, TypeCorrectionSchema ACorrection) {
  return {std::move(AChamp), ACorrection};
}

// One table, as data: everything but the row record and the hand-written class.
struct TSchemaTable {
  // (Each member has its initialiser, so that a declaration names only what it has.)
  QString Classe = {};                            // the table class, "TXiSite"
  std::vector<TIndexSchema> Index = {};           // in creation order
  std::vector<TReferenceSchema> References = {};  // in declaration order
  QStringList TablesGardees = {};                 // class names, in the order of the constructor's tables
  std::vector<TCorrecteurSchema> Correcteurs = {};  // in declaration order
};

// Checks a declaration against the row's field descriptions: every index
// path names a comparable field, every reference and corrector path a
// Cardinal field, every kind path a one-byte field, every target and kept
// table a "TXi" class name, every corrector a declared reference.
// EExceptionErreurCreationIndex naming the table and the path otherwise.
void VerifierSchemaTable(const TSchemaTable& ASchema, const TInfosChamps& AInfosChamps);

// Checks that the declaration is that of the table of class AClasse (the
// class or one of its ancestors bears the declared name).
void VerifierClasseSchemaTable(const TSchemaTable& ASchema, const TClass& AClasse);

// The table of the base whose class is named AClasse or derives from a class
// of that name, the first in table order; nil without base or when none.
TXiClientServeur_* TableDeNomClasse(const TBaseXi* ABase, const QString& AClasse);

// The message of a find whose value of rank ARang has no index field of its type.
QString MessageCleInvalide(std::size_t ARang, const TTypeInfo* AType);

// --- the untyped part of the pattern ----------------------------------------------

// What TXiSchema<T> does that does not depend on the row type.
class TAppliqueurSchema {
 public:
  TAppliqueurSchema(TBaseXi* ABase, const TSchemaTable& ASchema) : FBase(ABase), FSchema(ASchema) {}

  // Declares the schema's references on ATable, in order; a reference whose
  // target class the base does not hold is left out and listed.
  void DeclarerReferencements(TXiClientServeur_& ATable);
  // The kept table of rank ARang (0-based, constructor order), found in the
  // base on first success; nil while the base holds none.
  TXiClientServeur_* TableGardee(int32_t ARang);
  // "Champ -> Cible" of each reference left out by the last declaration.
  const QStringList& ReferencesEnAttente() const { return FEnAttente; }
  TBaseXi* Base() const { return FBase; }
  const TSchemaTable& Schema() const { return FSchema; }

 private:
  TBaseXi* FBase;
  const TSchemaTable& FSchema;
  std::vector<TXiClientServeur_*> FTablesGardees;
  QStringList FEnAttente;
};

// What every declared table answers whatever its row type: its declaration
// (the verifier reads its correctors there). SchemaDeTable finds it.
class ITableDeclaree {
 public:
  virtual const TSchemaTable& SchemaDeclare() const = 0;

 protected:
  ~ITableDeclaree() = default;
};

// The declaration of a table made over TXiSchema; nil for any other table.
const TSchemaTable* SchemaDeTable(const TXiClientServeur_* ATable);

// A comparison routine of two rows with its context: below 0, 0 or above 0.
template <class T>
using TFonctionComparaisonRangees = int32_t (*)(void* AContexte, const T& A, const T& B);

// --- the typed part -----------------------------------------------------------------

// A planning table of rows T, built from the declaration ASchema.
template <class T>
class TXiSchema : public TXiClientServeur<T>, public ITableDeclaree {
  KS_CLASSE(TXiSchema, TXiClientServeur<T>)
 public:
  // ABase: the base the table belongs to (nil for a table on its own, whose
  // references and kept tables then stay unresolved).
  // The constructor, the destructor and the virtual members are out of the
  // class (below), so that the table's unit alone makes them (KS_TABLE_EXTERNE).
  TXiSchema(TBaseXi* ABase, const TSchemaTable& ASchema);
  ~TXiSchema() override;

  // The ident index, then the declared indexes, in order.
  // The declaration is checked first, so that a table refused has nothing attached.
  void AfterConstruction() override;
  void DeclarerReferencements() override;
  // The by-kind reference of a TypeModifiant pair, by article number.
  void DeclarerReferencementModifiant(const QString& AChampNumero, const QString& AChampGenre, bool ANullAutorise) {
    this->DeclarerReferencementParGenre(TypeInfo<TypeGenreModifiant>(), false, ANullAutorise, AChampGenre,
                                        AChampNumero);
  }

  // An index ordered by ARoutine (ties by article number), unique or not,
  // attached to the table, which owns it.
  TIndexComparaison<T>* CreerIndexParComparaison(bool AUnique, TFonctionComparaisonRangees<T> ARoutine,
                                                 void* AContexte) {
    auto& contexte = FComparaisons.emplace_back(std::make_unique<TComparaisonRangees>(ARoutine, AContexte));
    return this->template NouveauHook<TIndexComparaison<T>>(nullptr, GetDeclIndexStandard(AUnique),
                                                            &TComparaisonRangees::Comparer, contexte.get(),
                                                            std::vector<TInfoChamp*>{});
  }

  const TSchemaTable& Schema() const { return FAppliqueur.Schema(); }
  const TSchemaTable& SchemaDeclare() const override;
  TBaseXi* Base() const { return FAppliqueur.Base(); }
  // The declared index of rank ARang (0-based, declaration order).
  TIndexComparaison<T>* Index(int32_t ARang) const { return FIndex[std::size_t(ARang)]; }
  TXiClientServeur_* TableGardee(int32_t ARang) { return FAppliqueur.TableGardee(ARang); }
  const QStringList& ReferencesEnAttente() const { return FAppliqueur.ReferencesEnAttente(); }

 protected:
  // The field AChamp of the row ANumero; the field's cleared value when the
  // row does not exist (what a label getter answers).
  template <class V>
  V ChampDe(uint32_t ANumero, V T::*AChamp) const {
    const T* rangee = static_cast<const T*>(this->GetDonneesArticle(ANumero));
    return rangee ? rangee->*AChamp : V();
  }
  // A find on a non-unique index: the article numbers of the rows whose
  // leading fields equal AValeurs (as many fields as values), in index order.
  template <class... V>
  TCardinalDynArray TrouverNumeros(TIndexComparaison<T>* AIndex, const V&... AValeurs) {
    // Integer values (the rows naming an article): found on the index's
    // keys, without a scratch record, when the index abbreviates their fields.
    if (TCardinalDynArray numeros; TrouverNumerosParEntiers(*AIndex, numeros, AValeurs...)) return numeros;
    T cle{};
    RemplirCle(*AIndex, cle, AValeurs...);
    return AIndex->Numeros(cle, int32_t(sizeof...(V)));
  }
  // A find on a unique index: the article number of the row whose fields
  // equal AValeurs (one per index field), 0 when none.
  template <class... V>
  uint32_t TrouverPremier(TIndexComparaison<T>* AIndex, const V&... AValeurs) {
    T cle{};
    RemplirCle(*AIndex, cle, AValeurs...);
    return AIndex->Premier(cle, int32_t(sizeof...(V)));
  }

 private:
  struct TComparaisonRangees {
    TComparaisonRangees(TFonctionComparaisonRangees<T> ARoutine, void* AContexte)
        : Routine(ARoutine), Contexte(AContexte) {}
    static int32_t Comparer(void* AContexte, const void* ARecord, const void* ACle, int32_t) {
      auto* c = static_cast<TComparaisonRangees*>(AContexte);
      return c->Routine(c->Contexte, *static_cast<const T*>(ARecord), *static_cast<const T*>(ACle));
    }
    TFonctionComparaisonRangees<T> Routine;
    void* Contexte;
  };

  // TrouverNumeros on the index's keys; false when it must search by a
  // record (a value of another type than its field, which that search
  // refuses, or fields the keys do not hold whole).
  template <class V>
  static constexpr bool EstEntierCle = (std::is_integral_v<V> || std::is_enum_v<V>) && sizeof(V) <= sizeof(uint64_t);
  template <class... V>
  static bool TrouverNumerosParEntiers(TIndexComparaison_& AIndex, TCardinalDynArray& ANumeros, const V&... AValeurs) {
    if constexpr (sizeof...(V) > 0 && (EstEntierCle<V> && ...)) {
      const std::vector<TInfoChamp*>& champs = AIndex.Champs();
      if (champs.size() < sizeof...(V)) return false;
      std::size_t k = 0;
      if (!((champs[k++]->FTypeInfo == TypeInfo<V>()) && ...)) return false;
      uint64_t valeurs[sizeof...(V)] = {};
      const uint8_t tailles[sizeof...(V)] = {uint8_t(sizeof(V))...};
      k = 0;
      (std::memcpy(&valeurs[k++], &AValeurs, sizeof(V)), ...);
      return AIndex.NumerosParEntiers(valeurs, tailles, ANumeros);
    } else {
      return false;
    }
  }
  // Writes the values into the leading index fields of ACle; a value of
  // another type than its field is a programming error (EExceptionErreurCreationIndex).
  template <class... V>
  static void RemplirCle(const TIndexComparaison_& AIndex, T& ACle, const V&... AValeurs) {
    const std::vector<TInfoChamp*>& champs = AIndex.Champs();
    std::size_t k = 0;
    (EcrireChampCle(champs, k++, ACle, AValeurs), ...);
  }
  template <class V>
  static void EcrireChampCle(const std::vector<TInfoChamp*>& AChamps, std::size_t ARang, T& ACle, const V& AValeur) {
    if (ARang >= AChamps.size() || AChamps[ARang]->FTypeInfo != TypeInfo<V>())
      throw EExceptionErreurCreationIndex(MessageCleInvalide(ARang, TypeInfo<V>()));
    *reinterpret_cast<V*>(reinterpret_cast<uint8_t*>(&ACle) + AChamps[ARang]->FOffset) = AValeur;
  }

  TAppliqueurSchema FAppliqueur;
  std::vector<TIndexComparaison<T>*> FIndex;  // hooks of the table
  std::vector<std::unique_ptr<TComparaisonRangees>> FComparaisons;
};

template <class T>
TXiSchema<T>::TXiSchema(TBaseXi* ABase, const TSchemaTable& ASchema) : FAppliqueur(ABase, ASchema) {}

template <class T>
void TXiSchema<T>::AfterConstruction() {
  VerifierClasseSchemaTable(Schema(), this->ClassType());
  VerifierSchemaTable(Schema(), *this->GetInfosChamps());
  TXiClientServeur<T>::AfterConstruction();
  for (const TIndexSchema& index : Schema().Index) FIndex.push_back(this->CreerIndex(index.Champs, index.Unique));
}

template <class T>
void TXiSchema<T>::DeclarerReferencements() {
  TXiClientServeur<T>::DeclarerReferencements();
  FAppliqueur.DeclarerReferencements(*this);
}

template <class T>
const TSchemaTable& TXiSchema<T>::SchemaDeclare() const {
  return FAppliqueur.Schema();
}

template <class T>
TXiSchema<T>::~TXiSchema() = default;

// The opening of a table's declared part, in place of KS_CLASSE: the class
// over TXiSchema<Type_>, its declaration Schema() (defined in the table's
// .cpp) and the constructor that applies it. What follows is public.
//
//   class TXiCivilite_Base : public TXiSchema<TypeCivilite> {
//     KS_TABLE_SCHEMA(TXiCivilite_Base, TypeCivilite)
//     TIndexComparaison<TypeCivilite>* IndexNom() const { return Index(0); }
//   };
#define KS_TABLE_SCHEMA(Classe_, Type_)      \
  KS_CLASSE(Classe_, ::ks::TXiSchema<Type_>) \
 public:                                     \
  static const ::ks::TSchemaTable& Schema(); \
  explicit Classe_(::ks::TBaseXi* ABase) : ::ks::TXiSchema<Type_>(ABase, Schema()) {}

// A table's templates (its client/server table, its declared part, its
// indexes) are instantiated once, in the table's unit, rather than in every
// file that makes or reads the table: the base's table list alone made all
// of them in one file (over 4 GB to compile under the sanitizers). The
// header names the record before its declared part, the unit instantiates:
//
//   KS_TABLE_EXTERNE(TypeCivilite)             // TableKS_Civilite.h
//   class TXiCivilite_Base : public TXiSchema<TypeCivilite> { ...
//
//   KS_TABLE_INSTANCES(TypeCivilite)           // TableKS_Civilite.cpp
#define KS_TABLE_EXTERNE(Type_)                           \
  extern template class ::ks::TXiClientServeur<Type_>;    \
  extern template class ::ks::TXiSchema<Type_>;           \
  extern template class ::ks::TIndexComparaison<Type_>;
#define KS_TABLE_INSTANCES(Type_)                  \
  template class ::ks::TXiClientServeur<Type_>;    \
  template class ::ks::TXiSchema<Type_>;           \
  template class ::ks::TIndexComparaison<Type_>;

// The opening of a table's hand-written class over its declared part, in
// place of KS_CLASSE: the class and the constructor of its base. What
// follows is public.
//
//   class TXiCivilite : public TXiCivilite_Base {
//     KS_TABLE(TXiCivilite, TXiCivilite_Base)
//     QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeCivilite::Nom); }
//   };
#define KS_TABLE(Classe_, Base_) \
  KS_CLASSE(Classe_, Base_)      \
 public:                         \
  using Base_::Base_;

}  // namespace ks
