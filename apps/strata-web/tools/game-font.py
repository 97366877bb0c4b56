#!/usr/bin/env python3
"""The page packs the game's font cut down to the letters the renderer bakes into its atlas
(render/Font.cpp: printable ASCII, U+00A0-00FF and a few marks of punctuation), with the kerning
it reads and no hinting (its distance fields come from the outlines alone). The glyphs' outlines,
advances and kerning stay as they are, so the text is drawn exactly as with the whole font, for under a
quarter of its bytes on the wire; tests/web checks that atlas for atlas. Without fontTools
(python3-fonttools) the whole font is copied instead.

    game-font.py FONT.ttf OUT.ttf
"""
import shutil
import sys

# The renderer's own list (render/Font.cpp, WantedCodepoints): keep the two the same.
UNICODES = "U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-2019,U+201C-201D,U+2022,U+2026,U+20AC"


def main(source, target):
    try:
        from fontTools import subset
    except ImportError:
        print("game-font: no fontTools (python3-fonttools); the whole font is copied", file=sys.stderr)
        shutil.copyfile(source, target)
        return 0
    # No glyph names and no layout closure: the renderer maps codepoints to glyphs itself and
    # reads only pair kerning.
    subset.main([source, "--unicodes=" + UNICODES, "--output-file=" + target, "--no-hinting",
                 "--layout-features=kern", "--no-layout-closure", "--drop-tables+=DSIG", "--name-IDs=*",
                 "--name-legacy", "--name-languages=*"])
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
