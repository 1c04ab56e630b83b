/*
 * Answers callers' questions about the data server's connections and its exclusive mode, and lets
 * an administrator list or cut those connections. DeclarerProxies publishes the interface through
 * a generic proxy; the other methods write their answers into reference parameters. The connection
 * methods work on the one server pointer, and counting or disconnecting without a server does
 * nothing more than give zeros. The two administrator methods check the right before they touch
 * the server.
 */
#include "programme/ServiceInfosServeur.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/text/RoutinesTexte.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceInfosServeur, UtilisateurInvite, "Invité")
KS_CHAINE_RESSOURCE(ServiceInfosServeur, ModeDeconnexionInconnu, "Mode de déconnexion inconnu : %d")

void TServiceInfosServeur::DeclarerProxies() {
  // The interface lookup just below is dereferenced without a test, so the interface must be
  // registered by then.
  EnregistrerInterfaces_IServiceInfosServeur();
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceInfosServeur::IID)->Declaration);
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientTousSaufGestion);
  RecenserProxy(proxy.get());
}

void TServiceInfosServeur::NombreClientsConnectes(uint32_t& ANbClientDirects, uint32_t& ANbClientViaRelais,
                                                  uint32_t& ANbRelais, bool& ADemandeurViaRelais,
                                                  uint32_t AIdentConnexionDemandeur) {
  // The results are set before the table is looked for, so a missing server or table answers zeros
  // and false.
  ANbClientDirects = 0;
  ANbClientViaRelais = 0;
  ANbRelais = 0;
  ADemandeurViaRelais = false;
  const TXiClientConnecte* table = FServeur ? FServeur->TableClientsConnectes() : nullptr;
  if (!table) return;
  // The guest is recognised by comparing texts: this resource must stay equal to the identity the
  // table carries for it.
  const QString invite = ServiceInfosServeur_RS_UtilisateurInvite();
  for (const TypeClientIP& client : table->Parcours()) {
    if (client.StrIdentiteClient == invite) continue;
    // Relays are tested first: one that is its own parent would otherwise count as a direct
    // client.
    if (client.GenreClient == TypeGenreProcess::GP_Relais) {
      ++ANbRelais;
    } else if ((client.Host.isEmpty() && (client.Adresse.sin_addr.s_addr != 0 || client.Adresse.sin_port != 0)) ||
               client.IdentConnexionParent == client.IdentConnexion) {
      ++ANbClientDirects;
    } else {
      ++ANbClientViaRelais;
      // Zero means an unidentified asker and matches no row. A guest or direct asker does not get
      // here, so its answer stays false.
      if (AIdentConnexionDemandeur != 0 && uint32_t(client.IdentConnexion) == AIdentConnexionDemandeur)
        ADemandeurViaRelais = true;
    }
  }
}

void TServiceInfosServeur::GetModeExclusifServeur(bool& AServeurModeExclusif) {
  Ptr<IConsultationEtatModeExclusif> etat;
  AServeurModeExclusif =
      TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat) && etat && etat->ExclusifOn();
}

void ExigerAdministrateurServeur() {
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  // Without a registered connected user the call is refused, just as for an ordinary user.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur) || !utilisateur ||
      !utilisateur->EstAdministrateur())
    LeverDroitsInsuffisants();
}

void TServiceInfosServeur::GetInfosClientsConnectes(bool& AServeurModeExclusif,
                                                    TAffUtilisateurConnecteDynArray& ATableau) {
  // Cleared before the right is checked, so a refused caller keeps no rows from an earlier call.
  AServeurModeExclusif = false;
  ATableau.clear();
  ExigerAdministrateurServeur();
  RemplirAffichageUtilisateursConnectes(FServeur, ATableau, AServeurModeExclusif);
}

void TServiceInfosServeur::DeconnecterClientConnecte(uint32_t AIdentConnexion, uint8_t AMode) {
  ExigerAdministrateurServeur();
  using M = TypeModeDeconnexionApplicatif;
  const auto mode = M(AMode);
  switch (mode) {
    // The byte comes from the caller and the cast accepts values outside the enumeration, so each
    // accepted cause is listed. A cause added to the enumeration is refused until it is added here
    // too.
    case M::MDA_Aucun: case M::MDA_Silencieux: case M::MDA_DeconnexionParAdministrateur:
    case M::MDA_ArretFonctionServeur: case M::MDA_ProduitsIncompatibles: case M::MDA_VersionsIncompatibles:
    case M::MDA_DistributionsIncompatibles: case M::MDA_AdresseIpInterdite:
    case M::MDA_AdresseIpInterditeACeTypeDeClient: case M::MDA_AdresseIpBlacklistee:
    case M::MDA_DeconnexionParAdministrateurAvantRedemarrage: case M::MDA_DeconnexionSurMiseEnVeille:
    case M::MDA_DeconnexionSurChangementSessionWindows: case M::MDA_TypeClientIncompatible:
    case M::MDA_ServeurNonConnecteAuControleur:
      break;
    default:
      throw EExceptionSerialisable(Format(ServiceInfosServeur_RS_ModeDeconnexionInconnu(), int(AMode)));
  }
  if (FServeur) FServeur->DeconnecterClient(int32_t(AIdentConnexion), mode);
}

}  // namespace ks
