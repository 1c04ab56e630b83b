#include "network/tcp/CommunicationTcpServeur.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/system/Horloge.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/communication/ClientsIP.h"
#include "network/testing/CommunicationEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/transport/Protocole.h"
#include "network/transport/UtilitairesReseau.h"

namespace ks {
namespace {

using test::OrdresDesTrames;
using test::TOrdreLu;
using test::TrameOrdre;
using test::TSocketEvenementsScripte;

// A server that takes scripted connections; it listens on a free loopback port.
class TServeurTcpEssai : public TCommunicationTcpServeur {
 public:
  explicit TServeurTcpEssai(TClassBlackListageClientServeur* AListe = nullptr) : TCommunicationTcpServeur(AListe) {
    SetAdresseLocal(QStringLiteral("127.0.0.1"));
    SetPortLocal(QStringLiteral("0"));
    SurMauvaisFormatEchangeDonnees = [this](const sockaddr_in&, const QString&, const QString& ARaison) {
      Rapports.push_back(ARaison);
    };
    SurChangementsClientsConnectes = [this](int32_t, TypeGenreChangementTableCommunication AChangement,
                                            const TypeTableauInfosConnexions& AInfos) {
      Changements.push_back({AChangement, AInfos});
    };
  }
  // A new scripted connection from AAdresse (dotted), connected.
  TSocketEvenementsScripte* Connecter(const char* AAdresse = "127.0.0.1") {
    auto socket = std::make_unique<TSocketEvenementsScripte>();
    in_addr adresse{};
    inet_pton(AF_INET, AAdresse, &adresse);
    socket->Connecter(adresse.s_addr, 50000);
    socket->Connexion();
    TSocketEvenementsScripte* brut = socket.get();
    AccepterConnexion(std::move(socket));
    return brut;
  }
  // Gives connection AIdent a login (status, kind).
  void Loguer(int32_t AIdent, TypeStatutConnexion AStatut = TypeStatutConnexion::AutoriseModif,
              TypeGenreProcess AGenre = TypeGenreProcess::GP_Client) {
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(TrouverClientConnecteDIdent(AIdent, numero, client));
    client.Statut = AStatut;
    client.GenreClient = AGenre;
    ModifierClientConnecteAvecNotifications(numero, client, false);
  }
  TypeClientIP Client(int32_t AIdent) const {
    int32_t numero = 0;
    TypeClientIP client;
    TrouverClientConnecteDIdent(AIdent, numero, client);
    return client;
  }
  int32_t Nombre() const { return TableClientConnecte() ? TableClientConnecte()->Count() : -1; }

  struct TChangement {
    TypeGenreChangementTableCommunication Genre;
    TypeTableauInfosConnexions Infos;
  };
  std::vector<QString> Rapports;
  std::vector<TChangement> Changements;
};

// ATaille bytes of a seeded generator (they do not shrink).
QByteArray OctetsAleatoiresServeurTcp(qsizetype ATaille, uint32_t AGraine) {
  std::mt19937 generateur(AGraine);
  QByteArray octets(ATaille, Qt::Uninitialized);
  for (char& c : octets) c = char(generateur());
  return octets;
}

// The orders a scripted socket has been sent since the last call.
std::vector<TOrdreLu> NouveauxOrdres(TSocketEvenementsScripte* ASocket) {
  std::vector<TOrdreLu> ordres = OrdresDesTrames(ASocket->Sortant);
  ASocket->Sortant.clear();
  return ordres;
}

// Each order of AOctets as "<id in hex> <ident>/<kind> <parameters in hex>".
QStringList OrdresEnTexte(const QByteArray& AOctets) {
  QStringList textes;
  for (const TOrdreLu& o : OrdresDesTrames(AOctets))
    textes << QStringLiteral("%1 %2/%3 %4")
                  .arg(o.OrdreID, 0, 16)
                  .arg(o.InfosEchange.IdentConnexion)
                  .arg(int(o.InfosEchange.Genre))
                  .arg(QString::fromLatin1(o.Parametres.toHex()));
  return textes;
}

QByteArray OctetsTraitementLong(bool AActiver) {
  TypeParamTraitementLong demande;
  demande.aActiver = AActiver ? 1 : 0;
  return OctetsParametres(demande);
}

// Handles the program's events until ACondition holds, 5 s at most.
bool AttendreServeurTcp(const std::function<bool()>& ACondition) {
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return ACondition();
}

// ---------------------------------------------------------------------------
// Golden bytes of what the server sends

TEST(CommunicationTcpServeur, OctetsDesIdentsDeLaDeconnexionEtDuTraitementLong) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  TSocketEvenementsScripte* socket = serveur.Connecter();
  ASSERT_EQ(serveur.Client(1).IdentConnexion, 1);
  // A data server without a controller link: its own ident in the last three fields.
  serveur.EnvoyerIdentConnexion(1, 0, 1, 1, 1);
  EXPECT_EQ(socket->Sortant,
            TrameOrdre(CM_ENVOYER_IDENT_CONNEXION, QByteArray::fromHex("00000000010000000100000001000000"), 1));
  socket->Sortant.clear();

  // Long processing: the request is answered with its state; a logged
  // connection's start is first broadcast to the logged ones.
  socket->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
  EXPECT_EQ(socket->Sortant, TrameOrdre(CM_REPONDRE_TRAITEMENT_LONG, QByteArray::fromHex("01"), 1));
  socket->Sortant.clear();
  TSocketEvenementsScripte* logue = serveur.Connecter();
  serveur.Loguer(2);
  logue->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 2));
  QByteArray modifie(403, '\0');
  modifie[0] = 1;
  EXPECT_EQ(OrdresEnTexte(logue->Sortant),
            (QStringList{QStringLiteral("c0003 0/1 ") + QString::fromLatin1(modifie.toHex()),
                         QStringLiteral("c0002 2/2 01")}));
  EXPECT_TRUE(serveur.TraitementLongEnCours());
  // Asking to start while the server-wide state is on: 0.
  socket->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
  EXPECT_EQ(socket->Sortant, TrameOrdre(CM_REPONDRE_TRAITEMENT_LONG, QByteArray::fromHex("00"), 1));
  socket->Sortant.clear();
  logue->Sortant.clear();

  // The stop: one CM_DECONNEXION (cause 4, no end of black-listing) each, then the close.
  serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
  const QStringList deconnexion{QStringLiteral("a0001 0/0 04000000000000000000000000000000")};
  EXPECT_EQ(OrdresEnTexte(socket->Sortant), deconnexion);
  EXPECT_EQ(OrdresEnTexte(logue->Sortant), deconnexion);
  EXPECT_EQ(serveur.TableClientConnecte(), nullptr);
  EXPECT_FALSE(serveur.Changements.empty());
  EXPECT_EQ(serveur.Changements.back().Genre, TypeGenreChangementTableCommunication::GCTC_Finalisation);
}

// ---------------------------------------------------------------------------
// Fan-out by kind

TEST(CommunicationTcpServeur, DiffusionParGenre) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  // 1 not logged; 2 logged; 3 logged, published base; 4 logged HTTP server,
  // published base; 5 logged relay, which carries 6.
  std::vector<TSocketEvenementsScripte*> sockets;
  for (int i = 0; i < 5; ++i) sockets.push_back(serveur.Connecter());
  serveur.Loguer(2);
  serveur.Loguer(3);
  serveur.Loguer(4, TypeStatutConnexion::AutoriseConsult, TypeGenreProcess::GP_ServeurHttp);
  serveur.Loguer(5, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_Relais);
  serveur.GestionGenreBaseDemandee(3, TypeGenreBaseDemandee::GBD_BasePubliee, QStringLiteral("b"));
  serveur.GestionGenreBaseDemandee(4, TypeGenreBaseDemandee::GBD_BasePubliee, QStringLiteral("b"));
  TypeParamDemanderIdentConnexion demande;
  demande.aIdentLocal = 77;
  sockets[4]->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, OctetsParametres(demande), 5));
  ASSERT_EQ(serveur.Client(6).IdentConnexionParent, 5);
  serveur.Loguer(6);
  for (auto* s : sockets) s->Sortant.clear();

  struct Cas {
    TypeGenreEchange Genre;
    int32_t Ident;
    std::vector<int> Atteints;  // the connections (1 to 5) reached
  };
  const Cas cas[] = {
      {TypeGenreEchange::GE_TousConnectes, 0, {1, 2, 3, 4, 5}},
      {TypeGenreEchange::GE_TousConnectesSauf, 3, {1, 2, 4, 5}},
      {TypeGenreEchange::GE_TousLogues, 0, {2, 3, 4, 5}},
      {TypeGenreEchange::GE_TousLoguesSauf, 2, {3, 4, 5}},
      {TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee, 0, {3, 4}},
      {TypeGenreEchange::GE_TousDuruvOvoLoguesEnService, 0, {4}},
      {TypeGenreEchange::GE_Diffusion, 0, {}},
      {TypeGenreEchange(9), 0, {}},
      {TypeGenreEchange::GE_Unique, 3, {3}},
      // A relayed connection is reached through its relay, with its own ident.
      {TypeGenreEchange::GE_Unique, 6, {5}},
      {TypeGenreEchange::GE_Unique, 42, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.Genre));
    SCOPED_TRACE(c.Ident);
    TypeParamRequete requete;
    requete.aIdentEmetteur = 12;
    serveur.EnvoyerOrdreRecord(TypeInfosEchange{c.Ident, c.Genre}, CM_DEBUT_REQUETE, &requete, sizeof requete);
    for (int i = 1; i <= 5; ++i) {
      const std::vector<TOrdreLu> recus = NouveauxOrdres(sockets[i - 1]);
      const bool attendu = std::find(c.Atteints.begin(), c.Atteints.end(), i) != c.Atteints.end();
      ASSERT_EQ(recus.size(), attendu ? 1u : 0u) << "connexion " << i;
      if (attendu) {
        EXPECT_EQ(recus[0].InfosEchange.IdentConnexion, c.Ident);
      }
    }
  }
}

// The start and end of a request go to the logged connections as they are
// at each order (the table counts them: none, the walk is skipped).
TEST(CommunicationTcpServeur, DebutEtFinDeRequeteAuxSeulesConnexionsLoguees) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  std::vector<TSocketEvenementsScripte*> sockets;
  for (int i = 0; i < 3; ++i) sockets.push_back(serveur.Connecter());
  for (auto* s : sockets) s->Sortant.clear();
  const TXiClientConnecte& table = *serveur.TableClientConnecte();
  // What each of the three connections gets for one start and one end.
  auto Recus = [&](int32_t AEmetteur) {
    serveur.SignalerDebutRequete(AEmetteur);
    serveur.SignalerFinRequete(AEmetteur);
    std::vector<std::vector<uint32_t>> recus;
    for (auto* s : sockets) {
      std::vector<uint32_t> ordres;
      for (const TOrdreLu& o : NouveauxOrdres(s)) {
        EXPECT_EQ(o.Parametres, OctetsParametres(TypeParamRequete{AEmetteur}));
        ordres.push_back(o.OrdreID);
      }
      recus.push_back(ordres);
    }
    return recus;
  };
  const std::vector<uint32_t> deux{CM_DEBUT_REQUETE, CM_FIN_REQUETE};
  using TRecus = std::vector<std::vector<uint32_t>>;
  EXPECT_EQ(table.NombreLogues(), 0);
  EXPECT_EQ(Recus(1), (TRecus{{}, {}, {}}));
  serveur.Loguer(2);
  serveur.Loguer(3, TypeStatutConnexion::AutoriseConsult);
  EXPECT_EQ(table.NombreLogues(), 2);
  EXPECT_EQ(Recus(1), (TRecus{{}, deux, deux}));
  // A status asked for but not granted is not logged; written again logged, counted once.
  serveur.Loguer(2, TypeStatutConnexion::DemandeModif);
  serveur.Loguer(3, TypeStatutConnexion::AutoriseModifRestreinte);
  EXPECT_EQ(table.NombreLogues(), 1);
  EXPECT_EQ(Recus(2), (TRecus{{}, {}, deux}));
  // The last logged one goes: nothing more is sent.
  sockets[2]->Fermer();
  sockets.pop_back();
  EXPECT_EQ(serveur.Nombre(), 2);
  EXPECT_EQ(table.NombreLogues(), 0);
  EXPECT_EQ(Recus(1), (TRecus{{}, {}}));
  serveur.Loguer(1);
  EXPECT_EQ(Recus(2), (TRecus{deux, {}}));
}

// The frames held for one connection leave together, in their order, in one
// send when the hold ends; the other connections get theirs as they are
// sent. A frame that would take the held bytes past the limit sends them
// first and leaves after them; a connection that ends while held gets its
// frames before it goes; a hold on an unknown connection holds nothing.
TEST(CommunicationTcpServeur, EmissionsRetenuesEnUnSeulEnvoi) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  std::vector<TSocketEvenementsScripte*> sockets;
  for (int i = 0; i < 3; ++i) sockets.push_back(serveur.Connecter());
  serveur.Loguer(1);
  serveur.Loguer(2);
  auto Ordres = [](TSocketEvenementsScripte* ASocket) {
    std::vector<uint32_t> ordres;
    for (const TOrdreLu& o : NouveauxOrdres(ASocket)) ordres.push_back(o.OrdreID);
    return ordres;
  };
  auto Remettre = [&] {
    for (auto* s : sockets) {
      s->Sortant.clear();
      s->NombreEnvois = 0;
    }
  };
  using TOrdres = std::vector<uint32_t>;
  // The end of a request to every logged connection, then the answer to the sender.
  Remettre();
  serveur.RetenirEmissions(2);
  serveur.SignalerFinRequete(2);
  serveur.RepondreDemandeTraitementLong(TCommunicationTcpServeur::AuClient(2), true);
  EXPECT_EQ(sockets[0]->NombreEnvois, 1);
  EXPECT_EQ(sockets[1]->NombreEnvois, 0);
  serveur.LibererEmissionsRetenues();
  EXPECT_EQ(sockets[1]->NombreEnvois, 1);
  EXPECT_EQ(Ordres(sockets[0]), (TOrdres{CM_FIN_REQUETE}));
  EXPECT_EQ(Ordres(sockets[1]), (TOrdres{CM_FIN_REQUETE, CM_REPONDRE_TRAITEMENT_LONG}));
  EXPECT_EQ(Ordres(sockets[2]), TOrdres{});
  // Released: the next frames leave at once; a second release sends nothing.
  serveur.RepondreDemandeTraitementLong(TCommunicationTcpServeur::AuClient(2), false);
  EXPECT_EQ(sockets[1]->NombreEnvois, 2);
  serveur.LibererEmissionsRetenues();
  EXPECT_EQ(sockets[1]->NombreEnvois, 2);
  EXPECT_EQ(Ordres(sockets[1]), (TOrdres{CM_REPONDRE_TRAITEMENT_LONG}));

  // A frame past the limit (bytes that do not shrink): the held ones first, each its own send.
  Remettre();
  std::vector<QByteArray> grand{OctetsAleatoiresServeurTcp(TailleMaxRetenueEmissions + 1000, 7)};
  serveur.RetenirEmissions(1);
  serveur.SignalerFinRequete(1);
  serveur.EnvoyerOrdre(TCommunicationTcpServeur::AuClient(1), CM_REPONDRE_TRAITEMENT_LONG, grand);
  EXPECT_EQ(sockets[0]->NombreEnvois, 2);
  serveur.RepondreDemandeTraitementLong(TCommunicationTcpServeur::AuClient(1), true);
  EXPECT_EQ(sockets[0]->NombreEnvois, 3);
  serveur.LibererEmissionsRetenues();
  EXPECT_EQ(sockets[0]->NombreEnvois, 3);
  EXPECT_EQ(Ordres(sockets[0]), (TOrdres{CM_FIN_REQUETE, CM_REPONDRE_TRAITEMENT_LONG, CM_REPONDRE_TRAITEMENT_LONG}));

  // The held connection is ended: its frames leave before its disconnection notice.
  Remettre();
  serveur.RetenirEmissions(2);
  serveur.SignalerFinRequete(2);
  serveur.DeconnecterClient(2, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur);
  EXPECT_EQ(Ordres(sockets[1]), (TOrdres{CM_FIN_REQUETE, CM_DECONNEXION}));
  EXPECT_EQ(serveur.Nombre(), 2);
  serveur.LibererEmissionsRetenues();
  EXPECT_EQ(sockets[1]->NombreEnvois, 2);

  // An unknown connection: nothing is held.
  Remettre();
  serveur.RetenirEmissions(99);
  serveur.SignalerFinRequete(1);
  EXPECT_EQ(sockets[0]->NombreEnvois, 1);
  serveur.LibererEmissionsRetenues();
  EXPECT_EQ(Ordres(sockets[0]), (TOrdres{CM_FIN_REQUETE}));
}

// ---------------------------------------------------------------------------
// Relayed connections

TEST(CommunicationTcpServeur, ConnexionsRelayeesSeulementDUnRelaisAuthentifie) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  std::vector<std::pair<int32_t, int32_t>> pretes;
  serveur.SurCommunicationPrete = [&](int32_t ALocal, int32_t AIdent, int32_t, int32_t) {
    pretes.push_back({ALocal, AIdent});
  };
  TSocketEvenementsScripte* relais = serveur.Connecter();
  TSocketEvenementsScripte* autre = serveur.Connecter();
  TypeParamDemanderIdentConnexion demande;
  demande.aIdentLocal = 5;
  demande.AdresseRelayee.sin_family = AF_INET;
  demande.AdresseRelayee.sin_addr.s_addr = htonl(0x0A000007);
  const QByteArray octets = OctetsParametres(demande);

  // Not logged, or logged as a plain client: ignored and reported.
  relais->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, octets, 1));
  serveur.Loguer(2);
  autre->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, octets, 2));
  EXPECT_EQ(serveur.Nombre(), 2);
  EXPECT_EQ(serveur.Rapports.size(), 2u);
  // A connection that speaks for another one's ident: refused and reported.
  autre->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
  EXPECT_TRUE(autre->Sortant.isEmpty());
  EXPECT_EQ(serveur.Rapports.size(), 3u);

  serveur.Loguer(1, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_Relais);
  serveur.SetNombreMaxRelayes(2);
  pretes.clear();
  for (int i = 0; i < 3; ++i) relais->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, octets, 1));
  // Two taken (idents 3 and 4, with the announced address), the third over the limit.
  ASSERT_EQ(pretes.size(), 2u);
  EXPECT_EQ(pretes[0], std::make_pair(5, 3));
  EXPECT_EQ(pretes[1], std::make_pair(5, 4));
  EXPECT_EQ(serveur.Client(3).IdentConnexionParent, 1);
  EXPECT_EQ(serveur.Client(3).Adresse.sin_addr.s_addr, htonl(0x0A000007));
  EXPECT_EQ(serveur.Rapports.size(), 4u);
  // The relay speaks for the connections it carries.
  relais->Sortant.clear();
  relais->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 4));
  EXPECT_EQ(relais->Sortant, TrameOrdre(CM_REPONDRE_TRAITEMENT_LONG, QByteArray::fromHex("01"), 4));

  // The relay leaves: its relayed connections first, in one report.
  serveur.Changements.clear();
  relais->FermetureDistante();
  EXPECT_EQ(serveur.Nombre(), 1);
  ASSERT_EQ(serveur.Changements.size(), 1u);
  EXPECT_EQ(serveur.Changements[0].Genre, TypeGenreChangementTableCommunication::GCTC_Suppression);
  std::vector<int32_t> idents;
  for (const TypeInfosConnexion& i : serveur.Changements[0].Infos) idents.push_back(i.IdentConnexion);
  EXPECT_EQ(idents, (std::vector<int32_t>{4, 3, 1}));
}

// A controller's server: a logged data server asks idents for its clients as
// a relay does; without the setting (any other server) it is refused.
TEST(CommunicationTcpServeur, UnServeurDeDonneesRelaieSesClientsChezLeControleur) {
  for (const bool controleur : {false, true}) {
    SCOPED_TRACE(controleur);
    TServeurTcpEssai serveur;
    serveur.SetRelaisServeursDonnees(controleur);
    ASSERT_TRUE(serveur.Activer(true));
    std::vector<std::pair<int32_t, int32_t>> pretes;
    serveur.SurCommunicationPrete = [&](int32_t ALocal, int32_t AIdent, int32_t, int32_t) {
      if (ALocal != 0) pretes.push_back({ALocal, AIdent});
    };
    TSocketEvenementsScripte* donnees = serveur.Connecter();
    TypeParamDemanderIdentConnexion demande;
    demande.aIdentLocal = 9;
    demande.AdresseRelayee.sin_family = AF_INET;
    demande.AdresseRelayee.sin_addr.s_addr = htonl(0x7F000001);
    const QByteArray octets = OctetsParametres(demande);
    // Not logged yet: refused either way.
    donnees->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, octets, 1));
    EXPECT_TRUE(pretes.empty());
    serveur.Loguer(1, TypeStatutConnexion::AutoriseConsult, TypeGenreProcess::GP_Serveur);
    donnees->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, octets, 1));
    if (!controleur) {
      EXPECT_TRUE(pretes.empty());
      EXPECT_EQ(serveur.Nombre(), 1);
      continue;
    }
    ASSERT_EQ(pretes.size(), 1u);
    EXPECT_EQ(pretes[0], std::make_pair(9, 2));
    EXPECT_EQ(serveur.Client(2).IdentConnexionParent, 1);
  }
}

// ---------------------------------------------------------------------------
// Acceptance and the black-list

TEST(CommunicationTcpServeur, RefusDAcceptationParLaBlackListe) {
  TClassBlackListageClientServeur liste;
  TClassBlackListageClientServeur::TypeDeclarationEvenement connexion;
  connexion.Ip = true;
  connexion.Malus = 10;
  liste.DeclarerEvenement(QStringLiteral("Connexion"), connexion);
  liste.SetLimiteBlackListage(TypeGenreEntiteABlacklister::EntiteIP, 25);
  liste.AutorisationPlageIP(QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.1"), PrivilegeIPAdresseInterdite);
  TServeurTcpEssai serveur(&liste);
  ASSERT_TRUE(serveur.Activer(true));

  // A forbidden address is closed (and its socket freed) before it gets a row.
  serveur.Connecter("10.0.0.1");
  EXPECT_EQ(serveur.Nombre(), 0);
  EXPECT_EQ(serveur.IdentConnexionSuivant(), 1);

  // Each connection costs its points until a login gives them back.
  TSocketEvenementsScripte* premiere = serveur.Connecter("10.0.0.2");
  EXPECT_TRUE(serveur.Client(1).PointsBlackListageConnexionARecuperer);
  serveur.Connecter("10.0.0.2");
  EXPECT_EQ(serveur.Nombre(), 2);
  // The third passes the first question (20 points), and the application's
  // own check black-lists the address meanwhile: the second question ends it.
  serveur.SurDemandeCreationInfosDistant = [&](const sockaddr_in&) {
    liste.EnregistrerResultatEvenement(QStringLiteral("Connexion"), QStringLiteral("10.0.0.2"), QString(), true,
                                       QStringLiteral("essai"));
    return true;
  };
  TSocketEvenementsScripte* troisieme = serveur.Connecter("10.0.0.2");
  const std::vector<TOrdreLu> recus = OrdresDesTrames(troisieme->Sortant);
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].OrdreID, CM_DECONNEXION);
  EXPECT_EQ(uint8_t(recus[0].Parametres[0]), uint8_t(TypeModeDeconnexionApplicatif::MDA_AdresseIpInterdite));
  EXPECT_FALSE(troisieme->Ouvert());
  EXPECT_EQ(serveur.Nombre(), 2);
  // Black-listed now, the address's bytes are refused on the next read.
  premiere->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
  const std::vector<TOrdreLu> fin = OrdresDesTrames(premiere->Sortant);
  ASSERT_EQ(fin.size(), 1u);
  EXPECT_EQ(uint8_t(fin[0].Parametres[0]), uint8_t(TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee));
  EXPECT_FALSE(premiere->Ouvert());
  EXPECT_EQ(serveur.Nombre(), 1);
}

// Once black-listed, an address's connections without a login go at their
// next read; the one whose bad frame earned the points goes at once; a
// connection logged in that earned none stays (one address, many machines).
TEST(CommunicationTcpServeur, LaListeNoireNeFermeQueLesFautivesEtLesNonLoguees) {
  TClassBlackListageClientServeur liste;
  TClassBlackListageClientServeur::TypeDeclarationEvenement echange;
  echange.Ip = true;
  echange.Malus = 500;
  liste.DeclarerEvenement(cEvenementEchangeDonnees, echange);
  liste.SetLimiteBlackListage(TypeGenreEntiteABlacklister::EntiteIP, 300);
  TServeurTcpEssai serveur(&liste);
  ASSERT_TRUE(serveur.Activer(true));
  TSocketEvenementsScripte* logue = serveur.Connecter("10.0.0.5");
  TSocketEvenementsScripte* attente = serveur.Connecter("10.0.0.5");
  TSocketEvenementsScripte* fautive = serveur.Connecter("10.0.0.5");
  TSocketEvenementsScripte* ailleurs = serveur.Connecter("10.0.0.6");
  serveur.Loguer(1);
  serveur.Loguer(4);
  const auto causes = [](TSocketEvenementsScripte* ASocket) {
    std::vector<int> c;
    for (const TOrdreLu& o : NouveauxOrdres(ASocket))
      if (o.OrdreID == CM_DECONNEXION) c.push_back(uint8_t(o.Parametres[0]));
    return c;
  };
  const int blacklistee = int(TypeModeDeconnexionApplicatif::MDA_AdresseIpBlacklistee);
  // A frame of version 2: 500 points, the address black-listed, the offender ended at once.
  fautive->Arrivee(QByteArray::fromHex("0201050000006162636465"));
  EXPECT_EQ(causes(fautive), std::vector<int>{blacklistee});
  EXPECT_FALSE(fautive->Ouvert());
  EXPECT_EQ(serveur.Nombre(), 3);
  // A new connection from the address is refused; the logged one goes on;
  // the one without a login goes at its next read.
  serveur.Connecter("10.0.0.5");
  EXPECT_EQ(serveur.Nombre(), 3);
  logue->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
  EXPECT_EQ(OrdresEnTexte(logue->Sortant).size(), 2u);  // the broadcast of the state, then the answer
  EXPECT_TRUE(causes(logue).empty());
  attente->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(false), 2));
  EXPECT_EQ(causes(attente), std::vector<int>{blacklistee});
  EXPECT_FALSE(attente->Ouvert());
  // A logged connection that earns the points itself goes at once too.
  ailleurs->Arrivee(QByteArray::fromHex("0103050000006162636465"));
  EXPECT_EQ(causes(ailleurs), std::vector<int>{blacklistee});
  EXPECT_EQ(serveur.Nombre(), 1);
  EXPECT_TRUE(logue->Ouvert());
}

// A clear order on an enciphered flow is refused with an answer, costs no
// points and ends nothing.
TEST(CommunicationTcpServeur, OrdreEnClairSurFluxChiffreReponduParUnRefus) {
  std::unique_ptr<TClassBlackListageClientServeur> liste = test::NouvelleBlackListeEchanges();
  TServeurTcpEssai serveur(liste.get());
  ASSERT_TRUE(serveur.Activer(true));
  TSocketEvenementsScripte* socket = serveur.Connecter("10.0.0.7");
  serveur.Loguer(1);
  TypeInfosFluxDonnees flux;
  flux.Format[TypeInfosFluxDonnees::Reception].Genre = TypeGenreFormatDonnees::GFD_Cryptees;
  flux.Format[TypeInfosFluxDonnees::Reception].Cle = QStringLiteral("cle-de-session");
  serveur.SetInfosFlux(socket, flux);
  serveur.SurTraitementOrdreReseauAutorise = [](int32_t, const QString&, int32_t, int32_t) { return true; };
  int executes = 0;
  serveur.ExecuterOrdreReseau = [&](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                    const TypeChaineCourte128&, int32_t, int32_t, QByteArray&) { ++executes; };
  for (const bool reponseAttendue : {true, false}) {
    SCOPED_TRACE(reponseAttendue);
    const QByteArray ordre = QByteArray(1, reponseAttendue ? '\1' : '\0') + QByteArray(8, 'x');
    socket->Arrivee(TrameOrdre(CM_ENVOYER_OrdreReseau,
                               EnteteEnvoyerOrdreReseau(TypeInfosEchange{1, TypeGenreEchange::GE_Unique},
                                                        QStringLiteral("TOrdreX"), 0, 1, uint32_t(ordre.size())) +
                                   ordre,
                               1));
    const std::vector<TOrdreLu> recus = NouveauxOrdres(socket);
    ASSERT_EQ(recus.size(), reponseAttendue ? 1u : 0u);
    if (reponseAttendue) {
      EXPECT_EQ(recus[0].OrdreID, CM_REPONDRE_OrdreReseau);
      EXPECT_TRUE(recus[0].Parametres.contains(QStringLiteral(" Réponse forcée sur requete non autorisée").toUtf8()));
    }
  }
  EXPECT_EQ(executes, 0);
  EXPECT_EQ(serveur.Rapports.size(), 2u);
  EXPECT_EQ(test::PointsEchanges(*liste, 10, 0, 0, 7), 0u);
  EXPECT_TRUE(socket->Ouvert());
  EXPECT_EQ(serveur.Nombre(), 1);
}

// A network order addressed to several connections is neither run nor
// answered, from a connection with or without a login; nothing else moves.
TEST(CommunicationTcpServeur, OrdreReseauATousIgnore) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  std::vector<TSocketEvenementsScripte*> sockets{serveur.Connecter(), serveur.Connecter(), serveur.Connecter()};
  serveur.Loguer(2);
  serveur.Loguer(3);
  const auto admission = [](int32_t, const QString&, int32_t, int32_t) { return false; };
  serveur.SurTraitementOrdreReseauAutorise = admission;
  serveur.SurTraitementOrdreReseauAvantLogin = admission;
  int executes = 0;
  serveur.ExecuterOrdreReseau = [&](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                    const TypeChaineCourte128&, int32_t, int32_t, QByteArray&) { ++executes; };
  const QByteArray ordre = QByteArray(1, '\1') + QByteArray(8, 'x');
  for (const TypeGenreEchange genre : {TypeGenreEchange::GE_TousConnectes, TypeGenreEchange::GE_TousLogues,
                                       TypeGenreEchange::GE_TousConnectesSauf}) {
    for (int32_t ident = 1; ident <= 2; ++ident) {
      SCOPED_TRACE(int(genre) * 10 + ident);
      const TypeInfosEchange infos{ident, genre};
      TEncodeurTrames encodeur;
      std::vector<QByteArray> pieces{
          EnteteEnvoyerOrdreReseau(infos, QStringLiteral("TOrdreX"), 0, 1, uint32_t(ordre.size())) + ordre};
      sockets[ident - 1]->Arrivee(encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, infos, pieces));
      for (TSocketEvenementsScripte* s : sockets) EXPECT_TRUE(s->Sortant.isEmpty());
    }
  }
  EXPECT_EQ(executes, 0);
  EXPECT_TRUE(serveur.Rapports.empty());
  EXPECT_EQ(serveur.Nombre(), 3);
}

// ---------------------------------------------------------------------------
// Ending connections after an announcement: no wait

TEST(CommunicationTcpServeur, DeconnexionAnnonceeLaSocketAttendSesDerniersOctetsSansBloquer) {
  test::THorlogeTest horloge;
  DefinirHorloge(&horloge);
  {
    test::TFabriqueMinuteriesTest minuteries(horloge);
    TServeurTcpEssai serveur;
    ASSERT_TRUE(serveur.Activer(true));
    TSocketEvenementsScripte* lente = serveur.Connecter();
    TSocketEvenementsScripte* muette = serveur.Connecter();
    TSocketEvenementsScripte* vive = serveur.Connecter();
    TSocketEvenementsScripte* partie = serveur.Connecter();
    const QByteArray annonce = TrameOrdre(
        CM_DECONNEXION, QByteArray::fromHex("02000000000000000000000000000000"), 1);
    const auto deconnecter = [&](int32_t AIdent, TSocketEvenementsScripte* ASocket, std::deque<int64_t> APrises) {
      ASocket->Acceptations = std::move(APrises);
      serveur.DeconnecterClient(AIdent, TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
      // The connection is over at once, whatever its socket still holds.
      EXPECT_EQ(serveur.Client(AIdent).IdentConnexion, 0);
    };
    // Taking everything: closed at once.
    deconnecter(3, vive, {});
    EXPECT_FALSE(vive->Ouvert());
    EXPECT_EQ(OrdresDesTrames(vive->Sortant).size(), 1u);
    EXPECT_EQ(serveur.NombreFermeturesEnCours(), 0u);
    // Taking part: open until the write event lets the rest go, then closed.
    deconnecter(1, lente, {10, 0});
    EXPECT_TRUE(lente->Ouvert());
    EXPECT_TRUE(lente->EcritureDemandee);
    EXPECT_EQ(serveur.NombreFermeturesEnCours(), 1u);
    // What the peer still sends goes nowhere.
    lente->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
    EXPECT_TRUE(lente->Entrant.isEmpty());
    lente->Ecriture();
    EXPECT_FALSE(lente->Ouvert());
    EXPECT_EQ(lente->Sortant, annonce);
    // Taking nothing: closed when the delay has passed.
    deconnecter(2, muette, std::deque<int64_t>(50, 0));
    minuteries.Avancer(serveur.DelaiFermetureApresAnnonce() - 1);
    EXPECT_TRUE(muette->Ouvert());
    minuteries.Avancer(1);
    EXPECT_FALSE(muette->Ouvert());
    // The peer closing first: let go at once.
    deconnecter(4, partie, std::deque<int64_t>(50, 0));
    partie->FermetureDistante();
    EXPECT_EQ(serveur.NombreFermeturesEnCours(), 0u);
    EXPECT_EQ(serveur.Nombre(), 0);

    // The stop: every connection ends at once, the slow one's socket goes
    // once its announcement is written.
    TSocketEvenementsScripte* arret = serveur.Connecter();
    arret->Acceptations = {5, 0};
    serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
    EXPECT_EQ(serveur.TableClientConnecte(), nullptr);
    EXPECT_TRUE(arret->Ouvert());
    arret->Ecriture();
    EXPECT_FALSE(arret->Ouvert());
    ASSERT_EQ(OrdresDesTrames(arret->Sortant).size(), 1u);
    EXPECT_EQ(serveur.NombreFermeturesEnCours(), 0u);
  }
  DefinirHorloge(nullptr);
}

// The end of a connection a relay carries leaves the relay's socket open:
// the frames behind its CM_DECONNEXION are read at once.
TEST(CommunicationTcpServeur, FinDUneConnexionRelayeeLaLectureContinue) {
  TServeurTcpEssai serveur;
  ASSERT_TRUE(serveur.Activer(true));
  TSocketEvenementsScripte* relais = serveur.Connecter();
  serveur.Loguer(1, TypeStatutConnexion::AutoriseModif, TypeGenreProcess::GP_Relais);
  TypeParamDemanderIdentConnexion demande;
  demande.aIdentLocal = 7;
  relais->Arrivee(TrameOrdre(CM_DEMANDER_IDENT_CONNEXION, OctetsParametres(demande), 1));
  ASSERT_EQ(serveur.Client(2).IdentConnexionParent, 1);
  std::vector<int32_t> fins;
  serveur.OnDeconnexionApplicatif = [&](TCommunicationIp*, int32_t AIdent, TypeModeDeconnexionApplicatif, TDateTime) {
    fins.push_back(AIdent);
  };
  relais->Sortant.clear();
  const QByteArray deconnexion(16, '\0');
  relais->Arrivee(TrameOrdre(CM_DECONNEXION, deconnexion, 2) +
                  TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(true), 1));
  EXPECT_EQ(fins, std::vector<int32_t>{2});
  EXPECT_FALSE(OrdresDesTrames(relais->Sortant).empty());  // the request behind it was answered
  // The relay's own end stops the reading: what follows waits.
  relais->Sortant.clear();
  relais->Arrivee(TrameOrdre(CM_DECONNEXION, deconnexion, 1) +
                  TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, OctetsTraitementLong(false), 1));
  EXPECT_EQ(fins, (std::vector<int32_t>{2, 1}));
  EXPECT_TRUE(relais->Sortant.isEmpty());
}

// ---------------------------------------------------------------------------
// Host descriptors

TEST(CommunicationTcpServeur, DescripteurReponduDansLaDispositionCorrespondante) {
  const TypeVersionHostClient versions[] = {TypeVersionHostClient::VHC_HostClientOldVM,
                                            TypeVersionHostClient::VHC_HostClientAvant2012,
                                            TypeVersionHostClient::VHC_HostClientAvant2013,
                                            TypeVersionHostClient::VHC_HostClient};
  TServeurTcpEssai serveur;
  serveur.SetGenreApplication(TypeGenreProcess::GP_Serveur);
  ASSERT_TRUE(serveur.Activer(true));
  int32_t ident = 0;
  for (const TypeVersionHostClient version : versions) {
    SCOPED_TRACE(int(version));
    TSocketEvenementsScripte* socket = serveur.Connecter();
    ++ident;
    TEnvoiHostClient host;
    host.FGenreProcess = TypeGenreProcess::GP_Client;
    host.FGenreProduit = TypeProduitQuarnSolvane(3);
    host.FHost = QStringLiteral("poste-12");
    host.FAdressesIpLocales = {htonl(0x0A000001), 0};
    QByteArray octets;
    host.Serialiser(version, octets);
    socket->Arrivee(TrameOrdre(CM_ENVOYER_HOST, octets, ident));
    const std::vector<TOrdreLu> recus = OrdresDesTrames(socket->Sortant);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].OrdreID, CM_ENVOYER_HOST);
    TEnvoiHostServeur reponse;
    TypeVersionHostServeur lue{};
    ASSERT_TRUE(reponse.Deserialiser(recus[0].Parametres, lue));
    EXPECT_EQ(lue, TEnvoiHostServeur::GetVersionDepuisClient(version));
    const TypeClientIP client = serveur.Client(ident);
    EXPECT_EQ(client.GenreClient, TypeGenreProcess::GP_Client);
    EXPECT_EQ(client.Host, QStringLiteral("poste-12"));
    if (version == TypeVersionHostClient::VHC_HostClient) {  // the fields of the newest layout
      EXPECT_EQ(reponse.FGenreProcess, TypeGenreProcess::GP_Serveur);
      EXPECT_EQ(client.GenreClientMetier, TypeGenreClientMetier::GCM_VIESCOLAIRE);
      EXPECT_EQ(client.AdressesIpLocales, QStringList{QStringLiteral("10.0.0.1")});
    }
    // The declared kind grants nothing: still no login.
    EXPECT_EQ(client.Statut, TypeStatutConnexion::NonAutorise);
  }
}

TEST(CommunicationTcpServeur, GenreInterditPourLAdresseDeconnecte) {
  TClassBlackListageClientServeur liste;
  // HTTP servers only from their own ranges: none here.
  liste.FFiltrageDesApplications = true;
  TServeurTcpEssai serveur(&liste);
  ASSERT_TRUE(serveur.Activer(true));
  TSocketEvenementsScripte* socket = serveur.Connecter("10.0.0.3");
  TEnvoiHostClient host;
  host.FGenreProcess = TypeGenreProcess::GP_ServeurHttp;
  QByteArray octets;
  host.Serialiser(TypeVersionHostClient::VHC_HostClient, octets);
  socket->Arrivee(TrameOrdre(CM_ENVOYER_HOST, octets, 1));
  const std::vector<TOrdreLu> recus = OrdresDesTrames(socket->Sortant);
  ASSERT_EQ(recus.size(), 1u);
  EXPECT_EQ(recus[0].OrdreID, CM_DECONNEXION);
  EXPECT_EQ(uint8_t(recus[0].Parametres[0]),
            uint8_t(TypeModeDeconnexionApplicatif::MDA_AdresseIpInterditeACeTypeDeClient));
  EXPECT_EQ(serveur.Nombre(), 0);
}

// ---------------------------------------------------------------------------
// Admission of network orders and the frame limit

TEST(CommunicationTcpServeur, AucunOrdreReseauSansAdmissionDeSonEtat) {
  // Each state of the connection has its own hook: the granted one after a
  // login, the one of the login before it; neither stands for the other.
  struct Cas {
    bool Logue;
    bool AvecAdmission;
    bool AvecAvantLogin;
    bool Admis;
    bool Execute;
  };
  const Cas cas[] = {{false, true, false, true, false}, {false, false, true, true, true},
                     {false, false, true, false, false}, {true, false, true, true, false},
                     {true, false, false, false, false}, {true, true, false, false, false},
                     {true, true, false, true, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Logue * 1000 + c.AvecAdmission * 100 + c.AvecAvantLogin * 10 + c.Admis);
    TServeurTcpEssai serveur;
    ASSERT_TRUE(serveur.Activer(true));
    TSocketEvenementsScripte* socket = serveur.Connecter();
    if (c.Logue) serveur.Loguer(1);
    QString nomDemande;
    const auto admission = [&](int32_t AIdent, const QString& ANom, int32_t, int32_t) {
      EXPECT_EQ(AIdent, 1);
      nomDemande = ANom;
      return c.Admis;
    };
    if (c.AvecAdmission) serveur.SurTraitementOrdreReseauAutorise = admission;
    if (c.AvecAvantLogin) serveur.SurTraitementOrdreReseauAvantLogin = admission;
    int executes = 0;
    serveur.ExecuterOrdreReseau = [&](TCommunicationIp*, const sockaddr_in&, const TypeInfosEchange&,
                                      const TypeChaineCourte128&, int32_t, int32_t, QByteArray&) { ++executes; };
    const QByteArray ordre = QByteArray(1, '\1') + QByteArray(20, '\xAB');
    socket->Arrivee(TrameOrdre(CM_ENVOYER_OrdreReseau,
                               EnteteEnvoyerOrdreReseau(TypeInfosEchange{1, TypeGenreEchange::GE_Unique},
                                                        QStringLiteral("TOrdreX"), 1, 0, uint32_t(ordre.size())) +
                                   ordre,
                               1));
    EXPECT_EQ(executes, c.Execute ? 1 : 0);
    if (c.Logue ? c.AvecAdmission : c.AvecAvantLogin) {
      EXPECT_EQ(nomDemande, QStringLiteral("TOrdreX"));
    } else {
      EXPECT_TRUE(nomDemande.isEmpty());
    }
    const std::vector<TOrdreLu> recus = OrdresDesTrames(socket->Sortant);
    ASSERT_EQ(recus.size(), c.Execute ? 0u : 1u);
    if (!c.Execute) {
      EXPECT_EQ(recus[0].OrdreID, CM_REPONDRE_OrdreReseau);
    }
  }
}

TEST(CommunicationTcpServeur, LimiteDeTrameReduiteAvantLogin) {
  TServeurTcpEssai serveur;
  serveur.SetTailleMaxTrameNonLogue(64);
  ASSERT_TRUE(serveur.Activer(true));
  TSocketEvenementsScripte* socket = serveur.Connecter();
  QByteArray texte(403, '\0');
  for (int i = 0; i < texte.size(); ++i) texte[i] = char((i * 7919) >> 3);
  // A frame of more than 64 bytes of data is refused before login.
  socket->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, texte, 1));
  EXPECT_TRUE(socket->Sortant.isEmpty());
  EXPECT_EQ(serveur.Rapports.size(), 1u);
  TSocketEvenementsScripte* logue = serveur.Connecter();
  serveur.Loguer(2);
  logue->Arrivee(TrameOrdre(CM_ENVOYER_TRAITEMENT_LONG, texte, 2));
  EXPECT_EQ(OrdresDesTrames(logue->Sortant).size(), 1u);
}

// ---------------------------------------------------------------------------
// Dead connections and idents, on the test clock

TEST(CommunicationTcpServeur, ConnexionsMortesEtIdentsJamaisRepris) {
  test::THorlogeTest horloge;
  DefinirHorloge(&horloge);
  {
    test::TFabriqueMinuteriesTest minuteries(horloge);
    TServeurTcpEssai serveur;
    ASSERT_TRUE(serveur.Activer(true));
    serveur.SetDeconnecterClientsMorts(true);
    TSocketEvenementsScripte* muette = serveur.Connecter();
    TSocketEvenementsScripte* bavarde = serveur.Connecter();
    for (int tic = 0; tic < 18; ++tic) {
      minuteries.Avancer(10000);
      bavarde->Arrivee(TrameOrdre(0, {}, 2));  // a heartbeat
    }
    EXPECT_EQ(serveur.Nombre(), 2);
    minuteries.Avancer(10000);  // the 19th tick: the silent one goes, without a word
    EXPECT_EQ(serveur.Nombre(), 1);
    EXPECT_FALSE(muette->Ouvert());
    EXPECT_TRUE(muette->Sortant.isEmpty());
    EXPECT_TRUE(bavarde->Ouvert());
    // Idents grow across deactivations.
    serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
    ASSERT_TRUE(serveur.Activer(true));
    serveur.Connecter();
    EXPECT_EQ(serveur.Client(3).IdentConnexion, 3);
  }
  DefinirHorloge(nullptr);
}

// ---------------------------------------------------------------------------
// Activation

TEST(CommunicationTcpServeur, PortOccupeOuInconnu) {
  TServeurTcpEssai premier;
  ASSERT_TRUE(premier.Activer(true));
  ASSERT_NE(premier.GetPortNum(), 0);
  TServeurTcpEssai second;
  second.SetPortLocal(QString::number(premier.GetPortNum()));
  EXPECT_THROW(second.Activer(true), EActivationImpossible);
  EXPECT_FALSE(second.Actif());
  EXPECT_EQ(second.TableClientConnecte(), nullptr);
  second.SetPortLocal(QStringLiteral("service-inexistant-ks"));
  EXPECT_THROW(second.Activer(true), EConversionPortImpossible);
}

// ---------------------------------------------------------------------------
// On the loopback, with the program's clients

TEST(CommunicationTcpServeur, BoucleLocaleIdentsDescripteursEtArret) {
  TServeurTcpEssai serveur;
  serveur.SetGenreApplication(TypeGenreProcess::GP_Serveur);
  serveur.SurConnexion = [&](TCommunicationTcp*, int32_t AIdent, int32_t) {
    serveur.EnvoyerIdentConnexion(AIdent, 0, AIdent, AIdent, AIdent);
  };
  ASSERT_TRUE(serveur.Activer(true));
  constexpr int cNombre = 3;
  std::vector<std::unique_ptr<TCommunicationTcpClient>> clients;
  int descripteurs = 0, deconnexions = 0;
  for (int i = 0; i < cNombre; ++i) {
    auto client = std::make_unique<TCommunicationTcpClient>(nullptr);
    client->SetAdresseDistant(QStringLiteral("127.0.0.1"));
    client->SetPortDistant(QString::number(serveur.GetPortNum()));
    client->OnReceptionHostServeur = [&](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
      descripteurs += AHost.FGenreProcess == TypeGenreProcess::GP_Serveur;
      return true;
    };
    client->OnDeconnexionApplicatif = [&](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif ACause,
                                          TDateTime) {
      deconnexions += ACause == TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur;
    };
    ASSERT_TRUE(client->Activer(true));
    clients.push_back(std::move(client));
  }
  ASSERT_TRUE(AttendreServeurTcp([&] { return descripteurs == cNombre; }));
  std::vector<uint32_t> idents;
  for (const auto& c : clients) idents.push_back(c->IdentConnexionDirecte());
  std::sort(idents.begin(), idents.end());
  EXPECT_EQ(idents, (std::vector<uint32_t>{1, 2, 3}));
  // A synchronous long-processing request, answered by the server itself.
  TypeParamTraitementLong demande;
  demande.aActiver = 1;
  EXPECT_TRUE(clients[0]->EnvoyerOrdreSynchrone(clients[0]->DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande,
                                                sizeof demande, 5000));
  EXPECT_TRUE(clients[0]->TraitementLongAccepte());

  serveur.Desactiver(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
  EXPECT_TRUE(AttendreServeurTcp([&] {
    return deconnexions == cNombre && std::none_of(clients.begin(), clients.end(), [](const auto& c) {
             return c->Connecte();
           });
  }));
  EXPECT_EQ(deconnexions, cNombre);
  EXPECT_EQ(serveur.GetPortNum(), 0);
}

}  // namespace
}  // namespace ks
