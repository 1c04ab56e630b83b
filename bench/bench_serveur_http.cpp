// The HTTP server against the same library answering the same bytes.
//
// One client thread keeps 50 keep-alive connections to 127.0.0.1; one
// iteration makes 10 requests on each (500 GETs of a 1 KiB text/html page,
// every connection with a request in flight), reading each response whole.
// "req/s" is requests answered per second (real time: several threads);
// "blocs/req" the heap blocks taken per request by every thread (the client's too).
//
// BM_ServeurConnexionHttp: the connection server (TServeurConnexionHttp)
// through its router, a handler answering the page as a stream and
// FinaliserReponse (the compressor manager active, the client asking no
// coding), the main thread pumping the exchanges as the program's does.
// BM_PairRemiseAUnThread, the peer: a minimal server on the same library with
// the same daemon flags and limits, handing each complete request to a second
// thread by suspending its connection and resuming it with the response, the
// same bytes and headers. The goal is the connection server at 70% of the
// peer's rate or better: same library, threads and hand-over, so the ratio is
// the program's own code. BM_PairThreadBibliotheque: the same peer answering
// from the library's own thread (no hand-over), for scale.
// BM_ServeurConnexionHttpJournaux: the connection server with the web
// console's three journals switched on (the events document, the trace of
// exchanges, which writes each page whole, and the message trace) in a
// temporary folder: the cost of journalling every answer on the main thread.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#define KS_BENCH_COMPTER_BLOCS
#include "CompteurAllocations.h"
#include "RapporteurMedianes.h"
#include "core/application/BouclePrincipale.h"
#include "core/application/DispatcheurEpoll.h"
#include "http/Http.h"
#include "http/server/AiguilleurHttp.h"
#include "http/journals/JournauxHttp.h"
#include "http/server/CompresseursHttp.h"
#include "http/server/EvenementsHttp.h"
#include "http/server/ServeurConnexionHttp.h"
#include "http/testing/TraitementsEssai.h"

namespace ks::bench_serveur_http {

constexpr int cConnexions = 50;
constexpr int cRequetesParConnexion = 10;
constexpr char cChemin[] = "/ks/administration/serveur/page.html";

// The client: 50 keep-alive connections driven by one epoll set on a thread of
// its own; Tour() makes one iteration's requests and waits for them.
class TClientBanc {
 public:
  explicit TClientBanc(uint16_t APort) {
    FRequete = QByteArray("GET ") + cChemin + " HTTP/1.1\r\nHost: banc\r\n\r\n";
    FEpoll = ::epoll_create1(EPOLL_CLOEXEC);
    for (int i = 0; i < cConnexions; ++i) {
      const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in adresse{};
      adresse.sin_family = AF_INET;
      adresse.sin_port = htons(APort);
      adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(s);
        continue;
      }
      FConnexions.push_back({s, {}, 0});
    }
    for (std::size_t i = 0; i < FConnexions.size(); ++i) {
      epoll_event e{};
      e.events = EPOLLIN;
      e.data.u64 = i;
      ::epoll_ctl(FEpoll, EPOLL_CTL_ADD, FConnexions[i].Descripteur, &e);
    }
    FThread = std::thread([this] { Servir(); });
  }
  ~TClientBanc() {
    {
      std::lock_guard verrou(FVerrou);
      FArret = true;
    }
    FCondition.notify_all();
    FThread.join();
    for (auto& c : FConnexions) ::close(c.Descripteur);
    ::close(FEpoll);
  }
  bool Connecte() const { return int(FConnexions.size()) == cConnexions; }

  // Starts one iteration's requests; AFini() tells when they are all answered
  // (false with AEchec when a connection failed). The client wakes the main
  // loop when done.
  void Demarrer() {
    std::lock_guard verrou(FVerrou);
    FTour = true;
    FFini = false;
    FCondition.notify_all();
  }
  bool Fini() const { return FFini.load(); }
  bool Echec() const { return FEchec.load(); }

 private:
  struct TConnexionBanc {
    int Descripteur;
    QByteArray Recu;
    int Repondues;
  };

  void Servir() {
    std::vector<epoll_event> evenements(cConnexions);
    for (;;) {
      {
        std::unique_lock verrou(FVerrou);
        FCondition.wait(verrou, [this] { return FTour || FArret; });
        if (FArret) return;
        FTour = false;
      }
      int restantes = 0;
      for (auto& c : FConnexions) {
        c.Repondues = 0;
        c.Recu.clear();
        if (::send(c.Descripteur, FRequete.constData(), size_t(FRequete.size()), MSG_NOSIGNAL) != FRequete.size())
          FEchec = true;
        restantes += cRequetesParConnexion;
      }
      while (restantes > 0 && !FEchec) {
        const int n = ::epoll_wait(FEpoll, evenements.data(), int(evenements.size()), 10000);
        if (n <= 0) {
          FEchec = true;
          break;
        }
        for (int k = 0; k < n; ++k) {
          TConnexionBanc& c = FConnexions[std::size_t(evenements[std::size_t(k)].data.u64)];
          char tampon[16384];
          const ssize_t lus = ::recv(c.Descripteur, tampon, sizeof tampon, MSG_DONTWAIT);
          if (lus <= 0) {
            if (lus == 0 || (errno != EAGAIN && errno != EINTR)) FEchec = true;
            continue;
          }
          c.Recu.append(tampon, qsizetype(lus));
          for (;;) {
            const qsizetype fin = c.Recu.indexOf("\r\n\r\n");
            if (fin < 0) break;
            const qsizetype place = c.Recu.indexOf("Content-Length:", 0);
            const qsizetype longueur =
                place < 0 || place > fin ? 0 : c.Recu.mid(place + 15, c.Recu.indexOf("\r\n", place) - place - 15).trimmed().toLongLong();
            if (c.Recu.size() < fin + 4 + longueur) break;
            if (!c.Recu.startsWith("HTTP/1.1 200") || longueur != 1024) FEchec = true;
            c.Recu.remove(0, fin + 4 + longueur);
            --restantes;
            if (++c.Repondues < cRequetesParConnexion &&
                ::send(c.Descripteur, FRequete.constData(), size_t(FRequete.size()), MSG_NOSIGNAL) != FRequete.size())
              FEchec = true;
          }
        }
      }
      FFini = true;
      TBouclePrincipale::Reveiller();
    }
  }

  QByteArray FRequete;
  int FEpoll = -1;
  std::vector<TConnexionBanc> FConnexions;
  std::thread FThread;
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FTour = false;
  bool FArret = false;
  std::atomic<bool> FFini{false};
  std::atomic<bool> FEchec{false};
};

// Runs the main loop (its idle services: the connection server's pump) until
// the client's iteration is over; the client wakes it.
bool TourBanc(TClientBanc& AClient) {
  AClient.Demarrer();
  bool fini = AClient.Fini();
  const TGestionnaireIdle precedent = TBouclePrincipale::DefinirGestionnaireIdle([&](bool& ATermine) {
    TBouclePrincipale::InvoquerServicesIdle(ATermine);
    fini = fini || AClient.Fini();
  });
  while (!fini) {
    TBouclePrincipale::TraiterMessageOuAttendre(&fini);
    fini = fini || AClient.Fini();
  }
  TBouclePrincipale::DefinirGestionnaireIdle(precedent);
  return !AClient.Echec();
}

void MesurerBanc(benchmark::State& AEtat, uint16_t APort) {
  TClientBanc client(APort);
  if (!client.Connecte()) return AEtat.SkipWithError("connexions");
  // Connections warmed up, untimed.
  if (!TourBanc(client)) return AEtat.SkipWithError("échange");
  const int64_t blocsAvant = bench::NombreBlocs();
  for (auto _ : AEtat)
    if (!TourBanc(client)) return AEtat.SkipWithError("échange");
  AEtat.counters["blocs/req"] = double(bench::NombreBlocs() - blocsAvant) /
                                (double(AEtat.iterations()) * cConnexions * cRequetesParConnexion);
  AEtat.counters["req/s"] = benchmark::Counter(double(AEtat.iterations()) * cConnexions * cRequetesParConnexion,
                                               benchmark::Counter::kIsRate);
}

// The connection server answering the page; with AJournaux, the console's
// three journals on.
void MesurerServeurConnexion(benchmark::State& AEtat, TGestionnaireJournauxHttp* AJournaux) {
  Detenu<TAiguilleurHttp> aiguilleur = NouveauDetenu<TAiguilleurHttp>();
  aiguilleur->AjouterLienUrl(TypeGenreRequeteHttp::GRH_Get, "/page.html",
                             std::make_unique<test::TTraitementFixeEssai>(test::PageEssai1Kio(), QStringLiteral("text/html")));
  TGestionnaireCompresseursHttp compresseurs;
  compresseurs.AjouterCompresseur(Nouveau<TZCompresseurHttp>().get());
  compresseurs.SetActif(true);
  Detenu<TServeurConnexionHttp> serveur = NouveauDetenu<TServeurConnexionHttp>(
      QStringLiteral("http://127.0.0.1:0/ks/administration/serveur/"), nullptr, false, aiguilleur.get(), &compresseurs,
      AJournaux);
  serveur->SetRacine(QStringLiteral("/ks/administration/serveur"));
  serveur->SetServiceActif(true);
  if (!serveur->PortEcoute()) return AEtat.SkipWithError("écoute");
  MesurerBanc(AEtat, serveur->PortEcoute());
}

void BM_ServeurConnexionHttp(benchmark::State& AEtat) { MesurerServeurConnexion(AEtat, nullptr); }
BENCHMARK(BM_ServeurConnexionHttp)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ServeurConnexionHttpJournaux(benchmark::State& AEtat) {
  QTemporaryDir dossier;
  const QString console = dossier.path() + QStringLiteral("/Journaux/Console/");
  auto evenements = NouveauDetenu<TJournalHttpEvenementsStats>(
      QStringLiteral("Console_Evenements"), console + QStringLiteral("Evenements/.log"), true, 5, true, QString());
  auto traces = NouveauDetenu<TTraceHttpCommun>(QStringLiteral("Console_Traces"), console + QStringLiteral("Traces/.txt"),
                                                true, 5, true, QString());
  auto messages = NouveauDetenu<TTraceHttpICS>(QStringLiteral("Console_TracesICS"),
                                               console + QStringLiteral("TracesICS/.txt"), true, 5, true, QString());
  TGestionnaireJournauxHttp journaux;
  for (TJournalHttpCommun* journal : std::initializer_list<TJournalHttpCommun*>{evenements.get(), traces.get(), messages.get()})
    journal->SetActif(true);
  journaux.AjouterJournal(evenements.get());
  journaux.AjouterJournal(traces.get());
  journaux.AjouterJournal(messages.get());
  MesurerServeurConnexion(AEtat, &journaux);
}
BENCHMARK(BM_ServeurConnexionHttpJournaux)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: the library alone, with the connection server's daemon flags and
// limits, answering the page with the same headers.
class TPairBanc {
 public:
  explicit TPairBanc(bool ARemise) : FRemise(ARemise), FPage(test::PageEssai1Kio()) {
    if (ARemise) FTravailleur = std::thread([this] { Travailler(); });
    const TReglagesServeurHttp reglages;
    FDaemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG, 0, nullptr, nullptr,
        &TPairBanc::Acces, this, MHD_OPTION_SOCK_ADDR, &FAdresse, MHD_OPTION_NOTIFY_COMPLETED, &TPairBanc::Fin, this,
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, size_t(reglages.TailleMaxEntetes), MHD_OPTION_CONNECTION_TIMEOUT,
        static_cast<unsigned int>(reglages.DelaiInactivite), MHD_OPTION_CONNECTION_LIMIT,
        static_cast<unsigned int>(reglages.NombreMaxConnexions), MHD_OPTION_PER_IP_CONNECTION_LIMIT,
        static_cast<unsigned int>(reglages.NombreMaxConnexionsParAdresse), MHD_OPTION_END);
    if (FDaemon) FPort = MHD_get_daemon_info(FDaemon, MHD_DAEMON_INFO_BIND_PORT)->port;
  }
  ~TPairBanc() {
    if (FDaemon) MHD_stop_daemon(FDaemon);
    if (FRemise) {
      {
        std::lock_guard verrou(FVerrou);
        FArret = true;
      }
      FCondition.notify_all();
      FTravailleur.join();
    }
  }
  uint16_t Port() const { return FPort; }

 private:
  struct TRequeteBanc {
    bool Remise = false;
    bool Prete = false;
  };

  static MHD_Result Acces(void* ACls, MHD_Connection* AConnexion, const char*, const char*, const char*, const char*,
                          size_t* ATaille, void** AContexte) {
    auto* pair = static_cast<TPairBanc*>(ACls);
    auto* requete = static_cast<TRequeteBanc*>(*AContexte);
    if (!requete) {
      *AContexte = new TRequeteBanc;
      return MHD_YES;
    }
    if (*ATaille != 0) {
      *ATaille = 0;
      return MHD_YES;
    }
    if (pair->FRemise && !requete->Prete) {
      // The whole request goes to the second thread, which resumes it with its response.
      requete->Remise = true;
      MHD_suspend_connection(AConnexion);
      {
        std::lock_guard verrou(pair->FVerrou);
        pair->FFile.push_back({AConnexion, requete});
      }
      pair->FCondition.notify_one();
      return MHD_YES;
    }
    MHD_Response* reponse = MHD_create_response_from_buffer(size_t(pair->FPage.size()),
                                                            const_cast<char*>(pair->FPage.constData()),
                                                            MHD_RESPMEM_MUST_COPY);
    MHD_add_response_header(reponse, "Cache-Control", "no-cache");
    MHD_add_response_header(reponse, "Pragma", "no-cache");
    MHD_add_response_header(reponse, "Content-Type", "text/html; charset=utf-8");
    const MHD_Result resultat = MHD_queue_response(AConnexion, MHD_HTTP_OK, reponse);
    MHD_destroy_response(reponse);
    return resultat;
  }
  static void Fin(void*, MHD_Connection*, void** AContexte, MHD_RequestTerminationCode) {
    delete static_cast<TRequeteBanc*>(*AContexte);
    *AContexte = nullptr;
  }
  void Travailler() {
    for (;;) {
      std::pair<MHD_Connection*, TRequeteBanc*> suivante;
      {
        std::unique_lock verrou(FVerrou);
        FCondition.wait(verrou, [this] { return FArret || !FFile.empty(); });
        if (FArret) return;
        suivante = FFile.front();
        FFile.pop_front();
      }
      suivante.second->Prete = true;
      MHD_resume_connection(suivante.first);
    }
  }

  bool FRemise;
  QByteArray FPage;
  MHD_Daemon* FDaemon = nullptr;
  uint16_t FPort = 0;
  sockaddr_in FAdresse{AF_INET, 0, {htonl(INADDR_LOOPBACK)}, {}};
  std::thread FTravailleur;
  std::mutex FVerrou;
  std::condition_variable FCondition;
  std::deque<std::pair<MHD_Connection*, TRequeteBanc*>> FFile;
  bool FArret = false;
};

void BM_PairRemiseAUnThread(benchmark::State& AEtat) {
  TPairBanc pair(true);
  if (!pair.Port()) return AEtat.SkipWithError("écoute");
  MesurerBanc(AEtat, pair.Port());
}
BENCHMARK(BM_PairRemiseAUnThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PairThreadBibliotheque(benchmark::State& AEtat) {
  TPairBanc pair(false);
  if (!pair.Port()) return AEtat.SkipWithError("écoute");
  MesurerBanc(AEtat, pair.Port());
}
BENCHMARK(BM_PairThreadBibliotheque)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_serveur_http

int main(int argc, char** argv) {
  // The main loop on the program's dispatcher, as KsServeur's (app/main.cpp).
  if (!qEnvironmentVariableIsSet("QT_NO_GLIB")) qputenv("QT_NO_GLIB", "1");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QCoreApplication application(argc, argv);
  ks::InitialiserHttp();
  benchmark::Initialize(&argc, argv);
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto nous = rapporteur.MedianeReelle("BM_ServeurConnexionHttp");
  const auto journaux = rapporteur.MedianeReelle("BM_ServeurConnexionHttpJournaux");
  const auto remise = rapporteur.MedianeReelle("BM_PairRemiseAUnThread");
  const auto direct = rapporteur.MedianeReelle("BM_PairThreadBibliotheque");
  const double requetes = double(ks::bench_serveur_http::cConnexions * ks::bench_serveur_http::cRequetesParConnexion);
  std::printf("\nMedians of the runs, real time; requests/s of %d GETs of 1 KiB on %d keep-alive connections\n",
              int(requetes), ks::bench_serveur_http::cConnexions);
  for (const auto& [nom, temps] : {std::pair{"connection server", nous}, std::pair{"with the journals", journaux},
                                   std::pair{"peer, hand-over", remise}, std::pair{"peer, library's thread", direct}})
    if (temps) std::printf("%-26s %10.0f req/s\n", nom, requetes / (*temps / 1000.0));
  if (nous && remise)
    std::printf("connection server / peer with hand-over: %.0f%% (goal: at least 70%%)\n", 100.0 * *remise / *nous);
  if (journaux && remise)
    std::printf("with the console's three journals / peer with hand-over: %.0f%%\n", 100.0 * *remise / *journaux);
  benchmark::Shutdown();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserHttp();
  return 0;
}
