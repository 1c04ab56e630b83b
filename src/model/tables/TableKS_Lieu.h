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
KS_TYPE_RECORD_DECLAREE(TypeLieu)

KS_TABLE_EXTERNE(TypeLieu)
class TXiLieu_Base : public TXiSchema<TypeLieu> {
  KS_TABLE_SCHEMA(TXiLieu_Base, TypeLieu)
  // The places of the country, in index order.
  TCardinalDynArray IdentsParPays(uint32_t APays) { return TrouverNumeros(IndexPays(), APays); }
  // The place of that name; 0 when none.
  uint32_t IdentsParLibelle(const QString& ALibelle) { return TrouverPremier(IndexLibelle(), ALibelle); }
  // The name; empty when the place does not exist (the label getter).
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeLieu::Libelle); }

  TIndexComparaison<TypeLieu>* IndexPays() const { return Index(0); }
  TIndexComparaison<TypeLieu>* IndexLibelle() const { return Index(1); }
};

class TXiLieu : public TXiLieu_Base {
  KS_TABLE(TXiLieu, TXiLieu_Base)
  // Only a place no row points to can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
