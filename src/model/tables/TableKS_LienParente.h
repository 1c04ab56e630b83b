// The kinds of kinship between a student and a responsible person (father,
// mother, guardian...).
// A list of labels: the label unique, no reference declared, a new row
// cleared. A row that a declared reference of any table points to cannot
// be deleted (ArticleSupprimable), so the services refuse its deletion.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeLienParente {
  uint32_t Ident = 0;
  QString Libelle;  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeLienParente)

KS_TABLE_EXTERNE(TypeLienParente)
class TXiLienParente_Base : public TXiSchema<TypeLienParente> {
  KS_TABLE_SCHEMA(TXiLienParente_Base, TypeLienParente)
  TIndexComparaison<TypeLienParente>* IndexLibelle() const { return Index(0); }
};

class TXiLienParente : public TXiLienParente_Base {
  KS_TABLE(TXiLienParente, TXiLienParente_Base)
  // Only a row no reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
  // Libelle; empty when the row does not exist (the label getter).
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeLienParente::Libelle); }
};

}  // namespace ks
