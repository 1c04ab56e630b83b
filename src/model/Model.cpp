#include "model/Model.h"

#include "database/Database.h"

namespace ks {

namespace {
int compteurInitialisationModel = 0;
}

void InitialiserModel() {
  InitialiserDatabase();
  ++compteurInitialisationModel;
}

void FinaliserModel() {
  if (compteurInitialisationModel > 0) --compteurInitialisationModel;
  FinaliserDatabase();
}

}  // namespace ks
