/*
 * Checks how a parameter file is read into a config and written back, along with the helpers that
 * trim text and name the executable. The format puts a key on one line and its value on the next.
 * Fixture tests write exact bytes to a temporary path, hand it to readConfig with two string
 * streams, then compare parsed fields, echoed output and error text. The save test starts from
 * arguments and feeds the written file back through readConfig.
 */
#include "app/parameter_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The test name in the path keeps tests running in parallel processes off each other's file.
class ParameterFile : public testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() / ("velkaris-config-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                          testing::UnitTest::GetInstance()->current_test_info()->name() + ".ini"))
                .string();
  }
  void TearDown() override { fs::remove(path_); }

  // Binary mode keeps "\n" and "\r\n" as given. The temporary stream closes at the end of the
  // statement, so the content is on disk before readConfig opens it.
  void write(const std::string& content) const { std::ofstream(path_, std::ios::binary) << content; }
  std::string content() const {
    std::ifstream file(path_, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  std::string path_;
};

struct ReadCase {
  const char* file;
  const char* coords;
  const char* zone;
  const char* start;
  bool graphics;
  const char* out;
  const char* err;
};

TEST_F(ParameterFile, ReadsKeysAndTheirValueLines) {
  // A key takes exactly one value line: in "--coords", "1 2", "3 4" the third line stands where a
  // key is due and is reported as "-". Position decides, so "-d" after "--timezone" is a value.
  // The graphics key turns the flag on even when its value line is "false".
  const ReadCase cases[] = {
      {"--coords\n29.4 47.9\n--timezone\nasia/kuwait\n--start\n01-05-2024 21:30:00\n-g\ntrue\n", "29.4 47.9",
       "asia/kuwait", "01-05-2024 21:30:00", true, "Arg: start Value: 01-05-2024 21:30:00\nArg: g Value: true\n", ""},
      {"--coords\n-33.9 18.4\n", "-33.9 18.4", "", "", false, "", ""},  // a value may begin with "-"
      {"--timezone\n-d\n--start\n-x\n", "", "-d", "-x", false, "Arg: start Value: -x\n", ""},
      {"  --coords\t\n\t 1 2  \n\n", "1 2", "", "", false, "", ""},
      {"--timezone\n   \n", "", "   ", "", false, "", ""},  // blanks only: a value line
      {"--debug\n", "", "", "", false, "", ""},
      {"-d\n-h\n", "", "", "", false, "", ""},
      {"--graphics\nfalse\n", "", "", "", true, "Arg: graphics Value: false\n", ""},
      {"--coords 29 47\n1 2\n", "", "", "", false, "", "Unrecognized argument: --coords 29 47\n"},
      {"29.4 47.9\n", "", "", "", false, "", "Unrecognized argument: -\n"},
      {"--coords\n1 2\n3 4\n", "1 2", "", "", false, "", "Unrecognized argument: -\n"},
      {"-x\nvalue\n", "", "", "", false, "", "Unrecognized argument: -x\n"},
      {"--start\n01-05-2024", "", "", "01-05-2024", false, "Arg: start Value: 01-05-2024\n", ""},  // no final line end
      {"--coords\n1 2\n--coords\n3 4\n", "3 4", "", "", false, "", ""},
  };
  for (const auto& c : cases) {
    write(c.file);
    std::ostringstream out, err;
    const ConfigRead read = readConfig(path_, out, err);
    // Unrecognized arguments still yield a config, with the complaint only in err. ASSERT stops
    // here because the next line dereferences it.
    ASSERT_TRUE(read.config) << c.file;
    const Config& record = *read.config;
    EXPECT_EQ(record.coordsText, c.coords) << c.file;
    EXPECT_EQ(record.zoneText, c.zone) << c.file;
    EXPECT_EQ(record.startText, c.start) << c.file;
    EXPECT_EQ(record.graphicsFlag, c.graphics) << c.file;
    EXPECT_FALSE(record.loadedFromFile);
    EXPECT_EQ(out.str(), c.out) << c.file;
    EXPECT_EQ(err.str(), c.err) << c.file;
  }
}

TEST_F(ParameterFile, AFileThatCannotBeUsedGivesItsReason) {
  std::ostringstream out, err;
  const ConfigRead absent = readConfig(path_ + ".absent", out, err);
  EXPECT_FALSE(absent.config);
  // The wording is the system's text for ENOENT, and EISDIR below, so it depends on the platform.
  EXPECT_EQ(absent.reason, "No such file or directory");
  const ConfigRead directory = readConfig(fs::temp_directory_path().string(), out, err);
  EXPECT_FALSE(directory.config);
  EXPECT_EQ(directory.reason, "Is a directory");
  // The limit is inclusive: one byte over is refused, the exact size is read. Line ends alone hold
  // no key, so neither stream gets a message.
  write(std::string(kParameterFileLimitBytes + 1, '\n'));
  const ConfigRead large = readConfig(path_, out, err);
  EXPECT_FALSE(large.config);
  EXPECT_EQ(large.reason, "Larger than 64 KiB");
  write(std::string(kParameterFileLimitBytes, '\n'));
  EXPECT_TRUE(readConfig(path_, out, err).config) << "64 KiB itself is read";
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(ParameterFile, AFileWrittenOnWindowsReadsTheSame) {
  // trim keeps "\r", so readConfig has to drop it separately for keys to match and values to
  // compare equal.
  write("--coords\r\n-33.9 18.4\r\n--timezone\r\nasia/kuwait\r\n--start\r\n01-05-2024 21:30:00\r\n-g\r\ntrue\r\n");
  std::ostringstream out, err;
  const ConfigRead read = readConfig(path_, out, err);
  ASSERT_TRUE(read.config);
  EXPECT_EQ(read.config->coordsText, "-33.9 18.4");
  EXPECT_EQ(read.config->zoneText, "asia/kuwait");
  EXPECT_EQ(read.config->startText, "01-05-2024 21:30:00");
  EXPECT_TRUE(read.config->graphicsFlag);
  EXPECT_EQ(err.str(), "");
}

TEST_F(ParameterFile, SavesOneArgumentPerLineAndReadsItBack) {
  // A false result means the save succeeded. The bare "-g" gains a "true" line, which keeps keys
  // and values paired for reading.
  EXPECT_FALSE(SaveParametersToIniFile(
      {"--coords", "-33.9 18.4", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00", "-g"}, path_));
  EXPECT_EQ(content(), "--coords\n-33.9 18.4\n--timezone\nasia/kuwait\n--start\n01-05-2024 21:30:00\n-g\ntrue\n");
  std::ostringstream out, err;
  const ConfigRead read = readConfig(path_, out, err);
  ASSERT_TRUE(read.config);
  EXPECT_EQ(read.config->coordsText, "-33.9 18.4");
  EXPECT_TRUE(read.config->graphicsFlag);
  // Saving again replaces the whole file; nothing of the longer first version remains.
  EXPECT_FALSE(SaveParametersToIniFile({"--graphics"}, path_));
  EXPECT_EQ(content(), "--graphics\ntrue\n");
}

TEST(Trim, RemovesBlanksAndTabsOnly) {
  // Text made only of blanks comes back unchanged, which is how a blank timezone line survives as
  // a value.
  const std::pair<const char*, const char*> cases[] = {
      {"  a b \t", "a b"}, {"\t\t", "\t\t"}, {"", ""}, {"   ", "   "}, {"x\r", "x\r"}, {" \tkey", "key"}};
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(trim(text), trimmed);
}

TEST(ExecutablePlace, NamesTheParameterFileAfterTheExecutable) {
  EXPECT_FALSE(GetExecutableDir().empty());
  // Tied to the test binary's name: renaming that target breaks this check.
  EXPECT_EQ(GetExecutableNameNoExt(), "app_tests");
}

}  // namespace
