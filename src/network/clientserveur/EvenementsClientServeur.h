// The multicast events of the client/server objects (ClientServeur.h,
// Serveur.h), fired on the object's own manager
// (ICommuniquantReseau::GestionnaireInvocateursMultiples) after its single
// event of the same change. Each takes a record of its own, so that events
// with the same arguments keep their own invokers; the two that the parties
// follow (TEvenementDeconnexionServeur, TEvenementIdentConnexionAttribue) are
// declared with the contract of the objects (network/transport/CommuniquantReseau.h).
//
// Threads: the main thread, like the objects that fire them.
#pragma once

#include <netinet/in.h>

#include <QString>
#include <cstdint>

#include "core/application/ContextesActivation.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/TypesDeBase.h"
#include "network/plateforme/SocketsEvenements.h"
#include "network/tcp/TypesCommunicationTcp.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

class TEnvoiHostClient;
class TEnvoiHostServeur;
class TOrdreReseau;

// The UDP, the TCP side went active (true) or inactive.
struct TypeChangementActivationUdp {
  bool Active = false;
};
using TEvenementChangementActivationUdp = TMethode<void(const TypeChangementActivationUdp&)>;
struct TypeChangementActivationTcp {
  bool Active = false;
};
using TEvenementChangementActivationTcp = TMethode<void(const TypeChangementActivationTcp&)>;

// Asked before an activation (a deactivation) that Activer (Desactiver) is
// not forced to make: a handler refuses by raising.
using TEvenementQueryActivation = TMethode<void(TypeContexteActivation&)>;
using TEvenementQueryDesactivation = TMethode<void(TypeContexteDesactivation&)>;

// Around an activation or a deactivation: before (ECA_Pre) and after (ECA_Post).
enum class TypeGenreEvenementChangementActivation : uint8_t { ECA_Pre, ECA_Post };
struct TypeChangementActivation {
  TypeGenreEvenementChangementActivation Genre = TypeGenreEvenementChangementActivation::ECA_Pre;
  bool ActifAvant = false;
  bool ActifApres = false;
};
using TEvenementChangementActivation = TMethode<void(const TypeChangementActivation&)>;

// A connection of the TCP side opened (the counterpart of TEvenementDeconnexionServeur).
struct TypeConnexionServeur {
  bool Active = true;
  int32_t IdentConnexion = 0;
  int32_t IdentConnexionServeur = 0;
};
using TEvenementConnexionServeur = TMethode<void(const TypeConnexionServeur&)>;

// A connection is ready: the same four idents as TEvenementIdentConnexionAttribue.
struct TypeCommunicationTcpPrete {
  int32_t IdentLocal = 0;
  int32_t IdentDirect = 0;
  int32_t IdentServeurDonnees = 0;
  int32_t Ident4 = 0;
};
using TEvenementCommunicationTcpPrete = TMethode<void(const TypeCommunicationTcpPrete&)>;

// A peer announced that it ends the connection, with its cause.
struct TypeDeconnexionApplicatif {
  int32_t IdentConnexion = 0;
  TypeModeDeconnexionApplicatif Cause = TypeModeDeconnexionApplicatif::MDA_Aucun;
  TDateTime Date = 0;
};
using TEvenementDeconnexionApplicatif = TMethode<void(const TypeDeconnexionApplicatif&)>;

// A socket error of the TCP side, after the object decided what to do with it.
struct TypeErreurSocketTcp {
  TypeEvenementErreurSocket Evenement = TypeEvenementErreurSocket::eeGeneral;
  int32_t CodeErreur = 0;
  int32_t IdentConnexion = 0;
  QString Adresse;
  QString Poste;
};
using TEvenementErreurSocketTCP = TMethode<void(const TypeErreurSocketTcp&)>;

// Just before a synchronous order leaves.
struct TypeAvantEnvoiOrdreSynchrone {
  TOrdreReseau* Ordre = nullptr;
};
using TEvenementDebugAvantEnvoiOrdreSynchrone = TMethode<void(const TypeAvantEnvoiOrdreSynchrone&)>;

// A server of another version was found: the handlers try to update the
// program and set MiseAJourReussie when they did.
struct TypeMettreAJour {
  const TEnvoiHostServeur* Host = nullptr;
  TypeCompatibiliteApplications Compatibilite = TypeCompatibiliteApplications::CA_VersionsCompatibles;
  bool MiseAJourReussie = false;
};
using TEvenementMettreAJour = TMethode<void(TypeMettreAJour&)>;
struct TypeVersionServeurIncompatible {
  const TEnvoiHostServeur* Host = nullptr;
  TypeModeDeconnexionApplicatif Cause = TypeModeDeconnexionApplicatif::MDA_Aucun;
};
using TEvenementVersionServeurIncompatible = TMethode<void(const TypeVersionServeurIncompatible&)>;

// The server's tables of peers changed.
struct TypeChangementClientsPresents {};
using TEvenementChangementClientsPresents = TMethode<void(const TypeChangementClientsPresents&)>;
struct TypeChangementsClientsConnectes {
  TypeGenreChangementTableCommunication Changement = TypeGenreChangementTableCommunication::GCTC_Initialisation;
  const TypeTableauInfosConnexions* InfosConnexions = nullptr;
};
using TEvenementChangementsClientsConnectes = TMethode<void(const TypeChangementsClientsConnectes&)>;

// A client's host descriptor reached the server.
struct TypeReceptionHostClient {
  uint8_t Protocole = ProtocoleTcp;
  const TEnvoiHostClient* Host = nullptr;
  int32_t IdentConnexion = 0;
};
using TEvenementReceptionHostClient = TMethode<void(const TypeReceptionHostClient&)>;

// A row of the users base was created, modified or deleted (the users
// base's change registries, heard by every client/server object).
enum class TypeGenreModifBU : uint8_t;
enum class TypeGenreTableBU : uint8_t {
  GT_ServeurDonnees,
  GT_ServeurSecondaire,
  GT_Utilisateur,
  GT_GroupeUtilisateurs,
  GT_AffectationUtilisateur
};
struct TypeChangementBaseUtilisateurs {
  TypeGenreTableBU Table = TypeGenreTableBU::GT_ServeurDonnees;
  TypeGenreModifBU Genre{};
  uint32_t Ident = 0;
};
using TEvenementChangementBaseUtilisateurs = TMethode<void(const TypeChangementBaseUtilisateurs&)>;

// The client objects' events (Client.h).
// The servers a client sees by presence changed.
struct TypeChangementServeursPresents {};
using TEvenementChangementServeursPresents = TMethode<void(const TypeChangementServeursPresents&)>;
// The TCP client refused what its server sent.
struct TypeMauvaisFormatEchangeDonnees {
  sockaddr_in Adresse{};
  QString IdentMachine;
  QString Raison;
};
using TEvenementMauvaisFormatEchangeDonnees = TMethode<void(const TypeMauvaisFormatEchangeDonnees&)>;
// A server's host descriptor reached the client (over AProtocole).
struct TypeReceptionHostServeur {
  uint8_t Protocole = ProtocoleTcp;
  const TEnvoiHostServeur* Host = nullptr;
  int32_t IdentConnexion = 0;
};
using TEvenementReceptionHostServeur = TMethode<void(const TypeReceptionHostServeur&)>;
// The server began (ended) a request of the connection AIdentEmetteur.
struct TypeAvantExecutionRequete {
  int32_t IdentEmetteur = 0;
};
using TEvenementAvantExecutionRequete = TMethode<void(const TypeAvantExecutionRequete&)>;
struct TypeApresExecutionRequete {
  int32_t IdentEmetteur = 0;
};
using TEvenementApresExecutionRequete = TMethode<void(const TypeApresExecutionRequete&)>;

}  // namespace ks
