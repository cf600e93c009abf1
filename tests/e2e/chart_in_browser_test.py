#!/usr/bin/env python3
"""The chart of days (--svg) as a reader sees it: written by the program, checked by xmllint
(well-formed, and valid against the SVG 1.1 DTD of Debian's w3c-sgml-lib when it is installed),
rendered by a real browser (Debian's Chromium, headless) and read back pixel by pixel.

- Tromsø, a year on the zone's rules: the midnight sun (21 June at 00:30 and at 12:30 in the day's
  shade), the polar night (21 December at 12:30 civil twilight, at 00:30 night) and the equinox
  (20 March: day at 12:30, night at 00:30, the Sun 20 degrees down).
- The equator, a month on UTC: day at 12:30, night at 00:30.
- London, a month on the zone's rules: the sunrise curve is an hour lower on the clock on 29
  March 2026, the day the clocks go forward, than on the day before.

The picture is mapped with the plot rectangle's attributes (<rect id="plot">) and the screenshot's
size (the window has the SVG's size). The PNG is decoded by ImageMagick's convert (to PPM).
Without Chromium, xmllint or convert the test is skipped (status 77) on a developer's machine and
fails under continuous integration (CI set in the environment).

Usage: chart_in_browser_test.py <velkaris executable>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

SVG_NS = "{http://www.w3.org/2000/svg}"
SVG11_DTD = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-SVG11-20110816/svg11.dtd"
# The shades of src/report/year_chart_svg.h, night to day.
SHADES = {"night": (0x0E, 0x15, 0x28), "astronomical": (0x33, 0x47, 0x6E), "nautical": (0x60, 0x78, 0x9F),
          "civil": (0xA3, 0xB4, 0xC9), "day": (0xFB, 0xE3, 0x8A)}
SUN_CURVE = (0xD5, 0x5E, 0x00)
ELEMENTS = {"svg", "title", "rect", "text", "path", "g", "line", "circle"}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)


def missing(tool):
    """Skips the test for a missing tool, or fails it under continuous integration."""
    if os.environ.get("CI"):
        print(f"FAIL: {tool} is missing (install the Makefile's TEST_PACKAGES)")
        sys.exit(1)
    print(f"SKIP: {tool} is missing; the chart is not rendered in a browser (Debian: apt-get install chromium "
          "libxml2-utils imagemagick)")
    sys.exit(77)


def run_program(program, work, name, arguments):
    path = os.path.join(work, name + ".svg")
    run = subprocess.run([program, *arguments, "--svg", path], cwd=work, capture_output=True, text=True,
                         env={**os.environ, "TZ": "UTC"}, timeout=60)
    if run.returncode != 0:
        print(run.stderr)
        sys.exit(f"FAIL: the program failed for {name}")
    return path


def check_structure(path):
    """xmllint, then the elements: the SVG namespace, a known set of elements, one plot rectangle."""
    lint = subprocess.run(["xmllint", "--nonet", "--noout", path], capture_output=True, text=True)
    check(lint.returncode == 0, f"xmllint: {path} is not well-formed: {lint.stderr}")
    if os.path.exists(SVG11_DTD):
        valid = subprocess.run(["xmllint", "--nonet", "--noout", "--dtdvalid", SVG11_DTD, path], capture_output=True,
                               text=True)
        check(valid.returncode == 0, f"xmllint: {path} is not valid SVG 1.1: {valid.stderr[:2000]}")
    else:
        print(f"note: {SVG11_DTD} is missing (Debian w3c-sgml-lib): only the structure is checked")
    root = ElementTree.parse(path).getroot()
    check(root.tag == SVG_NS + "svg" and root.get("version") == "1.1", "the root is not an SVG 1.1 svg element")
    plots = []
    for element in root.iter():
        check(element.tag.startswith(SVG_NS) and element.tag[len(SVG_NS):] in ELEMENTS,
              f"unexpected element {element.tag}")
        check(not any("href" in name for name in element.attrib), "a link to another resource")
        if element.get("id") == "plot":
            plots.append(element)
    check(len(plots) == 1 and plots[0].tag == SVG_NS + "rect", "not exactly one <rect id=\"plot\">")
    plot = {key: float(plots[0].get(key)) for key in ("x", "y", "width", "height")}
    return int(root.get("width")), int(root.get("height")), plot


def render(svg, size, work):
    """The browser's picture of the SVG at its own size: (width, height, rows of RGB bytes)."""
    png = svg[:-4] + ".png"
    profile = tempfile.mkdtemp(dir=work)
    home = {"HOME": profile, "XDG_CONFIG_HOME": profile, "XDG_CACHE_HOME": profile}
    subprocess.run([CHROMIUM, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                    "--disable-background-networking", "--disable-component-update", "--disable-sync",
                    "--hide-scrollbars", f"--user-data-dir={profile}", f"--screenshot={png}",
                    f"--window-size={size[0]},{size[1]}", "file://" + svg],
                   capture_output=True, env={**os.environ, **home}, timeout=120)
    if not os.path.exists(png):
        sys.exit(f"FAIL: Chromium wrote no screenshot of {svg}")
    ppm = subprocess.run(["convert", png, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    fields = ppm.split(maxsplit=4)  # P6, width, height, maximum, pixels
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    return width, height, pixels


class Picture:
    def __init__(self, svg, work, columns):
        self.svg = svg
        self.svg_width, self.svg_height, self.plot = check_structure(svg)
        self.width, self.height, self.pixels = render(svg, (self.svg_width, self.svg_height), work)
        self.scale = self.width / self.svg_width
        check(abs(self.height - self.svg_height * self.scale) < 2, f"{svg}: screenshot of {self.width}x{self.height}")
        self.columns = columns

    def rgb(self, x, y):
        i = 3 * (int(y) * self.width + int(x))
        return tuple(self.pixels[i:i + 3])

    def x(self, column, fraction):
        """The pixel column at a fraction of a day's column (away from the Moon's bar on its right)."""
        return (self.plot["x"] + (column + fraction) * self.plot["width"] / self.columns) * self.scale

    def y(self, hour):
        return (self.plot["y"] + hour / 24.0 * self.plot["height"]) * self.scale

    def hour(self, y):
        """The clock hour of a pixel row."""
        return (y / self.scale - self.plot["y"]) / self.plot["height"] * 24.0

    def shade(self, column, hour):
        colour = self.rgb(self.x(column, 0.25), self.y(hour))
        name = min(SHADES, key=lambda n: distance(SHADES[n], colour))
        return name if distance(SHADES[name], colour) < 30 else f"{name}? {colour}"

    def curve_y(self, column, from_hour, to_hour):
        """The mean pixel row of the sunrise/sunset curve's colour in a column between two hours."""
        x = self.x(column, 0.3)
        rows = [y for y in range(int(self.y(from_hour)), int(self.y(to_hour)))
                if distance(self.rgb(x, y), SUN_CURVE) < 60]
        return sum(rows) / len(rows) if rows else None


def distance(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


def check_shades(picture, name, cells):
    for column, hour, expected in cells:
        found = picture.shade(column, hour)
        check(found == expected, f"{name}: day {column} at {hour} h is {found}, not {expected}")


def main():
    program = os.path.abspath(sys.argv[1])
    for tool in ("xmllint", "convert"):
        if shutil.which(tool) is None:
            missing(tool)
    global CHROMIUM
    CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")
    if CHROMIUM is None:
        missing("chromium")
    work = tempfile.mkdtemp(prefix="velkaris-chart-")
    try:
        shutil.copy(program, work)  # the parameter file is written beside the copy
        program = os.path.join(work, os.path.basename(program))
        tromso = run_program(program, work, "tromso", ["--coords", "69.65 18.96", "--timezone", "europe/oslo",
                                                         "--dst", "--start", "01-01-2026", "--days", "365"])
        equator = run_program(program, work, "equator", ["--coords", "0 0", "--timezone", "utc", "--start",
                                                           "01-03-2026", "--days", "31"])
        london = run_program(program, work, "london", ["--coords", "51.5 -0.13", "--timezone", "europe/london",
                                                         "--dst", "--start", "15-03-2026", "--days", "31"])
        size = os.path.getsize(tromso)
        check(size < 400 * 1024, f"a year's chart is {size} bytes")
        started = time.monotonic()
        year = Picture(tromso, work, 365)
        month = Picture(equator, work, 31)
        change = Picture(london, work, 31)
        rendered = time.monotonic() - started
        # Days of 2026 from 1 January: 20 March is 78, 21 June 171, 21 December 354.
        check_shades(year, "Tromsø", [(171, 0.5, "day"), (171, 12.5, "day"), (354, 12.5, "civil"),
                                      (354, 0.5, "night"), (78, 12.5, "day"), (78, 0.5, "night")])
        # 20 March is the 20th day of the month (column 19).
        check_shades(month, "equator", [(19, 12.5, "day"), (19, 0.5, "night"), (5, 12.5, "day"), (5, 23.5, "night")])
        # Columns 13 and 14: 28 and 29 March 2026; sunrise about 05:45 GMT, then 06:43 BST.
        before, after = change.curve_y(13, 4.0, 8.5), change.curve_y(14, 4.0, 8.5)
        check(before is not None and after is not None, "London: no sunrise curve found")
        if before is not None and after is not None:
            shift = change.hour(after) - change.hour(before)
            check(abs(shift - (1.0 - 2.0 / 60.0)) < 0.1, f"London: the sunrise curve moves {shift:.2f} h on 29 March")
            check(abs(change.hour(before) - 5.75) < 0.15,
                  f"London: sunrise on 28 March drawn at {change.hour(before):.2f} h")
        print(f"year chart {size} bytes; three charts rendered by Chromium and read back in {rendered:.1f} s")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
