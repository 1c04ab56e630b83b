/*
 * Sends the owner of the users base the reports on this data server, and supplies the connection
 * ident and host name those reports carry. Both reports pass through Signaler, which looks the
 * state service up afresh for each one and turns a failure into False plus a journal entry.
 * ServiceServeurDonneesUTI walks the same proxies but lets its exception reach the caller.
 */
#include "network/utilisateurs/EtatServeurDonneesUTI.h"

#include <exception>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/diagnostics/Journaux.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/orders/Interlocuteur.h"
#include "network/transport/UtilitairesReseau.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(EtatServeurDonneesUTI, SignalementImpossible,
                    "L'état du serveur de données %d n'a pas pu être signalé : %s")
KS_CHAINE_RESSOURCE(EtatServeurDonneesUTI, SansServiceEtat, "aucun service d'état dans la base des utilisateurs")
KS_CHAINE_RESSOURCE(EtatServeurDonneesUTI, SansServiceProprietaire,
                    "aucun service du propriétaire dans la base des utilisateurs")

namespace {

// The state service among the proxies of the current users base; raises when none.
Ptr<IServiceEtatServeurDonnees> ServiceEtat(IGestionBaseUtilisateurs* AGestion) {
  // A missing step leaves the next pointer null, so no manager, no base, no proxy list and no
  // listed service all end in the one exception below.
  TBaseXiUTI* base = AGestion ? AGestion->GetBaseXiUTI() : nullptr;
  TListeProxiesServicesInvocables* proxies = base ? base->ListeProxies() : nullptr;
  Ptr<IServiceEtatServeurDonnees> service;
  if (proxies && proxies->ProxyRecense(IServiceEtatServeurDonnees::IID))
    service = proxies->GetService<IServiceEtatServeurDonnees>();
  if (!service) throw Exception(EtatServeurDonneesUTI_RS_SansServiceEtat());
  return service;
}

template <class F>
bool Signaler(IGestionBaseUtilisateurs* AGestion, uint32_t ANumero, F AAppel) {
  // The lookup runs inside the try, so a missing service is handled like a call that raised; True
  // means that the call returned.
  try {
    AAppel(*ServiceEtat(AGestion));
    return true;
  } catch (const std::exception& e) {
    // The caller answers the refusal; the reason stays in the journal.
    Ptr<IJournauxEvenements> journaux;
    // The journal is optional: without one registered, the failure shows only in the False
    // returned.
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
      journaux->EcrireEvenementJournaux(
          QStringLiteral("Base"), RS_PrioriteErreur(),
          Format(EtatServeurDonneesUTI_RS_SignalementImpossible(), int32_t(ANumero), QString::fromUtf8(e.what())),
          QString(), 1);
    return false;
  }
}

}  // namespace

Ptr<IServiceServeurDonnees> ServiceServeurDonneesUTI(IGestionBaseUtilisateurs* AGestion) {
  TBaseXiUTI* base = AGestion ? AGestion->GetBaseXiUTI() : nullptr;
  TListeProxiesServicesInvocables* proxies = base ? base->ListeProxies() : nullptr;
  Ptr<IServiceServeurDonnees> service;
  if (proxies && proxies->ProxyRecense(IServiceServeurDonnees::IID))
    service = proxies->GetService<IServiceServeurDonnees>();
  if (!service) throw Exception(EtatServeurDonneesUTI_RS_SansServiceProprietaire());
  return service;
}

int32_t IdentConnexionControleurUTI() {
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  Ptr<IInterlocuteur> partie;
  // The tests run left to right, so the manager is used only once it is known to exist, and partie
  // is read only after the manager has found the party.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) || !gestionnaire ||
      !gestionnaire->Interlocuteur(int32_t(IdentifiantInterlocuteurControleurUTI), partie))
    return 0;
  // A party that does not offer IInterlocuteurServeur gives a null pointer here, and so the ident
  // 0.
  Ptr<IInterlocuteurServeur> serveur = Supports<IInterlocuteurServeur>(partie.get());
  return serveur ? serveur->GetIdentConnexion() : 0;
}

QString NomPosteHoteUTI() {
  try {
    return GetNomCompletMachine();
  } catch (const Exception&) {  // the report goes with no name
    return QString();
  }
}

bool SignalerServeurDonneesLance(IGestionBaseUtilisateurs* AGestion, uint32_t ANumeroServeurDonnees,
                                 int32_t AIdentConnexion, const QString& ANomPosteHote) {
  // Capturing by reference works because Signaler calls the lambda before it returns, while the
  // parameters still exist.
  return Signaler(AGestion, ANumeroServeurDonnees, [&](IServiceEtatServeurDonnees& AService) {
    AService.ServeurDonneesLance(ANumeroServeurDonnees, AIdentConnexion, ANomPosteHote);
  });
}

bool SignalerServeurDonneesEnService(IGestionBaseUtilisateurs* AGestion, uint32_t ANumeroServeurDonnees,
                                     int32_t AIdentConnexion) {
  return Signaler(AGestion, ANumeroServeurDonnees, [&](IServiceEtatServeurDonnees& AService) {
    AService.ServeurDonneesEnService(ANumeroServeurDonnees, AIdentConnexion);
  });
}

}  // namespace ks
