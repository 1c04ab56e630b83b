/*
 * Describes the table of course template access rows: its keys, its references and the tables it
 * keeps; the lookups in the header run on the indexes listed here.
 */
#include "model/tables/TableKS_ProtectionModeleCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeProtectionModeleCours, Ident, NumeroModeleCours, Administre)

const TSchemaTable& TXiProtectionModeleCours_Base::Schema() {
  // Positions matter: the header searches Index(0) for a template with a party and Index(2) for a
  // template alone. As Index(0) is unique, the first row found there is the only one for that
  // pair.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiProtectionModeleCours"),
      .Index = {IndexUnique({"NumeroModeleCours", "Administre"}),
                IndexNonUnique({"Administre.Genre", "Administre.NumeroAdministre"}),
                IndexNonUnique({"NumeroModeleCours"}), IndexNonUnique({"Administre"})},
      .References = {Reference("NumeroModeleCours", "TXiModeleCours", ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeGenreAdministre>(), "Administre.Genre",
                                       "Administre.NumeroAdministre", ZeroRefuse)},
      .TablesGardees = {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur", "TXiModeleCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroModeleCours"),
                      CorrecteurSuppression("Administre.NumeroAdministre")},
  };
  return schema;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeProtectionModeleCours)

}  // namespace ks
