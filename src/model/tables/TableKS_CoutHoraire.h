// The hourly cost values in use: each value once. A cost a teacher's cost
// row points to cannot be deleted.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeCoutHoraire {
  uint32_t Ident = 0;
  double Valeur = 0;  // the cost of one hour
};
KS_TYPE_RECORD_DECLAREE(TypeCoutHoraire)

KS_TABLE_EXTERNE(TypeCoutHoraire)
class TXiCoutHoraire_Base : public TXiSchema<TypeCoutHoraire> {
  KS_TABLE_SCHEMA(TXiCoutHoraire_Base, TypeCoutHoraire)
  TIndexComparaison<TypeCoutHoraire>* IndexValeur() const { return Index(0); }
};

class TXiCoutHoraire : public TXiCoutHoraire_Base {
  KS_TABLE(TXiCoutHoraire, TXiCoutHoraire_Base)
  // Only a cost no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
  // The row of exactly that value; 0 when none.
  uint32_t NumeroParValeur(double AValeur) { return TrouverPremier(IndexValeur(), AValeur); }
};

}  // namespace ks
