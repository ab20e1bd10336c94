#!/usr/bin/env bash
# Soak: LEVELS autoplayed levels (default 300) in one Release process with its resident memory
# sampled, then SAN_LEVELS (default 100) in the test preset's build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Exits non-zero when a run fails or the sanitizers report.
#   scripts/soak.sh [LEVELS] [SAN_LEVELS]      SAN_LEVELS 0 skips the sanitizer run
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-300}
san_levels=${2:-100}
jobs=${BUILD_JOBS:-3}
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target arena
python3 scripts/soak.py build/release/arena "$levels" --work build/soak/release
if [ "$san_levels" -gt 0 ]; then
  cmake --preset test >/dev/null
  cmake --build --preset test -j "$jobs" --target arena
  ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
    python3 scripts/soak.py build/test/arena "$san_levels" --work build/soak/sanitizers
fi
