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
#include "platform/platform.h"

namespace {

using gazetteer::Place;

// One line of zone.tab: the zone and its principal place's coordinates.
struct PrincipalPlace {
  // The name is compared as text in principal() and passed to Zone::fromDatabase by way of
  // offsetsOf2026(), so it stays exactly as the file spells it.
  std::string zone;
  // Filled by position in readZoneTab(), latitude before longitude, both in signed degrees with
  // south and west negative.
  Coordinates point;
};

// "+DDMM", "+DDMMSS" (latitude) or "+DDDMM", "+DDDMMSS" (longitude) in degrees.
double readAngle(const std::string& text, std::size_t degreeDigits) {
  // The sign is kept apart and applied to the finished sum, so the minutes and seconds count in
  // the same direction as the degrees: "-2332" is -(23 + 32/60) = -23.533, not -23 + 0.533.
  const double sign = text[0] == '-' ? -1.0 : 1.0;
  // The first character is cut off whatever it is, so the text must begin with its sign.
  const std::string digits = text.substr(1);
  // The width of the degrees has to come from the caller because the digits run together: with
  // degreeDigits 2, "+5955" is 59 + 55/60 = 59.917, and with 3, "+01045" is 10 + 45/60 = 10.75.
  double value = std::stod(digits.substr(0, degreeDigits)) + std::stod(digits.substr(degreeDigits, 2)) / 60.0;
  // Seconds are present when more digits follow the two of the minutes, which tells the short form
  // from the long one for either angle.
  if (digits.size() > degreeDigits + 2) value += std::stod(digits.substr(degreeDigits + 2, 2)) / 3600.0;
  return sign * value;
}

// Parses the tz database's list into memory. A file that can't be opened gives an empty vector,
// not an error, and the fixture's SetUp() turns that into a skipped test.
std::vector<PrincipalPlace> readZoneTab() {
  std::vector<PrincipalPlace> places;
  std::ifstream in(platform::zoneDatabaseDirectory() + "/zone.tab");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The second column is taken as the coordinates and the third as the zone. A data line
    // therefore needs at least two tabs; the country code before the first tab is not used.
    const std::size_t first = line.find('\t'), second = line.find('\t', first + 1);
    const std::size_t third = line.find('\t', second + 1);
    const std::string coordinates = line.substr(first + 1, second - first - 1);
    // The two angles stand together without a separator, as in "+5955+01045". The search starts at
    // index 1 to pass over the latitude's own sign and stops at the longitude's, here index 5.
    const std::size_t split = coordinates.find_first_of("+-", 1);
    const std::string latitude = coordinates.substr(0, split), longitude = coordinates.substr(split);
    // A line without a fourth column has no third tab, so third is npos. The length then comes out
    // far larger than the line, and substr() cuts it at the end, which still gives the whole zone
    // name.
    places.push_back({line.substr(second + 1, third - second - 1),
                      {readAngle(latitude, 2), readAngle(longitude, 3)}});
  }
  return places;
}

// Reads the file on the first call and keeps the result for the whole run. The vector is not
// changed afterwards, so references and pointers into it, such as those principal() hands out,
// stay valid.
const std::vector<PrincipalPlace>& zoneTab() {
  static const std::vector<PrincipalPlace> places = readZoneTab();
  return places;
}

// The zone's offsets every six hours of 2026 (the clocks "keep the same time" when these agree).
const std::vector<int>& offsetsOf2026(const std::string& name) {
  // Shared by the tests of this process, since the same zones are asked for again and again and a
  // year of offsets takes 1460 lookups. A std::map keeps its elements in place when others are
  // added, so a reference returned earlier survives later calls; sameClocks() holds two of them at
  // once.
  static std::map<std::string, std::vector<int>> cache;
  if (const auto found = cache.find(name); found != cache.end()) return found->second;
  // The entry is made before the zone is looked up, so a name the database doesn't know is
  // remembered too, as an empty vector.
  std::vector<int>& offsets = cache[name];
  const std::optional<Zone> zone = Zone::fromDatabase(name);
  // An empty vector means "no such zone" and is what sameClocks() tests for.
  if (!zone) return offsets;
  constexpr std::int64_t kStart2026 = 1767225600;  // 2026-01-01 00:00:00 UTC
  // 4 * 365 = 1460 samples, 21600 s apart, cover the 365 days of 2026. A change of the clocks
  // shows from the first sample after it, so two zones that change at different moments between
  // the same two samples still count as equal. A moment without an offset is stored as -1, which
  // keeps the later samples at their positions.
  for (int i = 0; i < 4 * 365; ++i) offsets.push_back(zone->offsetSecondsAt(kStart2026 + i * 21600).value_or(-1));
  return offsets;
}

// Compares behaviour, not names, so two differently named zones with the same offsets agree. Two
// unknown zones would both give empty vectors and compare equal, hence the test of the first; an
// unknown second zone needs no test, because an empty vector differs from a filled one.
bool sameClocks(const std::string& a, const std::string& b) {
  return !offsetsOf2026(a).empty() && offsetsOf2026(a) == offsetsOf2026(b);
}

// For the tests that need the tz database's own list. The suites declared with plain TEST further
// down don't use this fixture, so they also run on a system without zone.tab.
class Gazetteer : public testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp() also keeps the test body from running, so the bodies may take the list
    // to be non-empty.
    if (zoneTab().empty()) GTEST_SKIP() << "no zone.tab: the system has no tz database";
  }
  // Gives the first entry with exactly this zone name, or null when there is none. The pointer
  // refers to the vector kept by zoneTab() and must not be freed.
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
  // The zone column has a double use: it looks up the expected coordinates in zone.tab, and it is
  // the zone whose clocks the place found must keep. A new row therefore needs a city that is
  // itself the principal place of its zone: Suva can stand for Pacific/Fiji, but another town of
  // Fiji over 30 km away could not.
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
    // Stops the whole test, because the pointer is dereferenced below. A tz database that lacks
    // one of the zone names in the table, for example Europe/Kyiv, ends the run here and the later
    // rows are not checked.
    ASSERT_NE(expected, nullptr) << c.zone << " is not in zone.tab";
    const std::vector<Place> places = gazetteer::findPlaces(c.name);
    ASSERT_FALSE(places.empty()) << c.name;
    // Just the first result counts, so this tests the ranking as well as the search: the right
    // city in second position is a failure.
    const Place& place = places.front();
    EXPECT_LT(gazetteer::greatCircleKilometres(place.point, expected->point), 30.0)
        << c.name << " found " << gazetteer::placeLabel(place);
    // The names may differ as long as the offsets agree, because the gazetteer and zone.tab can
    // name different zones with the same clocks.
    EXPECT_TRUE(sameClocks(place.zone, c.zone)) << c.name << ": " << place.zone << " against " << c.zone;
  }
}

TEST_F(Gazetteer, TheZoneOfEveryPrincipalPlaceKeepsItsClocks) {
  std::vector<std::string> misses;
  for (const PrincipalPlace& place : zoneTab()) {
    const gazetteer::ZoneFinding finding = gazetteer::zoneAt(place.point);
    // A zone name the database doesn't have counts as a miss as well, since sameClocks() is false
    // for it. The misses are collected instead of failing one by one, because a small share of
    // them is accepted.
    if (!sameClocks(finding.zone, place.zone)) misses.push_back(place.zone + " -> " + finding.zone);
  }
  std::string list;
  for (const std::string& miss : misses) list += " " + miss;
  const std::size_t total = zoneTab().size();
  std::cout << "[ zone.tab ] " << total - misses.size() << " of " << total << " principal places keep their clocks;"
            << " misses:" << list << '\n';
  // The 2 % limit in whole numbers: misses / total <= 1/50, multiplied out so that nothing is
  // rounded. With 400 places, 8 misses give 400 and pass, while 9 give 450 and fail.
  EXPECT_LE(misses.size() * 50, total) << "more than 2 % differ:" << list;
}

}  // namespace

// Without the database: names, folding, qualifiers, the nearest place and the sea.
TEST(GazetteerNames, FoldingIgnoresCaseAccentsAndPunctuation) {
  // Some letters need more than the removal of a mark: ø and ł have no decomposition in Unicode,
  // and ß becomes two letters. Punctuation turns into a space, runs of spaces shrink to one and
  // the ends are trimmed, so "  St.  John's " gives "saint john s", with the abbreviation written
  // out. Text without case or accents, such as 東京, comes back unchanged, and empty text stays
  // empty.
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
  // The expected values are the data's own spelling, not what was typed: "krakow" must return
  // "Kraków". An empty region is a real expectation, as for Tromsø. The Portland and Córdoba rows
  // show the two ways of choosing: without a qualifier one place wins, and with one a smaller
  // place of the same name can be reached.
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
    // An empty expected name marks a row that must find nothing. It has to be handled before the
    // lines below, which need a first result.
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

// Names as people type them, against independent coordinates: the city centres of PyEphem's city
// list (python3-ephem) and of the tz database's zone1970.tab where they have the city, otherwise the
// published coordinates of the city centre, to 0.01 degree. Each must find a place of the country
// and region given within 30 km of them. Accents or none, English and local names, abbreviations
// (St., Ft., Mt., states and provinces, UK, USA), names in other scripts, names shared by several
// places, the same name in its NFC, NFD and NFKC forms and with invisible characters.
struct TypedName {
  // Plain pointers and numbers keep the type a literal type, which the constexpr table needs; a
  // std::string member would not do here.
  const char* text;
  const char* country;
  const char* region;  // nullptr: not compared
  // In degrees, south and west negative. Two decimals are enough, since 0.01 degree of latitude is
  // about 1.1 km and the test allows 30 km.
  double latitude, longitude;
};

constexpr TypedName kTypedNames[] = {
      {"Zürich", "CH", "Zurich", 47.38, 8.54},
      {"Zurich", "CH", "Zurich", 47.38, 8.54},
      {"Zuerich", "CH", "Zurich", 47.38, 8.54},
      {"Malmö", "SE", "Skåne", 55.61, 13.00},
      {"Malmo", "SE", "Skåne", 55.61, 13.00},
      {"Köln", "DE", "North Rhine-Westphalia", 50.94, 6.96},
      {"Koln", "DE", "North Rhine-Westphalia", 50.94, 6.96},
      {"Cologne", "DE", "North Rhine-Westphalia", 50.94, 6.96},
      {"München", "DE", "Bavaria", 48.14, 11.58},
      {"Munchen", "DE", "Bavaria", 48.14, 11.58},
      {"Munich", "DE", "Bavaria", 48.14, 11.58},
      {"Göteborg", "SE", "Västra Götaland", 57.71, 11.97},
      {"Gothenburg", "SE", "Västra Götaland", 57.71, 11.97},
      {"Kraków", "PL", "Lesser Poland", 50.06, 19.94},
      {"Krakow", "PL", "Lesser Poland", 50.06, 19.94},
      {"Łódź", "PL", "Łódź Voivodeship", 51.76, 19.46},
      {"Lodz", "PL", "Łódź Voivodeship", 51.76, 19.46},
      {"Gdańsk", "PL", "Pomerania", 54.35, 18.65},
      {"Wrocław", "PL", "Lower Silesia", 51.11, 17.03},
      {"Poznań", "PL", "Greater Poland", 52.41, 16.93},
      {"São Paulo", "BR", "São Paulo", -23.55, -46.63},
      {"Sao Paulo", "BR", "São Paulo", -23.55, -46.63},
      {"Bogotá", "CO", "Bogota D.C.", 4.60, -74.08},
      {"Reykjavík", "IS", "Capital Region", 64.15, -21.94},
      {"Tromsø", "NO", "", 69.65, 18.96},
      {"Tromso", "NO", "", 69.65, 18.96},
      {"Cádiz", "ES", "Andalusia", 36.53, -6.29},
      {"Málaga", "ES", "Andalusia", 36.72, -4.42},
      {"Malaga, Spain", "ES", "Andalusia", 36.72, -4.42},
      {"Córdoba", "AR", "Cordoba", -31.42, -64.18},
      {"Córdoba, España", "ES", "Andalusia", 37.88, -4.78},
      {"Sevilla", "ES", "Andalusia", 37.39, -5.98},
      {"Seville", "ES", "Andalusia", 37.39, -5.98},
      {"Besançon", "FR", "Bourgogne-Franche-Comté", 47.24, 6.02},
      {"Nîmes", "FR", "Occitanie", 43.84, 4.36},
      {"Genève", "CH", "Geneva", 46.20, 6.14},
      {"Geneva", "CH", "Geneva", 46.20, 6.14},
      {"Düsseldorf", "DE", "North Rhine-Westphalia", 51.23, 6.78},
      {"Dusseldorf", "DE", "North Rhine-Westphalia", 51.23, 6.78},
      {"Nürnberg", "DE", "Bavaria", 49.45, 11.08},
      {"Nuremberg", "DE", "Bavaria", 49.45, 11.08},
      {"Medellín", "CO", "Antioquia", 6.25, -75.56},
      {"Asunción", "PY", "Asuncion", -25.28, -57.63},
      {"Querétaro", "MX", "Querétaro", 20.59, -100.39},
      {"Montréal", "CA", "Quebec", 45.51, -73.55},
      {"Montreal", "CA", "Quebec", 45.51, -73.55},
      {"Québec", "CA", "Quebec", 46.81, -71.21},
      {"Trois-Rivières", "CA", "Quebec", 46.35, -72.55},
      {"Iași", "RO", "Iași County", 47.16, 27.59},
      {"Plzeň", "CZ", "Plzeň Region", 49.75, 13.38},
      {"Rome", "IT", "Lazio", 41.90, 12.48},
      {"Roma", "IT", "Lazio", 41.90, 12.48},
      {"Florence", "IT", "Tuscany", 43.77, 11.25},
      {"Firenze", "IT", "Tuscany", 43.77, 11.25},
      {"Naples", "IT", "Campania", 40.85, 14.27},
      {"Napoli", "IT", "Campania", 40.85, 14.27},
      {"Milan", "IT", "Lombardy", 45.46, 9.19},
      {"Milano", "IT", "Lombardy", 45.46, 9.19},
      {"Turin", "IT", "Piedmont", 45.07, 7.69},
      {"Torino", "IT", "Piedmont", 45.07, 7.69},
      {"Genoa", "IT", "Liguria", 44.41, 8.93},
      {"Genova", "IT", "Liguria", 44.41, 8.93},
      {"Lisbon", "PT", "Lisbon", 38.72, -9.14},
      {"Lisboa", "PT", "Lisbon", 38.72, -9.14},
      {"Vienna", "AT", "Vienna", 48.21, 16.37},
      {"Wien", "AT", "Vienna", 48.21, 16.37},
      {"Prague", "CZ", "Prague", 50.09, 14.42},
      {"Praha", "CZ", "Prague", 50.09, 14.42},
      {"Warsaw", "PL", "Mazovia", 52.23, 21.01},
      {"Warszawa", "PL", "Mazovia", 52.23, 21.01},
      {"Copenhagen", "DK", "Capital Region", 55.68, 12.57},
      {"København", "DK", "Capital Region", 55.68, 12.57},
      {"Brussels", "BE", "Brussels Capital", 50.85, 4.35},
      {"Bruxelles", "BE", "Brussels Capital", 50.85, 4.35},
      {"Antwerpen", "BE", "Flanders", 51.22, 4.40},
      {"The Hague", "NL", "South Holland", 52.08, 4.31},
      {"Den Haag", "NL", "South Holland", 52.08, 4.31},
      {"Athens", "GR", "Attica", 37.98, 23.73},
      {"Moscow", "RU", "Moscow", 55.76, 37.62},
      {"Moskva", "RU", "Moscow", 55.76, 37.62},
      {"Saint Petersburg", "RU", "St.-Petersburg", 59.94, 30.32},
      {"St. Petersburg", "RU", "St.-Petersburg", 59.94, 30.32},
      {"St Petersburg", "RU", "St.-Petersburg", 59.94, 30.32},
      {"Sankt-Peterburg", "RU", "St.-Petersburg", 59.94, 30.32},
      {"Kyiv", "UA", "Kyiv City", 50.45, 30.52},
      {"Kiev", "UA", "Kyiv City", 50.45, 30.52},
      {"Beijing", "CN", "Beijing", 39.90, 116.41},
      {"Peking", "CN", "Beijing", 39.90, 116.41},
      {"Canton", "CN", "Guangdong", 23.13, 113.26},
      {"Mumbai", "IN", "Maharashtra", 19.08, 72.88},
      {"Bombay", "IN", "Maharashtra", 19.08, 72.88},
      {"Calcutta", "IN", "West Bengal", 22.57, 88.36},
      {"Madras", "IN", "Tamil Nadu", 13.08, 80.27},
      {"Rangoon", "MM", "Yangon", 16.87, 96.20},
      {"Belgrade", "RS", "Central Serbia", 44.82, 20.46},
      {"Beograd", "RS", "Central Serbia", 44.82, 20.46},
      {"București", "RO", "Bucharest", 44.43, 26.10},
      {"Ft. Worth", "US", "Texas", 32.76, -97.33},
      {"Fort Worth", "US", "Texas", 32.76, -97.33},
      {"Ft Lauderdale", "US", "Florida", 26.12, -80.14},
      {"Ft. Myers", "US", "Florida", 26.64, -81.87},
      {"Ft. Collins", "US", "Colorado", 40.59, -105.08},
      {"Mt. Gambier", "AU", "South Australia", -37.83, 140.78},
      {"Mount Gambier", "AU", "South Australia", -37.83, 140.78},
      {"Mt Isa", "AU", "Queensland", -20.73, 139.49},
      {"St. Louis", "US", "Missouri", 38.63, -90.20},
      {"Saint Louis", "US", "Missouri", 38.63, -90.20},
      {"St. Paul", "US", "Minnesota", 44.95, -93.09},
      {"St. Catharines", "CA", "Ontario", 43.16, -79.24},
      {"St. Gallen", "CH", "Saint Gallen", 47.42, 9.37},
      {"St-Étienne", "FR", "Auvergne-Rhône-Alpes", 45.43, 4.39},
      {"Saint-Étienne", "FR", "Auvergne-Rhône-Alpes", 45.43, 4.39},
      {"St. John's, CA", "CA", "Newfoundland and Labrador", 47.56, -52.71},
      {"Newcastle, UK", "GB", "England", 54.98, -1.61},
      {"Newcastle, NSW", "AU", "New South Wales", -32.93, 151.78},
      {"Newcastle, Australia", "AU", "New South Wales", -32.93, 151.78},
      {"Portland, OR", "US", "Oregon", 45.52, -122.68},
      {"Portland, ME", "US", "Maine", 43.66, -70.26},
      {"Portland", "US", "Oregon", 45.52, -122.68},
      {"Vancouver, BC", "CA", "British Columbia", 49.25, -123.12},
      {"Vancouver, WA", "US", "Washington", 45.64, -122.66},
      {"Kingston, ON", "CA", "Ontario", 44.23, -76.49},
      {"Perth, WA", "AU", "Western Australia", -31.95, 115.86},
      {"Perth, Scotland", "GB", "Scotland", 56.40, -3.44},
      {"London, ON", "CA", "Ontario", 42.98, -81.25},
      {"London", "GB", "England", 51.51, -0.13},
      {"Paris", "FR", "Île-de-France", 48.86, 2.35},
      {"Paris, TX", "US", "Texas", 33.66, -95.56},
      {"Birmingham", "GB", "England", 52.48, -1.89},
      {"Birmingham, AL", "US", "Alabama", 33.52, -86.81},
      {"Richmond, VA", "US", "Virginia", 37.54, -77.44},
      {"Springfield, IL", "US", "Illinois", 39.80, -89.64},
      {"Springfield, MA", "US", "Massachusetts", 42.10, -72.59},
      {"Sydney, NS", "CA", "Nova Scotia", 46.14, -60.19},
      {"Halifax, NS", "CA", "Nova Scotia", 44.65, -63.58},
      {"Victoria, BC", "CA", "British Columbia", 48.43, -123.37},
      {"Hamilton, ON", "CA", "Ontario", 43.26, -79.87},
      {"Hamilton, NZ", "NZ", "Waikato Region", -37.79, 175.28},
      {"Cambridge, MA", "US", "Massachusetts", 42.37, -71.11},
      {"Cambridge, UK", "GB", "England", 52.21, 0.12},
      {"Cambridge, England", "GB", "England", 52.21, 0.12},
      {"Manchester, NH", "US", "New Hampshire", 42.99, -71.46},
      {"Athens, GA", "US", "Georgia", 33.96, -83.38},
      {"Moscow, ID", "US", "Idaho", 46.73, -117.00},
      {"Melbourne, FL", "US", "Florida", 28.08, -80.61},
      {"Brisbane, QLD", "AU", "Queensland", -27.47, 153.03},
      {"Darwin, NT", "AU", "Northern Territory", -12.46, 130.84},
      {"Hobart, TAS", "AU", "Tasmania", -42.88, 147.33},
      {"Canberra, ACT", "AU", "Australian Capital Territory", -35.28, 149.13},
      {"Adelaide, SA", "AU", "South Australia", -34.93, 138.60},
      {"Regina, SK", "CA", "Saskatchewan", 50.45, -104.61},
      {"Toledo, Spain", "ES", "Castille-La Mancha", 39.86, -4.03},
      {"Toledo, OH", "US", "Ohio", 41.66, -83.56},
      {"Valencia, Venezuela", "VE", "Carabobo", 10.16, -68.00},
      {"Valencia, ES", "ES", "Valencia", 39.47, -0.38},
      {"Santiago", "CL", "Santiago Metropolitan", -33.45, -70.67},
      {"Tripoli", "LY", "Tripoli", 32.89, 13.19},
      {"Tripoli, Lebanon", "LB", "North Lebanon", 34.44, 35.85},
      {"Alexandria", "EG", "Alexandria", 31.20, 29.92},
      {"Alexandria, VA", "US", "Virginia", 38.80, -77.05},
      {"Glasgow, Scotland", "GB", "Scotland", 55.86, -4.25},
      {"Edinburgh, UK", "GB", "Scotland", 55.95, -3.19},
      {"Cardiff, Wales", "GB", "Wales", 51.48, -3.18},
      {"Belfast, Northern Ireland", "GB", "Northern Ireland", 54.60, -5.93},
      {"Boston, USA", "US", "Massachusetts", 42.36, -71.06},
      {"Berlin, Deutschland", "DE", "State of Berlin", 52.52, 13.41},
      {"Hamburg, Germany", "DE", "Hamburg", 53.55, 9.99},
      {"Amsterdam, Holland", "NL", "North Holland", 52.37, 4.89},
      {"Rotterdam, Nederland", "NL", "South Holland", 51.92, 4.48},
      {"Utrecht, The Netherlands", "NL", "Utrecht", 52.09, 5.12},
      {"Madrid, España", "ES", "Madrid", 40.42, -3.70},
      {"Novosibirsk, Россия", "RU", "Novosibirsk Oblast", 55.03, 82.92},
      {"Lyon, France", "FR", "Auvergne-Rhône-Alpes", 45.76, 4.84},
      {"Tokyo, Japan", "JP", "Tokyo", 35.69, 139.69},
      {"Osaka, 日本", "JP", "Osaka", 34.69, 135.50},
      {"Москва", "RU", "Moscow", 55.76, 37.62},
      {"Санкт-Петербург", "RU", "St.-Petersburg", 59.94, 30.32},
      {"Киев", "UA", "Kyiv City", 50.45, 30.52},
      {"Київ", "UA", "Kyiv City", 50.45, 30.52},
      {"Новосибирск", "RU", "Novosibirsk Oblast", 55.03, 82.92},
      {"Минск", "BY", "Minsk City", 53.90, 27.57},
      {"София", "BG", "Sofia-Capital", 42.70, 23.32},
      {"Београд", "RS", "Central Serbia", 44.82, 20.46},
      {"Лондон", "GB", "England", 51.51, -0.13},
      {"Париж", "FR", "Île-de-France", 48.86, 2.35},
      {"Αθήνα", "GR", "Attica", 37.98, 23.73},
      {"Αθηνα", "GR", "Attica", 37.98, 23.73},
      {"ΑΘΉΝΑ", "GR", "Attica", 37.98, 23.73},
      {"Θεσσαλονίκη", "GR", "Central Macedonia", 40.64, 22.94},
      {"القاهرة", "EG", "Cairo", 30.04, 31.24},
      {"الرياض", "SA", "Riyadh Region", 24.69, 46.72},
      {"دبي", "AE", "Dubai", 25.26, 55.31},
      {"بغداد", "IQ", "Baghdad", 33.31, 44.37},
      {"بيروت", "LB", "Beirut", 33.89, 35.50},
      {"ירושלים", "IL", "Jerusalem", 31.78, 35.22},
      {"תל אביב", "IL", "Tel Aviv", 32.07, 34.78},
      {"חיפה", "IL", "Haifa", 32.79, 34.99},
      {"मुंबई", "IN", "Maharashtra", 19.08, 72.88},
      {"दिल्ली", "IN", "Delhi", 28.65, 77.23},
      {"कोलकाता", "IN", "West Bengal", 22.57, 88.36},
      {"กรุงเทพมหานคร", "TH", "Bangkok", 13.75, 100.50},
      {"กรุงเทพ", "TH", "Bangkok", 13.75, 100.50},
      {"เชียงใหม่", "TH", "Chiang Mai", 18.79, 98.98},
      {"東京", "JP", "Tokyo", 35.69, 139.69},
      {"大阪", "JP", "Osaka", 34.69, 135.50},
      {"京都", "JP", "Kyoto", 35.01, 135.77},
      {"北京", "CN", "Beijing", 39.90, 116.41},
      {"上海", "CN", "Shanghai", 31.23, 121.47},
      {"香港", "HK", "Central and Western", 22.32, 114.17},
      {"台北", "TW", "Taiwan", 25.05, 121.53},
      {"서울", "KR", "Seoul", 37.57, 126.98},
      {"부산", "KR", "Busan", 35.18, 129.08},
      {"ローマ", "IT", "Lazio", 41.90, 12.48},
      {"パリ", "FR", "Île-de-France", 48.86, 2.35},
      {"トロント", "CA", "Ontario", 43.65, -79.38},
      {"파리", "FR", "Île-de-France", 48.86, 2.35},
      {"ＴＯＫＹＯ", "JP", "Tokyo", 35.69, 139.69},
      {"Saigon", "VN", nullptr, 10.78, 106.70},
      // The region codes of Viet Nam in the data are those of another list ("Saigon" is in Ho Chi Minh
      // City, the data's region Lạng Sơn): its region is not compared.
      {"Cincinatti", "US", "Ohio", 39.10, -84.51},  // a misspelling GeoNames has as an alternate name
      // Decomposed (NFD, as macOS keyboards give it), with a byte order mark or zero-width characters,
      // in full-width letters, with Arabic vowel marks, decomposed Hangul, a full-width comma.
      {"Zu\u0308rich", "CH", "Zurich", 47.38, 8.54},
      {"Mu\u0308nchen", "DE", "Bavaria", 48.14, 11.58},
      {"Sa\u0303o Paulo", "BR", "São Paulo", -23.55, -46.63},
      {"\uFEFFOslo", "NO", "Oslo", 59.91, 10.75},
      {"Os\u200Blo", "NO", "Oslo", 59.91, 10.75},
      {"Trom\u00ADs\u00F8", "NO", "", 69.65, 18.96},
      {"Ки\u0456\u0308в", "UA", "Kyiv City", 50.45, 30.52},
      {"Αθη\u0301να", "GR", "Attica", 37.98, 23.73},
      {"\u0627\u0644\u0642\u064E\u0627\u0647\u0650\u0631\u064E\u0629", "EG", "Cairo", 30.04, 31.24},
      {"\u1109\u1165\u110B\u116E\u11AF", "KR", "Seoul", 37.57, 126.98},
      {"\uFF2D\uFF55\uFF4D\uFF42\uFF41\uFF49", "IN", "Maharashtra", 19.08, 72.88},
      {"Portland\uFF0C OR", "US", "Oregon", 45.52, -122.68},
      {"東京\u3001日本", "JP", "Tokyo", 35.69, 139.69},
};

TEST(GazetteerNames, NamesAsPeopleTypeThem) {
  std::size_t found = 0;
  for (const TypedName& c : kTypedNames) {
    const std::vector<Place> places = gazetteer::findPlaces(c.text);
    // Records the failure and goes on, so one run lists every name that isn't found; an ASSERT
    // would end the test at the first.
    if (places.empty()) {
      ADD_FAILURE() << c.text << ": not found";
      continue;
    }
    const Place& place = places.front();
    const double kilometres = gazetteer::greatCircleKilometres(place.point, {c.latitude, c.longitude});
    // The three conditions cover different mistakes. Country and region catch a namesake
    // elsewhere, such as Portland in Maine for Portland in Oregon, and the distance catches a
    // namesake within the same region or a place with wrong coordinates. Exactly 30 km already
    // fails.
    const bool right = place.country == c.country && (c.region == nullptr || place.region == c.region) && kilometres < 30.0;
    EXPECT_TRUE(right) << c.text << " found " << gazetteer::placeLabel(place) << ", " << kilometres << " km away";
    found += right ? 1 : 0;
  }
  std::cout << "[ names ] " << found << " of " << std::size(kTypedNames) << " typed names found\n";
  // Guards the size of the table, not the success rate: it fails if rows are removed until fewer
  // than 150 are left. Failed lookups are reported by the checks in the loop.
  EXPECT_GE(std::size(kTypedNames), 150u);
}

// Misspelt names find nothing, and the "Did you mean" line offers the place meant, in any script.
TEST(GazetteerNames, MisspeltNamesOfferThePlaceMeant) {
  // The slips are of several kinds: a letter left out ("Amsterdm"), one doubled ("Barcelonna"),
  // one replaced ("Johannesberg") and two exchanged ("Mosocw"). The offered label is built from
  // the place's main name, so a misspelling in Cyrillic or Arabic script is still answered with
  // "Moscow, Moscow, RU" or "Cairo, Cairo, EG".
  const struct {
    const char* text;
    const char* offered;  // a label among the suggestions
  } cases[] = {
      {"Amsterdm", "Amsterdam, North Holland, NL"},      {"Barcelonna", "Barcelona, Catalonia, ES"},
      {"Philadelpia", "Philadelphia, Pennsylvania, US"}, {"Johannesberg", "Johannesburg, Gauteng, ZA"},
      {"Albuquerqe", "Albuquerque, New Mexico, US"},     {"Mosocw", "Moscow, Moscow, RU"},
      {"Edinbrugh", "Edinburgh, Scotland, GB"},          {"Stocholm", "Stockholm, Stockholm, SE"},
      {"Zu\u0308richh", "Zürich, Zurich, CH"},            {"Мосвка", "Moscow, Moscow, RU"},
      {"Санкт-Петербур", "Saint Petersburg, St.-Petersburg, RU"}, {"Αθηνάα", "Athens, Attica, GR"},
      {"القاهره", "Cairo, Cairo, EG"},                    {"東亰", "Tokyo, Tokyo, JP"},
      {"서욿", "Seoul, Seoul, KR"},                       {"ירושליים", "Jerusalem, Jerusalem, IL"},
      {"मुंबाई", "Mumbai, Maharashtra, IN"},              {"เชียงใหม", "Chiang Mai, Chiang Mai, TH"},
  };
  for (const auto& c : cases) {
    // The search itself must not guess. If a misspelling ever became an alternate name in the
    // data, as "Cincinatti" is in the table above, its row would fail here and need another
    // misspelling.
    EXPECT_TRUE(gazetteer::findPlaces(c.text).empty()) << c.text;
    const std::vector<std::string> offered = gazetteer::closestPlaceLabels(c.text);
    // The label may stand anywhere in the list, so the order of the suggestions is left open here.
    // It must match in full, with region and country.
    EXPECT_NE(std::find(offered.begin(), offered.end(), c.offered), offered.end()) << c.text;
  }
}

// The ranking: a name typed with its accents first; a great city by one of its other names before a
// town whose own name it is; two places of a similar size are told apart.
TEST(GazetteerNames, TheRankingFollowsWhatWasTyped) {
  // The same name is asked for with and without its accent, to show that the accent outranks the
  // population. The Philippine Cadiz wins the plain spelling below, yet comes second here, where
  // the Spanish city alone matches as typed.
  const std::vector<gazetteer::PlaceMatch> accented = gazetteer::matchPlaces("Cádiz");
  // The size is asserted before each pair is read, because indexing past the end of a vector is
  // undefined.
  ASSERT_GE(accented.size(), 2u);
  EXPECT_EQ(accented[0].place.country, "ES");
  EXPECT_TRUE(accented[0].asTyped);
  EXPECT_FALSE(accented[1].asTyped);  // Cadiz, Philippines: by folding only
  // The accent has settled the choice, so the two are not similar matches here, although the same
  // two leading countries are similar once the accent is left out.
  EXPECT_FALSE(gazetteer::similarMatches(accented[0], accented[1]));
  const std::vector<gazetteer::PlaceMatch> plain = gazetteer::matchPlaces("Cadiz");
  ASSERT_GE(plain.size(), 2u);
  EXPECT_EQ(plain[0].place.country, "PH");  // both as typed: the more populous
  // With the accent gone nothing but size separates the two, and they are near enough for the
  // first place not to be a clear winner.
  EXPECT_TRUE(gazetteer::similarMatches(plain[0], plain[1]));
  const std::vector<gazetteer::PlaceMatch> roma = gazetteer::matchPlaces("Roma");
  ASSERT_GE(roma.size(), 2u);
  // Rome is listed under its English name and is reached by another of its names, while the town
  // in Texas is really called Roma. The city still leads because its reduced weight is larger than
  // the town's.
  EXPECT_EQ(roma[0].place.name, "Rome");
  // A match by another name counts for an eighth of the population: 2 400 000 people would weigh
  // as much as 300 000 under the place's own name. The factor is part of the ranking's contract,
  // so a change to it in the gazetteer has to be made here too.
  EXPECT_DOUBLE_EQ(roma[0].peopleWeighted, roma[0].place.population / 8.0);
  // The town stays in the list behind the city, so a caller can still offer it.
  EXPECT_EQ(gazetteer::placeLabel(roma[1].place), "Roma, Texas, US");
  const std::vector<gazetteer::PlaceMatch> portland = gazetteer::matchPlaces("Portland");
  ASSERT_GE(portland.size(), 2u);
  // The counterpart to plain Cadiz: several places answer to the name, but the first is far enough
  // ahead not to be called similar to the second.
  EXPECT_FALSE(gazetteer::similarMatches(portland[0], portland[1]));
}

TEST(GazetteerNames, AccentFormsKeepTheMarks) {
  // Keeping accents must not mean keeping the byte form. The u followed by a combining diaeresis
  // and the single character ü have to give the same text, otherwise a name typed in decomposed
  // form would not count as typed with its accents.
  EXPECT_EQ(gazetteer::foldName("Zu\u0308rich", gazetteer::Accents::Keep), gazetteer::foldName("Zürich", gazetteer::Accents::Keep));
  // The ranking test above needs this difference: if both spellings folded alike in this mode,
  // Cádiz in Spain could not be preferred for the accented form.
  EXPECT_NE(gazetteer::foldName("Cádiz", gazetteer::Accents::Keep), gazetteer::foldName("Cadiz", gazetteer::Accents::Keep));
  // Without the second argument the marks are dropped, in Greek as in Latin script, and the
  // capitals become small letters.
  EXPECT_EQ(gazetteer::foldName("ΑΘΉΝΑ"), "αθηνα");
  // Abbreviations are written out with or without their full stop, and also before a hyphen. "Ste"
  // becomes "sainte", not "saint", so the feminine form stays a word of its own.
  EXPECT_EQ(gazetteer::foldName("Ft. Worth"), "fort worth");
  EXPECT_EQ(gazetteer::foldName("Mt Gambier"), "mount gambier");
  EXPECT_EQ(gazetteer::foldName("Ste-Foy"), "sainte foy");
  EXPECT_EQ(gazetteer::foldName("\uFF34\uFF2F\uFF2B\uFF39\uFF2F"), "tokyo");
}

TEST(GazetteerNames, PlaceTitlesGiveThePoint) {
  const std::vector<Place> tromso = gazetteer::findPlaces("Tromsø");
  ASSERT_FALSE(tromso.empty());
  // A place without a region gives no empty field between the commas: the country follows the name
  // directly. The point is rounded to two decimals.
  EXPECT_EQ(gazetteer::placeTitle(tromso.front()), "Tromsø, NO (69.65 N, 18.96 E)");
  const std::vector<Place> lima = gazetteer::findPlaces("Lima, PE");
  ASSERT_FALSE(lima.empty());
  // The southern and western hemispheres appear as S and W with positive numbers, so no minus sign
  // is expected: a latitude near -12.04 reads "12.04 S".
  EXPECT_EQ(gazetteer::placeTitle(lima.front()), "Lima, Lima Province, PE (12.04 S, 77.03 W)");
}

// The fields of one line of a CSV file (fields in double quotes may hold commas).
std::vector<std::string> csvFields(const std::string& line) {
  // Starts with one empty field, so that fields.back() is valid from the first character. An empty
  // line therefore gives one empty field, not none.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      // A quotation mark switches the state and isn't copied. A doubled mark inside a field
      // switches twice and adds nothing to the text.
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      // A comma outside quotes opens the next field at once, so empty fields and a trailing comma
      // are counted: a,"b,c", gives the three fields a, then b,c and then an empty one. The caller
      // relies on this when it checks for ten columns.
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The program folds a typed name as the generator folded the names it indexed: every tenth place
// of data/places.csv is found by each of its names, ASCII name and alternate names (names with a
// comma are left out: a comma, also an Arabic, ideographic or full-width one, starts a country or
// region).
TEST(GazetteerNames, EveryPlaceIsFoundByItsNames) {
  // Reads the table from the source tree, whose path the build supplies as a macro, so the test
  // needs the sources on the machine where it runs.
  std::ifstream in(std::string(VELKARIS_SOURCE_DIR) + "/data/places.csv");
  std::string line;
  // Takes the heading line out of the way, and at the same time stops the test if the file is
  // missing or empty, which would otherwise pass with no names checked.
  ASSERT_TRUE(std::getline(in, line));
  // Strings and not single characters, because the three other commas take several bytes each in
  // UTF-8 and a search for one char could not find them.
  constexpr const char* kCommas[] = {",", "\u060C", "\u3001", "\uFF0C"};
  std::vector<std::string> misses;
  for (std::size_t row = 0; std::getline(in, line); ++row) {
    // Row 0 is the first line after the heading, so rows 0, 10, 20 and so on are checked. The
    // count goes by lines of the file, not by lines tested.
    if (row % 10 != 0) continue;
    const std::vector<std::string> fields = csvFields(line);
    // Must come before the fields are read by number: the code below goes up to index 9, the tenth
    // column.
    ASSERT_EQ(fields.size(), 10u) << line;
    const std::string& placeName = fields[0];
    const double latitude = std::stod(fields[4]);
    std::vector<std::string> typed = {placeName, fields[8]};
    for (std::size_t start = 0; !fields[9].empty() && start <= fields[9].size();) {
      // The last name has no bar after it, so find() gives npos, and min() turns that into the end
      // of the text. Without it bar + 1 would wrap round to 0 and the loop would start over for
      // ever. For "a|b" the bounds are 0 to 1 and 2 to 3, then start is 4, past the size of 3, and
      // the loop ends.
      const std::size_t bar = std::min(fields[9].find('|', start), fields[9].size());
      typed.push_back(fields[9].substr(start, bar - start));
      start = bar + 1;
    }
    for (const std::string& name : typed) {
      // Such a name could not be typed as it stands: findPlaces() would take the part after the
      // comma for a country or region.
      if (std::any_of(std::begin(kCommas), std::end(kCommas),
                      [&](const char* comma) { return name.find(comma) != std::string::npos; })) {
        continue;
      }
      const std::vector<Place> places = gazetteer::findPlaces(name);
      // Looks through the whole result, not just its first entry, because a small place often
      // shares its name with a larger one that is ranked before it.
      const bool found = std::any_of(places.begin(), places.end(), [&](const Place& place) {
        // Name and country alone can fit several places, so the latitude tells them apart. It is
        // compared with a tolerance of 1e-4 degree, about 11 m, since the index need not hold the
        // same digits as the text of the table.
        return place.name == placeName && place.country == fields[2] && std::fabs(place.point.latitude - latitude) < 1e-4;
      });
      if (!found) misses.push_back(name + " (" + placeName + ")");
    }
  }
  std::string list;
  // Prints ten names at most, so that a general fault in the folding doesn't flood the log; the
  // message still gives the full number.
  for (std::size_t i = 0; i < misses.size() && i < 10; ++i) list += " " + misses[i] + ";";
  EXPECT_TRUE(misses.empty()) << misses.size() << " names not found:" << list;
}

TEST(GazetteerNames, UnknownNamesOfferTheClosestOnes) {
  // Here the order matters, unlike in the test of misspelt names: the closest label has to be the
  // first.
  EXPECT_EQ(gazetteer::closestPlaceLabels("Trondheimm").front(), "Trondheim, Trøndelag, NO");
  // The city is right and the qualifier is unknown. The suggestion comes from the city part, so
  // the user is shown the Paris in France instead of nothing.
  EXPECT_EQ(gazetteer::closestPlaceLabels("Paris, ZZ").front(), "Paris, Île-de-France, FR");
  // There is a limit to how far a suggestion may be from the text: when nothing is near, the list
  // is empty.
  EXPECT_TRUE(gazetteer::closestPlaceLabels("Qqqqqqqqqq").empty());
  // No text, and a qualifier without a city, both find nothing; ", FR" must not return the places
  // of France.
  EXPECT_TRUE(gazetteer::findPlaces("").empty());
  EXPECT_TRUE(gazetteer::findPlaces(", FR").empty());
}

TEST(GazetteerZones, NearestPlaceSeaAndBoundaries) {
  // The point lies 0.03 degree north and 0.03 degree east of the town at 69.65, 18.96. That is
  // about 3.3 km north but just 1.2 km east, because the meridians are close together at this
  // latitude, so some 3.5 km in all, inside the 4 km plus or minus 1 expected below.
  const gazetteer::ZoneFinding tromso = gazetteer::zoneAt({69.68, 18.99});
  EXPECT_EQ(tromso.zone, "Europe/Oslo");
  EXPECT_EQ(tromso.basis, gazetteer::ZoneBasis::NearestPlace);
  EXPECT_EQ(tromso.nearest.place.name, "Tromsø");
  EXPECT_NEAR(tromso.nearest.kilometres, 4.0, 1.0);
  // Mid-Atlantic, mid-Pacific on both sides of the date line, Southern Ocean.
  const struct {
    // The signs in the Etc names are the reverse of the usual ones: Etc/GMT+3 is three hours
    // behind UTC. For longitude -40 the division by 15 gives -2.67, rounded -3, hence GMT+3; for
    // 175 it gives 11.67, rounded 12, hence GMT-12.
    double latitude, longitude;
    const char* zone;
  } seas[] = {{30.0, -40.0, "Etc/GMT+3"}, {0.0, -172.0, "Etc/GMT+11"}, {-40.0, -150.0, "Etc/GMT+10"}, {10.0, 175.0, "Etc/GMT-12"},
              {-60.0, 90.0, "Etc/GMT-6"}, {45.0, -30.0, "Etc/GMT+2"}};
  for (const auto& sea : seas) {
    const gazetteer::ZoneFinding found = gazetteer::zoneAt({sea.latitude, sea.longitude});
    EXPECT_EQ(found.zone, sea.zone) << sea.latitude << " " << sea.longitude;
    EXPECT_EQ(found.basis, gazetteer::ZoneBasis::Sea);
    // The nearest place is reported even when it lies too far away to decide the zone. Its
    // distance must be beyond the reach, which shows that the sea was chosen for lack of a near
    // place.
    EXPECT_GT(found.nearest.kilometres, gazetteer::kNearestPlaceReachKilometres);
  }
  // An Antarctic station, far from every place, from the boundaries.
  const gazetteer::ZoneFinding casey = gazetteer::zoneAt({-66.28, 110.52});
  EXPECT_EQ(casey.zone, "Antarctica/Casey");
  // The basis is checked along with the zone, because a far point on land must not be treated as
  // sea: from the longitude alone, 110.52 / 15 = 7.37 would give Etc/GMT-7.
  EXPECT_EQ(casey.basis, gazetteer::ZoneBasis::Boundaries);
}

TEST(GazetteerZones, NauticalZonesFollowTheLongitude) {
  // The values sit at the edges of the bands, which are 15 degrees wide and centred on multiples
  // of 15. 7.4 is still in the band of 0, whose name has no number, while 7.5 already belongs to
  // the next. Longitudes 180 and -180 are the same meridian but keep their own sides of the date
  // line, so they give zones 24 hours apart.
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
  // Name and zone lookups take turns, so that one kind would disturb the other if they shared
  // changing state. The points move north in steps of 0.001 degree, about 111 m, from 59.9 to
  // 59.949, and must stay in the same zone throughout.
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(gazetteer::findPlaces("Tromsø").empty());
    EXPECT_EQ(gazetteer::zoneAt({59.9 + i * 0.001, 10.7}).zone, "Europe/Oslo");
  }
}
