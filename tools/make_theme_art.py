#!/usr/bin/env python3
"""Draws the ground and the scenery of each level theme and writes them into data/sprites/stage/
(the ground pieces and the pipes) and data/backgrounds/ (the scenery).

    python3 tools/make_theme_art.py [--data-dir DIR]

Every theme has two ground pieces of 16 by 16 with a full box: `spr_ground_THEME_top`, the surface
(grass, sand, snow ...), and `spr_ground_THEME`, the ground under it. The level generator sets
them on the `solid` cells with the tile legend (`legend # solid sprite=spr_ground_grass`). The
scenery `bg_THEME` is 128 pixels wide and 240 high, tiled across the room's lower half; where it
is clear the room's colour shows through as the sky.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402


def noise(x, y, seed):
    """A fixed scatter: the same pixel always gets the same number from 0 to 99."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n ^ (n >> 16)) % 100


# ---------------------------------------------------------------------------------------------
# Ground pieces

def soil(seed, speck=12):
    """Ground: the base colour with darker and lighter specks."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            n = noise(x, y, seed)
            c.set(x, y, "d" if n < speck else ("l" if n > 100 - speck // 2 else "b"))
    return c


def blocks(seed):
    """Cut stone: 8-pixel courses of blocks with mortar lines."""
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            shift = 0 if (y // 8) % 2 == 0 else 8
            edge = y % 8 == 7 or (x + shift) % 16 == 15
            lit = y % 8 == 0 or (x + shift) % 16 == 0
            c.set(x, y, "k" if edge else ("l" if lit else ("d" if noise(x, y, seed) < 8 else "b")))
    return c


def surface(seed, depth, wavy=True):
    """The top piece: `depth` rows of the surface colour (with a wavy lower edge) over the ground."""
    c = soil(seed)
    for x in range(16):
        edge = depth + (1 if wavy and noise(x, 0, seed + 1) < 40 else 0)
        for y in range(edge):
            c.set(x, y, "t" if y > 0 else "u")
        c.set(x, edge, "s")
    return c


def stone_top(seed):
    c = blocks(seed)
    c.rect(0, 0, 15, 0, "u")
    return c


# Each theme: ground palette, how its top is drawn.
THEMES = {
    "grass": ({"b": "#a0622c", "d": "#704018", "l": "#c88850", "u": "#98f060", "t": "#40b830", "s": "#207018"},
              lambda: surface(11, 4), lambda: soil(11)),
    "sand": ({"b": "#e0b060", "d": "#b88840", "l": "#f8d898", "u": "#fff0b8", "t": "#f0c878", "s": "#c89848"},
             lambda: surface(23, 3), lambda: soil(23, 8)),
    "snow": ({"b": "#6888b8", "d": "#485888", "l": "#98b8e0", "u": "#ffffff", "t": "#e0f0ff", "s": "#a0c0e0"},
             lambda: surface(37, 5), lambda: soil(37)),
    "jungle": ({"b": "#5c3c20", "d": "#3c2410", "l": "#7c5830", "u": "#60d048", "t": "#288020", "s": "#145010"},
               lambda: surface(41, 5), lambda: soil(41)),
    "cloud": ({"b": "#e8f0ff", "d": "#b8c8e8", "l": "#ffffff", "u": "#ffffff", "t": "#f8fbff", "s": "#c8d8f0"},
              lambda: surface(53, 2, wavy=False), lambda: soil(53, 6)),
    "fortress": ({"b": "#707890", "d": "#505870", "l": "#9098b0", "k": "#303448", "u": "#b0b8d0"},
                 lambda: stone_top(61), lambda: blocks(61)),
    "cave": ({"b": "#5a4030", "d": "#3a2818", "l": "#7a5c44", "u": "#9a7c60", "t": "#6a5038", "s": "#3a2818"},
             lambda: surface(71, 2, wavy=False), lambda: soil(71, 16)),
    "castle": ({"b": "#585858", "d": "#383838", "l": "#787878", "k": "#202020", "u": "#989898"},
               lambda: stone_top(83), lambda: blocks(83)),
}


# ---------------------------------------------------------------------------------------------
# Scenery, 128 by 240, drawn over the room's colour

W, H = 128, 240


def hills(pal_seed, colours, heights, bumps):
    """Rolling hills: layers of sine-like bumps from the back (highest) to the front."""
    c = Canvas(W, H)
    import math
    for layer, (col, base, amp) in enumerate(zip(colours, heights, bumps)):
        for x in range(W):
            top = int(base - amp * (0.5 + 0.5 * math.sin((x / W) * 2 * math.pi * (layer + 1) + layer)))
            for y in range(max(0, top), H):
                c.set(x, y, col)
    return c


def dunes():
    c = hills(0, ["a", "b", "c"], [130, 160, 185], [40, 24, 12])
    # A far pyramid.
    for y in range(60):
        for x in range(40 - y, 40 + y):
            if 0 <= x < W and 80 + y < 130:
                c.set(x, 80 + y, "p" if x < 40 else "q")
    return c


def jungle():
    c = hills(0, ["a", "b"], [150, 180], [20, 10])
    for tx in (16, 72, 112):
        for y in range(60, 200):
            c.set(tx, y, "t")
            c.set(tx + 1, y, "t")
        for y in range(40, 80):
            for x in range(tx - 14, tx + 16):
                if 0 <= x < W and (x - tx) ** 2 + (y - 60) ** 2 < 200:
                    c.set(x, y, "c")
    return c


def clouds():
    c = Canvas(W, H)
    for cx, cy, r in ((20, 60, 12), (34, 56, 14), (48, 62, 10), (90, 150, 12), (104, 146, 15), (118, 152, 10)):
        for y in range(cy - r, cy + r):
            for x in range(cx - r, cx + r):
                if 0 <= x < W and (x - cx) ** 2 + (y - cy) ** 2 < r * r:
                    c.set(x, y, "a")
    return c


def wall(windows, seed):
    """A dark brick wall with arched windows, for the fortresses and castles."""
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            shift = 0 if (y // 8) % 2 == 0 else 8
            edge = y % 8 == 7 or (x + shift) % 16 == 15
            c.set(x, y, "a" if edge else ("b" if noise(x, y, seed) > 10 else "a"))
    for wx in windows:
        for y in range(60, 110):
            for x in range(wx, wx + 16):
                if y > 68 or (x - wx - 8) ** 2 + (y - 68) ** 2 < 64:
                    c.set(x, y, "w")
    return c


def cave():
    c = Canvas(W, H)
    for y in range(H):
        for x in range(W):
            n = noise(x // 4, y // 4, 5)
            c.set(x, y, "a" if n < 70 else "b")
    return c


SCENERY = {
    "grass": (lambda: hills(0, ["a", "b"], [150, 180], [40, 20]), {"a": "#88d070", "b": "#50a838"}),
    "sand": (dunes, {"a": "#f0d8a0", "b": "#e8c888", "c": "#d8b070", "p": "#e8c070", "q": "#c89848"}),
    "snow": (lambda: hills(0, ["a", "b"], [130, 170], [50, 24]), {"a": "#e8f4ff", "b": "#c0d8f0"}),
    "jungle": (jungle, {"a": "#3c8c3c", "b": "#2c6c2c", "c": "#48a040", "t": "#5c3c20"}),
    "cloud": (clouds, {"a": "#ffffff"}),
    "fortress": (lambda: wall((24, 88), 3), {"a": "#202030", "b": "#303048", "w": "#101018"}),
    "cave": (cave, {"a": "#201410", "b": "#2c1c14"}),
    "castle": (lambda: wall((56,), 7), {"a": "#181818", "b": "#262626", "w": "#401010"}),
}


# ---------------------------------------------------------------------------------------------
# Pipes: a rim two cells wide and the body under it, lit from the left

PIPE = {"k": "#102810", "g": "#30a030", "l": "#88e070", "d": "#186818"}


def pipe_piece(rim):
    c = Canvas(32, 16)
    left, right = (0, 31) if rim else (2, 29)
    for x in range(left, right + 1):
        shade = "l" if x - left in (2, 3, 4) else ("d" if right - x < 6 else "g")
        for y in range(16):
            c.set(x, y, shade)
    for y in range(16):
        c.set(left, y, "k")
        c.set(right, y, "k")
    if rim:
        c.rect(0, 0, 31, 0, "k")
        c.rect(0, 15, 31, 15, "k")
    return c


def background_text(name, canvas, palette, comment):
    out = [f"# {comment}", f"background {name}", f"size {W} {H}"]
    out += [f"color {ch} {col}" for ch, col in palette.items()]
    out.append("frame")
    out += canvas.rows()
    return "\n".join(out) + "\n"


def main():
    args = artlib.parse_args(__doc__)
    stage = artlib.sprites_folder(args, "stage")
    backgrounds = os.path.join(os.path.normpath(args.data_dir), "backgrounds")
    for theme, (palette, top, fill) in THEMES.items():
        artlib.write_sprite(stage, f"spr_ground_{theme}_top", [top()], palette, box="full",
                            comment=f"The surface of the {theme} ground.")
        artlib.write_sprite(stage, f"spr_ground_{theme}", [fill()], palette, box="full",
                            comment=f"The {theme} ground under its surface.")
    artlib.write_sprite(stage, "spr_pipe_top", [pipe_piece(True)], PIPE, box="full", comment="A pipe's rim.")
    artlib.write_sprite(stage, "spr_pipe", [pipe_piece(False)], PIPE, box="full",
                        comment="A pipe's body (as wide as the rim, so the pipe is solid edge to edge).")
    for theme, (draw, palette) in SCENERY.items():
        text = background_text(f"bg_{theme}", draw(), palette, f"The scenery of the {theme} levels.")
        artlib.write_text(os.path.join(backgrounds, f"bg_{theme}.art"), text)


if __name__ == "__main__":
    main()
