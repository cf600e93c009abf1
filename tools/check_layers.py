#!/usr/bin/env python3
"""Checks the layering of src/: each folder includes only from itself and the folders it may use,
and no files include each other in a circle.

The allowed uses are the table of ARCHITECTURE.md; a file that includes from a layer above its own
(or from a folder not listed) fails the check. A unit is a header and its source file together
(src/app/options.h and options.cpp); a circle is a set of units, in one folder or across folders,
each of which reaches the others through includes. Run by CTest; prints what it checked and exits
1 with one line per offending include or circle.

    tools/check_layers.py [repository]
"""
import pathlib
import re
import sys

# The repository checked: this script's, or the one named as the first argument (the check's own test).
ROOT = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
SOURCES = {".h", ".cpp", ".in"}

# A row of the table: | `src/<folder>` | role | the folders it may use, or "nothing" / "every layer" |
ROW = re.compile(r"^\|\s*`src/([A-Za-z0-9_]+)`\s*\|[^|]*\|([^|]*)\|\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def allowed_uses():
    """Folder -> folders it may include from (besides itself), read from ARCHITECTURE.md's table."""
    rows = {}
    for line in (ROOT / "ARCHITECTURE.md").read_text(encoding="utf-8").splitlines():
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


def unit_of(path):
    """A file's unit: its path under src/ without the suffix ("app/options")."""
    relative = path.relative_to(ROOT / "src")
    return str(relative.with_suffix("")).removesuffix(".h")


def include_graph(files):
    """Unit -> the units its files include, and the (file, line, included folder) of every include."""
    graph = {unit_of(f): set() for f in files}
    includes = []
    for source in files:
        for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            if "/" in name:
                includes.append((source, number, name.split("/", 1)[0]))
            target = ROOT / "src" / name
            if not target.exists():
                target = source.parent / name
            if target.exists() and target.suffix in SOURCES:
                other = unit_of(target.resolve())
                if other != unit_of(source):
                    graph[unit_of(source)].add(other)
    return graph, includes


def circles(graph):
    """The strongly connected sets of more than one unit (Tarjan's algorithm), each sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(start):
        # Iterative depth-first walk: (unit, iterator over its successors).
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, successors = work[-1]
            advanced = False
            for other in successors:
                if other not in index:
                    index[other] = low[other] = len(index)
                    stack.append(other)
                    on_stack.add(other)
                    work.append((other, iter(sorted(graph.get(other, ())))))
                    advanced = True
                    break
                if other in on_stack:
                    low[unit] = min(low[unit], index[other])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[unit])
            if low[unit] == index[unit]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == unit:
                        break
                if len(members) > 1:
                    found.append(sorted(members))

    for unit in sorted(graph):
        if unit not in index:
            visit(unit)
    return sorted(found)


def main():
    allowed_by_folder = allowed_uses()
    problems = []
    for folder, uses in sorted(allowed_by_folder.items()):
        for use in sorted(uses - set(allowed_by_folder)):
            problems.append(f"ARCHITECTURE.md: src/{folder} may use {use}, which is not a row of the table")
    files = []
    for folder in sorted(p for p in (ROOT / "src").iterdir() if p.is_dir()):
        if folder.name not in allowed_by_folder:
            problems.append(f"src/{folder.name}: a folder with no row in ARCHITECTURE.md's table")
            continue
        files += [f for f in sorted(folder.rglob("*")) if f.suffix in SOURCES]
    graph, includes = include_graph(files)
    for source, number, used in includes:
        folder = source.relative_to(ROOT / "src").parts[0]
        if used not in allowed_by_folder.get(folder, set()) | {folder}:
            problems.append(f"{source.relative_to(ROOT)}:{number}: includes from {used}/, a layer src/{folder} may not use")
    for members in circles(graph):
        problems.append("include circle: " + " -> ".join(members) + " (each reaches the others)")
    for problem in problems:
        print(problem)
    print(f"checked {len(files)} files in {len(graph)} units of {len(allowed_by_folder)} layers: "
          f"{len(includes)} includes between folders, "
          + ("no upward include, no include circle" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
