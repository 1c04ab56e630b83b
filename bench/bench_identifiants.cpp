// The identifiers of the web spaces over 20,000 rows: finding an identifier
// by its enciphered login (NumeroParLogin, the login as a peer sends it, not
// deciphered yet), the individual of a clear login (NumeroIndividuParLogin),
// a free login from a taken one (LoginUnique, two tries), and the creation
// of the 20,000 rows; each beside a std::map keyed by the ICU primary sort
// keys of the clear logins, doing the same work in the same run. Logins are
// enciphered with the transport's scrambler; the program counts the
// decipherments per row created. Goal: each line within twice its map, one
// decipherment per row created.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/Collation.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Eleve.h"
#include "network/Network.h"
#include "network/transport/ChiffrementQuarn.h"

namespace {

using namespace ks;

constexpr int cNombreIdentifiants = 20000;

// The scrambler, counting its decipherments.
class TChiffreurCompte final : public IChiffreurValeurs {
 public:
  void ChiffrerChaine(const QString& AChaine, QByteArray& ABloc) override {
    ChiffreurQuarn().ChiffrerChaine(AChaine, ABloc);
  }
  bool TryDechiffrerChaine(const QByteArray& ABloc, QString& AChaine) override {
    ++Dechiffrements;
    return ChiffreurQuarn().TryDechiffrerChaine(ABloc, AChaine);
  }
  bool TryDechiffrerChaineAncienne(const QByteArray& ABloc, QString& AChaine) override {
    return ChiffreurQuarn().TryDechiffrerChaineAncienne(ABloc, AChaine);
  }
  int64_t Dechiffrements = 0;
};

QByteArray CleLoginBanc(const QString& AClair) { return CleTriTexteVariante(AClair, true, true, false); }

// A base with 20,000 students, each with one login and password identifier
// (logins "Prénom<i>.Nom<i>"), and the map of the same logins.
struct BancIdentifiants {
  TChiffreurCompte chiffreur;
  std::unique_ptr<TBaseXiKS> base = NouvelleBaseXiKS(0, nullptr, nullptr);
  TXiAuthentifiant* authentifiants = base->XiAuthentifiant();
  std::vector<uint32_t> eleves;
  std::vector<QString> clairs;
  std::vector<QByteArray> blocs;  // as a peer sends them
  std::map<QByteArray, uint32_t> carte;
  int64_t dechiffrementsCreation = 0;

  BancIdentifiants() {
    DefinirChiffreurValeurs(&chiffreur);
    for (int i = 0; i < cNombreIdentifiants; ++i) {
      TypeEleve e;
      base->XiEleve()->InitialiserNouvelArticle(e);
      e.Nom = QStringLiteral("Nom%1").arg(i);
      eleves.push_back(base->XiEleve()->CreerArticle(e));
      clairs.push_back(QStringLiteral("Prénom%1.Nom%2").arg(i * 7919 % cNombreIdentifiants).arg(i));
      QByteArray bloc;
      ChiffrerValeur(clairs.back(), bloc);
      blocs.push_back(bloc);
    }
    Creer();
    for (int i = 0; i < cNombreIdentifiants; ++i) carte.emplace(CleLoginBanc(clairs[std::size_t(i)]), eleves[std::size_t(i)]);
  }
  ~BancIdentifiants() { DefinirChiffreurValeurs(nullptr); }

  // Empties the identifiers, then makes the 20,000 rows again.
  void Creer() {
    authentifiants->Vider();
    const int64_t avant = chiffreur.Dechiffrements;
    for (int i = 0; i < cNombreIdentifiants; ++i) {
      TypeAuthentifiant a;
      authentifiants->InitialiserNouvelArticle(a);
      a.NumeroIndividu = eleves[std::size_t(i)];
      a.Login.FValeurChiffree = blocs[std::size_t(i)];
      authentifiants->CreerArticle(a);
    }
    dechiffrementsCreation = chiffreur.Dechiffrements - avant;
  }
};

BancIdentifiants* gBancIdentifiants = nullptr;

void Identifiants_NumeroParLogin(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  std::size_t k = 0;
  for (auto _ : state) {
    TypeLoginChiffre login;
    login.FValeurChiffree = banc.blocs[k++ % banc.blocs.size()];
    benchmark::DoNotOptimize(banc.authentifiants->NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net,
                                                                  TypeGenreConnexion::GConnex_Eleve));
  }
  state.SetItemsProcessed(state.iterations());
}

// The map's peer: the login deciphered, then found by its key.
void Carte_NumeroParLogin(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  std::size_t k = 0;
  for (auto _ : state) {
    const QString clair = DechiffrerValeur(banc.blocs[k++ % banc.blocs.size()]);
    benchmark::DoNotOptimize(banc.carte.find(CleLoginBanc(clair)));
  }
  state.SetItemsProcessed(state.iterations());
}

void Identifiants_NumeroIndividuParLogin(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  std::size_t k = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(banc.authentifiants->NumeroIndividuParLogin(banc.clairs[k++ % banc.clairs.size()],
                                                                         TypeGenreConnexion::GConnex_Eleve));
  state.SetItemsProcessed(state.iterations());
}

void Carte_NumeroIndividuParLogin(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(banc.carte.find(CleLoginBanc(banc.clairs[k++ % banc.clairs.size()])));
  state.SetItemsProcessed(state.iterations());
}

// A taken login: the answer is the login followed by 2.
void Identifiants_LoginUnique(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  std::size_t k = 0;
  QString login;
  for (auto _ : state) {
    banc.authentifiants->LoginUnique(banc.clairs[k++ % banc.clairs.size()], TypeGenreConnexion::GConnex_Eleve, login);
    benchmark::DoNotOptimize(login.constData());
  }
  state.SetItemsProcessed(state.iterations());
}

void Carte_LoginUnique(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  std::size_t k = 0;
  for (auto _ : state) {
    const QString base = banc.clairs[k++ % banc.clairs.size()];
    QString candidat = base;
    for (int compteur = 1; banc.carte.count(CleLoginBanc(candidat)) != 0;) candidat = base + QString::number(++compteur);
    benchmark::DoNotOptimize(candidat.constData());
  }
  state.SetItemsProcessed(state.iterations());
}

// The 20,000 rows made anew (enciphered logins as a base file holds them).
void Identifiants_Creation(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  for (auto _ : state) banc.Creer();
  state.SetItemsProcessed(state.iterations() * cNombreIdentifiants);
}

// The map's peer: each login deciphered, keyed and inserted.
void Carte_Creation(benchmark::State& state) {
  BancIdentifiants& banc = *gBancIdentifiants;
  for (auto _ : state) {
    std::map<QByteArray, uint32_t> carte;
    for (int i = 0; i < cNombreIdentifiants; ++i)
      carte.emplace(CleLoginBanc(DechiffrerValeur(banc.blocs[std::size_t(i)])), banc.eleves[std::size_t(i)]);
    benchmark::DoNotOptimize(carte.size());
  }
  state.SetItemsProcessed(state.iterations() * cNombreIdentifiants);
}

BENCHMARK(Identifiants_NumeroParLogin)->Repetitions(5);
BENCHMARK(Carte_NumeroParLogin)->Repetitions(5);
BENCHMARK(Identifiants_NumeroIndividuParLogin)->Repetitions(5);
BENCHMARK(Carte_NumeroIndividuParLogin)->Repetitions(5);
BENCHMARK(Identifiants_LoginUnique)->Repetitions(5);
BENCHMARK(Carte_LoginUnique)->Repetitions(5);
BENCHMARK(Identifiants_Creation)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Carte_Creation)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserNetwork();
  {
    auto banc = std::make_unique<BancIdentifiants>();
    gBancIdentifiants = banc.get();
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    std::printf("\n20,000 identifiers, median CPU time per operation (creation: per 20,000 rows)\n");
    std::printf("%-24s %14s %14s %8s\n", "line", "table", "std::map", "ratio");
    for (const char* ligne : {"NumeroParLogin", "NumeroIndividuParLogin", "LoginUnique", "Creation"}) {
      const auto table = rapporteur.Mediane(std::string("Identifiants_") + ligne);
      const auto carte = rapporteur.Mediane(std::string("Carte_") + ligne);
      if (table && carte) std::printf("%-24s %14.1f %14.1f %8.2f\n", ligne, *table, *carte, *table / *carte);
    }
    std::printf("decipherments per row created: %.3f (goal: 1)\n",
                double(banc->dechiffrementsCreation) / cNombreIdentifiants);
    gBancIdentifiants = nullptr;
  }
  ks::FinaliserNetwork();
  benchmark::Shutdown();
  return 0;
}
