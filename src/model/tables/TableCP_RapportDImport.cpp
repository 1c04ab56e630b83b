#include "model/tables/TableCP_RapportDImport.h"

#include "core/system/CheminsSousRacine.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRapportDImport, Ident, Libelle, Date, Createur, NumeroFichierExterne, ProduitsUtilisateurs)
KS_TYPE_RECORD_DEFINIE(TypeSourceImportAuto, Ident, TypeDonnees, DateDImport, SansErreur, LignesOK, CauseErreur, CheminFichier,
               NomFichier, DateModifFichier, ProduitsUtilisateurs)

const TSchemaTable& TXiRapportDImport_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRapportDImport"),
      .Index = {IndexNonUnique({"Libelle", "Date"}), IndexNonUnique({"NumeroFichierExterne"})},
      .References = {Reference("NumeroFichierExterne", "TXiFichierExterne", ZeroAutorise)},
      .TablesGardees = {"TXiFichierExterne"},
      .Correcteurs = {CorrecteurZero("NumeroFichierExterne")},
  };
  return schema;
}

QString TXiRapportDImport_Base::CheminRelatifDuFichier(const QString& ANom) {
  return VerifierNomFichierSimple(ANom) + QStringLiteral(".xml");
}

const TSchemaTable& TXiSourceImportAuto_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiSourceImportAuto"),
      // Per type of data: the failed runs, then the error-free ones, each from the most recent.
      .Index = {IndexUnique({"TypeDonnees", "SansErreur", "!DateDImport"})},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRapportDImport)
KS_TABLE_INSTANCES(TypeSourceImportAuto)

}  // namespace ks
