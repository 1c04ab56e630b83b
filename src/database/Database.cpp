#include "database/Database.h"

#include "core/Core.h"

namespace ks {

namespace {
int compteurInitialisation = 0;
}

void InitialiserDatabase() {
  InitialiserCore();
  if (compteurInitialisation++ > 0) return;
}

void FinaliserDatabase() {
  if (compteurInitialisation > 0) --compteurInitialisation;
  FinaliserCore();
}

}  // namespace ks
