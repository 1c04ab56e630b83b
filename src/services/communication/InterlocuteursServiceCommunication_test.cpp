// Two local parties of one process over a real pipe (a server end and a
// client end), calling each other's services, and a raw peer on its own
// thread that speaks the channel's bytes by hand (malformed messages, keys,
// call numbers).
#include "services/communication/InterlocuteursServiceCommunication.h"

#include <gtest/gtest.h>

#include <QtEndian>
#include <atomic>
#include <functional>
#include <thread>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Exception.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/ProgressionTest.h"
#include "core/testing/SystemeTest.h"
#include "database/services/GestionProxies.h"
#include "network/orders/OrdreInvocationService.h"
#include "services/communication/AttenteMaxInterlocuteurServiceCommunication.h"
#include "services/communication/InterfacesEssaiCanal.h"
#include "services/testing/CanalEssai.h"
#include "services/testing/TubesEssai.h"
#include "services/tubes/TramesTube.h"

namespace ks {
namespace {

const QString cNomTubeParties = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Essai\\Parties");
constexpr uint32_t TypeDeClientCanalEssai = 2048;
constexpr TGUID CleFixePartiesEssai = TGUID::Lire("{3A1F0C55-21B7-4E8D-9C62-5B0D7E4A9F13}");
constexpr TGUID CleSessionPartiesEssai = TGUID::Lire("{6D2E8B41-0F93-47C5-A8E1-2C7B9D05F6A4}");

class TServiceEssaiCanal : public TObjetInterfacable, public virtual IServiceEssaiCanal {
  KS_CLASSE(TServiceEssaiCanal, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiCanal, IInvokable)
 public:
  TServiceEssaiCanal() : TObjetInterfacable(true) {}
  int32_t Doubler(int32_t AValeur) override { return 2 * AValeur; }
  int32_t Relayer(int32_t AValeur) override { return Retour()->Doubler(AValeur) + 1; }
  int32_t Agir(int32_t AValeur) override {
    if (Action) Action();
    return AValeur;
  }
  void Noter(int32_t AValeur) override { Notes << AValeur; }

  // The other side's service (through the party of this side).
  std::function<Ptr<IServiceEssaiCanal>()> Retour;
  std::function<void()> Action;
  QList<int32_t> Notes;
};

class TEcouteEssaiCanal : public TObjetInterfacable, public virtual IEcouteEssaiCanal {
  KS_CLASSE(TEcouteEssaiCanal, TObjetInterfacable)
  KS_INTERFACES(IEcouteEssaiCanal, IInvokable)
 public:
  TEcouteEssaiCanal() : TObjetInterfacable(true) {}
  void Entendre(int32_t AValeur, const QString& ATexte) override { Entendus << QStringLiteral("%1 %2").arg(AValeur).arg(ATexte); }
  QStringList Entendus;
};

// The parameter bytes (and output bytes) of the call AAppel of the test
// service, as a proxy marshals them.
std::pair<TByteDynArray, TByteDynArray> OctetsAppelEssaiCanal(const std::function<void(IServiceEssaiCanal&)>& AAppel) {
  TListeProxiesServicesInvocables liste;
  Ptr<TServiceEssaiCanal> service = Nouveau<TServiceEssaiCanal>();
  test::RecenserEssai<IServiceEssaiCanal>(liste, service->AsIInterface());
  Ptr<test::TInvocateurBouclage> boucle = Nouveau<test::TInvocateurBouclage>(&liste);
  TListeProxiesServicesInvocables appelante;
  appelante.AjouterProxy(test::ProxyAppelant<IServiceEssaiCanal>(boucle.get()).get());
  AAppel(*appelante.GetService<IServiceEssaiCanal>());
  return {boucle->DerniersParametres, boucle->DerniereReponse};
}

Ptr<IPointDAttacheCanauxCommunication> ServeurParties() {
  return Nouveau<TPointDAttacheServeurTubesNommes>(
      cNomTubeParties, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED, 0, 255, 65536, 65536,
      50);
}

Ptr<IPointDAttacheCanauxCommunication> ClientParties() {
  return Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeParties, GENERIC_READ_WRITE, 0);
}

// One side: a local party, its test service in its own list, a user's subscriber.
struct TCoteEssaiCanal {
  explicit TCoteEssaiCanal(Ptr<IPointDAttacheCanauxCommunication> APoint) {
    CreerInterlocuteurLocalServiceCommunication(0, std::move(APoint), TypeDeClientCanalEssai, CleFixePartiesEssai,
                                                Partie);
    test::RecenserEssai<IServiceEssaiCanal>(*Partie->ListeProxies(), Service->AsIInterface(), TypeDeClientCanalEssai);
    Ptr<TObjInvocateurMultipleInterface> abonnes;
    Partie->InvocateurAbonnes(abonnes);
    abonnes->Abonner(Ptr<IInterface>(Abonne->AsIInterface()));
  }
  ~TCoteEssaiCanal() { Partie->Activer(false); }
  // The first connected party's proxy of the other side's service.
  Ptr<IServiceEssaiCanal> Distant(std::size_t ARang = 0) {
    std::vector<Ptr<IInterlocuteur>> interlocuteurs;
    Partie->Interlocuteurs(interlocuteurs);
    if (interlocuteurs.size() <= ARang) return nullptr;
    return interlocuteurs[ARang]->ListeProxies()->GetService<IServiceEssaiCanal>();
  }
  int Connexions() const { return Abonne->Compter(QStringLiteral("Connexion")); }

  Ptr<IInterlocuteurLocalServiceCommunication> Partie;
  Ptr<TServiceEssaiCanal> Service = Nouveau<TServiceEssaiCanal>();
  Ptr<test::TAbonneInterlocuteurEssai> Abonne = Nouveau<test::TAbonneInterlocuteurEssai>();
};

class InterlocuteursServiceCommunication : public ::testing::Test {
 protected:
  const bool Enregistre = [] {
    EnregistrerInterfaces_InterfacesEssaiCanal();
    return true;
  }();

  // The server side active, then ANombre client sides connected to it.
  void Connecter(int ANombre = 1) {
    Serveur.Partie->Activer(true);
    for (int i = 0; i < ANombre; ++i) {
      Clients.push_back(std::make_unique<TCoteEssaiCanal>(ClientParties()));
      Clients.back()->Partie->Activer(true);
    }
    ASSERT_TRUE(test::PomperBoucleJusqua([&] {
      for (const auto& client : Clients)
        if (client->Connexions() != 1) return false;
      return Serveur.Connexions() == ANombre;
    }));
  }
  void DefinirCles() {
    Serveur.Partie->SetCleSession(CleSessionPartiesEssai);
    for (const auto& client : Clients) client->Partie->SetCleSession(CleSessionPartiesEssai);
  }
  TCoteEssaiCanal& Client() { return *Clients.at(0); }

  test::TDossierTubesEssai Dossier;
  TCoteEssaiCanal Serveur{ServeurParties()};
  std::vector<std::unique_ptr<TCoteEssaiCanal>> Clients;
};

TEST_F(InterlocuteursServiceCommunication, DeuxPartiesSAppellentDansLesDeuxSensAvecLaCleDeSession) {
  Connecter();
  // The proxies came with the fixed key, before any session key: the other
  // calls need one.
  Ptr<IServiceEssaiCanal> serveur = Client().Distant();
  Ptr<IServiceEssaiCanal> client = Serveur.Distant();
  ASSERT_TRUE(serveur && client);
  try {
    serveur->Doubler(1);
    ADD_FAILURE() << "no session key, yet sent";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Clé de chiffrement non définie."));
  }
  TGUID cle;
  Client().Partie->GetCleSession(cle);  // made at random
  Serveur.Partie->SetCleSession(cle);
  EXPECT_EQ(serveur->Doubler(21), 42);
  EXPECT_EQ(client->Doubler(-4), -8);
  EXPECT_EQ(Client().Abonne->Compter(QStringLiteral("Erreur")), 0);
  // Each wait was announced to the users, begun and ended.
  EXPECT_TRUE(Client().Abonne->Journal.contains(QStringLiteral("Fin 3")));

  // A key forgotten on one side: the receiver cannot read it and closes the
  // connection with that reason; the call sees its canal closed.
  Serveur.Partie->OublierCleSession();
  try {
    serveur->Doubler(2);
    ADD_FAILURE() << "answered without a key";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Le canal de communication a été fermé."));
  }
  ASSERT_TRUE(test::PomperBoucleJusqua([&] {
    return Serveur.Abonne->Compter(QStringLiteral("Deconnexion")) == 1 &&
           Serveur.Abonne->Journal.contains(QStringLiteral("Erreur Clé de chiffrement non définie."));
  })) << Serveur.Abonne->Journal.join(" | ").toStdString();
  EXPECT_EQ(Client().Abonne->Compter(QStringLiteral("Deconnexion")), 1);
  try {
    serveur->Doubler(3);
    ADD_FAILURE() << "called through a closed canal";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Le canal de communication a été fermé."));
  }
}

// A call waiting on the client while the server calls the client back
// (executed inside the client's wait), which itself waits while the client
// calls the server: three calls wait on one canal at once, each gets its own
// answer.
TEST_F(InterlocuteursServiceCommunication, UnAppelEstServiPendantQuUnAutreAttend) {
  Connecter();
  DefinirCles();
  Serveur.Service->Retour = [&] { return Serveur.Distant(); };
  Client().Service->Retour = [&] { return Client().Distant(); };
  EXPECT_EQ(Client().Distant()->Relayer(5), 11);  // server: client's Doubler(5) + 1
  Serveur.Service->Action = [&] { EXPECT_EQ(Serveur.Distant()->Relayer(7), 15); };  // client: server's Doubler(7) + 1
  EXPECT_EQ(Client().Distant()->Agir(3), 3);
  const QStringList& journal = Client().Abonne->Journal;
  // The outer call (3) began first and ended last; the one it waited on
  // (Doubler from the client's Relayer, 4) in between.
  EXPECT_LT(journal.indexOf(QStringLiteral("Debut 3")), journal.indexOf(QStringLiteral("Debut 4")));
  EXPECT_LT(journal.indexOf(QStringLiteral("Fin 4")), journal.indexOf(QStringLiteral("Fin 3")));
}

TEST_F(InterlocuteursServiceCommunication, UneNotificationParLaPartieLocaleAtteintChaquePair) {
  // The server publishes a notification interface to its peers.
  Ptr<TProxyGeneriqueServiceInvocable> notification = Nouveau<TProxyGeneriqueServiceInvocable>(
      test::DescriptionDe<IEcouteEssaiCanal>(), true, TypeDeClientCanalEssai);
  notification->SetInvocateur(Nouveau<TNetInvocateurService>(Serveur.Partie.get(), TypeDeClientCanalEssai,
                                                             ClefInvocateursMultiples)
                                  .get());
  Serveur.Partie->GestionnaireInvocateursMultiplesCS()->AjouterProxy(
      notification.get(), TypeAssocProxyInvocateurMultiple::apiInvocateurDelencheProxy);
  Connecter(3);
  DefinirCles();
  std::vector<Ptr<TEcouteEssaiCanal>> ecoutes;
  for (const auto& client : Clients) {
    ecoutes.push_back(Nouveau<TEcouteEssaiCanal>());
    client->Partie->GestionnaireInvocateursMultiplesCS()->GetInvocateurMultiple<IEcouteEssaiCanal>()->Abonner(
        Ptr<IInterface>(ecoutes.back()->AsIInterface()));
  }
  Serveur.Partie->GestionnaireInvocateursMultiplesCS()
      ->GetInvocateurMultiple<IEcouteEssaiCanal>()
      ->InvocateurDe<IEcouteEssaiCanal>()
      ->Entendre(9, QStringLiteral("à tous"));
  ASSERT_TRUE(test::PomperBoucleJusqua([&] {
    for (const auto& ecoute : ecoutes)
      if (ecoute->Entendus.isEmpty()) return false;
    return true;
  }));
  for (const auto& ecoute : ecoutes) EXPECT_EQ(ecoute->Entendus, QStringList{QStringLiteral("9 à tous")});
  Serveur.Partie->GestionnaireInvocateursMultiplesCS()->ViderListeProxies();
}

TEST_F(InterlocuteursServiceCommunication, UneFermetureNegocieeEstExecuteeSansReponseEtFermeLesDeuxCotes) {
  Connecter();
  DefinirCles();
  // Noter(6) without waiting, marked for a negotiated close.
  std::vector<Ptr<IInterlocuteur>> interlocuteurs;
  Client().Partie->Interlocuteurs(interlocuteurs);
  TByteDynArray parametres = OctetsAppelEssaiCanal([](IServiceEssaiCanal& AService) { AService.Noter(6); }).first;
  TByteDynArray annexes;
  TByteDynArray reponse;
  interlocuteurs.at(0)->InvoquerDistant(ClefListeProxiesServeur, IServiceEssaiCanal::IID, reponse, true,
                                        int32_t(AutorisationFermetureNegociee), annexes, parametres, 6);
  // The receiver closes with the reason once it has executed the request;
  // the sender once the message is written, unless the receiver's close
  // reached it first.
  EXPECT_TRUE(test::PomperBoucleJusqua([&] {
    return Serveur.Abonne->Compter(QStringLiteral("Deconnexion")) == 1 &&
           Client().Abonne->Compter(QStringLiteral("Deconnexion")) == 1 &&
           Serveur.Abonne->Journal.filter(QStringLiteral("Fermeture négociée du canal de communication.")).size() == 1;
  })) << Serveur.Abonne->Journal.join(" | ").toStdString() << " // " << Client().Abonne->Journal.join(" | ").toStdString();
  EXPECT_EQ(Serveur.Service->Notes, QList<int32_t>{6});
}

// The connection closes while the client's call waits (closed by the server
// inside its service, that is, inside the client's wait): the call raises the
// reason, and neither the party nor the wait is freed under it.
TEST_F(InterlocuteursServiceCommunication, UneFermeturePendantUneAttenteImbriqueeNeLibereRienEnCours) {
  Connecter();
  DefinirCles();
  Ptr<IServiceEssaiCanal> serveur = Client().Distant();
  Serveur.Service->Action = [&] {
    std::vector<Ptr<IInterlocuteur>> interlocuteurs;
    Serveur.Partie->Interlocuteurs(interlocuteurs);
    Ptr<TInterlocuteurDistantServiceCommunication> distant(
        dynamic_cast<TInterlocuteurDistantServiceCommunication*>(interlocuteurs.at(0).get()));
    dynamic_cast<TInterlocuteurLocalServiceCommunication&>(*Serveur.Partie)
        .Donnees()
        ->ServiceCommunication()
        ->FermerCanal(distant->Canal(), QStringLiteral("fermé par le serveur"));
    interlocuteurs.clear();
    distant = nullptr;
    // Both sides close before this service answers.
    ASSERT_TRUE(test::PomperBoucleJusqua([&] { return Client().Abonne->Compter(QStringLiteral("Deconnexion")) == 1; }));
  };
  try {
    serveur->Agir(1);
    ADD_FAILURE() << "answered through a closed canal";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Le canal de communication a été fermé."));
  }
  std::vector<Ptr<IInterlocuteur>> restants;
  Client().Partie->Interlocuteurs(restants);
  EXPECT_TRUE(restants.empty());
}

// --- a raw peer --------------------------------------------------------------------------

// The peer end of a pipe, run by hand on its own thread: reads and writes
// whole channel messages with the test's keys.
class TPairBrutEssai {
 public:
  explicit TPairBrutEssai(const QString& AChemin) : Socket(AChemin), Chiffreurs(CleFixePartiesEssai) {
    Chiffreurs.SetCleSession(CleSessionPartiesEssai);
  }

  // The next message (empty when the connection closed first).
  QByteArray Lire() {
    for (;;) {
      QByteArray message;
      if (ExtraireTrameTube(FGardes, message, 1 << 20) == TypeExtractionTrameTube::etMessage) return message;
      const QByteArray octet = Socket.Lire(1);
      if (octet.isEmpty()) return {};
      FGardes += octet;
    }
  }
  void Ecrire(const QByteArray& AMessage) { Socket.Ecrire(TramerMessageTube(AMessage)); }
  // A message of a request or answer block, enciphered under AAutorisations.
  QByteArray Message(uint32_t AAutorisations, int32_t ANumero, uint8_t AGenre, const TByteDynArray& ABloc) {
    TByteDynArray chiffre;
    Chiffreurs.Chiffrer(ABloc.data(), ABloc.size(), AAutorisations, chiffre);
    TypeEnteteMessageCanal entete;
    entete.Autorisations = AGenre == GenreMessageCanalRequete ? AAutorisations : 0;
    entete.NumeroAppel = ANumero;
    entete.Genre = AGenre;
    return EcrireMessageCanal(entete, chiffre);
  }
  // The request block of method AMethode of the test service with AParametres.
  static TByteDynArray Requete(int32_t AMethode, TByteDynArray AParametres) {
    TByteDynArray annexes;
    TByteDynArray requete;
    TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, IServiceEssaiCanal::IID, AMethode, AParametres,
                                             annexes, requete);
    return requete;
  }
  // Answers the party's first request (the proxies) with no proxy.
  bool RepondreProxies() {
    const QByteArray demande = Lire();
    TypeEnteteMessageCanal entete;
    if (!LireEnteteMessageCanal(reinterpret_cast<const uint8_t*>(demande.constData()), size_t(demande.size()),
                                entete) ||
        entete.Autorisations != AutorisationsRecupererProxies)
      return false;
    TByteDynArray sorties;
    EcrireReponseRecupererProxies(TypeReponseRecupererProxies{}, nullptr, sorties);
    TByteDynArray bloc;
    TInterlocuteurDistant::ConstruireReponse(sorties, false, bloc);
    Ecrire(Message(entete.Autorisations, entete.NumeroAppel, GenreMessageCanalReponse, bloc));
    return true;
  }

  test::TSocketEssai Socket;
  TChiffreursCanal Chiffreurs;

 private:
  QByteArray FGardes;
};

// Runs AScript on a thread of its own as the peer of the server party,
// while the main loop turns until it is done.
class PartiePairBrut : public InterlocuteursServiceCommunication {
 protected:
  void Jouer(const std::function<void(TPairBrutEssai&)>& AScript) {
    Serveur.Partie->SetCleSession(CleSessionPartiesEssai);
    Serveur.Partie->Activer(true);
    TPairBrutEssai pair(Dossier.Chemin(cNomTubeParties));
    ASSERT_TRUE(pair.Socket.Connecte());
    std::atomic<bool> fini = false;
    std::thread script([&] {
      AScript(pair);
      fini = true;
      TBouclePrincipale::Reveiller();
    });
    const bool termine = test::PomperBoucleJusqua([&] { return fini.load(); });
    script.join();
    ASSERT_TRUE(termine);
  }
};

TEST_F(PartiePairBrut, UnMessageMalFormeFermeLaConnexion) {
  TPairBrutEssai modele(QString{});
  const QByteArray bon = modele.Message(0, 1, GenreMessageCanalRequete, TPairBrutEssai::Requete(3, {1, 0, 0, 0}));
  const auto modifie = [&bon](int AOctet, char AValeur) {
    QByteArray m = bon;
    m[AOctet] = AValeur;
    return m;
  };
  // One byte short, its length field saying so.
  QByteArray horsBlocs = bon.left(bon.size() - 1);
  qToLittleEndian<int32_t>(int32_t(horsBlocs.size() - 36), horsBlocs.data() + 12);
  const struct {
    const char* Nom;
    QByteArray Message;
  } cas[] = {
      {"35 octets", bon.left(35)},
      {"version 2", modifie(0, 2)},
      {"longueur fausse", bon + QByteArray(16, 'x')},
      {"genre 2", modifie(16, 2)},
      {"longueur hors blocs", horsBlocs},
      {"chiffre illisible", modifie(int(bon.size()) - 1, char(bon[bon.size() - 1] ^ 0x5A))},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QByteArray message = c.Message;
    Serveur.Abonne->Journal.clear();
    Jouer([&](TPairBrutEssai& APair) {
      APair.Lire();  // the party's request for the proxies
      APair.Ecrire(message);
      EXPECT_TRUE(APair.Socket.FermeParLAutreBout());
    });
    EXPECT_TRUE(test::PomperBoucleJusqua([&] {
      return Serveur.Abonne->Journal.contains(QStringLiteral("Erreur (aucun) Les données reçues ont un format incorrect"));
    })) << Serveur.Abonne->Journal.join(" | ").toStdString();
    EXPECT_EQ(Serveur.Connexions(), 0);
    Serveur.Partie->Activer(false);
  }
  EXPECT_TRUE(Serveur.Service->Notes.isEmpty());
}

// The fixed key opens the proxies' call alone; a call without answer
// number is executed and never answered.
TEST_F(PartiePairBrut, LaCleFixeNeSertQuALaRecuperationDesProxies) {
  // The bytes a call of Noter(5) and Doubler(4) travel as, and Doubler's answer.
  const TByteDynArray parametresNoter =
      OctetsAppelEssaiCanal([](IServiceEssaiCanal& AService) { AService.Noter(5); }).first;
  const auto doubler = OctetsAppelEssaiCanal([](IServiceEssaiCanal& AService) { AService.Doubler(4); });
  const TByteDynArray& parametresDoubler = doubler.first;
  const TByteDynArray& sortiesDoubler = doubler.second;

  Jouer([&](TPairBrutEssai& APair) {
    ASSERT_TRUE(APair.RepondreProxies());
    APair.Ecrire(APair.Message(0, 0, GenreMessageCanalRequete, TPairBrutEssai::Requete(6, parametresNoter)));
    APair.Ecrire(APair.Message(0, 9, GenreMessageCanalRequete, TPairBrutEssai::Requete(3, parametresDoubler)));
    // The first message back answers 9: nothing answered the call numbered 0.
    const QByteArray reponse = APair.Lire();
    TypeEnteteMessageCanal entete;
    ASSERT_TRUE(LireEnteteMessageCanal(reinterpret_cast<const uint8_t*>(reponse.constData()), size_t(reponse.size()),
                                       entete));
    EXPECT_EQ(entete.Genre, GenreMessageCanalReponse);
    EXPECT_EQ(entete.NumeroAppel, 9);
    EXPECT_EQ(entete.Autorisations, 0u);
    TByteDynArray bloc;
    APair.Chiffreurs.Dechiffrer(reinterpret_cast<const uint8_t*>(reponse.constData()) + TailleEnteteMessageCanal,
                                size_t(entete.Longueur), 0, bloc);
    TByteDynArray sorties;
    TInterlocuteurDistant::ReponseDistante(bloc, nullptr, sorties);
    EXPECT_EQ(sorties, sortiesDoubler);
    // Doubler under the fixed key: refused, the connection closed.
    APair.Ecrire(APair.Message(AutorisationCleFixe, 10, GenreMessageCanalRequete,
                               TPairBrutEssai::Requete(3, parametresDoubler)));
    EXPECT_TRUE(APair.Socket.FermeParLAutreBout());
  });
  ASSERT_TRUE(test::PomperBoucleJusqua([&] {
    return Serveur.Abonne->Compter(QStringLiteral("Deconnexion")) == 1 &&
           Serveur.Abonne->Journal.contains(
               QStringLiteral("Erreur La clé fixe du canal n'est admise que pour les méthodes qui la demandent."));
  })) << Serveur.Abonne->Journal.join(" | ").toStdString();
  EXPECT_EQ(Serveur.Service->Notes, QList<int32_t>{5});
  EXPECT_EQ(Serveur.Connexions(), 1);
}

// An answer the peer read, deciphered under AAutorisations: its call number
// and its outputs (the exception it carries raised). On the main thread: an
// exception is made from its class's meta-information.
std::pair<int32_t, TByteDynArray> LireReponseEssai(TPairBrutEssai& APair, const QByteArray& AReponse,
                                                   uint32_t AAutorisations) {
  TypeEnteteMessageCanal entete;
  if (!LireEnteteMessageCanal(reinterpret_cast<const uint8_t*>(AReponse.constData()), size_t(AReponse.size()),
                              entete) ||
      entete.Genre != GenreMessageCanalReponse)
    throw std::logic_error("no answer");
  TByteDynArray bloc;
  APair.Chiffreurs.Dechiffrer(reinterpret_cast<const uint8_t*>(AReponse.constData()) + TailleEnteteMessageCanal,
                              size_t(entete.Longueur), AAutorisations, bloc);
  TByteDynArray sorties;
  TInterlocuteurDistant::ReponseDistante(bloc, nullptr, sorties);
  return {entete.NumeroAppel, sorties};
}

// A method whose description on this side asks for the fixed key runs under
// it; under that key a method this side does not hold is answered as
// unknown; a service whose proxy is not for the channel's client kind is
// refused. The connection stays through all three.
TEST_F(PartiePairBrut, LaCleFixeOuvreLesMethodesQuiLaDemandentEtLeTypeDeClientBorneLesServices) {
  Ptr<IAvecInfoServiceInvocable> avecInfo =
      Supports<IAvecInfoServiceInvocable>(Serveur.Partie->ListeProxies()->GetProxy(IServiceEssaiCanal::IID).get());
  avecInfo->GetInfoServiceInvocable()->GetInfoMethodeDeNom("Doubler")->AutorisationsSpeciales = AutorisationCleFixe;
  Ptr<TEcouteEssaiCanal> ecoute = Nouveau<TEcouteEssaiCanal>();
  test::RecenserEssai<IEcouteEssaiCanal>(*Serveur.Partie->ListeProxies(), ecoute->AsIInterface(),
                                         TypeDeClientCanalEssai << 1);
  const auto doubler = OctetsAppelEssaiCanal([](IServiceEssaiCanal& AService) { AService.Doubler(4); });
  TByteDynArray vide;
  TByteDynArray annexes;
  TByteDynArray entendre;
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, IEcouteEssaiCanal::IID, 3, vide, annexes,
                                           entendre);

  TPairBrutEssai modele(QString{});
  std::vector<QByteArray> reponses;
  Jouer([&](TPairBrutEssai& APair) {
    ASSERT_TRUE(APair.RepondreProxies());
    APair.Ecrire(APair.Message(AutorisationCleFixe, 11, GenreMessageCanalRequete, TPairBrutEssai::Requete(40, {})));
    reponses.push_back(APair.Lire());
    APair.Ecrire(APair.Message(0, 12, GenreMessageCanalRequete, entendre));
    reponses.push_back(APair.Lire());
    APair.Ecrire(APair.Message(AutorisationCleFixe, 13, GenreMessageCanalRequete,
                               TPairBrutEssai::Requete(3, doubler.first)));
    reponses.push_back(APair.Lire());
  });
  ASSERT_EQ(reponses.size(), 3u);
  EXPECT_THROW(LireReponseEssai(modele, reponses[0], AutorisationCleFixe), Exception) << "an unknown method answered";
  try {
    LireReponseEssai(modele, reponses[1], 0);
    ADD_FAILURE() << "a service of another kind answered";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Le service %1 n'est pas accessible par ce canal.").arg(IEcouteEssaiCanal::IID.ToString()));
  }
  const auto [numero, sorties] = LireReponseEssai(modele, reponses[2], AutorisationCleFixe);
  EXPECT_EQ(numero, 13);
  EXPECT_EQ(sorties, doubler.second);
  EXPECT_EQ(Serveur.Connexions(), 1);
  EXPECT_EQ(Serveur.Abonne->Compter(QStringLiteral("Deconnexion")), 0) << Serveur.Abonne->Journal.join(" | ").toStdString();
  EXPECT_TRUE(ecoute->Entendus.isEmpty());
}

// --- supervision of the calls ------------------------------------------------------------

class TInstanciateurPatienceCanal : public TObjetInterfacable, public virtual IInstanciateurProgression {
  KS_CLASSE(TInstanciateurPatienceCanal, TObjetInterfacable)
  KS_INTERFACES(IInstanciateurProgression)
 public:
  TInstanciateurPatienceCanal() : TObjetInterfacable(true) {}
  Ptr<IProgression> CreerProgression(const QString&, int32_t) override { return Fenetre; }
  Ptr<test::TProgressionTest> Fenetre = Nouveau<test::TProgressionTest>();
};

// The client's calls watched by a manager fed from its user's subscriber,
// on a test clock; the server's service moves the clock while the client
// waits (it runs inside the client's wait).
class SupervisionAppels : public InterlocuteursServiceCommunication {
 protected:
  SupervisionAppels() { DefinirHorloge(&Horloge); }
  ~SupervisionAppels() override {
    Client().Abonne->AuDebut = nullptr;
    Client().Abonne->AuFin = nullptr;
    Gestion = nullptr;
    DefinirHorloge(nullptr);
  }
  void Surveiller(Ptr<TGestionAttenteMaxInterlocuteurServiceCommunication> AGestion) {
    Connecter();
    DefinirCles();
    Gestion = std::move(AGestion);
    Client().Abonne->AuDebut = [this](IInterlocuteur* AInterlocuteur, int32_t ANumero) {
      Gestion->DebutAppel(AInterlocuteur, ANumero);
    };
    Client().Abonne->AuFin = [this](IInterlocuteur* AInterlocuteur, int32_t ANumero) {
      Gestion->FinAppel(AInterlocuteur, ANumero);
    };
  }
  // The server's Agir moves the clock AMs forward, then turns the loop until
  // the client's call ANumero stopped waiting, or (AAttendreFin false) for one idle pass.
  void AgirApres(uint32_t AMs, int32_t ANumero, bool AAttendreFin, std::function<void()> AAvant = {}) {
    Serveur.Service->Action = [=, this] {
      Minuteries.Avancer(AMs);
      if (AAvant) AAvant();
      if (!AAttendreFin) {
        TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle);
        return;
      }
      EXPECT_TRUE(test::PomperBoucleJusqua(
          [&] { return Client().Abonne->Journal.contains(QStringLiteral("Fin %1").arg(ANumero)); }));
    };
  }
  static QString MessageAbandon(IServiceEssaiCanal& AService) {
    try {
      AService.Agir(1);
    } catch (const EAbort& e) {
      return e.Message();
    }
    return QStringLiteral("(pas d'abandon)");
  }

  test::THorlogeTest Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Ptr<TGestionAttenteMaxInterlocuteurServiceCommunication> Gestion;
};

TEST_F(SupervisionAppels, UnAppelTropLongEstInterrompuAuPassageIdleSuivant) {
  Surveiller(Nouveau<TTimeoutInterlocuteurServiceCommunication>(30000));
  Ptr<IServiceEssaiCanal> serveur = Client().Distant();
  AgirApres(29000, 2, false);
  EXPECT_EQ(serveur->Agir(5), 5) << "answered after 29 s";
  AgirApres(31000, 3, true);
  EXPECT_EQ(MessageAbandon(*serveur), QStringLiteral("La durée d'exécution maximale est dépassée."));
  // The late answer finds no call waiting for it: dropped, the connection goes on.
  Serveur.Service->Action = nullptr;
  EXPECT_EQ(serveur->Agir(6), 6);
  EXPECT_EQ(Gestion->NombreAppels(), 0);
}

TEST_F(SupervisionAppels, LUtilisateurInterromptLAppelParLaFenetreDAttente) {
  Ptr<TInstanciateurPatienceCanal> instanciateur = Nouveau<TInstanciateurPatienceCanal>();
  Surveiller(Nouveau<TPatienceInterlocuteurServiceCommunication>(true, instanciateur));
  Ptr<IServiceEssaiCanal> serveur = Client().Distant();
  AgirApres(1500, 2, true, [&] {
    TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle);  // shows the window
    EXPECT_TRUE(instanciateur->Fenetre->Visible);
    instanciateur->Fenetre->Interrompu = true;
  });
  EXPECT_EQ(MessageAbandon(*serveur), QStringLiteral("Appel interrompu sur demande de l'utilisateur"));
  EXPECT_FALSE(instanciateur->Fenetre->Visible) << "hidden once no call waits";
}

// Two calls wait on one canal; their answers come in the other order.
TEST(AppelSynchroneInvocationService, ChaqueAttenteRecoitSaReponseQuelQueSoitLOrdre) {
  Ptr<TParamAppelSynchroneInvocationService> premier =
      Nouveau<TParamAppelSynchroneInvocationService>(TCanal(5), 1, nullptr, nullptr);
  Ptr<TParamAppelSynchroneInvocationService> second =
      Nouveau<TParamAppelSynchroneInvocationService>(TCanal(5), 2, nullptr, nullptr);
  bool finPremier = false;
  bool finSecond = false;
  premier->DeclPtrAttenteTerminee(&finPremier);
  second->DeclPtrAttenteTerminee(&finSecond);
  const auto reponse = [](int32_t ANumero, uint8_t AOctet) {
    TypeEnteteMessageCanal entete;
    entete.NumeroAppel = ANumero;
    entete.Genre = GenreMessageCanalReponse;
    const QByteArray m = EcrireMessageCanal(entete, TByteDynArray(16, AOctet));
    return TByteDynArray(m.begin(), m.end());
  };
  // Every subscriber hears every message, in subscription order.
  for (TByteDynArray message : {reponse(2, 0xBB), reponse(1, 0xAA)}) {
    premier->SurReceptionDonnees(5, message);
    second->SurReceptionDonnees(5, message);
    EXPECT_TRUE(message.empty()) << "consumed by its call";
  }
  EXPECT_TRUE(finPremier && finSecond);
  premier->AttenteTerminee();
  second->AttenteTerminee();
  EXPECT_EQ(premier->PrendreReponse(), TByteDynArray(16, 0xAA));
  EXPECT_EQ(second->PrendreReponse(), TByteDynArray(16, 0xBB));

  // An interruption of its number ends a wait with an abort; a close with
  // the channel's reason.
  Ptr<TParamAppelSynchroneInvocationService> interrompu =
      Nouveau<TParamAppelSynchroneInvocationService>(TCanal(5), 3, nullptr, nullptr);
  bool fin = false;
  interrompu->DeclPtrAttenteTerminee(&fin);
  interrompu->SurDiffusionParametre(5, Nouveau<TDemandeInterruptionAppelSynchrone>(4, QStringLiteral("autre"))->AsIInterface());
  EXPECT_FALSE(fin);
  interrompu->SurDiffusionParametre(5, Nouveau<TDemandeInterruptionAppelSynchrone>(3, QStringLiteral("stop"))->AsIInterface());
  EXPECT_TRUE(fin);
  EXPECT_THROW(
      {
        try {
          interrompu->AttenteTerminee();
        } catch (const EAbort& e) {
          EXPECT_EQ(e.Message(), QStringLiteral("stop"));
          throw;
        }
      },
      EAbort);
  Ptr<TParamAppelSynchroneInvocationService> abandonne =
      Nouveau<TParamAppelSynchroneInvocationService>(TCanal(5), 4, nullptr, nullptr);
  abandonne->DeclPtrAttenteTerminee(&fin);
  EXPECT_THROW(abandonne->AttenteTerminee(), EAbort) << "ended with no event: the loop gave up";
}

}  // namespace
}  // namespace ks
