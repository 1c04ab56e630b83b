// The groupings that courses may belong to, by unique name.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeRegroupementCours {
  uint32_t Ident = 0;
  QString Nom;  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeRegroupementCours)

KS_TABLE_EXTERNE(TypeRegroupementCours)
class TXiRegroupementCours_Base : public TXiSchema<TypeRegroupementCours> {
  KS_TABLE_SCHEMA(TXiRegroupementCours_Base, TypeRegroupementCours)
  TIndexComparaison<TypeRegroupementCours>* IndexNom() const { return Index(0); }
};

class TXiRegroupementCours : public TXiRegroupementCours_Base {
  KS_TABLE(TXiRegroupementCours, TXiRegroupementCours_Base)
};

}  // namespace ks
