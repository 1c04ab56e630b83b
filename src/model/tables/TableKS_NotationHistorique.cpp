/*
 * Describes to the table engine six archive tables of earlier years: calendars, periods, services,
 * modules, students and resources. Each Schema() builds its description once, on the first call,
 * and then returns the same object. The accessors and searches of the header reach an index by its
 * position, so the order of the entries in .Index is part of the contract with them. Periods hang
 * from calendars and modules from a live or archived resource; the other four tables declare no
 * reference.
 */
#include "model/tables/TableKS_NotationHistorique.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCalendrierNotationHistorique, Ident, Annee, Libelle)
KS_TYPE_RECORD_DEFINIE(TypePeriodeNotationHistorique, Ident, Annee, Libelle, NumeroCalendrierNotationHistorique, DateDebut)
KS_TYPE_RECORD_DEFINIE(TypeServiceNotationHistorique, Ident, LibelleMatiere, Facultatif, Coefficient, MoyenneEliminatoireECTS,
               NombrePointsECTS, MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeModuleNotationHistorique, Ident, Annee, Libelle, GenreRessourceHistorique, NumeroRessource,
               Coefficient, Ordre, NombrePointsECTS, MoyenneSeuilECTS)
KS_TYPE_RECORD_DEFINIE(TypeEleveHistorique, Ident, Nom, NomJF, Prenom, DateNaissance, NumeroNational)
KS_TYPE_RECORD_DEFINIE(TypeRessourceHistorique, Ident, Genre, Code, Nom, Prenom, ECTSAttributionParModule, ECTSAvecRattrapage,
               ECTSNoteSeuilRattrapage)

const TSchemaTable& TXiCalendrierNotationHistorique_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCalendrierNotationHistorique"),
      .Index = {IndexUnique({"Annee", "Libelle"})},
  };
  return schema;
}

const TSchemaTable& TXiPeriodeNotationHistorique_Base::Schema() {
  // The calendar leads the second index so that IdentsParCalendrier can search on it alone. A
  // period may have no calendar (0), but one that names a calendar is deleted with it rather than
  // reset to 0.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPeriodeNotationHistorique"),
      .Index = {IndexUnique({"Annee", "Libelle"}),
                IndexNonUnique({"NumeroCalendrierNotationHistorique", "DateDebut", "Libelle"})},
      .References = {Reference("NumeroCalendrierNotationHistorique", "TXiCalendrierNotationHistorique", ZeroAutorise)},
      .TablesGardees = {"TXiCalendrierNotationHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroCalendrierNotationHistorique")},
  };
  return schema;
}

const TSchemaTable& TXiServiceNotationHistorique_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiServiceNotationHistorique"),
      .Index = {IndexNonUnique({"LibelleMatiere"})},
  };
  return schema;
}

const TSchemaTable& TXiModuleNotationHistorique_Base::Schema() {
  // The resource is found through two fields, so both tables it may live in are kept. The year
  // leads the two unique indexes: order 1 can be used once for a resource in 2020 and again in
  // 2021, but not twice in 2020. The third index leaves the year out, which lets
  // IdentsParRessource search across years.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiModuleNotationHistorique"),
      .Index = {IndexUnique({"Annee", "GenreRessourceHistorique", "NumeroRessource", "Ordre"}),
                IndexUnique({"Annee", "GenreRessourceHistorique", "NumeroRessource", "Libelle"}),
                IndexNonUnique({"GenreRessourceHistorique", "NumeroRessource"})},
      .References = {DeclarerReferencementGenreTableHistorique("NumeroRessource", "GenreRessourceHistorique",
                                                               ZeroRefuse)},
      .TablesGardees = {"TXiRessource", "TXiRessourceHistorique"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource")},
  };
  return schema;
}

const TSchemaTable& TXiEleveHistorique_Base::Schema() {
  // NomJF is not in the key: two rows that differ only by it collide. Namesakes born on the same
  // day need different values of NumeroNational.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiEleveHistorique"),
      .Index = {IndexUnique({"Nom", "Prenom", "DateNaissance", "NumeroNational"})},
  };
  return schema;
}

const TSchemaTable& TXiRessourceHistorique_Base::Schema() {
  // Not unique: two archived resources may carry the same kind, names and code, so only Ident
  // tells them apart.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRessourceHistorique"),
      .Index = {IndexNonUnique({"Genre", "Nom", "Prenom", "Code"})},
  };
  return schema;
}

TypeGenreRessource TXiRessourceHistorique::Genre(uint32_t ANumero) const {
  const auto* r = static_cast<const TypeRessourceHistorique*>(GetDonneesArticle(ANumero));
  // The record's own default kind is Professeur, so a missing row is answered here explicitly.
  // Classe as a result therefore does not prove that the row exists.
  return r ? r->Genre : TypeGenreRessource::Classe;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCalendrierNotationHistorique)
KS_TABLE_INSTANCES(TypePeriodeNotationHistorique)
KS_TABLE_INSTANCES(TypeServiceNotationHistorique)
KS_TABLE_INSTANCES(TypeModuleNotationHistorique)
KS_TABLE_INSTANCES(TypeEleveHistorique)
KS_TABLE_INSTANCES(TypeRessourceHistorique)

KS_CLASSE_DEFINIE(TXiModuleNotationHistorique)

}  // namespace ks
