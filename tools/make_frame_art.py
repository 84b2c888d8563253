#!/usr/bin/env python3
"""Writes the art of the game frame: the status bar, the run meter, the level-start card and the
view cover. Run from the repository root: tools/make_frame_art.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib  # noqa: E402
from artlib import Canvas, write_sprite  # noqa: E402

OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "frame")

GOLD = {"y": "#f8d030", "o": "#b07010", "k": "#000000"}


# The bar behind the status line: a dark panel with a lighter rim and the reserve box.
bar = Canvas(312, 24)
bar.rect(1, 0, 310, 23, "d")
bar.rect(0, 1, 311, 22, "d")
bar.frame_rect(1, 1, 310, 22, "r")
bar.rect(146, 4, 165, 23, "b")
bar.frame_rect(146, 4, 165, 23, "w")
write_sprite(OUT, "spr_hudbar", [bar], {"d": "#101830", "r": "#5868a8", "b": "#000010", "w": "#f8f8f8"},
             comment="The status bar's panel, drawn at the view's (4, 1); the box holds the reserve item.")

world = Canvas(30, 9)
world.text(0, 1, "WORLD", "y")
write_sprite(OUT, "spr_worldhud", [world], GOLD, comment="The word before the world number.")

digits = []
for d in "0123456789":
    c = Canvas(8, 9)
    c.text(1, 1, d, "y")
    c.outline("k")
    digits.append(c)
write_sprite(OUT, "spr_numbersgold", digits, GOLD, comment="Gold digits 0 to 9, one a frame: the world number.")

# The hero's head and a small x before the lives.
head = Canvas(22, 9)
head.rect(2, 0, 9, 2, "r")       # cap
head.rect(1, 2, 11, 2, "r")
head.rect(2, 3, 9, 7, "s")       # face
head.set(7, 4, "k")
head.rect(3, 6, 8, 6, "n")       # moustache
head.rect(3, 8, 8, 8, "b")
head.text(14, 1, "X", "w")
write_sprite(OUT, "spr_veltohud", [head],
             {"r": "#1898a8", "s": "#f8b878", "k": "#000000", "n": "#503000", "b": "#583018", "w": "#f8f8f8"},
             comment="The hero's head with an x: the lives.")

clock = Canvas(9, 9)
for y in range(9):
    for x in range(9):
        if (x - 4) ** 2 + (y - 4) ** 2 <= 17:
            clock.set(x, y, "w")
clock.frame_rect(0, 0, 0, 0, ".")
for p in [(4, 1), (4, 2), (4, 3), (4, 4), (5, 4), (6, 4)]:
    clock.set(*p, "k")
clock.outline("k")
write_sprite(OUT, "spr_timehud", [clock], {"w": "#f8f8f8", "k": "#000000"}, comment="The clock before the time.")

coins = []
for f in range(4):
    c = Canvas(7, 9)
    half = [3, 2, 1, 2][f]
    for y in range(1, 8):
        for x in range(3 - half, 4 + half):
            c.set(x, y, "y")
    c.rect(3, 3, 3, 5, "o")
    coins.append(c)
write_sprite(OUT, "spr_coinhud", coins, GOLD, comment="The turning coin before the coin count.")

# The run meter: six arrows and a P; frame k lights k arrows, 6 lights all, 7 lights the P too.
meter = []
for f in range(8):
    c = Canvas(64, 9)
    for a in range(6):
        lit = a < min(f, 6)
        col = "y" if lit else "g"
        x0 = a * 8
        for i in range(4):
            c.rect(x0 + i, 1 + i, x0 + i + 1, 7 - i, col)
    pc = "r" if f == 7 else "g"
    c.rect(50, 0, 62, 8, pc)
    c.text(54, 1, "P", "w")
    meter.append(c)
write_sprite(OUT, "spr_pmeter", meter, {"y": "#f8d030", "g": "#404868", "r": "#e02020", "w": "#f8f8f8"},
             comment="The run meter: frames 0 to 5 light that many arrows, 6 all of them, 7 the P as well.")

# What covers the view behind the level-start card.
cover = Canvas(320, 240)
cover.rect(0, 0, 319, 239, "k")
write_sprite(OUT, "spr_viewcover", [cover], {"k": "#000000"}, comment="Covers the view behind the level-start card.")

card = Canvas(160, 48)
card.rect(0, 0, 159, 47, "b")
card.frame_rect(0, 0, 159, 47, "w")
card.frame_rect(2, 2, 157, 45, "y")
card.text(20, 8, "GET READY!", "w", 2)
card.text(56, 32, "VELTO", "y")
write_sprite(OUT, "spr_veltostart", [card], {"b": "#2038a0", "w": "#f8f8f8", "y": "#f8d030"},
             origin=(80, 24), comment="The level-start card, drawn at the middle of the view.")
print("frame art written to", os.path.normpath(OUT))
