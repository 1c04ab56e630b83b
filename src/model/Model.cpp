#include "model/Model.h"

#include "database/Database.h"
#include "model/calendrier/ParametreDomaine.h"
#include "model/interfaces/InterfacesServices.h"
#include "model/objets/ArrayOfObject.h"
#include "model/objets/FluxSerialisable.h"
#include "model/objets/TableauIndices.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"
#include "model/services/ProxiesServicesLocauxKS.h"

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
  TTableauIndices::Class().DeclarerMetaInfoClasse();
  TDictionnaireFlux::Class().DeclarerMetaInfoClasse();
  // The base instanciator builds a planning base's proxy list with the model's maker.
  DeclarerListesProxiesServicesKS();
  DeclarerMetaInfoParametreDomaine();
  DeclarerMetaInfoGestionnaireNetBaseAffichee();
  EnregistrerInterfacesServices();
  ++compteurInitialisationModel;
}

void FinaliserModel() {
  if (compteurInitialisationModel > 0) --compteurInitialisationModel;
  FinaliserDatabase();
}

}  // namespace ks
