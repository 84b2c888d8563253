#!/usr/bin/env python3
"""Draws the bricks in their four colours, the flip block and its turning frames, the grab bricks,
the lifted bricks and the flip block's yellow debris, and writes them into data/sprites/blocks/.

    python3 tools/make_brick_art.py

Shapes the rules depend on: every block is 16 by 16 with its origin at the top-left and a box
covering its whole size; the bricks and grab bricks shine in 4 frames, the lifted bricks flash in
2, the flip block stands still in 1 and turns in 4 (a loop of its turn is one pass of the 4); the
debris is 8 by 8 with its origin in the middle.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import Canvas  # noqa: E402

BLACK = "#181018"


def write(name, frames, palette, comment, origin=(0, 0)):
    artlib.write_sprite(OUT, name, frames, palette, origin=origin, box="full" if origin == (0, 0) else None,
                        comment=comment)


def brick(shine):
    """Two courses of bricks with mortar lines; `shine` moves a glint along the top course."""
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "b")
    for y in range(16):
        if y % 8 == 7:
            c.rect(0, y, 15, y, "d")
            continue
        shift = 0 if y < 8 else 4
        for x in range(16):
            if (x + shift) % 8 == 7:
                c.set(x, y, "d")
            elif y % 8 == 0:
                c.set(x, y, "l")
    if shine is not None:
        c.set(1 + shine * 2, 1, "w")
        c.set(2 + shine * 2, 2, "w")
    c.frame_rect(0, 0, 15, 15, "k")
    return c


def grab_brick(shine):
    """A bevelled block with four studs; the studs shine in turn."""
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 15, "b")
    c.rect(1, 1, 14, 1, "l")
    c.rect(1, 1, 1, 14, "l")
    c.rect(2, 14, 14, 14, "d")
    c.rect(14, 2, 14, 14, "d")
    studs = [(4, 4), (10, 4), (4, 10), (10, 10)]
    for i, (sx, sy) in enumerate(studs):
        c.rect(sx, sy, sx + 1, sy + 1, "w" if i == shine else "l")
        c.set(sx + 1, sy + 1, "d")
    c.frame_rect(0, 0, 15, 15, "k")
    return c


def flip_face(width):
    """The flip block seen turning: its face narrowed to `width` columns, centred."""
    c = Canvas(16, 16)
    left = (16 - width) // 2
    right = left + width - 1
    c.rect(left, 0, right, 15, "b")
    if width > 4:
        c.rect(left + 1, 1, right - 1, 1, "l")
        c.rect(left + 1, 14, right - 1, 14, "d")
        c.rect(left + 2, 7, right - 2, 8, "d")
    c.frame_rect(left, 0, right, 15, "k")
    return c


def debris(turned):
    c = Canvas(8, 8)
    for y in range(1, 7):
        for x in range(1, 7):
            c.set(x, y, "l" if (x + y + turned) % 4 else "d")
    c.set(1, 1, ".")
    c.set(6, 6, ".")
    c.outline("k")
    return c


BRICKS = {
    "spr_brick": ("#c87830", "#804818", "#f0b070", "A brick."),
    "spr_brick_blue": ("#5888e8", "#2848a8", "#a8c8ff", "A blue brick."),
    "spr_brick_desert": ("#e8d088", "#b09050", "#fff0c0", "A desert brick."),
    "spr_brick_snieg": ("#c8e8f8", "#78b0d8", "#ffffff", "An ice brick."),
}
FLIP = {"k": BLACK, "b": "#f0b020", "l": "#f8e080", "d": "#a86010"}


def bricks():
    for name, (body, dark, light, what) in BRICKS.items():
        palette = {"k": BLACK, "b": body, "d": dark, "l": light, "w": "#ffffff"}
        write(name, [brick(None), brick(0), brick(2), brick(4)], palette, what)


def flip_blocks():
    write("spr_flipblock", [flip_face(16)], FLIP, "The flip block, standing still.")
    write("spr_flipblock_flip", [flip_face(16), flip_face(10), flip_face(2), flip_face(10)], FLIP,
          "The flip block turning: one pass of the four frames is one turn.")
    write("spr_shard_y", [debris(0)], {"k": BLACK, "l": "#f0b020", "d": "#a86010"}, "Flip block debris.",
          origin=(4, 4))


def grab_bricks():
    looks = {
        "blue": ("#4070d0", "#203888", "#90b0f0", "blue"),
        "red": ("#d04838", "#882018", "#f09080", "red"),
    }
    for colour, (body, dark, light, what) in looks.items():
        palette = {"k": BLACK, "b": body, "d": dark, "l": light, "w": "#ffffff"}
        write(f"spr_{colour}brick", [grab_brick(i) for i in range(4)], palette, f"A {what} grab brick.")
        lifted = "spr_thrownbrick" if colour == "blue" else "spr_redbrick_th"
        write(lifted, [grab_brick(None), grab_brick(0)], palette, f"The lifted {what} brick.")


if __name__ == "__main__":
    OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "blocks")
    bricks()
    flip_blocks()
    grab_bricks()
