#!/usr/bin/python3
"""Writes data/reference_rise_set.csv: rise and set instants of the Sun and the Moon from
python3-ephem (Debian; a checking tool, never used by the program) for a grid of places and
dates, read by tests/calculators/rise_set_reference_test.cpp.

Usage: reference_rise_set_grid.py [--check]
With --check nothing is written: the file is parsed and its grid checked, and when the installed
python3-ephem is the version that wrote it, its rows are computed again and must match; the exit
status is 1 on any difference.

Each row holds, for one body, place and moment, the previous and next rise and set as found by
tools/reference_rise_set.py (the calculators' definitions: the Sun's centre 50' below the
horizon, the Moon's topocentric upper limb 34' below it, no refraction model, sea level).
The moment is the 15th of each month of 2024 at 12:00 UTC, moved on by whole hours while one of
the four events lies within MARGIN_SECONDS of the moment or of the edges of the 48-hour window
around it, so that which side of the moment (or of an edge) an event falls on does not hang on
the few minutes a low-precision theory may err by.
"""
import csv
import datetime
import io
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "data" / "reference_rise_set.csv"

# (name, latitude, longitude) in degrees, north and east positive: equator to 71 degrees on both
# hemispheres and all round the globe; above about 62 degrees the Moon, above 65.7 degrees the
# Sun can stay up or down all day.
PLACES = (
    ("Quito", -0.18, -78.47), ("Singapore", 1.29, 103.85), ("Nairobi", -1.29, 36.82),
    ("Lima", -12.05, -77.04), ("Darwin", -12.46, 130.84), ("Mumbai", 19.08, 72.88),
    ("Honolulu", 21.31, -157.86), ("Kuwait", 29.3, 47.9), ("Cape Town", -33.9, 18.4),
    ("Sydney", -33.87, 151.21), ("Buenos Aires", -34.6, -58.38), ("Tokyo", 35.68, 139.69),
    ("Los Angeles", 34.05, -118.24), ("Auckland", -36.85, 174.76), ("Madrid", 40.42, -3.7),
    ("New York", 40.71, -74.01), ("Vancouver", 49.28, -123.12), ("Amsterdam", 52.37, 4.89),
    ("Ushuaia", -54.8, -68.3), ("Moscow", 55.76, 37.62), ("Anchorage", 61.22, -149.9),
    ("Yakutsk", 62.03, 129.73), ("Reykjavik", 64.15, -21.94), ("Tromso", 69.65, 18.96),
    ("Rothera", -67.57, -68.13), ("Utqiagvik", 71.29, -156.79),
)
BODIES = ("sun", "moon")
YEAR, DAY, HOUR = 2024, 15, 12
HALF_WINDOW_SECONDS = 24 * 3600
MARGIN_SECONDS = 20 * 60

EVENTS = ("previous_rise", "previous_set", "next_rise", "next_set")
COLUMNS = ("body", "place", "latitude", "longitude", "moment_utc", "moment") + tuple(
    name for event in EVENTS for name in (event, event + "_azimuth"))
NONE_REASONS = ("always_up", "never_up")  # as tools/reference_rise_set.py names them


def header_lines(version):
    command = " ".join(["tools/reference_rise_set_grid.py"] + sys.argv[1:])
    return [
        "# Reference rise and set instants of the Sun and the Moon.",
        "# tool: tools/reference_rise_set_grid.py (events by tools/reference_rise_set.py)",
        f"# python3-ephem: {version}",
        f"# generated: {datetime.date.today().isoformat()}",
        f"# command: {command}",
        "# definitions: observer at sea level, no refraction model (pressure 0); Sun: geometric centre",
        "#   50' below the horizon; Moon: topocentric upper limb 34' below the horizon.",
        "# moment: 2024-MM-15 12:00 UTC, moved on by whole hours while an event lies within",
        f"#   {MARGIN_SECONDS // 60} minutes of the moment or of the moment +-24 h.",
        "# columns: moment and events in UTC seconds since 1970-01-01 (rounded to the second), azimuths",
        "#   in degrees from north through east (0.01); an event python3-ephem does not find is",
        "#   none:always_up or none:never_up, with an empty azimuth.",
    ]


def ambiguous(moment, events):
    edges = (moment - HALF_WINDOW_SECONDS, moment, moment + HALF_WINDOW_SECONDS)
    return any(when is not None and abs(when - edge) < MARGIN_SECONDS for _, when, _ in events for edge in edges)


def place_rows(body, place, latitude, longitude):
    """Yields the rows of one body and place, month by month."""
    from reference_rise_set import events  # imports python3-ephem, which --check can do without
    for month in range(1, 13):
        start = datetime.datetime(YEAR, month, DAY, HOUR, tzinfo=datetime.timezone.utc)
        moment = int(start.timestamp())
        found = events(body, latitude, longitude, moment)
        while ambiguous(moment, found):
            moment += 3600
            found = events(body, latitude, longitude, moment)
        fields = [body, place, f"{latitude:g}", f"{longitude:g}",
                  datetime.datetime.fromtimestamp(moment, datetime.timezone.utc).strftime("%Y-%m-%dT%H:%M:%SZ"),
                  str(moment)]
        for _, when, azimuth in found:
            if when is None:
                fields += ["none:" + azimuth, ""]
            else:
                fields += [str(round(when)), f"{azimuth:.2f}"]
        yield fields


def compute_rows():
    return [fields for body in BODIES for place in PLACES for fields in place_rows(body, *place)]


def render(version, rows):
    out = io.StringIO()
    out.write("\n".join(header_lines(version)) + "\n")
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(COLUMNS)
    writer.writerows(rows)
    return out.getvalue()


def parse(text):
    """Returns (python3-ephem version, rows) of the file, or raises ValueError."""
    lines = text.splitlines()
    comments = [line for line in lines if line.startswith("#")]
    version = next((line.split(":", 1)[1].strip() for line in comments if line.startswith("# python3-ephem:")), None)
    if version is None:
        raise ValueError("no python3-ephem version in the header")
    table = list(csv.reader(line for line in lines if not line.startswith("#")))
    if not table or tuple(table[0]) != COLUMNS:
        raise ValueError("the column line is not " + ",".join(COLUMNS))
    rows = table[1:]
    expected = [(body, place[0]) for body in BODIES for place in PLACES for _ in range(12)]
    if [tuple(fields[:2]) for fields in rows] != expected:
        raise ValueError(f"the rows are not the grid of {len(BODIES)} bodies x {len(PLACES)} places x 12 months")
    for number, fields in enumerate(rows, start=1):
        if len(fields) != len(COLUMNS):
            raise ValueError(f"row {number}: {len(fields)} fields")
        if not (-90 <= float(fields[2]) <= 90 and -180 <= float(fields[3]) <= 180):
            raise ValueError(f"row {number}: bad place {fields[2]}, {fields[3]}")
        moment = int(fields[5])
        for index in range(6, len(COLUMNS), 2):
            when, azimuth = fields[index], fields[index + 1]
            if when.startswith("none:"):
                if when[5:] not in NONE_REASONS or azimuth:
                    raise ValueError(f"row {number}: bad {COLUMNS[index]} {when!r} {azimuth!r}")
            elif not 0 <= float(azimuth) < 360 or (int(when) < moment) != COLUMNS[index].startswith("previous"):
                raise ValueError(f"row {number}: bad {COLUMNS[index]} {when!r} {azimuth!r}")
    return version, rows


def check():
    try:
        version, rows = parse(OUTPUT.read_text())
    except (OSError, ValueError) as error:
        print(f"{OUTPUT}: {error}", file=sys.stderr)
        return 1
    try:
        import ephem
    except ImportError:
        print(f"{OUTPUT} parses; python3-ephem is not installed, rows not computed again")
        return 0
    if ephem.__version__ != version:
        print(f"{OUTPUT} parses; it was written by python3-ephem {version}, not the installed "
              f"{ephem.__version__}: rows not computed again")
        return 0
    if compute_rows() != rows:
        print(f"{OUTPUT} differs from what python3-ephem {version} gives: run {pathlib.Path(__file__).name}",
              file=sys.stderr)
        return 1
    print(f"{OUTPUT} parses and matches python3-ephem {version}")
    return 0


def main():
    if sys.argv[1:] == ["--check"]:
        return check()
    if sys.argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    import ephem
    OUTPUT.write_text(render(ephem.__version__, compute_rows()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
