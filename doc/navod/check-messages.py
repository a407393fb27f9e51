#!/usr/bin/env python3
"""Checks that the guide names every Czech text the programs can show.

    doc/navod/check-messages.py [SOURCE_DIR]

Reads every Czech literal ("..."_cp, with the literals written right before it) of the
programs' sources, splits it at its line breaks, and looks for each line that holds a word
gap in the guide's Markdown source, blanks compared as one. A line is left out when it holds
no blank ("Chyba", "&Host:"): such captions and names are no messages. Prints each text that
the guide lacks with where it is written, and ends with 1 then.
"""
import pathlib
import re
import sys

FOLDERS = ["platform", "common", "clientlib", "sql", "settings", "ui", "cli"]
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", '"': '"', "'": "'", "\\": "\\", "0": "\0"}


def literal_groups(text):
    """Yields (line, [literal, ...]) for each run of adjacent string literals ending in _cp."""
    i, n = 0, len(text)
    group, group_line = [], 0
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            i = text.find("\n", i)
            i = n if i < 0 else i
        elif text.startswith("/*", i):
            i = text.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c == "'":
            i += 2 if text[i + 1] != "\\" else 3
            i = text.find("'", i) + 1
        elif c == '"':
            j, value = i + 1, []
            while text[j] != '"':
                if text[j] == "\\":
                    value.append(ESCAPES.get(text[j + 1], text[j + 1]))
                    j += 2
                else:
                    value.append(text[j])
                    j += 1
            if not group:
                group_line = text.count("\n", 0, i) + 1
            group.append("".join(value))
            i = j + 1
            if text.startswith("_cp", i):
                yield group_line, group
                group = []
                i += 3
            else:
                k = i
                while k < n and text[k].isspace():
                    k += 1
                if k >= n or text[k] != '"':
                    group = []
        else:
            i += 1


def shown_lines(literal):
    for line in literal.split("\r"):
        line = re.sub(r"&(.)", r"\1", line)  # access-key marks: "&&" stays one "&"
        line = " ".join(line.split())
        if " " in line:
            yield line


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2])
    guide_path = root / "doc/navod/navod.md"
    guide = " ".join(guide_path.read_text(encoding="utf-8").split())
    missing = {}
    for folder in FOLDERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".cpp", ".h"):
                continue
            for line_number, group in literal_groups(source.read_text(encoding="utf-8")):
                for line in shown_lines("".join(group)):
                    if line not in guide:
                        missing.setdefault(line, f"{source.relative_to(root)}:{line_number}")
    if missing:
        print(f"{guide_path.relative_to(root)} lacks these texts of the programs "
              "(add a row for each to the table of messages):")
        for line, where in missing.items():
            print(f"  {where}: {line}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
