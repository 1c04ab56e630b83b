/*
 * Checks the WSDL writer by reading its output back with TDocumentSoap and comparing it with the
 * registry it came from. A small wrapper finds elements by namespace, local name and name
 * attribute; the test then walks types, faults, ports and operations and looks up each one's
 * counterpart. Expected names are rebuilt here rather than taken from the writer, so a change of
 * naming rule must be made in both places. Lists are compared in order, so a reordering fails as
 * well as a missing entry.
 */
#include "http/soap/EcrivainWsdl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "http/soap/DocumentSoap.h"
#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace ks {
namespace {

// The WSDL read back: its elements of one kind, by their name attribute.
class TWsdlLuEssai {
 public:
  // Lire raises ESoapErreur on a document that is not well formed or passes the default limits, so
  // such a WSDL fails the test here.
  explicit TWsdlLuEssai(const QByteArray& AOctets) : Document(TDocumentSoap::Lire(AOctets)) {}

  // Follows the sibling chain from PremierEnfant through Suivant, so only direct children are
  // found, not deeper ones. The namespace is compared by its full value, which makes the prefix
  // chosen by the writer irrelevant.
  std::vector<int32_t> Enfants(int32_t AParent, const char* AEspace, const char* ALocal) const {
    std::vector<int32_t> enfants;
    for (int32_t e = Document.Element(AParent).PremierEnfant; e != TDocumentSoap::cAucun; e = Document.Element(e).Suivant)
      if (Document.Element(e).Local == ALocal && Document.EspaceDe(Document.Element(e).Espace) == AEspace)
        enfants.push_back(e);
    return enfants;
  }
  // The child of AParent of that kind named ANom; cAucun when none.
  int32_t Nomme(int32_t AParent, const char* AEspace, const char* ALocal, const QString& ANom) const {
    // The first match wins; a second element of the same name would go unnoticed here, which is
    // why the test also compares some counts.
    for (const int32_t e : Enfants(AParent, AEspace, ALocal))
      if (Attribut(e, "name") == ANom) return e;
    return TDocumentSoap::cAucun;
  }
  // Finds only attributes without a namespace, which is what unprefixed ones are. An absent
  // attribute gives a null QString, which compares equal to an empty one.
  QString Attribut(int32_t AElement, const char* ANom) const {
    const std::string* valeur = Document.Attribut(AElement, {}, ANom);
    return valeur ? QString::fromStdString(*valeur) : QString();
  }
  // The name=type pairs of AElement's children of that kind.
  QStringList Paires(int32_t AElement, const char* AEspace, const char* ALocal) const {
    // A part named "return" of type xsd:int gives "return=xsd:int"; keeping the pairs in one list
    // lets a single comparison check names, types, order and count.
    QStringList paires;
    for (const int32_t e : Enfants(AElement, AEspace, ALocal)) paires << Attribut(e, "name") + u'=' + Attribut(e, "type");
    return paires;
  }

  TDocumentSoap Document;
};

// The registry walked: every port, binding, operation, message, fault
// message and type is in the WSDL with the registry's names and namespaces.
TEST(EcrivainWsdl, LeWsdlDecritChaquePortDuRegistre) {
  TRegistreSoap registre(QString::fromLatin1(test::cEspaceTypesSoapEssai));
  test::EnregistrerServicesSoapEssai(registre, nullptr);
  // The address prefix ends with a slash because the writer adds the service name directly after
  // it.
  const TWsdlLuEssai wsdl(EcrireWsdl(registre, QStringLiteral("KSEssaiSoap"), QStringLiteral("http://{RequestHost}/")));
  const TDocumentSoap& d = wsdl.Document;
  ASSERT_EQ(d.Element(0).Local, "definitions");
  EXPECT_EQ(wsdl.Attribut(0, "name"), QStringLiteral("KSEssaiSoap"));
  EXPECT_EQ(wsdl.Attribut(0, "targetNamespace"), registre.EspaceTypes());

  const std::vector<int32_t> schemas = wsdl.Enfants(wsdl.Enfants(0, cEspaceWsdl, "types")[0], cEspaceXsd, "schema");
  // An ASSERT rather than an EXPECT: the next line reads schemas[0], so the test must stop if
  // there is none.
  ASSERT_EQ(schemas.size(), 1u);
  const int32_t schema = schemas[0];
  EXPECT_EQ(wsdl.Attribut(schema, "targetNamespace"), registre.EspaceTypes());
  // Restates the writer's prefix rule, whose own function is local to its source file.
  const auto typeWsdl = [](const TTypeSoap& t) { return (t.EspaceXsd ? QStringLiteral("xsd:") : QStringLiteral("tns:")) + t.Nom; };
  for (const auto& t : registre.Types()) {
    SCOPED_TRACE(t->Nom.toStdString());
    // Built-in XML Schema types are only referred to, so the schema has no declaration to look
    // for.
    if (t->EspaceXsd) continue;
    if (t->Genre == TypeGenreSoap::gsEnumeration) {
      const int32_t simple = wsdl.Nomme(schema, cEspaceXsd, "simpleType", t->Nom);
      ASSERT_NE(simple, TDocumentSoap::cAucun);
      QStringList valeurs;
      for (const int32_t v : wsdl.Enfants(wsdl.Enfants(simple, cEspaceXsd, "restriction")[0], cEspaceXsd, "enumeration"))
        valeurs << wsdl.Attribut(v, "value");
      // Compares order as well as values, so the enumeration must be listed as in NomsEnum.
      EXPECT_EQ(valeurs, t->Type->NomsEnum);
      continue;
    }
    // May rightly be cAucun for a fault's record, so it is asserted only once that case is ruled
    // out.
    const int32_t complexe = wsdl.Nomme(schema, cEspaceXsd, "complexType", t->Nom);
    if (t->Genre == TypeGenreSoap::gsRecord) {
      // A fault's properties are described under the fault's own name.
      bool deFaute = false;
      // Compared by address, as the writer does when it leaves these records out.
      for (const auto& f : registre.Fautes()) deFaute = deFaute || f->Proprietes == t.get();
      if (deFaute) continue;
      ASSERT_NE(complexe, TDocumentSoap::cAucun);
      QStringList attendus;
      for (const auto& c : t->Champs) attendus << c.Nom + u'=' + typeWsdl(*c.Type);
      EXPECT_EQ(wsdl.Paires(wsdl.Enfants(complexe, cEspaceXsd, "all")[0], cEspaceXsd, "element"), attendus);
    } else {
      // What is neither enumeration nor record is taken for an array, whose Element must be set.
      ASSERT_NE(complexe, TDocumentSoap::cAucun);
      const int32_t restriction = wsdl.Enfants(wsdl.Enfants(complexe, cEspaceXsd, "complexContent")[0], cEspaceXsd,
                                               "restriction")[0];
      EXPECT_EQ(wsdl.Attribut(restriction, "base"), QStringLiteral("soapenc:Array"));
      const int32_t attribut = wsdl.Enfants(restriction, cEspaceXsd, "attribute")[0];
      // Read through the document because the wrapper's Attribut looks only for attributes without
      // namespace, and this one is in the WSDL namespace.
      EXPECT_EQ(QString::fromStdString(*d.Attribut(attribut, cEspaceWsdl, "arrayType")), typeWsdl(*t->Element) + "[]");
    }
  }
  for (const auto& f : registre.Fautes()) {
    const int32_t complexe = wsdl.Nomme(schema, cEspaceXsd, "complexType", f->Nom);
    ASSERT_NE(complexe, TDocumentSoap::cAucun);
    // Stays empty for a fault without properties, whose xsd:all must then be present but have no
    // element.
    QStringList attendus;
    if (f->Proprietes)
      for (const auto& c : f->Proprietes->Champs) attendus << c.Nom + u'=' + typeWsdl(*c.Type);
    EXPECT_EQ(wsdl.Paires(wsdl.Enfants(complexe, cEspaceXsd, "all")[0], cEspaceXsd, "element"), attendus);
    // Drops two characters whatever they are, so this expectation fits fault classes named with a
    // leading "RE", as the writer shortens only those.
    const int32_t message = wsdl.Nomme(0, cEspaceWsdl, "message", "Exception" + f->Nom.mid(2));
    ASSERT_NE(message, TDocumentSoap::cAucun);
    // Comparing with a one-entry list also proves that the message has no other part.
    EXPECT_EQ(wsdl.Paires(message, cEspaceWsdl, "part"), QStringList{"fault=tns:" + f->Nom});
  }

  const int32_t service = wsdl.Nomme(0, cEspaceWsdl, "service", QStringLiteral("KSEssaiSoap"));
  ASSERT_NE(service, TDocumentSoap::cAucun);
  for (const auto& port : registre.Ports()) {
    SCOPED_TRACE(port->NomPort.toStdString());
    const int32_t portType = wsdl.Nomme(0, cEspaceWsdl, "portType", port->NomInterface);
    const int32_t binding = wsdl.Nomme(0, cEspaceWsdl, "binding", "Binding" + port->NomService);
    ASSERT_NE(portType, TDocumentSoap::cAucun);
    ASSERT_NE(binding, TDocumentSoap::cAucun);
    EXPECT_EQ(wsdl.Attribut(binding, "type"), "tns:" + port->NomInterface);
    const int32_t soapBinding = wsdl.Enfants(binding, cEspaceWsdlSoap, "binding")[0];
    EXPECT_EQ(wsdl.Attribut(soapBinding, "style"), QStringLiteral("rpc"));
    EXPECT_EQ(wsdl.Attribut(soapBinding, "transport"), QString::fromLatin1(cTransportHttpSoap));
    // With equal counts and each operation then found by name, an extra operation in the port type
    // would fail.
    ASSERT_EQ(wsdl.Enfants(portType, cEspaceWsdl, "operation").size(), port->Operations.size());
    for (const TOperationSoap& o : port->Operations) {
      SCOPED_TRACE(o.Nom.toStdString());
      const int32_t operation = wsdl.Nomme(portType, cEspaceWsdl, "operation", o.Nom);
      ASSERT_NE(operation, TDocumentSoap::cAucun);
      // Messages: the in parameters, then "return" and the var and out ones.
      const QString requete = wsdl.Attribut(wsdl.Enfants(operation, cEspaceWsdl, "input")[0], "message");
      const QString reponse = wsdl.Attribut(wsdl.Enfants(operation, cEspaceWsdl, "output")[0], "message");
      QStringList entrees, sorties;
      // Added before the parameters because the comparison is ordered and the writer puts the
      // result first.
      if (o.Resultat) sorties << "return=" + typeWsdl(*o.Resultat);
      for (const TParametreSoap& p : o.Parametres) {
        if (p.Entree) entrees << p.Nom + u'=' + typeWsdl(*p.Type);
        if (p.Sortie) sorties << p.Nom + u'=' + typeWsdl(*p.Type);
      }
      EXPECT_EQ(wsdl.Paires(wsdl.Nomme(0, cEspaceWsdl, "message", requete.mid(4)), cEspaceWsdl, "part"), entrees);
      EXPECT_EQ(wsdl.Paires(wsdl.Nomme(0, cEspaceWsdl, "message", reponse.mid(4)), cEspaceWsdl, "part"), sorties);
      QStringList fautes, attendues;
      for (const int32_t f : wsdl.Enfants(operation, cEspaceWsdl, "fault")) fautes << wsdl.Attribut(f, "message");
      for (const TFauteSoap* f : o.Fautes) attendues << "tns:Exception" + f->Nom.mid(2);
      EXPECT_EQ(fautes, attendues);
      // Binding: the SOAP action, both bodies encoded in the interface namespace.
      const int32_t liee = wsdl.Nomme(binding, cEspaceWsdl, "operation", o.Nom);
      ASSERT_NE(liee, TDocumentSoap::cAucun);
      EXPECT_EQ(wsdl.Attribut(wsdl.Enfants(liee, cEspaceWsdlSoap, "operation")[0], "soapAction"), port->ActionSoap(o));
      // The writer gives both directions the same body, so one set of checks serves for input and
      // output.
      for (const char* sens : {"input", "output"}) {
        const int32_t corps = wsdl.Enfants(wsdl.Enfants(liee, cEspaceWsdl, sens)[0], cEspaceWsdlSoap, "body")[0];
        EXPECT_EQ(wsdl.Attribut(corps, "use"), QStringLiteral("encoded"));
        EXPECT_EQ(wsdl.Attribut(corps, "encodingStyle"), QString::fromLatin1(cEspaceEncodageSoap));
        EXPECT_EQ(wsdl.Attribut(corps, "namespace"), port->EspaceInterface);
      }
      // Only the number of faults is compared in the binding; their names are checked through the
      // port type above.
      EXPECT_EQ(wsdl.Enfants(liee, cEspaceWsdl, "fault").size(), o.Fautes.size());
    }
    const int32_t portService = wsdl.Nomme(service, cEspaceWsdl, "port", port->NomPort);
    ASSERT_NE(portService, TDocumentSoap::cAucun);
    EXPECT_EQ(wsdl.Attribut(portService, "binding"), "tns:Binding" + port->NomService);
    // The host placeholder must come through unchanged, as it is replaced only when the WSDL is
    // served.
    EXPECT_EQ(wsdl.Attribut(wsdl.Enfants(portService, cEspaceWsdlSoap, "address")[0], "location"),
              "http://{RequestHost}/" + port->NomService);
  }
  // Operation names two ports share: the later port's messages take its service's name.
  EXPECT_NE(wsdl.Nomme(0, cEspaceWsdl, "message", QStringLiteral("RequeteEtat")), TDocumentSoap::cAucun);
  EXPECT_NE(wsdl.Nomme(0, cEspaceWsdl, "message", QStringLiteral("RequeteEtatEssaiSoapBis")), TDocumentSoap::cAucun);
  // Each operation has two messages and each fault one: 7 + 2 operations make 18, plus the faults.
  // An operation added to the test services raises the total by 2 and this line must follow.
  EXPECT_EQ(wsdl.Enfants(0, cEspaceWsdl, "message").size(), 2 * (7 + 2) + registre.Fautes().size());
}

}  // namespace
}  // namespace ks
