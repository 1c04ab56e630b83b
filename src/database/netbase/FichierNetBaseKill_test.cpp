// Commits against a server killed at any moment: a child process opens the
// base (for writing: a commit cut by the previous kill is cut off), then
// commits transactions of 1 to 120 rooms through the real journal (one
// append of all their blocks, then the flushes), saving the base now and
// then, and reports each commit once it returned. It is killed (SIGKILL)
// after a random number of reports and a random delay, often inside an
// append or between an append and its flushes. After each kill the base is
// opened for writing: it holds exactly the commits 1..m, each whole, with m
// the last reported or the one after it (done, not yet reported); anything
// else answered is a fault. The next child goes on from that file.
//
// Seeded: the seed is printed; KS_KILL_JOURNAL_GRAINE replays one,
// KS_KILL_JOURNAL_ARRETS sets the number of kills (12).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QMap>
#include <QTemporaryDir>
#include <chrono>
#include <random>
#include <thread>

#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace fichier_net_base_kill_test {

constexpr int cTailleMaxCommit = 120;
constexpr int cCommitsParSauvegarde = 7;

// Every message of AErreur's tree.
QString MessagesKill(IResultat* AErreur) {
  if (!AErreur) return {};
  QStringList textes{AErreur->GetMessage()};
  for (const Ptr<IResultat>& r : AErreur->GetTousLesResultats()) textes << r->GetMessage();
  return textes.join(QStringLiteral(" | "));
}

// The commits a base holds: rooms "K<k>/<n>/<i>" (i < n) of commit k
// ("K<k>/1/" for a commit of one room).
struct CommitsLus {
  int Dernier = 0;  // the commits 1..Dernier, each whole
  QString Defaut;   // empty when they are
};

CommitsLus CommitsDe(const essai::CoteTransDisque& ACote) {
  QMap<int, QPair<int, int>> commits;  // k -> (n, rooms found)
  for (const QString& nom : ACote.Noms()) {
    const QStringList champs = nom.split(QLatin1Char('/'));
    if (champs.size() != 3 || !champs[0].startsWith(QLatin1Char('K'))) return {0, "salle " + nom};
    auto& c = commits[champs[0].mid(1).toInt()];
    c.first = champs[1].toInt();
    ++c.second;
  }
  CommitsLus lus;
  for (auto it = commits.cbegin(); it != commits.cend(); ++it) {
    if (it.key() != lus.Dernier + 1) return {0, QStringLiteral("commit %1 absent").arg(lus.Dernier + 1)};
    if (it.value().first != it.value().second)
      return {0, QStringLiteral("commit %1 : %2 salles sur %3").arg(it.key()).arg(it.value().second).arg(it.value().first)};
    lus.Dernier = it.key();
  }
  return lus;
}

// Opens the base of ACote for writing and reads it; what it answered.
QString OuvrirKill(essai::CoteTransDisque& ACote) {
  Ptr<IResultat> erreur;
  ACote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
  if (erreur) return MessagesKill(erreur.get());
  ACote.fichier->Lire(nullptr, nullptr, erreur);
  return MessagesKill(erreur.get());
}

// The child: goes on from what the file holds, forever; writes "k\n" after commit k returned.
[[noreturn]] void ServeurKill(const QString& AChemin, int ATube, uint32_t AGraine) {
  essai::CoteTransDisque serveur(AChemin);
  (void)OuvrirKill(serveur);
  const CommitsLus lus = CommitsDe(serveur);
  if (!lus.Defaut.isEmpty()) ::_exit(5);
  serveur.Charger();
  std::mt19937 aleatoire(AGraine);
  for (int k = lus.Dernier + 1;; ++k) {
    const int n = 1 + int(aleatoire() % cTailleMaxCommit);
    serveur.Commit(QStringLiteral("K%1/%2/").arg(k).arg(n), n);
    const QByteArray rapport = QByteArray::number(k) + "\n";
    if (::write(ATube, rapport.constData(), size_t(rapport.size())) != rapport.size()) ::_exit(6);
    if (k % cCommitsParSauvegarde == 0) {
      Ptr<IResultat> erreur;
      serveur.fichier->Ecrire(nullptr, nullptr, erreur);
      if (erreur) ::_exit(7);
    }
  }
}

int EntierEnvironnementKill(const char* ANom, int ADefaut) {
  const QByteArray valeur = qgetenv(ANom);
  return valeur.isEmpty() ? ADefaut : valeur.toInt();
}


TEST(FichierNetBaseKill, UnServeurTueEnPleinCommitRouvreAvecSesCommitsEntiersEtContinue) {
  essai::InformationApplicationEssai information;
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath(QStringLiteral("Kill.kal"));
  {
    essai::CoteTransDisque initiale(chemin);
    Ptr<IResultat> erreur;
    initiale.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    initiale.fichier->Ecrire(nullptr, nullptr, erreur);
    ASSERT_FALSE(erreur);
  }
  const uint32_t graine =
      uint32_t(EntierEnvironnementKill("KS_KILL_JOURNAL_GRAINE", int(std::random_device()() & 0x7FFFFFFF)));
  const int arrets = EntierEnvironnementKill("KS_KILL_JOURNAL_ARRETS", 12);
  std::printf("graine %u (KS_KILL_JOURNAL_GRAINE)\n", graine);
  std::mt19937 aleatoire(graine);
  int derniersLus = 0;
  int coupes = 0;
  for (int arret = 1; arret <= arrets; ++arret) {
    SCOPED_TRACE(testing::Message() << "graine " << graine << ", arrêt " << arret);
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const uint32_t graineEnfant = aleatoire();
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
      ::close(tube[0]);
      // The child never returns into the test program: whatever it raises ends it.
      try {
        ServeurKill(chemin, tube[1], graineEnfant);
      } catch (...) {
        ::_exit(3);
      }
    }
    ::close(tube[1]);
    // The kill comes after a number of the child's reports (a slow machine
    // or a sanitizer slows the child, not the test's reach), then a delay.
    QByteArray rapports;
    char tampon[4096];
    const int attendus = 1 + int(aleatoire() % 8);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (rapports.count('\n') < attendus && std::chrono::steady_clock::now() < limite) {
      pollfd attente{tube[0], POLLIN, 0};
      if (::poll(&attente, 1, 100) <= 0) continue;
      const ssize_t lu = ::read(tube[0], tampon, sizeof tampon);
      if (lu <= 0) break;  // the child ended by itself: seen below
      rapports.append(tampon, lu);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(aleatoire() % 4000));
    ::kill(enfant, SIGKILL);
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    ASSERT_TRUE(WIFSIGNALED(statut)) << "the server stopped by itself: " << WEXITSTATUS(statut);
    for (ssize_t lu; (lu = ::read(tube[0], tampon, sizeof tampon)) > 0;) rapports.append(tampon, lu);
    ::close(tube[0]);
    int rapporte = derniersLus;
    for (const QByteArray& ligne : rapports.split('\n'))
      if (!ligne.isEmpty()) rapporte = ligne.toInt();

    essai::CoteTransDisque relue(chemin);
    const QString reponse = OuvrirKill(relue);
    // The only answer allowed: a commit cut by the kill, cut off.
    if (!reponse.isEmpty()) {
      EXPECT_TRUE(reponse.contains(QStringLiteral("coupé par un arrêt")) &&
                  reponse.contains(QStringLiteral("ramené")))
          << reponse.toStdString();
      ++coupes;
    }
    const CommitsLus lus = CommitsDe(relue);
    ASSERT_TRUE(lus.Defaut.isEmpty()) << lus.Defaut.toStdString();
    EXPECT_GE(lus.Dernier, rapporte);
    EXPECT_LE(lus.Dernier, rapporte + 1);
    derniersLus = lus.Dernier;
  }
  std::printf("%d commits, %d coupés par un arrêt\n", derniersLus, coupes);
  EXPECT_GT(derniersLus, arrets);
}

}  // namespace fichier_net_base_kill_test
}  // namespace ks
