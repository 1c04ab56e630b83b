// The export to Velmara of the start-up benchmark's base (BaseDemarrage.h:
// 1,100 resources, 5,000 students, 20,000 courses, 60,000 links) into a
// folder, against its floor in the same run: the DBF writer alone writing the
// same files, with the same fields and the same records, from plain arrays.
//  - Export_Velmara: ExporterVersVelmaraDepuis (every week from the first,
//    the groups made kept): the courses prepared in a simulation rolled back,
//    the 29 tables read from the base and written as DBF files.
//  - Plancher_EcrivainDbf: for every DBF file that export wrote (read back
//    once, untimed: its fields' names, types, lengths and decimals, and its
//    records' values as numbers, dates, logical values and texts), the same
//    file written by the DBF writer (TFichierDBase_) into a file of the same
//    folder, value by value through the typed fields.
// The outputs are removed outside the timing. At the end: the medians of the
// real time and the ratio (goal: within 5 times the floor).
//
// Run pinned, interleaved, repeated:
//   taskset -c 3 build/bench/bench/bench_export_velmara --benchmark_enable_random_interleaving=true \
//     --benchmark_repetitions=5
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

#include "BaseDemarrage.h"
#include "RapporteurMedianes.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "importexport/Importexport.h"
#include "importexport/formats/FichierDBase.h"
#include "importexport/velmara/ExportVelmara.h"
#include "services/Services.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks::bench_export_velmara {

// One value of a record, in the form its field takes.
struct TValeurBanc {
  QString Texte;
  double Nombre = 0;
  TDateTime Date = 0;
  bool Logique = false;
};

struct TChampBanc {
  QString Nom;
  int32_t Genre = 3;  // 0 date, 1 logical, 2 memo, 3 character, 4 numeric
  int32_t Longueur = 1;
  int32_t Decimales = 0;
};

struct TFichierDbfBanc {
  QString Nom;
  std::vector<TChampBanc> Champs;
  std::vector<std::vector<TValeurBanc>> Enregistrements;
};

struct TBanc {
  QTemporaryDir Dossier;
  QString Sortie = Dossier.filePath(QStringLiteral("Velmara"));
  QString SortiePlancher = Dossier.filePath(QStringLiteral("Plancher"));
  std::unique_ptr<test::TStandServicesKS> Stand;
  std::vector<TFichierDbfBanc> Fichiers;
  int64_t Enregistrements = 0;
  bool Pret = false;
};
TBanc& Banc() {
  static TBanc banc;
  return banc;
}

int32_t GenreDeLettre(char ALettre) {
  switch (ALettre) {
    case 'D': return 0;
    case 'L': return 1;
    case 'M': return 2;
    case 'N': return 4;
    default: return 3;
  }
}

uint32_t Mot32(const QByteArray& A, int i) {
  return uint32_t(uint8_t(A[i])) | uint32_t(uint8_t(A[i + 1])) << 8 | uint32_t(uint8_t(A[i + 2])) << 16 |
         uint32_t(uint8_t(A[i + 3])) << 24;
}
uint32_t Mot16(const QByteArray& A, int i) { return uint32_t(uint8_t(A[i])) | uint32_t(uint8_t(A[i + 1])) << 8; }

// A DBF file read back (its layout is FichierDBase.h's); false when it is not one.
bool LireDbf(const QString& AChemin, TFichierDbfBanc& AFichier) {
  QFile f(AChemin);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray o = f.readAll();
  if (o.size() < 34) return false;
  const uint32_t nombre = Mot32(o, 4), entete = Mot16(o, 8), longueur = Mot16(o, 10);
  if (entete > uint32_t(o.size()) || int64_t(entete) + int64_t(nombre) * longueur > o.size()) return false;
  AFichier.Nom = QFileInfo(AChemin).fileName();
  std::vector<int> offsets;
  int offset = 1;
  for (int d = 32; d + 32 <= int(entete) && o[d] != '\x0D'; d += 32) {
    TChampBanc c;
    c.Nom = QString::fromLatin1(o.constData() + d, int(qstrnlen(o.constData() + d, 11)));
    c.Genre = GenreDeLettre(o[d + 11]);
    c.Longueur = uint8_t(o[d + 16]);
    c.Decimales = uint8_t(o[d + 17]);
    AFichier.Champs.push_back(c);
    offsets.push_back(offset);
    offset += c.Longueur;
  }
  for (uint32_t r = 0; r < nombre; ++r) {
    const char* enregistrement = o.constData() + entete + qsizetype(r) * longueur;
    std::vector<TValeurBanc> valeurs(AFichier.Champs.size());
    for (std::size_t i = 0; i < AFichier.Champs.size(); ++i) {
      const TChampBanc& c = AFichier.Champs[i];
      const QString texte = QString::fromLatin1(enregistrement + offsets[i], c.Longueur).trimmed();
      TValeurBanc& v = valeurs[i];
      v.Texte = texte;
      v.Nombre = texte.toDouble();
      v.Logique = texte == QLatin1String("T");
      if (c.Genre == 0 && texte.size() >= 8)
        v.Date = EncodeDate(texte.left(4).toInt(), texte.mid(4, 2).toInt(), texte.mid(6, 2).toInt());
    }
    AFichier.Enregistrements.push_back(std::move(valeurs));
  }
  return true;
}

bool Exporter(const QString& ADossier) {
  QDir().mkpath(ADossier);
  TListeGroupesEtCompositions groupes;
  return ExporterVersVelmaraDepuis(*Banc().Stand->Base, ADossier, 2, groupes, 0);
}

// The base, one export, and its files read back.
bool Preparer() {
  TBanc& b = Banc();
  if (b.Stand) return b.Pret;
  b.Stand = std::make_unique<test::TStandServicesKS>(TypeVersion{12, 0, 2, 0});
  base_demarrage::RemplirBase(*b.Stand->Base);
  try {
    if (!Exporter(b.Sortie)) {
      std::fprintf(stderr, "the export wrote no file\n");
      return false;
    }
  } catch (const Exception& e) {
    std::fprintf(stderr, "the export failed: %s\n", qPrintable(e.Message()));
    return false;
  }
  for (const QFileInfo& info : QDir(b.Sortie).entryInfoList(QDir::Files, QDir::Name)) {
    if (info.suffix().compare(QLatin1String("dbf"), Qt::CaseInsensitive) != 0) continue;
    TFichierDbfBanc fichier;
    if (!LireDbf(info.filePath(), fichier)) {
      std::fprintf(stderr, "%s is not a DBF file\n", qPrintable(info.fileName()));
      return false;
    }
    b.Enregistrements += int64_t(fichier.Enregistrements.size());
    b.Fichiers.push_back(std::move(fichier));
  }
  QDir(b.Sortie).removeRecursively();
  std::printf("%zu DBF files, %lld records\n", b.Fichiers.size(), static_cast<long long>(b.Enregistrements));
  b.Pret = !b.Fichiers.empty();
  return b.Pret;
}

// The floor: each file written again by the DBF writer from its arrays.
void EcrireFichiers(const QString& ADossier) {
  QDir().mkpath(ADossier);
  for (const TFichierDbfBanc& f : Banc().Fichiers) {
    const QString chemin = ADossier + u'/' + f.Nom;
    TFichierDBase_ fichier(chemin);
    std::vector<TInfoChampDBase*> champs;
    for (const TChampBanc& c : f.Champs)
      champs.push_back(fichier.AjouterChamp(c.Nom, c.Genre, QString(), c.Decimales, c.Longueur));
    std::vector<IChampExportDate*> dates(champs.size(), nullptr);
    std::vector<IChampExportBool*> logiques(champs.size(), nullptr);
    std::vector<IChampExportChaine*> textes(champs.size(), nullptr);
    std::vector<IChampExportNum*> nombres(champs.size(), nullptr);
    for (std::size_t i = 0; i < champs.size(); ++i) {
      dates[i] = dynamic_cast<IChampExportDate*>(champs[i]);
      logiques[i] = dynamic_cast<IChampExportBool*>(champs[i]);
      textes[i] = dynamic_cast<IChampExportChaine*>(champs[i]);
      nombres[i] = dynamic_cast<IChampExportNum*>(champs[i]);
    }
    TFileStream flux(chemin, TypeOuvertureFichier::ofCreation, TypePartageFichier::pfExclusif);
    fichier.EcrireEntete(flux);
    for (const std::vector<TValeurBanc>& enregistrement : f.Enregistrements) {
      fichier.NouvelEnregistrement();
      for (std::size_t i = 0; i < champs.size(); ++i) {
        const TValeurBanc& v = enregistrement[i];
        if (nombres[i])
          nombres[i]->SetValeur(v.Nombre);
        else if (dates[i])
          dates[i]->SetDate(v.Date);
        else if (logiques[i])
          logiques[i]->SetValeur(v.Logique);
        else if (textes[i])
          textes[i]->SetValeur(v.Texte, true);
      }
      fichier.EcrireEnregistrement(flux);
    }
    fichier.Terminer(flux);
  }
}

void Compteurs(benchmark::State& state) {
  state.counters["enregistrements"] = double(Banc().Enregistrements);
  state.counters["enregistrements/s"] =
      benchmark::Counter(double(Banc().Enregistrements) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void Export_Velmara(benchmark::State& state) {
  if (!Preparer()) {
    state.SkipWithError("setup failed");
    return;
  }
  for (auto _ : state) {
    const bool ecrit = Exporter(Banc().Sortie);
    state.PauseTiming();
    if (!ecrit) state.SkipWithError("export failed");
    QDir(Banc().Sortie).removeRecursively();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  Compteurs(state);
}

void Plancher_EcrivainDbf(benchmark::State& state) {
  if (!Preparer()) {
    state.SkipWithError("setup failed");
    return;
  }
  for (auto _ : state) {
    EcrireFichiers(Banc().SortiePlancher);
    state.PauseTiming();
    QDir(Banc().SortiePlancher).removeRecursively();
    state.ResumeTiming();
  }
  Compteurs(state);
}

BENCHMARK(Export_Velmara)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(Plancher_EcrivainDbf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace ks::bench_export_velmara

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserServices();
  ks::InitialiserImportExport();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    std::printf("\nMedians of the runs, real time (ms); ratio = ours / floor (goal: at most 5.00)\n");
    const auto nous = rapporteur.MedianeReelle("Export_Velmara"),
               plancher = rapporteur.MedianeReelle("Plancher_EcrivainDbf");
    if (nous && plancher)
      std::printf("%-26s %9.1f  against %9.1f  %5.2fx\n", "export / DBF writer", *nous, *plancher, *nous / *plancher);
    ks::bench_export_velmara::Banc().Stand.reset();
  }
  ks::FinaliserImportExport();
  ks::FinaliserServices();
  benchmark::Shutdown();
  return 0;
}
