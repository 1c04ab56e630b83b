// Test doubles of the client/server objects (tests and benchmarks only):
//
// - TQsClientEssai: a client object as small as the base allows: a TCP
//   client (and a UDP client) whose orders wait in the pending table, each
//   answer taking the first entry; the orders the server pushes run when
//   their class is registered. Connecter opens its TCP side to a port of
//   127.0.0.1 and waits for its idents.
// - TUtilisateurConnecteEssai: a connected-user holder that keeps its whole
//   state and the states it was asked to record, in order.
// - TExtensionEssai<I>: registers an object under I in the extension
//   dictionary for its life, and puts back what was there.
// - OctetsAppelRecupererProxies: the bytes of the remote call
//   "RecupererProxies" of the server-level list, as a client writes them.
// - TOrdreEssaiChargeable and its family: the test orders of sending
//   (a number, a flag that makes the execution raise, a delay of at most
//   a second), registered by the tests themselves.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "database/services/GestionProxies.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/clientserveur/ClientServeur.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/CommuniquantTest.h"
#include "network/udp/CommunicationUdp.h"

namespace ks::test {

// Handles the program's messages until ACondition holds (true) or ADelai ms
// have passed (false).
inline bool AttendreClientServeurEssai(const std::function<bool()>& ACondition, int ADelai = 5000) {
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < ADelai) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return ACondition();
}

class TQsClientEssai : public TQsClientServeur {
  KS_CLASSE(TQsClientEssai, TQsClientServeur)
 public:
  TQsClientEssai() {
    InstallerCommunicationUdp(std::make_unique<TCommunicationUdpClient>(nullptr));
    InstallerCommunicationTcp(std::make_unique<TCommunicationTcpClient>(nullptr));
    InitialiserPorts();
    Tcp().OnReceptionHostServeur = [this](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur&) {
      DescripteurServeurRecu = true;
      return true;
    };
  }

  TCommunicationTcpClient& Tcp() { return *static_cast<TCommunicationTcpClient*>(CommunicationTcp()); }
  // Connects to 127.0.0.1:APort; true once the server gave the idents.
  bool Connecter(uint16_t APort) {
    Tcp().SetAdresseDistant(QStringLiteral("127.0.0.1"));
    Tcp().SetPortDistant(QString::number(APort));
    TypeContexteActivation contexte;
    contexte.Protocoles = {TypeDefinitionProtocole::TCP};
    Activer(contexte, true);
    return AttendreClientServeurEssai([this] { return Tcp().IdentConnexionDirecte() != 0; });
  }
  int32_t Ident() { return int32_t(Tcp().IdentConnexionDirecte()); }
  // The party of AIdentifiant on the server's side, reached through this
  // client's connection (an order made on it goes to the server's list).
  Ptr<IInterlocuteur> PartieServeur(uint32_t AIdentifiant = 1) {
    ICommuniquantReseau* communiquants[] = {this};
    Ptr<IInterlocuteur> partie;
    CreerInterlocuteurServeur(AIdentifiant, communiquants, 0, partie, 0);
    Supports<IInterlocuteurServeur>(partie.get())->SetIdentConnexion(Ident());
    return partie;
  }
  // Connecter, then waits for the server's descriptor, the last frame of the
  // connection's greeting (idents, the client's descriptor, the server's):
  // a test that changes the link's settings afterwards (its cipher) finds
  // no greeting frame still in flight on either side.
  bool ConnecterJusquAuDescripteurServeur(uint16_t APort) {
    return Connecter(APort) && AttendreClientServeurEssai([this] { return DescripteurServeurRecu; });
  }
  bool DescripteurServeurRecu = false;

  QString GetPortLocalUdp() override { return CommunicationUdp()->PortDistant(); }
  void SetPortLocalUdp(const QString& AValeur) override { CommunicationUdp()->SetPortDistant(AValeur); }
  QString GetPortLocalTcp() override { return CommunicationTcp()->PortDistant(); }
  void SetPortLocalTcp(const QString& AValeur) override { CommunicationTcp()->SetPortDistant(AValeur); }

  // The waiting window given to a wait (nil: none shown).
  Ptr<IFenetrePatience> Patience;
  // Answers received (each, before it takes its entry).
  int32_t Reponses = 0;

  using TQsClientServeur::RecevoirReponseEnAttente;

 protected:
  bool SuivreOrdresEnAttente() override { return true; }
  bool AfficherPatience() override { return bool(Patience); }
  Ptr<IFenetrePatience> CreerPatience() override { return Patience; }
  void ExecuterOrdreReseauTcp(const sockaddr_in&, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override {
    const QString nom = ANomOrdre;
    if (AInfosEchange.Genre != TypeGenreEchange::GE_Unique) return;
    if (const TObjetSerialisableClass* classe = ClasseOrdreParNom(nom))
      DeserialiserEtGererOrdreReseauTcp(classe, true, AParametre, AIdentifiantInterlocuteur, AAutorisations, nom,
                                        AInfosEchange);
  }
  void ReceptionReponseOrdreTcp(const TypeInfosEchange&, const TypeChaineCourte128&, const uint8_t* AParametre,
                                uint32_t ATaille) override {
    ++Reponses;
    RecevoirReponseEnAttente(AParametre, ATaille);
  }
  void ExecuterOrdreReseauUdp(const sockaddr_in&, const TypeInfosEchange&, const TypeChaineCourte128&, int32_t,
                              int32_t, QByteArray&) override {}
  void ReceptionReponseOrdreUdp(const TypeInfosEchange&, const TypeChaineCourte128&, const uint8_t*,
                                uint32_t) override {}
};

class TUtilisateurConnecteEssai : public TObjetInterfacable,
                                  public virtual IGestionUtilisateurConnecte,
                                  public virtual IContexteUtilisateurConnecte {
  KS_CLASSE(TUtilisateurConnecteEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte, IContexteUtilisateurConnecte)
 public:
  TUtilisateurConnecteEssai() : TObjetInterfacable(true) {}

  uint32_t NumeroUtilisateurConnecte() override { return Etat.IdentUtilisateur; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return false; }
  void LireContexteUtilisateurConnecte(TypeContexteUtilisateurConnecte& AContexte) override { AContexte = Etat; }
  void EnregistrerUtilisateurConnecte(const TypeContexteUtilisateurConnecte& AContexte) override {
    Etat = AContexte;
    Enregistres.push_back(AContexte);
  }

  TypeContexteUtilisateurConnecte Etat;
  std::vector<TypeContexteUtilisateurConnecte> Enregistres;
};

template <class I>
class TExtensionEssai {
 public:
  explicit TExtensionEssai(I* AObjet) {
    TSingletonDictionnaireExtensions::TryGetParTypeInfo(FPrecedent);
    if (FPrecedent) TSingletonDictionnaireExtensions::SupprimerExtension(I::IID);
    if (AObjet) TSingletonDictionnaireExtensions::AjouterExtension(I::IID, AObjet);
  }
  ~TExtensionEssai() {
    Ptr<I> present;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(present))
      TSingletonDictionnaireExtensions::SupprimerExtension(I::IID);
    if (FPrecedent) TSingletonDictionnaireExtensions::AjouterExtension(I::IID, FPrecedent.get());
  }
  TExtensionEssai(const TExtensionEssai&) = delete;
  TExtensionEssai& operator=(const TExtensionEssai&) = delete;

 private:
  Ptr<I> FPrecedent;
};

// The test order of sending. Request: FNumero (32-bit unsigned),
// FDeclencherException (one byte), FDelai (32-bit unsigned, ms); answer: the
// result, then FNumero again. Its execution raises an Exception
// "TOrdreEssaiChargeable" when asked, else sleeps FDelai ms (at most 1000)
// and counts itself in Executes.
class TOrdreEssaiChargeable : public TRequeteReseau {
  KS_CLASSE(TOrdreEssaiChargeable, TRequeteReseau)
 public:
  explicit TOrdreEssaiChargeable(bool AutoLiberation = false) : TRequeteReseau(AutoLiberation) {}
  explicit TOrdreEssaiChargeable(IInterlocuteur* AContexte) : TRequeteReseau(AContexte) {}

  void Traiter(Ptr<IResultat>& AResultat) override {
    AResultat = nullptr;
    if (Avant()) Avant()(*this);
    if (FDeclencherException) throw Exception(QStringLiteral("TOrdreEssaiChargeable"));
    if (FDelai) std::this_thread::sleep_for(std::chrono::milliseconds(std::min<uint32_t>(FDelai, 1000)));
    ++Executes();
  }
  void SerialiserRequete(IFormatter* AFormateur) override {
    TRequeteReseau::SerialiserRequete(AFormateur);
    AFormateur->EcrireCardinal(FNumero);
    AFormateur->EcrireBoolean(FDeclencherException);
    AFormateur->EcrireCardinal(FDelai);
  }
  void DeserialiserRequete(IFormatter* AFormateur) override {
    TRequeteReseau::DeserialiserRequete(AFormateur);
    AFormateur->LireCardinal(FNumero);
    AFormateur->LireBoolean(FDeclencherException);
    AFormateur->LireCardinal(FDelai);
  }
  void SerialiserReponse(IFormatter* AFormateur) override {
    TRequeteReseau::SerialiserReponse(AFormateur);
    AFormateur->EcrireCardinal(FNumero);
  }
  void DeserialiserReponse(IFormatter* AFormateur) override {
    TRequeteReseau::DeserialiserReponse(AFormateur);
    AFormateur->LireCardinal(FNumero);
  }

  // Executions on the receiving side, all instances together.
  static int32_t& Executes() {
    static int32_t executes = 0;
    return executes;
  }
  // Run at the start of each execution on the receiving side (nil: nothing).
  static std::function<void(TOrdreEssaiChargeable&)>& Avant() {
    static std::function<void(TOrdreEssaiChargeable&)> avant;
    return avant;
  }

  uint32_t FNumero = 0;
  bool FDeclencherException = false;
  uint32_t FDelai = 0;
};

class TPremierOrdreEssai : public TOrdreEssaiChargeable {
  KS_CLASSE(TPremierOrdreEssai, TOrdreEssaiChargeable)
 public:
  using TOrdreEssaiChargeable::TOrdreEssaiChargeable;
};

class TDeuxiemeOrdreEssai : public TOrdreEssaiChargeable {
  KS_CLASSE(TDeuxiemeOrdreEssai, TOrdreEssaiChargeable)
 public:
  using TOrdreEssaiChargeable::TOrdreEssaiChargeable;
};

// The request bytes (answer expected) of the call "RecupererProxies" of the
// server-level list of the party AIdentifiant, for every client kind but
// the top bit, as a client's network invoker writes them.
inline QByteArray OctetsAppelRecupererProxies(uint32_t AIdentifiant = 1) {
  Ptr<TCommuniquantTest> communiquant = Nouveau<TCommuniquantTest>();
  QByteArray octets;
  communiquant->AuEnvoi = [&octets](const TCommuniquantTest::TEnvoi& AEnvoi, Ptr<IResultat>& AResultat) {
    octets = EcrireOrdreRequete(AEnvoi.Ordre);
    AResultat = Nouveau<TErreur>(QStringLiteral("capturé"));  // nothing goes further
  };
  Ptr<IInterlocuteur> interlocuteur;
  CreerInterlocuteurClientUnique(AIdentifiant, communiquant.get(), ProtocoleTcp, interlocuteur, 0);
  Ptr<TNetInvocateurService> invocateur = Nouveau<TNetInvocateurService>(
      interlocuteur.get(), TypeDeClientTousSaufGestion, ClefListeProxiesServeur);
  TListeProxiesServicesInvocables liste;
  try {
    RecupererProxiesDistants(&liste, invocateur.get(), nullptr);
  } catch (const Exception&) {  // the capture stops the call
  }
  return octets;
}

// Registers the orders of sending (any number of times).
inline void DeclarerOrdresEssaiChargeables() {
  TOrdreEssaiChargeable::Class().DeclarerMetaInfoClasse();
  TPremierOrdreEssai::Class().DeclarerMetaInfoClasse();
  TDeuxiemeOrdreEssai::Class().DeclarerMetaInfoClasse();
}

}  // namespace ks::test
