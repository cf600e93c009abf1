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

Usage: tools/reference_swetest.py [places|events]   (both without an argument)
"""

import csv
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
    # Cubic (Lagrange) through four samples around the sign change, solved by bisection.
    k = min(max(i - 1, 0), 1)
    xs = [rows[k + j][0] for j in range(4)]
    ys = [values[k + j] for j in range(4)]

    def cubic(x):
        total = 0.0
        for a in range(4):
            term = ys[a]
            for b in range(4):
                if b != a:
                    term *= (x - xs[b]) / (xs[a] - xs[b])
            total += term
        return total

    lo, hi = rows[i][0], rows[i + 1][0]
    for _ in range(60):
        mid = 0.5 * (lo + hi)
        if cubic(mid) <= 0.0:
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


def main(argv):
    what = argv[1:] or ["places", "events"]
    if "places" in what:
        write_places()
    if "events" in what:
        events()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
