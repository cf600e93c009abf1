#!/usr/bin/env python3
"""Write reference places and events of the Sun and the Moon computed by swetest (DE431 files).

swetest (Debian packages swetest, swe-basic-data, swe-standard-data) is run as an external
program; its default ephemeris files (sepl_*.se1, semo_*.se1) are compressed from JPL DE431.
Every instant is Terrestrial Time (swetest's default time scale without -ut).

data/reference_swetest_places.csv: apparent geocentric ecliptic longitude and latitude of date
(light time, aberration, precession IAU 2006 and nutation as swetest applies them) and the
geometric distance (swetest -true: its apparent distance is that of the Moon's barycentric place
at the emission from the Earth's at the reception, up to 40 km longer or shorter), of the Moon and the Sun every 10 days from 1900-01-01 0h TT to the end of 2100.

data/reference_swetest_events.csv: the principal phases of the Moon (apparent longitude of the
Moon minus that of the Sun = 0, 90, 180, 270 degrees), the equinoxes and solstices (apparent
longitude of the Sun a multiple of 90 degrees), 1900-2100, and the perigees and apogees
(extremes of the geometric geocentric distance) 1990-2030, each found from swetest's values: the
quantity is sampled at a fine step around each crossing or extreme (swetest -n, -s) and the
instant is found by bisection on a cubic through four samples (crossings) or the vertex of a
parabola through three (extremes) refined at a finer step.

data/reference_swetest_eclipses.csv: the contacts of the lunar eclipses 2000-2030 and of the
solar eclipses seen from a few places, by the program's conventions applied to swetest's places:
apparent directions (geocentric, or topocentric with swetest -topo at sea level) and geometric
distances (-true). Lunar: the Moon's centre at angular distance m from the antisolar point; the
umbra's and the penumbra's radii by Danjon's rule, 1.01 x pi_M + pi_S -/+ s_S, with the Earth's
radius 6378.14 km and the Sun's 959.63" at 1 au; the Moon's semidiameter of k = 0.2725076 Earth
radii; contacts where m = penumbra + s_M, umbra + s_M, umbra - s_M. Solar: the discs' separation
d and semidiameters s (Sun) and m (k = 0.2725076), m' (k = 0.2722810): first and last contact
where d = s + m, second and third where d = |m' - s|. Each quantity is sampled every 30 s (lunar:
60 s) and each contact found by bisection on a cubic through four samples.

And the limits of four central paths (north and south of Dallas 2024-04-08, south near Madrid
2026-08-12, north near Luxor 2027-08-02): at the place's longitude, the latitude where the least
d - |m' - s| is zero, by bisection (to 1e-8 degree) on swetest's topocentric places sampled every
10 s around the maximum; rows `limit`, `<date>_<side>`, latitude, longitude, `limit`, JD near the
maximum.

Usage: tools/reference_swetest.py [places|events|eclipses]   (all without an argument)
"""

import csv
import math
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PLACES = ROOT / "data" / "reference_swetest_places.csv"
EVENTS = ROOT / "data" / "reference_swetest_events.csv"
FIRST_JD = 2415020.5  # 1900-01-01 0h TT
LAST_JD = 2488069.5   # 2100-12-31 0h TT
BODIES = {"moon": "1", "sun": "0"}
CHUNK = 30000  # swetest computes at most 36525 steps a run


def swetest(body, first_jd, count, step_days, *options):
    """Rows (jd, longitude, latitude, distance in km) of swetest from first_jd on (the instants
    are computed here: swetest prints them to 1e-5 day), in runs of at most CHUNK rows."""
    rows = []
    while len(rows) < count:
        n = min(CHUNK, count - len(rows))
        start = first_jd + len(rows) * step_days
        rows += [(start + i * step_days,) + r[1:] for i, r in enumerate(swetest_run(body, start, n, step_days, options))]
    return rows


def swetest_run(body, first_jd, count, step_days, options):
    out = subprocess.run(
        ["swetest", "-bj%.8f" % first_jd, "-n%d" % count, "-s%.10f" % step_days, "-p" + BODIES[body],
         "-fJlbw", "-head", "-g,"] + list(options), check=True, capture_output=True, text=True).stdout
    rows = []
    for line in out.splitlines():
        fields = [f.strip() for f in line.split(",")]
        if len(fields) == 4:
            rows.append((first_jd + len(rows) * step_days,) + tuple(float(f) for f in fields[1:]))
    if len(rows) != count:
        raise SystemExit("swetest gave %d rows instead of %d" % (len(rows), count))
    return rows


def write_places():
    count = int((LAST_JD - FIRST_JD) / 10) + 1
    with PLACES.open("w", newline="", encoding="ascii") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["body", "jd_tt", "longitude_deg", "latitude_deg", "distance_km"])
        for body in BODIES:
            geometric = swetest(body, FIRST_JD, count, 10.0, "-true")
            for (jd, lon, lat, _), (_, _, _, r) in zip(swetest(body, FIRST_JD, count, 10.0), geometric):
                w.writerow([body, "%.1f" % jd, "%.7f" % lon, "%.7f" % lat, "%.3f" % r])


def unwrap(value):
    return (value + 180.0) % 360.0 - 180.0


def elongation_rows(first_jd, count, step):
    moon = swetest("moon", first_jd, count, step)
    sun = swetest("sun", first_jd, count, step)
    return [(m[0], m[1] - s[1]) for m, s in zip(moon, sun)]


def estimate(jd0, v0, jd1, v1, target):
    """Linear estimate of the crossing of target between two samples."""
    a, b = unwrap(v0 - target), unwrap(v1 - target)
    return jd0 + (jd1 - jd0) * a / (a - b)


def crossing(sampler, jd0, step, target):
    """The instant near jd0 where sampler's angle crosses target, from samples `step` apart."""
    rows = sampler(jd0 - 2 * step, 5, step)
    values = [unwrap(v - target) for _, v in rows]
    for i in range(4):
        if values[i] <= 0.0 < values[i + 1]:
            break
    else:
        raise SystemExit("no crossing near %.5f" % jd0)
    return cubic_root([jd for jd, _ in rows], values, i, lambda y: y <= 0.0)


def cubic_root(times, values, i, before):
    """The root between samples i and i + 1: bisection on the cubic (Lagrange) through the four
    samples around them; `before(y)` tells a value on the side of sample i."""
    k = min(max(i - 1, 0), len(values) - 4)
    xs, ys = times[k:k + 4], values[k:k + 4]

    def cubic(x):
        total = 0.0
        for a in range(4):
            term = ys[a]
            for b in range(4):
                if b != a:
                    term *= (x - xs[b]) / (xs[a] - xs[b])
            total += term
        return total

    lo, hi = times[i], times[i + 1]
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        if before(cubic(mid)):
            lo = mid
        else:
            hi = mid
    return 0.5 * (lo + hi)


def sun_sampler(jd, count, step):
    return [(r[0], r[1]) for r in swetest("sun", jd, count, step)]


def events():
    found = []
    # Phases: coarse elongation every 0.5 day, then each crossing refined at a step of 0.01 day.
    span = LAST_JD + 1 - FIRST_JD
    coarse = elongation_rows(FIRST_JD, int(span / 0.5), 0.5)
    for (jd0, e0), (jd1, e1) in zip(coarse, coarse[1:]):
        for phase in range(4):
            target = 90.0 * phase
            if unwrap(e0 - target) <= 0.0 < unwrap(e1 - target) and abs(unwrap(e0 - target)) < 30:
                jd = crossing(elongation_rows, estimate(jd0, e0, jd1, e1, target), 0.01, target)
                found.append(("phase", phase, jd, ""))
    # Seasons: the Sun's longitude every day, crossings refined at 0.001 day.
    suns = sun_sampler(FIRST_JD, int(span), 1.0)
    for (jd0, l0), (jd1, l1) in zip(suns, suns[1:]):
        for season in range(4):
            target = 90.0 * season
            if unwrap(l0 - target) <= 0.0 < unwrap(l1 - target):
                jd = crossing(sun_sampler, estimate(jd0, l0, jd1, l1, target), 0.01, target)
                found.append(("season", season, jd, ""))
    # Apsides 1990-2030: the distance every 0.25 day, each extreme refined twice.
    first, last = 2447892.5, 2462867.5
    dist = [(r[0], r[3]) for r in swetest("moon", first, int((last - first) / 0.25), 0.25, "-true")]
    for a, b, c in zip(dist, dist[1:], dist[2:]):
        if (b[1] - a[1]) * (c[1] - b[1]) < 0:
            kind = 0 if b[1] < a[1] else 1  # 0 perigee, 1 apogee
            jd, step = b[0], 0.25
            for fine in (0.01, 0.0002):
                rows = [(r[0], r[3]) for r in swetest("moon", jd - step, 3, step, "-true")]
                (x0, y0), (x1, y1), (x2, y2) = rows
                jd = x1 + step * 0.5 * (y0 - y2) / (y0 - 2 * y1 + y2)
                step = fine
            rows = [(r[0], r[3]) for r in swetest("moon", jd - step, 3, step, "-true")]
            (x0, y0), (x1, y1), (x2, y2) = rows
            u = 0.5 * (y0 - y2) / (y0 - 2 * y1 + y2)
            jd = x1 + step * u
            distance = y1 + 0.25 * (y2 - y0) * u + 0.5 * (y0 - 2 * y1 + y2) * u * u
            found.append(("apsis", kind, jd, "%.3f" % distance))
    with EVENTS.open("w", newline="", encoding="ascii") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["event", "kind", "jd_tt", "distance_km"])
        for event, kind, jd, distance in sorted(found, key=lambda e: (e[0], e[2])):
            w.writerow([event, kind, "%.7f" % jd, distance])


ECLIPSES = ROOT / "data" / "reference_swetest_eclipses.csv"
EARTH_RADIUS_KM = 6378.14
SUN_RADIUS_KM = 959.63 / 206264.80624709636 * 149597870.7
K_OUTER = 0.2725076
K_INNER = 0.2722810
# Places and the solar eclipses seen there (JD of the day, TT, near the maximum).
SOLAR_CASES = [
    ("Dallas", 32.78, -96.80, 2460409.28),
    ("Nashville", 36.16, -86.78, 2457987.28),
    ("Albuquerque", 35.08, -106.65, 2460232.2),
    ("Reykjavik", 64.1466, -21.9426, 2461265.24),
    ("Madrid", 40.42, -3.70, 2461265.27),
    ("Luxor", 25.6872, 32.6396, 2461619.93),
    ("Paris", 48.86, 2.35, 2459877.97),
    ("Sydney", -33.87, 151.21, 2461974.65),
]


def vector(lon, lat, dist):
    lo, la = math.radians(lon), math.radians(lat)
    return (dist * math.cos(la) * math.cos(lo), dist * math.cos(la) * math.sin(lo), dist * math.sin(la))


def angle(a, b):
    cross = (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
    return math.atan2(math.sqrt(sum(c * c for c in cross)), sum(x * y for x, y in zip(a, b)))


def body_track(body, first, count, step, topo):
    """(jd, apparent direction vector of unit length scaled by the geometric distance)."""
    opts = ["-topo%.6f,%.6f,0" % (topo[1], topo[0])] if topo else []
    seen = swetest(body, first, count, step, *opts)
    true = swetest(body, first, count, step, *(opts + ["-true"]))
    return [(a[0], vector(a[1], a[2], b[3])) for a, b in zip(seen, true)]


def roots(times, values):
    """The instants where values changes sign, by bisection on a cubic through four samples."""
    found = []
    for i in range(len(values) - 1):
        if (values[i] < 0) != (values[i + 1] < 0):
            rising = values[i] < 0
            found.append(cubic_root(times, values, i, lambda y, rising=rising: (y < 0) == rising))
    return found


def lunar_eclipses(rows):
    full_moons = []
    with EVENTS.open(encoding="ascii") as f:
        for r in csv.DictReader(f):
            jd = float(r["jd_tt"])
            if r["event"] == "phase" and r["kind"] == "2" and 2451544.5 <= jd < 2462867.5:
                full_moons.append(jd)
    step = 60.0 / 86400.0
    for full in full_moons:
        first = full - 0.3
        count = int(0.6 / step)
        moon = body_track("moon", first, count, step, None)
        sun = body_track("sun", first, count, step, None)
        times, m, umbra, penumbra, s_m = [], [], [], [], []
        for (t, mv), (_, sv) in zip(moon, sun):
            rm = math.sqrt(sum(c * c for c in mv))
            rs = math.sqrt(sum(c * c for c in sv))
            core = 1.01 * math.asin(EARTH_RADIUS_KM / rm) + math.asin(EARTH_RADIUS_KM / rs)
            sun_radius = math.asin(SUN_RADIUS_KM / rs)
            times.append(t)
            m.append(angle(mv, tuple(-c for c in sv)))
            umbra.append(core - sun_radius)
            penumbra.append(core + sun_radius)
            s_m.append(math.asin(K_OUTER * EARTH_RADIUS_KM / rm))
        if min(m[i] - penumbra[i] - s_m[i] for i in range(len(m))) >= 0:
            continue
        limits = [("penumbral", [p + s for p, s in zip(penumbra, s_m)]), ("partial", [u + s for u, s in zip(umbra, s_m)]),
                  ("total", [u - s for u, s in zip(umbra, s_m)])]
        for name, limit in limits:
            contacts = roots(times, [a - b for a, b in zip(m, limit)])
            if len(contacts) == 2:
                rows.append(["lunar", "-", "", "", name + "_begin", "%.7f" % contacts[0]])
                rows.append(["lunar", "-", "", "", name + "_end", "%.7f" % contacts[1]])


def solar_eclipses(rows):
    step = 30.0 / 86400.0
    for name, lat, lon, jd in SOLAR_CASES:
        first = jd - 0.25
        count = int(0.5 / step)
        moon = body_track("moon", first, count, step, (lat, lon))
        sun = body_track("sun", first, count, step, (lat, lon))
        times, outer, inner, kinds = [], [], [], []
        for (t, mv), (_, sv) in zip(moon, sun):
            rm = math.sqrt(sum(c * c for c in mv))
            rs = math.sqrt(sum(c * c for c in sv))
            d = angle(mv, sv)
            s = math.asin(SUN_RADIUS_KM / rs)
            m = math.asin(K_OUTER * EARTH_RADIUS_KM / rm)
            m_inner = math.asin(K_INNER * EARTH_RADIUS_KM / rm)
            times.append(t)
            outer.append(d - (s + m))
            inner.append(d - abs(m_inner - s))
            kinds.append("total" if m_inner > s else "annular")
        first_last = roots(times, outer)
        central = roots(times, inner)
        if len(first_last) != 2:
            raise SystemExit("no eclipse at %s near JD %.2f" % (name, jd))
        best = min(range(len(inner)), key=lambda i: inner[i])
        kind = kinds[best] if central else "partial"
        place = [name, "%.4f" % lat, "%.4f" % lon]
        rows.append(["solar"] + place + ["kind_" + kind, "%.7f" % times[best]])
        rows.append(["solar"] + place + ["begin", "%.7f" % first_last[0]])
        if len(central) == 2:
            rows.append(["solar"] + place + ["central_begin", "%.7f" % central[0]])
            rows.append(["solar"] + place + ["central_end", "%.7f" % central[1]])
        rows.append(["solar"] + place + ["end", "%.7f" % first_last[1]])


# Path limits: (eclipse, JD near the maximum there, longitude, a latitude inside the central path,
# one outside, the side's name).
LIMITS = [
    ("2024-04-08", 2460409.28, -96.80, 32.78, 34.5, "north"),
    ("2024-04-08", 2460409.28, -96.80, 32.78, 29.5, "south"),
    ("2026-08-12", 2461265.27, -3.70, 41.5, 40.42, "south"),
    ("2027-08-02", 2461619.92, 32.6396, 25.6872, 27.5, "north"),
]


def central_margin(lat, lon, jd):
    """The least of d - |m' - s| (radians) near the maximum at a place: below zero inside a path."""
    step = 10.0 / 86400.0
    first = jd - 0.04
    count = int(0.08 / step)
    moon = body_track("moon", first, count, step, (lat, lon))
    sun = body_track("sun", first, count, step, (lat, lon))
    best = None
    for (t, mv), (_, sv) in zip(moon, sun):
        rm = math.sqrt(sum(c * c for c in mv))
        rs = math.sqrt(sum(c * c for c in sv))
        value = angle(mv, sv) - abs(math.asin(K_INNER * EARTH_RADIUS_KM / rm) - math.asin(SUN_RADIUS_KM / rs))
        best = value if best is None else min(best, value)
    return best


def path_limits(rows):
    for eclipse, jd, lon, inside, outside, side in LIMITS:
        if not (central_margin(inside, lon, jd) < 0 < central_margin(outside, lon, jd)):
            raise SystemExit("limit of %s %s not bracketed" % (eclipse, side))
        for _ in range(30):
            middle = 0.5 * (inside + outside)
            if central_margin(middle, lon, jd) < 0:
                inside = middle
            else:
                outside = middle
        rows.append(["limit", eclipse + "_" + side, "%.7f" % (0.5 * (inside + outside)), "%.4f" % lon, "limit",
                     "%.7f" % jd])


def write_eclipses():
    rows = []
    lunar_eclipses(rows)
    solar_eclipses(rows)
    path_limits(rows)
    with ECLIPSES.open("w", newline="", encoding="ascii") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["eclipse", "place", "latitude", "longitude", "contact", "jd_tt"])
        w.writerows(rows)


def main(argv):
    what = argv[1:] or ["places", "events", "eclipses"]
    if "places" in what:
        write_places()
    if "events" in what:
        events()
    if "eclipses" in what:
        write_eclipses()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
