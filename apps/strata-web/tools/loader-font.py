#!/usr/bin/env python3
"""The page's loader writes a few words in the game's font before the game itself has loaded: it
gets the font cut down to printable ASCII and a few marks of punctuation, a sixth of the whole
font on the wire (any other letter falls back to the system's font). Without fontTools
(python3-fonttools) the whole font is copied instead.

    loader-font.py FONT.ttf OUT.ttf
"""
import shutil
import sys

# Printable ASCII, the ellipsis, curly quotes and dashes.
UNICODES = "U+0020-007E,U+2013-2014,U+2018-201D,U+2026"


def main(source, target):
    try:
        from fontTools import subset
    except ImportError:
        print("loader-font: no fontTools (python3-fonttools); the whole font is copied", file=sys.stderr)
        shutil.copyfile(source, target)
        return 0
    subset.main([source, "--unicodes=" + UNICODES, "--output-file=" + target, "--no-hinting", "--desubroutinize",
                 "--layout-features=kern,liga"])
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
