#!/usr/bin/env python3
"""Draws the hero in his fifteen power forms and writes the sprite files.

Every figure is put together from a few body parts (head with its headgear, torso, arms, legs and
the form's extras: tail, shell, wings, cape) in one form's palette, then outlined. A pose is a list
of frames; a frame names the leg and arm styles and the view (side, front or back).

    python3 tools/make_hero_art.py            # writes data/sprites/hero/
    python3 tools/make_hero_art.py --preview sheet.png   # also a contact sheet to look at
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

W, H = 16, 32          # every hero frame; origin at (8, 0), feet on the bottom row
XORIGIN, YORIGIN = 8, 0

# ---------------------------------------------------------------------------------------------
# Forms: the word in the sprite names, the palette and the extras. Poses mirror the game's table.

SKIN, SKIN_SHADE, OUTLINE, EYE, WHITE = (248, 192, 144), (200, 136, 96), (24, 16, 24), (24, 16, 24), (248, 248, 248)

FORMS = [
    # word, palette (h hat, H brim, c shirt, o overalls, b boots, r hair), headgear, extras
    ("small",   dict(h=(24, 152, 168), H=(16, 104, 120), c=(24, 152, 168), o=(176, 96, 40), b=(88, 48, 24), r=(88, 48, 24)), "cap", []),
    ("big",     dict(h=(24, 152, 168), H=(16, 104, 120), c=(24, 152, 168), o=(176, 96, 40), b=(88, 48, 24), r=(88, 48, 24)), "cap", []),
    ("fire",    dict(h=(232, 72, 24), H=(160, 40, 16), c=(248, 208, 64), o=(184, 40, 24), b=(88, 48, 24), r=(88, 48, 24)), "cap", []),
    ("hammer",  dict(h=(144, 144, 160), H=(96, 96, 112), c=(40, 40, 56), o=(232, 176, 32), b=(40, 40, 56), r=(56, 40, 24)), "helmet", []),
    ("leaf",    dict(h=(184, 120, 48), H=(128, 80, 32), c=(24, 152, 168), o=(176, 96, 40), b=(88, 48, 24), r=(88, 48, 24),
                     t=(184, 120, 48), T=(248, 216, 152)), "ears", ["tail"]),
    ("ruffko",  dict(h=(128, 128, 144), H=(80, 80, 96), c=(128, 128, 144), o=(96, 96, 112), b=(64, 64, 72), r=(64, 64, 72),
                     t=(128, 128, 144), T=(40, 40, 48)), "ears", ["tail", "stripes"]),
    ("frog",    dict(h=(56, 168, 64), H=(32, 112, 40), c=(56, 168, 64), o=(168, 224, 96), b=(168, 224, 96), r=(32, 112, 40)), "frog", []),
    ("bomb",    dict(h=(56, 56, 72), H=(32, 32, 40), c=(240, 136, 32), o=(56, 56, 72), b=(32, 32, 40), r=(56, 40, 24),
                     f=(144, 96, 48), F=(255, 216, 64)), "bomb", []),
    ("ice",     dict(h=(152, 224, 248), H=(88, 168, 216), c=(232, 248, 255), o=(40, 152, 216), b=(40, 88, 160), r=(120, 64, 24)), "cap", []),
    ("super",   dict(h=(152, 56, 200), H=(104, 32, 144), c=(248, 216, 48), o=(152, 56, 200), b=(104, 32, 144), r=(120, 64, 24),
                     p=(216, 40, 40), P=(152, 24, 24)), "cap", ["cape"]),
    ("carrot",  dict(h=(240, 128, 32), H=(184, 88, 16), c=(240, 128, 32), o=(56, 144, 56), b=(120, 64, 24), r=(120, 64, 24),
                     g=(88, 200, 72), G=(40, 128, 40)), "leaves", []),
    ("ninja",   dict(h=(40, 40, 56), H=(24, 24, 32), c=(40, 40, 56), o=(56, 56, 80), b=(24, 24, 32), r=(40, 40, 56),
                     a=(216, 40, 40)), "hood", []),
    ("bee",     dict(h=(248, 208, 40), H=(184, 144, 16), c=(248, 208, 40), o=(40, 40, 48), b=(40, 40, 48), r=(120, 64, 24),
                     n=(40, 40, 48), v=(200, 232, 255), V=(144, 184, 232)), "antennae", ["wings", "stripes"]),
    ("shell",   dict(h=(48, 112, 216), H=(32, 72, 160), c=(248, 248, 248), o=(48, 112, 216), b=(88, 48, 24), r=(88, 48, 24),
                     l=(56, 160, 72), L=(232, 224, 160)), "cap", ["shell"]),
    ("penguin", dict(h=(32, 32, 48), H=(16, 16, 24), c=(32, 32, 48), o=(248, 248, 248), b=(248, 152, 32), r=(32, 32, 48),
                     q=(248, 152, 32)), "penguin", ["belly"]),
]

COMMON = ["walk", "skid", "run", "jump", "runjump", "warp", "swim", "carry", "hold", "climb", "kick", "goal",
          "slide", "duck"]
SHOOTERS = {"fire", "hammer", "bomb", "ice", "super", "ninja", "penguin"}
WAGGERS = {"leaf", "ruffko"}
FLOATERS = {"carrot", "bee"}
FREE_SWIMMERS = {"frog", "penguin"}


def poses_of(word):
    poses = list(COMMON)
    if word == "small":
        poses.remove("duck")
    if word == "frog":
        for p in ("skid", "run", "runjump", "duck"):
            poses.remove(p)
    if word in SHOOTERS:
        poses.append("shoot")
    if word == "penguin":
        poses.append("shoot2")
    if word in FREE_SWIMMERS:
        poses += ["swim2", "swim3"]
    if word == "ninja":
        poses.append("wallclimb")
    if word == "ruffko":
        poses.append("spin")
    return poses


# ---------------------------------------------------------------------------------------------
# Body metrics: rows of the parts in the 32-row frame.

class Metrics:
    def __init__(self, hat, brim, face_top, face_bot, torso_top, torso_bot, leg_top, boot_top):
        self.hat, self.brim, self.face_top, self.face_bot = hat, brim, face_top, face_bot
        self.torso_top, self.torso_bot, self.leg_top, self.boot_top = torso_top, torso_bot, leg_top, boot_top

    def lowered(self, dy):
        return Metrics(self.hat + dy, self.brim + dy, self.face_top + dy, self.face_bot + dy, self.torso_top + dy,
                       self.torso_bot + dy, self.leg_top + dy, self.boot_top)


BIG = Metrics(hat=2, brim=5, face_top=6, face_bot=12, torso_top=13, torso_bot=21, leg_top=22, boot_top=29)
SMALL = Metrics(hat=14, brim=16, face_top=17, face_bot=22, torso_top=23, torso_bot=26, leg_top=27, boot_top=30)


# ---------------------------------------------------------------------------------------------
# The canvas: one character per pixel, '.' clear; letters are palette keys.

class Canvas:
    def __init__(self):
        self.px = [["."] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c, width=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            x = round(x0 + (x1 - x0) * i / steps)
            y = round(y0 + (y1 - y0) * i / steps)
            self.rect(x, y, x + width - 1, y, c)

    def outline(self):
        """Every clear pixel next to a coloured one (4-neighbours) becomes the outline."""
        out = [row[:] for row in self.px]
        for y in range(H):
            for x in range(W):
                if self.px[y][x] != ".":
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < W and 0 <= ny < H and self.px[ny][nx] not in (".", "k"):
                        out[y][x] = "k"
                        break
        self.px = out

    def mirrored(self):
        c = Canvas()
        c.px = [list(reversed(row)) for row in self.px]
        return c

    def rows(self):
        return ["".join(r) for r in self.px]


# ---------------------------------------------------------------------------------------------
# Parts. Side views face right (x grows forward); the game mirrors the sprite to face left.

def head(cv, m, gear, view, dx=0):
    x = lambda v: v + dx
    if view == "back":
        cv.rect(x(4), m.face_top, x(11), m.face_bot - 1, "r")
        cv.rect(x(6), m.face_bot, x(9), m.face_bot, "s")
    elif view == "front":
        cv.rect(x(4), m.face_top, x(11), m.face_bot, "s")
        cv.rect(x(4), m.face_top, x(4), m.face_top + 2, "r")
        cv.rect(x(11), m.face_top, x(11), m.face_top + 2, "r")
        cv.rect(x(6), m.face_top + 2, x(6), m.face_top + 3, "e")
        cv.rect(x(9), m.face_top + 2, x(9), m.face_top + 3, "e")
        cv.rect(x(7), m.face_bot - 1, x(8), m.face_bot - 1, "S")
    else:
        cv.rect(x(5), m.face_top, x(11), m.face_bot, "s")
        cv.rect(x(4), m.face_top, x(6), m.face_top + 3, "r")
        cv.dot(x(7), m.face_top + 2, "S")
        cv.rect(x(10), m.face_top + 1, x(10), m.face_top + 2, "e")
        cv.rect(x(12), m.face_top + 2, x(12), m.face_top + 3, "s")
        cv.rect(x(9), m.face_bot - 1, x(11), m.face_bot - 1, "S")
    headgear(cv, m, gear, view, dx)


def headgear(cv, m, gear, view, dx):
    x = lambda v: v + dx
    side = view == "side"
    top, brim = m.hat, m.brim
    if gear in ("cap", "ears", "leaves", "antennae", "bomb"):
        cv.rect(x(5), top, x(10), top, "h")
        cv.rect(x(4), top + 1, x(11), brim - 1, "h")
        if side:
            cv.rect(x(4), brim, x(13), brim, "H")
        else:
            cv.rect(x(4), brim, x(11), brim, "H")
    if gear == "ears":
        for ex in ((5, 6), (9, 10)):
            cv.rect(x(ex[0]), top - 2, x(ex[1]), top - 1, "h")
            cv.dot(x(ex[0]), top - 1, "T")
    elif gear == "leaves":
        cv.line(x(7), top - 1, x(5), top - 2, "g")
        cv.line(x(8), top - 1, x(8), top - 2, "G")
        cv.line(x(9), top - 1, x(11), top - 2, "g")
    elif gear == "antennae":
        cv.line(x(6), top - 1, x(5), top - 2, "n")
        cv.line(x(9), top - 1, x(10), top - 2, "n")
    elif gear == "bomb":
        cv.rect(x(8), top - 2, x(8), top - 1, "f")
        cv.dot(x(9), top - 2, "F")
    elif gear == "helmet":
        cv.rect(x(5), top - 1, x(10), top - 1, "h")
        cv.rect(x(4), top, x(11), brim, "h")
        cv.rect(x(3) if side else x(4), brim, x(12) if side else x(11), brim, "H")
        cv.rect(x(4), brim + 1, x(4), brim + 3, "h")
    elif gear == "frog":
        cv.rect(x(4), top + 1, x(11), brim + 1, "h")
        cv.rect(x(4), m.face_top + 2, x(5), m.face_bot, "h")
        for ex in ((4, 6), (9, 11)):
            if view == "back":
                cv.rect(x(ex[0]), top - 1, x(ex[1]), top + 1, "h")
            else:
                cv.rect(x(ex[0]), top - 1, x(ex[1]), top + 1, "w")
                cv.dot(x(ex[1] - 1) if side else x(ex[0] + 1), top, "e")
    elif gear == "hood":
        cv.rect(x(5), top, x(10), top, "h")
        cv.rect(x(4), top + 1, x(11), m.face_bot, "h")
        if view != "back":
            lo, hi = (6, 12) if side else (5, 10)
            cv.rect(x(lo), m.face_top, x(hi), m.face_top + 2, "s")
            if side:
                cv.rect(x(10), m.face_top + 1, x(10), m.face_top + 1, "e")
            else:
                cv.dot(x(6), m.face_top + 1, "e")
                cv.dot(x(9), m.face_top + 1, "e")
        cv.rect(x(4), brim, x(11), brim, "a")
        if view != "front":
            cv.line(x(3), brim, x(1), brim + 3, "a")
    elif gear == "penguin":
        cv.rect(x(5), top, x(10), top, "h")
        cv.rect(x(4), top + 1, x(11), m.face_bot, "h")
        if view != "back":
            lo, hi = (7, 11) if side else (5, 10)
            cv.rect(x(lo), m.face_top - 1, x(hi), m.face_bot - 1, "w")
            if side:
                cv.dot(x(10), m.face_top + 1, "e")
                cv.rect(x(12), m.face_top + 2, x(13), m.face_top + 3, "q")
            else:
                cv.dot(x(6), m.face_top + 1, "e")
                cv.dot(x(9), m.face_top + 1, "e")
                cv.rect(x(7), m.face_top + 3, x(8), m.face_top + 3, "q")


def torso(cv, m, extras, view, dx=0):
    x = lambda v: v + dx
    tt, tb = m.torso_top, m.torso_bot
    cv.rect(x(5), tt, x(10), tb, "c")
    strap = min(tt + 2, tb)
    cv.rect(x(5), strap + 1 if tb - tt > 4 else tt + 1, x(10), tb, "o")
    if tb - tt > 4:
        cv.rect(x(6), tt, x(6), strap, "o")
        cv.rect(x(9), tt, x(9), strap, "o")
    if "belly" in extras and view != "back":
        cv.rect(x(7) if view == "side" else x(6), tt + 1, x(10) if view == "side" else x(9), tb, "w")
    if "stripes" in extras and "wings" in extras:
        for y in range(tt + 1, tb + 1, 3):
            cv.rect(x(5), y, x(10), y, "o")


def leg(cv, m, hip_x, foot_x, foot_y=H - 1, forward=1):
    """A leg from the hip to a boot whose sole is on row foot_y, toe pointing `forward`."""
    ankle_y = foot_y - (H - 1 - m.boot_top) - 1
    cv.line(hip_x, m.leg_top, foot_x, max(ankle_y, m.leg_top), "o", width=3)
    boot_top = ankle_y + 1
    if forward >= 0:
        cv.rect(foot_x, boot_top, foot_x + 3, foot_y, "b")
    else:
        cv.rect(foot_x - 1, boot_top, foot_x + 2, foot_y, "b")


def kicked_leg(cv, m, hip_x):
    y = m.leg_top + 2
    cv.rect(hip_x, m.leg_top, hip_x + 2, y + 1, "o")
    cv.rect(hip_x + 3, y, hip_x + 5, y + 1, "o")
    cv.rect(hip_x + 6, y - 1, hip_x + 7, y + 2, "b")


def arm(cv, m, style, dx=0):
    x = lambda v: v + dx
    sy = m.torso_top + 1   # shoulder
    if style == "down":
        cv.rect(x(8), sy, x(9), sy + 5, "c")
        cv.rect(x(8), sy + 6, x(9), sy + 6, "s")
    elif style == "fwd":      # swung forward
        cv.line(x(8), sy, x(11), sy + 5, "c", width=2)
        cv.rect(x(11), sy + 6, x(12), sy + 6, "s")
    elif style == "back":     # swung back
        cv.line(x(8), sy, x(5), sy + 5, "c", width=2)
        cv.rect(x(4), sy + 6, x(5), sy + 6, "s")
    elif style == "hold":     # straight out in front
        cv.rect(x(8), sy + 2, x(12), sy + 3, "c")
        cv.rect(x(13), sy + 2, x(14), sy + 3, "s")
    elif style == "up":       # overhead
        cv.rect(x(9), m.hat + 1, x(10), sy + 1, "c")
        cv.rect(x(9), m.hat - 1, x(10), m.hat, "s")
    elif style == "throw":
        cv.line(x(8), sy + 1, x(12), sy - 1, "c", width=2)
        cv.rect(x(13), sy - 2, x(14), sy - 1, "s")
    elif style == "windup":
        cv.line(x(7), sy + 1, x(4), sy - 2, "c", width=2)
        cv.rect(x(3), sy - 4, x(4), sy - 3, "s")
    elif style == "reach":    # up and forward: grabbing, stroking
        cv.line(x(8), sy, x(12), m.face_top, "c", width=2)
        cv.rect(x(12), m.face_top - 2, x(13), m.face_top - 1, "s")
    elif style == "wall":     # both hands on a wall at the right edge
        cv.line(x(8), sy, x(13), sy - 4, "c", width=2)
        cv.rect(x(14), sy - 6, x(15), sy - 4, "s")


def side_arms_front_view(cv, m, left, right):
    """Front or back view: the arms at the sides, 'down' or 'up'."""
    sy = m.torso_top + 1
    for style, x0, x1 in ((left, 3, 4), (right, 11, 12)):
        if style == "up":
            cv.rect(x0, m.hat + 2, x1, sy + 1, "c")
            cv.rect(x0, m.hat, x1, m.hat + 1, "s")
        else:
            cv.rect(x0, sy, x1, sy + 5, "c")
            cv.rect(x0, sy + 6, x1, sy + 6, "s")


def tail(cv, m, pos, dx=0):
    """The tail from the back of the hip; pos 0 hangs, 1 slants, 2 level, 3 up."""
    hx, hy = 4 + dx, m.leg_top - 1
    ends = {0: (3, hy + 6), 1: (0, hy + 4), 2: (0, hy), 3: (1, hy - 5)}
    ex, ey = ends[pos]
    cv.line(hx, hy, ex + dx, ey, "t", width=2)
    cv.rect(ex + dx, ey, ex + dx + 1, ey, "T")


def shell_back(cv, m, dx=0):
    tt, tb = m.torso_top, m.torso_bot
    cv.rect(2 + dx, tt + 1, 5 + dx, tb, "l")
    cv.rect(3 + dx, tt, 5 + dx, tt, "l")
    cv.rect(2 + dx, tb, 5 + dx, tb, "L")
    cv.rect(3 + dx, tt + 3, 3 + dx, tb - 2, "L")


def wings(cv, m, up, dx=0):
    tt = m.torso_top
    if up:
        cv.rect(1 + dx, tt - 4, 4 + dx, tt + 1, "v")
        cv.rect(2 + dx, tt - 3, 3 + dx, tt, "V")
    else:
        cv.rect(0 + dx, tt + 1, 4 + dx, tt + 4, "v")
        cv.rect(1 + dx, tt + 2, 3 + dx, tt + 3, "V")


def cape(cv, m, flutter, dx=0):
    tt, tb = m.torso_top, m.torso_bot
    if flutter:
        cv.line(4 + dx, tt, 0 + dx, tb - 3, "p", width=3)
        cv.rect(0 + dx, tb - 3, 2 + dx, tb - 2, "P")
    else:
        cv.rect(3 + dx, tt, 4 + dx, tb, "p")
        cv.rect(3 + dx, tb, 4 + dx, tb, "P")


# ---------------------------------------------------------------------------------------------
# Frames. A frame's shape: legs, arm, view, lean (x shift of the upper body), drop (rows lower).

LEGS = {
    # (back hip, back foot, back foot row), (front hip, front foot, front foot row)
    "stand":  ((5, 5, 31), (8, 8, 31)),
    "step_a": ((5, 3, 31), (8, 10, 31)),
    "step_b": ((5, 6, 31), (8, 7, 30)),
    "run_a":  ((5, 2, 31), (8, 11, 30)),
    "run_b":  ((5, 4, 29), (8, 9, 31)),
    "run_c":  ((5, 7, 31), (8, 6, 29)),
    "jump":   ((5, 3, 31), (8, 10, 28)),
    "skid":   ((4, 3, 31), (8, 11, 31)),
    "swim_a": ((5, 2, 30), (8, 9, 31)),
    "swim_b": ((5, 4, 31), (8, 11, 29)),
    "hop":    ((5, 4, 31), (7, 9, 31)),
}


def frame(legs="stand", arm_style="down", view="side", lean=0, drop=0, wag=None, flap=False, flip=False,
          front_arms=("down", "down"), special=None):
    return dict(legs=legs, arm=arm_style, view=view, lean=lean, drop=drop, wag=wag, flap=flap, flip=flip,
                front_arms=front_arms, special=special)


def frames_of(word, pose):
    wag = word in WAGGERS
    floaty = word in FLOATERS
    if pose == "walk":
        if word == "frog":
            return [frame("stand"), frame("hop", drop=1), frame("step_a", "fwd")]
        return [frame("stand"), frame("step_a", "back"), frame("step_b", "fwd")]
    if pose == "run":
        return [frame("run_a", "hold", lean=1), frame("run_b", "hold", lean=1), frame("run_c", "hold", lean=1)]
    if pose == "skid":
        return [frame("skid", "back", lean=-1)]
    if pose in ("jump", "runjump"):
        arm_style = "reach" if pose == "jump" else "hold"
        if wag:
            return [frame("jump", arm_style, wag=p) for p in range(4)]
        if floaty:
            return [frame("jump", "reach", flap=False), frame("jump", "hold", flap=True)]
        return [frame("jump", arm_style)]
    if pose == "warp":
        return [frame(view="front"), frame(), frame(view="back"), frame(flip=True)]
    if pose in ("swim", "swim2", "swim3"):
        n = 3 if word in FREE_SWIMMERS else 2
        arms = {"swim": ("back", "reach"), "swim2": ("reach", "throw"), "swim3": ("down", "back")}[pose]
        legs = ("swim_a", "swim_b")
        return [frame(legs[i % 2], arms[i % 2], drop=(1 if pose == "swim3" else 0)) for i in range(n)]
    if pose == "carry":
        return [frame("stand", "up"), frame("step_a", "up"), frame("jump", "up")]
    if pose == "hold":
        return [frame("stand", "hold"), frame("step_a", "hold"), frame("jump", "hold")]
    if pose == "climb":
        return [frame(view="back", front_arms=("up", "down"), legs="climb_a"),
                frame(view="back", front_arms=("down", "up"), legs="climb_b")]
    if pose == "kick":
        return [frame(special="kick", arm_style="back")]
    if pose == "goal":
        return [frame("stand", "reach")]
    if pose == "slide":
        return [frame(special="sit", arm_style="back")]
    if pose == "duck":
        return [frame(special="duck", arm_style="hold")]
    if pose == "shoot":
        return [frame("stand", "windup"), frame("step_a", "throw")]
    if pose == "shoot2":
        return [frame("jump", "windup"), frame("jump", "throw")]
    if pose == "wallclimb":
        return [frame(special="wall"), frame(special="wall", drop=1)]
    if pose == "spin":
        return [frame(wag=2), frame(view="front", wag=2), frame(flip=True, wag=2), frame(view="back", wag=2)]
    raise ValueError(pose)


def draw(word, pose, shape):
    _, pal, gear, extras = next(f for f in FORMS if f[0] == word)
    m = SMALL if word == "small" else BIG
    special = shape["special"]
    if special == "duck":
        m = m.lowered(9)
    elif special == "sit":
        m = m.lowered(5)
    m = m.lowered(shape["drop"]) if shape["drop"] else m
    cv = Canvas()
    view, lean = shape["view"], shape["lean"]
    tail_pos = shape["wag"] if shape["wag"] is not None else 1

    # Behind the body.
    if view == "side":
        if "tail" in extras:
            tail(cv, m, tail_pos)
        if "wings" in extras:
            wings(cv, m, shape["flap"] or pose in ("jump", "runjump", "warp"), lean)
        if "cape" in extras:
            cape(cv, m, pose in ("run", "runjump", "jump", "warp", "skid"), lean)

    # Legs.
    if special == "kick":
        leg(cv, m, 5, 5)
        kicked_leg(cv, m, 8)
    elif special in ("sit", "duck"):
        y = H - 1
        cv.rect(5, m.leg_top, 10, y - 2, "o")
        if special == "sit":  # legs out in front
            cv.rect(10, y - 3, 12, y - 2, "o")
            cv.rect(9, y - 2, 13, y, "b")
        else:                 # folded under him
            cv.rect(4, y - 1, 12, y, "b")
    elif special == "wall":
        leg(cv, m, 5, 4, 31)
        cv.line(8, m.leg_top, 11, m.leg_top + 4, "o", width=3)
        cv.rect(12, m.leg_top + 3, 14, m.leg_top + 6, "b")
    elif view in ("front", "back"):
        a, b = (31, 31)
        if shape["legs"] == "climb_a":
            a, b = 31, 29
        elif shape["legs"] == "climb_b":
            a, b = 29, 31
        for hip, foot_row in ((5, a), (8, b)):
            cv.rect(hip, m.leg_top, hip + 2, foot_row - (H - 1 - m.boot_top) - 1, "o")
            cv.rect(hip, foot_row - (H - 1 - m.boot_top), hip + 2, foot_row, "b")
    else:
        (bh, bf, by), (fh, ff, fy) = LEGS[shape["legs"]]
        if word == "small":
            # Short legs: keep the feet close under the body.
            bf, ff = (bf + 5) // 2, (ff + 8) // 2
        leg(cv, m, bh, bf, by)
        leg(cv, m, fh, ff, fy)

    # Body, head, arms.
    torso(cv, m, extras, view, lean)
    head(cv, m, gear, view, lean)
    if "shell" in extras and view != "front":
        shell_back(cv, m, lean if view == "side" else 3)
    if view == "side":
        arm(cv, m, "wall" if special == "wall" else shape["arm"], lean)
    else:
        side_arms_front_view(cv, m, *shape["front_arms"])
        if "tail" in extras and view == "front":
            cv.line(11, m.leg_top, 14, m.leg_top + 3, "t", width=2)
            cv.dot(14, m.leg_top + 4, "T")
        if "tail" in extras and view == "back":
            cv.line(4, m.leg_top, 1, m.leg_top + 3, "t", width=2)
            cv.dot(1, m.leg_top + 4, "T")
        if "wings" in extras and view == "back":
            cv.rect(2, m.torso_top - 2, 5, m.torso_top + 3, "v")
            cv.rect(10, m.torso_top - 2, 13, m.torso_top + 3, "v")
        if "cape" in extras and view == "back":
            cv.rect(5, m.torso_top, 10, m.torso_bot, "p")
    if "stripes" in extras and "tail" in extras:
        # The ruffko's banded tail.
        for y in range(H):
            for x in range(W):
                if cv.px[y][x] == "t" and (x + y) % 3 == 0:
                    cv.px[y][x] = "T"
    cv.outline()
    if shape["flip"]:
        cv = cv.mirrored()
    return cv.rows(), palette_of(pal)


def palette_of(pal):
    p = {"k": OUTLINE, "s": SKIN, "S": SKIN_SHADE, "e": EYE, "w": WHITE}
    p.update(pal)
    return p


# ---------------------------------------------------------------------------------------------
# Output.

def sprites():
    """(name, frames, palette) for every form and pose, in the game's form order."""
    out = []
    for word, _, _, _ in FORMS:
        for pose in poses_of(word):
            frames, pal = [], None
            for shape in frames_of(word, pose):
                rows, pal = draw(word, pose, shape)
                frames.append(rows)
            out.append(("spr_velto_%s_%s" % (word, pose), frames, pal))
    return out


def write_png(path, width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def preview(path, all_sprites, scale=3):
    """A contact sheet: one row per form, every frame of every pose in turn."""
    by_form = {}
    for name, frames, pal in all_sprites:
        parts = name.split("_")
        word = parts[2] if len(parts) > 2 else "moves"  # the move objects share a row
        by_form.setdefault(word, []).append((frames, pal))
    cols = max(sum(len(f) for f, _ in v) for v in by_form.values())
    sw, sh = (cols * (W + 2)) * scale, (len(by_form) * (H + 2)) * scale
    img = bytearray([60, 60, 90, 255] * sw * sh)
    for r, word in enumerate(by_form):
        c = 0
        for frames, pal in by_form[word]:
            for rows in frames:
                for y, row in enumerate(rows):
                    for x, ch in enumerate(row):
                        if ch == ".":
                            continue
                        rgb = pal[ch]
                        for yy in range(scale):
                            for xx in range(scale):
                                px = ((r * (H + 2) + y) * scale + yy) * sw + (c * (W + 2) + x) * scale + xx
                                img[px * 4:px * 4 + 4] = bytes((*rgb, 255))
                c += 1
    write_png(path, sw, sh, img)


def main():
    args = artlib.parse_args(__doc__, lambda ap: ap.add_argument("--preview", help="also write a contact sheet PNG here"))
    out_dir = artlib.sprites_folder(args, "hero")
    all_sprites = sprites()
    write_sprites(out_dir, all_sprites)
    write_masks(out_dir)
    moves = move_sprites()
    write_moves(out_dir, moves)
    if args.preview:
        preview(args.preview, all_sprites + [m[:3] for m in moves])
    print("%d hero sprites written" % (len(all_sprites) + len(moves)))
    return 0


# The hero's collision boxes: 10 pixels wide (x - 5 to x + 4), ending on his bottom row y + 31.
MASKS = [("spr_bigmask", 6), ("spr_smallmask", 16)]


# The wall runner's reach: 32 pixels square, from x - 16 to x + 15 and y to y + 31, so that it meets a
# ceiling corner before its look ahead along the ceiling finds the corner's slanted solid.
RUN_REACH = 32


def write_masks(out_dir):
    for name, top in MASKS:
        artlib.write_sprite(out_dir, name, [["." * W] * H], {}, origin=(XORIGIN, YORIGIN), box=(3, top, 12, H - 1),
                            order=("box",), comment="Made by tools/make_hero_art.py: one of the hero's two collision boxes.")
    artlib.write_sprite(out_dir, "spr_wallrunmask", [["." * RUN_REACH] * RUN_REACH], {}, origin=(RUN_REACH // 2, 0),
                        box=(0, 0, RUN_REACH - 1, RUN_REACH - 1), order=("box",),
                        comment="Made by tools/make_hero_art.py: the wall runner's reach.")


def write_sprites(out_dir, all_sprites):
    """One art file a sprite: the header, the palette it uses, then its frames side by side."""
    wanted = set()
    for name, frames, pal in all_sprites:
        used = sorted({ch for rows in frames for row in rows for ch in row} - {"."})
        artlib.write_sprite(out_dir, name, frames, {ch: pal[ch] for ch in used}, origin=(XORIGIN, YORIGIN),
                            comment="Made by tools/make_hero_art.py; change the generator, not this file.")
        wanted.add(os.path.join(out_dir, name + ".art"))
    # A pose the forms no longer have leaves no stale file behind.
    for old in os.listdir(out_dir):
        path = os.path.join(out_dir, old)
        if old.startswith("spr_velto_") and old.endswith(".art") and path not in wanted:
            os.remove(path)


# ---------------------------------------------------------------------------------------------
# The move objects that show the hero in his place: the leaf form's tail spin (the spinner's own
# look, and the reach of every tail spin: its box is the frame's full width from his shoulders to
# his feet), the ruffko's stone statue, a squat figure on a plinth, and the shell form's spinning
# shell slide.

SPIN_BOX = (0, 6, W - 1, H - 1)
STONE = dict(h=(176, 164, 136), H=(128, 116, 92), c=(176, 164, 136), o=(150, 138, 112), b=(112, 100, 80),
             r=(128, 116, 92), t=(176, 164, 136), T=(112, 100, 80), s=(196, 184, 156), S=(150, 138, 112),
             e=(96, 84, 64), w=(196, 184, 156))
PLINTH, PLINTH_TOP = (104, 96, 88), (140, 132, 120)


def statue_frame():
    """The ruffko figure sat down in stone, eyes shut, on a two-tone plinth."""
    rows, _ = draw("ruffko", "slide", frame(special="sit", arm_style="down"))
    px = [["S" if ch == "e" else ch for ch in r] for r in rows]
    for y in range(H - 4, H):
        for x in range(W):
            px[y][x] = "k" if x in (0, W - 1) or y == H - 1 else ("p" if y == H - 4 else "P")
    return ["".join(r) for r in px]


def shell_frame(turn):
    """The shell form tucked away in his shell: a green dome on the ground, its rim light, the
    plates' seams at one of four turns of the spin."""
    cv = Canvas()
    top = H - 12
    for y in range(top, H - 1):
        half = min(7, 3 + (y - top))
        cv.rect(8 - half, y, 7 + half, y, "l")
    cv.rect(1, H - 2, 14, H - 1, "L")
    for y in range(top + 2, H - 2):
        for x in range(1, W - 1):
            if cv.px[y][x] == "l" and (x + turn * 2) % 8 == 0:
                cv.px[y][x] = "L"
    cv.outline()
    return cv.rows()


def move_sprites():
    spin = [draw("leaf", "spin", shape)[0] for shape in frames_of("leaf", "spin")]
    _, leaf_pal = draw("leaf", "spin", frames_of("leaf", "spin")[0])
    stone = palette_of(STONE)
    stone.update(p=PLINTH_TOP, P=PLINTH)
    _, shell_pal = draw("shell", "duck", frames_of("shell", "duck")[0])
    pull, pull_pal = puller_frames()
    return [("spr_spinner", spin, leaf_pal, SPIN_BOX), ("spr_statue", [statue_frame()], stone, None),
            ("spr_inshell", [shell_frame(t) for t in range(4)], shell_pal, None),
            ("spr_puller", pull, pull_pal, None)]


# The pull pose, one frame a form in the forms' order: bent a little forward over the ground,
# arms down to the roots. Every form brings its own colours, so the frames share one palette in
# which each colour has a character of its own.
PULL_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def puller_frames():
    shape = frame("stand", "down", lean=1, drop=1)
    char_of, pal, out = {}, {}, []
    for word, _, _, _ in FORMS:
        rows, fpal = draw(word, "pull", shape)
        px = []
        for row in rows:
            line = ""
            for ch in row:
                if ch == ".":
                    line += "."
                    continue
                rgb = fpal[ch]
                if rgb not in char_of:
                    char_of[rgb] = PULL_CHARS[len(char_of)]
                    pal[char_of[rgb]] = rgb
                line += char_of[rgb]
            px.append(line)
        out.append(px)
    return out, pal


def write_moves(out_dir, moves):
    for name, frames, pal, box in moves:
        used = sorted({ch for rows in frames for row in rows for ch in row} - {"."})
        artlib.write_sprite(out_dir, name, frames, {ch: pal[ch] for ch in used}, origin=(XORIGIN, YORIGIN), box=box,
                            comment="Made by tools/make_hero_art.py; change the generator, not this file.")


if __name__ == "__main__":
    sys.exit(main())
