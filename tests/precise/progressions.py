#!/usr/bin/env python3
"""Progressions, solar arc directions and returns measured against a second reader of the ephemeris.

For five charts, QXJOB runs ten years of progressions, directions and solar and lunar returns in
precise mode. Then, from Debian's swetest program (the same Swiss Ephemeris files through its own
code), this script computes again:
- every exact aspect of a progressed Sun .. Pluto or Midheaven, and of a directed natal point, to
  a natal point: the progressed places sampled at the progressed instant of every day, the
  crossing taken by linear interpolation between days; each must be printed at its day, within
  two minutes, and nothing else may be printed as exact;
- every return: the instant its saved chart stands for (the natal data file's Universal Time and
  delta T) must lie within one second of where swetest puts the Sun or the Moon on its natal
  longitude, and every return that daily swetest samples find must have its chart;
- a return chart used as a later job's chart gives the report of the same chart typed by hand.

usage: progressions.py BIN_DIR [YEARS]
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from printed_times import EPHE, chart_points, julian_day  # noqa: E402

YEAR_DAYS = 365.24219
ASPECTS = [360.0, 60.0, 90.0, 120.0, 180.0]
CHARTS = [  # name, date, time, am/pm, zone, latitude, longitude
    ("Ann Arbor", "6/14/1946", "10:30", "PM", "EDT", "42n17", "83w44"),
    ("Bea Quito", "1/2/1960", "4:05:30", "AM", "EST", "0s13", "78w31"),
    ("Cal Oslo", "11/30/1975", "11:59", "AM", "EST", "59n55", "10e45"),
    ("Dee Sydney", "3/21/1988", "7:12", "PM", "PST", "33s52", "151e12"),
    ("Eve Lima", "8/8/1999", "12:01", "AM", "CST", "12s03", "77w02"),
]


def wrap(x):
    return (x + 180.0) % 360.0 - 180.0


def swetest(jd, step, count, codes):
    values = []
    for first in range(0, count, 3000):
        n = min(3000, count - first)
        out = subprocess.run(["swetest", "-bj%.10f" % (jd + first * step), "-p" + codes, "-fl", "-head",
                              "-n%d" % n, "-s%.12f" % step, "-edir" + EPHE],
                             stdout=subprocess.PIPE, check=True).stdout.decode().split()
        values += [float(x) for x in out]
    k = len(codes)
    return [values[i * k:(i + 1) * k] for i in range(count)]


def natal_jd(cht):
    data = open(cht, "rb").read()
    return int.from_bytes(data[128 + 72:128 + 78], "little", signed=True) / 10000.0


def ascendant(mc, latitude, obliquity):
    import math
    e, m, phi = (math.radians(x) for x in (obliquity, mc, latitude))
    ramc = math.atan2(math.sin(m) * math.cos(e), math.cos(m))
    return math.degrees(math.atan2(math.cos(ramc), -(math.sin(ramc) * math.cos(e) + math.tan(phi) * math.sin(e)))) % 360


def expected_aspects(points, jd_birth, latitude, t0, days):
    """(kind, body, natal point, angle) -> [TT instants] of every exact aspect from daily samples."""
    step = 1.0 / YEAR_DAYS
    prog0 = jd_birth + (t0 - jd_birth) / YEAR_DAYS
    samples = swetest(prog0, step, days + 1, "0123456789")
    # The mean obliquity of the birth (IAU 1980), in which the Ascendant is taken.
    t = (jd_birth - 2451545.0) / 36525.0
    obliquity = 23.43929111 + (-46.8150 * t - 0.00059 * t * t + 0.001813 * t ** 3) / 3600.0
    tracks = {}
    for k, s in enumerate(samples):
        arc = (s[0] - points[0]) % 360.0
        mc = (points[12] + arc) % 360.0
        moving = {("progression", b + 1): s[b] for b in range(10)}
        moving[("progression", 13)] = mc
        moving[("progression", 12)] = ascendant(mc, latitude, obliquity)
        for i in range(2, 14):
            moving[("direction", i)] = (points[i - 1] + arc) % 360.0
        for key, value in moving.items():
            tracks.setdefault(key, []).append(value)
    found = {}
    for (kind, i), values in tracks.items():
        for j in range(1, 14):
            if kind == "direction" and i == j:
                continue
            for angle in ASPECTS:
                for target in sorted({angle % 360.0, (360.0 - angle) % 360.0}):
                    for k in range(days):
                        g0 = wrap(values[k] - points[j - 1] - target)
                        g1 = g0 + wrap(values[k + 1] - values[k])
                        if abs(g0) < 90 and ((g0 <= 0 < g1) or (g1 < 0 <= g0)):
                            # swetest prints 7 decimals: near a station that is worth more
                            # than two minutes of the crossing.
                            tolerance = max(2 / 1440.0, 1e-7 / abs(g1 - g0))
                            found.setdefault((kind, i, j, angle), []).append((t0 + k + g0 / (g0 - g1), tolerance))
    return found


def return_instants(nat_paths):
    """TT instant of each return chart from its natal data file."""
    result = []
    for path in nat_paths:
        rec = open(path, "rb").read()
        month, day, year = struct.unpack("<3h", rec[24:30])
        clock = struct.unpack("<f", mbf_to_ieee(rec[30:34]))[0]
        am_pm = rec[34:36].decode()
        delta_t = struct.unpack("<h", rec[44:46])[0]
        hour = clock % 12 + (12 if am_pm == "PM" else 0)
        result.append(julian_day(year, month, day) + hour / 24.0 + delta_t / 86400.0)
    return result


def mbf_to_ieee(b):
    """The 4-byte real of the suite's files as an IEEE single."""
    if b[3] == 0:
        return b"\0\0\0\0"
    sign = b[2] & 0x80
    exponent = b[3] - 2
    return bytes([b[0], b[1], ((exponent & 1) << 7) | (b[2] & 0x7F), sign | (exponent >> 1)])


def true_return(jd, body, natal):
    """Where swetest puts the body on its natal longitude, from samples a second apart."""
    samples = [s[0] for s in swetest(jd - 60 / 86400.0, 1 / 86400.0, 121, "01"[body - 1])]
    for k in range(120):
        g0, g1 = wrap(samples[k] - natal), wrap(samples[k + 1] - natal)
        if g0 <= 0 < g1:
            return jd - 60 / 86400.0 + (k + g0 / (g0 - g1)) / 86400.0
    return None


def run(bin_dir, work, args):
    done = subprocess.run([os.path.join(bin_dir, "QXJOB")] + args, cwd=work, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT)
    if done.returncode != 0:
        sys.exit("QXJOB %s ended with %d:\n%s" % (" ".join(args), done.returncode, done.stdout.decode()[-3000:]))


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bin_dir = os.path.abspath(sys.argv[1])
    years = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    if shutil.which("swetest") is None:
        sys.exit("swetest is not installed (Debian package swetest)")
    failures, aspects_checked, returns_checked, worst_return = [], 0, 0, 0.0
    for n, (name, date, time, am_pm, zone, lat, lon) in enumerate(CHARTS):
        work = tempfile.mkdtemp(prefix="qx-progressions-")
        try:
            subprocess.run([os.path.join(bin_dir, "QXSETUP"), "--precise", work], check=True,
                           stdout=subprocess.DEVNULL)
            birth_year = int(date.split("/")[2])
            start, end = "1/1/%d" % (birth_year + 20), "12/31/%d" % (birth_year + 19 + years)
            base = "CHART%d" % n
            run(bin_dir, work, ["--name", name, "--birth-date", date, "--birth-time", time, "--am-pm", am_pm,
                                "--birth-zone", zone, "--latitude", lat, "--longitude", lon, "--save", base,
                                "--from", start, "--to", end, "--zone", "GMT", "--progressions",
                                "--directions", "--solar-returns", "--lunar-returns", "--json", "out.json"])
            doc = json.load(open(os.path.join(work, "out.json")))
            delta_t = doc["job"]["delta_t_seconds"]
            points, _ = chart_points(os.path.join(work, base + ".CHT"))
            jd_birth = natal_jd(os.path.join(work, base + ".CHT"))
            rec = open(os.path.join(work, base + ".NAT"), "rb").read()
            latitude = struct.unpack("<f", mbf_to_ieee(rec[48:52]))[0]
            first, last = (julian_day(*dmy(x)) for x in (start, end))
            t0 = first + delta_t / 86400.0 - 1
            days = int(round(last - first)) + 3
            expected = expected_aspects(points, jd_birth, latitude, t0, days)
            printed = {}
            for p in doc["phenomena"]:
                if p["kind"] in ("progression", "direction") and p["state"] == "exact" and "aspect" in p:
                    key = (p["kind"], p["body"]["number"], p["natal_point"]["number"], p["aspect"]["angle"])
                    printed.setdefault(key, []).append(utc_jd(p["utc"]) + delta_t / 86400.0)
            period = (t0 + 1, t0 + days - 1)
            for key, instants in expected.items():
                for jd, tolerance in instants:
                    if not period[0] <= jd < period[1]:
                        continue
                    aspects_checked += 1
                    near = [x for x in printed.get(key, []) if abs(x - jd) <= tolerance]
                    if not near:
                        failures.append("%s: %s at JD %.5f not printed (printed %s)" % (name, key, jd, printed.get(key)))
            for key, instants in printed.items():
                for jd in instants:
                    if not any(abs(x - jd) <= tolerance for x, tolerance in expected.get(key, [])):
                        failures.append("%s: %s printed at JD %.5f, not found" % (name, key, jd))
            # Returns: each saved chart's instant against swetest, and none missing.
            for body, tag in ((1, "_SR"), (2, "_LR")):
                nats = sorted(os.path.join(work, f) for f in os.listdir(work)
                              if f.startswith(base + tag) and f.endswith(".NAT"))
                natal = points[body - 1]
                daily = [s[0] for s in swetest(t0, 0.25, 4 * days + 1, "01"[body - 1])]
                crossings = sum(1 for k in range(4 * days) if wrap(daily[k] - natal) <= 0 < wrap(daily[k + 1] - natal)
                                and period[0] <= t0 + k / 4.0 < period[1] - 1)
                if len(nats) < crossings:
                    failures.append("%s: %d returns of body %d found by swetest, %d charts" % (name, crossings, body, len(nats)))
                for jd in return_instants(nats):
                    true = true_return(jd, body, natal)
                    returns_checked += 1
                    if true is None:
                        failures.append("%s: no return of body %d near JD %.6f" % (name, body, jd))
                        continue
                    worst_return = max(worst_return, abs(jd - true) * 86400.0)
            if n == 0:
                check_reuse(bin_dir, work, base, failures)
        finally:
            shutil.rmtree(work, ignore_errors=True)
    print("progressions and directions against swetest: %d exact aspects in %d years of %d charts; "
          "returns: %d, worst %.3f seconds from swetest" % (aspects_checked, years, len(CHARTS), returns_checked, worst_return))
    if worst_return > 1.0:
        failures.append("a return chart lies %.3f seconds from its return" % worst_return)
    for f in failures[:40]:
        print(f)
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    sys.exit(1 if failures else 0)


def dmy(text):
    """Year, month, day of a job date M/D/YYYY."""
    m, d, y = (int(x) for x in text.split("/"))
    return y, m, d


def utc_jd(text):
    date, clock = text.rstrip("Z").split("T")
    y, m, d = (int(x) for x in date.split("-"))
    hh, mm, _ = (int(x) for x in clock.split(":"))
    return julian_day(y, m, d) + (hh * 60 + mm) / 1440.0


def check_reuse(bin_dir, work, base, failures):
    """The first solar return chart as a later job's chart, and the same chart typed by hand."""
    nat = sorted(f for f in os.listdir(work) if f.startswith(base + "_SR") and f.endswith(".NAT"))[0]
    rec = open(os.path.join(work, nat), "rb").read()
    name = rec[0:24].decode().rstrip()
    month, day, year = struct.unpack("<3h", rec[24:30])
    clock = struct.unpack("<f", mbf_to_ieee(rec[30:34]))[0]
    seconds = int(round(clock * 3600))
    typed_time = "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)
    period = ["--from", "1/1/%d" % year, "--to", "3/31/%d" % year, "--zone", "EST", "--houses"]
    run(bin_dir, work, ["--natal", nat[:-4], "--printer", "saved.prn"] + period)
    run(bin_dir, work, ["--name", name, "--birth-date", "%d/%d/%d" % (month, day, year), "--birth-time",
                        typed_time, "--am-pm", rec[34:36].decode(), "--birth-zone", "UT", "--latitude",
                        CHARTS[0][5], "--longitude", CHARTS[0][6], "--place", rec[56:80].decode().rstrip(),
                        "--printer", "typed.prn"] + period)
    saved = open(os.path.join(work, "saved.prn"), "rb").read()
    typed = open(os.path.join(work, "typed.prn"), "rb").read()
    if saved != typed or not saved:
        failures.append("the report of the saved return chart %s differs from the chart typed by hand" % nat)


if __name__ == "__main__":
    main()
