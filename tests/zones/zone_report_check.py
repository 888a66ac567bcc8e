"""Reports in zones of the tz database against the same job printed in Greenwich time and turned
into the zone's time by a second reader of the database (Python's zoneinfo): every phenomenon
under the same day heading, at the same time with the same abbreviation and the same text, and a
day heading for every day of the period.

usage: zone_report_check.py QXFRONT make_delineations SOURCE_DIR"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
from datetime import date, datetime, timedelta, timezone
from zoneinfo import ZoneInfo

PLANETS = ["JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"]


def natal_job(starting, ending, zone, zodiac):
    return [
        "2", "n", "n",
        "John Smith", "6/14/1984", "10:30", "pm", "edt", "1", "Boston, Mass.", "42n22", "71w04", zodiac, "c",
        "n", "y", "n",  # no wheel, ingresses, no transit-transit contacts
        "n", "n", "", "y", "y",  # a temporary format file with the default selections
        starting, ending, zone, "n", "n", "c",
    ]


def run_report(front, delineations, source, folder, starting, ending, zone, zodiac):
    os.makedirs(folder)
    for name in PLANETS:
        shutil.copy(os.path.join(source, "data", "planets", name), folder)
    shutil.copy(os.path.join(source, "data", "defaults", "ASPECT.DAT"), folder)
    shutil.copy(os.path.join(source, "data", "atlas", "ATLAS.GZ"), os.path.join(folder, "ATLAS.GZ"))
    subprocess.run([delineations, os.path.join(source, "data", "delineations"), folder], check=True,
                   stdout=subprocess.DEVNULL)
    answers = "\n".join(["x"] + natal_job(starting, ending, zone, zodiac) + ["n", ""]) + "\n"
    done = subprocess.run([front], cwd=folder, input=answers.encode(), stdout=subprocess.PIPE)
    if done.returncode != 0:
        raise SystemExit(f"QXFRONT ended with status {done.returncode} for {zone}")
    return open(os.path.join(folder, "LPT1.PRN"), "rb").read().decode("latin-1")


def printed(text):
    """Day headings in order and the phenomena under each: (minute of the day, zone, text)."""
    days, order, day = {}, [], None
    for line in text.replace("\f", "").split("\r\n"):
        m = re.fullmatch(r" {30,}([ \d]\d)/(\d\d)/(\d{4})", line)
        if m:
            day = date(int(m[3]), int(m[1]), int(m[2]))
            if day not in days:
                days[day] = []
                order.append(day)
            continue
        m = re.match(r"([ \d]\d):(\d\d) (AM|PM) (.{4})(.*?)\s{2,}(Exact|Entering orb|Leaving orb)$", line)
        if m and day is not None:
            h, mm = int(m[1]), int(m[2])
            if m[3] == "AM" and h == 12:
                h = 24 if mm == 0 else 0  # 12:00 AM is the midnight that ends the day
            elif m[3] == "PM" and h != 12:
                h += 12
            days[day].append((h * 60 + mm, m[4].strip(), m[5].strip() + " " + m[6]))
    return order, days


def converted(days, zone):
    local = {}
    for day, items in days.items():
        for minute, _, text in items:
            at = datetime(day.year, day.month, day.day, tzinfo=timezone.utc) + timedelta(minutes=minute)
            here = at.astimezone(zone)
            key = here.date()
            local.setdefault(key, []).append((here.hour * 60 + here.minute, here.tzname(), text))
    return local


def check(front, delineations, source, work, zone_name, first, last, zodiac):
    zone = ZoneInfo(zone_name)
    day_text = lambda d: f"{d.month}/{d.day}/{d.year}"
    folder = os.path.join(work, zone_name.replace("/", "_") + "_" + zodiac)
    order, in_zone = printed(run_report(front, delineations, source, folder, day_text(first), day_text(last),
                                        zone_name, zodiac))
    # Greenwich time over a day more on each side, so every day of the zone is covered.
    _, in_gmt = printed(run_report(front, delineations, source, folder + "_GMT", day_text(first - timedelta(1)),
                                   day_text(last + timedelta(1)), "GMT", zodiac))
    expected = converted(in_gmt, zone)
    failures = 0
    period = [first + timedelta(n) for n in range((last - first).days + 1)]
    if order != period:
        print(f"FAIL {zone_name}: the day headings are not the days of the period")
        failures += 1
    count = 0
    for day in period:
        got, want = sorted(in_zone.get(day, [])), sorted(expected.get(day, []))
        count += len(got)
        if got != want:
            failures += 1
            print(f"FAIL {zone_name} {day}: printed {got}, converted {want}")
    zones = sorted({z for items in in_zone.values() for _, z, _ in items})
    zodiac_name = "sidereal" if zodiac == "s" else "tropical"
    print(f"{zone_name} {first} to {last}, {zodiac_name}: {count} phenomena, abbreviations {zones}")
    if count < 100 or len(zones) < 2:
        print(f"FAIL {zone_name}: too few phenomena or abbreviations to show the changes of clocks")
        failures += 1
    return failures


def main(front, delineations, source):
    work = tempfile.mkdtemp(prefix="zone_reports_")
    try:
        cases = [("America/New_York", date(2025, 1, 1), date(2025, 12, 31), "t"),
                 ("Australia/Sydney", date(2025, 7, 1), date(2026, 6, 30), "t"),
                 ("Australia/Sydney", date(2025, 7, 1), date(2026, 6, 30), "s")]
        failed = sum(1 for case in cases if check(front, delineations, source, work, *case) > 0)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(cases) - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
