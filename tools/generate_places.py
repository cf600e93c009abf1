#!/usr/bin/env python3
"""The gazetteer of places: data/places.csv, data/zone_grid.csv and src/location/generated/places.h.

Two steps, both run by hand (the build runs neither; their output is committed):

  tools/generate_places.py --from-sources CITIES500 ADMIN1_JSON ADMIN1_TXT [--tzdata TZDATA_ZI]
      reads the GeoNames sources (see data/README.md, "places.csv", for where they come from) and
      writes data/places.csv: every populated place of at least 15,000 people, plus the most
      populous place of each zone that has none of that size, with its search keys, its region
      name and a canonical zone of the tz database (backward links resolved, places moved into
      zones created after the GeoNames dump).
  tools/generate_places.py --names-from CITIES500
      sets the ASCII names and alternate names of data/places.csv from the cities file again,
      keeping the rest of each row (the zones, which need the boundary data).
  tools/generate_places.py [--check]
      turns data/places.csv, data/zone_grid.csv, the country names of data/countries.csv and
      data/country_aliases.csv and data/region_abbreviations.csv into
      src/location/generated/places.h (--check: only report whether
      the committed header is up to date; needs nothing but this file and the CSV).

Names are matched after `fold` (see fold_character): Unicode compatibility decomposition (so that
NFC, NFD and NFKC forms of a name agree), lower case, the diacritical marks of the Latin, Greek,
Cyrillic, Hebrew and Arabic scripts dropped (a few Latin letters spelled out: o-slash o, sharp s ss,
ae, oe, thorn th), invisible format characters (byte order mark, zero-width characters) dropped,
punctuation, symbols and blanks a blank, blanks collapsed, conjoining Hangul letters composed into
syllables, and the words St, Sankt, Ste, Mt and Ft read as Saint, Saint, Sainte, Mount and Fort. The accent form
(`fold(text, accents=True)`) is the same with the diacritical marks kept: it tells a name typed
with its accents. The header carries the folding as a table of the characters it changes and one
of the words read as others, so the program folds a typed name exactly as the names were folded here.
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

import embed_zone_database  # the reader of tzdata.zi, beside this script

ROOT = pathlib.Path(__file__).resolve().parent.parent
CSV_PATH = ROOT / "data" / "places.csv"
HEADER_PATH = ROOT / "src" / "location" / "generated" / "places.h"
MINIMUM_POPULATION = 15000
ALTERNATES_FROM_POPULATION = 100000  # smaller places keep only their own name and its ASCII form
SPELLED_OUT = {"ø": "o", "ł": "l", "đ": "d", "ß": "ss", "æ": "ae", "œ": "oe", "þ": "th", "ð": "d", "ı": "i",
               "ħ": "h", "ŧ": "t", "ŋ": "ng", "ĸ": "k", "ſ": "s", "ƒ": "f"}
# The blocks whose characters the folding may change (every other character stands for itself):
# Latin, IPA and modifier letters, combining marks, Greek, Cyrillic, Hebrew, Arabic, Devanagari,
# Thai, Hangul letters, punctuation, CJK punctuation and Kana, compatibility ideographs,
# presentation forms, variation selectors, half- and full-width forms.
FOLD_BLOCKS = ((0x0080, 0x036F), (0x0370, 0x052F), (0x0590, 0x06FF), (0x0900, 0x097F), (0x0E00, 0x0E7F),
               (0x1100, 0x11FF), (0x1AB0, 0x1AFF), (0x1DC0, 0x1EFF), (0x1F00, 0x1FFF), (0x2000, 0x206F),
               (0x20D0, 0x20FF), (0x3000, 0x30FF), (0xF900, 0xFAFF), (0xFB00, 0xFDFF), (0xFE00, 0xFE2F),
               (0xFE70, 0xFEFF), (0xFF00, 0xFFEF))
# Combining marks that are diacritics (dropped by the folding, kept by the accent form); the vowel
# signs of Devanagari and Thai and the sound marks of Kana are letters of their words and stay.
DIACRITICS = ((0x0300, 0x036F), (0x0483, 0x0489), (0x0591, 0x05C7), (0x0610, 0x061A), (0x064B, 0x065F),
              (0x0670, 0x0670), (0x06D6, 0x06ED), (0x1AB0, 0x1AFF), (0x1DC0, 0x1DFF), (0x20D0, 0x20FF),
              (0xFE20, 0xFE2F))
IGNORED = {"\u0640"} | {chr(c) for c in range(0xFE00, 0xFE10)}  # Arabic tatweel, variation selectors
WORDS = {"st": "saint", "sankt": "saint", "ste": "sainte", "mt": "mount", "ft": "fort"}


def is_diacritic(character):
    code = ord(character)
    return unicodedata.category(character) in ("Mn", "Me") and any(a <= code <= b for a, b in DIACRITICS)


def fold_character(character, accents):
    """The folded form of one character (its accent form when `accents`): see the module's text."""
    if 0x02B0 <= ord(character) <= 0x02FF:  # modifier letters: the okina of "Nukuʻalofa" is a blank
        base = unicodedata.normalize("NFKD", character).lower()
        return base if base.isascii() and base.isalnum() else " "
    out = []
    for c in unicodedata.normalize("NFKD", unicodedata.normalize("NFKD", character).lower()):
        if unicodedata.category(c) == "Cf" or c in IGNORED or (is_diacritic(c) and not accents):
            continue
        if c.isascii():
            out.append(c if c.isalnum() else " ")
        elif not accents and c in SPELLED_OUT:
            out.append(SPELLED_OUT[c])
        elif unicodedata.category(c)[0] in "PSZC":
            out.append(" ")
        else:
            out.append("σ" if c == "ς" else c)
    return "".join(out)


def fold_table():
    """(folded, accent form) of each character of FOLD_BLOCKS that the folding changes."""
    table = {}
    for start, end in FOLD_BLOCKS:
        for code in range(start, end + 1):
            character = chr(code)
            if unicodedata.category(character) in ("Cn", "Co", "Cs"):
                continue
            forms = (fold_character(character, False), fold_character(character, True))
            if forms != (character, character):
                table[character] = forms
    return table


FOLD = fold_table()
HANGUL_S, HANGUL_L, HANGUL_V, HANGUL_T = 0xAC00, 0x1100, 0x1161, 0x11A7


def compose_hangul(text):
    """Conjoining Hangul letters (leading consonant, vowel, trailing consonant) as syllables (NFC)."""
    out = []
    for character in text:
        code = ord(character)
        last = ord(out[-1]) if out else 0
        if HANGUL_V <= code < HANGUL_V + 21 and HANGUL_L <= last < HANGUL_L + 19:
            out[-1] = chr(HANGUL_S + ((last - HANGUL_L) * 21 + code - HANGUL_V) * 28)
        elif HANGUL_T < code < HANGUL_T + 28 and HANGUL_S <= last < HANGUL_S + 11172 and (last - HANGUL_S) % 28 == 0:
            out[-1] = chr(last + code - HANGUL_T)
        else:
            out.append(character)
    return "".join(out)


def fold(text, accents=False):
    out = []
    for character in compose_hangul(text):
        if character.isascii():
            out.append(character.lower() if character.isalnum() else " ")
        elif character in FOLD:
            out.append(FOLD[character][1 if accents else 0])
        else:
            out.append(character)
    return " ".join(WORDS.get(word, word) for word in "".join(out).split())


# Zones made after the GeoNames dump: (zone, country code, GeoNames admin1 code) - the places of
# that region move into the zone when the tz database has it.
NEW_ZONES = (("America/Coyhaique", "CL", "02"),)  # Aysen Region, tz database 2025b
# Words of alternate names that are descriptions, not names.
NOT_NAMES = re.compile(r"\b(lungsod|kommun|kommune|gorod|municipality|municipio|city of|stadt|ville de|"
                       r"district|province|prefecture|oblast)\b")
GRID_PATH = ROOT / "data" / "zone_grid.csv"
CSV_COLUMNS = ["name", "region", "country", "region_code", "latitude", "longitude", "population", "zone", "ascii_name",
               "alternates"]
# The scripts of the alternate names kept (code point ranges of their letters).
SCRIPTS = (("Latin", 0x0041, 0x024F), ("Latin", 0x1E00, 0x1EFF), ("Greek", 0x0370, 0x03FF), ("Greek", 0x1F00, 0x1FFF),
           ("Cyrillic", 0x0400, 0x052F), ("Hebrew", 0x0590, 0x05FF), ("Arabic", 0x0600, 0x06FF),
           ("Arabic", 0x0750, 0x077F), ("Devanagari", 0x0900, 0x097F), ("Thai", 0x0E00, 0x0E7F),
           ("Hangul", 0xAC00, 0xD7A3), ("Kana", 0x3040, 0x30FF), ("CJK", 0x3400, 0x4DBF), ("CJK", 0x4E00, 0x9FFF))


def script_of(character):
    """The script of a letter, as far as the alternate names go ("Other" for the rest)."""
    code = ord(character)
    for script, first, last in SCRIPTS:
        if first <= code <= last:
            return script
    return "Other"


def alternate_names(alternates, own):
    """The alternate names kept for a place: names of one of the SCRIPTS (Chinese characters and Kana
    together), of at least four letters in the Latin script (shorter ones are codes) and two in the
    others, without digits, of at most three words and no description ("lungsod ng ..."); one name
    for each accent form, and none whose accent form is that of one of the place's own names."""
    kept, forms = [], {fold(name, accents=True) for name in own}
    for alternate in alternates.split(","):
        letters = [c for c in alternate if c.isalpha()]
        scripts = {script_of(c) for c in letters}
        scripts = {"CJK" if script == "Kana" else script for script in scripts}
        if len(scripts) != 1 or "Other" in scripts or "|" in alternate:
            continue
        if len(letters) < (4 if scripts == {"Latin"} else 2) or (alternate.isupper() and len(alternate) <= 5):
            continue  # codes (IATA, abbreviations)
        form = fold(alternate, accents=True)
        key = fold(alternate)
        if (not key or form in forms or any(c.isdigit() for c in alternate) or len(key.split()) > 3
                or NOT_NAMES.search(key)):
            continue
        forms.add(form)
        kept.append(alternate)
    return kept


def read_zone_database(path):
    """The Zone names and the Link names (each with its target) of a tzdata.zi."""
    _, zones, links = embed_zone_database.read_source(pathlib.Path(path).read_text(encoding="utf-8"))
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
    if not any(fold(text) and fold(text).isascii() for text in (name, ascii_name)):
        return None
    region = regions.get(f"{country}.{admin1}", "")
    others = alternate_names(alternates, (name, ascii_name)) if population >= ALTERNATES_FROM_POPULATION else []
    return {"name": name, "region": region, "country": country,
            "region_code": admin1, "latitude": f"{float(fields[4]):.5f}", "longitude": f"{float(fields[5]):.5f}",
            "population": population, "zone": canonical_zone(fields[17], zones, links, country, admin1),
            "ascii_name": ascii_name, "alternates": "|".join(others)}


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


def names_from(cities_path):
    """Sets the ASCII names and alternate names of the rows of data/places.csv from the cities file,
    keeping everything else (the zones need the boundary data of --from-sources)."""
    with open(CSV_PATH, encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f))
    by_place = {(row["name"], row["country"], row["latitude"], row["longitude"]): row for row in rows}
    found = 0
    for line in open(cities_path, encoding="utf-8"):
        fields = line.rstrip("\n").split("\t")
        row = by_place.get((fields[1], fields[8], f"{float(fields[4]):.5f}", f"{float(fields[5]):.5f}"))
        if row is None:
            continue
        found += 1
        population = int(row["population"])
        row["ascii_name"] = fields[2]
        others = alternate_names(fields[3], (fields[1], fields[2])) if population >= ALTERNATES_FROM_POPULATION else []
        row["alternates"] = "|".join(others)
    with open(CSV_PATH, "w", encoding="utf-8", newline="") as f:
        writer = csv.DictWriter(f, CSV_COLUMNS, lineterminator="\n", extrasaction="ignore")
        writer.writeheader()
        writer.writerows(rows)
    print(f"{found} of {len(rows)} places found in {cities_path}")


KEY_BUCKETS = 16384


def key_hash(key):
    """FNV-1a (32 bits) of the key's UTF-8 bytes; the program computes the same."""
    value = 2166136261
    for byte in key.encode("utf-8"):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return value


def row_names(row):
    """A row's own names (its name, and its ASCII name when that reads otherwise) and its alternate names."""
    own = [row["name"]]
    if fold(row["ascii_name"], accents=True) != fold(row["name"], accents=True):
        own.append(row["ascii_name"])
    return own, row["alternates"].split("|") if row["alternates"] else []


def key_buckets(rows):
    """For each bucket of key hashes, the rows that have a name (own or alternate) folded into it."""
    buckets = [[] for _ in range(KEY_BUCKETS)]
    for index, row in enumerate(rows):
        own, alternates = row_names(row)
        for bucket in sorted({key_hash(fold(name)) % KEY_BUCKETS for name in own + alternates}):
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
    with open(ROOT / "data" / "region_abbreviations.csv", encoding="utf-8", newline="") as f:
        abbreviations = {(r["country"], r["region_code"]): r["abbreviation"] for r in csv.DictReader(f)}
    zone_index = {zone: i for i, zone in enumerate(zones)}
    region_index = {region: i for i, region in enumerate(regions)}
    texts, offsets, offset = [], [], 0
    for row in rows:
        own, alternates = row_names(row)
        text = "\t".join(own) + ("\t\t" + "\t".join(alternates) if alternates else "") + "\n"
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
             "// A region: the country's ISO 3166 code, the GeoNames admin1 code, the name (UTF-8; empty",
             "// when unknown) and the usual abbreviation where the admin1 code is a number (\"NSW\", from",
             "// data/region_abbreviations.csv; empty otherwise).",
             "struct PlaceRegion {", "  const char* country;", "  const char* code;", "  const char* name;",
             "  const char* abbreviation;", "};", "",
             f"inline constexpr const char* kPlaceZones[{len(zones)}] = {{"]
    lines += [f"    {c_string(zone)}," for zone in zones]
    lines += ["};", "", f"inline constexpr PlaceRegion kPlaceRegions[{len(regions)}] = {{"]
    lines += [f"    {{{c_string(c)}, {c_string(code)}, {c_string(name)}, {c_string(abbreviations.get((c, code), ''))}}},"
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
              "// Each place's text, at its row's offset: its name (UTF-8), its ASCII name when that reads",
              "// otherwise, then after an empty name its alternate names (UTF-8, as GeoNames writes them),",
              "// each after a tab, and a line end.",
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
        countries = {(r["abbrev"].upper(), fold(r["name"])) for r in csv.DictReader(f)}
    with open(ROOT / "data" / "country_aliases.csv", encoding="utf-8", newline="") as f:
        countries |= {(r["code"], fold(r["name"])) for r in csv.DictReader(f)}
    countries = sorted(countries)
    lines += ["", "// The names of each country (folded) by its ISO 3166 code: English from data/countries.csv,",
              "// others (the country's own, short forms, UK, USA, Holland) from data/country_aliases.csv.",
              "struct PlaceCountry {", "  const char* code;", "  const char* key;", "};",
              f"inline constexpr PlaceCountry kPlaceCountries[{len(countries)}] = {{"]
    lines += [f"    {{{c_string(code)}, {c_string(key)}}}," for code, key in countries]
    lines += ["};"]
    runs = []
    for character, (folded, accented) in sorted(FOLD.items()):
        code = ord(character)
        if runs and runs[-1][1] == code - 1 and runs[-1][2:] == [folded, accented] and folded in ("", " "):
            runs[-1][1] = code
        else:
            runs.append([code, code, folded, accented])
    lines += ["", "// The characters the folding changes (every other one stands for itself), by runs of code points",
              "// in order: the folded form (diacritics dropped) and the accent form (diacritics kept) of each",
              "// character of the run; runs of more than one character fold to the same text. Made with the",
              f"// Unicode {unicodedata.unidata_version} data of Python's unicodedata.",
              "struct FoldRun {", "  char32_t first;", "  char32_t last;", "  const char* folded;", "  const char* accented;",
              "};", f"inline constexpr FoldRun kFoldRuns[{len(runs)}] = {{"]
    lines += [f"    {{0x{first:04X}, 0x{last:04X}, {c_string(folded)}, {c_string(accented)}}},"
              for first, last, folded, accented in runs]
    lines += ["};", "", "// The folded words that stand for others (\"st\" is \"saint\"), each read as the word it means.",
              "struct MeantWord {", "  const char* word;", "  const char* meant;", "};",
              f"inline constexpr MeantWord kMeantWords[{len(WORDS)}] = {{"]
    lines += [f"    {{{c_string(word)}, {c_string(meant)}}}," for word, meant in WORDS.items()]
    lines += ["};", "",
              "}  // namespace gazetteer_data", ""]
    return "\n".join(lines)


def main(arguments):
    if arguments[:1] == ["--names-from"]:
        names_from(arguments[1])
        arguments = []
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
