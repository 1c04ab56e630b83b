// The translation changes: each replaces one default text of the program
// (unique) by a text of the institution's choice.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeModificationTraduction {
  uint32_t Ident = 0;
  QString ValeurDefaut{};    // the program's default text, unique
  QString ValeurModifiee{};  // the text that replaces it
};
KS_TYPE_RECORD_DECLAREE(TypeModificationTraduction)

KS_TABLE_EXTERNE(TypeModificationTraduction)
class TXiModificationTraduction_Base : public TXiSchema<TypeModificationTraduction> {
  KS_TABLE_SCHEMA(TXiModificationTraduction_Base, TypeModificationTraduction)
};

class TXiModificationTraduction : public TXiModificationTraduction_Base {
  KS_TABLE(TXiModificationTraduction, TXiModificationTraduction_Base)
  // The change of that default text; 0 when none.
  uint32_t ArticleParValeurDefaut(const QString& AValeurDefaut) { return TrouverPremier(Index(0), AValeurDefaut); }
};

}  // namespace ks
