#!/usr/bin/env python3
"""Sky events measured against a second computation from the ephemeris.

Runs a world job with sky events and no contacts (QXJOB --sky-events with a format file that
selects no pair) over a period in a precise and in a classic working directory, reads the events
back from the JSON file, and finds the same events apart from the suite's code, from Debian's
swetest program reading the same Swiss Ephemeris files:

- stations: the minute at which swetest's speed of the planet changes sign (minute samples over
  the day its daily speeds bracket);
- sign ingresses and lunations: the instants at which the longitudes (the Moon's elongation from
  the Sun) reach a multiple of 30 (90) degrees, on cubic Hermite curves through swetest's daily
  longitudes and speeds, which stay within a second of the ephemeris for every body;
- eclipses: swetest's own eclipse search (-solecl, -lunecl), and the published canon of the
  eclipses of 2024 to 2027 (tests/data/eclipse_canon_2024_2027.tsv);
- the void-of-course Moon of one year, by the rule as the README words it, worked out here on
  its own: for each stay of the Moon in a sign, its last exact major aspect with the Sun to Saturn
  (Uranus, Neptune and Pluto too with --void-with-outer-planets), or the Moon's entry when it
  makes none, until its entry into the next sign; with and without the outer planets.

Times are compared on Terrestrial Time: a printed UTC minute plus the job's delta T. In precise
mode every event must be found, none extra, each within one minute, and the void periods' ends
too; the rule's edge cases must occur in the year (a void of a few minutes, a sign crossed with
no aspect). In classic mode the largest differences per kind are printed and held to the limits
the README states.

usage: sky_events_check.py BIN_DIR SOURCE_DIR [FROM_YEAR TO_YEAR VOID_YEAR]   (2020 2029 2023)
"""
import bisect
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

EPHE = "/usr/share/libswe/ephe"
BODIES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
          "Pluto", "N. Node"]
CODES = "0123456789m"
MAJOR = {0, 60, 90, 120, 180, 240, 270, 300}
MINUTE = 1.0 / 1440.0

# Classic mode's limits, as the README states them: the largest difference from the ephemeris,
# in minutes, by kind, measured over 2020 to 2029 and rounded up.
CLASSIC_LIMITS = {"station-inner": 60, "station-outer": 480, "ingress-sun-moon": 2,
                  "ingress-inner": 120, "ingress-outer": 480, "ingress-node": 240, "lunation": 1.5,
                  "eclipse": 1.5, "void-of-course": 5}


def julian_day(year, month, day):
    if month < 3:
        year, month = year - 1, month + 12
    a = year // 100
    b = 2 - a + a // 4
    return int(365.25 * (year + 4716)) + int(30.6001 * (month + 1)) + day + b - 1524.5


def swetest(args):
    out = subprocess.run(["swetest"] + args + ["-edir" + EPHE], stdout=subprocess.PIPE, check=True)
    return out.stdout.decode()


def daily(start_jd, days):
    """Longitude and speed of the eleven bodies at 0h TT of each day."""
    rows = []
    # swetest writes at most 36525 lines a call.
    for first in range(0, days, 3000):
        count = min(3000, days - first)
        values = [float(x) for x in swetest(["-bj%.6f" % (start_jd + first), "-p" + CODES, "-fls", "-head",
                                              "-n%d" % count, "-s1"]).split()]
        for d in range(count):
            base = d * 22
            rows.append([(values[base + 2 * b], values[base + 2 * b + 1]) for b in range(11)])
    return rows


def unwrap(x, ref):
    return x - 360.0 * math.floor((x - ref) / 360.0 + 0.5)


def hermite(y0, y1, v0, v1, x):
    """Cubic Hermite over one day, x in 0..1."""
    h00 = 2 * x ** 3 - 3 * x ** 2 + 1
    h10 = x ** 3 - 2 * x ** 2 + x
    h01 = -2 * x ** 3 + 3 * x ** 2
    h11 = x ** 3 - x ** 2
    return h00 * y0 + h10 * v0 + h01 * y1 + h11 * v1


def crossings(y0, y1, v0, v1, step):
    """(fraction of the day, threshold) where the curve passes a multiple of step."""
    found = []
    samples = 48
    prev_x, prev_y = 0.0, y0
    for k in range(1, samples + 1):
        x = k / samples
        y = hermite(y0, y1, v0, v1, x)
        lo, hi = min(prev_y, y), max(prev_y, y)
        m = math.floor(lo / step) + 1
        while m * step <= hi:
            t = m * step
            a, b = prev_x, x
            fa = hermite(y0, y1, v0, v1, a) - t
            for _ in range(40):
                c = 0.5 * (a + b)
                fc = hermite(y0, y1, v0, v1, c) - t
                if (fc < 0) == (fa < 0):
                    a, fa = c, fc
                else:
                    b = c
            found.append((0.5 * (a + b), t, y > prev_y))
            m += 1
        prev_x, prev_y = x, y
    return found


def station_instant(body, day_jd):
    values = [float(x) for x in swetest(["-bj%.6f" % day_jd, "-p" + CODES[body], "-fs", "-head",
                                          "-n1441", "-s1m"]).split()]
    for k in range(1440):
        if (values[k] < 0) != (values[k + 1] < 0):
            return day_jd + (k + values[k] / (values[k] - values[k + 1])) * MINUTE
    return None


def independent_events(first_jd, last_jd, void_year, outer):
    """Events with TT instants in [first_jd, last_jd), and the void periods of void_year."""
    days = int(last_jd - first_jd) + 8
    rows = daily(first_jd - 4, days)
    events = []
    moon_ingresses = []
    aspects = {}  # body -> [(instant, angle)]
    void_bodies = [0, 2, 3, 4, 5, 6] + ([7, 8, 9] if outer else [])
    for i in range(days - 1):
        jd = first_jd - 4 + i
        r0, r1 = rows[i], rows[i + 1]
        for b in range(11):
            l0, v0 = r0[b]
            l1, v1 = r1[b]
            l1 = unwrap(l1, l0)
            for x, t, up in crossings(l0, l1, v0, v1, 30.0):
                sign = int(round(t / 30.0)) % 12 + (1 if up else 0)
                sign = (sign - 1) % 12 + 1
                events.append(("sign-ingress", b + 1, sign, jd + x))
                if b == 1:
                    moon_ingresses.append(jd + x)
            if 2 <= b <= 9 and (v0 < 0) != (v1 < 0):
                t = station_instant(b, jd)
                events.append(("station", b + 1, "retrograde" if v0 >= 0 else "direct", t))
        e0 = (r0[1][0] - r0[0][0]) % 360.0
        e1 = unwrap(r1[1][0] - r1[0][0], e0)
        for x, t, _ in crossings(e0, e1, r0[1][1] - r0[0][1], r1[1][1] - r1[0][1], 90.0):
            phase = ["new-moon", "first-quarter", "full-moon", "last-quarter"][int(round(t / 90.0)) % 4]
            events.append(("lunation", 2, phase, jd + x))
        for b in void_bodies:
            s0 = (r0[1][0] - r0[b][0]) % 360.0
            s1 = unwrap(r1[1][0] - r1[b][0], s0)
            for x, t, _ in crossings(s0, s1, r0[1][1] - r0[b][1], r1[1][1] - r1[b][1], 30.0):
                if int(round(t)) % 360 in MAJOR:
                    aspects.setdefault(b, []).append(jd + x)
    in_period = [e for e in events if first_jd <= e[3] < last_jd]
    all_aspects = sorted(t for ts in aspects.values() for t in ts)
    moon_ingresses.sort()
    voids = []
    start_year, end_year = julian_day(void_year, 1, 1), julian_day(void_year + 1, 1, 1)
    for k in range(len(moon_ingresses) - 1):
        entry, leaves = moon_ingresses[k], moon_ingresses[k + 1]
        lo = bisect.bisect_right(all_aspects, entry)
        hi = bisect.bisect_left(all_aspects, leaves)
        begins = all_aspects[hi - 1] if hi > lo else entry
        if start_year <= begins < end_year:
            voids.append((begins, leaves, hi == lo))
    return in_period, voids


def swetest_eclipses(year_from, year_to):
    found = []
    # Never more than three of each kind a year; those after the period are left out below.
    for flag, count in (("-solecl", 3 * (year_to - year_from + 1) + 4), ("-lunecl", 3 * (year_to - year_from + 1) + 4)):
        lines = swetest([flag, "-b1.1.%d" % year_from, "-n%d" % count]).splitlines()
        for n, line in enumerate(lines):
            # "total solar", "ann-tot solar", "total non-central solar", "penumb. lunar eclipse".
            m = re.match(r"^(total|annular|ann-tot|partial|penumb\.)(?: non-central)?\s+(solar|lunar eclipse)"
                         r"\s+(\d+)\.(\d+)\.(\d+)\s+(\d+):\s*(\d+):\s*([\d.]+)", line.replace("\t", " "))
            if not m:
                continue
            kind = {"total": "total", "annular": "annular", "ann-tot": "hybrid", "partial": "partial",
                    "penumb.": "penumbral"}[m.group(1)]
            body = "solar" if m.group(2) == "solar" else "lunar"
            day, month, year = int(m.group(3)), int(m.group(4)), int(m.group(5))
            if year > year_to:
                continue
            ut = julian_day(year, month, day) + (int(m.group(6)) + int(m.group(7)) / 60.0 + float(m.group(8)) / 3600.0) / 24.0
            dt = float(re.search(r"dt=(-?[\d.]+)", lines[n + 1]).group(1))
            found.append((kind + "-" + body, ut + dt / 86400.0))
    return found


def canon(source_dir):
    rows = []
    for line in open(os.path.join(source_dir, "tests/data/eclipse_canon_2024_2027.tsv")):
        if line.startswith("#") or not line.strip():
            continue
        date, time, kind, magnitude = line.rstrip("\n").split("\t")
        y, mo, d = (int(x) for x in date.split("-"))
        h, mi, s = (int(x) for x in time.split(":"))
        rows.append((kind, julian_day(y, mo, d) + (h + mi / 60.0 + s / 3600.0) / 24.0,
                     None if magnitude == "-" else float(magnitude)))
    return rows


def run_job(bin_dir, mode, year_from, year_to, outer, work_root):
    work = os.path.join(work_root, mode + ("-outer" if outer else ""))
    subprocess.run([os.path.join(bin_dir, "QXSETUP"), "--" + mode, work], check=True, stdout=subprocess.DEVNULL)
    lines = ["Which transit-natal pairs to delineate?  (transit down, natal across)",
             "    SU MO ME VE MA JU SA UR NE PL NO AS MC "]
    lines += [c + ": " + ",".join([" 0"] * 13) for c in ["SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO"]]
    lines += ["Which transit-transit pairs to delineate?", "    SU MO ME VE MA JU SA UR NE PL "]
    lines += [c + ": " + ",".join([" 0"] * (i + 1)) for i, c in enumerate(["MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO"])]
    open(os.path.join(work, "NOPAIRS.FMT"), "w", newline="").write("\r\n".join(lines) + "\r\n")
    out = os.path.join(work, "events.json")
    args = [os.path.join(bin_dir, "QXJOB"), "--dir", work, "--world", "--from", "1/1/%d" % year_from,
            "--to", "12/31/%d" % year_to, "--zone", "gmt", "--format", "NOPAIRS", "--sky-events",
            "--no-interpretations", "--json", out, "--ics", os.path.join(work, "events.ics")]
    if outer:
        args.append("--void-with-outer-planets")
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=3600)
    if done.returncode != 0:
        sys.exit("QXJOB (%s) ended with status %d:\n%s" % (mode, done.returncode, done.stdout.decode()[-2000:]))
    return json.load(open(out))


def calendar_failures(work_dir, doc):
    """The calendar read back by the icalendar library: an event at its instant for every sky
    event, and for every void Moon one from its beginning to its end."""
    import icalendar
    calendar = icalendar.Calendar.from_ical(open(os.path.join(work_dir, "events.ics"), "rb").read())
    events = [c for c in calendar.walk("VEVENT")]
    voids = [p for p in doc["phenomena"] if p["kind"] == "void-of-course"]
    failures = []
    if len(events) != len(doc["phenomena"]):
        failures.append("calendar: %d events for %d sky events" % (len(events), len(doc["phenomena"])))
    spans = [e for e in events if str(e.get("CATEGORIES").cats[0]) == "Void of course"]
    if len(spans) != len(voids):
        failures.append("calendar: %d void Moon events for %d void Moons" % (len(spans), len(voids)))
    for event, void in zip(spans, voids):
        start, end = event.decoded("DTSTART"), event.decoded("DTEND")
        if start.strftime("%Y-%m-%dT%H:%M:%SZ") != void["utc"] or end.strftime("%Y-%m-%dT%H:%M:%SZ") != void["until"]:
            failures.append("calendar: void Moon %s to %s for %s to %s" % (start, end, void["utc"], void["until"]))
    return failures


def iso_jd(text):
    m = re.match(r"(\d+)-(\d+)-(\d+)T(\d+):(\d+):(\d+)Z", text)
    y, mo, d, h, mi, s = (int(x) for x in m.groups())
    return julian_day(y, mo, d) + (h + mi / 60.0 + s / 3600.0) / 24.0


def suite_events(doc):
    delta_t = doc["job"]["delta_t_seconds"] / 86400.0
    events, voids = [], []
    for p in doc["phenomena"]:
        tt = iso_jd(p["utc"]) + delta_t
        kind = p["kind"]
        if kind == "sign-ingress":
            events.append((kind, p["body"]["number"], p["sign"]["number"], tt))
        elif kind == "station":
            events.append((kind, p["body"]["number"], p["state"], tt))
        elif kind == "lunation":
            events.append((kind, 2, p["state"], tt))
        elif kind == "eclipse":
            events.append((kind, p["body"]["number"], p["state"], tt))
        elif kind == "void-of-course":
            voids.append((tt, iso_jd(p["until"]) + delta_t))
    return events, voids


def match(expected, found, tolerance_minutes):
    """Pairs of (expected, found) by key, the nearest in time; and the unmatched of each."""
    pool = {}
    for f in found:
        pool.setdefault(f[:3], []).append(f)
    pairs, missing = [], []
    for e in expected:
        candidates = pool.get(e[:3], [])
        best = min(candidates, key=lambda f: abs(f[3] - e[3]), default=None)
        if best is None or abs(best[3] - e[3]) > tolerance_minutes * MINUTE:
            missing.append(e)
            continue
        candidates.remove(best)
        pairs.append((e, best))
    extra = [f for fs in pool.values() for f in fs]
    return pairs, missing, extra


def group(e):
    kind, body = e[0], e[1]
    if kind == "station":
        return "station-inner" if body <= 5 else "station-outer"
    if kind == "sign-ingress":
        if body <= 2:
            return "ingress-sun-moon"
        return "ingress-inner" if body <= 5 else "ingress-outer" if body <= 10 else "ingress-node"
    return kind


def main():
    bin_dir, source_dir = sys.argv[1], sys.argv[2]
    year_from, year_to, void_year = (int(x) for x in (sys.argv[3:6] if len(sys.argv) > 5 else (2020, 2029, 2023)))
    first_jd, last_jd = julian_day(year_from, 1, 1), julian_day(year_to + 1, 1, 1)
    failures = []
    work_root = tempfile.mkdtemp(prefix="sky-events-")
    try:
        expected, expected_voids = independent_events(first_jd, last_jd, void_year, False)
        _, expected_voids_outer = independent_events(julian_day(void_year, 1, 1), julian_day(void_year + 1, 1, 1),
                                                      void_year, True)
        eclipses = swetest_eclipses(year_from, year_to)
        expected += [("eclipse", 1 if k.endswith("solar") else 2, k, t) for k, t in eclipses
                     if first_jd <= t < last_jd]
        canon_rows = canon(source_dir)
        for mode in ("precise", "classic"):
            doc = run_job(bin_dir, mode, year_from, year_to, False, work_root)
            found, voids = suite_events(doc)
            if mode == "precise":
                failures += calendar_failures(os.path.join(work_root, mode), doc)
            limit = 1 if mode == "precise" else max(CLASSIC_LIMITS.values())
            pairs, missing, extra = match(expected, found, limit)
            print("%s mode, %d-%d: %d events expected, %d printed, %d matched" %
                  (mode, year_from, year_to, len(expected), len(found), len(pairs)))
            worst = {}
            for e, f in pairs:
                g = group(e)
                worst[g] = max(worst.get(g, 0.0), abs(f[3] - e[3]) / MINUTE)
            counts = {}
            for e, _ in pairs:
                counts[group(e)] = counts.get(group(e), 0) + 1
            for g in sorted(worst):
                print("  %-18s %5d events, largest difference %8.2f minutes" % (g, counts[g], worst[g]))
            for e in missing:
                failures.append("%s mode: %s not printed (TT %.5f)" % (mode, e[:3], e[3]))
            for f in extra:
                failures.append("%s mode: printed %s with none found (TT %.5f)" % (mode, f[:3], f[3]))
            for g, minutes in worst.items():
                bound = 1.0 if mode == "precise" else CLASSIC_LIMITS[g]
                if minutes > bound:
                    failures.append("%s mode: %s differs by %.2f minutes (at most %g)" % (mode, g, minutes, bound))
            # The canon of 2024 to 2027.
            printed_eclipses = [f for f in found if f[0] == "eclipse"]
            for kind, td, _ in canon_rows:
                if not first_jd <= td < last_jd:
                    continue
                near = [f for f in printed_eclipses if f[2] == kind and abs(f[3] - td) < 1.0]
                if not near:
                    failures.append("%s mode: the canon's %s of TD %.5f not printed" % (mode, kind, td))
                    continue
                minutes = abs(near[0][3] - td) / MINUTE
                print("  canon %-16s %s  %6.2f minutes" % (kind, "%.5f" % td, minutes))
                if minutes > (1.0 if mode == "precise" else CLASSIC_LIMITS["eclipse"]):
                    failures.append("%s mode: the %s of TD %.5f differs from the canon by %.2f minutes" %
                                    (mode, kind, td, minutes))
            # The void-of-course Moon of one year.
            year_voids = [v for v in voids if julian_day(void_year, 1, 1) <= v[0] < julian_day(void_year + 1, 1, 1)]
            checks = [(False, expected_voids, year_voids)]
            if mode == "precise":
                outer_doc = run_job(bin_dir, mode, void_year, void_year, True, work_root)
                checks.append((True, expected_voids_outer, suite_events(outer_doc)[1]))
            for outer, want, got in checks:
                label = "%s mode, void Moon of %d%s" % (mode, void_year, " with the outer planets" if outer else "")
                bound = 1.0 if mode == "precise" else CLASSIC_LIMITS["void-of-course"]
                largest = 0.0
                got_left = list(got)
                for begins, ends, _ in want:
                    near = min(got_left, key=lambda v: abs(v[0] - begins), default=None)
                    if near is None or abs(near[0] - begins) > bound * MINUTE:
                        failures.append("%s: the void from TT %.5f not printed" % (label, begins))
                        continue
                    got_left.remove(near)
                    largest = max(largest, abs(near[0] - begins) / MINUTE, abs(near[1] - ends) / MINUTE)
                for v in got_left:
                    failures.append("%s: printed a void from TT %.5f with none found" % (label, v[0]))
                shortest = min(ends - begins for begins, ends, _ in want) / MINUTE
                signs_without = sum(1 for _, _, none in want if none)
                print("  %s: %d periods, largest difference %.2f minutes, shortest %.1f minutes, "
                      "%d signs crossed without an aspect" % (label, len(want), largest, shortest, signs_without))
                if largest > bound:
                    failures.append("%s: differs by %.2f minutes" % (label, largest))
                if not outer and (shortest > 10 or signs_without == 0):
                    failures.append("%s: the year holds no void of a few minutes or no sign without an aspect" % label)
    finally:
        shutil.rmtree(work_root, ignore_errors=True)
    for f in failures[:60]:
        print("FAILED: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
