#include "report/chart_columns.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "location/civil_time.h"

namespace {

using almanac::AlmanacDay;
using almanac::DayEvents;
using almanac::DayState;
using almanac::Event;

// Local clock hours of the instants of one local day. A day that begins and ends on the same
// offset keeps it throughout (no zone changes its clocks and back within a day), so only a day
// of a change asks the zone for each instant: a zone with rules answers through the C library's
// conversion, the greater part of the chart's cost.
class DayClock {
 public:
  DayClock(const Zone& zone, const std::tm& date, std::int64_t startUtc, std::int64_t endUtc) : zone_(zone) {
    std::tm midnight{};
    midnight.tm_year = date.tm_year;
    midnight.tm_mon = date.tm_mon;
    midnight.tm_mday = date.tm_mday;
    midnightLocal_ = momentFromUtcRecord(midnight);
    const std::optional<int> first = zone.offsetSecondsAt(startUtc);
    endOffset_ = zone.offsetSecondsAt(endUtc - 1).value_or(0);
    if (first && *first == endOffset_) steadyOffset_ = first;
  }

  // The clock reading of an instant, hours after the day's 00:00, within 0..24.
  double hours(const Instant& instant) const {
    const int offset = steadyOffset_ ? *steadyOffset_ : zone_.offsetSecondsAt(instant.unixSecondsFloor()).value_or(0);
    const double local = instant.unixSecondsReal() + offset;
    return std::clamp((local - static_cast<double>(midnightLocal_)) / 3600.0, 0.0, 24.0);
  }

  // The offset at the day's end (the one a day of a change changes to).
  int endOffset() const { return endOffset_; }

 private:
  const Zone& zone_;
  std::int64_t midnightLocal_ = 0;
  int endOffset_ = 0;
  std::optional<int> steadyOffset_;  // the whole day's offset, unless it changes that day
};

// The spans of a day during which a body is above an altitude, from its risings through it and
// its settings through it (see the header for the day's first state).
std::vector<ClockSpan> spansAbove(const DayEvents& rising, const DayEvents& setting, const DayClock& clock) {
  std::vector<std::pair<double, bool>> crossings;  // (UTC seconds, rising)
  for (const Event& event : rising.events) crossings.emplace_back(event.at.unixSecondsReal(), true);
  for (const Event& event : setting.events) crossings.emplace_back(event.at.unixSecondsReal(), false);
  std::sort(crossings.begin(), crossings.end());
  bool above = crossings.empty() ? rising.state == DayState::AboveAllDay || setting.state == DayState::AboveAllDay
                                 : !crossings.front().second;
  std::vector<ClockSpan> spans;
  double from = 0.0;
  double last = 0.0;  // the latest clock time so far: times never run backwards
  for (const auto& [utc, risingThrough] : crossings) {
    last = std::max(last, clock.hours(Instant::fromUnixSecondsUtc(utc)));
    if (risingThrough && !above) from = last;
    if (!risingThrough && above && last > from) spans.push_back({from, last});
    above = risingThrough;
  }
  if (above && from < 24.0) spans.push_back({from, 24.0});
  return spans;
}

ChartColumn columnOfDay(const AlmanacDay& day, const Zone& zone) {
  ChartColumn column;
  column.date = zone.localDateOfDay(day.startUtc, day.skipped);
  column.skipped = day.skipped;
  if (day.skipped) return column;
  const DayClock clock(zone, column.date, day.startUtc, day.endUtc);
  column.sunAbove = {
      spansAbove(day.astronomicalDawn, day.astronomicalDusk, clock),
      spansAbove(day.nauticalDawn, day.nauticalDusk, clock),
      spansAbove(day.civilDawn, day.civilDusk, clock),
      spansAbove(day.sunrise, day.sunset, clock),
  };
  column.moonUp = spansAbove(day.moonrise, day.moonset, clock);
  if (!day.sunrise.events.empty()) column.sunrise = clock.hours(day.sunrise.events.front().at);
  if (!day.sunset.events.empty()) column.sunset = clock.hours(day.sunset.events.back().at);
  if (day.solarNoon) column.solarNoon = clock.hours(day.solarNoon->at);
  for (const Event& phase : day.phases) {
    if (phase.kind != almanac::EventKind::NewMoon && phase.kind != almanac::EventKind::FullMoon) continue;
    column.phases.push_back({phase.kind, clock.hours(phase.at)});
  }
  column.offsetSeconds = clock.endOffset();
  return column;
}

}  // namespace

std::vector<ChartColumn> chartColumns(const std::vector<AlmanacDay>& days, const Zone& zone) {
  std::vector<ChartColumn> columns;
  columns.reserve(days.size());
  for (const AlmanacDay& day : days) columns.push_back(columnOfDay(day, zone));
  return columns;
}

int sunShadeAt(const ChartColumn& column, double hour) {
  int shade = 0;
  for (const auto& spans : column.sunAbove) {
    const bool inside = std::any_of(spans.begin(), spans.end(),
                                    [hour](const ClockSpan& span) { return span.from <= hour && hour < span.to; });
    if (inside) ++shade;
  }
  return shade;
}
