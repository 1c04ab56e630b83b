/*
 * Describes a table of directed journeys, where A to B and B to A are separate rows, and adds a
 * search for those touching a site at either end.
 */
#include "model/tables/TableKS_TrajetSite.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeTrajetSite, Ident, NumeroSiteA, NumeroSiteB, DureeTrajet)

const TSchemaTable& TXiTrajetSite_Base::Schema() {
  // The second index holds the same pair reversed, so arrivals at a site come out ordered by
  // departure.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiTrajetSite"),
      .Index = {IndexUnique({"NumeroSiteA", "NumeroSiteB"}), IndexNonUnique({"NumeroSiteB", "NumeroSiteA"})},
      .References = {Reference("NumeroSiteA", "TXiSite", ZeroRefuse), Reference("NumeroSiteB", "TXiSite", ZeroRefuse)},
      .TablesGardees = {"TXiSite"},
      .Correcteurs = {CorrecteurSuppression("NumeroSiteA"), CorrecteurSuppression("NumeroSiteB")},
  };
  return schema;
}

TCardinalDynArray TXiTrajetSite::IdentsParSite(uint32_t ASite) const {
  TCardinalDynArray numeros;
  for (uint32_t numero : Numeros()) {
    const auto& trajet = *static_cast<const TypeTrajetSite*>(ContenuParNumero(numero));
    // Testing both ends in one pass lists a journey from a site to itself once, where joining two
    // index lookups would list it twice.
    if (trajet.NumeroSiteA == ASite || trajet.NumeroSiteB == ASite) numeros.push_back(numero);
  }
  return numeros;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeTrajetSite)

}  // namespace ks
