"""The table of births with known offsets, read by a second reader of the tz database (Python's
zoneinfo on the same system zone files): every offset, abbreviation and kind the table states."""
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo


def offset_text(delta):
    seconds = int(delta.total_seconds())
    sign = "-" if seconds < 0 else "+"
    seconds = abs(seconds)
    return f"{sign}{seconds // 3600}:{seconds // 60 % 60:02d}:{seconds % 60:02d}"


def clock(date_text, time_text):
    month, day, year = (int(x) for x in date_text.split("/"))
    hms, half = time_text.split(" ")
    h, m, s = (int(x) for x in hms.split(":"))
    h = h % 12 + (12 if half == "PM" else 0)
    return datetime(year, month, day, h, m, s)


def main(path):
    checked = failed = 0
    for line in open(path, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        f = line.rstrip("\n").split("\t")
        zone, kind = ZoneInfo(f[0]), f[3]
        wall = clock(f[1], f[2])
        first, second = wall.replace(tzinfo=zone, fold=0), wall.replace(tzinfo=zone, fold=1)
        exists = first.astimezone(timezone.utc).astimezone(zone).replace(tzinfo=None) == wall
        twice = exists and first.utcoffset() != second.utcoffset()
        seen_kind = "skipped" if not exists else "repeated" if twice else "unique"
        seen = [offset_text(first.utcoffset()), first.tzname()]
        if kind != "unique":
            seen += [offset_text(second.utcoffset()), second.tzname()]
        expected = f[4:] if kind != "unique" else f[4:6]
        checked += 1
        if seen_kind != kind or seen != expected:
            failed += 1
            print(f"FAIL {f[0]} {f[1]} {f[2]}: table {kind} {expected}, zoneinfo {seen_kind} {seen}")
    print(f"{checked - failed} passed, {failed} failed")
    return 1 if failed or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
