#pragma once
// The benchmarks run the program's code as the program runs it: in a process set up as the
// program's main() sets up its own before anything else (PrepareProgramHeap, ProgramHeap.h: the
// allocator's thresholds and the heap grown at once), by calling the same function. A benchmark
// ends with QIVO_BENCHMARK_MAIN() in place of Google Benchmark's BENCHMARK_MAIN(); one with a
// main() of its own calls PrepareProgramHeap() first thing. (Bench/CMakeLists.txt refuses a
// benchmark that does neither.)

#include "ProgramHeap.h"

#include <benchmark/benchmark.h>

#define QIVO_BENCHMARK_MAIN()                                           \
  int main(int argc, char** argv) {                                     \
    PrepareProgramHeap();                                               \
    ::benchmark::Initialize(&argc, argv);                               \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    ::benchmark::RunSpecifiedBenchmarks();                              \
    ::benchmark::Shutdown();                                            \
    return 0;                                                           \
  }                                                                     \
  int main(int, char**)
