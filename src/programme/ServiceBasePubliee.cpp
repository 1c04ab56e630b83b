/*
 * Declares the proxy through which clients call the service, and answers the two identifiers by
 * walking from the registered list of open bases to the published base, then to its TBaseXi.
 * Nothing is cached, so each call reflects the base published at that moment.
 */
#include "programme/ServiceBasePubliee.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/base/BaseXi.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/services/GestionProxies.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceBasePubliee, Introuvable, "Base publiée introuvable")

void TServiceBasePublieeDonnees::DeclarerProxies() {
  // The generated code, registered once whoever makes the service first.
  EnregistrerInterfaces_IServiceBasePubliee();
  // The interface must be registered before this lookup, whose result is dereferenced without a
  // test.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceBasePubliee::IID)->Declaration);
  // The method is found by its name as text, so renaming it in the interface means changing this
  // string too.
  description->GetInfoMethodeDeNom(QStringLiteral("IdentifiantsReseauxBasePubliee"))->AutorisationsSpeciales =
      AutorisationsBasePubliee;
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientTousSaufGestion);
  RecenserProxy(proxy.get());
}

void TServiceBasePublieeDonnees::IdentifiantsReseauxBasePubliee(TGUID& AIdentifiantServices,
                                                                TGUID& AIdentifiantNotifications) {
  Ptr<IListeNetBases> liste;
  TNetBase* base = nullptr;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste) base = liste->GetNetBasePubliee();
  TBaseXi* baseXi = base ? base->BaseXi() : nullptr;
  // Each missing link of the chain ends in the same exception, raised before either output is
  // assigned, so a failed call leaves both arguments as they were.
  if (!baseXi || !baseXi->ListeProxies() || !baseXi->GestionnaireInvocateurs())
    throw Exception(ServiceBasePubliee_RS_Introuvable());
  AIdentifiantServices = baseXi->ListeProxies()->IdentifiantReseau();
  baseXi->GestionnaireInvocateurs()->IdentifiantReseauListeProxies(AIdentifiantNotifications);
}

}  // namespace ks
