// The gazetteer against an independent source: the principal places of the tz database's own
// zone.tab (their coordinates, and the zone each names). A place found by name must lie within
// 30 km of the principal place and keep the same clocks through 2026; the zone found from the
// coordinates of every principal place must keep the same clocks in at least 98 % of them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "location/gazetteer.h"
#include "location/zone.h"

namespace {

using gazetteer::Place;

// One line of zone.tab: the zone and its principal place's coordinates.
struct PrincipalPlace {
  std::string zone;
  Coordinates point;
};

// "+DDMM", "+DDMMSS" (latitude) or "+DDDMM", "+DDDMMSS" (longitude) in degrees.
double readAngle(const std::string& text, std::size_t degreeDigits) {
  const double sign = text[0] == '-' ? -1.0 : 1.0;
  const std::string digits = text.substr(1);
  double value = std::stod(digits.substr(0, degreeDigits)) + std::stod(digits.substr(degreeDigits, 2)) / 60.0;
  if (digits.size() > degreeDigits + 2) value += std::stod(digits.substr(degreeDigits + 2, 2)) / 3600.0;
  return sign * value;
}

std::string databaseDirectory() {
  const char* directory = std::getenv("TZDIR");
  return directory != nullptr && *directory != '\0' ? directory : "/usr/share/zoneinfo";
}

std::vector<PrincipalPlace> readZoneTab() {
  std::vector<PrincipalPlace> places;
  std::ifstream in(databaseDirectory() + "/zone.tab");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
    const std::size_t third = line.find('\t', second + 1);
    const std::string coordinates = line.substr(first + 1, second - first - 1);
    const std::size_t split = coordinates.find_first_of("+-", 1);
    const std::string latitude = coordinates.substr(0, split), longitude = coordinates.substr(split);
    places.push_back({line.substr(second + 1, third - second - 1),
                      {readAngle(latitude, 2), readAngle(longitude, 3)}});
  }
  return places;
}

const std::vector<PrincipalPlace>& zoneTab() {
  static const std::vector<PrincipalPlace> places = readZoneTab();
  return places;
}

// The zone's offsets every six hours of 2026 (the clocks "keep the same time" when these agree).
const std::vector<int>& offsetsOf2026(const std::string& name) {
  static std::map<std::string, std::vector<int>> cache;
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  std::vector<int>& offsets = cache[name];
  const std::optional<Zone> zone = Zone::fromDatabase(name);
  if (!zone) return offsets;
  constexpr std::int64_t kStart2026 = 1767225600;  // 2026-01-01 00:00:00 UTC
  for (int i = 0; i < 4 * 365; ++i) offsets.push_back(zone->offsetSecondsAt(kStart2026 + i * 21600).value_or(-1));
  return offsets;
}

bool sameClocks(const std::string& a, const std::string& b) {
  return !offsetsOf2026(a).empty() && offsetsOf2026(a) == offsetsOf2026(b);
}

class Gazetteer : public testing::Test {
 protected:
  void SetUp() override {
    if (zoneTab().empty()) GTEST_SKIP() << "no zone.tab: the system has no tz database";
  }
  static const PrincipalPlace* principal(const std::string& zone) {
    for (const PrincipalPlace& place : zoneTab()) {
      if (place.zone == zone) return &place;
    }
    return nullptr;
  }
};

// Names as people type them: diacritics or none, English forms, names shared by several places
// (the most populous wins, or a country or region picks one), on every continent.
TEST_F(Gazetteer, PlacesByNameLieAtTheirZonesPrincipalPlaces) {
  const struct {
    const char* name;
    const char* zone;  // the zone.tab zone whose principal place it is
  } cases[] = {
      // Europe
      {"Oslo", "Europe/Oslo"}, {"Zürich", "Europe/Zurich"}, {"zurich", "Europe/Zurich"},
      {"Reykjavík", "Atlantic/Reykjavik"}, {"Lisbon", "Europe/Lisbon"}, {"København", "Europe/Copenhagen"},
      {"Copenhagen", "Europe/Copenhagen"}, {"Warsaw", "Europe/Warsaw"}, {"Praha", "Europe/Prague"},
      {"Vienna", "Europe/Vienna"}, {"Rome", "Europe/Rome"}, {"Chișinău", "Europe/Chisinau"},
      {"Kyiv", "Europe/Kyiv"}, {"Rīga", "Europe/Riga"}, {"Vilnius", "Europe/Vilnius"}, {"Moscow", "Europe/Moscow"},
      {"Astrakhan", "Europe/Astrakhan"}, {"Athens, GR", "Europe/Athens"}, {"Istanbul", "Europe/Istanbul"},
      {"Bucharest", "Europe/Bucharest"}, {"Dublin, Ireland", "Europe/Dublin"}, {"Madrid", "Europe/Madrid"},
      // Africa
      {"Lagos", "Africa/Lagos"}, {"Nairobi", "Africa/Nairobi"}, {"Cairo", "Africa/Cairo"},
      {"Johannesburg", "Africa/Johannesburg"}, {"Casablanca", "Africa/Casablanca"}, {"Algiers", "Africa/Algiers"},
      {"Khartoum", "Africa/Khartoum"}, {"Lubumbashi", "Africa/Lubumbashi"}, {"Abidjan", "Africa/Abidjan"},
      {"Windhoek", "Africa/Windhoek"}, {"Maputo", "Africa/Maputo"}, {"Tripoli, LY", "Africa/Tripoli"},
      {"N'Djamena", "Africa/Ndjamena"}, {"São Tomé", "Africa/Sao_Tome"}, {"Monrovia", "Africa/Monrovia"},
      // Asia
      {"Tokyo", "Asia/Tokyo"}, {"Seoul", "Asia/Seoul"}, {"Shanghai", "Asia/Shanghai"}, {"Kolkata", "Asia/Kolkata"},
      {"Karachi", "Asia/Karachi"}, {"Kathmandu", "Asia/Kathmandu"}, {"Tehran", "Asia/Tehran"}, {"Kabul", "Asia/Kabul"},
      {"Dubai", "Asia/Dubai"}, {"Riyadh", "Asia/Riyadh"}, {"Jerusalem", "Asia/Jerusalem"},
      {"Tashkent", "Asia/Tashkent"}, {"Samarkand", "Asia/Samarkand"}, {"Ürümqi", "Asia/Urumqi"},
      {"Ho Chi Minh City", "Asia/Ho_Chi_Minh"}, {"Jakarta", "Asia/Jakarta"}, {"Makassar", "Asia/Makassar"},
      {"Jayapura", "Asia/Jayapura"}, {"Manila", "Asia/Manila"}, {"Novosibirsk", "Asia/Novosibirsk"},
      {"Yekaterinburg", "Asia/Yekaterinburg"}, {"Vladivostok", "Asia/Vladivostok"}, {"Magadan", "Asia/Magadan"},
      {"Yakutsk", "Asia/Yakutsk"}, {"Hong Kong", "Asia/Hong_Kong"},
      // North and Central America
      {"Toronto", "America/Toronto"}, {"Winnipeg", "America/Winnipeg"}, {"Vancouver, CA", "America/Vancouver"},
      {"St. John's, CA", "America/St_Johns"}, {"Halifax, Nova Scotia", "America/Halifax"},
      {"New York", "America/New_York"}, {"Chicago", "America/Chicago"}, {"Denver", "America/Denver"},
      {"Los Angeles", "America/Los_Angeles"}, {"Phoenix", "America/Phoenix"}, {"Boise, Idaho", "America/Boise"},
      {"Indianapolis", "America/Indiana/Indianapolis"}, {"Vincennes, Indiana", "America/Indiana/Vincennes"},
      {"Louisville, Kentucky", "America/Kentucky/Louisville"}, {"Anchorage", "America/Anchorage"},
      {"Honolulu", "Pacific/Honolulu"}, {"Mexico City", "America/Mexico_City"}, {"Ciudad Juárez", "America/Ciudad_Juarez"},
      {"Mérida, Yucatán", "America/Merida"}, {"Cancún", "America/Cancun"}, {"Tijuana", "America/Tijuana"},
      {"Kingston, JM", "America/Jamaica"}, {"San José, CR", "America/Costa_Rica"},
      // South America
      {"São Paulo", "America/Sao_Paulo"}, {"Belém", "America/Belem"}, {"Manaus", "America/Manaus"},
      {"Cuiabá", "America/Cuiaba"}, {"Bogotá", "America/Bogota"}, {"Lima", "America/Lima"},
      {"La Paz, BO", "America/La_Paz"}, {"Santiago, CL", "America/Santiago"}, {"Asunción", "America/Asuncion"},
      {"Montevideo", "America/Montevideo"}, {"Córdoba, AR", "America/Argentina/Cordoba"},
      {"Caracas", "America/Caracas"},
      // Oceania
      {"Sydney", "Australia/Sydney"}, {"Perth, AU", "Australia/Perth"}, {"Hobart, Tasmania", "Australia/Hobart"},
      {"Melbourne, Victoria", "Australia/Melbourne"}, {"Darwin", "Australia/Darwin"},
      {"Adelaide", "Australia/Adelaide"}, {"Brisbane", "Australia/Brisbane"}, {"Auckland", "Pacific/Auckland"},
      {"Nouméa", "Pacific/Noumea"}, {"Suva", "Pacific/Fiji"}, {"Port Moresby", "Pacific/Port_Moresby"},
      {"Apia", "Pacific/Apia"}, {"Nukuʻalofa", "Pacific/Tongatapu"},
  };
  for (const auto& c : cases) {
    const PrincipalPlace* expected = principal(c.zone);
    ASSERT_NE(expected, nullptr) << c.zone << " is not in zone.tab";
    const std::vector<Place> places = gazetteer::findPlaces(c.name);
    ASSERT_FALSE(places.empty()) << c.name;
    const Place& place = places.front();
    EXPECT_LT(gazetteer::greatCircleKilometres(place.point, expected->point), 30.0)
        << c.name << " found " << gazetteer::placeLabel(place);
    EXPECT_TRUE(sameClocks(place.zone, c.zone)) << c.name << ": " << place.zone << " against " << c.zone;
  }
}

TEST_F(Gazetteer, TheZoneOfEveryPrincipalPlaceKeepsItsClocks) {
  std::vector<std::string> misses;
  for (const PrincipalPlace& place : zoneTab()) {
    const gazetteer::ZoneFinding finding = gazetteer::zoneAt(place.point);
    if (!sameClocks(finding.zone, place.zone)) misses.push_back(place.zone + " -> " + finding.zone);
  }
  std::string list;
  for (const std::string& miss : misses) list += " " + miss;
  const std::size_t total = zoneTab().size();
  std::cout << "[ zone.tab ] " << total - misses.size() << " of " << total << " principal places keep their clocks;"
            << " misses:" << list << '\n';
  EXPECT_LE(misses.size() * 50, total) << "more than 2 % differ:" << list;
}

}  // namespace

// Without the database: names, folding, qualifiers, the nearest place and the sea.
TEST(GazetteerNames, FoldingIgnoresCaseAccentsAndPunctuation) {
  const struct {
    const char* text;
    const char* folded;
  } cases[] = {
      {"Tromsø", "tromso"}, {"GÖTEBORG", "goteborg"}, {"Kraków", "krakow"}, {"Straße", "strasse"},
      {"Saint-Étienne", "saint etienne"}, {"  St.  John's ", "saint john s"}, {"Nukuʻalofa", "nuku alofa"},
      {"Chișinău", "chisinau"}, {"Hà Nội", "ha noi"}, {"Łódź", "lodz"}, {"東京", "東京"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(gazetteer::foldName(c.text), c.folded) << c.text;
}

TEST(GazetteerNames, TheMostPopulousWinsAndQualifiersChoose) {
  const struct {
    const char* text;
    const char* name;
    const char* region;
    const char* country;
  } cases[] = {
      {"Paris", "Paris", "Île-de-France", "FR"},     {"paris, us", "Paris", "Texas", "US"},
      {"Paris, Texas", "Paris", "Texas", "US"},      {"Portland", "Portland", "Oregon", "US"},
      {"Portland, Maine", "Portland", "Maine", "US"}, {"Portland, OR", "Portland", "Oregon", "US"},
      {"Córdoba, ES", "Córdoba", "Andalusia", "ES"}, {"cordoba, spain", "Córdoba", "Andalusia", "ES"},
      {"Cordoba", "Córdoba", "Cordoba", "AR"},       {"Gothenburg", "Göteborg", "Västra Götaland", "SE"},
      {"tromso", "Tromsø", "", "NO"},                {"krakow", "Kraków", "Lesser Poland", "PL"},
      {"Jayapura", "Jayapura", "Papua", "ID"},       // its own name before Jaipur's old name
      {"Spain, Córdoba", "", "", ""},                // the city comes first
  };
  for (const auto& c : cases) {
    const std::vector<Place> places = gazetteer::findPlaces(c.text);
    if (*c.name == '\0') {
      EXPECT_TRUE(places.empty()) << c.text;
      continue;
    }
    ASSERT_FALSE(places.empty()) << c.text;
    EXPECT_EQ(places.front().name, c.name) << c.text;
    EXPECT_EQ(places.front().region, c.region) << c.text;
    EXPECT_EQ(places.front().country, c.country) << c.text;
  }
}

TEST(GazetteerNames, UnknownNamesOfferTheClosestOnes) {
  EXPECT_EQ(gazetteer::closestPlaceLabels("Trondheimm").front(), "Trondheim, Trøndelag, NO");
  EXPECT_EQ(gazetteer::closestPlaceLabels("Paris, ZZ").front(), "Paris, Île-de-France, FR");
  EXPECT_TRUE(gazetteer::closestPlaceLabels("Qqqqqqqqqq").empty());
  EXPECT_TRUE(gazetteer::findPlaces("").empty());
  EXPECT_TRUE(gazetteer::findPlaces(", FR").empty());
}

TEST(GazetteerZones, NearestPlaceSeaAndBoundaries) {
  const gazetteer::ZoneFinding tromso = gazetteer::zoneAt({69.68, 18.99});
  EXPECT_EQ(tromso.zone, "Europe/Oslo");
  EXPECT_EQ(tromso.basis, gazetteer::ZoneBasis::NearestPlace);
  EXPECT_EQ(tromso.nearest.place.name, "Tromsø");
  EXPECT_NEAR(tromso.nearest.kilometres, 4.0, 1.0);
  // Mid-Atlantic, mid-Pacific on both sides of the date line, Southern Ocean.
  const struct {
    double latitude, longitude;
    const char* zone;
  } seas[] = {{30.0, -40.0, "Etc/GMT+3"}, {0.0, -172.0, "Etc/GMT+11"}, {-40.0, -150.0, "Etc/GMT+10"}, {10.0, 175.0, "Etc/GMT-12"},
              {-60.0, 90.0, "Etc/GMT-6"}, {45.0, -30.0, "Etc/GMT+2"}};
  for (const auto& sea : seas) {
    const gazetteer::ZoneFinding found = gazetteer::zoneAt({sea.latitude, sea.longitude});
    EXPECT_EQ(found.zone, sea.zone) << sea.latitude << " " << sea.longitude;
    EXPECT_EQ(found.basis, gazetteer::ZoneBasis::Sea);
    EXPECT_GT(found.nearest.kilometres, gazetteer::kNearestPlaceReachKilometres);
  }
  // An Antarctic station, far from every place, from the boundaries.
  const gazetteer::ZoneFinding casey = gazetteer::zoneAt({-66.28, 110.52});
  EXPECT_EQ(casey.zone, "Antarctica/Casey");
  EXPECT_EQ(casey.basis, gazetteer::ZoneBasis::Boundaries);
}

TEST(GazetteerZones, NauticalZonesFollowTheLongitude) {
  const struct {
    double longitude;
    const char* zone;
  } cases[] = {{0.0, "Etc/GMT"},      {7.4, "Etc/GMT"},      {7.5, "Etc/GMT-1"},   {-7.6, "Etc/GMT+1"},
               {172.6, "Etc/GMT-12"}, {180.0, "Etc/GMT-12"}, {-180.0, "Etc/GMT+12"}, {-97.0, "Etc/GMT+6"}};
  for (const auto& c : cases) EXPECT_EQ(gazetteer::nauticalZone(c.longitude), c.zone) << c.longitude;
}

// Lookups repeated with nearby points give the same answers (the index holds no state between
// them). Their speed is measured by bench/bench_gazetteer.cpp.
TEST(GazetteerZones, RepeatedLookupsAgree) {
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(gazetteer::findPlaces("Tromsø").empty());
    EXPECT_EQ(gazetteer::zoneAt({59.9 + i * 0.001, 10.7}).zone, "Europe/Oslo");
  }
}
