/*
 * Pins the help and about texts character by character. Each test lets the program write into a
 * string stream, then compares the result twice: with text spelled out here and with a golden
 * file. A change of wording, spacing or version therefore has to be made in the program, in this
 * file and in the golden file together.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "golden.h"

namespace {

// The help text: an option column of 26 characters (the three lines with long forms keep their
// own widths) followed by tabs, then the description.
TEST(PrintUsage, WritesEveryOptionInItsColumns) {
  std::ostringstream out;
  printUsage(out);
  // The leading std::string is what lets the literals be joined with +. The padding and tabs bring
  // every description to column 40 where tab stops are 8 apart: --json takes 2 + 6 + 20 = 28
  // characters and two tabs lead to 32 and 40, while --about stops at 21 and needs three tabs.
  const std::string expected = std::string("Help:\n") +
      "  --about, -a" + std::string(8, ' ') + "\t\t\tAbout, Use of this software implies agreement to the disclaimer.\n" +
      "  --debug, -d" + std::string(15, ' ') + "\t\tEnable debug mode\n" +
      "  --graphics, -g" + std::string(15, ' ') + "\t\tTo show the graphical window of the Moon and the Sun positions\n" +
      "  --start \"DD-MM-YYYY HH:MM:SS\"" + " " + "\tStart date and time (in the chosen time zone)\n" +
      "  --timezone <Timezone>" + std::string(5, ' ') + "\t\tSpecify the time zone (e.g., 'Asia/Kuwait')\n" +
      "  --coords \"latitude longitude\"" + "\t\tSpecify latitude and longitude (e.g., \"12.252 142.199\")\n" +
      "  --dst" + std::string(21, ' ') + "\t\tFollow the zone's daylight-saving rules (system time zone database)\n" +
      "  --list-zones" + std::string(14, ' ') + "\t\tList the time zones with their offsets (with --dst: the database's)\n" +
      "  --json" + std::string(20, ' ') + "\t\tWrite the run as one JSON document on standard output\n" +
      "  --ics <file>" + std::string(14, ' ') + "\t\tWrite the moon phase events as an iCalendar file ('-': standard output)\n" +
      "  --days <N>" + std::string(16, ' ') + "\t\tA table of N days (1 to 3660) from the start date instead of the reports\n" +
      "  --version" + std::string(17, ' ') + "\t\tShow the version\n" +
      "  --help, -h" + std::string(16, ' ') + "\t\tShow this help message\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(out.str(), readGolden("help.txt"));
}

TEST(About, NamesTheVersionLicenseAndDisclaimer) {
  std::ostringstream out;
  about(out);
  const std::string rule(40, '-');
  // Adjacent literals merge before + is applied, so each + has the string rule or a joined result
  // on its left. The rule opens each of the three sections and closes the text.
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

}  // namespace
