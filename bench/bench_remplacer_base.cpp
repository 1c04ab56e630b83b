// The web console's replacement of the current base by a backup, beside the
// floor: the same backup copied into "BASECOURANTE" and read, in the same run.
//
// Everything runs as the program runs it: the server program's objects
// (programme/ServeurProgramme.h: its list of open bases, the server's
// displayed-base manager, the folder manager and the base-file management
// registered over them), the managed folders in a temporary folder, the
// start-up benchmark's base (BaseDemarrage.h: 20,000 courses, 60,000 links)
// created in "BASECOURANTE" and saved, a backup of it in "SAUVEGARDE".
//  - Plancher_CopieEtLecture: the backup and its commit file copied into
//    "BASECOURANTE" under a base's name, then read with LireBaseAffichee
//    (which closes the base loaded first): what a replacement cannot do with
//    less.
//  - RemplacerBaseCourante: the undoable steps: the current base closed and
//    moved into a dated folder of old working bases (its creation date set),
//    "BASECOURANTE" emptied, the backup copied there, renamed ".kal", loaded.
// The old working bases and the floor's copies are removed outside the timing.
// At the end: the medians and the replacement's time over the floor's (goal:
// at most 1.5).
//
// Run pinned, interleaved, repeated (./ks bench remplacer_base).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/InformationApplication.h"
#include "core/application/ReglagesEcouteTcp.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/netbase/NetBaseFichiers.h"
#include "database/testing/JournauxEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"
#include "programme/GestionFichierBaseDistante.h"
#include "programme/Programme.h"
#include "programme/ServeurProgramme.h"

namespace ks::bench_remplacer_base {

struct TBanc {
  QTemporaryDir Dossier;
  std::unique_ptr<TServeurProgramme> Serveur;
  Ptr<IGestionnaireRepertoire> Repertoires;
  Ptr<IAuxSWGestionFichierBase> Gestion;
  QString Courant, Anciennes, Sauvegarde;
  int Tour = 0;
  bool Pret = false;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 0, 1});
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();

  TBanc() {
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID,
                                                       static_cast<IJournauxEvenements*>(Journaux.get()));
    TReglagesEcouteTcp reglages;
    reglages.PortTcp = QStringLiteral("0");
    reglages.AdresseTcp = QStringLiteral("127.0.0.1");
    Serveur = std::make_unique<TServeurProgramme>(reglages);
    if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(Repertoires) ||
        !TSingletonDictionnaireExtensions::TryGetParTypeInfo(Gestion)) {
      std::fprintf(stderr, "bench_remplacer_base: no folder manager or base-file management\n");
      return;
    }
    EnregistrerRepertoiresGeres(Repertoires.get(), Dossier.path());
    QDir().mkpath(Dossier.filePath(QStringLiteral("Sauvegardes")));
    Repertoires->AjouterRepertoire(QStringLiteral("SAUVEGARDE"), QStringLiteral("CATSAUVEGARDE"), true,
                                   Dossier.filePath(QStringLiteral("Sauvegardes")));
    Courant = Repertoires->GetCheminRepertoire(QStringLiteral("BASECOURANTE"));
    Anciennes = Repertoires->GetCheminRepertoire(QStringLiteral("ANCIENNESBASESDETRAVAIL"));
    const QString base = QDir(Courant).filePath(QStringLiteral("Demarrage.kal"));
    TNetBase* netBase = Serveur->Bases().CreerNetBase(0, nullptr);
    auto* baseXi = netBase ? dynamic_cast<TBaseXiKS*>(Serveur->Bases().GetBaseXi(0)) : nullptr;
    if (!baseXi) {
      std::fprintf(stderr, "bench_remplacer_base: no base at rank 0\n");
      return;
    }
    try {
      netBase->CreerBase(base, {}, [baseXi](TNetBase*) { base_demarrage::RemplirBaseAvecReferences(*baseXi); }, nullptr);
    } catch (const Exception& e) {
      std::fprintf(stderr, "bench_remplacer_base: the base was not made: %s\n", qPrintable(e.Message()));
      return;
    }
    if (!netBase->EstChargee() || !EnregistrerBaseAffichee()) {
      std::fprintf(stderr, "bench_remplacer_base: the base was not saved\n");
      return;
    }
    // The backup copied from the closed file; the base loaded again.
    Sauvegarde = Dossier.filePath(QStringLiteral("Sauvegardes/Demarrage01.sauv"));
    Ptr<IResultat> erreur;
    const bool fermee = FermerBaseAffichee(false);
    // A copy keeps the source's extension: copied under ".kal", then renamed.
    const QString copie = Dossier.filePath(QStringLiteral("Sauvegardes/Demarrage01.kal"));
    if (fermee) TFichiersNetBase::DeplacerFichiersBase(base, copie, erreur, false, true);
    if (fermee && !erreur) TFichiersNetBase::DeplacerFichiersBase(copie, Sauvegarde, erreur, true, true);
    TBaseXi* lue = nullptr;
    QString traces;
    const int32_t lecture = LireBaseAffichee(base, lue, traces, {}, {});
    Pret = fermee && !erreur && QFile::exists(Sauvegarde) && lecture == 0;
    if (!Pret)
      std::fprintf(stderr, "bench_remplacer_base: the backup was not made (closed %d, read %d, backup %d %s)\n",
                   int(fermee), int(lecture), int(QFile::exists(Sauvegarde)),
                   erreur ? qPrintable(TexteCompletResultat(erreur.get())) : "");
    for (const QString& e : Journaux->Evenements) std::fprintf(stderr, "bench_remplacer_base: %s\n", qPrintable(e));
  }
  ~TBanc() {
    Gestion = nullptr;
    Repertoires = nullptr;
    Serveur.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IJournauxEvenements::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  }
  // The old working bases gone (the next replacement files its own there).
  void Nettoyer() const { TDirectory::DeleteContent(Anciennes, QStringLiteral("*.*")); }
};
std::unique_ptr<TBanc>& BancDetenu() {
  static std::unique_ptr<TBanc> banc;
  return banc;
}
TBanc& Banc() {
  if (!BancDetenu()) BancDetenu() = std::make_unique<TBanc>();
  return *BancDetenu();
}

void Plancher_CopieEtLecture(benchmark::State& AEtat) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  for (auto _ : AEtat) {
    // Two names in turn: the one read last stays open until the next read.
    AEtat.PauseTiming();
    const QString copie =
        QDir(banc.Courant).filePath(QStringLiteral("Copie%1.kal").arg(++banc.Tour % 2));
    QFile::remove(copie);
    QFile::remove(copie + QStringLiteral(".commits"));
    TDirectory::Delete(QDir(banc.Courant).filePath(QStringLiteral("Copie%1").arg(banc.Tour % 2)), true);
    AEtat.ResumeTiming();
    // The file and its commit file (a copy keeps the source's extension: plain copies here).
    bool copiee = QFile::copy(banc.Sauvegarde, copie);
    if (QFile::exists(banc.Sauvegarde + QStringLiteral(".commits")))
      copiee = copiee && QFile::copy(banc.Sauvegarde + QStringLiteral(".commits"), copie + QStringLiteral(".commits"));
    TBaseXi* baseXi = nullptr;
    QString traces;
    if (!copiee || LireBaseAffichee(copie, baseXi, traces, {}, {}) != 0) return AEtat.SkipWithError("lecture");
  }
}
BENCHMARK(Plancher_CopieEtLecture)->Unit(benchmark::kMillisecond)->UseRealTime();

void RemplacerBaseCourante(benchmark::State& AEtat) {
  TBanc& banc = Banc();
  if (!banc.Pret) return AEtat.SkipWithError("base");
  const QString sauvegarde = banc.Repertoires->CoderChemin(banc.Sauvegarde);
  for (auto _ : AEtat) {
    try {
      banc.Gestion->RemplacerBaseCourante({}, sauvegarde, {});
    } catch (const Exception& e) {
      std::fprintf(stderr, "bench_remplacer_base: %s\n", qPrintable(e.Message()));
      return AEtat.SkipWithError("remplacement");
    }
    AEtat.PauseTiming();
    banc.Nettoyer();
    AEtat.ResumeTiming();
  }
}
BENCHMARK(RemplacerBaseCourante)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace ks::bench_remplacer_base

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  ks::InitialiserProgramme();
  benchmark::Initialize(&argc, argv);
  namespace b = ks::bench_remplacer_base;
  b::Banc();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto plancher = rapporteur.MedianeReelle("Plancher_CopieEtLecture");
    const auto remplacement = rapporteur.MedianeReelle("RemplacerBaseCourante");
    std::printf("\nReal time, median of the runs (ms); backup %lld bytes\n",
                static_cast<long long>(QFile(b::Banc().Sauvegarde).size()));
    if (plancher && remplacement && *plancher > 0)
      std::printf("replacement %.2f, copy and read %.2f, %.2fx the floor's time (goal 1.50)\n", *remplacement,
                  *plancher, *remplacement / *plancher);
  }
  b::BancDetenu().reset();
  benchmark::Shutdown();
  ks::FinaliserProgramme();
  return 0;
}
