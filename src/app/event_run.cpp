/*
 * Turns the options of an events run into a set of event kinds, into settings for the almanac
 * table, and into filtered events. The same kinds have to reach both the settings and the later
 * selection: selecting only drops events, so it cannot bring back one the table was never set to
 * compute. For a wait, a search closure is built once from the inputs and called again whenever
 * the clock is changed. The check of the inputs refuses kinds and states whose values are missing,
 * while the code that reads those values skips absent ones without a message.
 */
#include "app/event_run.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "almanac/event_list.h"
#include "almanac/sky_states.h"

namespace {

using almanac::EventKind;

bool holds(std::span<const EventKind> kinds, EventKind kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool altitudeKind(EventKind kind) { return kind == EventKind::AltitudeRising || kind == EventKind::AltitudeSetting; }
bool moonAltitudeKind(EventKind kind) {
  return kind == EventKind::MoonAltitudeRising || kind == EventKind::MoonAltitudeSetting;
}
bool shadowKind(EventKind kind) { return kind == EventKind::ShadowRatioMorning || kind == EventKind::ShadowRatioAfternoon; }
bool darkKind(EventKind kind) { return kind == EventKind::DarkBegin || kind == EventKind::DarkEnd; }

// The option a kind's events need, when one is missing: "--altitude DEG" for altitude_rising
// without --altitude; null when none is.
const char* missingOption(const EventInputs& inputs, EventKind kind) {
  // Each test pairs a kind with the list its values come from, so a kind that needs no option
  // falls through to null. The same answer serves two callers: listedByDefault leaves such a kind
  // out of the list, while checkEventInputs turns the text into a refusal, so the wording here is
  // read by the user.
  if (altitudeKind(kind) && inputs.altitudesDeg.empty()) return "--altitude DEG";
  if (moonAltitudeKind(kind) && inputs.moonAltitudesDeg.empty()) return "--moon-altitude DEG";
  if (kind == EventKind::SunAzimuth && inputs.sunAzimuthsDeg.empty()) return "--azimuth DEG";
  if (kind == EventKind::MoonAzimuth && inputs.moonAzimuthsDeg.empty()) return "--moon-azimuth DEG";
  if (shadowKind(kind) && inputs.shadowRatios.empty()) return "--shadow K";
  return nullptr;
}

// Whether the list lists a kind when --only does not choose: the kinds of today's list, and the
// new ones when their option is given (the dark window with --dark-moon); the transits and the
// dark window otherwise only by name.
bool listedByDefault(const EventInputs& inputs, EventKind kind) {
  // With no options given, sunrise passes through the default branch because missingOption has
  // nothing to ask for, while altitude_rising is left out because its list of altitudes is empty.
  // A new kind that should be listed only by name needs its own case here.
  switch (kind) {
    case EventKind::MoonTransit:
    case EventKind::MoonLowerTransit:
    case EventKind::SolarMidnight:
      return false;
    case EventKind::DarkBegin:
    case EventKind::DarkEnd:
      return inputs.darkMoonFraction.has_value();
    default:
      return missingOption(inputs, kind) == nullptr;
  }
}

// Whole days from an instant, as UTC boundaries for the table.
std::vector<std::int64_t> dayBoundaries(double fromUnixSeconds, int days) {
  std::vector<std::int64_t> boundaries;
  // Flooring puts the first boundary at or before the instant, so the table may hold an event up
  // to a second too early; the search that uses it compares exact times again. The loop runs to
  // `days` inclusive because n days need n + 1 boundaries: 2 days from 100.7 give 100, 100 +
  // kSecondsPerDay and 100 + 2 * kSecondsPerDay.
  const auto first = static_cast<std::int64_t>(std::floor(fromUnixSeconds));
  for (int day = 0; day <= days; ++day) boundaries.push_back(first + day * kSecondsPerDay);
  return boundaries;
}

}  // namespace

std::vector<EventKind> listedKinds(const EventInputs& inputs) {
  // The kinds of --only are returned as they are, without the tests below; checkEventInputs is
  // what refuses those that lack their option.
  if (inputs.only) return *inputs.only;
  std::vector<EventKind> kinds;
  for (const EventKind kind : almanac::allEventKinds()) {
    if (almanac::listedEvent(kind) && listedByDefault(inputs, kind)) kinds.push_back(kind);
  }
  return kinds;
}

std::vector<EventKind> calendarKinds(const EventInputs& inputs) {
  return inputs.only ? *inputs.only : almanac::eventKindsOfGroup("phases");
}

bool phasesOnly(std::span<const EventKind> kinds) {
  // True for an empty list too, since all_of finds no kind that breaks the rule.
  return std::all_of(kinds.begin(), kinds.end(), [](EventKind kind) { return almanac::phaseQuarter(kind).has_value(); });
}

almanac::AlmanacSettings almanacSettings(const EventInputs& inputs, std::span<const EventKind> kinds) {
  almanac::AlmanacSettings settings;
  settings.horizonDipDeg = almanac::horizonDipDeg(inputs.elevationMetres);
  const auto add = [&](const std::vector<almanac::SunLevel>& levels) {
    settings.sunLevels.insert(settings.sunLevels.end(), levels.begin(), levels.end());
  };
  // One kind of a pair is enough to add the band's levels, and these carry both the start and the
  // end kind. With golden_hour_start alone asked for, the end events may be computed as well, and
  // selectEvents removes them.
  if (holds(kinds, EventKind::GoldenHourStart) || holds(kinds, EventKind::GoldenHourEnd)) {
    add(almanac::sunBandLevels(inputs.goldenLowDeg, inputs.goldenHighDeg, EventKind::GoldenHourStart,
                               EventKind::GoldenHourEnd));
  }
  if (holds(kinds, EventKind::BlueHourStart) || holds(kinds, EventKind::BlueHourEnd)) {
    add(almanac::sunBandLevels(inputs.blueLowDeg, inputs.blueHighDeg, EventKind::BlueHourStart,
                               EventKind::BlueHourEnd));
  }
  if (holds(kinds, EventKind::AltitudeRising) || holds(kinds, EventKind::AltitudeSetting)) {
    // Each altitude becomes a level of its own, so two altitudes give two levels that share the
    // same pair of kinds.
    for (const double altitude : inputs.altitudesDeg) {
      add({{altitude, EventKind::AltitudeRising, EventKind::AltitudeSetting, true, std::nullopt}});
    }
  }
  if (holds(kinds, EventKind::ShadowRatioMorning) || holds(kinds, EventKind::ShadowRatioAfternoon)) {
    for (const double ratio : inputs.shadowRatios) {
      // The table works with altitudes, so the ratio is converted here; the ratio itself goes
      // along as the level's last member.
      add({{almanac::shadowRatioAltitudeDeg(ratio), EventKind::ShadowRatioMorning, EventKind::ShadowRatioAfternoon,
            true, ratio}});
    }
  }
  almanac::ScheduleSettings& schedule = settings.schedule;
  // One flag covers both transits, so asking for either computes both and the selection keeps the
  // one wanted.
  schedule.moonTransits = holds(kinds, EventKind::MoonTransit) || holds(kinds, EventKind::MoonLowerTransit);
  schedule.solarMidnight = holds(kinds, EventKind::SolarMidnight);
  // Azimuths given on the command line are passed on only when their kind is asked for; otherwise
  // the schedule keeps its default.
  if (holds(kinds, EventKind::SunAzimuth)) schedule.sunAzimuthsDeg = inputs.sunAzimuthsDeg;
  if (holds(kinds, EventKind::MoonAzimuth)) schedule.moonAzimuthsDeg = inputs.moonAzimuthsDeg;
  if (std::any_of(kinds.begin(), kinds.end(), moonAltitudeKind)) schedule.moonAltitudesDeg = inputs.moonAltitudesDeg;
  schedule.darkWindows = std::any_of(kinds.begin(), kinds.end(), darkKind);
  schedule.darkMoonFraction = inputs.darkMoonFraction;
  return settings;
}

std::vector<almanac::Event> selectEvents(const std::vector<almanac::Event>& events, std::span<const EventKind> kinds) {
  std::vector<almanac::Event> selected;
  std::copy_if(events.begin(), events.end(), std::back_inserter(selected),
               [&](const almanac::Event& event) { return holds(kinds, event.kind); });
  return selected;
}

ListedEvents listEvents(const Coordinates& observer, const std::vector<almanac::AlmanacDay>& days,
                        std::span<const EventKind> kinds) {
  ListedEvents listed;
  // The test for an empty table comes first because front() and back() below need at least one
  // day. The search for seasons and eclipses runs only when one of the kinds calls for it.
  if (!days.empty() && std::any_of(kinds.begin(), kinds.end(), almanac::seasonOrEclipseKind)) {
    const auto sky = almanac::seasonAndEclipseEvents(observer, Instant::fromUnixSecondsUtc(days.front().startUtc),
                                                     Instant::fromUnixSecondsUtc(days.back().endUtc));
    std::copy_if(sky.begin(), sky.end(), std::back_inserter(listed.details),
                 [&](const almanac::SkyEvent& event) { return holds(kinds, event.event.kind); });
  }
  // The details are already reduced to the wanted kinds when they are merged with the table's
  // events; the selection that follows drops the table's unwanted ones. Merging before selecting
  // leaves one combined list in `events`, while `details` keeps the fuller records.
  listed.events = selectEvents(almanac::eventsOfDays(days, listed.details), kinds);
  return listed;
}

std::optional<almanac::SkyEvent> skyEventOf(const Coordinates& observer, const almanac::Event& event) {
  if (!almanac::seasonOrEclipseKind(event.kind)) return std::nullopt;
  const double at = event.at.unixSecondsReal();
  // The event carries only its kind and time, so its record is found by searching again from 86400
  // seconds before it to 86400 after, which keeps the event well inside the window.
  const auto around = almanac::seasonAndEclipseEvents(observer, Instant::fromUnixSecondsUtc(at - 86400.0),
                                                      Instant::fromUnixSecondsUtc(at + 86400.0));
  const almanac::SkyEvent* found = almanac::findSkyEvent(around, event);
  // `found` points into `around`, which ends with this function, so the record is copied into the
  // result.
  return found != nullptr ? std::optional(*found) : std::nullopt;
}

Result<> checkEventInputs(const EventInputs& inputs) {
  // Works on a copy, since the next step removes kinds that inputs.only must keep.
  std::vector<EventKind> asked = inputs.only.value_or(std::vector<EventKind>{});
  // The group "azimuth" in --only with the azimuths of one body only: the other body's kind lists
  // nothing.
  const bool someAzimuth = !inputs.sunAzimuthsDeg.empty() || !inputs.moonAzimuthsDeg.empty();
  // Example: --only azimuth with --azimuth 90 passes, although no azimuth of the Moon was given.
  // With no azimuth for either body nothing is erased, and the loop below refuses the first kind
  // that lacks its option.
  std::erase_if(asked, [&](EventKind kind) {
    return someAzimuth && (kind == EventKind::SunAzimuth || kind == EventKind::MoonAzimuth);
  });
  // Added after the erasing, so the exemption does not reach it: waiting for moon_azimuth with
  // only --azimuth given is still refused.
  if (inputs.wait) asked.push_back(*inputs.wait);
  for (const EventKind kind : asked) {
    if (const char* option = missingOption(inputs, kind)) {
      if (altitudeKind(kind)) {
        return fail({"altitude_rising and altitude_setting need the altitude: give it with --altitude DEG."});
      }
      return fail({std::string(almanac::eventKey(kind)) + " needs " + option + "."});
    }
  }
  if (const auto state = almanac::skyStateOfKey(inputs.is.value_or(""))) {
    const auto need = [](const char* what) { return fail({std::string("--is ") + what + "."}); };
    switch (*state) {
      case almanac::SkyState::SunAbove:
        if (inputs.altitudesDeg.empty()) return need("sun_above needs --altitude DEG");
        break;
      case almanac::SkyState::MoonAbove:
        if (inputs.moonAltitudesDeg.empty()) return need("moon_above needs --moon-altitude DEG");
        break;
      case almanac::SkyState::SunInAzimuth:
        // A range needs exactly two azimuths, a from and a to. One value or three are refused
        // here, matching stateHolds, which fills in the bounds only when the size is 2.
        if (inputs.sunAzimuthsDeg.size() != 2) return need("sun_in_azimuth needs --azimuth FROM,TO");
        break;
      case almanac::SkyState::MoonInAzimuth:
        if (inputs.moonAzimuthsDeg.size() != 2) return need("moon_in_azimuth needs --moon-azimuth FROM,TO");
        break;
      default:
        break;
    }
  }
  if (inputs.offsetSeconds != 0.0 && !inputs.wait) return fail({"--offset goes with --wait EVENT."});
  return {};
}

namespace {

// The first season, apsis or eclipse of the kind later than an instant, within the horizon.
std::optional<almanac::Event> firstSkyEvent(const Coordinates& observer, EventKind kind, double after) {
  const auto events = almanac::seasonAndEclipseEvents(observer, Instant::fromUnixSecondsUtc(after),
                                                      Instant::fromUnixSecondsUtc(after + kWaitHorizonSeconds));
  for (const almanac::SkyEvent& event : events) {
    // The comparison is strict, so searching again from the time of an event just found moves on
    // to a later one.
    if (event.event.kind == kind && event.event.at.unixSecondsReal() > after) return event.event;
  }
  return std::nullopt;
}

}  // namespace

EventSearch firstEventSearch(const Coordinates& observer, const EventInputs& inputs) {
  const EventKind kind = inputs.wait.value_or(EventKind::Sunrise);
  if (almanac::seasonOrEclipseKind(kind)) {
    // Observer and kind are captured by value, so the search can outlive the arguments it was
    // built from.
    return [observer, kind](double after) { return firstSkyEvent(observer, kind, after); };
  }
  const std::vector<EventKind> kinds{kind};
  // Computed once and copied into the closure, as the settings depend on the options and not on
  // the instant searched from.
  const almanac::AlmanacSettings settings = almanacSettings(inputs, kinds);
  return [observer, kinds, settings](double after) -> std::optional<almanac::Event> {
    // Two days first, which hold the next event of every kind that happens daily; then the
    // whole horizon.
    for (const int days : {2, static_cast<int>(kWaitHorizonSeconds / 86400.0) + 1}) {
      const std::vector<std::int64_t> boundaries = dayBoundaries(after, days);
      const auto table = almanac::computeAlmanac(observer, boundaries, settings);
      for (const almanac::Event& event : selectEvents(almanac::eventsOfDays(table), kinds)) {
        const double at = event.at.unixSecondsReal();
        // Drops events between the floored boundary and `after`, and those of the 367th day that
        // lie beyond the horizon.
        if (at > after && at <= after + kWaitHorizonSeconds) return event;
      }
    }
    return std::nullopt;
  };
}

Result<std::optional<almanac::Event>> waitForEvent(const EventSearch& search, double offsetSeconds, WaitClock& clock) {
  // An event later than now - offset is one whose instant event + offset is later than now. With
  // now 10000 and an offset of -1800 the search starts at 11800; an event at 12000 then gives the
  // target 10200, still ahead.
  std::optional<almanac::Event> event = search(clock.now() - offsetSeconds);
  while (event) {
    const double target = event->at.unixSecondsReal() + offsetSeconds;
    switch (clock.sleepUntil(target)) {
      case platform::SleepEnd::Reached:
        return event;
      case platform::SleepEnd::ClockChanged: {
        const double now = clock.now();
        if (now >= target) return event;
        // The old event is discarded, since a clock set back may put an earlier event in front of
        // it. When the search finds nothing, the loop ends and the result is an empty optional,
        // which is not a failure.
        event = search(now - offsetSeconds);
        break;
      }
      case platform::SleepEnd::Failed:
        return fail({"Could not wait: the system refused a timer on its real-time clock."});
    }
  }
  return std::optional<almanac::Event>();
}

bool stateHolds(const Coordinates& observer, const Instant& instant, const EventInputs& inputs) {
  const auto state = almanac::skyStateOfKey(inputs.is.value_or(""));
  // A key that names no state gives false rather than an error.
  if (!state) return false;
  almanac::SkyStateBounds bounds;
  bounds.horizonDipDeg = almanac::horizonDipDeg(inputs.elevationMetres);
  bounds.goldenLowDeg = inputs.goldenLowDeg;
  bounds.goldenHighDeg = inputs.goldenHighDeg;
  bounds.blueLowDeg = inputs.blueLowDeg;
  bounds.blueHighDeg = inputs.blueHighDeg;
  // The list options accept several values, but a state has one threshold: the first altitude
  // counts and the others are ignored here.
  if (!inputs.altitudesDeg.empty()) bounds.sunAboveDeg = inputs.altitudesDeg.front();
  if (!inputs.moonAltitudesDeg.empty()) bounds.moonAboveDeg = inputs.moonAltitudesDeg.front();
  if (inputs.sunAzimuthsDeg.size() == 2) bounds.sunAzimuthsDeg = {inputs.sunAzimuthsDeg[0], inputs.sunAzimuthsDeg[1]};
  if (inputs.moonAzimuthsDeg.size() == 2) bounds.moonAzimuthsDeg = {inputs.moonAzimuthsDeg[0], inputs.moonAzimuthsDeg[1]};
  bounds.darkMoonFraction = inputs.darkMoonFraction;
  return almanac::skyStateHolds(*state, almanac::skyAltitudesAt(observer, instant), bounds);
}
