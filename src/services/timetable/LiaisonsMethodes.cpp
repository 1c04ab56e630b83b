/*
 * Builds service descriptions whose number parameters are tied to their tables, and registers
 * proxies over such descriptions with a service.
 */
#include "services/timetable/LiaisonsMethodes.h"

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/invocation/ServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/objects/Guid.h"
#include "core/text/RoutinesTexte.h"
#include "database/services/GestionProxies.h"

namespace ks {

Ptr<IInfoServiceInvocable> DescriptionLiee(const TGUID& AInterface, const QString& AMessage,
                                           std::initializer_list<TypeLiaisonNumero> ALiaisons) {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(AInterface)->Declaration);
  for (const TypeLiaisonNumero& l : ALiaisons) {
    const QString parametre = QString::fromLatin1(l.Parametre);
    // The first row that binds nothing stops the whole build: the rows before it are bound only in
    // a description that is never returned, so no half-bound one reaches a proxy.
    if (LierNumeroDansLesMethodes(description.get(), parametre, l.Table) == 0)
      throw Exception(Format(AMessage, parametre));
  }
  return description;
}

void RecenserProxyPlanning(TServiceInvocable& AService, const Ptr<IInfoServiceInvocable>& ADescription) {
  // The local Ptr keeps the proxy alive while RecenserProxy receives the bare pointer.
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(ADescription, false, TypeDeClientPlanning);
  AService.RecenserProxy(proxy.get());
}

}  // namespace ks
