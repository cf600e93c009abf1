// The location answers of a run: a country by abbreviation or name, or a coordinates text, with the
// line each prints.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

// One lookup and its outcome. The coordinates matter only when found is true; a null printed text
// leaves the output of that row unchecked, while an empty one demands that nothing is printed.
struct CountryCase {
  const char* input;
  bool found;
  double latitude, longitude;
  const char* printed;
};

TEST(ApplyCountryValue, LooksUpAbbreviationsThenNamesInAnyCase) {
  // KW and Kuwait carry different points, so the rows also show whether the abbreviation or the
  // name matched. The text must match whole: outer or doubled spaces are not forgiven. Output
  // echoes the input in lower case and rounds to six significant digits, so 29.085179 prints as
  // 29.0852.
  const CountryCase cases[] = {
      {"KW", true, 29.085179, 48.135465, "Country: (kw) Lat: 29.0852 Long: 48.1355\n"},
      {"Kw", true, 29.085179, 48.135465, "Country: (kw) Lat: 29.0852 Long: 48.1355\n"},
      {"kw", true, 29.085179, 48.135465, "Country: (kw) Lat: 29.0852 Long: 48.1355\n"},
      {"Kuwait", true, 29.31166, 47.481766, "Country: (kuwait) Lat: 29.3117 Long: 47.4818\n"},
      {"KUWAIT", true, 29.31166, 47.481766, "Country: (kuwait) Lat: 29.3117 Long: 47.4818\n"},
      {"United States", true, 37.09024, -95.712891, "Country: (united states) Lat: 37.0902 Long: -95.7129\n"},
      {"gb", true, 55.378051, -3.435973, "Country: (gb) Lat: 55.3781 Long: -3.43597\n"},
      {"antarctica", true, -75.250973, -0.071389, "Country: (antarctica) Lat: -75.251 Long: -0.071389\n"},
      {"sj", true, 77.553604, 23.670272, "Country: (sj) Lat: 77.5536 Long: 23.6703\n"},
      {"fj", true, -16.578193, 179.414413, "Country: (fj) Lat: -16.5782 Long: 179.414\n"},
      {"Wallis and Futuna", true, -13.768752, -177.156097, "Country: (wallis and futuna) Lat: -13.7688 Long: -177.156\n"},
      {"U.S. Minor Outlying Islands", true, 19.2833, 166.6, "Country: (u.s. minor outlying islands) Lat: 19.2833 Long: 166.6\n"},
      {"c\xC3\xB4te d'ivoire", true, 7.539989, -5.54708, "Country: (c\xC3\xB4te d'ivoire) Lat: 7.53999 Long: -5.54708\n"},
      {"S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe", true, 0.18636, 6.613081, nullptr},
      {"C\xC3\x94TE D'IVOIRE", false, 0, 0, ""},  // the non-ASCII capital is not lowered
      {"united  states", false, 0, 0, ""},
      {" us", false, 0, 0, ""},
      {"kw ", false, 0, 0, ""},
      {"usa", false, 0, 0, ""},
      {"uk", false, 0, 0, ""},
      {"", false, 0, 0, ""},
  };
  for (const auto& c : cases) {
    RunInputs inputs;
    // Start values that no row expects, and that differ from each other, reveal any write made by
    // a failed lookup.
    inputs.observer = {-1, -2};
    std::ostringstream out;
    const Result<> applied = applyCountryValue(c.input, inputs, out);
    // A wrong outcome ends the whole test, so the rows after it do not run.
    ASSERT_EQ(applied.has_value(), c.found) << c.input;
    if (!applied) {
      EXPECT_EQ(applied.error().lines, std::vector<std::string>{"Invalid country name or abbreviation."});
    }
    // Compared exactly: the full stored value must reach the observer, not the rounded one that is
    // printed.
    EXPECT_EQ(inputs.observer.latitude, c.found ? c.latitude : -1) << c.input;
    EXPECT_EQ(inputs.observer.longitude, c.found ? c.longitude : -2) << c.input;
    if (c.printed != nullptr) {
      EXPECT_EQ(out.str(), c.printed);
    }
  }
}

// One coordinates text and the observer expected after it, whether it was accepted or not.
struct CoordinatesCase {
  const char* text;
  bool accepted;
  double latitude, longitude;  // the point read; a rejected text leaves the start values 7 and 8
  const char* printed;
};

TEST(ApplyCoordinatesValue, ReadsTwoNumbersInRange) {
  // Blanks, one comma or just the sign of the second number may separate the two, so "29.4-47.9"
  // reads as 29.4 and -47.9. The limits 90 and 180 are themselves allowed, while 90.000001 is not.
  // "100 20" is refused rather than swapped into longitude and latitude.
  const CoordinatesCase cases[] = {
      {"29.4 47.9", true, 29.4, 47.9, "Lat: 29.4 Long: 47.9\n"},
      {"29.4-47.9", true, 29.4, -47.9, "Lat: 29.4 Long: -47.9\n"},
      {"29.4, 47.9", true, 29.4, 47.9, "Lat: 29.4 Long: 47.9\n"},
      {"29.4,47.9", true, 29.4, 47.9, "Lat: 29.4 Long: 47.9\n"},
      {"29.4 ,47.9", true, 29.4, 47.9, "Lat: 29.4 Long: 47.9\n"},
      {"\t-33.9 18.4", true, -33.9, 18.4, "Lat: -33.9 Long: 18.4\n"},
      {" 29.4 , 47.9\t ", true, 29.4, 47.9, "Lat: 29.4 Long: 47.9\n"},
      {"29.4 47.9 north", false, 7, 8, ""},  // exactly two numbers
      {"52.37 4.89 7", false, 7, 8, ""},
      {"52,37 4,89", false, 7, 8, ""},       // decimal commas: four numbers
      {"29.3 47.9\n--timezone\nnowhere", false, 7, 8, ""},  // a line break is never part of a value
      {"29.3 47.9\r", false, 7, 8, ""},
      {"0 0", true, 0, 0, "Lat: 0 Long: 0\n"},
      {"90 180", true, 90, 180, "Lat: 90 Long: 180\n"},
      {"-90 -180", true, -90, -180, "Lat: -90 Long: -180\n"},
      {"1e1 2e1", true, 10, 20, "Lat: 10 Long: 20\n"},
      {"29.3 47.9", true, 29.3, 47.9, "Lat: 29.3 Long: 47.9\n"},
      {"90.000001 0", false, 7, 8, ""},
      {"0 -180.5", false, 7, 8, ""},
      {"100 20", false, 7, 8, ""},
      {"29.4,,47.9", false, 7, 8, ""},
      {"29.4", false, 7, 8, ""},
      {"abc", false, 7, 8, ""},
      {"", false, 7, 8, ""},
  };
  for (const auto& c : cases) {
    RunInputs inputs;
    // Both start values are valid coordinates, so a rejected text has to leave them exactly as
    // they were.
    inputs.observer = {7, 8};
    std::ostringstream out;
    const Result<> applied = applyCoordinatesValue(c.text, inputs, out);
    EXPECT_EQ(applied.has_value(), c.accepted) << c.text;
    // Allows a few units in the last place, unlike the exact comparison for countries, since these
    // numbers are parsed from text.
    EXPECT_DOUBLE_EQ(inputs.observer.latitude, c.latitude) << c.text;
    EXPECT_DOUBLE_EQ(inputs.observer.longitude, c.longitude) << c.text;
    // For a rejected text the expected output is empty: nothing may be printed before the whole
    // text has been accepted.
    EXPECT_EQ(out.str(), c.printed) << c.text;
    // Bad syntax, a wrong count of numbers and a value out of range all give this same single
    // line.
    if (!applied) {
      EXPECT_EQ(applied.error().lines, std::vector<std::string>{"Invalid coordinates format."}) << c.text;
    }
  }
}

}  // namespace
