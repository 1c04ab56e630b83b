// The automatic iCalendar export of the teachers (ExporterICALAutomatique,
// forced) over a planning of 125 teachers with 10 courses a week each over
// weeks 1 to 40 (50,000 course occurrences), its events in UTC with their
// two-line descriptions, each calendar written whole (hidden file, fsync,
// rename), against the peer: python3-icalendar building and writing the same
// 125 calendars of the same 50,000 events (their fields read, untimed, from
// the files of our run), timing its own building, serialisation and writes,
// with the same fsync and rename. The export holds the server's main thread
// while it runs. Goal: at most 0.5 of the peer's time.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "RapporteurMedianes.h"
#include "core/application/DispatcheurEpoll.h"
#include "database/base/FichiersAssociesBase.h"
#include "impression/Impression.h"
#include "impression/ical/CibleEtOptionsICAL.h"
#include "impression/ical/ExportAutoICAL.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/testing/BaseRequetesTest.h"
#include "model/testing/ParametresKSEssai.h"

namespace {

using namespace ks;
using GI = TypeGenreRessourceImp;

constexpr int cEnseignants = 125;
constexpr int cCoursParSemaine = 10;
constexpr int cSemaines = 40;

struct TBancExportIcal {
  QTemporaryDir Dossier;
  test::TBaseRequetesTest F{true, true};
  test::TPersistanceParametresKSEssai Persistance;
  QString Repertoire;  // the export's folder, a root of the base's exports
  QString Pair;        // the peer's folder

  TBancExportIcal() {
    Persistance.Fichier = Dossier.filePath(QStringLiteral("Plan.kal"));
    Persistance.AvecCommandes = false;
    auto& jeu = *static_cast<TParametresExportICAL*>(F.Base->Parametres(TypeParametresKS::pkExportICAL));
    jeu.SetPersistance(&Persistance);
    jeu.InitialiserValeursParDefaut();
    Repertoire = jeu.GetRepertoire(GI::ProfesseurImp);
    Pair = Dossier.filePath(QStringLiteral("pair"));
    TOptionsCibleICALKS options;
    options.SetGestionFuseauHoraire(true);
    EcrireOptionsExportAutoIcal(NomFichierExportAutoIcal(Persistance.Fichier, true),
                                CleExportAutoIcal(GI::ProfesseurImp), options);
    TypeDomaine semaines;
    semaines.AjouterIntervalle(1, cSemaines);
    for (int p = 0; p < cEnseignants; ++p) {
      const uint32_t prof = F.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Enseignant %1").arg(p));
      for (int c = 0; c < cCoursParSemaine; ++c) {
        // Two courses a day, Monday to Friday, at 8h00 and 10h00, an hour and a half each.
        const uint32_t cours = F.CoursPose(F.Place(c / 2 + 1, (c % 2) * 2), 6, semaines);
        F.Lier(cours, prof, semaines);
      }
    }
  }
  ~TBancExportIcal() {
    static_cast<TParametresExportICAL*>(F.Base->Parametres(TypeParametresKS::pkExportICAL))->SetPersistance(nullptr);
  }
  int Fichiers(const QString& ADossier) const { return int(QDir(ADossier).entryList({QStringLiteral("*.ics")}, QDir::Files).size()); }
};

TBancExportIcal* GBanc = nullptr;

void Nous_ExporterICALAutomatique(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    if (!ExporterICALAutomatique(*GBanc->F.Base, GI::ProfesseurImp, TypeFrequenceImportExport::FE_HeureFixe, true)) {
      AEtat.SkipWithError("the export failed");
      break;
    }
  }
  if (!AEtat.error_occurred() && GBanc->Fichiers(GBanc->Repertoire) != cEnseignants)
    AEtat.SkipWithError("not one file per teacher");
}
BENCHMARK(Nous_ExporterICALAutomatique)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void Pair_Icalendar(benchmark::State& AEtat) {
  QString python = QStringLiteral("/usr/bin/python3");
  if (!QFile::exists(python)) python = QStringLiteral(KS_PYTHON);
  for (auto _ : AEtat) {
    QProcess p;
    p.start(python, {QStringLiteral(KS_PAIR_ICAL), GBanc->Repertoire, GBanc->Pair});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
      AEtat.SkipWithError(p.readAllStandardError().constData());
      break;
    }
    const QList<QByteArray> lignes = p.readAllStandardOutput().trimmed().split('\n');
    if (lignes.size() != 2 || lignes[1].trimmed().toInt() != cEnseignants * cCoursParSemaine * cSemaines) {
      AEtat.SkipWithError("the peer did not write the 50,000 events");
      break;
    }
    AEtat.SetIterationTime(lignes[0].toDouble());
  }
}
BENCHMARK(Pair_Icalendar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ks::InitialiserImpression();
  {
    TBancExportIcal banc;
    GBanc = &banc;
    // The peer reads the files of a first run of ours, untimed.
    ExporterICALAutomatique(*banc.F.Base, GI::ProfesseurImp, TypeFrequenceImportExport::FE_HeureFixe, true);
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    const auto nous = rapporteur.MedianeReelle("Nous_ExporterICALAutomatique");
    const auto pair = rapporteur.MedianeReelle("Pair_Icalendar");
    if (nous && pair && *pair > 0)
      std::printf("\nReal time of the teachers' automatic iCalendar export (125 calendars, 50,000 events), median of "
                  "the runs (ms): ours %.1f, python3-icalendar %.1f, ratio %.2f of the peer's time (goal 0.5)\n",
                  *nous, *pair, *nous / *pair);
    GBanc = nullptr;
  }
  ks::FinaliserImpression();
  benchmark::Shutdown();
  return 0;
}
