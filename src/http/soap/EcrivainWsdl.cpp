/*
 * Writes the WSDL in one forward pass through a QXmlStreamWriter, walking the registry again for
 * each section: types, messages, port types, bindings, service. Element names and references are
 * plain prefixed text, so they resolve only through the xmlns attributes put on the root. Message
 * names depend on the order in which operations are met, so they are fixed while the messages are
 * written and kept by port and operation index for the port types. The other names are rebuilt
 * from the same registry fields wherever they are referenced, and both places must build them
 * alike.
 */
#include "http/soap/EcrivainWsdl.h"

#include <QSet>
#include <QXmlStreamWriter>

#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"

namespace ks {

namespace {

// The prefix alone tells a built-in XML Schema type from one this document declares; a registry
// type TEtat would give "tns:TEtat".
QString NomQualifieWsdl(const TTypeSoap& AType) { return (AType.EspaceXsd ? QStringLiteral("xsd:") : QStringLiteral("tns:")) + AType.Nom; }

// A leading "RE" is dropped and other names are kept whole: REDroits gives ExceptionDroits.
// Messages, port types and bindings all take the name from here, which keeps their references in
// step.
QString NomMessageFauteWsdl(const TFauteSoap& AFaute) {
  return QStringLiteral("Exception") + (AFaute.Nom.startsWith(QLatin1String("RE")) ? AFaute.Nom.mid(2) : AFaute.Nom);
}

// The names of an operation's messages in the WSDL, unique across ports.
struct TNomsMessagesWsdl {
  // Both names carry the same suffix, so a request and its answer can be paired by sight.
  QString Requete, Reponse;
};

// Opens and closes its own xsd:all inside the complexType the caller has open. A null AType, as
// for a fault without properties, gives an empty xsd:all.
void ElementsChampsWsdl(QXmlStreamWriter& AXml, const TTypeSoap* AType) {
  AXml.writeStartElement(QStringLiteral("xsd:all"));
  if (AType)
    for (const TTypeSoap::TChamp& c : AType->Champs) {
      // writeEmptyElement leaves the tag open for the writeAttribute calls that follow and closes
      // it at the next element, so it takes no writeEndElement.
      AXml.writeEmptyElement(QStringLiteral("xsd:element"));
      AXml.writeAttribute(QStringLiteral("name"), c.Nom);
      AXml.writeAttribute(QStringLiteral("type"), NomQualifieWsdl(*c.Type));
    }
  AXml.writeEndElement();
}

// Writes AElement whole, for requests and answers alike; the single end call closes AElement,
// since soap:body is an empty element.
void CorpsSoapWsdl(QXmlStreamWriter& AXml, const QString& AElement, const TPortSoap& APort) {
  AXml.writeStartElement(AElement);
  AXml.writeEmptyElement(QStringLiteral("soap:body"));
  AXml.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
  AXml.writeAttribute(QStringLiteral("encodingStyle"), QString::fromLatin1(cEspaceEncodageSoap));
  AXml.writeAttribute(QStringLiteral("namespace"), APort.EspaceInterface);
  AXml.writeEndElement();
}

}  // namespace

// The writer appends to sortie through a pointer, so sortie is complete only after
// writeEndDocument. Each writeStartElement below needs its own writeEndElement, in reverse order;
// a missing one would nest the next section inside the last.
QByteArray EcrireWsdl(const TRegistreSoap& ARegistre, const QString& ANom, const QString& APrefixeAdresse) {
  QByteArray sortie;
  QXmlStreamWriter xml(&sortie);
  xml.setAutoFormatting(true);
  xml.setAutoFormattingIndent(2);
  xml.writeStartDocument();
  xml.writeStartElement(QStringLiteral("wsdl:definitions"));
  xml.writeAttribute(QStringLiteral("xmlns:wsdl"), QString::fromLatin1(cEspaceWsdl));
  xml.writeAttribute(QStringLiteral("xmlns:soap"), QString::fromLatin1(cEspaceWsdlSoap));
  xml.writeAttribute(QStringLiteral("xmlns:soapenc"), QString::fromLatin1(cEspaceEncodageSoap));
  xml.writeAttribute(QStringLiteral("xmlns:xsd"), QString::fromLatin1(cEspaceXsd));
  // tns and targetNamespace hold the same value, which lets a "tns:" reference find the types,
  // messages, port types and bindings declared here.
  xml.writeAttribute(QStringLiteral("xmlns:tns"), ARegistre.EspaceTypes());
  xml.writeAttribute(QStringLiteral("name"), ANom);
  xml.writeAttribute(QStringLiteral("targetNamespace"), ARegistre.EspaceTypes());

  // Types: enumerations, records, faults, arrays, each group in the order met.
  xml.writeStartElement(QStringLiteral("wsdl:types"));
  xml.writeStartElement(QStringLiteral("xsd:schema"));
  xml.writeAttribute(QStringLiteral("targetNamespace"), ARegistre.EspaceTypes());
  // Arrays refer to soapenc:Array and soapenc:arrayType, which belong to another namespace, hence
  // the import; XML Schema wants it ahead of the type definitions.
  xml.writeEmptyElement(QStringLiteral("xsd:import"));
  xml.writeAttribute(QStringLiteral("namespace"), QString::fromLatin1(cEspaceEncodageSoap));
  for (const auto& t : ARegistre.Types()) {
    if (t->Genre != TypeGenreSoap::gsEnumeration) continue;
    xml.writeStartElement(QStringLiteral("xsd:simpleType"));
    xml.writeAttribute(QStringLiteral("name"), t->Nom);
    xml.writeStartElement(QStringLiteral("xsd:restriction"));
    xml.writeAttribute(QStringLiteral("base"), QStringLiteral("xsd:string"));
    for (const QString& valeur : t->Type->NomsEnum) {
      xml.writeEmptyElement(QStringLiteral("xsd:enumeration"));
      xml.writeAttribute(QStringLiteral("value"), valeur);
    }
    xml.writeEndElement();
    xml.writeEndElement();
  }
  // Gathered before the records are walked, since a fault's record may stand anywhere among the
  // types. Records are matched by address, not by name.
  QSet<const TTypeSoap*> proprietesDeFautes;
  for (const auto& f : ARegistre.Fautes())
    if (f->Proprietes) proprietesDeFautes.insert(f->Proprietes);
  for (const auto& t : ARegistre.Types()) {
    // A fault's record of properties is the fault's type, not one of its own.
    if (t->Genre != TypeGenreSoap::gsRecord || proprietesDeFautes.contains(t.get())) continue;
    xml.writeStartElement(QStringLiteral("xsd:complexType"));
    xml.writeAttribute(QStringLiteral("name"), t->Nom);
    ElementsChampsWsdl(xml, t.get());
    xml.writeEndElement();
  }
  // A fault without properties is declared too, because its message part refers to this type by
  // name.
  for (const auto& f : ARegistre.Fautes()) {
    xml.writeStartElement(QStringLiteral("xsd:complexType"));
    xml.writeAttribute(QStringLiteral("name"), f->Nom);
    ElementsChampsWsdl(xml, f->Proprietes);
    xml.writeEndElement();
  }
  for (const auto& t : ARegistre.Types()) {
    if (t->Genre != TypeGenreSoap::gsTableau) continue;
    xml.writeStartElement(QStringLiteral("xsd:complexType"));
    xml.writeAttribute(QStringLiteral("name"), t->Nom);
    xml.writeStartElement(QStringLiteral("xsd:complexContent"));
    xml.writeStartElement(QStringLiteral("xsd:restriction"));
    xml.writeAttribute(QStringLiteral("base"), QStringLiteral("soapenc:Array"));
    // XML Schema wants the content model before the attributes, so the sequence is closed before
    // xsd:attribute is written.
    xml.writeStartElement(QStringLiteral("xsd:sequence"));
    xml.writeEmptyElement(QStringLiteral("xsd:element"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("item"));
    xml.writeAttribute(QStringLiteral("type"), NomQualifieWsdl(*t->Element));
    // Zero is allowed so that an empty array is valid.
    xml.writeAttribute(QStringLiteral("minOccurs"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("maxOccurs"), QStringLiteral("unbounded"));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("xsd:attribute"));
    xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("soapenc:arrayType"));
    // The attribute is in the WSDL namespace, the WSDL 1.1 way of giving the array's element type:
    // elements of type xsd:int give "xsd:int[]".
    xml.writeAttribute(QStringLiteral("wsdl:arrayType"), NomQualifieWsdl(*t->Element) + QStringLiteral("[]"));
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();

  // Messages.
  QSet<QString> pris;
  // noms[k][j] belongs to operation j of port k, so each operation must add exactly one entry, in
  // registry order.
  std::vector<std::vector<TNomsMessagesWsdl>> noms;
  const auto partie = [&](const QString& ANomPartie, const TTypeSoap& AType) {
    xml.writeEmptyElement(QStringLiteral("wsdl:part"));
    xml.writeAttribute(QStringLiteral("name"), ANomPartie);
    xml.writeAttribute(QStringLiteral("type"), NomQualifieWsdl(AType));
  };
  for (const auto& port : ARegistre.Ports()) {
    // This reference into noms holds until the next emplace_back, which comes only with the next
    // port.
    auto& nomsPort = noms.emplace_back();
    for (const TOperationSoap& o : port->Operations) {
      // The first port to use Etat keeps "Etat"; a later one of service EssaiSoapBis gets
      // "EtatEssaiSoapBis". Only message names change: the operation itself is still written as
      // o.Nom.
      QString suffixe = o.Nom;
      if (pris.contains(suffixe)) suffixe += port->NomService;
      pris.insert(suffixe);
      nomsPort.push_back({QStringLiteral("Requete") + suffixe, QStringLiteral("Reponse") + suffixe});
      xml.writeStartElement(QStringLiteral("wsdl:message"));
      xml.writeAttribute(QStringLiteral("name"), nomsPort.back().Requete);
      // A parameter passed both ways has Entree and Sortie set and so appears in both messages. An
      // operation without parameters still gets its request message, with no part.
      for (const TParametreSoap& p : o.Parametres)
        if (p.Entree) partie(p.Nom, *p.Type);
      xml.writeEndElement();
      xml.writeStartElement(QStringLiteral("wsdl:message"));
      xml.writeAttribute(QStringLiteral("name"), nomsPort.back().Reponse);
      // Written ahead of the out parameters, as RPC style puts the return value first; an
      // operation without a result has no such part.
      if (o.Resultat) partie(QStringLiteral("return"), *o.Resultat);
      for (const TParametreSoap& p : o.Parametres)
        if (p.Sortie) partie(p.Nom, *p.Type);
      xml.writeEndElement();
    }
  }
  for (const auto& f : ARegistre.Fautes()) {
    xml.writeStartElement(QStringLiteral("wsdl:message"));
    xml.writeAttribute(QStringLiteral("name"), NomMessageFauteWsdl(*f));
    xml.writeEmptyElement(QStringLiteral("wsdl:part"));
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("fault"));
    // The type keeps the fault's full name, "RE" included, while the message name above drops it.
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + f->Nom);
    xml.writeEndElement();
  }

  // Port types and bindings.
  for (std::size_t k = 0; k < ARegistre.Ports().size(); ++k) {
    const TPortSoap& port = *ARegistre.Ports()[k];
    xml.writeStartElement(QStringLiteral("wsdl:portType"));
    xml.writeAttribute(QStringLiteral("name"), port.NomInterface);
    for (std::size_t j = 0; j < port.Operations.size(); ++j) {
      const TOperationSoap& o = port.Operations[j];
      xml.writeStartElement(QStringLiteral("wsdl:operation"));
      xml.writeAttribute(QStringLiteral("name"), o.Nom);
      xml.writeEmptyElement(QStringLiteral("wsdl:input"));
      // Taken from noms rather than rebuilt, since the suffix depends on which ports came before.
      xml.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + noms[k][j].Requete);
      xml.writeEmptyElement(QStringLiteral("wsdl:output"));
      xml.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + noms[k][j].Reponse);
      for (const TFauteSoap* f : o.Fautes) {
        xml.writeEmptyElement(QStringLiteral("wsdl:fault"));
        // The binding's fault must bear this same name, by which WSDL pairs the two.
        xml.writeAttribute(QStringLiteral("name"), NomMessageFauteWsdl(*f));
        xml.writeAttribute(QStringLiteral("message"), QStringLiteral("tns:") + NomMessageFauteWsdl(*f));
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }
  for (const auto& port : ARegistre.Ports()) {
    xml.writeStartElement(QStringLiteral("wsdl:binding"));
    // The service's port refers to this name below, so both must be built from NomService.
    xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Binding") + port->NomService);
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("tns:") + port->NomInterface);
    xml.writeEmptyElement(QStringLiteral("soap:binding"));
    xml.writeAttribute(QStringLiteral("style"), QStringLiteral("rpc"));
    xml.writeAttribute(QStringLiteral("transport"), QString::fromLatin1(cTransportHttpSoap));
    for (const TOperationSoap& o : port->Operations) {
      xml.writeStartElement(QStringLiteral("wsdl:operation"));
      // WSDL pairs this with the port type's operation by name, so no service suffix is added
      // here.
      xml.writeAttribute(QStringLiteral("name"), o.Nom);
      xml.writeEmptyElement(QStringLiteral("soap:operation"));
      xml.writeAttribute(QStringLiteral("soapAction"), port->ActionSoap(o));
      xml.writeAttribute(QStringLiteral("style"), QStringLiteral("rpc"));
      CorpsSoapWsdl(xml, QStringLiteral("wsdl:input"), *port);
      CorpsSoapWsdl(xml, QStringLiteral("wsdl:output"), *port);
      for (const TFauteSoap* f : o.Fautes) {
        xml.writeStartElement(QStringLiteral("wsdl:fault"));
        xml.writeAttribute(QStringLiteral("name"), NomMessageFauteWsdl(*f));
        xml.writeEmptyElement(QStringLiteral("soap:fault"));
        xml.writeAttribute(QStringLiteral("use"), QStringLiteral("encoded"));
        xml.writeAttribute(QStringLiteral("name"), NomMessageFauteWsdl(*f));
        xml.writeAttribute(QStringLiteral("encodingStyle"), QString::fromLatin1(cEspaceEncodageSoap));
        xml.writeAttribute(QStringLiteral("namespace"), port->EspaceInterface);
        xml.writeEndElement();
      }
      xml.writeEndElement();
    }
    xml.writeEndElement();
  }

  xml.writeStartElement(QStringLiteral("wsdl:service"));
  xml.writeAttribute(QStringLiteral("name"), ANom);
  for (const auto& port : ARegistre.Ports()) {
    xml.writeStartElement(QStringLiteral("wsdl:port"));
    xml.writeAttribute(QStringLiteral("name"), port->NomPort);
    xml.writeAttribute(QStringLiteral("binding"), QStringLiteral("tns:Binding") + port->NomService);
    xml.writeEmptyElement(QStringLiteral("soap:address"));
    xml.writeAttribute(QStringLiteral("location"), APrefixeAdresse + port->NomService);
    xml.writeEndElement();
  }
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return sortie;
}

}  // namespace ks
