// The data server's SOAP administration services as the console serves
// them: fourteen ports (InterfacesAdminServeur.ksi), each under the interface
// namespace "urn:KSSvcAdminServeur-" + its port name, registered in this
// order:
//   PortAntiVirus, PortArchivageSauvegarde, PortDebogage, PortEtatServeur,
//   PortGestionFichierBase, PortGestionFichierBaseKS, PortGestionUtilisateurs,
//   PortHistoriqueAdministration, PortInfosServeurDonnees,
//   PortParametresConnexionServiceNTClient, PortParametresMiseAJourAutomatique,
//   PortParametresSecurite, PortPublicationServeur, PortSurveillanceServeur
// the service's name being the port name without "Port". Their types are
// registered under cEspaceTypesAdminServeur (http/soap/OptionsSoap.h) with
// their own names. Marked sensitive (kept from the text trace, request and
// answer): SetMotDePasseSPR, SetParametresConnexionServiceNTClient (a login
// and its password), EcrireCopieBase (a whole base), GetClientsConnectes
// (the users' logins).
//
// The WSDL the console serves ("AdminServeur.wsdl") is the program's
// resource ":/rcdata/WsdlAdminServeurKS", the file AdminServeur.wsdl beside
// this one: EcrireWsdlAdminServeur's text, committed (ks_http_tests compares
// them and, when they differ, writes the text it expects as
// AdminServeur.wsdl in its working folder, to be copied over). Its port
// addresses are "http://{RequestHost}" + the console's base path + "/" + the
// service's name, so that a client that takes them reaches the console.
//
// A port whose services have no implementation yet makes none: its calls
// answer the fault "Le service SOAP <port> n'a pas pu être créé".
//
// Threads: the main thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "http/soap/OptionsSoap.h"
#include "http/soap/RegistreSoap.h"

namespace ks {

inline constexpr char cNomWsdlAdminServeur[] = "AdminServeur.wsdl";
inline constexpr char cNomRessourceWsdlAdminServeur[] = "WsdlAdminServeurKS";
inline constexpr char cRacineConsoleServeur[] = "/ks/administration/serveur";

// The factory of a port's implementing objects, by port name; an empty one
// (the default) makes none.
using TFabriquesServicesAdminServeur = std::function<TFabriqueServiceSoap(const QString& ANomPort)>;

// Registers the interfaces' generated code, the names of the arrays and the
// fourteen ports in ARegistre (made on cEspaceTypesAdminServeur).
void EnregistrerServicesSoapAdminServeur(TRegistreSoap& ARegistre, const TFabriquesServicesAdminServeur& AFabriques = {});

// The WSDL of a registry of the services above, its ports under ARacine.
QByteArray EcrireWsdlAdminServeur(const TRegistreSoap& ARegistre, const QString& ARacine = QString::fromLatin1(cRacineConsoleServeur));

}  // namespace ks
