// Cost of a remote call made inside one process, from the caller's variables
// to the implementation and back: the calling proxy marshals the call, the
// loopback invoker hands the bytes to the proxy list, the owning proxy reads
// them, calls the implementation and writes the answer, which the calling
// proxy reads back. The method takes five numbers, a string and a 1,000-element
// Cardinal open array and answers a Cardinal. Yardsticks: (a) the plain
// virtual call of the same method; (b) protobuf request and answer messages
// serialised, parsed and dispatched to the same implementation.
//
// Also: a broadcast to 10 subscribers through a notification interface's
// multicast invoker, against a loop of virtual calls on the same subscribers.
// The counter "allocations/appel" is the operator new allocations per call,
// "blocs/appel" every heap block (Qt's strings and byte arrays too).
#include <benchmark/benchmark.h>

#define KS_BENCH_COMPTER_BLOCS
#include "CompteurAllocations.h"

#include <QString>
#include <numeric>
#include <vector>

#include "core/Core.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/InterfacesEssaiProxies.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/BouclageProxies.h"

#ifdef KS_BENCH_PROTOBUF
#include "bench_appel_service.pb.h"
#endif

namespace {

using namespace ks;

// Out of line, as an implementation in a unit of its own is.
class TServiceBenchAppel : public TObjetInterfacable, public virtual IServiceEssaiProxies {
  KS_CLASSE(TServiceBenchAppel, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiProxies, IInvokable)
 public:
  TServiceBenchAppel() : TObjetInterfacable(true) {}
  [[gnu::noinline]] uint32_t Appel(int32_t AEntier, uint32_t ACardinal, double AReel, int64_t AGrand, bool ABooleen,
                                   const QString& ATexte, std::span<const uint32_t> ANumeros) override {
    uint32_t somme = uint32_t(AEntier) + ACardinal + uint32_t(AReel) + uint32_t(AGrand) + (ABooleen ? 1u : 0u) +
                     uint32_t(ATexte.size());
    for (uint32_t n : ANumeros) somme += n;
    return somme;
  }
  Ptr<IResultat> Tout(int32_t, bool, double, TDateTime, TypeCouleurEssai, const TypeSemainesEssai&,
                      const TypeHeuresEssai&, Extended, const TGUID&, const TypeQuantiteViolation&,
                      const TypeFicheEssai&, const TFichesEssai&, const TTroisTextesEssai&, const TCardinalDynArray&,
                      std::span<const QString>, IResultat*, TObjetEssai*, const TComptesEssai&, QString&,
                      TypeFicheEssai&, TCardinalDynArray&, Ptr<IResultat>&) override {
    return nullptr;
  }
  void Lever(const QString&) override {}
  TBooleanDynArray Booleens(const TBooleanDynArray& AValeurs) override { return AValeurs; }
};

class TEcouteBench : public TObjetInterfacable, public virtual IEcouteEssaiProxies {
  KS_CLASSE(TEcouteBench, TObjetInterfacable)
  KS_INTERFACES(IEcouteEssaiProxies, IInvokable)
 public:
  TEcouteBench() : TObjetInterfacable(true) {}
  int64_t Somme = 0;
  [[gnu::noinline]] void Signaler(int32_t AValeur, const QString& ATexte) override { Somme += AValeur + ATexte.size(); }
  void Compter(int32_t& ACompte) override { ++ACompte; }
};

struct TMontageAppelBench {
  TListeProxiesServicesInvocables Liste;
  Ptr<TServiceBenchAppel> Impl = Nouveau<TServiceBenchAppel>();
  Ptr<test::TInvocateurBouclage> Bouclage;
  Ptr<TProxyGeneriqueServiceInvocable> Appelant;
  Ptr<IServiceEssaiProxies> Distant;
  std::vector<uint32_t> Numeros = std::vector<uint32_t>(1000);
  QString Texte = QStringLiteral("un texte de taille moyenne");
  TMontageAppelBench() {
    EnregistrerInterfaces_InterfacesEssaiProxies();
    std::iota(Numeros.begin(), Numeros.end(), 1u);
    test::RecenserEssai<IServiceEssaiProxies>(Liste, static_cast<IServiceEssaiProxies*>(Impl.get()));
    Bouclage = Nouveau<test::TInvocateurBouclage>(&Liste);
    Appelant = test::ProxyAppelant<IServiceEssaiProxies>(Bouclage.get());
    Distant = Supports<IServiceEssaiProxies>(static_cast<IInterface*>(Appelant.get()));
  }
};

template <class F>
void MesurerAllocationsAppel(benchmark::State& state, F&& AAppel) {
  const int64_t avant = ks::bench::NombreAllocations();
  const int64_t blocsAvant = ks::bench::NombreBlocs();
  for (auto _ : state) benchmark::DoNotOptimize(AAppel());
  state.counters["allocations/appel"] =
      benchmark::Counter(double(ks::bench::NombreAllocations() - avant) / double(state.iterations()));
  state.counters["blocs/appel"] =
      benchmark::Counter(double(ks::bench::NombreBlocs() - blocsAvant) / double(state.iterations()));
}

void BM_AppelVirtuel(benchmark::State& state) {
  TMontageAppelBench m;
  IServiceEssaiProxies* volatile cible = m.Impl.get();
  MesurerAllocationsAppel(state, [&] { return cible->Appel(1, 2, 3.5, 4, true, m.Texte, m.Numeros); });
}
BENCHMARK(BM_AppelVirtuel)->Name("AppelService/(a)virtuel");

void BM_AppelProxies(benchmark::State& state) {
  TMontageAppelBench m;
  MesurerAllocationsAppel(state, [&] { return m.Distant->Appel(1, 2, 3.5, 4, true, m.Texte, m.Numeros); });
}
BENCHMARK(BM_AppelProxies)->Name("AppelService/proxies");

#ifdef KS_BENCH_PROTOBUF
void BM_AppelProtobuf(benchmark::State& state) {
  TMontageAppelBench m;
  IServiceEssaiProxies* volatile cible = m.Impl.get();
  MesurerAllocationsAppel(state, [&] {
    // Calling side: the request.
    ks_bench::RequeteAppelBench requete;
    requete.set_entier(1);
    requete.set_cardinal(2);
    requete.set_reel(3.5);
    requete.set_grand(4);
    requete.set_booleen(true);
    requete.set_texte(m.Texte.toStdString());
    requete.mutable_numeros()->Add(m.Numeros.begin(), m.Numeros.end());
    const std::string octetsRequete = requete.SerializeAsString();
    // Called side: parsed and dispatched; the answer.
    ks_bench::RequeteAppelBench recue;
    recue.ParseFromString(octetsRequete);
    ks_bench::ReponseAppelBench reponse;
    reponse.set_resultat(cible->Appel(recue.entier(), recue.cardinal(), recue.reel(), recue.grand(), recue.booleen(),
                                      QString::fromStdString(recue.texte()),
                                      std::span<const uint32_t>(recue.numeros().data(), size_t(recue.numeros_size()))));
    const std::string octetsReponse = reponse.SerializeAsString();
    // Calling side: the answer read.
    ks_bench::ReponseAppelBench lue;
    lue.ParseFromString(octetsReponse);
    return lue.resultat();
  });
}
BENCHMARK(BM_AppelProtobuf)->Name("AppelService/(b)protobuf");
#endif

struct TMontageDiffusionBench {
  TGestionnaireInvocateursMultiples Gestionnaire;
  std::vector<Ptr<TEcouteBench>> Abonnes;
  std::vector<IEcouteEssaiProxies*> Directs;
  Ptr<IEcouteEssaiProxies> Diffusion;
  QString Texte = QStringLiteral("signal");
  TMontageDiffusionBench() {
    EnregistrerInterfaces_InterfacesEssaiProxies();
    Ptr<TObjInvocateurMultipleInterface> invocateur = Gestionnaire.GetInvocateurMultiple<IEcouteEssaiProxies>();
    for (int i = 0; i < 10; ++i) {
      Abonnes.push_back(Nouveau<TEcouteBench>());
      Directs.push_back(Abonnes.back().get());
      invocateur->Abonner(Ptr<IInterface>(static_cast<IEcouteEssaiProxies*>(Abonnes.back().get())));
    }
    Diffusion = invocateur->InvocateurDe<IEcouteEssaiProxies>();
  }
};

void BM_DiffusionBoucle(benchmark::State& state) {
  TMontageDiffusionBench m;
  std::vector<IEcouteEssaiProxies*>* volatile directs = &m.Directs;
  MesurerAllocationsAppel(state, [&] {
    for (IEcouteEssaiProxies* abonne : *directs) abonne->Signaler(1, m.Texte);
    return 0;
  });
}
BENCHMARK(BM_DiffusionBoucle)->Name("Diffusion10/boucle");

void BM_DiffusionInvocateur(benchmark::State& state) {
  TMontageDiffusionBench m;
  IEcouteEssaiProxies* volatile diffusion = m.Diffusion.get();
  MesurerAllocationsAppel(state, [&] {
    diffusion->Signaler(1, m.Texte);
    return 0;
  });
}
BENCHMARK(BM_DiffusionInvocateur)->Name("Diffusion10/invocateur");

}  // namespace

int main(int argc, char** argv) {
  ks::InitialiserCore();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserCore();
  return 0;
}
