// The main of a benchmark program that uses the database engine: the
// engine's start-up and end around the benchmark runs (BENCHMARK_MAIN, with
// the engine).
#pragma once

#include <benchmark/benchmark.h>

#include "database/Database.h"

#define KS_BENCHMARK_MAIN_DATABASE()      \
  int main(int argc, char** argv) {       \
    ks::InitialiserDatabase();            \
    benchmark::Initialize(&argc, argv);   \
    benchmark::RunSpecifiedBenchmarks();  \
    benchmark::Shutdown();                \
    ks::FinaliserDatabase();              \
    return 0;                             \
  }
