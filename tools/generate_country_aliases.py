#!/usr/bin/env python3
"""data/country_aliases.csv: the names people write for a country besides its English name in
data/countries.csv - the English short and variant forms, the country's own name in each of its
official languages spoken by at least a tenth of its people, and a few common names that the
Unicode CLDR does not carry (UK, Britain, USA, America, Holland, ...).

  tools/generate_country_aliases.py [--cldr DIR]

DIR is the CLDR's common/ folder (Debian's unicode-cldr-core: /usr/share/unicode/cldr/common).
The output is committed; tools/generate_places.py reads it into the gazetteer.
"""
import csv
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUTPUT = ROOT / "data" / "country_aliases.csv"
SHARE_OF_PEOPLE = 10.0  # an official language counts from this percentage of the people

# Names in common use that the CLDR leaves out (ISO code, name).
COMMON_NAMES = (
    ("GB", "Britain"), ("GB", "Great Britain"), ("GB", "U.K."), ("US", "USA"), ("US", "U.S.A."),
    ("US", "U.S."), ("US", "America"), ("US", "United States of America"), ("NL", "Holland"),
    ("NL", "The Netherlands"), ("AE", "UAE"), ("CZ", "Czech Republic"), ("KR", "Korea"),
    ("MM", "Burma"), ("CI", "Ivory Coast"), ("VA", "Vatican"), ("TR", "Turkey"), ("RU", "Russian Federation"),
    ("CD", "DR Congo"), ("CD", "DRC"), ("BA", "Bosnia"), ("TW", "Republic of China"),
    ("CN", "PRC"), ("NZ", "Aotearoa"), ("SZ", "Swaziland"), ("MK", "Macedonia"), ("CV", "Cape Verde"),
)


def territory_names(path, code):
    """The names a CLDR locale file gives the territory: its main form, then short and variant."""
    if not path.exists():
        return []
    names = []
    for element in ElementTree.parse(path).getroot().iter("territory"):
        if element.get("type") == code and element.get("alt") in (None, "short", "variant") and element.text:
            names.append(element.text)
    return names


def official_languages(cldr, code):
    """The territory's official languages spoken by at least SHARE_OF_PEOPLE percent, and its likely one."""
    languages = []
    likely = ElementTree.parse(cldr / "supplemental" / "likelySubtags.xml").getroot()
    for element in likely.iter("likelySubtag"):
        if element.get("from") == f"und_{code}":
            languages.append(element.get("to").split("_")[0])
    data = ElementTree.parse(cldr / "supplemental" / "supplementalData.xml").getroot()
    for territory in data.iter("territory"):
        if territory.get("type") != code:
            continue
        for language in territory.iter("languagePopulation"):
            if (language.get("officialStatus") in ("official", "de_facto_official")
                    and float(language.get("populationPercent")) >= SHARE_OF_PEOPLE):
                languages.append(language.get("type").replace("_", "-").split("-")[0])
    return list(dict.fromkeys(languages))


def main(arguments):
    cldr = pathlib.Path(arguments[arguments.index("--cldr") + 1] if "--cldr" in arguments
                        else "/usr/share/unicode/cldr/common")
    with open(ROOT / "data" / "countries.csv", encoding="utf-8", newline="") as f:
        countries = {row["abbrev"].upper(): row["name"] for row in csv.DictReader(f)}
    rows = []
    for code, english in sorted(countries.items()):
        seen = {english.casefold()}
        sources = [("en", name) for name in territory_names(cldr / "main" / "en.xml", code)]
        for language in official_languages(cldr, code):
            sources += [(language, name) for name in territory_names(cldr / "main" / f"{language}.xml", code)]
        sources += [("common", name) for c, name in COMMON_NAMES if c == code]
        for source, name in sources:
            if name.casefold() not in seen and name.upper() != code:
                seen.add(name.casefold())
                rows.append((code, name, source))
    with open(OUTPUT, "w", encoding="utf-8", newline="") as f:
        writer = csv.writer(f, lineterminator="\n")
        writer.writerow(["code", "name", "language"])
        writer.writerows(rows)
    print(f"{len(rows)} names of {len(countries)} countries")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
