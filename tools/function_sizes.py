#!/usr/bin/env python3
"""Sizes of the functions defined in the C++ sources: how many there are, the median length in
lines, and those longer than a limit.

    tools/function_sizes.py [--limit 60] [--list] [folder ...]   (default: src, generated tables left out)

A function is a body in braces whose head (the text since the previous ';', '{' or '}') holds a
parameter list and is not a control statement, a lambda or an initializer; its length is the
number of lines from the line of its opening brace to the line of its closing one. Comments,
literals and preprocessor lines are blanked first, so braces inside them do not count. A
function's own lambdas and local classes count as part of it.
"""
import argparse
import pathlib
import re
import statistics
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
CONTROL = re.compile(r"^\s*(if|for|while|switch|catch|else|do|return)\b")
SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b[^()]*$")


def blank(text):
    """The text with comments, string and character literals replaced by blanks (line breaks kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(" " * (end - i))
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            end = n if end < 0 else end + len(delimiter) + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(path):
    """(name, first line, lines) of each function defined in the file, outermost bodies only."""
    text = blank(path.read_text(encoding="utf-8", errors="replace"))
    # Preprocessor lines (#if defined(...), #include) are no part of a function's head.
    text = re.sub(r"(?m)^[ \t]*#.*$", lambda m: " " * len(m.group(0)), text)
    found = []
    stack = []  # per open brace: True when it opens a function body (or lies inside one)
    head_start = 0
    for index, char in enumerate(text):
        if char == "{":
            inside = any(stack)
            head = text[head_start:index]
            is_function = False
            if not inside and "(" in head and not CONTROL.match(head) and not SCOPE.search(head.split("(")[0]):
                stripped = head.rstrip()
                is_function = not stripped.endswith("=") and not stripped.endswith("]") and "=" not in head.split("(")[0]
            stack.append(inside or is_function)
            if is_function:
                name = re.findall(r"([~A-Za-z_][A-Za-z0-9_:<>~]*)\s*\(", head)
                found.append([name[0] if name else "?", text.count("\n", 0, index) + 1, None, len(stack)])
            head_start = index + 1
        elif char == "}":
            if stack:
                depth = len(stack)
                stack.pop()
                if found and found[-1][2] is None and found[-1][3] == depth:
                    found[-1][2] = text.count("\n", 0, index) + 1
            head_start = index + 1
        elif char == ";":
            head_start = index + 1
    return [(name, first, last - first + 1) for name, first, last, _ in found if last is not None]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folders", nargs="*", default=["src"])
    parser.add_argument("--limit", type=int, default=60)
    parser.add_argument("--list", action="store_true", help="name every function over the limit")
    arguments = parser.parse_args()
    sizes = []
    for folder in arguments.folders:
        for source in sorted((ROOT / folder).rglob("*")):
            if source.suffix not in {".cpp", ".h"} or "generated" in source.parts:
                continue
            for name, line, length in functions(source):
                sizes.append((length, f"{source.relative_to(ROOT)}:{line} {name}"))
    if not sizes:
        print("no functions found")
        return 1
    lengths = [length for length, _ in sizes]
    over = sorted((s for s in sizes if s[0] > arguments.limit), reverse=True)
    print(f"functions: {len(sizes)}  median lines: {statistics.median(lengths):g}  "
          f"over {arguments.limit} lines: {len(over)}  longest: {max(lengths)}")
    if arguments.list:
        for length, where in over:
            print(f"  {length:4d}  {where}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
