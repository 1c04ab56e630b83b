/*
 * Describes the table of parent and child courses and lists the children of a parent. Both
 * references point to the course table, so a single guarded table covers them.
 */
#include "model/tables/TableKS_RelationParenteCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationParenteCours, Ident, NumeroCoursPere, NumeroCoursFils)

const TSchemaTable& TXiRelationParenteCours_Base::Schema() {
  // The parent and child index needs no uniqueness of its own: the unique index on the child
  // already rules out a repeated pair.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationParenteCours"),
      .Index = {IndexNonUnique({"NumeroCoursPere", "NumeroCoursFils"}), IndexUnique({"NumeroCoursFils"})},
      .References = {Reference("NumeroCoursFils", "TXiCours", ZeroRefuse),
                     Reference("NumeroCoursPere", "TXiCours", ZeroRefuse)},
      .TablesGardees = {"TXiCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroCoursPere"), CorrecteurSuppression("NumeroCoursFils")},
  };
  return schema;
}

TCardinalDynArray TXiRelationParenteCours_Base::NumerosCoursFils(uint32_t APere) {
  TCardinalDynArray fils = TrouverNumeros(IndexPereFils(), APere);
  // The loop variable is a reference: each row number is overwritten in place by the child it
  // names, which keeps the index order.
  for (uint32_t& numero : fils) numero = Lire(numero).NumeroCoursFils;
  return fils;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationParenteCours)

}  // namespace ks
