#include "almanac/almanac.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "almanac/apparent_places.h"
#include "almanac/crossing_search.h"
#include "almanac/moon_illumination.h"
#include "almanac/observer_sky.h"
#include "almanac/schedule_events.h"
#include "almanac/span_places.h"
#include "constants/constants.h"
#include "ephemeris/AASidereal.h"
#include "ephemeris/PrecisePhases.h"

namespace almanac {
namespace {

using constants::kPi;
using constants::kRadiansPerDegree;

// The Sun's hour angle grows by 2 pi per solar day (within 0.03%).
constexpr double kSolarHourAngleRate = 2.0 * kPi / kSkyDay;


// The definitions' levels of the Sun, in the order 0: rise/set, 1: civil, 2: nautical,
// 3: astronomical twilight.
constexpr std::size_t kDefinedSunLevels = 4;
constexpr std::size_t kAstronomicalLevel = 3;

// The sines of the Sun's levels: the definitions' (rise/set lowered by the dip), then the
// settings' own.
std::vector<double> sunLevelSines(const AlmanacSettings& settings) {
  std::vector<double> levels = {std::sin((kSunriseAltitude - settings.horizonDipDeg) * kRadiansPerDegree),
                                std::sin(kCivilTwilightAltitude * kRadiansPerDegree),
                                std::sin(kNauticalTwilightAltitude * kRadiansPerDegree),
                                std::sin(kAstronomicalTwilightAltitude * kRadiansPerDegree)};
  for (const SunLevel& level : settings.sunLevels) levels.push_back(std::sin(level.altitudeDeg * kRadiansPerDegree));
  return levels;
}

// Every upper transit of the Sun from start to end: from the hour angle at start, the next zero
// is estimated and refined by Newton's method on the hour angle (rate 2 pi per solar day), then
// each following one from the previous plus a day.
std::vector<double> solarTransits(const Sky& sky, double start, double end) {
  std::vector<double> transits;
  const double h = sky.sunHourAngle(start);
  double t = start + (h <= 0.0 ? -h : 2.0 * kPi - h) / kSolarHourAngleRate;
  while (true) {
    for (int iteration = 0; iteration < 8; ++iteration) {
      const double step = sky.sunHourAngle(t) / kSolarHourAngleRate;
      t -= step;
      if (std::fabs(step) < kSkyTolerance) break;
    }
    if (t >= end) break;
    if (t >= start) transits.push_back(t);
    t += kSkyDay;
  }
  return transits;
}

// Every principal phase in [start, end) (UTC seconds), in time order: the phases of
// CAAPrecisePhases whose mean instant lies within a day of the range in TT (the true phase is
// within 15 hours of its mean one), kept where their instant falls in it.
std::vector<Event> phasesBetween(double start, double end) {
  std::vector<Event> phases;
  const double lastJd = Instant::fromUnixSecondsUtc(end).jdTt() + 1.0;
  for (long long quarters = CAAPrecisePhases::FirstMeanPhaseFrom(Instant::fromUnixSecondsUtc(start).jdTt() - 1.0);
       CAAPrecisePhases::MeanJDE(quarters) <= lastJd; ++quarters) {
    const Instant at = Instant::fromJdTt(CAAPrecisePhases::JDE(quarters));
    if (at.unixSecondsReal() < start || at.unixSecondsReal() >= end) continue;
    phases.push_back({principalPhaseOfQuarter(quarters), at});
  }
  return phases;
}

// The same with the Moon's illuminated fraction at each phase from the table.
std::vector<Event> findPrincipalPhases(const ApparentPlaceTable& table, double start, double end) {
  std::vector<Event> phases = phasesBetween(start, end);
  for (Event& phase : phases) {
    phase.illuminatedFraction = illuminatedFraction(table.at(phase.at.unixSecondsReal()));
  }
  return phases;
}

// An event of the day's search at UTC seconds.
Event eventAt(EventKind kind, double utc) { return {kind, Instant::fromUnixSecondsUtc(utc)}; }

// Fills the state of each list of one level from its events and, with none either way, from
// whether the body is above the level at the day's start.
void settle(DayEvents& rising, DayEvents& setting, bool aboveAtStart) {
  const DayState without = rising.events.empty() && setting.events.empty()
                               ? (aboveAtStart ? DayState::AboveAllDay : DayState::BelowAllDay)
                               : DayState::OtherDay;
  rising.state = rising.events.empty() ? without : DayState::Occurs;
  setting.state = setting.events.empty() ? without : DayState::Occurs;
}

void validate(const Coordinates& observer, std::span<const std::int64_t> boundaries) {
  if (!(std::isfinite(observer.latitude) && std::fabs(observer.latitude) <= 90.0 &&
        std::isfinite(observer.longitude))) {
    throw std::invalid_argument("almanac: latitude must lie in -90..90 and longitude be finite");
  }
  if (boundaries.size() < 2) throw std::invalid_argument("almanac: at least two day boundaries are needed");
  for (std::size_t i = 1; i < boundaries.size(); ++i) {
    if (boundaries[i] <= boundaries[i - 1]) {
      throw std::invalid_argument("almanac: day boundaries must be strictly increasing");
    }
  }
}

}  // namespace

namespace {

// The day's crossings, transits and phases, each list in time order; every day takes its own
// from the front.
struct DaySearches {
  const AlmanacSettings* settings = nullptr;
  std::vector<double> sunLevels;  // sines, as sunLevelSines gives them
  std::vector<Crossing> sunCrossings;
  std::vector<Crossing> moonCrossings;
  std::vector<double> transits;
  std::vector<Event> phases;
  std::vector<Event> schedule;
};

struct SearchCursor {
  std::vector<Crossing>::const_iterator sun;
  std::vector<Crossing>::const_iterator moon;
  std::vector<double>::const_iterator transit;
  std::vector<Event>::const_iterator phase;
  std::vector<Event>::const_iterator schedule;
};

// The Sun's crossings of the day [start, end), its events by level, and the day length from
// those of -50'.
void addSunEvents(AlmanacDay& day, const Sky& sky, const DaySearches& searches, SearchCursor& cursor) {
  static constexpr std::array<EventKind, 4> kRising = {EventKind::Sunrise, EventKind::CivilDawn,
                                                       EventKind::NauticalDawn, EventKind::AstronomicalDawn};
  static constexpr std::array<EventKind, 4> kSetting = {EventKind::Sunset, EventKind::CivilDusk,
                                                        EventKind::NauticalDusk, EventKind::AstronomicalDusk};
  const std::array<DayEvents*, 4> rising = {&day.sunrise, &day.civilDawn, &day.nauticalDawn, &day.astronomicalDawn};
  const std::array<DayEvents*, 4> setting = {&day.sunset, &day.civilDusk, &day.nauticalDusk, &day.astronomicalDusk};
  const std::vector<double>& levels = searches.sunLevels;
  const auto start = static_cast<double>(day.startUtc);
  const auto end = static_cast<double>(day.endUtc);
  const double sunAtStart = sky.sunFunction(start);
  bool sunUp = sunAtStart > levels[0];
  double upSince = start;
  for (auto& next = cursor.sun; next != searches.sunCrossings.end() && next->time < end; ++next) {
    if (next->time < start) continue;
    if (next->level >= kDefinedSunLevels) {
      const SunLevel& level = searches.settings->sunLevels[next->level - kDefinedSunLevels];
      Event event = eventAt(next->rising ? level.rising : level.setting, next->time);
      event.azimuthDeg = sky.azimuth(sky.sun(next->time));
      if (level.reportsAltitude) event.altitudeDeg = level.altitudeDeg;
      event.shadowRatio = level.shadowRatio;
      day.sunLevelEvents.push_back(event);
      continue;
    }
    Event event = eventAt((next->rising ? kRising : kSetting)[next->level], next->time);
    event.azimuthDeg = sky.azimuth(sky.sun(next->time));
    (next->rising ? rising : setting)[next->level]->events.push_back(event);
    if (next->level != 0) continue;
    if (sunUp) day.daylightSeconds += next->time - upSince;
    sunUp = next->rising;
    upSince = next->time;
  }
  if (sunUp) day.daylightSeconds += end - upSince;
  for (std::size_t level = 0; level < kDefinedSunLevels; ++level) {
    settle(*rising[level], *setting[level], sunAtStart > levels[level]);
  }
}

// The Moon's risings and settings of the day.
void addMoonEvents(AlmanacDay& day, const Sky& sky, const DaySearches& searches, SearchCursor& cursor) {
  const auto start = static_cast<double>(day.startUtc);
  const auto end = static_cast<double>(day.endUtc);
  for (auto& next = cursor.moon; next != searches.moonCrossings.end() && next->time < end; ++next) {
    if (next->time < start) continue;
    Event event = eventAt(next->rising ? EventKind::Moonrise : EventKind::Moonset, next->time);
    event.azimuthDeg = sky.azimuth(sky.moon(next->time));
    (next->rising ? day.moonrise : day.moonset).events.push_back(event);
  }
  settle(day.moonrise, day.moonset, sky.moonFunction(start) > 0.0);
}

// Solar noon, the Moon's illuminated fraction then, and the day's principal phases.
void addNoonAndPhases(AlmanacDay& day, const Sky& sky, const ApparentPlaceTable& table, const DaySearches& searches,
                      SearchCursor& cursor) {
  const auto start = static_cast<double>(day.startUtc);
  const auto end = static_cast<double>(day.endUtc);
  for (auto& next = cursor.transit; next != searches.transits.end() && *next < end; ++next) {
    if (*next < start || day.solarNoon) continue;
    day.solarNoon = eventAt(EventKind::SolarNoon, *next);
    day.solarNoon->altitudeDeg = std::asin(sky.sun(*next).sinAltitude) / kRadiansPerDegree;
  }
  const double illuminationUtc = day.solarNoon ? day.solarNoon->at.unixSecondsReal() : (start + end) / 2.0;
  day.moonIlluminationTime = Instant::fromUnixSecondsUtc(illuminationUtc);
  day.moonIlluminatedFraction = illuminatedFraction(table.at(illuminationUtc));
  for (auto& next = cursor.phase; next != searches.phases.end() && next->at.unixSecondsReal() < end; ++next) {
    if (next->at.unixSecondsReal() >= start) day.phases.push_back(*next);
  }
  for (auto& next = cursor.schedule; next != searches.schedule.end() && next->at.unixSecondsReal() < end; ++next) {
    if (next->at.unixSecondsReal() >= start) day.scheduleEvents.push_back(*next);
  }
}


// Each eclipse of the days' span to the day that holds its greatest eclipse or maximum.
void addEclipses(std::vector<AlmanacDay>& days, const Coordinates& observer, const ApparentPlaceTable& table) {
  const Instant start = Instant::fromUnixSecondsUtc(days.front().startUtc);
  const Instant end = Instant::fromUnixSecondsUtc(days.back().endUtc);
  const auto dayOf = [&days](const Instant& at) -> AlmanacDay* {
    const double t = at.unixSecondsReal();
    for (AlmanacDay& day : days) {
      if (static_cast<double>(day.startUtc) <= t && t < static_cast<double>(day.endUtc)) return &day;
    }
    return nullptr;
  };
  for (const LunarEclipse& eclipse : lunarEclipses(observer, start, end, table)) {
    if (AlmanacDay* day = dayOf(eclipse.greatest)) day->lunarEclipses.push_back(eclipse);
  }
  for (const SolarEclipse& eclipse : solarEclipses(observer, start, end, table)) {
    if (AlmanacDay* day = dayOf(eclipse.maximum)) day->solarEclipses.push_back(eclipse);
  }
}

// The bodies' places at the hourly samples from `start` to `end` (Unix seconds, UTC), shared by
// the searches of the table and of the schedule, and the values the crossing searches start from:
// the Sun's sine of altitude and the Moon's function of its place.
struct HourlySamples {
  std::vector<double> times;
  std::vector<TopocentricPlace> sunPlaces;
  std::vector<TopocentricPlace> moonPlaces;
  std::vector<Extremum> sunPoints;
  std::vector<Extremum> moonPoints;
};

HourlySamples sampleBodies(const Sky& sky, double start, double end) {
  HourlySamples samples;
  samples.times = sampleTimes(start, end, kSkySampleStep);
  const std::size_t n = samples.times.size();
  samples.sunPlaces.reserve(n);
  samples.moonPlaces.reserve(n);
  samples.sunPoints.reserve(n);
  samples.moonPoints.reserve(n);
  for (const double t : samples.times) {
    samples.sunPlaces.push_back(sky.sun(t));
    samples.moonPlaces.push_back(sky.moon(t));
    samples.sunPoints.push_back({t, samples.sunPlaces.back().sinAltitude});
    samples.moonPoints.push_back({t, sky.moonFunctionOf(samples.moonPlaces.back())});
  }
  return samples;
}

}  // namespace

std::vector<AlmanacDay> computeAlmanac(const Coordinates& observer, std::span<const std::int64_t> dayBoundariesUtc,
                                       const AlmanacSettings& settings) {
  validate(observer, dayBoundariesUtc);
  const auto first = static_cast<double>(dayBoundariesUtc.front());
  const auto last = static_cast<double>(dayBoundariesUtc.back());
  // The searches run one step beyond either end, so that an extremum near a boundary is seen;
  // the tables span a day before and two after, which holds the transit search's last estimate
  // (a day after the last transit of the span) and the phase search's steps.
  const double searchStart = first - kSkySampleStep;
  const double searchEnd = last + kSkySampleStep;
  const ApparentPlaceTable table(first - kSkyDay, last + 2.0 * kSkyDay);
  const MeanSiderealTime siderealTime(first - kSkyDay, last + 2.0 * kSkyDay);
  const Sky sky(observer, siderealTime, table, settings.horizonDipDeg);

  const std::array<double, 1> moonLevel = {0.0};
  DaySearches searches;
  searches.settings = &settings;
  searches.sunLevels = sunLevelSines(settings);
  HourlySamples samples = sampleBodies(sky, searchStart, searchEnd);
  searches.sunCrossings = crossingsOfSamples([&](double t) { return sky.sunFunction(t); }, std::move(samples.sunPoints),
                                             searches.sunLevels, kSkyTurnBound, kSkyTolerance);
  searches.moonCrossings = crossingsOfSamples([&](double t) { return sky.moonFunction(t); },
                                              std::move(samples.moonPoints), moonLevel, kSkyTurnBound, kSkyTolerance);
  const auto byTime = [](const Crossing& a, const Crossing& b) { return a.time < b.time; };
  std::sort(searches.sunCrossings.begin(), searches.sunCrossings.end(), byTime);
  std::sort(searches.moonCrossings.begin(), searches.moonCrossings.end(), byTime);
  searches.transits = solarTransits(sky, first, last);
  searches.phases = findPrincipalPhases(table, first, last);
  if (settings.schedule.any()) {
    const ScheduleSky scheduleSky{sky,   table,     searches.sunLevels[0], searches.sunCrossings, kAstronomicalLevel,
                                  searches.moonCrossings, samples.times, samples.sunPlaces, samples.moonPlaces};
    searches.schedule = scheduleEvents(scheduleSky, settings.schedule, searchStart, searchEnd);
  }

  std::vector<AlmanacDay> days(dayBoundariesUtc.size() - 1);
  SearchCursor cursor{searches.sunCrossings.begin(), searches.moonCrossings.begin(), searches.transits.begin(),
                      searches.phases.begin(), searches.schedule.begin()};
  for (std::size_t i = 0; i < days.size(); ++i) {
    AlmanacDay& day = days[i];
    day.startUtc = dayBoundariesUtc[i];
    day.endUtc = dayBoundariesUtc[i + 1];
    addSunEvents(day, sky, searches, cursor);
    addMoonEvents(day, sky, searches, cursor);
    addNoonAndPhases(day, sky, table, searches, cursor);
  }
  addEclipses(days, observer, table);
  return days;
}

std::vector<Event> principalPhases(const Instant& start, const Instant& end) {
  if (!(start <= end)) throw std::invalid_argument("principal phases: the range ends before it starts");
  return phasesBetween(start.unixSecondsReal(), end.unixSecondsReal());
}

double horizonDipDeg(double elevationMetres) { return 1.76 / 60.0 * std::sqrt(std::max(0.0, elevationMetres)); }

double shadowRatioAltitudeDeg(double ratio) { return std::atan(1.0 / ratio) / kRadiansPerDegree; }

std::vector<SunLevel> sunBandLevels(double lowDeg, double highDeg, EventKind start, EventKind end) {
  return {{lowDeg, start, end, false, std::nullopt}, {highDeg, end, start, false, std::nullopt}};
}

SkyAltitudes skyAltitudesAt(const Coordinates& observer, const Instant& instant) {
  const double t = instant.unixSecondsReal();
  const ApparentPlaceTable table(t - kSkyDay, t + kSkyDay);
  const MeanSiderealTime siderealTime(t - kSkyDay, t + kSkyDay);
  const Sky sky(observer, siderealTime, table);
  const TopocentricPlace sun = sky.sun(t);
  const TopocentricPlace moon = sky.moon(t);
  return {std::asin(sun.sinAltitude) / kRadiansPerDegree, Sky::upperLimbAltitudeDeg(moon),
          std::asin(moon.sinAltitude) / kRadiansPerDegree, sky.azimuth(sun), sky.azimuth(moon),
          illuminatedFraction(table.at(t))};
}

const char* dayStateKey(DayState state) {
  switch (state) {
    case DayState::Occurs: return "occurs";
    case DayState::AboveAllDay: return "above_all_day";
    case DayState::BelowAllDay: return "below_all_day";
    case DayState::OtherDay: return "other_day";
  }
  return "";
}

std::vector<AlmanacDay> computeAlmanac(const Coordinates& observer, std::span<const LocalDay> days,
                                       const AlmanacSettings& settings) {
  // The real days follow one another without a gap: a skipped day starts and ends where its
  // neighbours meet, so the real days' starts and the last one's end are their boundaries.
  std::vector<std::int64_t> boundaries;
  for (const LocalDay& day : days) {
    if (!day.skipped) boundaries.push_back(day.startUtc);
  }
  std::vector<AlmanacDay> computed;
  if (!boundaries.empty()) {
    const auto last = std::find_if(days.rbegin(), days.rend(), [](const LocalDay& day) { return !day.skipped; });
    boundaries.push_back(last->endUtc);
    computed = computeAlmanac(observer, boundaries, settings);
  }
  std::vector<AlmanacDay> result;
  result.reserve(days.size());
  auto next = computed.begin();
  for (const LocalDay& day : days) {
    if (day.skipped) {
      AlmanacDay skipped;
      skipped.startUtc = skipped.endUtc = day.startUtc;
      skipped.skipped = true;
      result.push_back(std::move(skipped));
    } else {
      result.push_back(std::move(*next++));
    }
  }
  return result;
}

}  // namespace almanac
