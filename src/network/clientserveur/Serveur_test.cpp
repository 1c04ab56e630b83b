// The server object through its TCP server, on scripted connections: what
// a client may send before and after its login, the connected user around
// each order, forwarding to the controller, the orders a server refuses or
// ignores, the stop an exception asks for, the base-loading orders, and the
// bytes the server sends.
#include "network/clientserveur/Serveur.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/diagnostics/Journaux.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/services/GestionProxies.h"
#include "database/services/IServiceGestionProxies.h"
#include "database/testing/JournauxEssai.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/OrdresChargementBase.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks {
namespace {

using test::OrdresDesTrames;
using test::TOrdreEssaiChargeable;
using test::TOrdreLu;
using test::TrameOrdre;
using test::TSocketEvenementsScripte;

const QString cReponseForceeServeurTest = QStringLiteral(" Réponse forcée sur requete non autorisée");
const QString cRetransmissionServeurTest =
    QStringLiteral("Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !");

// One answer a connection received: its name and what it says.
struct TReponseServeurTest {
  QString Nom;
  QByteArray Octets;
  // The message of an exception order; empty otherwise.
  QString Exception() const {
    if (Nom != QStringLiteral("TOrdreDeclencherException")) return {};
    Detenu<TOrdreReseau> ordre = LireOrdreReponse(Octets, nullptr);
    auto* exception = dynamic_cast<TOrdreDeclencherException*>(ordre.get());
    return exception && exception->GetException() ? exception->GetException()->Message() : QString();
  }
};

// The data server, active on a free loopback port (its UDP side off), with
// the parties it serves: 1, its diffusion party, whose server-level list
// holds the proxy-management service; 8, a party reached through another
// server (the controller's). A connected-user holder and event journals of
// the test are registered.
class ServeurObjetTest : public ::testing::Test {
 protected:
  ServeurObjetTest() {
    test::DeclarerOrdresEssai();
    test::DeclarerOrdresEssaiChargeables();
    TOrdreEssaiChargeable::Executes() = 0;
    TOrdreEssaiChargeable::Avant() = nullptr;
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    Controleur = Nouveau<TInterlocuteurServeur>(8, 0, -1, std::span<ICommuniquantReseau* const>());
    Gestionnaire->Recenser({8}, Controleur.get());
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
  }
  ~ServeurObjetTest() override {
    TOrdreEssaiChargeable::Avant() = nullptr;
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Controleur = nullptr;
    Serveur->Free();
  }

  // A new scripted connection, connected; its ident in AIdent.
  TSocketEvenementsScripte* Connecter(int32_t& AIdent) {
    auto socket = std::make_unique<TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    TSocketEvenementsScripte* brut = socket.get();
    AIdent = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    return brut;
  }
  // Gives connection AIdent a login and what it declared.
  void Loguer(int32_t AIdent, TypeGenreProcess AGenre = TypeGenreProcess::GP_Client, uint32_t AUtilisateur = 12,
              uint8_t AGenreUtilisateur = 1) {
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(AIdent, numero, client));
    client.Statut = TypeStatutConnexion::AutoriseModif;
    client.GenreClient = AGenre;
    client.IdentUtilisateur = AUtilisateur;
    client.GenreUtilisateur = AGenreUtilisateur;
    client.IdentEtendu = AUtilisateur + 1000;
    Serveur->ModifierClientConnecte(numero, client, false);
  }
  // The order bytes AOctets sent on ASocket as CM_ENVOYER_OrdreReseau,
  // under the name ANom, for the party AIdentifiant, in the name of AIdent.
  // AAutorisations: the special authorisations the frame declares.
  static void Envoyer(TSocketEvenementsScripte* ASocket, int32_t AIdent, const QString& ANom, const QByteArray& AOctets,
                      int32_t AIdentifiant = 1, TypeGenreEchange AGenre = TypeGenreEchange::GE_Unique,
                      int32_t AAutorisations = 0) {
    const TypeInfosEchange infos{AIdent, AGenre};
    std::vector<QByteArray> pieces{
        EnteteEnvoyerOrdreReseau(infos, ANom, AAutorisations, AIdentifiant, uint32_t(AOctets.size())) + AOctets};
    TEncodeurTrames encodeur;
    ASocket->Arrivee(encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, infos, pieces));
  }
  // A request written by a client (answer expected).
  static QByteArray Requete(TOrdreReseau* AOrdre) { return EcrireOrdreRequete(AOrdre); }
  static QByteArray RequeteChargeable(uint32_t ANumero, bool AException = false) {
    Detenu<TOrdreEssaiChargeable> ordre = NouveauDetenu<TOrdreEssaiChargeable>(false);
    ordre->FNumero = ANumero;
    ordre->FDeclencherException = AException;
    return EcrireOrdreRequete(ordre.get());
  }
  // The answers ASocket received since the last call (then forgotten), and the other orders.
  static std::vector<TReponseServeurTest> Reponses(TSocketEvenementsScripte* ASocket,
                                                   std::vector<TOrdreLu>* AAutres = nullptr) {
    std::vector<TReponseServeurTest> reponses;
    for (const TOrdreLu& ordre : OrdresDesTrames(ASocket->Sortant)) {
      TypeEnteteRepondreOrdreReseau entete;
      if (ordre.OrdreID == CM_REPONDRE_OrdreReseau &&
          LireEnteteRepondreOrdreReseau(reinterpret_cast<const uint8_t*>(ordre.Parametres.constData()),
                                        uint32_t(ordre.Parametres.size()), entete) == TypeLectureEnteteOrdre::LEO_Valide)
        reponses.push_back({entete.Nom(), ordre.Parametres.mid(int(sizeof entete))});
      else if (AAutres)
        AAutres->push_back(ordre);
    }
    ASocket->Sortant.clear();
    return reponses;
  }

  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<test::TUtilisateurConnecteEssai> Utilisateur = Nouveau<test::TUtilisateurConnecteEssai>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> UtilisateurRecense{Utilisateur.get()};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> JournauxRecenses{Journaux.get()};
  Ptr<IInterlocuteur> Diffusion;
  Ptr<IInterlocuteur> Controleur;
};

// The call of the proxy-management service's method AMethode with no
// parameter bytes (the admission reads only which method is called).
QByteArray AppelGestionProxies(int32_t AMethode) {
  TByteDynArray parametres;
  TByteDynArray annexes;
  TByteDynArray bloc;
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, IServiceGestionProxies::IID, AMethode, parametres,
                                           annexes, bloc);
  Detenu<TOrdreInvocationService> ordre = NouveauDetenu<TOrdreInvocationService>(nullptr, bloc);
  return EcrireOrdreRequete(ordre.get());
}

int32_t MethodeRecupererProxies() {
  Ptr<IInfoServiceInvocable> description = DescriptionGestionProxies();
  for (int32_t i = 0; i < description->GetNombreMethodes(); ++i)
    if (description->GetInfoMethodeDIndice(i)->Nom == QStringLiteral("RecupererProxies")) return i;
  return -1;
}

// ---------------------------------------------------------------------------
// Admission

// The descriptions of a class follow the declarations made after it was
// first read: on it or on an ancestor, and their removal.
TEST(DescriptionsOrdresReseau, LesLecturesSuiventLesDeclarationsFaitesEnsuite) {
  struct TOublierDescriptions {
    ~TOublierDescriptions() {
      TDescriptionsOrdresReseau::Oublier(TOrdreEssaiChargeable::Class());
      TDescriptionsOrdresReseau::Oublier(test::TPremierOrdreEssai::Class());
    }
  } oublier;
  const TClass& premier = test::TPremierOrdreEssai::Class();
  const TClass& deuxieme = test::TDeuxiemeOrdreEssai::Class();
  struct TEtat {
    bool ReservePremier;
    uint32_t AutorisationsPremier;
    uint32_t AutorisationsDeuxieme;
  };
  const auto verifier = [&](const TEtat& AAttendu, const char* AEtape) {
    SCOPED_TRACE(AEtape);
    EXPECT_EQ(TDescriptionsOrdresReseau::ReserveAuControleur(premier), AAttendu.ReservePremier);
    EXPECT_EQ(TDescriptionsOrdresReseau::AutorisationsClasse(premier), AAttendu.AutorisationsPremier);
    EXPECT_EQ(TDescriptionsOrdresReseau::AutorisationsClasse(deuxieme), AAttendu.AutorisationsDeuxieme);
  };
  verifier({false, 0, 0}, "nothing declared");
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TOrdreEssaiChargeable::Class());
  TDescriptionsOrdresReseau::DeclarerAutorisations(TOrdreEssaiChargeable::Class(), 4);
  verifier({true, 4, 4}, "declared on the parent");
  TDescriptionsOrdresReseau::DeclarerAutorisations(premier, AutorisationAvantConnexion);
  verifier({true, AutorisationAvantConnexion, 4}, "the class's own declaration first");
  TDescriptionsOrdresReseau::Oublier(TOrdreEssaiChargeable::Class());
  verifier({false, AutorisationAvantConnexion, 0}, "the parent's removed");
  TDescriptionsOrdresReseau::Oublier(premier);
  verifier({false, 0, 0}, "all removed");
}

TEST_F(ServeurObjetTest, AdmissionAvantEtApresLogin) {
  // An order only the controller may send, and a class this side marks
  // usable before a connection is set up.
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(test::TPremierOrdreEssai::Class());
  TDescriptionsOrdresReseau::DeclarerAutorisations(test::TDeuxiemeOrdreEssai::Class(), AutorisationAvantConnexion);
  struct TOublierDescriptions {
    ~TOublierDescriptions() {
      TDescriptionsOrdresReseau::Oublier(test::TPremierOrdreEssai::Class());
      TDescriptionsOrdresReseau::Oublier(test::TDeuxiemeOrdreEssai::Class());
    }
  } oublier;
  Detenu<test::TPremierOrdreEssai> premier = NouveauDetenu<test::TPremierOrdreEssai>(false);
  Detenu<test::TDeuxiemeOrdreEssai> deuxieme = NouveauDetenu<test::TDeuxiemeOrdreEssai>(false);
  const int32_t recuperer = MethodeRecupererProxies();
  ASSERT_GT(recuperer, 2);

  enum class Issue { Execute, Refuse, Retransmission, AppelTente };
  struct Cas {
    const char* Quoi;
    QString Nom;
    QByteArray Octets;
    int32_t Identifiant;
    Issue AvantLogin;
    Issue ApresLogin;
  };
  const Cas cas[] = {
      {"local", QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(5), 1, Issue::Refuse, Issue::Execute},
      {"classe 256", QStringLiteral("TDeuxiemeOrdreEssai"), EcrireOrdreRequete(deuxieme.get()), 1, Issue::Execute,
       Issue::Execute},
      {"appel 256", QStringLiteral("TOrdreInvocationService"), AppelGestionProxies(recuperer), 1, Issue::AppelTente,
       Issue::AppelTente},
      {"appel sans 256", QStringLiteral("TOrdreInvocationService"), AppelGestionProxies(0), 1, Issue::Refuse,
       Issue::AppelTente},
      // Before a login, only what a login needs goes on to the controller.
      {"pour le controleur", QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(5), 8, Issue::Refuse,
       Issue::Retransmission},
      {"login pour le controleur", QStringLiteral("TDeuxiemeOrdreEssai"), EcrireOrdreRequete(deuxieme.get()), 8,
       Issue::Retransmission, Issue::Retransmission},
      {"classe inconnue", QStringLiteral("TOrdreInconnu"), RequeteChargeable(5), 1, Issue::Refuse,
       Issue::Retransmission},
      {"reserve au controleur", QStringLiteral("TPremierOrdreEssai"), EcrireOrdreRequete(premier.get()), 1,
       Issue::Refuse, Issue::Refuse},
      // The header names an order a client may send; the bytes another one.
      {"entete trompeuse", QStringLiteral("TDeuxiemeOrdreEssai"), EcrireOrdreRequete(premier.get()), 1,
       Issue::Refuse, Issue::Refuse},
  };
  for (bool logue : {false, true}) {
    for (const Cas& c : cas) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.Quoi).arg(logue).toStdString());
      int32_t ident = 0;
      TSocketEvenementsScripte* socket = Connecter(ident);
      if (logue) Loguer(ident);
      Reponses(socket);
      const int32_t executes = TOrdreEssaiChargeable::Executes();
      Envoyer(socket, ident, c.Nom, c.Octets, c.Identifiant);
      const std::vector<TReponseServeurTest> reponses = Reponses(socket);
      ASSERT_EQ(reponses.size(), 1u);
      const Issue attendue = logue ? c.ApresLogin : c.AvantLogin;
      EXPECT_EQ(TOrdreEssaiChargeable::Executes() - executes, attendue == Issue::Execute ? 1 : 0);
      switch (attendue) {
        case Issue::Execute:
          EXPECT_EQ(reponses[0].Nom, c.Nom);
          break;
        case Issue::Refuse:
          EXPECT_EQ(reponses[0].Exception(), cReponseForceeServeurTest);
          break;
        case Issue::Retransmission:
          EXPECT_EQ(reponses[0].Exception(), cRetransmissionServeurTest);
          break;
        case Issue::AppelTente:
          // Admitted: the call itself fails on its empty parameters, and says so.
          EXPECT_EQ(reponses[0].Nom, QStringLiteral("TOrdreInvocationService"));
          break;
      }
      EXPECT_TRUE(socket->Ouvert());
    }
  }
}

TEST_F(ServeurObjetTest, AutorisationsDeLaDescriptionJamaisDeLaTrame) {
  // The exclusive-use hook is asked with what this side says of the order
  // (its class, the called method), whatever the frame declares.
  TDescriptionsOrdresReseau::DeclarerAutorisations(test::TPremierOrdreEssai::Class(), 1);
  struct TOublierDescriptions {
    ~TOublierDescriptions() { TDescriptionsOrdresReseau::Oublier(test::TPremierOrdreEssai::Class()); }
  } oublier;
  std::vector<int32_t> demandes;
  bool accorder = true;
  Serveur->OnTraitementOrdreReseauAutorise = [&](int32_t, const QString&, int32_t AAutorisations, int32_t) {
    demandes.push_back(AAutorisations);
    return accorder;
  };
  Detenu<test::TPremierOrdreEssai> premier = NouveauDetenu<test::TPremierOrdreEssai>(false);
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  Reponses(socket);
  struct Cas {
    const char* Quoi;
    QString Nom;
    QByteArray Octets;
    int32_t Trame;
    int32_t Description;
  };
  const Cas cas[] = {
      {"classe declaree 1, trame 0", QStringLiteral("TPremierOrdreEssai"), EcrireOrdreRequete(premier.get()), 0, 1},
      {"classe sans declaration, trame 1", QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(2), 1, 0},
      {"appel marque 256, trame 9", QStringLiteral("TOrdreInvocationService"),
       AppelGestionProxies(MethodeRecupererProxies()), 9, int32_t(AutorisationAvantConnexion)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    demandes.clear();
    Envoyer(socket, ident, c.Nom, c.Octets, 1, TypeGenreEchange::GE_Unique, c.Trame);
    EXPECT_EQ(demandes, std::vector<int32_t>{c.Description});
    ASSERT_EQ(Reponses(socket).size(), 1u);
  }
  // The hook's refusal: the order is answered with the refusal and not run.
  accorder = false;
  const int32_t executes = TOrdreEssaiChargeable::Executes();
  Envoyer(socket, ident, QStringLiteral("TPremierOrdreEssai"), EcrireOrdreRequete(premier.get()));
  const std::vector<TReponseServeurTest> reponses = Reponses(socket);
  ASSERT_EQ(reponses.size(), 1u);
  EXPECT_EQ(reponses[0].Exception(), cReponseForceeServeurTest);
  EXPECT_EQ(TOrdreEssaiChargeable::Executes(), executes);
}

TEST_F(ServeurObjetTest, OrdresDeBasNiveauAvantLogin) {
  // A client's descriptor is answered with the server's before any login.
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Reponses(socket);
  TEnvoiHostClient host;
  host.FGenreProcess = TypeGenreProcess::GP_Client;
  host.FHost = QStringLiteral("poste");
  QByteArray octets;
  host.Serialiser(TypeVersionHostClient::VHC_HostClient, octets);
  socket->Arrivee(TrameOrdre(CM_ENVOYER_HOST, octets, ident));
  std::vector<TOrdreLu> autres;
  EXPECT_TRUE(Reponses(socket, &autres).empty());
  ASSERT_EQ(autres.size(), 1u);
  EXPECT_EQ(autres[0].OrdreID, CM_ENVOYER_HOST);
}

TEST_F(ServeurObjetTest, OrdrePourPlusieursConnexionsNiExecuteNiRepondu) {
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  Reponses(socket);
  Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(1), 1,
          TypeGenreEchange::GE_TousConnectes);
  EXPECT_TRUE(Reponses(socket).empty());
  EXPECT_EQ(TOrdreEssaiChargeable::Executes(), 0);
}

// The party found by the TCP layer's first look of an order sent before a
// login serves that order's taking up only: once the party is gone, the
// next order for it is not served here.
TEST_F(ServeurObjetTest, LInterlocuteurDuPremierRegardNeSertQueSonOrdre) {
  TDescriptionsOrdresReseau::DeclarerAutorisations(test::TDeuxiemeOrdreEssai::Class(), AutorisationAvantConnexion);
  struct TOublierDescriptions {
    ~TOublierDescriptions() { TDescriptionsOrdresReseau::Oublier(test::TDeuxiemeOrdreEssai::Class()); }
  } oublier;
  Detenu<test::TDeuxiemeOrdreEssai> deuxieme = NouveauDetenu<test::TDeuxiemeOrdreEssai>(false);
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Reponses(socket);
  Envoyer(socket, ident, QStringLiteral("TDeuxiemeOrdreEssai"), EcrireOrdreRequete(deuxieme.get()), 1);
  std::vector<TReponseServeurTest> reponses = Reponses(socket);
  ASSERT_EQ(reponses.size(), 1u);
  EXPECT_EQ(reponses[0].Nom, QStringLiteral("TDeuxiemeOrdreEssai"));
  Gestionnaire->Vider();
  Diffusion = nullptr;
  Envoyer(socket, ident, QStringLiteral("TDeuxiemeOrdreEssai"), EcrireOrdreRequete(deuxieme.get()), 1);
  reponses = Reponses(socket);
  ASSERT_EQ(reponses.size(), 1u);
  EXPECT_EQ(reponses[0].Exception(), cRetransmissionServeurTest);
}

TEST_F(ServeurObjetTest, OrdreIllisibleRepondueEtConnexionUtilisable) {
  // A class that is no order, bytes that end inside the order, bytes left
  // over: each gets the exception order, nothing runs, the next order is served.
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  Reponses(socket);
  const QByteArray chargeable = RequeteChargeable(3);
  const QByteArray entrees[] = {test::BooleenFil(true) + test::ChaineFil(QStringLiteral("TErreur")),
                                chargeable.left(chargeable.size() - 2), chargeable + QByteArray(3, 'x')};
  for (const QByteArray& octets : entrees) {
    Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), octets);
    const std::vector<TReponseServeurTest> reponses = Reponses(socket);
    ASSERT_EQ(reponses.size(), 1u);
    EXPECT_FALSE(reponses[0].Exception().isEmpty());
  }
  EXPECT_EQ(TOrdreEssaiChargeable::Executes(), 0);
  Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), chargeable);
  const std::vector<TReponseServeurTest> reponses = Reponses(socket);
  ASSERT_EQ(reponses.size(), 1u);
  EXPECT_EQ(reponses[0].Nom, QStringLiteral("TOrdreEssaiChargeable"));
  EXPECT_EQ(TOrdreEssaiChargeable::Executes(), 1);
}

TEST_F(ServeurObjetTest, CommandeNonServieSansReponse) {
  // A command (no answer expected) that cannot be forwarded gets no answer:
  // it would be taken for the answer of another order of the client.
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  Reponses(socket);
  Detenu<test::TCommandeEssai> commande = NouveauDetenu<test::TCommandeEssai>(static_cast<IInterlocuteur*>(nullptr));
  Envoyer(socket, ident, QStringLiteral("TCommandeEssai"), EcrireOrdreRequete(commande.get()), 8);
  EXPECT_TRUE(Reponses(socket).empty());
}

// ---------------------------------------------------------------------------
// The connected user

TEST_F(ServeurObjetTest, UtilisateurConnecteAutourDUnOrdreQuiEchoue) {
  TypeContexteUtilisateurConnecte avant;
  avant.IdentConnexionDirecte = 77;
  avant.Statut = TypeStatutConnexion::AutoriseConsult;
  avant.IdentUtilisateur = 5;
  Utilisateur->Etat = avant;
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  // A peer that declared itself a server, logged as a guest-like user 9:
  // it runs as user 9, never as the supervisor.
  Loguer(ident, TypeGenreProcess::GP_Serveur, 9, 2);
  Reponses(socket);
  std::vector<TypeContexteUtilisateurConnecte> pendant;
  TOrdreEssaiChargeable::Avant() = [&](TOrdreEssaiChargeable&) { pendant.push_back(Utilisateur->Etat); };
  for (bool exception : {true, false}) {
    Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(4, exception));
    EXPECT_EQ(Utilisateur->Etat, avant);
  }
  ASSERT_EQ(pendant.size(), 2u);
  for (const TypeContexteUtilisateurConnecte& etat : pendant) {
    EXPECT_EQ(etat.IdentConnexionDirecte, uint32_t(ident));
    EXPECT_EQ(etat.Statut, TypeStatutConnexion::AutoriseModif);
    EXPECT_EQ(etat.GenreUtilisateur, 2);
    EXPECT_EQ(etat.IdentUtilisateur, 9u);
    EXPECT_EQ(etat.IdentEtendu, 1009u);
  }
  const std::vector<TReponseServeurTest> reponses = Reponses(socket);
  ASSERT_EQ(reponses.size(), 2u);
  EXPECT_EQ(reponses[0].Exception(), QStringLiteral("TOrdreEssaiChargeable"));
  EXPECT_EQ(reponses[1].Nom, QStringLiteral("TOrdreEssaiChargeable"));
}

TEST_F(ServeurObjetTest, ExceptionQuiArreteLeServeur) {
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  Reponses(socket);
  TOrdreEssaiChargeable::Avant() = [](TOrdreEssaiChargeable&) {
    throw EExceptionArretServeurNecessaire(Nouveau<TErreur>(QStringLiteral("Écriture impossible")).get());
  };
  Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(1));
  std::vector<TOrdreLu> autres;
  const std::vector<TReponseServeurTest> reponses = Reponses(socket, &autres);
  ASSERT_EQ(reponses.size(), 1u);
  EXPECT_EQ(reponses[0].Exception(), QStringLiteral("Écriture impossible"));
  // The clients are told the server stops (after the request's begin and end), and it does.
  std::vector<uint32_t> ids;
  for (const TOrdreLu& ordre : autres) ids.push_back(ordre.OrdreID);
  EXPECT_EQ(ids, (std::vector<uint32_t>{CM_DEBUT_REQUETE, CM_FIN_REQUETE, CM_DECONNEXION}));
  EXPECT_EQ(uint8_t(autres.back().Parametres[0]), uint8_t(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur));
  EXPECT_FALSE(Serveur->EstActif());
  ASSERT_EQ(Journaux->Evenements.size(), 1);
  EXPECT_TRUE(Journaux->Evenements[0].startsWith(
      QStringLiteral("Base | Anomalie | DeserialiserEtGererOrdreReseauTcp | GestionExceptionArretServeur")));
}

// ---------------------------------------------------------------------------
// The controller link

TEST_F(ServeurObjetTest, LienAvecLeControleur) {
  test::TControleurEssai controleur;
  controleur.Activer();
  Ptr<test::TQsClientEssai> lien = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(lien->Connecter(controleur.PortTcp()));
  Serveur->SetLien(lien.get());
  // A new client: not ready until the controller gives it an ident, asked at once.
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  TypeClientIP client;
  ASSERT_TRUE(Serveur->LireClientConnecte(ident, client));
  EXPECT_FALSE(client.ConnexionPrete);
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    return std::count(controleur.OrdresTcp.begin(), controleur.OrdresTcp.end(), CM_DEMANDER_IDENT_CONNEXION) == 1;
  }));
  // An order for the controller's party goes there unchanged, although its class is known here.
  Loguer(ident);
  Reponses(socket);
  Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(2), 8);
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    return std::count(controleur.OrdresTcp.begin(), controleur.OrdresTcp.end(), CM_ENVOYER_OrdreReseau) == 1;
  }));
  EXPECT_EQ(TOrdreEssaiChargeable::Executes(), 0);
  EXPECT_TRUE(Reponses(socket).empty());

  // The link down: a new client is turned away at once.
  TypeContexteDesactivation arret;
  lien->Desactiver(arret, true);
  int32_t refuse = 0;
  TSocketEvenementsScripte* refusee = Connecter(refuse);
  std::vector<TOrdreLu> autres;
  Reponses(refusee, &autres);
  ASSERT_FALSE(autres.empty());
  EXPECT_EQ(autres[0].OrdreID, CM_DECONNEXION);
  EXPECT_EQ(uint8_t(autres[0].Parametres[0]),
            uint8_t(TypeModeDeconnexionApplicatif::MDA_ServeurNonConnecteAuControleur));
  EXPECT_FALSE(Serveur->LireClientConnecte(refuse, client));
  Serveur->SetLien(nullptr);
}

// What a connection without a login passes on to the controller is bounded
// in size and number; nothing goes on while the link holds too much.
TEST_F(ServeurObjetTest, CeQuUneConnexionSansLoginPasseAuControleurEstBorne) {
  TDescriptionsOrdresReseau::DeclarerAutorisations(test::TDeuxiemeOrdreEssai::Class(), AutorisationAvantConnexion);
  struct TOublierDescriptions {
    ~TOublierDescriptions() { TDescriptionsOrdresReseau::Oublier(test::TDeuxiemeOrdreEssai::Class()); }
  } oublier;
  test::TControleurEssai controleur;
  controleur.Activer();
  Ptr<test::TQsClientEssai> lien = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(lien->Connecter(controleur.PortTcp()));
  Serveur->SetLien(lien.get());
  Serveur->SetTailleMaxOrdreRelayeAvantLogin(4096);
  Serveur->SetOrdresRelayesAvantLogin(3);
  Serveur->SetOrdresRelayesAvantLoginParSeconde(0);
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] {
    return std::count(controleur.OrdresTcp.begin(), controleur.OrdresTcp.end(), CM_DEMANDER_IDENT_CONNEXION) == 1;
  }));
  Reponses(socket);
  const auto relayes = [&] {
    return std::count(controleur.OrdresTcp.begin(), controleur.OrdresTcp.end(), CM_ENVOYER_OrdreReseau);
  };
  const auto refus = [&](const char* AQuoi, const QString& AAttendu, std::size_t ANombre) {
    SCOPED_TRACE(AQuoi);
    const std::vector<TReponseServeurTest> reponses = Reponses(socket);
    ASSERT_EQ(reponses.size(), ANombre);
    for (const TReponseServeurTest& r : reponses) EXPECT_EQ(r.Exception(), AAttendu);
  };
  Detenu<test::TDeuxiemeOrdreEssai> login = NouveauDetenu<test::TDeuxiemeOrdreEssai>(false);
  const QByteArray octets = EcrireOrdreRequete(login.get());
  // Past the size bound: refused here.
  Envoyer(socket, ident, QStringLiteral("TDeuxiemeOrdreEssai"), octets + QByteArray(5000, 'x'), 8);
  refus("trop grand", cReponseForceeServeurTest, 1);
  // Three at once, the fourth refused here (no token comes back at 0 a second).
  for (int i = 0; i < 4; ++i) Envoyer(socket, ident, QStringLiteral("TDeuxiemeOrdreEssai"), octets, 8);
  refus("au-delà du nombre", cReponseForceeServeurTest, 1);
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return relayes() == 3; }));
  // Logged in, the bounds are gone; a link that holds too much takes nothing.
  Loguer(ident);
  Serveur->SetTailleMaxEmissionControleur(0);
  Reponses(socket);
  Envoyer(socket, ident, QStringLiteral("TDeuxiemeOrdreEssai"), octets + QByteArray(5000, 'x'), 8);
  refus("lien plein", cRetransmissionServeurTest, 1);
  Serveur->SetTailleMaxEmissionControleur(int64_t(16) << 20);
  Envoyer(socket, ident, QStringLiteral("TDeuxiemeOrdreEssai"), octets + QByteArray(5000, 'x'), 8);
  refus("connecté", cRetransmissionServeurTest, 0);
  EXPECT_TRUE(test::AttendreClientServeurEssai([&] { return relayes() == 4; }));
  Serveur->SetLien(nullptr);
}

// ---------------------------------------------------------------------------
// Relays and the base-loading orders

TEST_F(ServeurObjetTest, BaseDemandeeParUneConnexionRelayee) {
  test::TExtensionEssai<IServeur> serveurRecense(static_cast<IServeur*>(Serveur.get()));
  int32_t relais = 0;
  TSocketEvenementsScripte* socketRelais = Connecter(relais);
  Loguer(relais, TypeGenreProcess::GP_Relais);
  int32_t direct = 0;
  TSocketEvenementsScripte* socketDirect = Connecter(direct);
  Loguer(direct);
  TypeParamDemanderIdentConnexion demande;
  demande.aIdentLocal = 3;
  const int32_t relayee = Serveur->ServeurTcp()->IdentConnexionSuivant();
  socketRelais->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, OctetsParametres(demande, 4), relais));
  TypeClientIP client;
  ASSERT_TRUE(Serveur->LireClientConnecte(relayee, client));
  ASSERT_EQ(client.IdentConnexionParent, relais);
  Reponses(socketRelais);
  Reponses(socketDirect);

  // The relayed connection asks for the published base: its relay is told.
  Serveur->GererGenreBaseDemandee(relayee, TypeGenreBaseDemandee::GBD_BasePubliee, QString());
  std::vector<TOrdreLu> versRelais;
  Reponses(socketRelais, &versRelais);
  ASSERT_EQ(versRelais.size(), 1u);
  EXPECT_EQ(versRelais[0].OrdreID, CM_ENVOYER_OrdreReseau);
  TypeEnteteEnvoyerOrdreReseau entete;
  ASSERT_EQ(LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(versRelais[0].Parametres.constData()),
                                         uint32_t(versRelais[0].Parametres.size()), entete),
            TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(entete.Nom(), QStringLiteral("TCommandeModificationChargementBase"));
  EXPECT_EQ(entete.IdentifiantInterlocuteur, 16);
  // A direct connection: nobody is told.
  Serveur->GererGenreBaseDemandee(direct, TypeGenreBaseDemandee::GBD_BasePubliee, QString());
  std::vector<TOrdreLu> autres;
  Reponses(socketDirect, &autres);
  Reponses(socketRelais, &autres);
  EXPECT_TRUE(autres.empty());

  // The unloading of a relayed connection, sent through its relay, is
  // taken; the same from a direct client, or a change about another's
  // connection from a client that relays nothing, changes nothing.
  Detenu<TCommandeSignalerDechargementBase> dechargement = NouveauDetenu<TCommandeSignalerDechargementBase>(false);
  Envoyer(socketDirect, direct, QStringLiteral("TCommandeSignalerDechargementBase"),
          EcrireOrdreRequete(dechargement.get()), 1);
  ASSERT_TRUE(Serveur->LireClientConnecte(direct, client));
  EXPECT_EQ(client.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_BasePubliee);
  Detenu<TCommandeModificationChargementBase> changement = NouveauDetenu<TCommandeModificationChargementBase>(false);
  changement->FIdentConnexion = uint32_t(relayee);
  changement->FGenreBase = TypeGenreBaseDemandee::GBD_BaseArchive;
  Envoyer(socketDirect, direct, QStringLiteral("TCommandeModificationChargementBase"),
          EcrireOrdreRequete(changement.get()), 1);
  ASSERT_TRUE(Serveur->LireClientConnecte(relayee, client));
  EXPECT_EQ(client.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_BasePubliee);
  // The relayed connection must be logged to send anything itself.
  Loguer(relayee);
  Envoyer(socketRelais, relayee, QStringLiteral("TCommandeSignalerDechargementBase"),
          EcrireOrdreRequete(dechargement.get()), 1);
  ASSERT_TRUE(Serveur->LireClientConnecte(relayee, client));
  EXPECT_EQ(client.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_Nul);
  // The relay itself changes it.
  Envoyer(socketRelais, relais, QStringLiteral("TCommandeModificationChargementBase"),
          EcrireOrdreRequete(changement.get()), 1);
  ASSERT_TRUE(Serveur->LireClientConnecte(relayee, client));
  EXPECT_EQ(client.GenreBaseDemandee, TypeGenreBaseDemandee::GBD_BaseArchive);
}

TEST(OrdresChargementBase, GenreSur32BitsRelu) {
  Detenu<TCommandeModificationChargementBase> commande =
      NouveauDetenu<TCommandeModificationChargementBase>(static_cast<IInterlocuteur*>(nullptr));
  commande->FIdentConnexion = 12;
  commande->FNomBase = QStringLiteral("Base");
  commande->FGenreBase = TypeGenreBaseDemandee::GBD_BaseSauvegarde;
  const QByteArray octets = EcrireOrdreRequete(commande.get());
  // The kind is the last field, on 32 bits.
  EXPECT_EQ(octets.right(4), test::EntierFil(4));
  Detenu<TOrdreReseau> lu = LireOrdreRequete(octets, nullptr);
  auto* relu = dynamic_cast<TCommandeModificationChargementBase*>(lu.get());
  ASSERT_TRUE(relu);
  EXPECT_EQ(relu->FIdentConnexion, 12u);
  EXPECT_EQ(relu->FNomBase, QStringLiteral("Base"));
  EXPECT_EQ(relu->FGenreBase, TypeGenreBaseDemandee::GBD_BaseSauvegarde);
  EXPECT_FALSE(relu->GetReponseAttendue());
  // A kind that names none is refused.
  QByteArray autre = octets;
  autre.replace(autre.size() - 4, 4, test::EntierFil(0x105));
  EXPECT_THROW(LireOrdreRequete(autre, nullptr), EOrdreReseauRefuse);
}

// ---------------------------------------------------------------------------
// The bytes the server sends

// The clear messages the server sent for two orders of a client before its
// login: the answer of the remote call "RecupererProxies" (the server-level
// list holds nothing for a planning client) and the exception order of a
// refused order. Each message:
//   01 00                     version 1, format 0
//   04 00 07 00               CM_REPONDRE_OrdreReseau
//   01 00 00 00  02           to connection 1, GE_Unique
//   <length: 4>               the parameters:
//   <262 bytes>               the name (16-bit length, UTF-16, zeros up to 258), the answer's size
//   <answer>                  the order in answer mode (binary formatter, UTF-8: 32-bit
//                             lengths, meta-information names in upper case)
QString MessageReponseServeur(const char* ALongueur, const QString& ANom, const char* ATaille, const char* AReponse) {
  QByteArray nom(258, '\0');
  nom[0] = char(ANom.size());
  std::memcpy(nom.data() + 2, ANom.utf16(), size_t(ANom.size()) * 2);
  return QStringLiteral("0100040007000100000002") + QString::fromLatin1(ALongueur) + QString::fromLatin1(nom.toHex()) +
         QString::fromLatin1(ATaille) + QString::fromLatin1(QByteArray(AReponse).replace(' ', ""));
}

// The messages of the frames ATrames in clear, as hexadecimal text, each
// frame checked to be [1][1][size][zlib data of its message] exactly as
// the frame encoder writes it.
QStringList MessagesEnClairServeur(const QByteArray& ATrames) {
  QStringList messages;
  int64_t position = 0;
  for (const TOrdreLu& ordre : OrdresDesTrames(ATrames)) {
    int32_t taille = 0;
    std::memcpy(&taille, ATrames.constData() + position + 2, 4);
    const QByteArray trame = ATrames.mid(position, TailleEnteteTrame + taille);
    position += trame.size();
    EXPECT_EQ(trame.left(2), QByteArray("\x01\x01", 2));
    TypeEnteteMessage entete;
    entete.OrdreID = ordre.OrdreID;
    entete.InfosEchange = ordre.InfosEchange;
    entete.TailleParametres = int32_t(ordre.Parametres.size());
    const QByteArray message = QByteArray(reinterpret_cast<const char*>(&entete), sizeof entete) + ordre.Parametres;
    TEncodeurTrames encodeur;
    EXPECT_EQ(encodeur.TrameZlib(message), trame);
    messages << QString::fromLatin1(message.toHex());
  }
  EXPECT_EQ(position, ATrames.size());
  return messages;
}

TEST_F(ServeurObjetTest, OctetsDesReponsesDuServeur) {
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  ASSERT_EQ(ident, 1);
  Reponses(socket);
  Envoyer(socket, ident, QStringLiteral("TOrdreInvocationService"), test::OctetsAppelRecupererProxies());
  Envoyer(socket, ident, QStringLiteral("TOrdreEssaiChargeable"), RequeteChargeable(1));
  const QStringList messages = MessagesEnClairServeur(socket->Sortant);
  ASSERT_EQ(messages.size(), 2);
  EXPECT_EQ(messages[0], MessageReponseServeur("43010000", QStringLiteral("TOrdreInvocationService"), "3d000000",
                                               "17000000 544f52445245494e564f434154494f4e53455256494345"  // the class
                                               "03000000 4e494c"  // no result
                                               "17000000"         // the answer block, 23 bytes:
                                               "0f000000 00 000000"  // 15 bytes of outputs
                                               "00000000 03000000 4e494c 00000000"));  // 0 notifications, no envelope, 0 proxies
  EXPECT_EQ(messages[1],
            MessageReponseServeur("74010000", QStringLiteral("TOrdreDeclencherException"), "6e000000",
                                  "19000000 544f524452454445434c454e43484552455843455054494f4e"  // the class
                                  "03000000 4e494c"                                              // no result
                                  "16000000 45455843455054494f4e53455249414c495341424c45"        // the exception's class
                                  "2c000000 2052c3a9706f6e736520666f7263c3a965207375722072657175657465206e6f6e"
                                  "206175746f726973c3a965"));  // its message
}

// The server writes each answer in the stream of the one before (its room
// kept): an answer is the same bytes whether a longer or a shorter one came
// before it.
TEST_F(ServeurObjetTest, UneReponseNeGardeRienDeLaPrecedente) {
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  Reponses(socket);
  const QString appel = QStringLiteral("TOrdreInvocationService");
  const QString chargeable = QStringLiteral("TOrdreEssaiChargeable");
  const QByteArray octetsAppel = test::OctetsAppelRecupererProxies();
  const QByteArray octetsEchec = RequeteChargeable(2, true);
  const QByteArray octetsChargeable = RequeteChargeable(5);
  const struct {
    const QString& Nom;
    const QByteArray& Octets;
  } envois[] = {{chargeable, octetsEchec}, {appel, octetsAppel},       {chargeable, octetsChargeable},
                {appel, octetsAppel},       {chargeable, octetsEchec}, {chargeable, octetsChargeable}};
  std::vector<TReponseServeurTest> recues;
  for (const auto& envoi : envois) {
    Envoyer(socket, ident, envoi.Nom, envoi.Octets);
    const std::vector<TReponseServeurTest> reponses = Reponses(socket);
    ASSERT_EQ(reponses.size(), 1u);
    recues.push_back(reponses[0]);
  }
  // The failure's answer the longest, the count's the shortest: each answer
  // comes once after a longer one and once after a shorter one (or first).
  ASSERT_GT(recues[0].Octets.size(), recues[1].Octets.size());
  ASSERT_GT(recues[1].Octets.size(), recues[2].Octets.size());
  EXPECT_EQ(recues[4].Octets, recues[0].Octets);
  EXPECT_EQ(recues[3].Octets, recues[1].Octets);
  EXPECT_EQ(recues[5].Octets, recues[2].Octets);
  EXPECT_EQ(recues[4].Exception(), QStringLiteral("TOrdreEssaiChargeable"));
  Detenu<TOrdreReseau> relu = LireOrdreReponse(recues[5].Octets, nullptr);
  auto* ordre = dynamic_cast<TOrdreEssaiChargeable*>(relu.get());
  ASSERT_TRUE(ordre);
  EXPECT_EQ(ordre->FNumero, 5u);
}

// A service call the server makes on a client: the order goes out
// without waiting (a server never waits for answers) as
// CM_ENVOYER_OrdreReseau, its 277-byte header then the order in request mode.
TEST_F(ServeurObjetTest, OctetsDUnAppelEnvoyeParLeServeur) {
  int32_t ident = 0;
  TSocketEvenementsScripte* socket = Connecter(ident);
  ASSERT_EQ(ident, 1);
  Reponses(socket);
  Ptr<IInterlocuteur> client;
  CreerInterlocuteurClientUnique(1, static_cast<ICommuniquantReseau*>(Serveur.get()), ProtocoleTcp, client, ident);
  TByteDynArray parametres;
  TByteDynArray annexes;
  TByteDynArray bloc;
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, IServiceGestionProxies::IID,
                                           MethodeRecupererProxies(), parametres, annexes, bloc);
  Detenu<TOrdreInvocationService> appel = NouveauDetenu<TOrdreInvocationService>(client.get(), bloc);
  Ptr<IResultat> resultat;
  appel->Envoyer(TComportementAsynchrone::Class(), 0, resultat);
  const QStringList messages = MessagesEnClairServeur(socket->Sortant);
  ASSERT_EQ(messages.size(), 1);
  QByteArray nom(258, '\0');
  const QString classe = QStringLiteral("TOrdreInvocationService");
  nom[0] = char(classe.size());
  std::memcpy(nom.data() + 2, classe.utf16(), size_t(classe.size()) * 2);
  const QString attendu =
      QStringLiteral("0100 03000700 0100000002 61010000"  // CM_ENVOYER_OrdreReseau to connection 1, 353 bytes:
                     "0100 0100000002") +                 // the order's header: version, format, its addressee
      QString::fromLatin1(nom.toHex()) +                  // the class (16-bit length, UTF-16, zeros up to 258)
      QStringLiteral("00000000 01000000 4c000000"         // no special authorisation, party 1, 76 bytes of order:
                     "01"                                 // an answer is expected
                     "17000000 544f52445245494e564f434154494f4e53455256494345"  // the class
                     "2c000000"                           // the call's block, 44 bytes:
                     "eaca7617 feeae141 b08c0674 13c03608"  // the server-level list's key
                     "1320c00e a4fa1649 bcd2556b 43d6f34e"  // the proxy-management service
                     "03000000 00000000 00000000");       // its method 3 ("RecupererProxies"), no parameter, no annex
  EXPECT_EQ(messages[0], QString(attendu).remove(QLatin1Char(' ')));
}

}  // namespace
}  // namespace ks
