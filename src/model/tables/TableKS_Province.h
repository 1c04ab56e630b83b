// The provinces (regions of a country) that addresses name.
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// A row in use (a declared reference points to it) is not deletable.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeProvince {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeProvince)

KS_TABLE_EXTERNE(TypeProvince)
class TXiProvince_Base : public TXiSchema<TypeProvince> {
  KS_TABLE_SCHEMA(TXiProvince_Base, TypeProvince)
  TIndexComparaison<TypeProvince>* IndexNom() const { return Index(0); }
};

class TXiProvince : public TXiProvince_Base {
  KS_TABLE(TXiProvince, TXiProvince_Base)
  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypeProvince::Nom); }
  // Only a row no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
