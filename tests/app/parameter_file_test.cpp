#include "app/parameter_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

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

using Args = std::vector<std::string>;

struct ReadCase {
  const char* file;
  Args arguments;  // the command line read back
  const char* out;
  const char* err;
};

TEST_F(ParameterFile, ReadsKeysAndTheirValueLines) {
  const ReadCase cases[] = {
      {"--coords\n29.4 47.9\n--timezone\nasia/kuwait\n--start\n01-05-2024 21:30:00\n-g\ntrue\n",
       {"--coords", "29.4 47.9", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00", "--graphics"},
       "Arg: start Value: 01-05-2024 21:30:00\nArg: g Value: true\n", ""},
      {"--coords\n-33.9 18.4\n", {"--coords", "-33.9 18.4"}, "", ""},  // a value may begin with "-"
      {"--timezone\n-d\n--start\n-x\n", {"--timezone", "-d", "--start", "-x"}, "Arg: start Value: -x\n", ""},
      {"  --coords\t\n\t 1 2  \n\n", {"--coords", "\t 1 2  "}, "", ""},  // a value keeps its blanks
      {"--ics\n a.ics \r\n", {"--ics", " a.ics "}, "", ""},                 // but not the CR of a CRLF
      {"--timezone\n   \n", {"--timezone", "   "}, "", ""},  // blanks only: a value line
      {"--debug\n", {}, "", ""},
      {"-d\n-h\n", {}, "", ""},
      {"--debug\ntrue\n", {}, "", "Unrecognized argument: --debug\n"},  // -d is written, not read back
      {"--graphics\nfalse\n", {}, "Arg: graphics Value: false\n", ""},  // "false" is off
      {"-g\nTRUE\n--json\ntrue\n--json\nFalse\n", {"--graphics"}, "Arg: g Value: TRUE\n", ""},
      {"--dst\ntrue\n--json\ntrue\n", {"--dst", "--json"}, "", ""},
      {"--dst\n--json\ntrue\n", {"--json"}, "", ""},  // a switch without its line is not set
      {"-coords\n1 2\n--g\ntrue\n", {"--coords", "1 2", "--graphics"}, "Arg: g Value: true\n", ""},
      {"--coords 29 47\n1 2\n--dst\ntrue\n", {"--dst"}, "", "Unrecognized argument: --coords 29 47\n"},
      {"-x\nvalue\n--dst\ntrue\n", {"--dst"}, "", "Unrecognized argument: -x\n"},
      // A stray value line (no key before it) is said with the empty key's "-", and the run goes on.
      {"--start\n01-05-2024 21:30:00\nfoo\n", {"--start", "01-05-2024 21:30:00"},
       "Arg: start Value: 01-05-2024 21:30:00\n", "Unrecognized argument: -\n"},
      {"--coords\n1 2\n3 4\n", {"--coords", "1 2"}, "", "Unrecognized argument: -\n"},  // a second value
      {"\n  \n--dst\ntrue\nyes\n", {"--dst"}, "", "Unrecognized argument: -\n"},      // a line after a switch's line
      {"29.4 47.9\n--dst\ntrue\n", {"--dst"}, "", "Unrecognized argument: -\n"},        // a value before any key
      {"--graphics\nmaybe\n", {"--graphics"}, "Arg: graphics Value: maybe\n", ""},    // any line but "false" sets it
      {"--json\n\xff\xfe\n", {"--json"}, "", ""},
      {"--start\n01-05-2024", {"--start", "01-05-2024"}, "Arg: start Value: 01-05-2024\n", ""},  // no final line end
      {"--coords\n1 2\n--coords\n3 4\n", {"--coords", "1 2", "--coords", "3 4"}, "", ""},
      {"--coords\n", {}, "", ""},  // a key without its value
  };
  for (const auto& c : cases) {
    write(c.file);
    std::ostringstream out, err;
    const Result<Args> read = readConfig(path_, out, err);
    ASSERT_TRUE(read) << c.file;
    EXPECT_EQ(*read, c.arguments) << c.file;
    EXPECT_EQ(out.str(), c.out) << c.file;
    EXPECT_EQ(err.str(), c.err) << c.file;
  }
}

TEST_F(ParameterFile, AFileThatCannotBeUsedGivesItsReason) {
  std::ostringstream out, err;
  const Result<Args> absent = readConfig(path_ + ".absent", out, err);
  ASSERT_FALSE(absent);
  EXPECT_EQ(absent.error().lines,
            Args({"Error reading configuration. \"" + path_ + ".absent\"", "No such file or directory"}));
  const std::string directoryPath = fs::temp_directory_path().string();
  const Result<Args> directory = readConfig(directoryPath, out, err);
  ASSERT_FALSE(directory);
  EXPECT_EQ(directory.error().lines, Args({"Error reading configuration. \"" + directoryPath + "\"", "Is a directory"}));
  write(std::string(kParameterFileLimitBytes + 1, '\n'));
  const Result<Args> large = readConfig(path_, out, err);
  ASSERT_FALSE(large);
  EXPECT_EQ(large.error().lines.back(), "Larger than 64 KiB");
  write(std::string(kParameterFileLimitBytes, '\n'));
  EXPECT_TRUE(readConfig(path_, out, err)) << "64 KiB itself is read";
  EXPECT_EQ(out.str() + err.str(), "");
}

TEST_F(ParameterFile, AFileWrittenOnWindowsReadsTheSame) {
  write("\xEF\xBB\xBF--coords\r\n-33.9 18.4\r\n--timezone\r\nasia/kuwait\r\n--start\r\n01-05-2024 21:30:00\r\n-g\r\ntrue\r\n");
  std::ostringstream out, err;
  const Result<Args> read = readConfig(path_, out, err);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Args({"--coords", "-33.9 18.4", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00",
                         "--graphics"}));
  EXPECT_EQ(err.str(), "");
}

TEST_F(ParameterFile, SavesOneArgumentPerLineAndReadsItBack) {
  EXPECT_TRUE(saveCommandLine(
      {"--coords", "-33.9 18.4", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00", "-g"}, path_));
  EXPECT_EQ(content(), "--coords\n-33.9 18.4\n--timezone\nasia/kuwait\n--start\n01-05-2024 21:30:00\n-g\ntrue\n");
  std::ostringstream out, err;
  const Result<Args> read = readConfig(path_, out, err);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Args({"--coords", "-33.9 18.4", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00",
                         "--graphics"}));
  EXPECT_TRUE(saveCommandLine({"--graphics"}, path_));
  EXPECT_EQ(content(), "--graphics\ntrue\n");
  // A value that names a switch stays a value: no "true" line follows it.
  EXPECT_EQ(parameterFileText({"--ics", "--json", "--dst"}), "--ics\n--json\n--dst\ntrue\n");
}

// Every row of the option table, alone on a command line, by its name and by its alias: the line
// it writes and the command line read back from it.
TEST_F(ParameterFile, EveryOptionRoundTripsAsTheTableSays) {
  // A value for each value option; those beginning with "-" are values all the same.
  const std::map<std::string_view, std::string> samples = {
      {"coords", "-33.9 18.4"}, {"timezone", "-03:30"}, {"start", "01-05-2024 21:30:00"}, {"ics", "-"}, {"days", "7"},
      {"svg", "-"}, {"only", "sun,golden"},   {"altitude", "-6.5"},   {"golden-hour", "-3,7"},        {"blue-hour", "-7,-3"},
      {"elevation", "120"},     {"wait", "sunset"},     {"offset", "-30m"},             {"is", "day"},
      {"place", "Oslo"}, {"list-places", "-Oslo"}, {"late", "15m"}, {"country", "KW"}, {"moon-altitude", "5,-2"},
      {"azimuth", "90,270"}, {"moon-azimuth", "120"}, {"shadow", "1,2.5"}, {"dark-moon", "0.25"}};
  for (const OptionRow& row : optionTable()) {
    std::vector<std::string> spellings = {std::string("--").append(row.name)};
    if (!row.alias.empty()) spellings.push_back(std::string("-").append(row.alias));
    for (const std::string& spelling : spellings) {
      Args command = {spelling};
      std::string expectedFile = spelling + "\n";
      Args expectedRead;
      if (row.takesValue) {
        ASSERT_TRUE(samples.count(row.name)) << "no sample value for --" << row.name;
        command.push_back(samples.at(row.name));
        expectedFile += samples.at(row.name) + "\n";
      } else if (row.saved) {
        expectedFile += "true\n";
      }
      if (row.saved) {
        expectedRead = {std::string("--").append(row.name)};
        if (row.takesValue) expectedRead.push_back(samples.at(row.name));
      }
      ASSERT_TRUE(saveCommandLine(command, path_)) << spelling;
      EXPECT_EQ(content(), expectedFile) << spelling;
      std::ostringstream out, err;
      const Result<Args> read = readConfig(path_, out, err);
      ASSERT_TRUE(read) << spelling;
      EXPECT_EQ(*read, expectedRead) << spelling;
      EXPECT_EQ(err.str(), "") << spelling;
      EXPECT_EQ(out.str().empty(), !row.echoedWhenRead) << spelling;
    }
  }
}

// Most runs repeat the last command line: the file that already holds it is not written again.
TEST_F(ParameterFile, AnUnchangedFileIsNotRewritten) {
  const Args command = {"--coords", "29.3 47.9", "--timezone", "asia/kuwait"};
  ASSERT_TRUE(saveCommandLine(command, path_));
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  fs::last_write_time(path_, old);
  struct stat before {};
  ASSERT_EQ(::stat(path_.c_str(), &before), 0);
  ASSERT_TRUE(saveCommandLine(command, path_));
  struct stat after {};
  ASSERT_EQ(::stat(path_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(fs::last_write_time(path_), old);
  // A changed command line replaces it.
  ASSERT_TRUE(saveCommandLine({"--coords", "1 2"}, path_));
  EXPECT_EQ(content(), "--coords\n1 2\n");
  EXPECT_NE(fs::last_write_time(path_), old);
}

TEST_F(ParameterFile, AFileThatCannotBeWrittenSaysWhere) {
  const std::string blocked = path_ + ".d";
  fs::create_directory(blocked);
  std::ofstream(blocked + "/keep") << "kept";
  const Result<> saved = saveCommandLine({"--coords", "1 2"}, blocked);
  ASSERT_FALSE(saved);
  ASSERT_EQ(saved.error().lines.size(), 1u);
  EXPECT_EQ(saved.error().lines.front(), "Could not save the command line to \"" + blocked + "\": Is a directory")
      << saved.error().lines.front();
  fs::remove_all(blocked);
}

// A file none of whose lines names an option of this program, such as a calendar written over
// it, is refused whole, instead of being read as a run of "Unrecognized argument" lines and no
// options.
TEST_F(ParameterFile, TextThatIsNotAParameterFileIsRefused) {
  const char* const cases[] = {
      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//velkaris//EN\r\n",
      "29.4 47.9\n",                // a value without its key
      "-x\nvalue\n",                 // keys this program does not know
      "--coords 29 47\n1 2\n",       // key and value on one line: no option of the program
      "\xff\xfe\n--\xff\n",
  };
  for (const char* file : cases) {
    write(file);
    std::ostringstream out, err;
    const Result<Args> read = readConfig(path_, out, err);
    ASSERT_FALSE(read) << file;
    EXPECT_EQ(read.error().lines, Args({"Error reading configuration. \"" + path_ + "\"",
                                        "Not a parameter file: none of its lines is an option of this program"}))
        << file;
    EXPECT_EQ(out.str() + err.str(), "") << file;
  }
}

// A command line whose file the next run could not read back is not saved: the old file stays.
TEST_F(ParameterFile, ACommandLineLongerThanTheReadLimitIsNotSaved) {
  ASSERT_TRUE(saveCommandLine({"--coords", "1 2"}, path_));
  const std::string longValue(kParameterFileLimitBytes, 'x');
  const Result<> saved = saveCommandLine({"--ics", longValue}, path_);
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error().lines, Args({"Could not save the command line to \"" + path_ +
                                       "\": it is longer than 64 KiB, the most the program reads back"}));
  EXPECT_EQ(content(), "--coords\n1 2\n");
  // The longest text that is read back is saved.
  const std::string fits(kParameterFileLimitBytes - std::string("--ics\n\n").size(), 'x');
  ASSERT_TRUE(saveCommandLine({"--ics", fits}, path_));
  std::ostringstream out, err;
  const Result<Args> read = readConfig(path_, out, err);
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, Args({"--ics", fits}));
}

// Unusual bytes in the echoed keys and values are quoted, not sent raw to the terminal.
TEST_F(ParameterFile, EchoedKeysAndValuesAreQuotedWhenTheyHoldControlCharacters) {
  write("--start\n\x1b[2J01-05-2024\n-x\x1b]0;t\x07\nv\n");
  std::ostringstream out, err;
  ASSERT_TRUE(readConfig(path_, out, err));
  EXPECT_EQ(out.str(), "Arg: start Value: \"\\x1b[2J01-05-2024\"\n");
  EXPECT_EQ(err.str(), "Unrecognized argument: \"--x\\x1b]0;t\\x07\"\n");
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
