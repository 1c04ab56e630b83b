// The mutual insurers students name.
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// Deletion keeps the engine's answer: the services clear the students'
// references to the row first.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeMutuelle {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeMutuelle)

KS_TABLE_EXTERNE(TypeMutuelle)
class TXiMutuelle_Base : public TXiSchema<TypeMutuelle> {
  KS_TABLE_SCHEMA(TXiMutuelle_Base, TypeMutuelle)
  TIndexComparaison<TypeMutuelle>* IndexNom() const { return Index(0); }
};

class TXiMutuelle : public TXiMutuelle_Base {
  KS_TABLE(TXiMutuelle, TXiMutuelle_Base)
  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeMutuelle::Nom); }
};

}  // namespace ks
