/*
 * Holds what both ends of a client/server link share: it owns one UDP and one TCP communication,
 * turns their callbacks into its own methods and passes events on to public hooks and subscribers.
 * A synchronous send enters its order in the pending table, then runs the message loop until
 * RecevoirReponseEnAttente or a lost connection sets FReponseRecue. Orders received take the other
 * way: read, admitted, run, answered. Handlers run from here may tear the object down, so the
 * longer methods copy FVivant first and test it before touching members again. A communication
 * must be installed before Activer can start it.
 */
#include "network/clientserveur/ClientServeur.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/application/AttenteMessages.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Horloge.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcp.h"
#include "network/transport/AdresseIP.h"
#include "network/transport/Trames.h"

namespace ks {

// Argument order matters. In the conflict text the first name is the order already waiting, the
// second the one refused. In the unexpected-answer text argument 0 is the name read from the
// answer, argument 1 the class name of the order sent.
KS_CHAINE_RESSOURCE(ClientServeur, ConflitOrdresReseau,
                    "Données techniques à transmettre au SAV :\r\nConflit d'ordres réseau :\r\n1 : %s\r\n2 : %s")
KS_CHAINE_RESSOURCE(ClientServeur, ErreurReseau, "Erreur réseau : probablement dûe à une perte de connexion")
KS_CHAINE_RESSOURCE(ClientServeur, ReponseInattendue, "Réponse inattendue du serveur \"%0:s\" au lieu de \"%1:s\"")

namespace {

// Takes the place of the waiting order's name in the conflict message when only
// FEnvoiSynchroneEnCours tells of a send under way and no table entry can name it.
const QString cNomInconnuClientServeur = QStringLiteral("????");

// The room an answer's stream is given before its first byte: the usual
// answers (a call's result, a list of proxies described) fit in it; a
// larger one grows as the stream grows.
constexpr std::size_t cReserveReponseClientServeur = 4096;
// The largest answer stream kept for the next answer (the room of a larger
// one is given back at once).
constexpr std::size_t cTailleMaxFluxReponseGarde = 65536;

// Runs its action when the scope ends, however it ends.
template <class F>
class TALaSortieClientServeur {
 public:
  explicit TALaSortieClientServeur(F AAction) : FAction(std::move(AAction)) {}
  // Also runs while an exception unwinds the scope. A destructor is noexcept by default, so an
  // exception leaving the action would end the program: what an action calls must keep its
  // exceptions to itself.
  ~TALaSortieClientServeur() { FAction(); }
  // A copy would run the action a second time, so copying is ruled out.
  TALaSortieClientServeur(const TALaSortieClientServeur&) = delete;
  TALaSortieClientServeur& operator=(const TALaSortieClientServeur&) = delete;

 private:
  // What the action captures by reference must outlive the guard: declare the guard after those
  // locals, since locals are destroyed in reverse order.
  F FAction;
};

// The first formatter string of an answer: the name of the order it holds
// (empty when the bytes hold none).
QString NomOrdreDeReponse(const QByteArray& AReponse) {
  // Called once an answer has already failed to read, so the bytes may be anything: a failure here
  // gives an empty name instead of hiding the first error behind a second one.
  try {
    TMemoryStream flux(TByteDynArray(AReponse.begin(), AReponse.end()));
    Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
    QString nom;
    formateur->LireString(nom);
    return nom;
  } catch (const Exception&) {
    return {};
  }
}

}  // namespace

TQsClientServeur::TQsClientServeur()
    : TObjetInterfacable(true),
      FTimerPatience(CreerMinuterie(DelaiPatienceMs)),
      FGestionnaire(std::make_unique<TGestionnaireInvocateursMultiples>()) {
  // A clock for the wait: its tick only wakes the loop.
  FTimerPatience->OnTimer = [] {};
  // Done last: the registry handlers publish through FGestionnaire, which must exist before a
  // change can reach them.
  AbonnerChangementsBaseUtilisateurs(true);
}

// After Destroy this does nothing, because FAbonneChangementsBU is already false; it counts for an
// object that ends without having gone through Destroy, whose handlers would otherwise stay
// registered with a dead address.
TQsClientServeur::~TQsClientServeur() { AbonnerChangementsBaseUtilisateurs(false); }

// The order is the point here. The registries are left first, the communications are stopped while
// the object is still whole, so that their deactivation handlers can use it, and only then does
// FVivant fall and the members go.
void TQsClientServeur::Destroy() {
  AbonnerChangementsBaseUtilisateurs(false);
  if (FCommunicationUdp) FCommunicationUdp->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, false);
  if (FCommunicationTcp) FCommunicationTcp->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, false);
  *FVivant = false;
  // Released after FVivant has fallen: the guards still on the stack in a send or a run test that
  // flag before they use a communication, and so leave these pointers alone.
  FCommunicationUdp.reset();
  FCommunicationTcp.reset();
  FTimerPatience->SetEnabled(false);
  FOrdresEnAttente.clear();
  FLien = nullptr;
  // A wait still on the stack under this call finds the flag set, and ends at its next test.
  FReponseRecue = true;
  TObjetInterfacable::Destroy();
}

// ---------------------------------------------------------------------------
// Communications and their events

void TQsClientServeur::InstallerCommunicationUdp(std::unique_ptr<TCommunicationUdp> ACommunication) {
  // Takes ownership; the pointer must not be null, as it is used at once. A communication
  // installed before is destroyed by this assignment.
  FCommunicationUdp = std::move(ACommunication);
  // The settings are kept in this object's fields, so a communication installed after they were
  // chosen receives them here, and one installed before receives them from the setters. A new
  // shared setting has to be added in both places.
  FCommunicationUdp->SetGenreApplication(FGenreApplication);
  FCommunicationUdp->SetGenreProduit(FGenreProduit);
  FCommunicationUdp->SetNomApplication(FNomApplication);
  FCommunicationUdp->SetProduitsCompatibles(FProduitsCompatibles);
  // The call is virtual: made during construction, it reaches the version of the class being
  // constructed, not the one of a class derived further.
  BrancherUdp();
}

// Same sequence as for UDP, with the same duties: ownership taken, non-null pointer required,
// settings copied before the handlers are wired.
void TQsClientServeur::InstallerCommunicationTcp(std::unique_ptr<TCommunicationTcp> ACommunication) {
  FCommunicationTcp = std::move(ACommunication);
  FCommunicationTcp->SetGenreApplication(FGenreApplication);
  FCommunicationTcp->SetGenreProduit(FGenreProduit);
  FCommunicationTcp->SetNomApplication(FNomApplication);
  FCommunicationTcp->SetProduitsCompatibles(FProduitsCompatibles);
  BrancherTcp();
}

// The lambdas capture this without counting it. That holds because the communication belongs to
// this object and Destroy releases it. An override that replaces a handler takes the whole event
// over, so it has to call the matching method itself if that is still wanted.
void TQsClientServeur::BrancherUdp() {
  TCommunicationUdp& udp = *FCommunicationUdp;
  udp.SurActivation = [this](TCommunicationIp*) { SurActivationUdp(); };
  udp.SurDesactivation = [this](TCommunicationIp*) { SurDesactivationUdp(); };
  udp.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in& AAdresse, const TypeInfosEchange& AInfos,
                                   const TypeChaineCourte128& ANom, int32_t AAutorisations, int32_t AIdentifiant,
                                   QByteArray& AParametre) {
    ExecuterOrdreReseauUdp(AAdresse, AInfos, ANom, AAutorisations, AIdentifiant, AParametre);
  };
  udp.OnReceptionReponseOrdre = [this](const TypeInfosEchange& AInfos, const TypeChaineCourte128& ANom,
                                       const uint8_t* AParametre, uint32_t ATaille) {
    ReceptionReponseOrdreUdp(AInfos, ANom, AParametre, ATaille);
  };
}

void TQsClientServeur::BrancherTcp() {
  // Here too FCommunicationTcp must already be set: the reference is taken without a test.
  TCommunicationTcp& tcp = *FCommunicationTcp;
  tcp.SurActivation = [this](TCommunicationIp*) { SurActivationTcp(); };
  tcp.SurDesactivation = [this](TCommunicationIp*) { SurDesactivationTcp(); };
  tcp.SurConnexion = [this](TCommunicationTcp* ASender, int32_t AIdent, int32_t AIdentServeur) {
    SurConnexion(ASender, AIdent, AIdentServeur);
  };
  tcp.SurDeconnexion = [this](TCommunicationTcp* ASender, int32_t AIdent, int32_t AIdentServeur) {
    SurDeconnexion(ASender, AIdent, AIdentServeur);
  };
  tcp.SurCommunicationPrete = [this](int32_t ALocal, int32_t ADirect, int32_t AServeurDonnees, int32_t AIdent4) {
    SurCommunicationPrete(ALocal, ADirect, AServeurDonnees, AIdent4);
  };
  tcp.OnDeconnexionApplicatif = [this](TCommunicationIp* ASender, int32_t AIdent, TypeModeDeconnexionApplicatif ACause,
                                       TDateTime AParam) { SurDeconnexionApplicatif(ASender, AIdent, ACause, AParam); };
  tcp.SurSuppressionInfosDistant = [this](int32_t AIdent, int32_t AIdentServeur) {
    SurSuppressionInfosDistant(AIdent, AIdentServeur);
  };
  // The code is passed by reference all the way, so that the 0 written in SurErreurSocket, or by
  // the OnErreurSocket hook, gets back to the communication.
  tcp.SurErreurSocket = [this](TCommunicationTcp* ASender, TSocketEvenements* ASocket, int32_t& ACode,
                               TypeEvenementErreurSocket AEvenement) {
    SurErreurSocket(ASender, ASocket, ACode, AEvenement);
  };
  tcp.ExecuterOrdreReseau = [this](TCommunicationIp*, const sockaddr_in& AAdresse, const TypeInfosEchange& AInfos,
                                   const TypeChaineCourte128& ANom, int32_t AAutorisations, int32_t AIdentifiant,
                                   QByteArray& AParametre) {
    ExecuterOrdreReseauTcp(AAdresse, AInfos, ANom, AAutorisations, AIdentifiant, AParametre);
  };
  tcp.OnReceptionReponseOrdre = [this](const TypeInfosEchange& AInfos, const TypeChaineCourte128& ANom,
                                       const uint8_t* AParametre, uint32_t ATaille) {
    ReceptionReponseOrdreTcp(AInfos, ANom, AParametre, ATaille);
  };
}

// False both for a communication that was not installed and for one that is stopped; callers need
// no null test of their own.
bool TQsClientServeur::UdpActif() { return FCommunicationUdp && FCommunicationUdp->Actif(); }

bool TQsClientServeur::TcpActif() { return FCommunicationTcp && FCommunicationTcp->Actif(); }

// The single hook is called before the subscribers, an order the TCP activation and the connection
// events keep too. One event type serves both directions: true here, false in SurDesactivationUdp.
void TQsClientServeur::SurActivationUdp() {
  if (OnActivationUdp) OnActivationUdp(this);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementActivationUdp>().Invoquer({true});
}

void TQsClientServeur::SurDesactivationUdp() {
  if (OnDesactivationUdp) OnDesactivationUdp(this);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementActivationUdp>().Invoquer({false});
}

void TQsClientServeur::SurActivationTcp() {
  if (OnActivationTcp) OnActivationTcp(this);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementActivationTcp>().Invoquer({true});
}

void TQsClientServeur::SurDesactivationTcp() {
  // Set before the handlers run: a synchronous send in progress has no answer to expect any more.
  // It wakes with FReponse empty and EnvoyerOrdreSynchrone raises the network error.
  FReponseRecue = true;
  if (OnDesactivationTcp) OnDesactivationTcp(this);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementActivationTcp>().Invoquer({false});
}

void TQsClientServeur::SurConnexion(TCommunicationTcp*, int32_t AIdentConnexion, int32_t AIdentConnexionServeur) {
  if (OnConnexion) OnConnexion(this, AIdentConnexion, AIdentConnexionServeur);
  // The first field tells the direction: true for a connection made, false in the record
  // SurDeconnexion publishes.
  FGestionnaire->GetInvocateurMultiple<TEvenementConnexionServeur>().Invoquer(
      {true, AIdentConnexion, AIdentConnexionServeur});
}

void TQsClientServeur::SurDeconnexion(TCommunicationTcp*, int32_t AIdentConnexion, int32_t AIdentConnexionServeur) {
  // All the state tied to the connection is put back before OnDeconnexion and the subscribers are
  // called, so a handler that looks at this object, or sends again, does not meet the remains of
  // the lost link.
  if (FCommunicationTcp) FCommunicationTcp->DeverrouillerMaJBase(false);
  // Answers are matched to orders by position only. An entry surviving from the old connection
  // would take the first answer of the next one, and shift those that follow.
  FOrdresEnAttente.clear();
  FEnvoiSynchroneEnCours = false;
  // Ends a wait in progress; since no answer was stored, the sender gets the network error, not a
  // result.
  FReponseRecue = true;
  if (OnDeconnexion) OnDeconnexion(this, AIdentConnexion, AIdentConnexionServeur);
  FGestionnaire->GetInvocateurMultiple<TEvenementDeconnexionServeur>().Invoquer(
      {false, AIdentConnexion, AIdentConnexionServeur});
}

void TQsClientServeur::SurDeconnexionApplicatif(TCommunicationIp*, int32_t aIdentConnexion,
                                                TypeModeDeconnexionApplicatif aCause, TDateTime aParam) {
  // Only reports: neither the pending table nor the communications change here. The cause and its
  // parameter go out as they came.
  if (OnDeconnexionApplicatif) OnDeconnexionApplicatif(this, aIdentConnexion, aCause, aParam);
  FGestionnaire->GetInvocateurMultiple<TEvenementDeconnexionApplicatif>().Invoquer({aIdentConnexion, aCause, aParam});
}

void TQsClientServeur::SurCommunicationPrete(int32_t AIdentLocal, int32_t AIdentDirect, int32_t AIdentServeurDonnees,
                                             int32_t AIdent4) {
  // Two events frame the hook: the idents are published first, so those who record them are up to
  // date before OnCommunicationPrete, and then the second event, tell the others that orders may
  // be sent. The hook gets the direct ident only.
  FGestionnaire->GetInvocateurMultiple<TEvenementIdentConnexionAttribue>().Invoquer(
      {AIdentLocal, AIdentDirect, AIdentServeurDonnees, AIdent4});
  if (OnCommunicationPrete) OnCommunicationPrete(AIdentDirect);
  FGestionnaire->GetInvocateurMultiple<TEvenementCommunicationTcpPrete>().Invoquer(
      {AIdentLocal, AIdentDirect, AIdentServeurDonnees, AIdent4});
}

// Calling it twice with the same value does nothing, which lets both Destroy and the destructor
// ask for the unsubscription.
void TQsClientServeur::AbonnerChangementsBaseUtilisateurs(bool AAbonner) {
  if (AAbonner == FAbonneChangementsBU) return;
  FAbonneChangementsBU = AAbonner;
  // The delegates are built again at each call from the same method and the same object, so the
  // unsubscription presents exactly the pair that was subscribed. A registry added to one branch
  // must be added to the other.
  const auto serveurs = Methode<&TQsClientServeur::SurRegistreServeursDonnees>(this);
  const auto secondaires = Methode<&TQsClientServeur::SurRegistreServeursSecondaires>(this);
  const auto utilisateurs = Methode<&TQsClientServeur::SurRegistreUtilisateurs>(this);
  const auto groupes = Methode<&TQsClientServeur::SurRegistreGroupesUtilisateurs>(this);
  const auto affectations = Methode<&TQsClientServeur::SurRegistreAffectationsUtilisateurs>(this);
  if (AAbonner) {
    AbonnerChangementsUtilisateurs(utilisateurs);
    AbonnerChangementsGroupesUtilisateurs(groupes);
    AbonnerChangementsServeursDonnees(serveurs);
    AbonnerChangementsServeursSecondaires(secondaires);
    AbonnerChangementsAffectationsUtilisateurs(affectations);
  } else {
    DesabonnerChangementsUtilisateurs(utilisateurs);
    DesabonnerChangementsGroupesUtilisateurs(groupes);
    DesabonnerChangementsServeursDonnees(serveurs);
    DesabonnerChangementsServeursSecondaires(secondaires);
    DesabonnerChangementsAffectationsUtilisateurs(affectations);
  }
}

// Subscribers receive the table's kind, the kind of change and the ident, not the object pointer,
// so nothing they keep can dangle once the object is gone.
void TQsClientServeur::SurChangementServeursDonnees(TypeGenreModifBU AGenre, uint32_t AIdent, TXiServeurDonnees*) {
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Invoquer(
      {TypeGenreTableBU::GT_ServeurDonnees, AGenre, AIdent});
}

void TQsClientServeur::SurChangementServeursSecondaires(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                        TXiServeurSecondaire*) {
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Invoquer(
      {TypeGenreTableBU::GT_ServeurSecondaire, AGenre, AIdent});
}

// Users, groups and assignments have a direct hook, called before the event; the two server tables
// above have the event only.
void TQsClientServeur::SurChangementUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent, TXiUtilisateur*) {
  if (OnChangementUtilisateurs) OnChangementUtilisateurs(AGenre, AIdent);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Invoquer(
      {TypeGenreTableBU::GT_Utilisateur, AGenre, AIdent});
}

void TQsClientServeur::SurChangementGroupesUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                        TXiGroupeUtilisateurs*) {
  if (OnChangementGroupesUtilisateurs) OnChangementGroupesUtilisateurs(AGenre, AIdent);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Invoquer(
      {TypeGenreTableBU::GT_GroupeUtilisateurs, AGenre, AIdent});
}

void TQsClientServeur::SurChangementAffectationsUtilisateurs(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                            TXiAffectationUtilisateur*) {
  if (OnChangementAffectationsUtilisateurs) OnChangementAffectationsUtilisateurs(AGenre, AIdent);
  FGestionnaire->GetInvocateurMultiple<TEvenementChangementBaseUtilisateurs>().Invoquer(
      {TypeGenreTableBU::GT_AffectationUtilisateur, AGenre, AIdent});
}

void TQsClientServeur::SurSuppressionInfosDistant(int32_t, int32_t AIdentConnexionServeur) {
  // Passes the loss on to the linked object: the connection known there under
  // AIdentConnexionServeur is told of a silent stop. Nothing is sent for other values of FGenre,
  // without a linked object whose TCP side is active, or for ident 0, which designates no
  // connection.
  if ((FGenre != 0 && FGenre != 2) || !FLien || !FLien->TcpActif() || AIdentConnexionServeur == 0) return;
  // The address is made by this object's communication but the notice leaves through the linked
  // object's, since that is where the connection lives.
  FLien->CommunicationTcp()->SignalerArretImminent(FCommunicationTcp->DuClientOuAuClient(AIdentConnexionServeur),
                                                   TypeModeDeconnexionApplicatif::MDA_Silencieux, 0);
}

// The base has no table of connections, so it answers ident 0 and an empty name, which the error
// event then carries.
void TQsClientServeur::InfosConnexionDeSocket(TSocketEvenements*, int32_t& AIdent, QString& APoste) {
  AIdent = 0;
  APoste.clear();
}

void TQsClientServeur::SurErreurSocket(TCommunicationTcp*, TSocketEvenements* aSocket, int32_t& AErrorCode,
                                       TypeEvenementErreurSocket AErrorEvent) {
  int32_t ident = 0;
  QString poste;
  QString adresse;
  // The address, ident and name serve the report only. A socket in error may fail to give them,
  // and that failure must not stop the handling of the error itself. The ident is put back to 0
  // too, as it may have been filled before the exception.
  try {
    if (aSocket) adresse = TIPAddress::EnChaine(aSocket->AdresseDistante().sin_addr.s_addr);
    InfosConnexionDeSocket(aSocket, ident, poste);
  } catch (const Exception&) {
    adresse.clear();
    poste = QStringLiteral("???");
    ident = 0;
  }
  // Copied before the handler can change it, so subscribers see the real error. With no hook, a
  // failed send with code 32 leaves AErrorCode at 0 for the communication while the event still
  // carries 32.
  const int32_t code = AErrorCode;
  if (OnErreurSocket) {
    // Once set, the hook decides alone: the default below, which forgives a failed send, is not
    // applied, and the hook must write 0 itself to keep the socket.
    OnErreurSocket(this, aSocket, AErrorCode, AErrorEvent);
  } else if (AErrorEvent == TypeEvenementErreurSocket::eeSend) {
    // A failed send keeps the socket; any other error closes it (the code
    // left set closes it once the event is over).
    AErrorCode = 0;
  }
  FGestionnaire->GetInvocateurMultiple<TEvenementErreurSocketTCP>().Invoquer({AErrorEvent, code, ident, adresse, poste});
}

// ---------------------------------------------------------------------------
// Settings

void TQsClientServeur::SetGenreApplication(TypeGenreProcess AValeur) {
  // Kept here as well as passed on, because either communication may be installed later; the three
  // setters that follow work in the same way.
  FGenreApplication = AValeur;
  if (FCommunicationUdp) FCommunicationUdp->SetGenreApplication(AValeur);
  if (FCommunicationTcp) FCommunicationTcp->SetGenreApplication(AValeur);
}

void TQsClientServeur::SetGenreProduit(TypeProduitQuarnSolvane AValeur) {
  FGenreProduit = AValeur;
  if (FCommunicationUdp) FCommunicationUdp->SetGenreProduit(AValeur);
  if (FCommunicationTcp) FCommunicationTcp->SetGenreProduit(AValeur);
}

void TQsClientServeur::SetNomApplication(const QString& AValeur) {
  FNomApplication = AValeur;
  if (FCommunicationUdp) FCommunicationUdp->SetNomApplication(AValeur);
  if (FCommunicationTcp) FCommunicationTcp->SetNomApplication(AValeur);
}

void TQsClientServeur::SetProduitsCompatibles(uint16_t AValeur) {
  FProduitsCompatibles = AValeur;
  if (FCommunicationUdp) FCommunicationUdp->SetProduitsCompatibles(AValeur);
  if (FCommunicationTcp) FCommunicationTcp->SetProduitsCompatibles(AValeur);
}

// Unlike the settings above, this one is not kept in the object: without a TCP communication it
// reads as false, and a value set then is lost.
bool TQsClientServeur::KeepAlive() const { return FCommunicationTcp && FCommunicationTcp->KeepAlive(); }

void TQsClientServeur::SetKeepAlive(bool AValeur) {
  if (FCommunicationTcp) FCommunicationTcp->SetKeepAlive(AValeur);
}

void TQsClientServeur::SignalerArretImminent(const TypeInfosEchange& AInfosEchange,
                                             TypeModeDeconnexionApplicatif AMode) {
  // Without a TCP communication the notice is dropped and the caller is not told.
  if (FCommunicationTcp) FCommunicationTcp->SignalerArretImminent(AInfosEchange, AMode, 0);
}

void TQsClientServeur::InitialiserPorts() {
  const QString zero = QStringLiteral("0");
  // The casts give both pointers the one type a braced list needs. A communication not installed
  // shows as null and is skipped.
  for (TCommunicationIp* communication :
       {static_cast<TCommunicationIp*>(FCommunicationUdp.get()), static_cast<TCommunicationIp*>(FCommunicationTcp.get())}) {
    if (!communication) continue;
    communication->SetPortLocal(zero);
    communication->SetPortDistant(zero);
  }
}

// ---------------------------------------------------------------------------
// Activation

void TQsClientServeur::Activer(TypeContexteActivation& AContexte, bool AForcer) {
  // An empty set means both protocols. It is written back into the caller's context, so the
  // handlers of the question see what will really be started.
  if (AContexte.Protocoles.EstVide())
    AContexte.Protocoles = TypeEnsembleProtocoles{TypeDefinitionProtocole::UDP, TypeDefinitionProtocole::TCP};
  // A protocol asked for but without a communication counts as not asked for: it neither makes the
  // activation necessary nor fails it.
  const bool udp = AContexte.Protocoles.Contient(TypeDefinitionProtocole::UDP) && FCommunicationUdp;
  const bool tcp = AContexte.Protocoles.Contient(TypeDefinitionProtocole::TCP) && FCommunicationTcp;
  // One inactive protocol among those asked is enough. With UDP running, TCP stopped and both
  // asked, this is true: UDP is left as it is and only TCP is started.
  const bool necessaire = (udp && !FCommunicationUdp->Actif()) || (tcp && !FCommunicationTcp->Actif());
  auto& changement = FGestionnaire->GetInvocateurMultiple<TEvenementChangementActivation>();
  try {
    // The second field is the state now, the third the state wanted: {Pre, false, true} announces
    // a real activation, {Pre, true, true} one with nothing left to start.
    changement.Invoquer({TypeGenreEvenementChangementActivation::ECA_Pre, !necessaire, true});
  } catch (const Exception&) {  // the announcement never stops the activation
  }
  try {
    // Stays false when everything asked is already running: the question is not put and nothing is
    // started, yet the Post event below still goes out.
    bool poursuivre = necessaire;
    // A handler of the question refuses by raising.
    if (poursuivre && !AForcer) FGestionnaire->GetInvocateurMultiple<TEvenementQueryActivation>().Invoquer(AContexte);
    // UDP goes first, and a false answer from it keeps TCP from being tried.
    if (poursuivre && udp && !FCommunicationUdp->Actif()) poursuivre = FCommunicationUdp->Activer(true);
    if (poursuivre && tcp && !FCommunicationTcp->Actif()) {
      bool actif = false;
      try {
        actif = FCommunicationTcp->Activer(true);
      } catch (const Exception&) {
        // The two sides stand or fall together: when TCP cannot start, UDP is stopped as well,
        // including a UDP side that was already running before this call.
        if (FCommunicationUdp) FCommunicationUdp->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
        throw;
      }
      // Same withdrawal when TCP answers false instead of raising; the caller then sees no
      // exception and has to look at TcpActif.
      if (!actif && FCommunicationUdp) FCommunicationUdp->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
    }
    // After a failure that withdrew both sides nothing is active, so no Post event follows the Pre
    // event.
    if (UdpActif() || TcpActif())
      changement.Invoquer({TypeGenreEvenementChangementActivation::ECA_Post, !necessaire, true});
  } catch (const Exception&) {
    // Reached by a refusal of the question, a failed start or an exception from a Post handler.
    // The new context is empty, so it covers both protocols, and forcing it skips the question,
    // which could refuse the clean-up.
    TypeContexteDesactivation contexte;
    try {
      Desactiver(contexte, true);
    } catch (const Exception&) {  // the activation's failure is what goes on
    }
    throw;
  }
}

void TQsClientServeur::Desactiver(TypeContexteDesactivation& AContexte, bool AForcer) {
  // The same convention as in Activer: empty means both, written back for the handlers.
  if (AContexte.Protocoles.EstVide())
    AContexte.Protocoles = TypeEnsembleProtocoles{TypeDefinitionProtocole::UDP, TypeDefinitionProtocole::TCP};
  const bool udp = AContexte.Protocoles.Contient(TypeDefinitionProtocole::UDP) && FCommunicationUdp;
  const bool tcp = AContexte.Protocoles.Contient(TypeDefinitionProtocole::TCP) && FCommunicationTcp;
  const bool actif = (udp && FCommunicationUdp->Actif()) || (tcp && FCommunicationTcp->Actif());
  auto& changement = FGestionnaire->GetInvocateurMultiple<TEvenementChangementActivation>();
  // Each announcement and each stop below runs foreign code that may destroy this object; the
  // local copy of the pointer keeps the flag readable afterwards.
  const std::shared_ptr<bool> vivant = FVivant;
  // Sent even when there is nothing to stop, with the second field then false; the Post event is
  // sent only after a real stop.
  changement.Invoquer({TypeGenreEvenementChangementActivation::ECA_Pre, actif, false});
  if (!actif) return;
  // An exception from a handler goes straight to the caller, before this method has stopped
  // anything. Forcing skips the question.
  if (!AForcer) FGestionnaire->GetInvocateurMultiple<TEvenementQueryDesactivation>().Invoquer(AContexte);
  if (udp && *vivant && FCommunicationUdp) FCommunicationUdp->Desactiver(AContexte.Motif, true);
  if (tcp && *vivant && FCommunicationTcp) FCommunicationTcp->Desactiver(AContexte.Motif, true);
  // Means that the whole object is down: stopping TCP alone while UDP still runs gives a Pre event
  // and no Post event.
  if (*vivant && !UdpActif() && !TcpActif())
    changement.Invoquer({TypeGenreEvenementChangementActivation::ECA_Post, actif, false});
}

// ---------------------------------------------------------------------------
// Sending

bool TQsClientServeur::Transmettre(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange, int32_t AAutorisations,
                                   TOrdreReseau* AOrdre, bool AReponseAttendue) {
  // Stays null for a protocol value that is neither of the two; that case, a missing communication
  // and an inactive one all give false, with the order not even written.
  TCommunicationIp* communication = nullptr;
  if (AProtocole == ProtocoleTcp)
    communication = FCommunicationTcp.get();
  else if (AProtocole == ProtocoleUdp)
    communication = FCommunicationUdp.get();
  if (!communication || !communication->Actif()) return false;
  // The order goes with the flag this send asks for, and keeps its own.
  const bool attendue = AOrdre->GetReponseAttendue();
  // The flag travels inside the bytes written, where the receiver's LireExecuterRepondre looks for
  // it to know whether to answer.
  AOrdre->SetReponseAttendue(AReponseAttendue);
  QByteArray octets;
  {
    // The inner scope gives the order its own flag back as soon as the bytes exist, and also when
    // writing raises. The send then works from the bytes and no longer depends on the order's
    // flag.
    TALaSortieClientServeur remettre([AOrdre, attendue] { AOrdre->SetReponseAttendue(attendue); });
    octets = EcrireOrdreRequete(AOrdre);
  }
  // An order without a context travels with identifier 0.
  const int32_t identifiant = AOrdre->GetContexte() ? int32_t(AOrdre->GetContexte()->Identifiant()) : 0;
  communication->EnvoyerOrdreReseau(AInfosEchange, AOrdre->ClassName(), AAutorisations, identifiant, octets);
  // True says that the bytes were handed to the communication, not that the other side has them.
  return true;
}

void TQsClientServeur::EnvoyerOrdreSynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange,
                                             Ptr<IResultat>& AResultat, int32_t AAutorisations, TOrdreReseau* AOrdre) {
  AResultat = nullptr;
  // At the application's end the call returns with neither an exception nor a result: a caller
  // must accept a null AResultat.
  if (ApplicationEnTerminaison()) return;
  FGestionnaire->GetInvocateurMultiple<TEvenementDebugAvantEnvoiOrdreSynchrone>().Invoquer({AOrdre});
  // One synchronous send at a time: a second one, made from a message
  // handled during the first one's wait, is refused and sends nothing.
  for (const TInfosOrdreEnAttente& attente : FOrdresEnAttente)
    if (attente.Mode == TypeModeEnvoiOrdre::MEO_Synchrone) {
      // The refusal comes back as an error result, not as an exception, and the send already
      // waiting is not disturbed.
      AResultat = Nouveau<TErreur>(Format(ClientServeur_RS_ConflitOrdresReseau(), attente.Ordre->Nom(), AOrdre->Nom()));
      return;
    }
  // The table alone is not enough: an object whose SuivreOrdresEnAttente is false makes no entry,
  // and an entry is removed as soon as its answer arrives, while the first send is still being
  // finished.
  if (FEnvoiSynchroneEnCours) {
    AResultat = Nouveau<TErreur>(Format(ClientServeur_RS_ConflitOrdresReseau(), cNomInconnuClientServeur, AOrdre->Nom()));
    return;
  }
  // Everything run inside the wait may release this object: it stays alive
  // until the send is over, and its teardown shows in FVivant.
  const Ptr<ICommuniquantReseau> garde(this);
  const std::shared_ptr<bool> vivant = FVivant;
  FEnvoiSynchroneEnCours = true;
  // Entered before the bytes leave, so the position in the table follows the order of sending, on
  // which the matching of answers rests.
  if (SuivreOrdresEnAttente()) FOrdresEnAttente.push_back({TypeModeEnvoiOrdre::MEO_Synchrone, AOrdre});
  // Emptied so that a leftover cannot pass for the new answer: after the wait, an empty FReponse
  // is the only sign of failure.
  FReponse.clear();
  AvantEnvoiSynchrone();
  TALaSortieClientServeur fin([this, vivant, AOrdre] {
    // After a teardown Destroy has already emptied the table, and the overridable methods must not
    // be called on what is left of the object.
    if (!*vivant) return;
    FReponse.clear();
    ApresEnvoiSynchrone();
    // A send that ended without its answer leaves no entry behind.
    RetirerOrdreEnAttente(AOrdre);
    FEnvoiSynchroneEnCours = false;
  });
  // When nothing could be sent there is no wait; FReponse is still empty and the next line raises.
  if (Transmettre(AProtocole, AInfosEchange, AAutorisations, AOrdre, true)) AttendreReponse();
  // An empty answer stands for an impossible send, a lost connection or the application's end. The
  // flag is tested first because the member means nothing after a teardown.
  if (!*vivant || FReponse.isEmpty()) throw Exception(ClientServeur_RS_ErreurReseau());
  // Moved into a local, so what is read below no longer depends on a member that other code can
  // change.
  const QByteArray reponse = std::exchange(FReponse, QByteArray());
  Detenu<TOrdreReseau> autre;
  try {
    // The answer normally fills AOrdre itself and nothing comes back; an order comes back only
    // when the bytes hold one of another class.
    autre = LireOrdreReponse(reponse, AOrdre->GetContexte(), AOrdre);
  } catch (const EOrdreReseauRefuse&) {
    // The name is read again from the raw bytes to tell two failures apart: an answer of the right
    // class that is badly formed, whose own error goes on, and an answer of another or unknown
    // class, reported with both names.
    const QString nom = NomOrdreDeReponse(reponse);
    // An answer of its own class that cannot be read says why; any other is unexpected.
    if (ClasseOrdreReseauParNom(nom) == &AOrdre->ClassType()) throw;
    throw Exception(Format(ClientServeur_RS_ReponseInattendue(), nom, AOrdre->ClassName()));
  }
  if (autre) {
    // As a rule an exception order: running it raises the remote exception.
    Ptr<IResultat> resultat;
    // Should this run end without raising, AResultat stays null, as the local result is not passed
    // on.
    autre->Executer(resultat);
    return;
  }
  AResultat = AOrdre->GetReponse();
}

void TQsClientServeur::EnvoyerOrdreAsynchrone(uint8_t AProtocole, const TypeInfosEchange& AInfosEchange,
                                              Ptr<IResultat>& AResultat, int32_t AAutorisations,
                                              TOrdreReseau* AOrdre) {
  // The result is always null on return: the answer is handled later, by RecevoirReponseEnAttente
  // calling the order's TraiterReponse.
  AResultat = nullptr;
  // An order that expects no answer must not be entered: its entry would take the answer meant for
  // the next order.
  const bool suivi = SuivreOrdresEnAttente() && AOrdre->GetReponseAttendue();
  // Entered before the send, like a synchronous order, so an answer handled while the send is
  // still running finds its entry.
  if (suivi) FOrdresEnAttente.push_back({TypeModeEnvoiOrdre::MEO_Asynchrone, AOrdre});
  bool envoye = false;
  {
    TALaSortieClientServeur retirer([&] {
      // Nothing left: no answer will take the entry.
      if (suivi && !envoye && !FOrdresEnAttente.empty() && FOrdresEnAttente.back().Ordre == AOrdre)
        FOrdresEnAttente.pop_back();
    });
    envoye = Transmettre(AProtocole, AInfosEchange, AAutorisations, AOrdre, AOrdre->GetReponseAttendue());
  }
}

void TQsClientServeur::AttendreReponse() {
  FReponseRecue = false;
  // Copied before the loop: the messages handled inside may end the object, and the condition
  // below must still be able to find that out.
  const std::shared_ptr<bool> vivant = FVivant;
  const bool afficher = AfficherPatience();
  const uint32_t debut = Horloge().Ticks();
  if (afficher) FTimerPatience->SetEnabled(true);
  Ptr<IFenetrePatience> fenetre;
  // The window is held by a local, so it is hidden even when the object has gone meanwhile; only
  // the timer, a member, needs the test.
  TALaSortieClientServeur fin([&] {
    if (*vivant) FTimerPatience->SetEnabled(false);
    if (fenetre) fenetre->Cacher();
  });
  // No other limit: a lost connection ends the wait (SurDesactivationTcp,
  // SurDeconnexion), as does the application's end.
  AttendreConditionEnTraitantMessages([&] {
    // FVivant comes first, since FReponseRecue is a member of an object that may be finished.
    if (!*vivant || FReponseRecue) return true;
    // The unsigned difference stays right when the tick counter wraps: from 4294967000 to 200 it
    // gives 496. Testing fenetre keeps a window already shown from being created again.
    if (afficher && !fenetre && uint32_t(Horloge().Ticks() - debut) > DelaiPatienceMs) {
      // The clock served to have this delay noticed when no message arrives; once the window is
      // due it is stopped.
      FTimerPatience->SetEnabled(false);
      fenetre = CreerPatience();
      if (fenetre) fenetre->Montrer();
    }
    return false;
  });
}

// After a normal answer the entry has already been taken by RecevoirReponseEnAttente and nothing
// is found. Only a synchronous entry is removed, so an asynchronous one of the same order keeps
// waiting for its answer.
void TQsClientServeur::RetirerOrdreEnAttente(TOrdreReseau* AOrdre) {
  for (auto it = FOrdresEnAttente.begin(); it != FOrdresEnAttente.end(); ++it)
    if (it->Ordre == AOrdre && it->Mode == TypeModeEnvoiOrdre::MEO_Synchrone) {
      // The erase invalidates the iterator, so the loop must be left at once.
      FOrdresEnAttente.erase(it);
      return;
    }
}

void TQsClientServeur::RecevoirReponseEnAttente(const uint8_t* AParametre, uint32_t ATaille) {
  if (FOrdresEnAttente.empty()) return;  // nothing waits for it: dropped
  // A copy, not a reference: the next line destroys the table's entry. Taking the first one
  // assumes that the other side answers in the order it received.
  const TInfosOrdreEnAttente attente = FOrdresEnAttente.front();
  // Removed before the answer is handled, so that an order sent by its handler meets a table
  // already up to date.
  FOrdresEnAttente.pop_front();
  // The bytes are copied because FReponse is read only later, once the message loop has returned
  // to the waiting send.
  const QByteArray octets(reinterpret_cast<const char*>(AParametre), qsizetype(ATaille));
  if (attente.Mode == TypeModeEnvoiOrdre::MEO_Synchrone) {
    FReponse = octets;
    // The waiting send does the reading itself, so an unreadable answer raises in its caller and
    // not here, in the middle of a reception. An answer of size 0 counts there as a lost
    // connection.
    FReponseRecue = true;
    return;
  }
  // An asynchronous answer is read here, into the order that asked. When the bytes hold an order
  // of another class, that one handles the answer instead; the result is not kept in either case.
  Detenu<TOrdreReseau> autre = LireOrdreReponse(octets, attente.Ordre->GetContexte(), attente.Ordre);
  Ptr<IResultat> resultat;
  if (autre)
    autre->TraiterReponse(resultat);
  else
    attente.Ordre->TraiterReponse(resultat);
}

// ---------------------------------------------------------------------------
// Answering and running what is received

const TObjetSerialisableClass* TQsClientServeur::ClasseOrdreParNom(const QString& ANomOrdre) {
  // Each order received asks for its class three times (the first look, the
  // taking up, the admission), and a connection's orders mostly bear one
  // name: the last class found is kept with the registry's generation, read
  // before the lookup (an entry added meanwhile leaves it under an older
  // one), and serves while the generation and the name are the same; the
  // registry's lock and its table are asked otherwise. Per thread.
  struct TDerniereClasse {
    QString Nom;
    uint64_t Generation = 0;
    // Null as long as this thread has found nothing; it is tested first, so the initial generation
    // 0 and empty name cannot match by chance.
    const TObjetSerialisableClass* Classe = nullptr;
  };
  thread_local TDerniereClasse derniere;
  const uint64_t generation = TSingletonMetaInfo::Generation();
  if (derniere.Classe && derniere.Generation == generation && derniere.Nom == ANomOrdre) return derniere.Classe;
  const TObjetSerialisableClass* classe = ClasseOrdreReseauParNom(ANomOrdre);
  // Only a success is remembered: an unknown name gives null and is looked up again next time, and
  // the class kept before stays in place.
  if (classe) {
    derniere.Nom = ANomOrdre;
    derniere.Generation = generation;
    derniere.Classe = classe;
  }
  return classe;
}

void TQsClientServeur::RepondreOrdre(uint8_t AProtocole, TOrdreReseau* AOrdre, int32_t AIdentDestinataire) {
  // Any protocol value other than UDP is answered over TCP. The cast gives both branches the
  // common base type.
  TCommunicationIp* communication =
      AProtocole == ProtocoleUdp ? static_cast<TCommunicationIp*>(FCommunicationUdp.get()) : FCommunicationTcp.get();
  if (!communication) return;
  // Written behind room left for the answer's header, in a stream that holds
  // a usual answer without growing: the block is sent as it lies, header
  // written in front, with no copy of the answer's bytes. The stream is the
  // last answer's, room kept (none is allocated per answer), unless an
  // answer is being written with it (one made while this one is sent gets
  // its own); it is kept again after the send while it holds no more than
  // cTailleMaxFluxReponseGarde.
  std::unique_ptr<TMemoryStream> flux = std::move(FFluxReponse);
  if (!flux) {
    flux = std::make_unique<TMemoryStream>(std::vector<uint8_t>());
    // Enlarged once for its capacity only: formateurReponse cuts the size back to the header at
    // once, and the room gained is what the answer is written into.
    flux->SetSize(int64_t(sizeof(TypeEnteteRepondreOrdreReseau) + cReserveReponseClientServeur));
  }
  // Used for the first writing and for the replacement: cutting the stream back to the header's
  // size also drops whatever a failed writing had left behind it.
  const auto formateurReponse = [&flux] {
    // The header's room, written in place at the send.
    flux->SetSize(sizeof(TypeEnteteRepondreOrdreReseau));
    flux->Seek(0, TSeekOrigin::soEnd);
    return NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, flux.get());
  };
  Detenu<TBinaryFormatter> formateur = formateurReponse();
  // The name goes in the header and must match the bytes; it changes together with them when the
  // failure takes the answer's place.
  QString nom = AOrdre->ClassName();
  try {
    EcrireOrdreReponse(formateur.get(), AOrdre);
  } catch (Exception& e) {
    // The answer that cannot be written is replaced by its failure.
    Detenu<TOrdreDeclencherException> exception = NouveauDetenu<TOrdreDeclencherException>(&e, AOrdre->GetContexte());
    // The old formatter is let go before the stream it works on is cut back and given to a new
    // one.
    formateur.reset();
    formateur = formateurReponse();
    EcrireOrdreReponse(formateur.get(), exception.get());
    nom = exception->ClassName();
  }
  // No formatter may still be at work on the stream when its memory is handed over below.
  formateur.reset();
  const TypeInfosEchange destinataire = AProtocole == ProtocoleUdp
                                            ? FCommunicationUdp->AuDestinataire(AIdentDestinataire)
                                            : FCommunicationTcp->DuClientOuAuClient(AIdentDestinataire);
  // Copied before the send, because the test after it must not read a member of an object that may
  // be gone.
  const std::shared_ptr<bool> vivant = FVivant;
  communication->RepondreOrdreReseauEnPlace(destinataire, nom, flux->MemoireModifiable(), uint32_t(flux->Size()));
  // The send may have ended this object (a connection lost, its events).
  if (*vivant && flux->Capacite() <= cTailleMaxFluxReponseGarde) FFluxReponse = std::move(flux);
}

void TQsClientServeur::RepondreException(Exception& AException, IInterlocuteur* AInterlocuteur, uint8_t AProtocole,
                                         int32_t AIdentDestinataire) {
  Detenu<TOrdreDeclencherException> reponse = NouveauDetenu<TOrdreDeclencherException>(&AException, AInterlocuteur);
  // The exception becomes an order like the others, addressed to the sender of the one that
  // failed.
  reponse->SetIdentEmetteur(AIdentDestinataire);
  RepondreOrdre(AProtocole, reponse.get(), AIdentDestinataire);
}

void TQsClientServeur::ExecuterOrdre(TOrdreReseau* AOrdre, bool ARepondre, bool& AExecute, uint8_t AProtocole) {
  // Stays false when the run raises, so a caller that catches the exception can tell that the
  // order did not finish.
  AExecute = false;
  AvantExecutionOrdre(AOrdre);
  // From the end of the run to the answer, the frames to the sender are held
  // and leave in one send (the end of a request's notice, then the answer):
  // the sender wakes once for both. Released however the run ends. What the
  // end-of-request hooks send to the sender waits with them: a hook must not
  // wait there for the sender's reply.
  const std::shared_ptr<bool> vivant = FVivant;
  // Holding frames back makes sense only with an answer to group them with, and is done on the TCP
  // side only.
  const bool retenir = ARepondre && AProtocole == ProtocoleTcp;
  // Declared before the inner scope and so destroyed last. The sequence is: run, hold,
  // ApresExecutionOrdre, answer written, release.
  TALaSortieClientServeur liberer([this, vivant, retenir] {
    if (retenir && *vivant && FCommunicationTcp) FCommunicationTcp->LibererEmissionsRetenues();
  });
  {
    // Runs at the end of the inner scope, before the answer, and also when the run raises: what
    // AvantExecutionOrdre began is closed in both cases.
    TALaSortieClientServeur apres([this, vivant, retenir, AOrdre] {
      if (retenir && *vivant && FCommunicationTcp) FCommunicationTcp->RetenirEmissions(AOrdre->GetIdentEmetteur());
      ApresExecutionOrdre(AOrdre);
    });
    Ptr<IResultat> resultat;
    // The local result is not used further; the answer is written from the order itself.
    AOrdre->Executer(resultat);
  }
  AExecute = true;
  // Not reached when the run raises: the held frames are released then, and LireExecuterRepondre
  // sends the exception as the answer.
  if (ARepondre) RepondreOrdre(AProtocole, AOrdre, AOrdre->GetIdentEmetteur());
}

bool TQsClientServeur::DeserialiserEtGererOrdreReseauTcp(const TObjetSerialisableClass* AClasse,
                                                         bool AInterceptionPermise, const QByteArray& AParametre,
                                                         int32_t AIdentifiantInterlocuteur, int32_t AAutorisations,
                                                         const QString& ANomOrdre,
                                                         const TypeInfosEchange& AInfosEchange) {
  // Comes before the order is read, so an interceptor gets the raw bytes and can keep them for
  // later, as the data client does with change orders during a lock. True from it means the order
  // is taken care of. A replay passes false to avoid being held again.
  if (AInterceptionPermise &&
      IntercepterOrdreReseau(AClasse, AParametre, AIdentifiantInterlocuteur, AAutorisations, ANomOrdre, AInfosEchange))
    return true;
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  Ptr<IInterlocuteur> interlocuteur;
  // Three cases end here alike: no manager registered, an identifier it does not know, and a null
  // partner. The order is not read and no answer leaves.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) ||
      !gestionnaire->Interlocuteur(AIdentifiantInterlocuteur, interlocuteur) || !interlocuteur)
    return true;  // nobody to run it with: dropped
  LireExecuterRepondre(interlocuteur.get(), AParametre, AIdentifiantInterlocuteur, ANomOrdre, AInfosEchange,
                       ProtocoleTcp);
  return true;
}

// No interception on this side: the class and the authorisations are not looked at.
bool TQsClientServeur::DeserialiserEtGererOrdreReseauUdp(const TObjetSerialisableClass*, const QByteArray& AParametre,
                                                         int32_t AIdentifiantInterlocuteur, int32_t,
                                                         const QString& ANomOrdre,
                                                         const TypeInfosEchange& AInfosEchange) {
  // The manager is required here: its absence raises.
  Ptr<IGestionnaireInterlocuteurs> gestionnaire =
      TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionnaireInterlocuteurs>();
  Ptr<IInterlocuteur> interlocuteur;
  if (!gestionnaire->Interlocuteur(AIdentifiantInterlocuteur, interlocuteur) || !interlocuteur) return true;
  LireExecuterRepondre(interlocuteur.get(), AParametre, AIdentifiantInterlocuteur, ANomOrdre, AInfosEchange,
                       ProtocoleUdp);
  return true;
}

// Common end of both protocols. The answer flag is the first byte: 0 means no answer, another
// value means one. With no bytes at all, an answer is given only by an object that keeps no
// pending table.
void TQsClientServeur::LireExecuterRepondre(IInterlocuteur* AInterlocuteur, const QByteArray& AParametre,
                                            int32_t AIdentifiantInterlocuteur, const QString& ANomOrdre,
                                            const TypeInfosEchange& AInfosEchange, uint8_t AProtocole) {
  // The sender's flag (true when absent), read before anything else, so that
  // an order that cannot be read is answered too.
  const bool repondre = AParametre.isEmpty() ? !SuivreOrdresEnAttente() : AParametre[0] != 0;
  // Declared outside the try so that the handler below can decide when it is released.
  Detenu<TOrdreReseau> ordre;
  try {
    ordre = LireOrdreRequete(AParametre, AInterlocuteur);
    // Must come before the admission and the run: ExecuterOrdre uses this ident both to hold the
    // frames and to address the answer.
    ordre->SetIdentEmetteur(AInfosEchange.IdentConnexion);
    // An order not admitted ends here without an answer from this method; AdmettreOrdre must have
    // done what the refusal calls for.
    if (!AdmettreOrdre(ordre.get(), AInterlocuteur, AIdentifiantInterlocuteur, ANomOrdre, AInfosEchange)) return;
    bool execute = false;
    ExecuterOrdre(ordre.get(), ordre->GetReponseAttendue(), execute, AProtocole);
  } catch (Exception& e) {
    // Uses the flag read from the raw bytes, because the order may not exist if reading it is what
    // failed. Without an answer expected, the exception stops here silently.
    if (repondre) RepondreException(e, AInterlocuteur, AProtocole, AInfosEchange.IdentConnexion);
    ordre.reset();
    // One kind of exception goes on after having been answered: the one that asks for the server
    // to stop, which the code above must learn of. The order is released before it leaves.
    if (Supports<IArretServeurNecessaire>(static_cast<TObject*>(&e))) throw;
  }
}

// ---------------------------------------------------------------------------
// Compatibility of a server found

TypeCompatibiliteApplications TQsClientServeur::CompatibiliteHostServeur(const TEnvoiHostServeur& AHost,
                                                                         TypeModeDeconnexionApplicatif& ACause) {
  // The hook replaces the whole check, the cause included: nothing below is run after it.
  if (OnVerifierCompatibiliteHost) return OnVerifierCompatibiliteHost(AHost, ACause);
  // The product is compared before the version, as version numbers of two products say nothing
  // about each other.
  if (AHost.FGenreProduit != FGenreProduit) {
    ACause = TypeModeDeconnexionApplicatif::MDA_ProduitsIncompatibles;
    return TypeCompatibiliteApplications::CA_ApplicationsIncompatibles;
  }
  Ptr<IInformationApplication> information;
  TypeVersion version;
  // Without the information service the version stays at its default value and is compared as
  // such.
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(information)) version = information->Version();
  if (AHost.FVersion == version) return TypeCompatibiliteApplications::CA_MiseAJourInutile;
  if (TypeVersion(AHost.FVersion, 3) == TypeVersion(version, 3)) return TypeCompatibiliteApplications::CA_MiseAJourPossible;
  // Another version: the cause says so (the product is the same).
  ACause = TypeModeDeconnexionApplicatif::MDA_VersionsIncompatibles;
  return TypeCompatibiliteApplications::CA_MiseAJourObligatoire;
}

bool TQsClientServeur::DemanderMiseAJour(const TEnvoiHostServeur& AHost, TypeCompatibiliteApplications ACompatibilite) {
  // Starts as not done; a handler that carries out the update sets the last field in this same
  // record, which is read after the call. The host is passed by address and must not be kept by
  // handlers.
  TypeMettreAJour demande{&AHost, ACompatibilite, false};
  try {
    FGestionnaire->GetInvocateurMultiple<TEvenementMettreAJour>().Invoquer(demande);
  } catch (const Exception&) {
    // A handler that raises counts as an update not made, and the caller goes on as if nobody had
    // handled it.
    return false;
  }
  return demande.MiseAJourReussie;
}

void TQsClientServeur::SignalerVersionIncompatible(const TEnvoiHostServeur& AHost,
                                                   TypeModeDeconnexionApplicatif ACause) {
  // The record holds the host's address, valid for the time of the call only: a subscriber that
  // needs it later has to copy what it uses.
  FGestionnaire->GetInvocateurMultiple<TEvenementVersionServeurIncompatible>().Invoquer({&AHost, ACause});
}

KS_CLASSE_DEFINIE(TQsClientServeur)

}  // namespace ks
