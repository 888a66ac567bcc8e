#!/usr/bin/python3
"""The event files of QXJOB read back by real parsers: the iCalendar file by the icalendar
library, the CSV file by Python's csv module and the JSON file by its json module. Each job is
run in a fresh working directory; what the files say is compared with the printed pages. Then
all jobs run at the same time, each in a directory of its own, and give the same files again.

usage: event_files_check.py QXJOB MAKE_DELINEATIONS SOURCE_DIR
"""
import csv
import datetime
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import icalendar

QXJOB, MAKE_DELINEATIONS, SOURCE = sys.argv[1:4]
UTC = datetime.timezone.utc

# Orbs above 0 make entering and leaving lines, and so spans.
ASPECTS_WITH_ORBS = (
    "Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas\r\n"
    "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )\r\n"
    "conjunct,          360,            2,        2\r\n"
    "sextile,            60,            1,       -1\r\n"
    "square,             90,            1,        0\r\n"
    "trine,             120,            1,       -1\r\n"
    "opposed,           180,            1,        0\r\n")

BIRTH = ["--name", "John Smith", "--birth-date", "6/14/1984", "--birth-time", "10:30",
         "--am-pm", "pm", "--birth-zone", "edt", "--place", "Boston, Mass.",
         "--latitude", "42n22", "--longitude", "71w04"]

# name, aspect table with orbs?, options
JOBS = [
    ("natal with orbs, houses and transit pairs", True,
     BIRTH + ["--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est", "--houses", "--transits"]),
    # A zone the suite does not know, half an hour off, over a change of year.
    ("world transits in a zone given by its hours", True,
     ["--world", "--from", "12/20/1985", "--to", "1/5/1986", "--zone", "ist", "--zone-hours", "-5.5"]),
    # West of Greenwich by more than delta T: phenomena found on a day fall on the day before.
    ("natal with the day shift, precession, exact passes only", False,
     BIRTH + ["--from", "7/1/1990", "--to", "7/20/1990", "--zone", "pdt", "--houses",
              "--precession", "--no-interpretations"]),
]

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
    return condition


def prepare(directory, with_orbs):
    for f in glob.glob(os.path.join(SOURCE, "data/planets/*.EPH")):
        shutil.copy(f, directory)
    shutil.copy(os.path.join(SOURCE, "data/defaults/ASPECT.DAT"), directory)
    if with_orbs:
        with open(os.path.join(directory, "ASPECT.DAT"), "w", newline="") as f:
            f.write(ASPECTS_WITH_ORBS)
    subprocess.run([MAKE_DELINEATIONS, os.path.join(SOURCE, "data/delineations"), directory],
                   check=True, stdout=subprocess.DEVNULL)


LINE = re.compile(r"^((?:[ 1]\d):\d\d [AP]M .{4})\s+(Trans\. .*?)(?:\s+(Exact|Entering orb|Leaving orb))?$")
HEADING = re.compile(r"^\s+(\s?\d{1,2}/\d\d/\d{4})$")


def printed_phenomena(printer_bytes):
    """(date text, time text, phenomenon text, state word) of every printed phenomenon line."""
    found = []
    date = None
    lines = printer_bytes.decode("latin-1").replace("\f", "").split("\r\n")
    for n, line in enumerate(lines):
        heading = HEADING.match(line)
        if heading:
            date = heading.group(1).strip()
            continue
        m = LINE.match(line)
        if not m:
            continue
        state = m.group(3)
        if state is None and n + 1 < len(lines):  # a long text pushes the state word down a line
            state = lines[n + 1].strip()
        found.append((date, m.group(1).strip(), m.group(2), state))
    return found


def time_text(minute, zone):
    if minute == 0:
        text = " 0:00 AM"
    elif minute == 720:
        text = "12:00 PM"
    elif minute == 1440:
        text = "12:00 AM"
    else:
        half = " AM" if minute < 720 else " PM"
        h = (minute // 60) % 12
        hour = "12" if half == " PM" and h == 0 else "%2d" % h
        text = hour + ":%02d" % (minute % 60) + half
    return (text + " " + zone).strip()


def date_text(day):
    return "%d/%02d/%d" % (day.month, day.day, day.year)


def reproduces(utc, offset_minutes, zone, printed_date, printed_time):
    """The UTC instant moved by the zone's offset gives the printed local date and time."""
    local = utc + datetime.timedelta(minutes=offset_minutes)
    minute = local.hour * 60 + local.minute
    if (date_text(local), time_text(minute, zone)) == (printed_date, printed_time):
        return True
    # Midnight that ends a day is printed as 12:00 AM of that day.
    before = local - datetime.timedelta(days=1)
    return minute == 0 and (date_text(before), time_text(1440, zone)) == (printed_date, printed_time)


def without_positions(text):
    return re.sub(r" \d+[A-Z][a-z]\d\d( R)?", "", text)


def offset_of(text):
    sign = -1 if text[0] == "-" else 1
    return sign * (int(text[1:3]) * 60 + int(text[4:6]))


def utc_of(text):
    return datetime.datetime.strptime(text, "%Y-%m-%dT%H:%M:%SZ").replace(tzinfo=UTC)


def job_command(directory, options):
    files = {k: os.path.join(directory, "out." + k) for k in ("ics", "csv", "json", "prn")}
    command = [QXJOB, "--dir", directory] + options + [
        "--ics", files["ics"], "--csv", files["csv"], "--json", files["json"], "--printer", files["prn"]]
    return command, files


def run_job(directory, options):
    command, files = job_command(directory, options)
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise SystemExit("QXJOB failed (%d): %s" % (result.returncode, result.stderr))
    return files


def contents(files):
    """The files that are the same on every run (the calendar's DTSTAMP is the moment of writing)."""
    found = {}
    for kind in ("prn", "csv", "json"):
        with open(files[kind], "rb") as f:
            found[kind] = f.read()
    return found


def check_job(name, with_orbs, options):
    directory = tempfile.mkdtemp(prefix="qx-events-")
    try:
        prepare(directory, with_orbs)
        files = run_job(directory, options)
        with open(files["prn"], "rb") as f:
            printed = printed_phenomena(f.read())
        check(len(printed) > 10, name + ": the report prints phenomena (%d)" % len(printed))
        exact_printed = [p for p in printed if p[3] == "Exact"]

        # iCalendar: one event per exact phenomenon at its UTC instant, one all-day event per span.
        with open(files["ics"], "rb") as f:
            calendar = icalendar.Calendar.from_ical(f.read())
        events = [c for c in calendar.walk() if c.name == "VEVENT"]
        instants = [e for e in events if isinstance(e.decoded("DTSTART"), datetime.datetime)]
        spans = [e for e in events if not isinstance(e.decoded("DTSTART"), datetime.datetime)]
        check(len(instants) == len(exact_printed),
              name + ": %d calendar events for %d exact phenomena" % (len(instants), len(exact_printed)))
        uids = [str(e["UID"]) for e in events]
        check(len(set(uids)) == len(uids), name + ": every UID is its own")
        zone = options[options.index("--zone") + 1].upper()
        for event, p in zip(instants, exact_printed):
            start = event.decoded("DTSTART")
            check(start.utcoffset() == datetime.timedelta(0), name + ": DTSTART is UTC")
            check(str(event["SUMMARY"]) == without_positions(p[2]),
                  name + ": summary %s for %s" % (event["SUMMARY"], p[2]))
            check(str(event["DESCRIPTION"]).startswith(p[2]), name + ": description starts with the line")
        for span in spans:
            check(span.decoded("DTEND") > span.decoded("DTSTART"), name + ": a span ends after it starts")

        # CSV: one row per printed phenomenon, in print order.
        with open(files["csv"], newline="") as f:
            rows = list(csv.DictReader(f))
        check(len(rows) == len(printed), name + ": %d CSV rows for %d phenomena" % (len(rows), len(printed)))
        states = {"exact": "Exact", "entering": "Entering orb", "leaving": "Leaving orb"}
        for row, p in zip(rows, printed):
            check((row["printed_date"], row["printed_time"], row["text"]) == p[:3],
                  name + ": CSV row %s is the printed %s" % (row["text"], p))
            check(states[row["state"]] == p[3], name + ": CSV state of " + p[2])
            check(reproduces(utc_of(row["utc"]), offset_of(row["utc_offset"]), row["zone"], p[0], p[1]),
                  name + ": CSV %s %s reproduces %s %s" % (row["utc"], row["utc_offset"], p[0], p[1]))
        instant_uids = [str(e["UID"]) for e in instants]
        check(instant_uids == [r["uid"] for r in rows if r["state"] == "exact"],
              name + ": the calendar's UIDs are those of the exact rows")

        # JSON: one document, the same phenomena, spans made of them.
        with open(files["json"]) as f:
            document = json.load(f)
        phenomena = document["phenomena"]
        check(len(phenomena) == len(printed), name + ": JSON phenomena")
        for j, p in zip(phenomena, printed):
            local = j["local"]
            check((local["printed_date"], local["printed_time"], j["text"]) == p[:3], name + ": JSON " + p[2])
            check(reproduces(utc_of(j["utc"]), offset_of(local["utc_offset"]), local["zone"], p[0], p[1]),
                  name + ": JSON instant of " + p[2])
        check(len(document["spans"]) == len(spans), name + ": JSON spans are the calendar's")
        by_uid = {j["uid"]: j for j in phenomena}
        for s in document["spans"]:
            members = [j for j in phenomena if j["span"] == s["uid"]]
            exact = [j["utc"] for j in members if j["state"] == "exact"]
            check(exact == s["exact"], name + ": a span's exact passes are its members")
            check(s["entering"] is not None or s["leaving"] is not None, name + ": a span has an end")
        check(len(by_uid) == len(phenomena), name + ": JSON UIDs are their own")
        if with_orbs:
            check(len(spans) > 0, name + ": orbs give spans")

        # The same job again: the same UIDs, so a second import updates instead of doubling.
        again = run_job(directory, options)
        with open(again["ics"], "rb") as f:
            second = [str(c["UID"]) for c in icalendar.Calendar.from_ical(f.read()).walk() if c.name == "VEVENT"]
        check(second == uids, name + ": UIDs stable across reruns")
        print("%s: %d phenomena, %d exact, %d spans" % (name, len(printed), len(exact_printed), len(spans)))
        return contents(files)
    finally:
        shutil.rmtree(directory)


def check_all_at_once(single_runs):
    """Every job again, all at the same time, each in a working directory of its own: each gives
    the files its single run gave."""
    directories = [tempfile.mkdtemp(prefix="qx-events-") for _ in JOBS]
    try:
        running = []
        for directory, (name, with_orbs, options) in zip(directories, JOBS):
            prepare(directory, with_orbs)
            command, files = job_command(directory, options)
            running.append((name, files, subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                                          stderr=subprocess.DEVNULL)))
        for (name, files, process), single in zip(running, single_runs):
            if check(process.wait() == 0, name + ": the run at once with the others ends well"):
                check(contents(files) == single, name + ": run at once with the others, the same files")
    finally:
        for directory in directories:
            shutil.rmtree(directory)


check_all_at_once([check_job(*job) for job in JOBS])
for failure in failures[:40]:
    print("FAILED:", failure)
print("%d passed, %d failed" % (len(JOBS) - len({f.split(":")[0] for f in failures}),
                                len({f.split(":")[0] for f in failures})))
sys.exit(1 if failures else 0)
