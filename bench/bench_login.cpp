// The login to the controller beside a yardstick: complete logins of the
// program's controller client to KsControleur's login manager on loopback,
// against TLS 1.3 handshakes between OpenSSL's s_server and s_time on the
// same loopback. The goal is at least half the handshake rate.
//
// BM_LoginKsControleur: the controller (controleur/ControleurKS.h) over a
// users base of 1,000 users, each with its password, written to its file
// and read back from it before the line runs (as the controller reads its
// ".profils" at its start). One iteration is 100 clients one after the
// other, each a complete login as one of those users (in turn): a new
// controller client (TQsClientControleur) connects, gets its idents,
// exchanges the host descriptors (the controller's version judged), runs
// the whole login (identification, whose challenge the controller tries
// against every user's key; authentication; session key, both flow sides
// enciphered; log-in) through the login manager, and closes. Client and
// controller share the benchmark's thread and main loop. No users base is
// registered on the client side, so no users-base fetch follows the login:
// the figure is the login alone.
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
#include "controleur/ControleurKS.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "programme/InformationApplicationKS.h"
#include "programme/Programme.h"
#include "network/clientserveur/Client.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/plateforme/Sockets.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks::bench_login {

constexpr int cClientsParIteration = 100;
constexpr int cUtilisateurs = 1000;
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

QString LoginBenchNumero(int ANumero) { return QStringLiteral("utilisateur%1").arg(ANumero); }
QString MotDePasseBenchNumero(int ANumero) { return QStringLiteral("Mot de passe %1").arg(ANumero); }

// One complete login of a new client; false on any failure.
bool LoginComplet(uint16_t APort, int ANumero) {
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
    reussi = gestionnaire->Loguer({}, {}, LoginBench(LoginBenchNumero(ANumero)),
                                  MotDePasseBench(MotDePasseBenchNumero(ANumero)), 0, TypeStatutConnexion::DemandeInvite,
                                  false) == TypeResultatReponseLogin::LoginOk &&
             client->ClientTcp()->InfosFluxDonnees().Format[0].Genre == TypeGenreFormatDonnees::GFD_Cryptees;
    interlocuteurs->Vider();
  }
  client->Free();
  return reussi;
}

// The users base of cUtilisateurs users written to its file in ADossier.
void EcrireBaseBench(const QString& ADossier) {
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&evenements, 1);
  Ptr<TGestionBaseUtilisateurs> gestion =
      Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), ADossier, QStringLiteral("Bench.profils"), &evenements);
  gestion->Creer();
  gestion->Ouvrir(true);
  TNetBaseUTI* net = gestion->GetNetBaseUTI();
  net->SuspendreEnregistrement();
  for (int i = 0; i < cUtilisateurs; ++i) {
    TypeUtilisateur ligne{};
    ligne.GenreUtilisateur = GenreUtilisateurStandard;
    ligne.Nom = LoginBenchNumero(i);
    ligne.LoginUtilisateur.SetValeurEnClair(LoginBenchNumero(i));
    ligne.MotDePasse.SetValeurEnClair(MotDePasseBenchNumero(i));
    gestion->GetBaseXiUTI()->Utilisateurs()->CreerArticle(&ligne);
  }
  net->ReprendreEnregistrement();
  gestion->EnregistrerSiNecessaire();
  gestion->Liberer();
}

void BM_LoginKsControleur(benchmark::State& state) {
  QTemporaryDir dossier;
  EcrireBaseBench(dossier.path());
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(&evenements, 1);
  Ptr<TGestionBaseUtilisateurs> gestion =
      Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), dossier.path(), QStringLiteral("Bench.profils"), &evenements);
  gestion->Creer();
  if (gestion->Ouvrir(true) != OuvertureUTILue ||
      gestion->GetBaseXiUTI()->Utilisateurs()->NombreArticles() < cUtilisateurs) {
    gestion->Liberer();
    return state.SkipWithError("base des utilisateurs");
  }
  Ptr<IInformationApplication> information;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(information);
  TReglagesControleur reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  {
    TControleurKS controleur(gestion.get(), information.get(), reglages);
    controleur.Activer();
    int suivant = 0;
    for (auto _ : state)
      for (int i = 0; i < cClientsParIteration; ++i)
        if (!LoginComplet(controleur.PortTcp(), (suivant++ * 37) % cUtilisateurs)) {
          controleur.Desactiver();
          gestion->Liberer();
          return state.SkipWithError("login");
        }
    // Let the closings reach the controller before it stops.
    PomperLogin([&] { return controleur.Tcp().TableClientConnecte()->Count() == 0; }, 5000);
    controleur.Desactiver();
  }
  gestion->Liberer();
  state.SetItemsProcessed(state.iterations() * cClientsParIteration);
}
BENCHMARK(BM_LoginKsControleur)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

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
  ks::InitialiserProgramme();
  // The client judges the controller's version against this one, the product's.
  ks::Ptr<ks::IInformationApplication> information =
      ks::Nouveau<ks::TInformationApplicationKS>(ks::TypeGenreApplicationQuarn::GAQ_Controleur);
  ks::TSingletonDictionnaireExtensions::AjouterExtension(ks::IInformationApplication::IID, information.get());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::TSingletonDictionnaireExtensions::SupprimerExtension(ks::IInformationApplication::IID);
  information = nullptr;
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserProgramme();
  return 0;
}
