// The WSDL 1.1 description of a registry's ports, as SOAP clients read it
// (RPC style, SOAP 1.1 section 5 encoding over HTTP):
//   wsdl:definitions  named ANom, the registry's types namespace as its
//                     target (prefix tns);
//   wsdl:types        one schema: the enumerations (restrictions of
//                     xsd:string by value name), the records (xsd:all of
//                     their fields in order), the fault classes (their
//                     properties), the arrays (restrictions of SOAP-ENC:Array
//                     whose "item" elements are of the element type);
//   wsdl:message      "Requete" + operation (its in parameters by name),
//                     "Reponse" + operation ("return", then its var and out
//                     parameters), "Exception" + a fault class's name without
//                     its "RE" (one part "fault"); an operation name a port
//                     before has already used takes its service's name after
//                     it ("RequeteEtatEssaiSoapBis");
//   wsdl:portType     named after each interface, its operations with their
//                     declared faults;
//   wsdl:binding      "Binding" + service: rpc over HTTP, each operation's
//                     SOAP action, its bodies encoded in the interface namespace;
//   wsdl:service      ANom, one port per binding at APrefixeAdresse + service.
// The data server's console gives "http://{RequestHost}/", which its WSDL
// handler replaces with the request's host.
#pragma once

#include <QByteArray>
#include <QString>

namespace ks {

class TRegistreSoap;

// The WSDL of ARegistre in UTF-8 (see above).
QByteArray EcrireWsdl(const TRegistreSoap& ARegistre, const QString& ANom, const QString& APrefixeAdresse);

}  // namespace ks
