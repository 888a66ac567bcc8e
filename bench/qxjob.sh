#!/usr/bin/env bash
# QXJOB measured as a batch runs it: its peak memory for natal jobs of 1, 10 and 50 years with
# ingresses, transit-transit contacts and every output file but the pictures (printer copy, PDF,
# calendar, CSV, JSON; a picture would open the picture module and its text layout libraries,
# which these jobs never load), and the wall time of one batch client (a one-year natal report
# whose year file is already there, as bench/batch.sh runs it) with its place typed and with its
# place looked up in the atlas. Every run starts from a fresh copy of one prepared working directory.
# usage: bench/qxjob.sh [RUNS [BIN_DIR]]   (default: 10 runs, the release programs of ./qx build)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs="${1:-10}"
bin="${2:-}"
if [ -z "$bin" ]; then
  "$root/qx" build
  bin="$root/build/bin"
fi
if ! /usr/bin/time -f '%M' true >/dev/null 2>&1; then
  echo "bench/qxjob.sh needs GNU time (/usr/bin/time, Debian package \"time\"; ./qx packages bench)." >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

template="$scratch/template"
"$bin/QXSETUP" "$template" >/dev/null
# The year of the batch client's report, computed once.
"$bin/QXJOB" --dir "$template" --world --from 1/1/1990 --to 1/2/1990 --zone est
rm -f "$template/LPT1.PRN"

birth=(--name "Client 7" --birth-date 8/19/1951 --birth-time 8:31 --am-pm PM --birth-zone est
       --place "Boston, Mass." --longitude 71w04)
typed=("${birth[@]}" --latitude 42n22)
# The latitude of the first place found and the zone of that place: the atlas is read.
looked_up=("${birth[@]/#est/atlas}" --latitude 1)

echo "QXJOB peak memory, natal report with ingresses, transit-transit contacts and every output file:"
for years in 1 10 50; do
  dir="$scratch/memory"
  rm -rf "$dir" && cp -r "$template" "$dir"
  /usr/bin/time -f '%M' -o "$scratch/kb" "$bin/QXJOB" --dir "$dir" "${typed[@]}" \
    --from 1/1/1960 --to "12/31/$((1959 + years))" --zone est --houses --transits \
    --printer "$dir/out.prn" --pdf "$dir/out.pdf" --ics "$dir/out.ics" --csv "$dir/out.csv" \
    --json "$dir/out.json" >/dev/null
  printf '  %2d year(s): %8d KB peak, %6d pages\n' "$years" "$(tail -1 "$scratch/kb")" \
    "$(tr -cd '\f' <"$dir/out.prn" | wc -c)"
done

best() {  # ARGS...: the best wall time in ms of RUNS runs of one client
  local b="" s e t n
  for ((n = 0; n < runs; n++)); do
    rm -rf "$scratch/client" && cp -r "$template" "$scratch/client"
    s=$EPOCHREALTIME
    "$bin/QXJOB" --dir "$scratch/client" "$@" >/dev/null
    e=$EPOCHREALTIME
    t=$(awk -v a="$s" -v b="$e" 'BEGIN { printf "%.2f", (b - a) * 1000 }')
    if [ -z "$b" ] || awk -v a="$t" -v b="$b" 'BEGIN { exit !(a < b) }'; then b=$t; fi
  done
  echo "$b"
}
report=(--from 1/1/1990 --to 12/31/1990 --zone est --houses --transits --ics "$scratch/c.ics"
        --csv "$scratch/c.csv" --json "$scratch/c.json")
printf 'one batch client, best of %d:\n' "$runs"
printf '  place typed:             %8.2f ms\n' "$(best "${typed[@]}" "${report[@]}")"
printf '  place looked up:         %8.2f ms\n' "$(best "${looked_up[@]}" "${report[@]}")"
