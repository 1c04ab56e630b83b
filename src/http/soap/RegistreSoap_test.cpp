/*
 * Checks what the registry publishes for the trial services, and that a refused port leaves it as
 * it was. The first test registers the trial ports and follows one of them down to its operations,
 * parameters, faults and types, then looks ports up by action and namespace. The second provokes
 * refusals for an unsupported type, a namespace already taken and an interface without generated
 * code. It compares the registry's lists before and after, since the types are appended while a
 * port is still being examined.
 */
#include "http/soap/RegistreSoap.h"

#include <gtest/gtest.h>

#include "http/soap/DocumentSoap.h"
#include "http/testing/ServiceEssaiSoap.h"

namespace ks {
namespace {

// Keeps the registration order, so comparing with a list checks the order of the operations as
// well as their presence.
QStringList NomsOperationsEssai(const TPortSoap& APort) {
  QStringList noms;
  for (const TOperationSoap& o : APort.Operations) noms << o.Nom;
  return noms;
}

TEST(RegistreSoap, UnPortPublieLesMethodesDeSonInterfaceAvecLeursParametresEtLeursFautes) {
  TRegistreSoap registre(QString::fromLatin1(test::cEspaceTypesSoapEssai));
  test::EnregistrerServicesSoapEssai(registre, nullptr);
  // ASSERT rather than EXPECT, because the lines below index into the list.
  ASSERT_EQ(registre.Ports().size(), 2u);
  const TPortSoap& port = *registre.Ports()[0];
  EXPECT_EQ(port.EspaceInterface, QStringLiteral("urn:KSSvcEssai-PortEssaiSoap"));
  EXPECT_EQ(port.NomPort, QStringLiteral("PortEssaiSoap"));
  EXPECT_EQ(port.NomService, QStringLiteral("EssaiSoap"));
  EXPECT_EQ(port.NomInterface, QStringLiteral("IServiceEssaiSoap"));
  // The method without signature is not published; the others keep their number.
  EXPECT_EQ(NomsOperationsEssai(port), QStringList({"Echo", "EchoFiches", "Joindre", "Compter", "Lever", "Etat", "Etats"}));
  // No operation is spelled this way, so the answer comes from the second, case-blind pass of
  // Operation.
  const TOperationSoap* etat = port.Operation("ETAT");
  ASSERT_NE(etat, nullptr);
  // Five published operations and the unpublished one come before Etat, which puts it at position
  // 6; numbering starts at 3, so it gets 9.
  EXPECT_EQ(etat->Numero, 3 + 6);
  EXPECT_EQ(port.ActionSoap(*etat), QStringLiteral("urn:KSSvcEssai-PortEssaiSoap#Etat"));
  // Leaving a method out makes it unknown by name too, not merely absent from the list.
  EXPECT_EQ(port.Operation("Reserve"), nullptr);

  const TOperationSoap& compter = *port.Operation("Compter");
  ASSERT_EQ(compter.Parametres.size(), 3u);
  // Entree and Sortie as a pair, so that one comparison settles the direction of a parameter.
  const auto mode = [](const TParametreSoap& p) { return std::pair(p.Entree, p.Sortie); };
  EXPECT_EQ(compter.Parametres[0].Nom, QStringLiteral("APas"));
  EXPECT_EQ(mode(compter.Parametres[0]), std::pair(true, false));
  EXPECT_EQ(mode(compter.Parametres[1]), std::pair(true, true));   // var
  EXPECT_EQ(mode(compter.Parametres[2]), std::pair(false, true));  // out
  EXPECT_EQ(compter.Parametres[0].Type->Nom, QStringLiteral("unsignedShort"));
  EXPECT_EQ(compter.Resultat->Nom, QStringLiteral("boolean"));
  // A procedure has a null Resultat, which callers must test before reading its type.
  EXPECT_EQ(port.Operation("Lever")->Resultat, nullptr);

  const TOperationSoap& lever = *port.Operation("Lever");
  ASSERT_EQ(lever.Fautes.size(), 2u);
  EXPECT_EQ(lever.Fautes[0]->Nom, QStringLiteral("REEssaiSimple"));
  // A fault without properties carries a null record, not an empty one.
  EXPECT_EQ(lever.Fautes[0]->Proprietes, nullptr);
  EXPECT_EQ(lever.Fautes[1]->Nom, QStringLiteral("REEssaiAvecDate"));
  ASSERT_NE(lever.Fautes[1]->Proprietes, nullptr);
  ASSERT_EQ(lever.Fautes[1]->Proprietes->Champs.size(), 1u);
  EXPECT_EQ(lever.Fautes[1]->Proprietes->Champs[0].Nom, QStringLiteral("DateFichier"));
  EXPECT_EQ(lever.Fautes[1]->Proprietes->Champs[0].Type->Nom, QStringLiteral("dateTime"));

  // Types: records by their fields in order, enumerations by value name, arrays by their given names.
  const TTypeSoap* etatType = registre.TypeSoap(TypeInfo<TEtatSoapEssai>());
  // Each field is checked as "name:type", which covers the order, the name and the SOAP type at
  // once. Couleur shows that an enumeration keeps its own name, where the simple types take XML
  // Schema's.
  ASSERT_NE(etatType, nullptr);
  QStringList champs;
  for (const auto& c : etatType->Champs) champs << c.Nom + u':' + c.Type->Nom;
  EXPECT_EQ(champs, QStringList({"NomServeur:string", "Version:string", "Base:string", "Dossier:string",
                                 "NombreClients:unsignedInt", "Charge:int", "EnService:boolean", "Depuis:dateTime",
                                 "Couleur:TypeCouleurSoapEssai", "Port:unsignedShort"}));
  EXPECT_EQ(registre.TypeSoap(TypeInfo<TypeCouleurSoapEssai>())->Valeurs8,
            (std::vector<std::string>{"cseRouge", "cseVert", "cseBleu"}));
  const TTypeSoap* textes = registre.TypeSoap(TypeInfo<TListeTextesSoapEssai>());
  // A name given through NommerTableau; the default would have been "ArrayOfstring".
  EXPECT_EQ(textes->Nom, QStringLiteral("TListeTextesSoapEssai"));
  EXPECT_EQ(textes->Element->Nom, QStringLiteral("string"));
  EXPECT_TRUE(textes->Element->EspaceXsd);
  EXPECT_EQ(registre.TypeSoap(TypeInfo<TByteDynArray>())->Nom, QStringLiteral("base64Binary"));
  EXPECT_EQ(registre.TypeSoap(TypeInfo<TXSTime>())->Nom, QStringLiteral("time"));

  // One port's namespace is the beginning of the other's, so a lookup by prefix could return the
  // wrong port. The whole namespace has to match, with or without an operation after it.
  EXPECT_EQ(registre.PortParAction(QStringLiteral("urn:KSSvcEssai-PortEssaiSoapBis#Version")), registre.Ports()[1].get());
  EXPECT_EQ(registre.PortParAction(QStringLiteral("urn:KSSvcEssai-PortEssaiSoapBis")), registre.Ports()[1].get());
  // The reverse case: this namespace is only the beginning of registered ones, and finds nothing.
  EXPECT_EQ(registre.PortParAction(QStringLiteral("urn:KSSvcEssai-PortEssai#Echo")), nullptr);
  EXPECT_EQ(registre.PortParEspace("urn:KSSvcEssai-PortEssaiSoap"), registre.Ports()[0].get());
}

TEST(RegistreSoap, UnPortQueSoapNePeutPorterOuDejaEnregistreEstRefuseSansRienLaisser) {
  // Registers the generated code of the interfaces first; otherwise EnregistrerPort would refuse
  // for lack of code and never reach the type under test.
  EnregistrerInterfaces_InterfacesEssaiSoap();
  TRegistreSoap registre(QStringLiteral("urn:t"));
  // The factory returns an empty pointer, which does no harm here: registration stores it and does
  // not call it.
  const auto refuse = [&] {
    registre.EnregistrerPort<IServiceEssaiSoapRefuse>(QStringLiteral("urn:r"), QStringLiteral("PortR"),
                                                      QStringLiteral("R"), [] { return Ptr<IServiceEssaiSoapRefuse>(); });
  };
  try {
    refuse();
    // Reached only if no exception came; without it the test would pass silently when the port is
    // accepted.
    ADD_FAILURE() << "enregistré";
  } catch (const ESoapErreur& e) {
    // The path names interface, method and parameter, joined as the recursion went down, so the
    // message points at the exact declaration.
    EXPECT_EQ(e.Message(), QStringLiteral("IServiceEssaiSoapRefuse.Mesurer.AValeur : le type Double ne peut pas être "
                                          "transmis en SOAP"));
  }
  // The types met before the refusal (the enumeration) are taken back.
  EXPECT_TRUE(registre.Ports().empty());
  // An empty list shows the rollback at work, since types are appended as soon as they are met.
  EXPECT_TRUE(registre.Types().empty());

  // The same registry is used again on purpose: after a refusal it must still accept valid ports.
  test::EnregistrerServicesSoapEssai(registre, nullptr);
  const std::size_t types = registre.Types().size();
  try {
    // Only the namespace repeats, the port name being new: one of the two keys is enough for a
    // refusal.
    registre.EnregistrerPort<IServiceEssaiSoapBis>(QString::fromLatin1(test::cEspacePortEssaiSoapBis),
                                                   QStringLiteral("PortAutre"), QStringLiteral("Autre"),
                                                   [] { return Ptr<IServiceEssaiSoapBis>(); });
    ADD_FAILURE() << "enregistré deux fois";
  } catch (const ESoapErreur& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("déjà enregistré"))) << e.Message().toStdString();
  }
  EXPECT_EQ(registre.Ports().size(), 2u);
  // This refusal comes before any type is looked at, so the count must be exactly the one taken
  // above.
  EXPECT_EQ(registre.Types().size(), types);
  // No generated code is registered under this identifier, so the call fails at its first check.
  EXPECT_THROW(registre.EnregistrerPort(TGUID::Lire("{0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9}"), QStringLiteral("urn:x"), QStringLiteral("PortX"),
                                        QStringLiteral("X"), [] { return TInstanceServiceSoap{}; }),
               ESoapErreur);
}

}  // namespace
}  // namespace ks
