#!/usr/bin/env python3
"""Checks that the guide of the JSON output (doc/json.md) names every field of the JSON Schema.

Usage: json_fields_documented.py GUIDE SCHEMA. A field counts as documented when its name is a
word of some `code` text of the guide (`input.zone.kind` documents input, zone and kind); a
template `<event>_state` documents the name with that ending of every documented name.
Exits 1 with the undocumented names, one a line."""
import json
import pathlib
import re
import sys


def property_names(node, names):
    if isinstance(node, dict):
        names.update(node.get("properties", {}))
        for value in node.values():
            property_names(value, names)
    elif isinstance(node, list):
        for value in node:
            property_names(value, names)
    return names


def main(guide_path, schema_path):
    section = pathlib.Path(guide_path).read_text(encoding="utf-8")
    documented, endings = set(), set()
    for code in re.findall(r"`([^`]*)`", section):
        endings.update(re.findall(r"<event>(_[A-Za-z0-9_]+)", code))
        documented.update(re.findall(r"(?<!>)\b[A-Za-z_][A-Za-z0-9_]*", code))

    def is_documented(name):
        return name in documented or any(
            name.endswith(ending) and name[:-len(ending)] in documented for ending in endings)

    schema = json.loads(pathlib.Path(schema_path).read_text(encoding="utf-8"))
    missing = sorted(name for name in property_names(schema, set()) if not is_documented(name))
    for name in missing:
        print(f"{name}: a field of {schema_path} that {guide_path} does not name")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
