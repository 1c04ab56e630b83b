/*
 * Fills a SOAP registry with the administration ports and writes the WSDL of such a registry.
 * Registration declares the interfaces, names the array types, adds the ports through one template
 * and last marks the operations kept out of the trace. EcrireWsdlAdminServeur only reads, so the
 * registry must have been filled before it is called.
 */
#include "http/console/ServicesAdminServeur.h"

#include "http/console/InterfacesAdminServeur.h"
#include "http/console/TypesAdminServeur.h"
#include "http/soap/EcrivainWsdl.h"

namespace ks {

namespace {

template <class I>
void EnregistrerPortAdminServeur(TRegistreSoap& ARegistre, const TFabriquesServicesAdminServeur& AFabriques,
                                 const char* AService) {
  const QString service = QString::fromLatin1(AService);
  const QString port = QStringLiteral("Port") + service;
  // AFabriques may be empty, and calling an empty std::function throws. When present, it may still
  // return an empty factory for this port.
  TFabriqueServiceSoap fabrique = AFabriques ? AFabriques(port) : TFabriqueServiceSoap();
  // A port without a factory gets one that returns an empty instance, so it is registered and
  // described in the WSDL like the others.
  ARegistre.EnregistrerPort(I::IID, QString::fromLatin1(cPrefixeEspaceInterfaceAdminServeur) + u'-' + port, port, service,
                            fabrique ? std::move(fabrique) : TFabriqueServiceSoap([] { return TInstanceServiceSoap(); }));
}

}  // namespace

void EnregistrerServicesSoapAdminServeur(TRegistreSoap& ARegistre, const TFabriquesServicesAdminServeur& AFabriques) {
  EnregistrerInterfaces_InterfacesAdminServeur();
  // Lists with the same element type, such as strings, are told apart by their own type info and
  // keep separate names in the WSDL.
  ARegistre.NommerTableau(TypeInfo<TListeAdressesIP>(), QStringLiteral("TListeAdressesIP"));
  ARegistre.NommerTableau(TypeInfo<TListeCategories>(), QStringLiteral("TListeCategories"));
  ARegistre.NommerTableau(TypeInfo<TListeCategoriesJournal>(), QStringLiteral("TListeCategoriesJournal"));
  ARegistre.NommerTableau(TypeInfo<TArrayOfInfosClientConnecte>(), QStringLiteral("TArrayOfInfosClientConnecte"));
  ARegistre.NommerTableau(TypeInfo<TArrayOfJourOuvre>(), QStringLiteral("TArrayOfJourOuvre"));
  const auto& f = AFabriques;
  EnregistrerPortAdminServeur<ISWAntiVirus>(ARegistre, f, "AntiVirus");
  EnregistrerPortAdminServeur<ISWArchivageSauvegarde>(ARegistre, f, "ArchivageSauvegarde");
  EnregistrerPortAdminServeur<ISWDebogage>(ARegistre, f, "Debogage");
  EnregistrerPortAdminServeur<ISWEtatServeur>(ARegistre, f, "EtatServeur");
  EnregistrerPortAdminServeur<ISWGestionFichierBase>(ARegistre, f, "GestionFichierBase");
  EnregistrerPortAdminServeur<ISWGestionFichierBaseKS>(ARegistre, f, "GestionFichierBaseKS");
  EnregistrerPortAdminServeur<ISWGestionUtilisateurs>(ARegistre, f, "GestionUtilisateurs");
  EnregistrerPortAdminServeur<ISWHistoriqueAdministration>(ARegistre, f, "HistoriqueAdministration");
  EnregistrerPortAdminServeur<ISWInfosServeurDonnees>(ARegistre, f, "InfosServeurDonnees");
  EnregistrerPortAdminServeur<ISWParametresConnexionServiceNTClient>(ARegistre, f, "ParametresConnexionServiceNTClient");
  EnregistrerPortAdminServeur<ISWParametresMiseAJourAutomatique>(ARegistre, f, "ParametresMiseAJourAutomatique");
  EnregistrerPortAdminServeur<ISWParametresSecurite>(ARegistre, f, "ParametresSecurite");
  EnregistrerPortAdminServeur<ISWPublicationServeur>(ARegistre, f, "PublicationServeur");
  EnregistrerPortAdminServeur<ISWSurveillanceServeur>(ARegistre, f, "SurveillanceServeur");
  // Passwords, logins and whole bases: never in the text trace.
  ARegistre.MarquerSensible(QStringLiteral("PortGestionUtilisateurs"), "SetMotDePasseSPR");
  ARegistre.MarquerSensible(QStringLiteral("PortParametresConnexionServiceNTClient"),
                            "SetParametresConnexionServiceNTClient");
  ARegistre.MarquerSensible(QStringLiteral("PortGestionFichierBase"), "EcrireCopieBase");
  ARegistre.MarquerSensible(QStringLiteral("PortEtatServeur"), "GetClientsConnectes");
}

QByteArray EcrireWsdlAdminServeur(const TRegistreSoap& ARegistre, const QString& ARacine) {
  // {RequestHost} stays in the text, to be replaced by the host of the request when the console
  // serves it. ARacine starts with a slash and does not end with one, as the separator is added
  // here.
  return EcrireWsdl(ARegistre, QStringLiteral("KSAdminServeur"), QStringLiteral("http://{RequestHost}") + ARacine + u'/');
}

}  // namespace ks
