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
# The browser page, built to WebAssembly and played in Chromium by touch, with ARENA_WEB_TEST=1 and the
# web toolchain here. Its libraries are kept per user rather than per clone; building them the first
# time takes longer than the rest of this run, so the run asks for it.
if [ "${ARENA_WEB_TEST:-0}" = 1 ] && command -v emcc >/dev/null && command -v chromium >/dev/null &&
   [ -d web/test/node_modules/playwright-core ]; then
  ARENA_WEB_DEPS="${ARENA_WEB_DEPS:-${XDG_CACHE_HOME:-$HOME/.cache}/arena/web-deps}" JOBS="$jobs" web/build.sh
  node web/test/page_test.mjs build/web
else
  echo "Browser test skipped: run with ARENA_WEB_TEST=1 (needs emcc, chromium and web/test/node_modules, which scripts/setup.sh installs)"
fi
