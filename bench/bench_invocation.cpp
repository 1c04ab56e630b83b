// Cost of a call through a generated forwarder: the callable interface and
// the dispatcher (the hub names the implementation as its direct target, as a
// hub that passes every call on does) down to the implementation, against the
// plain virtual call of the same method. Each run also counts the heap
// allocations per call (the counter "allocations/appel", expected 0).
#include <benchmark/benchmark.h>

#include "CompteurAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "core/Core.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InterfacesEssai.h"

namespace {

using namespace ks;

// The measured methods are kept out of line, as they are when the
// implementation lives in a unit of its own: otherwise the compiler guesses
// the one class it sees, inlines the body and hoists it out of the loop, and
// the "plain call" measures no call at all (0.3 ns for six parameters).
class TImplBench : public TObjetInterfacable, public virtual IServiceEssaiFormes {
  KS_CLASSE(TImplBench, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiFormes, IInvokable)
 public:
  TImplBench() : TObjetInterfacable(true) {}
  int64_t Somme = 0;
  void Vider() override {}
  void Valeurs(int32_t, bool, double, const QString&, IResultat*) override {}
  [[gnu::noinline]] void Constantes(const int32_t& AEntier, const double&, const QString& ATexte, const TGUID& AGuid, IResultat*,
                  const TCardinalDynArray& ATableau) override {
    Somme += AEntier + ATexte.size() + AGuid.D1 + int64_t(ATableau.size());
  }
  [[gnu::noinline]] void Variables(int32_t& AEntier, QString&, Ptr<IResultat>&, TIntegerDynArray&) override { ++AEntier; }
  void Sorties(uint32_t&, QString&, Ptr<IResultat>&, TCardinalDynArray&) override {}
  void TableauxOuverts(std::span<const uint32_t>, std::span<const QString>, int64_t&) override {}
  [[gnu::noinline]] bool ResultatBooleen(int32_t AValeur) override { return (Somme += AValeur) > 0; }
  uint32_t ResultatCardinal() override { return 1; }
  double ResultatReel(double AA, double AB) override { return AA + AB; }
  Extended ResultatExtended(Extended AValeur) override { return AValeur; }
  QString ResultatTexte(const QString& APrefixe, int32_t) override { return APrefixe; }
  Ptr<IResultat> ResultatInterface(const QString&) override { return nullptr; }
  TCardinalDynArray ResultatTableau(int32_t) override { return {}; }
  TGUID ResultatGuid() override { return {}; }
  void Lever(const QString&) override {}
};

// Passes every call on to the implementation, as a local proxy does.
class TConcentrateurBench : public TConcentrateurDInterface {
  KS_CLASSE(TConcentrateurBench, TConcentrateurDInterface)
 public:
  TConcentrateurBench() : TConcentrateurDInterface(false) {}
  void Cibler(IServiceEssaiFormes* ACible) { DefinirCibleDirecte(ACible); }
};

struct TMontageBench {
  Ptr<TImplBench> Impl = Nouveau<TImplBench>();
  Detenu<TConcentrateurBench> Hub = NouveauDetenu<TConcentrateurBench>();
  IServiceEssaiFormes* Direct = Impl.get();
  IServiceEssaiFormes* Appelable = nullptr;
  TMontageBench() {
    EnregistrerInterfaces_InterfacesEssai();
    Hub->Initialiser<IServiceEssaiFormes>();
    Hub->Cibler(Impl.get());
    void* p = nullptr;
    Hub->QueryInterface(IServiceEssaiFormes::IID, p);
    Appelable = static_cast<IServiceEssaiFormes*>(p);
  }
  ~TMontageBench() { Appelable->_Release(); }
};

template <class F>
void MesurerAllocations(benchmark::State& state, F&& AAppel) {
  const long avant = ks::bench::NombreAllocations();
  for (auto _ : state) AAppel();
  state.counters["allocations/appel"] =
      benchmark::Counter(double(ks::bench::NombreAllocations() - avant) / double(state.iterations()));
}

// The plain virtual call (false) or the call through the hub (true).
// The target goes through a volatile so that the compiler cannot see which
// object it is (benchmark::DoNotOptimize on a pointer variable miscompiles
// with g++ 12 and the library's "+r,m" constraint).
template <bool ParConcentrateur>
IServiceEssaiFormes* CibleBench(TMontageBench& AMontage) {
  IServiceEssaiFormes* volatile cible = ParConcentrateur ? AMontage.Appelable : AMontage.Direct;
  return cible;
}

template <bool ParConcentrateur>
void BM_Entier(benchmark::State& state) {
  TMontageBench m;
  IServiceEssaiFormes* cible = CibleBench<ParConcentrateur>(m);
  MesurerAllocations(state, [&] { benchmark::DoNotOptimize(cible->ResultatBooleen(3)); });
}
BENCHMARK_TEMPLATE(BM_Entier, false)->Name("AppelVirtuel/Entier");
BENCHMARK_TEMPLATE(BM_Entier, true)->Name("AppelConcentrateur/Entier");

template <bool ParConcentrateur>
void BM_SixParametres(benchmark::State& state) {
  TMontageBench m;
  IServiceEssaiFormes* cible = CibleBench<ParConcentrateur>(m);
  const QString texte = QStringLiteral("texte");
  const TCardinalDynArray tableau{1, 2, 3};
  MesurerAllocations(state, [&] { cible->Constantes(1, 2.0, texte, IServiceEssaiFormes::IID, nullptr, tableau); });
}
BENCHMARK_TEMPLATE(BM_SixParametres, false)->Name("AppelVirtuel/SixParametres");
BENCHMARK_TEMPLATE(BM_SixParametres, true)->Name("AppelConcentrateur/SixParametres");

template <bool ParConcentrateur>
void BM_Variables(benchmark::State& state) {
  TMontageBench m;
  IServiceEssaiFormes* cible = CibleBench<ParConcentrateur>(m);
  int32_t entier = 0;
  QString texte;
  Ptr<IResultat> resultat;
  TIntegerDynArray tableau;
  MesurerAllocations(state, [&] { cible->Variables(entier, texte, resultat, tableau); });
}
BENCHMARK_TEMPLATE(BM_Variables, false)->Name("AppelVirtuel/Variables");
BENCHMARK_TEMPLATE(BM_Variables, true)->Name("AppelConcentrateur/Variables");

}  // namespace

int main(int argc, char** argv) {
  ks::InitialiserCore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserCore();
  return 0;
}
