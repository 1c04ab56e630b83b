// The situations of the students' responsible persons.
// A list of labels: the label unique, no reference declared, a new row
// cleared. A row that a declared reference of any table points to cannot
// be deleted (ArticleSupprimable), so the services refuse its deletion.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeSituation {
  uint32_t Ident = 0;
  QString Libelle;  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeSituation)

KS_TABLE_EXTERNE(TypeSituation)
class TXiSituation_Base : public TXiSchema<TypeSituation> {
  KS_TABLE_SCHEMA(TXiSituation_Base, TypeSituation)
  TIndexComparaison<TypeSituation>* IndexLibelle() const { return Index(0); }
};

class TXiSituation : public TXiSituation_Base {
  KS_TABLE(TXiSituation, TXiSituation_Base)
  // Only a row no reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

}  // namespace ks
