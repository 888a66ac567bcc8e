#!/usr/bin/env python3
"""Precise mode measured against a second reader of the ephemeris.

Runs a world job (all 55 transit-transit pairs) and a natal job (all transit-natal pairs and the
house ingresses) in precise mode in a fresh working directory, reads every printed phenomenon back
from the printer file, and times it again with Debian's swetest program, which reads the same
Swiss Ephemeris files through its own code: for each phenomenon it samples the separation minute
by minute around the printed time and takes the instant where it reaches the aspect's angle (or
its orb, or the cusp). Every printed time must lie within one minute of that instant; stationary
contacts print no minute and are only counted. The figures go to standard output by body. Then
every exact aspect between two bodies that hourly swetest samples find in the period must be
printed, and no other.

usage: printed_times.py BIN_DIR [FROM [TO [ORB]]]   (dates MM/DD/YYYY, orb in degrees)
"""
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
SAMPLE_MINUTES = 20  # each side of the printed minute


def julian_day(year, month, day):
    """Julian day of 0h of a Gregorian date."""
    if month < 3:
        year, month = year - 1, month + 12
    a = year // 100
    b = 2 - a + a // 4
    return int(365.25 * (year + 4716)) + int(30.6001 * (month + 1)) + day + b - 1524.5


def prepare(work, bin_dir, orb):
    """The working directory as an operator makes it: QXSETUP --precise, then orbs on every
    aspect and a format file with every pair."""
    subprocess.run([os.path.join(bin_dir, "QXSETUP"), "--precise", work], check=True,
                   stdout=subprocess.DEVNULL)
    path = os.path.join(work, "ASPECT.DAT")
    table = open(path, newline="").read()
    # Every aspect gets the orb, so entering and leaving it are measured too.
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
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=3600)
    console = done.stdout.decode("latin-1")
    if done.returncode != 0:
        sys.exit("the run ended with status %d:\n%s" % (done.returncode, console[-2000:]))
    delta_t = [int(x) for x in re.findall(r"Approximate delta T\s+(-?\d+) seconds", console)]
    return delta_t


def chart_points(path):
    """Natal points 1..13 and cusps 1..12 as the report holds them (degrees)."""
    data = open(path, "rb").read()
    r1, r2 = data[:128], data[128:256]
    points = [int.from_bytes(r1[0:4], "little", signed=True) / 10000.0,
              int.from_bytes(r1[4:8], "little", signed=True) / 10000.0]
    for slot in range(3, 14):
        at = 8 + 2 * (slot - 3)
        points.append(int.from_bytes(r1[at:at + 2], "little") / 100.0)
    cusps = [int.from_bytes(r2[2 * k:2 * k + 2], "little") / 100.0 for k in range(12)]
    flags = int.from_bytes(r2[126:128], "little")
    if flags & 2048 and len(data) >= 512:
        # A precise chart: records 3 and 4 hold the places at full precision, and the report
        # takes those.
        points = list(struct.unpack("<13d", data[256:256 + 8 * 13]))
        cusps = list(struct.unpack("<12d", data[384:384 + 8 * 12]))
    # The report holds them in single precision; for a slow planet the rounding is worth seconds.
    single = lambda x: struct.unpack("f", struct.pack("f", x))[0]
    return [single(p) for p in points], [single(c) for c in cusps]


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
            state = next((w for w in ("Exact", "Entering orb", "Leaving orb") if line.endswith(w)), None)
            if not state or not line.strip().startswith(("0", "1", "2", "3", "4", "5", "6", "7", "8",
                                                          "9", "Stationary")):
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


def position_of(text):
    """The first position text of a phenomenon, in degrees."""
    m = re.search(" " + POSITION, text)
    return 30.0 * SIGNS.index(m.group(2)) + int(m.group(1)) + int(m.group(3)) / 60.0


def parse(text):
    """(first body, second body or None, natal point or cusp number or None, targets, group)."""
    m = re.match(r"^Trans\. (.+?) " + POSITION + r" (\w+) Natal (.+)$", text)
    if m:
        return m.group(1), None, ("point", NATAL_POINTS.index(m.group(7))), m.group(6), m.group(1)
    m = re.match(r"^Trans\. (.+?) " + POSITION + r" (\w+) Trans\. (.+?) " + POSITION + "$", text)
    if m:
        return m.group(1), m.group(7), None, m.group(6), m.group(7)
    m = re.match(r"^Trans\. (.+?) " + POSITION + r" enters (\w+) House$", text)
    if m:
        return m.group(1), None, ("cusp", HOUSES.index(m.group(6))), None, m.group(1) + " (house)"
    raise ValueError("unreadable phenomenon: " + text)


def targets(aspect, state, orb):
    if aspect is None:
        return [0.0]
    angle = ASPECTS[aspect]
    if state == "Exact":
        values = [angle, 360.0 - angle]
    else:
        values = [angle + orb, 360.0 - (angle + orb), angle - orb, 360.0 - (angle - orb)]
    return [v % 360.0 for v in values]


def longitudes(bodies, jd_start, count, step="1m"):
    codes = "".join(SWETEST_CODE[b] for b in bodies)
    out = subprocess.run(["swetest", "-bj%.8f" % jd_start, "-p" + codes, "-fl", "-head",
                          "-n%d" % count, "-s" + step, "-edir" + EPHE],
                         stdout=subprocess.PIPE, check=True).stdout.decode().split()
    values = [float(x) for x in out]
    return [values[i * len(bodies):(i + 1) * len(bodies)] for i in range(count)]


def wrap(x):
    return (x + 180.0) % 360.0 - 180.0


def true_offset_minutes(first, second, fixed, target_list, jd_printed, at_printed):
    """Minutes from the printed instant to the nearest true crossing, or None if none is near;
    at_printed receives the bodies' longitudes at the printed minute."""
    bodies = [first] + ([second] if second else [])
    count = 2 * SAMPLE_MINUTES + 1
    samples = longitudes(bodies, jd_printed - SAMPLE_MINUTES / 1440.0, count)
    at_printed[:] = samples[SAMPLE_MINUTES]
    best = None
    for target in target_list:
        f = []
        for s in samples:
            separation = s[0] - (s[1] if second else fixed)
            f.append(wrap(separation - target))
        for i in range(count - 1):
            a, b = f[i], f[i + 1]
            if abs(a) > 1 or abs(b) > 1 or (a > 0) == (b > 0) and a != 0:
                continue
            root = i + (a / (a - b) if a != b else 0.0) - SAMPLE_MINUTES
            if best is None or abs(root) < abs(best):
                best = root
    return best


def independent_crossings(first_jd, last_jd):
    """Exact aspects of every pair of bodies from hourly samples of swetest, each timed by linear
    interpolation: {(lower, higher, aspect): [Julian day TT, ...]}."""
    count = int((last_jd - first_jd) * 24) + 1
    samples = []
    # swetest prints at most 36525 lines a run: 3000 hours of 11 bodies at a time.
    for chunk in range(0, count, 3000):
        n = min(3000, count - chunk)
        samples += longitudes(BODIES, first_jd + chunk / 24.0, n, "60m")
    found = {}
    for i in range(1, 11):
        for k in range(i):
            for aspect, angle in ASPECTS.items():
                for target in sorted({angle % 360.0, (360.0 - angle) % 360.0}):
                    previous = None
                    for n, s in enumerate(samples):
                        f = wrap(s[k] - s[i] - target)
                        if previous is not None and abs(f) < 10 and abs(previous) < 10 and \
                                (previous < 0) != (f < 0):
                            at = first_jd + (n - 1 + previous / (previous - f)) / 24.0
                            found.setdefault((BODIES[k], BODIES[i], aspect), []).append(at)
                        previous = f
    return found


def completeness(events, delta_t, start, end):
    """Every exact transit-transit aspect that the hourly samples find is printed, and no other:
    (matched, missed, extra) over the period, an hour from its ends."""
    def jd_of(text):
        month, day, year = (int(x) for x in text.split("/"))
        return julian_day(year, month, day)
    first, last = jd_of(start) + 1 / 24.0, jd_of(end) + 1 - 1 / 24.0
    dt = delta_t[0] / 86400.0
    truth = independent_crossings(first + dt - 1 / 24.0, last + dt + 1 / 24.0)
    printed = {}
    for report, date, minute, text, state in events:
        if report != 0 or state != "Exact" or minute is None:
            continue
        lower, _, _, aspect, higher = parse(text)
        at = julian_day(*date) + minute / 1440.0 + dt
        if first + dt <= at <= last + dt:
            printed.setdefault((lower, higher, aspect), []).append(at)
    matched, missed, extra = 0, [], []
    for key in set(truth) | set(printed):
        want = [t for t in truth.get(key, []) if first + dt <= t <= last + dt]
        have = list(printed.get(key, []))
        for t in want:
            near = [h for h in have if abs(h - t) < 2 / 1440.0]
            if near:
                have.remove(near[0])
                matched += 1
            else:
                missed.append((key, t))
        extra += [(key, h) for h in have]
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
    except BaseException:
        shutil.rmtree(work, ignore_errors=True)
        raise
    groups, stationary, failures, worst_place = {}, {}, [], 0.0
    for report, date, minute, text, state in events:
        first, second, fixed, aspect, group = parse(text)
        if minute is None:
            stationary[group] = stationary.get(group, 0) + 1
            continue
        fixed_value = None
        if fixed:
            fixed_value = points[fixed[1]] if fixed[0] == "point" else cusps[fixed[1]]
        # Printed local time in GMT; the report's instants are ephemeris time, delta T later.
        jd = julian_day(*date) + minute / 1440.0 + delta_t[report] / 86400.0
        at_printed = []
        offset = true_offset_minutes(first, second, fixed_value, targets(aspect, state, orb), jd,
                                     at_printed)
        # The first body's place is printed for the printed minute, to the arc minute.
        printed_place = position_of(text)
        place_error = abs(wrap(printed_place - at_printed[0])) * 60.0
        worst_place = max(worst_place, place_error)
        if place_error > 0.51:
            failures.append((date, minute, text, "place %.4f" % at_printed[0], offset))
        if offset is None or abs(offset) > 1.0:
            failures.append((date, minute, text, state, offset))
            continue
        groups.setdefault(group, []).append(abs(offset) * 60.0)
    shutil.rmtree(work, ignore_errors=True)
    matched, missed, extra = completeness(events, delta_t, start, end)

    print("precise mode against swetest, %s to %s, orbs %g degrees" % (start, end, orb))
    print("%-18s %7s %12s %10s %11s" % ("body", "events", "median (s)", "max (s)", "stationary"))
    order = BODIES + [b + " (house)" for b in BODIES]
    for group in sorted(set(groups) | set(stationary), key=lambda g: order.index(g) if g in order else 99):
        values = groups.get(group, [])
        print("%-18s %7d %12.1f %10.1f %11d" % (group, len(values),
              statistics.median(values) if values else 0.0, max(values) if values else 0.0,
              stationary.get(group, 0)))
    checked = sum(len(v) for v in groups.values())
    for date, minute, text, state, offset in failures[:20]:
        print("more than a minute off: %s minute %s %s %s (%s)" % (date, minute, text, state,
              "none near" if offset is None else "%+.2f min" % offset))
    print("first body's printed place against swetest at the printed minute: worst %.2f arc minutes"
          % worst_place)
    print("exact transit-transit aspects found by hourly swetest samples: %d printed, %d missed, "
          "%d printed that the samples do not have" % (matched, len(missed), len(extra)))
    for key, at in (missed + extra)[:20]:
        print("  %s %s %s at JD %.5f" % (key[0], key[2], key[1], at))
    print("%d passed, %d failed" % (checked, len(failures) + len(missed) + len(extra)))
    return 1 if failures or missed or extra or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
