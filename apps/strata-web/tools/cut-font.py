#!/usr/bin/env python3
"""Cuts the game's font down to the letters one reader of it needs, with no hinting. Two cuts:

  loader  the page's loader writes a few words before the game itself has loaded: printable
          ASCII and a few marks of punctuation, a sixth of the whole font on the wire (any other
          letter falls back to the system's font);
  game    the font the page packs for the renderer: the letters it bakes into its atlas
          (render/Font.cpp, WantedCodepoints: keep the two lists the same), with the pair kerning
          it reads. Outlines, advances and kerning stay as they are, so the text is drawn exactly
          as with the whole font (its distance fields come from the outlines alone), for under a
          quarter of its bytes; tests/web checks that atlas for atlas.

Without fontTools (python3-fonttools) the whole font is copied instead.

    cut-font.py loader|game FONT.ttf OUT.ttf
"""
import shutil
import sys

CUTS = {
    # Printable ASCII, the ellipsis, curly quotes and dashes.
    "loader": ["--unicodes=U+0020-007E,U+2013-2014,U+2018-201D,U+2026", "--desubroutinize",
               "--layout-features=kern,liga"],
    # No glyph names and no layout closure: the renderer maps codepoints to glyphs itself and
    # reads only pair kerning.
    "game": ["--unicodes=U+0020-007E,U+00A0-00FF,U+2013-2014,U+2018-2019,U+201C-201D,U+2022,U+2026,U+20AC",
             "--layout-features=kern", "--no-layout-closure", "--drop-tables+=DSIG", "--name-IDs=*",
             "--name-legacy", "--name-languages=*"],
}


def main(cut, source, target):
    try:
        from fontTools import subset
    except ImportError:
        print("cut-font: no fontTools (python3-fonttools); the whole font is copied", file=sys.stderr)
        shutil.copyfile(source, target)
        return 0
    subset.main([source, "--output-file=" + target, "--no-hinting"] + CUTS[cut])
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in CUTS:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
