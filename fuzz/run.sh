#!/usr/bin/env bash
# Builds the fuzz targets and runs each for a set time.
#   fuzz/run.sh [SECONDS_PER_TARGET (300)] [TARGETS AT ONCE (1)] [TARGET ...]
# Seeds come from fuzz/corpus/<target>/ and are copied into build-fuzz/corpus/<target>/, which
# keeps what a run adds; crash inputs go to build-fuzz/artifacts/, the fuzzer's output to
# build-fuzz/logs/<target>.log. The crash-* files of fuzz/corpus/<target>/ are reproducers of
# faults found: each is run once first and counted as failing while it still crashes, and left
# out of the seeds so that a known fault does not stop the fuzzing. A target that crashes is
# started again for the rest of its time. Exit status 1 when any target crashed or a reproducer
# still fails.
set -u
seconds=${1:-300}
at_once=${2:-1}
shift $(( $# < 2 ? $# : 2 ))
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz

CC=clang CXX=clang++ cmake -S "$root/fuzz" -B "$build" >/dev/null || exit 1
cmake --build "$build" -j"${FUZZ_BUILD_JOBS:-6}" >"$build/build.log" 2>&1 || { tail -30 "$build/build.log"; exit 1; }

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$build"/bin/fuzz_*; do targets+=("$(basename "$program")"); done
fi
mkdir -p "$build/artifacts" "$build/logs" "$build/corpus" "$build/tmp"
rm -f "$build"/logs/*.failing

max_len_of() {
  case $1 in
    fuzz_year_file_*) echo 9200 ;;  # a whole year file is 8952 bytes (373 records of 24)
    *) echo 4096 ;;
  esac
}

run_target() {
  local target=$1 started now left round=0 crashes=0 runs=0 status failing=0 seed
  local log=$build/logs/$target.log
  mkdir -p "$build/corpus/$target" "$build/tmp/$target"
  : >"$log"
  for seed in "$root/fuzz/corpus/$target"/*; do
    [ -f "$seed" ] || continue
    case $(basename "$seed") in
      crash-*)
        if ! TMPDIR=$build/tmp/$target "$build/bin/$target" "$seed" >>"$log" 2>&1; then
          failing=$((failing + 1))
          echo "$target: reproducer $(basename "$seed") still fails" >>"$build/logs/$target.failing"
        fi ;;
      *) cp -n "$seed" "$build/corpus/$target/" ;;
    esac
  done
  started=$(date +%s)
  while :; do
    now=$(date +%s)
    left=$(( seconds - (now - started) ))
    [ "$left" -gt 0 ] || break
    round=$((round + 1))
    TMPDIR=$build/tmp/$target "$build/bin/$target" -max_total_time="$left" -max_len="$(max_len_of "$target")" \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
      "$build/corpus/$target" >"$log.$round" 2>&1
    status=$?
    cat "$log.$round" >>"$log"
    runs=$(( runs + $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log.$round" | awk '{s+=$2} END {print s+0}') ))
    rm -f "$log.$round"
    [ "$status" -eq 0 ] || crashes=$((crashes + 1))
    # A crash on the seeds themselves would repeat at once: stop after a few in a row.
    [ "$crashes" -lt 20 ] || break
  done
  rm -rf "${build:?}/tmp/$target"
  printf '%-24s runs %10d  crashes %d  reproducers failing %d  (%d s)\n' \
    "$target" "$runs" "$crashes" "$failing" "$seconds" >"$build/logs/$target.summary"
}

for target in "${targets[@]}"; do
  [ -x "$build/bin/$target" ] || { echo "no fuzz target $target" >&2; exit 1; }
  run_target "$target" &
  while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do wait -n; done
done
wait

failed=0
for target in "${targets[@]}"; do
  cat "$build/logs/$target.summary"
  grep -q 'crashes 0  reproducers failing 0 ' "$build/logs/$target.summary" || failed=1
  [ -f "$build/logs/$target.failing" ] && cat "$build/logs/$target.failing"
done
ls "$build/artifacts" 2>/dev/null | sed 's/^/artifact: /'
exit $failed
