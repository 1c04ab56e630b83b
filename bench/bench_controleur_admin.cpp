// Users created by the administration client of KsControleur, one call each,
// against SQLite inserting the same rows one transaction each.
//
// BM_CreationsAdministration: the controller (TControleurKS over a users base
// of 5,000 users in a temporary folder) in the benchmark's process; two
// copies of its users base in two other processes (this program run with
// --copie <port>), each logged in as the super user, holding the whole base
// and receiving every change, waiting in its event loop as a program does;
// the client logged in as the super user makes
// 1,000 calls of IServiceUtilisateur::Creer as `KsControleur --admin
// creer-utilisateur` makes its one (its connection, its party 8, the remote
// proxies of the users-base services). Each call is one transaction of the
// controller's base, one commit of its file's journal (flushed before the
// answer; the file written whole when the journal outgrows it) and sent to
// both copies. An iteration ends when both copies hold the 1,000th user. The
// 1,000 users are deleted again, untimed, the copies waited for, so that
// every repetition starts from the base of 5,000.
// BM_CreationsSqlite (the peer): a table of the same 5,000 rows in a file
// (WAL, synchronous=FULL, a unique index on the login), the same 1,000 rows
// inserted one transaction each; deleted again, untimed.
// The goal: at most 3 times SQLite's time. The table at the end gives the
// medians of the runs and the ratio.
//
// Run pinned (taskset -c K): the copies inherit the affinity, so the
// controller, the client and both copies share the core.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RapporteurMedianes.h"
#include "controleur/testing/ControleurKSEssai.h"
#include "core/application/BouclePrincipale.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"
#include "programme/Programme.h"

namespace ks::bench_controleur_admin {

constexpr int cBase = 5000;
constexpr int cCreations = 1000;
const int cDelai = qEnvironmentVariableIntValue("KS_BANC_DELAI") ?: 120000;

QString LoginBase(int ANumero) { return QStringLiteral("base%1").arg(ANumero); }
QString LoginCree(int ATour, int ANumero) { return QStringLiteral("cree%1-%2").arg(ATour).arg(ANumero); }

// ---------------------------------------------------------------------------
// A copy (this program run with --copie <port>): logs in, receives the whole
// base, then answers each line of its input, "present L" or "absent L", with
// "ok" once its copy holds the login L (or no longer holds it).

int ExecuterCopie(uint16_t APort) {
  Ptr<IInformationApplication> information =
      Nouveau<TInformationApplicationKS>(TypeGenreApplicationQuarn::GAQ_Controleur);
  test::TExtensionEssai<IInformationApplication> informationRecensee{information.get()};
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TGestionBaseUtilisateurs> copie = Nouveau<TGestionBaseUtilisateurs>(
      Nouveau<TInstanciateurBaseUTIKSClient>(&evenements).get(), QString(), QString(), &evenements);
  copie->Creer();
  test::TExtensionEssai<IGestionNetBaseUtilisateurs> recensee{copie.get()};
  int statut = 1;
  {
    test::TClientControleurKSEssai client(APort, TypeGenreProcess::GP_Client);
    // The change orders reach the copy through the connection's parties.
    test::TExtensionEssai<IGestionnaireInterlocuteurs> parties{client.Interlocuteurs.get()};
    QString erreur;
    if (client.Loguer(QStringLiteral("SPR"), test::TControleurKSEssai::MotDePasseSPR) ==
            TypeResultatReponseLogin::LoginOk &&
        DemanderBaseUtilisateurs(client.Partie8.get(), PartieUTIComplete, erreur)) {
      std::printf("pret\n");
      std::fflush(stdout);
      TBaseXiUTI& base = *copie->GetBaseXiUTI();
      // The copy waits in its event loop as a program does (the core it
      // shares with the controller is not spun away): woken by the
      // connection, by its input, or by a timer that bounds a wait.
      QSocketNotifier entree(STDIN_FILENO, QSocketNotifier::Read);
      bool lisible = false;
      QObject::connect(&entree, &QSocketNotifier::activated, [&] {
        lisible = true;
        entree.setEnabled(false);
      });
      QTimer reveil;
      reveil.start(100);
      const auto attendre = [](const std::function<bool()>& ACondition, qint64 ADelai) {
        QElapsedTimer chrono;
        chrono.start();
        while (!ACondition() && chrono.elapsed() < ADelai) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return ACondition();
      };
      std::string ligne;
      for (;;) {
        attendre([&] { return lisible; }, std::numeric_limits<qint64>::max());
        char c = 0;
        if (read(STDIN_FILENO, &c, 1) != 1) break;
        if (c != '\n') {
          ligne += c;
          continue;
        }
        lisible = false;
        entree.setEnabled(true);
        const bool present = ligne.rfind("present ", 0) == 0;
        const QString login = QString::fromStdString(ligne.substr(ligne.find(' ') + 1));
        ligne.clear();
        const bool atteint =
            attendre([&] { return (base.Utilisateurs()->ChercherParLogin(login) != 0) == present; }, cDelai);
        if (!atteint)
          std::fprintf(stderr, "copie: %d utilisateurs, %s %s\n", int(base.Utilisateurs()->NombreArticles()),
                       present ? "present" : "absent", qPrintable(login));
        std::printf(atteint ? "ok\n" : "delai\n");
        std::fflush(stdout);
      }
      statut = 0;
    } else {
      std::fprintf(stderr, "copie: %s\n", qPrintable(erreur));
    }
  }
  copie->Liberer();
  return statut;
}

// ---------------------------------------------------------------------------
// The controller, its administration client and the two copies, made on first use.

class TControleurBanc {
 public:
  static TControleurBanc& Instance() {
    if (!Seul) Seul.reset(new TControleurBanc());
    return *Seul;
  }
  // Stops the copies and frees the controller, before the program's end.
  static void Detruire() {
    if (Seul) Seul->Arreter();
    Seul.reset();
  }
  bool Pret() {
    if (FDemarre) return FPret;
    FDemarre = true;
    for (int i = 0; i < cBase; ++i) FEssai.CreerUtilisateur(LoginBase(i), QString());
    for (QProcess& copie : FCopies) {
      copie.setProcessChannelMode(QProcess::ForwardedErrorChannel);
      copie.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--copie"), QString::number(FEssai.Port())});
    }
    for (QProcess& copie : FCopies)
      if (!Reponse(copie, "pret")) return false;
    FClient = std::make_unique<test::TClientControleurKSEssai>(FEssai.Port());
    FPret = FClient->Loguer(QStringLiteral("SPR"), test::TControleurKSEssai::MotDePasseSPR) ==
            TypeResultatReponseLogin::LoginOk;
    return FPret;
  }
  // The 1,000 users of ATour, one call each; false on a refusal.
  bool Creer(int ATour, std::vector<uint32_t>& ANumeros) {
    ANumeros.clear();
    try {
      FClient->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) {
        for (int i = 1; i <= cCreations; ++i) {
          TypeLoginChiffre login;
          login.SetValeurEnClair(LoginCree(ATour, i));
          uint32_t numero = 0;
          S.Creer(QString(), QStringLiteral("Nom %1").arg(i), QString(), login, GenreUtilisateurStandard, numero);
          ANumeros.push_back(numero);
        }
      });
    } catch (const Exception&) {
      return false;
    }
    return true;
  }
  bool Supprimer(const std::vector<uint32_t>& ANumeros) {
    try {
      FClient->Appeler<IServiceUtilisateur>([&](IServiceUtilisateur& S) {
        for (uint32_t numero : ANumeros) S.Supprimer(numero);
      });
    } catch (const Exception&) {
      return false;
    }
    return true;
  }
  // Both copies asked, then waited for: whether they hold ALogin (APresent) or not.
  bool CopiesAJour(const QString& ALogin, bool APresent) {
    const QByteArray ligne = QByteArray(APresent ? "present " : "absent ") + ALogin.toUtf8() + '\n';
    for (QProcess& copie : FCopies) copie.write(ligne);
    for (QProcess& copie : FCopies)
      if (!Reponse(copie, "ok")) return false;
    return true;
  }
  ~TControleurBanc() = default;

 private:
  static inline std::unique_ptr<TControleurBanc> Seul;

  void Arreter() {
    FClient.reset();
    for (QProcess& copie : FCopies) {
      if (copie.state() == QProcess::NotRunning) continue;
      copie.closeWriteChannel();
      if (!test::AttendreClientServeurEssai([&] { return copie.state() == QProcess::NotRunning; }, 10000))
        copie.kill();
      copie.waitForFinished(1000);
    }
  }

  TControleurBanc() = default;
  // Runs the loop (the controller answers meanwhile) until ACopie says AAttendu.
  bool Reponse(QProcess& ACopie, const char* AAttendu) {
    if (!test::AttendreClientServeurEssai([&] { return ACopie.canReadLine() || ACopie.state() == QProcess::NotRunning; },
                                          cDelai))
      return false;
    return ACopie.readLine().trimmed() == AAttendu;
  }

  test::TControleurKSEssai FEssai;
  QProcess FCopies[2];
  std::unique_ptr<test::TClientControleurKSEssai> FClient;
  bool FDemarre = false;
  bool FPret = false;
};

void BM_CreationsAdministration(benchmark::State& AEtat) {
  TControleurBanc& banc = TControleurBanc::Instance();
  if (!banc.Pret()) return AEtat.SkipWithError("controleur ou copies");
  static int tour = 0;
  std::vector<uint32_t> numeros;
  for (auto _ : AEtat) {
    ++tour;
    QElapsedTimer chrono;
    chrono.start();
    if (!banc.Creer(tour, numeros)) return AEtat.SkipWithError("creation refusee");
    if (!banc.CopiesAJour(LoginCree(tour, cCreations), true)) return AEtat.SkipWithError("copies");
    AEtat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
    if (!banc.Supprimer(numeros) || !banc.CopiesAJour(LoginCree(tour, cCreations), false))
      return AEtat.SkipWithError("remise en etat");
  }
  AEtat.SetItemsProcessed(AEtat.iterations() * cCreations);
}
BENCHMARK(BM_CreationsAdministration)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// ---------------------------------------------------------------------------
// The peer: SQLite in a file, WAL, synchronous=FULL.

class TSqliteBanc {
 public:
  TSqliteBanc() {
    const std::string nom = (FDossier.path() + QStringLiteral("/utilisateurs.db")).toStdString();
    if (sqlite3_open_v2(nom.c_str(), &FBase, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
      return;
    FPret = Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
            Exec("CREATE TABLE utilisateurs(numero INTEGER PRIMARY KEY, login TEXT NOT NULL UNIQUE, nom TEXT, "
                 "prenom TEXT, civilite TEXT, genre INTEGER)") &&
            Exec("BEGIN");
    for (int i = 0; FPret && i < cBase; ++i) FPret = Inserer(LoginBase(i), QStringLiteral("base"));
    FPret = FPret && Exec("COMMIT");
  }
  ~TSqliteBanc() {
    sqlite3_finalize(FInsertion);
    sqlite3_close(FBase);
  }
  bool Pret() const { return FPret; }
  bool Exec(const char* ASql) { return sqlite3_exec(FBase, ASql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  bool Inserer(const QString& ALogin, const QString& ANom) {
    if (!FInsertion &&
        sqlite3_prepare_v2(FBase, "INSERT INTO utilisateurs(login, nom, prenom, civilite, genre) VALUES(?, ?, '', '', 0)",
                           -1, &FInsertion, nullptr) != SQLITE_OK)
      return false;
    const QByteArray login = ALogin.toUtf8(), nom = ANom.toUtf8();
    sqlite3_bind_text(FInsertion, 1, login.constData(), int(login.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(FInsertion, 2, nom.constData(), int(nom.size()), SQLITE_TRANSIENT);
    const bool fait = sqlite3_step(FInsertion) == SQLITE_DONE;
    sqlite3_reset(FInsertion);
    return fait;
  }

 private:
  QTemporaryDir FDossier;
  sqlite3* FBase = nullptr;
  sqlite3_stmt* FInsertion = nullptr;
  bool FPret = false;
};

void BM_CreationsSqlite(benchmark::State& AEtat) {
  static TSqliteBanc banc;
  if (!banc.Pret()) return AEtat.SkipWithError("sqlite");
  static int tour = 0;
  for (auto _ : AEtat) {
    ++tour;
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 1; i <= cCreations; ++i)
      if (!banc.Exec("BEGIN") || !banc.Inserer(LoginCree(tour, i), QStringLiteral("Nom %1").arg(i)) ||
          !banc.Exec("COMMIT"))
        return AEtat.SkipWithError("insertion");
    AEtat.SetIterationTime(double(chrono.nsecsElapsed()) / 1e9);
    if (!banc.Exec("DELETE FROM utilisateurs WHERE login LIKE 'cree%'")) return AEtat.SkipWithError("remise en etat");
  }
  AEtat.SetItemsProcessed(AEtat.iterations() * cCreations);
}
BENCHMARK(BM_CreationsSqlite)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace ks::bench_controleur_admin

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserProgramme();
  int statut = 0;
  if (argc == 3 && std::string(argv[1]) == "--copie") {
    statut = ks::bench_controleur_admin::ExecuterCopie(uint16_t(std::stoi(argv[2])));
  } else {
    benchmark::Initialize(&argc, argv);
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto nous = rapporteur.MedianeReelle("BM_CreationsAdministration");
    const auto sqlite = rapporteur.MedianeReelle("BM_CreationsSqlite");
    if (nous && sqlite)
      std::printf("\n1,000 users created one call each, two copies: median %.1f ms; SQLite %.1f ms; %.2fx the time "
                  "(goal at most 3x)\n",
                  *nous, *sqlite, *nous / *sqlite);
    benchmark::Shutdown();
    ks::bench_controleur_admin::TControleurBanc::Detruire();
  }
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserProgramme();
  return statut;
}
