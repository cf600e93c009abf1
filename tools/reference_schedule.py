#!/usr/bin/python3
"""Reference transits, azimuth and altitude crossings, shadow ratios, dark-window crossings and the
Moon's look, from python3-ephem (a checking tool only; the program never calls it), written to
data/reference_schedule.csv for tests/almanac/reference_schedule_test.cpp.

Usage: /usr/bin/python3 tools/reference_schedule.py [output.csv]

At the 12 places of tools/reference_events.py (elevation 0, no dip), from 2025-12-31 00:00 to
2027-01-02 00:00 UTC, PyEphem set as tools/reference_almanac.py sets it (no refraction, pressure 0,
topocentric apparent places):
- SL: the Sun's lower transit (antitransit), with the centre's altitude;
- MT, ML: the Moon's upper and lower transit, with the centre's altitude;
- A<deg>: the Sun's azimuth passing <deg> while the Sun's centre is above -50'; B<deg>: the
  Moon's azimuth passing <deg> while its upper limb is above -34'; with the centre's altitude. The
  crossings are the zeros of cos(alt) sin(az - deg) found by the 15-minute scan of
  tools/reference_almanac.py (extrema located near a graze), refined by bisection to 1 ms, kept
  where cos(az - deg) > 0; the rate is that of cos(alt) sin(az - deg) in arcminutes per minute
  (small where the azimuth turns back near the chosen one: an azimuth's graze);
- S<level>R / S<level>S: the Sun's centre rising / setting through <level> degrees;
  K<k>R / K<k>S: through acot(k) (a vertical object's shadow k times its height);
  M<level>R / M<level>S: the Moon's centre through <level> degrees;
  S-18R / S-18S and MdR / MdS: the Sun's centre through -18 degrees and the Moon's upper limb
  through -34' (the crossings a dark window is made of); by PyEphem's searches polished on its own
  altitude, plus the crossings only the scan finds (tools/reference_almanac.py horizon_rows);
- FR / FS (place '-'): the Moon's illuminated fraction (Meeus 48.2 to 48.4 from PyEphem's apparent
  geocentric places) rising / falling through 0.25, by the scan and bisection.
- look rows: at 100 instants of 2026, each at one of the places in turn, the position angle of the
  Moon's bright limb (Meeus 48.5 from PyEphem's apparent geocentric places of the Sun and the
  Moon), PyEphem's parallactic angle of the Moon (its topocentric hour angle and declination) and
  PyEphem's libration in longitude and latitude, degrees.

Event rows 'place,code,utc,value,rate' (value: the altitude in degrees, for a crossing of an
altitude the azimuth; rate: the rate of the crossed quantity in arcminutes per minute, empty for
the transits); look rows 'look,index,place,utc,bright_limb,parallactic,libration_lon,libration_lat'.
"""
import math
import os
import platform
import signal
import sys

import ephem

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_almanac as ra  # noqa: E402
import reference_events as re_  # noqa: E402

SUN_LEVELS = ["-8.5", "-3", "10"]
SHADOW_RATIOS = [1, 2]
MOON_LEVELS = ["5", "20"]
SUN_AZIMUTHS = [100, 180, 250]
MOON_AZIMUTHS = [120, 270]
FRACTION = 0.25
LOOK_COUNT = 100
LOOK_START = ephem.Date("2026/01/01 03:00:00")
LOOK_STEP_DAYS = 3.65 + 1.37 / 24.0


def site(place):
    name, latitude, longitude, zone, _ = place
    return (name, latitude, longitude, zone)


def transit_rows(index, place):
    rows = []
    for body, kinds in ((ephem.Sun(), [("SL", False)]), (ephem.Moon(), [("MT", True), ("ML", False)])):
        for code, upper in kinds:
            observer = ra.observer_at(place)
            search = observer.next_transit if upper else observer.next_antitransit
            t = ra.START
            while True:
                event = search(body, start=t)
                if event >= ra.END:
                    break
                body.compute(ra.observer_at(place, event))
                rows.append((index, code, ra.unix_seconds(event), f"{math.degrees(float(body.alt)):.4f}", ""))
                t = ephem.Date(event + 60 * ra.SECOND)
    return rows


class AzimuthOffset:
    """cos(alt) sin(az - A) of a body's centre: zero where its azimuth is A or A + 180."""

    def __init__(self, place, body, azimuth):
        self.observer = ra.observer_at(place)
        self.body = body
        self.azimuth = math.radians(azimuth)

    def __call__(self, date):
        self.observer.date = date
        self.body.compute(self.observer)
        return math.cos(float(self.body.alt)) * math.sin(float(self.body.az) - self.azimuth)

    def facing(self, date):
        self(date)
        return math.cos(float(self.body.az) - self.azimuth) > 0.0


def azimuth_rows(index, place, body, code, azimuths, up_altitude, use_center):
    altitude = ra.Altitude(place, body, use_center)
    rows = []
    for azimuth in azimuths:
        offset = AzimuthOffset(place, body, azimuth)
        for times in ra.scan_crossings(offset, [0.0]).values():
            for t in times:
                if ra.START <= t < ra.END and offset.facing(t) and altitude(t) > up_altitude:
                    centre = ra.Altitude(place, body, True)(t)
                    half = 30.0 * ra.SECOND
                    rate = abs(math.degrees(offset(t + half) - offset(t - half)) * 60.0)
                    rows.append((index, f"{code}{azimuth}", ra.unix_seconds(t), f"{math.degrees(centre):.4f}",
                                 f"{rate:.2f}"))
    return rows


def level_rows(index, place):
    where = site(place)
    sun_kinds = [(f"S{level}R", f"S{level}S", level) for level in SUN_LEVELS + ["-18"]]
    sun_kinds += [(f"K{k}R", f"K{k}S", repr(math.degrees(math.atan(1.0 / k)))) for k in SHADOW_RATIOS]
    rows = ra.horizon_rows(index, where, ephem.Sun(), sun_kinds, True)
    rows += ra.horizon_rows(index, where, ephem.Moon(), [(f"M{level}R", f"M{level}S", level) for level in MOON_LEVELS],
                            True)
    rows += ra.horizon_rows(index, where, ephem.Moon(), [("MdR", "MdS", "-0:34")], False)
    return rows


def fraction_rows():
    rows = []
    for (level, rising), times in ra.scan_crossings(ra.illuminated_fraction, [FRACTION]).items():
        for t in times:
            if ra.START <= t < ra.END:
                rows.append(("-", "FR" if rising else "FS", ra.unix_seconds(t), f"{FRACTION}", ""))
    return rows


def bright_limb_angle(date):
    """Meeus 48.5: the position angle of the Moon's bright limb, degrees 0..360."""
    sun, moon = ephem.Sun(date), ephem.Moon(date)
    a0, d0, a, d = float(sun.g_ra), float(sun.g_dec), float(moon.g_ra), float(moon.g_dec)
    chi = math.atan2(math.cos(d0) * math.sin(a0 - a),
                     math.sin(d0) * math.cos(d) - math.cos(d0) * math.sin(d) * math.cos(a0 - a))
    return math.degrees(chi) % 360.0


def look_rows():
    rows = []
    for i in range(LOOK_COUNT):
        date = ephem.Date(LOOK_START + i * LOOK_STEP_DAYS)
        place_index = i % len(re_.PLACES)
        moon = ephem.Moon()
        moon.compute(ra.observer_at(site(re_.PLACES[place_index]), date))
        rows.append(("look", i, place_index, ra.unix_seconds(date), f"{bright_limb_angle(date):.5f}",
                     f"{math.degrees(float(moon.parallactic_angle())):.5f}",
                     f"{math.degrees(float(moon.libration_long)):.5f}",
                     f"{math.degrees(float(moon.libration_lat)):.5f}"))
    return rows


HEADER = """\
# Reference events and the Moon's look for tests/almanac/reference_schedule_test.cpp, written by
# tools/reference_schedule.py (the codes are described there)
# PyEphem {ephem} (Debian python3-ephem), Python {python}
# Span: 2025-12-31 00:00 to 2027-01-02 00:00 UTC. Observer at elevation 0, no refraction
# (pressure 0), topocentric apparent places; UT taken as UTC. Sun altitudes {sun}; shadow ratios
# {shadows}; Moon altitudes {moon}; Sun azimuths {sun_az}; Moon azimuths {moon_az}; fraction {fraction}.
# Rows 'place,index,name,latitude,longitude,zone hours', then 'place,code,utc,value,rate', then
# 'look,index,place,utc,bright_limb_deg,parallactic_deg,libration_lon_deg,libration_lat_deg'.
"""


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else "data/reference_schedule.csv"
    signal.signal(signal.SIGALRM, ra.on_alarm)
    rows = []
    for index, place in enumerate(re_.PLACES):
        where = site(place)
        rows += transit_rows(index, where)
        rows += azimuth_rows(index, where, ephem.Sun(), "A", SUN_AZIMUTHS, math.radians(-50.0 / 60.0), True)
        rows += azimuth_rows(index, where, ephem.Moon(), "B", MOON_AZIMUTHS, math.radians(-34.0 / 60.0), False)
        rows += level_rows(index, place)
        print(f"{place[0]}: done", file=sys.stderr)
    rows += fraction_rows()
    rows.sort(key=lambda row: (-1 if row[0] == "-" else row[0], row[1], row[2]))
    with open(output, "w", newline="\n") as out:
        out.write(HEADER.format(ephem=ephem.__version__, python=platform.python_version(), sun=SUN_LEVELS,
                                shadows=SHADOW_RATIOS, moon=MOON_LEVELS, sun_az=SUN_AZIMUTHS, moon_az=MOON_AZIMUTHS,
                                fraction=FRACTION))
        for index, (name, latitude, longitude, zone, _) in enumerate(re_.PLACES):
            out.write(f"place,{index},{name},{latitude},{longitude},{zone}\n")
        for place, code, utc, value, rate in rows:
            out.write(f"{place},{code},{utc:.3f},{value},{rate}\n")
        for row in look_rows():
            out.write(",".join(str(field) for field in row) + "\n")


if __name__ == "__main__":
    main()
