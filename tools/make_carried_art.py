#!/usr/bin/env python3
"""Draws what the hero pulls up, carries overhead and throws, the returning boomerang, the bouncing
coin, the quake block's squash puff and the two quake looks, and writes their sprite files into
data/sprites/items/ and data/sprites/effects/.

    python3 tools/make_carried_art.py

Shapes the rules depend on: every carried thing, the boomerang, the shell look and the coin are 16
by 16 with their origin at the top-left and a box mask over the whole square; the squash puff has
the smoke's five frames; `spr_powkiller` is the view, 320 by 240 from its top-left corner, boxed
whole and left clear (the shaking view shows the quake); `spr_stomp` is 96 by 16 with its origin
at (48, 0), so it reaches 48 pixels to the left and 47 to the right of where it is made and 15 down.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

ITEMS = EFFECTS = None
OUTLINE = "#181018"


def grid(rows):
    assert len(rows) == 16, rows
    for r in rows:
        assert len(r) == 16, (r, len(r))
    return [list(r) for r in rows]


def turned(img):
    """A quarter turn clockwise."""
    return [[img[15 - x][y] for x in range(16)] for y in range(16)]


def write(folder, name, frames, palette, comment, **layout):
    layout.setdefault("box", "full")
    artlib.write_sprite(folder, name, frames, palette, comment=comment, **layout)


TURNIP = grid([
    "......g..g......",
    ".....gg.gg......",
    "......gggg..g...",
    "...g...gg..gg...",
    "...gg..gg.gg....",
    ".....gkkkkg.....",
    "....kwwwwwwk....",
    "...kwwwwwwlwk...",
    "..kwwwwwwwwlwk..",
    "..kwwwwwwwwwwk..",
    "..kwwkwwwwkwwk..",
    "..kwwkwwwwkwwk..",
    "...kwwwwwwwwk...",
    "....kwwppwwk....",
    ".....kkkkkk.....",
    ".......kk.......",
])

BOMB = grid([
    "..........yy....",
    ".........y..y...",
    "........k.......",
    "........k.......",
    ".....kkkkkk.....",
    "....kbbbbbbk....",
    "...kbbbbbwwbk...",
    "..kbbbbbbbwwbk..",
    "..kbbbbbbbbbbk..",
    "..kbbkbbbbkbbk..",
    "..kbbkbbbbkbbk..",
    "..kbbbbbbbbbbk..",
    "...kbbbbbbbbk...",
    "....kbbbbbbk....",
    ".....kkkkkk.....",
    "................",
])

BOOMERANG = grid([
    "................",
    "..kkkkk.........",
    ".krrrrrk........",
    ".krwwrrrk.......",
    ".kkkkrrrrk......",
    ".....krrrrk.....",
    "......krrrrk....",
    ".......krrrk....",
    ".......krrrk....",
    "......krrrrk....",
    ".....krrrrk.....",
    ".kkkkrrrrk......",
    ".krrrrrrk.......",
    ".krrrrrk........",
    "..kkkkk.........",
    "................",
])

SHELL = grid([
    "................",
    "................",
    "......kkkk......",
    "....kkggggkk....",
    "...kgggwwgggk...",
    "..kggwwggwwggk..",
    "..kgwggggggwgk..",
    ".kgggwggggwgggk.",
    ".kggggwwwwggggk.",
    ".kgggwggggwgggk.",
    ".kkkkkkkkkkkkkk.",
    ".kyyyyyyyyyyyyk.",
    "..kyyyyyyyyyyk..",
    "...kkkkkkkkkk...",
    "................",
    "................",
])

BLOCK = grid([
    "kkkkkkkkkkkkkkkk",
    "kbbbbbbbbbbbbbbk",
    "kbwbbbbbbbbbbwbk",
    "kbbbbbbbbbbbbbbk",
    "kbbwwwbwbwbwbbbk",
    "kbbwbwbwbwbwbbbk",
    "kbbwwwbwbwbwbbbk",
    "kbbwbbbwbwbwbbbk",
    "kbbwbbbbwbwbbbbk",
    "kbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbk",
    "kbbbbbbbbbbbbbbk",
    "kbwbbbbbbbbbbwbk",
    "kbbbbbbbbbbbbbbk",
    "kkkkkkkkkkkkkkkk",
])

MUSHBLOCK = grid([
    "kkkkkkkkkkkkkkkk",
    "krrrrrrrrrrrrrrk",
    "krrwwrrrrrrwwrrk",
    "krwwwwrrrrwwwwrk",
    "krrwwrrrrrrwwrrk",
    "krrrrrrwwrrrrrrk",
    "krrrrrwwwwrrrrrk",
    "krrrrrrwwrrrrrrk",
    "kkkkkkkkkkkkkkkk",
    "kkkkwwwwwwwwkkkk",
    "...kwwkwwkwwk...",
    "...kwwkwwkwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
])

COIN = [
    grid(["................", "....kkkkkkkk....", "...kyyyyyyyyk...", "..kyylllyyyyok..", "..kylyyyyyyyok..",
          "..kylyykkyyyok..", "..kyyyykkyyyok..", "..kyyyykkyyyok..", "..kyyyykkyyyok..", "..kyyyykkyyyok..",
          "..kyyyykkyyyok..", "..kyyyyyyyyyok..", "..kyyyyyyyyook..", "...kooooooook...", "....kkkkkkkk....",
          "................"]),
    grid(["................", "......kkkk......", ".....kyyyyk.....", "....kylyyyok....", "....kylyyyok....",
          "....kyykkyok....", "....kyykkyok....", "....kyykkyok....", "....kyykkyok....", "....kyykkyok....",
          "....kyykkyok....", "....kyyyyyok....", "....kyyyyook....", ".....kooook.....", "......kkkk......",
          "................"]),
    grid(["................", ".......kk.......", "......kyok......", "......klok......", "......klok......",
          "......kyok......", "......kyok......", "......kyok......", "......kyok......", "......kyok......",
          "......kyok......", "......kyok......", "......kyok......", "......kyok......", ".......kk.......",
          "................"]),
]
COIN.append(COIN[1])


def squash():
    """The quake block squashed flat and thinning out, five frames."""
    frames = []
    for i in range(5):
        h = 6 - i
        img = [["."] * 16 for _ in range(16)]
        for y in range(16 - h, 16):
            for x in range(i, 16 - i):
                edge = y in (16 - h, 15) or x in (i, 15 - i)
                if (x + y + i) % (i + 1) == 0 or edge:
                    img[y][x] = "k" if edge else "b"
        frames.append(img)
    return frames


def quake_view():
    clear = [["."] * 320 for _ in range(240)]
    return [clear, clear]


def stomp():
    """Shock lines running out both ways along the ground, four frames."""
    frames = []
    for i in range(4):
        img = [["."] * 96 for _ in range(16)]
        for d in (10 * i + 4, 10 * i + 8):
            for x in (48 + d, 47 - d):
                if 0 <= x < 96:
                    for y in range(9, 16):
                        img[y][x] = "w"
        frames.append(img)
    return frames


def main():
    veg = {"k": OUTLINE, "w": "#f8f0e8", "l": "#d8d0c8", "p": "#e070a0", "g": "#30b040"}
    write(ITEMS, "spr_vegetable_small", [TURNIP], veg, "A small vegetable pulled out of the ground.")
    big = dict(veg, w="#f8a030", l="#d07010", p="#a04000")
    write(ITEMS, "spr_vegetable_large", [TURNIP], big, "A large vegetable: the small one in its own colours.")
    lit = [row[:] for row in BOMB]
    lit[0][10] = lit[0][11] = "r"
    bomb = {"k": OUTLINE, "b": "#303848", "w": "#a0a8c0", "y": "#f8d020", "r": "#f84020"}
    write(ITEMS, "spr_grassbomb", [BOMB, lit], bomb, "A bomb pulled out of the grass, its fuse sparking.")
    rang = {"k": OUTLINE, "r": "#e05030", "w": "#f8c0a0"}
    write(ITEMS, "spr_bmangup", [BOOMERANG], rang, "A boomerang pulled up, carried overhead.")
    spin = [BOOMERANG]
    for _ in range(3):
        spin.append(turned(spin[-1]))
    write(ITEMS, "spr_boomerang_b", spin, rang, "The thrown boomerang, spinning a quarter turn a frame.")
    shell = {"k": OUTLINE, "g": "#30a040", "w": "#c8f0c0", "y": "#f8e8a0"}
    write(ITEMS, "spr_zeb2shellup", [SHELL], shell, "A striped shell pulled up, carried overhead.")
    shell_spin = [SHELL, [row[::-1] for row in SHELL], SHELL, [row[::-1] for row in SHELL]]
    write(ITEMS, "spr_zeb2shell", shell_spin, shell, "The thrown pulled-up shell, spinning.")
    pow_ = {"k": OUTLINE, "b": "#3050d0", "w": "#f8f8f8"}
    dim = dict(pow_, w="#a0b0f0")
    flash = [[("v" if c == "w" else c) for c in row] for row in BLOCK]
    write(ITEMS, "spr_pow", [BLOCK, flash], dict(pow_, v=dim["w"]), "The quake block, carried, its letters flashing.")
    mush = {"k": OUTLINE, "r": "#d02828", "w": "#f8f0e0"}
    blink = [[("v" if c == "w" else c) for c in row] for row in MUSHBLOCK]
    write(ITEMS, "spr_mblockup", [MUSHBLOCK, blink], dict(mush, v="#f0c0b0"), "A mushroom block, carried.")
    coin = {"k": OUTLINE, "y": "#f8c820", "l": "#fff0a0", "o": "#c08010"}
    write(ITEMS, "spr_multiveggiecoin", COIN, coin, "A bouncing coin from a coin patch, spinning.")
    write(EFFECTS, "spr_powsquish", squash(), {"k": OUTLINE, "b": "#3050d0"},
          "The quake block squashed flat where it landed, thinning out.", box=None)
    write(EFFECTS, "spr_powkiller", quake_view(), {},
          "The quake over the whole view: clear, boxed whole, so everything in view is in it.")
    write(EFFECTS, "spr_stomp", stomp(), {"w": "#f8f0c0"},
          "A local quake: shock lines running out both ways along the ground.", origin=(48, 0))


if __name__ == "__main__":
    args = artlib.parse_args(__doc__)
    ITEMS, EFFECTS = artlib.sprites_folder(args, "items"), artlib.sprites_folder(args, "effects")
    main()
