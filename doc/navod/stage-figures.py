#!/usr/bin/env python3
"""Copies the figures that the guide names from the windows' screenshots into the page's
folder obrazky/, without the PNG chunks of text and time that a screenshot tool adds (the date
of the shot), so that a build again gives the same page. A figure that the screenshots lack
ends the build with its name.

    stage-figures.py GUIDE.md SHOTS_DIR PAGE_DIR
"""
import pathlib
import re
import shutil
import struct
import sys

DROPPED = {b"tEXt", b"zTXt", b"iTXt", b"tIME"}


def without_text_and_time(data):
    out, at = [data[:8]], 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        end = at + 12 + length
        if kind not in DROPPED:
            out.append(data[at:end])
        at = end
    return b"".join(out)


def main():
    guide, shots, page = (pathlib.Path(a) for a in sys.argv[1:4])
    names = sorted(set(re.findall(r"\]\(obrazky/([^)\s]+)\)", guide.read_text(encoding="utf-8"))))
    shutil.rmtree(page, ignore_errors=True)
    (page / "obrazky").mkdir(parents=True)
    missing = [name for name in names if not (shots / name).is_file()]
    if missing:
        print(f"{guide}: the figures {', '.join(missing)} are not among the windows' "
              f"screenshots in {shots}", file=sys.stderr)
        return 1
    for name in names:
        (page / "obrazky" / name).write_bytes(without_text_and_time((shots / name).read_bytes()))
    return 0


if __name__ == "__main__":
    sys.exit(main())
