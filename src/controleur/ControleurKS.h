// The controller of the suite: the server the data servers and their
// clients log in to, which owns the users base (its users, profiles,
// assignments, data servers and secondary servers) and sends every data
// server its copy of it and every later change.
//
// TControleurKS listens on TCP (PortTcp, 49300 by default, on AdresseTcp:
// every address when empty) and, only when a UDP port is given, answers
// presence requests (CM_DEMANDER_PRESENCE) with its descriptor, whose
// FPortTCP is its TCP port. For each TCP connection:
//  - its idents at once (CM_ENVOYER_IDENT_CONNEXION: local 0, then the
//    connection's own ident three times); a client descriptor is answered
//    with the controller's descriptor (kind GP_Controleur, product PQS_KS,
//    the program's version);
//  - the orders it may send (every other one is refused as the TCP layer
//    refuses, answered when the sender waits): before a login, the four
//    login orders (LoginControleur.h), the fetch of the users base's servers
//    part (TCommandeRecupererBaseUtilisateurs) and the calls of the users-base
//    services (TOrdreInvocationService on the controller's party 8, where
//    the services admit only the state reports and the machine check of a
//    data server before a login, ServicesControleur.h); with a granted login,
//    the same, the whole users base to an administrator only (the super user,
//    or a user of the "Administration" kind of profile on a data server: it
//    holds every user's recoverable password);
//  - a logged data server asks an ident for each of its clients: the relayed
//    connection is made by the TCP layer, its idents go back to the data
//    server (the client's ident there first) and the ident it has there is
//    kept in the row (IdentConnexionServeur); its orders come through the
//    data server under the relayed ident and are answered to it.
// An order that does not read, or whose run raises, is answered with the
// exception (TOrdreDeclencherException) when the sender waits.
//
// The copies: a connection that fetched the users base holds a copy (its
// servers part, or all of it). Each change of the users base (Diffuser,
// called by the services and the login's counts) goes, once the order being
// run is answered, as the table's change order (network/utilisateurs/
// OrdresBaseUtilisateurs.h, party 8) to every direct connection holding a
// copy: the changes of data servers and secondary servers to every such
// connection (special authorisation 32), those of users, groups and
// assignments to those that are logged and hold all of it (64).
//
// A data server runs its row (ServicesControleur.h: one live connection per
// row); when its link drops, the row is stopped (ES_Arrete, its counts of
// logged connections 0) and the change sent to the copies.
//
// The black-list (level NiveauSecurite, 3 by default) counts every
// connection's points until its login and the login's failures. The login
// manager is registered (IGestionnaireLoginServeur, which the login orders
// find in the extension dictionary) from Activer to Desactiver; the users
// base is not (the fetch is written here from the controller's own), so that
// a program of this process that holds a copy of it keeps its own.
//
// Threads: main thread only; everything runs from the main loop. Ownership:
// the users-base manager and the application information are the caller's
// (counted); the controller owns its servers, login manager and services.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/objects/Exception.h"
#include "core/objects/Interface.h"
#include "network/communication/ClientsIP.h"

namespace ks {

class TBaseXiUTI;
class TClassBlackListageClientServeur;
class TClassLimitationDemandeDePresence;
class TCommunicationTcpServeur;
class TCommunicationUdpServeur;
class TGestionnaireLoginControleur;
class TListeProxiesServicesInvocables;
class TOrdreReseau;
class TPartieServicesControleur;
class TServicesBaseUtilisateursControleur;
struct IGestionNetBaseUtilisateurs;
struct IInformationApplication;
struct TypeInfosEchange;
enum class TypeGenreTableBU : uint8_t;
enum class TypeGenreModifBU : uint8_t;
enum class TypeGenreUtilisateurLogue : uint8_t;

// Where the controller listens.
struct TReglagesControleur {
  QString PortTcp = QStringLiteral("49300");
  QString AdresseTcp;  // empty: every address
  QString PortUdp;     // empty: no presence answered
  int32_t NiveauSecurite = 3;
};

// What the controller keeps of one connection beside its TCP row.
struct TypeConnexionControleur {
  // The copy of the users base it fetched.
  enum class TypeCopie : uint8_t { Aucune, Serveurs, Complete };
  TypeCopie Copie = TypeCopie::Aucune;
  // The data-server row it runs (its Ident; 0: none).
  uint32_t ServeurDonneesTenu = 0;
  // A logged client of a data server: the row it is counted on (0: none) and the kind.
  uint32_t ServeurDonneesCompte = 0;
  uint8_t GenreCompte = 0;
};

class TControleurKS {
 public:
  // ABase: the owner's users base (kind 1), opened; AInformation: what the
  // controller's descriptor says of it.
  TControleurKS(IGestionNetBaseUtilisateurs* ABase, IInformationApplication* AInformation,
                const TReglagesControleur& AReglages);
  ~TControleurKS();
  TControleurKS(const TControleurKS&) = delete;
  TControleurKS& operator=(const TControleurKS&) = delete;

  // Listens (the TCP side, then the UDP side when a port is given) and
  // registers the managers. A port that cannot be taken raises
  // EExceptionReseau with the reason; nothing listens then.
  void Activer();
  // Tells every connection that the controller stops (MDA_ArretFonctionServeur),
  // closes, takes the registrations out. Nothing when inactive.
  void Desactiver();
  bool Actif() const { return FActif; }

  uint16_t PortTcp() const;
  uint16_t PortUdp() const;
  TCommunicationTcpServeur& Tcp() { return *FTcp; }
  TClassBlackListageClientServeur& BlackList() { return *FBlackList; }
  TBaseXiUTI& Base() const;
  IGestionNetBaseUtilisateurs* GestionBase() const { return FBase.get(); }
  TGestionnaireLoginControleur& Login() { return *FLogin; }
  TServicesBaseUtilisateursControleur& Services() { return *FServices; }

  // What the controller keeps of connection AIdent (made when absent).
  TypeConnexionControleur& Connexion(int32_t AIdent) { return FConnexions[AIdent]; }
  // The live connection that runs the data-server row of AIdentServeur; 0: none.
  int32_t ConnexionTenant(uint32_t AIdentServeur) const;
  // A copy of the TCP row of AIdent; false when there is none.
  bool LireClient(int32_t AIdent, TypeClientIP& AClient) const;
  // Whether AIdent is a relayed connection: the data server that carries it
  // and the client's ident there.
  bool Relayee(int32_t AIdent, int32_t& AParent, int32_t& ALocal) const;
  // The user AIdent is logged in as (its row's Ident), and its kind; false
  // without a granted login.
  bool UtilisateurLogue(int32_t AIdent, uint32_t& AIdentUtilisateur, uint8_t& AGenre) const;
  // Whether the user of ident AIdentUtilisateur is the super user or a user
  // of a profile of the administration kind on some data server.
  bool EstAdministrateur(uint32_t AIdentUtilisateur) const;

  // The change of a users-base row, sent to the copies once the order being
  // run is answered (at once when none runs).
  void Diffuser(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent);
  // Sends a signal order to the direct connection AParent (party 8), without waiting.
  void EnvoyerOrdre(int32_t AParent, TOrdreReseau* AOrdre, int32_t AAutorisations = 0);
  // Runs the order ANom of the bytes AParametre as connection AIdent sent it
  // (what the TCP layer hands over once it admitted the name).
  void ExecuterOrdre(int32_t AIdent, const QString& ANom, QByteArray& AParametre);
  // Counts a logged client of a data server on that data server's row
  // (AAjout true) or takes it off; the row's change is sent.
  void CompterLogue(uint32_t AIdentServeurDonnees, uint8_t AGenre, bool AAjout);

 private:
  void BrancherTcp();
  void Repondre(int32_t AIdent, const QString& ANom, TOrdreReseau* AOrdre);
  void RepondreException(int32_t AIdent, const QString& ANom, Exception& AException);
  void EnvoyerChangements();
  void SurConnexionSupprimee(int32_t AIdent);
  static bool OrdreAdmis(const QString& ANom);

  Ptr<IGestionNetBaseUtilisateurs> FBase;
  Ptr<IInformationApplication> FInformation;
  TReglagesControleur FReglages;
  std::unique_ptr<TClassBlackListageClientServeur> FBlackList;
  std::unique_ptr<TClassLimitationDemandeDePresence> FLimitation;
  std::unique_ptr<TCommunicationTcpServeur> FTcp;
  std::unique_ptr<TCommunicationUdpServeur> FUdp;
  Ptr<TGestionnaireLoginControleur> FLogin;
  std::unique_ptr<TServicesBaseUtilisateursControleur> FServices;
  std::unique_ptr<TListeProxiesServicesInvocables> FListeServices;
  Ptr<TPartieServicesControleur> FPartie;
  std::map<int32_t, TypeConnexionControleur> FConnexions;
  struct TChangement {
    TypeGenreTableBU Table;
    TypeGenreModifBU Genre;
    uint32_t Ident;
  };
  std::vector<TChangement> FChangements;
  int32_t FOrdresEnCours = 0;
  bool FActif = false;
  bool FRecense = false;
  std::shared_ptr<bool> FVivant = std::make_shared<bool>(true);
};

}  // namespace ks
