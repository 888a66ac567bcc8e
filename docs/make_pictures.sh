#!/usr/bin/env bash
# Draws the pictures the README shows with QXJOB in a fresh working directory:
#   docs/make_pictures.sh [BIN]     (BIN: the programs, build/bin by default)
# An ordinary chart, a crowded one (seven bodies in Aquarius in February 1962), a polar one
# (Placidus at 69 degrees north, where the ecliptic lies close to the horizon) and the timeline
# of a year.
set -euo pipefail
docs="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
bin="$(cd "${1:-$docs/../build/bin}" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bin/QXSETUP" "$work" >/dev/null
cd "$work"
# Natal orbs as astrologers commonly draw them.
printf '%s\r\n' \
  "Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas" \
  "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )" \
  "conjunct,          360,            8,        2" \
  "sextile,            60,            4,       -1" \
  "square,             90,            6,        0" \
  "trine,             120,            6,       -1" \
  "opposed,           180,            8,        0" > ASPECT.DAT
printf '%s\r\n' "ORBWRIGHT Skyledger" "Chart wheel example" > TITLE.FIL
period=(--from 1/1/1985 --to 1/2/1985 --zone est)
"$bin/QXJOB" --name "John Smith" --birth-date 6/14/1984 --birth-time 10:30 --am-pm PM \
  --birth-zone EDT --place "Boston, Mass." --latitude 42n22 --longitude 71w04 "${period[@]}" \
  --wheel-png "$docs/wheel_ordinary.png"
"$bin/QXJOB" --name "Aquarius 1962" --birth-date 2/5/1962 --birth-time 12:00 --am-pm PM \
  --birth-zone Asia/Kolkata --place "New Delhi, India" --latitude 28n36 --longitude 77e12 \
  --house-system 2 "${period[@]}" --wheel-png "$docs/wheel_crowded.png"
"$bin/QXJOB" --name "Polar Night" --birth-date 12/21/1990 --birth-time 10:00 --am-pm AM \
  --birth-zone Europe/Oslo --place "Tromso, Norway" --latitude 69n39 --longitude 18e57 \
  --house-system 2 "${period[@]}" --wheel-png "$docs/wheel_polar.png"
# The timeline takes the report's own orbs, narrower than the wheel's, and the pairs of a format
# file: Jupiter to Pluto against every natal point, the Sun and Mars against the Sun, the Moon,
# the Ascendant and the Midheaven.
sed -i 's/  8,        2/  2,        2/; s/  4,       -1/  1,       -1/; s/  6,        0/  1,        0/; s/  6,       -1/  1,       -1/; s/  8,        0/  1,        0/' ASPECT.DAT
{
  printf '%s\r\n' "Which transit-natal pairs to delineate?" "    SU MO ME VE MA JU SA UR NE PL NO AS MC"
  for body in SU MO ME VE MA JU SA UR NE PL NO; do
    row="$body: "
    separator=""
    for point in SU MO ME VE MA JU SA UR NE PL NO AS MC; do
      case "$body/$point" in
        JU/*|SA/*|UR/*|NE/*|PL/*|SU/SU|SU/MO|SU/AS|SU/MC|MA/SU|MA/MO|MA/AS|MA/MC) flag="-1" ;;
        *) flag=" 0" ;;
      esac
      row="$row$separator$flag"
      separator=","
    done
    printf '%s\r\n' "$row"
  done
} > YEAR.FMT
"$bin/QXJOB" --name "John Smith" --birth-date 6/14/1984 --birth-time 10:30 --am-pm PM \
  --birth-zone EDT --place "Boston, Mass." --latitude 42n22 --longitude 71w04 \
  --from 1/1/1985 --to 12/31/1985 --zone est --format YEAR --timeline-png "$docs/timeline_year.png"
