// showMoonSunPos as the console program uses it: it starts the companion next to the executable
// with the values to show and reports how the window ended.
#include "view/sky_view_launcher.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "view/sky_view_arguments.h"

namespace fs = std::filesystem;

namespace {

// A temporary directory that stands for the executable's directory.
class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "velkaris-view-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    fs::remove_all(directory_);
  }

  // A stand-in companion: a script that writes its arguments, one a line, and exits with `status`.
  void writeStandInCompanion(int status) const {
    const fs::path script = fs::path(directory_) / skyViewProgramName();
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments.txt\"\nexit "
                          << status << "\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  std::vector<std::string> argumentsSeen() const {
    std::ifstream file(fs::path(directory_) / "arguments.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
  }

  std::string directory_;

 private:
};

TEST_F(LauncherTest, WithoutTheCompanionSaysSoAndReturnsMinusOne) {
  testing::internal::CaptureStderr();
  const int result = showMoonSunPos(180, 0, 90, 45, 0.5f, 0.5f, true, 14.0f, directory_);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, -1);
  EXPECT_NE(err.find("This build has no sky view window"), std::string::npos) << err;
  EXPECT_NE(err.find(directory_), std::string::npos) << err;
  EXPECT_EQ(err.back(), '\n');
}

TEST_F(LauncherTest, PassesEveryValueAndTheAgeAndReturnsTheCompanionsResult) {
  struct Case {
    int exitStatus, result;
  };
  for (const Case c : {Case{0, 0}, Case{255, -1}}) {
    writeStandInCompanion(c.exitStatus);
    EXPECT_EQ(showMoonSunPos(359.9f, -30.0f, 0.1f, 45.0f, 0.843f, 0.333333343f, false, 24.9f, directory_), c.result);

    SkyViewInputs seen;
    std::string directory;
    const auto arguments = argumentsSeen();
    ASSERT_TRUE(parseSkyViewArguments(arguments, seen, directory)) << arguments.size() << " arguments";
    EXPECT_EQ(seen.sunAzimuth, 359.9f);
    EXPECT_EQ(seen.sunAltitude, -30.0f);
    EXPECT_EQ(seen.moonAzimuth, 0.1f);
    EXPECT_EQ(seen.moonAltitude, 45.0f);
    EXPECT_EQ(seen.moonPhase, 0.843f);
    EXPECT_EQ(seen.moonIllumination, 0.333333343f);
    EXPECT_FALSE(seen.daytime);
    EXPECT_EQ(seen.moonAge, 24.9f);
    EXPECT_EQ(directory, directory_);
  }
}

}  // namespace
