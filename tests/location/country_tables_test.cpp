/*
 * Checks that the two country tables, keyed by two-letter codes and by longer names, are sorted
 * and searchable, and that lower-casing works on ASCII letters only.
 */
#include "location/country_tables.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(CountryTables, HoldTwoParallelTablesWithDistinctKeys) {
  EXPECT_EQ(countryAbbrevCoordinates.size(), 245u);
  EXPECT_EQ(countryNameCoordinates.size(), 245u);
  for (const auto* table : {&countryAbbrevCoordinates, &countryNameCoordinates}) {
    std::string previous;
    for (const CountryPoint& point : *table) {
      EXPECT_LT(previous, point.key) << "keys sorted and distinct";
      previous = point.key;
      // Comparing addresses shows that find returns the table's own row.
      EXPECT_EQ(table->find(point.key), &point);
    }
  }
  for (const CountryPoint& point : countryAbbrevCoordinates) {
    EXPECT_EQ(std::string(point.key).size(), 2u);
    EXPECT_EQ(countryNameCoordinates.find(point.key), nullptr) << point.key;
  }
  for (const CountryPoint& point : countryNameCoordinates) EXPECT_GE(std::string(point.key).size(), 4u) << point.key;
}

TEST(ToLowerCase, LowersAsciiCapitalsOnly) {
  EXPECT_EQ(toLowerCase("Asia/Kuwait"), "asia/kuwait");
  // The bytes C3 89 are a UTF-8 capital É and must pass through unchanged.
  EXPECT_EQ(toLowerCase("R\xC3\x89UNION"), "r\xC3\x89union");
}

}  // namespace
