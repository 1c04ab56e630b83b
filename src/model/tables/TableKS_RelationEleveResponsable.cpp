/*
 * Describes the table that links students to responsible persons and lists the persons of one
 * student. The two unique indexes carry the table's rules, one row per student and person and one
 * per student and rank, while the others serve lookups by position through the header's accessors.
 */
#include "model/tables/TableKS_RelationEleveResponsable.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationEleveResponsable, Ident, NumeroEleve, NumeroResponsable, Niveau, NumeroLienParente)

const TSchemaTable& TXiRelationEleveResponsable_Base::Schema() {
  // The kinship is the one reference that may be 0, so it alone takes CorrecteurZero; a link
  // without its student or its person would mean nothing.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationEleveResponsable"),
      .Index = {IndexUnique({"NumeroEleve", "NumeroResponsable"}),
                IndexNonUnique({"NumeroResponsable", "NumeroEleve"}), IndexUnique({"NumeroEleve", "Niveau"}),
                IndexNonUnique({"Niveau"}), IndexNonUnique({"NumeroLienParente"})},
      .References = {Reference("NumeroEleve", "TXiEleve", ZeroRefuse),
                     Reference("NumeroLienParente", "TXiLienParente", ZeroAutorise),
                     Reference("NumeroResponsable", "TXiResponsable", ZeroRefuse)},
      .TablesGardees = {"TXiEleve", "TXiLienParente", "TXiResponsable"},
      .Correcteurs = {CorrecteurSuppression("NumeroEleve"), CorrecteurSuppression("NumeroResponsable"),
                      CorrecteurZero("NumeroLienParente")},
  };
  return schema;
}

// Walks the student and person index, so the order is by person and not by rank: person 40 at rank
// 1 and person 12 at rank 2 give {12, 40}. Use IdentsParEleve where the rank matters.
TCardinalDynArray TXiRelationEleveResponsable_Base::NumerosResponsablesDeEleve(uint32_t ANumeroEleve) {
  TCardinalDynArray responsables;
  for (uint32_t lien : TrouverNumeros(IndexEleveResponsable(), ANumeroEleve))
    responsables.push_back(Lire(lien).NumeroResponsable);
  return responsables;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationEleveResponsable)

}  // namespace ks
