// The round trip the TCP server answers itself, shared by the benchmarks that
// measure KsServeur over loopback (bench_serveur_tcp, where it is the line
// against redis, and bench_ordres_serveur, where it is the floor of the
// network orders): a KsServeur process started on a free port, n connections
// of the program's TCP client, and one iteration that sends a long-processing
// request on each connection and waits in the main loop for every answer.
#pragma once

#include <benchmark/benchmark.h>
#include <signal.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <memory>
#include <vector>

#include "network/tcp/CommunicationTcpClient.h"
#include "network/transport/Protocole.h"

namespace ks::banc {

// Runs the main loop until AFini() holds; false after ADelai ms.
template <class F>
bool PomperBanc(F AFini, qint64 ADelai = 60000) {
  QElapsedTimer chrono;
  chrono.start();
  while (!AFini()) {
    if (chrono.elapsed() > ADelai) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

// Waits in the dispatcher until AFini() holds, as the program's own main
// loop waits, woken by the sockets: a pump that spins would take the core
// the server shares with the benchmark when both are pinned to one. A timer
// wakes the wait every 10 ms to look at the delay; false after ADelai ms.
template <class F>
bool AttendreBanc(F AFini, qint64 ADelai = 60000) {
  QElapsedTimer chrono;
  chrono.start();
  QTimer reveil;
  reveil.start(10);
  while (!AFini()) {
    if (chrono.elapsed() > ADelai) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// A server program in a process of its own, in a temporary home, stopped
// (SIGTERM) by Arreter or with the object.
class TProcessusServeurBanc {
 public:
  TProcessusServeurBanc() = default;
  TProcessusServeurBanc(const TProcessusServeurBanc&) = delete;
  TProcessusServeurBanc& operator=(const TProcessusServeurBanc&) = delete;
  ~TProcessusServeurBanc() { Arreter(); }

  // KsServeur on 127.0.0.1 (the benchmark defines KS_PROGRAMME_KSSERVEUR):
  // the port it printed, 0 on failure.
  uint16_t DemarrerKsServeur() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), FRacine.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), FRacine.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), FRacine.path());
    FProcessus.setProcessEnvironment(env);
    // Black-list off (level 1): every connection of the bench comes from one
    // address and never logs in, which the default level refuses after 15.
    // KS_BANC_KSSERVEUR names another build of the program (a before/after
    // comparison in one run); the one built beside the benchmark otherwise.
    const QString programme = qEnvironmentVariableIsEmpty("KS_BANC_KSSERVEUR")
                                  ? QStringLiteral(KS_PROGRAMME_KSSERVEUR)
                                  : qEnvironmentVariable("KS_BANC_KSSERVEUR");
    FProcessus.start(programme,
                     {QStringLiteral("-PortTcp"), QStringLiteral("0"), QStringLiteral("-AdresseTcp"),
                      QStringLiteral("127.0.0.1"), QStringLiteral("-NiveauSecurite"), QStringLiteral("1")});
    QElapsedTimer chrono;
    chrono.start();
    while (chrono.elapsed() < 20000 && FProcessus.state() != QProcess::NotRunning) {
      if (!FProcessus.canReadLine()) {
        FProcessus.waitForReadyRead(100);
        continue;
      }
      const QList<QByteArray> mots = FProcessus.readLine().trimmed().split(' ');
      if (mots.size() == 3 && mots[0] == "KsServeur:" && mots[1] == "TCP") return uint16_t(mots[2].toUInt());
    }
    return 0;
  }

  void Arreter() {
    if (FProcessus.state() == QProcess::NotRunning) return;
    ::kill(pid_t(FProcessus.processId()), SIGTERM);
    if (!FProcessus.waitForFinished(10000)) FProcessus.kill();
  }

 protected:
  QTemporaryDir FRacine;
  QProcess FProcessus;
};

// A client that counts the long-processing answers it decodes.
class TClientTraitementLong : public TCommunicationTcpClient {
 public:
  TClientTraitementLong() : TCommunicationTcpClient(nullptr) {}
  int64_t TraitementsLongs = 0;

 protected:
  void SurOrdreRecu(const sockaddr_in&, const TypeInfosEchange&, uint32_t aOrdreId) override {
    TraitementsLongs += aOrdreId == CM_REPONDRE_TRAITEMENT_LONG;
  }
};

// ANombre connections to the KsServeur of port APort, each with its ident
// (the server's first frame); empty, the state skipped, on failure.
template <class TClient>
std::vector<std::unique_ptr<TClient>> ConnecterClientsBanc(uint16_t APort, int ANombre, benchmark::State& AEtat) {
  if (!APort) {
    AEtat.SkipWithError("KsServeur");
    return {};
  }
  std::vector<std::unique_ptr<TClient>> clients;
  for (int i = 0; i < ANombre; ++i) {
    auto client = std::make_unique<TClient>();
    client->SetAdresseDistant(QStringLiteral("127.0.0.1"));
    client->SetPortDistant(QString::number(APort));
    if (!client->Activer(true)) {
      AEtat.SkipWithError("connexion");
      return {};
    }
    clients.push_back(std::move(client));
  }
  if (!PomperBanc([&] {
        return std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->IdentConnexionDirecte() != 0; });
      })) {
    AEtat.SkipWithError("idents");
    return {};
  }
  return clients;
}

// The round trips of the long-processing request on every connection of
// AClients ("AR/s": round trips per second); the connections closed at the end.
template <class TClient>
void MesurerTraitementLong(benchmark::State& AEtat, const std::vector<std::unique_ptr<TClient>>& AClients) {
  if (AClients.empty()) return;
  const int64_t nombre = int64_t(AClients.size());
  TypeParamTraitementLong demande;
  int64_t attendues = 0;
  for (auto _ : AEtat) {
    // Start and stop in turns: the server answers each with a change of state.
    demande.aActiver = uint8_t(attendues / nombre % 2 == 0);
    for (const auto& client : AClients)
      client->EnvoyerOrdreRecord(client->DuClient(0), CM_ENVOYER_TRAITEMENT_LONG, &demande, sizeof demande);
    attendues += nombre;
    if (!AttendreBanc([&] {
          int64_t recues = 0;
          for (const auto& c : AClients) recues += c->TraitementsLongs;
          return recues >= attendues;
        }))
      return AEtat.SkipWithError("réponse perdue");
  }
  AEtat.counters["AR/s"] = benchmark::Counter(double(attendues), benchmark::Counter::kIsRate);
  for (const auto& client : AClients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}

}  // namespace ks::banc
