#include "programme/ServeurDonneesTcp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <vector>

#include "core/application/InformationApplication.h"
#include "database/services/GestionProxies.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/Interlocuteur.h"
#include "network/orders/OrdreInvocationService.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "network/transport/Protocole.h"
#include "network/transport/Trames.h"

namespace ks {
namespace {

bool AttendreServeurDonneesTcp(const std::function<bool()>& ACondition) {
  QElapsedTimer chrono;
  chrono.start();
  while (!ACondition() && chrono.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return ACondition();
}

TReglagesEcouteTcp ReglagesBoucleLocale() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

// A plain TCP client of the program's listening socket that records the
// descriptors and the answers it receives.
struct TClientBrutServeurDonnees {
  explicit TClientBrutServeurDonnees(uint16_t APort) : Client(nullptr) {
    Client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
    Client.SetPortDistant(QString::number(APort));
    Client.OnReceptionHostServeur = [this](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
      Descripteurs.push_back(AHost);
      return true;
    };
    Client.OnReceptionReponseOrdre = [this](const TypeInfosEchange&, const TypeChaineCourte128& ANom,
                                            const uint8_t* AOctets, uint32_t ATaille) {
      Noms.push_back(ANom);
      Reponses.push_back(QByteArray(reinterpret_cast<const char*>(AOctets), qsizetype(ATaille)));
    };
    Client.OnDeconnexionApplicatif = [this](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif ACause,
                                            TDateTime) { Causes.push_back(ACause); };
  }
  bool Connecter() {
    return Client.Activer(true) && AttendreServeurDonneesTcp([this] { return Descripteurs.size() == 1; });
  }
  // Sends an order's bytes under a name, to the diffusion party; waits for one more answer.
  bool Envoyer(const QString& ANom, QByteArray AOctets) {
    const size_t avant = Reponses.size();
    Client.EnvoyerOrdreReseau(Client.DuClient(0), ANom, 0, 1, AOctets);
    return AttendreServeurDonneesTcp([&] { return Reponses.size() == avant + 1; });
  }
  // The message of the exception order answered last; empty for another answer.
  QString DerniereException() const {
    if (Noms.back() != QStringLiteral("TOrdreDeclencherException")) return {};
    Detenu<TOrdreReseau> ordre = LireOrdreReponse(Reponses.back(), nullptr);
    auto* exception = dynamic_cast<TOrdreDeclencherException*>(ordre.get());
    return exception && exception->GetException() ? exception->GetException()->Message() : QString();
  }

  TCommunicationTcpClient Client;
  std::vector<TEnvoiHostServeur> Descripteurs;
  std::vector<QString> Noms;
  std::vector<QByteArray> Reponses;
  std::vector<TypeModeDeconnexionApplicatif> Causes;
};

TEST(ServeurDonneesTcp, IdentsDescripteurOrdreNonServiEtArret) {
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  ASSERT_NO_THROW(serveur.Demarrer());
  ASSERT_NE(serveur.Port(), 0);
  EXPECT_TRUE(serveur.Serveur().DeconnecterClientsMorts());
  EXPECT_FALSE(serveur.ObjetServeur().UdpActif());

  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());
  // A data server without a controller link: one ident for the three.
  EXPECT_NE(client.Client.IdentConnexionDirecte(), 0u);
  EXPECT_EQ(client.Client.IdentConnexionServeurDonnees(), client.Client.IdentConnexionDirecte());
  EXPECT_EQ(client.Client.IdentConnexionControleur(), client.Client.IdentConnexionDirecte());

  // No login yet: an order the server does not serve would go to the
  // controller; without one the client is told so.
  ASSERT_TRUE(client.Envoyer(QStringLiteral("TOrdreQuelconque"), QByteArray(1, '\1') + QByteArray(10, 'o')));
  EXPECT_EQ(client.DerniereException(),
            QStringLiteral("Impossible de retransmettre l'ordre réseau au destinataire approprié (non actif) !"));

  serveur.Arreter();
  EXPECT_EQ(serveur.Port(), 0);
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] {
    return client.Causes == std::vector{TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur} &&
           !client.Client.Connecte();
  }));
}

TEST(ServeurDonneesTcp, DescripteurDuServeurDansChaqueDisposition) {
  // What a new user's client sees: the port it is connected to, the
  // program's version, the ident the server gave it as data-server ident;
  // no base file nor base identifier while no base is in service.
  Ptr<IInformationApplication> information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{4, 1, 2, 7});
  test::TExtensionEssai<IInformationApplication> recensee(information.get());
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  serveur.Demarrer();
  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());  // the current layout (XML)
  TEnvoiHostClient host;
  host.FGenreProcess = TypeGenreProcess::GP_Client;
  host.FHost = QStringLiteral("poste");
  for (TypeVersionHostClient disposition :
       {TypeVersionHostClient::VHC_HostClientAvant2013, TypeVersionHostClient::VHC_HostClientOldVM}) {
    const size_t avant = client.Descripteurs.size();
    client.Client.EnvoyerHostClient(client.Client.DuClient(0), host, disposition);
    ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return client.Descripteurs.size() == avant + 1; }));
  }
  ASSERT_EQ(client.Descripteurs.size(), 3u);
  for (const TEnvoiHostServeur& recu : client.Descripteurs) {
    EXPECT_EQ(recu.FPortTCP, serveur.Port());
    EXPECT_EQ(TypeVersion(recu.FVersion, 4), (TypeVersion{4, 1, 2, 7}));
    EXPECT_EQ(recu.FIdentServeurDonnees, client.Client.IdentConnexionDirecte());
    EXPECT_TRUE(recu.FNomFichier.isEmpty());
    EXPECT_TRUE(recu.FIdentifiantBase.isEmpty());
  }
  // The XML layout alone carries the product and the version's text.
  EXPECT_EQ(client.Descripteurs[0].FGenreProduit, TypeProduitQuarnSolvane::PQS_KS);
  EXPECT_EQ(client.Descripteurs[0].FStrVersion, QStringLiteral("4.1.2.7"));
}

TEST(ServeurDonneesTcp, AppelAvantLoginEtOrdresIllisibles) {
  test::DeclarerOrdresEssai();
  TServeurDonneesTcp serveur(ReglagesBoucleLocale());
  serveur.Demarrer();
  // A client object fetches the proxies of the server-level list before any
  // login, as a client does first: the call is served (none for it).
  Ptr<test::TQsClientEssai> objet = Nouveau<test::TQsClientEssai>();
  ASSERT_TRUE(objet->Connecter(serveur.Port()));
  ICommuniquantReseau* communiquants[] = {objet.get()};
  Ptr<IInterlocuteur> partie;
  CreerInterlocuteurServeur(1, communiquants, 0, partie, 0);
  Supports<IInterlocuteurServeur>(partie.get())->SetIdentConnexion(objet->Ident());
  Ptr<TNetInvocateurService> invocateur =
      Nouveau<TNetInvocateurService>(partie.get(), TypeDeClientTousSaufGestion, ClefListeProxiesServeur);
  TListeProxiesServicesInvocables liste;
  EXPECT_NO_THROW(RecupererProxiesDistants(&liste, invocateur.get(), nullptr));
  EXPECT_EQ(liste.Nombre(), 0);
  // Orders the server cannot read get the exception order; the connection stays usable.
  TClientBrutServeurDonnees client(serveur.Port());
  ASSERT_TRUE(client.Connecter());
  Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(false);
  const QByteArray octets = EcrireOrdreRequete(requete.get());
  const QByteArray illisibles[] = {test::BooleenFil(true) + test::ChaineFil(QStringLiteral("TErreur")),
                                   octets.left(octets.size() - 3)};
  for (const QByteArray& illisible : illisibles) {
    ASSERT_TRUE(client.Envoyer(QStringLiteral("TRequeteEssai"), illisible));
    EXPECT_FALSE(client.DerniereException().isEmpty());
  }
  // The request itself, before a login: refused, answered.
  ASSERT_TRUE(client.Envoyer(QStringLiteral("TRequeteEssai"), octets));
  EXPECT_EQ(client.DerniereException(), QStringLiteral(" Réponse forcée sur requete non autorisée"));
  EXPECT_TRUE(client.Client.Connecte());
  objet->Free();
}

TEST(ServeurDonneesTcp, AdresseEtrangereEcouteSurToutesLesAdresses) {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("192.0.2.77");  // documentation range: no machine has it
  TServeurDonneesTcp serveur(reglages);
  EXPECT_TRUE(serveur.Serveur().AdresseLocal().isEmpty());
}

}  // namespace
}  // namespace ks
