// Network orders through the data server object, beside a yardstick: round
// trips between the program's TCP clients and one KsServeur process (started
// by the benchmark on a free loopback port, shared by every line).
//
// BM_AppelServiceServeur/n: n connections; one iteration sends, on each, the
// one-parameter remote call a client makes first ("RecupererProxies" of the
// server-level list, which a client may call before its login) and waits in
// the main loop for every answer. Each call crosses the server object: the
// order is read, admitted on the server's description of the method, run
// with its sender as the connected user, and answered.
// BM_TraitementLongPlancher/n (the floor, AllerRetourKsServeur.h, measured
// as bench_serveur_tcp measures it): the same connections; one iteration
// sends a long-processing request on each, which the TCP server answers
// itself, without any network order.
// "AR/s" is round trips per second; the goal is the service call at 70 % of
// the floor's rate or better, with 1 and with 50 connections. The table at
// the end gives the medians of the real time per iteration and that ratio.
//
// BM_OrdreAdmissionExclusive/n and BM_OrdreSansAdmission/n (its floor): the
// program's data-server listening in this process (TServeurDonneesTcp on a
// loopback port), n connections it counts as logged with a status that may
// modify; one iteration sends on each an order whose description holds the
// value subject to the exclusive use (1 and 4), so that the admission reads
// the state for each order, and waits for every answer. The floor is the
// same server with the exclusive-use admission taken off. The goal is the
// admitted line within 3 % of the floor (a rate of 97 % or better).
//
// Run pinned (taskset -c K): KsServeur inherits the affinity, so the server
// and its clients share the core in both lines alike.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllerRetourKsServeur.h"
#include "core/application/BouclePrincipale.h"
#include "network/Network.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/Serveur.h"
#include "network/orders/OrdreReseau.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/OrdresEssai.h"
#include "programme/ServeurDonneesTcp.h"

namespace ks::bench_ordres_serveur {

// The KsServeur process of the run, started on first use, stopped at the end.
class TKsServeurOrdres {
 public:
  static TKsServeurOrdres& Instance() {
    static TKsServeurOrdres instance;
    return instance;
  }
  uint16_t Port() {
    if (!FPort && !FEchec) {
      FPort = FProcessus.DemarrerKsServeur();
      FEchec = FPort == 0;
    }
    return FPort;
  }
  void Arreter() { FProcessus.Arreter(); }

 private:
  banc::TProcessusServeurBanc FProcessus;
  uint16_t FPort = 0;
  bool FEchec = false;
};

// A client that also counts the answers of network orders (and whether each
// was the call's own).
class TClientOrdres : public banc::TClientTraitementLong {
 public:
  TClientOrdres() {
    OnReceptionReponseOrdre = [this](const TypeInfosEchange&, const TypeChaineCourte128& ANom, const uint8_t*, uint32_t) {
      ++Reponses;
      Autres += QString(ANom) != QStringLiteral("TOrdreInvocationService");
      Refus += QString(ANom) == QStringLiteral("TOrdreDeclencherException");
    };
  }
  int64_t Reponses = 0;
  int64_t Autres = 0;
  int64_t Refus = 0;
};

std::vector<std::unique_ptr<TClientOrdres>> ConnecterOrdres(int ANombre, benchmark::State& AEtat) {
  return banc::ConnecterClientsBanc<TClientOrdres>(TKsServeurOrdres::Instance().Port(), ANombre, AEtat);
}

void BM_AppelServiceServeur(benchmark::State& state) {
  const int nombre = int(state.range(0));
  std::vector<std::unique_ptr<TClientOrdres>> clients = ConnecterOrdres(nombre, state);
  if (clients.empty()) return;
  const QByteArray appel = test::OctetsAppelRecupererProxies();
  int64_t attendues = 0;
  for (auto _ : state) {
    for (const auto& client : clients) {
      QByteArray octets = appel;  // shared, not copied; the send takes its reference
      client->EnvoyerOrdreReseau(client->DuClient(0), QStringLiteral("TOrdreInvocationService"), 0, 1, octets);
    }
    attendues += nombre;
    if (!banc::AttendreBanc([&] {
          int64_t recues = 0;
          for (const auto& c : clients) recues += c->Reponses;
          return recues >= attendues;
        }))
      return state.SkipWithError("réponse perdue");
  }
  for (const auto& client : clients)
    if (client->Autres) return state.SkipWithError("appel refusé");
  state.counters["AR/s"] = benchmark::Counter(double(attendues), benchmark::Counter::kIsRate);
  for (const auto& client : clients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}
BENCHMARK(BM_AppelServiceServeur)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_TraitementLongPlancher(benchmark::State& state) {
  banc::MesurerTraitementLong(state, ConnecterOrdres(int(state.range(0)), state));
}
BENCHMARK(BM_TraitementLongPlancher)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The program's data-server listening in this process, made on first use
// (the test request declared with the values 1 and 4), gone at the end.
class TServeurAdmission {
 public:
  static TServeurAdmission& Instance() {
    static TServeurAdmission instance;
    return instance;
  }
  TServeurDonneesTcp* Serveur() {
    if (!FServeur && !FEchec) {
      test::DeclarerOrdresEssai();
      TDescriptionsOrdresReseau::DeclarerAutorisations(test::TRequeteEssai::Class(), 1 | 4);
      TReglagesEcouteTcp reglages;
      reglages.PortTcp = QStringLiteral("0");
      reglages.AdresseTcp = QStringLiteral("127.0.0.1");
      reglages.NiveauSecurite = 1;  // every connection from one address, none logging in
      FServeur = std::make_unique<TServeurDonneesTcp>(reglages);
      try {
        FServeur->Demarrer();
        FAdmission = FServeur->ObjetServeur().OnTraitementOrdreReseauAutorise;
      } catch (const std::exception&) {
        FServeur.reset();
        FEchec = true;
      }
    }
    return FServeur.get();
  }
  // The exclusive-use admission on (as the program runs) or off.
  void Admission(bool AActive) {
    FServeur->ObjetServeur().OnTraitementOrdreReseauAutorise = AActive ? FAdmission : nullptr;
  }
  void Arreter() {
    if (!FServeur) return;
    Admission(true);
    FServeur.reset();
    TDescriptionsOrdresReseau::Oublier(test::TRequeteEssai::Class());
  }

 private:
  std::unique_ptr<TServeurDonneesTcp> FServeur;
  TQsClientServeur::TSurTraitementOrdreReseauAutorise FAdmission;
  bool FEchec = false;
};

void MesurerOrdreAdmis(benchmark::State& state, bool AAdmission) {
  TServeurDonneesTcp* serveur = TServeurAdmission::Instance().Serveur();
  if (!serveur) return state.SkipWithError("écoute");
  const int nombre = int(state.range(0));
  std::vector<std::unique_ptr<TClientOrdres>> clients =
      banc::ConnecterClientsBanc<TClientOrdres>(serveur->Port(), nombre, state);
  if (clients.empty()) return;
  // Each connection counted as logged with a status that may modify (its
  // login is not what is measured).
  for (const auto& client : clients) {
    int32_t numero = 0;
    TypeClientIP ligne;
    if (!serveur->Serveur().TrouverClientConnecteDIdent(int32_t(client->IdentConnexionDirecte()), numero, ligne))
      return state.SkipWithError("connexion inconnue");
    ligne.Statut = TypeStatutConnexion::AutoriseModif;
    ligne.GenreClient = TypeGenreProcess::GP_Client;
    serveur->ObjetServeur().ModifierClientConnecte(numero, ligne, true);
  }
  TServeurAdmission::Instance().Admission(AAdmission);
  Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(false);
  requete->Nombre = 21;
  const QByteArray ordre = EcrireOrdreRequete(requete.get());
  int64_t attendues = 0;
  for (auto _ : state) {
    for (const auto& client : clients) {
      QByteArray octets = ordre;
      client->EnvoyerOrdreReseau(client->DuClient(0), QStringLiteral("TRequeteEssai"), 0, 1, octets);
    }
    attendues += nombre;
    if (!banc::AttendreBanc([&] {
          int64_t recues = 0;
          for (const auto& c : clients) recues += c->Reponses;
          return recues >= attendues;
        }))
      return state.SkipWithError("réponse perdue");
  }
  TServeurAdmission::Instance().Admission(true);
  for (const auto& client : clients)
    if (client->Refus) return state.SkipWithError("ordre refusé");
  state.counters["AR/s"] = benchmark::Counter(double(attendues), benchmark::Counter::kIsRate);
  for (const auto& client : clients) client->Desactiver(TypeModeDeconnexionApplicatif::MDA_Aucun, true);
}

void BM_OrdreAdmissionExclusive(benchmark::State& state) { MesurerOrdreAdmis(state, true); }
BENCHMARK(BM_OrdreAdmissionExclusive)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OrdreSansAdmission(benchmark::State& state) { MesurerOrdreAdmis(state, false); }
BENCHMARK(BM_OrdreSansAdmission)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The console reporter, keeping the real time per iteration of every run by
// line and argument ("BM_AppelServiceServeur/50").
class TRapporteurOrdres : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& r : ARuns)
      if (r.run_type == Run::RT_Iteration && !r.error_occurred)
        FTemps[r.run_name.function_name + "/" + r.run_name.args].push_back(r.GetAdjustedRealTime());
    ConsoleReporter::ReportRuns(ARuns);
  }
  std::optional<double> Mediane(const std::string& ANom) const {
    const auto trouve = FTemps.find(ANom);
    if (trouve == FTemps.end() || trouve->second.empty()) return std::nullopt;
    std::vector<double> v = trouve->second;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }

 private:
  std::map<std::string, std::vector<double>> FTemps;
};

}  // namespace ks::bench_ordres_serveur

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserNetwork();
  benchmark::Initialize(&argc, argv);
  ks::bench_ordres_serveur::TRapporteurOrdres rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nReal time per iteration, median of the runs (us); service call against the floor\n");
  std::printf("%-8s %14s %14s %10s\n", "clients", "appel", "plancher", "rate");
  for (const char* n : {"1", "50"}) {
    const auto appel = rapporteur.Mediane(std::string("BM_AppelServiceServeur/") + n);
    const auto plancher = rapporteur.Mediane(std::string("BM_TraitementLongPlancher/") + n);
    if (!appel || !plancher) continue;
    std::printf("%-8s %14.1f %14.1f %9.0f%%\n", n, *appel, *plancher, 100.0 * *plancher / *appel);
  }
  std::printf("\nOrder admitted on the exclusive-use state against the same order without the admission (us)\n");
  std::printf("%-8s %14s %14s %10s\n", "clients", "admission", "sans", "rate");
  for (const char* n : {"1", "50"}) {
    const auto admis = rapporteur.Mediane(std::string("BM_OrdreAdmissionExclusive/") + n);
    const auto sans = rapporteur.Mediane(std::string("BM_OrdreSansAdmission/") + n);
    if (!admis || !sans) continue;
    std::printf("%-8s %14.1f %14.1f %9.1f%%\n", n, *admis, *sans, 100.0 * *sans / *admis);
  }
  benchmark::Shutdown();
  ks::bench_ordres_serveur::TKsServeurOrdres::Instance().Arreter();
  ks::bench_ordres_serveur::TServeurAdmission::Instance().Arreter();
  ks::TBouclePrincipale::Finaliser();
  ks::FinaliserNetwork();
  return 0;
}
