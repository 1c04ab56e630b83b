#include "services/communication/ServiceCommunication.h"

#include <gtest/gtest.h>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/Exception.h"
#include "services/testing/CanalEssai.h"
#include "services/testing/TubesEssai.h"
#include "services/tubes/PointsDAttache.h"
#include "services/tubes/TubesNommes.h"

namespace ks {
namespace {

const QString cNomTubeServiceCommunication = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Essai\\Service");

Ptr<IPointDAttacheCanauxCommunication> ServeurServiceCommunication() {
  return Nouveau<TPointDAttacheServeurTubesNommes>(
      cNomTubeServiceCommunication, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED, 0, 255,
      65536, 65536, 50);
}

// A service over a server end, registered as an idle service like its
// owner registers it, with a recording subscriber; deactivated and taken out
// at the end.
class ServiceCommunication : public ::testing::Test {
 protected:
  ServiceCommunication() {
    Service->SetPointDAttache(ServeurServiceCommunication());
    TServicesApplication::Ajouter(Service.get(), TypeDeclenchementServiceQuarn::dsqIdle,
                                  TypePrioriteServiceQuarn::psqIndifferent, false);
    Service->Abonner(Abonne.get());
  }
  ~ServiceCommunication() override {
    Service->Activer(false);
    TServicesApplication::Enlever(Service.get());
  }

  test::TDossierTubesEssai Dossier;
  Ptr<TServiceCommunication> Service = Nouveau<TServiceCommunication>();
  Ptr<test::TAbonneCommunicationEssai> Abonne = Nouveau<test::TAbonneCommunicationEssai>();
};

TEST(ServiceCommunicationNumeros, LeNumeroDAppelSuivantNEstJamaisZero) {
  const struct {
    int32_t Dernier;
    int32_t Suivant;
  } cas[] = {{0, 1}, {1, 2}, {41, 42}, {2147483646, 2147483647}, {2147483647, 1}};
  for (const auto& c : cas) EXPECT_EQ(TServiceCommunication::NumeroAppelApres(c.Dernier), c.Suivant) << c.Dernier;
  Ptr<TServiceCommunication> service = Nouveau<TServiceCommunication>();
  EXPECT_EQ(service->NumeroAppelSuivant(), 1);
  EXPECT_EQ(service->NumeroAppelSuivant(), 2);
}

TEST_F(ServiceCommunication, InactifIlNeChangeRienEtRepondAussitot) {
  // Already inactive: nothing subscribed, nothing started.
  const int abonnes = Service->InvocateurAbonnes()->Nombre();
  Service->Activer(false);
  EXPECT_FALSE(Service->EstActif());
  EXPECT_EQ(Service->InvocateurAbonnes()->Nombre(), abonnes);
  // Bytes sent without a thread are dropped, the caller's array emptied.
  QByteArray octets("abc");
  Service->EnvoyerDonnees(1, octets, 3);
  EXPECT_TRUE(octets.isEmpty());
  Service->FermerCanal(1, QStringLiteral("raison"));
  // A broadcast reaches the subscribers inside the call.
  Ptr<IInterface> parametre = Nouveau<test::TAbonneCommunicationEssai>();
  Service->DiffuserParametre(7, parametre);
  EXPECT_EQ(Abonne->Journal, QStringList{QStringLiteral("Diffusion 7")});
  EXPECT_EQ(Abonne->Parametre.get(), parametre.get());
  // The same subscriber twice is heard once.
  Service->Abonner(Abonne.get());
  EXPECT_EQ(Service->InvocateurAbonnes()->Nombre(), abonnes);
}

TEST_F(ServiceCommunication, ActivationEtArretSontAttendusEtLesRapportsDistribuesDansLOrdre) {
  Service->Activer(true);
  EXPECT_TRUE(Service->EstActif());
  EXPECT_EQ(test::SansTracesEssai(Abonne->Journal), QStringList{QStringLiteral("Demarrage")});
  Service->Activer(true);  // already active: nothing
  const int abonnes = Service->InvocateurAbonnes()->Nombre();

  test::TSocketEssai client(Dossier.Chemin(cNomTubeServiceCommunication));
  ASSERT_TRUE(client.Connecte());
  ASSERT_TRUE(test::PomperBoucleJusqua([&] { return Abonne->Journal.contains(QStringLiteral("Ouverture")); }));
  // A broadcast while active comes back through the thread, after what it
  // reported before.
  Service->DiffuserParametre(3, Nouveau<test::TAbonneCommunicationEssai>());
  ASSERT_TRUE(test::PomperBoucleJusqua([&] { return Abonne->Journal.contains(QStringLiteral("Diffusion 3")); }));

  Service->Activer(false);
  EXPECT_FALSE(Service->EstActif());
  EXPECT_EQ(test::SansTracesEssai(Abonne->Journal),
            (QStringList{"Demarrage", "Ouverture", "Diffusion 3", "Fermeture", "Arret"}));
  EXPECT_EQ(Service->InvocateurAbonnes()->Nombre(), abonnes) << "the waits leave no subscriber behind";
  EXPECT_TRUE(client.FermeParLAutreBout());
}

TEST_F(ServiceCommunication, UneActivationImpossibleLeveLesErreursDuThread) {
  // A client end without a server: the thread reports its error, then ends.
  Service->SetPointDAttache(Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeServiceCommunication, GENERIC_READ_WRITE, 0));
  try {
    Service->Activer(true);
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Communication impossible (0x00000002) : ")))
        << e.Message().toStdString();
  }
  EXPECT_FALSE(Service->EstActif());
  EXPECT_EQ(Abonne->Journal.value(Abonne->Journal.size() - 1), QStringLiteral("Arret"));
}

// A subscriber that raises stops the run; the report is freed, the next
// ones stay for the next run, in order; a subscriber that pumps the loop
// runs the next reports nested, still in order.
TEST_F(ServiceCommunication, UnAbonneQuiLeveOuQuiPompeGardeLOrdreDesRapports) {
  Service->Activer(true);
  // Broadcasts come back from the thread in the order they were asked.
  for (TCanal canal : {1, 2, 3, 4}) Service->DiffuserParametre(canal, nullptr);
  QStringList imbriques;
  Abonne->AuRapport = [&](const QString& ALigne) {
    if (ALigne == QStringLiteral("Diffusion 1")) throw Exception(QStringLiteral("abonné en échec"));
    if (ALigne == QStringLiteral("Diffusion 2")) {
      // A nested run: the next reports are dispatched inside this one.
      test::PomperBoucleJusqua([&] { return Abonne->Journal.contains(QStringLiteral("Diffusion 3")); });
      imbriques = Abonne->Journal;
    }
  };
  try {
    test::PomperBoucleJusqua([&] { return Abonne->Journal.contains(QStringLiteral("Diffusion 4")); });
    ADD_FAILURE() << "the subscriber's exception did not reach the pass";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("abonné en échec"));
  }
  ASSERT_TRUE(test::PomperBoucleJusqua([&] { return Abonne->Journal.contains(QStringLiteral("Diffusion 4")); }));
  EXPECT_EQ(test::SansTracesEssai(Abonne->Journal),
            (QStringList{"Demarrage", "Diffusion 1", "Diffusion 2", "Diffusion 3", "Diffusion 4"}));
  // Dispatched inside the run that dispatched 2 (which also goes on with 4
  // when the thread had reported it by then).
  EXPECT_EQ(test::SansTracesEssai(imbriques).mid(0, 4),
            (QStringList{"Demarrage", "Diffusion 1", "Diffusion 2", "Diffusion 3"}));
}

}  // namespace
}  // namespace ks
