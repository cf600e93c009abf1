/*
 * Checks the help for a zone name the table does not know, and the reading of a fixed UTC offset
 * typed as a zone. The suggestions are the closest table keys, in table order, and a second
 * function joins such a list into one question. Both the suggestions and the offset reader have a
 * table of inputs that must give nothing, which guards against loosening them by accident.
 */
#include "location/zone_hints.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(ClosestZoneNames, SuggestsTheNearestTableKeysForAMisspelledName) {
  // The city part alone can match: "home" is one letter away from lome, nome and rome, so all
  // three keys tie and are returned.
  const std::pair<std::string, Names> cases[] = {
      {"europe/amsterdm", {"europe/amsterdam"}},               // a letter left out
      {"Europe/Amsterdm", {"europe/amsterdam"}},               // compared lower-cased
      {"europe/amsetrdam", {"europe/amsterdam"}},              // two letters swapped cost one
      {"eurpoe/london", {"europe/london"}},                    // in the region too
      {"asia/kathmandu", {"asia/katmandu"}},                   // today's spelling of an old key
      {"america/new york", {"america/new_york"}},
      {"asia/kuwait ", {"asia/kuwait"}},                       // a trailing blank
      {"america/sao paolo", {"america/sao_paulo"}},            // two edits in a long name
      {"amsterdam", {"europe/amsterdam"}},                     // a city alone
      {"newyork", {"america/new_york"}},
      {"istanbul", {"asia/istanbul", "europe/istanbul"}},      // every key at the best distance
      {"home", {"africa/lome", "america/nome", "europe/rome"}}, // in table order
      {"europe/pari", {"europe/paris"}},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(closestZoneNames(name), expected) << name;
}

TEST(ClosestZoneNames, SuggestsNothingForNamesThatAreNotClose) {
  // Short or unrelated names would only draw chance matches; a long text is no key either.
  for (const std::string& name : std::vector<std::string>{"", "utc", "UTC", "gmt", "est", "a", "/", "europe/", "europe/ist", "nuuk",
                                 "mars/olympus", "asia/kolkata", "america/argentina/buenos_aires",
                                 std::string(10000, 'x'), "europe/" + std::string(10000, 'x')}) {
    // The cut keeps a failure message short for the 10000-letter names; starting at 0, it is also
    // valid for the empty name.
    EXPECT_EQ(closestZoneNames(name), Names()) << name.substr(0, 40);
  }
}

TEST(DidYouMean, JoinsTheNamesIntoOneQuestion) {
  // Commas separate the names except the last two, which are joined by "or"; an empty list gives
  // an empty text, not a question without names.
  const std::pair<Names, const char*> cases[] = {
      {{}, ""},
      {{"europe/amsterdam"}, "Did you mean europe/amsterdam?"},
      {{"asia/istanbul", "europe/istanbul"}, "Did you mean asia/istanbul or europe/istanbul?"},
      {{"africa/lome", "america/nome", "europe/rome"}, "Did you mean africa/lome, america/nome or europe/rome?"},
  };
  for (const auto& [names, text] : cases) EXPECT_EQ(didYouMean(names), text);
}

TEST(ParseFixedOffsetSeconds, ReadsUtcAndSignedHoursWithOptionalMinutes) {
  // The sign covers the minutes too: "-03:30" is -(3 * 3600 + 30 * 60) = -12600. The prefix "utc"
  // may stand before a signed offset in any letter case, while "gmt" is accepted only alone.
  const std::pair<const char*, int> cases[] = {
      {"utc", 0},          {"UTC", 0},          {"Utc", 0},          {"gmt", 0},
      {"GMT", 0},          {"+05:45", 20700},   {"-03:30", -12600},  {"+5", 18000},
      {"-5", -18000},      {"+05", 18000},      {"+0", 0},           {"-00:00", 0},
      {"utc+5:45", 20700}, {"UTC-03:30", -12600}, {"utc+0", 0},      {"UTC+12:45", 45900},
      {"+14:00", 50400},   {"-14:00", -50400},  {"+14", 50400},      {"-12", -43200},
      {"+09:30", 34200},   {"-09:30", -34200},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(parseFixedOffsetSeconds(text), seconds) << text;
}

TEST(ParseFixedOffsetSeconds, RefusesEverythingElse) {
  // The limit is 14 hours either way, inclusive, so +14:00 passes and +14:01 does not. Minutes
  // need a colon and two digits below 60. The last literal is split because a hex escape would
  // otherwise take in the digits 05.
  for (const char* text : {"",        "5",         "05:45",     "+",        "-",       "utc+",     "utc5",
                           "utc 5",   "utc +5",    " +5",       "+5 ",      "+ 5",     "+5:5",     "+05:4",
                           "+5:60",   "+05:45:00", "+123",      "+0545",    "+5:",     ":45",      "++5",
                           "+-5",     "+14:01",    "+15",       "-14:30",   "+99:00",  "gmt+1",    "GMT-3",
                           "utcc+5",  "utc+utc",   "+5h",       "+05.5",    "+5:45a",  "asia/kolkata",
                           "\xe2\x88\x92" "05:00" /* a Unicode minus sign */}) {
    // Comparing with nullopt keeps a refusal apart from a valid offset of 0.
    EXPECT_EQ(parseFixedOffsetSeconds(text), std::nullopt) << text;
  }
}

}  // namespace
