// Cost per call of the Moon's position (Meeus chapter 47) and of the UTC to TT conversion.
#include <benchmark/benchmark.h>

#include "ephemeris/AADynamicalTime.h"
#include "ephemeris/AAMoon.h"

namespace {

constexpr double kStartJD = 2460431.5;  // 2024-05-01 0h
constexpr double kStepDays = 0.007;     // the step of the moon phase search

// Apparent longitude and latitude, as the position report asks for them.
void BM_MoonApparentLongitudeAndLatitude(benchmark::State& state) {
  double JD = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAAMoon::EclipticLongitude(JD));
    benchmark::DoNotOptimize(CAAMoon::EclipticLatitude(JD));
    JD += kStepDays;
  }
}
BENCHMARK(BM_MoonApparentLongitudeAndLatitude);

// Geometric longitude alone, as the moon phase search asks for it.
void BM_MoonGeometricLongitude(benchmark::State& state) {
  double JD = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAAMoon::GeometricEclipticLongitude(JD));
    JD += kStepDays;
  }
}
BENCHMARK(BM_MoonGeometricLongitude);

// Longitude, latitude and distance from one evaluation of both tables.
void BM_MoonGeometricPosition(benchmark::State& state) {
  double JD = kStartJD;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAAMoon::GeometricPosition(JD));
    JD += kStepDays;
  }
}
BENCHMARK(BM_MoonGeometricPosition);

// UTC2TT inside the leap-second era (one search of 41 rows) and outside it (one search of the
// 19580 Delta T rows).
void BM_UTC2TT(benchmark::State& state) {
  double JD = static_cast<double>(state.range(0)) + 0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CAADynamicalTime::UTC2TT(JD));
    JD += kStepDays;
  }
}
BENCHMARK(BM_UTC2TT)->Arg(2451544)->Arg(2460431);

}  // namespace
