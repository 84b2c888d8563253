"""Levels 31 to 40, the second half of the sand: the desert's pipes and shells (31), quicksand
(32), winged shells over the dunes (33), the launchers (34), the moving platforms (35), the pipe
plants (36), the spiked shells (37), everything at once (38), the dark fortress (39) and the
second wand boss's castle (40). Levels 31, 34, 37 and 39 end in their sub-areas; 33 and 37 hide
their bonus rooms."""

from level_kit import FLOOR_ROW as F
from level_kit import Level

SAND = "sand"


# ---- helpers of these levels ----------------------------------------------------------------

def quicksand(lv, c1, c2, depth=1, row=F):
    """A strip of quicksand `depth` cells deep from `row` down, with ground under it."""
    lv.pit(c1, c2, row)
    lv.ground(c1, c2, row + depth)
    for r in range(row, row + depth):
        for c in range(c1, c2 + 1):
            lv.at("quicksand", c, r)


def plant(lv, col, top, cls="gnashelplant", floor=None):
    """A plain pipe with a plant hiding in its mouth."""
    lv.pipe(col, top, floor)
    lv.at(cls, col + 1, top)


def launcher(lv, col, height=1, floor=F, cls="bulletdarto"):
    """A bullet launcher on a post `height` cells tall standing on the floor."""
    lv.fill(col, col, floor - height, floor - 1, "x")
    lv.at(cls, col, floor - height - 1)


def mover(lv, c1, c2, row):
    """A platform riding to and fro between columns c1 and c2 at a row."""
    lv.at("right", c1, row)
    lv.at("left", c2, row)
    lv.at("platform_moving", c1, row)


def firebar(lv, col, row, cls="firebar"):
    """A fire bar turning round a block of the wall."""
    lv.fill(col, col, row, row, "x")
    lv.at(cls, col, row)


# ---- level 31: the desert's pipes and shells ---------------------------------------------------

def level31(ctx):
    lv = Level(ctx, 2880, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.coin_blocks(15, 17, F - 5)
    lv.item_block(18, F - 5)
    lv.enemy("turtak", 26)
    lv.pipe(32, F - 2)
    lv.enemy("grubbit", 38)
    lv.enemy("grubbit", 40)
    lv.pipe(46, F - 3)
    lv.pit(52, 54)
    lv.coins(52, F - 5, 3)
    lv.enemy("turtak", 62)
    lv.enemy("turtak", 65)
    lv.ledge(70, 78, F - 4)
    lv.coins(71, F - 6, 7)
    lv.enemy("grubbit", 75, F - 4)
    lv.pit(82, 85)
    lv.stairs(90, 4)
    lv.pit(94, 96)
    lv.stairs(97, 4, up=False)
    lv.enemy("paraturtak", 108)
    lv.pipe(114, F - 2)
    lv.enemy("grubbit", 120)
    lv.enemy("turtak", 124)
    lv.bricks(128, 133, F - 5)
    lv.at("block_hidden", 136, F - 4)
    lv.pit(140, 142)
    lv.enemy("grubbit", 150)
    # The pipe down into the sand, on a step of its own.
    lv.stairs(160, 2)
    lv.ground(162, 175, F - 2)
    lv.pipe(168, F - 4, to="subarea")
    lv.coins(164, F - 4, 3)
    return lv.finish()


def level31b(ctx):
    lv = Level(ctx, 2240, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.ground(0, 8, F - 5)  # the pipe sets the hero down on this bank (64, 320)
    lv.start(3, F - 5)
    lv.arrival(64, 320)
    lv.item_block(14, F - 5)
    lv.item_block(16, F - 5)
    lv.bricks(15, 15, F - 5)
    # Two pipes that keep sending walkers and shells along the floor.
    lv.enemy_pipe(26, F - 3)
    lv.enemy_pipe(44, F - 3)
    lv.coins(34, F - 4, 5)
    lv.checkpoint(56)
    lv.pit(64, 66)
    lv.enemy("turtak", 74)
    lv.ledge(80, 86, F - 4)
    lv.coins(81, F - 6, 5)
    lv.pit(92, 94)
    lv.enemy("grubbit", 100)
    lv.enemy("grubbit", 103)
    lv.stairs(114, 8)
    lv.ground(122, 123, F - 8)
    lv.goal(128)
    return lv.finish()


# ---- level 32: quicksand -----------------------------------------------------------------------

def level32(ctx):
    lv = Level(ctx, 3520, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 5)
    lv.coin_blocks(16, 18, F - 5)
    quicksand(lv, 22, 24)
    lv.enemy("grubbit", 30)
    quicksand(lv, 34, 38)
    lv.coins(34, F - 4, 5)
    lv.enemy("grubbit", 44)
    lv.enemy("grubbit", 46)
    quicksand(lv, 50, 56, depth=2)
    lv.ledge(52, 54, F - 4)
    lv.enemy("turtak", 62)
    lv.pipe(68, F - 3)
    quicksand(lv, 71, 76)
    lv.pipe(77, F - 3)
    lv.enemy("grubbit", 84)
    lv.checkpoint(98)
    lv.bricks(104, 108, F - 5)
    lv.at("block_hidden", 106, F - 9)
    quicksand(lv, 112, 118, depth=2)
    lv.enemy("turtak", 116, F - 1)
    lv.pit(124, 126)
    quicksand(lv, 127, 132)
    lv.pit(133, 135)
    lv.enemy("paraturtak", 144)
    lv.enemy("grubbit", 150)
    quicksand(lv, 156, 166, depth=2)
    lv.ledge(158, 159, F - 4)
    lv.ledge(163, 164, F - 4)
    lv.coins(158, F - 6, 7)
    lv.enemy("grubbit", 172)
    lv.stairs(186, 8)
    lv.ground(194, 195, F - 8)
    lv.goal(202)
    return lv.finish()


# ---- level 33: winged shells over the dunes, and a bonus room ----------------------------------

def level33(ctx):
    lv = Level(ctx, 3840, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.enemy("paraturtak", 24)
    lv.stairs(30, 3)
    lv.ground(33, 38, F - 3)
    lv.stairs(39, 3, up=False)
    lv.enemy("paraturtak", 46)
    lv.pit(50, 53)
    lv.enemy("grubbit", 58)
    # The secret pipe down into the bonus room stands on its own dune.
    lv.ground(64, 69, F - 3)
    lv.pipe(66, F - 5, to="bonus")
    lv.enemy("paraturtak", 74)
    lv.item_block(78, F - 5)
    lv.coin_blocks(79, 80, F - 5)
    # The bonus room's way back sets the hero down here (1328, 400).
    lv.arrival(1328, 400)
    lv.pit(90, 93)
    lv.enemy("paraturtak_red", 98)
    lv.checkpoint(110)
    lv.ground(118, 122, F - 3)
    lv.pit(123, 126)
    lv.ground(127, 131, F - 3)
    lv.enemy("paraturtak", 129, F - 3)
    lv.pit(132, 135)
    lv.enemy("paraturtak", 142)
    lv.item_block(146, F - 5)
    lv.enemy("turtak", 152)
    lv.enemy("paraturtak_red", 160)
    lv.pit(166, 169)
    lv.coins(166, F - 5, 4)
    lv.enemy("grubbit", 178)
    lv.stairs(206, 8)
    lv.ground(214, 215, F - 8)
    lv.goal(222)
    return lv.finish()


def bonus33(ctx):
    lv = Level(ctx, 960, theme="cave")
    lv.ground(0, lv.cols - 1, F - 2)
    lv.fill(0, lv.cols - 1, 0, 10, "x")
    lv.start(3, F - 2)
    lv.arrival(64, 368)
    for r in (F - 6, F - 9):
        lv.coins(8, r, 40)
    lv.coin_blocks(20, 34, F - 12)
    lv.pipe(54, F - 4, to="back")
    return lv.finish()


# ---- level 34: the launchers -------------------------------------------------------------------

def level34(ctx):
    lv = Level(ctx, 3200, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    launcher(lv, 26)
    lv.enemy("grubbit", 32)
    launcher(lv, 40, 2)
    lv.pit(46, 48)
    lv.enemy("turtak", 54)
    launcher(lv, 60)
    launcher(lv, 70, 2)
    lv.coins(62, F - 5, 6)
    lv.item_block(76, F - 5)
    lv.pit(82, 85)
    lv.enemy("paraturtak", 92)
    launcher(lv, 100, 3)
    lv.ledge(104, 110, F - 4)
    lv.enemy("grubbit", 108)
    launcher(lv, 116)
    lv.pit(120, 122)
    launcher(lv, 128, 2)
    lv.enemy("grubbit", 136)
    lv.enemy("grubbit", 139)
    lv.stairs(150, 3)
    lv.ground(153, 175, F - 3)
    lv.pipe(168, F - 5, to="subarea")
    return lv.finish()


def level34b(ctx):
    lv = Level(ctx, 2240, theme="cave")
    lv.ground(0, lv.cols - 1)
    lv.fill(0, lv.cols - 1, 0, 3, "x")
    lv.ground(0, 8, F - 11)  # the pipe sets the hero down here (64, 224)
    lv.stairs(9, 11, up=False)
    lv.start(3, F - 11)
    lv.arrival(64, 224)
    lv.item_block(26, F - 5)
    lv.coin_blocks(27, 28, F - 5)
    lv.item_block(29, F - 5)
    plant(lv, 36, F - 2)
    lv.enemy("grubbit", 42)
    plant(lv, 48, F - 3)
    lv.checkpoint(58)
    launcher(lv, 68, 2)
    lv.pit(72, 74, F)
    plant(lv, 78, F - 2)
    lv.enemy("turtak", 86)
    lv.item_block(92, F - 5, "sproutblock_hidden")
    launcher(lv, 98)
    lv.stairs(112, 6)
    lv.ground(118, 119, F - 6)
    lv.goal(126)
    return lv.finish()


# ---- level 35: moving platforms ----------------------------------------------------------------

def level35(ctx):
    lv = Level(ctx, 3520, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 5)
    lv.enemy("grubbit", 20)
    lv.pit(26, 33)
    mover(lv, 26, 31, F - 2)
    lv.enemy("turtak", 40)
    lv.pit(46, 57)
    mover(lv, 46, 54, F - 3)
    lv.coins(48, F - 6, 6)
    lv.enemy("grubbit", 62)
    lv.enemy("grubbit", 64)
    lv.pit(70, 81)
    mover(lv, 70, 74, F - 2)
    lv.ground(76, 76, F - 2)
    mover(lv, 77, 78, F - 2)
    lv.checkpoint(92)
    lv.item_block(98, F - 5)
    lv.pit(104, 117)
    mover(lv, 104, 109, F - 3)
    lv.ledge(110, 110, F - 3)
    mover(lv, 111, 114, F - 3)
    lv.enemy("paraturtak", 124)
    lv.pit(132, 143)
    mover(lv, 132, 140, F - 2)
    lv.at("block_hidden", 137, F - 7)
    lv.enemy("turtak", 150)
    lv.pit(160, 165)
    lv.coins(160, F - 5, 6)
    lv.enemy("grubbit", 176)
    lv.stairs(186, 8)
    lv.ground(194, 195, F - 8)
    lv.goal(202)
    return lv.finish()


# ---- level 36: the pipe plants -----------------------------------------------------------------

def level36(ctx):
    lv = Level(ctx, 3520, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 5)
    plant(lv, 22, F - 2)
    lv.enemy("grubbit", 28)
    plant(lv, 34, F - 3)
    plant(lv, 42, F - 2, "gnashelplant_red")
    lv.item_block(48, F - 5)
    lv.pit(54, 56)
    plant(lv, 60, F - 3)
    lv.enemy("turtak", 68)
    plant(lv, 74, F - 2, "firegnashel")
    lv.pit(78, 80)
    lv.checkpoint(92)
    plant(lv, 100, F - 4, "gnashelplant_red")
    lv.ledge(103, 108, F - 4)
    lv.coins(103, F - 6, 6)
    plant(lv, 112, F - 2, "firegnashel")
    lv.enemy("grubbit", 118)
    lv.item_block(122, F - 5)
    lv.pit(128, 131)
    plant(lv, 134, F - 3, "firegnashel_red")
    lv.enemy("paraturtak", 142)
    plant(lv, 150, F - 2, "jumpgnashel")
    lv.pit(156, 158)
    lv.enemy("grubbit", 168)
    lv.stairs(186, 8)
    lv.ground(194, 195, F - 8)
    lv.goal(202)
    return lv.finish()


# ---- level 37: the spiked shells, a bonus room and a sub-area ----------------------------------

def level37(ctx):
    lv = Level(ctx, 3200, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(14, F - 5)
    lv.enemy("thornet", 26)
    lv.stairs(32, 2)
    lv.ground(34, 37, F - 2)
    lv.stairs(38, 2, up=False)
    lv.enemy("thornet", 44)
    lv.enemy("grubbit", 48)
    lv.pit(54, 56)
    # High up, over the ledges: the secret pipe into the bonus room.
    lv.ledge(60, 64, F - 4)
    lv.ledge(66, 71, F - 8)
    lv.pipe(68, F - 10, F - 8, to="bonus")
    # The bonus room's way back sets the hero down on this ledge (1264, 192).
    lv.ledge(76, 82, F - 13)
    lv.arrival(1264, 192)
    lv.coins(77, F - 15, 5)
    lv.enemy("thornet", 74)
    lv.item_block(86, F - 5)
    lv.pit(92, 95)
    lv.enemy("thornet", 102)
    lv.enemy("thornet", 106)
    lv.ledge(110, 116, F - 4)
    lv.enemy("grubbit", 113, F - 4)
    lv.pit(122, 124)
    lv.enemy("turtak", 132)
    lv.enemy("thornet", 140)
    lv.stairs(150, 3)
    lv.ground(153, 175, F - 3)
    lv.pipe(168, F - 5, to="subarea")
    return lv.finish()


def level37b(ctx):
    lv = Level(ctx, 2240, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.ground(0, 8, F - 5)  # the pipe sets the hero down here (64, 320)
    lv.start(3, F - 5)
    lv.arrival(64, 320)
    lv.item_block(16, F - 5)
    lv.enemy("thornet", 22)
    lv.enemy("thornet", 26)
    lv.pit(32, 34)
    lv.checkpoint(44)
    quicksand(lv, 50, 55)
    lv.enemy("thornet", 62)
    lv.ledge(68, 74, F - 4)
    lv.coins(69, F - 6, 5)
    lv.pit(78, 81)
    lv.enemy("thornet", 88)
    lv.enemy("grubbit", 92)
    lv.stairs(110, 8)
    lv.ground(118, 119, F - 8)
    lv.goal(126)
    return lv.finish()


def bonus37(ctx):
    lv = Level(ctx, 960, theme="cave")
    lv.ground(0, lv.cols - 1, F - 2)
    lv.fill(0, lv.cols - 1, 0, 10, "x")
    lv.start(3, F - 2)
    lv.arrival(64, 368)
    lv.stairs(10, 4, floor=F - 2)
    lv.ground(14, 40, F - 6)
    lv.stairs(41, 4, up=False, floor=F - 2)
    lv.coins(14, F - 8, 27)
    lv.coins(14, F - 10, 27)
    lv.coins(10, F - 3, 3)
    lv.pipe(54, F - 4, to="back")
    return lv.finish()


# ---- level 38: everything at once --------------------------------------------------------------

def level38(ctx):
    lv = Level(ctx, 4160, theme=SAND)
    lv.ground(0, lv.cols - 1)
    lv.start(3)
    lv.item_block(12, F - 5)
    launcher(lv, 22)
    quicksand(lv, 26, 30)
    plant(lv, 34, F - 3)
    lv.enemy("thornet", 40)
    lv.pit(46, 49)
    launcher(lv, 54, 2)
    lv.enemy("paraturtak", 60)
    lv.pit(66, 75)
    mover(lv, 66, 71, F - 2)
    plant(lv, 80, F - 2, "firegnashel")
    lv.enemy("thornet", 86)
    lv.enemy("grubbit", 90)
    quicksand(lv, 96, 102, depth=2)
    lv.checkpoint(112)
    launcher(lv, 120, 3)
    lv.enemy("turtak", 126)
    lv.pit(132, 135)
    plant(lv, 138, F - 3, "gnashelplant_red")
    lv.enemy("thornet", 146)
    lv.enemy("thornet", 150)
    lv.pit(156, 167)
    mover(lv, 156, 162, F - 3)
    lv.coins(158, F - 6, 6)
    launcher(lv, 172, 2)
    lv.enemy("paraturtak_red", 180)
    quicksand(lv, 186, 192)
    lv.enemy("grubbit", 200)
    lv.enemy("grubbit", 203)
    lv.at("block_hidden", 208, F - 5)
    lv.stairs(216, 8)
    lv.ground(224, 225, F - 8)
    lv.goal(232)
    return lv.finish()


# ---- level 39: the dark fortress ---------------------------------------------------------------

def level39(ctx):
    lv = Level(ctx, 3200, theme="fortress")
    lv.ground(0, lv.cols - 1)
    lv.fill(0, lv.cols - 1, 0, 14, "x")  # the fortress's ceiling
    lv.start(3)
    lv.item_block(14, F - 5)
    firebar(lv, 24, F - 4)
    lv.enemy("grubbit", 30)
    lv.pit(36, 38, F)
    lv.at("thornet_ceiling", 44, 15)
    lv.enemy("thornet", 48)
    firebar(lv, 54, F - 1)
    lv.item_block(60, F - 5)
    lv.pit(66, 69, F)
    lv.fill(66, 69, F, lv.rows - 1, "l")
    lv.at("fyrling", 67, F - 4)
    firebar(lv, 78, F - 5)
    lv.enemy("turtak", 84)
    lv.at("thornet_ceiling", 90, 15)
    lv.pit(96, 98, F)
    lv.at("block_hidden", 104, F - 4)
    firebar(lv, 110, F - 1)
    lv.enemy("thornet", 118)
    lv.pit(124, 127, F)
    lv.fill(124, 127, F, lv.rows - 1, "l")
    lv.at("fyrling", 125, F - 4)
    lv.enemy("grubbit", 136)
    lv.stairs(150, 3)
    lv.ground(153, 175, F - 3)
    lv.pipe(168, F - 5, to="subarea")
    return lv.finish()


def level39b(ctx):
    lv = Level(ctx, 2560, theme="cave")
    lv.ground(0, lv.cols - 1)
    lv.fill(0, lv.cols - 1, 0, 12, "x")
    lv.ground(0, 8, F - 7)  # the pipe sets the hero down here (64, 288)
    lv.stairs(9, 7, up=False)
    lv.start(3, F - 7)
    lv.arrival(64, 288)
    lv.item_block(20, F - 5)
    lv.item_block(22, F - 5)
    lv.enemy("thornet", 28)
    firebar(lv, 34, F - 4)
    lv.pit(40, 42, F)
    lv.checkpoint(50)
    lv.at("fallingspike", 58, 13)
    lv.enemy("grubbit", 62)
    firebar(lv, 68, F - 1)
    lv.pit(74, 77, F)
    lv.fill(74, 77, F, lv.rows - 1, "l")
    lv.at("fyrling", 75, F - 4)
    lv.item_block(84, F - 5)
    lv.enemy("thornet", 90)
    lv.at("thornet_ceiling", 96, 13)
    lv.pit(104, 106, F)
    lv.enemy("turtak", 114)
    lv.stairs(130, 8)
    lv.ground(138, 139, F - 8)
    lv.goal(146)
    return lv.finish()


# ---- level 40: the second wand boss's castle ----------------------------------------------------

def lava_pit(lv, c1, c2, floor):
    lv.pit(c1, c2, floor)
    lv.fill(c1, c2, floor + 1, lv.rows - 1, "l")


def level40(ctx):
    lv = Level(ctx, 3584, height=240, theme="castle")
    f = 13  # the castle's floor row
    lv.ground(0, lv.cols - 1, f)
    lv.fill(0, lv.cols - 1, 0, 1, "x")
    lv.start(3, f)
    lv.item_block(12, f - 4)
    firebar(lv, 22, f - 4)
    lv.enemy("thornet", 28, f)
    lava_pit(lv, 34, 37, f)
    lv.at("fyrling", 35, f - 4)
    lv.fill(44, 45, f - 2, f - 1, "x")
    lv.at("grakorstatue", 44, f - 4)
    firebar(lv, 52, f - 1)
    lava_pit(lv, 58, 60, f)
    lv.at("fyrling", 59, f - 5)
    lv.enemy("thornet", 66, f)
    firebar(lv, 72, f - 5)
    lv.checkpoint(80, f)
    # The long lava lake, crossed on a moving platform under a fire bar.
    lava_pit(lv, 88, 103, f)
    mover(lv, 88, 99, f - 2)
    lv.at("fyrling", 94, f - 6)
    lv.fill(110, 111, f - 2, f - 1, "x")
    lv.at("grakorstatue", 110, f - 4)
    lv.enemy("thornet", 116, f)
    firebar(lv, 122, f - 1)
    lava_pit(lv, 128, 131, f)
    lv.at("fyrling", 129, f - 4)
    lv.at("thornet_ceiling", 138, 2)
    firebar(lv, 144, f - 4, "firebar_large")
    lava_pit(lv, 150, 152, f)
    lv.at("fyrling", 151, f - 5)
    # The boss arena: the hall runs to the door; past it the door shuts and the view rests on
    # the arena until the boss is beaten and the goal drops from under the ceiling.
    a = lv.cols - 24
    lv.fill(a, a + 21, 0, 0, "x")
    lv.fill(a, a, 0, 8, "x")
    lv.fill(a + 21, a + 23, 0, f - 1, "x")
    lv.place("bossdoor", a * 16, 144)
    lv.place("stopmarker", a * 16 + 248, 0, "yscale=15")
    lv.place("tissa", a * 16 + 256, 176)
    lv.place("endboss", a * 16 + 168, 48)
    return lv.finish()


ROOMS = {
    "rmLevel31": level31, "rmLevel31b": level31b, "rmLevel32": level32, "rmLevel33": level33,
    "rmLevelbonustrzydziescitrzy": bonus33, "rmLevel34": level34, "rmLevel34b": level34b,
    "rmLevel35": level35, "rmLevel36": level36, "rmLevel37": level37, "rmLevel37b": level37b,
    "rmLevelbonustrzydziescisiedem": bonus37, "rmLevel38": level38, "rmLevel39": level39,
    "rmLevel39b": level39b, "rmLevel40": level40,
}
