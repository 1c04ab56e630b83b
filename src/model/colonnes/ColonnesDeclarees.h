// The column table of a stored layout, whatever the base that stores it:
// one row per stored field, which says at once how the field is read
// (stored record to row), written (row to stored record), declared and
// filled in the SQL export, and which foreign key it carries; and the
// reading of an older layout by name (TLectureAncienneStockee). The
// planning's stored tables (model/stockage/ColonnesStockees.h, which adds
// the rows that reach the planning base: references, authors, people,
// addresses) and the users base's (model/utilisateurs/BaseUtilisateurs.cpp,
// GestionNetTableSolamir.cpp) declare their layouts on it.
//
// A row's reading and writing take the conversion's context C, whatever
// the base gives (the planning's TContexteStockage, the users base's own):
// the rows here read none of it but hand it to the functions they are given
// (Ligne, Si), which name the context they take.
//
// Rows, in the order the fields are converted (see ColonnesStockees.h for
// the whole list and an example):
//   Ident<MN, MX>(PK), Copie<MN, MX>(sql), Element<MN, MX, I>(sql) (the element I
//   of the row's array MX), Conversion<MN, MX, L, E>(sql),
//   FixeLu<MX>(v), FixeEcrit<MN>(v, sql), Vide(), Ligne<L, E[, MN]>(),
//   Si<PL, PE>(ligne), Calculee<MN, F>(sql[, cle]), ColonneSeule<MN>(sql[, cle]),
//   ColonneVide(sql), ColonnesParticulieres<D, R>(), SousRecord<MN, MX>(rows...)
//
// Threads: the main thread (the base's).
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/serialisation/Resultat.h"
#include "core/types/TypeInfo.h"
#include "model/sql/StructureSQL.h"

namespace ks {

// --- SQL columns ---------------------------------------------------------------------------

// Sexe: a Boolean written "Masculin" (false) or "Feminin" (true), 10 characters.
enum class TypeColonneSQL : uint8_t { Cardinal, Reference, Entier, Texte, Booleen, Sexe, Date, Reel, Couleur, Domaine, Entiers };

// Whether a column refuses NULL.
enum TypeNulSQL : bool { NulPermis = false, NonNul = true };

// No column.
struct TSansColonneSQL {
  void Ajouter(TStructureTable&) const {}
  template <class V>
  void Remplir(TDictionnaireStructureChamp&, const V&) const {}
  const char* NomColonne() const { return nullptr; }
};

// Makes the column of one kind in the structure (ColonnesStockees.cpp).
TStructureChamp* AjouterColonneSQLStockee(TStructureTable& AStructure, TypeColonneSQL AGenre, const char* ANom,
                                          bool ANonNul, int32_t ATaille);
// The column ANom (a string literal: its answer is kept by address) of AChamps.
TStructureChamp* ColonneARemplirSQL(TDictionnaireStructureChamp& AChamps, const char* ANom);

// The column of kind G named Nom; F: the conversion of the stored value to
// the column's value (nullptr_t: the value itself, as the kind takes it).
template <TypeColonneSQL G, class F = std::nullptr_t>
struct TColonneSQL {
  const char* Nom = nullptr;
  bool NonNulle = false;
  int32_t Taille = 0;  // texts
  F Convertir{};

  const char* NomColonne() const { return Nom; }
  void Ajouter(TStructureTable& AStructure) const { AjouterColonneSQLStockee(AStructure, G, Nom, NonNulle, Taille); }
  template <class V>
  void Remplir(TDictionnaireStructureChamp& AChamps, const V& AValeur) const {
    TStructureChamp* champ = ColonneARemplirSQL(AChamps, Nom);
    if constexpr (!std::is_same_v<F, std::nullptr_t>) {
      champ->SetValeur(Convertir(AValeur));
    } else if constexpr (G == TypeColonneSQL::Cardinal || G == TypeColonneSQL::Reference) {
      static_assert(std::is_integral_v<V> || std::is_enum_v<V>, "a cardinal column holds a whole number");
      champ->SetValeur(uint32_t(AValeur));
    } else if constexpr (G == TypeColonneSQL::Entier || G == TypeColonneSQL::Couleur) {
      static_assert(std::is_integral_v<V> || std::is_enum_v<V>, "an integer column holds a whole number");
      champ->SetValeur(int32_t(AValeur));
    } else if constexpr (G == TypeColonneSQL::Texte) {
      static_assert(std::is_same_v<V, QString>, "a text column of a value that is not a text needs its conversion");
      champ->SetValeur(AValeur);
    } else if constexpr (G == TypeColonneSQL::Booleen || G == TypeColonneSQL::Sexe) {
      champ->SetValeur(bool(AValeur));
    } else if constexpr (G == TypeColonneSQL::Date || G == TypeColonneSQL::Reel) {
      champ->SetValeur(double(AValeur));
    } else if constexpr (G == TypeColonneSQL::Domaine) {
      static_assert(std::is_same_v<V, TypeDomaine>, "a week-set column holds a week set");
      champ->SetValeur(AValeur);
    } else {
      static_assert(std::is_same_v<V, TIntegerDynArray>, "an integers column holds integers");
      champ->SetValeur(AValeur);
    }
  }
};

inline constexpr TColonneSQL<TypeColonneSQL::Cardinal> SqlCardinal(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Reference> SqlReference(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Entier> SqlEntier(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
// A whole-number column of a value AConvertir turns into a number (an option set's image...).
template <class F>
constexpr TColonneSQL<TypeColonneSQL::Entier, F> SqlEntier(const char* ANom, F AConvertir, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul, 0, AConvertir};
}
template <class F>
constexpr TColonneSQL<TypeColonneSQL::Cardinal, F> SqlCardinal(const char* ANom, F AConvertir,
                                                              TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul, 0, AConvertir};
}
inline constexpr TColonneSQL<TypeColonneSQL::Texte> SqlTexte(const char* ANom, int32_t ATaille,
                                                            TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul, ATaille};
}
// A text column of a value AConvertir turns into a text (an enumeration's identifier...).
template <class F>
constexpr TColonneSQL<TypeColonneSQL::Texte, F> SqlTexte(const char* ANom, int32_t ATaille, F AConvertir,
                                                        TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul, ATaille, AConvertir};
}
inline constexpr TColonneSQL<TypeColonneSQL::Booleen> SqlBooleen(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Sexe> SqlSexe(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Date> SqlDate(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Reel> SqlReel(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
// A real column of a value AConvertir turns into a real (a mark word...).
template <class F>
constexpr TColonneSQL<TypeColonneSQL::Reel, F> SqlReel(const char* ANom, F AConvertir, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul, 0, AConvertir};
}
inline constexpr TColonneSQL<TypeColonneSQL::Couleur> SqlCouleur(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Domaine> SqlDomaine(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}
inline constexpr TColonneSQL<TypeColonneSQL::Entiers> SqlEntiers(const char* ANom, TypeNulSQL ANul = NulPermis) {
  return {ANom, ANul};
}

// A foreign key from a row's column to the IDENT of the table of a class.
struct TCleSQL {
  const char* Nom = nullptr;  // nil: none
  const char* Classe = nullptr;
};
inline constexpr TCleSQL Cle(const char* ANom, const char* AClasse) { return {ANom, AClasse}; }

// Adds the foreign key ACle of the column AColonne (nothing without a key).
void DeclarerCleSQLStockee(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                           const TCleSQL& ACle, const char* AColonne);

// The record and type of the field M.
template <auto M>
struct TChampDe;
template <class C, class T, T C::*M>
struct TChampDe<M> {
  using Record = C;
  using Type = T;
};

// --- rows ----------------------------------------------------------------------------------

// The offset of the field M in its record.
template <auto M>
std::size_t DecalageChampStocke() {
  const typename TChampDe<M>::Record objet{};
  return std::size_t(reinterpret_cast<const char*>(&(objet.*M)) - reinterpret_cast<const char*>(&objet));
}

// The SQL side of a row without a column; it reads no stored field.
struct TLigneSansColonne {
  static constexpr bool AvecChampStocke = false;
  static std::size_t DecalageStocke() { return 0; }
  void DeclarerSQL(TStructureTable&) const {}
  void DeclarerColonneSQL(TStructureTable&, const QString&) const {}
  void DeclarerCleSQL(TStructureTable&, const QHash<QString, TStructureTable*>&, const QString&) const {}
  template <class N>
  void RemplirSQL(TDictionnaireStructureChamp&, const N&) const {}
  void DeclarerCles(TStructureTable&, const QHash<QString, TStructureTable*>&) const {}
  const char* NomColonne() const { return nullptr; }
  const char* NomCle() const { return nullptr; }
  const char* NomClePrimaire() const { return nullptr; }
};

// The SQL side of a row whose column holds the stored field MN (F: a
// function of it, nullptr: the field itself).
template <auto MN, class S, auto F = nullptr>
struct TLigneAvecColonne {
  static constexpr bool AvecChampStocke = true;
  static std::size_t DecalageStocke() { return DecalageChampStocke<MN>(); }
  S Sql;
  TCleSQL Cle;
  void DeclarerSQL(TStructureTable& AStructure) const { Sql.Ajouter(AStructure); }
  // The column when it is the one named ANom (a table's own order of columns).
  void DeclarerColonneSQL(TStructureTable& AStructure, const QString& ANom) const {
    if (Sql.NomColonne() && ANom == QLatin1String(Sql.NomColonne())) Sql.Ajouter(AStructure);
  }
  void DeclarerCleSQL(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                      const QString& ANom) const {
    if (Cle.Nom && ANom == QLatin1String(Cle.Nom)) DeclarerCles(AStructure, AStructures);
  }
  template <class N>
  void RemplirSQL(TDictionnaireStructureChamp& AChamps, const N& AEnregistrement) const {
    if constexpr (std::is_null_pointer_v<decltype(F)>) Sql.Remplir(AChamps, AEnregistrement.*MN);
    else Sql.Remplir(AChamps, F(AEnregistrement.*MN));
  }
  void DeclarerCles(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) const {
    if (Cle.Nom) DeclarerCleSQLStockee(AStructure, AStructures, Cle, Sql.NomColonne());
  }
  const char* NomColonne() const { return Sql.NomColonne(); }
  const char* NomCle() const { return Cle.Nom; }
  const char* NomClePrimaire() const { return nullptr; }
};

template <auto MN, auto MX, class S>
struct TLigneCopie : TLigneAvecColonne<MN, S> {
  template <class C, class N, class X>
  void Lire(const C&, const N& AEnregistrement, X& ARecord, Ptr<IResultat>&) const {
    ARecord.*MX = AEnregistrement.*MN;
  }
  template <class C, class N, class X>
  void Ecrire(const C&, const X& ARecord, N& AEnregistrement, Ptr<IResultat>&) const {
    AEnregistrement.*MN = ARecord.*MX;
  }
};

template <auto MN, auto MX>
struct TLigneIdent : TLigneCopie<MN, MX, TColonneSQL<TypeColonneSQL::Cardinal>> {
  const char* ClePrimaire = nullptr;
  const char* NomClePrimaire() const { return ClePrimaire; }
};

// A stored field and the element I of an array of the row (a flag per kind...).
template <auto MN, auto MX, std::size_t I, class S>
struct TLigneElement : TLigneAvecColonne<MN, S> {
  template <class C, class N, class X>
  void Lire(const C&, const N& AEnregistrement, X& ARecord, Ptr<IResultat>&) const {
    (ARecord.*MX)[I] = AEnregistrement.*MN;
  }
  template <class C, class N, class X>
  void Ecrire(const C&, const X& ARecord, N& AEnregistrement, Ptr<IResultat>&) const {
    AEnregistrement.*MN = (ARecord.*MX)[I];
  }
};

template <auto MN, auto MX, auto L, auto E, class S>
struct TLigneConversion : TLigneAvecColonne<MN, S> {
  template <class C, class N, class X>
  void Lire(const C&, const N& AEnregistrement, X& ARecord, Ptr<IResultat>&) const {
    if constexpr (!std::is_null_pointer_v<decltype(L)>) ARecord.*MX = L(AEnregistrement.*MN);
  }
  template <class C, class N, class X>
  void Ecrire(const C&, const X& ARecord, N& AEnregistrement, Ptr<IResultat>&) const {
    if constexpr (!std::is_null_pointer_v<decltype(E)>) AEnregistrement.*MN = E(ARecord.*MX);
  }
};

template <auto MX>
struct TLigneFixeLue : TLigneSansColonne {
  typename TChampDe<MX>::Type Valeur{};
  template <class C, class N, class X>
  void Lire(const C&, const N&, X& ARecord, Ptr<IResultat>&) const {
    ARecord.*MX = Valeur;
  }
  template <class C, class N, class X>
  void Ecrire(const C&, const X&, N&, Ptr<IResultat>&) const {}
};

template <auto MN, class S>
struct TLigneFixeEcrite : TLigneAvecColonne<MN, S> {
  typename TChampDe<MN>::Type Valeur{};
  template <class C, class N, class X>
  void Lire(const C&, const N&, X&, Ptr<IResultat>&) const {}
  template <class C, class N, class X>
  void Ecrire(const C&, const X&, N& AEnregistrement, Ptr<IResultat>&) const {
    AEnregistrement.*MN = Valeur;
  }
};

struct TLigneVide : TLigneSansColonne {
  template <class C, class N, class X>
  void Lire(const C&, const N&, X& ARecord, Ptr<IResultat>&) const {
    ARecord = X{};
  }
  template <class C, class N, class X>
  void Ecrire(const C&, const X&, N&, Ptr<IResultat>&) const {}
};

// MN: the stored field it reads, by which an older layout keeps or skips it
// (nullptr: none, always kept).
template <auto L, auto E, auto MN = nullptr>
struct TLigneParticuliere : TLigneSansColonne {
  static constexpr bool AvecChampStocke = !std::is_null_pointer_v<decltype(MN)>;
  static std::size_t DecalageStocke() {
    if constexpr (AvecChampStocke) return DecalageChampStocke<MN>();
    else return 0;
  }
  template <class C, class N, class X>
  void Lire(const C& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    if constexpr (!std::is_null_pointer_v<decltype(L)>) L(AContexte, AEnregistrement, ARecord, AErreur);
  }
  template <class C, class N, class X>
  void Ecrire(const C& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    if constexpr (!std::is_null_pointer_v<decltype(E)>) E(AContexte, ARecord, AEnregistrement, AErreur);
  }
};

// Whether the condition P of a row holds (nullptr: always, false: never).
template <auto P, class C, class V>
bool ConditionLigneStockee(const C& AContexte, const V& AValeur) {
  if constexpr (std::is_null_pointer_v<decltype(P)>) return true;
  else if constexpr (std::is_same_v<decltype(P), bool>) return P;
  else return P(AContexte, AValeur);
}

// The row R under its conditions: PL(context, stored record) for reading,
// PE(context, row record) for writing.
template <auto PL, auto PE, class R>
struct TLigneConditionnelle : R {
  template <class C, class N, class X>
  void Lire(const C& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    if (ConditionLigneStockee<PL>(AContexte, AEnregistrement)) R::Lire(AContexte, AEnregistrement, ARecord, AErreur);
  }
  template <class C, class N, class X>
  void Ecrire(const C& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    if (ConditionLigneStockee<PE>(AContexte, ARecord)) R::Ecrire(AContexte, ARecord, AEnregistrement, AErreur);
  }
};

// SQL columns of a row's own: D(structure) declares them, R(columns,
// stored record) fills them (no conversion either way).
template <auto D, auto R>
struct TLigneColonnesParticulieres : TLigneSansColonne {
  template <class C, class N, class X>
  void Lire(const C&, const N&, X&, Ptr<IResultat>&) const {}
  template <class C, class N, class X>
  void Ecrire(const C&, const X&, N&, Ptr<IResultat>&) const {}
  void DeclarerSQL(TStructureTable& AStructure) const { D(AStructure); }
  template <class N>
  void RemplirSQL(TDictionnaireStructureChamp& AChamps, const N& AEnregistrement) const {
    R(AChamps, AEnregistrement);
  }
};

// An SQL column the export declares and leaves empty (no stored field).
template <class S>
struct TLigneColonneVide : TLigneSansColonne {
  S Sql;
  template <class C, class N, class X>
  void Lire(const C&, const N&, X&, Ptr<IResultat>&) const {}
  template <class C, class N, class X>
  void Ecrire(const C&, const X&, N&, Ptr<IResultat>&) const {}
  void DeclarerSQL(TStructureTable& AStructure) const { Sql.Ajouter(AStructure); }
  void DeclarerColonneSQL(TStructureTable& AStructure, const QString& ANom) const {
    if (ANom == QLatin1String(Sql.NomColonne())) Sql.Ajouter(AStructure);
  }
  const char* NomColonne() const { return Sql.NomColonne(); }
};

template <auto MN, auto F, class S>
struct TLigneCalculee : TLigneAvecColonne<MN, S, F> {
  template <class C, class N, class X>
  void Lire(const C&, const N&, X&, Ptr<IResultat>&) const {}
  template <class C, class N, class X>
  void Ecrire(const C&, const X&, N&, Ptr<IResultat>&) const {}
};

// The rows L... of the nested records MN (stored) and MX (row), whose
// columns and keys are the table's.
template <auto MN, auto MX, class... L>
struct TLigneSousRecord {
  static constexpr bool AvecChampStocke = true;
  static std::size_t DecalageStocke() { return DecalageChampStocke<MN>(); }
  std::tuple<L...> Lignes;

  template <class C, class N, class X>
  void Lire(const C& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    std::apply([&](const L&... ALigne) { (ALigne.Lire(AContexte, AEnregistrement.*MN, ARecord.*MX, AErreur), ...); },
               Lignes);
  }
  template <class C, class N, class X>
  void Ecrire(const C& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    std::apply([&](const L&... ALigne) { (ALigne.Ecrire(AContexte, ARecord.*MX, AEnregistrement.*MN, AErreur), ...); },
               Lignes);
  }
  void DeclarerSQL(TStructureTable& AStructure) const {
    std::apply([&](const L&... ALigne) { (ALigne.DeclarerSQL(AStructure), ...); }, Lignes);
  }
  void DeclarerColonneSQL(TStructureTable& AStructure, const QString& ANom) const {
    std::apply([&](const L&... ALigne) { (ALigne.DeclarerColonneSQL(AStructure, ANom), ...); }, Lignes);
  }
  template <class N>
  void RemplirSQL(TDictionnaireStructureChamp& AChamps, const N& AEnregistrement) const {
    std::apply([&](const L&... ALigne) { (ALigne.RemplirSQL(AChamps, AEnregistrement.*MN), ...); }, Lignes);
  }
  void DeclarerCles(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) const {
    std::apply([&](const L&... ALigne) { (ALigne.DeclarerCles(AStructure, AStructures), ...); }, Lignes);
  }
  void DeclarerCleSQL(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                      const QString& ANom) const {
    std::apply([&](const L&... ALigne) { (ALigne.DeclarerCleSQL(AStructure, AStructures, ANom), ...); }, Lignes);
  }
  const char* NomClePrimaire() const { return nullptr; }
};

// --- the rows' makers ----------------------------------------------------------------------

// AClePrimaire: the primary key's name ("": "PK_" and the table's name).
template <auto MN, auto MX>
TLigneIdent<MN, MX> Ident(const char* AClePrimaire = "", TypeNulSQL ANul = NonNul) {
  TLigneIdent<MN, MX> ligne;
  ligne.Sql = SqlCardinal("IDENT", ANul);
  ligne.ClePrimaire = AClePrimaire;
  return ligne;
}
template <auto MN, auto MX, class S = TSansColonneSQL>
TLigneCopie<MN, MX, S> Copie(S ASql = {}, TCleSQL ACle = {}) {
  TLigneCopie<MN, MX, S> ligne;
  ligne.Sql = ASql;
  ligne.Cle = ACle;
  return ligne;
}
template <auto MN, auto MX, std::size_t I, class S = TSansColonneSQL>
TLigneElement<MN, MX, I, S> Element(S ASql = {}) {
  TLigneElement<MN, MX, I, S> ligne;
  ligne.Sql = ASql;
  return ligne;
}
template <auto MN, auto MX, auto L, auto E, class S = TSansColonneSQL>
TLigneConversion<MN, MX, L, E, S> Conversion(S ASql = {}) {
  TLigneConversion<MN, MX, L, E, S> ligne;
  ligne.Sql = ASql;
  return ligne;
}
template <auto MX>
TLigneFixeLue<MX> FixeLu(typename TChampDe<MX>::Type AValeur) {
  TLigneFixeLue<MX> ligne;
  ligne.Valeur = AValeur;
  return ligne;
}
template <auto MN, class S = TSansColonneSQL>
TLigneFixeEcrite<MN, S> FixeEcrit(typename TChampDe<MN>::Type AValeur, S ASql = {}) {
  TLigneFixeEcrite<MN, S> ligne;
  ligne.Sql = ASql;
  ligne.Valeur = AValeur;
  return ligne;
}
inline TLigneVide Vide() { return {}; }
template <auto L, auto E, auto MN = nullptr>
TLigneParticuliere<L, E, MN> Ligne() {
  return {};
}
template <auto PL, auto PE, class R>
TLigneConditionnelle<PL, PE, R> Si(R ALigne) {
  return {ALigne};
}
template <auto MN, auto F, class S>
TLigneCalculee<MN, F, S> Calculee(S ASql, TCleSQL ACle = {}) {
  TLigneCalculee<MN, F, S> ligne;
  ligne.Sql = ASql;
  ligne.Cle = ACle;
  return ligne;
}

template <class S>
TLigneColonneVide<S> ColonneVide(S ASql) {
  TLigneColonneVide<S> ligne;
  ligne.Sql = ASql;
  return ligne;
}
template <auto MN, auto MX, class... L>
TLigneSousRecord<MN, MX, L...> SousRecord(L... ALignes) {
  return {{ALignes...}};
}
template <auto D, auto R>
TLigneColonnesParticulieres<D, R> ColonnesParticulieres() {
  return {};
}

// An SQL column of the stored field MN, which the rows convert elsewhere.
template <auto MN, class S>
TLigneCalculee<MN, nullptr, S> ColonneSeule(S ASql, TCleSQL ACle = {}) {
  return Calculee<MN, nullptr>(ASql, ACle);
}

// --- the table -----------------------------------------------------------------------------

struct TIndexSQLStocke {
  const char* Nom;
  const char* Colonnes;  // "A, B": in that order
  bool Unique;
};

// The table's own SQL declaration: its name (nil: no export), its indexes,
// the order of its columns and of its keys when it is not the rows' order.
struct TTableSQLStockee {
  const char* Nom = nullptr;
  std::vector<TIndexSQLStocke> Indexes;
  const char* OrdreColonnes = nullptr;
  const char* OrdreCles = nullptr;
};
// The same, made by TableSQL(...).Index(...).Colonnes(...).Cles(...): its
// type says whether the columns (C) and the keys (K) follow an order of
// their own, so that a table compiles only the declaration it makes.
template <bool C = false, bool K = false>
struct TTableSQL : TTableSQLStockee {
  static constexpr bool ColonnesOrdonnees = C;
  static constexpr bool ClesOrdonnees = K;

  TTableSQL Index(const char* ANom, const char* AColonnes, bool AUnique = true) const {
    TTableSQL t = *this;
    t.Indexes.push_back({ANom, AColonnes, AUnique});
    return t;
  }
  TTableSQL<true, K> Colonnes(const char* AOrdre) const {
    TTableSQL<true, K> t{*this};
    t.OrdreColonnes = AOrdre;
    return t;
  }
  TTableSQL<C, true> Cles(const char* AOrdre) const {
    TTableSQL<C, true> t{*this};
    t.OrdreCles = AOrdre;
    return t;
  }
};
inline TTableSQL<> TableSQL(const char* ANom) { return {{ANom, {}, nullptr, nullptr}}; }
// A table the export leaves out.
inline TTableSQL<> SansSQL() { return {}; }

// The names of a list "A, B, C".
QStringList NomsSQLStockes(const char* AListe);
// Once the rows added their columns: the primary key AClePrimaire on IDENT
// (nil: none; "": "PK_" and the table's name) and ATable's indexes.
void TerminerStructureSQLStockee(TStructureTable& AStructure, const TTableSQLStockee& ATable,
                                 const char* AClePrimaire);

template <class X, class N, class S, class... L>
class TColonnesStockees {
 public:
  TColonnesStockees(S ASql, L... ALignes) : FSql(std::move(ASql)), FLignes(ALignes...) {}

  // The stored record to the row, row by row.
  template <class C>
  void Lire(const C& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    std::apply([&](const L&... ALigne) { (ALigne.Lire(AContexte, AEnregistrement, ARecord, AErreur), ...); }, FLignes);
  }
  // The rows of AActives only (an older layout's reading, see TNetXiKSAncien).
  template <class C>
  void LireActives(const C& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur,
                   const std::vector<bool>& AActives) const {
    std::size_t i = 0;
    std::apply(
        [&](const L&... ALigne) {
          ((AActives[i++] ? ALigne.Lire(AContexte, AEnregistrement, ARecord, AErreur) : void()), ...);
        },
        FLignes);
  }
  // Which rows read a field of ACopies or AnciensCompletes (by the stored
  // field's name), or no stored field.
  std::vector<bool> LignesActives(const QStringList& ANoms) const {
    std::vector<bool> actives;
    const TTypeInfo* type = TypeInfo<N>();
    std::apply(
        [&](const L&... ALigne) {
          (actives.push_back(!ALigne.AvecChampStocke ||
                             ANoms.contains(NomChampStockeA(type, ALigne.DecalageStocke()), Qt::CaseInsensitive)),
           ...);
        },
        FLignes);
    return actives;
  }
  // The row to the stored record (already cleared), row by row.
  template <class C>
  void Ecrire(const C& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    std::apply([&](const L&... ALigne) { (ALigne.Ecrire(AContexte, ARecord, AEnregistrement, AErreur), ...); },
               FLignes);
  }
  bool DeclarerStructureSQL(TStructureTable& AStructure) const {
    if (!FSql.Nom) return false;
    AStructure.SetNomTable(QString::fromLatin1(FSql.Nom));
    const char* clePrimaire = nullptr;
    std::apply([&](const L&... ALigne) { ((clePrimaire = ALigne.NomClePrimaire() ? ALigne.NomClePrimaire() : clePrimaire), ...); },
               FLignes);
    if constexpr (!S::ColonnesOrdonnees) {
      std::apply([&](const L&... ALigne) { (ALigne.DeclarerSQL(AStructure), ...); }, FLignes);
    } else {
      for (const QString& nom : NomsSQLStockes(FSql.OrdreColonnes))
        std::apply([&](const L&... ALigne) { (ALigne.DeclarerColonneSQL(AStructure, nom), ...); }, FLignes);
    }
    TerminerStructureSQLStockee(AStructure, FSql, clePrimaire);
    return true;
  }
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const N& AEnregistrement) const {
    std::apply([&](const L&... ALigne) { (ALigne.RemplirSQL(AChamps, AEnregistrement), ...); }, FLignes);
  }
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) const {
    if constexpr (!S::ClesOrdonnees) {
      std::apply([&](const L&... ALigne) { (ALigne.DeclarerCles(AStructure, AStructures), ...); }, FLignes);
    } else {
      for (const QString& nom : NomsSQLStockes(FSql.OrdreCles))
        std::apply([&](const L&... ALigne) { (ALigne.DeclarerCleSQL(AStructure, AStructures, nom), ...); }, FLignes);
    }
  }

 private:
  S FSql;
  std::tuple<L...> FLignes;
};

// The column table of the row record X stored as N (see the top of this file).
template <class X, class N, class S, class... L>
TColonnesStockees<X, N, S, L...> ColonnesStockees(S ASql, L... ALignes) {
  return TColonnesStockees<X, N, S, L...>(std::move(ASql), ALignes...);
}

// The name of the field at offset ADecalage of the record AType ("" if none).
QString NomChampStockeA(const TTypeInfo* AType, std::size_t ADecalage);

// How an older layout is read by name: the copy of the fields the older
// record shares with the current one (same name, same type) and the names
// of the current fields then known (those, and the ones its descriptor
// completes). Every field of the older record that the current one does not
// share must be one its descriptor reads (ADifferents): otherwise the plan's
// making raises std::logic_error (a field of a layout would be silently dropped).
class TLectureAncienneStockee {
 public:
  TLectureAncienneStockee(const TTypeInfo* AAncien, const TTypeInfo* ACourant, const QStringList& ADifferents,
                          const QStringList& ACompletes);
  void Copier(const void* AAncien, void* ACourant) const;
  const QStringList& ChampsConnus() const { return FConnus; }

 private:
  struct TChampCopie {
    std::size_t Source, Destination, Taille;
    const TOperationsValeur* Operations;  // nil: the bytes
  };
  std::vector<TChampCopie> FChamps;
  QStringList FConnus;
};

}  // namespace ks
