/*
 * Maps seven curriculum tables between their in-memory records, their stored records and their SQL
 * columns. Each Colonnes builds one list that pairs a stored field with a record field, says how
 * the value is converted and, for most entries, which SQL column it fills. Links between tables
 * are stored as identifiers and held in memory as numbers, so reference entries name the table
 * accessor of TBaseXiKS used to translate. The element of a brought subject needs its own pair of
 * functions, because its table depends on the genre. Older layouts are tied to the current
 * classes, and the instanciators at the end pair each table with its current class.
 */
#include "model/stockage/NetTableKS_Cursus.h"

#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetCursus, Ident, Libelle, Code, IdentProprietaire)
KS_TYPE_RECORD_DEFINIE(TypeNetModule, Ident, Libelle, Code, IdentProprietaire)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCursusModule, Ident, IdentCursus, IdentModule)
KS_TYPE_RECORD_DEFINIE(TypeNetMatiereCursus, Ident, IdentMatiere, GenreApport, IdentElement, IdentLibelleMatiereCursus, Nature)
KS_TYPE_RECORD_DEFINIE(TypeNetMatiereCursusAvant12_0_0, Ident, IdentMatiere, GenreApport, IdentElement,
               IdentLibelleMatiereCursus, Nature, ECTS)
KS_TYPE_RECORD_DEFINIE(TypeNetLibelleMatiereCursus, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetLibelleMatiereCursusAvant12_0_0, Ident, Libelle, ECTS)
KS_TYPE_RECORD_DEFINIE(TypeNetApportCursus, Ident, IdentMatiereCursus, IdentType, QuotiteMatiere)
KS_TYPE_RECORD_DEFINIE(TypeNetPersonnalisationCursus, Ident, IdentRessourceCursus, IdentApportCursus)

namespace net_table_cursus {

// The table of a brought subject's element by its genre (cursus or module).
TXiClientServeur_* ElementsNTC(TBaseXiKS* ABase, uint8_t AGenre) {
  // A null base gives a null table, which the two element functions below pass on as it is to
  // IdentEnNumero or NumeroEnIdent.
  if (!ABase) return nullptr;
  switch (AGenre) {
    case uint8_t(TypeGenreApport::ApportCursus): return ABase->XiCursus();
    case uint8_t(TypeGenreApport::ApportModule): return ABase->XiModule();
    // The element functions test the genre with GenreApportConnuNTC before calling, so they don't
    // reach this case. A new genre needs both a case here and a wider test there: with the test
    // alone, its lookup would get a null table.
    default: return nullptr;
  }
}

// One comparison is enough because the byte is unsigned and ApportModule is taken as the highest
// ordinal. A genre added after it counts as unknown until this bound moves: its element would be
// read and written as 0 and its SQL text would be null.
bool GenreApportConnuNTC(uint8_t AGenre) { return AGenre <= uint8_t(TypeGenreApport::ApportModule); }

// The element, in the table of its genre; a genre outside the two gives 0 without error.
void LireElementNTC(const TContexteStockage& AContexte, const TypeNetMatiereCursus& AEnr, TypeMatiereCursus& ARecord,
                    Ptr<IResultat>& AErreur) {
  // The genre comes from the stored record, not from ARecord.GenreApport, so the result doesn't
  // depend on whether the genre has already been converted. The same identifier means different
  // things by genre: 7 is looked up among the curricula for ApportCursus and among the modules for
  // ApportModule. The test comes first so that an unknown genre skips the mandatory lookup and
  // leaves AErreur untouched.
  ARecord.NumeroElement = GenreApportConnuNTC(AEnr.GenreApport)
                              ? IdentEnNumero(ElementsNTC(AContexte.Base, AEnr.GenreApport), AEnr.IdentElement,
                                              TypeRegleReference::RR_Obligatoire, AErreur, AContexte.Convertie)
                              : 0;
}
// The reverse of LireElementNTC, with the genre taken this time from the in-memory record. For an
// unknown genre the element is stored as 0 whatever NumeroElement holds, while GenreApportEcritNTC
// still writes the genre byte.
void EcrireElementNTC(const TContexteStockage& AContexte, const TypeMatiereCursus& ARecord, TypeNetMatiereCursus& AEnr,
                      Ptr<IResultat>& AErreur) {
  const uint8_t genre = uint8_t(ARecord.GenreApport);
  AEnr.IdentElement = GenreApportConnuNTC(genre)
                          ? NumeroEnIdent(ElementsNTC(AContexte.Base, genre), ARecord.NumeroElement,
                                          TypeRegleReference::RR_Obligatoire, AErreur, AContexte.Convertie)
                          : 0;
}

// No range check on reading: an unknown byte is neither refused nor replaced by a default. The
// functions that depend on the genre's meaning do the test themselves.
TypeGenreApport GenreApportLuNTC(uint8_t AGenre) { return static_cast<TypeGenreApport>(AGenre); }
uint8_t GenreApportEcritNTC(TypeGenreApport AGenre) { return uint8_t(AGenre); }
// The test keeps GenreApportEnChaine to the two known genres; another byte gives a null QString
// instead of a name.
QString GenreApportSQLNTC(uint8_t AGenre) {
  return GenreApportConnuNTC(AGenre) ? GenreApportEnChaine(static_cast<TypeGenreApport>(AGenre)) : QString();
}
TypeNatureApport NatureLueNTC(uint8_t ANature) { return static_cast<TypeNatureApport>(ANature); }
uint8_t NatureEcriteNTC(TypeNatureApport ANature) { return uint8_t(ANature); }
QString NatureSQLNTC(uint8_t ANature) { return NatureApportEnChaine(static_cast<TypeNatureApport>(ANature)); }

// The columns of a curriculum or a module: texts copied, the owner lenient on
// reading, optional on writing; the unique index on LIBELLE, CODE.
template <class X, class N>
auto ColonnesCursusOuModuleNTC(const char* ATable, const char* AIndex, int32_t ATailleLibelle, const char* ACle) {
  using enum TypeRegleReference;
  // Shared by two record pairs, so X and N must name these members identically: Proprietaire in X,
  // IdentProprietaire in N. Renaming one in TypeCursus alone stops the compilation. LIBELLE is
  // declared NonNul, but CODE and IDENTPROPRIETAIRE are not. The label size and the foreign key
  // name are parameters because the two tables differ there.
  return ColonnesStockees<X, N>(
      TableSQL(ATable).Index(AIndex, "LIBELLE, CODE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", ATailleLibelle, NonNul)),
      Copie<&N::Code, &X::Code>(SqlTexte("CODE", 20)),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"), Cle(ACle, "TXiCopieUtilisateur")));
}

}  // namespace net_table_cursus

using namespace net_table_cursus;

// --- curricula -------------------------------------------------------------------------------

const auto& TNetCursus::Colonnes() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // and later calls do no rebuilding. The other Colonnes work the same way.
  static const auto colonnes =
      ColonnesCursusOuModuleNTC<TypeCursus, TypeNetCursus>("KAL_CURSUS", "IX_KAL_CURSUS", 50, "FK_CURSUSPROPRIO");
  return colonnes;
}
// The return type of Colonnes is deduced from its body, so this instantiation must stay below it:
// a use of Colonnes before its body doesn't compile. The same order holds for each table that
// follows.
template class TNetXiKSColonnes<TNetCursus, TypeCursus, TypeNetCursus>;

// --- modules ---------------------------------------------------------------------------------

const auto& TNetModule::Colonnes() {
  // Same list as for the curricula, except that the module label has 255 characters in SQL instead
  // of 50.
  static const auto colonnes =
      ColonnesCursusOuModuleNTC<TypeModule, TypeNetModule>("KAL_MODULE", "IX_KAL_MODULE", 255, "FK_MODULEPROPRIO");
  return colonnes;
}
template class TNetXiKSColonnes<TNetModule, TypeModule, TypeNetModule>;

// --- modules of a curriculum -----------------------------------------------------------------

const auto& TNetRelationCursusModule::Colonnes() {
  using N = TypeNetRelationCursusModule;
  using X = TypeRelationCursusModule;
  using enum TypeRegleReference;
  // A row means nothing without both ends, hence two mandatory references and two NonNul columns.
  // The index starts with IDENTCURSUS, which suits a search for the modules of one curriculum.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_CURSUSMODULE").Index("IX_KAL_REL_CURSUSMODULE", "IDENTCURSUS, IDENTMODULE"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentCursus, &X::NumeroCursus, &TBaseXiKS::XiCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCURSUS", NonNul), Cle("FK_REL_CURSUSMODULECURSUS", "TXiCursus")),
      Reference<&N::IdentModule, &X::NumeroModule, &TBaseXiKS::XiModule>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMODULE", NonNul), Cle("FK_REL_CURSUSMODULEMODULE", "TXiModule")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationCursusModule, TypeRelationCursusModule, TypeNetRelationCursusModule>;

// --- brought subjects ------------------------------------------------------------------------

const auto& TNetMatiereCursus::Colonnes() {
  using N = TypeNetMatiereCursus;
  using X = TypeMatiereCursus;
  using enum TypeRegleReference;
  // The index puts GENREAPPORT before IDENTELEMENT because an element identifier is ambiguous
  // without its genre. Two fields are split into two entries, one that converts the value and one
  // that only describes the SQL column: IdentElement, whose conversion needs the whole record, and
  // Nature, whose column is listed after the label reference though its conversion comes before.
  // Changing either field means looking at both of its entries.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_MatiereCursus").Index("IX_KAL_MatiereCursus", "GENREAPPORT, IDENTELEMENT, IDENTMATIERE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_MatiereCursus"),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERE", NonNul), Cle("FK_MatiereCursusMATIERE", "TXiMatiere")),
      Conversion<&N::GenreApport, &X::GenreApport, &GenreApportLuNTC, &GenreApportEcritNTC>(
          SqlTexte("GENREAPPORT", 50, &GenreApportSQLNTC)),
      // The element points to curricula or to modules: no foreign key.
      Ligne<&LireElementNTC, &EcrireElementNTC, &N::IdentElement>(),
      ColonneSeule<&N::IdentElement>(SqlReference("IDENTELEMENT", NonNul)),
      Conversion<&N::Nature, &X::Nature, &NatureLueNTC, &NatureEcriteNTC>(),
      Reference<&N::IdentLibelleMatiereCursus, &X::NumeroLibelle, &TBaseXiKS::XiLibelleMatiereCursus>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTLIBELLEMATIERECURSUS"),
          Cle("FK_MatiereCursusLIBELLE", "TXiLibelleMatiereCursus")),
      ColonneSeule<&N::Nature>(SqlTexte("NATUREAPPORT", 50, &NatureSQLNTC)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetMatiereCursus, TypeMatiereCursus, TypeNetMatiereCursus>;
// The older record only has ECTS in addition, with no counterpart in the current one, so there is
// nothing to convert and no Completer, unlike the contributions.
template class TNetXiKSAncien<TNetMatiereCursusAvant12_0_0, TNetMatiereCursus, TypeNetMatiereCursusAvant12_0_0>;

// --- labels of brought subjects --------------------------------------------------------------

const auto& TNetLibelleMatiereCursus::Colonnes() {
  using N = TypeNetLibelleMatiereCursus;
  using X = TypeLibelleMatiereCursus;
  // The simplest list here: no reference and no index. Brought subjects point to these rows
  // through NumeroLibelle, which is optional, so a subject may have no label.
  static const auto colonnes = ColonnesStockees<X, N>(TableSQL("KAL_LIBELLEMATIERECURSUS"),
                                                      Ident<&N::Ident, &X::Ident>(),
                                                      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 50)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetLibelleMatiereCursus, TypeLibelleMatiereCursus, TypeNetLibelleMatiereCursus>;
template class TNetXiKSAncien<TNetLibelleMatiereCursusAvant12_0_0, TNetLibelleMatiereCursus,
                              TypeNetLibelleMatiereCursusAvant12_0_0>;

// --- contributions ---------------------------------------------------------------------------

const auto& TNetApportCursus::Colonnes() {
  using N = TypeNetApportCursus;
  using X = TypeApportCursus;
  using enum TypeRegleReference;
  // The column order is spelled out because it differs from the order of the entries: APPORT comes
  // second in the table but last in the list. A column that is added or renamed must be changed in
  // both places.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_APPORTCURSUS")
          .Index("IX_KAL_APPORTCURSUS", "IDENTMATIERECURSUS, IDENTTYPE")
          .Colonnes("IDENT, APPORT, IDENTMATIERECURSUS, IDENTTYPE"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentMatiereCursus, &X::NumeroMatiereCursus, &TBaseXiKS::XiMatiereCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERECURSUS", NonNul),
          Cle("FK_APPORTCURSUSMATIERECURSUS", "TXiMatiereCursus")),
      Reference<&N::IdentType, &X::NumeroType, &TBaseXiKS::XiTypologieCours>(
          RR_Tolerante, RR_Tolerante, SqlReference("IDENTTYPE", NonNul), Cle("FK_APPORTCURSUSTYPE", "TXiTypologieCours")),
      Copie<&N::QuotiteMatiere, &X::QuotiteMatiere>(SqlEntier("APPORT")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetApportCursus, TypeApportCursus, TypeNetApportCursus>;

// Sets the quota alone and reports no error; the other three fields of ACourant are not touched
// here.
void TNetApportCursusAvant11_0_0::Completer(const TypeNetApportCursus& AAncien, TypeNetApportCursus& ACourant,
                                            Ptr<IResultat>&) {
  // Converts hundredths of an hour to minutes: 150, an hour and a half, becomes 90. Both layouts
  // share one record type, so the compiler can't tell the units apart. Applied to a quota already
  // in minutes, it would turn 90 into 54.
  ACourant.QuotiteMatiere = TCustomTime::CentihourToMinute(AAncien.QuotiteMatiere);
}
// The stored record type is the same as the current one; what sets this layout apart is the unit
// handled by Completer.
template class TNetXiKSAncien<TNetApportCursusAvant11_0_0, TNetApportCursus, TypeNetApportCursus>;

// --- personal choices ------------------------------------------------------------------------

const auto& TNetPersonnalisationCursus::Colonnes() {
  using N = TypeNetPersonnalisationCursus;
  using X = TypePersonnalisationCursus;
  using enum TypeRegleReference;
  // Links a resource's curriculum to one contribution, both mandatory. The contribution leads in
  // turn to its brought subject, and from there to the curriculum or module, so none of that is
  // repeated in this row.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PersonnalisationCursus")
          .Index("IX_KAL_PERSONNALISATIONCURSUS", "IDENTRESSOURCECURSUS, IDENTAPPORTCURSUS"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_PERSONNALISATIONCURSUS"),
      Reference<&N::IdentRessourceCursus, &X::NoRessourceCursus, &TBaseXiKS::XiRessourceCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCECURSUS", NonNul),
          Cle("FK_PERSONNALISATIONCURSUSRESS", "TXiRessourceCursus")),
      Reference<&N::IdentApportCursus, &X::NoApportCursus, &TBaseXiKS::XiApportCursus>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTAPPORTCURSUS", NonNul),
          Cle("FK_PERSONNALISATIONCURSUSAPP", "TXiApportCursus")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPersonnalisationCursus, TypePersonnalisationCursus, TypeNetPersonnalisationCursus>;

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateurCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The instanciators differ only in their template arguments: the instanciator itself, then the
  // stored class of its table. A mismatched pair would tie a table to another table's columns.
  return InstancierTableKS<TInstanciateurCursus, TNetCursus>(ANetBase, ALigne);
}

TNetXi* TInstanciateurModule::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurModule, TNetModule>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationCursusModule::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationCursusModule, TNetRelationCursusModule>(ANetBase, ALigne);
}

TNetXi* TInstanciateurMatiereCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurMatiereCursus, TNetMatiereCursus>(ANetBase, ALigne);
}

TNetXi* TInstanciateurLibelleMatiereCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLibelleMatiereCursus, TNetLibelleMatiereCursus>(ANetBase, ALigne);
}

// Names the current class alone, although contributions also have an older layout; that one is
// linked to TNetApportCursus by the second argument of its TNetXiKSAncien base.
TNetXi* TInstanciateurApportCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurApportCursus, TNetApportCursus>(ANetBase, ALigne);
}

TNetXi* TInstanciateurPersonnalisationCursus::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPersonnalisationCursus, TNetPersonnalisationCursus>(ANetBase, ALigne);
}

}  // namespace ks
