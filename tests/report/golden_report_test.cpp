// The reports' writer against the golden outputs, and the README's sample run against the same file.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "golden.h"
#include "location/zone.h"
#include "report/run_report.h"

namespace {

// Runs the writer for the Kuwait place and moment with a three-hour table zone, whose offset is
// given in seconds. Only the detail level differs between the callers.
std::string reportText(ReportDetail detail) {
  std::ostringstream out;
  writeReports(out, computeRunValues(kKuwaitPlace, Instant::fromUnixSecondsUtc(kKuwaitMoment)),
               Zone::table("asia/kuwait", 3 * 3600), detail);
  return out.str();
}

TEST(GoldenReports, TheWriterGivesTheReportsOfTheKuwaitRun) {
  const std::string golden = readGolden("kuwait.txt");
  const std::string text = reportText(ReportDetail::Normal);
  // The head and tail come from outside the writer's text, so they are spelled out here. The
  // comparison then covers the golden file from first byte to last.
  const std::string head = "Lat: 29.3 Long: 47.9\nVelkaris 1.0.0 - Sun and Moon positions, phases, rise and set times\n"
                           "Date-Time: 01-05-2024 21:30:00 (asia/kuwait)\n";
  const std::string tail = "Time Zone: asia/kuwait TZ Offset: 3\n--------------------01-05-2024 21:30:00--------------------\n";
  EXPECT_EQ(golden, head + text + tail);
}

TEST(GoldenReports, DebugDetailGivesTheReportsOfTheDebugRun) {
  const std::string golden = readGolden("kuwait_debug.txt");
  const std::string text = reportText(ReportDetail::Debug);
  const auto at = golden.find(text);
  ASSERT_NE(at, std::string::npos) << text;
  // Cutting at the report's start before searching makes rfind pick the last debug label ahead of
  // it. The substring runs up to the report, so nothing may stand between the two.
  EXPECT_EQ(golden.substr(0, at).substr(golden.substr(0, at).rfind("(Debug) Julian Date:")),
            "(Debug) Julian Date: 2460433.270833\n");
  // The 41 characters are 40 dashes and the line end.
  EXPECT_EQ(golden.substr(at + text.size(), 41), "----------------------------------------\n");
}

TEST(GoldenReports, TheReadmeSampleRunIsTheGoldenOutput) {
  const std::string readme = readSourceFile("README.md");
  const std::string command =
      "$ velkaris --coords \"29.3 47.9\" --timezone asia/kuwait --start \"01-05-2024 21:30:00\"\n";
  const auto start = readme.find(command);
  ASSERT_NE(start, std::string::npos) << "the README's sample command";
  // The body starts right after the command's line end and stops at the closing fence, so the line
  // end before the fence is compared too.
  const auto body = start + command.size();
  const auto end = readme.find("```", body);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(readme.substr(body, end - body), readGolden("kuwait.txt"));
}

}  // namespace
