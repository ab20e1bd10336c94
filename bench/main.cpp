// Entry point of the benchmark binary: every bench/*.cpp registers its benchmarks statically.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
