// The places (towns) that addresses and birth places point to.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeLieu {
  uint32_t Ident = 0;
  uint32_t NumeroPays = 0;  // country (countries), 0 for none
  QString Libelle;          // unique
};
KS_TYPE_RECORD(TypeLieu, Ident, NumeroPays, Libelle)

class TXiLieu_Base : public TXiSchema<TypeLieu> {
  KS_CLASSE(TXiLieu_Base, TXiSchema<TypeLieu>)
 public:
  static const TSchemaTable& Schema();
  explicit TXiLieu_Base(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}

  // The places of the country, in index order.
  TCardinalDynArray IdentsParPays(uint32_t APays) { return TrouverNumeros(IndexPays(), APays); }
  // The place of that name; 0 when none.
  uint32_t IdentsParLibelle(const QString& ALibelle) { return TrouverPremier(IndexLibelle(), ALibelle); }
  // The name; empty when the place does not exist (the label getter).
  QString Libelle(uint32_t ANumero) const;

  TIndexComparaison<TypeLieu>* IndexPays() const { return Index(0); }
  TIndexComparaison<TypeLieu>* IndexLibelle() const { return Index(1); }
};

class TXiLieu : public TXiLieu_Base {
  KS_CLASSE(TXiLieu, TXiLieu_Base)
 public:
  using TXiLieu_Base::TXiLieu_Base;

  // Only a place no row points to can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
