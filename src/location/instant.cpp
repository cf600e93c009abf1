/*
 * Builds instants from Unix seconds or Julian Days and writes them as ISO 8601 text. Times given
 * as real numbers are split into a floored whole second and a fraction, and whichever Julian Day
 * the caller did not supply is computed from that split. For text, the instant becomes a count of
 * milliseconds rounded to the wanted precision, the offset is added, and the shifted count is
 * broken into calendar fields. Rounding comes before that breakdown so that a carry can reach the
 * minute, the day or the year.
 */
#include "location/instant.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "ephemeris/TimeScales.h"
#include "location/civil_time.h"
#include "location/zone.h"

namespace {

constexpr double kSecondsPerDayReal = static_cast<double>(kSecondsPerDay);
// Half the range of std::int64_t and exact as a double, so a floored value that passes the check
// converts without overflow.
constexpr double kLargestSeconds = 4611686018427387904.0;  // 2^62
constexpr long long kLargestYear = 999999;                 // six digits of the expanded ISO form

// Integer division truncates toward zero, so a negative value with a remainder needs one less: -1
// by 86400 gives quotient 0, and 0 > -1 makes it -1. The divisor must be positive.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return quotient * divisor > value ? quotient - 1 : quotient;
}

// An ISO text written character by character into a fixed buffer (the longest, an expanded year
// with milliseconds and an offset of whole hours, minutes and seconds, holds under 48): a table
// of days writes thousands of them.
class IsoWriter {
 public:
  void put(char c) { text_[size_++] = c; }

  // A value >= 0 in decimal, with leading zeros up to `width` digits (printf's "%0*lld").
  void padded(long long value, int width) {
    char digits[20];
    int count = 0;
    // The digits come out lowest first and are written back in reverse. Testing after the first
    // pass gives zero its one digit.
    do {
      digits[count++] = static_cast<char>('0' + value % 10);
      value /= 10;
    } while (value > 0);
    for (int pad = count; pad < width; ++pad) put('0');
    while (count > 0) put(digits[--count]);
  }

  // "2024", or the expanded form "+010000" / "-000001" outside 0000..9999; false, and nothing
  // written, beyond +-999999.
  bool year(long long year) {
    if (std::llabs(year) > kLargestYear) return false;
    if (year >= 0 && year <= 9999) {
      padded(year, 4);
    } else {
      put(year < 0 ? '-' : '+');
      padded(std::llabs(year), 6);
    }
    return true;
  }

  // "+05:30", "-03:30", "+00:19:32" of an offset in seconds.
  void offset(int offsetSeconds) {
    // The sign is written apart from the magnitude because the hours alone can lose it: -1800 has
    // hour field 0 but must read "-00:30".
    const long long magnitude = std::llabs(static_cast<long long>(offsetSeconds));
    put(offsetSeconds < 0 ? '-' : '+');
    padded(magnitude / 3600, 2);
    put(':');
    padded(magnitude / 60 % 60, 2);
    // Seconds appear only when there are some: 1172 gives "+00:19:32", 19800 just "+05:30".
    if (magnitude % 60 != 0) {
      put(':');
      padded(magnitude % 60, 2);
    }
  }

  std::string text() const { return std::string(text_.data(), size_); }

 private:
  std::array<char, 64> text_{};
  std::size_t size_ = 0;
};

// For Seconds the count is a multiple of 1000, so dropping the milliseconds later loses nothing:
// 59.6 s becomes 60000 and shows as the next minute.
std::int64_t roundedMilliseconds(const Instant& instant, IsoPrecision precision) {
  return precision == IsoPrecision::Seconds ? instant.unixSecondsRounded() * 1000 : instant.unixMillisecondsRounded();
}

}  // namespace

double julianDayOfUnixSeconds(std::int64_t wholeSeconds, double fraction) {
  // Flooring keeps the second of the day in 0..86399 before 1970 too: -1 gives day -1 and second
  // 86399.
  const std::int64_t days = floorDivide(wholeSeconds, kSecondsPerDay);
  const auto secondOfDay = static_cast<double>(wholeSeconds - days * kSecondsPerDay);
  return (kUnixEpochJulianDay + static_cast<double>(days)) + (secondOfDay + fraction) / kSecondsPerDayReal;
}

Instant Instant::fromUnixSecondsUtc(std::int64_t unixSecondsUtc) {
  const double jdUtc = julianDayOfUnixSeconds(unixSecondsUtc);
  return Instant(unixSecondsUtc, 0.0, jdUtc, CAATimeScales::UTC2TT(jdUtc));
}

Instant Instant::fromSplitSeconds(double unixSecondsUtc, std::optional<double> jdUtc, std::optional<double> jdTt) {
  // Written as a negated <= so that NaN, which fails every comparison, is rejected along with
  // infinities and large values.
  if (!(std::fabs(unixSecondsUtc) <= kLargestSeconds)) {
    throw std::out_of_range("instant outside the range of the program's time scales");
  }
  // Rounds down, not toward zero: -0.25 splits into -1 and 0.75.
  const double whole = std::floor(unixSecondsUtc);
  const double fraction = unixSecondsUtc - whole;  // exact
  const auto wholeSeconds = static_cast<std::int64_t>(whole);
  // A Julian Day that was passed in is kept as it is; recomputing it from the seconds could change
  // its last bits.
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
  // Unix seconds count on the UTC scale, so TT is converted first; both Julian Days are then
  // handed on and neither is derived again.
  const double jdUtc = CAATimeScales::TT2UTC(jdTt);
  return fromSplitSeconds((jdUtc - kUnixEpochJulianDay) * kSecondsPerDayReal, jdUtc, jdTt);
}

std::int64_t Instant::unixMillisecondsRounded() const {
  // The fraction may round up to 1000, which carries into the next second: 5 s and 0.9996 give
  // 6000.
  return wholeSeconds_ * 1000 + static_cast<std::int64_t>(std::floor(fraction_ * 1000.0 + 0.5));
}

Instant Instant::plusSeconds(double seconds) const {
  if (!(std::fabs(seconds) <= kLargestSeconds)) throw std::out_of_range("time span outside the program's range");
  // Splitting the shift by floor makes its fraction non-negative even when going back: 10.25 s
  // plus -0.5 adds -1 and 0.5, giving 9 and 0.75.
  const double wholeShift = std::floor(seconds);
  std::int64_t whole = wholeSeconds_ + static_cast<std::int64_t>(wholeShift);
  double fraction = fraction_ + (seconds - wholeShift);  // 0 <= fraction < 2
  if (fraction >= 1.0) {
    whole += 1;
    fraction -= 1.0;
  }
  // Both Julian Days are computed afresh from the new split time, so a value given to fromJdUtc or
  // fromJdTt is not carried over.
  const double jdUtc = julianDayOfUnixSeconds(whole, fraction);
  return Instant(whole, fraction, jdUtc, CAATimeScales::UTC2TT(jdUtc));
}

std::optional<std::string> isoTextOfUnixMilliseconds(std::int64_t unixMilliseconds, std::optional<int> offsetSeconds,
                                                     IsoPrecision precision) {
  const std::int64_t local = unixMilliseconds + (offsetSeconds ? *offsetSeconds * 1000LL : 0);
  // Floored so the milliseconds left over lie in 0..999: -1 is second -1 with 999, the last
  // millisecond of 1969.
  const std::int64_t seconds = floorDivide(local, 1000);
  const std::tm record = utcRecordFromMoment(seconds);
  IsoWriter text;
  // The year tested is the local one, after the offset, so an offset can move a text into or out
  // of the writable range.
  if (!text.year(record.tm_year + 1900LL)) return std::nullopt;
  for (const auto& [separator, field] : {std::pair{'-', record.tm_mon + 1}, std::pair{'-', record.tm_mday},
                                         std::pair{'T', record.tm_hour}, std::pair{':', record.tm_min},
                                         std::pair{':', record.tm_sec}}) {
    text.put(separator);
    text.padded(field, 2);
  }
  if (precision == IsoPrecision::Milliseconds) {
    text.put('.');
    text.padded(local - seconds * 1000, 3);
  }
  if (offsetSeconds) {
    text.offset(*offsetSeconds);
  } else {
    text.put('Z');
  }
  return text.text();
}

std::optional<std::string> isoText(const Instant& instant, std::optional<int> offsetSeconds, IsoPrecision precision) {
  return isoTextOfUnixMilliseconds(roundedMilliseconds(instant, precision), offsetSeconds, precision);
}

std::optional<std::string> isoLocalText(const Instant& instant, const Zone& zone, IsoPrecision precision) {
  const std::int64_t milliseconds = roundedMilliseconds(instant, precision);
  // The zone is asked about the rounded instant because rounding up can cross a clock change, and
  // the offset must match the time that is printed.
  const auto offset = zone.offsetSecondsAt(floorDivide(milliseconds, 1000));
  if (!offset) return std::nullopt;
  return isoTextOfUnixMilliseconds(milliseconds, *offset, precision);
}
