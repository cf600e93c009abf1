#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "golden.h"

namespace {

// The help text: an option column of 26 characters (the three lines with long forms keep their
// own widths) followed by tabs, then the description.
TEST(PrintUsage, WritesEveryOptionInItsColumns) {
  std::ostringstream out;
  printUsage(out);
  const std::string expected = std::string("Help:\n") +
      "  --about, -a" + std::string(8, ' ') + "\t\t\tAbout, Use of this software implies agreement to the disclaimer.\n" +
      "  --debug, -d" + std::string(15, ' ') + "\t\tEnable debug mode\n" +
      "  --graphics, -g" + std::string(15, ' ') + "\t\tTo show the graphical window of the Moon and the Sun positions\n" +
      "  --start \"DD-MM-YYYY HH:MM:SS\"" + " " + "\tStart date and time (in the chosen time zone)\n" +
      "  --timezone <Timezone>" + std::string(5, ' ') +
      "\t\tSpecify the time zone (e.g., 'Asia/Kuwait'; 'auto': the zone of the coordinates)\n" +
      "  --coords \"latitude longitude\"" + "\t\tSpecify latitude and longitude (e.g., \"12.252 142.199\")\n" +
      "  --place <Name>" + std::string(12, ' ') +
      "\t\tA city or town by name (e.g., 'Troms\xC3\xB8', 'Paris, US', 'Portland, Oregon'): its coordinates and zone\n" +
      "  --list-places <Name>" + std::string(6, ' ') +
      "\t\tList the places of that name: region, country, coordinates, zone, population\n" +
      "  --dst" + std::string(21, ' ') + "\t\tFollow the zone's daylight-saving rules (system time zone database)\n" +
      "  --list-zones" + std::string(14, ' ') + "\t\tList the time zones with their offsets (with --dst: the database's)\n" +
      "  --json" + std::string(20, ' ') + "\t\tWrite the run as one JSON document on standard output\n" +
      "  --ics <file>" + std::string(14, ' ') + "\t\tWrite the moon phase events as an iCalendar file ('-': standard output)\n" +
      "  --days <N>" + std::string(16, ' ') + "\t\tA table of N days (1 to 3660) from the start date instead of the reports\n" +
      "  --svg <file>" + std::string(14, ' ') +
      "\t\tWith --days, write the days as an SVG chart of day, twilight and night ('-': standard output)\n" +
      "  --events" + std::string(18, ' ') +
      "\t\tList the day's Sun and Moon events (with --days: N days), one a line, instead of the reports\n" +
      "  --only <names>" + std::string(12, ' ') +
      "\t\tThe events --events lists and --ics writes: names or groups (sun,twilight,moon,phases,golden,blue,altitude,seasons,apsides,eclipses)\n" +
      "  --altitude <DEG>" + std::string(10, ' ') +
      "\t\tAdd the Sun's centre rising and setting through DEG (-20 to 60): altitude_rising, altitude_setting\n" +
      "  --golden-hour <LOW,HIGH>" + std::string(2, ' ') + "\t\tThe golden hour's altitudes of the Sun's centre (default -4,6)\n" +
      "  --blue-hour <LOW,HIGH>" + std::string(4, ' ') + "\t\tThe blue hour's altitudes of the Sun's centre (default -6,-4)\n" +
      "  --elevation <METRES>" + std::string(6, ' ') +
      "\t\tHeight above the land or sea (0 to 9000): rises and sets at the horizon's dip\n" +
      "  --wait <event>" + std::string(12, ' ') +
      "\t\tWait for the next event (plus --offset), write its line and exit (not saved)\n" +
      "  --offset <duration>" + std::string(7, ' ') +
      "\t\tTime added to the event --wait waits for: -30m, +1h15m, 90s (not saved)\n" +
      "  --is <state>" + std::string(14, ' ') +
      "\t\tExit status 0 if the state holds at the moment, 1 if not, 2 on error (not saved)\n" +
      "  --version" + std::string(17, ' ') + "\t\tShow the version\n" +
      "  --help, -h" + std::string(16, ' ') + "\t\tShow this help message\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(out.str(), readGolden("help.txt"));
}

TEST(About, NamesTheVersionLicenseAndDisclaimer) {
  std::ostringstream out;
  about(out);
  const std::string rule(40, '-');
  EXPECT_EQ(out.str(), rule + "\nVelkaris 1.0.0\n"
                              "Calculates and displays astronomical data,\n"
                              "including the positions of the Sun and the Moon, sunrise and sunset times,\n"
                              "and moon phases for a given date, time, and location.\n" +
                           rule + "\nLicense Information:\nMIT License. See the LICENSE file that comes with the program.\n" +
                           rule + "\nDISCLAIMER:\nProvided as is, without warranty of any kind. The results are for general "
                                  "information and must not be relied on for navigation or wherever safety depends on them.\n" +
                           rule + "\n");
  EXPECT_EQ(out.str(), readGolden("about.txt"));
}

// The table's help column names each row's option and alias, so the help text, which the
// completion and the documentation checks read, lists exactly the options the walk accepts.
TEST(OptionTable, EachRowIsFoundByItsSpellingsAndItsHelpColumnNamesThem) {
  for (const OptionRow& row : optionTable()) {
    const std::string name = std::string("--").append(row.name);
    EXPECT_EQ(findArgument(name), &row) << name;
    EXPECT_EQ(findKey(row.name), &row) << name;
    EXPECT_EQ(std::string(row.helpColumn).rfind(name, 0), 0u) << row.helpColumn;
    EXPECT_NE(row.apply, nullptr) << name;
    if (!row.alias.empty()) {
      EXPECT_EQ(findArgument(std::string("-").append(row.alias)), &row) << name;
      EXPECT_EQ(findKey(row.alias), &row) << name;
      EXPECT_NE(std::string(row.helpColumn).find(std::string(", -").append(row.alias)), std::string::npos) << row.helpColumn;
    }
  }
  for (const char* other : {"", "-", "--", "---about", "-about", "--a", "about", "--Debug", "-x"}) {
    EXPECT_EQ(findArgument(other), nullptr) << other;
  }
}

struct WalkCase {
  std::vector<std::string> arguments;
  bool accepted;
  Walk walk;                        // when accepted
  std::vector<std::string> lines;   // the failure's message otherwise
  bool pointToHelp;
};

TEST(ProcessOptions, AppliesTheArgumentsOrSaysWhichIsRefused) {
  const WalkCase cases[] = {
      {{"-d", "--coords", "-33.9 18.4", "--start", "01-05-2024"}, true, Walk::Continue, {}, false},
      {{"--help", "--bogus"}, true, Walk::Finished, {}, false},
      {{"-d", "-a", "--bogus"}, true, Walk::Finished, {}, false},
      {{"--version"}, true, Walk::Finished, {}, false},
      {{"-d", "-h"}, false, Walk::Continue, {"Unknown or incomplete argument: -h"}, true},
      {{"--bogus"}, false, Walk::Continue, {"Unknown or incomplete argument: --bogus"}, true},
      {{"--days"}, false, Walk::Continue, {"Unknown or incomplete argument: --days"}, true},
      {{"--days", "0"}, false, Walk::Continue, {"Invalid number of days: 0 (a whole number from 1 to 3660)."}, false},
      {{"--ics", ""}, false, Walk::Continue, {"Invalid calendar file name."}, false},
      {{"--start", "31-02-2024"}, false, Walk::Continue, {"Invalid date and time format."}, false},
      {{"--coords", "100 20"}, false, Walk::Continue, {"Invalid coordinates format."}, false},
      // Recorded as given: the request step looks zones and places up (request_test.cpp).
      {{"--timezone", "mars/olympus", "--place", "Nowhere at all"}, true, Walk::Continue, {}, false},
  };
  for (const auto& c : cases) {
    RunInputs inputs;
    std::ostringstream out, echo;
    const Result<Walk> walk = processOptions(c.arguments, inputs, out, echo);
    ASSERT_EQ(walk.has_value(), c.accepted) << c.arguments.front();
    if (walk) {
      EXPECT_EQ(*walk, c.walk) << c.arguments.front();
    } else {
      EXPECT_EQ(walk.error().lines, c.lines) << c.arguments.front();
      EXPECT_EQ(walk.error().pointToHelp, c.pointToHelp) << c.arguments.front();
      EXPECT_EQ(walk.error().status, 1);
    }
  }
  RunInputs inputs;
  std::ostringstream out, echo;
  ASSERT_TRUE(processOptions({"-d", "-g", "--dst", "--json", "--list-zones", "--coords", "1 2", "--days", "3", "--ics",
                              "-"},
                             inputs, out, echo));
  EXPECT_TRUE(inputs.debug && inputs.graphics && inputs.dst && inputs.json && inputs.listZones);
  EXPECT_EQ(inputs.days, 3);
  EXPECT_EQ(inputs.calendarPath, "-");
  EXPECT_EQ(echo.str(), "Lat: 1 Long: 2\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
