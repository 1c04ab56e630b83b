/*
 * Defines the table of the partitions of a class and tells its two sorts apart by the stored name.
 * An empty Nom marks the options partition, shown under a translated label; a partition with a
 * name is of the kind TD. As the class and the name form a unique key, a class has at most one
 * options partition.
 */
#include "model/tables/TableKS_Partition.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePartition, Ident, Nom, NumeroClasse, CouleurParties)

KS_CHAINE_RESSOURCE(TableKS_Partition, Options, "Options")

const TSchemaTable& TXiPartition_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPartition"),
      .Index = {IndexUnique({"NumeroClasse", "Nom"})},
      .References = {Reference("NumeroClasse", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroClasse")},
  };
  return schema;
}

QString TXiPartition_Base::NomOptions() { return TableKS_Partition_RS_Options(); }

QString TXiPartition_Base::NomPartition(uint32_t ANumero) const {
  const TypePartition* partition = static_cast<const TypePartition*>(GetDonneesArticle(ANumero));
  if (!partition) return QString();
  // The label is substituted on reading and never stored, so Nom stays empty.
  return partition->Nom.isEmpty() ? NomOptions() : partition->Nom;
}

void TXiPartition_Base::NumerosPartitionsDeClasseParGenre(uint32_t AClasse, TypeGenreRessource AGenre,
                                                          TCardinalDynArray& AListe) {
  AListe.clear();
  if (AGenre != TypeGenreRessource::TD && AGenre != TypeGenreRessource::Option) return;
  // The stored name is tested, not the displayed one: for partitions "" and "LV2", Option lists
  // the first and TD the second, and one actually named "Options" would count as TD.
  for (uint32_t partition : IdentsParClasse(AClasse))
    if (Lire(partition).Nom.isEmpty() == (AGenre == TypeGenreRessource::Option)) AListe.push_back(partition);
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePartition)

}  // namespace ks
