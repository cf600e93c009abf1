// The time zone database a run uses: the system's when it is not older than the program's own
// copy, else the copy; lookups in any letter case; the copy's zones as Debian's tzdata has them.
#include "location/zone_database.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>

#include "platform/scoped_environment.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

#ifndef _WIN32

// TZDIR set (or cleared) for one test, and put back afterwards.
class TzdirDatabase : public testing::Test {
 protected:
  TzdirDatabase() {
    root_ = std::filesystem::temp_directory_path() / ("velkaris-tzdir-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_);
  }
  ~TzdirDatabase() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void useTzdir(const std::string& directory) { tzdir_.set(directory.c_str()); }
  // A database of one zone file (a copy of the system's Kathmandu) under an invented name, in a
  // folder of its own (the choice is made once for each TZDIR).
  void writeDatabase(const std::string& version) {
    const std::filesystem::path database = root_ / version;
    std::filesystem::create_directories(database / "Mars");
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kathmandu", database / "Mars" / "Olympus");
    std::ofstream(database / "tzdata.zi") << "# version " << version << "\nZ Mars/Olympus 5:45 - %z\n";
    useTzdir(database.string());
  }

  ScopedEnvironment tzdir_{"TZDIR"};
  std::filesystem::path root_;
};

TEST_F(TzdirDatabase, TheSystemsIsUsedWhenItIsNotOlderThanTheProgramsOwn) {
  tzdir_.set(nullptr);
  const zone_database::InUse system = zone_database::inUse();
  EXPECT_EQ(system.origin, zone_database::Origin::System) << "the build machine's tzdata is the copy's own version";
  EXPECT_EQ(system.version, zone_database::builtInVersion());
  EXPECT_EQ(zone_database::description(system), "tz " + system.version + " (the system's, /usr/share/zoneinfo)");

  useTzdir((root_ / "missing").string());
  EXPECT_EQ(zone_database::inUse().origin, zone_database::Origin::BuiltIn);
  EXPECT_EQ(zone_database::description(zone_database::inUse()), "tz " + zone_database::builtInVersion() + " (built in)");

  writeDatabase("1999a");
  EXPECT_EQ(zone_database::inUse().origin, zone_database::Origin::BuiltIn) << "older";
  EXPECT_EQ(zone_database::find("mars/olympus"), std::nullopt);

  writeDatabase("2999a");
  EXPECT_EQ(zone_database::inUse().origin, zone_database::Origin::System) << "newer";
  EXPECT_EQ(zone_database::find("mars/olympus"), "Mars/Olympus");
  EXPECT_EQ(zone_database::load("Mars/Olympus")->stateAt(1784203200).offsetSeconds, 20700);  // July 2026
  EXPECT_EQ(zone_database::names(), std::vector<std::string>{"Mars/Olympus"});
  // A zone the system's database lacks comes from the program's copy.
  EXPECT_EQ(zone_database::find("europe/london"), "Europe/London");
  EXPECT_EQ(zone_database::load("Europe/London")->stateAt(1784203200).abbreviation, "BST");
}

TEST_F(TzdirDatabase, TheProgramsOwnCopyHasEveryZoneAndLinkInAnyCase) {
  useTzdir((root_ / "missing").string());
  EXPECT_EQ(zone_database::names().size(), 598u);  // tzdata 2025b: 447 zones and 151 links
  const std::pair<const char*, const char*> cases[] = {
      {"asia/kolkata", "Asia/Kolkata"}, {"ASIA/CALCUTTA", "Asia/Calcutta"}, {"utc", "UTC"},
      {"etc/gmt-5", "Etc/GMT-5"},       {"america/port-au-prince", "America/Port-au-Prince"},
  };
  for (const auto& [name, spelled] : cases) EXPECT_EQ(zone_database::find(name), spelled) << name;
  for (const char* name : {"", "Mars/Olympus", "../etc/passwd", "posix/UTC", "right/UTC", "Asia", "tzdata.zi"}) {
    EXPECT_EQ(zone_database::find(name), std::nullopt) << name;
    EXPECT_EQ(zone_database::load(name), nullptr) << name;
  }
}

// Palestine's clocks keep winter time through Ramadan in the 2070s: transitions that slim zone
// files of Debian 12's zic lose and the program's copy keeps.
TEST_F(TzdirDatabase, TheProgramsOwnCopyKeepsPalestinesTransitionsOfTheSeventies) {
  useTzdir((root_ / "missing").string());
  EXPECT_EQ(zone_database::load("Asia/Gaza")->stateAt(3274950898).abbreviation, "EET");    // 2073-10-11
  EXPECT_EQ(zone_database::load("Asia/Hebron")->stateAt(3425224182).abbreviation, "EET");  // 2078-07-16
}

#endif

}  // namespace
