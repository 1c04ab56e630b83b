// The diplomas a teacher teaches in: one row per teacher and diploma, both
// resources.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/conteneurs/RessourcesEx.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationProfesseurDiplome {
  uint32_t Ident = 0;
  uint32_t NumeroProfesseur = 0;  // resources
  uint32_t NumeroDiplome = 0;     // resources
};
KS_TYPE_RECORD_DECLAREE(TypeRelationProfesseurDiplome)

KS_TABLE_EXTERNE(TypeRelationProfesseurDiplome)
class TXiRelationProfesseurDiplome_Base : public TXiSchema<TypeRelationProfesseurDiplome> {
  KS_TABLE_SCHEMA(TXiRelationProfesseurDiplome_Base, TypeRelationProfesseurDiplome)
  // The row of the teacher and the diploma; 0 when none.
  uint32_t NumeroParProfesseurEtDiplome(uint32_t AProfesseur, uint32_t ADiplome) {
    return TrouverPremier(IndexProfesseurDiplome(), AProfesseur, ADiplome);
  }
  TIndexComparaison<TypeRelationProfesseurDiplome>* IndexProfesseurDiplome() const { return Index(0); }
  TIndexComparaison<TypeRelationProfesseurDiplome>* IndexDiplome() const { return Index(1); }
};

class TXiRelationProfesseurDiplome : public TXiRelationProfesseurDiplome_Base {
  KS_TABLE(TXiRelationProfesseurDiplome, TXiRelationProfesseurDiplome_Base)
  // The teacher of each row of the diploma, in index order.
  TCardinalDynArray NumerosProfesseursDeDiplome(uint32_t ADiplome);
  // Of those, the ones that are resources of kind AGenre, in the same order.
  TCardinalDynArray NumerosProfesseursDeDiplomeParGenre(uint32_t ADiplome, TypeGenreRessource AGenre);
};

}  // namespace ks
