#pragma once
// A table of days for one observer: for each local day, the Sun's twilights, rising, transit and
// setting, the Moon's risings and settings, the Moon's illuminated fraction and the principal
// phases. Pure computation; report/day_table_text.h writes the table.
//
// The caller supplies the local days as their boundaries in UTC (N + 1 instants for N days, in
// its own zone, so a day may last 23 or 25 hours); an event belongs to the day in which it
// happens, so a day may hold no event of a kind or two of them.
//
// Definitions (every altitude geometric, i.e. without refraction, and topocentric: seen from the
// observer at sea level on the reference ellipsoid, a = 6378.14 km, f = 1/298.257, Meeus,
// Astronomical Algorithms, 2nd ed., chapter 11):
// - sunrise, sunset: the Sun's centre 50' below the horizon (34' refraction, 16' semidiameter),
//   and the dip further below it for an observer above the land or sea (AlmanacSettings);
// - civil, nautical, astronomical dawn and dusk: the Sun's centre 6, 12, 18 degrees below it;
// - solar noon: the Sun's upper transit (apparent hour angle zero), with its altitude;
// - moonrise, moonset: the Moon's upper limb 34' below the horizon (refraction), the limb from
//   the topocentric semidiameter (Moon radius 0.272481 Earth radii, Meeus chapter 55), and the
//   dip further below;
// - azimuths of the body at the event, degrees from north through east, 0 to below 360;
// - day length: the time within the day during which the Sun's centre is above -50';
// - illuminated fraction of the Moon: Meeus chapter 48 (48.2 to 48.4) from the apparent
//   geocentric places of the Sun and the Moon, at the day's solar noon;
// - principal phases: the Moon's apparent geocentric ecliptic longitude minus the Sun's reaching
//   0 (new moon), 90 (first quarter), 180 (full moon), 270 degrees (last quarter), at the
//   instants of CAAPrecisePhases (ephemeris/PrecisePhases.h): the roots of the theories'
//   elongation itself, not of its interpolation.
// Positions: see apparent_places.h (Sun: complete VSOP87D with nutation and aberration; Moon:
// ELP/MPP02; IAU 2006 precession; TT from UTC with CAATimeScales). Sidereal time: CAASidereal's mean
// sidereal time of the UTC instant (UT1 taken as UTC, as in the rest of the program) plus the
// equation of the equinoxes.
//
// Method: the places are tabulated and interpolated (apparent_places.h), the observer's altitude
// sampled hourly, every crossing bracketed and refined to 1 ms by Brent's method, with grazing
// extrema located so that no pair of events is lost between samples (crossing_search.h).
//
// Accuracy against PyEphem 4.1.4 set to these definitions, every event of 2026 at 24 places
// from the equator to 70 degrees (tests/almanac/reference_almanac_test.cpp): Sun events and
// twilights RMS 0.03 s, largest 1.3 s (a twilight that barely happens, at 70 degrees); moonrise
// and moonset RMS 0.5 s, largest 6.6 s, and up to 10 s where the Moon grazes the horizon; the
// principal phases RMS 6 s in TT (the Moon's theory, good to about 10", sets these); transit
// altitudes 0.0001 degree, azimuths 0.03 degree, illuminated fraction 0.00002. A 365-day table
// costs about 8 ms (bench/bench_almanac.cpp).
//
// Instants are Instants (location/instant.h), from searches on UTC seconds since 1970-01-01
// 00:00:00 refined to the millisecond; writers round them (the table to the minute).
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "almanac/definitions.h"
#include "almanac/eclipses.h"
#include "almanac/events.h"
#include "almanac/sky_definitions.h"
#include "location/coordinates.h"
#include "location/instant.h"
#include "location/zone.h"

namespace almanac {


// The dip of the horizon for an observer `elevationMetres` above the surrounding land or sea,
// degrees: 1.76' x sqrt(metres), the geometric dip lessened by standard terrestrial refraction,
// as the nautical almanacs tabulate it. Sunrise, sunset, moonrise and moonset are then reckoned
// against the horizon lowered by it.
double horizonDipDeg(double elevationMetres);

// A further altitude of the Sun's centre (topocentric, no refraction, like the twilights) whose
// crossings a table lists, with the kinds of its rising and its setting crossing.
struct SunLevel {
  double altitudeDeg;
  EventKind rising;
  EventKind setting;
  bool reportsAltitude = false;       // its events carry altitudeDeg (a chosen altitude, a shadow ratio)
  std::optional<double> shadowRatio;  // its events carry the shadow ratio K
};

// The altitude of the Sun's centre at which a vertical object's shadow is K times its height
// (K > 0), degrees: acot(K).
double shadowRatioAltitudeDeg(double ratio);

// The two levels of a band of altitudes [lowDeg, highDeg] (the golden or the blue hour): the Sun
// enters it (`start`) rising through the lower bound or setting through the upper one, and
// leaves it (`end`) rising through the upper bound or setting through the lower one.
std::vector<SunLevel> sunBandLevels(double lowDeg, double highDeg, EventKind start, EventKind end);

// What a table computes besides its definitions.
struct AlmanacSettings {
  double horizonDipDeg = 0.0;       // lowers the horizon of sunrise, sunset, moonrise and moonset
  std::vector<SunLevel> sunLevels;  // listed in AlmanacDay::sunLevelEvents
  ScheduleSettings schedule;        // listed in AlmanacDay::scheduleEvents
};

// Why a day's list of one kind of event holds what it holds.
enum class DayState : std::uint8_t {
  Occurs,       // one event or more in the list
  AboveAllDay,  // no crossing of the altitude that day: the body stays above it the whole day
  BelowAllDay,  // no crossing: the body stays below it the whole day
  OtherDay,     // it crosses the other way that day; this way only on the day before or after
};

// The risings or settings of one kind within one day, in time order (usually one; none or two
// can happen), each with the body's azimuth.
struct DayEvents {
  DayState state = DayState::BelowAllDay;
  std::vector<Event> events;

  // The first event of the day, if any.
  std::optional<Event> first() const { return events.empty() ? std::nullopt : std::optional<Event>(events.front()); }
};

struct AlmanacDay {
  // The day's boundaries as supplied, whole Unix seconds (UTC): [startUtc, endUtc). Whole seconds
  // because a zone's offsets are looked up by them.
  std::int64_t startUtc = 0;
  std::int64_t endUtc = 0;
  bool skipped = false;  // a local day the zone's clocks jumped over: startUtc == endUtc, and
                         // nothing below is computed

  DayEvents astronomicalDawn;  // the Sun's centre rising through -18 degrees
  DayEvents nauticalDawn;      // -12
  DayEvents civilDawn;         // -6
  DayEvents sunrise;           // -50'
  // The Sun's upper transit with the altitude of its centre (topocentric, no refraction); none
  // only when the day holds no transit (a day far shorter than 24 hours).
  std::optional<Event> solarNoon;
  DayEvents sunset;
  DayEvents civilDusk;
  DayEvents nauticalDusk;
  DayEvents astronomicalDusk;
  double daylightSeconds = 0.0;  // time within the day with the Sun's centre above -50'

  DayEvents moonrise;  // AboveAllDay / BelowAllDay: the Moon up / down the whole day
  DayEvents moonset;

  double moonIlluminatedFraction = 0.0;  // 0..1
  Instant moonIlluminationTime;           // when: the solar noon, else the middle of the day

  std::vector<Event> phases;  // principal phases within the day (at most one in practice), each
                              // with the Moon's illuminated fraction at its instant

  // The crossings of AlmanacSettings::sunLevels within the day, in time order, with azimuths.
  std::vector<Event> sunLevelEvents;

  // The events of AlmanacSettings::schedule within the day, in time order.
  std::vector<Event> scheduleEvents;

  // The eclipses of the day (eclipses.h): the lunar ones whose greatest eclipse, the solar ones
  // seen from the place whose maximum there falls within it.
  std::vector<LunarEclipse> lunarEclipses;
  std::vector<SolarEclipse> solarEclipses;
};

// The Sun's and the Moon's altitudes at one instant, degrees, topocentric without refraction, by
// the table's method: the Sun's centre and the Moon's upper limb and centre; with them the
// centres' azimuths and the Moon's illuminated fraction.
struct SkyAltitudes {
  double sunCentreDeg = 0.0;
  double moonUpperLimbDeg = 0.0;
  double moonCentreDeg = 0.0;
  double sunAzimuthDeg = 0.0;   // the centres' azimuths, degrees from north through east, 0..360
  double moonAzimuthDeg = 0.0;
  double moonIlluminatedFraction = 0.0;  // Meeus chapter 48, geocentric
};
SkyAltitudes skyAltitudesAt(const Coordinates& observer, const Instant& instant);

// One record per day [boundaries[i], boundaries[i + 1]). Throws std::invalid_argument unless
// there are at least two boundaries, strictly increasing, and the observer's coordinates are
// finite with |latitude| <= 90.
std::vector<AlmanacDay> computeAlmanac(const Coordinates& observer, std::span<const std::int64_t> dayBoundariesUtc,
                                       const AlmanacSettings& settings = {});

// One record per local day of a zone (Zone::localDays): the real days are computed as above, and
// a day the zone's clocks jumped over comes back in its place as a `skipped` record at the
// instant of the jump. Throws as above for the observer when there is a real day.
std::vector<AlmanacDay> computeAlmanac(const Coordinates& observer, std::span<const LocalDay> days,
                                       const AlmanacSettings& settings = {});

// The principal phases at instants from `start` up to, not including, `end`, in time order
// (CAAPrecisePhases): a phase has one instant whatever range it is found in, so the table of days,
// the list of events, the calendars and the single-moment report export the same one. No
// illuminated fraction. Throws std::invalid_argument unless start <= end.
std::vector<Event> principalPhases(const Instant& start, const Instant& end);

// Lower-case keys for documents: "occurs", "above_all_day", "below_all_day", "other_day".
const char* dayStateKey(DayState state);

}  // namespace almanac
