/*
 * Implements the table of course typologies around one stored number, the default typology. The
 * header's setter writes that number; the deletion rule and the list without the default read it.
 * Emptying the table resets it to 0, so it has to be set again once rows are back. The schema
 * gives one unique index, on the name, which serves both the search by name and the list in name
 * order.
 */
#include "model/tables/TableKS_TypologieCours.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeTypologieCours, Ident, Couleur, Nom)

KS_CHAINE_RESSOURCE(TableKS_TypologieCours, Aucun, "Aucun")

const TSchemaTable& TXiTypologieCours_Base::Schema() {
  // IndexNom() takes Index(0), so the index on Nom has to stay first in this list.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiTypologieCours"),
      .Index = {IndexUnique({"Nom"})},
  };
  return schema;
}

bool TXiTypologieCours::ArticleSupprimable(uint32_t ANumero) {
  // While no default is set (0), every number passes. With 3 as the default, 3 is refused and 4
  // passes.
  return FNumeroTypologieParDefaut == 0 || ANumero != FNumeroTypologieParDefaut;
}

void TXiTypologieCours::Vider() {
  TXiTypologieCours_Base::Vider();
  // A number kept after the rows are gone would block the deletion of an unrelated typology that
  // later received it.
  FNumeroTypologieParDefaut = 0;
}

bool TXiTypologieCours::EstRenseignee(uint32_t ANumero) const {
  const auto* typologie = static_cast<const TypeTypologieCours*>(GetDonneesArticle(ANumero));
  // The null test covers a number without a row and must come before Nom is read.
  return typologie && typologie->Nom != NomAucun();
}

TCardinalDynArray TXiTypologieCours::IdentsHorsDefaut() {
  TCardinalDynArray numeros = IndexNom()->TousLesNumeros();
  // The list is filtered by value, so the order given by the name index is kept.
  std::erase(numeros, FNumeroTypologieParDefaut);
  return numeros;
}

QString TXiTypologieCours::NomAucun() { return TableKS_TypologieCours_RS_Aucun(); }

void TXiTypologieCours::InitialiserNouveau(TypeTypologieCours& ARecord) {
  TXiTypologieCours_Base::InitialiserNouveau(ARecord);
  // Set after the base has initialised the record, so that the base's own defaults cannot replace
  // the colour.
  ARecord.Couleur = clBtnFace;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeTypologieCours)

}  // namespace ks
