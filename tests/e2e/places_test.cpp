// Places by name and zones from coordinates, as whole runs: --place (its zone with its rules, the
// other places, refusals, the parameter file), --list-places, --timezone auto and the note when the
// machine's zone is not the coordinates' own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e/output_parts.h"
#include "e2e/program_sandbox.h"

namespace {

using Args = std::vector<std::string>;

// A fixed start keeps the expected text independent of the day the tests run. In June the northern
// zones used here are on daylight saving, so the offsets below are the summer ones.
const std::string kMidsummer = "21-06-2026 12:00:00";

// The line that echoes a place comes first, before the banner, as the "Lat:" line of --coords.
std::string firstLine(const std::string& out) { return out.substr(0, out.find('\n')); }

// GoogleTest builds a new fixture for each test, so every test has its own sandbox object. Runs
// inside one test share it: the command line saved by one run is what a later run without
// arguments replays.
class PlaceRun : public testing::Test {
 protected:
  ProgramSandbox sandbox;
};

// --place gives the same report as the coordinates with the place's zone and --dst.
TEST_F(PlaceRun, APlaceIsItsCoordinatesAndItsZoneWithRules) {
  const ProgramRun byName = sandbox.run({"--place", "tromso", "--start", kMidsummer});
  // The zone and --dst are spelled out here because bare coordinates bring neither with them.
  const ProgramRun byCoordinates =
      sandbox.run({"--coords", "69.6489 18.95508", "--timezone", "Europe/Oslo", "--dst", "--start", kMidsummer});
  ASSERT_EQ(byName.status, 0) << byName.err;
  // Only the reports are compared, as the first lines differ by design: "Place:" in one run,
  // "Lat:" in the other.
  EXPECT_EQ(reportsOf(byName.out), reportsOf(byCoordinates.out));
  // The name was typed as "tromso" but is echoed in its proper spelling, and the longitude
  // 18.95508 is printed rounded, as 18.9551.
  EXPECT_EQ(firstLine(byName.out), "Place: Tromsø, NO Lat: 69.6489 Long: 18.9551");
  // Offset 2 is the zone's standard hour plus one hour of daylight saving, so a run that ignored
  // the zone's rules would print 1.
  EXPECT_EQ(lineStartingWith(byName.out, "Time Zone: "), "Time Zone: Europe/Oslo TZ Offset: 2 (CEST, daylight saving)");
  EXPECT_EQ(byName.err, "");
  // --timezone still wins.
  const ProgramRun given = sandbox.run({"--place", "Tromsø", "--timezone", "utc", "--start", kMidsummer});
  EXPECT_EQ(lineStartingWith(given.out, "Time Zone: "), "Time Zone: utc TZ Offset: 0");
}

TEST_F(PlaceRun, TheOtherPlacesOfTheNameAreNamed) {
  const ProgramRun run = sandbox.run({"--place", "Paris", "--start", kMidsummer});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(firstLine(run.out), "Place: Paris, Île-de-France, FR Lat: 48.8534 Long: 2.3488");
  // rfind with position 0 can match only at the very start, so this is a "starts with" check; the
  // rest of the list of places is left open.
  EXPECT_EQ(run.err.rfind("Also: Paris, Texas, US; ", 0), 0u) << run.err;
  const ProgramRun texas = sandbox.run({"--place", "Paris, Texas", "--start", kMidsummer});
  // The region after the comma selects the American city: -6 in winter, -5 with daylight saving in
  // June.
  EXPECT_EQ(lineStartingWith(texas.out, "Time Zone: "), "Time Zone: America/Chicago TZ Offset: -5 (CDT, daylight saving)");
}

TEST_F(PlaceRun, RefusalsLeaveTheSavedLineAsItWas) {
  ASSERT_EQ(sandbox.run({"--place", "Oslo", "--start", kMidsummer}).status, 0);
  // Kept as an optional, so the comparisons below fail both when the text changes and when the
  // file disappears.
  const auto saved = sandbox.readParameterFile();
  ASSERT_TRUE(saved);
  // One argument per line, each ended by a newline. The zone found for Oslo is not among them, so
  // a replay has to look the place up again.
  EXPECT_EQ(*saved, "--place\nOslo\n--start\n" + kMidsummer + "\n");
  // The clash of --place and --coords is listed in both orders, since the refusal must not depend
  // on which option is read first.
  const struct {
    Args arguments;
    const char* message;
  } cases[] = {
      {{"--place", "Trondheimm"}, "Place not found: Trondheimm\nDid you mean Trondheim, Trøndelag, NO?\n"},
      {{"--place", "Oslo", "--coords", "1 2"}, "--place cannot go with --coords: give one location.\n"},
      {{"--coords", "1 2", "--place", "Oslo"}, "--place cannot go with --coords: give one location.\n"},
      {{"--list-places", "Qqqqqqqqqq"}, "Place not found: Qqqqqqqqqq\n"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run(c.arguments);
    EXPECT_EQ(run.status, 1) << c.arguments.front();
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Checked after every case, so a failure points at the refusal that touched the file.
    EXPECT_EQ(sandbox.readParameterFile(), saved);
  }
  // --list-places is not saved either, and the saved --place runs again.
  ASSERT_EQ(sandbox.run({"--list-places", "Oslo"}).status, 0);
  EXPECT_EQ(sandbox.readParameterFile(), saved);
  const ProgramRun replay = sandbox.run({});
  ASSERT_EQ(replay.status, 0) << replay.err;
  EXPECT_EQ(lineStartingWith(replay.out, "Date-Time: "), "Date-Time: " + kMidsummer + " (Europe/Oslo)");
}

TEST_F(PlaceRun, ListedPlacesAreTabSeparatedMostPopulousFirst) {
  const ProgramRun run = sandbox.run({"--list-places", "Córdoba"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(firstLine(run.out), "Córdoba\tCordoba\tAR\t-31.41350\t-64.18105\tAmerica/Argentina/Cordoba\t1317298");
  // The leading newline ties the match to the start of a later row, and the text stops before the
  // last column, so that number is not fixed here.
  EXPECT_NE(run.out.find("\nCórdoba\tAndalusia\tES\t37.89155\t-4.77275\tEurope/Madrid\t"), std::string::npos);
}

// The names of the report that brought these tests: accents, other languages and scripts, the
// decomposed form of macOS keyboards, abbreviations of countries, regions and words.
TEST_F(PlaceRun, NamesAsPeopleTypeThem) {
  // The last row writes ü as a plain u followed by the combining mark U+0308; it has to find the
  // same place as the single character would.
  const struct {
    const char* typed;
    const char* place;  // the "Place:" line's label
  } cases[] = {
      {"Cádiz", "Cadiz, Andalusia, ES"},
      {"Roma", "Rome, Lazio, IT"},
      {"St. Petersburg", "Saint Petersburg, St.-Petersburg, RU"},
      {"Москва", "Moscow, Moscow, RU"},
      {"東京", "Tokyo, Tokyo, JP"},
      {"القاهرة", "Cairo, Cairo, EG"},
      {"Newcastle, UK", "Newcastle upon Tyne, England, GB"},
      {"Ft. Worth", "Fort Worth, Texas, US"},
      {"Mt. Gambier", "Mount Gambier, South Australia, AU"},
      {"Zu\u0308rich", "Zürich, Zurich, CH"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run({"--place", c.typed, "--start", kMidsummer});
    ASSERT_EQ(run.status, 0) << c.typed << ": " << run.err;
    // The closing " Lat: " ends the label, so a longer label that merely begins with the expected
    // one fails. The coordinates themselves are not checked.
    EXPECT_EQ(firstLine(run.out).rfind(std::string("Place: ") + c.place + " Lat: ", 0), 0u) << c.typed << ": " << run.out;
  }
}

TEST_F(PlaceRun, UnknownNamesInOtherScriptsGetTheClosestOnes) {
  ASSERT_EQ(sandbox.run({"--place", "Oslo", "--start", kMidsummer}).status, 0);
  const auto saved = sandbox.readParameterFile();
  // Two letters of Москва are swapped; the suggestion still comes back under the Latin name.
  const ProgramRun run = sandbox.run({"--place", "Мосвка", "--start", kMidsummer});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("Place not found: Мосвка\nDid you mean Moscow, Moscow, RU", 0), 0u) << run.err;
  EXPECT_EQ(sandbox.readParameterFile(), saved);
}

TEST_F(PlaceRun, PlacesOfASimilarSizeAreNoted) {
  const ProgramRun run = sandbox.run({"--place", "Venice", "--start", kMidsummer});
  ASSERT_EQ(run.status, 0) << run.err;
  // The populations are part of the expected text, so new place data with other figures means
  // changing this string too.
  EXPECT_EQ(run.err.rfind("\"Venice\" names more than one place of a similar size: this run is for Venice, Veneto, IT "
                          "(51,298 people), not Venice, California, US (40,885 people). Add the region or country to "
                          "choose: --place \"Venice, California\".\nAlso: Venice, California, US; ",
                          0),
            0u)
      << run.err;
  // A great city and a small town of its name: no note, only the other places.
  const ProgramRun rome = sandbox.run({"--place", "Roma", "--start", kMidsummer});
  // The note would stand before the "Also:" line, as it does for Venice, so starting with "Also: "
  // shows that there is none.
  EXPECT_EQ(rome.err.rfind("Also: ", 0), 0u) << rome.err;
}

TEST_F(PlaceRun, TheChartAndTheCalendarNameThePlace) {
  // Thirty days are a little longer than a lunar cycle (about 29.5 days), so a full moon falls
  // within the calendar. The program gets each path in the form it sees, while the test reads the
  // files by its own.
  const ProgramRun run = sandbox.run({"--place", "Tromsø", "--start", kMidsummer, "--days", "30", "--svg",
                                      sandbox.pathSeenByProgram(sandbox.directory() + "/chart.svg"), "--ics",
                                      sandbox.pathSeenByProgram(sandbox.directory() + "/phases.ics")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string chart = readWholeFile(sandbox.directory() + "/chart.svg").value_or("");
  EXPECT_NE(chart.find("<title>Day, twilight and night at Tromsø, NO (69.65 N, 18.96 E), Europe/Oslo: "), std::string::npos)
      << chart.substr(0, 400);
  const std::string calendar = readWholeFile(sandbox.directory() + "/phases.ics").value_or("");
  // iCalendar text escapes a comma with a backslash and ends lines with CRLF, hence "\\," and
  // "\r\n" in the literal.
  EXPECT_NE(calendar.find("SUMMARY:Full Moon (Tromsø\\, NO)\r\n"), std::string::npos) << calendar;
  // With coordinates, the title gives them as before and the summaries are the phases' names.
  const ProgramRun coordinates = sandbox.run({"--coords", "69.6489 18.95508", "--start", kMidsummer, "--days", "30",
                                              "--ics", "-"});
  // With "-" the calendar goes to standard output. The line break straight after "Full Moon"
  // proves that no place was added.
  EXPECT_NE(coordinates.out.find("SUMMARY:Full Moon\r\n"), std::string::npos);
}

TEST_F(PlaceRun, AutomaticZoneSaysWhich) {
  // For the second row, -40 / 15 is about -2.7, which rounds to three hours behind UTC. Etc names
  // carry the reversed sign, so that zone is Etc/GMT+3.
  const struct {
    const char* coordinates;
    const char* line;
  } cases[] = {
      {"69.68 18.99", "Zone Europe/Oslo: nearest place Tromsø, NO, 4 km\n"},
      {"30 -40", "Zone Etc/GMT+3: at sea, the nautical zone of the longitude (nearest place "},
  };
  for (const auto& c : cases) {
    const ProgramRun run = sandbox.run({"--coords", c.coordinates, "--timezone", "auto", "--start", kMidsummer});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind(c.line, 0), 0u) << run.err;
  }
}

// The machine is in London; Sydney's coordinates get the note, London's do not.
TEST_F(PlaceRun, AFarMachineZoneIsNoted) {
  // In January Sydney is at UTC+11 and London at UTC+0. The latter also lets the last check
  // compare this report with one made for utc.
  const ProgramRun sydney = sandbox.run({"--coords", "-33.87 151.21", "--start", "15-01-2026 12:00:00"}, "", "Europe/London");
  ASSERT_EQ(sydney.status, 0) << sydney.err;
  EXPECT_EQ(sydney.err,
            "At these coordinates the local zone is Australia/Sydney (UTC+11:00); the times below are in this "
            "machine's zone (UTC+00:00). Use --timezone auto.\n");
  const ProgramRun london = sandbox.run({"--coords", "51.5 -0.13", "--start", "15-01-2026 12:00:00"}, "", "Europe/London");
  EXPECT_EQ(london.err, "");
  // Lisbon keeps London's clocks: no note either.
  const ProgramRun lisbon = sandbox.run({"--coords", "38.72 -9.14", "--start", "15-07-2026 12:00:00"}, "", "Europe/London");
  // The zone names differ but both clocks are at UTC+1 in July, so it is the offset that decides
  // about the note.
  EXPECT_EQ(lisbon.err, "");
  // The report is the same with and without the note.
  EXPECT_EQ(reportsOf(sydney.out),
            reportsOf(sandbox.run({"--coords", "-33.87 151.21", "--start", "15-01-2026 12:00:00", "--timezone", "utc"})
                          .out));
}

TEST_F(PlaceRun, JsonNamesThePlaceAndWhereTheZoneCameFrom) {
  // Parsing the whole of standard output makes any stray text there fail the test. The "input"
  // part is returned as a copy, so it outlives the parsed document.
  const auto input = [&](const Args& arguments, const std::string& tz) {
    const ProgramRun run = sandbox.run(arguments, "", tz);
    EXPECT_EQ(run.status, 0) << run.err;
    return nlohmann::json::parse(run.out).at("input");
  };
  const auto place = input({"--place", "Gothenburg", "--json", "--start", kMidsummer}, "UTC");
  // The objects are compared whole: a missing or extra key fails, the order of keys does not
  // matter.
  EXPECT_EQ(place.at("place"), nlohmann::json::parse(R"({"name": "Göteborg", "region": "Västra Götaland",
                                                         "country_code": "SE", "population": 587549})"));
  EXPECT_EQ(place.at("zone").at("name"), "Europe/Stockholm");
  EXPECT_EQ(place.at("zone").at("source"), "place");
  const auto automatic = input({"--coords", "59.9 10.7", "--timezone", "auto", "--json"}, "UTC");
  EXPECT_EQ(automatic.at("zone").at("name"), "Europe/Oslo");
  EXPECT_EQ(automatic.at("zone").at("source"), "auto");
  // The key must be present and null; at() throws if it is left out.
  EXPECT_TRUE(automatic.at("place").is_null());
  const auto given = input({"--coords", "59.9 10.7", "--timezone", "europe/oslo", "--json"}, "UTC");
  // The zone is the one "auto" found for these coordinates, so only the source tells the two runs
  // apart.
  EXPECT_EQ(given.at("zone").at("source"), "given");
  // The machine's zone by its IANA name, from TZ.
  const auto machine = input({"--coords", "51.5 -0.13", "--json"}, "Europe/London");
  EXPECT_EQ(machine.at("zone").at("name"), "Europe/London");
  EXPECT_EQ(machine.at("zone").at("source"), "machine");
}

}  // namespace
