// The namespaces of SOAP 1.1 with its section 5 encoding and WSDL 1.1, the
// namespaces of the data server's administration services (written once,
// here), and the conversion options of the SOAP layer.
//
// The options say how the encoder writes an answer (the decoder reads every
// form whatever they are):
//   soSendMultiRefObj    records (remotable objects) as multi-reference
//                        values: an accessor href="#n" and the value apart,
//                        id="n"; without it, inline in their accessor;
//   soRootRefNodesToBody the multi-reference values as children of the Body,
//                        after the answer (else inside the answer element);
//   soLiteralArray       arrays without their SOAP-ENC:arrayType (items only);
//   soChampsStructAvecNS the fields of records qualified by the types namespace;
//   soSOAP12             the request came as SOAP 1.2 (the handler answers
//                        "application/soap+xml"); the envelope stays the
//                        SOAP 1.1 one the services are described with;
//   soTryAllSchema, soUTF8EncodeXML, soUTF8InHeader, soCacheMimeResponse:
//                        always so here (any xsi:type namespace is read, UTF-8
//                        is written and announced, no attachment is kept).
#pragma once

#include <QString>
#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

inline constexpr char cEspaceEnveloppeSoap11[] = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr char cEspaceEnveloppeSoap12[] = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr char cEspaceEncodageSoap[] = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr char cEspaceXsd[] = "http://www.w3.org/2001/XMLSchema";
inline constexpr char cEspaceXsi[] = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr char cEspaceWsdl[] = "http://schemas.xmlsoap.org/wsdl/";
inline constexpr char cEspaceWsdlSoap[] = "http://schemas.xmlsoap.org/wsdl/soap/";
inline constexpr char cTransportHttpSoap[] = "http://schemas.xmlsoap.org/soap/http";

// The administration services of the data server: the namespace of their
// remotable types (the WSDL's target namespace) and the start of each
// service's interface namespace ("urn:KSSvcAdminServeur-Port<Service>").
inline constexpr char cEspaceTypesAdminServeur[] = "http://www.kalostrennium.fr/frahtm/KSAdminServeur.html";
inline constexpr char cPrefixeEspaceInterfaceAdminServeur[] = "urn:KSSvcAdminServeur";

enum class TOptionSoap : uint8_t {
  soSendMultiRefObj,
  soTryAllSchema,
  soRootRefNodesToBody,
  soCacheMimeResponse,
  soUTF8EncodeXML,
  soUTF8InHeader,
  soSOAP12,
  soLiteralArray,
  soChampsStructAvecNS
};
KS_TYPE_ENUM(TOptionSoap, soSendMultiRefObj, soTryAllSchema, soRootRefNodesToBody, soCacheMimeResponse,
             soUTF8EncodeXML, soUTF8InHeader, soSOAP12, soLiteralArray, soChampsStructAvecNS)
using TOptionsSoap = TSet<TOptionSoap, 0, 8>;

// The options of a SOAP 1.1 request (SOAPAction given) and of a SOAP 1.2 one.
inline constexpr TOptionsSoap cOptionsSoap11{TOptionSoap::soSendMultiRefObj, TOptionSoap::soTryAllSchema,
                                             TOptionSoap::soRootRefNodesToBody, TOptionSoap::soCacheMimeResponse,
                                             TOptionSoap::soUTF8EncodeXML};
inline constexpr TOptionsSoap cOptionsSoap12{TOptionSoap::soTryAllSchema, TOptionSoap::soUTF8InHeader,
                                             TOptionSoap::soSOAP12, TOptionSoap::soLiteralArray,
                                             TOptionSoap::soChampsStructAvecNS};

}  // namespace ks
