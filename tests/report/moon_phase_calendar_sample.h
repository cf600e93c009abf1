#pragma once
// A month of phase events (May 2024, instants in UTC with fractions of a second) for the readers
// of the calendar, with descriptions of the kinds a calendar must carry intact: commas,
// semicolons, backslashes, a line break, long text in several scripts, and none at all.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "report/icalendar.h"

namespace sample {

using Type = almanac::EventKind;

struct Event {
  icalendar::Entry entry;
  std::int64_t startUnixSeconds;  // DTSTART expected: the instant to the nearest second
  const char* summary;
  const char* uid;
};

// A calendar entry of a phase at Unix seconds (UTC) with a description.
inline icalendar::Entry entry(Type kind, double unixSeconds, std::string description) {
  return {almanac::Event(kind, Instant::fromUnixSecondsUtc(unixSeconds)), std::move(description), {}};
}

constexpr std::int64_t kStampUnixSeconds = 1714586400;  // 2024-05-01 18:00:00 UTC

inline std::vector<Event> mayOf2024() {
  return {
      {entry(Type::LastQuarter, 1714562835.3, "2024-05-01 14:27:15.3 (asia/kuwait)"),
       1714562835, "Last Quarter", "moon-phase-300.75@velkaris"},
      {entry(Type::NewMoon, 1715138514.7, "Local time, zone; path: 2024-05-08 06:21:54.7 \\ C:\\moon"),
       1715138515, "New Moon", "moon-phase-301.00@velkaris"},
      {entry(Type::FirstQuarter, 1715773685.2, ""), 1715773685, "First Quarter", "moon-phase-301.25@velkaris"},
      {entry(Type::FullMoon, 1716472391.6,
        "Vollmond \xC3\xBC" "ber Kuwait 2024-05-23 16:53:11.6, \xE6\xBA\x80\xE6\x9C\x88\xE3\x80\x81\xE6\x9C\x88\xE3\x81"
        "\xAE\xE5\x87\xBA 18:12 \xE2\x98\xBE \xF0\x9F\x8C\x95; Mondaufgang 18:12, Monduntergang 05:02, "
        "Beleuchtung 100 %"),
       1716472392, "Full Moon", "moon-phase-301.50@velkaris"},
      {entry(Type::LastQuarter, 1717089170.0, "2024-05-30 20:12:50.0\n(asia/kuwait)"),
       1717089170, "Last Quarter", "moon-phase-301.75@velkaris"},
  };
}

}  // namespace sample
