#!/usr/bin/env python3
"""Precise mode measured against a second reader of the ephemeris.

Runs a world job (all 55 transit-transit pairs) and a natal job (all transit-natal pairs and the
house ingresses) in precise mode in a fresh working directory, with an orb on every aspect, and
reads every printed phenomenon back from the printer file. Debian's swetest program reads the same
Swiss Ephemeris files through its own code:

- every printed time: the separation sampled every ten seconds around the printed minute gives the
  instant at which it reaches the aspect's angle (or its orb, or the cusp); the printed minute
  must lie within 30 seconds of it, the half minute that rounding allows (stationary contacts
  print no minute and are only counted);
- every printed place: the first body's place at the printed minute rounds to the printed arc
  minute;
- none missing, none extra: every crossing that hourly samples of all bodies find in the period
  (sampled every ten seconds where a separation turns near a threshold) is printed, in both
  reports and for every kind, pair, aspect and state, and nothing else is.

The natal points and cusps are the chart file's records at full precision. The figures go to
standard output by body.

usage: printed_times.py BIN_DIR [FROM [TO [ORB]]]   (dates MM/DD/YYYY, orb in degrees)
"""
import bisect
import concurrent.futures
import math
import os
import re
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile

EPHE = "/usr/share/libswe/ephe"
BODIES = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
          "Pluto", "N. Node"]
NATAL_POINTS = BODIES + ["Ascendant", "Midheaven"]
SWETEST_CODE = {name: code for name, code in zip(BODIES, "0123456789m")}
HOUSES = ["First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth",
          "Tenth", "Eleventh", "Twelfth"]
ASPECTS = {"conjunct": 360.0, "sextile": 60.0, "square": 90.0, "trine": 120.0, "opposed": 180.0}
STATES = ("Exact", "Entering orb", "Leaving orb")
HALF_MINUTE = 30.0        # seconds: what rounding to the minute allows
TIMING_SLACK = 0.001      # seconds: the samples' own resolution
SAMPLE_SECONDS = 10       # the step of the samples around a printed minute
SAMPLE_SPAN = 20 * 60     # seconds each side of the printed minute
MATCH_DAYS = 15 / 1440.0  # a printed phenomenon and a crossing found by the samples are one
TURN_NEAR = 0.01          # degrees: a turn this near a threshold is sampled every ten seconds


def julian_day(year, month, day):
    """Julian day of 0h of a Gregorian date."""
    if month < 3:
        year, month = year - 1, month + 12
    a = year // 100
    b = 2 - a + a // 4
    return int(365.25 * (year + 4716)) + int(30.6001 * (month + 1)) + day + b - 1524.5


def jd_of(text):
    month, day, year = (int(x) for x in text.split("/"))
    return julian_day(year, month, day)


def wrap(x):
    return (x + 180.0) % 360.0 - 180.0


def prepare(work, bin_dir, orb):
    """The working directory as an operator makes it: QXSETUP --precise, then orbs on every
    aspect and a format file with every pair."""
    subprocess.run([os.path.join(bin_dir, "QXSETUP"), "--precise", work], check=True,
                   stdout=subprocess.DEVNULL)
    path = os.path.join(work, "ASPECT.DAT")
    table = open(path, newline="").read()
    table = re.sub(r"^(\w+,\s+\d+,\s+)0,", lambda m: m.group(1) + str(orb) + ",", table, flags=re.M)
    open(path, "w", newline="").write(table)
    lines = ["Which transit-natal pairs to delineate?  (transit down, natal across)",
             "    SU MO ME VE MA JU SA UR NE PL NO AS MC"]
    lines += ["XX  " + " ".join(["-1"] * 13) for _ in range(11)]
    lines += ["Which transit-transit pairs to delineate?", "    SU MO ME VE MA JU SA UR NE PL"]
    lines += ["XX  " + " ".join(["-1"] * (i - 1)) for i in range(2, 12)]
    open(os.path.join(work, "ALLPAIRS.FMT"), "w", newline="").write("\r\n".join(lines) + "\r\n")


def run_jobs(work, bin_dir, start, end):
    natal = ["John Smith", "6/14/1984", "10:30", "pm", "edt", "1", "Boston, Mass.", "42n22",
             "71w04", "t", "c"]
    answers = ["1", "y", "ALLPAIRS", start, end, "gmt", "n", "n", "c", "y",
               "2", "n", "y", "CHECK"] + natal + ["n", "y", "n", "y", "ALLPAIRS", start, end,
                                                  "gmt", "n", "n", "c", "n", ""]
    script = "x" + "\n".join(answers) + "\n"
    done = subprocess.run([os.path.join(bin_dir, "QXFRONT")], input=script.encode(), cwd=work,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=7200)
    console = done.stdout.decode("latin-1")
    if done.returncode != 0:
        sys.exit("the run ended with status %d:\n%s" % (done.returncode, console[-2000:]))
    return [int(x) for x in re.findall(r"Approximate delta T\s+(-?\d+) seconds", console)]


def chart_points(path):
    """Natal points 1..13 and cusps 1..12 (degrees) as the precise chart's records 3 and 4 hold
    them, at full precision."""
    data = open(path, "rb").read()
    flags = int.from_bytes(data[128 + 126:128 + 128], "little")
    if not flags & 2048 or len(data) < 512:
        sys.exit("%s is not a chart of the precise mode" % path)
    return list(struct.unpack("<13d", data[256:256 + 8 * 13])), list(struct.unpack("<12d", data[384:384 + 8 * 12]))


def printed_phenomena(printer_file):
    """(report index, date, minute or None, text, state) for every phenomenon line."""
    text = open(printer_file, "rb").read().decode("latin-1")
    found, report, date = [], -1, None
    for page in text.split("\f"):
        lines = page.split("\r\n")
        if not lines or "Page" not in lines[0]:
            continue
        if re.search(r"Page\s+1$", lines[0]):
            report += 1
        held_time = None
        for line in lines[1:]:
            # A text too long for its centring column goes on under its time text.
            if held_time is not None:
                line, held_time = held_time + line, None
            elif re.match(r"^(\s?\d+:\d\d (AM|PM) |Stationary)", line) and len(line.rstrip()) <= 13:
                held_time = line[:13].ljust(13)
                continue
            m = re.match(r"^\s+(\d{1,2})/(\d\d)/(\d{4})$", line)
            if m:
                date = (int(m.group(3)), int(m.group(1)), int(m.group(2)))
                continue
            state = next((w for w in STATES if line.endswith(w)), None)
            if not state or not re.match(r"^\s*(\d|Stationary)", line):
                continue
            head, body = line[:13], line[13:-len(state)].strip()
            m = re.match(r"^\s?(\d+):(\d\d) (AM|PM)", head)
            minute = None
            if m:
                hour, mm = int(m.group(1)), int(m.group(2))
                if m.group(3) == "AM" and hour == 12:
                    minute = 1440  # the midnight that ends the day
                else:
                    minute = (hour % 12 + (12 if m.group(3) == "PM" else 0)) * 60 + mm
            found.append((report, date, minute, body, state))
    return found


POSITION = r"(\d+)([A-Z][a-z])(\d\d)( R)?"
SIGNS = ["Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi"]


def printed_arc_minutes(text):
    """The first position text of a phenomenon, in whole arc minutes."""
    m = re.search(" " + POSITION, text)
    return (30 * SIGNS.index(m.group(2)) + int(m.group(1))) * 60 + int(m.group(3))


def parse(text, state):
    """The contact a printed phenomenon names: (key, first body, second body or None, fixed
    point ("point" or "cusp", number) or None, aspect or None); the key is the same for a
    crossing the samples find."""
    m = re.match(r"^Trans\. (.+?) " + POSITION + r" (\w+) Natal (.+)$", text)
    if m:
        point = NATAL_POINTS.index(m.group(7))
        return (1, m.group(1), m.group(7), m.group(6), state), m.group(1), None, ("point", point), m.group(6)
    m = re.match(r"^Trans\. (.+?) " + POSITION + r" (\w+) Trans\. (.+?) " + POSITION + "$", text)
    if m:
        return (2, m.group(1), m.group(7), m.group(6), state), m.group(1), m.group(7), None, m.group(6)
    m = re.match(r"^Trans\. (.+?) " + POSITION + r" enters (\w+) House$", text)
    if m:
        house = HOUSES.index(m.group(6))
        return (3, m.group(1), m.group(6), None, "Exact"), m.group(1), None, ("cusp", house), None
    raise ValueError("unreadable phenomenon: " + text)


def thresholds(aspect, state, orb):
    """(threshold on the circle, direction: +1 upward, -1 downward, 0 either) of the search's
    tests for an aspect and a state; an ingress crosses 0 either way."""
    if aspect is None:
        return [(0.0, 0)]
    angle = ASPECTS[aspect]
    mirrored = aspect != "opposed"
    if state == "Exact":
        tests = [(angle, 0)] + ([(360.0 - angle, 0)] if mirrored else [])
    elif state == "Entering orb":
        tests = [(angle + orb, -1), (360.0 - angle - orb, 1)] + \
                ([(angle - orb, 1), (360.0 - angle + orb, -1)] if mirrored else [])
    else:
        tests = [(angle + orb, 1), (360.0 - angle - orb, -1)] + \
                ([(angle - orb, -1), (360.0 - angle + orb, 1)] if mirrored else [])
    return sorted({(round(t % 360.0, 9), d) for t, d in tests})


def swetest_samples(bodies, jd_start, count, step):
    """Longitudes of the bodies at jd_start (TT) and count - 1 steps after, 11 decimals."""
    codes = "".join(SWETEST_CODE[b] for b in bodies)
    out = subprocess.run(["swetest", "-bj%.10f" % jd_start, "-p" + codes, "-fl", "-head", "-ep",
                          "-n%d" % count, "-s" + step, "-edir" + EPHE],
                         stdout=subprocess.PIPE, check=True).stdout.decode().split()
    values = [float(x) for x in out]
    return [values[i * len(bodies):(i + 1) * len(bodies)] for i in range(count)]


def separations(samples, first, second, fixed):
    return [s[0] - (s[1] if second else fixed) for s in samples]


def tagged_roots(series, jd_start, step_days, tests):
    """(tag, instant TT) of every crossing of the separation series through the tests'
    thresholds, tests being sorted (threshold on the circle, direction, tag) with direction +1
    upward, -1 downward, 0 either: upward when a <= c < b, downward when b < c <= a between two
    samples a and b, as the search tests."""
    found = []
    keys = [t[0] for t in tests]
    previous = series[0]
    for i in range(len(series) - 1):
        a = previous
        b = a + wrap(series[i + 1] - a)
        previous = b
        if a == b:
            continue
        low, high = (a, b) if a < b else (b, a)
        upward = b > a
        for turn in range(math.floor(low / 360.0), math.floor(high / 360.0) + 1):
            base = 360.0 * turn
            for n in range(bisect.bisect_left(keys, low - base), bisect.bisect_right(keys, high - base)):
                threshold, direction, tag = tests[n]
                c = threshold + base
                if direction and direction != (1 if upward else -1):
                    continue
                if (a <= c < b) or (b < c <= a):
                    found.append((tag, jd_start + (i + (c - a) / (b - a)) * step_days))
    return found


def roots(series, jd_start, step_days, tests):
    """Instants (TT) at which the series crosses the (threshold, direction) tests, in order."""
    tagged = sorted((t, d, 0) for t, d in tests)
    return sorted(at for _, at in tagged_roots(series, jd_start, step_days, tagged))


def true_offset_seconds(first, second, fixed, tests, jd_printed, samples_at):
    """Seconds from the printed instant to the nearest crossing in the samples around it."""
    bodies = [first] + ([second] if second else [])
    count = 2 * SAMPLE_SPAN // SAMPLE_SECONDS + 1
    begin = jd_printed - SAMPLE_SPAN / 86400.0
    samples = swetest_samples(bodies, begin, count, "%ds" % SAMPLE_SECONDS)
    samples_at[:] = samples[SAMPLE_SPAN // SAMPLE_SECONDS]
    found = roots(separations(samples, first, second, fixed), begin, SAMPLE_SECONDS / 86400.0, tests)
    if not found:
        return None
    return min(((t - jd_printed) * 86400.0 for t in found), key=abs)


def sampled_truth(points, cusps, first_jd, last_jd, orb, reports):
    """The crossings of every contact of the reports from hourly samples of all bodies, sampled
    every ten seconds where a separation turns near a threshold: {key: [JD TT]}."""
    step = 1 / 24.0
    count = int((last_jd - first_jd) / step) + 2
    hourly = []
    # swetest prints at most 36525 lines a run: 3000 hours of 11 bodies at a time.
    for chunk in range(0, count, 3000):
        hourly += swetest_samples(BODIES, first_jd + chunk * step, min(3000, count - chunk), "60m")
    # Each separation once, with the tests of every aspect and state tagged by their contact.
    separations_of = []  # (first body index, second body index or None, fixed point, tests)
    def aspect_tests(make_key):
        return sorted((t, d, make_key(aspect, state)) for aspect in ASPECTS for state in STATES
                      for t, d in thresholds(aspect, state, orb))
    for report in reports:
        for i, first in enumerate(BODIES):
            if report == "world":
                for k in range(i + 1, len(BODIES)):
                    second = BODIES[k]
                    separations_of.append((i, k, None, aspect_tests(
                        lambda a, st, f=first, s2=second: (2, f, s2, a, st))))
                continue
            for p, name in enumerate(NATAL_POINTS):
                separations_of.append((i, None, points[p], aspect_tests(
                    lambda a, st, f=first, n=name: (1, f, n, a, st))))
            for h, house in enumerate(HOUSES):
                separations_of.append((i, None, cusps[h], [(0.0, 0, (3, first, house, None, "Exact"))]))
    truth = {}
    for i, k, fixed, tests in separations_of:
        series = [s[i] - (s[k] if k is not None else fixed) for s in hourly]
        found = tagged_roots(series, first_jd, step, tests)
        levels = [t[0] for t in tests]
        # A turn near a threshold may cross it twice within an hour: sampled every ten seconds.
        for n in range(1, len(series) - 1):
            if wrap(series[n] - series[n - 1]) * wrap(series[n + 1] - series[n]) > 0:
                continue
            value = series[n] % 360.0
            near = bisect.bisect_left(levels, value - TURN_NEAR) != bisect.bisect_right(levels, value + TURN_NEAR)
            near = near or value < TURN_NEAR or value > 360.0 - TURN_NEAR
            if not near:
                continue
            begin, end = first_jd + (n - 1) * step, first_jd + (n + 1) * step
            bodies = [BODIES[i]] + ([BODIES[k]] if k is not None else [])
            fine = swetest_samples(bodies, begin, 2 * 3600 // SAMPLE_SECONDS + 1, "%ds" % SAMPLE_SECONDS)
            found = [f for f in found if not begin <= f[1] <= end] + \
                tagged_roots(separations(fine, bodies[0], k is not None, fixed), begin,
                             SAMPLE_SECONDS / 86400.0, tests)
        for tag, at in found:
            truth.setdefault(tag, []).append(at)
    return truth


def completeness(printed, truth, first_jd, last_jd):
    """(matched, missed, extra): nearest pairs of a key's printed and sampled instants within
    MATCH_DAYS; a stationary phenomenon, printed without a minute, matches a crossing of its day."""
    matched, missed, extra = 0, [], []
    inside = lambda t: first_jd <= t <= last_jd
    for key in sorted(set(truth) | set(printed), key=str):
        want = sorted(t for t in truth.get(key, []) if inside(t))
        have = sorted((t, window) for t, window in printed.get(key, []) if inside(t))
        used = [False] * len(have)
        for t in want:
            best = None
            for n, (h, window) in enumerate(have):
                if not used[n] and abs(h - t) <= window and (best is None or abs(h - t) < abs(have[best][0] - t)):
                    best = n
            if best is None:
                missed.append((key, t))
            else:
                used[best] = True
                matched += 1
        extra += [(key, h) for n, (h, _) in enumerate(have) if not used[n]]
    return matched, missed, extra


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bin_dir = os.path.abspath(sys.argv[1])
    start = sys.argv[2] if len(sys.argv) > 2 else "1/1/1992"
    end = sys.argv[3] if len(sys.argv) > 3 else "3/31/1992"
    orb = float(sys.argv[4]) if len(sys.argv) > 4 else 2.0
    if shutil.which("swetest") is None:
        sys.exit("swetest is not installed (Debian package swetest)")
    work = tempfile.mkdtemp(prefix="qx-precise-")
    try:
        prepare(work, bin_dir, orb)
        delta_t = run_jobs(work, bin_dir, start, end)
        points, cusps = chart_points(os.path.join(work, "CHECK.CHT"))
        events = printed_phenomena(os.path.join(work, "LPT1.PRN"))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    # The reports are in Greenwich time: the phenomena's instants are delta T later in TT.
    checks, stationary, printed = [], {}, {}
    for report, date, minute, text, state in events:
        key, first, second, fixed, aspect = parse(text, state)
        group = first + (" (house)" if key[0] == 3 else "")
        day_jd = julian_day(*date) + delta_t[report] / 86400.0
        if minute is None:
            stationary[group] = stationary.get(group, 0) + 1
            printed.setdefault(key, []).append((day_jd + 0.5, 0.5 + MATCH_DAYS))
            continue
        jd = day_jd + minute / 1440.0
        printed.setdefault(key, []).append((jd, MATCH_DAYS))
        fixed_value = None
        if fixed:
            fixed_value = points[fixed[1]] if fixed[0] == "point" else cusps[fixed[1]]
        checks.append((group, first, second, fixed_value, thresholds(aspect, state, orb), jd, date, minute,
                       text, state))

    def timed(check):
        group, first, second, fixed_value, tests, jd, date, minute, text, state = check
        at_printed = []
        offset = true_offset_seconds(first, second, fixed_value, tests, jd, at_printed)
        return check, offset, at_printed[0]

    workers = max(1, int(os.environ.get("QX_JOBS", os.cpu_count() or 2)))
    groups, failures, worst = {}, [], 0.0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        for check, offset, place in pool.map(timed, checks):
            group, _, _, _, _, _, date, minute, text, state = check
            # The first body's place at the printed minute rounds to the printed arc minute, but
            # for a place within a thousandth of an arc second of the half minute.
            minutes = (place % 360.0) * 60.0
            if abs(minutes - math.floor(minutes) - 0.5) * 60.0 > 0.001 and \
                    round(minutes) % 21600 != printed_arc_minutes(text) % 21600:
                failures.append((date, minute, text, "place %.6f" % place))
            if offset is None or abs(offset) > HALF_MINUTE + TIMING_SLACK:
                failures.append((date, minute, text, state if offset is None else "%+.2f s" % offset))
                continue
            worst = max(worst, abs(offset))
            groups.setdefault(group, []).append(abs(offset))

    first_jd = jd_of(start) + delta_t[0] / 86400.0 + 2 / 1440.0
    last_jd = jd_of(end) + 1 + delta_t[0] / 86400.0 - 2 / 1440.0
    truth = sampled_truth(points, cusps, first_jd - 1 / 24.0, last_jd + 1 / 24.0, orb, ["world", "natal"])
    matched, missed, extra = completeness(printed, truth, first_jd, last_jd)

    print("precise mode against swetest, %s to %s, orbs %g degrees" % (start, end, orb))
    print("%-18s %7s %12s %10s %11s" % ("body", "events", "median (s)", "max (s)", "stationary"))
    order = BODIES + [b + " (house)" for b in BODIES]
    for group in sorted(set(groups) | set(stationary), key=lambda g: order.index(g) if g in order else 99):
        values = groups.get(group, [])
        print("%-18s %7d %12.2f %10.2f %11d" % (group, len(values),
              statistics.median(values) if values else 0.0, max(values) if values else 0.0,
              stationary.get(group, 0)))
    checked = sum(len(v) for v in groups.values())
    print("printed times: %d within %g s of the ephemeris's instant (worst %.3f s), %d not"
          % (checked, HALF_MINUTE, worst, len(failures)))
    for date, minute, text, what in failures[:20]:
        print("  %s minute %s %s: %s" % (date, minute, text, what))
    print("crossings found by the samples: %d printed, %d missed, %d printed that the samples do not have"
          % (matched, len(missed), len(extra)))
    for key, at in (missed + extra)[:20]:
        print("  %s at JD %.6f" % (" ".join(str(k) for k in key), at))
    print("%d passed, %d failed" % (checked, len(failures) + len(missed) + len(extra)))
    return 1 if failures or missed or extra or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
