#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and runs it; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/arena "$@"
