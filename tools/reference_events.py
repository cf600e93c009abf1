#!/usr/bin/python3
"""Reference events of the list of events (--events) that the table of days' own reference
(data/reference_almanac.csv) does not hold, from python3-ephem (a checking tool only; the program
never calls it), written to data/reference_events.csv for tests/almanac/reference_events_test.cpp.

Usage: /usr/bin/python3 tools/reference_events.py [output.csv]

For each place, every crossing from 2025-12-31 00:00 to 2027-01-02 00:00 UTC of:
- the Sun's centre through -6, -4, +6 degrees (the golden hour's default band -4..+6 and the blue
  hour's -6..-4) and +20 degrees (the altitude the test chooses with --altitude);
- the Sun's centre through -50' less the horizon's dip, and the Moon's upper limb through -34'
  less the dip, for the place's elevation: dip = 1.76' x sqrt(metres).
PyEphem is set as tools/reference_almanac.py sets it (its searches, polishing and scan of grazes
are those of that script): observer at elevation 0, no refraction (pressure 0), topocentric
altitudes, the horizon at the level, use_center for the Sun.

Rows 'place,index,name,latitude,longitude,zone hours,elevation metres', then
'place,code,utc,azimuth,rate': code S<level>R / S<level>S for the Sun rising / setting through
<level> degrees, SdR / SdS and MdR / MdS for the Sun's and the Moon's risings and settings at the
dipped horizon; utc in seconds since 1970; azimuth in degrees from north through east; rate the
altitude's rate at the event in arcminutes per minute (small for a graze).
"""
import math
import os
import platform
import signal
import sys

import ephem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_almanac as ra  # noqa: E402

PLACES = [  # name, latitude, longitude, zone hours, elevation metres
    ("Quito", -0.22, -78.51, -5, 2850),
    ("Singapore", 1.35, 103.82, 8, 10),
    ("Mumbai", 19.08, 72.88, 5.5, 50),
    ("Cairo", 30.04, 31.24, 2, 75),
    ("Sydney", -33.87, 151.21, 10, 100),
    ("New York", 40.71, -74.01, -5, 300),
    ("Paris", 48.86, 2.35, 1, 35),
    ("Ushuaia", -54.80, -68.30, -3, 1000),
    ("Reykjavik", 64.15, -21.94, 0, 20),
    ("Fairbanks", 64.84, -147.72, -9, 9000),
    ("Tromso", 69.65, 18.96, 1, 420),
    ("Alta", 69.97, 23.27, 1, 0),
]
SUN_LEVELS = [-6, -4, 6, 20]


def dip_degrees(metres):
    return 1.76 / 60.0 * math.sqrt(metres)


def place_rows(index, place):
    name, latitude, longitude, zone, elevation = place
    site = (name, latitude, longitude, zone)
    dip = dip_degrees(elevation)
    sun_kinds = [(f"S{level}R", f"S{level}S", str(level)) for level in SUN_LEVELS]
    sun_kinds.append(("SdR", "SdS", repr(-(50.0 / 60.0 + dip))))
    rows = ra.horizon_rows(index, site, ephem.Sun(), sun_kinds, True)
    rows += ra.horizon_rows(index, site, ephem.Moon(), [("MdR", "MdS", repr(-(34.0 / 60.0 + dip)))], False)
    return rows


HEADER = """\
# Reference events for tests/almanac/reference_events_test.cpp, written by tools/reference_events.py
# PyEphem {ephem} (Debian python3-ephem), Python {python}
# Span: 2025-12-31 00:00 to 2027-01-02 00:00 UTC. Observer at elevation 0, no refraction
# (pressure 0), topocentric altitudes. S<level>R / S<level>S: the Sun's centre rising / setting
# through <level> degrees; SdR / SdS: through -50' less the dip of the place's elevation
# (1.76' x sqrt(metres)); MdR / MdS: the Moon's upper limb through -34' less that dip. Events of
# PyEphem's searches polished to about 1 ms on its own altitude, plus crossings found only by a
# 15-minute scan of that altitude (grazes), as tools/reference_almanac.py finds them.
# Rows 'place,index,name,latitude,longitude,zone hours,elevation metres', then
# 'place,code,utc,azimuth,rate' (rate: the altitude's rate at the event, arcminutes per minute).
"""


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "data/reference_events.csv"
    signal.signal(signal.SIGALRM, ra.on_alarm)
    rows = []
    for index, place in enumerate(PLACES):
        rows += place_rows(index, place)
        print(f"{place[0]}: done", file=sys.stderr)
    rows.sort(key=lambda row: (row[0], row[1], row[2]))
    with open(output, "w", newline="\n") as out:
        out.write(HEADER.format(ephem=ephem.__version__, python=platform.python_version()))
        for index, (name, latitude, longitude, zone, elevation) in enumerate(PLACES):
            out.write(f"place,{index},{name},{latitude},{longitude},{zone},{elevation}\n")
        for place, kind, utc, azimuth, rate in rows:
            out.write(f"{place},{kind},{utc:.2f},{azimuth},{rate}\n")


if __name__ == "__main__":
    main()
