#!/usr/bin/python3
"""Reference rise and set instants for the calculators' tests, from python3-ephem (a checking
tool only; the program never calls it).

Usage: reference_rise_set.py sun|moon LATITUDE LONGITUDE "YYYY-MM-DD HH:MM:SS" (UTC)

The rise/set definitions match the calculators: for the Sun, the geometric centre 50' below the
horizon (no refraction model); for the Moon, the topocentric upper limb 34' below the horizon with
no refraction model (the geocentric centre at 0.7275 x parallax - 0.567 degrees, Meeus chapter 15).
Prints the previous and next rise and set around the moment as UTC seconds since 1970 and
azimuths in degrees.
"""
import calendar
import sys

import ephem


def main():
    body_name, latitude, longitude, moment_text = sys.argv[1:5]
    observer = ephem.Observer()
    observer.lat, observer.lon = latitude, longitude
    observer.elevation = 0
    observer.pressure = 0
    observer.date = ephem.Date(moment_text.replace("-", "/"))
    if body_name == "sun":
        body, observer.horizon, centre = ephem.Sun(), "-0:50", True
    else:
        body, observer.horizon, centre = ephem.Moon(), "-0:34", False
    for label, search in (("previous rise", observer.previous_rising), ("previous set", observer.previous_setting),
                          ("next rise", observer.next_rising), ("next set", observer.next_setting)):
        try:
            when = search(body, use_center=centre)
        except (ephem.AlwaysUpError, ephem.NeverUpError) as error:
            print(f"{label}: none ({type(error).__name__})")
            continue
        seconds = calendar.timegm(ephem.Date(when).tuple()[:5] + (0,)) + ephem.Date(when).tuple()[5]
        place = ephem.Observer()
        place.lat, place.lon, place.elevation, place.pressure, place.date = observer.lat, observer.lon, 0, 0, when
        body.compute(place)
        print(f"{label}: {ephem.Date(when)} UTC = {seconds:.0f} s, azimuth {float(body.az) * 57.29577951308232:.2f}")


if __name__ == "__main__":
    main()
