#!/usr/bin/env python3
"""Draws the hero standing in the shoe, one rider sprite per power form, and writes the files.

Each rider is the form's holding figure (arms forward, as if gripping the shoe's rim), cut off at the
hips: the shoe is drawn over him and hides the rest. The small figure sits higher in its frame, as
the shoe lowers a small rider by 5 pixels and his body would else sink out of sight.

    python3 tools/make_shoe_rider_art.py      # writes data/sprites/mount/
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import make_hero_art as hero  # noqa: E402

SMALL_RAISE = 11  # rows the small figure is lifted in its frame
CUT = 24          # rows from here down are inside the shoe and left clear


def rider(word):
    shape = hero.frames_of(word, "hold")[0]
    rows, pal = hero.draw(word, "hold", shape)
    if word == "small":
        rows = rows[SMALL_RAISE:] + ["." * hero.W] * SMALL_RAISE
    rows = rows[:CUT] + ["." * hero.W] * (hero.H - CUT)
    return rows, pal


def main():
    args = artlib.parse_args(__doc__)
    out_dir = artlib.sprites_folder(args, "mount")
    for word, _, _, _ in hero.FORMS:
        rows, pal = rider(word)
        used = sorted({ch for row in rows for ch in row} - {"."})
        artlib.write_sprite(out_dir, "spr_shoerider_" + word, [rows], {ch: pal[ch] for ch in used},
                            origin=(hero.XORIGIN, hero.YORIGIN),
                            comment="Made by tools/make_shoe_rider_art.py; change the generator, not this file.")
    print("%d shoe riders written" % len(hero.FORMS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
