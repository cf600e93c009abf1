#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(PrintUsage, WritesTheEightPiecesExactly) {
  std::ostringstream out;
  printUsage(out);
  const std::string expected = std::string("Help:\n") +
      "  --about, -a" + std::string(8, ' ') + "\t\t\tAbout, Use of this software implies agreement to the disclaimer.\n" +
      "  --debug, -d" + std::string(15, ' ') + "\t\tEnable debug mode (no other options can be used)\n" +
      "  --graphics, -g" + std::string(15, ' ') + "\t\tTo show the graphical window of the Moon and the Sun positions\n" +
      "  --start \"DD-MM-YYYY HH:MM:SS\"" + " " + "\tStart date and time (GMT)\n" +
      "  --timezone <Timezone>" + std::string(5, ' ') + "\t\tSpecify the time zone (e.g., 'Asia/Kuwait')\n" +
      "  --coords \"latitude longitude\"" + "\t\tSpecify latitude (e.g., \"12.252 142.199\")\n" +
      "  --help, -h" + std::string(16, ' ') + "\t\tShow this help message\n";
  EXPECT_EQ(out.str(), expected);
}

TEST(About, NamesTheVersionLicenseAndDisclaimer) {
  std::ostringstream out;
  about(out);
  const std::string rule(40, '-');
  EXPECT_EQ(out.str(), rule + "\nVelkaris 1.0.0\n"
                              "Calculates and displays astronomical data (AA+),\n"
                              "including the positions of the Velkaris, sunrise and sunset times,\n"
                              "and moon phases for a given date, time, and location.\n" +
                           rule + "\nLicense Information:\nMIT License. See the LICENSE file that comes with the program.\n" +
                           rule + "\nDISCLAIMER:\nProvided as is, without warranty of any kind. The results are for general "
                                  "information and must not be relied on for navigation or wherever safety depends on them.\n" +
                           rule + "\n");
}

}  // namespace
