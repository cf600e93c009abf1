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

# A row of the README's table: | `src/<folder>` | role | the folders it may use, or "nothing" / "every layer" |
ROW = re.compile(r"^\|\s*`src/([A-Za-z0-9_]+)`\s*\|[^|]*\|([^|]*)\|\s*$")


def allowed_uses():
    """Folder -> folders it may include from (besides itself), read from the Architecture table."""
    readme = (ROOT / "README.md").read_text(encoding="utf-8")
    section = readme.split("## Architecture", 1)[1].split("\n## ", 1)[0]
    rows = {}
    for line in section.splitlines():
        match = ROW.match(line)
        if match:
            rows[match.group(1)] = match.group(2).strip()
    allowed = {}
    for folder, uses in rows.items():
        if uses == "nothing":
            allowed[folder] = set()
        elif uses == "every layer":
            allowed[folder] = set(rows) - {folder}
        else:
            allowed[folder] = {use.strip() for use in uses.split(",")}
    return allowed


INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_]+)/')


def main():
    allowed_by_folder = allowed_uses()
    problems = []
    for folder, uses in sorted(allowed_by_folder.items()):
        for use in sorted(uses - set(allowed_by_folder)):
            problems.append(f"README.md: src/{folder} may use {use}, which is not a row of the table")
    for folder in sorted(p for p in (ROOT / "src").iterdir() if p.is_dir()):
        if folder.name not in allowed_by_folder:
            problems.append(f"src/{folder.name}: a folder with no row in the README's Architecture table")
            continue
        allowed = allowed_by_folder[folder.name] | {folder.name}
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
