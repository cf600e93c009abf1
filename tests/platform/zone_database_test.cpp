// The time zone database functions of the platform layer. On POSIX systems they read the system's
// IANA database (Debian's tzdata; the expected offsets and abbreviations are those of the
// published database rules) and, for the lookup rules, a small database written by the test.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "location/zone_rules.h"
#include "platform/platform.h"
#ifndef _WIN32
#include "platform/scoped_environment.h"
#endif

namespace {

// Seconds since 1970-01-01 00:00:00 UTC of a UTC date and time (proleptic Gregorian calendar).
std::int64_t utcSeconds(int year, unsigned month, unsigned day, int hour = 12, int minute = 0, int second = 0) {
  using namespace std::chrono;
  const sys_days date = year_month_day{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return date.time_since_epoch().count() * 86400LL + hour * 3600 + minute * 60 + second;
}

#ifndef _WIN32

// The rules of a zone file of the system's database, read by the program's reader.
std::optional<platform::ZoneState> databaseStateAt(const std::string& name, std::int64_t moment) {
  const auto bytes = platform::readDatabaseZoneFile(name);
  if (!bytes) return std::nullopt;
  const auto rules = ZoneRules::fromTzif(*bytes);
  if (!rules) return std::nullopt;
  return rules->stateAt(moment);
}

// Tests on the system's database: TZDIR cleared, and the process's zone restored at the end.
class SystemZoneDatabase : public testing::Test {
 protected:
  ScopedEnvironment databaseDirectory_{"TZDIR", nullptr};
  ScopedEnvironment zone_{"TZ", nullptr};
};

TEST_F(SystemZoneDatabase, FindsZonesAndLinksInAnyCaseInTheDatabasesSpelling) {
  const std::pair<const char*, const char*> cases[] = {
      {"asia/kolkata", "Asia/Kolkata"},
      {"ASIA/KOLKATA", "Asia/Kolkata"},
      {"Asia/Kolkata", "Asia/Kolkata"},
      {"asia/calcutta", "Asia/Calcutta"},  // a link keeps its own name
      {"utc", "UTC"},
      {"etc/gmt-5", "Etc/GMT-5"},
      {"etc/gmt+5", "Etc/GMT+5"},
      {"America/Argentina/Buenos_Aires", "America/Argentina/Buenos_Aires"},
      {"america/argentina/buenos_aires", "America/Argentina/Buenos_Aires"},
      {"europe/kyiv", "Europe/Kyiv"},
      {"asia/katmandu", "Asia/Katmandu"},
      {"america/port-au-prince", "America/Port-au-Prince"},
  };
  for (const auto& [name, spelled] : cases) EXPECT_EQ(platform::findDatabaseZone(name), spelled) << name;
}

TEST_F(SystemZoneDatabase, FindsNoBadNamesDirectoriesOrNonZoneFiles) {
  for (const char* name : {"", "/", "mars/olympus", "asia/kolkata/", "asia//kolkata", "/asia/kolkata",
                           "/usr/share/zoneinfo/UTC", "../etc/passwd", "../../etc/passwd", "asia/../utc", "./utc",
                           "asia", "america/argentina", "asia/kolkata ", " utc", "zone.tab", "tzdata.zi",
                           "iso3166.tab", "leapseconds", "posix/europe/london", "right/europe/london",
                           "POSIX/UTC", "localtime", "posixrules"}) {
    EXPECT_EQ(platform::findDatabaseZone(name), std::nullopt) << '"' << name << '"';
  }
  EXPECT_EQ(platform::findDatabaseZone(std::string("utc\0/x", 6)), std::nullopt) << "a NUL byte";
}

TEST_F(SystemZoneDatabase, ListsTheZonesAndLinksOfTheDatabaseSorted) {
  const std::vector<std::string> zones = platform::listDatabaseZones();
  ASSERT_GT(zones.size(), 400u);
  EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end()));
  EXPECT_EQ(std::adjacent_find(zones.begin(), zones.end()), zones.end()) << "no name twice";
  for (const char* name : {"Asia/Kolkata", "Asia/Calcutta", "UTC", "Etc/GMT-5", "America/Argentina/Buenos_Aires",
                           "Europe/London", "Europe/Amsterdam"}) {
    EXPECT_TRUE(std::binary_search(zones.begin(), zones.end(), name)) << name;
  }
  // Every listed name is a zone file that the lookup finds under the same spelling.
  for (const std::string& name : zones) EXPECT_EQ(platform::findDatabaseZone(name), name);
}

struct StateCase {
  const char* zone;
  std::int64_t moment;  // seconds since 1970-01-01 00:00:00 UTC
  int offsetSeconds;
  bool daylightSaving;
  const char* abbreviation;
};

TEST_F(SystemZoneDatabase, GivesTheOffsetDaylightSavingAndAbbreviationInForceAtEachMoment) {
  const StateCase cases[] = {
      {"Europe/London", utcSeconds(2026, 1, 15), 0, false, "GMT"},
      {"Europe/London", utcSeconds(2026, 7, 15), 3600, true, "BST"},
      // The change of 29 March 2026 at 01:00 UTC, to the second.
      {"Europe/London", utcSeconds(2026, 3, 29, 0, 59, 59), 0, false, "GMT"},
      {"Europe/London", utcSeconds(2026, 3, 29, 1, 0, 0), 3600, true, "BST"},
      {"America/New_York", utcSeconds(2026, 1, 15), -18000, false, "EST"},
      {"America/New_York", utcSeconds(2026, 7, 15), -14400, true, "EDT"},
      {"Australia/Sydney", utcSeconds(2026, 1, 15), 39600, true, "AEDT"},
      {"Australia/Sydney", utcSeconds(2026, 7, 15), 36000, false, "AEST"},
      {"Asia/Kathmandu", utcSeconds(2026, 1, 15), 20700, false, "+0545"},
      {"Asia/Calcutta", utcSeconds(2026, 7, 15), 19800, false, "IST"},
      // Amsterdam mean time, +00:19:32, and its summer time +01:19:32, until 1937.
      {"Europe/Amsterdam", utcSeconds(1930, 1, 15), 1172, false, "AMT"},
      {"Europe/Amsterdam", utcSeconds(1930, 7, 15), 4772, true, "NST"},
      {"UTC", utcSeconds(2026, 7, 15), 0, false, "UTC"},
      {"Etc/GMT-5", utcSeconds(2026, 7, 15), 18000, false, "+05"},  // the database's sign: east of UTC
      {"Europe/Istanbul", utcSeconds(2026, 1, 15), 10800, false, "+03"},
      {"Pacific/Apia", utcSeconds(2026, 7, 15), 46800, false, "+13"},
  };
  for (const StateCase& c : cases) {
    const auto state = databaseStateAt(c.zone, c.moment);
    ASSERT_TRUE(state.has_value()) << c.zone;
    EXPECT_EQ(state->offsetSeconds, c.offsetSeconds) << c.zone << " at " << c.moment;
    EXPECT_EQ(state->daylightSaving, c.daylightSaving) << c.zone << " at " << c.moment;
    EXPECT_EQ(state->abbreviation, c.abbreviation) << c.zone << " at " << c.moment;
  }
}

TEST_F(SystemZoneDatabase, ReadsOnlyZoneFilesOfTheDatabase) {
  EXPECT_TRUE(platform::readDatabaseZoneFile("Asia/Kathmandu").has_value());
  for (const char* name : {"", "../etc/passwd", "/etc/passwd", "Asia", "right/UTC", "posix/UTC", "Asia//Kathmandu"}) {
    EXPECT_EQ(platform::readDatabaseZoneFile(name), std::nullopt) << name;
  }
  EXPECT_EQ(databaseStateAt("zone.tab", 0), std::nullopt) << "a file of the database that is not a zone's";
}

TEST_F(SystemZoneDatabase, GivesTheVersionOfItsTzdataZi) {
  const auto version = platform::databaseVersion();
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(version->size(), 5u) << *version;  // "2025b"
}

// A database of the test's own in a temporary directory named by TZDIR: the lookup, the list and
// the rules all follow TZDIR.
class OwnZoneDatabase : public testing::Test {
 protected:
  OwnZoneDatabase() {
    const auto unique = std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" + std::to_string(::getpid());
    root_ = std::filesystem::temp_directory_path() / ("velkaris-zones-" + unique);
    std::filesystem::create_directories(root_ / "Mars" / "Valleys");
    std::filesystem::create_directories(root_ / "posix" / "Mars");
    // A real compiled zone under invented names (+05:45 all year).
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kathmandu", root_ / "Mars" / "Olympus_Mons");
    std::filesystem::copy_file("/usr/share/zoneinfo/Asia/Kathmandu", root_ / "posix" / "Mars" / "Olympus_Mons");
    write("Mars/notes.txt", "TZi not a zone\n");
    write("Mars/Empty", "");
    ::mkfifo((root_ / "Mars" / "Pipe").c_str(), 0600);  // opening it for reading must not wait for a writer
    environment_.emplace("TZDIR", root_.c_str());
  }
  ~OwnZoneDatabase() override {
    environment_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(root_ / name, std::ios::binary) << text;
  }

  std::filesystem::path root_;
  ScopedEnvironment zone_{"TZ", nullptr};
  std::optional<ScopedEnvironment> environment_;
};

TEST_F(OwnZoneDatabase, LooksZonesUpInTheDirectoryOfTzdir) {
  EXPECT_EQ(platform::findDatabaseZone("mars/olympus_mons"), "Mars/Olympus_Mons");
  for (const char* name : {"Mars/notes.txt", "Mars/Empty", "Mars/Pipe", "Mars/Valleys", "Mars", "posix/Mars/Olympus_Mons",
                           "Europe/London"}) {
    EXPECT_EQ(platform::findDatabaseZone(name), std::nullopt) << name;
  }
  EXPECT_EQ(databaseStateAt("Mars/Olympus_Mons", utcSeconds(2026, 7, 15))->offsetSeconds, 20700);
  EXPECT_EQ(databaseStateAt("Mars/notes.txt", 0), std::nullopt);
  EXPECT_EQ(platform::readDatabaseZoneFile("Mars/Pipe"), std::nullopt) << "a FIFO is not read";
  EXPECT_EQ(platform::databaseVersion(), std::nullopt) << "no tzdata.zi";
  write("tzdata.zi", "# version 2099z\nZ Mars/Olympus_Mons 5:45 - %z\n");
  EXPECT_EQ(platform::databaseVersion(), "2099z");
  write("tzdata.zi", "# not a version line\n");
  EXPECT_EQ(platform::databaseVersion(), std::nullopt);
}

TEST_F(OwnZoneDatabase, ListsTheZoneAndLinkNamesOfTzdataZi) {
  EXPECT_EQ(platform::listDatabaseZones(), std::vector<std::string>()) << "no list file: no names";
  write("zone.tab",
        "# tz zone descriptions\n"
        "MA\t+4500+13700\tMars/Olympus_Mons\tthe volcano\n"
        "MA\t-1400-05900\tMars/Valleys/Marineris\n"
        "\n");
  EXPECT_EQ(platform::listDatabaseZones(), (std::vector<std::string>{"Mars/Olympus_Mons", "Mars/Valleys/Marineris"}));
  write("tzdata.zi",  // tzdata.zi, when present, is the list
        "# version test\n"
        "R M 2000 ma - Mar lastSu 1u 1 S\n"
        "Z Mars/Tharsis 5:45 - %z\n"
        "Z Mars/Olympus_Mons 5:45 - %z\n"
        "5:45 M %z\n"
        "L Mars/Olympus_Mons Mars/Olympus\n");
  EXPECT_EQ(platform::listDatabaseZones(), (std::vector<std::string>{"Mars/Olympus", "Mars/Olympus_Mons", "Mars/Tharsis"}));
}

// A tzdata.zi that is not a regular file of the database's size is not read (a FIFO would stop
// the reading for ever, a file of hundreds of megabytes fill the memory): the list comes from
// zone.tab, and a zone.tab of the same kinds gives no list. alarm() ends the test if one blocks.
TEST_F(OwnZoneDatabase, ReadsOnlyRegularIndexFilesOfBoundedSizeAndNeverWaits) {
  write("zone.tab", "MA\t+4500+13700\tMars/Olympus_Mons\n");
  const std::vector<std::string> fromZoneTab{"Mars/Olympus_Mons"};
  const auto oversized = [this](const char* name, std::uintmax_t bytes) {
    std::filesystem::remove(root_ / name);
    write(name, "Z Mars/Huge 5:45 - %z\n");
    std::filesystem::resize_file(root_ / name, bytes);  // sparse: no disk space used
  };
  struct Case {
    const char* what;
    std::function<void()> make;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"tzdata.zi a FIFO without a writer", [this] { ::mkfifo((root_ / "tzdata.zi").c_str(), 0600); }, fromZoneTab},
      {"tzdata.zi of 300 MB", [&] { oversized("tzdata.zi", 300u << 20); }, fromZoneTab},
      {"tzdata.zi a folder", [this] { std::filesystem::create_directory(root_ / "tzdata.zi"); }, fromZoneTab},
      {"tzdata.zi at its limit, 4 MiB", [&] { oversized("tzdata.zi", 4u << 20); }, {"Mars/Huge"}},
      {"no tzdata.zi, zone.tab a FIFO",
       [this] {
         std::filesystem::remove(root_ / "zone.tab");
         ::mkfifo((root_ / "zone.tab").c_str(), 0600);
       },
       {}},
      {"no tzdata.zi, zone.tab of 2 MiB", [&] { oversized("zone.tab", 2u << 20); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(root_ / "tzdata.zi");
    c.make();
    ::alarm(20);
    EXPECT_EQ(platform::listDatabaseZones(), c.expected);
    ::alarm(0);
  }
}

#else  // Windows: no IANA database

TEST(ZoneDatabase, IsNotAvailableOnWindows) {
  EXPECT_EQ(platform::findDatabaseZone("Europe/London"), std::nullopt);
  EXPECT_TRUE(platform::listDatabaseZones().empty());
  EXPECT_EQ(platform::readDatabaseZoneFile("Europe/London"), std::nullopt);
  EXPECT_EQ(platform::databaseVersion(), std::nullopt);
}

#endif

TEST(ZoneStateAt, AgreesWithLocalTimeOfTheProcesssZone) {
  for (const std::int64_t moment : {utcSeconds(2026, 1, 15), utcSeconds(2026, 7, 15), utcSeconds(1999, 12, 31, 23, 59, 59)}) {
    const auto state = platform::zoneStateAt(moment);
    std::tm local{};
    ASSERT_TRUE(state.has_value());
    ASSERT_TRUE(platform::localTime(moment, local));
    EXPECT_EQ(state->daylightSaving, local.tm_isdst > 0);
    const std::int64_t asUtc = utcSeconds(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                          local.tm_min, local.tm_sec);
    EXPECT_EQ(state->offsetSeconds, asUtc - moment);
  }
}

}  // namespace
