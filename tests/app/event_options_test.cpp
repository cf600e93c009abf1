// The values of the options of the list of events and of the questions of scripts: durations,
// selections of events, and the refused values with their messages.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/event_options.h"
#include "app/options.h"

namespace {

using almanac::EventKind;

// Durations are an optional single sign, then hours, minutes and seconds in that order, each with
// its unit and at most once. A bare number is refused, except the lone "0".
TEST(EventOptions, Durations) {
  struct Case {
    const char* text;
    // Empty where the text must be refused, which keeps a refusal apart from a duration of zero.
    std::optional<double> seconds;
  };
  // The sign covers the whole sum: "+1h15m" is 3600 + 900 = 4500, and "1h30m15s" is 3600 + 1800 +
  // 15 = 5415. "1m1h" fails on order, "1h1h" on repetition, "1h " on the trailing space and "1.5h"
  // on the fraction.
  const Case cases[] = {
      {"-30m", -1800.0}, {"+1h15m", 4500.0}, {"90s", 90.0},     {"1h30m15s", 5415.0}, {"0", 0.0},
      {"-0s", -0.0},     {"2h", 7200.0},     {"45m30s", 2730.0}, {"", std::nullopt},  {"30", std::nullopt},
      {"m", std::nullopt}, {"1m1h", std::nullopt}, {"1h1h", std::nullopt}, {"1d", std::nullopt},
      {"--1h", std::nullopt}, {"1h ", std::nullopt}, {"1.5h", std::nullopt}, {"+", std::nullopt},
      {"1234567s", std::nullopt},
  };
  // Optionals are compared whole, so a refused text never equals an expected 0.0. Since -0.0 ==
  // 0.0, the "-0s" row checks that the text is accepted, not the sign of the zero.
  for (const Case& c : cases) EXPECT_EQ(parseDuration(c.text), c.seconds) << c.text;
}

// A selection is a comma-separated list of event names and group names, expanded to single kinds.
// An empty optional never equals a vector, so an unexpected refusal fails the comparison.
TEST(EventOptions, SelectionsByNameAndGroup) {
  // The kinds come back in a fixed order, not in the order typed: sunset was named first, yet
  // sunrise leads.
  EXPECT_EQ(parseEventSelection("sunset,sunrise"), (std::vector{EventKind::Sunrise, EventKind::Sunset}));
  // The group already brings the end of the golden hour, so naming it again must not list it
  // twice: three kinds result, not four.
  EXPECT_EQ(parseEventSelection("golden,sunrise,golden_hour_end"),
            (std::vector{EventKind::Sunrise, EventKind::GoldenHourStart, EventKind::GoldenHourEnd}));
  EXPECT_EQ(parseEventSelection("phases"), (std::vector{EventKind::NewMoon, EventKind::FirstQuarter,
                                                        EventKind::FullMoon, EventKind::LastQuarter}));
  EXPECT_EQ(parseEventSelection("twilight")->size(), 6u);
  EXPECT_EQ(parseEventSelection("sun"), (std::vector{EventKind::Sunrise, EventKind::SolarNoon, EventKind::Sunset}));
  EXPECT_EQ(parseEventSelection("moon"), (std::vector{EventKind::Moonrise, EventKind::Moonset}));
  EXPECT_EQ(parseEventSelection("blue,altitude"), (std::vector{EventKind::BlueHourStart, EventKind::BlueHourEnd,
                                                               EventKind::AltitudeRising, EventKind::AltitudeSetting}));
  // Empty items, a capital letter, a space as separator and an unknown name each refuse the whole
  // text. The result is then no selection at all, which differs from an empty one.
  for (const char* bad : {"", "sunrise,", ",sunrise", "Sunrise", "sunrise sunset", "dawn"}) {
    EXPECT_EQ(parseEventSelection(bad), std::nullopt) << bad;
  }
}

// Runs the options alone: the inputs, or the failure's first line.
struct Walked {
  RunInputs inputs;
  // Empty when the options were accepted, so a test can check this before it trusts the inputs.
  std::optional<std::string> failure;
};

Walked walk(const std::vector<std::string>& arguments) {
  Walked walked;
  // Both streams are needed for the call but dropped on return: what the options print is not
  // checked through this helper.
  std::ostringstream out, echo;
  const Result<Walk> result = processOptions(arguments, walked.inputs, out, echo);
  // Keeps the first line alone, which relies on a failure carrying at least one line.
  if (!result) walked.failure = result.error().lines.front();
  return walked;
}

// Values such as -12.5, -3,8 and -20m start with a dash and must still be taken as the value of
// the option before them, not as options themselves.
TEST(EventOptions, ValuesAreReadIntoTheInputs) {
  const Walked walked = walk({"--events", "--only", "sun,golden", "--altitude", "-12.5", "--golden-hour", "-3,8",
                              "--blue-hour", "-8,-3", "--elevation", "120", "--wait", "sunset", "--offset", "-20m",
                              "--is", "night"});
  // Stops here on a failure, because the checks below read optionals that would not be filled. The
  // message is evaluated only when the assertion fails, so the dereference is never reached on an
  // empty failure.
  ASSERT_FALSE(walked.failure) << *walked.failure;
  const EventInputs& events = walked.inputs.events;
  EXPECT_TRUE(events.list);
  // The group sun gives three kinds (sunrise, solar noon, sunset) and golden gives two.
  EXPECT_EQ(events.only->size(), 5u);
  EXPECT_EQ(events.definitions.altitudesDeg, std::vector<double>{-12.5});
  EXPECT_EQ(events.definitions.goldenLowDeg, -3.0);
  EXPECT_EQ(events.definitions.goldenHighDeg, 8.0);
  EXPECT_EQ(events.definitions.blueLowDeg, -8.0);
  // The same -3 is the low end of the golden hour above: the two bands may share an edge.
  EXPECT_EQ(events.definitions.blueHighDeg, -3.0);
  EXPECT_EQ(events.definitions.elevationMetres, 120.0);
  EXPECT_EQ(events.wait, EventKind::Sunset);
  // The sign is kept in the stored seconds: -20 * 60 = -1200.
  EXPECT_EQ(events.offsetSeconds, -1200.0);
  EXPECT_EQ(events.is, almanac::SkyState::Night);
}

// Unlike event selections, lists of numbers keep the order typed, and each list goes to its own
// field for the Sun or the Moon.
TEST(EventOptions, ListsOfValuesAreReadInTheirOrder) {
  const Walked walked = walk({"--altitude", "-8.5,-3,10", "--moon-altitude", "5", "--azimuth", "90,360",
                              "--moon-azimuth", "120,270", "--shadow", "1,2", "--dark-moon", "0.25"});
  ASSERT_FALSE(walked.failure) << *walked.failure;
  const almanac::EventDefinitions& definitions = walked.inputs.events.definitions;
  EXPECT_EQ(definitions.altitudesDeg, (std::vector<double>{-8.5, -3.0, 10.0}));
  EXPECT_EQ(definitions.moonAltitudesDeg, std::vector<double>{5.0});
  // 360 is stored as 0 and stays in second place, which also shows that the list is not sorted
  // afterwards.
  EXPECT_EQ(definitions.sunAzimuthsDeg, (std::vector<double>{90.0, 0.0}));  // 360 is north
  EXPECT_EQ(definitions.moonAzimuthsDeg, (std::vector<double>{120.0, 270.0}));
  EXPECT_EQ(definitions.shadowRatios, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(definitions.darkMoonFraction, 0.25);
}

// The complete first line is compared, with the refused value quoted exactly as typed, so a change
// of wording or of a limit must be made here too.
TEST(EventOptions, RefusedValuesSayWhatTheOptionTakes) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // Many rows sit just past a limit: 61 against +60, 361 against 360, 9001 against 9000, nine
  // values against eight. One bad item refuses the whole list, as in "1,x". In "6,-4" both
  // altitudes are in range and the order alone is wrong; "25h" is well formed but longer than 24h.
  const Case cases[] = {
      {{"--altitude", "61"}, "Invalid altitude: 61 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "-20.5"}, "Invalid altitude: -20.5 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "nan"}, "Invalid altitude: nan (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "5,"}, "Invalid altitude: 5, (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "1,2,3,4,5,6,7,8,9"},
       "Invalid altitude: 1,2,3,4,5,6,7,8,9 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--moon-altitude", "90"},
       "Invalid --moon-altitude value: 90 (degrees from -20 to +89, up to 8 separated by commas)."},
      {{"--azimuth", "361"}, "Invalid --azimuth value: 361 (degrees from north through east, 0 to 360, up to 8 "
                             "separated by commas)."},
      {{"--moon-azimuth", "-1"}, "Invalid --moon-azimuth value: -1 (degrees from north through east, 0 to 360, up "
                                 "to 8 separated by commas)."},
      {{"--shadow", "0"}, "Invalid --shadow value: 0 (the shadow's length over the object's height, above 0 and up "
                          "to 100, up to 8 separated by commas)."},
      {{"--shadow", "1,x"}, "Invalid --shadow value: 1,x (the shadow's length over the object's height, above 0 "
                            "and up to 100, up to 8 separated by commas)."},
      {{"--dark-moon", "0"}, "Invalid --dark-moon value: 0 (the Moon's illuminated fraction, above 0 and up to 1)."},
      {{"--dark-moon", "1.5"}, "Invalid --dark-moon value: 1.5 (the Moon's illuminated fraction, above 0 and up to 1)."},
      {{"--golden-hour", "6,-4"}, "Invalid --golden-hour value: 6,-4 (two altitudes LOW,HIGH in degrees from -20 to "
                                  "+60, LOW below HIGH)."},
      {{"--blue-hour", "-6"}, "Invalid --blue-hour value: -6 (two altitudes LOW,HIGH in degrees from -20 to +60, "
                              "LOW below HIGH)."},
      {{"--elevation", "9001"}, "Invalid elevation: 9001 (metres from 0 to 9000 above the surrounding land or sea)."},
      {{"--elevation", "-1"}, "Invalid elevation: -1 (metres from 0 to 9000 above the surrounding land or sea)."},
      // One sign at most: "+-5" is not -5.
      {{"--altitude", "+-5"}, "Invalid altitude: +-5 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "-+5"}, "Invalid altitude: -+5 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--altitude", "++5"}, "Invalid altitude: ++5 (degrees from -20 to +60, up to 8 separated by commas)."},
      {{"--elevation", "+-0"}, "Invalid elevation: +-0 (metres from 0 to 9000 above the surrounding land or sea)."},
      {{"--golden-hour", "+-4,6"}, "Invalid --golden-hour value: +-4,6 (two altitudes LOW,HIGH in degrees from -20 to "
                                   "+60, LOW below HIGH)."},
      {{"--blue-hour", "-6,--4"}, "Invalid --blue-hour value: -6,--4 (two altitudes LOW,HIGH in degrees from -20 to "
                                  "+60, LOW below HIGH)."},
      {{"--offset", "+-30m"}, "Invalid offset: +-30m (a signed duration of hours, minutes and seconds up to 24h, such "
                              "as -30m, +1h15m or 90s)."},
      {{"--offset", "25h"}, "Invalid offset: 25h (a signed duration of hours, minutes and seconds up to 24h, such as "
                            "-30m, +1h15m or 90s)."},
      {{"--is", "dusk"}, "Unknown state: dusk (one of day, night, twilight, civil_twilight, nautical_twilight, "
                         "astronomical_twilight, golden_hour, blue_hour, moon_up, moon_down, dark, sun_above, "
                         "moon_above, sun_in_azimuth, moon_in_azimuth)."},
      {{"--only", "sun,noon"}, "Invalid --only value: sun,noon (event names or groups separated by commas)."},
  };
  // An accepted value leaves the failure empty, which equals no message, so a limit that became
  // too loose fails here as well.
  for (const Case& c : cases) EXPECT_EQ(walk(c.arguments).failure, c.message) << c.arguments.front();
  // The message goes on through a long list of event names, so it is checked apart from the table
  // and by its beginning alone.
  const auto wait = walk({"--wait", "dusk"}).failure;
  ASSERT_TRUE(wait);
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the message begins with this text.
  EXPECT_EQ(wait->rfind("Unknown event: dusk (one of new_moon, first_quarter, ", 0), 0u) << *wait;
}

// Rows are looked up by the option's name without its dashes. Options that describe the list of
// events are saved; those that ask a question of one run are not.
TEST(EventOptions, SavedAndUnsavedRows) {
  for (const char* saved : {"events", "only", "altitude", "golden-hour", "blue-hour", "elevation"}) {
    const OptionRow* row = findKey(saved);
    // The row is dereferenced next, so a missing key has to end the test here.
    ASSERT_NE(row, nullptr) << saved;
    EXPECT_TRUE(row->saved) << saved;
  }
  for (const char* question : {"wait", "offset", "is"}) {
    const OptionRow* row = findKey(question);
    ASSERT_NE(row, nullptr) << question;
    EXPECT_FALSE(row->saved) << question;
  }
  // The position of a word decides its meaning. "1 2" is consumed as the value of --coords, so
  // --events after it counts as an option; after --ics the same word is itself a value and must
  // not count.
  EXPECT_TRUE(writesForScripts({"--coords", "1 2", "--events"}));
  EXPECT_TRUE(writesForScripts({"--is", "day"}));
  EXPECT_FALSE(writesForScripts({"--ics", "--events"}));  // a file named --events
}

}  // namespace
