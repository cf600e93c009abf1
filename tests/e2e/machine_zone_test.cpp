// Runs in the machine's own zone (no --timezone) for dates in the other daylight-saving season:
// every time text and the positions belong to the one instant of the date asked, read with the
// offset the zone's rules give for that date.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/output_parts.h"
#include "e2e/program_sandbox.h"

namespace {

using Args = std::vector<std::string>;

class MachineZoneRun : public testing::Test {
 protected:
  void SetUp() override {
    // The Windows C runtime reads TZ only in its POSIX form ("GMT0BST"), not as a zone name.
    if (sandbox.isWindowsProgram()) GTEST_SKIP() << "zone names in TZ are read by POSIX systems only";
  }
  ProgramSandbox sandbox;
};

// In each case the machine's zone is in its other season when the tests run at some time of the
// year; the table zone of the same offset for that date gives the same instants, so the whole
// reports must be equal.
TEST_F(MachineZoneRun, DatesInTheOtherSeasonUseTheOffsetOfThatDate) {
  const struct {
    const char* tz;
    const char* start;
    const char* tableZoneOfThatOffset;
    const char* offsetText;
  } cases[] = {
      {"Europe/London", "01-07-2024 12:00:00", "europe/paris", "1"},          // BST, +1
      {"Europe/London", "15-01-2024 12:00:00", "europe/london", "0"},         // GMT
      {"America/New_York", "01-07-2024 08:00:00", "america/halifax", "-4"},   // EDT
      {"America/New_York", "15-01-2024 08:00:00", "america/new_york", "-5"},  // EST
      {"Australia/Sydney", "15-01-2024 20:00:00", "pacific/guadalcanal", "11"},  // AEDT
      {"Australia/Sydney", "01-07-2024 20:00:00", "australia/sydney", "10"},     // AEST
  };
  for (const auto& c : cases) {
    const Args place = {"--coords", "51.5 -0.13", "--start", c.start};
    const ProgramRun machine = sandbox.run(place, "", c.tz);
    Args table = place;
    table.insert(table.end(), {"--timezone", c.tableZoneOfThatOffset});
    const ProgramRun fixed = sandbox.run(table, "", "UTC");
    ASSERT_EQ(machine.status, 0) << machine.err;
    EXPECT_EQ(reportsOf(machine.out), reportsOf(fixed.out)) << c.tz << " " << c.start;
    EXPECT_EQ(lineStartingWith(machine.out, "Date-Time: "), std::string("Date-Time: ") + c.start + " (SystemDefaultTimeZone)");
    EXPECT_EQ(lineStartingWith(machine.out, "Time:"), std::string("Time:\t\t\t") + c.start);
    EXPECT_EQ(lineStartingWith(machine.out, "Time Zone: "),
              std::string("Time Zone: SystemDefaultTimeZone TZ Offset: ") + c.offsetText);
    EXPECT_NE(machine.out.find(std::string("\n--------------------") + c.start + "--------------------\n"),
              std::string::npos)
        << machine.out;
  }
}

TEST_F(MachineZoneRun, EachPhaseEventUsesTheOffsetInForceAtIt) {
  // From 20-03-2026 in Europe/London: clocks go forward on 29 March at 01:00 GMT. The events
  // before it are in GMT (as in the +0 table zone), those after it in BST (as in the +1 zone).
  const Args place = {"--coords", "51.5 -0.13", "--start", "20-03-2026 12:00:00"};
  const ProgramRun machine = sandbox.run(place, "", "Europe/London");
  Args gmt = place, bst = place;
  gmt.insert(gmt.end(), {"--timezone", "europe/london"});
  bst.insert(bst.end(), {"--timezone", "europe/paris", "--start", "20-03-2026 13:00:00"});
  const ProgramRun inGmt = sandbox.run(gmt, "", "UTC");
  const ProgramRun inBst = sandbox.run(bst, "", "UTC");
  const auto events = [](const std::string& out) {
    std::vector<std::string> lines;
    const auto start = out.find("Displaying Moon Phases\n") + 23;
    const auto end = out.find("----", start);
    for (std::size_t at = start; at < end;) {
      const auto next = out.find('\n', at);
      lines.push_back(out.substr(at, next - at));
      at = next + 1;
    }
    return lines;
  };
  const auto shown = events(machine.out), gmtLines = events(inGmt.out), bstLines = events(inBst.out);
  ASSERT_EQ(shown.size(), gmtLines.size());
  ASSERT_EQ(shown.size(), bstLines.size());
  int before = 0, after = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const bool afterChange = gmtLines[i].substr(gmtLines[i].find(": ") + 2) >= "2026-03-29 01:00:00";
    EXPECT_EQ(shown[i], afterChange ? bstLines[i] : gmtLines[i]) << i;
    (afterChange ? after : before) += 1;
  }
  EXPECT_GE(before, 1);
  EXPECT_GE(after, 1);
}

TEST_F(MachineZoneRun, ASkippedLocalTimeIsRefusedAndARepeatedOneIsItsFirstOccurrence) {
  sandbox.run({"--coords", "29.3 47.9", "--timezone", "asia/kuwait"});
  const std::string saved = *sandbox.readParameterFile();

  const ProgramRun gap = sandbox.run({"--coords", "51.5 -0.13", "--start", "29-03-2026 01:30:00"}, "", "Europe/London");
  EXPECT_EQ(gap.status, 1);
  EXPECT_EQ(gap.err,
            "The local time 29-03-2026 01:30:00 does not exist in the time zone SystemDefaultTimeZone: its clocks go "
            "from UTC+0 to UTC+1 then.\n");
  EXPECT_EQ(sandbox.readParameterFile(), saved) << "a refused run keeps the saved command line";

  // 01:30 on 25 October 2026 comes twice; the first is 00:30 UTC, still in BST (+1).
  const Args place = {"--coords", "51.5 -0.13", "--start", "25-10-2026 01:30:00"};
  const ProgramRun fold = sandbox.run(place, "", "Europe/London");
  Args bst = place;
  bst.insert(bst.end(), {"--timezone", "europe/paris"});
  EXPECT_EQ(fold.status, 0);
  EXPECT_EQ(lineStartingWith(fold.out, "Time Zone: "), "Time Zone: SystemDefaultTimeZone TZ Offset: 1");
  EXPECT_EQ(lineStartingWith(sandbox.run(bst, "", "UTC").out, "Sun Position"), lineStartingWith(fold.out, "Sun Position"));
}

}  // namespace
