// The console's services that describe the data server: its own row of the
// users base (TSWInfosServeurDonnees) and its monitoring (TSWAdminSurveillance).
//
// TSWInfosServeurDonnees reads the row of the current data server (its ident
// known to the program, InformationApplicationKS.h) in the registered users
// base: names, base file, publication settings; without a row, every value
// empty. Its setters change one field through the owner's data-server
// service, with the row's article number: refused while the row is in
// service ("Modification impossible : le serveur est actif.", the row
// unchanged); a change the owner refuses answers its message as the fault
// (the console is told the change did not happen).
//
// TSWAdminSurveillance answers two XML documents ("ROOT" for the
// information, "statistiques" for the statistics) that a registered
// IInfosSurveillanceServeur fills (none: the root stays empty; its exception
// becomes an element "EXCEPTION" with the message), and the verification
// report of the loaded base: "" without one, "AUCUNE ERREUR !!!!" when the
// verification finds nothing, else the result's message followed, when it
// has children, by "\r\n\r\nDétail :\r\n" and "\r\n" + each child's message;
// "EXCEPTION = <message>" when the verification raises. The monitoring
// operations never fault.
//
// Threads: the main thread.
#pragma once

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/InterfacesAdminServeur.h"

namespace ks {

class TNoeudXml;

KS_CHAINE_RESSOURCE_EXTERNE(ServicesInfosSurveillance, ServeurActif)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesInfosSurveillance, AucuneErreur)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesInfosSurveillance, Detail)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesInfosSurveillance, ExceptionVerification)

// What fills the monitoring documents: each operation is given the root
// element of a new document.
struct IInfosSurveillanceServeur : virtual IInterface {
  KS_INTERFACE(IInfosSurveillanceServeur, "{C7A3E815-2B64-4D0F-9E58-71B4D6A0F3C2}")
  virtual void RemplirInformations(TNoeudXml& ARacine) = 0;
  virtual void RemplirStatistiques(TNoeudXml& ARacine) = 0;

 protected:
  ~IInfosSurveillanceServeur() = default;
};

struct IErreur;

// The report of a verification that gave AErreur (nil: nothing found), as
// GetRapportVerificateurBase answers it.
QString TexteRapportVerification(IErreur* AErreur);

class TSWInfosServeurDonnees : public TObjetInterfacable, public virtual ISWInfosServeurDonnees {
  KS_CLASSE_DECLAREE(TSWInfosServeurDonnees, TObjetInterfacable)
  KS_INTERFACES(ISWInfosServeurDonnees)
 public:
  TSWInfosServeurDonnees() : TObjetInterfacable(true) {}
  TInfosServeurDonnees GetInfosServeurDonnees() override;
  TParametresPublication GetParametresPublicationServeurDonnees() override;
  void SetNomSystemeServeurDonnees(const QString& ANomSysteme) override;
  void SetNomPublieServeurDonnees(const QString& ANomPublie) override;
  void SetFichierBaseServeurDonnees(const QString& AFichierBase) override;
  void SetAdresseIPEcouteServeurDonnees(const QString& AAdresseIPEcoute) override;
  void SetPortTcpEcouteServeurDonnees(const QString& APortTcpEcoute) override;
  void SetAdresseIPEcouteAdminServeurDonnees(const QString& AdresseIPEcouteAdmin) override;
  void SetPortTcpAdminServeurDonnees(const QString& APortTcpAdmin) override;
  void SetAdressePubliqueServeurDonnees(const QString& AAdressePublique) override;
  void SetPortTcpPublicServeurDonnees(const QString& APortTcpPublic) override;
};

class TSWAdminSurveillance : public TObjetInterfacable, public virtual ISWSurveillanceServeur {
  KS_CLASSE_DECLAREE(TSWAdminSurveillance, TObjetInterfacable)
  KS_INTERFACES(ISWSurveillanceServeur)
 public:
  TSWAdminSurveillance() : TObjetInterfacable(true) {}
  QString GetInformations() override;
  QString GetRapportVerificateurBase() override;
  QString GetStatistiques() override;
};

}  // namespace ks
