#!/usr/bin/python3
"""Names and titles in the scripts of today through a whole job, and a calendar imported twice.

1. A chart named in Latin, Greek, Cyrillic, Vietnamese and Japanese letters, with title lines in
   the same scripts: the printer file is UTF-8 and its wheel page keeps every character of the
   frame in the column of an ASCII-named chart's; pdftotext gives the names back from the PDF;
   the calendar (read by the icalendar library), the CSV and the JSON files are valid UTF-8 and
   hold them.
2. The calendar of a job imported into a calendar (events kept by UID, as calendar programs keep
   them), then the calendar of the same job in the other ephemeris mode over a period shifted by
   a day: every exact pass and every span stands in the calendar once.

usage: utf8_and_reimport_check.py QXJOB QXSETUP"""
import csv
import datetime
import json
import os
import subprocess
import sys
import tempfile

import icalendar

QXJOB, QXSETUP = sys.argv[1:3]
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def prepared(root, name, titles=None):
    work = os.path.join(root, name)
    subprocess.run([QXSETUP, work], check=True, stdout=subprocess.DEVNULL)
    if titles:
        with open(os.path.join(work, "TITLE.FIL"), "w", encoding="utf-8", newline="") as f:
            f.write("".join(t + "\r\n" for t in titles))
    return work


def birth(name):
    return ["--name", name, "--birth-date", "1984-06-14", "--birth-time", "22:30", "--birth-zone", "edt",
            "--place", "Boston, Mass.", "--latitude", "42n22", "--longitude", "71w04"]


def qxjob(work, arguments):
    done = subprocess.run([QXJOB, "--dir", work] + arguments, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise SystemExit("QXJOB failed (%d): %s" % (done.returncode, done.stderr.decode("utf-8", "replace")))


def wheel_page(printer_bytes):
    """The first page of the printer file, the wheel, as lines of characters."""
    return printer_bytes.decode("utf-8").split("\f")[0].split("\r\n")


def frame(lines, skip):
    """Columns of the asterisks of the wheel lines (counted in characters), centre rows left out."""
    return [[c for c, ch in enumerate(line) if ch == "*"] for n, line in enumerate(lines) if n not in skip]


NAMES = ["Zoë Müller", "Νίκη Ζωή", "Анна Петрова", "Nguyễn Thị Hà", "山田太郎"]
TITLES = ["Αστρολογικό Γραφείο Νίκη", "Ул. Пушкина, д. 10", "東京都渋谷区"]

with tempfile.TemporaryDirectory() as root:
    period = ["--from", "3/1/1985", "--to", "3/10/1985", "--zone", "est", "--houses"]
    plain = prepared(root, "plain", ["Plain Title One", "Second Line", "Third"])
    qxjob(plain, birth("Plain Name") + period + ["--wheel", "--printer", os.path.join(root, "plain.prn")])
    plain_wheel = wheel_page(open(os.path.join(root, "plain.prn"), "rb").read())
    # The name's and the titles' rows: their asterisks move with the centred texts.
    text_rows = {0, 1, 2, 3 + 4 + 15}

    for n, name in enumerate(NAMES):
        work = prepared(root, "w%d" % n, TITLES)
        files = {kind: os.path.join(root, "n%d.%s" % (n, kind)) for kind in ("prn", "pdf", "ics", "csv", "json")}
        qxjob(work, birth(name) + period + ["--wheel", "--printer", files["prn"], "--pdf", files["pdf"],
                                            "--ics", files["ics"], "--csv", files["csv"], "--json", files["json"]])
        printed = open(files["prn"], "rb").read()
        try:
            wheel = wheel_page(printed)
        except UnicodeDecodeError:
            check(False, name + ": the printer file is not UTF-8")
            continue
        check(any(name in line for line in wheel), name + ": not on the wheel page")
        check(frame(wheel, text_rows) == frame(plain_wheel, text_rows), name + ": the wheel's frame moved")
        for title in TITLES:
            check(any(title in line for line in wheel[:3]), name + ": title " + title + " not on the wheel page")
        text = subprocess.run(["pdftotext", "-layout", files["pdf"], "-"], stdout=subprocess.PIPE).stdout.decode("utf-8")
        check(name in text, name + ": pdftotext does not give the name back")
        check(TITLES[0] in text, name + ": pdftotext does not give the title back")
        calendar = icalendar.Calendar.from_ical(open(files["ics"], "rb").read())
        check(name in str(calendar["X-WR-CALNAME"]), name + ": not in the calendar's name")
        check(len(calendar.walk("VEVENT")) > 0, name + ": no event in the calendar")
        rows = list(csv.DictReader(open(files["csv"], encoding="utf-8")))
        check(len(rows) > 0, name + ": no row in the CSV")
        document = json.load(open(files["json"], encoding="utf-8"))
        check(document["job"]["chart"]["name"] == name, name + ": not the chart's name in the JSON")

    # A calendar imported, then the job again in the other mode and a day later: events by UID.
    work = prepared(root, "reimport")
    first_ics, second_ics = os.path.join(root, "first.ics"), os.path.join(root, "second.ics")
    qxjob(work, birth("John Smith") + ["--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est", "--houses",
                                       "--transits", "--classic", "--ics", first_ics])
    qxjob(work, birth("John Smith") + ["--from", "3/2/1985", "--to", "4/1/1985", "--zone", "est", "--houses",
                                       "--transits", "--precise", "--ics", second_ics])
    imported = {}
    counts = []
    for ics in (first_ics, second_ics):
        events = icalendar.Calendar.from_ical(open(ics, "rb").read()).walk("VEVENT")
        counts.append(len(events))
        uids = [str(e["UID"]) for e in events]
        check(len(uids) == len(set(uids)), ics + ": a UID stands twice in one file")
        for e in events:
            imported[str(e["UID"])] = e
    exact = [e for e in imported.values() if str(e["CATEGORIES"].cats[0]) != "Span"]
    spans = [e for e in imported.values() if str(e["CATEGORIES"].cats[0]) == "Span"]
    for group, close in ((exact, datetime.timedelta(days=1)), (spans, datetime.timedelta(days=3))):
        by_summary = {}
        for e in group:
            by_summary.setdefault(str(e["SUMMARY"]), []).append(e)
        for summary, events in by_summary.items():
            starts = sorted(e.decoded("DTSTART") if isinstance(e.decoded("DTSTART"), datetime.datetime)
                            else datetime.datetime.combine(e.decoded("DTSTART"), datetime.time(), datetime.timezone.utc)
                            for e in events)
            for a, b in zip(starts, starts[1:]):
                check(b - a > close, "twice in the calendar: %s at %s and %s" % (summary, a, b))
    # Exact events last a minute.
    for e in exact:
        if isinstance(e.decoded("DTSTART"), datetime.datetime):
            check(e.decoded("DTEND") - e.decoded("DTSTART") == datetime.timedelta(minutes=1),
                  "an exact event not a minute long: " + str(e["SUMMARY"]))
    check(len(imported) < counts[0] + counts[1] - 20, "the second import updated too few events: %d of %s"
          % (len(imported), counts))
    print("  %d and %d events imported, %d in the calendar" % (counts[0], counts[1], len(imported)))

for failure in failures:
    print("FAILED:", failure)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)
