"""Levels 21 to 30: the sand. The group opens on an easy walk over the dunes and an underground
run (21), brings in the hopping shells (22), the cannons on their pillars (23), the plants in the
pipes (24), a dark fortress of fire bars and falling floors before the castle (25), the castle of
level 26 with its wand boss, then the falling platforms over wide gaps (27), the winged shells
and the secret room high on a ledge (28), the red hoppers on stepped dunes (29) and a last
run that mixes all of it (30)."""

from level_kit import FLOOR_ROW as F
from level_kit import Level


def dune(lv, c, height, width):
    """A flat-topped dune: a stair up, a top `width` cells long and a stair down."""
    lv.stairs(c, height)
    lv.ground(c + height, c + height + width - 1, F - height)
    lv.stairs(c + height + width, height, up=False)


# ---- level 21 ------------------------------------------------------------------------------

def level21(ctx):
    """The first walk in the sand: walkers on low dunes, a first pit, and the pipe down."""
    lv = Level(ctx, 2560, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    lv.coin_blocks(15, 17, F - 4)
    lv.item_block(16, F - 8)
    lv.enemy("grubbit", 24)
    dune(lv, 30, 2, 6)
    lv.enemy("grubbit", 33, F - 2)
    lv.pit(44, 46)
    lv.coins(44, F - 5, 3)
    lv.enemy("waz", 54)
    lv.enemy("grubbit", 58)
    lv.bricks(62, 66, F - 4)
    lv.item_block(64, F - 4)
    lv.at("block_hidden", 69, F - 4)
    dune(lv, 74, 3, 5)
    lv.coins(77, F - 5, 5)
    lv.pit(86, 89)
    lv.enemy("grubbit", 96)
    lv.enemy("grubbit", 99)
    lv.pipe(106, F - 2)
    lv.enemy("waz", 114)
    lv.pit(120, 122)
    lv.coins(128, F - 3, 6)
    lv.pipe(148, F - 3, to="subarea")
    lv.stairs(152, 4)
    lv.ground(156, lv.cols - 1, F - 4)
    return lv.finish()


def level21b(ctx):
    """Under the dunes: a low ceiling, coins in the dark, two blocks, the checkpoint and the pole."""
    lv = Level(ctx, 2880, theme="cave")
    fl = 25
    lv.ground(0, lv.cols - 1, fl)
    lv.fill(0, lv.cols - 1, 0, 11, "x")
    lv.start(3, fl)
    lv.arrival(64, 368)
    lv.coins(8, fl - 3, 8)
    lv.item_block(20, fl - 4)
    lv.enemy("grubbit", 26, fl)
    lv.enemy("grubbit", 30, fl)
    lv.fill(36, 40, 12, 17, "x")
    lv.enemy("waz", 44, fl)
    lv.pit(50, 52)
    lv.bricks(58, 64, fl - 4)
    lv.coins(58, fl - 5, 7)
    lv.item_block(61, fl - 4)
    lv.checkpoint(76, fl)
    lv.enemy("grubbit", 86, fl)
    lv.stairs(92, 3, floor=fl)
    lv.pit(95, 98)
    lv.stairs(99, 3, up=False, floor=fl)
    lv.enemy("waz", 108, fl)
    lv.enemy("grubbit", 112, fl)
    lv.pit(120, 122)
    lv.coins(130, fl - 3, 5)
    lv.fill(150, lv.cols - 1, 0, 11, ".")
    lv.stairs(150, 6, floor=fl)
    lv.ground(156, 157, fl - 6)
    lv.goal(164, fl)
    return lv.finish()


# ---- level 22 ------------------------------------------------------------------------------

def level22(ctx):
    """Hopping shells: one on the flat, then two, then over pits and on the dune tops."""
    lv = Level(ctx, 3200, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(15, F - 4)
    lv.enemy("jumpingturtak", 26)
    lv.pit(34, 36)
    lv.enemy("grubbit", 42)
    lv.enemy("jumpingturtak", 48)
    lv.enemy("jumpingturtak", 54)
    dune(lv, 60, 3, 6)
    lv.coins(63, F - 5, 6)
    lv.pit(72, 75)
    lv.enemy("jumpingturtak", 82)
    lv.checkpoint(96)
    lv.bricks(104, 110, F - 4)
    lv.item_block(107, F - 8)
    lv.at("block_hidden", 113, F - 4)
    lv.enemy("waz", 112)
    lv.pit(118, 121)
    lv.ground(122, 127, F - 2)
    lv.enemy("jumpingturtak", 125, F - 2)
    lv.pit(128, 131)
    lv.enemy("jumpingturtak", 140)
    lv.enemy("grubbit", 146)
    lv.pipe(150, F - 3)
    lv.enemy("jumpingturtak", 158)
    lv.stairs(172, 7)
    lv.ground(179, 180, F - 7)
    lv.goal(188)
    return lv.finish()


# ---- level 23 ------------------------------------------------------------------------------

def cannon(lv, col, height):
    """A cannon on a pillar of ground `height` cells tall (the cannon is the pillar's top)."""
    lv.fill(col, col, F - height + 1, F - 1, "x")
    lv.at("bulletdarto", col, F - height)


def level23(ctx):
    """Cannons: one on a low pillar, then higher ones, then a pair across a pit."""
    lv = Level(ctx, 3360, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    lv.coin_blocks(13, 13, F - 4)
    cannon(lv, 28, 1)
    lv.enemy("grubbit", 36)
    cannon(lv, 46, 2)
    lv.coins(47, F - 5, 4)
    lv.pit(54, 56)
    lv.enemy("jumpingturtak", 62)
    cannon(lv, 70, 3)
    lv.ledge(74, 80, F - 4)
    lv.coins(75, F - 6, 5)
    lv.enemy("waz", 84)
    lv.checkpoint(100)
    cannon(lv, 110, 2)
    lv.pit(114, 117)
    cannon(lv, 120, 2)
    lv.bricks(126, 130, F - 4)
    lv.item_block(128, F - 4)
    lv.at("block_hidden", 133, F - 5)
    lv.enemy("grubbit", 136)
    lv.enemy("grubbit", 139)
    cannon(lv, 146, 4)
    lv.pit(152, 155)
    lv.enemy("jumpingturtak", 162)
    cannon(lv, 170, 1)
    lv.stairs(180, 8)
    lv.ground(188, 189, F - 8)
    lv.goal(196)
    return lv.finish()


# ---- level 24 ------------------------------------------------------------------------------

def plant_pipe(lv, col, top):
    lv.pipe(col, top)
    lv.place("gnashelplant", col * 16 + 16, top * 16)


def level24(ctx):
    """Plants in the pipes: hop the pipes as the plants sink, then down the last pipe."""
    lv = Level(ctx, 2720, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    plant_pipe(lv, 24, F - 2)
    lv.enemy("grubbit", 32)
    plant_pipe(lv, 40, F - 3)
    lv.pit(46, 48)
    plant_pipe(lv, 52, F - 2)
    lv.coins(57, F - 4, 4)
    lv.enemy("jumpingturtak", 64)
    lv.bricks(70, 74, F - 4)
    lv.item_block(72, F - 8)
    plant_pipe(lv, 80, F - 4)
    lv.enemy("waz", 88)
    lv.pit(94, 97)
    plant_pipe(lv, 102, F - 3)
    cannon(lv, 112, 2)
    lv.enemy("grubbit", 120)
    lv.enemy("grubbit", 124)
    lv.pipe(136, F - 3, to="subarea")
    lv.stairs(140, 4)
    lv.ground(144, lv.cols - 1, F - 4)
    return lv.finish()


def level24b(ctx):
    """A sunken street of pipes: plants up and down, the checkpoint, and the pole at its end."""
    lv = Level(ctx, 2720, theme="sand")
    fl = 25
    lv.ground(0, lv.cols - 1, fl)
    lv.start(3, fl)
    lv.arrival(64, 368)
    lv.item_block(14, fl - 4)
    lv.coins(18, fl - 4, 5)
    for col in (28, 40):
        lv.pipe(col, fl - 3)
        lv.place("gnashelplant", col * 16 + 16, (fl - 3) * 16)
    lv.enemy("jumpingturtak", 48, fl)
    lv.pit(54, 57)
    lv.checkpoint(66, fl)
    lv.bricks(74, 78, fl - 4)
    lv.item_block(76, fl - 4)
    lv.at("block_hidden", 81, fl - 4)
    for col in (88, 98):
        lv.pipe(col, fl - 2)
        lv.place("gnashelplant", col * 16 + 16, (fl - 2) * 16)
    lv.enemy("grubbit", 106, fl)
    lv.enemy("waz", 112, fl)
    lv.pit(118, 121)
    lv.coins(118, fl - 5, 4)
    lv.stairs(140, 6, floor=fl)
    lv.ground(146, 147, fl - 6)
    lv.goal(154, fl)
    return lv.finish()


# ---- level 25 ------------------------------------------------------------------------------

def bar(lv, col, row, cls="firebar"):
    """A fire bar turning round a block of stone."""
    lv.fill(col, col, row, row, "x")
    lv.place(cls, col * 16 + 8, row * 16 + 8)


def lava(lv, c1, c2, floor=F):
    """A pit with lava two cells down; with a bubble leaping from it when it is wide enough."""
    lv.pit(c1, c2, floor)
    lv.fill(c1, c2, floor + 2, lv.rows - 1, "l")


def level25(ctx):
    """The dark fortress before the castle: fire bars turning over the floor, lava pits, and
    walls to climb over."""
    lv = Level(ctx, 2560, theme="fortress")
    lv.ground(0, lv.cols - 1)
    lv.fill(0, lv.cols - 1, 0, 14, "x")
    lv.start(3)
    lv.item_block(12, F - 4)
    bar(lv, 22, F - 4)
    lava(lv, 30, 33)
    lv.enemy("waz", 40)
    bar(lv, 48, F - 3)
    lv.item_block(56, F - 4)
    lava(lv, 62, 65)
    lv.fill(72, 73, F - 3, F - 1, "x")
    bar(lv, 82, F - 4)
    lava(lv, 90, 93)
    lv.enemy("grubbit", 100)
    lv.enemy("grubbit", 103)
    bar(lv, 110, F - 5)
    lava(lv, 118, 121)
    lv.pipe(136, F - 2, F, to="subarea")
    lv.fill(140, lv.cols - 1, F - 3, F - 1, "x")
    return lv.finish()


def level25b(ctx):
    """The fortress's upper hall: falling floors over lava, the checkpoint, and fire bars in
    pairs on the way to the pole."""
    lv = Level(ctx, 2880, theme="fortress")
    fl = 21
    lv.ground(0, lv.cols - 1, fl)
    lv.fill(0, lv.cols - 1, 0, 8, "x")
    lv.start(3, fl)
    lv.arrival(64, 304)
    lv.item_block(12, fl - 4)
    bar(lv, 20, fl - 4)
    lava(lv, 28, 37, fl)
    lv.at("platform_falling", 31, fl)
    lv.at("platform_falling", 35, fl - 1)
    lv.enemy("waz", 44, fl)
    lv.item_block(50, fl - 4)
    lv.checkpoint(58, fl)
    bar(lv, 68, fl - 3)
    bar(lv, 76, fl - 5)
    lava(lv, 84, 87, fl)
    lv.enemy("grubbit", 94, fl)
    lv.enemy("grubbit", 97, fl)
    lava(lv, 104, 113, fl)
    lv.at("platform_falling", 107, fl)
    lv.at("platform_falling", 111, fl - 1)
    bar(lv, 122, fl - 4)
    lv.fill(128, 131, fl - 2, fl - 1, "x")
    lv.stairs(140, 5, floor=fl)
    lv.ground(145, 146, fl - 5)
    lv.goal(154, fl)
    return lv.finish()


# ---- level 26 ------------------------------------------------------------------------------

def level26(ctx):
    """The castle: lava pits with their bubbles, fire bars and statues, thorn walkers, a moving
    platform over a long lava lake, and the wand boss behind the door."""
    door = 196  # the arena's door column; the arena is the last 24 cells of the room
    lv = Level(ctx, door * 16 + 384, theme="castle")
    lv.ground(0, lv.cols - 1)
    lv.fill(0, lv.cols - 1, 0, 14, "x")
    lv.start(3)
    lv.item_block(12, F - 4)

    def pool(c1, c2, bubble=True):
        lava(lv, c1, c2)
        if bubble:
            lv.at("fyrling", (c1 + c2) // 2, F - 5)

    pool(22, 25)
    bar(lv, 34, F - 4)
    lv.enemy("thornet", 42)
    pool(50, 53)
    lv.fill(60, 61, F - 2, F - 1, "x")
    lv.at("grakorstatue", 60, F - 3)
    bar(lv, 70, F - 3)
    lv.enemy("thornet", 78)
    lv.checkpoint(88)
    # The lake: a platform ferries the hero across.
    pool(98, 117, bubble=False)
    lv.at("right", 98, F - 1)
    lv.at("platform_moving", 98, F - 1)
    lv.at("left", 114, F - 1)
    lv.fill(124, 125, F - 2, F - 1, "x")
    lv.at("grakorstatue", 124, F - 3)
    bar(lv, 134, F - 4)
    lv.enemy("thornet", 142)
    pool(150, 153)
    bar(lv, 160, F - 3)
    pool(166, 169)
    lv.enemy("thornet", 178)
    # The arena: a wall over the door, the hall behind it, the wall at the room's end.
    lv.fill(door, door, 15, F - 5, "x")
    lv.fill(lv.cols - 1, lv.cols - 1, 15, F - 1, "x")
    lv.place("bossdoor", door * 16, (F - 4) * 16)
    lv.place("stopmarker", door * 16 + 248, 0, "yscale=30")
    lv.place("bolmer", door * 16 + 256, (F - 2) * 16)
    lv.place("endboss", door * 16 + 168, F * 16 - 160)
    return lv.finish()


# ---- level 27 ------------------------------------------------------------------------------

def level27(ctx):
    """Falling platforms: one across a short gap, then chains of them across longer ones."""
    lv = Level(ctx, 3360, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    lv.enemy("grubbit", 22)
    lv.pit(30, 37)
    lv.at("platform_falling", 33, F - 1)
    lv.enemy("jumpingturtak", 44)
    lv.pit(52, 63)
    lv.at("platform_falling", 55, F - 1)
    lv.at("platform_falling", 59, F - 2)
    lv.coins(55, F - 4, 8)
    cannon(lv, 70, 2)
    lv.enemy("waz", 78)
    lv.checkpoint(90)
    lv.bricks(98, 102, F - 4)
    lv.item_block(100, F - 8, "block_sprout")
    lv.at("block_hidden", 105, F - 4)
    lv.pit(110, 125)
    lv.at("platform_falling", 113, F - 1)
    lv.at("platform_falling", 117, F - 2)
    lv.at("platform_falling", 121, F - 1)
    lv.enemy("jumpingturtak", 132)
    lv.enemy("grubbit", 136)
    lv.pit(144, 151)
    lv.at("platform_falling", 147, F - 2)
    lv.stairs(176, 8)
    lv.ground(184, 185, F - 8)
    lv.goal(192)
    return lv.finish()


# ---- level 28 ------------------------------------------------------------------------------

def level28(ctx):
    """Winged shells: over the flat, over pits, and round a high shelf that hides the pipe to
    the secret room (its way back comes out on the shelf)."""
    lv = Level(ctx, 3360, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(13, F - 4)
    lv.place("paraturtak", 26 * 16, (F - 4) * 16)
    lv.enemy("grubbit", 34)
    lv.pit(40, 43)
    lv.place("paraturtak", 48 * 16, (F - 5) * 16)
    lv.item_block(56, F - 4)
    lv.enemy("jumpingturtak", 64)
    lv.pit(72, 75)
    lv.place("paraturtak", 74 * 16, (F - 6) * 16)
    lv.checkpoint(90)
    # The shelf: stairs up to row 17 (the hero returns from the secret room at x 2048), with
    # the pipe into the secret room on it.
    lv.stairs(111, 11)
    lv.ground(122, 133, F - 11)
    lv.pipe(125, F - 13, to="bonus")
    lv.arrival(2048, 224)
    lv.stairs(134, 11, up=False)
    lv.coins(122, F - 14, 3)
    lv.item_block(131, F - 15)
    lv.place("paraturtak", 150 * 16, (F - 4) * 16)
    lv.enemy("grubbit", 156)
    lv.pit(160, 163)
    lv.stairs(176, 8)
    lv.ground(184, 185, F - 8)
    lv.goal(192)
    return lv.finish()


def bonus28(ctx):
    """The secret room of level 28: a vault of coins and a pipe back up to the shelf."""
    lv = Level(ctx, 640, theme="cave")
    fl = 25
    lv.ground(0, lv.cols - 1, fl)
    lv.fill(0, lv.cols - 1, 0, 10, "x")
    lv.fill(0, 0, 0, fl, "x")
    lv.fill(lv.cols - 1, lv.cols - 1, 0, fl, "x")
    lv.start(3, fl)
    lv.arrival(64, 368)
    for row in (fl - 3, fl - 5, fl - 7):
        lv.coins(9, row, 20)
    lv.ledge(10, 27, fl - 9)
    lv.coins(12, fl - 10, 14)
    lv.pipe(34, fl - 2, fl, to="back")
    return lv.finish()


# ---- level 29 ------------------------------------------------------------------------------

def level29(ctx):
    """Red hoppers that keep their spot and face the hero, on stepped dunes and narrow tops."""
    lv = Level(ctx, 3200, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    lv.enemy("skippet_red", 24)
    dune(lv, 30, 2, 8)
    lv.enemy("skippet_red", 35, F - 2)
    lv.pit(42, 44)
    dune(lv, 48, 3, 6)
    lv.enemy("skippet_red", 52, F - 3)
    lv.enemy("jumpingturtak", 64)
    lv.pit(70, 73)
    cannon(lv, 78, 2)
    lv.checkpoint(92)
    lv.ledge(100, 106, F - 4)
    lv.enemy("skippet_red", 103, F - 4)
    lv.item_block(110, F - 4)
    lv.at("block_hidden", 112, F - 8)
    dune(lv, 116, 4, 5)
    lv.enemy("skippet_red", 121, F - 4)
    lv.pit(129, 132)
    lv.enemy("skippet_red", 140)
    lv.enemy("skippet_red", 144)
    lv.place("paraturtak", 150 * 16, (F - 4) * 16)
    lv.stairs(172, 8)
    lv.ground(180, 181, F - 8)
    lv.goal(188)
    return lv.finish()


# ---- level 30 ------------------------------------------------------------------------------

def level30(ctx):
    """The last of the first sand: cannons, plants, hopping and winged shells and falling
    platforms, each met again once more."""
    lv = Level(ctx, 3840, theme="sand")
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 4)
    cannon(lv, 24, 2)
    lv.enemy("jumpingturtak", 32)
    plant_pipe(lv, 40, F - 3)
    lv.pit(46, 49)
    lv.enemy("skippet_red", 56)
    lv.place("paraturtak", 64 * 16, (F - 5) * 16)
    lv.pit(70, 79)
    lv.at("platform_falling", 73, F - 1)
    lv.at("platform_falling", 77, F - 2)
    cannon(lv, 86, 3)
    lv.enemy("grubbit", 94)
    lv.enemy("grubbit", 97)
    lv.checkpoint(110)
    lv.item_block(118, F - 4)
    lv.at("block_hidden", 121, F - 4)
    plant_pipe(lv, 128, F - 2)
    dune(lv, 136, 3, 6)
    lv.enemy("jumpingturtak", 140, F - 3)
    lv.pit(150, 153)
    cannon(lv, 160, 2)
    lv.place("paraturtak", 168 * 16, (F - 4) * 16)
    lv.pit(176, 187)
    lv.at("platform_falling", 179, F - 2)
    lv.at("platform_falling", 183, F - 1)
    lv.enemy("skippet_red", 194)
    lv.enemy("jumpingturtak", 200)
    lv.stairs(208, 8)
    lv.ground(216, 217, F - 8)
    lv.goal(224)
    return lv.finish()


ROOMS = {
    "rmLevel21": level21, "rmLevel21b": level21b, "rmLevel22": level22, "rmLevel23": level23,
    "rmLevel24": level24, "rmLevel24b": level24b, "rmLevel25": level25, "rmLevel25b": level25b,
    "rmLevel26": level26, "rmLevel27": level27, "rmLevel28": level28,
    "rmLevelbonusdwadziesciaosiem": bonus28, "rmLevel29": level29, "rmLevel30": level30,
}
