/*
 * Describes the information service's single port once for the whole process, then passes that
 * description with an address to the WinHTTP factory, which makes the object to call.
 */
#include "messaging/infosdyn/ServiceInfosDynamiques.h"

#include "http/soap/RegistreSoap.h"
#include "messaging/soap/FabriqueInvocateursSoapWinHttp.h"

namespace ks {

const TRegistreSoap& RegistreSoapInfosDynamiques() {
  // The first call builds the registry and concurrent first calls wait for it. It is never
  // deleted, so references to it stay valid even while other statics are destroyed.
  static const TRegistreSoap* registre = [] {
    auto* r = new TRegistreSoap(QString::fromLatin1(cEspaceTypesInfosDynamiques));
    // The port's maker returns null because no local implementation stands behind it.
    r->EnregistrerPort<InfosDynamiquesPortType>(QString::fromLatin1(cEspaceInterfaceInfosDynamiques),
                                                QStringLiteral("InfosDynamiquesPort"),
                                                QStringLiteral("InfosDynamiques"),
                                                []() -> Ptr<InfosDynamiquesPortType> { return nullptr; });
    return r;
  }();
  return *registre;
}

Ptr<InfosDynamiquesPortType> CreerInfosDynamiques(const QString& AUrl, ICertificat* ACertificat, TOptionsSoap AOptions,
                                                  const QString& AEntetes, IAttenteRetourAsynchrone* AAttente) {
  return TFabriqueInvocateursSoapWinHttp::Creer<InfosDynamiquesPortType>(RegistreSoapInfosDynamiques(), AUrl,
                                                                         ACertificat, AOptions, AEntetes, AAttente);
}

}  // namespace ks
