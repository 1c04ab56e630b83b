#include "programme/ServeurDonneesTcp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

#include "network/tcp/CommunicationTcpClient.h"
#include "network/tcp/CommunicationTcpServeur.h"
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

TEST(ServeurDonneesTcp, IdentsDescripteurOrdreRefuseEtArret) {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  TServeurDonneesTcp serveur(reglages);
  ASSERT_NO_THROW(serveur.Demarrer());
  ASSERT_NE(serveur.Port(), 0);
  EXPECT_TRUE(serveur.Serveur().DeconnecterClientsMorts());

  TCommunicationTcpClient client(nullptr);
  client.SetAdresseDistant(QStringLiteral("127.0.0.1"));
  client.SetPortDistant(QString::number(serveur.Port()));
  int descripteurs = 0, reponses = 0, deconnexions = 0;
  QString reponse;
  client.OnReceptionHostServeur = [&](TCommunicationIp*, int32_t, const sockaddr_in&, TEnvoiHostServeur& AHost) {
    descripteurs += AHost.FGenreProduit == TypeProduitQuarnSolvane::PQS_KS;
    return true;
  };
  client.OnReceptionReponseOrdre = [&](const TypeInfosEchange&, const TypeChaineCourte128& ANom, const uint8_t*,
                                       uint32_t) {
    ++reponses;
    reponse = ANom;
  };
  client.OnDeconnexionApplicatif = [&](TCommunicationIp*, int32_t, TypeModeDeconnexionApplicatif ACause, TDateTime) {
    deconnexions += ACause == TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur;
  };
  ASSERT_TRUE(client.Activer(true));
  ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return descripteurs == 1; }));
  // A data server without a controller link: one ident for the three.
  EXPECT_NE(client.IdentConnexionDirecte(), 0u);
  EXPECT_EQ(client.IdentConnexionServeurDonnees(), client.IdentConnexionDirecte());
  EXPECT_EQ(client.IdentConnexionControleur(), client.IdentConnexionDirecte());

  // No login yet: a network order is refused, and answered.
  QByteArray ordre = QByteArray(1, '\1') + QByteArray(10, 'o');
  client.EnvoyerOrdreReseau(client.DuClient(0), QStringLiteral("TOrdreQuelconque"), 0, 0, ordre);
  ASSERT_TRUE(AttendreServeurDonneesTcp([&] { return reponses == 1; }));
  EXPECT_EQ(reponse, QStringLiteral("TOrdreDeclencherException"));

  serveur.Arreter();
  EXPECT_EQ(serveur.Port(), 0);
  EXPECT_TRUE(AttendreServeurDonneesTcp([&] { return deconnexions == 1 && !client.Connecte(); }));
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
