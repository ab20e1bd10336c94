#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset: clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer), replays the saved reproducers, then fuzzes each target for SECONDS
# (default 20) from its corpus. Exits non-zero when a reproducer or a fuzzer crashes; the input that
# did it is written under build/fuzz/artifacts/<target>/ and the run's log under build/fuzz/logs/.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     TARGET: game_config_fuzz, game_settings_fuzz, template_fuzz,
#                                             settings_store_fuzz, level_fuzz (default: all)
#   FUZZ_PARALLEL=1 scripts/fuzz.sh 1800      every target at once, one process each
#   FUZZ_KEEP_GOING=1 ...                     keep fuzzing after a crash (libFuzzer's fork mode), saving
#                                             every crashing input; the run still fails at the end
# Reproducers live in tests/fuzz/regressions/<target>/; those of faults not fixed yet are listed, one
# path a line, in tests/fuzz/regressions/open.txt and are replayed without failing the run; its
# "suspend NAME" lines turn off the checks of those faults' promises while fuzzing.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(game_config_fuzz game_settings_fuzz template_fuzz settings_store_fuzz level_fuzz)
jobs=${FUZZ_BUILD_JOBS:-3}
# The targets write each input to a scratch file: in memory when the machine has a tmpfs, and in a
# folder of this run's own, removed at the end (libFuzzer's exits skip the targets' own clean-up).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/arena-fuzz-run.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target "${targets[@]}"
scripts/fuzz-corpus.sh
bin=build/fuzz
mkdir -p "$bin/logs"

failed=0
open_list=tests/fuzz/regressions/open.txt
for t in "${targets[@]}"; do
  for input in tests/fuzz/regressions/"$t"/*; do
    [ -f "$input" ] || continue
    if ARENA_FUZZ_SUSPEND= "$bin/$t" -runs=1 "$input" >"$bin/logs/$t.regression.log" 2>&1; then
      if [ -f "$open_list" ] && grep -qxF "$input" "$open_list"; then echo "fuzz: $input passes now: take it off $open_list"; fi
    elif [ -f "$open_list" ] && grep -qxF "$input" "$open_list"; then
      echo "fuzz: $input still fails (a known open fault)"
    else
      echo "fuzz: $t: the reproducer $input fails again:"
      tail -n 20 "$bin/logs/$t.regression.log"
      failed=1
    fi
  done
done

# The checks of open faults stay on for the replay above and off for the fuzzing below.
suspended=$( (grep -E '^suspend ' "$open_list" 2>/dev/null || true) | cut -d' ' -f2 | paste -sd, -)
export ARENA_FUZZ_SUSPEND=$suspended

run() {
  local t=$1 dict=() mode=()
  [ "$t" = settings_store_fuzz ] || dict=(-dict=tests/fuzz/json.dict)
  [ "${FUZZ_KEEP_GOING:-0}" = 1 ] && mode=(-fork=1 -ignore_crashes=1)
  mkdir -p "$bin/artifacts/$t"
  "$bin/$t" "${dict[@]}" "${mode[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$bin/artifacts/$t/" "$bin/corpus/$t" >"$bin/logs/$t.log" 2>&1
}

summary() {
  local t=$1 rc=$2 log="$bin/logs/$1.log" execs cov
  # -a: the logs hold the recommended dictionary's raw bytes.
  execs=$(grep -ao 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  cov=$(grep -aoE '#[0-9]+:?[[:space:]]+.*cov: [0-9]+ ft: [0-9]+ corp: [0-9]+[^ ]*' "$log" | tail -n 1 | grep -oE 'cov: .*' || true)
  # Fork mode counts in its status lines and saves crashes without stopping.
  [ -n "$execs" ] || execs=$(grep -aoE '^#[0-9]+:' "$log" | tail -n 1 | tr -d '#:' || true)
  if [ "$rc" -eq 0 ] && compgen -G "$bin/artifacts/$t/crash-*" >/dev/null && [ "${FUZZ_KEEP_GOING:-0}" = 1 ]; then
    rc=1
  fi
  if [ "$rc" -eq 0 ]; then
    echo "fuzz: $t: ${seconds}s, ${execs:-?} executions, ${cov:-no coverage line}, no crash"
  else
    echo "fuzz: $t: CRASH (exit $rc) after ${execs:-?} executions, ${cov:-}; log $log:"
    grep -aE '^fuzz: |ERROR|runtime error|terminate|what\(\)|Test unit written|SUMMARY' "$log" | head -n 12
    failed=1
  fi
}

if [ "${FUZZ_PARALLEL:-0}" = 1 ]; then
  declare -A pids
  for t in "${targets[@]}"; do run "$t" & pids[$t]=$!; done
  for t in "${targets[@]}"; do rc=0; wait "${pids[$t]}" || rc=$?; summary "$t" "$rc"; done
else
  for t in "${targets[@]}"; do rc=0; run "$t" || rc=$?; summary "$t" "$rc"; done
fi
exit "$failed"
