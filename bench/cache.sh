#!/usr/bin/env bash
# The ephemeris cache against none: a batch of one-year natal reports (1990), one working
# directory per client, run through job entry from an answers script, once with every directory
# computing its own year file and once with all of them on one cache folder (QXSETUP --cache),
# each way one after another and all at once over the cores, in the classic and in the precise
# mode. Prints the wall times, how many runs computed the year (the runs whose console shows the
# days of 1990 being computed) and checks that every client's printer file is the same with and
# without the cache.
# usage: bench/cache.sh [CLIENTS] [AT_ONCE]   (defaults: 100 clients, QX_JOBS or every core)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
clients="${1:-100}"
at_once="${2:-${QX_JOBS:-$(nproc)}}"
"$root/qx" build
bin="$root/build/bin"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Client n: birth data spread over dates, times and places, every contact of 1990 in EST.
answers() {
  local n="$1"
  local month=$((1 + n % 12)) day=$((1 + (n * 7) % 28)) year=$((1930 + (n * 3) % 60))
  local hour=$((1 + n % 12)) minute=$(((n * 13) % 60)) half=am
  [ $((n % 2)) -eq 1 ] && half=pm
  printf '%s\n' x2 n y CLIENT "Client $n" "$month/$day/$year" "$hour:$minute" "$half" est 1 "Place $n" \
    "$((20 + (n * 11) % 40))n$((n % 60))" "$((60 + (n * 17) % 60))w$(((n * 7) % 60))" t c \
    y y y  n n  n y  n y  y y  1/1/1990 12/31/1990 est y y c n ""
}

# Client n in BASE/n; its console beside the directory.
run_client() {
  local base="$1" n="$2"
  (cd "$base/$n" && "$bin/QXFRONT" <"$base/$n.answers" >"$base/$n.console" 2>&1)
}
export -f run_client
export bin

# Fresh directories for a batch in a mode (the cache folder named, or none), so no year file is
# there yet.
prepare() {  # BASE MODE [CACHE]
  local base="$1" mode="$2" cache="${3:-}"
  rm -rf "$base" && mkdir -p "$base"
  [ -z "$cache" ] || rm -rf "$cache"
  for ((n = 1; n <= clients; n++)); do
    if [ -n "$cache" ]; then "$bin/QXSETUP" "--$mode" --cache "$cache" "$base/$n" >/dev/null
    else "$bin/QXSETUP" "--$mode" "$base/$n" >/dev/null; fi
    answers "$n" >"$base/$n.answers"
  done
}

seconds_since() { awk -v a="$1" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }'; }

# One batch: BASE, then "in-turn" or "at-once"; prints the wall seconds.
batch() {
  local base="$1" how="$2" start=$EPOCHREALTIME
  if [ "$how" = in-turn ]; then
    for ((n = 1; n <= clients; n++)); do run_client "$base" "$n"; done
  else
    seq 1 "$clients" | xargs -P "$at_once" -I{} bash -c 'run_client "$0" "$1"' "$base" {}
  fi
  seconds_since "$start"
}

# The runs of a batch that computed the year: their consoles show its days.
computing_runs() { grep -lE '^    [ 0-9][0-9]/[ 0-9-][0-9]/1990$' "$1"/*.console | wc -l; }

declare -A seconds computed
modes=(classic precise)
hows=(in-turn at-once)
for mode in "${modes[@]}"; do
  for how in "${hows[@]}"; do
    for use in own cache; do
      base="$scratch/$mode-$use-$how"
      if [ "$use" = cache ]; then prepare "$base" "$mode" "$scratch/$mode-folder-$how"
      else prepare "$base" "$mode"; fi
      seconds[$mode-$use-$how]=$(batch "$base" "$how")
      computed[$mode-$use-$how]=$(computing_runs "$base")
    done
  done
done

different=0
for mode in "${modes[@]}"; do
  for ((n = 1; n <= clients; n++)); do
    reference="$scratch/$mode-own-in-turn/$n/LPT1.PRN"
    [ -s "$reference" ] || { echo "client $n ($mode): no report" >&2; different=$((different + 1)); }
    for batch in own-at-once cache-in-turn cache-at-once; do
      cmp -s "$reference" "$scratch/$mode-$batch/$n/LPT1.PRN" ||
        { echo "client $n ($mode, $batch): the printer file differs" >&2; different=$((different + 1)); }
    done
  done
done
pages=$(cat "$scratch"/classic-cache-at-once/*/LPT1.PRN | tr -cd '\f' | wc -c)
printf '%d one-year natal reports (%d pages in the classic mode), each in its own working directory:\n' "$clients" "$pages"
for mode in "${modes[@]}"; do
  for how in "${hows[@]}"; do
    label="one after another"; [ "$how" = at-once ] && label="$at_once at once"
    own="${seconds[$mode-own-$how]}" cached="${seconds[$mode-cache-$how]}"
    printf '  %-8s %-18s own year files %7.2f s (%3d runs computed 1990), one cache %7.2f s (%3d computed it): %.2fx\n' \
      "$mode" "$label" "$own" "${computed[$mode-own-$how]}" "$cached" "${computed[$mode-cache-$how]}" \
      "$(awk -v a="$own" -v b="$cached" 'BEGIN { print a / b }')"
  done
done
if [ "$different" -ne 0 ]; then
  echo "$different printer files differ or are missing" >&2
  exit 1
fi
echo "every client's printer file is the same with the cache as with its own year files, in both modes"
