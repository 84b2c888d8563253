#!/usr/bin/env python3
"""Draws the effects (score pop-ups, puffs, debris, bubbles, the explosion, the flattened walker,
the dying hero and the invisible block bumper) and writes their sprite files into
data/sprites/effects/.

    python3 tools/make_effect_art.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

OUT = None   # data/sprites/effects/, set at the start

# ---------------------------------------------------------------------------------------------
# A frame is a list of rows of palette characters; '.' is transparent.


def blank(w, h):
    return [["."] * w for _ in range(h)]


def put(img, x, y, c):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = c


def outline(img, c="k"):
    """Surrounds every painted pixel with the outline colour."""
    h, w = len(img), len(img[0])
    out = [row[:] for row in img]
    for y in range(h):
        for x in range(w):
            if img[y][x] != ".":
                continue
            if any(0 <= y + dy < h and 0 <= x + dx < w and img[y + dy][x + dx] not in (".", c)
                   for dy in (-1, 0, 1) for dx in (-1, 0, 1)):
                out[y][x] = c
    return out


def disc(img, cx, cy, r, c, keep=lambda x, y: True):
    for y in range(len(img)):
        for x in range(len(img[0])):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r and keep(x, y):
                img[y][x] = c


def write(name, frames, palette, origin=(0, 0), box=None, comment=""):
    # The effects' files give the box before the frame count.
    artlib.write_sprite(OUT, name, frames, palette, origin=origin, box=box, comment=comment, order=("box", "frames"))


BLACK = (16, 16, 24)
WHITE = (248, 248, 248)

# ---------------------------------------------------------------------------------------------
# Score pop-ups: their value in small outlined digits.

GLYPHS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "P": ["###", "#.#", "###", "#..", "#.."],
}


def label(text, c):
    w = 4 * len(text) - 1 + 2
    img = blank(w, 7)
    for i, ch in enumerate(text):
        for y, row in enumerate(GLYPHS[ch]):
            for x, p in enumerate(row):
                if p == "#":
                    put(img, 1 + 4 * i + x, 1 + y, c)
    return outline(img)


def popups():
    for value in ["100", "200", "400", "800", "1000", "2000", "4000"]:
        write("spr_%spts" % value, [label(value, "w")], {"k": BLACK, "w": WHITE},
              comment="Score pop-up: %s points." % value)
    for lives in ["1", "3"]:
        write("spr_%suppts" % lives, [label(lives + "UP", "g")], {"k": BLACK, "g": (64, 216, 72)},
              comment="Life pop-up: %s UP in green." % lives)


# ---------------------------------------------------------------------------------------------
# Puffs.

def smoke():
    frames = []
    for r, holes in [(3.5, 0), (5, 0), (6.5, 0), (7, 3), (7.5, 2)]:
        img = blank(16, 16)
        disc(img, 8, 8, r, "g")
        disc(img, 7, 7, r * 0.55, "w")
        if holes:
            disc(img, 8, 8, r - holes, ".", keep=lambda x, y: (x + y) % 2 == 0)
        frames.append(img)
    write("spr_smoke", frames, {"g": (176, 176, 184), "w": WHITE}, comment="A puff of smoke: grows and thins out.")


def spinstar():
    img = blank(7, 7)
    for d in range(-3, 4):
        put(img, 3 + d, 3, "y")
        put(img, 3, 3 + d, "y")
    for d in (-1, 1):
        put(img, 3 + d, 3 + d, "y")
        put(img, 3 + d, 3 - d, "y")
    put(img, 3, 3, "w")
    write("spr_spinstar", [img], {"y": (248, 216, 48), "w": WHITE}, origin=(3, 3),
          comment="One of the four stars that fly out of a spin-stomp puff.")


def spinthump():
    frames = []
    for reach in (3, 5, 7):
        img = blank(16, 16)
        for a in range(0, 360, 45):
            for t in range(reach - 2, reach + 1):
                put(img, int(round(8 + t * math.cos(math.radians(a)))), int(round(8 + t * math.sin(math.radians(a)))), "y")
        put(img, 8, 8, "w")
        frames.append(img)
    write("spr_spinthump", frames, {"y": (248, 216, 48), "w": WHITE},
          comment="The thump of a spin jump on something that cannot be stomped: rays flying out.")


def sparkle():
    frames = []
    for arm in (3, 2, 1):
        img = blank(8, 8)
        for d in range(-arm, arm + 1):
            put(img, 4 + d, 4, "y")
            put(img, 4, 4 + d, "y")
        put(img, 4, 4, "w")
        frames.append(img)
    write("spr_sparkletrail", frames, {"y": (248, 232, 120), "w": WHITE}, origin=(4, 4),
          comment="A sparkle that shrinks away.")


# ---------------------------------------------------------------------------------------------
# Debris: a chip of a block, tumbling in its colours.

def chip(light, dark, turned):
    img = blank(8, 8)
    for y in range(1, 7):
        for x in range(1, 7):
            put(img, x, y, "l" if (x + y + turned) % 4 else "d")
    put(img, 1, 1, ".")
    put(img, 6, 6, ".")
    return outline(img)


def shards():
    looks = {
        "spr_shard": ((200, 120, 48), (128, 72, 24), "Brick debris."),
        "spr_shard_snieg": ((224, 240, 255), (136, 200, 240), "Ice debris."),
        "spr_shard_blue": ((88, 136, 232), (40, 72, 168), "Blue brick debris."),
        "spr_shard_desert": ((232, 208, 136), (176, 144, 80), "Desert brick debris."),
    }
    for name, (light, dark, what) in looks.items():
        write(name, [chip(light, dark, 0)], {"k": BLACK, "l": light, "d": dark}, origin=(4, 4), comment=what)
    write("spr_shard_flash", [chip(None, None, 0), chip(None, None, 2)],
          {"k": BLACK, "l": (200, 120, 48), "d": (248, 232, 160)}, origin=(4, 4), comment="Flashing brick debris.")


def bubble():
    img = blank(6, 6)
    disc(img, 3, 3, 3, "b")
    disc(img, 3, 3, 1.8, ".")
    put(img, 2, 1, "w")
    write("spr_bubble", [img], {"b": (200, 232, 255), "w": WHITE}, comment="A breath bubble.")


# ---------------------------------------------------------------------------------------------
# The explosion: a fireball that swells, placed so that it is centred on a 16-pixel thing.

def explosion():
    frames = []
    for r in (6, 10, 13, 15):
        img = blank(32, 32)
        disc(img, 16, 16, r, "r")
        disc(img, 16, 16, r * 0.75, "o")
        disc(img, 16, 16, r * 0.45, "y")
        disc(img, 16, 16, r * 0.2, "w")
        if r == 15:
            disc(img, 16, 16, 15, ".", keep=lambda x, y: (x * 7 + y * 3) % 5 == 0)
        frames.append(img)
    write("spr_explosion", frames, {"r": (200, 32, 24), "o": (240, 128, 32), "y": (248, 224, 64), "w": WHITE},
          origin=(8, 8), comment="The explosion: centred on the 16-pixel thing it is created at.")


# ---------------------------------------------------------------------------------------------
# Figures.

STOMPED = [
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "....kkkkkkkk....",
    "..kkbbbbbbbbkk..",
    ".kbbwkbbbbwkbbk.",
    "kbbbbbbbbbbbbbbk",
    "kddddddddddddddk",
    ".kkkkk....kkkkk.",
]

DEAD = [
    "..k..kkkkk..k...",
    ".ksk.kttttk.ksk.",
    ".ksk.ktttttkksk.",
    ".kskkkkkkkkkksk.",
    "..kkssssssssk...",
    "...kskkskkssk...",
    "...ksssssssk....",
    "...kssskkssk....",
    "....kssssk......",
    "...kkttottkk....",
    "..ksktooootksk..",
    "...kkoooooookk..",
    "....koookooook..",
    "....kookkkook...",
    "...kbbk...kbbk..",
    "...kkkk...kkkk..",
]


def figures():
    write("spr_stomped", [[list(r) for r in STOMPED]],
          {"k": BLACK, "b": (176, 104, 48), "d": (112, 64, 32), "w": WHITE},
          comment="A walker stomped flat.")
    body = [list("." * 16) for _ in range(16)] + [list(r) for r in DEAD]
    write("spr_deadvelto", [body],
          {"k": BLACK, "t": (24, 152, 168), "s": (248, 192, 144), "o": (176, 96, 40), "b": (88, 48, 24)},
          origin=(8, 0), comment="The dying hero, arms up, facing out of the picture.")
    # A square of 16 and 4 pixels more on either side: a kicked shell turns up to 3 pixels short of
    # the block it bumps.
    write("spr_blockbumper", [blank(24, 16)], {}, origin=(4, 0), box=(0, 0, 23, 15),
          comment="The block bumper's reach; never drawn.")


if __name__ == "__main__":
    OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "effects")
    popups()
    smoke()
    spinstar()
    spinthump()
    sparkle()
    shards()
    bubble()
    explosion()
    figures()
