/*
 * Runs the server end and the client end of a pipe against real sockets, in one process and mostly
 * on one name. A test opens a server end, connects to it with a raw test socket or a client end,
 * waits until the connection is ready, then accepts it and checks both the code returned and the
 * canal written. Since both sides belong to the same process, the peer's account is the test's
 * own, and refusals are provoked by changing which accounts are accepted. The last test ties the
 * program's own ends to their literal pipe names.
 */
#include "services/tubes/PointsDAttache.h"

#include <gtest/gtest.h>

#include <QFile>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "services/testing/TubesEssai.h"
#include "services/tubes/TubesNommes.h"

namespace ks {
namespace {

const QString cNomTubeEssai = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Essai\\Points");

// Builds the end without opening it, so a test can change its mind about order or expect the
// opening to fail. Mode 0 means byte mode.
Ptr<TPointDAttacheServeurTubesNommes> ServeurEssai(uint32_t AInstances = 255, uint32_t AModeTube = 0) {
  return Nouveau<TPointDAttacheServeurTubesNommes>(
      cNomTubeEssai, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED, AModeTube, AInstances,
      65536, 65536, 50);
}

// Waits (poll) until the server end has a connection to take.
bool ConnexionEnAttente(IPointDAttacheCanauxCommunication& APoint) {
  // A descriptor of -1 is ignored by poll, so an end that no longer listens gives false after the
  // full 30 seconds rather than an error.
  pollfd attente{APoint.EvenementConnexion(), POLLIN, 0};
  return ::poll(&attente, 1, 30000) == 1;
}

class PointsDAttache : public ::testing::Test {
 protected:
  test::TDossierTubesEssai FDossier;
};

TEST_F(PointsDAttache, UnSecondServeurSurUnNomPrisEstRefuse) {
  auto premier = ServeurEssai();
  ASSERT_EQ(premier->Ouvrir(), ERROR_SUCCESS);
  auto second = ServeurEssai();
  EXPECT_EQ(second->Ouvrir(), ERROR_ACCESS_DENIED);
  // A refused opening leaves no listening descriptor behind, and the same object can be opened
  // again further down.
  EXPECT_EQ(second->EvenementConnexion(), -1);
  // The name is free again once the first is closed, its socket file gone.
  ASSERT_EQ(premier->Fermer(), ERROR_SUCCESS);
  EXPECT_FALSE(QFile::exists(premier->CheminSocket()));
  EXPECT_EQ(second->Ouvrir(), ERROR_SUCCESS);
  test::TSocketEssai client(FDossier.Chemin(cNomTubeEssai));
  EXPECT_TRUE(client.Connecte());
}

TEST_F(PointsDAttache, LesFichiersDuTubeNeSontPasOuvertsATous) {
  auto serveur = ServeurEssai();
  ASSERT_EQ(serveur->Ouvrir(), ERROR_SUCCESS);
  struct stat etat {};
  ASSERT_EQ(::stat(serveur->CheminSocket().toLocal8Bit().constData(), &etat), 0);
  EXPECT_TRUE(S_ISSOCK(etat.st_mode));
  // The comparison is exact: owner and group read and write, others nothing. A stricter mode would
  // fail here as well as a looser one.
  EXPECT_EQ(etat.st_mode & 0777, 0660u);
  // Cuts the path before its last slash to get the folder holding the socket, which others may not
  // even enter.
  const QString dossier = serveur->CheminSocket().left(serveur->CheminSocket().lastIndexOf(u'/'));
  ASSERT_EQ(::stat(dossier.toLocal8Bit().constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0770u);
}

TEST_F(PointsDAttache, UnClientSansServeurNeTrouvePasLeTube) {
  auto client = Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeEssai, GENERIC_READ_WRITE, 0);
  EXPECT_EQ(client->Ouvrir(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(client->EvenementConnexion(), -1);
  // A name stepping upwards with ".." is rejected as a name, with a different code from a correct
  // name that nobody serves.
  auto incorrect = Nouveau<TPointDAttacheClientTubeNomme>(QStringLiteral("\\\\.\\pipe\\..\\x"), GENERIC_READ_WRITE, 0);
  EXPECT_EQ(incorrect->Ouvrir(), ERROR_INVALID_NAME);
}

TEST_F(PointsDAttache, LeClientDonneSaSeuleConnexionUneFois) {
  auto serveur = ServeurEssai();
  ASSERT_EQ(serveur->Ouvrir(), ERROR_SUCCESS);
  auto client = Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeEssai, GENERIC_READ_WRITE, 0);
  ASSERT_EQ(client->Ouvrir(), ERROR_SUCCESS);
  EXPECT_NE(client->EvenementConnexion(), -1);
  TCanal canal = cCanalAucun;
  ASSERT_EQ(client->AccepterConnexion(canal), ERROR_SUCCESS);
  EXPECT_NE(canal, cCanalAucun);
  // With its one connection handed over, the client end has nothing left to wait on.
  EXPECT_EQ(client->EvenementConnexion(), -1);
  // Starts at 0, not cCanalAucun, so the check below proves that the call wrote the value. Finding
  // no connection still counts as success.
  TCanal second = 0;
  EXPECT_EQ(client->AccepterConnexion(second), ERROR_SUCCESS);
  EXPECT_EQ(second, cCanalAucun);
  EXPECT_EQ(client->DeconnecterCanal(canal), ERROR_SUCCESS);
  EXPECT_EQ(client->DeconnecterCanal(cCanalAucun), ERROR_SUCCESS);
}

TEST_F(PointsDAttache, ALaLimiteDesInstancesLeClientEnTropEstFermeEtLEcouteContinue) {
  auto serveur = ServeurEssai(3);
  ASSERT_EQ(serveur->Ouvrir(), ERROR_SUCCESS);
  const QString chemin = FDossier.Chemin(cNomTubeEssai);
  // The three connect before anything is accepted and queue in this order, so the third accept
  // meets trois. One wait is therefore enough for the three calls.
  test::TSocketEssai un(chemin), deux(chemin), trois(chemin);
  TCanal canaux[3];
  ASSERT_TRUE(ConnexionEnAttente(*serveur));
  EXPECT_EQ(serveur->AccepterConnexion(canaux[0]), ERROR_SUCCESS);
  EXPECT_EQ(serveur->AccepterConnexion(canaux[1]), ERROR_SUCCESS);
  // Three instances, one of them listening: the third client goes at once.
  EXPECT_EQ(serveur->AccepterConnexion(canaux[2]), ERROR_PIPE_BUSY);
  EXPECT_EQ(canaux[2], cCanalAucun);
  EXPECT_TRUE(trois.FermeParLAutreBout());
  EXPECT_EQ(serveur->NombreCanaux(), 2);
  // Still listening: once a client leaves, the next is served.
  ASSERT_NE(serveur->EvenementConnexion(), -1);
  EXPECT_EQ(serveur->DeconnecterCanal(canaux[0]), ERROR_SUCCESS);
  EXPECT_TRUE(un.FermeParLAutreBout());
  test::TSocketEssai quatre(chemin);
  ASSERT_TRUE(ConnexionEnAttente(*serveur));
  TCanal canal = cCanalAucun;
  EXPECT_EQ(serveur->AccepterConnexion(canal), ERROR_SUCCESS);
  EXPECT_NE(canal, cCanalAucun);
}

TEST_F(PointsDAttache, UnPairQuiNEstNiLeServiceNiUnAdministrateurEstRefuse) {
  // The settings must change before the server end is built, because it copies them then. Moving
  // the service account off the test's own and emptying the administrator groups leaves the
  // connecting client no accepted identity.
  ReglagesTubes().CompteService = ::geteuid() + 1;
  ReglagesTubes().GroupesAdministrateurs.clear();
  auto serveur = ServeurEssai();
  ASSERT_EQ(serveur->Ouvrir(), ERROR_SUCCESS);
  test::TSocketEssai client(FDossier.Chemin(cNomTubeEssai));
  ASSERT_TRUE(ConnexionEnAttente(*serveur));
  TCanal canal = 0;
  EXPECT_EQ(serveur->AccepterConnexion(canal), ERROR_ACCESS_DENIED);
  EXPECT_EQ(canal, cCanalAucun);
  EXPECT_TRUE(client.FermeParLAutreBout());
  EXPECT_NE(serveur->EvenementConnexion(), -1);
}

TEST_F(PointsDAttache, UnCanalFermeNeRevientJamaisMemeSurLeMemeDescripteur) {
  auto serveur = ServeurEssai();
  ASSERT_EQ(serveur->Ouvrir(), ERROR_SUCCESS);
  const QString chemin = FDossier.Chemin(cNomTubeEssai);
  TCanal premier = cCanalAucun, second = cCanalAucun;
  {
    // The inner scope ends this client before the next one is made. The system gives out the
    // lowest free descriptor, so if the client had 7 and the accepted socket 8, the next pair gets
    // 7 and 8 again.
    test::TSocketEssai client(chemin);
    ASSERT_TRUE(ConnexionEnAttente(*serveur));
    ASSERT_EQ(serveur->AccepterConnexion(premier), ERROR_SUCCESS);
    ASSERT_EQ(serveur->DeconnecterCanal(premier), ERROR_SUCCESS);
  }
  test::TSocketEssai client(chemin);
  ASSERT_TRUE(ConnexionEnAttente(*serveur));
  ASSERT_EQ(serveur->AccepterConnexion(second), ERROR_SUCCESS);
  // Shows that the descriptor really was reused; without that, the difference between the canals
  // would prove little. A closed canal still yields its old number.
  EXPECT_EQ(DescripteurCanal(premier), DescripteurCanal(second));
  EXPECT_NE(premier, second);
  // The closed canal is not the open one's: closing it again does nothing.
  EXPECT_EQ(serveur->DeconnecterCanal(premier), ERROR_SUCCESS);
  // The count stays at 1 because the stale canal did not take down the open one that shares its
  // descriptor.
  EXPECT_EQ(serveur->NombreCanaux(), 1);
}

// A client end that names the accounts it trusts says nothing to another
// one's server end: closed at once, the refusal kept for the main thread.
TEST_F(PointsDAttache, UnClientQuiNommeSesServeursRefuseLesAutresComptes) {
  const QString nom = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Essai\\Confiance");
  auto serveur = Nouveau<TPointDAttacheServeurTubesNommes>(nom, PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE, 255, 0, 0, 0);
  ASSERT_EQ(serveur->Ouvrir(), ERROR_SUCCESS);
  const uid_t moi = ::geteuid();
  // The matching account comes second, so the client end has to look beyond the first entry. The
  // server never accepts here: connecting succeeds from its queue, and the credentials come from
  // the listening socket.
  auto confiant = Nouveau<TPointDAttacheClientTubeNomme>(nom, GENERIC_READ_WRITE, PIPE_READMODE_MESSAGE,
                                                         ReglagesTubes().Dossier, QList<uid_t>{moi + 1, moi});
  uid_t uid = 0;
  pid_t pid = 0;
  EXPECT_EQ(confiant->Ouvrir(), ERROR_SUCCESS);
  EXPECT_FALSE(confiant->PrendreServeurRefuse(uid, pid));
  // Same server and same pipe; only the missing account turns success into refusal.
  auto mefiant = Nouveau<TPointDAttacheClientTubeNomme>(nom, GENERIC_READ_WRITE, PIPE_READMODE_MESSAGE,
                                                        ReglagesTubes().Dossier, QList<uid_t>{moi + 1});
  EXPECT_EQ(mefiant->Ouvrir(), ERROR_ACCESS_DENIED);
  TCanal canal = 0;
  EXPECT_EQ(mefiant->AccepterConnexion(canal), ERROR_SUCCESS);
  EXPECT_EQ(canal, cCanalAucun) << "nothing kept of the refused connection";
  ASSERT_TRUE(mefiant->PrendreServeurRefuse(uid, pid));
  EXPECT_EQ(uid, moi);
  EXPECT_EQ(pid, ::getpid());
  EXPECT_FALSE(mefiant->PrendreServeurRefuse(uid, pid)) << "told once";
}

TEST_F(PointsDAttache, LesTroisBoutsDuProgrammeOntLeursNomsEtLeursModes) {
  // The update service's end: in the machine's folder, trusting its account.
  auto miseAJour = PointDAttacheServiceMiseAJour();
  EXPECT_TRUE(miseAJour->EnModeMessage());
  // This end is never opened: it only works out the socket path for the name in the machine's
  // folder, so its empty account list plays no part.
  EXPECT_EQ(Nouveau<TPointDAttacheClientTubeNomme>(QString::fromUtf16(cNomTubeServiceMiseAJour), GENERIC_READ_WRITE,
                                                   PIPE_READMODE_MESSAGE, ReglagesTubes().DossierMachine,
                                                   QList<uid_t>{})
                ->CheminSocket(),
            FDossier.CheminMachine(QString::fromUtf16(cNomTubeServiceMiseAJour)));
  EXPECT_EQ(miseAJour->Ouvrir(), ERROR_FILE_NOT_FOUND);
  auto administration = PointDAttacheAdministration(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                    QStringLiteral("d"));
  EXPECT_FALSE(administration->EnModeMessage());
  ASSERT_EQ(administration->Ouvrir(), ERROR_SUCCESS);
  // The name is spelled out rather than built, to pin the order of the four texts.
  EXPECT_TRUE(QFile::exists(FDossier.Chemin(QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\a\\b\\c\\d"))));
  const int32_t version[4] = {13, 0, 2, 7};
  auto declaration = PointDAttacheDeclaration(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), version);
  EXPECT_FALSE(declaration->EnModeMessage());
  EXPECT_EQ(declaration->Ouvrir(), ERROR_FILE_NOT_FOUND);
  auto serveurDeclaration = Nouveau<TPointDAttacheServeurTubesNommes>(
      QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\a\\b\\c\\13.0.2.7\\Declaration"), PIPE_ACCESS_DUPLEX, 0, 255, 0, 0, 0);
  ASSERT_EQ(serveurDeclaration->Ouvrir(), ERROR_SUCCESS);
  EXPECT_EQ(declaration->Ouvrir(), ERROR_SUCCESS);
}

}  // namespace
}  // namespace ks
