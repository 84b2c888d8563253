#!/usr/bin/env python3
"""Draws the coins and what holds them: the plain and the switch coin, the two bubbles, the ice
blocks with the blue plant one leaves, the ace coin and the star aura, and writes their sprite
files into data/sprites/items/.

    python3 tools/make_coin_art.py

Shapes the rules depend on: the coins and ice blocks are 16 by 16 with their origin at the
top-left and a full box; the bubbles are 32 by 32 (what they hold shows at (8, 8), and they burst
on a top from 28 pixels above); the ace coin is 16 by 24; the aura's box is the region around the
hero that kills, 24 by 40 with its origin at (12, 4) on his horizontal centre and his top.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

ITEMS = None  # data/sprites/items/, set at the start

OUTLINE = "#181018"


def rows(lines, w, h):
    assert len(lines) == h, lines
    for r in lines:
        assert len(r) == w, (r, len(r))
    return [list(r) for r in lines]


def write(name, frames, palette, comment, **layout):
    layout.setdefault("box", "full")
    artlib.write_sprite(ITEMS, name, frames, palette, comment=comment, **layout)


# ---------------------------------------------------------------------------------------------
# Coins: an upright oval that turns, wide, narrow, edge-on, narrow.

COIN = [
    rows([
        "................",
        ".....kkkkkk.....",
        "....kyyyyyyk....",
        "...kyllyyyyok...",
        "...kylyyyyyok...",
        "...kyly..yyok...",
        "...kyly..yyok...",
        "...kyly..yyok...",
        "...kyly..yyok...",
        "...kyly..yyok...",
        "...kyly..yyok...",
        "...kyyyyyyyok...",
        "...kyyyyyyook...",
        "....kooooook....",
        ".....kkkkkk.....",
        "................",
    ], 16, 16),
    rows([
        "................",
        "......kkkk......",
        ".....kyyyyk.....",
        ".....klyyok.....",
        ".....klyyok.....",
        ".....kly.ok.....",
        ".....kly.ok.....",
        ".....kly.ok.....",
        ".....kly.ok.....",
        ".....kly.ok.....",
        ".....kly.ok.....",
        ".....klyyok.....",
        ".....kyyyok.....",
        ".....kooook.....",
        "......kkkk......",
        "................",
    ], 16, 16),
    rows([
        "................",
        ".......kk.......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        "......kyok......",
        ".......kk.......",
        "................",
    ], 16, 16),
]
COIN.append(COIN[1])

GOLD = {"k": OUTLINE, "y": "#f8c820", "l": "#fff0a0", "o": "#c08010"}
BLUE = {"k": OUTLINE, "y": "#3878f8", "l": "#b0d8ff", "o": "#1838a0"}


def coins():
    write("spr_coin", COIN, GOLD, "A gold coin, turning.")
    write("spr_pcoin", COIN, BLUE, "The switch coin: a blue coin, turning; shown only while a timed switch runs.")


# ---------------------------------------------------------------------------------------------
# Bubbles: a round pale-blue skin with a shine, wobbling between two shapes.

def bubble(wide, inner=None):
    c = artlib.Canvas(32, 32)
    rx, ry = (14, 13) if wide else (13, 14)
    for y in range(32):
        for x in range(32):
            d = ((x - 15.5) / rx) ** 2 + ((y - 15.5) / ry) ** 2
            if 0.82 <= d <= 1.0:
                c.set(x, y, "b")
    for x, y in [(9, 7), (10, 6), (11, 6), (8, 8), (8, 9), (12, 6)]:
        c.set(x, y, "w")
    if inner:
        for y, line in enumerate(inner):
            for x, ch in enumerate(line):
                if ch != ".":
                    c.set(8 + x, 8 + y, ch)
    return c


def bubbles():
    skin = {"b": "#88c8f8", "w": "#f8f8f8"}
    write("spr_bubble_item", [bubble(True), bubble(False)], skin,
          "A floating bubble; what it holds is drawn inside it.")
    coin = ["".join(r) for r in COIN[0]]
    write("spr_bubble_coin", [bubble(True, coin), bubble(False, coin)], {**skin, **GOLD},
          "A floating bubble with a coin inside.")


# ---------------------------------------------------------------------------------------------
# Ice blocks: a pale block with a frosty rim and what it holds showing through.

ICE = rows([
    "kkkkkkkkkkkkkkkk",
    "kwwwwwwwwwwwwwck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kw............ck",
    "kccccccccccccccc",
    "kkkkkkkkkkkkkkkk",
], 16, 16)


def iced(inner):
    img = [r[:] for r in ICE]
    for y in range(2, 14):
        for x in range(2, 14):
            ch = inner[y][x]
            img[y][x] = ch if ch not in ".k" else ("d" if ch == "k" else "i")
    return img


MUNCHER_B = [
    rows([
        "................",
        "................",
        "..kkkkkkkkkkkk..",
        "..kppppppppppk..",
        "..kppppppppppk..",
        ".kkpwkkwkkwkpkk.",
        ".kppkkkkkkkkppk.",
        "kkppkkkkkkkkppkk",
        "kppppppppppppppk",
        "kppwwpwwpwwpwwpk",
        "kppppppppppppppk",
        "kppppppppppppppk",
        "kppppppssppppppk",
        "kppppppssppppppk",
        "kppppppssppppppk",
        "kkpppppsspppppkk",
    ], 16, 16),
    rows([
        "................",
        "................",
        "................",
        "................",
        "...kkkkkkkkkk...",
        ".kkkppppppppkkk.",
        ".kppkkkkkkkkppk.",
        "kkppppppppppppkk",
        "kppppppppppppppk",
        "kppwwpwwpwwpwwpk",
        "kppppppppppppppk",
        "kppppppppppppppk",
        "kppppppssppppppk",
        "kppppppssppppppk",
        "kppppppssppppppk",
        "kkpppppsspppppkk",
    ], 16, 16),
]
PLANT = {"k": "#101010", "p": "#2850c8", "w": "#f8f8f8", "s": "#60a8f8"}


def ice():
    frost = {"k": "#285878", "w": "#f8ffff", "c": "#78b8e0", "i": "#c8ecfc", "d": "#6890a8"}
    write("spr_icecoin", [iced(COIN[0])], {**frost, "y": "#f0d060", "l": "#fff4c0", "o": "#c8a040"},
          "An ice block with a coin frozen inside.")
    write("spr_icemuncher", [iced(MUNCHER_B[0])], {**frost, "p": "#4870d8", "s": "#80b8f8"},
          "An ice block with a blue biting plant frozen inside.")
    write("spr_muncher_b", MUNCHER_B, PLANT, "The blue biting plant that a melted ice block leaves.")


# ---------------------------------------------------------------------------------------------
# The ace coin: a tall coin with a star on its face, turning.

def acecoin():
    frames = []
    for half in (6, 4, 1, 4):
        c = artlib.Canvas(16, 24)
        for y in range(1, 23):
            for x in range(16):
                d = ((x - 7.5) / (half + 0.5)) ** 2 + ((y - 11.5) / 11) ** 2
                if d <= 1.0:
                    c.set(x, y, "y" if d < 0.6 else "o")
        if half >= 4:
            for x, y in [(7, 7), (8, 7), (6, 9), (7, 9), (8, 9), (9, 9), (7, 11), (8, 11), (6, 13), (9, 13),
                         (7, 8), (8, 8), (7, 10), (8, 10), (7, 12), (8, 12)]:
                c.set(x, y, "l")
        c.outline("k")
        frames.append(c)
    write("spr_acecoin", frames, GOLD, "The large ace coin with a star on its face, turning.")


# ---------------------------------------------------------------------------------------------
# The star aura: a few faint glints at its corners; its box is what counts.

def aura():
    c = artlib.Canvas(24, 40)
    for x, y in [(1, 1), (22, 1), (0, 19), (23, 19), (1, 38), (22, 38), (2, 1), (1, 2), (21, 1), (22, 2)]:
        c.set(x, y, "w")
    write("spr_invincibility", [c], {"w": "#fff8b0"},
          "The star aura: faint glints around the hero; the box is the region that kills.",
          origin=(12, 4))


if __name__ == "__main__":
    args = artlib.parse_args(__doc__)
    ITEMS = artlib.sprites_folder(args, "items")
    coins()
    bubbles()
    ice()
    acecoin()
    aura()
