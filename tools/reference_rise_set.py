#!/usr/bin/python3
"""Reference rise and set instants for the calculators' tests, from python3-ephem (a checking
tool only; the program never calls it).

Usage: reference_rise_set.py sun|moon LATITUDE LONGITUDE "YYYY-MM-DD HH:MM:SS" (UTC)

The rise/set definitions match the calculators: for the Sun, the geometric centre 50' below the
horizon (no refraction model); for the Moon, the topocentric upper limb 34' below the horizon with
no refraction model (the geocentric centre at 0.7275 x parallax - 0.567 degrees, Meeus chapter 15).
Prints the previous and next rise and set around the moment as UTC seconds since 1970 and
azimuths in degrees. tools/reference_rise_set_grid.py writes the same for a grid of places and
dates into a data file.
"""
import math
import sys

import ephem

# ephem dates count days from 1899-12-31 12:00 UTC.
UNIX_EPOCH = ephem.Date("1970/1/1")
SEARCHES = (("previous rise", "previous_rising"), ("previous set", "previous_setting"),
            ("next rise", "next_rising"), ("next set", "next_setting"))
# python3-ephem's errors when the body does not reach the horizon near the event sought.
NO_EVENT = {ephem.AlwaysUpError: "always_up", ephem.NeverUpError: "never_up"}


def unix_seconds(date):
    """UTC seconds since 1970 of an ephem date, not rounded."""
    return (float(date) - UNIX_EPOCH) * 86400


def ephem_date(seconds):
    """The ephem date of UTC seconds since 1970."""
    return ephem.Date(UNIX_EPOCH + seconds / 86400)


def observer(latitude, longitude, date):
    """An observer at sea level with no refraction model; latitude and longitude in degrees."""
    place = ephem.Observer()
    place.lat, place.lon = math.radians(latitude), math.radians(longitude)
    place.elevation = 0
    place.pressure = 0
    place.date = date
    return place


def events(body_name, latitude, longitude, seconds):
    """The previous and next rise and set around `seconds` (UTC seconds since 1970), in the order
    of SEARCHES: (label, UTC seconds since 1970, azimuth in degrees) for an event, (label, None,
    reason) where python3-ephem finds the body always above or below the horizon."""
    place = observer(latitude, longitude, ephem_date(seconds))
    if body_name == "sun":
        body, place.horizon, centre = ephem.Sun(), "-0:50", True
    elif body_name == "moon":
        body, place.horizon, centre = ephem.Moon(), "-0:34", False
    else:
        raise ValueError(f"unknown body {body_name!r}")
    found = []
    for label, method in SEARCHES:
        try:
            when = getattr(place, method)(body, use_center=centre)
        except (ephem.AlwaysUpError, ephem.NeverUpError) as error:
            found.append((label, None, NO_EVENT[type(error)]))
            continue
        body.compute(observer(latitude, longitude, when))
        found.append((label, unix_seconds(when), math.degrees(float(body.az))))
    return found


def main():
    body_name, latitude, longitude, moment_text = sys.argv[1:5]
    seconds = unix_seconds(ephem.Date(moment_text.replace("-", "/")))
    for label, when, azimuth in events(body_name, float(latitude), float(longitude), seconds):
        if when is None:
            print(f"{label}: none ({azimuth})")
        else:
            print(f"{label}: {ephem_date(when)} UTC = {when:.0f} s, azimuth {azimuth:.2f}")


if __name__ == "__main__":
    main()
