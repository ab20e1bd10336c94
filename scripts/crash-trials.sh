#!/usr/bin/env bash
# N SIGKILLs at random moments of the release game's headless autoplay, each followed by an integrity
# check of the settings file and of the stored progress (scripts/crash_trials.py says what is checked).
#   scripts/crash-trials.sh N [--lanes L] [--seed S] [--max-delay SECONDS]
# Exits non-zero when a trial fails.
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 1 ] || { echo "usage: scripts/crash-trials.sh N [--lanes L] [--seed S] [--max-delay SECONDS]" >&2; exit 2; }
if [ -z "${ARENA_BIN:-}" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release -j "${BUILD_JOBS:-3}" --target arena
fi
exec python3 scripts/crash_trials.py "$@" --binary "${ARENA_BIN:-build/release/arena}"
