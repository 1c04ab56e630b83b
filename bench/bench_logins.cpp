// Creating 2,000 teachers with generated logins, as the body of one remote
// call of a user who may create and change teachers: each teacher made by
// the teachers' service, its login generated from its first name and name
// and made unique by the logins' table (a number added while the login is
// taken, found through the enciphered logins' index), then written by the
// logins' service (which checks it is free again, and the password policy).
// 500 distinct names, four teachers each: the k-th homonym tries k logins.
// The floor: the same logins made unique in an std::unordered_set of the
// normalised logins (no blanks, lower case), nothing else.
// Goal: the service within 20 times the floor.
#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <memory>
#include <unordered_set>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace {

using namespace ks;

constexpr int cProfesseurs = 2000;
constexpr int cNomsDistincts = 500;

struct TypeNomProfesseur {
  QString Code, Nom, Prenom;
};

std::vector<TypeNomProfesseur> NomsProfesseurs() {
  std::vector<TypeNomProfesseur> noms;
  noms.reserve(cProfesseurs);
  for (int i = 0; i < cProfesseurs; ++i) {
    const int n = i % cNomsDistincts;
    noms.push_back({QStringLiteral("P%1").arg(i), QStringLiteral("Nom %1").arg(n / 10),
                    QStringLiteral("Prenom %1").arg(n % 10)});
  }
  return noms;
}

// The floor: the logins made unique in a set of normalised logins.
void Plancher_EnsembleNormalise(benchmark::State& AEtat) {
  const std::vector<TypeNomProfesseur> noms = NomsProfesseurs();
  for (auto _ : AEtat) {
    std::unordered_set<QString> logins;
    for (const TypeNomProfesseur& p : noms) {
      QString base = p.Prenom + p.Nom;
      base.remove(QLatin1Char(' '));
      base = base.toLower();
      QString candidat = base;
      for (int64_t compteur = 1; !logins.insert(candidat).second;) candidat = base + QString::number(++compteur);
    }
    if (logins.size() != std::size_t(cProfesseurs)) AEtat.SkipWithError("logins lost");
    benchmark::DoNotOptimize(logins.size());
  }
}
BENCHMARK(Plancher_EnsembleNormalise)->Unit(benchmark::kMillisecond);

// The teachers and their logins through the services.
void Service_ProfesseursEtLogins(benchmark::State& AEtat) {
  const std::vector<TypeNomProfesseur> noms = NomsProfesseurs();
  for (auto _ : AEtat) {
    AEtat.PauseTiming();
    auto stand = std::make_unique<test::TStandServicesKS>();
    stand->Base.Gestion->ConnecterAvecProfil(7, GA_Modif,
                                             TypeEnsembleDroits::De({Droit::CreerProf, Droit::ModifierProf}));
    Ptr<IServiceProfesseur> professeurs = stand->Local<IServiceProfesseur>();
    Ptr<IServiceAuthentifiant> authentifiants = stand->Local<IServiceAuthentifiant>();
    TXiAuthentifiant& table = *stand->Base->XiAuthentifiant();
    TypeMotDePasseChiffre motDePasse;
    motDePasse.SetValeurEnClair(QStringLiteral("k7Rw9qPz2m"));
    AEtat.ResumeTiming();
    stand->AppelDistant([&] {
      for (const TypeNomProfesseur& p : noms) {
        uint32_t professeur = 0, authentifiant = 0;
        professeurs->Creer(p.Code, p.Nom, p.Prenom, 0, professeur);
        QString clair;
        table.LoginUnique(p.Prenom + p.Nom, TypeGenreConnexion::GConnex_Professeur, clair);
        TypeLoginChiffre login;
        login.SetValeurEnClair(clair);
        authentifiants->Creer(professeur, TypeGenreConnexion::GConnex_Professeur, TypeGenreAuthentifiant::GAut_Net,
                              login, motDePasse, authentifiant);
      }
    });
    if (table.NombreArticles() != uint32_t(cProfesseurs)) AEtat.SkipWithError("logins lost");
    if (AEtat.error_occurred()) break;  // the timer is not touched once skipped
    AEtat.PauseTiming();
    stand.reset();
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Service_ProfesseursEtLogins)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_EnsembleNormalise");
  const auto service = rapporteur.Mediane("Service_ProfesseursEtLogins");
  if (plancher && service && *plancher > 0)
    std::printf("\nCPU time of 2,000 teachers with logins, median of the runs (ms): floor %.3f, services %.3f, "
                "ratio %.2fx\n",
                *plancher, *service, *service / *plancher);
  benchmark::Shutdown();
  return 0;
}
