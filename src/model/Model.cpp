#include "model/Model.h"

#include "database/Database.h"
#include "model/interfaces/InterfacesServices.h"
#include "model/objets/ArrayOfObject.h"
#include "model/objets/FluxSerialisable.h"

namespace ks {

namespace {
int compteurInitialisationModel = 0;
}

void InitialiserModel() {
  InitialiserDatabase();
  // The model's serialisable classes are readable by name before one is written.
  TFluxSerialisable::Class().DeclarerMetaInfoClasse();
  TParametreObject::Class().DeclarerMetaInfoClasse();
  TArrayOfObject::Class().DeclarerMetaInfoClasse();
  EnregistrerInterfacesServices();
  ++compteurInitialisationModel;
}

void FinaliserModel() {
  if (compteurInitialisationModel > 0) --compteurInitialisationModel;
  FinaliserDatabase();
}

}  // namespace ks
