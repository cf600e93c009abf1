#pragma once
// The further events of an observer's schedule, beside the table of days' risings, settings and
// twilights (almanac.h), by the same definitions (topocentric, no refraction, the observer at sea
// level on the reference ellipsoid) and the same method (hourly samples, every crossing bracketed
// and refined to 1 ms by Brent's method, grazes located; crossing_search.h):
// - moon_transit, moon_lower_transit, solar_midnight: the body's centre through the observer's
//   meridian plane, westwards above the pole (the upper transit, topocentric hour angle 0) or
//   eastwards below it (the lower transit, 12 h), with the centre's altitude then;
// - sun_azimuth, moon_azimuth: the body's centre in the vertical plane of a chosen azimuth, on that
//   azimuth's side, while the body is above the horizon (the Sun's centre above the sunrise
//   altitude, the Moon's upper limb above the moonrise altitude, each less the dip): below it the
//   azimuth is passed too, but no event is listed. The event carries the azimuth and the centre's
//   altitude. A body that passes the chosen azimuth more than once in a day (near the zenith in
//   the tropics, where the azimuth turns back) has an event each time;
// - moon_altitude_rising, moon_altitude_setting: the Moon's centre through a chosen altitude;
// - dark_begin, dark_end: the dark window, the Sun's centre below -18 degrees and the Moon's upper
//   limb below the moonrise altitude, or, with a fraction chosen, the Moon down or its illuminated
//   fraction (Meeus 48, geocentric) below it; the events are the crossings the window is made of
//   (astronomical dusk and dawn, moonrise and moonset, the fraction's crossings found on 6-hour
//   samples), each with the Moon's illuminated fraction.
// Times are UTC seconds since 1970 (UT1 taken as UTC for the sidereal time).
//
// Accuracy against PyEphem 4.1.4 set to these definitions, every event of 2026 at 12 places from
// the equator to 70 degrees (tests/almanac/reference_schedule_test.cpp): solar midnight and the
// Sun's azimuths and altitudes (shadow ratios among them) largest 0.4 s, RMS 0.03 s; the Moon's
// transits largest 0.3 s, its altitudes 2.1 s, its azimuths 1.1 s (RMS 0.2 to 0.3 s), apart from
// grazes: an altitude barely reached, or an azimuth passed slowly (the Moon near the equator
// setting almost along the west point's vertical), where a second is less than an arcsecond; the
// dark windows within 2.5 s, and within 6 s where a fraction's crossing bounds them (the
// fraction moves 1e-6 a second). No event is missing or extra.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "almanac/crossing_search.h"
#include "almanac/events.h"
#include "almanac/observer_sky.h"
#include "almanac/sky_definitions.h"

namespace almanac {

// The conditions a dark window is made of, and a change of one of them.
enum class DarkCondition : std::uint8_t { SunLow, MoonDown, MoonDim };
struct DarkConditions {
  bool sunLow = false;    // the Sun's centre below -18 degrees
  bool moonDown = false;  // the Moon's upper limb below the moonrise altitude
  bool moonDim = false;   // the Moon's illuminated fraction below the chosen fraction
  bool dark() const { return sunLow && (moonDown || moonDim); }
};
struct DarkChange {
  double time = 0.0;  // UTC seconds
  DarkCondition condition = DarkCondition::SunLow;
  bool holds = false;  // the condition holds from then on
};

// dark_begin and dark_end where the conditions, as they stand at the start and change at each of
// `changes` (in time order), make the sky dark or end it.
std::vector<Event> darkWindowEvents(DarkConditions atStart, std::span<const DarkChange> changes);

// What the schedule's search reads from the table's own searches.
struct ScheduleSky {
  const Sky& sky;
  const ApparentPlaceTable& table;
  double sunHorizonSin;                      // the sine of the sunrise altitude less the dip
  std::span<const Crossing> sunCrossings;    // the Sun's crossings of the table's levels, time order
  std::size_t sunDarkLevel;                  // the level of -18 degrees among them
  std::span<const Crossing> moonCrossings;   // the Moon's upper limb through the moonrise altitude
  // The hourly samples of the table's searches, from start to end, and the bodies' places there.
  std::span<const double> sampleTimes;
  std::span<const TopocentricPlace> sunSamples;
  std::span<const TopocentricPlace> moonSamples;
};

// Every event of `settings` from start to end (UTC seconds, within the sky's table; the first and
// the last sample), in time order.
std::vector<Event> scheduleEvents(const ScheduleSky& sky, const ScheduleSettings& settings, double start, double end);

}  // namespace almanac
