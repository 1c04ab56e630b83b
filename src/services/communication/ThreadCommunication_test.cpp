/*
 * Runs real channel threads against raw sockets, or against each other, and checks the reports
 * they post. A test starts a thread over a server or client end point, acts on the peer or calls a
 * Demander... operation, then waits on a witness until a given number of reports of one kind has
 * arrived. Those numbers count from the start of the thread, not from the previous wait. The
 * reports come from another thread, so contents and order are checked only after such a wait. Each
 * witness collects for a single thread and has to outlive it, because the thread's wake-up comes
 * from the witness.
 */
#include "services/communication/ThreadCommunication.h"

#include <gtest/gtest.h>

#include "core/objects/ObjetInterfacable.h"
#include "services/testing/TemoinCommunication.h"
#include "services/testing/TubesEssai.h"
#include "services/tubes/TramesTube.h"
#include "services/tubes/TubesNommes.h"

namespace ks {
namespace {

using GenreRapport = TypeGenreParamServiceCommunication;

const QString cNomTubeCommunication = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Essai\\Canal");

// FILE_FLAG_FIRST_PIPE_INSTANCE lets one server at a time own the name, which the test of the
// second server relies on. The default of 255 instances is the value Windows reads as unlimited.
Ptr<IPointDAttacheCanauxCommunication> ServeurCommunication(uint32_t AInstances = 255, bool AMessages = false) {
  return Nouveau<TPointDAttacheServeurTubesNommes>(
      cNomTubeCommunication, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
      AMessages ? PIPE_TYPE_MESSAGE : 0, AInstances, 65536, 65536, 50);
}

Ptr<IPointDAttacheCanauxCommunication> ClientCommunication(bool AMessages = false) {
  return Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeCommunication, GENERIC_READ_WRITE,
                                                AMessages ? PIPE_READMODE_MESSAGE : 0);
}

// Only the digits go through toUpper, so the "0x" of the format keeps its small x. ERROR_PIPE_BUSY
// is 231, which gives 0x000000E7, followed by the system text of the code.
QString TexteAvecCode(const QString& AFormat, uint32_t ACode) {
  return AFormat.arg(QStringLiteral("%1").arg(ACode, 8, 16, QLatin1Char('0')).toUpper()) + TexteCodeTube(ACode);
}

// A channel thread over an end point, with the collector of its reports.
class ThreadCommunication : public ::testing::Test {
 protected:
  // The thread is already running when the constructor returns, so reports can reach ATemoin
  // before the caller holds the pointer. Declare the witness before the thread: locals are
  // destroyed in reverse order, and the thread's destructor waits for its end while the witness
  // still exists.
  std::unique_ptr<TThreadCommunication> Lancer(Ptr<IPointDAttacheCanauxCommunication> APoint,
                                               test::TTemoinCommunication& ATemoin) {
    auto thread = std::make_unique<TThreadCommunication>(std::move(APoint), ATemoin.Reveil());
    return thread;
  }
  // Starts a server thread and waits until it listens.
  std::unique_ptr<TThreadCommunication> LancerServeur(uint32_t AInstances = 255, bool AMessages = false) {
    // An EXPECT is used here because a gtest ASSERT can only stand in a function returning void.
    // Without this wait a client could try the name before the server listens on it.
    auto thread = Lancer(ServeurCommunication(AInstances, AMessages), FServeur);
    EXPECT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpDemarrage));
    return thread;
  }
  // Waits for the next connection the server thread accepts: its canal.
  TCanal CanalOuvert(TThreadCommunication& AThread, int ANumero) {
    // ANumero counts from 1 over the whole life of the thread: the second connection is 2 even
    // when the first has closed. If the wait fails, at() throws and ends the test instead of
    // reading past the list.
    EXPECT_TRUE(FServeur.AttendreGenre(AThread, GenreRapport::gpOuvertureCanal, ANumero));
    return FServeur.DuGenre(GenreRapport::gpOuvertureCanal).at(size_t(ANumero - 1)).Canal;
  }
  QString Chemin() const { return FDossier.Chemin(cNomTubeCommunication); }

  test::TDossierTubesEssai FDossier;
  test::TTemoinCommunication FServeur;
};

TEST_F(ThreadCommunication, LesMessagesTramesArriventEntiersEtDansLOrdre) {
  auto thread = LancerServeur();
  test::TSocketEssai client(Chemin());
  CanalOuvert(*thread, 1);
  // Two messages in one write, then one cut into three writes.
  client.Ecrire(TramerMessageTube(QByteArrayLiteral("premier")) + TramerMessageTube(QByteArrayLiteral("second")));
  // The framed message is 10008 bytes: 8 of header and 10000 of content. The cuts send 5, 5000 and
  // 5003 bytes, so the first one splits the header itself and the thread has to keep a partial
  // header between reads.
  const QByteArray long_ = TramerMessageTube(QByteArray(10000, 'z'));
  client.Ecrire(long_.left(5));
  client.Ecrire(long_.mid(5, 5000));
  client.Ecrire(long_.mid(5005));
  // An empty message alone is whole at its eighth byte.
  client.Ecrire(TramerMessageTube(QByteArray()));
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpReceptionDonnees, 4));
  const auto receptions = FServeur.DuGenre(GenreRapport::gpReceptionDonnees);
  ASSERT_EQ(receptions.size(), 4u);
  EXPECT_EQ(receptions[0].Donnees, QByteArrayLiteral("premier"));
  EXPECT_EQ(receptions[1].Donnees, QByteArrayLiteral("second"));
  EXPECT_EQ(receptions[2].Donnees, QByteArray(10000, 'z'));
  EXPECT_TRUE(receptions[3].Donnees.isEmpty());
  // The peer's close is an ordinary end: only the closing is reported.
  client.Fermer();
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpFermetureCanal));
  EXPECT_EQ(FServeur.Compter(GenreRapport::gpErreur), 0);
  thread->DemanderArret(false);
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpArret));
  EXPECT_EQ(FServeur.Genres().front(), GenreRapport::gpTrace);
  EXPECT_EQ(FServeur.Rapports.front().StrMessage, QStringLiteral("Thread de communication démarré"));
  EXPECT_EQ(FServeur.Genres().back(), GenreRapport::gpArret);
}

TEST_F(ThreadCommunication, UneEnteteIncorrecteOuTropGrandeFermeLeCanal) {
  // Must come before the launch, since the thread's constructor reads the limit once.
  ReglagesTubes().TailleMaxMessage = 1024;
  auto thread = LancerServeur();
  // Only the 8 bytes of the header are sent: 1025 against a limit of 1024 is refused on the
  // announced length, before any content arrives.
  const QByteArray tropGrand = TramerMessageTube(QByteArray(1025, 'a')).left(8);
  QByteArray pasUnMultiple = TramerMessageTube(QByteArrayLiteral("abc"));
  pasUnMultiple[0] = char(pasUnMultiple[0] ^ 1);
  int numero = 0;
  for (const QByteArray& trame : {tropGrand, pasUnMultiple}) {
    ++numero;
    test::TSocketEssai client(Chemin());
    const TCanal canal = CanalOuvert(*thread, numero);
    // The good message and the bad header leave in one write, so they can land in the same read.
    // The thread must hand over the first before it drops the connection for the second.
    client.Ecrire(TramerMessageTube(QByteArrayLiteral("bon")) + trame);
    EXPECT_TRUE(client.FermeParLAutreBout());
    ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpFermetureCanal, numero));
    const auto erreur = FServeur.DuGenre(GenreRapport::gpErreur).at(size_t(numero - 1));
    EXPECT_EQ(erreur.Canal, canal);
    EXPECT_EQ(erreur.StrMessage, QStringLiteral("Entête de message inccorect."));
  }
  // The good message before each bad header was delivered.
  EXPECT_EQ(FServeur.Compter(GenreRapport::gpReceptionDonnees), 2);
}

TEST_F(ThreadCommunication, UnEnvoiEstTrameEtSonNumeroDAppelRapporte) {
  auto thread = LancerServeur();
  test::TSocketEssai client(Chemin());
  const TCanal canal = CanalOuvert(*thread, 1);
  // The accented letter takes two bytes in UTF-8, so these 11 characters make 12 bytes, the 12
  // counted in the read below.
  QByteArray silencieux = QByteArrayLiteral("sans numéro");
  thread->DemanderEnvoiDonnees(canal, silencieux, 0);
  EXPECT_TRUE(silencieux.isEmpty());
  QByteArray appel(70000, 'c');
  thread->DemanderEnvoiDonnees(canal, appel, 7);
  auto parametre = Nouveau<TObjetInterfacable>(true);
  thread->DemanderDiffusionParametre(canal, Ptr<IInterface>(parametre));
  // This report only proves that both send requests were handled before it. The 70000 bytes may
  // still be on their way, so the end of the send is awaited separately, after the client has
  // read.
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpDiffusionParametre));
  // The bytes are on the wire, each message framed.
  QByteArray gardes = client.Lire(8 + 12 + 8 + 70000);
  QByteArray message;
  // Each call takes one whole frame off the front of gardes, so the second call finds the next
  // message. The limit of 1 << 20 is well above the 70000 bytes expected.
  ASSERT_EQ(ExtraireTrameTube(gardes, message, 1 << 20), TypeExtractionTrameTube::etMessage);
  EXPECT_EQ(message, QByteArrayLiteral("sans numéro"));
  ASSERT_EQ(ExtraireTrameTube(gardes, message, 1 << 20), TypeExtractionTrameTube::etMessage);
  EXPECT_EQ(message, QByteArray(70000, 'c'));
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpEnvoiDonnees));
  const auto envois = FServeur.DuGenre(GenreRapport::gpEnvoiDonnees);
  // Two sends but one report: the call number 0 of the first asks for none.
  ASSERT_EQ(envois.size(), 1u);
  EXPECT_EQ(envois[0].NumeroAppel, 7);
  EXPECT_EQ(envois[0].Canal, canal);
  const auto diffusion = FServeur.DuGenre(GenreRapport::gpDiffusionParametre).at(0);
  EXPECT_EQ(diffusion.Canal, canal);
  EXPECT_EQ(diffusion.Parametre.get(), static_cast<IInterface*>(parametre.get()));
}

TEST_F(ThreadCommunication, LesEnvoisQuiAttendentLeSocketPartentDansLOrdre) {
  auto thread = LancerServeur();
  test::TSocketEssai client(Chemin());
  const TCanal canal = CanalOuvert(*thread, 1);
  // Far more than the socket holds: most writes wait behind the first.
  constexpr int cNombreEnvois = 300;
  // Numbering starts at 1 because a send numbered 0 is never reported. The fill byte wraps at 256,
  // but neighbouring messages always differ, so two swapped neighbours would show.
  for (int i = 1; i <= cNombreEnvois; ++i) {
    QByteArray octets(4096, char(i));
    thread->DemanderEnvoiDonnees(canal, octets, i);
  }
  // The total is 300 times 4104, or 1231200 bytes. Reading them is what makes room in the socket
  // and lets the waiting writes go on.
  QByteArray gardes = client.Lire(qsizetype(cNombreEnvois) * (8 + 4096));
  for (int i = 1; i <= cNombreEnvois; ++i) {
    QByteArray message;
    ASSERT_EQ(ExtraireTrameTube(gardes, message, 1 << 20), TypeExtractionTrameTube::etMessage) << i;
    ASSERT_EQ(message, QByteArray(4096, char(i))) << i;
  }
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpEnvoiDonnees, cNombreEnvois));
  const auto envois = FServeur.DuGenre(GenreRapport::gpEnvoiDonnees);
  for (int i = 0; i < cNombreEnvois; ++i) EXPECT_EQ(envois[size_t(i)].NumeroAppel, i + 1);
}

TEST_F(ThreadCommunication, UnEnvoiSurUnCanalInconnuEchoueSansFermerPersonne) {
  auto thread = LancerServeur();
  test::TSocketEssai client(Chemin());
  CanalOuvert(*thread, 1);
  QByteArray octets = QByteArrayLiteral("perdu");
  // This canal was never connected on the thread. The failure is reported as an error and must
  // leave the real connection alone.
  thread->DemanderEnvoiDonnees(NouveauCanal(3), octets, 9);
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpErreur));
  EXPECT_EQ(FServeur.DuGenre(GenreRapport::gpErreur).at(0).StrMessage,
            TexteAvecCode(QStringLiteral("Erreur d'écriture (WriteFile, 0x%1) : "), ERROR_INVALID_HANDLE));
  EXPECT_EQ(FServeur.Compter(GenreRapport::gpFermetureCanal), 0);
  EXPECT_EQ(FServeur.Compter(GenreRapport::gpEnvoiDonnees), 0);
}

TEST_F(ThreadCommunication, LArretQuiAttendLesEnvoisLaisseOuvertLeCanalQuiEcritEncore) {
  auto thread = LancerServeur();
  test::TSocketEssai lent(Chemin());
  const TCanal canalLent = CanalOuvert(*thread, 1);
  test::TSocketEssai autre(Chemin());
  const TCanal canalAutre = CanalOuvert(*thread, 2);
  // The slow peer reads nothing: the big write cannot end.
  QByteArray gros(8 << 20, 'g');
  thread->DemanderEnvoiDonnees(canalLent, gros, 1);
  // The stop is asked after the send, so the big write is already pending when it is handled. The
  // idle canal closes at once, while the busy one keeps the thread alive.
  thread->DemanderArret(true);
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpFermetureCanal));
  EXPECT_EQ(FServeur.DuGenre(GenreRapport::gpFermetureCanal).at(0).Canal, canalAutre);
  EXPECT_TRUE(autre.FermeParLAutreBout());
  // No new connection is accepted any more.
  test::TSocketEssai refuse(Chemin());
  EXPECT_FALSE(refuse.Connecte());
  // A stop without waiting closes the rest, and the thread ends.
  thread->DemanderArret(false);
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpArret));
  const auto fermetures = FServeur.DuGenre(GenreRapport::gpFermetureCanal);
  ASSERT_EQ(fermetures.size(), 2u);
  EXPECT_EQ(fermetures[1].Canal, canalLent);
  // The 8 MiB write was dropped by the second stop, so its call number 1 must not be reported as
  // sent.
  EXPECT_EQ(FServeur.Compter(GenreRapport::gpEnvoiDonnees), 0);
  EXPECT_EQ(FServeur.Compter(GenreRapport::gpOuvertureCanal), 2);
}

TEST_F(ThreadCommunication, EnModeMessageUnGrandMessageArriveEnUneFois) {
  auto serveur = LancerServeur(255, true);
  test::TTemoinCommunication temoinClient;
  auto client = Lancer(ClientCommunication(true), temoinClient);
  ASSERT_TRUE(client->EnModeMessage());
  ASSERT_TRUE(temoinClient.AttendreGenre(*client, GenreRapport::gpOuvertureCanal));
  const TCanal canalClient = temoinClient.DuGenre(GenreRapport::gpOuvertureCanal).at(0).Canal;
  const TCanal canalServeur = CanalOuvert(*serveur, 1);
  // Larger than one read: the message comes in pieces of 4096, 4096 and 1808 bytes, which have to
  // be joined into a single report.
  QByteArray grand(10000, '\0');
  for (int i = 0; i < grand.size(); ++i) grand[i] = char(i * 7);
  // Kept aside because the send request empties grand.
  const QByteArray attendu = grand;
  client->DemanderEnvoiDonnees(canalClient, grand, 3);
  QByteArray petit = QByteArrayLiteral("petit");
  // A short message right behind the long one shows that the boundary holds and the two are not
  // glued together. With number 0 it posts no report, so the one awaited on the client belongs to
  // call 3.
  client->DemanderEnvoiDonnees(canalClient, petit, 0);
  ASSERT_TRUE(FServeur.AttendreGenre(*serveur, GenreRapport::gpReceptionDonnees, 2));
  const auto receptions = FServeur.DuGenre(GenreRapport::gpReceptionDonnees);
  EXPECT_EQ(receptions[0].Donnees, attendu);
  EXPECT_EQ(receptions[0].Canal, canalServeur);
  EXPECT_EQ(receptions[1].Donnees, QByteArrayLiteral("petit"));
  ASSERT_TRUE(temoinClient.AttendreGenre(*client, GenreRapport::gpEnvoiDonnees));
  // The server closes the canal: the client's thread ends by itself.
  serveur->DemanderFermetureCanal(canalServeur, QStringLiteral("fin de l'essai"));
  ASSERT_TRUE(temoinClient.AttendreGenre(*client, GenreRapport::gpArret));
  const auto genres = temoinClient.Genres();
  // Stops the test before the index below, which would wrap around to a huge value on a list of
  // fewer than two reports.
  ASSERT_GE(genres.size(), 2u);
  EXPECT_EQ(genres[genres.size() - 2], GenreRapport::gpFermetureCanal);
  // The end that is closed sees an ordinary end, without error. Only the side that asked for the
  // closing reports the reason as an error.
  EXPECT_EQ(temoinClient.Compter(GenreRapport::gpErreur), 0);
  ASSERT_TRUE(FServeur.AttendreGenre(*serveur, GenreRapport::gpFermetureCanal));
  const auto erreur = FServeur.DuGenre(GenreRapport::gpErreur).at(0);
  EXPECT_EQ(erreur.StrMessage, QStringLiteral("fin de l'essai"));
  EXPECT_EQ(erreur.Canal, canalServeur);
}

TEST_F(ThreadCommunication, UnBoutQuiNePeutSOuvrirRapporteLErreurPuisSaFin) {
  struct Cas {
    const char* Nom;
    bool Serveur;
    uint32_t Code;
  };
  // Holds the name for the whole loop, so the server started there is denied access.
  auto premier = LancerServeur();
  for (const Cas& c : {Cas{"second serveur", true, ERROR_ACCESS_DENIED}}) {
    test::TTemoinCommunication temoin;
    auto thread = Lancer(ServeurCommunication(), temoin);
    ASSERT_TRUE(temoin.AttendreGenre(*thread, GenreRapport::gpArret)) << c.Nom;
    EXPECT_EQ((std::vector<GenreRapport>{GenreRapport::gpTrace, GenreRapport::gpErreur, GenreRapport::gpArret}), temoin.Genres()) << c.Nom;
    EXPECT_EQ(temoin.Rapports[1].StrMessage, TexteAvecCode(QStringLiteral("Communication impossible (0x%1) : "), c.Code));
  }
  // The destructor waits for the server's thread to end, so nothing serves the name any more when
  // the client looks for it.
  premier.reset();
  test::TTemoinCommunication temoin;
  auto client = Lancer(ClientCommunication(), temoin);
  ASSERT_TRUE(temoin.AttendreGenre(*client, GenreRapport::gpArret));
  EXPECT_EQ((std::vector<GenreRapport>{GenreRapport::gpTrace, GenreRapport::gpErreur, GenreRapport::gpArret}), temoin.Genres());
  EXPECT_EQ(temoin.Rapports[1].StrMessage, QStringLiteral("Communication impossible (0x00000002) : ") +
                                               TexteCodeTube(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(temoin.Rapports[1].Canal, cCanalAucun);
}

TEST_F(ThreadCommunication, UnClientEnTropEstRefuseEtLeServeurEcouteEncore) {
  // Two instances admit a single client here: one is taken by the connection and the other is
  // needed to go on listening.
  auto thread = LancerServeur(2);
  test::TSocketEssai un(Chemin());
  const TCanal canal = CanalOuvert(*thread, 1);
  test::TSocketEssai deux(Chemin());
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpErreur));
  EXPECT_EQ(FServeur.DuGenre(GenreRapport::gpErreur).at(0).StrMessage,
            TexteAvecCode(QStringLiteral("Erreur de connexion (0x%1) : "), ERROR_PIPE_BUSY));
  EXPECT_TRUE(deux.FermeParLAutreBout());
  // Waiting for the closing report before the next client connects makes sure the place is free
  // again.
  thread->DemanderFermetureCanal(canal, QStringLiteral("place"));
  ASSERT_TRUE(FServeur.AttendreGenre(*thread, GenreRapport::gpFermetureCanal));
  test::TSocketEssai trois(Chemin());
  // The refused client never counted as an opening, so this connection is number 2, not 3.
  CanalOuvert(*thread, 2);
}

}  // namespace
}  // namespace ks
