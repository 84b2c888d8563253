#!/usr/bin/env python3
"""Writes the side rooms' sprites (the battle prize, the palace switches, the pipe-room exit, the
item house, the roulette, the card game) and the map's side spots into data/sprites/bonus/
(format: docs/art.md)."""

import artlib
from artlib import Canvas, write_sprite

OUT = None
K = "#000000"
W = "#ffffff"
MADE = "Made by tools/make_bonus_art.py: "


def write(name, frames, palette, comment, origin=(0, 0), box=None):
    write_sprite(OUT, name, frames, palette, comment=MADE + comment, origin=origin, box=box)


def box_frames(w, h, body, lid, opened):
    """A closed and an open box: body colour b, lid colour l, a lock or a gap."""
    out = []
    for open_ in (False, True):
        c = Canvas(w, h)
        top = h // 3
        c.rect(0, top, w - 1, h - 1, "b")
        c.frame_rect(0, top, w - 1, h - 1, "k")
        if open_:
            c.rect(1, 0, w - 2, top // 2, "l")
            c.frame_rect(1, 0, w - 2, top // 2, "k")
            c.rect(2, top + 1, w - 3, top + 2, "k")
        else:
            c.rect(0, top - top // 2, w - 1, top + 1, "l")
            c.frame_rect(0, top - top // 2, w - 1, top + 1, "k")
            c.rect(w // 2 - 1, top + 2, w // 2, top + 4, "y")
        out.append(c)
    return out


def switches():
    for colour, rgb in (("red", "#e02828"), ("blue", "#2850e0"), ("yellow", "#f0d020"), ("green", "#28b040")):
        frames = []
        for f, height in enumerate((14, 9, 4)):
            c = Canvas(32, 16)
            c.rect(0, 13, 31, 15, "g")                       # the base
            c.rect(4, 16 - height, 27, 12, "s")              # the button, lower each frame
            c.frame_rect(4, 16 - height, 27, 12, "k")
            if height > 12:
                c.text(11, 16 - height + 2, "P", "w")
            frames.append(c)
        write(f"spr_switch_{colour}", frames, {"g": "#808080", "s": rgb, "k": K, "w": W},
              f"the {colour} palace's big switch, up, half way and pressed.", box=(0, 0, 31, 15))


def cards():
    faces = []
    pips = ["#e03030", "#3060e0", "#30a040", "#e0a020", "#a040c0", "#f0d020"]
    for n in range(6):
        c = Canvas(32, 48)
        c.rect(1, 1, 30, 46, "w")
        c.frame_rect(0, 0, 31, 47, "k")
        c.rect(9, 14, 22, 33, str(n))
        c.text(13, 20, str(n), "k")
        faces.append(c)
    pal = {"w": W, "k": K}
    pal.update({str(n): pips[n] for n in range(6)})
    write("spr_cardgame_cards", faces, pal, "the six card faces, 0 to 5.", origin=(16, 24))
    flips = []
    for f in range(6):
        c = Canvas(32, 48)
        half = 15 - f * 3                                   # the card narrows as it turns
        c.rect(16 - half - 1, 0, 15 + half + 1, 47, "k")
        c.rect(16 - half, 1, 15 + half, 46, "b")
        if half > 4:
            c.rect(16 - half + 3, 4, 15 + half - 3, 43, "d")
        flips.append(c)
    write("spr_cardgame_flip", flips, {"k": K, "b": "#3050c0", "d": "#203080"},
          "a card face down (frame 0) and turning over (frames 1 to 5).", origin=(16, 24))
    c = Canvas(36, 52)
    c.frame_rect(0, 0, 35, 51, "y")
    c.frame_rect(1, 1, 34, 50, "y")
    write("spr_cardgame_cursor", [c], {"y": "#f8e040"}, "the card game's cursor.", origin=(18, 26))


def roulette():
    faces = []
    for n in range(4):
        c = Canvas(32, 32)
        c.rect(0, 0, 31, 31, "w")
        c.frame_rect(0, 0, 31, 31, "k")
        if n == 0:                                           # a mushroom
            c.rect(8, 8, 23, 16, "r")
            c.rect(12, 17, 19, 24, "s")
        elif n == 1:                                         # a flower
            c.rect(10, 6, 21, 15, "o")
            c.rect(15, 16, 16, 25, "g")
        elif n == 2:                                         # a star
            c.rect(14, 5, 17, 26, "y")
            c.rect(6, 12, 25, 17, "y")
        else:                                                # a coin
            c.rect(11, 6, 20, 25, "y")
            c.frame_rect(11, 6, 20, 25, "k")
        faces.append(c)
    write("spr_roulette", faces, {"w": W, "k": K, "r": "#e03030", "s": "#f8d8b0", "o": "#f08020",
                                  "g": "#30a040", "y": "#f0d020"}, "a reel's four faces.")


def room_things():
    write("spr_hammerprize", box_frames(16, 16, "b", "l", True), {"b": "#c07828", "l": "#e0a040", "k": K, "y": "#f0d020"},
          "the battle prize, closed and open.")
    write("spr_chest", box_frames(32, 32, "b", "l", True), {"b": "#a06020", "l": "#d08838", "k": K, "y": "#f0d020"},
          "an item-house chest, closed and open.")
    frames = []
    for f in range(2):
        c = Canvas(16, 24)
        c.rect(2, 0 + f, 13, 7 + f, "r")                     # a big spotted cap
        c.rect(5, 2 + f, 6, 3 + f, "w")
        c.rect(10, 2 + f, 11, 3 + f, "w")
        c.rect(4, 8, 11, 17, "s")
        c.set(6, 11, "k")
        c.set(9, 11, "k")
        c.rect(3, 18, 12, 23, "b")
        frames.append(c)
    write("spr_mushmosk", frames, {"r": "#e03030", "w": W, "s": "#f8d8b0", "k": K, "b": "#3060c0"},
          "the item house's host.")
    c = Canvas(16, 16)
    c.frame_rect(0, 0, 15, 15, "m")
    write("spr_warpmapscreen", [c], {"m": "#ff00ff"}, "the pipe room's exit marker (not drawn in play).", box=(0, 0, 15, 15))


def map_spots():
    c = Canvas(16, 16)
    c.rect(1, 1, 14, 8, "r")
    c.rect(4, 3, 5, 4, "w")
    c.rect(10, 3, 11, 4, "w")
    c.rect(4, 9, 11, 15, "s")
    c.rect(7, 11, 8, 15, "k")
    write("spr_mushhouse", [c], {"r": "#e03030", "w": W, "s": "#f8d8b0", "k": K}, "an item house on the map.")
    frames = []
    for f in range(2):
        c = Canvas(16, 16)
        c.rect(1, 1, 14, 14, "y" if f == 0 else "o")
        c.frame_rect(1, 1, 14, 14, "k")
        c.text(5, 4, "7", "k")
        frames.append(c)
    write("spr_roulettelevel", frames, {"y": "#f0d020", "o": "#f08020", "k": K}, "a roulette spot on the map.")
    c = Canvas(16, 16)
    c.rect(1, 3, 14, 6, "g")
    c.rect(3, 7, 12, 15, "g")
    c.frame_rect(1, 3, 14, 6, "k")
    c.rect(3, 7, 3, 15, "k")
    c.rect(12, 7, 12, 15, "k")
    write("spr_mappipe", [c], {"g": "#30b040", "k": K}, "a map pipe.")
    for name, body in (("spr_mapvak", "#30a040"), ("spr_mapfvak", "#e04020"), ("spr_mapbvak", "#3060e0"),
                       ("spr_mapsvak", "#806040")):
        frames = []
        for f in range(2):
            c = Canvas(16, 16)
            c.rect(4, 1, 11, 6, "h")                         # helmet
            c.rect(5, 4, 12, 8, "s")                         # face, looking right
            c.set(10, 5, "k")
            c.rect(3, 8, 12, 13, "b")                        # shell
            c.rect(4 + f, 14, 6 + f, 15, "k")
            c.rect(9 - f, 14, 11 - f, 15, "k")
            c.rect(13, 2 + 2 * f, 14, 5 + 2 * f, "w")        # the thing it throws, raised
            frames.append(c)
        write(name, frames, {"h": "#d0d0d0", "s": "#f8d090", "k": K, "b": body, "w": "#a0a0a0"},
              "a map enemy, facing right.")
    for colour, rgb in (("red", "#e02828"), ("blue", "#2850e0"), ("yellow", "#f0d020"), ("green", "#28b040")):
        frames = []
        for pressed in (False, True):
            c = Canvas(16, 16)
            c.rect(1, 6, 14, 15, "w")
            c.frame_rect(1, 6, 14, 15, "k")
            c.rect(3, 2, 12, 5, "c")
            c.frame_rect(3, 2, 12, 5, "k")
            c.rect(5, 9 if pressed else 8, 10, 12, "k" if pressed else "c")
            frames.append(c)
        write(f"spr_palace_{colour}", frames, {"w": "#e8e8e8", "k": K, "c": rgb},
              f"the {colour} switch palace on the map, waiting and pressed.", box=(0, 0, 15, 15))


def main():
    global OUT
    OUT = artlib.sprites_folder(artlib.parse_args(__doc__), "bonus")
    switches()
    cards()
    roulette()
    room_things()
    map_spots()


if __name__ == "__main__":
    main()
