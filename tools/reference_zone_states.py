#!/usr/bin/python3
"""Writes data/reference_zone_states.csv: the state of every zone of the IANA database at chosen
instants as Python's zoneinfo gives it (Debian's python3 over Debian's tzdata, /usr/share/zoneinfo).
tests/location/zone_reference_check.cpp compares the program's zone reader with it.

    tools/reference_zone_states.py [output.csv]

For every Zone of tzdata.zi: 8 instants drawn evenly at random (seeded by the zone's name) from
1900-01-01 to 2100-12-31, and every change of the zone's offset, daylight flag or abbreviation in
2026 and 2027, to the second: the last second before it and the change itself. A Link of tzdata.zi
is a row "link,<name>,<target>" after the check that zoneinfo gives it its target's states at those
instants; the test reads the link by its own name against the target's rows.

The columns of a state row: zone, unix_seconds (UTC), offset_seconds (east of UTC), dst (1 when
zoneinfo's dst() is not zero: Europe/Dublin's winter GMT counts, as its zone file flags it), and
abbreviation. The first line names the tz version.
"""
import datetime
import pathlib
import random
import sys
import zlib
import zoneinfo

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATABASE = pathlib.Path("/usr/share/zoneinfo")
FIRST = int(datetime.datetime(1900, 1, 1, tzinfo=datetime.timezone.utc).timestamp())
LAST = int(datetime.datetime(2101, 1, 1, tzinfo=datetime.timezone.utc).timestamp()) - 1
CHANGES_FROM = int(datetime.datetime(2026, 1, 1, tzinfo=datetime.timezone.utc).timestamp())
CHANGES_TO = int(datetime.datetime(2028, 1, 1, tzinfo=datetime.timezone.utc).timestamp())
SAMPLES = 8
STEP = 3 * 3600  # changes of a zone are days apart; a scan in 3-hour steps sees each one


def state(zone, moment):
    local = datetime.datetime.fromtimestamp(moment, tz=zone)
    return (int(local.utcoffset().total_seconds()), 1 if local.dst() else 0, local.tzname())


def changes(zone):
    """The instants of 2026-2027 at which the state differs from the second before."""
    found = []
    before = state(zone, CHANGES_FROM)
    for moment in range(CHANGES_FROM + STEP, CHANGES_TO + 1, STEP):
        now = state(zone, moment)
        if now == before:
            continue
        low, high = moment - STEP, moment  # state(low) == before, state(high) differs
        while high - low > 1:
            middle = (low + high) // 2
            if state(zone, middle) == before:
                low = middle
            else:
                high = middle
        found.append(high)
        before = now
    return found


def main():
    output = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data" / "reference_zone_states.csv"
    source = (DATABASE / "tzdata.zi").read_text(encoding="utf-8")
    version = source.split("\n", 1)[0].split()[2]
    zones, links = [], []
    for line in source.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[0] == "Z":
            zones.append(fields[1])
        elif len(fields) >= 3 and fields[0] == "L":
            links.append((fields[2], fields[1]))
    lines = [f"# tz {version}, Python {sys.version.split()[0]} zoneinfo", "zone,unix_seconds,offset_seconds,dst,abbreviation"]
    instants_of = {}
    for name in sorted(zones):
        zone = zoneinfo.ZoneInfo(name)
        draw = random.Random(zlib.crc32(name.encode()))
        instants = sorted({draw.randint(FIRST, LAST) for _ in range(SAMPLES)})
        for change in changes(zone):
            instants += [change - 1, change]
        instants_of[name] = sorted(set(instants))
        for moment in instants_of[name]:
            offset, dst, abbreviation = state(zone, moment)
            lines.append(f"{name},{moment},{offset},{dst},{abbreviation}")
    for name, target in sorted(links):
        link, zone = zoneinfo.ZoneInfo(name), zoneinfo.ZoneInfo(target)
        for moment in instants_of[target]:
            if state(link, moment) != state(zone, moment):
                sys.exit(f"{name} differs from its target {target} at {moment}")
        lines.append(f"link,{name},{target}")
    output.write_text("\n".join(lines) + "\n", encoding="utf-8")
    print(f"{output}: {len(zones)} zones, {len(links)} links, {len(lines) - 2 - len(links)} states")


if __name__ == "__main__":
    main()
