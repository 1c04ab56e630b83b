// The column table of a stored layout: one row per stored field, which says
// at once how the field is read (stored record to row), written (row to
// stored record), declared and filled in the SQL export, and which foreign
// key it carries. A descriptor built on it (TNetXiKSColonnes, NetXiKS.h)
// keeps by hand only what is particular to its table: the work after a read
// or before a write, its converters, its initial rows.
//
//   // NetTableKS_Civilite.cpp
//   const auto& TNetCivilite::Colonnes() {
//     using N = TypeNetCivilite;
//     using X = TypeCivilite;
//     static const auto colonnes = ColonnesStockees<X, N>(
//         TableSQL("KAL_CIVILITE").Index("IX_KAL_CIVILITE", "NOM"),
//         Ident<&N::Ident, &X::Ident>("PK_KAL_CIVILITE"),
//         Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 25)));
//     return colonnes;
//   }
//   template class TNetXiKSColonnes<TNetCivilite, TypeCivilite, TypeNetCivilite>;
//
// Rows, in the order the fields are converted (a conversion error is chained
// in that order, so the order of the rows is the order of a reading report):
//   Ident<MN, MX>(PK)             the Ident, copied; column IDENT (Cardinal, not
//                                 null) and the primary key of that name (by
//                                 default "PK_" and the table's name)
//   Copie<MN, MX>(sql)            copied both ways
//   Conversion<MN, MX, L, E>(sql) read as L(stored value), written as E(row
//                                 value) (nullptr: nothing that way)
//   Reference<MN, MX, T>(lecture, ecriture, sql, cle[, defaut])
//                                 an Ident to the row number in table T (an
//                                 accessor of TBaseXiKS) under the reading rule,
//                                 back under the writing rule (ReferencesStockees.h);
//                                 defaut: the default row of the rules that have one
//   ReferenceParGenre<MN, MX, MGN, MGX, F>(lecture, ecriture, sql, cle)
//                                 a reference in the table F(base, kind) of the
//                                 kind the stored field MGN (reading) or the row
//                                 field MGX (writing) holds
//   Modifiant<MGN, MN, MX, F>(lecture, ecriture)
//                                 an author (kind and number) stored as its kind
//                                 MGN and its Ident MN in the table F(base, kind)
//   FixeLu<MX>(v)                 a row field always read as v
//   FixeEcrit<MN>(v, sql)         a stored field always written as v
//   Vide()                        the row record emptied before the rows that follow
//   Ligne<L, E[, MN]>()           read by L(context, stored, row, error), written by
//                                 E(context, row, stored, error) (nullptr: nothing);
//                                 MN: the stored field it reads, if one
//   Si<PL, PE>(ligne)             the row ligne, read only when PL(context, stored)
//                                 holds, written only when PE(context, row) holds
//                                 (nullptr: always, false: never); its SQL column
//                                 and key are ligne's whatever the condition (a
//                                 field a row's kind alone carries)
//   Calculee<MN, F>(sql[, cle])   an SQL column whose value is F(stored field)
//   ColonneSeule<MN>(sql[, cle])  the SQL column of a stored field other rows convert
//   ColonneVide(sql)              an SQL column declared and left empty
//   ColonnesParticulieres<D, R>() columns declared by D(structure), filled by
//                                 R(columns, stored record)
//   SousRecord<MN, MX>(rows...)   the rows of the nested records MN and MX (an
//                                 address, a phone number...)
//   Individu<MN, MX, MGN, MGX>(lecture, ecriture, sql)
//                                 a person in the table of the kind of person
//                                 MGN (reading) or MGX (writing) holds
//   CalendrierDeLaPeriodeNotation<N, X>()
//                                 a link's grading calendar, the one of its
//                                 period (read by an earlier row); not written
// MN: the stored field (&TypeNetX::...), MX: the row field (&TypeX::...);
// sql: the field's column (none when left out): SqlTexte, SqlCardinal...;
// cle: its foreign key, Cle("FK_...", "TXi...").
//
// What a row makes: its member pointers, its table's accessor and its
// functions are template arguments, so the reading of a layout is the
// sequence of its rows' statements inlined in one function (a field copy, a
// call of IdentEnNumero per reference), with no call per field through a
// pointer or a virtual function. The SQL part is data (names, sizes) only
// the export reads.
//
// The SQL declaration adds the columns in the order of the rows (or of
// TableSQL(...).Colonnes("A, B, ...") when the export's order differs), the
// primary key, the indexes, then the foreign keys in the order of the rows
// (or of .Cles("FK_A, FK_B, ...")).
//
// An older layout is read by name (TNetXiKSAncien, NetXiKS.h): the fields it
// shares with the current record (same name, same type) are copied into a
// current record, its descriptor may complete current fields from what
// differs (Completer, naming them in ChampsCompletes), the current table's
// rows of the fields thus known read the result (the others, and the older
// fields named in ChampsDifferents, are its descriptor's: ApresLectureArticle).
//
// Only the .cpp of a table includes this header: a table's rows are
// instantiated in its own unit, once (the explicit instantiation above).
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

#include "core/serialisation/ChainesCourtes.h"
#include "model/base/BaseXiKS.h"
#include "model/sql/StructureSQL.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"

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
// The column ANom of AChamps.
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

// The short-string text of an older record; a length above its capacity
// chains the short-string error into AErreur and gives an empty text.
QString TexteChaineCourteStockee(uint16_t ALongueur, const char16_t* ACaracteres, int32_t ACapacite,
                                 Ptr<IResultat>& AErreur);
template <int C>
QString TexteChaineCourteStockee(const TChaineCourte<C>& AChaine, Ptr<IResultat>& AErreur) {
  return TexteChaineCourteStockee(AChaine.FLongueur, AChaine.FCaracteres, C, AErreur);
}

// --- the context of a record's conversion --------------------------------------------------

// What the rows of one record's conversion read, found once per record: the
// planning base (nil for a base of another kind), the table being
// converted (named in the errors; nil: an obsolete table) and the
// descriptor converting it (an older layout's is read only, LectureSeule).
struct TContexteStockage {
  TBaseXiKS* Base = nullptr;
  const TObject* Convertie = nullptr;
  const TNetXiKS* Descripteur = nullptr;
  explicit TContexteStockage(const TNetXiKS& ADescripteur)
      : Base(ADescripteur.BaseXiKS()), Convertie(ADescripteur.TableConvertie()), Descripteur(&ADescripteur) {}
};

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
  template <class N, class X>
  void Lire(const TContexteStockage&, const N& AEnregistrement, X& ARecord, Ptr<IResultat>&) const {
    ARecord.*MX = AEnregistrement.*MN;
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X& ARecord, N& AEnregistrement, Ptr<IResultat>&) const {
    AEnregistrement.*MN = ARecord.*MX;
  }
};

template <auto MN, auto MX>
struct TLigneIdent : TLigneCopie<MN, MX, TColonneSQL<TypeColonneSQL::Cardinal>> {
  const char* ClePrimaire = nullptr;
  const char* NomClePrimaire() const { return ClePrimaire; }
};

template <auto MN, auto MX, auto L, auto E, class S>
struct TLigneConversion : TLigneAvecColonne<MN, S> {
  template <class N, class X>
  void Lire(const TContexteStockage&, const N& AEnregistrement, X& ARecord, Ptr<IResultat>&) const {
    if constexpr (!std::is_null_pointer_v<decltype(L)>) ARecord.*MX = L(AEnregistrement.*MN);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X& ARecord, N& AEnregistrement, Ptr<IResultat>&) const {
    if constexpr (!std::is_null_pointer_v<decltype(E)>) AEnregistrement.*MN = E(ARecord.*MX);
  }
};

// The table of the accessor T of the planning base.
template <auto T>
using TTableDe = std::remove_pointer_t<std::invoke_result_t<decltype(T), const TBaseXiKS*>>;

template <auto MN, auto MX, auto T, class S>
struct TLigneReference : TLigneAvecColonne<MN, S> {
  TypeRegleReference RegleLecture = TypeRegleReference::RR_Obligatoire;
  TypeRegleReference RegleEcriture = TypeRegleReference::RR_Obligatoire;
  // The default row of the reading rules that have one (nil: 0).
  uint32_t (*Defaut)(TTableDe<T>&) = nullptr;

  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    TTableDe<T>* table = AContexte.Base ? (AContexte.Base->*T)() : nullptr;
    ARecord.*MX = IdentEnNumero(table, AEnregistrement.*MN, RegleLecture, AErreur, AContexte.Convertie,
                                Defaut && table ? Defaut(*table) : 0);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    TTableDe<T>* table = AContexte.Base ? (AContexte.Base->*T)() : nullptr;
    AEnregistrement.*MN = NumeroEnIdent(table, ARecord.*MX, RegleEcriture, AErreur, AContexte.Convertie);
  }
};

// A reference whose table depends on a kind: F(base, kind) gives it; the
// kind is the stored field MGN when reading, the row field MGX when writing.
template <auto MN, auto MX, auto MGN, auto MGX, auto F, class S>
struct TLigneReferenceParGenre : TLigneAvecColonne<MN, S> {
  TypeRegleReference RegleLecture = TypeRegleReference::RR_Obligatoire;
  TypeRegleReference RegleEcriture = TypeRegleReference::RR_Obligatoire;

  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    ARecord.*MX = IdentEnNumero(F(AContexte.Base, AEnregistrement.*MGN), AEnregistrement.*MN, RegleLecture, AErreur,
                                AContexte.Convertie);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    AEnregistrement.*MN =
        NumeroEnIdent(F(AContexte.Base, ARecord.*MGX), ARecord.*MX, RegleEcriture, AErreur, AContexte.Convertie);
  }
};

// An author (TypeModifiant: its kind and its number) stored as its kind MGN
// and its Ident MN, in the table F(base, kind) (none: 0, without error).
template <auto MGN, auto MN, auto MX, auto F>
struct TLigneModifiant : TLigneSansColonne {
  static constexpr bool AvecChampStocke = true;
  static std::size_t DecalageStocke() { return DecalageChampStocke<MN>(); }
  TypeRegleReference RegleLecture = TypeRegleReference::RR_Optionnelle;
  TypeRegleReference RegleEcriture = TypeRegleReference::RR_Optionnelle;

  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    TXiClientServeur_* table = F(AContexte.Base, AEnregistrement.*MGN);
    ARecord.*MX = {AEnregistrement.*MGN,
                   table ? IdentEnNumero(table, AEnregistrement.*MN, RegleLecture, AErreur, AContexte.Convertie) : 0};
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    const auto& modifiant = ARecord.*MX;
    TXiClientServeur_* table = F(AContexte.Base, modifiant.Genre);
    AEnregistrement.*MGN = modifiant.Genre;
    AEnregistrement.*MN =
        table ? NumeroEnIdent(table, modifiant.Numero, RegleEcriture, AErreur, AContexte.Convertie) : 0;
  }
};

template <auto MX>
struct TLigneFixeLue : TLigneSansColonne {
  typename TChampDe<MX>::Type Valeur{};
  template <class N, class X>
  void Lire(const TContexteStockage&, const N&, X& ARecord, Ptr<IResultat>&) const {
    ARecord.*MX = Valeur;
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X&, N&, Ptr<IResultat>&) const {}
};

template <auto MN, class S>
struct TLigneFixeEcrite : TLigneAvecColonne<MN, S> {
  typename TChampDe<MN>::Type Valeur{};
  template <class N, class X>
  void Lire(const TContexteStockage&, const N&, X&, Ptr<IResultat>&) const {}
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X&, N& AEnregistrement, Ptr<IResultat>&) const {
    AEnregistrement.*MN = Valeur;
  }
};

struct TLigneVide : TLigneSansColonne {
  template <class N, class X>
  void Lire(const TContexteStockage&, const N&, X& ARecord, Ptr<IResultat>&) const {
    ARecord = X{};
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X&, N&, Ptr<IResultat>&) const {}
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
  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    if constexpr (!std::is_null_pointer_v<decltype(L)>) L(AContexte, AEnregistrement, ARecord, AErreur);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    if constexpr (!std::is_null_pointer_v<decltype(E)>) E(AContexte, ARecord, AEnregistrement, AErreur);
  }
};

// Whether the condition P of a row holds (nullptr: always, false: never).
template <auto P, class V>
bool ConditionLigneStockee(const TContexteStockage& AContexte, const V& AValeur) {
  if constexpr (std::is_null_pointer_v<decltype(P)>) return true;
  else if constexpr (std::is_same_v<decltype(P), bool>) return P;
  else return P(AContexte, AValeur);
}

// The row R under its conditions: PL(context, stored record) for reading,
// PE(context, row record) for writing.
template <auto PL, auto PE, class R>
struct TLigneConditionnelle : R {
  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    if (ConditionLigneStockee<PL>(AContexte, AEnregistrement)) R::Lire(AContexte, AEnregistrement, ARecord, AErreur);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    if (ConditionLigneStockee<PE>(AContexte, ARecord)) R::Ecrire(AContexte, ARecord, AEnregistrement, AErreur);
  }
};

// SQL columns of a row's own: D(structure) declares them, R(columns,
// stored record) fills them (no conversion either way).
template <auto D, auto R>
struct TLigneColonnesParticulieres : TLigneSansColonne {
  template <class N, class X>
  void Lire(const TContexteStockage&, const N&, X&, Ptr<IResultat>&) const {}
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X&, N&, Ptr<IResultat>&) const {}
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
  template <class N, class X>
  void Lire(const TContexteStockage&, const N&, X&, Ptr<IResultat>&) const {}
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X&, N&, Ptr<IResultat>&) const {}
  void DeclarerSQL(TStructureTable& AStructure) const { Sql.Ajouter(AStructure); }
  void DeclarerColonneSQL(TStructureTable& AStructure, const QString& ANom) const {
    if (ANom == QLatin1String(Sql.NomColonne())) Sql.Ajouter(AStructure);
  }
  const char* NomColonne() const { return Sql.NomColonne(); }
};

template <auto MN, auto F, class S>
struct TLigneCalculee : TLigneAvecColonne<MN, S, F> {
  template <class N, class X>
  void Lire(const TContexteStockage&, const N&, X&, Ptr<IResultat>&) const {}
  template <class N, class X>
  void Ecrire(const TContexteStockage&, const X&, N&, Ptr<IResultat>&) const {}
};

// The rows L... of the nested records MN (stored) and MX (row), whose
// columns and keys are the table's.
template <auto MN, auto MX, class... L>
struct TLigneSousRecord {
  static constexpr bool AvecChampStocke = true;
  static std::size_t DecalageStocke() { return DecalageChampStocke<MN>(); }
  std::tuple<L...> Lignes;

  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    std::apply([&](const L&... ALigne) { (ALigne.Lire(AContexte, AEnregistrement.*MN, ARecord.*MX, AErreur), ...); },
               Lignes);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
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
template <auto MN, auto MX, auto L, auto E, class S = TSansColonneSQL>
TLigneConversion<MN, MX, L, E, S> Conversion(S ASql = {}) {
  TLigneConversion<MN, MX, L, E, S> ligne;
  ligne.Sql = ASql;
  return ligne;
}
template <auto MN, auto MX, auto T, class S = TSansColonneSQL>
TLigneReference<MN, MX, T, S> Reference(TypeRegleReference ALecture, TypeRegleReference AEcriture, S ASql = {},
                                        TCleSQL ACle = {}, uint32_t (*ADefaut)(TTableDe<T>&) = nullptr) {
  TLigneReference<MN, MX, T, S> ligne;
  ligne.Sql = ASql;
  ligne.Cle = ACle;
  ligne.RegleLecture = ALecture;
  ligne.RegleEcriture = AEcriture;
  ligne.Defaut = ADefaut;
  return ligne;
}
template <auto MN, auto MX, auto MGN, auto MGX, auto F, class S = TSansColonneSQL>
TLigneReferenceParGenre<MN, MX, MGN, MGX, F, S> ReferenceParGenre(TypeRegleReference ALecture,
                                                                   TypeRegleReference AEcriture, S ASql = {},
                                                                   TCleSQL ACle = {}) {
  TLigneReferenceParGenre<MN, MX, MGN, MGX, F, S> ligne;
  ligne.Sql = ASql;
  ligne.Cle = ACle;
  ligne.RegleLecture = ALecture;
  ligne.RegleEcriture = AEcriture;
  return ligne;
}
template <auto MGN, auto MN, auto MX, auto F>
TLigneModifiant<MGN, MN, MX, F> Modifiant(TypeRegleReference ALecture, TypeRegleReference AEcriture) {
  TLigneModifiant<MGN, MN, MX, F> ligne;
  ligne.RegleLecture = ALecture;
  ligne.RegleEcriture = AEcriture;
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

// --- rows of the stored records several tables share (EnregistrementsPartages.h) ---------

// An administered party (a user or a group): its kind and Ident, found in
// the table of its kind (AdministreEnNetAdministre and back).
template <auto MN, auto MX>
void LireAdministreStocke(const TContexteStockage& AContexte, const typename TChampDe<MN>::Record& AEnregistrement,
                          typename TChampDe<MX>::Record& ARecord, Ptr<IResultat>& AErreur) {
  NetAdministreEnAdministre(AContexte.Base, AEnregistrement.*MN, ARecord.*MX, AErreur);
}
template <auto MN, auto MX>
void EcrireAdministreStocke(const TContexteStockage& AContexte, const typename TChampDe<MX>::Record& ARecord,
                            typename TChampDe<MN>::Record& AEnregistrement, Ptr<IResultat>& AErreur) {
  AdministreEnNetAdministre(AContexte.Base, ARecord.*MX, AEnregistrement.*MN, AErreur);
}
template <auto MN, auto MX>
TLigneParticuliere<&LireAdministreStocke<MN, MX>, &EcrireAdministreStocke<MN, MX>, MN> Administre() {
  return {};
}
// Its SQL columns: the kind's text, and the Ident in the column of its kind
// (the other 0).
QString GenreAdministreSQL(const TypeNetAdministre& AAdministre);
uint32_t IdentUtilisateurSQL(const TypeNetAdministre& AAdministre);
uint32_t IdentGroupeSQL(const TypeNetAdministre& AAdministre);

// A person named by its kind (an ordinal of TypeGenreIndividu): the
// reference read (ALecture: Ident to number) or written under ARegle in the
// table of that kind; a value naming no kind gives 0, without error.
uint32_t IndividuParGenreStocke(const TContexteStockage& AContexte, int32_t AGenre, uint32_t AValeur,
                                TypeRegleReference ARegle, bool ALecture, Ptr<IResultat>& AErreur);

// That person as a row: its kind is the stored field MGN when reading, the
// row field MGX when writing.
template <auto MN, auto MX, auto MGN, auto MGX, class S>
struct TLigneIndividu : TLigneAvecColonne<MN, S> {
  TypeRegleReference RegleLecture = TypeRegleReference::RR_Optionnelle;
  TypeRegleReference RegleEcriture = TypeRegleReference::RR_Optionnelle;

  template <class N, class X>
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    ARecord.*MX =
        IndividuParGenreStocke(AContexte, AEnregistrement.*MGN, AEnregistrement.*MN, RegleLecture, true, AErreur);
  }
  template <class N, class X>
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
    AEnregistrement.*MN = IndividuParGenreStocke(AContexte, ARecord.*MGX, ARecord.*MX, RegleEcriture, false, AErreur);
  }
};
template <auto MN, auto MX, auto MGN, auto MGX, class S = TSansColonneSQL>
TLigneIndividu<MN, MX, MGN, MGX, S> Individu(TypeRegleReference ALecture, TypeRegleReference AEcriture, S ASql = {}) {
  TLigneIndividu<MN, MX, MGN, MGX, S> ligne;
  ligne.Sql = ASql;
  ligne.RegleLecture = ALecture;
  ligne.RegleEcriture = AEcriture;
  return ligne;
}

// The grading calendar of a grading period (0 for none or without the periods' table).
uint32_t CalendrierDeLaPeriodeNotationStocke(TBaseXiKS* ABase, uint32_t APeriode);
template <class N, class X>
void LireCalendrierDeLaPeriodeNotation(const TContexteStockage& AContexte, const N&, X& ARecord, Ptr<IResultat>&) {
  ARecord.NumeroCalendrierNotation = CalendrierDeLaPeriodeNotationStocke(AContexte.Base, ARecord.NumeroPeriodeNotation);
}
// A link to a grading period keeps its period's calendar: set on reading
// (after the period's row), never written.
template <class N, class X>
TLigneParticuliere<&LireCalendrierDeLaPeriodeNotation<N, X>, nullptr> CalendrierDeLaPeriodeNotation() {
  return {};
}

// A stored postal address (TypeNetAdresse) and the row's (TypeAdresse):
// the five texts copied (the four lines of 60 characters, the postal code of
// ATailleCodePostal), then the place, the country and the province under
// the rules, with their foreign keys.
template <auto MN, auto MX>
auto AdresseStockee(TypeRegleReference ALecture, TypeRegleReference AEcriture, int32_t ATailleCodePostal,
                    TCleSQL ALieu, TCleSQL APays, TCleSQL AProvince) {
  using NA = TypeNetAdresse;
  using XA = TypeAdresse;
  return SousRecord<MN, MX>(
      Copie<&NA::Adresse1, &XA::Adresse1>(SqlTexte("ADRESSE1", 60)),
      Copie<&NA::Adresse2, &XA::Adresse2>(SqlTexte("ADRESSE2", 60)),
      Copie<&NA::Adresse3, &XA::Adresse3>(SqlTexte("ADRESSE3", 60)),
      Copie<&NA::Adresse4, &XA::Adresse4>(SqlTexte("ADRESSE4", 60)),
      Copie<&NA::CodePostal, &XA::CodePostal>(SqlTexte("CODEPOSTAL", ATailleCodePostal)),
      Reference<&NA::IdentLieu, &XA::Ville, &TBaseXiKS::XiLieu>(ALecture, AEcriture, SqlReference("IDENTLIEU"), ALieu),
      Reference<&NA::IdentPays, &XA::NumeroPays, &TBaseXiKS::XiPays>(ALecture, AEcriture, SqlReference("IDENTPAYS"),
                                                                    APays),
      Reference<&NA::IdentProvince, &XA::NumeroProvince, &TBaseXiKS::XiProvince>(
          ALecture, AEcriture, SqlReference("IDENTPROVINCE"), AProvince));
}

// A stored mobile number (TypeNetTelephonePortable) and the row's
// (TypeTelephonePortable), copied; columns AIndicatif and ANumero of 20.
template <auto MN, auto MX>
auto TelephonePortableStocke(const char* AIndicatif, const char* ANumero) {
  return SousRecord<MN, MX>(
      Copie<&TypeNetTelephonePortable::Indicatif, &TypeTelephonePortable::Indicatif>(SqlTexte(AIndicatif, 20)),
      Copie<&TypeNetTelephonePortable::Numero, &TypeTelephonePortable::Numero>(SqlTexte(ANumero, 20)));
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
  void Lire(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) const {
    std::apply([&](const L&... ALigne) { (ALigne.Lire(AContexte, AEnregistrement, ARecord, AErreur), ...); }, FLignes);
  }
  // The rows of AActives only (an older layout's reading, see TNetXiKSAncien).
  void LireActives(const TContexteStockage& AContexte, const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur,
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
  void Ecrire(const TContexteStockage& AContexte, const X& ARecord, N& AEnregistrement, Ptr<IResultat>& AErreur) const {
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

// --- the descriptors' definitions ----------------------------------------------------------

template <class D, class X, class N>
void TNetXiKSColonnes<D, X, N>::ConvertirLecture(const N& AEnregistrement, X& ARecord, Ptr<IResultat>& AErreur) {
  const TContexteStockage contexte(*this);
  D::Colonnes().Lire(contexte, AEnregistrement, ARecord, AErreur);
  static_cast<D*>(this)->ApresLectureArticle(AEnregistrement, ARecord, AErreur);
}

template <class D, class X, class N>
void TNetXiKSColonnes<D, X, N>::ConvertirEcriture(const X& ARecord, uint32_t ANumero, bool AMode, N& AEnregistrement,
                                                  Ptr<IResultat>& AErreur) {
  static_cast<D*>(this)->AvantEcritureArticle(ARecord, ANumero, AMode);
  const TContexteStockage contexte(*this);
  D::Colonnes().Ecrire(contexte, ARecord, AEnregistrement, AErreur);
  static_cast<D*>(this)->ApresEcritureArticle(ARecord, AEnregistrement, AErreur);
}

template <class D, class X, class N>
bool TNetXiKSColonnes<D, X, N>::DeclarerStructureSQL(TStructureTable& AStructure) {
  return D::Colonnes().DeclarerStructureSQL(AStructure);
}

template <class D, class X, class N>
void TNetXiKSColonnes<D, X, N>::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  D::Colonnes().RemplirValeursSQL(AChamps, *static_cast<const N*>(AEnregistrement));
}

template <class D, class X, class N>
void TNetXiKSColonnes<D, X, N>::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                       const QHash<QString, TStructureTable*>& AStructures) {
  D::Colonnes().DeclarerClesEtrangeres(AStructure, AStructures);
}

// The name of the field at offset ADecalage of the record AType ("" if none).
QString NomChampStockeA(const TTypeInfo* AType, std::size_t ADecalage);

// How an older layout is read by name: the copy of the fields the older
// record shares with the current one (same name, same type) and the names
// of the current fields then known (those, and the ones its descriptor
// completes). Every field of the older record that the current one does not
// share must be one its descriptor reads (ADifferents): otherwise planning
// raises std::logic_error (a field of a layout would be silently dropped).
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

template <class D, class C, class A>
const TLectureAncienneStockee& TNetXiKSAncien<D, C, A>::Plan() {
  static const TLectureAncienneStockee lecture(TypeInfo<A>(), TypeInfo<typename C::TypeEnregistrementStocke>(),
                                               D::ChampsDifferents(), D::ChampsCompletes());
  return lecture;
}

template <class D, class C, class A>
void TNetXiKSAncien<D, C, A>::ConvertirLecture(const A& AAncien, typename C::TypeRecordStocke& ARecord,
                                               Ptr<IResultat>& AErreur) {
  static const std::vector<bool> actives = C::Colonnes().LignesActives(Plan().ChampsConnus());
  typename C::TypeEnregistrementStocke courant{};
  Plan().Copier(&AAncien, &courant);
  static_cast<D*>(this)->Completer(AAncien, courant, AErreur);
  const TContexteStockage contexte(*this);
  C::Colonnes().LireActives(contexte, courant, ARecord, AErreur, actives);
  static_cast<D*>(this)->ApresLectureArticle(AAncien, courant, ARecord, AErreur);
}

template <class D, class C, class A>
bool TNetXiKSAncien<D, C, A>::DeclarerStructureSQL(TStructureTable& AStructure) {
  if constexpr (D::ExporteSQL) return C::Colonnes().DeclarerStructureSQL(AStructure);
  return false;
}

template <class D, class C, class A>
void TNetXiKSAncien<D, C, A>::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  if constexpr (D::ExporteSQL) {
    // The current record the older one reads as (its conversion errors are the reading's, not the export's).
    const A& ancien = *static_cast<const A*>(AEnregistrement);
    typename C::TypeEnregistrementStocke courant{};
    Plan().Copier(&ancien, &courant);
    Ptr<IResultat> erreur;
    static_cast<D*>(this)->Completer(ancien, courant, erreur);
    C::Colonnes().RemplirValeursSQL(AChamps, courant);
  }
}

template <class D, class C, class A>
void TNetXiKSAncien<D, C, A>::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                     const QHash<QString, TStructureTable*>& AStructures) {
  if constexpr (D::ExporteSQL) C::Colonnes().DeclarerClesEtrangeres(AStructure, AStructures);
}

}  // namespace ks
