#!/usr/bin/env bash
# Whole-suite benchmark: job entry answered from a script, every stage run, from a working
# directory without year files. Prints wall time (best of RUNS) and peak memory for
#   - a one-year natal report with every contact, the wheel and interpretations;
#   - world-transits reports of 1, 2, 5 and 10 years (the cost should grow linearly).
# usage: bench/suite.sh [RUNS]   (builds the release programs first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-3}"
"$root/qx" build
bin="$root/build/bin"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

natal_answers() {  # every contact: ALL for both selections
  printf '%s\n' x2 n y BENCH "John Smith" 6/14/1984 10:30 pm edt 1 "Boston, Mass." 42n22 71w04 t c \
    y y y  n n  n y  n y  y y  1/1/1985 12/31/1985 est y y c n ""
}
world_answers() {  # $1: last year of the period
  printf '%s\n' x1  n n  n y  y y  1/1/1985 "12/31/$1" est y n c n ""
}

# Runs QXFRONT on answers in a fresh working directory; prints "seconds kilobytes pages".
run_once() {
  local answers="$1" dir="$scratch/w"
  rm -rf "$dir" && mkdir "$dir"
  "$root/qx" setup "$dir" >/dev/null
  (cd "$dir" && /usr/bin/time -f '%e %M' -o "$scratch/time" "$bin/QXFRONT" <"$answers" >/dev/null)
  local pages
  pages=$(tr -cd '\f' <"$dir/LPT1.PRN" | wc -c)
  echo "$(cat "$scratch/time") $pages"
}

measure() {  # $1 label, $2 answers file
  local best="" kb="" pages="" i
  for ((i = 0; i < runs; i++)); do
    read -r s k p < <(run_once "$2")
    if [ -z "$best" ] || awk "BEGIN{exit !($s < $best)}"; then best=$s; fi
    kb=$k; pages=$p
  done
  printf '%-34s %7.2f s wall %8d KB peak %6d pages\n' "$1" "$best" "$kb" "$pages"
}

natal_answers >"$scratch/natal.txt"
measure "natal, 1 year, every contact" "$scratch/natal.txt"
for years in 1 2 5 10; do
  world_answers $((1984 + years)) >"$scratch/world$years.txt"
  measure "world transits, $years year(s)" "$scratch/world$years.txt"
done
