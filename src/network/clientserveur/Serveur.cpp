/*
 * Runs the server end of the client-server layer over TCP and UDP, and the data server that stands
 * between its clients and a controller. A TCP order is first screened by its name (PreAdmettre),
 * then read and run here if a local party owns it (AdmettreOrdre has the last word), or else
 * forwarded through the link or refused (RetransmettreOrdre). FInterlocuteurVu and
 * FEmetteurEnCours carry what an early step found to a later step of the same order. The TCP
 * side's table of connections is the state that admission, relaying and base changes share.
 * Handlers may destroy the server while it works, so several methods keep a copy of FVivant and
 * test it before they go on.
 */
#include "network/clientserveur/Serveur.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Horloge.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/OrdresChargementBase.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

KS_CHAINE_RESSOURCE(Serveur, RetransmissionImpossible,
                    "Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !")
KS_CHAINE_RESSOURCE(Serveur, ClientInconnu, "Client inconnu")

Ptr<IContexteUtilisateurConnecte> ContexteUtilisateurConnecteRecense() {
  // The registered user manager is looked up first, then asked whether it also holds the connected
  // user. The result may be null, and DeserialiserEtGererOrdreReseauTcp tests it before each use.
  Ptr<IGestionUtilisateurConnecte> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) return nullptr;
  return Supports<IContexteUtilisateurConnecte>(gestion.get());
}

namespace {

// The method name passed to GestionExceptionArretServeur, which writes it in the log when an
// order's exception stops the server.
const QString cMethodeDeserialiserServeur = QStringLiteral("DeserialiserEtGererOrdreReseauTcp");
const QString cGestionExceptionArretServeur = QStringLiteral("GestionExceptionArretServeur");

// A connection with a granted login.
bool EstLogueServeur(const TypeClientIP& AClient) { return uint8_t(AClient.Statut) < 3; }

// A direct connection is its own parent, while a connection carried by a relay has the relay's
// ident as its parent. With ident 57 and parent 12, connection 57 is reached through 12.
bool EstDirecteServeur(const TypeClientIP& AClient) { return AClient.IdentConnexion == AClient.IdentConnexionParent; }

// The version's first four numbers as text ("4.1.2.7").
QString TexteVersionServeur(const TypeVersion& AVersion) {
  const TypeVersion quatre(AVersion, 4);
  QStringList numeros;
  for (uint8_t numero : quatre.Numeros) numeros << QString::number(numero);
  return numeros.join(QLatin1Char('.'));
}

// Gives a holder its state back when the scope ends, however it ends.
class TRestaurationUtilisateurConnecte {
 public:
  TRestaurationUtilisateurConnecte(Ptr<IContexteUtilisateurConnecte> AContexte,
                                   const TypeContexteUtilisateurConnecte& AEtat)
      : FContexte(std::move(AContexte)), FEtat(AEtat) {}
  // A null holder is allowed: there was no state to read, so there is none to give back.
  ~TRestaurationUtilisateurConnecte() {
    if (FContexte) FContexte->EnregistrerUtilisateurConnecte(FEtat);
  }
  // Not copyable: a second object would write the saved state again at its own end, over whatever
  // was recorded in between.
  TRestaurationUtilisateurConnecte(const TRestaurationUtilisateurConnecte&) = delete;
  TRestaurationUtilisateurConnecte& operator=(const TRestaurationUtilisateurConnecte&) = delete;

 private:
  Ptr<IContexteUtilisateurConnecte> FContexte;
  TypeContexteUtilisateurConnecte FEtat;
};

// Sets a pointer for a scope and puts its value back when the scope ends,
// however it ends, unless its owner went meanwhile.
template <class T>
class TRemiseALaSortie {
 public:
  // std::exchange saves the former value and sets the new one in one step. FPointeur refers to a
  // member of the owner, so AVivant is needed: once the owner is destroyed the reference dangles,
  // and the destructor must not write through it.
  TRemiseALaSortie(T*& APointeur, T* AValeur, std::shared_ptr<bool> AVivant)
      : FPointeur(APointeur), FPrecedent(std::exchange(APointeur, AValeur)), FVivant(std::move(AVivant)) {}
  ~TRemiseALaSortie() {
    if (*FVivant) FPointeur = FPrecedent;
  }
  TRemiseALaSortie(const TRemiseALaSortie&) = delete;
  TRemiseALaSortie& operator=(const TRemiseALaSortie&) = delete;

 private:
  T*& FPointeur;
  T* FPrecedent;
  std::shared_ptr<bool> FVivant;
};

}  // namespace

// Both communications must be installed before InitialiserPorts, which reaches them through
// ServeurUdp and ServeurTcp without a null test. They are given the same black list, which may be
// null.
TQsServeur::TQsServeur(TClassBlackListageClientServeur* ABlackList, TClassLimitationDemandeDePresence* ALimitation)
    : FBlackList(ABlackList) {
  FGenreApplication = TypeGenreProcess::GP_Serveur;
  InstallerCommunicationUdp(std::make_unique<TCommunicationUdpServeur>(ABlackList, ALimitation));
  InstallerCommunicationTcp(std::make_unique<TCommunicationTcpServeur>(ABlackList));
  InitialiserPorts();
}

// The cast is not checked at run time. It holds because the constructor installs a
// TCommunicationTcpServeur; installing another type would make each use of this pointer undefined.
// The same goes for ServeurUdp.
TCommunicationTcpServeur* TQsServeur::ServeurTcp() const {
  return static_cast<TCommunicationTcpServeur*>(CommunicationTcp());
}

TCommunicationUdpServeur* TQsServeur::ServeurUdp() const {
  return static_cast<TCommunicationUdpServeur*>(CommunicationUdp());
}

TClassLimitationDemandeDePresence* TQsServeur::LimitationDemandeDePresence() const {
  return ServeurUdp() ? ServeurUdp()->GetLimitationDemandeDePresence() : nullptr;
}

// ---------------------------------------------------------------------------
// Wiring

void TQsServeur::BrancherUdp() {
  // The inherited wiring runs first, so the handlers set below stay in place whatever it set. They
  // capture this, so they must not be called once the server is gone.
  TQsClientServeur::BrancherUdp();
  TCommunicationUdpServeur& udp = *ServeurUdp();
  udp.OnRemplirInfosHostServeur = [this](TCommunicationIp*, int32_t AIdent, TEnvoiHostServeur& AHost) {
    RemplirInfosHostServeur(AIdent, AHost);
  };
  udp.SurChangementClientsPresents = [this] { SurChangementClientsPresents(); };
}

void TQsServeur::BrancherTcp() {
  TQsClientServeur::BrancherTcp();
  TCommunicationTcpServeur& tcp = *ServeurTcp();
  tcp.OnRemplirInfosHostServeur = [this](TCommunicationIp*, int32_t AIdent, TEnvoiHostServeur& AHost) {
    RemplirInfosHostServeur(AIdent, AHost);
  };
  tcp.OnReceptionHostClient = [this](TCommunicationIp* ASender, int32_t AIdent, TEnvoiHostClient& AHost) {
    ReceptionHostClient(ASender, AIdent, AHost);
    return true;
  };
  // Both looks at an order's name end in PreAdmettre, and only the last argument differs: whether
  // the sender is logged in. Passing here does not make an order run, since AdmettreOrdre checks
  // it again once it has been read.
  tcp.SurTraitementOrdreReseauAutorise = [this](int32_t, const QString& ANom, int32_t, int32_t AIdentifiant) {
    return PreAdmettre(ANom, AIdentifiant, true);
  };
  tcp.SurTraitementOrdreReseauAvantLogin = [this](int32_t, const QString& ANom, int32_t, int32_t AIdentifiant) {
    return PreAdmettre(ANom, AIdentifiant, false);
  };
  tcp.SurChangementsClientsConnectes = [this](int32_t, TypeGenreChangementTableCommunication AChangement,
                                              const TypeTableauInfosConnexions& AInfos) {
    NotifierChangementsClientsConnectes(AChangement, AInfos);
  };
}

namespace {
// The pointer is a static inside a function, so it is ready at its first use, even if that comes
// from another file's static initialisation. It is null until DefinirFabriqueOrdreChangementBU
// sets it.
TFabriqueOrdreChangementBU& FabriqueOrdreChangementBU() {
  static TFabriqueOrdreChangementBU fabrique = nullptr;
  return fabrique;
}
// The party whose orders the receivers of a users-base change run (the controller's).
constexpr uint32_t cIdentifiantInterlocuteurChangementBU = 8;
}  // namespace

// There is one slot for the whole process: the last factory set replaces the one before, and null
// turns the relaying of users-base changes off.
void DefinirFabriqueOrdreChangementBU(TFabriqueOrdreChangementBU AFabrique) { FabriqueOrdreChangementBU() = AFabrique; }

// Tells clients of a change in the users base. It does nothing, without an error, when no factory
// is set, TCP is not active, no users-base manager is registered, or the base is absent or of a
// genre other than 1. The factory can also decline by returning no order.
void TQsServeur::RelayerChangementBU(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent) {
  const TFabriqueOrdreChangementBU fabrique = FabriqueOrdreChangementBU();
  if (!fabrique || !TcpActif()) return;
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) return;
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  if (!base || base->Genre() != 1) return;
  // A party without communicant: it gives the order its identifier and
  // chooses the recipients; the order leaves through this object.
  Ptr<TInterlocuteurDiffusionTCP> diffusion =
      Nouveau<TInterlocuteurDiffusionTCP>(cIdentifiantInterlocuteurChangementBU, nullptr, nullptr, nullptr);
  // diffusion is declared before ordre and so is released after it. That order matters, because
  // the factory received diffusion as a raw pointer.
  Detenu<TOrdreReseau> ordre = fabrique(ATable, AGenre, AIdent, *base, diffusion.get());
  if (!ordre) return;
  // A change to either of the two server tables goes out with the value 32, a change to any other
  // table with 64. The same value selects the recipients in InfosEchange and accompanies the order
  // when it is sent.
  const bool serveurs = ATable == TypeGenreTableBU::GT_ServeurDonnees || ATable == TypeGenreTableBU::GT_ServeurSecondaire;
  const int32_t autorisations = serveurs ? 32 : 64;
  TypeInfosEchange destinataires;
  diffusion->InfosEchange(autorisations, destinataires);
  Ptr<IResultat> resultat;
  EnvoyerOrdreAsynchrone(ProtocoleTcp, destinataires, resultat, autorisations, ordre.get());
}

// The order is built from the users base and sent before the inherited handling runs. The four
// methods below follow the same pattern, each with its own table.
void TQsServeur::SurChangementServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees* ATable) {
  RelayerChangementBU(TypeGenreTableBU::GT_ServeurDonnees, AGenre, AIdent);
  TQsClientServeur::SurChangementServeursDonnees(AGenre, AIdent, ATable);
}

void TQsServeur::SurChangementServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                  TXiServeurSecondaire* ATable) {
  RelayerChangementBU(TypeGenreTableBU::GT_ServeurSecondaire, AGenre, AIdent);
  TQsClientServeur::SurChangementServeursSecondaires(AGenre, AIdent, ATable);
}

void TQsServeur::SurChangementUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur* ATable) {
  RelayerChangementBU(TypeGenreTableBU::GT_Utilisateur, AGenre, AIdent);
  TQsClientServeur::SurChangementUtilisateurs(AGenre, AIdent, ATable);
}

void TQsServeur::SurChangementGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                  TXiGroupeUtilisateurs* ATable) {
  RelayerChangementBU(TypeGenreTableBU::GT_GroupeUtilisateurs, AGenre, AIdent);
  TQsClientServeur::SurChangementGroupesUtilisateurs(AGenre, AIdent, ATable);
}

void TQsServeur::SurChangementAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                      TXiAffectationUtilisateur* ATable) {
  RelayerChangementBU(TypeGenreTableBU::GT_AffectationUtilisateur, AGenre, AIdent);
  TQsClientServeur::SurChangementAffectationsUtilisateurs(AGenre, AIdent, ATable);
}

void TQsServeur::SurChangementClientsPresents() {
  // The one handler set on this object is called first, then those subscribed to the event.
  if (OnChangementClientsPresents) OnChangementClientsPresents(this);
  GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementClientsPresents>().Invoquer({});
}

void TQsServeur::NotifierChangementsClientsConnectes(TypeGenreChangementTableCommunication AChangement,
                                                     const TypeTableauInfosConnexions& AInfosConnexions) {
  // Subscribers get a pointer to the caller's array, good only for the length of this call. One
  // that needs the rows later must copy them.
  GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementChangementsClientsConnectes>().Invoquer(
      {AChangement, &AInfosConnexions});
}

// ---------------------------------------------------------------------------
// Settings and the IServeur operations

bool TQsServeur::GetDeconnecterClientsMorts() { return ServeurTcp()->DeconnecterClientsMorts(); }

void TQsServeur::SetDeconnecterClientsMorts(bool AValeur) { ServeurTcp()->SetDeconnecterClientsMorts(AValeur); }

QString TQsServeur::GetPortUdp() { return ServeurUdp()->PortLocal(); }

// A server has one port per protocol, so this writes the same port as SetPortLocalUdp. The
// difference is that only SetPortLocalUdp can also record the initial port that InitialiserPorts
// goes back to. The TCP pair works the same way.
void TQsServeur::SetPortUdp(const QString& AValeur) { ServeurUdp()->SetPortLocal(AValeur); }

QString TQsServeur::GetPortTcp() { return ServeurTcp()->PortLocal(); }

void TQsServeur::SetPortTcp(const QString& AValeur) { ServeurTcp()->SetPortLocal(AValeur); }

QString TQsServeur::GetPortLocalUdp() { return ServeurUdp()->PortLocal(); }

void TQsServeur::SetPortLocalUdp(const QString& AValeur) {
  ServeurUdp()->SetPortLocal(AValeur);
  // Recorded only while no initial port is known. Starting from none, setting 4000 and then 5000
  // leaves 4000 here, and InitialiserPorts puts 4000 back. The TCP port follows the same rule.
  if (FPortUdpInitial.isEmpty()) FPortUdpInitial = AValeur;
}

QString TQsServeur::GetPortLocalTcp() { return ServeurTcp()->PortLocal(); }

void TQsServeur::SetPortLocalTcp(const QString& AValeur) {
  ServeurTcp()->SetPortLocal(AValeur);
  if (FPortTcpInitial.isEmpty()) FPortTcpInitial = AValeur;
}

QString TQsServeur::GetAdresseLocale() { return ServeurTcp()->AdresseLocal(); }

void TQsServeur::SetAdresseLocale(const QString& AValeur) { ServeurTcp()->SetAdresseLocal(AValeur); }

const TXiClientConnecte* TQsServeur::TableClientsConnectes() { return ServeurTcp()->TableClientConnecte(); }

const TXiClientPresent* TQsServeur::TableClientsPresents() { return &ServeurUdp()->TableClientPresent(); }

void TQsServeur::EffacerBlacklist() {
  // A server can be built without a black list, and then there is nothing to clear.
  if (FBlackList) FBlackList->EffacerBlacklist();
}

void TQsServeur::InitialiserPorts() {
  ServeurUdp()->SetPortLocal(FPortUdpInitial);
  ServeurTcp()->SetPortLocal(FPortTcpInitial);
}

void TQsServeur::Activer(TypeContexteActivation& AContexte, bool AForcer) {
  // The set is an output here: whatever protocols the caller asked for are replaced by those that
  // FUdpVoulu and FTcpVoulu want.
  AContexte.Protocoles = {};
  if (FUdpVoulu) AContexte.Protocoles.Inclure(TypeDefinitionProtocole::UDP);
  if (FTcpVoulu) AContexte.Protocoles.Inclure(TypeDefinitionProtocole::TCP);
  // Nothing wanted, nothing to switch on (an empty set would mean both).
  if (AContexte.Protocoles.EstVide()) return;
  TQsClientServeur::Activer(AContexte, AForcer);
}

void TQsServeur::DeconnecterClient(int32_t AIdent, TypeModeDeconnexionApplicatif AMotif) {
  ServeurTcp()->DeconnecterClient(AIdent, AMotif);
}

// Reads the row, changes the copy and writes it back: client is a copy, and numero tells the table
// which row to replace. Without the last call the change would be lost. An ident without a row is
// ignored. AffecterServeurSecondaire works the same way.
void TQsServeur::AffecterServeurDonnees(int32_t AIdentConnexion, uint32_t AIdent) {
  int32_t numero = 0;
  TypeClientIP client;
  if (!ServeurTcp()->TrouverClientConnecteDIdent(AIdentConnexion, numero, client)) return;
  client.IdentServeurDonnees = AIdent;
  ServeurTcp()->ModifierClientConnecteAvecNotifications(numero, client, true);
}

void TQsServeur::AffecterServeurSecondaire(int32_t AIdentConnexion, uint32_t AIdent) {
  int32_t numero = 0;
  TypeClientIP client;
  if (!ServeurTcp()->TrouverClientConnecteDIdent(AIdentConnexion, numero, client)) return;
  client.IdentServeurSecondaire = AIdent;
  ServeurTcp()->ModifierClientConnecteAvecNotifications(numero, client, true);
}

bool TQsServeur::LireClientConnecte(int32_t AIdentConnexion, TypeClientIP& AClient) {
  int32_t numero = 0;
  return ServeurTcp()->TrouverClientConnecteDIdent(AIdentConnexion, numero, AClient);
}

void TQsServeur::ModifierClientConnecte(int32_t ANumero, const TypeClientIP& AClient, bool ANotifier) {
  ServeurTcp()->ModifierClientConnecteAvecNotifications(ANumero, AClient, ANotifier);
}

bool TQsServeur::TrouverClientDUtilisateur(uint8_t AGenreUtilisateur, uint32_t AIdentUtilisateur) {
  // A set of statuses held as bits, where status n is bit n: a status numbered 2 gives 1 << 2 = 4.
  // Only the three granted statuses are in it, so a connection still waiting for its login is not
  // asked for.
  constexpr uint32_t statuts = (1u << uint8_t(TypeStatutConnexion::AutoriseModif)) |
                               (1u << uint8_t(TypeStatutConnexion::AutoriseModifRestreinte)) |
                               (1u << uint8_t(TypeStatutConnexion::AutoriseConsult));
  return ServeurTcp()->TrouverClientConnecteDUtilisateur(AGenreUtilisateur, AIdentUtilisateur, statuts);
}

// True when the first connection is a direct one, logged in as a relay, and is also the parent of
// the second. If 57 is carried by relay 12, RelaisDe(12, 57) is true, while RelaisDe(12, 12) is
// false: a relay does not relay itself. The base orders rest on this test to decide whose word
// counts.
bool TQsServeur::RelaisDe(int32_t AIdentRelais, int32_t AIdentConnexion) {
  int32_t numero = 0;
  TypeClientIP relais;
  if (!ServeurTcp()->TrouverClientConnecteDIdent(AIdentRelais, numero, relais) || !EstDirecteServeur(relais) ||
      !EstLogueServeur(relais) || relais.GenreClient != TypeGenreProcess::GP_Relais)
    return false;
  TypeClientIP parent;
  return AIdentConnexion != AIdentRelais &&
         ServeurTcp()->TrouverParentClientConnecte(AIdentConnexion, numero, parent) &&
         parent.IdentConnexion == AIdentRelais;
}

void TQsServeur::GererGenreBaseDemandee(int32_t AIdentConnexion, TypeGenreBaseDemandee AGenre,
                                        const QString& ANomBase) {
  // This copy shares the flag and outlives the server. After a call that may have destroyed the
  // server, reading FVivant itself would touch freed memory, whereas *vivant can still be read;
  // false means return without using any member.
  const std::shared_ptr<bool> vivant = FVivant;
  ServeurTcp()->GestionGenreBaseDemandee(AIdentConnexion, AGenre, ANomBase);
  if (!*vivant || (AGenre != TypeGenreBaseDemandee::GBD_Nul && AGenre != TypeGenreBaseDemandee::GBD_BasePubliee))
    return;
  int32_t numero = 0;
  TypeClientIP client;
  // The row is read after the change, not before, so that a connection that left meanwhile is
  // noticed. A direct connection has no relay to tell.
  if (!ServeurTcp()->TrouverClientConnecteDIdent(AIdentConnexion, numero, client) || EstDirecteServeur(client)) return;
  // A relayed connection: its relay is told which base it serves it.
  Ptr<IInterlocuteur> relais;
  CreerInterlocuteurClientUnique(16, static_cast<ICommuniquantReseau*>(this), ProtocoleTcp, relais,
                                 client.IdentConnexionParent);
  Detenu<TCommandeModificationChargementBase> commande =
      NouveauDetenu<TCommandeModificationChargementBase>(relais.get());
  // Only the ident and the kind are filled in; the base's name stays empty in what the relay
  // receives.
  commande->FIdentConnexion = uint32_t(AIdentConnexion);
  commande->FGenreBase = AGenre;
  Ptr<IResultat> resultat;
  commande->Envoyer(TComportementAsynchrone::Class(), 0, resultat);
}

// ---------------------------------------------------------------------------
// Receiving orders

Ptr<IInterlocuteur> TQsServeur::InterlocuteurLocal(int32_t AIdentifiant) {
  // Null means that this side does not serve the ident: there is no manager, no party under that
  // ident, or the party found supports IInterlocuteurServeur and so is not one of this side's own.
  // The callers take null as a reason to forward the order or to judge it by its class alone.
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  Ptr<IInterlocuteur> interlocuteur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) ||
      !gestionnaire->Interlocuteur(AIdentifiant, interlocuteur) || !interlocuteur ||
      Supports<IInterlocuteurServeur>(interlocuteur.get()))
    return nullptr;
  return interlocuteur;
}

bool TQsServeur::PreAdmettre(const QString& ANomOrdre, int32_t AIdentifiantInterlocuteur, bool ALogue) {
  // Emptied before any return, so that a party found for an earlier order cannot be taken for this
  // one's.
  FInterlocuteurVu = {};
  const TObjetSerialisableClass* classe = ClasseOrdreParNom(ANomOrdre);
  // A class reserved to the controller is refused whatever the login, before anything else is
  // looked at.
  if (classe && TDescriptionsOrdresReseau::ReserveAuControleur(*classe)) return false;
  // With a login, any other name passes, even one whose class is unknown here: such an order
  // cannot run on this side but can still be forwarded.
  if (ALogue) return true;
  // Before a login: what goes to the controller for the login itself (the
  // classes so declared), and what this side's descriptions may admit once
  // the order is read. A class unknown here is nothing a login needs.
  if (!classe) return false;
  Ptr<IInterlocuteur> interlocuteur = InterlocuteurLocal(AIdentifiantInterlocuteur);
  // With no party here the order can only be forwarded and will not be read on this side, so the
  // class's own declaration has to decide.
  if (!interlocuteur)
    return (TDescriptionsOrdresReseau::AutorisationsClasse(*classe) & AutorisationAvantConnexion) != 0;
  // A service invocation passes on its class alone, because what it is allowed depends on the
  // order itself. AdmettreOrdre then asks for the authorisations of the order as read, and without
  // AutorisationAvantConnexion among them it still refuses a sender that has no login.
  const bool admissible = classe->InheritsFrom(&TOrdreInvocationService::Class()) ||
                          (TDescriptionsOrdresReseau::AutorisationsClasse(*classe) & AutorisationAvantConnexion) != 0;
  // The order's taking up follows at once: it uses the party found here.
  if (admissible) FInterlocuteurVu = {AIdentifiantInterlocuteur, std::move(interlocuteur)};
  return admissible;
}

bool TQsServeur::TraitementOrdreReseauAutorise(int32_t aIdentConnexion, const QString& ANomOrdre,
                                               int32_t AAutorisationsSpeciales, int32_t AIdentifiantInterlocuteur) {
  // Without a handler nothing more is asked. A handler can only narrow the admission, since
  // AdmettreOrdre calls this after its own tests have passed.
  return !OnTraitementOrdreReseauAutorise ||
         OnTraitementOrdreReseauAutorise(aIdentConnexion, ANomOrdre, AAutorisationsSpeciales, AIdentifiantInterlocuteur);
}

bool TQsServeur::AdmettreOrdre(TOrdreReseau* AOrdre, IInterlocuteur* AInterlocuteur, int32_t AIdentifiantInterlocuteur,
                               const QString& ANomOrdre, const TypeInfosEchange& AInfosEchange) {
  // The sender as the order's taking up read it (only the deserialisation
  // ran since), or its row now.
  const TEmetteurOrdre* pris = std::exchange(FEmetteurEnCours, nullptr);
  // The sender left in FEmetteurEnCours has just been taken and cleared, so it serves a single
  // admission. It counts only if it is the same connection as this order's; otherwise the table is
  // asked, and a connection without a row is not admitted.
  bool admis = false;
  bool logue = false;
  if (pris && pris->IdentConnexion == AInfosEchange.IdentConnexion) {
    admis = true;
    logue = pris->Logue;
  } else if (const TypeClientIP* ligne = ServeurTcp()->ClientConnecteDIdent(AInfosEchange.IdentConnexion)) {
    admis = true;
    logue = EstLogueServeur(*ligne);
  }
  // The order read is the one its header named (the checks above were made on that name).
  const TClass& classe = AOrdre->ClassType();
  // The classes are compared by address, so an object of a class derived from the one named is
  // refused as well. Otherwise an order could pass the first look under one name and run as
  // something else.
  admis = admis && ClasseOrdreParNom(ANomOrdre) == &classe && !TDescriptionsOrdresReseau::ReserveAuControleur(classe);
  if (admis) {
    // These are the authorisations of this very order for this party, which can be finer than
    // those of its class used in PreAdmettre. If the sender has no login and the bit for orders
    // before login is absent, the order is refused without asking TraitementOrdreReseauAutorise.
    const uint32_t autorisations = TDescriptionsOrdresReseau::Autorisations(AOrdre, AInterlocuteur);
    admis = (logue || (autorisations & AutorisationAvantConnexion) != 0) &&
            TraitementOrdreReseauAutorise(AInfosEchange.IdentConnexion, ANomOrdre, int32_t(autorisations),
                                          AIdentifiantInterlocuteur);
  }
  // A sender that waits is told of the refusal; one that does not wait gets nothing, for the
  // reason given in RetransmettreOrdre.
  if (!admis && AOrdre->GetReponseAttendue()) ServeurTcp()->RepondreOrdreRefuse(AInfosEchange);
  return admis;
}

// Returns true when the order is finished with, whether it ran, was refused or was dropped, and
// false only when no party here serves it. ExecuterOrdreReseauTcp forwards the order on false, so
// returning false after the order ran would have it handled twice.
bool TQsServeur::DeserialiserEtGererOrdreReseauTcp(const TObjetSerialisableClass* AClasse, bool AInterceptionPermise,
                                                   const QByteArray& AParametre, int32_t AIdentifiantInterlocuteur,
                                                   int32_t AAutorisations, const QString& ANomOrdre,
                                                   const TypeInfosEchange& AInfosEchange) {
  // The party the TCP layer's first look found for this order, if any.
  TInterlocuteurVu vu = std::exchange(FInterlocuteurVu, {});
  // Interception comes before the search for a party, so it can take orders that nothing on this
  // side serves. Once it takes one, nothing below runs.
  if (AInterceptionPermise &&
      IntercepterOrdreReseau(AClasse, AParametre, AIdentifiantInterlocuteur, AAutorisations, ANomOrdre, AInfosEchange))
    return true;
  // A party of this side, or the order is not served here.
  Ptr<IInterlocuteur> interlocuteur = vu.Interlocuteur && vu.Identifiant == AIdentifiantInterlocuteur
                                          ? std::move(vu.Interlocuteur)
                                          : InterlocuteurLocal(AIdentifiantInterlocuteur);
  if (!interlocuteur) return false;
  // The sender's row, read once and in place before anything runs: the
  // connected user below and the admission (AdmettreOrdre) take it from here.
  const TypeClientIP* ligne = ServeurTcp()->ClientConnecteDIdent(AInfosEchange.IdentConnexion);
  // The sender's row is gone, so the order is dropped. The answer is true and not false, which
  // would have the order forwarded.
  if (!ligne) return true;
  TypeContexteUtilisateurConnecte courant;
  courant.IdentConnexionDirecte = uint32_t(ligne->IdentConnexion);
  courant.IdentConnexionServeurDonnees = uint32_t(ligne->IdentConnexionServeur);
  courant.IdentConnexionControleur = uint32_t(ligne->IdentConnexionServeur);
  courant.Statut = ligne->Statut;
  courant.GenreUtilisateur = ligne->GenreUtilisateur;
  courant.IdentUtilisateur = ligne->IdentUtilisateur;
  courant.IdentEtendu = ligne->IdentEtendu;
  const TEmetteurOrdre emetteur{AInfosEchange.IdentConnexion, EstLogueServeur(*ligne)};
  // The pointer leads into the table, which the order may change as it runs. It is cleared so that
  // nothing below can use it; what is still needed was copied to courant and emetteur.
  ligne = nullptr;
  // The sender is the connected user while its order runs: its own user,
  // whatever process kind it declared.
  Ptr<IContexteUtilisateurConnecte> contexte = ContexteUtilisateurConnecteRecense();
  TypeContexteUtilisateurConnecte avant;
  if (contexte) contexte->LireContexteUtilisateurConnecte(avant);
  // Created before the new user is recorded, so the former state comes back even if that recording
  // raises. It also covers the case where the order itself fails.
  TRestaurationUtilisateurConnecte restauration(contexte, avant);
  if (contexte) contexte->EnregistrerUtilisateurConnecte(courant);
  // Kept for this order's admission only (taken there); an order received
  // while this one runs sets its own, and what was there is put back after.
  try {
    // Being inside the try, remise puts the pointer back before the catch runs. emetteur is
    // declared outside, so it outlives the time during which FEmetteurEnCours points to it.
    TRemiseALaSortie remise(FEmetteurEnCours, &emetteur, FVivant);
    LireExecuterRepondre(interlocuteur.get(), AParametre, AIdentifiantInterlocuteur, ANomOrdre, AInfosEchange,
                         ProtocoleTcp);
  } catch (Exception& e) {
    // Only an exception that calls for stopping the server has an effect here. Any other Exception
    // ends at this point, and the order still counts as handled.
    GestionExceptionArretServeur(e, cMethodeDeserialiserServeur);
  }
  return true;
}

void TQsServeur::ExecuterOrdreReseauTcp(const sockaddr_in&, const TypeInfosEchange& AInfosEchange,
                                        const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                                        int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) {
  // An order for several connections is nothing a client sends a server.
  if (AInfosEchange.Genre != TypeGenreEchange::GE_Unique) {
    FInterlocuteurVu = {};
    return;
  }
  const QString nom = ANomOrdre;
  const TObjetSerialisableClass* classe = ClasseOrdreParNom(nom);
  const std::shared_ptr<bool> vivant = FVivant;
  // A name without a class here skips straight to the forwarding below, since it cannot be read on
  // this side.
  if (classe && DeserialiserEtGererOrdreReseauTcp(classe, true, AParametre, AIdentifiantInterlocuteur, AAutorisations,
                                                  nom, AInfosEchange)) {
    // The order that just ran may have destroyed the server, so the member is cleared only if it
    // still exists.
    if (*vivant) FInterlocuteurVu = {};
    return;
  }
  if (!*vivant) return;
  FInterlocuteurVu = {};  // the first look's party serves no other order
  RetransmettreOrdre(AInfosEchange, nom, AAutorisations, AIdentifiantInterlocuteur, AParametre);
}

void TQsServeur::RetransmettreOrdre(const TypeInfosEchange& AInfosEchange, const QString& ANomOrdre,
                                    int32_t AAutorisations, int32_t AIdentifiantInterlocuteur,
                                    const QByteArray& AParametre) {
  int32_t numero = 0;
  TypeClientIP emetteur;
  if (!ServeurTcp()->TrouverClientConnecteDIdent(AInfosEchange.IdentConnexion, numero, emetteur)) return;
  // Only a sender that waits for an answer gets one: an answer it does not
  // wait for would be taken for the answer of another of its orders.
  const bool reponseAttendue = AParametre.isEmpty() || AParametre[0] != 0;
  // The first byte of the parameter says whether the sender waits: 0 means no, anything else yes,
  // and an empty parameter counts as yes. RelaiAdmis must be called once per order, because for a
  // sender without a login each true answer uses up a token.
  if (!RelaiAdmis(emetteur, AParametre.size())) {
    if (reponseAttendue) ServeurTcp()->RepondreOrdreRefuse(AInfosEchange);
    return;
  }
  TQsClientServeur* lien = Lien();
  // Null when there is no link, when its TCP is not active, or when its communication is not a TCP
  // client. Each of these leads to the refusal below, just as an overfull link does.
  auto* controleur = lien && lien->TcpActif() ? dynamic_cast<TCommunicationTcpClient*>(lien->CommunicationTcp()) : nullptr;
  // A link that holds too much already takes nothing more from the clients.
  if (controleur && controleur->OctetsEnAttenteEmission() + AParametre.size() > FTailleMaxEmissionControleur)
    controleur = nullptr;
  // The bound on waiting bytes is inclusive: with a limit of 1000 and 900 bytes waiting, an order
  // of 100 still goes, and one of 101 is refused.
  if (controleur) {
    // Unchanged, to the ident the controller knows the sender by; its answer
    // comes back through the link.
    QByteArray octets = AParametre;
    controleur->EnvoyerOrdreReseau(controleur->DuClient(emetteur.IdentConnexionServeur), ANomOrdre, AAutorisations,
                                   AIdentifiantInterlocuteur, octets);
    return;
  }
  if (!reponseAttendue) return;
  // The refusal is sent as an order that raises this exception at the sender. It is addressed with
  // the party ident the sender used and goes back to the connection the order came from.
  Exception refus(Serveur_RS_RetransmissionImpossible());
  Ptr<IInterlocuteur> interlocuteur;
  CreerInterlocuteurClientUnique(uint32_t(AIdentifiantInterlocuteur), static_cast<ICommuniquantReseau*>(this),
                                 ProtocoleTcp, interlocuteur, AInfosEchange.IdentConnexion);
  Detenu<TOrdreDeclencherException> reponse = NouveauDetenu<TOrdreDeclencherException>(&refus, interlocuteur.get());
  RepondreOrdre(ProtocoleTcp, reponse.get(), AInfosEchange.IdentConnexion);
}

void TQsServeur::ExecuterOrdreReseauUdp(const sockaddr_in&, const TypeInfosEchange& AInfosEchange,
                                        const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                                        int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) {
  // Broadcasts are accepted here, unlike over TCP. Any other kind is dropped without an answer.
  if (AInfosEchange.Genre != TypeGenreEchange::GE_Unique && AInfosEchange.Genre != TypeGenreEchange::GE_Diffusion)
    return;
  const QString nom = ANomOrdre;
  const TObjetSerialisableClass* classe = ClasseOrdreParNom(nom);
  if (classe && DeserialiserEtGererOrdreReseauUdp(classe, AParametre, AIdentifiantInterlocuteur, AAutorisations, nom,
                                                  AInfosEchange))
    return;
  // Nothing is forwarded over UDP.
  const bool reponseAttendue = AParametre.isEmpty() || AParametre[0] != 0;
  // The same rule as in RetransmettreOrdre: a first byte of 0 means that nobody waits, and an
  // unexpected answer could be taken for that of another order.
  if (!reponseAttendue) return;
  Exception refus(Serveur_RS_RetransmissionImpossible());
  Ptr<IInterlocuteur> interlocuteur;
  CreerInterlocuteurClientUnique(uint32_t(AIdentifiantInterlocuteur), static_cast<ICommuniquantReseau*>(this),
                                 ProtocoleUdp, interlocuteur, AInfosEchange.IdentConnexion);
  Detenu<TOrdreDeclencherException> reponse = NouveauDetenu<TOrdreDeclencherException>(&refus, interlocuteur.get());
  RepondreOrdre(ProtocoleUdp, reponse.get(), AInfosEchange.IdentConnexion);
}

// Limits what a connection may have passed on before its login, with a store of tokens for each
// connection. The store starts full, each order let through takes one token, and time brings them
// back. Were the store 20 and the rate 2 per second, the 21st order of a burst would be refused,
// and one more would pass half a second later. A logged-in sender is not limited.
bool TQsServeur::RelaiAdmis(const TypeClientIP& AEmetteur, int64_t ATaille) {
  if (EstLogueServeur(AEmetteur)) return true;
  // Tested before the tokens, so an order that is too large costs none.
  if (ATaille > FTailleMaxOrdreRelayeAvantLogin) return false;
  const uint32_t maintenant = Horloge().Ticks();
  // try_emplace leaves an existing entry untouched, and nouvelle is true only when the connection
  // had none yet.
  const auto [entree, nouvelle] = FRelaisAvantLogin.try_emplace(AEmetteur.IdentConnexion);
  TRelaisAvantLogin& relais = entree->second;
  if (nouvelle) {
    relais.Jetons = FOrdresRelayesAvantLogin;
  } else {
    // Unsigned 32-bit subtraction stays right when the millisecond counter wraps: from 4294967290
    // to 4 it gives 10, hence 0.01 second. A signed or wider difference would be negative there
    // and take tokens away.
    const double secondes = double(uint32_t(maintenant - relais.Instant)) / 1000.0;
    // Capped at the size of the store, so that a long silence does not allow a larger burst than
    // the first one.
    relais.Jetons = std::min(double(FOrdresRelayesAvantLogin),
                             relais.Jetons + secondes * FOrdresRelayesAvantLoginParSeconde);
  }
  // Stored even when the order is about to be refused: the time elapsed has just been turned into
  // tokens, and keeping the old instant would count it again at the next call.
  relais.Instant = maintenant;
  // Fractions are kept between calls. At 0.6 the order is refused and the 0.6 stays, so the next
  // tokens add to it.
  if (relais.Jetons < 1) return false;
  relais.Jetons -= 1;
  return true;
}

// The connection's tokens go with it. Otherwise the map would keep growing as connections come and
// go, and a later connection given the same ident would inherit what is left of this one's
// allowance.
void TQsServeur::SurSuppressionInfosDistant(int32_t AIdentConnexion, int32_t AIdentConnexionServeur) {
  FRelaisAvantLogin.erase(AIdentConnexion);
  TQsClientServeur::SurSuppressionInfosDistant(AIdentConnexion, AIdentConnexionServeur);
}

int32_t TQsServeur::IdentConnexionServeur(int32_t AIdentConnexion) {
  int32_t numero = 0;
  TypeClientIP client;
  // The ident under which the controller knows this connection, the one RetransmettreOrdre
  // forwards with. 0 stands for a connection without a row.
  return ServeurTcp()->TrouverClientConnecteDIdent(AIdentConnexion, numero, client) ? client.IdentConnexionServeur : 0;
}

void TQsServeur::InfosConnexionDeSocket(TSocketEvenements* aSocket, int32_t& AIdent, QString& APoste) {
  // Set before the search, so that a socket without a row yields 0 and the unknown-client text,
  // not what the caller's variable held.
  AIdent = 0;
  int32_t numero = 0;
  TypeClientIP client;
  if (!ServeurTcp()->TrouverClientConnecteDeSocket(aSocket, numero, client)) {
    APoste = Serveur_RS_ClientInconnu();
    return;
  }
  AIdent = client.IdentConnexion;
  APoste = client.Host;
}

namespace {
// A request (TRequeteReseau), by its class's chain: no dynamic_cast per order.
bool EstRequeteServeur(const TOrdreReseau* AOrdre) { return AOrdre->InheritsFrom(TRequeteReseau::Class()); }
}  // namespace

// Only requests are announced; other orders run without notice. The notification comes before
// AvantRequete and may run a handler that destroys the server, hence the test between the two
// calls. ApresExecutionOrdre is the counterpart once the order has run.
void TQsServeur::AvantExecutionOrdre(TOrdreReseau* AOrdre) {
  if (!EstRequeteServeur(AOrdre)) return;
  const std::shared_ptr<bool> vivant = FVivant;
  NotifierDebutRequete(AOrdre->GetIdentEmetteur());
  if (*vivant) AvantRequete(AOrdre->GetIdentEmetteur());
}

void TQsServeur::ApresExecutionOrdre(TOrdreReseau* AOrdre) {
  if (!EstRequeteServeur(AOrdre)) return;
  const std::shared_ptr<bool> vivant = FVivant;
  NotifierFinRequete(AOrdre->GetIdentEmetteur());
  if (*vivant) ApresRequete(AOrdre->GetIdentEmetteur());
}

void TQsServeur::NotifierDebutRequete(int32_t AIdentEmetteur) {
  if (OnDebutRequete) OnDebutRequete(AIdentEmetteur);
}

void TQsServeur::NotifierFinRequete(int32_t AIdentEmetteur) {
  if (OnFinRequete) OnFinRequete(AIdentEmetteur);
}

void TQsServeur::GestionExceptionArretServeur(Exception& AException, const QString& ANomMethode) {
  // The interface decides, not the class: an exception stops the server only if it supports
  // IArretServeurNecessaire. Any other returns here with no effect, so this can be called for
  // every Exception caught.
  if (!Supports<IArretServeurNecessaire>(static_cast<TObject*>(&AException))) return;
  // Stopping never raises into the receipt of an order: what fails here is lost.
  try {
    TypeContexteDesactivation contexte;
    contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, false);
    // The stop comes before the log entry, so a failure to write the log cannot prevent it. If the
    // stop itself raises, the entry is not written.
    Desactiver(contexte, true);
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), ANomMethode,
                                        cGestionExceptionArretServeur + QStringLiteral(" : ") + AException.Message(), 1);
  } catch (const Exception&) {
  }
}

// ---------------------------------------------------------------------------
// Host descriptors

void TQsServeur::ReceptionHostClient(TCommunicationIp* ACommunication, int32_t AIdentConnexion,
                                     TEnvoiHostClient& AHostClient) {
  // The black-list's points of the connection are given back by a real
  // authentication (the login), never by what the descriptor declares.
  GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementReceptionHostClient>().Invoquer(
      {ACommunication->Protocole() == TypeDefinitionProtocole::UDP ? ProtocoleUdp : ProtocoleTcp, &AHostClient,
       AIdentConnexion});
}

void TQsServeur::RemplirInfosHostServeur(int32_t aIdentConnexion, TEnvoiHostServeur& aHostServeur) {
  aHostServeur.FPortTCP = ServeurTcp()->GetPortNum();
  // The handler can change the port just set, but the data server's ident and the application's
  // name are written after it and replace what it put there. So are the version fields when
  // application information is registered; without it they stay as they are.
  if (OnRemplirInfosHostServeur) OnRemplirInfosHostServeur(this, aIdentConnexion, aHostServeur);
  // A server without a row in a users base yet stands for itself with the
  // connection's ident, as the idents it gave the connection say.
  aHostServeur.FIdentServeurDonnees = FIdentServeurDonnees != 0 ? FIdentServeurDonnees : uint32_t(aIdentConnexion);
  Ptr<IInformationApplication> information;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) {
    aHostServeur.FVersion = information->Version();
    aHostServeur.FStrVersion = TexteVersionServeur(aHostServeur.FVersion);
  }
  aHostServeur.FNomApplication = FNomApplication;
}

// ---------------------------------------------------------------------------
// The data server

TQsServeurDonnees::TQsServeurDonnees(TClassBlackListageClientServeur* ABlackList,
                                     TClassLimitationDemandeDePresence* ALimitation)
    : TQsServeur(ABlackList, ALimitation) {
  FGenre = 0;
}

void TQsServeurDonnees::Destroy() {
  // Let go before the inherited destruction, so that a request announced during it no longer
  // reaches the client management: both notification methods test this pointer for null.
  FGestionClientDonnees = nullptr;
  TQsServeur::Destroy();
}

// There are three outcomes. Without a link, the inherited handling takes the client alone. With a
// link that is down or not logged in, the client is disconnected. With a working link, the row is
// marked not ready and the controller is asked for the connection's ident.
void TQsServeurDonnees::SurConnexion(TCommunicationTcp* aSender, int32_t AIdentConnexion,
                                     int32_t AIdentConnexionServeur) {
  TCommunicationTcpServeur& tcp = *ServeurTcp();
  int32_t numero = 0;
  TypeClientIP client;
  if (tcp.TrouverClientConnecteDIdent(AIdentConnexion, numero, client)) {
    client.IdentServeurDonnees = FIdentServeurDonnees;
    // Written without notification: when the link works, the write further down notifies with the
    // ident and the readiness together.
    tcp.ModifierClientConnecteAvecNotifications(numero, client, false);
  }
  TQsClientServeur* lien = Lien();
  if (!lien) {
    TQsServeur::SurConnexion(aSender, AIdentConnexion, AIdentConnexionServeur);
    return;
  }
  auto* controleur = lien->TcpActif() ? dynamic_cast<TCommunicationTcpClient*>(lien->CommunicationTcp()) : nullptr;
  if (!controleur || !FLienLogue) {
    // No controller (or not logged in to it yet), no client.
    tcp.DeconnecterClient(AIdentConnexion, TypeModeDeconnexionApplicatif::MDA_ServeurNonConnecteAuControleur);
    return;
  }
  const std::shared_ptr<bool> vivant = FVivant;
  // numero is 0 when no row was found above, and then there is nothing to mark. The mark is set
  // before the request goes to the controller, so that the answer cannot arrive while the row
  // still counts as ready.
  if (numero) {
    client.ConnexionPrete = false;
    tcp.ModifierClientConnecteAvecNotifications(numero, client, true);
    if (!*vivant) return;
  }
  controleur->DemanderIdentConnexion(AIdentConnexion, client.Adresse);
  if (*vivant) TQsServeur::SurConnexion(aSender, AIdentConnexion, AIdentConnexionServeur);
}

void TQsServeurDonnees::SurDeconnexionApplicatif(TCommunicationIp* aSender, int32_t aIdentConnexion,
                                                 TypeModeDeconnexionApplicatif aCause, TDateTime aParam) {
  TCommunicationTcpServeur& tcp = *ServeurTcp();
  int32_t numero = 0;
  TypeClientIP client;
  const std::shared_ptr<bool> vivant = FVivant;
  if (tcp.TrouverClientConnecteDIdent(aIdentConnexion, numero, client)) {
    // A direct connection is itself disconnected. A relayed one is only recorded as gone, since it
    // reaches this server through its relay, which stays connected.
    if (EstDirecteServeur(client))
      tcp.DeconnecterClientNumero(numero, TypeModeDeconnexionApplicatif::MDA_Aucun);
    else
      tcp.ClientNumeroDeconnecte(numero);
  }
  if (*vivant) TQsServeur::SurDeconnexionApplicatif(aSender, aIdentConnexion, aCause, aParam);
}

void TQsServeurDonnees::SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                                              int32_t AIdent4) {
  // With a controller the idents are not this server's to give: SurConnexion has already asked for
  // them, so only the inherited handling runs.
  if (Lien()) {
    TQsServeur::SurCommunicationPrete(AIdentLocal, AIdentDirect, AIdentServeurDonnees, AIdent4);
    return;
  }
  // Working alone, the server gives the connection its idents: its own for all.
  const std::shared_ptr<bool> vivant = FVivant;
  ServeurTcp()->EnvoyerIdentConnexion(AIdentDirect, AIdentLocal, AIdentDirect, AIdentDirect, AIdentDirect);
  // AIdentDirect replaces the AIdentServeurDonnees received. For a direct ident of 7, the
  // connection is sent 7 in each of the last three places, and the inherited handling gets 7 as
  // well, so both sides agree.
  if (*vivant) TQsServeur::SurCommunicationPrete(AIdentLocal, AIdentDirect, AIdentDirect, AIdent4);
}

void TQsServeurDonnees::ReceptionHostClient(TCommunicationIp* ACommunication, int32_t AIdentConnexion,
                                            TEnvoiHostClient& AHostClient) {
  // With an active link, the descriptor is passed on under the ident by which the controller knows
  // the client. RelaiAdmis stands last in the test, so a token is spent only when the link is
  // active and the client has a row; the size of 0 leaves its size bound out. The inherited
  // handling runs in all cases, passed on or not.
  TQsClientServeur* lien = Lien();
  int32_t numero = 0;
  TypeClientIP client;
  // Before a login, within the connection's bounds of what it passes on.
  if (lien && lien->TcpActif() && ServeurTcp()->TrouverClientConnecteDIdent(AIdentConnexion, numero, client) &&
      RelaiAdmis(client, 0))
    if (auto* controleur = dynamic_cast<TCommunicationTcpClient*>(lien->CommunicationTcp()))
      controleur->EnvoyerHostClient(controleur->DuClient(client.IdentConnexionServeur), AHostClient,
                                    TypeVersionHostClient::VHC_HostClient);
  TQsServeur::ReceptionHostClient(ACommunication, AIdentConnexion, AHostClient);
}

void TQsServeurDonnees::AvantRequete(int32_t AIdentEmetteur) { ServeurTcp()->SignalerDebutRequete(AIdentEmetteur); }

void TQsServeurDonnees::ApresRequete(int32_t AIdentEmetteur) { ServeurTcp()->SignalerFinRequete(AIdentEmetteur); }

// Replaces the inherited method and does not call it, so OnDebutRequete has to be called here as
// well. Calling the inherited one too would run the handler twice.
void TQsServeurDonnees::NotifierDebutRequete(int32_t AIdentEmetteur) {
  if (OnDebutRequete) OnDebutRequete(AIdentEmetteur);
  if (FGestionClientDonnees) FGestionClientDonnees->DebutRequeteClient(AIdentEmetteur);
}

// The mirror of the start: the client management is told first and the handler last, so the
// handler's pair of calls encloses the management's.
void TQsServeurDonnees::NotifierFinRequete(int32_t AIdentEmetteur) {
  if (FGestionClientDonnees) FGestionClientDonnees->FinRequeteClient(AIdentEmetteur);
  if (OnFinRequete) OnFinRequete(AIdentEmetteur);
}

KS_CLASSE_DEFINIE(TQsServeur)
KS_CLASSE_DEFINIE(TQsServeurDonnees)

}  // namespace ks
