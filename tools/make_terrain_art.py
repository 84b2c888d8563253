#!/usr/bin/env python3
"""Draws the terrain pieces (ground, ledges, slopes, water, vines, ice, lava, quicksand, the
falling spike, the harmful zones, the markers and the path piece) and the hero's skid dust and
water splash, and writes their sprite files into data/sprites/stage/ and data/sprites/herofx/.

    python3 tools/make_terrain_art.py

Shapes the rules depend on: every tile is 16 by 16 with its origin at the top-left; the gentle
slopes are 32 by 16 and rise one pixel per two columns ((column + 1) / 2 pixels high), the steep
ones 16 by 16 and rise one pixel per column (column + 1 pixels high); the slopes and the
upside-down slopes have precise masks that follow their pixels; every other piece is a box
covering its whole size, whatever its pixels.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402


def write(folder, name, frames, palette, mask="box", full_box=True, comment=""):
    artlib.write_sprite(folder, name, frames, palette, mask=mask, box="full" if full_box else None, comment=comment)


# ---------------------------------------------------------------------------------------------
# Ground

BRICK = {"k": "#2a1808", "b": "#b8682c", "d": "#7c4018", "l": "#e8a868"}
STONE = {"k": "#202028", "b": "#8c8c9c", "d": "#5c5c6c", "l": "#c8c8d8"}


def bricks(w, h):
    """A wall of bricks 8 by 4 with mortar lines, lit from the top left."""
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, "b")
    for y in range(h):
        if y % 4 == 3:
            c.rect(0, y, w - 1, y, "d")
        else:
            shift = 0 if (y // 4) % 2 == 0 else 4
            for x in range(w):
                if (x + shift) % 8 == 7:
                    c.set(x, y, "d")
                elif y % 4 == 0 and (x + shift) % 8 < 6:
                    c.set(x, y, "l")
    c.frame_rect(0, 0, w - 1, h - 1, "k")
    return c


def stone(w, h):
    """Grey stone blocks of 16 by 16, for the long pieces."""
    c = Canvas(w, h)
    c.rect(0, 0, w - 1, h - 1, "b")
    for by in range(0, h, 16):
        for bx in range(0, w, 16):
            c.rect(bx + 1, by + 1, bx + 14, by + 1, "l")
            c.rect(bx + 1, by + 1, bx + 1, by + 14, "l")
            c.rect(bx + 2, by + 14, bx + 14, by + 14, "d")
            c.rect(bx + 14, by + 2, bx + 14, by + 14, "d")
            c.frame_rect(bx, by, bx + 15, by + 15, "k")
    return c


def ledge():
    """A one-way plank: a board across the top on two thin posts, open below."""
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 4, "w")
    c.rect(0, 0, 15, 0, "l")
    c.rect(0, 4, 15, 4, "d")
    for x in (3, 12):
        c.rect(x, 5, x, 15, "d")
    for x in (4, 8, 12):
        c.set(x, 2, "d")
    c.frame_rect(0, 0, 15, 4, "k")
    return c


def triangle(w, h, filled, pal_fill="g", top="t"):
    """A slope piece: grass on the slanted top, earth below; `filled(column, row)` is its shape."""
    c = Canvas(w, h)
    for x in range(w):
        rows = [y for y in range(h) if filled(x, y)]
        for y in rows:
            c.set(x, y, pal_fill)
        for y in rows[:2]:
            c.set(x, y, top)
    for x in range(w):
        for y in range(h):
            if c.get(x, y) == pal_fill and (x * 7 + y * 3) % 11 == 0:
                c.set(x, y, "e")
    return c


def ceiling_triangle(filled):
    """An upside-down steep slope of bricks; `filled(column, row)` is its shape."""
    c = Canvas(16, 16)
    for x in range(16):
        for y in range(16):
            if filled(x, y):
                c.set(x, y, "b" if y % 4 != 3 else "d")
    for x in range(16):
        rows = [y for y in range(16) if filled(x, y)]
        if rows:
            c.set(x, rows[-1], "k")
    return c


SLOPE = {"t": "#58d048", "g": "#a06830", "e": "#784818"}


# ---------------------------------------------------------------------------------------------
# Volumes and markers

def water():
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "w")
    for x in range(16):
        if x % 8 in (1, 2, 3):
            c.set(x, 2, "f")
        if (x + 4) % 8 in (1, 2):
            c.set(x, 9, "f")
    return c


def vine():
    c = Canvas(16, 16)
    for y in range(16):
        x = 7 + (1 if (y // 4) % 2 else 0)
        c.set(x, y, "s")
        c.set(x + 1, y, "d")
    for y, side in ((2, -1), (6, 1), (10, -1), (14, 1)):
        for k in range(1, 5):
            c.set(7 + side * k + (1 if side > 0 else 0), y - (k // 2), "l")
            c.set(7 + side * k + (1 if side > 0 else 0), y - (k // 2) + 1, "s")
    return c


def ice_glaze():
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "i")
    c.rect(0, 0, 15, 1, "w")
    for x, y in ((3, 4), (11, 7), (6, 11), (13, 13)):
        c.set(x, y, "w")
    return c


def lava(phase):
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "r")
    for x in range(16):
        top = 1 + ((x + phase * 3) // 3) % 2
        c.rect(x, 0, x, top - 1, ".")
        c.set(x, top, "y")
    for x, y in ((3, 6), (10, 9), (6, 13), (13, 4)):
        c.set((x + phase * 2) % 16, y, "o")
        c.set((x + phase * 2 + 1) % 16, y, "o")
    return c


def sand(phase, surface):
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "s" if surface else "d")
    for i in range(12):
        x = (i * 5 + phase * 3) % 16
        y = (i * 7 + phase * 5) % 16
        c.set(x, y, "d" if surface else "k")
    if surface:
        c.rect(0, 0, 15, 0, "l")
        for x in range(5, 11):
            c.set(x, 1 + phase % 2, "d")
    return c


def spike(shift):
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 2, "k")
    c.rect(1, 0, 14, 1, "g")
    for y in range(3, 16):
        half = max(0, (15 - y) // 2)
        c.rect(8 - half + shift, y, 7 + half + shift, y, "w" if y < 10 else "l")
        c.set(8 - half - 1 + shift, y, "k")
        c.set(7 + half + 1 + shift, y, "k")
    return c


def muncher(open_mouth):
    c = Canvas(16, 16)
    c.rect(2, 6, 13, 15, "p")
    c.rect(1, 8, 14, 14, "p")
    c.rect(7, 12, 8, 15, "s")
    for x in (3, 6, 9, 12):
        c.set(x, 9, "w")
        c.set(x + 1, 9, "w")
    if open_mouth:
        c.rect(3, 3, 12, 6, "p")
        c.rect(4, 5, 11, 7, "k")
        for x in (4, 7, 10):
            c.set(x, 5, "w")
    else:
        c.rect(4, 5, 11, 6, "p")
        c.rect(4, 6, 11, 6, "k")
    c.outline("k")
    return c


def jellyfish(phase):
    c = Canvas(16, 16)
    for y in range(2, 9):
        half = {2: 3, 3: 5, 4: 6, 5: 6, 6: 7, 7: 7, 8: 7}[y]
        c.rect(8 - half, y, 7 + half, y, "m")
    c.rect(5, 4, 6, 5, "w")
    for i, x in enumerate((2, 5, 8, 11, 14)):
        for y in range(9, 15):
            wiggle = ((y + i + phase) // 2) % 2
            c.set(x - wiggle, y, "y" if (y + phase) % 3 == 0 else "m")
    c.outline("k")
    return c


def hurt_zone():
    c = Canvas(16, 16)
    for y in range(16):
        for x in range(16):
            if (x + y) % 4 == 0:
                c.set(x, y, "r")
    c.frame_rect(0, 0, 15, 15, "r")
    return c


def arrow(dx, dy):
    """A marker: a frame with a white arrow through the centre pointing along (dx, dy)."""
    c = Canvas(16, 16)
    c.frame_rect(0, 0, 15, 15, "m")
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n
    for y in range(16):
        for x in range(16):
            px, py = x - 7.5, y - 7.5
            t = px * ux + py * uy  # along the arrow
            p = abs(-px * uy + py * ux)  # across it
            if (-5.5 <= t <= 1.5 and p <= 1) or (1.5 <= t <= 6 and p <= (6 - t) * 0.9 + 0.5):
                c.set(x, y, "w")
    return c


def stop_sign():
    c = Canvas(16, 16)
    c.frame_rect(0, 0, 15, 15, "m")
    for y in range(3, 13):
        inset = max(0, 5 - y, y - 10)
        c.rect(3 + inset, y, 12 - inset, y, "r")
    c.rect(5, 7, 10, 8, "w")
    return c


def speed_sign():
    c = Canvas(16, 16)
    c.frame_rect(0, 0, 15, 15, "m")
    c.text(3, 4, "S", "w")
    c.rect(10, 6, 12, 6, "w")
    c.rect(10, 9, 12, 9, "w")
    return c


def circle_marker(head_at_top, heading_right):
    """A ring with an arrowhead at its top or bottom showing where a mover starts off."""
    c = Canvas(16, 16)
    c.frame_rect(0, 0, 15, 15, "m")
    for y in range(16):
        for x in range(16):
            d = (x - 7.5) ** 2 + (y - 7.5) ** 2
            if 16 <= d <= 30:
                c.set(x, y, "w")
    hy = 3 if head_at_top else 12
    hx = 10 if heading_right else 5
    step = -1 if heading_right else 1
    for k in range(3):
        c.rect(hx + step * k, hy - k, hx + step * k, hy + k, "y")
    return c


def path_piece():
    c = Canvas(128, 16)
    c.rect(0, 0, 127, 15, "b")
    for bx in range(0, 128, 16):
        c.rect(bx + 1, 1, bx + 14, 1, "l")
        c.rect(bx + 1, 14, bx + 14, 14, "d")
        c.frame_rect(bx, 0, bx + 15, 15, "k")
    for bx in range(24, 128, 32):
        for k in range(4):
            c.rect(bx + k, 8 - (3 - k), bx + k, 7 + (3 - k), "y")
    return c


def skid_dust(step):
    c = Canvas(8, 8)
    r = 1 + step
    for y in range(8):
        for x in range(8):
            if (x - 3.5) ** 2 + (y - 5.5) ** 2 <= r * r and (x + y + step) % 3 != 0:
                c.set(x, y, "w" if step < 2 else "g")
    return c


def splash(step):
    c = Canvas(16, 16)
    for k, (x, h) in enumerate(((2, 5), (5, 9), (8, 11), (11, 9), (14, 5))):
        top = 15 - h + step * 2
        for y in range(max(0, top), 16 - step):
            c.set(x, y, "w" if y < top + 2 else "b")
        if top - 2 >= 0 and step < 3:
            c.set(x + (1 if k % 2 else -1), top - 2, "w")
    return c


def main():
    args = artlib.parse_args(__doc__)
    STAGE, HEROFX = artlib.sprites_folder(args, "stage"), artlib.sprites_folder(args, "herofx")
    write(STAGE, "spr_solid", [bricks(16, 16)], BRICK, comment="A full block: floor, wall and ceiling.")
    write(STAGE, "spr_solid1x4", [stone(16, 64)], STONE, comment="A full block, one tile wide and four high.")
    write(STAGE, "spr_solid4x1", [stone(64, 16)], STONE, comment="A full block, four tiles wide and one high.")
    write(STAGE, "spr_solidtop", [ledge()], {"k": "#301c08", "w": "#d89848", "l": "#f8c878", "d": "#905c20"},
          comment="A one-way ledge: landed on from above, passed from below and the sides.")
    fr = lambda c, r: r >= 16 - (c + 1) // 2  # noqa: E731
    write(STAGE, "spr_slope_r", [triangle(32, 16, fr)], SLOPE, mask="precise", full_box=False,
          comment="A gentle slope rising to the right, (column + 1) / 2 pixels high.")
    write(STAGE, "spr_slope_l", [triangle(32, 16, lambda c, r: fr(31 - c, r))], SLOPE, mask="precise",
          full_box=False, comment="A gentle slope rising to the left.")
    sr = lambda c, r: r >= 15 - c  # noqa: E731
    write(STAGE, "spr_slope_sr", [triangle(16, 16, sr)], SLOPE, mask="precise", full_box=False,
          comment="A steep slope rising to the right, column + 1 pixels high.")
    write(STAGE, "spr_slope_sl", [triangle(16, 16, lambda c, r: sr(15 - c, r))], SLOPE, mask="precise",
          full_box=False, comment="A steep slope rising to the left.")
    write(STAGE, "spr_islope_sr", [ceiling_triangle(lambda c, r: r <= c)], BRICK, mask="precise", full_box=False,
          comment="An upside-down steep slope, solid in its upper right.")
    write(STAGE, "spr_islope_sl", [ceiling_triangle(lambda c, r: r <= 15 - c)], BRICK, mask="precise",
          full_box=False, comment="An upside-down steep slope, solid in its upper left.")
    write(STAGE, "spr_swim", [water()], {"w": "#2858d870", "f": "#a8c8ff90"}, comment="Water.")
    write(STAGE, "spr_fillwater", [Canvas(1, 1)], {".": "#2858d850"}, comment="Water stretched over a whole room.")
    write(STAGE, "spr_climb", [vine()], {"s": "#207818", "d": "#104808", "l": "#60c840"},
          comment="A climbable vine or net.")
    write(STAGE, "spr_slippery", [ice_glaze()], {"i": "#a0e0ffc8", "w": "#f0fcffff"},
          comment="Ice: the ground under it is slippery.")
    write(STAGE, "spr_lava", [lava(0), lava(1)], {"r": "#d82808", "y": "#f8d040", "o": "#f88818"}, comment="Lava.")
    write(STAGE, "spr_quicksand", [sand(0, True), sand(1, True)],
          {"s": "#d8b060", "d": "#a88038", "l": "#f0d890"}, comment="The surface of quicksand.")
    write(STAGE, "spr_quicksand2", [sand(0, False), sand(1, False)], {"d": "#a88038", "k": "#785818"},
          comment="Quicksand below the surface.")
    write(STAGE, "spr_fallingspike", [spike(0), spike(1)], {"k": "#283040", "g": "#607080", "w": "#d0e8f8",
                                                          "l": "#90b0d0"},
          comment="A hanging spike; the second frame is the shake.")
    write(STAGE, "spr_muncher", [muncher(True), muncher(False)], {"k": "#101010", "p": "#383848", "w": "#f8f8f8",
                                                                 "s": "#208020"},
          comment="A plant block that bites whoever stands on it.")
    write(STAGE, "spr_jellix", [jellyfish(0), jellyfish(1)], {"k": "#200830", "m": "#c060e0", "w": "#f8e0ff",
                                                            "y": "#f8f860"},
          comment="An electric jellyfish; its harmful zone has this shape.")
    write(STAGE, "spr_hurtsolid", [hurt_zone()], {"r": "#ff2020a0"}, comment="A harmful zone (not drawn in play).")
    marks = {"m": "#ff40ff", "w": "#ffffff", "r": "#e01010", "y": "#f8f820"}
    for name, dx, dy in (("up", 0, -1), ("down", 0, 1), ("left", -1, 0), ("right", 1, 0), ("upright", 1, -1),
                         ("upleft", -1, -1), ("downleft", -1, 1), ("downright", 1, 1)):
        write(STAGE, "spr_" + name, [arrow(dx, dy)], marks, comment=f"The marker '{name}' (not drawn in play).")
    write(STAGE, "spr_stopmarker", [stop_sign()], marks, comment="The stop marker (not drawn in play).")
    write(STAGE, "spr_speedmarker", [speed_sign()], marks, comment="The speed marker (not drawn in play).")
    for name, top, right in (("clockwise", True, True), ("cclockwise", True, False), ("clockwiseb", False, False),
                             ("cclockwiseb", False, True)):
        write(STAGE, "spr_" + name, [circle_marker(top, right)], marks,
              comment=f"The circle marker '{name}': the arrow shows where a mover starts off (not drawn in play).")
    write(STAGE, "spr_8x1_prawo_piec", [path_piece()], {"k": "#202028", "b": "#8c8c9c", "l": "#c8c8d8",
                                                      "d": "#5c5c6c", "y": "#f8d040"},
          comment="A piece eight tiles wide that travels its path.")
    write(HEROFX, "spr_skidsmoke", [skid_dust(k) for k in range(3)], {"w": "#f0f0e8", "g": "#b8b8b0"},
          full_box=False, comment="The dust the hero kicks up while skidding.")
    write(HEROFX, "spr_splash", [splash(k) for k in range(4)], {"w": "#f0f8ff", "b": "#70a8f8"}, full_box=False,
          comment="The splash where the hero drops into water.")


if __name__ == "__main__":
    main()
