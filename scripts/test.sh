#!/usr/bin/env bash
# Installs what is missing, builds everything under the sanitizers and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
cmake --preset test >/dev/null
cmake --build --preset test -j "$jobs"
ctest --preset test -j "$jobs"
# The cross-thread dispatcher tests also run under ThreadSanitizer.
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
# The loaders are fuzzed for a short bounded time when clang 14 and its libFuzzer are installed
# (clang-14, libclang-rt-14-dev); scripts/fuzz.sh SECONDS runs them longer.
if command -v clang++-14 >/dev/null && [ -f "$(clang++-14 -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a" ]; then
  FUZZ_BUILD_JOBS="$jobs" scripts/fuzz.sh "${FUZZ_SECONDS:-15}"
else
  echo "test: clang-14 with libFuzzer (libclang-rt-14-dev) is not installed; the fuzz targets are skipped"
fi
