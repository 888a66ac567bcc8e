#!/usr/bin/env bash
# A batch of one-year natal reports run by QXJOB, one working directory per client, first one
# after another, then all at once over the cores; prints both wall times and checks that every
# client's printer file, CSV, JSON and calendar (its DTSTAMP lines aside) are the same both ways.
# Every working directory starts as a copy of one prepared directory that already holds the
# year's ephemeris file, as a batch that reuses its year files does.
# usage: bench/batch.sh [CLIENTS] [AT_ONCE]   (defaults: 100 clients, QX_JOBS or every core)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
clients="${1:-100}"
at_once="${2:-${QX_JOBS:-$(nproc)}}"
"$root/qx" build
qxjob="$root/build/bin/QXJOB"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

template="$scratch/template"
"$root/qx" setup "$template" >/dev/null
"$qxjob" --dir "$template" --world --from 1/1/1990 --to 1/2/1990 --zone est
rm -f "$template/LPT1.PRN"

# Client n: birth data spread over dates, times and places; the report of 1990 in EST.
client_args() {
  local n="$1"
  local month=$((1 + n % 12)) day=$((1 + (n * 7) % 28)) year=$((1930 + (n * 3) % 60))
  local hour=$((1 + n % 12)) minute=$(((n * 13) % 60))
  local half=AM; [ $((n % 2)) -eq 1 ] && half=PM
  local lat=$((20 + (n * 11) % 40)) lon=$((60 + (n * 17) % 60))
  printf '%s\n' --name "Client $n" --birth-date "$month/$day/$year" --birth-time "$hour:$minute" \
    --am-pm "$half" --birth-zone est --place "Place $n" --latitude "${lat}n$((n % 60))" \
    --longitude "${lon}w$(((n * 7) % 60))" --from 1/1/1990 --to 12/31/1990 --zone est \
    --houses --transits
}

# Runs client n in DIR/n, writing its files there.
run_client() {
  local base="$1" n="$2" dir="$1/$2"
  cp -r "$template" "$dir"
  mapfile -t args < <(client_args "$n")
  "$qxjob" --dir "$dir" "${args[@]}" --printer "$dir/out.prn" --ics "$dir/out.ics" \
    --csv "$dir/out.csv" --json "$dir/out.json" >/dev/null
}
export -f run_client client_args
export template qxjob

mkdir "$scratch/single" "$scratch/batch"
start=$(date +%s.%N)
for ((n = 1; n <= clients; n++)); do run_client "$scratch/single" "$n"; done
single=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

start=$(date +%s.%N)
seq 1 "$clients" | xargs -P "$at_once" -I{} bash -c 'run_client "$0" "$1"' "$scratch/batch" {}
batch=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')

different=0
for ((n = 1; n <= clients; n++)); do
  for f in out.prn out.csv out.json; do
    cmp -s "$scratch/single/$n/$f" "$scratch/batch/$n/$f" || { echo "client $n: $f differs"; different=$((different + 1)); }
  done
  cmp -s <(grep -v '^DTSTAMP' "$scratch/single/$n/out.ics") <(grep -v '^DTSTAMP' "$scratch/batch/$n/out.ics") ||
    { echo "client $n: out.ics differs"; different=$((different + 1)); }
done
pages=$(cat "$scratch"/batch/*/out.prn | tr -cd '\f' | wc -c)
printf '%d one-year reports (%d pages): one after another %.1f s, %d at once %.1f s (%.1fx)\n' \
  "$clients" "$pages" "$single" "$at_once" "$batch" "$(awk -v a="$single" -v b="$batch" 'BEGIN { print a / b }')"
if [ "$different" -ne 0 ]; then
  echo "$different files differ between the single runs and the batch" >&2
  exit 1
fi
echo "every client's files are the same in the batch as in its single run"
