// The links between the students and their responsible persons: the
// person's rank for the student (Niveau: 1 for the first responsible
// person, 2 for the second) and the kinship. A student is linked at most
// once to a person and holds at most one person per rank.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRelationEleveResponsable {
  uint32_t Ident = 0;
  uint32_t NumeroEleve = 0;        // TableKS_Eleve
  uint32_t NumeroResponsable = 0;  // TableKS_Responsable
  uint32_t Niveau = 0;             // 1 or 2
  uint32_t NumeroLienParente = 0;  // TableKS_LienParente, 0: not stated
};
KS_TYPE_RECORD_DECLAREE(TypeRelationEleveResponsable)

KS_TABLE_EXTERNE(TypeRelationEleveResponsable)
class TXiRelationEleveResponsable_Base : public TXiSchema<TypeRelationEleveResponsable> {
  KS_TABLE_SCHEMA(TXiRelationEleveResponsable_Base, TypeRelationEleveResponsable)
  // The link between the student and the person; 0 when none.
  uint32_t NumeroParEleveEtResponsable(uint32_t ANumeroEleve, uint32_t ANumeroResponsable) {
    return TrouverPremier(IndexEleveResponsable(), ANumeroEleve, ANumeroResponsable);
  }
  // The student's links, by rank.
  TCardinalDynArray IdentsParEleve(uint32_t ANumeroEleve) { return TrouverNumeros(IndexEleveNiveau(), ANumeroEleve); }
  // The person's links, by student.
  TCardinalDynArray IdentsParResponsable(uint32_t ANumeroResponsable) {
    return TrouverNumeros(IndexResponsableEleve(), ANumeroResponsable);
  }
  // The links of a kinship.
  TCardinalDynArray IdentsParLienParente(uint32_t ANumeroLienParente) {
    return TrouverNumeros(IndexLienParente(), ANumeroLienParente);
  }
  // The persons linked to the student, ascending.
  TCardinalDynArray NumerosResponsablesDeEleve(uint32_t ANumeroEleve);

  TIndexComparaison<TypeRelationEleveResponsable>* IndexEleveResponsable() const { return Index(0); }
  TIndexComparaison<TypeRelationEleveResponsable>* IndexResponsableEleve() const { return Index(1); }
  TIndexComparaison<TypeRelationEleveResponsable>* IndexEleveNiveau() const { return Index(2); }
  TIndexComparaison<TypeRelationEleveResponsable>* IndexNiveau() const { return Index(3); }
  TIndexComparaison<TypeRelationEleveResponsable>* IndexLienParente() const { return Index(4); }
};

class TXiRelationEleveResponsable : public TXiRelationEleveResponsable_Base {
  KS_TABLE(TXiRelationEleveResponsable, TXiRelationEleveResponsable_Base)
};

}  // namespace ks
