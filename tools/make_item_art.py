#!/usr/bin/env python3
"""Draws the power-up items, the other things that come out of blocks (eggs, shoes, springs,
switches, the moon, the star), the item blocks with their popped coin and the switch platforms, and
writes their sprite files into data/sprites/items/, data/sprites/blocks/ and data/sprites/stage/.

    python3 tools/make_item_art.py

Shapes the rules depend on: every sprite is 16 by 16 with its origin at the top-left and a box
mask covering the whole 16 by 16; `spr_leaf` has three frames (0 drifting left, 1 drifting right,
2 the still look of a stored leaf); the three flowers animate through four frames; the springs
bounce through three frames; the switches that can be pressed again show ready on frame 0 and
pressed on frame 1.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artlib  # noqa: E402

ITEMS = BLOCKS = STAGE = None   # data/sprites/items/, blocks/ and stage/, set at the start

OUTLINE = "#181018"


def grid(rows):
    assert len(rows) == 16, rows
    for r in rows:
        assert len(r) == 16, (r, len(r))
    return [list(r) for r in rows]


def recolour(img, mapping):
    return [[mapping.get(c, c) for c in row] for row in img]


def mirror(img):
    return [row[::-1] for row in img]


def write(folder, name, frames, palette, comment):
    artlib.write_sprite(folder, name, frames, palette, comment=comment, box="full")


# ---------------------------------------------------------------------------------------------
# Mushrooms: a spotted cap over a stem with two eyes. Colour tells them apart.

MUSHROOM = grid([
    "......kkkk......",
    "....kkccsskk....",
    "...kccccsssck...",
    "..ksscccssccck..",
    ".kssssccccccssk.",
    ".ksssscccccsssk.",
    "kcssccccccccsssk",
    "kcccccssscccccck",
    "kccccsssssccccck",
    ".kkkkkkkkkkkkkk.",
    "...kwwwwwwwwk...",
    "..kwwwkwwkwwwk..",
    "..kwwwkwwkwwwk..",
    "..kwwwwwwwwwwk..",
    "...kwwwwwwwwk...",
    "....kkkkkkkk....",
])

STEM = "#f0d8a8"


def mushrooms():
    kinds = [
        ("spr_mushroom", {"c": "#e03828", "s": "#f8f8f8"}, "The growth mushroom: red cap, white spots."),
        ("spr_1up", {"c": "#28b040", "s": "#f8f8f8"}, "The extra-life mushroom: green cap, white spots."),
        ("spr_poison", {"c": "#6828a0", "s": "#78e050"}, "The poison mushroom: purple cap, sickly green spots."),
        ("spr_beeshroom", {"c": "#f8c818", "s": "#201810"}, "The bee mushroom: yellow cap, black stripes, wings."),
    ]
    for name, pal, comment in kinds:
        img = [row[:] for row in MUSHROOM]
        if name == "spr_beeshroom":
            # Stripes across the cap and two small wings on its sides.
            for y in (3, 6):
                for x in range(16):
                    if img[y][x] in "cs":
                        img[y][x] = "s"
            for y in (4, 5, 7, 8):
                for x in range(16):
                    if img[y][x] == "s":
                        img[y][x] = "c"
            for x, y in [(0, 2), (1, 2), (0, 3), (1, 3), (14, 2), (15, 2), (14, 3), (15, 3)]:
                img[y][x] = "v"
        write(ITEMS, name, [img], {"k": OUTLINE, "w": STEM, "v": "#c8e8ff", **pal}, comment)
    # The bomb mushroom: a black cap with grey spots and a lit fuse on top.
    img = [row[:] for row in MUSHROOM]
    img[0] = list("......kkkkf.....")
    img[1][10] = "f"
    img[0][11] = "y"
    img[0][12] = "y"
    write(ITEMS, "spr_bombshroom", [img],
          {"k": OUTLINE, "w": STEM, "c": "#303038", "s": "#a0a0b0", "f": "#c89040", "y": "#f8e030"},
          "The bomb mushroom: black cap, grey spots, a lit fuse.")


# ---------------------------------------------------------------------------------------------
# Flowers: a round bloom on a leafy stem; the petals cycle through four colours.

FLOWER = grid([
    "................",
    "....kkkkkkkk....",
    "..kkaaabbaaakk..",
    ".kaabbbyybbbaak.",
    ".kabbyyyyyybbak.",
    ".kaabbbyybbbaak.",
    "..kkaaabbaaakk..",
    "....kkkkkkkk....",
    ".......kgk......",
    "..kkk..kgk..kkk.",
    ".kgggk.kgk.kgggk",
    ".kggggkkgkkggggk",
    "..kggggkgkggggk.",
    "...kkkkkgkkkkk..",
    ".......kgk......",
    "......kkkkk.....",
])


def flowers():
    kinds = [
        ("spr_fireflower", ["#e02818", "#f88020", "#f8d030", "#f85828"], "#f8f0c0",
         "The fire flower: red and orange petals."),
        ("spr_iceflower", ["#3890f0", "#90d8f8", "#f0f8ff", "#58b0f8"], "#ffffff",
         "The ice flower: blue and white petals."),
        ("spr_superflower", ["#e030c0", "#f890e0", "#f8f8f8", "#f058d0"], "#f8e030",
         "The bouncing-ball flower: pink petals round a yellow ball."),
    ]
    for name, cycle, centre, comment in kinds:
        pal = {"k": OUTLINE, "g": "#30a038", "y": centre, "1": cycle[0], "2": cycle[1], "3": cycle[2], "4": cycle[3]}
        frames = []
        for i in range(4):
            frames.append(recolour(FLOWER, {"a": str(i % 4 + 1), "b": str((i + 1) % 4 + 1)}))
        write(ITEMS, name, frames, pal, comment)


# ---------------------------------------------------------------------------------------------
# The suits and the other form items, one drawing each.

def suits():
    write(ITEMS, "spr_hammersuit", [grid([
        "................",
        ".kkkkkkkkkkkkkk.",
        "kwwwwwwwwwwwwwgk",
        "kwggggggggggggdk",
        "kggggggggggggddk",
        "kddddddddddddddk",
        ".kkkkkkbbkkkkkk.",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        "......kbbk......",
        ".....kbbbbk.....",
        ".....kkkkkk.....",
    ])], {"k": OUTLINE, "w": "#f0f0f8", "g": "#9898a8", "d": "#585868", "b": "#a06030"},
        "The hammer suit: a big grey hammer.")

    write(ITEMS, "spr_ruffkosuit", [grid([
        "..kk........kk..",
        ".kbbk......kbbk.",
        ".kbpbkkkkkkbpbk.",
        ".kbbbbbbbbbbbbk.",
        "kbbbbbbbbbbbbbbk",
        "kbbwwwbbbbwwwbbk",
        "kbwkkwwbbwwkkwbk",
        "kbwkkwwbbwwkkwbk",
        "kbbwwwbbbbwwwbbk",
        ".kbbbbbkkbbbbbk.",
        ".kbbbbwwwwbbbbk.",
        "..kbbbwwwwbbbk..",
        "...kkbbbbbbkk...",
        ".....kkkkkk.....",
        "................",
        "................",
    ])], {"k": OUTLINE, "b": "#9c6434", "p": "#f0a0a0", "w": "#f8e8d0"},
        "The ruffko suit: a furry brown hood with round ears.")

    write(ITEMS, "spr_frogsuit", [grid([
        "...kkk....kkk...",
        "..kwwwk..kwwwk..",
        "..kwkwkkkkwkwk..",
        "..kwwwggggwwwk..",
        ".kggggggggggggk.",
        "kggggggggggggggk",
        "kggggggggggggggk",
        "kgkkkkkkkkkkkkgk",
        "kggrrrrrrrrrrggk",
        ".kggrrrrrrrrggk.",
        "..kggggggggggk..",
        "..kyyyyyyyyyyk..",
        ".kyyykkkkkkyyyk.",
        "kggk........kggk",
        "kkkk........kkkk",
        "................",
    ])], {"k": OUTLINE, "g": "#38b048", "w": "#f8f8f8", "r": "#e05868", "y": "#d8f070"},
        "The frog suit: a green frog head with big eyes.")

    write(ITEMS, "spr_carrot", [grid([
        "....kk..kk......",
        "...kggkkggk.....",
        "....kgggggk.....",
        "...kggkggk......",
        "....kkoookk.....",
        "....koooooook...",
        "...kooodoooook..",
        "...kooooooodok..",
        "....koodooook...",
        "....kooooodok...",
        ".....koooook....",
        ".....koodook....",
        "......koook.....",
        "......kook......",
        ".......kk.......",
        "................",
    ])], {"k": OUTLINE, "g": "#40b030", "o": "#f88828", "d": "#c05810"},
        "The carrot: orange root with green leaves.")

    write(ITEMS, "spr_ninjasuit", [grid([
        "....kkkkkkkk....",
        "..kkddddddddkk..",
        ".kddddddddddddk.",
        ".krrrrrrrrrrrrkr",
        ".kddddddddddddkr",
        "kddkkkkkkkkkkddk",
        "kddkwwkddkwwkddk",
        "kddkkkkddkkkkddk",
        "kddddddddddddddk",
        "kddddddddddddddk",
        ".kddddddddddddk.",
        ".kddddddddddddk.",
        "..kkddddddddkk..",
        "....kkkkkkkk....",
        "................",
        "................",
    ])], {"k": "#000000", "d": "#383848", "r": "#e02830", "w": "#f8f8f8"},
        "The ninja suit: a dark hood with a red headband and an eye slit.")

    write(ITEMS, "spr_blueshell", [grid([
        "................",
        ".....kkkkkk.....",
        "...kkbbbbbbkk...",
        "..kbblbbbblbbk..",
        ".kbllbbddbbllbk.",
        ".kbbbbdllbbbbbk.",
        "kbbddbllllbddbbk",
        "kbdllbdlldbllbdk",
        "kbbllbbddbbllbbk",
        "kbbbbbbbbbbbbbbk",
        "kwwwwwwwwwwwwwwk",
        ".kwwwwwwwwwwwwk.",
        "..kkkkkkkkkkkk..",
        "................",
        "................",
        "................",
    ])], {"k": OUTLINE, "b": "#2858d8", "l": "#78a8f8", "d": "#183890", "w": "#f8f0d8"},
        "The blue shell: a blue dome shell with a pale rim.")

    write(ITEMS, "spr_penguinsuit", [grid([
        ".....kkkkkk.....",
        "...kkddddddkk...",
        "..kddddddddddk..",
        "..kdwwkddkwwdk..",
        ".kddwwkddkwwddk.",
        ".kddwwwoowwwddk.",
        ".kdddwooooowddk.",
        "kdddwwwoowwwdddk",
        "kddwwwwwwwwwwddk",
        "kddwwwwwwwwwwddk",
        "kddwwwwwwwwwwddk",
        ".kdwwwwwwwwwwdk.",
        ".kddwwwwwwwwddk.",
        "..kkddddddddkk..",
        "..koook..kooook.",
        "..kkkkk..kkkkkk.",
    ])], {"k": OUTLINE, "d": "#283040", "w": "#f8f8f8", "o": "#f8a020"},
        "The penguin suit: black and white body with an orange beak and feet.")


def leaf():
    left = grid([
        "................",
        "..........kk....",
        "........kkllk...",
        "......kkllllk...",
        "....kkllllllk...",
        "...kllllldllk...",
        "..klllllldlk....",
        "..klllllldlk....",
        ".kllllldllk.....",
        ".klllldllk......",
        ".kllldllk.......",
        ".klldkkk........",
        "..kdk...........",
        ".kdk............",
        ".kk.............",
        "................",
    ])
    stored = grid([
        "................",
        "......kkkk......",
        ".....kllllk.....",
        "....kllllllk....",
        "...kllldlllk....",
        "...klllldlllk...",
        "..kllllldllllk..",
        "..klllldllllk...",
        "..kllllldlllk...",
        "...kllldllllk...",
        "...klllldllk....",
        "....kllldllk....",
        ".....kkkdkk.....",
        ".......kdk......",
        ".......kk.......",
        "................",
    ])
    write(ITEMS, "spr_leaf", [left, mirror(left), stored],
          {"k": OUTLINE, "l": "#e08830", "d": "#a05010"},
          "The leaf: drifting left, drifting right, and its still look when stored.")


# ---------------------------------------------------------------------------------------------
# What else comes out of blocks.

def star():
    img = grid([
        ".......kk.......",
        "......kyyk......",
        "......kyyk......",
        ".....kyyyyk.....",
        "kkkkkkyyyykkkkkk",
        "kyyyyyyyyyyyyyyk",
        ".kyyykyyyykyyyk.",
        "..kyykyyyykyyk..",
        "...kyyyyyyyyk...",
        "...kyyyyyyyyk...",
        "..kyyyyyyyyyyk..",
        "..kyyyykkyyyyk..",
        ".kyyyyk..kyyyyk.",
        ".kyyk......kyyk.",
        "kkk..........kkk",
        "................",
    ])
    write(ITEMS, "spr_star", [img, recolour(img, {"y": "o"})],
          {"k": OUTLINE, "y": "#f8e030", "o": "#f8a818"}, "The star: a bright yellow star with eyes.")


EGG = grid([
    "................",
    "......kkkk......",
    ".....kwwwwk.....",
    "....kwwsswwk....",
    "...kwwwsswwwk...",
    "...kwwwwwwwwk...",
    "..kwsswwwwwwwk..",
    "..kwsswwwwsswk..",
    "..kwwwwwwwsswk..",
    "..kwwwwsswwwwk..",
    "..kwwwwsswwwwk..",
    "..kwsswwwwwwwk..",
    "...kssswwwwwk...",
    "...kwwwwwwssk...",
    "....kkwwwwkk....",
    "......kkkk......",
])


def eggs():
    for name, spot, comment in [
        ("spr_hatch", "#38b040", "The mount's egg: white with green spots."),
        ("spr_hatch_r", "#e03028", "The red mount's egg: white with red spots."),
        ("spr_hatch_y", "#f0c010", "The yellow mount's egg: white with yellow spots."),
        ("spr_hatch_b", "#2860e0", "The blue mount's egg: white with blue spots."),
    ]:
        write(ITEMS, name, egg_frames(), {"k": OUTLINE, "w": "#f8f8f0", "s": spot}, comment)


# The egg rocks and cracks through five frames; the end of the animation hatches the mount.
EGG_CRACKS = [[], [(7, 4), (8, 5)], [(7, 4), (8, 5), (7, 6), (8, 7)], [(7, 4), (8, 5), (7, 6), (8, 7), (9, 8), (6, 5)],
              [(7, 4), (8, 5), (7, 6), (8, 7), (9, 8), (6, 5), (5, 6), (10, 9), (9, 4)]]


def egg_frames():
    frames = []
    for cracks in EGG_CRACKS:
        img = [list(r) for r in EGG]
        for x, y in cracks:
            img[y][x] = "k"
        frames.append(img)
    return frames


SHOE = grid([
    "................",
    "...kkkkkkk......",
    "..kccccccck.....",
    "..kcwwwwwck.....",
    "..kccccccck.....",
    "..kccccccck.....",
    "..kccccccck.....",
    "..kcccccccckkk..",
    "..kccccccccccck.",
    "..kcccccccccccck",
    "..kcccccccccccck",
    "..kddddddddddddk",
    "..kssssssssssssk",
    "...kkkkkkkkkkkk.",
    "................",
    "................",
])


def shoes():
    for name, colour, comment in [
        ("spr_tumbelshoe", "#30a040", "The rideable shoe: a green boot."),
        ("spr_bliskshoe", "#e03028", "The red rideable shoe."),
        ("spr_bashetshoe", "#f0c010", "The yellow rideable shoe."),
        ("spr_cumbrashoe", "#2860e0", "The blue rideable shoe."),
    ]:
        write(ITEMS, name, [SHOE], {"k": OUTLINE, "c": colour, "w": "#f8f8f8", "d": "#603818", "s": "#302018"},
              comment)


SPRING = grid([
    "................",
    "kkkkkkkkkkkkkkkk",
    "kttttttttttttttk",
    "kkkkkkkkkkkkkkkk",
    "...kccccccccck..",
    "....kkkkkkkkk...",
    "...kccccccccck..",
    "....kkkkkkkkk...",
    "...kccccccccck..",
    "....kkkkkkkkk...",
    "...kccccccccck..",
    "....kkkkkkkkk...",
    "kkkkkkkkkkkkkkkk",
    "kttttttttttttttk",
    "kkkkkkkkkkkkkkkk",
    "................",
])


COIL = ["...kccccccccck..", "....kkkkkkkkk..."]
PLATE = ["kkkkkkkkkkkkkkkk", "kttttttttttttttk", "kkkkkkkkkkkkkkkk"]


def spring_frame(coil_rows):
    """A spring whose coil is `coil_rows` high: the top plate sinks as the coil shortens."""
    coil = [COIL[i % 2] for i in range(coil_rows)]
    top = 15 - 3 - coil_rows - 3
    return grid(["." * 16] * top + PLATE + coil + PLATE + ["." * 16])


# The bounce: at rest, pressed flat, half way back up.
SPRING_FRAMES = [SPRING, spring_frame(2), spring_frame(5)]


def springs():
    for name, plate, coil, comment in [
        ("spr_spring", "#e03028", "#c0c0c8", "The spring: a grey coil between two red plates."),
        ("spr_spring_super", "#38b048", "#f8d030", "The super spring: a gold coil between two green plates."),
        ("spr_spring_timed", "#f08020", "#c0c0c8", "The timed spring: a grey coil between two orange plates."),
        ("spr_spring_blue", "#2850d0", "#b0d8ff", "The blue spring of the timed switch: a pale coil, blue plates."),
    ]:
        write(ITEMS, name, SPRING_FRAMES, {"k": OUTLINE, "t": plate, "c": coil},
              [comment, "Frames: 0 at rest, 1 pressed flat, 2 half way back (the bounce)."])
    marker = grid(["w.w.w.w.w.w.w.w.", "................"] * 8)
    for y in range(16):
        marker[y][0] = "w" if y % 2 == 0 else "."
        marker[y][15] = "w" if y % 2 == 1 else "."
    write(ITEMS, "spr_spring_hidden", [marker], {"w": "#f8f8f8"},
          "Where the timed switch puts a blue spring: never shown in play; the dots mark it for whoever edits a room.")


def switch(letter):
    img = grid([
        "................",
        "................",
        "..kkkkkkkkkkkk..",
        ".kbbbbbbbbbbbbk.",
        ".kbllllllllllbk.",
        ".kbl........lbk.",
        ".kbl........lbk.",
        ".kbl........lbk.",
        ".kbl........lbk.",
        ".kbl........lbk.",
        ".kbl........lbk.",
        ".kbl........lbk.",
        ".kbbbbbbbbbbbbk.",
        "kddddddddddddddk",
        "kkkkkkkkkkkkkkkk",
        "................",
    ])
    glyph = {
        "P": ["wwww.", "w...w", "w...w", "wwww.", "w....", "w....", "w...."],
        "E": ["wwwww", "w....", "w....", "wwww.", "w....", "w....", "wwwww"],
    }[letter]
    for gy, row in enumerate(glyph):
        for gx, c in enumerate(row):
            img[5 + gy][4 + gx + 1] = "w" if c == "w" else "b"
    for y in range(5, 12):
        for x in range(4, 12):
            if img[y][x] == ".":
                img[y][x] = "b"
    return img


def squash(img, n):
    """The switch pressed `n` pixels down: its face loses n rows, the base stays put."""
    return [list("." * 16) for _ in range(n)] + img[0:5] + img[5 + n:16]


def switch_colours(b, l):
    return {"k": OUTLINE, "b": b, "l": l, "d": "#c0c0c8", "w": "#f8f8f8"}


def switches():
    p = switch("P")
    blue = switch_colours("#2850d0", "#7898f0")
    write(ITEMS, "spr_pswitch", [p], blue, "The timed switch: a blue box marked P.")
    write(ITEMS, "spr_pswitch_press", [squash(p, 2), squash(p, 4), squash(p, 6), squash(p, 7)], blue,
          ["The timed switch sinking under the hero's feet; the effect starts when the last frame ends.",
           "Four frames at animation speed 0.5: eight frames of press."])
    e = switch("E")
    for name, b, l, comment in [
        ("spr_eswitch", "#30a040", "#80d890", "The reusable timed switch: a green box marked E."),
        ("spr_eswitch_red", "#d02828", "#f07878", "The fixed reusable timed switch: a red box marked E."),
    ]:
        write(ITEMS, name, [e, squash(e, 6)], switch_colours(b, l),
              [comment, "Frames: 0 ready, 1 pressed."])


def platforms():
    solid = grid(["kkkkkkkkkkkkkkkk"] + ["kbbbbbbbbbbbbbbk"] * 14 + ["kkkkkkkkkkkkkkkk"])
    for y, x in [(2, 2), (2, 13), (13, 2), (13, 13)]:
        solid[y][x] = "l"
    shine = [row[:] for row in solid]
    for i in range(4, 12):
        shine[i][15 - i] = "l"
    write(STAGE, "spr_pplatform", [solid, shine], {"k": OUTLINE, "b": "#2850d0", "l": "#b0d8ff"},
          "The switch platform while the timed switch runs: a solid blue block, glinting.")
    dash = "bb..bb..bb..bb.."

    def outline(shift):
        d = dash[shift:] + dash[:shift]
        img = grid(["." * 16] * 16)
        for i in range(16):
            img[0][i] = img[15][i] = d[i]
            img[i][0] = img[i][15] = d[i]
        return img
    write(STAGE, "spr_poutline", [outline(0), outline(2)], {"b": "#7898f0"},
          "The switch platform and the on/off platform when passable: a dashed blue outline; the dashes creep.")


def moon():
    write(ITEMS, "spr_3upmoon", [grid([
        ".....kkkk.......",
        "...kkyyyyk......",
        "..kyyyyykk......",
        ".kyyyyyk........",
        ".kyyyyk.........",
        "kyyyykk.........",
        "kyyyykwk........",
        "kyyyykkk........",
        "kyyyyk..........",
        "kyyyyyk.........",
        ".kyyyyyk........",
        ".kyyyyyykk....kk",
        "..kyyyyyyykkkkyk",
        "...kkyyyyyyyyyk.",
        ".....kkkkkkkkk..",
        "................",
    ])], {"k": OUTLINE, "y": "#f8e870", "w": "#f8f8f8"}, "The moon: a pale yellow crescent with an eye.")


# ---------------------------------------------------------------------------------------------
# Blocks.

QBLOCK = grid([
    "kkkkkkkkkkkkkkkk",
    "klllllllllllllok",
    "kl.yyyyyyyyyy.ok",
    "kly...kkkk...yok",
    "kly..kwwwwk..yok",
    "kly.kwwkkwwk.yok",
    "kly.kkk.kwwk.yok",
    "kly....kwwk..yok",
    "kly...kwwk...yok",
    "kly...kwwk...yok",
    "kly....kk....yok",
    "kly...kwwk...yok",
    "kly....kk....yok",
    "kl.yyyyyyyyyy.ok",
    "kooooooooooooook",
    "kkkkkkkkkkkkkkkk",
])


def blocks():
    frames = []
    # The face shines: the question mark's colour pulses.
    for w in ["w", "w", "s", "m"]:
        img = recolour(QBLOCK, {".": "y", "w": w})
        frames.append(img)
    write(BLOCKS, "spr_qblock", frames,
          {"k": OUTLINE, "y": "#f0b020", "l": "#f8e080", "o": "#a86010", "w": "#f8f8f8", "s": "#f8e8b0",
           "m": "#e8c070"}, "The item block: a gold block with a question mark that shines.")
    write(BLOCKS, "spr_qblock_empty", [grid([
        "kkkkkkkkkkkkkkkk",
        "kbbbbbbbbbbbbbbk",
        "kbrbbbbbbbbbbrbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbbbbbbbbbbbbbbk",
        "kbrbbbbbbbbbbrbk",
        "kbbbbbbbbbbbbbbk",
        "kkkkkkkkkkkkkkkk",
    ])], {"k": OUTLINE, "b": "#985828", "r": "#e8b070"}, "A used block: plain brown with four rivets.")

    coin = [
        grid([
            "................",
            "......kkkk......",
            ".....kyyyyk.....",
            "....kyylyyyk....",
            "....kylyyyok....",
            "....kylyyyok....",
            "....kylyyyok....",
            "....kylyyyok....",
            "....kylyyyok....",
            "....kylyyyok....",
            "....kylyyyok....",
            "....kyyyyook....",
            ".....kyyook.....",
            "......kkkk......",
            "................",
            "................",
        ]),
        grid([
            "................",
            ".......kk.......",
            "......kyyk......",
            "......klyk......",
            "......klok......",
            "......klok......",
            "......klok......",
            "......klok......",
            "......klok......",
            "......klok......",
            "......klok......",
            "......kyok......",
            "......kyok......",
            ".......kk.......",
            "................",
            "................",
        ]),
        grid([
            "................",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "........k.......",
            "................",
            "................",
        ]),
    ]
    coin.append(coin[1])
    write(BLOCKS, "spr_blockcoin", coin, {"k": OUTLINE, "y": "#f8c820", "l": "#fff0a0", "o": "#c08010"},
          "The coin that pops out of a block, spinning.")

    hidden = grid(["k.k.k.k.k.k.k.k."] + ["................", "...............k", "k..............."] * 5)
    write(BLOCKS, "spr_hiddenblock", [hidden], {"k": "#f8f8f8"},
          "A hidden block: never shown in play; the dotted square marks it for whoever edits a room.")


if __name__ == "__main__":
    args = artlib.parse_args(__doc__)
    ITEMS, BLOCKS = artlib.sprites_folder(args, "items"), artlib.sprites_folder(args, "blocks")
    STAGE = artlib.sprites_folder(args, "stage")
    mushrooms()
    flowers()
    suits()
    leaf()
    star()
    eggs()
    shoes()
    springs()
    switches()
    platforms()
    moon()
    blocks()
