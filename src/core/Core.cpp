#include "core/Core.h"

#include "core/application/Anomalies.h"
#include "core/application/OptionsWrapper.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ClasseFinalisable.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Comparateurs.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/Parametres.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/ResultatFichierExterne.h"
#include "core/serialisation/SerialisationXml.h"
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
  // The faults the lower layers mend by themselves reach the event journal.
  DefinirSignaleurAnomalie(&EcrireAnomalieJournaux);
  // Every interface and class read by name is declared before the first
  // object is read from a stream or a message.
  DeclarerMetaInfoInterfacesSerialisation();
  DeclarerMetaInfoResultats();
  TResultatFichierExterne::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoParametres();
  DeclarerMetaInfoTableaux();
  DeclarerMetaInfoSerialisationXml();
  DeclarerMetaInfoDescriptions();
  DeclarerMetaInfoProxies();
  PreparerServicesTypes();
  // The option records take their defaults, then their saved files apply:
  // the library options first, since the defaults that the later libraries
  // choose at their own initialisation read its `debug`.
  InitialiserOptionsLibrairies();
  InitialiserOptionsCommunProduits();
  InitialiserOptionsCommunProduitsFichiersInternet();
  TOptionsWrapperLibrairies::Class().ChargerDepuisFichier();
  TOptionsWrapperCommunProduits::Class().ChargerDepuisFichier();
  TOptionsWrapperCommunProduitsFichiersInternet::Class().ChargerDepuisFichier();
}

void FinaliserCore() {
  if (compteurInitialisation == 0 || --compteurInitialisation > 0) return;
  // From here on, messages show their built-in texts: the dictionary goes in
  // the pass and is not made again.
  DefinirChargeurChainesRessources(nullptr);
  DefinirSignaleurAnomalie(nullptr);
  // The holders go in the reverse order of their making.
  TClasseFinalisable::ExecuterFinalisations();
}

}  // namespace ks
