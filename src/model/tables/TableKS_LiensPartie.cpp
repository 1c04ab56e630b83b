/*
 * Stores links between parts and answers queries that ignore their direction. Each query reads
 * both columns through their own index and merges the results in a set, which drops repeats.
 */
#include "model/tables/TableKS_LiensPartie.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLiensPartie, Ident, NumeroRessource1, NumeroRessource2)

const TSchemaTable& TXiLiensPartie_Base::Schema() {
  // The second index starts with NumeroRessource2 so that IdentsParRessource2 can search on that
  // column alone.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiLiensPartie"),
      .Index = {IndexUnique({"NumeroRessource1", "NumeroRessource2"}),
                IndexNonUnique({"NumeroRessource2", "NumeroRessource1"})},
      .References = {Reference("NumeroRessource1", "TXiRessource", ZeroRefuse),
                     Reference("NumeroRessource2", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroRessource1"), CorrecteurSuppression("NumeroRessource2")},
  };
  return schema;
}

TCardinalDynArray TXiLiensPartie::RessourcesLiees(uint32_t ARessource) {
  // With (5, 9) and (9, 5) stored, part 5 gets 9 from both loops and returns it once.
  TypeEnsembleCardinal ressources;
  for (uint32_t lien : IdentsParRessource1(ARessource)) ressources.Add(Lire(lien).NumeroRessource2);
  for (uint32_t lien : IdentsParRessource2(ARessource)) ressources.Add(Lire(lien).NumeroRessource1);
  return ressources.Items();
}

TCardinalDynArray TXiLiensPartie::IdentsLiensDeRessource(uint32_t ARessource) {
  // Here those two links both come back, since their row numbers differ; a row naming the part in
  // both columns would come back once.
  TypeEnsembleCardinal liens;
  for (uint32_t lien : IdentsParRessource1(ARessource)) liens.Add(lien);
  for (uint32_t lien : IdentsParRessource2(ARessource)) liens.Add(lien);
  return liens.Items();
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeLiensPartie)

}  // namespace ks
