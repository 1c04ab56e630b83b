// The end of a time-grid conversion: re-placing 20,000 courses from what the
// course readers recorded (every course placed; every tenth a father; every
// seventh child or simple course overlaps and is unplaced through the
// course service), with a constant-time placement fake and course service.
// - Conversion_FinaliserTraitements: FinaliserTraitements over the base, each
//   run from the courses unplaced as the readers leave them (reset untimed);
// - Boucle_Appels: a bare loop calling the same fakes for the same courses
//   (each course read, the overlap asked, the service called for the same
//   ones, the fathers compacted once).
// The goal: the conversion within twice the bare loop (its own work is
// linear bookkeeping). Times are CPU times; the ratio is printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "RapporteurMedianes.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "model/Model.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/tables/TableKS_Cours.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/ConversionGrilleEssai.h"

namespace {

using namespace ks;

constexpr int NbCoursConversion = 20'000;

struct TBancConversion {
  test::TBaseKSTest Base;
  TGestionnaireInvocateursMultiples Gestionnaire;
  TListeProxiesServicesInvocables Proxies;
  Ptr<essai::TServiceCoursConversionEssai> Service = Nouveau<essai::TServiceCoursConversionEssai>();
  Ptr<essai::TPlacementConversionEssai> Placement = Nouveau<essai::TPlacementConversionEssai>();
  std::unique_ptr<TGestionConversionGrilleHoraire> Conversion;

  TBancConversion() {
    Base->SetListeProxies(&Proxies);
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceCours::IID);
    proxy->SetImplementation(static_cast<IServiceCours*>(Service.get()));
    Proxies.AjouterProxy(proxy.get());
    Service->Journaliser = false;
    Placement->Journaliser = false;
    const uint8_t jours = uint8_t(Base.Temps()->FJoursOuvres.GetValeur());
    Conversion = std::make_unique<TGestionConversionGrilleHoraire>(
        &Gestionnaire, Base.Base.get(), Base->ParametresTemps()->GetPlacesParJour(),
        Base.Temps()->FHeuresParJour, jours, Placement.get());
    Conversion->AffecterDonneesLues();
    InscrireConversionGrille(Base.Base.get(), Conversion.get());
    TypeDomaine semaines;
    semaines.AjouterSemaine(5);
    TypeDomaine superposition;
    superposition.AjouterSemaine(5);
    const int32_t nbPlaces = Base->ParametresTemps()->GetNbPlacesSemaine();
    Base->XiCours()->SetDernierIdent(uint32_t(NbCoursConversion));
    for (int i = 0; i < NbCoursConversion; ++i) {
      const TypeParenteCours parente = i % 10 == 0 ? TypeParenteCours::CoursPere : TypeParenteCours::CoursSimple;
      // Added as they are: the courses' references are not measured.
      TypeCours c;
      Base->XiCours()->InitialiserNouvelArticle(c);
      c.Ident = uint32_t(i + 1);
      c.ParenteCours = parente;
      c.Duree = 2;
      c.Etat = TypeEtatCours::EnEchec;
      const uint32_t numero = Base->XiCours()->Ajouter(c);
      Conversion->SetInfosDeReplacement(c.Ident, {int32_t(i % (nbPlaces - 2)), TypeEtatCours::Pose, semaines});
      if (parente != TypeParenteCours::CoursPere && i % 7 == 0) Placement->Superpositions[numero] = superposition;
    }
  }
  ~TBancConversion() {
    RetirerConversionGrille(Base.Base.get());
    Conversion.reset();
    Base->SetListeProxies(nullptr);
  }
};

std::unique_ptr<TBancConversion>& BancConversionPartage() {
  static std::unique_ptr<TBancConversion> banc;  // freed by main before the model is finalised
  return banc;
}

TBancConversion& BancConversion() {
  auto& banc = BancConversionPartage();
  if (!banc) banc = std::make_unique<TBancConversion>();
  return *banc;
}

void Conversion_FinaliserTraitements(benchmark::State& AEtat) {
  TBancConversion& b = BancConversion();
  TXiCours* table = b.Base->XiCours();
  const int32_t nonPlace = b.Base->ParametresTemps()->GetNonPlace();
  for (auto _ : AEtat) {
    // Each run starts from the courses as the readers leave them: unplaced.
    AEtat.PauseTiming();
    TypeCours c;
    for (uint32_t numero : table->Numeros()) {
      if (!table->TryLireArticle(numero, &c)) continue;
      c.Etat = TypeEtatCours::EnEchec;
      c.Place = nonPlace;
      table->MettreAJour(numero, c);
    }
    AEtat.ResumeTiming();
    b.Conversion->FinaliserTraitements();
  }
  AEtat.counters["appels service"] = double(b.Service->Nombre);
}

void Boucle_Appels(benchmark::State& AEtat) {
  TBancConversion& b = BancConversion();
  TXiCours* table = b.Base->XiCours();
  const int32_t placesParJour = b.Base->ParametresTemps()->GetPlacesParJour();
  const int32_t nonPlace = b.Base->ParametresTemps()->GetNonPlace();
  IPlacementConversionGrille* placement = b.Placement.get();
  IServiceCours* service = b.Service.get();
  for (auto _ : AEtat) {
    placement->ActiverDerniereOperationCours(b.Base.Base.get(), false);
    TypeCours c;
    TypeInfosPositionCours infos;
    for (uint32_t numero : table->Numeros()) {
      if (!table->TryLireArticle(numero, &c) || !b.Conversion->GetInfosDeReplacement(c.Ident, infos)) continue;
      if (c.ParenteCours == TypeParenteCours::CoursPere) continue;
      if (placement->DomaineDeSuperposition(b.Base.Base.get(), numero, infos.Place, placesParJour, 6).EstVide())
        continue;
      uint32_t destination = 0;
      uint32_t hors = 0;
      service->ModifierPlace(numero, destination, hors, nonPlace, TypeEtatCours::EnEchec, cDomaineComplet, true, true,
                             false, false, cDomaineComplet, TypeDomaine{}, false);
    }
    TCardinalDynArray resultat;
    service->CompacterTableau(table->IdentsCoursPeres(), resultat,
                              TypeOptionOperationTableau::OOT_ContinuerSiErreurRetourSucces);
    placement->ActiverDerniereOperationCours(b.Base.Base.get(), true);
    benchmark::DoNotOptimize(resultat);
  }
}

BENCHMARK(Conversion_FinaliserTraitements)->Unit(benchmark::kMillisecond);
BENCHMARK(Boucle_Appels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto conversion = rapporteur.Mediane("Conversion_FinaliserTraitements");
  const auto boucle = rapporteur.Mediane("Boucle_Appels");
  if (conversion && boucle) std::printf("conversion / bare loop: %.2f (goal: at most 2)\n", *conversion / *boucle);
  BancConversionPartage().reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
