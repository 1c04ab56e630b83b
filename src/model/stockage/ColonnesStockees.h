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
//   Element<MN, MX, I>(sql)       copied both ways with the element I of the
//                                 row's array MX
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
// The rows that need no planning base, the column table itself and the
// reading by name are model/colonnes/ColonnesDeclarees.h (the users base
// declares its layouts on them too); this header adds the planning's.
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
#include "model/colonnes/ColonnesDeclarees.h"
#include "model/sql/StructureSQL.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"

namespace ks {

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

// --- the makers of the planning's rows ---------------------------------------------------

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
