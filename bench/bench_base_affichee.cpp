// The displayed base saved by the data server, beside the floor: two plain
// copies of the same base file with fsync, in the same run.
//
// Everything runs as the program runs it: the server program's objects
// (programme/ServeurProgramme.h: its list of open bases and the server's
// displayed-base manager registered over it), the start-up benchmark's base
// (BaseDemarrage.h: 20,000 courses, 60,000 links, with the references a
// whole write needs) created at rank 0.
//  - Plancher_DeuxCopiesFsync: the base file read and written to two other
//    files, each flushed (fsync) and closed: what a save that sets the file
//    aside and then writes it whole cannot do with less.
//  - Enregistrer_BaseAffichee: EnregistrerBaseAffichee, as the start-up, the
//    closing and the service call it: the base file set aside under ".bak"
//    (copied from the open file to a hidden file, flushed, renamed), then the
//    whole base written beside its file, flushed and renamed over it.
// The copies are removed outside the timing.
// At the end: the medians and the save's rate as a share of the floor's
// (goal: at least half).
//
// Run pinned, interleaved, repeated (./ks bench base_affichee).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/objects/Exception.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/testing/JournauxEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"
#include "programme/Programme.h"
#include "programme/ServeurProgramme.h"

namespace ks::bench_base_affichee {

struct TBanc {
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Demarrage.kal"));
  QString Bak = Dossier.filePath(QStringLiteral("Demarrage.bak"));
  QString Copie1 = Dossier.filePath(QStringLiteral("Copie1.kal"));
  QString Copie2 = Dossier.filePath(QStringLiteral("Copie2.kal"));
  std::unique_ptr<TServeurProgramme> Serveur;
  bool Pret = false;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 0, 1});
  // What a refused save tells, shown when the setup fails.
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();

  TBanc() {
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(Journaux.get()));
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    Serveur = std::make_unique<TServeurProgramme>(reglages);
    TNetBase* netBase = Serveur->Bases().CreerNetBase(0, nullptr);
    auto* baseXi = netBase ? dynamic_cast<TBaseXiKS*>(Serveur->Bases().GetBaseXi(0)) : nullptr;
    if (!baseXi) return;
    try {
      netBase->CreerBase(Base, {}, [baseXi](TNetBase*) { base_demarrage::RemplirBaseAvecReferences(*baseXi); }, nullptr);
    } catch (const Exception& e) {
      std::fprintf(stderr, "bench_base_affichee: the base was not made: %s\n", qPrintable(e.Message()));
      return;
    }
    Pret = netBase->EstChargee() && EnregistrerBaseAffichee();
    for (const QString& e : Journaux->Evenements) std::fprintf(stderr, "bench_base_affichee: %s\n", qPrintable(e));
  }
  ~TBanc() {
    Serveur.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  }
  void Nettoyer() const {
    for (const QString& f : {Bak, Copie1, Copie2}) QFile::remove(f);
  }
};
std::unique_ptr<TBanc>& BancDetenu() {
  static std::unique_ptr<TBanc> banc;
  return banc;
}
TBanc& Banc() {
  if (!BancDetenu()) BancDetenu() = std::make_unique<TBanc>();
  return *BancDetenu();
}

// The file read and written to ACible, fsync, close.
bool CopierAvecFsyncBA(const QString& ASource, const QString& ACible) {
  const int source = ::open(QFile::encodeName(ASource).constData(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  const int cible = ::open(QFile::encodeName(ACible).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (cible < 0) {
    ::close(source);
    return false;
  }
  std::vector<char> tampon(1 << 20);
  bool reussi = true;
  for (;;) {
    const ssize_t lus = ::read(source, tampon.data(), tampon.size());
    if (lus <= 0) {
      reussi = lus == 0;
      break;
    }
    if (::write(cible, tampon.data(), size_t(lus)) != lus) {
      reussi = false;
      break;
    }
  }
  reussi = reussi && ::fsync(cible) == 0;
  ::close(cible);
  ::close(source);
  return reussi;
}

void Plancher_DeuxCopiesFsync(benchmark::State& AEtat) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  for (auto _ : AEtat) {
    if (!CopierAvecFsyncBA(banc.Base, banc.Copie1) || !CopierAvecFsyncBA(banc.Base, banc.Copie2))
      return AEtat.SkipWithError("copie");
    AEtat.PauseTiming();
    banc.Nettoyer();
    AEtat.ResumeTiming();
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * QFile(banc.Base).size());
}
BENCHMARK(Plancher_DeuxCopiesFsync)->Unit(benchmark::kMillisecond)->UseRealTime();

void Enregistrer_BaseAffichee(benchmark::State& AEtat) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  for (auto _ : AEtat) {
    if (!EnregistrerBaseAffichee()) return AEtat.SkipWithError("enregistrement");
    AEtat.PauseTiming();
    banc.Nettoyer();
    AEtat.ResumeTiming();
  }
  AEtat.SetBytesProcessed(int64_t(AEtat.iterations()) * QFile(banc.Base).size());
}
BENCHMARK(Enregistrer_BaseAffichee)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_base_affichee

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserProgramme();
  benchmark::Initialize(&argc, argv);
  namespace b = ks::bench_base_affichee;
  b::Banc();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto plancher = rapporteur.MedianeReelle("Plancher_DeuxCopiesFsync");
    const auto enregistrement = rapporteur.MedianeReelle("Enregistrer_BaseAffichee");
    std::printf("\nReal time, median of the runs (ms); base file %lld bytes\n",
                static_cast<long long>(QFile(b::Banc().Base).size()));
    if (plancher && enregistrement && *enregistrement > 0)
      std::printf("save %.2f, two copies with fsync %.2f, the save's rate %.2f of the floor's (goal 0.50)\n",
                  *enregistrement, *plancher, *plancher / *enregistrement);
  }
  b::BancDetenu().reset();
  benchmark::Shutdown();
  ks::FinaliserProgramme();
  return 0;
}
