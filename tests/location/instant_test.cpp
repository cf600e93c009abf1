// Instant: the one time type. Unix seconds with a fraction, the UTC and TT Julian Days, the
// roundings the writers use, and its ISO 8601 texts.
#include "location/instant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "civil_record.h"
#include "ephemeris/TimeScales.h"
#include "location/civil_time.h"
#include "golden.h"
#include "location/zone.h"

namespace {



TEST(Instant, JulianDaysOfUnixSeconds) {
  // Meeus chapter 7: 1957 October 4.81 is JD 2436116.31; 2000 January 1.5 is JD 2451545.0.
  EXPECT_DOUBLE_EQ(Instant::fromUnixSecondsUtc(std::int64_t{0}).jdUtc(), 2440587.5);
  EXPECT_DOUBLE_EQ(Instant::fromUnixSecondsUtc(momentFromUtcRecord(civilRecord(2000, 1, 1, 12))).jdUtc(), 2451545.0);
  EXPECT_NEAR(Instant::fromUnixSecondsUtc(momentFromUtcRecord(civilRecord(1957, 10, 4, 19, 26, 24))).jdUtc(),
              2436116.31, 1e-9);
  // The same as Meeus 7.1 over the calendar record, before 1970 and in years before 1.
  for (const std::int64_t moment : {kKuwaitMoment, std::int64_t{-1}, std::int64_t{-86401}, std::int64_t{-62198755201},
                                    std::int64_t{253402300799}}) {
    EXPECT_NEAR(Instant::fromUnixSecondsUtc(moment).jdUtc(), GregorianToJD(utcRecordFromMoment(moment)), 1e-9)
        << moment;
  }
  const Instant kuwait = Instant::fromUnixSecondsUtc(kKuwaitMoment);
  EXPECT_DOUBLE_EQ(kuwait.jdTt(), CAATimeScales::UTC2TT(kuwait.jdUtc()));
  // 37 leap seconds + 32.184 s: the leap-second table holds in 2024.
  EXPECT_NEAR(kuwait.ttMinusUtcSeconds(), 69.184, 1e-4);
}

// From a UTC or a TT Julian Day and back: the Julian Day given is kept as it is, the seconds
// agree with it within the double's reach (about 40 microseconds of a Julian Day now).
TEST(Instant, FromJulianDaysOnEitherScale) {
  const double jdUtc = 2460432.2708333335;  // 2024-05-01 18:30:00 UTC
  const Instant utc = Instant::fromJdUtc(jdUtc);
  EXPECT_EQ(utc.jdUtc(), jdUtc);
  EXPECT_EQ(utc.unixSecondsRounded(), kKuwaitMoment);
  EXPECT_NEAR(utc.unixSecondsReal(), static_cast<double>(kKuwaitMoment), 1e-4);
  const Instant tt = Instant::fromJdTt(utc.jdTt());
  EXPECT_EQ(tt.jdTt(), utc.jdTt());
  EXPECT_NEAR(tt.unixSecondsReal(), utc.unixSecondsReal(), 1e-4);
  EXPECT_DOUBLE_EQ(tt.jdUtc(), CAATimeScales::TT2UTC(utc.jdTt()));
}

TEST(Instant, FractionsAndRoundings) {
  struct Case {
    double seconds;
    std::int64_t floor, rounded, milliseconds;
  };
  const Case cases[] = {
      {1714588200.4994, 1714588200, 1714588200, 1714588200499},
      {1714588200.5, 1714588200, 1714588201, 1714588200500},
      {1714588200.9996, 1714588200, 1714588201, 1714588201000},  // the millisecond carries into the second
      {-0.25, -1, 0, -250},                                       // before 1970: floor, not truncation
      {-1.5, -2, -1, -1500},                                      // halves up
  };
  for (const Case& c : cases) {
    const Instant instant = Instant::fromUnixSecondsUtc(c.seconds);
    EXPECT_EQ(instant.unixSecondsFloor(), c.floor) << c.seconds;
    EXPECT_EQ(instant.unixSecondsRounded(), c.rounded) << c.seconds;
    EXPECT_EQ(instant.unixMillisecondsRounded(), c.milliseconds) << c.seconds;
    EXPECT_EQ(instant.unixSecondsReal(), c.seconds) << c.seconds;
    EXPECT_NEAR(instant.jdUtc(), 2440587.5 + c.seconds / 86400.0, 1e-9) << c.seconds;
  }
  const Instant a = Instant::fromUnixSecondsUtc(1714588200.25);
  EXPECT_EQ(a.plusSeconds(0.75), Instant::fromUnixSecondsUtc(std::int64_t{1714588201}));
  EXPECT_EQ(a.plusSeconds(-86400.5).unixSecondsReal(), 1714588200.25 - 86400.5);
  EXPECT_LT(a, a.plusSeconds(0.001));
  EXPECT_EQ(a.plusSeconds(86400.0).jdUtc(), a.jdUtc() + 1.0);
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300}) {
    EXPECT_THROW(Instant::fromUnixSecondsUtc(bad), std::out_of_range) << bad;
    EXPECT_THROW(Instant::fromJdUtc(bad), std::out_of_range) << bad;
  }
}

TEST(Instant, IsoTextsRoundToTheirPrecision) {
  const Instant instant = Instant::fromUnixSecondsUtc(1714588200.4996);
  EXPECT_EQ(isoText(instant, std::nullopt, IsoPrecision::Milliseconds), "2024-05-01T18:30:00.500Z");
  EXPECT_EQ(isoText(instant, std::nullopt, IsoPrecision::Seconds), "2024-05-01T18:30:00Z");
  EXPECT_EQ(isoText(instant.plusSeconds(0.0005), 19800, IsoPrecision::Seconds), "2024-05-02T00:00:01+05:30");
  const Zone kathmandu = Zone::fixedOffset("asia/katmandu", 20700);
  EXPECT_EQ(isoLocalText(instant, kathmandu, IsoPrecision::Milliseconds), "2024-05-02T00:15:00.500+05:45");
}

}  // namespace
