/*
 * Checks the option table, the argument walk and the help and about texts. The text tests print
 * into a string stream and compare the result with a golden file and with strings built here. The
 * table test asks findArgument and findKey for each row by its own spellings, which ties the help
 * column to what the lookups accept. The walk test hands argument lists to processOptions with new
 * inputs and streams, then looks at the result, the failure or the recorded fields.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "golden.h"

namespace {

// The help text: an option column of 26 characters (the three lines with long forms keep their
// own widths) followed by tabs, then the description; the design's lines as they have always been
// written, and every other line within kHelpColumns, a long description wrapped onto
// continuation lines that begin with five tabs.
TEST(PrintUsage, WritesEveryOptionInItsColumns) {
  std::ostringstream out;
  printUsage(out);
  const std::string text = out.str();
  EXPECT_EQ(text, readGolden("help.txt"));
  // Most entries start with a newline, so a match must begin at the start of a line and cannot
  // come from the middle of another description.
  const std::string designLines[] = {
      "Help:\n",
      "  --about, -a" + std::string(8, ' ') + "\t\t\tAbout, Use of this software implies agreement to the disclaimer.\n",
      "\n  --debug, -d" + std::string(15, ' ') + "\t\tEnable debug mode\n",
      "\n  --graphics, -g" + std::string(15, ' ') + "\t\tTo show the graphical window of the Moon and the Sun positions\n",
      "\n  --start \"DD-MM-YYYY HH:MM:SS\"" + std::string(" ") + "\tStart date and time (in the chosen time zone)\n",
      "\n  --timezone <Timezone>" + std::string(5, ' ') + "\t\tSpecify the time zone (e.g., 'Asia/Kuwait')\n",
      "\n  --coords \"latitude longitude\"" + std::string("\t\tSpecify latitude and longitude (e.g., \"12.252 142.199\")\n"),
      "\n  --help, -h" + std::string(16, ' ') + "\t\tShow this help message\n",
  };
  for (const std::string& line : designLines) EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_EQ(text.find("Help:\n"), 0u);
  // Index 7 is the --help entry, so an entry added before it shifts the index. The help text must
  // end with that line: a new option's help goes above it.
  EXPECT_TRUE(text.ends_with(designLines[7].substr(1)));

  std::istringstream lines(text);
  int continuations = 0;
  for (std::string line; std::getline(lines, line);) {
    std::size_t columns = 0;
    for (const char c : line) {
      if (c == '\t') {
        // A tab goes to the next multiple of 8, even from a column that is one already: from 28 it
        // goes to (3 + 1) * 8 = 32, and from 32 to 40.
        columns = (columns / 8 + 1) * 8;
      } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and add no column, so a degree
        // sign, two bytes long, counts once.
        ++columns;
      }
    }
    // These two lines are exempt from the limit because their wording is fixed above. The --about
    // line has 21 characters before its tabs, which lead to column 40, and 64 characters of
    // description: 104 columns.
    const bool kept = line.starts_with("  --about") || line.starts_with("  --graphics");
    if (!kept) {
      EXPECT_LE(columns, kHelpColumns) << line;
    }
    if (line.starts_with("\t")) {
      ++continuations;
      // The prefix test comes first, so line[5] is within bounds; after exactly five tabs it reads
      // the terminating null, which std::string allows. A sixth tab or a blank there would
      // misalign the wrapped text.
      EXPECT_TRUE(line.starts_with("\t\t\t\t\t") && line[5] != '\t' && line[5] != ' ') << line;
    } else if (line != "Help:") {
      EXPECT_TRUE(line.starts_with("  --")) << line;
    }
  }
  // Shows that the loop really met wrapped descriptions; without it the check of continuation
  // lines could pass by never running.
  EXPECT_GT(continuations, 10);
}

// --is says its states, which are the program's, and the bands' defaults are the ones the events
// are computed with.
TEST(PrintUsage, NamesTheStatesAndTheDefaultBands) {
  std::ostringstream out;
  printUsage(out);
  std::string text = out.str();
  // Joins wrapped descriptions again: the newline and its five tabs, 6 characters, become one
  // blank. The replacement holds no newline, so the search runs out and the loop ends.
  for (std::size_t at; (at = text.find("\n\t\t\t\t\t")) != std::string::npos;) text.replace(at, 6, " ");
  std::string states;
  for (const std::string_view key : almanac::skyStateKeys()) states.append(states.empty() ? "" : ", ").append(key);
  // The newline after the last state makes the list complete: a further state in the help, or a
  // different order, fails.
  EXPECT_NE(text.find("<state>: " + states + "\n"), std::string::npos) << text;
  // Formats the pair with the stream's default precision, so whole degrees show no decimals: -7.0
  // and -5.0 give "(default -7,-5)".
  const auto band = [](double low, double high) {
    std::ostringstream pair;
    pair << "(default " << low << "," << high << ")\n";
    return pair.str();
  };
  EXPECT_NE(text.find(band(almanac::kDefaultGoldenHourLowDeg, almanac::kDefaultGoldenHourHighDeg)), std::string::npos);
  EXPECT_NE(text.find(band(almanac::kDefaultBlueHourLowDeg, almanac::kDefaultBlueHourHighDeg)), std::string::npos);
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
  // The wording is held both here and in the golden file, so a new version number or sentence has
  // to be changed in both.
  EXPECT_EQ(out.str(), readGolden("about.txt"));
}

// The table's help column names each row's option and alias, so the help text, which the
// completion and the documentation checks read, lists exactly the options the walk accepts.
TEST(OptionTable, EachRowIsFoundByItsSpellingsAndItsHelpColumnNamesThem) {
  for (const OptionRow& row : optionTable()) {
    const std::string name = std::string("--").append(row.name);
    // Compares addresses, not contents: the lookup must return this very row. Two rows sharing a
    // name or alias would fail, since one lookup cannot return both.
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
  // Near misses: a name takes two dashes and an alias one, so "--a" and "-about" find nothing. The
  // bare "about" belongs to findKey, and case counts.
  for (const char* other : {"", "-", "--", "---about", "-about", "--a", "about", "--Debug", "-x"}) {
    EXPECT_EQ(findArgument(other), nullptr) << other;
  }
}

// One command line and its outcome. The accepted flag picks what is compared: walk for an accepted
// line, lines and pointToHelp for a refused one.
struct WalkCase {
  std::vector<std::string> arguments;
  bool accepted;
  Walk walk;                        // when accepted
  std::vector<std::string> lines;   // the failure's message otherwise
  bool pointToHelp;
};

TEST(ProcessOptions, AppliesTheArgumentsOrSaysWhichIsRefused) {
  // An argument that finishes the walk hides what follows it: "--bogus" is refused alone but not
  // after --help. An option lacking its value is reported like an unknown one and points to the
  // help, while a value that is present but bad gets its own message and does not.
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
      // A line break in a name is refused by the walk itself: the saved file could not hold it.
      {{"--timezone", "I\r"}, false, Walk::Continue, {"Time zone not found: \"I\\r\""}, false},
      {{"--place", "Oslo\nOslo"}, false, Walk::Continue, {"Invalid place name."}, false},
      {{"--country", "no\r"}, false, Walk::Continue, {"Invalid country name or abbreviation."}, false},
  };
  for (const auto& c : cases) {
    RunInputs inputs;
    std::ostringstream out, echo;
    const Result<Walk> walk = processOptions(c.arguments, inputs, out, echo);
    // Has to stop the test on a mismatch, because the branches below read either the value or the
    // error.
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
  // The coordinates are confirmed on the echo stream even with --json, and the output stream stays
  // empty.
  EXPECT_EQ(echo.str(), "Lat: 1 Long: 2\n");
  EXPECT_EQ(out.str(), "");
}

}  // namespace
