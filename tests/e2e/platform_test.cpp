// End-to-end runs of what depends on the operating system: the parameter file beside the
// executable (also in a directory path longer than 260 characters), the machine's own time zone,
// and UTF-8 text through standard input and the command line. Run natively and, for the Windows
// program, under Wine.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/quoted_text.h"

namespace {

using Args = std::vector<std::string>;


TEST(PlatformRun, ParameterFileBesideTheExecutableInShortAndLongDirectories) {
  const Args kuwait = {"--coords", "29.3 47.9", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00"};
  for (const std::size_t length : {0, 300}) {
    const ProgramSandbox sandbox(length);
    ASSERT_GE(sandbox.directory().size(), length);
    const std::string lineEnd = sandbox.isWindowsProgram() ? "\r\n" : "\n";  // text mode

    const ProgramRun saving = sandbox.run(kuwait);
    ASSERT_EQ(saving.status, 0) << saving.err;
    std::string saved;
    for (const auto& argument : kuwait) saved += argument + lineEnd;
    EXPECT_EQ(readWholeFile(sandbox.parameterFilePath()), saved) << "directory length " << length;

    const ProgramRun reading = sandbox.run({});
    EXPECT_TRUE(contains(reading.out, "Lat: 29.3 Long: 47.9\n")) << reading.out;
    EXPECT_TRUE(contains(reading.out, "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n")) << reading.out;
    EXPECT_TRUE(contains(reading.out, "Warning: Using values from: velkaris.ini")) << reading.out;
    EXPECT_EQ(reading.err, "");

    // The message names the file by the whole path the program formed, separators included.
    sandbox.writeParameterFile("--coords\nabc\n");
    const ProgramRun rejected = sandbox.run({});
    EXPECT_EQ(rejected.err, "Invalid coordinates format.\nError reading configuration. " +
                                sandbox.quotedAsShown(sandbox.pathSeenByProgram(sandbox.parameterFilePath())) + "\n");
    EXPECT_EQ(rejected.status, 1);
  }
}

TEST(PlatformRun, SystemZoneIsTheMachineZoneOfTheRun) {
  // POSIX TZ strings, which the Windows C runtime reads in the same form (name, hours west).
  const std::pair<std::string, int> zones[] = {{"UTC", 0}, {"IST-5:30", 330}, {"XYZ+3", -180}, {"NPT-5:45", 345}};
  const ProgramSandbox sandbox;
  for (const auto& [tz, offsetMinutes] : zones) {
    const ProgramRun run = sandbox.run({"-d", "--coords", "1 2"}, "", tz);
    ASSERT_EQ(run.status, 0) << tz << run.err;
    std::smatch local, instant;
    ASSERT_TRUE(std::regex_search(run.out, local,
                                  std::regex("Date-Time: \\d\\d-\\d\\d-\\d{4} (\\d\\d):(\\d\\d):\\d\\d \\(SystemDefaultTimeZone\\)")))
        << run.out;
    ASSERT_TRUE(std::regex_search(run.out, instant, std::regex("Time_t: (\\d+)"))) << run.out;
    const int utcMinute = static_cast<int>(std::stoll(instant[1]) % 86400 / 60);
    const int localMinute = std::stoi(local[1]) * 60 + std::stoi(local[2]);
    EXPECT_EQ(localMinute, ((utcMinute + offsetMinutes) % 1440 + 1440) % 1440) << tz;
  }
}

TEST(PlatformRun, Utf8TextPassesThroughInputOutputAndArguments) {
  const ProgramSandbox sandbox;
  const std::pair<std::string, std::string> countries[] = {
      {"R\xC3\xA9union", "Country: (r\xC3\xA9union) Lat: -21.1151 Long: 55.5364\n"},
      {"S\xC3\xA3o Tom\xC3\xA9 and Pr\xC3\xADncipe", "Country: (s\xC3\xA3o tom\xC3\xA9 and pr\xC3\xADncipe) Lat: 0.18636 Long: 6.61308\n"},
  };
  for (const auto& [name, line] : countries) {
    const ProgramRun run = sandbox.run({"-d"}, "c\n" + name + "\n01-05-2024 21:30:00\n\n");
    EXPECT_EQ(run.status, 0) << name << run.err;
    EXPECT_TRUE(contains(run.out, line)) << run.out;
  }
  const ProgramRun unknownZone = sandbox.run({"--timezone", "\xC3\x81sia/kuwait"});
  EXPECT_EQ(unknownZone.err, "Time zone not found: \xC3\x81sia/kuwait\nDid you mean asia/kuwait?\n");
  EXPECT_EQ(unknownZone.status, 1);
  const ProgramRun unknownOption = sandbox.run({"--coords", "1 2", "--bogus-\xC3\xA9"});
  EXPECT_EQ(unknownOption.err, "Unknown or incomplete argument: --bogus-\xC3\xA9\n");
}

}  // namespace
