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
KS_TYPE_RECORD(TypePays, Ident, Code, Nom, Nationalite)

class TXiPays_Base : public TXiSchema<TypePays> {
  KS_CLASSE(TXiPays_Base, TXiSchema<TypePays>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiPays_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  TIndexComparaison<TypePays>* IndexCode() const { return Index(0); }
  TIndexComparaison<TypePays>* IndexNom() const { return Index(1); }
  TIndexComparaison<TypePays>* IndexNationalite() const { return Index(2); }
};

class TXiPays : public TXiPays_Base {
  KS_CLASSE(TXiPays, TXiPays_Base)
 public:
  using TXiPays_Base::TXiPays_Base;

  // Nom; empty when the row does not exist (the label getter).
  QString Nom(uint32_t ANumero) const;
  // Nationalite; empty when the row does not exist (the label getter).
  QString Nationalite(uint32_t ANumero) const;
  // Only a row no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
