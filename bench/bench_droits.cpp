// The rights of the connected user over a users base of 5,000 users, 200
// profiles and 20,000 assignments (four data servers per user, ten data
// servers): the snapshot a remote call takes (the user, his assignment on
// the current data server and his profile, read once through
// TAccesBaseUtilisateurs, which keeps each user's rights until the rights
// tables change), the same read with nothing kept (the first question after
// a change: the user, his assignment, his profile and its upgrade and mask),
// DroitCreerCours once the snapshot is taken,
// DroitCreerCours outside a call (a snapshot per question), beside the
// floor: a std::unordered_map from the user's number to his 32-byte set,
// looked up and the right read. Users are asked in a scrambled order.
// Goal: the snapshot under 20 times the floor, the accessor after it under 2.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <unordered_map>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "model/Model.h"
#include "model/services/DroitsServiceKS.h"
#include "model/utilisateurs/AccesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsUtilisateur.h"

namespace {

using namespace ks;

constexpr int cUtilisateurs = 5000;
constexpr int cProfils = 200;
constexpr int cServeurs = 10;
constexpr int cAffectationsParUtilisateur = 4;  // 20,000 assignments
constexpr std::size_t cOrdre = 4096;            // users asked, in a scrambled order

class TGestionBancDroits : public TObjetInterfacable, public virtual IGestionBaseUtilisateurs {
  KS_CLASSE(TGestionBancDroits, TObjetInterfacable)
  KS_INTERFACES(IGestionBaseUtilisateurs)
 public:
  explicit TGestionBancDroits(TBaseXiUTI* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  TBaseXiUTI* GetBaseXiUTI() override { return FBase; }

 private:
  TBaseXiUTI* FBase;
};

// The connected user is whoever the benchmark says.
class TConnecteBancDroits : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
  KS_CLASSE(TConnecteBancDroits, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte)
 public:
  explicit TConnecteBancDroits(IBaseUtilisateurs* ABase) : TObjetInterfacable(true), FBase(ABase) {}
  uint32_t NumeroUtilisateurConnecte() override { return Utilisateur; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return FBase.get(); }
  bool EstAdministrateur() override { return false; }
  uint32_t Utilisateur = 0;

 private:
  Ptr<IBaseUtilisateurs> FBase;
};

struct BancDroits {
  test::TChiffreurValeursEssai chiffreur;  // the users' logins
  std::unique_ptr<TBaseXiUTI> base = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(1));
  Ptr<TGestionBancDroits> gestion = Nouveau<TGestionBancDroits>(base.get());
  Ptr<TAccesBaseUtilisateurs> acces;
  Ptr<TConnecteBancDroits> connecte;
  Ptr<TDroitsServiceKS> droits;
  std::vector<uint32_t> utilisateurs;  // in the scrambled order of the questions
  std::unordered_map<uint32_t, std::array<uint8_t, 32>> plancher;

  BancDroits() {
    std::mt19937 aleas(20240314);
    std::vector<uint32_t> serveurs, profils, numeros;
    for (int s = 0; s < cServeurs; ++s) {
      TypeServeurDonnees serveur{};
      serveur.NomSysteme = QStringLiteral("Planning%1").arg(s);
      serveurs.push_back(base->ServeursDonnees()->CreerArticle(serveur));
    }
    const uint32_t identCourant = base->ServeursDonnees()->IdentDepuisNumero(serveurs[3]);
    for (int p = 0; p < cProfils; ++p) {
      TypeGroupeUtilisateurs g{};
      g.Nom = QStringLiteral("Profil%1").arg(p);
      g.Autorisations = uint8_t(p % 4);
      TypeEnsembleDroits d = DroitsParDefautDuGenre(g.Autorisations);
      d.Ajouter(int(aleas() % 256));  // profiles differ
      g.Droits = EnsembleDroitsVersOctets(d);
      profils.push_back(base->Groupes()->CreerArticle(g));
    }
    for (int u = 0; u < cUtilisateurs; ++u) {
      TypeUtilisateur utilisateur{};
      utilisateur.GenreUtilisateur = GenreUtilisateurStandard;
      utilisateur.Nom = QStringLiteral("Nom%1").arg(u);
      utilisateur.LoginUtilisateur.SetValeurEnClair(QStringLiteral("login%1").arg(u));
      const uint32_t numero = base->Utilisateurs()->CreerArticle(utilisateur);
      numeros.push_back(numero);
      // Four data servers each, the current one among them.
      for (int k = 0; k < cAffectationsParUtilisateur; ++k) {
        TypeAffectationUtilisateur a{};
        a.NumeroUtilisateur = numero;
        const int autre = (u + k) % cServeurs;
        a.NumeroServeurDonnees = serveurs[std::size_t(k == 0 ? 3 : autre == 3 ? 0 : autre)];
        a.NumeroGroupeUtilisateurs = profils[aleas() % profils.size()];
        base->Affectations()->CreerArticle(a);
        if (k == 0) plancher[numero] = OctetsVersEnsembleDroits(base->Groupes()->Lire(a.NumeroGroupeUtilisateurs).Droits).Octets();
      }
    }
    for (std::size_t i = 0; i < cOrdre; ++i) utilisateurs.push_back(numeros[aleas() % numeros.size()]);
    acces = Nouveau<TAccesBaseUtilisateurs>(gestion.get(), identCourant);
    connecte = Nouveau<TConnecteBancDroits>(acces.get());
    droits = Nouveau<TDroitsServiceKS>(connecte.get(), nullptr);
  }
};

BancDroits& Banc() {
  static BancDroits banc;
  return banc;
}

// The floor: the user's set from a hash map, and the right read.
void Plancher_DroitCreerCours(benchmark::State& AEtat) {
  BancDroits& b = Banc();
  std::size_t i = 0;
  int64_t accordes = 0;
  for (auto _ : AEtat) {
    const std::array<uint8_t, 32>& d = b.plancher.find(b.utilisateurs[i++ % cOrdre])->second;
    accordes += (d[uint8_t(Droit::CreerCours) / 8] >> (uint8_t(Droit::CreerCours) % 8)) & 1;
    benchmark::DoNotOptimize(accordes);
  }
}
BENCHMARK(Plancher_DroitCreerCours);

// The snapshot of a call: what the users base says of the user, read once.
void Instantane(benchmark::State& AEtat) {
  BancDroits& b = Banc();
  std::size_t i = 0;
  for (auto _ : AEtat) {
    TypeDroitsUtilisateur d = DroitsDeLUtilisateur(b.acces.get(), b.utilisateurs[i++ % cOrdre]);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(Instantane);

// The snapshot with nothing kept: what the first question after a change reads.
void Instantane_SansGarde(benchmark::State& AEtat) {
  BancDroits& b = Banc();
  const uint32_t serveur = b.acces->NumeroServeurDonneesCourant();
  std::size_t i = 0;
  for (auto _ : AEtat) {
    TypeProfilUtilisateur profil;
    const bool lu = LireProfilUtilisateur(*b.base, serveur, b.utilisateurs[i++ % cOrdre], profil);
    TypeDroitsUtilisateur d = DroitsSelonProfil(lu ? &profil : nullptr);
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(Instantane_SansGarde);

// DroitCreerCours inside a call, the snapshot taken.
void ApresInstantane_DroitCreerCours(benchmark::State& AEtat) {
  BancDroits& b = Banc();
  b.connecte->Utilisateur = b.utilisateurs[0];
  const TInstantaneDroitsAppel appel;
  int64_t accordes = b.droits->DroitCreerCours();
  for (auto _ : AEtat) {
    accordes += b.droits->DroitCreerCours();
    benchmark::DoNotOptimize(accordes);
  }
}
BENCHMARK(ApresInstantane_DroitCreerCours);

// DroitCreerCours outside a call: a snapshot per question.
void SansInstantane_DroitCreerCours(benchmark::State& AEtat) {
  BancDroits& b = Banc();
  std::size_t i = 0;
  int64_t accordes = 0;
  for (auto _ : AEtat) {
    b.connecte->Utilisateur = b.utilisateurs[i++ % cOrdre];
    accordes += b.droits->DroitCreerCours();
    benchmark::DoNotOptimize(accordes);
  }
}
BENCHMARK(SansInstantane_DroitCreerCours);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  Banc();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.Mediane("Plancher_DroitCreerCours");
  if (plancher && *plancher > 0) {
    std::printf("\nCPU time per question, median of the runs (ns), and ratio to the floor\n");
    for (const char* ligne : {"Plancher_DroitCreerCours", "Instantane", "Instantane_SansGarde", "ApresInstantane_DroitCreerCours",
                              "SansInstantane_DroitCreerCours"})
      if (const auto m = rapporteur.Mediane(ligne)) std::printf("%-34s %10.2f %8.2fx\n", ligne, *m, *m / *plancher);
  }
  Banc().droits = nullptr;
  Banc().connecte = nullptr;
  Banc().acces = nullptr;
  Banc().gestion = nullptr;
  Banc().base.reset();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
