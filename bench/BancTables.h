// The table side of the benchmarks that set our tables beside SQLite.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

namespace ks::banc {

// Reads every index TBase declares on ATable, so that the entries still
// pending are sorted in before anything is timed.
template <class TBase, class TTable>
void IntegrerIndex(TTable& ATable) {
  for (std::size_t i = 0; i < TBase::Schema().Index.size(); ++i)
    benchmark::DoNotOptimize(ATable.Index(int32_t(i))->NbNumeros());
}

}  // namespace ks::banc
