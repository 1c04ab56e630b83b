// The hourly cost of a teacher: for one promotion, or for every promotion
// (its general cost) when NumeroPromotion is 0; one row per teacher and
// promotion.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationCoutProfesseur {
  uint32_t Ident = 0;
  uint32_t NumeroProfesseur = 0;  // resources
  uint32_t NumeroPromotion = 0;   // resources, 0 for every promotion
  uint32_t NumeroCout = 0;        // hourly costs
};
KS_TYPE_RECORD_DECLAREE(TypeRelationCoutProfesseur)

KS_TABLE_EXTERNE(TypeRelationCoutProfesseur)
class TXiRelationCoutProfesseur_Base : public TXiSchema<TypeRelationCoutProfesseur> {
  KS_TABLE_SCHEMA(TXiRelationCoutProfesseur_Base, TypeRelationCoutProfesseur)
  // The cost row of the teacher for the promotion (0: the general cost); 0 when none.
  uint32_t IdentParProfesseurEtPromotion(uint32_t AProfesseur, uint32_t APromotion) {
    return TrouverPremier(IndexProfesseurPromotion(), AProfesseur, APromotion);
  }
  // The teacher's rows: the general cost first, then by promotion.
  TCardinalDynArray IdentsParProfesseur(uint32_t AProfesseur) {
    return TrouverNumeros(IndexProfesseurPromotion(), AProfesseur);
  }
  TCardinalDynArray IdentsParPromotion(uint32_t APromotion) { return TrouverNumeros(IndexPromotion(), APromotion); }
  // The promotion of each of the teacher's rows, in the order of IdentsParProfesseur.
  TCardinalDynArray NumerosPromotionsDeProfesseur(uint32_t AProfesseur);

  TIndexComparaison<TypeRelationCoutProfesseur>* IndexProfesseurPromotion() const { return Index(0); }
  TIndexComparaison<TypeRelationCoutProfesseur>* IndexCout() const { return Index(1); }
  TIndexComparaison<TypeRelationCoutProfesseur>* IndexPromotion() const { return Index(2); }
};

class TXiRelationCoutProfesseur : public TXiRelationCoutProfesseur_Base {
  KS_TABLE(TXiRelationCoutProfesseur, TXiRelationCoutProfesseur_Base)
};

}  // namespace ks
