/*
 * Computes the Moon's phase, distance and ecliptic place from a UTC moment. calculate splits the
 * moment into a day number and a day fraction, cycles turns these into months since an epoch, and
 * the fractional part of that count gives a phase or an angle. The phase and the anomaly come
 * first because the distance and the longitude reuse both.
 */
#include "calculators/moon_phase_fxp.h"

#include <cmath>

#include "calculators/calculator_math.h"

using calculator_math::fraction;
using calculator_math::kTwoPi;
using calculator_math::revolutionsToRadians;

const char* const phaseNames[8] = {"New",  "Evening Crescent", "First Quarter", "Waxing Gibbous",
                                   "Full", "Waning Gibbous",   "Last Quarter",  "Morning Crescent"};

const char* const zodiacNames[12] = {"Pisces", "Aries", "Taurus",  "Gemini",      "Cancer",    "Leo",
                                     "Virgo",  "Libra", "Scorpio", "Sagittarius", "Capricorn", "Aquarius"};

// Must stay ascending and in step with zodiacNames, since zodiacNameOf stops at the first bound
// above the longitude.
const float zodiacAngles[12] = {33.18f,  51.16f,  93.44f,  119.48f, 135.30f, 173.34f,
                                224.17f, 242.57f, 271.26f, 302.49f, 311.72f, 348.58f};

namespace {

constexpr double kFourPi = 12.566370614359172;
constexpr double kSynodicMonth = 29.530588853;  // days

// moment / 86400 + 0.5 in extended precision: days since 1969-12-31 12:00 UTC, the start of
// Julian Day 2440587.
long double daysSinceNoonBefore1970(std::int64_t moment) { return static_cast<long double>(moment) / 86400 + 0.5L; }

// Mean months elapsed since an epoch at day number `epochDay` plus `epochFraction`, for a period
// of `period` days; the day numbers are subtracted as whole numbers first.
double cycles(std::int32_t day, double dayFraction, std::int32_t epochDay, double epochFraction, double period) {
  // For moment 0 and the synodic month: (2440587 - 2451550 - 0.26 + 0.5) / 29.530588853 =
  // -371.234, whose fraction is a phase of 0.766.
  return ((static_cast<double>(day - epochDay) - epochFraction) + dayFraction) / period;
}

}  // namespace

std::int32_t MoonPhaseFXP::julianDay(std::int64_t moment) {
  // floor, not truncation, keeps moments before 1970 right: -86400 gives -0.5, then -1, day
  // 2440586.
  return static_cast<std::int32_t>(std::floor(daysSinceNoonBefore1970(moment))) + 2440587;
}

double MoonPhaseFXP::julianDateFrac(std::int64_t moment) {
  const double x = static_cast<double>(daysSinceNoonBefore1970(moment));
  return x - std::floor(x);
}

const char* MoonPhaseFXP::phaseNameOf(double phase) {
  // Adding 0.5 rounds to the nearest eighth: 0.766 gives 6.628, index 6, "Last Quarter". The phase
  // must not be negative.
  return phaseNames[static_cast<int>(8 * phase + 0.5) % 8];
}

const char* MoonPhaseFXP::zodiacNameOf(double eclipticLongitude) {
  for (int i = 0; i < 12; ++i)
    if (eclipticLongitude < static_cast<double>(zodiacAngles[i])) return zodiacNames[i];
  return zodiacNames[0];  // 348.58 and above: Pisces again
}

void MoonPhaseFXP::calculate(std::int64_t moment) {
  const std::int32_t day = julianDay(moment);
  const double dayFraction = julianDateFrac(moment);
  dayNumber = day;

  phase = fraction(cycles(day, dayFraction, 2451550, 0.26, kSynodicMonth));  // new moon 2000-01-06 18:14 UTC
  age = kSynodicMonth * phase;
  illuminationFraction = 0.5 * (1 - std::cos(phase * kTwoPi));
  phaseName = phaseNameOf(phase);

  const double anomaly = revolutionsToRadians(cycles(day, dayFraction, 2451562, 0.2, 27.55454988));
  // With phase and anomaly both 0 this is 60.4 - 3.3 - 0.6 - 0.5 = 56.0.
  distance = 60.4 - 3.3 * std::cos(anomaly) - 0.6 * std::cos(kFourPi * phase - anomaly) -
             0.5 * std::cos(kFourPi * phase);

  eclipticLatitude = 5.1 * std::sin(revolutionsToRadians(cycles(day, dayFraction, 2451565, 0.2, 27.212220817)));

  const double siderealTurns = fraction(cycles(day, dayFraction, 2451555, 0.8, 27.321582241));
  eclipticLongitude = 360 * siderealTurns + 6.3 * std::sin(anomaly) + 1.3 * std::sin(kFourPi * phase - anomaly) +
                      0.7 * std::sin(kFourPi * phase);
  // The periodic terms add at most 8.3 degrees, so one subtraction is enough. A sum below 0 stays
  // negative, and zodiacNameOf puts it in Pisces.
  if (eclipticLongitude > 360) eclipticLongitude -= 360;
  zodiacName = zodiacNameOf(eclipticLongitude);
}
