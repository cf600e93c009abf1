#pragma once
// One instant on the time scales the program needs, made once and passed down: Unix time (UTC
// seconds since 1970-01-01 00:00:00, leap seconds not counted) to a fraction of a second, the
// Julian Day on the UTC scale and the Julian Day on the TT scale. Every conversion between Unix
// seconds and Julian Days of the program is made here.
//
// UTC and TT: TT = UTC + (TAI - UTC) + 32.184 s while the leap-second table holds, and Delta T
// plus the UT1 - UTC of the table's nearer end outside it (CAATimeScales::UTC2TT, without steps;
// UTC is taken as UT1 for the Earth's rotation).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

class Zone;

// The Julian Day of 1970-01-01 00:00:00 UTC, where Unix time counts from.
inline constexpr double kUnixEpochJulianDay = 2440587.5;
inline constexpr std::int64_t kSecondsPerDay = 86400;

class Instant {
 public:
  // 1970-01-01 00:00:00 UTC.
  Instant() = default;

  // The instant of whole Unix seconds (UTC).
  static Instant fromUnixSecondsUtc(std::int64_t unixSecondsUtc);
  // The instant of Unix seconds (UTC) with a fraction. Throws std::out_of_range unless finite
  // and within +-2^62 seconds.
  static Instant fromUnixSecondsUtc(double unixSecondsUtc);
  // The instant of a Julian Day on the UTC scale; jdUtc() returns it unchanged. Throws as above.
  static Instant fromJdUtc(double jdUtc);
  // The instant of a Julian Day on the TT scale (its UTC Julian Day by CAATimeScales::TT2UTC);
  // jdTt() returns it unchanged. Throws as above.
  static Instant fromJdTt(double jdTt);

  // Unix seconds (UTC): the second that holds the instant (rounded down), the nearest second
  // (halves up) and the nearest millisecond (halves up, milliseconds since 1970 UTC).
  std::int64_t unixSecondsFloor() const { return wholeSeconds_; }
  std::int64_t unixSecondsRounded() const { return wholeSeconds_ + (fraction_ >= 0.5 ? 1 : 0); }
  std::int64_t unixMillisecondsRounded() const;
  // Unix seconds (UTC) as one real number (about 0.2 microsecond apart in this century).
  double unixSecondsReal() const { return static_cast<double>(wholeSeconds_) + fraction_; }

  // Julian Days on the UTC and the TT scale.
  double jdUtc() const { return jdUtc_; }
  double jdTt() const { return jdTt_; }
  // TT - UTC at the instant, seconds: (jdTt - jdUtc) x 86400.
  double ttMinusUtcSeconds() const { return (jdTt_ - jdUtc_) * static_cast<double>(kSecondsPerDay); }

  // The instant `seconds` (SI seconds of UTC, no leap second inside) later.
  Instant plusSeconds(double seconds) const;

  // Instants are ordered by their Unix seconds.
  friend bool operator==(const Instant& a, const Instant& b) {
    return a.wholeSeconds_ == b.wholeSeconds_ && a.fraction_ == b.fraction_;
  }
  friend std::partial_ordering operator<=>(const Instant& a, const Instant& b) {
    if (a.wholeSeconds_ != b.wholeSeconds_) return a.wholeSeconds_ <=> b.wholeSeconds_;
    return a.fraction_ <=> b.fraction_;
  }

 private:
  Instant(std::int64_t wholeSeconds, double fraction, double jdUtc, double jdTt)
      : wholeSeconds_(wholeSeconds), fraction_(fraction), jdUtc_(jdUtc), jdTt_(jdTt) {}
  // Whole Unix seconds and fraction of a real number of Unix seconds (throws as above).
  static Instant fromSplitSeconds(double unixSecondsUtc, std::optional<double> jdUtc, std::optional<double> jdTt);

  std::int64_t wholeSeconds_ = 0;  // Unix seconds (UTC), rounded down
  double fraction_ = 0.0;          // seconds after wholeSeconds_, 0 <= value < 1
  double jdUtc_ = kUnixEpochJulianDay;
  double jdTt_ = kUnixEpochJulianDay;
};

// The Julian Day (UTC) of whole Unix seconds plus a fraction: the Julian Day of the day's
// midnight plus the time of day, so that no precision is lost to the size of the Unix count.
double julianDayOfUnixSeconds(std::int64_t wholeSeconds, double fraction = 0.0);

// How many decimals of a second an ISO 8601 text carries.
enum class IsoPrecision { Seconds, Milliseconds };

// ISO 8601 text of milliseconds since 1970-01-01 00:00:00 UTC in the proleptic Gregorian calendar
// (Seconds drops the milliseconds, it does not round them): without an offset in UTC
// ("2024-05-01T18:30:00Z"), with one in local civil time = UTC + offset followed by the offset
// ("+05:30", "-03:30", "+00:19:32"; zero as "+00:00"). Years 0000 to 9999 have four digits, others
// the expanded form with a sign and six digits ("-000044-03-15T12:00:00Z",
// "+010000-01-03T05:00:00Z"); nothing for years beyond +-999999.
std::optional<std::string> isoTextOfUnixMilliseconds(std::int64_t unixMilliseconds, std::optional<int> offsetSeconds,
                                                     IsoPrecision precision);
// The same of an instant rounded to the precision first (to the nearest second or millisecond).
std::optional<std::string> isoText(const Instant& instant, std::optional<int> offsetSeconds, IsoPrecision precision);
// The same in a zone, with the offset in force at the (rounded) instant; nothing when the zone cannot convert it.
std::optional<std::string> isoLocalText(const Instant& instant, const Zone& zone, IsoPrecision precision);
