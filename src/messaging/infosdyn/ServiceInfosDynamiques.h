// The maker's information service as this program calls it: its interface
// (WSDLInfosDynamiques.ksi) registered as the one port "InfosDynamiquesPort"
// of the service "InfosDynamiques", under the namespaces below, and the
// operation of TFabriqueInvocateursSoapWinHttp that makes it.
#pragma once

#include <QString>

#include "core/objects/Interface.h"
#include "http/soap/OptionsSoap.h"
#include "messaging/infosdyn/TypesInfosDynamiques.h"
#include "messaging/infosdyn/WSDLInfosDynamiques.h"

namespace ks {

struct IAttenteRetourAsynchrone;
struct ICertificat;
class TRegistreSoap;

// Its interface's namespace and its types'.
inline constexpr char cEspaceInterfaceInfosDynamiques[] = "urn:WSDLInfosDynamiques-InfosDynamiquesPortType";
inline constexpr char cEspaceTypesInfosDynamiques[] = "urn:WSDLInfosDynamiques";

// The registry of the calls (made at the first use; the program serves none
// of it). Any thread.
const TRegistreSoap& RegistreSoapInfosDynamiques();

// The service at AUrl (TFabriqueInvocateursSoapWinHttp::Creer).
Ptr<InfosDynamiquesPortType> CreerInfosDynamiques(const QString& AUrl, ICertificat* ACertificat, TOptionsSoap AOptions,
                                                  const QString& AEntetes, IAttenteRetourAsynchrone* AAttente);

}  // namespace ks
