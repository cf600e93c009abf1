// The request step: the inputs of the option walk settled into the run's request, and every
// combination of options that cannot mean one thing refused there with its message.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/request.h"

namespace {

// A fixed present moment, so that the results do not depend on when the tests run.
constexpr std::int64_t kRequestNow = 1714588200;  // 2024-05-01 18:30:00 UTC

// The request of a command line, or the first line of the failure of its walk or of the step.
struct Settled {
  // Empty when the command line was refused, by the walk or by the step.
  std::optional<Request> request;
  // Holds the complete message, hints included: an unknown zone can bring a second line such as
  // "Did you mean asia/katmandu?".
  std::vector<std::string> failure;
};

// Runs a command line through both stages. A failure of the walk returns before settleRequest is
// called, so a case's message may come from either stage. Whether the walk said Continue or
// Finished is not looked at, so an argument such as --help would not stop the settling here.
Settled settle(const std::vector<std::string>& arguments) {
  RunInputs inputs;
  std::ostringstream out, echo;
  const Result<Walk> walk = processOptions(arguments, inputs, out, echo);
  if (!walk) return {std::nullopt, walk.error().lines};
  Result<Request> request = settleRequest(inputs, kRequestNow);
  if (!request) return {std::nullopt, request.error().lines};
  return {std::move(*request), {}};
}

TEST(SettleRequest, RefusesWhatCannotMeanOneThing) {
  // A valid location and zone, so that a refusal comes from the options a case adds. They are
  // appended, and a second --timezone therefore overrides this one.
  const std::vector<std::string> kuwait = {"--coords", "29.3 47.9", "--timezone", "asia/kuwait"};
  struct Case {
    std::vector<std::string> more;
    std::vector<std::string> failure;
  };
  // Some cases turn on fine distinctions. "--offset 0" is refused without --wait just as "1m" is,
  // so giving the option counts, not its amount. The azimuth group without values is refused with
  // the Sun's message. One azimuth is enough for an event, but --is sun_in_azimuth needs a range,
  // so "90" is not accepted there.
  const Case cases[] = {
      {{"--timezone", "mars/olympus"}, {"Time zone not found: mars/olympus"}},
      {{"--timezone", "asia/kathmandu"}, {"Time zone not found: asia/kathmandu", "Did you mean asia/katmandu?"}},
      {{"--place", "Oslo"}, {"--place cannot go with --coords: give one location."}},
      {{"--country", "KW"}, {"--country cannot go with --coords: give one location."}},
      {{"--wait", "sunset", "--start", "01-05-2024"}, {"--wait cannot go with --start: it waits for the first event from now."}},
      {{"--is", "day", "--days", "2"}, {"--is cannot go with --days: it answers for one moment."}},
      {{"--offset", "0"}, {"--offset goes with --wait EVENT."}},
      {{"--svg", "chart.svg"}, {"--svg needs --days: the chart draws a range of days (--days N)."}},
      {{"--days", "3", "--svg", "-", "--json"}, {"--svg - cannot go with --json: standard output holds the JSON document."}},
      {{"--days", "3", "--svg", "-", "--ics", "-"}, {"--svg - and --ics - cannot both go to standard output."}},
      {{"--ics", "-", "--json"}, {"--ics - cannot go with --json: standard output holds the JSON document."}},
      {{"--events", "--only", "altitude_rising"},
       {"altitude_rising and altitude_setting need the altitude: give it with --altitude DEG."}},
      {{"--wait", "altitude_setting"}, {"altitude_rising and altitude_setting need the altitude: give it with --altitude DEG."}},
      {{"--offset", "1m"}, {"--offset goes with --wait EVENT."}},
      {{"--wait", "moon_altitude_rising"}, {"moon_altitude_rising needs --moon-altitude DEG."}},
      {{"--wait", "sun_azimuth"}, {"sun_azimuth needs --azimuth DEG."}},
      {{"--wait", "moon_azimuth", "--azimuth", "90"}, {"moon_azimuth needs --moon-azimuth DEG."}},
      {{"--events", "--only", "azimuth"}, {"sun_azimuth needs --azimuth DEG."}},
      {{"--events", "--only", "shadow_ratio_afternoon"}, {"shadow_ratio_afternoon needs --shadow K."}},
      {{"--is", "sun_above"}, {"--is sun_above needs --altitude DEG."}},
      {{"--is", "moon_above"}, {"--is moon_above needs --moon-altitude DEG."}},
      {{"--is", "sun_in_azimuth", "--azimuth", "90"}, {"--is sun_in_azimuth needs --azimuth FROM,TO."}},
      {{"--is", "moon_in_azimuth"}, {"--is moon_in_azimuth needs --moon-azimuth FROM,TO."}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = kuwait;
    arguments.insert(arguments.end(), c.more.begin(), c.more.end());
    const Settled settled = settle(arguments);
    EXPECT_FALSE(settled.request) << c.more.front();
    // Compares the whole list, so a missing or an additional hint line fails as well as a wrong
    // text.
    EXPECT_EQ(settled.failure, c.failure) << c.more.front();
  }
}

// The schedule's kinds and states with the values they need; the group of both azimuths with one
// body's values.
TEST(SettleRequest, TheScheduleWithTheValuesItNeeds) {
  const std::vector<std::string> kuwait = {"--coords", "29.3 47.9", "--timezone", "asia/kuwait"};
  // The counterparts of refusals above: the azimuth group passes with the Moon's value alone, and
  // a range may run from the larger number to the smaller, as "300,60" does.
  const std::vector<std::vector<std::string>> accepted = {
      {"--wait", "moon_altitude_rising", "--moon-altitude", "5"},
      {"--events", "--only", "azimuth", "--moon-azimuth", "200"},
      {"--events", "--only", "shadow,dark,transits", "--shadow", "1"},
      {"--is", "sun_above", "--altitude", "10"},
      {"--is", "moon_in_azimuth", "--moon-azimuth", "300,60"},
  };
  for (const auto& more : accepted) {
    std::vector<std::string> arguments = kuwait;
    arguments.insert(arguments.end(), more.begin(), more.end());
    const Settled settled = settle(arguments);
    // Names the case by its second argument, so each list needs at least two. The failure is
    // checked for being empty first, because front() on an empty vector is undefined.
    EXPECT_TRUE(settled.request) << more[1] << ": " << (settled.failure.empty() ? "" : settled.failure.front());
  }
}

TEST(SettleRequest, MakesOneZoneOneMomentAndThePlanOfTheOutputs) {
  const Settled kuwait = settle({"--coords", "29.3 47.9", "--timezone", "asia/kuwait", "--start", "01-05-2024 21:30:00"});
  // Stops the test here if there is no request, since the lines below dereference it. The message
  // is built on failure, when settle has filled the failure lines.
  ASSERT_TRUE(kuwait.request) << kuwait.failure.front();
  EXPECT_EQ(kuwait.request->zone.name(), "asia/kuwait");
  EXPECT_EQ(kuwait.request->zoneSource, ZoneSource::Given);
  // The start time is read in the chosen zone: 21:30 in Kuwait, three hours ahead of UTC, is 18:30
  // UTC.
  EXPECT_EQ(kuwait.request->moment.instant.unixSecondsFloor(), 1714588200);
  EXPECT_EQ(kuwait.request->mode, RunMode::Reports);
  EXPECT_FALSE(kuwait.request->output.calendar() || kuwait.request->output.chart());

  // A place gives the observer, its zone with its rules (or the table's where there is no
  // database) and the lines that say so.
  const Settled oslo = settle({"--place", "Oslo", "--days", "7", "--svg", "oslo.svg", "--ics", "-", "--only", "sunrise"});
  ASSERT_TRUE(oslo.request) << oslo.failure.front();
  ASSERT_TRUE(oslo.request->place);
  EXPECT_EQ(oslo.request->observer.latitude, oslo.request->place->point.latitude);
  // No --timezone is given, so the zone comes from the place, and zoneSource records that.
  EXPECT_EQ(oslo.request->zoneSource, ZoneSource::Place);
  EXPECT_EQ(oslo.request->echoLines.size(), 1u);
  // Checks the start of the line alone; what follows the name is left open.
  EXPECT_EQ(oslo.request->echoLines.front().rfind("Place: Oslo", 0), 0u) << oslo.request->echoLines.front();
  EXPECT_EQ(oslo.request->mode, RunMode::Days);
  EXPECT_EQ(oslo.request->days, 7);
  EXPECT_EQ(oslo.request->output.chartFile, "oslo.svg");
  EXPECT_TRUE(oslo.request->output.calendarToStandardOutput);
  EXPECT_FALSE(oslo.request->output.calendarFile);
  // --only narrows the calendar to the one kind named.
  EXPECT_EQ(oslo.request->events.calendar, std::vector{almanac::EventKind::Sunrise});

  // The golden and blue hours' defaults, unless chosen.
  const Settled blue = settle({"--coords", "1 2", "--events", "--blue-hour", "-7,-5"});
  ASSERT_TRUE(blue.request) << blue.failure.front();
  // Choosing the blue band must leave both golden limits at their defaults: the two bands are set
  // independently.
  EXPECT_EQ(blue.request->events.definitions.goldenLowDeg, almanac::kDefaultGoldenHourLowDeg);
  EXPECT_EQ(blue.request->events.definitions.goldenHighDeg, almanac::kDefaultGoldenHourHighDeg);
  EXPECT_EQ(blue.request->events.definitions.blueLowDeg, -7.0);
  EXPECT_EQ(blue.request->mode, RunMode::Events);
  // --events by itself, without --json, is enough to mark the output as meant for scripts.
  EXPECT_TRUE(blue.request->output.forScripts);

  EXPECT_EQ(settle({"--place", "Nowhere at all"}).failure.front(), "Place not found: Nowhere at all");
  EXPECT_EQ(settle({"--place", "Oslo", "--country", "NO"}).failure.front(), "--place cannot go with --country: give one location.");

  // A country: its point and key, the line that echoes it; a script's run needs one location.
  const Settled kuwaitByName = settle({"--country", "Kuwait", "--is", "day"});
  ASSERT_TRUE(kuwaitByName.request) << kuwaitByName.failure.front();
  // The name is given with a capital, but the request carries the lower-case key, which the echoed
  // line shows too.
  EXPECT_EQ(kuwaitByName.request->countryKey, "kuwait");
  EXPECT_EQ(kuwaitByName.request->echoLines, std::vector<std::string>{"Country: (kuwait) Lat: 29.3117 Long: 47.4818"});
  // --is makes the run quiet.
  EXPECT_TRUE(kuwaitByName.request->output.quiet);
  EXPECT_EQ(settle({"--country", "Atlantis"}).failure.front(), "Invalid country name or abbreviation.");
  // With neither coordinates, place nor country, an events run is refused with the shared message
  // constant and nothing else.
  EXPECT_EQ(settle({"--events"}).failure, std::vector<std::string>{kNoLocationMessage});
  EXPECT_FALSE(settle({"-d", "--events"}).request) << "-d does not give a location";
}

}  // namespace
