#!/usr/bin/env bash
# Builds the benchmarks (Release), runs every one of them and prints one table: each figure beside
# its goal, and whether it is met. Figures that are compared with a baseline (the physics layer
# against Bullet alone; start-up against a bare window, when a BM_BareWindowFloor benchmark exists)
# are ratios measured in the same run. A shared machine is noisy: each benchmark runs
# `--repetitions` times (default 3) and the table shows the medians.
#
#   scripts/bench-report.sh                    # build, run, print the table
#   scripts/bench-report.sh --repetitions 5
#   scripts/bench-report.sh --json FILE        # print the table of an earlier run's JSON instead
#   scripts/bench-report.sh --filter REGEX     # only the benchmarks matching REGEX
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=3
json=""
filter="."
while (($#)); do
  case "$1" in
    --repetitions) repetitions="$2"; shift 2 ;;
    --json) json="$2"; shift 2 ;;
    --filter) filter="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "bench-report: unknown option $1" >&2; exit 2 ;;
  esac
done

if [[ -z "$json" ]]; then
  scripts/setup.sh >/dev/null
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j 3 >/dev/null
  json="$(mktemp --suffix=.json)"
  trap 'rm -f "$json"' EXIT
  build/bench/arena_bench --benchmark_filter="$filter" --benchmark_repetitions="$repetitions" \
    --benchmark_report_aggregates_only=true --benchmark_out="$json" --benchmark_out_format=json >&2
fi

python3 - "$json" <<'PY'
import json, math, re, sys

runs = json.load(open(sys.argv[1]))["benchmarks"]
# name -> the median aggregate (or the single run when there were no repetitions)
median = {}
for r in runs:
    name = r.get("run_name", r["name"])
    if r.get("aggregate_name") == "median" or (r.get("run_type") == "iteration" and name not in median):
        if r.get("error_occurred"):
            r = dict(r, error=r.get("error_message", "error"))
        median[name] = r

def get(name, key):
    r = median.get(name)
    if r is None or "error" in r: return None
    if key == "time": return r["real_time"], r["time_unit"]
    return r.get(key)

def us(name):
    t = get(name, "time")
    if t is None: return None
    value, unit = t
    return value * {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[unit]

rows = []  # (benchmark, figure, value text, goal text, met: True/False/None)
def row(bench, figure, value, fmt, goal=None, ok=None):
    text = "n/a" if value is None else fmt.format(value)
    if value is None and bench in median and "error" in median[bench]:
        text = "error: " + median[bench]["error"]
    met = None if goal is None or value is None else ok(value)
    rows.append((bench, figure, text, goal or "", met))

# Tweens.
for name in sorted(n for n in median if n.startswith("BM_FloatTweenUpdate/")):
    count = int(name.split("/")[1])
    goal = ("< 400 us", lambda v: v < 400) if count == 32768 else (None, None)
    row(name, "update (us)", us(name), "{:.0f}", *goal)
    row(name, "allocations per update", get(name, "allocs_per_frame"), "{:.3f}", "0", lambda v: v == 0)
for name in sorted(n for n in median if n.startswith("BM_TweenUpdate/")):
    per = get(name, "ns_per_tween")  # an inverted rate: seconds per tween
    row(name, "ns per tween", per and per * 1e9, "{:.1f}")
    row(name, "allocations per update", get(name, "allocs_per_frame"), "{:.3f}", "0", lambda v: v == 0)

# Whole frames.
frames = {}
for name in median:
    m = re.match(r"BM_GameFrame/characters:(\d+)/deaths:(\d)", name)
    if not m: continue
    n, deaths = int(m.group(1)), m.group(2) == "1"
    frames[(n, deaths)] = name
budget = {128: 8300, 256: 16700}
for (n, deaths), name in sorted(frames.items()):
    label = "frame (us)" + (", with deaths" if deaths else "")
    goal = ("< {} us".format(budget[n]), lambda v, b=budget[n]: v < b) if n in budget else (None, None)
    row(name, label, get(name, "frame_us"), "{:.0f}", *goal)
    row(name, "allocations per frame", get(name, "allocs_per_frame"), "{:.3f}", "0", lambda v: v == 0)
    if deaths: row(name, "deaths while measured", get(name, "deaths"), "{:.0f}")
small, large = frames.get((10, False)), frames.get((256, False))
if small and large and get(small, "frame_us") and get(large, "frame_us"):
    k = math.log(get(large, "frame_us") / get(small, "frame_us")) / math.log(256 / 10)
    row("BM_GameFrame 10 -> 256", "growth exponent of frame cost", k, "{:.2f}", "<= 1.1", lambda v: v <= 1.1)

# Physics: the layer against Bullet alone, and a character arena's frame against its physics step.
for name in sorted(n for n in median if n.startswith("BM_PhysicsStepSoftBodies/")):
    row(name, "layer / Bullet alone", get(name, "ratio"), "{:.2f}", "<= 1.2", lambda v: v <= 1.2)
    row(name, "allocations per step", get(name, "allocs_per_step"), "{:.3f}", "0", lambda v: v == 0)
for name in sorted(n for n in median if n.startswith("BM_ArenaStep/")):
    row(name, "frame (us)", get(name, "frame_us"), "{:.0f}")
    row(name, "frame / physics step", get(name, "ratio"), "{:.2f}")
    row(name, "allocations per frame", get(name, "allocs_per_iteration"), "{:.3f}", "0", lambda v: v == 0)

# Start-up against a bare window measured in the same run.
start, floor = "BM_StartupToFirstPresentedFrame/iterations:5", "BM_BareWindowFloor/iterations:5"
if start in median:
    row(start, "to first frame (ms)", get(start, "time") and us(start) / 1e3, "{:.0f}")
    if floor in median:
        row(floor, "bare SDL2 + GLES window (ms)", us(floor) and us(floor) / 1e3, "{:.0f}")
        ratio = us(start) / us(floor) if us(start) and us(floor) else None
        row(start, "start-up / bare window", ratio, "{:.2f}", "<= 1.3", lambda v: v <= 1.3)

# Everything else: its time, and its allocations where it counts them.
covered = {r[0] for r in rows} | set(frames.values())
for name in sorted(median):
    if name in covered: continue
    t = us(name)
    row(name, "time (us)", t, "{:.1f}")
    for key in ("allocs_per_frame", "allocs_per_step", "allocs_per_iteration"):
        if get(name, key) is not None:
            row(name, "allocations", get(name, key), "{:.3f}", "0", lambda v: v == 0)

table = [("benchmark", "figure", "value", "goal", "status")]
table += [(b, f, v, g, {True: "met", False: "NOT met", None: ""}[m]) for b, f, v, g, m in rows]
width = [max(len(r[i]) for r in table) for i in range(5)]
for i, cells in enumerate(table):
    print("| " + " | ".join(c.ljust(w) for c, w in zip(cells, width)) + " |")
    if i == 0: print("|" + "|".join("-" * (w + 2) for w in width) + "|")
PY
