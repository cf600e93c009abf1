#!/usr/bin/env python3
"""The layer check finds what it is for: in a small tree of its own, an include that runs up a
layer, a circle of two units in one folder, a circle across folders, and a folder with no row; and
a tree without them passes.

    check_layers_test.py <tools/check_layers.py>
"""
import pathlib
import subprocess
import sys
import tempfile

TABLE = """| Folder | Role | May use |
|---|---|---|
| `src/low` | the lower layer | nothing |
| `src/high` | the upper layer | low |
"""


def check(files, table=TABLE):
    """The check's exit status and output over a tree of these files {path: text}."""
    with tempfile.TemporaryDirectory() as root:
        base = pathlib.Path(root)
        (base / "ARCHITECTURE.md").write_text(table, encoding="utf-8")
        for path, text in files.items():
            (base / path).parent.mkdir(parents=True, exist_ok=True)
            (base / path).write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, sys.argv[1], root], capture_output=True, text=True)
        return run.returncode, run.stdout


def main():
    failures = 0
    sound = {"src/low/a.h": "#pragma once\n", "src/low/a.cpp": '#include "low/a.h"\n',
             "src/high/b.h": '#include "low/a.h"\n', "src/high/b.cpp": '#include "high/b.h"\n'}
    cases = [
        ("a sound tree", sound, 0, "no upward include, no include circle"),
        ("an include up a layer", {**sound, "src/low/c.cpp": '#include "high/b.h"\n'}, 1,
         "src/low/c.cpp:1: includes from high/"),
        ("a circle in one folder", {**sound, "src/high/c.h": '#include "high/d.h"\n',
                                    "src/high/d.h": "#pragma once\n", "src/high/d.cpp": '#include "high/c.h"\n'}, 1,
         "include circle: high/c -> high/d"),
        ("a circle through a header and a source file", {**sound, "src/low/a.cpp": '#include "low/e.h"\n',
                                                         "src/low/e.h": '#include "low/a.h"\n'}, 1,
         "include circle: low/a -> low/e"),
        ("a circle across folders", {**sound, "src/low/a.cpp": '#include "high/b.h"\n'}, 1,
         "include circle: high/b -> low/a"),
        ("a folder with no row", {**sound, "src/other/f.h": "#pragma once\n"}, 1,
         "src/other: a folder with no row"),
    ]
    for what, files, status, text in cases:
        got_status, output = check(files)
        if got_status != status or text not in output:
            print(f"FAIL: {what}: status {got_status}, output:\n{output}")
            failures += 1
    print(f"{len(cases) - failures} of {len(cases)} trees checked as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
