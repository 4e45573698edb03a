#pragma once
// The main of the Google Benchmark programs that report figures: as
// BENCHMARK_MAIN, but the exit status fails when a figure was not measured.
#include <benchmark/benchmark.h>

#include "Figures.h"

namespace yomi {

inline int runFigureBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return figuresExitStatus();
}

}  // namespace yomi
