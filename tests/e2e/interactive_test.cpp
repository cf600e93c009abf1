// End-to-end runs of the interactive mode: one argument, answers on standard input.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"

namespace {

// The program does not echo what it reads, so on captured standard output the next text follows a
// prompt's final blank directly; the expected texts below join prompts without a line break for
// that reason.
const std::string kChoicePrompt = "Enter 'c' for country name or 'o' for direct coordinates: ";
const std::string kCountryPrompt = "Enter country abbreviation or full name: ";
const std::string kCoordinatesPrompt = "Enter coordinates (latitude, longitude): ";
const std::string kDatePrompt = "Enter date and time (DD-MM-YYYY HH:MM:SS) or leave blank for now: ";
const std::string kZonePrompt = "Enter time zone (e.g., 'Asia/Kuwait') or press Enter to use system time zone: ";


// One scripted conversation. The err text must match standard error whole, while an empty lines
// list leaves standard output unchecked.
struct Answers {
  std::string input;
  int status;
  std::string err;
  std::vector<std::string> lines;  // texts the standard output must hold
};

// GoogleTest builds a fresh fixture for each test, so tests share no sandbox, but the cases looped
// over inside one test do.
class Interactive : public testing::Test {
 protected:
  ProgramSandbox sandbox;
};

TEST_F(Interactive, AcceptsCountriesAndCoordinatesInTheirForms) {
  // An input ends at the answer that is refused, since the run stops there. A blank first answer
  // chooses coordinates. The refusals of "countries" and of "kw " with its trailing blank pin that
  // words must match exactly, and the date given without a time is checked only up to the day.
  const Answers cases[] = {
      {"c\nKW\n01-05-2024 21:30:00\nAsia/Kuwait\n", 0, "",
       {kChoicePrompt + kCountryPrompt + "Country: (kw) Lat: 29.0852 Long: 48.1355\n" + kDatePrompt + kZonePrompt +
            "(Debug) getTimeZoneOffsetInMinutes called 3\nDate-Time: 01-05-2024 21:30:00 (Asia/Kuwait)\n",
        "Time Zone: Asia/Kuwait TZ Offset: 3\n"}},
      {"C\nKuwait\n01-05-2024 21:30:00\n\n", 0, "",
       {"Country: (kuwait) Lat: 29.3117 Long: 47.4818\n", "Time Zone: SystemDefaultTimeZone TZ Offset: 0\n"}},
      {"Country\nUnited States\n01-05-2024 21:30:00\n\n", 0, "", {"Country: (united states) Lat: 37.0902 Long: -95.7129\n"}},
      {"c\nc\xC3\xB4te d'ivoire\n01-05-2024 21:30:00\n\n", 0, "", {"Country: (c\xC3\xB4te d'ivoire) Lat: 7.53999 Long: -5.54708\n"}},
      {"o\n29.4, 47.9\n01-05-2024 21:30:00\n\n", 0, "", {kCoordinatesPrompt + "Lat: 29.4 Long: 47.9\n"}},
      {"O\n29.4,47.9\n01-05-2024 21:30:00\n\n", 0, "", {"Lat: 29.4 Long: 47.9\n"}},
      {"COORDINATES\n-33.9 18.4\n01-05-2024 21:30:00\n\n", 0, "", {"Lat: -33.9 Long: 18.4\n"}},
      {"\n29.4 47.9\n01-05-2024\n\n", 0, "", {"Lat: 29.4 Long: 47.9\n", "Date-Time: 01-05-2024 "}},
      {"x\n", 1, "Invalid input type. Please enter 'country' or 'coordinates'.\n", {}},
      {"countries\n", 1, "Invalid input type. Please enter 'country' or 'coordinates'.\n", {}},
      {"c\nAtlantis\n", 1, "Invalid country name or abbreviation.\n", {}},
      {"c\nkw \n", 1, "Invalid country name or abbreviation.\n", {}},
      {"o\n100 20\n", 1, "Invalid coordinates format.\n", {}},
      {"o\n29.4 47.9\n31-02-2024 10:00:00\n", 1, "Invalid date and time format.\n", {}},
      {"o\n29.4 47.9\n2024-03-13 10:00:00\n", 1, "Invalid date and time format.\n", {}},
      {"o\n29.4 47.9\n01-05-2024 21:30:00\nmars/olympus\n", 1, "Time zone not found: mars/olympus\n", {}},
  };
  for (const auto& c : cases) {
    // One argument is needed: with none the program would replay its parameter file instead of
    // asking.
    const ProgramRun run = sandbox.run({"-d"}, c.input);
    EXPECT_EQ(run.status, c.status) << c.input;
    EXPECT_EQ(run.err, c.err) << c.input;
    for (const auto& line : c.lines) EXPECT_TRUE(contains(run.out, line)) << line << " in\n" << run.out;
    // Holds for refused runs too: only the argument is saved, never the answers.
    EXPECT_EQ(run.parameterFile, "-d\n");
  }
}

TEST_F(Interactive, EndOfInputCountsAsAnEmptyAnswer) {
  // A last line without its newline still counts as an answer, and each question after it gets an
  // empty one. Empty input thus chooses coordinates, then fails on the blank coordinates.
  const Answers cases[] = {
      {"", 1, "Invalid coordinates format.\n", {kChoicePrompt + kCoordinatesPrompt}},
      {"c", 1, "Invalid country name or abbreviation.\n", {kChoicePrompt + kCountryPrompt}},
      {"o\n", 1, "Invalid coordinates format.\n", {}},
      {"o\n1 2", 0, "", {kDatePrompt + "Date-Time: ", " (GMT)\n" + kZonePrompt, "(SystemDefaultTimeZone)\n"}},
      {"o\n1 2\n01-05-2024 21:30:00", 0, "", {"Date-Time: 01-05-2024 21:30:00 (SystemDefaultTimeZone)\n"}},
      {"o\n1 2\n01-05-2024 21:30:00\nasia/kuwait", 0, "", {"Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n"}},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run({"-d"}, c.input);
    EXPECT_EQ(run.status, c.status) << c.input;
    EXPECT_EQ(run.err, c.err) << c.input;
    EXPECT_FALSE(contains(run.out, "10-11-1966")) << "never a built-in date";
    for (const auto& line : c.lines) EXPECT_TRUE(contains(run.out, line)) << line << " in\n" << run.out;
  }
}

TEST_F(Interactive, BlankDateIsNowInTheChosenZone) {
  // The machine's zone is set to New York so that a clock taken from it by mistake would differ
  // from both UTC and Kuwait.
  const ProgramRun run = sandbox.run({"-d"}, "o\n1 2\n\nasia/kuwait\n", "America/New_York");
  ASSERT_EQ(run.status, 0) << run.err;
  // These matches point into run.out, which must stay alive and unchanged while they are read.
  std::smatch gmt, local, instant;
  // Groups 4 and 5 are the hour and the minute, which minuteOfDay reads.
  const std::string time = "(\\d\\d)-(\\d\\d)-(\\d{4}) (\\d\\d):(\\d\\d):(\\d\\d)";
  ASSERT_TRUE(std::regex_search(run.out, gmt, std::regex("Date-Time: " + time + " \\(GMT\\)\nEnter time zone")));
  ASSERT_TRUE(std::regex_search(run.out, local, std::regex("Date-Time: " + time + " \\(asia/kuwait\\)")));
  ASSERT_TRUE(std::regex_search(run.out, instant, std::regex("Time_t: (\\d+)")));
  auto minuteOfDay = [](const std::smatch& m) { return std::stoi(m[4]) * 60 + std::stoi(m[5]); };
  // The instant comes from the run itself, not the test's clock, so a slow start cannot matter.
  // For 1714588200 the remainder is 66600 seconds, minute 1110, or 18:30 UTC.
  const long long utcMinute = std::stoll(instant[1]) % 86400 / 60;
  EXPECT_EQ(minuteOfDay(gmt), utcMinute) << "the (GMT) line shows the true current UTC";
  // Kuwait is 180 minutes ahead: 1110 gives 1290, or 21:30. The remainder handles midnight, as
  // 1350 (22:30) gives 90, or 01:30.
  EXPECT_EQ(minuteOfDay(local), (utcMinute + 180) % 1440) << "Kuwait's clock, not New York's";
}

}  // namespace
