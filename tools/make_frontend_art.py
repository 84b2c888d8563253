#!/usr/bin/env python3
"""Writes the front end's art: the menu panels, the map's status panel and item bar, the title
banner, the touch buttons and the on-screen keys. Run from the repository root:
tools/make_frontend_art.py"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import artlib  # noqa: E402
from artlib import FONT5x7, Canvas, write_sprite  # noqa: E402

OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "frontend")

FONT5x7.update({
    "F": ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "?": ["01110", "10001", "00001", "00010", "00100", "00000", "00100"],
})

PANEL = {"d": "#101848", "r": "#f8d030", "o": "#b07010", "w": "#f8f8f8", "k": "#000000"}


def panel(w, h, rim="r"):
    c = Canvas(w, h)
    c.rect(1, 0, w - 2, h - 1, "d")
    c.rect(0, 1, w - 1, h - 2, "d")
    c.frame_rect(1, 1, w - 2, h - 2, rim)
    c.frame_rect(2, 2, w - 3, h - 3, "o")
    return c


def centred_text(c, y, s, col, scale=1):
    width = (6 * len(s) - 1) * scale
    c.text((c.w - width) // 2, y, s, col, scale)


# Menu panels, centred on their position: the title's slot list, the pause menu, the save prompt.
title = panel(128, 72)
pause = panel(128, 72, rim="w")
save = panel(128, 72)
centred_text(save, 6, "SAVE", "w")
write_sprite(OUT, "spr_pause", [title, pause, save], PANEL, origin=(64, 36),
             comment="Menu panels: 0 the title's slots, 1 the pause menu, 2 the save prompt.")

# The map's status panel: frame 0 the strip along the view's bottom (drawn at y 222, its top 18
# rows), frame 1 the item bar (drawn at y 210) with fifteen slots and the reserve box.
BOX = {"d": "#101848", "r": "#5868a8", "s": "#000010", "w": "#f8f8f8", "y": "#f8d030"}
strip = Canvas(320, 30)
strip.rect(0, 0, 319, 17, "d")
strip.rect(0, 0, 319, 0, "r")
strip.rect(295, 0, 316, 17, "s")
strip.frame_rect(295, 0, 316, 17, "y")
bar = Canvas(320, 30)
bar.rect(0, 0, 319, 29, "d")
bar.rect(0, 0, 319, 0, "r")
for i in range(15):
    x = 7 + 19 * i
    bar.rect(x - 1, 6, x + 16, 24, "s")
    bar.frame_rect(x - 1, 6, x + 16, 24, "r")
bar.rect(295, 5, 316, 25, "s")
bar.frame_rect(295, 5, 316, 25, "y")
write_sprite(OUT, "spr_mapscreenbox", [strip, bar], BOX,
             comment="The map's status panel: 0 the status strip, 1 the item bar.")

# The title banner: the game's name; a tap opens its store page.
banner = Canvas(240, 48)
banner.rect(2, 0, 237, 47, "d")
banner.rect(0, 2, 239, 45, "d")
banner.frame_rect(2, 2, 237, 45, "r")
centred_text(banner, 6, "VELTO", "w", scale=4)
banner.outline("k")
write_sprite(OUT, "spr_ekran_tytulowy", [banner], PANEL,
             comment="The title banner; tapping it opens the game's store page.")

BUTTON = {"d": "#101848", "r": "#f8d030", "w": "#f8f8f8", "x": "#e83018", "k": "#000000"}


def button():
    c = Canvas(24, 24)
    c.rect(2, 0, 21, 23, "d")
    c.rect(0, 2, 23, 21, "d")
    c.frame_rect(1, 1, 22, 22, "r")
    return c


def speaker(c):
    c.rect(5, 9, 7, 14, "w")
    for i in range(4):
        c.rect(8 + i, 8 - i, 8 + i, 15 + i, "w")


on = button()
speaker(on)
for y in range(8, 16):
    on.set(14, y, "w")
for y in range(6, 18):
    on.set(17, y, "w")
off = button()
speaker(off)
for i in range(7):
    off.set(13 + i, 8 + i, "x")
    off.set(19 - i, 8 + i, "x")
write_sprite(OUT, "spr_dzwiek_on", [on], BUTTON, comment="Sound button: sound on.")
write_sprite(OUT, "spr_dzwiek_off", [off], BUTTON, comment="Sound button: muted.")

credits = button()
credits.text(9, 8, "?", "w")
write_sprite(OUT, "spr_kredyty", [credits], BUTTON, comment="Credits button.")

arrow = Canvas(24, 16)
arrow.rect(1, 0, 22, 15, "d")
arrow.rect(0, 1, 23, 14, "d")
arrow.frame_rect(1, 1, 22, 14, "r")
for i in range(6):
    arrow.rect(4 + i, 7 - i, 4 + i, 8 + i, "w")
arrow.rect(10, 6, 19, 9, "w")
write_sprite(OUT, "spr_strzalka", [arrow], BUTTON, comment="Back arrow of the credits and the map.")

# The on-screen keys, 32 by 32, drawn five times their size on the screen.
KEYS = {"g": "#f8f8f860", "r": "#f8f8f8c0", "w": "#f8f8f8", "o": "#f87818", "y": "#f8d030"}


def key_disc():
    c = Canvas(32, 32)
    for y in range(32):
        for x in range(32):
            d = (x - 15.5) ** 2 + (y - 15.5) ** 2
            if d <= 15.5 ** 2:
                c.set(x, y, "r" if d >= 13.5 ** 2 else "g")
    return c


def horizontal_arrow(c, right):
    for i in range(8):
        x = 9 + i if not right else 22 - i
        c.rect(x, 15 - i, x, 16 + i, "w")
    c.rect(16, 12, 23, 19, "w") if not right else c.rect(8, 12, 15, 19, "w")


left = key_disc()
horizontal_arrow(left, False)
right = key_disc()
horizontal_arrow(right, True)
fire = key_disc()
for y in range(32):
    for x in range(32):
        d = (x - 15.5) ** 2 + (y - 15.5) ** 2
        if d <= 6.5 ** 2:
            fire.set(x, y, "y" if d <= 3.5 ** 2 else "o")
jump = key_disc()
for i in range(8):
    jump.rect(15 - i, 8 + i, 16 + i, 8 + i, "w")
jump.rect(12, 16, 19, 23, "w")
write_sprite(OUT, "spr_left_key", [left], KEYS, comment="On-screen key: left (runs).")
write_sprite(OUT, "spr_right_key", [right], KEYS, comment="On-screen key: right (runs).")
write_sprite(OUT, "spr_fire_key", [fire], KEYS, comment="On-screen key: attack.")
write_sprite(OUT, "spr_jump_key", [jump], KEYS, comment="On-screen key: jump.")
