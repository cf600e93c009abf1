#pragma once
// The zone whose civil time the run reads and shows, and the one place that answers civil-time
// questions about it: its offset, abbreviation and season at an instant, the instants of a local
// date-time, and the local days of a range of dates. A zone has one fixed offset all year (the
// built-in table's zones, or an offset typed as a zone), or daylight-saving rules: those of a zone
// of the time zone database (see zone_database.h) read by ZoneRules, for the machine's own zone
// and with --dst any zone, or the states of another source (the machine's own conversions where
// the program cannot name its zone; tests). Made once per run and passed down.
//
// Instants are seconds since 1970-01-01 00:00:00 UTC (Unix time, no leap seconds); offsets are
// seconds east of Greenwich (local time = UTC + offset).
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "location/zone_rules.h"
#include "platform/platform.h"

// Where a zone with rules and no ZoneRules learns its state at an instant.
using ZoneStateSource = std::optional<platform::ZoneState> (*)(std::int64_t unixSecondsUtc);

// How a local date-time maps to instants. A zone with rules skips local times when its clocks go
// forward and repeats them when they go back; the run refuses a skipped time and takes the first
// of two repeated instants (the one still on the earlier offset).
struct LocalTimeResolution {
  enum class Kind { Unique, Repeated, Skipped, Unknown };
  Kind kind = Kind::Unknown;
  std::int64_t unixSecondsUtc = 0;  // Unique: the instant; Repeated: the earlier of the two
  int offsetBeforeSeconds = 0;      // Skipped: the offsets on both sides of the change
  int offsetAfterSeconds = 0;
};

// What a zone is: a key of the built-in table, a fixed offset typed as a zone ("utc", "+05:45"),
// or a zone with daylight-saving rules.
enum class ZoneKind { Table, FixedOffset, Rules };

// The zone's civil-time state at one instant.
struct ZoneTimeState {
  int offsetSeconds = 0;
  std::string abbreviation;     // "BST", "+0545"; empty when the system gives none, and for a
                                // zone without rules
  bool daylightSaving = false;  // see Zone::stateAt
};

// One local day [startUtc, endUtc): its first instant (00:00, or when the clocks jump over
// midnight the instant they jump) and the first instant of the next day. A day the zone's clocks
// jump over entirely (Pacific/Apia, 30 December 2011) is `skipped`: it has no instant at all,
// and its start and end are both the instant of the jump.
struct LocalDay {
  std::tm date{};  // tm_year (years since 1900), tm_mon (0..11), tm_mday; the time fields are 0
  std::int64_t startUtc = 0;
  std::int64_t endUtc = 0;
  bool skipped = false;
};

class Zone {
 public:
  // A key of the built-in table with its fixed standard offset.
  static Zone table(std::string name, int offsetSeconds);
  // A zone with the same offset at every instant, typed as an offset ("utc", "+05:45").
  static Zone fixedOffset(std::string name, int offsetSeconds);
  // A zone with rules whose states come from `source` (by default the machine's own
  // conversions, those of the C library or of Windows).
  static Zone withRules(std::string name, ZoneStateSource source = platform::zoneStateAt);
  // A zone of the time zone database named in any letter case ("europe/dublin"), shown by the
  // name as given. Nothing when the database has no such zone.
  static std::optional<Zone> fromDatabase(std::string name);
  // A zone with the rules of `rules`, shown by `name`.
  static Zone withRules(std::string name, std::shared_ptr<const ZoneRules> rules);
  // The machine's own zone, shown by `name`: the database's zone of its IANA name
  // (platform::machineZoneName), else the rule text of TZ, else its zone file (/etc/localtime),
  // else the machine's own conversions (`followsMachineConversions`: a Windows zone key that has no
  // IANA name, or a system that tells nothing, which then keeps UTC as the C library does).
  static Zone machine(std::string name);

  // True for a zone whose states come from the machine's own conversions rather than from rules
  // the program read itself (see machine).
  bool followsMachineConversions() const { return hasRules() && rules_ == nullptr && source_ == platform::zoneStateAt; }

  // The name as the run shows it.
  const std::string& name() const { return name_; }
  ZoneKind kind() const { return kind_; }
  bool hasRules() const { return kind_ == ZoneKind::Rules; }

  // The offset in force at an instant (an offset can have seconds: Europe/Amsterdam was
  // +00:19:32 before 1937). Nothing when the system cannot convert the instant.
  std::optional<int> offsetSecondsAt(std::int64_t unixSecondsUtc) const;

  // The offset, the abbreviation and the season at an instant, or nothing as above. Daylight
  // saving is in force when the offset is above the zone's standard offset, the lowest offset
  // its clocks keep for a season (six weeks or more, sampled every two weeks) in the year before
  // the instant and in the year after it. So Europe/Dublin, whose rules count winter (GMT, +0) as
  // a negative saving from its summer "standard" time (IST, +1), is on standard time in winter and
  // on daylight saving in summer, as people use the words; and Casablanca's +1 of most of the
  // year is standard time, as is its Ramadan time (+0, about five weeks: too short for a season).
  // Where the two years disagree (around a change of a zone's rules) or cannot be converted, the
  // system's own flag decides.
  std::optional<ZoneTimeState> stateAt(std::int64_t unixSecondsUtc) const;

  // The civil record of an instant in this zone (normalised fields), or nothing as above.
  std::optional<std::tm> civilRecord(std::int64_t unixSecondsUtc) const;
  // The instants of a local date-time (fields used linearly, see momentFromUtcRecord).
  LocalTimeResolution resolve(const std::tm& local) const;

  // `count` consecutive local days from the date of `firstDate` (its time fields are ignored;
  // its date fields are read linearly, so a day past the month's end carries over). A skipped
  // midnight starts its day at the jump; a repeated one at its first occurrence.
  std::vector<LocalDay> localDays(const std::tm& firstDate, int count) const;
  // The local date of a day of localDays from its start: the date at its first instant, or for a
  // skipped day the date after the one that ends at the jump.
  std::tm localDateOfDay(std::int64_t startUtc, bool skipped) const;

 private:
  Zone(std::string name, ZoneKind kind, int fixedOffsetSeconds, ZoneStateSource source)
      : name_(std::move(name)), kind_(kind), fixedOffsetSeconds_(fixedOffsetSeconds), source_(source) {}

  std::optional<platform::ZoneState> rawState(std::int64_t unixSecondsUtc) const;
  std::optional<int> standardOffsetOver(std::int64_t fromUtc) const;
  bool daylightSaving(std::int64_t unixSecondsUtc, const platform::ZoneState& state) const;
  std::int64_t dayStart(const std::tm& midnight) const;

  std::string name_;
  ZoneKind kind_ = ZoneKind::FixedOffset;
  int fixedOffsetSeconds_ = 0;  // Table and FixedOffset
  ZoneStateSource source_ = nullptr;  // Rules, when rules_ is not set
  std::shared_ptr<const ZoneRules> rules_;
};
