// End-to-end runs of the program: options, parameter file, prompts, zones and the texts the run
// sequence prints itself.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/program_sandbox.h"
#include "e2e/sample_run.h"
#include "platform/quoted_text.h"
#include "golden.h"

namespace {

using Args = std::vector<std::string>;

// Also the head of the regular expression in
// NoArgumentsAndNoFileUsesTheStartValuesAndTheSystemZone. Its dots match any character there, and
// a parenthesis added here would be read as a group and shift the meaning of \1.
const std::string kBanner = "Velkaris 1.0.0 - Sun and Moon positions, phases, rise and set times\n";
const std::string kRule = std::string(40, '-') + "\n";
// The Kuwait example's whole output (its provenance is in tests/golden/README.md).
const std::string kKuwaitOutput = readGolden("kuwait.txt");
// Expected on standard error, so it does not disturb comparisons of the output.
const std::string kNoLocation = "No location given; using latitude 0, longitude 0 (give one with --coords).\n";
// Closes the output of a run that took its values from the parameter file.
const std::string kWarning = "---------------- Warning: Using values from: velkaris.ini ----------------\n";


// GoogleTest builds a new fixture for each test, so every test begins in a fresh directory without
// a parameter file. Runs within one test share the directory, and what one saves the next one
// finds.
class Run : public testing::Test {
 protected:
  ProgramSandbox sandbox;
};

TEST_F(Run, KuwaitExamplePrintsTheRunLinesAndSavesTheCommandLine) {
  const ProgramRun run = sandbox.run(kKuwait);
  EXPECT_EQ(run.out, kKuwaitOutput);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.parameterFile, kKuwaitFile);
}

TEST_F(Run, DebugAddsTheJulianDayLinesAndTheClock) {
  Args args = kKuwait;
  args.insert(args.begin(), "-d");
  const ProgramRun run = sandbox.run(args);
  // The golden debug output without its last line, the clock of the run.
  const std::string golden = readGolden("kuwait_debug.txt");
  // Cuts at the last "Time_t: " of the golden text, since the recorded clock value cannot match
  // that of a new run.
  const std::string expected = golden.substr(0, golden.rfind("Time_t: "));
  // An assertion that stops the test: it proves the output is at least as long as `expected`,
  // without which the substr below could throw.
  ASSERT_EQ(run.out.substr(0, expected.size()), expected);
  // Matches the whole remainder, so nothing may follow the clock line. Seconds since 1970 have had
  // ten digits since 2001.
  EXPECT_TRUE(std::regex_match(run.out.substr(expected.size()), std::regex("Time_t: [0-9]{10,}\n"))) << run.out;
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.parameterFile, "-d\n" + kKuwaitFile);
}

TEST_F(Run, TableZoneRunsAreTheSameWhateverTheMachineZone) {
  // A zone with daylight saving, one by database name and one with a half-hour offset: none may
  // alter a run whose zone comes from --timezone.
  for (const char* tz : {"EST5EDT", "Asia/Tokyo", "XYZ+3:30"}) {
    const ProgramRun run = sandbox.run(kKuwait, "", tz);
    EXPECT_EQ(run.out, kKuwaitOutput) << tz;
    EXPECT_EQ(run.status, 0);
  }
}

TEST_F(Run, SystemZoneShowsTheReportTimesInTheMachineZone) {
  // POSIX TZ strings count hours west of Greenwich, so XYZ-9 lies nine hours east and the report
  // shows an offset of 9.
  const ProgramRun run = sandbox.run({"--coords", "29.3 47.9", "--start", "01-05-2024 21:30:00"}, "", "XYZ-9");
  EXPECT_TRUE(contains(run.out, "Date-Time: 01-05-2024 21:30:00 (SystemDefaultTimeZone)\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "Time:\t\t\t01-05-2024 21:30:00\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "Sun rise/set nearest 01-05-2024 21:30:00 for latitude 29.300000 longitude 47.900000:\n"));
  EXPECT_TRUE(contains(run.out, "Time Zone: SystemDefaultTimeZone TZ Offset: 9\n"));
}

TEST_F(Run, LocalHourBeforeTheOffsetGivesANegativeUtcHourOnTheLocalDay) {
  const ProgramRun run = sandbox.run({"-d", "--timezone", "asia/kuwait", "--start", "01-05-2024 01:00:00"});
  // 01:00 minus three hours is kept as hour -2 of day 1 rather than 22 of the day before. The
  // Julian date agrees: 1 May 2024 at 0h is 2460431.5, and two hours less (0.083333) gives
  // 2460431.416667.
  EXPECT_TRUE(contains(run.out, "Day: 1\nHour: -2\n")) << run.out;
  EXPECT_TRUE(contains(run.out, "(Debug) Julian (usrJD) 2460431.416667\n")) << run.out;
}

TEST_F(Run, NoArgumentsReadsTheSavedCommandLine) {
  sandbox.run(kKuwait);
  const ProgramRun run = sandbox.run({});
  // A replay adds the line for the start value before the usual output and the warning after it;
  // the part between must equal the direct run.
  EXPECT_EQ(run.out, "Arg: start Value: 01-05-2024 21:30:00\n" + kKuwaitOutput + kWarning);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.parameterFile, kKuwaitFile);
}

TEST_F(Run, SavedSouthernLatitudeReadsBackAsWritten) {
  sandbox.run({"--coords", "-33.9 18.4", "--timezone", "africa/johannesburg"});
  // The latitude begins with a dash like an option, so this checks that the replay takes the line
  // after --coords as its value.
  EXPECT_EQ(sandbox.readParameterFile(), "--coords\n-33.9 18.4\n--timezone\nafrica/johannesburg\n");
  const ProgramRun run = sandbox.run({});
  // The first 22 characters are exactly the coordinates line. Without --start the rest depends on
  // the clock, so only fixed pieces are checked.
  EXPECT_EQ(run.out.substr(0, 22), "Lat: -33.9 Long: 18.4\n");
  EXPECT_TRUE(contains(run.out, "Time Zone: africa/johannesburg TZ Offset: 2\n"));
  EXPECT_EQ(run.err, "");
}

TEST_F(Run, NoArgumentsAndNoFileUsesTheStartValuesAndTheSystemZone) {
  const ProgramRun run = sandbox.run({});
  // [^]* also runs across line ends, which a dot does not. \1 makes the closing line repeat the
  // date and time captured at the top, so both must come from one reading of the clock. The offset
  // is 0 because the sandbox runs with TZ=UTC by default.
  const std::regex expected(kBanner +
                            "Date-Time: (\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d:\\d\\d) \\(SystemDefaultTimeZone\\)\n" +
                            kRule + "Displaying Astronomical Data \\(Sun, Moon\\)\n[^]*" + kRule +
                            "Displaying Moon Phases\n[^]*latitude 0.000000 longitude 0.000000:\n[^]*" +
                            "Time Zone: SystemDefaultTimeZone TZ Offset: 0\n-{20}\\1-{20}\n");
  EXPECT_TRUE(std::regex_match(run.out, expected)) << run.out;
  EXPECT_FALSE(run.out.find("Lat: ") == 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_FALSE(run.parameterFile.has_value());
}

TEST_F(Run, DateWithoutTimeOfDayIsThatDateNow) {
  // The command line goes first and saves its own file; the second pass overwrites that file
  // before replaying it.
  for (const bool fromFile : {false, true}) {
    ProgramRun run;
    if (fromFile) {
      sandbox.writeParameterFile("--start\n01-05-2024\n--timezone\nasia/kuwait\n");
      run = sandbox.run({});
    } else {
      run = sandbox.run({"--start", "01-05-2024", "--timezone", "asia/kuwait"});
    }
    // The blank after the date shows that a time of day follows; its value is the current time and
    // cannot be compared.
    EXPECT_TRUE(contains(run.out, "Date-Time: 01-05-2024 ")) << run.out;
    EXPECT_EQ(run.err, kNoLocation);
    EXPECT_EQ(run.status, 0);
  }
}

struct BadInput {
  Args args;
  std::string out;
  std::string err;
  int status;
};

TEST_F(Run, RejectedCommandLinesLeaveTheSavedFileAsItWas) {
  const std::string usage = " --help, -h\n";
  // Arguments are handled from left to right: with a second --coords that lacks its value, the
  // line for the first pair is already printed. Unknown or incomplete arguments add the usage hint
  // to the output, while bad values print only their message on standard error. -h is refused
  // after -d, unlike -a in HelpAndAboutEndTheRunWithoutSaving.
  const BadInput cases[] = {
      {{"--bogus"}, usage, "Unknown or incomplete argument: --bogus\n", 1},
      {{"--DEBUG"}, usage, "Unknown or incomplete argument: --DEBUG\n", 1},
      {{"-d", "--start"}, usage, "Unknown or incomplete argument: --start\n", 1},
      {{"--timezone"}, usage, "Unknown or incomplete argument: --timezone\n", 1},
      {{"-d", "-h"}, usage, "Unknown or incomplete argument: -h\n", 1},
      {{"--coords", "1 2", "--coords"}, "Lat: 1 Long: 2\n" + usage, "Unknown or incomplete argument: --coords\n", 1},
      {{"--coords", "29", "47"}, "", "Invalid coordinates format.\n", 1},
      {{"--start", "2024-03-13 10:00:00"}, "", "Invalid date and time format.\n", 1},
      {{"--start", "31-02-2024 10:00:00"}, "", "Invalid date and time format.\n", 1},
      {{"--coords", "100 20"}, "", "Invalid coordinates format.\n", 1},
      {{"--coords", "abc"}, "", "Invalid coordinates format.\n", 1},
      {{"--timezone", "mars/olympus"}, "", "Time zone not found: mars/olympus\n", 1},
      {{"--timezone", "asia/kathmandu"}, "", "Time zone not found: asia/kathmandu\nDid you mean asia/katmandu?\n", 1},
      {{"-g", "--bogus"}, usage, "Unknown or incomplete argument: --bogus\n", 1},
  };
  const std::string saved = "--coords\n1 2\n";
  for (const auto& c : cases) {
    // Written again for each case, so a file changed by one case cannot affect the next.
    sandbox.writeParameterFile(saved);
    const ProgramRun run = sandbox.run(c.args);
    EXPECT_EQ(run.out, c.out) << c.args.front();
    EXPECT_EQ(run.err, c.err) << c.args.front();
    EXPECT_EQ(run.status, c.status) << c.args.front();
    EXPECT_EQ(run.parameterFile, saved) << c.args.front();
  }
}

TEST_F(Run, RejectedSavedValuesEndTheRunWithTheirMessage) {
  const std::pair<std::string, std::string> cases[] = {
      {"--start\n2024-03-13 10:00:00\n", "Invalid date and time format.\n"},
      {"--start\n31-02-2024 10:00:00\n", "Invalid date and time format.\n"},
      {"--coords\n100 20\n", "Invalid coordinates format.\n"},
      {"--coords\nabc\n", "Invalid coordinates format.\n"},
  };
  for (const auto& [file, message] : cases) {
    sandbox.writeParameterFile(file);
    const ProgramRun run = sandbox.run({});
    // The message about the value comes first, then the file it was read from; the same bad value
    // on the command line gives the first part alone.
    EXPECT_EQ(run.err, message + "Error reading configuration. " + sandbox.quotedAsShown(sandbox.pathSeenByProgram(sandbox.parameterFilePath())) + "\n")
        << file;
    EXPECT_EQ(run.status, 1) << file;
    // Saved values are checked before any report begins, so a refused file must not leave a banner
    // behind.
    EXPECT_FALSE(contains(run.out, kBanner)) << file;
    EXPECT_EQ(run.parameterFile, file);
  }
  sandbox.writeParameterFile("--timezone\nmars/olympus\n");
  const ProgramRun run = sandbox.run({});
  EXPECT_EQ(run.err, "Time zone not found: mars/olympus\nError reading configuration. " +
                         sandbox.quotedAsShown(sandbox.pathSeenByProgram(sandbox.parameterFilePath())) + "\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(contains(run.out, kBanner));
}

TEST_F(Run, HelpAndAboutEndTheRunWithoutSaving) {
  const std::string help = readGolden("help.txt");
  const std::string aboutText = readGolden("about.txt");
  // Help and about end the handling of arguments, so a later --bogus goes unnoticed. Options
  // before them still take effect: --coords prints its line ahead of the about text.
  const std::pair<Args, std::string> cases[] = {
      {{"-h"}, help},
      {{"--help", "--bogus"}, help},
      {{"--about"}, aboutText},
      {{"-d", "-a", "--bogus"}, aboutText},
      {{"-g", "--about"}, aboutText},
      {{"--coords", "1 2", "-a"}, "Lat: 1 Long: 2\n" + aboutText},
  };
  for (const auto& [args, text] : cases) {
    // A file with other coordinates stands ready, so a run that saved its command line would be
    // noticed.
    sandbox.writeParameterFile("--coords\n5 6\n");
    const ProgramRun run = sandbox.run(args);
    EXPECT_EQ(run.out, text) << args.front();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.parameterFile, "--coords\n5 6\n");
  }
}

TEST_F(Run, ZoneOffsetsAreShownInHours) {
  struct Case {
    Args args;
    std::string tz;
    // Each is looked for anywhere in the output; their order is not checked.
    std::vector<std::string> lines;
  };
  // Despite the name in the debug line, its number is in hours, and for New York it lacks the
  // sign: 5 there, -5 in the report. That case gives no date, so the table offset must hold all
  // year, without daylight saving. For Katmandu, 21:30 minus 5:45 is 15:45 UTC, or 2460431.5 +
  // 0.65625 = 2460432.15625.
  const Case cases[] = {
      {{"-d", "--timezone", "America/New_York"}, "UTC",
       {"(Debug) getTimeZoneOffsetInMinutes called 5\n", "Time Zone: America/New_York TZ Offset: -5\n"}},
      {{"-d", "--timezone", "asia/katmandu", "--start", "01-05-2024 21:30:00"}, "UTC",
       {"(Debug) getTimeZoneOffsetInMinutes called 5.75\n", "(Debug) Julian (usrJD) 2460432.156250\n",
        "Time Zone: asia/katmandu TZ Offset: 5.75\n"}},
      {{"--timezone", "america/st_johns"}, "UTC", {"TZ Offset: -3.5\n"}},
      {{"-d", "--coords", "1 2"}, "IST-5:30",
       {"(Debug) getSystemTimeZoneOffset called 5.5\n", "(Debug) Time Zone Offset: 5.5\n",
        "Time Zone: SystemDefaultTimeZone TZ Offset: 5.5\n"}},
      {{"--coords", "1 2"}, "XYZ+3", {"TZ Offset: -3\n"}},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.args, "", c.tz);
    EXPECT_EQ(run.status, 0);
    for (const auto& line : c.lines) EXPECT_TRUE(contains(run.out, line)) << line << " in\n" << run.out;
  }
}

TEST_F(Run, NowBelongsToTheChosenZone) {
  const ProgramRun run = sandbox.run({"--coords", "1 2", "--timezone", "asia/kolkata"}, "", "UTC");
  // The table has no key for India's zone; the time zone database has, under another spelling.
  EXPECT_EQ(run.err, "Time zone not found: asia/kolkata\nAsia/Kolkata is a zone of the system's time zone "
                     "database: --dst uses it with its daylight-saving rules.\n");
  // The machine zone differs from both Kabul and UTC, so a clock reading taken in the wrong zone
  // shows up.
  const ProgramRun kabul = sandbox.run({"-d", "--timezone", "asia/kabul"}, "", "America/Los_Angeles");
  std::smatch local, utc;
  ASSERT_TRUE(std::regex_search(kabul.out, local, std::regex("Date-Time: \\d\\d-\\d\\d-\\d{4} (\\d\\d):(\\d\\d)")));
  ASSERT_TRUE(std::regex_search(kabul.out, utc, std::regex("Hour: (-?\\d+)\nMinute: (-?\\d+)")));
  // The UTC record is the local record minus 4:30, and must be the true current UTC.
  const std::regex clock("Time_t: (\\d+)");
  std::smatch instant;
  ASSERT_TRUE(std::regex_search(kabul.out, instant, clock));
  // Unix time counts from midnight UTC, so the remainder is the number of seconds into the current
  // UTC day.
  const long long seconds = std::stoll(instant[1]) % 86400;
  const int utcMinutes = std::stoi(utc[1]) * 60 + std::stoi(utc[2]);
  const int expected = static_cast<int>(seconds / 60);
  // Compares modulo one day, because the UTC record stays on the local day and may be negative. At
  // 02:00 in Kabul, hour -2 and minute -30 give -150, while the true 21:30 is 1290; they differ by
  // -1440, which counts as equal. The second remainder is needed because % keeps the sign in C++.
  EXPECT_EQ(((utcMinutes - expected) % 1440 + 1440) % 1440, 0) << kabul.out;
  // 270 minutes are 4:30. No wrapping is needed, as both records refer to the same local day: -150
  // + 270 = 120, which is 02:00.
  EXPECT_EQ(std::stoi(local[1]) * 60 + std::stoi(local[2]), std::stoi(utc[1]) * 60 + std::stoi(utc[2]) + 270);
}

}  // namespace
