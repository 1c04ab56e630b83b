// The client objects: finding the controller by presence and connecting at
// once, the verdict on the server's version over TCP, the change orders held
// while the base updates are locked, and the controller client's relaying
// between the controller and the data server's clients.
#include "network/clientserveur/Client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/InformationApplication.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "database/services/GestionProxies.h"
#include "network/acces/EnvoiHost.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {
namespace {

using test::AttendreClientServeurEssai;

// What the client-side test orders did, in order ("N3": change order 3 run,
// "C5": plain command 5 run).
std::vector<QString>& JournalClientEssai() {
  static std::vector<QString> journal;
  return journal;
}

// A change of the published base as a client receives it; a negative value
// makes its execution raise.
class TNotificationClientEssai : public TCommandeReseau, public virtual ICommandeModification {
  KS_CLASSE(TNotificationClientEssai, TCommandeReseau)
  KS_INTERFACES(ICommandeModification)
 public:
  explicit TNotificationClientEssai(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  void Traiter(Ptr<IResultat>& AResultat) override {
    AResultat = nullptr;
    if (Valeur < 0) throw Exception(QStringLiteral("TNotificationClientEssai"));
    JournalClientEssai().push_back(QStringLiteral("N%1").arg(Valeur));
  }
  void SerialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::SerialiserRequete(AFormateur);
    AFormateur->EcrireInteger(Valeur);
  }
  void DeserialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::DeserialiserRequete(AFormateur);
    AFormateur->LireInteger(Valeur);
  }
  int32_t Valeur = 0;
};

// A command that changes nothing of the base.
class TCommandeClientEssai : public TCommandeReseau {
  KS_CLASSE(TCommandeClientEssai, TCommandeReseau)
 public:
  explicit TCommandeClientEssai(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  void Traiter(Ptr<IResultat>& AResultat) override {
    AResultat = nullptr;
    JournalClientEssai().push_back(QStringLiteral("C%1").arg(Valeur));
  }
  void SerialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::SerialiserRequete(AFormateur);
    AFormateur->EcrireInteger(Valeur);
  }
  void DeserialiserRequete(IFormatter* AFormateur) override {
    TCommandeReseau::DeserialiserRequete(AFormateur);
    AFormateur->LireInteger(Valeur);
  }
  int32_t Valeur = 0;
};

template <class T>
QByteArray OctetsCommandeClient(int32_t AValeur) {
  Detenu<T> ordre = NouveauDetenu<T>(false);
  ordre->Valeur = AValeur;
  return EcrireOrdreRequete(ordre.get());
}

// The client objects with their receipt open to the test.
#define KS_CLIENT_OUVERT_ESSAI(Classe_, Base_)                                                                \
  class Classe_ : public Base_ {                                                                            \
    KS_CLASSE(Classe_, Base_)                                                                               \
   public:                                                                                                  \
    using Base_::Base_;                                                                                     \
    void Recevoir(const TypeInfosEchange& AInfos, const QString& ANom, QByteArray AOctets) {                \
      ExecuterOrdreReseauTcp(sockaddr_in{}, AInfos, TypeChaineCourte128(ANom), 0, 1, AOctets);             \
    }                                                                                                       \
    void RecevoirReponse(const TypeInfosEchange& AInfos, const QString& ANom, const QByteArray& AOctets) {  \
      ReceptionReponseOrdreTcp(AInfos, TypeChaineCourte128(ANom),                                          \
                               reinterpret_cast<const uint8_t*>(AOctets.constData()), uint32_t(AOctets.size())); \
    }                                                                                                       \
  };
KS_CLIENT_OUVERT_ESSAI(TClientDonneesOuvert, TQsClientDonnees)
KS_CLIENT_OUVERT_ESSAI(TClientControleurOuvert, TQsClientControleur)
#undef KS_CLIENT_OUVERT_ESSAI

// The program's identity (version 4.1.2.7) and the parties: 1 for every
// order of these tests.
class ClientObjetTest : public ::testing::Test {
 protected:
  ClientObjetTest() {
    test::DeclarerOrdresEssai();
    test::DeclarerOrdresEssaiChargeables();
    TNotificationClientEssai::Class().DeclarerMetaInfoClasse();
    TCommandeClientEssai::Class().DeclarerMetaInfoClasse();
    JournalClientEssai().clear();
    test::TOrdreEssaiChargeable::Executes() = 0;
  }
  ~ClientObjetTest() override { Gestionnaire->Vider(); }

  // Registers party 1 over AObjet.
  void Partie(ICommuniquantReseau* AObjet) {
    CreerInterlocuteurClientUnique(1, AObjet, ProtocoleTcp, Partie1, 0);
    Gestionnaire->Recenser({1}, Partie1.get());
  }

  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_Client, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<IInterlocuteur> Partie1;
};

// ---------------------------------------------------------------------------
// Presence and compatibility

TEST_F(ClientObjetTest, PremiereReponseDePresenceCompatibleConnecteEnTcp) {
  test::TControleurEssai controleur;
  controleur.Activer();
  Ptr<TQsClientControleur> client = Nouveau<TQsClientControleur>();
  client->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  client->ClientUdp()->SetAdresseDiffusion(QStringLiteral("127.0.0.1"));
  client->SetPortLocalUdp(QString::number(controleur.PortUdp()));
  std::vector<TypeVersion> versionsTcp;
  client->OnReceptionHostServeur = [&](TQsClient*, int32_t, const sockaddr_in&, const TEnvoiHostServeur& AHost) {
    versionsTcp.push_back(AHost.FVersion);
    return true;
  };
  TypeContexteActivation udp;
  udp.Protocoles = {TypeDefinitionProtocole::UDP};
  client->Activer(udp, true);
  ASSERT_TRUE(AttendreClientServeurEssai([&] { return client->GetIdentConnexionDirecte() != 0 && !versionsTcp.empty(); }));
  // Connected to the port the answer gave, the presence requests stopped.
  EXPECT_TRUE(client->EstConnecte());
  EXPECT_FALSE(client->UdpActif());
  EXPECT_EQ(client->GetAdresseServeur(), QStringLiteral("127.0.0.1"));
  EXPECT_EQ(client->GetPortLocalTcp(), QString::number(controleur.PortTcp()));
  EXPECT_EQ(controleur.Connexions, 1);
  EXPECT_EQ(client->VersionServeur(), (TypeVersion{4, 1, 2, 7}));
  // The controller learnt who came, over both sides.
  ASSERT_EQ(controleur.DescripteursTcp.size(), 1u);
  EXPECT_EQ(controleur.DescripteursTcp[0].Genre, TypeGenreProcess::GP_Client);
  // TCP down: the server's version is forgotten.
  TypeContexteDesactivation arret;
  client->Desactiver(arret, true);
  EXPECT_TRUE(client->VersionServeur().Numeros.empty());
  client->Free();
  controleur.Desactiver();
}

// Without automatic connection, or from another product, the answer is only
// recorded with its verdict; the search goes on.
TEST_F(ClientObjetTest, ReponseDePresenceNoteeSansConnexion) {
  struct Cas {
    bool Automatique;
    TypeProduitQuarnSolvane Produit;
    TypeCompatibiliteApplications Attendue;
  };
  const Cas cas[] = {
      {false, TypeProduitQuarnSolvane::PQS_KS, TypeCompatibiliteApplications::CA_MiseAJourInutile},
      {true, TypeProduitQuarnSolvane::PQS_NONASSIGNE, TypeCompatibiliteApplications::CA_ApplicationsIncompatibles},
  };
  for (const Cas& c : cas) {
    test::TControleurEssai controleur;
    controleur.Activer();
    Ptr<TQsClientDonnees> client = Nouveau<TQsClientDonnees>();
    client->SetGenreProduit(c.Produit);
    client->SetConnexionAutomatique(c.Automatique);
    client->ClientUdp()->SetAdresseDiffusion(QStringLiteral("127.0.0.1"));
    client->SetPortLocalUdp(QString::number(controleur.PortUdp()));
    int changements = 0;
    client->OnChangementServeursPresents = [&](TQsClient*) { ++changements; };
    TypeContexteActivation udp;
    udp.Protocoles = {TypeDefinitionProtocole::UDP};
    client->Activer(udp, true);
    TypeServeurIP vu;
    ASSERT_TRUE(AttendreClientServeurEssai(
        [&] { return client->ClientUdp()->TableServeurPresent().Lire(1, vu) && vu.Visible && changements > 0; }));
    EXPECT_EQ(vu.VersionCompatible, c.Attendue) << c.Automatique;
    EXPECT_TRUE(client->UdpActif());
    EXPECT_FALSE(client->TcpActif());
    EXPECT_EQ(controleur.Connexions, 0);
    client->Free();
    controleur.Desactiver();
  }
}

// Over TCP: the same version asks for no update; the same first three
// numbers make an update possible (the connection stays when nobody
// updates); another version or product, not updated, stops the client.
TEST_F(ClientObjetTest, GenreDeMiseAJourSelonLaVersion) {
  struct Cas {
    TypeVersion VersionServeur;
    TypeProduitQuarnSolvane Produit;
    bool MiseAJourFaite;
    std::vector<TypeCompatibiliteApplications> Demandes;
    bool Incompatible;
    bool ResteConnecte;
  };
  using C = TypeCompatibiliteApplications;
  const TypeProduitQuarnSolvane ks = TypeProduitQuarnSolvane::PQS_KS;
  const Cas cas[] = {
      {{4, 1, 2, 7}, ks, false, {}, false, true},
      {{4, 1, 2, 9}, ks, false, {C::CA_MiseAJourPossible}, false, true},
      {{4, 2, 0, 0}, ks, false, {C::CA_MiseAJourObligatoire}, true, false},
      // Updated: the update takes over, nothing is refused.
      {{4, 2, 0, 0}, ks, true, {C::CA_MiseAJourObligatoire}, false, true},
      {{4, 1, 2, 7}, TypeProduitQuarnSolvane::PQS_NONASSIGNE, false, {}, true, false},
  };
  for (const Cas& c : cas) {
    test::TControleurEssai controleur;
    controleur.Version = c.VersionServeur;
    controleur.Activer();
    Ptr<TQsClientDonnees> client = Nouveau<TQsClientDonnees>();
    client->SetGenreProduit(c.Produit);
    struct TAbonne {
      const Cas* Cas_;
      std::vector<C> Demandes;
      std::vector<TypeModeDeconnexionApplicatif> Incompatibles;
      void Demander(TypeMettreAJour& ADemande) {
        Demandes.push_back(ADemande.Compatibilite);
        ADemande.MiseAJourReussie = Cas_->MiseAJourFaite;
      }
      void Refuser(const TypeVersionServeurIncompatible& A) { Incompatibles.push_back(A.Cause); }
    } abonne{&c, {}, {}};
    auto& gestionnaire = *client->GestionnaireInvocateursMultiples();
    gestionnaire.GetInvocateurMultiple<TEvenementMettreAJour>().Ajouter(Methode<&TAbonne::Demander>(&abonne));
    gestionnaire.GetInvocateurMultiple<TEvenementVersionServeurIncompatible>().Ajouter(
        Methode<&TAbonne::Refuser>(&abonne));
    std::vector<C>& demandes = abonne.Demandes;
    std::vector<TypeModeDeconnexionApplicatif>& incompatibles = abonne.Incompatibles;
    client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(controleur.PortTcp()));
    ASSERT_TRUE(AttendreClientServeurEssai([&] {
      return !demandes.empty() || !incompatibles.empty() || !client->VersionServeur().Numeros.empty();
    }));
    EXPECT_EQ(demandes, c.Demandes);
    EXPECT_EQ(!incompatibles.empty(), c.Incompatible);
    EXPECT_EQ(client->TcpActif(), c.ResteConnecte);
    if (c.Incompatible) {
      EXPECT_NE(incompatibles[0], TypeModeDeconnexionApplicatif::MDA_Aucun);
    }
    client->Free();
    controleur.Desactiver();
  }
}

// ---------------------------------------------------------------------------
// Change orders held while the base updates are locked

TEST_F(ClientObjetTest, NotificationsRejoueesDansLOrdreApresDeverrouillage) {
  Ptr<TClientDonneesOuvert> client = Nouveau<TClientDonneesOuvert>();
  Partie(client.get());
  const TypeInfosEchange ici{0, TypeGenreEchange::GE_Unique};  // the direct ident, none yet
  const QString notification = QStringLiteral("TNotificationClientEssai");
  const QString commande = QStringLiteral("TCommandeClientEssai");
  client->ClientTcp()->VerrouillerMaJBase();
  client->Recevoir(ici, notification, OctetsCommandeClient<TNotificationClientEssai>(1));
  client->Recevoir(ici, commande, OctetsCommandeClient<TCommandeClientEssai>(2));
  client->Recevoir(ici, notification, OctetsCommandeClient<TNotificationClientEssai>(-1));
  client->Recevoir(ici, notification, OctetsCommandeClient<TNotificationClientEssai>(3));
  // Only what changes nothing of the base ran.
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C2"}));
  EXPECT_EQ(client->NombreCommandesDifferees(), 3);
  client->ClientTcp()->DeverrouillerMaJBase(true);
  // In their arrival order; the one that raised stopped nothing.
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C2", "N1", "N3"}));
  EXPECT_EQ(client->NombreCommandesDifferees(), 0);
  EXPECT_FALSE(client->ClientTcp()->GetMaJBaseVerrouillee());

  // Unlocked without replay: the held ones are dropped.
  client->ClientTcp()->VerrouillerMaJBase();
  client->Recevoir(ici, notification, OctetsCommandeClient<TNotificationClientEssai>(4));
  client->ClientTcp()->DeverrouillerMaJBase(false);
  EXPECT_EQ(client->NombreCommandesDifferees(), 0);
  // Unlocked, a change order runs at once.
  client->Recevoir(ici, notification, OctetsCommandeClient<TNotificationClientEssai>(5));
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C2", "N1", "N3", "N5"}));
  client->Free();
}

// ---------------------------------------------------------------------------
// The controller client between the controller and the data server's clients

class ClientControleurTest : public ClientObjetTest {
 protected:
  ClientControleurTest() {
    Serveur = Nouveau<TQsServeurDonnees>(nullptr, nullptr);
    Serveur->SetUdpVoulu(false);
    Serveur->SetAdresseLocale(QStringLiteral("127.0.0.1"));
    Serveur->SetPortLocalTcp(QStringLiteral("0"));
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
    Controleur.Activer();
    Client->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
    Client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(Controleur.PortTcp()));
    EXPECT_TRUE(AttendreClientServeurEssai([&] { return Client->GetIdentConnexionDirecte() != 0; }));
    Serveur->SetLien(Client.get());
    Client->SetLien(Serveur.get());
    Partie(Client.get());
  }
  ~ClientControleurTest() override {
    Serveur->SetLien(nullptr);
    Client->SetLien(nullptr);
    Gestionnaire->Vider();
    Partie1 = nullptr;
    Client->Free();
    Serveur->Free();
    Controleur.Desactiver();
  }
  // A new client of the data server on a scripted socket; its ident in AIdent.
  test::TSocketEvenementsScripte* Connecter(int32_t& AIdent) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    test::TSocketEvenementsScripte* brut = socket.get();
    AIdent = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    return brut;
  }
  // The orders ASocket received since the last call (then forgotten).
  static std::vector<test::TOrdreLu> Recus(test::TSocketEvenementsScripte* ASocket) {
    std::vector<test::TOrdreLu> ordres;
    for (test::TOrdreLu& ordre : test::OrdresDesTrames(ASocket->Sortant))
      if (ordre.OrdreID != 0) ordres.push_back(std::move(ordre));
    ASocket->Sortant.clear();
    return ordres;
  }

  test::TControleurEssai Controleur;
  Ptr<TQsServeurDonnees> Serveur;
  Ptr<TClientControleurOuvert> Client = Nouveau<TClientControleurOuvert>();
};

TEST_F(ClientControleurTest, RelaisEntreLeControleurEtLesClientsDuServeur) {
  int32_t ident = 0;
  test::TSocketEvenementsScripte* socket = Connecter(ident);
  TypeClientIP client;
  ASSERT_TRUE(Serveur->LireClientConnecte(ident, client));
  EXPECT_FALSE(client.ConnexionPrete);
  // The controller knows the client as 77: the connection is ready.
  Client->SurAffectationIdentConnexion(ident, 77);
  ASSERT_TRUE(Serveur->LireClientConnecte(ident, client));
  EXPECT_TRUE(client.ConnexionPrete);
  EXPECT_EQ(client.IdentConnexionServeur, 77);
  Recus(socket);

  // One order of the controller client's own waits for its answer. The test
  // controller admits it and runs nothing, so that no answer ever comes
  // (refused, it would be answered at once with an exception).
  Controleur.Tcp().SurTraitementOrdreReseauAvantLogin = [](int32_t, const QString&, int32_t, int32_t) {
    return true;
  };
  Detenu<test::TRequeteEssai> propre = NouveauDetenu<test::TRequeteEssai>(Partie1.get());
  Ptr<IResultat> resultat;
  Client->EnvoyerOrdreAsynchrone(ProtocoleTcp, Client->ClientTcp()->DuClient(0), resultat, 0, propre.get());
  ASSERT_EQ(Client->NombreOrdresEnAttente(), 1);

  // An answer for 77 goes to that client untouched, the own entry stays.
  const QByteArray reponse = QByteArrayLiteral("\x01\x02\x03 reponse");
  Client->RecevoirReponse({77, TypeGenreEchange::GE_Unique}, QStringLiteral("TRequeteEssai"), reponse);
  std::vector<test::TOrdreLu> recus = Recus(socket);
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].OrdreID, CM_REPONDRE_OrdreReseau);
  EXPECT_EQ(recus[0].InfosEchange.IdentConnexion, ident);
  TypeEnteteRepondreOrdreReseau entete;
  ASSERT_EQ(LireEnteteRepondreOrdreReseau(reinterpret_cast<const uint8_t*>(recus[0].Parametres.constData()),
                                          uint32_t(recus[0].Parametres.size()), entete),
            TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(entete.Nom(), QStringLiteral("TRequeteEssai"));
  EXPECT_EQ(recus[0].Parametres.mid(int(sizeof entete)), reponse);
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 1);
  // An answer for an ident nobody has is dropped.
  Client->RecevoirReponse({78, TypeGenreEchange::GE_Unique}, QStringLiteral("TRequeteEssai"), reponse);
  EXPECT_TRUE(Recus(socket).empty());
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 1);

  // An order of the controller for 77 is passed on, not run here.
  Client->Recevoir({77, TypeGenreEchange::GE_Unique}, QStringLiteral("TCommandeClientEssai"),
                   OctetsCommandeClient<TCommandeClientEssai>(6));
  recus = Recus(socket);
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].OrdreID, CM_ENVOYER_OrdreReseau);
  EXPECT_TRUE(JournalClientEssai().empty());

  // For the controller client itself: a command runs, a request neither runs nor is answered.
  // What the controller received since AIndice, once a heartbeat the client
  // sends now has arrived (one connection keeps the order: everything the
  // client sent before is there too).
  const auto recusParLeControleur = [&](size_t AIndice) {
    Client->ClientTcp()->EnvoyerOrdre(Client->ClientTcp()->DuClient(0), 0);
    const auto depuis = [&] { return Controleur.OrdresTcp.begin() + ptrdiff_t(AIndice); };
    EXPECT_TRUE(AttendreClientServeurEssai(
        [&] { return std::find(depuis(), Controleur.OrdresTcp.end(), 0u) != Controleur.OrdresTcp.end(); }));
    return std::vector<uint32_t>(depuis(), Controleur.OrdresTcp.end());
  };
  const TypeInfosEchange ici{int32_t(Client->GetIdentConnexionDirecte()), TypeGenreEchange::GE_Unique};
  size_t ordresControleur = Controleur.OrdresTcp.size();
  // The test's command bytes ask for an answer: the command is answered.
  Client->Recevoir(ici, QStringLiteral("TCommandeClientEssai"), OctetsCommandeClient<TCommandeClientEssai>(7));
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C7"}));
  std::vector<uint32_t> arrives = recusParLeControleur(ordresControleur);
  EXPECT_EQ(std::count(arrives.begin(), arrives.end(), CM_REPONDRE_OrdreReseau), 1);
  Detenu<test::TOrdreEssaiChargeable> requete = NouveauDetenu<test::TOrdreEssaiChargeable>(false);
  ordresControleur = Controleur.OrdresTcp.size();
  Client->Recevoir(ici, QStringLiteral("TOrdreEssaiChargeable"), EcrireOrdreRequete(requete.get()));
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C7"}));
  EXPECT_EQ(test::TOrdreEssaiChargeable::Executes(), 0);
  arrives = recusParLeControleur(ordresControleur);
  EXPECT_EQ(std::count(arrives.begin(), arrives.end(), CM_REPONDRE_OrdreReseau), 0);

  // A broadcast of the controller goes to the data server's clients and runs here.
  Client->Recevoir({0, TypeGenreEchange::GE_TousConnectes}, QStringLiteral("TCommandeClientEssai"),
                   OctetsCommandeClient<TCommandeClientEssai>(8));
  recus = Recus(socket);
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].OrdreID, CM_ENVOYER_OrdreReseau);
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C7", "C8"}));

  // The data server's TCP side down: what is for its clients is dropped.
  TypeContexteDesactivation arret;
  Serveur->Desactiver(arret, true);
  Client->RecevoirReponse({77, TypeGenreEchange::GE_Unique}, QStringLiteral("TRequeteEssai"), reponse);
  Client->Recevoir({77, TypeGenreEchange::GE_Unique}, QStringLiteral("TCommandeClientEssai"),
                   OctetsCommandeClient<TCommandeClientEssai>(9));
  EXPECT_EQ(Client->NombreOrdresEnAttente(), 1);
  EXPECT_EQ(JournalClientEssai(), (std::vector<QString>{"C7", "C8"}));
}

// The controller ends one client of the data server: that client is told,
// the link to the controller stays.
TEST_F(ClientControleurTest, ArretDUnClientRelayeParLeControleur) {
  int32_t ident = 0;
  test::TSocketEvenementsScripte* socket = Connecter(ident);
  Client->SurAffectationIdentConnexion(ident, 77);
  Recus(socket);
  TypeParamDeconnexion deconnexion;
  deconnexion.Cause = TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur;
  // As the TCP client hands it up.
  Client->ClientTcp()->OnDeconnexionApplicatif(Client->ClientTcp(), 77, deconnexion.Cause, 0);
  std::vector<test::TOrdreLu> recus = Recus(socket);
  ASSERT_FALSE(recus.empty());
  EXPECT_EQ(recus[0].OrdreID, CM_DECONNEXION);
  EXPECT_EQ(uint8_t(recus[0].Parametres[0]), uint8_t(TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur));
  EXPECT_TRUE(Client->TcpActif());
  // The controller ends the link itself: the controller client goes down.
  Client->ClientTcp()->OnDeconnexionApplicatif(Client->ClientTcp(), 0, TypeModeDeconnexionApplicatif::MDA_Aucun, 0);
  EXPECT_FALSE(Client->TcpActif());
}

}  // namespace
}  // namespace ks
