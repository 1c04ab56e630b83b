/*
 * Checks the registry of administration ports without a console or a socket. The fixture registers
 * the services with no factories; the tests then compare the ports with a fixed list, the WSDL
 * text with the committed resource, and the WSDL's content with the expected addresses and faults.
 * The last test sends a SOAP call straight to the invoker, first to a port without an
 * implementation and then to one given a factory.
 */
#include "http/console/ServicesAdminServeur.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "core/objects/ObjetInterfacable.h"
#include "core/system/Stream.h"
#include "http/console/InterfacesAdminServeur.h"
#include "http/console/TypesAdminServeur.h"
#include "http/soap/DocumentSoap.h"
#include "http/soap/InvocateurSoap.h"
#include "http/soap/OptionsSoap.h"

namespace ks {
namespace {

// The order matters: ports and WSDL addresses are compared with this list position by position,
// and index 3 is used below as PortEtatServeur.
const char* const cPortsAdminServeur[] = {
    "PortAntiVirus", "PortArchivageSauvegarde", "PortDebogage", "PortEtatServeur", "PortGestionFichierBase",
    "PortGestionFichierBaseKS", "PortGestionUtilisateurs", "PortHistoriqueAdministration", "PortInfosServeurDonnees",
    "PortParametresConnexionServiceNTClient", "PortParametresMiseAJourAutomatique", "PortParametresSecurite",
    "PortPublicationServeur", "PortSurveillanceServeur"};

class ServicesAdminServeur : public ::testing::Test {
 protected:
  // The test framework makes a new fixture for each test, so each registry is filled once and
  // holds no port twice.
  void SetUp() override { EnregistrerServicesSoapAdminServeur(Registre); }
  TRegistreSoap Registre{QString::fromLatin1(cEspaceTypesAdminServeur)};
};

// The fourteen ports in their order, each under its namespace, its service
// the port name without "Port" and its interface "ISW" + the service.
TEST_F(ServicesAdminServeur, LesQuatorzePortsSontEnregistresDansLOrdre) {
  // Stops the test when the sizes differ, since the loop indexes both lists with the same k.
  ASSERT_EQ(Registre.Ports().size(), std::size(cPortsAdminServeur));
  for (std::size_t k = 0; k < std::size(cPortsAdminServeur); ++k) {
    const TPortSoap& port = *Registre.Ports()[k];
    const QString nom = QString::fromLatin1(cPortsAdminServeur[k]);
    SCOPED_TRACE(nom.toStdString());
    EXPECT_EQ(port.NomPort, nom);
    EXPECT_EQ(port.EspaceInterface, QStringLiteral("urn:KSSvcAdminServeur-") + nom);
    // mid(4) drops the four letters of "Port": "PortEtatServeur" gives the service "EtatServeur"
    // and the interface "ISWEtatServeur".
    EXPECT_EQ(port.NomService, nom.mid(4));
    EXPECT_EQ(port.NomInterface, QStringLiteral("ISW") + nom.mid(4));
    EXPECT_FALSE(port.Operations.empty());
  }
  // Index 3 is PortEtatServeur, whose name the loop has just compared. The action expected here is
  // the one the SOAP clients of the tests send.
  const TPortSoap& etat = *Registre.Ports()[3];
  ASSERT_NE(etat.Operation("GetInfosVersion"), nullptr);
  EXPECT_EQ(etat.ActionSoap(*etat.Operation("GetInfosVersion")),
            QStringLiteral("urn:KSSvcAdminServeur-PortEtatServeur#GetInfosVersion"));
}

// The committed WSDL is the registry's, byte for byte; when they differ the
// expected text is left in the working folder to be copied over.
TEST_F(ServicesAdminServeur, LeWsdlDuProgrammeEstCeluiDuRegistre) {
  const QByteArray attendu = EcrireWsdlAdminServeur(Registre);
  QFile ressource(QStringLiteral(":/rcdata/") + QString::fromLatin1(cNomRessourceWsdlAdminServeur));
  ASSERT_TRUE(ressource.open(QIODevice::ReadOnly));
  const QByteArray engage = ressource.readAll();
  // The failure is raised whether or not the file could be written: a difference is an error, and
  // the file only spares the reader from producing the new text by hand.
  if (engage != attendu) {
    QFile sortie(QDir::current().filePath(QString::fromLatin1(cNomWsdlAdminServeur)));
    if (sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) sortie.write(attendu);
    ADD_FAILURE() << "src/http/console/AdminServeur.wsdl is stale: copy " << sortie.fileName().toStdString()
                  << " over it";
  }
}

// Every port's address lies under the console's base path (the listener
// answers 404 outside it); the faults the console tells apart have their
// messages, declared by their operations.
TEST_F(ServicesAdminServeur, LeWsdlPlaceLesPortsSousLaRacineEtNommeLesFautes) {
  const QByteArray octets = EcrireWsdlAdminServeur(Registre);
  // Elements are reached by index: 0 is the root, PremierEnfant and Suivant lead to the others,
  // and cAucun ends a list of siblings.
  const TDocumentSoap d = TDocumentSoap::Lire(octets);
  QStringList adresses;
  QStringList messages;
  QStringList fautesDeclarees;
  // One pass over the root's children gathers three lists: the names of the messages, the
  // addresses found two levels below the service, and the faults found two levels below each port
  // type. Attribut's result is dereferenced without a test, so the walk relies on each of these
  // elements having the attribute asked for.
  for (int32_t e = d.Element(0).PremierEnfant; e != TDocumentSoap::cAucun; e = d.Element(e).Suivant) {
    if (d.Element(e).Local == "message") messages << QString::fromStdString(*d.Attribut(e, {}, "name"));
    if (d.Element(e).Local == "service") {
      EXPECT_EQ(*d.Attribut(e, {}, "name"), "KSAdminServeur");
      for (int32_t p = d.Element(e).PremierEnfant; p != TDocumentSoap::cAucun; p = d.Element(p).Suivant)
        for (int32_t a = d.Element(p).PremierEnfant; a != TDocumentSoap::cAucun; a = d.Element(a).Suivant)
          adresses << QString::fromStdString(*d.Attribut(a, {}, "location"));
    }
    // Inputs and outputs are skipped; a fault is noted with its operation, as in
    // "NouvelleBase=ExceptionFichierDejaExistant", so that a fault declared by the wrong operation
    // shows.
    if (d.Element(e).Local == "portType")
      for (int32_t o = d.Element(e).PremierEnfant; o != TDocumentSoap::cAucun; o = d.Element(o).Suivant)
        for (int32_t f = d.Element(o).PremierEnfant; f != TDocumentSoap::cAucun; f = d.Element(f).Suivant)
          if (d.Element(f).Local == "fault")
            fautesDeclarees << QString::fromStdString(*d.Attribut(o, {}, "name")) + u'=' +
                                   QString::fromStdString(*d.Attribut(f, {}, "name"));
  }
  // Built in the order of registration, which the addresses in the WSDL must follow. {RequestHost}
  // is still unreplaced, as no console has served this text.
  QStringList attendues;
  for (const char* port : cPortsAdminServeur)
    attendues << QStringLiteral("http://{RequestHost}/ks/administration/serveur/") + QString::fromLatin1(port).mid(4);
  EXPECT_EQ(adresses, attendues);
  // Only the presence of these messages is checked; others may exist. The list of faults below is
  // compared whole, so one more or one fewer fails the test.
  for (const char* message :
       {"ExceptionFichierDejaExistant", "ExceptionFichierDejaExistantAvecDate", "ExceptionMotDePasseNonValide",
        "ExceptionDesactivationImpossibleClientsConnectes", "ExceptionMiseEnServiceImpossibleMdpSPRNonValide",
        "RequeteGetInfosVersion", "ReponseGetInfosVersion", "RequeteDefinirParametresSse"})
    EXPECT_TRUE(messages.contains(QString::fromLatin1(message))) << message;
  // The walk yields the faults port by port; sorting makes the comparison independent of that
  // order, and the expected list is therefore written in alphabetical order.
  fautesDeclarees.sort();
  EXPECT_EQ(fautesDeclarees,
            QStringList({"ArreterMiseEnService=ExceptionDesactivationImpossibleClientsConnectes",
                         "FabriquerZipPreparationAnneeSuivante=ExceptionFichierDejaExistantAvecDate",
                         "MettreEnService=ExceptionMiseEnServiceImpossibleMdpSPRNonValide",
                         "NouvelleBase=ExceptionFichierDejaExistant", "SetMotDePasseSPR=ExceptionMotDePasseNonValide"}));
  // The three arrays of strings are three types.
  for (const char* type : {"TListeAdressesIP", "TListeCategories", "TListeCategoriesJournal"})
    EXPECT_TRUE(octets.contains(QByteArray("name=\"") + type + '"')) << type;
}

// Gives one call to the invoker and returns its answer. The last part of the path is arbitrary,
// since the port is found from the action and body. The answer is copied into the QByteArray,
// because the stream that holds it ends with this function.
QByteArray AppelerAdminServeur(const TRegistreSoap& ARegistre, const QByteArray& AAction, const QByteArray& ACorps) {
  THTTPSoapPascalInvoker invocateur(ARegistre);
  TMemoryStream requete(std::vector<uint8_t>(ACorps.begin(), ACorps.end()));
  TMemoryStream reponse;
  TypeBindingSoap binding = TypeBindingSoap::btMIME;
  invocateur.DispatchSOAP(QStringLiteral("/ks/administration/serveur/x"), AAction, requete, reponse, binding);
  return QByteArray(reinterpret_cast<const char*>(reponse.Memory()), qsizetype(reponse.Size()));
}

const QByteArray cEnveloppeVersion =
    "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body>"
    "<n:GetInfosVersion xmlns:n=\"urn:KSSvcAdminServeur-PortEtatServeur\"/></e:Body></e:Envelope>";

// A minimal implementation with recognisable values: the test looks for 7 as NoVersion and "2026"
// as Millesime in the answer.
class TEtatServeurEssai : public TObjetInterfacable, public virtual ISWEtatServeur {
  KS_CLASSE(TEtatServeurEssai, TObjetInterfacable)
  KS_INTERFACES(ISWEtatServeur)
 public:
  TEtatServeurEssai() : TObjetInterfacable(true) {}
  TInfosEtatServeur GetInfosEtatServeur() override { return {}; }
  TArrayOfInfosClientConnecte GetClientsConnectes() override { return {}; }
  TInfosVersion GetInfosVersion() override { return {7, 1, 2, 3, QStringLiteral("2026")}; }
};

// A port without implementation answers a fault naming it; one given a
// factory is called.
TEST_F(ServicesAdminServeur, UnPortSansServiceRepondUneFauteEtUnPortServiReponde) {
  // Registre was filled without factories, so the call reaches a known port that has no object to
  // run it.
  const QByteArray faute =
      AppelerAdminServeur(Registre, "urn:KSSvcAdminServeur-PortEtatServeur#GetInfosVersion", cEnveloppeVersion);
  EXPECT_TRUE(faute.contains("Fault")) << faute.constData();
  EXPECT_TRUE(faute.contains("PortEtatServeur")) << faute.constData();

  // A second registry is needed because factories are asked for while the ports are being
  // registered; Registre can no longer receive any.
  TRegistreSoap servi(QString::fromLatin1(cEspaceTypesAdminServeur));
  // Called once per port name. Only PortEtatServeur gets a factory; the empty ones returned for
  // the others leave them answering faults.
  EnregistrerServicesSoapAdminServeur(servi, [](const QString& ANomPort) -> TFabriqueServiceSoap {
    if (ANomPort != QStringLiteral("PortEtatServeur")) return {};
    return [] {
      Ptr<ISWEtatServeur> objet(Nouveau<TEtatServeurEssai>());
      // The address is taken before the Ptr is moved from, as objet is empty afterwards. The cast
      // to ISWEtatServeur comes before the conversion to void*, which forgets the type: the
      // address kept must be that of this very interface. The Ptr in the returned instance keeps
      // the object alive.
      void* interface = static_cast<ISWEtatServeur*>(objet.get());
      return TInstanceServiceSoap{Ptr<IInterface>(std::move(objet)), interface};
    };
  });
  const QByteArray reponse =
      AppelerAdminServeur(servi, "urn:KSSvcAdminServeur-PortEtatServeur#GetInfosVersion", cEnveloppeVersion);
  EXPECT_FALSE(reponse.contains("Fault")) << reponse.constData();
  // Accepts the value with or without a type attribute on its element.
  EXPECT_TRUE(reponse.contains("<NoVersion xsi:type=\"xsd:unsignedInt\">7</NoVersion>") ||
              reponse.contains(">7</NoVersion>"))
      << reponse.constData();
  EXPECT_TRUE(reponse.contains(">2026</Millesime>")) << reponse.constData();
}

}  // namespace
}  // namespace ks
