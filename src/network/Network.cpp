#include "network/Network.h"

#include "model/Model.h"
#include "network/clientserveur/MessagerieInterne.h"
#include "network/clientserveur/ModeExclusif.h"
#include "network/clientserveur/NotificationsReseau.h"
#include "network/clientserveur/OrdresChargementBase.h"
#include "network/flux/CommandesTransfertFlux.h"
#include "network/flux/FichiersExternes.h"
#include "network/flux/FluxBase.h"
#include "network/login/OrdresLogin.h"
#include "network/utilisateurs/OrdresBaseUtilisateurs.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/outils/CommandeFichierProfils.h"
#include "network/outils/EnregistrementBaseClientServeur.h"
#include "network/plateforme/CryptographieMS.h"
#include "network/plateforme/SessionHttp.h"
#include "network/transport/ChiffrementQuarn.h"

namespace ks {

namespace {
int compteurInitialisationNetwork = 0;
}

void InitialiserNetwork() {
  InitialiserModel();
  if (compteurInitialisationNetwork++ > 0) return;
  DeclarerMetaInfoOrdresReseau();
  TOrdreInvocationService::Class().DeclarerMetaInfoClasse();
  DeclarerMetaInfoEnregistrementBase();
  DeclarerMetaInfoCommandeFichierProfils();
  DeclarerMetaInfoOrdresChargementBase();
  DeclarerMetaInfoNotificationsReseau();
  DeclarerMetaInfoMessagerieInterne();
  DeclarerMetaInfoModeExclusif();
  DeclarerMetaInfoOrdresBaseUtilisateurs();
  DeclarerMetaInfoOrdresLogin();
  DeclarerMetaInfoRecuperationBaseUtilisateurs();
  DeclarerMetaInfoCommandesTransfertFlux();
  DeclarerMetaInfoFluxBase();
  DeclarerMetaInfoFichiersExternes();
  // The transport's algorithms are fetched once, at the start.
  TSingletonCryptographieMS::Initialiser();
  // Clients made without a session use the process-wide ones, proxies and all.
  DefinirFournisseurSessionsHttp(&TSingletonSessionWinHttp::GetSession);
  // The records of logins and passwords (kept by the model) encipher with the scrambler.
  DefinirChiffreurValeurs(&ChiffreurQuarn());
  // The connection buffers take and free a block per arrival: the heap
  // policy set by the database's start-up (ConserverMemoireLiberee) keeps
  // those pages with the process.
}

void FinaliserNetwork() {
  if (compteurInitialisationNetwork > 0) --compteurInitialisationNetwork;
  FinaliserModel();
}

}  // namespace ks
