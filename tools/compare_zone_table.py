#!/usr/bin/env python3
"""Compares the built-in zone table (data/time_zones.csv) with the machine's IANA time zone database.

Each table key is found in the database directory ($TZDIR, else /usr/share/zoneinfo) by walking
its path components without regard to case, as the program does. For every row the script reads
the zone's rules (Python's zoneinfo, from that file) and lists the rows whose fixed offset
- is in force at no time of the year (sampled every 6 hours of UTC): the zone has changed its
  standard time since the row was written, and the row is stale;
- differs from the zone's standard offset now (the offset in force now less its daylight saving,
  as the database records it: Europe/Dublin, whose rules count winter time as a negative saving,
  shows up here);
- differs from the zone's offset on 15 January or 15 July of the year, 12:00 UTC (the rows whose
  zone keeps daylight saving differ in one of the two).

Usage: compare_zone_table.py [--year YYYY] [--check]. The result depends on the machine's database
version, which the report names. Exit status 1 when a table key is not in the database.

With --check (the test zone_table_matches_database runs it) the script also fails on every row
that is stale or whose offset differs from the database's standard offset through the year (the
most common offset of the year's samples at which the database records no daylight saving)
unless data/README.md gives the row a reason: a row of the table under the heading
"Rows that differ from the database on purpose", `| key | offset | reason |`.
"""
import argparse
import collections
import csv
import datetime
import os
import pathlib
import re
import sys
import zoneinfo

ROOT = pathlib.Path(__file__).resolve().parent.parent
UTC = datetime.timezone.utc


def database_directory():
    return pathlib.Path(os.environ.get("TZDIR") or "/usr/share/zoneinfo")


def database_version(directory):
    try:
        with open(directory / "tzdata.zi", encoding="ascii", errors="replace") as f:
            first = f.readline().split()
        return first[2] if first[:2] == ["#", "version"] else "unknown"
    except OSError:
        return "unknown"


def find_zone(directory, key):
    """The database's spelling of a table key, or None."""
    path, parts = directory, []
    for component in key.split("/"):
        try:
            names = {name.lower(): name for name in sorted(os.listdir(path), reverse=True)}
        except OSError:
            return None
        exact = component if (path / component).exists() else names.get(component.lower())
        if exact is None:
            return None
        parts.append(exact)
        path = path / exact
    if not path.is_file():
        return None
    with open(path, "rb") as f:
        return "/".join(parts) if f.read(4) == b"TZif" else None


def seconds(text):
    """A table offset "+HH:MM:SS" in seconds east of UTC."""
    hours, minutes, secs = (int(field) for field in text[1:].split(":"))
    magnitude = hours * 3600 + minutes * 60 + secs
    return -magnitude if text[0] == "-" else magnitude


def offset_text(value):
    sign = "-" if value < 0 else "+"
    hours, rest = divmod(abs(value), 3600)
    minutes, secs = divmod(rest, 60)
    return f"{sign}{hours:02}:{minutes:02}" + (f":{secs:02}" if secs else "")


def offset_at(zone, moment):
    return int(moment.astimezone(zone).utcoffset().total_seconds())


def standard_through_year(zone, samples):
    """The database's standard offset through the samples: the most common offset among those in
    force while the database records no daylight saving (its isdst flag clear), or of all of them
    when there is none. (The offset less dst() would do, but zoneinfo infers dst() from neighbouring
    transitions, and gets America/Inuvik's wrong.)"""
    standard, every = collections.Counter(), collections.Counter()
    for sample in samples:
        local = sample.astimezone(zone)
        offset = int(local.utcoffset().total_seconds())
        every[offset] += 1
        if not local.dst():
            standard[offset] += 1
    return (standard or every).most_common(1)[0][0]


REASONS_HEADING = "### Rows that differ from the database on purpose"


def documented_reasons():
    """Table key -> (offset text, reason) from the section of data/README.md."""
    text = (ROOT / "data" / "README.md").read_text(encoding="utf-8")
    start = text.find(REASONS_HEADING)
    if start < 0:
        return {}
    end = text.find("\n#", start + len(REASONS_HEADING))
    reasons = {}
    for line in text[start:end if end >= 0 else len(text)].splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 3 and re.fullmatch(r"[a-z][a-z0-9_/+-]*", cells[0]) and cells[0] != "key" and cells[2]:
            reasons[cells[0]] = (cells[1], cells[2])
    return reasons


def wrapped(items, width=100, indent="  "):
    lines, line = [], indent
    for item in items:
        if len(line) + len(item) + 2 > width and line.strip():
            lines.append(line.rstrip())
            line = indent
        line += item + ", "
    if line.strip():
        lines.append(line.rstrip(", "))
    return lines


def section(title, count, lines):
    print(f"{title}: {count}")
    if lines:
        print("\n".join(lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--year", type=int, default=datetime.date.today().year)
    parser.add_argument("--check", action="store_true",
                        help="fail on rows that differ from the database without a reason in data/README.md")
    arguments = parser.parse_args()
    year = arguments.year
    directory = database_directory()
    now = datetime.datetime.now(UTC)
    january = datetime.datetime(year, 1, 15, 12, tzinfo=UTC)
    july = datetime.datetime(year, 7, 15, 12, tzinfo=UTC)
    samples = []
    moment = datetime.datetime(year, 1, 1, tzinfo=UTC)
    while moment.year == year:
        samples.append(moment)
        moment += datetime.timedelta(hours=6)

    with open(ROOT / "data" / "time_zones.csv", encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    missing, stale, standard, differ_january, differ_july = [], [], [], [], []
    differing = {}  # key -> what differs, for --check
    for row in rows:
        key, table = row["key"], seconds(row["offset"])
        name = find_zone(directory, key)
        if name is None:
            missing.append(key)
            continue
        with open(directory / name, "rb") as f:
            zone = zoneinfo.ZoneInfo.from_file(f, key=name)
        local_now = now.astimezone(zone)
        standard_now = int((local_now.utcoffset() - local_now.dst()).total_seconds())
        in_january, in_july = offset_at(zone, january), offset_at(zone, july)
        line = (f"  {key:<32} {name:<32} {offset_text(table):>9} {offset_text(standard_now):>9} "
                f"{offset_text(in_january):>9} {offset_text(in_july):>9}")
        if all(offset_at(zone, sample) != table for sample in samples):
            stale.append(line)
            differing[key] = f"{offset_text(table)} is in force at no time of {year}"
        year_standard = standard_through_year(zone, samples)
        if year_standard != table and key not in differing:
            differing[key] = f"{offset_text(table)}, the database's standard offset is {offset_text(year_standard)}"
        if standard_now != table:
            standard.append(line)
        if in_january != table:
            differ_january.append(f"{key} {offset_text(in_january)}")
        if in_july != table:
            differ_july.append(f"{key} {offset_text(in_july)}")

    heading = f"  {'key':<32} {'database zone':<32} {'table':>9} {'standard':>9} {'15 Jan':>9} {'15 Jul':>9}"
    print(f"data/time_zones.csv ({len(rows)} rows) against {directory}, "
          f"database version {database_version(directory)}, year {year}, now {now:%Y-%m-%d %H:%M} UTC")
    print()
    section(f"Offset in force at no time of {year} (stale rows)", len(stale), stale and [heading] + stale)
    section("Offset other than the zone's standard offset now", len(standard), standard and [heading] + standard)
    section(f"Offset other than the zone's offset on 15 January {year}, 12:00 UTC", len(differ_january),
            wrapped(differ_january))
    section(f"Offset other than the zone's offset on 15 July {year}, 12:00 UTC", len(differ_july), wrapped(differ_july))
    section("Table keys not in the database", len(missing), wrapped(missing))
    if not arguments.check:
        return 1 if missing else 0
    return check(differing, documented_reasons()) or (1 if missing else 0)


def check(differing, reasons):
    """1, with the rows named, when a row differs from the database without a written reason."""
    print()
    unexplained = sorted(key for key in differing if key not in reasons)
    for key in sorted(differing):
        if key in reasons:
            print(f"explained in data/README.md: {key} {differing[key]} ({reasons[key][1]})")
    for key in sorted(set(reasons) - set(differing)):
        print(f"note: data/README.md gives a reason for {key}, which no longer differs")
    for key in unexplained:
        print(f"DIFFERS without a reason in data/README.md: {key} {differing[key]}")
    print(f"check: {len(differing)} rows differ from the database, {len(unexplained)} without a reason")
    return 1 if unexplained else 0


if __name__ == "__main__":
    sys.exit(main())
