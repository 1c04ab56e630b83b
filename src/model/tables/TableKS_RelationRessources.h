// The composition of resources: a row makes the second resource a component
// of the first (a group made of classes, TD and option groups, other
// groups), with copies of both resources' genres, codes and names and two
// flags (the relation is an extraction, may be viewed).
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the resources (not owned).
#pragma once

#include <QString>

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationRessources {
  uint32_t Ident = 0;
  Boolean EstExtrait;
  Boolean EstVisualisable;
  TypeGenreRessource GenreRessource1 = TypeGenreRessource::Professeur;  // the composite
  uint32_t NumeroRessource1 = 0;
  QString CodeRessource1;
  QString NomRessource1;
  TypeGenreRessource GenreRessource2 = TypeGenreRessource::Professeur;  // the component
  uint32_t NumeroRessource2 = 0;
  QString CodeRessource2;
  QString NomRessource2;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationRessources)

KS_TABLE_EXTERNE(TypeRelationRessources)
class TXiRelationRessources_Base : public TXiSchema<TypeRelationRessources> {
  KS_TABLE_SCHEMA(TXiRelationRessources_Base, TypeRelationRessources)
  // The row of the four values; 0 when none.
  uint32_t IdentParRessources(TypeGenreRessource AGenre1, uint32_t ARessource1, TypeGenreRessource AGenre2,
                              uint32_t ARessource2) {
    return TrouverPremier(Index(0), AGenre1, ARessource1, AGenre2, ARessource2);
  }
  // The rows whose second resource is ARessource2 (of AGenre2) and whose
  // first is of AGenre1, by first resource.
  TCardinalDynArray IdentsParSecondeEtGenrePremiere(TypeGenreRessource AGenre2, uint32_t ARessource2,
                                                    TypeGenreRessource AGenre1) {
    return TrouverNumeros(Index(1), AGenre2, ARessource2, AGenre1);
  }
};

class TXiRelationRessources : public TXiRelationRessources_Base {
  KS_TABLE(TXiRelationRessources, TXiRelationRessources_Base)
  // The row of the two resources, each genre read from the resources.
  uint32_t IdentParNumerosRessources(uint32_t ARessource1, uint32_t ARessource2);
  // NumeroRessource1 (2) of the row; 0 when it does not exist.
  uint32_t NumeroRessource1De(uint32_t ANumero) const { return ChampDe(ANumero, &TypeRelationRessources::NumeroRessource1); }
  uint32_t NumeroRessource2De(uint32_t ANumero) const { return ChampDe(ANumero, &TypeRelationRessources::NumeroRessource2); }

 protected:
  // Both flags True.
  void InitialiserNouveau(TypeRelationRessources& ARecord) override;
};

}  // namespace ks
