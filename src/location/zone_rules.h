#pragma once
// The rules of one zone of the IANA time zone database, read from its compiled zone file (TZif,
// RFC 8536, versions 1 to 4) or from a POSIX TZ rule text ("CET-1CEST,M3.5.0,M10.5.0/3"): the
// offset from UTC, the daylight-saving flag and the abbreviation in force at any instant. Pure
// code: the bytes come from the caller (the system's zone files or the program's own copy).
//
// Instants are seconds since 1970-01-01 00:00:00 UTC (Unix time, no leap seconds); offsets are
// seconds east of Greenwich (local time = UTC + offset).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <tl/expected.hpp>

#include "platform/platform.h"

// A POSIX TZ rule (POSIX.1-2017 section 8.3, with the extensions of RFC 8536 section 3.3.1: hours
// of a transition time from -167 to 167). A standard time, and optionally a daylight-saving time
// with the two yearly changes between them.
struct PosixZoneRule {
  // The day of a change in a year: Jn (day 1..365, 29 February never counted), n (day 0..365,
  // 29 February counted in leap years) or Mm.w.d (weekday d, 0 = Sunday, of week w, 1..5 where 5
  // is the last, of month m).
  struct Day {
    enum class Kind { Julian, ZeroBased, MonthWeekDay };
    Kind kind = Kind::MonthWeekDay;
    int day = 0;  // Julian, ZeroBased: the day number; MonthWeekDay: the weekday
    int month = 0;
    int week = 0;
  };
  struct Change {
    Day day;
    int localSeconds = 7200;  // the local time of the change, on the clock in force before it
  };

  std::string standardName;
  int standardOffsetSeconds = 0;  // east of Greenwich (the text writes it west: "EST5")
  std::optional<std::string> daylightName;
  int daylightOffsetSeconds = 0;
  Change toDaylight;  // when daylightName is set
  Change toStandard;

  // The rule of a TZ text, or nothing when the text is not one (an empty text included).
  static std::optional<PosixZoneRule> parse(std::string_view text);

  // The state at an instant.
  platform::ZoneState stateAt(std::int64_t unixSeconds) const;
};

class ZoneRules {
 public:
  // The rules of a compiled zone file, or why the bytes are not one: every count and index is
  // checked against the file's length and against each other before it is used, so a truncated
  // or hostile file is refused without reading past its end or allocating more than its size.
  // A file that counts leap seconds (the database's "right/" copies) is refused: its times are
  // not Unix times.
  static tl::expected<ZoneRules, std::string> fromTzif(std::string_view bytes);
  // The rules of a POSIX TZ rule text alone (a TZ variable such as "CET-1CEST,M3.5.0,M10.5.0/3").
  static std::optional<ZoneRules> fromPosixRule(std::string_view text);

  // The offset, daylight-saving flag and abbreviation at an instant (RFC 8536 section 3.2): before
  // the first transition the first local time type; from a transition on, its type; after the
  // last one (or at every instant of a file without transitions) the footer's TZ rule when the
  // file has one, else the last transition's type.
  platform::ZoneState stateAt(std::int64_t unixSeconds) const;

 private:
  struct LocalTimeType {
    int offsetSeconds = 0;
    bool daylightSaving = false;
    std::string abbreviation;
  };

  std::vector<std::int64_t> transitions_;       // ascending
  std::vector<std::uint8_t> transitionTypes_;  // the type index in force from each transition on
  std::vector<LocalTimeType> types_;           // at least one
  std::optional<PosixZoneRule> footer_;
};
