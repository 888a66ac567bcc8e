#!/usr/bin/python3
"""The night the clocks go back, in New York and in Sydney: the hour shown twice is printed as it
came, first the phenomena of its first time (EDT, AEDT), then those of its second (EST, AEST),
in the report, the CSV file and the JSON file alike. Each chart is one whose contacts fall in both
times of the repeated hour, so the order is really put to the test.

usage: fall_back_night.py QXJOB QXSETUP"""
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

QXJOB, QXSETUP = sys.argv[1:3]

# Orbs above 0: entering and leaving lines make the nights crowded.
ASPECTS = ("Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas\r\n"
           "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )\r\n"
           "conjunct,          360,            3,        2\r\n"
           "sextile,            60,            3,       -1\r\n"
           "square,             90,            3,        0\r\n"
           "trine,             120,            3,       -1\r\n"
           "opposed,           180,            3,        0\r\n")

# zone, birth date, the period, the first and second time of the repeated hour in UTC
NIGHTS = [
    ("America/New_York", "1/13/1980", "2026-10-31", "2026-11-01",
     ("2026-11-01T05:00", "2026-11-01T06:00"), ("2026-11-01T06:00", "2026-11-01T07:00"), "EDT", "EST"),
    ("Australia/Sydney", "1/1/1980", "2026-04-04", "2026-04-05",
     ("2026-04-04T15:00", "2026-04-04T16:00"), ("2026-04-04T16:00", "2026-04-04T17:00"), "AEDT", "AEST"),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


PHENOMENON = re.compile(r"^( ?\d+:\d\d [AP]M \S+)\s+(\S.*?)\s{2,}(Exact|Entering orb|Leaving orb)$")

for zone, birth, first, last, earlier, later, first_zone, second_zone in NIGHTS:
    with tempfile.TemporaryDirectory() as root:
        work = os.path.join(root, "work")
        subprocess.run([QXSETUP, work], check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "ASPECT.DAT"), "w", newline="") as f:
            f.write(ASPECTS)
        files = {kind: os.path.join(root, "night." + kind) for kind in ("prn", "csv", "json")}
        subprocess.run([QXJOB, "--dir", work, "--name", "Night", "--birth-date", birth, "--birth-time", "12:00",
                        "--birth-zone", "UTC", "--latitude", "40n43", "--longitude", "74w0", "--from", first,
                        "--to", last, "--zone", zone, "--houses", "--transits", "--all-pairs", "--no-interpretations",
                        "--printer", files["prn"], "--csv", files["csv"], "--json", files["json"]], check=True)
        rows = list(csv.DictReader(open(files["csv"], encoding="utf-8")))
        phenomena = json.load(open(files["json"], encoding="utf-8"))["phenomena"]
        printed = [m.groups() for m in (PHENOMENON.match(line.rstrip("\r\n"))
                                        for line in open(files["prn"], encoding="utf-8")) if m]

        # The repeated hour holds contacts of both its times.
        first_time = [r for r in rows if earlier[0] <= r["utc"] < earlier[1]]
        second_time = [r for r in rows if later[0] <= r["utc"] < later[1]]
        check(first_time and all(r["zone"] == first_zone for r in first_time), f"{zone}: none or wrong zone in the first time")
        check(second_time and all(r["zone"] == second_zone for r in second_time), f"{zone}: none or wrong zone in the second")

        utc = [r["utc"] for r in rows]
        check(utc == sorted(utc), f"{zone}: the CSV is not in time order: {utc}")
        check([p["utc"] for p in phenomena] == utc, f"{zone}: the JSON is not in the CSV's order")
        check([(p[0].strip(), p[1]) for p in printed] == [(r["printed_time"], r["text"]) for r in rows],
              f"{zone}: the report is not in the order of the CSV:\n{printed}")
        # The zone never runs into the text: a blank stands between them.
        check(all(re.match(r"^ ?\d+:\d\d [AP]M [A-Z+-]{3,5} ", p[0] + " ") for p in printed), f"{zone}: zone and text joined")

for failure in failures:
    print("FAILED:", failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
