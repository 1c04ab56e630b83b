// One call of an operation of the data server's console ports, as the SOAP
// handler hands it to the registry: the answer envelope of AOperation of
// APort (AContenu inside its element), its SOAP action
// "urn:KSSvcAdminServeur-<port>#<operation>".
#pragma once

#include <QByteArray>
#include <vector>

#include "core/system/Stream.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/RegistreSoap.h"

namespace ks::essai {

inline QByteArray AppelerPortAdminServeur(TRegistreSoap& ARegistre, const char* APort, const char* AOperation,
                                          const QByteArray& AContenu = {}) {
  const QByteArray espace = QByteArray("urn:KSSvcAdminServeur-") + APort;
  const QByteArray corps = "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><n:" +
                           QByteArray(AOperation) + " xmlns:n=\"" + espace + "\">" + AContenu + "</n:" + AOperation +
                           "></e:Body></e:Envelope>";
  THTTPSoapPascalInvoker invocateur(ARegistre);
  TMemoryStream requete(std::vector<uint8_t>(corps.begin(), corps.end()));
  TMemoryStream reponse;
  TypeBindingSoap binding = TypeBindingSoap::btSOAP;
  invocateur.DispatchSOAP(QStringLiteral("/soap"), espace + '#' + AOperation, requete, reponse, binding);
  return QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size()));
}

}  // namespace ks::essai
