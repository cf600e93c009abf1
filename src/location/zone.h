#pragma once
// The zone whose civil time the run reads and shows: a zone with one fixed offset all year (the
// built-in table's zones), or a zone with daylight-saving rules whose conversions the operating
// system makes (the machine's own zone). Made once per run and passed down.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "platform/platform.h"

// Civil time of a moment in the operating system's zone; false when it cannot be expressed.
using LocalTimeConversion = bool (*)(std::int64_t unixSecondsUtc, std::tm& out);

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

class Zone {
 public:
  // A zone with the same offset at every instant, seconds east of Greenwich (local = UTC + offset).
  static Zone fixedOffset(std::string name, int offsetSeconds);
  // The operating system's zone with its rules, through `conversion`.
  static Zone withRules(std::string name, LocalTimeConversion conversion = platform::localTime);

  // The name as the run shows it.
  const std::string& name() const { return name_; }
  bool hasRules() const { return !fixedOffsetSeconds_.has_value(); }

  // The offset in force at a moment, seconds east of Greenwich (a zone's offset can have seconds:
  // Europe/Amsterdam was +00:19:32 before 1937). Nothing when the system cannot convert the moment.
  std::optional<int> offsetSecondsAt(std::int64_t unixSecondsUtc) const;
  // The civil record of a moment in this zone (normalised fields), or nothing as above.
  std::optional<std::tm> civilRecord(std::int64_t unixSecondsUtc) const;
  // The instants of a local date-time (fields used linearly, see momentFromUtcRecord).
  LocalTimeResolution resolve(const std::tm& local) const;

 private:
  Zone(std::string name, std::optional<int> fixedOffsetSeconds, LocalTimeConversion conversion)
      : name_(std::move(name)), fixedOffsetSeconds_(fixedOffsetSeconds), conversion_(conversion) {}

  std::string name_;
  std::optional<int> fixedOffsetSeconds_;
  LocalTimeConversion conversion_ = nullptr;
};
