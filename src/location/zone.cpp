#include "location/zone.h"

#include <algorithm>

#include "location/civil_time.h"

Zone Zone::fixedOffset(std::string name, int offsetSeconds) { return Zone(std::move(name), offsetSeconds, nullptr); }

Zone Zone::withRules(std::string name, LocalTimeConversion conversion) {
  return Zone(std::move(name), std::nullopt, conversion);
}

std::optional<int> Zone::offsetSecondsAt(std::int64_t unixSecondsUtc) const {
  if (fixedOffsetSeconds_) return fixedOffsetSeconds_;
  // The local wall clock read as if it were UTC, minus the instant.
  const auto local = civilRecord(unixSecondsUtc);
  if (!local) return std::nullopt;
  return static_cast<int>(momentFromUtcRecord(*local) - unixSecondsUtc);
}

std::optional<std::tm> Zone::civilRecord(std::int64_t unixSecondsUtc) const {
  if (fixedOffsetSeconds_) return utcRecordFromMoment(unixSecondsUtc + *fixedOffsetSeconds_);
  std::tm local{};
  if (!conversion_(unixSecondsUtc, local)) return std::nullopt;
  return local;
}

LocalTimeResolution Zone::resolve(const std::tm& local) const {
  using Kind = LocalTimeResolution::Kind;
  const std::int64_t wall = momentFromUtcRecord(local);
  if (fixedOffsetSeconds_) return {Kind::Unique, wall - *fixedOffsetSeconds_, 0, 0};

  // The offsets in force a day before and a day after the wall time bound every offset that can
  // apply to it (zones change their offset at most once in two days). An instant t belongs to the
  // wall time when t + offset(t) equals it.
  constexpr std::int64_t kDay = 86400;
  const auto before = offsetSecondsAt(wall - kDay);
  const auto after = offsetSecondsAt(wall + kDay);
  if (!before || !after) return {};
  std::optional<std::int64_t> first, second;
  for (const int offset : {*before, *after}) {
    const std::int64_t candidate = wall - offset;
    const auto actual = offsetSecondsAt(candidate);
    if (!actual || *actual != offset) continue;
    if (!first) {
      first = candidate;
    } else if (candidate != *first) {
      second = candidate;
    }
  }
  if (!first) return {Kind::Skipped, 0, *before, *after};
  if (!second) return {Kind::Unique, *first, 0, 0};
  return {Kind::Repeated, std::min(*first, *second), 0, 0};
}
