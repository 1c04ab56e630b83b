// Attaching a 5 MB document to a teacher through the attached documents'
// service (Creer: the name checked, the external file written whole beside
// its name and renamed, its size and digest kept in its row, the document's
// row), as the body of one remote call (a transaction of the base, the
// rollback record of the new file), beside the floor: `cp` of the same 5 MB
// file to a new name in the same folder. Each iteration then deletes what it
// made (outside the timing). Real times: cp's work is in its own process.
// Beside them, the work any such attachment does whatever its code: the
// MD5 digest the row keeps, and the same 5 MB written whole and flushed
// with its folder (what a crash may not lose once the call commits; cp
// flushes nothing), so that the call's own share shows.
// Goal: the call within 1.5 times the floor.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "model/base/BaseXiKS.h"
#include "model/base/ConfigurationFichierExterneKS.h"
#include "model/interfaces/ServiceKS_DocumentJoint.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Ressource.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

extern char** environ;

namespace {

using namespace ks;

constexpr int cTailleDocument = 5 * 1024 * 1024;

struct TBancDocuments {
  QTemporaryDir Dossier;
  test::TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  uint32_t Prof = 0;
  Ptr<TFluxSerialisable> Flux = Nouveau<TFluxSerialisable>();
  QString Source;
  TBancDocuments() {
    TXiFichierExterne* fichiers = Stand.Base->XiFichierExterne();
    fichiers->SetInstanciateurConfiguration(Nouveau<TInstanciateurConfigurationFichierExterneKS>(
        Stand.Base.Base.get(), Dossier.filePath(QStringLiteral("Programme"))));
    fichiers->InitialiserConfiguration(Dossier.filePath(QStringLiteral("planning.kal")));
    TypeRessource r;
    Stand.Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("Prof");
    Prof = Stand.Base->XiRessource()->CreerArticle(r);
    QByteArray octets(cTailleDocument, Qt::Uninitialized);
    for (int i = 0; i < octets.size(); ++i) octets[i] = char((i * 131) ^ (i >> 9));
    Flux->Flux().Write(octets.constData(), int32_t(octets.size()));
    Source = Dossier.filePath(QStringLiteral("source.bin"));
    QFile f(Source);
    if (f.open(QIODevice::WriteOnly)) f.write(octets);
  }
};

TBancDocuments& Banc() {
  static TBancDocuments banc;
  return banc;
}

bool Copier(const QByteArray& ASource, const QByteArray& ADestination) {
  char cp[] = "/bin/cp";
  std::vector<char*> arguments{cp, const_cast<char*>(ASource.constData()), const_cast<char*>(ADestination.constData()),
                               nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, cp, nullptr, nullptr, arguments.data(), environ) != 0) return false;
  int statut = 0;
  return waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

// The floor: cp of the same 5 MB file.
void Plancher_Cp(benchmark::State& AEtat) {
  TBancDocuments& banc = Banc();
  const QByteArray source = QFile::encodeName(banc.Source);
  const QByteArray destination = QFile::encodeName(banc.Dossier.filePath(QStringLiteral("copie.bin")));
  for (auto _ : AEtat) {
    if (!Copier(source, destination)) AEtat.SkipWithError("cp failed");
    AEtat.PauseTiming();
    QFile::remove(QString::fromLocal8Bit(destination));
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Plancher_Cp)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The work the call cannot skip: the digest, the file written whole and flushed.
void Reference_EmpreinteEtEcritureDurable(benchmark::State& AEtat) {
  TBancDocuments& banc = Banc();
  const QString destination = banc.Dossier.filePath(QStringLiteral("durable.bin"));
  for (auto _ : AEtat) {
    TMemoryStream& flux = banc.Flux->Flux();
    benchmark::DoNotOptimize(HacherMD5Tampon(flux.Memory(), flux.Size()));
    if (!EcrireFichierEntier(destination, flux)) AEtat.SkipWithError("write failed");
    AEtat.PauseTiming();
    QFile::remove(destination);
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Reference_EmpreinteEtEcritureDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The service: the document attached to the teacher as a remote call's body.
void Service_Creer(benchmark::State& AEtat) {
  TBancDocuments& banc = Banc();
  Ptr<IServiceDocumentJoint> service = banc.Stand.Local<IServiceDocumentJoint>();
  for (auto _ : AEtat) {
    uint32_t document = 0;
    banc.Flux->Flux().SetPosition(0);
    banc.Stand.AppelDistant([&] {
      service->Creer(banc.Prof, QStringLiteral("cours.pdf"), QString(), banc.Flux.get(), 0, document);
    });
    AEtat.PauseTiming();
    const uint32_t un[] = {document};
    if (document == 0) AEtat.SkipWithError("the document was not made");
    banc.Stand.AppelDistant([&] { service->SupprimerTableau(un, TypeOptionOperationTableau::OOT_AnnulerSiErreur); });
    AEtat.ResumeTiming();
  }
}
BENCHMARK(Service_Creer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  Banc();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto plancher = rapporteur.MedianeReelle("Plancher_Cp");
  const auto service = rapporteur.MedianeReelle("Service_Creer");
  const auto reference = rapporteur.MedianeReelle("Reference_EmpreinteEtEcritureDurable");
  if (plancher && service && reference && *plancher > 0 && *reference > 0)
    std::printf("\nDigest and durable write (us): %.1f, %.2fx the floor; the call %.2fx that\n", *reference,
                *reference / *plancher, *service / *reference);
  if (plancher && service && *plancher > 0)
    std::printf("\nReal time (cp runs in a process of its own) of a 5 MB document attached to a teacher, median of the runs (us): floor (cp) %.1f, "
                "call %.1f, ratio %.2fx (goal 1.5x)\n",
                *plancher, *service, *service / *plancher);
  benchmark::Shutdown();
  return 0;
}
