// The console's services of the server's state, of the publication and of
// the stop, as the program serves them.
//
// TAuxSWEtatServeur (IAuxSWEtatServeur): the state (the data server object
// active; a base at rank 0 loaded, its file's path in the folder manager's
// coded form; a connection holding the exclusive use), the application's
// version (its four numbers, its edition's text), and the connected clients:
// one entry per TCP connection of the data server's table (address and port
// in host order, the version's text from its first blank, the product kinds
// 1 to 4 as ZOL..KS and any other as BRIVOLA, out-of-range status and kinds
// as the first value, the two logins in clear, the user's name as the users
// base shows it, the connection's exclusive use), then one per UDP client
// (Information "-", no user). The logins make the list an answer kept from
// the text trace and given only inside an administrator's session.
//
// TAuxSWPublicationServeur (IAuxSWPublicationServeur), over the publication
// administration (IAdministrationGestionPublication): a putting into service
// (no protocol, the base's location and the backup's settings checked) whose
// refusal for the supervisor's password is the fault
// REMiseEnServiceImpossibleMdpSPRNonValide without message; a stop (no
// protocol, announced as the server's stop, the connected clients checked
// unless forced) refused for the clients is REDesactivationImpossibleClients
// Connectes with the refusal's message; any other exception goes as it is.
// The settings: read, and written only where they differ (each setter saves).
// A disconnection journals "Déconnexion de l'utilisateur %s" (HIST 0), or on
// failure "Echec lors de la déconnexion de l'utilisateur %s" (HIST 2) and the
// failure's message (TRACE 2), and never fails towards the console.
//
// The SOAP classes (TSWEtatServeur, TSWPublicationServeur) fetch their
// delegate from the extension dictionary ("Extension non recensée" without
// one); TSWDebogage's ArreterServeur asks the main loop to end
// cDelaiArretServeurMs after its answer left the handler, time for the
// listener's thread to send it (the program's normal stop follows).
//
// Threads: the main thread.
#pragma once

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "http/console/InterfacesAdminServeur.h"
#include "http/console/ServicesAdminServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(ServicesEtatPublication, DeconnexionUtilisateur)
KS_CHAINE_RESSOURCE_EXTERNE(ServicesEtatPublication, EchecDeconnexionUtilisateur)

// An event of the administration journal, when one is registered.
void JournaliserAdministration(const QString& ACategorie, int32_t AStatut, const QString& AMessage);

// A connection's version text from its first blank, trimmed (the whole
// text without a blank); a row's product kind as the console names it.
QString VersionDepuisPremierBlanc(const QString& AVersion);
TypeGenreProduitQuarnSolvane GenreProduitClient(uint8_t AProduit);

struct IAuxSWEtatServeur : virtual IInterface {
  KS_INTERFACE(IAuxSWEtatServeur, "{B0F1E0A7-3C59-4E2B-9D84-5A7C16E2F3D9}")
  virtual TInfosEtatServeur GetInfosEtatServeur() = 0;
  virtual TArrayOfInfosClientConnecte GetClientsConnectes() = 0;
  virtual TInfosVersion GetInfosVersion() = 0;

 protected:
  ~IAuxSWEtatServeur() = default;
};

struct IAuxSWPublicationServeur : virtual IInterface {
  KS_INTERFACE(IAuxSWPublicationServeur, "{6D2A94C1-85E7-4B30-A1F6-0C9E3B7D5A28}")
  virtual void ArreterMiseEnService(const TContexteArretMiseEnService& AContexte) = 0;
  virtual void MettreEnService(const TContexteMiseEnService& AContexte) = 0;
  virtual TInfosPublication GetParametresPublication() = 0;
  virtual void SetParametresPublication(const TInfosPublication& AParam) = 0;
  virtual void DeconnecterClient(const TInfosDeconnexionClient& AParam) = 0;
  virtual void InitialiserParametres() = 0;

 protected:
  ~IAuxSWPublicationServeur() = default;
};

class TAuxSWEtatServeur : public TObjetInterfacable, public virtual IAuxSWEtatServeur {
  KS_CLASSE_DECLAREE(TAuxSWEtatServeur, TObjetInterfacable)
  KS_INTERFACES(IAuxSWEtatServeur)
 public:
  TAuxSWEtatServeur() : TObjetInterfacable(true) {}
  TInfosEtatServeur GetInfosEtatServeur() override;
  TArrayOfInfosClientConnecte GetClientsConnectes() override;
  TInfosVersion GetInfosVersion() override;
};

class TAuxSWPublicationServeur : public TObjetInterfacable, public virtual IAuxSWPublicationServeur {
  KS_CLASSE_DECLAREE(TAuxSWPublicationServeur, TObjetInterfacable)
  KS_INTERFACES(IAuxSWPublicationServeur)
 public:
  TAuxSWPublicationServeur() : TObjetInterfacable(true) {}
  void ArreterMiseEnService(const TContexteArretMiseEnService& AContexte) override;
  void MettreEnService(const TContexteMiseEnService& AContexte) override;
  TInfosPublication GetParametresPublication() override;
  void SetParametresPublication(const TInfosPublication& AParam) override;
  void DeconnecterClient(const TInfosDeconnexionClient& AParam) override;
  void InitialiserParametres() override;
};

class TSWEtatServeur : public TObjetInterfacable, public virtual ISWEtatServeur {
  KS_CLASSE_DECLAREE(TSWEtatServeur, TObjetInterfacable)
  KS_INTERFACES(ISWEtatServeur)
 public:
  TSWEtatServeur() : TObjetInterfacable(true) {}
  TInfosEtatServeur GetInfosEtatServeur() override;
  TArrayOfInfosClientConnecte GetClientsConnectes() override;
  TInfosVersion GetInfosVersion() override;
};

class TSWPublicationServeur : public TObjetInterfacable, public virtual ISWPublicationServeur {
  KS_CLASSE_DECLAREE(TSWPublicationServeur, TObjetInterfacable)
  KS_INTERFACES(ISWPublicationServeur)
 public:
  TSWPublicationServeur() : TObjetInterfacable(true) {}
  void ArreterMiseEnService(const TContexteArretMiseEnService& AContexte) override;
  void MettreEnService(const TContexteMiseEnService& AContexte) override;
  void InitialiserParametres() override;
  TInfosPublication GetParametresPublication() override;
  void SetParametresPublication(const TInfosPublication& AParam) override;
  void DeconnecterClient(const TInfosDeconnexionClient& AParam) override;
};

class TSWDebogage : public TObjetInterfacable, public virtual ISWDebogage {
  KS_CLASSE_DECLAREE(TSWDebogage, TObjetInterfacable)
  KS_INTERFACES(ISWDebogage)
 public:
  static constexpr uint32_t cDelaiArretServeurMs = 1000;
  TSWDebogage() : TObjetInterfacable(true) {}
  void ArreterServeur() override;
};

// The factories of the ports these services (and the administration
// journal's) serve, for TAdministrationHttpServeurKS::SetFabriquesServices.
TFabriqueServiceSoap FabriqueServiceAdminServeur(const QString& ANomPort);

}  // namespace ks
