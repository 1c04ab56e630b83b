// The HTTP client's asynchronous requests against a bare libcurl loop.
//
// A loopback HTTP server (libmicrohttpd answering from its own thread, the
// same 1 KiB text for every GET, keep-alive) serves one iteration's 1,000
// GETs.
//
// BM_SessionAsynchrone: 1,000 TRequeteHttp made and executed one after the
// other through a TClientHttp of the process-wide asynchronous session: each
// runs on libcurl's multi interface driven by the main loop, the caller
// waiting on a wait object that handles messages, the connection kept alive
// between them. BM_PairCurlEasy, the peer: one libcurl easy handle reused
// for the 1,000 GETs (keep-alive), the body appended to a buffer, the least
// a program can do with the library. BM_SessionSynchrone: the same requests
// on the synchronous session, for scale. The goal: the asynchronous session
// at 0.8 of the peer's rate or better.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <microhttpd.h>
#include <netinet/in.h>

#include <QByteArray>
#include <QCoreApplication>
#include <cstdio>

#include "RapporteurMedianes.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "core/application/TraitementsDifferes.h"
#include "core/http/ClientHttp.h"
#include "network/Network.h"

namespace ks::bench_session_http {

constexpr int cRequetes = 1000;
constexpr char cChemin[] = "/page";

// The loopback server: the page for every request, from the library's thread.
class TServeurBanc {
 public:
  TServeurBanc() : FPage(1024, 'k') {
    FDaemon = MHD_start_daemon(MHD_USE_EPOLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG, 0, nullptr, nullptr,
                               &TServeurBanc::Acces, this, MHD_OPTION_SOCK_ADDR, &FAdresse, MHD_OPTION_END);
    if (FDaemon) FPort = MHD_get_daemon_info(FDaemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    FReponse = MHD_create_response_from_buffer(size_t(FPage.size()), FPage.data(), MHD_RESPMEM_PERSISTENT);
    MHD_add_response_header(FReponse, "Content-Type", "text/plain");
  }
  ~TServeurBanc() {
    if (FDaemon) MHD_stop_daemon(FDaemon);
    MHD_destroy_response(FReponse);
  }
  uint16_t Port() const { return FPort; }

 private:
  // The answer goes once the request is whole (its first call only tells of
  // its headers): one queued before keeps the library from keeping the
  // connection alive.
  static MHD_Result Acces(void* AServeur, MHD_Connection* AConnexion, const char*, const char*, const char*,
                          const char*, size_t* ATaille, void** AContexte) {
    static int vue;
    if (!*AContexte) {
      *AContexte = &vue;
      return MHD_YES;
    }
    if (*ATaille != 0) {
      *ATaille = 0;
      return MHD_YES;
    }
    return MHD_queue_response(AConnexion, MHD_HTTP_OK, static_cast<TServeurBanc*>(AServeur)->FReponse);
  }

  QByteArray FPage;
  MHD_Daemon* FDaemon = nullptr;
  MHD_Response* FReponse = nullptr;
  uint16_t FPort = 0;
  sockaddr_in FAdresse{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
};

TServeurBanc& Serveur() {
  static TServeurBanc serveur;
  return serveur;
}

bool GetsSession(TClientHttp& AClient) {
  for (int i = 0; i < cRequetes; ++i) {
    TRequeteHttp requete(&AClient, QStringLiteral("GET"), QLatin1String(cChemin), false, false,
                         QStringLiteral("HTTP/1.1"));
    requete.Executer({}, {}, false);
    if (requete.FReponse.size() != 1024) return false;
  }
  return true;
}

void MesurerSession(benchmark::State& AEtat, bool AAsynchrone) {
  if (!Serveur().Port()) return AEtat.SkipWithError("écoute");
  const Ptr<IAttenteRetourAsynchrone> attente = CreerAttenteRetourAsynchrone();
  TClientHttp client(AAsynchrone ? attente.get() : nullptr, QStringLiteral("127.0.0.1"), Serveur().Port());
  try {
    if (!GetsSession(client)) return AEtat.SkipWithError("réponse");  // the connection made, untimed
    for (auto _ : AEtat)
      if (!GetsSession(client)) return AEtat.SkipWithError("réponse");
  } catch (const Exception& E) {
    return AEtat.SkipWithError(E.what());
  }
  AEtat.counters["req/s"] = benchmark::Counter(double(AEtat.iterations()) * cRequetes, benchmark::Counter::kIsRate);
}

void BM_SessionAsynchrone(benchmark::State& AEtat) { MesurerSession(AEtat, true); }
BENCHMARK(BM_SessionAsynchrone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SessionSynchrone(benchmark::State& AEtat) { MesurerSession(AEtat, false); }
BENCHMARK(BM_SessionSynchrone)->Unit(benchmark::kMillisecond)->UseRealTime();

size_t RecevoirBanc(char* ADonnees, size_t ATaille, size_t ANombre, void* ACorps) {
  static_cast<QByteArray*>(ACorps)->append(ADonnees, qsizetype(ATaille * ANombre));
  return ATaille * ANombre;
}

void BM_PairCurlEasy(benchmark::State& AEtat) {
  if (!Serveur().Port()) return AEtat.SkipWithError("écoute");
  CURL* curl = curl_easy_init();
  const QByteArray url = QStringLiteral("http://127.0.0.1:%1%2").arg(Serveur().Port()).arg(cChemin).toUtf8();
  QByteArray corps;
  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &RecevoirBanc);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &corps);
  auto gets = [&] {
    for (int i = 0; i < cRequetes; ++i) {
      corps.clear();
      if (curl_easy_perform(curl) != CURLE_OK || corps.size() != 1024) return false;
    }
    return true;
  };
  if (!gets()) return AEtat.SkipWithError("réponse");
  for (auto _ : AEtat)
    if (!gets()) {
      curl_easy_cleanup(curl);
      return AEtat.SkipWithError("réponse");
    }
  curl_easy_cleanup(curl);
  AEtat.counters["req/s"] = benchmark::Counter(double(AEtat.iterations()) * cRequetes, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PairCurlEasy)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_session_http

int main(int argc, char** argv) {
  // The main loop on the program's dispatcher, as KsServeur's (app/main.cpp).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto asynchrone = rapporteur.MedianeReelle("BM_SessionAsynchrone");
  const auto synchrone = rapporteur.MedianeReelle("BM_SessionSynchrone");
  const auto pair = rapporteur.MedianeReelle("BM_PairCurlEasy");
  const double requetes = double(ks::bench_session_http::cRequetes);
  std::printf("\nMedians of the runs, real time; requests/s of %d GETs of 1 KiB over one keep-alive connection\n",
              int(requetes));
  for (const auto& [nom, temps] : {std::pair{"asynchronous session", asynchrone},
                                   std::pair{"synchronous session", synchrone}, std::pair{"libcurl easy loop", pair}})
    if (temps) std::printf("%-22s %10.0f req/s\n", nom, requetes / (*temps / 1000.0));
  if (asynchrone && pair)
    std::printf("asynchronous session / libcurl easy loop: %.2f of the rate (goal: at least 0.8)\n", *pair / *asynchrone);
  benchmark::Shutdown();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
