// The changes of the published base sent to the clients: the order's bytes
// both ways (what is left out, written once), the replay on the receiving
// base, the frame a logged client receives (pinned), who receives it, the
// orders the data server only sends refused from its clients, and,
// over the loopback through the data server's listening socket, a commit
// made by one client reaching the other as the same commands (a base event
// among them) while a rolled-back change reaches nobody.
#include "network/clientserveur/NotificationsReseau.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <memory>
#include <span>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/serialisation/Resultat.h"
#include "database/services/GestionProxies.h"
#include "database/testing/JournauxEssai.h"
#include "database/testing/NetBaseTransEssai.h"
#include "model/interfaces/NotificationsEspacesWeb.h"
#include "model/interfaces/NotificationsParametres.h"
#include "model/objets/FluxSerialisable.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/MessagerieInterne.h"
#include "network/clientserveur/Serveur.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ServeurDonneesEssai.h"
#include "network/testing/SocketEvenementsEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks {
namespace notifications_test {

using essai::CoteBaseTrans;
using test::TOrdreEssaiChargeable;

const TypeActionsCommandeSerialisee cFichierSeulNT{TypeActionCommandeSerialisee::ACS_EcritureDansFichier};
const TypeActionsCommandeSerialisee cDiffuseeSeuleNT{TypeActionCommandeSerialisee::ACS_DiffusionClient};

// An order as the notifier makes it (no answer expected), without a party.
Detenu<TNotificationsReseau> NotificationNT() {
  return NouveauDetenu<TNotificationsReseau>(static_cast<IInterlocuteur*>(nullptr));
}

TypeCommandeSerialisee CommandeNT(const QByteArray& AOctets, TypeActionsCommandeSerialisee AActions) {
  return {TByteDynArray(AOctets.begin(), AOctets.end()), AActions};
}

QByteArray OctetsNT(const TByteDynArray& A) { return QByteArray(reinterpret_cast<const char*>(A.data()), qsizetype(A.size())); }

// The request as the layout says: no answer expected, the class's
// registered name, the total, the bytes.
QByteArray RequeteAttendueNT(const QByteArray& ACommandes) {
  QByteArray o(1, '\0');
  const QByteArray nom = QByteArrayLiteral("TNOTIFICATIONSRESEAU");
  for (uint32_t v : {uint32_t(nom.size())}) o.append(reinterpret_cast<const char*>(&v), 4);
  o.append(nom);
  const uint32_t total = uint32_t(ACommandes.size());
  o.append(reinterpret_cast<const char*>(&total), 4);
  return o + ACommandes;
}

// A party with no communicant whose serialisation context is the base of ACote.
Ptr<IInterlocuteur> PartieDeBaseNT(CoteBaseTrans& ACote) {
  Ptr<IInterlocuteur> partie = Nouveau<TInterlocuteurServeur>(1, 0, -1, std::span<ICommuniquantReseau* const>());
  partie->SetContexteSerialisation(ACote.base->ContexteSerialisation());
  return partie;
}

// The commands of one commit of two new rooms on ACote (heard by its test notifier).
TypeCommandesSerialisees CommitDeDeuxSallesNT(CoteBaseTrans& ACote) {
  Ptr<ITransactionBase> t = ACote.Transaction();
  ACote.Ajouter(QStringLiteral("Amphi"), 120);
  ACote.Ajouter(QStringLiteral("Labo"), 16);
  t->Commit();
  return ACote.notifiant->Appels.back();
}

TEST(NotificationsReseau, OctetsDeLaRequeteSelonLesActionsEtEcritureUnique) {
  const QByteArray a = QByteArrayLiteral("\x01\x02\x03");
  const QByteArray b = QByteArrayLiteral("commande-b");
  const struct {
    const char* Cas;
    TypeCommandesSerialisees Commandes;
    QByteArray Envoye;
  } cas[] = {
      {"deux diffusées autour d'une pour le fichier seul",
       {CommandeNT(a, ActionsCommandeToutes), CommandeNT("fichier", cFichierSeulNT), CommandeNT(b, cDiffuseeSeuleNT)},
       a + b},
      {"pour le fichier seul", {CommandeNT("fichier", cFichierSeulNT)}, {}},
      {"aucune commande", {}, {}},
      {"une commande vide", {CommandeNT({}, ActionsCommandeToutes), CommandeNT(b, ActionsCommandeToutes)}, b},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // Copied or read where they lie, the same bytes; either way consumed by
    // the writing (a second one carries none).
    for (const bool copiees : {true, false}) {
      SCOPED_TRACE(copiees);
      Detenu<TNotificationsReseau> ordre = NotificationNT();
      if (copiees)
        ordre->SetCommandes(c.Commandes);
      else
        ordre->ReferencerCommandes(c.Commandes);
      EXPECT_EQ(EcrireOrdreRequete(ordre.get()).toHex(), RequeteAttendueNT(c.Envoye).toHex());
      EXPECT_TRUE(ordre->Commandes().empty());
      EXPECT_EQ(EcrireOrdreRequete(ordre.get()).toHex(), RequeteAttendueNT({}).toHex());
    }
    // Read back without a base: the bytes are taken, nothing is replayed.
    Detenu<TOrdreReseau> lu = LireOrdreRequete(RequeteAttendueNT(c.Envoye), nullptr);
    auto* notification = dynamic_cast<TNotificationsReseau*>(lu.get());
    ASSERT_NE(notification, nullptr);
    EXPECT_FALSE(notification->GetReponseAttendue());
    EXPECT_NE(Supports<ICommandeModification>(static_cast<IFSModeRequete*>(notification)), nullptr);
    EXPECT_EQ(OctetsNT(notification->FluxRecu()), c.Envoye);
    Ptr<IResultat> resultat;
    notification->Executer(resultat);
    EXPECT_EQ(resultat, nullptr);
  }
}

TEST(NotificationsReseau, RejoueeSurLaBaseDuContexteEtRefuseeTronquee) {
  CoteBaseTrans serveur;
  const TypeCommandesSerialisees commandes = CommitDeDeuxSallesNT(serveur);
  ASSERT_EQ(commandes.size(), 2u);
  Detenu<TNotificationsReseau> ordre = NotificationNT();
  ordre->SetCommandes(commandes);
  const QByteArray octets = EcrireOrdreRequete(ordre.get());
  EXPECT_EQ(octets, RequeteAttendueNT(OctetsNT(commandes[0].Flux) + OctetsNT(commandes[1].Flux)));

  CoteBaseTrans client;
  Ptr<IInterlocuteur> partie = PartieDeBaseNT(client);
  // A total beyond the bytes, or bytes beyond the total: refused as read, the base untouched.
  for (const QByteArray& abime : {octets.left(octets.size() - 1), octets + QByteArray(1, '\0')}) {
    EXPECT_THROW(LireOrdreRequete(abime, partie.get()), EOrdreReseauRefuse);
    EXPECT_TRUE(client.Noms().isEmpty());
  }
  Detenu<TOrdreReseau> lu = LireOrdreRequete(octets, partie.get());
  Ptr<IResultat> resultat;
  lu->Executer(resultat);
  EXPECT_EQ(resultat, nullptr);
  EXPECT_EQ(client.Noms(), serveur.Noms());
  EXPECT_EQ(client.Noms(), (QStringList{"Amphi:120", "Labo:16"}));
}

// A listener of the occupation cache's notification.
class TEcouteurCacheNT : public TObjetInterfacable, public virtual INotifCacheOccupationRessources {
  KS_CLASSE(TEcouteurCacheNT, TObjetInterfacable)
  KS_INTERFACES(INotifCacheOccupationRessources, IInvokable)
 public:
  TEcouteurCacheNT() : TObjetInterfacable(true) {}
  int Appels = 0;
  void CacheOccupationAMettreAjour() override { ++Appels; }
};

Ptr<TEcouteurCacheNT> EcouterCacheNT(TGestionnaireInvocateursMultiplesCS& AGestionnaire) {
  Ptr<TEcouteurCacheNT> ecouteur = Nouveau<TEcouteurCacheNT>();
  AGestionnaire.GetInvocateurMultiple<INotifCacheOccupationRessources>()->Abonner(
      Ptr<IInterface>(static_cast<INotifCacheOccupationRessources*>(ecouteur.get())));
  return ecouteur;
}

void NotifierCacheNT(TGestionnaireInvocateursMultiplesCS& AGestionnaire) {
  AGestionnaire.GetInvocateurMultiple<INotifCacheOccupationRessources>()
      ->InvocateurDe<INotifCacheOccupationRessources>()
      ->CacheOccupationAMettreAjour();
}

// A base's event on the road of its changes: raised on the server's base
// inside a transaction it leaves with the commit, never with a rollback,
// and outside a transaction in a commit of its own; a copy that replays
// the order raises it on its own listeners, as a client does.
TEST(NotificationsReseau, EvenementsDeLaBaseParLaRouteDesChangements) {
  CoteBaseTrans serveur;
  TGestionnaireInvocateursMultiplesCS& gestionnaire = *serveur.baseXi->GestionnaireInvocateurs();
  DeclarerNotificationsBaseKS(serveur.base.get(), &gestionnaire);
  // The proxies the clients fetch, in their order: client kind 4.
  std::vector<TGUID> interfaces;
  for (const Ptr<IProxyServiceInvocable>& proxy : gestionnaire.TableauProxies(MasqueNotificationsBase))
    interfaces.push_back(proxy->GetGuidService());
  // Without a publication target, no answer to the web-space servers.
  EXPECT_EQ(interfaces, (std::vector<TGUID>{INotifCacheOccupationRessources::IID, INotifieurModificationTraduction::IID,
                                            INotifSaisieDuruvOvo::IID, INotifieurModificationParametreBaseLibelle::IID}));
  Ptr<TEcouteurCacheNT> local = EcouterCacheNT(gestionnaire);
  const size_t avant = serveur.notifiant->Appels.size();

  {
    Ptr<ITransactionBase> t = serveur.Transaction();
    NotifierCacheNT(gestionnaire);
    t->Rollback();
  }
  EXPECT_EQ(serveur.notifiant->Appels.size(), avant);
  {
    Ptr<ITransactionBase> t = serveur.Transaction();
    serveur.Ajouter(QStringLiteral("Amphi"), 120);
    NotifierCacheNT(gestionnaire);
    EXPECT_EQ(serveur.notifiant->Appels.size(), avant);
    t->Commit();
  }
  ASSERT_EQ(serveur.notifiant->Appels.size(), avant + 1);
  EXPECT_EQ(serveur.notifiant->Appels.back().size(), 2u);  // the room and the notification
  NotifierCacheNT(gestionnaire);
  ASSERT_EQ(serveur.notifiant->Appels.size(), avant + 2);
  ASSERT_EQ(serveur.notifiant->Appels.back().size(), 1u);
  EXPECT_EQ(serveur.notifiant->Appels.back()[0].Actions, cDiffuseeSeuleNT);
  // The server's own listeners hear each one at once.
  EXPECT_EQ(local->Appels, 3);

  // A copy with the proxies a client fetches, bound to its listeners.
  CoteBaseTrans copie;
  TGestionnaireInvocateursMultiplesCS& gestionnaireCopie = *copie.baseXi->GestionnaireInvocateurs();
  for (const Ptr<IProxyServiceInvocable>& proxy : gestionnaire.TableauProxies(MasqueNotificationsBase)) {
    Ptr<IAvecInfoServiceInvocable> avecInfo = Supports<IAvecInfoServiceInvocable>(proxy.get());
    ASSERT_NE(avecInfo, nullptr);
    gestionnaireCopie.AjouterProxy(
        Nouveau<TProxyGeneriqueServiceInvocable>(avecInfo->GetInfoServiceInvocable(), true, MasqueNotificationsBase)
            .get(),
        TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  }
  Ptr<TEcouteurCacheNT> distant = EcouterCacheNT(gestionnaireCopie);
  Ptr<IInterlocuteur> partie = PartieDeBaseNT(copie);
  for (size_t i = avant; i < serveur.notifiant->Appels.size(); ++i) {
    Detenu<TNotificationsReseau> ordre = NotificationNT();
    ordre->SetCommandes(serveur.notifiant->Appels[i]);
    Detenu<TOrdreReseau> lu = LireOrdreRequete(EcrireOrdreRequete(ordre.get()), partie.get());
    Ptr<IResultat> resultat;
    lu->Executer(resultat);
    EXPECT_EQ(resultat, nullptr);
  }
  EXPECT_EQ(distant->Appels, 2);
  EXPECT_EQ(copie.Noms(), serveur.Noms());
  gestionnaireCopie.ViderListeProxies();
  gestionnaire.ViderListeProxies();
}

// ---------------------------------------------------------------------------
// The data server on scripted connections.

class NotificationsServeurTest : public ::testing::Test {
 protected:
  NotificationsServeurTest() {
    Serveur = test::ServeurDonneesLoopback(Gestionnaire.get(), Diffusion);
    TypeContexteActivation contexte;
    Serveur->Activer(contexte, true);
  }
  ~NotificationsServeurTest() override {
    Gestionnaire->Vider();
    Diffusion = nullptr;
    Serveur->Free();
  }

  test::TSocketEvenementsScripte* Connecter(int32_t& AIdent) {
    auto socket = std::make_unique<test::TSocketEvenementsScripte>();
    socket->Connecter(htonl(INADDR_LOOPBACK), 50000);
    socket->Connexion();
    test::TSocketEvenementsScripte* brut = socket.get();
    AIdent = Serveur->ServeurTcp()->IdentConnexionSuivant();
    Serveur->ServeurTcp()->AccepterConnexion(std::move(socket));
    brut->Sortant.clear();
    return brut;
  }
  void Loguer(int32_t AIdent) {
    int32_t numero = 0;
    TypeClientIP client;
    ASSERT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(AIdent, numero, client));
    client.Statut = TypeStatutConnexion::AutoriseModif;
    client.IdentUtilisateur = 12;
    client.GenreUtilisateur = 1;
    Serveur->ModifierClientConnecte(numero, client, false);
  }

  Ptr<TQsServeurDonnees> Serveur;
  Ptr<IGestionnaireInterlocuteurs> Gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> GestionnaireRecense{Gestionnaire.get()};
  Ptr<test::TUtilisateurConnecteEssai> Utilisateur = Nouveau<test::TUtilisateurConnecteEssai>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> UtilisateurRecense{Utilisateur.get()};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> JournauxRecenses{Journaux.get()};
  Ptr<IInterlocuteur> Diffusion;
};

// The frame a logged client that asked for the published base receives on
// a zipped flow, before it is decompressed: pinned, and read back to the
// layout. Connections not logged, or logged without the published base,
// receive nothing.
TEST_F(NotificationsServeurTest, TrameRecueParLesSeulsLoguesAvecLaBasePubliee) {
  int32_t publiee = 0, sansBase = 0, nonLogue = 0;
  test::TSocketEvenementsScripte* socketPubliee = Connecter(publiee);
  test::TSocketEvenementsScripte* socketSansBase = Connecter(sansBase);
  test::TSocketEvenementsScripte* socketNonLogue = Connecter(nonLogue);
  Loguer(publiee);
  Loguer(sansBase);
  Serveur->GererGenreBaseDemandee(publiee, TypeGenreBaseDemandee::GBD_BasePubliee, QString());
  Serveur->GererGenreBaseDemandee(nonLogue, TypeGenreBaseDemandee::GBD_BasePubliee, QString());
  for (auto* s : {socketPubliee, socketSansBase, socketNonLogue}) s->Sortant.clear();

  // Two modification commands (their bytes as a base journals them are the
  // base's business: fixed bytes here) and one for the file alone.
  const QByteArray ma1 = QByteArrayLiteral("MA\x01\x00\x00\x00");
  const QByteArray ma2 = QByteArrayLiteral("MA\x02\x00\x00\x00");
  Ptr<TNotifiantCommandesModificationsCommTcp> notifiant =
      Nouveau<TNotifiantCommandesModificationsCommTcp>(AutorisationsNotificationsServeurDonnees);
  notifiant->Notifier({CommandeNT(ma1, ActionsCommandeToutes), CommandeNT("fichier", cFichierSeulNT),
                       CommandeNT(ma2, ActionsCommandeToutes)});

  EXPECT_TRUE(socketSansBase->Sortant.isEmpty());
  EXPECT_TRUE(socketNonLogue->Sortant.isEmpty());
  const QByteArray trame = socketPubliee->Sortant;
  // Frame header (version 1, format 1, 100 bytes), then the zlib data of
  // the message: its header, the order header, the order.
  EXPECT_EQ(trame.toHex().toStdString(),
            "010164000000789c6364606660670001363b460606460853842184c18f219fa1842193210d88931912c1ec7c863c8662"
            "8620865420990a142b6518aea0910112189a208e081087f8f98778ba793a3b8678fafb0507b906bb3a86f200c57d1d19"
            "c1241390040077e7105c");
  const std::vector<test::TOrdreLu> ordres = test::OrdresDesTrames(trame);
  ASSERT_EQ(ordres.size(), 1u);
  EXPECT_EQ(ordres[0].OrdreID, CM_ENVOYER_OrdreReseau);
  EXPECT_EQ(ordres[0].InfosEchange.Genre, TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee);
  TypeEnteteEnvoyerOrdreReseau entete;
  ASSERT_EQ(LireEnteteEnvoyerOrdreReseau(reinterpret_cast<const uint8_t*>(ordres[0].Parametres.constData()),
                                         uint32_t(ordres[0].Parametres.size()), entete),
            TypeLectureEnteteOrdre::LEO_Valide);
  EXPECT_EQ(entete.Nom(), QStringLiteral("TNotificationsReseau"));
  EXPECT_EQ(entete.AutorisationsSpeciales, 129);
  EXPECT_EQ(entete.IdentifiantInterlocuteur, 1);
  EXPECT_EQ(ordres[0].Parametres.mid(int(sizeof entete)).toHex(), RequeteAttendueNT(ma1 + ma2).toHex());
}

// What the data server only sends to its clients, it never runs from them:
// a client cannot make it replay commands on its base nor show a message on
// its screen; the order that waits for an answer gets the exception order.
TEST_F(NotificationsServeurTest, OrdresDuServeurRefusesVenantDUnClient) {
  CoteBaseTrans base;
  Diffusion->SetContexteSerialisation(base.base->ContexteSerialisation());
  CoteBaseTrans autre;
  Detenu<TNotificationsReseau> notification = NotificationNT();
  notification->SetCommandes(CommitDeDeuxSallesNT(autre));
  auto* message = NouveauDetenu<TMessageInterne>(false).release();
  message->FTexte = QStringLiteral("à l'écran du serveur");
  Detenu<TCommandeEnvoyerMessage> envoyer = NouveauDetenu<TCommandeEnvoyerMessage>(nullptr, message);
  Detenu<TCommandeEnvoiMessage> envoi = NouveauDetenu<TCommandeEnvoiMessage>(false);
  envoi->SetReponseAttendue(false);  // as a data server sends it
  envoi->FTexte = QStringLiteral("à tous");
  Ptr<TServiceMessagerieInterne> service = Nouveau<TServiceMessagerieInterne>(nullptr);
  test::TExtensionEssai<IServiceMessagerieInterne> serviceRecense{service.get()};
  Ptr<TMessagerieInterne> messagerie = Nouveau<TMessagerieInterne>();
  test::TExtensionEssai<IMessagerieInterne> messagerieRecensee{messagerie.get()};
  int32_t ident = 0;
  test::TSocketEvenementsScripte* socket = Connecter(ident);
  Loguer(ident);
  const struct {
    TOrdreReseau* Ordre;
    bool ReponseAttendue;
  } cas[] = {{notification.get(), false}, {envoyer.get(), true}, {envoi.get(), false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Ordre->ClassName().toStdString());
    EXPECT_TRUE(TDescriptionsOrdresReseau::ReserveAuControleur(c.Ordre->ClassType()));
    const QByteArray octets = EcrireOrdreRequete(c.Ordre);
    const TypeInfosEchange infos{ident, TypeGenreEchange::GE_Unique};
    std::vector<QByteArray> pieces{
        EnteteEnvoyerOrdreReseau(infos, c.Ordre->ClassName(), 0, 1, uint32_t(octets.size())) + octets};
    TEncodeurTrames encodeur;
    socket->Arrivee(encodeur.TrameMessage(1, CM_ENVOYER_OrdreReseau, infos, pieces));
    EXPECT_TRUE(base.Noms().isEmpty());
    std::vector<QString> reponses;
    for (const test::TOrdreLu& lu : test::OrdresDesTrames(socket->Sortant)) {
      TypeEnteteRepondreOrdreReseau entete;
      if (lu.OrdreID == CM_REPONDRE_OrdreReseau &&
          LireEnteteRepondreOrdreReseau(reinterpret_cast<const uint8_t*>(lu.Parametres.constData()),
                                        uint32_t(lu.Parametres.size()), entete) == TypeLectureEnteteOrdre::LEO_Valide)
        reponses.push_back(entete.Nom());
    }
    socket->Sortant.clear();
    EXPECT_EQ(reponses, c.ReponseAttendue ? std::vector<QString>{QStringLiteral("TOrdreDeclencherException")}
                                          : std::vector<QString>{});
    EXPECT_TRUE(Serveur->ServeurTcp()->Actif());
  }
}

TEST(NotificationsReseau, SansPartieDeDiffusionLeNotifiantLeve) {
  Ptr<IGestionnaireInterlocuteurs> gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> recense{gestionnaire.get()};
  Ptr<TNotifiantCommandesModificationsCommTcp> notifiant = Nouveau<TNotifiantCommandesModificationsCommTcp>(129);
  EXPECT_THROW(notifiant->Notifier({CommandeNT("x", ActionsCommandeToutes)}), Exception);
  test::TExtensionEssai<IGestionnaireInterlocuteurs> aucun{nullptr};
  EXPECT_THROW(notifiant->Notifier({CommandeNT("x", ActionsCommandeToutes)}), Exception);
}

// ---------------------------------------------------------------------------
// Two clients over the loopback, through the data server's listening socket.

// A client object that keeps every order pushed to it (name, party, bytes).
class TClientNotificationsEssai : public test::TQsClientEssai {
  KS_CLASSE(TClientNotificationsEssai, test::TQsClientEssai)
 public:
  struct TRecu {
    QString Nom;
    int32_t Interlocuteur = 0;
    TypeGenreEchange Genre = TypeGenreEchange::GE_Unique;
    QByteArray Octets;
  };
  std::vector<TRecu> Recus;

 protected:
  void ExecuterOrdreReseauTcp(const sockaddr_in& AAdresse, const TypeInfosEchange& AInfosEchange,
                              const TypeChaineCourte128& ANomOrdre, int32_t AAutorisations,
                              int32_t AIdentifiantInterlocuteur, QByteArray& AParametre) override {
    if (AInfosEchange.Genre != TypeGenreEchange::GE_Unique) {
      Recus.push_back({ANomOrdre, AIdentifiantInterlocuteur, AInfosEchange.Genre, AParametre});
      return;
    }
    test::TQsClientEssai::ExecuterOrdreReseauTcp(AAdresse, AInfosEchange, ANomOrdre, AAutorisations,
                                                 AIdentifiantInterlocuteur, AParametre);
  }
};

class NotificationsBoucleLocaleTest : public NotificationsServeurTest {
 protected:
  NotificationsBoucleLocaleTest() {
    test::DeclarerOrdresEssaiChargeables();
    TOrdreEssaiChargeable::Avant() = nullptr;
    Base.base->SetNotifiantCommandes(
        Nouveau<TNotifiantCommandesModificationsCommTcp>(AutorisationsNotificationsServeurDonnees).get());
  }
  ~NotificationsBoucleLocaleTest() override {
    TOrdreEssaiChargeable::Avant() = nullptr;
    for (auto& c : Clients) c->Free();
  }

  // A client connected over the loopback, logged, asking for the published
  // base, its flow enciphered both ways with its own key; AServeurWeb: a
  // web-space server.
  TClientNotificationsEssai* NouveauClient(const QString& ACle, bool AServeurWeb = false) {
    Clients.push_back(Nouveau<TClientNotificationsEssai>());
    TClientNotificationsEssai* client = Clients.back().get();
    // The greeting is over before the cipher is set on both sides: a greeting
    // frame still in flight would be read with the key it was not sent with.
    EXPECT_TRUE(client->ConnecterJusquAuDescripteurServeur(Serveur->ServeurTcp()->GetPortNum()));
    const int32_t ident = client->Ident();
    Loguer(ident);
    Serveur->GererGenreBaseDemandee(ident, TypeGenreBaseDemandee::GBD_BasePubliee, QString());
    TypeInfosFluxDonnees flux;
    for (TypeFormatFluxDonnees& f : flux.Format) {
      f.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
      f.Cle = TypeChaineCourte60(ACle);
    }
    int32_t numero = 0;
    TypeClientIP ligne;
    EXPECT_TRUE(Serveur->ServeurTcp()->TrouverClientConnecteDIdent(ident, numero, ligne));
    ligne.InfosFluxDonnees = flux;
    if (AServeurWeb) ligne.GenreClient = TypeGenreProcess::GP_ServeurHttp;
    Serveur->ModifierClientConnecte(numero, ligne, false);
    client->Tcp().SetInfosFlux(nullptr, flux);
    return client;
  }
  // Sends, from AClient, the test order number ANumero to the data server
  // and waits for its answer.
  void EnvoyerOrdre(TClientNotificationsEssai* AClient, uint32_t ANumero) {
    Ptr<IInterlocuteur> partie = AClient->PartieServeur();
    Detenu<TOrdreEssaiChargeable> ordre = NouveauDetenu<TOrdreEssaiChargeable>(partie.get());
    ordre->FNumero = ANumero;
    Ptr<IResultat> resultat;
    ordre->Envoyer(TComportementSynchrone::Class(), 0, resultat);
    EXPECT_EQ(resultat, nullptr) << (resultat ? resultat->GetMessage().toStdString() : std::string());
  }

  CoteBaseTrans Base;
  std::vector<Ptr<TClientNotificationsEssai>> Clients;
};

TEST_F(NotificationsBoucleLocaleTest, UnCommitAtteintLAutreClientUnRollbackPersonne) {
  TClientNotificationsEssai* a = NouveauClient(QStringLiteral("cle-de-a"));
  TClientNotificationsEssai* b = NouveauClient(QStringLiteral("cle-de-b"));
  // The base's events ride with its changes.
  TGestionnaireInvocateursMultiplesCS& evenements = *Base.baseXi->GestionnaireInvocateurs();
  DeclarerNotificationsBaseKS(Base.base.get(), &evenements);
  // Order 1 adds a room, raises the occupation cache's event and rolls back;
  // order 2 commits two rooms and the event.
  TOrdreEssaiChargeable::Avant() = [&](TOrdreEssaiChargeable& AOrdre) {
    Ptr<ITransactionBase> t = Base.Transaction();
    if (AOrdre.FNumero == 1) {
      Base.Ajouter(QStringLiteral("Annulée"), 1);
      NotifierCacheNT(evenements);
      t->Rollback();
      return;
    }
    Base.Ajouter(QStringLiteral("Amphi"), 120);
    Base.Ajouter(QStringLiteral("Labo"), 16);
    NotifierCacheNT(evenements);
    t->Commit();
  };
  EnvoyerOrdre(a, 1);
  EnvoyerOrdre(a, 2);
  ASSERT_EQ(Base.Noms(), (QStringList{"Amphi:120", "Labo:16"}));
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return !b->Recus.empty() && !a->Recus.empty(); }));
  // Nothing more arrives: the commit was sent once, the rollback never.
  test::AttendreClientServeurEssai([] { return false; }, 200);
  for (TClientNotificationsEssai* client : {a, b}) {
    ASSERT_EQ(client->Recus.size(), 1u);
    const auto& recu = client->Recus[0];
    EXPECT_EQ(recu.Nom, QStringLiteral("TNotificationsReseau"));
    EXPECT_EQ(recu.Interlocuteur, 1);
    EXPECT_EQ(recu.Genre, TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee);
  }
  // The other client replays the same commands on its own copy of the base,
  // the event on its listeners once.
  CoteBaseTrans copie;
  TGestionnaireInvocateursMultiplesCS& evenementsCopie = *copie.baseXi->GestionnaireInvocateurs();
  for (const Ptr<IProxyServiceInvocable>& proxy : evenements.TableauProxies(MasqueNotificationsBase))
    evenementsCopie.AjouterProxy(
        Nouveau<TProxyGeneriqueServiceInvocable>(
            Supports<IAvecInfoServiceInvocable>(proxy.get())->GetInfoServiceInvocable(), true, MasqueNotificationsBase)
            .get(),
        TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  Ptr<TEcouteurCacheNT> ecouteur = EcouterCacheNT(evenementsCopie);
  Ptr<IInterlocuteur> partie = PartieDeBaseNT(copie);
  Detenu<TOrdreReseau> lu = LireOrdreRequete(b->Recus[0].Octets, partie.get());
  Ptr<IResultat> resultat;
  lu->Executer(resultat);
  EXPECT_EQ(resultat, nullptr);
  EXPECT_EQ(copie.Noms(), Base.Noms());
  EXPECT_EQ(ecouteur->Appels, 1);
  evenementsCopie.ViderListeProxies();
  evenements.ViderListeProxies();
}

// The base's answers to the web-space servers: an entry's report rides with
// the base's changes to every client that asked for the base; the answer to
// a request for a user's parameters goes at once, and only to the logged
// web-space servers, for the base's list under its network identifier.
TEST_F(NotificationsBoucleLocaleTest, LesServeursWebRecoiventLeursReponses) {
  TClientNotificationsEssai* client = NouveauClient(QStringLiteral("cle-du-client"));
  TClientNotificationsEssai* web = NouveauClient(QStringLiteral("cle-du-web"), true);
  TGestionnaireInvocateursMultiplesCS& evenements = *Base.baseXi->GestionnaireInvocateurs();
  DeclarerNotificationsBaseKS(Base.base.get(), &evenements, Diffusion.get());
  std::vector<TGUID> interfaces;
  for (const Ptr<IProxyServiceInvocable>& proxy : evenements.TableauProxies(MasqueNotificationsBase))
    interfaces.push_back(proxy->GetGuidService());
  EXPECT_EQ(interfaces, (std::vector<TGUID>{INotifCacheOccupationRessources::IID, INotifieurModificationTraduction::IID,
                                            INotifSaisieDuruvOvo::IID, INotifieurModificationParametreBaseLibelle::IID,
                                            INotifConsultationDuruvOvo::IID}));

  Ptr<TFluxSerialisable> parametres = Nouveau<TFluxSerialisable>();
  parametres->Flux().Write("prefs", 5);
  evenements.GetInvocateurMultiple<INotifConsultationDuruvOvo>()
      ->InvocateurDe<INotifConsultationDuruvOvo>()
      ->ReponseDemandeParametresUtilisateur(web->Ident(), 7, 3, parametres.get());
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return !web->Recus.empty(); }));
  EXPECT_EQ(web->Recus[0].Nom, QStringLiteral("TOrdreInvocationService"));
  EXPECT_EQ(web->Recus[0].Interlocuteur, 1);
  EXPECT_EQ(web->Recus[0].Genre, TypeGenreEchange::GE_TousDuruvOvoLoguesEnService);
  TGUID liste;
  evenements.IdentifiantReseauListeProxies(liste);
  EXPECT_TRUE(web->Recus[0].Octets.contains(QByteArray(reinterpret_cast<const char*>(&liste), sizeof liste)));
  EXPECT_TRUE(web->Recus[0].Octets.contains("prefs"));
  // Nothing of it in the base's journal, nothing to the other client.
  test::AttendreClientServeurEssai([] { return false; }, 200);
  EXPECT_TRUE(client->Recus.empty());
  ASSERT_EQ(web->Recus.size(), 1u);

  TOrdreEssaiChargeable::Avant() = [&](TOrdreEssaiChargeable&) {
    Ptr<ITransactionBase> t = Base.Transaction();
    Base.Ajouter(QStringLiteral("Amphi"), 120);
    evenements.GetInvocateurMultiple<INotifSaisieDuruvOvo>()->InvocateurDe<INotifSaisieDuruvOvo>()->Saisie(
        web->Ident(), 7, 4, QStringLiteral("{\"resultat\":true}"));
    t->Commit();
  };
  EnvoyerOrdre(web, 1);
  ASSERT_TRUE(test::AttendreClientServeurEssai([&] { return !client->Recus.empty() && web->Recus.size() == 2; }));
  for (const TClientNotificationsEssai::TRecu& recu : {client->Recus[0], web->Recus[1]}) {
    EXPECT_EQ(recu.Nom, QStringLiteral("TNotificationsReseau"));
    EXPECT_EQ(recu.Genre, TypeGenreEchange::GE_TousLoguesAvecBasePublieeDemandee);
  }
  evenements.ViderListeProxies();
}

}  // namespace notifications_test
}  // namespace ks
