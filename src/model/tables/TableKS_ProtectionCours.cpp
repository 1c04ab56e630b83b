/*
 * Describes the table of course access rows to the schema base and gives one lookup, which the two
 * public lists of the header share, differing only in the kind they pass.
 */
#include "model/tables/TableKS_ProtectionCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeProtectionCours, Ident, NumeroCours, Administre)

const TSchemaTable& TXiProtectionCours_Base::Schema() {
  // The header picks these indexes by position, Index(3) for a party and Index(4) for a course
  // with or without a kind, so inserting or moving an entry changes what those lookups search.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiProtectionCours"),
      .Index = {IndexUnique({"NumeroCours", "Administre"}),
                IndexNonUnique({"Administre.Genre", "Administre.NumeroAdministre"}), IndexNonUnique({"NumeroCours"}),
                IndexNonUnique({"Administre"}), IndexNonUnique({"NumeroCours", "Administre.Genre"})},
      .References = {Reference("NumeroCours", "TXiCours", ZeroRefuse),
                     ReferenceParGenre(TypeInfo<TypeGenreAdministre>(), "Administre.Genre",
                                       "Administre.NumeroAdministre", ZeroRefuse)},
      .TablesGardees = {"TXiCopieGroupeUtilisateur", "TXiCopieUtilisateur", "TXiCours"},
      .Correcteurs = {CorrecteurSuppression("NumeroCours"), CorrecteurSuppression("Administre.NumeroAdministre")},
  };
  return schema;
}

TCardinalDynArray TXiProtectionCours::NumerosAdministresDeCours(uint32_t ACours, TypeGenreAdministre AGenre) {
  TCardinalDynArray numeros = IdentsParCoursEtGenreAdministre(ACours, AGenre);
  // Overwrites each row ident with the number it leads to, keeping index order: rows {12, 15}
  // naming users 3 and 8 give {3, 8}.
  for (uint32_t& numero : numeros) numero = Lire(numero).Administre.NumeroAdministre;
  return numeros;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeProtectionCours)

}  // namespace ks
