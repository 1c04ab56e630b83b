// The reasons for which a student does not contribute to a mutual insurer.
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// Deletion keeps the engine's answer: the services clear the students'
// references to the row first.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeMotifCotisation {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeMotifCotisation)

KS_TABLE_EXTERNE(TypeMotifCotisation)
class TXiMotifCotisation_Base : public TXiSchema<TypeMotifCotisation> {
  KS_TABLE_SCHEMA(TXiMotifCotisation_Base, TypeMotifCotisation)
  TIndexComparaison<TypeMotifCotisation>* IndexNom() const { return Index(0); }
};

class TXiMotifCotisation : public TXiMotifCotisation_Base {
  KS_TABLE(TXiMotifCotisation, TXiMotifCotisation_Base)
  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeMotifCotisation::Nom); }
};

}  // namespace ks
