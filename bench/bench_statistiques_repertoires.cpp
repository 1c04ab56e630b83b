// The statistics of the folder manager: three categories over 2,000 files
// (backups, archives, base files, 200 of them zips holding a photo and the
// base) in nested folders, the XML document built, against the floor: the
// same walk with one stat per entry and libzip's directory read alone (the
// first base entry found), no document. Goal: within 2 times the floor.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "RapporteurMedianes.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/system/CompresseurLibzip.h"
#include "model/Model.h"
#include "model/serveur/GestionnaireRepertoire.h"

namespace {

constexpr int cNbFichiers = 2000;
// Indexes 0 to 199 become zips, and since the category is the index modulo 3 they spread over the
// three roots as 67, 67 and 66.
constexpr int cNbZips = 200;

struct TArbreBanc {
  QTemporaryDir Dossier;
  QStringList Categories{QStringLiteral("CATSAUVEGARDE"), QStringLiteral("CATARCHIVAGE"), QStringLiteral("CATBASE")};
  QStringList Racines;
  // Turned true only by the constructor's last statement: when one of the plain files can't be
  // opened the constructor returns early, and both benchmarks then skip with an error instead of
  // measuring a partial tree.
  bool Pret = false;

  TArbreBanc() {
    // The source files lie beside the three category roots, not under one, so neither walk meets
    // them.
    const QString source = Dossier.filePath(QStringLiteral("source"));
    QDir().mkpath(source);
    QFile base(source + QStringLiteral("/Lycee.kal"));
    if (!base.open(QIODevice::WriteOnly)) return;
    base.write(QByteArray(4096, 'k'));
    base.close();
    QFile photo(source + QStringLiteral("/photo.jpg"));
    if (!photo.open(QIODevice::WriteOnly)) return;
    photo.write(QByteArray(512, 'p'));
    photo.close();
    for (int c = 0; c < 3; ++c) Racines << Dossier.filePath(QStringLiteral("cat%1").arg(c));
    static const char* cExtensions[] = {".sauv", ".arch", ".kal"};
    for (int i = 0; i < cNbFichiers; ++i) {
      // File 250 goes to category 1 and to d5/s0 (250 % 7 and 250 % 5), hence
      // cat1/d5/s0/Fichier250.arch. As 3, 7 and 5 share no factor, the files spread evenly over
      // 105 end folders.
      const int c = i % 3;
      const QString dossier = Racines[c] + QStringLiteral("/d%1/s%2").arg(i % 7).arg(i % 5);
      QDir().mkpath(dossier);
      if (i < cNbZips) {
        ks::TCompresseurLibzip zip;
        zip.OuvrirArchive(dossier + QStringLiteral("/Archive%1.zip").arg(i), false);
        // The photo is added before the base, so a search in entry order has one entry to pass
        // before it finds the ".kal".
        zip.AjouterFichier(QStringLiteral("photos/photo.jpg"), false, source + QStringLiteral("/photo.jpg"));
        zip.AjouterFichier(QStringLiteral("Lycee.kal"), false, source + QStringLiteral("/Lycee.kal"));
        zip.Fermer();
      } else {
        QFile f(dossier + QStringLiteral("/Fichier%1").arg(i) + QLatin1String(cExtensions[c]));
        if (!f.open(QIODevice::WriteOnly)) return;
        f.write(QByteArray(64 + i % 100, 'x'));
      }
    }
    Pret = true;
  }
};

// Built on the first call, which both benchmarks make before their timed loop, then shared, so
// that they walk the same files.
TArbreBanc& Arbre() {
  static TArbreBanc arbre;
  return arbre;
}

void BM_Statistiques(benchmark::State& state) {
  TArbreBanc& arbre = Arbre();
  if (!arbre.Pret) return state.SkipWithError("tree not made");
  ks::Ptr<ks::TGestionnaireRepertoire> g = ks::Nouveau<ks::TGestionnaireRepertoire>(
      QStringLiteral(".kal"), QStringList{QStringLiteral(".kkal"), QStringLiteral(".zip")},
      QStringList{QStringLiteral(".sauv"), QStringLiteral(".arch"), QStringLiteral(".kal")});
  // Each root is registered under the category whose extension its files carry; the constructor's
  // arrays and this loop rely on the same index order.
  for (int c = 0; c < 3; ++c)
    g->AjouterRepertoire(QStringLiteral("R%1").arg(c), arbre.Categories[c], true, arbre.Racines[c]);
  qsizetype taille = 0;
  for (auto _ : state) {
    const QString texte = g->StatistiquesRepertoires(arbre.Categories);
    taille = texte.size();
    benchmark::DoNotOptimize(taille);
  }
  state.counters["caracteres"] = double(taille);
}

// The floor: readdir, one stat per entry, and for a zip its directory read
// up to the first ".kal" entry.
int64_t ParcoursPlancher(const std::string& ADossier) {
  int64_t total = 0;
  DIR* d = ::opendir(ADossier.c_str());
  if (!d) return 0;
  // The names are gathered and the folder closed before going down, so the recursion holds one
  // folder open at a time. Skipping names that start with a dot also drops "." and "..", which
  // would make it endless.
  std::vector<std::string> noms;
  while (dirent* e = ::readdir(d))
    if (e->d_name[0] != '.') noms.emplace_back(e->d_name);
  ::closedir(d);
  // The total is the same in any order; the sort is simply part of the floor's cost.
  std::sort(noms.begin(), noms.end());
  for (const std::string& nom : noms) {
    const std::string chemin = ADossier + "/" + nom;
    struct stat etat {};
    if (::stat(chemin.c_str(), &etat) != 0) continue;
    if (S_ISDIR(etat.st_mode)) {
      total += ParcoursPlancher(chemin);
    } else if (nom.size() > 4 && nom.compare(nom.size() - 4, 4, ".zip") == 0) {
      // The length test before this keeps size() - 4 from wrapping below zero on short names.
      int erreur = 0;
      zip_t* archive = ::zip_open(chemin.c_str(), ZIP_RDONLY, &erreur);
      if (!archive) continue;
      const zip_int64_t n = zip_get_num_entries(archive, 0);
      for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t s;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &s) == 0 && std::string(s.name).ends_with(".kal")) {
          // Size and time are added up only so that the values read are used.
          total += int64_t(s.size) + int64_t(s.mtime);
          break;
        }
      }
      // Closes the archive without writing anything; the break above leaves only the entry loop,
      // so this is still reached.
      zip_discard(archive);
    } else {
      total += etat.st_size + etat.st_mtim.tv_sec;
    }
  }
  return total;
}

void BM_Plancher(benchmark::State& state) {
  TArbreBanc& arbre = Arbre();
  if (!arbre.Pret) return state.SkipWithError("tree not made");
  for (auto _ : state) {
    int64_t total = 0;
    for (const QString& racine : arbre.Racines) total += ParcoursPlancher(QFile::encodeName(racine).toStdString());
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_Statistiques)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Plancher)->Unit(benchmark::kMillisecond);

}  // namespace

// The reporter keeps the runs' results until the ratios are printed, so its block closes before
// the model is finalised.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  {
    ks::banc::TRapporteurMedianes rapporteur;
    benchmark::RunSpecifiedBenchmarks(&rapporteur);
    rapporteur.ImprimerRatios({
        {"BM_Statistiques", "BM_Plancher", "statistics of 2,000 files, 200 zips (ours / floor; goal 2x)"},
    });
  }
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
