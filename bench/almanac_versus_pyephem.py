#!/usr/bin/python3
"""A year's table of days for one place: Velkaris's benchmark figure against PyEphem computing
the same year's events in-process, in the same run, and the ratio.

Usage: bench/almanac_versus_pyephem.py [build directory]   (default: build)

Velkaris: the CPU time of bench_almanac's TableOfDays/Paris/365 (Google Benchmark, its own
repetitions): every event of 365 days at Paris (48.86 N, 2.35 E), days from 00:00 at UTC+1.
PyEphem (Debian python3-ephem; skipped with a note where it is missing): the same days' ten event
columns, each searched through the year with next_rising / next_setting under the same
definitions (no refraction model, horizon -0:50 / -6 / -12 / -18 for the Sun's centre, -0:34
for the Moon's upper limb), best CPU time of three runs.
"""
import json
import subprocess
import sys
import time

PLACE = ("48.86", "2.35")
FIRST = "2025/12/31 23:00:00"  # 2026-01-01 00:00 at UTC+1
DAYS = 365


def velkaris_milliseconds(build):
    result = subprocess.run(
        [f"{build}/bench/bench_almanac", "--benchmark_filter=TableOfDays/Paris/365",
         "--benchmark_format=json", "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
        check=True, capture_output=True, text=True)
    for run in json.loads(result.stdout)["benchmarks"]:
        if run.get("aggregate_name") == "median":
            scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
            return run["cpu_time"] * scale
    raise RuntimeError("no median in the benchmark's output")


def pyephem_year(ephem):
    """The ten event columns of the year; returns how many events were found."""
    start = ephem.Date(FIRST)
    end = ephem.Date(start + DAYS)
    columns = [(ephem.Sun, "-0:50", True), (ephem.Sun, "-6", True), (ephem.Sun, "-12", True),
               (ephem.Sun, "-18", True), (ephem.Moon, "-0:34", False)]
    count = 0
    for body_class, horizon, use_center in columns:
        body = body_class()
        observer = ephem.Observer()
        observer.lat, observer.lon = PLACE
        observer.elevation = 0
        observer.pressure = 0
        observer.horizon = horizon
        for search in (observer.next_rising, observer.next_setting):
            t = start
            while t < end:
                try:
                    t = ephem.Date(search(body, start=t, use_center=use_center) + 1.0 / 1440)
                    count += t < end
                except ephem.CircumpolarError:
                    t = ephem.Date(observer.next_antitransit(body, start=t) + 1.0 / 86400)
    return count


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    velkaris = velkaris_milliseconds(build)
    print(f"Velkaris, 365-day table at Paris (every event):   {velkaris:8.2f} ms CPU")
    try:
        import ephem
    except ImportError:
        print("PyEphem (python3-ephem) is not installed: no comparison.")
        return
    best = float("inf")
    for _ in range(3):
        started = time.process_time()
        events = pyephem_year(ephem)
        best = min(best, time.process_time() - started)
    print(f"PyEphem {ephem.__version__}, the same year's {events} events:      {best * 1000:8.2f} ms CPU")
    print(f"Ratio: Velkaris is {best * 1000 / velkaris:.1f} times faster")


if __name__ == "__main__":
    main()
