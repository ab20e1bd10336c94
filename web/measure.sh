#!/usr/bin/env bash
# Measures the browser build beside the native one, in one run on this machine:
#   - download size of the page: each file raw, and compressed as a server would send it (gzip -9, brotli -q 11);
#   - time from navigation to the first frame, in headless Chromium (web/test/page_test.mjs);
#   - frame time of a fight: in headless Chromium (390x844 at device scale 3 and 1; the interval between
#     animation frames and the game's own work per frame), and the native build in an Xvfb window of the
#     same pixel size on Mesa's software rasteriser, the autopilot fighting.
# Both draw on the CPU here (no GPU): the figures compare the builds, not what a phone would show.
#
# Needs web/build.sh's output (build/web) and the release build (cmake --preset release; cmake --build
# --preset release). Prints a small table.
set -euo pipefail
cd "$(dirname "$0")/.."
site=build/web
native=build/release/arena
[ -f "$site/arena.wasm" ] || { echo "web/measure.sh: run web/build.sh first" >&2; exit 1; }
[ -x "$native" ] || { echo "web/measure.sh: build the release preset first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT

echo "== download size (bytes) =="
printf '%-12s %10s %10s %10s\n' file raw gzip brotli
total_raw=0 total_gz=0 total_br=0
for f in index.html arena.js arena.wasm arena.data; do
    raw=$(stat -c %s "$site/$f")
    gz=$(gzip -9 -c "$site/$f" | wc -c)
    br=$(brotli -q 11 -c "$site/$f" | wc -c)
    printf '%-12s %10d %10d %10d\n' "$f" "$raw" "$gz" "$br"
    total_raw=$((total_raw + raw)) total_gz=$((total_gz + gz)) total_br=$((total_br + br))
done
printf '%-12s %10d %10d %10d\n' total "$total_raw" "$total_gz" "$total_br"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1200x2600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
native_frame() { # native_frame <window WxH>: milliseconds per frame of the autopilot's fight in that window
    local start end one many
    for frames in 1 301; do
        start=$(date +%s.%N)
        DISPLAY=$display LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy "$native" --window "$1" --autoplay --levels 1 \
            --frames "$frames" --screenshot "$work/native.png" --data-dir "$work/data" >/dev/null 2>&1
        end=$(date +%s.%N)
        if [ "$frames" = 1 ]; then one=$(echo "$end - $start" | bc -l); else many=$(echo "$end - $start" | bc -l); fi
    done
    echo "($many - $one) * 1000 / 300" | bc -l | xargs printf '%.1f'
}

for scale in 3 1; do
    width=$((390 * scale)) height=$((844 * scale))
    echo "== ${width}x${height} pixels (390x844 at scale $scale) =="
    node web/test/page_test.mjs "$site" --scale "$scale" --measure "$work/browser.json" >"$work/browser.log" \
        || { cat "$work/browser.log"; exit 1; }
    node -e '
const m = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const stats = (a) => { const s = [...a].sort((x, y) => x - y); const mean = s.reduce((x, y) => x + y, 0) / s.length;
  return `mean ${mean.toFixed(1)} ms, median ${s[s.length >> 1].toFixed(1)} ms, 95th ${s[Math.floor(s.length * 0.95)].toFixed(1)} ms`; };
console.log(`browser: navigation to first frame ${Math.round(m.firstFrameMs)} ms`);
console.log(`browser: fight, animation frame interval ${stats(m.frames.intervals.slice(1))}`);
console.log(`browser: fight, game work per frame      ${stats(m.frames.work.slice(1))}`);
' "$work/browser.json"
    echo "native:  fight, frame time $(native_frame "${width}x${height}") ms (300 frames, start-up subtracted)"
done
