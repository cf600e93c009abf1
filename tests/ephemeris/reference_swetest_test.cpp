// The almanac's apparent places of the Moon and the Sun against swetest's (Swiss Ephemeris with
// its files compressed from JPL DE431), every 10 days from 1900 to 2100 at the same TT, from
// data/reference_swetest_places.csv (written by tools/reference_swetest.py). The suite prints the
// count, the largest and the RMS difference in longitude, latitude and distance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "csv_rows.h"
#include "ephemeris/PrecisePlaces.h"
#include "error_spread.h"

namespace {

struct SwetestPlace {
  std::string body;
  double jd;
  double longitude;  // degrees
  double latitude;   // degrees
  double distance;   // km
};

std::vector<SwetestPlace> readSwetestPlaces() {
  std::vector<SwetestPlace> places;
  for (const CsvRow& f : csvRows(VELKARIS_SOURCE_DIR "/data/reference_swetest_places.csv", ColumnNames::FirstRow)) {
    places.push_back({f[0], std::stod(f[1]), std::stod(f[2]), std::stod(f[3]), std::stod(f[4])});
  }
  return places;
}

struct Tolerance {
  const char* body;
  double arcseconds;  // longitude and latitude
  double km;          // distance
};

class SwetestPlaces : public testing::TestWithParam<Tolerance> {};

TEST_P(SwetestPlaces, AgreeWithDe431) {
  const Tolerance tolerance = GetParam();
  ErrorSpread longitude, latitude, distance;
  for (const SwetestPlace& p : readSwetestPlaces()) {
    if (p.body != tolerance.body) continue;
    const PreciseEclipticPlace place =
        p.body == "moon" ? CAAPrecisePlaces::Moon(p.jd) : CAAPrecisePlaces::Sun(p.jd);
    const double dl = std::remainder(place.Longitude - p.longitude, 360.0) * 3600.0;
    longitude.add(dl * std::cos(p.latitude * 3.14159265358979323846 / 180.0));
    latitude.add((place.Latitude - p.latitude) * 3600.0);
    distance.add(place.Distance - p.distance);
  }
  ASSERT_GT(longitude.count, 7000);
  const std::string body = tolerance.body;
  longitude.print((body + " longitude").c_str(), "\"");
  latitude.print((body + " latitude").c_str(), "\"");
  distance.print((body + " distance").c_str(), "km");
  EXPECT_LT(longitude.max, tolerance.arcseconds);
  EXPECT_LT(latitude.max, tolerance.arcseconds);
  EXPECT_LT(distance.max, tolerance.km);
}

INSTANTIATE_TEST_SUITE_P(MoonAndSun, SwetestPlaces,
                         testing::Values(Tolerance{"moon", 0.2, 0.1}, Tolerance{"sun", 0.1, 10.0}),
                         [](const testing::TestParamInfo<Tolerance>& param) { return std::string(param.param.body); });

}  // namespace
