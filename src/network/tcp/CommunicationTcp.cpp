#include "network/tcp/CommunicationTcp.h"

#include <arpa/inet.h>
#include <malloc.h>

#include <QByteArray>
#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <utility>

#include "core/application/BouclePrincipale.h"
#include "core/application/Minuteries.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreReseau.h"
#include "network/transport/BufferDynamique.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(CommunicationTcp, ReponseForcee, " Réponse forcée sur requete non autorisée")
KS_CHAINE_RESSOURCE(CommunicationTcp, TraceActiverDebut, "TCommunicationTcp(%x).ActiverCommunication () (%s:%s) --->")
KS_CHAINE_RESSOURCE(CommunicationTcp, TraceActiverFin, "TCommunicationTcp(%x).ActiverCommunication () <---")
KS_CHAINE_RESSOURCE(CommunicationTcp, TraceDesactiverDebut,
                    "TCommunicationTcp(%x).DesactiverCommunication (mode = %d) --->")
KS_CHAINE_RESSOURCE(CommunicationTcp, TraceEmissionSaturee,
                    "Connexion #%d fermée : %d octets en attente d'émission (au plus %d)")
KS_CHAINE_RESSOURCE(CommunicationTcp, TraceDesactiverFin, "TCommunicationTcp(%x).DesactiverCommunication () <---")

namespace {

void TracerReseauTcp(const QString& AFormat, std::initializer_list<TArgumentFormat> AArgs, int32_t ANiveau) {
  TTraceSimple::FormatterEtTracer(QStringLiteral("Reseau"), AFormat, AArgs, ANiveau);
}

}  // namespace

void RestituerMemoireLibre() { ::malloc_trim(0); }

TCommunicationTcp::TCommunicationTcp(TClassBlackListageClientServeur* aBlackList)
    : TCommunicationIp(aBlackList), FTimerKeepAlive(CreerMinuterie(IntervalleBattementMs)) {
  FProtocole = TypeDefinitionProtocole::TCP;
  FTimerKeepAlive->OnTimer = [this] { SendHeartBeat(); };
  DefinirOrdreDuProtocole(CM_ENVOYER_OrdreReseau,
                          [this](const sockaddr_in& a, const TypeInfosEchange& i, uint32_t, const uint8_t* p,
                                 uint32_t t) { return RecevoirEnvoyerOrdreReseau(a, i, p, t); });
  DefinirOrdreDuProtocole(CM_REPONDRE_OrdreReseau,
                          [this](const sockaddr_in& a, const TypeInfosEchange& i, uint32_t, const uint8_t* p,
                                 uint32_t t) { return RecevoirRepondreOrdreReseau(a, i, p, t); });
}

struct TCommunicationTcp::TFermetureDifferee {
  std::unique_ptr<TSocketEvenements> Socket;
  TBufferDynamique* Buffer = nullptr;
  std::unique_ptr<TMinuterie> Delai;
};

TCommunicationTcp::~TCommunicationTcp() {
  // The subclasses deactivate in their own destructor (their deactivation
  // is theirs); what is left here is the socket, the sockets still closing
  // (closed now with what they could write) and the timer.
  LibererSocket();
  while (!FFermetures.empty()) TerminerFermeture(const_cast<TSocketEvenements*>(FFermetures.begin()->first));
}

void TCommunicationTcp::SetKeepAlive(bool AValeur) {
  FKeepAlive = AValeur;
  ArmerBattement(AValeur);
}

void TCommunicationTcp::ArmerBattement(bool AArmer) { FTimerKeepAlive->SetEnabled(AArmer && FKeepAlive); }

// ---------------------------------------------------------------------------
// Activation

bool TCommunicationTcp::ActiverCommunication() {
  TracerReseauTcp(CommunicationTcp_RS_TraceActiverDebut(), {quintptr(this), PortLocal(), AdresseLocal()}, 1);
  const bool actif = TCommunicationIp::ActiverCommunication();
  TracerReseauTcp(CommunicationTcp_RS_TraceActiverFin(), {quintptr(this)}, 1);
  return actif;
}

bool TCommunicationTcp::DesactiverCommunication(TypeModeDeconnexionApplicatif aMode) {
  TracerReseauTcp(CommunicationTcp_RS_TraceDesactiverDebut(), {quintptr(this), int32_t(aMode)}, 1);
  const std::shared_ptr<bool> vivant = FVivant;
  TCommunicationIp::DesactiverCommunication(aMode);
  if (!*vivant) return true;
  FTimerKeepAlive->SetEnabled(false);
  FTraitementLongEnCours = false;
  TracerReseauTcp(CommunicationTcp_RS_TraceDesactiverFin(), {quintptr(this)}, 1);
  return true;
}

void TCommunicationTcp::BrancherSocket(TSocketEvenements* aSocket) {
  aSocket->SurConnexion = [this, aSocket] { ConnexionSocket(aSocket); };
  aSocket->SurDeconnexion = [this, aSocket] { DeconnexionSocket(aSocket); };
  aSocket->SurLecture = [this, aSocket] { LectureSocket(aSocket); };
  aSocket->SurEcriture = [this, aSocket] { EcritureSocket(aSocket); };
  aSocket->SurErreur = [this, aSocket](int32_t& ACode, TypeEvenementErreurSocket AEvenement) {
    ErreurSocket(aSocket, ACode, AEvenement);
  };
}

void TCommunicationTcp::LibererSocket() {
  FSocketValide = false;
  if (!FSocket) return;
  FSocket->Fermer(false);
  // The socket may be in the middle of one of its events (this runs from
  // its handler): it goes once the current message is over.
  std::shared_ptr<TSocketEvenements> socket(FSocket.release());
  TBouclePrincipale::Poster([socket] {});
}

// ---------------------------------------------------------------------------
// Closing after an announcement

void TCommunicationTcp::FermerApresEmission(std::unique_ptr<TSocketEvenements> ASocket, TBufferDynamique* ABuffer) {
  TSocketEvenements* socket = ASocket.get();
  if (!socket) return;
  auto fermeture = std::make_unique<TFermetureDifferee>();
  fermeture->Socket = std::move(ASocket);
  fermeture->Buffer = ABuffer;
  if (ABuffer) ABuffer->AddRef();
  // Nothing of this object's connections is reached from it any more.
  socket->SurConnexion = nullptr;
  socket->SurLecture = [socket] {
    // What the peer still sends is read and dropped (its end closes the socket).
    char perdus[4096];
    for (int i = 0; i < 16 && socket->Recevoir(perdus, sizeof perdus) > 0; ++i) {
    }
  };
  socket->SurEcriture = [this, socket] { PoursuivreFermeture(socket); };
  socket->SurDeconnexion = [this, socket] { TerminerFermeture(socket); };
  socket->SurErreur = [this, socket](int32_t& ACode, TypeEvenementErreurSocket) {
    ACode = 0;  // closed here, not by the socket
    TerminerFermeture(socket);
  };
  fermeture->Delai = CreerMinuterie(FDelaiFermetureApresAnnonce);
  fermeture->Delai->OnTimer = [this, socket] { TerminerFermeture(socket); };
  fermeture->Delai->SetEnabled(true);
  FFermetures.emplace(socket, std::move(fermeture));
  PoursuivreFermeture(socket);
}

void TCommunicationTcp::PoursuivreFermeture(TSocketEvenements* ASocket) {
  const auto trouve = FFermetures.find(ASocket);
  if (trouve == FFermetures.end()) return;
  TBufferDynamique* buffer = trouve->second->Buffer;
  if (buffer && !buffer->EstVide() && ASocket->Ouvert() && ASocket->Connecte()) {
    buffer->EcrireSocket(*ASocket);
    if (!buffer->EstVide() && ASocket->Ouvert()) {
      ASocket->DemanderEcriture(true);
      return;
    }
  }
  TerminerFermeture(ASocket);
}

void TCommunicationTcp::TerminerFermeture(TSocketEvenements* ASocket) {
  const auto trouve = FFermetures.find(ASocket);
  if (trouve == FFermetures.end()) return;
  std::shared_ptr<TFermetureDifferee> fermeture(trouve->second.release());
  FFermetures.erase(trouve);
  // The handlers stay (one may be running): the closed socket calls none again.
  fermeture->Socket->Fermer(false);
  // A timer's event may free it; the socket goes once its own event, if any, is over.
  fermeture->Delai.reset();
  if (TBufferDynamique* buffer = std::exchange(fermeture->Buffer, nullptr)) buffer->ReleaseRef();
  TBouclePrincipale::Poster([fermeture] {});
}

// ---------------------------------------------------------------------------
// Sending

void TCommunicationTcp::EnvoyerDonnees(TSocketEvenements* aSocket, const uint8_t* aDonnees, int64_t aTaille) {
  const std::shared_ptr<bool> vivant = FVivant;
  FTimerKeepAlive->SetEnabled(false);
  int32_t ident = 0;
  TypeFormatFluxDonnees flux;
  TBufferDynamique* buffer = nullptr;
  QString host;
  if (!aSocket || !InfosConnexion(aSocket, 0, ident, flux, buffer, host) || !buffer) {
    if (!aSocket) SurEchecEnvoi();
    if (*vivant) ArmerBattement(true);
    return;
  }
  buffer->AddRef();
  int64_t envoyes = 0;
  if (buffer->EstVide()) {
    // The whole frame in one send: a frame cut into several sends would
    // leave in several segments, the later ones small.
    if (!aSocket->Ouvert() || !aSocket->Connecte()) {
      SurEchecEnvoi();
    } else if (aTaille > 0) {
      const int64_t pris = aSocket->Envoyer(aDonnees, aTaille);
      envoyes = pris < 0 ? aTaille : pris;  // a broken connection: the rest is dropped
    }
  } else {
    buffer->EcrireSocket(*aSocket);
  }
  bool fermer = false;
  if (*vivant && envoyes < aTaille && aSocket->Ouvert() && aSocket->Connecte()) {
    buffer->Put(aDonnees + envoyes, aTaille - envoyes);
    fermer = buffer->Size() > FTailleMaxEmissionEnAttente;
  }
  if (*vivant && !fermer) aSocket->DemanderEcriture(!buffer->EstVide());
  const int64_t enAttente = buffer->Size();
  buffer->ReleaseRef();
  if (fermer) {
    // A peer that does not read its answers: it goes before it holds more.
    TracerReseauTcp(CommunicationTcp_RS_TraceEmissionSaturee(), {ident, enAttente, FTailleMaxEmissionEnAttente}, 1);
    FermerSocket(aSocket, TypeModeDeconnexionApplicatif::MDA_Aucun);
  }
  if (*vivant) ArmerBattement(true);
}

void TCommunicationTcp::EcritureSocket(TSocketEvenements* aSocket) {
  const std::shared_ptr<bool> vivant = FVivant;
  FTimerKeepAlive->SetEnabled(false);
  int32_t ident = 0;
  TypeFormatFluxDonnees flux;
  TBufferDynamique* buffer = nullptr;
  QString host;
  if (InfosConnexion(aSocket, 0, ident, flux, buffer, host) && buffer) {
    buffer->AddRef();
    const int64_t avant = buffer->Size();
    buffer->EcrireSocket(*aSocket);
    aSocket->DemanderEcriture(!buffer->EstVide());
    // A large backlog drained: its memory goes back to the system.
    if (avant >= TailleRestitutionMemoire && buffer->EstVide()) RestituerMemoireLibre();
    buffer->ReleaseRef();
  } else {
    aSocket->DemanderEcriture(false);
  }
  if (*vivant) ArmerBattement(true);
}

// ---------------------------------------------------------------------------
// Receiving

void TCommunicationTcp::LectureSocket(TSocketEvenements* aSocket) {
  // Whole frames still wait for their turn: they go first, and the socket's
  // bytes stay in the kernel meanwhile (the sender is slowed, not queued here).
  if (FSuitesLecture.count(aSocket)) return;
  LireEtTraiter(aSocket, true);
}

void TCommunicationTcp::LireEtTraiter(TSocketEvenements* aSocket, bool ALire) {
  const std::shared_ptr<bool> vivant = FVivant;
  int32_t ident = 0;
  TypeFormatFluxDonnees flux;
  TBufferDynamique* buffer = nullptr;
  QString host;
  if (!InfosConnexion(aSocket, 1, ident, flux, buffer, host) || !buffer) return;
  const sockaddr_in adresse = aSocket->AdresseDistante();
  if (!MachineAutorisee(adresse, host, ident)) return;
  if (!*vivant) return;
  buffer->AddRef();
  bool reste = false;
  const uint64_t signalements = FNombreSignalements;
  try {
    if (ALire) buffer->LireSocket(*aSocket, TailleLectureParReveil);
    reste = TraiterDonneesRecues(*buffer, adresse, flux, ident, host, TailleMaxTrameConnexion(ident),
                                 MessagesParReveil);
  } catch (const Exception& e) {
    buffer->ReleaseRef();
    if (*vivant) SurExceptionSocket(aSocket, e);
    return;
  }
  buffer->ReleaseRef();
  if (*vivant && FNombreSignalements != signalements) SignalerConnexionFautive(adresse, host, ident);
  if (!reste || !*vivant) return;
  // The rest after the other connections had their turn. The socket is
  // looked up again then: one closed meanwhile has no connection any more.
  FSuitesLecture.insert(aSocket);
  const std::weak_ptr<bool> faible = FVivant;
  auto suite = [this, faible, aSocket] {
    const std::shared_ptr<bool> present = faible.lock();
    if (!present || !*present) return;
    FSuitesLecture.erase(aSocket);
    LireEtTraiter(aSocket, false);
  };
  // A Qt event, so that every turn of the main loop runs it (the program's
  // loop and the waits that pump Qt's events alike).
  if (QCoreApplication* application = QCoreApplication::instance())
    QMetaObject::invokeMethod(application, std::move(suite), Qt::QueuedConnection);
  else
    TBouclePrincipale::Poster(std::move(suite));
}

void TCommunicationTcp::SurExceptionSocket(TSocketEvenements* aSocket, const Exception&) {
  FermerSocket(aSocket, TypeModeDeconnexionApplicatif::MDA_Aucun);
}

void TCommunicationTcp::ErreurSocket(TSocketEvenements* aSocket, int32_t& aCode,
                                     TypeEvenementErreurSocket aEvenement) {
  if (!FSocketValide) {
    aCode = 0;
    return;
  }
  FCodeErreur = uint32_t(aCode);
  FErreurEvenement = aEvenement;
  if (SurErreurSocket) SurErreurSocket(this, aSocket, aCode, aEvenement);
}

bool TCommunicationTcp::AutoriseeParBlackList(const sockaddr_in& aAdresse, const QString& aMachine,
                                              TDateTime& AFinBlacklistage) {
  AFinBlacklistage = 0;
  if (!BlackListageClientServeur()) return true;
  TDateTime delai = 0;
  if (BlackListageClientServeur()->AutoriserEvenement(ntohl(aAdresse.sin_addr.s_addr), aMachine, delai))
    return true;
  // The peer is told when it may come back: now plus the delay it was given.
  AFinBlacklistage = Now() + delai;
  return false;
}

// ---------------------------------------------------------------------------
// Network orders

bool TCommunicationTcp::RecevoirEnvoyerOrdreReseau(const sockaddr_in& aAdresse, const TypeInfosEchange& aInfosEchange,
                                                   const uint8_t* aParametre, uint32_t aTaille) {
  TypeEnteteEnvoyerOrdreReseau entete;
  if (!LireEnvoyerOrdreReseau(aAdresse, aParametre, aTaille, entete)) return true;
  const uint8_t* ordre = aParametre + sizeof entete;
  if (OrdreReseauAutorise(aInfosEchange.IdentConnexion, entete.Nom(), entete.AutorisationsSpeciales,
                          entete.IdentifiantInterlocuteur)) {
    QByteArray octets(reinterpret_cast<const char*>(ordre), qsizetype(entete.TailleOrdre));
    TypeChaineCourte128 nom;
    std::memcpy(&nom, entete.NomOrdre, sizeof entete.NomOrdre);
    if (ExecuterOrdreReseau)
      ExecuterOrdreReseau(this, aAdresse, aInfosEchange, nom, entete.AutorisationsSpeciales,
                          entete.IdentifiantInterlocuteur, octets);
    return true;
  }
  // Refused: only the sender's answer flag (the Boolean written ahead of
  // every order, true when absent) is read; nothing is made of the rest.
  const bool reponseAttendue = entete.TailleOrdre == 0 || ordre[0] != 0;
  if (reponseAttendue) RepondreOrdreRefuse(aInfosEchange);
  return true;
}

void TCommunicationTcp::RefuserOrdreEnClair(const sockaddr_in& aAdresse, const QString& aMachine,
                                            const TypeTrameDecodee& aTrame) {
  const std::shared_ptr<bool> vivant = FVivant;
  TCommunicationIp::RefuserOrdreEnClair(aAdresse, aMachine, aTrame);
  if (!*vivant || aTrame.OrdreID != CM_ENVOYER_OrdreReseau) return;
  TypeEnteteEnvoyerOrdreReseau entete;
  const auto* parametres = reinterpret_cast<const uint8_t*>(aTrame.Parametres.constData());
  const auto taille = uint32_t(aTrame.Parametres.size());
  if (LireEnteteEnvoyerOrdreReseau(parametres, taille, entete) != TypeLectureEnteteOrdre::LEO_Valide) return;
  const uint8_t* ordre = parametres + sizeof entete;
  if (entete.TailleOrdre == 0 || ordre[0] != 0) RepondreOrdreRefuse(aTrame.InfosEchange);
}

void TCommunicationTcp::RepondreOrdreRefuse(const TypeInfosEchange& aInfosEchange) {
  Exception refus(CommunicationTcp_RS_ReponseForcee());
  Ptr<IInterlocuteur> interlocuteur;
  CreerInterlocuteurClientUnique(0, nullptr, ProtocoleTcp, interlocuteur, 0);
  Detenu<TOrdreDeclencherException> reponse = NouveauDetenu<TOrdreDeclencherException>(&refus, interlocuteur.get());
  const QByteArray octets = EcrireOrdreReponse(reponse.get());
  RepondreOrdreReseau(aInfosEchange, QString::fromLatin1(TOrdreDeclencherException::Class().ClassNameAscii()), octets.constData(),
                      uint32_t(octets.size()));
}

bool TCommunicationTcp::RecevoirRepondreOrdreReseau(const sockaddr_in& aAdresse,
                                                    const TypeInfosEchange& aInfosEchange, const uint8_t* aParametre,
                                                    uint32_t aTaille) {
  TypeEnteteRepondreOrdreReseau entete;
  if (!LireRepondreOrdreReseau(aAdresse, aParametre, aTaille, entete)) return true;
  TypeChaineCourte128 nom;
  std::memcpy(&nom, entete.NomOrdre, sizeof entete.NomOrdre);
  if (OnReceptionReponseOrdre) OnReceptionReponseOrdre(aInfosEchange, nom, aParametre + sizeof entete, entete.TailleReponse);
  return true;
}

// ---------------------------------------------------------------------------
// Long processing

bool TCommunicationTcp::SetTraitementLongEnCours(bool aValeur, TypeGenreProcess aGenre, int32_t aIdentConnexion) {
  bool change = false;
  TypeInfosEchange destinataire;
  switch (aGenre) {
    case TypeGenreProcess::GP_Serveur:
      change = ChangerTraitementLongServeur(aValeur);
      destinataire = DuClientOuATousLesClientsLogues(aIdentConnexion);
      break;
    case TypeGenreProcess::GP_Client:
      change = ChangerTraitementLongConnexion(aValeur, aIdentConnexion);
      destinataire = aIdentConnexion != 0 ? DuClientOuAuClient(aIdentConnexion) : AToutLeMondeConnecte();
      break;
    default:
      return false;
  }
  if (change) {
    const std::shared_ptr<bool> vivant = FVivant;
    SignalerChangementTraitementLong(aValeur, aGenre, destinataire.IdentConnexion);
    if (*vivant) DiffuserChangementTraitementLong(destinataire, aValeur, aGenre);
  }
  return change;
}

void TCommunicationTcp::SignalerChangementTraitementLong(bool aEnCours, TypeGenreProcess aGenre,
                                                         int32_t aIdentConnexion) {
  if (OnChangementTraitementLongEnCours) OnChangementTraitementLongEnCours(this, aEnCours, aGenre, aIdentConnexion);
}

KS_CLASSE_DEFINIE(TCommunicationTcp)

}  // namespace ks
