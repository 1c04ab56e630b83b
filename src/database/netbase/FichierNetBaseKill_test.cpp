// Commits against a server killed at any moment: a child process opens the
// base as the server does (LireBaseDepuisFichiers, for writing), then
// commits transactions of 1 to 120 rooms through the real journal (each
// record flushed in the commit file, then its blocks appended to the base
// file), saving the base now and then, and reports each commit once it
// returned. It is killed (SIGKILL) after a random number of reports and a
// random delay, often inside a commit. After each kill the base is opened as
// the server does, for reading only (nothing to say), then for writing (a
// record cut by the kill cut off, blocks the kill kept from the base file
// given back, said): it holds exactly the commits 1..m, each whole, with m
// the last reported or the one after it (done, not yet reported). The next
// child goes on from that file.
//
// A second test stops the child between the two writes of a commit (its
// record flushed, its blocks not yet in the base file) and kills it there.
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
#include <functional>
#include <random>
#include <thread>

#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "database/base/BaseXi.h"
#include "database/fichier/FichierNetBase.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace fichier_net_base_kill_test {

using M = TypeModeOuvertureFichier;

constexpr int cTailleMaxCommit = 120;
constexpr int cCommitsParSauvegarde = 7;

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

// The child: goes on from what the file holds, forever; writes "k\n" after
// commit k returned. AFabrique (optional) makes its base file object.
[[noreturn]] void ServeurKill(const QString& AChemin, int ATube, uint32_t AGraine,
                              std::function<Ptr<TFichierNetBase>(TNetBase*)> AFabrique = {}) {
  essai::CoteTransDisque serveur(AChemin, std::move(AFabrique));
  if (serveur.OuvrirCommeLeServeur(M::GOF_LectureEcriture).Levee) ::_exit(2);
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
      serveur.base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
      if (erreur) ::_exit(7);
    }
  }
}

// A child started on AChemin, with the read end of its pipe.
struct EnfantKill {
  pid_t Pid = -1;
  int Tube = -1;
};

EnfantKill LancerKill(const QString& AChemin, uint32_t AGraine,
                      std::function<Ptr<TFichierNetBase>(TNetBase*)> AFabrique = {}) {
  int tube[2];
  if (::pipe(tube) != 0) return {};
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(tube[0]);
    // The child never returns into the test program: whatever it raises ends it.
    try {
      ServeurKill(AChemin, tube[1], AGraine, std::move(AFabrique));
    } catch (...) {
      ::_exit(3);
    }
  }
  ::close(tube[1]);
  return {enfant, tube[0]};
}

// Reads the child's reports until AArret says stop (or a minute passed).
QByteArray LireRapportsKill(int ATube, const std::function<bool(const QByteArray&)>& AArret) {
  QByteArray rapports;
  char tampon[4096];
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!AArret(rapports) && std::chrono::steady_clock::now() < limite) {
    pollfd attente{ATube, POLLIN, 0};
    if (::poll(&attente, 1, 100) <= 0) continue;
    const ssize_t lu = ::read(ATube, tampon, sizeof tampon);
    if (lu <= 0) break;  // the child ended by itself: seen by its status
    rapports.append(tampon, lu);
  }
  return rapports;
}

// Kills the child; whether it was still running; the reports left in its pipe appended.
bool TuerKill(const EnfantKill& AEnfant, QByteArray& ARapports) {
  ::kill(AEnfant.Pid, SIGKILL);
  int statut = 0;
  ::waitpid(AEnfant.Pid, &statut, 0);
  char tampon[4096];
  for (ssize_t lu; (lu = ::read(AEnfant.Tube, tampon, sizeof tampon)) > 0;) ARapports.append(tampon, lu);
  ::close(AEnfant.Tube);
  return WIFSIGNALED(statut);
}

// The last commit ARapports report (ADefaut when none).
int DernierRapporte(const QByteArray& ARapports, int ADefaut) {
  int rapporte = ADefaut;
  for (const QByteArray& ligne : ARapports.split('\n'))
    if (!ligne.isEmpty() && ligne != "F") rapporte = ligne.toInt();
  return rapporte;
}

// After a kill: the base opened for reading only (nothing said), then for
// writing (only a commit cut by the kill, cut off, or blocks given back);
// the commits it holds (the same both times).
int RouvrirApresKill(const QString& AChemin, QString& ADefaut) {
  int lusEnLecture = -1;
  {
    essai::CoteTransDisque lecture(AChemin);
    const essai::OuvertureEssai o = lecture.OuvrirCommeLeServeur(M::GOF_LectureSeule);
    if (o.Levee || !o.Reponse.isEmpty()) ADefaut = QStringLiteral("en lecture : ") + o.Reponse;
    const CommitsLus lus = CommitsDe(lecture);
    if (!lus.Defaut.isEmpty()) ADefaut = lus.Defaut;
    lusEnLecture = lus.Dernier;
  }
  essai::CoteTransDisque ecriture(AChemin);
  const essai::OuvertureEssai o = ecriture.OuvrirCommeLeServeur(M::GOF_LectureEcriture);
  if (o.Levee || (!o.Reponse.isEmpty() && !o.Reponse.contains(QStringLiteral("coupé par un arrêt")) &&
                  !o.Reponse.contains(QStringLiteral("validations rétablies"))))
    ADefaut = QStringLiteral("en écriture : ") + o.Reponse;
  const CommitsLus lus = CommitsDe(ecriture);
  if (!lus.Defaut.isEmpty()) ADefaut = lus.Defaut;
  if (lus.Dernier != lusEnLecture) ADefaut = QStringLiteral("%1 commits en lecture, %2 en écriture").arg(lusEnLecture).arg(lus.Dernier);
  return lus.Dernier;
}

int EntierEnvironnementKill(const char* ANom, int ADefaut) {
  const QByteArray valeur = qgetenv(ANom);
  return valeur.isEmpty() ? ADefaut : valeur.toInt();
}

class FichierNetBaseKill : public ::testing::Test {
 protected:
  void SetUp() override {
    Chemin = Dossier.filePath(QStringLiteral("Kill.kal"));
    essai::CoteTransDisque initiale(Chemin);
    Ptr<IResultat> erreur;
    initiale.fichier->Creer(M::GOF_LectureEcriture, erreur);
    initiale.fichier->Ecrire(nullptr, nullptr, erreur);
    ASSERT_FALSE(erreur);
  }

  essai::InformationApplicationEssai Information;
  QTemporaryDir Dossier;
  QString Chemin;
};

TEST_F(FichierNetBaseKill, UnServeurTueEnPleinCommitRouvreAvecSesCommitsEntiersEtContinue) {
  const uint32_t graine =
      uint32_t(EntierEnvironnementKill("KS_KILL_JOURNAL_GRAINE", int(std::random_device()() & 0x7FFFFFFF)));
  const int arrets = EntierEnvironnementKill("KS_KILL_JOURNAL_ARRETS", 12);
  std::printf("graine %u (KS_KILL_JOURNAL_GRAINE)\n", graine);
  std::mt19937 aleatoire(graine);
  int derniersLus = 0;
  for (int arret = 1; arret <= arrets; ++arret) {
    SCOPED_TRACE(testing::Message() << "graine " << graine << ", arrêt " << arret);
    const EnfantKill enfant = LancerKill(Chemin, aleatoire());
    ASSERT_GT(enfant.Pid, 0);
    // The kill comes after a number of the child's reports (a slow machine
    // or a sanitizer slows the child, not the test's reach), then a delay.
    const int attendus = 1 + int(aleatoire() % 8);
    QByteArray rapports =
        LireRapportsKill(enfant.Tube, [&](const QByteArray& ARapports) { return ARapports.count('\n') >= attendus; });
    std::this_thread::sleep_for(std::chrono::microseconds(aleatoire() % 4000));
    ASSERT_TRUE(TuerKill(enfant, rapports)) << "the server stopped by itself";
    const int rapporte = DernierRapporte(rapports, derniersLus);
    QString defaut;
    const int lus = RouvrirApresKill(Chemin, defaut);
    ASSERT_TRUE(defaut.isEmpty()) << defaut.toStdString();
    EXPECT_GE(lus, rapporte);
    EXPECT_LE(lus, rapporte + 1);
    derniersLus = lus;
  }
  std::printf("%d commits\n", derniersLus);
  EXPECT_GT(derniersLus, arrets);
}

// A base file object that stops its process for good once the record of
// its commit number Arret is flushed in the commit file, before the
// commit's blocks reach the base file, after writing "F" to Tube.
class TFichierNetBaseArretEntreEcritures : public TFichierNetBase {
  KS_CLASSE(TFichierNetBaseArretEntreEcritures, TFichierNetBase)
 public:
  TFichierNetBaseArretEntreEcritures(TNetBase* ABase, int AArret, int ATube)
      : TFichierNetBase(ABase, nullptr, QStringLiteral(".kal")), FArret(AArret), FTube(ATube) {}

 protected:
  bool SynchroniserFichier(TFileStream& AFichier) override {
    const bool synchronise = TFichierNetBase::SynchroniserFichier(AFichier);
    if (AFichier.FileName().endsWith(QStringLiteral(".commits")) && ++FCommits == FArret) {
      (void)!::write(FTube, "F\n", 2);
      for (;;) ::pause();
    }
    return synchronise;
  }

 private:
  int FArret;
  int FTube;
  int FCommits = 0;
};

TEST_F(FichierNetBaseKill, UnServeurTueEntreLEnregistrementEtLesBlocsGardeLeCommit) {
  int derniersLus = 0;
  for (const int arret : {1, 3, 8}) {
    SCOPED_TRACE(arret);
    int tube[2];
    ASSERT_EQ(::pipe(tube), 0);
    const int ecriture = tube[1];
    const EnfantKill enfant = [&] {
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(tube[0]);
        try {
          ServeurKill(Chemin, ecriture, uint32_t(arret), [&](TNetBase* ABase) {
            return Nouveau<TFichierNetBaseArretEntreEcritures>(ABase, arret, ecriture);
          });
        } catch (...) {
          ::_exit(3);
        }
      }
      ::close(tube[1]);
      return EnfantKill{pid, tube[0]};
    }();
    ASSERT_GT(enfant.Pid, 0);
    QByteArray rapports = LireRapportsKill(enfant.Tube, [](const QByteArray& ARapports) {
      return ARapports.endsWith("F\n");
    });
    ASSERT_TRUE(rapports.endsWith("F\n")) << rapports.toStdString();
    ASSERT_TRUE(TuerKill(enfant, rapports));
    // The commit in flight was flushed in its record, not reported: it is
    // there, its blocks given back to the base file.
    const int rapporte = DernierRapporte(rapports, derniersLus);
    QString defaut;
    const int lus = RouvrirApresKill(Chemin, defaut);
    ASSERT_TRUE(defaut.isEmpty()) << defaut.toStdString();
    EXPECT_EQ(lus, rapporte + 1);
    derniersLus = lus;
  }
}

}  // namespace fichier_net_base_kill_test
}  // namespace ks
