// The public holidays, each a span of dates from DateDebut to DateFin; two
// holidays never start on the same date. They are read in DateDebut order.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeJourFerie {
  uint32_t Ident = 0;
  TDateTime DateDebut;      // first day, unique
  TDateTime DateFin;        // last day
};
KS_TYPE_RECORD_DECLAREE(TypeJourFerie)

KS_TABLE_EXTERNE(TypeJourFerie)
class TXiJourFerie_Base : public TXiSchema<TypeJourFerie> {
  KS_TABLE_SCHEMA(TXiJourFerie_Base, TypeJourFerie)
  TIndexComparaison<TypeJourFerie>* IndexDateDebut() const { return Index(0); }
  TIndexComparaison<TypeJourFerie>* IndexDateFin() const { return Index(1); }
};

class TXiJourFerie : public TXiJourFerie_Base {
  KS_TABLE(TXiJourFerie, TXiJourFerie_Base)
};

}  // namespace ks
