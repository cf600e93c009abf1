#!/usr/bin/env python3
"""data/country_aliases.csv: the names people write for a country besides its English name in
data/countries.csv - the English short and variant forms, the country's own name in each of its
official languages spoken by at least a tenth of its people, and a few common names that the
Unicode CLDR does not carry (UK, Britain, USA, America, Holland, ...).

  tools/generate_country_aliases.py [--cldr DIR] [--check]

DIR is the CLDR's common/ folder (Debian's unicode-cldr-core: /usr/share/unicode/cldr/common).
The output is committed; tools/generate_places.py reads it into the gazetteer. --check only says
whether the committed file is what the CLDR gives (status 77, skipped, without the CLDR).
"""
import csv
import functools
import io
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


@functools.lru_cache(maxsize=None)
def locale_territories(path):
    """The territory elements of a CLDR locale file (none when there is no such file)."""
    return list(ElementTree.parse(path).getroot().iter("territory")) if path.exists() else []


def territory_names(path, code):
    """The names a CLDR locale file gives the territory: its main form, then short and variant."""
    names = []
    for element in locale_territories(path):
        if element.get("type") == code and element.get("alt") in (None, "short", "variant") and element.text:
            names.append(element.text)
    return names


def official_languages(likely, data, code):
    """The territory's likely language and its official languages spoken by at least SHARE_OF_PEOPLE
    percent, from the CLDR's likelySubtags.xml and supplementalData.xml (parsed)."""
    languages = []
    for element in likely.iter("likelySubtag"):
        if element.get("from") == f"und_{code}":
            languages.append(element.get("to").split("_")[0])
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
    if not (cldr / "main" / "en.xml").exists():
        print(f"no CLDR in {cldr} (Debian's unicode-cldr-core)")
        return 77
    with open(ROOT / "data" / "countries.csv", encoding="utf-8", newline="") as f:
        countries = {row["abbrev"].upper(): row["name"] for row in csv.DictReader(f)}
    likely = ElementTree.parse(cldr / "supplemental" / "likelySubtags.xml").getroot()
    data = ElementTree.parse(cldr / "supplemental" / "supplementalData.xml").getroot()
    rows = []
    for code, english in sorted(countries.items()):
        seen = {english.casefold()}
        sources = [("en", name) for name in territory_names(cldr / "main" / "en.xml", code)]
        for language in official_languages(likely, data, code):
            sources += [(language, name) for name in territory_names(cldr / "main" / f"{language}.xml", code)]
        sources += [("common", name) for c, name in COMMON_NAMES if c == code]
        for source, name in sources:
            if name.casefold() not in seen and name.upper() != code:
                seen.add(name.casefold())
                rows.append((code, name, source))
    text = io.StringIO()
    writer = csv.writer(text, lineterminator="\n")
    writer.writerow(["code", "name", "language"])
    writer.writerows(rows)
    if "--check" in arguments:
        if not OUTPUT.exists() or OUTPUT.read_text(encoding="utf-8") != text.getvalue():
            print("out of date: data/country_aliases.csv - run tools/generate_country_aliases.py")
            return 1
        return 0
    OUTPUT.write_text(text.getvalue(), encoding="utf-8")
    print(f"{len(rows)} names of {len(countries)} countries")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
