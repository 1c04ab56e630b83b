// The incompatibilities between subjects: a row makes subject 1 incompatible
// with subject 2. A link is directed: (1, 2) and (2, 1) are two rows. The
// placement reads the subjects linked to a subject (NumerosMatieresLiees),
// where a subject linked to itself counts only while it has no limit of
// hours a day (its own limit then says it).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationMatieres {
  uint32_t Ident = 0;
  uint32_t NumeroMatiere1 = 0;  // the subject the link starts from (subjects)
  uint32_t NumeroMatiere2 = 0;  // the linked subject (subjects)
};
KS_TYPE_RECORD_DECLAREE(TypeRelationMatieres)

KS_TABLE_EXTERNE(TypeRelationMatieres)
class TXiRelationMatieres_Base : public TXiSchema<TypeRelationMatieres> {
  KS_TABLE_SCHEMA(TXiRelationMatieres_Base, TypeRelationMatieres)
  // The row (AMatiere1, AMatiere2); 0 when none.
  uint32_t IdentParMatieres(uint32_t AMatiere1, uint32_t AMatiere2) {
    return TrouverPremier(IndexMatiere1Matiere2(), AMatiere1, AMatiere2);
  }
  // The rows starting from AMatiere1, by linked subject.
  TCardinalDynArray IdentsParMatiere1(uint32_t AMatiere1) { return TrouverNumeros(IndexMatiere1Matiere2(), AMatiere1); }
  // The subjects linked to AMatiere, ascending; its link to itself only
  // while its MaxHeuresJour is 0. Empty when AMatiere is no subject.
  TCardinalDynArray NumerosMatieresLiees(uint32_t AMatiere);

  TIndexComparaison<TypeRelationMatieres>* IndexMatiere1Matiere2() const { return Index(0); }
  TIndexComparaison<TypeRelationMatieres>* IndexMatiere2Matiere1() const { return Index(1); }
};

class TXiRelationMatieres : public TXiRelationMatieres_Base {
  KS_TABLE(TXiRelationMatieres, TXiRelationMatieres_Base)
};

}  // namespace ks
