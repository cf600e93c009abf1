#!/usr/bin/python3
"""Reference equinoxes and solstices for tests/almanac, from python3-ephem (a checking tool only;
the program never calls it), written to data/reference_seasons.csv.

Usage: /usr/bin/python3 tools/reference_seasons.py [output.csv]
       /usr/bin/python3 tools/reference_seasons.py --check [data/reference_seasons.csv]

For every year from 1900 to 2100: PyEphem's next_vernal_equinox, next_summer_solstice,
next_autumnal_equinox and next_winter_solstice from the year's first day. PyEphem finds the
instant at which the Sun's apparent geocentric right ascension of date reaches 0, 6, 12 or 18
hours; the program the instant at which its apparent ecliptic longitude reaches 0, 90, 180 or 270
degrees. The two agree at the solstices whatever the Sun's latitude (a fraction of an
arcsecond) and differ by at most about 10 s at the equinoxes. Each row gives the instant in
PyEphem's UT (taken as UTC) and the Delta T PyEphem used, so that a test can compare in TT,
apart from the two programs' Delta T.

With --check the rows are computed again and compared with the file: exit status 1 when they
differ by more than a millisecond or the file's rows are not those of this script.
"""
import platform
import sys

import ephem

FIRST_YEAR = 1900
LAST_YEAR = 2100
SEARCHES = [ephem.next_vernal_equinox, ephem.next_summer_solstice, ephem.next_autumnal_equinox,
            ephem.next_winter_solstice]
UNIX_EPOCH = ephem.Date("1970/1/1")


def rows():
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for quarter, search in enumerate(SEARCHES):
            date = search("%d/1/1" % year)
            utc = (float(date) - float(UNIX_EPOCH)) * 86400.0
            yield quarter, utc, ephem.delta_t(date)


def header():
    return [
        "# Reference equinoxes and solstices for tests/almanac, written by tools/reference_seasons.py",
        "# PyEphem %s (Debian python3-ephem), Python %s" % (ephem.__version__, platform.python_version()),
        "# Years %d to %d. quarter: 0 March equinox, 1 June solstice, 2 September equinox," % (FIRST_YEAR, LAST_YEAR),
        "# 3 December solstice (the Sun's apparent right ascension of date at 0, 6, 12, 18 h);",
        "# utc: Unix seconds of PyEphem's UT (taken as UTC); delta_t: PyEphem's TT - UT, seconds.",
        "quarter,utc,delta_t",
    ]


def lines():
    return header() + ["%d,%.3f,%.3f" % row for row in rows()]


def check(path):
    with open(path) as f:
        stored = [line.rstrip("\n") for line in f if not line.startswith("#")]
    fresh = [line for line in lines() if not line.startswith("#")]
    if len(stored) != len(fresh) or stored[0] != fresh[0]:
        print("%s: %d rows, expected %d" % (path, len(stored), len(fresh)))
        return 1
    for a, b in zip(stored[1:], fresh[1:]):
        x, y = a.split(","), b.split(",")
        if x[0] != y[0] or abs(float(x[1]) - float(y[1])) > 1e-3:
            print("%s: %s differs from %s" % (path, a, b))
            return 1
    print("%s: %d rows as computed" % (path, len(stored) - 1))
    return 0


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--check":
        return check(sys.argv[2] if len(sys.argv) > 2 else "data/reference_seasons.csv")
    out = open(sys.argv[1], "w") if len(sys.argv) > 1 else sys.stdout
    out.write("\n".join(lines()) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
