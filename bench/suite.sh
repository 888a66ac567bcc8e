#!/usr/bin/env bash
# Whole-suite benchmark: job entry answered from a script, every stage run, from a working
# directory without year files, side by side with a process that computes the same year files
# and nothing else (year_file_alone). Prints, best of RUNS wall times taken in turns:
#   - a one-year natal report with every contact, the wheel and interpretations, and its ratio
#     to computing its year file alone (target: at most 3);
#   - world-transits reports of 1, 2, 5 and 10 years, and the cost of each further year against
#     computing one year file alone (target: at most 1.5);
#   - the one-year natal report again in a working directory in the precise mode, and its ratio
#     to the classic one;
# and the peak memory of each run (target: under 16 MB).
# usage: bench/suite.sh [RUNS]   (builds the release programs with the benchmarks first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-10}"

# GNU time gives the peak memory; Debian's package "time" has it.
if ! /usr/bin/time -f '%M' true >/dev/null 2>&1; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null ||
      { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq time >/dev/null; }
  fi
  /usr/bin/time -f '%M' true >/dev/null 2>&1 ||
    { echo "bench/suite.sh needs GNU time (/usr/bin/time, Debian package \"time\")." >&2; exit 1; }
fi

build="$root/build-bench"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQX_BENCHMARKS=ON -DQX_TESTS=OFF &&
       cmake --build "$build" -j "${QX_JOBS:-$(nproc 2>/dev/null || echo 2)}" \
         --target QXFRONT year_file_alone make_delineations; } >"$build/suite-build.log" 2>&1; then
  cat "$build/suite-build.log" >&2
  exit 1
fi
bin="$build/bin"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# One prepared working directory, copied afresh for every run.
template="$scratch/template"
mkdir -p "$template"
cp "$root"/data/planets/*.EPH "$template/"
"$bin/make_delineations" "$root/data/delineations" "$template" >/dev/null
cp "$root/data/defaults/ASPECT.DAT" "$template/"
precise_template="$scratch/template-precise"
cp -r "$template" "$precise_template"
printf 'PRECISE\r\n' >"$precise_template/EPHMODE.DAT"

natal_answers() {  # every contact: ALL for both selections
  printf '%s\n' x2 n y BENCH "John Smith" 6/14/1984 10:30 pm edt 1 "Boston, Mass." 42n22 71w04 t c \
    y y y  n n  n y  n y  y y  1/1/1985 12/31/1985 est y y c n ""
}
world_answers() {  # $1: last year of the period
  printf '%s\n' x1  n n  n y  y y  1/1/1985 "12/31/$1" est y n c n ""
}

# Runs a command in a fresh copy of the template; prints the wall seconds (one microsecond
# steps). The printer file of the last run stays in $scratch/w.
run_timed() {  # TEMPLATE INPUT COMMAND...
  local dir="$scratch/w" from="$1" input="$2"; shift 2
  rm -rf "$dir" && cp -r "$from" "$dir"
  local start end
  cd "$dir"  # run_timed runs in a command substitution, so this stays inside it
  start=$EPOCHREALTIME
  "$@" <"$input" >/dev/null
  end=$EPOCHREALTIME
  echo "$start $end" | awk '{printf "%.6f\n", $2 - $1}'
}

# The peak memory in KB of one run.
run_memory() {  # TEMPLATE INPUT COMMAND...
  local dir="$scratch/w" from="$1" input="$2"; shift 2
  rm -rf "$dir" && cp -r "$from" "$dir"
  (cd "$dir" && /usr/bin/time -f '%M' -o "$scratch/memory" "$@" <"$input" >/dev/null)
  cat "$scratch/memory"
}

labels=() commands=() inputs=() templates=()
add() { labels+=("$1"); inputs+=("$2"); commands+=("$3"); templates+=("${4:-$template}"); }
: >"$scratch/none"
add "year file 1985 alone" "$scratch/none" "$bin/year_file_alone 1985"
add "year files 1985-1994 alone" "$scratch/none" "$bin/year_file_alone 1985 1994"
natal_answers >"$scratch/natal.txt"
add "natal, 1 year, every contact" "$scratch/natal.txt" "$bin/QXFRONT"
for years in 1 2 5 10; do
  world_answers $((1984 + years)) >"$scratch/world$years.txt"
  add "world transits, $years year(s)" "$scratch/world$years.txt" "$bin/QXFRONT"
done
add "natal, 1 year, precise" "$scratch/natal.txt" "$bin/QXFRONT" "$precise_template"

declare -a best
for ((i = 0; i < runs; i++)); do
  for n in "${!labels[@]}"; do  # in turns, so that a busy moment weighs on every case alike
    # shellcheck disable=SC2086
    s=$(run_timed "${templates[$n]}" "${inputs[$n]}" ${commands[$n]})
    if [ -z "${best[$n]:-}" ] || awk "BEGIN{exit !($s < ${best[$n]})}"; then best[$n]=$s; fi
  done
done
for n in "${!labels[@]}"; do
  # shellcheck disable=SC2086
  kb=$(run_memory "${templates[$n]}" "${inputs[$n]}" ${commands[$n]})
  pages=0
  [ -e "$scratch/w/LPT1.PRN" ] && pages=$(tr -cd '\f' <"$scratch/w/LPT1.PRN" | wc -c)
  printf '%-34s %9.2f ms wall %8d KB peak %6d pages\n' "${labels[$n]}" \
    "$(awk "BEGIN{print ${best[$n]} * 1000}")" "$kb" "$pages"
done
# best: 0 year file 1985, 1 years 1985-1994, 2 natal, 3 world 1, 6 world 10, 7 natal precise
awk -v y1="${best[0]}" -v y10="${best[1]}" -v natal="${best[2]}" -v w1="${best[3]}" -v w10="${best[6]}" \
    -v precise="${best[7]}" 'BEGIN {
  printf "further year file alone:                         %6.2f ms\n", (y10 - y1) / 9 * 1000
  printf "further year of a world report:                  %6.2f ms\n", (w10 - w1) / 9 * 1000
  printf "natal report / its year file alone:              %6.2f (target at most 3)\n", natal / y1
  printf "further year of a world report / year file alone: %5.2f (target at most 1.5)\n", (w10 - w1) / 9 / y1
  printf "natal report, precise / classic:                 %6.2f\n", precise / natal
}'
