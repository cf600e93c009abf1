#include "location/gazetteer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <optional>

#include "location/generated/places.h"
#include "location/zone_hints.h"
#include "constants/constants.h"

namespace gazetteer {

namespace {

using namespace gazetteer_data;

constexpr std::size_t kRowCount = std::size(kPlaceRows);
constexpr double kEarthRadiusKilometres = constants::kEarthMeanRadiusKm;
constexpr double kDegree = constants::kRadiansPerDegree;

// The text of row i, without its line end (the rows' texts follow one another in row order).
std::string_view rowText(std::size_t i) {
  const std::size_t begin = kPlaceRows[i].text;
  const std::size_t end = i + 1 < kRowCount ? kPlaceRows[i + 1].text : sizeof(kPlaceText) - 1;
  return std::string_view(kPlaceText).substr(begin, end - 1 - begin);
}

// The name of a row's text, before its other names.
std::string_view rowName(std::string_view text) { return text.substr(0, text.find('\t')); }

// How a row's names hold a folded city: which of its names, and whether with the accents typed.
struct NameMatch {
  bool own = false;      // the place's own name or its ASCII form (else an alternate name)
  bool asTyped = false;  // the accent forms agree too
};

// Calls `visit(name, own)` for each name of a row's text: its own names, then after an empty name
// its alternate names.
template <typename Visit>
void forEachName(std::string_view text, Visit visit) {
  bool own = true;
  while (true) {
    const std::size_t tab = text.find('\t');
    const std::string_view name = text.substr(0, tab);
    if (name.empty()) {
      own = false;
    } else {
      visit(name, own);
    }
    if (tab == std::string_view::npos) return;
    text.remove_prefix(tab + 1);
  }
}

// The best way a row names the city (as typed before folded only, own names before alternate
// ones); nothing when none of its names folds to the city.
std::optional<NameMatch> rowNameMatch(std::size_t row, const std::string& city, const std::string& cityAccents) {
  std::optional<NameMatch> best;
  forEachName(rowText(row), [&](std::string_view name, bool own) {
    if (foldName(name) != city) return;
    const NameMatch match{own, foldName(name, Accents::Keep) == cityAccents};
    if (!best || std::pair(match.asTyped, match.own) > std::pair(best->asTyped, best->own)) best = match;
  });
  return best;
}

// FNV-1a, 32 bits, of the key's bytes (the generator hashes the folded names the same way).
std::uint32_t keyHash(std::string_view key) {
  std::uint32_t value = 2166136261u;
  for (const char c : key) value = (value ^ static_cast<unsigned char>(c)) * 16777619u;
  return value;
}

// Every row with a name that folds to the city, once each, in row order: the rows of the city's
// hash bucket, checked.
std::vector<std::pair<std::size_t, NameMatch>> rowsWithName(const std::string& city, const std::string& cityAccents) {
  std::vector<std::pair<std::size_t, NameMatch>> rows;
  const std::uint32_t bucket = keyHash(city) % kKeyHashBucketCount;
  for (std::uint32_t k = kKeyHashBuckets[bucket]; k < kKeyHashBuckets[bucket + 1]; ++k) {
    if (const auto match = rowNameMatch(kRowsByKeyHash[k], city, cityAccents)) rows.emplace_back(kRowsByKeyHash[k], *match);
  }
  return rows;
}

Coordinates rowPoint(const PlaceRow& row) {
  return {static_cast<double>(row.latitudeE5) / 1e5, static_cast<double>(row.longitudeE5) / 1e5};
}

Place placeOfRow(std::size_t i) {
  const PlaceRow& row = kPlaceRows[i];
  const PlaceRegion& region = kPlaceRegions[row.region];
  const std::string_view text = rowText(i);
  return Place{std::string(rowName(text)), region.name, region.country, rowPoint(row),
               row.population, kPlaceZones[row.zone]};
}

// Whether a folded qualifier names the row's country (code, or one of the country's names) or its
// region (name, or a code of letters such as the US states' "TX", or an abbreviation such as "NSW").
bool qualifierMatches(const PlaceRow& row, const std::string& qualifier) {
  const PlaceRegion& region = kPlaceRegions[row.region];
  if (foldName(region.country) == qualifier || (region.name[0] != '\0' && foldName(region.name) == qualifier) ||
      (region.abbreviation[0] != '\0' && foldName(region.abbreviation) == qualifier)) {
    return true;
  }
  const std::string code = foldName(region.code);
  if (!code.empty() && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
      code == qualifier) {
    return true;
  }
  return std::any_of(std::begin(kPlaceCountries), std::end(kPlaceCountries), [&](const PlaceCountry& country) {
    return country.key == qualifier && std::string_view(country.code) == region.country;
  });
}

// The folded city (and its accent form) and the folded qualifiers of a text ("Portland, Oregon" ->
// "portland", {"oregon"}). The commas of other scripts separate as ',' does.
struct Query {
  std::string city;
  std::string cityAccents;
  std::vector<std::string> qualifiers;
};

Query readQuery(std::string_view typed) {
  std::string text;
  while (!typed.empty()) {
    std::size_t length = 1;
    for (const std::string_view comma : {"\uFF0C", "\u3001", "\u060C"}) {  // full-width, ideographic, Arabic
      if (typed.substr(0, comma.size()) == comma) length = comma.size();
    }
    text += length > 1 ? ',' : typed[0];
    typed.remove_prefix(length);
  }
  Query query;
  std::size_t start = 0;
  for (bool first = true; start <= text.size(); first = false) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    const std::string_view raw = std::string_view(text).substr(start, comma - start);
    std::string part = foldName(raw);
    if (first) {
      query.city = std::move(part);
      query.cityAccents = foldName(raw, Accents::Keep);
    } else if (!part.empty()) {
      query.qualifiers.push_back(std::move(part));
    }
    start = comma + 1;
  }
  return query;
}

// The weight of a match: the place's people, an eighth of them for an alternate name only.
double peopleWeighted(std::size_t row, const NameMatch& match) {
  return static_cast<double>(kPlaceRows[row].population) * (match.own ? 1.0 : 0.125);
}

// The rows whose names hold the city, with all qualifiers matching when `qualified`, ranked as
// matchPlaces says (the rows are in order of population, so equals stay in that order).
std::vector<std::pair<std::size_t, NameMatch>> matchingRows(const Query& query, bool qualified) {
  std::vector<std::pair<std::size_t, NameMatch>> rows;
  if (query.city.empty()) return rows;
  for (const auto& [i, match] : rowsWithName(query.city, query.cityAccents)) {
    if (qualified && !std::all_of(query.qualifiers.begin(), query.qualifiers.end(),
                                  [&row = kPlaceRows[i]](const std::string& q) { return qualifierMatches(row, q); })) {
      continue;
    }
    rows.emplace_back(i, match);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    if (a.second.asTyped != b.second.asTyped) return a.second.asTyped;
    return peopleWeighted(a.first, a.second) > peopleWeighted(b.first, b.second);
  });
  return rows;
}

// The code point of the UTF-8 sequence at the start of text and its length; a byte that starts no
// valid sequence stands for itself (kNotCharacter, length 1).
constexpr char32_t kNotCharacter = 0x110000;
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || length > text.size()) return {kNotCharacter, 1};
  char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {kNotCharacter, 1};
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  return {code, length};
}

void appendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Conjoining Hangul letters composed as Unicode composes them (NFC, chapter 3.12): a leading
// consonant and a vowel make a syllable, which takes a trailing consonant after it.
constexpr char32_t kHangulFirst = 0xAC00, kLeading = 0x1100, kVowel = 0x1161, kTrailing = 0x11A7;
constexpr char32_t kSyllableCount = 11172, kVowelCount = 21, kTrailingCount = 28;

bool composeHangul(char32_t& last, char32_t code) {
  if (code >= kVowel && code < kVowel + kVowelCount && last >= kLeading && last < kLeading + 19) {
    last = kHangulFirst + ((last - kLeading) * kVowelCount + code - kVowel) * kTrailingCount;
    return true;
  }
  if (code > kTrailing && code < kTrailing + kTrailingCount && last >= kHangulFirst &&
      last < kHangulFirst + kSyllableCount && (last - kHangulFirst) % kTrailingCount == 0) {
    last += code - kTrailing;
    return true;
  }
  return false;
}

// The folded form of one character that is not ASCII: its run's entry, or the character itself.
void appendFolded(std::string& out, char32_t code, std::string_view raw, Accents accents) {
  const auto* run = std::lower_bound(std::begin(kFoldRuns), std::end(kFoldRuns), code,
                                     [](const FoldRun& r, char32_t c) { return r.last < c; });
  if (run != std::end(kFoldRuns) && run->first <= code) {
    out += accents == Accents::Keep ? run->accented : run->folded;
  } else if (code == kNotCharacter) {
    out += raw;
  } else {
    appendUtf8(out, code);
  }
}

// The word a folded word stands for: "St. Louis" is "Saint Louis", "Sankt Gallen" "Saint Gallen",
// "Mt. Gambier" "Mount Gambier" (the generator's table, by which the places' names were folded).
std::string_view wordMeant(std::string_view word) {
  for (const MeantWord& meant : kMeantWords) {
    if (word == meant.word) return meant.meant;
  }
  return word;
}

// The characters of a UTF-8 text (a byte that is no character counts as one).
std::u32string characters(std::string_view text) {
  std::u32string codes;
  while (!text.empty()) {
    const auto [code, length] = decodeUtf8(text);
    codes += code;
    text.remove_prefix(length);
  }
  return codes;
}

}  // namespace

std::string placeLabel(const Place& place) {
  return place.name + ", " + (place.region.empty() ? "" : place.region + ", ") + place.country;
}

std::string placeTitle(const Place& place) {
  char point[64];
  std::snprintf(point, sizeof point, " (%.2f %c, %.2f %c)", std::fabs(place.point.latitude),
                place.point.latitude < 0 ? 'S' : 'N', std::fabs(place.point.longitude),
                place.point.longitude < 0 ? 'W' : 'E');
  return placeLabel(place) + point;
}

std::string foldName(std::string_view text, Accents accents) {
  // The characters, Hangul letters composed; a byte that is no character is kept with its bytes.
  std::vector<std::pair<char32_t, std::string_view>> characters;
  while (!text.empty()) {
    const auto [code, length] = decodeUtf8(text);
    if (characters.empty() || !composeHangul(characters.back().first, code)) {
      characters.emplace_back(code, text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  std::string spaced;
  for (const auto& [code, raw] : characters) {
    if (code >= 0x80) {
      appendFolded(spaced, code, raw, accents);
    } else if (code >= 'A' && code <= 'Z') {
      spaced += static_cast<char>(code - 'A' + 'a');
    } else if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) {
      spaced += static_cast<char>(code);
    } else {
      spaced += ' ';
    }
  }
  std::string folded;
  for (std::size_t start = spaced.find_first_not_of(' '); start != std::string::npos;
       start = spaced.find_first_not_of(' ', start)) {
    const std::size_t end = std::min(spaced.find(' ', start), spaced.size());
    if (!folded.empty()) folded += ' ';
    folded += wordMeant(std::string_view(spaced).substr(start, end - start));
    start = end;
  }
  return folded;
}

std::vector<PlaceMatch> matchPlaces(std::string_view text) {
  std::vector<PlaceMatch> places;
  for (const auto& [i, match] : matchingRows(readQuery(text), true)) {
    places.push_back({placeOfRow(i), match.asTyped, peopleWeighted(i, match)});
  }
  return places;
}

std::vector<Place> findPlaces(std::string_view text) {
  std::vector<Place> places;
  for (PlaceMatch& match : matchPlaces(text)) places.push_back(std::move(match.place));
  return places;
}

bool similarMatches(const PlaceMatch& first, const PlaceMatch& second) {
  return first.asTyped == second.asTyped && second.peopleWeighted * 2.0 >= first.peopleWeighted;
}

std::vector<std::string> closestPlaceLabels(std::string_view text, std::size_t count) {
  const Query query = readQuery(text);
  std::vector<std::string> labels;
  for (const auto& [i, match] : matchingRows(query, false)) {
    if (labels.size() < count) labels.push_back(placeLabel(placeOfRow(i)));
  }
  if (!labels.empty() || query.city.empty()) return labels;
  const std::u32string city = characters(query.city);
  const std::size_t limit = std::clamp<std::size_t>(city.size() / 3, 1, 3);
  // A city in another script is compared with the alternate names not written in Latin letters.
  const bool otherScript = std::any_of(query.city.begin(), query.city.end(), [](char c) { return (c & 0x80) != 0; });
  std::vector<std::pair<std::size_t, std::size_t>> found;  // (distance, row)
  for (std::size_t i = 0; i < kRowCount; ++i) {
    std::size_t best = limit + 1;
    forEachName(rowText(i), [&](std::string_view name, bool own) {
      if (!own && (!otherScript || (name[0] & 0x80) == 0)) return;
      const std::u32string key = characters(foldName(name));
      const std::size_t gap = key.size() > city.size() ? key.size() - city.size() : city.size() - key.size();
      if (gap <= limit) best = std::min(best, editDistance(city, key));
    });
    if (best <= limit) found.emplace_back(best, i);
  }
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t k = 0; k < found.size() && labels.size() < count; ++k) {
    labels.push_back(placeLabel(placeOfRow(found[k].second)));
  }
  return labels;
}

double greatCircleKilometres(Coordinates a, Coordinates b) {
  const double dLat = (b.latitude - a.latitude) * kDegree;
  const double dLon = (b.longitude - a.longitude) * kDegree;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(a.latitude * kDegree) * std::cos(b.latitude * kDegree) * std::sin(dLon / 2) * std::sin(dLon / 2);
  return 2.0 * kEarthRadiusKilometres * std::asin(std::min(1.0, std::sqrt(h)));
}

NearestPlace nearestPlace(Coordinates point) {
  // Outwards from the point's latitude in the rows sorted by latitude, on both sides, until the
  // difference in latitude alone (a lower bound of the distance) exceeds the best distance found.
  constexpr double kKilometresPerDegree = kEarthRadiusKilometres * kDegree;
  const auto latitudeOf = [](std::uint16_t row) { return static_cast<double>(kPlaceRows[row].latitudeE5) / 1e5; };
  const auto* first = std::begin(kRowsByLatitude);
  const auto* last = std::end(kRowsByLatitude);
  const auto* middle = std::lower_bound(first, last, point.latitude,
                                        [&](std::uint16_t row, double latitude) { return latitudeOf(row) < latitude; });
  std::size_t best = 0;
  double bestKilometres = INFINITY;
  const auto consider = [&](std::uint16_t row) {
    if (std::abs(latitudeOf(row) - point.latitude) * kKilometresPerDegree >= bestKilometres) return false;
    const double kilometres = greatCircleKilometres(point, rowPoint(kPlaceRows[row]));
    if (kilometres < bestKilometres) {
      best = row;
      bestKilometres = kilometres;
    }
    return true;
  };
  for (const auto* up = middle; up != last && consider(*up); ++up) {
  }
  for (const auto* down = middle; down != first && consider(*(down - 1)); --down) {
  }
  return {placeOfRow(best), bestKilometres};
}

std::string nauticalZone(double longitudeDegrees) {
  const int hours = std::clamp(static_cast<int>(std::floor((longitudeDegrees + 7.5) / 15.0)), -12, 12);
  if (hours == 0) return "Etc/GMT";
  return std::string("Etc/GMT") + (hours > 0 ? "-" : "+") + std::to_string(std::abs(hours));
}

ZoneFinding zoneAt(Coordinates point) {
  ZoneFinding finding{{}, ZoneBasis::NearestPlace, nearestPlace(point)};
  if (finding.nearest.kilometres <= kNearestPlaceReachKilometres) {
    finding.zone = finding.nearest.place.zone;
    return finding;
  }
  const int row = std::clamp(static_cast<int>(std::floor(point.latitude + 90.0)), 0, 179);
  const int column = std::clamp(static_cast<int>(std::floor(point.longitude + 180.0)), 0, 359);
  std::uint16_t zone = kSeaZone;
  for (std::size_t r = kZoneGridRows[row]; r < kZoneGridRows[row + 1] && kZoneGridRuns[r].column <= column; ++r) {
    zone = kZoneGridRuns[r].zone;
  }
  if (zone == kSeaZone) {
    finding.zone = nauticalZone(point.longitude);
    finding.basis = ZoneBasis::Sea;
  } else {
    finding.zone = kPlaceZones[zone];
    finding.basis = ZoneBasis::Boundaries;
  }
  return finding;
}

}  // namespace gazetteer
