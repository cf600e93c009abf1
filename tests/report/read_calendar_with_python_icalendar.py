#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar, an independent parser, and writes what it
understood: the PRODID, then per VEVENT its UID, DTSTART as Unix seconds and zone name, DURATION,
SUMMARY and DESCRIPTION (empty when absent); fields end with 0x1F, records with 0x1E.
Usage: read_calendar_with_python_icalendar.py CALENDAR OUTPUT. Exit status 77 when the module is
not installed (Debian python3-icalendar), 1 when the parser noted errors."""
import sys

try:
    import icalendar
except ImportError:
    sys.exit(77)

with open(sys.argv[1], "rb") as calendar_file:
    calendar = icalendar.Calendar.from_ical(calendar_file.read())
errors = [error for component in calendar.walk() for error in component.errors]
if errors:
    print(errors, file=sys.stderr)
    sys.exit(1)

records = [[str(calendar["PRODID"])]]
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    records.append([
        str(event["UID"]),
        "%d %s" % (start.timestamp(), start.tzname()),
        str(event.decoded("DURATION")),
        str(event["SUMMARY"]),
        str(event.get("DESCRIPTION", "")),
    ])
with open(sys.argv[2], "w", encoding="utf-8", newline="") as output:
    output.write("".join("".join(field + "\x1f" for field in record) + "\x1e" for record in records))
