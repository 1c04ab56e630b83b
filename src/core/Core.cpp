#include "core/Core.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Parametres.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/TableauxSerialisables.h"
#include "core/system/ThreadPrincipal.h"
#include "core/translation/Traduction.h"

namespace ks {

namespace {
int compteurInitialisation = 0;
}

void InitialiserCore() {
  if (compteurInitialisation++ > 0) return;
  DefinirThreadPrincipal();
  InstallerDictionnaireTraductions();
  InitialiserOptionsLibrairies();
  DeclarerMetaInfoInterfacesSerialisation();
  DeclarerMetaInfoResultats();
  DeclarerMetaInfoParametres();
  DeclarerMetaInfoTableaux();
}

void FinaliserCore() {
  if (compteurInitialisation == 0 || --compteurInitialisation > 0) return;
  // From here on, messages show their built-in texts: the dictionary goes in
  // the pass and is not made again.
  DefinirChargeurChainesRessources(nullptr);
  TClasseFinalisable::ExecuterFinalisations();
}

}  // namespace ks
