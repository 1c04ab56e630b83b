/*
 * Describes the table of teachers and diplomas and finds the teachers of a diploma, all of them or
 * those of one kind. The kind is not stored in the link, so the filtered search takes the plain
 * list and looks up each teacher in the guarded resource table.
 */
#include "model/tables/TableKS_RelationProfesseurDiplome.h"

#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeRelationProfesseurDiplome, Ident, NumeroProfesseur, NumeroDiplome)

const TSchemaTable& TXiRelationProfesseurDiplome_Base::Schema() {
  // Teacher and diploma are both resources, so TXiRessource is guarded once, at position 0, where
  // the search by kind expects it.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiRelationProfesseurDiplome"),
      .Index = {IndexUnique({"NumeroProfesseur", "NumeroDiplome"}), IndexNonUnique({"NumeroDiplome"})},
      .References = {Reference("NumeroDiplome", "TXiRessource", ZeroRefuse),
                     Reference("NumeroProfesseur", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource"},
      .Correcteurs = {CorrecteurSuppression("NumeroProfesseur"), CorrecteurSuppression("NumeroDiplome")},
  };
  return schema;
}

// A teacher appears once at most, as the pair of teacher and diploma is unique.
TCardinalDynArray TXiRelationProfesseurDiplome::NumerosProfesseursDeDiplome(uint32_t ADiplome) {
  TCardinalDynArray professeurs;
  for (uint32_t numero : TrouverNumeros(IndexDiplome(), ADiplome)) professeurs.push_back(Lire(numero).NumeroProfesseur);
  return professeurs;
}

TCardinalDynArray TXiRelationProfesseurDiplome::NumerosProfesseursDeDiplomeParGenre(uint32_t ADiplome,
                                                                                    TypeGenreRessource AGenre) {
  TCardinalDynArray professeurs;
  auto* ressources = static_cast<TXiRessource*>(TableGardee(0));
  // Without the resource table no kind can be checked, so the result is empty rather than
  // unfiltered.
  if (!ressources) return professeurs;
  for (uint32_t professeur : NumerosProfesseursDeDiplome(ADiplome)) {
    const auto* ressource = static_cast<const TypeRessource*>(ressources->GetDonneesArticle(professeur));
    // A teacher whose resource record is not found is left out, like one of another kind.
    if (ressource && ressource->Genre == AGenre) professeurs.push_back(professeur);
  }
  return professeurs;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeRelationProfesseurDiplome)

}  // namespace ks
