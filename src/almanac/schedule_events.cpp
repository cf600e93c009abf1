/*
 * Finds an observer's transits, azimuth and altitude passages and dark windows from samples
 * already taken of the Sun and the Moon. scheduleEvents wraps a body's samples in a BodySearch
 * when a setting needs that body, and the add functions append to one shared list that is sorted
 * by time at the end. Transits, azimuths and altitudes are zero or level crossings of a component
 * of the body's direction on the horizon. Dark windows instead reuse the Sun and Moon crossings
 * handed in, turned into condition changes that darkWindowEvents replays in time order.
 */
#include "almanac/schedule_events.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/moon_illumination.h"
#include "ephemeris/AACoordinateTransformation.h"

namespace almanac {
namespace {

// Samples of the Moon's illuminated fraction, 6 hours apart. The fraction (1 + cos i) / 2 turns
// with the phase angle i, whose rate stays below 15.4 degrees a day (with a fifth more for
// safety): half the second derivative's bound times the step squared.
constexpr double kFractionStep = 6.0 * 3600.0;
constexpr double kFractionRate = 1.2 * 15.4 * kSkyRadiansPerDegree / kSkyDay;
// One 0.5 is the amplitude of the cosine in the fraction, the other the half of the
// second-derivative bound. At 18.48 degrees a day a step turns the phase angle 4.62 degrees,
// 0.0806 rad, so the bound is about 0.0016.
constexpr double kFractionTurnBound = 0.5 * 0.5 * (kFractionRate * kFractionStep) * (kFractionRate * kFractionStep);

// Rounding can leave a sine just beyond 1, where asin would give NaN, hence the clamp.
double degreesOfSine(double sine) { return std::asin(std::clamp(sine, -1.0, 1.0)) / kSkyRadiansPerDegree; }

double fractionAt(const ApparentPlaceTable& table, double utc) { return illuminatedFraction(table.at(utc)); }

// One body's place on the observer's horizon at the hourly samples, and the crossings of a
// function of it.
class BodySearch {
 public:
  using PlaceAt = TopocentricPlace (Sky::*)(double) const;

  // Places must match times one for one, since crossings() pairs them by index. The directions are
  // computed once and serve each later search, such as one per azimuth; the sky and the times are
  // only referred to and must outlive this object.
  BodySearch(const Sky& sky, PlaceAt placeAt, std::span<const double> times, std::span<const TopocentricPlace> places)
      : sky_(sky), placeAt_(placeAt), times_(times) {
    directions_.reserve(places.size());
    for (const TopocentricPlace& p : places) directions_.push_back(sky.horizon(p));
  }

  TopocentricPlace place(double utc) const { return (sky_.*placeAt_)(utc); }

  // The crossings of component(direction) through each level.
  template <typename Component>
  std::vector<Crossing> crossings(Component component, std::span<const double> levels) const {
    std::vector<Extremum> points(times_.size());
    for (std::size_t j = 0; j < times_.size(); ++j) points[j] = {times_[j], component(directions_[j])};
    // Between samples the same component is taken of a freshly computed place, so refinement
    // continues the sampled curve. kSkyTurnBound holds for components of a unit vector, so a
    // component passed in must be one, along any fixed horizon direction.
    return crossingsOfSamples([&](double t) { return component(sky_.horizon(place(t))); }, std::move(points), levels,
                              kSkyTurnBound, kSkyTolerance);
  }

 private:
  const Sky& sky_;
  PlaceAt placeAt_;
  std::span<const double> times_;
  std::vector<HorizonDirection> directions_;
};

constexpr std::array<double, 1> kZero = {0.0};

double eastComponent(const HorizonDirection& d) { return d.east; }

// The transits: through the meridian plane westwards (the east component falling) above the
// pole, eastwards below it.
void addTransits(std::vector<Event>& events, const BodySearch& body, EventKind upper, EventKind lower, bool withUpper) {
  // East of the meridian the component is positive, so an upper transit is a falling crossing and
  // a lower one a rising crossing. Without withUpper the falling ones are dropped.
  for (const Crossing& c : body.crossings(eastComponent, kZero)) {
    if (!c.rising && !withUpper) continue;
    Event event(c.rising ? lower : upper, Instant::fromUnixSecondsUtc(c.time));
    event.altitudeDeg = degreesOfSine(body.place(c.time).sinAltitude);
    events.push_back(event);
  }
}

// The azimuth's events: the centre in the vertical plane of the azimuth, on its side, while up.
template <typename Up>
void addAzimuths(std::vector<Event>& events, const Sky& sky, const BodySearch& body, std::span<const double> azimuthsDeg,
                 EventKind kind, Up up) {
  for (const double azimuthDeg : azimuthsDeg) {
    const double c = std::cos(azimuthDeg * kSkyRadiansPerDegree);
    const double s = std::sin(azimuthDeg * kSkyRadiansPerDegree);
    // Component along the horizontal normal to the azimuth's vertical plane, zero on the azimuth
    // and on its opposite. For azimuth 90 it is minus the north component, zero due east and due
    // west alike.
    const auto across = [c, s](const HorizonDirection& d) { return d.east * c - d.north * s; };
    for (const Crossing& crossing : body.crossings(across, kZero)) {
      const TopocentricPlace place = body.place(crossing.time);
      const HorizonDirection d = sky.horizon(place);
      // Keeps the chosen side of the plane: for azimuth 90 the sum is the east component, so a
      // body due west is rejected.
      if (d.north * c + d.east * s <= 0.0 || !up(place)) continue;
      Event event(kind, Instant::fromUnixSecondsUtc(crossing.time));
      event.azimuthDeg = CAACoordinateTransformation::MapTo0To360Range(azimuthDeg);
      event.altitudeDeg = degreesOfSine(place.sinAltitude);
      events.push_back(event);
    }
  }
}

void addMoonAltitudes(std::vector<Event>& events, const Sky& sky, const BodySearch& moon, std::span<const double> levelsDeg) {
  std::vector<double> sines;
  for (const double level : levelsDeg) sines.push_back(std::sin(level * kSkyRadiansPerDegree));
  // The sines keep the order of levelsDeg, so the crossing's level index also finds the chosen
  // altitude in degrees.
  for (const Crossing& c : moon.crossings([](const HorizonDirection& d) { return d.up; }, sines)) {
    Event event(c.rising ? EventKind::MoonAltitudeRising : EventKind::MoonAltitudeSetting, Instant::fromUnixSecondsUtc(c.time));
    event.azimuthDeg = sky.azimuth(moon.place(c.time));
    event.altitudeDeg = levelsDeg[c.level];
    events.push_back(event);
  }
}

void addDarkWindows(std::vector<Event>& events, const ScheduleSky& in, const ScheduleSettings& settings, double start,
                    double end) {
  std::vector<DarkChange> changes;
  for (const Crossing& c : in.sunCrossings) {
    // The Sun's crossings cover several levels; those of other twilights do not change darkness. A
    // rising Sun ends the condition, hence the negation.
    if (c.level == in.sunDarkLevel) changes.push_back({c.time, DarkCondition::SunLow, !c.rising});
  }
  for (const Crossing& c : in.moonCrossings) changes.push_back({c.time, DarkCondition::MoonDown, !c.rising});
  // Crossings tell changes alone, so the state at the start is evaluated directly. A Moon exactly
  // at its horizon counts as down, and moonDim stays false unless a fraction is chosen.
  DarkConditions atStart{in.sky.sunFunction(start) < std::sin(kAstronomicalTwilightAltitude * kSkyRadiansPerDegree),
                         !(in.sky.moonFunction(start) > 0.0), false};
  if (settings.darkMoonFraction) {
    const std::array<double, 1> level = {*settings.darkMoonFraction};
    const auto fraction = [&](double t) { return fractionAt(in.table, t); };
    for (const Crossing& c : findCrossings(fraction, start, end, kFractionStep, level, kFractionTurnBound, kSkyTolerance)) {
      changes.push_back({c.time, DarkCondition::MoonDim, !c.rising});
    }
    atStart.moonDim = fraction(start) < *settings.darkMoonFraction;
  }
  // The changes were appended source by source, while darkWindowEvents needs them in time order.
  std::stable_sort(changes.begin(), changes.end(), [](const DarkChange& a, const DarkChange& b) { return a.time < b.time; });
  for (Event event : darkWindowEvents(atStart, changes)) {
    event.illuminatedFraction = fractionAt(in.table, event.at.unixSecondsReal());
    events.push_back(event);
  }
}

}  // namespace

std::vector<Event> darkWindowEvents(DarkConditions atStart, std::span<const DarkChange> changes) {
  std::vector<Event> events;
  DarkConditions now = atStart;
  for (const DarkChange& change : changes) {
    const bool wasDark = now.dark();
    switch (change.condition) {
      case DarkCondition::SunLow: now.sunLow = change.holds; break;
      case DarkCondition::MoonDown: now.moonDown = change.holds; break;
      case DarkCondition::MoonDim: now.moonDim = change.holds; break;
    }
    // An event arises only when the combined state flips: with the Sun low and the Moon dim,
    // moonrise changes moonDown but ends nothing. A window already open at the start gets no
    // DarkBegin, so the first event can be a DarkEnd.
    if (now.dark() != wasDark) {
      events.emplace_back(now.dark() ? EventKind::DarkBegin : EventKind::DarkEnd, Instant::fromUnixSecondsUtc(change.time));
    }
  }
  return events;
}

std::vector<Event> scheduleEvents(const ScheduleSky& in, const ScheduleSettings& settings, double start, double end) {
  std::vector<Event> events;
  if (settings.solarMidnight || !settings.sunAzimuthsDeg.empty()) {
    const BodySearch sun(in.sky, &Sky::sun, in.sampleTimes, in.sunSamples);
    if (settings.solarMidnight) addTransits(events, sun, EventKind::SolarNoon, EventKind::SolarMidnight, false);
    // The Sun counts as up by its centre against sunHorizonSin, the Moon below by its upper limb
    // through moonFunctionOf.
    addAzimuths(events, in.sky, sun, settings.sunAzimuthsDeg, EventKind::SunAzimuth,
                [&](const TopocentricPlace& p) { return p.sinAltitude > in.sunHorizonSin; });
  }
  if (settings.moonTransits || !settings.moonAzimuthsDeg.empty() || !settings.moonAltitudesDeg.empty()) {
    const BodySearch moon(in.sky, &Sky::moon, in.sampleTimes, in.moonSamples);
    if (settings.moonTransits) addTransits(events, moon, EventKind::MoonTransit, EventKind::MoonLowerTransit, true);
    addAzimuths(events, in.sky, moon, settings.moonAzimuthsDeg, EventKind::MoonAzimuth,
                [&](const TopocentricPlace& p) { return in.sky.moonFunctionOf(p) > 0.0; });
    if (!settings.moonAltitudesDeg.empty()) addMoonAltitudes(events, in.sky, moon, settings.moonAltitudesDeg);
  }
  if (settings.darkWindows) addDarkWindows(events, in, settings, start, end);
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  return events;
}

}  // namespace almanac
