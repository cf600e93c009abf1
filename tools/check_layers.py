#!/usr/bin/env python3
"""Checks the layering of src/: each folder includes only from itself and the folders it may use.

The allowed uses are the Architecture section of README.md; a file that includes from a layer
above its own (or from a folder not listed) fails the check. Run by CTest; exits 1 with one line
per offending include.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Folder -> folders it may include from (besides itself). Lower layers never reach up.
ALLOWED = {
    "platform": set(),
    "ephemeris": set(),
    "calculators": set(),
    "location": {"platform", "ephemeris"},
    "almanac": {"ephemeris", "location"},
    "report": {"platform", "ephemeris", "location", "calculators", "almanac"},
    "view": {"platform"},
    "app": {"platform", "ephemeris", "location", "calculators", "almanac", "report", "view"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def main():
    problems = []
    for folder in sorted(p for p in (ROOT / "src").iterdir() if p.is_dir()):
        if folder.name not in ALLOWED:
            problems.append(f"src/{folder.name}: a folder with no place in the layering")
            continue
        allowed = ALLOWED[folder.name] | {folder.name}
        for source in sorted(folder.rglob("*")):
            if source.suffix not in {".h", ".cpp", ".in"}:
                continue
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(1) not in allowed:
                    problems.append(f"{source.relative_to(ROOT)}:{number}: includes from {match.group(1)}/")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
