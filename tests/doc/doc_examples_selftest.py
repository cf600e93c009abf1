#!/usr/bin/env python3
"""Checks that doc_examples_test.py refuses each kind of wrong example (failing_examples.md) and
accepts the right one there.

Usage: doc_examples_selftest.py VELKARIS"""
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # the check writes nothing into the source tree
sys.path.insert(0, str(HERE))
import doc_examples_test  # noqa: E402

# (line of failing_examples.md reported, words of the report)
EXPECTED = [
    ("failing_examples.md:7:", "gives no location"),
    ("failing_examples.md:14:", "expected:"),
    ("failing_examples.md:23:", "run by no example"),
    ("failing_examples.md:", "87.9\" is quoted as the program's output but printed by no example"),
]


def main(program):
    failures, _ = doc_examples_test.check_documents(program, [HERE / "failing_examples.md"])
    problems = [f"not reported: {where} ... {words}" for where, words in EXPECTED
                if not any(where in failure and words in failure for failure in failures)]
    if len(failures) != len(EXPECTED):
        problems.append(f"{len(failures)} failures reported, {len(EXPECTED)} expected:\n" + "\n".join(failures))
    for problem in problems:
        print(f"FAIL {problem}")
    if not problems:
        print(f"the {len(EXPECTED)} wrong examples are refused and the right one passes")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
