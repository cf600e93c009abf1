#include "location/instant.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "ephemeris/TimeScales.h"
#include "location/civil_time.h"
#include "location/zone.h"

namespace {

constexpr double kSecondsPerDayReal = static_cast<double>(kSecondsPerDay);
constexpr double kLargestSeconds = 4611686018427387904.0;  // 2^62
constexpr long long kLargestYear = 999999;                 // six digits of the expanded ISO form

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

// "2024", or the expanded form "+010000" / "-000001" outside 0000..9999; nothing beyond +-999999.
std::optional<std::string> yearText(long long year) {
  if (std::llabs(year) > kLargestYear) return std::nullopt;
  char text[16];
  if (year >= 0 && year <= 9999) {
    std::snprintf(text, sizeof text, "%04lld", year);
  } else {
    std::snprintf(text, sizeof text, "%c%06lld", year < 0 ? '-' : '+', std::llabs(year));
  }
  return text;
}

// "+05:30", "-03:30", "+00:19:32" of an offset in seconds.
std::string offsetText(int offsetSeconds) {
  const int magnitude = std::abs(offsetSeconds);
  const char sign = offsetSeconds < 0 ? '-' : '+';
  const int hours = magnitude / 3600, minutes = magnitude / 60 % 60, rest = magnitude % 60;
  char text[24];
  if (rest == 0) {
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, hours, minutes);
  } else {
    std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", sign, hours, minutes, rest);
  }
  return text;
}

std::int64_t roundedMilliseconds(const Instant& instant, IsoPrecision precision) {
  return precision == IsoPrecision::Seconds ? instant.unixSecondsRounded() * 1000 : instant.unixMillisecondsRounded();
}

}  // namespace

double julianDayOfUnixSeconds(std::int64_t wholeSeconds, double fraction) {
  const std::int64_t days = floorDivide(wholeSeconds, kSecondsPerDay);
  const auto secondOfDay = static_cast<double>(wholeSeconds - days * kSecondsPerDay);
  return (kUnixEpochJulianDay + static_cast<double>(days)) + (secondOfDay + fraction) / kSecondsPerDayReal;
}

Instant Instant::fromUnixSecondsUtc(std::int64_t unixSecondsUtc) {
  const double jdUtc = julianDayOfUnixSeconds(unixSecondsUtc);
  return Instant(unixSecondsUtc, 0.0, jdUtc, CAATimeScales::UTC2TT(jdUtc));
}

Instant Instant::fromSplitSeconds(double unixSecondsUtc, std::optional<double> jdUtc, std::optional<double> jdTt) {
  if (!(std::fabs(unixSecondsUtc) <= kLargestSeconds)) {
    throw std::out_of_range("instant outside the range of the program's time scales");
  }
  const double whole = std::floor(unixSecondsUtc);
  const double fraction = unixSecondsUtc - whole;  // exact
  const auto wholeSeconds = static_cast<std::int64_t>(whole);
  const double utc = jdUtc ? *jdUtc : julianDayOfUnixSeconds(wholeSeconds, fraction);
  return Instant(wholeSeconds, fraction, utc, jdTt ? *jdTt : CAATimeScales::UTC2TT(utc));
}

Instant Instant::fromUnixSecondsUtc(double unixSecondsUtc) {
  return fromSplitSeconds(unixSecondsUtc, std::nullopt, std::nullopt);
}

Instant Instant::fromJdUtc(double jdUtc) {
  // jdUtc - the epoch is exact for the Julian Days of the program's years.
  return fromSplitSeconds((jdUtc - kUnixEpochJulianDay) * kSecondsPerDayReal, jdUtc, std::nullopt);
}

Instant Instant::fromJdTt(double jdTt) {
  const double jdUtc = CAATimeScales::TT2UTC(jdTt);
  return fromSplitSeconds((jdUtc - kUnixEpochJulianDay) * kSecondsPerDayReal, jdUtc, jdTt);
}

std::int64_t Instant::unixMillisecondsRounded() const {
  return wholeSeconds_ * 1000 + static_cast<std::int64_t>(std::floor(fraction_ * 1000.0 + 0.5));
}

Instant Instant::plusSeconds(double seconds) const {
  if (!(std::fabs(seconds) <= kLargestSeconds)) throw std::out_of_range("time span outside the program's range");
  const double wholeShift = std::floor(seconds);
  std::int64_t whole = wholeSeconds_ + static_cast<std::int64_t>(wholeShift);
  double fraction = fraction_ + (seconds - wholeShift);  // 0 <= fraction < 2
  if (fraction >= 1.0) {
    whole += 1;
    fraction -= 1.0;
  }
  const double jdUtc = julianDayOfUnixSeconds(whole, fraction);
  return Instant(whole, fraction, jdUtc, CAATimeScales::UTC2TT(jdUtc));
}

std::optional<std::string> isoTextOfUnixMilliseconds(std::int64_t unixMilliseconds, std::optional<int> offsetSeconds,
                                                     IsoPrecision precision) {
  const std::int64_t local = unixMilliseconds + (offsetSeconds ? *offsetSeconds * 1000LL : 0);
  const std::int64_t seconds = floorDivide(local, 1000);
  const std::tm record = utcRecordFromMoment(seconds);
  const auto year = yearText(record.tm_year + 1900LL);
  if (!year) return std::nullopt;
  char text[64];
  std::snprintf(text, sizeof text, "%s-%02d-%02dT%02d:%02d:%02d", year->c_str(), record.tm_mon + 1, record.tm_mday,
                record.tm_hour, record.tm_min, record.tm_sec);
  std::string result = text;
  if (precision == IsoPrecision::Milliseconds) {
    std::snprintf(text, sizeof text, ".%03d", static_cast<int>(local - seconds * 1000));
    result += text;
  }
  return result + (offsetSeconds ? offsetText(*offsetSeconds) : std::string("Z"));
}

std::optional<std::string> isoText(const Instant& instant, std::optional<int> offsetSeconds, IsoPrecision precision) {
  return isoTextOfUnixMilliseconds(roundedMilliseconds(instant, precision), offsetSeconds, precision);
}

std::optional<std::string> isoLocalText(const Instant& instant, const Zone& zone, IsoPrecision precision) {
  const std::int64_t milliseconds = roundedMilliseconds(instant, precision);
  const auto offset = zone.offsetSecondsAt(floorDivide(milliseconds, 1000));
  if (!offset) return std::nullopt;
  return isoTextOfUnixMilliseconds(milliseconds, *offset, precision);
}
