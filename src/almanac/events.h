#pragma once
// The events the program reports, in one vocabulary for every computation and every writer: one
// enumeration of their kinds, one table of their texts (the label of text reports, the key of
// JSON documents, the summary of calendar entries) and one record of an event.
//
// The record carries the event's instant (location/instant.h) and what belongs to the kind: the
// body's azimuth at a rising or setting, its altitude at a transit, the Moon's illuminated
// fraction where it was computed. A new kind (a golden hour, say) is a new enumerator and a new
// row of the table.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "location/instant.h"

namespace almanac {

enum class EventKind : std::uint8_t {
  // The Moon's principal phases, in the order of a lunation (quarters 0 to 3).
  NewMoon,
  FirstQuarter,
  FullMoon,
  LastQuarter,
  // The Sun through the altitudes of the definitions (almanac.h), in the order of a day.
  AstronomicalDawn,
  NauticalDawn,
  CivilDawn,
  Sunrise,
  SolarNoon,
  Sunset,
  CivilDusk,
  NauticalDusk,
  AstronomicalDusk,
  // The Moon's upper limb through the horizon.
  Moonrise,
  Moonset,
  // The Sun's centre through the bounds of a band of altitudes (almanac.h, SunLevel): entering
  // the band (rising through its lower bound, setting through its upper) starts it, leaving it ends it.
  GoldenHourStart,
  GoldenHourEnd,
  BlueHourStart,
  BlueHourEnd,
  // The Sun's centre through an altitude the user chooses.
  AltitudeRising,
  AltitudeSetting,
  // The Sun's apparent geocentric longitude reaching 0, 90, 180, 270 degrees (seasons.h).
  MarchEquinox,
  JuneSolstice,
  SeptemberEquinox,
  DecemberSolstice,
  // The Earth-Moon distance at its least and greatest (lunar_distance.h).
  MoonPerigee,
  MoonApogee,
  // Eclipses: the lunar eclipse's greatest eclipse, the solar eclipse's maximum at the place
  // (eclipses.h).
  LunarEclipse,
  SolarEclipse,
  // The Moon's centre through the observer's meridian above and below the pole (the topocentric
  // hour angle 0 and 12 h), and the Sun's lower transit (schedule_events.h).
  MoonTransit,
  MoonLowerTransit,
  SolarMidnight,
  // The Sun's or the Moon's centre passing a chosen azimuth while the body is above the horizon.
  SunAzimuth,
  MoonAzimuth,
  // The Moon's centre through a chosen altitude.
  MoonAltitudeRising,
  MoonAltitudeSetting,
  // The Sun's centre at the altitude acot(K) that makes a vertical object's shadow K times its
  // height, before and after noon.
  ShadowRatioMorning,
  ShadowRatioAfternoon,
  // The dark sky: the Sun's centre below -18 degrees and the Moon down (or dimmer than a chosen
  // illuminated fraction).
  DarkBegin,
  DarkEnd,
};

// The texts of one kind.
struct EventKindTexts {
  const char* label;            // in text reports: "Full Moon", "Civil Dawn"
  const char* key;              // in JSON documents: "full_moon", "civil_dawn"
  const char* calendarSummary;  // SUMMARY of a calendar entry: "Full Moon"
  const char* group;            // the group a selection names it by: "sun", "twilight", "moon",
                                // "phases", "golden", "blue", "altitude", "seasons", "apsides",
                                // "eclipses", "transits", "azimuth", "moon_altitude", "shadow",
                                // "dark"; null for none
};

const EventKindTexts& eventKindTexts(EventKind kind);
inline const char* eventLabel(EventKind kind) { return eventKindTexts(kind).label; }
inline const char* eventKey(EventKind kind) { return eventKindTexts(kind).key; }
inline const char* eventCalendarSummary(EventKind kind) { return eventKindTexts(kind).calendarSummary; }

// Every kind, in the enumeration's order.
std::span<const EventKind> allEventKinds();
// Whether the list of events (event_list.h) holds the kind: the kinds that belong to a group.
inline bool listedEvent(EventKind kind) { return eventKindTexts(kind).group != nullptr; }
// Whether the kind is one of the events of the year and the month that seasonAndEclipseEvents
// finds (sky_events.h): an equinox or solstice, a perigee or apogee, an eclipse.
bool seasonOrEclipseKind(EventKind kind);
// The kind whose JSON key is `key` ("sunrise"), if any.
std::optional<EventKind> eventKindOfKey(std::string_view key);
// The kinds of a group ("twilight": the six dawns and dusks); empty for an unknown group.
std::vector<EventKind> eventKindsOfGroup(std::string_view group);
// The group names, in the order of the table.
std::vector<std::string_view> eventGroups();

// The principal phases: the quarter of the lunation (0 new moon, 1 first quarter, 2 full moon,
// 3 last quarter) of a phase's kind, nothing for another kind; and the kind of a quarter (any
// whole number, taken modulo 4).
std::optional<int> phaseQuarter(EventKind kind);
EventKind principalPhaseOfQuarter(long long quarter);

// One event.
struct Event {
  Event() = default;
  Event(EventKind eventKind, const Instant& instant) : kind(eventKind), at(instant) {}

  EventKind kind = EventKind::NewMoon;
  Instant at;
  std::optional<double> azimuthDeg;           // risings and settings: degrees from north through east, 0..360
  std::optional<double> altitudeDeg;          // transits, azimuths: the centre's topocentric altitude;
                                              // a chosen altitude's crossings: that altitude; degrees
  std::optional<double> illuminatedFraction;  // of the Moon, 0..1, where computed
  std::optional<double> shadowRatio;          // a shadow ratio's K: the shadow's length over the object's height
};

}  // namespace almanac
