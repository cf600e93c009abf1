#!/usr/bin/env python3
"""Runs the examples of the documentation and checks what they print.

Usage: doc_examples_test.py VELKARIS DOCUMENT...  (Markdown files and the man page's scdoc source)

An example is a fenced block (``` in both formats) whose first line begins with "$ ". Each "$ "
line is a shell command; the lines after it, up to the next "$ " line, are what it prints on the
terminal (standard output and standard error together, in the program's order). A line that is
"..." alone stands for any number of lines (none included); trailing blanks are ignored. The
commands of one block run one after the other with bash, in one fresh temporary directory that
holds a copy of the program as `velkaris` (first on PATH, so its parameter file stays there too),
with TZ=UTC, an empty standard input and HOME and XDG_CONFIG_HOME inside that directory. The
blocks run side by side.

A comment on the line just before a block sets its conditions, as key=value words:
  <!-- example: now=2026-06-21T20:26:25Z tz=Europe/Paris -->     (Markdown)
  ; example: now=2026-06-21T20:26:25Z                              (scdoc, a comment line)
now (a UTC instant) becomes the program's clock through VELKARIS_TEST_NOW, from which it runs on
at the real clock's pace (an example of --wait sets it a few seconds before the event); tz is TZ.
In the scdoc source a backslash escapes the next character, as scdoc reads it.

Checked as well:
- every example gives a location: the program's "No location given" note, or a script's refusal
  "No location: give ...", fails it;
- a velkaris command line shown in any other fenced block (a cron entry, a systemd unit, a shell
  script) is also run by an example of the same document, with the same arguments;
- an event line quoted in the text ("2027-02-09T06:57:35-05:00 sunrise azimuth 108.7", in
  quotes or in `code`) is part of a line that an example of the same document prints.
Exits 1 after listing every failure."""
import calendar
import concurrent.futures
import os
import pathlib
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

FENCE = re.compile(r"^(\s*)```")
DIRECTIVE = re.compile(r"^\s*(?:<!--\s*example:(.*?)-->|;\s*example:(.*))\s*$")
# A velkaris command in a block that is not an example: the program's name as a command word
# (alone, or as the end of an absolute path) followed by an option.
INVOCATION = re.compile(r"(?:^|(?<=[\s=(]))(?:/[\w./-]*/)?velkaris(?= +-)")
# Held while a copy of the program is written and while a command is started: a process forked
# by one thread while another thread writes a copy would hold that file open for writing until it
# runs its own program, and starting the copy then fails ("Text file busy").
SPAWN_LOCK = threading.Lock()
QUOTED_EVENT_LINE = re.compile(r"[`\"](\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(?:\.\d+)?(?:Z|[+-]\d\d:\d\d) [a-z_]+[^`\"]*)[`\"]")


class Block:
    def __init__(self, line_number, lines, directive):
        self.line_number = line_number  # of the opening fence, from 1
        self.lines = lines
        self.directive = directive

    def is_example(self):
        first = next((line for line in self.lines if line.strip()), "")
        return first.startswith("$ ")


def unescape_scdoc(line):
    return re.sub(r"\\(.)", r"\1", line)


def read_blocks(path):
    """The fenced blocks of a document, each with the directive of the line before it."""
    scdoc = path.suffix == ".scd"
    lines = path.read_text(encoding="utf-8").split("\n")
    blocks, index = [], 0
    while index < len(lines):
        opening = FENCE.match(lines[index])
        if not opening:
            index += 1
            continue
        indent = len(opening.group(1))
        previous = next((lines[i] for i in range(index - 1, -1, -1) if lines[i].strip()), "")
        directive = DIRECTIVE.match(previous)
        body, end = [], index + 1
        while end < len(lines) and not FENCE.match(lines[end]):
            line = lines[end][indent:] if lines[end][:indent].isspace() else lines[end]
            body.append(unescape_scdoc(line) if scdoc else line)
            end += 1
        if end == len(lines):
            raise SystemExit(f"{path}:{index + 1}: a block that is never closed")
        conditions = {}
        if directive:
            for word in (directive.group(1) or directive.group(2) or "").split():
                key, _, value = word.partition("=")
                conditions[key] = value
        blocks.append(Block(index + 1, body, conditions))
        index = end + 1
    return blocks


def examples_of(block):
    """(command, expected lines) pairs of an example block."""
    pairs = []
    for line in block.lines:
        if line.startswith("$ "):
            pairs.append((line[2:], []))
        elif pairs:
            pairs[-1][1].append(line)
    for _, expected in pairs:
        while expected and not expected[-1].strip():
            expected.pop()
    return pairs


def matches(expected, actual):
    """Whether the actual lines fit the expected ones, where a "..." line stands for any lines."""
    if not expected:
        return not actual
    if expected[0].strip() == "...":
        return any(matches(expected[1:], actual[skip:]) for skip in range(len(actual) + 1))
    return bool(actual) and expected[0].rstrip() == actual[0].rstrip() and matches(expected[1:], actual[1:])


def invocations(text):
    """The argument lists of the velkaris commands in a line of shell, cron or systemd text."""
    found = []
    for match in INVOCATION.finditer(text):
        lexer = shlex.shlex(text[match.end():], posix=True, punctuation_chars=True)
        lexer.whitespace_split = True
        lexer.commenters = "#"
        arguments = []
        try:
            for token in lexer:
                if token and all(c in "&|;()<>" for c in token):
                    break
                arguments.append(token)
        except ValueError:
            continue
        found.append(tuple(arguments))
    return found


def run_block(program, block, where):
    """The failures of one example block, run in a directory of its own."""
    failures = []
    conditions = dict(block.directive)
    environment = {"PATH": "", "TZ": conditions.pop("tz", "UTC"), "LC_ALL": "C.UTF-8"}
    if "now" in conditions:
        now = conditions.pop("now")
        seconds = calendar.timegm(time.strptime(now, "%Y-%m-%dT%H:%M:%SZ"))
        environment["VELKARIS_TEST_NOW"] = str(seconds)
    if conditions:
        failures.append(f"{where}: unknown example conditions {sorted(conditions)}")
        return failures
    with tempfile.TemporaryDirectory(prefix="velkaris-doc-") as directory:
        with SPAWN_LOCK:
            shutil.copy2(program, os.path.join(directory, "velkaris"))
        for name in ("home", "config"):
            os.mkdir(os.path.join(directory, name))
        environment.update(PATH=f"{directory}:/usr/local/bin:/usr/bin:/bin", HOME=os.path.join(directory, "home"),
                           XDG_CONFIG_HOME=os.path.join(directory, "config"))
        for command, expected in examples_of(block):
            with SPAWN_LOCK:
                shell = subprocess.Popen(["bash", "-c", command], cwd=directory, env=environment,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                         stderr=subprocess.STDOUT)
            try:
                printed = shell.communicate(timeout=120)[0].decode("utf-8", errors="replace")
            except subprocess.TimeoutExpired:
                shell.kill()
                shell.communicate()
                failures.append(f"{where}: $ {command}\n  did not end within 120 s")
                continue
            actual = printed.split("\n")
            if actual and actual[-1] == "":
                actual.pop()
            if "No location given" in printed or "No location: give" in printed:
                failures.append(f"{where}: $ {command}\n  gives no location (the program used 0°N 0°E)")
            elif not matches(expected, actual):
                shown = actual if len(actual) <= 60 else actual[:60] + [f"... ({len(actual) - 60} more lines)"]
                failures.append(f"{where}: $ {command}\n  expected:\n" + "".join(f"    |{line}\n" for line in expected)
                                + "  printed:\n" + "".join(f"    |{line}\n" for line in shown))
    return failures


def check_document(program, path, failures, pool):
    """Starts the example blocks of a document in the pool (an example of --wait sleeps, so
    they run side by side), checks the rest of the document against them, and returns the runs,
    whose results are the blocks' failures."""
    blocks = read_blocks(path)
    examples = [block for block in blocks if block.is_example()]
    runs = [pool.submit(run_block, program, block, f"{path}:{block.line_number}") for block in examples]
    run_commands, printed_lines = set(), []
    for block in examples:
        for command, expected in examples_of(block):
            run_commands.update(invocations(command))
            printed_lines.extend(expected)
    for block in blocks:
        if block.is_example():
            continue
        for offset, line in enumerate(block.lines, start=1):
            for arguments in invocations(line):
                if arguments not in run_commands:
                    failures.append(f"{path}:{block.line_number + offset}: velkaris {shlex.join(arguments)}"
                                    " is shown but run by no example of this document")
    text = path.read_text(encoding="utf-8")
    for quoted in QUOTED_EVENT_LINE.findall(text):
        if not any(quoted in line for line in printed_lines):
            failures.append(f"{path}: \"{quoted}\" is quoted as the program's output but printed by no example")
    return runs


def check_documents(program, documents):
    """The failures of the documents' examples, and how many example blocks were run."""
    failures, runs = [], []
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for document in documents:
            runs.extend(check_document(program, pathlib.Path(document), failures, pool))
        for run in runs:
            failures.extend(run.result())
    return failures, len(runs)


def main(program, documents):
    failures, count = check_documents(program, documents)
    for failure in failures:
        print(f"FAIL {failure}")
    if not failures:
        print(f"{count} example blocks of {len(documents)} documents print what they show")
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(os.path.realpath(sys.argv[1]), sys.argv[2:]))
