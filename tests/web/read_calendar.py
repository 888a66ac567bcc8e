#!/usr/bin/python3
"""A calendar file read by a calendar library (python3-icalendar): its events as JSON lines of
summary, start, end (dates or UTC instants) and UID."""
import json
import sys

from icalendar import Calendar

with open(sys.argv[1], "rb") as f:
    calendar = Calendar.from_ical(f.read())
events = []
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    events.append({
        "uid": str(event.get("UID")),
        "summary": str(event.get("SUMMARY")),
        "start": start.isoformat(),
        "all_day": not hasattr(start, "hour"),
    })
json.dump(events, sys.stdout)
