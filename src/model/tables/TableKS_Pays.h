// The countries, with the nationality of their people, that addresses, places and
// people rows name. Two countries may share a code, never a name nor a
// nationality (two empty nationalities included).
// A reference list: no reference declared, a new row cleared, the name (or
// label) unique, so two rows never share one, two empty ones included.
// A row in use (a declared reference points to it) is not deletable.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypePays {
  uint32_t Ident = 0;
  QString Code;         // code of the country
  QString Nom;          // name of the country
  QString Nationalite;  // the nationality of its people
};
KS_TYPE_RECORD_DECLAREE(TypePays)

KS_TABLE_EXTERNE(TypePays)
class TXiPays_Base : public TXiSchema<TypePays> {
  KS_TABLE_SCHEMA(TXiPays_Base, TypePays)
  TIndexComparaison<TypePays>* IndexCode() const { return Index(0); }
  TIndexComparaison<TypePays>* IndexNom() const { return Index(1); }
  TIndexComparaison<TypePays>* IndexNationalite() const { return Index(2); }
};

class TXiPays : public TXiPays_Base {
  KS_TABLE(TXiPays, TXiPays_Base)
  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const { return ChampDe(ANumero, &TypePays::Nom); }
  // Nationalite; empty when the row does not exist (the label getter).
  QString Nationalite(uint32_t ANumero) const { return ChampDe(ANumero, &TypePays::Nationalite); }
  // Only a row no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
