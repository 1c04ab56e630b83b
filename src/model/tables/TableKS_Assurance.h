// The insurance companies students name.
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// Deletion keeps the engine's answer: the services clear the students'
// references to the row first.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeAssurance {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeAssurance)

KS_TABLE_EXTERNE(TypeAssurance)
class TXiAssurance_Base : public TXiSchema<TypeAssurance> {
  KS_TABLE_SCHEMA(TXiAssurance_Base, TypeAssurance)
  TIndexComparaison<TypeAssurance>* IndexNom() const { return Index(0); }
};

class TXiAssurance : public TXiAssurance_Base {
  KS_TABLE(TXiAssurance, TXiAssurance_Base)
  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeAssurance::Nom); }
};

}  // namespace ks
