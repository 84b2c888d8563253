#!/usr/bin/env python3
"""Draws the dinosaur mount in its four colours (walk, air, lick and full-mouth looks), its rider
sprites for the fifteen forms, the wing, the tongue, the flames and the egg bits, and writes them
into data/sprites/mount/.

    python3 tools/make_mount_art.py

Shapes the rules depend on: the mount's looks are 32 by 32 with their origin at (16, 0), the top
of the hero's 32-pixel figure at his centre, and a box 16 wide and 24 tall at the bottom (the
runaway and the abandoned mount land by it); every look has two frames (air: 0 rising, 1 falling;
lick: 0 mouth open, 1 tongue out). A rider is 16 by 24 with its origin at (8, 0) and is drawn
9 pixels above the mount's top. The tongue has the tip on frame 0 and a segment on frame 1.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
import make_hero_art as hero  # noqa: E402

OUTLINE = "#181018"

COLOURS = [
    ("", "plain", "#38b040", "#207028"),
    ("_r", "red", "#e03028", "#901810"),
    ("_y", "yellow", "#f0c010", "#a07808"),
    ("_b", "blue", "#2860e0", "#183890"),
]

# Facing right: the head in front, the saddle on the back, the tail behind.
BODY = [
    "................................",
    "................................",
    "................................",
    "................................",
    "....................kkkkkk......",
    "...................kggggggkk....",
    "..................kggggwkgggk...",
    "..................kggggwkggggk..",
    "..................kgggggggggggk.",
    "..................kggggggggggggk",
    "..................kgggggggggkkk.",
    "..................kggggggggk....",
    "..................kggggggggk....",
    "..........kkkkkk..kgggggggk.....",
    ".........krrrrrrkkgggggggk......",
    "........kgrrrrrrggggggggk.......",
    "k.......kggggggggggggggk........",
    "kgk....kggggggggggggggwk........",
    "kggk..kgggggggggggggwwwk........",
    ".kggkkggggggggggggwwwwwk........",
    "..kgggggggggggggggwwwwk.........",
    "...kggggggggggggggwwwwk.........",
    "....kkgggggggggggggwwk..........",
    "......kgggggggggggggk...........",
    ".......kggggggggggggk...........",
    "........kggkkkkkggk.............",
    "........kggk...kggk.............",
    "........kggk...kggk.............",
    "........kggk...kggk.............",
    ".......kooook.kooook............",
    ".......kooook.kooook............",
    "........kkkk...kkkk.............",
]


def rows(img):
    return [list(r) for r in img]


def put(img, x, y, c):
    if 0 <= y < len(img) and 0 <= x < len(img[0]):
        img[y][x] = c


def stride(img):
    """The second walking frame: the legs apart."""
    out = rows(img)
    for y in range(25, 32):
        out[y] = list("." * 32)
    legs = [
        ".......kggk.....kggk............",
        "......kggk.......kggk...........",
        "......kggk.......kggk...........",
        ".....kggk.........kggk..........",
        "....kooook.......kooook.........",
        "....kooook.......kooook.........",
        ".....kkkk.........kkkk..........",
    ]
    for i, r in enumerate(legs):
        out[25 + i] = list(r)
    return out


def tucked(img):
    """In the air: the legs drawn up under the body."""
    out = rows(img)
    for y in range(25, 32):
        out[y] = list("." * 32)
    legs = [
        "........kggkkkkkggk.............",
        ".......kooookkooook.............",
        ".......kooook.kooook............",
        "........kkkk...kkkk.............",
    ]
    for i, r in enumerate(legs):
        out[25 + i] = list(r)
    return out


def open_mouth(img):
    out = rows(img)
    for x in range(24, 32):
        put(out, x, 9, ".")
    for x in range(26, 32):
        put(out, x, 10, "m")
    put(out, 31, 8, "k")
    put(out, 31, 10, "k")
    return out


def tongue_out(img):
    out = open_mouth(img)
    for x in range(27, 32):
        put(out, x, 10, "t")
    return out


def full_cheeks(img):
    out = rows(img)
    for y in range(8, 14):
        for x in range(22, 31):
            if out[y][x] == ".":
                out[y][x] = "g"
    for x in range(22, 31):
        put(out, x, 14, "k" if out[14][x] == "." else out[14][x])
    return out


def body_rows():
    return rows(BODY)


def mount_sprites(folder):
    base = body_rows()
    looks = {
        "walk": [base, stride(base)],
        "jump": [stride(base), tucked(base)],
        "lick": [open_mouth(base), tongue_out(base)],
        "hold": [full_cheeks(base), full_cheeks(stride(base))],
    }
    for suffix, word, body, dark in COLOURS:
        palette = {"k": OUTLINE, "g": body, "r": dark, "w": "#f8f0d8", "o": "#d87020", "m": "#801830",
                   "t": "#f070a0"}
        for look, frames in looks.items():
            name = "spr_drubo_%s%s" % (look, suffix)
            artlib.write_sprite(folder, name, frames, palette, comment="The %s mount's %s look." % (word, look),
                                origin=(16, 0), box=(8, 8, 23, 31))


def rider_sprites(folder):
    for word, _, _, _ in hero.FORMS:
        shape = hero.frames_of(word, "walk")[0]
        img, pal = hero.draw(word, "walk", shape)
        img = [list(r) for r in artlib.rows_of(img)]
        m = hero.SMALL if word == "small" else hero.BIG
        # The upper body down to the waist, seated so that the waist meets the saddle.
        top = m.torso_bot + 1 - 24
        cut = []
        for y in range(top, top + 24):
            cut.append(img[y] if 0 <= y < len(img) else list("." * 16))
        artlib.write_sprite(folder, "spr_drubo_rider_%s" % word, [cut], hero.palette_of(pal),
                            comment="The hero riding the mount, %s form." % word, origin=(8, 0))


def small_sprites(folder):
    wing = [
        ["................",
         "..kk............",
         ".kwwk...........",
         ".kwwwkk.........",
         "..kwwwwkk.......",
         "...kwwwwwk......",
         "....kkwwwwk.....",
         "......kkkk......"],
        ["................",
         "................",
         "................",
         "......kkkk......",
         "....kkwwwwk.....",
         "..kkwwwwwk......",
         ".kwwwwkkk.......",
         "..kkkk.........."],
    ]
    artlib.write_sprite(folder, "spr_wing", wing, {"k": OUTLINE, "w": "#f8f8f8"},
                        comment="The blue mount's wing: up, down.", origin=(8, 4))
    tongue = [
        ["..kk....", ".kttk...", "kttttk..", "kttttk..", ".kttk...", "..kk...."],
        ["........", "........", "tttttttt", "tttttttt", "........", "........"],
    ]
    artlib.write_sprite(folder, "spr_tounge", tongue, {"k": "#a02050", "t": "#f070a0"},
                        comment="The mount's tongue: the tip, a segment.", origin=(4, 3), box="full")
    flames = [
        ["....kkkk........", "..kkooookk......", ".kooyyyyookkk...", "koyyyyyyyyyook..",
         "koyyyyyyyyyook..", ".kooyyyyookkk...", "..kkooookk......", "....kkkk........"],
        ["......kkkk......", "...kkkoooookk...", ".kkooyyyyyyook..", "koyyyyyyyyyyyok.",
         "koyyyyyyyyyyyok.", ".kkooyyyyyyook..", "...kkkoooookk...", "......kkkk......"],
    ]
    artlib.write_sprite(folder, "spr_drubofire", flames, {"k": "#c02010", "o": "#f08020", "y": "#f8e060"},
                        comment="The red mount's flame.", origin=(8, 4), box=(1, 1, 14, 6))
    block = ["kkkkkkkkkkkkkkkk"] + ["kbbbbbbbbbbbbbbk" if y % 5 else "kbbbbbbkbbbbbbbk" for y in range(1, 15)] + \
        ["kkkkkkkkkkkkkkkk"]
    artlib.write_sprite(folder, "spr_throwblock_th", [block], {"k": OUTLINE, "b": "#3878d8"},
                        comment="A grab brick on the mount's tongue.", box="full")
    bits = []
    for turn in range(4):
        piece = ["..kkkk..", ".kwwwwk.", "kwwswwk.", "kwwwwk..", ".kwwk...", "..kk....", "........", "........"]
        img = [list(r) for r in piece]
        for _ in range(turn):
            img = [list(r) for r in zip(*img[::-1])]
        bits.append(img)
    artlib.write_sprite(folder, "spr_eggbits", bits, {"k": OUTLINE, "w": "#f8f8f0", "s": "#38b040"},
                        comment="Bits of a hatched egg.", origin=(4, 4))


def main():
    args = artlib.parse_args(__doc__)
    folder = artlib.sprites_folder(args, "mount")
    mount_sprites(folder)
    rider_sprites(folder)
    small_sprites(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
