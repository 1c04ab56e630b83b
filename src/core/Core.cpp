#include "core/Core.h"

#include "core/objects/ClasseFinalisable.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Parametres.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/TableauxSerialisables.h"
#include "core/system/ThreadPrincipal.h"

namespace ks {

namespace {
int compteurInitialisation = 0;
}

void InitialiserCore() {
  if (compteurInitialisation++ > 0) return;
  DefinirThreadPrincipal();
  InitialiserOptionsLibrairies();
  DeclarerMetaInfoInterfacesSerialisation();
  DeclarerMetaInfoResultats();
  DeclarerMetaInfoParametres();
  DeclarerMetaInfoTableaux();
}

void FinaliserCore() {
  if (compteurInitialisation == 0 || --compteurInitialisation > 0) return;
  TClasseFinalisable::ExecuterFinalisations();
}

}  // namespace ks
