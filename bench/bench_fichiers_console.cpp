// The web console's largest script, a group file of about 200 KiB, answered
// to a browser's first load: 8 keep-alive connections to 127.0.0.1, one
// request in flight on each, 25 GETs per connection and iteration, deflate
// and gzip accepted, each response read whole. "req/s": requests answered
// per second (real time).
//
// BM_FichiersConsole: the connection server, its declared files' handler in
// resource mode (the group's members read from the program's resources,
// checked against their values and joined once per space, the group kept
// with its deflated form at level 1 while its members' values hold), the
// main thread pumping the exchanges as the program's does.
// BM_Nginx, the peer: nginx (Debian's nginx-light) started in a temporary
// folder with one worker (as the user running the bench), keep-alive, gzip
// at level 1 for the same type, serving the same bytes from a file: it
// compresses every answer, where the handler sends the deflated bytes it
// made for the first (the untimed round). Goal: at least 50% of nginx's
// rate.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>

#include "ClientHttpBanc.h"
#include "RapporteurMedianes.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/OptionsWrapper.h"
#include "core/system/Stream.h"
#include "http/Http.h"
#include "http/server/AiguilleurHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/webfiles/DeclarationFichiersHttp.h"
#include "http/webfiles/ProtectionCRCFichierRessource.h"
#include "http/webfiles/TraitementsFichiersHttp.h"

// Each benchmark builds the same group of generated scripts in memory, puts one server in front of
// it and hands the port and one fixed request to MesurerBanc, which does the timing for both.
// TGroupeBanc supplies the path and the bytes. The console server reads the group through its
// declaration, while nginx reads a copy written under its own root. Objects are declared in order
// of dependency, so each server stops before the group or folder it was given is destroyed. main
// then compares the two median times, and either may be absent.
extern char** environ;

namespace ks::bench_fichiers_console {

constexpr int cConnexions = 8;
constexpr int cRequetesParConnexion = 25;
// Together with the 10240-byte minimum of ScriptMembre this gives 20 x 10240 = 204800 bytes,
// exactly the 200 KiB that BM_FichiersConsole demands. Lowering either number makes that benchmark
// stop with "groupe".
constexpr int cMembres = 20;
// Used in the server's URL, in SetRacine and at the start of the requested path; the three have to
// agree.
constexpr char cRacine[] = "/ks/administration/serveur";

// A script of about 10 KiB: functions, strings and numbers, as the console's.
QByteArray ScriptMembre(int ANumero) {
  QByteArray texte = "// Composant " + QByteArray::number(ANumero) + "\r\n";
  // The seed depends on the member's number alone, so members differ from one another, yet every
  // run and both benchmarks get identical bytes.
  uint32_t graine = 2166136261u ^ uint32_t(ANumero);
  // Whole functions are appended until the limit is reached, so a member is never cut and ends at
  // or slightly above 10240 bytes.
  while (texte.size() < 10240) {
    // Unsigned arithmetic wraps modulo 2^32, which keeps the sequence well defined and the same
    // everywhere.
    graine = graine * 1664525u + 1013904223u;
    const QByteArray n = QByteArray::number(graine % 100000);
    texte += "ObjetComposant" + QByteArray::number(ANumero) + ".prototype.traiter" + n +
             " = function (aElement, aValeur) {\r\n  if (aValeur > " + QByteArray::number(graine % 977) +
             ") {\r\n    aElement.setAttribute(\"data-" + n + "\", GTraductions.getValeur(\"liste.element" + n +
             "\"));\r\n  }\r\n  return aValeur * " + QByteArray::number(graine % 31) + ";\r\n};\r\n";
  }
  return texte;
}

// The declarations and their files in memory, as the program's resources.
class TDeclarationBanc : public TDeclarationFichiersHttp {
  KS_CLASSE(TDeclarationBanc, TDeclarationFichiersHttp)
 public:
  // The map is initialised after the base constructor has run, so LireRessource can serve reads
  // only once construction is over.
  explicit TDeclarationBanc(std::map<QString, QByteArray> ARessources)
      : TDeclarationFichiersHttp(QStringLiteral("main.xml"), QString(), QStringLiteral("B")),
        FRessources(std::move(ARessources)) {}

 protected:
  bool LireRessource(const QString& ANomRessource, QByteArray& AOctets) const override {
    const auto ressource = FRessources.find(ANomRessource);
    // An unknown name answers false and leaves AOctets as it was.
    if (ressource == FRessources.end()) return false;
    AOctets = ressource->second;
    return true;
  }

 private:
  std::map<QString, QByteArray> FRessources;
};

// Builds three layers of resources: the member scripts, the declaration listing them with their
// CRCs, and the main file listing that declaration with its own CRC. The checksums go from the
// inside out, so content must be final before the layer above it is written.
std::unique_ptr<TDeclarationBanc> CreerDeclaration() {
  std::map<QString, QByteArray> ressources;
  QByteArray declaration = "<fichiers regroupementJS=\"s\\g.js\">";
  for (int i = 0; i < cMembres; ++i) {
    const QString nom = QStringLiteral("s\\m%1.js").arg(i);
    const QByteArray octets = ScriptMembre(i);
    ressources[NomRessourceFichierInternet(QStringLiteral("B"), nom)] = octets;
    declaration += "<fichier espace=\"A\"><nom CRC=\"" + TProtectionCRCFichierRessource::CRC32ProtegeOctets(octets).toUtf8() +
                   "\">" + nom.toUtf8() + "</nom></fichier>";
  }
  // The group's own entry carries no CRC, and its name must match the regroupementJS attribute at
  // the head of the declaration.
  declaration += "<fichier commande=\"regrouper\" espace=\"A\"><nom>s\\g.js</nom></fichier></fichiers>";
  ressources[QStringLiteral("B_D_XML")] = declaration;
  // The CRC covers the finished declaration text; anything appended to it after this point would
  // no longer match.
  ressources[QStringLiteral("B_MAIN_XML")] =
      "<declarations><espace valeur=\"0\">A</espace><declaration CRC=\"" +
      TProtectionCRCFichierRessource::CRC32ProtegeOctets(declaration).toUtf8() + "\">D.xml</declaration></declarations>";
  return TDeclarationFichiersInternet::Creer<TDeclarationBanc>(std::move(ressources));
}

struct TGroupeBanc {
  std::unique_ptr<TDeclarationBanc> Declaration = CreerDeclaration();
  QByteArray Chemin;  // the group's path under the base path
  QByteArray Octets;  // its bytes

  TGroupeBanc() {
    const QString valeur = Declaration->GetCRC32Fichier(Declaration->TrouverFichier(QStringLiteral("s\\g.js")), 0);
    // The group's value is part of the address, and the backslash of the declared name becomes a
    // slash: s\g.js in space 0 gives /ks/administration/serveur/E_0_C_<value>/s/g.js.
    Chemin = QByteArray(cRacine) + "/E_0_C_" + valeur.toUtf8() + "/s/g.js";
    std::unique_ptr<TStream> flux = Declaration->GetStreamFichier(QStringLiteral("s\\g.js"), 0);
    // Without a stream Octets stays empty, which the size check in BM_FichiersConsole catches.
    if (flux) {
      Octets.resize(qsizetype(flux->Size()));
      flux->Seek(0, TSeekOrigin::soBeginning);
      flux->Read(Octets.data(), int32_t(Octets.size()));
    }
  }
  QByteArray Requete() const {
    return "GET " + Chemin + " HTTP/1.1\r\nHost: banc\r\nAccept-Encoding: gzip, deflate\r\n\r\n";
  }
};

void MesurerBanc(benchmark::State& AEtat, uint16_t APort, const QByteArray& ARequete) {
  banc::TClientHttpBanc client(APort, cConnexions, cRequetesParConnexion, ARequete, -1);
  if (!client.Connecte()) return AEtat.SkipWithError("connexions");
  // One round before the loop leaves first-time work, such as joining and compressing the group,
  // out of the measure.
  if (!banc::TourBanc(client)) return AEtat.SkipWithError("échange");
  for (auto _ : AEtat)
    if (!banc::TourBanc(client)) return AEtat.SkipWithError("échange");
  // An iteration counts 8 x 25 = 200 requests; 50 iterations in 2 s give 5000 req/s.
  AEtat.counters["req/s"] =
      benchmark::Counter(double(AEtat.iterations()) * cConnexions * cRequetesParConnexion, benchmark::Counter::kIsRate);
}

void BM_FichiersConsole(benchmark::State& AEtat) {
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
  OptionsCommunProduitsFichiersInternet.ActiverRegroupementJS = true;
  TGroupeBanc groupe;
  if (groupe.Octets.size() < 200 * 1024) return AEtat.SkipWithError("groupe");
  Detenu<TAiguilleurHttp> aiguilleur = NouveauDetenu<TAiguilleurHttp>();
  aiguilleur->SetTraitementParDefaut(TypeGenreRequeteHttp::GRH_Get,
                                     std::make_unique<TTraitementRequeteFichierHttpPublie>(groupe.Declaration.get()));
  TGestionnaireCompresseursHttp compresseurs;
  compresseurs.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
  compresseurs.SetActif(true);
  TGestionnaireJournauxHttp journaux;
  // Declared last so that it is destroyed first, ahead of the dispatcher, compressors, logs and
  // group whose addresses it was handed directly or through the handler.
  Detenu<TServeurConnexionHttp> serveur = NouveauDetenu<TServeurConnexionHttp>(
      QStringLiteral("http://127.0.0.1:0%1/").arg(cRacine), nullptr, false, aiguilleur.get(), &compresseurs, &journaux);
  serveur->SetRacine(QString::fromLatin1(cRacine));
  serveur->SetServiceActif(true);
  // The URL asks for port 0, so the port to connect to is known only once the service is active; 0
  // here means it is not listening.
  if (!serveur->PortEcoute()) return AEtat.SkipWithError("écoute");
  MesurerBanc(AEtat, serveur->PortEcoute(), groupe.Requete());
}
BENCHMARK(BM_FichiersConsole)->Unit(benchmark::kMillisecond)->UseRealTime();

// A free port of 127.0.0.1 (taken by the kernel, then let go for nginx).
uint16_t PortLibre() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t taille = sizeof adresse;
  uint16_t port = 0;
  // Port 0 in the address lets the kernel choose, and getsockname tells which port it chose. If
  // either call fails the function returns 0.
  if (::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&adresse), &taille) == 0)
    port = ntohs(adresse.sin_port);
  ::close(s);
  return port;
}

bool Accepte(uint16_t APort) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in adresse{};
  adresse.sin_family = AF_INET;
  adresse.sin_port = htons(APort);
  adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
  ::close(s);
  return ok;
}

// nginx in the foreground in its own folder, stopped with the object.
class TNginxBanc {
 public:
  // Each early return leaves FPid at -1, so Port() answers 0 and the destructor has nothing to
  // stop.
  TNginxBanc(const QTemporaryDir& ADossier, const TGroupeBanc& AGroupe) {
    const QString racine = ADossier.path();
    // The request path is recreated under www, the configured root, so the request sent to the
    // console server finds this file unchanged.
    const QString fichier = racine + QStringLiteral("/www") + QString::fromUtf8(AGroupe.Chemin);
    QDir().mkpath(QFileInfo(fichier).path());
    QFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly) || sortie.write(AGroupe.Octets) != AGroupe.Octets.size()) return;
    sortie.close();
    FPort = PortLibre();
    // "daemon off" keeps the spawned process as the nginx master, so FPid is the one to signal and
    // wait for. The script type must appear in both types and gzip_types, or the answers would go
    // out uncompressed. nginx closes a connection after keepalive_requests; at 25 requests a
    // round, 1000000 leaves room for 40000 rounds.
    const QByteArray configuration =
        "user root;\nworker_processes 1;\ndaemon off;\npid " + racine.toUtf8() + "/nginx.pid;\nerror_log " + racine.toUtf8() +
        "/error.log;\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
        "  types { application/x-javascript js; }\n  keepalive_timeout 65;\n  keepalive_requests 1000000;\n"
        "  gzip on;\n  gzip_comp_level 1;\n  gzip_min_length 0;\n  gzip_types application/x-javascript;\n"
        "  client_body_temp_path " + racine.toUtf8() + "/corps;\n  proxy_temp_path " + racine.toUtf8() +
        "/proxy;\n  server {\n    listen 127.0.0.1:" + QByteArray::number(FPort) + ";\n    root " + racine.toUtf8() +
        "/www;\n  }\n}\n";
    QFile conf(racine + QStringLiteral("/nginx.conf"));
    if (!conf.open(QIODevice::WriteOnly) || conf.write(configuration) != configuration.size()) return;
    conf.close();
    const QByteArray programme = "/usr/sbin/nginx";
    const QByteArray chemin = (racine + QStringLiteral("/nginx.conf")).toUtf8();
    const QByteArray prefixe = (racine + u'/').toUtf8();
    const QByteArray erreurs = (racine + QStringLiteral("/error.log")).toUtf8();
    // posix_spawn wants non-const pointers but does not write through them; the byte arrays above
    // own the text and outlive the call.
    char* arguments[] = {const_cast<char*>(programme.constData()), const_cast<char*>("-e"),
                         const_cast<char*>(erreurs.constData()), const_cast<char*>("-p"),
                         const_cast<char*>(prefixe.constData()), const_cast<char*>("-c"),
                         const_cast<char*>(chemin.constData()), nullptr};
    if (::posix_spawn(&FPid, programme.constData(), nullptr, nullptr, arguments, environ) != 0) {
      // The pid is unspecified after a failed spawn, so it is put back to the "not started" value.
      FPid = -1;
      return;
    }
    // Waits for nginx to listen, at most about 200 x 10 ms = 2 s. Running out of tries is not
    // recorded here, because Port() probes again.
    for (int i = 0; i < 200 && !Accepte(FPort); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~TNginxBanc() {
    // Without this guard, kill with a pid of -1 would signal every process the user is allowed to
    // signal.
    if (FPid <= 0) return;
    ::kill(FPid, SIGTERM);
    int statut = 0;
    ::waitpid(FPid, &statut, 0);
  }
  // Each call opens and closes a probe connection, so a non-zero answer means nginx accepted one
  // just now.
  uint16_t Port() const { return FPid > 0 && Accepte(FPort) ? FPort : 0; }

 private:
  pid_t FPid = -1;
  uint16_t FPort = 0;
};

void BM_Nginx(benchmark::State& AEtat) {
  OptionsCommunProduitsFichiersInternet.ActiverLectureRessource = true;
  TGroupeBanc groupe;
  // Declared before nginx, so the folder is removed only after the destructor has waited for the
  // process to end.
  QTemporaryDir dossier;
  TNginxBanc nginx(dossier, groupe);
  if (!nginx.Port()) return AEtat.SkipWithError("nginx (nginx-light installé ?)");
  MesurerBanc(AEtat, nginx.Port(), groupe.Requete());
}
BENCHMARK(BM_Nginx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_fichiers_console

int main(int argc, char** argv) {
  // Qt reads this variable when it creates its event dispatcher, so it is set before the
  // application object; a value already in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  // Qt accepts a custom dispatcher for the main thread only before QCoreApplication is
  // constructed.
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserHttp();
  benchmark::Initialize(&argc, argv);
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto nous = rapporteur.MedianeReelle("BM_FichiersConsole");
  const auto nginx = rapporteur.MedianeReelle("BM_Nginx");
  // Requests per iteration, 200; the medians are in milliseconds, so 20 ms gives 200 / 0.020 =
  // 10000 req/s.
  const double requetes =
      double(ks::bench_fichiers_console::cConnexions * ks::bench_fichiers_console::cRequetesParConnexion);
  std::printf("\nMedians of the runs, real time; requests/s of a 200 KiB group script, compressed, on %d keep-alive "
              "connections\n",
              ks::bench_fichiers_console::cConnexions);
  for (const auto& [nom, temps] : {std::pair{"declared files' handler", nous}, std::pair{"nginx, gzip 1", nginx}})
    if (temps) std::printf("%-26s %10.0f req/s\n", nom, requetes / (*temps / 1000.0));
  // The ratio of the rates is the inverse of the ratio of the times: 50 ms for the handler against
  // 25 ms for nginx prints 50%.
  if (nous && nginx) std::printf("handler / nginx: %.0f%% (goal: at least 50%%)\n", 100.0 * *nginx / *nous);
  benchmark::Shutdown();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserHttp();
  return 0;
}
