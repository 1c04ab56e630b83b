/*
 * Describes the table of resource access rows, whose key holds the resource's genre beside its
 * number; the header's lookups run on the indexes listed here.
 */
#include "model/tables/TableKS_ProtectionRessource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeProtectionRessource, Ident, GenreRessource, NumeroRessource, Administre)

const TSchemaTable& TXiProtectionRessource_Base::Schema() {
  // The header relies on the positions, Index(3) for genre with resource and Index(4) for a party.
  // The genre leads the key of Index(3), so a row is found only under the GenreRessource it
  // stores, even when the resource number matches.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiProtectionRessource"),
      .Index = {IndexUnique({"GenreRessource", "NumeroRessource", "Administre"}),
                IndexNonUnique({"Administre.Genre", "Administre.NumeroAdministre"}),
                IndexNonUnique({"NumeroRessource"}), IndexNonUnique({"GenreRessource", "NumeroRessource"}),
                IndexNonUnique({"Administre"})},
      .References = {Reference("NumeroRessource", "TXiRessource", ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeGenreAdministre>(), "Administre.Genre",
                                       "Administre.NumeroAdministre", ZeroRefuse)},
      .TablesGardees = {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur", "TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource"), CorrecteurSuppression("Administre.NumeroAdministre")},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeProtectionRessource)

}  // namespace ks
