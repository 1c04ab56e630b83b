/*
 * Describes the print-format table and derives the file name under which a format is stored.
 */
#include "model/tables/TableKS_FormatImpression.h"

#include "core/system/CheminsSousRacine.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeFormatImpression, Ident, NomDuFormat, GenreFormat, NumeroFichierExterne, DateModification)

const TSchemaTable& TXiFormatImpression_Base::Schema() {
  // The exclamation mark makes DateModification descend within a kind, which gives
  // IdentsParGenreEtDate its latest-first order; NomDuFormat then separates formats changed at the
  // same moment.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiFormatImpression"),
      .Index = {IndexUnique({"GenreFormat", "NomDuFormat"}),
                IndexUnique({"GenreFormat", "!DateModification", "NomDuFormat"}),
                IndexNonUnique({"NumeroFichierExterne"})},
      .References = {Reference("NumeroFichierExterne", "TXiFichierExterne", ZeroRefuse)},
      .TablesGardees = {"TXiFichierExterne"},
      .Correcteurs = {CorrecteurSuppression("NumeroFichierExterne")},
  };
  return schema;
}

QString TXiFormatImpression_Base::NomFichierFormat(const QString& ANom, TypeGenreFormatImpression AGenre) {
  // The check comes before the suffix, so a refused name yields no file name. A model "Bulletin"
  // becomes "Bulletin.mimp"; a personal format stays "Bulletin".
  const QString nom = VerifierNomFichierSimple(ANom);
  return AGenre == TypeGenreFormatImpression::GFI_Modele ? nom + QStringLiteral(".mimp") : nom;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeFormatImpression)

}  // namespace ks
