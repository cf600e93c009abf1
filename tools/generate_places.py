#!/usr/bin/env python3
"""The gazetteer of places: data/places.csv, data/zone_grid.csv and src/location/generated/places.h.

Two steps, both run by hand (the build runs neither; their output is committed):

  tools/generate_places.py --from-sources CITIES500 ADMIN1_JSON ADMIN1_TXT [--tzdata TZDATA_ZI]
      reads the GeoNames sources (see data/README.md, "places.csv", for where they come from) and
      writes data/places.csv: every populated place of at least 15,000 people, plus the most
      populous place of each zone that has none of that size, with its search keys, its region
      name and a canonical zone of the tz database (backward links resolved, places moved into
      zones created after the GeoNames dump).
  tools/generate_places.py [--check]
      turns data/places.csv, data/zone_grid.csv and the country names of data/countries.csv into
      src/location/generated/places.h (--check: only report whether
      the committed header is up to date; needs nothing but this file and the CSV).

Search keys are names folded by `fold`: ASCII letters and digits lower-cased, the Latin letters of
U+00C0..U+024F and U+1E00..U+1EFF reduced to their base letters (with a few letters spelled out:
o-slash o, sharp s ss, ae, oe, thorn th), every other ASCII character, the modifier letters of
U+02B0..U+02FF (the okina of "Nukuʻalofa") and the dashes and quotes of U+2010..U+201F a blank,
blanks collapsed.
The header carries the same folding as a table, so the program folds a typed name exactly as the
keys were folded.
"""
import csv
import datetime
import json
import math
import os
import pathlib
import re
import subprocess
import sys
import unicodedata
import zoneinfo

ROOT = pathlib.Path(__file__).resolve().parent.parent
CSV_PATH = ROOT / "data" / "places.csv"
HEADER_PATH = ROOT / "src" / "location" / "generated" / "places.h"
MINIMUM_POPULATION = 15000
ALTERNATES_FROM_POPULATION = 100000  # smaller places keep only their own name and its ASCII form
FOLD_RANGES = ((0x00C0, 0x024F), (0x02B0, 0x02FF), (0x1E00, 0x1EFF), (0x2010, 0x201F))
SPELLED_OUT = {"ø": "o", "Ø": "o", "ł": "l", "Ł": "l", "đ": "d", "Đ": "d", "ß": "ss", "æ": "ae", "Æ": "ae",
               "œ": "oe", "Œ": "oe", "þ": "th", "Þ": "th", "ð": "d", "Ð": "d", "ı": "i", "ħ": "h", "Ħ": "h",
               "ŧ": "t", "Ŧ": "t", "ŋ": "ng", "Ŋ": "ng", "ĸ": "k", "ſ": "s", "ƒ": "f"}
# Zones made after the GeoNames dump: (zone, country code, GeoNames admin1 code) - the places of
# that region move into the zone when the tz database has it.
NEW_ZONES = (("America/Coyhaique", "CL", "02"),)  # Aysen Region, tz database 2025b
# Words of alternate names that are descriptions, not names.
NOT_NAMES = re.compile(r"\b(lungsod|kommun|kommune|gorod|municipality|municipio|city of|stadt|ville de|"
                       r"district|province|prefecture|oblast)\b")
GRID_PATH = ROOT / "data" / "zone_grid.csv"
CSV_COLUMNS = ["name", "region", "country", "region_code", "latitude", "longitude", "population", "zone", "keys",
               "alternates"]


def fold_character(character):
    """The folded form of one non-ASCII character of the folding ranges (a blank when it has none)."""
    if character in SPELLED_OUT:
        return SPELLED_OUT[character]
    base = "".join(c for c in unicodedata.normalize("NFKD", character) if not unicodedata.combining(c)).lower()
    return base if base and base.isascii() and base.isalnum() else " "


def fold_table():
    return {chr(code): fold_character(chr(code)) for start, end in FOLD_RANGES for code in range(start, end + 1)}


FOLD = fold_table()


def fold(text):
    out = []
    for character in text:
        if character.isascii():
            out.append(character.lower() if character.isalnum() else " ")
        else:
            out.append(FOLD.get(character, character))
    return " ".join("".join(out).split())


def ascii_lower(text):
    return "".join(c.lower() if "A" <= c <= "Z" else c for c in text)


def usable_key(key):
    return bool(key) and key.isascii()


def alternate_keys(alternates, own):
    keys = []
    for alternate in alternates.split(","):
        if len(alternate) < 4 or (alternate.isupper() and len(alternate) <= 5):
            continue  # codes (IATA, abbreviations)
        key = fold(alternate)
        if (not usable_key(key) or key in own or key in keys or any(c.isdigit() for c in key)
                or len(key.split()) > 3 or NOT_NAMES.search(key)):
            continue
        keys.append(key)
    return keys


def read_zone_database(path):
    zones, links = set(), {}
    for line in open(path, encoding="utf-8"):
        fields = line.split()
        if fields[:1] == ["Z"]:
            zones.add(fields[1])
        elif fields[:1] == ["L"]:
            links[fields[2]] = fields[1]
    return zones, links


def canonical_zone(zone, zones, links, country, admin1):
    for new_zone, new_country, new_admin1 in NEW_ZONES:
        if new_zone in zones and country == new_country and admin1 == new_admin1:
            return new_zone
    seen = set()
    while zone in links and zone not in seen:
        seen.add(zone)
        zone = links[zone]
    if zone not in zones:
        raise SystemExit(f"zone {zone} is not a zone of the tz database")
    return zone


def read_regions(admin1_json, admin1_txt):
    """GeoNames admin1 names by "CC.code": the newer list first, the older one for codes it lacks."""
    regions = {}
    for line in open(admin1_txt, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if len(fields) >= 2:
            regions[fields[0]] = fields[1]
    for row in json.load(open(admin1_json, encoding="utf-8")):
        regions[row["code"]] = row["name"]
    return regions


def place_row(fields, regions, zones, links):
    name, ascii_name, alternates = fields[1], fields[2], fields[3]
    country, admin1, population = fields[8], fields[10], int(fields[14] or 0)
    own = [key for key in dict.fromkeys((fold(name), fold(ascii_name))) if usable_key(key)]
    if not own:
        return None
    region = regions.get(f"{country}.{admin1}", "")
    others = alternate_keys(alternates, own) if population >= ALTERNATES_FROM_POPULATION else []
    return {"name": name, "region": region, "country": country,
            "region_code": admin1, "latitude": f"{float(fields[4]):.5f}", "longitude": f"{float(fields[5]):.5f}",
            "population": population, "zone": canonical_zone(fields[17], zones, links, country, admin1),
            "keys": "|".join(own), "alternates": "|".join(others)}


def boundary_zones(points, node_path):
    """The zones of the boundary data at the points (tools/zone_boundaries.js), one list per point."""
    script = ROOT / "tools" / "zone_boundaries.js"
    text = "".join(f"{lat} {lon}\n" for lat, lon in points)
    result = subprocess.run(["node", str(script), "points"], input=text, capture_output=True, text=True, check=True,
                            env={**os.environ, "NODE_PATH": node_path})
    return [line.split("|") if line else [] for line in result.stdout.split("\n")[:len(points)]]


def offsets_of_year(zone, cache, year=2026):
    """The zone's offsets every six hours of the year, from the machine's tz database."""
    if zone not in cache:
        start = datetime.datetime(year, 1, 1, tzinfo=datetime.timezone.utc)
        rules = zoneinfo.ZoneInfo(zone)
        cache[zone] = tuple((start + datetime.timedelta(hours=6 * i)).astimezone(rules).utcoffset()
                            for i in range(4 * 365))
    return cache[zone]


def correct_zones(rows, zones, links, node_path):
    """A place takes the zone that the boundary data gives at its point when that is one land zone whose
    clocks differ from those of the GeoNames zone this year. (The boundary data merges zones that agree
    since 1970, Europe/Stockholm into Europe/Berlin; such a zone is no correction.)"""
    found = boundary_zones([(row["latitude"], row["longitude"]) for row in rows], node_path)
    changed, cache = 0, {}
    for row, names in zip(rows, found):
        if len(names) != 1 or names[0].startswith("Etc/"):
            continue
        zone = canonical_zone(names[0], zones, links, row["country"], row["region_code"])
        if zone != row["zone"] and offsets_of_year(zone, cache) != offsets_of_year(row["zone"], cache):
            row["zone"], changed = zone, changed + 1
    return changed


class NearestIndex:
    """The places added so far, in cells of one degree, for the nearest one to a point."""

    def __init__(self):
        self.cells = {}

    def add(self, row):
        key = (math.floor(float(row["latitude"])), math.floor(float(row["longitude"])))
        self.cells.setdefault(key, []).append(row)

    def nearest_zone(self, row, reach=2):
        lat, lon = float(row["latitude"]), float(row["longitude"])
        best, best_distance = None, float("inf")
        for dlat in range(-reach, reach + 1):
            for dlon in range(-reach, reach + 1):
                cell = (math.floor(lat) + dlat, (math.floor(lon) + dlon + 180) % 360 - 180)
                for other in self.cells.get(cell, ()):
                    dx = ((float(other["longitude"]) - lon + 540) % 360 - 180) * math.cos(math.radians(lat))
                    distance = (float(other["latitude"]) - lat) ** 2 + dx ** 2
                    if distance < best_distance:
                        best, best_distance = other["zone"], distance
        return best


def write_grid(zones, links, node_path):
    """data/zone_grid.csv: the zones of the one-degree cells (tools/zone_boundaries.js grid), canonical."""
    script = ROOT / "tools" / "zone_boundaries.js"
    result = subprocess.run(["node", str(script), "grid"], capture_output=True, text=True, check=True,
                            env={**os.environ, "NODE_PATH": node_path})
    runs = list(csv.DictReader(result.stdout.splitlines()))
    with open(GRID_PATH, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(["row", "first_column", "zone"])
        previous = None
        for run in runs:
            zone = canonical_zone(run["zone"], zones, links, "", "") if run["zone"] else ""
            if (run["row"], zone) != previous:
                writer.writerow([run["row"], run["first_column"], zone])
            previous = (run["row"], zone)


def from_sources(cities_path, admin1_json, admin1_txt, tzdata, node_path):
    zones, links = read_zone_database(tzdata)
    regions = read_regions(admin1_json, admin1_txt)
    rows = []
    for line in open(cities_path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        if fields[7] in ("PPLH", "PPLQ", "PPLW"):
            continue  # historical, abandoned and destroyed places
        row = place_row(fields, regions, zones, links)
        if row is not None and row["population"] > 0:
            rows.append(row)
    changed = correct_zones(rows, zones, links, node_path)
    rows.sort(key=lambda row: (-row["population"], row["name"], row["country"], row["latitude"]))
    kept = [row for row in rows if row["population"] >= MINIMUM_POPULATION]
    index = NearestIndex()
    for row in kept:
        index.add(row)
    # A smaller place is kept where it marks a zone: no place kept so far near it has its zone.
    added = 0
    for row in rows[len(kept):]:
        if index.nearest_zone(row) != row["zone"]:
            index.add(row)
            kept.append(row)
            added += 1
    with open(CSV_PATH, "w", encoding="utf-8", newline="") as f:
        writer = csv.DictWriter(f, CSV_COLUMNS, lineterminator="\n")
        writer.writeheader()
        writer.writerows(kept)
    write_grid(zones, links, node_path)
    print(f"{len(kept)} places: {len(kept) - added} of {MINIMUM_POPULATION} people or more, {added} smaller ones "
          f"that mark a zone; {changed} zones taken from the boundary data")


KEY_BUCKETS = 4096


def key_hash(key):
    """FNV-1a (32 bits) of the key's UTF-8 bytes; the program computes the same."""
    value = 2166136261
    for byte in key.encode("utf-8"):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def key_buckets(rows):
    """For each bucket of key hashes, the rows that have a key (own or alternate) in it."""
    buckets = [[] for _ in range(KEY_BUCKETS)]
    for index, row in enumerate(rows):
        keys = row["keys"].split("|") + (row["alternates"].split("|") if row["alternates"] else [])
        for bucket in sorted({key_hash(key) % KEY_BUCKETS for key in keys}):
            buckets[bucket].append(index)
    return buckets


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        if byte in (0x22, 0x5C):
            out.append("\\" + chr(byte))
        elif 0x20 <= byte < 0x7F:
            out.append(chr(byte))
        else:
            out.append(f"\\{byte:03o}")
    return '"' + "".join(out) + '"'


def pool_literal(chunks):
    """One string literal made of many (adjacent literals are joined by the compiler)."""
    lines, line = [], ""
    for chunk in chunks:
        line += chunk
        if len(line) > 200:
            lines.append("    " + c_string(line))
            line = ""
    if line:
        lines.append("    " + c_string(line))
    return lines


def header_text():
    with open(CSV_PATH, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    with open(GRID_PATH, encoding="utf-8", newline="") as f:
        grid = [(int(r["row"]), int(r["first_column"]), r["zone"]) for r in csv.DictReader(f)]
    zones = sorted({row["zone"] for row in rows} | {zone for _, _, zone in grid if zone})
    regions = sorted({(row["country"], row["region_code"], row["region"]) for row in rows})
    zone_index = {zone: i for i, zone in enumerate(zones)}
    region_index = {region: i for i, region in enumerate(regions)}
    texts, offsets, offset = [], [], 0
    for row in rows:
        keys = row["keys"].split("|")
        if keys[0] == ascii_lower(row["name"]):
            keys = keys[1:]  # the name is its own key: the program compares it without case
        text = row["name"] + "".join("\t" + key for key in keys)
        if row["alternates"]:
            text += "\t\t" + row["alternates"].replace("|", "\t")
        text += "\n"
        offsets.append(offset)
        texts.append(text)
        offset += len(text.encode("utf-8"))
    lines = ["// Generated by tools/generate_places.py from data/places.csv; do not edit.",
             "// Place data: GeoNames (www.geonames.org), CC BY 4.0; see data/README.md.",
             "#pragma once", "#include <cstdint>", "", "namespace gazetteer_data {", "",
             "// A place: the offset of its text in kPlaceText, its latitude and longitude in units of",
             "// 1e-5 degree (north and east positive), its population, and indexes into kPlaceZones and",
             "// kPlaceRegions. Rows are sorted by population, the most populous first.",
             "struct PlaceRow {", "  std::uint32_t text;", "  std::int32_t latitudeE5;", "  std::int32_t longitudeE5;",
             "  std::uint32_t population;", "  std::uint16_t zone;", "  std::uint16_t region;", "};", "",
             "// A region: the country's ISO 3166 code, the GeoNames admin1 code and the name (UTF-8; empty",
             "// when unknown).",
             "struct PlaceRegion {", "  const char* country;", "  const char* code;", "  const char* name;", "};", "",
             f"inline constexpr const char* kPlaceZones[{len(zones)}] = {{"]
    lines += [f"    {c_string(zone)}," for zone in zones]
    lines += ["};", "", f"inline constexpr PlaceRegion kPlaceRegions[{len(regions)}] = {{"]
    lines += [f"    {{{c_string(c)}, {c_string(code)}, {c_string(name)}}},"
              for c, code, name in regions]
    lines += ["};", "", f"inline constexpr PlaceRow kPlaceRows[{len(rows)}] = {{"]
    for row, text_offset in zip(rows, offsets):
        latitude = round(float(row["latitude"]) * 100000)
        longitude = round(float(row["longitude"]) * 100000)
        region = region_index[(row["country"], row["region_code"], row["region"])]
        lines.append(f"    {{{text_offset}, {latitude}, {longitude}, {row['population']}, {zone_index[row['zone']]}, "
                     f"{region}}},")
    if len(rows) > 0xFFFF or len(regions) > 0xFFFF or len(zones) >= 0xFFFF:
        raise SystemExit("too many rows for the 16-bit indexes of places.h")
    by_latitude = sorted(range(len(rows)), key=lambda i: (float(rows[i]["latitude"]), i))
    buckets = key_buckets(rows)
    bucket_starts = [0]
    for bucket in buckets:
        bucket_starts.append(bucket_starts[-1] + len(bucket))
    lines += ["};", "", f"// The rows by the hashes of their keys: a key whose FNV-1a hash (32 bits, of its bytes) modulo",
              f"// {KEY_BUCKETS} is b may be a key of the rows kRowsByKeyHash[kKeyHashBuckets[b]] up to",
              "// kKeyHashBuckets[b + 1] (in row order).",
              f"inline constexpr std::uint32_t kKeyHashBucketCount = {KEY_BUCKETS};",
              f"inline constexpr std::uint32_t kKeyHashBuckets[{KEY_BUCKETS + 1}] = {{"]
    lines += ["    " + ", ".join(str(v) for v in bucket_starts[k:k + 16]) + "," for k in range(0, len(bucket_starts), 16)]
    lines += ["};", f"inline constexpr std::uint16_t kRowsByKeyHash[{bucket_starts[-1]}] = {{"]
    flat = [index for bucket in buckets for index in bucket]
    lines += ["    " + ", ".join(str(v) for v in flat[k:k + 16]) + "," for k in range(0, len(flat), 16)]
    lines += ["};", "", "// The rows' indexes in the order of their latitudes, south to north.",
              f"inline constexpr std::uint16_t kRowsByLatitude[{len(rows)}] = {{"]
    lines += ["    " + ", ".join(str(i) for i in by_latitude[k:k + 16]) + "," for k in range(0, len(rows), 16)]
    lines += ["};", "",
              "// Each place's text, at its row's offset: its name (UTF-8), then its folded search keys, each",
              "// after a tab, and a line end. The place's own names come first: the folded name (left out",
              "// when it is the name with its ASCII capitals made small) and the folded ASCII name; then,",
              "// after an empty key, the alternate names.",
              f"inline constexpr char kPlaceText[{offset + 1}] ="]
    lines += pool_literal(texts)
    lines[-1] += ";"
    row_starts = [sum(1 for r, _, _ in grid if r < row) for row in range(181)]
    lines += ["", "// The zones of the one-degree cells of the globe from the time zone boundary data, run-length",
              "// encoded: the runs of latitude row r (latitudes r - 90 to r - 89) are kZoneGridRuns[kZoneGridRows[r]]",
              "// up to kZoneGridRows[r + 1]; a run starts at its column (longitudes column - 180 to column - 179)",
              "// and has the index of its zone in kPlaceZones, or kSeaZone where no land zone is.",
              "struct ZoneGridRun {", "  std::uint16_t column;", "  std::uint16_t zone;", "};",
              "inline constexpr std::uint16_t kSeaZone = 0xFFFF;",
              f"inline constexpr std::uint16_t kZoneGridRows[181] = {{"]
    lines += ["    " + ", ".join(str(v) for v in row_starts[i:i + 16]) + "," for i in range(0, 181, 16)]
    lines += ["};", f"inline constexpr ZoneGridRun kZoneGridRuns[{len(grid)}] = {{"]
    cells = [f"{{{column}, {zone_index[zone] if zone else 'kSeaZone'}}}" for _, column, zone in grid]
    lines += ["    " + ", ".join(cells[i:i + 8]) + "," for i in range(0, len(cells), 8)]
    lines += ["};"]
    with open(ROOT / "data" / "countries.csv", encoding="utf-8", newline="") as f:
        countries = sorted((r["abbrev"].upper(), fold(r["name"])) for r in csv.DictReader(f))
    lines += ["", "// The English name of each country (folded) by its ISO 3166 code, from data/countries.csv.",
              "struct PlaceCountry {", "  const char* code;", "  const char* key;", "};",
              f"inline constexpr PlaceCountry kPlaceCountries[{len(countries)}] = {{"]
    lines += [f"    {{{c_string(code)}, {c_string(key)}}}," for code, key in countries]
    lines += ["};"]
    lines += ["", "// The folded form of the code points from U+00C0 (one entry each, in order) and from U+1E00.",
              "struct FoldRange {", "  char32_t first;", "  char32_t last;", "  const char* const* folded;", "};"]
    for start, end in FOLD_RANGES:
        lines.append(f"inline constexpr const char* kFold{start:04X}[{end - start + 1}] = {{")
        entries = [c_string(FOLD[chr(code)]) for code in range(start, end + 1)]
        lines += ["    " + ", ".join(entries[i:i + 16]) + "," for i in range(0, len(entries), 16)]
        lines.append("};")
    ranges = ", ".join(f"{{0x{s:04X}, 0x{e:04X}, kFold{s:04X}}}" for s, e in FOLD_RANGES)
    lines += [f"inline constexpr FoldRange kFoldRanges[{len(FOLD_RANGES)}] = {{{ranges}}};", "",
              "}  // namespace gazetteer_data", ""]
    return "\n".join(lines)


def main(arguments):
    if arguments[:1] == ["--from-sources"]:
        tzdata = "/usr/share/zoneinfo/tzdata.zi"
        if "--tzdata" in arguments:
            tzdata = arguments[arguments.index("--tzdata") + 1]
        node_path = arguments[arguments.index("--node-path") + 1] if "--node-path" in arguments else ""
        from_sources(arguments[1], arguments[2], arguments[3], tzdata, node_path)
        arguments = []
    text = header_text()
    if "--check" in arguments:
        if not HEADER_PATH.exists() or HEADER_PATH.read_text(encoding="utf-8") != text:
            print("out of date: src/location/generated/places.h - run tools/generate_places.py")
            return 1
        return 0
    HEADER_PATH.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
