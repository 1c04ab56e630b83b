// Throughput and latency of a pipe channel, beside the system's floor in the
// same run.
//
// The channel: a server end and a client end of one byte-mode pipe, each with
// its channel thread, in one process; the main thread asks the client's
// thread to send and collects the server's reports, woken by its thread as a
// main loop would be.
// - Messages1KiB: 10,000 framed messages of 1 KiB sent through the canal,
//   until the server has reported the last one received.
// - Message64KiB: one message of 64 KiB, from the request until the report of
//   its reception (the latency).
// The floor: the same bytes (headers included) over a plain blocking
// socketpair: a writer thread writes each framed message, the reader reads
// until it has them all (Plancher1KiB); the 64 KiB message written then read
// by one thread (Plancher64KiB: the copy through the socket alone).
// Bytes per second count payload bytes; the goal is at least half the floor's
// throughput for the 1 KiB messages.
//
// The parties: a synchronous call of a one-parameter service (Doubler) from a
// client party to a server party over the pipe, both in this process on the
// main loop (AppelSynchrone: marshalling, AES both ways, the main-loop pump
// of the wait, the server's execution inside it). Its floor (PlancherEchoAES):
// the same message bytes over a plain socketpair to an echo thread, with the
// same AES work (enciphered request deciphered and answer enciphered by the
// echo, the answer deciphered by the caller), in a plain loop. The goal: the
// call within 4 times the floor.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/BouclageProxies.h"
#include "network/orders/Interlocuteur.h"
#include "services/Services.h"
#include "services/communication/InterfacesEssaiCanal.h"
#include "services/communication/InterlocuteursServiceCommunication.h"
#include "services/communication/ThreadCommunication.h"
#include "services/testing/CanalEssai.h"
#include "services/testing/TubesEssai.h"
#include "services/tubes/TramesTube.h"

namespace ks::bench_tubes {

using G = TypeGenreParamServiceCommunication;

constexpr int cNombreMessages1KiB = 10'000;
const QString cNomTubeBanc = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Banc\\Tubes");

// Wakes the collecting thread only when it waits.
class TReveilBanc {
 public:
  TThreadCommunication::TReveil Reveil() {
    return [this](TThreadCommunication*) {
      if (!FEnAttente.load(std::memory_order_acquire)) return;
      std::lock_guard verrou(FVerrou);
      FSignal = true;
      FCondition.notify_one();
    };
  }
  // Collects the reports of AThread into AListe until one arrives.
  void Collecter(TThreadCommunication& AThread, TListeParamServiceCommunication& AListe) {
    AThread.RecupererParamPourService(AListe);
    if (!AListe.empty()) return;
    std::unique_lock verrou(FVerrou);
    FEnAttente.store(true, std::memory_order_release);
    for (;;) {
      verrou.unlock();
      AThread.RecupererParamPourService(AListe);
      verrou.lock();
      if (!AListe.empty()) break;
      FCondition.wait(verrou, [&] { return FSignal; });
      FSignal = false;
    }
    FEnAttente.store(false, std::memory_order_release);
  }

 private:
  std::atomic<bool> FEnAttente{false};
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FSignal = false;
};

// One canal between a server thread and a client thread.
struct TBancTubes {
  test::TDossierTubesEssai dossier;
  TReveilBanc reveilServeur;
  TReveilBanc reveilClient;
  std::unique_ptr<TThreadCommunication> serveur;
  std::unique_ptr<TThreadCommunication> client;
  TCanal canalClient = cCanalAucun;
  TListeParamServiceCommunication rapports;

  TBancTubes() {
    ReglagesTubes().TailleMaxMessage = int64_t(1) << 20;
    serveur = std::make_unique<TThreadCommunication>(
        Nouveau<TPointDAttacheServeurTubesNommes>(cNomTubeBanc, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE, 0,
                                                  255, 65536, 65536, 50),
        reveilServeur.Reveil());
    AttendreServeur(G::gpDemarrage);
    client = std::make_unique<TThreadCommunication>(
        Nouveau<TPointDAttacheClientTubeNomme>(cNomTubeBanc, GENERIC_READ_WRITE, 0), reveilClient.Reveil());
    TListeParamServiceCommunication rapportsClient;
    while (canalClient == cCanalAucun) {
      reveilClient.Collecter(*client, rapportsClient);
      for (const auto& rapport : rapportsClient)
        if (rapport.Genre == G::gpOuvertureCanal) canalClient = rapport.Canal;
      rapportsClient.clear();
    }
    AttendreServeur(G::gpOuvertureCanal);
  }
  ~TBancTubes() {
    client.reset();
    serveur.reset();
  }
  // Collects the server's reports until ANombre of kind AGenre arrived.
  void AttendreServeur(G AGenre, int ANombre = 1) {
    int vus = 0;
    while (vus < ANombre) {
      rapports.clear();
      reveilServeur.Collecter(*serveur, rapports);
      for (const auto& rapport : rapports) vus += rapport.Genre == AGenre;
    }
  }
  // The client sends every message; the server reports them all.
  void Envoyer(const QByteArray& AMessage, int ANombre) {
    for (int i = 0; i < ANombre; ++i) {
      QByteArray message = AMessage;
      client->DemanderEnvoiDonnees(canalClient, message, 0);
    }
    AttendreServeur(G::gpReceptionDonnees, ANombre);
  }
};

void BM_Messages1KiB(benchmark::State& state) {
  TBancTubes banc;
  const QByteArray message(1024, 'm');
  for (auto _ : state) banc.Envoyer(message, cNombreMessages1KiB);
  state.SetBytesProcessed(int64_t(state.iterations()) * cNombreMessages1KiB * 1024);
}

void BM_Message64KiB(benchmark::State& state) {
  TBancTubes banc;
  const QByteArray message(64 * 1024, 'g');
  for (auto _ : state) banc.Envoyer(message, 1);
  state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 1024);
}

// Reads exactly ATaille bytes from ASocket.
void LirePlancher(int ASocket, int64_t ATaille) {
  static thread_local char tampon[65536];
  for (int64_t lus = 0; lus < ATaille;) {
    const ssize_t n = ::read(ASocket, tampon, size_t(std::min<int64_t>(ATaille - lus, sizeof tampon)));
    if (n <= 0) std::abort();
    lus += n;
  }
}

void EcrirePlancher(int ASocket, const QByteArray& AOctets) {
  for (qsizetype ecrits = 0; ecrits < AOctets.size();) {
    const ssize_t n = ::write(ASocket, AOctets.constData() + ecrits, size_t(AOctets.size() - ecrits));
    if (n <= 0) std::abort();
    ecrits += n;
  }
}

struct TPaireSockets {
  int s[2];
  TPaireSockets() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s) != 0) std::abort();
  }
  ~TPaireSockets() {
    ::close(s[0]);
    ::close(s[1]);
  }
};

void BM_Plancher1KiB(benchmark::State& state) {
  TPaireSockets paire;
  const QByteArray trame = TramerMessageTube(QByteArray(1024, 'm'));
  for (auto _ : state) {
    std::thread ecrivain([&] {
      for (int i = 0; i < cNombreMessages1KiB; ++i) EcrirePlancher(paire.s[0], trame);
    });
    LirePlancher(paire.s[1], int64_t(trame.size()) * cNombreMessages1KiB);
    ecrivain.join();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * cNombreMessages1KiB * 1024);
}

void BM_Plancher64KiB(benchmark::State& state) {
  TPaireSockets paire;
  int taille = 1 << 20;
  ::setsockopt(paire.s[0], SOL_SOCKET, SO_SNDBUF, &taille, sizeof taille);
  const QByteArray trame = TramerMessageTube(QByteArray(64 * 1024, 'g'));
  for (auto _ : state) {
    EcrirePlancher(paire.s[0], trame);
    LirePlancher(paire.s[1], trame.size());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * 64 * 1024);
}

// --- the parties -------------------------------------------------------------------------

constexpr uint32_t cTypeDeClientBanc = 2048;
constexpr TGUID cCleFixeBanc = TGUID::Lire("{5B1C0E7A-9D24-4F63-8A15-C2E7B0D94F38}");
constexpr TGUID cCleSessionBanc = TGUID::Lire("{E04A7C19-3B82-4D5F-96C1-7A2F0E8D5B63}");
const QString cNomTubePartiesBanc = QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\Banc\\Parties");

class TServiceBancTubes : public TObjetInterfacable, public virtual IServiceEssaiCanal {
  KS_CLASSE(TServiceBancTubes, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiCanal, IInvokable)
 public:
  TServiceBancTubes() : TObjetInterfacable(true) {}
  int32_t Doubler(int32_t AValeur) override { return 2 * AValeur; }
  int32_t Relayer(int32_t AValeur) override { return AValeur; }
  int32_t Agir(int32_t AValeur) override { return AValeur; }
  void Noter(int32_t) override {}
};

// A server party offering the service and a client party connected to it.
struct TBancParties {
  test::TDossierTubesEssai dossier;
  Ptr<IInterlocuteurLocalServiceCommunication> serveur;
  Ptr<IInterlocuteurLocalServiceCommunication> client;
  Ptr<IServiceEssaiCanal> service;
  Ptr<TServiceBancTubes> implementation = Nouveau<TServiceBancTubes>();

  TBancParties() {
    CreerInterlocuteurLocalServiceCommunication(
        0,
        Nouveau<TPointDAttacheServeurTubesNommes>(cNomTubePartiesBanc, PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                                  0, 255, 65536, 65536, 50),
        cTypeDeClientBanc, cCleFixeBanc, serveur);
    test::RecenserEssai<IServiceEssaiCanal>(*serveur->ListeProxies(), implementation->AsIInterface(),
                                            cTypeDeClientBanc);
    CreerInterlocuteurLocalServiceCommunication(
        0, Nouveau<TPointDAttacheClientTubeNomme>(cNomTubePartiesBanc, GENERIC_READ_WRITE, 0), cTypeDeClientBanc,
        cCleFixeBanc, client);
    serveur->SetCleSession(cCleSessionBanc);
    client->SetCleSession(cCleSessionBanc);
    serveur->Activer(true);
    client->Activer(true);
    std::vector<Ptr<IInterlocuteur>> interlocuteurs;
    test::PomperBoucleJusqua([&] {
      client->Interlocuteurs(interlocuteurs);
      return !interlocuteurs.empty();
    });
    if (interlocuteurs.empty()) std::abort();
    service = interlocuteurs[0]->ListeProxies()->GetService<IServiceEssaiCanal>();
  }
  ~TBancParties() {
    service = nullptr;
    client->Activer(false);
    serveur->Activer(false);
  }
};

void BM_AppelSynchrone(benchmark::State& state) {
  TBancParties banc;
  int32_t i = 0;
  for (auto _ : state) {
    if (banc.service->Doubler(i) != 2 * i) std::abort();
    ++i;
  }
  state.SetItemsProcessed(int64_t(state.iterations()));
}

// The message of a request or answer block under the session key.
QByteArray MessageBanc(TChiffreursCanal& AChiffreurs, const TByteDynArray& ABloc, int32_t ANumero, uint8_t AGenre) {
  TByteDynArray chiffre;
  AChiffreurs.Chiffrer(ABloc.data(), ABloc.size(), 0, chiffre);
  TypeEnteteMessageCanal entete;
  entete.NumeroAppel = ANumero;
  entete.Genre = AGenre;
  return TramerMessageTube(EcrireMessageCanal(entete, chiffre));
}

// Reads one framed message from ASocket into AMessage (AGardes: bytes read ahead).
void LireMessageBanc(int ASocket, QByteArray& AGardes, QByteArray& AMessage) {
  char tampon[4096];
  while (ExtraireTrameTube(AGardes, AMessage, 1 << 20) != TypeExtractionTrameTube::etMessage) {
    const ssize_t n = ::read(ASocket, tampon, sizeof tampon);
    if (n <= 0) std::abort();
    AGardes.append(tampon, n);
  }
}

void DechiffrerBanc(TChiffreursCanal& AChiffreurs, const QByteArray& AMessage, TByteDynArray& AClair) {
  AChiffreurs.Dechiffrer(reinterpret_cast<const uint8_t*>(AMessage.constData()) + TailleEnteteMessageCanal,
                         size_t(AMessage.size()) - TailleEnteteMessageCanal, 0, AClair);
}

void BM_PlancherEchoAES(benchmark::State& state) {
  // The blocks the call carries: the request of Doubler(21), its answer.
  TByteDynArray parametres{21, 0, 0, 0};
  TByteDynArray annexes;
  TByteDynArray requete;
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, IServiceEssaiCanal::IID, 3, parametres, annexes,
                                           requete);
  TByteDynArray reponse;
  TInterlocuteurDistant::ConstruireReponse(TByteDynArray{42, 0, 0, 0}, false, reponse);
  TPaireSockets paire;
  std::thread echo([&] {
    TChiffreursCanal chiffreurs(cCleFixeBanc);
    chiffreurs.SetCleSession(cCleSessionBanc);
    QByteArray gardes;
    QByteArray message;
    TByteDynArray clair;
    for (;;) {
      LireMessageBanc(paire.s[1], gardes, message);
      if (message.isEmpty()) break;
      DechiffrerBanc(chiffreurs, message, clair);
      EcrirePlancher(paire.s[1], MessageBanc(chiffreurs, reponse, 1, GenreMessageCanalReponse));
    }
  });
  TChiffreursCanal chiffreurs(cCleFixeBanc);
  chiffreurs.SetCleSession(cCleSessionBanc);
  QByteArray gardes;
  QByteArray message;
  TByteDynArray clair;
  for (auto _ : state) {
    EcrirePlancher(paire.s[0], MessageBanc(chiffreurs, requete, 1, GenreMessageCanalRequete));
    LireMessageBanc(paire.s[0], gardes, message);
    DechiffrerBanc(chiffreurs, message, clair);
  }
  EcrirePlancher(paire.s[0], TramerMessageTube(QByteArray()));  // the echo's end
  echo.join();
  state.SetItemsProcessed(int64_t(state.iterations()));
}

BENCHMARK(BM_Messages1KiB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plancher1KiB)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Message64KiB)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Plancher64KiB)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AppelSynchrone)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlancherEchoAES)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace ks::bench_tubes

int main(int argc, char** argv) {
  // The parties run on the main loop, over Qt's dispatcher.
  QCoreApplication application(argc, argv);
  ks::InitialiserServices();
  ks::EnregistrerInterfaces_InterfacesEssaiCanal();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserServices();
  return 0;
}
