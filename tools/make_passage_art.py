#!/usr/bin/env python3
"""Draws the ways into, through and out of a level: the checkpoint, the goal pole with its flags
and the goal gate, the pipe mouths, the room-change and cannon markers, the doors and their lock,
the key and the keyhole, and the message window. Writes data/sprites/passages/.

    python3 tools/make_passage_art.py

Shapes the rules depend on:
- the pole is 16 by 160 with its top-left at its position and a box over its whole size; the
  flags are 16 by 16 boxes (a landed flag sits with its bottom row just above the ground);
- the goal gate is 16 by 64 with its origin at the middle of its top edge: the walker stops with
  his centre there;
- pipe mouths are 32 by 16 (top, bottom) or 16 by 32 (left, right), placed by the top-left
  corner; markers are 16 by 16 boxes, invisible in play;
- doors are 16 by 32 with their origin half-way down the left edge (the hero in a doorway stands
  at the door's x + 8, y - 16); the eight frames open (0 to 3) and close again (4 to 7), and from
  frame 4 on the doorway is left clear for the figure behind the door; the lock is 16 by 12,
  drawn 4 px above the door's origin;
- the key is 16 by 16, frame 0 facing right and frame 1 left;
- the message window is 224 by 80 (the text area is 210 by 70 from its 6, 4).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402
from artlib import FONT5x7, Canvas  # noqa: E402

FONT5x7.setdefault("U", ["10001", "10001", "10001", "10001", "10001", "10001", "01110"])

OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "passages")

K = "#000000"


def write(name, frames, palette, origin=(0, 0), box="full", comment=""):
    artlib.write_sprite(OUT, name, frames, palette, origin=origin, box=box,
                        comment=["Made by tools/make_passage_art.py; change the generator, not this file.", comment])


def disc(c, cx, cy, r2, col):
    for y in range(c.h):
        for x in range(c.w):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r2:
                c.set(x, y, col)


# ---- checkpoint ----

spot = Canvas(16, 32)
spot.frame_rect(0, 0, 15, 31, "m")
spot.text(5, 12, "M", "m")
write("spr_midwayspot", [spot], {"m": "#f040f0"}, origin=(8, 0),
      comment="Where the hero restarts on a held checkpoint (his centre and top); invisible in play.")

posts = []
for f in range(4):
    c = Canvas(16, 48)
    c.rect(6, 4, 9, 47, "g")
    c.rect(7, 4, 7, 47, "l")
    c.rect(5, 0, 10, 3, "y")
    wave = [0, 1, 2, 1][f]
    for x in range(10, 16):
        half = (16 - x) // 2
        drop = wave * (x - 10) // 5
        c.rect(x, 9 - half + drop, x, 9 + half + drop, "r")
    posts.append(c)
write("spr_midwaypoint", posts, {"g": "#388040", "l": "#70c070", "y": "#f8d030", "r": "#e83020"}, box=None,
      comment="The checkpoint post beside the tape, its pennant waving over four frames.")

tape = Canvas(16, 4)
for x in range(16):
    tape.rect(x, 0, x, 3, "o" if (x // 2) % 2 == 0 else "w")
write("spr_midwayline", [tape], {"o": "#f88020", "w": "#f8f8f8"},
      comment="The checkpoint tape: the hero breaks it by touching it.")

# ---- goal ----

poles = []
for ball in ("g", "r"):
    c = Canvas(16, 160)
    c.rect(7, 8, 8, 159, "s")
    c.rect(7, 8, 7, 159, "w")
    disc(c, 7.5, 4, 12, ball)
    c.set(6, 2, "w")
    poles.append(c)
write("spr_flagpole", poles, {"s": "#40a040", "w": "#c8f0c8", "g": "#20c040", "r": "#e02020"},
      comment="The goal pole: frame 0 the plain pole, frame 1 the secret exit's (red ball).")


def flag_frames(cloth, mark):
    frames = []
    for f in range(3):
        c = Canvas(16, 16)
        lift = [0, 1, 0][f]
        for x in range(16):
            top = 1 + (x * 7) // 16 + (lift if x in range(4, 11) else 0)
            bottom = 15 - (x * 7) // 16 - (lift if x in range(4, 11) else 0)
            c.rect(x, top, x, bottom, cloth)
        c.rect(9, 6, 12, 9, mark)
        c.set(10, 5, mark)
        c.set(11, 10, mark)
        frames.append(c)
    return frames


write("spr_flag", flag_frames("w", "g"), {"w": "#f8f8f8", "g": "#20a040"},
      comment="The goal flag, hanging left of the pole; slides down with the goal walker.")
write("spr_flag_secret", flag_frames("r", "y"), {"r": "#d82020", "y": "#f8d030"},
      comment="The secret exit's flag: red with a gold mark.")

gate = Canvas(16, 64)
gate.rect(0, 0, 15, 63, "y")
gate.rect(2, 4, 13, 63, "k")
gate.rect(3, 2, 12, 3, "y")
for y in range(8, 64, 8):
    gate.rect(0, y, 1, y, "o")
    gate.rect(14, y, 15, y, "o")
write("spr_goalgate", [gate], {"y": "#f8d030", "o": "#b07010", "k": "#181018"}, origin=(8, 0),
      comment="The goal gate: the goal walk ends with the hero's centre on its middle.")

# ---- pipes ----


def pipe_lip(vertical_opening_up):
    c = Canvas(32, 16)
    c.rect(0, 0, 31, 15, "g")
    c.frame_rect(0, 0, 31, 15, "k")
    c.rect(3, 2, 6, 13, "l")
    c.rect(24, 2, 27, 13, "d")
    if vertical_opening_up:
        c.rect(1, 1, 30, 1, "l")
    else:
        c.rect(1, 14, 30, 14, "d")
    return c


def rotate(c):
    r = Canvas(c.h, c.w)
    for y in range(c.h):
        for x in range(c.w):
            r.set(y, c.w - 1 - x, c.get(x, y))
    return r


PIPE = {"g": "#30a830", "l": "#90f090", "d": "#186818", "k": K}
top = pipe_lip(True)
bottom = pipe_lip(False)
write("spr_warptop", [top], PIPE, comment="A pipe mouth facing up: Down held on it takes the hero in.")
write("spr_warpbottom", [bottom], PIPE, comment="A pipe mouth facing down: Up held under it takes the hero in.")
left = rotate(bottom)
right = rotate(top)
write("spr_warpleft", [left], PIPE, comment="A pipe mouth facing left: Right held against it takes the hero in.")
write("spr_warpright", [right], PIPE, comment="A pipe mouth facing right: Left held against it takes the hero in.")


def marker(col, draw):
    c = Canvas(16, 16)
    c.frame_rect(0, 0, 15, 15, col)
    draw(c, col)
    return c


def letter(ch):
    return lambda c, col: c.text(5, 4, ch, col)


def chevrons(c, col):
    for i in range(4):
        for x0 in (3, 8):
            c.set(x0 + i, 4 + i, col)
            c.set(x0 + i, 11 - i, col)


def up_arrow(c, col):
    c.rect(7, 4, 8, 12, col)
    for i in range(4):
        c.rect(7 - i, 3 + i, 8 + i, 3 + i, col)


def diag_arrow(c, col):
    for i in range(8):
        c.set(4 + i, 11 - i, col)
        c.set(5 + i, 11 - i, col)
    c.rect(8, 3, 12, 3, col)
    c.rect(12, 3, 12, 7, col)


write("spr_postchange", [marker("c", letter("P"))], {"c": "#40e0f0"},
      comment="In-room destination marker: the pipe traveller or a door moves the hero to its point.")
write("spr_warproom", [marker("m", letter("R"))], {"m": "#f040f0"},
      comment="Room-change marker: to room myroom.")
write("spr_warpnextroom", [marker("m", chevrons)], {"m": "#f040f0"},
      comment="Room-change marker: to the next room in the room order.")
write("spr_cannonup", [marker("o", up_arrow)], {"o": "#f89020"}, comment="Pipe cannon marker: shoots the traveller up.")
write("spr_cannondiag", [marker("o", diag_arrow)], {"o": "#f89020"},
      comment="Pipe cannon marker: shoots the traveller up and to the right.")

# ---- doors ----

OPEN_WIDTH = [16, 12, 8, 4, 4, 8, 12, 14]


def door_frames(wood, light, knob):
    frames = []
    for f, w in enumerate(OPEN_WIDTH):
        c = Canvas(16, 32)
        c.rect(0, 0, w - 1, 31, wood)
        c.frame_rect(0, 0, w - 1, 31, "k")
        if w >= 8:
            c.rect(2, 3, w - 3, 13, light)
            c.rect(2, 17, w - 3, 28, light)
        if w == 16:
            c.rect(12, 15, 13, 16, knob)
        frames.append(c)
    return frames


write("spr_door", door_frames("b", "l", "y"), {"b": "#9c5420", "l": "#c87838", "y": "#f8d030", "k": K}, origin=(0, 16),
      comment="A door: frame 0 closed, 1 to 3 opening, 4 to 7 closing with the doorway left clear.")
write("spr_door_hidden", door_frames("u", "v", "w"), {"u": "#3050c0", "v": "#6890f0", "w": "#f8f8f8", "k": K},
      origin=(0, 16), comment="A hidden door, shown while the timed switch is on; frames as the plain door.")

inside = Canvas(16, 32)
inside.rect(0, 0, 15, 31, "k")
inside.rect(1, 1, 14, 31, "d")
write("spr_door_inside", [inside], {"k": K, "d": "#201828"}, origin=(0, 16), comment="The dark doorway behind an open door.")

lock = Canvas(16, 12)
lock.frame_rect(5, 0, 10, 5, "s")
lock.frame_rect(6, 1, 9, 5, "s")
lock.rect(3, 5, 12, 11, "y")
lock.frame_rect(3, 5, 12, 11, "k")
lock.rect(7, 7, 8, 9, "k")
write("spr_door_lock", [lock], {"s": "#c0c0c8", "y": "#f8d030", "k": K}, box=None,
      comment="The padlock on a locked door.")

bomb = door_frames("b", "l", "y")[0]
for i in range(16):
    for d in (0, 1):
        bomb.set(i, 6 + i // 2 + d, "p")
        bomb.set(i, 25 - i // 2 + d, "p")
bomb.rect(0, 14, 15, 17, "p")
write("spr_door_bomb", [bomb], {"b": "#9c5420", "l": "#c87838", "y": "#f8d030", "p": "#e0c090", "k": K},
      origin=(0, 16), comment="A boarded door: an explosion breaks it open.")

# ---- key and keyhole ----

keyr = Canvas(16, 16)
disc(keyr, 4, 7.5, 12, "y")
disc(keyr, 4, 7.5, 2, ".")
keyr.rect(7, 6, 15, 9, "y")
keyr.rect(12, 10, 13, 12, "y")
keyr.rect(9, 10, 10, 11, "y")
keyr.outline("k")
keyl = Canvas(16, 16)
for y in range(16):
    for x in range(16):
        keyl.set(15 - x, y, keyr.get(x, y))
write("spr_key", [keyr, keyl], {"y": "#f8d030", "k": K}, comment="The key: frame 0 facing right, frame 1 left.")

hole = Canvas(16, 32)
disc(hole, 7.5, 9, 30, "k")
for y in range(12, 30):
    half = 2 + (y - 12) // 4
    hole.rect(8 - half, y, 7 + half, y, "k")
hole.outline("g")
write("spr_keyhole", [hole], {"k": "#080808", "g": "#f8d030"}, comment="The keyhole: a held key opens the secret exit.")

# ---- message window ----

box = Canvas(224, 80)
box.rect(1, 0, 222, 79, "b")
box.rect(0, 1, 223, 78, "b")
box.frame_rect(1, 1, 222, 78, "w")
box.frame_rect(2, 2, 221, 77, "l")
write("spr_messagebox", [box], {"b": "#102058", "w": "#f8f8f8", "l": "#5878c8"}, box=None,
      comment="The message window, drawn at the view's 48, 39; the text area is 210 by 70 from its 6, 4.")
