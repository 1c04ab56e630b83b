// A console reporter of Google Benchmark that also keeps the CPU and real
// times of every real run (not the aggregates Google Benchmark adds), so
// that a program can print the medians of its lines at the end.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ks::banc {

class TRapporteurMedianes : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& ARuns) override {
    for (const Run& r : ARuns) {
      if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
      Temps[r.run_name.function_name].push_back(r.GetAdjustedCPUTime());
      TempsReels[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(ARuns);
  }
  // The median of a line's runs; nothing when it did not run.
  std::optional<double> Mediane(const std::string& ANom) const { return MedianeDe(Temps, ANom); }
  // The same for the real (wall-clock) times.
  std::optional<double> MedianeReelle(const std::string& ANom) const { return MedianeDe(TempsReels, ANom); }
  std::size_t NbRuns(const std::string& ANom) const {
    auto it = Temps.find(ANom);
    return it == Temps.end() ? 0 : it->second.size();
  }

  // Prints, for each line L, the medians of "Xi_L" (headed ANous) and
  // "Sqlite_L" and their ratio, under the title ATitre.
  void ImprimerRapportSqlite(const char* ATitre, const char* ANous, std::initializer_list<const char*> ALignes) const {
    std::printf("\nCPU time, median of the runs (ms); %s\n", ATitre);
    std::printf("%-24s %12s %12s %10s\n", "line", ANous, "SQLite", "/SQLite");
    for (const char* ligne : ALignes) {
      const auto xi = Mediane(std::string("Xi_") + ligne);
      const auto sq = Mediane(std::string("Sqlite_") + ligne);
      if (!xi) continue;
      std::printf("%-24s %12.3f %12.3f %9.2fx\n", ligne, *xi, sq.value_or(0), sq ? *sq / *xi : 0.0);
    }
  }

  // One line of a ratio table: the medians of two lines of the run and their
  // ratio, measured over peer (or peer over measured with PairSurNous, when
  // the line reads as "times faster").
  struct TLigneRatio {
    const char* Nous;
    const char* Pair;
    const char* Titre;
    bool PairSurNous = false;
  };
  // Prints the table of ALignes in ns; a line whose two sides did not both run
  // is left out.
  void ImprimerRatios(std::initializer_list<TLigneRatio> ALignes) const {
    std::printf("\nCPU time, median of the runs (ns)\n");
    std::printf("%-44s %12s %12s %10s\n", "line", "measured", "peer", "ratio");
    for (const TLigneRatio& l : ALignes) {
      const auto nous = Mediane(l.Nous);
      const auto pair = Mediane(l.Pair);
      if (!nous || !pair) continue;
      std::printf("%-44s %12.0f %12.0f %9.2fx\n", l.Titre, *nous, *pair, l.PairSurNous ? *pair / *nous : *nous / *pair);
    }
  }

 private:
  using TTempsParLigne = std::map<std::string, std::vector<double>>;
  static std::optional<double> MedianeDe(const TTempsParLigne& ATemps, const std::string& ANom) {
    auto it = ATemps.find(ANom);
    if (it == ATemps.end() || it->second.empty()) return std::nullopt;
    std::vector<double> v = it->second;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
  }

  TTempsParLigne Temps, TempsReels;
};

}  // namespace ks::banc
