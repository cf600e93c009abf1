#!/usr/bin/python3
"""Reference events of the table of days, from python3-ephem (a checking tool only; the program
never calls it), written to data/reference_almanac.csv for tests/almanac.

Usage: /usr/bin/python3 tools/reference_almanac.py [output.csv]
       /usr/bin/python3 tools/reference_almanac.py --day-states LATITUDE LONGITUDE ZONE_HOURS YEAR

For each place, every event from 2025-12-31 00:00 to 2027-01-02 00:00 UTC (a margin of a day
around the year 2026 in every zone):
- Sun: the centre crossing -50' (rise, set), -6, -12 and -18 degrees (dawn, dusk), and the
  upper transit with the centre's altitude;
- Moon: the upper limb crossing -34' (rise, set);
- the principal phases (place-independent), and the Moon's illuminated fraction at each solar
  transit of the first place, by Meeus (Astronomical Algorithms, 48.2 to 48.4) from PyEphem's
  apparent geocentric places of the Sun and the Moon.
PyEphem is set to the same definitions: observer at elevation 0, no refraction model
(pressure 0), horizon -0:50 / -6 / -12 / -18 with use_center for the Sun, -0:34 for the Moon's
upper limb; its altitudes are topocentric. Each event PyEphem returns (it stops within about
0.05 s) is polished by two secant steps on PyEphem's own altitude to about a millisecond.

With --day-states it prints instead, for the local days of a year at a place (days from
00:00 at the zone's offset), the runs of days that share the Sun's states at -50', -6, -12 and
-18 degrees (U: above it the whole day, D: below it, x: crossing it), each with the highest
altitude of its first day: the altitudes sampled every 5 minutes, each day's extremes located by
golden-section search (the table in tests/almanac/almanac_test.cpp).

PyEphem's searches can miss, or never return from, a circuit in which the body barely clears
the altitude (a graze). So the same altitudes are also scanned every 15 minutes, with every
extremum that lies within what the altitude can turn in a step of a level located by
golden-section search; a crossing the scan finds and the searches did not (no event of that
kind within 30 minutes) is added, refined by bisection on the same altitude. A search that
takes more than 5 seconds is abandoned for that circuit (the scan then supplies its events).

Columns of an event row: place index, kind, UTC seconds since 1970, value (azimuth in degrees
from north through east; altitude in degrees for a transit; the phase number for a phase;
the fraction for an illumination), and rate (the altitude's rate of change at the event in
arcminutes per minute, which tells a graze: a body that barely clears or barely misses the
altitude moves slowly through it; for a phase, the Delta T PyEphem used, in seconds, so that
a test can compare the instants in TT, apart from the two programs' Delta T).
"""
import math
import platform
import signal
import sys

import ephem

PLACES = [  # name, latitude, longitude (degrees, east positive), zone offset (hours)
    ("Quito", -0.22, -78.51, -5),
    ("Singapore", 1.35, 103.82, 8),
    ("Nairobi", -1.29, 36.82, 3),
    ("Lima", -12.05, -77.04, -5),
    ("Mumbai", 19.08, 72.88, 5.5),
    ("Honolulu", 21.31, -157.86, -10),
    ("Rio de Janeiro", -22.91, -43.17, -3),
    ("Cairo", 30.04, 31.24, 2),
    ("Sydney", -33.87, 151.21, 10),
    ("Tokyo", 35.68, 139.69, 9),
    ("Auckland", -36.85, 174.76, 12),
    ("New York", 40.71, -74.01, -5),
    ("Hobart", -42.88, 147.33, 10),
    ("Paris", 48.86, 2.35, 1),
    ("Ushuaia", -54.80, -68.30, -3),
    ("Moscow", 55.76, 37.62, 3),
    ("Anchorage", 61.22, -149.90, -9),
    ("Reykjavik", 64.15, -21.94, 0),
    ("Esperanza Base", -63.40, -57.00, -3),
    ("Fairbanks", 64.84, -147.72, -9),
    ("Mawson Station", -67.60, 62.87, 5),
    ("Murmansk", 68.97, 33.09, 3),
    ("Tromso", 69.65, 18.96, 1),
    ("Alta", 69.97, 23.27, 1),
]

START = ephem.Date("2025/12/31 00:00:00")
END = ephem.Date("2027/01/02 00:00:00")
UNIX_EPOCH = ephem.Date("1970/01/01 00:00:00")
SECOND = 1.0 / 86400.0

# Kind codes: Sun rise/set, dawn/dusk per twilight, transit; Moon rise/set.
SUN_KINDS = [("SR", "SS", "-0:50"), ("CD", "CK", "-6"), ("ND", "NK", "-12"), ("AD", "AK", "-18")]
MOON_KINDS = ("MR", "MS", "-0:34")


def unix_seconds(date):
    return (float(date) - float(UNIX_EPOCH)) * 86400.0


SCAN_STEP = 15.0 / 1440.0
# How far an altitude can turn beyond its largest sample within a scan step, radians: half the
# Earth's rotation rate squared times the step squared, doubled for safety.
SCAN_TURN = (7.292e-5 * SCAN_STEP * 86400.0) ** 2


def observer_at(place, date=None):
    observer = ephem.Observer()
    observer.lat, observer.lon = str(place[1]), str(place[2])
    observer.elevation = 0
    observer.pressure = 0
    if date is not None:
        observer.date = date
    return observer


class Altitude:
    """PyEphem's topocentric altitude (radians) of a body's centre or upper limb at a place."""

    def __init__(self, place, body, use_center):
        self.observer = observer_at(place)
        self.body = body
        self.use_center = use_center

    def __call__(self, date):
        self.observer.date = date
        self.body.compute(self.observer)
        return float(self.body.alt) + (0.0 if self.use_center else float(self.body.radius))

    def azimuth(self, date):
        self(date)
        return math.degrees(float(self.body.az)) % 360.0

    def rate(self, date):
        """The altitude's rate of change, arcminutes per minute (over a minute)."""
        half = 30.0 * SECOND
        return abs(math.degrees(self(date + half) - self(date - half)) * 60.0)


class SearchTimeout(Exception):
    pass


def on_alarm(signum, frame):
    raise SearchTimeout()


def polish(altitude, date, target):
    """Two secant steps on f(t) = altitude - target from PyEphem's event, a second apart."""
    t = float(date)
    for _ in range(2):
        f0 = altitude(t) - target
        f1 = altitude(t + SECOND) - target
        if f1 == f0:
            break
        t -= f0 * SECOND / (f1 - f0)
    return t


def search_crossings(place, body, horizon, use_center, rising):
    """Every rising (or setting) PyEphem's own search finds, circuit by circuit."""
    observer = observer_at(place)
    observer.horizon = horizon
    search = observer.next_rising if rising else observer.next_setting
    found = []
    t = START
    while t < END:
        signal.setitimer(signal.ITIMER_REAL, 5.0)
        try:
            event = search(body, start=t, use_center=use_center)
        except (ephem.CircumpolarError, SearchTimeout) as error:
            signal.setitimer(signal.ITIMER_REAL, 0)
            if isinstance(error, SearchTimeout):
                print(f"  {place[0]} {horizon} search abandoned at {t}", file=sys.stderr)
            # No crossing that way in the circuit holding t: go on from its antitransit.
            t = ephem.Date(observer.next_antitransit(body, start=t) + SECOND)
            continue
        signal.setitimer(signal.ITIMER_REAL, 0)
        if event >= END:
            break
        found.append(float(event))
        t = ephem.Date(event + 60 * SECOND)
    return found


def golden_extremum(f, a, b, sign):
    """(time, value) of the maximum (sign 1) or minimum (sign -1) of f in [a, b], to 0.1 s."""
    inverse_golden = 0.6180339887498949
    x1, x2 = b - inverse_golden * (b - a), a + inverse_golden * (b - a)
    f1, f2 = sign * f(x1), sign * f(x2)
    while b - a > 0.1 * SECOND:
        if f1 > f2:
            b, x2, f2 = x2, x1, f1
            x1 = b - inverse_golden * (b - a)
            f1 = sign * f(x1)
        else:
            a, x1, f1 = x1, x2, f2
            x2 = a + inverse_golden * (b - a)
            f2 = sign * f(x2)
    return (x1, sign * f1) if f1 > f2 else (x2, sign * f2)


def bisect_crossing(f, a, fa, b, target):
    """The crossing of target by f in [a, b] (f - target changes sign), to 1 ms."""
    while b - a > 0.001 * SECOND:
        m = 0.5 * (a + b)
        fm = f(m)
        if (fm > target) == (fa > target):
            a, fa = m, fm
        else:
            b = m
    return 0.5 * (a + b)


def scan_crossings(altitude, targets):
    """{(level index, rising): [times]} from the 15-minute scan of the altitude."""
    count = int((END - START) / SCAN_STEP) + 1
    points = [(START + i * SCAN_STEP, altitude(START + i * SCAN_STEP)) for i in range(count)]
    extrema = []
    for j in range(1, count - 1):
        (ta, va), (t, v), (tb, vb) = points[j - 1], points[j], points[j + 1]
        sign = 1.0 if va < v >= vb else -1.0 if va > v <= vb else 0.0
        if sign and any(0.0 < sign * (target - v) <= SCAN_TURN for target in targets):
            extrema.append(golden_extremum(altitude, ta, tb, sign))
    points = sorted(points + extrema)
    found = {}
    for (ta, va), (tb, vb) in zip(points, points[1:]):
        for level, target in enumerate(targets):
            if (va > target) != (vb > target):
                found.setdefault((level, vb > target), []).append(bisect_crossing(altitude, ta, va, tb, target))
    return found


def horizon_rows(index, place, body, kind_list, use_center):
    """Rows of every crossing of each level in kind_list [(rise kind, set kind, horizon)]."""
    altitude = Altitude(place, body, use_center)
    targets = [float(ephem.degrees(horizon)) for _, _, horizon in kind_list]
    scanned = scan_crossings(altitude, targets)
    rows = []
    for level, (rise_kind, set_kind, horizon) in enumerate(kind_list):
        for rising, kind in ((True, rise_kind), (False, set_kind)):
            events = [polish(altitude, t, targets[level])
                      for t in search_crossings(place, body, horizon, use_center, rising)]
            for t in scanned.get((level, rising), []):
                if all(abs(t - e) > 30.0 / 1440.0 for e in events):
                    print(f"  {place[0]} {kind} {ephem.Date(t)}: found by the scan only", file=sys.stderr)
                    events.append(t)
            for t in events:
                if START <= t < END:
                    rows.append((index, kind, unix_seconds(t), f"{altitude.azimuth(t):.2f}",
                                 f"{altitude.rate(t):.2f}"))
    return rows


def illuminated_fraction(date):
    """Meeus, Astronomical Algorithms, 48.2 to 48.4, from PyEphem's apparent geocentric places
    (its own moon_phase follows another geometry and differs by up to 0.002)."""
    sun, moon = ephem.Sun(date), ephem.Moon(date)
    sun_dec, moon_dec = float(sun.g_dec), float(moon.g_dec)
    cos_psi = (math.sin(sun_dec) * math.sin(moon_dec) +
               math.cos(sun_dec) * math.cos(moon_dec) * math.cos(float(sun.g_ra) - float(moon.g_ra)))
    psi = math.acos(max(-1.0, min(1.0, cos_psi)))
    sun_distance, moon_distance = sun.earth_distance, moon.earth_distance  # AU
    phase_angle = math.atan2(sun_distance * math.sin(psi), moon_distance - sun_distance * math.cos(psi))
    return (1.0 + math.cos(phase_angle)) / 2.0


def transit_rows(index, place, illumination):
    sun = ephem.Sun()
    observer = observer_at(place)
    rows = []
    t = START
    while True:
        event = observer.next_transit(sun, start=t)
        if event >= END:
            break
        sun.compute(observer_at(place, event))
        rows.append((index, "SN", unix_seconds(event), f"{math.degrees(float(sun.alt)):.4f}", ""))
        if illumination:
            rows.append((index, "IL", unix_seconds(event), f"{illuminated_fraction(event):.6f}", ""))
        t = ephem.Date(event + 60 * SECOND)
    return rows


def phase_rows():
    searches = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
                ephem.next_last_quarter_moon]
    rows = []
    for number, search in enumerate(searches):
        t = START
        while True:
            event = search(t)
            if event >= END:
                break
            rows.append(("-", "PH", unix_seconds(event), str(number), f"{ephem.delta_t(event):.3f}"))
            t = ephem.Date(event + 1.0)
    return rows


def day_state_runs(latitude, longitude, zone_hours, year):
    place = ("", latitude, longitude, zone_hours)
    altitude = Altitude(place, ephem.Sun(), True)
    targets = [float(ephem.degrees(horizon)) for _, _, horizon in SUN_KINDS]
    first = ephem.Date(f"{year}/1/1") - zone_hours / 24.0
    days = int(ephem.Date(f"{year + 1}/1/1") - ephem.Date(f"{year}/1/1"))
    step = 5.0 / 1440.0
    previous = None
    for day in range(days):
        start = first + day
        samples = [(start + i * step, altitude(start + i * step)) for i in range(289)]
        extremes = []
        for sign in (1.0, -1.0):
            index = max(range(289), key=lambda i: sign * samples[i][1])
            extreme = samples[index][1]
            if 0 < index < 288:
                extreme = golden_extremum(altitude, samples[index - 1][0], samples[index + 1][0], sign)[1]
            extremes.append(extreme)
        highest, lowest = extremes
        states = "".join("U" if lowest > target else "D" if highest < target else "x" for target in targets)
        if states != previous:
            date = ephem.Date(start + zone_hours / 24.0).tuple()[:3]
            print(f"{date[0]:04d}-{date[1]:02d}-{date[2]:02d} {states} {math.degrees(highest):.3f}")
            previous = states


HEADER = """\
# Reference events for tests/almanac, written by tools/reference_almanac.py
# PyEphem {ephem} (Debian python3-ephem), Python {python}
# Span: 2025-12-31 00:00 to 2027-01-02 00:00 UTC. Observer at elevation 0, no refraction
# (pressure 0), topocentric altitudes. Sun: centre at -0:50 (SR rise, SS set), -6 (CD, CK),
# -12 (ND, NK), -18 degrees (AD dawn, AK dusk); SN upper transit. Moon: upper limb at -0:34
# (MR rise, MS set). PH principal phase (value 0 new, 1 first quarter, 2 full, 3 last
# quarter). IL the Moon's illuminated fraction at place 0's solar transits (Meeus 48.2-48.4
# from PyEphem's apparent geocentric places). Events of PyEphem's searches polished to about
# 1 ms on its own altitude, plus crossings found only by a 15-minute scan of that altitude
# (grazes). Delta T and the positions are PyEphem's own (UT taken as UTC).
# Rows 'place,index,name,latitude,longitude,zone hours', then 'place,kind,utc,value,rate':
# value = azimuth (degrees from north through east), altitude (SN), phase number or fraction;
# rate = the altitude's rate at the event, arcminutes per minute (for PH: PyEphem's Delta T, s).
"""


def main():
    if len(sys.argv) == 6 and sys.argv[1] == "--day-states":
        day_state_runs(float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4]), int(sys.argv[5]))
        return
    output = sys.argv[1] if len(sys.argv) > 1 else "data/reference_almanac.csv"
    signal.signal(signal.SIGALRM, on_alarm)
    rows = []
    for index, place in enumerate(PLACES):
        rows += horizon_rows(index, place, ephem.Sun(), SUN_KINDS, True)
        rows += horizon_rows(index, place, ephem.Moon(), [MOON_KINDS], False)
        rows += transit_rows(index, place, index == 0)
        print(f"{place[0]}: done", file=sys.stderr)
    rows += phase_rows()
    rows.sort(key=lambda row: (-1 if row[0] == "-" else row[0], row[1], row[2]))
    with open(output, "w", newline="\n") as out:
        out.write(HEADER.format(ephem=ephem.__version__, python=platform.python_version()))
        for index, (name, latitude, longitude, zone) in enumerate(PLACES):
            out.write(f"place,{index},{name},{latitude},{longitude},{zone}\n")
        for place, kind, utc, value, rate in rows:
            out.write(f"{place},{kind},{utc:.3f},{value},{rate}\n")


if __name__ == "__main__":
    main()
