// The login to the controller beside a yardstick: complete logins of the
// program's controller client to the test controller on loopback, against
// TLS 1.3 handshakes between OpenSSL's s_server and s_time on the same
// loopback. The goal is at least half the handshake rate.
//
// BM_LoginControleur: one iteration is 100 clients one after the other,
// each a complete login: a new controller client (TQsClientControleur)
// connects to the test controller (network/testing/ControleurEssai.h, with
// its login side LoginControleurEssai.h), gets its idents, exchanges the
// host descriptors (the controller's version judged), runs the whole login
// (identification, authentication, session key, both flow sides
// enciphered, log-in) through the login manager, and closes. Client and
// controller share the benchmark's thread and main loop, as the test
// controller is made. No users base is registered on the client side, so
// no users-base fetch follows the login: the figure is the login alone.
//
// BM_PoigneesTls13: s_server (an ECDSA P-256 certificate made by the
// benchmark, TLS 1.3 only) and s_time -new -tls1_3 (a new full handshake
// per connection, no session reuse), both started by the benchmark and
// inheriting its pinning. One iteration is one s_time run of cSecondesTls
// seconds; its wall time (the process's start included) over the
// connections it counted gives the time of 100 handshakes (manual time).
// Both lines report items_per_second (logins or handshakes per second); the
// ratio is read from the two. Without openssl on the PATH its line is skipped.
//
// Run: taskset -c <core> bench_login --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true, the machine's load written
// beside the figure.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "core/application/ApplicationCommune.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "network/Network.h"
#include "network/clientserveur/Client.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/plateforme/Sockets.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/ControleurEssai.h"
#include "network/testing/LoginControleurEssai.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks::bench_login {

constexpr int cClientsParIteration = 100;
constexpr int cSecondesTls = 2;

// Runs the main loop until AFini() holds; false after ADelai ms.
template <class F>
bool PomperLogin(F AFini, qint64 ADelai) {
  QElapsedTimer chrono;
  chrono.start();
  while (!AFini()) {
    if (chrono.elapsed() > ADelai) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// ---------------------------------------------------------------------------
// The login

TypeLoginChiffre LoginBench(const QString& A) {
  TypeLoginChiffre l;
  l.SetValeurEnClair(A);
  return l;
}
TypeMotDePasseChiffre MotDePasseBench(const QString& A) {
  TypeMotDePasseChiffre m;
  m.SetValeurEnClair(A);
  return m;
}

// One complete login of a new client; false on any failure.
bool LoginComplet(uint16_t APort) {
  Ptr<TQsClientControleur> client = Nouveau<TQsClientControleur>();
  client->SetGenreProduit(TypeProduitQuarnSolvane::PQS_KS);
  client->ConnecterA(QStringLiteral("127.0.0.1"), QString::number(APort));
  bool reussi = PomperLogin(
      [&] { return client->GetIdentConnexionDirecte() != 0 && !client->VersionServeur().Numeros.empty(); }, 10000);
  if (reussi) {
    Ptr<IGestionnaireInterlocuteurs> interlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
    Ptr<IInterlocuteur> partie8;
    CreerInterlocuteurClientUnique(8, static_cast<ICommuniquantReseau*>(client.get()), ProtocoleTcp, partie8,
                                   int32_t(client->GetIdentConnexionDirecte()));
    interlocuteurs->Recenser({8}, partie8.get());
    Ptr<TServiceLoginQuarn> service = Nouveau<TServiceLoginQuarn>(interlocuteurs.get());
    Ptr<TGestionnaireLoginClient> gestionnaire = Nouveau<TGestionnaireLoginClient>(service.get(), client.get(), nullptr);
    reussi = gestionnaire->Loguer(LoginBench(QStringLiteral("admin")), MotDePasseBench(QStringLiteral("Secret!")), {},
                                  {}, 0, TypeStatutConnexion::DemandeInvite, false) == TypeResultatReponseLogin::LoginOk &&
             client->ClientTcp()->InfosFluxDonnees().Format[0].Genre == TypeGenreFormatDonnees::GFD_Cryptees;
    interlocuteurs->Vider();
  }
  client->Free();
  return reussi;
}

void BM_LoginControleur(benchmark::State& state) {
  test::TControleurEssai controleur;
  controleur.Version = TSingletonDictionnaireExtensions::GetParTypeInfo<IInformationApplication>()->Version();
  Ptr<test::TLoginControleurEssai> login = Nouveau<test::TLoginControleurEssai>(controleur);
  login->Utilisateurs.push_back({QStringLiteral("admin"), QStringLiteral("Secret!"), QString(), QString(), 0, 1, 0});
  test::TExtensionEssai<IGestionnaireLoginServeur> recense(login.get());
  controleur.Activer();
  for (auto _ : state)
    for (int i = 0; i < cClientsParIteration; ++i)
      if (!LoginComplet(controleur.PortTcp())) {
        controleur.Desactiver();
        return state.SkipWithError("login");
      }
  // Let the closings reach the controller before it stops.
  PomperLogin([&] { return controleur.Tcp().TableClientConnecte()->Count() == 0; }, 5000);
  controleur.Desactiver();
  state.SetItemsProcessed(state.iterations() * cClientsParIteration);
}
BENCHMARK(BM_LoginControleur)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// ---------------------------------------------------------------------------
// The yardstick

// s_server on a free loopback port with a certificate of its own.
class TServeurTlsBench {
 public:
  TServeurTlsBench() {
    FOpenssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (FOpenssl.isEmpty() || !FDossier.isValid()) return;
    const QString cle = FDossier.filePath(QStringLiteral("cle.pem"));
    const QString certificat = FDossier.filePath(QStringLiteral("certificat.pem"));
    QProcess req;
    req.start(FOpenssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                         QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                         QStringLiteral("-nodes"), QStringLiteral("-keyout"), cle, QStringLiteral("-out"), certificat,
                         QStringLiteral("-subj"), QStringLiteral("/CN=localhost"), QStringLiteral("-days"),
                         QStringLiteral("1")});
    if (!req.waitForFinished(30000) || req.exitCode() != 0) return;
    const uint16_t port = TSocketPosix::EcouterTcp(htonl(INADDR_LOOPBACK), 0).PortLocal();
    FServeur.start(FOpenssl, {QStringLiteral("s_server"), QStringLiteral("-accept"),
                              QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("-cert"), certificat,
                              QStringLiteral("-key"), cle, QStringLiteral("-tls1_3"), QStringLiteral("-quiet")});
    // Ready when it accepts.
    for (int essai = 0; essai < 200; ++essai) {
      TSocketPosix socket = TSocketPosix::ConnecterTcp(htonl(INADDR_LOOPBACK), port);
      if (socket.EstOuvert()) {
        FPort = port;
        return;
      }
      ::usleep(20000);
    }
  }
  ~TServeurTlsBench() {
    if (FServeur.state() == QProcess::NotRunning) return;
    ::kill(pid_t(FServeur.processId()), SIGTERM);
    if (!FServeur.waitForFinished(5000)) FServeur.kill();
  }
  TServeurTlsBench(const TServeurTlsBench&) = delete;
  TServeurTlsBench& operator=(const TServeurTlsBench&) = delete;

  uint16_t Port() const { return FPort; }
  const QString& Openssl() const { return FOpenssl; }

 private:
  QString FOpenssl;
  QTemporaryDir FDossier;
  QProcess FServeur;
  uint16_t FPort = 0;
};

void BM_PoigneesTls13(benchmark::State& state) {
  TServeurTlsBench serveur;
  if (!serveur.Port()) return state.SkipWithError("openssl s_server");
  const QRegularExpression motif(QStringLiteral("(\\d+) connections in [\\d.]+s;"));
  int64_t poignees = 0;
  for (auto _ : state) {
    QProcess temps;
    QElapsedTimer chrono;
    chrono.start();
    temps.start(serveur.Openssl(), {QStringLiteral("s_time"), QStringLiteral("-connect"),
                                    QStringLiteral("127.0.0.1:%1").arg(serveur.Port()), QStringLiteral("-new"),
                                    QStringLiteral("-tls1_3"), QStringLiteral("-time"), QString::number(cSecondesTls)});
    if (!temps.waitForFinished(60000) || temps.exitCode() != 0) return state.SkipWithError("openssl s_time");
    const double secondes = double(chrono.nsecsElapsed()) / 1e9;
    const QRegularExpressionMatch trouve = motif.match(QString::fromLatin1(temps.readAllStandardOutput()));
    const int64_t connexions = trouve.hasMatch() ? trouve.captured(1).toLongLong() : 0;
    if (connexions <= 0) return state.SkipWithError("sortie de s_time");
    poignees += connexions;
    state.SetIterationTime(secondes * cClientsParIteration / double(connexions));
  }
  state.SetItemsProcessed(state.iterations() * cClientsParIteration);
  state.counters["poignees"] = double(poignees);
}
BENCHMARK(BM_PoigneesTls13)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace ks::bench_login

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  // The client judges the controller's version against this one.
  ks::Ptr<ks::IInformationApplication> information = ks::Nouveau<ks::TInformationApplicationProvisoire>(
      ks::TypeGenreApplicationQuarn::GAQ_ServeurDonnees, ks::TypeVersion{4, 1, 2, 7});
  ks::TSingletonDictionnaireExtensions::AjouterExtension(ks::IInformationApplication::IID, information.get());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::TSingletonDictionnaireExtensions::SupprimerExtension(ks::IInformationApplication::IID);
  information = nullptr;
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
