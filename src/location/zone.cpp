#include "location/zone.h"

#include <algorithm>
#include <map>

#include "location/civil_time.h"
#include "location/zone_database.h"

namespace {

constexpr std::int64_t kDay = 86400;

// The year around an instant, sampled every two weeks: 27 samples cover 364 days. A season is an
// offset in force at four samples or more (six weeks at least), longer than Morocco's Ramadan
// time (about five weeks: three samples at most) and shorter than any winter of standard time.
constexpr std::int64_t kSampleStep = 14 * kDay;
constexpr std::int64_t kYearSamples = 27;
constexpr int kSeasonSamples = 4;

}  // namespace

Zone Zone::table(std::string name, int offsetSeconds) {
  return Zone(std::move(name), ZoneKind::Table, offsetSeconds, nullptr);
}

Zone Zone::fixedOffset(std::string name, int offsetSeconds) {
  return Zone(std::move(name), ZoneKind::FixedOffset, offsetSeconds, nullptr);
}

Zone Zone::withRules(std::string name, ZoneStateSource source) {
  return Zone(std::move(name), ZoneKind::Rules, 0, source);
}

Zone Zone::withRules(std::string name, std::shared_ptr<const ZoneRules> rules) {
  Zone zone(std::move(name), ZoneKind::Rules, 0, nullptr);
  zone.rules_ = std::move(rules);
  return zone;
}

std::optional<Zone> Zone::fromDatabase(std::string name) {
  auto rules = zone_database::load(name);
  if (!rules) return std::nullopt;
  return withRules(std::move(name), std::move(rules));
}

Zone Zone::machine(std::string name) {
  if (const auto iana = platform::machineZoneName()) {
    if (auto rules = zone_database::load(*iana)) return withRules(std::move(name), std::move(rules));
  }
  if (const auto text = platform::machineZoneRuleText()) {
    // A zone name the system's database lacks (TZ=Europe/Oslo with no zoneinfo files), else a rule.
    if (auto rules = zone_database::load(*text)) return withRules(std::move(name), std::move(rules));
    if (auto rules = ZoneRules::fromPosixRule(*text)) {
      return withRules(std::move(name), std::make_shared<const ZoneRules>(std::move(*rules)));
    }
  }
  if (const auto bytes = platform::machineZoneFile()) {
    if (auto rules = ZoneRules::fromTzif(*bytes)) {
      return withRules(std::move(name), std::make_shared<const ZoneRules>(std::move(*rules)));
    }
  }
  return withRules(std::move(name));
}

std::optional<platform::ZoneState> Zone::rawState(std::int64_t unixSecondsUtc) const {
  if (!hasRules()) return platform::ZoneState{fixedOffsetSeconds_, false, std::string()};
  if (rules_) return rules_->stateAt(unixSecondsUtc);
  return source_(unixSecondsUtc);
}

std::optional<int> Zone::offsetSecondsAt(std::int64_t unixSecondsUtc) const {
  if (!hasRules()) return fixedOffsetSeconds_;
  const auto state = rawState(unixSecondsUtc);
  if (!state) return std::nullopt;
  return state->offsetSeconds;
}

std::optional<std::tm> Zone::civilRecord(std::int64_t unixSecondsUtc) const {
  const auto offset = offsetSecondsAt(unixSecondsUtc);
  if (!offset) return std::nullopt;
  return utcRecordFromMoment(unixSecondsUtc + *offset);
}

std::optional<int> Zone::standardOffsetOver(std::int64_t fromUtc) const {
  std::map<int, int> samples;  // offset -> samples in force, in ascending order of offset
  for (std::int64_t k = 0; k < kYearSamples; ++k) {
    if (const auto offset = offsetSecondsAt(fromUtc + k * kSampleStep)) ++samples[*offset];
  }
  for (const auto& [offset, count] : samples) {
    if (count >= kSeasonSamples) return offset;
  }
  return std::nullopt;
}

bool Zone::daylightSaving(std::int64_t unixSecondsUtc, const platform::ZoneState& state) const {
  const auto before = standardOffsetOver(unixSecondsUtc - (kYearSamples - 1) * kSampleStep);
  const auto after = standardOffsetOver(unixSecondsUtc);
  if (!before && !after) return state.daylightSaving;
  const bool aboveBefore = state.offsetSeconds > before.value_or(*after);
  const bool aboveAfter = state.offsetSeconds > after.value_or(*before);
  return aboveBefore == aboveAfter ? aboveBefore : state.daylightSaving;
}

std::optional<ZoneTimeState> Zone::stateAt(std::int64_t unixSecondsUtc) const {
  const auto state = rawState(unixSecondsUtc);
  if (!state) return std::nullopt;
  if (!hasRules()) return ZoneTimeState{state->offsetSeconds, std::string(), false};
  return ZoneTimeState{state->offsetSeconds, state->abbreviation, daylightSaving(unixSecondsUtc, *state)};
}

LocalTimeResolution Zone::resolve(const std::tm& local) const {
  using Kind = LocalTimeResolution::Kind;
  const std::int64_t wall = momentFromUtcRecord(local);
  if (!hasRules()) return {Kind::Unique, wall - fixedOffsetSeconds_, 0, 0};

  // The offsets in force a day before and a day after the wall time bound every offset that can
  // apply to it (zones change their offset at most once in two days). An instant t belongs to the
  // wall time when t + offset(t) equals it.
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

// The first instant of the local day that begins at `midnight`.
std::int64_t Zone::dayStart(const std::tm& midnight) const {
  using Kind = LocalTimeResolution::Kind;
  const std::int64_t wall = momentFromUtcRecord(midnight);
  const LocalTimeResolution resolution = resolve(midnight);
  switch (resolution.kind) {
    case Kind::Unique:
    case Kind::Repeated: return resolution.unixSecondsUtc;
    case Kind::Skipped: {
      // The clocks jump over midnight: the day begins at the first instant whose wall time is
      // midnight or later. Before the change the wall time is below midnight at wall - after; on
      // the new offset it is past midnight at wall - before. Bisection finds the jump.
      std::int64_t below = wall - resolution.offsetAfterSeconds;
      std::int64_t atOrPast = wall - resolution.offsetBeforeSeconds;
      while (atOrPast - below > 1) {
        const std::int64_t middle = below + (atOrPast - below) / 2;
        const auto offset = offsetSecondsAt(middle);
        if (offset && middle + *offset >= wall) {
          atOrPast = middle;
        } else {
          below = middle;
        }
      }
      return atOrPast;
    }
    case Kind::Unknown: break;
  }
  // The system cannot convert the date: the offset at the wall time read as UTC stands for it.
  return wall - offsetSecondsAt(wall).value_or(0);
}

std::vector<LocalDay> Zone::localDays(const std::tm& firstDate, int count) const {
  std::vector<LocalDay> days;
  if (count <= 0) return days;
  days.reserve(static_cast<std::size_t>(count));
  std::tm midnight{};
  midnight.tm_year = firstDate.tm_year;
  midnight.tm_mon = firstDate.tm_mon;
  midnight.tm_mday = firstDate.tm_mday;
  std::int64_t start = dayStart(midnight);
  for (int day = 0; day < count; ++day) {
    const std::tm date = utcRecordFromMoment(momentFromUtcRecord(midnight));  // normalised
    ++midnight.tm_mday;  // read linearly: a day past the month's end carries
    const std::int64_t end = std::max(start, dayStart(midnight));
    days.push_back({date, start, end, end == start});
    start = end;
  }
  return days;
}

std::tm Zone::localDateOfDay(std::int64_t startUtc, bool skipped) const {
  const std::int64_t instant = skipped ? startUtc - 1 : startUtc;
  std::tm date = civilRecord(instant).value_or(utcRecordFromMoment(instant));
  date.tm_hour = date.tm_min = date.tm_sec = 0;
  if (skipped) ++date.tm_mday;
  return utcRecordFromMoment(momentFromUtcRecord(date));
}
