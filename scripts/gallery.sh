#!/usr/bin/env bash
# Regenerates the README's screenshots in docs/gallery from the game's own --screenshot output:
# welcome, fight (the autopilot playing), completed, revive and settings, at 540x960 (9:16).
# Needs a display; without one it starts Xvfb on :${GALLERY_DISPLAY:-97} (software GL). The settings
# frame is reached by a click on the gear with xdotool while the game runs (scripts/setup.sh installs it).
#   scripts/gallery.sh [path/to/arena]
set -euo pipefail
cd "$(dirname "$0")/.."
arena=${1:-build/release/arena}
if [[ ! -x $arena ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release
fi
out=docs/gallery
mkdir -p "$out"
started_xvfb=""
if [[ -z ${DISPLAY:-} ]]; then
  export DISPLAY=:${GALLERY_DISPLAY:-97}
  Xvfb "$DISPLAY" -screen 0 600x1000x24 >/dev/null 2>&1 &
  started_xvfb=$!
  sleep 1
fi
trap '[[ -n $started_xvfb ]] && kill $started_xvfb' EXIT
export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
data=$(mktemp -d)
shot() { # name frames args...
  local name=$1 frames=$2
  shift 2
  rm -rf "$data"/*
  "$arena" --data-dir "$data" --seed 3 --window 540x960 --frames "$frames" --screenshot "$out/$name.png" "$@" >/dev/null
}
shot welcome 40
shot fight 420 --autoplay --levels 1
shot completed 330 --simulate LevelCompleted@0.3
shot revive 150 --simulate LevelFailedWithRevive@0.3
# Settings: the gear sits in the welcome screen's top-left corner.
rm -rf "$data"/*
"$arena" --data-dir "$data" --seed 3 --window 540x960 --frames 900 --screenshot "$out/settings.png" >/dev/null &
game=$!
for _ in $(seq 1 40); do
  window=$(xdotool search --name "^Arena$" 2>/dev/null | tail -1 || true)
  [[ -n $window ]] && break
  sleep 0.25
done
sleep 2
xdotool mousemove --window "$window" 45 45 click 1 || true
wait $game
rm -rf "$data"
echo "gallery written to $out"
