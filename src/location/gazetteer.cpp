#include "location/gazetteer.h"

#include <algorithm>
#include <cmath>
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

// The name of a row's text, before its keys.
std::string_view rowName(std::string_view text) { return text.substr(0, text.find('\t')); }

// Whether a name with its ASCII capitals made small is the key (a name that is its own key is not
// repeated among the keys).
bool nameIsKey(std::string_view name, std::string_view key) {
  if (name.size() != key.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? static_cast<char>(name[i] - 'A' + 'a') : name[i];
    if (c != key[i]) return false;
  }
  return true;
}

// How a row's keys hold a key: as one of the place's own names, or as an alternate name.
enum class KeyMatch { OwnName, Alternate };

// FNV-1a, 32 bits, of the key's bytes (the generator hashes the keys the same way).
std::uint32_t keyHash(std::string_view key) {
  std::uint32_t value = 2166136261u;
  for (const char c : key) value = (value ^ static_cast<unsigned char>(c)) * 16777619u;
  return value;
}

// How a row holds a key: as one of its own names, as an alternate name, or not at all. The row's
// keys follow its name, each after a tab; an empty key separates its own from the alternate ones.
std::optional<KeyMatch> rowKeyMatch(std::size_t row, std::string_view key) {
  std::string_view text = rowText(row);
  if (nameIsKey(rowName(text), key)) return KeyMatch::OwnName;
  KeyMatch kind = KeyMatch::OwnName;
  for (std::size_t tab = text.find('\t'); tab != std::string_view::npos; tab = text.find('\t')) {
    text.remove_prefix(tab + 1);
    const std::string_view candidate = text.substr(0, text.find('\t'));
    if (candidate.empty()) kind = KeyMatch::Alternate;
    if (candidate == key) return kind;
  }
  return std::nullopt;
}

// Every row that holds the key, once each, in row order: the rows of the key's hash bucket, checked.
std::vector<std::pair<std::size_t, KeyMatch>> rowsWithKey(std::string_view key) {
  std::vector<std::pair<std::size_t, KeyMatch>> rows;
  const std::uint32_t bucket = keyHash(key) % kKeyHashBucketCount;
  for (std::uint32_t k = kKeyHashBuckets[bucket]; k < kKeyHashBuckets[bucket + 1]; ++k) {
    if (const auto match = rowKeyMatch(kRowsByKeyHash[k], key)) rows.emplace_back(kRowsByKeyHash[k], *match);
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

// Whether a folded qualifier names the row's country (code or English name) or its region (name, or
// a code of letters such as the US states' "TX").
bool qualifierMatches(const PlaceRow& row, const std::string& qualifier) {
  const PlaceRegion& region = kPlaceRegions[row.region];
  if (foldName(region.country) == qualifier || (region.name[0] != '\0' && foldName(region.name) == qualifier)) {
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

// The folded city and qualifiers of a text ("Portland, Oregon" -> "portland", {"oregon"}).
struct Query {
  std::string city;
  std::vector<std::string> qualifiers;
};

Query readQuery(std::string_view text) {
  Query query;
  std::size_t start = 0;
  for (bool first = true; start <= text.size(); first = false) {
    const std::size_t comma = std::min(text.find(',', start), text.size());
    std::string part = foldName(text.substr(start, comma - start));
    if (first) {
      query.city = std::move(part);
    } else if (!part.empty()) {
      query.qualifiers.push_back(std::move(part));
    }
    start = comma + 1;
  }
  return query;
}

// The rows whose keys hold the city, with all qualifiers matching when `qualified`: the places of
// that name first, then those that have it as an alternate name ("Jayapura" is an old name of
// Jaipur), each the most populous first.
std::vector<std::size_t> matchingRows(const Query& query, bool qualified) {
  std::vector<std::size_t> own, alternate;
  if (query.city.empty()) return own;
  for (const auto& [i, match] : rowsWithKey(query.city)) {
    if (qualified && !std::all_of(query.qualifiers.begin(), query.qualifiers.end(),
                                  [&row = kPlaceRows[i]](const std::string& q) { return qualifierMatches(row, q); })) {
      continue;
    }
    (match == KeyMatch::OwnName ? own : alternate).push_back(i);
  }
  own.insert(own.end(), alternate.begin(), alternate.end());
  return own;
}

// Appends the folded form of one code point.
void appendFolded(std::string& out, char32_t code, std::string_view raw) {
  if (code < 0x80) {
    const char c = static_cast<char>(code);
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
      out += c;
    } else {
      out += ' ';
    }
    return;
  }
  for (const FoldRange& range : kFoldRanges) {
    if (code >= range.first && code <= range.last) {
      out += range.folded[code - range.first];
      return;
    }
  }
  out += raw;
}

// The code point of the UTF-8 sequence at the start of text and its length; a byte that starts no
// valid sequence stands for itself (length 1, above the folding ranges).
std::pair<char32_t, std::size_t> decodeUtf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || length > text.size()) return {0x110000, 1};
  char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0x110000, 1};
    code = (code << 6) | (byte(i) & 0x3Fu);
  }
  return {code, length};
}

}  // namespace

std::string placeLabel(const Place& place) {
  return place.name + ", " + (place.region.empty() ? "" : place.region + ", ") + place.country;
}

std::string foldName(std::string_view text) {
  std::string spaced;
  while (!text.empty()) {
    const auto [code, length] = decodeUtf8(text);
    appendFolded(spaced, code, text.substr(0, length));
    text.remove_prefix(length);
  }
  std::string folded;
  for (const char c : spaced) {
    if (c == ' ' && (folded.empty() || folded.back() == ' ')) continue;
    folded += c;
  }
  if (!folded.empty() && folded.back() == ' ') folded.pop_back();
  return folded;
}

std::vector<Place> findPlaces(std::string_view text) {
  std::vector<Place> places;
  for (const std::size_t i : matchingRows(readQuery(text), true)) places.push_back(placeOfRow(i));
  return places;
}

std::vector<std::string> closestPlaceLabels(std::string_view text, std::size_t count) {
  const Query query = readQuery(text);
  std::vector<std::string> labels;
  for (const std::size_t i : matchingRows(query, false)) {
    if (labels.size() < count) labels.push_back(placeLabel(placeOfRow(i)));
  }
  if (!labels.empty() || query.city.empty()) return labels;
  const std::size_t limit = std::clamp<std::size_t>(query.city.size() / 3, 1, 3);
  std::vector<std::pair<std::size_t, std::size_t>> found;  // (distance, row)
  for (std::size_t i = 0; i < kRowCount; ++i) {
    const std::string key = foldName(rowName(rowText(i)));
    const std::size_t gap = key.size() > query.city.size() ? key.size() - query.city.size() : query.city.size() - key.size();
    if (gap > limit) continue;
    const std::size_t distance = editDistance(query.city, key);
    if (distance <= limit) found.emplace_back(distance, i);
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
