// The civilities (titles of persons) that people rows name.
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// A row in use (a declared reference points to it) is not deletable.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeCivilite {
  uint32_t Ident = 0;
  QString Nom;  // the civility
};
KS_TYPE_RECORD_DECLAREE(TypeCivilite)

KS_TABLE_EXTERNE(TypeCivilite)
class TXiCivilite_Base : public TXiSchema<TypeCivilite> {
  KS_TABLE_SCHEMA(TXiCivilite_Base, TypeCivilite)
  TIndexComparaison<TypeCivilite>* IndexNom() const { return Index(0); }
};

class TXiCivilite : public TXiCivilite_Base {
  KS_TABLE(TXiCivilite, TXiCivilite_Base)
  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeCivilite::Nom); }
  // Only a row no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
