#!/usr/bin/env python3
"""Writes the world map's sprites into data/sprites/worldmap/ (format: docs/art.md)."""

import artlib
from artlib import Canvas, write_sprite

OUT = None   # data/sprites/worldmap/, set by main

DIGITS3x5 = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "011", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
}

# The map hero's looks, in the colours of his level art (hat, overalls), and a mark of the form.
FORMS = [
    ("small", "#1898a8", "#b06028", None),
    ("big", "#1898a8", "#b06028", "tall"),
    ("fire", "#e84818", "#b82818", "tall"),
    ("hammer", "#9090a0", "#e8b020", "helmet"),
    ("leaf", "#b87830", "#b06028", "ears"),
    ("ruffko", "#808090", "#606070", "ears"),
    ("frog", "#38a840", "#a8e060", "wide"),
    ("bomb", "#383848", "#383848", "fuse"),
    ("ice", "#98e0f8", "#2898d8", "tall"),
    ("super", "#9838c8", "#9838c8", "tall"),
    ("carrot", "#f08020", "#389038", "ears"),
    ("ninja", "#282838", "#383850", "band"),
    ("bee", "#f8d028", "#282830", "wings"),
    ("shell", "#3070d8", "#3070d8", "shell"),
    ("penguin", "#202030", "#f8f8f8", "wide"),
]
SKIN = "#ffc090"
OUTLINE = "#000000"


def hero(cap, body, mark, bob):
    c = Canvas(16, 16)
    top = 3 if mark in ("tall", "helmet") else 5
    y = bob
    c.rect(5, top + y, 10, top + 1 + y, "c")             # cap
    c.rect(5, top + 2 + y, 10, top + 4 + y, "s")         # face
    c.set(6, top + 3 + y, "k")
    c.set(9, top + 3 + y, "k")
    c.rect(4, top + 5 + y, 11, 12, "c")                  # shirt
    c.rect(5, 9, 10, 13, "b")                            # overalls
    c.rect(4, 14, 6, 15, "k")
    c.rect(9, 14, 11, 15, "k")
    if mark == "ears":
        c.rect(4, top - 2 + y, 5, top - 1 + y, "c")
        c.rect(10, top - 2 + y, 11, top - 1 + y, "c")
    elif mark == "wide":
        c.rect(2, 9, 13, 12, "b")
    elif mark == "fuse":
        c.rect(7, top - 3 + y, 8, top - 1 + y, "y")
    elif mark == "band":
        c.rect(3, top + 1 + y, 12, top + 1 + y, "y")
    elif mark == "wings":
        c.rect(1, 7, 3, 10, "w")
        c.rect(12, 7, 14, 10, "w")
    elif mark == "shell":
        c.rect(3, 8, 12, 12, "c")
        c.frame_rect(3, 8, 12, 12, "w")
    elif mark == "helmet":
        c.rect(4, top - 1 + y, 11, top + y, "w")
    return c


def write(name, frames, palette, origin=(0, 0), comment="", box=None):
    # The map's files give the box before the frame count.
    write_sprite(OUT, name, frames, palette, origin=origin, comment=comment, box=box, order=("box", "frames"))


def main():
    global OUT
    OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "worldmap")
    for form, cap, body, mark in FORMS:
        pal = {"c": cap, "b": body, "s": SKIN, "k": OUTLINE, "y": "#ffe040", "w": "#ffffff"}
        write(f"spr_mapvelto_{form}", [hero(cap, body, mark, 0), hero(cap, body, mark, 1)], pal,
              comment=f"Made by tools/make_map_art.py: the map hero in the {form} form.")
    # The hero busy with an event: arms up, with sparkles.
    frames = []
    for f in range(2):
        c = hero(FORMS[0][1], FORMS[0][2], None, 0)
        c.rect(2, 3 + f, 3, 8, "c")
        c.rect(12, 3 + f, 13, 8, "c")
        c.set(1 + 13 * f, 1, "y")
        c.set(14 - 13 * f, 2, "y")
        frames.append(c)
    write("spr_mapevent", frames, {"c": FORMS[0][1], "b": FORMS[0][2], "s": SKIN, "k": OUTLINE, "y": "#ffe040"},
          comment="Made by tools/make_map_art.py: the map hero while an event holds him.")
    for suffix, colour in (("", "#20b020"), ("_r", "#d82800"), ("_y", "#f0d000"), ("_b", "#2060e0")):
        frames = []
        for f in range(2):
            c = Canvas(16, 16)
            c.rect(3, 8, 12, 12, "g")
            c.rect(10, 4, 14, 8, "g")
            c.set(13, 5, "k")
            c.rect(3 + f, 13, 4 + f, 15, "g")
            c.rect(10 - f, 13, 11 - f, 15, "g")
            c.rect(5, 7, 9, 8, "w")
            frames.append(c)
        write("spr_mapdrubo" + suffix, frames, {"g": colour, "k": OUTLINE, "w": "#ffffff"},
              comment="Made by tools/make_map_art.py: the mount under the map hero.")
    write("spr_mapmask", [Canvas(16, 16)], {}, box=(0, 0, 15, 15),
          comment="Made by tools/make_map_art.py: the map hero's collision shape, one 16-pixel square.")

    # Level panels: a gold tile that shines, and its flip to the beaten red tile.
    frames = []
    for f in range(4):
        c = Canvas(16, 16)
        c.rect(0, 0, 15, 15, "o")
        c.rect(1, 1, 14, 14, "y")
        c.set(2 + 3 * f, 2, "w")
        frames.append(c)
    write("spr_levelpanel", frames, {"o": "#804000", "y": "#f8b800", "w": "#ffffff"},
          comment="Made by tools/make_map_art.py: a level panel not yet beaten.")
    frames = []
    for f in range(4):
        c = Canvas(16, 16)
        half = [7, 4, 1, 0][f]
        c.rect(half, 0, 15 - half, 15, "o")
        c.rect(min(half + 1, 7), 1, max(14 - half, 8), 14, "y" if f < 2 else "r")
        if f == 3:
            for i in range(5):
                c.set(4 + i, 7 + (i if i < 3 else 4 - i), "w")
        frames.append(c)
    write("spr_levelbeat", frames, {"o": "#600000", "y": "#f8b800", "r": "#d82800", "w": "#ffffff"},
          comment="Made by tools/make_map_art.py: a level panel turning to beaten (held on frame 3).")
    frames = []
    for n in range(1, 102):
        c = Canvas(13, 7)
        text = str(n)
        x0 = (13 - (4 * len(text) - 1)) // 2
        for i, ch in enumerate(text):
            for gy, row in enumerate(DIGITS3x5[ch]):
                for gx, bit in enumerate(row):
                    if bit == "1":
                        c.set(x0 + 4 * i + gx, 1 + gy, "k")
        frames.append(c)
    write("spr_levelnumbers", frames, {"k": "#000000"}, origin=(6, 3),
          comment="Made by tools/make_map_art.py: the numbers 1 to 101 drawn on the level panels.")
    castle, broken = Canvas(16, 16), Canvas(16, 16)
    castle.rect(2, 6, 13, 15, "g")
    for x in (2, 6, 10):
        castle.rect(x, 3, x + 3, 5, "g")
    castle.rect(6, 11, 9, 15, "k")
    broken.rect(1, 12, 14, 15, "g")
    broken.rect(3, 10, 6, 11, "g")
    broken.rect(9, 9, 11, 11, "g")
    write("spr_levelcastle", [castle, broken], {"g": "#a0a0a0", "k": "#202020"},
          comment="Made by tools/make_map_art.py: a castle panel, standing and broken.")
    frames = []
    for f in range(4):
        c = Canvas(16, 16)
        r = 2 + 2 * f
        for y in range(16):
            for x in range(16):
                if (x - 8) ** 2 + (y - 8) ** 2 <= r * r and (x + y + f) % 3:
                    c.set(x, y, "s")
        frames.append(c)
    write("spr_castlesmoke", frames, {"s": "#d0d0d0"}, comment="Made by tools/make_map_art.py: the dust of a broken castle.")
    start = Canvas(16, 16)
    start.rect(1, 1, 14, 14, "r")
    start.rect(5, 4, 10, 5, "w")
    start.rect(5, 6, 6, 7, "w")
    start.rect(5, 8, 10, 9, "w")
    start.rect(9, 10, 10, 11, "w")
    start.rect(5, 12, 10, 12, "w")
    write("spr_start", [start], {"r": "#d82800", "w": "#ffffff"}, comment="Made by tools/make_map_art.py: the start spot.")
    saver = Canvas(16, 16)
    saver.frame_rect(0, 0, 15, 15, "b")
    saver.frame_rect(1, 1, 14, 14, "b")
    write("spr_saver", [saver], {"b": "#2060e0"}, box=(0, 0, 15, 15),
          comment="Made by tools/make_map_art.py: a save spot, seen around its panel.")
    lock = Canvas(16, 16)
    lock.frame_rect(4, 1, 11, 7, "g")
    lock.rect(2, 7, 13, 15, "y")
    lock.rect(7, 10, 8, 13, "k")
    write("spr_lock", [lock], {"g": "#a0a0a0", "y": "#e0a000", "k": "#000000"},
          comment="Made by tools/make_map_art.py: a lock on a path.")
    frames = []
    for f in range(4):
        c = Canvas(48, 48)
        r = 8 + 5 * f
        for y in range(48):
            for x in range(48):
                d = (x - 23.5) ** 2 + (y - 23.5) ** 2
                if (r - 2) ** 2 <= d <= r * r:
                    c.set(x, y, "w")
        frames.append(c)
    write("spr_opener", frames, {"w": "#ffffff"}, origin=(16, 16), box=(0, 0, 47, 47),
          comment="Made by tools/make_map_art.py: the clear marker, a ring reaching the paths around the hero.")
    frames = []
    for f in range(2):
        c = Canvas(16, 16)
        c.rect(3, 1, 12, 14, "k")
        c.rect(4, 2, 11, 13, "w")
        c.rect(6, 5 + f, 9, 9 + f, "r")
        frames.append(c)
    write("spr_mapcard", frames, {"k": "#000000", "w": "#ffffff", "r": "#d82800"},
          comment="Made by tools/make_map_art.py: the map card.")
    # The ground beside the paths, one look for each group of levels: grass, sand, snow, jungle,
    # and the clouds of the last group.
    for suffix, ground, speck, what in (("", "#48a048", "#307830", "grass"), ("_sand", "#c87840", "#a05828", "sand"),
                                        ("_snow", "#e8f0f8", "#a8c0d8", "snow"), ("_jungle", "#2c7040", "#1c5028", "jungle"),
                                        ("_cloud", "#98c4f0", "#ffffff", "clouds")):
        border = Canvas(16, 16)
        for y in range(16):
            for x in range(16):
                border.set(x, y, "g" if (x * 7 + y * 3) % 11 == 0 else "b")
        write("spr_mapborder" + suffix, [border], {"b": ground, "g": speck}, box=(0, 0, 15, 15),
              comment=f"Made by tools/make_map_art.py: {what} beside the paths.")
    path = Canvas(16, 16)
    path.rect(0, 0, 15, 15, "p")
    for y in range(16):
        for x in range(16):
            if (x * 5 + y * 9) % 13 == 0:
                path.set(x, y, "d")
    write("spr_mappath", [path], {"p": "#e8c878", "d": "#c8a058"}, comment="Made by tools/make_map_art.py: a path.")


if __name__ == "__main__":
    main()
