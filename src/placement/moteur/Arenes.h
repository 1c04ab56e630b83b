// Runs of values carved out of large blocks, for the arrays the engine's
// objects hold (the week sets of a cousinage day by day, the link rows of an
// evaluated resource): an object of an arena asks for its array once, of its
// final length, and the arena frees every array at once with itself. A run
// is never given back alone; an object that leaves its arena early leaves
// its run unused until then.
//
// A block holds at least the arena's block size of values, and any run
// longer than that has a block of its own; so filling an arena costs one
// heap allocation per block, none per run.
//
// Threads: an arena belongs to one evaluation, on the main thread.
// Ownership: the arena owns its blocks; runs are only lent.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace ks {

template <class T>
class TAreneTableaux {
  static_assert(std::is_trivially_destructible_v<T> && std::is_trivially_copyable_v<T>,
                "an arena holds plain values");

 public:
  // Blocks of at least ATailleBloc values (1 at least); none is taken yet.
  explicit TAreneTableaux(int32_t ATailleBloc) : FTailleBloc(ATailleBloc < 1 ? 1 : ATailleBloc) {}
  TAreneTableaux(const TAreneTableaux&) = delete;
  TAreneTableaux& operator=(const TAreneTableaux&) = delete;

  // ANombre values, each T{}; an empty span for 0 or less.
  std::span<T> Allouer(int32_t ANombre) {
    if (ANombre <= 0) return {};
    const std::size_t n = std::size_t(ANombre);
    if (n > FTailleBloc) {
      // A long run has a block of its own; the current block keeps its room.
      FBlocsLongs.push_back(std::make_unique<T[]>(n));
      return {FBlocsLongs.back().get(), n};
    }
    if (FBlocs.empty() || FLibres < n) {
      FBlocs.push_back(std::make_unique<T[]>(FTailleBloc));
      FLibres = FTailleBloc;
    }
    T* debut = FBlocs.back().get() + (FTailleBloc - FLibres);
    FLibres -= n;
    return {debut, n};
  }
  // Frees every block: every run lent goes.
  void Vider() {
    FBlocs.clear();
    FBlocsLongs.clear();
    FLibres = 0;
  }
  // Every run lent goes; the first block stays (its values T{} again) for
  // the runs to come, the others are freed.
  void Recommencer() {
    FBlocsLongs.clear();
    if (FBlocs.empty()) return;
    FBlocs.resize(1);
    std::fill(FBlocs[0].get(), FBlocs[0].get() + FTailleBloc, T{});
    FLibres = FTailleBloc;
  }
  // The blocks taken so far (tests, benchmarks).
  int32_t NombreBlocs() const { return int32_t(FBlocs.size() + FBlocsLongs.size()); }

 private:
  std::size_t FTailleBloc;
  std::size_t FLibres = 0;  // values left at the end of the last block
  std::vector<std::unique_ptr<T[]>> FBlocs;
  std::vector<std::unique_ptr<T[]>> FBlocsLongs;
};

}  // namespace ks
